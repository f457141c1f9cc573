// SPDX-License-Identifier: GPL-2.0-or-later
#include "model/document/tree_commands.h"
#include "model/vdr/vdr_check.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "model/io/channel_file.h"
#include "model/format/channel_line.h"
#include "tests/model/tree_fixture.h"

namespace sendora {
namespace {

using testing::buildList;
using testing::consistent;
using testing::find;
using testing::LineMap;
using testing::names;
using testing::shape;
using testing::textOf;

// Checks the commands that change a channel tree through its selection, clipboard and move target,
// along with the queries behind them and the state of the popup menu. Command cases that fit a
// table are rows of it: runStep finds a node by its text and calls the command chosen by the Cmd
// value, and CommandTest then compares list, selection, move target, clipboard and change flag.
// The tests after the table build small lists of their own for what a row cannot show, such as
// node identity, saved lines, tree state and the steps a listener hears.
enum class Cmd { Copy, Cut, CutCh, Paste, PasteCh, NewGroup, NewChannel, Split, Delete, MoveTo, AutoSort };

struct Step {
  Cmd cmd;
  const char* node;  // text of the node acted on; "" for none
};

// The node is looked up by text at the moment the step runs, so a step can act on something an
// earlier one made, such as the group "Split". An empty text passes null, which is how a command
// without a selection is tested.
CommandResult runStep(Document& doc, Clipboard& clip, Step step) {
  Node* n = *step.node ? find(doc, step.node) : nullptr;
  // A misspelt node name fails here with its text. The step still runs, with null, because a fatal
  // assertion cannot be used in a function that returns a value.
  EXPECT_TRUE(!*step.node || n) << "no node " << step.node;
  switch (step.cmd) {
    case Cmd::Copy:
      return copy(doc, clip, n);
    case Cmd::Cut:
      return cut(doc, clip, n);
    case Cmd::CutCh:
      return cutChannelsOnly(doc, clip, n);
    case Cmd::Paste:
      return paste(doc, clip, n);
    case Cmd::PasteCh:
      return pasteChannelsOnly(doc, clip, n);
    case Cmd::NewGroup:
      return newGroup(doc, n);
    case Cmd::NewChannel:
      return newChannel(doc, n);
    case Cmd::Split:
      return split(doc, n);
    case Cmd::Delete:
      return deleteSelected(doc, n);
    case Cmd::MoveTo:
      return moveTo(doc, n);
    case Cmd::AutoSort:
      return autoSort(doc, n);
  }
  // Reached only for a value outside the enumerators, since every case above returns.
  return {};
}

// One row of the command table. The list strings use the fixture's notation: ":A{a,b}" is a group
// with two channels, and a bare "x" is a channel without a group.
struct CommandCase {
  const char* what;
  const char* list;
  std::vector<Step> before;  // run first, on the same clipboard
  Step step;
  const char* listAfter;
  const char* select;       // "-" for none
  const char* moveTarget;  // "-" for none
  const char* clipboard;    // record names after the command
  // Expected both as the command's own result and as the document's modified flag, so a command
  // that reports a change without marking the document, or the reverse, fails.
  bool changed;
};

class CommandTest : public ::testing::TestWithParam<CommandCase> {};

TEST_P(CommandTest, ChangesListSelectionAndMoveTarget) {
  const CommandCase& c = GetParam();
  Document doc;
  buildList(doc, c.list);
  Clipboard clip;
  // The results of the preparing steps are dropped; what they leave behind for the tested step is
  // the list, the clipboard and the move target.
  for (const Step& s : c.before) runStep(doc, clip, s);
  // Preparing steps may have marked the document as modified. Without this reset the later check
  // could not tell their change from that of the tested step.
  doc.setModified(false);
  const CommandResult r = runStep(doc, clip, c.step);
  EXPECT_EQ(shape(doc), c.listAfter);
  EXPECT_EQ(textOf(r.select), c.select);
  EXPECT_EQ(textOf(doc.moveTarget()), c.moveTarget);
  EXPECT_EQ(names(clip), c.clipboard);
  EXPECT_EQ(r.changed, c.changed);
  EXPECT_EQ(doc.modified(), c.changed);
  EXPECT_TRUE(consistent(doc));
}

// Deleting selects the previous sibling, else the next, else the group, else nothing: c of {a,b,c}
// gives b, a gives b, and a lone a gives A. Pasting with an empty clipboard changes no list but
// still sets the move target to the group of the node; the "move to" rows use {Cmd::Paste, "c"}
// for just that. A group name with a space shows an underscore in the list text, so the group
// selected as "New Group" appears as ":New_Group".
const CommandCase kCommandCases[] = {
    // Delete and the neighbour rule
    {"delete only channel selects group", ":A{a} :B{b}", {}, {Cmd::Delete, "a"}, ":A :B{b}", "A", "-", "", true},
    {"delete first of several selects second", ":A{a,b,c}", {}, {Cmd::Delete, "a"}, ":A{b,c}", "b", "-", "", true},
    {"delete later channel selects previous", ":A{a,b,c}", {}, {Cmd::Delete, "c"}, ":A{a,b}", "b", "-", "", true},
    {"delete first top-level selects next", ":A{a} :B{b}", {}, {Cmd::Delete, "A"}, ":B{b}", "B", "-", "", true},
    {"delete later top-level selects previous", "x :A{a} :B{b}", {}, {Cmd::Delete, "B"}, "x :A{a}", "A", "-", "", true},
    {"delete the last node leaves nothing", "x", {}, {Cmd::Delete, "x"}, "", "-", "-", "", true},
    {"delete without selection", ":A{a}", {}, {Cmd::Delete, ""}, ":A{a}", "-", "-", "", false},
    {"deleting the move target clears it", ":A{a,b}", {{Cmd::Split, "b"}}, {Cmd::Delete, "Split"}, ":A{a}", "A",
     "-", "", true},
    // Copy and Cut
    {"copy a group takes its channels", ":A{a,b} :B{c}", {}, {Cmd::Copy, "A"}, ":A{a,b} :B{c}", "-", "-", "A,a,b",
     false},
    {"copy replaces the clipboard", ":A{a,b} :B{c}", {{Cmd::Copy, "A"}}, {Cmd::Copy, "c"}, ":A{a,b} :B{c}", "-", "-",
     "c", false},
    {"copy without selection keeps the clipboard", ":A{a}", {{Cmd::Copy, "a"}}, {Cmd::Copy, ""}, ":A{a}", "-", "-",
     "a", false},
    {"cut a group with its channels", ":A{a} :B{b}", {}, {Cmd::Cut, "A"}, ":B{b}", "B", "-", "A,a", true},
    {"cut channels only keeps the group", ":A{a} :B{b,c}", {}, {Cmd::CutCh, "B"}, ":A{a} :B", "A", "-", "b,c", true},
    {"cut channels only of the first group selects the next", ":B{b,c} :A{a}", {}, {Cmd::CutCh, "B"}, ":B :A{a}", "A",
     "-", "b,c", true},
    {"cut channels only on a channel does nothing", ":A{a,b}", {{Cmd::Copy, "A"}}, {Cmd::CutCh, "a"}, ":A{a,b}", "-",
     "-", "A,a,b", false},
    // Paste
    {"group pasted on a channel lands before its group", ":A{a,b,c} :B{d}", {{Cmd::Copy, "A"}}, {Cmd::Paste, "d"},
     ":A{a,b,c} :A{a,b,c} :B{d}", "-", "A", "A,a,b,c", true},
    {"channel pasted on a group goes to its end", ":A{a} :B{b}", {{Cmd::Copy, "a"}}, {Cmd::Paste, "B"},
     ":A{a} :B{b,a}", "-", "B", "a", true},
    {"channel pasted on a channel goes before it", ":A{a} :B{b}", {{Cmd::Copy, "a"}}, {Cmd::Paste, "b"},
     ":A{a} :B{a,b}", "-", "B", "a", true},
    {"channel pasted on an ungrouped channel", "x :A{a}", {{Cmd::Copy, "a"}}, {Cmd::Paste, "x"}, "a x :A{a}", "-",
     "-", "a", true},
    {"group pasted on an ungrouped channel", "x :A{a}", {{Cmd::Copy, "A"}}, {Cmd::Paste, "x"}, ":A{a} x :A{a}", "-",
     "A", "A,a", true},
    {"paste twice from one content", ":A{a} :B{b}", {{Cmd::Copy, "a"}, {Cmd::Paste, "b"}}, {Cmd::Paste, "b"},
     ":A{a} :B{a,a,b}", "-", "B", "a", true},
    {"a channel without source is pasted as a channel", ":A :B{b}", {{Cmd::NewChannel, "A"}, {Cmd::Copy, "New Channel"}},
     {Cmd::Paste, "b"}, ":A{New Channel} :B{New Channel,b}", "-", "B", "New Channel", true},
    {"paste of an empty clipboard only sets the move target", ":A{a} :B{b}", {}, {Cmd::Paste, "b"}, ":A{a} :B{b}",
     "-", "B", "", false},
    {"paste without selection", ":A{a}", {{Cmd::Copy, "a"}}, {Cmd::Paste, ""}, ":A{a}", "-", "-", "a", false},
    {"paste channels only skips the group", ":A{a1,a2} :B{b}", {{Cmd::Copy, "A"}}, {Cmd::PasteCh, "b"},
     ":A{a1,a2} :B{a1,a2,b}", "-", "B", "A,a1,a2", true},
    {"paste channels only on a group", ":A{a1,a2} :B{b}", {{Cmd::Copy, "A"}}, {Cmd::PasteCh, "B"},
     ":A{a1,a2} :B{b,a1,a2}", "-", "B", "A,a1,a2", true},
    // New group, new channel
    {"new group on a grouped channel goes before its group", ":A{a} :B{b}", {}, {Cmd::NewGroup, "b"},
     ":A{a} :New_Group :B{b}", "New Group", "New Group", "", true},
    {"new group on an ungrouped channel", "x :A{a}", {}, {Cmd::NewGroup, "x"}, ":New_Group x :A{a}", "New Group",
     "New Group", "", true},
    {"new channel on a group goes to its end", ":A{a}", {}, {Cmd::NewChannel, "A"}, ":A{a,New Channel}",
     "New Channel", "-", "", true},
    {"new channel on a channel goes before it", ":A{a,b}", {}, {Cmd::NewChannel, "b"}, ":A{a,New Channel,b}",
     "New Channel", "-", "", true},
    // Split
    {"split the third of five", ":A{a,b,c,d,e} :B{f}", {}, {Cmd::Split, "c"}, ":A{a,b} :Split{c,d,e} :B{f}",
     "Split", "Split", "", true},
    {"split the last channel", ":A{a,b}", {}, {Cmd::Split, "b"}, ":A{a} :Split{b}", "Split", "Split", "",
     true},
    {"split refused for the first channel", ":A{a,b}", {}, {Cmd::Split, "a"}, ":A{a,b}", "-", "-", "", false},
    {"split refused for a group", ":A{a,b}", {}, {Cmd::Split, "A"}, ":A{a,b}", "-", "-", "", false},
    {"split the first ungrouped channel", "x y z :A{a}", {}, {Cmd::Split, "x"}, ":Split{x,y,z} :A{a}", "Split",
     "Split", "", true},
    {"split a later ungrouped channel", "x y z :A{a}", {}, {Cmd::Split, "y"}, "x :Split{y,z} :A{a}", "Split",
     "Split", "", true},
    {"split ungrouped channels without a group after them", "x y", {}, {Cmd::Split, "y"}, "x :Split{y}",
     "Split", "Split", "", true},
    {"split keeps the clipboard", ":A{a,b}", {{Cmd::Copy, "A"}}, {Cmd::Split, "b"}, ":A{a} :Split{b}", "Split",
     "Split", "A,a,b", true},
    // Move to
    {"move to the new group", ":A{a,b}", {{Cmd::NewGroup, "A"}}, {Cmd::MoveTo, "b"}, ":New_Group{b} :A{a}", "b",
     "New Group", "", true},
    {"the moved channel stays selected", ":A{a,b} :B{c}", {{Cmd::Paste, "c"}}, {Cmd::MoveTo, "a"},
     ":A{b} :B{c,a}", "a", "B", "", true},
    {"the only channel moved stays selected", ":A{a} :B{c}", {{Cmd::Paste, "c"}}, {Cmd::MoveTo, "a"}, ":A :B{c,a}",
     "a", "B", "", true},
    {"move to without a move target", ":A{a,b}", {}, {Cmd::MoveTo, "b"}, ":A{a,b}", "-", "-", "", false},
    {"move to refuses a group", ":A{a} :B{c}", {{Cmd::Paste, "c"}}, {Cmd::MoveTo, "A"}, ":A{a} :B{c}", "-", "B", "",
     false},
};

// Each row becomes a test named after its description, so failures can be read and filtered by it.
INSTANTIATE_TEST_SUITE_P(Commands, CommandTest, ::testing::ValuesIn(kCommandCases),
                         [](const auto& info) {
                           // GoogleTest accepts only letters, digits and underscores in these
                           // names and needs them unique within the suite. Two descriptions that
                           // differ only in punctuation would collide.
                           std::string name;
                           // The cast matters because isalnum is undefined for negative values,
                           // which a plain char can hold.
                           for (const char* p = info.param.what; *p; ++p)
                             name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                           return name;
                         });

// Source, clipboard and pasted node must each hold a record of their own. The source is changed
// after the copy and the pasted node after the paste, and neither change may show up further
// along.
TEST(TreeCommands, PasteMakesIndependentCopies) {
  Document doc;
  buildList(doc, ":A{a} :B{b}");
  Clipboard clip;
  copy(doc, clip, find(doc, "a"));
  find(doc, "a")->rec.setProvider("changed after copying");
  paste(doc, clip, find(doc, "B"));
  // A channel pasted on a group goes to its end, so B now holds b and then the copy at index 1.
  Node* pasted = doc.topLevel()[1]->children()[1].get();
  EXPECT_EQ(pasted->rec.provider(), "Prov");
  pasted->rec.setFrequency("1");
  EXPECT_NE(clip.records()[0].frequency(), "1");
}

// Changing a group's text on the node must reach the clipboard too, so a copy made afterwards
// carries the new name and not the one the list was built with.
TEST(TreeCommands, CopiedGroupTakesItsNodeText) {
  Document doc;
  buildList(doc, ":A{a}");
  Node* a = find(doc, "A");
  doc.setText(a, "Renamed");  // as an edit of the group text does
  Clipboard clip;
  copy(doc, clip, a);
  paste(doc, clip, a);
  EXPECT_EQ(shape(doc), ":Renamed{a} :Renamed{a}");
  // A group pasted on a group lands before it, so index 0 is the pasted copy; its record has to
  // carry the new name, not just its displayed text.
  EXPECT_EQ(doc.topLevel()[0]->rec.name(), "Renamed");
}

// Compares whole saved text, so a field that copying or pasting dropped or rewrote would show: the
// second name part, the stream types, the languages and the list of two CA values all have to come
// back byte for byte, with the CRLF line ends.
TEST(TreeCommands, PasteKeepsFieldsAndSavesTheSameLines) {
  const std::string text =
      ":Sports\r\n"
      "Sky Sport;Sky:11914:hC910M2O35S1:S19.2E:27500:511=27:512=deu@3;515=deu@106:32:1702,1833:17501:1:1107:0\r\n"
      ":Empty\r\n";
  Document doc;
  loadChannelText(doc, text);
  Clipboard clip;
  copy(doc, clip, find(doc, "Sports"));
  paste(doc, clip, find(doc, "Empty"));
  EXPECT_EQ(formatDocument(doc),
            ":Sports\r\n"
            "Sky Sport;Sky:11914:hC910M2O35S1:S19.2E:27500:511=27:512=deu@3;515=deu@106:32:1702,1833:17501:1:1107:0\r\n"
            ":Sports\r\n"
            "Sky Sport;Sky:11914:hC910M2O35S1:S19.2E:27500:511=27:512=deu@3;515=deu@106:32:1702,1833:17501:1:1107:0\r\n"
            ":Empty\r\n");
}

// Splitting moves the existing nodes under a new group, so pointers to them held elsewhere stay
// good.
TEST(TreeCommands, SplitCarriesTheSameNodesAndNumbers) {
  Document doc;
  buildList(doc, "x :A{a,b,c} :B{d}");
  Node* b = find(doc, "b");
  const CommandResult r = split(doc, b);
  EXPECT_TRUE(r.expand);
  EXPECT_TRUE(r.refresh);
  EXPECT_EQ(find(doc, "b"), b);  // the channels keep their records, nothing is copied
  EXPECT_EQ(b->parent, r.select);
  // Only channels are counted: x is 1, a is 2 and b is 3. The group inserted before b takes no
  // number, so b keeps its own.
  EXPECT_EQ(b->rec.number, 3);
  EXPECT_TRUE(consistent(doc));
}

// focusName is a request in the result; carrying it out is left to whoever called the command.
TEST(TreeCommands, NewGroupAndChannelAskForTheNameBox) {
  Document doc;
  buildList(doc, ":A{a}");
  EXPECT_TRUE(newGroup(doc, find(doc, "a")).focusName);
  EXPECT_TRUE(newChannel(doc, find(doc, "a")).focusName);
}

// Without a selection (an empty list) a group and a channel go to the end;
// a channel after a group belongs to it, as it will when the file is read.
TEST(TreeCommands, NewGroupAndChannelWithoutSelectionAppend) {
  Document doc;
  // With no group in the list yet, the channel becomes a top-level node and thus the first of the
  // document.
  CommandResult channel = newChannel(doc, nullptr);
  ASSERT_TRUE(channel.changed);
  EXPECT_EQ(channel.select, doc.first());
  CommandResult group = newGroup(doc, nullptr);
  ASSERT_TRUE(group.changed);
  EXPECT_EQ(group.select, doc.lastTopLevel());
  EXPECT_TRUE(group.select->isGroup());
  EXPECT_EQ(doc.moveTarget(), group.select);
  // The group just added is now the last top-level node, so this channel goes into it instead of
  // after it.
  CommandResult second = newChannel(doc, nullptr);
  EXPECT_EQ(second.select->parent, group.select);
  // Both channels count, the ungrouped one and the one in the group, while the group is counted
  // apart.
  EXPECT_EQ(doc.countsText().english(), "2 Channels / 1 Groups");
  EXPECT_TRUE(doc.modified());
  EXPECT_TRUE(consistent(doc));
}

// Moves keep the expanded groups when the window asks for it; Move to
// opens its target as well.
TEST(TreeCommands, MoveReportsTheTreeStateToApply) {
  Document doc;
  buildList(doc, ":A{a,b} :B{c} :C{d} :D{e}");
  doc.setMoveTarget(find(doc, "B"));
  // Stands in for the window's answer to which groups are open. A and C are open; the move target
  // B is not, so it can appear among the groups to expand only because the move adds it.
  auto expanded = [](const Node& n) { return n.text == "A" || n.text == "C"; };
  const CommandResult r = moveTo(doc, find(doc, "b"), expanded);
  ASSERT_TRUE(r.treeState);
  // The open groups come first in list order, then the target: A, C, B. D was closed and is no
  // target, so it alone is to be collapsed.
  ASSERT_EQ(r.treeState->expand.size(), 3u);
  EXPECT_EQ(r.treeState->expand[0]->text, "A");
  EXPECT_EQ(r.treeState->expand[1]->text, "C");
  EXPECT_EQ(r.treeState->expand[2]->text, "B");
  ASSERT_EQ(r.treeState->collapse.size(), 1u);
  EXPECT_EQ(r.treeState->collapse[0]->text, "D");
  // Without the predicate the command knows nothing about open groups, so it asks for the target
  // only and leaves the rest as they are.
  const CommandResult plain = moveTo(doc, find(doc, "a"));
  ASSERT_TRUE(plain.treeState);
  EXPECT_EQ(plain.treeState->expand, std::vector<Node*>{find(doc, "B")});
  EXPECT_TRUE(plain.treeState->collapse.empty());
}

TEST(TreeCommands, TreeStateIsKeyedByTexts) {
  Document doc;
  buildList(doc, ":A{a} :B{b} :AB{c}");
  // An empty document yields no state at all, which differs from a state in which every group is
  // closed.
  EXPECT_FALSE(saveTreeState(Document(), [](const Node&) { return true; }));
  auto state = saveTreeState(doc, [](const Node& n) { return n.text == "A"; });
  ASSERT_TRUE(state);
  // Rebuilt nodes are found by their texts; "AB" is not "A" followed by "B".
  Document rebuilt;
  // The new list has another order, and A holds another channel, so neither position nor content
  // nor node address can lead to the right group.
  buildList(rebuilt, ":B{b} :AB{c} :A{x}");
  const TreeStateApply apply = restoreTreeState(rebuilt, *state);
  ASSERT_EQ(apply.expand.size(), 1u);
  EXPECT_EQ(apply.expand[0], find(rebuilt, "A"));
  // B and AB were saved as closed. If their texts were matched loosely, AB could end up open along
  // with A.
  EXPECT_EQ(apply.collapse.size(), 2u);
}

// The helpers take null as "nothing selected" and report no change, so callers need no check of
// their own.
TEST(TreeCommands, NeighbourAfterDeleteOfNone) {
  Document doc;
  EXPECT_EQ(neighbourAfterDelete(doc, nullptr), nullptr);
  EXPECT_FALSE(deleteNode(doc, nullptr, true).changed);
  EXPECT_FALSE(deleteChildren(doc, nullptr).changed);
}

// With the last argument false the node is taken out and nothing else happens: no selection is
// proposed, the document is not marked as modified, and b still has number 2 although it is now
// the first channel. Whoever passes false has to do that work after the last deletion.
TEST(TreeCommands, DeleteWithoutFinishLeavesNumbersToTheCaller) {
  Document doc;
  buildList(doc, ":A{a,b}");
  const CommandResult r = deleteNode(doc, find(doc, "a"), false);
  EXPECT_FALSE(r.changed);
  EXPECT_EQ(r.select, nullptr);
  EXPECT_FALSE(doc.modified());
  EXPECT_EQ(find(doc, "b")->rec.number, 2);
}

// A group is its own group, so commands can treat a selected group and a selected channel in it
// alike. An ungrouped channel is never a first child, even at the top of the list, which fits
// split: it refuses a but accepts x.
TEST(TreeCommands, GroupOfAndIsFirstChild) {
  Document doc;
  buildList(doc, "x :A{a,b}");
  EXPECT_EQ(groupOf(find(doc, "A")), find(doc, "A"));
  EXPECT_EQ(groupOf(find(doc, "b")), find(doc, "A"));
  EXPECT_EQ(groupOf(find(doc, "x")), nullptr);
  EXPECT_EQ(groupOf(nullptr), nullptr);
  EXPECT_TRUE(isFirstChild(find(doc, "a")));
  EXPECT_FALSE(isFirstChild(find(doc, "b")));
  EXPECT_FALSE(isFirstChild(find(doc, "x")));
  EXPECT_FALSE(isFirstChild(find(doc, "A")));
  EXPECT_FALSE(isFirstChild(nullptr));
}

// The limit counts the characters a text may have before it is cut. A longer one keeps one
// character fewer than the limit and gets two dots: with 13, "Twenty characters!!" becomes the 12
// characters "Twenty chara" plus "..", 14 in all.
TEST(TreeCommands, Abbreviate) {
  struct Row {
    const char* text;
    size_t n;
    const char* expected;
  } rows[] = {
      {"Thirteen char", 13, "Thirteen char"},
      {"Twenty characters!!", 13, "Twenty chara.."},
      {"ABCDEFGHIJKLMNOPQRST", 13, "ABCDEFGHIJKL.."},
      {"", 13, ""},
      // UTF-8: characters, not bytes, and never half of one
      {"\xC3\x96sterreich \xC3\x96sterreich", 13, "\xC3\x96sterreich \xC3\x96.."},
      {"\xC3\x96sterreich12", 13, "\xC3\x96sterreich12"},
      // Latin-1: one byte is one character
      {"\xD6sterreich \xD6sterreich", 13, "\xD6sterreich \xD6.."},
  };
  // In the UTF-8 row the 12 characters kept take 14 bytes, so counting bytes would cut earlier.
  // The Latin-1 row is no valid UTF-8, because its byte D6 is followed by a plain letter.
  for (const Row& r : rows) EXPECT_EQ(abbreviate(r.text, r.n), r.expected) << r.text;
}

// --- autosort and uniqueness ---

const LineMap kAutoSortLines = {
    {"tv", "tv;P:11836:HC34:S19.2E:27500:101=2:102:104:0:1:1:1101:0"},
    {"tv2", "tv2;P:11836:HC34:S19.2E:27500:101=2:102:104:0:2:1:1101:0"},
    {"ptv", "ptv;P:11836:HC34:S19.2E:27500:201=2:202:204:0:3:1:1101:0"},
    {"pradio", "pradio;P:11836:HC34:S19.2E:27500:0:202:0:0:4:1:1101:0"},
    {"pother", "pother;P:11836:HC34:S13.0E:27500:201=2:202:204:0:5:1:1101:0"},
    {"q", "q;Q:11836:HC34:S19.2E:27500:101=2:102:104:0:6:1:1101:0"},
};

// The channel text may also name a group, to show that groups have no target.
struct AutoSortCase {
  const char* what;
  const char* list;
  const char* channel;
  const char* target;  // "-" for none
};

// A target must be named exactly like the channel's provider, must not be the channel's own group,
// and its first channel must match in source and type. Only that first channel decides:
// {pother,ptv} is passed over for tv because pother is on S13.0E, although ptv behind it would
// match.
TEST(AutoSort, FindsTheGroupNamedAfterTheProvider) {
  const AutoSortCase cases[] = {
      {"group of provider, same source and type", ":X{tv} :P{ptv}", "tv", "P"},
      {"already in the only such group", ":P{ptv,tv}", "tv", "-"},
      {"a second such group after its own", ":P{ptv,tv} :P{tv2}", "tv", "P"},
      {"first channel of another type", ":X{tv} :P{pradio}", "tv", "-"},
      {"first channel on another source", ":X{tv} :P{pother,ptv}", "tv", "-"},
      {"group without channels", ":X{tv} :P", "tv", "-"},
      {"name compared with letter case", ":X{tv} :p{ptv}", "tv", "-"},
      {"another provider", ":X{q} :P{ptv}", "q", "-"},
      {"a group is never sorted", ":P{ptv} :X{tv}", "X", "-"},
      {"the first of several", ":X{tv} :P{ptv} :P{tv2}", "tv", "P"},
      {"ungrouped channel", "tv :P{ptv}", "tv", "P"},
  };
  for (const AutoSortCase& c : cases) {
    Document doc;
    buildList(doc, c.list, kAutoSortLines);
    Node* n = find(doc, c.channel);
    Node* g = findAutoSortGroup(doc, n);
    EXPECT_EQ(textOf(g), c.target) << c.what;
    // The menu's question and the search have to agree, or the menu would offer a command that
    // does nothing.
    EXPECT_EQ(canAutoSort(doc, n), g != nullptr) << c.what;
    if (g) {
      // In every row that has a target, it stands second at the top level. The row check tells two
      // groups named P apart, which the text alone cannot.
      EXPECT_EQ(g->row, 1u) << c.what;
    }
  }
}

TEST(AutoSort, MovesTheChannelToTheGroupsEnd) {
  Document doc;
  buildList(doc, ":X{q,tv} :P{ptv}", kAutoSortLines);
  const CommandResult r = autoSort(doc, find(doc, "tv"));
  EXPECT_EQ(shape(doc), ":X{q} :P{ptv,tv}");
  // The selection stays where the channel was, on its neighbour q, so the next one there can be
  // sorted; Move to selects the moved channel instead.
  EXPECT_EQ(textOf(r.select), "q");
  EXPECT_TRUE(doc.modified());
  EXPECT_TRUE(consistent(doc));
  // Now tv is in the only group named after its provider, and its own group is no target.
  const CommandResult none = autoSort(doc, find(doc, "tv"));
  EXPECT_FALSE(none.changed);
  EXPECT_FALSE(autoSort(doc, nullptr).changed);
}

TEST(UniqueChannel, ComparesChannelIds) {
  const LineMap lines = {
      {"a", "a:11836:HC34:S19.2E:27500:101:102:104:0:100:1:1101:0"},
      {"b", "b:11954:VC34:S19.2E:27500:111:112:114:0:100:1:1101:0"},   // same id, other transponder data
      {"c", "c:11836:HC34:S19.2E:27500:101:102:104:0:100:1:1101:1"},   // other RID
      {"d", "d:11836:HC34:S13.0E:27500:101:102:104:0:100:1:1101:0"},   // other source
      {"t1", "t1:11836:HC34:S19.2E:27500:101:102:104:0:7:0:0:0"},      // NID and TID 0: transponder
      {"t2", "t2:11836:VC34:S19.2E:27500:101:102:104:0:7:0:0:0"},
      // Fields holding "-" can make equal ids out of different fields.
      {"m1", "m1:11836:HC34:S19.2E:27500:101:102:104:0:4:1:2-3:5"},
      {"m2", "m2:11836:HC34:S19.2E:27500:101:102:104:0:3-4:1:2:5"},
  };
  Document doc;
  buildList(doc, ":G{a,c,d,m1} :H{b,t1,t2,m2}", lines);
  EXPECT_EQ(uniqueChannel(doc, find(doc, "a")).message.english(), "Channel is NOT unique");
  EXPECT_EQ(uniqueChannel(doc, find(doc, "b")).message.english(), "Channel is NOT unique");
  EXPECT_EQ(uniqueChannel(doc, find(doc, "c")).message.english(), "Channel is unique");
  EXPECT_EQ(uniqueChannel(doc, find(doc, "d")).message.english(), "Channel is unique");
  EXPECT_TRUE(isUniqueChannel(doc, find(doc, "t1")));  // polarisation makes the transponder differ
  // The two rows share no SID or TID, yet joined as source, NID, TID, SID and RID both read
  // S19.2E-1-2-3-4-5: one from 2-3 and 4, the other from 2 and 3-4. Equality is that of the joined
  // ID.
  EXPECT_FALSE(isUniqueChannel(doc, find(doc, "m1")));
  EXPECT_FALSE(isUniqueChannel(doc, find(doc, "m2")));
  // Neither a group nor an empty selection has a channel ID to compare, so there is no verdict to
  // show.
  EXPECT_EQ(uniqueChannel(doc, find(doc, "G")).message.english(), "");
  EXPECT_EQ(uniqueChannel(doc, nullptr).message.english(), "");
  // The command only reports; asking must not mark the document as changed.
  EXPECT_FALSE(uniqueChannel(doc, find(doc, "a")).changed);
}

// --- the popup menu ---

TEST(Popup, OnlyNewGroupAndChannelWithoutSelection) {
  Document doc;
  Clipboard clip;
  PopupState s = updateItems(doc, nullptr, clip);
  // Runs on an empty document first and on a filled one below, because the missing selection
  // decides, not the missing content.
  EXPECT_FALSE(s.canCopy || s.canCut || s.canPaste || s.canDelete || s.canMakeUnique);
  EXPECT_TRUE(s.canAddGroup && s.canAddChannel);
  // The caption is unset here, unlike with a selection, where an unavailable Move to still gets
  // the text "Move to ...".
  EXPECT_FALSE(s.moveToCaption);
  buildList(doc, ":A{a}");
  s = updateItems(doc, nullptr, clip);
  EXPECT_FALSE(s.canCopy || s.canSplit);
  EXPECT_TRUE(s.canAddGroup && s.canAddChannel);
  EXPECT_FALSE(s.moveToCaption);
}

TEST(Popup, ItemsFollowTheSelection) {
  Document doc;
  buildList(doc, "x :A{a,b} :B");
  Clipboard clip;
  // Cutting channels only needs a group that has some, so the empty B is refused. Splitting needs
  // a channel that is not the first of its group; x has no group and passes. Uniqueness can be
  // asked of channels only.
  struct Row {
    const char* node;
    bool cutCh, split, unique;
  } rows[] = {
      {"x", false, true, true}, {"A", true, false, false}, {"a", false, false, true},
      {"b", false, true, true}, {"B", false, false, false},
  };
  for (const Row& r : rows) {
    const PopupState s = updateItems(doc, find(doc, r.node), clip);
    EXPECT_TRUE(s.canCopy && s.canCut && s.canAddGroup && s.canAddChannel && s.canDelete) << r.node;
    EXPECT_EQ(s.canCutChannels, r.cutCh) << r.node;
    EXPECT_EQ(s.canSplit, r.split) << r.node;
    EXPECT_EQ(s.canMakeUnique, r.unique) << r.node;
    // These depend on things this test leaves out: the clipboard is empty, no move target is set
    // and no group is named after a provider.
    EXPECT_FALSE(s.canPaste || s.canPasteChannels || s.canMoveTo || s.canSortGroup) << r.node;
    EXPECT_EQ(s.moveToCaption->english(), "Move to ...") << r.node;
  }
}

// A new channel is a line VDR reads, wherever it is made, with a SID of its own.
TEST(TreeCommands, ANewChannelIsALineVdrReads) {
  // Covers an empty list, an empty group, a grouped and an ungrouped channel, and three lists
  // whose channel is switched below to source T, C or P.
  const char* lists[] = {"", ":A", ":A{a}", "x", ":T{t}", ":C{k}", ":P{p}"};
  for (const char* list : lists) {
    Document doc;
    buildList(doc, list);
    // Channels of other kinds of source than the fixture's satellite.
    if (Node* t = find(doc, "t")) doc.setField(t, Field::Source, "T");
    if (Node* k = find(doc, "k")) doc.setField(k, Field::Source, "C");
    if (Node* p = find(doc, "p")) {
      doc.setField(p, Field::Source, "P");
      doc.setField(p, Field::IptvParams, "S=1|P=0|F=EXT|U=x|A=0");
    }
    // The three places are read before the first channel is added, so they refer to the original
    // list; in the empty list all three are null. The cast gives the braces one element type,
    // Node*, which a bare nullptr would prevent.
    for (Node* at : {static_cast<Node*>(nullptr), doc.first(), doc.lastTopLevel()}) {
      SCOPED_TRACE(std::string(list) + " at " + (at ? at->text : "(none)"));
      const CommandResult r = newChannel(doc, at);
      ASSERT_NE(r.select, nullptr);
      const std::string line = formatChannelLine(r.select->rec);
      EXPECT_EQ(readLineAsVdr(line).what, VdrLineReading::What::Channel) << line;
      // The channels of earlier rounds are still in the document, so the new one must differ from
      // them as well as from the original list.
      EXPECT_TRUE(isUniqueChannel(doc, r.select)) << line;
    }
  }
}

TEST(Popup, PasteItemsFollowTheClipboard) {
  Document doc;
  buildList(doc, ":A{a,b} :B{c}");
  Clipboard clip;
  copy(doc, clip, find(doc, "A"));
  PopupState s = updateItems(doc, find(doc, "c"), clip);
  EXPECT_TRUE(s.canPaste);
  // The clipboard holds A with a and b, so pasting without the group differs from a plain paste
  // and is offered.
  EXPECT_TRUE(s.canPasteChannels);
  cutChannelsOnly(doc, clip, find(doc, "A"));
  s = updateItems(doc, find(doc, "c"), clip);
  EXPECT_TRUE(s.canPaste);
  // Now the clipboard holds only a and b. Without a group record to leave out, the second item
  // would do the same as Paste.
  EXPECT_FALSE(s.canPasteChannels);
  // A channel with an empty source is still a channel.
  newChannel(doc, find(doc, "A"));
  doc.setField(find(doc, "New Channel"), Field::Source, "");
  copy(doc, clip, find(doc, "New Channel"));
  // Makes sure the copied record really has no source, since the check below would prove nothing
  // otherwise.
  ASSERT_EQ(clip.records()[0].source(), "");
  EXPECT_FALSE(updateItems(doc, find(doc, "c"), clip).canPasteChannels);
}

TEST(Popup, MoveToCaption) {
  Document doc;
  buildList(doc, ":A{a,b} :Twenty_characters_ab{c} :Thirteen_char{d}");
  Clipboard clip;
  copy(doc, clip, find(doc, "A"));
  paste(doc, clip, find(doc, "c"));  // the copy of A lands before the group of c
  PopupState s = updateItems(doc, find(doc, "d"), clip);
  EXPECT_TRUE(s.canMoveTo);
  // The paste made the new group the move target, and d is in another group, so the item is
  // offered with that name.
  EXPECT_EQ(s.moveToCaption->english(), "Move to 'A'");

  doc.setMoveTarget(find(doc, "Twenty_characters_ab"));
  s = updateItems(doc, find(doc, "a"), clip);
  // The name is shown with spaces for its underscores and shortened at 13 characters: of its 20,
  // the first 12 remain, followed by two dots.
  EXPECT_EQ(s.moveToCaption->english(), "Move to 'Twenty chara..'");
  // The target is still set; it is the selected channel that rules the move out, and the caption
  // drops the name along with it.
  s = updateItems(doc, find(doc, "c"), clip);  // already in it
  EXPECT_FALSE(s.canMoveTo);
  EXPECT_EQ(s.moveToCaption->english(), "Move to ...");
  s = updateItems(doc, find(doc, "A"), clip);  // a group
  EXPECT_FALSE(s.canMoveTo);

  doc.setMoveTarget(find(doc, "Thirteen_char"));
  s = updateItems(doc, find(doc, "a"), clip);
  // Exactly 13 characters, so the name is shown whole.
  EXPECT_EQ(s.moveToCaption->english(), "Move to 'Thirteen char'");

  // Deleting the target group also clears the move target, so the caption cannot name a group that
  // is gone.
  deleteSelected(doc, find(doc, "Thirteen_char"));
  s = updateItems(doc, find(doc, "a"), clip);
  EXPECT_FALSE(s.canMoveTo);
  EXPECT_EQ(s.moveToCaption->english(), "Move to ...");
}

TEST(Popup, AutoSortItem) {
  Document doc;
  buildList(doc, ":X{tv} :P{ptv}", kAutoSortLines);
  Clipboard clip;
  EXPECT_TRUE(updateItems(doc, find(doc, "tv"), clip).canSortGroup);
  autoSort(doc, find(doc, "tv"));
  // After the move tv is in P, and no second group of that name is left to offer.
  EXPECT_FALSE(updateItems(doc, find(doc, "tv"), clip).canSortGroup);
}

}  // namespace
}  // namespace sendora

