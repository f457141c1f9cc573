// SPDX-License-Identifier: GPL-2.0-or-later
// The list operations of the tree commands and the removal menu on big lists.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "bench/generate.h"
#include "model/io/channel_file.h"
#include "model/document/document.h"
#include "model/document/drag_drop.h"
#include "model/document/tree_commands.h"

namespace sendora {
namespace {

// A parsed list that is cheap to rebuild for every round of a benchmark that
// destroys it.
class ListTemplate {
 public:
  // With bigGroup, the second group takes the channels of the groups after
  // it until it holds that many.
  explicit ListTemplate(const std::string& text, size_t bigGroup = 0) {
    Document doc;
    loadChannelText(doc, text);
    for (const NodePtr& top : doc.topLevel()) {
      const bool merge = bigGroup && m_entries.size() == 2 && top->isGroup() &&
                         m_entries[1].children.size() < bigGroup;
      if (!merge) m_entries.push_back(Entry{top->text, top->rec, {}});
      for (const NodePtr& c : top->children()) m_entries.back().children.emplace_back(c->text, c->rec);
    }
  }
  void build(Document& doc) const {
    doc.clear();
    for (const Entry& e : m_entries) {
      Node* top = doc.append(nullptr, makeNode(e.text, e.rec));
      NodeList children;
      children.reserve(e.children.size());
      for (const auto& [text, rec] : e.children) children.push_back(makeNode(text, rec));
      doc.insertMany(top, 0, std::move(children));
    }
    doc.renumber();
  }

 private:
  struct Entry {
    std::string text;
    ChannelRecord rec;
    std::vector<std::pair<std::string, ChannelRecord>> children;
  };
  std::vector<Entry> m_entries;
};

const ListTemplate& listTemplate(size_t channels) {
  static const ListTemplate kT10k(bench::generateList(10000, 42));
  static const ListTemplate kT100k(bench::generateList(100000, 42));
  return channels >= 100000 ? kT100k : kT10k;
}

void BM_RemoveKind(benchmark::State& state) {
  const ListTemplate& t = listTemplate(size_t(state.range(0)));
  Document doc;
  for (auto _ : state) {
    state.PauseTiming();
    t.build(doc);
    state.ResumeTiming();
    benchmark::DoNotOptimize(removeKind(doc, ChannelKind::Radio));
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * state.range(0));
}
BENCHMARK(BM_RemoveKind)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_RemoveSource(benchmark::State& state) {
  const ListTemplate& t = listTemplate(size_t(state.range(0)));
  Document doc;
  for (auto _ : state) {
    state.PauseTiming();
    t.build(doc);
    state.ResumeTiming();
    benchmark::DoNotOptimize(removeSource(doc, "S13.0E"));  // a fifth of the channels
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * state.range(0));
}
BENCHMARK(BM_RemoveSource)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// 10k copied channels pasted before a channel in the middle of the list.
void BM_Paste10k(benchmark::State& state) {
  const ListTemplate& t = listTemplate(size_t(state.range(0)));
  Document doc;
  Clipboard clip;
  {
    t.build(doc);
    for (const NodePtr& top : doc.topLevel()) {
      for (const NodePtr& c : top->children()) {
        if (clip.size() < 10000) clip.append(copyRecord(*c));
      }
    }
  }
  for (auto _ : state) {
    state.PauseTiming();
    t.build(doc);
    Node* middle = doc.topLevel()[doc.topLevel().size() / 2]->children()[10].get();
    state.ResumeTiming();
    benchmark::DoNotOptimize(paste(doc, clip, middle));
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * 10000);
}
BENCHMARK(BM_Paste10k)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// Split at the second channel of a group of 10k channels.
void BM_Split10kGroup(benchmark::State& state) {
  static const ListTemplate kT(bench::generateList(size_t(state.range(0)), 42), 10000);
  Document doc;
  for (auto _ : state) {
    state.PauseTiming();
    kT.build(doc);
    if (doc.topLevel()[1]->children().size() < 10000) {
      state.SkipWithError("the big group is too small");
      break;
    }
    Node* second = doc.topLevel()[1]->children()[1].get();
    state.ResumeTiming();
    benchmark::DoNotOptimize(split(doc, second));
  }
}
BENCHMARK(BM_Split10kGroup)->Arg(100000)->Unit(benchmark::kMillisecond);

// The last channel: every other channel is compared.
void BM_IsUniqueChannel(benchmark::State& state) {
  Document doc;
  listTemplate(size_t(state.range(0))).build(doc);
  const Node* last = doc.last();
  for (auto _ : state) benchmark::DoNotOptimize(isUniqueChannel(doc, last));
  state.SetItemsProcessed(int64_t(state.iterations()) * state.range(0));
}
BENCHMARK(BM_IsUniqueChannel)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// The worst case: every group is named after the channel's provider and
// each fails on its first channel's source, so all of them are looked at.
void BM_CanAutoSort(benchmark::State& state) {
  Document doc;
  listTemplate(size_t(state.range(0))).build(doc);
  Node* last = doc.last();
  last->rec.setProvider("Sky");
  last->rec.setSource("S99.9W");
  for (const NodePtr& top : doc.topLevel()) {
    if (top->isGroup()) top->text = "Sky";
  }
  for (auto _ : state) benchmark::DoNotOptimize(canAutoSort(doc, last));
  state.SetItemsProcessed(int64_t(state.iterations()) * state.range(0));
}
BENCHMARK(BM_CanAutoSort)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// What opening the popup menu costs on a channel.
void BM_ContextMenuUpdate(benchmark::State& state) {
  Document doc;
  listTemplate(size_t(state.range(0))).build(doc);
  Clipboard clip;
  const Node* last = doc.last();
  for (auto _ : state) benchmark::DoNotOptimize(updateItems(doc, last, clip));
}
BENCHMARK(BM_ContextMenuUpdate)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

void BM_CollectSources(benchmark::State& state) {
  Document doc;
  listTemplate(size_t(state.range(0))).build(doc);
  for (auto _ : state) benchmark::DoNotOptimize(collectSources(doc));
  state.SetItemsProcessed(int64_t(state.iterations()) * state.range(0));
}
BENCHMARK(BM_CollectSources)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace sendora
