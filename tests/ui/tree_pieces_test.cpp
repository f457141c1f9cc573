// SPDX-License-Identifier: GPL-2.0-or-later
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
#include <QDataStream>
#include <QUrl>
#include <gtest/gtest.h>

#include <memory>

#include "ui/channeltreemodel.h"
#include "model/io/channel_file.h"
#include "model/document/search.h"
#include "model/document/undo.h"
#include "tree_test_helpers.h"
#include "ui/channeltreeview.h"
#include "ui/removemenu.h"
#include "ui/treecontextmenu.h"
#include "ui/textcodec.h"
#include "ui/twinview.h"

namespace sendora::ui {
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
std::string dump(const Document& doc) {
  std::string out;
  for (const NodePtr& top : doc.topLevel()) {
    if (!out.empty()) out += ' ';
    out += top->text;
    if (top->isGroup()) {
      out += '[';
      for (size_t i = 0; i < top->children().size(); ++i) out += (i ? "," : "") + top->children()[i]->text;
      out += ']';
    }
  }
  return out;
}

// Qt delivers drag events only from a real drag; the tests hand them to the
// tree's handlers themselves.
class TestTree : public ChannelTreeView {
 public:
  using ChannelTreeView::dragMoveEvent;
  using ChannelTreeView::dropEvent;
};

class TreeFixture : public test::AppTest {
 protected:
  void SetUp() override {
    loadChannelText(m_doc, kList);
    m_model = std::make_unique<ChannelTreeModel>(m_doc, m_codec);
    m_tester = std::make_unique<QAbstractItemModelTester>(m_model.get(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    m_mainTree.setModel(m_model.get());
    m_mainTree.setDocument(&m_doc);
    QObject::connect(&m_mainTree, &ChannelTreeView::nameFocusRequested, [this] { ++m_focused; });
    QObject::connect(&m_mainTree, &ChannelTreeView::detailsOutdated, [this] { ++m_refreshed; });
    QObject::connect(&m_mainTree, &ChannelTreeView::messageRequested, [this](const QString& m) { m_messages.push_back(m); });
    m_popup = std::make_unique<TreeContextMenu>(
        m_doc, m_clipboard, m_codec, &m_mainTree, [this] { return m_mainTree.selectedNode(); }, m_mainTree.expandedFn(),
        [this](const CommandResult& r) { m_mainTree.applyResult(r); });
    m_popup->setListShown(true);
    m_mainTree.setPopupMenu(m_popup->menu());
    m_mainTree.resize(300, 400);
    m_mainTree.show();
    m_mainTree.expandAll();
    QApplication::processEvents();
  }
  Node* at(size_t i) { return nodeAtAbsoluteIndex(m_doc, i); }
  Node* named(const std::string& text) {
    Node* found = nullptr;
    m_doc.forEach([&](Node& n) {
      if (n.text == text && !found) found = &n;
    });
    return found;
  }
  void select(const std::string& text) { m_mainTree.selectNode(named(text)); }
  std::string selected() {
    Node* n = m_mainTree.selectedNode();
    return n ? n->text : "(none)";
  }
  void trigger(const char* item) {
    m_popup->updateItems();
    QAction* a = m_popup->item(item);
    ASSERT_NE(a, nullptr) << item;
    a->trigger();
  }
  // Enabled items as a string of 0/1 in menu order.
  std::string enabled() {
    m_popup->updateItems();
    std::string s;
    for (QAction* a : m_popup->menu()->actions())
      if (!a->isSeparator()) s += a->isEnabled() ? '1' : '0';
    return s;
  }
  QPoint rowPoint(Node* n) { return m_mainTree.visualRect(m_model->indexOf(n)).center(); }

  Document m_doc;
  TextCodec m_codec;
  Clipboard m_clipboard;
  std::unique_ptr<ChannelTreeModel> m_model;
  std::unique_ptr<QAbstractItemModelTester> m_tester;
  TestTree m_mainTree;
  std::unique_ptr<TreeContextMenu> m_popup;
  int m_focused = 0, m_refreshed = 0;
  std::vector<QString> m_messages;
};

TEST_F(TreeFixture, PopupItemsInMenuOrder) {
  QStringList captions;
  for (QAction* a : m_popup->menu()->actions()) captions << (a->isSeparator() ? "-" : a->objectName() + "=" + a->text());
  EXPECT_EQ(captions.join(" "),
            "piCopy=&Copy piCut=Cu&t piCutChOnly=Cut (c&hannels only) piPaste=&Paste piPasteChOnly=Paste (ch&annels only) - "
            "piAutoSort=Aut&osort piMoveTo=&Move to ... - piNewGroup=New &Group piSplit=&Split here "
            "piNewChannel=&New Channel - piDelete=&Delete - piUniqueChannel=Uni&que Channel?");
  for (QAction* a : m_popup->menu()->actions())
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
    if (*c.selected) select(c.selected); else m_mainTree.selectNode(nullptr);
    EXPECT_EQ(enabled(), c.enabled);
  }
  select("G1");
  trigger("piCopy");
  select("D");
  trigger("piPaste");  // a copy of G1 goes before Sky and becomes the move target
  EXPECT_EQ(dump(m_doc), "Loose G1[A,B,C] G1[A,B,C] Sky[D,E]");
  select("D");
  EXPECT_EQ(enabled(), "110110110111");  // the clipboard holds a group record
  EXPECT_EQ(m_popup->item("piMoveTo")->text(), "&Move to 'G1'");
  m_doc.setText(m_doc.moveTarget(), "A very long group name");
  enabled();
  EXPECT_EQ(m_popup->item("piMoveTo")->text(), "&Move to 'A very long ..'");
  m_mainTree.selectNode(m_doc.moveTarget()->firstChild());  // already in the target
  enabled();
  EXPECT_EQ(m_popup->item("piMoveTo")->text(), "&Move to ...");
  EXPECT_FALSE(m_popup->item("piMoveTo")->isEnabled());
}

TEST_F(TreeFixture, RightClickSelectsTheNodeUnderTheMouse) {
  select("A");
  QTest::mouseClick(m_mainTree.viewport(), Qt::RightButton, {}, rowPoint(named("D")));
  EXPECT_EQ(selected(), "D");
  QTest::mouseClick(m_mainTree.viewport(), Qt::RightButton, {}, QPoint(5, 390));  // below the rows
  EXPECT_EQ(selected(), "D");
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
    m_doc.clear();
    loadChannelText(m_doc, kList);
    m_mainTree.expandAll();
    m_focused = 0;
    select(c.selected);
    trigger(c.item);
    EXPECT_EQ(dump(m_doc), c.tree);
    EXPECT_EQ(selected(), c.selectedAfter);
    EXPECT_EQ(m_focused > 0, c.focus);
  }
  EXPECT_EQ(m_messages, (std::vector<QString>{"Channel is unique"}));
  // Paste (channels only) leaves the group records of the clipboard out.
  m_doc.clear();
  loadChannelText(m_doc, kList);
  select("G1");
  trigger("piCopy");
  select("E");
  trigger("piPasteChOnly");
  EXPECT_EQ(dump(m_doc), "Loose G1[A,B,C] Sky[D,A,B,C,E]");
  EXPECT_EQ(selected(), "E");
  // A split group arrives expanded.
  select("E");
  trigger("piSplit");
  EXPECT_TRUE(m_mainTree.isExpanded(m_model->indexOf(named("Split"))));
}

TEST_F(TreeFixture, CopyPasteAndMoveToReachTheSavedFile) {
  select("B");
  trigger("piCopy");
  select("Sky");
  trigger("piPaste");  // a channel copy at the end of Sky, which becomes the move target
  EXPECT_EQ(dump(m_doc), "Loose G1[A,B,C] Sky[D,E,B]");
  m_mainTree.collapse(m_model->indexOf(named("Sky")));
  select("Loose");
  trigger("piMoveTo");
  EXPECT_EQ(dump(m_doc), "G1[A,B,C] Sky[D,E,B,Loose]");
  // The target opens with the moved channel selected; the other groups stay as they were.
  EXPECT_TRUE(m_mainTree.isExpanded(m_model->indexOf(named("Sky"))));
  EXPECT_TRUE(m_mainTree.isExpanded(m_model->indexOf(named("G1"))));
  EXPECT_EQ(selected(), "Loose");
  EXPECT_TRUE(m_doc.modified());
  const std::string saved = formatDocument(m_doc);
  EXPECT_NE(saved.find(":Sky\nD;Sky:"), std::string::npos);
  EXPECT_NE(saved.find("\nB;ARD:11836:HC34M2S0:S19.2E:27500:0:102:0:0:2:1:1:0\nLoose;Misc:"), std::string::npos);
}

// --- drag and drop ---

class DropFixture : public TreeFixture {
 protected:
  void SetUp() override {
    TreeFixture::SetUp();
    m_twinTree.setModel(m_model.get());
    m_twinTree.resize(200, 400);
    m_twinTree.expandAll();
    m_mainTree.attachTwin(&m_twinTree);
    m_mime.reset(m_model->mimeData({m_model->indexOf(at(0))}));
  }
  // Sends the drag events of a drop at pos (viewport coordinates), carrying
  // what the drag under way carries.
  bool dropAt(QPoint pos) {
    std::unique_ptr<QMimeData> dragged(m_mainTree.dragMimeData(m_mainTree.dragSource()));
    QMimeData* mime = dragged ? dragged.get() : m_mime.get();
    QDragMoveEvent move(pos, Qt::MoveAction, mime, Qt::LeftButton, {});
    m_mainTree.dragMoveEvent(&move);
    QDropEvent drop(QPointF(pos), Qt::MoveAction, mime, Qt::LeftButton, {});
    m_mainTree.dropEvent(&drop);
    return drop.isAccepted();
  }
  QTreeView m_twinTree;
  std::unique_ptr<QMimeData> m_mime;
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
    m_doc.clear();
    loadChannelText(m_doc, kList);
    m_doc.setModified(false);
    m_mainTree.expandAll();
    select(c.dragged);
    QPoint at = rowPoint(named(c.target));
    m_mainTree.beginMainDrag();
    EXPECT_EQ(m_mainTree.dragSource(), ChannelTreeView::DragFrom::Main);
    dropAt(at);
    m_mainTree.endMainDrag();
    EXPECT_EQ(dump(m_doc), c.tree);
    EXPECT_EQ(m_doc.modified(), dump(m_doc) != "Loose G1[A,B,C] Sky[D,E]");
    EXPECT_EQ(m_mainTree.dragSource(), ChannelTreeView::DragFrom::None);
  }
}

