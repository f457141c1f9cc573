// SPDX-License-Identifier: GPL-2.0-or-later
#include "ui/twinview.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTreeView>
#include <QVBoxLayout>
#include <algorithm>
#include <tuple>

#include "model/document/search.h"
#include "ui/channeltreemodel.h"
#include "ui/resources.h"
#include "ui/textcodec.h"

namespace sendora::ui {

// --- the sorted list ---

TwinListModel::TwinListModel(QAbstractItemModel* source, QObject* parent)
    : QAbstractListModel(parent), m_source(source) {
  // The two "about to" signals matter here: they arrive while the nodes still exist and their
  // indexes can still be resolved.
  connect(m_source, &QAbstractItemModel::rowsAboutToBeRemoved, this, &TwinListModel::sourceRowsAboutToBeRemoved);
  connect(m_source, &QAbstractItemModel::modelAboutToBeReset, this, &TwinListModel::sourceAboutToBeReset);
  connect(m_source, &QAbstractItemModel::modelReset, this, &TwinListModel::sourceReset);
  connect(m_source, &QAbstractItemModel::dataChanged, this, &TwinListModel::sourceDataChanged);
}

// Replaces the whole list as one model reset, so indexes and selections held on the old rows end
// here. The caller decides the order; nothing is sorted in this class.
void TwinListModel::setNodes(std::vector<sendora::Node*> nodes) {
  beginResetModel();
  m_nodes = std::move(nodes);
  rebuildRows();
  endResetModel();
}

// m_rows is the inverse of m_nodes (nodes A, B, C give A→0, B→1, C→2) and has to be rebuilt after
// every change to m_nodes, or rowOf answers with stale rows.
void TwinListModel::rebuildRows() {
  m_rows.clear();
  m_rows.reserve(m_nodes.size());
  for (size_t i = 0; i < m_nodes.size(); ++i) m_rows.emplace(m_nodes[i], int(i));
}

// Looks the pointer up by address and never reads through it, so a null or unlisted node simply
// gives -1.
int TwinListModel::rowOf(const sendora::Node* node) const {
  auto it = m_rows.find(node);
  return it == m_rows.end() ? -1 : it->second;
}

// A valid parent has no rows because the list is flat. During a source reset the count is 0, which
// keeps views away from nodes that may be changing.
int TwinListModel::rowCount(const QModelIndex& parent) const {
  return (parent.isValid() || m_resetting) ? 0 : int(m_nodes.size());
}

QModelIndex TwinListModel::index(int row, int column, const QModelIndex& parent) const {
  if (parent.isValid() || column != 0 || row < 0 || size_t(row) >= m_nodes.size()) return {};
  // The node pointer travels in the index, which is how data() and the view's selection code get
  // back from a row to its node.
  return createIndex(row, 0, m_nodes[size_t(row)]);
}

QVariant TwinListModel::data(const QModelIndex& index, int role) const {
  sendora::Node* node = ChannelTreeModel::nodeOfIndex(index);
  if (!node || m_resetting) return {};
  // Both roles take the same path from here, so an edit request sees the custom label as well and
  // not the source's plain text.
  if (role == Qt::EditRole) role = Qt::DisplayRole;
  if (role == Qt::DisplayRole && m_label) return m_label(*node);
  // Everything but a custom label is asked of the source at the node's own place in the tree, so
  // no text or icon is stored here that could go out of date.
  return m_source->data(ChannelTreeModel::indexOfNode(m_source, node), role);
}

Qt::ItemFlags TwinListModel::flags(const QModelIndex& index) const {
  return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren | Qt::ItemIsDragEnabled
                         : Qt::NoItemFlags;
}

QStringList TwinListModel::mimeTypes() const { return ChannelTreeModel::nodeMimeTypes(); }

QMimeData* TwinListModel::mimeData(const QModelIndexList& indexes) const { return ChannelTreeModel::nodeMimeData(indexes); }

// Collects the nodes that are about to go. Removing a group takes its channels along without
// separate signals for them, so the direct children are added too; this has to run before the
// removal, while children() can still be read.
void TwinListModel::sourceRowsAboutToBeRemoved(const QModelIndex& parent, int first, int last) {
  if (m_nodes.empty()) return;
  std::unordered_set<const sendora::Node*> gone;
  for (int row = first; row <= last; ++row) {
    const sendora::Node* node = ChannelTreeModel::nodeOfIndex(m_source->index(row, 0, parent));
    if (!node) continue;
    gone.insert(node);
    for (const sendora::NodePtr& child : node->children()) gone.insert(child.get());
  }
  removeNodes(gone);
}

// Takes the given nodes out of the list, telling the views either run by run or in one layout
// change. Nodes that are not listed are ignored, and nothing is signalled when none is.
void TwinListModel::removeNodes(const std::unordered_set<const sendora::Node*>& gone) {
  std::vector<int> rows;
  for (const sendora::Node* node : gone) {
    int row = rowOf(node);
    if (row >= 0) rows.push_back(row);
  }
  if (rows.empty()) return;
  // The set yields its nodes in no particular order, while the merging below only works on
  // ascending rows.
  std::sort(rows.begin(), rows.end());
  // Runs of neighbouring rows, removed from the last; many scattered rows
  // are one filtering pass instead.
  std::vector<std::pair<int, int>> runs;
  // A row directly behind the last run extends it, any other starts a new one: rows 2, 3, 4, 7
  // become the runs (2,4) and (7,7).
  for (int row : rows) {
    if (!runs.empty() && runs.back().second + 1 == row) runs.back().second = row;
    else runs.emplace_back(row, row);
  }
  // Each run costs a pair of signals and a shift of all the rows behind it. Beyond 64 runs the
  // list is filtered once and announced as a layout change, in which the model itself must move
  // the persistent indexes.
  if (runs.size() > 64) {
    layoutAboutToBeChanged();
    // Taken before m_nodes changes, and kept in this order: changePersistentIndexList pairs the
    // old and new lists by position.
    const QModelIndexList before = persistentIndexList();
    std::vector<sendora::Node*> kept;
    kept.reserve(m_nodes.size() - rows.size());
    for (sendora::Node* node : m_nodes)
      if (!gone.count(node)) kept.push_back(node);
    m_nodes = std::move(kept);
    rebuildRows();
    QModelIndexList after;
    after.reserve(before.size());
    for (const QModelIndex& old : before) {
      // The row in the old index no longer applies, but its pointer still identifies the node,
      // whose new row comes from the rebuilt map. A removed node gets an invalid index.
      sendora::Node* node = static_cast<sendora::Node*>(old.internalPointer());
      int row = gone.count(node) ? -1 : rowOf(node);
      after.append(row < 0 ? QModelIndex() : index(row, 0));
    }
    changePersistentIndexList(before, after);
    layoutChanged();
    return;
  }
  // Going backwards keeps the remaining run positions right: with (2,4) and (7,7), erasing row 7
  // first leaves rows 2 to 4 where they were.
  for (auto it = runs.rbegin(); it != runs.rend(); ++it) {
    beginRemoveRows({}, it->first, it->second);
    m_nodes.erase(m_nodes.begin() + it->first, m_nodes.begin() + it->second + 1);
    endRemoveRows();
  }
  // Once for all runs, since every row behind a removed one has moved up.
  rebuildRows();
}

void TwinListModel::sourceAboutToBeReset() {
  // The document is about to change many nodes at once; until it is done no
  // node of the list may be looked at.
  beginResetModel();
  // From here until sourceReset, rowCount answers 0 and data answers nothing.
  m_resetting = true;
}

// Second half of the reset begun in sourceAboutToBeReset. It gathers the addresses of all top rows
// and their children from the source and drops every listed node not among them.
void TwinListModel::sourceReset() {
  // Keep the nodes still in the document, in their sorted order. Gone nodes
  // are only compared by address here, never looked at.
  std::unordered_set<const sendora::Node*> live;
  QModelIndex none;
  const int tops = m_source->rowCount(none);
  // Only a size hint; the set grows if the document has more nodes.
  live.reserve(m_nodes.size() + size_t(tops));
  for (int r = 0; r < tops; ++r) {
    QModelIndex top = m_source->index(r, 0, none);
    live.insert(ChannelTreeModel::nodeOfIndex(top));
    const int children = m_source->rowCount(top);
    for (int c = 0; c < children; ++c) live.insert(ChannelTreeModel::nodeOfIndex(m_source->index(c, 0, top)));
  }
  // erase_if keeps the survivors in their relative order, so no new sort is needed.
  std::erase_if(m_nodes, [&](sendora::Node* node) { return !live.count(node); });
  rebuildRows();
  // Cleared before endResetModel, because views read the rows again on that signal and would
  // otherwise find an empty list.
  m_resetting = false;
  endResetModel();
}

// Passes a change on to the row showing the same node. Unlisted nodes give -1 and are skipped. The
// row stays where it is even if the changed text would now sort elsewhere.
void TwinListModel::sourceDataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight) {
  if (m_resetting || m_nodes.empty()) return;
  for (int row = topLeft.row(); row <= bottomRight.row(); ++row) {
    int mine = rowOf(ChannelTreeModel::nodeOfIndex(m_source->index(row, 0, topLeft.parent())));
    if (mine >= 0) emit dataChanged(index(mine, 0), index(mine, 0));
  }
}

