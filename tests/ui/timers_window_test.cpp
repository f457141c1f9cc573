// SPDX-License-Identifier: GPL-2.0-or-later
// VDR's timers of the list in the window: which timers.conf is read, the
// Info page's count, the question before a command takes a timer's channel
// away, and the timers in the check before a save.
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTreeView>
#include <QTreeWidget>

#include "model/io/channel_file.h"
#include "model/document/drag_drop.h"
#include "model/document/undo.h"
#include "model/vdr/vdr_timers.h"
#include "ui/treecontextmenu.h"
#include "ui/updatepreviewdialog.h"
#include "ui/vdrcheckdialog.h"
#include "ui_test_support.h"

namespace sendora::ui::test {
namespace {

// On the channels of ui_small.conf: two timers on Nachrichten HD, one each
// on Bayern 1 and Pay News, one on a channel the list does not have.
constexpr char kTimers[] =
    "1:S19.2E-1-1019-10301:2026-12-30:2015:2145:50:99:Tagesschau:\n"
    "1:S19.2E-1-1019-10301:MTWTF--:0600:0630:50:99:Morgenmagazin:\n"
    "1:S19.2E-1-1093-28401:2026-12-31:1000:1100:50:99:Radiowelt:\n"
    "1:S19.2E-133-5-105:2026-12-31:2200:2330:50:99:Pay Film:\n"
    "1:S19.2E-1-9999-777:2026-12-31:2200:2330:50:99:Lost One:\n";

class TimersWindow : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    m_list = copyFixture("ui_small.conf", "channels.conf");
    writeFile(scratch("timers.conf"), kTimers);
  }
  QString shownCount(const std::string& node) {
    treeView()->selectNode(named(node));
    return find<QLabel>("lbEdTimers")->text();
  }

  QString m_list;
};

TEST_F(TimersWindow, InfoPageCountsTheTimersOfTheSelectedChannel) {
  open(m_list);
  EXPECT_EQ(m_win->timersFile(), QFile::encodeName(scratch("timers.conf")).toStdString());
  EXPECT_EQ(shownCount("Nachrichten HD"), "2 timers");
  EXPECT_EQ(shownCount("Bayern 1"), "1 timer");
  EXPECT_EQ(shownCount("Loose Channel"), "none");
  EXPECT_EQ(shownCount("News"), "");  // a group

  // The count follows the channel through Cut and Paste (a new node).
  m_prompts.okCancelAnswers.push_back(true);
  treeView()->selectNode(named("Nachrichten HD"));
  m_win->cutNode();
  EXPECT_EQ(shownCount("Bayern 1"), "1 timer");
  m_win->pasteNode();
  EXPECT_EQ(shownCount("Nachrichten HD"), "2 timers");
}

// An edit in the detail pages can give a timer another channel, of the
// channel edited or of another one; an edit that keeps the channel ID keeps
// every count.
TEST_F(TimersWindow, CountsFollowEditsOfTheChannelId) {
  open(m_list);
  const auto commit = [&](const std::string& node, const char* box, const QString& text) {
    treeView()->selectNode(named(node));
    auto* edit = find<QLineEdit>(box);
    edit->setText(text);
    emit edit->returnPressed();
  };
  struct Step {
    const char* what;
    std::string node;
    const char* box;
    QString text;
    std::vector<std::pair<std::string, QString>> counts;  // afterwards
  } steps[] = {
      {"a name", "Nachrichten HD", "edName", "Nachrichten", {{"Nachrichten", "2 timers"}, {"Bayern 1", "1 timer"}}},
      {"a frequency", "Bayern 1", "edFrequencyExp", "12265", {{"Bayern 1", "1 timer"}}},
      {"the SID away from the timers", "Nachrichten", "edSid", "10302", {{"Nachrichten", "none"}}},
      {"the SID back", "Nachrichten", "edSid", "10301", {{"Nachrichten", "2 timers"}}},
      {"the SID, then the TID onto the lost timer", "Loose Channel", "edSid", "777", {{"Loose Channel", "none"}}},
      {"the TID", "Loose Channel", "edTid", "9999", {{"Loose Channel", "1 timer"}}},
      // A later line with the same ID is a duplicate VDR deletes: the timer
      // stays with Pay News until Pay News has another ID.
      {"a duplicate of Pay News", "Pay Radio", "edSid", "105", {{"Pay Radio", "none"}, {"Pay News", "1 timer"}}},
      {"Pay News away", "Pay News", "edSid", "106", {{"Pay News", "none"}, {"Pay Radio", "1 timer"}}},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    commit(step.node, step.box, step.text);
    for (const auto& [node, count] : step.counts) EXPECT_EQ(shownCount(node), count) << node;
  }
  // Undo puts the ID back, and the timer with it.
  m_win->undo();
  EXPECT_EQ(shownCount("Pay News"), "1 timer");
  EXPECT_EQ(shownCount("Pay Radio"), "none");
}

