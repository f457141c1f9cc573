// Indexes of the document's tree model and the nodes behind them.
//
// The document's item model keeps the snd::Node as an index's internal
// pointer and Node::Row as its row; the tree pieces of the window rely on
// nothing else, so they work with any model that keeps that rule.
#pragma once

#include <QAbstractItemModel>
#include <QModelIndex>

#include "model/document.h"

namespace snd::ui {

inline snd::Node* NodeOfIndex(const QModelIndex& index) {
  return index.isValid() ? static_cast<snd::Node*>(index.internalPointer()) : nullptr;
}

// Invalid for none. Constant time: no search.
inline QModelIndex IndexOfNode(const QAbstractItemModel* model, const snd::Node* node) {
  if (!model || !node) return {};
  QModelIndex parent = node->Parent ? model->index(int(node->Parent->Row), 0) : QModelIndex();
  return model->index(int(node->Row), 0, parent);
}

}  // namespace snd::ui
