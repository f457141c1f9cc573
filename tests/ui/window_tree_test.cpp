// The tree's behaviour in the main window: popup menu, drag and drop from
// both trees, renaming, the Delete key, "Remove ...", the twin view and the
// search dialog, driven through scripted prompts.
#include <QAction>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>

#include "model/search.h"
#include "tree_test_helpers.h"
#include "ui/maintree.h"
#include "ui/nodeindex.h"
#include "ui/popupmenu.h"
#include "ui/treemodel.h"
#include "ui/twinview.h"
#include "ui/usearch.h"

namespace snd::ui::test {
namespace {

// ui_small.conf: 0 Loose Channel, 1 :News, 2 Nachrichten HD, 3 Pay News,
// 4 :Radio, 5 Bayern 1, 6 Pay Radio, 7 :Other, 8 Data Service
class WindowTree : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    path = copyFixture("ui_small.conf", "list.conf");
    open(path);
    tree = win->findChild<MainTree*>("tvMain");
    ASSERT_NE(tree, nullptr);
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
  QPoint RowPoint(QTreeView* view, Node* node) {
    return view->visualRect(IndexOfNode(view->model(), node)).center();
  }
  std::string Saved() {
    win->miSaveClick();
    return ReadFile(path);
  }
  QMenu* Popup() { return win->findChild<QMenu*>("PopupMenu1"); }
  QAction* Item(const char* name) { return Popup()->findChild<QAction*>(name); }
  // Opens the context menu over a node as a right click does.
  void RightClick(Node* node) {
    QPoint p = RowPoint(tree, node);
    QTest::mousePress(tree->viewport(), Qt::RightButton, {}, p);
    QContextMenuEvent menu(QContextMenuEvent::Mouse, p, tree->viewport()->mapToGlobal(p));
    QApplication::sendEvent(tree->viewport(), &menu);
    QTest::mouseRelease(tree->viewport(), Qt::RightButton, {}, p);
    Popup()->hide();
  }
  std::string Selected() {
    Node* n = win->selectedNode();
    return n ? n->Text : "(none)";
  }