// Rows that come, go and move: every channel's count stays what a binding
// made anew from the whole list gives, the duplicates VDR deletes included.
TEST_F(TimersWindow, CountsFollowRowsThatComeGoAndMove) {
  open(m_list);
  Document& doc = document();
  const auto check = [&](const char* after) {
    SCOPED_TRACE(after);
    const TimerBinding fresh = bindTimers(doc, m_win->timers());
    doc.forEach([&](const Node& n) {
      if (!n.isGroup()) {
        EXPECT_EQ(m_win->timersOn(&n), std::optional<size_t>(fresh.timersOn(&n))) << n.text;
      }
    });
  };
  const auto commit = [&](const char* box, const QString& text) {
    auto* edit = find<QLineEdit>(box);
    edit->setText(text);
    emit edit->returnPressed();
  };
  // Loose Channel, before Nachrichten HD, takes its ID and its two timers.
  treeView()->selectNode(named("Loose Channel"));
  commit("edSid", "10301");
  commit("edTid", "1019");
  check("the duplicate before");
  EXPECT_EQ(shownCount("Loose Channel"), "2 timers");
  {
    UndoStep step(doc, "Move");
    dropNode(doc, named("Loose Channel"), named("Radio"));
  }
  check("the duplicate moved after");
  EXPECT_EQ(shownCount("Nachrichten HD"), "2 timers");
  treeView()->selectNode(named("Nachrichten HD"));
  m_win->cutNode();
  check("the first cut");
  EXPECT_EQ(shownCount("Loose Channel"), "2 timers");
  treeView()->selectNode(named("Pay News"));
  m_win->pasteNode();
  check("pasted");
  m_win->undo();
  check("the paste undone");
  m_win->undo();
  check("the cut undone");
  m_win->redo();
  check("the cut again");
  m_prompts.okCancelAnswers.push_back(true);  // Pay News's timer goes with the group
  treeView()->selectNode(named("News"));
  m_win->cutNode();
  check("a group cut");
  m_win->undo();
  check("the group back");
  EXPECT_EQ(shownCount("Pay News"), "1 timer");
}

TEST_F(TimersWindow, TheSettingChoosesTheTimersFile) {
  writeFile(scratch("elsewhere.conf"), "1:S19.2E-1-1093-28401:2026-12-31:1000:1100:50:99:Other:\n");
  struct Case {
    std::string setting;  // the TimersFile line
    std::string file;     // the timers file read; "" none
    const char* bayern;   // Bayern 1's count
    size_t errors;
  } cases[] = {
      {"", QFile::encodeName(scratch("timers.conf")).toStdString(), "1 timer", 0},
      {"TimersFile=None", "", "no timers.conf", 0},
      {"timersfile=" + QFile::encodeName(scratch("elsewhere.conf")).toStdString(),
       QFile::encodeName(scratch("elsewhere.conf")).toStdString(), "1 timer", 0},
      {"TimersFile=" + QFile::encodeName(scratch("missing.conf")).toStdString(), "", "no timers.conf", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.setting);
    QDir().mkpath(scratch("config/sendora"));
    writeFile(settingsFile(), "OpenPath=/x/\n" + c.setting + "\n");
    m_prompts.asked.clear();
    open(m_list);
    EXPECT_EQ(m_win->timersFile(), c.file);
    EXPECT_EQ(shownCount("Bayern 1"), c.bayern);
    EXPECT_EQ(m_prompts.of("error").size(), c.errors);
    // Open writes the folders back and keeps the timers setting.
    EXPECT_NE(readFile(settingsFile()).find(c.setting), std::string::npos);
    m_win->closeList();
    EXPECT_EQ(m_win->timersFile(), "");
  }
  // Without a timers.conf beside the list: none.
  QDir().mkpath(scratch("alone"));
  const QString alone = scratch("alone/channels.conf");
  writeFile(alone, readFile(m_list));
  writeFile(settingsFile(), "");
  open(alone);
  EXPECT_EQ(shownCount("Bayern 1"), "no timers.conf");
}

