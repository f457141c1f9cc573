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

#include "model/channel_file.h"
#include "model/channel_line.h"
#include "model/classify.h"
#include "model/document.h"
#include "model/drag_drop.h"
#include "model/field_edit.h"
#include "model/sorted_import.h"
#include "model/undo.h"
#include "model/update_merge.h"
#include "model/textio.h"
#include "model/tree_commands.h"
#include "tree_fixture.h"

namespace snd {
namespace {

using testing::BuildList;
using testing::Find;
using testing::Shape;

std::vector<Node*> AllNodes(const Document& doc) {
  std::vector<Node*> nodes;
  doc.ForEach([&](Node& n) { nodes.push_back(&n); });
  return nodes;
}

std::multiset<std::string> SavedLines(Document& doc) {
  std::multiset<std::string> lines;
  const std::string bytes = FormatDocument(doc, false);
  for (std::string_view line : SplitLines(bytes)) lines.insert(std::string(line));
  return lines;
}

// The lines only one of the two holds, "+" for a, "-" for b.
std::string Difference(const std::multiset<std::string>& a, const std::multiset<std::string>& b) {
  std::vector<std::string> plus, minus;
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
std::vector<int32_t> ExpectedNumbers(const Document& doc) {
  std::vector<int32_t> numbers;
  int32_t running = 0;
  bool any = false;
  doc.ForEach([&](const Node& n) {
    if (n.IsGroup()) {
      numbers.push_back(0);
      const int32_t mark = GroupNumberMark(n.Text);
      if (any && !n.Text.empty() && n.Text[0] == '@' && mark > running) running = mark - 1;
      return;
    }
    if (running < std::numeric_limits<int32_t>::max()) ++running;
    numbers.push_back(running);
    any = true;
  });
  return numbers;
}

// Every promise the tree makes after a command. `where` names the step.
void CheckTree(const Document& doc, const CommandResult& result, const std::string& where) {
  SCOPED_TRACE(where);
  std::unordered_set<const Node*> live;
  size_t channels = 0, groups = 0;
  for (size_t i = 0; i < doc.TopLevel().size(); ++i) {
    const Node& top = *doc.TopLevel()[i];
    live.insert(&top);
    ASSERT_EQ(top.Parent, nullptr);
    ASSERT_EQ(top.Row, i);
    top.IsGroup() ? ++groups : ++channels;
    // Only groups have children; nothing is deeper than two levels.
    if (!top.IsGroup()) {
      ASSERT_FALSE(top.HasChildren()) << top.Text;
    }
    for (size_t k = 0; k < top.Children.size(); ++k) {
      const Node& c = *top.Children[k];
      live.insert(&c);
      ASSERT_EQ(c.Parent, &top);
      ASSERT_EQ(c.Row, k);
      ASSERT_FALSE(c.IsGroup()) << "a group inside " << top.Text;
      ASSERT_FALSE(c.HasChildren());
      ++channels;
    }
  }
  ASSERT_EQ(doc.CountsText().english(),
            std::to_string(channels) + " Channels / " + std::to_string(groups) + " Groups");
  if (Node* target = doc.MoveTarget()) {
    ASSERT_TRUE(live.count(target)) << "move target left the tree";
    ASSERT_TRUE(target->IsGroup());
    ASSERT_EQ(target->Parent, nullptr);
  }
  if (result.select) {
    ASSERT_TRUE(live.count(result.select)) << "selection is not in the tree";
  }
  if (result.treeState) {
    for (Node* n : result.treeState->expand) ASSERT_TRUE(live.count(n));
    for (Node* n : result.treeState->collapse) ASSERT_TRUE(live.count(n));
  }
  const std::vector<int32_t> expect = ExpectedNumbers(doc);
  size_t i = 0;
  doc.ForEach([&](const Node& n) {
    EXPECT_EQ(n.Rec.Number, expect[i]) << "number of node " << i << " '" << n.Text << "'";
    EXPECT_EQ(n.Image, NodeImageOf(n.Rec)) << "icon of node " << i << " '" << n.Text << "'";
    ++i;
  });
}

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

class Sequence {
 public:
  Sequence(Document& doc, unsigned seed) : doc_(doc), rng_(seed) {}

  size_t Pick(size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(rng_); }

  Node* RandomNode() {
    std::vector<Node*> nodes = AllNodes(doc_);
    if (nodes.empty() || Pick(40) == 0) return nullptr;
    return nodes[Pick(nodes.size())];
  }
  std::string RandomText() { return std::string(kTexts[Pick(kTexts.size())]); }

  // One random step; returns what it did for the failure message. With an
  // undo history, the step is one undo step.
  std::string Step(int index) {
    UndoStep undoStep(doc_, "");
    Node* node = RandomNode();
    const std::string on = node ? "'" + node->Text + "'" + (node->IsGroup() ? "(group)" : "") : "none";
    CommandResult result;
    std::string what;
    bool onlyMoves = false;
    std::multiset<std::string> before;
    auto moving = [&] {
      onlyMoves = true;
      before = SavedLines(doc_);
    };
    switch (Pick(23)) {
      case 0: what = "Copy"; result = Copy(doc_, clip_, node); break;
      case 1: what = "Cut"; result = Cut(doc_, clip_, node); break;
      case 2: what = "CutChannelsOnly"; result = CutChannelsOnly(doc_, clip_, node); break;
      case 3: what = "Paste"; result = Paste(doc_, clip_, node); break;
      case 4: what = "PasteChannelsOnly"; result = PasteChannelsOnly(doc_, clip_, node); break;
      case 5: what = "NewGroup"; result = NewGroup(doc_, node); break;
      case 6: what = "NewChannel"; result = NewChannel(doc_, node); break;
      case 7: what = "Split"; moving(); result = Split(doc_, node); break;
      case 8:
        if (Pick(4) == 0) {
          what = "Delete";
          result = Delete(doc_, node);
        } else {
          what = "MoveTo";
          moving();
          result = MoveTo(doc_, node, [&](const Node&) { return Pick(2) == 0; });
        }
        break;
      case 9: what = "AutoSort"; moving(); result = AutoSort(doc_, node, [](const Node&) { return true; }); break;
      case 10: what = "UniqueChannel"; result = UniqueChannel(doc_, node); break;
      case 11:
      case 12: {
        Node* target = RandomNode();
        what = "Drop on " + (target ? "'" + target->Text + "'" : std::string("none"));
        moving();
        result = DropNode(doc_, node, target);
        break;
      }
      case 13: {
        const std::string text = RandomText();
        what = "Rename to '" + text + "'";
        result = RenameNode(doc_, node, text);
        break;
      }
      case 14:
        if (Pick(8) == 0) {
          const auto kind = static_cast<ChannelKind>(Pick(4));
          what = "RemoveKind " + std::to_string(int(kind));
          RemoveKind(doc_, kind);
        } else {
          what = "PopupMenu1Popup";
          PopupMenu1Popup(doc_, node, clip_);
        }
        break;
      case 15:
        if (Pick(6) == 0) {
          std::vector<std::string> sources = CollectSources(doc_);
          const std::string source = sources.empty() || Pick(5) == 0 ? RandomText() : sources[Pick(sources.size())];
          what = "RemoveSource '" + source + "'";
          RemoveSource(doc_, source);
        } else {
          what = "PopupMenu1Popup";
          PopupMenu1Popup(doc_, node, clip_);
        }
        break;
      case 16:
      case 17:
        if (node) {
          const EditField field = kFields[Pick(kFields.size())];
          const std::string text = RandomText();
          what = "CommitEdit " + std::to_string(int(field)) + " '" + text + "'";
          CommitEdit(doc_, *node, field, text);
        }
        break;
      case 18:
        if (node) {
          // Every box of the letter table, and the polarisation box.
          const std::span<const ParamLetter> letters = paramLetters();
          const size_t box = Pick(letters.size() + 1);
          if (box == letters.size()) {
            const int index = int(Pick(PolarisationChoices().size() + 2)) - 1;
            what = "applyPolarisationChoice " + std::to_string(index);
            applyPolarisationChoice(doc_, *node, index);
          } else {
            const char letter = letters[box].letter;
            const int index = int(Pick(ChoicesOf(node->Rec, letter).size() + 2)) - 1;
            what = std::string("ApplyParameterChoice ") + letter + " " + std::to_string(index);
            ApplyParameterChoice(doc_, *node, letter, index);
          }
        }
        break;
      case 19:
        if (node) {
          if (Pick(2) == 0) {
            const std::string text = RandomText();
            what = "ApplySourceChoice '" + text + "'";
            ApplySourceChoice(doc_, *node, text);
          } else {
            std::vector<PidRow> rows;
            for (size_t r = Pick(4); r > 0; --r) rows.push_back({RandomText(), RandomText()});
            what = "RebuildPidList";
            RebuildPidList(doc_, *node, Pick(2) == 0, rows);
          }
        }
        break;
      case 21:
      case 22: {
        // Several nodes at once, the first one included.
        std::vector<Node*> nodes{node};
        for (size_t k = 1 + Pick(4); k > 0; --k) nodes.push_back(RandomNode());
        std::string names;
        for (Node* n : nodes) names += (n ? n->Text : std::string("none")) + ",";
        switch (Pick(7)) {
          case 0: what = "CopyNodes " + names; result = CopyNodes(doc_, clip_, nodes); break;
          case 1: what = "CutNodes " + names; result = CutNodes(doc_, clip_, nodes); break;
          case 2: what = "CutChannelsOnlyNodes " + names; result = CutChannelsOnlyNodes(doc_, clip_, nodes); break;
          case 3: what = "DeleteNodes " + names; result = DeleteNodes(doc_, nodes); break;
          case 4: what = "MoveToNodes " + names; moving(); result = MoveToNodes(doc_, nodes); break;
          case 5: what = "AutoSortNodes " + names; moving(); result = AutoSortNodes(doc_, nodes); break;
          default: {
            Node* target = RandomNode();
            what = "DropNodes " + names + " on " + (target ? "'" + target->Text + "'" : std::string("none"));
            moving();
            result = DropNodes(doc_, nodes, target);
            break;
          }
        }
        for (Node* n : result.alsoSelect) EXPECT_TRUE(doc_.contains(n)) << what;
        break;
      }
      case 20: {
        if (Pick(3) != 0) break;  // rarely: lists grow fast this way
        // What comes from files: an Open appends, a sorted Open appends
        // regrouped, an update merges a scan. Part of the scan is the
        // list's own lines, so that matches happen.
        std::string scan = std::string(kScan);
        if (doc_.NodeCount() < 100) scan += FormatDocument(doc_, false);
        switch (Pick(3)) {
          case 0:
            what = "LoadChannelText";
            LoadChannelText(doc_, scan);
            break;
          case 1: {
            SortOptions options;
            options.Accepted = true;
            options.ImportRadio = Pick(2);
            options.ImportData = Pick(2);
            options.FTAOnly = Pick(2);
            options.ByProvider = Pick(2);
            options.ByFrequency = !options.ByProvider && Pick(2);
            options.BySat = Pick(2);
            options.ByType = Pick(2);
            options.DoSort = Pick(2);
            options.GroupSeparators = Pick(2);
            what = "ImportSorted";
            Document::Batch batch(doc_);
            doc_.ResetCurrentGroup();
            ImportSorted(doc_, SplitLines(scan), options);
            doc_.Renumber();
            break;
          }
          default: {
            UpdateOptions options;
            options.TV = Pick(2);
            options.Radio = Pick(2);
            options.Other = Pick(2);
            options.Delete = Pick(2);
            options.FreeAndPay = Pick(2);
            UpdateLogOptions log;
            log.Write = false;
            what = "MergeListText";
            MergeListText(doc_, "scan.conf", scan, options, log);
            break;
          }
        }
        break;
      }
    }
    const std::string where = "step " + std::to_string(index) + ": " + what + " on " + on;
    undoStep.setLabel(what);
    CheckTree(doc_, result, where);
    if (onlyMoves) {
      // Split adds its one new group; nothing else comes or goes.
      if (what == "Split" && result.changed) before.insert(":Split");
      EXPECT_EQ(Difference(SavedLines(doc_), before), "") << where;
    }
    return where;
  }

  const Clipboard& clipboard() const { return clip_; }

 private:
  Document& doc_;
  Clipboard clip_;
  std::mt19937 rng_;
};

// Runs steps and stops at the first failure, naming the step.
void RunSequence(Document& doc, unsigned seed, int steps) {
  CheckTree(doc, {}, "start");
  Sequence seq(doc, seed);
  for (int i = 0; i < steps && !::testing::Test::HasFailure(); ++i) seq.Step(i);
  if (::testing::Test::HasFailure()) return;
  // What the commands left saves and reads back to itself.
  const std::string first = FormatDocument(doc, false);
  Document again;
  LoadChannelText(again, first);
  const NodeCounts before = doc.CountNodes(), after = again.CountNodes();
  EXPECT_EQ(after.channels, before.channels) << "seed " << seed;
  EXPECT_EQ(after.groups, before.groups) << "seed " << seed;
  const std::string second = FormatDocument(again, false);
  Document third;
  LoadChannelText(third, second);
  EXPECT_EQ(FormatDocument(third, false), second) << "seed " << seed;
}

// Everything undo must give back: the saved text, and every node (the same
// node objects) with its level, text, icon and record.
struct Snapshot {
  std::string saved;
  std::vector<std::tuple<const Node*, const Node*, std::string, int, sndChannels>> nodes;
  // The move target right after the step, and (changed by commands that make
  // no step, such as Paste of an empty clipboard) before the next one.
  const Node* moveTarget = nullptr;
  const Node* moveTargetNext = nullptr;

  explicit Snapshot(Document& doc)
      : saved(FormatDocument(doc, false)), moveTarget(doc.MoveTarget()), moveTargetNext(doc.MoveTarget()) {
    doc.ForEach([&](const Node& n) { nodes.emplace_back(&n, n.Parent, n.Text, n.Image, n.Rec); });
  }
};

// The first difference between two snapshots, empty when there is none.
std::string Compare(const Snapshot& want, const Snapshot& got) {
  if (want.nodes.size() != got.nodes.size())
    return std::to_string(got.nodes.size()) + " nodes instead of " + std::to_string(want.nodes.size());
  for (size_t i = 0; i < want.nodes.size(); ++i) {
    const auto& [wn, wp, wt, wi, wr] = want.nodes[i];
    const auto& [gn, gp, gt, gi, gr] = got.nodes[i];
    if (wn != gn) return "node " + std::to_string(i) + " is another node: '" + gt + "' for '" + wt + "'";
    if (wp != gp) return "node " + std::to_string(i) + " '" + wt + "' has another parent";
    if (wt != gt) return "node " + std::to_string(i) + " text '" + gt + "' for '" + wt + "'";
    if (wi != gi) return "node " + std::to_string(i) + " '" + wt + "' icon " + std::to_string(gi);
    if (!(wr == gr)) return "node " + std::to_string(i) + " '" + wt + "' record " + FormatChannelLine(gr, false);
  }
  if (want.saved != got.saved) return "saved text differs";
  return "";
}

// Random steps mixed with undos, redos and saves. After every action the
// list must be exactly the one after that many steps, and the modified flag
// must say whether that is the saved state. Then every step is undone (the
// list at the start, byte for byte and node for node) and redone (the list
// at the end).
void RunUndoSequence(Document& doc, unsigned seed, int actions) {
  UndoHistory& history = doc.enableUndo();
  std::vector<Snapshot> states{Snapshot(doc)};  // states[i]: after i steps
  size_t saved = 0;                              // the index saved at; npos: none reachable
  constexpr size_t kNone = static_cast<size_t>(-1);
  Sequence seq(doc, seed);
  std::mt19937 rng(seed * 7 + 1);
  auto check = [&](const std::string& where) {
    ASSERT_EQ(history.count() + 1, states.size()) << where;
    const std::string diff = Compare(states[history.index()], Snapshot(doc));
    ASSERT_EQ(diff, "") << where;
    ASSERT_EQ(doc.Modified(), history.index() != saved) << where;
  };
  for (int i = 0; i < actions && !::testing::Test::HasFailure(); ++i) {
    const int roll = std::uniform_int_distribution<int>(0, 19)(rng);
    if (roll < 4 && history.canUndo()) {
      const std::string label = history.undoLabel();
      const std::vector<Node*> touched = history.undo();
      const std::string where = "action " + std::to_string(i) + ": undo " + label;
      CheckTree(doc, {}, where);
      for (Node* n : touched) ASSERT_TRUE(doc.contains(n)) << where;
      ASSERT_EQ(doc.MoveTarget(), states[history.index()].moveTargetNext) << where;
      check(where);
    } else if (roll < 6 && history.canRedo()) {
      const std::string label = history.redoLabel();
      const std::vector<Node*> touched = history.redo();
      const std::string where = "action " + std::to_string(i) + ": redo " + label;
      CheckTree(doc, {}, where);
      for (Node* n : touched) ASSERT_TRUE(doc.contains(n)) << where;
      ASSERT_EQ(doc.MoveTarget(), states[history.index()].moveTarget) << where;
      check(where);
    } else if (roll == 6) {
      doc.SetModified(false);  // what a save does
      saved = history.index();
      check("action " + std::to_string(i) + ": save");
    } else {
      const size_t before = history.index();
      const Node* targetBefore = doc.MoveTarget();
      const std::string where = seq.Step(i);
      if (::testing::Test::HasFailure()) return;
      if (history.index() == before) {
        // No step: nothing but the move target may have changed.
      } else {
        // An undo to here gives the move target this step started with.
        states[before].moveTargetNext = targetBefore;
        ASSERT_EQ(history.index(), before + 1) << where;
        ASSERT_FALSE(history.canRedo()) << where;
        states.erase(states.begin() + std::ptrdiff_t(before + 1), states.end());
        states.emplace_back(doc);
        if (saved != kNone && saved > before) saved = kNone;
      }
      check(where);
    }
  }
  if (::testing::Test::HasFailure()) return;
  while (history.canUndo()) history.undo();
  ASSERT_EQ(Compare(states.front(), Snapshot(doc)), "") << "after undoing all";
  CheckTree(doc, {}, "after undoing all");
  while (history.canRedo()) history.redo();
  ASSERT_EQ(Compare(states.back(), Snapshot(doc)), "") << "after redoing all";
  CheckTree(doc, {}, "after redoing all");
}

// SENDORA_SEQUENCE_SEEDS=n runs n rounds in place of the usual few (for a longer hunt).
int Rounds(int usual) {
  const char* env = std::getenv("SENDORA_SEQUENCE_SEEDS");
  const int n = env ? std::atoi(env) : 0;
  return n > 0 ? n : usual;
}

TEST(CommandSequence, SmallLists) {
  const std::array<std::string_view, 5> shapes = {
      "", "a", ":G{a,b,c} :H{d} e f :I", "x y :A{p,q} z :B :C{r}", ":E :F"};
  unsigned seed = 1;
  for (std::string_view shape : shapes) {
    for (int round = 0; round < Rounds(3); ++round, ++seed) {
      SCOPED_TRACE("shape '" + std::string(shape) + "' seed " + std::to_string(seed));
      Document doc;
      BuildList(doc, shape);
      RunSequence(doc, seed, 300);
      if (HasFailure()) return;
    }
  }
}

TEST(CommandSequence, NumberMarks) {
  // Marks above, below and at the running number, and one at the very top.
  const std::string text =
      ":@50 First\r\nA;P:11836:HC34M2S0:S19.2E:27500:101:102:0:0:1:1:1:0\r\n"
      "B;P:11836:HC34M2S0:S19.2E:27500:0:102:0:0:2:1:1:0\r\n:@3 Low\r\n"
      "C;Q:12000:VC23M5O35S1:S19.2E:27500:0:0:0:0:3:1:1:0\r\n:@200 High\r\n"
      "D;Q:12000:VC23M5O35S1:S19.2E:27500:201:202:0:1702:4:1:1:0\r\n"
      "E;Q:12000:VC23M5O35S1:S19.2E:27500:201:202:0:1702:4:1:1:0\r\n";
  for (unsigned seed = 100; seed < 100 + unsigned(Rounds(4)); ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    Document doc;
    LoadChannelText(doc, text);
    RunSequence(doc, seed, 400);
    if (HasFailure()) return;
  }
}

TEST(UndoSequence, SmallListsAndMarks) {
  const std::array<std::string_view, 4> shapes = {"", "a", ":G{a,b,c} :H{d} e f :I", "x y :A{p,q} z :B :C{r}"};
  unsigned seed = 500;
  for (std::string_view shape : shapes) {
    for (int round = 0; round < Rounds(3); ++round, ++seed) {
      SCOPED_TRACE("shape '" + std::string(shape) + "' seed " + std::to_string(seed));
      Document doc;
      BuildList(doc, shape);
      RunUndoSequence(doc, seed, 400);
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
  std::sort(files.begin(), files.end());
  unsigned seed = 3000;
  for (const auto& file : files) {
    SCOPED_TRACE(file.filename().string() + " seed " + std::to_string(seed));
    Document doc;
    ASSERT_TRUE(LoadChannelFile(doc, file.string()));
    RunUndoSequence(doc, seed++, 80);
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
  for (int round = 0; round < Rounds(1); ++round) {
    for (const auto& file : files) {
      SCOPED_TRACE(file.filename().string() + " seed " + std::to_string(seed));
      Document doc;
      ASSERT_TRUE(LoadChannelFile(doc, file.string()));
      RunSequence(doc, seed++, 60);
      if (HasFailure()) return;
    }
  }
}

}  // namespace
}  // namespace snd
