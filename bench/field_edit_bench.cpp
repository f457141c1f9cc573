// Committing detail-page edits on large lists: a channel field costs the
// same at any size; a group's number mark renumbers the list once.
#include <benchmark/benchmark.h>

#include <string>

#include "model/channel_file.h"
#include "model/document.h"
#include "model/field_edit.h"

namespace {

// A list of n channels, a group line (every tenth with a number mark) before every 50.
std::string FieldEditList(size_t n) {
  std::string text;
  text.reserve(n * 96);
  for (size_t i = 0; i < n; ++i) {
    if (i % 50 == 0) {
      if (i % 500 == 0) text.append(":@").append(std::to_string(i + 1000)).append(" Group ");
      else text.append(":Group ");
      text.append(std::to_string(i / 50)).append("\n");
    }
    text.append("Channel ").append(std::to_string(i)).append(";Provider:");
    text.append(std::to_string(10700 + i % 2000)).append(":HC34M2S0:S19.2E:27500:");
    text.append(std::to_string(100 + i % 7000)).append(":101=deu,102=eng;106=deu:104:0:");
    text.append(std::to_string(i + 1)).append(":1:1101:0\n");
  }
  return text;
}

snd::Node* MiddleChannel(snd::Document& doc) {
  snd::Node* group = doc.TopLevel()[doc.TopLevel().size() / 2].get();
  return group->Children.empty() ? group : group->Children.front().get();
}

void BM_CommitChannelFields(benchmark::State& state) {
  snd::Document doc;
  snd::LoadChannelText(doc, FieldEditList(size_t(state.range(0))));
  snd::Node* node = MiddleChannel(doc);
  int i = 0;
  for (auto _ : state) {
    std::string value = std::to_string(11000 + (i++ % 500));
    std::string name = std::string("Channel ").append(value);
    benchmark::DoNotOptimize(snd::CommitEdit(doc, *node, snd::EditField::Frequency, value));
    benchmark::DoNotOptimize(snd::CommitEdit(doc, *node, snd::EditField::Name, name));
    benchmark::DoNotOptimize(snd::ApplyParameterChoice(doc, *node, snd::ChoiceList::System, i % 2));
  }
}
BENCHMARK(BM_CommitChannelFields)->Arg(10000)->Arg(100000);

void BM_CommitGroupMark(benchmark::State& state) {
  snd::Document doc;
  snd::LoadChannelText(doc, FieldEditList(size_t(state.range(0))));
  snd::Node* group = doc.TopLevel()[doc.TopLevel().size() / 2].get();
  snd::CommitEdit(doc, *group, snd::EditField::Name, "@900000 Marked");
  int i = 0;
  for (auto _ : state) {
    std::string text = std::string("@").append(std::to_string(900000 + (i++ % 1000))).append(" Marked");
    benchmark::DoNotOptimize(snd::CommitEdit(doc, *group, snd::EditField::Name, text));
  }
}
BENCHMARK(BM_CommitGroupMark)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

}  // namespace
