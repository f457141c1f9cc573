// SPDX-License-Identifier: GPL-2.0-or-later
// The main window's file commands, driven through scripted prompts.
#include <sys/stat.h>

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTabWidget>
#include <QToolButton>
#include <QTest>
#include <QTreeView>

#include "model/io/channel_file.h"
#include "model/format/classify.h"
#include "model/io/textio.h"
#include "ui/resources.h"
#include "ui/channeltreemodel.h"
#include "ui_test_support.h"

namespace sendora::ui::test {
namespace {

using MainWindowTest = WindowTest;

// Object names whose enabled state depends on an open list. expectCommandsEnabled picks the rule
// by the end of the name, so an entry ending in Copy, Cut or Paste gets the stricter rule and any
// other simply follows the open list.
const char* const kDocumentButtons[] = {"tbSave", "tbSaveAs", "tbClose", "tbCopy", "tbCut",
                                        "tbPaste", "tbSearch", "tbExpand", "tbCollapse"};
const char* const kDocumentItems[] = {"miSave", "miSaveAs", "miClose", "miCopy", "miCut",
                                      "miPaste", "miSearch", "miUpdate"};

// Marks the list changed the way an edit does.
void touch(MainWindow& win) {
  // Needs a list with at least one node, since the result of first() is used unchecked.
  Node* first = documentOf(win).first();
  // Each call adds another " X", so a second touch after a save again makes the document differ
  // from the file.
  first->rec.setName(std::string(first->rec.name()) + " X");
  // The record was changed directly, so the document is told about it before the mark is set.
  documentOf(win).recordChanged(first);
  documentOf(win).setModified(true);
}

// `enabled` says whether a list is open, not that every command is on. After opening a blank file,
// for example, it is true but there is no current node: Save must be on while Copy, Cut and Paste
// are off.
void expectCommandsEnabled(MainWindowTest& t, MainWindow& win, bool enabled) {
  (void)t;
  // Copy and Cut need a node to act on, Paste one and a clipboard.
  const bool node = enabled && win.findChild<ChannelTreeView*>("tvMain")->currentNode();
  const bool paste = node && !win.clipboard().empty();
  // Tests the end of the name so that one rule serves both the "tb" buttons and the "mi" menu
  // items.
  auto expected = [&](const std::string& name) {
    if (name.ends_with("Copy") || name.ends_with("Cut")) return node;
    return name.ends_with("Paste") ? paste : enabled;
  };
  for (const char* name : kDocumentButtons)
    EXPECT_EQ(win.findChild<QToolButton*>(name)->isEnabled(), expected(name)) << name;
  for (const char* name : kDocumentItems) EXPECT_EQ(win.findChild<QAction*>(name)->isEnabled(), expected(name)) << name;
  // A submenu is switched on and off through its menuAction, the entry that stands for it in the
  // parent menu.
  EXPECT_EQ(win.findChild<QMenu*>("miExport")->menuAction()->isEnabled(), enabled);
  EXPECT_EQ(win.findChild<QMenu*>("miRemove")->menuAction()->isEnabled(), enabled);
  // The ways to open a list must work in both states, so these checks ignore `enabled`.
  EXPECT_TRUE(win.findChild<QToolButton*>("tbOpen")->isEnabled());
  EXPECT_TRUE(win.findChild<QAction*>("miOpen")->isEnabled());
  EXPECT_TRUE(win.findChild<QAction*>("miOpenSorted")->isEnabled());
}

TEST_F(MainWindowTest, StartsWithoutDocument) {
  EXPECT_EQ(m_win->windowTitle(), "sendora");
  EXPECT_EQ(m_win->minimumHeight(), 598);
  EXPECT_GE(m_win->minimumWidth(), 407);
  expectCommandsEnabled(*this, *m_win, false);
  // Without a list all four fields are blank; an open list shows its counts even when it is empty.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(statusText(i), "");
  auto* pc = find<QTabWidget>("pcMain");
  ASSERT_NE(pc, nullptr);
  ASSERT_EQ(pc->count(), 3);
  EXPECT_EQ(pc->widget(0)->objectName(), "tsInfo");
  EXPECT_EQ(pc->widget(1)->objectName(), "tsExpert");
  EXPECT_EQ(pc->widget(2)->objectName(), "tsTwinview");
  EXPECT_EQ(pc->tabText(2), "T&winview");
  for (const char* name : {"tvTwin", "Panel1", "Panel2", "btSearchTwV", "cbbSort", "lbtvName", "lbtvSymbolrate"})
    EXPECT_NE(m_win->findChild<QWidget*>(name), nullptr) << name;
  // The open dialog starts at home when no settings file exists.
  m_prompts.openAnswers.push_back({});
  // The empty answer cancels the dialog, so nothing is opened and only the proposed folder and the
  // caption are checked.
  m_win->openFile();
  EXPECT_EQ(m_prompts.of("open").at(0).text, QDir::homePath() + "/");
  EXPECT_EQ(m_prompts.of("open").at(0).caption, "Open Channel List");
}

TEST_F(MainWindowTest, OpenShowsTreeIconsStatusAndWritesSettings) {
  QString list = copyFixture("ui_small.conf", "a.conf");
  open(list);
  auto* tree = find<QTreeView>("tvMain");
  // This pointer is used again after a second file was opened, so the test also relies on the
  // window keeping one model for all its lists.
  QAbstractItemModel* model = tree->model();
  // The channel before the first group stays at the top level.
  ASSERT_EQ(model->rowCount(), 4);
  EXPECT_EQ(model->index(0, 0).data().toString(), "Loose Channel");
  QModelIndex news = model->index(1, 0);
  EXPECT_EQ(news.data().toString(), "News");
  ASSERT_EQ(model->rowCount(news), 2);
  QModelIndex radio = model->index(2, 0);
  // One index for the group icon and one for each of the five channel kinds, located by row: News
  // is row 1, the radio group row 2 and the data group row 3, after the loose channel in row 0.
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
    // Copies of a QIcon share their cacheKey, so equal keys show that the row uses that very tree
    // icon and not one that merely looks alike.
    EXPECT_EQ(icon.cacheKey(), treeIcon(row.image).cacheKey()) << row.image;
  }
  EXPECT_EQ(statusText(0), "");
  EXPECT_EQ(statusText(1), "6 Channels / 3 Groups");
  EXPECT_EQ(statusText(2), list);
  EXPECT_EQ(statusText(3), "");
  expectCommandsEnabled(*this, *m_win, true);
  EXPECT_EQ(treeView()->currentNode(), document().first());
  // Compared as a whole, so an extra or reordered key fails too. OpenPath holds the folder with
  // its closing slash, RecentFile the full path, and SavePath stays empty because opening a list
  // does not set it.
  EXPECT_EQ(readFile(settingsFile()), "OpenPath=" + QFile::encodeName(m_dir.path()).toStdString() + "/\nSavePath=\nRecentFile=" + QFile::encodeName(list).toStdString() + "\n");

