// SPDX-License-Identifier: GPL-2.0-or-later
#include "model/vdr/vdr_timers.h"

#include "model/io/channel_file.h"
#include "model/format/channel_line.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <tuple>

namespace sendora {

namespace {

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// A reading position in a C string as sscanf walks it.
struct Scan {
  std::string_view s;
  size_t p = 0;

  void skipSpace() {
    while (p < s.size() && isSpace(s[p])) ++p;
  }
  bool literal(char c) {
    if (p < s.size() && s[p] == c) {
      ++p;
      return true;
    }
    return false;
  }
  // %d: blanks, a sign, at least one digit; glibc reads them with strtol
  // (a value past the range of a long is its bound) and the int assignment
  // truncates the long. (%u differs past that range; its value is unused.)
  bool number(int& value) {
    skipSpace();
    size_t i = p;
    bool neg = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) neg = s[i++] == '-';
    size_t start = i;
    constexpr uint64_t kBeyondLong = uint64_t(INT64_MAX) + 1;
    uint64_t acc = 0;
    for (; i < s.size() && isDigit(s[i]); ++i) {
      const unsigned d = unsigned(s[i] - '0');
      acc = acc > (kBeyondLong - d) / 10 ? kBeyondLong : acc * 10 + d;
    }
    if (i == start) return false;
    p = i;
    if (!neg && acc == kBeyondLong) acc = uint64_t(INT64_MAX);
    value = int(int32_t(uint32_t(neg ? 0 - acc : acc)));
    return true;
  }
  // %m[^...]: at least one byte that is none of the stops.
  bool text(std::string_view stops, std::string_view& out) {
    size_t start = p;
    while (p < s.size() && stops.find(s[p]) == std::string_view::npos) ++p;
    if (p == start) return false;
    out = s.substr(start, p - start);
    return true;
  }
};

// cTimer::ParseDay: "19" (a day of the month), "2005-03-19", "MTWTFSS",
// "MTWTFSS@19" or "MTWTFSS@2005-03-19".
bool dayIsValid(std::string_view s) {
  size_t b = 0;
  while (b < s.size() && isSpace(s[b])) ++b;
  s.remove_prefix(b);
  if (s.empty()) return false;
  const size_t at = s.find('@');
  const bool hasAt = at != std::string_view::npos;
  std::optional<std::string_view> d;
  if (hasAt) d = s.substr(at + 1);
  else if (isDigit(s[0])) d = s;
  if (d) {
    if (d->size() == 10) {
      Scan scan{*d};
      int y, m, day;
      if (!(scan.number(y) && scan.literal('-') && scan.number(m) && scan.literal('-') && scan.number(day)))
        return false;
    } else {
      // strtol over the whole rest, 1 to 31.
      Scan scan{*d};
      int day = 0;
      if (!scan.number(day) || scan.p != d->size() || day < 1 || day > 31) return false;
    }
  }
  if (hasAt || !isDigit(s[0])) {
    if (!((hasAt && at == 7) || s.size() == 7)) return false;
  }
  return true;
}

// tChannelID::FromString: "%m[^-]-%d-%d-%d-%d", four or five fields.
std::optional<VdrChannelID> channelIdFromText(std::string_view text) {
  Scan scan{text};
  std::string_view source;
  int v[4] = {0, 0, 0, 0};
  if (!scan.text("-", source)) return std::nullopt;
  int fields = 1;
  for (int& n : v) {
    if (!scan.literal('-') || !scan.number(n)) break;
    ++fields;
  }
  if (fields < 4) return std::nullopt;
  return VdrChannelID{vdrSourceCode(source), v[0], v[1], v[2], fields == 5 ? v[3] : 0};
}


// tChannelID::ClrPolarization: the transponder number without the 100000s
// of its polarisation.
int32_t withoutPolarisation(int32_t tid) {
  if (tid > 100000) tid = (tid - 1) % 100000 + 1;
  return tid;
}

}  // namespace

