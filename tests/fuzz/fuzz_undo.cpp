// SPDX-License-Identifier: GPL-2.0-or-later
// Any bytes as an open list (up to the first NUL byte) and a sequence of
// commands (the bytes after it, or the list's own without one; a few per command: which command, on which
// nodes, with which text). Each command is one undo step. Afterwards undoing
// every step gives back the list as loaded, byte for byte as it would be
// saved and unmodified; redoing every step gives back the list the commands
// left. After every action the tree keeps its shape: two levels, parents
// and rows right, the move target a group in the tree.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "model/io/channel_file.h"
#include "model/list/list_reading.h"
#include "model/document/document.h"
#include "model/document/drag_drop.h"
#include "model/document/field_edit.h"
#include "model/format/params.h"
#include "model/document/tree_commands.h"
#include "model/document/undo.h"
#include "model/merge/update_merge.h"

namespace {

void check(bool ok, const char* what, const std::string& detail = {}) {
  if (!ok) {
    std::fprintf(stderr, "%s\n%s\n", what, detail.c_str());
    std::abort();
  }
}

void checkShape(const sendora::Document& doc) {
  const sendora::NodeList& top = doc.topLevel();
  for (size_t i = 0; i < top.size(); ++i) {
    const sendora::Node& t = *top[i];
    check(!t.parent && t.row == i, "a top-level node out of place");
    check(t.isGroup() || t.children().empty(), "a channel with children");
    for (size_t k = 0; k < t.children().size(); ++k) {
      const sendora::Node& c = *t.children()[k];
      check(c.parent == &t && c.row == k && !c.isGroup() && c.children().empty(), "a child out of place");
    }
  }
  if (const sendora::Node* target = doc.moveTarget())
    check(doc.contains(target) && target->isGroup() && !target->parent, "the move target is no group of the list");
}

// Reads the command bytes; past their end every read gives 0.
class Bytes {
 public:
  explicit Bytes(std::string_view bytes) : m_bytes(bytes) {}
  bool done() const { return m_pos >= m_bytes.size(); }
  uint8_t next() { return done() ? 0 : uint8_t(m_bytes[m_pos++]); }
  // A short text taken from the input: a length byte, then that many bytes.
  std::string_view text() {
    const size_t n = next() % 12;
    const std::string_view t = m_bytes.substr(std::min(m_pos, m_bytes.size()), n);
    m_pos += t.size();
    return t;
  }
  // A longer piece: a length byte, then up to four times that many bytes.
  std::string_view block() {
    const size_t n = size_t(next()) * 4;
    const std::string_view t = m_bytes.substr(std::min(m_pos, m_bytes.size()), n);
    m_pos += t.size();
    return t;
  }

