// The document tree: building it from lines, numbering, the node commands
// and what a listener hears.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/channel_file.h"
#include "model/channel_line.h"
#include "model/classify.h"
#include "model/document.h"
#include "tests/model/helpers.h"

namespace snd {
namespace {

using test::ExpectConsistent;
using test::Numbers;
using test::Shape;

// A channel line whose display name is name.
std::string Ch(const std::string& name, const std::string& source = "S19.2E", const std::string& pol = "H") {
  return name + ":11836:" + pol + "C34M2S0:" + source + ":27500:101:102:0:0:1:1:1:0";
}

std::string Lines(const std::vector<std::string>& lines) {
  std::string s;
  for (const auto& l : lines) s += l + "\n";
  return s;
}

TEST(Load, TwoLevelsInFileOrder) {
  Document doc;
  LoadChannelText(doc, Lines({Ch("a"), Ch("b"), ":G1", Ch("c"), Ch("d"), ":G2", ":G3", Ch("e")}));
  EXPECT_EQ(Shape(doc), "a b G1[c,d] G2[] G3[e]");
  EXPECT_EQ(Numbers(doc), "1 2 - 3 4 - - 5");
  EXPECT_EQ(doc.CountsText().english(), "5 Channels / 3 Groups");
  EXPECT_EQ(doc.CountNodes().channels, 5u);
  EXPECT_EQ(doc.CountNodes().groups, 3u);
  EXPECT_EQ(doc.NodeCount(), 8u);
  EXPECT_FALSE(doc.Modified());  // loading leaves the flag alone
  ExpectConsistent(doc);

  const Node* g1 = doc.TopLevel()[2].get();
  EXPECT_TRUE(g1->IsGroup());
  EXPECT_EQ(g1->Image, kImageGroup);
  EXPECT_EQ(g1->Rec.Name, "G1");
  EXPECT_EQ(g1->Children[0]->Image, kImageTVFree);

  Document blank;
  LoadChannelText(blank, " \n\t\r\n\n");
  EXPECT_TRUE(blank.Empty());
  EXPECT_EQ(blank.CountsText().english(), "0 Channels / 0 Groups");
}

TEST(Load, AppendsToWhatIsThere) {
  Document doc;
  LoadChannelText(doc, Lines({":G1", Ch("a")}));
  doc.ResetCurrentGroup();  // what "Open" does before every load
  LoadChannelText(doc, Lines({Ch("b"), ":G2", Ch("c")}));
  EXPECT_EQ(Shape(doc), "G1[a] b G2[c]");
  EXPECT_EQ(Numbers(doc), "- 1 2 - 3");
}

TEST(Renumber, GroupMarks) {
  struct Case {
    std::vector<std::string> lines;
    const char* numbers;
  };
  const Case cases[] = {
      // A mark above the last number sets the next one.
      {{Ch("1"), Ch("2"), Ch("3"), Ch("4"), Ch("5"), ":@100 Sports", Ch("a")}, "1 2 3 4 5 - 100"},
      // A lower mark, or one before any channel, has no effect.
      {{":@100 Sports", Ch("a"), Ch("b")}, "- 1 2"},
      {{Ch("1"), Ch("2"), Ch("3"), ":@3 News", Ch("a")}, "1 2 3 - 4"},
      {{Ch("1"), Ch("2"), ":@3 News", Ch("a")}, "1 2 - 3"},
      // Empty groups and several marks.
      {{Ch("1"), ":@10", ":@20 x", Ch("a"), ":@21", Ch("b"), ":@0x30 hex", Ch("c")}, "1 - - 20 - 21 - 48"},
      {{Ch("1"), ":@x", Ch("a")}, "1 - 2"},
      // Numbers stop at the largest there is instead of running over.
      {{Ch("1"), ":@2147483647 top", Ch("a"), Ch("b")}, "1 - 2147483647 2147483647"},
  };
  for (const Case& c : cases) {
    Document doc;
    LoadChannelText(doc, Lines(c.lines));
    EXPECT_EQ(Numbers(doc), c.numbers);
  }

  // Renumbering follows edits of the tree and of group texts.
  Document doc;
  LoadChannelText(doc, Lines({Ch("a"), ":G", Ch("b")}));
  doc.SetText(doc.TopLevel()[1].get(), "@50 G");
  doc.Renumber();
  EXPECT_EQ(Numbers(doc), "1 - 50");
}

struct Recorder : DocumentListener {
  std::vector<std::string> heard;
  void beginInsert(Node* parent, size_t first, size_t count) override {
    heard.push_back("insert " + Name(parent) + " " + std::to_string(first) + " " + std::to_string(count));
  }
  void endInsert() override { heard.push_back("/insert"); }
  void beginRemove(Node* parent, size_t first, size_t count) override {
    heard.push_back("remove " + Name(parent) + " " + std::to_string(first) + " " + std::to_string(count));
  }
  void endRemove() override { heard.push_back("/remove"); }
  void beginMove(Node* from, size_t row, Node* to, size_t dest) override {
    heard.push_back("move " + Name(from) + " " + std::to_string(row) + " " + Name(to) + " " + std::to_string(dest));
  }
  void endMove() override { heard.push_back("/move"); }
  void nodeChanged(Node* node) override { heard.push_back("changed " + Name(node)); }
  void beginBatch() override { heard.push_back("batch"); }
  void endBatch() override { heard.push_back("/batch"); }
  void modifiedChanged(bool m) override { heard.push_back(m ? "modified" : "unmodified"); }
  static std::string Name(const Node* n) { return n ? n->Text : "top"; }
  size_t Count(const std::string& what) const {
    size_t n = 0;
    for (const auto& h : heard) n += h == what;
    return n;
  }
};

TEST(Listener, HearsPrimitivesAndBatches) {
  Document doc;
  Recorder rec;
  doc.SetListener(&rec);
  LoadChannelText(doc, Lines({":G1", Ch("a"), Ch("b"), ":G2"}));
  // A load is one batch: the view refreshes once.
  EXPECT_EQ(rec.Count("batch"), 1u);
  EXPECT_EQ(rec.Count("/batch"), 1u);
  EXPECT_EQ(rec.Count("/insert"), 0u);

  rec.heard.clear();
  Node* g1 = doc.TopLevel()[0].get();
  Node* g2 = doc.TopLevel()[1].get();
  Node* b = g1->Children[1].get();
  doc.Move(b, g2, 0);
  doc.SetText(b, "bb");
  doc.Insert(nullptr, 1, MakeNode("x", ParseChannelLine(Ch("x"))));
  NodePtr taken = doc.Take(g1->Children[0].get());
  EXPECT_EQ(rec.heard, (std::vector<std::string>{"move G1 1 G2 0", "/move", "changed bb", "insert top 1 1", "/insert",
                                                  "remove G1 0 1", "/remove"}));
  EXPECT_EQ(taken->Parent, nullptr);
  EXPECT_EQ(Shape(doc), "G1[] x G2[bb]");
  ExpectConsistent(doc);

  rec.heard.clear();
  doc.SetModified(true);
  EXPECT_EQ(rec.heard, (std::vector<std::string>{"modified"}));
  doc.SetListener(nullptr);
}

TEST(Primitives, TakingANodeClearsReferencesToIt) {
  Document doc;
  LoadChannelText(doc, Lines({":G1", Ch("a"), ":G2", Ch("b"), Ch("c")}));
  Node* g2 = doc.TopLevel()[1].get();
  doc.SetMoveTarget(g2);
  EXPECT_EQ(doc.CurrentGroup(), g2);  // the last group line read
  NodeList gone = doc.Take(nullptr, 1, 1);
  EXPECT_EQ(doc.MoveTarget(), nullptr);
  EXPECT_EQ(doc.CurrentGroup(), nullptr);
  EXPECT_EQ(gone.size(), 1u);
  EXPECT_EQ(Shape(doc), "G1[a]");

  // Removing by a rule, in one pass.
  LoadChannelText(doc, Lines({":G3", Ch("d"), Ch("e"), Ch("f")}));
  Node* g3 = doc.TopLevel()[1].get();
  doc.SetMoveTarget(g3);
  EXPECT_EQ(doc.RemoveChildrenIf(g3, [](const Node& n) { return n.Text != "e"; }), 2u);
  EXPECT_EQ(Shape(doc), "G1[a] G3[e]");
  EXPECT_EQ(doc.RemoveChildrenIf(nullptr, [](const Node& n) { return n.Text == "G3"; }), 1u);
  EXPECT_EQ(doc.MoveTarget(), nullptr);
  ExpectConsistent(doc);
}

TEST(Navigation, ChannelsAndGroupsAroundANode) {
  Document doc;
  LoadChannelText(doc, Lines({Ch("a"), ":G1", ":G2", Ch("b"), ":G3"}));
  Node* a = doc.TopLevel()[0].get();
  Node* g1 = doc.TopLevel()[1].get();
  Node* g2 = doc.TopLevel()[2].get();
  Node* b = g2->Children[0].get();
  Node* g3 = doc.TopLevel()[3].get();

  EXPECT_EQ(doc.ChannelAtOrBefore(b), b);
  EXPECT_EQ(doc.ChannelAtOrBefore(g2), a);
  EXPECT_EQ(doc.ChannelAtOrBefore(g3), b);
  EXPECT_EQ(doc.ChannelAtOrAfter(g1), b);
  EXPECT_EQ(doc.ChannelAtOrAfter(g3), nullptr);
  EXPECT_EQ(doc.NextGroupAfter(a), g1);
  EXPECT_EQ(doc.NextGroupAfter(g2), g3);
  EXPECT_EQ(doc.NextGroupAfter(g3), nullptr);
  EXPECT_EQ(doc.Next(g2), b);
  EXPECT_EQ(doc.Next(b), g3);
  EXPECT_EQ(doc.Prev(g3), b);
  EXPECT_EQ(doc.Prev(a), nullptr);
  EXPECT_EQ(doc.Last(), g3);

  Document empty;
  EXPECT_EQ(empty.First(), nullptr);
  EXPECT_EQ(empty.Last(), nullptr);
}

TEST(Commands, NewChannel) {
  Document doc;
  LoadChannelText(doc, Lines({":Empty", ":Full", Ch("a", "S13.0E", "V"), Ch("b", "C", "")}));
  Node* empty = doc.TopLevel()[0].get();
  Node* full = doc.TopLevel()[1].get();
  Node* b = full->Children[1].get();

  Node* inEmpty = doc.NewChannel(empty);
  EXPECT_EQ(inEmpty->Text, "New Channel");
  EXPECT_EQ(inEmpty->Parent, empty);
  EXPECT_EQ(FormatChannelLine(inEmpty->Rec, false), "New Channel:0:::0:0:0:0:0:0:0:0:0");
  EXPECT_TRUE(doc.Modified());

  Node* atFull = doc.NewChannel(full);  // last child, source of the first child
  EXPECT_EQ(full->LastChild(), atFull);
  EXPECT_EQ(atFull->Rec.Source, "S13.0E");
  EXPECT_EQ(atFull->Rec.Polarisation, "");

  Node* beforeB = doc.NewChannel(b);
  EXPECT_EQ(beforeB->Row + 1, b->Row);
  EXPECT_EQ(beforeB->Rec.Source, "C");

  Node* a = full->Children[0].get();
  Node* beforeA = doc.NewChannel(a);
  EXPECT_EQ(FormatChannelLine(beforeA->Rec, false), "New Channel:0:V:S13.0E:0:0:0:0:0:0:0:0:0");
  EXPECT_EQ(Shape(doc), "Empty[New Channel] Full[New Channel,a,New Channel,b,New Channel]");
  EXPECT_EQ(Numbers(doc), "- 1 - 2 3 4 5 6");
  ExpectConsistent(doc);
}

TEST(Commands, NewGroupAndInsertChannelLine) {
  Document doc;
  LoadChannelText(doc, Lines({Ch("a"), ":G", Ch("b")}));
  Node* g = doc.TopLevel()[1].get();

  Node* ng = doc.NewGroup("New Group", g);
  EXPECT_EQ(Shape(doc), "a New Group[] G[b]");
  EXPECT_EQ(doc.MoveTarget(), ng);
  EXPECT_TRUE(ng->IsGroup());
  EXPECT_TRUE(doc.Modified());

  doc.SetModified(false);
  // The node text is the whole name field.
  Node* x = doc.InsertChannelLine("X|1,XS;Prov:1:M64:C:6900:101:102:0:0:1:1:1:0", g, false);
  EXPECT_EQ(x->Text, "X:1,XS;Prov");
  EXPECT_EQ(x->Rec.Name, "X:1");
  EXPECT_EQ(g->LastChild(), x);
  EXPECT_FALSE(doc.Modified());

  Node* y = doc.InsertChannelLine(Ch("y"), g->FirstChild(), true);
  EXPECT_EQ(g->FirstChild(), y);
  EXPECT_TRUE(doc.Modified());
  EXPECT_EQ(Shape(doc), "a New Group[] G[y,b,X:1,XS;Prov]");
  EXPECT_EQ(Numbers(doc), "1 - - 2 3 4");
  ExpectConsistent(doc);
}

}  // namespace
}  // namespace snd
