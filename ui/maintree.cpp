/*
 * Lets the user select, rename, drag, delete and bulk-remove nodes of the channel tree. Renames,
 * drops and deletions run a document command inside an undo step; its result goes through finish()
 * to the apply hook or to applyResult(), which updates expansion and selection and calls further
 * hooks. Drags from this tree and from an attached twin view start in one event filter and share
 * dragSource_, set for the length of the drag. Around a model reset the tree notes expansion and
 * selection and puts them back. The removal menu borrows the tree's hooks.
 */
#include "ui/maintree.h"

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
#include <QStyledItemDelegate>
#include <QTimer>

#include "model/undo.h"
#include "ui/nodeindex.h"
#include "model/field_edit.h"
#include "ui/editmessages.h"
#include "ui/textcodec.h"
#include "ui/translation.h"

namespace snd::ui {

namespace {

// Hands the typed text to the tree's rename rule instead of the model.
class RenameDelegate : public QStyledItemDelegate {
 public:
  explicit RenameDelegate(MainTree* tree) : QStyledItemDelegate(tree), tree_(tree) {}
  // The model argument stays unused: tvMainEdited() checks the text and renames through a command,
  // so the change gets its undo step. An editor that is no QLineEdit changes nothing.
  void setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const override {
    if (auto* line = qobject_cast<QLineEdit*>(editor)) tree_->tvMainEdited(NodeOfIndex(index), line->text());
  }