// Notes which tree a drag was under way from when its QDrag came to life
// (still a bare QObject then, as the event comes from its constructor).
class DragWatch : public QObject {
 public:
  explicit DragWatch(ChannelTreeView& tree) : m_tree(tree) {}
  std::vector<ChannelTreeView::DragFrom> started;
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::ChildAdded && !static_cast<QChildEvent*>(event)->child()->isWidgetType() &&
        m_tree.dragSource() != ChannelTreeView::DragFrom::None)
      started.push_back(m_tree.dragSource());
    return false;
  }

 private:
  ChannelTreeView& m_tree;
};

TEST_F(DropFixture, PressAndMoveStartsADragFromEitherTree) {
  // The offscreen platform ends a drag at once; what matters is how it starts.
  DragWatch watch(m_mainTree);
  m_mainTree.installEventFilter(&watch);
  m_twinTree.installEventFilter(&watch);
  QPoint b = rowPoint(named("B"));
  QTest::mousePress(m_mainTree.viewport(), Qt::LeftButton, {}, b);
  QTest::mouseMove(m_mainTree.viewport(), b + QPoint(0, 3));  // not yet far enough
  EXPECT_TRUE(watch.started.empty());
  QTest::mouseMove(m_mainTree.viewport(), b + QPoint(0, 40));  // over another row
  QTest::mouseRelease(m_mainTree.viewport(), Qt::LeftButton, {}, b + QPoint(0, 40));
  EXPECT_EQ(watch.started, std::vector<ChannelTreeView::DragFrom>{ChannelTreeView::DragFrom::Main});
  EXPECT_EQ(selected(), "B");  // the pressed node, not the one the mouse went over
  EXPECT_EQ(m_mainTree.dragSource(), ChannelTreeView::DragFrom::None);
  m_twinTree.show();
  QApplication::processEvents();
  QPoint d = m_twinTree.visualRect(m_model->indexOf(named("D"))).center();
  QTest::mousePress(m_twinTree.viewport(), Qt::LeftButton, {}, d);
  QTest::mouseMove(m_twinTree.viewport(), d + QPoint(40, 0));
  QTest::mouseRelease(m_twinTree.viewport(), Qt::LeftButton, {}, d + QPoint(40, 0));
  EXPECT_EQ(watch.started, (std::vector<ChannelTreeView::DragFrom>{ChannelTreeView::DragFrom::Main, ChannelTreeView::DragFrom::Twin}));
  EXPECT_EQ(m_mainTree.dragSource(), ChannelTreeView::DragFrom::None);
  EXPECT_FALSE(m_mainTree.scrollTimer()->isActive());
}

