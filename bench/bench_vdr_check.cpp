// SPDX-License-Identifier: GPL-2.0-or-later
// The VDR check of a whole list at 10k and 100k channels: the document as it
// would be written (each node formatted, then read the way VDR reads it,
// duplicates through one hash map), and the same for a file's bytes alone.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <unordered_set>
#include <vector>
#include <string>

#include "bench/generate.h"
#include "model/io/channel_file.h"
#include "model/document/document.h"
#include "model/vdr/vdr_check.h"
#include "model/vdr/vdr_timers.h"

namespace {

const std::string& listBytes(size_t channels) {
  static std::map<size_t, std::string> lists;
  auto it = lists.find(channels);
  if (it == lists.end()) it = lists.emplace(channels, sendora::bench::generateList(channels, 42)).first;
  return it->second;
}

void BM_CheckForVdr(benchmark::State& state) {
  const size_t n = static_cast<size_t>(state.range(0));
  sendora::Document doc;
  sendora::loadChannelText(doc, listBytes(n));
  size_t problems = 0;
  for (auto _ : state) {
    std::vector<sendora::VdrProblem> p = sendora::checkForVdr(doc);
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
    sendora::Document doc;
    sendora::loadChannelText(doc, listBytes(n));
    return sendora::formatDocument(doc);
  }();
  size_t problems = 0;
  for (auto _ : state) {
    std::vector<sendora::VdrProblem> p = sendora::checkTextForVdr(bytes);
    problems = p.size();
    benchmark::DoNotOptimize(p.data());
  }
  state.counters["problems"] = double(problems);
  state.counters["per_channel"] =
      benchmark::Counter(double(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// A timers.conf of 1000 timers on every n/1000-th channel of the list, a
// tenth of them on IDs the list does not have.
sendora::VdrTimersFile timersFor(const sendora::Document& doc) {
  const sendora::VdrListReading list = sendora::readListAsVdr(doc);
  std::string bytes;
  const size_t step = std::max<size_t>(1, list.channels.size() / 1000);
  for (size_t i = 0, k = 0; i < list.channels.size(); i += step, ++k) {
    sendora::VdrChannelID id = list.channels[i].id;
    if (k % 10 == 0) id.sid += 70000;
    bytes += "1:" + sendora::vdrChannelIdText(id) + ":2026-12-30:2015:2145:50:99:Timer " + std::to_string(k) + ":\n";
  }
  return sendora::readTimersText(bytes);
}

// What the Info page's count needs after a change: which channel each timer has.
void BM_BindTimers(benchmark::State& state) {
  const size_t n = static_cast<size_t>(state.range(0));
  sendora::Document doc;
  sendora::loadChannelText(doc, listBytes(n));
  const sendora::VdrTimersFile timers = timersFor(doc);
  for (auto _ : state) {
    sendora::TimerBinding b = sendora::bindTimers(doc, timers);
    benchmark::DoNotOptimize(b.channelOf.data());
  }
  state.counters["timers"] = double(timers.timers.size());
}

// The two halves of a binding: the list read as VDR reads it (on one
// thread, and on as many as the machine gives, up to eight), and the
// channels looked up for the timers.
void BM_ReadListAsVdr(benchmark::State& state) {
  const size_t n = static_cast<size_t>(state.range(0));
  sendora::Document doc;
  sendora::loadChannelText(doc, listBytes(n));
  for (auto _ : state) {
    sendora::VdrListReading list = sendora::readListAsVdr(doc, unsigned(state.range(1)));
    benchmark::DoNotOptimize(list.channels.data());
  }
}

void BM_BindTimersToReading(benchmark::State& state) {
  const size_t n = static_cast<size_t>(state.range(0));
  sendora::Document doc;
  sendora::loadChannelText(doc, listBytes(n));
  const sendora::VdrTimersFile timers = timersFor(doc);
  const sendora::VdrListReading list = sendora::readListAsVdr(doc);
  for (auto _ : state) {
    sendora::TimerBinding b = sendora::bindTimers(list, timers);
    benchmark::DoNotOptimize(b.channelOf.data());
  }
}

// The question before a removal: every seventh channel leaves.
void BM_TimersLosingChannel(benchmark::State& state) {
  const size_t n = static_cast<size_t>(state.range(0));
  sendora::Document doc;
  sendora::loadChannelText(doc, listBytes(n));
  const sendora::VdrTimersFile timers = timersFor(doc);
  std::unordered_set<const sendora::Node*> leaving;
  size_t i = 0;
  doc.forEach([&](const sendora::Node& node) {
    if (!node.isGroup() && i++ % 7 == 0) leaving.insert(&node);
  });
  size_t lost = 0;
  for (auto _ : state) {
    std::vector<size_t> l = sendora::timersLosingChannel(doc, timers, leaving);
    lost = l.size();
    benchmark::DoNotOptimize(l.data());
  }
  state.counters["lost"] = double(lost);
}

BENCHMARK(BM_CheckForVdr)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CheckTextForVdr)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_BindTimers)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ReadListAsVdr)->ArgNames({"channels", "threads"})->Args({100000, 1})->Args({100000, 0})
    ->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_BindTimersToReading)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_TimersLosingChannel)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
