#include <QAbstractItemModelTester>
#include <QAction>
#include <QApplication>
#include <QChildEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <gtest/gtest.h>

#include <memory>

#include "doc_model.h"
#include "model/channel_file.h"
#include "model/search.h"
#include "tree_test_helpers.h"
#include "ui/maintree.h"
#include "ui/nodeindex.h"
#include "ui/popupmenu.h"
#include "ui/textcodec.h"

namespace snd::ui {
namespace {

// 0 Loose (ungrouped TV), 1 :G1, 2 A, 3 B (radio), 4 C (encrypted TV), 5 :Sky, 6 D, 7 E (data)
const char* kList =
    "Loose;Misc:11000:H:S13.0E:27500:101:102:0:0:9:1:2:0\n"
    ":G1\n"
    "A;Sky:11836:HC34M2S0:S19.2E:27500:101:102:0:0:1:1:1:0\n"
    "B;ARD:11836:HC34M2S0:S19.2E:27500:0:102:0:0:2:1:1:0\n"
    "C;Other:11836:HC34M2S0:S19.2E:27500:101:102:0:1702:3:1:1:0\n"
    ":Sky\n"
    "D;Sky:12000:HC34M2S0:S19.2E:27500:101:102:0:0:4:1:1:0\n"
    "E;Sky:12000:HC34M2S0:s19.2e:27500:0:0:0:0:5:1:1:0\n";

// The tree as text: groups with their channels in brackets.
std::string Dump(const Document& doc) {
  std::string out;
  for (const NodePtr& top : doc.TopLevel()) {
    if (!out.empty()) out += ' ';
    out += top->Text;
    if (top->IsGroup()) {
      out += '[';
      for (size_t i = 0; i < top->Children.size(); ++i) out += (i ? "," : "") + top->Children[i]->Text;
      out += ']';
    }
  }
  return out;
}

// Qt delivers drag events only from a real drag; the tests hand them to the
// tree's handlers themselves.
class TestTree : public MainTree {
 public:
  using MainTree::dragMoveEvent;
  using MainTree::dropEvent;
};

class TreeFixture : public test::AppTest {
 protected:
  void SetUp() override {
    LoadChannelText(doc, kList);
    model = std::make_unique<test::DocModel>(doc);
    tester = std::make_unique<QAbstractItemModelTester>(model.get(), QAbstractItemModelTester::FailureReportingMode::Warning);
    tvMain.setModel(model.get());
    tvMain.setDocument(&doc, &codec);
    tvMain.hooks.focusName = [this] { ++focused; };
    tvMain.hooks.refreshDetails = [this] { ++refreshed; };
    tvMain.hooks.message = [this](const QString& m) { messages.push_back(m); };
    popup = std::make_unique<TreePopup>(
        doc, clipboard, codec, &tvMain, [this] { return tvMain.selectedNode(); }, tvMain.expandedFn(),
        [this](const CommandResult& r) { tvMain.applyResult(r); });
    popup->setListShown(true);
    tvMain.setPopupMenu(popup->menu());
    tvMain.resize(300, 400);
    tvMain.show();
    tvMain.expandAll();
    QApplication::processEvents();
  }
  Node* At(size_t i) { return NodeAtAbsoluteIndex(doc, i); }
  Node* Named(const std::string& text) {
    Node* found = nullptr;
    doc.ForEach([&](Node& n) {
      if (n.Text == text && !found) found = &n;
    });
    return found;
  }
  void Select(const std::string& text) { tvMain.selectNode(Named(text)); }
  std::string Selected() {
    Node* n = tvMain.selectedNode();
    return n ? n->Text : "(none)";
  }
  void Trigger(const char* item) {
    popup->PopupMenu1Popup();
    QAction* a = popup->item(item);
    ASSERT_NE(a, nullptr) << item;
    a->trigger();
  }
  // Enabled items as a string of 0/1 in menu order.
  std::string Enabled() {
    popup->PopupMenu1Popup();
    std::string s;
    for (QAction* a : popup->menu()->actions())
      if (!a->isSeparator()) s += a->isEnabled() ? '1' : '0';
    return s;
  }
  QPoint RowPoint(Node* n) { return tvMain.visualRect(model->indexOf(n)).center(); }

