// SPDX-License-Identifier: GPL-2.0-or-later
// The file commands that decide where the user's work goes: Open, Append,
// New list, Update and the sorted open, through the window's own actions.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>

#include "model/io/channel_file.h"
#include "ui/treecontextmenu.h"
#include "ui_test_support.h"

namespace sendora::ui::test {
namespace {

using KeepWork = WindowTest;

// Six nodes: two groups with two channels each, one group per satellite, with CRLF line ends.
// Three tests build their expected counts on this text, so a line added or removed here changes
// the update summary, the appended totals and the share of bad lines below.
const std::string kTwoSatellites =
    ":Astra\r\n"
    "Das Erste;ARD:11836:HC34M2S0:S19.2E:27500:101:102:0:0:28106:1:1101:0\r\n"
    "Gone;ARD:11836:HC34M2S0:S19.2E:27500:101:102:0:0:28107:1:1101:0\r\n"
    ":Hotbird\r\n"
    "Rai 1;RAI:11766:VC23M2S0:S13.0E:27500:120:121:0:0:3401:318:5000:0\r\n"
    "Rai 2;RAI:11766:VC23M2S0:S13.0E:27500:160:161:0:0:3402:318:5000:0\r\n";

// Goes through the window's QAction rather than calling a slot, so the enabled state is tested
// too: triggering a disabled action does nothing, and the test would fail later for a less obvious
// reason. A failed ASSERT leaves only this helper; the calling test runs on.
void trigger(WindowTest& t, MainWindow& win, const char* action) {
  (void)t;
  QAction* a = win.findChild<QAction*>(action);
  ASSERT_NE(a, nullptr) << action;
  ASSERT_TRUE(a->isEnabled()) << action;
  a->trigger();
}

// Flattens the tree in forEach order and indents a node that has a parent by two spaces, so one
// vector comparison checks names, order and grouping together.
std::vector<std::string> texts(const Document& doc) {
  std::vector<std::string> out;
  doc.forEach([&](const Node& n) { out.push_back((n.parent ? "  " : "") + n.text); });
  return out;
}

TEST_F(KeepWork, UpdateFromAScanOfOneSatelliteKeepsTheOtherAndSaysWhatChanged) {
  QString list = scratch("two.conf");
  writeFile(list, kTwoSatellites);
  open(list);
  QString scan = scratch("astra-scan.conf");
  // The first line differs from the list in the case of both name and source, yet must match the
  // listed channel, whose own spelling stays. "Neu" is unknown and lands in a new group. The scan
  // holds nothing from S13.0E, which must not count as a reason to delete the two Rai channels.
  writeFile(scan, "das erste;ARD:11836:HC34M2S0:s19.2e:27500:101:102:0:0:28106:1:1101:0\n"
                  "Neu:11836:HC34M2S0:S19.2E:27500:111:112:0:0:28110:1:1101:0\n");
  m_prompts.openAnswers.push_back(scan);
  // Queued before the action is triggered because the dialog runs inside it. With the log switched
  // off, the message below is the bare summary with no line about a log file.
  m_prompts.dialogScripts.push_back([](QDialog& d) {
    QCheckBox* log = d.findChild<QCheckBox*>("cbLog");
    log->setChecked(false);
    d.findChild<QPushButton*>("btnOK")->click();
    return d.result();
  });
  trigger(*this, *m_win, "miUpdate");
  EXPECT_EQ(texts(document()),
            (std::vector<std::string>{"Astra", "  Das Erste", "Hotbird", "  Rai 1", "  Rai 2", "Updated", "  Neu"}));
  ASSERT_EQ(m_prompts.of("information").size(), 1u);
  // Kept are "Das Erste" and both Rai channels, 3 in all; "Gone" is the one deleted, as its
  // satellite was scanned without it. That leaves 3 + 1 = 4 channels, and the group "Updated"
  // makes 3 groups.
  EXPECT_EQ(m_prompts.of("information")[0].text, "1 channels added, 1 deleted, 3 kept");
  EXPECT_EQ(statusText(1), "4 Channels / 3 Groups");
  EXPECT_EQ(statusText(0), "*");
}

TEST_F(KeepWork, AppendAddsToTheListAndKeepsItsFile) {
  QString list = copyFixture("ui_small.conf", "a.conf");
  const std::string original = readFile(list);
  open(list);
  QString other = scratch("b.conf");
  writeFile(other, kTwoSatellites);
  m_prompts.openAnswers.push_back(other);
  trigger(*this, *m_win, "miAppend");
  EXPECT_TRUE(m_prompts.of("okCancel").empty());
  // The fixture gives 6 channels and 3 groups, the appended file 4 channels and 2 groups: 15
  // nodes, shown as 10 channels and 5 groups.
  EXPECT_EQ(document().nodeCount(), 9u + 6u);
  EXPECT_EQ(statusText(0), "*");
  EXPECT_EQ(statusText(1), "10 Channels / 5 Groups");
  EXPECT_EQ(statusText(2), list);
  EXPECT_EQ(treeView()->currentNode()->text, "Astra");  // the first appended node
  EXPECT_EQ(readFile(other), kTwoSatellites);

  // Save must go to the file opened first. The appended file is only a source, so its bytes are
  // compared once more after the save.
  trigger(*this, *m_win, "miSave");
  EXPECT_EQ(readFile(list), formatDocument(document()));
  EXPECT_NE(readFile(list), original);
  EXPECT_EQ(readFile(other), kTwoSatellites);
}

// A file that is not a channel list asks before it is opened.
TEST_F(KeepWork, AFileOfNoChannelLinesAsksFirst) {
  QString list = copyFixture("ui_small.conf", "a.conf");
  open(list);
  struct Case {
    const char* what;
    std::string bytes;
    // Expected numbers in the question: lines that are no channel lines, out of all lines that are
    // not blank.
    size_t notChannel;
    size_t lines;
  };
  std::string picture = "\x89PNG\r\n\x1a\n";
  // Each pass adds one line that holds a colon but is no channel line. With the first line of the
  // signature that makes 1 + 40 = 41; the blank line is in neither count.
  for (int i = 0; i < 40; ++i) picture += std::string("\x01\xff\x7f:\xe0\x10\n", 7);
  const Case cases[] = {
      {"a tzap list",
       "BBC ONE:522000000:INVERSION_AUTO:BANDWIDTH_8_MHZ:FEC_2_3:FEC_1_2:QAM_64:TRANSMISSION_MODE_8K:"
       "GUARD_INTERVAL_1_32:HIERARCHY_NONE:101:102:4173\n"
       "BBC TWO:522000000:INVERSION_AUTO:BANDWIDTH_8_MHZ:FEC_2_3:FEC_1_2:QAM_64:TRANSMISSION_MODE_8K:"
       "GUARD_INTERVAL_1_32:HIERARCHY_NONE:201:202:4287\n"
       "Das Erste;ARD:11836:HC34M2S0:S19.2E:27500:101:102:0:0:28106:1:1101:0\n",
       2, 3},
      {"a picture", picture, 41, 41},  // its "\x1a" line is blank
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The prompts keep a record of every question, so it is emptied for each case; otherwise the
    // size check below would count the questions of the case before.
    m_prompts.asked.clear();
    QString file = scratch("odd.conf");
    writeFile(file, c.bytes);
    // Cancel: the list shown stays as it was.
    m_prompts.okCancelAnswers.push_back(false);
    open(file);
    ASSERT_EQ(m_prompts.of("okCancel").size(), 1u);
    const QString question = m_prompts.of("okCancel")[0].text;
    EXPECT_TRUE(question.startsWith(QString("%1 of the %2 lines of %3 are no channel lines")
                                        .arg(c.notChannel)
                                        .arg(c.lines)
                                        .arg(file)))
        << question.toStdString();
    EXPECT_TRUE(question.endsWith("Open it anyway?"));
    // Path and node count together show that a refused open replaced neither the file name nor the
    // tree.
    EXPECT_EQ(statusText(2), list);
    EXPECT_EQ(document().nodeCount(), 9u);
    // Open anyway.
    m_prompts.okCancelAnswers.push_back(true);
    open(file);
    EXPECT_EQ(statusText(2), file);
    EXPECT_NE(document().nodeCount(), 9u);
    // Puts the nine-node list back, since the next case again expects it to survive a Cancel.
    open(list);
  }
  // A real list with a few bad lines opens without a question.
  m_prompts.asked.clear();
  QString mostlyGood = scratch("good.conf");
  // One bad line out of seven raises no question, while two out of three did above. The test fixes
  // these two points, not the exact share at which the question starts.
  writeFile(mostlyGood, kTwoSatellites + "garbage\r\n");
  open(mostlyGood);
  EXPECT_TRUE(m_prompts.of("okCancel").empty());
  EXPECT_EQ(statusText(2), mostlyGood);
}

TEST_F(KeepWork, SortedOpenSaysWhatItLeftOut) {
  // ui_small.conf: four TV channels (one encrypted), two radio, one data.
  struct Case {
    // Object names of the check boxes to tick in addition to "cbTV".
    std::vector<const char*> ticks;  // besides the start state ("TV" only)
    const char* message;             // none: nothing was left out
  };
  // Traced over the six channel lines: with TV alone, 2 radio and 1 data line drop out, 3 in all.
  // With every kind ticked, "FTA only" drops one encrypted TV and one encrypted radio channel, 2
  // in all. Without it nothing drops out, and no message may appear.
  const Case cases[] = {
      {{}, "3 of the 6 channel lines were left out:\n2 radio channels (\"Radio\" is not ticked)\n"
           "1 data channels (\"Data\" is not ticked)"},
      {{"cbRadio", "cbData", "cbFTA"}, "2 of the 6 channel lines were left out:\n"
                                       "2 encrypted channels (\"FTA only\" is ticked)"},
      {{"cbRadio", "cbData"}, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ticks.size());
    m_prompts.asked.clear();
    // The result before is a new list with changes.
    if (document().modified()) m_prompts.closeAnswers.push_back(CloseChoice::Discard);
    m_prompts.openAnswers.push_back(copyFixture("ui_small.conf", "scan.conf"));
    m_prompts.dialogScripts.push_back([&c](QDialog& d) {
      // Sets every box explicitly before the case's own ticks, so the result does not hang on what
      // the dialog shows when it opens.
      for (QCheckBox* box : d.findChildren<QCheckBox*>()) box->setChecked(box->objectName() == "cbTV");
      for (const char* box : c.ticks) d.findChild<QCheckBox*>(box)->setChecked(true);
      d.findChild<QPushButton*>("btOK")->click();
      return d.result();
    });
    trigger(*this, *m_win, "miOpenSorted");
    if (c.message) {
      ASSERT_EQ(m_prompts.of("information").size(), 1u);
      EXPECT_EQ(m_prompts.of("information")[0].text.toStdString(), c.message);
    } else {
      EXPECT_TRUE(m_prompts.of("information").empty());
    }
  }
}

TEST_F(KeepWork, TwinSummaryKeepsItsCaptionsAndSortChoice) {
  // The second round opens a list again after a close, which shows that closing blanked the value
  // labels only and left the captions and the sort choice as they were.
  for (int round = 0; round < 2; ++round) {
    open(copyFixture("ui_small.conf", "a.conf"));
    EXPECT_EQ(find<QLabel>("lbtvProviderCaption")->text(), "Provider:");
    EXPECT_EQ(find<QLabel>("lbtvSymbolrateCaption")->text(), "Symbol rate:");
    EXPECT_EQ(find<QLabel>("lbtvProvider")->text(), "Test");
    EXPECT_EQ(find<QComboBox>("cbbSort")->currentText(), "None");
    trigger(*this, *m_win, "miClose");
    EXPECT_EQ(find<QLabel>("lbtvSourceCaption")->text(), "Source:");
    EXPECT_EQ(find<QLabel>("lbtvProvider")->text(), "");
    EXPECT_EQ(find<QComboBox>("cbbSort")->currentText(), "None");
  }
}

TEST_F(KeepWork, NewListTakesAFirstGroupAndChannelAndSavesUnderAName) {
  // The popup is never shown here. Emitting aboutToShow by hand makes it refresh its items for the
  // current state, so the signal has to come before each check of an enabled state.
  TreeContextMenu* popup = popupMenu();
  // Without a list the popup offers nothing.
  emit popup->menu()->aboutToShow();
  EXPECT_FALSE(popup->item("piNewGroup")->isEnabled());

  trigger(*this, *m_win, "miNew");
  EXPECT_EQ(statusText(1), "0 Channels / 0 Groups");
  // An empty new list differs from no list at all: it has counts in the status bar and can be
  // saved.
  EXPECT_TRUE(m_win->findChild<QAction*>("miSave")->isEnabled());
  // An empty answer stands for a cancelled file dialog; only the proposed name matters here.
  m_prompts.saveAnswers.push_back({});
  trigger(*this, *m_win, "miDVB");
  EXPECT_EQ(m_prompts.of("save").at(0).text, QDir::homePath() + "/channels.dvb");
  m_prompts.asked.clear();
  emit popup->menu()->aboutToShow();
  for (const char* off : {"piCopy", "piCut", "piPaste", "piDelete", "piSplit", "piUniqueChannel"})
    EXPECT_FALSE(popup->item(off)->isEnabled()) << off;
  ASSERT_TRUE(popup->item("piNewGroup")->isEnabled());
  popup->item("piNewGroup")->trigger();
  // Clears the selection, so the new channel has no current node to go by. It must still end up
  // inside the group, as the indented text below shows.
  treeView()->selectNode(nullptr);
  emit popup->menu()->aboutToShow();
  ASSERT_TRUE(popup->item("piNewChannel")->isEnabled());
  popup->item("piNewChannel")->trigger();
  EXPECT_EQ(texts(document()), (std::vector<std::string>{"New Group", "  New Channel"}));
  EXPECT_EQ(statusText(0), "*");
  EXPECT_EQ(statusText(1), "1 Channels / 1 Groups");

  // Save asks for a name; the list then belongs to that file.
  QString target = scratch("mine.conf");
  m_prompts.saveAnswers.push_back(target);
  // A new channel has no ids yet: the check before saving lists it; save anyway.
  m_prompts.dialogScripts.push_back([](QDialog&) { return int(QDialog::Accepted); });
  trigger(*this, *m_win, "miSave");
  ASSERT_EQ(m_prompts.of("save").size(), 1u);
  EXPECT_EQ(m_prompts.of("save")[0].text, QDir::homePath() + "/channels.conf");  // no file opened yet
  // Reads the saved file into a second document, so the check covers what reached the disk and not
  // just the tree in memory.
  Document saved;
  ASSERT_TRUE(loadChannelFile(saved, QFile::encodeName(target).toStdString()));
  EXPECT_EQ(texts(saved), (std::vector<std::string>{"New Group", "  New Channel"}));
  EXPECT_EQ(statusText(2), target);

  // A changed list asks before it makes way for a new one.
  document().setModified(true);
  // The save cleared the mark, so it is set again by hand. Cancel must keep both nodes; Discard
  // must leave an empty list that counts as unmodified.
  m_prompts.closeAnswers.push_back(CloseChoice::Cancel);
  trigger(*this, *m_win, "miNew");
  EXPECT_EQ(document().nodeCount(), 2u);
  m_prompts.closeAnswers.push_back(CloseChoice::Discard);
  trigger(*this, *m_win, "miNew");
  EXPECT_TRUE(document().empty());
  EXPECT_FALSE(document().modified());
}

}  // namespace
}  // namespace sendora::ui::test
