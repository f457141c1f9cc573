// SPDX-License-Identifier: GPL-2.0-or-later
// The transmission parameter field: reading the letters, writing both forms,
// and the value tables.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "model/io/channel_file.h"
#include "model/format/channel_line.h"
#include "model/format/classify.h"
#include "model/document/document.h"
#include "model/io/textio.h"
#include "model/document/field_edit.h"
#include "model/format/params.h"
#include "model/vdr/vdr_check.h"
#include "tests/model/helpers.h"

namespace sendora {
namespace {

TEST(ParamValue, TheValueVdrReads) {
  EXPECT_EQ(paramValue("HC34M2S0", 'C'), "34");
  EXPECT_EQ(paramValue("HC34M2S0", 'S'), "0");
  EXPECT_EQ(paramValue("HC34M2S0", 'B'), "");
  EXPECT_EQ(paramValue("MX5", 'M'), "");
  EXPECT_EQ(paramValue("M2M5", 'M'), "5");  // the last repeat wins
  EXPECT_EQ(paramValue("M5M", 'M'), "5");   // a repeat without digits sets nothing
  EXPECT_EQ(paramValue("m2", 'M'), "2");
  EXPECT_EQ(paramValue("B08", 'B'), "8");
  EXPECT_EQ(paramValue("C23E35M8", 'M'), "");  // VDR stops at E
  EXPECT_EQ(paramValue("", 'M'), "");
}

// VDR 2.6's parameter reader, case by case. Rows: field, what VDR holds
// after reading it, where it stops, the tail.
TEST(ReadParametersAsVdr, StopsWhereVdrStops) {
  struct Case {
    const char* field;
    const char* held;
    VdrParamStop stop;
    const char* tail;
  };
  using enum VdrParamStop;
  const Case cases[] = {
      {"HC34M2S0", "C34 M2 S0 pol H", None, ""},
      {"m2c34s1v", "C34 M2 S1 pol V", None, ""},  // either case
      {"", "", None, ""},
      {"hC23E35M8", "C23 pol H", UnknownLetter, "E35M8"},
      {"A0B8C23D12G4M16S0T8Y0", "", UnknownLetter, "A0B8C23D12G4M16S0T8Y0"},  // no A in VDR 2.6
      {"12C34", "", UnknownLetter, "12C34"},
      {"C23 M2", "C23", UnknownLetter, " M2"},  // a blank is no letter
      {"B8Gx4M16", "B8", NoValue, "Gx4M16"},
      {"M5M", "M5", NoValue, "M"},
      {"P99999999999999999999S1", "", NoValue, "P99999999999999999999S1"},  // beyond long: errno
      {"C23M8B8", "C23 M-1", BadValue, "M8B8"},  // VDR then holds no modulation
      {"M2M8", "M-1", BadValue, "M8"},
      {"P-1S1", "P-1", BadValue, "P-1S1"},
      {"M2M16", "M16", None, ""},
      {"B 8C+23C034", "B8 C34", None, ""},  // strtol: blanks, a sign, leading zeros
      {"P4294967297", "P1", None, ""},      // the long cut to int
      {"HV", "pol V", None, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("'") + c.field + "'");
    const VdrParamReading r = readParametersAsVdr(c.field);
    EXPECT_EQ(r.describe(), c.held);
    EXPECT_EQ(r.stop, c.stop);
    EXPECT_EQ(std::string_view(c.field).substr(r.tail), c.tail);
  }
}

ChannelRecord withParams(const std::string& source, const std::string& field) {
  ChannelRecord r;
  r.setSource(source);
  parseParameters(field, r);
  return r;
}

TEST(ParseParameters, FillsTheLetterFields) {
  const ChannelRecord s2 = withParams("S19.2E", "HC34M2O35S1");
  EXPECT_EQ(s2.polarisation(), "H");
  EXPECT_EQ(s2.codeRateHp(), "34");
  EXPECT_EQ(s2.modulation(), "2");
  EXPECT_EQ(s2.rollOff(), "35");
  EXPECT_EQ(s2.system(), "1");

  const ChannelRecord old = withParams("S19.2E", "h");
  EXPECT_EQ(old.polarisation(), "h");
  EXPECT_EQ(old.system(), "");  // nothing stored for the missing S ...
  EXPECT_EQ(systemAsVdr(old.source(), old.system()), "0");  // ... which is DVB-S
  EXPECT_EQ(shownChoice(old, 'S'), 0);
  EXPECT_EQ(deliverySystemName(old), "DVB-S");

  const ChannelRecord t = withParams("T", "I999B8C23D12G4M16T8Y0");
  EXPECT_EQ(t.polarisation(), "I");
  EXPECT_EQ(t.inversion(), "999");
  EXPECT_EQ(t.bandwidth(), "8");
  EXPECT_EQ(t.codeRateHp(), "23");
  EXPECT_EQ(t.codeRateLp(), "12");
  EXPECT_EQ(t.guard(), "4");
  EXPECT_EQ(t.modulation(), "16");
  EXPECT_EQ(t.transmission(), "8");
  EXPECT_EQ(t.hierarchy(), "0");
  EXPECT_EQ(t.system(), "");  // no default off satellite

  const ChannelRecord t2 = withParams("T", "B8C23G16P1Q16384S1T32X1N1O20A2");
  EXPECT_EQ(t2.priority(), "1");
  EXPECT_EQ(t2.t2SystemId(), "16384");
  EXPECT_EQ(t2.siso(), "1");
  EXPECT_EQ(t2.system(), "1");
  EXPECT_EQ(t2.pilot(), "1");
  EXPECT_EQ(t2.rollOff(), "20");
  EXPECT_EQ(t2.alpha(), "");  // VDR knows no A: it is where VDR stops
  EXPECT_EQ(t2.otherParams(), "A2");

  EXPECT_EQ(withParams("S19.2E", "").polarisation(), "");
  EXPECT_EQ(withParams("S19.2E", " ").polarisation(), "");
}

// The record holds what VDR reads and the tail from where VDR stops; the
// field written from it, unedited or with one value edited, is read by VDR
// as the original but for the edited value. Rows: source, field, tail,
// written (current form).
TEST(ParseParameters, WrittenAsVdrReadsIt) {
  struct Case {
    const char* source;
    const char* field;
    const char* tail;
    const char* written;
  };
  const Case cases[] = {
      // M8 is never read: written as the known letters, then the tail.
      {"S19.2E", "hC23E35M8", "E35M8", "hC23E35M8"},
      {"S19.2E", "HC23M8", "M8", "HC23M8"},
      {"S19.2E", "HM2C23M8S1", "M8S1", "HC23M2M8S1"},
      {"T", "A0B8C23D12G4M16S0T8Y0", "A0B8C23D12G4M16S0T8Y0", "A0B8C23D12G4M16S0T8Y0"},
      {"T", "B8Gx4M16", "Gx4M16", "B8Gx4M16"},
      {"T", "P-1B8", "P-1B8", "P-1B8"},
      {"T", "B8G16S1T32P1", "", "B8G16P1S1T32"},  // the order of known letters means nothing to VDR
      {"C", "c0m64", "", "C0M64"},
      {"C", "M2M64", "", "M64"},
      {"C", "M64M", "M", "M64M"},
      {"C", "C0Z9M64z1", "Z9M64z1", "C0Z9M64z1"},
      {"C", "12C34", "12C34", "12C34"},
      {"S19.2E", "h", "", "h"},  // no S: DVB-S to VDR, and no S0 is added
      {"S19.2E", "C34M2", "", "C34M2"},
      {"S19.2E", "l8h", "8h", "l8h"},
      {"S19.2E", "HC23 M2", " M2", "HC23 M2"},
      {"S19.2E", "HC034M+2S 1", "", "HC34M2S1"},
      {"S19.2E", "S0HC34I999", "", "HC34I999S0"},  // libdvbv5's order
      {"S19.2E", "pP0S1", "pP0S1", "pP0S1"},      // p is P without a number
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.source) + " '" + c.field + "'");
    ChannelRecord r = withParams(c.source, c.field);
    EXPECT_EQ(r.otherParams(), c.tail);
    const std::string written = formatParameters(r);
    EXPECT_EQ(written, c.written);
    const VdrParamReading before = readParametersAsVdr(c.field);
    EXPECT_TRUE(readParametersAsVdr(written).sameAs(before))
        << before.describe() << " | " << readParametersAsVdr(written).describe();
    // One value edited: VDR reads it, and all else as before.
    r.setInversion("1");
    const std::string editedField = formatParameters(r);
    SCOPED_TRACE(editedField);
    const VdrParamReading edited = readParametersAsVdr(editedField);
    EXPECT_EQ(edited.held('I'), 1);
    for (char l = 'A'; l <= 'Z'; ++l)
      if (l != 'I') {
        EXPECT_EQ(edited.held(l), before.held(l)) << l;
      }
    EXPECT_EQ(edited.polarisation, before.polarisation);
  }
}

