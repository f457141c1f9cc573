#include "model/vdr_timers.h"

#include <gtest/gtest.h>

#include <string>
#include <unordered_set>
#include <vector>

#include "model/channel_file.h"
#include "model/field_edit.h"
#include "tests/model/helpers.h"

namespace sendora {
namespace {

struct TimerLineCase {
  std::string line;
  bool read;              // VDR reads it as a timer
  std::string channelId;  // VdrChannelIDText of the ID it looks up; "" for none
  std::string day;
  std::string title;
};

void PrintTo(const TimerLineCase& c, std::ostream* os) { *os << c.line; }

class ReadTimerLineTest : public testing::TestWithParam<TimerLineCase> {};

TEST_P(ReadTimerLineTest, ReadsAsVdrDoes) {
  const TimerLineCase& c = GetParam();
  std::optional<VdrTimer> t = readTimerLine(c.line, 7);
  ASSERT_EQ(t.has_value(), c.read) << c.line;
  if (!t) return;
  EXPECT_EQ(t->line, 7u);
  EXPECT_EQ(t->channelId ? vdrChannelIdText(*t->channelId) : "", c.channelId) << c.line;
  EXPECT_EQ(t->day, c.day);
  EXPECT_EQ(t->title, c.title);
}

const TimerLineCase kTimerLines[] = {
    {"1:S19.2E-1-1089-12003:2026-12-30:2015:2145:50:99:Tagesschau:", true, "S19.2E-1-1089-12003", "2026-12-30",
     "Tagesschau"},
    // Without the final ":" (no aux field), with an aux field, CR LF, a RID.
    {"1:S19.2E-1-1089-12003-7:MTWTF--:0600:0700:50:99:Morgen", true, "S19.2E-1-1089-12003-7", "MTWTF--", "Morgen"},
    {"9:C-1-2-3:MTWTFSS@2026-12-30:2015:2145:50:99:Serie~Folge:<epgsearch>x</epgsearch>\r", true, "C-1-2-3",
     "MTWTFSS@2026-12-30", "Serie~Folge"},
    {"0:S13E-318-5000-8011:15:2015:2145:50:99:Film|Teil 2:", true, "S13.0E-318-5000-8011", "15", "Film:Teil 2"},
    // A channel VDR cannot read as an ID, and one by number: read, but no ID.
    {"1:nochannel:2026-12-30:2015:2145:50:99:X:", true, "", "2026-12-30", "X"},
    {"1:5:2026-12-30:2015:2145:50:99:X:", true, "", "2026-12-30", "X"},
    // A title left out after the last ":" is a blank.
    {"1:S19.2E-1-1089-12003:2026-12-30:2015:2145:50:99: ", true, "S19.2E-1-1089-12003", "2026-12-30", " "},
    // Lines VDR refuses.
    {"1:S19.2E-1-1089-12003:2026-12-30:2015:2145:50:99::", false, "", "", ""},  // empty title
    {"1:S19.2E-1-1089-12003:2026-12-30:2015:2145:50:99", false, "", "", ""},
    {"1:S19.2E-1-1089-12003:2026-12-30:2015:2145:50:Tagesschau", false, "", "", ""},  // a field missing
    {"x:S19.2E-1-1089-12003:2026-12-30:2015:2145:50:99:T:", false, "", "", ""},
    {"1:S19.2E-1-1089-12003:2026-12-30:20h15:2145:50:99:T:", false, "", "", ""},
    {"1:S19.2E-1-1089-12003:32:2015:2145:50:99:T:", false, "", "", ""},         // no 32nd of a month
    {"1:S19.2E-1-1089-12003:MTWTF:2015:2145:50:99:T:", false, "", "", ""},      // five week days
    {"1:S19.2E-1-1089-12003:2026-1-1:2015:2145:50:99:T:", false, "", "", ""},   // not ten characters
    {"1:S19.2E-1-1089-12003:MTWTF--@:2015:2145:50:99:T:", false, "", "", ""},
};
INSTANTIATE_TEST_SUITE_P(Lines, ReadTimerLineTest, testing::ValuesIn(kTimerLines));

// Numbers as glibc's %d reads them: strtol, whose value past the range of a
// long is the bound (-1 and 0 as an int), then truncated to an int. The
// channel list's reader takes them the same way, so that the IDs meet.
TEST(ReadTimerLineNumbersTest, PastTheRangeOfALongAsGlibcReadsThem) {
  const std::optional<VdrTimer> t =
      readTimerLine("1:S19.2E-99999999999999999999-4294967297-12003:2026-12-30:99999999999999999999:"
                    "-99999999999999999999:50:99:T:",
                    1);
  ASSERT_TRUE(t.has_value());
  EXPECT_EQ(t->start, -1);
  EXPECT_EQ(t->stop, 0);
  ASSERT_TRUE(t->channelId.has_value());
  EXPECT_EQ(t->channelId->nid, -1);
  EXPECT_EQ(t->channelId->tid, 1);  // within a long: truncated
}

TEST(ReadTimersTextTest, CountsLinesAsVdrAndSkipsBlankOnes) {
  VdrTimersFile f = readTimersText(
      "1:C-1-2-3:2026-12-30:2015:2145:50:99:A:\r\n\n   \nbroken\n1:C-1-2-4:2026-12-30:2015:2145:50:99:B:");
  ASSERT_EQ(f.timers.size(), 2u);
  EXPECT_EQ(f.timers[0].line, 1u);
  EXPECT_EQ(f.timers[1].line, 5u);
  EXPECT_EQ(f.unreadable, std::vector<size_t>{4});
  EXPECT_EQ(timerTimeText(f.timers[0].start), "20:15");
  EXPECT_EQ(timerTimeText(605), "06:05");
}

// A list with the cases of VDR's lookup: an exact ID, a RID, a channel on
// NID 0 / TID 0 (its ID holds the transponder with the polarisation), and a
// later duplicate of the first channel.
constexpr char kList[] =
    ":Group\n"
    "One:11836:HC34M2S0:S19.2E:27500:101:102:104:0:12003:1:1089:0\n"
    "Rid:11836:HC34M2S0:S19.2E:27500:101:102:104:0:12020:1:1089:5\n"
    "Trans:12188:HC34M2S0:S19.2E:27500:101:102:104:0:5000:0:0:0\n"
    ":Other\n"
    "One again:11836:HC34M2S0:S19.2E:27500:101:102:104:0:12003:1:1089:0\n";

constexpr char kTimers[] =
    "1:S19.2E-1-1089-12003:2026-12-30:2015:2145:50:99:Exact:\n"
    "1:S19.2E-1-1089-12003-7:2026-12-30:2015:2145:50:99:Other RID:\n"
    "1:S19.2E-1-1089-12020:2026-12-30:2015:2145:50:99:No RID:\n"
    "1:S19.2E-0-12188-5000:2026-12-30:2015:2145:50:99:No polarisation:\n"
    "1:S19.2E-1-9999-777:2026-12-30:2015:2145:50:99:Missing:\n"
    "1:3:2026-12-30:2015:2145:50:99:By number:\n"
    "1:S19.2E-1-1089-12003:bad:2015:2145:50:99:Unreadable:\n";

class TimerBindingTest : public testing::Test {
 protected:
  void SetUp() override {
    loadChannelText(m_doc, kList);
    m_timers = readTimersText(kTimers);
    const NodeList& top = m_doc.topLevel();
    m_group = top[0].get();
    m_one = m_group->children()[0].get();
    m_rid = m_group->children()[1].get();
    m_trans = m_group->children()[2].get();
    m_again = top[1]->children()[0].get();
  }
  std::vector<std::string> titles(const std::vector<size_t>& indices) const {
    std::vector<std::string> out;
    for (size_t i : indices) out.push_back(m_timers.timers[i].title);
    return out;
  }