TEST_F(DropFixture, DropPointMustLieOnTheNodesRow) {
  select("D");
  m_mainTree.beginMainDrag();
  QRect row = m_mainTree.visualRect(m_model->indexOf(named("B")));
  dropAt(QPoint(row.left() - 3, row.center().y()));  // left of B's indentation
  EXPECT_EQ(dump(m_doc), "Loose G1[A,B,C] Sky[D,E]");
  dropAt(QPoint(10, 390));  // empty space
  EXPECT_EQ(dump(m_doc), "Loose G1[A,B,C] Sky[D,E]");
  m_mainTree.endMainDrag();
  dropAt(rowPoint(named("B")));  // no drag under way
  EXPECT_EQ(dump(m_doc), "Loose G1[A,B,C] Sky[D,E]");
}

TEST_F(DropFixture, TheModelDropsTheDragsOfThisProcessAsOneStep) {
  const std::string start = "Loose G1[A,B,C] Sky[D,E]";
  UndoHistory& history = m_doc.enableUndo();
  auto drop = [this](const QMimeData* mime, const char* target, Qt::DropAction action = Qt::MoveAction) {
    const QModelIndex at = target ? m_model->indexOf(named(target)) : QModelIndex();
    return m_model->dropMimeData(mime, action, -1, -1, at);
  };
  // Several nodes: their order in the list, one step.
  std::unique_ptr<QMimeData> two(m_model->mimeData({m_model->indexOf(named("D")), m_model->indexOf(named("A"))}));
  EXPECT_TRUE(drop(two.get(), "Loose"));
  EXPECT_EQ(dump(m_doc), "A D Loose G1[B,C] Sky[E]");
  EXPECT_EQ(history.count(), 1u);
  EXPECT_EQ(history.undoLabel(), "Move 2 nodes");
  history.undo();
  EXPECT_EQ(dump(m_doc), start);
  // The twin view's sorted list writes the same format for the node a row stands for.
  TwinListModel sorted(m_model.get());
  sorted.setNodes({named("E"), named("B")});
  EXPECT_EQ(sorted.mimeTypes(), m_model->mimeTypes());
  std::unique_ptr<QMimeData> fromTwin(sorted.mimeData({sorted.index(0, 0)}));
  EXPECT_TRUE(drop(fromTwin.get(), "G1"));
  EXPECT_EQ(dump(m_doc), "Loose G1[A,B,C,E] Sky[D]");
  EXPECT_EQ(history.undoLabel(), "Move 'E'");
  history.undo();

  // Refused, with nothing changed and no step: what would not move, and
  // drags that are not this run's nodes.
  auto payload = [](qint64 pid, qint64 top, qint64 child) {
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << pid << quint32(1) << top << child;
    auto mime = std::make_unique<QMimeData>();
    mime->setData(ChannelTreeModel::kNodeMimeType, bytes);
    return mime;
  };
  const qint64 pid = QCoreApplication::applicationPid();
  std::unique_ptr<QMimeData> e(m_model->mimeData({m_model->indexOf(named("E"))}));
  std::unique_ptr<QMimeData> sky = payload(pid, 2, -1), other = payload(pid + 1, 1, 0), gone = payload(pid, 9, -1),
                             pastGroup = payload(pid, 1, 3);
  QMimeData file, garbage;
  file.setUrls({QUrl::fromLocalFile("/tmp/channels.conf")});
  garbage.setData(ChannelTreeModel::kNodeMimeType, "x");
  EXPECT_TRUE(m_model->canDropMimeData(payload(pid, 1, 0).get(), Qt::MoveAction, -1, -1, {}));  // A: a good one
  const struct {
    const char* what;
    const QMimeData* mime;
    const char* target;
    Qt::DropAction action;
  } refused[] = {
      {"onto itself", e.get(), "E", Qt::MoveAction},
      {"onto no node", e.get(), nullptr, Qt::MoveAction},
      {"a copy", e.get(), "G1", Qt::CopyAction},
      {"a group onto a channel in a group", sky.get(), "B", Qt::MoveAction},
      {"another process", other.get(), "Sky", Qt::MoveAction},
      {"a place past the list", gone.get(), "Sky", Qt::MoveAction},
      {"a place past its group", pastGroup.get(), "Sky", Qt::MoveAction},
      {"not our format", &garbage, "Sky", Qt::MoveAction},
      {"a file", &file, "Sky", Qt::MoveAction},
  };
  const size_t steps = history.count();
  for (const auto& c : refused) {
    SCOPED_TRACE(c.what);
    EXPECT_FALSE(drop(c.mime, c.target, c.action));
    EXPECT_EQ(dump(m_doc), start);
    EXPECT_EQ(history.count(), steps);
  }
  // The tree leaves a file dragged in to the window, even while a drag of its own is under way.
  m_mainTree.beginMainDrag();
  QDragMoveEvent move(rowPoint(named("Sky")), Qt::CopyAction, &file, Qt::LeftButton, {});
  move.ignore();
  m_mainTree.dragMoveEvent(&move);
  EXPECT_FALSE(move.isAccepted());
  m_mainTree.endMainDrag();
}

