/*
 * Imports channel lines into a document, filtered, grouped and sorted as the options ask.
 * ImportSorted trims and filters the raw lines, and AddLine files each accepted one under
 * satellite, group and kind. Sorting is optional and works on these buckets; BuildTree then walks
 * them and adds headings and channels to the document. The tests work on the raw text of the
 * colon-separated fields, so no record is parsed before BuildTree.
 */
#include "model/sorted_import.h"

#include <algorithm>

#include "model/record.h"

namespace snd {

const std::array<const char*, 3> KindNames = {"Television", "Radio", "Data"};

// n counts from 1. A missing field comes back empty, which the tests below treat as different from
// "0": a line that ends before field 6 counts as television, and one that ends before field 9 as
// encrypted.
std::string_view RawLineField(std::string_view line, int n) {
  size_t start = 0;
  for (int i = 1; i < n; ++i) {
    size_t colon = line.find(':', start);
    if (colon == std::string_view::npos) return {};
    start = colon + 1;
  }
  size_t end = line.find(':', start);
  if (end == std::string_view::npos) end = line.size();
  return line.substr(start, end - start);
}

bool LineIsTV(std::string_view line) { return RawLineField(line, 6) != "0"; }

// Fields 6 and 7 are the video and audio PIDs. Video "0" with audio "120" is radio; "0" in both is
// data.
bool LineIsRadio(std::string_view line) {
  return RawLineField(line, 6) == "0" && RawLineField(line, 7) != "0";
}

int LineKind(std::string_view line) {
  if (LineIsTV(line)) return kLineTV;
  if (LineIsRadio(line)) return kLineRadio;
  return kLineData;
}

bool LineIsEncrypted(std::string_view line) { return RawLineField(line, 9) != "0"; }

// ImportSorted relies on the encryption test coming first when it counts why a line was left out.
bool SortedImporter::AcceptLine(std::string_view line) const {
  if (options_.FTAOnly && LineIsEncrypted(line)) return false;
  const bool tv = LineIsTV(line);
  const bool radio = !tv && LineIsRadio(line);
  if (options_.ImportTV && tv) return true;
  if (options_.ImportRadio && radio) return true;
  if (options_.ImportData && !tv && !radio) return true;
  return false;
}

size_t SortedImporter::FindOrAddSat(std::string_view line) {
  std::string name(RawLineField(line, 4));
  // The key is copied into the map, so name is still intact for the move below. Callers get an
  // index rather than a reference, because a growing sats_ may move its elements.
  auto [it, added] = satIndex_.try_emplace(name, sats_.size());
  if (added) sats_.push_back(TSatArray{std::move(name), {}, {}});
  return it->second;
}

// ByProvider wins over ByFrequency. The provider is what follows the first ';' of the name field,
// so "A;B" gives "B" and a name without ';' gives "NONE".
std::string SortedImporter::GroupKey(std::string_view line) const {
  if (options_.ByProvider) {
    std::string_view name = RawLineField(line, 1);
    size_t semi = name.find(';');
    if (semi == std::string_view::npos) return "NONE";
    return std::string(name.substr(semi + 1));
  }
  return std::string(RawLineField(line, 2));
}

size_t SortedImporter::FindOrAddGroup(size_t sat, std::string_view line) {
  TSatArray& bucket = sats_[sat];
  std::string key = GroupKey(line);
  auto [it, added] = bucket.GroupIndex.try_emplace(key, bucket.Groups.size());
  if (added) bucket.Groups.push_back(TGroupArray{std::move(key), {}});
  return it->second;
}

void SortedImporter::AddLine(std::string_view line) {
  size_t sat = 0;
  if (options_.BySat) {
    sat = FindOrAddSat(line);
  } else {
    if (sats_.empty()) {
      sats_.emplace_back();
      satIndex_.emplace(std::string(), 0);
    }
    sats_[0].SatName.clear();
  }
  TSatArray& bucket = sats_[sat];
  size_t group = 0;
  if (options_.ByProvider || options_.ByFrequency) {
    group = FindOrAddGroup(sat, line);
  } else if (bucket.Groups.empty()) {
    bucket.Groups.emplace_back();
    bucket.GroupIndex.emplace(std::string(), 0);
  }
  // Without ByType all kinds share the kLineTV slot. BuildTree then reads slot 0 alone, so kLineTV
  // has to be 0.
  const int kind = options_.ByType ? LineKind(line) : kLineTV;
  bucket.Groups[group].Lines[kind].emplace_back(line);
}

// Satellites keep the order in which they first appeared. Names compare as text, so frequency
// "10714" comes before "9750".
void SortedImporter::SortGroups() {
  for (TSatArray& sat : sats_) {
    // Names within a satellite are unique, so any sort gives the one
    // ascending order; std::string compares its bytes as unsigned char.
    std::sort(sat.Groups.begin(), sat.Groups.end(),
              [](const TGroupArray& a, const TGroupArray& b) { return a.GroupName < b.GroupName; });
    // The sort moved the groups, so the stored positions are rebuilt; otherwise a later AddLine
    // would file lines under the wrong group.
    sat.GroupIndex.clear();
    for (size_t i = 0; i < sat.Groups.size(); ++i) sat.GroupIndex.emplace(sat.Groups[i].GroupName, i);
  }
}

namespace {

unsigned char FoldAscii(char c) {
  unsigned char u = static_cast<unsigned char>(c);
  return (u >= 'a' && u <= 'z') ? static_cast<unsigned char>(u - 'a' + 'A') : u;
}

// Folds to upper case, which puts '_' after the letters, and compares unsigned bytes, which puts
// non-ASCII after ASCII. If one text is a prefix of the other, the shorter comes first. Lines that
// differ only in case are equal, and the stable sort keeps their input order.
bool LessIgnoringCase(const std::string& a, const std::string& b) {
  const size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    unsigned char x = FoldAscii(a[i]);
    unsigned char y = FoldAscii(b[i]);
    if (x != y) return x < y;
  }
  return a.size() < b.size();
}

}  // namespace

