// SPDX-License-Identifier: GPL-2.0-or-later
#include "ui/channeltreeview.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDrag>
#include <QDragEnterEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QTimer>
#include <memory>

#include "ui/editmessages.h"
#include "ui/channeltreemodel.h"
#include "ui/translation.h"

namespace sendora::ui {

namespace {

// The band at each edge where a resting drag scrolls the list, in pixels.
constexpr int kScrollBand = 15;
// One sibling per tick, so a resting drag moves the list by at most ten entries a second.
constexpr int kScrollIntervalMs = 100;

}  // namespace

ChannelTreeView::ChannelTreeView(QWidget* parent) : QTreeView(parent), m_scrollTimer(new QTimer(this)) {
  setObjectName("tvMain");
  m_scrollTimer->setObjectName("ScrollTimer");
  m_scrollTimer->setInterval(kScrollIntervalMs);
  connect(m_scrollTimer, &QTimer::timeout, this, &ChannelTreeView::scrollStep);
  setHeaderHidden(true);
  // Ctrl+click, Shift+click, Shift+arrows; Ctrl+A selects within a group.
  setSelectionMode(QAbstractItemView::ExtendedSelection);
  // Renaming starts with F2 or a double click, never with a click on the
  // selected row: the next Delete or Ctrl+Z would edit the text instead.
  setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::DoubleClicked);
  // Qt's own drag: a press on a row and a move start it (startDrag), with
  // what the model's mimeData() writes; a drop goes to the model's
  // canDropMimeData()/dropMimeData() with the node under the mouse.
  setDragEnabled(true);
  setDragDropMode(QAbstractItemView::DragDrop);
  setDefaultDropAction(Qt::MoveAction);
  setDropIndicatorShown(false);
  // Our own timer scrolls by siblings while a drag rests at an edge (the
  // drag events below never reach Qt's); auto scroll stays on, as it also
  // keeps the current row in view.
  setAutoScroll(true);
}

ChannelTreeView::~ChannelTreeView() = default;

// The document is not owned: the pointer is kept as given and the destructor leaves it alone, so
// it must stay valid for as long as it is set.
void ChannelTreeView::setDocument(sendora::Document* doc) { m_doc = doc; }

void ChannelTreeView::setModel(QAbstractItemModel* model) {
  if (QAbstractItemModel* old = this->model()) {
    disconnect(old, &QAbstractItemModel::modelAboutToBeReset, this, &ChannelTreeView::rememberState);
    disconnect(old, &QAbstractItemModel::modelReset, this, &ChannelTreeView::restoreState);
    if (auto* tree = qobject_cast<ChannelTreeModel*>(old)) {
      disconnect(tree, &ChannelTreeModel::commandDone, this, &ChannelTreeView::applyResult);
      disconnect(tree, &ChannelTreeModel::renameRefused, this, &ChannelTreeView::renameRefused);
    }
  }
  QTreeView::setModel(model);
  if (!model) return;
  // After the view's own handling, which forgets expansion and selection.
  connect(model, &QAbstractItemModel::modelAboutToBeReset, this, &ChannelTreeView::rememberState);
  connect(model, &QAbstractItemModel::modelReset, this, &ChannelTreeView::restoreState);
  // A rename typed in place goes through the model; what it did comes back here.
  if (auto* tree = qobject_cast<ChannelTreeModel*>(model)) {
    connect(tree, &ChannelTreeModel::commandDone, this, &ChannelTreeView::applyResult);
    connect(tree, &ChannelTreeModel::renameRefused, this, &ChannelTreeView::renameRefused);
  }
}

void ChannelTreeView::setPrompts(Prompts* prompts, QWidget* dialogParent) {
  m_prompts = prompts;
  m_dialogParent = dialogParent;
}

void ChannelTreeView::renameRefused(const QModelIndex& index, const QString& typed, const QString& why) {
  if (m_prompts) m_prompts->error(m_dialogParent, EditMessages::caption(), why);
  // Only a text typed into this view's editor; it opens again once the
  // refused one has closed, unless the row went meanwhile.
  if (state() != QAbstractItemView::EditingState) return;
  const QPersistentModelIndex row(index);
  QTimer::singleShot(0, this, [this, row, typed] {
    if (!row.isValid() || state() == QAbstractItemView::EditingState) return;
    setCurrentIndex(row);
    if (!edit(row, QAbstractItemView::AllEditTriggers, nullptr)) return;
    if (auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget()); editor && viewport()->isAncestorOf(editor))
      editor->setText(typed);
  });
}

