#include "ui/twinview.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QTreeView>
#include <algorithm>

#include "model/search.h"
#include "ui/nodeindex.h"
#include "ui/textcodec.h"

namespace snd::ui {

// --- the sorted list ---

TwinListModel::TwinListModel(QAbstractItemModel* source, QObject* parent)
    : QAbstractListModel(parent), source_(source) {
  connect(source_, &QAbstractItemModel::rowsAboutToBeRemoved, this, &TwinListModel::sourceRowsAboutToBeRemoved);
  connect(source_, &QAbstractItemModel::modelAboutToBeReset, this, &TwinListModel::sourceAboutToBeReset);
  connect(source_, &QAbstractItemModel::modelReset, this, &TwinListModel::sourceReset);
  connect(source_, &QAbstractItemModel::dataChanged, this, &TwinListModel::sourceDataChanged);
}

void TwinListModel::setNodes(std::vector<snd::Node*> nodes) {
  beginResetModel();
  nodes_ = std::move(nodes);
  rebuildRows();
  endResetModel();
}

void TwinListModel::rebuildRows() {
  rows_.clear();
  rows_.reserve(nodes_.size());
  for (size_t i = 0; i < nodes_.size(); ++i) rows_.emplace(nodes_[i], int(i));
}

snd::Node* TwinListModel::nodeAt(int row) const {
  return (row >= 0 && size_t(row) < nodes_.size()) ? nodes_[size_t(row)] : nullptr;
}

int TwinListModel::rowOf(const snd::Node* node) const {
  auto it = rows_.find(node);
  return it == rows_.end() ? -1 : it->second;
}

int TwinListModel::rowCount(const QModelIndex& parent) const {
  return (parent.isValid() || resetting_) ? 0 : int(nodes_.size());
}

QModelIndex TwinListModel::index(int row, int column, const QModelIndex& parent) const {
  if (parent.isValid() || column != 0 || row < 0 || size_t(row) >= nodes_.size()) return {};
  return createIndex(row, 0, nodes_[size_t(row)]);
}

QVariant TwinListModel::data(const QModelIndex& index, int role) const {
  snd::Node* node = NodeOfIndex(index);
  if (!node || resetting_) return {};
  if (role == Qt::EditRole) role = Qt::DisplayRole;
  return source_->data(IndexOfNode(source_, node), role);
}

Qt::ItemFlags TwinListModel::flags(const QModelIndex& index) const {
  return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren : Qt::NoItemFlags;
}

void TwinListModel::sourceRowsAboutToBeRemoved(const QModelIndex& parent, int first, int last) {
  if (nodes_.empty()) return;
  std::unordered_set<const snd::Node*> gone;
  for (int row = first; row <= last; ++row) {
    const snd::Node* node = NodeOfIndex(source_->index(row, 0, parent));
    if (!node) continue;
    gone.insert(node);
    for (const snd::NodePtr& child : node->Children) gone.insert(child.get());
  }
  removeNodes(gone);
}

void TwinListModel::removeNodes(const std::unordered_set<const snd::Node*>& gone) {
  std::vector<int> rows;
  for (const snd::Node* node : gone) {
    int row = rowOf(node);
    if (row >= 0) rows.push_back(row);
  }
  if (rows.empty()) return;
  std::sort(rows.begin(), rows.end());
  // Runs of neighbouring rows, removed from the last; many scattered rows
  // are one filtering pass instead.
  std::vector<std::pair<int, int>> runs;
  for (int row : rows) {
    if (!runs.empty() && runs.back().second + 1 == row) runs.back().second = row;
    else runs.emplace_back(row, row);
  }
  if (runs.size() > 64) {
    layoutAboutToBeChanged();
    const QModelIndexList before = persistentIndexList();
    std::vector<snd::Node*> kept;
    kept.reserve(nodes_.size() - rows.size());
    for (snd::Node* node : nodes_)
      if (!gone.count(node)) kept.push_back(node);
    nodes_ = std::move(kept);
    rebuildRows();
    QModelIndexList after;
    after.reserve(before.size());
    for (const QModelIndex& old : before) {
      snd::Node* node = static_cast<snd::Node*>(old.internalPointer());
      int row = gone.count(node) ? -1 : rowOf(node);
      after.append(row < 0 ? QModelIndex() : index(row, 0));
    }
    changePersistentIndexList(before, after);
    layoutChanged();
    return;
  }
  for (auto it = runs.rbegin(); it != runs.rend(); ++it) {
    beginRemoveRows({}, it->first, it->second);
    nodes_.erase(nodes_.begin() + it->first, nodes_.begin() + it->second + 1);
    endRemoveRows();
  }
  rebuildRows();
}

void TwinListModel::sourceAboutToBeReset() {
  // The document is about to change many nodes at once; until it is done no
  // node of the list may be looked at.
  beginResetModel();
  resetting_ = true;
}

void TwinListModel::sourceReset() {
  // Keep the nodes still in the document, in their sorted order. Gone nodes
  // are only compared by address here, never looked at.
  std::unordered_set<const snd::Node*> live;
  QModelIndex none;
  const int tops = source_->rowCount(none);
  live.reserve(nodes_.size() + size_t(tops));
  for (int r = 0; r < tops; ++r) {
    QModelIndex top = source_->index(r, 0, none);
    live.insert(NodeOfIndex(top));
    const int children = source_->rowCount(top);
    for (int c = 0; c < children; ++c) live.insert(NodeOfIndex(source_->index(c, 0, top)));
  }
  std::erase_if(nodes_, [&](snd::Node* node) { return !live.count(node); });
  rebuildRows();
  resetting_ = false;
  endResetModel();
}

void TwinListModel::sourceDataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight) {
  if (resetting_ || nodes_.empty()) return;
  for (int row = topLeft.row(); row <= bottomRight.row(); ++row) {
    int mine = rowOf(NodeOfIndex(source_->index(row, 0, topLeft.parent())));
    if (mine >= 0) emit dataChanged(index(mine, 0), index(mine, 0));
  }
}