// --- the page ---

TwinView::TwinView(sendora::Document& doc, QAbstractItemModel* mainModel, const TextCodec& codec, QWidget* parent)
    : QWidget(parent),
      m_doc(doc),
      m_main(mainModel),
      m_codec(codec),
      m_twinTree(new QTreeView(this)),  // placed on the page by buildPage
      m_list(new TwinListModel(mainModel, this)),
      m_mirrorSearch(doc, m_twinTree) {
  setObjectName("tsTwinview");
  // Has to come before the connections below, as it creates the sort box and sets up the tree.
  buildPage();
  m_twinViewport = m_twinTree->viewport();
  m_twinViewport->installEventFilter(this);  // a right click selects
  // activated comes only from a choice by the user, so setting the box from code does not start a
  // sort.
  connect(m_twinSortBox, &QComboBox::activated, this, &TwinView::chooseSortKey);
  // Expanded groups of the mirror survive the document's batch changes,
  // which reset its model; they are recognised by their text.
  connect(m_main, &QAbstractItemModel::modelAboutToBeReset, this, &TwinView::rememberExpanded);
  // Connected before the view's own handlers, which pick a neighbour when
  // the selected row goes.
  connect(m_main, &QAbstractItemModel::rowsAboutToBeRemoved, this, [this] { m_removing = true; });
  // Between these two signals a change of selection is taken as the view's own doing; see
  // showSelectedDetails.
  connect(m_main, &QAbstractItemModel::rowsRemoved, this, [this] { m_removing = false; });
  // Last, because setModel is what connects the view's own handlers to the model, and the handlers
  // above must be ahead of them.
  useModel(m_main);
}

