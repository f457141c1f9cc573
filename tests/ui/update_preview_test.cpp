// SPDX-License-Identifier: GPL-2.0-or-later
// "Update from ..." shows its plan before it changes the list: the boxes
// the user unticks are left alone, Cancel leaves the list as it was, and
// the keys and buttons of the preview tick and untick.
#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTreeView>
#include <functional>
#include <string>
#include <vector>

#include "model/io/channel_file.h"
#include "ui/updatepreviewdialog.h"
#include "ui_test_support.h"

namespace sendora::ui::test {
namespace {

using Model = UpdatePreviewModel;

class UpdatePreview : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    m_list = copyFixture("ui_small.conf", "channels.conf");
    m_scan = copyFixture("ui_update.conf", "scan.conf");
    open(m_list);
  }

  // Runs the update with the options dialog's defaults; preview answers the preview.
  void update(std::function<int(UpdatePreviewDialog&)> preview) { updateFrom(m_scan, std::move(preview)); }

  static int click(QDialog& d, const char* button) {
    d.findChild<QPushButton*>(button)->click();
    return d.result();
  }
  // The entries of a section as the preview shows them: "[x] name | group".
  static std::vector<std::string> rows(const Model& model, Model::Section section) {
    std::vector<std::string> out;
    const QModelIndex top = model.sectionIndex(section);
    for (int r = 0; r < model.rowCount(top); ++r) {
      const QModelIndex i = model.index(r, Model::kChannelColumn, top);
      const bool ticked = i.data(Qt::CheckStateRole).value<Qt::CheckState>() == Qt::Checked;
      out.push_back(std::string(ticked ? "[x] " : "[ ] ") + i.data().toString().toStdString() + " | " +
                    i.siblingAtColumn(Model::kGroupColumn).data().toString().toStdString());
    }
    return out;
  }
  // Unticks the entry of section shown as name, as a click on its box does.
  static void untick(Model& model, Model::Section section, const QString& name) {
    const QModelIndex top = model.sectionIndex(section);
    for (int r = 0; r < model.rowCount(top); ++r) {
      const QModelIndex i = model.index(r, Model::kChannelColumn, top);
      if (i.data().toString() == name) {
        ASSERT_TRUE(model.setData(i, Qt::Unchecked, Qt::CheckStateRole));
        return;
      }
    }
    ADD_FAILURE() << "no entry " << name.toStdString();
  }
  std::vector<std::string> texts() const {
    std::vector<std::string> out;
    document().forEach([&](const Node& n) { out.push_back((n.parent ? "  " : "") + n.text); });
    return out;
  }
  std::string saved() const { return formatDocument(document()); }
  QString summary(QDialog& d) const { return d.findChild<QLabel*>("lblSummary")->text(); }

  QString m_list;
  QString m_scan;
};

// The plan as shown, some boxes unticked, and exactly the ticked part
// applied in one step that Undo takes back whole.
TEST_F(UpdatePreview, AppliesOnlyTheTickedBoxesInOneUndoStep) {
  const std::string opened = saved();
  update([this](UpdatePreviewDialog& d) {
    Model& model = *d.model();
    EXPECT_EQ(rows(model, Model::kAdd), (std::vector<std::string>{"[x] Neu im Netz;ARD | News"}));
    EXPECT_EQ(rows(model, Model::kDelete),
              (std::vector<std::string>{"[x] Loose Channel | ", "[x] Pay News | News", "[x] Pay Radio | Radio",
                                        "[x] Data Service | Other"}));
    EXPECT_EQ(model.sectionIndex(Model::kKeep).data().toString(), "Keep: 2 channels");
    EXPECT_EQ(summary(d), "OK applies: 1 channels added, 4 deleted, 2 kept");
    untick(model, Model::kAdd, "Neu im Netz;ARD");
    untick(model, Model::kDelete, "Pay Radio");
    // The counts follow the boxes.
    EXPECT_EQ(summary(d), "OK applies: 0 channels added, 3 deleted, 3 kept");
    EXPECT_EQ(model.sectionIndex(Model::kDelete).data().toString(), "Delete: 3 of 4 channels");
    EXPECT_EQ(model.sectionIndex(Model::kDelete).data(Qt::CheckStateRole).value<Qt::CheckState>(),
              Qt::PartiallyChecked);
    EXPECT_EQ(model.sectionIndex(Model::kAdd).data(Qt::CheckStateRole).value<Qt::CheckState>(), Qt::Unchecked);
    return click(d, "btnOK");
  });
  EXPECT_EQ(texts(),
            (std::vector<std::string>{"News", "  Nachrichten HD", "Radio", "  Bayern 1", "  Pay Radio", "Other"}));
  ASSERT_EQ(m_prompts.of("information").size(), 1u);
  EXPECT_TRUE(m_prompts.of("information")[0].text.startsWith("0 channels added, 3 deleted, 3 kept\n"));
  const std::string log = readFile(scratch("state/sendora/sndout.txt"));
  EXPECT_NE(log.find("\nNot added (unticked): Neu im Netz;ARD at News\n"), std::string::npos) << log;
  EXPECT_NE(log.find("\nNot deleted (unticked): Pay Radio ("), std::string::npos) << log;
  EXPECT_NE(log.find("\nDeleting Pay News ("), std::string::npos) << log;

  QAction* undo = m_win->findChild<QAction*>("miUndo");
  EXPECT_EQ(undo->text(), "&Undo Update from 'scan.conf'");
  undo->trigger();
  EXPECT_EQ(saved(), opened);
  EXPECT_FALSE(document().modified());
  EXPECT_FALSE(undo->isEnabled());
}