// Null detaches. The filter comes off the old twin's viewport first, so that tree's mouse events
// no longer pass through here.
void ChannelTreeView::attachTwin(QTreeView* twinTree) {
  if (m_twinViewport) m_twinViewport->removeEventFilter(this);
  m_twin = twinTree;
  m_twinViewport = twinTree ? twinTree->viewport() : nullptr;
  if (m_twinViewport) m_twinViewport->installEventFilter(this);
}

sendora::Node* ChannelTreeView::selectedNode() const {
  if (!selectionModel()) return nullptr;
  const QModelIndex current = currentIndex();
  if (current.isValid() && selectionModel()->isSelected(current)) return ChannelTreeModel::nodeOfIndex(current);
  const QModelIndexList rows = selectionModel()->selectedRows();
  return rows.isEmpty() ? nullptr : ChannelTreeModel::nodeOfIndex(rows.first());
}

std::vector<sendora::Node*> ChannelTreeView::selectedNodes() const {
  std::vector<sendora::Node*> nodes;
  if (!selectionModel()) return nodes;
  // Range by range: Qt's selectedRows() looks every row up in every range,
  // which is slow for a selection across many groups.
  for (const QItemSelectionRange& range : selectionModel()->selection()) {
    for (int row = range.top(); row <= range.bottom(); ++row)
      if (sendora::Node* n = ChannelTreeModel::nodeOfIndex(model()->index(row, 0, range.parent()))) nodes.push_back(n);
  }
  return nodes;
}