// Lays out the header on top, the tree on the left taking all spare width, and on the right a
// narrow column with the summary above the search and sort controls.
void TwinView::buildPage() {
  auto* pageLayout = new QVBoxLayout(this);
  pageLayout->setContentsMargins(0, 0, 0, 0);
  auto* twinFrame = new QFrame(this);
  twinFrame->setObjectName("pnTwinview");
  pageLayout->addWidget(twinFrame);

  auto* col = new QVBoxLayout(twinFrame);
  col->setContentsMargins(0, 0, 0, 6);
  col->addWidget(makeHeader(tr("Twinview"), "pnTwinviewheader", twinFrame));

  auto* row = new QHBoxLayout;
  row->setContentsMargins(8, 2, 8, 0);
  col->addLayout(row, 1);

  m_twinTree->setObjectName("tvTwin");
  m_twinTree->setAccessibleName(tr("Twin view"));
  m_twinTree->setHeaderHidden(true);
  // Lets the view measure one row for all, which pays off in long lists but requires every row to
  // be equally high.
  m_twinTree->setUniformRowHeights(true);
  m_twinTree->setIconSize(QSize(16, 16));
  m_twinTree->setEditTriggers(QAbstractItemView::NoEditTriggers);
  m_twinTree->setSelectionBehavior(QAbstractItemView::SelectRows);
  m_twinTree->setSelectionMode(QAbstractItemView::SingleSelection);
  m_twinTree->setAcceptDrops(false);
  m_twinTree->setDragDropMode(QAbstractItemView::NoDragDrop);
  m_twinTree->setContextMenuPolicy(Qt::NoContextMenu);
  row->addWidget(m_twinTree, 1);

  auto* side = new QVBoxLayout;
  row->addLayout(side, 0);

  auto* panel1 = new QFrame(twinFrame);
  panel1->setObjectName("Panel1");
  panel1->setFrameShape(QFrame::StyledPanel);
  panel1->setFixedWidth(139);
  auto* summary = new QVBoxLayout(panel1);
  summary->setSpacing(1);
  m_labels.name = new QLabel(panel1);
  m_labels.name->setObjectName("lbtvName");
  QFont bold = m_labels.name->font();
  bold.setBold(true);
  m_labels.name->setFont(bold);
  m_labels.name->setWordWrap(true);
  // Room for two lines is kept even for a short name, so the fields below don't jump between
  // channels. Measured after the bold font is set, since that is the font shown.
  m_labels.name->setMinimumHeight(2 * m_labels.name->fontMetrics().lineSpacing());
  m_labels.name->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  summary->addWidget(m_labels.name);
  // Each entry gives the caption, the object name of the value label and the m_labels field that
  // receives it; the loop below creates the label and stores it through that pointer.
  const std::tuple<QString, const char*, QLabel**> rows[] = {
      {tr("Provider:"), "lbtvProvider", &m_labels.provider},
      {tr("Source:"), "lbtvSource", &m_labels.source},
      {tr("Position:"), "lbtvPosition", &m_labels.position},
      {tr("Polarisation:"), "lbtvPolarisation", &m_labels.polarisation},
      {tr("Frequency:"), "lbtvFrequency", &m_labels.frequency},
      {tr("Symbol rate:"), "lbtvSymbolrate", &m_labels.symbolrate}};
  for (const auto& [caption, name, label] : rows) {
    auto* title = new QLabel(caption, panel1);
    // The suffix keeps the caption distinct from its value label, which carries the plain name.
    title->setObjectName(QString(name) + "Caption");
    QPalette pal = title->palette();
    pal.setColor(QPalette::WindowText, headerColour());
    title->setPalette(pal);
    auto* value = new QLabel(panel1);
    value->setObjectName(name);
    *label = value;
    value->setTextInteractionFlags(Qt::TextSelectableByMouse);
    value->setAccessibleName(caption);
    summary->addSpacing(4);
    summary->addWidget(title);
    summary->addWidget(value);
  }
  summary->addStretch(1);
  side->addWidget(panel1, 1);

  auto* panel2 = new QFrame(twinFrame);
  panel2->setObjectName("Panel2");
  panel2->setFrameShape(QFrame::StyledPanel);
  panel2->setFixedWidth(139);
  auto* tools = new QVBoxLayout(panel2);
  auto* searchButton = new QPushButton(toolIcon(ToolImage::Search), tr("Search"), panel2);
  searchButton->setObjectName("btSearchTwV");
  connect(searchButton, &QPushButton::clicked, this, &TwinView::searchTwin);
  tools->addWidget(searchButton);
  auto* sortLabel = new QLabel(tr("Sort by:"), panel2);
  sortLabel->setObjectName("lbSortBy");
  tools->addWidget(sortLabel);
  m_twinSortBox = new QComboBox(panel2);
  m_twinSortBox->setObjectName("cbbSort");
  // The order is a contract with twinSortKeyOfItem, which is given the item's number. "None" must
  // stay at 0, because chooseSortKey and resetForClose go back to that item.
  m_twinSortBox->addItems({tr("None"), tr("Name"), tr("Frequency"), tr("Provider")});
  m_twinSortBox->setCurrentIndex(0);
  sortLabel->setBuddy(m_twinSortBox);
  tools->addWidget(m_twinSortBox);
  side->addWidget(panel2, 0);
}

