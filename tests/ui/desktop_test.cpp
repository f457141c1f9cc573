// SPDX-License-Identifier: GPL-2.0-or-later
// The window as a desktop program: files from the command line and from the
// file manager, "Open recent", the title, the keys and mnemonics, Find next,
// the close question, the remembered layout and what assistive technology hears.
#include <QAccessible>
#include <QAction>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QTest>
#include <QTreeView>
#include <QTreeWidget>
#include <QUrl>
#include <set>

#include "model/io/channel_file.h"
#include "model/version.h"
#include "model/vdr/vdr_check.h"
#include "ui/channeltreeview.h"
#include "ui/searchdialog.h"
#include "ui/vdrcheckdialog.h"
#include "ui_test_support.h"

namespace sendora::ui::test {
namespace {

using Desktop = WindowTest;

std::string names(const Document& doc) {
  std::string out;
  doc.forEach([&](const Node& n) { out += (out.empty() ? "" : ",") + n.text; });
  return out;
}

void touch(MainWindow& win) {
  Node* first = documentOf(win).first();
  first->rec.setName(std::string(first->rec.name()) + " X");
  documentOf(win).recordChanged(first);
  documentOf(win).setModified(true);
}

QString spoken(QWidget* widget, QAccessible::Text what = QAccessible::Name) {
  QAccessibleInterface* a = QAccessible::queryAccessibleInterface(widget);
  return a ? a->text(what) : QString();
}

// The first file read is the list's own; the others are appended to it as
// unsaved changes.
TEST_F(Desktop, CommandLineFilesAreAppendedInOrderAndAnUnreadableOneIsSkipped) {
  writeFile(scratch("a.conf"), ":A\nOne:11836:H:S19.2E:27500:101:102:0:0:1:1:1:0\n");
  writeFile(scratch("b.conf"), ":B\nTwo:11836:H:S19.2E:27500:101:102:0:0:2:1:1:0\n");
  m_win->openFiles({scratch("missing.conf"), scratch("a.conf"), scratch("missing.conf"), scratch("b.conf")});
  EXPECT_EQ(names(document()), "A,One,B,Two");
  ASSERT_EQ(m_prompts.of("error").size(), 2u);
  EXPECT_TRUE(m_prompts.of("error")[0].text.startsWith("Could not open " + scratch("missing.conf")))
      << m_prompts.of("error")[0].text.toStdString();
  EXPECT_EQ(m_win->windowTitle(), "a.conf[*] — sendora");
  EXPECT_EQ(statusText(2), scratch("a.conf"));
  EXPECT_TRUE(m_win->isWindowModified());

  // Alone, an unreadable file leaves the empty window with the usual message.
  MainWindow fresh(m_prompts);
  fresh.openFiles({scratch("missing.conf")});
  EXPECT_EQ(m_prompts.of("error").size(), 3u);
  EXPECT_TRUE(documentOf(fresh).empty());
  EXPECT_EQ(fresh.windowTitle(), "sendora");
  EXPECT_FALSE(fresh.findChild<QAction*>("miSave")->isEnabled());
}

// The program answers --help, --version and a wrong option without a display.
TEST(DesktopProgram, HelpAndVersionNeedNoDisplay) {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.remove("DISPLAY");
  env.remove("WAYLAND_DISPLAY");
  env.insert("QT_QPA_PLATFORM", "xcb");  // would fail to start without a display
  struct Case {
    QStringList args;
    int status;
    QString output;  // contained in stdout (or stderr for a failure)
  } cases[] = {
      {{"--version"}, 0, QStringLiteral("sendora %1\n").arg(kVersion)},
      {{"-platform", "offscreen", "--version"}, 0, QStringLiteral("sendora %1\n").arg(kVersion)},
      {{"--help"}, 0, "[FILE...]"},
      {{"--bogus"}, 1, "Unknown option 'bogus'."},
      {{"-platform", "offscreen", "--bogus", "list.conf"}, 1, "Unknown option 'bogus'."},
      {{"--platform"}, 1, "Missing value after '--platform'."},
  };
  for (const Case& c : cases) {
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(SENDORA_APP_PATH, c.args);
    ASSERT_TRUE(p.waitForFinished(20000)) << c.args.join(" ").toStdString();
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), c.status) << c.args.join(" ").toStdString();
    const QString out = QString::fromUtf8(c.status == 0 ? p.readAllStandardOutput() : p.readAllStandardError());
    EXPECT_TRUE(out.contains(c.output)) << out.toStdString();
  }
}

