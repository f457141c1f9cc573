// TfrmMain: open, save, save as, the exports, close, quit, update and About.
#include <QFile>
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
  prompts_.error(this, caption, translated(message, &codec_));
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
  openDialogFilter_ = tr("VDR channel list") + QStringLiteral(" (*.conf);;") + tr("All files") + QStringLiteral(" (*)");
  const QString start = openDialogStart_.isEmpty() ? decodePath(OpenPath) : openDialogStart_;
  const QString chosen = prompts_.openFileName(this, tr("Open Channel List"), start, openDialogFilter_);
  if (chosen.isEmpty()) return;
  openDialogStart_ = chosen;
  const std::string file = Encode(chosen);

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
      status = snd::LoadChannelFile(doc_, file, &import);
    }
  } else {
    status = snd::LoadChannelFile(doc_, file);
  }
  if (!status) reportFailure(tr("Open"), status.text);

  if (status && !doc_.Empty()) {
    updateCodec();
    ChangeButtonState(true);
    ChangeMenuState(true);
    doc_.Renumber();
    OpenPath = file;
    app::SaveSettings(FolderOf(SavePath), FolderOf(OpenPath));
    SetStatusText(translated(doc_.CountsText()), 1);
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
  snd::Status status = snd::SaveChannelFile(doc_, OpenPath, false);
  if (!status) reportFailure(tr("Save"), status.text);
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
      prompts_.saveFileName(this, tr("Save as"), start, tr("VDR channel list") + QStringLiteral(" (*.conf)"));
  if (chosen.isEmpty()) return;
  saveDialogName_ = chosen;
  const std::string file = Encode(chosen);
  snd::Status status = snd::SaveChannelFile(doc_, file, false);
  if (!status) {
    reportFailure(tr("Save as"), status.text);
    return;
  }
  // The list stays bound to the file it was opened from.
  SavePath = FolderOf(file);
  app::SaveSettings(SavePath, FolderOf(OpenPath));
  SetStatusText(decodePath(OpenPath), 2);
}

template <typename Write>
void TfrmMain::exportTo(const QString& filter, const char* extension, Write write) {
  commitPendingEdit();
  const QString dir = saveDialogDir_.isEmpty() ? decodePath(FolderOf(OpenPath)) : saveDialogDir_;
  const QString name = decodePath(WithExtension(FileNamePart(OpenPath), extension));
  const QString chosen = prompts_.saveFileName(this, tr("Export as"), dir + name, filter);
  if (chosen.isEmpty()) return;
  snd::Status status = write(Encode(chosen));
  if (!status) reportFailure(tr("Export as"), status.text);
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
  const auto ask = [this](const snd::Message& title, const snd::Message& prompt,
                          const std::string& defaultText) -> std::optional<std::string> {
    QString answer = codec_.decode(defaultText);
    if (!prompts_.textQuestion(this, translated(title, &codec_), translated(prompt, &codec_), answer)) return std::nullopt;
    return codec_.encode(answer);
  };
  return snd::ExportKaffeine(doc_, file, satelliteNames_, ask);
}

bool TfrmMain::tbCloseClick() {
  commitPendingEdit();
  if (doc_.Modified() && !prompts_.okCancel(this, tr("Confirm"), tr("Discard changes?"))) return false;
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
  const QString chosen = prompts_.openFileName(this, tr("Open Channel List"), start, openDialogFilter_);
  if (chosen.isEmpty() || !frmUpdate_) return;
  openDialogStart_ = chosen;
  if (frmUpdate_->UpdateFrom(doc_, Encode(chosen), prompts_)) {
    updateCodec();
    SetStatusText(translated(doc_.CountsText()), 1);
    RefreshTwinView();
  }
}

}  // namespace snd::ui
