// SPDX-License-Identifier: GPL-2.0-or-later
// Edit > Undo / Redo in the main window: the named steps of the menu and the
// tool buttons, the node shown after a step, the modified mark and the
// questions of Close, and the history forgotten by Close and Open.
#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QFile>
#include <QDialog>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QTreeView>
#include <functional>

#include "model/io/channel_file.h"
#include "model/document/undo.h"
#include "tests/model/tree_fixture.h"
#include "tree_test_helpers.h"
#include "ui/detailpages.h"
#include "ui/channeltreemodel.h"
#include "ui/channeltreeview.h"
#include "ui/twinview.h"

namespace sendora::ui::test {
namespace {

// ui_small.conf: Loose Channel, :News{Nachrichten HD, Pay News},
// :Radio{Bayern 1, Pay Radio}, :Other{Data Service}
class UndoWindow : public WindowTest {
 protected:
  // The groups are expanded and the events processed, so that rows inside groups have rectangles
  // for the clicks and drops of the tests.
  void SetUp() override {
    WindowTest::SetUp();
    m_path = copyFixture("ui_small.conf", "small.conf");
    open(m_path);
    m_tree = treeView();
    m_tree->expandAll();
    QApplication::processEvents();
  }
  QAction* action(const char* name) { return m_win->findChild<QAction*>(name); }
  QToolButton* button(const char* name) { return m_win->findChild<QToolButton*>(name); }
  QAction* menuItem(const char* name) { return m_win->findChild<QMenu*>("treeContextMenu")->findChild<QAction*>(name); }
  // The tree's current node and the node in the detail pages, read by shown(), are checked
  // separately, because a step has to bring both along.
  std::string selected() {
    Node* n = treeView()->currentNode();
    return n ? n->text : "(none)";
  }
  std::string shown() {
    Node* n = detailPages()->shownNode();
    return n ? n->text : "(none)";
  }
  std::string text(QAction* a) { return a->text().toStdString(); }
  // The whole list as text, so that comparing two results covers every channel and their order
  // without writing a file.
  std::string saved() { return formatDocument(document()); }

