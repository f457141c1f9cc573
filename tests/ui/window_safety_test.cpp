// SPDX-License-Identifier: GPL-2.0-or-later
// The window never loses the user's work behind their back: a sorted open is
// a new list, paste keeps the order, a click selects and never renames, the
// current row stays in view, the parameter boxes refuse what their field
// cannot hold, the undo keys reach the list, group names keep their "," and
// ";", and an empty file opens as an empty list.
#include <QAction>
#include <functional>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QTreeView>

#include "model/io/channel_file.h"
#include "ui/channeltreeview.h"
#include "ui/detailpages.h"
#include "ui/channeltreemodel.h"
#include "ui/treecontextmenu.h"
#include "tree_test_helpers.h"
#include "ui_test_support.h"

namespace sendora::ui::test {
namespace {

// ui_small.conf: Loose Channel, :News{Nachrichten HD, Pay News},
// :Radio{Bayern 1, Pay Radio}, :Other{Data Service}
class WindowSafety : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    m_win->resize(900, 700);
    m_win->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_win.get()));
    m_tree = treeView();
  }
  void trigger(const char* name) {
    QAction* action = m_win->findChild<QAction*>(name);
    ASSERT_NE(action, nullptr) << name;
    ASSERT_TRUE(action->isEnabled()) << name;
    action->trigger();
  }
  // The name box of the Info page: node selected, the box's text replaced
  // by text and Return pressed; the box keeps the focus.
  QLineEdit* renameOnTheInfoPage(const char* node, const QString& text) {
    m_tree->selectNode(named(node));
    QLineEdit* name = detailPages()->nameEdit();
    name->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    name->selectAll();
    QTest::keyClicks(name, text);
    QTest::keyClick(name, Qt::Key_Return);
    return name;
  }
  void openSmall() {
    open(copyFixture("ui_small.conf", "small.conf"));
    m_tree->expandAll();
    QApplication::processEvents();
  }
  // The texts of the top level, in order.
  std::string topLevel() const {
    std::string out;
    for (const NodePtr& n : document().topLevel()) out += (out.empty() ? "" : ",") + n->text;
    return out;
  }
  QPoint pointOf(Node* node) {
    const QModelIndex index = ChannelTreeModel::indexOfNode(m_tree->model(), node);
    m_tree->scrollTo(index);
    return m_tree->visualRect(index).center();
  }
  std::string saved() { return formatDocument(document()); }
  // An in-place editor of the tree has the focus.
  QLineEdit* editor() const {
    auto* box = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    return box && m_tree->isAncestorOf(box) ? box : nullptr;
  }

  ChannelTreeView* m_tree = nullptr;
};

TEST_F(WindowSafety, SortedOpenIsANewUntitledListThatSaveAsksANameFor) {
  const QString scan = copyFixture("ui_small.conf", "scan.conf");
  const std::string scanBytes = readFile(scan);
  m_prompts.openAnswers.push_back(scan);
  m_prompts.dialogScripts.push_back([](QDialog& d) {
    for (QCheckBox* box : d.findChildren<QCheckBox*>()) box->setChecked(box->objectName() == "cbTV");
    d.findChild<QPushButton*>("btOK")->click();
    return d.result();
  });
  trigger("miOpenSorted");
  ASSERT_EQ(document().nodeCount(), 3u) << "the TV channels only";
  EXPECT_EQ(m_win->windowTitle(), "Untitled[*] — sendora");
  EXPECT_TRUE(m_win->isWindowModified());
  EXPECT_EQ(statusText(0), "*");
  EXPECT_EQ(statusText(2), "(new list)");

  // Save asks for a name, in the scan's folder; cancelled, nothing is written.
  m_prompts.saveAnswers.push_back(QString());
  trigger("miSave");
  ASSERT_EQ(m_prompts.of("save").size(), 1u);
  EXPECT_EQ(m_prompts.of("save")[0].text, scratch("channels.conf"));
  EXPECT_EQ(readFile(scan), scanBytes);

  // Close asks before the result goes.
  m_prompts.closeAnswers.push_back(CloseChoice::Cancel);
  trigger("miClose");
  ASSERT_EQ(m_prompts.of("close").size(), 1u);
  EXPECT_EQ(m_prompts.of("close")[0].text, "Save the changes to Untitled?");
  EXPECT_EQ(document().nodeCount(), 3u);

  // Saved under a name, the list belongs to that file; the scan stays as it was.
  m_prompts.saveAnswers.push_back(scratch("sorted.conf"));
  trigger("miSave");
  EXPECT_EQ(readFile(scan), scanBytes);
  EXPECT_EQ(readFile(scratch("sorted.conf")), saved());
  EXPECT_EQ(m_win->windowTitle(), "sorted.conf[*] — sendora");
  EXPECT_FALSE(m_win->isWindowModified());
}