// A tail that starts with a digit stays apart from the number written
// before it; read again, the blank is part of the tail.
TEST(FormatParameters, ATailOfDigitsStaysApart) {
  ChannelRecord r = withParams("C", "12C34");
  r.setInversion("1");
  EXPECT_EQ(formatParameters(r), "I1 12C34");
  const ChannelRecord again = withParams("C", formatParameters(r));
  EXPECT_EQ(again.otherParams(), " 12C34");
  EXPECT_EQ(formatParameters(again), "I1 12C34");
  EXPECT_EQ(formatParameters(withParams("S19.2E", "l8h")), "l8h");  // a polarisation takes no digits
}

// An edit of the letter whose refused value starts the tail replaces that
// value; VDR still reads nothing of the rest.
TEST(FormatParameters, AnEditReplacesTheRefusedValueItsLetterStopsAt) {
  struct Case {
    const char* source;
    const char* field;
    char letter;
    int index;  // of the box's item
    const char* written;
  };
  const Case cases[] = {
      {"C", "C0M8B8", 'M', 5, "C0M128 B8"},  // the blank stops VDR where M8 stopped it
      {"C", "C0M8", 'M', 5, "C0M128"},
      {"C", "C0M8E5", 'M', 5, "C0M128E5"},    // E stops VDR already
      {"C", "C0M8M16", 'M', 5, "C0M128 M16"},
      {"C", "C0M8", 'C', 1, "C12M8"},        // another letter: the tail stays
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.field) + " " + c.letter);
    Document doc;
    ASSERT_TRUE(loadChannelText(doc, "X:330:" + std::string(c.field) + ":" + c.source + ":6900:101:102:0:0:1:1:1:0\n"));
    Node& node = *doc.topLevel()[0];
    ASSERT_TRUE(applyParameterChoice(doc, node, c.letter, c.index));
    const std::string written = formatParameters(node.rec);
    EXPECT_EQ(written, c.written);
    const VdrParamReading before = readParametersAsVdr(c.field), after = readParametersAsVdr(written);
    for (char l = 'A'; l <= 'Z'; ++l)
      if (l != c.letter) {
        EXPECT_EQ(after.held(l), before.held(l)) << l;
      }
    EXPECT_TRUE(after.held(c.letter) && *after.held(c.letter) >= 0);
  }
}

