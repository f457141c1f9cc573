// The list operations of the tree commands and the removal menu on big lists.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "bench/generate.h"
#include "model/channel_file.h"
#include "model/document.h"
#include "model/drag_drop.h"
#include "model/tree_commands.h"

namespace snd {
namespace {

// A parsed list that is cheap to rebuild for every round of a benchmark that
// destroys it.
class ListTemplate {
 public:
  // With bigGroup, the second group takes the channels of the groups after
  // it until it holds that many.
  explicit ListTemplate(const std::string& text, size_t bigGroup = 0) {
    Document doc;
    LoadChannelText(doc, text);
    for (const NodePtr& top : doc.TopLevel()) {
      const bool merge = bigGroup && entries_.size() == 2 && top->IsGroup() &&
                         entries_[1].children.size() < bigGroup;
      if (!merge) entries_.push_back(Entry{top->Text, top->Rec, {}});
      for (const NodePtr& c : top->Children) entries_.back().children.emplace_back(c->Text, c->Rec);
    }
  }
  void Build(Document& doc) const {
    doc.Clear();
    for (const Entry& e : entries_) {
      Node* top = doc.Append(nullptr, MakeNode(e.text, e.rec));
      NodeList children;
      children.reserve(e.children.size());
      for (const auto& [text, rec] : e.children) children.push_back(MakeNode(text, rec));
      doc.InsertMany(top, 0, std::move(children));
    }
    doc.Renumber();
  }

 private:
  struct Entry {
    std::string text;
    sndChannels rec;
    std::vector<std::pair<std::string, sndChannels>> children;
  };
  std::vector<Entry> entries_;
};

const ListTemplate& Template(size_t channels) {
  static const ListTemplate t10k(bench::GenerateList(10000, 42));
  static const ListTemplate t100k(bench::GenerateList(100000, 42));
  return channels >= 100000 ? t100k : t10k;
}

void BM_RemoveKind(benchmark::State& state) {
  const ListTemplate& t = Template(size_t(state.range(0)));
  Document doc;
  for (auto _ : state) {
    state.PauseTiming();
    t.Build(doc);
    state.ResumeTiming();
    benchmark::DoNotOptimize(RemoveKind(doc, ChannelKind::Radio));
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * state.range(0));
}
BENCHMARK(BM_RemoveKind)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_RemoveSource(benchmark::State& state) {
  const ListTemplate& t = Template(size_t(state.range(0)));
  Document doc;
  for (auto _ : state) {
    state.PauseTiming();
    t.Build(doc);
    state.ResumeTiming();
    benchmark::DoNotOptimize(RemoveSource(doc, "S13.0E"));  // a fifth of the channels
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * state.range(0));
}
BENCHMARK(BM_RemoveSource)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// 10k copied channels pasted before a channel in the middle of the list.
void BM_Paste10k(benchmark::State& state) {
  const ListTemplate& t = Template(size_t(state.range(0)));
  Document doc;
  Clipboard clip;
  {
    t.Build(doc);
    for (const NodePtr& top : doc.TopLevel()) {
      for (const NodePtr& c : top->Children) {
        if (clip.Size() < 10000) clip.Append(CopyRecord(*c));
      }
    }
  }
  for (auto _ : state) {
    state.PauseTiming();
    t.Build(doc);
    Node* middle = doc.TopLevel()[doc.TopLevel().size() / 2]->Children[10].get();
    state.ResumeTiming();
    benchmark::DoNotOptimize(Paste(doc, clip, middle));
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * 10000);
}
BENCHMARK(BM_Paste10k)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// Split at the second channel of a group of 10k channels.
void BM_Split10kGroup(benchmark::State& state) {
  static const ListTemplate t(bench::GenerateList(size_t(state.range(0)), 42), 10000);
  Document doc;
  for (auto _ : state) {
    state.PauseTiming();
    t.Build(doc);
    if (doc.TopLevel()[1]->Children.size() < 10000) {
      state.SkipWithError("the big group is too small");
      break;
    }
    Node* second = doc.TopLevel()[1]->Children[1].get();
    state.ResumeTiming();
    benchmark::DoNotOptimize(Split(doc, second));
  }
}
BENCHMARK(BM_Split10kGroup)->Arg(100000)->Unit(benchmark::kMillisecond);

// The last channel: every other channel is compared.
void BM_IsUniqueChannel(benchmark::State& state) {
  Document doc;
  Template(size_t(state.range(0))).Build(doc);
  const Node* last = doc.Last();
  for (auto _ : state) benchmark::DoNotOptimize(IsUniqueChannel(doc, last));
  state.SetItemsProcessed(int64_t(state.iterations()) * state.range(0));
}
BENCHMARK(BM_IsUniqueChannel)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// The worst case: every group is named after the channel's provider and
// each fails on its first channel's source, so all of them are looked at.
void BM_CanAutoSort(benchmark::State& state) {
  Document doc;
  Template(size_t(state.range(0))).Build(doc);
  Node* last = doc.Last();
  last->Rec.Provider = "Sky";
  last->Rec.Source = "S99.9W";
  for (const NodePtr& top : doc.TopLevel()) {
    if (top->IsGroup()) top->Text = "Sky";
  }
  for (auto _ : state) benchmark::DoNotOptimize(CanAutoSort(doc, last));
  state.SetItemsProcessed(int64_t(state.iterations()) * state.range(0));
}
BENCHMARK(BM_CanAutoSort)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// What opening the popup menu costs on a channel.
void BM_PopupMenu1Popup(benchmark::State& state) {
  Document doc;
  Template(size_t(state.range(0))).Build(doc);
  Clipboard clip;
  const Node* last = doc.Last();
  for (auto _ : state) benchmark::DoNotOptimize(PopupMenu1Popup(doc, last, clip));
}
BENCHMARK(BM_PopupMenu1Popup)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

void BM_CollectSources(benchmark::State& state) {
  Document doc;
  Template(size_t(state.range(0))).Build(doc);
  for (auto _ : state) benchmark::DoNotOptimize(CollectSources(doc));
  state.SetItemsProcessed(int64_t(state.iterations()) * state.range(0));
}
BENCHMARK(BM_CollectSources)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace snd
