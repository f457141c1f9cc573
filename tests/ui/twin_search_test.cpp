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
#include "model/channel_file.h"
#include "model/search.h"
#include "tree_test_helpers.h"
#include "ui/nodeindex.h"
#include "ui/textcodec.h"
#include "ui/twinview.h"
#include "ui/usearch.h"

namespace snd::ui {
namespace {

// Absolute order: 0 :Group, 1 b, 2 A, 3 a, 4 :Other, 5 Terr, 6 Blank
const char* kList =
    ":Group\n"
    "b;P2:10744:HC34M2S0:S19.2E:27500:101:102:0:0:1:1:1:0\n"
    "A;p1:9750:HC34M5S1:S19.2E:22000:101:102:0:0:2:1:1:0\n"
    "a;P1:11953:VC34M2S0:S13.0E:27500:101:102:0:0:3:1:1:0\n"
    ":Other\n"
    "Terr;P3:674000:B8C23D12G8M16T8S0:T:27500:101:102:0:0:4:1:1:0\n"
    "Blank;P4:11000:V:::101:102:0:0:5:1:1:0\n";

class TwinFixture : public test::AppTest {
 protected:
  void SetUp() override {
    LoadChannelText(doc, kList);
    model = std::make_unique<test::DocModel>(doc);
    tester = std::make_unique<QAbstractItemModelTester>(model.get(), QAbstractItemModelTester::FailureReportingMode::Warning);
    tvMain.setModel(model.get());
    labels = TwinLabels{&name, &provider, &source, &position, &polarisation, &frequency, &symbolrate};
    twin = std::make_unique<TwinView>(doc, model.get(), codec, &tvTwin, &cbbSort, labels, &btSearchTwV);
    model->onModified = [this](bool) { twin->RefreshTwinView(); };
    listTester = std::make_unique<QAbstractItemModelTester>(twin->listModel(),
                                                            QAbstractItemModelTester::FailureReportingMode::Warning);
  }
  Node* At(size_t i) { return NodeAtAbsoluteIndex(doc, i); }
  std::vector<std::string> TwinNames() {
    std::vector<std::string> out;
    QAbstractItemModel* m = tvTwin.model();
    for (int r = 0; r < m->rowCount(); ++r) out.push_back(m->index(r, 0).data().toString().toStdString());
    return out;
  }
  void SelectTwin(Node* node) {
    QModelIndex i = twin->sorted() ? twin->listModel()->index(twin->listModel()->rowOf(node), 0)
                                   : model->indexOf(node);
    tvTwin.setCurrentIndex(i);
  }
  void Choose(int item) {
    cbbSort.setCurrentIndex(item);
    twin->cbbSortChange(item);
  }

