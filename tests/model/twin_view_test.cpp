// SPDX-License-Identifier: GPL-2.0-or-later
#include "model/document/twin_view.h"

#include <gtest/gtest.h>

#include "model/io/channel_file.h"

namespace sendora {
namespace {

// Compares by the record's name in the order the list has, so letter case and duplicates stay
// visible to the tests.
std::vector<std::string> names(const std::vector<Node*>& nodes) {
  std::vector<std::string> out;
  for (const Node* n : nodes) out.emplace_back(n->rec.name());
  return out;
}

// The file order is b, A, a, and the group G has no place in any sorted list. Frequencies sort as
// text: "10744" and "11953" come before "9750" because '1' is below '9'. For the provider, "p1"
// and "P1" count as equal, so A stays ahead of a as in the file.
TEST(TwinViewTest, SortKeysAreStableAndTextual) {
  Document doc;
  loadChannelText(doc,
                  "b;P2:10744:H:S19.2E:27500:1:2:0:0:1:1:1:0\n"
                  ":G\n"
                  "A;p1:9750:H:S19.2E:27500:1:2:0:0:2:1:1:0\n"
                  "a;P1:11953:H:S19.2E:27500:1:2:0:0:3:1:1:0\n");
  EXPECT_EQ(names(sortedTwinList(doc, kTwinSortName)), (std::vector<std::string>{"A", "a", "b"}));
  EXPECT_EQ(names(sortedTwinList(doc, kTwinSortFrequency)), (std::vector<std::string>{"b", "a", "A"}));
  EXPECT_EQ(names(sortedTwinList(doc, kTwinSortProvider)), (std::vector<std::string>{"A", "a", "b"}));
  EXPECT_EQ(names(sortedTwinList(doc, kTwinSortNone)), (std::vector<std::string>{"b", "A", "a"}));
}

TEST(TwinViewTest, SortAgreesWithTheComparisonBeyondTheFirstBytes) {
  Document doc;
  // Long common beginnings, letter case, a byte 0 inside and keys that begin others.
  const char* names[] = {"Channel Number 10", "channel number 1", "Channel Number 1", "Channel",
                         "CHANNEL NUMBER 2", "Channel Number 10 HD", "", "Chann", "Channel Number 1"};
  std::string list;
  // No group line is written, so each channel sits at the top level and its row is its place in
  // the file.
  for (const char* n : names) list += std::string(n) + ";P:11000:H:S19.2E:27500:1:2:0:0:1:1:1:0\n";
  loadChannelText(doc, list);
  Node* withZero = doc.topLevel()[3].get();
  // The length 9 is needed: built from the bare literal, the string would end at the byte 0 and be
  // "Channel" again.
  withZero->rec.setName(std::string("Channel\0x", 9));
  std::vector<Node*> sorted = sortedTwinList(doc, kTwinSortName);
  ASSERT_EQ(sorted.size(), std::size(names));
  for (size_t i = 1; i < sorted.size(); ++i) {
    // Each neighbouring pair must agree with the full comparison. Where it reports a tie, as for
    // "Channel Number 1" and "channel number 1", the lower row must come first.
    int c = compareTwinNodes(sorted[i - 1], sorted[i], kTwinSortName);
    EXPECT_LE(c, 0) << i;
    if (c == 0) {
      EXPECT_LT(sorted[i - 1]->row, sorted[i]->row) << "stable at " << i;
    }
  }
}

TEST(TwinViewTest, CompareTextAndKeyItems) {
  EXPECT_LT(compareTwinText("12000", "9750"), 0);
  EXPECT_EQ(compareTwinText("abc", "ABC"), 0);
  EXPECT_LT(compareTwinText("AB", "abc"), 0);
  // Letters are folded to upper case: 'z' becomes 0x5A, below '[' at 0x5B. Folding to lower case
  // would turn this result round.
  EXPECT_GT(compareTwinText("[", "z"), 0);  // '[' is above 'Z'
  EXPECT_LT(compareTwinText("\x7f", "\xe4"), 0);  // bytes compare unsigned
  EXPECT_EQ(compareTwinNodes(nullptr, nullptr, kTwinSortName), 0);
  EXPECT_EQ(twinSortKeyOfItem(1), kTwinSortName);
  EXPECT_EQ(twinSortKeyOfItem(2), kTwinSortFrequency);
  EXPECT_EQ(twinSortKeyOfItem(3), kTwinSortProvider);
  EXPECT_EQ(twinSortKeyOfItem(0), kTwinSortNone);
  EXPECT_EQ(twinSortKeyOfItem(-1), kTwinSortNone);
  // The round trip holds for items 0 to 3; -1 shares the key of item 0 and so cannot come back.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(twinSortItemOfKey(twinSortKeyOfItem(i)), i);
}

TEST(TwinViewTest, Details) {
  Document doc;
  loadChannelText(doc,
                  ":Group\n"
                  "Sat2;Prov:11836:HC34M5S1:S19.2E:27500:1:2:0:0:1:1:1:0\n"
                  "Terr;Prov:674000:B8C23D12G8M16T8S0:T:27500:1:2:0:0:1:1:1:0\n"
                  "NoSource:11000:V: :0:1:2:0:0:1:1:1:0\n");  // VDR reads a blank source as none
  Node* group = doc.first();
  EXPECT_EQ(twinDetailsOf(group->rec), TwinDetails{});
  // The system follows from S1 in the parameters, and the position is the source as written.
  EXPECT_EQ(twinDetailsOf(group->children()[0]->rec),
            (TwinDetails{"Sat2", "Prov", "DVB-S2", "S19.2E", "Horizontal", "11836", "27500"}));
  TwinDetails t = twinDetailsOf(group->children()[1]->rec);
  EXPECT_EQ(t.source, "DVB-T");
  EXPECT_EQ(t.position, "");
  TwinDetails none = twinDetailsOf(group->children()[2]->rec);
  EXPECT_EQ(none.source, "");
  EXPECT_EQ(none.position, "");
  // A missing source empties the system's origin fields, but the polarisation is still read from
  // the V parameter.
  EXPECT_EQ(none.polarisation, "Vertical");
}

}  // namespace
}  // namespace sendora
