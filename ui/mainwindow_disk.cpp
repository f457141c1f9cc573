// SPDX-License-Identifier: GPL-2.0-or-later
// MainWindow: a change another program (a running VDR) made to the list's
// file, noticed whenever the window becomes active, and File > Reload.
#include <QAction>
#include <QApplication>
#include <QTimer>
#include <QTreeView>

#include <string>

#include "model/io/textio.h"
#include "ui/channeltreeview.h"
#include "ui/diskchangebar.h"
#include "ui/mainwindow.h"
#include "ui/prompts.h"

namespace sendora::ui {

void MainWindow::buildDiskWatch() {
  m_diskBar->watchActivation(this);
  // After the activation is done, outside a dialog the window is showing.
  connect(m_diskBar, &DiskChangeBar::windowActivated, this,
          [this] { QTimer::singleShot(0, this, &MainWindow::checkDiskChange); });
  connect(m_diskBar, &DiskChangeBar::reloadRequested, this, &MainWindow::reloadList);
  connect(m_diskBar, &DiskChangeBar::overwriteRequested, this, &MainWindow::overwriteDiskChange);
  connect(m_diskBar, &DiskChangeBar::keepRequested, this, &MainWindow::keepDiskChange);
}

void MainWindow::checkDiskChange() {
  // A VDR is only read on request: the look would wait for the network.
  if (!m_listOpen || !m_list.home() || vdrHome() || QApplication::activeModalWidget()) {
    if (!m_list.home() || vdrHome()) m_diskBar->hide();
    return;
  }
  switch (m_list.lookAtHome()) {
    case sendora::ListController::Change::None:
      m_diskBar->hide();
      break;
    case sendora::ListController::Change::Changed:
      m_diskBar->showChanged(fileLabel(m_list.path()), false);
      break;
    case sendora::ListController::Change::Gone:
      m_diskBar->showChanged(fileLabel(m_list.path()), true);
      break;
    case sendora::ListController::Change::Unsure:
      break;
  }
}

void MainWindow::keepDiskChange() {
  m_list.keepChange();
  m_diskBar->hide();
  m_tree->setFocus();
}

void MainWindow::overwriteDiskChange() {
  m_list.agreeOverwrite();
  // Save keeps the other program's version as NAME.bak before it writes.
  const bool saved = save();
  m_list.forgetAgreement();
  if (saved) m_diskBar->hide();
}

void MainWindow::reloadList() {
  commitPendingEdit();
  if (!m_list.home()) return;
  if (vdrHome()) return reloadVdr();
  const std::string file = m_list.path();
  if (m_doc.modified()) {
    const QString text = tr("Reload %1 from the disk?\n\nThe changes made here since it was last saved are lost.")
                             .arg(fileLabel(file));
    if (m_prompts.choice(this, tr("Reload"), text, {tr("&Reload"), tr("&Cancel")}) != 0) return;
  }
  // The question above was the one about the changes: the open asks none.
  const bool modified = m_doc.modified();
  m_doc.setModified(false);
  if (readFile(ReadMode::Replace, false, decodePath(file)) == ReadResult::Read) {
    m_diskBar->hide();
  } else if (!m_doc.empty()) {
    m_doc.setModified(modified);  // not read: the list stays as it was
  }
}

}  // namespace sendora::ui
