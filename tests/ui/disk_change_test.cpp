// SPDX-License-Identifier: GPL-2.0-or-later
// The list's file changed by another program while it is open: the bar that
// appears when the user comes back to the window, its Reload, Overwrite and
// Keep editing, and File > Reload (F5).
#include <fcntl.h>
#include <sys/stat.h>

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include "model/io/channel_file.h"
#include "ui/channeltreeview.h"
#include "ui/diskchangebar.h"
#include "ui_test_support.h"

namespace sendora::ui::test {
namespace {

const char* const kChanged = "channels.conf was changed on disk (probably by VDR)";
const std::string kVdrLine = "VDR Added;ARD:11494:HC23M5O35P0S1:S19.2E:22000:5101=27:5102=deu@3:5104:0:10302:1:1019:0\n";

class DiskChange : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    m_list = copyFixture("ui_small.conf", "channels.conf");
    open(m_list);
    m_bar = find<DiskChangeBar>("pnDiskChange");
    ASSERT_NE(m_bar, nullptr);
    comeBack();
  }
  // The user goes to another program and comes back to the window.
  void comeBack() {
    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    m_win->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_win.get()));
    QApplication::processEvents();
  }
  void edit() {
    Node* first = document().first();
    first->rec.setName("Edited here");
    document().recordChanged(first);
    document().setModified(true);
  }
  bool barShown() const { return !m_bar->isHidden(); }
  QPushButton* button(const char* name) const { return m_bar->findChild<QPushButton*>(name); }

  QString m_list;
  DiskChangeBar* m_bar = nullptr;
};

TEST_F(DiskChange, ComingBackShowsTheBarOnlyWhenTheBytesChanged) {
  EXPECT_FALSE(barShown());
  // A bare touch: a new time, the same bytes.
  struct stat st {};
  ASSERT_EQ(stat(QFile::encodeName(m_list).constData(), &st), 0);
  struct timespec later[2] = {st.st_mtim, st.st_mtim};
  later[0].tv_sec += 90;
  later[1].tv_sec += 90;
  ASSERT_EQ(utimensat(AT_FDCWD, QFile::encodeName(m_list).constData(), later, 0), 0);
  comeBack();
  EXPECT_FALSE(barShown());

  writeFile(m_list, readFile(m_list) + kVdrLine);
  comeBack();
  ASSERT_TRUE(barShown());
  EXPECT_EQ(m_bar->findChild<QLabel*>("lbDiskChange")->text(), kChanged);
  for (const char* name : {"btDiskReload", "btDiskOverwrite", "btDiskKeep"}) {
    ASSERT_NE(button(name), nullptr) << name;
    EXPECT_FALSE(button(name)->isHidden()) << name;
    EXPECT_FALSE(QKeySequence::mnemonic(button(name)->text()).isEmpty()) << name;
  }
  EXPECT_TRUE(m_prompts.asked.size() == 1 && m_prompts.asked[0].kind == "open");  // the bar asks nothing

  // Gone from the disk: nothing to reload.
  QFile::remove(m_list);
  comeBack();
  ASSERT_TRUE(barShown());
  EXPECT_TRUE(button("btDiskReload")->isHidden());
  EXPECT_EQ(m_bar->findChild<QLabel*>("lbDiskChange")->text(),
            "channels.conf was removed from the disk (probably by VDR)");
}

TEST_F(DiskChange, KeepEditingHidesTheBarUntilTheFileChangesAgainAndSaveStillAsks) {
  edit();
  writeFile(m_list, readFile(m_list) + kVdrLine);
  comeBack();
  ASSERT_TRUE(barShown());
  QTest::mouseClick(button("btDiskKeep"), Qt::LeftButton);
  EXPECT_FALSE(barShown());
  comeBack();
  EXPECT_FALSE(barShown());
  EXPECT_TRUE(document().modified());
  EXPECT_EQ(document().first()->rec.name(), "Edited here");

  writeFile(m_list, readFile(m_list) + kVdrLine);
  comeBack();
  EXPECT_TRUE(barShown());
  m_prompts.choiceAnswers.push_back(1);  // Cancel: the other program's file stays
  const std::string theirs = readFile(m_list);
  m_win->save();
  ASSERT_EQ(m_prompts.of("choice").size(), 1u);
  EXPECT_EQ(readFile(m_list), theirs);
}

TEST_F(DiskChange, ReloadReadsTheFileAgainAfterAskingAboutUnsavedChanges) {
  edit();
  writeFile(m_list, readFile(m_list) + kVdrLine);
  comeBack();
  ASSERT_TRUE(barShown());
  m_prompts.choiceAnswers.push_back(1);  // Cancel: nothing changes
  QTest::mouseClick(button("btDiskReload"), Qt::LeftButton);
  ASSERT_EQ(m_prompts.of("choice").size(), 1u);
  EXPECT_EQ(m_prompts.of("choice")[0].filter, "&Reload|&Cancel");
  EXPECT_EQ(document().first()->rec.name(), "Edited here");
  EXPECT_TRUE(document().modified());
  EXPECT_TRUE(barShown());

  m_prompts.choiceAnswers.push_back(0);
  QTest::mouseClick(button("btDiskReload"), Qt::LeftButton);
  EXPECT_EQ(document().first()->rec.name(), "Loose Channel");
  EXPECT_NE(named("VDR Added"), nullptr);
  EXPECT_FALSE(document().modified());
  EXPECT_FALSE(barShown());
  EXPECT_EQ(m_win->windowTitle(), "channels.conf[*] — sendora");
  EXPECT_TRUE(m_prompts.of("close").empty());  // no second question
}

TEST_F(DiskChange, FileReloadWithF5) {
  auto* reload = find<QAction>("miReload");
  ASSERT_NE(reload, nullptr);
  EXPECT_TRUE(reload->isEnabled());
  EXPECT_TRUE(reload->shortcuts().contains(QKeySequence(Qt::Key_F5)));
  writeFile(m_list, readFile(m_list) + kVdrLine);
  treeView()->setFocus();
  QTest::keyClick(treeView(), Qt::Key_F5);  // unchanged here: no question
  EXPECT_NE(named("VDR Added"), nullptr);
  EXPECT_TRUE(m_prompts.of("choice").empty());

  // A new list has no file to read again.
  m_win->newList();
  EXPECT_FALSE(reload->isEnabled());
  m_win->closeList();
  EXPECT_FALSE(reload->isEnabled());
}

// Overwrite saves without a second question and keeps the other program's
// version as NAME.bak, also after an earlier save of this run made one.
TEST_F(DiskChange, OverwriteKeepsTheOtherProgramsVersionAsBak) {
  edit();
  m_win->save();
  ASSERT_TRUE(QFile::exists(m_list + ".bak"));
  edit();
  document().first()->rec.setName("Edited again");
  writeFile(m_list, readFile(m_list) + kVdrLine);
  const std::string theirs = readFile(m_list);
  comeBack();
  ASSERT_TRUE(barShown());
  QTest::mouseClick(button("btDiskOverwrite"), Qt::LeftButton);
  EXPECT_TRUE(m_prompts.of("choice").empty());
  EXPECT_FALSE(barShown());
  EXPECT_EQ(readFile(m_list), formatDocument(document()));
  EXPECT_EQ(readFile(m_list + ".bak"), theirs);
  EXPECT_FALSE(document().modified());
  comeBack();
  EXPECT_FALSE(barShown());
}

}  // namespace
}  // namespace sendora::ui::test
