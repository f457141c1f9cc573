// TfrmMain: open, save, save as, the exports, close, quit, update and About.
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QTreeView>

#include <optional>

#include "app/settings.h"
#include "export/dvb2000.h"
#include "export/kaffeine.h"
#include "model/channel_file.h"
#include "model/sorted_import.h"
#include "model/textio.h"
#include "model/utf8.h"
#include "ui/prompts.h"
#include "ui/treemodel.h"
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

void TfrmMain::reportFailure(const QString& caption, const std::string& message) {
  prompts_.error(this, caption, QString::fromLocal8Bit(message.c_str()));
}

void TfrmMain::updateCodec() {
  const bool utf8 = snd::DocumentIsUtf8(doc_);
  if (utf8 == codec_.utf8()) return;
  codec_.setUtf8(utf8);
  model_->codecChanged();
}

void TfrmMain::miOpenClick() { Open(false); }

void TfrmMain::miOpenSortedClick() { Open(true); }

void TfrmMain::Open(bool sorted) {
  commitPendingEdit();
  openDialogFilter_ = tr("vdr channel list") + QStringLiteral(" (*.conf);;") + tr("All files") + QStringLiteral(" (*)");
  const QString start = openDialogStart_.isEmpty() ? decodePath(OpenPath) : openDialogStart_;
  const QString chosen = prompts_.openFileName(this, tr("Open Chanel List"), start, openDialogFilter_);
  if (chosen.isEmpty()) return;
  openDialogStart_ = chosen;
  loadList(chosen, sorted);
}

bool TfrmMain::loadList(const QString& path, bool sorted, bool keepOnFailure) {
  const std::string file = Encode(path);
  doc_.ResetCurrentGroup();
  snd::Status status;
  if (sorted) {
    // The options come first, but only for a file that can be read; the
    // import itself runs inside the loader.
    std::string probe;
    status = snd::ReadWholeFile(file, probe);
    if (status && frmSort_) {
      frmSort_->Accepted = false;
      prompts_.runDialog(*frmSort_);
      if (!frmSort_->Accepted) return false;  // cancelled: nothing changes
      snd::SortOptions options;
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
      const snd::SortedImport import = snd::MakeSortedImport(options);
      status = snd::LoadChannelFile(doc_, file, &import);
    }
  } else {
    status = snd::LoadChannelFile(doc_, file);
  }
  if (!status) prompts_.error(this, tr("Open"), tr("Could not open ") + path);
  if (!status && keepOnFailure) return false;

  if (status && !doc_.Empty()) {
    updateCodec();
    ChangeButtonState(true);
    ChangeMenuState(true);
    doc_.Renumber();
    OpenPath = file;
    app::SaveSettings(FolderOf(SavePath), FolderOf(OpenPath));
    rememberRecentFile(path);
    SetStatusText(QString::fromStdString(doc_.CountsText()), 1);
    SetStatusText(decodePath(OpenPath), 2);
    updateTitle();
    selectNode(doc_.First());
    RefreshTwinView();
    return true;
  }
  tbCloseClick();
  return false;
}

void TfrmMain::openFiles(const QStringList& files) {
  commitPendingEdit();
  for (const QString& file : files) loadList(file, false, true);
}