TEST_F(WindowSafety, PasteOfSeveralGroupsKeepsTheirListOrder) {
  openSmall();
  for (const char* command : {"miCopy", "miCut"}) {
    SCOPED_TRACE(command);
    m_prompts.closeAnswers.push_back(CloseChoice::Discard);
    openSmall();
    m_tree->selectNodes({named("Radio"), named("News")});
    trigger(command);
    treeView()->selectNode(named("Other"));
    trigger("miPaste");
    const std::string expected = std::string(command) == "miCopy"
                                     ? "Loose Channel,News,Radio,News,Radio,Other"
                                     : "Loose Channel,News,Radio,Other";
    EXPECT_EQ(topLevel(), expected);
    // Each pasted group has its own channels, in order.
    const std::string text = saved();
    EXPECT_NE(text.find(":News\nNachrichten HD;ARD:11494:HC23M5O35P0S1:S19.2E:22000:5101=27:"
                        "5102=deu@3,5103=eng@3;5106=deu@106:5104:0:10301:1:1019:0\nPay News;SKY:11915:"
                        "HC34M5O20S1:S19.2E:27500:511=27:515=deu@3:32:1702:105:133:5:0\n:Radio\nBayern 1;ARD:"
                        "12266:HC34M2S0:S19.2E:27500:0:4601=deu@3:0:0:28401:1:1093:0\nPay Radio;SKY:11915:"
                        "HC34M5O20S1:S19.2E:27500:0:601=deu@3:0:1702:601:133:5:0\n:Other\n"),
              std::string::npos)
        << text;
  }
}

TEST_F(WindowSafety, AClickSelectsTheRowAloneAndOnlyF2OrADoubleClickRenames) {
  openSmall();
  EXPECT_EQ(m_tree->editTriggers(), QAbstractItemView::EditKeyPressed | QAbstractItemView::DoubleClicked);
  const auto waitPastDoubleClick = [] { QTest::qWait(QApplication::doubleClickInterval() + 100); };

  // A click on the selected row leaves it selected, without an editor.
  m_tree->setFocus();
  treeView()->selectNode(named("Bayern 1"));
  QTest::mouseClick(m_tree->viewport(), Qt::LeftButton, {}, pointOf(named("Bayern 1")));
  waitPastDoubleClick();
  EXPECT_EQ(editor(), nullptr);

  // A plain click in a selection of several selects the clicked row alone.
  m_tree->selectNodes({named("Bayern 1"), named("Pay Radio"), named("Pay News")});
  ASSERT_EQ(m_tree->selectedNodes().size(), 3u);
  QTest::mouseClick(m_tree->viewport(), Qt::LeftButton, {}, pointOf(named("Pay Radio")));
  waitPastDoubleClick();
  EXPECT_EQ(m_tree->selectedNodes(), std::vector<Node*>{named("Pay Radio")});
  EXPECT_EQ(editor(), nullptr);

  // The Delete key after such a click deletes the row, not text in an editor.
  QTest::keyClick(m_tree, Qt::Key_Delete);
  EXPECT_EQ(named("Pay Radio"), nullptr);

  // A double click renames.
  // A double click: press and release, then the second press and its release.
  const QPoint bayern = pointOf(named("Bayern 1"));
  QTest::mouseClick(m_tree->viewport(), Qt::LeftButton, {}, bayern);
  QTest::mouseDClick(m_tree->viewport(), Qt::LeftButton, {}, bayern);
  QTest::mouseRelease(m_tree->viewport(), Qt::LeftButton, {}, bayern);
  QLineEdit* rename = editor();
  ASSERT_NE(rename, nullptr);
  rename->setText("Bayern 3");
  QTest::keyClick(rename, Qt::Key_Return);
  QApplication::processEvents();
  EXPECT_NE(named("Bayern 3"), nullptr);

  // So does F2.
  m_tree->setFocus();
  treeView()->selectNode(named("Data Service"));
  QTest::keyClick(m_tree, Qt::Key_F2);
  EXPECT_NE(editor(), nullptr);
}

