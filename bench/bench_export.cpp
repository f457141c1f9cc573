// Both exports of large lists, from a document already loaded.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <optional>
#include <string>

#include "export/dvb2000.h"
#include "export/kaffeine.h"
#include "model/channel_file.h"

namespace {

// channels.conf bytes: a group every 50 channels, satellite (on three known
// positions and one the table lacks), cable and terrestrial channels.
std::string ExportList(size_t channels, bool sameName) {
  static const char* const kSources[] = {"S19.2E", "S13.0E", "S28.2E", "S45.0W", "C", "T"};
  std::string out;
  out.reserve(channels * 110);
  auto num = [&](size_t v) { out += std::to_string(v); };
  for (size_t i = 0; i < channels; ++i) {
    if (i % 50 == 0) {
      out += ":Group ";
      num(i / 50);
      out += '\n';
    }
    const char* source = kSources[i % 6];
    const bool sat = source[0] == 'S';
    const size_t pid = 100 + i % 7000;
    if (sameName) {
      out += "News";
    } else {
      out += "Channel ";
      num(i);
    }
    out += ",Ch;Provider ";
    num(i % 97);
    out += ':';
    num(sat ? 10700 + i % 2000 : 306000 + i % 500);
    out += ':';
    out += sat ? "HC34M2S0" : (source[0] == 'C' ? "C0M256" : "B8C23D0G8M16T8Y0");
    out += ':';
    out += source;
    out += ":27500:";
    num(pid);
    out += "=2:";
    num(pid + 100);
    out += "=deu@3,";
    num(pid + 101);
    out += "=eng;";
    num(pid + 102);
    out += "=deu@106:";
    num(pid + 200);
    out += i % 3 ? ":0:" : ":1702,1722:";
    num(i % 65000);
    out += ":1:";
    num(1000 + i % 300);
    out += ":0\n";
  }
  return out;
}

void Load(snd::Document& doc, size_t channels, bool sameName) {
  snd::LoadChannelText(doc, ExportList(channels, sameName));
}

const snd::TextQuestion kNoAnswer = [](const std::string&, const std::string&, const std::string&) {
  return std::optional<std::string>();
};

void BM_ExportDVB2000(benchmark::State& state) {
  snd::Document doc;
  Load(doc, size_t(state.range(0)), state.range(1) != 0);
  for (auto _ : state) benchmark::DoNotOptimize(snd::DVB2000Bytes(doc));
  state.SetItemsProcessed(int64_t(state.iterations()) * state.range(0));
}
BENCHMARK(BM_ExportDVB2000)->ArgNames({"channels", "same_name"})->Args({10000, 0})->Args({100000, 0})->Args({100000, 1})->Unit(benchmark::kMillisecond);

void BM_ExportKaffeine(benchmark::State& state) {
  snd::Document doc;
  Load(doc, size_t(state.range(0)), state.range(1) != 0);
  for (auto _ : state) {
    snd::SatelliteNames names;
    benchmark::DoNotOptimize(snd::KaffeineText(doc, names, kNoAnswer));
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * state.range(0));
}
BENCHMARK(BM_ExportKaffeine)->ArgNames({"channels", "same_name"})->Args({10000, 0})->Args({100000, 0})->Args({10000, 1})->Args({100000, 1})->Unit(benchmark::kMillisecond);

// The whole command: building the bytes and writing them atomically.
void BM_ExportFiles(benchmark::State& state) {
  snd::Document doc;
  Load(doc, size_t(state.range(0)), false);
  const std::string path = (std::filesystem::temp_directory_path() / "sendora_bench_export.dvb").string();
  for (auto _ : state) {
    snd::SatelliteNames names;
    bool ok = state.range(1) ? bool(snd::ExportKaffeine(doc, path, names, kNoAnswer))
                             : bool(snd::ExportDVB2000(doc, path));
    if (!ok) state.SkipWithError("could not write the file");
  }
  std::filesystem::remove(path);
  state.SetItemsProcessed(int64_t(state.iterations()) * state.range(0));
}
BENCHMARK(BM_ExportFiles)->ArgNames({"channels", "kaffeine"})->Args({100000, 0})->Args({100000, 1})->Unit(benchmark::kMillisecond);

// A list of empty groups: each group's record looks for the next channel.
void BM_ExportDVB2000EmptyGroups(benchmark::State& state) {
  snd::Document doc;
  std::string list;
  for (int64_t i = 0; i < state.range(0); ++i) list += ":Empty " + std::to_string(i) + "\n";
  list += "Last:11836:H:S19.2E:27500:101:102:104:0:1:1:1:0\n";
  snd::LoadChannelText(doc, list);
  for (auto _ : state) benchmark::DoNotOptimize(snd::DVB2000Bytes(doc));
  state.SetItemsProcessed(int64_t(state.iterations()) * state.range(0));
}
BENCHMARK(BM_ExportDVB2000EmptyGroups)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
