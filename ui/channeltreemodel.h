// SPDX-License-Identifier: GPL-2.0-or-later
// The document as a Qt item model: mainTree (and the twin view) look at the
// sendora::Document through this adapter, which is the document's listener.
//
// An index's internal pointer is its sendora::Node; its row is Node::Row. Each
// primitive of the document arrives as the matching begin/end pair, so a
// single edit touches one row and never rebuilds the tree; a batch of the
// document (loading, a merge, a sorted import) is one model reset.
#pragma once

#include <QAbstractItemModel>
#include <QModelIndexList>
#include <QPointer>
#include <QStringList>
#include <functional>
#include <string>
#include <vector>

#include "model/document/document.h"
#include "model/document/tree_commands.h"

class QMimeData;
class QWidget;

namespace sendora::ui {

class TextCodec;

class ChannelTreeModel : public QAbstractItemModel, public sendora::DocumentListener {
  Q_OBJECT
 public:
  // Listens to doc until destroyed. The codec decodes node texts for display.
  ChannelTreeModel(sendora::Document& doc, const TextCodec& codec, QObject* parent = nullptr);
  ~ChannelTreeModel() override;

  sendora::Document& document() const { return m_doc; }
  QModelIndex indexOf(const sendora::Node* node) const;  // invalid for none

  // The rule of the document's item models (this one, the twin view's
  // sorted list, a test's): an index's internal pointer is its node, its
  // row Node::Row. The tree pieces of the window rely on nothing else, so
  // these work with any model that keeps that rule.
  static sendora::Node* nodeOfIndex(const QModelIndex& index) {
    return index.isValid() ? static_cast<sendora::Node*>(index.internalPointer()) : nullptr;
  }
  // Invalid for none. Constant time: no search.
  static QModelIndex indexOfNode(const QAbstractItemModel* model, const sendora::Node* node) {
    if (!model || !node) return {};
    QModelIndex parent = node->parent ? model->index(int(node->parent->row), 0) : QModelIndex();
    return model->index(int(node->row), 0, parent);
  }

  QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
  QModelIndex parent(const QModelIndex& child) const override;
  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  bool hasChildren(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  // Renames the node in place (Qt::EditRole) by the list's name rule, as one
  // undo step; false when refused (renameRefused says why; the view tells
  // the user).
  bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

  // Drags carry the nodes (nodeMimeData); a drop of them on a node moves
  // them by the list's drop rules (model/document/drag_drop.h) as one undo step, and
  // is refused when nothing would move. parent is the node dropped on; row
  // and column are not used. Channel lines (channelLinesMimeData) dropped on
  // a node become new channels there, as one undo step.
  QStringList mimeTypes() const override;
  QMimeData* mimeData(const QModelIndexList& indexes) const override;
  Qt::DropActions supportedDragActions() const override { return Qt::MoveAction; }
  Qt::DropActions supportedDropActions() const override { return Qt::MoveAction; }
  bool canDropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                       const QModelIndex& parent) const override;
  bool dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                    const QModelIndex& parent) override;

  // --- what drags carry (channeltreemodel_mime.cpp); only drags of this process are dropped ---
  // A drag of nodes between the trees: the process it started in and where
  // each dragged node sits (its group's row and its own row), so a drop
  // finds the same nodes again in constant time each. This model and the
  // twin view's sorted list write it.
  static constexpr char kNodeMimeType[] = "application/x-sendora-node";
  static QStringList nodeMimeTypes();
  // The nodes of the indexes (internal pointers, see nodeOfIndex), each
  // once, in list order. Invalid indexes are left out.
  static QMimeData* nodeMimeData(const QModelIndexList& indexes);
  // The nodes a drag of this process carries, in list order; empty for any
  // other drag (another program, another run of this one, places gone).
  static std::vector<sendora::Node*> nodesOfMimeData(const sendora::Document& doc, const QMimeData* mime);
  // A drag of channel lines that are not in the list (the channels a
  // comparison found only in the other list): dropped on the tree, each
  // line becomes a new channel there, read as the reader reads it.
  static constexpr char kChannelLinesMimeType[] = "application/x-sendora-channel-lines";
  // The lines, each one channel line without a line end.
  static QMimeData* channelLinesMimeData(const std::vector<std::string>& lines);
  // The lines a drag of this process carries; empty for any other drag.
  static std::vector<std::string> channelLinesOfMimeData(const QMimeData* mime);
  static bool hasChannelLines(const QMimeData* mime);

  // What a comparison marks (ui/comparepanel.h): a node's value for a role
  // (colours, tool tip) in place of the usual one; an invalid one keeps that.
  using RowMarks = std::function<QVariant(const sendora::Node& node, int role)>;
  void setRowMarks(RowMarks marks) { m_rowMarks = std::move(marks); }
 signals:
  void renumberedSignal();
  void modifiedChangedSignal(bool modified);
  // A change made through the model (a rename, a drop) and what the view does next.
  void commandDone(const sendora::CommandResult& result);
  // A rename was refused, and why: the view says so and opens the editor
  // again with the text, to be corrected.
  void renameRefused(const QModelIndex& index, const QString& typed, const QString& why);

 protected:
  // sendora::DocumentListener
  void beginInsert(sendora::Node* parent, size_t first, size_t count) override;
  void endInsert() override;
  void beginRemove(sendora::Node* parent, size_t first, size_t count) override;
  void endRemove() override;
  void beginMove(sendora::Node* from, size_t row, sendora::Node* to, size_t destRow) override;
  void endMove() override;
  void nodeChanged(sendora::Node* node) override;
  void beginBatch() override;
  void endBatch() override;
  void renumbered() override;
  void modifiedChanged(bool modified) override;

 private:
  sendora::Document& m_doc;
  const TextCodec& m_codec;
  bool m_moving = false;  // beginMoveRows refused a no-op move
  RowMarks m_rowMarks;
};

}  // namespace sendora::ui
