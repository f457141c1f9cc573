// SPDX-License-Identifier: GPL-2.0-or-later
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
#include "model/io/channel_file.h"
#include "model/vdr/line_count.h"
#include "model/document/document.h"
#include "model/format/channel_record.h"
#include "model/io/textio.h"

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
    for (auto& [n, file] : m_files) std::filesystem::remove(file.path, ec);
    for (const auto& path : m_extra) std::filesystem::remove(path, ec);
  }
  const ListFile& get(size_t channels) {
    auto it = m_files.find(channels);
    if (it != m_files.end()) return it->second;
    ListFile file;
    file.bytes = sendora::bench::generateList(channels, 42);
    file.path = tempPath("list-" + std::to_string(channels));
    if (!sendora::writeFileAtomic(file.path, file.bytes)) std::abort();
    return m_files.emplace(channels, std::move(file)).first->second;
  }
  std::string tempPath(const std::string& what) {
    auto path = std::filesystem::temp_directory_path() /
                ("sendora-bench-" + std::to_string(getpid()) + "-" + what + ".conf");
    m_extra.push_back(path.string());
    return path.string();
  }

 private:
  std::map<size_t, ListFile> m_files;
  std::vector<std::string> m_extra;
};

TempFiles& files() {
  static TempFiles files;
  return files;
}

void perChannel(benchmark::State& state, size_t channels) {
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * channels));
  // Seconds per channel (shown in the unit benchmark picks).
  state.counters["time/channel"] = benchmark::Counter(static_cast<double>(channels),
                                                      benchmark::Counter::kIsIterationInvariantRate |
                                                          benchmark::Counter::kInvert);
}

void loadInto(sendora::Document& doc, const std::string& path) {
  if (!sendora::loadChannelFile(doc, path)) std::abort();
}

void BM_ReadAndSplit(benchmark::State& state) {
  const size_t n = static_cast<size_t>(state.range(0));
  const ListFile& file = files().get(n);
  for (auto _ : state) {
    std::string bytes;
    if (!sendora::readWholeFile(file.path, bytes)) std::abort();
    auto lines = sendora::splitLines(bytes);
    size_t nonEmpty = 0;
    for (auto line : lines) nonEmpty += !sendora::trimLine(line).empty();
    benchmark::DoNotOptimize(nonEmpty);
  }
  perChannel(state, n);
}

void BM_Load(benchmark::State& state) {
  const size_t n = static_cast<size_t>(state.range(0));
  const ListFile& file = files().get(n);
  // A large list is read on several threads: the timed runs count no
  // memory, one run of its own does.
  sendora::bench::setCounting(false);
  for (auto _ : state) {
    state.PauseTiming();
    auto doc = std::make_unique<sendora::Document>();
    state.ResumeTiming();
    loadInto(*doc, file.path);
    state.PauseTiming();
    doc.reset();  // not timed
    state.ResumeTiming();
  }
  sendora::bench::setCounting(true);
  size_t peak = 0;
  size_t kept = 0;
  {
    auto doc = std::make_unique<sendora::Document>();
    const size_t before = sendora::bench::liveBytes();
    sendora::bench::resetPeakBytes();
    loadInto(*doc, file.path);
    peak = sendora::bench::peakBytes() - before;
    kept = sendora::bench::liveBytes() - before;
  }
  perChannel(state, n);
  state.counters["peak_bytes/channel"] = static_cast<double>(peak) / static_cast<double>(n);
  state.counters["kept_bytes/channel"] = static_cast<double>(kept) / static_cast<double>(n);
  state.counters["file_bytes/channel"] = static_cast<double>(file.bytes.size()) / static_cast<double>(n);
}

// The look Open takes at a file before it reads it: how many of its lines
// VDR cannot read (it stops once most are known to be channel lines).
void BM_CountChannelLines(benchmark::State& state) {
  const size_t n = static_cast<size_t>(state.range(0));
  const ListFile& file = files().get(n);
  for (auto _ : state) benchmark::DoNotOptimize(sendora::countChannelLines(file.bytes).notChannel);
  perChannel(state, n);
}

// The same look as Open takes it, on several threads.
void BM_CountChannelLinesInParallel(benchmark::State& state) {
  const size_t n = static_cast<size_t>(state.range(0));
  const ListFile& file = files().get(n);
  for (auto _ : state) benchmark::DoNotOptimize(sendora::countChannelLinesInParallel(file.bytes).notChannel);
  perChannel(state, n);
}

// The encoding Open gives the list's ASCII lines (every node's texts
// looked at), on one thread and on as many as the machine gives.
void BM_AsciiLinesTakeUtf8(benchmark::State& state) {
  const size_t n = static_cast<size_t>(state.range(0));
  sendora::Document doc;
  sendora::loadChannelText(doc, files().get(n).bytes);
  for (auto _ : state) benchmark::DoNotOptimize(sendora::asciiLinesTakeUtf8InParallel(doc, unsigned(state.range(1))));
  perChannel(state, n);
}
BENCHMARK(BM_AsciiLinesTakeUtf8)->ArgNames({"channels", "threads"})->Args({100000, 1})->Args({100000, 0})
    ->Unit(benchmark::kMillisecond)->UseRealTime();

