// SPDX-License-Identifier: GPL-2.0-or-later
// Finding nodes by the value of one field: the matching rules of the search
// dialog and the walk over the main tree or over a list of nodes (the twin
// view's sorted order).
//
// A node stands for its own record; a group stands for its group record
// (Name is the group text, the other texts are empty, Number is 0).
#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "model/document/document.h"
#include "model/format/channel_record.h"

namespace sendora {

// The items of the dialog's "in" group, in their order.
enum class SearchField : int {
  Name = 0,
  Short = 1,
  Provider = 2,
  Source = 3,
  Frequency = 4,
  Symbolrate = 5,
  ServiceID = 6,
  NetworkID = 7,
  TransportStream = 8,
  RadioID = 9,
  ChannelID = 10,
};
inline constexpr int kSearchFieldCount = 11;

// The items of the dialog's "Match" group.
enum class MatchMode : int {
  Exact = 0,             // whole value, case respected; an empty text finds empty values
  Part = 1,              // substring, letter case ignored
  PartCaseSensitive = 2  // substring, case respected
};

// Upper-cases text for the case-insensitive test. The core's default folds
// ASCII only; the window passes one that follows the user's locale.
using UpperFn = std::function<std::string(std::string_view)>;

// The text searched for, in both encodings a line of the list can be in
// (model/document/utf8.h); latin1 is none when Latin-1 cannot hold the text.
struct LineSearchText {
  std::string utf8;
  std::optional<std::string> latin1;
};
// Upper-cases bytes of a line in the given encoding.
using LineUpperFn = std::function<std::string(std::string_view bytes, bool utf8)>;

class SearchMatcher {
 public:
  // The same bytes for every line.
  SearchMatcher(std::string text, SearchField field, MatchMode mode, UpperFn upper = {});
  // Each record is compared in the encoding of its line: a Latin-1 line
  // with the Latin-1 form of the text, every other line with the UTF-8 form.
  SearchMatcher(LineSearchText text, SearchField field, MatchMode mode, LineUpperFn upper);
  bool matches(const ChannelRecord& rec) const;
  bool matchesValue(std::string_view value) const;

 private:
  bool matchesIn(std::string_view value, bool utf8) const;

  // [0] Latin-1, [1] UTF-8; upper-cased for Part.
  std::array<std::optional<std::string>, 2> m_text;
  SearchField m_field;
  MatchMode m_mode;
  LineUpperFn m_upper;
  bool m_perLine = false;  // the two forms differ, or upper-casing depends on the encoding
};

struct SearchHit {
  Node* node = nullptr;
  size_t index = 0;  // 0-based position in the order walked, groups and channels counted
};

// 0-based position of a node in absolute order. Linear in the number of
// top-level nodes before it.
size_t absoluteIndex(const Document& doc, const Node* node);

// The node at a 0-based absolute position; none past the end. Linear in the
// number of top-level nodes.
Node* nodeAtAbsoluteIndex(const Document& doc, size_t index);

// First node at or after `from` in absolute order whose record matches;
// none when the walk reaches the end. `from` none finds nothing.
std::optional<SearchHit> findInDocument(const Document& doc, Node* from, const SearchMatcher& matcher);
// Same, when the caller already knows from's absolute index.
std::optional<SearchHit> findInDocument(const Document& doc, Node* from, size_t fromIndex,
                                        const SearchMatcher& matcher);
// Last node at or before `from` in absolute order whose record matches,
// walking backwards; fromIndex is from's absolute index.
std::optional<SearchHit> findPreviousInDocument(const Document& doc, Node* from, size_t fromIndex,
                                                const SearchMatcher& matcher);
// Last position at or before `from` in a list of nodes whose record matches.
std::optional<SearchHit> findPreviousInList(std::span<Node* const> nodes, size_t from, const SearchMatcher& matcher);
// First position at or after `from` in a list of nodes whose record matches.
std::optional<SearchHit> findInList(std::span<Node* const> nodes, size_t from, const SearchMatcher& matcher);

inline constexpr std::string_view kSearchQuestionTitle = "Searching ...";
// "Found at <line> (Channel <number>) - Search again?", the line 1-based in
// the written file (the hit's absolute index plus one).
std::string searchFoundText(const SearchHit& hit);

}  // namespace sendora
