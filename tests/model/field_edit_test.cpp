// SPDX-License-Identifier: GPL-2.0-or-later
// Editing fields from the detail pages: the rules and their effect on the document.
#include "model/document/field_edit.h"

#include <gtest/gtest.h>

#include "model/io/channel_file.h"
#include "model/format/channel_line.h"
#include "model/format/classify.h"
#include "model/document/document.h"
#include "model/format/positions.h"
#include "model/document/undo.h"

namespace sendora {
namespace {

// Exercises editing the fields of a channel or group, from the rules that judge typed text to the
// calls that store it in a document. The check and accept functions work on text alone, or on text
// and a range, and answer with the text to store, a yes or no, or a reason for refusal.
// commitEdit, the apply functions and rebuildPidList take a document and a node, store what passes
// and mark the document modified. Most document tests load this list into a Fixture of their own
// and then compare records, numbers, images and written lines.
constexpr std::string_view kList =
    "Free One;Prov:11836:HC34M2S0:S19.2E:27500:101:102=deu,103=eng;106=deu:104:0:28106:1:1101:0\n"
    ":@100 Sport\n"
    "Sport 1:11954:VC23M2S0:S19.2E:27500:201:202=deu:0:1702:300:1:1101:0\n"
    "Sport 2:11954:VC23M2S0:S19.2E:27500:0:302:0:0:301:1:1101:0\n"
    ":News\n"
    "News 1:330:C0M64:C:6900:401:402::0:400:1:1:0\n";

// The accessors find nodes by their place in kList, so reordering the list changes what they
// return. The mark "@100" makes Sport 1 number 100 and Sport 2 number 101; News has no mark, so
// News 1 follows with 102.
struct Fixture {
  Document doc;
  Fixture() { loadChannelText(doc, kList); }
  Node& free() { return *doc.topLevel()[0]; }
  Node& sport() { return *doc.topLevel()[1]; }
  Node& sport1() { return *sport().children()[0]; }
  Node& sport2() { return *sport().children()[1]; }
  Node& news() { return *doc.topLevel()[2]; }
  Node& news1() { return *news().children()[0]; }
};

TEST(FieldEditRules, NameRule) {
  // nodeText is what the node is called before the edit, and a stored value of nullopt means the
  // text is refused.
  struct Case {
    std::string_view text;
    bool group;
    std::string_view nodeText;
    bool follows;
    std::optional<std::string> stored;
  };
  // Outer blanks are trimmed. A channel also loses leading ":" and "@", while a group keeps "@"
  // because it begins a number mark. "," and ";" are refused for channels since they set off the
  // short name and the provider in the line. A group that has a mark must keep a valid one, so
  // "Sport" and "@x Sport" are refused over "@100 Sport". Empty text is accepted and stored as "",
  // which is not the same as nullopt.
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
  for (const Case& c : cases) EXPECT_EQ(checkNameText(c.text, c.group, c.nodeText, c.follows), c.stored) << c.text;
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
  // For broadcast sources ids end at 65535 and PIDs at 8191, the largest 13-bit value, and a SID
  // starts at 1. An empty source gets the broadcast limits as well. Text that is no decimal number
  // is reported as NotANumber, apart from the range.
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
    ChannelRecord rec;
    // The range is worked out from the field and the record's source, so nothing else needs to be
    // filled in.
    rec.setSource(c.source);
    EXPECT_EQ(checkNumber(c.text, numberRangeOf(c.field, rec)), c.why) << c.source << " " << c.text;
  }
  Fixture f;
  EditRefusal why = EditRefusal::None;
  // The same limit holds through commitEdit, which hands the reason back through the optional last
  // argument and leaves the document unmodified.
  EXPECT_EQ(commitEdit(f.doc, f.free(), EditField::TID, "65536", &why), EditResult::Refused);
  EXPECT_EQ(why, EditRefusal::OutOfRange);
  EXPECT_FALSE(f.doc.modified());
}

TEST(FieldEditRules, NumberCaAndPositionRules) {
  // This test is about form and the signed 32-bit range only, so "-5" passes here although a SID
  // refuses it.
  for (std::string_view ok : {"11836", "-5", "+7", "0", "2147483647", "-2147483648"})
    EXPECT_TRUE(acceptsNumber(ok)) << ok;
  // 2147483648 is one more than a signed 32-bit number can hold.
  for (std::string_view bad : {"12.5", "", "-", " 1", "abc", "2147483648", "$1F", "0x1F"})
    EXPECT_FALSE(acceptsNumber(bad)) << bad;

  // CA ids are hexadecimal without a prefix, at most FFFFFFFF each. Letters are raised to upper
  // case, the blank after a comma is kept, and one empty item refuses the whole text.
  EXPECT_EQ(checkCaText("1702, 0500"), "1702, 0500");
  EXPECT_EQ(checkCaText("a0"), "A0");
  EXPECT_EQ(checkCaText("0"), "0");
  EXPECT_EQ(checkCaText("FFFFFFFF"), "FFFFFFFF");
  for (std::string_view bad : {"", "17G2", "1702,,0500", "1702,", "100000000", "0x17"})
    EXPECT_FALSE(checkCaText(bad)) << bad;

  // A missing "S" is added and a small one raised, but "13E" is not padded to "13.0E". Empty text
  // therefore gives a bare "S".
  EXPECT_EQ(positionSourceOf("19.2E"), "S19.2E");
  EXPECT_EQ(positionSourceOf("S13E"), "S13E");
  EXPECT_EQ(positionSourceOf("s13e"), "S13E");
  EXPECT_EQ(positionSourceOf(""), "S");
}

TEST(FieldEditRules, PositionList) {
  // Stops here on a wrong size, since the next line indexes into the list.
  ASSERT_EQ(positions().size(), 154u);
  EXPECT_EQ(positions()[5].name, "Astra 1B/C/E/F/G/H/2C");
  EXPECT_EQ(positionIndex("s19.2e"), 5);
  // Cable and terrestrial are the last two of the 154 entries. The lookup ignores case and gives
  // -1 for a source that is not listed.
  EXPECT_EQ(positionIndex("C"), 152);
  EXPECT_EQ(positionIndex("T"), 153);
  EXPECT_EQ(positionIndex("S45.0W"), -1);
  EXPECT_EQ(positionIndex(""), -1);
}

TEST(FieldEditCommit, ChannelFieldsStoredOrRefused) {
  Fixture f;
  Node& ch = f.free();
  // The refusal is tried before anything is stored, because the modified flag checked next could
  // not show it afterwards.
  EXPECT_EQ(commitEdit(f.doc, ch, EditField::Frequency, "12.5"), EditResult::Refused);
  EXPECT_FALSE(f.doc.modified());
  EXPECT_EQ(ch.rec.frequency(), "11836");

  // A number is kept as VDR reads it, so the channel ID shown and compared is VDR's.
  EXPECT_EQ(commitEdit(f.doc, ch, EditField::SID, "+007"), EditResult::Stored);
  // The ID is made of source, NID, TID, SID and RID, so an unnormalised "+007" would show up in
  // its fourth part.
  EXPECT_EQ(channelId(ch.rec), "S19.2E-1-1101-7-0");
  // Puts the first SID back, which the full line at the end of the test expects.
  EXPECT_EQ(commitEdit(f.doc, ch, EditField::SID, "28106"), EditResult::Stored);
  EXPECT_EQ(commitEdit(f.doc, ch, EditField::Frequency, "012188"), EditResult::Stored);
  EXPECT_EQ(ch.rec.frequency(), "12188");
  EXPECT_EQ(commitEdit(f.doc, ch, EditField::CAID, "1702, 0500"), EditResult::Stored);
  EXPECT_EQ(commitEdit(f.doc, ch, EditField::Position, "13E"), EditResult::Stored);
  EXPECT_EQ(commitEdit(f.doc, ch, EditField::ShortName, " F1 "), EditResult::Stored);
  EXPECT_EQ(commitEdit(f.doc, ch, EditField::Name, ":@Free Two"), EditResult::Stored);
  EXPECT_TRUE(f.doc.modified());
  EXPECT_EQ(ch.text, "Free Two");
  EXPECT_EQ(ch.image, kImageTVEncrypted);  // the CA ids made it encrypted
  // The short name joins the name behind a comma, the position stays "S13E" as typed, and the CA
  // list keeps its blank.
  EXPECT_EQ(formatChannelLine(ch.rec),
            "Free Two,F1;Prov:12188:HC34M2S0:S13E:27500:101:102=deu,103=eng;106=deu:104:1702, 0500:28106:1:1101:0");
}

TEST(FieldEditCommit, GroupEdits) {
  Fixture f;
  EXPECT_EQ(f.sport1().rec.number, 100);
  // A group has no provider or frequency. Such an edit is Dropped, not Refused: nothing is stored
  // and no rule about the text was broken.
  EXPECT_EQ(commitEdit(f.doc, f.sport(), EditField::Provider, "Someone"), EditResult::Dropped);
  EXPECT_EQ(commitEdit(f.doc, f.sport(), EditField::Frequency, "1"), EditResult::Dropped);
  EXPECT_EQ(commitEdit(f.doc, f.sport(), EditField::Name, "Sport"), EditResult::Refused);
  EXPECT_FALSE(f.doc.modified());
  EXPECT_EQ(f.sport().text, "@100 Sport");
  // Comparing with a new group record shows that none of the dropped values got into the group.
  EXPECT_EQ(f.sport().rec, newGroupRecord("@100 Sport"));

  EXPECT_EQ(commitEdit(f.doc, f.sport(), EditField::Name, "@200 Sport"), EditResult::Stored);
  EXPECT_EQ(f.sport().text, "@200 Sport");
  EXPECT_EQ(f.sport1().rec.number, 200);
  // Sport 1 and Sport 2 take 200 and 201, and News, still without a mark, carries on with 202.
  EXPECT_EQ(f.news1().rec.number, 202);
  EXPECT_TRUE(f.doc.modified());

  // A mark set on a group without one takes effect at once.
  EXPECT_EQ(commitEdit(f.doc, f.news(), EditField::Name, ":@300 News"), EditResult::Stored);
  EXPECT_EQ(f.news().text, "@300 News");
  EXPECT_EQ(f.news1().rec.number, 300);
  // The typed ":" was stripped before storing, so the saved line has the single ":" that begins a
  // group line.
  EXPECT_NE(formatDocument(f.doc).find("\n:@300 News\n"), std::string::npos);
}

TEST(FieldEditChoices, ShownAndApplied) {
  Fixture f;
  // This is a copy, so the setters below change what the boxes would show without touching the
  // document.
  ChannelRecord rec = f.free().rec;
  EXPECT_EQ(shownChoice(rec, 'C'), 6);  // "34" is "3/4"
  EXPECT_EQ(shownPolarisation(rec), 0);
  EXPECT_EQ(shownChoice(rec, 'S'), 0);
  EXPECT_EQ(shownChoice(rec, 'G'), -1);  // empty selects nothing
  EXPECT_EQ(shownChoice(rec, 'Z'), -1);  // no such box
  rec.setAlpha("3");
  // A value that is not among the choices selects nothing. The result is a position in the box and
  // not the value: Alpha "4" stands at position 3.
  EXPECT_EQ(shownChoice(rec, 'A'), -1);
  rec.setAlpha("4");
  EXPECT_EQ(shownChoice(rec, 'A'), 3);
  rec.setModulation("3");
  EXPECT_EQ(choicesOf(rec, 'M')[size_t(shownChoice(rec, 'M'))].text, "OQPSK");
  EXPECT_EQ(choicesOf(rec, 'D').size(), choicesOf(rec, 'C').size());
  // The system box follows the kind of source.
  EXPECT_EQ(choicesOf(rec, 'S')[1].text, "DVB-S2");
  rec.setSource("T");
  EXPECT_EQ(choicesOf(rec, 'S')[1].text, "DVB-T2");

  // From here on the calls work on the document's own channel, and position 1 of the system box is
  // stored as "1".
  EXPECT_TRUE(applyParameterChoice(f.doc, f.free(), 'S', 1));
  EXPECT_EQ(f.free().rec.system(), "1");
  EXPECT_TRUE(f.doc.modified());
  EXPECT_TRUE(applyPolarisationChoice(f.doc, f.free(), 1));
  EXPECT_EQ(f.free().rec.polarisation(), "v");
  // A satellite line does not write Alpha or the T2 System ID: nothing is stored.
  EXPECT_FALSE(carriesParameter(f.free().rec, 'A'));
  EXPECT_FALSE(applyParameterChoice(f.doc, f.free(), 'A', 2));
  EXPECT_FALSE(applyParameterText(f.doc, f.free(), 'Q', "5"));
  EXPECT_EQ(f.free().rec.alpha(), "");
  EXPECT_EQ(f.free().rec.t2SystemId(), "");
  // A position outside the box is refused, whether past its end or negative.
  EXPECT_FALSE(applyParameterChoice(f.doc, f.free(), 'S', 2));
  EXPECT_FALSE(applyParameterChoice(f.doc, f.free(), 'S', -1));
  EXPECT_FALSE(applyPolarisationChoice(f.doc, f.free(), 5));

  // Terrestrial lines do carry Alpha and the T2 system id, so the calls refused above now succeed.
  // The source has to change first.
  EXPECT_TRUE(applySourceChoice(f.doc, f.free(), "t"));
  EXPECT_TRUE(applyParameterChoice(f.doc, f.free(), 'A', 2));
  EXPECT_EQ(f.free().rec.alpha(), "2");
  EXPECT_TRUE(applyParameterText(f.doc, f.free(), 'Q', "5"));
  EXPECT_FALSE(applyPolarisationChoice(f.doc, f.free(), 0)) << "terrestrial lines have no polarisation";
  EXPECT_TRUE(applySourceChoice(f.doc, f.free(), "c"));
  // The source was given as "c" and is stored in upper case.
  EXPECT_EQ(f.free().rec.source(), "C");
  // Groups refuse each kind of choice, and their record stays that of a new group.
  EXPECT_FALSE(applyParameterChoice(f.doc, f.sport(), 'S', 1));
  EXPECT_FALSE(applyPolarisationChoice(f.doc, f.sport(), 1));
  EXPECT_FALSE(applySourceChoice(f.doc, f.sport(), "C"));
  EXPECT_EQ(f.sport().rec, newGroupRecord("@100 Sport"));
}

// A line whose source is changed reads back as the edited record: a cable or
// terrestrial channel moved to a satellite is DVB-S, as reading its line
// says, and gets no S0.
TEST(FieldEditChoices, SourceChangeReadsBackAsTheRecord) {
  // One cable, one terrestrial and one DVB-S2 line, each moved to each of the three sources in
  // turn.
  for (const char* line : {"K:330:M256:C:6900:101:102:0:0:1:2:3:0", "T:506000:B8C23D0G8M16T8Y0:T:27500:101:102:0:0:1:2:3:0",
                           "S:11836:HC34M2S1:S19.2E:27500:101:102:0:0:1:2:3:0"}) {
    for (const char* source : {"S13.0E", "C", "T"}) {
      Document doc;
      loadChannelText(doc, line);
      Node& node = *doc.topLevel()[0];
      applySourceChoice(doc, node, source);
      const std::string written = formatChannelLine(node.rec);
      // Writing, reading and writing again must give the same line; a parameter the new source
      // cannot carry would otherwise be lost or changed on the way.
      EXPECT_EQ(formatChannelLine(parseChannelLine(written)), written) << line << " to " << source;
      if (source[0] == 'S') {
        EXPECT_EQ(parseChannelLine(written).system(), node.rec.system()) << line << " to " << source;
        // No S is added: without it the line is DVB-S to VDR.
        if (std::string_view(line).find("S1:") == std::string_view::npos) {
          // The record keeps the system empty, while systemAsVdr reads that emptiness as "0" for a
          // satellite source.
          EXPECT_EQ(node.rec.system(), "") << line;
          EXPECT_EQ(systemAsVdr(node.rec.source(), node.rec.system()), "0") << line;
        }
      }
    }
  }
}

// A line the reader keeps as it is (one VDR refuses: too few fields, SID 0,
// a ":" in the name) keeps its fields through an edit; undo gives the line
// back as read.
TEST(FieldEditCommit, AKeptLineKeepsItsFieldsWhenEdited) {
  struct Case {
    const char* line;
    EditField field;
    const char* text;
    const char* saved;
  };
  // The edited line is filled up to 13 fields: the missing ones stay empty except the last two,
  // which become 0. The first row has four fields, so seven empty ones and 0:0 follow. In the
  // third row the provider goes behind the "A" before the first ":", and the surplus "B" field
  // stays where it was.
  const Case cases[] = {
      {"C:11836:H:S19.2E", EditField::Name, "Edited", "Edited:11836:H:S19.2E::::::::0:0"},
      {"C:11836:H:S19.2E:27500:101:102:0:0:0", EditField::SID, "6", "C:11836:H:S19.2E:27500:101:102:0:0:6::0:0"},
      {"A:B:11836:H:S19.2E:27500:101:102:0:0:5:1:2:3", EditField::Provider, "P",
       "A;P:B:11836:H:S19.2E:27500:101:102:0:0:5:1:2:3"},
  };
  for (const Case& c : cases) {
    Document doc;
    loadChannelText(doc, std::string(c.line) + "\n");
    // Undo is enabled after loading, so the state as read is the one it returns to.
    UndoHistory& history = doc.enableUndo();
    {
      // The inner block ends the step before undo is called below.
      UndoStep step(doc, "edit");
      EXPECT_EQ(commitEdit(doc, *doc.topLevel()[0], c.field, c.text), EditResult::Stored) << c.line;
    }
    EXPECT_EQ(formatDocument(doc), std::string(c.saved) + "\n") << c.line;
    history.undo();
    // Undo brings back the short line itself, without the fields added on writing, and clears the
    // modified flag.
    EXPECT_EQ(formatDocument(doc), std::string(c.line) + "\n") << c.line;
    EXPECT_FALSE(doc.modified());
  }
}

// Stream id and T2 system id take a typed number within VDR's range.
TEST(FieldEditChoices, TypedNumbers) {
  struct Case {
    char letter;
    const char* text;
    bool accepted;
  };
  // 'P' takes 0 to 255 and 'Q' 0 to 65535. A number far too long for an int must be refused and
  // not wrap into the range.
  const Case cases[] = {
      {'P', "0", true},       {'P', "255", true},   {'P', "256", false}, {'P', "-1", false},
      {'P', "", false},       {'P', "1x", false},   {'Q', "65535", true}, {'Q', "65536", false},
      {'Q', "99999999999", false}, {'C', "34", false},  // a box of choices only
  };
  for (const Case& c : cases) EXPECT_EQ(acceptsParameterText(c.letter, c.text), c.accepted) << c.letter << c.text;
  // What the box says, as the number fields do.
  const std::pair<const char*, EditRefusal> refusals[] = {{"255", EditRefusal::None},
                                                          {"256", EditRefusal::OutOfRange},
                                                          {"-1", EditRefusal::OutOfRange},
                                                          {"+5", EditRefusal::NotANumber},
                                                          {"1x", EditRefusal::NotANumber}};
  // A sign is treated differently here than in acceptsNumber: "+5" is not a number, while "-1" is
  // one that lies out of range.
  for (const auto& [text, why] : refusals) EXPECT_EQ(checkParameterText('P', text), why) << text;
  Fixture f;
  EXPECT_TRUE(applyParameterText(f.doc, f.free(), 'P', "7"));
  EXPECT_EQ(f.free().rec.priority(), "7");
  // A refused number leaves the 7 stored before it.
  EXPECT_FALSE(applyParameterText(f.doc, f.free(), 'P', "300"));
  EXPECT_EQ(f.free().rec.priority(), "7");
  EXPECT_FALSE(applyParameterText(f.doc, f.sport(), 'Q', "5"));
}

TEST(FieldEditPids, RowsCellsAndRebuild) {
  std::optional<PidList> list = PidList{"101=deu", "0", "102=eng"};
  std::vector<PidRow> three{{"101", "deu"}, {}, {}};
  // The "0" ends what is shown, so it and the 102=eng behind it come out as empty rows.
  EXPECT_EQ(pidRowsOf(PidEntries("101=deu,0,102=eng", 3)), three);
  EXPECT_EQ(pidRowsOf(PidEntries()), std::nullopt);
  EXPECT_EQ(pidRowsOf(PidEntries()), std::nullopt);

  // The first argument is the column: 0 holds the PID, which must be a number, and 1 the language,
  // which may be empty.
  EXPECT_TRUE(acceptsPidCell(0, "102", true));
  EXPECT_FALSE(acceptsPidCell(0, "abc", true));
  EXPECT_FALSE(acceptsPidCell(0, "", true));
  EXPECT_TRUE(acceptsPidCell(1, "deu", true));
  EXPECT_TRUE(acceptsPidCell(1, "", true));
  EXPECT_FALSE(acceptsPidCell(1, "deutsch", true));
  EXPECT_TRUE(acceptsPidCell(1, "\xc3\xa4\xc3\xb6\xc3\xbc", true));  // three characters in UTF-8
  // With the last argument false, the six bytes no longer pass as three characters.
  EXPECT_FALSE(acceptsPidCell(1, "\xc3\xa4\xc3\xb6\xc3\xbc", false));
  // Each text is three characters long, so length alone would let it through. These characters
  // have a meaning of their own in a channel line, such as "=" before a language or "," between
  // PIDs.
  for (const char* separator : {"d,u", "d;u", "d=u", "d@3", "a+b", "d:u", "d|u"})
    EXPECT_EQ(checkPidCell(1, separator, true), EditRefusal::LanguageSeparator) << separator;

  Fixture f;
  Node& ch = f.sport1();  // APIDs 202=deu, no Dolby
  std::vector<PidRow> edited{{"202", "deu"}, {"203", "eng"}};
  // The third argument picks the list: false for the APIDs, true for the Dolby PIDs.
  EXPECT_TRUE(rebuildPidList(f.doc, ch, false, edited));
  EXPECT_EQ(*ch.rec.apids(), (PidList{"202=deu", "203=eng"}));
  EXPECT_TRUE(f.doc.modified());

  // Rows left over from the previous channel are dropped when empty.
  std::vector<PidRow> dolby{{"206", ""}, {}, {}};
  EXPECT_TRUE(rebuildPidList(f.doc, ch, true, dolby));
  EXPECT_EQ(*ch.rec.dpids(), PidList{"206"});
  // Both lists share one field of the line, the Dolby PIDs behind a ";".
  EXPECT_EQ(formatChannelLine(ch.rec),
            "Sport 1:11954:VC23M2S0:S19.2E:27500:201:202=deu,203=eng;206:0:1702:300:1:1101:0");

  // Entries behind a "0" are not shown and stay as they were.
  ch.rec.setApids(list);
  std::vector<PidRow> second{{"101", "deu"}, {}, {"104", "fra"}};
  EXPECT_TRUE(rebuildPidList(f.doc, ch, false, second));
  // The empty second row leaves the stored "0" in place instead of closing the gap, and the filled
  // third row replaces 102=eng.
  EXPECT_EQ(*ch.rec.apids(), (PidList{"101=deu", "0", "104=fra"}));

  EXPECT_FALSE(rebuildPidList(f.doc, f.sport(), false, edited));
  // A group has no PID list at all, and the refused rebuild must not create an empty one.
  EXPECT_FALSE(bool(f.sport().rec.apids()));
}

TEST(FieldEditPids, AudioDecidesRadioOrData) {
  Fixture f;
  Node& ch = f.sport2();  // VPID 0 with audio: radio
  // Makes sure the channel starts as radio, or the change to data below would prove nothing.
  ASSERT_EQ(ch.image, kImageRadioFree);
  std::vector<PidRow> silent{{"0", ""}};
  EXPECT_TRUE(rebuildPidList(f.doc, ch, false, silent));
  // With the one audio PID gone and neither video nor Dolby present, the channel counts as data;
  // the rebuild has to update the image itself.
  EXPECT_EQ(ch.image, kImageData);
}

}  // namespace
}  // namespace sendora