  Document doc;
  TextCodec codec;
  Clipboard clipboard;
  std::unique_ptr<test::DocModel> model;
  std::unique_ptr<QAbstractItemModelTester> tester;
  TestTree tvMain;
  std::unique_ptr<TreePopup> popup;
  int focused = 0, refreshed = 0;
  std::vector<QString> messages;
};

TEST_F(TreeFixture, PopupItemsInMenuOrder) {
  QStringList captions;
  for (QAction* a : popup->menu()->actions()) captions << (a->isSeparator() ? "-" : a->objectName() + "=" + a->text());
  EXPECT_EQ(captions.join(" "),
            "piCopy=&Copy piCut=Cu&t piCutChOnly=Cut (c&hannels only) piPaste=&Paste piPasteChOnly=Paste (ch&annels only) - "
            "piAutoSort=Aut&osort piMoveTo=&Move to ... - piNewGroup=New &Group piSplit=&Split here "
            "piNewChannel=&New Channel - piDelete=&Delete - piUniqueChannel=Uni&que Channel?");
  for (QAction* a : popup->menu()->actions())
    if (!a->isSeparator()) {
      EXPECT_FALSE(a->isEnabled());  // until it first opens
    }
}

TEST_F(TreeFixture, PopupEnabledStatesAndMoveToCaption) {
  // Copy Cut CutCh Paste PasteCh | AutoSort MoveTo | NewGroup Split NewChannel | Delete | Unique
  struct Case {
    const char* selected;
    const char* enabled;
  };
  const Case emptyClipboard[] = {
      {"G1", "111000010110"},     // a group with channels
      {"A", "110001010111"},      // the first channel of a group; can go to group Sky
      {"B", "110000011111"},
      {"Loose", "110000011111"},  // an ungrouped channel
      {"", "000000010100"},       // no selection: a new group or channel goes to the end
  };
  for (const Case& c : emptyClipboard) {
    SCOPED_TRACE(c.selected);
    if (*c.selected) Select(c.selected); else tvMain.selectNode(nullptr);
    EXPECT_EQ(Enabled(), c.enabled);
  }
  Select("G1");
  Trigger("piCopy");
  Select("D");
  Trigger("piPaste");  // a copy of G1 goes before Sky and becomes the move target
  EXPECT_EQ(Dump(doc), "Loose G1[A,B,C] G1[A,B,C] Sky[D,E]");
  Select("D");
  EXPECT_EQ(Enabled(), "110110110111");  // the clipboard holds a group record
  EXPECT_EQ(popup->item("piMoveTo")->text(), "&Move to 'G1'");
  doc.SetText(doc.MoveTarget(), "A very long group name");
  Enabled();
  EXPECT_EQ(popup->item("piMoveTo")->text(), "&Move to 'A very long ..'");
  tvMain.selectNode(doc.MoveTarget()->FirstChild());  // already in the target
  Enabled();
  EXPECT_EQ(popup->item("piMoveTo")->text(), "&Move to ...");
  EXPECT_FALSE(popup->item("piMoveTo")->isEnabled());
}

TEST_F(TreeFixture, RightClickSelectsTheNodeUnderTheMouse) {
  Select("A");
  QTest::mouseClick(tvMain.viewport(), Qt::RightButton, {}, RowPoint(Named("D")));
  EXPECT_EQ(Selected(), "D");
  QTest::mouseClick(tvMain.viewport(), Qt::RightButton, {}, QPoint(5, 390));  // below the rows
  EXPECT_EQ(Selected(), "D");
}

TEST_F(TreeFixture, EachPopupCommand) {
  struct Case {
    const char* item;
    const char* selected;
    std::string tree;
    std::string selectedAfter;
    bool focus;
  };
  const Case cases[] = {
      {"piCut", "G1", "Loose Sky[D,E]", "Loose", false},
      {"piCutChOnly", "G1", "Loose G1[] Sky[D,E]", "Loose", false},
      {"piNewGroup", "B", "Loose New Group[] G1[A,B,C] Sky[D,E]", "New Group", true},
      {"piNewChannel", "B", "Loose G1[A,New Channel,B,C] Sky[D,E]", "New Channel", true},
      {"piSplit", "B", "Loose G1[A] Split[B,C] Sky[D,E]", "Split", false},
      {"piDelete", "A", "Loose G1[B,C] Sky[D,E]", "B", false},
      {"piAutoSort", "A", "Loose G1[B,C] Sky[D,E,A]", "B", false},
      {"piUniqueChannel", "A", "Loose G1[A,B,C] Sky[D,E]", "A", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    doc.Clear();
    LoadChannelText(doc, kList);
    tvMain.expandAll();
    focused = 0;
    Select(c.selected);
    Trigger(c.item);
    EXPECT_EQ(Dump(doc), c.tree);
    EXPECT_EQ(Selected(), c.selectedAfter);
    EXPECT_EQ(focused > 0, c.focus);
  }
  EXPECT_EQ(messages, (std::vector<QString>{"Channel is unique"}));
  // Paste (channels only) leaves the group records of the clipboard out.
  doc.Clear();
  LoadChannelText(doc, kList);
  Select("G1");
  Trigger("piCopy");
  Select("E");
  Trigger("piPasteChOnly");
  EXPECT_EQ(Dump(doc), "Loose G1[A,B,C] Sky[D,A,B,C,E]");
  EXPECT_EQ(Selected(), "E");
  // A split group arrives expanded.
  Select("E");
  Trigger("piSplit");
  EXPECT_TRUE(tvMain.isExpanded(model->indexOf(Named("Split"))));
}

TEST_F(TreeFixture, CopyPasteAndMoveToReachTheSavedFile) {
  Select("B");
  Trigger("piCopy");
  Select("Sky");
  Trigger("piPaste");  // a channel copy at the end of Sky, which becomes the move target
  EXPECT_EQ(Dump(doc), "Loose G1[A,B,C] Sky[D,E,B]");
  tvMain.collapse(model->indexOf(Named("Sky")));
  Select("Loose");
  Trigger("piMoveTo");
  EXPECT_EQ(Dump(doc), "G1[A,B,C] Sky[D,E,B,Loose]");
  EXPECT_FALSE(tvMain.isExpanded(model->indexOf(Named("Sky"))));  // expanded groups kept as they were
  EXPECT_TRUE(tvMain.isExpanded(model->indexOf(Named("G1"))));
  EXPECT_EQ(Selected(), "G1");
  EXPECT_TRUE(doc.Modified());
  const std::string saved = FormatDocument(doc, false);
  EXPECT_NE(saved.find(":Sky\nD;Sky:"), std::string::npos);
  EXPECT_NE(saved.find("\nB;ARD:11836:HC34M2S0:S19.2E:27500:0:102:0:0:2:1:1:0\nLoose;Misc:"), std::string::npos);
}

// --- drag and drop ---

class DropFixture : public TreeFixture {
 protected:
  void SetUp() override {
    TreeFixture::SetUp();
    tvTwin.setModel(model.get());
    tvTwin.resize(200, 400);
    tvTwin.expandAll();
    tvMain.attachTwin(&tvTwin, [this] {
      auto rows = tvTwin.selectionModel()->selectedRows();
      return rows.isEmpty() ? nullptr : NodeOfIndex(rows.first());
    });
    mime.setData(kNodeMimeType, "x");
  }
  // Sends the drag events of a drop at pos (viewport coordinates).
  bool DropAt(QPoint pos) {
    QDragMoveEvent move(pos, Qt::MoveAction, &mime, Qt::LeftButton, {});
    tvMain.dragMoveEvent(&move);
    QDropEvent drop(QPointF(pos), Qt::MoveAction, &mime, Qt::LeftButton, {});
    tvMain.dropEvent(&drop);
    return drop.isAccepted();
  }
  QTreeView tvTwin;
  QMimeData mime;
};

TEST_F(DropFixture, TheDropTableFromTheMainTree) {
  struct Case {
    const char* dragged;
    const char* target;
    std::string tree;
  };
  const Case cases[] = {
      {"A", "Sky", "Loose G1[B,C] Sky[D,E,A]"},   // channel on group: its last channel
      {"A", "G1", "Loose G1[B,C,A] Sky[D,E]"},    // also its own group
      {"Sky", "G1", "Loose Sky[D,E] G1[A,B,C]"},  // group on group: before it
      {"Sky", "Loose", "Sky[D,E] Loose G1[A,B,C]"},  // group on an ungrouped channel
      {"Sky", "B", "Loose G1[A,B,C] Sky[D,E]"},   // group on a channel in a group: nothing
      {"G1", "A", "Loose G1[A,B,C] Sky[D,E]"},    // nor on one of its own channels
      {"D", "B", "Loose G1[A,D,B,C] Sky[E]"},     // channel on channel: before it
      {"D", "Loose", "D Loose G1[A,B,C] Sky[E]"}, // becomes ungrouped
      {"D", "D", "Loose G1[A,B,C] Sky[D,E]"},     // on itself
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.dragged) + " on " + c.target);
    doc.Clear();
    LoadChannelText(doc, kList);
    doc.SetModified(false);
    tvMain.expandAll();
    Select(c.dragged);
    QPoint at = RowPoint(Named(c.target));
    tvMain.tvMainStartDrag();
    EXPECT_EQ(tvMain.DragSource(), MainTree::DragFrom::Main);
    DropAt(at);
    tvMain.tvMainEndDrag();
    EXPECT_EQ(Dump(doc), c.tree);
    EXPECT_EQ(doc.Modified(), Dump(doc) != "Loose G1[A,B,C] Sky[D,E]");
    EXPECT_EQ(tvMain.DragSource(), MainTree::DragFrom::None);
  }
}

// Notes which tree a drag was under way from when its QDrag came to life
// (still a bare QObject then, as the event comes from its constructor).
class DragWatch : public QObject {
 public:
  explicit DragWatch(MainTree& tree) : tree_(tree) {}
  std::vector<MainTree::DragFrom> started;
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::ChildAdded && !static_cast<QChildEvent*>(event)->child()->isWidgetType() &&
        tree_.DragSource() != MainTree::DragFrom::None)
      started.push_back(tree_.DragSource());
    return false;
  }

 private:
  MainTree& tree_;
};