 private:
  MainTree* tree_;
};

// The band at each edge where a resting drag scrolls the list, in pixels.
constexpr int kScrollBand = 15;
constexpr int kScrollIntervalMs = 100;

}  // namespace

MainTree::MainTree(QWidget* parent) : QTreeView(parent), scrollTimer_(new QTimer(this)) {
  setObjectName("tvMain");
  scrollTimer_->setObjectName("ScrollTimer");
  scrollTimer_->setInterval(kScrollIntervalMs);
  connect(scrollTimer_, &QTimer::timeout, this, &MainTree::ScrollTimerTimer);
  setHeaderHidden(true);
  // Ctrl+click, Shift+click, Shift+arrows; Ctrl+A selects within a group.
  setSelectionMode(QAbstractItemView::ExtendedSelection);
  // Besides the platform's edit key, a click on a node already selected opens the name for
  // editing.
  setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
  // setItemDelegate() takes no ownership; the tree deletes the delegate because it is its parent.
  setItemDelegate(new RenameDelegate(this));
  setAcceptDrops(true);
  viewport()->setAcceptDrops(true);
  setDropIndicatorShown(false);
  // Our own timer scrolls by siblings while a drag rests at an edge.
  setAutoScroll(false);
  // DropOnly keeps the view from starting drags of its own; eventFilter() and runDrag() start them
  // instead.
  setDragDropMode(QAbstractItemView::DropOnly);
  // Mouse events arrive at the viewport, not at the tree widget, so the filter has to sit there.
  viewport()->installEventFilter(this);
}

MainTree::~MainTree() = default;

// Both pointers are kept without ownership and may be null: without a document the commands do
// nothing, without a codec texts count as UTF-8.
void MainTree::setDocument(snd::Document* doc, const TextCodec* codec) {
  doc_ = doc;
  codec_ = codec;
}

void MainTree::setModel(QAbstractItemModel* model) {
  // Without this, setting the same model again would connect both slots twice, and the second
  // rememberState() or restoreState() would run on state already used.
  if (QAbstractItemModel* old = this->model()) {
    disconnect(old, &QAbstractItemModel::modelAboutToBeReset, this, &MainTree::rememberState);
    disconnect(old, &QAbstractItemModel::modelReset, this, &MainTree::restoreState);
  }
  QTreeView::setModel(model);
  if (!model) return;
  // After the view's own handling, which forgets expansion and selection.
  connect(model, &QAbstractItemModel::modelAboutToBeReset, this, &MainTree::rememberState);
  connect(model, &QAbstractItemModel::modelReset, this, &MainTree::restoreState);
}

// Moves the drag filter from the former twin's viewport to the new one; a null tvTwin just
// detaches. standsFor is called at the drop, so it answers for that moment and not for the time of
// attaching.
void MainTree::attachTwin(QTreeView* tvTwin, std::function<snd::Node*()> standsFor) {
  if (twinViewport_) twinViewport_->removeEventFilter(this);
  twin_ = tvTwin;
  twinViewport_ = tvTwin ? tvTwin->viewport() : nullptr;
  twinStandsFor_ = std::move(standsFor);
  if (twinViewport_) twinViewport_->installEventFilter(this);
}

snd::Node* MainTree::selectedNode() const {
  if (!selectionModel()) return nullptr;
  const QModelIndex current = currentIndex();
  // Ctrl+click can leave the current node unselected; then the first selected row stands in for
  // it.
  if (current.isValid() && selectionModel()->isSelected(current)) return NodeOfIndex(current);
  const QModelIndexList rows = selectionModel()->selectedRows();
  return rows.isEmpty() ? nullptr : NodeOfIndex(rows.first());
}

std::vector<snd::Node*> MainTree::selectedNodes() const {
  std::vector<snd::Node*> nodes;
  if (!selectionModel()) return nodes;
  for (const QModelIndex& index : selectionModel()->selectedRows())
    if (snd::Node* n = NodeOfIndex(index)) nodes.push_back(n);
  return nodes;
}

// The first node becomes the current one and is scrolled to; the others only join the selection.
// An empty list goes to selectNode() as null.
void MainTree::selectNodes(const std::vector<snd::Node*>& nodes) {
  if (nodes.empty() || !selectionModel()) {
    selectNode(nullptr);
    return;
  }
  selectNode(nodes.front());
  if (nodes.size() == 1) return;
  QItemSelection more;
  for (size_t i = 1; i < nodes.size(); ++i) {
    const QModelIndex index = IndexOfNode(model(), nodes[i]);
    if (index.isValid()) more.select(index, index);
  }
  // Select without Clear keeps the node chosen above, and passing the rest as one selection
  // changes it in a single step. The current index does not move.
  selectionModel()->select(more, QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

void MainTree::selectNode(snd::Node* node) {
  QModelIndex index = IndexOfNode(model(), node);
  if (!index.isValid()) {
    // clear() drops the current index along with the selection, so selectedNode() gives null
    // afterwards.
    if (selectionModel()) selectionModel()->clear();
    return;
  }
  // This node alone, whatever modifier keys are down.
  selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  scrollTo(index);
}

// The returned function looks up the expansion when it is called, not when it is made. It holds
// this, so it must not outlive the tree.
snd::IsExpandedFn MainTree::expandedFn() const {
  return [this](const snd::Node& node) { return isExpanded(IndexOfNode(model(), &node)); };
}

QString MainTree::decode(const std::string& text) const {
  return codec_ ? codec_->decode(text) : QString::fromStdString(text);
}

// A set apply hook replaces applyResult() altogether, so the hook has to see to the view update
// itself.
void MainTree::finish(const snd::CommandResult& result) {
  if (hooks.apply)
    hooks.apply(result);
  else
    applyResult(result);
}

void MainTree::applyResult(const snd::CommandResult& result) {
  // Collapsing goes first: a node found in both lists ends up expanded.
  if (result.treeState) {
    for (snd::Node* node : result.treeState->collapse) collapse(IndexOfNode(model(), node));
    for (snd::Node* node : result.treeState->expand) expand(IndexOfNode(model(), node));
  }
  // Selection precedes the hooks below, so refreshDetails and focusName find the new node
  // selected. A result without select leaves the selection alone, and its expand flag then has no
  // effect.
  if (result.select) {
    std::vector<snd::Node*> nodes{result.select};
    nodes.insert(nodes.end(), result.alsoSelect.begin(), result.alsoSelect.end());
    selectNodes(nodes);
  }
  if (result.expand && result.select) expand(IndexOfNode(model(), result.select));
  if (result.refresh && hooks.refreshDetails) hooks.refreshDetails();
  if (result.focusName && hooks.focusName) hooks.focusName();
  if (!result.message.empty() && hooks.message)
    hooks.message(translated(result.message));
}

// --- across a reset of the model ---

void MainTree::rememberState() {
  // Cleared before the early returns, so a reset with keepState_ off cannot leave state from an
  // earlier one behind.
  expanded_.clear();
  selectedBeforeReset_ = nullptr;
  if (!keepState_) return;
  selectedBeforeReset_ = selectedNode();
  if (!doc_) return;
  // Expansion is noted by text and for top-level nodes only, since node objects may be replaced
  // during the reset. Two expanded groups of the same name make one entry, and both match it
  // later.
  for (const snd::NodePtr& top : doc_->TopLevel())
    if (top->HasChildren() && isExpanded(IndexOfNode(model(), top.get()))) expanded_.insert(top->Text);
}

void MainTree::restoreState() {
  if (!doc_ || !keepState_) return;
  // The remembered pointer may refer to a node that is gone, so it is only compared with the nodes
  // now in the document, at both levels, and not followed until it is found there. The walk has no
  // early exit because it also expands groups.
  bool alive = false;
  for (const snd::NodePtr& top : doc_->TopLevel()) {
    if (top.get() == selectedBeforeReset_) alive = true;
    for (const snd::NodePtr& child : top->Children)
      if (child.get() == selectedBeforeReset_) alive = true;
    if (!expanded_.empty() && top->HasChildren() && expanded_.count(top->Text))
      expand(IndexOfNode(model(), top.get()));
  }
  expanded_.clear();
  if (alive) selectNode(selectedBeforeReset_);
  selectedBeforeReset_ = nullptr;
}

// --- drag and drop ---

void MainTree::tvMainStartDrag() { dragSource_ = DragFrom::Main; }
// dragSource_ tells the drop handlers where a running drag came from; None makes them turn a drag
// away.
void MainTree::tvTwinStartDrag() { dragSource_ = DragFrom::Twin; }

void MainTree::tvMainEndDrag() {
  dragSource_ = DragFrom::None;
  scrollTimer_->stop();
}

void MainTree::tvTwinEndDrag() {
  dragSource_ = DragFrom::None;
  scrollTimer_->stop();
}

void MainTree::tvMainExit() { scrollTimer_->stop(); }

// pos is in the tree widget's coordinates, because height() is the widget's. With a height of 400,
// y = 14 scrolls up, y = 386 scrolls down (400 - 386 = 14), and y = 385 stops the timer. start()
// on a running timer begins the interval anew, so the list scrolls once the mouse rests for 100
// ms.
bool MainTree::tvMainDragOver(const QPoint& pos) {
  if (pos.y() < kScrollBand) {
    scrollUp_ = true;
    scrollTimer_->start();
  } else if (height() - pos.y() < kScrollBand) {
    scrollUp_ = false;
    scrollTimer_->start();
  } else {
    scrollTimer_->stop();
  }
  return true;
}

void MainTree::ScrollTimerTimer() {
  // The entry at the top edge moves on to its neighbour on the same level: below an expanded group
  // at the top comes the next group, past its channels. At the first or last sibling the list
  // stays put.
  const QModelIndex top = indexAt(QPoint(1, 1));
  if (!top.isValid()) return;
  const QModelIndex next = top.siblingAtRow(top.row() + (scrollUp_ ? -1 : 1));
  if (next.isValid()) scrollTo(next, QAbstractItemView::PositionAtTop);
}

// pos is in viewport coordinates. A point left of the entry, in its indentation, or below the last
// row is no target.
snd::Node* MainTree::dropTargetAt(const QPoint& pos) const {
  const QModelIndex index = indexAt(pos);
  if (!index.isValid()) return nullptr;
  const QRect row = visualRect(index);  // starts after the node's indentation
  if (pos.y() < row.top() || pos.y() > row.bottom() || pos.x() < row.left()) return nullptr;
  return NodeOfIndex(index);
}

// Returns true only if the document changed. Nothing happens without a document, a running drag, a
// dragged node or a target other than that node.
bool MainTree::tvMainDragDrop(const QPoint& pos) {
  if (!doc_ || dragSource_ == DragFrom::None) return false;
  snd::Node* dragged = nullptr;
  std::vector<snd::Node*> several;
  if (dragSource_ == DragFrom::Main) {
    dragged = selectedNode();
    several = selectedNodes();
  } else {
    // A twin drag also needs a selected node in this tree. several stays empty here, so the
    // single-node branch below handles it.
    if (!selectedNode() || !twinStandsFor_) return false;
    dragged = twinStandsFor_();
  }
  if (!dragged) return false;
  snd::Node* target = dropTargetAt(pos);
  if (!target || target == dragged) return false;
  if (hooks.beforeCommand) hooks.beforeCommand();
  snd::CommandResult result;
  if (several.size() > 1) {
    // The whole selection goes, in list order; onto one of its own nodes nothing moves.
    snd::UndoStep step(*doc_, tr("Move %n nodes", nullptr, int(several.size())).toStdString());
    result = snd::DropNodes(*doc_, several, target);
  } else {
    // The label is built before the move, from the text the node has now. The step ends with this
    // block, so finish() runs outside it.
    snd::UndoStep step(*doc_, tr("Move '%1'").arg(decode(dragged->Text)).toStdString());
    result = snd::DropNode(*doc_, dragged, target);
  }
  if (!result.changed) return false;
  finish(result);
  return true;
}

// The format alone is not enough: dragSource_ is set only while runDrag() is at work, so a drag
// begun elsewhere, such as files from a file manager, is refused.
bool MainTree::ownDrag(const QMimeData* mime) const {
  return dragSource_ != DragFrom::None && mime && mime->hasFormat(QString::fromLatin1(kNodeMimeType));
}

void MainTree::dragEnterEvent(QDragEnterEvent* event) {
  if (!ownDrag(event->mimeData())) {
    // Qt offers an ignored enter event to the parent widgets, which may take the drag themselves.
    event->ignore();
    return;
  }
  event->setDropAction(Qt::MoveAction);
  event->accept();
}

void MainTree::dragMoveEvent(QDragMoveEvent* event) {
  if (!ownDrag(event->mimeData())) {
    event->ignore();
    return;
  }
  // The event's position counts from the viewport; tvMainDragOver() measures against the whole
  // widget, hence the mapping. The drop below needs viewport coordinates and passes the position
  // on as it is.
  tvMainDragOver(viewport()->mapTo(this, event->position().toPoint()));
  event->setDropAction(Qt::MoveAction);
  event->accept();
}

void MainTree::dragLeaveEvent(QDragLeaveEvent* event) {
  // Leaving the tree leaves the scroll bands too.
  scrollTimer_->stop();
  QTreeView::dragLeaveEvent(event);
}

void MainTree::dropEvent(QDropEvent* event) {
  if (!ownDrag(event->mimeData())) {
    event->ignore();
    return;
  }
  scrollTimer_->stop();
  tvMainDragDrop(event->position().toPoint());
  event->setDropAction(Qt::MoveAction);
  event->accept();
}

// Runs one drag from start to end. Without a twin view, or with None, it does nothing.
void MainTree::runDrag(DragFrom from) {
  QTreeView* source = from == DragFrom::Twin ? twin_.data() : this;
  if (!source || from == DragFrom::None) return;
  if (from == DragFrom::Twin) tvTwinStartDrag(); else tvMainStartDrag();
  auto* mime = new QMimeData;
  mime->setData(QString::fromLatin1(kNodeMimeType), from == DragFrom::Twin ? "tvTwin" : "tvMain");
  auto* drag = new QDrag(source);
  // The drag object takes ownership of the mime data, and Qt disposes of the drag object once the
  // drag is over.
  drag->setMimeData(mime);
  const QModelIndex current = source->currentIndex();
  const QIcon icon = current.data(Qt::DecorationRole).value<QIcon>();
  if (!icon.isNull()) drag->setPixmap(icon.pixmap(16, 16));
  // exec() returns when the drag has ended, and dropEvent() runs while it waits. dragSource_ must
  // therefore be set before this call and reset only after it, also when nothing was dropped.
  drag->exec(Qt::MoveAction);
  if (from == DragFrom::Twin) tvTwinEndDrag(); else tvMainEndDrag();
}

// Turns press, move and release in either viewport into a drag. A left press on an entry is noted,
// moves are held back until the mouse has gone far enough, and a release forgets the press. Other
// objects and events pass to the base class.
bool MainTree::eventFilter(QObject* watched, QEvent* event) {
  const bool mine = watched == viewport();
  const bool twin = twinViewport_ && watched == twinViewport_.data();
  const QEvent::Type type = event->type();
  if ((!mine && !twin) ||
      (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease))
    return QTreeView::eventFilter(watched, event);
  QTreeView* view = mine ? static_cast<QTreeView*>(this) : twin_.data();
  if (!view) return QTreeView::eventFilter(watched, event);
  switch (type) {
    case QEvent::MouseButtonPress: {
      auto* e = static_cast<QMouseEvent*>(event);
      // A press with another button or on empty space leaves this null, so the moves after it
      // start no drag.
      pressedIn_ = nullptr;
      if (e->button() == Qt::LeftButton && view->indexAt(e->position().toPoint()).isValid()) {
        pressPos_ = e->position().toPoint();
        pressedIn_ = watched;
      }
      break;
    }
    case QEvent::MouseMove: {
      auto* e = static_cast<QMouseEvent*>(event);
      if (pressedIn_ == watched && (e->buttons() & Qt::LeftButton) &&
          !(mine && state() == QAbstractItemView::EditingState)) {
        // The distance is the sum of both directions: with a start distance of 10, a move of 6
        // right and 4 down is enough.
        if ((e->position().toPoint() - pressPos_).manhattanLength() >= QApplication::startDragDistance()) {
          // Reset before the drag begins: the release that ends a drag goes to the drag, not to
          // this viewport, and would otherwise leave the press noted.
          pressedIn_ = nullptr;
          runDrag(mine ? DragFrom::Main : DragFrom::Twin);
        }
        // The node pressed on is the one dragged: the view must not move
        // the selection along with the mouse first.
        return true;
      }
      break;
    }
    case QEvent::MouseButtonRelease:
      pressedIn_ = nullptr;
      break;
    default:
      break;
  }
  return QTreeView::eventFilter(watched, event);
}

// --- focus, keys, mouse ---

void MainTree::focusOutEvent(QFocusEvent* event) {
  // The scroll timer must not run on once the tree has lost the focus.
  tvMainExit();
  QTreeView::focusOutEvent(event);
}

void MainTree::tvMainKeyUp(int key) {
  if (key != Qt::Key_Delete || !doc_) return;
  snd::Node* node = selectedNode();
  if (!node) return;
  // The nodes are collected before the confirmation, so the hook is shown exactly the set that is
  // deleted. If it declines, neither an undo step nor a change is made.
  const std::vector<snd::Node*> nodes = selectedNodes();
  if (hooks.beforeCommand) hooks.beforeCommand();
  if (hooks.confirmRemoval && !hooks.confirmRemoval({nodes.begin(), nodes.end()})) return;
  snd::CommandResult result;
  {
    snd::UndoStep step(*doc_, tr("Delete").toStdString());
    result = nodes.size() > 1 ? snd::DeleteNodes(*doc_, nodes) : snd::Delete(*doc_, node);
  }
  finish(result);
}

void MainTree::keyReleaseEvent(QKeyEvent* event) {
  // One deletion per press: a held key repeats its release too.
  if (!event->isAutoRepeat() && state() != QAbstractItemView::EditingState) tvMainKeyUp(event->key());
  QTreeView::keyReleaseEvent(event);
}


// A right press is not passed to the base class, which would apply its own selection rules. On
// empty space it changes nothing.
void MainTree::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::RightButton) {
    // A right click selects the node under the mouse before the menu opens;
    // on a node of a selection of several, the selection stays.
    const QModelIndex index = indexAt(event->position().toPoint());
    if (index.isValid() && selectionModel() && selectionModel()->isSelected(index))
      selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
    else if (index.isValid())
      setCurrentIndex(index);
    event->accept();
    return;
  }
  QTreeView::mousePressEvent(event);
}

void MainTree::contextMenuEvent(QContextMenuEvent* event) {
  if (!popup_) return;
  event->accept();
  // From the keyboard the menu opens at the entry, not where the mouse is.
  if (event->reason() == QContextMenuEvent::Keyboard) {
    openPopupAtCurrent();
    return;
  }
  popup_->popup(event->globalPos());
}

void MainTree::keyPressEvent(QKeyEvent* event) {
  if (event == QKeySequence::SelectAll && selectionModel()) {
    // Within the current node's group: its channels (or the top level).
    const QModelIndex current = currentIndex();
    const QModelIndex parent = current.isValid() ? current.parent() : QModelIndex();
    const int rows = model() ? model()->rowCount(parent) : 0;
    if (rows > 0) {
      // A range needs two corners under the same parent: for a group of 12 channels these are rows
      // 0 and 11. select() leaves the current node as it is.
      const QItemSelection all(model()->index(0, 0, parent), model()->index(rows - 1, 0, parent));
      selectionModel()->select(all, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
    event->accept();
    return;
  }
  const bool menuKey = event->key() == Qt::Key_Menu && event->modifiers() == Qt::NoModifier;
  const bool shiftF10 = event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier;
  // While a name is being edited these keys stay with the base class.
  if ((menuKey || shiftF10) && state() != QAbstractItemView::EditingState) {
    event->accept();
    openPopupAtCurrent();
    return;
  }
  QTreeView::keyPressEvent(event);
}

void MainTree::openPopupAtCurrent() {
  if (!popup_) return;
  const QModelIndex current = currentIndex();
  QPoint at = viewport()->rect().topLeft();
  if (current.isValid()) {
    // Scrolled to first, since visualRect() gives a usable place only for an entry in view.
    // Without a current entry the menu opens at the viewport's top left corner.
    scrollTo(current);
    at = visualRect(current).bottomLeft();
  }
  popup_->popup(viewport()->mapToGlobal(at));
}

void MainTree::setEmptyHint(const QString& hint) {
  emptyHint_ = hint;
  setAccessibleDescription(hint);
  // The hint is painted on the viewport, so that is what needs the repaint.
  viewport()->update();
}

void MainTree::paintEvent(QPaintEvent* event) {
  QTreeView::paintEvent(event);
  // Drawn after the base class has painted, and only while there are no rows; having no model
  // counts as empty.
  if (emptyHint_.isEmpty() || (model() && model()->rowCount() > 0)) return;
  QPainter painter(viewport());
  painter.setPen(palette().color(QPalette::Disabled, QPalette::Text));
  const QRect room = viewport()->rect().adjusted(12, 12, -12, -12);
  painter.drawText(room, Qt::AlignCenter | Qt::TextWordWrap, emptyHint_);
}

// --- renaming ---

void MainTree::tvMainEdited(snd::Node* node, const QString& text) {
  if (!doc_ || !node) return;
  // Refused before anything changes, saying why: what the line's encoding
  // cannot hold, and what the name rule keeps out of a line.
  std::optional<std::string> bytes = codec_ ? codec_->encode(*node, text) : text.toStdString();
  // An empty optional means the text does not fit the encoding of this node's line; the node stays
  // as it was.
  if (!bytes) {
    if (hooks.refused) hooks.refused(EditMessages::notInLatin1(text));
    return;
  }
  snd::EditRefusal why = snd::EditRefusal::None;
  // A text equal to the present one skips the rule, so confirming a name unchanged is not refused,
  // whatever it holds.
  if (*bytes != node->Text && !snd::CheckNameText(*bytes, node->IsGroup(), node->Text, true, &why)) {
    if (hooks.refused) hooks.refused(EditMessages::refusal(why, text));
    return;
  }
  snd::CommandResult result;
  {
    // The label names the old text, so it has to be built before RenameNode() replaces it.
    snd::UndoStep step(*doc_, tr("Rename '%1'").arg(decode(node->Text)).toStdString());
    result = snd::RenameNode(*doc_, node, *bytes);
  }
  finish(result);
}

// --- "Remove ..." ---

namespace {

// Finds an entry by object name before adding one, so a menu that already has its entries gets no
// doubles.
QAction* FindOrAdd(QMenu* menu, const char* name, const QString& caption) {
  for (QAction* a : menu->actions())
    if (a->objectName() == QLatin1String(name)) return a;
  QAction* a = menu->addAction(caption);
  a->setObjectName(QString::fromLatin1(name));
  return a;
}

}  // namespace

// The object names are the link to entries made elsewhere: MainWindow::buildMenus() uses the same
// ones. doc, codec and tree are kept, not owned, and must outlive this object; a null tree just
// means no hooks and no selection.
RemoveMenu::RemoveMenu(snd::Document& doc, const TextCodec& codec, QMenu* miRemove, MainTree* tree, QObject* parent)
    : QObject(parent), doc_(doc), codec_(codec), miRemove_(miRemove), tree_(tree) {
  connect(FindOrAdd(miRemove_, "miRemTV", tr("&TV Channels")), &QAction::triggered, this, &RemoveMenu::miRemTVClick);
  connect(FindOrAdd(miRemove_, "miRemRadio", tr("&Radio Channels")), &QAction::triggered, this,
          &RemoveMenu::miRemRadioClick);
  connect(FindOrAdd(miRemove_, "miRemData", tr("&Data Channels")), &QAction::triggered, this,
          &RemoveMenu::miRemOtherClick);
  connect(FindOrAdd(miRemove_, "miRemEncrypted", tr("&Encrypted Channels")), &QAction::triggered, this,
          &RemoveMenu::miRemEncryptedClick);
  miRemSource_ = miRemove_->findChild<QMenu*>("miRemSource", Qt::FindDirectChildrenOnly);
  if (!miRemSource_) {
    miRemSource_ = new QMenu(tr("&Source"), miRemove_);
    miRemSource_->setObjectName("miRemSource");
    miRemove_->addMenu(miRemSource_);
  }
  // The list of sources follows the document, so it is rebuilt whenever the menu is about to open.
  connect(miRemove_, &QMenu::aboutToShow, this, &RemoveMenu::miRemoveClick);
}

void RemoveMenu::miRemoveClick() {
  miRemSource_->clear();  // deletes the old items
  for (const std::string& source : snd::CollectSources(doc_)) {
    QString caption = codec_.decode(source);
    QAction* item = miRemSource_->addAction(QString(caption).replace('&', "&&"));
    // source is captured by value because the loop variable is gone when the entry is clicked. The
    // lambda keeps the raw text, as the caption is decoded and has its "&" doubled.
    connect(item, &QAction::triggered, this, [this, source] { removeSource(source); });
  }
}

// The order matters: pending work is settled by before(), then the user is asked, then the step
// opens. A refusal leaves no undo step.
void RemoveMenu::removeKind(snd::ChannelKind kind, const QString& caption) {
  before();
  if (!allowed([kind](const snd::sndChannels& rec) { return snd::IsKind(rec, kind); })) return;
  {
    snd::UndoStep step(doc_, tr("Remove %1").arg(caption).toStdString());
    snd::RemoveKind(doc_, kind);
  }
  finish();
}

void RemoveMenu::miRemTVClick() { removeKind(snd::ChannelKind::TV, tr("TV Channels")); }
void RemoveMenu::miRemRadioClick() { removeKind(snd::ChannelKind::Radio, tr("Radio Channels")); }
void RemoveMenu::miRemOtherClick() { removeKind(snd::ChannelKind::Data, tr("Data Channels")); }
void RemoveMenu::miRemEncryptedClick() { removeKind(snd::ChannelKind::Encrypted, tr("Encrypted Channels")); }

void RemoveMenu::removeSource(const std::string& source) {
  before();
  if (!allowed([&source](const snd::sndChannels& rec) { return rec.Source == source; })) return;
  {
    snd::UndoStep step(doc_, tr("Remove %1").arg(codec_.decode(source)).toStdString());
    snd::RemoveSource(doc_, source);
  }
  finish();
}

// goes is the test for the channels that would leave. Groups are not counted, and if no channel
// matches, or no hook is set, the removal goes ahead without a question.
template <class Goes>
bool RemoveMenu::allowed(Goes&& goes) {
  if (!tree_ || !tree_->hooks.confirmRemoval) return true;
  std::unordered_set<const snd::Node*> leaving;
  doc_.ForEach([&](const snd::Node& node) {
    if (!node.IsGroup() && goes(node.Rec)) leaving.insert(&node);
  });
  return leaving.empty() || tree_->hooks.confirmRemoval(leaving);
}

void RemoveMenu::before() {
  if (tree_ && tree_->hooks.beforeCommand) tree_->hooks.beforeCommand();
}

void RemoveMenu::finish() {
  // The selected node survives unless it was removed; then the first node.
  if (tree_) {
    if (!tree_->selectedNode() && !doc_.Empty()) tree_->selectNode(doc_.First());
    if (tree_->hooks.refreshDetails) tree_->hooks.refreshDetails();
  }
}

}  // namespace snd::ui

#include "moc_maintree.cpp"