// A file dropped from a file manager onto the tree (which takes only its own
// drags) reaches the window and opens; other drops are refused.
TEST_F(Desktop, DroppedFilesOpen) {
  const QString list = copyFixture("ui_small.conf", "dropped.conf");
  auto* tree = find<QTreeView>("tvMain");
  const QPoint at = tree->viewport()->rect().center();
  auto drop = [&](QMimeData& mime) {
    QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(tree->viewport(), &enter);
    if (!enter.isAccepted()) return false;
    QDropEvent dropped(QPointF(at), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(tree->viewport(), &dropped);
    return dropped.isAccepted();
  };
  QMimeData text;
  text.setText("not a file");
  EXPECT_FALSE(drop(text));
  EXPECT_TRUE(document().empty());
  QMimeData files;
  files.setUrls({QUrl::fromLocalFile(list)});
  EXPECT_TRUE(drop(files));
  EXPECT_EQ(statusText(1), "6 Channels / 3 Groups");
  EXPECT_EQ(m_win->windowTitle(), "dropped.conf[*] — sendora");
}

TEST_F(Desktop, TitleFollowsTheListAndItsChanges) {
  EXPECT_EQ(m_win->windowTitle(), "sendora");
  const QString list = copyFixture("ui_small.conf", "a.conf");
  open(list);
  EXPECT_EQ(m_win->windowTitle(), "a.conf[*] — sendora");
  EXPECT_FALSE(m_win->isWindowModified());
  touch(*m_win);
  EXPECT_TRUE(m_win->isWindowModified());
  m_win->save();
  EXPECT_FALSE(m_win->isWindowModified());
  m_win->closeList();
  EXPECT_EQ(m_win->windowTitle(), "sendora");
  EXPECT_FALSE(m_win->isWindowModified());
}

TEST_F(Desktop, RecentFilesAreKeptLatestFirstUpToTenAndOpenFromTheMenu) {
  QStringList lists;
  for (int i = 0; i < 11; ++i) lists << copyFixture("ui_small.conf", QStringLiteral("l%1.conf").arg(i));
  auto* recent = find<QMenu>("miRecent");
  ASSERT_NE(recent, nullptr);
  EXPECT_FALSE(recent->menuAction()->isEnabled());  // nothing yet
  for (const QString& list : lists) {
    m_win->openFiles({list});
    m_win->closeList();
  }
  m_win->openFiles({lists[3]});  // again: moves to the top
  QStringList expected{lists[3], lists[10], lists[9], lists[8], lists[7], lists[6], lists[5], lists[4], lists[2], lists[1]};
  EXPECT_EQ(m_win->recentFiles(), expected);
  QStringList captions;
  for (QAction* a : recent->actions())
    if (!a->isSeparator()) captions << a->text();
  EXPECT_EQ(captions.first(), "&1 l3.conf");
  EXPECT_EQ(captions[9], "1&0 l1.conf");
  EXPECT_EQ(captions.last(), "&Clear list");

  // The settings file keeps them for the next start.
  MainWindow next(m_prompts);
  EXPECT_EQ(next.recentFiles(), expected);

  // An entry opens its file; a file that is gone is reported and leaves the list.
  m_win->closeList();
  recent->actions()[1]->trigger();
  EXPECT_EQ(statusText(2), lists[10]);
  m_win->closeList();
  QFile::remove(lists[9]);
  ASSERT_EQ(recent->actions()[2]->data().toString(), lists[9]);
  recent->actions()[2]->trigger();
  EXPECT_EQ(m_prompts.of("error").size(), 1u);
  EXPECT_FALSE(m_win->recentFiles().contains(lists[9]));
  EXPECT_EQ(MainWindow(m_prompts).recentFiles().size(), 9);
  QApplication::processEvents();  // the old items go

  find<QAction>("miClearRecent")->trigger();
  EXPECT_TRUE(m_win->recentFiles().isEmpty());
  EXPECT_TRUE(MainWindow(m_prompts).recentFiles().isEmpty());
  EXPECT_FALSE(recent->menuAction()->isEnabled());
}

TEST_F(Desktop, StatusValuesReachAssistiveTechnologyAndTheEmptyTreeSaysHowToBegin) {
  auto* tree = m_win->findChild<ChannelTreeView*>("tvMain");
  const QString hint = "Open a channels.conf with File > Open, or drop one here";
  EXPECT_EQ(tree->emptyHint(), hint);
  EXPECT_EQ(spoken(tree, QAccessible::Description), hint);
  // The hint is painted into the empty tree.
  const QImage empty = tree->viewport()->grab().toImage();
  tree->setEmptyHint(QString());
  EXPECT_NE(tree->viewport()->grab().toImage(), empty);

  open(copyFixture("ui_small.conf", "a.conf"));
  EXPECT_EQ(tree->emptyHint(), "");
  auto* counts = find<QLabel>("sbMainPanel1");
  EXPECT_EQ(spoken(counts), "Counts: 6 Channels / 3 Groups");
  EXPECT_EQ(spoken(counts, QAccessible::Description), "6 Channels / 3 Groups");
  // "Modified" only when the list is.
  EXPECT_EQ(spoken(find<QLabel>("sbMainPanel0")), "Not modified");
  touch(*m_win);
  EXPECT_EQ(spoken(find<QLabel>("sbMainPanel0")), "Modified");
  EXPECT_EQ(spoken(find<QLabel>("sbMainPanel0"), QAccessible::Description), "unsaved changes");
  m_win->save();
  EXPECT_EQ(spoken(find<QLabel>("sbMainPanel0")), "Not modified");
  EXPECT_TRUE(spoken(find<QLabel>("sbMainPanel2")).endsWith("a.conf"));
  m_prompts.closeAnswers.push_back(CloseChoice::Discard);
  m_win->closeList();
  EXPECT_EQ(spoken(counts), "Counts");
  EXPECT_EQ(tree->emptyHint(), hint);
}

// Save in the close question saves first; a save that fails or is
// cancelled keeps the list.
TEST_F(Desktop, CloseQuestionSaveDiscardCancel) {
  const QString list = copyFixture("ui_small.conf", "a.conf");
  open(list);
  touch(*m_win);
  m_prompts.closeAnswers.push_back(CloseChoice::Save);
  EXPECT_TRUE(m_win->closeList());
  EXPECT_EQ(m_prompts.of("close").at(0).text, "Save the changes to a.conf?");
  EXPECT_TRUE(document().empty());
  m_win->openFiles({list});
  EXPECT_TRUE(QString::fromStdString(std::string(document().first()->rec.name())).endsWith(" X"));
  m_win->closeList();

  // Saved to a file that is not a ".conf": Save goes through Save as, cancelled here.
  open(copyFixture("ui_small.conf", "list"));
  touch(*m_win);
  m_prompts.closeAnswers.push_back(CloseChoice::Save);
  m_prompts.saveAnswers.push_back({});
  EXPECT_FALSE(m_win->closeList());
  EXPECT_FALSE(document().empty());

  // A failing save (the folder is gone) says why and keeps the list.
  m_prompts.closeAnswers.push_back(CloseChoice::Save);
  m_prompts.saveAnswers.push_back(scratch("gone/b.conf"));
  m_win->quit();
  EXPECT_TRUE(m_win->isVisible());
  EXPECT_EQ(m_prompts.of("error").size(), 1u);
  EXPECT_TRUE(document().modified());
}

TEST_F(Desktop, SplitterAndWindowGeometryAreRemembered) {
  auto* splitter = find<QSplitter>("spMain");
  ASSERT_NE(splitter, nullptr);
  ASSERT_EQ(splitter->count(), 2);
  EXPECT_EQ(splitter->widget(0)->objectName(), "tvMain");
  EXPECT_EQ(splitter->widget(1)->objectName(), "pcMain");
  // A first start is wider than the designed 662 pixels.
  EXPECT_GT(m_win->width(), 662);
  EXPECT_GT(splitter->sizes()[0], 222);

  m_win->resize(1000, 700);
  splitter->setSizes({600, 400});
  QApplication::processEvents();
  const QList<int> sizes = splitter->sizes();
  EXPECT_TRUE(m_win->close());
  const std::string settings = readFile(settingsFile());
  EXPECT_NE(settings.find("WindowGeometry="), std::string::npos);
  EXPECT_NE(settings.find("SplitterState="), std::string::npos);

  MainWindow next(m_prompts);
  next.show();
  QApplication::processEvents();
  EXPECT_EQ(next.size(), QSize(1000, 700));
  EXPECT_EQ(next.findChild<QSplitter*>("spMain")->sizes(), sizes);
}

// The desktop entry claims the program's own file type only, one the
// package declares: a general type such as text/plain would make it the
// program for every text file.
TEST(DesktopEntry, ListsOnlyTheProgramsOwnFileType) {
  const QString root = QString(SENDORA_FIXTURES_DIR) + "/../..";
  const QString entry = QString::fromStdString(readFile(root + "/app/sendora.desktop"));
  const QString declared = QString::fromStdString(readFile(root + "/packaging/sendora-mime.xml"));
  ASSERT_FALSE(entry.isEmpty());
  QStringList types;
  for (const QString& line : entry.split('\n'))
    if (line.startsWith("MimeType=")) types += line.mid(9).split(';', Qt::SkipEmptyParts);
  EXPECT_EQ(types, QStringList{"text/x-vdr-channels"});
  for (const QString& type : types)
    EXPECT_TRUE(declared.contains("<mime-type type=\"" + type + "\">")) << type.toStdString();
}

class DesktopKeys : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    m_path = copyFixture("ui_small.conf", "list.conf");
    open(m_path);
    m_win->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_win.get()));
  }
  void TearDown() override {
    for (QMenu* menu : m_win->findChildren<QMenu*>()) menu->hide();
    WindowTest::TearDown();
  }
  // The menu the menu bar shows open, or none; closes it.
  QString openedMenu() {
    QAction* active = m_win->menuBar()->activeAction();
    const QString name = active && active->menu() ? active->menu()->objectName() : QString();
    if (active && active->menu()) active->menu()->hide();
    m_win->menuBar()->setActiveAction(nullptr);
    return name;
  }
  QString m_path;
};

