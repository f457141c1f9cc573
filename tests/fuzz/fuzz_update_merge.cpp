// SPDX-License-Identifier: GPL-2.0-or-later
// Any bytes as an open list and a scan (split at the first NUL byte): the
// update either stops and leaves the list byte for byte as it was, modified
// flag included, or accounts for every channel it added and deleted; with
// only some of its boxes ticked, Undo gives the list back byte for byte. The
// same bytes through the sorted import with every tick set import exactly
// the channel lines the filter keeps.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "model/channel_file.h"
#include "model/document.h"
#include "model/channel_record.h"
#include "model/sorted_import.h"
#include "model/textio.h"
#include "model/undo.h"
#include "model/update_merge.h"

namespace {

void check(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "%s\n", what);
    std::abort();
  }
}

// before: the list as loaded from mine and saved; made by the first call
// (a load depends on the bytes alone).
void checkMerge(std::string_view mine, std::string_view scan, const sendora::UpdateOptions& options,
                std::optional<std::string>& before) {
  sendora::Document doc;
  sendora::loadChannelText(doc, mine);
  if (!before) before = sendora::formatDocument(doc, false);
  // Lines VDR refuses are kept (and counted as kept) like channels.
  const size_t channels = doc.countNodes().channels + doc.countNodes().refused;
  sendora::UpdatePlan plan = sendora::planUpdate(doc, "scan.conf", scan, options);
  check(sendora::formatDocument(doc, false) == *before && !doc.modified(), "planning an update changed the list");
  if (plan.status) check(plan.deleting.size() == plan.result.deleted, "the plan's deletions do not add up");
  sendora::MergeResult r = sendora::applyUpdate(doc, std::move(plan));
  if (!r.status) {
    check(sendora::formatDocument(doc, false) == *before, "a stopped update changed the list");
    check(!doc.modified(), "a stopped update marked the list modified");
    return;
  }
  check(doc.modified(), "a finished update left the list unmodified");
  check(doc.countNodes().channels + doc.countNodes().refused == channels + r.added - r.deleted,
        "channel count does not add up");
  check(r.log.size() == 2 + r.leftOut + r.added + r.deleted + (r.added + r.deleted == 0 ? 1 : 0),
        "log does not add up");
  doc.forEach([&doc](const sendora::Node& n) {
    check(!n.parent || (!n.parent->parent && n.parent->isGroup()), "tree deeper than two levels");
    const sendora::NodeList& siblings = doc.childrenOf(n.parent);
    check(n.row < siblings.size() && siblings[n.row].get() == &n, "a node is not at its row");
  });
  if (const sendora::Node* target = doc.moveTarget()) check(doc.contains(target), "the move target left the list");
}

// Every other addition and deletion ticked, with the history on: the
// counts and the log add up, and Undo gives the list back byte for byte.
void checkPartialMerge(std::string_view mine, std::string_view scan, const sendora::UpdateOptions& options,
                       const std::string& before) {
  sendora::Document doc;
  sendora::loadChannelText(doc, mine);
  sendora::UndoHistory& history = doc.enableUndo();
  const size_t channels = doc.countNodes().channels + doc.countNodes().refused;
  sendora::UpdatePlan plan = sendora::planUpdate(doc, "scan.conf", scan, options);
  if (!plan.status) return;
  sendora::UpdatePlan::Selection half = plan.all();
  for (size_t i = 0; i < half.additions.size(); i += 2) half.additions[i] = false;
  for (size_t i = 1; i < half.deletions.size(); i += 2) half.deletions[i] = false;
  const size_t planned = plan.additions.size() + plan.deleting.size();
  sendora::MergeResult r = sendora::applyUpdate(doc, std::move(plan), half);
  if (!r.status) return;
  check(r.added == half.additions.size() / 2 && r.deleted == (half.deletions.size() + 1) / 2,
        "a partial update counts other than what was ticked");
  check(doc.countNodes().channels + doc.countNodes().refused == channels + r.added - r.deleted,
        "partial update: channel count does not add up");
  check(r.kept + r.deleted == channels, "partial update: kept and deleted do not add up");
  check(r.log.size() == 2 + r.leftOut + planned + (planned == 0 ? 1 : 0), "partial update: log does not add up");
  while (history.canUndo()) history.undo();
  check(sendora::formatDocument(doc, false) == before, "the undo of a partial update did not give the list back");
}

void checkSortedImport(std::string_view bytes) {
  sendora::SortOptions o;
  o.accepted = o.importTv = o.importRadio = o.importData = o.ftaOnly = true;
  o.bySat = o.byType = o.byProvider = o.groupSeparators = o.doSort = true;
  const std::vector<std::string_view> lines = sendora::splitLines(bytes);
  size_t wanted = 0;
  sendora::SortedImporter filter(o);
  for (std::string_view raw : lines) {
    std::string_view line = sendora::trimLine(raw);
    if (!line.empty() && line.front() != ':' && filter.acceptLine(line)) ++wanted;
  }
  sendora::Document doc;
  sendora::importSorted(doc, lines, o);
  check(doc.countNodes().channels + doc.countNodes().refused == wanted, "sorted import lost or invented channels");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const size_t cut = input.find('\0');
  const std::string_view mine = input.substr(0, cut);
  const std::string_view scan = cut == std::string_view::npos ? input : input.substr(cut + 1);
  sendora::UpdateOptions all;
  all.other = all.freeAndPay = true;
  std::optional<std::string> before;
  checkMerge(mine, scan, all, before);
  checkMerge(mine, scan, sendora::UpdateOptions{}, before);
  checkPartialMerge(mine, scan, all, *before);
  checkSortedImport(input);
  return 0;
}
