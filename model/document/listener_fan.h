// SPDX-License-Identifier: GPL-2.0-or-later
// More than one listener of a document: each hears every call, in the order
// they were given (a view's model first, then what keeps answers about the
// list up to date).
#pragma once

#include <initializer_list>
#include <vector>

#include "model/document/document.h"

namespace sendora {

class ListenerFan : public DocumentListener {
 public:
  ListenerFan() = default;
  ListenerFan(std::initializer_list<DocumentListener*> listeners) : m_listeners(listeners) {}

  void beginInsert(Node* parent, size_t first, size_t count) override {
    for (DocumentListener* l : m_listeners) l->beginInsert(parent, first, count);
  }
  void endInsert() override {
    for (DocumentListener* l : m_listeners) l->endInsert();
  }
  void beginRemove(Node* parent, size_t first, size_t count) override {
    for (DocumentListener* l : m_listeners) l->beginRemove(parent, first, count);
  }
  void endRemove() override {
    for (DocumentListener* l : m_listeners) l->endRemove();
  }
  void beginMove(Node* from, size_t row, Node* to, size_t destRow) override {
    for (DocumentListener* l : m_listeners) l->beginMove(from, row, to, destRow);
  }
  void endMove() override {
    for (DocumentListener* l : m_listeners) l->endMove();
  }
  void nodeChanged(Node* node) override {
    for (DocumentListener* l : m_listeners) l->nodeChanged(node);
  }
  void beginBatch() override {
    for (DocumentListener* l : m_listeners) l->beginBatch();
  }
  void endBatch() override {
    for (DocumentListener* l : m_listeners) l->endBatch();
  }
  void renumbered() override {
    for (DocumentListener* l : m_listeners) l->renumbered();
  }
  void modifiedChanged(bool modified) override {
    for (DocumentListener* l : m_listeners) l->modifiedChanged(modified);
  }

 private:
  std::vector<DocumentListener*> m_listeners;
};

}  // namespace sendora