// --- the page ---

TwinView::TwinView(snd::Document& doc, QAbstractItemModel* mainModel, const TextCodec& codec, QTreeView* tvTwin,
                   QComboBox* cbbSort, const TwinLabels& labels, QAbstractButton* btSearchTwV, QObject* parent)
    : QObject(parent),
      doc_(doc),
      main_(mainModel),
      codec_(codec),
      tvTwin_(tvTwin),
      cbbSort_(cbbSort),
      labels_(labels),
      list_(new TwinListModel(mainModel, this)),
      mirrorSearch_(doc, tvTwin) {
  tvTwin_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  tvTwin_->setSelectionBehavior(QAbstractItemView::SelectRows);
  tvTwin_->setSelectionMode(QAbstractItemView::SingleSelection);
  tvTwin_->setHeaderHidden(true);
  tvTwin_->setAcceptDrops(false);
  tvTwin_->setDragDropMode(QAbstractItemView::NoDragDrop);
  tvTwin_->setContextMenuPolicy(Qt::NoContextMenu);
  twinViewport_ = tvTwin_->viewport();
  twinViewport_->installEventFilter(this);  // a right click selects
  if (cbbSort_->count() == 0)
    cbbSort_->addItems({tr("None"), tr("Name"), tr("Frequency"), tr("Provider")});
  cbbSort_->setCurrentIndex(0);
  connect(cbbSort_, &QComboBox::activated, this, &TwinView::cbbSortChange);
  if (btSearchTwV) connect(btSearchTwV, &QAbstractButton::clicked, this, &TwinView::btSearchTwVClick);
  // Expanded groups of the mirror survive the document's batch changes,
  // which reset its model; they are recognised by their text.
  connect(main_, &QAbstractItemModel::modelAboutToBeReset, this, &TwinView::rememberExpanded);
  // Connected before the view's own handlers, which pick a neighbour when
  // the selected row goes.
  connect(main_, &QAbstractItemModel::rowsAboutToBeRemoved, this, [this] { removing_ = true; });
  connect(main_, &QAbstractItemModel::rowsRemoved, this, [this] { removing_ = false; });
  useModel(main_);
}

TwinView::~TwinView() = default;

