// SPDX-License-Identifier: GPL-2.0-or-later
// Random sequences of tree commands, drops, renames, removals and field
// edits on small and real lists, with the tree's promises checked after
// every step. Seeds are fixed: a failure repeats exactly.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <limits>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <unordered_set>
#include <vector>

#include "model/io/channel_file.h"
#include "model/format/channel_line.h"
#include "model/format/classify.h"
#include "model/document/document.h"
#include "model/document/drag_drop.h"
#include "model/document/field_edit.h"
#include "model/merge/sorted_import.h"
#include "model/document/undo.h"
#include "model/merge/update_merge.h"
#include "model/io/textio.h"
#include "model/document/tree_commands.h"
#include "tree_fixture.h"

namespace sendora {
namespace {

using testing::buildList;
using testing::find;
using testing::shape;

// Drives documents through seeded random commands and checks the tree after every step. Sequence
// draws a command and its arguments, runs it inside an undo step and calls checkTree, which works
// out counts, parents, rows and numbers anew; commands that only move nodes must also keep the
// same saved lines. runSequence repeats steps, then saves and reloads the result. runUndoSequence
// mixes in undo, redo and saves, and holds one Snapshot per history index to compare the live list
// with. It enables undo on a list that is already filled, so index 0 is the list as handed in.
std::vector<Node*> allNodes(const Document& doc) {
  std::vector<Node*> nodes;
  doc.forEach([&](Node& n) { nodes.push_back(&n); });
  return nodes;
}

std::multiset<std::string> savedLines(Document& doc) {
  // A multiset ignores order but keeps duplicates, so a line lost from a pair of equal ones still
  // shows. The lines are copied into strings because the views point into a local buffer.
  std::multiset<std::string> lines;
  const std::string bytes = formatDocument(doc);
  for (std::string_view line : splitLines(bytes)) lines.insert(std::string(line));
  return lines;
}

// The lines only one of the two holds, "+" for a, "-" for b.
std::string difference(const std::multiset<std::string>& a, const std::multiset<std::string>& b) {
  std::vector<std::string> plus, minus;
  // Works on counts: a line held twice by a and once by b comes out as one "+". Both inputs must
  // be sorted, which a multiset is.
  std::set_difference(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(plus));
  std::set_difference(b.begin(), b.end(), a.begin(), a.end(), std::back_inserter(minus));
  std::string out;
  for (const auto& l : plus) out += "+" + l + "\n";
  for (const auto& l : minus) out += "-" + l + "\n";
  return out;
}

// The numbering rule written out once more: a running number from 0; a
// group "@n" raises it to n - 1 when a channel came before and n is above
// the last number given.
std::vector<int32_t> expectedNumbers(const Document& doc) {
  std::vector<int32_t> numbers;
  int32_t running = 0;
  bool any = false;
  doc.forEach([&](const Node& n) {
    if (n.isGroup()) {
      // Groups get an entry too, so the result has one number per node in forEach order and
      // checkTree can index it directly.
      numbers.push_back(0);
      const int32_t mark = groupNumberMark(n.text);
      // With the last number at 3, "@100 Sport" sets 99 and the next channel becomes 100. Here
      // running is at least 1 and mark is above it, so mark - 1 stays positive.
      if (any && !n.text.empty() && n.text[0] == '@' && mark > running) running = mark - 1;
      return;
    }
    // Stops at the top instead of overflowing: after "@2147483647 Top" the next channel gets
    // 2147483647, and so do those that follow until the end.
    if (running < std::numeric_limits<int32_t>::max()) ++running;
    numbers.push_back(running);
    any = true;
  });
  return numbers;
}

// Every promise the tree makes after a command. `where` names the step.
void checkTree(const Document& doc, const CommandResult& result, const std::string& where) {
  SCOPED_TRACE(where);
  // Addresses gathered by walking the tree itself. Pointers that come from elsewhere are looked up
  // here before they are followed.
  std::unordered_set<const Node*> live;
  size_t channels = 0, groups = 0, refused = 0;
  for (size_t i = 0; i < doc.topLevel().size(); ++i) {
    const Node& top = *doc.topLevel()[i];
    live.insert(&top);
    ASSERT_EQ(top.parent, nullptr);
    ASSERT_EQ(top.row, i);
    // A kept line alone is counted as refused and not as a channel, which is how the document's
    // own counts text splits them.
    top.isGroup() ? ++groups : top.rec.onlyVerbatim() ? ++refused : ++channels;
    // Only groups have children; nothing is deeper than two levels.
    if (!top.isGroup()) {
      ASSERT_FALSE(top.hasChildren()) << top.text;
    }
    for (size_t k = 0; k < top.children().size(); ++k) {
      const Node& c = *top.children()[k];
      live.insert(&c);
      ASSERT_EQ(c.parent, &top);
      ASSERT_EQ(c.row, k);
      ASSERT_FALSE(c.isGroup()) << "a group inside " << top.text;
      ASSERT_FALSE(c.hasChildren());
      c.rec.onlyVerbatim() ? ++refused : ++channels;
    }
  }
  // The part about refused lines appears only when there are some, so a list without them must
  // read exactly "n Channels / m Groups".
  ASSERT_EQ(doc.countsText().english(),
            std::to_string(channels) + " Channels / " + std::to_string(groups) + " Groups" +
                (refused ? " / " + std::to_string(refused) + " lines VDR refuses" : std::string()));
  if (Node* target = doc.moveTarget()) {
    // This must come before the calls on target: a node that has left the tree may be gone, and
    // the assertion returns before it is touched.
    ASSERT_TRUE(live.count(target)) << "move target left the tree";
    ASSERT_TRUE(target->isGroup());
    ASSERT_EQ(target->parent, nullptr);
  }
  if (result.select) {
    ASSERT_TRUE(live.count(result.select)) << "selection is not in the tree";
  }
  if (result.treeState) {
    for (Node* n : result.treeState->expand) ASSERT_TRUE(live.count(n));
    for (Node* n : result.treeState->collapse) ASSERT_TRUE(live.count(n));
  }
  // Worked out from the node texts alone, without reading any stored number, so a command that
  // forgets to renumber is caught.
  const std::vector<int32_t> expect = expectedNumbers(doc);
  size_t i = 0;
  doc.forEach([&](const Node& n) {
    EXPECT_EQ(n.rec.number, expect[i]) << "number of node " << i << " '" << n.text << "'";
    EXPECT_EQ(n.image, nodeImageOf(n.rec)) << "icon of node " << i << " '" << n.text << "'";
    ++i;
  });
}

// One pool serves names, numbers, sources, CAIDs and PID entries, so most inputs get texts that do
// not suit them. It holds separators of the line format, number marks at and beyond their limits,
// a number too big for 32 bits, blanks at the ends and non-ASCII letters. Changing its size
// changes what every seed yields.
const std::array<std::string_view, 26> kTexts = {
    "@2147483647 Top", "@-5", "@0x10 Hex", "@ 12",
    "",        "News",     "@100 Sport", "@5",        "@x",     "a,b",     "a;b",  ":lead",
    "@lead",   "x:y|z",    " padded ",   "Pay News",  "0",      "-1",      "2147483647",
    "99999999999", "1701",  "19.2E",     "S13E",      "abc",    "1FF, 0B00", "ÄÖÜ été"};

constexpr std::array<EditField, 14> kFields = {
    EditField::Name, EditField::ShortName, EditField::Provider, EditField::Position, EditField::Frequency,
    EditField::SymbolRate, EditField::VPID, EditField::PCR, EditField::TPID, EditField::TID,
    EditField::SID, EditField::NID, EditField::RID, EditField::CAID};

// A scan with groups, a number mark, radio, data and a pay channel.
constexpr std::string_view kScan =
    ":Scan\r\nNew One;Prov:11836:HC34M2S0:S19.2E:27500:101=2:102=deu@3:104:0:9001:1:1101:0\r\n"
    "New Radio;Prov:11836:HC34M2S0:S19.2E:27500:0:202=deu:0:0:9002:1:1101:0\r\n"
    ":@500 Marked\r\nNew Data;Other:12000:VC23M5O35S1:S13.0E:27500:0:0:0:0:9003:1:1:0\r\n"
    "New Pay;Other:12000:VC23M5O35S1:S13.0E:27500:301:302:0:1702:9004:1:1:0\r\n";

// The clipboard lives as long as the sequence, so a Paste may use what was copied many steps
// earlier. Everything random comes from the one generator, and adding or removing a draw changes
// all later steps of a seed.
class Sequence {
 public:
  Sequence(Document& doc, unsigned seed) : m_doc(doc), m_rng(seed) {}

