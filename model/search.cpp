/*
 * Finds records by the text of one chosen field, forwards or backwards, through the document tree
 * or through a flat list of nodes. A SearchMatcher prepares the wanted text once, and the find
 * functions ask it about one record after another. Hits in the tree carry an absolute index that
 * counts groups and channels together from 0, while hits in a list carry the list position. No
 * search wraps around at the end.
 */
#include "model/search.h"

#include <algorithm>

#include "model/channel_line.h"
#include "model/utf8.h"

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

// One text serves both encodings here, so the caller's function is wrapped to ignore the encoding
// flag. An empty function is replaced before the wrapping, because afterwards upper_ would look
// set and fail when called.
SearchMatcher::SearchMatcher(std::string text, SearchField field, MatchMode mode, UpperFn upper)
    : field_(field), mode_(mode) {
  if (!upper) upper = [](std::string_view s) { return UpperAscii(s); };
  upper_ = [upper = std::move(upper)](std::string_view bytes, bool) { return upper(bytes); };
  if (mode_ == MatchMode::Part) text = upper_(text, true);
  text_ = {text, text};
}

SearchMatcher::SearchMatcher(LineSearchText text, SearchField field, MatchMode mode, LineUpperFn upper)
    : field_(field), mode_(mode), upper_(std::move(upper)) {
  if (!upper_) upper_ = [](std::string_view s, bool) { return UpperAscii(s); };
  text_[1] = std::move(text.utf8);
  // May be absent. matchesIn then rejects every value of a Latin-1 record, whatever the mode.
  text_[0] = std::move(text.latin1);
  if (mode_ == MatchMode::Part) {
    text_[1] = upper_(*text_[1], true);
    if (text_[0]) text_[0] = upper_(*text_[0], false);
  }
  // Upper-casing reads characters, which the encoding decides.
  m_perLine = text_[0] != text_[1] || mode_ == MatchMode::Part;
}

// An empty wanted text matches an empty value in Exact mode but nothing in the two Part modes,
// where find would otherwise succeed on every value. For Part the wanted text is already
// upper-cased, so only the value is converted here.
bool SearchMatcher::matchesIn(std::string_view value, bool utf8) const {
  const std::optional<std::string>& wanted = text_[utf8 ? 1 : 0];
  if (!wanted) return false;
  const std::string& text = *wanted;
  switch (mode_) {
    case MatchMode::Exact: return value == text;
    case MatchMode::Part:
      return !text.empty() && upper_(value, utf8).find(text) != std::string::npos;
    case MatchMode::PartCaseSensitive:
      return !text.empty() && value.find(text) != std::string_view::npos;
  }
  return false;
}

// There is no record to take an encoding from, so the value is compared as UTF-8.
bool SearchMatcher::MatchesValue(std::string_view value) const { return matchesIn(value, true); }

bool SearchMatcher::Matches(const sndChannels& rec) const {
  // The charset of the record is looked up only when it can change the outcome.
  const bool utf8 = !m_perLine || charsetOf(rec) != Charset::Latin1;
  // Most fields are plain members: compare without copying.
  switch (field_) {
    case SearchField::Name: return matchesIn(rec.Name, utf8);
    case SearchField::Short: return matchesIn(rec.ShortName, utf8);
    case SearchField::Provider: return matchesIn(rec.Provider, utf8);
    case SearchField::Source: return matchesIn(rec.Source, utf8);
    case SearchField::Frequency: return matchesIn(rec.Frequency, utf8);
    case SearchField::Symbolrate: return matchesIn(rec.SymbolRate, utf8);
    case SearchField::ServiceID: return matchesIn(rec.SID, utf8);
    case SearchField::NetworkID: return matchesIn(rec.NID, utf8);
    case SearchField::TransportStream: return matchesIn(rec.TID, utf8);
    case SearchField::RadioID: return matchesIn(rec.RID, utf8);
    case SearchField::ChannelID: return matchesIn(ChannelID(rec), utf8);
  }
  return false;
}

// Each top-level node before this one counts 1 plus its children. With two groups of 3 and 2
// channels, the second channel of the second group (Row 1) gets (1 + 3) + 1 + 1 = 6. A null node
// gives 0, the same as the first node.
size_t AbsoluteIndex(const Document& doc, const Node* node) {
  if (!node) return 0;
  const Node* top = node->Parent ? node->Parent : node;
  size_t index = 0;
  const NodeList& tops = doc.TopLevel();
  for (size_t i = 0; i < top->Row && i < tops.size(); ++i) index += 1 + tops[i]->Children.size();
  if (node->Parent) index += 1 + node->Row;
  return index;
}

// Reverses AbsoluteIndex. For 6 in the same example, the first group takes off 1 and 3, the second
// takes off 1, and 1 is left as the position among its children. Past the end it gives nullptr.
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

// Tests from itself first. fromIndex must be the absolute index of from: it is only counted along
// with the steps of Next and never checked.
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
  // Stepping back from the first node wraps index, but the loop ends there and the value is not
  // used.
  for (Node* node = from; node; node = doc.Prev(node), --index)
    if (matcher.Matches(node->Rec)) return SearchHit{node, index};
  return std::nullopt;
}

std::optional<SearchHit> findPreviousInList(std::span<Node* const> nodes, size_t from, const SearchMatcher& matcher) {
  if (nodes.empty()) return std::nullopt;
  // The empty list is handled above because size() - 1 would wrap. A start past the end moves to
  // the last entry: with 5 nodes and from 9, the first one tested is 4. Decrementing inside the
  // condition lets i reach 0 without wrapping in the body.
  for (size_t i = std::min(from, nodes.size() - 1) + 1; i-- > 0;)
    if (nodes[i] && matcher.Matches(nodes[i]->Rec)) return SearchHit{nodes[i], i};
  return std::nullopt;
}

// Without a node the channel shows as 0, the number groups have as well.
std::string SearchFoundText(const SearchHit& hit) {
  return "Found at " + std::to_string(hit.index) + " (Channel " +
         std::to_string(hit.node ? hit.node->Rec.Number : 0) + ") - Search again?";
}

}  // namespace snd
