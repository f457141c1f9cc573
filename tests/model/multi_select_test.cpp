// SPDX-License-Identifier: GPL-2.0-or-later
// Commands on several selected nodes: the list, the selection and the
// clipboard after each, and one undo step giving the list back.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "model/io/channel_file.h"
#include "model/document/drag_drop.h"
#include "model/document/tree_commands.h"
#include "model/document/undo.h"
#include "tree_fixture.h"

namespace sendora {
namespace {

using testing::buildList;
using testing::find;
using testing::names;
using testing::shape;

using Run = std::function<CommandResult(Document&, Clipboard&, const std::vector<Node*>&)>;

struct MultiCase {
  const char* what;
  const char* shape;
  const char* selected;  // names, blank-separated, in any order
  Run run;
  const char* after;
  const char* selection;  // the nodes the result selects, in order
  const char* clipboard;
};

std::vector<Node*> nodes(const Document& doc, const std::string& names) {
  std::vector<Node*> out;
  std::istringstream in(names);
  std::string name;
  while (in >> name) out.push_back(find(doc, name));
  return out;
}

std::string selection(const CommandResult& r) {
  std::string out = r.select ? r.select->text : "-";
  for (const Node* n : r.alsoSelect) out += "," + n->text;
  return out;
}

const Run kCopy = [](Document& d, Clipboard& c, const std::vector<Node*>& n) { return copyNodes(d, c, n); };
const Run kCut = [](Document& d, Clipboard& c, const std::vector<Node*>& n) { return cutNodes(d, c, n); };
const Run kCutChannels = [](Document& d, Clipboard& c, const std::vector<Node*>& n) {
  return cutChannelsOnlyNodes(d, c, n);
};
const Run kDelete = [](Document& d, Clipboard&, const std::vector<Node*>& n) { return deleteNodes(d, n); };
const Run kMoveTo = [](Document& d, Clipboard&, const std::vector<Node*>& n) {
  d.setMoveTarget(find(d, "T"));
  return moveToNodes(d, n);
};
const Run kAutoSort = [](Document& d, Clipboard&, const std::vector<Node*>& n) { return autoSortNodes(d, n); };
Run dropOn(const char* target) {
  return [target](Document& d, Clipboard&, const std::vector<Node*>& n) { return dropNodes(d, n, find(d, target)); };
}

TEST(MultiSelect, CommandsActOnAllSelectedNodesInListOrder) {
  const MultiCase cases[] = {
      // Copy and Cut: list order, whatever order of clicks; a group brings its channels once.
      {"copy in list order", ":G{a,b,c} :H{d}", "d b", kCopy, ":G{a,b,c} :H{d}", "-", "b,d"},
      {"copy a group and its own channel", ":G{a,b} :H{d}", "a G d", kCopy, ":G{a,b} :H{d}", "-", "G,a,b,d"},
      {"cut from two groups", ":G{a,b,c} :H{d,e}", "e b", kCut, ":G{a,c} :H{d}", "a", "b,e"},
      {"cut a group and its channel", ":G{a,b} :H{d}", "b G", kCut, ":H{d}", "H", "G,a,b"},
      {"cut everything", ":G{a} b", "b G", kCut, "", "-", "G,a,b"},
      {"cut channels of two groups", ":G{a,b} :H :I{c}", "I G", kCutChannels, ":G :H :I", "G,I", "a,b,c"},
      // Delete: the selection goes to the first node after the last one
      // deleted, else to the last one before the first.
      {"delete scattered", ":G{a,b,c} :H{d,e}", "a c d", kDelete, ":G{b} :H{e}", "e", ""},
      {"delete up to the end", ":G{a,b} :H{d}", "H b", kDelete, ":G{a}", "a", ""},
      // Move to and Autosort: channels only, in list order, to the end of the
      // group; Move to keeps them selected there.
      {"move to", ":G{a,b,c} :T{x} :H{d,e}", "d a c", kMoveTo, ":G{b} :T{x,a,c,d} :H{e}", "a,c,d", ""},
      {"move to skips groups and the target's own", ":G{a,b} :T{x} :H", "a H x", kMoveTo, ":G{b} :T{x,a} :H", "a",
       ""},
      // Drops keep the dragged nodes' order.
      {"drop channels on a group", ":G{a,b,c} :H{d}", "c a", dropOn("H"), ":G{b} :H{d,a,c}", "a,c", ""},
      {"drop channels before a channel", ":G{a,b,c} :H{d,e}", "e a", dropOn("b"), ":G{a,e,b,c} :H{d}", "a,e", ""},
      {"drop groups and a channel on a group", ":G{a} :H{b} :I{c} :J", "I G b", dropOn("J"), ":H :G{a} :I{c} :J{b}",
       "G,b,I", ""},
      {"drop on an ungrouped channel", "x :G{a} :H{b}", "b H", dropOn("x"), ":H{b} x :G{a}", "H", ""},
      {"groups stay off a channel in a group", ":G{a} :H{b,c} :I", "I a", dropOn("c"), ":G :H{b,a,c} :I", "a,I", ""},
      {"drop on a selected node", ":G{a,b} :H{c}", "a c", dropOn("c"), ":G{a,b} :H{c}", "-", ""},
      {"drop into a dragged group", ":G{a,b} :H{c}", "G c", dropOn("b"), ":G{a,b} :H{c}", "-", ""},
  };
  for (const MultiCase& c : cases) {
    SCOPED_TRACE(c.what);
    Document doc;
    buildList(doc, c.shape);
    UndoHistory& history = doc.enableUndo();
    const std::string before = formatDocument(doc);
    Clipboard clipboard;
    CommandResult result;
    {
      UndoStep step(doc, c.what);
      result = c.run(doc, clipboard, nodes(doc, c.selected));
    }
    EXPECT_EQ(shape(doc), c.after);
    EXPECT_EQ(selection(result), c.selection);
    EXPECT_EQ(names(clipboard), c.clipboard);
    EXPECT_TRUE(testing::consistent(doc));
    // One step takes it all back.
    if (shape(doc) != c.shape) {
      EXPECT_EQ(history.count(), 1u);
      history.undo();
      EXPECT_EQ(formatDocument(doc), before);
    }
  }
}

TEST(MultiSelect, AutosortSendsEachChannelToItsOwnGroup) {
  // Groups named after providers; channels of each provider scattered.
  const testing::LineMap lines = {
      {"r1", "r1;Radio:11836:HC34M2S0:S19.2E:27500:0:102:0:0:11:1:1:0"},
      {"r2", "r2;Radio:11836:HC34M2S0:S19.2E:27500:0:102:0:0:12:1:1:0"},
      {"rr", "rr;Radio:11836:HC34M2S0:S19.2E:27500:0:102:0:0:13:1:1:0"},
      {"p1", "p1;Prov:11836:HC34M2S0:S19.2E:27500:101:102:0:0:14:1:1:0"},
  };
  Document doc;
  buildList(doc, ":Radio{rr} :Prov{x} :Mixed{r1,p1,r2}", lines);
  Clipboard clipboard;
  const CommandResult result = autoSortNodes(doc, nodes(doc, "r2 p1 r1 rr"));
  EXPECT_EQ(shape(doc), ":Radio{rr,r1,r2} :Prov{x,p1} :Mixed");
  EXPECT_TRUE(result.changed);
  EXPECT_TRUE(testing::consistent(doc));
}

}  // namespace
}  // namespace sendora