 private:
  std::string_view m_bytes;
  size_t m_pos = 0;
};

// Every node of the list, in list order, into nodes (kept from command to command).
void allNodes(const sendora::Document& doc, std::vector<sendora::Node*>& nodes) {
  nodes.clear();
  doc.forEach([&](sendora::Node& n) { nodes.push_back(&n); });
}

// A node of the list, or none (byte 0, or an empty list).
sendora::Node* pickNode(const std::vector<sendora::Node*>& nodes, uint8_t b) {
  if (nodes.empty() || b == 0) return nullptr;
  return nodes[(b - 1u) % nodes.size()];
}

void runCommand(sendora::Document& doc, sendora::Clipboard& clip, Bytes& in, std::vector<sendora::Node*>& nodes) {
  using namespace sendora;
  const uint8_t op = in.next();
  allNodes(doc, nodes);
  Node* node = pickNode(nodes, in.next());
  UndoStep step(doc, "fuzz");
  switch (op % 22) {
    case 0: copy(doc, clip, node); break;
    case 1: cut(doc, clip, node); break;
    case 2: cutChannelsOnly(doc, clip, node); break;
    case 3: paste(doc, clip, node); break;
    case 4: pasteChannelsOnly(doc, clip, node); break;
    case 5: newGroup(doc, node); break;
    case 6: newChannel(doc, node); break;
    case 7: split(doc, node); break;
    case 8: deleteSelected(doc, node); break;
    case 9: moveTo(doc, node); break;
    case 10: autoSort(doc, node); break;
    case 11: dropNode(doc, node, pickNode(nodes, in.next())); break;
    case 12: renameNode(doc, node, in.text()); break;
    case 13: {
      const uint8_t b = in.next();
      if (b & 0x80) removeKind(doc, static_cast<ChannelKind>(b % 4));
      else if (node && !node->isGroup()) removeSource(doc, std::string(node->rec.source()));
      break;
    }
    case 14:
      if (node) commitEdit(doc, *node, static_cast<EditField>(in.next() % 14), in.text());
      break;
    case 15:
      if (node) {
        const std::span<const ParamLetter> letters = paramLetters();
        const uint8_t b = in.next();
        const int index = int(in.next() % 8) - 1;
        if (b % (letters.size() + 2) == letters.size())
          applyPolarisationChoice(doc, *node, index);
        else if (b % (letters.size() + 2) == letters.size() + 1)
          applySourceChoice(doc, *node, in.text());
        else
          applyParameterChoice(doc, *node, letters[b % (letters.size() + 2)].letter, index);
      }
      break;
    case 16:
      if (node) {
        std::vector<PidRow> rows;
        const uint8_t b = in.next();
        for (int r = b % 4; r > 0; --r) {
          PidRow row;
          row.pid = std::string(in.text());
          row.language = std::string(in.text());
          rows.push_back(std::move(row));
        }
        rebuildPidList(doc, *node, (b & 0x80) != 0, rows);
      }
      break;
    case 17:
      // An Open appends the file's lines (into an empty list it also sets
      // the line end the list is written with).
      appendChannelText(doc, in.block(), "appended.conf");
      break;
    case 18: {
      // An update from a scan: these bytes, or the list's own lines after them.
      const uint8_t b = in.next();
      std::string scan(in.block());
      if (b & 0x40) scan += formatDocument(doc);
      UpdateOptions options;
      options.tv = b & 1;
      options.radio = b & 2;
      options.other = b & 4;
      options.deleteOld = b & 8;
      options.freeAndPay = b & 16;
      UpdateLogOptions log;
      log.write = false;
      mergeListText(doc, "scan.conf", scan, options, log);
      break;
    }
    default: {
      // Several nodes at once.
      std::vector<Node*> several{node};
      for (int k = in.next() % 4; k > 0; --k) several.push_back(pickNode(nodes, in.next()));
      switch (in.next() % 7) {
        case 0: copyNodes(doc, clip, several); break;
        case 1: cutNodes(doc, clip, several); break;
        case 2: cutChannelsOnlyNodes(doc, clip, several); break;
        case 3: deleteNodes(doc, several); break;
        case 4: moveToNodes(doc, several); break;
        case 5: autoSortNodes(doc, several); break;
        default: dropNodes(doc, several, pickNode(nodes, in.next())); break;
      }
      break;
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const size_t cut = input.find('\0');
  sendora::Document doc;
  sendora::UndoHistory& history = doc.enableUndo();
  // Opened, the list as read is where the history starts.
  sendora::openChannelText(doc, input.substr(0, cut));
  doc.setModified(false);
  const std::string loaded = sendora::formatDocument(doc);
  // Without a NUL byte the list's own bytes are the commands.
  Bytes commands(cut == std::string_view::npos ? input : input.substr(cut + 1));
  sendora::Clipboard clip;
  std::vector<sendora::Node*> nodes;
  // A bound on the steps keeps every input fast.
  for (int i = 0; i < 64 && !commands.done(); ++i) {
    runCommand(doc, clip, commands, nodes);
    checkShape(doc);
  }
  const std::string after = sendora::formatDocument(doc);
  const size_t steps = history.index();
  while (history.canUndo()) {
    history.undo();
    checkShape(doc);
  }
  const std::string back = sendora::formatDocument(doc);
  check(back == loaded, "undoing every step does not give back the list as loaded",
        "--- loaded\n" + loaded + "--- after undoing\n" + back);
  check(!doc.modified(), "the list as loaded is marked modified after undoing every step");
  while (history.canRedo()) {
    history.redo();
    checkShape(doc);
  }
  check(history.index() == steps, "redo does not reach the last step");
  const std::string again = sendora::formatDocument(doc);
  check(again == after, "redoing every step does not give back the list the commands left",
        "--- left\n" + after + "--- after redoing\n" + again);
  return 0;
}
