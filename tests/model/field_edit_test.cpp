// Editing fields from the detail pages: the rules and their effect on the document.
#include "model/field_edit.h"

#include <gtest/gtest.h>

#include "model/channel_file.h"
#include "model/channel_line.h"
#include "model/classify.h"
#include "model/document.h"
#include "model/positions.h"

namespace snd {
namespace {

constexpr std::string_view kList =
    "Free One;Prov:11836:HC34M2S0:S19.2E:27500:101:102=deu,103=eng;106=deu:104:0:28106:1:1101:0\n"
    ":@100 Sport\n"
    "Sport 1:11954:VC23M2S0:S19.2E:27500:201:202=deu:0:1702:300:1:1101:0\n"
    "Sport 2:11954:VC23M2S0:S19.2E:27500:0:302:0:0:301:1:1101:0\n"
    ":News\n"
    "News 1:330:C0M64:C:6900:401:402::0:400:1:1:0\n";

struct Fixture {
  Document doc;
  Fixture() { LoadChannelText(doc, kList); }
  Node& free() { return *doc.TopLevel()[0]; }
  Node& sport() { return *doc.TopLevel()[1]; }
  Node& sport1() { return *sport().Children[0]; }
  Node& sport2() { return *sport().Children[1]; }
  Node& news() { return *doc.TopLevel()[2]; }
  Node& news1() { return *news().Children[0]; }
};

TEST(FieldEditRules, NameRule) {
  struct Case {
    std::string_view text;
    bool group;
    std::string_view nodeText;
    bool follows;
    std::optional<std::string> stored;
  };
  const Case cases[] = {
      {"  Das Erste  ", false, "Old", true, "Das Erste"},
      {"News, HD", false, "Old", true, std::nullopt},
      {"News;HD", false, "Old", false, std::nullopt},
      {":@Sport", false, "Old", true, "Sport"},
      {": @ :Sport", false, "Old", true, "Sport"},
      {":Sport", true, "Old", true, "Sport"},
      {"@Sport", true, "Old", true, "@Sport"},
      {"@200 Sport", true, "@100 Sport", true, "@200 Sport"},
      {"Sport", true, "@100 Sport", true, std::nullopt},
      {"@x Sport", true, "@100 Sport", true, std::nullopt},
      {"", false, "Old", true, ""},
      // A channel whose text begins with "@" is no group: it may be renamed.
      {"Plain", false, "@Odd", true, "Plain"},
      // "|" is how VDR writes ":"; typed, it would come back as ":".
      {"A|B", false, "Old", true, std::nullopt},
      {"A|B", true, "Old", true, std::nullopt},
      {"A: B", false, "Old", true, "A: B"},
  };
  for (const Case& c : cases) EXPECT_EQ(CheckNameText(c.text, c.group, c.nodeText, c.follows), c.stored) << c.text;
}

// The ranges follow the source: a plugin source numbers its channels itself
// (the IPTV lists of real recorders use SIDs such as 99999).
TEST(FieldEditRules, NumberRangesFollowTheSource) {
  struct Case {
    const char* source;
    EditField field;
    const char* text;
    EditRefusal why;
  };
  const Case cases[] = {
      {"S19.2E", EditField::SID, "65535", EditRefusal::None},
      {"S19.2E", EditField::SID, "65536", EditRefusal::OutOfRange},
      {"S19.2E", EditField::SID, "0", EditRefusal::OutOfRange},
      {"C", EditField::NID, "-1", EditRefusal::OutOfRange},
      {"T", EditField::VPID, "8191", EditRefusal::None},
      {"T", EditField::TPID, "8192", EditRefusal::OutOfRange},
      {"", EditField::RID, "65536", EditRefusal::OutOfRange},
      {"P", EditField::SID, "99999", EditRefusal::None},
      {"P", EditField::SID, "-5", EditRefusal::OutOfRange},
      {"S19.2E", EditField::Frequency, "-1", EditRefusal::OutOfRange},
      {"S19.2E", EditField::SymbolRate, "0", EditRefusal::None},
      {"S19.2E", EditField::SID, "0x10", EditRefusal::NotANumber},
  };
  for (const Case& c : cases) {
    sndChannels rec;
    rec.Source = c.source;
    EXPECT_EQ(checkNumber(c.text, numberRangeOf(c.field, rec)), c.why) << c.source << " " << c.text;
  }
  Fixture f;
  EditRefusal why = EditRefusal::None;
  EXPECT_EQ(CommitEdit(f.doc, f.free(), EditField::TID, "65536", &why), EditResult::Refused);
  EXPECT_EQ(why, EditRefusal::OutOfRange);
  EXPECT_FALSE(f.doc.Modified());
}

TEST(FieldEditRules, NumberCaAndPositionRules) {
  for (std::string_view ok : {"11836", "-5", "+7", "0", "2147483647", "-2147483648"})
    EXPECT_TRUE(AcceptsNumber(ok)) << ok;
  for (std::string_view bad : {"12.5", "", "-", " 1", "abc", "2147483648", "$1F", "0x1F"})
    EXPECT_FALSE(AcceptsNumber(bad)) << bad;

  EXPECT_EQ(CheckCAText("1702, 0500"), "1702, 0500");
  EXPECT_EQ(CheckCAText("a0"), "A0");
  EXPECT_EQ(CheckCAText("0"), "0");
  EXPECT_EQ(CheckCAText("FFFFFFFF"), "FFFFFFFF");
  for (std::string_view bad : {"", "17G2", "1702,,0500", "1702,", "100000000", "0x17"})
    EXPECT_FALSE(CheckCAText(bad)) << bad;

  EXPECT_EQ(PositionSourceOf("19.2E"), "S19.2E");
  EXPECT_EQ(PositionSourceOf("S13E"), "S13E");
  EXPECT_EQ(PositionSourceOf("s13e"), "S13E");
  EXPECT_EQ(PositionSourceOf(""), "S");
}

TEST(FieldEditRules, PositionList) {
  ASSERT_EQ(Positions().size(), 154u);
  EXPECT_EQ(Positions()[5].name, "Astra 1B/C/E/F/G/H/2C");
  EXPECT_EQ(PositionIndex("s19.2e"), 5);
  EXPECT_EQ(PositionIndex("C"), 152);
  EXPECT_EQ(PositionIndex("T"), 153);
  EXPECT_EQ(PositionIndex("S45.0W"), -1);
  EXPECT_EQ(PositionIndex(""), -1);
}

TEST(FieldEditCommit, ChannelFieldsStoredOrRefused) {
  Fixture f;
  Node& ch = f.free();
  EXPECT_EQ(CommitEdit(f.doc, ch, EditField::Frequency, "12.5"), EditResult::Refused);
  EXPECT_FALSE(f.doc.Modified());
  EXPECT_EQ(ch.Rec.Frequency, "11836");

  EXPECT_EQ(CommitEdit(f.doc, ch, EditField::Frequency, "12188"), EditResult::Stored);
  EXPECT_EQ(CommitEdit(f.doc, ch, EditField::CAID, "1702, 0500"), EditResult::Stored);
  EXPECT_EQ(CommitEdit(f.doc, ch, EditField::Position, "13E"), EditResult::Stored);
  EXPECT_EQ(CommitEdit(f.doc, ch, EditField::ShortName, " F1 "), EditResult::Stored);
  EXPECT_EQ(CommitEdit(f.doc, ch, EditField::Name, ":@Free Two"), EditResult::Stored);
  EXPECT_TRUE(f.doc.Modified());
  EXPECT_EQ(ch.Text, "Free Two");
  EXPECT_EQ(ch.Image, kImageTVEncrypted);  // the CA ids made it encrypted
  EXPECT_EQ(FormatChannelLine(ch.Rec, false),
            "Free Two,F1;Prov:12188:HC34M2S0:S13E:27500:101:102=deu,103=eng;106=deu:104:1702, 0500:28106:1:1101:0");
}

TEST(FieldEditCommit, GroupEdits) {
  Fixture f;
  EXPECT_EQ(f.sport1().Rec.Number, 100);
  EXPECT_EQ(CommitEdit(f.doc, f.sport(), EditField::Provider, "Someone"), EditResult::Dropped);
  EXPECT_EQ(CommitEdit(f.doc, f.sport(), EditField::Frequency, "1"), EditResult::Dropped);
  EXPECT_EQ(CommitEdit(f.doc, f.sport(), EditField::Name, "Sport"), EditResult::Refused);
  EXPECT_FALSE(f.doc.Modified());
  EXPECT_EQ(f.sport().Text, "@100 Sport");
  EXPECT_EQ(f.sport().Rec, NewGroupRecord("@100 Sport"));

  EXPECT_EQ(CommitEdit(f.doc, f.sport(), EditField::Name, "@200 Sport"), EditResult::Stored);
  EXPECT_EQ(f.sport().Text, "@200 Sport");
  EXPECT_EQ(f.sport1().Rec.Number, 200);
  EXPECT_EQ(f.news1().Rec.Number, 202);
  EXPECT_TRUE(f.doc.Modified());

  // A mark set on a group without one takes effect at once.
  EXPECT_EQ(CommitEdit(f.doc, f.news(), EditField::Name, ":@300 News"), EditResult::Stored);
  EXPECT_EQ(f.news().Text, "@300 News");
  EXPECT_EQ(f.news1().Rec.Number, 300);
  EXPECT_NE(FormatDocument(f.doc, false).find("\n:@300 News\n"), std::string::npos);
}

TEST(FieldEditChoices, ShownAndApplied) {
  Fixture f;
  sndChannels rec = f.free().Rec;
  EXPECT_EQ(ShownChoice(rec, 'C'), 6);  // "34" is "3/4"
  EXPECT_EQ(shownPolarisation(rec), 0);
  EXPECT_EQ(ShownChoice(rec, 'S'), 0);
  EXPECT_EQ(ShownChoice(rec, 'G'), -1);  // empty selects nothing
  EXPECT_EQ(ShownChoice(rec, 'Z'), -1);  // no such box
  rec.Alpha = "3";
  EXPECT_EQ(ShownChoice(rec, 'A'), -1);
  rec.Alpha = "4";
  EXPECT_EQ(ShownChoice(rec, 'A'), 3);
  rec.Modulation = "3";
  EXPECT_EQ(ChoicesOf(rec, 'M')[size_t(ShownChoice(rec, 'M'))].text, "OQPSK");
  EXPECT_EQ(ChoicesOf(rec, 'D').size(), ChoicesOf(rec, 'C').size());
  // The system box follows the kind of source.
  EXPECT_EQ(ChoicesOf(rec, 'S')[1].text, "DVB-S2");
  rec.Source = "T";
  EXPECT_EQ(ChoicesOf(rec, 'S')[1].text, "DVB-T2");

  EXPECT_TRUE(ApplyParameterChoice(f.doc, f.free(), 'S', 1));
  EXPECT_EQ(f.free().Rec.System, "1");
  EXPECT_TRUE(f.doc.Modified());
  EXPECT_TRUE(applyPolarisationChoice(f.doc, f.free(), 1));
  EXPECT_TRUE(ApplyParameterChoice(f.doc, f.free(), 'A', 2));
  EXPECT_EQ(f.free().Rec.Polarisation, "v");
  EXPECT_EQ(f.free().Rec.Alpha, "2");
  EXPECT_FALSE(ApplyParameterChoice(f.doc, f.free(), 'S', 2));
  EXPECT_FALSE(ApplyParameterChoice(f.doc, f.free(), 'S', -1));
  EXPECT_FALSE(applyPolarisationChoice(f.doc, f.free(), 5));

  EXPECT_TRUE(ApplySourceChoice(f.doc, f.free(), "c"));
  EXPECT_EQ(f.free().Rec.Source, "C");
  EXPECT_FALSE(ApplyParameterChoice(f.doc, f.sport(), 'S', 1));
  EXPECT_FALSE(applyPolarisationChoice(f.doc, f.sport(), 1));
  EXPECT_FALSE(ApplySourceChoice(f.doc, f.sport(), "C"));
  EXPECT_EQ(f.sport().Rec, NewGroupRecord("@100 Sport"));
}

// Stream id and T2 system id take a typed number within VDR's range.
TEST(FieldEditChoices, TypedNumbers) {
  struct Case {
    char letter;
    const char* text;
    bool accepted;
  };
  const Case cases[] = {
      {'P', "0", true},       {'P', "255", true},   {'P', "256", false}, {'P', "-1", false},
      {'P', "", false},       {'P', "1x", false},   {'Q', "65535", true}, {'Q', "65536", false},
      {'Q', "99999999999", false}, {'C', "34", false},  // a box of choices only
  };
  for (const Case& c : cases) EXPECT_EQ(acceptsParameterText(c.letter, c.text), c.accepted) << c.letter << c.text;
  Fixture f;
  EXPECT_TRUE(applyParameterText(f.doc, f.free(), 'P', "7"));
  EXPECT_EQ(f.free().Rec.Priority, "7");
  EXPECT_FALSE(applyParameterText(f.doc, f.free(), 'P', "300"));
  EXPECT_EQ(f.free().Rec.Priority, "7");
  EXPECT_FALSE(applyParameterText(f.doc, f.sport(), 'Q', "5"));
}

TEST(FieldEditPids, RowsCellsAndRebuild) {
  std::optional<PidList> list = PidList{"101=deu", "0", "102=eng"};
  std::vector<PidRow> three{{"101", "deu"}, {}, {}};
  EXPECT_EQ(PidRowsOf(list), three);
  EXPECT_EQ(PidRowsOf(PidList{}), std::nullopt);
  EXPECT_EQ(PidRowsOf(std::nullopt), std::nullopt);

  EXPECT_TRUE(AcceptsPidCell(0, "102", true));
  EXPECT_FALSE(AcceptsPidCell(0, "abc", true));
  EXPECT_FALSE(AcceptsPidCell(0, "", true));
  EXPECT_TRUE(AcceptsPidCell(1, "deu", true));
  EXPECT_TRUE(AcceptsPidCell(1, "", true));
  EXPECT_FALSE(AcceptsPidCell(1, "deutsch", true));
  EXPECT_TRUE(AcceptsPidCell(1, "\xc3\xa4\xc3\xb6\xc3\xbc", true));  // three characters in UTF-8
  EXPECT_FALSE(AcceptsPidCell(1, "\xc3\xa4\xc3\xb6\xc3\xbc", false));
  for (const char* separator : {"d,u", "d;u", "d=u", "d@3", "a+b", "d:u", "d|u"})
    EXPECT_EQ(checkPidCell(1, separator, true), EditRefusal::LanguageSeparator) << separator;

  Fixture f;
  Node& ch = f.sport1();  // APIDs 202=deu, no Dolby
  std::vector<PidRow> edited{{"202", "deu"}, {"203", "eng"}};
  EXPECT_TRUE(RebuildPidList(f.doc, ch, false, edited));
  EXPECT_EQ(*ch.Rec.APIDs, (PidList{"202=deu", "203=eng"}));
  EXPECT_TRUE(f.doc.Modified());

  // Rows left over from the previous channel are dropped when empty.
  std::vector<PidRow> dolby{{"206", ""}, {}, {}};
  EXPECT_TRUE(RebuildPidList(f.doc, ch, true, dolby));
  EXPECT_EQ(*ch.Rec.DPIDs, PidList{"206"});
  EXPECT_EQ(FormatChannelLine(ch.Rec, false),
            "Sport 1:11954:VC23M2S0:S19.2E:27500:201:202=deu,203=eng;206:0:1702:300:1:1101:0");

  // Entries behind a "0" are not shown and stay as they were.
  ch.Rec.APIDs = list;
  std::vector<PidRow> second{{"101", "deu"}, {}, {"104", "fra"}};
  EXPECT_TRUE(RebuildPidList(f.doc, ch, false, second));
  EXPECT_EQ(*ch.Rec.APIDs, (PidList{"101=deu", "0", "104=fra"}));

  EXPECT_FALSE(RebuildPidList(f.doc, f.sport(), false, edited));
  EXPECT_FALSE(f.sport().Rec.APIDs.has_value());
}

TEST(FieldEditPids, AudioDecidesRadioOrData) {
  Fixture f;
  Node& ch = f.sport2();  // VPID 0 with audio: radio
  ASSERT_EQ(ch.Image, kImageRadioFree);
  std::vector<PidRow> silent{{"0", ""}};
  EXPECT_TRUE(RebuildPidList(f.doc, ch, false, silent));
  EXPECT_EQ(ch.Image, kImageData);
}

}  // namespace
}  // namespace snd
