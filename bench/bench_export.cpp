// SPDX-License-Identifier: GPL-2.0-or-later
// Both exports of large lists, from a document already loaded.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <optional>
#include <string>

#include "bench/generate.h"
#include "export/dvb2000.h"
#include "export/kaffeine.h"
#include "model/io/channel_file.h"

namespace {

// A generated list; with sameName every channel is called "News", so the
// Kaffeine export has to number 99,999 of them.
void load(sendora::Document& doc, size_t channels, bool sameName) {
  sendora::loadChannelText(doc, sendora::bench::generateList(channels, 1));
  if (!sameName) return;
  doc.forEach([](sendora::Node& node) {
    // The name goes straight into the record, not through the document's setField as an edit
    // would. Groups keep their own names.
    if (!node.isGroup()) node.rec.setName("News");
  });
}

// Gives back no value at once, so a timed export never waits for someone to type.
const sendora::TextQuestion kNoAnswer = [](const sendora::Message&, const sendora::Message&, const std::string&) {
  return std::optional<std::string>();
};

void BM_ExportDVB2000(benchmark::State& state) {
  sendora::Document doc;
  load(doc, size_t(state.range(0)), state.range(1) != 0);
  // The list is loaded before the loop, so only building the bytes is timed. DoNotOptimize keeps
  // the unused result from being optimized away.
  for (auto _ : state) benchmark::DoNotOptimize(sendora::dvb2000Bytes(doc));
  state.SetItemsProcessed(int64_t(state.iterations()) * state.range(0));
}
// The two 100000 runs differ only in the names, so the gap between their times is what equal names
// cost.
BENCHMARK(BM_ExportDVB2000)->ArgNames({"channels", "same_name"})->Args({10000, 0})->Args({100000, 0})->Args({100000, 1})->Unit(benchmark::kMillisecond);

void BM_ExportKaffeine(benchmark::State& state) {
  sendora::Document doc;
  load(doc, size_t(state.range(0)), state.range(1) != 0);
  for (auto _ : state) {
    // New for each pass, so no pass can start with names left by the one before. Making it is part
    // of the time.
    sendora::SatelliteNames names;
    benchmark::DoNotOptimize(sendora::kaffeineText(doc, names, kNoAnswer));
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * state.range(0));
}
BENCHMARK(BM_ExportKaffeine)->ArgNames({"channels", "same_name"})->Args({10000, 0})->Args({100000, 0})->Args({10000, 1})->Args({100000, 1})->Unit(benchmark::kMillisecond);

// The whole command: building the bytes and writing them atomically.
void BM_ExportFiles(benchmark::State& state) {
  sendora::Document doc;
  load(doc, size_t(state.range(0)), false);
  // One fixed path for both formats: from the second pass on, each export writes over the file of
  // the pass before.
  const std::string path = (std::filesystem::temp_directory_path() / "sendora_bench_export.dvb").string();
  for (auto _ : state) {
    sendora::SatelliteNames names;
    bool ok = state.range(1) ? bool(sendora::exportKaffeine(doc, path, names, kNoAnswer))
                             : bool(sendora::exportDvb2000(doc, path));
    if (!ok) state.SkipWithError("could not write the file");
  }
  std::filesystem::remove(path);
  state.SetItemsProcessed(int64_t(state.iterations()) * state.range(0));
}
// kaffeine 0 times exportDvb2000, 1 times exportKaffeine.
BENCHMARK(BM_ExportFiles)->ArgNames({"channels", "kaffeine"})->Args({100000, 0})->Args({100000, 1})->Unit(benchmark::kMillisecond);

// A list of empty groups: each group's record looks for the next channel.
void BM_ExportDVB2000EmptyGroups(benchmark::State& state) {
  sendora::Document doc;
  std::string list;
  for (int64_t i = 0; i < state.range(0); ++i) list += ":Empty " + std::to_string(i) + "\n";
  // The only channel stands after all the groups. With 100000 groups, a search starting afresh at
  // each would pass 99999 + 99998 + ... + 0 others, about 5 billion steps.
  list += "Last:11836:H:S19.2E:27500:101:102:104:0:1:1:1:0\n";
  sendora::loadChannelText(doc, list);
  for (auto _ : state) benchmark::DoNotOptimize(sendora::dvb2000Bytes(doc));
  // Items are groups here; the one channel is not counted.
  state.SetItemsProcessed(int64_t(state.iterations()) * state.range(0));
}
BENCHMARK(BM_ExportDVB2000EmptyGroups)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