TEST_F(DropFixture, FromTheTwinTreeMovesTheNodeItStandsFor) {
  select("B");  // the main tree's own selection is not what moves
  m_twinTree.setCurrentIndex(m_model->indexOf(named("D")));
  m_mainTree.beginTwinDrag();
  EXPECT_EQ(m_mainTree.dragSource(), ChannelTreeView::DragFrom::Twin);
  dropAt(rowPoint(named("G1")));
  m_mainTree.endTwinDrag();
  EXPECT_EQ(dump(m_doc), "Loose G1[A,B,C,D] Sky[E]");
  EXPECT_EQ(selected(), "D");
  EXPECT_FALSE(m_twinTree.acceptDrops());
}

TEST_F(DropFixture, ScrollBandsAndTimer) {
  m_doc.clear();
  std::string many;
  for (int g = 0; g < 40; ++g) {
    many += ":Group " + std::to_string(g) + "\n";
    for (int c = 0; c < 3; ++c) many += "Ch" + std::to_string(g) + "." + std::to_string(c) + ":11000:H:S19.2E:27500:1:2:0:0:1:1:1:0\n";
  }
  loadChannelText(m_doc, many);
  m_mainTree.resize(250, 200);
  m_mainTree.expandAll();
  QApplication::processEvents();
  auto top = [this] { return ChannelTreeModel::nodeOfIndex(m_mainTree.indexAt(QPoint(1, 1)))->text; };
  ASSERT_EQ(top(), "Group 0");
  EXPECT_EQ(m_mainTree.scrollTimer()->interval(), 100);
  EXPECT_FALSE(m_mainTree.scrollTimer()->isActive());
  m_mainTree.beginMainDrag();
  auto over = [&](int y) {
    QPoint p = m_mainTree.viewport()->mapFrom(&m_mainTree, QPoint(50, y));
    QDragMoveEvent move(p, Qt::MoveAction, m_mime.get(), Qt::LeftButton, {});
    move.ignore();
    m_mainTree.dragMoveEvent(&move);
    return move.isAccepted();
  };
  EXPECT_TRUE(over(m_mainTree.height() - 10));
  EXPECT_TRUE(m_mainTree.scrollTimer()->isActive());
  EXPECT_FALSE(m_mainTree.scrollUp());
  m_mainTree.scrollStep();  // a group at the top: one step is a whole group
  EXPECT_EQ(top(), "Group 1");
  QTest::qWait(350);  // the timer itself steps on
  EXPECT_GE(ChannelTreeModel::nodeOfIndex(m_mainTree.indexAt(QPoint(1, 1)))->row, 3u);
  EXPECT_TRUE(over(100));
  EXPECT_FALSE(m_mainTree.scrollTimer()->isActive());
  EXPECT_TRUE(over(10));
  EXPECT_TRUE(m_mainTree.scrollTimer()->isActive());
  EXPECT_TRUE(m_mainTree.scrollUp());
  m_mainTree.endMainDrag();
  EXPECT_FALSE(m_mainTree.scrollTimer()->isActive());
  // With a channel at the top the steps stay inside its group.
  m_mainTree.scrollTo(m_model->indexOf(named("Ch5.1")), QAbstractItemView::PositionAtTop);
  ASSERT_EQ(top(), "Ch5.1");
  m_mainTree.beginMainDrag();
  over(10);
  m_mainTree.scrollStep();
  EXPECT_EQ(top(), "Ch5.0");
  m_mainTree.scrollStep();
  EXPECT_EQ(top(), "Ch5.0");  // the first channel has no previous sibling
  m_mainTree.leaveTree();
  EXPECT_FALSE(m_mainTree.scrollTimer()->isActive());
  m_mainTree.endMainDrag();
}

