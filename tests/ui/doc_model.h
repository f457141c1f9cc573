// SPDX-License-Identifier: GPL-2.0-or-later
// A bare item model over a document for the tree pieces' tests: the index's
// internal pointer is the node, its row Node::Row, every change a begin/end
// pair, a batch a reset.
#pragma once

#include <QAbstractItemModel>
#include <QIcon>
#include <functional>

#include "model/document/document.h"
#include "ui/textcodec.h"

namespace sendora::ui::test {

class DocModel : public QAbstractItemModel, public sendora::DocumentListener {
 public:
  // The document is held by reference and used again in the destructor, so it must outlive the
  // model.
  explicit DocModel(sendora::Document& doc) : m_doc(doc) { m_doc.setListener(this); }
  ~DocModel() override {
    // Another listener may have been set since; clearing without this check would cut that one
    // off.
    if (m_doc.listener() == this) m_doc.setListener(nullptr);
  }
  std::function<void(bool)> onModified;  // the window refreshes the twin view here
  // A null node and an invalid index stand for each other, so the top-level nodes are the children
  // of null.
  sendora::Node* nodeOf(const QModelIndex& i) const { return i.isValid() ? static_cast<sendora::Node*>(i.internalPointer()) : nullptr; }
  QModelIndex indexOf(const sendora::Node* n) const { return n ? createIndex(int(n->row), 0, n) : QModelIndex(); }
  QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override {
    if (row < 0 || column != 0 || parent.column() > 0) return {};
    const sendora::NodeList& list = m_doc.childrenOf(nodeOf(parent));
    return size_t(row) < list.size() ? createIndex(row, 0, list[size_t(row)].get()) : QModelIndex();
  }
  QModelIndex parent(const QModelIndex& child) const override {
    sendora::Node* n = nodeOf(child);
    return n ? indexOf(n->parent) : QModelIndex();
  }
  int rowCount(const QModelIndex& parent = {}) const override {
    return parent.column() > 0 ? 0 : int(m_doc.childrenOf(nodeOf(parent)).size());
  }
  int columnCount(const QModelIndex& = {}) const override { return 1; }
  QVariant data(const QModelIndex& index, int role) const override {
    sendora::Node* n = nodeOf(index);
    if (!n || (role != Qt::DisplayRole && role != Qt::EditRole)) return {};
    return m_codec.decode(n->text);
  }
  Qt::ItemFlags flags(const QModelIndex& index) const override {
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable : Qt::NoItemFlags;
  }
 protected:
  void beginInsert(sendora::Node* p, size_t first, size_t count) override {
    // Qt counts the last row in: first 2 and count 3 announce rows 2 to 4. A count of 0 would put
    // the last row before the first, which Qt does not allow.
    beginInsertRows(indexOf(p), int(first), int(first + count - 1));
  }
  void endInsert() override { endInsertRows(); }
  void beginRemove(sendora::Node* p, size_t first, size_t count) override {
    beginRemoveRows(indexOf(p), int(first), int(first + count - 1));
  }
  void endRemove() override { endRemoveRows(); }
  void beginMove(sendora::Node* from, size_t row, sendora::Node* to, size_t destRow) override {
    // beginMoveRows() refuses a move that leaves the row in place, such as row 1 to destination 1
    // or 2 under the same parent, and one into the node's own subtree. No row move is open then,
    // so a reset is begun instead, and endMove() must close whichever was begun.
    m_moving = beginMoveRows(indexOf(from), int(row), int(row), indexOf(to), int(destRow));
    if (!m_moving) beginResetModel();
  }
  void endMove() override {
    if (m_moving) endMoveRows(); else endResetModel();
  }
  void nodeChanged(sendora::Node* n) override {
    QModelIndex i = indexOf(n);
    emit dataChanged(i, i);
  }
  // Indexes taken before a batch, persistent ones included, are invalid after it; get them again
  // through indexOf().
  void beginBatch() override { beginResetModel(); }
  void endBatch() override { endResetModel(); }
  void modifiedChanged(bool m) override {
    if (onModified) onModified(m);
  }

 private:
  sendora::Document& m_doc;
  sendora::ui::TextCodec m_codec;
  bool m_moving = false;
};

}  // namespace sendora::ui::test
