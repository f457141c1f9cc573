// SPDX-License-Identifier: GPL-2.0-or-later
// MainWindow: open, save, save as, the exports, close, quit, update and About.
#include <QFile>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QMenu>
#include <QScopedValueRollback>
#include <QStringList>
#include <QTreeView>

#include <sys/stat.h>

#include <filesystem>
#include <optional>
#include <system_error>

#include "settings/settings.h"
#include "export/dvb2000.h"
#include "export/kaffeine.h"
#include "model/io/channel_file.h"
#include "model/vdr/line_count.h"
#include "model/list/list_reading.h"
#include "model/document/search.h"
#include "model/merge/sorted_import.h"
#include "model/io/textio.h"
#include "model/document/undo.h"
#include "model/merge/update_merge.h"
#include "model/document/utf8.h"
#include "ui/treecontextmenu.h"
#include "ui/prompts.h"
#include "ui/channeltreemodel.h"
#include "ui/channeltreeview.h"
#include "ui/translation.h"
#include "ui/aboutdialog.h"
#include "ui/twinview.h"
#include "ui/mainwindow.h"
#include "ui/sortedopendialog.h"
#include "ui/updatedialog.h"
#include "ui/detailpages.h"
#include "ui/diskchangebar.h"

namespace sendora::ui {

namespace {

// Paths are the file system's bytes; "/" is the only delimiter.
std::string folderOf(const std::string& path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string fileNamePart(const std::string& path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Everything from the last "." of the file name is replaced; a name without
// "." gets the extension appended.
std::string withExtension(const std::string& name, const std::string& extension) {
  size_t dot = name.rfind('.');
  return (dot == std::string::npos ? name : name.substr(0, dot)) + extension;
}

bool endsWith(const std::string& text, const std::string& tail) {
  return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

std::string encode(const QString& path) { return QFile::encodeName(path).toStdString(); }

}  // namespace

QString MainWindow::decodePath(const std::string& path) const {
  return QFile::decodeName(QByteArray(path.data(), qsizetype(path.size())));
}

void MainWindow::reportFailure(const QString& caption, const sendora::Message& message) {
  m_prompts.error(this, caption, translated(message));
}

void MainWindow::updateCodec() {
  // Every line shows in its own encoding; only lines of ASCII only take the
  // list's, for what is typed into them.
  m_codec.setAsciiLinesUtf8(sendora::asciiLinesTakeUtf8InParallel(m_doc));
}

QString MainWindow::fileLabel(const std::string& path) const { return decodePath(fileNamePart(path)); }

void MainWindow::openFile() { open(false); }

void MainWindow::openSorted() { open(true); }

void MainWindow::appendList() { readList(ReadMode::Append, false); }

void MainWindow::open(bool sorted) { readList(ReadMode::Replace, sorted); }

void MainWindow::newList() {
  commitPendingEdit();
  if (!confirmDiscard()) return;
  closeWithoutAsking();
  // A list of no file: Save asks for a name, in the folder of the last one.
  m_openPath = folderOf(m_openPath);
  setButtonsEnabled(true);
  setMenusEnabled(true);
  if (m_popup) m_popup->setListShown(true);
  setStatusText(translated(m_doc.countsText()), StatusPanel::Counts);
  setStatusText(tr("(new list)"), StatusPanel::File);
}

bool MainWindow::askSortOptions(sendora::SortOptions& options) {
  if (!m_sortedOpenDialog) return false;
  m_sortedOpenDialog->accepted = false;
  m_prompts.runDialog(*m_sortedOpenDialog);
  if (!m_sortedOpenDialog->accepted) return false;
  options.accepted = true;
  options.importTv = m_sortedOpenDialog->importTv;
  options.importRadio = m_sortedOpenDialog->importRadio;
  options.importData = m_sortedOpenDialog->importData;
  options.ftaOnly = m_sortedOpenDialog->ftaOnly;
  options.byProvider = m_sortedOpenDialog->byProvider;
  options.bySat = m_sortedOpenDialog->bySat;
  options.byType = m_sortedOpenDialog->byType;
  options.byFrequency = m_sortedOpenDialog->byFrequency;
  options.doSort = m_sortedOpenDialog->doSort;
  options.groupSeparators = m_sortedOpenDialog->groupSeparators;
  return true;
}

void MainWindow::reportLeftOut(const sendora::SortedImportSummary& summary) {
  if (summary.leftOut() == 0) return;
  QStringList reasons;
  const auto add = [&reasons](size_t count, const QString& text) {
    if (count) reasons << text.arg(qulonglong(count));
  };
  add(summary.leftOutByKind[sendora::LineKind::Tv], tr("%1 TV channels (\"TV\" is not ticked)"));
  add(summary.leftOutByKind[sendora::LineKind::Radio], tr("%1 radio channels (\"Radio\" is not ticked)"));
  add(summary.leftOutByKind[sendora::LineKind::Data], tr("%1 data channels (\"Data\" is not ticked)"));
  add(summary.encrypted, tr("%1 encrypted channels (\"FTA only\" is ticked)"));
  m_prompts.information(this, tr("Open file (sorted)"),
                       tr("%1 of the %2 channel lines were left out:").arg(qulonglong(summary.leftOut()))
                               .arg(qulonglong(summary.channelLines)) +
                           QStringLiteral("\n") + reasons.join(QStringLiteral("\n")));
}

void MainWindow::readList(ReadMode mode, bool sorted) {
  commitPendingEdit();
  m_openDialogFilter = tr("VDR channel list") + QStringLiteral(" (*.conf);;") + tr("All files") + QStringLiteral(" (*)");
  const QString start = m_openDialogStart.isEmpty() ? decodePath(m_openPath) : m_openDialogStart;
  const QString title = mode == ReadMode::Append ? tr("Append list ...") : tr("Open Channel List");
  const QString chosen = m_prompts.openFileName(this, title, start, m_openDialogFilter);
  if (chosen.isEmpty()) return;
  m_openDialogStart = chosen;
  readFile(mode, sorted, chosen);
}

std::optional<MainWindow::ReadPlan> MainWindow::planRead(ReadMode mode, bool sorted, const QString& chosen,
                                                       ReadResult& result) {
  // Everything that can go wrong or be cancelled comes before the list shown
  // is touched: a file that cannot be read leaves it as it is.
  ReadPlan plan;
  plan.home = std::make_unique<sendora::FileHome>(encode(chosen));
  result = ReadResult::Failed;
  if (sendora::Status status = plan.home->read(plan.bytes, plan.stamp); !status) {
    reportFailure(tr("Open"), status.text);
    return std::nullopt;
  }
  result = ReadResult::Cancelled;
  if (const sendora::ChannelLineCounts counts = sendora::countChannelLinesInParallel(plan.bytes);
      counts.mostlyNotChannels()) {
    const QString question =
        tr("%1 of the %2 lines of %3 are no channel lines VDR can read: the file does not look like a VDR "
           "channel list.\n\nOpen it anyway?")
            .arg(qulonglong(counts.notChannel))
            .arg(qulonglong(counts.lines))
            .arg(chosen);
    if (!m_prompts.okCancel(this, tr("Open"), question)) return std::nullopt;
  }
  if (sorted) {
    sendora::SortOptions options;
    if (!askSortOptions(options)) return std::nullopt;  // cancelled: nothing changes
    // The sorted list is worked out in full before the list shown is touched.
    plan.sorted.emplace(sendora::planSortedImport(sendora::splitLines(plan.bytes), options));
  }
  if (mode == ReadMode::Replace && !confirmDiscard()) return std::nullopt;
  result = ReadResult::Read;
  return plan;
}

MainWindow::ReadResult MainWindow::readFile(ReadMode mode, bool sorted, const QString& chosen) {
  ReadResult result = ReadResult::Read;
  std::optional<ReadPlan> plan = planRead(mode, sorted, chosen, result);
  if (!plan) return result;
  const std::string file = encode(chosen);
  const size_t before = mode == ReadMode::Replace ? 0 : m_doc.nodeCount();
  const sendora::SortedImport import = sorted ? sendora::applyingSortedImport(*plan->sorted) : sendora::SortedImport();
  bool loaded = false;
  // A plain Open makes the file the list's home through the list
  // controller; a sorted open gives a list of no file.
  const bool toHome = mode == ReadMode::Replace && !sorted;
  // The counts and the twin view are refreshed once, at the end.
  std::optional<QScopedValueRollback<bool>> hold(std::in_place, m_refreshHeld, true);
  if (toHome) forgetList();  // the old list's home and what the window shows of it
  {
    // The old list goes and the new one comes in one reset of the views.
    sendora::Document::Batch batch(m_doc);
    if (mode == ReadMode::Replace) clearDocument();
    // An appended list is a step that can be taken back; an opened one is
    // the state the history starts from.
    loaded = mode == ReadMode::Append ? sendora::appendChannelText(m_doc, plan->bytes, file, sorted ? &import : nullptr)
             : toHome                 ? m_list.openRead(std::move(plan->home), plan->bytes, plan->stamp)
                                      : sendora::openChannelText(m_doc, plan->bytes, &import);
  }
  if (mode == ReadMode::Replace && !toHome) forgetList();
  if (!loaded) {
    if (m_doc.empty()) closeWithoutAsking();
    m_prompts.error(this, tr("Open"), tr("Could not open %1: not enough memory for the list").arg(chosen));
    return ReadResult::Failed;
  }
  if (m_doc.nodeCount() == before && mode == ReadMode::Append) {
    // Nothing to append: the list stays as it was.
    if (sorted) reportLeftOut(plan->sorted->summary);
    return ReadResult::Failed;
  }
  // An empty file opens as an empty list, as New list makes one.
  Node* firstNew = m_doc.nodeCount() == before ? nullptr
                   : before == 0              ? m_doc.first()
                                              : sendora::nodeAtAbsoluteIndex(m_doc, before);
  updateCodec();
  setButtonsEnabled(true);
  setMenusEnabled(true);
  if (m_popup) m_popup->setListShown(true);
  if (mode == ReadMode::Replace && sorted) {
    // The sorted result is a new list of no file: Save asks for a name (in
    // the scan's folder), so the scan itself is never overwritten by it.
    m_doc.setModified(!m_doc.empty());
    m_openPath = folderOf(file);
    settings::saveSettings(folderOf(m_savePath), m_openPath);
    loadTimers(file);
    setStatusText(tr("(new list)"), StatusPanel::File);
    updateTitle();
  } else if (mode == ReadMode::Replace) {
    // The list keeps the file it belongs to when appended to; the appended
    // channels are unsaved.
    m_openPath = file;
    settings::saveSettings(folderOf(m_savePath), folderOf(m_openPath));
    loadTimers(file);
    setStatusText(decodePath(m_openPath), StatusPanel::File);
    rememberRecentFile(chosen);
    updateTitle();
  }
  hold.reset();
  showCounts();
  m_tree->selectNode(firstNew);
  refreshTwinView();
  if (sorted) reportLeftOut(plan->sorted->summary);
  if (mode == ReadMode::Replace && !sorted) offerSavedChanges(file, plan->bytes);
  return ReadResult::Read;
}

void MainWindow::openFiles(const QStringList& files) {
  commitPendingEdit();
  // The first file read replaces the list (after the question when it has
  // changes); the others are appended to it.
  bool first = true;
  for (const QString& file : files) {
    const ReadResult result = readFile(first ? ReadMode::Replace : ReadMode::Append, false, file);
    if (result == ReadResult::Cancelled && first) return;
    if (result == ReadResult::Read) first = false;
  }
}

void MainWindow::openRecentFile(const QString& path) {
  commitPendingEdit();
  // A VDR is connected again; one not reached stays in the list.
  if (sendora::SvdrpAddress vdr; sendora::parseVdrWhere(encode(path), vdr)) {
    m_lastVdr = vdr;
    openVdr(vdr);
    return;
  }
  m_openDialogStart = path;
  if (readFile(ReadMode::Replace, false, path) == ReadResult::Failed && !QFileInfo::exists(path)) {
    // A file that is gone leaves the list.
    m_list.forgetRecent(encode(path));
    settings::writeSettingValues(settings::settingsFilePath(), "RecentFile", m_list.recent());
    rebuildRecentMenu();
  }
}

void MainWindow::rememberRecentFile(const QString& path) {
  m_list.rememberRecent(encode(path));
  settings::writeSettingValues(settings::settingsFilePath(), "RecentFile", m_list.recent());
  rebuildRecentMenu();
}

QStringList MainWindow::recentFiles() const {
  QStringList files;
  for (const std::string& file : m_list.recent()) files << decodePath(file);
  return files;
}

void MainWindow::rebuildRecentMenu() {
  // The old items go later: one of them may be the item being triggered.
  for (QAction* a : m_recentMenu->actions()) {
    m_recentMenu->removeAction(a);
    if (a != m_clearRecent) a->deleteLater();
  }
  // Most lists are called channels.conf: where names clash, the folder
  // (with "~" for the home folder) tells them apart.
  const QStringList recent = recentFiles();
  QHash<QString, int> nameCount;
  const auto isVdr = [](const QString& f) { return f.startsWith(QLatin1String(sendora::kVdrHomeScheme.data())); };
  for (const QString& f : recent)
    if (!isVdr(f)) ++nameCount[QFileInfo(f).fileName()];
  const QString home = QDir::homePath();
  for (int i = 0; i < int(recent.size()); ++i) {
    const QString path = recent[i];
    // 1 to 9 and 0 (for the tenth) are the mnemonics; "&" in a name is text.
    const QString key = i < 9 ? QStringLiteral("&%1").arg(i + 1) : QStringLiteral("1&0");
    QString name = isVdr(path) ? path : QFileInfo(path).fileName();
    if (!isVdr(path) && nameCount.value(name) > 1) {
      QString folder = QFileInfo(path).path();
      if (folder == home || folder.startsWith(home + '/')) folder = '~' + folder.mid(home.size());
      name = tr("%1 (%2)").arg(name, folder);
    }
    QAction* item = new QAction(tr("%1 %2").arg(key, name.replace('&', QStringLiteral("&&"))), m_recentMenu);
    item->setObjectName(QStringLiteral("miRecent%1").arg(i + 1));
    item->setToolTip(path);
    item->setStatusTip(path);
    item->setData(path);
    connect(item, &QAction::triggered, this, [this, path] { openRecentFile(path); });
    m_recentMenu->addAction(item);
  }
  m_recentMenu->addSeparator();
  m_recentMenu->addAction(m_clearRecent);
  m_recentMenu->setToolTipsVisible(true);
  m_recentMenu->menuAction()->setEnabled(!recent.isEmpty());
}

void MainWindow::loadRecentFiles() {
  m_list.setRecent(settings::readSettingValues(settings::settingsFilePath(), "RecentFile"));
  rebuildRecentMenu();
}

void MainWindow::updateTitle() {
  const sendora::VdrHome* vdr = vdrHome();
  // While the list lives in a running VDR, Save sends the changes there.
  m_saveAction->setText(vdr ? tr("&Apply to VDR") : tr("&Save"));
  m_saveAction->setToolTip(vdr ? tr("Apply to VDR") : tr("Save"));
  // The marker goes before the placeholder does: Qt warns about a modified
  // window without one.
  if (!m_listOpen) {
    m_reloadAction->setEnabled(false);
    setWindowModified(false);
    setWindowTitle(tr("sendora"));
    return;
  }
  QString name = vdr ? tr("VDR %1").arg(QString::fromStdString(vdr->address().text()))
                    : decodePath(fileNamePart(m_openPath));
  if (name.isEmpty()) name = tr("Untitled");
  // "[*]" is Qt's placeholder for the marker; a "[*]" in the name stays text.
  QString shown = name;
  shown.replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
  setWindowTitle(tr("%1[*] — sendora").arg(shown));
  setWindowModified(m_doc.modified());
  m_reloadAction->setEnabled(m_list.home() != nullptr);
}

bool MainWindow::save() {
  commitPendingEdit();
  if (vdrHome()) return applyToVdr();
  // A list opened from a file that is not a ".conf" goes through Save as,
  // so that Save never does nothing without a word.
  if (fileNamePart(m_openPath).empty()) return saveAsNamed();  // a new list
  if (!endsWith(fileNamePart(m_openPath), ".conf")) return saveAsNamed(decodePath(m_openPath));
  if (!confirmVdrCheck()) return false;
  return saveListTo(m_openPath, tr("Save"));
}

bool MainWindow::saveAs() { return saveAsNamed(); }

bool MainWindow::saveAsNamed(const QString& proposed) {
  commitPendingEdit();
  if (!confirmVdrCheck()) return false;
  m_saveDialogDir = decodePath(!m_savePath.empty() ? folderOf(m_savePath) : folderOf(m_openPath));
  // The list's own file is proposed; a new list gets channels.conf in the
  // folder of the last save.
  QString start = proposed;
  if (start.isEmpty() && !fileNamePart(m_openPath).empty()) start = decodePath(m_openPath);
  if (start.isEmpty()) start = m_saveDialogDir + QStringLiteral("channels.conf");
  const QString chosen =
      m_prompts.saveFileName(this, tr("Save as"), start, tr("VDR channel list") + QStringLiteral(" (*.conf)"));
  if (chosen.isEmpty()) return false;
  const std::string file = encode(chosen);
  if (!saveListTo(file, tr("Save as"))) return false;
  // From now on the list belongs to the file it was saved as: Save writes there.
  m_savePath = folderOf(file);
  m_openPath = file;
  settings::saveSettings(m_savePath, folderOf(m_openPath));
  // The VDR that reads the new file has the timers beside it.
  loadTimers(file);
  setStatusText(decodePath(m_openPath), StatusPanel::File);
  rememberRecentFile(chosen);
  updateTitle();
  return true;
}

bool MainWindow::prepareSave(const std::string& file, const QString& caption) {
  const sendora::ListController::SaveCheck check = m_list.checkSave(file, m_backupAction->isChecked());
  if (check.askOverwrite) {
    const QString text = tr("%1 was changed by another program since it was opened, probably by a running VDR")
                             .arg(decodePath(fileNamePart(file)));
    if (m_prompts.choice(this, caption, text, {tr("&Overwrite"), tr("&Cancel")}) != 0) return false;
  }
  if (!check.backup) return true;
  if (const sendora::Status kept = m_list.writeBackup(check); !kept) {
    const QString text = tr("The backup %1 could not be written:\n%2\n\nSave without a backup?")
                             .arg(decodePath(file + ".bak"), translated(kept.text));
    if (!m_prompts.okCancel(this, caption, text)) return false;
  }
  m_list.backupDone(check);
  return true;
}

bool MainWindow::saveListTo(const std::string& file, const QString& caption) {
  if (!prepareSave(file, caption)) return false;
  const sendora::Status status = m_list.saveTo(file);
  if (!status) {
    reportFailure(caption, status.text);
    return false;
  }
  keepSavedCopy(file);
  m_diskBar->hide();
  if (!status.notice.empty()) m_prompts.information(this, caption, translated(status.notice));
  return true;
}

template <typename Write>
void MainWindow::exportTo(const QString& filter, const char* extension, Write write) {
  commitPendingEdit();
  const QString dir = m_saveDialogDir.isEmpty() ? decodePath(folderOf(m_openPath)) : m_saveDialogDir;
  // A new list has no file yet: its export is named like the list Save as proposes.
  const std::string own = fileNamePart(m_openPath).empty() ? std::string("channels") : fileNamePart(m_openPath);
  const QString name = decodePath(withExtension(own, extension));
  const QString chosen = m_prompts.saveFileName(this, tr("Export as"), dir + name, filter);
  if (chosen.isEmpty()) return;
  const std::string file = encode(chosen);
  // Over the list's own file an export replaces what VDR reads: the same
  // check for a change behind our back and the same backup as a save, and
  // afterwards the file is known as this program wrote it, so the next Save
  // does not take the export for another program's change.
  std::string bytes;
  sendora::FileStamp before;
  const bool ownFile = sendora::readWholeFile(file, bytes, &before) && m_list.isHome(file, before);
  if (ownFile && !prepareSave(file, tr("Export as"))) return;
  sendora::Status status = write(file);
  if (!status) {
    reportFailure(tr("Export as"), status.text);
    return;
  }
  sendora::FileStamp after;
  if (ownFile && sendora::readWholeFile(file, bytes, &after)) m_list.restamp(after);
}

void MainWindow::exportOldVdr() {
  // An export is no save: the list keeps its mark until it reaches its own file.
  exportTo(tr("VDR < 1.7") + QStringLiteral(" (*.conf)"), ".conf", [this](const std::string& file) {
    return sendora::writeFileAtomic(file, sendora::formatDocument(m_doc, sendora::LineForm::BeforeVdr17));
  });
}

void MainWindow::exportDvb2000() {
  exportTo(tr("DVB2000") + QStringLiteral(" (*.dvb)"), ".dvb",
           [this](const std::string& file) { return sendora::exportDvb2000(m_doc, file); });
}

void MainWindow::exportKaffeine() {
  exportTo(tr("Kaffeine") + QStringLiteral(" (*.dvb)"), ".dvb",
           [this](const std::string& file) { return writeKaffeine(file); });
}

// The satellite question of the Kaffeine export, asked once per position
// and run; a cancelled or empty answer writes the position without a name.
sendora::Status MainWindow::writeKaffeine(const std::string& file) {
  const auto ask = [this](const sendora::Message& title, const sendora::Message& prompt,
                          const std::string& defaultText) -> std::optional<std::string> {
    QString answer = m_codec.decode(defaultText);
    if (!m_prompts.textQuestion(this, translated(title), translated(prompt), answer)) return std::nullopt;
    return m_codec.encode(answer);
  };
  return sendora::exportKaffeine(m_doc, file, m_satelliteNames, ask);
}

bool MainWindow::confirmDiscard() {
  if (!m_doc.modified()) return true;
  QString name = decodePath(fileNamePart(m_openPath));
  if (name.isEmpty()) name = tr("Untitled");
  switch (m_prompts.saveDiscardCancel(this, tr("Confirm"), tr("Save the changes to %1?").arg(name))) {
    case CloseChoice::Save:
      // A save that fails or is cancelled keeps the list.
      return save() && !m_doc.modified();
    case CloseChoice::Discard:
      return true;
    case CloseChoice::Cancel:
      break;
  }
  return false;
}

bool MainWindow::closeList() {
  commitPendingEdit();
  if (!confirmDiscard()) return false;
  closeWithoutAsking();
  return true;
}

void MainWindow::closeWithoutAsking() {
  clearDocument();
  forgetList();
}

void MainWindow::forgetList() {
  m_list.closed();
  m_diskBar->hide();
  loadTimers({});
  resetStatus();
  m_details->emptyDetailViews();
  // Back to the mirror with "None" chosen, so that the next Open shows the list.
  if (m_twin) m_twin->resetForClose();
  m_doc.setModified(false);
  setButtonsEnabled(false);
  setMenusEnabled(false);
  if (m_popup) m_popup->setListShown(false);
}

void MainWindow::quit() { close(); }

void MainWindow::showAbout() {
  if (m_aboutDialog) m_prompts.runDialog(*m_aboutDialog);
}

void MainWindow::updateList() {
  commitPendingEdit();
  // The open dialog as it was last set up.
  const QString start = m_openDialogStart.isEmpty() ? decodePath(m_openPath) : m_openDialogStart;
  const QString chosen = m_prompts.openFileName(this, tr("Open Channel List"), start, m_openDialogFilter);
  if (chosen.isEmpty() || !m_updateDialog) return;
  m_openDialogStart = chosen;
  const std::optional<UpdateChoice> choice = m_updateDialog->ask(m_prompts);
  if (!choice) return;
  // The whole plan before the first change; a no to a question leaves the list as it was.
  sendora::UpdatePlan plan = sendora::planUpdateFromFile(m_doc, encode(chosen), choice->options);
  if (!plan.status) {
    m_prompts.error(this, UpdateDialog::title(), translated(plan.status.text));
    return;
  }
  // The preview lets the user untick additions and deletions; it also names
  // the timers the ticked deletions take the channel from, so there is no
  // second question about them. A plan without either needs no preview.
  sendora::UpdatePlan::Selection selection = plan.all();
  if (!plan.additions.empty() || !plan.deleting.empty()) {
    UpdatePreviewDialog preview(plan, m_codec, timersLostBy(plan.deleting), this);
    std::optional<sendora::UpdatePlan::Selection> ticked = preview.ask(m_prompts);
    if (!ticked) return;
    selection = std::move(*ticked);
  }
  sendora::MergeResult result;
  applyOnce([&] { result = sendora::applyUpdate(m_doc, std::move(plan), selection); });
  if (!result.status) {
    m_prompts.error(this, UpdateDialog::title(), translated(result.status.text));
    return;
  }
  updateCodec();
  sendora::writeUpdateLog(result, choice->log);
  m_prompts.information(this, UpdateDialog::title(), UpdateDialog::reportText(result, choice->log.write));
  if (choice->log.write && !result.logWritten)
    m_prompts.error(this, UpdateDialog::title(),
                    translated(result.message) + QStringLiteral("\n") + translated(result.logStatus.text));
}

void MainWindow::applyOnce(const std::function<void()>& apply) {
  {
    const QScopedValueRollback hold(m_refreshHeld, true);
    apply();
  }
  showCounts();
  refreshTwinView();
}

}  // namespace sendora::ui
