// SPDX-License-Identifier: GPL-2.0-or-later
#include "model/document/search.h"

#include <gtest/gtest.h>

#include <vector>

#include "model/io/channel_file.h"
#include "model/document/twin_view.h"

namespace sendora {
namespace {

// Absolute order: 0 ungrouped, 1 :News, 2 Das Erste, 3 ZDF, 4 :Radio, 5 Bayern 3, 6 zdf.kultur
const char* kList =
    "Loose;Misc:11000:H:S13.0E:27500:0:0:0:0:9:1:2:0\n"
    ":News\n"
    "Das Erste;ARD:11836:HC34M2S0:S19.2E:27500:101:102=deu:104:0:28106:1:1101:0\n"
    "ZDF;ZDFvision:11953:HC34M2S0:S19.2E:27500:110:120=deu:130:0:28006:1:1079:0\n"
    ":Radio\n"
    "Bayern 3;ARD:11836:HC34M2S0:S19.2E:27500:0:601=deu:0:0:28400:1:1101:0\n"
    "zdf.kultur,kultur;ZDFvision:11953:HC34M2S0:S19.2E:27500:110:120=deu:130:0:28016:1:1079:0\n";

// Loads the list anew for each test and keeps its nodes in document order, groups included, so
// that an expected hit can be given as an index. The pointers in m_order lead into m_doc and do
// not own the nodes.
class SearchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    loadChannelText(m_doc, kList);
    m_doc.forEach([&](Node& n) { m_order.push_back(&n); });
  }
  // Absolute indexes of every hit walking from `start` to the end.
  std::vector<size_t> walk(size_t start, const SearchMatcher& m) {
    std::vector<size_t> hits;
    Node* from = start < m_order.size() ? m_order[start] : nullptr;
    while (auto hit = findInDocument(m_doc, from, m)) {
      hits.push_back(hit->index);
      // The index counts from the top of the document and not from the start node: a walk from 4
      // for "zdf" reports 6.
      EXPECT_EQ(hit->node, m_order[hit->index]);
      // The start node itself is tested, so the walk has to step past the hit; searching from it
      // again would return the same node without end.
      from = m_doc.next(hit->node);
    }
    return hits;
  }
  Document m_doc;
  std::vector<Node*> m_order;
};

