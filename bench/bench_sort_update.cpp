// Sorted import and the update merge on large lists.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/generate.h"
#include "model/channel_file.h"
#include "model/document.h"
#include "model/sorted_import.h"
#include "model/textio.h"
#include "model/update_merge.h"

namespace {

// A scan that shares 90% of the list's channels: every tenth channel line
// gets a service id of its own, so that channel is gone from the scan and a
// new one stands in its place, under the same group line.
std::string ScanOf(std::string_view list) {
  std::string out;
  out.reserve(list.size() + list.size() / 50);
  size_t channel = 0;
  for (std::string_view line : snd::SplitLines(list)) {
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
  const std::string bytes = snd::bench::GenerateList(n, 7);
  for (auto _ : state) {
    snd::Document doc;
    snd::LoadChannelText(doc, bytes);
    benchmark::DoNotOptimize(doc.First());
    state.PauseTiming();
    doc.Clear();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * n));
}
BENCHMARK(BM_PlainLoadForComparison)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// Every kind imported, grouped by satellite, type and provider (or
// frequency), with separators and sorting on.
void RunSortedImport(benchmark::State& state, bool byFrequency) {
  const size_t n = static_cast<size_t>(state.range(0));
  const std::string bytes = snd::bench::GenerateList(n, 7);
  const std::vector<std::string_view> lines = snd::SplitLines(bytes);
  snd::SortOptions o;
  o.Accepted = o.ImportTV = o.ImportRadio = o.ImportData = true;
  o.BySat = o.ByType = o.GroupSeparators = o.DoSort = true;
  (byFrequency ? o.ByFrequency : o.ByProvider) = true;
  for (auto _ : state) {
    snd::Document doc;
    snd::ImportSorted(doc, lines, o);
    doc.Renumber();
    benchmark::DoNotOptimize(doc.First());
    state.PauseTiming();
    doc.Clear();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * n));
}

void BM_SortedImportEverything(benchmark::State& state) { RunSortedImport(state, false); }
BENCHMARK(BM_SortedImportEverything)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// The same with frequency buckets instead of provider buckets.
void BM_SortedImportByFrequency(benchmark::State& state) { RunSortedImport(state, true); }
BENCHMARK(BM_SortedImportByFrequency)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// A list of n channels refreshed from a scan of n channels sharing 90% of
// them: a tenth of the list goes, a tenth of the scan is new and finds its
// group. Every kind and pay channels accepted, old channels deleted, no log.
void BM_UpdateMerge(benchmark::State& state) {
  const size_t n = static_cast<size_t>(state.range(0));
  const std::string mine = snd::bench::GenerateList(n, 7);
  const std::string scan = ScanOf(mine);
  snd::UpdateOptions o;
  o.TV = o.Radio = o.Other = o.FreeAndPay = o.Delete = true;
  snd::UpdateLogOptions log;
  log.Write = false;
  size_t added = 0, deleted = 0;
  for (auto _ : state) {
    state.PauseTiming();
    snd::Document doc;
    snd::LoadChannelText(doc, mine);
    state.ResumeTiming();
    snd::MergeResult r = snd::MergeListText(doc, "scan.conf", scan, o, log);
    added = r.added;
    deleted = r.deleted;
    state.PauseTiming();
    doc.Clear();
    state.ResumeTiming();
  }
  state.counters["added"] = static_cast<double>(added);
  state.counters["deleted"] = static_cast<double>(deleted);
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * n));
}
BENCHMARK(BM_UpdateMerge)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