TEST_F(WindowSafety, TheCurrentRowIsAlwaysInView) {
  std::string list = ":Many\n";
  for (int i = 0; i < 400; ++i)
    list += "Channel " + std::to_string(i) + ";P:11836:H:S19.2E:27500:101:102:0:0:" + std::to_string(i + 1) +
            ":1:1:0\n";
  writeFile(scratch("many.conf"), list);
  open(scratch("many.conf"));
  m_tree->expandAll();
  m_tree->setFocus();
  treeView()->selectNode(document().first());
  QApplication::processEvents();
  const auto inView = [this] {
    const QRect row = m_tree->visualRect(m_tree->currentIndex());
    return row.isValid() && m_tree->viewport()->rect().contains(row);
  };
  for (Qt::Key key : {Qt::Key_End, Qt::Key_Home, Qt::Key_PageDown, Qt::Key_PageDown, Qt::Key_End, Qt::Key_Up,
                      Qt::Key_PageUp, Qt::Key_Home, Qt::Key_Down}) {
    SCOPED_TRACE(QKeySequence(key).toString().toStdString());
    QTest::keyClick(m_tree, key);
    QApplication::processEvents();
    EXPECT_TRUE(inView()) << treeView()->currentNode()->text;
  }
  // From the last row Up goes to the one before, still in view.
  QTest::keyClick(m_tree, Qt::Key_End);
  for (int i = 0; i < 3; ++i) QTest::keyClick(m_tree, Qt::Key_Up);
  EXPECT_EQ(treeView()->currentNode()->text, "Channel 396");
  EXPECT_TRUE(inView());
}

// A satellite channel (Stream ID on, T2 System ID off) and a terrestrial one (both on).
class ParameterBoxes : public WindowSafety {
 protected:
  void SetUp() override {
    WindowSafety::SetUp();
    writeFile(scratch("boxes.conf"),
              ":Sat\n"
              "Sat One;P:11494:HC23M5O35P0S1:S19.2E:22000:5101=27:5102=deu@3:5104:0:10301:1:1019:0\n"
              ":Terr\n"
              "Terr One;P:522000:B8C23D12G8M16P0Q0S1T32X0Y0:T:27500:101=2:102=deu@3:104:0:28106:8468:514:0\n");
    open(scratch("boxes.conf"));
    m_tree->expandAll();
    find<QTabWidget>("pcMain")->setCurrentIndex(1);
    find<QTabWidget>("pcExpert")->setCurrentIndex(2);
    QApplication::processEvents();
  }
  // Types text into the box as a user does and presses Enter.
  void type(QComboBox* box, const QString& text) {
    box->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    box->lineEdit()->selectAll();
    QTest::keyClicks(box, text);
    QTest::keyClick(box, Qt::Key_Return);
    QApplication::processEvents();
  }
};

TEST_F(ParameterBoxes, StreamIdRefusesWhatItCannotHoldWithTheMessageOfTheNumberFields) {
  auto* box = find<QComboBox>("cbStreamId");
  treeView()->selectNode(named("Sat One"));
  struct Case {
    const char* typed;
    const char* message;
  } cases[] = {
      {"256", "VDR cannot use 256 in this field: it takes numbers from 0 to 255."},
      {"300", "VDR cannot use 300 in this field: it takes numbers from 0 to 255."},
      {"-1", "VDR cannot use -1 in this field: it takes numbers from 0 to 255."},
      {"x7", "\"x7\" is no number: this field takes decimal digits only."},
  };
  const std::string before = saved();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    m_prompts.asked.clear();
    type(box, c.typed);
    EXPECT_EQ(saved(), before);
    ASSERT_EQ(m_prompts.of("error").size(), 1u);
    EXPECT_EQ(m_prompts.of("error")[0].text.toStdString(), c.message);
    EXPECT_EQ(box->currentText(), "0") << "the stored value again";
  }
  m_prompts.asked.clear();
  type(box, "255");
  EXPECT_TRUE(m_prompts.asked.empty());
  EXPECT_NE(saved().find("HC23M5O35P255S1"), std::string::npos) << saved();
  // Committed, Ctrl+Z in the box is the list's undo.
  QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(saved(), before);
}