// --- renaming, Delete key, "Remove ..." ---

TEST_F(TreeFixture, RenamingInPlace) {
  QModelIndex g1 = m_model->indexOf(named("G1"));
  m_mainTree.setCurrentIndex(g1);
  m_mainTree.edit(g1);
  auto* editor = m_mainTree.viewport()->findChild<QLineEdit*>();
  ASSERT_NE(editor, nullptr);
  editor->setText("News: Main");
  QTest::keyClick(editor, Qt::Key_Return);
  QApplication::processEvents();  // the delegate commits through the event loop
  EXPECT_EQ(at(1)->text, "News: Main");
  EXPECT_EQ(at(1)->rec.name(), "News: Main");
  EXPECT_TRUE(m_doc.modified());
  EXPECT_GT(m_refreshed, 0);
  EXPECT_NE(formatDocument(m_doc).find("\n:News| Main\n"), std::string::npos);
  // The same text again changes nothing.
  m_doc.setModified(false);
  test::renameInPlace(m_mainTree, at(2), "A");
  EXPECT_FALSE(m_doc.modified());
  test::renameInPlace(m_mainTree, at(2), QString::fromUtf8("\xc3\x84rger"));
  EXPECT_EQ(at(2)->rec.name(), "\xc3\x84rger");
}

