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

#include "model/channel_file.h"
#include "model/undo.h"
#include "tree_test_helpers.h"
#include "ui/detailpages.h"
#include "ui/maintree.h"
#include "ui/nodeindex.h"
#include "ui/popupmenu.h"
#include "ui/textcodec.h"
#include "ui/treemodel.h"
#include "ui/twinview.h"

namespace snd::ui::test {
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

constexpr std::array<const char*, 19> kTexts = {
    "@2147483647 Top", "@-5", "@0x10 Hex",
    "",   "News", "@100 Sport", "@7", "a,b", ":lead", "x:y", " padded ", "0", "-1",
    "2147483647", "1701", "19.2E", "1FF, 0B00", "zz", "Ünïcödé"};

class WindowSequence : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    win->resize(900, 700);
    win->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(win.get()));
    tree = win->treeView();
    mainTester = std::make_unique<QAbstractItemModelTester>(win->treeModel(),
                                                            QAbstractItemModelTester::FailureReportingMode::Fatal);
    twinTester = std::make_unique<QAbstractItemModelTester>(win->twinView()->listModel(),
                                                            QAbstractItemModelTester::FailureReportingMode::Fatal);
  }
  void TearDown() override {
    mainTester.reset();
    twinTester.reset();
    WindowTest::TearDown();
  }

  size_t Pick(size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(rng); }
  QString RandomText() { return QString::fromUtf8(kTexts[Pick(kTexts.size())]); }
  std::vector<Node*> Nodes() {
    std::vector<Node*> nodes;
    win->document().ForEach([&](Node& n) { nodes.push_back(&n); });
    return nodes;
  }
  Node* RandomNode() {
    std::vector<Node*> nodes = Nodes();
    if (nodes.empty() || Pick(30) == 0) return nullptr;
    return nodes[Pick(nodes.size())];
  }
  // The row's centre in tvMain's viewport, the row made visible first.
  QPoint PointOf(Node* node) {
    QModelIndex index = IndexOfNode(tree->model(), node);
    tree->scrollTo(index);
    return tree->visualRect(index).center();
  }

  // Adds one to three nodes to the selection as Ctrl+click does; says which.
  std::string CtrlClickMore() {
    std::string names = " with";
    for (size_t k = 1 + Pick(3); k > 0; --k) {
      Node* extra = RandomNode();
      if (!extra) continue;
      names += " '" + extra->Text + "'";
      QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::ControlModifier, PointOf(extra));
    }
    return names;
  }

  // One random step; returns what it did for the failure message.
  std::string Step() {
    Node* node = RandomNode();
    std::string what;
    switch (Pick(17)) {
      case 0:
      case 1:
        what = "select";
        win->selectNode(node);
        break;
      case 2:
      case 3: {
        win->selectNode(node);
        const std::string more = Pick(3) == 0 ? CtrlClickMore() : std::string();
        QMenu* menu = win->popupMenu()->menu();
        emit menu->aboutToShow();
        QAction* item = win->popupMenu()->item(kPopupItems[Pick(kPopupItems.size())]);
        what = "popup " + item->objectName().toStdString() + more;
        if (item->isEnabled()) item->trigger();
        break;
      }
      case 4: {
        Node* target = RandomNode();
        if (!node || !target) break;
        what = "drop '" + node->Text + "' on '" + target->Text + "'";
        if (Pick(3) == 0) {
          // From the twin tree: sorted it lists channels only, as a mirror every node.
          QTreeView* tvTwin = win->twinTree();
          QModelIndex index;
          if (win->twinView()->sorted()) {
            const int row = win->twinView()->listModel()->rowOf(node);
            if (row >= 0) index = tvTwin->model()->index(row, 0);
          } else {
            index = IndexOfNode(tvTwin->model(), node);
          }
          if (!index.isValid()) break;
          what += " from the twin";
          tvTwin->setCurrentIndex(index);
          tree->tvTwinStartDrag();
          tree->tvMainDragDrop(PointOf(target));
          tree->tvTwinEndDrag();
        } else {
          win->selectNode(node);
          if (Pick(3) == 0) what += CtrlClickMore();
          tree->tvMainStartDrag();
          tree->tvMainDragDrop(PointOf(target));
          tree->tvMainEndDrag();
        }
        break;
      }
      case 5: {
        if (!node) break;
        const QString text = RandomText();
        what = "rename '" + node->Text + "' to '" + text.toStdString() + "'";
        tree->tvMainEdited(node, text);
        break;
      }
      case 6:
      case 7: {
        win->selectNode(node);
        if (!node) break;
        win->pages()->setCurrentIndex(int(Pick(2)));
        auto* box = win->findChild<QLineEdit*>(kEditBoxes[Pick(kEditBoxes.size())]);
        const QString text = RandomText();
        what = "edit " + box->objectName().toStdString() + " '" + text.toStdString() + "'";
        if (!box->isEnabled() || box->isReadOnly() || !box->isVisible()) break;
        box->setFocus(Qt::TabFocusReason);
        // Typing needs the focus, which a window that is not active does not give.
        if (!box->hasFocus()) {
          what += " (no focus)";
          break;
        }
        box->setText(text);
        switch (Pick(3)) {
          case 0:
            // Committed before a command, as the popup does.
            win->commitPendingEdit();
            tree->setFocus(Qt::TabFocusReason);
            break;
          case 1:
            // Still being typed when the next step comes.
            what += " (focus kept)";
            typing = box;
            typingNode = node;
            typingText = text;
            break;
          default:
            tree->setFocus(Qt::TabFocusReason);
            break;
        }
        break;
      }
      case 8: {
        win->selectNode(node);
        if (!node) break;
        auto* box = win->findChild<QComboBox*>(kChoiceBoxes[Pick(kChoiceBoxes.size())]);
        if (!box->isEnabled() || box->count() == 0) break;
        const int index = int(Pick(size_t(box->count())));
        what = "choose " + box->objectName().toStdString() + " " + std::to_string(index);
        box->setCurrentIndex(index);
        emit box->activated(index);
        break;
      }
      case 9: {
        if (Pick(3) != 0) break;  // rarely: it empties a list fast
        QMenu* miRemove = win->removeMenu();
        emit miRemove->aboutToShow();
        if (Pick(2) == 0) {
          const QList<QAction*> sources = win->removeSourceMenu()->actions();
          if (sources.isEmpty()) break;
          QAction* item = sources[qsizetype(Pick(size_t(sources.size())))];
          what = "remove source " + item->text().toStdString();
          item->trigger();
        } else {
          static constexpr std::array<const char*, 4> kinds = {"miRemTV", "miRemRadio", "miRemData",
                                                               "miRemEncrypted"};
          const char* name = kinds[Pick(kinds.size())];
          what = std::string("remove ") + name;
          if (QAction* item = win->findChild<QAction*>(name)) item->trigger();
        }
        break;
      }
      case 10: {
        auto* cbbSort = win->findChild<QComboBox*>("cbbSort");
        const int index = int(Pick(size_t(cbbSort->count())));
        what = "twin sort " + std::to_string(index);
        cbbSort->setCurrentIndex(index);
        emit cbbSort->activated(index);
        break;
      }
      case 12: {
        win->selectNode(node);
        if (!node) break;
        auto* grid = win->findChild<QTableWidget*>(Pick(2) ? "sgAudio" : "sgDolby");
        if (grid->rowCount() == 0) break;
        const int row = int(Pick(size_t(grid->rowCount())));
        const int column = int(Pick(2));
        QTableWidgetItem* item = grid->item(row, column);
        if (!item) break;
        const QString text = Pick(2) ? RandomText() : QString::number(Pick(9000));
        what = "cell " + grid->objectName().toStdString() + " " + std::to_string(row) + "," +
               std::to_string(column) + " '" + text.toStdString() + "'";
        item->setText(text);
        break;
      }
      case 13:
        win->selectNode(node);
        switch (Pick(5)) {
          case 0:
            what = "tool Copy";
            win->piCopyClick();
            break;
          case 1:
            what = "tool Cut";
            win->piCutClick();
            break;
          case 2:
            what = "tool Paste";
            win->tbPasteClick();
            break;
          case 3: {
            // Now and then: append the list once more, open it over itself
            // (discarding), or close (discarding) and open it again.
            if (Pick(4) != 0) break;
            if (Pick(2) == 0 && win->document().NodeCount() < 150) {
              what = "append again";
              prompts.openAnswers.push_back(path_);
              win->findChild<QAction*>("miAppend")->trigger();
              EXPECT_TRUE(win->document().Modified());
              break;
            }
            if (Pick(2) == 0) {
              what = "open over it";
              reopened = true;
              if (win->document().Modified()) prompts.closeAnswers.push_back(CloseChoice::Discard);
              open(path_);
              EXPECT_FALSE(win->document().Modified());
              break;
            }
            what = "close and open";
            reopened = true;
            if (win->document().Modified()) prompts.closeAnswers.push_back(CloseChoice::Discard);
            EXPECT_TRUE(win->tbCloseClick());
            EXPECT_EQ(win->statusText(1).toStdString(), "");
            EXPECT_EQ(win->detailPages()->shownNode(), nullptr);
            open(path_);
            break;
          }
          default:
            what = "twin select";
            if (QAbstractItemModel* m = win->twinTree()->model(); m->rowCount() > 0)
              win->twinTree()->setCurrentIndex(m->index(int(Pick(size_t(m->rowCount()))), 0));
            break;
        }
        break;
      case 14: {
        // A search of the main or the twin tree, going on for a few hits.
        win->selectNode(node);
        const QString text = Pick(3) ? QStringLiteral("e") : RandomText();
        const int field = int(Pick(11)), match = int(Pick(3)), start = int(Pick(2));
        const bool twin = Pick(2) == 0;
        what = std::string("search ") + (twin ? "twin" : "main") + " '" + text.toStdString() + "' " +
               std::to_string(field) + "," + std::to_string(match) + "," + std::to_string(start);
        prompts.dialogScripts.push_back([=](QDialog& d) {
          d.findChild<QLineEdit*>("edSearch")->setText(text);
          d.findChild<QRadioButton*>("rgIn" + QString::number(field))->setChecked(true);
          d.findChild<QRadioButton*>("rgMatch" + QString::number(match))->setChecked(true);
          d.findChild<QRadioButton*>("rgStart" + QString::number(start))->setChecked(true);
          d.findChild<QPushButton*>("btSearchOk")->click();
          return d.result();
        });
        for (size_t k = Pick(4); k > 0; --k) prompts.okCancelAnswers.push_back(true);
        prompts.okCancelAnswers.push_back(false);
        if (twin)
          win->btSearchTwVClick();
        else
          win->tbSearchClick();
        // Whatever the search did not ask for is not left for later questions.
        prompts.okCancelAnswers.clear();
        prompts.dialogScripts.clear();
        // The dialog took the activation; the main window gets it back.
        win->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(win.get()));
        break;
      }
      case 15:
      case 16: {
        // Undo or redo by key, menu item or tool button. What is being typed
        // is committed first, as its own step, so that the step taken back
        // is known.
        const bool back = Pick(3) != 0;
        win->commitPendingEdit();
        QApplication::processEvents();
        noteState(false, "commit before " + std::string(back ? "undo" : "redo"));
        const snd::UndoHistory* history = win->document().history();
        const std::string label = back ? history->undoLabel() : history->redoLabel();
        const size_t way = Pick(3);
        what = std::string(back ? "undo" : "redo") + (way == 0 ? " key" : way == 1 ? " menu" : " tool") + " '" +
               label + "'";
        tree->setFocus();
        if (way == 0) {
          if (back)
            QTest::keyClick(tree, Qt::Key_Z, Qt::ControlModifier);
          else if (Pick(2))
            QTest::keyClick(tree, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
          else
            QTest::keyClick(tree, Qt::Key_Y, Qt::ControlModifier);
        } else if (way == 1) {
          win->findChild<QAction*>(back ? "miUndo" : "miRedo")->trigger();
        } else {
          auto* button = win->findChild<QToolButton*>(back ? "tbUndo" : "tbRedo");
          if (button->isEnabled()) button->click();
        }
        stepped = true;
        break;
      }
      case 11:
        switch (Pick(4)) {
          case 0:
            what = "expand all";
            win->tbExpandClick();
            break;
          case 1:
            what = "collapse all";
            win->tbCollapseClick();
            break;
          default:
            win->selectNode(node);
            what = "Delete key";
            tree->setFocus();
            QTest::keyClick(tree, Qt::Key_Delete);
            break;
        }
        break;
    }
    QApplication::processEvents();
    return what;
  }

  // What the window shows agrees with the document.
  void Check(const std::string& where) {
    SCOPED_TRACE(where);
    Document& doc = win->document();
    // A box still being typed in shows the typed text; the checks of the
    // shown record apply once the edit is over.
    if (typing && typing->hasFocus() && win->detailPages()->shownNode() == typingNode && typing->text() == typingText)
      return;
    typing = nullptr;
    std::unordered_set<const Node*> live;
    doc.ForEach([&](Node& n) { live.insert(&n); });
    Node* selected = win->selectedNode();
    if (selected) {
      ASSERT_TRUE(live.count(selected)) << "the selection left the tree";
    }
    // The model mirrors the document row by row.
    TreeModel* model = win->treeModel();
    ASSERT_EQ(size_t(model->rowCount()), doc.TopLevel().size());
    for (const NodePtr& top : doc.TopLevel()) {
      const QModelIndex index = model->index(int(top->Row), 0);
      ASSERT_EQ(model->nodeOf(index), top.get());
      ASSERT_EQ(size_t(model->rowCount(index)), top->Children.size());
    }
    // Only live channels in the twin's list.
    const std::vector<Node*>& twin = win->twinView()->listModel()->nodes();
    for (Node* n : twin) {
      ASSERT_TRUE(live.count(n)) << "the twin view lists a node that left the tree";
      ASSERT_FALSE(n->IsGroup());
    }
    // Sorted, the list is a snapshot: channels added since are not in it,
    // but no channel is listed twice.
    if (win->twinView()->sorted()) {
      ASSERT_EQ(std::unordered_set<const Node*>(twin.begin(), twin.end()).size(), twin.size());
      ASSERT_EQ(win->twinTree()->model(), win->twinView()->listModel());
    }
    if (Node* twinSelected = win->twinView()->selectedNode()) {
      ASSERT_TRUE(live.count(twinSelected)) << "the twin's selection left the tree";
    }
    if (Node* target = doc.MoveTarget()) {
      ASSERT_TRUE(live.count(target));
    }
    // The detail pages show the selected node as it is now.
    DetailPages* pages = win->detailPages();
    if (selected) {
      ASSERT_EQ(pages->shownNode(), selected);
      const TextCodec& codec = win->codec();
      EXPECT_EQ(pages->nameEdit()->text().toStdString(), codec.decode(selected->Rec.Name).toStdString());
      const QString number = selected->IsGroup()
                                 ? QString::number(selected->Children.size()) + " Channels"
                                 : QString::number(selected->Rec.Number);
      EXPECT_EQ(win->findChild<QLineEdit*>("edNumber")->text().toStdString(), number.toStdString());
      // Every box shows the record: a refused edit leaves the old text.
      const std::pair<const char*, std::string sndChannels::*> boxes[] = {
          {"edNameExp", &sndChannels::Name},       {"edShortExp", &sndChannels::ShortName},
          {"edProviderExp", &sndChannels::Provider}, {"edFrequencyExp", &sndChannels::Frequency},
          {"edSymbolrateExp", &sndChannels::SymbolRate}, {"edVid", &sndChannels::VPID},
          {"edPcr", &sndChannels::PCR},             {"edTeletext", &sndChannels::TPID},
          {"edSid", &sndChannels::SID},             {"edNit", &sndChannels::NID},
          {"edca", &sndChannels::CAID},             {"edTid", &sndChannels::TID},
          {"edRad", &sndChannels::RID}};
      if (!selected->IsGroup()) {
        for (const auto& [name, field] : boxes)
          EXPECT_EQ(win->findChild<QLineEdit*>(name)->text().toStdString(),
                    codec.decode(selected->Rec.*field).toStdString())
              << name;
      }
    }
    EXPECT_EQ(win->statusText(0).toStdString(), doc.Modified() ? "*" : "");
    EXPECT_EQ(win->statusText(1).toStdString(), doc.CountsText().english());
  }

  // After every step: the list is the one the history's place stands for.
  // A new step gives the state its place; an undo or redo must bring back
  // exactly the list of the place it goes to, and only Close and Open may
  // forget the steps.
  void noteState(bool reopen, const std::string& where) {
    const snd::UndoHistory* history = win->document().history();
    ASSERT_NE(history, nullptr);
    const std::string now = FormatDocument(win->document(), false);
    const size_t index = history->index(), count = history->count();
    if (count == 0) {
      if (!reopen && lastCount > 0) ADD_FAILURE() << where << ": the undo history was dropped";
      states.assign(1, now);
    } else {
      states.resize(count + 1, kUnknown);
      const bool fresh = index == count && (index != lastIndex || count != lastCount) && !stepped;
      if (fresh || states[index] == kUnknown)
        states[index] = now;
      else
        EXPECT_EQ(states[index], now) << where << ": not the list of step " << index;
    }
    // The modified mark says whether this is the opened or saved list.
    EXPECT_EQ(win->document().Modified(), !history->isClean()) << where;
    lastIndex = index;
    lastCount = count;
  }

  void Run(unsigned seed, int steps) {
    rng.seed(seed);
    Check("start");
    noteState(true, "start");
    for (int i = 0; i < steps && !HasFailure(); ++i) {
      reopened = false;
      stepped = false;
      if (win->document().Empty() && !path_.isEmpty()) {
        // Emptied: start again from the file, as a user would.
        if (win->document().Modified()) prompts.closeAnswers.push_back(CloseChoice::Discard);
        win->tbCloseClick();
        open(path_);
        noteState(true, "reopened");
      }
      const std::string what = Step();
      const std::string where = "seed " + std::to_string(seed) + " step " + std::to_string(i) + ": " + what;
      Check(where);
      noteState(reopened, where);
    }
    // Whatever the window did saves and reads back to itself.
    const std::string first = FormatDocument(win->document(), false);
    Document again;
    LoadChannelText(again, first);
    const std::string second = FormatDocument(again, false);
    Document third;
    LoadChannelText(third, second);
    EXPECT_EQ(FormatDocument(third, false), second);
  }

  // Between seeds: a list the last one emptied is replaced, its changes discarded.
  void reopenList(const QString& path) {
    if (win->document().Modified()) prompts.closeAnswers.push_back(CloseChoice::Discard);
    openList(path);
  }

  // Opens the list and remembers it for "close and open".
  void openList(const QString& path) {
    path_ = path;
    open(path);
  }

  static inline const std::string kUnknown = "?";
  std::vector<std::string> states;  // the saved text at each place of the history
  size_t lastIndex = 0, lastCount = 0;
  bool reopened = false;  // the step closed or opened the list
  bool stepped = false;   // the step was an undo or redo
  QString path_;
  QLineEdit* typing = nullptr;  // a box left with the focus and typed text
  Node* typingNode = nullptr;
  QString typingText;
  MainTree* tree = nullptr;
  std::unique_ptr<QAbstractItemModelTester> mainTester;
  std::unique_ptr<QAbstractItemModelTester> twinTester;
  std::mt19937 rng;
};

