// SPDX-License-Identifier: GPL-2.0-or-later
// The SVDRP client without a network (a socketpair plays VDR) and the
// planner against a model of VDR's list commands.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <unordered_map>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "model/vdr/svdrp.h"
#include "model/vdr/svdrp_plan.h"

namespace sendora {
namespace {

// ---- the client -----------------------------------------------------------

// A peer that writes `script` at once and then reads until the client is gone.
struct FakeVdr {
  // Makes a connected socket pair and serves one end from a thread. The script is written without
  // waiting for commands, so replies to several commands may already lie in the socket when the
  // client sends the first, and the client has to take exactly one reply per command.
  explicit FakeVdr(std::string script, bool closeAfter = false) {
    int fds[2];
    EXPECT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, fds), 0);
    client = fds[0];
    server = fds[1];
    thread = std::thread([this, script = std::move(script), closeAfter] {
      size_t sent = 0;
      while (sent < script.size()) {
        ssize_t n = ::write(server, script.data() + sent, script.size() - sent);
        if (n <= 0) break;
        sent += size_t(n);
      }
      // A shutdown lets the client read what was written and then see the end of the stream. The
      // descriptor itself stays open until the destructor, which closes it once for both paths.
      if (closeAfter) {
        ::shutdown(server, SHUT_RDWR);
        return;
      }
      char buf[4096];
      for (;;) {
        ssize_t n = ::read(server, buf, sizeof buf);
        if (n <= 0) break;
        received.append(buf, size_t(n));
        if (received.find("QUIT") != std::string::npos) break;
      }
    });
  }
  ~FakeVdr() {
    // The join returns once the thread has met QUIT, the end of the stream or a shutdown; only
    // then is the descriptor it reads from closed. The client end is not closed here.
    if (thread.joinable()) thread.join();
    ::close(server);
  }
  // What the client sent, once the peer is done.
  const std::string& sent() {
    // Joining first keeps this read from racing with the thread's append. Call it after quit, or
    // it waits for a client that is still connected.
    if (thread.joinable()) thread.join();
    return received;
  }
  int client = -1, server = -1;
  std::string received;
  std::thread thread;
};

const char* kGreeting = "220 vdr SVDRP VideoDiskRecorder 2.6.0; Mon Jan  4 12:00:00 2027; UTF-8\r\n";

// A code followed by "-" announces more lines and a code followed by a blank ends the reply; lines
// keeps the text behind that mark. The charset is the last part of the greeting.
TEST(SvdrpClient, ReadsTheGreetingAndMultiLineReplies) {
  FakeVdr vdr(std::string(kGreeting) + "250-0 :G1\r\n250-1 S19.2E-1-1-1 A:1:H:S19.2E:1:1:1:0:0:1:1:1:0\r\n250 2 x\r\n" +
              "550 No timers defined\r\n");
  SvdrpClient c;
  ASSERT_TRUE(c.adopt(vdr.client, {2000, 2000}));
  EXPECT_EQ(c.charset(), "UTF-8");
  SvdrpReply r;
  ASSERT_TRUE(c.command("LSTC :ids :groups", r));
  EXPECT_EQ(r.code, 250);
  ASSERT_EQ(r.lines.size(), 3u);
  EXPECT_EQ(r.lines[0], "0 :G1");
  EXPECT_EQ(r.lines[2], "2 x");
  // True here means that a complete reply came back, not that VDR agreed: a refusal such as 550
  // shows in code and ok().
  ASSERT_TRUE(c.command("LSTT", r));
  EXPECT_EQ(r.code, 550);
  EXPECT_FALSE(r.ok());
  c.quit();
  EXPECT_EQ(vdr.sent(), "LSTC :ids :groups\r\nLSTT\r\nQUIT\r\n");
}

