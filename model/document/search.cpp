// SPDX-License-Identifier: GPL-2.0-or-later
#include "model/document/search.h"

#include <algorithm>

#include "model/format/channel_line.h"
#include "model/document/utf8.h"

namespace sendora {

// The one-argument upper is wrapped so that it ignores the encoding flag, and both slots get the
// same text. m_perLine stays false, so matches() never has to look up a line's charset.
SearchMatcher::SearchMatcher(std::string text, SearchField field, MatchMode mode, UpperFn upper)
    : m_field(field), m_mode(mode) {
  if (!upper) upper = [](std::string_view s) { return upperAscii(s); };
  m_upper = [upper = std::move(upper)](std::string_view bytes, bool) { return upper(bytes); };
  // This must go through m_upper: the parameter upper was moved into the lambda and is empty by
  // now.
  if (m_mode == MatchMode::Part) text = m_upper(text, true);
  m_text = {text, text};
}

SearchMatcher::SearchMatcher(LineSearchText text, SearchField field, MatchMode mode, LineUpperFn upper)
    : m_field(field), m_mode(mode), m_upper(std::move(upper)) {
  if (!m_upper) m_upper = [](std::string_view s, bool) { return upperAscii(s); };
  m_text[1] = std::move(text.utf8);
  m_text[0] = std::move(text.latin1);
  if (m_mode == MatchMode::Part) {
    m_text[1] = m_upper(*m_text[1], true);
    // A missing Latin-1 form stays missing, so it also differs from the UTF-8 form and turns
    // m_perLine on.
    if (m_text[0]) m_text[0] = m_upper(*m_text[0], false);
  }
  // Upper-casing reads characters, which the encoding decides.
  m_perLine = m_text[0] != m_text[1] || m_mode == MatchMode::Part;
}

bool SearchMatcher::matchesIn(std::string_view value, bool utf8) const {
  const std::optional<std::string>& wanted = m_text[utf8 ? 1 : 0];
  // Without a form in this encoding the text cannot occur in such a line, so the answer is no in
  // every mode.
  if (!wanted) return false;
  const std::string& text = *wanted;
  switch (m_mode) {
    case MatchMode::Exact: return value == text;
    case MatchMode::Part:
      // find() reports an empty text at position 0 of any value, so without the first test an
      // empty search would hit every record.
      return !text.empty() && m_upper(value, utf8).find(text) != std::string::npos;
    case MatchMode::PartCaseSensitive:
      return !text.empty() && value.find(text) != std::string_view::npos;
  }
  return false;
}

bool SearchMatcher::matchesValue(std::string_view value) const { return matchesIn(value, true); }

bool SearchMatcher::matches(const ChannelRecord& rec) const {
  // When one form serves all lines, the short circuit skips charsetOf and slot 1 is used.
  const bool utf8 = !m_perLine || charsetOf(rec) != Charset::Latin1;
  // Most fields are plain members: compare without copying.
  switch (m_field) {
    case SearchField::Name: return matchesIn(rec.name(), utf8);
    case SearchField::Short: return matchesIn(rec.shortName(), utf8);
    case SearchField::Provider: return matchesIn(rec.provider(), utf8);
    case SearchField::Source: return matchesIn(rec.source(), utf8);
    case SearchField::Frequency: return matchesIn(rec.frequency(), utf8);
    case SearchField::Symbolrate: return matchesIn(rec.symbolRate(), utf8);
    case SearchField::ServiceID: return matchesIn(rec.sid(), utf8);
    case SearchField::NetworkID: return matchesIn(rec.nid(), utf8);
    case SearchField::TransportStream: return matchesIn(rec.tid(), utf8);
    case SearchField::RadioID: return matchesIn(rec.rid(), utf8);
    case SearchField::ChannelID: return matchesIn(channelId(rec), utf8);
  }
  return false;
}

// Relies on the row numbers of the node and its parent being current. With groups of 3 and 2
// channels, the last channel gives (1 + 3) + 1 + 1 = 6. A null node gives 0, the same as the first
// node.
size_t absoluteIndex(const Document& doc, const Node* node) {
  if (!node) return 0;
  const Node* top = node->parent ? node->parent : node;
  size_t index = 0;
  const NodeList& tops = doc.topLevel();
  for (size_t i = 0; i < top->row && i < tops.size(); ++i) index += 1 + tops[i]->children().size();
  if (node->parent) index += 1 + node->row;
  return index;
}

// Undoes absoluteIndex by using up the index one top-level node at a time: 6 over groups of 3 and
// 2 channels becomes 5, then 2, then 1, which is row 1 of the second group.
Node* nodeAtAbsoluteIndex(const Document& doc, size_t index) {
  for (const NodePtr& top : doc.topLevel()) {
    if (index == 0) return top.get();
    --index;
    if (index < top->children().size()) return top->children()[index].get();
    index -= top->children().size();
  }
  return nullptr;
}

std::optional<SearchHit> findInDocument(const Document& doc, Node* from, const SearchMatcher& matcher) {
  return findInDocument(doc, from, absoluteIndex(doc, from), matcher);
}

// fromIndex is only counted along for the report; the walk itself follows from, so a wrong index
// changes the hit's position and not its node.
std::optional<SearchHit> findInDocument(const Document& doc, Node* from, size_t fromIndex,
                                        const SearchMatcher& matcher) {
  size_t index = fromIndex;
  for (Node* node = from; node; node = doc.next(node), ++index)
    if (matcher.matches(node->rec)) return SearchHit{node, index};
  return std::nullopt;
}

std::optional<SearchHit> findInList(std::span<Node* const> nodes, size_t from, const SearchMatcher& matcher) {
  // Null entries are skipped but keep their position, so the hit's index is valid in the caller's
  // list.
  for (size_t i = from; i < nodes.size(); ++i)
    if (nodes[i] && matcher.matches(nodes[i]->rec)) return SearchHit{nodes[i], i};
  return std::nullopt;
}

std::optional<SearchHit> findPreviousInDocument(const Document& doc, Node* from, size_t fromIndex,
                                                const SearchMatcher& matcher) {
  size_t index = fromIndex;
  // The index may wrap after the first node of the list, but the walk has ended by then and the
  // value goes unused.
  for (Node* node = from; node; node = doc.prev(node), --index)
    if (matcher.matches(node->rec)) return SearchHit{node, index};
  return std::nullopt;
}

std::optional<SearchHit> findPreviousInList(std::span<Node* const> nodes, size_t from, const SearchMatcher& matcher) {
  // Needed before the clamp below, where size() - 1 would wrap on an empty list.
  if (nodes.empty()) return std::nullopt;
  // Starts one above and decrements in the test, so position 0 is still visited with an unsigned
  // counter. With 5 nodes and from 9, i starts at 5 and position 4 is tested first.
  for (size_t i = std::min(from, nodes.size() - 1) + 1; i-- > 0;)
    if (nodes[i] && matcher.matches(nodes[i]->rec)) return SearchHit{nodes[i], i};
  return std::nullopt;
}

std::string searchFoundText(const SearchHit& hit) {
  // A hit at index 6 reads as 7; a hit without a node shows channel 0.
  return "Found at " + std::to_string(hit.index + 1) + " (Channel " +
         std::to_string(hit.node ? hit.node->rec.number : 0) + ") - Search again?";
}

}  // namespace sendora
