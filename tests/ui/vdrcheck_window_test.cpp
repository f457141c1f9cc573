// Saving a list VDR would not read as written: the check before Save and
// Save as, and "Check for VDR ...".
#include <QAction>
#include <QDialog>
#include <QTreeWidget>

#include "model/channel_file.h"
#include "ui/vdrcheckdialog.h"
#include "ui_test_support.h"

namespace snd::ui::test {
namespace {

using VdrCheckWindow = WindowTest;

void Touch(TfrmMain& win) {
  win.document().SetModified(true);
}

// The dialog the window ran, checked and answered.
std::function<int(QDialog&)> Answer(int result, VdrCheckDialog::Mode mode, size_t problems) {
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
  const std::string before = ReadFile(list);
  open(list);
  Touch(*win);
  // SID 0 is refused, the twin of "Good One" would be deleted.
  prompts.dialogScripts.push_back(Answer(QDialog::Rejected, VdrCheckDialog::Mode::Save, 2));
  win->miSaveClick();
  EXPECT_EQ(prompts.of("dialog").size(), 1u);
  EXPECT_EQ(ReadFile(list), before);
  EXPECT_TRUE(win->document().Modified());

  prompts.dialogScripts.push_back(Answer(QDialog::Accepted, VdrCheckDialog::Mode::Save, 2));
  win->miSaveClick();
  EXPECT_EQ(ReadFile(list), snd::FormatDocument(win->document(), false));
  EXPECT_FALSE(win->document().Modified());
}

TEST_F(VdrCheckWindow, DoubleClickSelectsTheLineAndDoesNotSave) {
  QString list = copyFixture("ui_vdr_problems.conf", "a.conf");
  const std::string before = ReadFile(list);
  open(list);
  Touch(*win);
  prompts.dialogScripts.push_back([](QDialog& d) {
    auto* tree = static_cast<VdrCheckDialog&>(d).problemList();
    emit tree->itemDoubleClicked(tree->topLevelItem(0), 0);
    return int(QDialog::Accepted);
  });
  win->miSaveAsClick();
  EXPECT_TRUE(prompts.of("save").empty());  // no file was asked for
  EXPECT_EQ(ReadFile(list), before);
  ASSERT_NE(win->selectedNode(), nullptr);
  EXPECT_EQ(win->selectedNode()->Text, "No Service");
}

TEST_F(VdrCheckWindow, CleanListSavesWithoutDialogAndCheckShowsTheList) {
  QString list = copyFixture("ui_small.conf", "a.conf");
  open(list);
  Touch(*win);
  win->miSaveClick();
  EXPECT_TRUE(prompts.of("dialog").empty());
  EXPECT_FALSE(win->document().Modified());

  prompts.dialogScripts.push_back(Answer(QDialog::Rejected, VdrCheckDialog::Mode::Check, 0));
  win->findChild<QAction*>("miCheckVdr")->trigger();
  EXPECT_EQ(prompts.of("dialog").size(), 1u);
}

}  // namespace
}  // namespace snd::ui::test