namespace sendora {
namespace {

// What a view hears: a paste of many channels is one insertion, not one per record.
struct CountingListener : DocumentListener {
  // Counts announcements, one for each call, however many nodes a call covers.
  int inserts = 0, removes = 0, moves = 0, batches = 0;
  // Sums the nodes over all insertions, so that one insertion of five can be told from five of
  // one.
  size_t inserted = 0;
  void beginInsert(Node*, size_t, size_t count) override {
    ++inserts;
    inserted += count;
  }
  void beginRemove(Node*, size_t, size_t) override { ++removes; }
  void beginMove(Node*, size_t, Node*, size_t) override { ++moves; }
  void beginBatch() override { ++batches; }
};

TEST(TreeCommands, BulkChangesReachTheViewAsFewSteps) {
  Document doc;
  testing::buildList(doc, ":A{a,b,c,d,e} :B{f}");
  Clipboard clip;
  copy(doc, clip, find(doc, "A"));
  CountingListener heard;
  doc.setListener(&heard);

  // The clipboard holds A and its five channels; the group record is skipped and the five arrive
  // in one insertion.
  pasteChannelsOnly(doc, clip, find(doc, "f"));
  EXPECT_EQ(heard.inserts, 1);
  EXPECT_EQ(heard.inserted, 5u);

  // Resets the counters in place. The object keeps its address, so the document's pointer to it
  // stays good.
  heard = {};
  paste(doc, clip, find(doc, "f"));  // the group, then its channels into it
  EXPECT_EQ(heard.inserts, 2);
  // One group and five channels make six nodes in two insertions.
  EXPECT_EQ(heard.inserted, 6u);

  heard = {};
  // By now c occurs several times, but each has a and b before it, so the split is not refused
  // whichever is found. The channels from c on are taken out together, then the new group goes in,
  // then the channels go into it: one removal and two insertions.
  split(doc, find(doc, "c"));
  EXPECT_EQ(heard.removes, 1);
  EXPECT_EQ(heard.inserts, 2);
  EXPECT_EQ(heard.batches, 0);
  // The listener is declared after the document and destroyed before it, so it has to be detached
  // here.
  doc.setListener(nullptr);
}

}  // namespace
}  // namespace sendora
