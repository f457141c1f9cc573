// The tree's context menu PopupMenu1: its items in menu order, the
// enabling rule run each time it opens, and the commands behind the items
// (also run by the tool buttons and the "Edit" menu's Copy, Cut, Paste).
#pragma once

#include <QObject>
#include <functional>
#include <vector>

#include "model/tree_commands.h"
#include "ui/prompts.h"

class QAction;
class QMenu;
class QWidget;

namespace snd::ui {

class TextCodec;

class TreePopup : public QObject {
  Q_OBJECT
 public:
  // selected: the selected node of tvMain (none without a selection).
  // expanded: which groups of tvMain are expanded (kept through moves).
  // done: applies a command's result (selection, expansion, focus, message).
  TreePopup(snd::Document& doc, snd::Clipboard& clipboard, const TextCodec& codec, QWidget* menuParent,
            std::function<snd::Node*()> selected, snd::IsExpandedFn expanded,
            std::function<void(const snd::CommandResult&)> done, QObject* parent = nullptr);

  QMenu* menu() const { return menu_; }
  // The item by its name ("piCopy" ...); none for an unknown name.
  QAction* item(const char* name) const;

  // Enables the items for the selected node and sets piMoveTo's caption.
  // Without a list shown (no file opened, no "New list") every item is off.
  void PopupMenu1Popup();
  void setListShown(bool shown) { m_listShown = shown; }

  void piCopyClick();
  void piCutClick();
  void piCutChOnlyClick();
  void piPasteClick();
  void piPasteChOnlyClick();
  void piAutoSortClick();
  void piMoveToClick();
  void piNewGroupClick();
  void piSplitClick();
  void piNewChannelClick();
  void piDeleteClick();
  void piUniqueChannelClick();

  // Asked before Cut, "Cut (channels only)" and Delete take channels out.
  ConfirmRemoval confirmRemoval;
  // All selected nodes of tvMain; Copy, Cut, "Cut (channels only)", Delete,
  // "Move to" and Autosort act on all of them when there are several.
  std::function<std::vector<snd::Node*>()> selectedNodes;

 private:
  bool allowRemoval(const snd::Node* node) const;
  bool allowRemoval(const std::vector<snd::Node*>& nodes) const;
  // The selected nodes when there are several, else none.
  std::vector<snd::Node*> several() const;
  QAction* add(const char* name, const QString& caption, void (TreePopup::*handler)());
  void finish(const snd::CommandResult& result);
  // Runs a command that changes the list as one undo step named label.
  template <class Command>
  void step(const QString& label, Command command);

  snd::Document& doc_;
  snd::Clipboard& clipboard_;
  const TextCodec& codec_;
  std::function<snd::Node*()> selected_;
  snd::IsExpandedFn expanded_;
  std::function<void(const snd::CommandResult&)> done_;
  QMenu* menu_;
  bool m_listShown = false;
};

}  // namespace snd::ui