// Every item of every menu has one mnemonic, none twice in one menu.
TEST_F(DesktopKeys, EveryMenuAndItemHasItsOwnMnemonic) {
  std::function<void(const QList<QAction*>&, const QString&)> check = [&](const QList<QAction*>& items,
                                                                          const QString& where) {
    std::set<QChar> seen;
    for (QAction* a : items) {
      if (a->isSeparator() || a->text().isEmpty()) continue;
      const QKeySequence mnemonic = QKeySequence::mnemonic(a->text());
      EXPECT_FALSE(mnemonic.isEmpty()) << (where + " > " + a->text()).toStdString();
      const QChar letter = QKeySequence(mnemonic[0].key()).toString().at(0).toLower();
      EXPECT_TRUE(seen.insert(letter).second) << (where + " > " + a->text()).toStdString();
      // Source names of "Remove ..." come from the list: their own menu.
      if (a->menu() && a->menu()->objectName() != "miRemSource") {
        emit a->menu()->aboutToShow();
        check(a->menu()->actions(), where + " > " + a->text());
      }
    }
  };
  check(m_win->menuBar()->actions(), "menu bar");
  check(m_win->findChild<QMenu*>("treeContextMenu")->actions(), "context menu");
}

TEST_F(DesktopKeys, AltLetterOpensMenusAndF10TheMenuBarWithoutTypingIntoAField) {
  auto* name = m_win->findChild<QLineEdit*>("edName");
  ASSERT_NE(name, nullptr);
  name->setFocus();
  const QString before = name->text();
  struct Case {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    const char* menu;
  } cases[] = {{Qt::Key_F, Qt::AltModifier, "miFile"},
               {Qt::Key_E, Qt::AltModifier, "miEdit"},
               {Qt::Key_X, Qt::AltModifier, "miExtras"},
               {Qt::Key_F10, Qt::NoModifier, "miFile"}};
  for (const Case& c : cases) {
    name->setFocus();
    QTest::keyClick(name, c.key, c.modifiers);
    EXPECT_EQ(openedMenu(), c.menu) << c.menu;
  }
  EXPECT_EQ(name->text(), before);
  m_win->commitPendingEdit();
  EXPECT_FALSE(document().modified());
}

