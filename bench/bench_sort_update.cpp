// Sorted import and the update merge on large lists.
#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "model/channel_file.h"
#include "model/document.h"
#include "model/sorted_import.h"
#include "model/textio.h"
#include "model/update_merge.h"

namespace {

// Channel number i of a synthetic list: the same i gives the same channel
// (same channel ID) in every list, so two ranges of i overlap as a user's
// list and a newer scan do. A group line every 50 channels.
std::string ChannelRange(size_t first, size_t last, unsigned seed) {
  static const char* const kSources[] = {"S19.2E", "S13.0E", "S28.2E", "C", "T"};
  std::string out;
  out.reserve((last - first) * 110);
  for (size_t i = first; i < last; ++i) {
    std::mt19937 rng(static_cast<unsigned>(i) * 2654435761u + seed);
    if (i % 50 == 0) out += ":Group " + std::to_string(i / 50) + "\n";
    const unsigned r = rng();
    const char* source = kSources[r % 5];
    const bool sat = source[0] == 'S';
    const unsigned kind = (r >> 4) % 10;  // 7 TV, 2 radio, 1 data
    const std::string vpid = kind < 7 ? std::to_string(100 + r % 7000) : "0";
    const std::string apid = kind < 9 ? std::to_string(200 + (r >> 8) % 7000) + "=deu" : "0";
    const std::string caid = (r >> 12) % 3 == 0 ? "1702,1833" : "0";
    const std::string freq = std::to_string(sat ? 10700 + (r >> 14) % 2000 : 306000 + (r >> 14) % 500 * 8000);
    out += "Channel " + std::to_string(rng() % 100000) + "," + "C" + std::to_string(i) + ";Provider " +
           std::to_string((r >> 20) % 60) + ":" + freq + ":" + (sat ? "HC34M2S0" : "B8C23D0G8M64T8Y0") + ":" +
           source + ":" + (sat ? "27500" : "6900") + ":" + vpid + ":" + apid + ":" + std::to_string(i % 8000) +
           ":" + caid + ":" + std::to_string(i % 60000 + 1) + ":" + std::to_string(1 + i / 60000) + ":" +
           std::to_string(1000 + i % 400) + ":0\n";
  }
  return out;
}

// For comparison: the same list opened plainly.
void BM_PlainLoadForComparison(benchmark::State& state) {
  const size_t n = static_cast<size_t>(state.range(0));
  const std::string bytes = ChannelRange(0, n, 7);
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

void BM_SortedImportEverything(benchmark::State& state) {
  const size_t n = static_cast<size_t>(state.range(0));
  const std::string bytes = ChannelRange(0, n, 7);
  const std::vector<std::string_view> lines = snd::SplitLines(bytes);
  snd::SortOptions o;
  o.Accepted = o.ImportTV = o.ImportRadio = o.ImportData = true;
  o.BySat = o.ByType = o.ByProvider = o.GroupSeparators = o.DoSort = true;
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
BENCHMARK(BM_SortedImportEverything)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// The same with frequency buckets instead of provider buckets.
void BM_SortedImportByFrequency(benchmark::State& state) {
  const size_t n = static_cast<size_t>(state.range(0));
  const std::string bytes = ChannelRange(0, n, 7);
  const std::vector<std::string_view> lines = snd::SplitLines(bytes);
  snd::SortOptions o;
  o.Accepted = o.ImportTV = o.ImportRadio = o.ImportData = true;
  o.BySat = o.ByType = o.ByFrequency = o.GroupSeparators = o.DoSort = true;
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
BENCHMARK(BM_SortedImportByFrequency)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// A list of n channels refreshed from a scan of n channels sharing 90% of
// them: a tenth of the list goes, a tenth of the scan is new. Every kind and
// pay channels accepted, old channels deleted, no log.
void BM_UpdateMerge(benchmark::State& state) {
  const size_t n = static_cast<size_t>(state.range(0));
  const std::string mine = ChannelRange(0, n, 7);
  const std::string scan = ChannelRange(n / 10, n + n / 10, 7);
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
