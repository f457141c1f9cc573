// SPDX-License-Identifier: GPL-2.0-or-later
#include "model/vdr/vdr_check.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "model/io/channel_file.h"
#include "model/io/textio.h"

namespace sendora {
namespace {

using What = VdrLineReading::What;
using K = VdrProblemKind;

// A good satellite line whose fields the cases below replace one at a time.
std::string sat(int field, std::string_view value) {
  // The template holds all 13 fields, field 1 at index 0. The line reads as a channel with no
  // notes, so a case that replaces one field shows the effect of that field alone. Its channel ID
  // comes out as S19.2E-1-1101-28106.
  std::vector<std::string> f = {"Alpha TV;Beta Media", "11836", "HC34M2S0", "S19.2E", "27500", "101",
                                "102=deu,103=mis;106=deu", "104", "0", "28106", "1", "1101", "0"};
  // Fields count from 1 to 13 as in the expected messages; 0 would wrap round to a huge index. The
  // value goes in unescaped, so a colon in it adds fields: "0:extra:more" in field 13 gives a line
  // of 15 fields.
  f[size_t(field) - 1] = std::string(value);
  std::string line;
  // The colon goes before each field but the first, so an empty first field leaves a line that
  // starts with a colon, the mark of a group line.
  for (size_t i = 0; i < f.size(); ++i) line += (i ? ":" : "") + f[i];
  return line;
}

// One row of the table: a line and the reading expected of it. An empty kinds list demands a
// reading without any note; an empty reason only leaves the wording unchecked.
struct LineCase {
  std::string line;
  What what;
  std::vector<K> kinds;  // the kinds of the notes, in order
  std::string reason;    // a part of the first note
};

// Holds no state; it ties the row type to the parameterized test below.
class ReadLineAsVdrTest : public testing::TestWithParam<LineCase> {};

TEST_P(ReadLineAsVdrTest, ReadsAsVdrDoes) {
  const LineCase& c = GetParam();
  VdrLineReading r = readLineAsVdr(c.line);
  // The casts to int let a failure print the two values as plain numbers. The line is streamed
  // along because the name of a parameterized case shows only its index.
  EXPECT_EQ(int(r.what), int(c.what)) << c.line;
  std::vector<K> kinds;
  for (const auto& n : r.notes) kinds.push_back(n.kind);
  // Whole lists are compared, so a missing note, an extra one or a changed order fails the case.
  EXPECT_EQ(kinds, c.kinds) << c.line;
  if (!c.reason.empty()) {
    // The mismatch reported above does not end the test, so this stops it before notes[0] is read
    // from an empty list.
    ASSERT_FALSE(r.notes.empty()) << c.line;
    // A substring is enough, which leaves the rest of the sentence free to change. Notes after the
    // first are checked by kind only.
    EXPECT_NE(r.notes[0].reason.english().find(c.reason), std::string::npos) << r.notes[0].reason.english();
  }
}

// Some expected values follow from number widths: the CA id 11702 is hexadecimal and keeps its low
// 16 bits, 1702, and the RID 4294967297 is 2^32 + 1, which leaves 1 in 32 bits. The last row
// passes the length 6 explicitly because its text starts with a zero byte, where a plain C string
// would end; the junk behind that byte must not change the reading.
const LineCase kLineCases[] = {
    {sat(1, "Alpha TV;Beta Media"), What::Channel, {}, ""},
    {"", What::Empty, {}, ""},
    {" \t\r", What::Empty, {}, ""},
    {":@100 Sports", What::Group, {}, ""},
    {":", What::Group, {}, ""},
    // Lines VDR refuses.
    {"A:1:2", What::Refused, {K::Refused}, "the line has only 3 fields"},
    {"garbage", What::Refused, {K::Refused}, "the line has only 1 field"},
    {"# a comment", What::Refused, {K::Refused}, "only 1 field"},
    {sat(2, "abc"), What::Refused, {K::Refused}, "the frequency field 'abc' is not a number"},
    {sat(2, "11836.5"), What::Refused, {K::Refused}, "the frequency field '11836.5' is not a number"},
    {sat(2, ""), What::Refused, {K::Refused}, "the frequency field is empty"},
    {sat(3, ""), What::Refused, {K::Refused}, "the parameter field is empty"},
    {sat(4, ""), What::Refused, {K::Refused}, "the source field is empty"},
    {sat(5, "x"), What::Refused, {K::Refused}, "the symbol rate field 'x' is not a number"},
    {sat(6, ""), What::Refused, {K::Refused}, "the video PID field is empty"},
    {sat(6, "x"), What::Refused, {K::Refused}, "the video PID field 'x' is not a number"},
    {sat(6, "101+x"), What::Refused, {K::Refused}, "video PID"},
    {sat(7, ""), What::Refused, {K::Refused}, "the audio PID field is empty"},
    {sat(8, ""), What::Refused, {K::Refused}, "the teletext PID field is empty"},
    {sat(8, " "), What::Refused, {K::Refused}, "the teletext PID field ' ' is not a number"},
    {sat(9, ""), What::Refused, {K::Refused}, "the CA field is empty"},
    {sat(10, "0"), What::Refused, {K::Refused}, "the SID is 0"},
    {sat(10, "x"), What::Refused, {K::Refused}, "the SID field 'x' is not a number"},
    {"X:11836:H:S19.2E:27500:101:102:104:0", What::Refused, {K::Refused}, "only 9 fields"},
    {"X:0:M64:C:6900:101:102:104:0:28106:0:0:0", What::Refused, {K::Refused}, "no valid channel ID"},
    {"\xEF\xBB\xBF:Group", What::Refused, {K::Refused}, "VDR refuses this line"},
    // Read, but written back with something lost.
    {sat(4, "s19.2E"), What::Channel, {K::Changed}, "does not know the source 's19.2E'"},
    {sat(4, "S19,2E"), What::Channel, {K::Changed}, "does not know the source"},
    {sat(4, "S19.25E"), What::Channel, {K::Changed}, "as 'S192.5E'"},
    {sat(4, "CX"), What::Channel, {K::Changed}, "as 'C'"},
    {sat(9, "100,101,102,103,104,105,106,107,108,109,10A,10B,10C"), What::Channel, {K::Changed}, "13 CA ids"},
    {sat(9, "0,1702"), What::Channel, {K::Changed}, "first CA id of FF or less"},
    {sat(9, "17G2"), What::Channel, {K::Changed}, "the CA id '17G2' as '17'"},
    {sat(9, "11702"), What::Channel, {K::Changed}, "does not fit 16 bits: VDR keeps '1702'"},
    {sat(11, "x"), What::Channel, {K::Changed}, "cannot read the NID field 'x' as a number and takes NID, TID and RID as 0"},
    {sat(11, "1x"), What::Channel, {K::Changed}, "reads the NID field '1x' as 1 and takes TID and RID as 0"},
    {sat(13, "4294967297"), What::Channel, {K::Changed}, "reads the RID '4294967297' as 1"},
    {sat(6, "101x"), What::Channel, {K::Changed}, "as '101=2'"},
    {sat(7, "abc,102"), What::Channel, {K::Changed}, "drops the audio entry 'abc'"},
    {sat(7, "102=deuengfra"), What::Channel, {K::Changed}, "to 'deuengf'"},
    {"X:11836:H:S19.2E:27500:101:102:104:1702", What::Channel, {K::Changed}, "oldest format"},
    {sat(7, "1203@3"), What::Channel, {K::Changed}, "PID 1203 of the default type 4"},
    {sat(7, "0;1206@3"), What::Channel, {K::Changed}, "of the default type 106"},
    {sat(8, "2321;0,2330"), What::Channel, {K::Changed}, "VDR writes none of the subtitle PIDs"},
    {sat(1, ","), What::Channel, {K::Changed}, "holds no name"},
    {sat(13, "0:extra:more"), What::Channel, {K::Changed}, "VDR drops the fields after the 13th"},
    // Kept as written, but the DVB devices cannot tune it as given.
    {"X:514000:A1B8C23D12G4M16T8Y0:T:0:101:102:0:0:1:2:3:0", What::Channel, {K::Tuning}, "letter 'A'"},
    {"X:330:M3000:C:6900:101:102:0:0:1:1:1:0", What::Channel, {K::Tuning}, "'M3000'"},
    {"X:330:C13M64:C:6900:101:102:0:0:1:1:1:0", What::Channel, {K::Tuning}, "'C13'"},
    // The message names the tail VDR ignores.
    {"X:11836:hC23E35M8:S19.2E:27500:101:102:0:0:1:1:1:0", What::Channel, {K::Tuning}, "letter 'E': they stop reading there and ignore 'E35M8'"},
    {"X:330:C0Gx4M64:C:6900:101:102:0:0:1:1:1:0", What::Channel, {K::Tuning}, "no number they can read after the parameter 'G': they stop reading there and ignore 'Gx4M64'"},
    {sat(3, " "), What::Channel, {K::Tuning}, "letter ' '"},
    // Values the editor's choice boxes offer but VDR 2.6's tables lack.
    {"X:474000:B999M16:T:0:101:102:0:0:1:2:3:0", What::Channel, {K::Tuning}, "'B999'"},
    {"X:330:M0:C:6900:101:102:0:0:1:1:1:0", What::Channel, {K::Tuning}, "'M0'"},
    {"X:474000:B1712G19256S1T32:T:0:101:102:0:0:1:2:3:0", What::Channel, {}, ""},
    // Read the same and written back without loss.
    {sat(4, "S19E"), What::Channel, {}, ""},
    {sat(4, "S5W"), What::Channel, {}, ""},
    {sat(4, "I"), What::Channel, {}, ""},
    {sat(3, "hC34"), What::Channel, {}, ""},
    {sat(9, "0"), What::Channel, {}, ""},
    {sat(9, "1702,17ff"), What::Channel, {}, ""},
    {sat(7, "0;106"), What::Channel, {}, ""},
    {sat(7, "1203@4,1204=deu@3"), What::Channel, {}, ""},
    {sat(1, ";Prov"), What::Channel, {}, ""},
    {sat(6, "5101+5101"), What::Channel, {}, ""},
    {"X:12:IPTV|S1P0|UDP|239.0.2.60|8208:P:0:101:102:0:0:1:1:0:0", What::Channel, {}, ""},
    {"X:11836:H:S19.2E:27500:101:102:104:0:28106:1:1101", What::Channel, {}, ""},
    {"X:11836:H:S19.2E:27500:101:102:104:0:28106", What::Channel, {}, ""},
    {sat(1, "Alpha TV;Beta Media") + "\r", What::Channel, {}, ""},
    {sat(1, "Alpha TV;Beta Media") + std::string("\0:junk", 6), What::Channel, {}, ""},
};
// Cases are numbered by their place in the table, so a row put in the middle renumbers those after
// it. New rows need no other change.
INSTANTIATE_TEST_SUITE_P(Lines, ReadLineAsVdrTest, testing::ValuesIn(kLineCases));

// With NID and TID both 0, the TID's place in the ID is taken by a number made from the frequency.
// On satellite the polarization is added in: 11836 gives 111836 for h and 211836 for V. The
// terrestrial 514000000 is brought down to 514. A RID appears as a fifth part only when it is not
// 0, and an unknown source leaves the first part empty.
TEST(VdrChannelIdTest, UsesTheTransponderWhenNidAndTidAreZero) {
  struct Case {
    std::string line;
    std::string id;
  } cases[] = {
      {sat(1, "A"), "S19.2E-1-1101-28106"},
      {"X:11836:h:S19.2E:27500:101:102:0:0:28106:0:0:0", "S19.2E-0-111836-28106"},
      {"X:11836:C34V:S19.2E:27500:101:102:0:0:28106:0:0:0", "S19.2E-0-211836-28106"},
      {"X:514000000:B8:T:0:101:102:0:0:5:0:0:7", "T-0-514-5-7"},
      {"X:12:IPTV|x:P:0:101:102:0:0:5:0:0:0", "P-0-12-5"},
      {sat(4, "S5W"), "S5.0W-1-1101-28106"},
      {sat(4, "s19.2E"), "-1-1101-28106"},
  };
  for (const Case& c : cases) {
    VdrLineReading r = readLineAsVdr(c.line);
    // A line that is no channel has no ID worth comparing. A failure here ends the whole test, so
    // the later cases do not run.
    ASSERT_EQ(r.what, What::Channel) << c.line;
    EXPECT_EQ(vdrChannelIdText(r.id), c.id) << c.line;
  }
}

TEST(CheckTextForVdrTest, ReportsLaterDuplicatesAndCountsLinesAsVdr) {
  const std::string a = sat(1, "A");
  // The lines, counted from 1: the group, A, B, a blank line, X, Y, Z, the line with SID 0, and A
  // again. The blank line counts, as does the last line, which has no line end. Line ends are
  // mixed on purpose, "\r\n" and "\n".
  const std::string text = ":Group\r\n" + a + "\r\n" + sat(1, "B") + "\n\n" +
                           "X:11836:h:S19.2E:27500:101:102:0:0:28106:0:0:0\r\n" +
                           "Y:11836:v:S19.2E:27500:101:102:0:0:28106:0:0:0\r\n" +
                           "Z:11836:H:S19.2E:27500:101:102:0:0:28106:0:0:0\r\n" + sat(10, "0") + "\r\n" + a;
  std::vector<VdrProblem> p = checkTextForVdr(text);
  // Fatal because the checks below index p[0] to p[3].
  ASSERT_EQ(p.size(), 4u);
  EXPECT_EQ(p[0].line, 3u);
  EXPECT_EQ(p[0].kind, K::Deleted);
  // B differs from A in name only, and the name is no part of the ID. The message points back to
  // the line that holds the ID first.
  EXPECT_NE(p[0].reason.english().find("S19.2E-1-1101-28106 of line 2"), std::string::npos) << p[0].reason.english();
  EXPECT_EQ(p[1].line, 7u);  // h and H are the same transponder, v is not
  EXPECT_EQ(p[1].kind, K::Deleted);
  EXPECT_EQ(p[2].line, 8u);
  EXPECT_EQ(p[2].kind, K::Refused);
  EXPECT_EQ(p[3].line, 9u);
  EXPECT_EQ(p[3].kind, K::Deleted);
  // A check of bare text has no document behind it, so its problems carry no node.
  EXPECT_EQ(p[0].node, nullptr);

  // The list read from the text is written with its blank line: the check
  // of the list names the same lines.
  Document doc;
  loadChannelText(doc, text);
  const std::vector<VdrProblem> q = checkForVdr(doc);
  ASSERT_EQ(q.size(), p.size());
  for (size_t i = 0; i < p.size(); ++i) EXPECT_EQ(q[i].line, p[i].line) << i;
}

TEST(CheckTextForVdrTest, ByteOrderMarkBeforeAGroupLine) {
  std::vector<VdrProblem> p = checkTextForVdr("\xEF\xBB\xBF:Group\r\n" + sat(1, "A") + "\r\n");
  // The mark costs only the first line; the channel after it is read without a problem.
  ASSERT_EQ(p.size(), 1u);
  EXPECT_EQ(p[0].kind, K::Refused);
  EXPECT_NE(p[0].reason.english().find("byte order mark"), std::string::npos);
}

TEST(CheckForVdrTest, ChecksTheListAsItWouldBeWritten) {
  Document doc;
  loadChannelText(doc, ":Sat\n" + sat(1, "A") + "\n" + sat(1, "B") + "\nshort:line\n" + sat(10, "777") + "\n");
  // A name edited away: VDR reads an empty name and writes the channel as a
  // group line.
  Node* c = doc.next(doc.next(doc.next(doc.next(doc.first()))));
  // Four steps from the first node lead to the fifth, the channel with SID 777. That SID keeps it
  // from being a duplicate of A, so its only problem is the name.
  ASSERT_NE(c, nullptr);
  // All three parts have to go: the table's ";Prov" row shows that a provider alone is read
  // without a note.
  doc.setField(c, Field::Name, {});
  doc.setField(c, Field::ShortName, {});
  doc.setField(c, Field::Provider, {});
  std::vector<VdrProblem> p = checkForVdr(doc);
  ASSERT_EQ(p.size(), 3u);
  EXPECT_EQ(p[0].line, 3u);
  EXPECT_EQ(p[0].kind, K::Deleted);
  // Problems found in a document point to the node they come from, here the third, B.
  EXPECT_EQ(p[0].node, doc.next(doc.next(doc.first())));
  EXPECT_EQ(p[1].line, 4u);
  EXPECT_EQ(p[1].kind, K::Refused);
  EXPECT_EQ(p[2].line, 5u);
  EXPECT_EQ(p[2].kind, K::Changed);
  EXPECT_EQ(p[2].node, c);
  EXPECT_NE(p[2].reason.english().find("group separator"), std::string::npos);
}

TEST(CheckForVdrTest, LineFeedInsideATextStartsALineOfItsOwn) {
  Document doc;
  loadChannelText(doc, ":Sat\n" + sat(1, "A") + "\n");
  // Written out, the one group node takes two lines, ":Sat" and "more". The second is refused for
  // having a single field, and its problem still belongs to the group node.
  doc.setText(doc.first(), "Sat\nmore");
  std::vector<VdrProblem> p = checkForVdr(doc);
  ASSERT_EQ(p.size(), 1u);
  EXPECT_EQ(p[0].line, 2u);
  EXPECT_EQ(p[0].kind, K::Refused);
  EXPECT_EQ(p[0].node, doc.first());
}

// The reading on several threads is the reading on one: duplicates deleted
// across the runs of the threads, group marks numbering on, the first
// refused line, and a line feed in a group's text that starts a channel line.
TEST(ReadListAsVdrTest, ManyThreadsReadAsOne) {
  // SID 1 comes again as the second channel of the first generated group, so a duplicate spans the
  // ungrouped start and the groups.
  std::string text = sat(10, "1") + "\n" + sat(1, "") + "\n";  // before the first group; an empty name
  for (int g = 0; g < 800; ++g) {
    // Groups 3, 10, 17 and so on carry a mark. Marks rise by 420 from one to the next while the
    // 350 channels between them use fewer numbers, so each mark makes the numbering jump ahead:
    // group 3 sets 1180, group 10 sets 1600.
    text += g % 7 == 3 ? ":@" + std::to_string(1000 + g * 60) + " Marked\n" : ":Group " + std::to_string(g) + "\n";
    for (int c = 0; c < 50; ++c) {
      const int sid = g * 50 + c;
      // Every 97th channel repeats an ID of far earlier in the list; every 1000th line is refused.
      text += (sid % 1000 == 999 ? sat(5, "x") : sat(10, std::to_string(sid % 97 == 5 ? sid % 300 : sid))) + "\n";
    }
  }
  Document doc;
  ASSERT_TRUE(loadChannelText(doc, text));
  // The text is set on the node after loading, since a line feed in the loaded text would split it
  // into nodes. SID 7 was used in the first group, so the added line is a duplicate too, and the
  // lines after it move down by one.
  doc.topLevel()[400]->text = "Split\n" + sat(10, "7");
  const VdrListReading one = readListAsVdr(doc, 1);
  const VdrListReading many = readListAsVdr(doc, 4);
  // Makes sure the list does hold a refused line, so that the comparison below is not merely 0
  // with 0.
  ASSERT_GT(one.firstRefusedLine, 0u);
  EXPECT_EQ(many.firstRefusedLine, one.firstRefusedLine);
  ASSERT_EQ(many.channels.size(), one.channels.size());
  for (size_t i = 0; i < one.channels.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(many.channels[i].node, one.channels[i].node);
    EXPECT_EQ(many.channels[i].line, one.channels[i].line);
    EXPECT_EQ(many.channels[i].id, one.channels[i].id);
    EXPECT_EQ(many.channels[i].number, one.channels[i].number);
    // Stops at the first channel that differs, as one shift in line or number would otherwise be
    // reported for tens of thousands of channels. An earlier failure in this test also ends the
    // loop after one round.
    if (testing::Test::HasFailure()) break;
  }
}

// The node-by-node check sees exactly the file formatDocument writes.
TEST(CheckForVdrTest, AgreesWithTheWrittenFileOnEveryRealList) {
  // Without this, the directory iterator would throw on a missing directory and the test would
  // fail instead of being skipped.
  if (!std::filesystem::exists(SENDORA_CORPUS_DIR)) GTEST_SKIP() << "the real lists are not at hand";
  size_t lists = 0;
  for (const auto& entry : std::filesystem::directory_iterator(SENDORA_CORPUS_DIR)) {
    if (entry.path().extension() != ".conf") continue;
    Document doc;
    ASSERT_TRUE(loadChannelFile(doc, entry.path().string()));
    std::vector<VdrProblem> byNode = checkForVdr(doc);
    std::vector<VdrProblem> byText = checkTextForVdr(formatDocument(doc));
    // Fatal, as the loop uses one index for both lists. Order matters as well: problem i must be
    // the same in both.
    ASSERT_EQ(byNode.size(), byText.size()) << entry.path();
    for (size_t i = 0; i < byNode.size(); ++i) {
      EXPECT_EQ(byNode[i].line, byText[i].line);
      EXPECT_EQ(byNode[i].kind, byText[i].kind);
      EXPECT_EQ(byNode[i].reason.english(), byText[i].reason.english());
      // Only the check by node can name one, and it has to do so for each problem.
      ASSERT_NE(byNode[i].node, nullptr);
    }
    ++lists;
  }
  // Keeps the test from passing on a directory that exists but holds few lists or none.
  EXPECT_GT(lists, 10u);
}

}  // namespace
}  // namespace sendora