std::optional<VdrTimer> readTimerLine(std::string_view line, size_t lineNo) {
  // VDR works on C strings and strips trailing blanks.
  if (size_t nul = line.find('\0'); nul != std::string_view::npos) line = line.substr(0, nul);
  while (!line.empty() && isSpace(line.back())) line.remove_suffix(1);
  // A line ending in ":" gets a blank after it, so that its last field is
  // never empty: "...:99:" is a timer titled " ".
  std::string padded;
  if (!line.empty() && line.back() == ':') {
    padded.assign(line);
    padded += ' ';
    line = padded;
  }
  // "%u :%m[^:]:%m[^:]:%d :%d :%d :%d :%m[^:\n]:%m[^\n]": the first eight
  // must be there.
  Scan scan{line};
  int flags = 0, priority = 0, lifetime = 0;
  VdrTimer t;
  t.line = lineNo;
  std::string_view channel, day, file;
  auto blankColon = [&] {
    scan.skipSpace();
    return scan.literal(':');
  };
  if (!scan.number(flags) || !blankColon() || !scan.text(":", channel) || !scan.literal(':') ||
      !scan.text(":", day) || !scan.literal(':') || !scan.number(t.start) || !blankColon() || !scan.number(t.stop) ||
      !blankColon() || !scan.number(priority) || !blankColon() || !scan.number(lifetime) || !blankColon() ||
      !scan.text(":\n", file))
    return std::nullopt;
  if (!dayIsValid(day)) return std::nullopt;
  t.channel = std::string(channel);
  t.day = std::string(day);
  t.title = std::string(file);
  std::replace(t.title.begin(), t.title.end(), '|', ':');
  t.byNumber = allDigits(channel);
  if (!t.byNumber) t.channelId = channelIdFromText(channel);
  if (t.byNumber) t.number = std::atoi(std::string(channel).c_str());
  return t;
}

VdrTimersFile readTimersText(std::string_view bytes) {
  VdrTimersFile out;
  size_t lineNo = 0;
  size_t start = 0;
  while (start < bytes.size()) {
    size_t lf = bytes.find('\n', start);
    std::string_view piece = bytes.substr(start, lf == std::string_view::npos ? std::string_view::npos : lf - start);
    ++lineNo;
    std::string_view visible = piece.substr(0, piece.find('\0'));
    if (std::any_of(visible.begin(), visible.end(), [](char c) { return !isSpace(c); })) {
      if (std::optional<VdrTimer> t = readTimerLine(piece, lineNo)) out.timers.push_back(std::move(*t));
      else out.unreadable.push_back(lineNo);
    }
    if (lf == std::string_view::npos) break;
    start = lf + 1;
  }
  return out;
}

Status loadTimersFile(const std::string& path, VdrTimersFile& out) {
  std::string bytes;
  Status s = readWholeFile(path, bytes);
  if (s) out = readTimersText(bytes);
  return s;
}

