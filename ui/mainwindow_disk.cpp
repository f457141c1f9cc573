// SPDX-License-Identifier: GPL-2.0-or-later
// MainWindow: a change another program (a running VDR) made to the list's
// file, noticed whenever the window becomes active, and File > Reload.
#include <QAction>
#include <QApplication>
#include <QTimer>
#include <QTreeView>

#include <sys/stat.h>

#include <string>

#include "model/textio.h"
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
  if (!m_listOpen || m_openedFile.empty() || !m_openedStamp.known || QApplication::activeModalWidget()) {
    if (m_openedFile.empty()) m_diskBar->hide();
    return;
  }
  const QString name = fileLabel(m_openedFile);
  struct stat st {};
  if (::stat(m_openedFile.c_str(), &st) != 0) {
    if (!m_diskKept || m_diskKept->known) m_diskBar->showChanged(name, true);
    return;
  }
  // Same file, size and time: nothing was written (the bytes are not read again).
  if (st.st_dev == m_openedStamp.device && st.st_ino == m_openedStamp.inode &&
      uint64_t(st.st_size) == m_openedStamp.size && st.st_mtim.tv_sec == m_openedStamp.modified.tv_sec &&
      st.st_mtim.tv_nsec == m_openedStamp.modified.tv_nsec) {
    m_diskBar->hide();
    return;
  }
  std::string bytes;
  sendora::FileStamp now;
  if (!sendora::readWholeFile(m_openedFile, bytes, &now)) return;  // unreadable for now: asked again at Save
  if (sameBytes(now, m_openedStamp)) {
    // Touched or written again as it was: the same list, known by its new time.
    m_openedStamp = now;
    m_diskBar->hide();
    return;
  }
  if (m_diskKept && sameBytes(now, *m_diskKept)) return;  // the user keeps editing over these bytes
  m_diskBar->showChanged(name, false);
}

void MainWindow::keepDiskChange() {
  // Remembered as the bytes there now; a file that is gone as an unknown stamp.
  std::string bytes;
  sendora::FileStamp now;
  if (!sendora::readWholeFile(m_openedFile, bytes, &now)) now = sendora::FileStamp();
  m_diskKept = now;
  m_diskBar->hide();
  m_mainTree->setFocus();
}

void MainWindow::overwriteDiskChange() {
  std::string bytes;
  sendora::FileStamp now;
  if (sendora::readWholeFile(m_openedFile, bytes, &now)) m_overwriteAgreed = now;
  // Save keeps the other program's version as NAME.bak before it writes.
  const bool saved = save();
  m_overwriteAgreed.reset();
  if (saved) m_diskBar->hide();
}

void MainWindow::reloadList() {
  commitPendingEdit();
  if (m_openedFile.empty()) return;
  const std::string file = m_openedFile;
  if (m_doc.modified()) {
    const QString text = tr("Reload %1 from the disk?\n\nThe changes made here since it was last saved are lost.")
                             .arg(fileLabel(file));
    if (m_prompts.choice(this, tr("Reload"), text, {tr("&Reload"), tr("&Cancel")}) != 0) return;
  }
  // The question above was the one about the changes: the open asks none.
  const bool modified = m_doc.modified();
  m_doc.setModified(false);
  if (readFile(ReadMode::Replace, false, decodePath(file)) == ReadResult::Read) {
    m_diskKept.reset();
    m_diskBar->hide();
  } else if (!m_doc.empty()) {
    m_doc.setModified(modified);  // not read: the list stays as it was
  }
}

}  // namespace sendora::ui