  // n must be above 0: n - 1 would wrap for 0 and give an index far out of range. The engine's
  // numbers are fixed by the standard but the distribution's are not, so another standard library
  // may turn the same seed into other steps.
  size_t pick(size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(m_rng); }

  Node* randomNode() {
    std::vector<Node*> nodes = allNodes(m_doc);
    // Null stands for no selection and comes up once in 40 draws, or whenever the list is empty.
    // The empty test goes first because pick needs at least one node.
    if (nodes.empty() || pick(40) == 0) return nullptr;
    return nodes[pick(nodes.size())];
  }
  std::string randomText() { return std::string(kTexts[pick(kTexts.size())]); }

  // One random step; returns what it did for the failure message. With an
  // undo history, the step is one undo step.
  std::string step(int index) {
    // Opened before the command is known, so the label is filled in at the end. It stays open
    // until the function returns, so the checks below run inside the step.
    UndoStep undoStep(m_doc, "");
    Node* node = randomNode();
    // Taken now, because the command may delete the node or change its text.
    const std::string on = node ? "'" + node->text + "'" + (node->isGroup() ? "(group)" : "") : "none";
    CommandResult result;
    std::string what;
    bool onlyMoves = false;
    std::multiset<std::string> before;
    // Must be called before the command runs, since it records the lines that have to be there
    // afterwards.
    auto moving = [&] {
      onlyMoves = true;
      before = savedLines(m_doc);
    };
    // Draws 0 to 22. The doubled labels 11/12, 16/17 and 21/22 make drops, field edits and
    // commands on several nodes twice as likely as the others.
    switch (pick(23)) {
      case 0: what = "Copy"; result = copy(m_doc, m_clip, node); break;
      case 1: what = "Cut"; result = cut(m_doc, m_clip, node); break;
      case 2: what = "CutChannelsOnly"; result = cutChannelsOnly(m_doc, m_clip, node); break;
      case 3: what = "Paste"; result = paste(m_doc, m_clip, node); break;
      case 4: what = "PasteChannelsOnly"; result = pasteChannelsOnly(m_doc, m_clip, node); break;
      case 5: what = "NewGroup"; result = newGroup(m_doc, node); break;
      case 6: what = "NewChannel"; result = newChannel(m_doc, node); break;
      case 7: what = "Split"; moving(); result = split(m_doc, node); break;
      case 8:
        if (pick(4) == 0) {
          what = "Delete";
          result = deleteSelected(m_doc, node);
        } else {
          what = "MoveTo";
          moving();
          // The filter draws afresh for each node it is asked about, so the number of draws
          // depends on how often moveTo calls it.
          result = moveTo(m_doc, node, [&](const Node&) { return pick(2) == 0; });
        }
        break;
      case 9: what = "AutoSort"; moving(); result = autoSort(m_doc, node, [](const Node&) { return true; }); break;
      case 10: what = "UniqueChannel"; result = uniqueChannel(m_doc, node); break;
      case 11:
      case 12: {
        // The target is drawn independently, so it may be null, the dragged node itself or a child
        // of it. No such drop may lose or double a line.
        Node* target = randomNode();
        what = "Drop on " + (target ? "'" + target->text + "'" : std::string("none"));
        moving();
        result = dropNode(m_doc, node, target);
        break;
      }
      case 13: {
        const std::string text = randomText();
        what = "Rename to '" + text + "'";
        result = renameNode(m_doc, node, text);
        break;
      }
      case 14:
        if (pick(8) == 0) {
          const auto kind = static_cast<ChannelKind>(pick(4));
          what = "RemoveKind " + std::to_string(int(kind));
          // Removals return no result here, so checkTree sees an empty one and judges the tree
          // alone.
          removeKind(m_doc, kind);
        } else {
          what = "updateItems";
          updateItems(m_doc, node, m_clip);
        }
        break;
      case 15:
        if (pick(6) == 0) {
          std::vector<std::string> sources = collectSources(m_doc);
          // Four times in five a source the list really has, otherwise a random text that may
          // match nothing. An empty list of sources must be caught before pick sees its size.
          const std::string source = sources.empty() || pick(5) == 0 ? randomText() : sources[pick(sources.size())];
          what = "RemoveSource '" + source + "'";
          removeSource(m_doc, source);
        } else {
          what = "updateItems";
          updateItems(m_doc, node, m_clip);
        }
        break;
      case 16:
      case 17:
        // Field edits need a node to work on. Without one the step does nothing and its label
        // stays empty.
        if (node) {
          const EditField field = kFields[pick(kFields.size())];
          const std::string text = randomText();
          what = "CommitEdit " + std::to_string(int(field)) + " '" + text + "'";
          commitEdit(m_doc, *node, field, text);
        }
        break;
      case 18:
        if (node) {
          // Every box of the letter table, and the polarisation box.
          const std::span<const ParamLetter> letters = paramLetters();
          // One more than the number of letters: the extra last value stands for the polarisation
          // box.
          const size_t box = pick(letters.size() + 1);
          if (box == letters.size()) {
            // Runs from -1 to one past the last choice, so both sides are overstepped too. With 4
            // choices pick(6) gives 0 to 5 and the index is -1 to 4.
            const int index = int(pick(polarisationChoices().size() + 2)) - 1;
            what = "applyPolarisationChoice " + std::to_string(index);
            applyPolarisationChoice(m_doc, *node, index);
          } else {
            const char letter = letters[box].letter;
            const int index = int(pick(choicesOf(node->rec, letter).size() + 2)) - 1;
            what = std::string("ApplyParameterChoice ") + letter + " " + std::to_string(index);
            applyParameterChoice(m_doc, *node, letter, index);
          }
        }
        break;
      case 19:
        if (node) {
          if (pick(2) == 0) {
            const std::string text = randomText();
            what = "ApplySourceChoice '" + text + "'";
            applySourceChoice(m_doc, *node, text);
          } else {
            std::vector<PidRow> rows;
            // Makes 0 to 3 rows. The braces fix the order of the two draws from left to right; as
            // plain function arguments their order would be open and a seed might not repeat
            // elsewhere.
            for (size_t r = pick(4); r > 0; --r) rows.push_back({randomText(), randomText()});
            what = "RebuildPidList";
            rebuildPidList(m_doc, *node, pick(2) == 0, rows);
          }
        }
        break;
      case 21:
      case 22: {
        // Several nodes at once, the first one included.
        std::vector<Node*> nodes{node};
        // Adds 1 to 4 entries, so the command gets 2 to 5. Some may be null, the same node may
        // occur twice, and a group may come along with its own children.
        for (size_t k = 1 + pick(4); k > 0; --k) nodes.push_back(randomNode());
        std::string names;
        // Collected before the command, which may delete these nodes.
        for (Node* n : nodes) names += (n ? n->text : std::string("none")) + ",";
        switch (pick(7)) {
          case 0: what = "CopyNodes " + names; result = copyNodes(m_doc, m_clip, nodes); break;
          case 1: what = "CutNodes " + names; result = cutNodes(m_doc, m_clip, nodes); break;
          case 2: what = "CutChannelsOnlyNodes " + names; result = cutChannelsOnlyNodes(m_doc, m_clip, nodes); break;
          case 3: what = "DeleteNodes " + names; result = deleteNodes(m_doc, nodes); break;
          case 4: what = "MoveToNodes " + names; moving(); result = moveToNodes(m_doc, nodes); break;
          case 5: what = "AutoSortNodes " + names; moving(); result = autoSortNodes(m_doc, nodes); break;
          default: {
            Node* target = randomNode();
            what = "DropNodes " + names + " on " + (target ? "'" + target->text + "'" : std::string("none"));
            moving();
            result = dropNodes(m_doc, nodes, target);
            break;
          }
        }
        for (Node* n : result.alsoSelect) EXPECT_TRUE(m_doc.contains(n)) << what;
        break;
      }
      case 20: {
        if (pick(3) != 0) break;  // rarely: lists grow fast this way
        // What comes from files: an Open appends, a sorted Open appends
        // regrouped, an update merges a scan. Part of the scan is the
        // list's own lines, so that matches happen.
        std::string scan = std::string(kScan);
        // Long lists are left out, since loading a list's own text into it would double it each
        // time.
        if (m_doc.nodeCount() < 100) scan += formatDocument(m_doc);
        switch (pick(3)) {
          case 0:
            what = "LoadChannelText";
            loadChannelText(m_doc, scan);
            break;
          case 1: {
            SortOptions options;
            options.accepted = true;
            options.importRadio = pick(2);
            options.importData = pick(2);
            options.ftaOnly = pick(2);
            options.byProvider = pick(2);
            // Drawn only when byProvider is off, so the two are never set together.
            options.byFrequency = !options.byProvider && pick(2);
            options.bySat = pick(2);
            options.byType = pick(2);
            options.doSort = pick(2);
            options.groupSeparators = pick(2);
            what = "ImportSorted";
            // Ends with this block, before checkTree looks at the numbers and counts. Inside it
            // the current group is reset before the import and the numbers are given out after it.
            Document::Batch batch(m_doc);
            m_doc.resetCurrentGroup();
            importSorted(m_doc, splitLines(scan), options);
            m_doc.renumber();
            break;
          }
          default: {
            UpdateOptions options;
            options.tv = pick(2);
            options.radio = pick(2);
            options.other = pick(2);
            options.deleteOld = pick(2);
            options.freeAndPay = pick(2);
            UpdateLogOptions log;
            log.write = false;
            what = "MergeListText";
            mergeListText(m_doc, "scan.conf", scan, options, log);
            break;
          }
        }
        break;
      }
    }
    const std::string where = "step " + std::to_string(index) + ": " + what + " on " + on;
    undoStep.setLabel(what);
    checkTree(m_doc, result, where);
    // Compares the lines without their order: moving may rearrange them, but a lost or doubled one
    // fails.
    if (onlyMoves) {
      // Split adds its one new group; nothing else comes or goes.
      if (what == "Split" && result.changed) before.insert(":Split");
      EXPECT_EQ(difference(savedLines(m_doc), before), "") << where;
    }
    return where;
  }

