// SPDX-License-Identifier: GPL-2.0-or-later
// The twin view's sorted order and its channel summary.
//
// Sorted, the twin view lists every channel of the document (groups left
// out) ordered by one text field; channels with equal keys keep their
// document order.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/document/document.h"
#include "model/format/channel_record.h"

namespace sendora {

// Values of the window's TwinSortKey.
enum TwinSortKey : int {
  kTwinSortNone = 0,
  kTwinSortFrequency = 1,
  kTwinSortName = 2,
  kTwinSortProvider = 3,
};

// The combo box lists "None", "Name", "Frequency", "Provider": item 1 is the
// name key and item 2 the frequency key. Unknown items give none.
TwinSortKey twinSortKeyOfItem(int item);
int twinSortItemOfKey(TwinSortKey key);

// Byte-wise comparison with a-z taken as A-Z; a text that begins the other
// comes first. Frequencies are text too, so "9750" sorts after "12000".
int compareTwinText(std::string_view a, std::string_view b);

// <0, 0, >0. 0 for the key none and when either node is missing. By
// provider, equal providers compare by name.
int compareTwinNodes(const Node* a, const Node* b, TwinSortKey key);

// Every channel of the document in absolute order, stable-sorted by key
// (key none keeps the document order); one provider's channels by name.
std::vector<Node*> sortedTwinList(const Document& doc, TwinSortKey key);
// Stable-sorts a list of channel nodes in place.
void sortTwinList(std::vector<Node*>& nodes, TwinSortKey key);

// The summary beside the twin tree: the seven value labels.
struct TwinDetails {
  std::string name, provider, source, position, polarisation, frequency, symbolrate;
  bool operator==(const TwinDetails&) const = default;
};
// All empty for a group. Source and Position stay empty for a channel without
// a source (or a blank one); Position is the source itself for a satellite ("S...").
TwinDetails twinDetailsOf(const ChannelRecord& rec);

}  // namespace sendora