TEST_F(DropFixture, PressAndMoveStartsADragFromEitherTree) {
  // The offscreen platform ends a drag at once; what matters is how it starts.
  DragWatch watch(tvMain);
  tvMain.installEventFilter(&watch);
  tvTwin.installEventFilter(&watch);
  QPoint b = RowPoint(Named("B"));
  QTest::mousePress(tvMain.viewport(), Qt::LeftButton, {}, b);
  QTest::mouseMove(tvMain.viewport(), b + QPoint(0, 3));  // not yet far enough
  EXPECT_TRUE(watch.started.empty());
  QTest::mouseMove(tvMain.viewport(), b + QPoint(0, 40));  // over another row
  QTest::mouseRelease(tvMain.viewport(), Qt::LeftButton, {}, b + QPoint(0, 40));
  EXPECT_EQ(watch.started, std::vector<MainTree::DragFrom>{MainTree::DragFrom::Main});
  EXPECT_EQ(Selected(), "B");  // the pressed node, not the one the mouse went over
  EXPECT_EQ(tvMain.DragSource(), MainTree::DragFrom::None);
  tvTwin.show();
  QApplication::processEvents();
  QPoint d = tvTwin.visualRect(model->indexOf(Named("D"))).center();
  QTest::mousePress(tvTwin.viewport(), Qt::LeftButton, {}, d);
  QTest::mouseMove(tvTwin.viewport(), d + QPoint(40, 0));
  QTest::mouseRelease(tvTwin.viewport(), Qt::LeftButton, {}, d + QPoint(40, 0));
  EXPECT_EQ(watch.started, (std::vector<MainTree::DragFrom>{MainTree::DragFrom::Main, MainTree::DragFrom::Twin}));
  EXPECT_EQ(tvMain.DragSource(), MainTree::DragFrom::None);
  EXPECT_FALSE(tvMain.ScrollTimer()->isActive());
}

