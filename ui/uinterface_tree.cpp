// TfrmMain: the selection of tvMain, expanding and collapsing, and the
// clipboard commands of the tool bar.
#include <QLineEdit>
#include <QMenu>
#include <QTabWidget>
#include <QTreeView>

#include "model/undo.h"
#include "ui/detailpages.h"
#include "ui/maintree.h"
#include "ui/prompts.h"
#include "ui/treemodel.h"
#include "ui/translation.h"
#include "ui/uinterface.h"

namespace snd::ui {

snd::Node* TfrmMain::selectedNode() const { return model_->nodeOf(tvMain->currentIndex()); }

std::vector<snd::Node*> TfrmMain::selectedNodes() const { return tree_->selectedNodes(); }

void TfrmMain::showSelectionCount() {
  const qsizetype count = tvMain->selectionModel()->selectedRows().size();
  SetStatusText(count > 1 ? tr("%1 selected").arg(count) : QString(), 3);
}

void TfrmMain::selectNode(snd::Node* node) {
  QModelIndex index = model_->indexOf(node);
  if (!index.isValid()) {
    tvMain->selectionModel()->clear();
    tvMainSelectionChanged();
    return;
  }
  // This node alone, whatever modifier keys are down.
  tvMain->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  tvMain->scrollTo(index);
}

void TfrmMain::tvMainSelectionChanged() {
  details_->showNode(selectedNode());
}

snd::IsExpandedFn TfrmMain::expandedFn() const {
  return [this](const snd::Node& node) { return tvMain->isExpanded(model_->indexOf(&node)); };
}

void TfrmMain::commitPendingEdit() { details_->commitPendingEdit(); }

void TfrmMain::applyResult(const snd::CommandResult& result) {
  if (result.treeState) {
    for (snd::Node* node : result.treeState->expand) tvMain->expand(model_->indexOf(node));
    for (snd::Node* node : result.treeState->collapse) tvMain->collapse(model_->indexOf(node));
  }
  if (result.select) {
    std::vector<snd::Node*> nodes{result.select};
    nodes.insert(nodes.end(), result.alsoSelect.begin(), result.alsoSelect.end());
    tree_->selectNodes(nodes);
    if (result.expand) tvMain->expand(model_->indexOf(result.select));
  }
  // A change renumbers: the shown node's number or count may be new even when
  // the selection stayed (or Qt moved it while the rows went).
  if (result.refresh || result.changed) tvMainSelectionChanged();
  if (result.focusName && pcMain->currentWidget() == tsInfo) {
    details_->nameEdit()->setFocus();
    details_->nameEdit()->selectAll();
  }
  if (!result.message.empty()) prompts_.information(this, tr("sendora"), translated(result.message));
  if (result.changed) RefreshTwinView();
}

void TfrmMain::tbExpandClick() { tvMain->expandAll(); }

void TfrmMain::tbCollapseClick() { tvMain->collapseAll(); }

// A batch of the document resets the model; which groups were open and
// which node was selected is taken over by pointer. Nodes are only compared,
// never reached through these pointers, so a node that went away is harmless.
void TfrmMain::modelAboutToReset() {
  expandedBeforeReset_.clear();
  for (const auto& top : doc_.TopLevel()) {
    if (top->HasChildren() && tvMain->isExpanded(model_->indexOf(top.get())))
      expandedBeforeReset_.insert(top.get());
  }
  currentBeforeReset_ = selectedNode();
  // The shown node may leave the tree in the batch.
  details_->forgetNode();
}

void TfrmMain::modelWasReset() {
  snd::Node* current = nullptr;
  for (const auto& top : doc_.TopLevel()) {
    if (top.get() == currentBeforeReset_) current = top.get();
    if (!top->HasChildren()) continue;
    if (expandedBeforeReset_.count(top.get())) tvMain->expand(model_->indexOf(top.get()));
    if (!current && currentBeforeReset_) {
      for (const auto& child : top->Children)
        if (child.get() == currentBeforeReset_) current = child.get();
    }
  }
  expandedBeforeReset_.clear();
  currentBeforeReset_ = nullptr;
  showCounts();
  if (current)
    selectNode(current);
  else
    tvMainSelectionChanged();
}

// The tool buttons run the popup menu's commands on the selected node; with
// no selection or an empty clipboard they do nothing harmful.
void TfrmMain::piCopyClick() {
  commitPendingEdit();
  const std::vector<snd::Node*> nodes = selectedNodes();
  applyResult(nodes.size() > 1 ? snd::CopyNodes(doc_, clipboard_, nodes)
                               : snd::Copy(doc_, clipboard_, selectedNode()));
}

void TfrmMain::piCutClick() {
  commitPendingEdit();
  snd::Node* node = selectedNode();
  const std::vector<snd::Node*> nodes = selectedNodes();
  if (nodes.size() > 1 ? !confirmTimerLoss({nodes.begin(), nodes.end()}) : node && !confirmTimerLoss({node})) return;
  snd::CommandResult result;
  {
    snd::UndoStep step(doc_, tr("Cut").toStdString());
    result = nodes.size() > 1 ? snd::CutNodes(doc_, clipboard_, nodes) : snd::Cut(doc_, clipboard_, node);
  }
  applyResult(result);
}

void TfrmMain::piPasteClick() {
  commitPendingEdit();
  snd::CommandResult result;
  {
    snd::UndoStep step(doc_, tr("Paste").toStdString());
    result = snd::Paste(doc_, clipboard_, selectedNode());
  }
  applyResult(result);
}

void TfrmMain::miUndoClick() { stepHistory(true); }

void TfrmMain::miRedoClick() { stepHistory(false); }

void TfrmMain::stepHistory(bool back) {
  commitPendingEdit();  // what is being typed is the latest change
  snd::UndoHistory* history = doc_.history();
  if (!history || !(back ? history->canUndo() : history->canRedo())) return;
  // The shown node may leave the tree.
  details_->forgetNode();
  const std::vector<snd::Node*> touched = back ? history->undo() : history->redo();
  updateCodec();
  showCounts();
  showTouched(touched);
  RefreshTwinView();
}

void TfrmMain::showTouched(const std::vector<snd::Node*>& nodes) {
  if (!nodes.empty()) {
    tree_->selectNodes(nodes);
  } else if (!selectedNode() && !doc_.Empty()) {
    selectNode(doc_.First());
  }
  tvMainSelectionChanged();
}

void TfrmMain::tbPasteClick() { piPasteClick(); }

}  // namespace snd::ui
