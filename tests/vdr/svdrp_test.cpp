// SPDX-License-Identifier: GPL-2.0-or-later
// pull and push against the real VDR (Debian's 2.6, headless, see
// vdr_runner.h): what push leaves must be what a fresh VDR reads from the
// file, and whatever goes wrong leaves VDR's list as it was or as reported.
#include <gtest/gtest.h>

#include <iostream>
#include <random>
#include <sstream>

#include "cli/commands.h"
#include "model/vdr/svdrp_plan.h"
#include "model/io/channel_file.h"
#include "model/list/list_controller.h"
#include "model/list/vdr_home.h"
#include "tests/vdr/svdrp_proxy.h"
#include "tests/vdr/shared_vdr.h"

namespace sendora {
namespace {

using testing_vdr::fileText;
using testing_vdr::Proxy;
using testing_vdr::putFileText;
using testing_vdr::SharedVdr;
using testing_vdr::VdrRunner;
namespace fs = std::filesystem;

// Builds a line of 13 fields in which only name, frequency, video PID and SID vary. With source,
// NID 1 and TID 1089 fixed, the SID alone decides the channel ID: sid 2 gives S19.2E-1-1089-2. A
// test that changes the name or frequency but keeps the SID edits the same channel. A new SID
// makes another channel, so the SIDs within one list must differ.
std::string channelLine(const std::string& name, int sid, int freq = 11836, const std::string& vpid = "101=2") {
  return name + ";Prov:" + std::to_string(freq) + ":HC34M2S0:S19.2E:27500:" + vpid + ":102=deu@3,103=eng@3;106=deu@106:104:0:" +
         std::to_string(sid) + ":1:1089:0";
}

std::string joinLines(const std::vector<std::string>& lines) {
  std::string s;
  for (const std::string& l : lines) s += l + "\n";
  return s;
}

// What one run of the command line leaves behind. The tests expect code 0 for success, 1 for a
// failed connection or a missing file, 2 for wrong usage and 3 when a push is refused.
struct CliRun {
  int code;
  std::string out, err;
};
// Runs the command inside the test process through cli::dispatch, with string streams in place of
// the terminal, so both the exit code and the messages can be checked.
CliRun cli(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  const int code = cli::dispatch(args, out, err);
  return {code, out.str(), err.str()};
}

class SvdrpVdrTest : public SharedVdr<> {
 protected:
  // GTEST_SKIP in the base's SetUp returns from that function only, so IsSkipped() has to be asked
  // here before VDR is used. The VDR is shared by the suite, so timers a previous test left are
  // cleared; one of them could block a deletion.
  void SetUp() override {
    SharedVdr::SetUp();
    if (IsSkipped()) return;
    m_vdr->loadTimers("");
  }
  // Paths lie in the VDR's own folder, which the tests share: a name used again overwrites the
  // earlier file.
  std::string file(const std::string& name) const { return (m_vdr->dir() / name).string(); }

  // A list of groups with channels (SIDs from 1).
  static std::vector<std::string> baseList(int groups, int perGroup) {
    // Group g (from 0) stands at index g * (perGroup + 1), and SIDs run on across groups.
    // baseList(4, 6) has 28 lines, and Channel 7, the first of the second group, is at index 8.
    // The tests' fixed indices rest on this layout.
    std::vector<std::string> out;
    int sid = 1;
    for (int g = 0; g < groups; ++g) {
      out.push_back(":Group " + std::to_string(g + 1));
      for (int i = 0; i < perGroup; ++i, ++sid) out.push_back(channelLine("Channel " + std::to_string(sid), sid));
    }
    return out;
  }

