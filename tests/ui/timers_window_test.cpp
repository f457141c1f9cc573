// VDR's timers of the list in the window: which timers.conf is read, the
// Info page's count, the question before a command takes a timer's channel
// away, and the timers in the check before a save.
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTreeView>
#include <QTreeWidget>

#include "model/channel_file.h"
#include "ui/popupmenu.h"
#include "ui/vdrcheckdialog.h"
#include "ui_test_support.h"

namespace snd::ui::test {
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
    list = copyFixture("ui_small.conf", "channels.conf");
    WriteFile(scratch("timers.conf"), kTimers);
  }
  Node* named(const std::string& text) const {
    Node* found = nullptr;
    win->document().ForEach([&](const Node& n) {
      if (!found && n.Text == text) found = const_cast<Node*>(&n);
    });
    return found;
  }
  QString shownCount(const std::string& node) {
    win->selectNode(named(node));
    return find<QLabel>("lbEdTimers")->text();
  }

  QString list;
};

TEST_F(TimersWindow, InfoPageCountsTheTimersOfTheSelectedChannel) {
  open(list);
  EXPECT_EQ(win->timersFile(), QFile::encodeName(scratch("timers.conf")).toStdString());
  EXPECT_EQ(shownCount("Nachrichten HD"), "2 timers");
  EXPECT_EQ(shownCount("Bayern 1"), "1 timer");
  EXPECT_EQ(shownCount("Loose Channel"), "none");
  EXPECT_EQ(shownCount("News"), "");  // a group

  // The count follows the channel through Cut and Paste (a new node).
  prompts.okCancelAnswers.push_back(true);
  win->selectNode(named("Nachrichten HD"));
  win->piCutClick();
  EXPECT_EQ(shownCount("Bayern 1"), "1 timer");
  win->piPasteClick();
  EXPECT_EQ(shownCount("Nachrichten HD"), "2 timers");
}

TEST_F(TimersWindow, TheSettingChoosesTheTimersFile) {
  WriteFile(scratch("elsewhere.conf"), "1:S19.2E-1-1093-28401:2026-12-31:1000:1100:50:99:Other:\n");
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
    WriteFile(settingsFile(), "OpenPath=/x/\n" + c.setting + "\n");
    prompts.asked.clear();
    open(list);
    EXPECT_EQ(win->timersFile(), c.file);
    EXPECT_EQ(shownCount("Bayern 1"), c.bayern);
    EXPECT_EQ(prompts.of("error").size(), c.errors);
    // Open writes the folders back and keeps the timers setting.
    EXPECT_NE(ReadFile(settingsFile()).find(c.setting), std::string::npos);
    win->tbCloseClick();
    EXPECT_EQ(win->timersFile(), "");
  }
  // Without a timers.conf beside the list: none.
  QDir().mkpath(scratch("alone"));
  const QString alone = scratch("alone/channels.conf");
  WriteFile(alone, ReadFile(list));
  WriteFile(settingsFile(), "");
  open(alone);
  EXPECT_EQ(shownCount("Bayern 1"), "no timers.conf");
}

// After Save as the list belongs to the new file, and to the timers beside it.
TEST_F(TimersWindow, SaveAsTakesTheTimersOfTheNewFolder) {
  open(list);
  QDir().mkpath(scratch("alone"));
  prompts.dialogScripts.push_back([](QDialog&) { return int(QDialog::Accepted); });  // "Lost One"
  prompts.saveAnswers.push_back(scratch("alone/channels.conf"));
  win->miSaveAsClick();
  EXPECT_EQ(win->timersFile(), "");
  EXPECT_EQ(shownCount("Bayern 1"), "no timers.conf");
  prompts.saveAnswers.push_back(list);
  win->miSaveAsClick();
  EXPECT_EQ(win->timersFile(), QFile::encodeName(scratch("timers.conf")).toStdString());
  EXPECT_EQ(shownCount("Bayern 1"), "1 timer");
}

// A command that takes a channel a timer uses asks first, naming the
// timers; Cancel leaves the list exactly as it was, OK runs the command.
struct QuestionCase {
  const char* name;
  const char* select;  // the node the command acts on; none: nothing selected
  void (*run)(TfrmMain& win);
  std::vector<const char*> timers;  // the titles named; empty: no question
};

void PrintTo(const QuestionCase& c, std::ostream* os) { *os << c.name; }

void Popup(TfrmMain& win, const char* item) {
  win.popupMenu()->PopupMenu1Popup();
  win.popupMenu()->item(item)->trigger();
}

