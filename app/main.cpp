// sendora: the channel list editor for VDR.
#include <QApplication>

#include "ui/prompts.h"
#include "ui/resources.h"
#include "ui/translation.h"
#include "ui/uabout.h"
#include "ui/uinterface.h"
#include "ui/usearch.h"
#include "ui/usort.h"
#include "ui/uupdate.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("sendora");
  QApplication::setApplicationVersion("0.5.1");
  QApplication::setDesktopFileName("sendora");
  QApplication::setWindowIcon(snd::ui::AppIcon());

  // The user's language: sendora_<language>.qm from the program's share
  // folder (translations/ in the sources), and Qt's own for its dialogs.
  snd::ui::installTranslations(app, snd::ui::translationsFolder());

  // Every window is created once and lives until the program ends, so the
  // dialogs keep the user's choices between uses.
  snd::ui::WidgetPrompts prompts;
  snd::ui::TfrmMain frmMain(prompts);
  auto* frmAbout = new snd::ui::TfrmAbout(&frmMain);
  auto* frmSort = new snd::ui::TfrmSort(&frmMain);
  auto* frmSearch = new snd::ui::TfrmSearch(prompts, frmMain.codec(), &frmMain);
  auto* frmUpdate = new snd::ui::TfrmUpdate(&frmMain);
  frmMain.setDialogs(frmAbout, frmSort, frmUpdate);
  frmMain.setSearchDialog(frmSearch);
  frmMain.show();
  return app.exec();
}
