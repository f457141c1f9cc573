// SPDX-License-Identifier: GPL-2.0-or-later
// The tree model adapter stays consistent with the document through every
// primitive; QAbstractItemModelTester checks each signal as it comes.
#include <QAbstractItemModelTester>
#include <QSignalSpy>

#include "model/io/channel_file.h"
#include "model/format/channel_line.h"
#include "model/format/classify.h"
#include "ui/resources.h"
#include "ui/textcodec.h"
#include "ui/channeltreemodel.h"
#include "ui_test_support.h"

namespace sendora::ui::test {
namespace {

// Gives three top-level rows: the channel Loose, Group A with One and Two, and Group B with Three.
// Two has 0 in the field where the other channels have 101, which the icon check relies on.
const char kList[] =
    "Loose;P:10714:H:S19.2E:22000:101:102:0:0:1:1:1:0\r\n"
    ":Group A\r\n"
    "One;P:10714:H:S19.2E:22000:101:102:0:0:2:1:1:0\r\n"
    "Two;P:10714:H:S19.2E:22000:0:102:0:0:3:1:1:0\r\n"
    ":Group B\r\n"
    "Three;P:10714:H:S19.2E:22000:101:102:0:0:4:1:1:0\r\n";

// Members are destroyed in reverse order, so the tester goes before the model it watches, and the
// model before the document and codec it was built with.
class TreeModelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    app();
    m_model = std::make_unique<ChannelTreeModel>(m_doc, m_codec);
    // Attached before the list is loaded, so the signals of that load are checked too. In Fatal
    // mode a failed check aborts the whole test program.
    m_tester = std::make_unique<QAbstractItemModelTester>(m_model.get(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    loadChannelText(m_doc, kList);
  }
  // Without child this reads the top-level row, otherwise that row's child. An index that does not
  // exist yields an empty string.
  QString text(int row, int child = -1) {
    QModelIndex top = m_model->index(row, 0);
    return (child < 0 ? top : m_model->index(child, 0, top)).data().toString();
  }

  Document m_doc;
  TextCodec m_codec;
  std::unique_ptr<ChannelTreeModel> m_model;
  std::unique_ptr<QAbstractItemModelTester> m_tester;
};

TEST_F(TreeModelTest, MirrorsTheTwoLevelTree) {
  ASSERT_EQ(m_model->rowCount(), 3);
  EXPECT_EQ(text(0), "Loose");
  EXPECT_EQ(m_model->rowCount(m_model->index(0, 0)), 0);
  EXPECT_EQ(m_model->rowCount(m_model->index(1, 0)), 2);
  EXPECT_EQ(text(1, 1), "Two");
  QModelIndex two = m_model->index(1, 0, m_model->index(1, 0));
  EXPECT_EQ(m_model->parent(two), m_model->index(1, 0));
  EXPECT_EQ(ChannelTreeModel::nodeOfIndex(two), m_doc.topLevel()[1]->children()[1].get());
  EXPECT_EQ(m_model->indexOf(ChannelTreeModel::nodeOfIndex(two)), two);
  // QIcon has no equality operator, so the cache keys show that both are the same icon.
  EXPECT_EQ(two.data(Qt::DecorationRole).value<QIcon>().cacheKey(), treeIcon(kImageRadioFree).cacheKey());
}

TEST_F(TreeModelTest, FollowsEachPrimitiveWithoutReset) {
  QSignalSpy resets(m_model.get(), &QAbstractItemModel::modelReset);
  // Held as pointers because the rows shift with the steps below.
  Node* groupA = m_doc.topLevel()[1].get();
  Node* groupB = m_doc.topLevel()[2].get();
  m_doc.insert(groupB, 0, makeNode("Four", parseChannelLine("Four;P:1:H:S19.2E:1:1:1:0:0:5:1:1:0")));
  EXPECT_EQ(text(2, 0), "Four");
  // Group B holds Four and Three by now, so position 2 appends One as its third child and leaves
  // Group A with Two alone.
  m_doc.move(groupA->children()[0].get(), groupB, 2);
  EXPECT_EQ(m_model->rowCount(m_model->index(1, 0)), 1);
  EXPECT_EQ(text(2, 2), "One");
  m_doc.setText(groupB, "Renamed");
  EXPECT_EQ(text(2), "Renamed");
  // Taking Group A removes Two along with it, and Group B moves up from row 2 to row 1.
  NodePtr taken = m_doc.take(groupA);
  EXPECT_EQ(m_model->rowCount(), 2);
  EXPECT_EQ(text(1), "Renamed");
  EXPECT_EQ(resets.count(), 0);
}

TEST_F(TreeModelTest, BatchIsOneReset) {
  // The spies start after SetUp, so its own load is not counted.
  QSignalSpy resets(m_model.get(), &QAbstractItemModel::modelReset);
  QSignalSpy inserts(m_model.get(), &QAbstractItemModel::rowsInserted);
  loadChannelText(m_doc, kList);
  EXPECT_EQ(resets.count(), 1);
  EXPECT_EQ(inserts.count(), 0);
  // Loading into a filled document appends: 3 rows from SetUp and 3 more.
  EXPECT_EQ(m_model->rowCount(), 6);
  m_doc.clear();
  EXPECT_EQ(m_model->rowCount(), 0);
}

TEST_F(TreeModelTest, EachTextDecodesInTheEncodingOfItsLine) {
  // A UTF-8 line, a Latin-1 line, and a UTF-8 name on a line whose provider
  // is Latin-1 (the whole line is then Latin-1).
  m_doc.setText(m_doc.topLevel()[0].get(), "Caf\xc3\xa9");
  m_doc.setText(m_doc.topLevel()[1].get(), "Caf\xe9");
  Node* mixed = m_doc.topLevel()[2].get();
  m_doc.setText(mixed, "Caf\xc3\xa9");
  // The literal is split because the hex escape would otherwise take in the D as another digit.
  mixed->rec.setProvider("M\xd6" "D");
  EXPECT_EQ(text(0), QString::fromUtf8("Caf\xc3\xa9"));
  EXPECT_EQ(text(1), QString::fromUtf8("Caf\xc3\xa9"));
  // Read as Latin-1, the two bytes of the é become two characters, unlike in row 0.
  EXPECT_EQ(text(2), QString::fromLatin1("Caf\xc3\xa9"));
}

}  // namespace
}  // namespace sendora::ui::test
