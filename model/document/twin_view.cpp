// SPDX-License-Identifier: GPL-2.0-or-later
#include "model/document/twin_view.h"

#include <algorithm>
#include <cstdint>

#include "model/format/classify.h"

namespace sendora {

// The combo box order differs from the enum values (item 1 is the name key, whose value is 2), so
// a plain cast would swap name and frequency.
TwinSortKey twinSortKeyOfItem(int item) {
  switch (item) {
    case 1: return kTwinSortName;
    case 2: return kTwinSortFrequency;
    case 3: return kTwinSortProvider;
    default: return kTwinSortNone;
  }
}

// Inverse of twinSortKeyOfItem: items 0 to 3 survive the round trip, and a key outside the enum
// selects item 0.
int twinSortItemOfKey(TwinSortKey key) {
  switch (key) {
    case kTwinSortName: return 1;
    case kTwinSortFrequency: return 2;
    case kTwinSortProvider: return 3;
    default: return 0;
  }
}

namespace {

// Works on unsigned bytes, so bytes from 0x80 up (UTF-8 sequences) pass unchanged and sort after
// all ASCII, independent of the locale.
unsigned char foldAscii(char c) {
  auto u = static_cast<unsigned char>(c);
  return (u >= 'a' && u <= 'z') ? static_cast<unsigned char>(u - 'a' + 'A') : u;
}

// The result is a view, not a copy: the record has to stay alive and unmodified while it is used.
// No value means there is nothing to sort by.
std::optional<std::string_view> keyText(const ChannelRecord& rec, TwinSortKey key) {
  switch (key) {
    case kTwinSortFrequency: return rec.frequency();
    case kTwinSortName: return rec.name();
    case kTwinSortProvider: return rec.provider();
    default: return std::nullopt;
  }
}

}  // namespace

// Folding goes to upper case, which puts '_' (0x5F) after every letter. "abc" against "ABCD" ties
// over three bytes, then the shorter one wins: -1.
int compareTwinText(std::string_view a, std::string_view b) {
  size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    unsigned char x = foldAscii(a[i]), y = foldAscii(b[i]);
    if (x != y) return x < y ? -1 : 1;
  }
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

int compareTwinNodes(const Node* a, const Node* b, TwinSortKey key) {
  if (!a || !b) return 0;
  const std::optional<std::string_view> x = keyText(a->rec, key);
  const std::optional<std::string_view> y = keyText(b->rec, key);
  if (!x || !y) return 0;
  const int order = compareTwinText(*x, *y);
  // One provider's channels by name.
  if (order == 0 && key == kTwinSortProvider) return compareTwinText(a->rec.name(), b->rec.name());
  return order;
}

namespace {

// The first 8 bytes of a key, folded, as one number whose order is the
// order of the bytes (shorter keys padded with 0): most comparisons end
// there, without reaching into the records again.
uint64_t keyPrefix(std::string_view text) {
  uint64_t prefix = 0;
  // The first byte ends up highest: "ab" gives 0x4142000000000000. Equal prefixes don't prove
  // equal keys, so the caller still has to compare the full texts.
  for (size_t i = 0; i < 8; ++i) prefix = (prefix << 8) | (i < text.size() ? foldAscii(text[i]) : 0u);
  return prefix;
}

struct SortItem {
  uint64_t prefix;
  std::string_view text;
  Node* node;
};

}  // namespace

void sortTwinList(std::vector<Node*>& nodes, TwinSortKey key) {
  if (key == kTwinSortNone) return;
  std::vector<SortItem> items;
  items.reserve(nodes.size());
  for (Node* node : nodes) {
    const std::string_view text = node ? keyText(node->rec, key).value_or(std::string_view()) : std::string_view();
    items.push_back({keyPrefix(text), text, node});
  }
  const bool byName = key == kTwinSortProvider;  // within one provider
  // "Channel 1" and "Channel 2" share the prefix "CHANNEL ", so the full comparison decides at the
  // ninth byte. The order must agree with compareTwinNodes.
  std::stable_sort(items.begin(), items.end(), [byName](const SortItem& a, const SortItem& b) {
    if (a.prefix != b.prefix) return a.prefix < b.prefix;
    const int order = compareTwinText(a.text, b.text);
    if (order != 0 || !byName || !a.node || !b.node) return order < 0;
    return compareTwinText(a.node->rec.name(), b.node->rec.name()) < 0;
  });
  // Only the pointers in the list are rearranged; the document's tree keeps its order.
  for (size_t i = 0; i < items.size(); ++i) nodes[i] = items[i].node;
}

std::vector<Node*> sortedTwinList(const Document& doc, TwinSortKey key) {
  std::vector<Node*> nodes;
  nodes.reserve(doc.nodeCount());
  // Collected in document order, which the stable sort then keeps among equal keys.
  doc.forEach([&](Node& node) {
    if (!node.isGroup()) nodes.push_back(&node);
  });
  sortTwinList(nodes, key);
  return nodes;
}

TwinDetails twinDetailsOf(const ChannelRecord& rec) {
  TwinDetails d;
  if (isGroupNode(rec)) return d;
  d.name = rec.name();
  d.provider = rec.provider();
  // A blank source (an empty field of the line) counts as none.
  if (!trimLine(rec.source()).empty()) {
    d.source = deliverySystemName(rec).value_or("unknown");
    // The blank check above guarantees at least one character here. "S19.2E" is shown as the
    // position, while "T" leaves it empty.
    if (rec.source()[0] == 'S') d.position = rec.source();
  }
  d.polarisation = polarisationName(rec.polarisation());
  d.frequency = rec.frequency();
  d.symbolrate = rec.symbolRate();
  return d;
}

}  // namespace sendora