void ChannelTreeView::selectNodes(const std::vector<sendora::Node*>& nodes) {
  if (nodes.empty() || !selectionModel()) {
    selectNode(nullptr);
    return;
  }
  selectNode(nodes.front());
  if (nodes.size() == 1) return;
  // Runs of neighbouring rows make one range each. Qt's selection model
  // looks a row up range by range, so beyond a few hundred ranges only the
  // first node is selected (an undo of a big removal brings back thousands
  // of scattered channels).
  constexpr qsizetype kMaxRanges = 256;
  QItemSelection more;
  QModelIndex first, last;
  auto flush = [&] {
    if (first.isValid()) more.append(QItemSelectionRange(first, last));
  };
  for (size_t i = 1; i < nodes.size(); ++i) {
    const QModelIndex index = ChannelTreeModel::indexOfNode(model(), nodes[i]);
    if (!index.isValid()) continue;
    if (last.isValid() && index.parent() == last.parent() && index.row() == last.row() + 1) {
      last = index;
      continue;
    }
    flush();
    if (more.size() >= kMaxRanges) return;
    first = last = index;
  }
  flush();
  selectionModel()->select(more, QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

void ChannelTreeView::selectNode(const sendora::Node* node) {
  QModelIndex index = ChannelTreeModel::indexOfNode(model(), node);
  if (!index.isValid()) {
    if (selectionModel()) selectionModel()->clear();
    return;
  }
  // This node alone, whatever modifier keys are down.
  selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  scrollTo(index);
}

sendora::IsExpandedFn ChannelTreeView::expandedFn() const {
  return [this](const sendora::Node& node) { return isExpanded(ChannelTreeModel::indexOfNode(model(), &node)); };
}

bool ChannelTreeView::confirmRemoval(const std::unordered_set<const sendora::Node*>& leaving) const {
  return !m_confirmRemoval || m_confirmRemoval(leaving);
}

void ChannelTreeView::applyResult(const sendora::CommandResult& result) {
  if (result.treeState) {
    for (sendora::Node* node : result.treeState->expand) expand(ChannelTreeModel::indexOfNode(model(), node));
    for (sendora::Node* node : result.treeState->collapse) collapse(ChannelTreeModel::indexOfNode(model(), node));
  }
  if (result.select) {
    std::vector<sendora::Node*> nodes{result.select};
    nodes.insert(nodes.end(), result.alsoSelect.begin(), result.alsoSelect.end());
    selectNodes(nodes);
    if (result.expand) expand(ChannelTreeModel::indexOfNode(model(), result.select));
  }
  // A change renumbers: the shown node's number or count may be new even when
  // the selection stayed (or Qt moved it while the rows went).
  if (result.refresh || result.changed) emit detailsOutdated();
  if (result.focusName) emit nameFocusRequested();
  if (!result.message.empty()) emit messageRequested(translated(result.message));
  emit resultApplied(result);
}

// --- across a reset of the model ---

void ChannelTreeView::rememberState() {
  // Cleared even when nothing is remembered below, so that a later reset cannot bring back an
  // older state.
  m_viewState.clear();
  if (m_keepState && m_doc) m_viewState.remember(*this, *m_doc, selectedNode());
}

void ChannelTreeView::restoreState() {
  if (!m_doc || !m_keepState) return;
  if (sendora::Node* selected = m_viewState.restore(*this, *m_doc)) selectNode(selected);
}

// --- drag and drop ---

void ChannelTreeView::beginMainDrag() { m_dragSource = DragFrom::Main; }
void ChannelTreeView::beginTwinDrag() { m_dragSource = DragFrom::Twin; }

// A drag can end without a drop on this tree, so the scroll timer is stopped here as well.
void ChannelTreeView::endMainDrag() {
  m_dragSource = DragFrom::None;
  m_scrollTimer->stop();
}

void ChannelTreeView::endTwinDrag() {
  m_dragSource = DragFrom::None;
  m_scrollTimer->stop();
}

void ChannelTreeView::leaveTree() { m_scrollTimer->stop(); }

// Works from the tree's full height. At a height of 400, y from 0 to 14 scrolls up, 386 to 399
// scrolls down, and 15 to 385 stops the timer.
bool ChannelTreeView::dragOverAt(const QPoint& pos) {
  if (pos.y() < kScrollBand) {
    m_scrollUp = true;
    // start() on a running timer begins its interval again, so a step comes only when the mouse
    // has rested for 100 ms.
    m_scrollTimer->start();
  } else if (height() - pos.y() < kScrollBand) {
    m_scrollUp = false;
    m_scrollTimer->start();
  } else {
    m_scrollTimer->stop();
  }
  return true;
}

void ChannelTreeView::scrollStep() {
  const QModelIndex top = indexAt(QPoint(1, 1));
  if (!top.isValid()) return;
  // Steps go by siblings: from an open group at the top the next step is the following group, past
  // its channels. Before the first or after the last sibling the index is invalid and the list
  // stays put.
  const QModelIndex next = top.siblingAtRow(top.row() + (m_scrollUp ? -1 : 1));
  if (next.isValid()) scrollTo(next, QAbstractItemView::PositionAtTop);
}

sendora::Node* ChannelTreeView::dropTargetAt(const QPoint& pos) const {
  const QModelIndex index = indexAt(pos);
  if (!index.isValid()) return nullptr;
  const QRect row = visualRect(index);  // starts after the node's indentation
  if (pos.y() < row.top() || pos.y() > row.bottom() || pos.x() < row.left()) return nullptr;
  return ChannelTreeModel::nodeOfIndex(index);
}

QMimeData* ChannelTreeView::dragMimeData(DragFrom from) const {
  QModelIndexList indexes;
  const QTreeView* source = from == DragFrom::Twin ? m_twin.data() : this;
  if (!source || !source->model() || !source->selectionModel() || from == DragFrom::None) return nullptr;
  if (from == DragFrom::Twin) {
    // The twin's one selected node.
    const QModelIndexList rows = source->selectionModel()->selectedRows();
    if (!rows.isEmpty()) indexes.append(rows.first());
  } else if (const std::vector<sendora::Node*> several = selectedNodes(); several.size() > 1) {
    for (sendora::Node* node : several) indexes.append(ChannelTreeModel::indexOfNode(model(), node));
  } else if (sendora::Node* node = selectedNode()) {
    indexes.append(ChannelTreeModel::indexOfNode(model(), node));
  }
  if (indexes.isEmpty()) return nullptr;
  return source->model()->mimeData(indexes);
}

bool ChannelTreeView::dropNodeAt(const QPoint& pos, const QMimeData* mime) {
  if (!model() || m_dragSource == DragFrom::None) return false;
  std::unique_ptr<QMimeData> made;
  if (!mime) {
    made.reset(dragMimeData(m_dragSource));
    mime = made.get();
  }
  if (!mime) return false;
  sendora::Node* target = dropTargetAt(pos);
  const QModelIndex at = ChannelTreeModel::indexOfNode(model(), target);
  if (!target || !model()->canDropMimeData(mime, Qt::MoveAction, -1, -1, at)) return false;
  emit commandAboutToRun();
  // The model moves the nodes; what it did comes back through commandDone.
  return model()->dropMimeData(mime, Qt::MoveAction, -1, -1, at);
}

// Refuses anything while no drag of this tree or the twin is marked. The invalid index leaves the
// target out of the question; dropNodeAt asks again with the real one.
bool ChannelTreeView::ownDrag(const QMimeData* mime) const {
  return m_dragSource != DragFrom::None && mime && model() &&
         model()->canDropMimeData(mime, Qt::MoveAction, -1, -1, QModelIndex());
}

void ChannelTreeView::dragEnterEvent(QDragEnterEvent* event) {
  if (!ownDrag(event->mimeData())) {
    event->ignore();
    return;
  }
  event->setDropAction(Qt::MoveAction);
  event->accept();
}

void ChannelTreeView::dragMoveEvent(QDragMoveEvent* event) {
  if (!ownDrag(event->mimeData())) {
    event->ignore();
    return;
  }
  // The event counts from the viewport, the scroll bands from the tree's own edges.
  dragOverAt(viewport()->mapTo(this, event->position().toPoint()));
  event->setDropAction(Qt::MoveAction);
  event->accept();
}

void ChannelTreeView::dragLeaveEvent(QDragLeaveEvent* event) {
  // Leaving the tree leaves the scroll bands too.
  m_scrollTimer->stop();
  QTreeView::dragLeaveEvent(event);
}

void ChannelTreeView::dropEvent(QDropEvent* event) {
  if (!ownDrag(event->mimeData())) {
    event->ignore();
    return;
  }
  m_scrollTimer->stop();
  dropNodeAt(event->position().toPoint(), event->mimeData());
  // The move is done by the model in dropNodeAt. runDrag ignores what exec returns, so the
  // reported action removes nothing from the source.
  event->setDropAction(Qt::MoveAction);
  event->accept();
}

void ChannelTreeView::startDrag(Qt::DropActions supportedActions) {
  // While Qt's drag runs, this tree knows it is the source.
  beginMainDrag();
  QTreeView::startDrag(supportedActions);
  endMainDrag();
}

void ChannelTreeView::runDrag(DragFrom from) {
  QTreeView* source = from == DragFrom::Twin ? m_twin.data() : this;
  if (!source || from == DragFrom::None) return;
  // The source has to be marked before exec, because ownDrag turns every drag away while it is
  // None. Each way out below takes the mark off again.
  if (from == DragFrom::Twin) beginTwinDrag(); else beginMainDrag();
  QMimeData* mime = dragMimeData(from);
  if (!mime) {
    if (from == DragFrom::Twin) endTwinDrag(); else endMainDrag();
    return;
  }
  // QDrag takes over the data, and Qt deletes the drag object itself once the drag is over.
  auto* drag = new QDrag(source);
  drag->setMimeData(mime);
  const QModelIndex current = source->currentIndex();
  const QIcon icon = current.data(Qt::DecorationRole).value<QIcon>();
  if (!icon.isNull()) drag->setPixmap(icon.pixmap(16, 16));
  // Returns only when the drag has ended; this tree's drag and drop events arrive in the meantime.
  drag->exec(Qt::MoveAction);
  if (from == DragFrom::Twin) endTwinDrag(); else endMainDrag();
}

bool ChannelTreeView::eventFilter(QObject* watched, QEvent* event) {
  // A drag from the twin tree (a plain QTreeView) starts here, so that this
  // tree knows where it comes from before its QDrag exists.
  const bool twin = m_twinViewport && watched == m_twinViewport.data();
  const QEvent::Type type = event->type();
  if (!twin || (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease))
    return QTreeView::eventFilter(watched, event);
  QTreeView* view = m_twin.data();
  if (!view) return QTreeView::eventFilter(watched, event);
  switch (type) {
    case QEvent::MouseButtonPress: {
      auto* e = static_cast<QMouseEvent*>(event);
      m_pressedIn = nullptr;
      if (e->button() == Qt::LeftButton && view->indexAt(e->position().toPoint()).isValid()) {
        m_pressPos = e->position().toPoint();
        m_pressedIn = watched;
      }
      break;
    }
    case QEvent::MouseMove: {
      auto* e = static_cast<QMouseEvent*>(event);
      if (m_pressedIn == watched && (e->buttons() & Qt::LeftButton)) {
        if ((e->position().toPoint() - m_pressPos).manhattanLength() >= QApplication::startDragDistance()) {
          m_pressedIn = nullptr;
          runDrag(DragFrom::Twin);
        }
        // The node pressed on is the one dragged: the view must not move
        // the selection along with the mouse first.
        return true;
      }
      break;
    }
    case QEvent::MouseButtonRelease:
      m_pressedIn = nullptr;
      break;
    default:
      break;
  }
  return QTreeView::eventFilter(watched, event);
}

// --- focus, keys, mouse ---

void ChannelTreeView::focusOutEvent(QFocusEvent* event) {
  leaveTree();
  QTreeView::focusOutEvent(event);
}

void ChannelTreeView::handleKeyRelease(int key) {
  if (key != Qt::Key_Delete || !m_doc) return;
  sendora::Node* node = selectedNode();
  if (!node) return;
  const std::vector<sendora::Node*> nodes = selectedNodes();
  emit commandAboutToRun();
  if (!confirmRemoval({nodes.begin(), nodes.end()})) return;
  applyResult(nodes.size() > 1 ? sendora::deleteNodes(*m_doc, nodes) : sendora::deleteSelected(*m_doc, node));
}

void ChannelTreeView::keyReleaseEvent(QKeyEvent* event) {
  // One deletion per press: a held key repeats its release too.
  if (!event->isAutoRepeat() && state() != QAbstractItemView::EditingState) handleKeyRelease(event->key());
  QTreeView::keyReleaseEvent(event);
}


void ChannelTreeView::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::RightButton) {
    // A right click selects the node under the mouse before the menu opens;
    // on a node of a selection of several, the selection stays.
    const QModelIndex index = indexAt(event->position().toPoint());
    if (index.isValid() && selectionModel() && selectionModel()->isSelected(index))
      selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
    else if (index.isValid())
      setCurrentIndex(index);
    // The press stops here; the menu comes with the separate context menu event.
    event->accept();
    return;
  }
  QTreeView::mousePressEvent(event);
}

