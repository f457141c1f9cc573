// SPDX-License-Identifier: GPL-2.0-or-later
// Random sequences through the main window: selections, the popup menu's
// items, drops from both trees, renames, detail page edits, "Remove ...",
// the Delete key and the twin view's sort modes, with Qt's model tester
// watching the tree's and the twin's models and the window's promises
// checked after every step. Seeds are fixed: a failure repeats exactly.
#include <QAbstractItemModelTester>
#include <QAction>
#include <algorithm>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <QTreeView>
#include <array>
#include <memory>
#include <random>
#include <string>
#include <unordered_set>
#include <vector>

#include "model/io/channel_file.h"
#include "model/document/undo.h"
#include "tree_test_helpers.h"
#include "ui/detailpages.h"
#include "ui/channeltreeview.h"
#include "ui/treecontextmenu.h"
#include "ui/textcodec.h"
#include "ui/channeltreemodel.h"
#include "ui/twinview.h"

namespace sendora::ui::test {
namespace {

constexpr std::array<const char*, 12> kPopupItems = {
    "piCopy",  "piCut",   "piCutChOnly", "piPaste",      "piPasteChOnly", "piAutoSort",
    "piMoveTo", "piNewGroup", "piSplit", "piNewChannel", "piDelete",      "piUniqueChannel"};

constexpr std::array<const char*, 17> kEditBoxes = {
    "edName",   "edShort",        "edProvider", "edSource", "edNameExp", "edShortExp",
    "edProviderExp", "edFrequencyExp", "edSymbolrateExp", "edVid", "edPcr", "edTeletext",
    "edTid",    "edSid",          "edNit",      "edRad",    "edca"};

constexpr std::array<const char*, 17> kChoiceBoxes = {
    "cbCodeRH", "cbCodeRL",  "cbAlpha",    "cbGuard",        "cbMod",    "cbStreamId", "cbHierarchy",
    "cbBandwidth", "cbInversion", "cbRolloff", "cbTransmission", "cbSystem", "cbPilot", "cbT2SystemId",
    "cbSisoMiso", "cbPol", "cbSourceExp"};

constexpr std::array<const char*, 20> kTexts = {
    "@2147483647 Top", "@-5", "@0x10 Hex",
    "",   "News", "@100 Sport", "@7", "a,b", ":lead", "x:y", " padded ", "0", "-1",
    "2147483647", "1701", "+07", "19.2E", "1FF, 0B00", "zz", "Ünïcödé"};

class WindowSequence : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    m_win->resize(900, 700);
    m_win->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_win.get()));
    m_tree = treeView();
    m_mainTester = std::make_unique<QAbstractItemModelTester>(treeModel(),
                                                            QAbstractItemModelTester::FailureReportingMode::Fatal);
    m_twinTester = std::make_unique<QAbstractItemModelTester>(twinView()->listModel(),
                                                            QAbstractItemModelTester::FailureReportingMode::Fatal);
  }
  void TearDown() override {
    m_mainTester.reset();
    m_twinTester.reset();
    WindowTest::TearDown();
  }

  size_t pick(size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(m_rng); }
  QString randomText() { return QString::fromUtf8(kTexts[pick(kTexts.size())]); }
  std::vector<Node*> listNodes() {
    std::vector<Node*> nodes;
    document().forEach([&](Node& n) { nodes.push_back(&n); });
    return nodes;
  }
  Node* randomNode() {
    std::vector<Node*> nodes = listNodes();
    if (nodes.empty() || pick(30) == 0) return nullptr;
    return nodes[pick(nodes.size())];
  }
  // The row's centre in mainTree's viewport, the row made visible first.
  QPoint pointOf(Node* node) {
    QModelIndex index = ChannelTreeModel::indexOfNode(m_tree->model(), node);
    m_tree->scrollTo(index);
    return m_tree->visualRect(index).center();
  }

  // Adds one to three nodes to the selection as Ctrl+click does; says which.
  std::string ctrlClickMore() {
    std::string names = " with";
    for (size_t k = 1 + pick(3); k > 0; --k) {
      Node* extra = randomNode();
      if (!extra) continue;
      names += " '" + extra->text + "'";
      QTest::mouseClick(m_tree->viewport(), Qt::LeftButton, Qt::ControlModifier, pointOf(extra));
    }
    return names;
  }

  // One random step; returns what it did for the failure message.
  std::string step() {
    Node* node = randomNode();
    std::string what;
    switch (pick(17)) {
      case 0:
      case 1:
        what = "select";
        treeView()->selectNode(node);
        break;
      case 2:
      case 3: {
        treeView()->selectNode(node);
        const std::string more = pick(3) == 0 ? ctrlClickMore() : std::string();
        QMenu* menu = popupMenu()->menu();
        emit menu->aboutToShow();
        QAction* item = popupMenu()->item(kPopupItems[pick(kPopupItems.size())]);
        what = "popup " + item->objectName().toStdString() + more;
        if (item->isEnabled()) item->trigger();
        break;
      }
      case 4: {
        Node* target = randomNode();
        if (!node || !target) break;
        what = "drop '" + node->text + "' on '" + target->text + "'";
        if (pick(3) == 0) {
          // From the twin tree: sorted it lists channels only, as a mirror every node.
          QTreeView* twinTree = this->twinTree();
          QModelIndex index;
          if (twinView()->sorted()) {
            const int row = twinView()->listModel()->rowOf(node);
            if (row >= 0) index = twinTree->model()->index(row, 0);
          } else {
            index = ChannelTreeModel::indexOfNode(twinTree->model(), node);
          }
          if (!index.isValid()) break;
          what += " from the twin";
          twinTree->setCurrentIndex(index);
          m_tree->beginTwinDrag();
          m_tree->dropNodeAt(pointOf(target));
          m_tree->endTwinDrag();
        } else {
          treeView()->selectNode(node);
          if (pick(3) == 0) what += ctrlClickMore();
          m_tree->beginMainDrag();
          m_tree->dropNodeAt(pointOf(target));
          m_tree->endMainDrag();
        }
        break;
      }
      case 5: {
        if (!node) break;
        const QString text = randomText();
        what = "rename '" + node->text + "' to '" + text.toStdString() + "'";
        renameInPlace(*m_tree, node, text);
        break;
      }
      case 6:
      case 7: {
        treeView()->selectNode(node);
        if (!node) break;
        pages()->setCurrentIndex(int(pick(2)));
        auto* box = m_win->findChild<QLineEdit*>(kEditBoxes[pick(kEditBoxes.size())]);
        const QString text = randomText();
        what = "edit " + box->objectName().toStdString() + " '" + text.toStdString() + "'";
        if (!box->isEnabled() || box->isReadOnly() || !box->isVisible()) break;
        box->setFocus(Qt::TabFocusReason);
        // Typing needs the focus, which a window that is not active does not give.
        if (!box->hasFocus()) {
          what += " (no focus)";
          break;
        }
        box->setText(text);
        switch (pick(3)) {
          case 0:
            // Committed before a command, as the popup does.
            m_win->commitPendingEdit();
            m_tree->setFocus(Qt::TabFocusReason);
            break;
          case 1:
            // Still being typed when the next step comes.
            what += " (focus kept)";
            m_typing = box;
            m_typingNode = node;
            m_typingText = text;
            break;
          default:
            m_tree->setFocus(Qt::TabFocusReason);
            break;
        }
        break;
      }
      case 8: {
        treeView()->selectNode(node);
        if (!node) break;
        auto* box = m_win->findChild<QComboBox*>(kChoiceBoxes[pick(kChoiceBoxes.size())]);
        if (!box->isEnabled() || box->count() == 0) break;
        const int index = int(pick(size_t(box->count())));
        what = "choose " + box->objectName().toStdString() + " " + std::to_string(index);
        box->setCurrentIndex(index);
        emit box->activated(index);
        break;
      }
      case 9: {
        if (pick(3) != 0) break;  // rarely: it empties a list fast
        QMenu* removeMenu = this->removeMenu();
        emit removeMenu->aboutToShow();
        if (pick(2) == 0) {
          const QList<QAction*> sources = removeSourceMenu()->actions();
          if (sources.isEmpty()) break;
          QAction* item = sources[qsizetype(pick(size_t(sources.size())))];
          what = "remove source " + item->text().toStdString();
          item->trigger();
        } else {
          static constexpr std::array<const char*, 4> kKinds = {"miRemTV", "miRemRadio", "miRemData",
                                                               "miRemEncrypted"};
          const char* name = kKinds[pick(kKinds.size())];
          what = std::string("remove ") + name;
          if (QAction* item = m_win->findChild<QAction*>(name)) item->trigger();
        }
        break;
      }
      case 10: {
        auto* twinSortBox = m_win->findChild<QComboBox*>("cbbSort");
        const int index = int(pick(size_t(twinSortBox->count())));
        what = "twin sort " + std::to_string(index);
        twinSortBox->setCurrentIndex(index);
        emit twinSortBox->activated(index);
        break;
      }
      case 12: {
        treeView()->selectNode(node);
        if (!node) break;
        auto* grid = m_win->findChild<QTableWidget*>(pick(2) ? "sgAudio" : "sgDolby");
        if (grid->rowCount() == 0) break;
        const int row = int(pick(size_t(grid->rowCount())));
        const int column = int(pick(2));
        QTableWidgetItem* item = grid->item(row, column);
        if (!item) break;
        const QString text = pick(2) ? randomText() : QString::number(pick(9000));
        what = "cell " + grid->objectName().toStdString() + " " + std::to_string(row) + "," +
               std::to_string(column) + " '" + text.toStdString() + "'";
        item->setText(text);
        break;
      }
      case 13:
        treeView()->selectNode(node);
        switch (pick(5)) {
          case 0:
            what = "tool Copy";
            m_win->copyNode();
            break;
          case 1:
            what = "tool Cut";
            m_win->cutNode();
            break;
          case 2:
            what = "tool Paste";
            m_win->paste();
            break;
          case 3: {
            // Now and then: append the list once more, open it over itself
            // (discarding), or close (discarding) and open it again.
            if (pick(4) != 0) break;
            if (pick(2) == 0 && document().nodeCount() < 150) {
              what = "append again";
              m_prompts.openAnswers.push_back(m_path);
              m_win->findChild<QAction*>("miAppend")->trigger();
              EXPECT_TRUE(document().modified());
              break;
            }
            if (pick(2) == 0) {
              what = "open over it";
              m_reopened = true;
              if (document().modified()) m_prompts.closeAnswers.push_back(CloseChoice::Discard);
              open(m_path);
              EXPECT_FALSE(document().modified());
              break;
            }
            what = "close and open";
            m_reopened = true;
            if (document().modified()) m_prompts.closeAnswers.push_back(CloseChoice::Discard);
            EXPECT_TRUE(m_win->closeList());
            EXPECT_EQ(statusText(1).toStdString(), "");
            EXPECT_EQ(detailPages()->shownNode(), nullptr);
            open(m_path);
            break;
          }
          default:
            what = "twin select";
            if (QAbstractItemModel* m = twinTree()->model(); m->rowCount() > 0)
              twinTree()->setCurrentIndex(m->index(int(pick(size_t(m->rowCount()))), 0));
            break;
        }
        break;
      case 14: {
        // A search of the main or the twin tree, going on for a few hits.
        treeView()->selectNode(node);
        const QString text = pick(3) ? QStringLiteral("e") : randomText();
        const int field = int(pick(11)), match = int(pick(3)), start = int(pick(2));
        const bool twin = pick(2) == 0;
        what = std::string("search ") + (twin ? "twin" : "main") + " '" + text.toStdString() + "' " +
               std::to_string(field) + "," + std::to_string(match) + "," + std::to_string(start);
        m_prompts.dialogScripts.push_back([=](QDialog& d) {
          d.findChild<QLineEdit*>("edSearch")->setText(text);
          d.findChild<QRadioButton*>("rgIn" + QString::number(field))->setChecked(true);
          d.findChild<QRadioButton*>("rgMatch" + QString::number(match))->setChecked(true);
          d.findChild<QRadioButton*>("rgStart" + QString::number(start))->setChecked(true);
          d.findChild<QPushButton*>("btSearchOk")->click();
          return d.result();
        });
        for (size_t k = pick(4); k > 0; --k) m_prompts.okCancelAnswers.push_back(true);
        m_prompts.okCancelAnswers.push_back(false);
        if (twin)
          m_win->searchTwin();
        else
          m_win->search();
        // Whatever the search did not ask for is not left for later questions.
        m_prompts.okCancelAnswers.clear();
        m_prompts.dialogScripts.clear();
        // The dialog took the activation; the main window gets it back.
        m_win->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(m_win.get()));
        break;
      }
      case 15:
      case 16: {
        // Undo or redo by key, menu item or tool button. What is being typed
        // is committed first, as its own step, so that the step taken back
        // is known.
        const bool back = pick(3) != 0;
        m_win->commitPendingEdit();
        QApplication::processEvents();
        noteState(false, "commit before " + std::string(back ? "undo" : "redo"));
        const sendora::UndoHistory* history = document().history();
        const std::string label = back ? history->undoLabel() : history->redoLabel();
        const size_t way = pick(3);
        what = std::string(back ? "undo" : "redo") + (way == 0 ? " key" : way == 1 ? " menu" : " tool") + " '" +
               label + "'";
        m_tree->setFocus();
        if (way == 0) {
          if (back)
            QTest::keyClick(m_tree, Qt::Key_Z, Qt::ControlModifier);
          else if (pick(2))
            QTest::keyClick(m_tree, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
          else
            QTest::keyClick(m_tree, Qt::Key_Y, Qt::ControlModifier);
        } else if (way == 1) {
          m_win->findChild<QAction*>(back ? "miUndo" : "miRedo")->trigger();
        } else {
          auto* button = m_win->findChild<QToolButton*>(back ? "tbUndo" : "tbRedo");
          if (button->isEnabled()) button->click();
        }
        m_stepped = true;
        break;
      }
      case 11:
        switch (pick(4)) {
          case 0:
            what = "expand all";
            m_win->expandAll();
            break;
          case 1:
            what = "collapse all";
            m_win->collapseAll();
            break;
          default:
            treeView()->selectNode(node);
            what = "Delete key";
            m_tree->setFocus();
            QTest::keyClick(m_tree, Qt::Key_Delete);
            break;
        }
        break;
    }
    QApplication::processEvents();
    return what;
  }

  // What the window shows agrees with the document.
  void check(const std::string& where) {
    SCOPED_TRACE(where);
    Document& doc = document();
    // A box still being typed in shows the typed text; the checks of the
    // shown record apply once the edit is over.
    if (m_typing && m_typing->hasFocus() && detailPages()->shownNode() == m_typingNode && m_typing->text() == m_typingText)
      return;
    m_typing = nullptr;
    std::unordered_set<const Node*> live;
    doc.forEach([&](Node& n) { live.insert(&n); });
    Node* selected = treeView()->currentNode();
    if (selected) {
      ASSERT_TRUE(live.count(selected)) << "the selection left the tree";
    }
    // The model mirrors the document row by row.
    ChannelTreeModel* model = treeModel();
    ASSERT_EQ(size_t(model->rowCount()), doc.topLevel().size());
    for (const NodePtr& top : doc.topLevel()) {
      const QModelIndex index = model->index(int(top->row), 0);
      ASSERT_EQ(ChannelTreeModel::nodeOfIndex(index), top.get());
      ASSERT_EQ(size_t(model->rowCount(index)), top->children().size());
    }
    // Only live channels in the twin's list.
    const std::vector<Node*>& twin = twinView()->listModel()->nodes();
    for (Node* n : twin) {
      ASSERT_TRUE(live.count(n)) << "the twin view lists a node that left the tree";
      ASSERT_FALSE(n->isGroup());
    }
    // Sorted, the list is a snapshot: channels added since are not in it,
    // but no channel is listed twice.
    if (twinView()->sorted()) {
      ASSERT_EQ(std::unordered_set<const Node*>(twin.begin(), twin.end()).size(), twin.size());
      ASSERT_EQ(twinTree()->model(), twinView()->listModel());
    }
    if (Node* twinSelected = twinView()->selectedNode()) {
      ASSERT_TRUE(live.count(twinSelected)) << "the twin's selection left the tree";
    }
    if (Node* target = doc.moveTarget()) {
      ASSERT_TRUE(live.count(target));
    }
    // The detail pages show the selected node as it is now.
    DetailPages* pages = detailPages();
    if (selected) {
      ASSERT_EQ(pages->shownNode(), selected);
      const TextCodec& codec = m_win->codec();
      EXPECT_EQ(pages->nameEdit()->text().toStdString(), codec.decode(selected->rec.name()).toStdString());
      const QString number = selected->isGroup()
                                 ? QString::number(selected->children().size()) + " Channels"
                                 : QString::number(selected->rec.number);
      EXPECT_EQ(m_win->findChild<QLineEdit*>("edNumber")->text().toStdString(), number.toStdString());
      // Every box shows the record: a refused edit leaves the old text.
      const std::pair<const char*, Field > boxes[] = {
          {"edNameExp", Field::Name},       {"edShortExp", Field::ShortName},
          {"edProviderExp", Field::Provider}, {"edFrequencyExp", Field::Frequency},
          {"edSymbolrateExp", Field::SymbolRate}, {"edVid", Field::Vpid},
          {"edPcr", Field::Pcr},             {"edTeletext", Field::Tpid},
          {"edSid", Field::Sid},             {"edNit", Field::Nid},
          {"edca", Field::Caid},             {"edTid", Field::Tid},
          {"edRad", Field::Rid}};
      if (!selected->isGroup()) {
        for (const auto& [name, field] : boxes)
          EXPECT_EQ(m_win->findChild<QLineEdit*>(name)->text().toStdString(),
                    codec.decode(selected->rec.field(field)).toStdString())
              << name;
      }
    }
    EXPECT_EQ(statusText(0).toStdString(), doc.modified() ? "*" : "");
    EXPECT_EQ(statusText(1).toStdString(), doc.countsText().english());
  }

  // After every step: the list is the one the history's place stands for.
  // A new step gives the state its place; an undo or redo must bring back
  // exactly the list of the place it goes to, and only Close and Open may
  // forget the steps.
  void noteState(bool reopen, const std::string& where) {
    const sendora::UndoHistory* history = document().history();
    ASSERT_NE(history, nullptr);
    const std::string now = formatDocument(document());
    const size_t index = history->index(), count = history->count();
    if (count == 0) {
      if (!reopen && m_lastCount > 0) ADD_FAILURE() << where << ": the undo history was dropped";
      m_states.assign(1, now);
    } else {
      m_states.resize(count + 1, kUnknown);
      const bool fresh = index == count && (index != m_lastIndex || count != m_lastCount) && !m_stepped;
      if (fresh || m_states[index] == kUnknown)
        m_states[index] = now;
      else
        EXPECT_EQ(m_states[index], now) << where << ": not the list of step " << index;
    }
    // The modified mark says whether this is the opened or saved list.
    EXPECT_EQ(document().modified(), !history->isClean()) << where;
    m_lastIndex = index;
    m_lastCount = count;
  }

  void Run(unsigned seed, int steps) {
    m_rng.seed(seed);
    check("start");
    noteState(true, "start");
    for (int i = 0; i < steps && !HasFailure(); ++i) {
      m_reopened = false;
      m_stepped = false;
      if (document().empty() && !m_path.isEmpty()) {
        // Emptied: start again from the file, as a user would.
        if (document().modified()) m_prompts.closeAnswers.push_back(CloseChoice::Discard);
        m_win->closeList();
        open(m_path);
        noteState(true, "reopened");
      }
      const std::string what = step();
      const std::string where = "seed " + std::to_string(seed) + " step " + std::to_string(i) + ": " + what;
      check(where);
      noteState(m_reopened, where);
    }
    // Whatever the window did saves and reads back to itself.
    const std::string first = formatDocument(document());
    Document again;
    loadChannelText(again, first);
    const std::string second = formatDocument(again);
    Document third;
    loadChannelText(third, second);
    EXPECT_EQ(formatDocument(third), second);
  }

  // Between seeds: a list the last one emptied is replaced, its changes discarded.
  void reopenList(const QString& path) {
    if (document().modified()) m_prompts.closeAnswers.push_back(CloseChoice::Discard);
    openList(path);
  }

  // Opens the list and remembers it for "close and open".
  void openList(const QString& path) {
    m_path = path;
    open(path);
  }

  static inline const std::string kUnknown = "?";
  std::vector<std::string> m_states;  // the saved text at each place of the history
  size_t m_lastIndex = 0, m_lastCount = 0;
  bool m_reopened = false;  // the step closed or opened the list
  bool m_stepped = false;   // the step was an undo or redo
  QString m_path;
  QLineEdit* m_typing = nullptr;  // a box left with the focus and typed text
  Node* m_typingNode = nullptr;
  QString m_typingText;
  ChannelTreeView* m_tree = nullptr;
  std::unique_ptr<QAbstractItemModelTester> m_mainTester;
  std::unique_ptr<QAbstractItemModelTester> m_twinTester;
  std::mt19937 m_rng;
};