// A letter VDR does not know, set in the window, goes after everything VDR
// reads, so VDR still reads all of that.
TEST(FormatParameters, LettersVdrDoesNotKnowGoLast) {
  ChannelRecord r = withParams("T", "B8C23E5");
  r.setAlpha("1");
  EXPECT_EQ(formatParameters(r), "B8C23E5A1");
  r = withParams("T", "B8C23");
  r.setAlpha("1");
  EXPECT_EQ(formatParameters(r), "B8C23A1");
  EXPECT_TRUE(readParametersAsVdr("B8C23A1").sameAs(readParametersAsVdr("B8C23")));
}

// Rows: source, field as read, current form, older form.
TEST(FormatParameters, BothFormsBySource) {
  struct Case {
    const char* source;
    const char* field;
    const char* current;
    const char* older;
  };
  const Case cases[] = {
      {"S19.2E", "HC34M2O35S1", "HC34M2O35S1", "hC34"},  // the older form: lower case only
      {"S19.2E", "H", "H", "h"},
      {"S19.2E", "h", "h", "h"},
      {"S19.2E", "hC34", "hC34", "hC34"},
      {"S19.2E", "vC23M5O35P0S1", "vC23M5O35P0S1", "vC23"},  // P: stream id of DVB-S2
      {"S19.2E", "HC23M5N1O35P0S1", "HC23M5N1O35P0S1", "hC23"},  // N: pilot
      {"S19.2E", "HB8C34Q5X1Y0", "HC34", "hC34"},               // letters of other kinds go
      {"S19.2E", "C34M2", "C34M2", "C34"},                       // no polarisation letter
      // What the older form has no letters for keeps the current form.
      {"S19.2E", " ", " ", " "},
      {"S19.2E", "P0S1", "P0S1", "P0S1"},
      {"S19.2E", "S0HC34I999", "HC34I999S0", "hI999C34"},
      {"T", "I999B8C23D12G4M16T8Y0", "B8C23D12G4I999M16T8Y0", "I999C23D12M16B8T8G4Y0"},
      {"T", "B8C23D12G4M16T8Y0", "B8C23D12G4M16T8Y0", "C23D12M16B8T8G4Y0"},
      {"T", "B8G16P0S1T32", "B8G16P0S1T32", "B8T32G16"},  // DVB-T2 stays DVB-T2
      {"T", "B8C23G16N1O20P1Q16384S1T32X1Y0", "B8C23G16P1Q16384S1T32X1Y0", "C23B8T32G16Y0"},
      {"T", "A1B8C23G16", "A1B8C23G16", "A1B8C23G16"},  // VDR stops at A at once
      {"C", "C0M64", "C0M64", "C0M64"},
      {"C", "M3000", "M3000", "M3000"},  // values outside the table are kept, as the tail
      {"C", "C0M256I1N1P1Q5S1X1", "C0I1M256", "I1C0M256"},
      {"A", "M10I0", "I0M10", "I0M10"},
      {"C", "C0M64Z9", "C0M64Z9", "C0M64"},  // a letter the table does not know stays in the current form
      {"", "HC34M2S0", "", ""},
      // IPTV and plugin sources keep the whole field in both forms.
      {"P", "IPTV|S1P0|UDP|239.0.2.60|8208", "IPTV|S1P0|UDP|239.0.2.60|8208", "IPTV|S1P0|UDP|239.0.2.60|8208"},
      {"I", "S=1|P=0|F=UDP|U=239.1.1.1|A=1234", "S=1|P=0|F=UDP|U=239.1.1.1|A=1234", "S=1|P=0|F=UDP|U=239.1.1.1|A=1234"},
      {"V", "x", "x", "x"},
  };
  for (const Case& c : cases) {
    const ChannelRecord r = withParams(c.source, c.field);
    EXPECT_EQ(formatParameters(r), c.current) << c.source << " '" << c.field << "'";
    EXPECT_EQ(formatParametersOld(r), c.older) << c.source << " '" << c.field << "'";
  }
}