  const Clipboard& clipboard() const { return m_clip; }

 private:
  Document& m_doc;
  Clipboard m_clip;
  std::mt19937 m_rng;
};

// Runs steps and stops at the first failure, naming the step.
void runSequence(Document& doc, unsigned seed, int steps) {
  // Checks the list as built, so that a bad start is not blamed on the first step.
  checkTree(doc, {}, "start");
  Sequence seq(doc, seed);
  // A failed ASSERT in checkTree only leaves checkTree, so the loop has to ask for failures
  // itself.
  for (int i = 0; i < steps && !::testing::Test::HasFailure(); ++i) seq.step(i);
  if (::testing::Test::HasFailure()) return;
  // What the commands left saves and reads back to itself.
  const std::string first = formatDocument(doc);
  Document again;
  loadChannelText(again, first);
  // The first save is compared by counts only, as odd texts set by commands may read back in
  // another form. From the second save on the text must no longer change.
  const NodeCounts before = doc.countNodes(), after = again.countNodes();
  // Lines VDR refuses are no channels: a channel the commands made may be one.
  EXPECT_EQ(after.channels + after.refused, before.channels + before.refused) << "seed " << seed;
  EXPECT_EQ(after.groups, before.groups) << "seed " << seed;
  const std::string second = formatDocument(again);
  Document third;
  loadChannelText(third, second);
  EXPECT_EQ(formatDocument(third), second) << "seed " << seed;
}

// Everything undo must give back: the saved text, and every node (the same
// node objects) with its level, text, icon and record.
struct Snapshot {
  std::string saved;
  // The pointers serve only to tell whether it is the same object and are never followed, because
  // a node from a dropped step may no longer exist.
  std::vector<std::tuple<const Node*, const Node*, std::string, int, ChannelRecord>> nodes;
  // The move target right after the step, and (changed by commands that make
  // no step, such as Paste of an empty clipboard) before the next one.
  const Node* moveTarget = nullptr;
  const Node* moveTargetNext = nullptr;