// SENDORA_SEQUENCE_SEEDS=n runs n seeds in place of one (for a longer hunt).
int seeds() {
  const QByteArray env = qgetenv("SENDORA_SEQUENCE_SEEDS");
  return env.isEmpty() ? 1 : std::max(1, env.toInt());
}

TEST_F(WindowSequence, SmallList) {
  for (int s = 0; s < seeds() && !HasFailure(); ++s) {
    if (document().empty()) reopenList(copyFixture("ui_small.conf", "small.conf"));
    m_win->expandAll();
    Run(7 + unsigned(s), 250);
  }
}

TEST_F(WindowSequence, ScreenshotList) {
  for (int s = 0; s < seeds() && !HasFailure(); ++s) {
    if (document().empty()) reopenList(copyFixture("screenshot.conf", "shot.conf"));
    Run(1100 + unsigned(s), 250);
  }
}

TEST_F(WindowSequence, CorpusListInLatin1) {
  const QString corpus = QString::fromUtf8(SENDORA_CORPUS_DIR "/cable-unitymedia-latin1.conf");
  if (!QFile::exists(corpus)) GTEST_SKIP() << "no corpus list";
  const QString path = scratch("latin1.conf");
  writeFile(path, readFile(corpus));
  openList(path);
  ASSERT_FALSE(document().empty());
  for (int s = 0; s < seeds() && !HasFailure(); ++s) {
    if (document().empty()) reopenList(path);
    Run(2200 + unsigned(s), 120);
  }
}

