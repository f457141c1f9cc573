// SPDX-License-Identifier: GPL-2.0-or-later
// Indexes of the document's tree model and the nodes behind them.
//
// The document's item model keeps the sendora::Node as an index's internal
// pointer and Node::Row as its row; the tree pieces of the window rely on
// nothing else, so they work with any model that keeps that rule.
#pragma once

#include <QAbstractItemModel>
#include <QModelIndex>

#include "model/document/document.h"

namespace sendora::ui {

inline sendora::Node* nodeOfIndex(const QModelIndex& index) {
  return index.isValid() ? static_cast<sendora::Node*>(index.internalPointer()) : nullptr;
}

// Invalid for none. Constant time: no search.
inline QModelIndex indexOfNode(const QAbstractItemModel* model, const sendora::Node* node) {
  if (!model || !node) return {};
  QModelIndex parent = node->parent ? model->index(int(node->parent->row), 0) : QModelIndex();
  return model->index(int(node->row), 0, parent);
}

}  // namespace sendora::ui
