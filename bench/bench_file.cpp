// Loading, saving and renumbering whole lists at 10k and 100k channels, and
// the baseline a load is measured against: reading the same file and
// splitting it into lines. A counting allocator gives the memory figures.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <new>
#include <string>

#include "bench/generate.h"
#include "model/channel_file.h"
#include "model/document.h"
#include "model/record.h"
#include "model/textio.h"

// --- counting allocator: bytes live now and the most live since a reset ---
namespace {
std::atomic<size_t> g_live{0};
std::atomic<size_t> g_peak{0};

void* CountedAlloc(size_t size) {
  // The size is kept in front of the block so that delete can count it off.
  constexpr size_t kHead = alignof(std::max_align_t);
  void* raw = std::malloc(size + kHead);
  if (!raw) throw std::bad_alloc();
  *static_cast<size_t*>(raw) = size;
  const size_t live = g_live.fetch_add(size, std::memory_order_relaxed) + size;
  size_t peak = g_peak.load(std::memory_order_relaxed);
  while (live > peak && !g_peak.compare_exchange_weak(peak, live, std::memory_order_relaxed)) {
  }
  return static_cast<char*>(raw) + kHead;
}

void CountedFree(void* p) {
  if (!p) return;
  constexpr size_t kHead = alignof(std::max_align_t);
  char* raw = static_cast<char*>(p) - kHead;
  g_live.fetch_sub(*reinterpret_cast<size_t*>(raw), std::memory_order_relaxed);
  std::free(raw);
}

void ResetPeak() { g_peak.store(g_live.load()); }
}  // namespace

void* operator new(size_t size) { return CountedAlloc(size); }
void* operator new[](size_t size) { return CountedAlloc(size); }
void operator delete(void* p) noexcept { CountedFree(p); }
void operator delete[](void* p) noexcept { CountedFree(p); }
void operator delete(void* p, size_t) noexcept { CountedFree(p); }
void operator delete[](void* p, size_t) noexcept { CountedFree(p); }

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
    const size_t before = g_live.load();
    ResetPeak();
    state.ResumeTiming();
    LoadInto(*doc, file.path);
    state.PauseTiming();
    peak = g_peak.load() - before;
    kept = g_live.load() - before;
    doc.reset();  // not timed
    state.ResumeTiming();
  }
  PerChannel(state, n);
  state.counters["peak_bytes/channel"] = static_cast<double>(peak) / static_cast<double>(n);
  state.counters["kept_bytes/channel"] = static_cast<double>(kept) / static_cast<double>(n);
  state.counters["file_bytes/channel"] = static_cast<double>(file.bytes.size()) / static_cast<double>(n);
}

void Save(benchmark::State& state, bool older) {
  const size_t n = static_cast<size_t>(state.range(0));
  const ListFile& file = Files().Get(n);
  snd::Document doc;
  LoadInto(doc, file.path);
  const std::string out = Files().TempPath(older ? "save-old" : "save");
  size_t peak = 0;
  for (auto _ : state) {
    const size_t before = g_live.load();
    ResetPeak();
    doc.SetModified(true);
    if (!snd::SaveChannelFile(doc, out, older)) std::abort();
    peak = g_peak.load() - before;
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

#define SENDORA_FILE_BENCH(fn) BENCHMARK(fn)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)
SENDORA_FILE_BENCH(BM_ReadAndSplit);
SENDORA_FILE_BENCH(BM_Load);
SENDORA_FILE_BENCH(BM_SaveCurrent);
SENDORA_FILE_BENCH(BM_SaveOlder);
SENDORA_FILE_BENCH(BM_FormatCurrent);
SENDORA_FILE_BENCH(BM_Renumber);

}  // namespace

BENCHMARK_MAIN();