  Document m_doc;
  VdrTimersFile m_timers;
  Node *m_group = nullptr, *m_one = nullptr, *m_rid = nullptr, *m_trans = nullptr, *m_again = nullptr;
};

TEST_F(TimerBindingTest, EachTimerGetsTheChannelVdrGivesIt) {
  TimerBinding b = bindTimers(m_doc, m_timers);
  ASSERT_EQ(b.channelOf.size(), 6u);
  EXPECT_EQ(b.channelOf[0], m_one);
  EXPECT_EQ(b.channelOf[1], m_one);  // without the RID
  EXPECT_EQ(b.channelOf[2], m_rid);  // without the channel's RID
  EXPECT_EQ(b.channelOf[3], m_trans);
  EXPECT_EQ(b.channelOf[4], nullptr);
  EXPECT_EQ(b.channelOf[5], m_trans);  // by number: the third channel
  EXPECT_EQ(b.timersOn(m_one), 2u);
  EXPECT_EQ(b.timersOn(m_again), 0u);  // VDR deletes the duplicate
  EXPECT_EQ(b.timersOn(m_group), 0u);
}

TEST_F(TimerBindingTest, LosingTakesWhatNoOtherChannelCatches) {
  struct Case {
    std::unordered_set<const Node*> leaving;
    std::vector<std::string> lost;
  };
  const Case cases[] = {
      {{m_one}, {}},  // the duplicate takes its timers over
      {{m_one, m_again}, {"Exact", "Other RID"}},
      {{m_group}, {"No RID", "No polarisation", "By number"}},  // a group takes its channels along
      {{m_group, m_again}, {"Exact", "Other RID", "No RID", "No polarisation", "By number"}},
      {{m_rid}, {"No RID"}},
  };
  for (const Case& c : cases) EXPECT_EQ(titles(timersLosingChannel(m_doc, m_timers, c.leaving)), c.lost);
}

TEST_F(TimerBindingTest, CheckListsTheTimersVdrDrops) {
  std::vector<VdrProblem> problems = checkTimersForVdr(m_doc, m_timers);
  ASSERT_EQ(problems.size(), 2u);
  EXPECT_EQ(problems[0].line, 5u);
  EXPECT_EQ(problems[0].kind, VdrProblemKind::Timer);
  EXPECT_EQ(problems[0].timerTitle, "Missing");
  EXPECT_EQ(problems[0].reason.english(), "VDR drops this timer: channel S19.2E-1-9999-777 is not in the list");
  EXPECT_EQ(problems[1].line, 7u);
  EXPECT_EQ(problems[1].reason.english(), "VDR drops this timer: it cannot read the line");

  // A refused line of the list: VDR looks up no channel at all.
  Document refused;
  loadChannelText(refused, std::string(kList) + "Bad:1:2\n");
  problems = checkTimersForVdr(refused, m_timers);
  ASSERT_EQ(problems.size(), 7u);
  EXPECT_EQ(problems[0].reason.english(),
            "VDR drops this timer: it refuses line 7 of the list and then looks up none of its channels");
}

// Which edits of a channel keep a binding: only a channel whose ID is a
// timer's, or one that takes such an ID, can give a timer another channel.
TEST(TimerChannelWatchTest, KeepsTheBindingThroughEditsNoTimerSees) {
  constexpr char kWatched[] =
      ":Group\n"
      "Timed:11836:HC34M2S0:S19.2E:27500:101:102:104:0:100:1:1089:0\n"
      "Other:11836:HC34M2S0:S19.2E:27500:101:102:104:0:200:1:1089:0\n";
  const VdrTimersFile byId = readTimersText("1:S19.2E-1-1089-100-3:2026-12-30:2015:2145:50:99:T:\n");
  const VdrTimersFile byNumber = readTimersText(std::string("1:S19.2E-1-1089-100:2026-12-30:2015:2145:50:99:T:\n") +
                                                "1:2:2026-12-30:2015:2145:50:99:N:\n");
  struct Case {
    const char* what;
    size_t channel;  // of the group
    EditField field;
    const char* text;
    bool keeps;              // with the timer by ID
    bool keepsWithByNumber;  // with a timer by number as well
  } cases[] = {
      {"the timed channel's name", 0, EditField::Name, "Renamed", true, false},
      {"the timed channel's frequency (the TID stays)", 0, EditField::Frequency, "11837", true, false},
      {"the timed channel's SID", 0, EditField::SID, "101", false, false},
      {"another channel's name", 1, EditField::Name, "Renamed", true, false},
      {"another channel's SID, to an ID no timer has", 1, EditField::SID, "300", true, false},
      {"another channel's SID, to the timed ID", 1, EditField::SID, "100", false, false},
      {"another channel's NID", 1, EditField::NID, "2", true, false},
      {"another channel's name, of two lines", 1, EditField::Name, "Two\nTimed", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const VdrTimersFile* timers : {&byId, &byNumber}) {
      Document doc;
      loadChannelText(doc, kWatched);
      const TimerChannelWatch watch(readListAsVdr(doc), *timers);
      Node& node = *doc.topLevel()[0]->children()[c.channel];
      ASSERT_EQ(commitEdit(doc, node, c.field, c.text), EditResult::Stored);
      EXPECT_EQ(watch.keepsBinding(node), timers == &byId ? c.keeps : c.keepsWithByNumber);
    }
  }
  // A group's text may carry a number mark.
  Document doc;
  loadChannelText(doc, kWatched);
  EXPECT_FALSE(TimerChannelWatch(readListAsVdr(doc), byId).keepsBinding(*doc.topLevel()[0]));
}

TEST(TimersFileBesideTest, FindsOnlyAFileInTheListsFolder) {
  test::TempDir dir;
  const std::string list = dir / "channels.conf";
  EXPECT_EQ(timersFileBeside(list), "");
  std::filesystem::create_directory(dir / "timers.conf");
  EXPECT_EQ(timersFileBeside(list), "");  // a folder of that name
  std::filesystem::remove(dir / "timers.conf");
  test::writeFile(dir / "timers.conf", "");
  EXPECT_EQ(timersFileBeside(list), dir / "timers.conf");
}

}  // namespace
}  // namespace sendora