TEST_F(TreeFixture, DeleteKeyDeletesTheSelectedNode) {
  select("A");
  QTest::keyClick(&m_mainTree, Qt::Key_Delete);
  EXPECT_EQ(dump(m_doc), "Loose G1[B,C] Sky[D,E]");
  EXPECT_EQ(selected(), "B");
  QTest::keyClick(&m_mainTree, Qt::Key_A);
  EXPECT_EQ(dump(m_doc), "Loose G1[B,C] Sky[D,E]");
}

TEST_F(TreeFixture, RemoveItemsAndTheSourceSubmenu) {
  QMenu removeMenu("Remove ...");
  RemoveMenu remove(m_doc, m_codec, &removeMenu, nullptr, &m_mainTree);
  QStringList items;
  for (QAction* a : removeMenu.actions()) items << a->objectName() + "=" + a->text();
  EXPECT_EQ(items.join("|"),
            "miRemTV=&TV Channels|miRemRadio=&Radio Channels|miRemData=&Data Channels|"
            "miRemEncrypted=&Encrypted Channels|=&Source");
  auto sources = [&] {
    QStringList s;
    for (QAction* a : remove.sourceMenu()->actions()) s << a->text();
    return s.join(",");
  };
  emit removeMenu.aboutToShow();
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
    m_doc.clear();
    loadChannelText(m_doc, kList);
    m_doc.setModified(false);
    select("B");
    removeMenu.findChild<QAction*>(c.item)->trigger();
    EXPECT_EQ(dump(m_doc), c.tree);
    EXPECT_TRUE(m_doc.modified());
    EXPECT_NE(m_mainTree.selectedNode(), nullptr);
  }
  m_doc.clear();
  loadChannelText(m_doc, kList);
  select("D");
  emit removeMenu.aboutToShow();
  remove.sourceMenu()->actions().at(1)->trigger();  // S19.2E
  EXPECT_EQ(dump(m_doc), "Loose");
  EXPECT_EQ(selected(), "Loose");
  emit removeMenu.aboutToShow();  // rebuilt from the list as it is now
  EXPECT_EQ(sources(), "S13.0E");
}

}  // namespace
}  // namespace sendora::ui
