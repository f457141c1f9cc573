// Loading, saving and renumbering whole lists at 10k and 100k channels, and
// the baseline a load is measured against: reading the same file and
// splitting it into lines. A counting allocator gives the memory figures.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/alloc_count.h"
#include "bench/generate.h"
#include "model/channel_file.h"
#include "model/document.h"
#include "model/record.h"
#include "model/textio.h"

namespace {

// One generated list per size, written once to a temporary file.
struct ListFile {
  std::string bytes;
  std::string path;
};

class TempFiles {
 public:
  ~TempFiles() {
    std::error_code ec;
    for (auto& [n, file] : files_) std::filesystem::remove(file.path, ec);
    for (const auto& path : extra_) std::filesystem::remove(path, ec);
  }
  const ListFile& Get(size_t channels) {
    auto it = files_.find(channels);
    if (it != files_.end()) return it->second;
    ListFile file;
    file.bytes = snd::bench::GenerateList(channels, 42);
    file.path = TempPath("list-" + std::to_string(channels));
    if (!snd::WriteFileAtomic(file.path, file.bytes)) std::abort();
    return files_.emplace(channels, std::move(file)).first->second;
  }
  std::string TempPath(const std::string& what) {
    auto path = std::filesystem::temp_directory_path() /
                ("sendora-bench-" + std::to_string(getpid()) + "-" + what + ".conf");
    extra_.push_back(path.string());
    return path.string();
  }

 private:
  std::map<size_t, ListFile> files_;
  std::vector<std::string> extra_;
};

TempFiles& Files() {
  static TempFiles files;
  return files;
}

void PerChannel(benchmark::State& state, size_t channels) {
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * channels));
  // Seconds per channel (shown in the unit benchmark picks).
  state.counters["time/channel"] = benchmark::Counter(static_cast<double>(channels),
                                                      benchmark::Counter::kIsIterationInvariantRate |
                                                          benchmark::Counter::kInvert);
}

void LoadInto(snd::Document& doc, const std::string& path) {
  if (!snd::LoadChannelFile(doc, path)) std::abort();
}

void BM_ReadAndSplit(benchmark::State& state) {
  const size_t n = static_cast<size_t>(state.range(0));
  const ListFile& file = Files().Get(n);
  for (auto _ : state) {
    std::string bytes;
    if (!snd::ReadWholeFile(file.path, bytes)) std::abort();
    auto lines = snd::SplitLines(bytes);
    size_t nonEmpty = 0;
    for (auto line : lines) nonEmpty += !snd::TrimLine(line).empty();
    benchmark::DoNotOptimize(nonEmpty);
  }
  PerChannel(state, n);
}

void BM_Load(benchmark::State& state) {
  const size_t n = static_cast<size_t>(state.range(0));
  const ListFile& file = Files().Get(n);
  size_t peak = 0;
  size_t kept = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto doc = std::make_unique<snd::Document>();
    const size_t before = snd::bench::LiveBytes();
    snd::bench::ResetPeakBytes();
    state.ResumeTiming();
    LoadInto(*doc, file.path);
    state.PauseTiming();
    peak = snd::bench::PeakBytes() - before;
    kept = snd::bench::LiveBytes() - before;
    doc.reset();  // not timed
    state.ResumeTiming();
  }
  PerChannel(state, n);
  state.counters["peak_bytes/channel"] = static_cast<double>(peak) / static_cast<double>(n);
  state.counters["kept_bytes/channel"] = static_cast<double>(kept) / static_cast<double>(n);
  state.counters["file_bytes/channel"] = static_cast<double>(file.bytes.size()) / static_cast<double>(n);
}

// The look Open takes at a file before it reads it: how many of its lines
// VDR cannot read (it stops once most are known to be channel lines).
void BM_CountChannelLines(benchmark::State& state) {
  const size_t n = static_cast<size_t>(state.range(0));
  const ListFile& file = Files().Get(n);
  for (auto _ : state) benchmark::DoNotOptimize(snd::countChannelLines(file.bytes).notChannel);
  PerChannel(state, n);
}

void Save(benchmark::State& state, bool older) {
  const size_t n = static_cast<size_t>(state.range(0));
  const ListFile& file = Files().Get(n);
  snd::Document doc;
  LoadInto(doc, file.path);
  const std::string out = Files().TempPath(older ? "save-old" : "save");
  size_t peak = 0;
  for (auto _ : state) {
    const size_t before = snd::bench::LiveBytes();
    snd::bench::ResetPeakBytes();
    doc.SetModified(true);
    if (!snd::SaveChannelFile(doc, out, older)) std::abort();
    peak = snd::bench::PeakBytes() - before;
  }
  PerChannel(state, n);
  state.counters["peak_bytes/channel"] = static_cast<double>(peak) / static_cast<double>(n);
}

void BM_SaveCurrent(benchmark::State& state) { Save(state, false); }
void BM_SaveOlder(benchmark::State& state) { Save(state, true); }

// The bytes of a save without the file system: what the save costs in the
// program itself.
void BM_FormatCurrent(benchmark::State& state) {
  const size_t n = static_cast<size_t>(state.range(0));
  snd::Document doc;
  LoadInto(doc, Files().Get(n).path);
  for (auto _ : state) {
    std::string bytes = snd::FormatDocument(doc, false);
    benchmark::DoNotOptimize(bytes.data());
  }
  PerChannel(state, n);
}

void BM_Renumber(benchmark::State& state) {
  const size_t n = static_cast<size_t>(state.range(0));
  snd::Document doc;
  LoadInto(doc, Files().Get(n).path);
  for (auto _ : state) {
    doc.Renumber();
    benchmark::ClobberMemory();
  }
  PerChannel(state, n);
}

#define SENDORA_FILE_BENCH(fn) \
  BENCHMARK(fn)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime()
SENDORA_FILE_BENCH(BM_ReadAndSplit);
SENDORA_FILE_BENCH(BM_Load);
SENDORA_FILE_BENCH(BM_CountChannelLines);
SENDORA_FILE_BENCH(BM_SaveCurrent);
SENDORA_FILE_BENCH(BM_SaveOlder);
SENDORA_FILE_BENCH(BM_FormatCurrent);
SENDORA_FILE_BENCH(BM_Renumber);

}  // namespace
