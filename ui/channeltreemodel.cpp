// SPDX-License-Identifier: GPL-2.0-or-later
#include "ui/channeltreemodel.h"

#include <QMimeData>
#include <QStringList>

#include "model/document/drag_drop.h"
#include "model/document/field_edit.h"
#include "model/vdr/vdr_check.h"
#include "ui/editmessages.h"
#include "ui/translation.h"
#include "ui/resources.h"
#include "ui/textcodec.h"

namespace sendora::ui {

// Presents the document to Qt's tree views and turns their edits into document commands. Queries
// read the document's nodes directly, with no copy kept here. A rename or a drop runs a command on
// the document, whose listener calls come back to the begin and end methods and become Qt's row
// signals; commandDone is emitted after the command has returned. The model holds the document and
// the codec by reference, so both must outlive it.
ChannelTreeModel::ChannelTreeModel(sendora::Document& doc, const TextCodec& codec, QObject* parent)
    : QAbstractItemModel(parent), m_doc(doc), m_codec(codec) {
  m_doc.setListener(this);
}

ChannelTreeModel::~ChannelTreeModel() {
  // The document has one listener at a time; if another has taken the place since, it must stay
  // registered.
  if (m_doc.listener() == this) m_doc.setListener(nullptr);
}

QModelIndex ChannelTreeModel::indexOf(const sendora::Node* node) const {
  if (!node) return {};
  // The row comes from the node itself, so no search is needed, but Node's row must be up to date
  // whenever an index is made.
  return createIndex(int(node->row), 0, node);
}

QModelIndex ChannelTreeModel::index(int row, int column, const QModelIndex& parent) const {
  if (row < 0 || column != 0 || parent.column() > 0) return {};
  // An invalid parent gives a null node here, which stands for the top level.
  const sendora::NodeList& list = m_doc.childrenOf(nodeOfIndex(parent));
  if (size_t(row) >= list.size()) return {};
  return createIndex(row, 0, list[size_t(row)].get());
}

QModelIndex ChannelTreeModel::parent(const QModelIndex& child) const {
  sendora::Node* node = nodeOfIndex(child);
  // A top-level node has no parent node, so indexOf returns the invalid index, which is how Qt
  // names the root.
  return node ? indexOf(node->parent) : QModelIndex();
}

int ChannelTreeModel::rowCount(const QModelIndex& parent) const {
  if (parent.column() > 0) return 0;
  return int(m_doc.childrenOf(nodeOfIndex(parent)).size());
}

int ChannelTreeModel::columnCount(const QModelIndex&) const { return 1; }

bool ChannelTreeModel::hasChildren(const QModelIndex& parent) const { return rowCount(parent) > 0; }

QVariant ChannelTreeModel::data(const QModelIndex& index, int role) const {
  sendora::Node* node = nodeOfIndex(index);
  if (!node) return {};
  if (m_rowMarks)
    if (QVariant mark = m_rowMarks(*node, role); mark.isValid()) return mark;
  switch (role) {
    case Qt::DisplayRole:
    // The editor gets the same text as the display, so a rename starts from what the user sees.
    case Qt::EditRole:
      return m_codec.decode(*node, node->text);
    case Qt::ToolTipRole:
      // A line VDR refuses says why.
      if (!node->isGroup() && node->rec.onlyVerbatim()) {
        if (const std::optional<sendora::Message> why = sendora::vdrRefusalOf(*node))
          return m_codec.decode(*node, node->text) + QLatin1Char('\n') + translated(*why);
      }
      return m_codec.decode(*node, node->text);
    case Qt::DecorationRole:
      return treeIcon(node->image);
    default:
      return {};
  }
}

Qt::ItemFlags ChannelTreeModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  // Editable for renaming in place in mainTree; the twin view never edits.
  return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable | Qt::ItemIsDragEnabled |
         Qt::ItemIsDropEnabled;
}

QStringList ChannelTreeModel::mimeTypes() const { return nodeMimeTypes(); }

QMimeData* ChannelTreeModel::mimeData(const QModelIndexList& indexes) const { return nodeMimeData(indexes); }