TEST_F(ParameterBoxes, OnlyTheBoxesTheLinesSourceCarriesAreOffered) {
  auto* t2 = find<QComboBox>("cbT2SystemId");
  auto* stream = find<QComboBox>("cbStreamId");
  auto* rollOff = find<QComboBox>("cbRolloff");
  treeView()->selectNode(named("Terr One"));
  EXPECT_TRUE(t2->isEnabled());
  EXPECT_TRUE(stream->isEnabled());
  EXPECT_FALSE(rollOff->isEnabled()) << "a satellite's parameter";
  type(t2, "70000");
  ASSERT_EQ(m_prompts.of("error").size(), 1u);
  EXPECT_EQ(m_prompts.of("error")[0].text, "VDR cannot use 70000 in this field: it takes numbers from 0 to 65535.");
  type(t2, "4660");
  EXPECT_NE(saved().find("Q4660"), std::string::npos) << saved();

  treeView()->selectNode(named("Sat One"));
  EXPECT_FALSE(t2->isEnabled()) << "a satellite line has no T2 System ID";
  EXPECT_TRUE(stream->isEnabled());
  EXPECT_TRUE(rollOff->isEnabled());
  // Whatever reaches the box of a field the line does not carry is not stored.
  const std::string before = saved();
  t2->setEnabled(true);
  type(t2, "5");
  EXPECT_EQ(saved(), before);
  EXPECT_EQ(document().first()->firstChild()->rec.field(Field::T2SystemId), "");
}