std::string timersFileBeside(const std::string& listPath) {
  const size_t slash = listPath.rfind('/');
  const std::string file = (slash == std::string::npos ? std::string() : listPath.substr(0, slash + 1)) + "timers.conf";
  struct stat st {};
  if (::stat(file.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return {};
  return file;
}

std::string timerTimeText(int hhmm) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d:%02d", (hhmm / 100) % 100, hhmm % 100);
  return buf;
}

TimerBinding bindTimers(const VdrListReading& list, const VdrTimersFile& timers,
                        const std::unordered_set<const Node*>& leaving) {
  TimerBinding out;
  out.channelOf.assign(timers.timers.size(), nullptr);
  if (timers.timers.empty()) return out;
  auto goes = [&](const Node* n) {
    return !leaving.empty() && (leaving.count(n) != 0 || (n->parent && leaving.count(n->parent) != 0));
  };
  // For each form of the ID VDR tries, and for each number, the first
  // channel in line order; only what the timers ask for is looked for.
  // VDR's last try takes the polarisation off both IDs but the RID off the
  // timer's alone (cChannels::GetByChannelID): only a channel of RID 0 is
  // found that way.
  std::unordered_map<VdrChannelID, const Node*, VdrChannelIDHash> exact, noRid, noPolarisation;
  std::unordered_map<int, const Node*> numbered;
  for (const VdrTimer& t : timers.timers) {
    if (!t.channelId) {
      numbered.try_emplace(t.number, nullptr);
      continue;
    }
    VdrChannelID id = *t.channelId;
    exact.try_emplace(id, nullptr);
    id.rid = 0;
    noRid.try_emplace(id, nullptr);
    id.tid = withoutPolarisation(id.tid);
    noPolarisation.try_emplace(id, nullptr);
  }
  const auto take = [](auto& map, const auto& key, const Node* node) {
    if (auto it = map.find(key); it != map.end() && !it->second) it->second = node;
  };
  for (const VdrListChannel& c : list.channels) {
    if (goes(c.node)) continue;
    if (c.number > 0 && !numbered.empty()) take(numbered, c.number, c.node);
    VdrChannelID id = c.id;
    take(exact, id, c.node);
    id.rid = 0;
    take(noRid, id, c.node);
    if (c.id.rid == 0) {
      id.tid = withoutPolarisation(id.tid);
      take(noPolarisation, id, c.node);
    }
  }
  for (size_t i = 0; i < timers.timers.size(); ++i) {
    const std::optional<VdrChannelID>& wanted = timers.timers[i].channelId;
    const Node* found = nullptr;
    if (!wanted) {
      found = numbered.at(timers.timers[i].number);
    } else if (const Node* same = exact.at(*wanted)) {
      found = same;
    } else {
      VdrChannelID id = *wanted;
      id.rid = 0;
      found = noRid.at(id);
      id.tid = withoutPolarisation(id.tid);
      if (!found) found = noPolarisation.at(id);
    }
    if (!found) continue;
    out.channelOf[i] = found;
    out.timersOf[found].push_back(i);
  }
  return out;
}

TimerBinding bindTimers(const Document& doc, const VdrTimersFile& timers) {
  if (timers.timers.empty()) return bindTimers(VdrListReading{}, timers);
  return bindTimers(readListAsVdr(doc), timers);
}

namespace {

// The widest form of an ID VDR looks a timer's channel up by.
VdrChannelID widestTimerKey(VdrChannelID id) {
  id.rid = 0;
  id.tid = withoutPolarisation(id.tid);
  return id;
}

// Where a node stands in line order (a group's line before its channels).
std::pair<size_t, size_t> linePlace(const Node* node) {
  if (node->parent) return {node->parent->row, size_t(node->row) + 1};
  return {node->row, 0};
}

}  // namespace

TimerChannelWatch::TimerChannelWatch(const VdrListReading& list, const VdrTimersFile& timers) {
  for (size_t i = 0; i < timers.timers.size(); ++i) {
    if (const std::optional<VdrChannelID>& id = timers.timers[i].channelId)
      m_timersByKey[widestTimerKey(*id)].push_back({i, *id});
    else
      m_byNumber = true;
  }
  for (const VdrListChannel& c : list.channels) {
    auto key = m_timersByKey.find(widestTimerKey(c.id));
    if (key == m_timersByKey.end()) continue;
    m_channelsByKey[key->first].push_back({c.node, c.id});
    if (auto [it, inserted] = m_candidates.try_emplace(c.node, c.id); !inserted) it->second.reset();
  }
}

bool TimerChannelWatch::update(TimerBinding& binding, const Node& node) {
  if (m_byNumber || node.rec.isGroup) return false;
  // The node's ID as far as a timer can see it, before and now.
  std::optional<VdrChannelID> before;
  if (auto it = m_candidates.find(&node); it != m_candidates.end()) {
    if (!it->second) return false;  // several lines, a channel among them
    before = it->second;
  }
  std::optional<VdrChannelID> now;
  if (!seenId(node, now)) return false;
  if (before == now) return true;
  std::vector<VdrChannelID> keys;
  takeOut(node, keys);
  if (now) putIn(node, *now, keys);
  rebind(binding, keys);
  return true;
}

bool TimerChannelWatch::leaving(TimerBinding& binding, const std::vector<const Node*>& nodes) {
  if (m_byNumber) return false;
  std::vector<VdrChannelID> keys;
  bool known = true;
  forEachWithChannels(nodes, [&](const Node& node) {
    if (auto it = m_candidates.find(&node); it != m_candidates.end() && !it->second) known = false;
    if (known) takeOut(node, keys);
  });
  if (!known) return false;
  rebind(binding, keys);
  return true;
}

bool TimerChannelWatch::placed(TimerBinding& binding, const std::vector<const Node*>& nodes) {
  if (m_byNumber) return false;
  // All of them out of their old places first: the places of the others
  // are in line order again then, and each goes in at its new one.
  std::vector<std::pair<const Node*, VdrChannelID>> seen;
  std::vector<VdrChannelID> keys;
  bool known = true;
  forEachWithChannels(nodes, [&](const Node& node) {
    if (!known) return;
    if (auto it = m_candidates.find(&node); it != m_candidates.end() && !it->second) {
      known = false;
      return;
    }
    if (node.rec.isGroup) {
      // A group's own line gives no timer a channel, unless its text holds
      // a line feed and a channel line after it.
      if (formatGroupLine(node.text).find_first_of("\r\n") != std::string::npos) known = false;
      return;
    }
    std::optional<VdrChannelID> id;
    if (!seenId(node, id)) {
      known = false;
      return;
    }
    takeOut(node, keys);
    if (id) seen.emplace_back(&node, *id);
  });
  if (!known) return false;
  for (const auto& [node, id] : seen) putIn(*node, id, keys);
  rebind(binding, keys);
  return true;
}

std::optional<std::vector<size_t>> TimerChannelWatch::losing(const TimerBinding& binding,
                                                             const std::unordered_set<const Node*>& leaving) const {
  if (m_byNumber) return std::nullopt;
  const auto goes = [&](const Node* n) { return leaving.count(n) != 0 || (n->parent && leaving.count(n->parent) != 0); };
  // A timer whose channel stays keeps it; one whose channel goes may find
  // another among the channels that stay.
  std::vector<size_t> out;
  const std::vector<Channel> none;
  for (const auto& [key, wanted] : m_timersByKey) {
    const auto channels = m_channelsByKey.find(key);
    for (const Wanted& w : wanted) {
      const Node* had = binding.channelOf[w.timer];
      if (had && goes(had) && !lookUp(w.id, channels == m_channelsByKey.end() ? none : channels->second, goes))
        out.push_back(w.timer);
    }
  }
  std::sort(out.begin(), out.end());
  return out;
}

template <class Skip>
const Node* TimerChannelWatch::lookUp(const VdrChannelID& wanted, const std::vector<Channel>& channels, Skip&& skip) {
  for (const Channel& c : channels)
    if (!skip(c.node) && c.id == wanted) return c.node;
  VdrChannelID noRid = wanted;
  noRid.rid = 0;
  for (const Channel& c : channels) {
    VdrChannelID cNoRid = c.id;
    cNoRid.rid = 0;
    if (!skip(c.node) && cNoRid == noRid) return c.node;
  }
  // The last try: the polarisation off both, the RID off the timer's ID
  // alone; the channels here all share the ID without both.
  for (const Channel& c : channels)
    if (!skip(c.node) && c.id.rid == 0) return c.node;
  return nullptr;
}

template <class Fn>
void TimerChannelWatch::forEachWithChannels(const std::vector<const Node*>& nodes, Fn&& fn) {
  for (const Node* node : nodes) {
    fn(*node);
    for (const NodePtr& child : node->children()) fn(*child);
  }
}

bool TimerChannelWatch::seenId(const Node& node, std::optional<VdrChannelID>& id) const {
  std::string line;
  appendWrittenLine(line, node);
  if (line.find_first_of("\r\n") != std::string::npos) return false;
  if (const VdrLineReading r = readLineAsVdr(line);
      r.what == VdrLineReading::What::Channel && m_timersByKey.count(widestTimerKey(r.id)))
    id = r.id;
  return true;
}

void TimerChannelWatch::takeOut(const Node& node, std::vector<VdrChannelID>& keys) {
  auto it = m_candidates.find(&node);
  if (it == m_candidates.end() || !it->second) return;
  const VdrChannelID key = widestTimerKey(*it->second);
  std::vector<Channel>& channels = m_channelsByKey[key];
  channels.erase(std::find_if(channels.begin(), channels.end(), [&](const Channel& c) { return c.node == &node; }));
  m_candidates.erase(it);
  keys.push_back(key);
}

void TimerChannelWatch::putIn(const Node& node, const VdrChannelID& id, std::vector<VdrChannelID>& keys) {
  const VdrChannelID key = widestTimerKey(id);
  std::vector<Channel>& channels = m_channelsByKey[key];
  const auto at = std::find_if(channels.begin(), channels.end(),
                               [&](const Channel& c) { return linePlace(c.node) > linePlace(&node); });
  channels.insert(at, {&node, id});
  m_candidates.emplace(&node, id);
  keys.push_back(key);
}

void TimerChannelWatch::rebind(TimerBinding& binding, std::vector<VdrChannelID>& keys) {
  std::sort(keys.begin(), keys.end(), [](const VdrChannelID& a, const VdrChannelID& b) {
    return std::tie(a.source, a.nid, a.tid, a.sid, a.rid) < std::tie(b.source, b.nid, b.tid, b.sid, b.rid);
  });
  keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
  // Only the timers of these IDs can have another channel now: each gets
  // the first channel of the same ID, else without the RIDs, else without
  // the polarisations and the timer's RID, as bindTimers gives it.
  for (const VdrChannelID& key : keys) {
    const std::vector<Channel>& channels = m_channelsByKey[key];
    for (const auto& [timer, wanted] : m_timersByKey.at(key)) {
      const Node* found = lookUp(wanted, channels, [](const Node*) { return false; });
      const Node* had = binding.channelOf[timer];
      if (found == had) continue;
      if (had) {
        std::vector<size_t>& on = binding.timersOf[had];
        on.erase(std::find(on.begin(), on.end(), timer));
        if (on.empty()) binding.timersOf.erase(had);
      }
      if (found) {
        std::vector<size_t>& on = binding.timersOf[found];
        on.insert(std::lower_bound(on.begin(), on.end(), timer), timer);
      }
      binding.channelOf[timer] = found;
    }
  }
}

std::vector<size_t> timersLosingChannel(const Document& doc, const VdrTimersFile& timers,
                                        const std::unordered_set<const Node*>& leaving) {
  std::vector<size_t> out;
  if (timers.timers.empty() || leaving.empty()) return out;
  const VdrListReading list = readListAsVdr(doc);
  const TimerBinding before = bindTimers(list, timers);
  const TimerBinding after = bindTimers(list, timers, leaving);
  for (size_t i = 0; i < timers.timers.size(); ++i)
    if (before.channelOf[i] && !after.channelOf[i]) out.push_back(i);
  return out;
}

std::vector<VdrProblem> checkTimersForVdr(const Document& doc, const VdrTimersFile& timers) {
  std::vector<VdrProblem> out;
  if (timers.empty()) return out;
  auto problem = [](size_t line, std::string title, Message why) {
    VdrProblem p;
    p.line = line;
    p.kind = VdrProblemKind::Timer;
    p.timerTitle = std::move(title);
    p.reason = Message(SENDORA_TRANSLATE_NOOP("Core", "VDR drops this timer: %1")).arg(std::move(why));
    return p;
  };
  for (size_t line : timers.unreadable)
    out.push_back(problem(line, {}, Message(SENDORA_TRANSLATE_NOOP("Core", "it cannot read the line"))));
  // Only a timer it reads makes VDR look at the list.
  const VdrListReading list = timers.timers.empty() ? VdrListReading() : readListAsVdr(doc);
  const TimerBinding binding = timers.timers.empty() ? TimerBinding() : bindTimers(list, timers);
  for (size_t i = 0; i < timers.timers.size(); ++i) {
    const VdrTimer& t = timers.timers[i];
    if (list.firstRefusedLine != 0) {
      out.push_back(problem(t.line, t.title,
                            Message(SENDORA_TRANSLATE_NOOP(
                                        "Core", "it refuses line %1 of the list and then looks up none of its channels"))
                                .arg(list.firstRefusedLine)));
    } else if (!binding.channelOf[i]) {
      out.push_back(problem(
          t.line, t.title,
          Message(SENDORA_TRANSLATE_NOOP("Core", "channel %1 is not in the list")).arg(t.channel, Message::ArgKind::ListText)));
    }
  }
  std::stable_sort(out.begin(), out.end(), [](const VdrProblem& a, const VdrProblem& b) { return a.line < b.line; });
  return out;
}

}  // namespace sendora
