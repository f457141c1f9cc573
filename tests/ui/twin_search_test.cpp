// SPDX-License-Identifier: GPL-2.0-or-later
#include <QAbstractItemModelTester>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QTreeView>
#include <gtest/gtest.h>

#include <memory>

#include "doc_model.h"
#include "model/io/channel_file.h"
#include "model/document/search.h"
#include "tree_test_helpers.h"
#include "ui/channeltreemodel.h"
#include "ui/textcodec.h"
#include "ui/twinview.h"
#include "ui/searchdialog.h"

namespace sendora::ui {
namespace {

// Absolute order: 0 :Group, 1 b, 2 A, 3 a, 4 :Other, 5 Terr, 6 Blank
const char* kList =
    ":Group\n"
    "b;P2:10744:HC34M2S0:S19.2E:27500:101:102:0:0:1:1:1:0\n"
    "A;p1:9750:HC34M5S1:S19.2E:22000:101:102:0:0:2:1:1:0\n"
    "a;P1:11953:VC34M2S0:S13.0E:27500:101:102:0:0:3:1:1:0\n"
    ":Other\n"
    "Terr;P3:674000:B8C23D12G8M16T8S0:T:27500:101:102:0:0:4:1:1:0\n"
    "Blank;P4:11000:V: :0:101:102:0:0:5:1:1:0\n";  // no source: VDR reads a blank as none

// Builds the document, its model, a main tree and a twin view over one small list, and finds the
// twin view's widgets by object name. Both trees start on the same model, so a change to m_doc
// reaches them together. m_twin is declared last and so destroyed first, while the document, the
// model and the codec it was given still exist.
class TwinFixture : public test::AppTest {
 protected:
  void SetUp() override {
    loadChannelText(m_doc, kList);
    m_model = std::make_unique<test::DocModel>(m_doc);
    // In Fatal mode an inconsistent row signal or index aborts the run at the change that caused
    // it, rather than showing up later as an odd expectation.
    m_tester = std::make_unique<QAbstractItemModelTester>(m_model.get(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    m_mainTree.setModel(m_model.get());
    m_twin = std::make_unique<TwinView>(m_doc, m_model.get(), m_codec);
    m_twinTree = m_twin->findChild<QTreeView*>("tvTwin");
    m_twinSortBox = m_twin->findChild<QComboBox*>("cbbSort");
    m_twinSearchButton = m_twin->findChild<QPushButton*>("btSearchTwV");
    // The two arrays are paired by position, so a label added to one needs its name at the same
    // place in the other.
    QLabel** labels[] = {&m_name, &m_provider, &m_source, &m_position, &m_polarisation, &m_frequency, &m_symbolrate};
    const char* names[] = {"lbtvName",         "lbtvProvider",  "lbtvSource",    "lbtvPosition",
                           "lbtvPolarisation", "lbtvFrequency", "lbtvSymbolrate"};
    for (size_t i = 0; i < std::size(labels); ++i) *labels[i] = m_twin->findChild<QLabel*>(names[i]);
    // Set after m_twin exists, because the callback uses it without a check. From here on
    // m_doc.setModified is how the tests make the twin view refresh.
    m_model->onModified = [this](bool) { m_twin->refreshTwinView(); };
    m_listTester = std::make_unique<QAbstractItemModelTester>(m_twin->listModel(),
                                                            QAbstractItemModelTester::FailureReportingMode::Fatal);
  }
  // The index counts groups and channels together, as in the list above. It is looked up in the
  // document as it is now, so after a removal the same number can mean another node.
  Node* at(size_t i) { return nodeAtAbsoluteIndex(m_doc, i); }
  // Reads the top-level rows of whichever model the twin tree shows at the moment: the groups in
  // the mirror, the channels in a sorted list.
  std::vector<std::string> twinNames() {
    std::vector<std::string> out;
    QAbstractItemModel* m = m_twinTree->model();
    for (int r = 0; r < m->rowCount(); ++r) out.push_back(m->index(r, 0).data().toString().toStdString());
    return out;
  }
  // An index must belong to the model the tree is showing, so a sorted view needs the row in the
  // list model and the mirror needs the document model's own index.
  void selectTwin(Node* node) {
    QModelIndex i = m_twin->sorted() ? m_twin->listModel()->index(m_twin->listModel()->rowOf(node), 0)
                                   : m_model->indexOf(node);
    m_twinTree->setCurrentIndex(i);
  }
  // Moves the combo box and calls chooseSortKey with the same number, so that the box and the
  // order of the view go together.
  void choose(int item) {
    m_twinSortBox->setCurrentIndex(item);
    m_twin->chooseSortKey(item);
  }

  Document m_doc;
  TextCodec m_codec;
  std::unique_ptr<test::DocModel> m_model;
  std::unique_ptr<QAbstractItemModelTester> m_tester, m_listTester;
  QTreeView m_mainTree;
  QTreeView* m_twinTree = nullptr;
  QComboBox* m_twinSortBox = nullptr;
  QPushButton* m_twinSearchButton = nullptr;
  QLabel *m_name = nullptr, *m_provider = nullptr, *m_source = nullptr, *m_position = nullptr,
         *m_polarisation = nullptr, *m_frequency = nullptr, *m_symbolrate = nullptr;
  std::unique_ptr<TwinView> m_twin;
};

TEST_F(TwinFixture, ModesAndTheirKeys) {
  EXPECT_EQ(m_twinSortBox->currentText(), "None");
  EXPECT_EQ(m_twinTree->model(), m_model.get());  // the mirror is the document's own model
  struct Case {
    int item;
    TwinSortKey key;
    std::vector<std::string> names;
  };
  // Letter case does not count for names and providers, and equals keep list order: "A" comes
  // before "a" because it stands earlier in the document. Frequencies are ordered as text, not as
  // numbers: 10744, 11000, 11953, 674000, 9750, which puts "A" last although its frequency is the
  // smallest.
  const Case cases[] = {
      {1, kTwinSortName, {"A", "a", "b", "Blank", "Terr"}},
      {2, kTwinSortFrequency, {"b", "Blank", "a", "Terr", "A"}},
      {3, kTwinSortProvider, {"p1 — A", "P1 — a", "P2 — b", "P3 — Terr", "P4 — Blank"}},  // the provider shown first
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    choose(c.item);
    EXPECT_EQ(m_twin->twinSortKey(), c.key);
    EXPECT_EQ(m_twinTree->model(), m_twin->listModel());
    EXPECT_EQ(twinNames(), c.names);
  }
  choose(0);
  EXPECT_EQ(m_twin->twinSortKey(), kTwinSortNone);
  EXPECT_EQ(m_twinTree->model(), m_model.get());
  // The mirror has the groups at its top level, so the channels inside them do not appear among
  // these names.
  EXPECT_EQ(twinNames(), (std::vector<std::string>{"Group", "Other"}));
}

TEST_F(TwinFixture, SortedListLosesDeletedChannelsAtOnceAndWaitsForNewOnes) {
  choose(1);
  selectTwin(at(2));  // "A"
  m_doc.take(at(2));    // a single delete in mainTree
  EXPECT_EQ(twinNames(), (std::vector<std::string>{"a", "b", "Blank", "Terr"}));
  EXPECT_NE(m_twin->selectedNode(), nullptr);  // the view moves to the neighbour row
  // "A" was row 0; with it gone "a" has moved up into that row and is selected.
  EXPECT_EQ(m_twin->selectedNode()->rec.name(), "a");
  // The new channel joins the document but not the sorted list, which is filled when a sort order
  // is chosen.
  m_doc.addChannelLine("Zz;P:1:H:S19.2E:1:1:1:0:0:9:1:1:0");
  EXPECT_EQ(twinNames().size(), 4u);
  // Takes ":Other" with "Terr" and "Blank". "Zz" had been added at the end of that group and goes
  // too, which is why choosing the order again further down does not bring it in.
  m_doc.take(m_doc.topLevel()[1].get());  // a group goes with its channels
  EXPECT_EQ(twinNames(), (std::vector<std::string>{"a", "b"}));
  {
    // Changes in a batch reach the view as one reset.
    Document::Batch batch(m_doc);
    // The batch ends with the enclosing block, so the names are read after it, when the view has
    // had its reset.
    m_doc.removeChildrenIf(m_doc.first(), [](const Node& n) { return n.rec.name() == "b"; });
  }
  EXPECT_EQ(twinNames(), (std::vector<std::string>{"a"}));
  // Choosing the same order again builds the list anew from the document; it must agree with the
  // list that was kept up to date by removals.
  choose(1);
  EXPECT_EQ(twinNames(), (std::vector<std::string>{"a"}));
}

TEST_F(TwinFixture, MirrorSelectionKeepsItsPosition) {
  selectTwin(at(6));
  EXPECT_EQ(m_twin->selectedPosition(), 6u);
  // A change of text moves no node, so the refresh that setModified brings must leave the
  // selection alone.
  m_doc.setText(at(5), "Renamed");
  m_doc.setModified(true);
  EXPECT_EQ(m_twin->selectedNode(), at(6));
  m_doc.take(at(6));
  m_doc.setModified(true);  // the list shrank below the old position
  // Six nodes are left, numbered 0 to 5, so position 6 no longer exists and the selection falls
  // back to the first node.
  EXPECT_EQ(m_twin->selectedNode(), at(0));
  selectTwin(at(3));
  // Removing "b" moves every later node up by one: "a" goes from 3 to 2, and ":Other" from 4 to 3,
  // where the selection stays.
  m_doc.take(at(1));
  m_doc.setModified(true);
  EXPECT_EQ(m_twin->selectedNode(), at(3));  // the position, not the node
  EXPECT_EQ(at(3)->text, "Other");
  // The node now selected is a group, and a group leaves the summary empty.
  EXPECT_EQ(m_name->text(), "");
}

TEST_F(TwinFixture, MirrorKeepsItsOwnExpandedGroupsThroughAReset) {
  // Each tree expands a different group, so a state taken over from the other view would be
  // noticed.
  m_twinTree->expand(m_model->indexOf(at(4)));
  m_mainTree.expand(m_model->indexOf(at(0)));
  EXPECT_FALSE(m_twinTree->isExpanded(m_model->indexOf(at(0))));
  // A channel inside the expanded group, so the reset has both a selection and an expansion to
  // lose.
  selectTwin(at(5));
  {
    Document::Batch batch(m_doc);
    m_doc.addGroupLine(":New");
    m_doc.setModified(true);  // heard inside the batch: the refresh waits for its end
  }
  EXPECT_EQ(m_twin->selectedNode(), at(5));  // put back at its position after the reset
  EXPECT_TRUE(m_twinTree->isExpanded(m_model->indexOf(at(4))));
  EXPECT_FALSE(m_twinTree->isExpanded(m_model->indexOf(at(0))));
}

TEST_F(TwinFixture, RightClickSelectsInTheTwinTree) {
  m_twinTree->resize(200, 300);
  m_twinTree->show();
  // A row inside a collapsed group has no rectangle, so the groups are opened and the events
  // processed before the click position is worked out.
  m_twinTree->expandAll();
  QApplication::processEvents();
  QTest::mouseClick(m_twinTree->viewport(), Qt::RightButton, {}, m_twinTree->visualRect(m_model->indexOf(at(3))).center());
  EXPECT_EQ(m_twin->selectedNode(), at(3));
  EXPECT_EQ(m_name->text(), "a");
}

TEST_F(TwinFixture, Summary) {
  // "A" has S1 in its parameters and a satellite source, which reads as DVB-S2. "Terr" below has
  // the source T and S0, which reads as DVB-T and has no orbital position to show.
  selectTwin(at(2));
  EXPECT_EQ(m_name->text(), "A");
  EXPECT_EQ(m_provider->text(), "p1");
  EXPECT_EQ(m_source->text(), "DVB-S2");
  EXPECT_EQ(m_position->text(), "S19.2E");
  EXPECT_EQ(m_polarisation->text(), "Horizontal");
  EXPECT_EQ(m_frequency->text(), "9750");
  EXPECT_EQ(m_symbolrate->text(), "22000");
  selectTwin(at(5));
  EXPECT_EQ(m_source->text(), "DVB-T");
  EXPECT_EQ(m_position->text(), "");
  selectTwin(at(6));  // no source: nothing left over from the channel before
  EXPECT_EQ(m_source->text(), "");
  EXPECT_EQ(m_position->text(), "");
  EXPECT_EQ(m_name->text(), "Blank");
  // A group clears all seven labels, including those the channel before it had filled.
  selectTwin(at(4));
  for (QLabel* l : {m_name, m_provider, m_source, m_position, m_polarisation, m_frequency, m_symbolrate})
    EXPECT_EQ(l->text(), "");
}

TEST_F(TwinFixture, EmptyTwinViewAndClose) {
  QSignalSpy search(m_twin.get(), &TwinView::searchRequested);
  m_twin->searchTwin();
  EXPECT_EQ(search.count(), 1);
  choose(2);
  // The view is put back to the mirror before the document is emptied, the order a close uses
  // here.
  m_twin->resetForClose();
  m_doc.clear();
  EXPECT_EQ(m_twin->twinSortKey(), kTwinSortNone);
  EXPECT_EQ(m_twinSortBox->currentText(), "None");
  EXPECT_EQ(m_twinTree->model(), m_model.get());
  m_twin->searchTwin();
  // The count stays at the one signal from the full list.
  EXPECT_EQ(search.count(), 1);  // nothing to search
  choose(1);  // a sort order with an empty twin view only resets the choice
  // choose() had moved the box to 1, so finding 0 here shows that the view itself put it back.
  EXPECT_EQ(m_twinSortBox->currentIndex(), 0);
  EXPECT_EQ(m_twin->twinSortKey(), kTwinSortNone);
  loadChannelText(m_doc, kList);  // the next Open shows the list again
  EXPECT_EQ(twinNames(), (std::vector<std::string>{"Group", "Other"}));
}

// --- searching ---

class SearchFixture : public TwinFixture {
 protected:
  // The base goes first, since the search object needs the filled document and the main tree. The
  // dialog keeps using m_prompts, which is declared before it and so outlives it.
  void SetUp() override {
    TwinFixture::SetUp();
    m_dialog = std::make_unique<SearchDialog>(m_prompts, m_codec);
    m_mainSearch = std::make_unique<DocumentTreeSearch>(m_doc, &m_mainTree);
  }
  // The radio buttons are named after their group and number, so field 10 is "rgIn10". An unknown
  // number finds no button and crashes on the null pointer.
  void set(QString text, int field, int match, int start) {
    m_dialog->searchEdit()->setText(text);
    m_dialog->findChild<QRadioButton*>("rgIn" + QString::number(field))->setChecked(true);
    m_dialog->findChild<QRadioButton*>("rgMatch" + QString::number(match))->setChecked(true);
    m_dialog->findChild<QRadioButton*>("rgStart" + QString::number(start))->setChecked(true);
  }
  // Goes by the selected rows, not by the tree's current index, which can remain when nothing is
  // selected.
  Node* mainSelected() {
    auto rows = m_mainTree.selectionModel()->selectedRows();
    return rows.isEmpty() ? nullptr : ChannelTreeModel::nodeOfIndex(rows.first());
  }
  test::ScriptedPrompts m_prompts;
  std::unique_ptr<SearchDialog> m_dialog;
  std::unique_ptr<DocumentTreeSearch> m_mainSearch;
};

TEST_F(SearchFixture, ControlsAndStartStates) {
  EXPECT_EQ(m_dialog->windowTitle(), "Search");
  EXPECT_EQ(m_dialog->findChild<QLabel*>("lbSearch")->text(), "Search &for:");
  EXPECT_EQ(m_dialog->findChild<QGroupBox*>("rgIn")->title(), "in");
  EXPECT_EQ(m_dialog->findChild<QGroupBox*>("rgMatch")->title(), "Match");
  EXPECT_EQ(m_dialog->findChild<QGroupBox*>("rgStart")->title(), "Start Point");
  EXPECT_EQ(m_dialog->findChild<QRadioButton*>("rgIn10")->text(), "Channe&l ID");
  EXPECT_EQ(m_dialog->findChild<QRadioButton*>("rgMatch2")->text(), "Part (case sens&itive)");
  EXPECT_EQ(m_dialog->findChild<QRadioButton*>("rgStart1")->text(), "C&urrent channel");
  EXPECT_EQ(m_dialog->findChild<QPushButton*>("btSearchOk")->text(), "&OK");
  EXPECT_EQ(m_dialog->findChild<QPushButton*>("btSearchCancel")->text(), "&Cancel");
  EXPECT_TRUE(m_dialog->searchEdit()->text().isEmpty());
  EXPECT_EQ(m_dialog->rgInIndex(), 0);
  EXPECT_EQ(m_dialog->rgMatchIndex(), 1);
  EXPECT_EQ(m_dialog->rgStartIndex(), 0);
}

TEST_F(SearchFixture, WalksTheMainTreeAskingAtEachHit) {
  // One search: what is typed and ticked, the node selected beforehand, one answer for each
  // expected question, and whether the search ends with the message that nothing more was found.
  struct Case {
    QString text;
    int field, match, start;
    Node* selectedBefore;
    std::deque<bool> answers;
    std::vector<QString> asked;
    bool noMore;
  };
  const QString q = "Searching ...|";
  // The first number counts all nodes from 1, the second counts channels alone and is 0 for a
  // group: "Blank" is the seventh node and the fifth channel. Start 1 includes the selected node
  // itself, so "a" at index 3 is found at 4; without a selection it begins at the top. A channel
  // ID is built from the source, network, transport, service and radio IDs, giving S19.2E-1-1-2-0
  // for "A".
  const Case cases[] = {
      {"a", 0, 1, 0, nullptr, {true, true, true}, {q + "Found at 3 (Channel 2) - Search again?", q + "Found at 4 (Channel 3) - Search again?", q + "Found at 7 (Channel 5) - Search again?"}, true},
      {"a", 0, 2, 0, nullptr, {true, true}, {q + "Found at 4 (Channel 3) - Search again?", q + "Found at 7 (Channel 5) - Search again?"}, true},
      {"A", 0, 0, 0, nullptr, {false}, {q + "Found at 3 (Channel 2) - Search again?"}, false},  // Cancel stops
      {"a", 0, 1, 1, at(3), {true, true}, {q + "Found at 4 (Channel 3) - Search again?", q + "Found at 7 (Channel 5) - Search again?"}, true},
      {"Other", 0, 0, 1, at(6), {}, {}, true},                       // nothing after the current node
      {"Other", 0, 0, 1, nullptr, {true}, {q + "Found at 5 (Channel 0) - Search again?"}, true},  // groups too
      {"", 2, 0, 0, nullptr, {true, true}, {q + "Found at 1 (Channel 0) - Search again?", q + "Found at 5 (Channel 0) - Search again?"}, true},
      {"s13", 3, 0, 0, nullptr, {}, {}, true},
      {"s13", 3, 1, 0, nullptr, {true}, {q + "Found at 4 (Channel 3) - Search again?"}, true},
      {"S19.2E-1-1-2-0", 10, 0, 0, nullptr, {true}, {q + "Found at 3 (Channel 2) - Search again?"}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.toStdString() + " field " + std::to_string(c.field) + " match " + std::to_string(c.match));
    // Assigned in place, so the dialog goes on using the same object with empty queues and an
    // empty record.
    m_prompts = test::ScriptedPrompts{};
    m_prompts.okCancelAnswers = c.answers;
    // clearSelection leaves the current index where the previous case put it, so a case without a
    // node also checks that an unselected current index does not count.
    m_mainTree.clearSelection();
    if (c.selectedBefore) m_mainTree.setCurrentIndex(m_model->indexOf(c.selectedBefore));
    set(c.text, c.field, c.match, c.start);
    m_dialog->setSearchTree(m_mainSearch.get());
    m_dialog->startSearch();
    EXPECT_EQ(test::questions(m_prompts), c.asked);
    // A search that is cancelled at a hit ends without a message.
    EXPECT_EQ(test::messages(m_prompts).size(), c.noMore ? 1u : 0u);
    if (c.noMore) {
      EXPECT_EQ(test::messages(m_prompts)[0], "No (other) entries ...");
    } else {
      EXPECT_EQ(mainSelected(), at(2));  // the hit stays selected
    }
  }
}

TEST_F(SearchFixture, EmptyTreeSaysSoAtOnce) {
  m_doc.clear();
  m_dialog->setSearchTree(m_mainSearch.get());
  m_dialog->searchFor("x", 0);
  // A question here would fail twice, since the prompts have no answer queued for it.
  EXPECT_TRUE(test::questions(m_prompts).empty());
  ASSERT_EQ(test::messages(m_prompts).size(), 1u);
}

TEST_F(SearchFixture, TwinTreeUsesItsOwnOrderAndTheRecordsBehindIt) {
  choose(1);  // A a b Blank Terr
  m_prompts.okCancelAnswers = {true, true};
  m_dialog->setSearchTree(m_twin.get());
  set("b", 0, 1, 0);
  m_dialog->startSearch();
  // The order of the hits is that of the sorted list, but the numbers are the document's: "b" is
  // the third row here and is still reported at 2.
  EXPECT_EQ(test::questions(m_prompts), (std::vector<QString>{"Searching ...|Found at 2 (Channel 1) - Search again?",
                                                 "Searching ...|Found at 7 (Channel 5) - Search again?"}));
  // After the last hit the search finds nothing more, and that hit stays selected.
  EXPECT_EQ(m_twin->selectedNode(), at(6));
  EXPECT_EQ(m_name->text(), "Blank");
  // From the current twin node; in the mirror the twin's own selection counts.
  choose(0);
  // "A" and "a" lie before "Terr" and "Terr" has no "a", so "Blank" is the first hit.
  selectTwin(at(5));
  m_prompts = test::ScriptedPrompts{};
  m_prompts.okCancelAnswers = {false};
  set("a", 0, 1, 1);
  m_dialog->startSearch();
  EXPECT_EQ(test::questions(m_prompts), (std::vector<QString>{"Searching ...|Found at 7 (Channel 5) - Search again?"}));
  EXPECT_EQ(m_twin->selectedNode(), at(6));
}

// Find next and Find previous walk the tree last searched in its own order:
// the sorted twin list here, then the mirror from its end.
TEST_F(SearchFixture, FindAgainFollowsTheTwinTreesOrderBothWays) {
  EXPECT_FALSE(m_dialog->findAgain(false));  // nothing searched yet
  choose(1);  // A a b Blank Terr
  m_dialog->setSearchTree(m_twin.get());
  // Stops at the first hit, leaving "b" selected as the starting point for the steps below.
  m_prompts.okCancelAnswers = {false};
  set("b", 0, 1, 0);
  m_dialog->startSearch();
  // From "b" the next hit is "Blank"; a second step forwards finds none and keeps it. Backwards
  // leads to "b", and again keeps it at the other end.
  const std::vector<std::pair<bool, std::string>> steps = {
      {false, "Blank"}, {false, "Blank"}, {true, "b"}, {true, "b"}};
  for (const auto& [backwards, selected] : steps) {
    // The result is true at the ends as well: it tells that there was a search to repeat, not that
    // a hit was found.
    EXPECT_TRUE(m_dialog->findAgain(backwards));
    EXPECT_EQ(m_twin->selectedNode()->text, selected) << backwards;
  }
  EXPECT_EQ(test::messages(m_prompts).size(), 2u);  // each end once
  EXPECT_EQ(test::questions(m_prompts).size(), 1u);  // only the search itself asked
  // The twin view is still the tree last searched, so the repeat follows its new order without
  // another call of setSearchTree.
  choose(0);
  m_twinTree->clearSelection();
  EXPECT_TRUE(m_dialog->findAgain(true));  // no selection: from the last node backwards
  EXPECT_EQ(m_twin->selectedNode()->text, "Blank");
}

TEST_F(SearchFixture, OkHidesTheDialogAndCancelOnlyCloses) {
  m_dialog->setSearchTree(m_mainSearch.get());
  m_dialog->show();
  QApplication::processEvents();
  m_dialog->searchEdit()->setText("Terr");
  // Selects the old text, so that typing replaces it.
  m_dialog->prepareToShow();
  EXPECT_EQ(m_dialog->searchEdit()->selectedText(), "Terr");
  m_prompts.okCancelAnswers = {true};
  // Checks at the moment of closing that nothing has been asked yet, so the dialog is out of the
  // way before the first hit is offered. The connection also hears the later Cancel, for which the
  // prompts must be emptied first.
  QObject::connect(m_dialog.get(), &QDialog::finished, [&] { EXPECT_TRUE(m_prompts.asked.empty()); });
  m_dialog->findChild<QPushButton*>("btSearchOk")->click();
  EXPECT_FALSE(m_dialog->isVisible());
  EXPECT_EQ(test::questions(m_prompts).size(), 1u);
  EXPECT_EQ(mainSelected(), at(5));
  m_dialog->show();
  m_prompts = test::ScriptedPrompts{};
  m_dialog->findChild<QPushButton*>("btSearchCancel")->click();
  EXPECT_FALSE(m_dialog->isVisible());
  EXPECT_TRUE(m_prompts.asked.empty());
  EXPECT_EQ(m_dialog->searchEdit()->text(), "Terr");  // kept for the next search
}

}  // namespace
}  // namespace sendora::ui