  // Pushes `edited` onto VDR holding `base`; VDR must then list what it
  // lists after reading `edited` as at a start.
  void expectPushReachesTheFile(const std::string& name, const std::vector<std::string>& base,
                                const std::vector<std::string>& edited) {
    // The ASSERTs below leave only this helper, not the calling test, so the trace name tells
    // which edit failed and the next edits still run.
    SCOPED_TRACE(name);
    ASSERT_TRUE(m_vdr->load(joinLines(base)));
    putFileText(file("edited.conf"), joinLines(edited));
    const CliRun r = cli({"push", file("edited.conf"), m_vdr->address()});
    ASSERT_EQ(r.code, 0) << r.err << r.out;
    // Has to be taken before the next load, which replaces what the push left. The comparison is
    // between two listings by VDR itself, so a spelling VDR changes on reading does not count as a
    // difference.
    const std::vector<std::string> pushed = m_vdr->listing();
    ASSERT_TRUE(m_vdr->load(joinLines(edited)));
    EXPECT_EQ(pushed, m_vdr->listing());
  }
};

TEST_F(SvdrpVdrTest, PullGivesAFileVdrReadsAsItListsItself) {
  std::vector<std::string> lists = {joinLines(baseList(3, 4)),
                                    ":@5 Marked\n" + channelLine("A", 1) + "\n:Empty\n:  Spaced  \n" +
                                        channelLine("B|C,Short", 2, 12000, "5101+5101") + "\n"};
  for (const char* name : {"de/astra19.2e.conf", "at/channels.conf"}) {
    const std::string path = std::string(SENDORA_CORPUS_DIR) + "/" + name;
    if (fs::exists(path)) lists.push_back(fileText(path));
  }
  // The real lists where they are at hand; the made ones always.
  std::error_code ec;
  // With an error code the iterator of a missing folder is simply the end, so the loop does
  // nothing instead of throwing. At most six lists are taken, the two made ones included.
  for (const auto& entry : fs::directory_iterator(SENDORA_CORPUS_DIR, fs::directory_options::skip_permission_denied, ec))
    if (entry.path().extension() == ".conf" && lists.size() < 6) lists.push_back(fileText(entry.path()));
  size_t pulled = 0;
  for (const std::string& list : lists) {
    // A real list may hold lines VDR refuses. Such a list is passed over here and shows up only in
    // the count printed at the end.
    if (!m_vdr->load(list)) continue;
    const std::vector<std::string> before = m_vdr->listing();
    const CliRun r = cli({"pull", m_vdr->address(), file("pulled.conf")});
    ASSERT_EQ(r.code, 0) << r.err;
    ASSERT_TRUE(m_vdr->load(fileText(file("pulled.conf"))));
    EXPECT_EQ(m_vdr->listing(), before);
    // Pushed back unchanged: nothing to send.
    const CliRun again = cli({"push", file("pulled.conf"), m_vdr->address(), "--dry-run"});
    EXPECT_EQ(again.code, 0) << again.err;
    EXPECT_NE(again.out.find("would send 0 commands"), std::string::npos) << again.out;
    ++pulled;
  }
  std::cout << "[ pulled   ] " << pulled << " of " << lists.size() << " lists (the others VDR does not load)\n";
  // The two made lists, and where the real lists are at hand, two of them too.
  EXPECT_GE(pulled, fs::exists(SENDORA_CORPUS_DIR) ? 4u : 2u);
}

TEST_F(SvdrpVdrTest, PushLeavesWhatAFreshVdrReadsFromTheFile) {
  // 28 lines: the SIDs are 1 to 24, and a channel's index is its SID plus the number of group
  // lines above it, less one.
  const std::vector<std::string> base = baseList(4, 6);  // groups at 0, 7, 14, 21
  // Hands each case its own copy of the base, so the edits do not add up from one case to the
  // next.
  auto edit = [&](auto fn) {
    std::vector<std::string> e = base;
    fn(e);
    return e;
  };
  // The second index counts after the first deletion: index 9 is then what was index 10, so
  // Channels 3 and 9 go.
  expectPushReachesTheFile("deletions", base, edit([](auto& e) { e.erase(e.begin() + 3), e.erase(e.begin() + 9); }));
  expectPushReachesTheFile("rename", base, edit([](auto& e) { e[2] = channelLine("Renamed,R", 2); }));
  // The SIDs 1, 4 and 5 stay, so these are changes to existing channels and not a deletion with an
  // addition. Channel 5 loses its video and teletext PIDs and gains two CA ids.
  expectPushReachesTheFile("parameters and PIDs", base, edit([](auto& e) {
                             e[1] = channelLine("Channel 1", 1, 12188);
                             e[4] = channelLine("Channel 4", 4, 11836, "5101");
                             e[5] = "Channel 5;Prov:11836:VC56M5O35S1:S19.2E:27500:0:1102=fra:0:1702,1810:5:1:1089:0";
                           }));
  // The first rotation takes Channel 1 from the front of its group to the end, the second takes
  // Channel 12 from the end of the second group to its front. These are the two directions a move
  // can have.
  expectPushReachesTheFile("moves within a group", base, edit([](auto& e) {
                             std::rotate(e.begin() + 1, e.begin() + 2, e.begin() + 7);
                             std::rotate(e.begin() + 8, e.begin() + 13, e.begin() + 14);
                           }));
  expectPushReachesTheFile("moves across groups", base, edit([](auto& e) {
                             std::string c = e[1];
                             e.erase(e.begin() + 1);
                             e.insert(e.begin() + 14, c);  // to the end of group 2
                             c = e[26];
                             e.erase(e.begin() + 26);
                             e.insert(e.begin() + 1, c);  // the last channel to the front
                             c = e[10];
                             e.erase(e.begin() + 10);
                             e.insert(e.begin() + 21, c);  // first of group 4
                           }));
  // The later place is filled first, so index 1 still means the front of the first group and index
  // 8 the line right below the second group's. The third channel goes to the end of the list.
  expectPushReachesTheFile("new channels in groups", base, edit([](auto& e) {
                             e.insert(e.begin() + 8, channelLine("New 1", 101));
                             e.insert(e.begin() + 1, channelLine("New 2", 102));
                             e.push_back(channelLine("New 3", 103));
                           }));
  // Channel 3 is copied to the end before it is erased, while index 3 still points to it. The new
  // group so receives both a new channel and a moved one.
  expectPushReachesTheFile("a group at the end", base, edit([](auto& e) {
                             e.push_back(":@100 New group");
                             e.push_back(channelLine("New 4", 104));
                             e.push_back(e[3]);
                             e.erase(e.begin() + 3);
                           }));
  // Groups of one channel each, rotated: each group gets its new channel
  // before its own leaves, and the last one its channel anew at the end.
  const std::vector<std::string> small = baseList(4, 1);
  expectPushReachesTheFile("a rotation", small,
                           {small[0], small[7], small[2], small[1], small[4], small[3], small[6], small[5]});
  // Every kind at once, at random.
  std::mt19937 random(2027);
  int pushed = 0;
  for (int round = 0; round < 12; ++round) {
    std::vector<std::string> e = base;
    for (int k = 0; k < 8; ++k) {
      // Runs from 1 to the last index, so the first group line stays on top. The next line passes
      // over group lines, because renaming or deleting a group is refused and would spoil the
      // round.
      const size_t i = 1 + random() % (e.size() - 1);
      if (e[i][0] == ':') continue;
      // Read from the line and not worked out from the index, since earlier steps have moved lines
      // about. Keeping the SID makes case 1 an edit of the same channel.
      const int sid = readLineAsVdr(e[i]).id.sid;
      switch (random() % 4) {
        case 0: e.erase(e.begin() + long(i)); break;
        case 1: e[i] = channelLine("Edited " + std::to_string(k), sid, 10700 + int(random() % 2000)); break;
        case 2: {
          std::string c = e[i];
          e.erase(e.begin() + long(i));
          e.insert(e.begin() + long(1 + random() % (e.size() - 1)), c);
          break;
        }
        // Round and step give each added channel its own SID: round 3, step 5 gives 1035. That
        // stays clear of the base's 1 to 24 and, with k below 8, of the other rounds.
        default: e.insert(e.begin() + long(1 + random() % (e.size() - 1)), channelLine("Added", 1000 + round * 10 + k));
      }
    }
    ASSERT_TRUE(m_vdr->load(joinLines(base)));
    // Random edits can ask for something the plan cannot do. The plan is made from VDR's own
    // listing of the base, and only rounds it calls possible are pushed; the count after the loop
    // keeps the test from passing with too few of them.
    if (planSvdrpCommands(
            [&] {
              std::vector<VdrListEntry> l;
              std::string why;
              parseChannelListing(m_vdr->listing(), l, why);
              return l;
            }(),
            e, {})
            .possible()) {
      expectPushReachesTheFile("round " + std::to_string(round), base, e);
      ++pushed;
    }
  }
  EXPECT_GE(pushed, 8);
}

// Number marks: VDR's numbers jump, so the plan takes VDR's numbers as
// listed; deletions, changes and additions work, moves are refused.
TEST_F(SvdrpVdrTest, AListWithNumberMarks) {
  // VDR numbers these 1, 2, 10, 11 and 20. Without C, D becomes 10 while E stays at 20, so a
  // number cannot be had by counting channels.
  const std::vector<std::string> base = {":G1", channelLine("A", 1), channelLine("B", 2), ":@10 G2",
                                         channelLine("C", 3), channelLine("D", 4), ":@20 G3", channelLine("E", 5)};
  std::vector<std::string> edited = base;
  edited.erase(edited.begin() + 4);
  edited[2] = channelLine("B renamed", 2);
  // Index 6 is E here, since C was erased above.
  edited[6] = channelLine("E", 5, 12000);
  edited.push_back(channelLine("F", 6));
  edited.push_back(":@30 G4");
  edited.push_back(channelLine("G", 7));
  expectPushReachesTheFile("marks", base, edited);
  std::vector<std::string> moved = base;
  std::swap(moved[1], moved[2]);
  ASSERT_TRUE(m_vdr->load(joinLines(base)));
  const std::vector<std::string> before = m_vdr->listing();
  putFileText(file("moved.conf"), joinLines(moved));
  const CliRun r = cli({"push", file("moved.conf"), m_vdr->address()});
  EXPECT_EQ(r.code, 3);
  EXPECT_NE(r.err.find("number marks"), std::string::npos) << r.err;
  EXPECT_EQ(m_vdr->listing(), before);
}

TEST_F(SvdrpVdrTest, RefusalsLeaveTheListAsItWas) {
  const std::vector<std::string> base = baseList(3, 3);
  ASSERT_TRUE(m_vdr->load(joinLines(base)));
  const std::vector<std::string> before = m_vdr->listing();
  // The timer's channel ID is that of Channel 2, at index 2 of the list. The first two cases each
  // take this ID away.
  ASSERT_TRUE(m_vdr->loadTimers("1:S19.2E-1-1089-2:2099-06-15:2015:2145:50:99:Evening news:\n"));
  struct Case {
    const char* name;
    std::vector<std::string> edited;
    const char* says;
  };
  std::vector<std::string> noTimerChannel = base;
  noTimerChannel.erase(noTimerChannel.begin() + 2);
  std::vector<std::string> renamed = base;
  renamed[4] = ":Renamed";
  std::vector<std::string> inserted = base;
  inserted.insert(inserted.begin() + 4, ":Inserted");
  std::vector<std::string> sidChanged = base;
  // A new SID means a new channel ID, so for VDR Channel 2 disappears although its name stays, and
  // the timer would lose its channel.
  sidChanged[2] = channelLine("Channel 2", 77);
  const Case cases[] = {
      {"a timer's channel deleted", noTimerChannel, "'Evening news'"},
      {"its ID changed", sidChanged, "'Evening news'"},
      {"a group renamed", renamed, "renamed or deleted"},
      {"a group inserted", inserted, "not at the end"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    putFileText(file("edited.conf"), joinLines(k.edited));
    const CliRun r = cli({"push", file("edited.conf"), m_vdr->address()});
    EXPECT_EQ(r.code, 3);
    EXPECT_NE(r.err.find(k.says), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("nothing sent"), std::string::npos) << r.err;
    EXPECT_EQ(m_vdr->listing(), before);
  }
  // VDR itself refuses the deletion the plan never sends.
  EXPECT_EQ(m_vdr->command("DELC 2").code, 550);
  // The timer hangs on Channel 2, so it has to go before a list without that channel is loaded.
  m_vdr->loadTimers("");
  // Group lines only: VDR lists "No channels defined" but keeps them.
  m_vdr->load(":G1\n:G2\n");
  // The 550 reply carries no group lines, so a push cannot learn from it that groups are there. It
  // therefore has to refuse, while a pull succeeds with a message and an empty file.
  ASSERT_EQ(m_vdr->command("LSTC :ids :groups").code, 550);
  putFileText(file("edited.conf"), joinLines(base));
  const CliRun r = cli({"push", file("edited.conf"), m_vdr->address()});
  EXPECT_EQ(r.code, 3);
  EXPECT_NE(r.err.find("lists no channel"), std::string::npos) << r.err;
  EXPECT_EQ(m_vdr->command("LSTC :ids :groups").code, 550);
  const CliRun pulled = cli({"pull", m_vdr->address(), file("pulled.conf")});
  EXPECT_EQ(pulled.code, 0);
  EXPECT_NE(pulled.err.find("lists no channel"), std::string::npos) << pulled.err;
  EXPECT_EQ(fileText(file("pulled.conf")), "");
}

// A command refused and a connection lost in the middle: VDR's list is
// what the commands before gave, and push says how far it got.
TEST_F(SvdrpVdrTest, ARefusedCommandAndALostConnectionStopTheRun) {
  const std::vector<std::string> base = baseList(3, 4);
  // Four edits: Channel 1 changed, Channel 6 deleted, Channel 2 moved to the end of its group, and
  // a new channel put between Channels 7 and 8. That needs at least four commands, enough for a
  // stop at the first, the third and the last.
  std::vector<std::string> edited = base;
  edited[1] = channelLine("Changed", 1, 12000);
  edited.erase(edited.begin() + 7);
  std::rotate(edited.begin() + 2, edited.begin() + 3, edited.begin() + 5);
  edited.insert(edited.begin() + 8, channelLine("New", 50));
  putFileText(file("edited.conf"), joinLines(edited));
  ASSERT_TRUE(m_vdr->load(joinLines(base)));
  const CliRun dry = cli({"push", file("edited.conf"), m_vdr->address(), "--dry-run"});
  ASSERT_EQ(dry.code, 0) << dry.err;
  std::vector<std::string> commands;
  {
    std::istringstream in(dry.out);
    std::string line;
    // Output lines begin with the host's address. What follows is the command itself, except on
    // the summary line, which holds "would send".
    const std::string prefix = m_vdr->address() + ": ";
    while (std::getline(in, line))
      if (line.rfind(prefix, 0) == 0 && line.find("would send") == std::string::npos)
        commands.push_back(line.substr(prefix.size()));
  }
  ASSERT_GE(commands.size(), 4u);
  for (Proxy::Action action : {Proxy::Action::Refuse, Proxy::Action::Drop}) {
    // The proxy counts only MODC, DELC, MOVC and NEWC, so nth matches a place in this list only as
    // long as the plan sends no other kind.
    for (int nth : {1, 3, int(commands.size())}) {
      SCOPED_TRACE((action == Proxy::Action::Refuse ? "refused: " : "dropped: ") + std::to_string(nth));
      ASSERT_TRUE(m_vdr->load(joinLines(base)));
      CliRun r;
      {
        // The block ends the proxy before VDR is asked again: its destructor joins the serving
        // thread, which by then has closed its connection to VDR.
        Proxy proxy(m_vdr->port(), nth, action);
        r = cli({"push", file("edited.conf"), proxy.address()});
      }
      EXPECT_EQ(r.code, action == Proxy::Action::Refuse ? 3 : 1) << r.err;
      EXPECT_NE(r.err.find("after " + std::to_string(nth - 1) + " of " + std::to_string(commands.size())),
                std::string::npos)
          << r.err;
      EXPECT_NE(r.err.find("differs from the file"), std::string::npos) << r.err;
      const std::vector<std::string> left = m_vdr->listing();
      // The same commands up to the stop, sent by hand.
      ASSERT_TRUE(m_vdr->load(joinLines(base)));
      // For nth = 3 the first two commands are sent, which is what VDR had carried out when the
      // push stopped.
      for (int i = 0; i < nth - 1; ++i) ASSERT_EQ(m_vdr->command(commands[size_t(i)]).code, 250) << commands[size_t(i)];
      EXPECT_EQ(left, m_vdr->listing());
    }
  }
}

TEST_F(SvdrpVdrTest, ErrorsNameTheirCause) {
  // Nobody on the port.
  CliRun r = cli({"pull", "127.0.0.1:" + std::to_string(testing_vdr::unusedPort()), file("x.conf")});
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.err.find("connection refused"), std::string::npos) << r.err;
  EXPECT_FALSE(fs::exists(file("x.conf")));
  // A VDR that lets in 127.0.0.2 only.
  VdrRunner strict;
  const std::string why = strict.start("127.0.0.2\n");
  ASSERT_TRUE(why.empty()) << why;
  r = cli({"pull", strict.address(), file("x.conf")});
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.err.find("svdrphosts.conf"), std::string::npos) << r.err;
  r = cli({"push", file("x.conf"), strict.address(), m_vdr->address()});
  EXPECT_EQ(r.code, 1);  // x.conf does not exist
  // Per host: one refused, one fine.
  ASSERT_TRUE(m_vdr->load(joinLines(baseList(1, 2))));
  // One channel more than VDR holds, hence the single command expected below. The failing host
  // comes first, which shows that the push goes on to the next host and still returns 1.
  putFileText(file("two.conf"), joinLines(baseList(1, 3)));
  const std::string byName = "localhost:" + std::to_string(m_vdr->port());
  r = cli({"push", file("two.conf"), strict.address(), byName});
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.err.find(strict.address() + ": VDR does not let this host in"), std::string::npos) << r.err;
  EXPECT_NE(r.out.find(byName + ": sent 1 command "), std::string::npos) << r.out;
  // Usage.
  EXPECT_EQ(cli({"pull", "host:99999", "out"}).code, 2);
  EXPECT_EQ(cli({"push", "in"}).code, 2);
  EXPECT_EQ(cli({"push", "in", "h", "--force"}).code, 2);
}