// After Save as the list belongs to the new file, and to the timers beside it.
TEST_F(TimersWindow, SaveAsTakesTheTimersOfTheNewFolder) {
  open(m_list);
  QDir().mkpath(scratch("alone"));
  m_prompts.dialogScripts.push_back([](QDialog&) { return int(QDialog::Accepted); });  // "Lost One"
  m_prompts.saveAnswers.push_back(scratch("alone/channels.conf"));
  m_win->saveAs();
  EXPECT_EQ(m_win->timersFile(), "");
  EXPECT_EQ(shownCount("Bayern 1"), "no timers.conf");
  m_prompts.saveAnswers.push_back(m_list);
  m_win->saveAs();
  EXPECT_EQ(m_win->timersFile(), QFile::encodeName(scratch("timers.conf")).toStdString());
  EXPECT_EQ(shownCount("Bayern 1"), "1 timer");
}

// A command that takes a channel a timer uses asks first, naming the
// timers; Cancel leaves the list exactly as it was, OK runs the command.
struct QuestionCase {
  const char* name;
  const char* select;  // the node the command acts on; none: nothing selected
  void (*run)(MainWindow& win);
  std::vector<const char*> timers;  // the titles named; empty: no question
};

void PrintTo(const QuestionCase& c, std::ostream* os) { *os << c.name; }

void popup(MainWindow& win, const char* item) {
  win.findChild<TreeContextMenu*>()->updateItems();
  win.findChild<TreeContextMenu*>()->item(item)->trigger();
}

const QuestionCase kQuestionCases[] = {
    {"Delete", "Nachrichten HD", [](MainWindow& w) { popup(w, "piDelete"); }, {"Tagesschau", "Morgenmagazin"}},
    {"Delete key", "Bayern 1",
     [](MainWindow& w) {
       w.findChild<ChannelTreeView*>("tvMain")->setFocus();
       QTest::keyClick(w.findChild<ChannelTreeView*>("tvMain"), Qt::Key_Delete);
     },
     {"Radiowelt"}},
    {"Cut (tool button)", "Nachrichten HD", [](MainWindow& w) { w.cutNode(); }, {"Tagesschau", "Morgenmagazin"}},
    {"Cut of a group", "Radio", [](MainWindow& w) { popup(w, "piCut"); }, {"Radiowelt"}},
    {"Cut (channels only)", "News", [](MainWindow& w) { popup(w, "piCutChOnly"); },
     {"Tagesschau", "Morgenmagazin", "Pay Film"}},
    {"Remove TV", nullptr, [](MainWindow& w) { w.findChild<QAction*>("miRemTV")->trigger(); },
     {"Tagesschau", "Morgenmagazin", "Pay Film"}},
    {"Remove encrypted", nullptr, [](MainWindow& w) { w.findChild<QAction*>("miRemEncrypted")->trigger(); },
     {"Pay Film"}},
    {"Remove source", nullptr,
     [](MainWindow& w) {
       emit w.findChild<QMenu*>("miRemove")->aboutToShow();
       w.findChild<QMenu*>("miRemSource")->actions().at(0)->trigger();
     },
     {"Tagesschau", "Morgenmagazin", "Radiowelt", "Pay Film"}},
    {"Delete of a channel without timers", "Loose Channel", [](MainWindow& w) { popup(w, "piDelete"); }, {}},
};

class TimerQuestions : public TimersWindow, public testing::WithParamInterface<QuestionCase> {};

TEST_P(TimerQuestions, CancelKeepsTheListOkRunsTheCommand) {
  const QuestionCase& c = GetParam();
  for (bool goOn : {false, true}) {
    SCOPED_TRACE(goOn);
    open(m_list);
    const std::string before = formatDocument(document());
    if (c.select) treeView()->selectNode(named(c.select));
    m_prompts.asked.clear();
    if (!c.timers.empty()) m_prompts.okCancelAnswers.push_back(goOn);
    c.run(*m_win);
    const std::vector<Asked> asked = m_prompts.of("okCancel");
    ASSERT_EQ(asked.size(), c.timers.empty() ? 0u : 1u);
    if (!c.timers.empty()) {
      EXPECT_EQ(asked[0].caption, "Timers");
      for (const char* title : c.timers) EXPECT_TRUE(asked[0].text.contains(title)) << asked[0].text.toStdString();
      // One line per timer, after the name of its channel.
      EXPECT_EQ(asked[0].text.count(":  2026-") + asked[0].text.count(":  MTWTF--"), qsizetype(c.timers.size()));
      EXPECT_TRUE(asked[0].text.contains(c.timers.size() == 1 ? "1 timer loses its channel" : "timers lose their channel"));
    }
    const bool unchanged = formatDocument(document()) == before;
    EXPECT_EQ(unchanged, !goOn && !c.timers.empty());
    EXPECT_EQ(document().modified(), !unchanged);
    document().setModified(false);
    m_win->closeList();
  }
}

