// SPDX-License-Identifier: GPL-2.0-or-later
// Sorted import and the update merge on large lists.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/generate.h"
#include "model/io/channel_file.h"
#include "model/document/document.h"
#include "model/merge/sorted_import.h"
#include "model/io/textio.h"
#include "model/merge/update_merge.h"

namespace {

// A scan that shares 90% of the list's channels: every tenth channel line
// gets a service id of its own, so that channel is gone from the scan and a
// new one stands in its place, under the same group line.
std::string scanOf(std::string_view list) {
  std::string out;
  out.reserve(list.size() + list.size() / 50);
  size_t channel = 0;
  for (std::string_view line : sendora::splitLines(list)) {
    if (!line.empty() && line.front() != ':' && channel++ % 10 == 5) {
      // Field 10 (the SID) starts after the ninth ":".
      size_t at = 0;
      for (int i = 0; i < 9; ++i) at = line.find(':', at) + 1;
      out.append(line.substr(0, at)).append("9").append(line.substr(at));
    } else {
      out.append(line);
    }
    out += '\n';
  }
  return out;
}

// For comparison: the same list opened plainly.
void BM_PlainLoadForComparison(benchmark::State& state) {
  const size_t n = static_cast<size_t>(state.range(0));
  const std::string bytes = sendora::bench::generateList(n, 7);
  for (auto _ : state) {
    sendora::Document doc;
    sendora::loadChannelText(doc, bytes);
    benchmark::DoNotOptimize(doc.first());
    state.PauseTiming();
    doc.clear();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * n));
}
BENCHMARK(BM_PlainLoadForComparison)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// Every kind imported, grouped by satellite, type and provider (or
// frequency), with separators and sorting on.
void runSortedImport(benchmark::State& state, bool byFrequency) {
  const size_t n = static_cast<size_t>(state.range(0));
  const std::string bytes = sendora::bench::generateList(n, 7);
  const std::vector<std::string_view> lines = sendora::splitLines(bytes);
  sendora::SortOptions o;
  o.accepted = o.importTv = o.importRadio = o.importData = true;
  o.bySat = o.byType = o.groupSeparators = o.doSort = true;
  (byFrequency ? o.byFrequency : o.byProvider) = true;
  for (auto _ : state) {
    sendora::Document doc;
    sendora::importSorted(doc, lines, o);
    doc.renumber();
    benchmark::DoNotOptimize(doc.first());
    state.PauseTiming();
    doc.clear();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * n));
}

void BM_SortedImportEverything(benchmark::State& state) { runSortedImport(state, false); }
BENCHMARK(BM_SortedImportEverything)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// The same with frequency buckets instead of provider buckets.
void BM_SortedImportByFrequency(benchmark::State& state) { runSortedImport(state, true); }
BENCHMARK(BM_SortedImportByFrequency)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// A list of n channels refreshed from a scan of n channels sharing 90% of
// them: a tenth of the list goes, a tenth of the scan is new and finds its
// group. Every kind and pay channels accepted, old channels deleted.
// update(doc, scan, options) is timed on a fresh copy of the list each time.
template <class Update>
void runUpdate(benchmark::State& state, Update update) {
  const size_t n = static_cast<size_t>(state.range(0));
  const std::string mine = sendora::bench::generateList(n, 7);
  const std::string scan = scanOf(mine);
  sendora::UpdateOptions o;
  o.tv = o.radio = o.other = o.freeAndPay = o.deleteOld = true;
  size_t added = 0, deleted = 0;
  for (auto _ : state) {
    state.PauseTiming();
    sendora::Document doc;
    sendora::loadChannelText(doc, mine);
    state.ResumeTiming();
    sendora::MergeResult r = update(doc, scan, o);
    added = r.added;
    deleted = r.deleted;
    state.PauseTiming();
    doc.clear();
    state.ResumeTiming();
  }
  state.counters["added"] = static_cast<double>(added);
  state.counters["deleted"] = static_cast<double>(deleted);
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * n));
}

// The update in one go, no log.
void BM_UpdateMerge(benchmark::State& state) {
  sendora::UpdateLogOptions log;
  log.write = false;
  runUpdate(state, [&](sendora::Document& doc, const std::string& scan, const sendora::UpdateOptions& o) {
    return sendora::mergeListText(doc, "scan.conf", scan, o, log);
  });
}
BENCHMARK(BM_UpdateMerge)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// The same update with every other addition and deletion unticked (the
// preview's boxes): plan and apply, with the log kept.
void BM_UpdateMergeHalfTicked(benchmark::State& state) {
  runUpdate(state, [](sendora::Document& doc, const std::string& scan, const sendora::UpdateOptions& o) {
    sendora::UpdatePlan plan = sendora::planUpdate(doc, "scan.conf", scan, o);
    sendora::UpdatePlan::Selection half = plan.all();
    for (size_t i = 0; i < half.additions.size(); i += 2) half.additions[i] = false;
    for (size_t i = 0; i < half.deletions.size(); i += 2) half.deletions[i] = false;
    return sendora::applyUpdate(doc, std::move(plan), half);
  });
}
BENCHMARK(BM_UpdateMergeHalfTicked)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
