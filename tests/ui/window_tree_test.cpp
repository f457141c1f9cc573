// SPDX-License-Identifier: GPL-2.0-or-later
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

#include "model/document/search.h"
#include "tree_test_helpers.h"
#include "ui/channeltreeview.h"
#include "ui/removemenu.h"
#include "ui/treecontextmenu.h"
#include "ui/channeltreemodel.h"
#include "ui/twinview.h"
#include "ui/searchdialog.h"

namespace sendora::ui::test {
namespace {

// ui_small.conf: 0 Loose Channel, 1 :News, 2 Nachrichten HD, 3 Pay News,
// 4 :Radio, 5 Bayern 1, 6 Pay Radio, 7 :Other, 8 Data Service
class WindowTree : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    m_path = copyFixture("ui_small.conf", "list.conf");
    open(m_path);
    m_tree = m_win->findChild<ChannelTreeView*>("tvMain");
    ASSERT_NE(m_tree, nullptr);
    m_tree->expandAll();
    QApplication::processEvents();
  }
  QPoint rowPoint(QTreeView* view, Node* node) {
    return view->visualRect(ChannelTreeModel::indexOfNode(view->model(), node)).center();
  }
  std::string savedText() {
    m_win->save();
    return readFile(m_path);
  }
  QMenu* popup() { return m_win->findChild<QMenu*>("treeContextMenu"); }
  QAction* menuItem(const char* name) { return popup()->findChild<QAction*>(name); }
  // Opens the context menu over a node as a right click does.
  void rightClick(Node* node) {
    QPoint p = rowPoint(m_tree, node);
    QTest::mousePress(m_tree->viewport(), Qt::RightButton, {}, p);
    QContextMenuEvent menu(QContextMenuEvent::Mouse, p, m_tree->viewport()->mapToGlobal(p));
    QApplication::sendEvent(m_tree->viewport(), &menu);
    QTest::mouseRelease(m_tree->viewport(), Qt::RightButton, {}, p);
    popup()->hide();
  }
  std::string selected() {
    Node* n = treeView()->currentNode();
    return n ? n->text : "(none)";
  }

  QString m_path;
  ChannelTreeView* m_tree = nullptr;
};

TEST_F(WindowTree, RightClickSelectsAndTheMenuFollowsTheNode) {
  rightClick(named("Radio"));
  EXPECT_EQ(selected(), "Radio");
  EXPECT_TRUE(menuItem("piCutChOnly")->isEnabled());
  EXPECT_FALSE(menuItem("piUniqueChannel")->isEnabled());
  EXPECT_FALSE(menuItem("piPaste")->isEnabled());  // the clipboard is empty
  rightClick(named("Bayern 1"));
  EXPECT_EQ(selected(), "Bayern 1");
  EXPECT_FALSE(menuItem("piCutChOnly")->isEnabled());
  EXPECT_FALSE(menuItem("piSplit")->isEnabled());  // the first channel of its group
  EXPECT_EQ(menuItem("piMoveTo")->text(), "&Move to ...");
}

TEST_F(WindowTree, PopupCommandsReachTheSavedFile) {
  rightClick(named("Bayern 1"));
  menuItem("piCut")->trigger();
  EXPECT_EQ(named("Bayern 1"), nullptr);
  rightClick(named("News"));
  menuItem("piPaste")->trigger();  // the channel ends the group, which becomes the move target
  rightClick(named("Data Service"));
  EXPECT_EQ(menuItem("piMoveTo")->text(), "&Move to 'News'");
  menuItem("piMoveTo")->trigger();
  EXPECT_EQ(selected(), "Data Service");  // selected in the target, which is open
  EXPECT_TRUE(m_tree->isExpanded(ChannelTreeModel::indexOfNode(m_tree->model(), named("News"))));
  EXPECT_EQ(statusText(0), "*");
  rightClick(named("Pay News"));
  menuItem("piUniqueChannel")->trigger();
  ASSERT_EQ(messages(m_prompts).size(), 1u);
  EXPECT_EQ(messages(m_prompts)[0], "Channel is unique");
  const std::string saved = savedText();
  EXPECT_NE(saved.find(":News\nNachrichten HD;ARD:"), std::string::npos);
  EXPECT_NE(saved.find("\nBayern 1;ARD:12266:HC34M2S0:S19.2E:27500:0:4601=deu@3:0:0:28401:1:1093:0\n"
                       "Data Service;ARD:"),
            std::string::npos);
  EXPECT_NE(saved.find("\n:Radio\nPay Radio;SKY:"), std::string::npos);
  EXPECT_NE(saved.find("\n:Other\n"), std::string::npos);
  EXPECT_EQ(statusText(0), "");
}

