// Any bytes as an open list and a scan (split at the first NUL byte): the
// update either stops and leaves the list byte for byte as it was, modified
// flag included, or accounts for every channel it added and deleted. The
// same bytes through the sorted import with every tick set import exactly
// the channel lines the filter keeps.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "model/channel_file.h"
#include "model/document.h"
#include "model/record.h"
#include "model/sorted_import.h"
#include "model/textio.h"
#include "model/update_merge.h"

namespace {

void Check(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "%s\n", what);
    std::abort();
  }
}

void CheckMerge(std::string_view mine, std::string_view scan, const snd::UpdateOptions& options) {
  snd::Document doc;
  snd::LoadChannelText(doc, mine);
  const std::string before = snd::FormatDocument(doc, false);
  const size_t channels = doc.CountNodes().channels;
  snd::UpdateLogOptions log;
  log.Write = false;
  snd::MergeResult r = snd::MergeListText(doc, "scan.conf", scan, options, log);
  if (!r.status) {
    Check(snd::FormatDocument(doc, false) == before, "a stopped update changed the list");
    Check(!doc.Modified(), "a stopped update marked the list modified");
    return;
  }
  Check(doc.Modified(), "a finished update left the list unmodified");
  Check(doc.CountNodes().channels == channels + r.added - r.deleted, "channel count does not add up");
  Check(r.log.size() == 2 + r.added + r.deleted + (r.added + r.deleted == 0 ? 1 : 0), "log does not add up");
  doc.ForEach([](const snd::Node& n) {
    Check(!n.Parent || (!n.Parent->Parent && n.Parent->IsGroup()), "tree deeper than two levels");
  });
}

void CheckSortedImport(std::string_view bytes) {
  snd::SortOptions o;
  o.Accepted = o.ImportTV = o.ImportRadio = o.ImportData = o.FTAOnly = true;
  o.BySat = o.ByType = o.ByProvider = o.GroupSeparators = o.DoSort = true;
  const std::vector<std::string_view> lines = snd::SplitLines(bytes);
  size_t wanted = 0;
  snd::SortedImporter filter(o);
  for (std::string_view raw : lines) {
    std::string_view line = snd::TrimLine(raw);
    if (!line.empty() && line.front() != ':' && filter.AcceptLine(line)) ++wanted;
  }
  snd::Document doc;
  snd::ImportSorted(doc, lines, o);
  Check(doc.CountNodes().channels == wanted, "sorted import lost or invented channels");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const size_t cut = input.find('\0');
  const std::string_view mine = input.substr(0, cut);
  const std::string_view scan = cut == std::string_view::npos ? input : input.substr(cut + 1);
  snd::UpdateOptions all;
  all.Other = all.FreeAndPay = true;
  CheckMerge(mine, scan, all);
  CheckMerge(mine, scan, snd::UpdateOptions{});
  CheckSortedImport(input);
  return 0;
}
