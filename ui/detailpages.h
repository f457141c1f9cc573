// SPDX-License-Identifier: GPL-2.0-or-later
// The Info and Expert pages of the main window: showing the selected node's
// record and committing edits made in them.
#pragma once

#include <QObject>
#include <cstddef>
#include <functional>
#include <optional>

class QEvent;
class QLineEdit;
class QWidget;

namespace sendora {
class Document;
struct Node;
class ParamTable;
const ParamTable& paramTable();
}  // namespace sendora

namespace sendora::ui {

class TextCodec;

class DetailPages : public QObject {
  Q_OBJECT
 public:
  // Builds the controls of both pages into the two (empty) page widgets
  // the main window owns (object names "tsInfo" and "tsExpert"). The focus
  // goes back to tree (the window's list; none: it stays) after a choice
  // on the Parameters page, which has a box for each letter of params.
  DetailPages(sendora::Document& doc, const TextCodec& codec, QWidget* infoPage, QWidget* expertPage, QWidget* tree,
              QObject* parent = nullptr, const sendora::ParamTable& params = sendora::paramTable());
  ~DetailPages() override;

  // Shows the node on both pages; none empties the pages.
  void showNode(sendora::Node* node);
  void emptyDetailViews();
  sendora::Node* shownNode() const;
  QLineEdit* nameEdit() const;  // nameEdit: the main window puts the focus here after New Group/Channel
  // Forgets the shown node without emptying the pages (the selection became
  // empty, or the node is about to leave the tree); edits are then ignored.
  // Also call it before the Document goes away while the page widgets live
  // on: a box that loses the focus as its window is destroyed commits to
  // the node it shows.
  void forgetNode();
  // Commits the box that has the focus as if the user had left it. Menus
  // and tool buttons take no focus, so a command such as Save calls this
  // first to include what is being typed.
  void commitPendingEdit();
  // How many of VDR's timers use a channel, for the Info page's "Timers"
  // row; none: no timers.conf was read for the list.
  void setTimerCounter(std::function<std::optional<size_t>(const sendora::Node*)> count);

 signals:
  // An edit was committed: the record (and maybe the node's text and icon)
  // changed; the document has been renumbered and marked modified.
  void nodeEdited(sendora::Node* node);
  // An edit was refused before anything changed; message says why.
  void editRefused(const QString& message);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct Impl;
  Impl* m_d;
};

}  // namespace sendora::ui