TEST(SvdrpClient, NamesEachCause) {
  struct Case {
    std::string script;
    bool closeAfter;
    SvdrpError onGreeting;  // None: the greeting passes, then one command
    SvdrpError onCommand;
  };
  const std::string longLine(kSvdrpMaxLine + 10, 'x');
  // The cause depends on how far the talk got. A close before any greeting is NotVdr, after one it
  // is Lost, also in the middle of a reply; silence is Timeout in both places. NotSvdrp covers a
  // line without a reply code, a code that changes within one reply, here 250 then 550, and a line
  // over the length limit.
  const Case cases[] = {
      {"Access denied!\n", true, SvdrpError::NotAllowed, SvdrpError::None},
      {"SSH-2.0-OpenSSH_9.2\r\n", false, SvdrpError::NotVdr, SvdrpError::None},
      {"", true, SvdrpError::NotVdr, SvdrpError::None},
      {"", false, SvdrpError::Timeout, SvdrpError::None},
      {std::string(kGreeting), true, SvdrpError::None, SvdrpError::Lost},
      {std::string(kGreeting), false, SvdrpError::None, SvdrpError::Timeout},
      {std::string(kGreeting) + "HTTP/1.1 400 Bad Request\r\n", false, SvdrpError::None, SvdrpError::NotSvdrp},
      {std::string(kGreeting) + "250-a\r\n550 b\r\n", false, SvdrpError::None, SvdrpError::NotSvdrp},
      {std::string(kGreeting) + "250 " + longLine + "\r\n", false, SvdrpError::None, SvdrpError::NotSvdrp},
      {std::string(kGreeting) + "250-a\r\n", true, SvdrpError::None, SvdrpError::Lost},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.script.substr(0, 40));
    // The timeouts below are short because the silent rows wait them out. Each row ends by
    // shutting down the server socket, which wakes a peer still blocked in read so that the
    // destructor can join it.
    FakeVdr vdr(k.script, k.closeAfter);
    SvdrpClient c;
    Status st = c.adopt(vdr.client, {300, 300});
    if (k.onGreeting != SvdrpError::None) {
      EXPECT_FALSE(st);
      EXPECT_EQ(c.error(), k.onGreeting) << st.message;
      EXPECT_FALSE(c.connected());
      ::shutdown(vdr.server, SHUT_RDWR);
      continue;
    }
    ASSERT_TRUE(st) << st.message;
    SvdrpReply r;
    st = c.command("LSTC", r);
    EXPECT_FALSE(st);
    EXPECT_EQ(c.error(), k.onCommand) << st.message;
    EXPECT_FALSE(c.connected());
    ::shutdown(vdr.server, SHUT_RDWR);
  }
}

TEST(SvdrpClient, SendsNoLineEndAndConvertsTheCharset) {
  FakeVdr vdr("220 vdr SVDRP VideoDiskRecorder 2.6.0; Mon Jan  4 12:00:00 2027; ISO-8859-15\r\n250 1 Caf\xe9\r\n");
  SvdrpClient c;
  ASSERT_TRUE(c.adopt(vdr.client, {2000, 2000}));
  SvdrpReply r;
  // A line end inside a command would start a second command on the wire. The third text fails on
  // its last character, which ISO-8859-15 lacks; the euro sign before it is part of that set.
  for (const char* bad : {"NEWC :G\r\nDELC 1", "NEWC :G\nX", "NEWC \xe2\x82\xac\xf0\x9f\x98\x80"}) {
    EXPECT_FALSE(c.command(bad, r));
    EXPECT_EQ(c.error(), SvdrpError::BadCommand);
    // The refusal comes before anything is sent, so the connection stays in step and usable,
    // unlike after the errors of the previous test.
    EXPECT_TRUE(c.connected());
  }
  EXPECT_FALSE(c.command(std::string("NEWC a\0b", 8), r));
  ASSERT_TRUE(c.command("NEWC Caf\xc3\xa9", r));
  EXPECT_EQ(r.text(), "1 Caf\xc3\xa9");
  c.quit();
  // Just the one good command arrived, with the accented letter as the single byte 0xe9, while the
  // same byte in the reply came back as two bytes of UTF-8.
  EXPECT_EQ(vdr.sent(), "NEWC Caf\xe9\r\nQUIT\r\n");
}

