// SPDX-License-Identifier: GPL-2.0-or-later
// MainWindow: the tree's popup menu, drag and drop with its scroll timer,
// renaming in place, the Delete key, "Remove ...", the twin view and the
// search dialog. The behaviour lives in ChannelTreeView, TreeContextMenu, RemoveMenu,
// TwinView and SearchDialog; this file only connects them to the window.
#include <QLineEdit>
#include <QMenu>
#include <QTabWidget>
#include <QTreeView>

#include "ui/detailpages.h"
#include "ui/editmessages.h"
#include "ui/channeltreeview.h"
#include "ui/removemenu.h"
#include "ui/treecontextmenu.h"
#include "ui/prompts.h"
#include "ui/channeltreemodel.h"
#include "ui/twinview.h"
#include "ui/mainwindow.h"
#include "ui/searchdialog.h"

namespace sendora::ui {

void MainWindow::buildTreeBehaviour() {
  m_tree->setDocument(&m_doc);
  // The window keeps expansion and selection through model resets itself.
  m_tree->setKeepStateAcrossReset(false);
  connect(m_tree, &ChannelTreeView::commandAboutToRun, this, &MainWindow::commitPendingEdit);
  connect(m_tree, &ChannelTreeView::detailsOutdated, this, &MainWindow::showSelectedNode);
  connect(m_tree, &ChannelTreeView::nameFocusRequested, this, &MainWindow::focusName);
  connect(m_tree, &ChannelTreeView::messageRequested, this,
          [this](const QString& text) { m_prompts.information(this, tr("sendora"), text); });
  connect(m_tree, &ChannelTreeView::resultApplied, this, &MainWindow::resultApplied);
  // A rename typed in place is refused through the window's prompts.
  m_tree->setPrompts(&m_prompts, this);

  m_popup = new TreeContextMenu(
      m_doc, m_clipboard, m_codec, this, [this] { return m_tree->currentNode(); }, m_tree->expandedFn(),
      [this](const sendora::CommandResult& result) { m_tree->applyResult(result); }, this);
  // What is being typed in a detail page is committed before a command runs.
  connect(m_popup->menu(), &QMenu::aboutToShow, this, [this] { commitPendingEdit(); });
  m_tree->setPopupMenu(m_popup->menu());
  m_popup->selectedNodes = [this] { return m_tree->selectedNodes(); };
  // The menu's other commands are in "Edit" too, where the keyboard and
  // assistive technology find them without the context menu.
  m_editMenu->addSeparator();
  for (const char* name : {"piCutChOnly", "piPasteChOnly", "piAutoSort", "piMoveTo", "piNewGroup", "piSplit",
                           "piNewChannel", "piDelete", "piUniqueChannel"})
    m_editMenu->addAction(m_popup->item(name));
  connect(m_editMenu, &QMenu::aboutToShow, this, [this] {
    commitPendingEdit();
    m_popup->updateItems();
  });

  m_remove = new RemoveMenu(m_doc, m_codec, m_removeMenu, m_sourceMenu, m_tree, this);
  connect(m_remove, &RemoveMenu::aboutToRemove, this, &MainWindow::commitPendingEdit);
  connect(m_remove, &RemoveMenu::removed, this, &MainWindow::showSelectedNode);

  connect(m_twin, &TwinView::searchRequested, this, &MainWindow::searchTwin);
  // Setting or clearing the modified flag refreshes the twin view.
  connect(m_model, &ChannelTreeModel::modifiedChangedSignal, this, &MainWindow::refreshTwinView);
  m_tree->attachTwin(m_twin->tree());

  m_mainSearch = std::make_unique<DocumentTreeSearch>(m_doc, m_tree);
}

void MainWindow::refreshTwinView() {
  if (m_twin && !m_refreshHeld) m_twin->refreshTwinView();
}

void MainWindow::search() {
  if (!m_searchDialog) m_searchDialog = new SearchDialog(m_prompts, m_codec, this);
  commitPendingEdit();
  m_searchDialog->setSearchTree(m_mainSearch.get());
  m_prompts.runDialog(*m_searchDialog);
}

void MainWindow::findAgain(bool backwards) {
  if (!m_searchDialog) m_searchDialog = new SearchDialog(m_prompts, m_codec, this);
  commitPendingEdit();
  if (!m_searchDialog->searchTree()) m_searchDialog->setSearchTree(m_mainSearch.get());
  if (!m_searchDialog->findAgain(backwards)) search();  // nothing to repeat yet
}

void MainWindow::searchTwin() {
  if (!m_twin || !m_twin->searchStart(false)) return;  // an empty twin tree: nothing to search
  if (!m_searchDialog) m_searchDialog = new SearchDialog(m_prompts, m_codec, this);
  m_searchDialog->setSearchTree(m_twin);
  m_prompts.runDialog(*m_searchDialog);
}

}  // namespace sendora::ui
