// sendora: the channel list editor for VDR.
#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "ui/prompts.h"
#include "ui/resources.h"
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

  // A translation is a sendora_<language>.qm file beside the program's
  // share folder; none ships yet, and adding one needs no code.
  QTranslator qtTranslator;
  if (qtTranslator.load(QLocale(), "qtbase", "_", QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    QApplication::installTranslator(&qtTranslator);
  QTranslator translator;
  const QString ownDir = QCoreApplication::applicationDirPath() + "/../share/sendora/translations";
  if (translator.load(QLocale(), "sendora", "_", ownDir)) QApplication::installTranslator(&translator);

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
