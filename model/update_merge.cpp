// SPDX-License-Identifier: GPL-2.0-or-later
#include "model/update_merge.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <new>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "model/channel_line.h"
#include "model/pieces.h"
#include "model/params.h"
#include "model/channel_record.h"
#include "model/sorted_import.h"
#include "model/undo.h"
#include "model/vdr_check.h"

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
constexpr size_t kNone = SIZE_MAX;

struct OldChannel {
  std::string_view key;  // ChannelID as the node gives it
  Node* node;
  size_t next = kNone;  // the next entry with the same folded key
  bool matched = false;
};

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

// The open list's channels, looked up by folded key; each lookup takes the
// first unmatched entry in tree order.
class OldChannelIndex {
 public:
  explicit OldChannelIndex(const Document& doc) {
    // The keys go into one text first, and are viewed once it is complete.
    std::vector<size_t> ends;
    std::string id;
    doc.forEach([&](Node& node) {
      if (node.isGroup()) return;
      // A line kept as read gets the key its text gives a line of the
      // other list, so that the same line meets itself.
      if (!isPristineShortLine(node.rec) || !lineChannelId(node.rec.verbatim(), id))
        appendChannelId(m_keys, node.rec);
      else
        m_keys += id;
      m_entries.push_back(OldChannel{{}, &node});
      ends.push_back(m_keys.size());
    });
    m_unmatched.reserve(m_entries.size());
    for (size_t i = 0; i < m_entries.size(); ++i) {
      const size_t begin = i == 0 ? 0 : ends[i - 1];
      OldChannel& entry = m_entries[i];
      entry.key = std::string_view(m_keys).substr(begin, ends[i] - begin);
      const auto [chain, fresh] = m_unmatched.try_emplace(entry.key, Chain{i, i});
      if (!fresh) m_entries[std::exchange(chain->second.tail, i)].next = i;
    }
  }

  // Marks the first unmatched entry of key; false when there is none.
  bool match(std::string_view key) {
    const auto found = m_unmatched.find(key);
    if (found == m_unmatched.end() || found->second.head == kNone) return false;
    OldChannel& entry = m_entries[found->second.head];
    entry.matched = true;
    found->second.head = entry.next;
    return true;
  }

  const std::vector<OldChannel>& entries() const { return m_entries; }

 private:
  // The entries of one key, chained in tree order through OldChannel::next.
  struct Chain {
    size_t head;  // the first unmatched one; kNone when all are matched
    size_t tail;  // the last one
  };

  std::string m_keys;                 // the texts of the keys, one after the other
  std::vector<OldChannel> m_entries;  // not resized once built
  std::unordered_map<std::string_view, Chain, FoldedHash, FoldedEqual> m_unmatched;
};

// A new channel: its line exactly as read and the group it stood under.
struct NewChannel {
  std::string_view line;
  std::string_view group;
};

// The log's words for an addition and a deletion, and for either left
// unticked by the user.
constexpr std::string_view kAddedWord = "Added ";
constexpr std::string_view kDeletingWord = "Deleting ";
constexpr std::string_view kNotAddedWord = "Not added (unticked): ";
constexpr std::string_view kNotDeletedWord = "Not deleted (unticked): ";

std::string folderOf(const std::string& path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string("./") : path.substr(0, slash + 1);
}

}  // namespace

Message updateCountsText(const MergeResult& result) {
  if (result.leftOut != 0)
    return Message(
               SENDORA_TRANSLATE_NOOP("Core",
                                      "%1 channels added, %2 deleted, %3 kept; %4 lines of the other list left out: "
                                      "VDR refuses them"))
        .arg(result.added)
        .arg(result.deleted)
        .arg(result.kept)
        .arg(result.leftOut);
  return Message(SENDORA_TRANSLATE_NOOP("Core", "%1 channels added, %2 deleted, %3 kept"))
      .arg(result.added)
      .arg(result.deleted)
      .arg(result.kept);
}

