// Edit > Undo / Redo in the main window: the named steps of the menu and the
// tool buttons, the node shown after a step, the modified mark and the
// questions of Close, and the history forgotten by Close and Open.
#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QToolButton>
#include <QTreeView>
#include <functional>

#include "model/channel_file.h"
#include "model/undo.h"
#include "tests/model/tree_fixture.h"
#include "tree_test_helpers.h"
#include "ui/detailpages.h"
#include "ui/maintree.h"
#include "ui/nodeindex.h"

namespace snd::ui::test {
namespace {

// ui_small.conf: Loose Channel, :News{Nachrichten HD, Pay News},
// :Radio{Bayern 1, Pay Radio}, :Other{Data Service}
class UndoWindow : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    path = copyFixture("ui_small.conf", "small.conf");
    open(path);
    tree = win->treeView();
    tree->expandAll();
    QApplication::processEvents();
  }
  Node* Named(const std::string& text) {
    Node* found = nullptr;
    win->document().ForEach([&](Node& n) {
      if (!found && n.Text == text) found = &n;
    });
    return found;
  }
  QAction* Action(const char* name) { return win->findChild<QAction*>(name); }
  QToolButton* Button(const char* name) { return win->findChild<QToolButton*>(name); }
  QAction* Item(const char* name) { return win->findChild<QMenu*>("PopupMenu1")->findChild<QAction*>(name); }
  std::string Selected() {
    Node* n = win->selectedNode();
    return n ? n->Text : "(none)";
  }
  std::string Shown() {
    Node* n = win->detailPages()->shownNode();
    return n ? n->Text : "(none)";
  }
  std::string Text(QAction* a) { return a->text().toStdString(); }
  std::string Saved() { return FormatDocument(win->document(), false); }

  QString path;
  MainTree* tree = nullptr;
};

struct StepCase {
  const char* what;
  std::function<void()> run;
  const char* undoText;
  const char* afterUndo;  // the node selected and shown after the undo
  const char* afterRedo;
};

