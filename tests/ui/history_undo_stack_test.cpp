// SPDX-License-Identifier: GPL-2.0-or-later
// Edit > Undo / Redo follow the document's history through the QUndoStack
// that mirrors it: names, on/off, the saved state, and steps taken in the
// history itself.
#include <QAction>
#include <QSignalSpy>

#include "model/document/tree_commands.h"
#include "model/document/undo.h"
#include "tests/model/tree_fixture.h"
#include "ui/historyundostack.h"
#include "ui_test_support.h"

namespace sendora::ui::test {
namespace {

TEST(HistoryUndoStack, FollowsEveryStepAndTheSavedState) {
  app();
  Document doc;
  sendora::testing::buildList(doc, ":G{a,b}");
  UndoHistory& history = doc.enableUndo();
  HistoryUndoStack undo(history, nullptr);
  QSignalSpy clean(&undo.stack(), &QUndoStack::cleanChanged);
  EXPECT_FALSE(undo.undoAction()->isEnabled());
  EXPECT_EQ(undo.undoAction()->text(), "&Undo");

  deleteSelected(doc, sendora::testing::find(doc, "a"));
  EXPECT_EQ(undo.undoAction()->text(), "&Undo Delete");
  EXPECT_TRUE(undo.undoAction()->isEnabled());
  ASSERT_EQ(clean.size(), 1);
  EXPECT_FALSE(clean.back().at(0).toBool());
  // A primitive outside any step is a step too; the older one stays.
  doc.setText(sendora::testing::find(doc, "b"), "A&B");
  EXPECT_EQ(undo.undoAction()->text(), "&Undo Change");
  EXPECT_EQ(undo.stack().count(), 2);

  std::vector<std::vector<Node*>> stepped;
  QObject::connect(&undo, &HistoryUndoStack::stepped, [&](const std::vector<Node*>& nodes) { stepped.push_back(nodes); });
  undo.undo();
  ASSERT_EQ(stepped.size(), 1u);
  ASSERT_EQ(stepped[0].size(), 1u);
  EXPECT_EQ(stepped[0][0]->text, "b");
  EXPECT_EQ(undo.redoAction()->text(), "&Redo Change");
  // Taken back in the history itself: the stack follows.
  history.undo();
  EXPECT_EQ(undo.stack().index(), 0);
  EXPECT_TRUE(undo.stack().isClean());
  EXPECT_EQ(sendora::testing::shape(doc), ":G{a,b}");
  EXPECT_EQ(undo.redoAction()->text(), "&Redo Delete");

  // Saved after the first step: clean there, not before it.
  undo.redo();
  doc.setModified(false);
  EXPECT_TRUE(undo.stack().isClean());
  undo.undo();
  EXPECT_FALSE(undo.stack().isClean());
  undo.redo();
  EXPECT_TRUE(undo.stack().isClean());
  // No step leads back to the saved list any more.
  doc.setModified(true);
  EXPECT_FALSE(undo.stack().isClean());
  EXPECT_EQ(undo.stack().cleanIndex(), -1);
  // A list closed: no steps.
  doc.clear();
  EXPECT_EQ(undo.stack().count(), 0);
  EXPECT_FALSE(undo.undoAction()->isEnabled());
}

// The window's work around a step: a pending edit commits first and is the
// step taken back.
TEST(HistoryUndoStack, WhatBeforeStepAddsIsTheStepTakenBack) {
  app();
  Document doc;
  sendora::testing::buildList(doc, ":G{a,b}");
  UndoHistory& history = doc.enableUndo();
  HistoryUndoStack undo(history, nullptr);
  deleteSelected(doc, sendora::testing::find(doc, "a"));
  undo.beforeStep = [&] { newChannel(doc, sendora::testing::find(doc, "b")); };
  undo.undoAction()->trigger();
  EXPECT_EQ(history.count(), 2u);
  EXPECT_EQ(history.index(), 1u);
  EXPECT_EQ(undo.stack().index(), 1);
  EXPECT_EQ(sendora::testing::shape(doc), ":G{b}");
}

}  // namespace
}  // namespace sendora::ui::test
