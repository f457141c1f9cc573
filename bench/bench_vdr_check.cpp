// The VDR check of a whole list at 10k and 100k channels: the document as it
// would be written (each node formatted, then read the way VDR reads it,
// duplicates through one hash map), and the same for a file's bytes alone.
#include <benchmark/benchmark.h>

#include <map>
#include <string>

#include "bench/generate.h"
#include "model/channel_file.h"
#include "model/document.h"
#include "model/vdr_check.h"

namespace {

const std::string& ListBytes(size_t channels) {
  static std::map<size_t, std::string> lists;
  auto it = lists.find(channels);
  if (it == lists.end()) it = lists.emplace(channels, snd::bench::GenerateList(channels, 42)).first;
  return it->second;
}

void BM_CheckForVdr(benchmark::State& state) {
  const size_t n = static_cast<size_t>(state.range(0));
  snd::Document doc;
  snd::LoadChannelText(doc, ListBytes(n));
  size_t problems = 0;
  for (auto _ : state) {
    std::vector<snd::VdrProblem> p = snd::CheckForVdr(doc);
    problems = p.size();
    benchmark::DoNotOptimize(p.data());
  }
  state.counters["problems"] = double(problems);
  state.counters["per_channel"] =
      benchmark::Counter(double(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_CheckTextForVdr(benchmark::State& state) {
  const size_t n = static_cast<size_t>(state.range(0));
  const std::string bytes = [&] {
    snd::Document doc;
    snd::LoadChannelText(doc, ListBytes(n));
    return snd::FormatDocument(doc, false);
  }();
  size_t problems = 0;
  for (auto _ : state) {
    std::vector<snd::VdrProblem> p = snd::CheckTextForVdr(bytes);
    problems = p.size();
    benchmark::DoNotOptimize(p.data());
  }
  state.counters["problems"] = double(problems);
  state.counters["per_channel"] =
      benchmark::Counter(double(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

BENCHMARK(BM_CheckForVdr)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CheckTextForVdr)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