TwinView::~TwinView() = default;

// Switches the tree between the mirror (m_main) and the sorted list (m_list), then renews the
// connections that depend on it. Callers set m_key to match, since the other methods go by
// sorted() and not by the tree's model.
void TwinView::useModel(QAbstractItemModel* model) {
  QItemSelectionModel* old = m_twinTree->selectionModel();
  if (m_twinTree->model() != model || !old) {
    m_twinTree->setModel(model);
    // setModel gives the view a new selection model but does not delete the previous one.
    if (old && old != m_twinTree->selectionModel()) old->deleteLater();
  }
  // When the model was already shown, the selection model is still the same one, and without this
  // the details would be shown twice per selection.
  disconnect(m_selectionConnection);
  m_selectionConnection = connect(m_twinTree->selectionModel(), &QItemSelectionModel::selectionChanged, this,
                                 &TwinView::showSelectedDetails);
  // After the view's own handling of the reset, which collapses everything.
  disconnect(m_main, &QAbstractItemModel::modelReset, this, &TwinView::restoreExpanded);
  // Disconnecting and connecting again moves this slot behind the handlers setModel has just
  // added. It stays on m_main in sorted mode too, so that m_inReset is always cleared.
  connect(m_main, &QAbstractItemModel::modelReset, this, &TwinView::restoreExpanded);
}