void TwinView::useModel(QAbstractItemModel* model) {
  QItemSelectionModel* old = tvTwin_->selectionModel();
  if (tvTwin_->model() != model || !old) {
    tvTwin_->setModel(model);
    if (old && old != tvTwin_->selectionModel()) old->deleteLater();
  }
  disconnect(selectionConnection_);
  selectionConnection_ = connect(tvTwin_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
                                 &TwinView::tvTwinSelectionChanged);
  // After the view's own handling of the reset, which collapses everything.
  disconnect(main_, &QAbstractItemModel::modelReset, this, &TwinView::restoreExpanded);
  connect(main_, &QAbstractItemModel::modelReset, this, &TwinView::restoreExpanded);
}

bool TwinView::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonPress && twinViewport_ && watched == twinViewport_.data()) {
    auto* e = static_cast<QMouseEvent*>(event);
    if (e->button() == Qt::RightButton) {
      const QModelIndex index = tvTwin_->indexAt(e->position().toPoint());
      if (index.isValid()) tvTwin_->setCurrentIndex(index);
      return true;
    }
  }
  return QObject::eventFilter(watched, event);
}

void TwinView::rememberExpanded() {
  inReset_ = true;
  if (sorted()) return;
  expanded_.clear();
  for (const snd::NodePtr& top : doc_.TopLevel())
    if (top->HasChildren() && tvTwin_->isExpanded(IndexOfNode(main_, top.get()))) expanded_.insert(top->Text);
}

void TwinView::restoreExpanded() {
  inReset_ = false;
  if (!sorted() && !expanded_.empty()) {
    for (const snd::NodePtr& top : doc_.TopLevel())
      if (top->HasChildren() && expanded_.count(top->Text)) tvTwin_->expand(IndexOfNode(main_, top.get()));
  }
  expanded_.clear();
  if (refreshPending_) {
    refreshPending_ = false;
    RefreshTwinView();
  }
}

size_t TwinView::rowCount() const { return sorted() ? list_->nodes().size() : doc_.NodeCount(); }

snd::Node* TwinView::selectedNode() const {
  QItemSelectionModel* sel = tvTwin_->selectionModel();
  if (!sel) return nullptr;
  const QModelIndexList rows = sel->selectedRows();
  return rows.isEmpty() ? nullptr : NodeOfIndex(rows.first());
}

std::optional<size_t> TwinView::selectedPosition() const {
  snd::Node* node = selectedNode();
  if (!node) return std::nullopt;
  if (sorted()) {
    int row = list_->rowOf(node);
    return row < 0 ? std::nullopt : std::optional<size_t>(size_t(row));
  }
  return snd::AbsoluteIndex(doc_, node);
}

void TwinView::selectAt(size_t position) {
  QModelIndex index;
  if (sorted()) {
    index = list_->index(int(position), 0);
  } else {
    index = IndexOfNode(main_, snd::NodeAtAbsoluteIndex(doc_, position));
  }
  if (!index.isValid()) return;
  if (tvTwin_->selectionModel()->isRowSelected(index.row(), index.parent()) && tvTwin_->currentIndex() == index) {
    ShowTwinDetails(NodeOfIndex(index));  // the view may have picked it itself while rows went
    return;
  }
  tvTwin_->setCurrentIndex(index);
  tvTwin_->scrollTo(index);
}

void TwinView::RefreshTwinView() {
  if (inReset_) {
    refreshPending_ = true;  // the views may not look at the model until the reset is over
    return;
  }
  if (doc_.Empty() || sorted()) return;
  size_t position = position_;
  if (position >= doc_.NodeCount()) position = 0;
  selectAt(position);
}

void TwinView::SortTwinView() {
  if (doc_.Empty()) return;
  list_->setNodes(snd::SortedTwinList(doc_, snd::kTwinSortNone));
}

void TwinView::cbbSortChange(int item) {
  if (rowCount() == 0) {
    QSignalBlocker block(cbbSort_);
    cbbSort_->setCurrentIndex(0);
    return;
  }
  if (item < 0) return;
  const snd::TwinSortKey key = snd::TwinSortKeyOfItem(item);
  position_ = 0;
  if (key == snd::kTwinSortNone) {
    key_ = snd::kTwinSortNone;
    list_->setNodes({});
    useModel(main_);
    RefreshTwinView();
    return;
  }
  // One pass to collect, one stable sort; no rebuild per node.
  std::vector<snd::Node*> nodes = snd::SortedTwinList(doc_, key);
  key_ = key;
  list_->setNodes(std::move(nodes));
  useModel(list_);
}