std::string logDir() {
  // Only an absolute path counts, as for every XDG_* folder.
  std::string dir;
  const char* state = std::getenv("XDG_STATE_HOME");
  if (state && *state == '/') {
    dir = state;
  } else {
    const char* home = std::getenv("HOME");
    if (home && *home == '/') {
      dir = home;
    } else {
      struct passwd pw {};
      struct passwd* found = nullptr;
      char buf[4096];
      if (::getpwuid_r(::geteuid(), &pw, buf, sizeof buf, &found) == 0 && found && found->pw_dir) dir = found->pw_dir;
    }
    if (!dir.empty() && dir.back() != '/') dir.push_back('/');
    dir += ".local/state";
  }
  if (dir.back() != '/') dir.push_back('/');
  return dir + "sendora/";
}

Status makeLogDir() {
  const std::string dir = logDir();
  // Each missing folder of the path is made for the user alone.
  for (size_t slash = dir.find('/', 1); slash != std::string::npos; slash = dir.find('/', slash + 1)) {
    const std::string part = dir.substr(0, slash);
    if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) {
      return Status::fail(Message(SENDORA_TRANSLATE_NOOP("Core", "Could not write %1: %2"))
                              .arg(part, Message::ArgKind::Path)
                              .arg(errnoText(errno)));
    }
  }
  return Status::success();
}

std::string defaultLogPath() { return logDir() + "sndout.txt"; }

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
  // The fields as the reader splits them, without building them. A line of
  // 9 fields is VDR's oldest form, its SID in the 9th; missing NID, TID and
  // RID read as 0.
  const size_t count = line.fieldCount();
  if (count < 9) return false;
  const std::string_view zero("0");
  const std::string_view source = line.splitField(LineField::Source);
  const std::string_view sid = line.splitField(count == 9 ? LineField::Caid : LineField::Sid);
  const std::string_view nid = count >= 11 ? line.splitField(LineField::Nid) : zero;
  const std::string_view tid = count >= 12 ? line.splitField(LineField::Tid) : zero;
  const std::string_view rid = count >= 13 ? line.splitField(LineField::Rid) : zero;
  std::string x;
  if (tid == "0" && nid == "0")
    x = transponderNumber(polarisationOf(line.splitField(LineField::Parameters), source),
                          line.splitField(LineField::Frequency));
  else
    x = tid;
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
  if (freeAndPay) return true;
  // VDR's oldest form (9 fields) has its CA id in the 8th field.
  return line.fieldCount() == 9 ? line.field(LineField::Tpid) == "0" : !lineIsEncrypted(line);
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

