/*
 * Shows the document's nodes to Qt views as a one-column tree and passes the document's change
 * notices on as model signals. Nothing is copied: an index carries the address of its node, and
 * text, icon and position are read from the node when asked for. The document calls a begin method
 * before it changes its nodes and the matching end method afterwards, and these pairs must not be
 * split or nested.
 */
#include "ui/treemodel.h"

#include "ui/resources.h"
#include "ui/textcodec.h"

namespace snd::ui {

// The document must outlive the model, because the destructor still calls it.
TreeModel::TreeModel(snd::Document& doc, const TextCodec& codec, QObject* parent)
    : QAbstractItemModel(parent), doc_(doc), codec_(codec) {
  doc_.SetListener(this);
}

TreeModel::~TreeModel() {
  // Another listener may have been set meanwhile; that one is left in place.
  if (doc_.Listener() == this) doc_.SetListener(nullptr);
}

snd::Node* TreeModel::nodeOf(const QModelIndex& index) const {
  return index.isValid() ? static_cast<snd::Node*>(index.internalPointer()) : nullptr;
}

// The row comes from the node itself, so node->Row must be up to date whenever this runs.
QModelIndex TreeModel::indexOf(const snd::Node* node) const {
  if (!node) return {};
  return createIndex(int(node->Row), 0, const_cast<snd::Node*>(node));
}

// The invalid root index becomes a null node, for which ChildrenOf() gives the top-level list.
QModelIndex TreeModel::index(int row, int column, const QModelIndex& parent) const {
  if (row < 0 || column != 0 || parent.column() > 0) return {};
  const snd::NodeList& list = doc_.ChildrenOf(nodeOf(parent));
  if (size_t(row) >= list.size()) return {};
  return createIndex(row, 0, list[size_t(row)].get());
}

QModelIndex TreeModel::parent(const QModelIndex& child) const {
  snd::Node* node = nodeOf(child);
  return node ? indexOf(node->Parent) : QModelIndex();
}

int TreeModel::rowCount(const QModelIndex& parent) const {
  if (parent.column() > 0) return 0;
  return int(doc_.ChildrenOf(nodeOf(parent)).size());
}

int TreeModel::columnCount(const QModelIndex&) const { return 1; }

bool TreeModel::hasChildren(const QModelIndex& parent) const { return rowCount(parent) > 0; }

QVariant TreeModel::data(const QModelIndex& index, int role) const {
  snd::Node* node = nodeOf(index);
  if (!node) return {};
  switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
    case Qt::ToolTipRole:
      return codec_.decode(*node, node->Text);
    case Qt::DecorationRole:
      return TreeIcon(node->Image);
    default:
      return {};
  }
}

Qt::ItemFlags TreeModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  // Editable for renaming in place in tvMain; the twin view never edits.
  return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
}

// Qt wants the last row inclusive: first 3 and count 2 announce rows 3 to 4.
void TreeModel::beginInsert(snd::Node* parent, size_t first, size_t count) {
  beginInsertRows(indexOf(parent), int(first), int(first + count) - 1);
}

void TreeModel::endInsert() { endInsertRows(); }

void TreeModel::beginRemove(snd::Node* parent, size_t first, size_t count) {
  beginRemoveRows(indexOf(parent), int(first), int(first + count) - 1);
}

void TreeModel::endRemove() { endRemoveRows(); }

// destRow is passed on unchanged, so it counts as Qt does, with the node still in place: moving
// row 1 behind row 2 of the same parent needs 3.
void TreeModel::beginMove(snd::Node* from, size_t row, snd::Node* to, size_t destRow) {
  // Qt refuses a move onto the node's own place; nothing changes then.
  moving_ = beginMoveRows(indexOf(from), int(row), int(row), indexOf(to), int(destRow));
}

// endMoveRows() may only follow an accepted beginMoveRows(), hence the flag.
void TreeModel::endMove() {
  if (moving_) endMoveRows();
  moving_ = false;
}

void TreeModel::nodeChanged(snd::Node* node) {
  QModelIndex idx = indexOf(node);
  emit dataChanged(idx, idx);
}

// A batch is a full reset, so views drop their indexes, selection and expansion.
void TreeModel::beginBatch() { beginResetModel(); }

void TreeModel::endBatch() { endResetModel(); }

void TreeModel::renumbered() { emit renumberedSignal(); }

void TreeModel::modifiedChanged(bool modified) { emit modifiedChangedSignal(modified); }

}  // namespace snd::ui
