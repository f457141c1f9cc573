// The transmission parameter field: reading the letters, writing both forms,
// and the value tables.
#include <gtest/gtest.h>

#include <string>

#include "model/channel_line.h"
#include "model/params.h"
#include "tests/model/helpers.h"

namespace snd {
namespace {

TEST(ParamValue, DigitsAfterTheFirstOccurrence) {
  EXPECT_EQ(ParamValue("HC34M2S0", 'C'), "34");
  EXPECT_EQ(ParamValue("HC34M2S0", 'S'), "0");
  EXPECT_EQ(ParamValue("HC34M2S0", 'B'), "");
  EXPECT_EQ(ParamValue("MX5", 'M'), "");
  EXPECT_EQ(ParamValue("M2M5", 'M'), "2");
  EXPECT_EQ(ParamValue("m2", 'M'), "");  // letters are upper case
  EXPECT_EQ(ParamValue("", 'M'), "");
}

sndChannels WithParams(const std::string& source, const std::string& field) {
  sndChannels r;
  r.Source = source;
  ParseParameters(field, r);
  return r;
}

TEST(ParseParameters, FillsTheLetterFields) {
  const sndChannels s2 = WithParams("S19.2E", "HC34M2O35S1");
  EXPECT_EQ(s2.Polarisation, "H");
  EXPECT_EQ(s2.CodeRateHP, "34");
  EXPECT_EQ(s2.Modulation, "2");
  EXPECT_EQ(s2.RollOff, "35");
  EXPECT_EQ(s2.System, "1");

  const sndChannels old = WithParams("S19.2E", "h");
  EXPECT_EQ(old.Polarisation, "h");
  EXPECT_EQ(old.System, "0");  // satellite without S counts as DVB-S

  const sndChannels t = WithParams("T", "I999B8C23D12G4M16T8Y0");
  EXPECT_EQ(t.Polarisation, "I");
  EXPECT_EQ(t.Inversion, "999");
  EXPECT_EQ(t.Bandwidth, "8");
  EXPECT_EQ(t.CodeRateHP, "23");
  EXPECT_EQ(t.CodeRateLP, "12");
  EXPECT_EQ(t.Guard, "4");
  EXPECT_EQ(t.Modulation, "16");
  EXPECT_EQ(t.Transmission, "8");
  EXPECT_EQ(t.Hierarchy, "0");
  EXPECT_EQ(t.System, "");  // no default off satellite

  const sndChannels t2 = WithParams("T", "B8C23G16P1Q16384S1T32X1A2N1O20");
  EXPECT_EQ(t2.Priority, "1");
  EXPECT_EQ(t2.T2SystemID, "16384");
  EXPECT_EQ(t2.SISO, "1");
  EXPECT_EQ(t2.System, "1");
  EXPECT_EQ(t2.Alpha, "2");
  EXPECT_EQ(t2.Pilot, "1");
  EXPECT_EQ(t2.RollOff, "20");

  // The polarisation is only ever the first character.
  const sndChannels v = WithParams("S19.2E", "VC23");
  EXPECT_EQ(v.Polarisation, "V");
  EXPECT_EQ(WithParams("S19.2E", "").Polarisation, "");
  EXPECT_EQ(WithParams("S19.2E", " ").Polarisation, " ");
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
      {"S19.2E", "HC34M2O35S1", "HC34M2O35S1", "C34"},
      {"S19.2E", "h", "hS0", "h"},
      {"S19.2E", "hC34", "hC34S0", "hC34"},
      {"S19.2E", "vC23M5O35P0S1", "vC23M5O35P0S1", "vC23"},  // P: stream id of DVB-S2
      {"S19.2E", "HC23M5N1O35P0S1", "HC23M5N1O35P0S1", "C23"},  // N: pilot
      {"S19.2E", "HB8C34Q5X1Y0", "HC34S0", "C34"},             // letters of other kinds go
      {"S19.2E", " ", "S0", ""},                                // empty field read as a blank
      {"S19.2E", "C34M2", "C34M2S0", "C34"},                    // no polarisation letter
      // A leading P is the stream id letter to VDR, never written as a polarisation.
      {"S19.2E", "P0S1", "P0S1", ""},
      {"S19.2E", "pP0S1", "P0S1", "p"},
      {"T", "I999B8C23D12G4M16T8Y0", "B8C23D12G4I999M16T8Y0", "I999C23D12M16B8T8G4Y0"},
      {"T", "B8C23D12G4M16T8Y0", "B8C23D12G4M16T8Y0", "C23D12M16B8T8G4Y0"},
      {"T", "B8G16P0S1T32", "B8G16P0S1T32", "B8T32G16"},  // DVB-T2 stays DVB-T2
      {"T", "A1B8C23G16N1O20P1Q16384S1T32X1Y0", "A1B8C23G16P1Q16384S1T32X1Y0", "C23B8T32G16Y0"},
      {"C", "C0M64", "C0M64", "C0M64"},
      {"C", "M3000", "M3000", "M3000"},  // values outside the table are kept
      {"C", "C0M256I1N1P1Q5S1X1", "C0I1M256", "I1C0M256"},
      {"A", "M10I0", "I0M10", ""},
      {"", "HC34M2S0", "", ""},
      // IPTV and plugin sources keep the whole field in both forms.
      {"P", "IPTV|S1P0|UDP|239.0.2.60|8208", "IPTV|S1P0|UDP|239.0.2.60|8208", "IPTV|S1P0|UDP|239.0.2.60|8208"},
      {"I", "S=1|P=0|F=UDP|U=239.1.1.1|A=1234", "S=1|P=0|F=UDP|U=239.1.1.1|A=1234", "S=1|P=0|F=UDP|U=239.1.1.1|A=1234"},
      {"V", "x", "x", "x"},
  };
  for (const Case& c : cases) {
    const sndChannels r = WithParams(c.source, c.field);
    EXPECT_EQ(FormatParameters(r), c.current) << c.source << " '" << c.field << "'";
    EXPECT_EQ(FormatParametersOld(r), c.older) << c.source << " '" << c.field << "'";
  }
}

TEST(FormatParameters, WholeFieldSourcesThroughALine) {
  for (const char* line : {"Plugin:1:anything goes here:I:0:101:102:0:0:7:0:0:0",
                           "Virt:1:a=1|b=2:V:0:101:102:0:0:7:0:0:0"}) {
    sndChannels r = ParseChannelLine(line);
    EXPECT_TRUE(KeepsWholeParameterField(r.Source));
    EXPECT_FALSE(r.IPTVParams.empty());
    EXPECT_EQ(FormatChannelLine(r, false), line);
    EXPECT_EQ(FormatChannelLine(r, true), line);
  }
  for (const char* source : {"S19.2E", "C", "T", "A"}) EXPECT_FALSE(KeepsWholeParameterField(source)) << source;
  EXPECT_TRUE(KeepsWholeParameterField("P"));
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
  for (const Case& c : cases) EXPECT_EQ(IsPolarisationLetter(c.pol, c.lowerFirst), c.want) << c.pol << c.lowerFirst;
}

TEST(ParamTables, LettersValuesAndTexts) {
  std::string letters;
  for (const ParamTable& t : ParamTables()) letters += t.letter;
  EXPECT_EQ(letters, "ABCDGIMOPSTY");

  struct Count {
    char letter;
    size_t values;
  };
  for (Count c : {Count{'A', 4}, Count{'B', 5}, Count{'C', 15}, Count{'D', 15}, Count{'G', 5}, Count{'I', 3},
                  Count{'M', 21}, Count{'O', 4}, Count{'P', 2}, Count{'S', 2}, Count{'T', 4}, Count{'Y', 3}}) {
    ASSERT_NE(ParamTableOf(c.letter), nullptr) << c.letter;
    EXPECT_EQ(ParamTableOf(c.letter)->choices.size(), c.values) << c.letter;
  }
  EXPECT_EQ(ParamTableOf('M')->field, &sndChannels::Modulation);
  EXPECT_EQ(ParamTableOf('P')->field, &sndChannels::Priority);

  const auto b = ParamTableOf('B')->choices;
  EXPECT_EQ(ChoiceIndex(b, "8"), 3);
  EXPECT_EQ(b[3].text, "8 MHz");
  EXPECT_EQ(ChoiceIndex(b, "08"), -1);  // texts, not numbers
  const auto m = ParamTableOf('M')->choices;
  EXPECT_EQ(m[ChoiceIndex(m, "5")].text, "8PSK");
  EXPECT_EQ(m[ChoiceIndex(m, "999")].text, "auto");
  EXPECT_EQ(ParamTableOf('C')->choices[ChoiceIndex(ParamTableOf('C')->choices, "910")].text, "9/10");
  EXPECT_EQ(ParamTableOf('S')->choices[1].text, "DVB-S2");

  EXPECT_EQ(PolarisationIndex("H"), 0);
  EXPECT_EQ(PolarisationIndex("v"), 1);
  EXPECT_EQ(PolarisationIndex("p"), 4);
  EXPECT_EQ(PolarisationIndex("x"), -1);
  EXPECT_EQ(PolarisationChoices()[2].text, "Left Circular");
}

}  // namespace
}  // namespace snd
