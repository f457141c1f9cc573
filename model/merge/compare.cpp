// SPDX-License-Identifier: GPL-2.0-or-later
#include "model/merge/compare.h"

#include <algorithm>
#include <unordered_map>
#include <utility>

#include "model/io/channel_file.h"
#include "model/format/channel_line.h"
#include "model/format/params.h"
#include "model/vdr/vdr_check.h"

namespace sendora {

namespace {

// The fields a channel is compared by, in the order of the table's columns
// (the parameter letters in the letter table's order go after RID).
constexpr Field kLeadingFields[] = {Field::Name,      Field::ShortName, Field::Provider, Field::Source,
                                    Field::Frequency, Field::Polarisation, Field::SymbolRate, Field::Vpid,
                                    Field::Pcr};
constexpr Field kIdFields[] = {Field::Tpid, Field::Caid, Field::Sid, Field::Nid, Field::Tid, Field::Rid};
constexpr Field kTrailingFields[] = {Field::OtherParams, Field::IptvParams, Field::MoreFields};

// A node of one list, where it is written, and what it is known by: a
// channel by its ID, a group by its text; nth counts the same ID (or text)
// before it.
struct Entry {
  const Node* node;
  size_t line;
  VdrChannelID id;
  uint32_t nth;
};

struct EntryKey {
  VdrChannelID id;
  uint32_t nth;
  bool operator==(const EntryKey&) const = default;
};
struct EntryKeyHash {
  size_t operator()(const EntryKey& k) const { return VdrChannelIDHash()(k.id) * 31 + k.nth; }
};

struct Sides {
  std::vector<Entry> channels;
  std::vector<Entry> groups;
};

// The nodes of a list in order with their line numbers.
Sides entriesOf(const Document& doc) {
  Sides sides;
  sides.channels.reserve(doc.nodeCount());
  std::unordered_map<VdrChannelID, uint32_t, VdrChannelIDHash> seen;
  seen.reserve(doc.nodeCount());
  std::unordered_map<std::string_view, uint32_t> seenGroups;
  size_t line = 0;
  std::string written;
  doc.forEach([&](const Node& node) {
    line += blankLinesBefore(node) + 1;
    if (node.isGroup()) {
      sides.groups.push_back({&node, line, {}, seenGroups[node.text]++});
      return;
    }
    // The ID VDR gives the line as it is written; a line it refuses has none.
    written.clear();
    appendWrittenLine(written, node);
    const VdrLineReading r = readLineAsVdr(written);
    if (r.what != VdrLineReading::What::Channel) return;
    sides.channels.push_back({&node, line, r.id, seen[r.id]++});
  });
  return sides;
}

// For each of keys (distinct numbers), whether it belongs to one longest
// increasing subsequence: patience sorting with links back, n log n.
std::vector<bool> longestIncreasing(const std::vector<size_t>& keys) {
  std::vector<size_t> tails;  // positions in keys ending the best run of each length
  std::vector<size_t> back(keys.size(), SIZE_MAX);
  for (size_t i = 0; i < keys.size(); ++i) {
    const auto at = std::lower_bound(tails.begin(), tails.end(), keys[i],
                                     [&](size_t pos, size_t key) { return keys[pos] < key; });
    if (at != tails.begin()) back[i] = *(at - 1);
    if (at == tails.end())
      tails.push_back(i);
    else
      *at = i;
  }
  std::vector<bool> in(keys.size(), false);
  for (size_t i = tails.empty() ? SIZE_MAX : tails.back(); i != SIZE_MAX; i = back[i]) in[i] = true;
  return in;
}

std::vector<std::string_view> changedFields(const ChannelRecord& a, const ChannelRecord& b) {
  std::vector<std::string_view> fields;
  const auto compare = [&](Field f) {
    if (a.field(f) != b.field(f)) fields.push_back(fieldColumnName(f));
  };
  for (Field f : kLeadingFields) compare(f);
  if (!(a.apids() == b.apids())) fields.push_back("APIDs");
  if (!(a.dpids() == b.dpids())) fields.push_back("DPIDs");
  for (Field f : kIdFields) compare(f);
  for (const ParamLetter& l : paramLetters()) compare(l.field);
  for (Field f : kTrailingFields) compare(f);
  return fields;
}

}  // namespace

std::string_view fieldColumnName(Field field) {
  switch (field) {
    case Field::Name: return "Name";
    case Field::ShortName: return "ShortName";
    case Field::Provider: return "Provider";
    case Field::Source: return "Source";
    case Field::Frequency: return "Frequency";
    case Field::Polarisation: return "Polarisation";
    case Field::SymbolRate: return "SymbolRate";
    case Field::Vpid: return "VPID";
    case Field::Pcr: return "PCR";
    case Field::Tpid: return "TPID";
    case Field::Caid: return "CAID";
    case Field::Sid: return "SID";
    case Field::Nid: return "NID";
    case Field::Tid: return "TID";
    case Field::Rid: return "RID";
    case Field::OtherParams: return "OtherParams";
    case Field::IptvParams: return "IPTVParams";
    case Field::MoreFields: return "MoreFields";
    case Field::Verbatim: return {};
    default: break;
  }
  for (const ParamLetter& l : paramLetters())
    if (l.field == field) return l.column;
  return {};
}

std::string_view listChangeName(ListChange change) {
  switch (change) {
    case ListChange::Added: return "added";
    case ListChange::Removed: return "removed";
    case ListChange::Changed: return "changed";
    case ListChange::Moved: return "moved";
    case ListChange::GroupAdded: return "group-added";
    case ListChange::GroupRemoved: return "group-removed";
  }
  return {};
}

std::vector<ListDifference> compareLists(const Document& before, const Document& after) {
  Sides old = entriesOf(before);
  Sides now = entriesOf(after);

  std::unordered_map<EntryKey, size_t, EntryKeyHash> oldChannel;
  oldChannel.reserve(old.channels.size());
  for (size_t i = 0; i < old.channels.size(); ++i) oldChannel.emplace(EntryKey{old.channels[i].id, old.channels[i].nth}, i);
  std::unordered_map<std::string, size_t> oldGroup;
  const auto groupKey = [](const Entry& e) { return e.node->text + '\0' + std::to_string(e.nth); };
  for (size_t i = 0; i < old.groups.size(); ++i) oldGroup.emplace(groupKey(old.groups[i]), i);

  // Each new channel's partner in the old list (SIZE_MAX: none), and which
  // of the matched ones keep the order both lists share.
  std::vector<size_t> partner(now.channels.size(), SIZE_MAX);
  std::vector<bool> oldMatched(old.channels.size(), false);
  std::vector<size_t> matchedOld;
  for (size_t i = 0; i < now.channels.size(); ++i) {
    if (auto it = oldChannel.find(EntryKey{now.channels[i].id, now.channels[i].nth}); it != oldChannel.end()) {
      partner[i] = it->second;
      oldMatched[it->second] = true;
      matchedOld.push_back(it->second);
    }
  }
  const std::vector<bool> inOrder = longestIncreasing(matchedOld);
  std::vector<bool> groupMatched(old.groups.size(), false);
  std::vector<bool> newGroupMatched(now.groups.size(), false);
  for (size_t i = 0; i < now.groups.size(); ++i) {
    if (auto it = oldGroup.find(groupKey(now.groups[i])); it != oldGroup.end()) {
      groupMatched[it->second] = true;
      newGroupMatched[i] = true;
    }
  }

  std::vector<ListDifference> out;
  const auto idOf = [](const Entry& e) { return vdrChannelIdText(e.id); };
  // The new list in order: its groups and channels merged by line.
  size_t g = 0;
  size_t matched = 0;
  const auto flushGroupsBefore = [&](size_t line) {
    for (; g < now.groups.size() && now.groups[g].line < line; ++g)
      if (!newGroupMatched[g])
        out.push_back({ListChange::GroupAdded, nullptr, now.groups[g].node, 0, now.groups[g].line, {}, {}});
  };
  for (size_t i = 0; i < now.channels.size(); ++i) {
    const Entry& e = now.channels[i];
    flushGroupsBefore(e.line);
    if (partner[i] == SIZE_MAX) {
      out.push_back({ListChange::Added, nullptr, e.node, 0, e.line, idOf(e), {}});
      continue;
    }
    const Entry& o = old.channels[partner[i]];
    if (std::vector<std::string_view> fields = changedFields(o.node->rec, e.node->rec); !fields.empty())
      out.push_back({ListChange::Changed, o.node, e.node, o.line, e.line, idOf(e), std::move(fields)});
    if (!inOrder[matched]) out.push_back({ListChange::Moved, o.node, e.node, o.line, e.line, idOf(e), {}});
    ++matched;
  }
  flushGroupsBefore(SIZE_MAX);

  // Then what only the old list has, in its order.
  size_t og = 0;
  const auto flushOldGroupsBefore = [&](size_t line) {
    for (; og < old.groups.size() && old.groups[og].line < line; ++og)
      if (!groupMatched[og])
        out.push_back({ListChange::GroupRemoved, old.groups[og].node, nullptr, old.groups[og].line, 0, {}, {}});
  };
  for (size_t i = 0; i < old.channels.size(); ++i) {
    flushOldGroupsBefore(old.channels[i].line);
    if (!oldMatched[i])
      out.push_back(
          {ListChange::Removed, old.channels[i].node, nullptr, old.channels[i].line, 0, idOf(old.channels[i]), {}});
  }
  flushOldGroupsBefore(SIZE_MAX);
  return out;
}

}  // namespace sendora
