// SPDX-License-Identifier: GPL-2.0-or-later
#include "model/vdr/vdr_timers.h"

#include <gtest/gtest.h>

#include <string>
#include <unordered_set>
#include <vector>

#include "model/io/channel_file.h"
#include "model/document/field_edit.h"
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

  // The same answer from a binding kept up to date; with a timer by number
  // it takes the whole list.
  VdrTimersFile byId = m_timers;
  std::erase_if(byId.timers, [](const VdrTimer& t) { return t.byNumber; });
  const VdrListReading list = readListAsVdr(m_doc);
  const TimerBinding binding = bindTimers(list, byId);
  const TimerChannelWatch watch(list, byId);
  for (const Case& c : cases) EXPECT_EQ(watch.losing(binding, c.leaving), timersLosingChannel(m_doc, byId, c.leaving));
  EXPECT_FALSE(TimerChannelWatch(list, m_timers).losing(bindTimers(list, m_timers), {m_one}));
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

// VDR's lookup in every form a timer names its channel in: cChannel's ID
// (the transponder number when NID and TID are 0: the frequency divided down
// to MHz, plus 100000 to 400000 for H, V, L, R on a satellite), then
// cChannels::GetByChannelID's three tries, or a channel number.
TEST(TimerLookupTest, FindsTheChannelVdrFinds) {
  constexpr char kLookupList[] =
      ":Group\n"
      "Full:11836:HC34M2S0:S19.2E:27500:101:102:104:0:12003:1:1089:0\n"
      "Full RID:11836:HC34M2S0:S19.2E:27500:101:102:104:0:12020:1:1089:5\n"
      "Rid:12190:HC34M2S0:S19.2E:27500:101:102:104:0:5006:0:0:3\n"
      "Horizontal:12188:hC34M2S0:S19.2E:27500:101:102:104:0:5000:0:0:0\n"
      "Left:12188:LC34M2S0:S19.2E:27500:101:102:104:0:5001:0:0:0\n"
      "Right kHz:12188000:rC34M2S0:S19.2E:27500:101:102:104:0:5002:0:0:0\n"
      "Vertical kHz:11954000:VC34M2S0:S19.2E:27500:101:102:104:0:5003:0:0:0\n"
      "Terr Hz:474000000:B8M16S0:T:27500:101:102:104:0:5020:0:0:0\n"
      "Cable kHz:410000:M256:C:6900:101:102:104:0:5030:0:0:0\n";
  struct Case {
    const char* channel;  // the timer's channel field
    const char* found;    // the channel's name; "" for none
  };
  const Case cases[] = {
      {"S19.2E-1-1089-12003", "Full"},
      {"S19.2E-1-1089-12003-7", "Full"},    // the timer's RID off
      {"S19.2E-1-1089-12020", "Full RID"},  // the channel's RID off
      {"S19.2E-1-1089-12020-6", "Full RID"},
      {"S19.2E-1-101089-12003", "Full"},  // any TID above 100000 loses its 100000s
      {"S19.2E-0-112190-5006-3", "Rid"},
      {"S19.2E-0-112190-5006", "Rid"},
      {"S19.2E-0-112190-5006-9", "Rid"},
      // Without the polarisation only a channel of RID 0 is found.
      {"S19.2E-0-12190-5006-3", ""},
      {"S19.2E-0-12190-5006", ""},
      {"S19.2E-0-212190-5006-3", ""},
      {"S19.2E-0-112188-5000", "Horizontal"},  // "h" is H
      {"S19.2E-0-12188-5000-4", "Horizontal"},
      {"S19.2E-0-212188-5000", "Horizontal"},  // the other polarisation: both off
      {"S19.2E-0-312188-5001", "Left"},
      {"S19.2E-0-12188-5001", "Left"},
      {"S19.2E-0-412188-5002", "Right kHz"},
      {"S19.2E-0-12188000-5002", ""},  // kHz in the ID: 88000 without polarisation
      {"S19.2E-0-211954-5003", "Vertical kHz"},
      {"S19.2E-0-11954-5003-0", "Vertical kHz"},
      {"T-0-474-5020", "Terr Hz"},
      {"T-0-474000-5020", ""},
      {"T-0-474000000-5020", ""},
      {"C-0-410-5030", "Cable kHz"},
      {"C-0-410000-5030", ""},
      // The source as cSource::FromString reads it: lower case is no source.
      {"s19.2E-1-1089-12003", ""},
      {"S1.92E-1-1089-12003", "Full"},  // the same code as S19.2E
      {"S19.20E-1-1089-12003", ""},
      {"S19.2E-1-1089", ""},  // three numbers: no ID
      // By number.
      {"3", "Rid"},
      {"9", "Cable kHz"},
      {"10", ""},
      {"0", ""},
      {"03", "Rid"},
  };
  Document doc;
  loadChannelText(doc, kLookupList);
  std::string text;
  for (const Case& c : cases) text += std::string("1:") + c.channel + ":2099-06-15:2015:2145:50:99:T:\n";
  const VdrTimersFile timers = readTimersText(text);
  ASSERT_EQ(timers.timers.size(), std::size(cases));
  const VdrListReading list = readListAsVdr(doc);
  const TimerBinding binding = bindTimers(list, timers);
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Node* found = binding.channelOf[i];
    EXPECT_EQ(found ? found->text : "", cases[i].found) << cases[i].channel;
  }
  // A binding kept up to date agrees, channel by channel leaving.
  VdrTimersFile byId = timers;
  std::erase_if(byId.timers, [](const VdrTimer& t) { return !t.channelId; });
  const TimerBinding idBinding = bindTimers(list, byId);
  const TimerChannelWatch watch(list, byId);
  for (const NodePtr& channel : doc.topLevel()[0]->children()) {
    SCOPED_TRACE(channel->text);
    EXPECT_EQ(watch.losing(idBinding, {channel.get()}), timersLosingChannel(doc, byId, {channel.get()}));
  }
}