TEST(SvdrpClient, ARunStopsAtARefusalOrWhenCancelled) {
  SvdrpPlan plan;
  // The number beside a command says which wanted line it sends, and VDR's own text from the
  // answer is kept under that number in vdrText. Deletions send no line and carry npos.
  plan.commands = {{"MODC 1 x", 0}, {"DELC 2", std::string::npos}, {"DELC 1", std::string::npos}};
  {
    FakeVdr vdr(std::string(kGreeting) + "250 1 x as VDR has it\r\n550 Channel \"2\" is in use by timer 1\r\n");
    SvdrpClient c;
    ASSERT_TRUE(c.adopt(vdr.client, {2000, 2000}));
    SvdrpApplied applied;
    // A refusal does not make the call fail. It ends the run and is worded in refused, and sent
    // counts accepted commands: two went out, one was carried out, and DELC 1 was never tried.
    ASSERT_TRUE(applySvdrpPlan(c, plan, 1, applied));
    EXPECT_EQ(applied.sent, 1u);
    EXPECT_EQ(applied.vdrText[0], "x as VDR has it");
    EXPECT_EQ(applied.refused, "'DELC 2': 550 Channel \"2\" is in use by timer 1");
    c.quit();
    EXPECT_EQ(vdr.sent(), "MODC 1 x\r\nDELC 2\r\nQUIT\r\n");
  }
  FakeVdr vdr(std::string(kGreeting) + "250 1 x\r\n");
  SvdrpClient c;
  ASSERT_TRUE(c.adopt(vdr.client, {2000, 2000}));
  SvdrpApplied applied;
  // The callback gets the count done so far and the total, and false ends the run: at 1 of 3 it
  // stops, so neither deletion is sent.
  ASSERT_TRUE(applySvdrpPlan(c, plan, 1, applied, [](size_t sent, size_t total) { return total == 3 && sent < 1; }));
  EXPECT_TRUE(applied.cancelled);
  EXPECT_EQ(applied.sent, 1u);
  c.quit();
  EXPECT_EQ(vdr.sent(), "MODC 1 x\r\nQUIT\r\n");
}

TEST(SvdrpAddress, Parses) {
  struct Case {
    const char* text;
    bool ok;
    const char* host;
    int port;
  };
  // A bare name gets port 6419. A colon introduces a port, so an IPv6 address has to stand in
  // brackets and "::1" alone is refused. So are an empty host, an empty port, text after the
  // digits, a blank in the name, and 70000, which is above the highest port 65535.
  const Case cases[] = {{"vdr", true, "vdr", 6419},        {"vdr:2001", true, "vdr", 2001},
                        {"[::1]:7", true, "::1", 7},       {"[fe80::1]", true, "fe80::1", 6419},
                        {"::1", false, "", 0},             {"vdr:", false, "", 0},
                        {"vdr:70000", false, "", 0},       {":6419", false, "", 0},
                        {"vdr:12x", false, "", 0},         {"a b", false, "", 0}};
  for (const Case& k : cases) {
    SvdrpAddress a;
    std::string why;
    EXPECT_EQ(parseSvdrpAddress(k.text, a, why), k.ok) << k.text;
    if (k.ok) {
      EXPECT_EQ(a.host, k.host);
      EXPECT_EQ(a.port, k.port);
    }
  }
}

// ---- the planner ----------------------------------------------------------

// A channel line: name, SID (the ID), and a frequency to tell versions apart.
std::string channel(const std::string& name, int sid, int freq = 11836) {
  // Source, network and transport stream are fixed, so the SID alone tells channel IDs apart: two
  // lines with one SID have the same ID, whatever their name or frequency.
  return name + ":" + std::to_string(freq) + ":HC34M2S0:S19.2E:27500:101=2:102=@4:104:0:" + std::to_string(sid) +
         ":1:1089:0";
}

