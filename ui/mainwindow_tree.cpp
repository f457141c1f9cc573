// SPDX-License-Identifier: GPL-2.0-or-later
// MainWindow: the selection of mainTree, expanding and collapsing, and the
// clipboard commands of the tool bar.
#include <QLineEdit>
#include <QMenu>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeView>

#include "ui/historyundostack.h"
#include "ui/detailpages.h"
#include "ui/channeltreeview.h"
#include "ui/prompts.h"
#include "ui/channeltreemodel.h"
#include "ui/translation.h"
#include "ui/mainwindow.h"

namespace sendora::ui {

void MainWindow::showSelectionCount() {
  // The ranges of a selection do not overlap; counting them is enough.
  qsizetype count = 0;
  for (const QItemSelectionRange& range : m_tree->selectionModel()->selection()) count += range.height();
  setStatusText(count > 1 ? tr("%1 selected").arg(count) : QString(), StatusPanel::Selection);
  updateClipboardCommands();
}

void MainWindow::updateClipboardCommands() {
  if (!m_copyAction) return;  // still building the window
  const bool node = m_listOpen && m_tree->currentNode();
  const bool paste = node && !m_clipboard.empty();
  for (QAction* a : {m_copyAction, m_cutAction}) a->setEnabled(node);
  m_pasteAction->setEnabled(paste);
}

void MainWindow::showSelectedNode() {
  m_details->showNode(m_tree->currentNode());
  updateClipboardCommands();
}

void MainWindow::commitPendingEdit() { m_details->commitPendingEdit(); }

void MainWindow::focusName() {
  if (m_pages->currentWidget() != m_infoPage) return;
  m_details->nameEdit()->setFocus();
  m_details->nameEdit()->selectAll();
}

void MainWindow::resultApplied(const sendora::CommandResult& result) {
  if (result.changed) refreshTwinView();
  updateClipboardCommands();  // a copy or cut fills the clipboard
}

void MainWindow::expandAll() { m_tree->expandAll(); }

void MainWindow::collapseAll() { m_tree->collapseAll(); }

// A batch of the document resets the model; the open groups, the selected
// node and the scroll position are taken over.
void MainWindow::modelAboutToReset() {
  m_viewState.remember(*m_tree, m_doc, m_tree->currentNode());
  // The shown node may leave the tree in the batch.
  m_details->forgetNode();
}

void MainWindow::modelWasReset() {
  sendora::Node* current = m_viewState.restore(*m_tree, m_doc);
  showCounts();
  if (current)
    m_tree->selectNode(current);
  else
    showSelectedNode();
}

// The tool buttons run the popup menu's commands on the selected node; with
// no selection or an empty clipboard they do nothing harmful.
void MainWindow::copyNode() {
  commitPendingEdit();
  const std::vector<sendora::Node*> nodes = m_tree->selectedNodes();
  m_tree->applyResult(nodes.size() > 1 ? sendora::copyNodes(m_doc, m_clipboard, nodes)
                                       : sendora::copy(m_doc, m_clipboard, m_tree->currentNode()));
}

void MainWindow::cutNode() {
  commitPendingEdit();
  sendora::Node* node = m_tree->currentNode();
  const std::vector<sendora::Node*> nodes = m_tree->selectedNodes();
  if (nodes.size() > 1 ? !confirmTimerLoss({nodes.begin(), nodes.end()}) : node && !confirmTimerLoss({node})) return;
  m_tree->applyResult(nodes.size() > 1 ? sendora::cutNodes(m_doc, m_clipboard, nodes)
                                       : sendora::cut(m_doc, m_clipboard, node));
}

void MainWindow::pasteNode() {
  commitPendingEdit();
  m_tree->applyResult(sendora::paste(m_doc, m_clipboard, m_tree->currentNode()));
}

void MainWindow::undo() { m_undoStack->undo(); }

void MainWindow::redo() { m_undoStack->redo(); }

void MainWindow::showStep(const std::vector<sendora::Node*>& touched) {
  updateCodec();
  showCounts();
  showTouched(touched);
  refreshTwinView();
}

void MainWindow::showTouched(const std::vector<sendora::Node*>& nodes) {
  if (!nodes.empty()) {
    m_tree->selectNodes(nodes);
  } else if (!m_tree->currentNode() && !m_doc.empty()) {
    m_tree->selectNode(m_doc.first());
  }
  showSelectedNode();
}

void MainWindow::paste() { pasteNode(); }

}  // namespace sendora::ui
