// SPDX-License-Identifier: GPL-2.0-or-later
// The tree's context menu: its items in menu order, the
// enabling rule run each time it opens, and the commands behind the items
// (also run by the tool buttons and the "Edit" menu's Copy, Cut, Paste).
#pragma once

#include <QObject>
#include <functional>
#include <vector>

#include "model/document/tree_commands.h"
#include "ui/prompts.h"

class QAction;
class QMenu;
class QWidget;

namespace sendora::ui {

class TextCodec;

class TreeContextMenu : public QObject {
  Q_OBJECT
 public:
  // selected: the selected node of mainTree (none without a selection).
  // expanded: which groups of mainTree are expanded (kept through moves).
  // done: applies a command's result (selection, expansion, focus, message).
  TreeContextMenu(sendora::Document& doc, sendora::Clipboard& clipboard, const TextCodec& codec, QWidget* menuParent,
            std::function<sendora::Node*()> selected, sendora::IsExpandedFn expanded,
            std::function<void(const sendora::CommandResult&)> done, QObject* parent = nullptr);

  QMenu* menu() const { return m_menu; }
  // The item by its name ("piCopy" ...); none for an unknown name.
  QAction* item(const char* name) const;

  // Enables the items for the selected node and sets canMoveTo's caption.
  // Without a list shown (no file opened, no "New list") every item is off.
  void updateItems();
  void setListShown(bool shown) { m_listShown = shown; }

  void copyNode();
  void cutNode();
  void cutChannels();
  void pasteNode();
  void pasteChannels();
  void sortGroup();
  void moveToTarget();
  void addGroup();
  void splitGroup();
  void addChannel();
  void deleteSelected();
  void makeChannelUnique();

  // Asked before Cut, "Cut (channels only)" and Delete take channels out.
  ConfirmRemoval confirmRemoval;
  // All selected nodes of mainTree; Copy, Cut, "Cut (channels only)", Delete,
  // "Move to" and Autosort act on all of them when there are several.
  std::function<std::vector<sendora::Node*>()> selectedNodes;

 private:
  bool allowRemoval(const sendora::Node* node) const;
  bool allowRemoval(const std::vector<sendora::Node*>& nodes) const;
  // The selected nodes when there are several, else none.
  std::vector<sendora::Node*> several() const;
  QAction* add(const char* name, const QString& caption, void (TreeContextMenu::*handler)());
  void finish(const sendora::CommandResult& result);

  sendora::Document& m_doc;
  sendora::Clipboard& m_clipboard;
  const TextCodec& m_codec;
  std::function<sendora::Node*()> m_selected;
  sendora::IsExpandedFn m_expanded;
  std::function<void(const sendora::CommandResult&)> m_done;
  QMenu* m_menu;
  bool m_listShown = false;
};

}  // namespace sendora::ui
