// SPDX-License-Identifier: GPL-2.0-or-later
// Small lists written as one line of text, for the tree command tests.
//
// ":G{a,b}" is a group G with the channels a and b, ":G" an empty group, a
// bare name an ungrouped channel; entries are separated by blanks. Any shape
// can be written, also ungrouped channels after a group.
#pragma once

#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>

#include "model/format/channel_line.h"
#include "model/document/document.h"
#include "model/document/tree_commands.h"

namespace sendora::testing {

// Channel lines by name; a name not listed gets a free TV channel on S19.2E
// with a service id of its own.
using LineMap = std::map<std::string, std::string, std::less<>>;

inline NodePtr channelNode(const std::string& name, const LineMap& lines, int& sid) {
  auto it = lines.find(name);
  const std::string line = it != lines.end()
                               ? it->second
                               : name + ";Prov:11836:HC34M2S0:S19.2E:27500:101=2:102=deu@3:104:0:" +
                                     std::to_string(++sid) + ":1:1101:0";
  ChannelRecord rec = parseChannelLine(line);
  rec.setName(name);
  return makeNode(name, std::move(rec));
}

inline void buildList(Document& doc, std::string_view shape, const LineMap& lines = {}) {
  std::istringstream in{std::string(shape)};
  std::string token;
  int sid = 0;
  while (in >> token) {
    if (token[0] != ':') {
      doc.append(nullptr, channelNode(token, lines, sid));
      continue;
    }
    const size_t brace = token.find('{');
    std::string name = token.substr(1, brace == std::string::npos ? std::string::npos : brace - 1);
    // Group names with blanks are written with "_".
    for (char& ch : name) ch = ch == '_' ? ' ' : ch;
    Node* group = doc.append(nullptr, makeNode(name, newGroupRecord(name)));
    if (brace == std::string::npos) continue;
    std::string inner = token.substr(brace + 1, token.size() - brace - 2);
    std::istringstream children(inner);
    std::string child;
    while (std::getline(children, child, ',')) doc.append(group, channelNode(child, lines, sid));
  }
  doc.renumber();
}

// The list in the notation buildList reads.
inline std::string shape(const Document& doc) {
  std::string out;
  for (const NodePtr& top : doc.topLevel()) {
    if (!out.empty()) out += ' ';
    if (!top->isGroup()) {
      out += top->text;
      continue;
    }
    std::string name = top->text;
    for (char& ch : name) ch = ch == ' ' ? '_' : ch;
    out += ':' + name;
    if (!top->hasChildren()) continue;
    out += '{';
    for (size_t i = 0; i < top->children().size(); ++i) {
      if (i) out += ',';
      out += top->children()[i]->text;
    }
    out += '}';
  }
  return out;
}

// The first node of that text in list order ("_" stands for a blank).
inline Node* find(const Document& doc, std::string_view text) {
  std::string wanted(text);
  for (char& ch : wanted) ch = ch == '_' ? ' ' : ch;
  Node* found = nullptr;
  doc.forEach([&](Node& n) {
    if (!found && n.text == wanted) found = &n;
  });
  return found;
}

inline std::string textOf(const Node* node) { return node ? node->text : std::string("-"); }

inline std::string names(const Clipboard& clipboard) {
  std::string out;
  for (const ChannelRecord& rec : clipboard.records()) {
    if (!out.empty()) out += ',';
    out += rec.name();
  }
  return out;
}

// Every node's Parent and Row agree with where it is, and numbers run 1, 2, ...
inline bool consistent(const Document& doc) {
  int32_t expect = 0;
  for (size_t i = 0; i < doc.topLevel().size(); ++i) {
    const Node& top = *doc.topLevel()[i];
    if (top.parent || top.row != i) return false;
    if (!top.isGroup() && top.rec.number != ++expect) return false;
    for (size_t k = 0; k < top.children().size(); ++k) {
      const Node& c = *top.children()[k];
      if (c.parent != &top || c.row != k || c.hasChildren() || c.isGroup()) return false;
      if (c.rec.number != ++expect) return false;
    }
  }
  return true;
}

}  // namespace sendora::testing
