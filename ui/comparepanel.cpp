// SPDX-License-Identifier: GPL-2.0-or-later
#include "ui/comparepanel.h"

#include <QBrush>
#include <QCheckBox>
#include <QColor>
#include <QDrag>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

#include "model/io/channel_file.h"
#include "ui/channeltreemodel.h"
#include "ui/channeltreeview.h"
#include "ui/textcodec.h"

namespace sendora::ui {

namespace {

// The line a node of the other list was written as, without the blank
// lines that stood before it.
std::string lineOf(const sendora::Node& node) {
  std::string line;
  // The written form may carry line breaks in front, so all up to the last break is cut: "\n\nabc"
  // has its last break at 1, two characters go and "abc" stays. Text without a break is kept
  // whole.
  sendora::appendWrittenLine(line, node);
  const size_t lastBreak = line.rfind('\n');
  if (lastBreak != std::string::npos) line.erase(0, lastBreak + 1);
  return line;
}

}  // namespace

RemovedList::RemovedList(ChannelTreeView& tree, QWidget* parent) : QListWidget(parent), m_tree(tree) {
  setSelectionMode(QAbstractItemView::ExtendedSelection);
  setDragEnabled(true);
  setDragDropMode(QAbstractItemView::DragOnly);
}

// Replaces Qt's startDrag without calling it: Qt's version would take the dragged rows out of this
// list after a move. Here they stay until the next comparison fills the list anew. An unset
// selectedLines counts as nothing selected, so no drag starts.
void RemovedList::startDrag(Qt::DropActions) {
  const std::vector<std::string> lines = selectedLines ? selectedLines() : std::vector<std::string>();
  if (lines.empty()) return;
  auto* drag = new QDrag(this);
  drag->setMimeData(ChannelTreeModel::channelLinesMimeData(lines));
  // The tree takes drops only while it knows a drag of this window runs.
  m_tree.beginMainDrag();
  // exec() returns only when the drag has ended, so the tree's drag state covers the whole drag.
  // Without the calls around it, ownDrag() in the tree would turn the drop away; endMainDrag()
  // also stops the edge scrolling.
  drag->exec(Qt::MoveAction);
  m_tree.endMainDrag();
}

ComparePanel::ComparePanel(ChannelTreeModel& model, ChannelTreeView& tree, const TextCodec& codec, QWidget* parent)
    : QDockWidget(tr("Comparison"), parent), m_model(model), m_modelAlive(&model), m_tree(tree), m_codec(codec) {
  setObjectName("dwCompare");
  setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
  auto* body = new QWidget(this);
  auto* layout = new QVBoxLayout(body);
  m_summary = new QLabel(body);
  m_summary->setObjectName("lbCompareSummary");
  m_summary->setWordWrap(true);
  layout->addWidget(m_summary);

  auto* legend = new QHBoxLayout;
  const std::pair<const char*, std::pair<unsigned, QString>> keys[] = {
      {"lgNew", {kAdded, tr("new")}}, {"lgChanged", {kChanged, tr("changed")}}, {"lgMoved", {kMoved, tr("moved")}}};
  for (const auto& [name, mark] : keys) {
    auto* key = new QLabel(mark.second, body);
    key->setObjectName(name);
    // A label leaves its background unpainted by default; without this the Window colour set below
    // would not show.
    key->setAutoFillBackground(true);
    QPalette colours = key->palette();
    // The same colourOf() paints the rows, so legend and tree cannot drift apart.
    colours.setColor(QPalette::Window, colourOf(mark.first));
    colours.setColor(QPalette::WindowText, Qt::black);
    key->setPalette(colours);
    key->setMargin(2);
    legend->addWidget(key);
  }
  legend->addStretch();
  layout->addLayout(legend);

  m_only = new QCheckBox(tr("Show only &differences"), body);
  m_only->setObjectName("cbOnlyDifferences");
  layout->addWidget(m_only);
  auto* removedLabel = new QLabel(tr("Only in the other list (drag into the list to take over):"), body);
  removedLabel->setWordWrap(true);
  layout->addWidget(removedLabel);
  m_removed = new RemovedList(tree, body);
  m_removed->setObjectName("lvRemoved");
  // The list holds only texts and row numbers; the nodes behind them are known to the panel, which
  // therefore supplies the lines when a drag starts.
  m_removed->selectedLines = [this] { return selectedLines(); };
  removedLabel->setBuddy(m_removed);
  layout->addWidget(m_removed, 1);
  m_close = new QPushButton(tr("&Close comparison"), body);
  m_close->setObjectName("btCloseCompare");
  layout->addWidget(m_close);
  setWidget(body);
  hide();

  // One change can send many signals. Each start() restarts this zero timer, so they end in a
  // single refresh() once control is back in the event loop, not in the middle of the model's
  // change.
  m_again = new QTimer(this);
  m_again->setSingleShot(true);
  m_again->setInterval(0);
  connect(m_again, &QTimer::timeout, this, &ComparePanel::refresh);
  connect(m_only, &QCheckBox::toggled, this, &ComparePanel::applyFilter);
  connect(m_close, &QPushButton::clicked, this, &ComparePanel::stop);
  // Any change of the list: compared again once the change is over.
  connect(&m_model, &QAbstractItemModel::rowsInserted, this, &ComparePanel::listChanged);
  connect(&m_model, &QAbstractItemModel::rowsRemoved, this, &ComparePanel::listChanged);
  connect(&m_model, &QAbstractItemModel::rowsMoved, this, &ComparePanel::listChanged);
  connect(&m_model, &QAbstractItemModel::dataChanged, this, &ComparePanel::listChanged);
  connect(&m_model, &QAbstractItemModel::modelReset, this, &ComparePanel::listChanged);
  connect(&m_model, &QAbstractItemModel::layoutChanged, this, &ComparePanel::listChanged);
  // The model asks back through this function for each row's colours and tips. It captures the
  // panel, so the destructor has to take it out again.
  m_model.setRowMarks([this](const sendora::Node& node, int role) { return rowMark(node, role); });
}

ComparePanel::~ComparePanel() {
  // The model may have gone before the panel; m_model is a plain reference and must not be touched
  // then.
  if (m_modelAlive) m_model.setRowMarks({});
}

// One colour per row although marks can combine: changed wins over added, added over moved. A
// channel with kChanged and kMoved gets the colour for changed, while its tool tip names both.
QColor ComparePanel::colourOf(unsigned mark) {
  if (mark & kChanged) return QColor(0xff, 0xe8, 0xa0);
  if (mark & kAdded) return QColor(0xc4, 0xee, 0xc4);
  if (mark & kMoved) return QColor(0xc8, 0xd8, 0xff);
  return {};
}

void ComparePanel::start(std::unique_ptr<sendora::Document> other, const QString& name) {
  // This frees the list compared before, into which m_diffs and m_removedNodes may still point;
  // refresh() below replaces both before they are read.
  m_other = std::move(other);
  m_otherName = name;
  m_only->setChecked(false);
  refresh();
  show();
  raise();
}

void ComparePanel::stop() {
  m_again->stop();
  // Must be read before m_other goes, as it decides whether the tree has marks to wipe off at the
  // end.
  const bool was = active();
  // The results go before the document they point into: m_removedNodes and the differences hold
  // nodes of m_other.
  m_found.clear();
  m_diffs.clear();
  m_removedNodes.clear();
  m_removed->clear();
  m_other.reset();
  m_stale = false;
  showAllRows();
  {
    // The rows are already shown again, so the toggle need not run applyFilter() once more.
    const QSignalBlocker quiet(m_only);
    m_only->setChecked(false);
  }
  hide();
  if (was) m_tree.viewport()->update();
}

void ComparePanel::listChanged() {
  if (!active()) return;
  // Until refresh() has run, m_found may be keyed by nodes that no longer exist. The flag makes
  // markOf() and rowMark() answer "no mark" meanwhile.
  m_stale = true;
  m_again->start();
}

void ComparePanel::refresh() {
  m_again->stop();
  if (!active()) return;
  // Cleared before m_diffs is assigned, because its entries point at elements of that vector. For
  // the same reason m_diffs must not be altered after the loop below.
  m_found.clear();
  m_removedNodes.clear();
  m_removed->clear();
  m_diffs = sendora::compareLists(*m_other, m_model.document());
  m_stale = false;
  size_t added = 0, changed = 0, moved = 0, removed = 0;
  for (const sendora::ListDifference& d : m_diffs) {
    switch (d.change) {
      case sendora::ListChange::Added:
      case sendora::ListChange::GroupAdded:
        m_found[d.after].marks |= kAdded;
        // New groups are marked but not counted, as the summary counts channels: one GroupAdded
        // and three Added entries read "3 new".
        if (d.change == sendora::ListChange::Added) ++added;
        break;
      case sendora::ListChange::Changed: {
        Found& f = m_found[d.after];
        f.marks |= kChanged;
        f.changed = &d;
        ++changed;
        break;
      }
      case sendora::ListChange::Moved: {
        // A channel may come up as both changed and moved; both entries land in the same Found,
        // and it counts in both totals.
        Found& f = m_found[d.after];
        f.marks |= kMoved;
        f.moved = &d;
        ++moved;
        break;
      }
      case sendora::ListChange::Removed: {
        ++removed;
        auto* item = new QListWidgetItem(
            tr("%1 (line %2)").arg(m_codec.decode(*d.before, d.before->text)).arg(qulonglong(d.beforeLine)));
        // The index into m_removedNodes, taken before the push below, not the row: with a group in
        // row 0 and channels in rows 1 and 2, the channels carry 0 and 1.
        item->setData(Qt::UserRole, qulonglong(m_removedNodes.size()));
        item->setToolTip(QString::fromStdString(d.id));
        m_removedNodes.push_back(d.before);
        m_removed->addItem(item);
        break;
      }
      case sendora::ListChange::GroupRemoved: {
        // A group is no channel to take over: listed, not dragged.
        auto* item = new QListWidgetItem(tr("Group %1 (line %2)")
                                             .arg(m_codec.decode(*d.before, d.before->text))
                                             .arg(qulonglong(d.beforeLine)));
        // Enabled only, so neither selectable nor draggable. It also carries no UserRole index,
        // which selectedLines() would skip.
        item->setFlags(Qt::ItemIsEnabled);
        m_removed->addItem(item);
        break;
      }
    }
  }
  m_summary->setText(tr("Compared with %1: %2 new, %3 changed, %4 moved, %5 only there")
                         .arg(m_otherName)
                         .arg(qulonglong(added))
                         .arg(qulonglong(changed))
                         .arg(qulonglong(moved))
                         .arg(qulonglong(removed)));
  applyFilter();
  // A plain repaint fetches the new marks. Sending dataChanged from the model instead would reach
  // listChanged() and start the next comparison, without end.
  m_tree.viewport()->update();
}

unsigned ComparePanel::markOf(const sendora::Node* node) const {
  if (m_stale || !node) return kNone;
  const auto it = m_found.find(node);
  return it == m_found.end() ? unsigned(kNone) : it->second.marks;
}

std::vector<std::string> ComparePanel::selectedLines() const {
  std::vector<std::pair<int, std::string>> rows;
  for (const QListWidgetItem* item : m_removed->selectedItems()) {
    const QVariant index = item->data(Qt::UserRole);
    if (!index.isValid() || index.toULongLong() >= m_removedNodes.size()) continue;
    rows.emplace_back(m_removed->row(item), lineOf(*m_removedNodes[size_t(index.toULongLong())]));
  }
  // selectedItems() promises no order. Sorting by row drops the channels in the order shown: rows
  // 4 and 1 picked in that order give the lines of 1, then 4.
  std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<std::string> lines;
  lines.reserve(rows.size());
  for (auto& row : rows) lines.push_back(std::move(row.second));
  return lines;
}

QVariant ComparePanel::rowMark(const sendora::Node& node, int role) const {
  if (role != Qt::BackgroundRole && role != Qt::ForegroundRole && role != Qt::ToolTipRole &&
      role != Qt::AccessibleDescriptionRole)
    return {};
  // Without a comparison m_found is empty, so the common case ends here. An invalid QVariant
  // stands for no mark.
  if (m_stale || m_found.empty()) return {};
  const auto it = m_found.find(&node);
  if (it == m_found.end()) return {};
  switch (role) {
    case Qt::BackgroundRole:
      return QBrush(colourOf(it->second.marks));
    case Qt::ForegroundRole:
      return QBrush(QColor(Qt::black));  // the marks' colours are light on every theme
    default:  // the tool tip, and what a screen reader says of the row
      return tipOf(node, it->second);
  }
}

QString ComparePanel::tipOf(const sendora::Node& node, const Found& found) const {
  QStringList lines{m_codec.decode(node, node.text)};
  if (found.marks & kAdded) lines << (node.isGroup() ? tr("New group: not in %1") : tr("New: not in %1")).arg(m_otherName);
  if (found.changed) {
    QStringList fields;
    // A string_view need not end in a zero byte, hence the explicit length.
    for (std::string_view f : found.changed->fields) fields << QString::fromLatin1(f.data(), qsizetype(f.size()));
    lines << tr("Changed: %1").arg(fields.join(QStringLiteral(", ")));
  }
  if (found.moved) {
    const sendora::Node* was = found.moved->before;
    // A node at the top level has no parent, so its tip leaves out the group.
    if (was && was->parent)
      lines << tr("Moved: line %1 of %2, in group %3")
                   .arg(qulonglong(found.moved->beforeLine))
                   .arg(m_otherName, m_codec.decode(*was->parent, was->parent->text));
    else
      lines << tr("Moved: line %1 of %2").arg(qulonglong(found.moved->beforeLine)).arg(m_otherName);
  }
  return lines.join(QStringLiteral("\n"));
}

// Hides unmarked rows and runs again after each comparison, as the marks may have moved to other
// rows. A group stays visible if it or one of its channels is marked: with one changed channel out
// of three, the group and that channel are shown, the other two hidden.
void ComparePanel::applyFilter() {
  if (!active() || !m_only->isChecked()) {
    showAllRows();
    return;
  }
  m_filtered = true;
  const sendora::NodeList& tops = m_model.document().topLevel();
  for (const sendora::NodePtr& top : tops) {
    const QModelIndex topIndex = m_model.indexOf(top.get());
    bool shown = markOf(top.get()) != kNone;
    for (const sendora::NodePtr& child : top->children()) {
      const bool marked = markOf(child.get()) != kNone;
      // Set both ways, not only to hide: a row hidden by an earlier pass must come back once it is
      // marked.
      m_tree.setRowHidden(int(child->row), topIndex, !marked);
      shown = shown || marked;
    }
    m_tree.setRowHidden(int(top->row), QModelIndex(), !shown);
  }
}

void ComparePanel::showAllRows() {
  // Spares the walk through the whole list on each refresh while no filter has been applied.
  if (!m_filtered) return;
  m_filtered = false;
  for (const sendora::NodePtr& top : m_model.document().topLevel()) {
    const QModelIndex topIndex = m_model.indexOf(top.get());
    for (const sendora::NodePtr& child : top->children()) m_tree.setRowHidden(int(child->row), topIndex, false);
    m_tree.setRowHidden(int(top->row), QModelIndex(), false);
  }
}

}  // namespace sendora::ui