// Exact compares the whole value and minds case, so "s19.2e" finds none of the upper-case sources
// while Part finds four. Empty text matches exactly where a field is empty, here the provider of
// the two groups. Groups have no channel fields, so "0" as radio ID skips indexes 1 and 4.
TEST_F(SearchTest, MatchModesFieldsAndStartPoints) {
  struct Case {
    const char* text;
    SearchField field;
    MatchMode mode;
    size_t start;
    std::vector<size_t> hits;
  };
  const Case cases[] = {
      {"ZDF", SearchField::Name, MatchMode::Exact, 0, {3}},
      {"zdf", SearchField::Name, MatchMode::Part, 0, {3, 6}},
      {"zdf", SearchField::Name, MatchMode::PartCaseSensitive, 0, {6}},
      {"zdf", SearchField::Name, MatchMode::Part, 4, {6}},         // from the current node
      {"ZDF", SearchField::Name, MatchMode::Exact, 3, {3}},        // the start node is tested first
      {"", SearchField::Name, MatchMode::Part, 0, {}},             // empty text never matches a part
      {"", SearchField::Provider, MatchMode::Exact, 0, {1, 4}},    // groups have no provider
      {"News", SearchField::Name, MatchMode::Exact, 0, {1}},       // groups are found too
      {"kultur", SearchField::Short, MatchMode::Exact, 0, {6}},
      {"ard", SearchField::Provider, MatchMode::Part, 0, {2, 5}},
      {"s19.2e", SearchField::Source, MatchMode::Exact, 0, {}},    // sources are held upper case
      {"s19.2e", SearchField::Source, MatchMode::Part, 0, {2, 3, 5, 6}},
      {"11836", SearchField::Frequency, MatchMode::Exact, 0, {2, 5}},
      {"27500", SearchField::Symbolrate, MatchMode::Exact, 2, {2, 3, 5, 6}},
      {"28006", SearchField::ServiceID, MatchMode::Exact, 0, {3}},
      {"1", SearchField::NetworkID, MatchMode::Exact, 0, {0, 2, 3, 5, 6}},
      {"1079", SearchField::TransportStream, MatchMode::Exact, 0, {3, 6}},
      {"0", SearchField::RadioID, MatchMode::Exact, 0, {0, 2, 3, 5, 6}},
      {"S19.2E-1-1101-28400-0", SearchField::ChannelID, MatchMode::Exact, 0, {5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " field " + std::to_string(int(c.field)) + " mode " +
                 std::to_string(int(c.mode)) + " start " + std::to_string(c.start));
    EXPECT_EQ(walk(c.start, SearchMatcher(c.text, c.field, c.mode)), c.hits);
  }
}

TEST_F(SearchTest, EmptyTreeAndAbsoluteIndex) {
  Document empty;
  // Exact empty text can match an empty value, so the missing hit comes from there being no node
  // at all.
  EXPECT_FALSE(findInDocument(empty, empty.first(), SearchMatcher("", SearchField::Name, MatchMode::Exact)));
  for (size_t i = 0; i < m_order.size(); ++i) {
    EXPECT_EQ(absoluteIndex(m_doc, m_order[i]), i);
    EXPECT_EQ(nodeAtAbsoluteIndex(m_doc, i), m_order[i]);
  }
  EXPECT_EQ(nodeAtAbsoluteIndex(m_doc, m_order.size()), nullptr);
}

// The text counts positions from one, so the group at index 4 is shown as 5. The channel number is
// a separate count that leaves groups out: a group shows 0, and the channel at index 5 shows 4
// because three channels precede it.
TEST_F(SearchTest, FoundTextNamesIndexAndChannelNumber) {
  auto group = findInDocument(m_doc, m_doc.first(), SearchMatcher("Radio", SearchField::Name, MatchMode::Exact));
  ASSERT_TRUE(group);
  EXPECT_EQ(searchFoundText(*group), "Found at 5 (Channel 0) - Search again?");
  auto ch = findInDocument(m_doc, m_doc.first(), SearchMatcher("Bayern", SearchField::Name, MatchMode::Part));
  ASSERT_TRUE(ch);
  EXPECT_EQ(searchFoundText(*ch), "Found at 6 (Channel 4) - Search again?");
}

TEST_F(SearchTest, ListWalkUsesListPositionsAndTheRecordsOfItsNodes) {
  // The twin view sorted by name: Bayern 3, Das Erste, Loose, ZDF, zdf.kultur
  std::vector<Node*> sorted = sortedTwinList(m_doc, kTwinSortName);
  SearchMatcher m("zdf", SearchField::Name, MatchMode::Part);
  auto first = findInList(sorted, 0, m);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->index, 3u);
  EXPECT_EQ(first->node, m_order[3]);
  // Positions here are those of the vector: this hit is 4 in the sorted list but 6 in the
  // document. The start is included in the search, so the next one begins at index + 1.
  auto second = findInList(sorted, first->index + 1, m);
  ASSERT_TRUE(second);
  EXPECT_EQ(second->index, 4u);
  EXPECT_FALSE(findInList(sorted, second->index + 1, m));
  // Two channels have transport stream 1101. Sorting puts the one with document index 5 first, so
  // it is the hit here, while a document walk meets index 2 first.
  EXPECT_EQ(findInList(sorted, 0, SearchMatcher("1101", SearchField::TransportStream, MatchMode::Exact))->index, 0u);
}

TEST(SearchMatcherTest, CaseFoldingFollowsTheGivenUpperFunction) {
  // A folding that knows one non-ASCII pair (as the window's locale-aware one does).
  UpperFn upper = [](std::string_view s) {
    std::string out = upperAscii(s);
    // The replacement does not contain the pair searched for, so the loop ends once no lower-case
    // pair is left.
    for (size_t p; (p = out.find("\xc3\xa4")) != std::string::npos;) out.replace(p, 2, "\xc3\x84");
    return out;
  };
  // The search text goes through the given function too, so the lower-case letter finds the
  // upper-case one. With the default folding the second bytes, 0xa4 and 0x84, stay different and
  // nothing matches.
  SearchMatcher m("\xc3\xa4", SearchField::Name, MatchMode::Part, upper);
  EXPECT_TRUE(m.matchesValue("B\xc3\x84R"));
  EXPECT_FALSE(SearchMatcher("\xc3\xa4", SearchField::Name, MatchMode::Part).matchesValue("B\xc3\x84R"));
}

}  // namespace
}  // namespace sendora
