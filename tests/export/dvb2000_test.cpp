// SPDX-License-Identifier: GPL-2.0-or-later
#include "export/dvb2000.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "model/io/channel_file.h"
#include "model/io/textio.h"

namespace sendora {
namespace {

namespace fs = std::filesystem;

std::string exportBytes(const std::string& list) {
  Document doc;
  loadChannelText(doc, list);
  return dvb2000Bytes(doc);
}

// Record i of the file.
std::string recordAt(const std::string& bytes, size_t i) { return bytes.substr(i * 64, 64); }

// Going through uint8_t keeps bytes from 0x80 up from turning into huge values where char is
// signed. at() throws if the record is too short.
unsigned u8(const std::string& rec, size_t at) { return uint8_t(rec.at(at)); }
// High byte first: 2e b1 is 46 * 256 + 177 = 11953, the frequency in the worked example.
unsigned u16(const std::string& rec, size_t at) { return u8(rec, at) << 8 | u8(rec, at + 1); }

std::string hex(const std::string& bytes) {
  std::string out;
  // Room for two digits, the space and the terminator.
  char buf[4];
  for (unsigned char c : bytes) {
    std::snprintf(buf, sizeof buf, "%02x ", c);
    out += buf;
  }
  if (!out.empty()) out.pop_back();
  return out;
}

// A channel line with the fields that matter here; everything else plain.
std::string line(const std::string& name, const std::string& source, const std::string& params = "H",
                 const std::string& video = "101", const std::string& audio = "102",
                 const std::string& ca = "0") {
  // Ends with a line feed, so calls can be joined with + into a whole list.
  return name + ":11836:" + params + ":" + source + ":27500:" + video + ":" + audio + ":104:" + ca +
         ":28106:1:1101:0\n";
}

TEST(DVB2000, WorkedExampleRecordByteForByte) {
  const std::string bytes =
      exportBytes("ZDF HD,ZDF;ZDFvision:11953:HC34:S19.2E:27500:110+110:120=deu:130:0:28006:1:1079:0\n");
  // Some fields to find one's way: SID 28006 is 6d 66 at offset 4, symbol rate 27500 is 6b 6c at
  // 10, video PID 110 is 00 6e at 16, teletext PID 130 is 00 82 at 28. The name starts at 32 with
  // its short name between 86 and 87.
  const std::string expected =
      "44 56 53 4f 6d 66 00 00 2e b1 6b 6c 04 00 00 00 00 6e 00 78 00 6e 00 00 00 00 00 01 00 82 04 37 "
      "86 5a 44 46 87 20 48 44 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 01";
  EXPECT_EQ(hex(bytes), expected);
}

TEST(DVB2000, OneRecordPerNodeGroupsIncluded) {
  const std::string bytes = exportBytes(":Sports\n" + line("A", "S19.2E") + line("B", "S19.2E"));
  ASSERT_EQ(bytes.size(), 192u);
  const std::string group = recordAt(bytes, 0);
  EXPECT_EQ(group.substr(0, 4), "DVSO");
  EXPECT_EQ(group.substr(32, 24), std::string("Sports") + std::string(18, '\0'));
  // 0x00C0 is 192, from the S19.2E of the channel that follows.
  EXPECT_EQ(u16(group, 20), 0x00C0u);
  // Nothing else is set in a group record.
  std::string rest = group;
  // Each field checked above is blanked with as many zero bytes, so the offsets stay put and a
  // stray byte elsewhere shows in the comparison.
  rest.replace(0, 4, 4, '\0');
  rest.replace(20, 2, 2, '\0');
  rest.replace(32, 24, 24, '\0');
  EXPECT_EQ(rest, std::string(64, '\0'));
  for (size_t i = 0; i < 3; ++i) EXPECT_EQ(recordAt(bytes, i).substr(0, 4), "DVSO") << i;
}

// Lines kept as read (lines VDR refuses) are no channels: no record, and a
// group takes its position from the next real channel.
TEST(DVB2000, LinesKeptAsReadGetNoRecord) {
  const std::string bytes = exportBytes(
      ":G\nC:11836:H:S13E\n#Name:Frequency:Parameters:Source:Symbolrate:VPID:APID:TPID:CAID:SID:NID:TID:RID\n"
      "Z:11836:H:S13E:27500:101:102:104:0:0:1:1:0\n" +
      line("A", "S19.2E"));
  ASSERT_EQ(bytes.size(), 128u);
  EXPECT_EQ(u16(recordAt(bytes, 0), 20), 0x00C0u);
  EXPECT_EQ(recordAt(bytes, 1).substr(32, 1), "A");
}

// Every line VDR reads as a channel gets its record: a "#" line, lines of
// 9 to 12 fields (NID, TID and RID 0; the oldest format's SID from its 9th).
TEST(DVB2000, HashLinesAndShortLinesAreChannels) {
  const std::string bytes = exportBytes(
      "#Old;Prov:11685:VC56M2S0:S19.2E:22000:165=2:100=esl@4:0:0:30220:1:1032:0\n"
      "Ten:11836:H:S19.2E:27500:101:102:0:0:28106\n"
      "Nine:11836:H:S19.2E:27500:101:102:0:28107\n");
  ASSERT_EQ(bytes.size(), 192u);
  EXPECT_EQ(recordAt(bytes, 0).substr(32, 4), "#Old");
  EXPECT_EQ(u16(recordAt(bytes, 0), 4), 30220u);
  EXPECT_EQ(recordAt(bytes, 1).substr(32, 3), "Ten");
  EXPECT_EQ(u16(recordAt(bytes, 1), 4), 28106u);
  EXPECT_EQ(u16(recordAt(bytes, 2), 4), 28107u);
}

TEST(DVB2000, GroupOrbitalPositionFromTheNextChannel) {
  // The digits are read with the dot dropped, not scaled: S19.2E gives 192 but S13E only 13. West
  // is not marked, so S0.8W is plain 8.
  struct Case {
    std::string list;
    unsigned expected;
  } cases[] = {
      {":G\n" + line("A", "S13E"), 13},
      {":G\n" + line("A", "S0.8W"), 8},
      {":G\n:H\n" + line("A", "S28.2E"), 282},  // the first channel after it, past an empty group
      {":G\n" + line("A", "C", "M64"), 0},
      {":G\n" + line("A", "SX.YE"), 0},         // does not convert
      {line("A", "S19.2E") + ":G\n", 0},        // nothing after the group
      {":G\n", 0},
  };
  // The group is record 0 when the list starts with it; in the one list that starts with a channel
  // it is record 1.
  for (const Case& c : cases) EXPECT_EQ(u16(recordAt(exportBytes(c.list), c.list[0] == ':' ? 0 : 1), 20), c.expected) << c.list;
  EXPECT_EQ(dvb2000OrbitalPosition("S19.2E"), 192);
  EXPECT_EQ(dvb2000OrbitalPosition("S"), 0);
  EXPECT_EQ(dvb2000OrbitalPosition(""), 0);
}

TEST(DVB2000, NumbersAndPidDefaults) {
  EXPECT_EQ(dvb2000Number("", 0x1FFF), 0x1FFF);
  EXPECT_EQ(dvb2000Number("0", 0x1FFF), 0x1FFF);
  EXPECT_EQ(dvb2000Number("x12", 0x1FFF), 0x1FFF);
  EXPECT_EQ(dvb2000Number(" ", 7), 7);
  EXPECT_EQ(dvb2000Number("474000", 0), 15248);
  EXPECT_EQ(dvb2000Number("-1", 0), 0xFFFF);
  EXPECT_EQ(dvb2000Number("$1F", 0), 0x1F);
  EXPECT_EQ(dvb2000Number("00", 5), 0);  // a zero that is not exactly "0"

  // SID 0 and an empty video PID are lines VDR refuses; edited in, they are exported.
  Document doc;
  loadChannelText(doc, "A:474000:H:S19.2E:27500:0:102:0:0:1:0:0:0\n");
  doc.setField(doc.topLevel()[0].get(), Field::Sid, "0");
  const std::string rec = dvb2000Bytes(doc);
  EXPECT_EQ(u16(rec, 4), 0u);         // SID "0"
  EXPECT_EQ(u16(rec, 8), 15248u);     // frequency modulo 65536
  EXPECT_EQ(u16(rec, 16), 0x1FFFu);   // VPID "0"
  EXPECT_EQ(u16(rec, 28), 0x1FFFu);   // TPID "0"
  EXPECT_EQ(u16(rec, 20), 0u);        // PCR "0"
  doc.setField(doc.topLevel()[0].get(), Field::Vpid, "");
  EXPECT_EQ(u16(dvb2000Bytes(doc), 16), 0x1FFFu);  // VPID empty
}

TEST(DVB2000, PidsWithVdrMarksKeepTheirNumber) {
  // VDR writes a stream type after the video PID, a language and an audio
  // type after audio PIDs, and subtitle PIDs after the teletext PID.
  const std::string rec =
      exportBytes("A:11836:H:S19.2E:27500:5101+5102=27:5103=deu@3;5106=deu@106:5104;5105=deu:0:1:1:1:0\n");
  // The video field 5101+5102=27 splits into PID 5101 and PCR 5102, and the type 27 is dropped. In
  // the audio field the part after ";" goes to its own place at offset 22.
  EXPECT_EQ(u16(rec, 16), 5101u);
  EXPECT_EQ(u16(rec, 20), 5102u);
  EXPECT_EQ(u16(rec, 18), 5103u);
  EXPECT_EQ(u16(rec, 22), 5106u);
  EXPECT_EQ(u16(rec, 28), 5104u);
  EXPECT_EQ(u16(exportBytes(line("A", "S19.2E", "H", "101", "1203@3")), 18), 1203u);
}

TEST(DVB2000, KindEncryptionDolbyAndPolarisation) {
  // The records come in the order of these calls. Byte 27 follows from the PIDs: 1 with a video
  // PID, 2 with audio only, 0 with neither.
  const std::string bytes = exportBytes(line("TV", "S19.2E", "v") + line("Radio", "S19.2E", "H", "0", "102") +
                                  line("Data", "S19.2E", "H", "0", "0") +
                                  line("Pay radio", "S19.2E", "H", "0", "102", "1702") +
                                  line("Dolby", "S19.2E", "H", "101", "102;106") +
                                  line("No audio", "S19.2E", "H", "101", ";106"));
  EXPECT_EQ(u8(recordAt(bytes, 0), 27), 1u);
  EXPECT_EQ(u8(recordAt(bytes, 0), 14), 1u);  // "v" upper-cased is "V"
  EXPECT_EQ(u8(recordAt(bytes, 1), 27), 2u);
  EXPECT_EQ(u8(recordAt(bytes, 1), 14), 0u);
  EXPECT_EQ(u8(recordAt(bytes, 2), 27), 0u);
  EXPECT_EQ(u8(recordAt(bytes, 3), 27), 2u);
  // Encryption is a flag of its own at offset 56, so the pay radio above still counts as radio.
  EXPECT_EQ(u8(recordAt(bytes, 3), 56), 0x80u);
  EXPECT_EQ(u8(recordAt(bytes, 0), 56), 0u);
  EXPECT_EQ(u16(recordAt(bytes, 0), 22), 0u);
  EXPECT_EQ(u16(recordAt(bytes, 4), 22), 106u);
  // An empty first audio entry gives 0, not a failure.
  EXPECT_EQ(u16(recordAt(bytes, 5), 18), 0u);
  EXPECT_EQ(u16(recordAt(bytes, 5), 22), 106u);
}

TEST(DVB2000, CodeRateCodes) {
  // The code equals the denominator up to 5/6, but 7/8 gives 7, not 8. Rates outside these five,
  // such as 3/5 and 9/10, give 0.
  const std::pair<const char*, unsigned> cases[] = {{"12", 2}, {"23", 3}, {"34", 4}, {"56", 6}, {"78", 7},
                                                    {"", 0},   {"0", 0},  {"999", 0}, {"35", 0}, {"910", 0}};
  for (auto [text, code] : cases) EXPECT_EQ(dvb2000CodeRate(text), code) << text;
}

TEST(DVB2000, SatelliteNumbersInOrderOfFirstUse) {
  const std::string bytes = exportBytes(line("a", "S19.2E") + line("b", "S13.0E", "HI999") + line("c", "s19.2e") +
                                  line("d", "S28.2E") + line("e", "S23.5E") + line("f", "S1.0W") +
                                  line("g", "S5.0W", "HI1") + ":G\n" + line("h", "S13.0E", "HI1"));
  const unsigned expected[] = {0, 1 + 9, 0, 2, 3, 4, 4 + 8, 0 /* group */, 1 + 8};
  for (size_t i = 0; i < std::size(expected); ++i) EXPECT_EQ(u8(recordAt(bytes, i), 15), expected[i]) << i;
}

// A large list is written in pieces on a few threads: every record is the
// one its line gives alone, with the satellite numbered in list order and a
// group's position from the channel after it, across the pieces too.
TEST(DVB2000, ALargeListRecordByRecord) {
  const char* const sources[] = {"S19.2E", "S13.0E", "s19.2e", "S28.2E", "S23.5E", "S1.0W", "S5.0W"};
  std::string list;
  std::vector<std::string> lines;
  // Groups are 97 lines apart and the source changes every 1500 lines, so sources come round again
  // far from their first use and the numbering has to hold over the whole list.
  for (size_t i = 0; i < 20000; ++i) {
    lines.push_back(i % 97 == 5 ? ":Group " + std::to_string(i) + "\n"
                                : line("Chan " + std::to_string(i), sources[(i / 1500) % std::size(sources)]));
    list += lines.back();
  }
  const std::string bytes = exportBytes(list);
  ASSERT_EQ(bytes.size(), lines.size() * 64);
  std::vector<std::string> firstUse;  // sources upper-cased, in the order first met
  for (size_t i = 0; i < lines.size(); ++i) {
    SCOPED_TRACE(lines[i]);
    const std::string rec = recordAt(bytes, i);
    if (lines[i][0] == ':') {
      // The line that gives the group its position: normally the next one, or the one after that
      // if another group comes first.
      const size_t next = i + 1 < lines.size() && lines[i + 1][0] == ':' ? i + 2 : i + 1;
      EXPECT_EQ(u16(rec, 20), u16(recordAt(exportBytes(lines[i] + lines[next]), 0), 20));
      continue;
    }
    std::string source = sources[(i / 1500) % std::size(sources)];
    std::transform(source.begin(), source.end(), source.begin(), [](char c) { return char(std::toupper(c)); });
    auto seen = std::find(firstUse.begin(), firstUse.end(), source);
    // insert returns an iterator into the vector as it is now, so the distance taken below holds
    // even if the vector has moved.
    if (seen == firstUse.end()) seen = firstUse.insert(firstUse.end(), source);
    EXPECT_EQ(u8(rec, 15), std::min<unsigned>(unsigned(seen - firstUse.begin()), 4));
    std::string alone = exportBytes(lines[i]);
    // Exported alone, a channel is always the first source and gets 0 here, so this byte is taken
    // over before the rest is compared.
    alone[15] = rec[15];
    ASSERT_EQ(hex(rec), hex(alone));
  }
}

TEST(DVB2000, NameFieldMarksTheShortName) {
  auto field = [](const std::string& name, const std::string& shortName) {
    const auto f = dvb2000NameField(name, shortName);
    return std::string(f.begin(), f.end());
  };
  // For texts of at most 24 bytes; a longer one would make the unsigned subtraction wrap.
  auto padded = [](std::string s) { return s + std::string(24 - s.size(), '\0'); };
  EXPECT_EQ(field("ZDF HD", "ZDF"), padded("\x86ZDF\x87 HD"));
  EXPECT_EQ(field("ZDF HD", "ARD"), padded("ZDF HD"));
  EXPECT_EQ(field("ZDF HD", ""), padded("ZDF HD"));
  // The short name is split at spaces and each word is marked where it occurs. The literal is
  // split after \x86 because the E would otherwise be read as a further hex digit.
  EXPECT_EQ(field("Das Erste HD", "Erste HD"), padded("Das \x86" "Erste\x87 \x86HD\x87"));
  EXPECT_EQ(field("ZDF HD", "ZDF "), padded("\x86ZDF\x87 HD"));  // an empty word marks nothing
  // Cut to 24 before marking, then to 24 again: no terminator when full.
  EXPECT_EQ(field("abcdefghijklmnopqrstuvwxyz", "xyz"), "abcdefghijklmnopqrstuvwx");
  // The name is first cut after "x", so "xyz" above is no longer found. Here the two marks make 26
  // bytes of the 24, and the second cut drops "w" and "x".
  EXPECT_EQ(field("abcdefghijklmnopqrstuvwxyz", "abc"), "\x86" "abc\x87" "defghijklmnopqrstuv");
}

TEST(DVB2000, ExportWritesTheFileAndLeavesTheDocumentAlone) {
  const fs::path dir = fs::path(::testing::TempDir()) / "dvb2000_export";
  fs::remove_all(dir);
  fs::create_directories(dir);
  Document doc;
  loadChannelText(doc, ":G\n" + line("A", "S19.2E"));
  const std::string target = (dir / "list.dvb").string();
  ASSERT_TRUE(exportDvb2000(doc, target));
  std::string written;
  ASSERT_TRUE(readWholeFile(target, written));
  EXPECT_EQ(written, dvb2000Bytes(doc));
  // An export is not a save: the document's modified state must not change.
  EXPECT_FALSE(doc.modified());

  // A failure names the file and leaves nothing behind.
  const std::string missing = (dir / "no" / "such" / "list.dvb").string();
  Status s = exportDvb2000(doc, missing);
  EXPECT_FALSE(s);
  EXPECT_NE(s.message.find(missing), std::string::npos) << s.message;
  EXPECT_FALSE(fs::exists(missing));
  fs::remove_all(dir);
}

TEST(DVB2000, RealMultiSatelliteList) {
  if (!std::filesystem::exists(SENDORA_CORPUS_DIR "/m7x0-multisat.conf")) GTEST_SKIP() << "no real lists here";
  Document doc;
  ASSERT_TRUE(loadChannelFile(doc, SENDORA_CORPUS_DIR "/m7x0-multisat.conf"));
  const std::string bytes = dvb2000Bytes(doc);
  // One record per node, so node i and record i belong together in the loop below.
  ASSERT_EQ(bytes.size(), doc.nodeCount() * 64);
  // The pointers stay good because doc is not changed after this.
  std::vector<const Node*> nodes;
  doc.forEach([&](const Node& n) { nodes.push_back(&n); });
  size_t groups = 0;
  for (size_t i = 0; i < nodes.size(); ++i) {
    const std::string rec = recordAt(bytes, i);
    ASSERT_EQ(rec.substr(0, 4), "DVSO") << i;
    if (nodes[i]->isGroup()) {
      ++groups;
      EXPECT_EQ(u8(rec, 15), 0u);
      continue;
    }
    EXPECT_LE(u8(rec, 15) % 8, 4u) << nodes[i]->rec.name();
    // Compared as text, which also shows that the SID was neither cut to 16 bits nor replaced by a
    // default.
    EXPECT_EQ(std::to_string(u16(rec, 4)), nodes[i]->rec.sid()) << nodes[i]->rec.name();
  }
  EXPECT_EQ(groups, 11u);
  // The first channel is on 19.2E: satellite 0; the list uses five positions.
  std::vector<unsigned> seen;
  for (size_t i = 0; i < nodes.size(); ++i)
    if (!nodes[i]->isGroup()) seen.push_back(u8(recordAt(bytes, i), 15) % 8);
  EXPECT_EQ(*std::max_element(seen.begin(), seen.end()), 4u);
}

}  // namespace
}  // namespace sendora
