// SPDX-License-Identifier: GPL-2.0-or-later
// sendora: the channel list editor for VDR.
//
//   sendora [FILE...]   opens the lists (several are appended in order)
//   sendora --help | --version
#include <QApplication>
#include <QCommandLineParser>
#include <QFileInfo>

#include <cstdlib>

#include "model/version.h"
#include "ui/prompts.h"
#include "ui/resources.h"
#include "ui/translation.h"
#include "ui/aboutdialog.h"
#include "ui/mainwindow.h"
#include "ui/searchdialog.h"
#include "ui/sortedopendialog.h"
#include "ui/updatedialog.h"

namespace {

// The user's language: sendora_<language>.qm from the program's share
// folder (translations/ in the sources), and Qt's own for its dialogs.
void installTranslators(QCoreApplication& app) { sendora::ui::installTranslations(app, sendora::ui::translationsFolder()); }

void describeCommandLine(QCommandLineParser& parser) {
  parser.setApplicationDescription(
      QCoreApplication::translate("main", "Edits the channel lists (channels.conf) of VDR."));
  parser.addHelpOption();
  parser.addVersionOption();
  parser.addPositionalArgument(
      QCoreApplication::translate("main", "files"),
      QCoreApplication::translate("main", "Channel lists to open; several are appended in the order given."),
      QCoreApplication::translate("main", "[FILE...]"));
}

void nameProgram() {
  QCoreApplication::setApplicationName("sendora");
  QCoreApplication::setApplicationVersion(QString::fromLatin1(sendora::kVersion));
}

// The options QGuiApplication and QApplication take themselves (their
// documentation lists them); known to the probe below so that they are no
// unknown options there. Those that take a value, then the others.
const char* const kQtValueOptions[] = {"platform", "platformpluginpath", "platformtheme", "plugin", "qwindowgeometry",
                                       "qwindowicon", "qwindowtitle", "display", "geometry", "style", "stylesheet",
                                       "session", "name", "title", "qmljsdebugger"};
const char* const kQtFlagOptions[] = {"reverse", "widgetcount", "nograb", "dograb", "sync", "visual"};

// --help, --version and a wrong option answer without a display: they are
// looked for before the window system is started. Exits when one was given.
void answerWithoutDisplay(int argc, char** argv) {
  QStringList arguments;
  for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
  QCommandLineParser probe;
  // Qt's options are words after one dash ("-platform offscreen").
  probe.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
  describeCommandLine(probe);
  for (const char* name : kQtValueOptions) {
    QCommandLineOption option(QString::fromLatin1(name), QString(), QStringLiteral("value"));
    option.setFlags(QCommandLineOption::HiddenFromHelp);
    probe.addOption(option);
  }
  for (const char* name : kQtFlagOptions) {
    QCommandLineOption option(QString::fromLatin1(name));
    option.setFlags(QCommandLineOption::HiddenFromHelp);
    probe.addOption(option);
  }
  const bool wrong = !probe.parse(arguments);
  if (!wrong && !probe.isSet("help") && !probe.isSet("help-all") && !probe.isSet("version")) return;
  QCoreApplication core(argc, argv);
  nameProgram();
  installTranslators(core);
  if (wrong) {
    // Qt's message in the user's language ("Unknown option 'bogus'."), exit status 1.
    probe.process(core);
    std::exit(1);
  }
  // Described again, now in the user's language; Qt's own options (which
  // only QApplication knows) do not stand in the way.
  QCommandLineParser parser;
  describeCommandLine(parser);
  parser.parse(core.arguments());
  if (parser.isSet("version")) parser.showVersion();
  parser.showHelp(0);  // --help and --help-all alike: Qt adds its options only with the window system
}

}  // namespace

int main(int argc, char** argv) {
  answerWithoutDisplay(argc, argv);

  QApplication app(argc, argv);
  nameProgram();
  QApplication::setDesktopFileName("sendora");
  QApplication::setWindowIcon(sendora::ui::appIcon());
  installTranslators(app);

  QCommandLineParser parser;
  describeCommandLine(parser);
  parser.process(app);  // a wrong option: message and exit status 1
  QStringList files;
  for (const QString& file : parser.positionalArguments()) files << QFileInfo(file).absoluteFilePath();

  // Every window is created once and lives until the program ends, so the
  // dialogs keep the user's choices between uses.
  sendora::ui::WidgetPrompts prompts;
  sendora::ui::MainWindow frmMain(prompts);
  auto* frmAbout = new sendora::ui::AboutDialog(&frmMain);
  auto* frmSort = new sendora::ui::SortedOpenDialog(&frmMain);
  auto* frmSearch = new sendora::ui::SearchDialog(prompts, frmMain.codec(), &frmMain);
  auto* frmUpdate = new sendora::ui::UpdateDialog(&frmMain);
  frmMain.setDialogs(frmAbout, frmSort, frmUpdate);
  frmMain.setSearchDialog(frmSearch);
  frmMain.show();
  frmMain.openFiles(files);
  return app.exec();
}