void ChannelTreeView::contextMenuEvent(QContextMenuEvent* event) {
  if (!m_popup) return;
  event->accept();
  // From the keyboard the menu opens at the entry, not where the mouse is.
  if (event->reason() == QContextMenuEvent::Keyboard) {
    openPopupAtCurrent();
    return;
  }
  m_popup->popup(event->globalPos());
}

void ChannelTreeView::keyPressEvent(QKeyEvent* event) {
  if (event == QKeySequence::SelectAll && selectionModel()) {
    // Within the current node's group: its channels (or the top level).
    const QModelIndex current = currentIndex();
    const QModelIndex parent = current.isValid() ? current.parent() : QModelIndex();
    // With the third channel of a group of 20 current, the parent is the group and rows 0 to 19
    // are selected. An empty tree gives 0 rows, and a range ending at row -1 must not be built.
    const int rows = model() ? model()->rowCount(parent) : 0;
    if (rows > 0) {
      const QItemSelection all(model()->index(0, 0, parent), model()->index(rows - 1, 0, parent));
      selectionModel()->select(all, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
    event->accept();
    return;
  }
  const bool menuKey = event->key() == Qt::Key_Menu && event->modifiers() == Qt::NoModifier;
  const bool shiftF10 = event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier;
  // While a name is being edited these keys go on to the base class.
  if ((menuKey || shiftF10) && state() != QAbstractItemView::EditingState) {
    event->accept();
    openPopupAtCurrent();
    return;
  }
  QTreeView::keyPressEvent(event);
}

void ChannelTreeView::openPopupAtCurrent() {
  if (!m_popup) return;
  const QModelIndex current = currentIndex();
  QPoint at = viewport()->rect().topLeft();
  if (current.isValid()) {
    // Scrolled to first, since the rectangle of an entry out of sight would put the menu in the
    // wrong place.
    scrollTo(current);
    at = visualRect(current).bottomLeft();
  }
  m_popup->popup(viewport()->mapToGlobal(at));
}

void ChannelTreeView::setEmptyHint(const QString& hint) {
  m_emptyHint = hint;
  setAccessibleDescription(hint);
  viewport()->update();
}

void ChannelTreeView::paintEvent(QPaintEvent* event) {
  QTreeView::paintEvent(event);
  // A tree without a model counts as empty too.
  if (m_emptyHint.isEmpty() || (model() && model()->rowCount() > 0)) return;
  // Opened after the base class has painted, because only one painter may be active on the
  // viewport at a time.
  QPainter painter(viewport());
  painter.setPen(palette().color(QPalette::Disabled, QPalette::Text));
  // Twelve pixels stay free on each side: a viewport 200 wide wraps the hint at 176.
  const QRect room = viewport()->rect().adjusted(12, 12, -12, -12);
  painter.drawText(room, Qt::AlignCenter | Qt::TextWordWrap, m_emptyHint);
}

}  // namespace sendora::ui

#include "moc_channeltreeview.cpp"
