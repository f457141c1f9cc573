// SPDX-License-Identifier: GPL-2.0-or-later
#include "ui/updatepreviewdialog.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>
#include <algorithm>
#include <climits>

#include "model/raw_line.h"
#include "ui/prompts.h"
#include "ui/textcodec.h"

namespace sendora::ui {

namespace {

// The internal id of a section row; an entry's is its section + 1.
constexpr quintptr kSectionId = 0;
// The valid top-level rows are 0 to 2, and a Section value is used directly as its row number.
constexpr int kSections = 3;

}  // namespace

// A two-level model over the update plan: section rows on top, one row per addition or deletion
// below them. Everything starts ticked, as plan.all() selects the whole plan, so both counters
// start at the full sizes. From then on setTick() must be the way to change a tick, or the
// counters no longer match m_selection.
UpdatePreviewModel::UpdatePreviewModel(const sendora::UpdatePlan& plan, const TextCodec& codec, QObject* parent)
    : QAbstractItemModel(parent), m_plan(plan), m_codec(codec), m_selection(plan.all()) {
  m_added = plan.additions.size();
  m_deleted = plan.deleting.size();
}

// The Keep section reports 0 entries, so it shows a count but has no rows below it.
size_t UpdatePreviewModel::entries(int section) const {
  switch (section) {
    case kAdd:
      return m_plan.additions.size();
    case kDelete:
      return m_plan.deleting.size();
    default:
      return 0;
  }
}

// Anything but kAdd is looked up among the deletions, and the entry isn't range-checked here, so
// callers must rule out kKeep and bad entries first.
bool UpdatePreviewModel::ticked(int section, size_t entry) const {
  return section == kAdd ? m_selection.addition(entry) : m_selection.deletion(entry);
}

// Returns true only if the tick really changed, which keeps the counters exact when the same entry
// is set twice. The range test comes first because ticked() needs a valid entry; it also rejects
// every entry of kKeep. No signal is sent: the callers send them in one go for many entries.
bool UpdatePreviewModel::setTick(int section, size_t entry, bool tick) {
  if (entry >= entries(section) || ticked(section, entry) == tick) return false;
  if (section == kAdd) {
    m_selection.additions[entry] = tick;
    tick ? ++m_added : --m_added;
  } else {
    m_selection.deletions[entry] = tick;
    tick ? ++m_deleted : --m_deleted;
  }
  return true;
}

// With 3 of 5 entries ticked the box is partial, with 5 it is checked. Zero is tested first, as an
// empty section would otherwise match 0 == 0 and count as checked.
Qt::CheckState UpdatePreviewModel::sectionState(int section) const {
  const size_t count = section == kAdd ? m_added : m_deleted;
  if (count == 0) return Qt::Unchecked;
  return count == entries(section) ? Qt::Checked : Qt::PartiallyChecked;
}

QModelIndex UpdatePreviewModel::sectionIndex(Section section, int column) const { return index(int(section), column); }

QModelIndex UpdatePreviewModel::entryIndex(Section section, size_t entry, int column) const {
  return index(int(entry), column, sectionIndex(section));
}

// Repaints the rows first to last and what depends on them: the section's box and count, and the
// Keep row, whose text shows keepCount(). An empty range, such as 0 to -1, skips the entries but
// still updates the section rows.
void UpdatePreviewModel::emitChanged(int section, int first, int last) {
  const QModelIndex top = sectionIndex(Section(section));
  if (first <= last)
    emit dataChanged(index(first, kChannelColumn, top), index(last, kChannelColumn, top), {Qt::CheckStateRole});
  emit dataChanged(top, top, {Qt::CheckStateRole, Qt::DisplayRole});
  emit dataChanged(sectionIndex(kKeep), sectionIndex(kKeep), {Qt::DisplayRole});
}

void UpdatePreviewModel::setAll(bool tick) {
  for (int section : {kAdd, kDelete}) {
    const size_t n = entries(section);
    for (size_t i = 0; i < n; ++i) setTick(section, i, tick);
    emitChanged(section, 0, int(n) - 1);
  }
  // Sent once after both sections, so the dialog rebuilds its summary and timer list once and not
  // per channel.
  emit ticksChanged();
}

// Accepts section rows and entries mixed; a section row stands for all its entries. For each
// section it records the lowest and highest entry changed and reports that span once. If entry 1
// of 4 is already ticked, ticking the section changes 0, 2 and 3 and reports 0 to 3.
void UpdatePreviewModel::setTicked(const QModelIndexList& indexes, bool tick) {
  // Indexed by section, so kAdd and kDelete have to be 0 and 1. A last of -1 means that nothing
  // changed in that section.
  int first[2] = {INT_MAX, INT_MAX};
  int last[2] = {-1, -1};
  bool changed = false;
  for (const QModelIndex& i : indexes) {
    if (!i.isValid() || i.model() != this) continue;
    const bool isSection = i.internalId() == kSectionId;
    const int section = isSection ? i.row() : int(i.internalId() - 1);
    if (section != kAdd && section != kDelete) continue;
    const size_t from = isSection ? 0 : size_t(i.row());
    const size_t to = isSection ? entries(section) : from + 1;
    for (size_t e = from; e < to; ++e) {
      // An entry selected along with its section row, or listed twice, is skipped here the second
      // time.
      if (!setTick(section, e, tick)) continue;
      changed = true;
      first[section] = std::min(first[section], int(e));
      last[section] = std::max(last[section], int(e));
    }
  }
  // Without a real change there are no signals, so the dialog isn't refreshed for nothing.
  if (!changed) return;
  for (int section : {kAdd, kDelete})
    if (last[section] >= 0) emitChanged(section, first[section], last[section]);
  emit ticksChanged();
}

// The internal id carries the parent: an entry below section row 1 gets id 2, while section rows
// have id 0. Entries can't be parents, so the tree stops at two levels.
QModelIndex UpdatePreviewModel::index(int row, int column, const QModelIndex& parent) const {
  if (row < 0 || column < 0 || column > kGroupColumn) return {};
  if (!parent.isValid()) return row < kSections ? createIndex(row, column, kSectionId) : QModelIndex();
  if (parent.internalId() != kSectionId || size_t(row) >= entries(parent.row())) return {};
  return createIndex(row, column, quintptr(parent.row() + 1));
}

// Reverses index(): id 2 minus 1 gives section row 1. The parent is always given in column 0, the
// column that has the children.
QModelIndex UpdatePreviewModel::parent(const QModelIndex& child) const {
  if (!child.isValid() || child.internalId() == kSectionId) return {};
  return createIndex(int(child.internalId() - 1), 0, kSectionId);
}

int UpdatePreviewModel::rowCount(const QModelIndex& parent) const {
  if (!parent.isValid()) return kSections;
  if (parent.internalId() != kSectionId || parent.column() != 0) return 0;
  return int(entries(parent.row()));
}

int UpdatePreviewModel::columnCount(const QModelIndex&) const { return 2; }

QVariant UpdatePreviewModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  const bool isSection = index.internalId() == kSectionId;
  const int section = isSection ? index.row() : int(index.internalId() - 1);
  if (isSection) {
    if (index.column() != kChannelColumn) return {};
    // Keep and empty sections return no check state, so the view draws no box for them; flags()
    // follows the same rule.
    if (role == Qt::CheckStateRole && section != kKeep && entries(section) > 0) return sectionState(section);
    if (role != Qt::DisplayRole) return {};
    switch (section) {
      case kAdd:
        return tr("Add: %1 of %2 channels").arg(m_added).arg(entries(kAdd));
      case kDelete:
        return tr("Delete: %1 of %2 channels").arg(m_deleted).arg(entries(kDelete));
      default:
        return tr("Keep: %1 channels").arg(keepCount());
    }
  }
  const size_t entry = size_t(index.row());
  if (role == Qt::CheckStateRole)
    return index.column() == kChannelColumn ? QVariant(ticked(section, entry) ? Qt::Checked : Qt::Unchecked)
                                            : QVariant();
  if (role != Qt::DisplayRole) return {};
  if (section == kAdd) {
    // An addition isn't a node of the list yet, so its name is read from the raw line in the plan.
    const sendora::UpdatePlan::Addition& a = m_plan.additions[entry];
    if (index.column() == kChannelColumn)
      return TextCodec::decode(sendora::RawLine(m_plan.line(a)).field(sendora::LineField::Name));
    // The group's name is the file's own text; only the note is translated.
    return a.group ? m_codec.decode(*a.group, a.group->text)
                   : QStringLiteral("Updated ") + tr("(a new group at the end)");
  }
  const sendora::Node* node = m_plan.deleting[entry];
  if (index.column() == kChannelColumn) return m_codec.decode(*node, node->text);
  // A channel without a parent stands outside any group and shows an empty group column.
  return node->parent ? m_codec.decode(*node->parent, node->parent->text) : QString();
}

