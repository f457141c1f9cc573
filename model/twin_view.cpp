/*
 * Builds a flat list of a document's channels, ordered by name, frequency or provider, and the
 * details shown for one channel. SortedTwinList collects the channel nodes in list order and hands
 * them to SortTwinList, which reorders the pointers and leaves the document as it is. Sorting and
 * tvTwinCompare both rest on CompareTwinText, so they agree on order.
 */
#include "model/twin_view.h"

#include <algorithm>
#include <cstdint>

#include "model/classify.h"

namespace snd {

// Item numbers outside 1 to 3 mean no sorting; TwinSortItemOfKey turns that back into 0, so item 7
// returns as 0.
TwinSortKey TwinSortKeyOfItem(int item) {
  switch (item) {
    case 1: return kTwinSortName;
    case 2: return kTwinSortFrequency;
    case 3: return kTwinSortProvider;
    default: return kTwinSortNone;
  }
}

int TwinSortItemOfKey(TwinSortKey key) {
  switch (key) {
    case kTwinSortName: return 1;
    case kTwinSortFrequency: return 2;
    case kTwinSortProvider: return 3;
    default: return 0;
  }
}

namespace {

unsigned char FoldAscii(char c) {
  // Unsigned, so that bytes from 0x80 up sort after ASCII instead of before it.
  auto u = static_cast<unsigned char>(c);
  return (u >= 'a' && u <= 'z') ? static_cast<unsigned char>(u - 'a' + 'A') : u;
}

const std::string* KeyText(const sndChannels& rec, TwinSortKey key) {
  switch (key) {
    case kTwinSortFrequency: return &rec.Frequency;
    case kTwinSortName: return &rec.Name;
    case kTwinSortProvider: return &rec.Provider;
    default: return nullptr;
  }
}

}  // namespace

int CompareTwinText(std::string_view a, std::string_view b) {
  size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    unsigned char x = FoldAscii(a[i]), y = FoldAscii(b[i]);
    if (x != y) return x < y ? -1 : 1;
  }
  // With a common start the shorter text comes first: "Sky" against "SKY News" gives -1.
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

int tvTwinCompare(const Node* a, const Node* b, TwinSortKey key) {
  if (!a || !b) return 0;
  const std::string* x = KeyText(a->Rec, key);
  const std::string* y = KeyText(b->Rec, key);
  if (!x || !y) return 0;
  return CompareTwinText(*x, *y);
}

namespace {

// The first 8 bytes of a key, folded, as one number whose order is the
// order of the bytes (shorter keys padded with 0): most comparisons end
// there, without reaching into the records again.
uint64_t KeyPrefix(std::string_view text) {
  // "ab" gives 0x4142000000000000.
  uint64_t prefix = 0;
  for (size_t i = 0; i < 8; ++i) prefix = (prefix << 8) | (i < text.size() ? FoldAscii(text[i]) : 0u);
  return prefix;
}

// text points into the node's record, so the records must stay unchanged while sorting.
struct SortItem {
  uint64_t prefix;
  const std::string* text;
  Node* node;
};

}  // namespace

void SortTwinList(std::vector<Node*>& nodes, TwinSortKey key) {
  if (key == kTwinSortNone) return;
  std::vector<SortItem> items;
  items.reserve(nodes.size());
  static const std::string kNone;
  for (Node* node : nodes) {
    // A null node sorts as an empty text, ahead of non-empty ones.
    const std::string* text = node ? KeyText(node->Rec, key) : &kNone;
    items.push_back({KeyPrefix(*text), text, node});
  }
  // Stable, so equal keys keep the order they came in.
  std::stable_sort(items.begin(), items.end(), [](const SortItem& a, const SortItem& b) {
    if (a.prefix != b.prefix) return a.prefix < b.prefix;
    // Equal prefixes settle nothing beyond 8 bytes, so the whole texts decide.
    return CompareTwinText(*a.text, *b.text) < 0;
  });
  for (size_t i = 0; i < items.size(); ++i) nodes[i] = items[i].node;
}

std::vector<Node*> SortedTwinList(const Document& doc, TwinSortKey key) {
  std::vector<Node*> nodes;
  nodes.reserve(doc.NodeCount());
  doc.ForEach([&](Node& node) {
    if (!node.IsGroup()) nodes.push_back(&node);
  });
  SortTwinList(nodes, key);
  return nodes;
}

TwinDetails TwinDetailsOf(const sndChannels& rec) {
  TwinDetails d;
  if (IsGroupNode(rec)) return d;
  d.name = rec.Name;
  d.provider = rec.Provider;
  // A blank source (an empty field of the line) counts as none.
  if (!TrimLine(rec.Source).empty()) {
    d.source = DeliverySystemName(rec).value_or("unknown");
    // The position is filled only when the source starts with a capital S.
    if (rec.Source[0] == 'S') d.position = rec.Source;
  }
  d.polarisation = PolarisationName(rec.Polarisation);
  d.frequency = rec.Frequency;
  d.symbolrate = rec.SymbolRate;
  return d;
}

}  // namespace snd
