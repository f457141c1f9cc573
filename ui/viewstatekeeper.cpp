// SPDX-License-Identifier: GPL-2.0-or-later
#include "ui/viewstatekeeper.h"

#include <QScrollBar>
#include <QTreeView>

#include "ui/channeltreemodel.h"

namespace sendora::ui {

void ViewStateKeeper::remember(const QTreeView& view, const sendora::Document& doc, const sendora::Node* selected) {
  clear();
  m_remembered = true;
  m_selected = selected;
  if (selected) m_selectedText = selected->text;
  m_scrollValue = view.verticalScrollBar()->value();
  for (const sendora::NodePtr& top : doc.topLevel())
    if (top->hasChildren() && view.isExpanded(ChannelTreeModel::indexOfNode(view.model(), top.get()))) m_expandedGroups.insert(top->text);
}

sendora::Node* ViewStateKeeper::restore(QTreeView& view, const sendora::Document& doc) {
  if (!m_remembered) return nullptr;
  // The remembered node is only compared, never reached through the pointer:
  // a node that went away in the batch is harmless.
  sendora::Node* alive = nullptr;
  for (const sendora::NodePtr& top : doc.topLevel()) {
    if (top.get() == m_selected && top->text == m_selectedText) alive = top.get();
    if (!top->hasChildren()) continue;
    if (!alive && m_selected)
      for (const sendora::NodePtr& child : top->children())
        if (child.get() == m_selected && child->text == m_selectedText) alive = child.get();
    if (m_expandedGroups.count(top->text)) view.expand(ChannelTreeModel::indexOfNode(view.model(), top.get()));
  }
  // The view lays its rows out later; asking for a row's place does it now,
  // so that the scroll bar has its range.
  if (view.model() && view.model()->rowCount() > 0) (void)view.visualRect(view.model()->index(0, 0));
  view.verticalScrollBar()->setValue(m_scrollValue);
  clear();
  return alive;
}

void ViewStateKeeper::clear() {
  m_expandedGroups.clear();
  m_selected = nullptr;
  m_selectedText.clear();
  m_scrollValue = 0;
  m_remembered = false;
}

}  // namespace sendora::ui
