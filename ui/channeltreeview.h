// SPDX-License-Identifier: GPL-2.0-or-later
// mainTree: the document tree of the main window, with what it does beyond
// showing the list: moving nodes by drag and drop (also from the twin view),
// scrolling while a drag rests at the upper or lower edge, the Delete key, the context menu on a right click, and the
// "Remove ..." submenu of the "Extras" menu.
//
// Renaming in place is the model's (ChannelTreeModel::setData); the tree
// applies what it did, and says why when the model refused a name (through
// the window's prompts). What a command leaves for others to do (details,
// focus, a message) the tree tells through its signals.
#pragma once

#include <QMenu>
#include <QPointer>
#include <QTreeView>
#include <functional>
#include <string>
#include <unordered_set>
#include <vector>

#include "model/document/drag_drop.h"
#include "model/document/tree_commands.h"
#include "ui/channeltreemodel.h"
#include "ui/viewstatekeeper.h"
#include "ui/prompts.h"


class QMimeData;
class QTimer;

namespace sendora::ui {

class ChannelTreeView : public QTreeView {
  Q_OBJECT
 public:
  enum class DragFrom { None, Main, Twin };

  explicit ChannelTreeView(QWidget* parent = nullptr);
  ~ChannelTreeView() override;

  // The model must be the document's tree model (see ChannelTreeModel::nodeOfIndex).
  void setDocument(sendora::Document* doc);
  void setModel(QAbstractItemModel* model) override;
  void setPopupMenu(QMenu* menu) { m_popup = menu; }
  // Where a refused rename says why: the window's prompts, over dialogParent.
  void setPrompts(Prompts* prompts, QWidget* dialogParent);
  // Keeps expanded groups and the selection through a reset of the model
  // (on by default; off when the window does it itself).
  void setKeepStateAcrossReset(bool keep) { m_keepState = keep; }
  // Lets nodes of the twin tree be dragged onto this one: its selected node,
  // as its model's mimeData() gives it.
  void attachTwin(QTreeView* twinTree);

  // Asked before Delete and "Remove ..." take channels out; without one
  // they go without a question.
  void setConfirmRemoval(ConfirmRemoval confirm) { m_confirmRemoval = std::move(confirm); }
  bool confirmRemoval(const std::unordered_set<const sendora::Node*>& leaving) const;

  // The current node when it is selected, else the first selected one.
  sendora::Node* selectedNode() const;
  // The node of the current row, selected or not (while a click moves the
  // selection it is current before it is selected): the one the detail
  // pages show and the window's commands act on.
  sendora::Node* currentNode() const { return ChannelTreeModel::nodeOfIndex(currentIndex()); }
  // Every selected node (in no particular order).
  std::vector<sendora::Node*> selectedNodes() const;
  // Selects the nodes, the first one current (and visible); none clears.
  void selectNodes(const std::vector<sendora::Node*>& nodes);
  void selectNode(const sendora::Node* node);  // also makes it visible; none clears the selection
  sendora::IsExpandedFn expandedFn() const;
  // Expansion and selection after a command; the rest (details, focus,
  // message) through the signals below, in that order, then resultApplied.
  void applyResult(const sendora::CommandResult& result);

  // Painted in the empty tree (how to begin) and given to assistive
  // technology as the tree's description; empty: nothing.
  void setEmptyHint(const QString& hint);
  QString emptyHint() const { return m_emptyHint; }
  // The context menu at the selected entry, as the Menu key and Shift+F10 open it.
  void openPopupAtCurrent();

  // State of a drag.
  DragFrom dragSource() const { return m_dragSource; }
  bool scrollUp() const { return m_scrollUp; }
  QTimer* scrollTimer() const { return m_scrollTimer; }

  // What the tree does on the events of a drag and a key.
  void beginMainDrag();
  void beginTwinDrag();
  // pos in mainTree's own coordinates; returns whether the drag is accepted.
  bool dragOverAt(const QPoint& pos);
  // pos in the viewport's coordinates; returns whether a node moved. The
  // model drops what mime carries; without it, what the tree the drag
  // started from has selected.
  bool dropNodeAt(const QPoint& pos, const QMimeData* mime = nullptr);
  // What a drag from this tree or the twin tree carries: the model's
  // mimeData() of the dragged nodes; none without a node to drag.
  QMimeData* dragMimeData(DragFrom from) const;
  void endMainDrag();
  void endTwinDrag();
  void leaveTree();
  void scrollStep();
  void handleKeyRelease(int key);

  // The node whose row holds the point (viewport coordinates), not left of
  // its indentation; none elsewhere.
  sendora::Node* dropTargetAt(const QPoint& pos) const;
  // Starts a real drag from this tree or the twin tree (runs until it
  // ends); a press and move in this tree start one through Qt (startDrag).
  void runDrag(DragFrom from);

 signals:
  // Before a command of the tree runs (what is being typed elsewhere is
  // committed then).
  void commandAboutToRun();
  // A command changed the list or asked for it: the selected node's
  // details may be out of date.
  void detailsOutdated();
  // A command made a node that wants a name.
  void nameFocusRequested();
  // A command's word for the user.
  void messageRequested(const QString& text);
  // After all of the above.
  void resultApplied(const sendora::CommandResult& result);

 protected:
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dragLeaveEvent(QDragLeaveEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void startDrag(Qt::DropActions supportedActions) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool ownDrag(const QMimeData* mime) const;
  // Says why a rename was refused, then opens the editor of the row again
  // with the text it held.
  void renameRefused(const QModelIndex& index, const QString& typed, const QString& why);
  void rememberState();
  void restoreState();

  sendora::Document* m_doc = nullptr;
  ConfirmRemoval m_confirmRemoval;
  QPointer<QMenu> m_popup;
  Prompts* m_prompts = nullptr;
  QPointer<QWidget> m_dialogParent;
  QString m_emptyHint;
  QPointer<QTreeView> m_twin;
  QPointer<QWidget> m_twinViewport;  // compared with while the twin may be going
  DragFrom m_dragSource = DragFrom::None;
  bool m_scrollUp = false;
  QTimer* m_scrollTimer;
  // A drag from the twin tree starts by hand (eventFilter).
  QPoint m_pressPos;
  QObject* m_pressedIn = nullptr;
  // Across a reset of the model (a batch change of the document).
  bool m_keepState = true;
  ViewStateKeeper m_viewState;
};

}  // namespace sendora::ui