namespace {

// Fills plan from the other file's lines; throws std::bad_alloc.
void planBytes(const Document& doc, const std::string& fileName, std::string_view bytes, const UpdateOptions& options,
               bool logged, UpdatePlan& plan) {
  MergeResult& result = plan.result;

  OldChannelIndex old(doc);
  std::vector<NewChannel> fresh;
  const std::vector<std::string_view> lines = splitLines(bytes);
  std::string_view currentGroup;
  std::string id;
  // A scan says nothing about the sources it did not cover: only channels of
  // a source the other list has can have vanished.
  std::unordered_set<std::string> otherSources;
  std::string folded;
  // Lines VDR refuses: never added (VDR would then number no channel of
  // the list at all), and no sign of their source in the scan. The log
  // names each with the reason. VDR's reading of the lines is made on a
  // few threads, a piece of lines at a time; the rest goes in line order.
  std::vector<std::string> leftOut;
  struct Refused {
    size_t line;      // index in lines
    std::string why;  // the reason, when logged
  };
  const auto first = [](size_t k) { return k * kLinesPerPiece; };
  const auto end = [&](size_t k) { return std::min(lines.size(), first(k + 1)); };
  const auto refusedIn = [&](size_t k) {
    std::vector<Refused> refused;
    for (size_t i = first(k); i < end(k); ++i) {
      const std::string_view line = trimLine(lines[i]);
      if (line.empty() || line.front() == ':') continue;
      const VdrLineReading reading = readLineAsVdr(line);
      if (reading.what == VdrLineReading::What::Channel) continue;
      std::string why;
      if (logged) {
        why = "VDR reads no channel there";
        for (const VdrLineReading::Note& note : reading.notes)
          if (note.kind == VdrProblemKind::Refused) why = note.reason.english();
      }
      refused.push_back({i, std::move(why)});
    }
    return refused;
  };
  const auto use = [&](size_t k, std::vector<Refused>& refused) {
    auto next = refused.begin();
    for (size_t i = first(k); i < end(k); ++i) {
      // Read as Open reads: blank-only lines are skipped, a group line may
      // start with blanks.
      std::string_view line = trimLine(lines[i]);
      if (line.empty()) continue;
      if (line.front() == ':') {
        currentGroup = line.substr(1);
        continue;
      }
      const RawLine raw(line);
      const bool isRefused = next != refused.end() && next->line == i;
      // Every line VDR reads as a channel has an ID (at least nine fields).
      if (isRefused || !lineChannelId(raw, id)) {
        ++result.leftOut;
        if (logged)
          leftOut.push_back("Left out line " + std::to_string(i + 1) + " (" + std::string(raw.field(LineField::Name)) +
                            "): " + (isRefused ? next->why : std::string("it has no channel ID")));
        if (isRefused) ++next;
        continue;
      }
      foldKeyInto(folded, raw.field(LineField::Source));
      if (!otherSources.count(folded)) otherSources.insert(folded);
      if (old.match(id)) continue;
      if (acceptNewLine(raw, options)) {
        fresh.push_back(NewChannel{line, currentGroup});
        continue;
      }
      // Why it was left out, for the user: its kind, else its encryption.
      const int kind = lineKind(raw);
      if (kind == kLineTV && !options.tv)
        ++result.leftOutTv;
      else if (kind == kLineRadio && !options.radio)
        ++result.leftOutRadio;
      else if (kind != kLineTV && kind != kLineRadio && !options.other)
        ++result.leftOutOther;
      else
        ++result.leftOutEncrypted;
    }
    return true;
  };
  forEachPieceInOrder(lines.size(), (lines.size() + kLinesPerPiece - 1) / kLinesPerPiece, refusedIn, use);

  UpdateLog log(logged);
  log.addLog("Updating from " + fileName);
  log.addLog("");
  for (std::string& line : leftOut) log.addLog(std::move(line));

  // Where each new channel goes: the top-level group of its group's
  // prepared name (the first in tree order), else "Updated".
  std::unordered_map<std::string, Node*> groups;
  for (const NodePtr& top : doc.topLevel())
    if (top->isGroup()) groups.try_emplace(std::string(groupNameOf(*top)), top.get());
  std::string_view previous;
  Node* target = nullptr;
  size_t textSize = 0;
  for (const NewChannel& entry : fresh) textSize += entry.line.size();
  plan.addedText.reserve(textSize);
  plan.additions.reserve(fresh.size());
  plan.logAt = log.lines().size();
  for (const NewChannel& entry : fresh) {
    if (entry.group != previous) {
      auto it = groups.find(preparedGroupName(entry.group));
      target = it == groups.end() ? nullptr : it->second;
      previous = entry.group;
    }
    if (log.keeps())
      log.addLog(std::string(kAddedWord) + std::string(RawLine(entry.line).field(LineField::Name)) + " at " +
                 (target ? target->text : std::string("Updated")));
    plan.additions.push_back({plan.addedText.size(), entry.line.size(), target});
    plan.addedText += entry.line;
  }
  result.added = plan.additions.size();

  if (options.deleteOld) {
    // Channels one after the other mostly share their source: its answer is
    // kept for the next one (none before the first, whatever its source).
    std::optional<std::string> lastSource;
    bool lastCovered = false;
    for (const OldChannel& entry : old.entries()) {
      if (entry.matched) continue;
      const std::string_view source = entry.node->rec.source();
      if (!lastSource || source != *lastSource) {
        lastSource.emplace(source);
        foldKeyInto(folded, source);
        lastCovered = otherSources.count(folded) != 0;
      }
      if (!lastCovered) continue;
      if (log.keeps())
        log.addLog(std::string(kDeletingWord).append(entry.node->text).append(" (").append(entry.key).append(")"));
      plan.deleting.push_back(entry.node);
    }
  }
  result.deleted = plan.deleting.size();
  result.kept = old.entries().size() - result.deleted;
  if (result.added == 0 && result.deleted == 0) log.addLog("no updates found");
  result.log = log.takeLines();
}

void applyPlan(Document& doc, const UpdatePlan& plan, const UpdatePlan::Selection& selection, bool& touched) {
  Document::Batch batch(doc);
  touched = true;
  // "Updated" only for a ticked addition that goes there.
  bool needsUpdated = false;
  for (size_t i = 0; i < plan.additions.size() && !needsUpdated; ++i)
    needsUpdated = selection.addition(i) && !plan.additions[i].group;
  if (needsUpdated) doc.addGroupLine(":Updated");
  for (size_t i = 0; i < plan.additions.size(); ++i) {
    if (!selection.addition(i)) continue;
    const UpdatePlan::Addition& a = plan.additions[i];
    if (a.group)
      doc.insertChannelLine(plan.line(a), a.group, false);
    else
      doc.addChannelLine(plan.line(a));
  }
  // The channels to take out, by parent, in the order of its children (the
  // plan has them in tree order): one pass over each parent's children
  // instead of one shift per node.
  std::vector<Node*> parents;
  std::unordered_map<Node*, std::vector<const Node*>> doomed;
  std::vector<const Node*>* doomedHere = nullptr;  // of the parent of the channel before
  for (size_t i = 0; i < plan.deleting.size(); ++i) {
    if (!selection.deletion(i)) continue;
    const Node* node = plan.deleting[i];
    Node* parent = node->parent;
    if (!doomedHere || parent != doomedHere->front()->parent) {
      auto [it, isNew] = doomed.try_emplace(parent);
      if (isNew) parents.push_back(parent);
      doomedHere = &it->second;
    }
    doomedHere->push_back(node);
  }
  for (Node* parent : parents) {
    const std::vector<const Node*>& nodes = doomed[parent];
    size_t next = 0;
    doc.removeChildrenIf(parent, [&](const Node& n) {
      if (next == nodes.size() || nodes[next] != &n) return false;
      ++next;
      return true;
    });
  }
  Node* last = doc.last();
  if (last && last->isGroup() && last->text == "Updated" && !last->hasChildren()) doc.remove(last);
  doc.renumber();
}

}  // namespace

