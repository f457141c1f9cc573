// sendora: the channel list editor for VDR.
#include <QApplication>

#include "ui/prompts.h"
#include "ui/resources.h"
#include "ui/uabout.h"
#include "ui/uinterface.h"
#include "ui/usort.h"
#include "ui/uupdate.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("sendora");
  QApplication::setApplicationVersion("0.5.1");
  QApplication::setDesktopFileName("sendora");
  QApplication::setWindowIcon(snd::ui::AppIcon());

  // Every window is created once and lives until the program ends, so the
  // dialogs keep the user's choices between uses.
  snd::ui::WidgetPrompts prompts;
  snd::ui::TfrmMain frmMain(prompts);
  auto* frmAbout = new snd::ui::TfrmAbout(&frmMain);
  auto* frmSort = new snd::ui::TfrmSort(&frmMain);
  auto* frmUpdate = new snd::ui::TfrmUpdate(&frmMain);
  frmMain.setDialogs(frmAbout, frmSort, frmUpdate);
  frmMain.show();
  return app.exec();
}