TEST(FormatParameters, WholeFieldSourcesThroughALine) {
  for (const char* line : {"Plugin:1:anything goes here:I:0:101:102:0:0:7:0:0:0",
                           "Virt:1:a=1|b=2:V:0:101:102:0:0:7:0:0:0"}) {
    ChannelRecord r = parseChannelLine(line);
    EXPECT_TRUE(keepsWholeParameterField(r.source()));
    EXPECT_FALSE(r.iptvParams().empty());
    EXPECT_EQ(formatChannelLine(r), line);
    EXPECT_EQ(formatChannelLine(r, LineForm::BeforeVdr17), line);
  }
  for (const char* source : {"S19.2E", "C", "T", "A"}) EXPECT_FALSE(keepsWholeParameterField(source)) << source;
  EXPECT_TRUE(keepsWholeParameterField("P"));
}

TEST(IsPolarisationLetter, FirstCharacterDecides) {
  struct Case {
    const char* pol;
    bool lowerFirst;
    bool want;
  };
  const Case cases[] = {
      {"h", false, true}, {"H", false, false}, {"H", true, true}, {"", false, true},
      {"p", false, true}, {"x", true, false},  {"hC", false, true}, {"R", true, true},
      {" ", true, false},
  };
  for (const Case& c : cases) EXPECT_EQ(isPolarisationLetter(c.pol, c.lowerFirst), c.want) << c.pol << c.lowerFirst;
}

