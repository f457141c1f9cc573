// SPDX-License-Identifier: GPL-2.0-or-later
// Two large lists compared by channel ID: a list against a later version of
// it with every tenth channel renamed, every hundredth gone, new channels at
// the end (as VDR appends them) and a block of channels moved to the top.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/generate.h"
#include "model/io/channel_file.h"
#include "model/merge/compare.h"
#include "model/document/document.h"

namespace {

void BM_CompareLists(benchmark::State& state) {
  const size_t n = static_cast<size_t>(state.range(0));
  sendora::Document before;
  sendora::loadChannelText(before, sendora::bench::generateList(n, 7));
  sendora::Document after;
  sendora::loadChannelText(after, sendora::bench::generateList(n, 7));
  std::vector<sendora::Node*> channels;
  after.forEach([&](sendora::Node& node) {
    if (!node.isGroup()) channels.push_back(&node);
  });
  for (size_t i = 0; i < channels.size(); ++i) {
    if (i % 100 == 3)
      after.remove(channels[i]);
    else if (i % 10 == 1)
      after.setField(channels[i], sendora::Field::Name, "Renamed");
    else if (i > channels.size() / 2 && i < channels.size() / 2 + 50)
      after.move(channels[i], nullptr, 0);
  }
  sendora::loadChannelText(after, sendora::bench::generateList(n / 100, 99));
  size_t differences = 0;
  for (auto _ : state) {
    differences = sendora::compareLists(before, after).size();
    benchmark::DoNotOptimize(differences);
  }
  state.counters["differences"] = double(differences);
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * n));
}
BENCHMARK(BM_CompareLists)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
