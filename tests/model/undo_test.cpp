// The undo history: what a step keeps, which nodes undo and redo name, and
// the modified flag following the saved state. Random sequences of every
// command with undo and redo are in command_sequence_test.cpp.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "model/channel_file.h"
#include "model/document.h"
#include "model/drag_drop.h"
#include "model/field_edit.h"
#include "model/tree_commands.h"
#include "model/undo.h"
#include "tree_fixture.h"

namespace snd {
namespace {

using testing::BuildList;
using testing::Find;
using testing::Shape;

std::string Texts(const std::vector<Node*>& nodes) {
  std::string out;
  for (const Node* n : nodes) out += (out.empty() ? "" : ",") + n->Text;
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
      {"delete a channel", ":G{a,b,c}", [](Document& d, Clipboard&) { Delete(d, Find(d, "b")); }, ":G{a,c}", "b", "c"},
      {"delete the last channel", ":G{a,b} :H", [](Document& d, Clipboard&) { Delete(d, Find(d, "b")); }, ":G{a} :H",
       "b", "a"},
      {"delete a group", ":G{a} :H{b}", [](Document& d, Clipboard&) { Delete(d, Find(d, "G")); }, ":H{b}", "G", "H"},
      {"paste a copied group", ":G{a,b} :H{c}",
       [](Document& d, Clipboard& c) {
         Copy(d, c, Find(d, "G"));
         Paste(d, c, Find(d, "c"));
       },
       ":G{a,b} :G{a,b} :H{c}", "H", "G,a,b"},
      {"split", ":G{a,b,c}", [](Document& d, Clipboard&) { Split(d, Find(d, "b")); }, ":G{a} :Split{b,c}", "b,c",
       "Split,b,c"},
      {"drop a group", ":G{a} :H{b} :I", [](Document& d, Clipboard&) { DropNode(d, Find(d, "I"), Find(d, "G")); },
       ":I :G{a} :H{b}", "I", "I"},
      {"rename", ":G{a}", [](Document& d, Clipboard&) { RenameNode(d, Find(d, "a"), "z"); }, ":G{z}", "a", "z"},
      {"field edit", ":G{a}", [](Document& d, Clipboard&) { CommitEdit(d, *Find(d, "a"), EditField::VPID, "0"); },
       ":G{a}", "a", "a"},
      {"remove every TV channel", ":G{a,b} :H{c} d",
       [](Document& d, Clipboard&) { RemoveKind(d, ChannelKind::TV); }, "", "G,a,b,H,c,d", ""},
  };
  for (const TouchedCase& c : cases) {
    SCOPED_TRACE(c.what);
    Document doc;
    BuildList(doc, c.shape);
    UndoHistory& history = doc.enableUndo();
    const std::string before = FormatDocument(doc, false);
    Clipboard clipboard;
    {
      UndoStep step(doc, c.what);
      c.run(doc, clipboard);
    }
    ASSERT_EQ(history.count(), 1u);
    EXPECT_EQ(history.undoLabel(), c.what);
    EXPECT_EQ(Shape(doc), c.after);
    EXPECT_EQ(Texts(history.undo()), c.undoTouched);
    EXPECT_EQ(Shape(doc), c.shape);
    EXPECT_EQ(FormatDocument(doc, false), before);
    EXPECT_EQ(history.redoLabel(), c.what);
    EXPECT_EQ(Texts(history.redo()), c.redoTouched);
    EXPECT_EQ(Shape(doc), c.after);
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
  BuildList(doc, shape);
  UndoHistory& history = doc.enableUndo();
  // Every second channel of each group goes: one change per group.
  std::vector<Node*> gone;
  {
    UndoStep step(doc, "remove");
    for (const NodePtr& top : doc.TopLevel())
      for (size_t i = 0; i < top->Children.size(); i += 2) gone.push_back(top->Children[i].get());
    for (const NodePtr& top : doc.TopLevel()) {
      doc.RemoveChildrenIf(top.get(), [](const Node& n) { return n.Row % 2 == 0; });
    }
  }
  EXPECT_EQ(history.changeCount(0), 10u);
  {
    UndoStep step(doc, "edit");
    CommitEdit(doc, *doc.First()->FirstChild(), EditField::Frequency, "11111");
  }
  EXPECT_EQ(history.changeCount(1), 1u);
  history.undo();
  history.undo();
  // The same nodes are back, not copies.
  std::vector<Node*> back;
  for (const NodePtr& top : doc.TopLevel())
    for (size_t i = 0; i < top->Children.size(); i += 2) back.push_back(top->Children[i].get());
  EXPECT_EQ(back, gone);
}

TEST(Undo, TheModifiedFlagFollowsTheSavedState) {
  Document doc;
  BuildList(doc, ":G{a,b}");
  UndoHistory& history = doc.enableUndo();
  int heard = 0;
  history.setOnChange([&] { ++heard; });
  auto rename = [&](const char* from, const char* to) {
    UndoStep step(doc, std::string("rename ") + from);
    RenameNode(doc, Find(doc, from), to);
  };
  EXPECT_FALSE(doc.Modified());
  rename("a", "x");
  EXPECT_TRUE(doc.Modified());
  history.undo();
  EXPECT_FALSE(doc.Modified()) << "back at the opened state";
  history.redo();
  EXPECT_TRUE(doc.Modified());
  doc.SetModified(false);  // saved here
  history.undo();
  EXPECT_TRUE(doc.Modified());
  history.redo();
  EXPECT_FALSE(doc.Modified());
  EXPECT_GT(heard, 0);

  // A command that changes nothing is no step and leaves the flag alone.
  {
    UndoStep step(doc, "rename to the same");
    RenameNode(doc, Find(doc, "x"), "x");
    RemoveKind(doc, ChannelKind::Radio);  // would mark modified without a history
  }
  EXPECT_EQ(history.count(), 1u);
  EXPECT_FALSE(doc.Modified());

  // A new step after an undo ends the way to the saved state.
  history.undo();
  rename("a", "y");
  EXPECT_FALSE(history.canRedo());
  EXPECT_TRUE(doc.Modified());
  history.undo();
  EXPECT_TRUE(doc.Modified()) << "the saved state is no longer reachable";
  EXPECT_EQ(Shape(doc), ":G{a,b}");
}

TEST(Undo, AChangeNoStepRecordedDropsTheHistory) {
  Document doc;
  BuildList(doc, ":G{a,b}");
  UndoHistory& history = doc.enableUndo();
  {
    UndoStep step(doc, "delete");
    Delete(doc, Find(doc, "a"));
  }
  ASSERT_TRUE(history.canUndo());
  // A record changed in place cannot be taken back: nothing older can be either.
  Find(doc, "b")->Rec.Frequency = "1";
  doc.RecordChanged(Find(doc, "b"));
  EXPECT_FALSE(history.canUndo());
  EXPECT_TRUE(doc.Modified());
  // Nor a change made without a step.
  {
    UndoStep step(doc, "delete");
    Delete(doc, Find(doc, "b"));
  }
  ASSERT_TRUE(history.canUndo());
  NewGroup(doc, Find(doc, "G"));
  EXPECT_FALSE(history.canUndo());
  // Closing a list forgets every step.
  {
    UndoStep step(doc, "delete");
    Delete(doc, Find(doc, "G"));
  }
  doc.Clear();
  EXPECT_FALSE(history.canUndo());
  EXPECT_FALSE(history.canRedo());
}

}  // namespace
}  // namespace snd
