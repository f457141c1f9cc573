// SPDX-License-Identifier: GPL-2.0-or-later
// MainWindow: "Compare with…", and "What VDR changed": the copy of each
// saved file, compared with the file when it is opened again.
#include <QAction>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>

#include <sys/stat.h>

#include <memory>

#include "model/io/channel_file.h"
#include "model/merge/compare.h"
#include "model/merge/saved_copies.h"
#include "model/io/textio.h"
#include "ui/channeltreemodel.h"
#include "ui/channeltreeview.h"
#include "ui/comparepanel.h"
#include "ui/mainwindow.h"
#include "ui/prompts.h"
#include "ui/translation.h"

namespace sendora::ui {

namespace {

std::string fileNameOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The list of bytes, or none when memory ran out.
std::unique_ptr<sendora::Document> listOf(std::string_view bytes) {
  auto doc = std::make_unique<sendora::Document>();
  if (!sendora::loadChannelText(*doc, bytes)) return nullptr;
  return doc;
}

}  // namespace

void MainWindow::buildCompare() {
  m_compareAction = new QAction(tr("Co&mpare with…"), this);
  m_compareAction->setObjectName("miCompare");
  m_compareAction->setEnabled(m_listOpen);
  connect(m_compareAction, &QAction::triggered, this, &MainWindow::compareWith);
  m_compareVdrAction = new QAction(tr("Compare with running V&DR…"), this);
  m_compareVdrAction->setObjectName("miCompareVdr");
  m_compareVdrAction->setEnabled(m_listOpen);
  connect(m_compareVdrAction, &QAction::triggered, this, &MainWindow::compareWithVdr);
  if (QMenu* extras = menuBar()->findChild<QMenu*>("miExtras")) {
    extras->insertAction(m_checkVdrAction, m_compareAction);
    extras->insertAction(m_checkVdrAction, m_compareVdrAction);
  }
}

void MainWindow::compareWith() {
  commitPendingEdit();
  if (!m_listOpen) return;
  const QString caption = tr("Compare with");
  // The list's backup is offered when there is one.
  const std::string own = fileNameOf(m_openPath).empty() ? std::string() : m_openPath;
  const std::string backup = own.empty() ? std::string() : own + ".bak";
  struct stat st {};
  std::string file;
  if (!backup.empty() && ::stat(backup.c_str(), &st) == 0 && S_ISREG(st.st_mode)) {
    const int chosen = m_prompts.choice(this, caption, tr("Compare the list with:"),
                                        {tr("A &file…"), tr("The &backup %1").arg(fileLabel(backup)), tr("&Cancel")});
    if (chosen == 1) file = backup;
    if (chosen != 0 && chosen != 1) return;
  }
  if (file.empty()) {
    const QString filter = tr("VDR channel list") + QStringLiteral(" (*.conf *.bak);;") + tr("All files") +
                           QStringLiteral(" (*)");
    const QString chosen = m_prompts.openFileName(this, caption, decodePath(m_openPath), filter);
    if (chosen.isEmpty()) return;
    file = QFile::encodeName(chosen).toStdString();
  }
  sendora::FileBytes bytes;
  if (sendora::Status status = sendora::readWholeFile(file, bytes); !status) {
    reportFailure(caption, status.text);
    return;
  }
  showComparison(bytes, fileLabel(file));
}

void MainWindow::showComparison(std::string_view bytes, const QString& name) {
  std::unique_ptr<sendora::Document> other = listOf(bytes);
  if (!other) {
    m_prompts.error(this, tr("Compare with"), tr("Could not compare with %1: not enough memory").arg(name));
    return;
  }
  startComparison(std::move(other), name);
}

void MainWindow::startComparison(std::unique_ptr<sendora::Document> other, const QString& name) {
  // Made on first use: the window without one is the window as it was.
  if (!m_compare) {
    m_compare = new ComparePanel(*m_model, *m_tree, m_codec, this);
    addDockWidget(Qt::RightDockWidgetArea, m_compare);
  }
  m_compare->start(std::move(other), name);
}

void MainWindow::keepSavedCopy(const std::string& file) {
  struct stat st {};
  if (::stat(file.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return;  // a device keeps no list
  // What saveChannelFile just wrote, byte for byte.
  const sendora::Status kept = sendora::keepSavedCopy(file, sendora::formatDocument(m_doc));
  // Without the copy only "What VDR changed" is missing: said, not asked.
  if (!kept)
    statusBar()->showMessage(tr("What VDR changes in the file cannot be shown later: %1").arg(translated(kept.text)),
                             10000);
}

void MainWindow::offerSavedChanges(const std::string& file, std::string_view bytes) {
  std::string saved;
  if (!sendora::readSavedCopy(file, saved) || saved == bytes) return;
  std::unique_ptr<sendora::Document> before = listOf(saved);
  // Another spelling of the same channels (line ends, blanks) is no change to show.
  if (!before || sendora::compareLists(*before, m_doc).empty()) return;
  const QString text =
      tr("%1 was changed by another program since it was saved here, probably by a running VDR (it appends the "
         "channels it finds at the end).\n\nShow what changed?")
          .arg(fileLabel(file));
  if (m_prompts.choice(this, tr("What VDR changed"), text, {tr("&Show the changes"), tr("&Not now")}) != 0) return;
  startComparison(std::move(before), tr("%1 as last saved").arg(fileLabel(file)));
}

}  // namespace sendora::ui