UpdatePlan planUpdate(const Document& doc, const std::string& fileName, std::string_view bytes,
                      const UpdateOptions& options, bool keepLog) {
  UpdatePlan plan;
  plan.fileName = fileName;
  try {
    planBytes(doc, fileName, bytes, options, keepLog, plan);
  } catch (const std::bad_alloc&) {
    plan = UpdatePlan();
    plan.fileName = fileName;
    plan.status = Status::fail(
        Message(SENDORA_TRANSLATE_NOOP("Core", "Could not update from %1: not enough memory")).arg(fileName, Message::ArgKind::Path));
  }
  return plan;
}

UpdatePlan planUpdateFromFile(const Document& doc, const std::string& fileName, const UpdateOptions& options,
                              bool keepLog) {
  std::string bytes;
  if (Status read = readWholeFile(fileName, bytes); !read) {
    UpdatePlan plan;
    plan.status = read;
    return plan;
  }
  return planUpdate(doc, fileName, bytes, options, keepLog);
}

UpdatePlan::Selection UpdatePlan::all() const {
  Selection selection;
  selection.additions.assign(additions.size(), true);
  selection.deletions.assign(deleting.size(), true);
  return selection;
}

MergeResult applyUpdate(Document& doc, UpdatePlan plan) {
  const UpdatePlan::Selection selection = plan.all();
  return applyUpdate(doc, std::move(plan), selection);
}