  QString m_path;
  ChannelTreeView* m_tree = nullptr;
};

// One change made through the window. The undo text includes the menu's "&", and the redo text is
// derived from it. The two node names may differ, as for a deletion, where the redo leaves a
// neighbour selected.
struct StepCase {
  const char* what;
  std::function<void()> run;
  const char* undoText;
  const char* afterUndo;  // the node selected and shown after the undo
  const char* afterRedo;
};

TEST_F(UndoWindow, EveryKindOfChangeIsOneNamedStep) {
  // Each function looks up its nodes by name when it runs, so no case holds a pointer across the
  // undo and redo of an earlier one.
  const StepCase cases[] = {
      {"remove", [this] { action("miRemRadio")->trigger(); }, "&Undo Remove Radio Channels", "Radio",
       "Other"},
      {"rename", [this] { renameInPlace(*m_tree, named("News"), "Sport"); }, "&Undo Rename 'News'", "News",
       "Sport"},
      {"popup delete",
       [this] {
         treeView()->selectNode(named("Pay News"));
         // The menu is not popped up here, so the signal Qt sends before showing a menu is sent by
         // hand; the commands prepare themselves on it.
         emit m_win->findChild<QMenu*>("treeContextMenu")->aboutToShow();
         menuItem("piDelete")->trigger();
       },
       "&Undo Delete", "Pay News", "Nachrichten HD"},
      {"drop",
       [this] {
         treeView()->selectNode(named("Loose Channel"));
         // Calls the tree's own drag steps instead of moving a mouse. The drop point is the middle
         // of the row of "Other", which puts the channel into that group.
         m_tree->beginMainDrag();
         const QModelIndex other = ChannelTreeModel::indexOfNode(m_tree->model(), named("Other"));
         m_tree->dropNodeAt(m_tree->visualRect(other).center());
         m_tree->endMainDrag();
       },
       "&Undo Move 'Loose Channel'", "Loose Channel", "Loose Channel"},
      {"field",
       [this] {
         treeView()->selectNode(named("Bayern 1"));
         auto* box = m_win->findChild<QLineEdit*>("edFrequencyExp");
         // The box needs the focus to be edited as a user would do it. setText alone does not
         // finish an edit; the Return key does.
         box->setFocus(Qt::TabFocusReason);
         QApplication::processEvents();
         box->setText("12345");
         QTest::keyClick(box, Qt::Key_Return);
         m_tree->setFocus();
       },
       "&Undo Edit 'Bayern 1'", "Bayern 1", "Bayern 1"},
  };
  const std::string opened = saved();
  for (const StepCase& c : cases) {
    SCOPED_TRACE(c.what);
    // The first two cases select nothing themselves, so a step that failed to move the selection
    // would still show "Data Service", which no case expects.
    treeView()->selectNode(named("Data Service"));
    c.run();
    QApplication::processEvents();
    const std::string after = saved();
    // Without a change there would be no step, and the expectations after it would mean nothing.
    ASSERT_NE(after, opened);
    EXPECT_EQ(text(action("miUndo")), c.undoText);
    EXPECT_TRUE(button("tbUndo")->isEnabled());
    EXPECT_EQ(statusText(0).toStdString(), "*");

    button("tbUndo")->click();
    EXPECT_EQ(saved(), opened);
    EXPECT_EQ(selected(), c.afterUndo);
    EXPECT_EQ(shown(), c.afterUndo);
    EXPECT_EQ(statusText(0).toStdString(), "") << "back at the opened list";
    EXPECT_EQ(statusText(1).toStdString(), document().countsText().english());
    std::string redo = c.undoText;
    // "&Undo" has five characters, so "&Undo Rename 'News'" becomes "&Redo Rename 'News'".
    redo.replace(0, 5, "&Redo");
    EXPECT_EQ(text(action("miRedo")), redo);
    // One undo has used up the history, which shows that the change was recorded as a single step.
    EXPECT_FALSE(action("miUndo")->isEnabled());

    // The shortcuts are sent to the tree, which needs the focus. Redo is tried with Ctrl+Y and
    // with Ctrl+Shift+Z.
    m_tree->setFocus();
    QTest::keyClick(m_tree, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(saved(), after);
    EXPECT_EQ(selected(), c.afterRedo);
    EXPECT_EQ(shown(), c.afterRedo);
    EXPECT_EQ(statusText(0).toStdString(), "*");
    QTest::keyClick(m_tree, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(saved(), opened);
    QTest::keyClick(m_tree, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(saved(), after);
    action("miUndo")->trigger();
    // Each case compares with the opened list, so the loop can't go on unless this one has been
    // taken back completely.
    ASSERT_EQ(saved(), opened);
  }
}

TEST_F(UndoWindow, CloseAsksOnlyWhenTheListDiffersFromTheSavedOne) {
  EXPECT_FALSE(action("miUndo")->isEnabled());
  EXPECT_FALSE(button("tbUndo")->icon().isNull());
  EXPECT_FALSE(button("tbRedo")->icon().isNull());
  renameInPlace(*m_tree, named("Bayern 1"), "Bayern Eins");
  // Saving moves the unmodified point to the renamed list but keeps the steps. From there an undo
  // makes the list differ from the file, and a redo makes it agree again.
  m_win->save();
  EXPECT_FALSE(document().modified());
  action("miUndo")->trigger();
  EXPECT_TRUE(document().modified()) << "the saved list has the new name";
  action("miRedo")->trigger();
  EXPECT_FALSE(document().modified());
  // Back at the saved state Close asks nothing; anywhere else it does.
  action("miUndo")->trigger();
  m_prompts.closeAnswers.push_back(CloseChoice::Cancel);
  // Cancel keeps the list open together with its history, so the redo below can still return to
  // the saved state.
  EXPECT_FALSE(m_win->closeList());
  EXPECT_EQ(m_prompts.of("close").size(), 1u);
  action("miRedo")->trigger();
  EXPECT_TRUE(m_win->closeList());
  // Still the one question from before: the second close did not ask.
  EXPECT_EQ(m_prompts.of("close").size(), 1u);
  // Close and Open forget the steps.
  EXPECT_FALSE(action("miUndo")->isEnabled());
  EXPECT_FALSE(action("miRedo")->isEnabled());
  open(m_path);
  EXPECT_FALSE(action("miUndo")->isEnabled());
  // The file was saved with the new name, so the node has to be looked up as "Bayern Eins" after
  // opening.
  renameInPlace(*m_tree, named("Bayern Eins"), "B1");
  ASSERT_TRUE(action("miUndo")->isEnabled());
  // The list has an unsaved rename, so opening asks first; the answer has to be queued before
  // open() triggers the action.
  m_prompts.closeAnswers.push_back(CloseChoice::Discard);
  open(m_path);
  EXPECT_FALSE(action("miUndo")->isEnabled());
  EXPECT_FALSE(document().modified());
}

// What comes from another file: an appended list and an update, each one step.
TEST_F(UndoWindow, AnAppendedListAndAnUpdateAreTakenBackWhole) {
  const std::string opened = saved();
  // Appends the list to itself, which doubles its 6 channels to 12.
  m_prompts.openAnswers.push_back(m_path);
  action("miAppend")->trigger();
  EXPECT_EQ(document().countNodes().channels, 12u);
  EXPECT_EQ(text(action("miUndo")), "&Undo Append 'small.conf'");
  action("miUndo")->trigger();
  EXPECT_EQ(saved(), opened);
  EXPECT_FALSE(document().modified());
  EXPECT_EQ(statusText(1).toStdString(), "6 Channels / 3 Groups");

  m_prompts.openAnswers.push_back(copyFixture("ui_update.conf", "scan.conf"));
  // Only the options dialog gets a script. The preview finds the queue empty, and ScriptedPrompts
  // then accepts the whole plan.
  m_prompts.dialogScripts.push_back([](QDialog& d) {
    d.findChild<QPushButton*>("btnOK")->click();
    return d.result();
  });
  m_win->updateList();
  ASSERT_NE(saved(), opened);
  EXPECT_EQ(text(action("miUndo")), "&Undo Update from 'scan.conf'");
  action("miUndo")->trigger();
  EXPECT_EQ(saved(), opened);
  EXPECT_EQ(statusText(1).toStdString(), "6 Channels / 3 Groups");
  EXPECT_EQ(statusText(0).toStdString(), "");
}

// An update, a removal and a sorted open change the list in one batch and
// refresh what shows it once: one reset of the tree's model, one refresh of
// the twin view.
TEST_F(UndoWindow, APlanAppliedRefreshesOnce) {
  auto* model = m_win->findChild<ChannelTreeModel*>();
  auto* twin = m_win->findChild<TwinView*>();
  ASSERT_TRUE(model && twin);
  // Makes a dialog script that clicks the named button and returns the dialog's result. The script
  // keeps the pointer and not a copy of the name, so it needs a string literal.
  auto ok = [](const char* button) {
    return [button](QDialog& d) {
      d.findChild<QPushButton*>(button)->click();
      return d.result();
    };
  };
  const QString scan = copyFixture("ui_update.conf", "scan.conf");
  struct Case {
    const char* what;
    std::function<void()> run;
  };
  // The cases build on each other without an undo in between. That is why the list is compared
  // with its state just before each one, and why the sorted open needs an answer for the unsaved
  // changes.
  const Case cases[] = {
      {"update",
       [&] {
         m_prompts.openAnswers.push_back(scan);
         m_prompts.dialogScripts.push_back(ok("btnOK"));
         m_win->updateList();
       }},
      {"remove radio", [&] { action("miRemRadio")->trigger(); }},
      {"sorted open",
       [&] {
         m_prompts.openAnswers.push_back(scan);
         m_prompts.dialogScripts.push_back(ok("btOK"));
         m_prompts.closeAnswers.push_back(CloseChoice::Discard);
         m_win->openSorted();
       }},
  };
  for (const Case& c : cases) {
    const std::string before = saved();
    // Both spies are made anew for each case, so their counts start at zero.
    QSignalSpy resets(model, &QAbstractItemModel::modelReset);
    QSignalSpy refreshes(twin, &TwinView::refreshed);
    c.run();
    // Delivers what is still queued before counting, so a second refresh that comes late would be
    // noticed.
    QApplication::processEvents();
    EXPECT_NE(saved(), before) << c.what;
    EXPECT_EQ(resets.count(), 1) << c.what;
    EXPECT_EQ(refreshes.count(), 1) << c.what;
  }
}

// One selection and one command on it. An empty after means that the list stays as it was opened.
struct SeveralCase {
  const char* what;
  std::vector<const char*> clicked;  // the first clicked, the others Ctrl+clicked
  const char* item;                  // popup item, or "drop on NAME"
  const char* after;
  const char* selected;  // in list order
  const char* clipboard;
};

// Several nodes selected with Ctrl+click; the popup's commands and a drop
// act on all of them as one step, which one undo takes back.
TEST_F(UndoWindow, SeveralSelectedNodesGoTogether) {
  // Nodes are clicked out of list order on purpose: the results and the clipboard follow the list,
  // not the clicks. A channel selected along with its group is taken once: cutting "Bayern 1" and
  // "Radio" puts "Bayern 1" on the clipboard a single time.
  const SeveralCase cases[] = {
      {"delete", {"Pay News", "Loose Channel", "Bayern 1"}, "piDelete",
       ":News{Nachrichten HD} :Radio{Pay Radio} :Other{Data Service}", "Pay Radio", ""},
      {"copy", {"Bayern 1", "Nachrichten HD"}, "piCopy", "", "Nachrichten HD,Bayern 1", "Nachrichten HD,Bayern 1"},
      {"cut a group and its channel", {"Bayern 1", "Radio", "Data Service"}, "piCut",
       "Loose Channel :News{Nachrichten HD,Pay News} :Other", "Pay News", "Radio,Bayern 1,Pay Radio,Data Service"},
      {"cut channels only", {"Radio", "News"}, "piCutChOnly", "Loose Channel :News :Radio :Other{Data Service}",
       "News,Radio", "Nachrichten HD,Pay News,Bayern 1,Pay Radio"},
      {"move to", {"Pay Radio", "Loose Channel"}, "piMoveTo",
       ":News{Nachrichten HD,Pay News} :Radio{Bayern 1} :Other{Data Service,Loose Channel,Pay Radio}",
       "Loose Channel,Pay Radio", ""},
      {"drop", {"Data Service", "Loose Channel"}, "drop on Radio",
       ":News{Nachrichten HD,Pay News} :Radio{Bayern 1,Pay Radio,Loose Channel,Data Service} :Other",
       "Loose Channel,Data Service", ""},
      {"drop on a selected node", {"Data Service", "Loose Channel"}, "drop on Data Service", "",
       "Loose Channel,Data Service", ""},
  };
  const std::string opened = saved();
  const std::string shape = sendora::testing::shape(document());
  for (const SeveralCase& c : cases) {
    SCOPED_TRACE(c.what);
    // An undo of the list is not relied on to empty the clipboard, so each case starts with a
    // cleared one; the expected "" then means that the command put nothing there.
    m_win->clipboard().clear();
    // The group that "piMoveTo" moves to; the other commands here do not name it.
    document().setMoveTarget(named("Other"));
    treeView()->selectNode(named(c.clicked.front()));
    for (size_t i = 1; i < c.clicked.size(); ++i) {
      const QModelIndex index = ChannelTreeModel::indexOfNode(m_tree->model(), named(c.clicked[i]));
      // Scrolled first, because the rectangle is measured in the viewport and a click outside it
      // would miss the row.
      m_tree->scrollTo(index);
      QTest::mouseClick(m_tree->viewport(), Qt::LeftButton, Qt::ControlModifier, m_tree->visualRect(index).center());
    }
    ASSERT_EQ(statusText(3).toStdString(), std::to_string(c.clicked.size()) + " selected");
    // The pages show the node clicked last.
    EXPECT_EQ(shown(), c.clicked.back());
    const std::string item = c.item;
    // rfind with position 0 tests for a beginning. "drop on " has eight characters, so "drop on
    // Radio" gives the target "Radio".
    if (item.rfind("drop on ", 0) == 0) {
      m_tree->beginMainDrag();
      const QModelIndex target = ChannelTreeModel::indexOfNode(m_tree->model(), named(item.substr(8)));
      m_tree->dropNodeAt(m_tree->visualRect(target).center());
      m_tree->endMainDrag();
    } else {
      // Sent before the check below, so the enabled state is the one prepared for this selection.
      emit m_win->findChild<QMenu*>("treeContextMenu")->aboutToShow();
      ASSERT_TRUE(menuItem(c.item)->isEnabled());
      menuItem(c.item)->trigger();
    }
    QApplication::processEvents();
    EXPECT_EQ(sendora::testing::shape(document()), *c.after ? c.after : shape);
    // The order in which the tree returns its selection depends on the clicks, so it is put in
    // list order before the names are joined.
    std::vector<Node*> selected = sendora::selectionInListOrder(document(), treeView()->selectedNodes());
    std::string names;
    for (const Node* n : selected) names += (names.empty() ? "" : ",") + n->text;
    EXPECT_EQ(names, c.selected);
    EXPECT_EQ(sendora::testing::names(m_win->clipboard()), c.clipboard);
    // Copying, and dropping on a node that is itself selected, leave the list alone and must not
    // add a step that would undo nothing.
    if (!*c.after) {
      EXPECT_FALSE(action("miUndo")->isEnabled()) << "nothing changed: no step";
      continue;
    }
    EXPECT_TRUE(testing::consistent(document()));
    // However many nodes were selected, the history has a single entry, and one undo restores the
    // opened text.
    ASSERT_EQ(document().history()->count(), 1u);
    action("miUndo")->trigger();
    EXPECT_EQ(saved(), opened);
    // Forgets the undone step too, so that the next case again counts from an empty history.
    document().history()->clear();
  }
}

TEST_F(UndoWindow, CtrlASelectsTheChannelsOfTheGroup) {
  treeView()->selectNode(named("Pay News"));
  m_tree->setFocus();
  // Ctrl+A takes the channels beside the current one, without the group itself and without
  // channels of other groups.
  QTest::keyClick(m_tree, Qt::Key_A, Qt::ControlModifier);
  std::vector<Node*> selected = sendora::selectionInListOrder(document(), treeView()->selectedNodes());
  ASSERT_EQ(selected.size(), 2u);
  EXPECT_EQ(selected[0]->text, "Nachrichten HD");
  EXPECT_EQ(selected[1]->text, "Pay News");
  EXPECT_EQ(statusText(3).toStdString(), "2 selected");
  treeView()->selectNode(named("Pay News"));
  // A single selected node leaves the panel empty; the count appears when several are selected.
  EXPECT_EQ(statusText(3).toStdString(), "");
}

}  // namespace
}  // namespace sendora::ui::test