  // Both targets start out the same. runUndoSequence replaces the second one when the next step is
  // made.
  explicit Snapshot(Document& doc)
      : saved(formatDocument(doc)), moveTarget(doc.moveTarget()), moveTargetNext(doc.moveTarget()) {
    doc.forEach([&](const Node& n) { nodes.emplace_back(&n, n.parent, n.text, n.image, n.rec); });
  }
};

// The first difference between two snapshots, empty when there is none.
std::string compare(const Snapshot& want, const Snapshot& got) {
  // Must come first, since the loop uses the size of one list to index both.
  if (want.nodes.size() != got.nodes.size())
    return std::to_string(got.nodes.size()) + " nodes instead of " + std::to_string(want.nodes.size());
  for (size_t i = 0; i < want.nodes.size(); ++i) {
    const auto& [wn, wp, wt, wi, wr] = want.nodes[i];
    const auto& [gn, gp, gt, gi, gr] = got.nodes[i];
    // An equal copy is not enough: undo and redo have to bring back the very same node object.
    if (wn != gn) return "node " + std::to_string(i) + " is another node: '" + gt + "' for '" + wt + "'";
    if (wp != gp) return "node " + std::to_string(i) + " '" + wt + "' has another parent";
    if (wt != gt) return "node " + std::to_string(i) + " text '" + gt + "' for '" + wt + "'";
    if (wi != gi) return "node " + std::to_string(i) + " '" + wt + "' icon " + std::to_string(gi);
    if (!(wr == gr)) return "node " + std::to_string(i) + " '" + wt + "' record " + formatChannelLine(gr);
  }
  if (want.saved != got.saved) return "saved text differs";
  return "";
}

// Random steps mixed with undos, redos and saves. After every action the
// list must be exactly the one after that many steps, and the modified flag
// must say whether that is the saved state. Then every step is undone (the
// list at the start, byte for byte and node for node) and redone (the list
// at the end).
void runUndoSequence(Document& doc, unsigned seed, int actions) {
  UndoHistory& history = doc.enableUndo();
  std::vector<Snapshot> states{Snapshot(doc)};  // states[i]: after i steps
  // The list as handed in counts as saved, so undoing back to index 0 must clear the modified
  // flag.
  size_t saved = 0;                              // the index saved at; npos: none reachable
  // No history index can equal this value, so once saved holds it the list must count as modified
  // in every state.
  constexpr size_t kNone = static_cast<size_t>(-1);
  Sequence seq(doc, seed);
  // A generator of its own, so that choosing between undo, redo, save and step uses up none of the
  // draws of Sequence.
  std::mt19937 rng(seed * 7 + 1);
  auto check = [&](const std::string& where) {
    // There is one more state than there are steps, because states[0] is the list before any of
    // them.
    ASSERT_EQ(history.count() + 1, states.size()) << where;
    const std::string diff = compare(states[history.index()], Snapshot(doc));
    ASSERT_EQ(diff, "") << where;
    ASSERT_EQ(doc.modified(), history.index() != saved) << where;
  };
  for (int i = 0; i < actions && !::testing::Test::HasFailure(); ++i) {
    // Of 20 values, 0 to 3 ask for an undo, 4 and 5 for a redo, 6 for a save and the other 13 for
    // a step. With nothing to undo, 0 to 3 try a redo instead, and if that is not possible either,
    // a step is made.
    const int roll = std::uniform_int_distribution<int>(0, 19)(rng);
    if (roll < 4 && history.canUndo()) {
      // Read before undoing, as afterwards it would name the step before.
      const std::string label = history.undoLabel();
      const std::vector<Node*> touched = history.undo();
      const std::string where = "action " + std::to_string(i) + ": undo " + label;
      checkTree(doc, {}, where);
      for (Node* n : touched) ASSERT_TRUE(doc.contains(n)) << where;
      ASSERT_EQ(doc.moveTarget(), states[history.index()].moveTargetNext) << where;
      check(where);
    } else if (roll < 6 && history.canRedo()) {
      const std::string label = history.redoLabel();
      const std::vector<Node*> touched = history.redo();
      const std::string where = "action " + std::to_string(i) + ": redo " + label;
      checkTree(doc, {}, where);
      for (Node* n : touched) ASSERT_TRUE(doc.contains(n)) << where;
      // Undo and redo may reach the same index with different targets. If step 3 left target A and
      // a command without a step then changed it to B, redoing step 3 gives A, while undoing step
      // 4 gives B.
      ASSERT_EQ(doc.moveTarget(), states[history.index()].moveTarget) << where;
      check(where);
    } else if (roll == 6) {
      doc.setModified(false);  // what a save does
      saved = history.index();
      check("action " + std::to_string(i) + ": save");
    } else {
      // The index tells whether the command made a step at all. If it stays the same, check still
      // compares the list with the old state.
      const size_t before = history.index();
      const Node* targetBefore = doc.moveTarget();
      const std::string where = seq.step(i);
      if (::testing::Test::HasFailure()) return;
      if (history.index() == before) {
        // No step: nothing but the move target may have changed.
      } else {
        // An undo to here gives the move target this step started with.
        states[before].moveTargetNext = targetBefore;
        // However many changes a command makes, together they must be one step, and any steps that
        // were undone can no longer be redone.
        ASSERT_EQ(history.index(), before + 1) << where;
        ASSERT_FALSE(history.canRedo()) << where;
        // Drops the states of the steps that can no longer be redone. After undoing from index 5
        // to 2, a new step removes states 3 to 5 and adds a new state 3.
        states.erase(states.begin() + std::ptrdiff_t(before + 1), states.end());
        states.emplace_back(doc);
        // A save at index 4 is lost when a new step starts from 2, even if the history later grows
        // to 4 again. A save at 2 or below can still be reached by undo.
        if (saved != kNone && saved > before) saved = kNone;
      }
      check(where);
    }
  }
  if (::testing::Test::HasFailure()) return;
  while (history.canUndo()) history.undo();
  // By now the history may have been cut and regrown many times, so this walks all steps that are
  // left in one go.
  ASSERT_EQ(compare(states.front(), Snapshot(doc)), "") << "after undoing all";
  checkTree(doc, {}, "after undoing all");
  while (history.canRedo()) history.redo();
  ASSERT_EQ(compare(states.back(), Snapshot(doc)), "") << "after redoing all";
  checkTree(doc, {}, "after redoing all");
}

// SENDORA_SEQUENCE_SEEDS=n runs n rounds in place of the usual few (for a longer hunt).
int rounds(int usual) {
  const char* env = std::getenv("SENDORA_SEQUENCE_SEEDS");
  // atoi gives 0 for text that is no number, so such a value falls back to the usual count, as
  // does a negative one.
  const int n = env ? std::atoi(env) : 0;
  return n > 0 ? n : usual;
}

// The seed runs on across the shapes: with the usual 3 rounds the 5 shapes use seeds 1 to 15, so
// no two runs share one.
TEST(CommandSequence, SmallLists) {
  const std::array<std::string_view, 5> shapes = {
      "", "a", ":G{a,b,c} :H{d} e f :I", "x y :A{p,q} z :B :C{r}", ":E :F"};
  unsigned seed = 1;
  for (std::string_view shape : shapes) {
    for (int round = 0; round < rounds(3); ++round, ++seed) {
      SCOPED_TRACE("shape '" + std::string(shape) + "' seed " + std::to_string(seed));
      Document doc;
      buildList(doc, shape);
      runSequence(doc, seed, 300);
      if (HasFailure()) return;
    }
  }
}

// Without any steps the channels number as follows: @50 has no channel before it and does nothing,
// so A is 1 and B is 2. @3 is above 2 and gives C 3, then @200 gives D 200 and E 201.
TEST(CommandSequence, NumberMarks) {
  // Marks above, below and at the running number, and one at the very top.
  const std::string text =
      ":@50 First\r\nA;P:11836:HC34M2S0:S19.2E:27500:101:102:0:0:1:1:1:0\r\n"
      "B;P:11836:HC34M2S0:S19.2E:27500:0:102:0:0:2:1:1:0\r\n:@3 Low\r\n"
      "C;Q:12000:VC23M5O35S1:S19.2E:27500:0:0:0:0:3:1:1:0\r\n:@200 High\r\n"
      "D;Q:12000:VC23M5O35S1:S19.2E:27500:201:202:0:1702:4:1:1:0\r\n"
      "E;Q:12000:VC23M5O35S1:S19.2E:27500:201:202:0:1702:4:1:1:0\r\n";
  for (unsigned seed = 100; seed < 100 + unsigned(rounds(4)); ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    Document doc;
    loadChannelText(doc, text);
    runSequence(doc, seed, 400);
    if (HasFailure()) return;
  }
}

// Each round fills a new document before undo is enabled, so building the list is not itself a
// step that could be undone.
TEST(UndoSequence, SmallListsAndMarks) {
  const std::array<std::string_view, 4> shapes = {"", "a", ":G{a,b,c} :H{d} e f :I", "x y :A{p,q} z :B :C{r}"};
  unsigned seed = 500;
  for (std::string_view shape : shapes) {
    for (int round = 0; round < rounds(3); ++round, ++seed) {
      SCOPED_TRACE("shape '" + std::string(shape) + "' seed " + std::to_string(seed));
      Document doc;
      buildList(doc, shape);
      runUndoSequence(doc, seed, 400);
      if (HasFailure()) return;
    }
  }
}

TEST(UndoSequence, CorpusLists) {
  const std::filesystem::path dir(SENDORA_CORPUS_DIR);
  if (!std::filesystem::is_directory(dir)) GTEST_SKIP() << "no corpus at " << dir;
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(dir))
    if (entry.path().extension() == ".conf") files.push_back(entry.path());
  // The order of directory entries is unspecified and each file takes the next seed, so without
  // sorting a seed would not belong to a fixed file. A file added in the middle still shifts the
  // seeds of those after it.
  std::sort(files.begin(), files.end());
  unsigned seed = 3000;
  for (const auto& file : files) {
    SCOPED_TRACE(file.filename().string() + " seed " + std::to_string(seed));
    Document doc;
    ASSERT_TRUE(loadChannelFile(doc, file.string()));
    // Every check formats and copies the whole list, so these runs get 80 actions where the small
    // lists get 400.
    runUndoSequence(doc, seed++, 80);
    if (HasFailure()) return;
  }
}

TEST(CommandSequence, CorpusLists) {
  const std::filesystem::path dir(SENDORA_CORPUS_DIR);
  if (!std::filesystem::is_directory(dir)) GTEST_SKIP() << "no corpus at " << dir;
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(dir))
    if (entry.path().extension() == ".conf") files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  unsigned seed = 1000;
  // The files are loaded anew in each round and the seed keeps counting, so further rounds try new
  // steps on unchanged lists.
  for (int round = 0; round < rounds(1); ++round) {
    for (const auto& file : files) {
      SCOPED_TRACE(file.filename().string() + " seed " + std::to_string(seed));
      Document doc;
      ASSERT_TRUE(loadChannelFile(doc, file.string()));
      runSequence(doc, seed++, 60);
      if (HasFailure()) return;
    }
  }
}

}  // namespace
}  // namespace sendora
