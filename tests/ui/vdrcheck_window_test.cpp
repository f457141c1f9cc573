// SPDX-License-Identifier: GPL-2.0-or-later
// Saving a list VDR would not read as written: the check before Save and
// Save as, and "Check for VDR ...".
#include <QAction>
#include <QDialog>
#include <QTreeWidget>

#include "model/io/channel_file.h"
#include "ui/vdrcheckdialog.h"
#include "ui_test_support.h"

namespace sendora::ui::test {
namespace {

using VdrCheckWindow = WindowTest;

void touch(MainWindow& win) {
  documentOf(win).setModified(true);
}

// The dialog the window ran, checked and answered.
std::function<int(QDialog&)> answer(int result, VdrCheckDialog::Mode mode, size_t problems) {
  // The values are captured by copy because the script runs after answer() has returned. EXPECT is
  // used since ASSERT returns void and cannot stand in a lambda that returns int.
  return [=](QDialog& d) {
    auto* dialog = qobject_cast<VdrCheckDialog*>(&d);
    EXPECT_NE(dialog, nullptr);
    if (!dialog) return int(QDialog::Rejected);
    EXPECT_EQ(dialog->mode(), mode);
    EXPECT_EQ(size_t(dialog->problemList()->topLevelItemCount()), problems);
    return result;
  };
}

TEST_F(VdrCheckWindow, SaveWithProblemsAsksAndCancelKeepsFileAndMark) {
  QString list = copyFixture("ui_vdr_problems.conf", "a.conf");
  const std::string before = readFile(list);
  open(list);
  touch(*m_win);
  // SID 0 is refused, the twin of "Good One" would be deleted.
  m_prompts.dialogScripts.push_back(answer(QDialog::Rejected, VdrCheckDialog::Mode::Save, 2));
  m_win->save();
  EXPECT_EQ(m_prompts.of("dialog").size(), 1u);
  EXPECT_EQ(readFile(list), before);
  EXPECT_TRUE(document().modified());

  m_prompts.dialogScripts.push_back(answer(QDialog::Accepted, VdrCheckDialog::Mode::Save, 2));
  m_win->save();
  EXPECT_EQ(readFile(list), sendora::formatDocument(document()));
  EXPECT_FALSE(document().modified());
}

TEST_F(VdrCheckWindow, DoubleClickSelectsTheLineAndDoesNotSave) {
  QString list = copyFixture("ui_vdr_problems.conf", "a.conf");
  const std::string before = readFile(list);
  open(list);
  touch(*m_win);
  m_prompts.dialogScripts.push_back([](QDialog& d) {
    auto* tree = static_cast<VdrCheckDialog&>(d).problemList();
    emit tree->itemDoubleClicked(tree->topLevelItem(0), 0);
    return int(QDialog::Accepted);
  });
  m_win->saveAs();
  EXPECT_TRUE(m_prompts.of("save").empty());  // no file was asked for
  EXPECT_EQ(readFile(list), before);
  ASSERT_NE(treeView()->currentNode(), nullptr);
  // SID 0: the line VDR refuses, shown as read.
  EXPECT_EQ(treeView()->currentNode()->text, "No Service;Prov:11836:HC34M2S0:S19.2E:27500:201:202=deu:204:0:0:1:1101:0");
}

TEST_F(VdrCheckWindow, CleanListSavesWithoutDialogAndCheckShowsTheList) {
  QString list = copyFixture("ui_small.conf", "a.conf");
  open(list);
  touch(*m_win);
  m_win->save();
  EXPECT_TRUE(m_prompts.of("dialog").empty());
  EXPECT_FALSE(document().modified());

  m_prompts.dialogScripts.push_back(answer(QDialog::Rejected, VdrCheckDialog::Mode::Check, 0));
  m_win->findChild<QAction*>("miCheckVdr")->trigger();
  EXPECT_EQ(m_prompts.of("dialog").size(), 1u);
}

}  // namespace
}  // namespace sendora::ui::test