// Two channels libdvbv5 wrote that differ only by their polarisation stay
// two channels for VDR after a save, with the channel IDs they had.
TEST(ParseParameters, PolarisationAfterTheSystemLetterKeepsTheChannelID) {
  const std::string bytes = "A:11362:S0HC34I999:S:22000:101:102:0:0:7:0:0:0\n"
                            "B:11362:S0VC34I999:S:22000:101:102:0:0:7:0:0:0\n";
  Document doc;
  loadChannelText(doc, bytes);
  EXPECT_EQ(channelId(doc.topLevel()[0]->rec), "S-0-111362-7-0");
  EXPECT_EQ(channelId(doc.topLevel()[1]->rec), "S-0-211362-7-0");
  for (LineForm form : {LineForm::Current, LineForm::BeforeVdr17}) {
    const std::string saved = formatDocument(doc, form);
    const std::vector<std::string_view> lines = splitLines(saved);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(readLineAsVdr(lines[0]).id, readLineAsVdr("A:11362:S0HC34I999:S:22000:101:102:0:0:7:0:0:0").id);
    EXPECT_EQ(readLineAsVdr(lines[1]).id, readLineAsVdr("B:11362:S0VC34I999:S:22000:101:102:0:0:7:0:0:0").id);
    for (const VdrProblem& p : checkTextForVdr(saved)) EXPECT_NE(p.kind, VdrProblemKind::Deleted) << p.reason;
  }
}

TEST(paramLetters, LettersValuesAndTexts) {
  std::string letters;
  for (const ParamLetter& l : paramLetters()) letters += l.letter;
  EXPECT_EQ(letters, "CDAGMPYBIOTSNQX");

  EXPECT_EQ(paramLetterOf('M')->field, Field::Modulation);
  EXPECT_EQ(paramLetterOf('p')->field, Field::Priority);
  EXPECT_EQ(paramLetterOf('H'), nullptr);
  EXPECT_EQ(paramLetterOf('1'), nullptr);

  const auto b = choicesFor(*paramLetterOf('B'), "T");
  EXPECT_EQ(b[size_t(choiceIndex(b, "8"))].text, "8 MHz");
  EXPECT_EQ(choiceIndex(b, "08"), -1);  // texts, not numbers
  const auto m = choicesFor(*paramLetterOf('M'), "S19.2E");
  EXPECT_EQ(m[size_t(choiceIndex(m, "5"))].text, "8PSK");
  EXPECT_EQ(m[size_t(choiceIndex(m, "999"))].text, "auto");
  const auto t = choicesFor(*paramLetterOf('T'), "T");
  EXPECT_EQ(t[size_t(choiceIndex(t, "32"))].text, "32K");
  EXPECT_EQ(choicesFor(*paramLetterOf('S'), "S19.2E")[1].text, "DVB-S2");
  EXPECT_EQ(choicesFor(*paramLetterOf('S'), "T")[1].text, "DVB-T2");
  EXPECT_EQ(choicesFor(*paramLetterOf('S'), "")[0].text, "DVB-S");

  // The values VDR 2.6 does not tune, all marked.
  std::string untuned;
  for (const ParamLetter& l : paramLetters())
    if (l.vdrValues != VdrValues::Unknown)
      for (const ParamChoice& c : choicesFor(l, "T"))
        if (!c.tuned) untuned += std::string(1, l.letter) + std::string(c.value) + " ";
  EXPECT_EQ(untuned, "C13 C14 C25 D13 D14 D25 M0 M4 M512 M1024 M1 M3 M8 M9 M998 B999 ");
  for (const ParamChoice& c : choicesFor(*paramLetterOf('A'), "T")) EXPECT_FALSE(c.tuned);

  EXPECT_EQ(polarisationIndex("H"), 0);
  EXPECT_EQ(polarisationIndex("v"), 1);
  EXPECT_EQ(polarisationIndex("p"), 4);
  EXPECT_EQ(polarisationIndex("x"), -1);
  EXPECT_EQ(polarisationChoices()[2].text, "Left Circular");
}