  Document doc;
  TextCodec codec;
  std::unique_ptr<test::DocModel> model;
  std::unique_ptr<QAbstractItemModelTester> tester, listTester;
  QTreeView tvMain, tvTwin;
  QComboBox cbbSort;
  QPushButton btSearchTwV;
  QLabel name, provider, source, position, polarisation, frequency, symbolrate;
  TwinLabels labels;
  std::unique_ptr<TwinView> twin;
};

TEST_F(TwinFixture, ModesAndTheirKeys) {
  EXPECT_EQ(cbbSort.currentText(), "None");
  EXPECT_EQ(tvTwin.model(), model.get());  // the mirror is the document's own model
  struct Case {
    int item;
    TwinSortKey key;
    std::vector<std::string> names;
  };
  const Case cases[] = {
      {1, kTwinSortName, {"A", "a", "b", "Blank", "Terr"}},
      {2, kTwinSortFrequency, {"b", "Blank", "a", "Terr", "A"}},
      {3, kTwinSortProvider, {"A", "a", "b", "Terr", "Blank"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    Choose(c.item);
    EXPECT_EQ(twin->TwinSortKey(), c.key);
    EXPECT_EQ(tvTwin.model(), twin->listModel());
    EXPECT_EQ(TwinNames(), c.names);
  }
  Choose(0);
  EXPECT_EQ(twin->TwinSortKey(), kTwinSortNone);
  EXPECT_EQ(tvTwin.model(), model.get());
  EXPECT_EQ(TwinNames(), (std::vector<std::string>{"Group", "Other"}));
}

TEST_F(TwinFixture, SortedListLosesDeletedChannelsAtOnceAndWaitsForNewOnes) {
  Choose(1);
  SelectTwin(At(2));  // "A"
  doc.Take(At(2));    // a single delete in tvMain
  EXPECT_EQ(TwinNames(), (std::vector<std::string>{"a", "b", "Blank", "Terr"}));
  EXPECT_NE(twin->selectedNode(), nullptr);  // the view moves to the neighbour row
  EXPECT_EQ(twin->selectedNode()->Rec.Name, "a");
  doc.AddChannelLine("Zz;P:1:H:S19.2E:1:1:1:0:0:9:1:1:0");
  EXPECT_EQ(TwinNames().size(), 4u);
  doc.Take(doc.TopLevel()[1].get());  // a group goes with its channels
  EXPECT_EQ(TwinNames(), (std::vector<std::string>{"a", "b"}));
  {
    // Changes in a batch reach the view as one reset.
    Document::Batch batch(doc);
    doc.RemoveChildrenIf(doc.First(), [](const Node& n) { return n.Rec.Name == "b"; });
  }
  EXPECT_EQ(TwinNames(), (std::vector<std::string>{"a"}));
  Choose(1);
  EXPECT_EQ(TwinNames(), (std::vector<std::string>{"a"}));
}

TEST_F(TwinFixture, MirrorSelectionKeepsItsPosition) {
  SelectTwin(At(6));
  EXPECT_EQ(twin->selectedPosition(), 6u);
  doc.SetText(At(5), "Renamed");
  doc.SetModified(true);
  EXPECT_EQ(twin->selectedNode(), At(6));
  doc.Take(At(6));
  doc.SetModified(true);  // the list shrank below the old position
  EXPECT_EQ(twin->selectedNode(), At(0));
  SelectTwin(At(3));
  doc.Take(At(1));
  doc.SetModified(true);
  EXPECT_EQ(twin->selectedNode(), At(3));  // the position, not the node
  EXPECT_EQ(At(3)->Text, "Other");
  EXPECT_EQ(name.text(), "");
}

TEST_F(TwinFixture, MirrorKeepsItsOwnExpandedGroupsThroughAReset) {
  tvTwin.expand(model->indexOf(At(4)));
  tvMain.expand(model->indexOf(At(0)));
  EXPECT_FALSE(tvTwin.isExpanded(model->indexOf(At(0))));
  SelectTwin(At(5));
  {
    Document::Batch batch(doc);
    doc.AddGroupLine(":New");
    doc.SetModified(true);  // heard inside the batch: the refresh waits for its end
  }
  EXPECT_EQ(twin->selectedNode(), At(5));  // put back at its position after the reset
  EXPECT_TRUE(tvTwin.isExpanded(model->indexOf(At(4))));
  EXPECT_FALSE(tvTwin.isExpanded(model->indexOf(At(0))));
}

TEST_F(TwinFixture, RightClickSelectsInTheTwinTree) {
  tvTwin.resize(200, 300);
  tvTwin.show();
  tvTwin.expandAll();
  QApplication::processEvents();
  QTest::mouseClick(tvTwin.viewport(), Qt::RightButton, {}, tvTwin.visualRect(model->indexOf(At(3))).center());
  EXPECT_EQ(twin->selectedNode(), At(3));
  EXPECT_EQ(name.text(), "a");
}

TEST_F(TwinFixture, Summary) {
  SelectTwin(At(2));
  EXPECT_EQ(name.text(), "A");
  EXPECT_EQ(provider.text(), "p1");
  EXPECT_EQ(source.text(), "DVB-S2");
  EXPECT_EQ(position.text(), "S19.2E");
  EXPECT_EQ(polarisation.text(), "Horizontal");
  EXPECT_EQ(frequency.text(), "9750");
  EXPECT_EQ(symbolrate.text(), "22000");
  SelectTwin(At(5));
  EXPECT_EQ(source.text(), "DVB-T");
  EXPECT_EQ(position.text(), "");
  SelectTwin(At(6));  // no source: nothing left over from the channel before
  EXPECT_EQ(source.text(), "");
  EXPECT_EQ(position.text(), "");
  EXPECT_EQ(name.text(), "Blank");
  SelectTwin(At(4));
  for (QLabel* l : {&name, &provider, &source, &position, &polarisation, &frequency, &symbolrate})
    EXPECT_EQ(l->text(), "");
}

TEST_F(TwinFixture, EmptyTwinViewAndClose) {
  QSignalSpy search(twin.get(), &TwinView::searchRequested);
  twin->btSearchTwVClick();
  EXPECT_EQ(search.count(), 1);
  Choose(2);
  twin->resetForClose();
  doc.Clear();
  EXPECT_EQ(twin->TwinSortKey(), kTwinSortNone);
  EXPECT_EQ(cbbSort.currentText(), "None");
  EXPECT_EQ(tvTwin.model(), model.get());
  twin->btSearchTwVClick();
  EXPECT_EQ(search.count(), 1);  // nothing to search
  Choose(1);  // a sort order with an empty twin view only resets the choice
  EXPECT_EQ(cbbSort.currentIndex(), 0);
  EXPECT_EQ(twin->TwinSortKey(), kTwinSortNone);
  LoadChannelText(doc, kList);  // the next Open shows the list again
  EXPECT_EQ(TwinNames(), (std::vector<std::string>{"Group", "Other"}));
}

// --- searching ---

class SearchFixture : public TwinFixture {
 protected:
  void SetUp() override {
    TwinFixture::SetUp();
    dialog = std::make_unique<TfrmSearch>(prompts, codec);
    mainSearch = std::make_unique<DocumentTreeSearch>(doc, &tvMain);
  }
  void Set(QString text, int field, int match, int start) {
    dialog->edSearch()->setText(text);
    dialog->findChild<QRadioButton*>("rgIn" + QString::number(field))->setChecked(true);
    dialog->findChild<QRadioButton*>("rgMatch" + QString::number(match))->setChecked(true);
    dialog->findChild<QRadioButton*>("rgStart" + QString::number(start))->setChecked(true);
  }
  Node* MainSelected() {
    auto rows = tvMain.selectionModel()->selectedRows();
    return rows.isEmpty() ? nullptr : NodeOfIndex(rows.first());
  }
  test::ScriptedPrompts prompts;
  std::unique_ptr<TfrmSearch> dialog;
  std::unique_ptr<DocumentTreeSearch> mainSearch;
};

TEST_F(SearchFixture, ControlsAndStartStates) {
  EXPECT_EQ(dialog->windowTitle(), "Search");
  EXPECT_EQ(dialog->findChild<QLabel*>("lbSearch")->text(), "Search for:");
  EXPECT_EQ(dialog->findChild<QGroupBox*>("rgIn")->title(), "in");
  EXPECT_EQ(dialog->findChild<QGroupBox*>("rgMatch")->title(), "Match");
  EXPECT_EQ(dialog->findChild<QGroupBox*>("rgStart")->title(), "Start Point");
  EXPECT_EQ(dialog->findChild<QRadioButton*>("rgIn10")->text(), "Channel ID");
  EXPECT_EQ(dialog->findChild<QRadioButton*>("rgMatch2")->text(), "Part (case sensitive)");
  EXPECT_EQ(dialog->findChild<QRadioButton*>("rgStart1")->text(), "Current channel");
  EXPECT_EQ(dialog->findChild<QPushButton*>("btSearchOk")->text(), "OK");
  EXPECT_EQ(dialog->findChild<QPushButton*>("btSearchCancel")->text(), "Cancel");
  EXPECT_TRUE(dialog->edSearch()->text().isEmpty());
  EXPECT_EQ(dialog->rgInIndex(), 0);
  EXPECT_EQ(dialog->rgMatchIndex(), 1);
  EXPECT_EQ(dialog->rgStartIndex(), 0);
}

TEST_F(SearchFixture, WalksTheMainTreeAskingAtEachHit) {
  struct Case {
    QString text;
    int field, match, start;
    Node* selectedBefore;
    std::deque<bool> answers;
    std::vector<QString> asked;
    bool noMore;
  };
  const QString q = "Searching ...|";
  const Case cases[] = {
      {"a", 0, 1, 0, nullptr, {true, true, true}, {q + "Found at 2 (Channel 2) - Search again?", q + "Found at 3 (Channel 3) - Search again?", q + "Found at 6 (Channel 5) - Search again?"}, true},
      {"a", 0, 2, 0, nullptr, {true, true}, {q + "Found at 3 (Channel 3) - Search again?", q + "Found at 6 (Channel 5) - Search again?"}, true},
      {"A", 0, 0, 0, nullptr, {false}, {q + "Found at 2 (Channel 2) - Search again?"}, false},  // Cancel stops
      {"a", 0, 1, 1, At(3), {true, true}, {q + "Found at 3 (Channel 3) - Search again?", q + "Found at 6 (Channel 5) - Search again?"}, true},
      {"Other", 0, 0, 1, At(6), {}, {}, true},                       // nothing after the current node
      {"Other", 0, 0, 1, nullptr, {true}, {q + "Found at 4 (Channel 0) - Search again?"}, true},  // groups too
      {"", 2, 0, 0, nullptr, {true, true}, {q + "Found at 0 (Channel 0) - Search again?", q + "Found at 4 (Channel 0) - Search again?"}, true},
      {"s13", 3, 0, 0, nullptr, {}, {}, true},
      {"s13", 3, 1, 0, nullptr, {true}, {q + "Found at 3 (Channel 3) - Search again?"}, true},
      {"S19.2E-1-1-2-0", 10, 0, 0, nullptr, {true}, {q + "Found at 2 (Channel 2) - Search again?"}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.toStdString() + " field " + std::to_string(c.field) + " match " + std::to_string(c.match));
    prompts = test::ScriptedPrompts{};
    prompts.okCancelAnswers = c.answers;
    tvMain.clearSelection();
    if (c.selectedBefore) tvMain.setCurrentIndex(model->indexOf(c.selectedBefore));
    Set(c.text, c.field, c.match, c.start);
    dialog->setSearchTree(mainSearch.get());
    dialog->btSearchOkClick();
    EXPECT_EQ(test::Questions(prompts), c.asked);
    EXPECT_EQ(test::Messages(prompts).size(), c.noMore ? 1u : 0u);
    if (c.noMore) {
      EXPECT_EQ(test::Messages(prompts)[0], "No (other) entries ...");
    } else {
      EXPECT_EQ(MainSelected(), At(2));  // the hit stays selected
    }
  }
}

TEST_F(SearchFixture, EmptyTreeSaysSoAtOnce) {
  doc.Clear();
  dialog->setSearchTree(mainSearch.get());
  dialog->SearchFor("x", 0);
  EXPECT_TRUE(test::Questions(prompts).empty());
  ASSERT_EQ(test::Messages(prompts).size(), 1u);
}

TEST_F(SearchFixture, TwinTreeUsesItsOwnOrderAndTheRecordsBehindIt) {
  Choose(1);  // A a b Blank Terr
  prompts.okCancelAnswers = {true, true};
  dialog->setSearchTree(twin.get());
  Set("b", 0, 1, 0);
  dialog->btSearchOkClick();
  EXPECT_EQ(test::Questions(prompts), (std::vector<QString>{"Searching ...|Found at 2 (Channel 1) - Search again?",
                                                 "Searching ...|Found at 3 (Channel 5) - Search again?"}));
  EXPECT_EQ(twin->selectedNode(), At(6));
  EXPECT_EQ(name.text(), "Blank");
  // From the current twin node; in the mirror the twin's own selection counts.
  Choose(0);
  SelectTwin(At(5));
  prompts = test::ScriptedPrompts{};
  prompts.okCancelAnswers = {false};
  Set("a", 0, 1, 1);
  dialog->btSearchOkClick();
  EXPECT_EQ(test::Questions(prompts), (std::vector<QString>{"Searching ...|Found at 6 (Channel 5) - Search again?"}));
  EXPECT_EQ(twin->selectedNode(), At(6));
}

// Find next and Find previous walk the tree last searched in its own order:
// the sorted twin list here, then the mirror from its end.
TEST_F(SearchFixture, FindAgainFollowsTheTwinTreesOrderBothWays) {
  EXPECT_FALSE(dialog->findAgain(false));  // nothing searched yet
  Choose(1);  // A a b Blank Terr
  dialog->setSearchTree(twin.get());
  prompts.okCancelAnswers = {false};
  Set("b", 0, 1, 0);
  dialog->btSearchOkClick();
  const std::vector<std::pair<bool, std::string>> steps = {
      {false, "Blank"}, {false, "Blank"}, {true, "b"}, {true, "b"}};
  for (const auto& [backwards, selected] : steps) {
    EXPECT_TRUE(dialog->findAgain(backwards));
    EXPECT_EQ(twin->selectedNode()->Text, selected) << backwards;
  }
  EXPECT_EQ(test::Messages(prompts).size(), 2u);  // each end once
  EXPECT_EQ(test::Questions(prompts).size(), 1u);  // only the search itself asked
  Choose(0);
  tvTwin.clearSelection();
  EXPECT_TRUE(dialog->findAgain(true));  // no selection: from the last node backwards
  EXPECT_EQ(twin->selectedNode()->Text, "Blank");
}

TEST_F(SearchFixture, OkHidesTheDialogAndCancelOnlyCloses) {
  dialog->setSearchTree(mainSearch.get());
  dialog->show();
  QApplication::processEvents();
  dialog->edSearch()->setText("Terr");
  dialog->FormActivate();
  EXPECT_EQ(dialog->edSearch()->selectedText(), "Terr");
  prompts.okCancelAnswers = {true};
  QObject::connect(dialog.get(), &QDialog::finished, [&] { EXPECT_TRUE(prompts.asked.empty()); });
  dialog->findChild<QPushButton*>("btSearchOk")->click();
  EXPECT_FALSE(dialog->isVisible());
  EXPECT_EQ(test::Questions(prompts).size(), 1u);
  EXPECT_EQ(MainSelected(), At(5));
  dialog->show();
  prompts = test::ScriptedPrompts{};
  dialog->findChild<QPushButton*>("btSearchCancel")->click();
  EXPECT_FALSE(dialog->isVisible());
  EXPECT_TRUE(prompts.asked.empty());
  EXPECT_EQ(dialog->edSearch()->text(), "Terr");  // kept for the next search
}

}  // namespace
}  // namespace snd::ui