TEST_F(DropFixture, DropPointMustLieOnTheNodesRow) {
  Select("D");
  tvMain.tvMainStartDrag();
  QRect row = tvMain.visualRect(model->indexOf(Named("B")));
  DropAt(QPoint(row.left() - 3, row.center().y()));  // left of B's indentation
  EXPECT_EQ(Dump(doc), "Loose G1[A,B,C] Sky[D,E]");
  DropAt(QPoint(10, 390));  // empty space
  EXPECT_EQ(Dump(doc), "Loose G1[A,B,C] Sky[D,E]");
  tvMain.tvMainEndDrag();
  DropAt(RowPoint(Named("B")));  // no drag under way
  EXPECT_EQ(Dump(doc), "Loose G1[A,B,C] Sky[D,E]");
}

TEST_F(DropFixture, FromTheTwinTreeMovesTheNodeItStandsFor) {
  Select("B");  // the main tree's own selection is not what moves
  tvTwin.setCurrentIndex(model->indexOf(Named("D")));
  tvMain.tvTwinStartDrag();
  EXPECT_EQ(tvMain.DragSource(), MainTree::DragFrom::Twin);
  DropAt(RowPoint(Named("G1")));
  tvMain.tvTwinEndDrag();
  EXPECT_EQ(Dump(doc), "Loose G1[A,B,C,D] Sky[E]");
  EXPECT_EQ(Selected(), "D");
  EXPECT_FALSE(tvTwin.acceptDrops());
}

