// TfrmMain: the selection of tvMain, expanding and collapsing, and the
// clipboard commands of the tool bar.
#include <QTreeView>

#include "ui/treemodel.h"
#include "ui/uinterface.h"
#include "ui/detailpages.h"

namespace snd::ui {

snd::Node* TfrmMain::selectedNode() const { return model_->nodeOf(tvMain->currentIndex()); }

void TfrmMain::selectNode(snd::Node* node) {
  QModelIndex index = model_->indexOf(node);
  if (!index.isValid()) {
    tvMain->selectionModel()->clear();
    tvMainSelectionChanged();
    return;
  }
  tvMain->setCurrentIndex(index);
  tvMain->scrollTo(index);
}

void TfrmMain::tvMainSelectionChanged() {
  showDetails(selectedNode());
}

// The detail pages are built only where their part of the window is in the build.
void TfrmMain::showDetails(snd::Node* node) {
#ifdef SENDORA_HAVE_DETAILPAGES
  if (details_) details_->showNode(node);
#else
  (void)node;
#endif
}

void TfrmMain::emptyDetails() {
#ifdef SENDORA_HAVE_DETAILPAGES
  if (details_) details_->emptyDetailViews();
#endif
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

void TfrmMain::tbSearchClick() {
  // The search dialog comes with the search's own part of the window.
}

void TfrmMain::RefreshTwinView() {
  // The twin view's behaviour comes with its own part of the window.
}

void TfrmMain::piCopyClick() {}

void TfrmMain::piCutClick() {}

void TfrmMain::piPasteClick() {}

void TfrmMain::tbPasteClick() { piPasteClick(); }

void TfrmMain::sortedImport(snd::Document&, const std::vector<std::string_view>&) {}

snd::Status TfrmMain::exportDvb2000(const std::string&) {
  return snd::Status::Fail(tr("The DVB2000 export is not available in this build.").toStdString());
}

snd::Status TfrmMain::exportKaffeine(const std::string&) {
  return snd::Status::Fail(tr("The Kaffeine export is not available in this build.").toStdString());
}

}  // namespace snd::ui
