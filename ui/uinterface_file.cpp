// TfrmMain: open, save, save as, the exports, close, quit, update and About.
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QStringList>
#include <QTreeView>

#include <sys/stat.h>

#include <filesystem>
#include <optional>
#include <system_error>

#include "app/settings.h"
#include "export/dvb2000.h"
#include "export/kaffeine.h"
#include "model/channel_file.h"
#include "model/search.h"
#include "model/sorted_import.h"
#include "model/textio.h"
#include "model/undo.h"
#include "model/utf8.h"
#include "ui/popupmenu.h"
#include "ui/prompts.h"
#include "ui/treemodel.h"
#include "ui/translation.h"
#include "ui/uabout.h"
#include "ui/twinview.h"
#include "ui/uinterface.h"
#include "ui/usort.h"
#include "ui/uupdate.h"
#include "ui/detailpages.h"

namespace snd::ui {

namespace {

// Paths are the file system's bytes; "/" is the only delimiter.
std::string FolderOf(const std::string& path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string FileNamePart(const std::string& path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Everything from the last "." of the file name is replaced; a name without
// "." gets the extension appended.
std::string WithExtension(const std::string& name, const std::string& extension) {
  size_t dot = name.rfind('.');
  return (dot == std::string::npos ? name : name.substr(0, dot)) + extension;
}

bool EndsWith(const std::string& text, const std::string& tail) {
  return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

std::string Encode(const QString& path) { return QFile::encodeName(path).toStdString(); }

}  // namespace

QString TfrmMain::decodePath(const std::string& path) const {
  return QFile::decodeName(QByteArray(path.data(), qsizetype(path.size())));
}

void TfrmMain::reportFailure(const QString& caption, const snd::Message& message) {
  prompts_.error(this, caption, translated(message));
}

void TfrmMain::updateCodec() {
  // Every line shows in its own encoding; only lines of ASCII only take the
  // list's, for what is typed into them.
  codec_.setAsciiLinesUtf8(snd::asciiLinesTakeUtf8(doc_));
}

QString TfrmMain::fileLabel(const std::string& path) const { return decodePath(FileNamePart(path)); }

void TfrmMain::miOpenClick() { Open(false); }

void TfrmMain::miOpenSortedClick() { Open(true); }

void TfrmMain::miAppendClick() { readList(ReadMode::Append, false); }

void TfrmMain::Open(bool sorted) { readList(ReadMode::Replace, sorted); }

void TfrmMain::miNewClick() {
  commitPendingEdit();
  if (!confirmDiscard()) return;
  closeList();
  // A list of no file: Save asks for a name, in the folder of the last one.
  OpenPath = FolderOf(OpenPath);
  ChangeButtonState(true);
  ChangeMenuState(true);
  if (popup_) popup_->setListShown(true);
  SetStatusText(translated(doc_.CountsText()), 1);
  SetStatusText(tr("(new list)"), 2);
}

bool TfrmMain::askSortOptions(snd::SortOptions& options) {
  if (!frmSort_) return false;
  frmSort_->Accepted = false;
  prompts_.runDialog(*frmSort_);
  if (!frmSort_->Accepted) return false;
  options.Accepted = true;
  options.ImportTV = frmSort_->ImportTV;
  options.ImportRadio = frmSort_->ImportRadio;
  options.ImportData = frmSort_->ImportData;
  options.FTAOnly = frmSort_->FTAOnly;
  options.ByProvider = frmSort_->ByProvider;
  options.BySat = frmSort_->BySat;
  options.ByType = frmSort_->ByType;
  options.ByFrequency = frmSort_->ByFrequency;
  options.DoSort = frmSort_->DoSort;
  options.GroupSeparators = frmSort_->GroupSeparators;
  return true;
}

void TfrmMain::reportLeftOut(const snd::SortedImportSummary& summary) {
  if (summary.leftOut() == 0) return;
  QStringList reasons;
  const auto add = [&reasons](size_t count, const QString& text) {
    if (count) reasons << text.arg(qulonglong(count));
  };
  add(summary.leftOutByKind[snd::kLineTV], tr("%1 TV channels (\"TV\" is not ticked)"));
  add(summary.leftOutByKind[snd::kLineRadio], tr("%1 radio channels (\"Radio\" is not ticked)"));
  add(summary.leftOutByKind[snd::kLineData], tr("%1 data channels (\"Data\" is not ticked)"));
  add(summary.encrypted, tr("%1 encrypted channels (\"FTA only\" is ticked)"));
  prompts_.information(this, tr("Open file (sorted)"),
                       tr("%1 of the %2 channel lines were left out:").arg(qulonglong(summary.leftOut()))
                               .arg(qulonglong(summary.channelLines)) +
                           QStringLiteral("\n") + reasons.join(QStringLiteral("\n")));
}

void TfrmMain::readList(ReadMode mode, bool sorted) {
  commitPendingEdit();
  openDialogFilter_ = tr("VDR channel list") + QStringLiteral(" (*.conf);;") + tr("All files") + QStringLiteral(" (*)");
  const QString start = openDialogStart_.isEmpty() ? decodePath(OpenPath) : openDialogStart_;
  const QString title = mode == ReadMode::Append ? tr("Append list ...") : tr("Open Channel List");
  const QString chosen = prompts_.openFileName(this, title, start, openDialogFilter_);
  if (chosen.isEmpty()) return;
  openDialogStart_ = chosen;
  readFile(mode, sorted, chosen);
}

TfrmMain::ReadResult TfrmMain::readFile(ReadMode mode, bool sorted, const QString& chosen) {
  const std::string file = Encode(chosen);

  // Everything that can go wrong or be cancelled comes before the list shown
  // is touched: a file that cannot be read leaves it as it is.
  std::string bytes;
  snd::FileStamp stamp;
  if (snd::Status status = snd::ReadWholeFile(file, bytes, &stamp); !status) {
    reportFailure(tr("Open"), status.text);
    return ReadResult::Failed;
  }
  if (const snd::ChannelLineCounts counts = snd::countChannelLines(bytes); counts.mostlyNotChannels()) {
    const QString question =
        tr("%1 of the %2 lines of %3 are no channel lines VDR can read: the file does not look like a VDR "
           "channel list.\n\nOpen it anyway?")
            .arg(qulonglong(counts.notChannel))
            .arg(qulonglong(counts.lines))
            .arg(chosen);
    if (!prompts_.okCancel(this, tr("Open"), question)) return ReadResult::Cancelled;
  }
  snd::SortOptions options;
  if (sorted && !askSortOptions(options)) return ReadResult::Cancelled;  // cancelled: nothing changes
  if (mode == ReadMode::Replace) {
    if (!confirmDiscard()) return ReadResult::Cancelled;
    closeList();
  }

  const size_t before = doc_.NodeCount();
  snd::SortedImportSummary summary;
  const snd::SortedImport import = snd::MakeSortedImport(options, &summary);
  bool loaded = false;
  {
    // An appended list is a step that can be taken back; an opened one is
    // the state the history starts from.
    std::optional<snd::UndoStep> step;
    if (mode == ReadMode::Append) step.emplace(doc_, tr("Append '%1'").arg(fileLabel(file)).toStdString());
    loaded = snd::LoadChannelText(doc_, bytes, sorted ? &import : nullptr);
    if (loaded && mode == ReadMode::Append) doc_.SetModified(true);
  }
  if (!loaded) {
    if (doc_.Empty()) closeList();
    prompts_.error(this, tr("Open"), tr("Could not open %1: not enough memory for the list").arg(chosen));
    return ReadResult::Failed;
  }
  if (doc_.NodeCount() == before) {
    // Nothing in the file: a list shown stays as it was; without one the
    // window stays empty.
    if (doc_.Empty() && mode == ReadMode::Replace) closeList();
    if (sorted) reportLeftOut(summary);
    return ReadResult::Failed;
  }
  Node* firstNew = before == 0 ? doc_.First() : snd::NodeAtAbsoluteIndex(doc_, before);
  updateCodec();
  ChangeButtonState(true);
  ChangeMenuState(true);
  if (popup_) popup_->setListShown(true);
  if (mode == ReadMode::Replace) {
    // The list keeps the file it belongs to when appended to; the appended
    // channels are unsaved.
    doc_.SetModified(false);
    OpenPath = file;
    m_openedFile = file;
    m_openedStamp = stamp;
    app::SaveSettings(FolderOf(SavePath), FolderOf(OpenPath));
    loadTimers(file);
    SetStatusText(decodePath(OpenPath), 2);
    rememberRecentFile(chosen);
    updateTitle();
  }
  SetStatusText(translated(doc_.CountsText()), 1);
  selectNode(firstNew);
  RefreshTwinView();
  if (sorted) reportLeftOut(summary);
  return ReadResult::Read;
}

void TfrmMain::openFiles(const QStringList& files) {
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

void TfrmMain::openRecentFile(const QString& path) {
  commitPendingEdit();
  openDialogStart_ = path;
  if (readFile(ReadMode::Replace, false, path) == ReadResult::Failed && !QFileInfo::exists(path)) {
    // A file that is gone leaves the list.
    m_recentFiles.removeAll(path);
    std::vector<std::string> kept;
    for (const QString& f : m_recentFiles) kept.push_back(Encode(f));
    app::writeSettingValues(app::SettingsFilePath(), "RecentFile", kept);
    rebuildRecentMenu();
  }
}

void TfrmMain::rememberRecentFile(const QString& path) {
  m_recentFiles.removeAll(path);
  m_recentFiles.prepend(path);
  while (m_recentFiles.size() > kMaxRecentFiles) m_recentFiles.removeLast();
  std::vector<std::string> values;
  for (const QString& f : m_recentFiles) values.push_back(Encode(f));
  app::writeSettingValues(app::SettingsFilePath(), "RecentFile", values);
  rebuildRecentMenu();
}

void TfrmMain::rebuildRecentMenu() {
  // The old items go later: one of them may be the item being triggered.
  for (QAction* a : m_recentMenu->actions()) {
    m_recentMenu->removeAction(a);
    if (a != m_clearRecent) a->deleteLater();
  }
  for (int i = 0; i < int(m_recentFiles.size()); ++i) {
    const QString path = m_recentFiles[i];
    // 1 to 9 and 0 (for the tenth) are the mnemonics; "&" in a name is text.
    const QString key = i < 9 ? QStringLiteral("&%1").arg(i + 1) : QStringLiteral("1&0");
    QString name = QFileInfo(path).fileName();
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
  m_recentMenu->menuAction()->setEnabled(!m_recentFiles.isEmpty());
}

void TfrmMain::loadRecentFiles() {
  m_recentFiles.clear();
  for (const std::string& file : app::readSettingValues(app::SettingsFilePath(), "RecentFile")) {
    const QString path = decodePath(file);
    if (!path.isEmpty() && !m_recentFiles.contains(path)) m_recentFiles << path;
    if (m_recentFiles.size() == kMaxRecentFiles) break;
  }
  rebuildRecentMenu();
}

void TfrmMain::updateTitle() {
  // The marker goes before the placeholder does: Qt warns about a modified
  // window without one.
  if (!m_listOpen) {
    setWindowModified(false);
    setWindowTitle(tr("sendora"));
    return;
  }
  QString name = decodePath(FileNamePart(OpenPath));
  if (name.isEmpty()) name = tr("Untitled");
  // "[*]" is Qt's placeholder for the marker; a "[*]" in the name stays text.
  QString shown = name;
  shown.replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
  setWindowTitle(tr("%1[*] — sendora").arg(shown));
  setWindowModified(doc_.Modified());
}

bool TfrmMain::miSaveClick() {
  commitPendingEdit();
  // A list opened from a file that is not a ".conf" goes through Save as,
  // so that Save never does nothing without a word.
  if (FileNamePart(OpenPath).empty()) return saveAs();  // a new list
  if (!EndsWith(FileNamePart(OpenPath), ".conf")) return saveAs(decodePath(OpenPath));
  if (!confirmVdrCheck()) return false;
  return saveListTo(OpenPath, tr("Save"));
}

bool TfrmMain::miSaveAsClick() { return saveAs(); }

bool TfrmMain::saveAs(const QString& proposed) {
  commitPendingEdit();
  if (!confirmVdrCheck()) return false;
  saveDialogDir_ = decodePath(!SavePath.empty() ? FolderOf(SavePath) : FolderOf(OpenPath));
  if (!proposed.isEmpty()) saveDialogName_ = proposed;
  if (saveDialogName_.isEmpty()) saveDialogName_ = QStringLiteral("channels.conf");
  QString start = saveDialogName_;
  if (!start.contains('/')) start = saveDialogDir_ + start;
  const QString chosen =
      prompts_.saveFileName(this, tr("Save as"), start, tr("VDR channel list") + QStringLiteral(" (*.conf)"));
  if (chosen.isEmpty()) return false;
  saveDialogName_ = chosen;
  const std::string file = Encode(chosen);
  if (!saveListTo(file, tr("Save as"))) return false;
  // From now on the list belongs to the file it was saved as: Save writes there.
  SavePath = FolderOf(file);
  OpenPath = file;
  app::SaveSettings(SavePath, FolderOf(OpenPath));
  // The VDR that reads the new file has the timers beside it.
  loadTimers(file);
  SetStatusText(decodePath(OpenPath), 2);
  rememberRecentFile(chosen);
  updateTitle();
  return true;
}

bool TfrmMain::isOpenedFile(const std::string& file, const snd::FileStamp& now) const {
  if (m_openedFile.empty() || !m_openedStamp.known) return false;
  if (now.known && now.device == m_openedStamp.device && now.inode == m_openedStamp.inode) return true;
  // Replaced by another program (a new file under the old name), or named another way.
  std::error_code ec;
  const std::filesystem::path a = std::filesystem::weakly_canonical(file, ec);
  if (ec) return file == m_openedFile;
  const std::filesystem::path b = std::filesystem::weakly_canonical(m_openedFile, ec);
  return ec ? file == m_openedFile : a == b;
}

bool TfrmMain::prepareSave(const std::string& file, const QString& caption) {
  struct stat st {};
  // Nothing there yet to protect or keep, or a device (/dev/null) that holds no list.
  if (::stat(file.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return true;
  std::string current;
  snd::FileStamp now;
  const snd::Status read = snd::ReadWholeFile(file, current, &now);
  if (read && isOpenedFile(file, now) && !now.sameContent(m_openedStamp)) {
    const QString text = tr("%1 was changed by another program since it was opened, probably by a running VDR")
                             .arg(decodePath(FileNamePart(file)));
    if (prompts_.choice(this, caption, text, {tr("Overwrite"), tr("Cancel")}) != 0) return false;
  }
  if (!miBackup->isChecked()) return true;
  std::error_code ec;
  std::string key = std::filesystem::weakly_canonical(file, ec).string();
  if (ec) key = file;
  if (m_backedUp.count(key)) return true;
  const std::string backup = file + ".bak";
  // The backup is a new file of ours: a link planted under its name is
  // replaced, not followed. It may be read by whoever may read the file.
  snd::Status kept = read;
  if (read) {
    snd::AtomicFile out;
    kept = out.open(backup, snd::Links::Replace);
    if (kept) kept = out.setMode(st.st_mode & 07777);
    if (kept) kept = out.write(current);
    if (kept) kept = out.commit();
  }
  if (!kept) {
    const QString text = tr("The backup %1 could not be written:\n%2\n\nSave without a backup?")
                             .arg(decodePath(backup), translated(kept.text));
    if (!prompts_.okCancel(this, caption, text)) return false;
  }
  m_backedUp.insert(key);
  return true;
}

bool TfrmMain::saveListTo(const std::string& file, const QString& caption) {
  if (!prepareSave(file, caption)) return false;
  snd::FileStamp written;
  const snd::Status status = snd::SaveChannelFile(doc_, file, false, &written);
  if (!status) {
    reportFailure(caption, status.text);
    return false;
  }
  // Saved, the list belongs to this file, as this program wrote it.
  m_openedFile = file;
  m_openedStamp = written;
  if (!status.notice.empty()) prompts_.information(this, caption, translated(status.notice));
  return true;
}

template <typename Write>
void TfrmMain::exportTo(const QString& filter, const char* extension, Write write) {
  commitPendingEdit();
  const QString dir = saveDialogDir_.isEmpty() ? decodePath(FolderOf(OpenPath)) : saveDialogDir_;
  // A new list has no file yet: its export is named like the list Save as proposes.
  const std::string own = FileNamePart(OpenPath).empty() ? std::string("channels") : FileNamePart(OpenPath);
  const QString name = decodePath(WithExtension(own, extension));
  const QString chosen = prompts_.saveFileName(this, tr("Export as"), dir + name, filter);
  if (chosen.isEmpty()) return;
  snd::Status status = write(Encode(chosen));
  if (!status) reportFailure(tr("Export as"), status.text);
}

void TfrmMain::miExpVdrClick() {
  // An export is no save: the list keeps its mark until it reaches its own file.
  exportTo(tr("VDR < 1.7") + QStringLiteral(" (*.conf)"), ".conf",
           [this](const std::string& file) { return snd::WriteFileAtomic(file, snd::FormatDocument(doc_, true)); });
}

void TfrmMain::miDVBClick() {
  exportTo(tr("DVB2000") + QStringLiteral(" (*.dvb)"), ".dvb",
           [this](const std::string& file) { return snd::ExportDVB2000(doc_, file); });
}

void TfrmMain::miKaffeineClick() {
  exportTo(tr("Kaffeine") + QStringLiteral(" (*.dvb)"), ".dvb",
           [this](const std::string& file) { return exportKaffeine(file); });
}

// The satellite question of the Kaffeine export, asked once per position
// and run; a cancelled or empty answer writes the position without a name.
snd::Status TfrmMain::exportKaffeine(const std::string& file) {
  const auto ask = [this](const snd::Message& title, const snd::Message& prompt,
                          const std::string& defaultText) -> std::optional<std::string> {
    QString answer = codec_.decode(defaultText);
    if (!prompts_.textQuestion(this, translated(title), translated(prompt), answer)) return std::nullopt;
    return codec_.encode(answer);
  };
  return snd::ExportKaffeine(doc_, file, satelliteNames_, ask);
}

bool TfrmMain::confirmDiscard() {
  if (!doc_.Modified()) return true;
  QString name = decodePath(FileNamePart(OpenPath));
  if (name.isEmpty()) name = tr("Untitled");
  switch (prompts_.saveDiscardCancel(this, tr("Confirm"), tr("Save the changes to %1?").arg(name))) {
    case CloseChoice::Save:
      // A save that fails or is cancelled keeps the list.
      return miSaveClick() && !doc_.Modified();
    case CloseChoice::Discard:
      return true;
    case CloseChoice::Cancel:
      break;
  }
  return false;
}

bool TfrmMain::tbCloseClick() {
  commitPendingEdit();
  if (!confirmDiscard()) return false;
  closeList();
  return true;
}

void TfrmMain::closeList() {
  CleanUp();
  m_openedFile.clear();
  m_openedStamp = snd::FileStamp();
  loadTimers({});
  ResetStatus();
  details_->emptyDetailViews();
  // Back to the mirror with "None" chosen, so that the next Open shows the list.
  if (twin_) twin_->resetForClose();
  doc_.SetModified(false);
  ChangeButtonState(false);
  ChangeMenuState(false);
  if (popup_) popup_->setListShown(false);
}

void TfrmMain::miQuitClick() { close(); }

void TfrmMain::miAboutClick() {
  if (frmAbout_) prompts_.runDialog(*frmAbout_);
}

void TfrmMain::miUpdateClick() {
  commitPendingEdit();
  // The open dialog as it was last set up.
  const QString start = openDialogStart_.isEmpty() ? decodePath(OpenPath) : openDialogStart_;
  const QString chosen = prompts_.openFileName(this, tr("Open Channel List"), start, openDialogFilter_);
  if (chosen.isEmpty() || !frmUpdate_) return;
  openDialogStart_ = chosen;
  frmUpdate_->confirmRemoval = [this](const std::unordered_set<const snd::Node*>& leaving) {
    return confirmTimerLoss(leaving);
  };
  bool merged = false;
  {
    snd::UndoStep step(doc_, tr("Update from '%1'").arg(fileLabel(Encode(chosen))).toStdString());
    merged = frmUpdate_->UpdateFrom(doc_, Encode(chosen), prompts_);
  }
  if (merged) {
    updateCodec();
    SetStatusText(translated(doc_.CountsText()), 1);
    RefreshTwinView();
  }
}

}  // namespace snd::ui