// A list written as ":G1 A B :G2 C": groups and channels (SID from the
// letter); "A~" is A with another frequency, "A'" A renamed.
std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  std::string tok;
  while (in >> tok) {
    if (tok[0] == ':') {
      out.push_back(tok);
      continue;
    }
    // Letters count as digits in base 26, A as 1 and B as 2, so "AB" would be 1 * 26 + 2 = 28.
    // Other characters are skipped, which gives "A'" and "A~" the SID of "A".
    int sid = 0;
    for (char c : tok)
      if (c >= 'A' && c <= 'Z') sid = sid * 26 + (c - 'A' + 1);
    std::string name = tok;
    int freq = 11836;
    if (name.back() == '~') name.pop_back(), freq = 12000;
    out.push_back(channel(name, sid, freq));
  }
  return out;
}

using Held = std::unordered_map<VdrChannelID, std::string, VdrChannelIDHash>;

// VDR's list as the model of its SVDRP commands keeps it.
struct VdrModel {
  std::vector<VdrListEntry> list;
  explicit VdrModel(const std::vector<std::string>& l) {
    for (const std::string& s : l) {
      VdrListEntry e;
      e.line = s;
      e.group = s[0] == ':';
      if (!e.group) e.id = readLineAsVdr(s).id;
      list.push_back(e);
    }
    renumber();
  }
  void renumber() {
    // Groups get 0 and take no number. The numbers shift after a change: once channel 1 is
    // deleted, the old 2 is 1, so a later command in a plan has to use the number valid at its
    // turn.
    int n = 0;
    for (auto& e : list) e.number = e.group ? 0 : ++n;
  }
  int indexOf(int number) const {
    for (size_t i = 0; i < list.size(); ++i)
      if (!list[i].group && list[i].number == number) return int(i);
    return -1;
  }
  // VDR's answer code.
  int run(const std::string& cmd, Held* timers = nullptr) {
    std::istringstream in(cmd);
    std::string verb;
    in >> verb;
    if (verb == "MODC" || verb == "DELC") {
      int n = 0;
      in >> n;
      int i = indexOf(n);
      if (i < 0) return 501;
      if (verb == "DELC") {
        if (timers && timers->count(list[size_t(i)].id)) return 550;
        list.erase(list.begin() + i);
      } else {
        // Position 5 is the first digit of the number, so the blank found from there is the one
        // before the line: in "MODC 12 A:1" it is at 7 and the line starts at 8.
        std::string line = cmd.substr(cmd.find(' ', 5) + 1);
        VdrChannelID id = readLineAsVdr(line).id;
        for (size_t j = 0; j < list.size(); ++j)
          if (int(j) != i && !list[j].group && list[j].id == id) return 501;
        list[size_t(i)].line = line;
        list[size_t(i)].id = id;
      }
    } else if (verb == "NEWC") {
      std::string line = cmd.substr(5);
      VdrListEntry e;
      e.line = line;
      e.group = line[0] == ':';
      if (!e.group) {
        e.id = readLineAsVdr(line).id;
        for (auto& x : list)
          if (!x.group && x.id == e.id) return 501;
      }
      // New entries go to the end of the list, so a new channel meant for an earlier group needs a
      // MOVC as well.
      list.push_back(e);
    } else if (verb == "MOVC") {
      int from = 0, to = 0;
      in >> from >> to;
      int fi = indexOf(from), ti = indexOf(to);
      if (fi < 0 || ti < 0 || fi == ti) return 501;
      VdrListEntry e = list[size_t(fi)];
      if (fi < ti) {  // down: after it
        // Inserting behind the target first leaves fi valid, because it lies further up. For a
        // move up the order is reversed: erasing below ti does not shift ti.
        list.insert(list.begin() + ti + 1, e);
        list.erase(list.begin() + fi);
      } else {  // up: before it
        list.erase(list.begin() + fi);
        list.insert(list.begin() + ti, e);
      }
    } else {
      return 500;
    }
    renumber();
    return 250;
  }
  std::vector<std::string> lines() const {
    std::vector<std::string> out;
    for (auto& e : list) out.push_back(e.line);
    return out;
  }
};