bool ChannelTreeModel::canDropMimeData(const QMimeData* data, Qt::DropAction action, int, int,
                                       const QModelIndex& parent) const {
  if (action != Qt::MoveAction) return false;
  // Reading the lines, not just testing the format, also turns away drags of another process and
  // broken data, as both read as empty.
  if (hasChannelLines(data)) return !channelLinesOfMimeData(data).empty();
  const std::vector<sendora::Node*> dragged = nodesOfMimeData(m_doc, data);
  if (dragged.empty()) return false;
  // Over no node the drag may go on; a drop there does nothing. One node
  // dropped on itself moves nowhere.
  sendora::Node* target = nodeOfIndex(parent);
  // A single node over itself is refused here. With two or more nodes the target may be one of
  // them; that case is left to dropNodes, which reports no change.
  return !target || dragged.size() > 1 || dragged.front() != target;
}

bool ChannelTreeModel::dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                                    const QModelIndex& parent) {
  sendora::Node* target = nodeOfIndex(parent);
  // A drag over empty space is accepted by canDropMimeData, so the missing target has to be caught
  // here, before the commands need it.
  if (!target || !canDropMimeData(data, action, row, column, parent)) return false;
  if (hasChannelLines(data)) {
    const std::vector<std::string> lines = channelLinesOfMimeData(data);
    emit commandDone(sendora::insertChannelLines(m_doc, lines, target));
    return true;
  }
  const std::vector<sendora::Node*> dragged = nodesOfMimeData(m_doc, data);
  // The whole selection goes, in list order; onto one of its own nodes nothing moves.
  const sendora::CommandResult result = sendora::dropNodes(m_doc, dragged, target);
  // Nothing moved, so the view gets no commandDone and the drop counts as refused.
  if (!result.changed) return false;
  emit commandDone(result);
  return true;
}

bool ChannelTreeModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  sendora::Node* node = nodeOfIndex(index);
  if (!node || role != Qt::EditRole) return false;
  const QString text = value.toString();
  // Refused before anything changes, saying why: what the line's encoding
  // cannot hold, and what the name rule keeps out of a line.
  std::optional<std::string> bytes = m_codec.encode(*node, text);
  if (!bytes) {
    emit renameRefused(index, text, EditMessages::notInLatin1(text));
    return false;
  }
  // renameNode reports a refusal through this; it is tested before the result is used.
  sendora::EditRefusal why = sendora::EditRefusal::None;
  const sendora::CommandResult result = sendora::renameNode(m_doc, node, *bytes, &why);
  if (why != sendora::EditRefusal::None) {
    emit renameRefused(index, text, EditMessages::refusal(why, text));
    return false;
  }
  emit commandDone(result);
  return true;
}

// Must be called before the document adds the nodes, since Qt expects the old row count until
// endInsert. Qt wants the last row inclusive: first 3 and count 2 give rows 3 to 4. A count of 0
// would put the last row before the first, so count must be at least 1.
void ChannelTreeModel::beginInsert(sendora::Node* parent, size_t first, size_t count) {
  beginInsertRows(indexOf(parent), int(first), int(first + count) - 1);
}

void ChannelTreeModel::endInsert() { endInsertRows(); }

// Called while the nodes are still in place, with the same inclusive last row as beginInsert.
void ChannelTreeModel::beginRemove(sendora::Node* parent, size_t first, size_t count) {
  beginRemoveRows(indexOf(parent), int(first), int(first + count) - 1);
}

void ChannelTreeModel::endRemove() { endRemoveRows(); }

// destRow goes to Qt as it is, so it must be the row to land before, counted before the move. To
// go down one place in its group, row 2 needs destRow 4; 2 or 3 would leave it where it is.
void ChannelTreeModel::beginMove(sendora::Node* from, size_t row, sendora::Node* to, size_t destRow) {
  // Qt refuses a move onto the node's own place; nothing changes then.
  m_moving = beginMoveRows(indexOf(from), int(row), int(row), indexOf(to), int(destRow));
}

void ChannelTreeModel::endMove() {
  // endMoveRows may only follow a beginMoveRows that was accepted, so a refused move ends without
  // it.
  if (m_moving) endMoveRows();
  m_moving = false;
}

void ChannelTreeModel::nodeChanged(sendora::Node* node) {
  QModelIndex idx = indexOf(node);
  // No roles are named, so views refresh text, icon and tool tip alike.
  emit dataChanged(idx, idx);
}

// A reset makes views drop their indexes, and with them the selection and the open groups;
// anything worth keeping must be saved as nodes, not indexes.
void ChannelTreeModel::beginBatch() { beginResetModel(); }

void ChannelTreeModel::endBatch() { endResetModel(); }

void ChannelTreeModel::renumbered() { emit renumberedSignal(); }

void ChannelTreeModel::modifiedChanged(bool modified) { emit modifiedChangedSignal(modified); }

}  // namespace sendora::ui
