// SPDX-License-Identifier: GPL-2.0-or-later
// The document tree: building it from lines, numbering, the node commands
// and what a listener hears.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/io/channel_file.h"
#include "model/format/channel_line.h"
#include "model/format/classify.h"
#include "model/document/document.h"
#include "tests/model/helpers.h"

namespace sendora {
namespace {

using test::expectConsistent;
using test::numbers;
using test::shape;

// A channel line whose display name is name.
std::string ch(const std::string& name, const std::string& source = "S19.2E", const std::string& pol = "H") {
  // The polarisation stands in front of the other parameters and may be empty. Unlike the line
  // itself, the result has no newline; lines() adds it.
  return name + ":11836:" + pol + "C34M2S0:" + source + ":27500:101:102:0:0:1:1:1:0";
}

// Ends every entry with a newline, the last one too, so that the result reads like a whole file.
std::string lines(const std::vector<std::string>& lines) {
  std::string s;
  for (const auto& l : lines) s += l + "\n";
  return s;
}

TEST(Load, TwoLevelsInFileOrder) {
  Document doc;
  // Channels ahead of the first group line stay at the top level. After that each channel goes
  // into the group read last, so G2 stays empty because G3 follows at once.
  loadChannelText(doc, lines({ch("a"), ch("b"), ":G1", ch("c"), ch("d"), ":G2", ":G3", ch("e")}));
  EXPECT_EQ(shape(doc), "a b G1[c,d] G2[] G3[e]");
  EXPECT_EQ(numbers(doc), "1 2 - 3 4 - - 5");
  EXPECT_EQ(doc.countsText().english(), "5 Channels / 3 Groups");
  EXPECT_EQ(doc.countNodes().channels, 5u);
  EXPECT_EQ(doc.countNodes().groups, 3u);
  EXPECT_EQ(doc.nodeCount(), 8u);
  EXPECT_FALSE(doc.modified());  // loading leaves the flag alone
  expectConsistent(doc);

  const Node* g1 = doc.topLevel()[2].get();
  EXPECT_TRUE(g1->isGroup());
  EXPECT_EQ(g1->image, kImageGroup);
  EXPECT_EQ(g1->rec.name(), "G1");
  // The line from ch() has a video PID of 101 and a CAID of 0, which makes it a free TV channel.
  EXPECT_EQ(g1->children()[0]->image, kImageTVFree);

  Document blank;
  // Lines with nothing but white space make no nodes, whichever line ending they have.
  loadChannelText(blank, " \n\t\r\n\n");
  EXPECT_TRUE(blank.empty());
  EXPECT_EQ(blank.countsText().english(), "0 Channels / 0 Groups");
}

TEST(Load, AppendsToWhatIsThere) {
  Document doc;
  loadChannelText(doc, lines({":G1", ch("a")}));
  // The first load leaves G1 as the current group. After the reset b lands at the top level behind
  // G1, and the numbers run on from 1 to 2.
  doc.resetCurrentGroup();  // what "Open" does before every load
  loadChannelText(doc, lines({ch("b"), ":G2", ch("c")}));
  EXPECT_EQ(shape(doc), "G1[a] b G2[c]");
  EXPECT_EQ(numbers(doc), "- 1 2 - 3");
}

TEST(Renumber, GroupMarks) {
  struct Case {
    std::vector<std::string> lines;
    const char* numbers;
  };
  // Groups show as "-". In the case with several marks the empty group @10 is overtaken by @20, so
  // a gets 20; @21 equals the number due anyway, and the hexadecimal 0x30 gives 48.
  const Case cases[] = {
      // A mark above the last number sets the next one.
      {{ch("1"), ch("2"), ch("3"), ch("4"), ch("5"), ":@100 Sports", ch("a")}, "1 2 3 4 5 - 100"},
      // A lower mark, or one before any channel, has no effect.
      {{":@100 Sports", ch("a"), ch("b")}, "- 1 2"},
      {{ch("1"), ch("2"), ch("3"), ":@3 News", ch("a")}, "1 2 3 - 4"},
      {{ch("1"), ch("2"), ":@3 News", ch("a")}, "1 2 - 3"},
      // Empty groups and several marks.
      {{ch("1"), ":@10", ":@20 x", ch("a"), ":@21", ch("b"), ":@0x30 hex", ch("c")}, "1 - - 20 - 21 - 48"},
      {{ch("1"), ":@x", ch("a")}, "1 - 2"},
      // Numbers stop at the largest there is instead of running over.
      {{ch("1"), ":@2147483647 top", ch("a"), ch("b")}, "1 - 2147483647 2147483647"},
  };
  for (const Case& c : cases) {
    Document doc;
    loadChannelText(doc, lines(c.lines));
    EXPECT_EQ(numbers(doc), c.numbers);
  }

  // Renumbering follows edits of the tree and of group texts.
  Document doc;
  // Here b starts as number 2. The new mark of 50 is above the last number, 1, so b becomes 50
  // after renumber().
  loadChannelText(doc, lines({ch("a"), ":G", ch("b")}));
  doc.setText(doc.topLevel()[1].get(), "@50 G");
  doc.renumber();
  EXPECT_EQ(numbers(doc), "1 - 50");
}

// Writes every callback down as one string, with a leading slash for the end of an operation, so a
// test can compare the exact order of calls. A null parent stands for the top level and is written
// as "top".
struct Recorder : DocumentListener {
  std::vector<std::string> heard;
  void beginInsert(Node* parent, size_t first, size_t count) override {
    heard.push_back("insert " + name(parent) + " " + std::to_string(first) + " " + std::to_string(count));
  }
  void endInsert() override { heard.push_back("/insert"); }
  void beginRemove(Node* parent, size_t first, size_t count) override {
    heard.push_back("remove " + name(parent) + " " + std::to_string(first) + " " + std::to_string(count));
  }
  void endRemove() override { heard.push_back("/remove"); }
  void beginMove(Node* from, size_t row, Node* to, size_t dest) override {
    heard.push_back("move " + name(from) + " " + std::to_string(row) + " " + name(to) + " " + std::to_string(dest));
  }
  void endMove() override { heard.push_back("/move"); }
  void nodeChanged(Node* node) override { heard.push_back("changed " + name(node)); }
  void beginBatch() override { heard.push_back("batch"); }
  void endBatch() override { heard.push_back("/batch"); }
  void modifiedChanged(bool m) override { heard.push_back(m ? "modified" : "unmodified"); }
  static std::string name(const Node* n) { return n ? n->text : "top"; }
  // Compares whole strings, so a begin call with arguments is not found by its first word. The end
  // calls have none and can be counted as "/insert".
  size_t count(const std::string& what) const {
    size_t n = 0;
    for (const auto& h : heard) n += h == what;
    return n;
  }
};

TEST(Listener, HearsPrimitivesAndBatches) {
  Document doc;
  Recorder rec;
  doc.setListener(&rec);
  loadChannelText(doc, lines({":G1", ch("a"), ch("b"), ":G2"}));
  // A load is one batch: the view refreshes once.
  EXPECT_EQ(rec.count("batch"), 1u);
  EXPECT_EQ(rec.count("/batch"), 1u);
  // Inside the batch no single insertions are announced, so a listener has to take in the whole
  // tree anew when the batch ends.
  EXPECT_EQ(rec.count("/insert"), 0u);

  rec.heard.clear();
  Node* g1 = doc.topLevel()[0].get();
  Node* g2 = doc.topLevel()[1].get();
  Node* b = g1->children()[1].get();
  // The pointer b stays good across the move and is used again for setText, as the node itself
  // changes its parent and not its address.
  doc.move(b, g2, 0);
  doc.setText(b, "bb");
  doc.insert(nullptr, 1, makeNode("x", parseChannelLine(ch("x"))));
  // The caller owns the node from here on. It is out of the tree and its parent is null.
  NodePtr taken = doc.take(g1->children()[0].get());
  // None of these four calls touches the modified flag, or "modified" would be among the strings.
  // Setting it is left to the caller or to the node commands.
  EXPECT_EQ(rec.heard, (std::vector<std::string>{"move G1 1 G2 0", "/move", "changed bb", "insert top 1 1", "/insert",
                                                  "remove G1 0 1", "/remove"}));
  EXPECT_EQ(taken->parent, nullptr);
  EXPECT_EQ(shape(doc), "G1[] x G2[bb]");
  expectConsistent(doc);

  rec.heard.clear();
  doc.setModified(true);
  EXPECT_EQ(rec.heard, (std::vector<std::string>{"modified"}));
  // rec is declared after doc and so is destroyed first. Detaching it keeps doc from holding a
  // pointer to a dead listener.
  doc.setListener(nullptr);
}

TEST(Primitives, TakingANodeClearsReferencesToIt) {
  Document doc;
  loadChannelText(doc, lines({":G1", ch("a"), ":G2", ch("b"), ch("c")}));
  Node* g2 = doc.topLevel()[1].get();
  doc.setMoveTarget(g2);
  EXPECT_EQ(doc.currentGroup(), g2);  // the last group line read
  // Takes one node from row 1 of the top level. The channels b and c leave inside G2, so the list
  // returned has one entry, and both references to G2 are cleared.
  NodeList gone = doc.take(nullptr, 1, 1);
  EXPECT_EQ(doc.moveTarget(), nullptr);
  EXPECT_EQ(doc.currentGroup(), nullptr);
  EXPECT_EQ(gone.size(), 1u);
  EXPECT_EQ(shape(doc), "G1[a]");

  // Removing by a rule, in one pass.
  loadChannelText(doc, lines({":G3", ch("d"), ch("e"), ch("f")}));
  Node* g3 = doc.topLevel()[1].get();
  doc.setMoveTarget(g3);
  // The rule names what goes: d and f match and are counted, e stays.
  EXPECT_EQ(doc.removeChildrenIf(g3, [](const Node& n) { return n.text != "e"; }), 2u);
  EXPECT_EQ(shape(doc), "G1[a] G3[e]");
  // With a null parent the rule is applied to the top level. G3 goes together with its child e,
  // and the move target that pointed to it is cleared as well.
  EXPECT_EQ(doc.removeChildrenIf(nullptr, [](const Node& n) { return n.text == "G3"; }), 1u);
  EXPECT_EQ(doc.moveTarget(), nullptr);
  expectConsistent(doc);
}

TEST(Navigation, ChannelsAndGroupsAroundANode) {
  Document doc;
  loadChannelText(doc, lines({ch("a"), ":G1", ":G2", ch("b"), ":G3"}));
  Node* a = doc.topLevel()[0].get();
  Node* g1 = doc.topLevel()[1].get();
  Node* g2 = doc.topLevel()[2].get();
  Node* b = g2->children()[0].get();
  Node* g3 = doc.topLevel()[3].get();

  // The start node itself counts if it is a channel. From a group the search runs in file order
  // through empty groups and into other groups: from G2 back past G1 to a, from G3 back to b.
  EXPECT_EQ(doc.channelAtOrBefore(b), b);
  EXPECT_EQ(doc.channelAtOrBefore(g2), a);
  EXPECT_EQ(doc.channelAtOrBefore(g3), b);
  EXPECT_EQ(doc.channelAtOrAfter(g1), b);
  EXPECT_EQ(doc.channelAtOrAfter(g3), nullptr);
  EXPECT_EQ(doc.nextGroupAfter(a), g1);
  EXPECT_EQ(doc.nextGroupAfter(g2), g3);
  EXPECT_EQ(doc.nextGroupAfter(g3), nullptr);
  // A step goes from a group into its first child and from the last child on to the next group;
  // prev takes the same path backwards.
  EXPECT_EQ(doc.next(g2), b);
  EXPECT_EQ(doc.next(b), g3);
  EXPECT_EQ(doc.prev(g3), b);
  EXPECT_EQ(doc.prev(a), nullptr);
  EXPECT_EQ(doc.last(), g3);

  Document empty;
  EXPECT_EQ(empty.first(), nullptr);
  EXPECT_EQ(empty.last(), nullptr);
}

TEST(Commands, NewChannel) {
  Document doc;
  loadChannelText(doc, lines({":Empty", ":Full", ch("a", "S13.0E", "V"), ch("b", "C", "")}));
  Node* empty = doc.topLevel()[0].get();
  Node* full = doc.topLevel()[1].get();
  Node* b = full->children()[1].get();

  // Given a group, the new channel is appended to it. An empty group has no channel to take a
  // source from, so the source stays blank.
  Node* inEmpty = doc.newChannel(empty);
  EXPECT_EQ(inEmpty->text, "New Channel");
  EXPECT_EQ(inEmpty->parent, empty);
  EXPECT_EQ(formatChannelLine(inEmpty->rec), "New Channel:0:::0:0:0:0:0:0:0:0:0");
  EXPECT_TRUE(doc.modified());

  Node* atFull = doc.newChannel(full);  // last child, source of the first child
  EXPECT_EQ(full->lastChild(), atFull);
  EXPECT_EQ(atFull->rec.source(), "S13.0E");
  EXPECT_EQ(atFull->rec.polarisation(), "");

  // Given a channel, the new one goes directly in front of it and pushes it down by one row.
  Node* beforeB = doc.newChannel(b);
  EXPECT_EQ(beforeB->row + 1, b->row);
  EXPECT_EQ(beforeB->rec.source(), "C");

  Node* a = full->children()[0].get();
  Node* beforeA = doc.newChannel(a);
  // In front of a channel the polarisation is taken over along with the source, here V and S13.0E.
  // Frequency, symbol rate and PIDs start at 0.
  EXPECT_EQ(formatChannelLine(beforeA->rec), "New Channel:0:V:S13.0E:0:0:0:0:0:0:0:0:0");
  EXPECT_EQ(shape(doc), "Empty[New Channel] Full[New Channel,a,New Channel,b,New Channel]");
  // No renumber() is called here: newChannel leaves the numbers up to date.
  EXPECT_EQ(numbers(doc), "- 1 - 2 3 4 5 6");
  expectConsistent(doc);
}

TEST(Commands, NewGroupAndInsertChannelLine) {
  Document doc;
  loadChannelText(doc, lines({ch("a"), ":G", ch("b")}));
  Node* g = doc.topLevel()[1].get();

  // The group goes in front of the node given and becomes the move target.
  Node* ng = doc.newGroup("New Group", g);
  EXPECT_EQ(shape(doc), "a New Group[] G[b]");
  EXPECT_EQ(doc.moveTarget(), ng);
  EXPECT_TRUE(ng->isGroup());
  EXPECT_TRUE(doc.modified());

  doc.setModified(false);
  // The node text is the whole name field.
  Node* x = doc.insertChannelLine("X|1,XS;Prov:1:M64:C:6900:101:102:0:0:1:1:1:0", g, false);
  // A "|" in the name field is read as a colon. The text keeps short name and provider, while
  // rec.name() ends at the comma.
  EXPECT_EQ(x->text, "X:1,XS;Prov");
  EXPECT_EQ(x->rec.name(), "X:1");
  EXPECT_EQ(g->lastChild(), x);
  // The last argument decides about the modified flag: false leaves it as it was, true sets it, as
  // for y below.
  EXPECT_FALSE(doc.modified());

  // As with newChannel, a group as target means its end and a channel means the place in front of
  // it, so y becomes the first child.
  Node* y = doc.insertChannelLine(ch("y"), g->firstChild(), true);
  EXPECT_EQ(g->firstChild(), y);
  EXPECT_TRUE(doc.modified());
  EXPECT_EQ(shape(doc), "a New Group[] G[y,b,X:1,XS;Prov]");
  EXPECT_EQ(numbers(doc), "1 - - 2 3 4");
  expectConsistent(doc);
}

}  // namespace
}  // namespace sendora
