// SPDX-License-Identifier: GPL-2.0-or-later
// The undo history: what a step keeps, which nodes undo and redo name, and
// the modified flag following the saved state. Random sequences of every
// command with undo and redo are in command_sequence_test.cpp.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "model/io/channel_file.h"
#include "model/document/document.h"
#include "model/document/drag_drop.h"
#include "model/document/field_edit.h"
#include "model/document/tree_commands.h"
#include "model/document/undo.h"
#include "tree_fixture.h"

namespace sendora {
namespace {

using testing::buildList;
using testing::find;
using testing::shape;

std::string texts(const std::vector<Node*>& nodes) {
  std::string out;
  for (const Node* n : nodes) out += (out.empty() ? "" : ",") + n->text;
  return out;
}

struct TouchedCase {
  const char* what;
  const char* shape;
  std::function<void(Document&, Clipboard&)> run;
  const char* after;        // the list after the step
  const char* undoTouched;  // the nodes undo names
  const char* redoTouched;
};

TEST(Undo, EachCommandComesBackAndNamesTheNodesItTouched) {
  const TouchedCase cases[] = {
      {"delete a channel", ":G{a,b,c}", [](Document& d, Clipboard&) { deleteSelected(d, find(d, "b")); }, ":G{a,c}", "b", "c"},
      {"delete the last channel", ":G{a,b} :H", [](Document& d, Clipboard&) { deleteSelected(d, find(d, "b")); }, ":G{a} :H",
       "b", "a"},
      {"delete a group", ":G{a} :H{b}", [](Document& d, Clipboard&) { deleteSelected(d, find(d, "G")); }, ":H{b}", "G", "H"},
      {"paste a copied group", ":G{a,b} :H{c}",
       [](Document& d, Clipboard& c) {
         copy(d, c, find(d, "G"));
         paste(d, c, find(d, "c"));
       },
       ":G{a,b} :G{a,b} :H{c}", "H", "G,a,b"},
      {"split", ":G{a,b,c}", [](Document& d, Clipboard&) { split(d, find(d, "b")); }, ":G{a} :Split{b,c}", "b,c",
       "Split,b,c"},
      {"drop a group", ":G{a} :H{b} :I", [](Document& d, Clipboard&) { dropNode(d, find(d, "I"), find(d, "G")); },
       ":I :G{a} :H{b}", "I", "I"},
      {"rename", ":G{a}", [](Document& d, Clipboard&) { renameNode(d, find(d, "a"), "z"); }, ":G{z}", "a", "z"},
      {"field edit", ":G{a}", [](Document& d, Clipboard&) { commitEdit(d, *find(d, "a"), EditField::VPID, "0"); },
       ":G{a}", "a", "a"},
      {"remove every TV channel", ":G{a,b} :H{c} d",
       [](Document& d, Clipboard&) { removeKind(d, ChannelKind::TV); }, "", "G,a,b,H,c,d", ""},
  };
  for (const TouchedCase& c : cases) {
    SCOPED_TRACE(c.what);
    Document doc;
    buildList(doc, c.shape);
    UndoHistory& history = doc.enableUndo();
    const std::string before = formatDocument(doc);
    Clipboard clipboard;
    {
      UndoStep step(doc, c.what);
      c.run(doc, clipboard);
    }
    ASSERT_EQ(history.count(), 1u);
    EXPECT_EQ(history.undoLabel(), c.what);
    EXPECT_EQ(shape(doc), c.after);
    EXPECT_EQ(texts(history.undo()), c.undoTouched);
    EXPECT_EQ(shape(doc), c.shape);
    EXPECT_EQ(formatDocument(doc), before);
    EXPECT_EQ(history.redoLabel(), c.what);
    EXPECT_EQ(texts(history.redo()), c.redoTouched);
    EXPECT_EQ(shape(doc), c.after);
  }
}

// A step keeps what it changed: the removed nodes themselves, one text for
// an edit; never a copy of the list.
TEST(Undo, AStepKeepsOnlyWhatItChanged) {
  Document doc;
  std::string shape;
  for (int g = 0; g < 10; ++g) {
    shape += " :G" + std::to_string(g) + "{";
    for (int c = 0; c < 100; ++c) shape += (c ? "," : "") + std::string("c") + std::to_string(g * 100 + c);
    shape += "}";
  }
  buildList(doc, shape);
  UndoHistory& history = doc.enableUndo();
  // Every second channel of each group goes: one change per group.
  std::vector<Node*> gone;
  {
    UndoStep step(doc, "remove");
    for (const NodePtr& top : doc.topLevel())
      for (size_t i = 0; i < top->children().size(); i += 2) gone.push_back(top->children()[i].get());
    for (const NodePtr& top : doc.topLevel()) {
      doc.removeChildrenIf(top.get(), [](const Node& n) { return n.row % 2 == 0; });
    }
  }
  EXPECT_EQ(history.changeCount(0), 10u);
  {
    UndoStep step(doc, "edit");
    commitEdit(doc, *doc.first()->firstChild(), EditField::Frequency, "11111");
  }
  EXPECT_EQ(history.changeCount(1), 1u);
  history.undo();
  history.undo();
  // The same nodes are back, not copies.
  std::vector<Node*> back;
  for (const NodePtr& top : doc.topLevel())
    for (size_t i = 0; i < top->children().size(); i += 2) back.push_back(top->children()[i].get());
  EXPECT_EQ(back, gone);
}

TEST(Undo, TheModifiedFlagFollowsTheSavedState) {
  Document doc;
  buildList(doc, ":G{a,b}");
  UndoHistory& history = doc.enableUndo();
  int heard = 0;
  history.setOnChange([&] { ++heard; });
  auto rename = [&](const char* from, const char* to) {
    UndoStep step(doc, std::string("rename ") + from);
    renameNode(doc, find(doc, from), to);
  };
  EXPECT_FALSE(doc.modified());
  rename("a", "x");
  EXPECT_TRUE(doc.modified());
  history.undo();
  EXPECT_FALSE(doc.modified()) << "back at the opened state";
  history.redo();
  EXPECT_TRUE(doc.modified());
  doc.setModified(false);  // saved here
  history.undo();
  EXPECT_TRUE(doc.modified());
  history.redo();
  EXPECT_FALSE(doc.modified());
  EXPECT_GT(heard, 0);

  // A command that changes nothing is no step and leaves the flag alone.
  {
    UndoStep step(doc, "rename to the same");
    renameNode(doc, find(doc, "x"), "x");
    removeKind(doc, ChannelKind::Radio);  // would mark modified without a history
  }
  EXPECT_EQ(history.count(), 1u);
  EXPECT_FALSE(doc.modified());

  // A new step after an undo ends the way to the saved state.
  history.undo();
  rename("a", "y");
  EXPECT_FALSE(history.canRedo());
  EXPECT_TRUE(doc.modified());
  history.undo();
  EXPECT_TRUE(doc.modified()) << "the saved state is no longer reachable";
  EXPECT_EQ(shape(doc), ":G{a,b}");
}

TEST(Undo, AChangeNoHistoryCanTakeBackDropsIt) {
  Document doc;
  buildList(doc, ":G{a,b}");
  UndoHistory& history = doc.enableUndo();
  deleteSelected(doc, find(doc, "a"));
  ASSERT_TRUE(history.canUndo());
  // A record changed in place cannot be taken back: nothing older can be either.
  find(doc, "b")->rec.setFrequency("1");
  doc.recordChanged(find(doc, "b"));
  EXPECT_FALSE(history.canUndo());
  EXPECT_TRUE(doc.modified());
  // Closing a list forgets every step.
  deleteSelected(doc, find(doc, "G"));
  doc.clear();
  EXPECT_FALSE(history.canUndo());
  EXPECT_FALSE(history.canRedo());
}

// Every change can be taken back: a command is a step under its own name,
// and a primitive made outside any step is a step of its own, after which
// the older steps still undo.
TEST(Undo, APrimitiveOutsideAnyStepIsAStepOfItsOwn) {
  Document doc;
  buildList(doc, ":G{a,b}");
  UndoHistory& history = doc.enableUndo();
  deleteSelected(doc, find(doc, "a"));
  EXPECT_EQ(history.undoLabel(), "Delete");
  doc.setText(find(doc, "b"), "c");
  EXPECT_EQ(history.count(), 2u);
  EXPECT_EQ(history.undoLabel(), "Change");
  EXPECT_TRUE(doc.modified());
  history.undo();
  EXPECT_EQ(history.undoLabel(), "Delete");
  ASSERT_NE(find(doc, "b"), nullptr);
  history.undo();
  EXPECT_EQ(shape(doc), ":G{a,b}");
  EXPECT_FALSE(doc.modified());
  EXPECT_FALSE(history.canUndo());
}

}  // namespace
}  // namespace sendora