MergeResult applyUpdate(Document& doc, UpdatePlan plan, const UpdatePlan::Selection& selection) {
  MergeResult result = std::move(plan.result);
  if (!plan.status) {
    result.status = plan.status;
    return result;
  }
  // The counts and the log of what is applied.
  size_t added = 0;
  size_t deleted = 0;
  const bool logged = result.log.size() >= plan.logAt + plan.additions.size() + plan.deleting.size();
  const auto untick = [&](size_t line, std::string_view word, std::string_view now) {
    if (!logged) return;
    std::string& text = result.log[line];
    text.replace(0, word.size(), now);
  };
  for (size_t i = 0; i < plan.additions.size(); ++i) {
    if (selection.addition(i))
      ++added;
    else
      untick(plan.logAt + i, kAddedWord, kNotAddedWord);
  }
  for (size_t i = 0; i < plan.deleting.size(); ++i) {
    if (selection.deletion(i))
      ++deleted;
    else
      untick(plan.logAt + plan.additions.size() + i, kDeletingWord, kNotDeletedWord);
  }
  result.kept += result.deleted - deleted;
  result.added = added;
  result.deleted = deleted;
  const size_t slash = plan.fileName.rfind('/');
  UndoStep step(doc, Message(SENDORA_TRANSLATE_NOOP("Core", "Update from '%1'"))
                         .arg(slash == std::string::npos ? plan.fileName : plan.fileName.substr(slash + 1),
                              Message::ArgKind::Path));
  bool touched = false;
  try {
    applyPlan(doc, plan, selection, touched);
    doc.setModified(true);
  } catch (const std::bad_alloc&) {
    // Halfway through the changes: what is left must not pass for the old list.
    if (touched) {
      doc.renumber();
      doc.setModified(true);
      result.status = Status::fail(
          Message(SENDORA_TRANSLATE_NOOP("Core", "Could not update from %1: not enough memory; the list is only partly updated"))
              .arg(plan.fileName, Message::ArgKind::Path));
    } else {
      result.status = Status::fail(Message(SENDORA_TRANSLATE_NOOP("Core", "Could not update from %1: not enough memory"))
                                       .arg(plan.fileName, Message::ArgKind::Path));
    }
  }
  return result;
}

void writeUpdateLog(MergeResult& result, const UpdateLogOptions& logOptions) {
  if (!logOptions.write) return;
  const bool ownPath = !logOptions.path.empty() && !isDefaultLogPath(logOptions.path);
  const std::string path = logOptions.path.empty() ? defaultLogPath() : logOptions.path;
  // The log is a new file of its own wherever it goes: a file or link
  // found under its name is replaced, never written into or through.
  result.logStatus = ownPath ? Status::success() : makeLogDir();
  if (result.logStatus) {
    UpdateLog log;
    for (const std::string& line : result.log) log.addLog(line);
    result.logStatus = log.writeLog(path);
  }
  result.logWritten = result.logStatus.ok;
  result.message = result.logWritten
                       ? Message(SENDORA_TRANSLATE_NOOP("Core", "Log saved to %1")).arg(path, Message::ArgKind::Path)
                       : Message(SENDORA_TRANSLATE_NOOP("Core", "Failed to write log to %1"))
                             .arg(ownPath ? folderOf(path) : logDir(), Message::ArgKind::Path);
}

MergeResult mergeListText(Document& doc, const std::string& fileName, std::string_view bytes,
                          const UpdateOptions& options, const UpdateLogOptions& log) {
  MergeResult result = applyUpdate(doc, planUpdate(doc, fileName, bytes, options, log.write || log.keepLines));
  if (result.status) writeUpdateLog(result, log);
  return result;
}

MergeResult mergeList(Document& doc, const std::string& fileName, const UpdateOptions& options,
                      const UpdateLogOptions& log) {
  std::string bytes;
  if (Status read = readWholeFile(fileName, bytes); !read) {
    MergeResult result;
    result.status = read;
    return result;
  }
  return mergeListText(doc, fileName, bytes, options, log);
}

}  // namespace sendora