TEST_F(WindowTree, NewGroupPutsTheFocusIntoTheName) {
  pages()->setCurrentIndex(0);
  rightClick(named("Bayern 1"));
  menuItem("piNewGroup")->trigger();
  EXPECT_EQ(selected(), "New Group");
  auto* nameEdit = m_win->findChild<QLineEdit*>("edName");
  ASSERT_NE(nameEdit, nullptr);
  EXPECT_EQ(nameEdit->selectedText(), "New Group");
}

TEST_F(WindowTree, DeleteKeyDeletesAsDeleteDoes) {
  m_tree->setFocus();
  treeView()->selectNode(named("Pay News"));
  QTest::keyClick(m_tree, Qt::Key_Delete);
  EXPECT_EQ(named("Pay News"), nullptr);
  EXPECT_EQ(selected(), "Nachrichten HD");
  EXPECT_EQ(statusText(0), "*");
}

TEST_F(WindowTree, DropsFromBothTrees) {
  treeView()->selectNode(named("Loose Channel"));
  m_tree->beginMainDrag();
  EXPECT_TRUE(m_tree->dropNodeAt(rowPoint(m_tree, named("Radio"))));
  m_tree->endMainDrag();
  EXPECT_EQ(named("Loose Channel")->parent, named("Radio"));
  EXPECT_EQ(selected(), "Loose Channel");
  // From the twin view: the channel the twin node stands for moves.
  QTreeView* twinTree = this->twinTree();
  twinTree->expandAll();
  twinTree->setCurrentIndex(ChannelTreeModel::indexOfNode(twinTree->model(), named("Data Service")));
  m_tree->beginTwinDrag();
  EXPECT_TRUE(m_tree->dropNodeAt(rowPoint(m_tree, named("Nachrichten HD"))));
  m_tree->endTwinDrag();
  EXPECT_EQ(named("Data Service")->parent, named("News"));
  EXPECT_EQ(named("Data Service")->row, 0u);
  EXPECT_NE(savedText().find(":News\nData Service;ARD:"), std::string::npos);
  EXPECT_FALSE(twinTree->acceptDrops());
  EXPECT_EQ(m_win->findChild<QTimer*>("ScrollTimer"), m_tree->scrollTimer());
}

TEST_F(WindowTree, RenamingAGroupInPlaceIsSavedAsItsGroupLine) {
  QModelIndex news = ChannelTreeModel::indexOfNode(m_tree->model(), named("News"));
  m_tree->setCurrentIndex(news);
  m_tree->edit(news);
  auto* editor = m_tree->viewport()->findChild<QLineEdit*>();
  ASSERT_NE(editor, nullptr);
  editor->setText("Nachrichten: Welt");
  QTest::keyClick(editor, Qt::Key_Return);
  QApplication::processEvents();
  EXPECT_EQ(statusText(0), "*");
  EXPECT_NE(savedText().find("\n:Nachrichten| Welt\n"), std::string::npos);
  renameInPlace(*m_tree, named("Nachrichten: Welt"), "Nachrichten: Welt");  // the same text
  EXPECT_EQ(statusText(0), "");
}

TEST_F(WindowTree, RemoveMenuItemsAndSources) {
  auto* removeMenu = m_win->findChild<QMenu*>("miRemove");
  auto* sourceMenu = m_win->findChild<QMenu*>("miRemSource");
  emit removeMenu->aboutToShow();
  ASSERT_EQ(sourceMenu->actions().size(), 1);
  EXPECT_EQ(sourceMenu->actions()[0]->text(), "S19.2E");
  treeView()->selectNode(named("Pay Radio"));
  m_win->findChild<QAction*>("miRemEncrypted")->trigger();
  EXPECT_EQ(named("Pay News"), nullptr);
  EXPECT_EQ(named("Pay Radio"), nullptr);
  EXPECT_NE(treeView()->currentNode(), nullptr);
  m_win->findChild<QAction*>("miRemRadio")->trigger();  // the Radio group goes with its last channel
  EXPECT_EQ(named("Radio"), nullptr);
  emit removeMenu->aboutToShow();
  sourceMenu->actions()[0]->trigger();
  EXPECT_TRUE(document().empty() || document().countNodes().channels == 0);
  EXPECT_EQ(statusText(0), "*");
}