void TfrmMain::openRecentFile(const QString& path) {
  commitPendingEdit();
  openDialogStart_ = path;
  if (!loadList(path, false) && !QFileInfo::exists(path)) {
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
  setWindowTitle(tr("%1[*] \u2014 sendora").arg(shown));
  setWindowModified(doc_.Modified());
}

bool TfrmMain::miSaveClick() {
  commitPendingEdit();
  // A list opened from a file that is not a ".conf" goes through Save as,
  // so that Save never does nothing without a word.
  if (!EndsWith(FileNamePart(OpenPath), ".conf")) return saveAs(decodePath(OpenPath));
  if (!confirmVdrCheck()) return false;
  snd::Status status = snd::SaveChannelFile(doc_, OpenPath, false);
  if (!status) reportFailure(tr("Save"), status.message);
  return bool(status);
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
      prompts_.saveFileName(this, tr("Save as"), start, tr("vdr channel list") + QStringLiteral(" (*.conf)"));
  if (chosen.isEmpty()) return false;
  saveDialogName_ = chosen;
  const std::string file = Encode(chosen);
  snd::Status status = snd::SaveChannelFile(doc_, file, false);
  if (!status) {
    reportFailure(tr("Save as"), status.message);
    return false;
  }
  // The list stays bound to the file it was opened from.
  SavePath = FolderOf(file);
  app::SaveSettings(SavePath, FolderOf(OpenPath));
  rememberRecentFile(chosen);
  SetStatusText(decodePath(OpenPath), 2);
  return true;
}

template <class Write>
void TfrmMain::exportTo(const QString& filter, const char* extension, Write write) {
  commitPendingEdit();
  const QString dir = saveDialogDir_.isEmpty() ? decodePath(FolderOf(OpenPath)) : saveDialogDir_;
  const QString name = decodePath(WithExtension(FileNamePart(OpenPath), extension));
  const QString chosen = prompts_.saveFileName(this, tr("Export as"), dir + name, filter);
  if (chosen.isEmpty()) return;
  snd::Status status = write(Encode(chosen));
  if (!status) reportFailure(tr("Export as"), status.message);
}

void TfrmMain::miExpVdrClick() {
  exportTo(tr("VDR < 1.7") + QStringLiteral(" (*.conf)"), ".conf",
           [this](const std::string& file) { return snd::SaveChannelFile(doc_, file, true); });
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
  const auto ask = [this](const std::string& title, const std::string& prompt,
                          const std::string& defaultText) -> std::optional<std::string> {
    // The core words the question; its fixed head is ours to translate.
    auto own = [](const std::string& text, const std::string& head, const QString& translated) {
      return text.compare(0, head.size(), head) == 0 ? translated + QString::fromStdString(text.substr(head.size()))
                                                     : QString::fromStdString(text);
    };
    QString answer = codec_.decode(defaultText);
    if (!prompts_.textQuestion(this, own(title, "no satellite name found on position ", tr("no satellite name found on position ")),
                               own(prompt, "name for sat on ", tr("name for sat on ")), answer))
      return std::nullopt;
    return codec_.encode(answer);
  };
  return snd::ExportKaffeine(doc_, file, satelliteNames_, ask);
}

bool TfrmMain::confirmClose() {
  if (!doc_.Modified()) return true;
  QString name = decodePath(FileNamePart(OpenPath));
  if (name.isEmpty()) name = tr("Untitled");
  switch (prompts_.saveDiscardCancel(this, tr("Confirm"), tr("Save the changes to %1?").arg(name))) {
    case CloseChoice::Save:
      // A save that fails or is cancelled keeps the list open.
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
  if (!confirmClose()) return false;
  CleanUp();
  ResetStatus();
  details_->emptyDetailViews();
  // Back to the mirror with "None" chosen, so that the next Open shows the list.
  if (twin_) twin_->resetForClose();
  doc_.SetModified(false);
  ChangeButtonState(false);
  ChangeMenuState(false);
  return true;
}

void TfrmMain::miQuitClick() { close(); }

void TfrmMain::miAboutClick() {
  if (frmAbout_) prompts_.runDialog(*frmAbout_);
}

void TfrmMain::miUpdateClick() {
  commitPendingEdit();
  // The open dialog as it was last set up.
  const QString start = openDialogStart_.isEmpty() ? decodePath(OpenPath) : openDialogStart_;
  const QString chosen = prompts_.openFileName(this, tr("Open Chanel List"), start, openDialogFilter_);
  if (chosen.isEmpty() || !frmUpdate_) return;
  openDialogStart_ = chosen;
  if (frmUpdate_->UpdateFrom(doc_, Encode(chosen), prompts_)) {
    updateCodec();
    SetStatusText(QString::fromStdString(doc_.CountsText()), 1);
    RefreshTwinView();
  }
}

}  // namespace snd::ui
