// The tree model adapter stays consistent with the document through every
// primitive; QAbstractItemModelTester checks each signal as it comes.
#include <QAbstractItemModelTester>
#include <QSignalSpy>

#include "model/channel_file.h"
#include "model/channel_line.h"
#include "model/classify.h"
#include "ui/resources.h"
#include "ui/textcodec.h"
#include "ui/treemodel.h"
#include "ui_test_support.h"

namespace snd::ui::test {
namespace {

// Loose stands before the first group line and so becomes top-level row 0, with Group A at 1 and
// Group B at 2; the tests address rows by these numbers. Two alone has 0 where the others have
// 101, and the first test expects the radio icon for it.
const char kList[] =
    "Loose;P:10714:H:S19.2E:22000:101:102:0:0:1:1:1:0\r\n"
    ":Group A\r\n"
    "One;P:10714:H:S19.2E:22000:101:102:0:0:2:1:1:0\r\n"
    "Two;P:10714:H:S19.2E:22000:0:102:0:0:3:1:1:0\r\n"
    ":Group B\r\n"
    "Three;P:10714:H:S19.2E:22000:101:102:0:0:4:1:1:0\r\n";

class TreeModelTest : public ::testing::Test {
 protected:
  // The model and its tester are attached while doc is still empty, so the load is itself checked
  // as a change and not taken as a starting state.
  void SetUp() override {
    App();
    model = std::make_unique<TreeModel>(doc, codec);
    tester = std::make_unique<QAbstractItemModelTester>(model.get(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    LoadChannelText(doc, kList);
  }
  // A child of -1 means the top-level row itself.
  QString text(int row, int child = -1) {
    QModelIndex top = model->index(row, 0);
    return (child < 0 ? top : model->index(child, 0, top)).data().toString();
  }

  // Members are destroyed in reverse order, so the tester and the model go before the doc and
  // codec the model was built on.
  Document doc;
  TextCodec codec;
  std::unique_ptr<TreeModel> model;
  std::unique_ptr<QAbstractItemModelTester> tester;
};

TEST_F(TreeModelTest, MirrorsTheTwoLevelTree) {
  ASSERT_EQ(model->rowCount(), 3);
  EXPECT_EQ(text(0), "Loose");
  EXPECT_EQ(model->rowCount(model->index(0, 0)), 0);
  EXPECT_EQ(model->rowCount(model->index(1, 0)), 2);
  EXPECT_EQ(text(1, 1), "Two");
  QModelIndex two = model->index(1, 0, model->index(1, 0));
  EXPECT_EQ(model->parent(two), model->index(1, 0));
  EXPECT_EQ(model->nodeOf(two), doc.TopLevel()[1]->Children[1].get());
  EXPECT_EQ(model->indexOf(model->nodeOf(two)), two);
  EXPECT_EQ(two.data(Qt::DecorationRole).value<QIcon>().cacheKey(), TreeIcon(kImageRadioFree).cacheKey());
}

TEST_F(TreeModelTest, FollowsEachPrimitiveWithoutReset) {
  QSignalSpy resets(model.get(), &QAbstractItemModel::modelReset);
  Node* groupA = doc.TopLevel()[1].get();
  Node* groupB = doc.TopLevel()[2].get();
  // Group B now holds Four, Three; the move below puts One at index 2, behind both, and leaves Two
  // alone in Group A.
  doc.Insert(groupB, 0, MakeNode("Four", ParseChannelLine("Four;P:1:H:S19.2E:1:1:1:0:0:5:1:1:0")));
  EXPECT_EQ(text(2, 0), "Four");
  doc.Move(groupA->Children[0].get(), groupB, 2);
  EXPECT_EQ(model->rowCount(model->index(1, 0)), 1);
  EXPECT_EQ(text(2, 2), "One");
  doc.SetText(groupB, "Renamed");
  EXPECT_EQ(text(2), "Renamed");
  // Holding the result keeps the detached group alive until the test ends. Group B moves up from
  // row 2 to row 1.
  NodePtr taken = doc.Take(groupA);
  EXPECT_EQ(model->rowCount(), 2);
  EXPECT_EQ(text(1), "Renamed");
  EXPECT_EQ(resets.count(), 0);
}

TEST_F(TreeModelTest, BatchIsOneReset) {
  QSignalSpy resets(model.get(), &QAbstractItemModel::modelReset);
  QSignalSpy inserts(model.get(), &QAbstractItemModel::rowsInserted);
  // Loading adds to the document and does not replace it: 3 top-level rows from SetUp and 3 more
  // make 6.
  LoadChannelText(doc, kList);
  EXPECT_EQ(resets.count(), 1);
  EXPECT_EQ(inserts.count(), 0);
  EXPECT_EQ(model->rowCount(), 6);
  doc.Clear();
  EXPECT_EQ(model->rowCount(), 0);
}

TEST_F(TreeModelTest, EachTextDecodesInTheEncodingOfItsLine) {
  // A UTF-8 line, a Latin-1 line, and a UTF-8 name on a line whose provider
  // is Latin-1 (the whole line is then Latin-1).
  doc.SetText(doc.TopLevel()[0].get(), "Caf\xc3\xa9");
  doc.SetText(doc.TopLevel()[1].get(), "Caf\xe9");
  Node* mixed = doc.TopLevel()[2].get();
  doc.SetText(mixed, "Caf\xc3\xa9");
  // The literal is split because D is a hex digit and would otherwise be read as part of the \xd6
  // escape.
  mixed->Rec.Provider = "M\xd6" "D";
  EXPECT_EQ(text(0), QString::fromUtf8("Caf\xc3\xa9"));
  EXPECT_EQ(text(1), QString::fromUtf8("Caf\xc3\xa9"));
  // Read as Latin-1, the two bytes c3 a9 give two characters, not one é.
  EXPECT_EQ(text(2), QString::fromLatin1("Caf\xc3\xa9"));
}

}  // namespace
}  // namespace snd::ui::test
