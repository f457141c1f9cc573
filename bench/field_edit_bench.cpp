// SPDX-License-Identifier: GPL-2.0-or-later
// Committing detail-page edits on large lists: a channel field costs the
// same at any size; a group's number mark renumbers the list once.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/generate.h"
#include "model/io/channel_file.h"
#include "model/document/document.h"
#include "model/document/field_edit.h"

namespace {

// The first group from the middle of the list on, and a channel of it.
sendora::Node* middleGroup(sendora::Document& doc) {
  const sendora::NodeList& top = doc.topLevel();
  for (size_t i = top.size() / 2; i < top.size(); ++i)
    if (top[i]->isGroup() && top[i]->hasChildren()) return top[i].get();
  return nullptr;
}

void BM_CommitChannelFields(benchmark::State& state) {
  sendora::Document doc;
  sendora::loadChannelText(doc, sendora::bench::generateList(size_t(state.range(0)), 7));
  sendora::Node* node = middleGroup(doc)->firstChild();
  int i = 0;
  for (auto _ : state) {
    std::string value = std::to_string(11000 + (i++ % 500));
    std::string name = std::string("Channel ").append(value);
    benchmark::DoNotOptimize(sendora::commitEdit(doc, *node, sendora::EditField::Frequency, value));
    benchmark::DoNotOptimize(sendora::commitEdit(doc, *node, sendora::EditField::Name, name));
    benchmark::DoNotOptimize(sendora::applyParameterChoice(doc, *node, 'S', i % 2));
  }
}
BENCHMARK(BM_CommitChannelFields)->Arg(10000)->Arg(100000);

void BM_CommitGroupMark(benchmark::State& state) {
  sendora::Document doc;
  sendora::loadChannelText(doc, sendora::bench::generateList(size_t(state.range(0)), 7));
  sendora::Node* group = middleGroup(doc);
  sendora::commitEdit(doc, *group, sendora::EditField::Name, "@900000 Marked");
  int i = 0;
  for (auto _ : state) {
    std::string text = std::string("@").append(std::to_string(900000 + (i++ % 1000))).append(" Marked");
    benchmark::DoNotOptimize(sendora::commitEdit(doc, *group, sendora::EditField::Name, text));
  }
}
BENCHMARK(BM_CommitGroupMark)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

}  // namespace