// A binding kept up to date through edits, one after the other, is the
// binding made anew from the whole list each time: the timers of the IDs an
// edit takes away or brings move, duplicates and the forms without the RID
// and the polarisation included.
TEST(TimerChannelWatchTest, FollowsEditsAsANewBindingWould) {
  constexpr char kWatched[] =
      "Loose:11836:HC34M2S0:S19.2E:27500:101:102:104:0:900:1:1089:0\n"
      ":Group\n"
      "Timed:11836:HC34M2S0:S19.2E:27500:101:102:104:0:100:1:1089:0\n"
      "Other:11836:HC34M2S0:S19.2E:27500:101:102:104:0:200:1:1089:0\n"
      ":Second\n"
      "Third:12188:HC34M2S0:S19.2E:27500:101:102:104:0:300:0:0:0\n";
  const VdrTimersFile timers = readTimersText(
      "1:S19.2E-1-1089-100:2026-12-30:2015:2145:50:99:Exact:\n"
      "1:S19.2E-1-1089-100-3:2026-12-30:2015:2145:50:99:Other RID:\n"
      "1:S19.2E-1-1089-200:2026-12-30:2015:2145:50:99:Second:\n"
      "1:S19.2E-0-112188-300:2026-12-30:2015:2145:50:99:Polarised:\n"
      "1:S19.2E-0-12188-300:2026-12-30:2015:2145:50:99:Unpolarised:\n");
  Document doc;
  loadChannelText(doc, kWatched);
  const NodeList& top = doc.topLevel();
  Node* loose = top[0].get();
  Node* timed = top[1]->children()[0].get();
  Node* other = top[1]->children()[1].get();
  Node* third = top[2]->children()[0].get();
  VdrListReading list = readListAsVdr(doc);
  TimerBinding binding = bindTimers(list, timers);
  TimerChannelWatch watch(list, timers);
  struct Step {
    const char* what;
    Node* node;
    EditField field;
    const char* text;
  } steps[] = {
      {"a name", timed, EditField::Name, "Renamed"},
      {"the frequency, the TID staying", timed, EditField::Frequency, "11837"},
      {"a channel no timer sees", loose, EditField::SID, "901"},
      {"the SID onto a timer's ID, after the channel that has it", other, EditField::SID, "100"},
      {"the SID away, the duplicate taking the timers", timed, EditField::SID, "101"},
      {"the RID: a timer's exact ID", other, EditField::RID, "3"},
      {"the SID onto the timers, before the others", loose, EditField::SID, "100"},
      {"the RID as well: the same ID, on an earlier line", loose, EditField::RID, "3"},
      {"the NID, losing the timers", loose, EditField::NID, "2"},
      {"off the transponder's polarisation", third, EditField::SID, "301"},
      {"back onto it", third, EditField::SID, "300"},
      {"a RID: no longer found without the polarisation", third, EditField::RID, "3"},
      {"the RID 0 again", third, EditField::RID, "0"},
      {"a name of two lines", other, EditField::Name, "Two\nlines"},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    ASSERT_EQ(commitEdit(doc, *step.node, step.field, step.text), EditResult::Stored);
    if (!watch.update(binding, *step.node)) {
      EXPECT_EQ(std::string(step.what), "a name of two lines");
      continue;
    }
    const TimerBinding fresh = bindTimers(readListAsVdr(doc), timers);
    EXPECT_EQ(binding.channelOf, fresh.channelOf);
    for (const Node* node : {loose, timed, other, third}) {
      EXPECT_EQ(binding.timersOn(node), fresh.timersOn(node)) << node->text;
      if (fresh.timersOn(node)) {
        EXPECT_EQ(binding.timersOf.at(node), fresh.timersOf.at(node));
      }
    }
  }

  // A timer by number, and a group: made anew.
  const VdrTimersFile byNumber = readTimersText("1:2:2026-12-30:2015:2145:50:99:N:\n");
  list = readListAsVdr(doc);
  binding = bindTimers(list, byNumber);
  EXPECT_FALSE(TimerChannelWatch(list, byNumber).update(binding, *timed));
  binding = bindTimers(list, timers);
  EXPECT_FALSE(TimerChannelWatch(list, timers).update(binding, *top[1]));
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