// A line of the given source kind with one parameter piece.
std::string lineWith(char kind, const std::string& piece) {
  const std::string source = kind == 'S' ? "S19.2E" : std::string(1, kind);
  return "X:11836:" + piece + ":" + source + ":27500:101:102:104:0:28106:1:1101:0";
}

bool checkTunes(char kind, const std::string& piece, const ParamTable& table = paramTable()) {
  for (const auto& note : readLineAsVdr(lineWith(kind, piece), table).notes)
    if (note.kind == VdrProblemKind::Tuning) return false;
  return true;
}

// Every value a box offers is marked exactly as the VDR check judges it.
TEST(paramLetters, BoxesAndTheCheckAgree) {
  for (const ParamLetter& l : paramLetters()) {
    for (char kind : l.currentKinds) {
      for (const ParamChoice& c : choicesFor(l, std::string(1, kind))) {
        const std::string piece = std::string(1, l.letter) + std::string(c.value);
        EXPECT_EQ(checkTunes(kind, piece), c.tuned) << kind << " " << piece;
      }
      if (l.typedMax > 0) {
        EXPECT_TRUE(checkTunes(kind, std::string(1, l.letter) + "0")) << l.letter;
        EXPECT_TRUE(checkTunes(kind, std::string(1, l.letter) + std::to_string(l.typedMax))) << l.letter;
      }
    }
  }
}

// One descriptor changed, and everything that works from the table follows:
// the reader, both writers, the box values and the check.
TEST(paramLetters, OneDescriptorChangesEveryUser) {
  static constexpr ParamChoice kZed[] = {{"5", "five"}, {"6", "six", false}};
  static constexpr ParamChoiceSet kZedSets[] = {{"", kZed}};
  std::vector<ParamLetter> table(paramLetters().begin(), paramLetters().end());
  for (ParamLetter& l : table)
    if (l.letter == 'X') l = {'Z', Field::Siso, "Zed", "Zed", "cbZed", "C", "C", 9, kZedSets, VdrValues::Table};

  const std::string line = lineWith('C', "C0M64Z5");
  EXPECT_FALSE(checkTunes('C', "C0M64Z5"));  // with VDR's table: Z is no letter of VDR's
  {
    const ParamTable zed(table);
    ChannelRecord r = parseChannelLine(line, zed);
    EXPECT_EQ(r.siso(), "5");
    EXPECT_EQ(r.otherParams(), "");
    EXPECT_EQ(formatParameters(r, zed), "C0M64Z5");
    r.setCodeRateHp({});
    r.setModulation({});
    EXPECT_EQ(formatParametersOld(r, zed), "Z5");
    ASSERT_EQ(choicesOf(r, 'Z', zed).size(), 2u);
    EXPECT_EQ(choicesOf(r, 'Z', zed)[1].text, "six");
    EXPECT_EQ(shownChoice(r, 'Z', zed), 0);
    EXPECT_TRUE(checkTunes('C', "C0M64Z5", zed));
    EXPECT_FALSE(checkTunes('C', "C0M64Z6", zed));
    EXPECT_FALSE(checkTunes('T', "X1", zed));  // X is gone from the table
    EXPECT_EQ(parseChannelLine(lineWith('T', "X1"), zed).otherParams(), "X1");
  }
  // VDR's own table is untouched by the other one.
  EXPECT_EQ(parseChannelLine(line).otherParams(), "Z5");
  EXPECT_EQ(paramLetterOf('Z'), nullptr);
}

}  // namespace
}  // namespace sendora