// The keys the README lists, pressed as a user does.
TEST_F(DesktopKeys, TheUsualKeysRunTheirCommands) {
  auto* tree = find<QTreeView>("tvMain");
  struct Case {
    QKeySequence key;
    const char* asked;  // the question the command starts with
  } cases[] = {{QKeySequence("Ctrl+O"), "open"},   {QKeySequence("Ctrl+Shift+S"), "save"},
               {QKeySequence("Ctrl+F"), "dialog"}, {QKeySequence("F3"), "dialog"},  // nothing to repeat yet
               {QKeySequence("Shift+F3"), "dialog"}};
  for (const Case& c : cases) {
    m_prompts.asked.clear();
    m_prompts.openAnswers = {QString()};
    m_prompts.saveAnswers = {QString()};
    m_prompts.dialogScripts = {[](QDialog&) { return int(QDialog::Rejected); }};
    tree->setFocus();
    QTest::keySequence(tree, c.key);
    ASSERT_EQ(m_prompts.asked.size(), 1u) << c.key.toString().toStdString();
    EXPECT_EQ(m_prompts.asked[0].kind, c.asked) << c.key.toString().toStdString();
  }
  m_prompts.asked.clear();
  // Ctrl+S writes the file; the clipboard keys act in the tree.
  touch(*m_win);
  QTest::keySequence(tree, QKeySequence("Ctrl+S"));
  EXPECT_FALSE(document().modified());
  tree->setCurrentIndex(tree->model()->index(0, 0));
  QTest::keySequence(tree, QKeySequence("Ctrl+X"));
  EXPECT_EQ(statusText(1), "5 Channels / 3 Groups");
  tree->setCurrentIndex(tree->model()->index(2, 0));
  QTest::keySequence(tree, QKeySequence("Ctrl+V"));
  EXPECT_EQ(statusText(1), "6 Channels / 3 Groups");
  const size_t nodes = document().nodeCount();
  QTest::keySequence(tree, QKeySequence("Ctrl+C"));
  QTest::keySequence(tree, QKeySequence("Ctrl+V"));
  EXPECT_GT(document().nodeCount(), nodes);
  m_prompts.closeAnswers.push_back(CloseChoice::Discard);
  QTest::keySequence(tree, QKeySequence("Ctrl+Q"));
  EXPECT_FALSE(m_win->isVisible());
}

