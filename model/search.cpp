#include "model/search.h"

#include <algorithm>

#include "model/channel_line.h"

namespace snd {

std::string SearchFieldValue(const sndChannels& rec, SearchField field) {
  switch (field) {
    case SearchField::Name: return rec.Name;
    case SearchField::Short: return rec.ShortName;
    case SearchField::Provider: return rec.Provider;
    case SearchField::Source: return rec.Source;
    case SearchField::Frequency: return rec.Frequency;
    case SearchField::Symbolrate: return rec.SymbolRate;
    case SearchField::ServiceID: return rec.SID;
    case SearchField::NetworkID: return rec.NID;
    case SearchField::TransportStream: return rec.TID;
    case SearchField::RadioID: return rec.RID;
    case SearchField::ChannelID: return ChannelID(rec);
  }
  return {};
}

SearchMatcher::SearchMatcher(std::string text, SearchField field, MatchMode mode, UpperFn upper)
    : text_(std::move(text)), field_(field), mode_(mode), upper_(std::move(upper)) {
  if (!upper_) upper_ = [](std::string_view s) { return UpperAscii(s); };
  if (mode_ == MatchMode::Part) text_ = upper_(text_);
}

bool SearchMatcher::MatchesValue(std::string_view value) const {
  switch (mode_) {
    case MatchMode::Exact: return value == text_;
    case MatchMode::Part:
      return !text_.empty() && upper_(value).find(text_) != std::string::npos;
    case MatchMode::PartCaseSensitive:
      return !text_.empty() && value.find(text_) != std::string_view::npos;
  }
  return false;
}

bool SearchMatcher::Matches(const sndChannels& rec) const {
  // Most fields are plain members: compare without copying.
  switch (field_) {
    case SearchField::Name: return MatchesValue(rec.Name);
    case SearchField::Short: return MatchesValue(rec.ShortName);
    case SearchField::Provider: return MatchesValue(rec.Provider);
    case SearchField::Source: return MatchesValue(rec.Source);
    case SearchField::Frequency: return MatchesValue(rec.Frequency);
    case SearchField::Symbolrate: return MatchesValue(rec.SymbolRate);
    case SearchField::ServiceID: return MatchesValue(rec.SID);
    case SearchField::NetworkID: return MatchesValue(rec.NID);
    case SearchField::TransportStream: return MatchesValue(rec.TID);
    case SearchField::RadioID: return MatchesValue(rec.RID);
    case SearchField::ChannelID: return MatchesValue(ChannelID(rec));
  }
  return false;
}

size_t AbsoluteIndex(const Document& doc, const Node* node) {
  if (!node) return 0;
  const Node* top = node->Parent ? node->Parent : node;
  size_t index = 0;
  const NodeList& tops = doc.TopLevel();
  for (size_t i = 0; i < top->Row && i < tops.size(); ++i) index += 1 + tops[i]->Children.size();
  if (node->Parent) index += 1 + node->Row;
  return index;
}

Node* NodeAtAbsoluteIndex(const Document& doc, size_t index) {
  for (const NodePtr& top : doc.TopLevel()) {
    if (index == 0) return top.get();
    --index;
    if (index < top->Children.size()) return top->Children[index].get();
    index -= top->Children.size();
  }
  return nullptr;
}

std::optional<SearchHit> FindInDocument(const Document& doc, Node* from, const SearchMatcher& matcher) {
  return FindInDocument(doc, from, AbsoluteIndex(doc, from), matcher);
}

std::optional<SearchHit> FindInDocument(const Document& doc, Node* from, size_t fromIndex,
                                        const SearchMatcher& matcher) {
  size_t index = fromIndex;
  for (Node* node = from; node; node = doc.Next(node), ++index)
    if (matcher.Matches(node->Rec)) return SearchHit{node, index};
  return std::nullopt;
}

std::optional<SearchHit> FindInList(std::span<Node* const> nodes, size_t from, const SearchMatcher& matcher) {
  for (size_t i = from; i < nodes.size(); ++i)
    if (nodes[i] && matcher.Matches(nodes[i]->Rec)) return SearchHit{nodes[i], i};
  return std::nullopt;
}

std::optional<SearchHit> findPreviousInDocument(const Document& doc, Node* from, size_t fromIndex,
                                                const SearchMatcher& matcher) {
  size_t index = fromIndex;
  for (Node* node = from; node; node = doc.Prev(node), --index)
    if (matcher.Matches(node->Rec)) return SearchHit{node, index};
  return std::nullopt;
}

std::optional<SearchHit> findPreviousInList(std::span<Node* const> nodes, size_t from, const SearchMatcher& matcher) {
  if (nodes.empty()) return std::nullopt;
  for (size_t i = std::min(from, nodes.size() - 1) + 1; i-- > 0;)
    if (nodes[i] && matcher.Matches(nodes[i]->Rec)) return SearchHit{nodes[i], i};
  return std::nullopt;
}

std::string SearchFoundText(const SearchHit& hit) {
  return "Found at " + std::to_string(hit.index) + " (Channel " +
         std::to_string(hit.node ? hit.node->Rec.Number : 0) + ") - Search again?";
}

}  // namespace snd