std::string joined(const std::vector<std::string>& l) {
  std::string s;
  for (const auto& x : l) s += (x[0] == ':' ? x : x.substr(0, x.find(':')) + (x.find(":12000:") != std::string::npos ? "~" : "")) + " ";
  return s;
}

TEST(SvdrpPlan, TheModelMovesAsVdrDoes) {
  // The landing rule seen with VDR 2.6.0.
  VdrModel m(lines(":G1 A B :G2 C D :G3 E"));
  EXPECT_EQ(m.run("MOVC 1 3"), 250);
  EXPECT_EQ(joined(m.lines()), ":G1 B :G2 C A D :G3 E ");
  VdrModel up(lines(":G1 A B :G2 C D :G3 E"));
  EXPECT_EQ(up.run("MOVC 4 1"), 250);
  EXPECT_EQ(joined(up.lines()), ":G1 D A B :G2 C :G3 E ");
  VdrModel end(lines(":G1 A B :G2 C D :G3 E :G4"));
  // The target is a channel, so A lands in G3 with E. With no channel in G4 there is no number
  // that would lead MOVC into it.
  EXPECT_EQ(end.run("MOVC 1 5"), 250);
  EXPECT_EQ(joined(end.lines()), ":G1 B :G2 C D :G3 E A :G4 ");
}

TEST(SvdrpPlan, EveryEditSvdrpCanExpress) {
  struct Case {
    const char* from;
    const char* to;
    size_t maxCommands;
  };
  // MOVC needs a channel as target, so a group that has run empty can be refilled only if it is
  // last, by NEWC at the end of the list. The swap shows it: MOVC 2 1 gives ":G1 B A :G2", DELC 2
  // drops A, and NEWC with A puts it behind G2, three commands. In the rotation C moves into G2
  // before B leaves, so G2 never runs empty.
  const Case cases[] = {
      {":G1 A B :G2 C", ":G1 A B :G2 C", 0},
      {":G1 A B :G2 C", ":G1 A~ B :G2 C", 1},               // parameters
      {":G1 A B :G2 C", ":G1 B :G2 C", 1},                  // deletion
      {":G1 A B :G2 C", ":G1 A B :G2 C D", 1},              // new at the end
      {":G1 A B :G2 C", ":G1 A D B :G2 C", 2},              // new in a group
      {":G1 A B C D", ":G1 B C D A", 1},                    // down within a group
      {":G1 A B C D", ":G1 D A B C", 1},                    // up within a group
      {":G1 A B :G2 C D", ":G1 B :G2 A C D", 2},            // down into a group's start: two
      {":G1 A B :G2 C D", ":G1 A :G2 C D B", 1},            // down to a group's end
      {":G1 A B :G2 C D", ":G1 A B D :G2 C", 2},            // up to a group's end
      {":G1 A B :G2 C D", ":G1 D A B :G2 C", 1},            // up to a group's start
      {":G1 A :G2 B", ":G1 B :G2 A", 3},                    // swap: the last group gets A anew
      {":G1 A :G2 B :G3 C", ":G1 B :G2 C :G3 A", 4},        // a rotation: C into G2 before B leaves it
      {":G1 A :G2 B :G3 C :G4 D", ":G1 D :G2 A :G3 B :G4 C", 7},
      {":G1 A B :G2 C", ":G1 A B :G2 C :G3 D", 2},          // a group at the end
      {":G1 A B :G2 C", ":G1 A :G2 C :G3 B", 3},            // a channel into the new group
      {"A B :G1 C", "B A :G1 C", 1},                        // before the first group
      {":G1 A B C D E F", ":G1 F E D C B A", 5},            // reversed
      {":G1 A B :G2 C :G3 D E", ":G1 E A' :G2 D B :G3 C", 9},
      {":G1 A B", ":G1", 2},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string(k.from) + " -> " + k.to);
    VdrModel vdr(lines(k.from));
    const std::vector<std::string> want = lines(k.to);
    SvdrpPlan plan = planSvdrpCommands(vdr.list, want, {});
    ASSERT_TRUE(plan.possible()) << plan.reasons[0];
    EXPECT_LE(plan.commands.size(), k.maxCommands);
    for (const SvdrpCommand& c : plan.commands) ASSERT_EQ(vdr.run(c.text), 250) << c.text;
    EXPECT_EQ(joined(vdr.lines()), joined(want));
  }
}

