// SPDX-License-Identifier: GPL-2.0-or-later
// Undo and redo of a big step: every second channel of a 100k list removed.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include "bench/generate.h"
#include "model/io/channel_file.h"
#include "model/document/document.h"
#include "model/document/drag_drop.h"
#include "model/document/tree_commands.h"
#include "model/document/undo.h"

namespace sendora {
namespace {

const std::string& list100k() {
  static const std::string kText = bench::generateList(100000, 42);
  return kText;
}

// Loads the list and removes every second channel in list order (50k) as
// one step, a pass over each group as "Remove ..." makes it.
void removeHalf(Document& doc) {
  doc.clear();
  loadChannelText(doc, list100k());
  UndoStep step(doc, "Remove");
  Document::Batch batch(doc);
  size_t channel = 0;
  auto everySecond = [&channel](const Node& n) { return !n.isGroup() && channel++ % 2 == 1; };
  doc.removeChildrenIf(nullptr, everySecond);
  for (const NodePtr& top : doc.topLevel()) doc.removeChildrenIf(top.get(), everySecond);
  doc.renumber();
}

void BM_UndoRemoval50kOf100k(benchmark::State& state) {
  Document doc;
  UndoHistory& history = doc.enableUndo();
  for (auto _ : state) {
    state.PauseTiming();
    removeHalf(doc);
    state.ResumeTiming();
    benchmark::DoNotOptimize(history.undo());
  }
  state.counters["channels"] = double(doc.countNodes().channels);
}
BENCHMARK(BM_UndoRemoval50kOf100k)->Iterations(10)->Unit(benchmark::kMillisecond);

void BM_RedoRemoval50kOf100k(benchmark::State& state) {
  Document doc;
  UndoHistory& history = doc.enableUndo();
  for (auto _ : state) {
    state.PauseTiming();
    removeHalf(doc);
    history.undo();
    state.ResumeTiming();
    benchmark::DoNotOptimize(history.redo());
  }
  state.counters["channels"] = double(doc.countNodes().channels);
}
BENCHMARK(BM_RedoRemoval50kOf100k)->Iterations(10)->Unit(benchmark::kMillisecond);

// Several nodes at once: every second channel (50k) selected, in reverse
// order as a selection may come; arg 0 deletes them, 1 drops them on the
// last group (one move, their order kept).
void BM_SelectedHalfOf100k(benchmark::State& state) {
  Document doc;
  for (auto _ : state) {
    state.PauseTiming();
    doc.clear();
    loadChannelText(doc, list100k());
    std::vector<Node*> selected;
    size_t channel = 0;
    doc.forEach([&](Node& n) {
      if (!n.isGroup() && channel++ % 2 == 1) selected.push_back(&n);
    });
    std::reverse(selected.begin(), selected.end());
    Node* target = doc.lastTopLevel();
    state.ResumeTiming();
    if (state.range(0) == 0)
      benchmark::DoNotOptimize(deleteNodes(doc, selected));
    else
      benchmark::DoNotOptimize(dropNodes(doc, selected, target));
  }
  state.SetLabel(state.range(0) == 0 ? "delete" : "drop on the last group");
}
BENCHMARK(BM_SelectedHalfOf100k)->Arg(0)->Arg(1)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace sendora
