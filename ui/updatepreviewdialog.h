// SPDX-License-Identifier: GPL-2.0-or-later
// The preview of an update (model/merge/update_merge.h): before anything changes,
// the channels the update adds (with the group each goes to), deletes and
// keeps, a check box per addition and per deletion (all ticked at first),
// and the timers that lose their channel through the ticked deletions. OK
// gives the ticked entries of the plan to apply; Cancel changes nothing.
//
// The rows come from one item model over the plan, so a scan of thousands
// of new channels costs no widget per row.
#pragma once

#include <QAbstractItemModel>
#include <QDialog>
#include <QString>
#include <optional>
#include <vector>

#include "model/merge/update_merge.h"

class QDialogButtonBox;
class QLabel;
class QListWidget;
class QTreeView;

namespace sendora::ui {

class Prompts;
class TextCodec;

// The plan as a tree: three rows ("Add", "Delete", "Keep"), the additions
// and the deletions under the first two, each checkable in column 0. The
// section rows show how many are ticked and tick or untick all of theirs.
class UpdatePreviewModel : public QAbstractItemModel {
  Q_OBJECT
 public:
  enum Section { kAdd = 0, kDelete = 1, kKeep = 2 };
  enum Column { kChannelColumn = 0, kGroupColumn = 1 };

  // plan and codec must outlive the model.
  UpdatePreviewModel(const sendora::UpdatePlan& plan, const TextCodec& codec, QObject* parent = nullptr);

  const sendora::UpdatePlan::Selection& selection() const { return m_selection; }
  size_t addCount() const { return m_added; }
  size_t deleteCount() const { return m_deleted; }
  // The channels of the open list that stay: matched, of another source, or unticked.
  size_t keepCount() const { return m_plan.result.kept + (m_plan.deleting.size() - m_deleted); }

  QModelIndex sectionIndex(Section section, int column = kChannelColumn) const;
  // The row of an addition (kAdd) or a deletion (kDelete).
  QModelIndex entryIndex(Section section, size_t entry, int column = kChannelColumn) const;
  // Ticks or unticks every addition and deletion.
  void setAll(bool ticked);
  // Ticks or unticks the entries of indexes (a section row stands for all
  // of its entries), with one ticksChanged.
  void setTicked(const QModelIndexList& indexes, bool ticked);

  QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
  QModelIndex parent(const QModelIndex& child) const override;
  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

 signals:
  // A box was ticked or unticked (once for many at a time).
  void ticksChanged();

 private:
  size_t entries(int section) const;
  bool ticked(int section, size_t entry) const;
  // Sets one tick and its count; false when it already was so.
  bool setTick(int section, size_t entry, bool ticked);
  Qt::CheckState sectionState(int section) const;
  void emitChanged(int section, int first, int last);

  const sendora::UpdatePlan& m_plan;
  const TextCodec& m_codec;
  sendora::UpdatePlan::Selection m_selection;
  size_t m_added = 0;
  size_t m_deleted = 0;
};

class UpdatePreviewDialog : public QDialog {
  Q_OBJECT
 public:
  // A timer that loses its channel when deletion (an index in
  // plan.deleting) is applied, and how the dialog names it.
  struct Timer {
    size_t deletion = 0;
    QString text;
  };

  // plan and codec must outlive the dialog.
  UpdatePreviewDialog(const sendora::UpdatePlan& plan, const TextCodec& codec, std::vector<Timer> timers,
                      QWidget* parent = nullptr);

  UpdatePreviewModel* model() const { return m_model; }
  QTreeView* view() const { return m_view; }
  // The texts of the timers the ticked deletions take the channel from.
  QStringList timersShown() const;

  // Shows the dialog through prompts; the ticked entries with OK, none with Cancel.
  std::optional<sendora::UpdatePlan::Selection> ask(Prompts& prompts);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void refresh();

  UpdatePreviewModel* m_model;
  QTreeView* m_view;
  QLabel* m_summary;
  QLabel* m_timersLabel;
  QListWidget* m_timerList;
  QDialogButtonBox* m_buttons;
  std::vector<Timer> m_timers;
};

}  // namespace sendora::ui