const QuestionCase kQuestionCases[] = {
    {"Delete", "Nachrichten HD", [](TfrmMain& w) { Popup(w, "piDelete"); }, {"Tagesschau", "Morgenmagazin"}},
    {"Delete key", "Bayern 1",
     [](TfrmMain& w) {
       w.mainTree()->setFocus();
       QTest::keyClick(w.mainTree(), Qt::Key_Delete);
     },
     {"Radiowelt"}},
    {"Cut (tool button)", "Nachrichten HD", [](TfrmMain& w) { w.piCutClick(); }, {"Tagesschau", "Morgenmagazin"}},
    {"Cut of a group", "Radio", [](TfrmMain& w) { Popup(w, "piCut"); }, {"Radiowelt"}},
    {"Cut (channels only)", "News", [](TfrmMain& w) { Popup(w, "piCutChOnly"); },
     {"Tagesschau", "Morgenmagazin", "Pay Film"}},
    {"Remove TV", nullptr, [](TfrmMain& w) { w.findChild<QAction*>("miRemTV")->trigger(); },
     {"Tagesschau", "Morgenmagazin", "Pay Film"}},
    {"Remove encrypted", nullptr, [](TfrmMain& w) { w.findChild<QAction*>("miRemEncrypted")->trigger(); },
     {"Pay Film"}},
    {"Remove source", nullptr,
     [](TfrmMain& w) {
       emit w.removeMenu()->aboutToShow();
       w.removeSourceMenu()->actions().at(0)->trigger();
     },
     {"Tagesschau", "Morgenmagazin", "Radiowelt", "Pay Film"}},
    {"Delete of a channel without timers", "Loose Channel", [](TfrmMain& w) { Popup(w, "piDelete"); }, {}},
};

class TimerQuestions : public TimersWindow, public testing::WithParamInterface<QuestionCase> {};

TEST_P(TimerQuestions, CancelKeepsTheListOkRunsTheCommand) {
  const QuestionCase& c = GetParam();
  for (bool goOn : {false, true}) {
    SCOPED_TRACE(goOn);
    open(list);
    const std::string before = FormatDocument(win->document(), false);
    if (c.select) win->selectNode(named(c.select));
    prompts.asked.clear();
    if (!c.timers.empty()) prompts.okCancelAnswers.push_back(goOn);
    c.run(*win);
    const std::vector<Asked> asked = prompts.of("okCancel");
    ASSERT_EQ(asked.size(), c.timers.empty() ? 0u : 1u);
    if (!c.timers.empty()) {
      EXPECT_EQ(asked[0].caption, "Timers");
      for (const char* title : c.timers) EXPECT_TRUE(asked[0].text.contains(title)) << asked[0].text.toStdString();
      EXPECT_EQ(asked[0].text.count("\n2026-") + asked[0].text.count("\nMTWTF--"), qsizetype(c.timers.size()));
      EXPECT_TRUE(asked[0].text.contains(c.timers.size() == 1 ? "1 timer loses its channel" : "timers lose their channel"));
    }
    const bool unchanged = FormatDocument(win->document(), false) == before;
    EXPECT_EQ(unchanged, !goOn && !c.timers.empty());
    EXPECT_EQ(win->document().Modified(), !unchanged);
    win->document().SetModified(false);
    win->tbCloseClick();
  }
}

INSTANTIATE_TEST_SUITE_P(Commands, TimerQuestions, testing::ValuesIn(kQuestionCases),
                         [](const testing::TestParamInfo<QuestionCase>& info) {
                           std::string name;
                           for (const char* p = info.param.name; *p; ++p)
                             if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
                           return name;
                         });

TEST_F(TimersWindow, UpdateAsksBeforeItDeletesATimersChannel) {
  QByteArray oldTemp = qgetenv("TEMP");
  qputenv("TEMP", QFile::encodeName(dir_.path()));
  const QString scan = copyFixture("ui_update.conf", "scan.conf");
  auto ok = [](QDialog& d) {
    d.findChild<QPushButton*>("btnOK")->click();
    return d.result();
  };
  open(list);
  const std::string before = FormatDocument(win->document(), false);
  prompts.openAnswers.push_back(scan);
  prompts.dialogScripts.push_back(ok);
  prompts.okCancelAnswers.push_back(false);
  win->miUpdateClick();
  ASSERT_EQ(prompts.of("okCancel").size(), 1u);
  EXPECT_TRUE(prompts.of("okCancel")[0].text.contains("2026-12-31  22:00-23:30  Pay Film"));
  EXPECT_EQ(FormatDocument(win->document(), false), before);
  EXPECT_FALSE(win->document().Modified());
  EXPECT_TRUE(prompts.of("information").empty());  // no log either

  prompts.openAnswers.push_back(scan);
  prompts.dialogScripts.push_back(ok);
  prompts.okCancelAnswers.push_back(true);
  win->miUpdateClick();
  EXPECT_EQ(named("Pay News"), nullptr);
  EXPECT_TRUE(win->document().Modified());
  qputenv("TEMP", oldTemp);
}

TEST_F(TimersWindow, SaveListsTheTimersWhoseChannelIsMissing) {
  open(list);
  const std::string before = ReadFile(list);
  prompts.okCancelAnswers.push_back(true);
  win->selectNode(named("Bayern 1"));
  Popup(*win, "piDelete");
  std::vector<std::pair<QString, QString>> rows;
  prompts.dialogScripts.push_back([&rows](QDialog& d) {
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
  win->miSaveClick();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].first, "3 Timer Radiowelt drop the timer");
  EXPECT_EQ(rows[0].second, "VDR drops this timer: channel S19.2E-1-1093-28401 is not in the list");
  EXPECT_EQ(rows[1].first, "5 Timer Lost One drop the timer");
  EXPECT_EQ(ReadFile(list), before);  // cancelled
  EXPECT_EQ(ReadFile(scratch("timers.conf")), kTimers);  // never written
}

}  // namespace
}  // namespace snd::ui::test