// The numbered commands reach channels, not group lines, and NEWC adds a group only at the end.
// Renaming, deleting, reordering or inserting a group therefore has no command, and the plan gives
// a reason instead.
TEST(SvdrpPlan, RefusesWhatSvdrpCannotExpress) {
  struct Case {
    const char* from;
    const char* to;
    const char* reason;
  };
  const Case cases[] = {
      {":G1 A :G2 B", ":G1 A :X B", "renamed or deleted"},
      {":G1 A :G2 B", ":G1 A B", "renamed or deleted"},
      {":G1 A :G2 B", ":G2 B :G1 A", "another order"},
      {":G1 A :G2 B", ":G1 A :New :G2 B", "not at the end"},
      {":G1 A :G2 :G3 B", ":G1 :G2 A :G3 B", "without channels"},
      {"", ":G1 A", "lists no channel"},
      // A swap between two groups with no other channel, neither the last.
      {":G1 A :G2 B :G3 C :G4 D", ":G1 C :G2 D :G3 A :G4 B", "no channel is left there"},
      // A number mark moves where MOVC lands; a change that needs no move is fine.
      {":G1 A B :@100 C", ":G1 B A :@100 C", "channel number marks"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string(k.from) + " -> " + k.to);
    VdrModel vdr(lines(k.from));
    SvdrpPlan plan = planSvdrpCommands(vdr.list, lines(k.to), {});
    ASSERT_FALSE(plan.possible());
    EXPECT_TRUE(plan.commands.empty());
    EXPECT_NE(plan.reasons[0].find(k.reason), std::string::npos) << plan.reasons[0];
  }
  // Lines VDR would refuse or delete, and line ends.
  VdrModel vdr(lines(":G1 A"));
  for (std::vector<std::string> bad : {std::vector<std::string>{":G1", "Bad:1:2"}, lines(":G1 A A"),
                                       std::vector<std::string>{":G1", channel("A\rB", 1)},
                                       std::vector<std::string>{":G1", channel(" A", 1)}}) {
    SvdrpPlan plan = planSvdrpCommands(vdr.list, bad, {});
    EXPECT_FALSE(plan.possible());
    EXPECT_TRUE(plan.commands.empty());
  }
  // A channel VDR lists with a blank before its name may stay, but not be
  // sent again to refill the last group.
  VdrModel blank({":G1", channel(" A", 1), ":G2", channel("B", 2)});
  EXPECT_TRUE(planSvdrpCommands(blank.list, {":G1", channel(" A", 1), ":G2", channel("B", 2), channel("C", 3)}, {})
                  .possible());
  // G2 gives up B and can be refilled only by deleting the other channel and sending it again, so
  // the blank that was tolerated above now stops the plan.
  SvdrpPlan swap = planSvdrpCommands(blank.list, {":G1", channel("B", 2), ":G2", channel(" A", 1)}, {});
  ASSERT_FALSE(swap.possible());
  EXPECT_TRUE(swap.commands.empty());
  EXPECT_NE(swap.reasons[0].find("starts with a blank"), std::string::npos) << swap.reasons[0];
}

