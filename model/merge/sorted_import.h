// SPDX-License-Identifier: GPL-2.0-or-later
// "Open file (sorted)": a channel file imported regrouped and sorted.
//
// The file's own group lines are dropped. Every wanted channel line is filed
// into a bucket by satellite (the source field), by provider or frequency,
// and by kind (TV, radio, data); the buckets are optionally sorted and then
// written into the document as new groups, with optional separator groups.
//
// An import is planned, then applied: the plan files the lines into their
// buckets and counts what it leaves out, without a document; the caller
// tells the user about the counts and appends the plan in one batch:
//
//   SortedImportPlan plan = planSortedImport(splitLines(bytes), options);
//   SortedImport hook = applyingSortedImport(plan);
//   loadChannelText(doc, bytes, &hook);   // appends the plan and renumbers
//   report(plan.summary);
//
// importSorted and makeSortedImport do both in one go. Applying only
// appends through Document::addGroupLine / addChannelLine.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "model/io/channel_file.h"
#include "model/document/document.h"
#include "model/format/raw_line.h"

namespace sendora {

// The ticks of the "Sort by ..." dialog, as OK leaves them. The defaults are
// the dialog's state at program start.
struct SortOptions {
  bool accepted = false;  // the dialog was left with OK
  bool importTv = true;
  bool importRadio = false;
  bool importData = false;
  bool ftaOnly = false;
  bool byProvider = false;  // never together with byFrequency
  bool bySat = false;
  bool byType = false;
  bool byFrequency = false;
  bool doSort = false;  // "sort" (true) or "don't sort" (false)
  bool groupSeparators = false;
};

// One provider or frequency bucket of one satellite.
struct GroupBucket {
  std::string groupName;  // provider or frequency key; empty when grouping by neither
  // By kind; all under Tv without byType. Views into the text being
  // imported.
  ByLineKind<std::vector<std::string_view>> lines;
};

// One satellite bucket.
struct SatelliteBucket {
  std::string satName;  // the source field; empty when not grouping by satellite
  std::vector<GroupBucket> groups;  // in order of first appearance
  std::unordered_map<std::string, size_t> groupIndex;  // groupName -> index into groups
  size_t lastGroup = 0;  // that of the line filed last (the next one mostly shares it)
};

// The buckets of one import and the steps that fill, order and write them.
// Keys (satellite and group names) are compared exactly, case-sensitively.
class SortedImporter {
 public:
  explicit SortedImporter(const SortOptions& options) : m_options(options) {}

  const SortOptions& options() const { return m_options; }

  // The filter: FTA only, then the kinds to import.
  bool acceptLine(std::string_view line) const { return acceptLine(RawLine(line)); }
  bool acceptLine(const RawLine& fields) const;
  // Files the line, unchanged, into its bucket (fields: the line's own,
  // when the caller has split it already).
  void addLine(std::string_view line) { addLine(line, RawLine(line)); }
  void addLine(std::string_view line, const RawLine& fields);
  // Index of the satellite bucket of the line's source (field 4), appended
  // when new. Used only when grouping by satellite.
  size_t findOrAddSat(std::string_view line) { return findOrAddSat(RawLine(line)); }
  size_t findOrAddSat(const RawLine& fields);
  // Index of the group bucket of groupKey(line) within satellite sat,
  // appended when new. Used only when grouping by provider or frequency.
  size_t findOrAddGroup(size_t sat, std::string_view line) { return findOrAddGroup(sat, RawLine(line)); }
  size_t findOrAddGroup(size_t sat, const RawLine& fields);
  // By provider: everything after the first ";" of the name field, or
  // "NONE" when there is none. Otherwise the frequency field.
  std::string_view groupKey(std::string_view line) const { return groupKey(RawLine(line)); }
  std::string_view groupKey(const RawLine& fields) const;
  // Groups of every satellite ascending by name, byte by byte; the order of
  // the satellites never changes.
  void sortGroups();
  // Every line list by whole line, ASCII letters compared without regard to
  // case (a-z as A-Z), other bytes by value. Stable: equal lines keep their
  // file order.
  void sortLines();
  // Appends the buckets to doc: kinds, satellites, groups, channels, with the
  // separator groups the options ask for.
  void buildTree(Document& doc) const;
  // Empties the buckets.
  void releaseBuckets();

 private:
  SortOptions m_options;
  std::vector<SatelliteBucket> m_sats;
  std::unordered_map<std::string, size_t> m_satIndex;  // satName -> index into m_sats
  size_t m_lastSat = 0;  // that of the line filed last
};

// What an import left out, and why: the user is told after a sorted open.
struct SortedImportSummary {
  size_t channelLines = 0;  // lines that were neither empty nor group lines
  size_t encrypted = 0;     // "FTA only"
  ByLineKind<size_t> leftOutByKind;  // that kind was not ticked
  size_t leftOut() const;
};

// The whole import of a file's lines planned: the buckets filled and
// ordered, and what was left out. They view the lines, which must outlive
// the plan.
struct SortedImportPlan {
  explicit SortedImportPlan(const SortOptions& options) : importer(options) {}
  SortedImporter importer;
  SortedImportSummary summary;
};

// Plans the import of lines (untrimmed, as splitLines gives them). With
// options.accepted false nothing is read. Every line is trimmed (codes 0 to
// 32 at both ends); empty lines and the file's group lines are skipped.
SortedImportPlan planSortedImport(const std::vector<std::string_view>& lines, const SortOptions& options);
// Appends the plan's groups and channels to doc in one batch. Does not
// renumber (the loader does).
void applySortedImport(Document& doc, const SortedImportPlan& plan);
// The hook for loadChannelText that applies plan (made from the same
// bytes; it must outlive the hook).
SortedImport applyingSortedImport(const SortedImportPlan& plan);

// Plan and apply in one go.
SortedImportSummary importSorted(Document& doc, const std::vector<std::string_view>& lines,
                                 const SortOptions& options);

// The hook for loadChannelFile: importSorted with a copy of options; the
// summary, when given, is filled when the hook runs.
SortedImport makeSortedImport(const SortOptions& options, SortedImportSummary* summary = nullptr);

}  // namespace sendora