// Find next and Find previous repeat the last search from the selected
// entry without asking at every hit.
TEST_F(DesktopKeys, FindNextAndPreviousWalkTheHits) {
  auto* tree = find<QTreeView>("tvMain");
  m_prompts.dialogScripts.push_back([](QDialog& d) {
    d.findChild<QLineEdit*>("edSearch")->setText("pay");
    d.findChild<QRadioButton*>("rgIn0")->setChecked(true);
    d.findChild<QRadioButton*>("rgMatch1")->setChecked(true);
    d.findChild<QRadioButton*>("rgStart0")->setChecked(true);
    d.findChild<QPushButton*>("btSearchOk")->click();
    return d.result();
  });
  m_prompts.okCancelAnswers.push_back(false);  // stop at the first hit
  m_win->search();
  auto selected = [&] { return treeView()->currentNode() ? treeView()->currentNode()->text : std::string("(none)"); };
  EXPECT_EQ(selected(), "Pay News");
  const size_t questions = m_prompts.asked.size();
  struct Step {
    const char* key;
    const char* selected;
  } steps[] = {{"F3", "Pay Radio"}, {"F3", "Pay Radio"}, {"Shift+F3", "Pay News"}, {"Shift+F3", "Pay News"}};
  for (const Step& s : steps) {
    tree->setFocus();
    QTest::keySequence(tree, QKeySequence(s.key));
    EXPECT_EQ(selected(), s.selected) << s.key;
  }
  // No OK/Cancel question; the two ends said there is nothing more.
  ASSERT_EQ(m_prompts.asked.size(), questions + 2);
  EXPECT_EQ(m_prompts.asked.back().text, "No (other) entries ...");
  EXPECT_TRUE(m_prompts.of("information").size() == 2u);
}