INSTANTIATE_TEST_SUITE_P(Commands, TimerQuestions, testing::ValuesIn(kQuestionCases),
                         [](const testing::TestParamInfo<QuestionCase>& info) {
                           std::string name;
                           for (const char* p = info.param.name; *p; ++p)
                             if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
                           return name;
                         });

// The update's preview names the timers its ticked deletions take the
// channel from, follows the boxes, and asks nothing more: Cancel leaves the
// list, an unticked deletion keeps the channel and its timer.
TEST_F(TimersWindow, UpdatePreviewShowsTheTimersOfTheTickedDeletions) {
  const QString scan = copyFixture("ui_update.conf", "scan.conf");
  open(m_list);
  const std::string before = formatDocument(document());
  const QString payFilm = "Pay News:  2026-12-31  22:00-23:30  Pay Film";
  const auto update = [&](std::function<int(UpdatePreviewDialog&)> preview) { updateFrom(scan, std::move(preview)); };
  // The deletion of Pay News, the second in tree order (after Loose Channel).
  const auto payNews = [](UpdatePreviewDialog& d) {
    const QModelIndex i = d.model()->entryIndex(UpdatePreviewModel::kDelete, 1);
    EXPECT_EQ(i.data().toString(), "Pay News");
    return i;
  };

  update([&](UpdatePreviewDialog& d) {
    EXPECT_EQ(d.timersShown(), QStringList{payFilm});
    EXPECT_EQ(d.findChild<QLabel*>("lblTimers")->text(),
              "1 timer loses its channel. VDR drops it at its next start, and the recording never happens:");
    d.model()->setData(payNews(d), Qt::Unchecked, Qt::CheckStateRole);
    EXPECT_TRUE(d.timersShown().isEmpty());
    EXPECT_EQ(d.findChild<QLabel*>("lblTimers")->text(), "No timer loses its channel.");
    d.model()->setData(payNews(d), Qt::Checked, Qt::CheckStateRole);
    EXPECT_EQ(d.timersShown(), QStringList{payFilm});
    d.findChild<QPushButton*>("btnCancel")->click();
    return d.result();
  });
  EXPECT_EQ(formatDocument(document()), before);
  EXPECT_FALSE(document().modified());
  EXPECT_TRUE(m_prompts.of("information").empty());  // no log either

  update([&](UpdatePreviewDialog& d) {
    d.model()->setData(payNews(d), Qt::Unchecked, Qt::CheckStateRole);
    d.findChild<QPushButton*>("btnOK")->click();
    return d.result();
  });
  EXPECT_NE(named("Pay News"), nullptr);
  EXPECT_EQ(named("Pay Radio"), nullptr);
  EXPECT_TRUE(m_prompts.of("okCancel").empty());

  update([](UpdatePreviewDialog& d) {
    d.findChild<QPushButton*>("btnOK")->click();
    return d.result();
  });
  EXPECT_EQ(named("Pay News"), nullptr);
  EXPECT_TRUE(m_prompts.of("okCancel").empty());
}

TEST_F(TimersWindow, SaveListsTheTimersWhoseChannelIsMissing) {
  open(m_list);
  const std::string before = readFile(m_list);
  m_prompts.okCancelAnswers.push_back(true);
  treeView()->selectNode(named("Bayern 1"));
  popup(*m_win, "piDelete");
  std::vector<std::pair<QString, QString>> rows;
  m_prompts.dialogScripts.push_back([&rows](QDialog& d) {
    auto* dialog = qobject_cast<VdrCheckDialog*>(&d);
    EXPECT_NE(dialog, nullptr);
    if (!dialog) return int(QDialog::Rejected);
    QTreeWidget* tree = dialog->problemList();
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
      rows.emplace_back(tree->topLevelItem(i)->text(0) + " " + tree->topLevelItem(i)->text(1) + " " +
                            tree->topLevelItem(i)->text(2),
                        tree->topLevelItem(i)->text(3));
    EXPECT_TRUE(dialog->findChild<QLabel*>("lbSummary")->text().contains("drop 2 timers"));
    return int(QDialog::Rejected);
  });
  m_win->save();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].first, "3 Timer Radiowelt drop the timer");
  EXPECT_EQ(rows[0].second, "VDR drops this timer: channel S19.2E-1-1093-28401 is not in the list");
  EXPECT_EQ(rows[1].first, "5 Timer Lost One drop the timer");
  EXPECT_EQ(readFile(m_list), before);  // cancelled
  EXPECT_EQ(readFile(scratch("timers.conf")), kTimers);  // never written
}

}  // namespace
}  // namespace sendora::ui::test
