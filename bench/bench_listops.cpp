// The list operations of the tree commands and the removal menu on big lists.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "model/channel_file.h"
#include "model/document.h"
#include "model/drag_drop.h"
#include "model/tree_commands.h"

namespace snd {
namespace {

// A list of the given size: satellite, cable and terrestrial channels of TV,
// radio and data kinds, a third of them encrypted, a group every 50
// channels; groups are named after providers so that autosort has work.
std::string MakeListText(size_t channels, unsigned seed, size_t bigGroup = 0) {
  std::mt19937 rng(seed);
  const char* sources[] = {"S19.2E", "S13.0E", "S28.2E", "C", "T"};
  const char* providers[] = {"ARD", "ZDF", "Sky", "CANAL+", "BBC", "RAI", "Arqiva", "Kabel", "ORF", "TVP"};
  std::string out;
  out.reserve(channels * 110);
  size_t inGroup = 50;
  size_t group = 0;
  for (size_t i = 0; i < channels; ++i) {
    const size_t groupSize = (bigGroup && group == 1) ? bigGroup : 50;
    if (inGroup >= groupSize) {
      out += ':';
      out += providers[group % 10];
      out += "\r\n";
      inGroup = 0;
      ++group;
    }
    ++inGroup;
    const unsigned r = rng();
    const char* source = sources[r % 5];
    const int kind = (r >> 3) % 10;  // 0-6 TV, 7-8 radio, 9 data
    const bool encrypted = (r >> 8) % 3 == 0;
    out += "Channel ";
    out += std::to_string(i);
    out += ';';
    out += providers[(r >> 12) % 10];
    out += ':';
    out += std::to_string(10700 + (r >> 4) % 2000);
    out += source[0] == 'S' ? ":HC34M2S0:" : ":C0M256:";
    out += source;
    out += ":27500:";
    out += kind < 7 ? "101=2" : "0";
    out += kind < 9 ? ":102=deu@3;103=eng" : ":0";
    out += ":104:";
    out += encrypted ? "1702,1833" : "0";
    out += ':';
    out += std::to_string(1 + i % 60000);  // SID
    out += ':';
    out += std::to_string(1 + (r >> 16) % 5);  // NID
    out += ':';
    out += std::to_string(1000 + i / 60000);  // TID
    out += ":0\r\n";
  }
  return out;
}

// A parsed list that is cheap to rebuild for every round of a benchmark that
// destroys it.
class ListTemplate {
 public:
  explicit ListTemplate(const std::string& text) {
    Document doc;
    LoadChannelText(doc, text);
    for (const NodePtr& top : doc.TopLevel()) {
      Entry e{top->Text, top->Rec, {}};
      for (const NodePtr& c : top->Children) e.children.emplace_back(c->Text, c->Rec);
      entries_.push_back(std::move(e));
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
  static const ListTemplate t10k(MakeListText(10000, 1));
  static const ListTemplate t100k(MakeListText(100000, 1));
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
    benchmark::DoNotOptimize(RemoveSource(doc, "S13.0E"));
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
  static const ListTemplate t(MakeListText(size_t(state.range(0)), 2, 10000));
  Document doc;
  for (auto _ : state) {
    state.PauseTiming();
    t.Build(doc);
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

// The worst case: a tenth of the groups carry the channel's provider and all
// of them fail on the source, so the whole top level is looked at.
void BM_CanAutoSort(benchmark::State& state) {
  Document doc;
  Template(size_t(state.range(0))).Build(doc);
  Node* last = doc.Last();
  last->Rec.Source = "S99.9W";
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

// Used until the bench folder has a main of its own; a strong main elsewhere wins.
[[gnu::weak]] int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