// Menu key and Shift+F10 open the context menu at the selected entry; its
// commands are in "Edit" too.
TEST_F(DesktopKeys, ContextMenuFromTheKeyboardAndTheEditMenu) {
  auto* tree = m_win->findChild<ChannelTreeView*>("tvMain");
  auto* popup = m_win->findChild<QMenu*>("treeContextMenu");
  tree->setCurrentIndex(tree->model()->index(1, 0));
  const QRect row = tree->visualRect(tree->currentIndex());
  for (QKeySequence key : {QKeySequence(Qt::Key_Menu), QKeySequence("Shift+F10")}) {
    tree->setFocus();
    QTest::keySequence(tree, key);
    EXPECT_TRUE(popup->isVisible()) << key.toString().toStdString();
    // At the entry (the screen's edge may push it sideways).
    EXPECT_EQ(popup->pos().y(), tree->viewport()->mapToGlobal(row.bottomLeft()).y());
    popup->hide();
  }
  auto* edit = m_win->findChild<QMenu*>("miEdit");
  QStringList names;
  for (QAction* a : edit->actions()) names << a->objectName();
  for (const char* name : {"piCutChOnly", "piPasteChOnly", "piAutoSort", "piMoveTo", "piNewGroup", "piSplit",
                           "piNewChannel", "piDelete", "piUniqueChannel"})
    EXPECT_TRUE(names.contains(name)) << name;
  emit edit->aboutToShow();  // the enabling rule runs for the selected group
  EXPECT_TRUE(popup->findChild<QAction*>("piCutChOnly")->isEnabled());
}

TEST_F(Desktop, AboutClosesWithItsButton) {
  auto* box = m_about->findChild<QDialogButtonBox*>("bbAbout");
  ASSERT_NE(box, nullptr);
  QPushButton* close = box->button(QDialogButtonBox::Close);
  ASSERT_NE(close, nullptr);
  m_about->show();
  close->click();
  EXPECT_FALSE(m_about->isVisible());
  EXPECT_EQ(m_about->result(), QDialog::Rejected);
}

TEST(DesktopCheckDialog, LongReasonsWrap) {
  app();
  Document doc;
  loadChannelText(doc, "Short:11836:H:S19.2E:27500:101:102:0:0:1:1:1:0\nShort:11836:H:S19.2E:27500:101:102:0:0:1:1:1:0\n");
  std::vector<VdrProblem> problems = checkForVdr(doc);
  ASSERT_EQ(problems.size(), 1u);
  problems.push_back(problems[0]);
  problems[1].reason = Message::verbatim(std::string(20, 'x'));
  std::string longReason;
  for (int i = 0; i < 40; ++i) longReason += "a long reason ";
  problems[0].reason = Message::verbatim(longReason);
  TextCodec codec;
  VdrCheckDialog dialog(problems, VdrCheckDialog::Mode::Check, codec);
  dialog.resize(500, 400);
  dialog.show();
  QApplication::processEvents();
  QTreeWidget* list = dialog.problemList();
  const int tall = list->visualItemRect(list->topLevelItem(0)).height();
  const int single = list->visualItemRect(list->topLevelItem(1)).height();
  EXPECT_GT(tall, 2 * single);
}

}  // namespace
}  // namespace sendora::ui::test
