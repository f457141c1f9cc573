// TfrmMain: the tree's popup menu, drag and drop with its scroll timer,
// renaming in place, the Delete key, "Remove ...", the twin view and the
// search dialog. The behaviour lives in MainTree, TreePopup, RemoveMenu,
// TwinView and TfrmSearch; this file only connects them to the window.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeView>

#include "ui/detailpages.h"
#include "ui/editmessages.h"
#include "ui/maintree.h"
#include "ui/popupmenu.h"
#include "ui/prompts.h"
#include "ui/treemodel.h"
#include "ui/twinview.h"
#include "ui/uinterface.h"
#include "ui/usearch.h"

namespace snd::ui {

void TfrmMain::buildTreeBehaviour() {
  tree_->setDocument(&doc_, &codec_);
  // The window keeps expansion and selection through model resets itself.
  tree_->setKeepStateAcrossReset(false);
  tree_->hooks.apply = [this](const snd::CommandResult& result) { applyResult(result); };
  tree_->hooks.beforeCommand = [this] { commitPendingEdit(); };
  tree_->hooks.refreshDetails = [this] { tvMainSelectionChanged(); };
  tree_->hooks.refused = [this](const QString& why) { prompts_.error(this, EditMessages::caption(), why); };
  ScrollTimer = tree_->ScrollTimer();

  popup_ = new TreePopup(
      doc_, clipboard_, codec_, this, [this] { return selectedNode(); }, expandedFn(),
      [this](const snd::CommandResult& result) { applyResult(result); }, this);
  // What is being typed in a detail page is committed before a command runs.
  connect(popup_->menu(), &QMenu::aboutToShow, this, [this] { commitPendingEdit(); });
  tree_->setPopupMenu(popup_->menu());
  popup_->selectedNodes = [this] { return selectedNodes(); };
  // The menu's other commands are in "Edit" too, where the keyboard and
  // assistive technology find them without the context menu.
  m_editMenu->addSeparator();
  for (const char* name : {"piCutChOnly", "piPasteChOnly", "piAutoSort", "piMoveTo", "piNewGroup", "piSplit",
                           "piNewChannel", "piDelete", "piUniqueChannel"})
    m_editMenu->addAction(popup_->item(name));
  connect(m_editMenu, &QMenu::aboutToShow, this, [this] {
    commitPendingEdit();
    popup_->PopupMenu1Popup();
  });

  remove_ = new RemoveMenu(doc_, codec_, miRemove, tree_, this);

  TwinLabels labels;
  labels.lbtvName = findChild<QLabel*>("lbtvName");
  labels.lbtvProvider = findChild<QLabel*>("lbtvProvider");
  labels.lbtvSource = findChild<QLabel*>("lbtvSource");
  labels.lbtvPosition = findChild<QLabel*>("lbtvPosition");
  labels.lbtvPolarisation = findChild<QLabel*>("lbtvPolarisation");
  labels.lbtvFrequency = findChild<QLabel*>("lbtvFrequency");
  labels.lbtvSymbolrate = findChild<QLabel*>("lbtvSymbolrate");
  twin_ = new TwinView(doc_, model_, codec_, tvTwin, cbbSort, labels, btSearchTwV, this);
  connect(twin_, &TwinView::searchRequested, this, &TfrmMain::btSearchTwVClick);
  // Setting or clearing the modified flag refreshes the twin view.
  connect(model_, &TreeModel::modifiedChangedSignal, this, &TfrmMain::RefreshTwinView);
  tree_->attachTwin(tvTwin, [this] { return twin_->selectedNode(); });

  mainSearch_ = std::make_unique<DocumentTreeSearch>(doc_, tvMain);
}

void TfrmMain::RefreshTwinView() {
  if (twin_) twin_->RefreshTwinView();
}

void TfrmMain::tbSearchClick() {
  if (!frmSearch_) frmSearch_ = new TfrmSearch(prompts_, codec_, this);
  commitPendingEdit();
  frmSearch_->setSearchTree(mainSearch_.get());
  prompts_.runDialog(*frmSearch_);
}

void TfrmMain::findAgain(bool backwards) {
  if (!frmSearch_) frmSearch_ = new TfrmSearch(prompts_, codec_, this);
  commitPendingEdit();
  if (!frmSearch_->searchTree()) frmSearch_->setSearchTree(mainSearch_.get());
  if (!frmSearch_->findAgain(backwards)) tbSearchClick();  // nothing to repeat yet
}

void TfrmMain::btSearchTwVClick() {
  if (!twin_ || !twin_->searchStart(false)) return;  // an empty twin tree: nothing to search
  if (!frmSearch_) frmSearch_ = new TfrmSearch(prompts_, codec_, this);
  frmSearch_->setSearchTree(twin_);
  prompts_.runDialog(*frmSearch_);
}

}  // namespace snd::ui
