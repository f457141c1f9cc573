// SPDX-License-Identifier: GPL-2.0-or-later
#include "model/merge/sorted_import.h"

#include <algorithm>
#include <deque>

#include "model/io/channel_file.h"
#include "model/format/channel_record.h"

namespace sendora {

// Sorts imported channel lines into buckets by satellite, group and kind, and writes them out as
// one list with heading lines. planSortedImport trims each line, asks acceptLine, files it with
// addLine and sorts if told to; applySortedImport then has buildTree walk the buckets into the
// document. The buckets hold views of the lines, so the imported text must outlive the plan.
bool SortedImporter::acceptLine(const RawLine& line) const {
  if (m_options.ftaOnly && lineIsEncrypted(line)) return false;
  const bool tv = lineIsTv(line);
  const bool radio = !tv && lineIsRadio(line);
  if (m_options.importTv && tv) return true;
  if (m_options.importRadio && radio) return true;
  if (m_options.importData && !tv && !radio) return true;
  return false;
}

size_t SortedImporter::findOrAddSat(const RawLine& line) {
  const std::string_view source = line.field(LineField::Source);
  // Lines of one satellite often follow each other, and this saves them the map lookup. The range
  // check covers the first call, when there is no bucket yet.
  if (m_lastSat < m_sats.size() && m_sats[m_lastSat].satName == source) return m_lastSat;
  std::string name(source);
  // The size before the push is the index the new bucket gets, so map and vector agree.
  auto [it, added] = m_satIndex.try_emplace(name, m_sats.size());
  if (added) m_sats.push_back(SatelliteBucket{std::move(name), {}, {}, 0});
  m_lastSat = it->second;
  return m_lastSat;
}

// By provider, "One;Two" gives "Two", "One;" gives an empty key and "One" gives "NONE". Provider
// wins when byFrequency is set as well.
std::string_view SortedImporter::groupKey(const RawLine& line) const {
  if (m_options.byProvider) {
    std::string_view name = line.field(LineField::Name);
    size_t semi = name.find(';');
    if (semi == std::string_view::npos) return "NONE";
    return name.substr(semi + 1);
  }
  return line.field(LineField::Frequency);
}

// The index belongs to the satellite, so one frequency on two satellites makes two groups.
size_t SortedImporter::findOrAddGroup(size_t sat, const RawLine& line) {
  SatelliteBucket& bucket = m_sats[sat];
  const std::string_view key = groupKey(line);
  if (bucket.lastGroup < bucket.groups.size() && bucket.groups[bucket.lastGroup].groupName == key)
    return bucket.lastGroup;
  auto [it, added] = bucket.groupIndex.try_emplace(std::string(key), bucket.groups.size());
  if (added) bucket.groups.push_back(GroupBucket{std::string(key), {}});
  bucket.lastGroup = it->second;
  return bucket.lastGroup;
}

void SortedImporter::addLine(std::string_view line, const RawLine& fields) {
  size_t sat = 0;
  if (m_options.bySat) {
    sat = findOrAddSat(fields);
  } else {
    if (m_sats.empty()) {
      m_sats.emplace_back();
      m_satIndex.emplace(std::string(), 0);
    }
    m_sats[0].satName.clear();
  }
  SatelliteBucket& bucket = m_sats[sat];
  size_t group = 0;
  if (m_options.byProvider || m_options.byFrequency) {
    group = findOrAddGroup(sat, fields);
  } else if (bucket.groups.empty()) {
    bucket.groups.emplace_back();
    bucket.groupIndex.emplace(std::string(), 0);
  }
  // Without byType every line is filed as Tv, whatever it is, and buildTree then visits a single
  // kind.
  const LineKind kind = m_options.byType ? lineKind(fields) : LineKind::Tv;
  bucket.groups[group].lines[kind].emplace_back(line);
}

// Satellites keep the order in which they first appeared; only their groups are sorted.
// Frequencies compare as text, so "11000" comes before "9000".
void SortedImporter::sortGroups() {
  for (SatelliteBucket& sat : m_sats) {
    // Names within a satellite are unique, so any sort gives the one
    // ascending order; std::string compares its bytes as unsigned char.
    std::sort(sat.groups.begin(), sat.groups.end(),
              [](const GroupBucket& a, const GroupBucket& b) { return a.groupName < b.groupName; });
    // Sorting changed the positions the index holds, so it is rebuilt. lastGroup may be stale too,
    // but findOrAddGroup compares the name before using it.
    sat.groupIndex.clear();
    for (size_t i = 0; i < sat.groups.size(); ++i) sat.groupIndex.emplace(sat.groups[i].groupName, i);
  }
}

namespace {

// Bytes outside a to z pass unchanged, so accented letters in UTF-8 are not folded and sort after
// all ASCII.
unsigned char foldAscii(char c) {
  unsigned char u = static_cast<unsigned char>(c);
  return (u >= 'a' && u <= 'z') ? static_cast<unsigned char>(u - 'a' + 'A') : u;
}

bool lessIgnoringCase(std::string_view a, std::string_view b) {
  const size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    unsigned char x = foldAscii(a[i]);
    unsigned char y = foldAscii(b[i]);
    if (x != y) return x < y;
  }
  // One name is the start of the other here, and the shorter goes first: "ab" before "ABC".
  return a.size() < b.size();
}

}  // namespace