// SENDORA_SEQUENCE_SEEDS=n runs n seeds in place of one (for a longer hunt).
int Seeds() {
  const QByteArray env = qgetenv("SENDORA_SEQUENCE_SEEDS");
  return env.isEmpty() ? 1 : std::max(1, env.toInt());
}

TEST_F(WindowSequence, SmallList) {
  for (int s = 0; s < Seeds() && !HasFailure(); ++s) {
    if (win->document().Empty()) reopenList(copyFixture("ui_small.conf", "small.conf"));
    win->tbExpandClick();
    Run(7 + unsigned(s), 250);
  }
}

TEST_F(WindowSequence, ScreenshotList) {
  for (int s = 0; s < Seeds() && !HasFailure(); ++s) {
    if (win->document().Empty()) reopenList(copyFixture("screenshot.conf", "shot.conf"));
    Run(1100 + unsigned(s), 250);
  }
}

TEST_F(WindowSequence, CorpusListInLatin1) {
  const QString corpus = QString::fromUtf8(SENDORA_CORPUS_DIR "/cable-unitymedia-latin1.conf");
  if (!QFile::exists(corpus)) GTEST_SKIP() << "no corpus list";
  const QString path = scratch("latin1.conf");
  WriteFile(path, ReadFile(corpus));
  openList(path);
  ASSERT_FALSE(win->document().Empty());
  for (int s = 0; s < Seeds() && !HasFailure(); ++s) {
    if (win->document().Empty()) openList(path);
    Run(2200 + unsigned(s), 120);
  }
}

