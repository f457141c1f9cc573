// SPDX-License-Identifier: GPL-2.0-or-later
// What a view over the document's tree model shows, kept across a reset of
// the model (a batch change of the document rebuilds every index): which
// groups are expanded, recognised by their group text; the selected node,
// by identity; and the scroll position. The main tree, the window and the
// twin view's mirror each keep theirs in one of these.
#pragma once

#include <string>
#include <unordered_set>

#include "model/document/document.h"

class QTreeView;

namespace sendora::ui {

class ViewStateKeeper {
 public:
  // Before the reset: the expanded groups of view (whose model is the
  // document's tree model), the scroll position and selected.
  void remember(const QTreeView& view, const sendora::Document& doc, const sendora::Node* selected);
  // After the reset: expands the groups whose text was expanded, puts the
  // scroll position back and returns the remembered node when it is still
  // in doc (none otherwise); selecting it is the caller's. Forgets the state.
  sendora::Node* restore(QTreeView& view, const sendora::Document& doc);
  void clear();

 private:
  std::unordered_set<std::string> m_expandedGroups;
  const sendora::Node* m_selected = nullptr;
  std::string m_selectedText;  // a new node at a freed node's address is not taken for it
  int m_scrollValue = 0;
  bool m_remembered = false;
};

}  // namespace sendora::ui