TEST_F(DropFixture, ScrollBandsAndTimer) {
  doc.Clear();
  std::string many;
  for (int g = 0; g < 40; ++g) {
    many += ":Group " + std::to_string(g) + "\n";
    for (int c = 0; c < 3; ++c) many += "Ch" + std::to_string(g) + "." + std::to_string(c) + ":11000:H:S19.2E:27500:1:2:0:0:1:1:1:0\n";
  }
  LoadChannelText(doc, many);
  tvMain.resize(250, 200);
  tvMain.expandAll();
  QApplication::processEvents();
  auto top = [this] { return NodeOfIndex(tvMain.indexAt(QPoint(1, 1)))->Text; };
  ASSERT_EQ(top(), "Group 0");
  EXPECT_EQ(tvMain.ScrollTimer()->interval(), 100);
  EXPECT_FALSE(tvMain.ScrollTimer()->isActive());
  tvMain.tvMainStartDrag();
  auto over = [&](int y) {
    QPoint p = tvMain.viewport()->mapFrom(&tvMain, QPoint(50, y));
    QDragMoveEvent move(p, Qt::MoveAction, &mime, Qt::LeftButton, {});
    move.ignore();
    tvMain.dragMoveEvent(&move);
    return move.isAccepted();
  };
  EXPECT_TRUE(over(tvMain.height() - 10));
  EXPECT_TRUE(tvMain.ScrollTimer()->isActive());
  EXPECT_FALSE(tvMain.ScrollUp());
  tvMain.ScrollTimerTimer();  // a group at the top: one step is a whole group
  EXPECT_EQ(top(), "Group 1");
  QTest::qWait(350);  // the timer itself steps on
  EXPECT_GE(NodeOfIndex(tvMain.indexAt(QPoint(1, 1)))->Row, 3u);
  EXPECT_TRUE(over(100));
  EXPECT_FALSE(tvMain.ScrollTimer()->isActive());
  EXPECT_TRUE(over(10));
  EXPECT_TRUE(tvMain.ScrollTimer()->isActive());
  EXPECT_TRUE(tvMain.ScrollUp());
  tvMain.tvMainEndDrag();
  EXPECT_FALSE(tvMain.ScrollTimer()->isActive());
  // With a channel at the top the steps stay inside its group.
  tvMain.scrollTo(model->indexOf(Named("Ch5.1")), QAbstractItemView::PositionAtTop);
  ASSERT_EQ(top(), "Ch5.1");
  tvMain.tvMainStartDrag();
  over(10);
  tvMain.ScrollTimerTimer();
  EXPECT_EQ(top(), "Ch5.0");
  tvMain.ScrollTimerTimer();
  EXPECT_EQ(top(), "Ch5.0");  // the first channel has no previous sibling
  tvMain.tvMainExit();
  EXPECT_FALSE(tvMain.ScrollTimer()->isActive());
  tvMain.tvMainEndDrag();
}