// Cancel in the preview, and OK with every box unticked, change nothing;
// only OK writes the log.
TEST_F(UpdatePreview, CancelOrNothingTickedLeavesTheList) {
  const std::string opened = saved();
  update([](UpdatePreviewDialog& d) { return click(d, "btnCancel"); });
  EXPECT_EQ(saved(), opened);
  EXPECT_FALSE(document().modified());
  EXPECT_TRUE(m_prompts.of("information").empty());
  EXPECT_FALSE(QFile::exists(scratch("state/sendora/sndout.txt")));

  update([this](UpdatePreviewDialog& d) {
    d.findChild<QPushButton*>("btnSelectNone")->click();
    EXPECT_EQ(summary(d), "OK applies: 0 channels added, 0 deleted, 6 kept");
    return click(d, "btnOK");
  });
  EXPECT_EQ(saved(), opened);
  EXPECT_FALSE(document().modified());
  ASSERT_EQ(m_prompts.of("information").size(), 1u);
  EXPECT_TRUE(m_prompts.of("information")[0].text.startsWith("0 channels added, 0 deleted, 6 kept\n"));
}

// Space ticks and unticks the current row, or every selected one; a
// section's box and the two buttons do a whole section or everything.
TEST_F(UpdatePreview, KeysAndButtonsTickAndUntick) {
  update([this](UpdatePreviewDialog& d) {
    Model& model = *d.model();
    QTreeView* view = d.view();
    view->setFocus();
    const QModelIndex first = model.entryIndex(Model::kDelete, 0, Model::kGroupColumn);
    const QModelIndex third = model.entryIndex(Model::kDelete, 2);
    view->setCurrentIndex(first);  // in the group column: Space still ticks its row
    QTest::keyClick(view, Qt::Key_Space);
    EXPECT_EQ(model.selection().deletions, (std::vector<bool>{false, true, true, true}));
    QTest::keyClick(view, Qt::Key_Space);
    EXPECT_EQ(model.selection().deletions, (std::vector<bool>{true, true, true, true}));
    // Shift+Down twice: three rows selected, unticked together.
    QTest::keyClick(view, Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(view, Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(view->currentIndex().row(), third.row());
    QTest::keyClick(view, Qt::Key_Space);
    EXPECT_EQ(model.selection().deletions, (std::vector<bool>{false, false, false, true}));
    // A section's box stands for all of its entries.
    EXPECT_TRUE(model.setData(model.sectionIndex(Model::kDelete), Qt::Checked, Qt::CheckStateRole));
    EXPECT_EQ(model.selection().deletions, (std::vector<bool>{true, true, true, true}));
    d.findChild<QPushButton*>("btnSelectNone")->click();
    EXPECT_EQ(model.selection().additions, (std::vector<bool>{false}));
    EXPECT_EQ(model.selection().deletions, (std::vector<bool>{false, false, false, false}));
    d.findChild<QPushButton*>("btnSelectAll")->click();
    EXPECT_EQ(model.selection().additions, (std::vector<bool>{true}));
    EXPECT_EQ(model.selection().deletions, (std::vector<bool>{true, true, true, true}));
    // The Keep row has no box.
    EXPECT_FALSE(model.flags(model.sectionIndex(Model::kKeep)) & Qt::ItemIsUserCheckable);
    return click(d, "btnCancel");
  });
}

}  // namespace
}  // namespace sendora::ui::test
