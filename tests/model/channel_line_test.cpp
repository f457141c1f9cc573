// SPDX-License-Identifier: GPL-2.0-or-later
// Reading and writing single channel and group lines, and the values
// derived from a record.
#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <string>
#include <vector>

#include "model/io/channel_file.h"
#include "model/format/channel_line.h"
#include "model/document/document.h"
#include "model/vdr/vdr_check.h"
#include "model/format/channel_record.h"
#include "model/format/classify.h"
#include "tests/model/helpers.h"

namespace sendora {
namespace {

using Fields = std::vector<std::string>;

TEST(SplitFields, EmptyInnerPiecesBecomeOneBlank) {
  struct Case {
    std::string text;
    Fields want;
  };
  const Case cases[] = {
      {"a:b", {"a", "b"}},        {"a::b", {"a", " ", "b"}}, {":a", {" ", "a"}},
      {"a:", {"a", ""}},          {"", {""}},                {"::", {" ", " ", ""}},
      {" a : b ", {" a ", " b "}},
  };
  for (const Case& c : cases) EXPECT_EQ(splitFields(c.text, ':'), c.want) << "'" << c.text << "'";
  EXPECT_EQ(splitFields("1,,2", ','), (Fields{"1", " ", "2"}));
}

TEST(DropLast, CutsOnlyWhenLongEnough) {
  EXPECT_EQ(dropLast("abc", 2), "a");
  EXPECT_EQ(dropLast("ab", 2), "");
  EXPECT_EQ(dropLast("a", 2), "a");
  EXPECT_EQ(dropLast("", 0), "");
}

TEST(ToInt32, DecimalAndHexOnly) {
  struct Case {
    const char* text;
    bool ok;
    int32_t value;
  };
  const Case cases[] = {
      {"0", true, 0},
      {"123", true, 123},
      {"+5", true, 5},
      {"-5", true, -5},
      {"2147483647", true, INT32_MAX},
      {"-2147483648", true, INT32_MIN},
      {"2147483648", false, 0},
      {"-2147483649", false, 0},
      {"99999999999999999999", false, 0},
      {"$FF", true, 255},
      {"0x1f", true, 31},
      {"0X10", true, 16},
      {"0xFFFFFFFF", true, -1},  // a 32-bit pattern
      {"$80000000", true, INT32_MIN},
      {"0x123456789", false, 0},  // nine hex digits
      {"", false, 0},
      {"+", false, 0},
      {"-", false, 0},
      {"$", false, 0},
      {"0x", false, 0},
      {" 1", false, 0},
      {"1 ", false, 0},
      {"12a", false, 0},
      {"1e3", false, 0},
      {"+0x10", false, 0},
      {"-$1", false, 0},
      {"0x-1", false, 0},
      {"$G", false, 0},
      {"1.5", false, 0},
  };
  for (const Case& c : cases) {
    int32_t out = 12345;
    EXPECT_EQ(toInt32(c.text, out), c.ok) << "'" << c.text << "'";
    if (c.ok) {
      EXPECT_EQ(out, c.value) << "'" << c.text << "'";
    }
  }
}

TEST(TrimLine, RemovesControlCodesAndBlanksAtBothEnds) {
  EXPECT_EQ(trimLine(std::string_view("\0\t a b \r\x1f\x20", 10)), "a b");
  EXPECT_EQ(trimLine(" \t "), "");
  EXPECT_EQ(trimLine("\x7f" "a\xa0"), "\x7f" "a\xa0");  // codes above 32 stay
}

TEST(NameField, NameShortNameAndProvider) {
  struct Case {
    std::string field, name, shortName, provider;
  };
  const Case cases[] = {
      {"Alpha TV,ATV;Beta Media", "Alpha TV", "ATV", "Beta Media"},
      {"A,B,C", "A,B", "C", ""},
      {"A;B;C,D", "A", "", "B;C,D"},
      {"X,a.b", "X", "a,b", ""},  // "." in a short name stands for ","
      {"NDR 90,3,", "NDR 90,3", "", ""},
      {"Plain", "Plain", "", ""},
      {"", "", "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(displayNameOf(c.field), c.name) << c.field;
    EXPECT_EQ(shortNameOf(c.field), c.shortName) << c.field;
    EXPECT_EQ(providerOf(c.field), c.provider) << c.field;
  }
}

TEST(ParseChannelLine, ReadsEveryField) {
  const ChannelRecord r = parseChannelLine(
      "Alpha TV,ATV;Beta Media:11836:HC34M2S0:s19.2E:27500:101+102:102=deu,103=mis;106=deu:104:1702:28106:1:1101:7");
  ChannelRecord want;
  want.setName("Alpha TV");
  want.setShortName("ATV");
  want.setProvider("Beta Media");
  want.setFrequency("11836");
  want.setPolarisation("H");
  want.setCodeRateHp("34");
  want.setModulation("2");
  want.setSystem("0");
  want.setSource("S19.2E");  // upper-cased
  want.setSymbolRate("27500");
  want.setVpid("101");
  want.setPcr("102");
  want.setApids(PidList{"102=deu", "103=mis"});
  want.setDpids(PidList{"106=deu"});
  want.setTpid("104");
  want.setCaid("1702");
  want.setSid("28106");
  want.setNid("1");
  want.setTid("1101");
  want.setRid("7");
  EXPECT_EQ(r, want);
}

TEST(ParseChannelLine, ShortLinesAndOptionalFields) {
  // 12 fields: no RID. 11 fields: neither TID nor RID.
  ChannelRecord twelve = parseChannelLine("X:330:M64:C:6900:101:102:0:0:1:2:3");
  EXPECT_EQ(twelve.tid(), "3");
  EXPECT_EQ(twelve.rid(), "0");
  ChannelRecord eleven = parseChannelLine("X:330:M64:C:6900:101:102:0:0:1:2");
  EXPECT_EQ(eleven.nid(), "2");
  EXPECT_EQ(eleven.tid(), "0");
  EXPECT_EQ(eleven.rid(), "0");
  EXPECT_EQ(formatChannelLine(eleven), "X:330:M64:C:6900:101:102:0:0:1:2:0:0");
}

// Fields after the 13th are kept as read, through edits and in both forms.
TEST(ParseChannelLine, FieldsAfterTheThirteenth) {
  const char* lines[] = {
      "X:330:M64:C:6900:101:102:0:0:1:2:3:4:5:6",
      "X:330:M64:C:6900:101:102:0:0:1:2:3:4:",
      "X:330:M64:C:6900:101:102:0:0:1:2:3:4::|x|:",
      // An EPG tool's 14th field.
      "Das Erste HD;ARD:11494:HC23M5O35P0S1:S19.2E:22000:5101=27:5102=deu@3;5106=deu@106:5104;5105=deu:0:10301:1:1019:0:"
      "epg=10301",
  };
  for (const char* line : lines) {
    ChannelRecord r = parseChannelLine(line);
    EXPECT_EQ(formatChannelLine(r), line);
    r.setSid("7");
    const std::string edited = formatChannelLine(r);
    EXPECT_TRUE(edited.ends_with(r.moreFields())) << edited;
    EXPECT_FALSE(r.moreFields().empty());
    EXPECT_TRUE(formatChannelLine(r, LineForm::BeforeVdr17).ends_with(r.moreFields()));
  }
  EXPECT_EQ(parseChannelLine("X:330:M64:C:6900:101:102:0:0:1:2:3:4:5:6").rid(), "4");
  EXPECT_EQ(parseChannelLine("X:330:M64:C:6900:101:102:0:0:1:2:3:4:5:6").moreFields(), ":5:6");
  EXPECT_EQ(parseChannelLine("X:330:M64:C:6900:101:102:0:0:1:2:3:4").moreFields(), "");
}

TEST(ParseChannelLine, AudioAndVideoFields) {
  struct Case {
    std::string video, audio;
    std::string vpid, pcr;
    PidList apids, dpids;
  };
  const Case cases[] = {
      {"5101", "102", "5101", "0", {"102"}, {}},
      {"5101+5102=2", "102=deu@3,103", "5101", "5102=2", {"102=deu@3", "103"}, {}},
      {"5101=2", ";106", "5101=2", "0", {""}, {"106"}},
      {"0", "0;1921=deu@106", "0", "0", {"0"}, {"1921=deu@106"}},
      {"1+2x", "1,,2;3,", "1", "2x", {"1", " ", "2"}, {"3", ""}},
  };
  for (const Case& c : cases) {
    const ChannelRecord r = parseChannelLine("N:1:M64:C:6900:" + c.video + ":" + c.audio + ":0:0:1:0:0:0");
    EXPECT_EQ(r.vpid(), c.vpid) << c.video;
    EXPECT_EQ(r.pcr(), c.pcr) << c.video;
    EXPECT_EQ(r.apids(), c.apids) << c.audio;
    EXPECT_EQ(r.dpids(), c.dpids) << c.audio;
  }
}

// Lines that are written back exactly as read, in the current form.
TEST(FormatChannelLine, RoundTripsCanonicalLines) {
  const char* lines[] = {
      "Alpha TV;Beta Media:11836:HC34M2S0:S19.2E:27500:101:102=deu,103=mis;106=deu:104:0:28106:1:1101:0",
      "Das Erste HD;ARD:11493:HC23M5O35P0S1:S19.2E:22000:5101=27:5102=deu@3,5103=mis@3;5106=deu@106:5104;5105=deu:0:10301:1:1019:0",
      "RTL2,RTL 2;CBC:506000:B8C23D0G8M16T8Y0:T:27500:353=2:354=deu@3:359;360:0:16406:8468:773:0",
      "rbb HD;ARD:538000:B8G16P0S1T32:T:27500:1201=36:1202=deu@3:1204:0:11:8468:258:0",
      "Das Erste:410:M64:C:6900:101:102:104:0:28106:0:0:0",
      "Sky|Cinema,Sky.1;Sky|DE:11914:VC910M2O35S1:S19.2E:27500:255:256:0:1702,1722:17:1:2:0",
      "Dolby only:11836:hS0:S19.2E:27500:0:;106:0:0:5:0:0:0",
      "X:330:M64:C:6900:101:102: :0:1:1:1:0",  // a blank field stays a blank
      "X:330:M64:C:6900:101:102:0:0:1:1:1:",   // so does an empty last field
      "ORF1:1:IPTV|S1P0|UDP|239.0.2.60|8208:P:0:160:80=deu:0:0:13001:1:1:0",
      "NDR 90,3,;NDR:12109:HC34M2S0:S19.2E:27500:0:1201=deu:0:0:28208:1:1073:0",
  };
  for (const char* line : lines) {
    ChannelRecord r = parseChannelLine(line);
    EXPECT_EQ(formatChannelLine(r), line);
  }
}

TEST(FormatChannelLine, Normalisations) {
  struct Case {
    std::string in, out;
  };
  const Case cases[] = {
      // PCR equal to the VPID, or "0", is not written.
      {"V:1:M64:C:6900:5101+5101:102:0:0:1:1:1:0", "V:1:M64:C:6900:5101:102:0:0:1:1:1:0"},
      {"V:1:M64:C:6900:5101+0:102:0:0:1:1:1:0", "V:1:M64:C:6900:5101:102:0:0:1:1:1:0"},
      // 12 fields get RID 0; an empty last field that ends up inside reads as a blank next time.
      {"V:1:M64:C:6900:101:102:0:0:1:1:1", "V:1:M64:C:6900:101:102:0:0:1:1:1:0"},
      {"V:1:M64:C:6900:101:102:0:0:1:1:", "V:1:M64:C:6900:101:102:0:0:1:1::0"},
      // An empty provider goes.
      {"NoProv;:1:M64:C:6900:101:102:0:0:1:1:1:0", "NoProv:1:M64:C:6900:101:102:0:0:1:1:1:0"},
      // A satellite field without S is DVB-S to VDR: no S0 is added.
      {"S:11836:h:S19.2E:27500:101:102:0:0:1:1:1:0", "S:11836:h:S19.2E:27500:101:102:0:0:1:1:1:0"},
  };
  for (const Case& c : cases) {
    ChannelRecord r = parseChannelLine(c.in);
    EXPECT_EQ(formatChannelLine(r), c.out) << c.in;
  }
}

// Writing leaves the record alone: it stays what reading the line gives back.
TEST(FormatChannelLine, EscapesNamesAndConvertsTheShortName) {
  ChannelRecord r = parseChannelLine("X:1:M64:C:6900:101:102:0:0:1:1:1:0");
  r.setName("News: 24");
  r.setShortName("N,24:x");
  r.setProvider("P:1");
  const std::string line = formatChannelLine(r);
  EXPECT_EQ(line, "News| 24,N.24|x;P|1:1:M64:C:6900:101:102:0:0:1:1:1:0");
  const ChannelRecord back = parseChannelLine(line);
  EXPECT_EQ(back.name(), "News: 24");
  EXPECT_EQ(back.shortName(), "N,24:x");
  EXPECT_EQ(back.provider(), "P:1");
  EXPECT_EQ(r.shortName(), back.shortName());
}

// VDR takes the short name from after the last comma: a name with a comma
// and no short name needs a comma after it.
TEST(FormatChannelLine, NameWithCommaKeepsItsShortNameEmpty) {
  ChannelRecord r = parseChannelLine("X:1:M64:C:6900:101:102:0:0:1:1:1:0");
  r.setName("NDR 90,3");
  EXPECT_EQ(formatChannelLine(r), "NDR 90,3,:1:M64:C:6900:101:102:0:0:1:1:1:0");
  r.setProvider("NDR");
  const ChannelRecord back = parseChannelLine(formatChannelLine(r));
  EXPECT_EQ(back.name(), "NDR 90,3");
  EXPECT_EQ(back.shortName(), "");
  EXPECT_EQ(back.provider(), "NDR");

  r.setShortName("NDR");  // with a short name the last comma is its own
  EXPECT_EQ(formatChannelLine(r), "NDR 90,3,NDR;NDR:1:M64:C:6900:101:102:0:0:1:1:1:0");
}

// A channel without a name must not turn into a group line.
TEST(FormatChannelLine, EmptyNameStaysAChannel) {
  for (const char* line : {",:1:M64:C:6900:101:102:0:0:1:1:1:0", ";:1:M64:C:6900:101:102:0:0:1:1:1:0"}) {
    ChannelRecord r = parseChannelLine(line);
    EXPECT_EQ(r.name(), "");
    EXPECT_EQ(formatChannelLine(r), ",:1:M64:C:6900:101:102:0:0:1:1:1:0") << line;
  }
  ChannelRecord r = parseChannelLine(";P:1:M64:C:6900:101:102:0:0:1:1:1:0");
  EXPECT_EQ(formatChannelLine(r), ";P:1:M64:C:6900:101:102:0:0:1:1:1:0");
}

// A line VDR refuses (8 fields or fewer, an empty field among the first
// ten, a frequency that is no number, SID 0, ...) becomes an empty record;
// it is written back exactly as read until one of its fields is set, and
// the record says why VDR refuses it.
TEST(RefusedLines, WrittenBackVerbatimUntilChanged) {
  const char* lines[] = {
      "garbage", "a:b:c", "N:1:M64:C:6900:101:102:0", "#comment: x",
      // The header of dvbt2-austria-style lists: its frequency is no number.
      "#Name:Frequency:Parameters:Source:Symbolrate:VPID:APID:TPID:CAID:SID:NID:TID:RID",
      // A ":" in the name moves every field.
      "News: Late:11836:HC34M2S0:S19.2E:27500:101:102:104:0:28106:1:1101:0",
      "Bad:1 2:HC34M2S0:S19.2E:27500:101:102:104:0:28106:1:1101:0",
      "Bad:1e3:HC34M2S0:S19.2E:27500:101:102:104:0:28106:1:1101:0",
      // Empty fields among the first ten: frequency, parameters, source, SID.
      "A::h:S19.2E:27500:101:102:104:0:1:1:1:0", "A:11836::S19.2E:27500:255:102:0:0:139:1:2:0",
      "B:11836::P:27500:255:102:0:0:140:1:2:0", "A:11836:h::27500:101:102:104:0:1:1:1:0",
      "A:11836:h:S19.2E:27500:101:102:104:0::1:1:0",
      // SID 0; NID, TID and frequency 0; a video or teletext PID that is no number.
      "A:11836:h:S19.2E:27500:101:102:104:0:0:1:1:0", "A:0:M64:C:6900:101:102:104:0:5:0:0:0",
      "A:11836:h:S19.2E:27500:1+:102:104:0:5:1:1:0", "A:11836:h:S19.2E:27500:101:102:x:0:5:1:1:0",
      // The oldest format (9 fields) with a CA field of SID 0, or a teletext field that is no number.
      "A:11836:h:S19.2E:27500:101:102:0:0", "A:11836:h:S19.2E:27500:101:102:x:28106",
  };
  for (const char* line : lines) {
    ChannelRecord r = parseChannelLine(line);
    EXPECT_FALSE(r.isGroup);
    EXPECT_EQ(r.name(), "");
    EXPECT_EQ(r.source(), "");
    EXPECT_FALSE(bool(r.apids()));
    EXPECT_FALSE(bool(r.dpids()));
    EXPECT_TRUE(isPristineShortLine(r)) << line;
    EXPECT_EQ(formatChannelLine(r), line);
    EXPECT_EQ(formatChannelLine(r, LineForm::BeforeVdr17), line);
    const std::optional<Message> why = vdrRefusalOf(r);
    ASSERT_TRUE(why.has_value()) << line;
    EXPECT_TRUE(why->english().starts_with("VDR refuses this line: ")) << why->english();
  }
  EXPECT_EQ(vdrRefusalOf(parseChannelLine("A:11836::S19.2E:27500:255:102:0:0:139:1:2:0"))->english(),
            "VDR refuses this line: the parameter field is empty; VDR will then use no channel of this list");
  EXPECT_EQ(nodeTextOfChannelLine("a,b;c:x"), "a");
  EXPECT_EQ(nodeTextOfChannelLine("no colon"), "");

  ChannelRecord r = parseChannelLine("a:b:c");
  r.setName("Edited");
  EXPECT_FALSE(isPristineShortLine(r));
  EXPECT_EQ(formatChannelLine(r), "Edited" + std::string(12, ':'));
  EXPECT_TRUE(vdrRefusalOf(r).has_value());  // still no channel VDR reads
}

// Every line VDR reads as a channel is one here: a "#" at the start is part
// of the name; a source VDR does not know, blanks and signs in numbers VDR
// reads are kept as spelled.
TEST(RefusedLines, LinesVdrReadsAreChannels) {
  const char* lines[] = {
      "#Old;Prov:11685:VC56M2S0:S19.2E:22000:165=2:100=esl@4:0:0:30220:1:1032:0",
      "Bad:11836:HC34M2S0:19.2E:27500:101:102:104:0:28106:1:1101:0",
      "A:+11836 :h:S19.2E:27500:101:102:104:0:1:1:1:0", "A:11836:h:s19.2E:27500:101:102:104:0:1:1:1:0",
      "X:330:M64:C:6900:101:102:0:0:1:1", "N:1:M64:C:6900:101:102:0:0:9",
      "C:11836:H:S19.2E:27500:101:102:0:5",
  };
  for (const char* line : lines) {
    const ChannelRecord r = parseChannelLine(line);
    EXPECT_FALSE(isPristineShortLine(r)) << line;
    EXPECT_FALSE(vdrRefusalOf(r).has_value()) << line;
  }
  const ChannelRecord old = parseChannelLine(lines[0]);
  EXPECT_EQ(old.name(), "#Old");
  EXPECT_EQ(old.provider(), "Prov");
  EXPECT_EQ(old.source(), "S19.2E");
  EXPECT_EQ(channelId(old), "S19.2E-1-1032-30220-0");
  EXPECT_EQ(nodeImageOf(old), kImageTVFree);
  EXPECT_EQ(nodeImageOf(parseChannelLine("garbage")), kImageRefused);  // a refused line is no channel
}

// Lines of 9 to 12 fields as VDR reads them (its replies over SVDRP, and
// the lines it writes back): 10 to 12 fields get 0 for the NID, TID and RID
// they lack; 9 fields are VDR's oldest format, the CA field the SID and the
// teletext field, in decimal, the CA id. The channel ID has the transponder
// when NID and TID are 0. Edited, such a record is written as 13 fields.
TEST(RefusedLines, LinesOfNineToTwelveFields) {
  struct Case {
    const char* line;
    const char* id;
    const char* written;  // after a rename to "R"
  };
  const Case cases[] = {
      {"Nine:11836:H:S19.2E:27500:101:102:100:28107", "S19.2E-0-111836-28107-0",
       "R:11836:H:S19.2E:27500:101:102:100:64:28107:0:0:0"},
      {"Ten:11836:H:S19.2E:27500:101:102:0:0:28106", "S19.2E-0-111836-28106-0",
       "R:11836:H:S19.2E:27500:101:102:0:0:28106:0:0:0"},
      {"Eleven:11836:H:S19.2E:27500:101:102:0:0:28109:1", "S19.2E-1-0-28109-0",
       "R:11836:H:S19.2E:27500:101:102:0:0:28109:1:0:0"},
      {"Twelve:11836:H:S19.2E:27500:101:102:0:0:28110:1:1089", "S19.2E-1-1089-28110-0",
       "R:11836:H:S19.2E:27500:101:102:0:0:28110:1:1089:0"},
      // A 10th field that is no number: VDR's oldest format too.
      {"BadSid:11836:H:S19.2E:27500:101:102:104:1702:x:1:2:0", "S19.2E-0-111836-1702-0",
       "R:11836:H:S19.2E:27500:101:102:104:68:1702:0:0:0"},
      // Terrestrial and cable frequencies in kHz: VDR's transponder in MHz.
      {"T:474000:B8:T:0:101:102:0:0:5", "T-0-474-5-0", "R:474000:B8:T:0:101:102:0:0:5:0:0:0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    ChannelRecord r = parseChannelLine(c.line);
    EXPECT_FALSE(r.onlyVerbatim());
    EXPECT_EQ(channelId(r), c.id);
    r.setName("R");
    EXPECT_EQ(formatChannelLine(r), c.written);
  }
}

// A channel VDR reads is written as a line VDR reads: a DVB channel whose
// parameter field holds no letter the reader keeps gets a blank there, not
// the empty field VDR refuses; IPTV keeps its field as it is.
TEST(RefusedLines, AChannelIsNeverWrittenWithAnEmptyParameterField) {
  for (const char* line : {"B:330000: :C:6900:101:102:0:0:6:1:1:0", "D:474000:x:T:0:101:102:0:0:8:1:1:0",
                           "E:1: :P:0:101:102:0:0:7:1:1:0"}) {
    SCOPED_TRACE(line);
    ChannelRecord r = parseChannelLine(line);
    ASSERT_FALSE(r.onlyVerbatim());
    r.setName("R");
    for (LineForm form : {LineForm::Current, LineForm::BeforeVdr17}) {
      const std::string written = formatChannelLine(r, form);
      EXPECT_EQ(readLineAsVdr(written).what, VdrLineReading::What::Channel) << written;
      EXPECT_EQ(formatChannelLine(parseChannelLine(written), form), written);
    }
  }
}

// Every line kept verbatim is one VDR refuses too, and the check says so.
TEST(RefusedLines, TheCheckStillReportsThem) {
  Document doc;
  loadChannelText(doc, "#Name:Frequency:Parameters:Source:Symbolrate:VPID:APID:TPID:CAID:SID:NID:TID:RID\n"
                       "News: Late:11836:HC34M2S0:S19.2E:27500:101:102:104:0:28106:1:1101:0\n"
                       "A:11836::S19.2E:27500:255:102:0:0:139:1:2:0\n"
                       "#Old;Prov:11685:VC56M2S0:S19.2E:22000:165=2:100=esl@4:0:0:30220:1:1032:0\n");
  const std::vector<VdrProblem> problems = checkForVdr(doc);
  ASSERT_EQ(problems.size(), 3u);
  for (const VdrProblem& p : problems) EXPECT_EQ(p.kind, VdrProblemKind::Refused) << p.reason;
  EXPECT_EQ(problems[2].line, 3u);
  // A line VDR refuses shows as the line itself, and counts as no channel.
  EXPECT_EQ(doc.topLevel()[1]->text, "News: Late:11836:HC34M2S0:S19.2E:27500:101:102:104:0:28106:1:1101:0");
  EXPECT_EQ(doc.topLevel()[1]->image, kImageRefused);
  EXPECT_EQ(doc.countNodes().channels, 1u);
  EXPECT_EQ(doc.countNodes().refused, 3u);
  EXPECT_EQ(doc.countsText().english(), "1 Channels / 0 Groups / 3 lines VDR refuses");
  EXPECT_EQ(doc.topLevel()[3]->text, "#Old");
  EXPECT_FALSE(vdrRefusalOf(*doc.topLevel()[3]).has_value());
  EXPECT_TRUE(vdrRefusalOf(*doc.topLevel()[2]).has_value());
}

TEST(GroupLines, TextAndMarks) {
  EXPECT_EQ(groupTextOf(":@100 Sports"), "@100 Sports");
  EXPECT_EQ(groupTextOf(":"), "");
  EXPECT_EQ(groupTextOf(": a|b "), " a:b ");
  EXPECT_EQ(formatGroupLine("a:b"), ":a|b");
  EXPECT_EQ(formatGroupLine(""), ":");

  const ChannelRecord g = newGroupRecord("News");
  EXPECT_TRUE(g.isGroup);
  EXPECT_EQ(g.name(), "News");
  EXPECT_EQ(g.number, 0);
  EXPECT_FALSE(bool(g.apids()));
  EXPECT_FALSE(bool(g.dpids()));

  struct Case {
    const char* text;
    int32_t mark;
  };
  const Case cases[] = {
      {"@100 Sports", 100}, {"@ 7", 7}, {"@x", -1},       {"@12abc", -1}, {"@12 abc", 12},
      {"@", -1},           {"Sports", -1}, {"", -1},      {"@0x10 hex", 16}, {"@50", 50},
  };
  for (const Case& c : cases) EXPECT_EQ(groupNumberMark(c.text), c.mark) << "'" << c.text << "'";
}

TEST(DerivedValues, TransponderNumberAndChannelID) {
  struct Case {
    const char* pol;
    const char* freq;
    const char* want;
  };
  const Case cases[] = {
      {"h", "11836", "111836"},    {"V", "12000", "212000"}, {"l", "1", "300001"},
      {"R", "2", "400002"},        {"", "11836", "11836"},   {"x", "11836", "11836"},
      {"H", "abc", "abc"},         {"H", " 5", "100005"},    {"H", "$10", "$10"},
      {"hC34", "10", "100010"},    {"H", "+7 ", "100007"},
      // VDR counts in MHz: kHz and Hz are divided by 1000 until at most 20000.
      {"", "474000", "474"},       {"", "474000000", "474"}, {"V", "11836000", "211836"},
      {"", "20000", "20000"},      {"R", "2147483647", "402147"},
  };
  for (const Case& c : cases) EXPECT_EQ(transponderNumber(c.pol, c.freq), c.want) << c.pol << " " << c.freq;

  ChannelRecord r = parseChannelLine("A:11836:hS0:S19.2E:27500:101:102:0:0:28106:0:0:0");
  EXPECT_EQ(channelId(r), "S19.2E-0-111836-28106-0");
  r.setTid("1101");
  EXPECT_EQ(channelId(r), "S19.2E-0-1101-28106-0");
  r.setTid("0");
  r.setNid("1");
  EXPECT_EQ(channelId(r), "S19.2E-1-0-28106-0");
}

TEST(DerivedValues, AudioLanguagesAndEntryParts) {
  ChannelRecord r;
  EXPECT_EQ(audioLanguages(r), "");  // no list
  r.setApids(PidList{});
  EXPECT_EQ(audioLanguages(r), "");
  r.setApids(PidList{"102=deu", "0", "103"});
  EXPECT_EQ(audioLanguages(r), "deu");
  r.setApids(PidList{"1=deu", "2=eng@3", "3="});
  EXPECT_EQ(audioLanguages(r), "deu, eng@3");

  EXPECT_EQ(pidPart("102=deu"), "102");
  EXPECT_EQ(languagePart("102=deu"), "deu");
  EXPECT_EQ(pidPart("102"), "102");
  EXPECT_EQ(languagePart("102"), "");
  EXPECT_EQ(pidPart("1=a=b"), "1");
  EXPECT_EQ(languagePart("1=a=b"), "a=b");
}

}  // namespace
}  // namespace sendora