// Stable, so lines that differ only in case keep the order they were imported in.
void SortedImporter::sortLines() {
  for (SatelliteBucket& sat : m_sats)
    for (GroupBucket& group : sat.groups)
      for (std::vector<std::string_view>& lines : group.lines.values)
        std::stable_sort(lines.begin(), lines.end(), lessIgnoringCase);
}

void SortedImporter::buildTree(Document& doc) const {
  // The list's lines in their new order (the separators and group lines
  // made here kept beside them), then added in one go.
  std::deque<std::string> made;
  std::vector<std::string_view> order;
  // order keeps a view of each made string. A deque leaves its elements in place when it grows at
  // the end; a vector would move them and break the views of short strings.
  auto groupLine = [&](std::string text) { order.push_back(made.emplace_back(std::move(text))); };
  const bool byGroup = m_options.byProvider || m_options.byFrequency;
  // With one kind only kLineKinds[0] is visited, which must be the Tv that addLine files under.
  const size_t kinds = m_options.byType ? kLineKinds.size() : 1;
  const ByLineKind<bool> imported{{m_options.importTv, m_options.importRadio, m_options.importData}};
  const ByLineKind<const char*> separator{{": ---- Television ----", ": ---- Radio ----", ": ---- Data ----"}};
  // Kind is the outermost level, so with byType and bySat a satellite that has both television and
  // radio gets a heading under each.
  for (size_t i = 0; i < kinds; ++i) {
    const LineKind k = kLineKinds[i];
    auto satHasKind = [k](const SatelliteBucket& sat) {
      return std::any_of(sat.groups.begin(), sat.groups.end(),
                         [k](const GroupBucket& g) { return !g.lines[k].empty(); });
    };
    if (m_options.groupSeparators && m_options.byType && imported[k] &&
        std::any_of(m_sats.begin(), m_sats.end(), satHasKind)) {
      groupLine(separator[k]);
    }
    for (const SatelliteBucket& sat : m_sats) {
      if (m_options.groupSeparators && m_options.bySat && satHasKind(sat))
        groupLine(": ---- " + sat.satName + " ----");
      for (const GroupBucket& group : sat.groups) {
        const std::vector<std::string_view>& lines = group.lines[k];
        // Group lines depend on the grouping alone, not on groupSeparators.
        if (byGroup && !lines.empty()) groupLine(":" + group.groupName);
        order.insert(order.end(), lines.begin(), lines.end());
      }
    }
  }
  addListLines(doc, order);
}

void SortedImporter::releaseBuckets() {
  // m_lastSat needs no reset, since findOrAddSat checks its range and name before using it.
  m_sats.clear();
  m_satIndex.clear();
}

size_t SortedImportSummary::leftOut() const {
  size_t count = encrypted;
  for (size_t byKind : leftOutByKind.values) count += byKind;
  return count;
}

// Returns an empty plan with zero counts when the options were not accepted. Otherwise
// channelLines counts refused lines too, so the number imported is channelLines less leftOut().
SortedImportPlan planSortedImport(const std::vector<std::string_view>& lines, const SortOptions& options) {
  SortedImportPlan plan(options);
  if (!options.accepted) return plan;
  SortedImportSummary& summary = plan.summary;
  SortedImporter& importer = plan.importer;
  for (std::string_view raw : lines) {
    std::string_view line = trimLine(raw);
    // Group lines of the imported text are dropped; the headings in the result are those buildTree
    // makes.
    if (line.empty() || line.front() == ':') continue;
    ++summary.channelLines;
    const RawLine fields(line);
    if (!importer.acceptLine(fields)) {
      // The first rule of acceptLine that rejects it is the reason.
      if (options.ftaOnly && lineIsEncrypted(fields))
        ++summary.encrypted;
      else
        ++summary.leftOutByKind[lineKind(fields)];
      continue;
    }
    importer.addLine(line, fields);
  }
  if (options.doSort) {
    importer.sortGroups();
    importer.sortLines();
  }
  return plan;
}

void applySortedImport(Document& doc, const SortedImportPlan& plan) {
  Document::Batch batch(doc);
  plan.importer.buildTree(doc);
}

SortedImportSummary importSorted(Document& doc, const std::vector<std::string_view>& lines,
                                 const SortOptions& options) {
  const SortedImportPlan plan = planSortedImport(lines, options);
  applySortedImport(doc, plan);
  return plan.summary;
}

// options is copied into the function, but summary stays a pointer and must be valid when the
// function runs.
SortedImport makeSortedImport(const SortOptions& options, SortedImportSummary* summary) {
  return [options, summary](Document& doc, const std::vector<std::string_view>& lines) {
    SortedImportSummary counted = importSorted(doc, lines, options);
    if (summary) *summary = counted;
  };
}

// Holds plan by reference and ignores the lines passed in, so plan and the text it was made from
// must live until the call.
SortedImport applyingSortedImport(const SortedImportPlan& plan) {
  return [&plan](Document& doc, const std::vector<std::string_view>&) { applySortedImport(doc, plan); };
}

}  // namespace sendora
