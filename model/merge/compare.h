// SPDX-License-Identifier: GPL-2.0-or-later
// Two lists compared the way VDR and its timers tell channels apart: by
// channel ID. Moving one channel is one move, not a new number for every
// channel after it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/document/document.h"

namespace sendora {

enum class ListChange : uint8_t {
  Added,         // a channel only the new list has
  Removed,       // a channel only the old list has
  Changed,       // a channel of both lists with other fields
  Moved,         // a channel of both lists out of the order the two lists share
  GroupAdded,    // a group text only the new list has
  GroupRemoved,  // a group text only the old list has
};

struct ListDifference {
  ListChange change;
  const Node* before = nullptr;  // the node of the old list; none when added
  const Node* after = nullptr;   // the node of the new list; none when removed
  size_t beforeLine = 0;         // line numbers from 1, as the files have them; 0: no such node
  size_t afterLine = 0;
  std::string id;                        // a channel's ID, as VDR spells it
  std::vector<std::string_view> fields;  // Changed: the table's names of the fields that differ
};

// The differences in the new list's order, then those only the old list
// has in its order. A channel is its channel ID; of several channels with
// one ID, the n-th of the old list is the n-th of the new one. Moved are
// the channels of both lists outside a longest common subsequence of the
// two lists' channel sequences. Groups are their texts, the n-th of one
// text the n-th of the other. Lines VDR refuses are no channels and are
// not compared. Time n log n in the lists' size.
std::vector<ListDifference> compareLists(const Document& before, const Document& after);

// "added", "removed", "changed", "moved", "group-added", "group-removed".
std::string_view listChangeName(ListChange change);

// The name of a record field as the CLI's table heads its column ("SID",
// "CodeRateHP"); empty for a field that has no column.
std::string_view fieldColumnName(Field field);

}  // namespace sendora
