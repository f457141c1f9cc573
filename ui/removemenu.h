// SPDX-License-Identifier: GPL-2.0-or-later
// The "Remove ..." submenu of "Extras" and the removals behind its items.
#pragma once

#include <QObject>
#include <string>

#include "model/document/document.h"
#include "model/document/drag_drop.h"

class QMenu;

namespace sendora::ui {

class ChannelTreeView;
class TextCodec;

// The "Remove ..." submenu: "TV Channels", "Radio Channels", "Data
// Channels", "Encrypted Channels" and the "Source" submenu, which lists the
// list's sources afresh each time "Remove ..." opens. Items the window
// already has in removeMenu (by object name) are used as they are, and so is
// its "Source" submenu sourceMenu (none: one is made).
class RemoveMenu : public QObject {
  Q_OBJECT
 public:
  RemoveMenu(sendora::Document& doc, const TextCodec& codec, QMenu* removeMenu, QMenu* sourceMenu,
             ChannelTreeView* tree, QObject* parent = nullptr);

  QMenu* sourceMenu() const { return m_sourceMenu; }

  void rebuildSourceMenu();  // rebuilds the "Source" submenu
  void removeTv();
  void removeRadio();
  void removeData();
  void removeEncrypted();
  void removeSource(const std::string& source);

 signals:
  // Before a removal runs (what is being typed elsewhere is committed then).
  void aboutToRemove();
  // After channels went: the tree selects what is left; its details may be new.
  void removed();

 private:
  // False when the user keeps the channels the plan would delete.
  bool allowed(const sendora::RemovalPlan& plan);
  void before();
  void finish();
  void removeKind(sendora::ChannelKind kind);

  sendora::Document& m_doc;
  const TextCodec& m_codec;
  QMenu* m_removeMenu;
  QMenu* m_sourceMenu;
  ChannelTreeView* m_tree;
};

}  // namespace sendora::ui