TEST(SvdrpPlan, AChannelATimerUsesIsNeverDeleted) {
  VdrModel vdr(lines(":G1 A B :G2 C"));
  const VdrTimersFile timers =
      parseTimerListing({"1 1:" + vdrChannelIdText(readLineAsVdr(channel("A", 1)).id) + ":2099-06-15:2015:2145:50:99:News:"});
  ASSERT_EQ(timers.timers.size(), 1u);
  // The second list keeps A but wants it in a new group at the end. MOVC cannot reach a group
  // without channels, so A would have to be deleted and sent anew, which its timer forbids as
  // well.
  for (const char* to : {":G1 B :G2 C", ":G1 B :G2 C :G3 A"}) {
    SvdrpPlan plan = planSvdrpCommands(vdr.list, lines(to), timers);
    ASSERT_FALSE(plan.possible()) << to;
    EXPECT_NE(plan.reasons[0].find("'News'"), std::string::npos) << plan.reasons[0];
  }
  // Changed, moved: the timer follows.
  SvdrpPlan plan = planSvdrpCommands(vdr.list, lines(":G1 B A~ :G2 C"), timers);
  EXPECT_TRUE(plan.possible());
  // The last group given a channel anew takes one no timer holds.
  VdrModel two(lines(":G1 A B :G2 C"));
  plan = planSvdrpCommands(two.list, lines(":G1 C :G2 A B"), timers);
  ASSERT_TRUE(plan.possible()) << plan.reasons[0];
  // The model now answers 550 to a deletion of A, so the run passes only if the plan takes B for
  // the refill and moves A.
  Held held = {{readLineAsVdr(channel("A", 1)).id, "News"}};
  for (const SvdrpCommand& c : plan.commands) ASSERT_EQ(two.run(c.text, &held), 250) << c.text;
  EXPECT_EQ(joined(two.lines()), joined(lines(":G1 C :G2 A B")));
  // ... and refuses when timers hold every channel wanted there.
  plan = planSvdrpCommands(VdrModel(lines(":G1 A :G2 B")).list, lines(":G1 B :G2 A"), timers);
  ASSERT_FALSE(plan.possible());
  EXPECT_NE(plan.reasons[0].find("every channel wanted there is used by a timer"), std::string::npos)
      << plan.reasons[0];
  // Plain LSTT names the channel by its number.
  const VdrTimersFile byNumber = parseTimerListing({"1 1:2:2099-06-15:2015:2145:50:99:Film:"});
  plan = planSvdrpCommands(vdr.list, lines(":G1 A :G2 C"), byNumber);
  ASSERT_FALSE(plan.possible());
  EXPECT_NE(plan.reasons[0].find("channel 2 'B'"), std::string::npos) << plan.reasons[0];
  EXPECT_NE(plan.reasons[0].find("'Film'"), std::string::npos) << plan.reasons[0];
}