TEST_F(WindowTree, TwinViewModesAndClose) {
  auto* twinSortBox = m_win->findChild<QComboBox*>("cbbSort");
  QTreeView* twinTree = this->twinTree();
  EXPECT_EQ(twinTree->model(), treeModel());  // the mirror
  twinSortBox->setCurrentIndex(1);
  emit twinSortBox->activated(1);  // "Name"
  EXPECT_EQ(twinView()->twinSortKey(), kTwinSortName);
  ASSERT_EQ(twinTree->model()->rowCount(), 6);
  EXPECT_EQ(twinTree->model()->index(0, 0).data().toString(), "Bayern 1");
  twinTree->setCurrentIndex(twinTree->model()->index(0, 0));
  EXPECT_EQ(m_win->findChild<QLabel*>("lbtvName")->text(), "Bayern 1");
  EXPECT_EQ(m_win->findChild<QLabel*>("lbtvSource")->text(), "DVB-S");
  EXPECT_EQ(m_win->findChild<QLabel*>("lbtvPosition")->text(), "S19.2E");
  // Deleting the channel in mainTree takes it out of the sorted list at once.
  rightClick(named("Bayern 1"));
  menuItem("piDelete")->trigger();
  EXPECT_EQ(twinTree->model()->rowCount(), 5);
  m_prompts.closeAnswers.push_back(CloseChoice::Discard);
  m_win->closeList();
  EXPECT_EQ(twinSortBox->currentText(), "None");
  EXPECT_EQ(m_win->findChild<QLabel*>("lbtvName")->text(), "");
  open(m_path);
  EXPECT_EQ(twinTree->model(), treeModel());
  EXPECT_EQ(twinTree->model()->rowCount(), 4);  // the next Open shows the list
}

// Fills the search dialog and clicks OK.
std::function<int(QDialog&)> searchScript(QString text, int field, int match, int start) {
  // Captures by value because the script runs later, when the dialog opens, and the parameters are
  // gone by then.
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
  m_prompts.dialogScripts.push_back(searchScript("pay", 0, 1, 0));
  m_prompts.okCancelAnswers = {true, true};
  m_win->findChild<QToolButton*>("tbSearch")->click();
  EXPECT_EQ(questions(m_prompts), (std::vector<QString>{"Searching ...|Found at 4 (Channel 3) - Search again?",
                                                      "Searching ...|Found at 7 (Channel 5) - Search again?"}));
  EXPECT_EQ(messages(m_prompts), (std::vector<QString>{"No (other) entries ..."}));
  EXPECT_EQ(selected(), "Pay Radio");
  EXPECT_EQ(m_win->findChild<QLineEdit*>("edName")->text(), "Pay Radio");  // shown in the detail pages
  // From the current channel, Cancel at the first hit: it stays selected.
  m_prompts = ScriptedPrompts{};
  treeView()->selectNode(named("Radio"));
  m_prompts.dialogScripts.push_back(searchScript("ARD", 2, 0, 1));
  m_prompts.okCancelAnswers = {false};
  m_win->findChild<QAction*>("miSearch")->trigger();
  EXPECT_EQ(questions(m_prompts), (std::vector<QString>{"Searching ...|Found at 6 (Channel 4) - Search again?"}));
  EXPECT_TRUE(messages(m_prompts).empty());
  EXPECT_EQ(selected(), "Bayern 1");
  // The twin view's own button searches the twin tree in its own order.
  auto* twinSortBox = m_win->findChild<QComboBox*>("cbbSort");
  twinSortBox->setCurrentIndex(1);
  emit twinSortBox->activated(1);  // Bayern 1, Data Service, Loose Channel, Nachrichten HD, Pay News, Pay Radio
  m_prompts = ScriptedPrompts{};
  m_prompts.dialogScripts.push_back(searchScript("pay", 0, 1, 0));
  m_prompts.okCancelAnswers = {true, false};
  m_win->findChild<QPushButton*>("btSearchTwV")->click();
  // The lines are the file's, whatever the order searched.
  EXPECT_EQ(questions(m_prompts), (std::vector<QString>{"Searching ...|Found at 4 (Channel 3) - Search again?",
                                                      "Searching ...|Found at 7 (Channel 5) - Search again?"}));
  EXPECT_EQ(twinView()->selectedNode(), named("Pay Radio"));
  EXPECT_EQ(m_win->findChild<QLabel*>("lbtvName")->text(), "Pay Radio");
  // The dialog keeps its choices for the next search.
  EXPECT_EQ(searchDialog()->searchEdit()->text(), "pay");
  // Cancel in the dialog searches nothing.
  m_prompts = ScriptedPrompts{};
  m_prompts.dialogScripts.push_back([](QDialog& d) {
    d.findChild<QPushButton*>("btSearchCancel")->click();
    return d.result();
  });
  m_win->findChild<QToolButton*>("tbSearch")->click();
  EXPECT_TRUE(questions(m_prompts).empty());
  EXPECT_TRUE(messages(m_prompts).empty());
}

}  // namespace
}  // namespace sendora::ui::test