void save(benchmark::State& state, sendora::LineForm form) {
  const size_t n = static_cast<size_t>(state.range(0));
  const ListFile& file = files().get(n);
  sendora::Document doc;
  loadInto(doc, file.path);
  const std::string out = files().tempPath(form == sendora::LineForm::BeforeVdr17 ? "save-old" : "save");
  size_t peak = 0;
  for (auto _ : state) {
    const size_t before = sendora::bench::liveBytes();
    sendora::bench::resetPeakBytes();
    doc.setModified(true);
    if (!sendora::saveChannelFile(doc, out, form)) std::abort();
    peak = sendora::bench::peakBytes() - before;
  }
  perChannel(state, n);
  state.counters["peak_bytes/channel"] = static_cast<double>(peak) / static_cast<double>(n);
}

void BM_SaveCurrent(benchmark::State& state) { save(state, sendora::LineForm::Current); }
void BM_SaveOlder(benchmark::State& state) { save(state, sendora::LineForm::BeforeVdr17); }

// The bytes of a save without the file system: what the save costs in the
// program itself.
void BM_FormatCurrent(benchmark::State& state) {
  const size_t n = static_cast<size_t>(state.range(0));
  sendora::Document doc;
  loadInto(doc, files().get(n).path);
  for (auto _ : state) {
    std::string bytes = sendora::formatDocument(doc);
    benchmark::DoNotOptimize(bytes.data());
  }
  perChannel(state, n);
}

void BM_Renumber(benchmark::State& state) {
  const size_t n = static_cast<size_t>(state.range(0));
  sendora::Document doc;
  loadInto(doc, files().get(n).path);
  for (auto _ : state) {
    doc.renumber();
    benchmark::ClobberMemory();
  }
  perChannel(state, n);
}

// The least any convert of the list does: read the file, split it into
// lines, and write the lines that are not empty back through the atomic
// file (each with its line end, a piece of 2048 lines at a time, fsync and
// rename over the file written before), with no line read into a record.
void BM_ReadSplitWrite(benchmark::State& state) {
  const size_t n = static_cast<size_t>(state.range(0));
  const ListFile& file = files().get(n);
  const std::string out = files().tempPath("copy");
  std::string piece;
  for (auto _ : state) {
    sendora::FileBytes bytes;
    if (!sendora::readWholeFile(file.path, bytes)) std::abort();
    const std::vector<std::string_view> lines = sendora::splitLines(bytes);
    sendora::AtomicFile copy;
    if (!copy.open(out)) std::abort();
    const auto put = [&] {
      if (!copy.append(piece)) std::abort();
      piece.clear();
    };
    for (size_t i = 0; i < lines.size(); ++i) {
      const std::string_view line = sendora::trimLine(lines[i]);
      if (!line.empty()) piece.append(line).append("\n");
      if (i % 2048 == 2047) put();
    }
    put();
    if (!copy.finish() || !copy.commit()) std::abort();
  }
  perChannel(state, n);
}

// A whole convert in the program: the file loaded into a new document and
// saved over the file saved before (taking the document apart is not timed).
void BM_Convert(benchmark::State& state) {
  const size_t n = static_cast<size_t>(state.range(0));
  const ListFile& file = files().get(n);
  const std::string out = files().tempPath("convert");
  sendora::bench::setCounting(false);
  for (auto _ : state) {
    auto doc = std::make_unique<sendora::Document>();
    loadInto(*doc, file.path);
    if (!sendora::saveChannelFile(*doc, out)) std::abort();
    state.PauseTiming();
    doc.reset();
    state.ResumeTiming();
  }
  sendora::bench::setCounting(true);
  perChannel(state, n);
}

// A file of nothing but two-byte lines ("ab"), none of them a channel: each
// becomes a node that keeps its line. The memory held grows with the bytes
// of the file, not with a record's fixed size.
void BM_LoadShortLines(benchmark::State& state) {
  const size_t n = static_cast<size_t>(state.range(0));
  std::string text;
  text.reserve(3 * n);
  for (size_t i = 0; i < n; ++i) text += "ab\n";
  sendora::bench::setCounting(false);
  for (auto _ : state) {
    sendora::Document doc;
    sendora::loadChannelText(doc, text);
    state.PauseTiming();
    doc.clear();  // not timed
    state.ResumeTiming();
  }
  sendora::bench::setCounting(true);
  sendora::Document doc;
  const size_t before = sendora::bench::liveBytes();
  sendora::bench::resetPeakBytes();
  sendora::loadChannelText(doc, text);
  state.counters["kept_bytes/line"] = double(sendora::bench::liveBytes() - before) / double(n);
  state.counters["peak_bytes/line"] = double(sendora::bench::peakBytes() - before) / double(n);
  state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(n));
}
BENCHMARK(BM_LoadShortLines)->Arg(500000)->Unit(benchmark::kMillisecond)->UseRealTime();

#define SENDORA_FILE_BENCH(fn) \
  BENCHMARK(fn)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime()
SENDORA_FILE_BENCH(BM_ReadAndSplit);
SENDORA_FILE_BENCH(BM_ReadSplitWrite);
SENDORA_FILE_BENCH(BM_Convert);
SENDORA_FILE_BENCH(BM_Load);
SENDORA_FILE_BENCH(BM_CountChannelLines);
SENDORA_FILE_BENCH(BM_CountChannelLinesInParallel);
SENDORA_FILE_BENCH(BM_SaveCurrent);
SENDORA_FILE_BENCH(BM_SaveOlder);
SENDORA_FILE_BENCH(BM_FormatCurrent);
SENDORA_FILE_BENCH(BM_Renumber);

}  // namespace