  // The modified mark follows the document.
  touch(*m_win);
  EXPECT_EQ(statusText(0), "*");

  // Another file replaces the list, once its changes may go.
  QString second = copyFixture("ui_small.conf", "b.conf");
  m_prompts.closeAnswers.push_back(CloseChoice::Cancel);
  open(second);
  // The question names the file without its folder. After Cancel the old path and the mark must
  // both still stand.
  EXPECT_EQ(m_prompts.of("close").at(0).text, "Save the changes to a.conf?");
  EXPECT_EQ(statusText(0), "*");
  EXPECT_EQ(statusText(2), list);
  m_prompts.closeAnswers.push_back(CloseChoice::Discard);
  open(second);
  EXPECT_EQ(model->rowCount(), 4);
  EXPECT_EQ(statusText(0), "");
  EXPECT_EQ(statusText(1), "6 Channels / 3 Groups");
  EXPECT_EQ(statusText(2), second);
  // After an open, openPath() gives the whole file path, while the settings store just its folder.
  EXPECT_EQ(m_win->openPath(), QFile::encodeName(second).toStdString());
}

// A line VDR refuses shows as what it is: its text as read, its own icon,
// VDR's reason as its tool tip, and it counts as no channel.
TEST_F(MainWindowTest, ALineVdrRefusesShowsAsRead) {
  const QString list = scratch("refused.conf");
  writeFile(list,
            "#Name:Frequency:Parameters:Source:Symbolrate:VPID:APID:TPID:CAID:SID:NID:TID:RID\n"
            "Das Erste:11836:HC34M2S0:S19.2E:27500:101:102=deu:104:0:28106:1:1101:0\n"
            "ab\n");
  m_prompts.okCancelAnswers.push_back(true);  // open it anyway: most lines are no channels
  open(list);
  QAbstractItemModel* model = find<QTreeView>("tvMain")->model();
  // All three lines become rows, the refused ones included, so nothing read from the file is
  // missing from the tree.
  ASSERT_EQ(model->rowCount(), 3);
  for (int row : {0, 2}) {
    const QModelIndex index = model->index(row, 0);
    EXPECT_EQ(index.data(Qt::DecorationRole).value<QIcon>().cacheKey(), treeIcon(kImageRefused).cacheKey()) << row;
    EXPECT_TRUE(index.data(Qt::ToolTipRole).toString().contains("VDR refuses this line")) << row;
  }
  EXPECT_EQ(model->index(0, 0).data().toString(),
            "#Name:Frequency:Parameters:Source:Symbolrate:VPID:APID:TPID:CAID:SID:NID:TID:RID");
  EXPECT_EQ(model->index(2, 0).data().toString(), "ab");
  // "ab" has no colon, hence the single field in the reason.
  EXPECT_TRUE(model->index(2, 0).data(Qt::ToolTipRole).toString().contains("only 1 field;"))
      << model->index(2, 0).data(Qt::ToolTipRole).toString().toStdString();
  EXPECT_EQ(model->index(1, 0).data().toString(), "Das Erste");
  EXPECT_EQ(model->index(1, 0).data(Qt::ToolTipRole).toString(), "Das Erste");
  // Accounts for all three rows: one channel and two refused lines, which are counted apart from
  // the channels.
  EXPECT_EQ(statusText(1), "1 Channels / 0 Groups / 2 lines VDR refuses");
}

TEST_F(MainWindowTest, SettingsAreReadAtStart) {
  writeFile(m_dir.filePath("x"), "");
  QDir().mkpath(m_dir.filePath("config/sendora"));
  // Keys must match in whatever case they are written, and the first of two OpenPath lines wins:
  // /srv/lists/ and not /ignored/.
  writeFile(settingsFile(), "savepath=/srv/save/\nOPENPATH=/srv/lists/\nOpenPath=/ignored/\n");
  // Settings are read while a window is built, and m_win existed before this file was written, so
  // a second window is needed.
  MainWindow other(m_prompts);
  EXPECT_EQ(other.openPath(), "/srv/lists/");
  EXPECT_EQ(other.savePath(), "/srv/save/");
}

TEST_F(MainWindowTest, OpenFailureReportsAndKeepsTheList) {
  QString list = copyFixture("ui_small.conf", "a.conf");
  open(list);
  // The list carries an unsaved edit, so the node count, the mark and the path below together show
  // that a failed open took nothing away.
  touch(*m_win);
  QString missing = scratch("missing.conf");
  open(missing);
  ASSERT_EQ(m_prompts.of("error").size(), 1u);
  EXPECT_EQ(m_prompts.of("error")[0].text, "Could not open " + missing + ": No such file or directory");
  // Nothing was read, so nothing of the list shown needs to go.
  EXPECT_TRUE(m_prompts.of("okCancel").empty());
  EXPECT_EQ(document().nodeCount(), 9u);
  EXPECT_EQ(statusText(0), "*");
  EXPECT_EQ(statusText(2), list);
  expectCommandsEnabled(*this, *m_win, true);

  // What is no channel list is refused at once, with the reason: nothing
  // blocks on a FIFO or reads /dev/zero for ever.
  const QString fifo = scratch("fifo.conf");
  // Nothing opens the other end of the FIFO, so an ordinary blocking open for reading would wait
  // here and hang the test.
  ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  const QString huge = scratch("huge.conf");
  {
    QFile f(huge);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // 3 << 29 is 1,610,612,736 bytes, above the limit of 1 GiB (1,073,741,824). The inner block
    // closes the file before it is opened as a list.
    ASSERT_TRUE(f.resize(qint64(3) << 29));  // 1.5 GiB, sparse
  }
  // Covers a device, a FIFO, an oversized file and a folder. The modified list has to survive each
  // of them, which is why the node count is checked in every round.
  const struct {
    QString path;
    QString reason;
  } cases[] = {
      {"/dev/zero", "not a regular file"},
      {fifo, "not a regular file"},
      {huge, "larger than 1 GiB, which no channel list reaches"},
      {m_dir.path(), "Is a directory"},
  };
  for (const auto& c : cases) {
    m_prompts.asked.clear();
    open(c.path);
    ASSERT_EQ(m_prompts.of("error").size(), 1u) << c.path.toStdString();
    EXPECT_EQ(m_prompts.of("error")[0].text, "Could not open " + c.path + ": " + c.reason);
    EXPECT_EQ(document().nodeCount(), 9u);
  }
}

TEST_F(MainWindowTest, BlankFileOpensQuietlyAsAnEmptyList) {
  QString empty = scratch("empty.conf");
  // Lines of nothing but blanks make no nodes. The document is empty yet open, so Save and Close
  // must be on even though no node can be current.
  writeFile(empty, "\r\n  \r\n");
  open(empty);
  EXPECT_TRUE(document().empty());
  EXPECT_TRUE(m_prompts.of("error").empty());
  expectCommandsEnabled(*this, *m_win, true);
}

TEST_F(MainWindowTest, SaveWritesOpenedFileAndClearsMark) {
  QString list = copyFixture("ui_small.conf", "a.conf");
  open(list);
  touch(*m_win);
  m_win->save();
  EXPECT_EQ(statusText(0), "");
  EXPECT_FALSE(document().modified());
  EXPECT_EQ(readFile(list), sendora::formatDocument(document()));
  // The comparison above would also hold if the edit were missing from both the document and the
  // file; this line shows that the new name was really written.
  EXPECT_NE(readFile(list).find("Loose Channel X;Test"), std::string::npos);
}

// A field typed on the Expert page and a channel renamed in the tree
// change exactly their two lines of a real list: every other line, blank
// and odd ones included, is saved as it was read.
TEST_F(MainWindowTest, AnEditChangesOnlyItsLine) {
  for (const char* name : {"vdr-sample-sat.conf", "dvbt2-berlin.conf", "astra-28e-dvbt-hz.conf"}) {
    SCOPED_TRACE(name);
    const QString corpus = QString::fromUtf8(SENDORA_CORPUS_DIR "/") + QString::fromUtf8(name);
    // The skip ends the whole test and not just this round, so one missing list also leaves out
    // those after it.
    if (!QFile::exists(corpus)) GTEST_SKIP() << "no corpus list";
    // The list with a blank line and a line of blanks after its end.
    const std::string original = readFile(corpus) + "\n  \n";
    const QString list = scratch(QString::fromUtf8(name));
    writeFile(list, original);
    open(list);
    // Groups and records kept only verbatim are passed over, because the edits below need real
    // channels with fields to change.
    std::vector<Node*> channels;
    document().forEach([&](Node& n) {
      if (!n.isGroup() && !n.rec.onlyVerbatim()) channels.push_back(&n);
    });
    // Channels 1 and 2 are edited, so at least three are needed; channel 0 stays untouched ahead
    // of them.
    ASSERT_GE(channels.size(), 3u);
    treeView()->selectNode(channels[1]);
    auto* sid = m_win->findChild<QLineEdit*>("edSid");
    ASSERT_NE(sid, nullptr);
    sid->setFocus(Qt::TabFocusReason);
    // Lets the focus change take effect before the text is set, so the field is edited as a user
    // would and Return commits it.
    QCoreApplication::processEvents();
    // Adds the length of the old SID text to 60000: "28106" has five characters and gives 60005.
    // Up to nine characters the result starts with 6000, which the check on the saved line looks
    // for.
    sid->setText(QString::number(channels[1]->rec.sid().size() + 60000));
    QTest::keyClick(sid, Qt::Key_Return);
    auto* tree = m_win->findChild<QAbstractItemView*>("tvMain");
    // Focus moves to the tree before the rename, so the second edit starts from there and not from
    // the Expert page.
    tree->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    ASSERT_TRUE(renameInPlace(*tree, channels[2], QStringLiteral("Renamed")));
    m_win->save();
    ASSERT_FALSE(document().modified());

    const std::string saved = readFile(list);
    const std::vector<std::string_view> before = splitLines(original);
    const std::vector<std::string_view> after = splitLines(saved);
    // Must hold before the loop, which compares line by line under the same index; a line added or
    // lost would shift all that follow.
    ASSERT_EQ(after.size(), before.size());
    std::vector<size_t> changed;
    for (size_t i = 0; i < before.size(); ++i)
      if (before[i] != after[i]) changed.push_back(i);
    ASSERT_EQ(changed.size(), 2u);
    // The first difference is the SID because the channels were collected in document order, so
    // the line of channel 1 comes before that of channel 2.
    EXPECT_NE(after[changed[0]].find(":6000"), std::string_view::npos) << after[changed[0]];
    EXPECT_EQ(after[changed[1]].substr(0, 7), "Renamed") << after[changed[1]];
    // The last five characters are the end of the list's last line, the blank line, and the line
    // of two blanks with its end.
    EXPECT_EQ(saved.substr(saved.size() - 5), "\n\n  \n");
  }
}

TEST_F(MainWindowTest, FailedSaveNamesFileAndKeepsMark) {
  QDir().mkpath(scratch("gone"));
  // Copied into a subfolder of its own, so that folder can be removed later without touching the
  // settings and other scratch files.
  QString list = copyFixture("ui_small.conf", "gone/a.conf");
  open(list);
  touch(*m_win);
  // Its folder went away: nothing can be written there, not even by root.
  ASSERT_TRUE(QDir(scratch("gone")).removeRecursively());
  m_win->save();
  ASSERT_EQ(m_prompts.of("error").size(), 1u);
  // The message has to name the file, and the edit must still count as unsaved so that it can be
  // saved elsewhere.
  EXPECT_TRUE(m_prompts.of("error")[0].text.contains(list));
  EXPECT_EQ(statusText(0), "*");
  EXPECT_TRUE(document().modified());
}

TEST_F(MainWindowTest, SaveOnOtherExtensionRunsSaveAs) {
  // The list is not named *.conf, so Save asks for a name, proposing the present one, and writes
  // to the answer.
  QString list = copyFixture("ui_small.conf", "channels.txt");
  open(list);
  touch(*m_win);
  QString target = scratch("fixed.conf");
  m_prompts.saveAnswers.push_back(target);
  m_win->save();
  ASSERT_EQ(m_prompts.of("save").size(), 1u);
  EXPECT_EQ(m_prompts.of("save")[0].text, list);
  EXPECT_EQ(readFile(target), sendora::formatDocument(document()));
  EXPECT_FALSE(document().modified());
}

TEST_F(MainWindowTest, SaveAsSwitchesTheListToTheNewFile) {
  QString list = copyFixture("ui_small.conf", "a.conf");
  open(list);
  // Taken before the edit, to show later that neither Save as nor the Save after it wrote to the
  // first file.
  const std::string original = readFile(list);
  QDir().mkpath(scratch("other"));
  // The target lies in another folder, so that the change of both paths in the settings can be
  // seen.
  QString target = scratch("other/b.conf");
  m_prompts.saveAnswers.push_back(target);
  touch(*m_win);
  find<QAction>("miSaveAs")->trigger();
  // Save as proposes the list's own name and folder.
  EXPECT_EQ(m_prompts.of("save").at(0).text, list);
  EXPECT_EQ(m_prompts.of("save").at(0).filter, "VDR channel list (*.conf)");
  EXPECT_EQ(readFile(target), sendora::formatDocument(document()));
  EXPECT_EQ(statusText(0), "");
  EXPECT_EQ(statusText(2), target);
  const std::string folder = QFile::encodeName(m_dir.path()).toStdString();
  // Save as moves OpenPath as well as SavePath to the new folder, and the new file goes ahead of
  // the older one in the recent files.
  EXPECT_EQ(readFile(settingsFile()), "OpenPath=" + folder + "/other/\nSavePath=" + folder + "/other/\nRecentFile=" +
                                          folder + "/other/b.conf\nRecentFile=" + folder + "/a.conf\n");

  // Save now writes the new file; the first one keeps what it held.
  touch(*m_win);
  find<QAction>("miSave")->trigger();
  EXPECT_EQ(readFile(target), sendora::formatDocument(document()));
  EXPECT_EQ(readFile(list), original);
  // Still one: the list now belongs to a .conf file, so Save wrote it without asking for a name.
  EXPECT_TRUE(m_prompts.of("save").size() == 1u);
  // The next Save as remembers the name.
  m_prompts.saveAnswers.push_back({});
  find<QAction>("miSaveAs")->trigger();
  EXPECT_EQ(m_prompts.of("save").at(1).text, target);
}

TEST_F(MainWindowTest, CloseAsksOnlyWhenModified) {
  open(copyFixture("ui_small.conf", "a.conf"));
  touch(*m_win);
  m_prompts.closeAnswers.push_back(CloseChoice::Cancel);
  // closeList() returns false when the user cancels, which tells the caller to stop; list and mark
  // must then be as before.
  EXPECT_FALSE(m_win->closeList());
  EXPECT_EQ(m_prompts.of("close").at(0).caption, "Confirm");
  EXPECT_EQ(m_prompts.of("close").at(0).text, "Save the changes to a.conf?");
  EXPECT_FALSE(document().empty());
  EXPECT_EQ(statusText(0), "*");
  expectCommandsEnabled(*this, *m_win, true);

  m_prompts.closeAnswers.push_back(CloseChoice::Discard);
  EXPECT_TRUE(m_win->closeList());
  EXPECT_TRUE(document().empty());
  EXPECT_EQ(find<QTreeView>("tvMain")->model()->rowCount(), 0);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(statusText(i), "");
  expectCommandsEnabled(*this, *m_win, false);

  open(copyFixture("ui_small.conf", "b.conf"));
  EXPECT_TRUE(m_win->closeList());  // unmodified: no question
  // Two questions in all, one for the Cancel and one for the Discard; closing the unmodified
  // b.conf added none.
  EXPECT_EQ(m_prompts.of("close").size(), 2u);
}

TEST_F(MainWindowTest, QuitAsksOnceWhenModified) {
  open(copyFixture("ui_small.conf", "a.conf"));
  touch(*m_win);
  m_prompts.closeAnswers.push_back(CloseChoice::Cancel);
  m_win->quit();
  EXPECT_TRUE(m_win->isVisible());
  EXPECT_FALSE(document().empty());
  m_prompts.closeAnswers.push_back(CloseChoice::Discard);
  m_win->quit();
  EXPECT_FALSE(m_win->isVisible());
  // One question per quit. A third would mean that closing the window asked again after Discard
  // had already been given.
  EXPECT_EQ(m_prompts.of("close").size(), 2u);
}

TEST_F(MainWindowTest, QuitUnmodifiedNeedsNoAnswer) {
  open(copyFixture("ui_small.conf", "a.conf"));
  m_win->quit();
  EXPECT_FALSE(m_win->isVisible());
  EXPECT_TRUE(m_prompts.of("close").empty());
  EXPECT_TRUE(document().empty());
}

TEST_F(MainWindowTest, ExportOlderFormProposesNameAndKeepsTheMark) {
  // Copied under a name without an extension, to show that the export proposes the same folder and
  // name with .conf added.
  QString list = copyFixture("ui_small.conf", "list");
  open(list);
  touch(*m_win);
  QString target = scratch("old.conf");
  m_prompts.saveAnswers.push_back(target);
  find<QAction>("miExpVdr")->trigger();
  EXPECT_EQ(m_prompts.of("save").at(0).text, m_dir.path() + "/list.conf");
  EXPECT_EQ(m_prompts.of("save").at(0).filter, "VDR < 1.7 (*.conf)");
  // The expected text is formatted with BeforeVdr17, the older line form, and not the default one
  // that Save uses.
  EXPECT_EQ(readFile(target), sendora::formatDocument(document(), LineForm::BeforeVdr17));
  // The edit has not reached the list's own file: quitting still asks.
  EXPECT_EQ(statusText(0), "*");
  EXPECT_TRUE(document().modified());
  m_prompts.closeAnswers.push_back(CloseChoice::Cancel);
  find<QAction>("miQuit")->trigger();
  // The question on quitting shows that the export to another file did not count as saving; Cancel
  // then keeps the window open.
  EXPECT_EQ(m_prompts.of("close").size(), 1u);
  EXPECT_TRUE(m_win->isVisible());
}

TEST_F(MainWindowTest, ExpandAllAndCollapse) {
  open(copyFixture("ui_small.conf", "a.conf"));
  auto* tree = find<QTreeView>("tvMain");
  // Row 1, because row 0 is the loose channel, which has no children to expand. The index stays
  // valid, as expanding changes the view and not the model.
  QModelIndex news = tree->model()->index(1, 0);
  m_win->expandAll();
  EXPECT_TRUE(tree->isExpanded(news));
  m_win->collapseAll();
  EXPECT_FALSE(tree->isExpanded(news));
}

TEST_F(MainWindowTest, ControlsCarryAccessibleNamesAndShortcuts) {
  for (const char* name : {"tbOpen", "tbSave", "tbSaveAs", "tbClose", "tbCopy", "tbCut", "tbPaste", "tbSearch",
                           "tbExpand", "tbCollapse"}) {
    auto* b = find<QToolButton>(name);
    ASSERT_NE(b, nullptr) << name;
    EXPECT_FALSE(b->toolTip().isEmpty()) << name;
    // The buttons show icons, so the accessible name gives a screen reader the same words a mouse
    // user gets from the tool tip.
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
  // Checks that the key is among the shortcuts and not that it is the only one, since a platform
  // may bring further keys for the same action.
  for (const Key& k : keys) EXPECT_TRUE(find<QAction>(k.action)->shortcuts().contains(QKeySequence(k.key))) << k.action;
  EXPECT_FALSE(find<QTreeView>("tvMain")->accessibleName().isEmpty());
}

}  // namespace
}  // namespace sendora::ui::test