TEST_F(WindowSafety, UndoKeysReachTheListOnceAFieldIsCommitted) {
  openSmall();
  QLineEdit* name = renameOnTheInfoPage("Bayern 1", "Bayern 2");
  ASSERT_NE(named("Bayern 2"), nullptr);
  ASSERT_TRUE(name->hasFocus());

  QTest::keyClick(name, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_NE(named("Bayern 1"), nullptr) << "Ctrl+Z undid the rename";
  EXPECT_EQ(name->text(), "Bayern 1");
  QTest::keyClick(name, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_NE(named("Bayern 2"), nullptr) << "Ctrl+Shift+Z brought it back";
  QTest::keyClick(name, Qt::Key_Z, Qt::ControlModifier);
  QTest::keyClick(name, Qt::Key_Y, Qt::ControlModifier);
  EXPECT_NE(named("Bayern 2"), nullptr) << "Ctrl+Y brought it back";

  // Typing not yet committed: the keys take back the typing, not the list.
  QTest::keyClicks(name, "x");
  EXPECT_EQ(name->text(), "Bayern 2x");
  QTest::keyClick(name, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(name->text(), "Bayern 2");
  EXPECT_NE(named("Bayern 2"), nullptr);
}

TEST_F(WindowSafety, AGroupNameMayHoldCommaAndSemicolon) {
  openSmall();
  EXPECT_TRUE(renameInPlace(*m_tree, named("News"), "News, Sport; Wetter"));
  EXPECT_NE(saved().find("\n:News, Sport; Wetter\n"), std::string::npos) << saved();
  EXPECT_TRUE(m_prompts.of("error").empty());

  treeView()->selectNode(named("Radio"));
  QLineEdit* name = detailPages()->nameEdit();
  name->setFocus(Qt::TabFocusReason);
  QApplication::processEvents();
  name->setText("Radio; Musik, Wort");
  QTest::keyClick(name, Qt::Key_Return);
  EXPECT_NE(saved().find("\n:Radio; Musik, Wort\n"), std::string::npos) << saved();
  EXPECT_TRUE(m_prompts.of("error").empty());

  // A channel's name still cannot: the separators of its name field.
  m_tree->setFocus();
  EXPECT_FALSE(renameInPlace(*m_tree, named("Bayern 1"), "Bayern, 1"));
  EXPECT_NE(named("Bayern 1"), nullptr);
}

TEST_F(WindowSafety, AnEmptyFileOpensAsAnEmptyList) {
  for (const char* bytes : {"", "\n", "  \n\t\n"}) {
    SCOPED_TRACE(testing::PrintToString(std::string(bytes)));
    openSmall();
    treeView()->selectNode(named("Bayern 1"));
    m_prompts.asked.clear();
    writeFile(scratch("empty.conf"), bytes);
    open(scratch("empty.conf"));
    EXPECT_TRUE(document().empty());
    EXPECT_EQ(m_win->windowTitle(), "empty.conf[*] — sendora");
    EXPECT_FALSE(m_win->isWindowModified());
    EXPECT_EQ(statusText(2), scratch("empty.conf"));
    EXPECT_EQ(statusText(1), "0 Channels / 0 Groups");
    for (const char* item : {"miSave", "miSaveAs", "miClose", "miAppend"})
      EXPECT_TRUE(m_win->findChild<QAction*>(item)->isEnabled()) << item;
    EXPECT_EQ(detailPages()->shownNode(), nullptr);
    EXPECT_TRUE(m_prompts.of("error").empty());
    EXPECT_TRUE(m_prompts.of("okCancel").empty());
  }

  // A list with changes is replaced only after the usual question.
  openSmall();
  renameInPlace(*m_tree, named("News"), "Sport");
  m_prompts.closeAnswers.push_back(CloseChoice::Cancel);
  open(scratch("empty.conf"));
  EXPECT_EQ(m_prompts.of("close").size(), 1u);
  EXPECT_NE(named("Sport"), nullptr);
  m_prompts.closeAnswers.push_back(CloseChoice::Discard);
  open(scratch("empty.conf"));
  EXPECT_TRUE(document().empty());
  EXPECT_EQ(m_win->windowTitle(), "empty.conf[*] — sendora");

  // A list appended to the empty one makes it the file's new content, after
  // the blank lines the file had.
  m_prompts.openAnswers.push_back(copyFixture("ui_small.conf", "more.conf"));
  trigger("miAppend");
  EXPECT_EQ(document().nodeCount(), 9u);
  EXPECT_EQ(m_win->windowTitle(), "empty.conf[*] — sendora");
  trigger("miSave");
  EXPECT_EQ(readFile(scratch("empty.conf")), "  \n\t\n" + readFile(scratch("more.conf")));
}

// Autosort is offered for a selection only when it moves one of its channels;
// "Paste (channels only)" only when the clipboard holds a group and channels.
TEST_F(WindowSafety, MenuItemsAreOnOnlyWhereTheyAct) {
  writeFile(scratch("sort.conf"),
            ":ARD\n"
            "A1;ARD:11836:H:S19.2E:27500:101:102:0:0:1:1:1:0\n"
            ":Misc\n"
            "A2;ARD:11836:H:S19.2E:27500:101:102:0:0:2:1:1:0\n"
            "X;Other:11836:H:S19.2E:27500:101:102:0:0:3:1:1:0\n"
            "Y;Else:11836:H:S19.2E:27500:101:102:0:0:4:1:1:0\n"
            ":Empty\n");
  open(scratch("sort.conf"));
  m_tree->expandAll();
  QMenu* menu = popupMenu()->menu();
  QAction* autosort = popupMenu()->item("piAutoSort");
  QAction* pasteChannels = popupMenu()->item("piPasteChOnly");
  const auto offered = [&](QAction* item) {
    emit menu->aboutToShow();
    return item->isEnabled();
  };
  m_tree->selectNodes({named("X"), named("Y")});
  EXPECT_FALSE(offered(autosort)) << "neither has a group to go to";
  m_tree->selectNodes({named("X"), named("A2")});
  EXPECT_TRUE(offered(autosort));
  autosort->trigger();
  EXPECT_EQ(named("A2")->parent, named("ARD"));
  EXPECT_EQ(named("X")->parent, named("Misc"));

  treeView()->selectNode(named("Empty"));
  trigger("miCopy");
  treeView()->selectNode(named("Y"));
  EXPECT_TRUE(offered(popupMenu()->item("piPaste")));
  EXPECT_FALSE(offered(pasteChannels)) << "a group without channels: nothing to paste but the group";
  treeView()->selectNode(named("ARD"));
  trigger("miCopy");
  treeView()->selectNode(named("Y"));
  EXPECT_TRUE(offered(pasteChannels));
}

// After Move to the target is open and the moved channels are selected in it.
TEST_F(WindowSafety, MoveToOpensTheTargetWithTheMovedChannelsSelected) {
  openSmall();
  treeView()->selectNode(named("Other"));
  trigger("miCopy");
  treeView()->selectNode(named("Data Service"));
  trigger("miPaste");  // Other becomes the move target
  m_tree->collapseAll();
  m_tree->expand(ChannelTreeModel::indexOfNode(m_tree->model(), named("Radio")));
  m_tree->selectNodes({named("Bayern 1"), named("Pay Radio")});
  emit popupMenu()->menu()->aboutToShow();
  popupMenu()->item("piMoveTo")->trigger();
  Node* target = document().moveTarget();
  ASSERT_NE(target, nullptr);
  EXPECT_EQ(named("Bayern 1")->parent, target);
  EXPECT_TRUE(m_tree->isExpanded(ChannelTreeModel::indexOfNode(m_tree->model(), target)));
  EXPECT_EQ(m_tree->selectedNodes(), (std::vector<Node*>{named("Bayern 1"), named("Pay Radio")}));
  EXPECT_EQ(treeView()->currentNode(), named("Bayern 1"));
  EXPECT_FALSE(m_tree->isExpanded(ChannelTreeModel::indexOfNode(m_tree->model(), named("News"))));
}

// A refused rename or field edit keeps the typed text to be corrected.
TEST_F(WindowSafety, ARefusedTextStaysToBeCorrected) {
  openSmall();
  QLineEdit* name = renameOnTheInfoPage("Bayern 1", "Bayern, 1");
  ASSERT_EQ(m_prompts.of("error").size(), 1u);
  EXPECT_EQ(name->text(), "Bayern, 1");
  EXPECT_NE(named("Bayern 1"), nullptr);
  // Corrected, it is stored.
  QTest::keyClick(name, Qt::Key_Backspace);
  QTest::keyClick(name, Qt::Key_Backspace);
  QTest::keyClick(name, Qt::Key_Backspace);
  QTest::keyClicks(name, " 1");
  QTest::keyClick(name, Qt::Key_Return);
  EXPECT_EQ(m_prompts.of("error").size(), 1u);
  EXPECT_NE(named("Bayern 1"), nullptr);
  QTest::keyClicks(name, "x");
  QTest::keyClick(name, Qt::Key_Return);
  EXPECT_NE(named("Bayern 1x"), nullptr);

  // In the tree: F2, a name the line cannot hold, Enter: the editor is back with it.
  m_tree->setFocus();
  treeView()->selectNode(named("Pay Radio"));
  QTest::keyClick(m_tree, Qt::Key_F2);
  ASSERT_NE(editor(), nullptr);
  editor()->setText("Pay; Radio");
  QTest::keyClick(editor(), Qt::Key_Return);
  // The editor commits once the key is handled; a new one opens after it closed.
  ASSERT_TRUE(QTest::qWaitFor([this] { return m_prompts.of("error").size() == 2u; }, 2000));
  ASSERT_TRUE(QTest::qWaitFor([this] { return editor() != nullptr; }, 2000));
  EXPECT_EQ(editor()->text(), "Pay; Radio");
  editor()->setText("Pay Radio 2");
  QTest::keyClick(editor(), Qt::Key_Return);
  EXPECT_TRUE(QTest::qWaitFor([this] { return named("Pay Radio 2") != nullptr; }, 2000));
  EXPECT_EQ(m_prompts.of("error").size(), 2u);
}

// Sorted by provider, the twin view shows each channel's provider and one
// provider's channels by name.
TEST_F(WindowSafety, TwinViewByProviderShowsAndSortsWithinProviders) {
  openSmall();
  auto* sortBox = find<QComboBox>("cbbSort");
  sortBox->setCurrentIndex(3);
  emit sortBox->activated(3);
  QAbstractItemModel* rows = twinTree()->model();
  QStringList shown;
  for (int row = 0; row < rows->rowCount(); ++row) shown << rows->index(row, 0).data().toString();
  EXPECT_EQ(shown, (QStringList{"ARD — Bayern 1", "ARD — Data Service", "ARD — Nachrichten HD", "SKY — Pay News",
                                "SKY — Pay Radio", "Test — Loose Channel"}));
  // By name, the rows are the names alone.
  sortBox->setCurrentIndex(1);
  emit sortBox->activated(1);
  EXPECT_EQ(twinTree()->model()->index(0, 0).data().toString(), "Bayern 1");
}

// An update says what its options left out of the other file, and which option did.
TEST_F(WindowSafety, UpdateSaysWhatItLeftOutAndWhy) {
  openSmall();
  writeFile(scratch("scan.conf"),
            "Daten 1;ARD:11054:H:S19.2E:22000:0:0:0:0:28501:1:1039:0\n"
            "Daten 2;ARD:11054:H:S19.2E:22000:0:0:0:0:28502:1:1039:0\n"
            "Pay TV;SKY:11915:H:S19.2E:27500:511=27:515=deu@3:32:1702:106:133:5:0\n");
  const auto update = [this](std::function<void(QDialog&)> choose) {
    m_prompts.asked.clear();
    m_prompts.openAnswers.push_back(scratch("scan.conf"));
    m_prompts.dialogScripts.push_back([choose](QDialog& d) {
      d.findChild<QCheckBox*>("cbDelete")->setChecked(false);
      d.findChild<QCheckBox*>("cbLog")->setChecked(false);
      choose(d);
      d.findChild<QPushButton*>("btnOK")->click();
      return d.result();
    });
    trigger("miUpdate");
    EXPECT_EQ(m_prompts.of("information").size(), 1u);
    return m_prompts.of("information").empty() ? QString() : m_prompts.of("information")[0].text;
  };
  EXPECT_EQ(update([](QDialog&) {}),
            "0 channels added, 0 deleted, 6 kept\n3 new channels were left out:\n"
            "2 data channels (\"Other\" is not ticked)\n1 encrypted channels (\"Free TV only\" is chosen)");
  EXPECT_EQ(update([](QDialog& d) {
              d.findChild<QCheckBox*>("cgType_0")->setChecked(false);
              d.findChild<QCheckBox*>("cgType_2")->setChecked(true);
            }),
            "2 channels added, 0 deleted, 6 kept\n1 new channels were left out:\n"
            "1 TV channels (\"TV\" is not ticked)");
}

// A new list takes a new group and channel from the Edit menu, and the new
// channel is a line VDR reads: Save shows no VDR problem.
TEST_F(WindowSafety, ANewListsNewChannelIsALineVdrReads) {
  trigger("miNew");
  QMenu* edit = m_win->findChild<QMenu*>("miEdit");
  emit edit->aboutToShow();
  trigger("piNewGroup");
  emit edit->aboutToShow();
  trigger("piNewChannel");
  emit edit->aboutToShow();
  trigger("piNewChannel");
  m_prompts.saveAnswers.push_back(scratch("new.conf"));
  trigger("miSave");
  EXPECT_TRUE(m_prompts.of("dialog").empty()) << "the VDR check found nothing to show";
  EXPECT_EQ(readFile(scratch("new.conf")),
            ":New Group\nNew Channel:0:HS0:S19.2E:0:0:0:0:0:2:0:0:0\nNew Channel:0:HS0:S19.2E:0:0:0:0:0:1:0:0:0\n")
      << "the second goes before the selected first, each with a SID of its own";
}

// Copy, Cut and Paste are on only when they have something to act on.
TEST_F(WindowSafety, ClipboardCommandsAreOnOnlyWhenTheyAct) {
  const auto on = [this](const char* name) { return m_win->findChild<QAction*>(name)->isEnabled(); };
  const auto button = [this](const char* name) { return find<QToolButton>(name)->isEnabled(); };
  trigger("miNew");
  EXPECT_FALSE(on("miCopy") || on("miCut") || on("miPaste")) << "an empty list has nothing to copy";
  EXPECT_FALSE(button("tbCopy") || button("tbCut") || button("tbPaste"));
  openSmall();
  EXPECT_TRUE(on("miCopy") && on("miCut") && button("tbCopy"));
  EXPECT_FALSE(on("miPaste") || button("tbPaste")) << "the clipboard is empty";
  trigger("miCopy");
  EXPECT_TRUE(on("miPaste") && button("tbPaste"));
  m_tree->selectionModel()->clear();
  m_tree->setCurrentIndex(QModelIndex());
  EXPECT_FALSE(on("miCopy") || on("miPaste")) << "nothing selected";
  trigger("miClose");
  EXPECT_FALSE(on("miCopy") || on("miPaste"));
}

}  // namespace
}  // namespace sendora::ui::test
