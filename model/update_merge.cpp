#include "model/update_merge.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <new>
#include <unordered_map>
#include <unordered_set>

#include "model/channel_line.h"
#include "model/parallel.h"
#include "model/params.h"
#include "model/channel_record.h"
#include "model/sorted_import.h"

namespace sendora {

namespace {

// key with A-Z as a-z, into out (a buffer kept across calls).
void foldKeyInto(std::string& out, std::string_view key) {
  out.assign(key);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
}

// What FindGroup compares: every "->" removed, then trimmed.
std::string preparedGroupName(std::string_view name) {
  std::string out;
  out.reserve(name.size());
  for (size_t i = 0; i < name.size(); ++i) {
    if (name[i] == '-' && i + 1 < name.size() && name[i + 1] == '>') {
      ++i;
      continue;
    }
    out.push_back(name[i]);
  }
  return std::string(trimLine(out));
}

// The group text as shown and saved (a group renamed in the tree is found
// under its new name).
std::string_view groupNameOf(const Node& node) { return trimLine(node.text); }

// A channel of the open list, in tree order.
struct OldChannel {
  std::string key;  // ChannelID as the node gives it
  Node* node;
  size_t next;  // next entry with the same folded key, or npos
  bool matched = false;
};

constexpr size_t kNone = static_cast<size_t>(-1);

// OldChannels: the open list's channels, looked up by folded key; each
// lookup takes the first unmatched entry in tree order.
// Channel IDs compared without regard to the case of ASCII letters.
char foldChar(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

struct FoldedHash {
  size_t operator()(std::string_view key) const {
    uint64_t h = 1469598103934665603ULL;  // FNV-1a
    for (char c : key) h = (h ^ uint8_t(foldChar(c))) * 1099511628211ULL;
    return size_t(h);
  }
};

struct FoldedEqual {
  bool operator()(std::string_view a, std::string_view b) const {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
      if (foldChar(a[i]) != foldChar(b[i])) return false;
    return true;
  }
};

class OldChannelIndex {
 public:
  explicit OldChannelIndex(const Document& doc) {
    // The IDs of a large list are made on a few threads, a piece at a time.
    const std::vector<NodePlace> cuts = cutIntoPieces(doc, kNodesPerPiece);
    const auto make = [&](size_t k) {
      std::vector<OldChannel> piece;
      forEachNodeOfPiece(doc, cuts, k, [&](Node& node) {
        if (!node.isGroup()) piece.push_back(OldChannel{channelId(node.rec), &node, kNone});
      });
      return piece;
    };
    m_entries.reserve(doc.nodeCount());
    makeInOrder(threadsFor(doc.nodeCount()), cuts.size() - 1, make, [&](size_t, std::vector<OldChannel>& piece) {
      std::move(piece.begin(), piece.end(), std::back_inserter(m_entries));
      return true;
    });
    m_chains.reserve(m_entries.size());
    for (size_t i = 0; i < m_entries.size(); ++i) {
      auto [it, added] = m_chains.try_emplace(m_entries[i].key, Chain{i, i});
      if (!added) {
        m_entries[it->second.tail].next = i;
        it->second.tail = i;
      }
    }
  }

  // Marks the first unmatched entry of key; false when there is none.
  bool match(std::string_view key) {
    auto it = m_chains.find(key);
    if (it == m_chains.end() || it->second.head == kNone) return false;
    OldChannel& entry = m_entries[it->second.head];
    entry.matched = true;
    it->second.head = entry.next;
    return true;
  }

  const std::vector<OldChannel>& entries() const { return m_entries; }

 private:
  struct Chain {
    size_t head;  // first unmatched entry, or kNone
    size_t tail;  // last entry, while building
  };
  std::vector<OldChannel> m_entries;  // not resized once built: the chains view their keys
  std::unordered_map<std::string_view, Chain, FoldedHash, FoldedEqual> m_chains;
};

// A new channel: its line exactly as read and the group it stood under.
struct NewChannel {
  std::string_view line;
  std::string_view group;
};

std::string folderOf(const std::string& path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string("./") : path.substr(0, slash + 1);
}

}  // namespace

Message updateCountsText(const MergeResult& result) {
  return Message(SENDORA_TRANSLATE_NOOP("Core", "%1 channels added, %2 deleted, %3 kept"))
      .arg(result.added)
      .arg(result.deleted)
      .arg(result.kept);
}

std::string tempDir() {
  std::string dir;
  for (const char* name : {"TEMP", "TMP", "TMPDIR"}) {
    const char* value = std::getenv(name);
    if (value && *value) {
      dir = value;
      break;
    }
  }
  if (dir.empty()) dir = "/tmp";
  if (dir.back() != '/') dir.push_back('/');
  return dir;
}

std::string defaultLogPath() { return tempDir() + "sndout.txt"; }

bool isDefaultLogPath(const std::string& path) {
  namespace fs = std::filesystem;
  const fs::path given(path);
  const fs::path fixed(defaultLogPath());
  if (given.lexically_normal() == fixed.lexically_normal()) return true;
  if (given.filename() != fixed.filename()) return false;
  // The same folder under another name ("/tmp/./", a link to it).
  std::error_code ec;
  fs::path folder = given.parent_path();
  if (folder.empty()) folder = ".";
  return fs::equivalent(folder, fixed.parent_path(), ec);
}

bool lineChannelId(const RawLine& line, std::string& id) {
  // The fields as the reader splits them, without building them.
  if (line.fieldCount() < 12) return false;
  const std::string_view source = line.splitField(LineField::Source);
  const std::string_view nid = line.splitField(LineField::Nid);
  const std::string_view tid = line.splitField(LineField::Tid);
  const std::string_view sid = line.splitField(LineField::Sid);
  std::string x;
  if (tid == "0" && nid == "0")
    x = transponderNumber(polarisationOf(line.splitField(LineField::Parameters), source),
                          line.splitField(LineField::Frequency));
  else
    x = tid;
  const std::string_view rid = line.fieldCount() >= 13 ? line.splitField(LineField::Rid) : std::string_view("0");
  id.clear();
  id.reserve(source.size() + nid.size() + x.size() + sid.size() + rid.size() + 4);
  id.append(source).append("-").append(nid).append("-").append(x).append("-").append(sid).append("-").append(rid);
  return true;
}

bool lineChannelId(std::string_view line, std::string& id) { return lineChannelId(RawLine(line), id); }

std::string lineChannelId(std::string_view line) {
  std::string id;
  lineChannelId(line, id);
  return id;
}

bool acceptNewLine(const RawLine& line, bool tv, bool radio, bool other, bool freeAndPay) {
  switch (lineKind(line)) {
    case kLineTV:
      if (!tv) return false;
      break;
    case kLineRadio:
      if (!radio) return false;
      break;
    default:
      if (!other) return false;
      break;
  }
  return freeAndPay || !lineIsEncrypted(line);
}

bool acceptNewLine(std::string_view line, bool tv, bool radio, bool other, bool freeAndPay) {
  return acceptNewLine(RawLine(line), tv, radio, other, freeAndPay);
}

bool acceptNewLine(const RawLine& line, const UpdateOptions& o) {
  return acceptNewLine(line, o.tv, o.radio, o.other, o.freeAndPay);
}

bool acceptNewLine(std::string_view line, const UpdateOptions& o) { return acceptNewLine(RawLine(line), o); }

Node* findGroup(const Document& doc, std::string_view groupName) {
  const std::string wanted = preparedGroupName(groupName);
  for (const NodePtr& top : doc.topLevel())
    if (top->isGroup() && groupNameOf(*top) == wanted) return top.get();
  return nullptr;
}

std::string UpdateLog::text() const {
  std::string text;
  for (const std::string& line : m_lines) {
    text += line;
    text += '\n';
  }
  return text;
}

Status UpdateLog::writeLog(const std::string& path, bool followLinks) {
  if (m_lines.size() == 2) addLog("no updates found");
  return writeFileAtomic(path, text(), followLinks ? Links::Follow : Links::Replace);
}

MergeResult mergeList(Document& doc, const std::string& fileName, const UpdateOptions& options,
                      const UpdateLogOptions& log, const ConfirmDeleting& confirm) {
  std::string bytes;
  Status read = readWholeFile(fileName, bytes);
  if (!read) {
    MergeResult result;
    result.status = read;
    return result;
  }
  return mergeListText(doc, fileName, bytes, options, log, confirm);
}

namespace {

MergeResult mergeBytes(Document& doc, const std::string& fileName, std::string_view bytes, const UpdateOptions& options,
                       const UpdateLogOptions& logOptions, const ConfirmDeleting& confirm, bool& touched) {
  MergeResult result;

  // Read and check the whole other file before the open list is touched.
  OldChannelIndex old(doc);
  std::vector<NewChannel> fresh;
  const std::vector<std::string_view> lines = splitLines(bytes);
  std::string_view currentGroup;
  std::string id;
  // A scan says nothing about the sources it did not cover: only channels of
  // a source the other list has can have vanished.
  std::unordered_set<std::string> otherSources;
  std::string folded;
  for (size_t i = 0; i < lines.size(); ++i) {
    // Read as Open reads: blank-only lines are skipped, a group line may
    // start with blanks.
    std::string_view line = trimLine(lines[i]);
    if (line.empty()) continue;
    if (line.front() == ':') {
      currentGroup = line.substr(1);
      continue;
    }
    const RawLine raw(line);
    if (!lineChannelId(raw, id)) {
      result.status = Status::fail(
          Message(SENDORA_TRANSLATE_NOOP(
                      "Core", "%1: line %2 is not a channel line with a channel ID (it has fewer than 12 fields)"))
              .arg(fileName, Message::ArgKind::Path)
              .arg(i + 1));
      return result;
    }
    foldKeyInto(folded, raw.field(LineField::Source));
    if (!otherSources.count(folded)) otherSources.insert(folded);
    if (old.match(id)) continue;
    if (acceptNewLine(raw, options)) fresh.push_back(NewChannel{line, currentGroup});
  }

  // What "delete old channels" takes out. Channels one after the other
  // mostly share their source: its answer is kept for the next one.
  std::string lastSource;
  bool lastCovered = false;
  auto vanished = [&](const OldChannel& entry) {
    if (entry.matched) return false;
    const std::string_view source = entry.node->rec.source();
    if (source != lastSource) {
      lastSource.assign(source);
      foldKeyInto(folded, source);
      lastCovered = otherSources.count(folded) != 0;
    }
    return lastCovered;
  };
  if (confirm && options.deleteOld) {
    std::vector<const Node*> deleting;
    for (const OldChannel& entry : old.entries())
      if (vanished(entry)) deleting.push_back(entry.node);
    if (!deleting.empty() && !confirm(deleting)) {
      result.cancelled = true;
      return result;
    }
  }

  UpdateLog log;
  log.addLog("Updating from " + fileName);
  log.addLog("");
  {
    Document::Batch batch(doc);
    touched = true;

    if (!fresh.empty()) {
      doc.addGroupLine(":Updated");
      // Top-level groups by prepared name; the first in tree order wins.
      std::unordered_map<std::string, Node*> groups;
      for (const NodePtr& top : doc.topLevel())
        if (top->isGroup()) groups.try_emplace(std::string(groupNameOf(*top)), top.get());
      std::string_view previous;
      Node* target = nullptr;
      for (const NewChannel& entry : fresh) {
        if (entry.group != previous) {
          auto it = groups.find(preparedGroupName(entry.group));
          target = it == groups.end() ? nullptr : it->second;
          previous = entry.group;
        }
        std::string_view name = RawLine(entry.line).field(LineField::Name);
        if (target) {
          log.addLog("Added " + std::string(name) + " at " + target->text);
          doc.insertChannelLine(entry.line, target, false);
        } else {
          log.addLog("Added " + std::string(name) + " at Updated");
          doc.addChannelLine(entry.line);
        }
        ++result.added;
      }
    }

    if (options.deleteOld) {
      // The channels to take out, by parent, in the order of its children
      // (the entries are in tree order).
      std::vector<Node*> parents;
      std::unordered_map<Node*, std::vector<const Node*>> doomed;
      std::string line;
      for (const OldChannel& entry : old.entries()) {
        if (!vanished(entry)) continue;
        line.assign("Deleting ").append(entry.node->text).append(" (").append(entry.key).append(")");
        log.addLog(line);
        auto [it, fresh] = doomed.try_emplace(entry.node->parent);
        if (fresh) parents.push_back(entry.node->parent);
        it->second.push_back(entry.node);
        ++result.deleted;
      }
      // One pass over each parent's children instead of one shift per node.
      for (Node* parent : parents) {
        const std::vector<const Node*>& nodes = doomed[parent];
        size_t next = 0;
        doc.removeChildrenIf(parent, [&](const Node& n) {
          if (next == nodes.size() || nodes[next] != &n) return false;
          ++next;
          return true;
        });
      }
    }

    result.kept = old.entries().size() - result.deleted;

    Node* last = doc.last();
    if (last && last->isGroup() && last->text == "Updated" && !last->hasChildren()) doc.remove(last);

    if (log.lines().size() == 2) log.addLog("no updates found");
    if (logOptions.write) {
      const bool ownPath = !logOptions.path.empty() && !isDefaultLogPath(logOptions.path);
      const std::string path = logOptions.path.empty() ? defaultLogPath() : logOptions.path;
      // A path the user chose is written like a saved list; the fixed name in
      // a shared temporary folder never follows a link, however it is given.
      result.logStatus = log.writeLog(path, ownPath);
      result.logWritten = result.logStatus.ok;
      result.message = result.logWritten
                           ? Message(SENDORA_TRANSLATE_NOOP("Core", "Log saved to %1")).arg(path, Message::ArgKind::Path)
                           : Message(SENDORA_TRANSLATE_NOOP("Core", "Failed to write log to %1"))
                                 .arg(ownPath ? folderOf(path) : tempDir(), Message::ArgKind::Path);
    }
    doc.renumber();
  }
  doc.setModified(true);
  result.log = log.takeLines();
  return result;
}

}  // namespace

MergeResult mergeListText(Document& doc, const std::string& fileName, std::string_view bytes,
                          const UpdateOptions& options, const UpdateLogOptions& logOptions,
                          const ConfirmDeleting& confirm) {
  bool touched = false;
  try {
    return mergeBytes(doc, fileName, bytes, options, logOptions, confirm, touched);
  } catch (const std::bad_alloc&) {
    MergeResult result;
    if (touched) {
      // Halfway through the changes: what is left must not pass for the old list.
      doc.renumber();
      doc.setModified(true);
      result.status = Status::fail(
          Message(SENDORA_TRANSLATE_NOOP("Core", "Could not update from %1: not enough memory; the list is only partly updated"))
              .arg(fileName, Message::ArgKind::Path));
    } else {
      result.status = Status::fail(
          Message(SENDORA_TRANSLATE_NOOP("Core", "Could not update from %1: not enough memory")).arg(fileName, Message::ArgKind::Path));
    }
    return result;
  }
}

}  // namespace sendora