void SortedImporter::SortLines() {
  for (TSatArray& sat : sats_)
    for (TGroupArray& group : sat.Groups)
      for (std::vector<std::string>& lines : group.Lines)
        std::stable_sort(lines.begin(), lines.end(), LessIgnoringCase);
}

// Kind is the outermost loop, so with ByType and BySat a satellite's heading appears again under
// each kind it has lines for.
void SortedImporter::BuildTree(Document& doc) const {
  const bool byGroup = options_.ByProvider || options_.ByFrequency;
  const int kinds = options_.ByType ? 3 : 1;
  const bool imported[3] = {options_.ImportTV, options_.ImportRadio, options_.ImportData};
  for (int k = 0; k < kinds; ++k) {
    auto satHasKind = [k](const TSatArray& sat) {
      return std::any_of(sat.Groups.begin(), sat.Groups.end(),
                         [k](const TGroupArray& g) { return !g.Lines[k].empty(); });
    };
    if (options_.GroupSeparators && options_.ByType && imported[k] &&
        std::any_of(sats_.begin(), sats_.end(), satHasKind)) {
      doc.AddGroupLine(std::string(": ---- ") + KindNames[k] + " ----");
    }
    for (const TSatArray& sat : sats_) {
      if (options_.GroupSeparators && options_.BySat && satHasKind(sat))
        doc.AddGroupLine(": ---- " + sat.SatName + " ----");
      for (const TGroupArray& group : sat.Groups) {
        const std::vector<std::string>& lines = group.Lines[k];
        // Group headings do not depend on GroupSeparators, and a group with no lines of this kind
        // gets none.
        if (byGroup && !lines.empty()) doc.AddGroupLine(":" + group.GroupName);
        for (const std::string& line : lines) doc.AddChannelLine(line);
      }
    }
  }
}

// Both go together, since satIndex_ holds positions in sats_.
void SortedImporter::ReleaseBuckets() {
  sats_.clear();
  satIndex_.clear();
}

size_t SortedImportSummary::leftOut() const {
  return encrypted + leftOutByKind[kLineTV] + leftOutByKind[kLineRadio] + leftOutByKind[kLineData];
}

SortedImportSummary ImportSorted(Document& doc, const std::vector<std::string_view>& lines,
                                 const SortOptions& options) {
  SortedImportSummary summary;
  if (!options.Accepted) return summary;
  SortedImporter importer(options);
  for (std::string_view raw : lines) {
    std::string_view line = TrimLine(raw);
    // Headings of the input are dropped, because BuildTree makes its own; they are not counted as
    // channel lines.
    if (line.empty() || line.front() == ':') continue;
    ++summary.channelLines;
    if (!importer.AcceptLine(line)) {
      // The first rule of AcceptLine that rejects it is the reason.
      if (options.FTAOnly && LineIsEncrypted(line))
        ++summary.encrypted;
      else
        ++summary.leftOutByKind[size_t(LineKind(line))];
      continue;
    }
    importer.AddLine(line);
  }
  if (options.DoSort) {
    importer.SortGroups();
    importer.SortLines();
  }
  {
    // The block limits the batch to the building of the tree.
    Document::Batch batch(doc);
    importer.BuildTree(doc);
  }
  importer.ReleaseBuckets();
  return summary;
}

// The options are copied into the returned function, but summary is kept as a pointer and must
// outlive it. Null means no counts are wanted; otherwise each run overwrites the last result.
SortedImport MakeSortedImport(const SortOptions& options, SortedImportSummary* summary) {
  return [options, summary](Document& doc, const std::vector<std::string_view>& lines) {
    SortedImportSummary counted = ImportSorted(doc, lines, options);
    if (summary) *summary = counted;
  };
}

}  // namespace snd