// Random edits of a larger list: the plan reaches the wanted list, with at
// most two MOVC per moved channel.
TEST(SvdrpPlan, RandomEditsReachTheWantedList) {
  std::mt19937 random(7);
  int planned = 0;
  for (int round = 0; round < 200; ++round) {
    std::vector<std::string> from;
    int sid = 1;
    const int groups = 1 + int(random() % 4);
    const int most = round % 2 ? 6 : 2;  // small groups: channels into groups they empty
    for (int g = 0; g < groups; ++g) {
      from.push_back(":G" + std::to_string(g));
      const int n = 1 + int(random() % unsigned(most));
      for (int i = 0; i < n; ++i, ++sid) from.push_back(channel("C" + std::to_string(sid), sid));
    }
    std::vector<std::string> to = from;
    const int edits = 1 + int(random() % 5);
    for (int e = 0; e < edits; ++e) {
      const size_t i = random() % to.size();
      if (to[i][0] == ':') continue;
      switch (random() % 4) {
        case 0: to.erase(to.begin() + long(i)); break;
        case 1: to[i] = channel("R" + std::to_string(i), readLineAsVdr(to[i]).id.sid, 12345); break;
        case 2: {
          std::string c = to[i];
          to.erase(to.begin() + long(i));
          // The position is at least 1, so the first group stays on top, and at most the size
          // after the erase, which is the end. Group lines are passed over by the edits, so the
          // list cannot become empty and the modulo has a divisor.
          to.insert(to.begin() + long(1 + random() % to.size()), c);
          break;
        }
        // SIDs above 1000 here and from 5000 below stay clear of the running ones, so no edit
        // creates a duplicate ID that the planner would refuse.
        default: to.insert(to.begin() + long(1 + random() % to.size()), channel("N", 1000 + ++sid)); break;
      }
    }
    if (random() % 3 == 0) to.push_back(":New"), to.push_back(channel("M", 5000 + round));
    VdrModel vdr(from);
    SvdrpPlan plan = planSvdrpCommands(vdr.list, to, {});
    if (!plan.possible()) continue;  // a channel into a group left empty
    ++planned;
    for (const SvdrpCommand& c : plan.commands) ASSERT_EQ(vdr.run(c.text), 250) << c.text;
    ASSERT_EQ(vdr.lines(), to) << "round " << round;
    EXPECT_TRUE(compareVdrList(vdr.list, to, {}).empty());
  }
  // Rounds without a plan are skipped, so this makes sure that more than three quarters of the 200
  // were really tried.
  EXPECT_GT(planned, 150);
}

TEST(SvdrpPlan, ComparisonNamesWhatDiffers) {
  VdrModel vdr(lines(":G1 A B :G2 C"));
  EXPECT_TRUE(compareVdrList(vdr.list, lines(":G1 A B :G2 C"), {}).empty());
  std::vector<std::string> d = compareVdrList(vdr.list, lines(":G1 B A~ :G2 D"), {});
  std::string all;
  for (auto& s : d) all += s + "\n";
  EXPECT_NE(all.find("VDR lacks channel 'D'"), std::string::npos) << all;
  EXPECT_NE(all.find("VDR has channel 3 'C'"), std::string::npos) << all;
  EXPECT_NE(all.find("is 'A:11836"), std::string::npos) << all;
  EXPECT_NE(all.find("VDR's channel 1 is 'A' where the list has 'B'"), std::string::npos) << all;
  // VDR's own text of a line it was sent counts as equal.
  std::vector<std::string> want = lines(":G1 A B :G2 C");
  want[1] = "A:11836:HC34M2S0:S19.2E:27500:101:102:104:0:1:1:1089:0";
  EXPECT_FALSE(compareVdrList(vdr.list, want, {}).empty());
  // Holds one text for each wanted line, by index; the entries left empty do not disturb the
  // comparison. With VDR's text at 1 the shorter PID fields no longer count as a difference.
  std::vector<std::string> text(want.size());
  text[1] = vdr.list[1].line;
  EXPECT_TRUE(compareVdrList(vdr.list, want, text).empty());
}

TEST(SvdrpPlan, ListingParses) {
  std::vector<VdrListEntry> l;
  std::string why;
  // Group lines start with 0, channel lines with number and ID. Those prefixes are gone again in
  // the text for the file, which has one line for each entry.
  ASSERT_TRUE(parseChannelListing({"0 :G1", "1 S19.2E-1-1089-1 " + channel("A", 1), "0 :@10 G2"}, l, why)) << why;
  ASSERT_EQ(l.size(), 3u);
  EXPECT_TRUE(l[0].group);
  EXPECT_EQ(l[1].number, 1);
  EXPECT_EQ(vdrChannelIdText(l[1].id), "S19.2E-1-1089-1");
  EXPECT_EQ(channelsConfText(l), ":G1\n" + channel("A", 1) + "\n:@10 G2\n");
  EXPECT_FALSE(parseChannelListing({"garbage"}, l, why));
  EXPECT_FALSE(parseChannelListing({"1 S19.2E-1-1089-1 Bad:1:2"}, l, why));
}

}  // namespace
}  // namespace sendora