TEST_F(UndoWindow, EveryKindOfChangeIsOneNamedStep) {
  const StepCase cases[] = {
      {"remove", [this] { Action("miRemRadio")->trigger(); }, "&Undo Remove Radio Channels", "Radio",
       "Other"},
      {"rename", [this] { tree->tvMainEdited(Named("News"), "Sport"); }, "&Undo Rename 'News'", "News",
       "Sport"},
      {"popup delete",
       [this] {
         win->selectNode(Named("Pay News"));
         emit win->findChild<QMenu*>("PopupMenu1")->aboutToShow();
         Item("piDelete")->trigger();
       },
       "&Undo Delete", "Pay News", "Nachrichten HD"},
      {"drop",
       [this] {
         win->selectNode(Named("Loose Channel"));
         tree->tvMainStartDrag();
         const QModelIndex other = IndexOfNode(tree->model(), Named("Other"));
         tree->tvMainDragDrop(tree->visualRect(other).center());
         tree->tvMainEndDrag();
       },
       "&Undo Move 'Loose Channel'", "Loose Channel", "Loose Channel"},
      {"field",
       [this] {
         win->selectNode(Named("Bayern 1"));
         auto* box = win->findChild<QLineEdit*>("edFrequencyExp");
         box->setFocus(Qt::TabFocusReason);
         QApplication::processEvents();
         box->setText("12345");
         QTest::keyClick(box, Qt::Key_Return);
         tree->setFocus();
       },
       "&Undo Edit 'Bayern 1'", "Bayern 1", "Bayern 1"},
  };
  const std::string opened = Saved();
  for (const StepCase& c : cases) {
    SCOPED_TRACE(c.what);
    win->selectNode(Named("Data Service"));
    c.run();
    QApplication::processEvents();
    const std::string after = Saved();
    ASSERT_NE(after, opened);
    EXPECT_EQ(Text(Action("miUndo")), c.undoText);
    EXPECT_TRUE(Button("tbUndo")->isEnabled());
    EXPECT_EQ(win->statusText(0).toStdString(), "*");

    Button("tbUndo")->click();
    EXPECT_EQ(Saved(), opened);
    EXPECT_EQ(Selected(), c.afterUndo);
    EXPECT_EQ(Shown(), c.afterUndo);
    EXPECT_EQ(win->statusText(0).toStdString(), "") << "back at the opened list";
    EXPECT_EQ(win->statusText(1).toStdString(), win->document().CountsText().english());
    std::string redo = c.undoText;
    redo.replace(0, 5, "&Redo");
    EXPECT_EQ(Text(Action("miRedo")), redo);
    EXPECT_FALSE(Action("miUndo")->isEnabled());

    tree->setFocus();
    QTest::keyClick(tree, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(Saved(), after);
    EXPECT_EQ(Selected(), c.afterRedo);
    EXPECT_EQ(Shown(), c.afterRedo);
    EXPECT_EQ(win->statusText(0).toStdString(), "*");
    QTest::keyClick(tree, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Saved(), opened);
    QTest::keyClick(tree, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(Saved(), after);
    Action("miUndo")->trigger();
    ASSERT_EQ(Saved(), opened);
  }
}

TEST_F(UndoWindow, CloseAsksOnlyWhenTheListDiffersFromTheSavedOne) {
  EXPECT_FALSE(Action("miUndo")->isEnabled());
  EXPECT_FALSE(Button("tbUndo")->icon().isNull());
  EXPECT_FALSE(Button("tbRedo")->icon().isNull());
  tree->tvMainEdited(Named("Bayern 1"), "Bayern Eins");
  win->miSaveClick();
  EXPECT_FALSE(win->document().Modified());
  Action("miUndo")->trigger();
  EXPECT_TRUE(win->document().Modified()) << "the saved list has the new name";
  Action("miRedo")->trigger();
  EXPECT_FALSE(win->document().Modified());
  // Back at the saved state Close asks nothing; anywhere else it does.
  Action("miUndo")->trigger();
  prompts.closeAnswers.push_back(CloseChoice::Cancel);
  EXPECT_FALSE(win->tbCloseClick());
  EXPECT_EQ(prompts.of("close").size(), 1u);
  Action("miRedo")->trigger();
  EXPECT_TRUE(win->tbCloseClick());
  EXPECT_EQ(prompts.of("close").size(), 1u);
  // Close and Open forget the steps.
  EXPECT_FALSE(Action("miUndo")->isEnabled());
  EXPECT_FALSE(Action("miRedo")->isEnabled());
  open(path);
  EXPECT_FALSE(Action("miUndo")->isEnabled());
  tree->tvMainEdited(Named("Bayern Eins"), "B1");
  ASSERT_TRUE(Action("miUndo")->isEnabled());
  prompts.closeAnswers.push_back(CloseChoice::Discard);
  open(path);
  EXPECT_FALSE(Action("miUndo")->isEnabled());
  EXPECT_FALSE(win->document().Modified());
}

TEST_F(UndoWindow, AnAppendedListIsTakenBackWhole) {
  const std::string opened = Saved();
  prompts.openAnswers.push_back(path);
  Action("miAppend")->trigger();
  EXPECT_EQ(win->document().CountNodes().channels, 12u);
  EXPECT_EQ(Text(Action("miUndo")), "&Undo Append 'small.conf'");
  Action("miUndo")->trigger();
  EXPECT_EQ(Saved(), opened);
  EXPECT_FALSE(win->document().Modified());
  EXPECT_EQ(win->statusText(1).toStdString(), "6 Channels / 3 Groups");
}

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
  const SeveralCase cases[] = {
      {"delete", {"Pay News", "Loose Channel", "Bayern 1"}, "piDelete",
       ":News{Nachrichten HD} :Radio{Pay Radio} :Other{Data Service}", "Pay Radio", ""},
      {"copy", {"Bayern 1", "Nachrichten HD"}, "piCopy", "", "Nachrichten HD,Bayern 1", "Nachrichten HD,Bayern 1"},
      {"cut a group and its channel", {"Bayern 1", "Radio", "Data Service"}, "piCut",
       "Loose Channel :News{Nachrichten HD,Pay News} :Other", "Pay News", "Radio,Bayern 1,Pay Radio,Data Service"},
      {"cut channels only", {"Radio", "News"}, "piCutChOnly", "Loose Channel :News :Radio :Other{Data Service}",
       "News,Radio", "Nachrichten HD,Pay News,Bayern 1,Pay Radio"},
      {"move to", {"Pay Radio", "Loose Channel"}, "piMoveTo",
       ":News{Nachrichten HD,Pay News} :Radio{Bayern 1} :Other{Data Service,Loose Channel,Pay Radio}", "Other", ""},
      {"drop", {"Data Service", "Loose Channel"}, "drop on Radio",
       ":News{Nachrichten HD,Pay News} :Radio{Bayern 1,Pay Radio,Loose Channel,Data Service} :Other",
       "Loose Channel,Data Service", ""},
      {"drop on a selected node", {"Data Service", "Loose Channel"}, "drop on Data Service", "",
       "Loose Channel,Data Service", ""},
  };
  const std::string opened = Saved();
  const std::string shape = snd::testing::Shape(win->document());
  for (const SeveralCase& c : cases) {
    SCOPED_TRACE(c.what);
    win->clipboard().Clear();
    win->document().SetMoveTarget(Named("Other"));
    win->selectNode(Named(c.clicked.front()));
    for (size_t i = 1; i < c.clicked.size(); ++i) {
      const QModelIndex index = IndexOfNode(tree->model(), Named(c.clicked[i]));
      tree->scrollTo(index);
      QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::ControlModifier, tree->visualRect(index).center());
    }
    ASSERT_EQ(win->statusText(3).toStdString(), std::to_string(c.clicked.size()) + " selected");
    // The pages show the node clicked last.
    EXPECT_EQ(Shown(), c.clicked.back());
    const std::string item = c.item;
    if (item.rfind("drop on ", 0) == 0) {
      tree->tvMainStartDrag();
      const QModelIndex target = IndexOfNode(tree->model(), Named(item.substr(8)));
      tree->tvMainDragDrop(tree->visualRect(target).center());
      tree->tvMainEndDrag();
    } else {
      emit win->findChild<QMenu*>("PopupMenu1")->aboutToShow();
      ASSERT_TRUE(Item(c.item)->isEnabled());
      Item(c.item)->trigger();
    }
    QApplication::processEvents();
    EXPECT_EQ(snd::testing::Shape(win->document()), *c.after ? c.after : shape);
    std::vector<Node*> selected = snd::SelectionInListOrder(win->document(), win->selectedNodes());
    std::string names;
    for (const Node* n : selected) names += (names.empty() ? "" : ",") + n->Text;
    EXPECT_EQ(names, c.selected);
    EXPECT_EQ(snd::testing::Names(win->clipboard()), c.clipboard);
    if (!*c.after) {
      EXPECT_FALSE(Action("miUndo")->isEnabled()) << "nothing changed: no step";
      continue;
    }
    EXPECT_TRUE(testing::Consistent(win->document()));
    ASSERT_EQ(win->document().history()->count(), 1u);
    Action("miUndo")->trigger();
    EXPECT_EQ(Saved(), opened);
    win->document().history()->clear();
  }
}

TEST_F(UndoWindow, CtrlASelectsTheChannelsOfTheGroup) {
  win->selectNode(Named("Pay News"));
  tree->setFocus();
  QTest::keyClick(tree, Qt::Key_A, Qt::ControlModifier);
  std::vector<Node*> selected = snd::SelectionInListOrder(win->document(), win->selectedNodes());
  ASSERT_EQ(selected.size(), 2u);
  EXPECT_EQ(selected[0]->Text, "Nachrichten HD");
  EXPECT_EQ(selected[1]->Text, "Pay News");
  EXPECT_EQ(win->statusText(3).toStdString(), "2 selected");
  win->selectNode(Named("Pay News"));
  EXPECT_EQ(win->statusText(3).toStdString(), "");
}

}  // namespace
}  // namespace snd::ui::test
