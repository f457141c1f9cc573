// A bare item model over a document for the tree pieces' tests: the index's
// internal pointer is the node, its row Node::Row, every change a begin/end
// pair, a batch a reset.
#pragma once

#include <QAbstractItemModel>
#include <QIcon>
#include <functional>

#include "model/document.h"
#include "ui/textcodec.h"

namespace snd::ui::test {

class DocModel : public QAbstractItemModel, public snd::DocumentListener {
 public:
  explicit DocModel(snd::Document& doc) : doc_(doc) { doc_.SetListener(this); }
  ~DocModel() override {
    if (doc_.Listener() == this) doc_.SetListener(nullptr);
  }
  std::function<void(bool)> onModified;  // the window refreshes the twin view here
  snd::Node* nodeOf(const QModelIndex& i) const { return i.isValid() ? static_cast<snd::Node*>(i.internalPointer()) : nullptr; }
  QModelIndex indexOf(const snd::Node* n) const { return n ? createIndex(int(n->Row), 0, const_cast<snd::Node*>(n)) : QModelIndex(); }
  QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override {
    if (row < 0 || column != 0 || parent.column() > 0) return {};
    const snd::NodeList& list = doc_.ChildrenOf(nodeOf(parent));
    return size_t(row) < list.size() ? createIndex(row, 0, list[size_t(row)].get()) : QModelIndex();
  }
  QModelIndex parent(const QModelIndex& child) const override {
    snd::Node* n = nodeOf(child);
    return n ? indexOf(n->Parent) : QModelIndex();
  }
  int rowCount(const QModelIndex& parent = {}) const override {
    return parent.column() > 0 ? 0 : int(doc_.ChildrenOf(nodeOf(parent)).size());
  }
  int columnCount(const QModelIndex& = {}) const override { return 1; }
  QVariant data(const QModelIndex& index, int role) const override {
    snd::Node* n = nodeOf(index);
    if (!n || (role != Qt::DisplayRole && role != Qt::EditRole)) return {};
    return codec_.decode(n->Text);
  }
  Qt::ItemFlags flags(const QModelIndex& index) const override {
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable : Qt::NoItemFlags;
  }
 protected:
  void beginInsert(snd::Node* p, size_t first, size_t count) override {
    beginInsertRows(indexOf(p), int(first), int(first + count - 1));
  }
  void endInsert() override { endInsertRows(); }
  void beginRemove(snd::Node* p, size_t first, size_t count) override {
    beginRemoveRows(indexOf(p), int(first), int(first + count - 1));
  }
  void endRemove() override { endRemoveRows(); }
  void beginMove(snd::Node* from, size_t row, snd::Node* to, size_t destRow) override {
    moving_ = beginMoveRows(indexOf(from), int(row), int(row), indexOf(to), int(destRow));
    if (!moving_) beginResetModel();
  }
  void endMove() override {
    if (moving_) endMoveRows(); else endResetModel();
  }
  void nodeChanged(snd::Node* n) override {
    QModelIndex i = indexOf(n);
    emit dataChanged(i, i);
  }
  void beginBatch() override { beginResetModel(); }
  void endBatch() override { endResetModel(); }
  void modifiedChanged(bool m) override {
    if (onModified) onModified(m);
  }

 private:
  snd::Document& doc_;
  snd::ui::TextCodec codec_;
  bool moving_ = false;
};

}  // namespace snd::ui::test