void TwinView::tvTwinSelectionChanged() {
  snd::Node* node = selectedNode();
  if (!node) return;
  if (removing_) {
    if (!sorted()) return;  // RefreshTwinView puts the selection back at its position
  } else if (auto pos = selectedPosition()) {
    position_ = *pos;
  }
  ShowTwinDetails(node);
}

void TwinView::ShowTwinDetails(snd::Node* node) {
  if (!node) return;
  const snd::TwinDetails d = snd::TwinDetailsOf(node->Rec);
  auto set = [this, node](QLabel* label, const std::string& text) {
    if (label) label->setText(codec_.decode(*node, text));
  };
  set(labels_.lbtvName, d.name);
  set(labels_.lbtvProvider, d.provider);
  set(labels_.lbtvSource, d.source);
  set(labels_.lbtvPosition, d.position);
  set(labels_.lbtvPolarisation, d.polarisation);
  set(labels_.lbtvFrequency, d.frequency);
  set(labels_.lbtvSymbolrate, d.symbolrate);
}

void TwinView::emptySummary() {
  for (QLabel* label : {labels_.lbtvName, labels_.lbtvProvider, labels_.lbtvSource, labels_.lbtvPosition,
                        labels_.lbtvPolarisation, labels_.lbtvFrequency, labels_.lbtvSymbolrate})
    if (label) label->clear();
}

void TwinView::btSearchTwVClick() {
  if (rowCount() == 0) return;
  emit searchRequested();
}

void TwinView::resetForClose() {
  key_ = snd::kTwinSortNone;
  position_ = 0;
  list_->setNodes({});
  useModel(main_);
  {
    QSignalBlocker block(cbbSort_);
    cbbSort_->setCurrentIndex(0);
  }
  emptySummary();
}

// --- searching the twin tree ---

std::optional<SearchCursor> TwinView::searchStart(bool fromCurrent) const {
  if (!sorted()) return mirrorSearch_.searchStart(fromCurrent);
  const auto& nodes = list_->nodes();
  if (nodes.empty()) return std::nullopt;
  size_t at = 0;
  if (fromCurrent) at = selectedPosition().value_or(0);
  return SearchCursor{nodes[at], at};
}

std::optional<snd::SearchHit> TwinView::searchFind(const SearchCursor& from,
                                                   const snd::SearchMatcher& matcher) const {
  if (!sorted()) return mirrorSearch_.searchFind(from, matcher);
  return snd::FindInList(list_->nodes(), from.index, matcher);
}

std::optional<SearchCursor> TwinView::searchAfter(const snd::SearchHit& hit) const {
  if (!sorted()) return mirrorSearch_.searchAfter(hit);
  const auto& nodes = list_->nodes();
  if (hit.index + 1 >= nodes.size()) return std::nullopt;
  return SearchCursor{nodes[hit.index + 1], hit.index + 1};
}

void TwinView::searchSelect(const snd::SearchHit& hit) {
  if (!sorted()) {
    mirrorSearch_.searchSelect(hit);
    return;
  }
  QModelIndex index = list_->index(int(hit.index), 0);
  tvTwin_->setCurrentIndex(index);
  tvTwin_->scrollTo(index);
}

std::optional<SearchCursor> TwinView::searchSelected() const {
  if (!sorted()) return mirrorSearch_.searchSelected();
  const std::optional<size_t> at = selectedPosition();
  const auto& nodes = list_->nodes();
  if (!at || *at >= nodes.size()) return std::nullopt;
  return SearchCursor{nodes[*at], *at};
}

std::optional<snd::SearchHit> TwinView::searchFindBefore(const std::optional<SearchCursor>& before,
                                                         const snd::SearchMatcher& matcher) const {
  if (!sorted()) return mirrorSearch_.searchFindBefore(before, matcher);
  const auto& nodes = list_->nodes();
  if (nodes.empty() || (before && before->index == 0)) return std::nullopt;
  return snd::findPreviousInList(nodes, before ? before->index - 1 : nodes.size() - 1, matcher);
}

}  // namespace snd::ui

#include "moc_twinview.cpp"