// A right press selects the row under the pointer and is swallowed, so the tree never handles it
// itself. On empty space the selection stays as it is.
bool TwinView::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonPress && m_twinViewport && watched == m_twinViewport.data()) {
    auto* e = static_cast<QMouseEvent*>(event);
    if (e->button() == Qt::RightButton) {
      const QModelIndex index = m_twinTree->indexAt(e->position().toPoint());
      if (index.isValid()) m_twinTree->setCurrentIndex(index);
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

// Starts the reset bracket that restoreExpanded ends. The sorted list is flat, so there is nothing
// to remember for it.
void TwinView::rememberExpanded() {
  m_inReset = true;
  m_viewState.clear();
  // The mirror's selection is put back by refreshTwinView, by position.
  if (!sorted()) m_viewState.remember(*m_twinTree, m_doc, nullptr);
}

void TwinView::restoreExpanded() {
  // Cleared first, or the refresh below would only postpone itself again.
  m_inReset = false;
  if (!sorted()) m_viewState.restore(*m_twinTree, m_doc);
  m_viewState.clear();
  // However many refreshes were asked for during the reset, one is made now, after the groups are
  // expanded again.
  if (m_refreshPending) {
    m_refreshPending = false;
    refreshTwinView();
  }
}

size_t TwinView::rowCount() const { return sorted() ? m_list->nodes().size() : m_doc.nodeCount(); }

// Serves both modes, as the indexes of either model lead to the document's node.
sendora::Node* TwinView::selectedNode() const {
  QItemSelectionModel* sel = m_twinTree->selectionModel();
  if (!sel) return nullptr;
  const QModelIndexList rows = sel->selectedRows();
  return rows.isEmpty() ? nullptr : ChannelTreeModel::nodeOfIndex(rows.first());
}

// The number means different things per mode: the row of the sorted list, or the node's absolute
// index in the document. The two must not be mixed, which is why chooseSortKey resets m_position.
std::optional<size_t> TwinView::selectedPosition() const {
  sendora::Node* node = selectedNode();
  if (!node) return std::nullopt;
  if (sorted()) {
    int row = m_list->rowOf(node);
    return row < 0 ? std::nullopt : std::optional<size_t>(size_t(row));
  }
  return sendora::absoluteIndex(m_doc, node);
}

void TwinView::selectAt(size_t position) {
  QModelIndex index;
  if (sorted()) {
    index = m_list->index(int(position), 0);
  } else {
    index = ChannelTreeModel::indexOfNode(m_main, sendora::nodeAtAbsoluteIndex(m_doc, position));
  }
  if (!index.isValid()) return;
  // Selecting a row that is already selected and current raises no selectionChanged, so the
  // summary has to be filled directly here.
  if (m_twinTree->selectionModel()->isRowSelected(index.row(), index.parent()) && m_twinTree->currentIndex() == index) {
    showTwinDetails(ChannelTreeModel::nodeOfIndex(index));  // the view may have picked it itself while rows went
    return;
  }
  m_twinTree->setCurrentIndex(index);
  m_twinTree->scrollTo(index);
}

void TwinView::refreshTwinView() {
  if (m_inReset) {
    m_refreshPending = true;  // the views may not look at the model until the reset is over
    return;
  }
  // With m_position 5, a document of 6 nodes selects 5 again, while one of 5 nodes falls back to
  // 0.
  if (!m_doc.empty() && !sorted()) selectAt(m_position < m_doc.nodeCount() ? m_position : 0);
  // Also emitted when sorted or empty, where nothing was selected; a postponed refresh emits it
  // once it is carried out.
  emit refreshed();
}

// Takes the number of the box's item. With no rows to sort the box jumps back to "None" and the
// mode stays as it was.
void TwinView::chooseSortKey(int item) {
  if (rowCount() == 0) {
    QSignalBlocker block(m_twinSortBox);
    m_twinSortBox->setCurrentIndex(0);
    return;
  }
  if (item < 0) return;
  const sendora::TwinSortKey key = sendora::twinSortKeyOfItem(item);
  // The old position counted in the previous order and means nothing in the new one.
  m_position = 0;
  if (key == sendora::kTwinSortNone) {
    m_key = sendora::kTwinSortNone;
    // Empties the list so that it holds no node pointers while the mirror is shown.
    m_list->setNodes({});
    useModel(m_main);
    refreshTwinView();
    return;
  }
  // One pass to collect, one stable sort; no rebuild per node.
  std::vector<sendora::Node*> nodes = sendora::sortedTwinList(m_doc, key);
  m_key = key;
  // Sorted by provider, each row names its provider first.
  if (key == sendora::kTwinSortProvider)
    m_list->setLabel([this](const sendora::Node& node) {
      // Decoded each time the row is drawn, not stored, so later edits show up: provider X and
      // name Y give "X — Y".
      return m_codec.decode(node, node.rec.provider()) + QStringLiteral(" — ") + m_codec.decode(node, node.text);
    });
  else
    m_list->setLabel({});
  // After setLabel, so that views reading the rows again on this reset already get the new texts.
  m_list->setNodes(std::move(nodes));
  useModel(m_list);
}

// Runs on every change of selection. It records the position for the next refresh and fills the
// summary; without a selection both stay as they were.
void TwinView::showSelectedDetails() {
  sendora::Node* node = selectedNode();
  if (!node) return;
  // While rows are going m_position is left alone. If the node at 5 is deleted and the view moves
  // to a neighbour, the next refresh still selects whatever is now at 5.
  if (m_removing) {
    if (!sorted()) return;  // refreshTwinView puts the selection back at its position
  } else if (auto pos = selectedPosition()) {
    m_position = *pos;
  }
  showTwinDetails(node);
}

// Texts come from the record as raw strings and are decoded per node, because the codec takes the
// node into account.
void TwinView::showTwinDetails(sendora::Node* node) {
  if (!node) return;
  const sendora::TwinDetails d = sendora::twinDetailsOf(node->rec);
  auto set = [this, node](QLabel* label, const std::string& text) {
    if (label) label->setText(m_codec.decode(*node, text));
  };
  set(m_labels.name, d.name);
  set(m_labels.provider, d.provider);
  set(m_labels.source, d.source);
  set(m_labels.position, d.position);
  set(m_labels.polarisation, d.polarisation);
  set(m_labels.frequency, d.frequency);
  set(m_labels.symbolrate, d.symbolrate);
}

void TwinView::emptySummary() {
  for (QLabel* label : {m_labels.name, m_labels.provider, m_labels.source, m_labels.position, m_labels.polarisation,
                        m_labels.frequency, m_labels.symbolrate})
    if (label) label->clear();
}

void TwinView::searchTwin() {
  if (rowCount() == 0) return;
  emit searchRequested();
}

void TwinView::resetForClose() {
  // The key goes first, so that sorted() is already false while the list is emptied and the mirror
  // takes over.
  m_key = sendora::kTwinSortNone;
  m_position = 0;
  m_list->setNodes({});
  useModel(m_main);
  {
    QSignalBlocker block(m_twinSortBox);
    m_twinSortBox->setCurrentIndex(0);
  }
  // Last, so that nothing shown during the switch is left in the labels. Unlike choosing "None",
  // closing does not refresh and so selects nothing.
  emptySummary();
}

// --- searching the twin tree ---

std::optional<SearchCursor> TwinView::searchStart(bool fromCurrent) const {
  // In all the search methods the mirror passes the question on to m_mirrorSearch, while in sorted
  // mode a cursor's or hit's index is a row of m_list. Cursors and hits therefore belong to the
  // mode they were made in.
  if (!sorted()) return m_mirrorSearch.searchStart(fromCurrent);
  const auto& nodes = m_list->nodes();
  if (nodes.empty()) return std::nullopt;
  size_t at = 0;
  // Without a selection the search starts at the first row.
  if (fromCurrent) at = selectedPosition().value_or(0);
  return SearchCursor{nodes[at], at};
}

std::optional<sendora::SearchHit> TwinView::searchFind(const SearchCursor& from,
                                                   const sendora::SearchMatcher& matcher) const {
  if (!sorted()) return m_mirrorSearch.searchFind(from, matcher);
  return sendora::findInList(m_list->nodes(), from.index, matcher);
}

std::optional<SearchCursor> TwinView::searchAfter(const sendora::SearchHit& hit) const {
  if (!sorted()) return m_mirrorSearch.searchAfter(hit);
  const auto& nodes = m_list->nodes();
  // No wrapping round: in a list of 5, a hit at row 4 has nothing after it.
  if (hit.index + 1 >= nodes.size()) return std::nullopt;
  return SearchCursor{nodes[hit.index + 1], hit.index + 1};
}

void TwinView::searchSelect(const sendora::SearchHit& hit) {
  if (!sorted()) {
    m_mirrorSearch.searchSelect(hit);
    return;
  }
  QModelIndex index = m_list->index(int(hit.index), 0);
  m_twinTree->setCurrentIndex(index);
  m_twinTree->scrollTo(index);
}

std::optional<SearchCursor> TwinView::searchSelected() const {
  if (!sorted()) return m_mirrorSearch.searchSelected();
  // Unlike searchStart, a missing selection is reported as none and not replaced by the first row.
  const std::optional<size_t> at = selectedPosition();
  const auto& nodes = m_list->nodes();
  if (!at || *at >= nodes.size()) return std::nullopt;
  return SearchCursor{nodes[*at], *at};
}

std::optional<sendora::SearchHit> TwinView::searchFindBefore(const std::optional<SearchCursor>& before,
                                                         const sendora::SearchMatcher& matcher) const {
  if (!sorted()) return m_mirrorSearch.searchFindBefore(before, matcher);
  const auto& nodes = m_list->nodes();
  // Both cases would take 1 from 0 in the unsigned arithmetic below. Otherwise a cursor at row 3
  // searches back from row 2, and no cursor at all from the last row.
  if (nodes.empty() || (before && before->index == 0)) return std::nullopt;
  return sendora::findPreviousInList(nodes, before ? before->index - 1 : nodes.size() - 1, matcher);
}

size_t TwinView::lineOf(const sendora::SearchHit& hit) const {
  if (!sorted() || !hit.node) return m_mirrorSearch.lineOf(hit);
  return sendora::absoluteIndex(m_doc, hit.node) + 1;
}

}  // namespace sendora::ui

#include "moc_twinview.cpp"