// ui_small.conf: Loose Channel (1), :News, Nachrichten HD (2), Pay News (3),
// :Radio, Bayern 1 (4), Pay Radio (5), :Other, Data Service (6).
TEST_F(WindowSequence, CasesTheSequencesFound) {
  open(copyFixture("ui_small.conf", "small.conf"));
  win->tbExpandClick();
  Document& doc = win->document();
  auto named = [&](const std::string& text) {
    Node* found = nullptr;
    doc.ForEach([&](Node& n) {
      if (!found && n.Text == text) found = &n;
    });
    return found;
  };
  auto* edNumber = win->findChild<QLineEdit*>("edNumber");
  // The selected channel dropped into the last group keeps the selection
  // and shows its new number.
  win->selectNode(named("Loose Channel"));
  tree->tvMainStartDrag();
  EXPECT_TRUE(tree->tvMainDragDrop(PointOf(named("Other"))));
  tree->tvMainEndDrag();
  EXPECT_EQ(win->selectedNode(), named("Loose Channel"));
  EXPECT_EQ(edNumber->text().toStdString(), "6");
  // Deleting a group's last channel but one: Qt moves the selection to the
  // group while the row goes; the group's count is the one after.
  win->selectNode(named("Data Service"));
  tree->setFocus();
  QTest::keyClick(tree, Qt::Key_Delete);
  win->selectNode(named("Loose Channel"));
  QTest::keyClick(tree, Qt::Key_Delete);
  EXPECT_EQ(win->selectedNode(), named("Other"));
  EXPECT_EQ(edNumber->text().toStdString(), "0 Channels");
  // A list emptied by a command counts nothing, not what it held before.
  emit win->removeMenu()->aboutToShow();
  ASSERT_EQ(win->removeSourceMenu()->actions().size(), 1);
  win->removeSourceMenu()->actions()[0]->trigger();
  EXPECT_EQ(doc.CountNodes().channels, 0u);
  EXPECT_EQ(win->statusText(1).toStdString(), doc.CountsText().english());
  while (Node* last = doc.First()) {
    win->selectNode(last);
    QTest::keyClick(tree, Qt::Key_Delete);
  }
  EXPECT_EQ(win->statusText(1).toStdString(), "0 Channels / 0 Groups");
}

}  // namespace
}  // namespace snd::ui::test