// --- renaming, Delete key, "Remove ..." ---

TEST_F(TreeFixture, RenamingInPlace) {
  QModelIndex g1 = model->indexOf(Named("G1"));
  tvMain.setCurrentIndex(g1);
  tvMain.edit(g1);
  auto* editor = tvMain.viewport()->findChild<QLineEdit*>();
  ASSERT_NE(editor, nullptr);
  editor->setText("News: Main");
  QTest::keyClick(editor, Qt::Key_Return);
  QApplication::processEvents();  // the delegate commits through the event loop
  EXPECT_EQ(At(1)->Text, "News: Main");
  EXPECT_EQ(At(1)->Rec.Name, "News: Main");
  EXPECT_TRUE(doc.Modified());
  EXPECT_GT(refreshed, 0);
  EXPECT_NE(FormatDocument(doc, false).find("\n:News| Main\n"), std::string::npos);
  // The same text again changes nothing.
  doc.SetModified(false);
  tvMain.tvMainEdited(At(2), "A");
  EXPECT_FALSE(doc.Modified());
  tvMain.tvMainEdited(At(2), QString::fromUtf8("\xc3\x84rger"));
  EXPECT_EQ(At(2)->Rec.Name, "\xc3\x84rger");
}

TEST_F(TreeFixture, DeleteKeyDeletesTheSelectedNode) {
  Select("A");
  QTest::keyClick(&tvMain, Qt::Key_Delete);
  EXPECT_EQ(Dump(doc), "Loose G1[B,C] Sky[D,E]");
  EXPECT_EQ(Selected(), "B");
  QTest::keyClick(&tvMain, Qt::Key_A);
  EXPECT_EQ(Dump(doc), "Loose G1[B,C] Sky[D,E]");
}

TEST_F(TreeFixture, RemoveItemsAndTheSourceSubmenu) {
  QMenu miRemove("Remove ...");
  RemoveMenu remove(doc, codec, &miRemove, &tvMain);
  QStringList items;
  for (QAction* a : miRemove.actions()) items << a->objectName() + "=" + a->text();
  EXPECT_EQ(items.join("|"),
            "miRemTV=&TV Channels|miRemRadio=&Radio Channels|miRemData=&Data Channels|"
            "miRemEncrypted=&Encrypted Channels|=&Source");
  auto sources = [&] {
    QStringList s;
    for (QAction* a : remove.miRemSource()->actions()) s << a->text();
    return s.join(",");
  };
  emit miRemove.aboutToShow();
  EXPECT_EQ(sources(), "S13.0E,S19.2E");  // "s19.2e" counts once (held upper case anyway)
  struct Case {
    const char* item;
    std::string tree;
  };
  const Case cases[] = {
      {"miRemTV", "G1[B] Sky[E]"},
      {"miRemRadio", "Loose G1[A,C] Sky[D,E]"},
      {"miRemData", "Loose G1[A,B,C] Sky[D]"},
      {"miRemEncrypted", "Loose G1[A,B] Sky[D,E]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    doc.Clear();
    LoadChannelText(doc, kList);
    doc.SetModified(false);
    Select("B");
    miRemove.findChild<QAction*>(c.item)->trigger();
    EXPECT_EQ(Dump(doc), c.tree);
    EXPECT_TRUE(doc.Modified());
    EXPECT_NE(tvMain.selectedNode(), nullptr);
  }
  doc.Clear();
  LoadChannelText(doc, kList);
  Select("D");
  emit miRemove.aboutToShow();
  remove.miRemSource()->actions().at(1)->trigger();  // S19.2E
  EXPECT_EQ(Dump(doc), "Loose");
  EXPECT_EQ(Selected(), "Loose");
  emit miRemove.aboutToShow();  // rebuilt from the list as it is now
  EXPECT_EQ(sources(), "S13.0E");
}

}  // namespace
}  // namespace snd::ui