// The list controller with VDR as the list's home: open, save to the home,
// and what it refuses before sending anything.
TEST_F(SvdrpVdrTest, AVdrHomeIsOpenedAndSavedByTheListController) {
  const std::vector<std::string> base = baseList(2, 3);
  ASSERT_TRUE(m_vdr->load(joinLines(base)));
  SvdrpAddress address{"127.0.0.1", uint16_t(m_vdr->port())};
  Document doc;
  ListController list(doc);
  ASSERT_TRUE(list.openFrom(std::make_unique<VdrHome>(address, VdrListing{})));
  EXPECT_EQ(list.path(), "svdrp://" + m_vdr->address());
  EXPECT_EQ(doc.nodeCount(), base.size());
  EXPECT_FALSE(doc.modified());
  // Replaces the whole document by text and sets the modified flag by hand. The later checks need
  // it set: a save that worked must clear it, and a refused one must leave it.
  const auto editTo = [&](const std::vector<std::string>& lines) {
    doc.clear();
    ASSERT_TRUE(loadChannelText(doc, joinLines(lines)));
    doc.setModified(true);
  };

  std::vector<std::string> edited = base;
  edited[1] = channelLine("Renamed", 1);
  edited.erase(edited.begin() + 2);
  std::swap(edited[4], edited[5]);
  editTo(edited);
  ASSERT_TRUE(list.saveToHome()) << list.saveToHome().message;
  EXPECT_FALSE(doc.modified());
  const std::vector<std::string> saved = m_vdr->listing();
  ASSERT_TRUE(m_vdr->load(joinLines(edited)));
  EXPECT_EQ(saved, m_vdr->listing());

  // Changed meanwhile (another client): nothing sent.
  ASSERT_TRUE(list.openFrom(std::make_unique<VdrHome>(address, VdrListing{})));
  // Same SID, so only the name of channel 1 changes. That is enough for the list to differ from
  // the one read at opening.
  ASSERT_EQ(m_vdr->command("MODC 1 " + channelLine("Other client", 1)).code, 250);
  const std::vector<std::string> changed = m_vdr->listing();
  editTo(base);
  Status st = list.saveToHome();
  EXPECT_FALSE(st);
  EXPECT_NE(st.message.find("changed since it was read"), std::string::npos) << st.message;
  EXPECT_EQ(m_vdr->listing(), changed);

  // What SVDRP cannot do: nothing sent either.
  ASSERT_TRUE(list.openFrom(std::make_unique<VdrHome>(address, VdrListing{})));
  std::vector<std::string> renamedGroup = edited;
  renamedGroup[0] = ":Renamed group";
  editTo(renamedGroup);
  st = list.saveToHome();
  EXPECT_FALSE(st);
  EXPECT_NE(st.message.find("nothing sent"), std::string::npos) << st.message;
  EXPECT_EQ(m_vdr->listing(), changed);
  EXPECT_TRUE(doc.modified());
}

}  // namespace
}  // namespace sendora
