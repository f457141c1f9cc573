// TfrmMain: open, save, save as, the exports, close, quit, update and About.
#include <QFile>
#include <QTreeView>

#include <sys/stat.h>

#include <filesystem>
#include <optional>
#include <system_error>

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
  const std::string file = Encode(chosen);

  doc_.ResetCurrentGroup();
  snd::Status status;
  snd::FileStamp stamp;
  if (sorted) {
    // The options come first, but only for a file that can be read; the
    // import itself runs inside the loader.
    std::string probe;
    status = snd::ReadWholeFile(file, probe);
    if (status && frmSort_) {
      frmSort_->Accepted = false;
      prompts_.runDialog(*frmSort_);
      if (!frmSort_->Accepted) return;  // cancelled: nothing changes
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
      status = snd::LoadChannelFile(doc_, file, &import, &stamp);
    }
  } else {
    status = snd::LoadChannelFile(doc_, file, nullptr, &stamp);
  }
  if (!status) reportFailure(tr("Open"), status.message);

  if (status && !doc_.Empty()) {
    updateCodec();
    ChangeButtonState(true);
    ChangeMenuState(true);
    doc_.Renumber();
    OpenPath = file;
    m_openedFile = file;
    m_openedStamp = stamp;
    app::SaveSettings(FolderOf(SavePath), FolderOf(OpenPath));
    SetStatusText(QString::fromStdString(doc_.CountsText()), 1);
    SetStatusText(decodePath(OpenPath), 2);
    selectNode(doc_.First());
    RefreshTwinView();
  } else {
    tbCloseClick();
  }
}

void TfrmMain::miSaveClick() {
  commitPendingEdit();
  // A list opened from a file that is not a ".conf" goes through Save as,
  // so that Save never does nothing without a word.
  if (!EndsWith(FileNamePart(OpenPath), ".conf")) {
    saveAs(decodePath(OpenPath));
    return;
  }
  if (!confirmVdrCheck()) return;
  saveListTo(OpenPath, tr("Save"));
}

void TfrmMain::miSaveAsClick() { saveAs(); }

void TfrmMain::saveAs(const QString& proposed) {
  commitPendingEdit();
  if (!confirmVdrCheck()) return;
  saveDialogDir_ = decodePath(!SavePath.empty() ? FolderOf(SavePath) : FolderOf(OpenPath));
  if (!proposed.isEmpty()) saveDialogName_ = proposed;
  if (saveDialogName_.isEmpty()) saveDialogName_ = QStringLiteral("channels.conf");
  QString start = saveDialogName_;
  if (!start.contains('/')) start = saveDialogDir_ + start;
  const QString chosen =
      prompts_.saveFileName(this, tr("Save as"), start, tr("vdr channel list") + QStringLiteral(" (*.conf)"));
  if (chosen.isEmpty()) return;
  saveDialogName_ = chosen;
  const std::string file = Encode(chosen);
  if (!saveListTo(file, tr("Save as"))) return;
  // The list stays bound to the file it was opened from.
  SavePath = FolderOf(file);
  app::SaveSettings(SavePath, FolderOf(OpenPath));
  SetStatusText(decodePath(OpenPath), 2);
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
  if (::stat(file.c_str(), &st) != 0) return true;  // nothing there yet to protect or keep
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
  // The backup is a new file of ours: a link planted under its name is replaced, not followed.
  const snd::Status kept = read ? snd::WriteFileAtomic(backup, current, snd::Links::Replace) : read;
  if (!kept) {
    const QString text = tr("The backup %1 could not be written:\n%2\n\nSave without a backup?")
                             .arg(decodePath(backup), QString::fromLocal8Bit(kept.message.c_str()));
    if (!prompts_.okCancel(this, caption, text)) return false;
  }
  m_backedUp.insert(key);
  return true;
}

bool TfrmMain::saveListTo(const std::string& file, const QString& caption) {
  if (!prepareSave(file, caption)) return false;
  snd::FileStamp written;
  const bool ontoOpened = isOpenedFile(file, snd::FileStamp());
  const snd::Status status = snd::SaveChannelFile(doc_, file, false, &written);
  if (!status) {
    reportFailure(caption, status.message);
    return false;
  }
  if (ontoOpened) m_openedStamp = written;
  if (!status.notice.empty()) prompts_.information(this, caption, QString::fromLocal8Bit(status.notice.c_str()));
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

bool TfrmMain::tbCloseClick() {
  commitPendingEdit();
  if (doc_.Modified() && !prompts_.okCancel(this, tr("Confirm"), tr("Discard Changes??"))) return false;
  CleanUp();
  m_openedFile.clear();
  m_openedStamp = snd::FileStamp();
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
