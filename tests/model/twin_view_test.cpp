#include "model/twin_view.h"

#include <gtest/gtest.h>

#include "model/channel_file.h"

namespace snd {
namespace {

std::vector<std::string> Names(const std::vector<Node*>& nodes) {
  std::vector<std::string> out;
  for (const Node* n : nodes) out.push_back(n->Rec.Name);
  return out;
}

TEST(TwinViewTest, SortKeysAreStableAndTextual) {
  Document doc;
  LoadChannelText(doc,
                  "b;P2:10744:H:S19.2E:27500:1:2:0:0:1:1:1:0\n"
                  ":G\n"
                  "A;p1:9750:H:S19.2E:27500:1:2:0:0:2:1:1:0\n"
                  "a;P1:11953:H:S19.2E:27500:1:2:0:0:3:1:1:0\n");
  EXPECT_EQ(Names(SortedTwinList(doc, kTwinSortName)), (std::vector<std::string>{"A", "a", "b"}));
  EXPECT_EQ(Names(SortedTwinList(doc, kTwinSortFrequency)), (std::vector<std::string>{"b", "a", "A"}));
  EXPECT_EQ(Names(SortedTwinList(doc, kTwinSortProvider)), (std::vector<std::string>{"A", "a", "b"}));
  EXPECT_EQ(Names(SortedTwinList(doc, kTwinSortNone)), (std::vector<std::string>{"b", "A", "a"}));
}

TEST(TwinViewTest, SortAgreesWithTheComparisonBeyondTheFirstBytes) {
  Document doc;
  // Long common beginnings, letter case, a byte 0 inside and keys that begin others.
  const char* names[] = {"Channel Number 10", "channel number 1", "Channel Number 1", "Channel",
                         "CHANNEL NUMBER 2", "Channel Number 10 HD", "", "Chann", "Channel Number 1"};
  std::string list;
  for (const char* n : names) list += std::string(n) + ";P:11000:H:S19.2E:27500:1:2:0:0:1:1:1:0\n";
  LoadChannelText(doc, list);
  Node* withZero = doc.TopLevel()[3].get();
  withZero->Rec.Name = std::string("Channel\0x", 9);
  std::vector<Node*> sorted = SortedTwinList(doc, kTwinSortName);
  ASSERT_EQ(sorted.size(), std::size(names));
  for (size_t i = 1; i < sorted.size(); ++i) {
    int c = tvTwinCompare(sorted[i - 1], sorted[i], kTwinSortName);
    EXPECT_LE(c, 0) << i;
    if (c == 0) {
      EXPECT_LT(sorted[i - 1]->Row, sorted[i]->Row) << "stable at " << i;
    }
  }
}

TEST(TwinViewTest, CompareTextAndKeyItems) {
  EXPECT_LT(CompareTwinText("12000", "9750"), 0);
  EXPECT_EQ(CompareTwinText("abc", "ABC"), 0);
  EXPECT_LT(CompareTwinText("AB", "abc"), 0);
  EXPECT_GT(CompareTwinText("[", "z"), 0);  // '[' is above 'Z'
  EXPECT_LT(CompareTwinText("\x7f", "\xe4"), 0);  // bytes compare unsigned
  EXPECT_EQ(tvTwinCompare(nullptr, nullptr, kTwinSortName), 0);
  EXPECT_EQ(TwinSortKeyOfItem(1), kTwinSortName);
  EXPECT_EQ(TwinSortKeyOfItem(2), kTwinSortFrequency);
  EXPECT_EQ(TwinSortKeyOfItem(3), kTwinSortProvider);
  EXPECT_EQ(TwinSortKeyOfItem(0), kTwinSortNone);
  EXPECT_EQ(TwinSortKeyOfItem(-1), kTwinSortNone);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(TwinSortItemOfKey(TwinSortKeyOfItem(i)), i);
}

TEST(TwinViewTest, Details) {
  Document doc;
  LoadChannelText(doc,
                  ":Group\n"
                  "Sat2;Prov:11836:HC34M5S1:S19.2E:27500:1:2:0:0:1:1:1:0\n"
                  "Terr;Prov:674000:B8C23D12G8M16T8S0:T:27500:1:2:0:0:1:1:1:0\n"
                  "NoSource:11000:V:::1:2:0:0:1:1:1:0\n");
  Node* group = doc.First();
  EXPECT_EQ(TwinDetailsOf(group->Rec), TwinDetails{});
  EXPECT_EQ(TwinDetailsOf(group->Children[0]->Rec),
            (TwinDetails{"Sat2", "Prov", "DVB-S2", "S19.2E", "Horizontal", "11836", "27500"}));
  TwinDetails t = TwinDetailsOf(group->Children[1]->Rec);
  EXPECT_EQ(t.source, "DVB-T");
  EXPECT_EQ(t.position, "");
  TwinDetails none = TwinDetailsOf(group->Children[2]->Rec);
  EXPECT_EQ(none.source, "");
  EXPECT_EQ(none.position, "");
  EXPECT_EQ(none.polarisation, "Vertical");
}

}  // namespace
}  // namespace snd