  QString path;
  MainTree* tree = nullptr;
};

TEST_F(WindowTree, RightClickSelectsAndTheMenuFollowsTheNode) {
  RightClick(Named("Radio"));
  EXPECT_EQ(Selected(), "Radio");
  EXPECT_TRUE(Item("piCutChOnly")->isEnabled());
  EXPECT_FALSE(Item("piUniqueChannel")->isEnabled());
  EXPECT_FALSE(Item("piPaste")->isEnabled());  // the clipboard is empty
  RightClick(Named("Bayern 1"));
  EXPECT_EQ(Selected(), "Bayern 1");
  EXPECT_FALSE(Item("piCutChOnly")->isEnabled());
  EXPECT_FALSE(Item("piSplit")->isEnabled());  // the first channel of its group
  EXPECT_EQ(Item("piMoveTo")->text(), "&Move to ...");
}

TEST_F(WindowTree, PopupCommandsReachTheSavedFile) {
  RightClick(Named("Bayern 1"));
  Item("piCut")->trigger();
  EXPECT_EQ(Named("Bayern 1"), nullptr);
  RightClick(Named("News"));
  Item("piPaste")->trigger();  // the channel ends the group, which becomes the move target
  RightClick(Named("Data Service"));
  EXPECT_EQ(Item("piMoveTo")->text(), "&Move to 'News'");
  Item("piMoveTo")->trigger();
  EXPECT_EQ(Selected(), "Other");  // the selection stays at the old place
  EXPECT_EQ(win->statusText(0), "*");
  RightClick(Named("Pay News"));
  Item("piUniqueChannel")->trigger();
  ASSERT_EQ(Messages(prompts).size(), 1u);
  EXPECT_EQ(Messages(prompts)[0], "Channel is unique");
  const std::string saved = Saved();
  EXPECT_NE(saved.find(":News\nNachrichten HD;ARD:"), std::string::npos);
  EXPECT_NE(saved.find("\nBayern 1;ARD:12266:HC34M2S0:S19.2E:27500:0:4601=deu@3:0:0:28401:1:1093:0\n"
                       "Data Service;ARD:"),
            std::string::npos);
  EXPECT_NE(saved.find("\n:Radio\nPay Radio;SKY:"), std::string::npos);
  EXPECT_NE(saved.find("\n:Other\n"), std::string::npos);
  EXPECT_EQ(win->statusText(0), "");
}

TEST_F(WindowTree, NewGroupPutsTheFocusIntoTheName) {
  win->pages()->setCurrentIndex(0);
  RightClick(Named("Bayern 1"));
  Item("piNewGroup")->trigger();
  EXPECT_EQ(Selected(), "New Group");
  auto* edName = win->findChild<QLineEdit*>("edName");
  ASSERT_NE(edName, nullptr);
  EXPECT_EQ(edName->selectedText(), "New Group");
}

TEST_F(WindowTree, DeleteKeyDeletesAsDeleteDoes) {
  tree->setFocus();
  win->selectNode(Named("Pay News"));
  QTest::keyClick(tree, Qt::Key_Delete);
  EXPECT_EQ(Named("Pay News"), nullptr);
  EXPECT_EQ(Selected(), "Nachrichten HD");
  EXPECT_EQ(win->statusText(0), "*");
}

TEST_F(WindowTree, DropsFromBothTrees) {
  win->selectNode(Named("Loose Channel"));
  tree->tvMainStartDrag();
  EXPECT_TRUE(tree->tvMainDragDrop(RowPoint(tree, Named("Radio"))));
  tree->tvMainEndDrag();
  EXPECT_EQ(Named("Loose Channel")->Parent, Named("Radio"));
  EXPECT_EQ(Selected(), "Loose Channel");
  // From the twin view: the channel the twin node stands for moves.
  QTreeView* tvTwin = win->twinTree();
  tvTwin->expandAll();
  tvTwin->setCurrentIndex(IndexOfNode(tvTwin->model(), Named("Data Service")));
  tree->tvTwinStartDrag();
  EXPECT_TRUE(tree->tvMainDragDrop(RowPoint(tree, Named("Nachrichten HD"))));
  tree->tvTwinEndDrag();
  EXPECT_EQ(Named("Data Service")->Parent, Named("News"));
  EXPECT_EQ(Named("Data Service")->Row, 0u);
  EXPECT_NE(Saved().find(":News\nData Service;ARD:"), std::string::npos);
  EXPECT_FALSE(tvTwin->acceptDrops());
  EXPECT_EQ(win->findChild<QTimer*>("ScrollTimer"), tree->ScrollTimer());
}

TEST_F(WindowTree, RenamingAGroupInPlaceIsSavedAsItsGroupLine) {
  QModelIndex news = IndexOfNode(tree->model(), Named("News"));
  tree->setCurrentIndex(news);
  tree->edit(news);
  auto* editor = tree->viewport()->findChild<QLineEdit*>();
  ASSERT_NE(editor, nullptr);
  editor->setText("Nachrichten: Welt");
  QTest::keyClick(editor, Qt::Key_Return);
  QApplication::processEvents();
  EXPECT_EQ(win->statusText(0), "*");
  EXPECT_NE(Saved().find("\n:Nachrichten| Welt\n"), std::string::npos);
  tree->tvMainEdited(Named("Nachrichten: Welt"), "Nachrichten: Welt");  // the same text
  EXPECT_EQ(win->statusText(0), "");
}

TEST_F(WindowTree, RemoveMenuItemsAndSources) {
  auto* miRemove = win->findChild<QMenu*>("miRemove");
  auto* miRemSource = win->findChild<QMenu*>("miRemSource");
  emit miRemove->aboutToShow();
  ASSERT_EQ(miRemSource->actions().size(), 1);
  EXPECT_EQ(miRemSource->actions()[0]->text(), "S19.2E");
  win->selectNode(Named("Pay Radio"));
  win->findChild<QAction*>("miRemEncrypted")->trigger();
  EXPECT_EQ(Named("Pay News"), nullptr);
  EXPECT_EQ(Named("Pay Radio"), nullptr);
  EXPECT_NE(win->selectedNode(), nullptr);
  win->findChild<QAction*>("miRemRadio")->trigger();  // the Radio group goes with its last channel
  EXPECT_EQ(Named("Radio"), nullptr);
  emit miRemove->aboutToShow();
  miRemSource->actions()[0]->trigger();
  EXPECT_TRUE(win->document().Empty() || win->document().CountNodes().channels == 0);
  EXPECT_EQ(win->statusText(0), "*");
}

TEST_F(WindowTree, TwinViewModesAndClose) {
  auto* cbbSort = win->findChild<QComboBox*>("cbbSort");
  QTreeView* tvTwin = win->twinTree();
  EXPECT_EQ(tvTwin->model(), win->treeModel());  // the mirror
  cbbSort->setCurrentIndex(1);
  emit cbbSort->activated(1);  // "Name"
  EXPECT_EQ(win->twinView()->TwinSortKey(), kTwinSortName);
  ASSERT_EQ(tvTwin->model()->rowCount(), 6);
  EXPECT_EQ(tvTwin->model()->index(0, 0).data().toString(), "Bayern 1");
  tvTwin->setCurrentIndex(tvTwin->model()->index(0, 0));
  EXPECT_EQ(win->findChild<QLabel*>("lbtvName")->text(), "Bayern 1");
  EXPECT_EQ(win->findChild<QLabel*>("lbtvSource")->text(), "DVB-S");
  EXPECT_EQ(win->findChild<QLabel*>("lbtvPosition")->text(), "S19.2E");
  // Deleting the channel in tvMain takes it out of the sorted list at once.
  RightClick(Named("Bayern 1"));
  Item("piDelete")->trigger();
  EXPECT_EQ(tvTwin->model()->rowCount(), 5);
  prompts.closeAnswers.push_back(CloseChoice::Discard);
  win->tbCloseClick();
  EXPECT_EQ(cbbSort->currentText(), "None");
  EXPECT_EQ(win->findChild<QLabel*>("lbtvName")->text(), "");
  open(path);
  EXPECT_EQ(tvTwin->model(), win->treeModel());
  EXPECT_EQ(tvTwin->model()->rowCount(), 4);  // the next Open shows the list
}

// Fills the search dialog and clicks OK.
std::function<int(QDialog&)> SearchScript(QString text, int field, int match, int start) {
  return [=](QDialog& d) {
    d.findChild<QLineEdit*>("edSearch")->setText(text);
    d.findChild<QRadioButton*>("rgIn" + QString::number(field))->setChecked(true);
    d.findChild<QRadioButton*>("rgMatch" + QString::number(match))->setChecked(true);
    d.findChild<QRadioButton*>("rgStart" + QString::number(start))->setChecked(true);
    d.findChild<QPushButton*>("btSearchOk")->click();
    return d.result();
  };
}

TEST_F(WindowTree, SearchesTheMainTreeAndTheTwinTree) {
  prompts.dialogScripts.push_back(SearchScript("pay", 0, 1, 0));
  prompts.okCancelAnswers = {true, true};
  win->findChild<QToolButton*>("tbSearch")->click();
  EXPECT_EQ(Questions(prompts), (std::vector<QString>{"Searching ...|Found at 3 (Channel 3) - Search again?",
                                                      "Searching ...|Found at 6 (Channel 5) - Search again?"}));
  EXPECT_EQ(Messages(prompts), (std::vector<QString>{"No (other) entries ..."}));
  EXPECT_EQ(Selected(), "Pay Radio");
  EXPECT_EQ(win->findChild<QLineEdit*>("edName")->text(), "Pay Radio");  // shown in the detail pages
  // From the current channel, Cancel at the first hit: it stays selected.
  prompts = ScriptedPrompts{};
  win->selectNode(Named("Radio"));
  prompts.dialogScripts.push_back(SearchScript("ARD", 2, 0, 1));
  prompts.okCancelAnswers = {false};
  win->findChild<QAction*>("miSearch")->trigger();
  EXPECT_EQ(Questions(prompts), (std::vector<QString>{"Searching ...|Found at 5 (Channel 4) - Search again?"}));
  EXPECT_TRUE(Messages(prompts).empty());
  EXPECT_EQ(Selected(), "Bayern 1");
  // The twin view's own button searches the twin tree in its own order.
  auto* cbbSort = win->findChild<QComboBox*>("cbbSort");
  cbbSort->setCurrentIndex(1);
  emit cbbSort->activated(1);  // Bayern 1, Data Service, Loose Channel, Nachrichten HD, Pay News, Pay Radio
  prompts = ScriptedPrompts{};
  prompts.dialogScripts.push_back(SearchScript("pay", 0, 1, 0));
  prompts.okCancelAnswers = {true, false};
  win->findChild<QPushButton*>("btSearchTwV")->click();
  EXPECT_EQ(Questions(prompts), (std::vector<QString>{"Searching ...|Found at 4 (Channel 3) - Search again?",
                                                      "Searching ...|Found at 5 (Channel 5) - Search again?"}));
  EXPECT_EQ(win->twinView()->selectedNode(), Named("Pay Radio"));
  EXPECT_EQ(win->findChild<QLabel*>("lbtvName")->text(), "Pay Radio");
  // The dialog keeps its choices for the next search.
  EXPECT_EQ(win->searchDialog()->edSearch()->text(), "pay");
  // Cancel in the dialog searches nothing.
  prompts = ScriptedPrompts{};
  prompts.dialogScripts.push_back([](QDialog& d) {
    d.findChild<QPushButton*>("btSearchCancel")->click();
    return d.result();
  });
  win->findChild<QToolButton*>("tbSearch")->click();
  EXPECT_TRUE(Questions(prompts).empty());
  EXPECT_TRUE(Messages(prompts).empty());
}

}  // namespace
}  // namespace snd::ui::test
