// SPDX-License-Identifier: GPL-2.0-or-later
#include "model/merge/update_merge.h"

#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "helpers.h"
#include "model/io/channel_file.h"
#include "model/format/channel_line.h"
#include "model/io/textio.h"
#include "model/document/undo.h"

namespace sendora {
namespace {

using test::render;

// name:freq:params:source:srate:vpid:apid:tpid:caid:sid:nid:tid:rid
std::string ch(const std::string& name, const std::string& sid, const std::string& vpid = "101",
               const std::string& apid = "102", const std::string& caid = "0", const std::string& source = "S19.2E") {
  // NID and TID are fixed at 1 and RID at 0, so the channel ID depends on source and SID alone:
  // ch("N1", "1") has the ID S19.2E-1-1-1-0. The PIDs choose the kind: the defaults make a TV
  // channel, a VPID of 0 makes radio, and a VPID and APID of 0 make a data channel. A caid other
  // than "0" makes it encrypted, or refused when empty.
  return name + ":11836:HC34M2S0:" + source + ":27500:" + vpid + ":" + apid + ":0:" + caid + ":" + sid + ":1:1:0";
}


// Each line gets its own newline, the last one too, so the position in the list is the line number
// the log reports.
std::string lines(std::initializer_list<std::string> lines) {
  std::string s;
  for (const std::string& l : lines) s += l + "\n";
  return s;
}

// Merges write their log by default; with this, the tests leave the log file in the user's state
// folder alone.
UpdateLogOptions noLog() {
  UpdateLogOptions l;
  l.write = false;
  return l;
}

// The open list used by most cases.
const std::string kMine = lines({":News", ch("N1", "1"), ch("N2", "2"), ":Sport", ch("S1", "3")});

// The ID is built straight from the text of a line here, then compared with the ID the parsed
// record gives.
TEST(UpdateMerge, LineChannelID) {
  struct Case {
    const char* line;
    const char* id;  // null: no channel ID
  };
  // With NID and TID both 0, a transponder number stands in for the TID: the frequency plus 100000
  // for H, 200000 for V, 300000 for L and 400000 for R, so 11836 with H gives 111836. Without a
  // polarisation, as for the C and T sources, it is the bare 11836. One of the two being set is
  // enough to keep the TID as written, even a 0 next to NID 1.
  const Case cases[] = {
      {"A:11836:HC34M2S0:S19.2E:27500:101:102:0:0:28106:1:1101:0", "S19.2E-1-1101-28106-0"},
      {"A:11836:hC34:S19.2E:27500:101:102:0:0:28106:0:0:0", "S19.2E-0-111836-28106-0"},
      {"A:11836:V:S19.2E:27500:101:102:0:0:28106:0:0:0", "S19.2E-0-211836-28106-0"},
      {"A:11836:L:S19.2E:27500:101:102:0:0:28106:0:0:0", "S19.2E-0-311836-28106-0"},
      {"A:11836:r:S19.2E:27500:101:102:0:0:28106:0:0:7", "S19.2E-0-411836-28106-7"},
      {"A:11836:M64:C:6900:101:102:0:0:28106:0:0:0", "C-0-11836-28106-0"},           // no polarisation letter
      {"A:11836::C:6900:101:102:0:0:28106:0:0:0", "C-0-11836-28106-0"},              // empty parameter field
      {"A:11836:H:S19.2E:27500:101:102:0:0:28106:0:5:0", "S19.2E-0-5-28106-0"},      // a TID of its own
      {"A:11836:H:s19.2e:27500:101:102:0:0:28106:1:1101", "s19.2e-1-1101-28106-0"},  // 12 fields, as written
      // The polarisation where VDR finds it, as the record has it: libdvbv5 writes it after the system.
      {"A:11836:S0HC34I999:S:27500:101:102:0:0:28106:0:0:0", "S-0-111836-28106-0"},
      {"A:11836:S1VC23M5N999O0:s19.2E:27500:101:102:0:0:28106:0:0:0", "s19.2E-0-211836-28106-0"},
      {"A:11836:I999B8H:T:27500:101:102:0:0:28106:0:0:0", "T-0-11836-28106-0"},
      // Lines of 9 to 12 fields as VDR reads them: NID, TID and RID 0; 9 fields
      // are its oldest form, the SID in the 9th.
      {"A:11836:H:S19.2E:27500:101:102:0:0:28106:1", "S19.2E-1-0-28106-0"},
      {"A:11836:H:S19.2E:27500:101:102:0:0:28106", "S19.2E-0-111836-28106-0"},
      {"A:11836:H:S19.2E:27500:101:102:0:28106", "S19.2E-0-111836-28106-0"},
      {"A:11836:H:S19.2E:27500:101:102:0", nullptr},
      {"   ", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    // The marker text shows that a line without an ID leaves the caller's string alone instead of
    // clearing it.
    std::string id = "untouched";
    EXPECT_EQ(lineChannelId(c.line, id), c.id != nullptr);
    EXPECT_EQ(id, c.id ? c.id : "untouched");
  }
  // The raw form and the record form agree (a line VDR refuses, such as one
  // with an empty parameter field, is no channel of the list).
  Document doc;
  for (const Case& c : cases) {
    // The rows with a lower-case orbital source are skipped: the raw form keeps the spelling of
    // the line, which the record form need not share.
    if (!c.id || std::string_view(c.line).find(":s19") != std::string_view::npos) continue;
    if (parseChannelLine(c.line).onlyVerbatim()) continue;
    EXPECT_EQ(channelId(doc.addChannelLine(c.line)->rec), lineChannelId(c.line)) << c.line;
  }
}

// A line has to pass two tests: its kind must be switched on, and it must be free unless
// freeAndPay is set. The kind comes from the PIDs: a video PID makes TV, audio alone makes radio,
// and neither makes other.
TEST(UpdateMerge, AcceptNewLine) {
  const std::string tv = ch("T", "1"), tvPay = ch("T", "1", "101", "102", "1702");
  const std::string radio = ch("R", "1", "0"), radioPay = ch("R", "1", "0", "102", "1702");
  // An empty CA field is not the same as "0": the line is turned down although nothing marks it as
  // encrypted.
  const std::string radioNoCA = ch("R", "1", "0", "102", "");
  const std::string data = ch("D", "1", "0", "0");
  // VDR's oldest form, 9 fields: the CA id in the 8th, the SID in the 9th.
  const std::string oldest = "R:11836:H:S19.2E:27500:0:102:0:5", oldestPay = "R:11836:H:S19.2E:27500:0:102:1702:5";
  struct Case {
    std::string line;
    UpdateOptions o;
    bool accepted;
  };
  const UpdateOptions start;  // TV and Radio, free only
  UpdateOptions pay = start;
  pay.freeAndPay = true;
  // Radio stays switched on here, which is why the radio line still passes while the TV line does
  // not.
  UpdateOptions other = start;
  other.tv = false;
  other.other = true;
  const Case cases[] = {
      {tv, start, true},         {tvPay, start, false},  {radio, start, true}, {radioPay, start, false},
      {radioNoCA, start, false}, {data, start, false},   {tvPay, pay, true},   {radioPay, pay, true},
      {tv, other, false},        {data, other, true},    {radio, other, true}, {oldest, start, true},
      {oldestPay, start, false}, {oldestPay, pay, true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(acceptNewLine(c.line, c.o), c.accepted) << c.line << " tv=" << c.o.tv << " pay=" << c.o.freeAndPay;
}

// A name is compared after blanks and "->" around it are dropped, but with its letter case kept.
// An "@100" prefix belongs to the name, so "Movies" alone finds nothing.
TEST(UpdateMerge, FindGroup) {
  Document doc;
  loadChannelText(doc, lines({ch("Loose", "9"), ":News", ch("N1", "1"), ":  Sport ", ":@100 Movies", ":News"}));
  // Top-level positions are Loose 0, the first News 1, Sport 2, "@100 Movies" 3 and the second
  // News 4.
  Node* news = doc.topLevel()[1].get();
  EXPECT_EQ(findGroup(doc, "News"), news);  // the first of two wins
  EXPECT_EQ(findGroup(doc, "News->"), news);
  EXPECT_EQ(findGroup(doc, " ->News-> "), news);
  EXPECT_EQ(findGroup(doc, "Sport"), doc.topLevel()[2].get());
  EXPECT_EQ(findGroup(doc, "@100 Movies"), doc.topLevel()[3].get());
  EXPECT_EQ(findGroup(doc, "news"), nullptr);
  EXPECT_EQ(findGroup(doc, "Movies"), nullptr);
  EXPECT_EQ(findGroup(doc, "Loose"), nullptr);  // channels are not groups
  EXPECT_EQ(findGroup(doc, "N1"), nullptr);
  // A group renamed in the tree is found under the name it shows and saves.
  doc.setText(doc.topLevel()[2].get(), "Football");
  EXPECT_EQ(findGroup(doc, "Football"), doc.topLevel()[2].get());
  EXPECT_EQ(findGroup(doc, "Sport"), nullptr);
}

// One merge of the list other into the open list mine. The expected tree has one entry per node:
// "#" before a group name, two blanks before a channel inside a group, and nothing before a
// channel outside any group.
struct MergeCase {
  const char* what;
  std::string mine;
  std::string other;
  UpdateOptions options;
  std::vector<std::string> tree;
  std::vector<std::string> log;  // after "Updating from ..." and the empty line
};

// Everything but the deletion stays at its default, so new channels are still added.
UpdateOptions keepOld() {
  UpdateOptions o;
  o.deleteOld = false;
  return o;
}

// Each case runs on a fresh document. A channel of the open list stays when the other list has its
// ID. Otherwise it goes, but just when the other list also holds a readable channel of the same
// source: a scan with S19.2E lines can remove S19.2E channels, while those on S13.0E stay. New
// channels go to the group of the same name in the open list, or else to Updated, which is made
// when needed and dropped at the end of the list when it stays empty.
TEST(UpdateMerge, MergeCases) {
  // Same SID as N1 and so the same channel ID under another name. One open channel answers for one
  // line of the other list, which leaves this second line as new.
  const std::string dupe = ch("N1 again", "1");
  // For the transponder number case: the open N1 has 11836 with h, which gives 111836. "Other
  // name" has H and gives the same number, so it matches; "Other pol" has V, gives 211836 and is
  // added as a new channel.
  const MergeCase cases[] = {
      {"same list: nothing changes",
       kMine,
       kMine,
       {},
       {"#News", "  N1", "  N2", "#Sport", "  S1"},
       {"no updates found"}},
      {"a match keeps the open list's fields and place",
       kMine,
       lines({":Elsewhere", ch("Renamed", "1", "999"), ":News", ch("N2", "2"), ch("S1", "3")}),
       {},
       {"#News", "  N1", "  N2", "#Sport", "  S1"},
       {"no updates found"}},
      {"old channels go, emptied groups stay",
       kMine,
       lines({ch("N2", "2")}),
       {},
       {"#News", "  N2", "#Sport"},
       {"Deleting N1 (S19.2E-1-1-1-0)", "Deleting S1 (S19.2E-1-1-3-0)"}},
      {"keep old channels",
       kMine,
       lines({ch("N2", "2")}),
       keepOld(),
       {"#News", "  N1", "  N2", "#Sport", "  S1"},
       {"no updates found"}},
      {"new channels join their group, named as written; Updated is removed again",
       kMine,
       lines({":Sport", ch("S9,S;Prov", "9"), ":News->", ch("N8", "8"), ch("N1", "1"), ch("N2", "2"), ch("S1", "3")}),
       {},
       {"#News", "  N1", "  N2", "  N8", "#Sport", "  S1", "  S9,S;Prov"},
       {"Added S9,S;Prov at Sport", "Added N8 at News"}},
      {"lines before the first group, and unknown groups, go to Updated",
       lines({":", ch("N1", "1")}),
       lines({ch("Early", "5"), ":Unknown", ch("Late", "6"), ":", ch("Empty", "7"), ch("N1", "1")}),
       {},
       {"#", "  N1", "  Empty", "#Updated", "  Early", "  Late"},
       {"Added Early at Updated", "Added Late at Updated", "Added Empty at "}},
      {"the other list holds a channel twice: the second is new",
       kMine,
       lines({":News", ch("N1", "1"), dupe, ch("N2", "2"), ch("S1", "3")}),
       {},
       {"#News", "  N1", "  N2", "  N1 again", "#Sport", "  S1"},
       {"Added N1 again at News"}},
      {"the open list holds a channel twice: the lower one goes",
       lines({":News", ch("N1", "1"), ch("Twin", "1")}),
       lines({ch("N1", "1")}),
       {},
       {"#News", "  N1"},
       {"Deleting Twin (S19.2E-1-1-1-0)"}},
      {"keys match without regard to case",
       lines({":News", ch("N1", "1")}),
       lines({ch("n1", "1", "101", "102", "0", "s19.2e")}),
       {},
       {"#News", "  N1"},
       {"no updates found"}},
      {"NID and TID 0 match through the transponder number",
       lines({":News", "N1:11836:h:S19.2E:27500:101:102:0:0:1:0:0:0"}),
       lines({"Other name:11836:HC34M2S0:S19.2E:27500:101:102:0:0:1:0:0:0",
              "Other pol:11836:VC34M2S0:S19.2E:27500:101:102:0:0:1:0:0:0"}),
       {},
       {"#News", "  N1", "#Updated", "  Other pol"},
       {"Added Other pol at Updated"}},
      {"free TV only keeps out encrypted radio and an empty CA field; Other off keeps out data",
       lines({":News", ch("N1", "1")}),
       lines({ch("N1", "1"), ch("RadioPay", "2", "0", "102", "1702"), ch("NoCA", "3", "101", "102", ""),
              ch("Data", "4", "0", "0"), ch("RadioFree", "5", "0")}),
       {},
       {"#News", "  N1", "#Updated", "  RadioFree"},
       {"Left out line 3 (NoCA): VDR refuses this line: the CA field is empty; VDR will then use no channel of "
        "this list",
        "Added RadioFree at Updated"}},
      {"an empty Updated at the end of the open list goes",
       lines({":News", ch("N1", "1"), ":Updated"}),
       lines({ch("N1", "1")}),
       {},
       {"#News", "  N1"},
       {"no updates found"}},
      {"a scan of one source deletes nothing of another",
       lines({":News", ch("N1", "1"), ch("Astra gone", "2"), ":Hotbird", ch("H1", "5", "101", "102", "0", "S13.0E"),
              ch("H2", "6", "101", "102", "0", "S13.0E")}),
       lines({ch("n1", "1", "101", "102", "0", "s19.2e")}),
       {},
       {"#News", "  N1", "#Hotbird", "  H1", "  H2"},
       {"Deleting Astra gone (S19.2E-1-1-2-0)"}},
      {"a scan of a source the list lacks deletes nothing",
       kMine,
       lines({ch("West", "9", "101", "102", "0", "S30.0W")}),
       {},
       {"#News", "  N1", "  N2", "#Sport", "  S1", "#Updated", "  West"},
       {"Added West at Updated"}},
      {"identical lines get identical answers, the first of the list too",
       lines({"kept as read", ch("N1", "1"), "kept as read"}),
       lines({"Empty source:11836:H::27500:101:102:0:0:77:1:1:0", ch("N1", "1")}),
       {},
       {"kept as read", "N1", "kept as read"},
       {"Left out line 1 (Empty source): VDR refuses this line: the source field is empty; VDR will then use no "
        "channel of this list",
        "no updates found"}},
      {"a line VDR refuses is no sign of its source in the other list",
       lines({":Hotbird", ch("H1", "5", "101", "102", "0", "S13.0E"), ch("H2", "6", "101", "102", "0", "S13.0E")}),
       lines({"Unreadable:1e3:H:S13.0E:27500:101:102:0:0:7:1:1:0", ch("N1", "1")}),
       {},
       {"#Hotbird", "  H1", "  H2", "#Updated", "  N1"},
       {"Left out line 1 (Unreadable): VDR refuses this line: the frequency field '1e3' is not a number; VDR will "
        "then use no channel of this list",
        "Added N1 at Updated"}},
      {"a line of 9 to 12 fields is a channel, matched by the ID VDR gives it",
       lines({":News", "N1:11836:H:S19.2E:27500:101:102:0:0:1:0:0:0", "N2:11836:H:S19.2E:27500:101:102:0:0:2:0:0:0"}),
       lines({"Oldest:11836:H:S19.2E:27500:101:102:0:1", "Ten:11836:H:S19.2E:27500:101:102:0:0:2",
              "New ten:11836:H:S19.2E:27500:101:102:0:0:3"}),
       {},
       {"#News", "  N1", "  N2", "#Updated", "  New ten"},
       {"Added New ten at Updated"}},
      {"an earlier Updated group is found first",
       lines({":Updated", ch("U1", "1"), ":News"}),
       lines({ch("U1", "1"), ":Updated", ch("U2", "2")}),
       {},
       {"#Updated", "  U1", "  U2", "#News"},
       {"Added U2 at Updated"}},
  };
  // The source name "other.conf" is just a label here, since the text is handed over directly; it
  // shows up in the first log line.
  for (const MergeCase& c : cases) {
    SCOPED_TRACE(c.what);
    Document doc;
    loadChannelText(doc, c.mine);
    MergeResult r = mergeListText(doc, "other.conf", c.other, c.options, noLog());
    ASSERT_TRUE(r.status) << r.status.message;
    EXPECT_EQ(render(doc), c.tree);
    // The two heading lines are the same in each case, so the table leaves them out and they are
    // put in front here.
    std::vector<std::string> log = {"Updating from other.conf", ""};
    log.insert(log.end(), c.log.begin(), c.log.end());
    EXPECT_EQ(r.log, log);
    // No undo history is enabled, and then a finished merge marks the list modified even when it
    // found no updates. With a history the flag follows the recorded step instead, as the test of
    // the ticked plan checks.
    EXPECT_TRUE(doc.modified());
    // The message tells where the log went, so it stays empty when no log is written.
    EXPECT_TRUE(r.message.empty());
    // Every channel of the open list is either deleted or kept; so is every
    // line VDR refuses.
    Document before;
    // Loaded a second time because doc has already been changed by the merge and can no longer
    // tell the old counts.
    loadChannelText(before, c.mine);
    // With N1, N2 and S1 open and N2 alone in the scan, this is 1 kept + 2 deleted = 3. Refused
    // lines of the open list count as kept, so "kept as read" twice plus N1 is also 3.
    EXPECT_EQ(r.kept + r.deleted, before.countNodes().channels + before.countNodes().refused);
    // The same sum seen from the result: what is in the list now was either there before or was
    // added.
    EXPECT_EQ(doc.countNodes().channels + doc.countNodes().refused, r.kept + r.added);
    // Each left-out line has one log entry of its own, so the number must equal the entries with
    // that beginning.
    EXPECT_EQ(r.leftOut, size_t(std::count_if(c.log.begin(), c.log.end(),
                                              [](const std::string& l) { return l.rfind("Left out ", 0) == 0; })));
  }
}

TEST(UpdateMerge, NewLinesAreKeptExactlyAndNumbered) {
  Document doc;
  loadChannelText(doc, kMine);
  // The literal is split before "B" because B is a hex digit: written in one piece, the compiler
  // would read it as part of the \xA7 escape.
  const std::string odd = "A\xC2\xA7\xC2\xA7" "B=x:11836:HC34M2S0:S19.2E:27500:101:102=deu,103=eng;106=deu:0:0:77:1:1:0";
  // Without keepOld the three open channels would go, as the other list has the same source but
  // none of their IDs, and the new channel would not get number 4.
  MergeResult r = mergeListText(doc, "other.conf", lines({":Sport", odd}), keepOld(), noLog());
  ASSERT_TRUE(r.status);
  // Sport is the last group and a new channel goes to the end of its group, so the added node is
  // the last of the list.
  Node* added = doc.last();
  EXPECT_EQ(added->text, "A\xC2\xA7\xC2\xA7" "B=x");
  EXPECT_EQ(formatChannelLine(added->rec), odd);
  // N1, N2 and S1 have the numbers 1 to 3; the merge has to renumber for the new channel to follow
  // them.
  EXPECT_EQ(added->rec.number, 4);
  EXPECT_EQ(r.added, 1u);
}

// The other list is read as Open reads it: blank-only lines are skipped,
// blanks around a line (a group line's too) do not count.
TEST(UpdateMerge, ReadsTheOtherListAsOpenDoes) {
  // Blanks, tabs and empty lines stand before, between and after the three real lines, and the
  // group line and the S1 line are indented.
  const std::string scan = "  \t\n\n   :Sport\n " + ch("S1", "3") + "\n" + ch("S7", "7") + " \t\n \n";
  Document opened;
  loadChannelText(opened, scan);
  // First the reading on its own: this is what opening the text gives, as the measure for the
  // merge below.
  EXPECT_EQ(render(opened), (std::vector<std::string>{"#Sport", "  S1", "  S7"}));

  Document doc;
  loadChannelText(doc, kMine);
  MergeResult r = mergeListText(doc, "other.conf", scan, {}, noLog());
  ASSERT_TRUE(r.status) << r.status.message;
  // S1 matches in spite of the blank before its line. N1 and N2 are missing from a scan of their
  // own source and go, which leaves News empty.
  EXPECT_EQ(render(doc), (std::vector<std::string>{"#News", "#Sport", "  S1", "  S7"}));
  // The blanks after the line are gone too; the saved form is exactly the line without them.
  EXPECT_EQ(formatChannelLine(doc.last()->rec), ch("S7", "7"));
}

// A line of the other list that VDR refuses is never added: with it in the
// list VDR would number no channel at all. The update goes on without it,
// and the log and the counts say so.
TEST(UpdateMerge, LeavesOutLinesVdrRefuses) {
  struct Case {
    std::string line;
    const char* why;  // the reason in the log
  };
  const Case cases[] = {
      {"Exp:1e3:H:S19.2E:27500:101:102:0:0:7:1:1:0", "the frequency field '1e3' is not a number"},
      {"NoParams:11836::S19.2E:27500:101:102:0:0:7:1:1:0", "the parameter field is empty"},
      {"NoSid:11836:H:S19.2E:27500:101:102:0:0::1:1:0", "the SID field '' is not a number"},
      {"SidZero:11836:H:S19.2E:27500:101:102:0:0:0:1:1:0", "the SID is 0, which gives no valid channel ID"},
      {"Short:11836:H:S19.2E:27500", "the line has only 5 fields"},
      {"x", "the line has only 1 field"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    Document doc;
    loadChannelText(doc, kMine);
    // Apart from the refused line, the other list repeats all three open channels, so nothing is
    // added or deleted and the saved text must come out the same.
    const std::string before = formatDocument(doc);
    MergeResult r = mergeListText(doc, "other.conf",
                                  lines({":News", c.line, ch("N1", "1"), ch("N2", "2"), ch("S1", "3")}), {}, noLog());
    ASSERT_TRUE(r.status) << r.status.message;
    EXPECT_EQ(formatDocument(doc), before);
    EXPECT_EQ(r.leftOut, 1u);
    EXPECT_EQ(r.added, 0u);
    // The log names the line by its text up to the first colon. For "x" there is none: find gives
    // npos and substr then takes the whole line.
    const std::string name = c.line.substr(0, c.line.find(':'));
    EXPECT_EQ(r.log, (std::vector<std::string>{"Updating from other.conf", "",
                                               "Left out line 2 (" + name + "): VDR refuses this line: " + c.why +
                                                   "; VDR will then use no channel of this list",
                                               "no updates found"}));
    // The counts shown to the user mention the left-out line as well, beside the 3 channels kept.
    EXPECT_EQ(updateCountsText(r).english(),
              "0 channels added, 0 deleted, 3 kept; 1 lines of the other list left out: VDR refuses them");
  }
}

// A scan large enough to be read on several threads, a piece at a time:
// the same lines left out, in line order, across the pieces' ends.
TEST(UpdateMerge, LeavesOutTheSameLinesOfALargeScan) {
  std::string scan = ":Scan\n";
  std::vector<std::string> expected = {"Updating from other.conf", ""};
  // 24581 channels. All of their numbers fit in a 16-bit SID, so the good lines each get a valid
  // and different one.
  const size_t count = 3 * 8192 + 5;
  size_t refused = 0;
  for (size_t i = 1; i <= count; ++i) {
    // Refused are each thousandth line, two neighbours at 2047 and 2048, and the very last one.
    // That makes 24 + 2 + 1 = 27 left out and 24554 added.
    const bool bad = i % 1000 == 0 || i == 2047 || i == 2048 || i == count;
    // A SID of 0 is the one thing wrong with a bad line, so each refusal has the same reason in
    // the log.
    scan += ch("C" + std::to_string(i), bad ? "0" : std::to_string(i)) + "\n";
    if (!bad) continue;
    ++refused;
    expected.push_back("Left out line " + std::to_string(i + 1) + " (C" + std::to_string(i) +
                       "): VDR refuses this line: the SID is 0, which gives no valid channel ID; VDR will then use "
                       "no channel of this list");
  }
  // The open list is empty, so each accepted line is an addition and nothing can match or be
  // deleted.
  Document doc;
  MergeResult r = mergeListText(doc, "other.conf", scan, {}, noLog());
  ASSERT_TRUE(r.status);
  EXPECT_EQ(r.leftOut, refused);
  EXPECT_EQ(r.added, count - refused);
  // The left-out lines come first in the log, before the thousands of "Added" lines, which are cut
  // off here. A log that is too short would be filled up with empty strings and fail the
  // comparison.
  r.log.resize(expected.size());
  EXPECT_EQ(r.log, expected);
}

// An update that stops leaves the list as it was, modified flag included.
TEST(UpdateMerge, StopsBeforeAnyChange) {
  // Both starting values are needed: beginning with false shows that the flag is not set,
  // beginning with true that it is not cleared.
  for (bool modified : {false, true}) {
    SCOPED_TRACE(modified);
    Document doc;
    loadChannelText(doc, kMine);
    doc.setModified(modified);
    const std::string before = formatDocument(doc);
    // This form reads the other list from a path, and a file that cannot be read ends the update
    // before the document is touched.
    MergeResult missing = mergeList(doc, "/nonexistent/scan.conf", {});
    EXPECT_FALSE(missing.status);
    // The message has to name the path, so that the user can tell which file was meant.
    EXPECT_NE(missing.status.message.find("/nonexistent/scan.conf"), std::string::npos);
    EXPECT_EQ(formatDocument(doc), before);
    EXPECT_EQ(doc.modified(), modified);
  }
}

// The plan names exactly the channels that would go and changes nothing;
// a plan not applied leaves the list (and its modified flag) as it was.
TEST(UpdateMerge, PlansTheChannelsItWouldDelete) {
  // Keep is in both lists, New is in the other one alone, and Gone and "Also gone" share the
  // source of the scan but are not in it.
  const std::string mine = lines({":G", ch("Keep", "1"), ch("Gone", "2"), ch("Also gone", "3")});
  const std::string other = lines({ch("Keep", "1"), ch("New", "9")});
  for (bool apply : {false, true}) {
    Document doc;
    loadChannelText(doc, mine);
    const std::string before = formatDocument(doc);
    UpdatePlan plan = planUpdate(doc, "other.conf", other, {});
    std::vector<std::string> asked;
    // The plan points at nodes of the open document, so the texts are copied while those nodes
    // still exist; applying the plan takes them out of the list.
    for (const Node* n : plan.deleting) asked.push_back(n->text);
    EXPECT_EQ(asked, (std::vector<std::string>{"Gone", "Also gone"}));
    EXPECT_EQ(formatDocument(doc), before);
    EXPECT_FALSE(doc.modified());
    EXPECT_TRUE(plan.status);
    // The counts and the log are already filled in by the plan and say what would happen if all of
    // it were applied.
    EXPECT_EQ(plan.result.added, 1u);
    EXPECT_EQ(plan.result.deleted, 2u);
    EXPECT_EQ(plan.result.log, (std::vector<std::string>{"Updating from other.conf", "", "Added New at Updated",
                                                         "Deleting Gone (S19.2E-1-1-2-0)",
                                                         "Deleting Also gone (S19.2E-1-1-3-0)"}));
    if (!apply) continue;
    // Without a selection the whole plan is applied. The plan is moved in and is not used again
    // afterwards.
    MergeResult r = applyUpdate(doc, std::move(plan));
    EXPECT_TRUE(r.status);
    EXPECT_TRUE(doc.modified());
    EXPECT_EQ(r.added, 1u);
    EXPECT_EQ(render(doc), (std::vector<std::string>{"#G", "  Keep", "#Updated", "  New"}));
  }
  // Nothing to delete, or "delete old channels" off: nothing to ask about.
  Document doc;
  loadChannelText(doc, mine);
  UpdateOptions keep;
  keep.deleteOld = false;
  // A list planned against itself matches throughout, so the first call has no channel left to
  // delete; in the second the option keeps Gone and "Also gone".
  EXPECT_TRUE(planUpdate(doc, "other.conf", mine, {}).deleting.empty());
  EXPECT_TRUE(planUpdate(doc, "other.conf", other, keep).deleting.empty());
}

// The ticked entries of a plan, and nothing else, are applied as one undo step;
// the counts and the log tell what was applied and what the user declined.
TEST(UpdateMerge, AppliesTheTickedPartOfAPlan) {
  // Kept as read (7 fields short of a full line, odd blanks) so that the
  // undo has something to get back byte for byte.
  const std::string mine = lines({":News ", ch("N1", "1"), ch("N2", "2"), "  :Sport", ch("S1", "3"),
                                  "S2:11836:HC34M2S0:S19.2E:27500:101:102:0:0:4:1:1"});
  // N8 joins News, U9 goes to a new group Updated; N2 and S2 go.
  const std::string other = lines({":News", ch("N1", "1"), ch("N8", "8"), ":Unknown", ch("U9", "9"), ch("S1", "3")});
  // Additions come before deletions, each in list order; the flags in the cases below follow the
  // same order.
  const std::vector<std::string> planLog = {"Added N8 at News", "Added U9 at Updated", "Deleting N2 (S19.2E-1-1-2-0)",
                                            "Deleting S2 (S19.2E-1-1-4-0)"};
  struct Case {
    const char* what;
    // Two rows of ticks: the first for the plan's additions, the second for its deletions, by
    // position. {{true, false}, {false, true}} would add N8 and delete S2. A selection with no
    // ticks at all takes nothing, unlike a call without a selection, which applies the whole plan.
    UpdatePlan::Selection selection;
    std::vector<std::string> tree;
    size_t added, deleted, kept;
    // One flag per plan line: true when the line is logged as planned, false when it is logged as
    // unticked.
    std::vector<bool> logTaken;  // per line of planLog
  };
  // The open list has 4 channels, so deleted + kept is 4 in each row. The group Updated appears
  // just where U9 is ticked, because N8 finds its group News in the open list.
  const Case cases[] = {
      {"all", {{true, true}, {true, true}}, {"#News", "  N1", "  N8", "#Sport", "  S1", "#Updated", "  U9"}, 2, 2, 2,
       {true, true, true, true}},
      {"none", {{false, false}, {false, false}}, {"#News", "  N1", "  N2", "#Sport", "  S1", "  S2"}, 0, 0, 4,
       {false, false, false, false}},
      {"an empty selection takes nothing", {}, {"#News", "  N1", "  N2", "#Sport", "  S1", "  S2"}, 0, 0, 4,
       {false, false, false, false}},
      {"the addition to a group of the list only: no group Updated",
       {{true, false}, {false, false}},
       {"#News", "  N1", "  N2", "  N8", "#Sport", "  S1", "  S2"},
       1, 0, 4, {true, false, false, false}},
      {"the addition to Updated and one deletion",
       {{false, true}, {false, true}},
       {"#News", "  N1", "  N2", "#Sport", "  S1", "#Updated", "  U9"},
       1, 1, 3, {false, true, false, true}},
      {"deletions only", {{false, false}, {true, false}}, {"#News", "  N1", "#Sport", "  S1", "  S2"}, 0, 1, 3,
       {false, false, true, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Document doc;
    loadChannelText(doc, mine);
    const std::string before = formatDocument(doc);
    // Enabled after loading, so the steps counted below come from the update alone.
    UndoHistory& history = doc.enableUndo();
    UpdatePlan plan = planUpdate(doc, "dir/other.conf", other, {});
    // The ticks work by position, so the plan must hold exactly two additions and two deletions
    // before a selection means anything.
    ASSERT_EQ(plan.additions.size(), 2u);
    ASSERT_EQ(plan.deleting.size(), 2u);
    MergeResult r = applyUpdate(doc, std::move(plan), c.selection);
    ASSERT_TRUE(r.status);
    EXPECT_EQ(render(doc), c.tree);
    EXPECT_EQ((std::vector<size_t>{r.added, r.deleted, r.kept}), (std::vector<size_t>{c.added, c.deleted, c.kept}));
    std::vector<std::string> log = {"Updating from dir/other.conf", ""};
    for (size_t i = 0; i < planLog.size(); ++i) {
      const std::string& line = planLog[i];
      // An unticked line stays in the log with a new beginning: "Added " (6 characters) or
      // "Deleting " (9) is cut off. "Deleting N2 (S19.2E-1-1-2-0)" becomes "Not deleted
      // (unticked): N2 (S19.2E-1-1-2-0)".
      const bool added = line.rfind("Added ", 0) == 0;
      if (c.logTaken[i])
        log.push_back(line);
      else
        log.push_back((added ? "Not added (unticked): " : "Not deleted (unticked): ") +
                      line.substr(added ? 6 : 9));
    }
    EXPECT_EQ(r.log, log);
    // One step; a selection that changes nothing leaves no step behind.
    const bool changed = c.added + c.deleted > 0;
    // With a history enabled, the flag is set when the update recorded a step and stays clear when
    // it took nothing.
    EXPECT_EQ(doc.modified(), changed);
    ASSERT_EQ(history.count(), changed ? 1u : 0u);
    if (changed) {
      // The step is named after the file alone, without its folder "dir/", while the log's first
      // line keeps the path as given.
      EXPECT_EQ(history.undoMessage().english(), "Update from 'other.conf'");
      history.undo();
    }
    // Holds for both ways here: after the undo, and where nothing was applied. It compares the
    // saved text, so the odd blanks and the short S2 line must come back as they were read.
    EXPECT_EQ(formatDocument(doc), before);
  }
}

// Sets environment variables for one test and puts them back after it.
class EnvGuard {
 public:
  using Values = std::vector<std::pair<const char*, const char*>>;
  // Values may name XDG_STATE_HOME and HOME; another variable would be set but not put back, since
  // these two are the ones saved.
  explicit EnvGuard(const Values& values) {
    // Both are removed first, so a case that lists one variable sees the other as missing,
    // whatever the environment of the test run holds.
    for (const char* name : {"XDG_STATE_HOME", "HOME"}) {
      const char* v = std::getenv(name);
      // The value is copied because the pointer from getenv may go bad once the environment
      // changes. An empty optional means the variable was not set, which is not the same as set to
      // "".
      m_saved.emplace_back(name, v ? std::optional<std::string>(v) : std::nullopt);
      unsetenv(name);
    }
    for (const auto& [name, value] : values) setenv(name, value, 1);
  }
  // A variable that was missing before is removed again, not set to an empty text.
  ~EnvGuard() {
    for (const auto& [name, value] : m_saved) {
      if (value)
        setenv(name, value->c_str(), 1);
      else
        unsetenv(name);
    }
  }

 private:
  std::vector<std::pair<const char*, std::optional<std::string>>> m_saved;
};

// A file that cannot be opened reads as an empty string, so a missing log shows up as a failed
// comparison and not as an error of its own.
std::string readFile(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

// The log's folder is the user's own, never a shared one.
TEST(UpdateLogFile, LogDir) {
  // The last resort for the folder is the home directory in the account database, which the HOME
  // variable does not influence. It is read for the effective user.
  struct passwd* pw = getpwuid(geteuid());
  ASSERT_NE(pw, nullptr);
  // Copied into a string of its own, as getpwuid may reuse its storage, with one slash at the end
  // whether or not the entry has one.
  const std::string account = std::string(pw->pw_dir) + (std::string(pw->pw_dir).ends_with('/') ? "" : "/");
  struct Case {
    EnvGuard::Values env;
    std::string dir;
  };
  // XDG_STATE_HOME wins over HOME, but each counts just when it is an absolute path: a relative or
  // empty value is passed over for the next choice. A slash at the end of the value is not
  // doubled.
  const Case cases[] = {
      {{{"XDG_STATE_HOME", "/s"}, {"HOME", "/h"}}, "/s/sendora/"},
      {{{"XDG_STATE_HOME", "/s/"}}, "/s/sendora/"},
      {{{"XDG_STATE_HOME", "relative"}, {"HOME", "/h"}}, "/h/.local/state/sendora/"},
      {{{"XDG_STATE_HOME", ""}, {"HOME", "/h/"}}, "/h/.local/state/sendora/"},
      {{{"HOME", "relative"}}, account + ".local/state/sendora/"},
      {{}, account + ".local/state/sendora/"},
  };
  for (const Case& c : cases) {
    // Lives for one round of the loop, so each case starts from the real environment again.
    EnvGuard env(c.env);
    EXPECT_EQ(logDir(), c.dir);
    EXPECT_EQ(defaultLogPath(), c.dir + "sndout.txt");
  }
}

// Gives each test a new folder of its own under /tmp and removes it with its contents afterwards.
class UpdateLogDir : public ::testing::Test {
 protected:
  void SetUp() override {
    // A writable array, because mkdtemp puts the folder's real name in place of the X characters.
    char t[] = "/tmp/sndlogXXXXXX";
    ASSERT_NE(mkdtemp(t), nullptr);
    m_dir = t;
  }
  void TearDown() override { std::system(("rm -rf '" + m_dir + "'").c_str()); }
  std::string m_dir;
};

TEST_F(UpdateLogDir, WritesToTheStateFolderAndReplacesAPlantedLink) {
  // The victim is the file the planted link points at; it has to keep its contents through all
  // rounds.
  const std::string victim = m_dir + "/victim";
  const std::string state = m_dir + "/state";
  const std::string logPath = state + "/sendora/sndout.txt";
  // Moves the default log into the test's folder. The state folder does not exist yet, so the
  // first merge has to make it and the one inside it.
  EnvGuard env(EnvGuard::Values{{"XDG_STATE_HOME", state.c_str()}});
  // The folders are made for the user alone.
  {
    Document doc;
    loadChannelText(doc, kMine);
    // No log options are given, so the log is written to the default path.
    MergeResult r = mergeListText(doc, "/scans/new.conf", lines({ch("N1", "1")}), {});
    ASSERT_TRUE(r.logWritten) << r.logStatus.message;
    for (const std::string& folder : {state, state + "/sendora"}) {
      struct stat st;
      ASSERT_EQ(stat(folder.c_str(), &st), 0);
      // The mask 07777 takes in the special bits as well as the permissions, so the mode must be
      // 0700 and nothing more.
      EXPECT_EQ(st.st_mode & 07777, 0700u) << folder;
    }
  }
  // The default log however it is named: left to the merge, given as the
  // window gives it, or through another spelling of its folder.
  for (const std::string& given : {std::string(), defaultLogPath(), state + "/./sendora/sndout.txt"}) {
    SCOPED_TRACE(given);
    {
      std::ofstream f(victim);
      f << "precious\n";
    }
    // A regular log file is left from the merge before, and symlink fails when the name is already
    // taken.
    unlink(logPath.c_str());
    ASSERT_EQ(symlink(victim.c_str(), logPath.c_str()), 0);
    Document doc;
    loadChannelText(doc, kMine);
    UpdateLogOptions log;
    log.path = given;
    // The same three channels as the open list, so the log has a short and fixed text in each
    // round.
    MergeResult r =
        mergeListText(doc, "/scans/new.conf", lines({ch("N1", "1"), ch("N2", "2"), ch("S1", "3")}), {}, log);
    ASSERT_TRUE(r.status);
    EXPECT_TRUE(r.logWritten);
    // The message repeats the path as it was given, "/./" included, and names the default path
    // when none was given.
    EXPECT_EQ(r.message.english(), "Log saved to " + (given.empty() ? logPath : given));
    // The log has its full text under its own name while the victim is unchanged, so the link was
    // replaced and not written through.
    EXPECT_EQ(readFile(logPath), "Updating from /scans/new.conf\n\nno updates found\n");
    EXPECT_EQ(readFile(victim), "precious\n");
    struct stat st;
    // lstat looks at the entry itself. stat would follow a link left in place and report the
    // victim, which is a regular file too.
    ASSERT_EQ(lstat(logPath.c_str(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
  }
}

TEST_F(UpdateLogDir, OwnPathAndFailure) {
  Document doc;
  loadChannelText(doc, kMine);
  // A path of the user's own choosing is a new file too: a link found
  // there is replaced, its file not written.
  UpdateLogOptions log;
  log.path = m_dir + "/update.txt";
  // The link points at a file that does not exist. Writing through it would create real.txt in the
  // test's folder, which is what the check below rules out.
  ASSERT_EQ(symlink("real.txt", log.path.c_str()), 0);
  // N2 matches, S7 joins Sport, and N1 and S1 go because the scan has their source but not their
  // IDs.
  MergeResult r = mergeListText(doc, "scan.conf", lines({ch("N2", "2"), ":Sport", ch("S7", "7")}), {}, log);
  ASSERT_TRUE(r.status);
  struct stat st;
  ASSERT_EQ(lstat(log.path.c_str(), &st), 0);
  EXPECT_TRUE(S_ISREG(st.st_mode));
  EXPECT_FALSE(std::filesystem::exists(m_dir + "/real.txt"));
  EXPECT_EQ(
      readFile(log.path),
      "Updating from scan.conf\n\nAdded S7 at Sport\nDeleting N1 (S19.2E-1-1-1-0)\nDeleting S1 (S19.2E-1-1-3-0)\n");
  EXPECT_EQ(r.message.english(), "Log saved to " + log.path);

  // A log that cannot be written is reported; the merge result stays.
  const std::string plain = m_dir + "/plain";
  // An empty regular file stands where the state folder should be, so the folder "sendora" cannot
  // be made inside it, whatever rights the user has.
  std::ofstream(plain).close();
  EnvGuard env(EnvGuard::Values{{"XDG_STATE_HOME", plain.c_str()}});
  Document other;
  loadChannelText(other, kMine);
  MergeResult failed = mergeListText(other, "scan.conf", lines({ch("N2", "2")}), {});
  // The status of the merge and that of the log are separate: the list is updated although the log
  // failed.
  ASSERT_TRUE(failed.status);
  EXPECT_FALSE(failed.logWritten);
  // The message for the user names the log's folder, while logStatus has the step that failed and
  // the system's reason.
  EXPECT_EQ(failed.message.english(), "Failed to write log to " + plain + "/sendora/");
  EXPECT_EQ(failed.logStatus.message, "Could not write " + plain + "/sendora: Not a directory");
  EXPECT_EQ(render(other), (std::vector<std::string>{"#News", "  N2", "#Sport"}));
  // The merge is not taken back when the log fails, so the list still counts as changed and has to
  // be saved.
  EXPECT_TRUE(other.modified());
}

}  // namespace
}  // namespace sendora
