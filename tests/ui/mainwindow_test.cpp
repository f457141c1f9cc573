// The main window's file commands, driven through scripted prompts.
#include <sys/stat.h>

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeView>

#include "model/channel_file.h"
#include "model/classify.h"
#include "ui/resources.h"
#include "ui/treemodel.h"
#include "ui_test_support.h"

namespace snd::ui::test {
namespace {

using MainWindow = WindowTest;

const char* const kDocumentButtons[] = {"tbSave", "tbSaveAs", "tbClose", "tbCopy", "tbCut",
                                        "tbPaste", "tbSearch", "tbExpand", "tbCollapse"};
const char* const kDocumentItems[] = {"miSave", "miSaveAs", "miClose", "miCopy", "miCut",
                                      "miPaste", "miSearch", "miUpdate"};

// Marks the list changed the way an edit does.
void Touch(TfrmMain& win) {
  Node* first = win.document().First();
  first->Rec.Name += " X";
  win.document().RecordChanged(first);
  win.document().SetModified(true);
}

void ExpectCommandsEnabled(MainWindow& t, TfrmMain& win, bool enabled) {
  (void)t;
  for (const char* name : kDocumentButtons) EXPECT_EQ(win.findChild<QToolButton*>(name)->isEnabled(), enabled) << name;
  for (const char* name : kDocumentItems) EXPECT_EQ(win.findChild<QAction*>(name)->isEnabled(), enabled) << name;
  EXPECT_EQ(win.findChild<QMenu*>("miExport")->menuAction()->isEnabled(), enabled);
  EXPECT_EQ(win.findChild<QMenu*>("miRemove")->menuAction()->isEnabled(), enabled);
  EXPECT_TRUE(win.findChild<QToolButton*>("tbOpen")->isEnabled());
  EXPECT_TRUE(win.findChild<QAction*>("miOpen")->isEnabled());
  EXPECT_TRUE(win.findChild<QAction*>("miOpenSorted")->isEnabled());
}

TEST_F(MainWindow, StartsWithoutDocument) {
  EXPECT_EQ(win->windowTitle(), "sendora");
  EXPECT_EQ(win->minimumHeight(), 598);
  EXPECT_GE(win->minimumWidth(), 407);
  ExpectCommandsEnabled(*this, *win, false);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(win->statusText(i), "");
  auto* pc = find<QTabWidget>("pcMain");
  ASSERT_NE(pc, nullptr);
  ASSERT_EQ(pc->count(), 3);
  EXPECT_EQ(pc->widget(0)->objectName(), "tsInfo");
  EXPECT_EQ(pc->widget(1)->objectName(), "tsExpert");
  EXPECT_EQ(pc->widget(2)->objectName(), "tsTwinview");
  EXPECT_EQ(pc->tabText(2), "Twinview");
  for (const char* name : {"tvTwin", "Panel1", "Panel2", "btSearchTwV", "cbbSort", "lbtvName", "lbtvSymbolrate"})
    EXPECT_NE(win->findChild<QWidget*>(name), nullptr) << name;
  // The open dialog starts at home when no settings file exists.
  prompts.openAnswers.push_back({});
  win->miOpenClick();
  EXPECT_EQ(prompts.of("open").at(0).text, QDir::homePath() + "/");
  EXPECT_EQ(prompts.of("open").at(0).caption, "Open Channel List");
}

TEST_F(MainWindow, OpenShowsTreeIconsStatusAndWritesSettings) {
  QString list = copyFixture("ui_small.conf", "a.conf");
  open(list);
  auto* tree = find<QTreeView>("tvMain");
  QAbstractItemModel* model = tree->model();
  // The channel before the first group stays at the top level.
  ASSERT_EQ(model->rowCount(), 4);
  EXPECT_EQ(model->index(0, 0).data().toString(), "Loose Channel");
  QModelIndex news = model->index(1, 0);
  EXPECT_EQ(news.data().toString(), "News");
  ASSERT_EQ(model->rowCount(news), 2);
  QModelIndex radio = model->index(2, 0);
  struct Row {
    QModelIndex index;
    int image;
  } rows[] = {{news, kImageGroup},
              {model->index(0, 0, news), kImageTVFree},
              {model->index(1, 0, news), kImageTVEncrypted},
              {model->index(0, 0, radio), kImageRadioFree},
              {model->index(1, 0, radio), kImageRadioEncrypted},
              {model->index(0, 0, model->index(3, 0)), kImageData}};
  for (const Row& row : rows) {
    QIcon icon = row.index.data(Qt::DecorationRole).value<QIcon>();
    EXPECT_FALSE(icon.pixmap(16, 16).isNull()) << row.image;
    EXPECT_EQ(icon.cacheKey(), TreeIcon(row.image).cacheKey()) << row.image;
  }
  EXPECT_EQ(win->statusText(0), "");
  EXPECT_EQ(win->statusText(1), "6 Channels / 3 Groups");
  EXPECT_EQ(win->statusText(2), list);
  EXPECT_EQ(win->statusText(3), "");
  ExpectCommandsEnabled(*this, *win, true);
  EXPECT_EQ(win->selectedNode(), win->document().First());
  EXPECT_EQ(ReadFile(settingsFile()), "OpenPath=" + QFile::encodeName(dir_.path()).toStdString() + "/\nSavePath=\nRecentFile=" + QFile::encodeName(list).toStdString() + "\n");

  // The modified mark follows the document.
  Touch(*win);
  EXPECT_EQ(win->statusText(0), "*");

  // Another file replaces the list, once its changes may go.
  QString second = copyFixture("ui_small.conf", "b.conf");
  prompts.closeAnswers.push_back(CloseChoice::Cancel);
  open(second);
  EXPECT_EQ(prompts.of("close").at(0).text, "Save the changes to a.conf?");
  EXPECT_EQ(win->statusText(0), "*");
  EXPECT_EQ(win->statusText(2), list);
  prompts.closeAnswers.push_back(CloseChoice::Discard);
  open(second);
  EXPECT_EQ(model->rowCount(), 4);
  EXPECT_EQ(win->statusText(0), "");
  EXPECT_EQ(win->statusText(1), "6 Channels / 3 Groups");
  EXPECT_EQ(win->statusText(2), second);
  EXPECT_EQ(win->openPath(), QFile::encodeName(second).toStdString());
}

TEST_F(MainWindow, SettingsAreReadAtStart) {
  WriteFile(dir_.filePath("x"), "");
  QDir().mkpath(dir_.filePath("config/sendora"));
  WriteFile(settingsFile(), "savepath=/srv/save/\nOPENPATH=/srv/lists/\nOpenPath=/ignored/\n");
  TfrmMain other(prompts);
  EXPECT_EQ(other.openPath(), "/srv/lists/");
  EXPECT_EQ(other.savePath(), "/srv/save/");
}

TEST_F(MainWindow, OpenFailureReportsAndKeepsTheList) {
  QString list = copyFixture("ui_small.conf", "a.conf");
  open(list);
  Touch(*win);
  QString missing = scratch("missing.conf");
  open(missing);
  ASSERT_EQ(prompts.of("error").size(), 1u);
  EXPECT_EQ(prompts.of("error")[0].text, "Could not open " + missing + ": No such file or directory");
  // Nothing was read, so nothing of the list shown needs to go.
  EXPECT_TRUE(prompts.of("okCancel").empty());
  EXPECT_EQ(win->document().NodeCount(), 9u);
  EXPECT_EQ(win->statusText(0), "*");
  EXPECT_EQ(win->statusText(2), list);
  ExpectCommandsEnabled(*this, *win, true);

  // What is no channel list is refused at once, with the reason: nothing
  // blocks on a FIFO or reads /dev/zero for ever.
  const QString fifo = scratch("fifo.conf");
  ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  const QString huge = scratch("huge.conf");
  {
    QFile f(huge);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_TRUE(f.resize(qint64(3) << 29));  // 1.5 GiB, sparse
  }
  const struct {
    QString path;
    QString reason;
  } cases[] = {
      {"/dev/zero", "not a regular file"},
      {fifo, "not a regular file"},
      {huge, "larger than 1 GiB, which no channel list reaches"},
      {dir_.path(), "Is a directory"},
  };
  for (const auto& c : cases) {
    prompts.asked.clear();
    open(c.path);
    ASSERT_EQ(prompts.of("error").size(), 1u) << c.path.toStdString();
    EXPECT_EQ(prompts.of("error")[0].text, "Could not open " + c.path + ": " + c.reason);
    EXPECT_EQ(win->document().NodeCount(), 9u);
  }
}

TEST_F(MainWindow, EmptyFileWithoutListClosesQuietly) {
  QString empty = scratch("empty.conf");
  WriteFile(empty, "\r\n  \r\n");
  open(empty);
  EXPECT_TRUE(win->document().Empty());
  EXPECT_TRUE(prompts.of("error").empty());
  ExpectCommandsEnabled(*this, *win, false);
}

TEST_F(MainWindow, SaveWritesOpenedFileAndClearsMark) {
  QString list = copyFixture("ui_small.conf", "a.conf");
  open(list);
  Touch(*win);
  win->miSaveClick();
  EXPECT_EQ(win->statusText(0), "");
  EXPECT_FALSE(win->document().Modified());
  EXPECT_EQ(ReadFile(list), snd::FormatDocument(win->document(), false));
  EXPECT_NE(ReadFile(list).find("Loose Channel X;Test"), std::string::npos);
}

TEST_F(MainWindow, FailedSaveNamesFileAndKeepsMark) {
  QDir().mkpath(scratch("gone"));
  QString list = copyFixture("ui_small.conf", "gone/a.conf");
  open(list);
  Touch(*win);
  // Its folder went away: nothing can be written there, not even by root.
  ASSERT_TRUE(QDir(scratch("gone")).removeRecursively());
  win->miSaveClick();
  ASSERT_EQ(prompts.of("error").size(), 1u);
  EXPECT_TRUE(prompts.of("error")[0].text.contains(list));
  EXPECT_EQ(win->statusText(0), "*");
  EXPECT_TRUE(win->document().Modified());
}

TEST_F(MainWindow, SaveOnOtherExtensionRunsSaveAs) {
  QString list = copyFixture("ui_small.conf", "channels.txt");
  open(list);
  Touch(*win);
  QString target = scratch("fixed.conf");
  prompts.saveAnswers.push_back(target);
  win->miSaveClick();
  ASSERT_EQ(prompts.of("save").size(), 1u);
  EXPECT_EQ(prompts.of("save")[0].text, list);
  EXPECT_EQ(ReadFile(target), snd::FormatDocument(win->document(), false));
  EXPECT_FALSE(win->document().Modified());
}

TEST_F(MainWindow, SaveAsSwitchesTheListToTheNewFile) {
  QString list = copyFixture("ui_small.conf", "a.conf");
  open(list);
  const std::string original = ReadFile(list);
  QDir().mkpath(scratch("other"));
  QString target = scratch("other/b.conf");
  prompts.saveAnswers.push_back(target);
  Touch(*win);
  find<QAction>("miSaveAs")->trigger();
  // First Save as: the folder of the opened file and "channels.conf".
  EXPECT_EQ(prompts.of("save").at(0).text, dir_.path() + "/channels.conf");
  EXPECT_EQ(prompts.of("save").at(0).filter, "VDR channel list (*.conf)");
  EXPECT_EQ(ReadFile(target), snd::FormatDocument(win->document(), false));
  EXPECT_EQ(win->statusText(0), "");
  EXPECT_EQ(win->statusText(2), target);
  const std::string folder = QFile::encodeName(dir_.path()).toStdString();
  EXPECT_EQ(ReadFile(settingsFile()), "OpenPath=" + folder + "/other/\nSavePath=" + folder + "/other/\nRecentFile=" +
                                          folder + "/other/b.conf\nRecentFile=" + folder + "/a.conf\n");

  // Save now writes the new file; the first one keeps what it held.
  Touch(*win);
  find<QAction>("miSave")->trigger();
  EXPECT_EQ(ReadFile(target), snd::FormatDocument(win->document(), false));
  EXPECT_EQ(ReadFile(list), original);
  EXPECT_TRUE(prompts.of("save").size() == 1u);
  // The next Save as remembers the name.
  prompts.saveAnswers.push_back({});
  find<QAction>("miSaveAs")->trigger();
  EXPECT_EQ(prompts.of("save").at(1).text, target);
}

TEST_F(MainWindow, CloseAsksOnlyWhenModified) {
  open(copyFixture("ui_small.conf", "a.conf"));
  Touch(*win);
  prompts.closeAnswers.push_back(CloseChoice::Cancel);
  EXPECT_FALSE(win->tbCloseClick());
  EXPECT_EQ(prompts.of("close").at(0).caption, "Confirm");
  EXPECT_EQ(prompts.of("close").at(0).text, "Save the changes to a.conf?");
  EXPECT_FALSE(win->document().Empty());
  EXPECT_EQ(win->statusText(0), "*");
  ExpectCommandsEnabled(*this, *win, true);

  prompts.closeAnswers.push_back(CloseChoice::Discard);
  EXPECT_TRUE(win->tbCloseClick());
  EXPECT_TRUE(win->document().Empty());
  EXPECT_EQ(find<QTreeView>("tvMain")->model()->rowCount(), 0);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(win->statusText(i), "");
  ExpectCommandsEnabled(*this, *win, false);

  open(copyFixture("ui_small.conf", "b.conf"));
  EXPECT_TRUE(win->tbCloseClick());  // unmodified: no question
  EXPECT_EQ(prompts.of("close").size(), 2u);
}

TEST_F(MainWindow, QuitAsksOnceWhenModified) {
  open(copyFixture("ui_small.conf", "a.conf"));
  Touch(*win);
  prompts.closeAnswers.push_back(CloseChoice::Cancel);
  win->miQuitClick();
  EXPECT_TRUE(win->isVisible());
  EXPECT_FALSE(win->document().Empty());
  prompts.closeAnswers.push_back(CloseChoice::Discard);
  win->miQuitClick();
  EXPECT_FALSE(win->isVisible());
  EXPECT_EQ(prompts.of("close").size(), 2u);
}

TEST_F(MainWindow, QuitUnmodifiedNeedsNoAnswer) {
  open(copyFixture("ui_small.conf", "a.conf"));
  win->miQuitClick();
  EXPECT_FALSE(win->isVisible());
  EXPECT_TRUE(prompts.of("close").empty());
  EXPECT_TRUE(win->document().Empty());
}

TEST_F(MainWindow, ExportOlderFormProposesNameAndKeepsTheMark) {
  QString list = copyFixture("ui_small.conf", "list");
  open(list);
  Touch(*win);
  QString target = scratch("old.conf");
  prompts.saveAnswers.push_back(target);
  find<QAction>("miExpVdr")->trigger();
  EXPECT_EQ(prompts.of("save").at(0).text, dir_.path() + "/list.conf");
  EXPECT_EQ(prompts.of("save").at(0).filter, "VDR < 1.7 (*.conf)");
  EXPECT_EQ(ReadFile(target), snd::FormatDocument(win->document(), true));
  // The edit has not reached the list's own file: quitting still asks.
  EXPECT_EQ(win->statusText(0), "*");
  EXPECT_TRUE(win->document().Modified());
  prompts.closeAnswers.push_back(CloseChoice::Cancel);
  find<QAction>("miQuit")->trigger();
  EXPECT_EQ(prompts.of("close").size(), 1u);
  EXPECT_TRUE(win->isVisible());
}

TEST_F(MainWindow, ExpandAllAndCollapse) {
  open(copyFixture("ui_small.conf", "a.conf"));
  auto* tree = find<QTreeView>("tvMain");
  QModelIndex news = tree->model()->index(1, 0);
  win->tbExpandClick();
  EXPECT_TRUE(tree->isExpanded(news));
  win->tbCollapseClick();
  EXPECT_FALSE(tree->isExpanded(news));
}

TEST_F(MainWindow, ControlsCarryAccessibleNamesAndShortcuts) {
  for (const char* name : {"tbOpen", "tbSave", "tbSaveAs", "tbClose", "tbCopy", "tbCut", "tbPaste", "tbSearch",
                           "tbExpand", "tbCollapse"}) {
    auto* b = find<QToolButton>(name);
    ASSERT_NE(b, nullptr) << name;
    EXPECT_FALSE(b->toolTip().isEmpty()) << name;
    EXPECT_EQ(b->accessibleName(), b->toolTip()) << name;
    EXPECT_FALSE(b->icon().pixmap(32, 32).isNull()) << name;
  }
  EXPECT_EQ(find<QToolButton>("tbExpand")->toolTip(), "Expand all");
  // The usual keys whatever the platform's own table says (pressed in desktop_test.cpp).
  struct Key {
    const char* action;
    const char* key;
  } keys[] = {{"miOpen", "Ctrl+O"}, {"miSave", "Ctrl+S"}, {"miSaveAs", "Ctrl+Shift+S"}, {"miQuit", "Ctrl+Q"},
              {"miCopy", "Ctrl+C"}, {"miCut", "Ctrl+X"},  {"miPaste", "Ctrl+V"},         {"miSearch", "Ctrl+F"},
              {"miFindNext", "F3"}, {"miFindPrevious", "Shift+F3"}};
  for (const Key& k : keys) EXPECT_TRUE(find<QAction>(k.action)->shortcuts().contains(QKeySequence(k.key))) << k.action;
  EXPECT_FALSE(find<QTreeView>("tvMain")->accessibleName().isEmpty());
}

}  // namespace
}  // namespace snd::ui::test
