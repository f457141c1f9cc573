// SPDX-License-Identifier: GPL-2.0-or-later
#include "model/document/drag_drop.h"

#include <gtest/gtest.h>

#include <string>

#include "model/io/channel_file.h"
#include "tests/model/tree_fixture.h"

namespace sendora {
namespace {

using testing::buildList;
using testing::consistent;
using testing::find;
using testing::LineMap;
using testing::shape;
using testing::textOf;

// Checks edits that restructure a channel document: dropping one node on another, renaming in
// place, and removing channels by kind or by source. Trees are written in a short notation where
// ":A{a,b}" is group A holding channels a and b and a bare word is an ungrouped channel. buildList
// makes a document from that text and shape turns the document back into it, so a result is
// compared as one string. Besides the shape, the cases look at the modified flag, the numbering,
// the move target and what the command reports.
struct DropCase {
  const char* what;
  const char* list;
  const char* dragged;
  const char* target;  // "" for empty space
  const char* listAfter;
  bool moved;
};

class DropTest : public ::testing::TestWithParam<DropCase> {};

TEST_P(DropTest, MovesByTheKindsOfBothNodes) {
  const DropCase& c = GetParam();
  Document doc;
  buildList(doc, c.list);
  Node* d = find(doc, c.dragged);
  // An empty target string becomes a null node, which is how a drop on empty space reaches
  // dropNode.
  Node* t = *c.target ? find(doc, c.target) : nullptr;
  // Ends the case when the row names a node that is not in its list, so dropNode is not called
  // with a null dragged node.
  ASSERT_TRUE(d);
  const CommandResult r = dropNode(doc, d, t);
  EXPECT_EQ(shape(doc), c.listAfter);
  EXPECT_EQ(r.changed, c.moved);
  EXPECT_EQ(doc.modified(), c.moved);
  // The pointer was taken before the drop, so this also shows that the move keeps the same Node
  // object instead of making a new one.
  EXPECT_EQ(r.select, c.moved ? d : nullptr);
  EXPECT_TRUE(consistent(doc));
}

// A channel dropped on a group goes to its end; other moves put the dragged node right before the
// target: A onto C turns A B C into B A C. A group dropped on a channel inside a group is refused.
// The last column is not "the shape differs": a drop that lands where the node already was, such
// as A onto the B after it, still counts as a move.
const DropCase kDropCases[] = {
    {"channel onto another group", ":A{a,b} :B{c}", "a", "B", ":A{b} :B{c,a}", true},
    {"channel onto its own group goes to the end", ":A{a,b,c}", "a", "A", ":A{b,c,a}", true},
    {"last channel onto its own group", ":A{a,b}", "b", "A", ":A{a,b}", true},
    {"ungrouped channel onto a group", "x :A{a}", "x", "A", ":A{a,x}", true},
    {"channel onto an empty group", ":A{a,b} :B", "b", "B", ":A{a} :B{b}", true},
    {"group onto a later group", ":A{a} :B{b} :C{c}", "A", "C", ":B{b} :A{a} :C{c}", true},
    {"group onto an earlier group", ":A{a} :B{b} :C{c}", "C", "A", ":C{c} :A{a} :B{b}", true},
    {"group onto the group after it", ":A{a} :B{b}", "A", "B", ":A{a} :B{b}", true},
    {"group onto an ungrouped channel", "x y :A{a}", "A", "y", "x :A{a} y", true},
    {"group onto its own channel", ":A{a,b} :B{c}", "A", "b", ":A{a,b} :B{c}", false},
    {"group onto a channel of another group", ":A{a,b} :B{c}", "A", "c", ":A{a,b} :B{c}", false},
    {"channel onto a later channel of its group", ":A{a,b,c}", "a", "c", ":A{b,a,c}", true},
    {"channel onto an earlier channel of its group", ":A{a,b,c}", "c", "a", ":A{c,a,b}", true},
    {"channel onto a channel of another group", ":A{a} :B{b}", "a", "b", ":A :B{a,b}", true},
    {"channel onto an ungrouped channel becomes ungrouped", "x :A{a,b}", "b", "x", "b x :A{a}", true},
    {"ungrouped channel onto a grouped channel", "x :A{a}", "x", "a", ":A{x,a}", true},
    {"onto itself", ":A{a,b}", "a", "a", ":A{a,b}", false},
    {"onto empty space", ":A{a,b}", "a", "", ":A{a,b}", false},
};

// GoogleTest takes only letters, digits and underscores in these names and needs them unique, so
// two descriptions must differ in more than punctuation.
INSTANTIATE_TEST_SUITE_P(Drops, DropTest, ::testing::ValuesIn(kDropCases), [](const auto& info) {
  std::string name;
  // The cast is needed because std::isalnum is undefined for a negative char.
  for (const char* p = info.param.what; *p; ++p) name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
  return name;
});

TEST(Drop, KeepsTheMoveTargetAndRenumbers) {
  Document doc;
  buildList(doc, ":A{a,b} :B{c}");
  Node* b = find(doc, "B");
  doc.setMoveTarget(b);
  dropNode(doc, b, find(doc, "A"));
  EXPECT_EQ(doc.moveTarget(), b);
  // B now stands before A, so counting runs c 1, a 2, b 3.
  EXPECT_EQ(find(doc, "c")->rec.number, 1);
  EXPECT_EQ(find(doc, "b")->rec.number, 3);
}

// --- rename in place ---

TEST(Rename, ChangesNodeAndRecord) {
  Document doc;
  buildList(doc, ":A{a}");
  Node* a = find(doc, "a");
  // The rename to the same text has to come first: once a real change has set the modified flag,
  // this check could not tell.
  const CommandResult same = renameNode(doc, a, "a");
  EXPECT_FALSE(same.changed);
  EXPECT_FALSE(doc.modified());
  const CommandResult r = renameNode(doc, a, "Das Erste");
  EXPECT_TRUE(r.changed);
  EXPECT_TRUE(r.refresh);
  EXPECT_TRUE(doc.modified());
  // The name is held twice, in the node and in its record, and a rename must keep the two equal.
  EXPECT_EQ(a->text, "Das Erste");
  EXPECT_EQ(a->rec.name(), "Das Erste");
  EXPECT_FALSE(renameNode(doc, nullptr, "x").changed);
}

TEST(Rename, GroupTextIsSavedAndItsMarkCounts) {
  Document doc;
  loadChannelText(doc, ":A\r\nx:11836:HC34:S19.2E:27500:101:102:104:0:1:1:1101:0\r\n:B\r\n"
                       "y:11836:HC34:S19.2E:27500:101:102:104:0:2:1:1101:0\r\n");
  // The mark "@100" sets the number of the next channel, so y goes from 2 to 100.
  renameNode(doc, find(doc, "B"), "@100 Sport: News");
  EXPECT_EQ(find(doc, "y")->rec.number, 100);
  const std::string saved = formatDocument(doc);
  // A ":" separates fields in the file, so the one inside the name is written as "|", and the line
  // ends stay CR LF as they were read.
  EXPECT_NE(saved.find(":@100 Sport| News\r\n"), std::string::npos) << saved;
}

// --- removal ---

const LineMap kKinds = {
    {"tv", "tv;P:12187:HC34M2S0:S19.2E:27500:163=2:104=deu@3:105:0:1:1:1089:0"},
    {"tv2", "tv2;P:12187:HC34M2S0:S19.2E:27500:164=2:104=deu@3:105:0:2:1:1089:0"},
    {"radio", "radio;P:12187:HC34M2S0:S19.2E:27500:0:104=deu@3:0:0:3:1:1089:0"},
    {"radio2", "radio2;P:12187:HC34M2S0:S13.0E:27500:0:104=deu@3:0:0:4:1:1089:0"},
    {"data", "data;P:12187:HC34M2S0:S19.2E:27500:0:0:0:0:5:1:1089:0"},
    {"crypt", "crypt;P:12187:HC34M2S0:S13.0E:27500:165=2:104=deu@3:105:1702:6:1:1089:0"},
    {"iptv", "iptv;P:1:S=1|P=0|F=UDP|U=239.0.2.60|A=8208:P:0:101:102:0:0:7:1:1089:0"},
};

// The removed count covers channels and not the groups that go with them: taking radio and radio2
// out of R gives 2 although R disappears too.
struct RemoveCase {
  const char* what;
  const char* list;
  ChannelKind kind;
  const char* listAfter;
  size_t removed;
};

TEST(Remove, ByKind) {
  // A group goes when the removal takes its last channel, but one that was empty beforehand stays,
  // as E and F do.
  const RemoveCase cases[] = {
      {"first node an ungrouped TV channel", "tv radio :A{tv2,radio2}", ChannelKind::TV, "radio :A{radio2}", 2},
      {"group of radio channels goes", ":A{tv} :R{radio,radio2} :B{data}", ChannelKind::Radio, ":A{tv} :B{data}", 2},
      {"group with a TV channel stays", ":R{radio,tv,radio2}", ChannelKind::Radio, ":R{tv}", 2},
      {"empty groups stay when nothing left them", ":E :R{radio} :F", ChannelKind::Radio, ":E :F", 1},
      {"data channels", ":A{data,tv} data", ChannelKind::Data, ":A{tv}", 2},
      {"encrypted channels", ":A{crypt} :B{tv,crypt}", ChannelKind::Encrypted, ":B{tv}", 2},
      {"nothing matches", ":A{tv}", ChannelKind::Data, ":A{tv}", 0},
      {"everything goes", ":A{tv} :B{tv2}", ChannelKind::TV, "", 2},
  };
  for (const RemoveCase& c : cases) {
    Document doc;
    // kKinds gives each short name a full channel line, so the kind is worked out from real PIDs
    // and CA ids.
    buildList(doc, c.list, kKinds);
    // The plan names what goes and changes nothing.
    const RemovalPlan plan = planRemoveKind(doc, c.kind);
    EXPECT_EQ(plan.channels.size(), c.removed) << c.what;
    EXPECT_EQ(shape(doc), c.list) << c.what;
    EXPECT_FALSE(doc.modified()) << c.what;
    EXPECT_EQ(removeKind(doc, c.kind), c.removed) << c.what;
    EXPECT_EQ(shape(doc), c.listAfter) << c.what;
    EXPECT_TRUE(doc.modified()) << c.what;  // also when nothing went
    EXPECT_TRUE(consistent(doc)) << c.what;
  }
}

TEST(Remove, ClearsTheMoveTargetOfARemovedGroup) {
  Document doc;
  buildList(doc, ":A{tv} :R{radio}", kKinds);
  // R loses its one channel and is removed, so a target still pointing to it would dangle. The
  // second removal finds no radio channel and leaves A as the target.
  doc.setMoveTarget(find(doc, "R"));
  removeKind(doc, ChannelKind::Radio);
  EXPECT_EQ(doc.moveTarget(), nullptr);
  doc.setMoveTarget(find(doc, "A"));
  removeKind(doc, ChannelKind::Radio);
  EXPECT_EQ(textOf(doc.moveTarget()), "A");
}

TEST(Remove, BySource) {
  Document doc;
  buildList(doc, "radio2 :A{tv,radio2,crypt} :B{radio2} :C{iptv}", kKinds);
  // With crypt respelt, the three matches are the radio2 channels: one ungrouped, one in A and one
  // in B, which is emptied and goes.
  find(doc, "crypt")->rec.setSource("s13.0e");
  EXPECT_EQ(removeSource(doc, "S13.0E"), 3u);  // exact: "S13.0E" is not "s13.0e"
  EXPECT_EQ(shape(doc), ":A{tv,crypt} :C{iptv}");
  EXPECT_EQ(removeSource(doc, ""), 0u);  // groups have no source but are not channels
  EXPECT_EQ(shape(doc), ":A{tv,crypt} :C{iptv}");
  EXPECT_EQ(removeSource(doc, "P"), 1u);
  EXPECT_EQ(shape(doc), ":A{tv,crypt}");
}

TEST(Remove, KindNames) {
  // Upper and lower case do not matter, and an unknown word gives nullopt instead of some default
  // kind.
  EXPECT_EQ(channelKindFromName("TV"), ChannelKind::TV);
  EXPECT_EQ(channelKindFromName("radio"), ChannelKind::Radio);
  EXPECT_EQ(channelKindFromName("Data"), ChannelKind::Data);
  EXPECT_EQ(channelKindFromName("ENCRYPTED"), ChannelKind::Encrypted);
  EXPECT_EQ(channelKindFromName("video"), std::nullopt);
}

TEST(Remove, CollectSourcesInOrderOfFirstAppearance) {
  Document doc;
  buildList(doc, "tv :A{radio2,tv2} :B{crypt,iptv}", kKinds);
  find(doc, "tv2")->rec.setSource("  ");  // blank sources are left out
  find(doc, "crypt")->rec.setSource("s13.0e");  // counted once with S13.0E, whose spelling came first
  // Unlike removeSource, collecting ignores case, so crypt adds no second entry.
  EXPECT_EQ(collectSources(doc), (std::vector<std::string>{"S19.2E", "S13.0E", "P"}));
  Document empty;
  EXPECT_TRUE(collectSources(empty).empty());
}

}  // namespace
}  // namespace sendora
