// SPDX-License-Identifier: GPL-2.0-or-later
// "Compare with…" and "What VDR changed" through the real window: the marks
// in the tree, the filter, the channels only the other list has dragged
// back, and the saved copy that tells what another program changed.
#include <sys/stat.h>

#include <QAction>
#include <QCheckBox>
#include <QBrush>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <memory>

#include "model/merge/saved_copies.h"
#include "model/document/undo.h"
#include "ui/channeltreemodel.h"
#include "ui/channeltreemodel.h"
#include "ui/channeltreeview.h"
#include "ui/comparepanel.h"
#include "ui_test_support.h"

namespace sendora::ui::test {
namespace {

const char kOld[] =
    ":News\n"
    "One;P:11836:HC34M2S0:S19.2E:27500:101=2:102:104:0:1001:1:1101:0\n"
    "Two;P:11836:HC34M2S0:S19.2E:27500:201=2:202:204:0:1002:1:1101:0\n"
    "Three;P:11836:HC34M2S0:S19.2E:27500:301=2:302:304:0:1003:1:1101:0\n"
    ":Music\n"
    "Four;P:12188:HC34M2S0:S19.2E:27500:401=2:402:404:0:1004:1:1102:0\n"
    "Five;P:12188:HC34M2S0:S19.2E:27500:501=2:502:504:0:1005:1:1102:0\n";

// One's audio changed, Two is gone, Three moved to the end of Music, Six is new.
const char kNew[] =
    ":News\n"
    "One;P:11836:HC34M2S0:S19.2E:27500:101=2:112:104:0:1001:1:1101:0\n"
    ":Music\n"
    "Four;P:12188:HC34M2S0:S19.2E:27500:401=2:402:404:0:1004:1:1102:0\n"
    "Five;P:12188:HC34M2S0:S19.2E:27500:501=2:502:504:0:1005:1:1102:0\n"
    "Three;P:11836:HC34M2S0:S19.2E:27500:301=2:302:304:0:1003:1:1101:0\n"
    "Six;P:12188:HC34M2S0:S19.2E:27500:601=2:602:604:0:1006:1:1102:0\n";

class CompareWindow : public WindowTest {
 protected:
  ComparePanel* panel() const { return comparePanel(); }
  unsigned mark(const char* name) const { return panel()->markOf(named(name)); }
  QVariant data(const char* name, int role) const {
    return treeModel()->data(treeModel()->indexOf(named(name)), role);
  }
  bool hidden(const char* name) const {
    const Node* node = named(name);
    return mainTree()->isRowHidden(int(node->row), treeModel()->indexOf(node->parent));
  }
  QStringList removedEntries() const {
    QStringList entries;
    for (int i = 0; i < panel()->removedList()->count(); ++i) entries << panel()->removedList()->item(i)->text();
    return entries;
  }
  // The comparison made again after a change, as the event loop does it.
  void settle() { QCoreApplication::processEvents(); }
  void compareWithFile(const QString& path) {
    m_prompts.openAnswers.push_back(path);
    find<QAction>("miCompare")->trigger();
  }
};

TEST_F(CompareWindow, TheBackupComparedMarksTheTreeAndFiltersIt) {
  const QString list = scratch("channels.conf");
  writeFile(list, kNew);
  writeFile(list + ".bak", kOld);
  EXPECT_FALSE(find<QAction>("miCompare")->isEnabled());
  open(list);
  ASSERT_TRUE(find<QAction>("miCompare")->isEnabled());
  // With a backup there is the choice: a file or the backup.
  m_prompts.choiceAnswers.push_back(1);
  find<QAction>("miCompare")->trigger();
  ASSERT_EQ(m_prompts.of("choice").size(), 1u);
  EXPECT_TRUE(m_prompts.of("choice")[0].filter.contains("channels.conf.bak"));
  ASSERT_NE(panel(), nullptr);
  EXPECT_TRUE(panel()->isVisible());
  EXPECT_TRUE(m_prompts.of("open").size() == 1u);  // only the Open of the list

  EXPECT_EQ(mark("One"), unsigned(ComparePanel::kChanged));
  EXPECT_EQ(mark("Three"), unsigned(ComparePanel::kMoved));
  EXPECT_EQ(mark("Six"), unsigned(ComparePanel::kAdded));
  EXPECT_EQ(mark("Four"), unsigned(ComparePanel::kNone));
  EXPECT_EQ(mark("Music"), unsigned(ComparePanel::kNone));
  EXPECT_EQ(data("Six", Qt::BackgroundRole).value<QBrush>().color(), ComparePanel::colourOf(ComparePanel::kAdded));
  EXPECT_FALSE(data("Four", Qt::BackgroundRole).isValid());
  EXPECT_EQ(data("Four", Qt::ToolTipRole).toString(), "Four");
  EXPECT_EQ(data("One", Qt::ToolTipRole).toString(), "One\nChanged: APIDs");
  EXPECT_EQ(data("Three", Qt::ToolTipRole).toString(), "Three\nMoved: line 4 of channels.conf.bak, in group News");
  EXPECT_EQ(data("Six", Qt::ToolTipRole).toString(), "Six\nNew: not in channels.conf.bak");
  EXPECT_EQ(removedEntries(), QStringList{"Two (line 3)"});
  EXPECT_EQ(panel()->summary()->text(),
            "Compared with channels.conf.bak: 1 new, 1 changed, 1 moved, 1 only there");

  // Only the differences: the unmarked channels go, and a group without a
  // marked channel.
  panel()->onlyDifferences()->setChecked(true);
  EXPECT_FALSE(hidden("One"));
  EXPECT_FALSE(hidden("News"));
  EXPECT_TRUE(hidden("Four"));
  EXPECT_TRUE(hidden("Five"));
  EXPECT_FALSE(hidden("Three"));
  EXPECT_FALSE(hidden("Music"));
  panel()->onlyDifferences()->setChecked(true);
  panel()->onlyDifferences()->setChecked(false);
  EXPECT_FALSE(hidden("Four"));

  // Closed, the marks go and every row shows.
  panel()->onlyDifferences()->setChecked(true);
  panel()->findChild<QPushButton*>("btCloseCompare")->click();
  EXPECT_FALSE(panel()->isVisible());
  EXPECT_FALSE(hidden("Four"));
  EXPECT_EQ(mark("Six"), unsigned(ComparePanel::kNone));
  EXPECT_FALSE(data("Six", Qt::BackgroundRole).isValid());
  EXPECT_EQ(data("Six", Qt::ToolTipRole).toString(), "Six");
}

TEST_F(CompareWindow, ARemovedChannelDraggedBackIsOneStepAndLeavesTheSideList) {
  const QString list = scratch("list.conf");
  writeFile(list, kNew);
  writeFile(scratch("old.conf"), kOld);
  open(list);
  compareWithFile(scratch("old.conf"));  // no backup: the file is asked for at once
  EXPECT_TRUE(m_prompts.of("choice").empty());
  ASSERT_NE(panel(), nullptr);
  ASSERT_EQ(panel()->removedList()->count(), 1);
  mainTree()->expandAll();

  // Two, dropped on Four, goes in before it as a new channel.
  panel()->removedList()->item(0)->setSelected(true);
  std::unique_ptr<QMimeData> mime(ChannelTreeModel::channelLinesMimeData(panel()->selectedLines()));
  ChannelTreeView* tree = treeView();
  const QPoint at = tree->visualRect(treeModel()->indexOf(named("Four"))).center();
  tree->beginMainDrag();
  ASSERT_TRUE(tree->dropNodeAt(at, mime.get()));
  tree->endMainDrag();
  const Node* two = named("Two");
  ASSERT_NE(two, nullptr);
  EXPECT_EQ(two->parent, named("Music"));
  EXPECT_EQ(two->row, 0u);
  EXPECT_EQ(two->rec.sid(), "1002");
  EXPECT_TRUE(document().modified());
  EXPECT_EQ(treeView()->currentNode(), two);
  // The list changed: compared again, Two is in both lists now.
  settle();
  EXPECT_TRUE(removedEntries().isEmpty());
  EXPECT_EQ(mark("Two"), unsigned(ComparePanel::kNone));
  EXPECT_EQ(mark("Six"), unsigned(ComparePanel::kAdded));

  m_win->undo();
  EXPECT_EQ(named("Two"), nullptr);
  EXPECT_FALSE(document().modified());
  settle();
  EXPECT_EQ(removedEntries(), QStringList{"Two (line 3)"});

  // Several lines dropped on a group become its last channels, in order.
  const std::vector<std::string> lines = {
      "Ten;P:12188:HC34M2S0:S19.2E:27500:1001=2:1002:1004:0:1010:1:1102:0",
      "Eleven;P:12188:HC34M2S0:S19.2E:27500:1101=2:1102:1104:0:1011:1:1102:0"};
  mime.reset(ChannelTreeModel::channelLinesMimeData(lines));
  tree->beginMainDrag();
  ASSERT_TRUE(tree->dropNodeAt(tree->visualRect(treeModel()->indexOf(named("News"))).center(), mime.get()));
  tree->endMainDrag();
  EXPECT_EQ(named("Ten")->parent, named("News"));
  EXPECT_EQ(named("Ten")->row, 1u);
  EXPECT_EQ(named("Eleven")->row, 2u);
  EXPECT_EQ(treeView()->selectedNodes().size(), 2u);
  settle();
  EXPECT_EQ(mark("Eleven"), unsigned(ComparePanel::kAdded));
  m_win->undo();
  EXPECT_EQ(named("Ten"), nullptr);
  EXPECT_EQ(named("Eleven"), nullptr);

  // A drag of another process's lines is refused.
  QMimeData foreign;
  foreign.setData(ChannelTreeModel::kChannelLinesMimeType, QByteArray("\0\0\0\0", 4));
  EXPECT_FALSE(treeModel()->canDropMimeData(&foreign, Qt::MoveAction, -1, -1, QModelIndex()));

  // The list closed or replaced: the comparison goes with it.
  open(list);
  EXPECT_FALSE(panel()->isVisible());
  EXPECT_EQ(mark("Six"), unsigned(ComparePanel::kNone));
}

TEST_F(CompareWindow, AFileVdrChangedAfterOurSaveOffersTheDifferences) {
  const QString list = scratch("channels.conf");
  writeFile(list, kOld);
  open(list);
  document().setModified(true);
  ASSERT_TRUE(m_win->save());
  // The copy of what was saved, for the user alone.
  const std::string copy = savedCopyPath(QFile::encodeName(list).toStdString());
  EXPECT_EQ(copy.rfind(QFile::encodeName(scratch("state/sendora/saved/")).toStdString(), 0), 0u) << copy;
  EXPECT_EQ(readFile(QFile::decodeName(copy.c_str())), readFile(list));
  struct stat st {};
  ASSERT_EQ(::stat(QFile::encodeName(scratch("state/sendora/saved")).constData(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0700u);
  ASSERT_EQ(::stat(copy.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0600u);

  // Unchanged since our save: opened again without a question.
  open(list);
  EXPECT_TRUE(m_prompts.of("choice").empty());
  EXPECT_EQ(panel(), nullptr);

  // VDR renames Five and appends a channel it found.
  std::string vdr = kOld;
  vdr.replace(vdr.find("Five;P"), 4, "Fünf");
  vdr += "Seven;P:12188:HC34M2S0:S19.2E:27500:701=2:702:704:0:1007:1:1102:0\n";
  writeFile(list, vdr);
  m_prompts.choiceAnswers.push_back(0);
  open(list);
  ASSERT_EQ(m_prompts.of("choice").size(), 1u);
  EXPECT_EQ(m_prompts.of("choice")[0].caption, "What VDR changed");
  ASSERT_NE(panel(), nullptr);
  EXPECT_TRUE(panel()->isVisible());
  EXPECT_EQ(mark("Seven"), unsigned(ComparePanel::kAdded));
  EXPECT_EQ(mark("Fünf"), unsigned(ComparePanel::kChanged));
  EXPECT_EQ(mark("Four"), unsigned(ComparePanel::kNone));
  EXPECT_TRUE(panel()->summary()->text().startsWith("Compared with channels.conf as last saved: 1 new, 1 changed"));

  // "Not now" opens the list unmarked; saving makes the file the saved state.
  m_prompts.choiceAnswers.push_back(1);
  open(list);
  EXPECT_EQ(m_prompts.of("choice").size(), 2u);
  EXPECT_FALSE(panel()->isVisible());
  document().setModified(true);
  ASSERT_TRUE(m_win->save());
  open(list);
  EXPECT_EQ(m_prompts.of("choice").size(), 2u);
}

}  // namespace
}  // namespace sendora::ui::test