// Called when a box is clicked. Any value other than Checked unticks, and on a section row this
// applies to all its entries. setTicked() sends the change signals, so none are needed here.
bool UpdatePreviewModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (role != Qt::CheckStateRole || !index.isValid() || index.column() != kChannelColumn) return false;
  setTicked({index}, value.value<Qt::CheckState>() == Qt::Checked);
  return true;
}

Qt::ItemFlags UpdatePreviewModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
  const bool isSection = index.internalId() == kSectionId;
  const int section = isSection ? index.row() : int(index.internalId() - 1);
  const bool checkable = section != kKeep && (!isSection || entries(section) > 0);
  if (checkable && index.column() == kChannelColumn) f |= Qt::ItemIsUserCheckable;
  // Lets the view skip looking for children of entries.
  if (!isSection) f |= Qt::ItemNeverHasChildren;
  return f;
}

QVariant UpdatePreviewModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
  return section == kChannelColumn ? tr("Channel") : tr("Group");
}

UpdatePreviewDialog::UpdatePreviewDialog(const sendora::UpdatePlan& plan, const TextCodec& codec,
                                         std::vector<Timer> timers, QWidget* parent)
    : QDialog(parent), m_timers(std::move(timers)) {
  setObjectName("frmUpdatePreview");
  setWindowTitle(tr("Update Preview"));
  // Only the part after the last slash is shown: "/etc/a.conf" becomes "a.conf", and a name
  // without a slash stays whole.
  const size_t slash = plan.fileName.rfind('/');
  auto* heading = new QLabel(
      tr("What the update from %1 does. Untick what it should leave alone:")
          .arg(TextCodec::decode(slash == std::string::npos ? plan.fileName : plan.fileName.substr(slash + 1))),
      this);
  heading->setWordWrap(true);

  m_model = new UpdatePreviewModel(plan, codec, this);
  m_view = new QTreeView(this);
  m_view->setObjectName("tvPreview");
  m_view->setModel(m_model);
  m_view->setUniformRowHeights(true);
  m_view->setSelectionMode(QAbstractItemView::ExtendedSelection);
  m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
  m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
  m_view->setAllColumnsShowFocus(true);
  m_view->header()->setSectionResizeMode(UpdatePreviewModel::kChannelColumn, QHeaderView::Stretch);
  m_view->header()->setStretchLastSection(false);
  m_view->header()->setSectionResizeMode(UpdatePreviewModel::kGroupColumn, QHeaderView::Interactive);
  m_view->expand(m_model->sectionIndex(UpdatePreviewModel::kAdd));
  m_view->expand(m_model->sectionIndex(UpdatePreviewModel::kDelete));
  // The keyboard starts at the first entry.
  const UpdatePreviewModel::Section first =
      plan.additions.empty() && !plan.deleting.empty() ? UpdatePreviewModel::kDelete : UpdatePreviewModel::kAdd;
  // With no additions but some deletions this is the first deletion. If both are empty, it is the
  // Add section row itself.
  m_view->setCurrentIndex(m_model->rowCount(m_model->sectionIndex(first)) > 0 ? m_model->entryIndex(first, 0)
                                                                              : m_model->sectionIndex(first));
  // The filter sees key presses before the view does, so eventFilter() can replace the view's own
  // handling of Space, which concerns the current item only.
  m_view->installEventFilter(this);
  m_view->setFocus();

  auto* selectAll = new QPushButton(tr("Select &all"), this);
  selectAll->setObjectName("btnSelectAll");
  auto* selectNone = new QPushButton(tr("Select &none"), this);
  selectNone->setObjectName("btnSelectNone");
  connect(selectAll, &QPushButton::clicked, this, [this] { m_model->setAll(true); });
  connect(selectNone, &QPushButton::clicked, this, [this] { m_model->setAll(false); });
  auto* selectRow = new QHBoxLayout;
  selectRow->addWidget(selectAll);
  selectRow->addWidget(selectNone);
  selectRow->addStretch(1);

  m_summary = new QLabel(this);
  m_summary->setObjectName("lblSummary");
  m_timersLabel = new QLabel(this);
  m_timersLabel->setObjectName("lblTimers");
  m_timersLabel->setWordWrap(true);
  m_timerList = new QListWidget(this);
  m_timerList->setObjectName("lstTimers");
  // About six lines of text; a longer list scrolls and leaves the space to the tree.
  m_timerList->setMaximumHeight(m_timerList->fontMetrics().height() * 6);

  m_buttons = new QDialogButtonBox(this);
  QPushButton* ok = m_buttons->addButton(tr("&OK"), QDialogButtonBox::AcceptRole);
  ok->setObjectName("btnOK");
  ok->setDefault(true);
  m_buttons->addButton(tr("&Cancel"), QDialogButtonBox::RejectRole)->setObjectName("btnCancel");
  connect(m_buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(m_buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  auto* outer = new QVBoxLayout(this);
  outer->addWidget(heading);
  outer->addWidget(m_view, 1);
  outer->addLayout(selectRow);
  outer->addWidget(m_summary);
  outer->addWidget(m_timersLabel);
  outer->addWidget(m_timerList);
  outer->addWidget(m_buttons);
  resize(640, 480);

  connect(m_model, &UpdatePreviewModel::ticksChanged, this, &UpdatePreviewDialog::refresh);
  // The model sends ticksChanged only on later changes, so the first texts have to be filled in
  // here, after all the labels exist.
  refresh();
}

QStringList UpdatePreviewDialog::timersShown() const {
  QStringList texts;
  for (int i = 0; i < m_timerList->count(); ++i) texts << m_timerList->item(i)->text();
  return texts;
}

// Rebuilds everything that depends on the ticks. A timer is listed while the deletion it refers to
// is ticked; t.deletion is a position in the plan's deletions, and several timers may share one.
// With two timers on deletion 0 and one on deletion 4, unticking 4 leaves two in the list.
void UpdatePreviewDialog::refresh() {
  m_summary->setText(tr("OK applies: %1 channels added, %2 deleted, %3 kept")
                         .arg(m_model->addCount())
                         .arg(m_model->deleteCount())
                         .arg(m_model->keepCount()));
  m_timerList->clear();
  for (const Timer& t : m_timers)
    if (m_model->selection().deletion(t.deletion)) m_timerList->addItem(t.text);
  const int lost = m_timerList->count();
  if (lost == 0)
    m_timersLabel->setText(tr("No timer loses its channel."));
  else if (lost == 1)
    m_timersLabel->setText(
        tr("1 timer loses its channel. VDR drops it at its next start, and the recording never happens:"));
  else
    m_timersLabel->setText(
        tr("%1 timers lose their channel. VDR drops them at its next start, and the recordings never happen:")
            .arg(lost));
  m_timerList->setVisible(lost > 0);
}

bool UpdatePreviewDialog::eventFilter(QObject* watched, QEvent* event) {
  // Space ticks or unticks every selected row, after the current one's box
  // (in whichever column the current index is).
  if (watched == m_view && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if ((key->key() == Qt::Key_Space || key->key() == Qt::Key_Select) && key->modifiers() == Qt::NoModifier) {
      // Check states exist only in the channel column, so the current index is moved there before
      // its state is read and compared with the selected rows.
      const QModelIndex current = m_view->currentIndex().siblingAtColumn(UpdatePreviewModel::kChannelColumn);
      // The key is swallowed even when the row has no box, such as Keep, so the view doesn't act
      // on it.
      if (!(m_model->flags(current) & Qt::ItemIsUserCheckable)) return true;
      // A partly ticked section counts as not ticked, so Space first ticks all of it and a second
      // press clears it.
      const bool tick = current.data(Qt::CheckStateRole).value<Qt::CheckState>() != Qt::Checked;
      QModelIndexList rows = m_view->selectionModel()->selectedRows(UpdatePreviewModel::kChannelColumn);
      // The current row can lie outside the selection; then only that row changes and the selected
      // ones are left alone.
      if (!rows.contains(current)) rows = {current};
      m_model->setTicked(rows, tick);
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

// Cancel gives nullopt, which differs from OK with everything unticked: that returns a selection
// that applies nothing.
std::optional<sendora::UpdatePlan::Selection> UpdatePreviewDialog::ask(Prompts& prompts) {
  if (prompts.runDialog(*this) != QDialog::Accepted) return std::nullopt;
  return m_model->selection();
}

}  // namespace sendora::ui
