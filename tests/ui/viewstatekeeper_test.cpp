// SPDX-License-Identifier: GPL-2.0-or-later
// The keeper of a tree view's state across a reset of the document's model.
#include <QCoreApplication>
#include <QScrollBar>
#include <QTreeView>
#include <gtest/gtest.h>
#include <string>

#include "doc_model.h"
#include "model/io/channel_file.h"
#include "qt_test_main.h"
#include "ui/viewstatekeeper.h"

namespace sendora::ui::test {
namespace {

std::string list(int channelsPerGroup, const std::string& suffix = "") {
  std::string text;
  for (const char* group : {"A", "B", "C"}) {
    text += std::string(":") + group + "\n";
    for (int i = 0; i < channelsPerGroup; ++i)
      text += std::string(group) + std::to_string(i) + suffix + ":11836:H:S19.2E:27500:101:102:104:0:" +
              std::to_string(100 + i) + ":1:1101:0\n";
  }
  return text;
}

sendora::Node* group(sendora::Document& doc, const char* text) {
  for (const sendora::NodePtr& top : doc.topLevel())
    if (top->text == text) return top.get();
  return nullptr;
}

TEST(ViewStateKeeper, GroupsByTextSelectionByIdentityAndTheScrollPosition) {
  sendora::test::ensureApp();
  sendora::Document doc;
  DocModel model(doc);
  QTreeView view;
  view.setModel(&model);
  view.resize(200, 120);
  view.show();
  ASSERT_TRUE(loadChannelText(doc, list(40)));
  view.expand(model.indexOf(group(doc, "B")));
  view.expand(model.indexOf(group(doc, "C")));
  sendora::Node* selected = group(doc, "C")->children()[5].get();
  QCoreApplication::processEvents();  // the view lays its rows out
  view.verticalScrollBar()->setValue(30);
  ASSERT_EQ(view.verticalScrollBar()->value(), 30);

  // A batch that keeps the nodes (group A goes): all three come back.
  ViewStateKeeper keeper;
  keeper.remember(view, doc, selected);
  {
    sendora::Document::Batch batch(doc);
    doc.remove(group(doc, "A"));
  }
  EXPECT_EQ(keeper.restore(view, doc), selected);
  EXPECT_TRUE(view.isExpanded(model.indexOf(group(doc, "B"))));
  EXPECT_TRUE(view.isExpanded(model.indexOf(group(doc, "C"))));
  EXPECT_EQ(view.verticalScrollBar()->value(), 30);

  // A new list with the same group texts: new nodes, the same groups open,
  // and the selected node is gone.
  view.collapse(model.indexOf(group(doc, "C")));
  keeper.remember(view, doc, selected);
  {
    sendora::Document::Batch batch(doc);
    doc.clear();
    ASSERT_TRUE(loadChannelText(doc, list(40, " new")));
  }
  EXPECT_EQ(keeper.restore(view, doc), nullptr);
  EXPECT_FALSE(view.isExpanded(model.indexOf(group(doc, "A"))));
  EXPECT_TRUE(view.isExpanded(model.indexOf(group(doc, "B"))));
  EXPECT_FALSE(view.isExpanded(model.indexOf(group(doc, "C"))));

  // Restoring twice, or without remembering, changes nothing.
  view.collapse(model.indexOf(group(doc, "B")));
  EXPECT_EQ(keeper.restore(view, doc), nullptr);
  EXPECT_FALSE(view.isExpanded(model.indexOf(group(doc, "B"))));
}

}  // namespace
}  // namespace sendora::ui::test
