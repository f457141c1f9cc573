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

sendora::Node* MainWindow::selectedNode() const { return m_model->nodeOf(m_mainTree->currentIndex()); }

std::vector<sendora::Node*> MainWindow::selectedNodes() const { return m_tree->selectedNodes(); }

void MainWindow::showSelectionCount() {
  // The ranges of a selection do not overlap; counting them is enough.
  qsizetype count = 0;
  for (const QItemSelectionRange& range : m_mainTree->selectionModel()->selection()) count += range.height();
  setStatusText(count > 1 ? tr("%1 selected").arg(count) : QString(), StatusPanel::Selection);
  updateClipboardCommands();
}

void MainWindow::updateClipboardCommands() {
  if (!m_copyAction) return;  // still building the window
  const bool node = m_listOpen && selectedNode();
  const bool paste = node && !m_clipboard.empty();
  for (QAction* a : {m_copyAction, m_cutAction}) a->setEnabled(node);
  m_pasteAction->setEnabled(paste);
}

void MainWindow::selectNode(sendora::Node* node) {
  QModelIndex index = m_model->indexOf(node);
  if (!index.isValid()) {
    m_mainTree->selectionModel()->clear();
    showSelectedNode();
    return;
  }
  // This node alone, whatever modifier keys are down.
  m_mainTree->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  m_mainTree->scrollTo(index);
}

void MainWindow::showSelectedNode() {
  m_details->showNode(selectedNode());
  updateClipboardCommands();
}

sendora::IsExpandedFn MainWindow::expandedFn() const {
  return [this](const sendora::Node& node) { return m_mainTree->isExpanded(m_model->indexOf(&node)); };
}

void MainWindow::commitPendingEdit() { m_details->commitPendingEdit(); }

void MainWindow::applyResult(const sendora::CommandResult& result) {
  if (result.treeState) {
    for (sendora::Node* node : result.treeState->expand) m_mainTree->expand(m_model->indexOf(node));
    for (sendora::Node* node : result.treeState->collapse) m_mainTree->collapse(m_model->indexOf(node));
  }
  if (result.select) {
    std::vector<sendora::Node*> nodes{result.select};
    nodes.insert(nodes.end(), result.alsoSelect.begin(), result.alsoSelect.end());
    m_tree->selectNodes(nodes);
    if (result.expand) m_mainTree->expand(m_model->indexOf(result.select));
  }
  // A change renumbers: the shown node's number or count may be new even when
  // the selection stayed (or Qt moved it while the rows went).
  if (result.refresh || result.changed) showSelectedNode();
  if (result.focusName && m_pages->currentWidget() == m_infoPage) {
    m_details->nameEdit()->setFocus();
    m_details->nameEdit()->selectAll();
  }
  if (!result.message.empty()) m_prompts.information(this, tr("sendora"), translated(result.message));
  if (result.changed) refreshTwinView();
  updateClipboardCommands();  // a copy or cut fills the clipboard
}

void MainWindow::expandAll() { m_mainTree->expandAll(); }

void MainWindow::collapseAll() { m_mainTree->collapseAll(); }

// A batch of the document resets the model; the open groups, the selected
// node and the scroll position are taken over.
void MainWindow::modelAboutToReset() {
  m_viewState.remember(*m_mainTree, m_doc, selectedNode());
  // The shown node may leave the tree in the batch.
  m_details->forgetNode();
}

void MainWindow::modelWasReset() {
  sendora::Node* current = m_viewState.restore(*m_mainTree, m_doc);
  showCounts();
  if (current)
    selectNode(current);
  else
    showSelectedNode();
}

// The tool buttons run the popup menu's commands on the selected node; with
// no selection or an empty clipboard they do nothing harmful.
void MainWindow::copyNode() {
  commitPendingEdit();
  const std::vector<sendora::Node*> nodes = selectedNodes();
  applyResult(nodes.size() > 1 ? sendora::copyNodes(m_doc, m_clipboard, nodes)
                               : sendora::copy(m_doc, m_clipboard, selectedNode()));
}

void MainWindow::cutNode() {
  commitPendingEdit();
  sendora::Node* node = selectedNode();
  const std::vector<sendora::Node*> nodes = selectedNodes();
  if (nodes.size() > 1 ? !confirmTimerLoss({nodes.begin(), nodes.end()}) : node && !confirmTimerLoss({node})) return;
  applyResult(nodes.size() > 1 ? sendora::cutNodes(m_doc, m_clipboard, nodes) : sendora::cut(m_doc, m_clipboard, node));
}

void MainWindow::pasteNode() {
  commitPendingEdit();
  applyResult(sendora::paste(m_doc, m_clipboard, selectedNode()));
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
  } else if (!selectedNode() && !m_doc.empty()) {
    selectNode(m_doc.first());
  }
  showSelectedNode();
}

void MainWindow::paste() { pasteNode(); }

}  // namespace sendora::ui
