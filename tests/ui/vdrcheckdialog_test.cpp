// SPDX-License-Identifier: GPL-2.0-or-later
#include "ui/vdrcheckdialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTreeWidget>

#include "model/io/channel_file.h"

namespace sendora::ui {
namespace {

// Builds a VdrCheckDialog directly, without a main window, and checks its rows, summary, buttons
// and answer. The fixture loads a small list, runs checkForVdr on it and hands the resulting
// problems to the dialog, so the expected rows follow from that text. Widgets need a QApplication
// first; it keeps references to argc and argv, hence the statics, and it is left alive for later
// tests.
void ensureApplication() {
  if (QApplication::instance()) return;
  static int argc = 1;
  static char name[] = "ui_tests";
  static char* argv[] = {name, nullptr};
  new QApplication(argc, argv);
}

class VdrCheckDialogTest : public testing::Test {
 protected:
  void SetUp() override {
    ensureApplication();
    loadChannelText(m_doc,
                    ":Sat\n"
                    "Alpha TV;Beta:11836:HC34M2S0:S19.2E:27500:101:102:104:0:28106:1:1101:0\n"
                    "Gr\xC3\xBC" "n TV:11836:HC34M2S0:S19.2E:27500:101:102:104:0:28106:1:1101:0\n"
                    "No SID:11836:H:S19.2E:27500:101:102:104:0:0:1:1101:0\n");
    m_problems = checkForVdr(m_doc);
    // A fatal failure here keeps the test body from running, so the tests may index m_problems[1].
    ASSERT_EQ(m_problems.size(), 2u);
  }
  Document m_doc;
  // Each problem points to a node of m_doc, so the document has to stay loaded and unchanged while
  // these are in use.
  std::vector<VdrProblem> m_problems;
  TextCodec m_codec;
};

TEST_F(VdrCheckDialogTest, ListsEveryProblemWithItsLineTextAndReason) {
  VdrCheckDialog dialog(m_problems, VdrCheckDialog::Mode::Save, m_codec);
  QTreeWidget* list = dialog.problemList();
  ASSERT_EQ(list->topLevelItemCount(), 2);
  QTreeWidgetItem* dup = list->topLevelItem(0);
  EXPECT_EQ(dup->text(0), "3");
  EXPECT_EQ(dup->text(1), QString::fromUtf8("Gr\xC3\xBCn TV"));
  EXPECT_EQ(dup->text(2), "delete the line");
  EXPECT_TRUE(dup->text(3).contains("of line 2"));
  EXPECT_EQ(list->topLevelItem(1)->text(2), "refuse the line");
  auto* summary = dialog.findChild<QLabel*>("lbSummary");
  ASSERT_NE(summary, nullptr);
  EXPECT_TRUE(summary->text().startsWith("VDR 2.6 will refuse 1 line and delete 1 line."));
  EXPECT_TRUE(summary->text().contains("Save the list anyway?"));
}

TEST_F(VdrCheckDialogTest, ButtonsOfTheTwoModes) {
  VdrCheckDialog save(m_problems, VdrCheckDialog::Mode::Save, m_codec);
  auto* saveAnyway = save.findChild<QPushButton*>("btSaveAnyway");
  auto* cancel = save.findChild<QPushButton*>("btCancel");
  ASSERT_NE(saveAnyway, nullptr);
  ASSERT_NE(cancel, nullptr);
  EXPECT_EQ(saveAnyway->text(), "&Save anyway");
  // Enter must not save a list with problems by accident.
  EXPECT_TRUE(cancel->isDefault());
  EXPECT_EQ(save.findChild<QPushButton*>("btClose"), nullptr);
  save.show();
  QTest::mouseClick(saveAnyway, Qt::LeftButton);
  EXPECT_EQ(save.result(), QDialog::Accepted);

  VdrCheckDialog check(m_problems, VdrCheckDialog::Mode::Check, m_codec);
  EXPECT_EQ(check.findChild<QPushButton*>("btSaveAnyway"), nullptr);
  auto* close = check.findChild<QPushButton*>("btClose");
  ASSERT_NE(close, nullptr);
  check.show();
  QTest::mouseClick(close, Qt::LeftButton);
  EXPECT_EQ(check.result(), QDialog::Rejected);
}

TEST_F(VdrCheckDialogTest, DoubleClickNamesTheNodeAndCancelsTheSave) {
  VdrCheckDialog dialog(m_problems, VdrCheckDialog::Mode::Save, m_codec);
  QSignalSpy spy(&dialog, &VdrCheckDialog::nodeActivated);
  dialog.show();
  // The row's rectangle is meaningful once the window is shown and laid out.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  QTreeWidget* list = dialog.problemList();
  QTreeWidgetItem* refused = list->topLevelItem(1);
  // visualItemRect gives viewport coordinates, so the clicks go to the viewport and not to the
  // list itself.
  QPoint at = list->visualItemRect(refused).center();
  // Qt sees a double click as press, release, double click, release.
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
  QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
  // One signal for the whole sequence: the leading single click must not report a node.
  ASSERT_EQ(spy.count(), 1);
  EXPECT_EQ(spy.at(0).at(0).value<const Node*>(), m_problems[1].node);
  // The node can still be read after the dialog has closed, when the caller sees just a rejected
  // result.
  EXPECT_EQ(dialog.activatedNode(), m_problems[1].node);
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

TEST_F(VdrCheckDialogTest, AListWithoutProblems) {
  // The fixture's two problems play no part here; the dialog goes by the vector it is given.
  VdrCheckDialog dialog({}, VdrCheckDialog::Mode::Check, m_codec);
  EXPECT_EQ(dialog.problemList()->topLevelItemCount(), 0);
  EXPECT_EQ(dialog.findChild<QLabel*>("lbSummary")->text(),
            "VDR 2.6 reads every line of this list as it would be written.");
}

}  // namespace
}  // namespace sendora::ui
