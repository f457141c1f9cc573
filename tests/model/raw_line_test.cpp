// SPDX-License-Identifier: GPL-2.0-or-later
// The fields of a raw channel line by their place.
#include "model/format/raw_line.h"

#include <gtest/gtest.h>
#include <string>

namespace sendora {
namespace {

// Pins how a colon-separated channel line is cut into fields, first through a RawLine and then
// through free functions that take the line's text. The first two tests read fields by name and
// compare two readings: field gives the bare text, while splitField turns an empty field into a
// blank when a colon follows it. The last test relies on the same positions, since the kind of a
// line comes from its sixth and seventh fields and its encryption from the ninth. The rows of each
// table are independent of one another.
TEST(RawLine, FieldsByPlaceAsTheFileHasThem) {
  const RawLine line("Das Erste;ARD:11836:HC34M2S0:S19.2E:27500:101=2:102=deu@3:104:0:28106:1:1101:0");
  EXPECT_EQ(line.fieldCount(), 13u);
  EXPECT_EQ(line.field(LineField::Name), "Das Erste;ARD");
  EXPECT_EQ(line.field(LineField::Frequency), "11836");
  EXPECT_EQ(line.field(LineField::Parameters), "HC34M2S0");
  EXPECT_EQ(line.field(LineField::Source), "S19.2E");
  EXPECT_EQ(line.field(LineField::Vpid), "101=2");
  EXPECT_EQ(line.field(LineField::Apid), "102=deu@3");
  EXPECT_EQ(line.field(LineField::Caid), "0");
  EXPECT_EQ(line.field(LineField::Sid), "28106");
  EXPECT_EQ(line.field(LineField::Rid), "0");
}

// The count is the number of colons plus one, so the empty line has one field, and the fourth row
// has twelve colons and 13 fields because its last colon opens an empty one.
TEST(RawLine, ShortLongAndEmptyFields) {
  struct Case {
    const char* line;
    size_t count;
    const char* sid;        // field
    const char* splitSid;   // splitField
    const char* rid;
    const char* splitRid;
  } cases[] = {
      {"", 1, "", "", "", ""},
      {"A:1:H:S19.2E", 4, "", "", "", ""},                                   // too few fields
      {"A:1:H:S19.2E:27500:0:0:0:0::1:2", 12, "", " ", "", ""},              // an empty inner field reads as a blank
      {"A:1:H:S19.2E:27500:0:0:0:0:7:1:2:", 13, "7", "7", "", ""},           // an empty last field stays empty
      {"A:1:H:S19.2E:27500:0:0:0:0:7:1:2::x:y", 15, "7", "7", "", " "},      // fields after the thirteenth count
      {"A:1:H:S19.2E:27500:0:0:0:0:7:1:2:9:epg=1", 14, "7", "7", "9", "9"},  // the thirteenth ends at its colon
  };
  for (const Case& c : cases) {
    const RawLine line(c.line);
    EXPECT_EQ(line.fieldCount(), c.count) << c.line;
    EXPECT_EQ(line.field(LineField::Sid), c.sid) << c.line;
    EXPECT_EQ(line.splitField(LineField::Sid), c.splitSid) << c.line;
    EXPECT_EQ(line.field(LineField::Rid), c.rid) << c.line;
    EXPECT_EQ(line.splitField(LineField::Rid), c.splitRid) << c.line;
  }
}

// In these rows a video field of exactly "0" takes a line out of TV, and then an audio field of
// exactly "0" makes it data instead of radio. Empty is not "0": a missing video field still gives
// TV, a missing audio field radio and an empty CA field encrypted.
TEST(LineClassification, RawFields) {
  struct Case {
    const char* line;
    bool tv, radio;
    LineKind kind;
    bool encrypted;
  };
  const Case cases[] = {
      {"A:1:H:S19.2E:1:101:102:0:0:1:1:1:0", true, false, LineKind::Tv, false},
      {"A:1:H:S19.2E:1:101+102=2:102:0:1702,1833:1:1:1:0", true, false, LineKind::Tv, true},
      {"R:1:H:S19.2E:1:0:102=deu:0:0:1:1:1:0", false, true, LineKind::Radio, false},
      {"D:1:H:S19.2E:1:0:0:0:0:1:1:1:0", false, false, LineKind::Data, false},
      {"E:1:H:S19.2E:1:101:102:0::1:1:1:0", true, false, LineKind::Tv, true},  // empty CA field
      {"Analog:1:H:S19.2E:1:101:102:0:A0:1:1:1:0", true, false, LineKind::Tv, true},
      {"V:1:H:S19.2E:1::102:0:0:1:1:1:0", true, false, LineKind::Tv, false},  // empty video field is TV
      {"R:1:H:S19.2E:1:0", false, true, LineKind::Radio, true},               // fields beyond the last ":" are empty
      {"just text", true, false, LineKind::Tv, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(lineIsTv(c.line), c.tv);
    EXPECT_EQ(lineIsRadio(c.line), c.radio);
    EXPECT_EQ(lineKind(c.line), c.kind);
    EXPECT_EQ(lineIsEncrypted(c.line), c.encrypted);
  }
  // Positions count from one, and the empty field 2 reads the same as field 4, which lies past the
  // end.
  EXPECT_EQ(rawLineField("a::c", 2), "");
  EXPECT_EQ(rawLineField("a::c", 3), "c");
  EXPECT_EQ(rawLineField("a::c", 4), "");
}

}  // namespace
}  // namespace sendora