// ui_small.conf: Loose Channel (1), :News, Nachrichten HD (2), Pay News (3),
// :Radio, Bayern 1 (4), Pay Radio (5), :Other, Data Service (6).
TEST_F(WindowSequence, CasesTheSequencesFound) {
  open(copyFixture("ui_small.conf", "small.conf"));
  m_win->expandAll();
  Document& doc = document();
  auto named = [&](const std::string& text) {
    Node* found = nullptr;
    doc.forEach([&](Node& n) {
      if (!found && n.text == text) found = &n;
    });
    return found;
  };
  auto* numberEdit = m_win->findChild<QLineEdit*>("edNumber");
  // The selected channel dropped into the last group keeps the selection
  // and shows its new number.
  treeView()->selectNode(named("Loose Channel"));
  m_tree->beginMainDrag();
  EXPECT_TRUE(m_tree->dropNodeAt(pointOf(named("Other"))));
  m_tree->endMainDrag();
  EXPECT_EQ(treeView()->currentNode(), named("Loose Channel"));
  EXPECT_EQ(numberEdit->text().toStdString(), "6");
  // Deleting a group's last channel but one: Qt moves the selection to the
  // group while the row goes; the group's count is the one after.
  treeView()->selectNode(named("Data Service"));
  m_tree->setFocus();
  QTest::keyClick(m_tree, Qt::Key_Delete);
  treeView()->selectNode(named("Loose Channel"));
  QTest::keyClick(m_tree, Qt::Key_Delete);
  EXPECT_EQ(treeView()->currentNode(), named("Other"));
  EXPECT_EQ(numberEdit->text().toStdString(), "0 Channels");
  // A list emptied by a command counts nothing, not what it held before.
  emit removeMenu()->aboutToShow();
  ASSERT_EQ(removeSourceMenu()->actions().size(), 1);
  removeSourceMenu()->actions()[0]->trigger();
  EXPECT_EQ(doc.countNodes().channels, 0u);
  EXPECT_EQ(statusText(1).toStdString(), doc.countsText().english());
  while (Node* last = doc.first()) {
    treeView()->selectNode(last);
    QTest::keyClick(m_tree, Qt::Key_Delete);
  }
  EXPECT_EQ(statusText(1).toStdString(), "0 Channels / 0 Groups");
}

}  // namespace
}  // namespace sendora::ui::test
