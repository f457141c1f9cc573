// SPDX-License-Identifier: GPL-2.0-or-later
#include "model/vdr/svdrp_plan.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <unordered_map>

#include "model/io/channel_file.h"

namespace sendora {

namespace {


bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\r' || c == '\n'; }

// A group line as VDR reads it: its number mark (0: none) and its name
// (leading and trailing blanks gone).
struct GroupKey {
  long mark = 0;
  std::string name;
  bool operator==(const GroupKey&) const = default;
  std::string key() const { return std::to_string(mark) + " " + name; }
  // The line VDR writes for it.
  std::string line() const { return mark > 0 ? ":@" + std::to_string(mark) + " " + name : ":" + name; }
  std::string shown() const { return "'" + line() + "'"; }
};

GroupKey groupKeyOf(std::string_view line) {
  GroupKey g;
  std::string_view s = line.substr(1);
  if (!s.empty() && s.front() == '@') {
    s.remove_prefix(1);
    size_t digits = 0;
    while (digits < s.size() && s[digits] >= '0' && s[digits] <= '9') ++digits;
    if (digits > 0 && digits < 10) {
      const long n = std::strtol(std::string(s.substr(0, digits)).c_str(), nullptr, 10);
      if (n > 0) {
        g.mark = n;
        s.remove_prefix(digits);
      }
    }
  }
  while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
  g.name = std::string(s);
  return g;
}

// The name field of a channel line, for messages.
std::string channelName(std::string_view line) {
  std::string_view name = line.substr(0, line.find(':'));
  return "'" + std::string(name.substr(0, name.find(';'))) + "'";
}

// The wanted list as VDR will read it.
struct WantedEntry {
  bool group = false;
  size_t index = 0;  // in the wanted lines
  VdrChannelID id;
  GroupKey key;
  int segment = 0;  // channels: groups before it
};

// The channels of a list in order, each knowing its place: an implicit
// treap, so that a channel's number, the channel at a number, and moving a
// channel each take O(log n).
class OrderTree {
 public:
  explicit OrderTree(size_t count) : m_nodes(count) {
    std::mt19937 random(20270104);
    for (Node& n : m_nodes) n.priority = random();
  }
  void append(int x) { m_root = merge(m_root, x), m_nodes[size_t(m_root)].parent = -1; }
  int size() const { return sizeOf(m_root); }
  // 0-based place of x.
  int indexOf(int x) const {
    int i = sizeOf(node(x).left);
    while (node(x).parent >= 0) {
      const int p = node(x).parent;
      if (node(p).right == x) i += sizeOf(node(p).left) + 1;
      x = p;
    }
    return i;
  }
  int at(int k) const {
    int t = m_root;
    for (;;) {
      const int l = sizeOf(node(t).left);
      if (k < l) {
        t = node(t).left;
      } else if (k == l) {
        return t;
      } else {
        k -= l + 1;
        t = node(t).right;
      }
    }
  }
  void erase(int x) {
    const int k = indexOf(x);
    int a, b, m, c;
    split(m_root, k, a, b);
    split(b, 1, m, c);
    m_root = merge(a, c);
    if (m_root >= 0) m_nodes[size_t(m_root)].parent = -1;
    Node& n = m_nodes[size_t(x)];
    n.left = n.right = n.parent = -1;
    n.size = 1;
  }
  void insertAt(int x, int k) {
    int a, b;
    split(m_root, k, a, b);
    m_root = merge(merge(a, x), b);
    m_nodes[size_t(m_root)].parent = -1;
  }

 private:
  struct Node {
    int left = -1, right = -1, parent = -1, size = 1;
    uint32_t priority = 0;
  };
  const Node& node(int x) const { return m_nodes[size_t(x)]; }
  int sizeOf(int t) const { return t < 0 ? 0 : node(t).size; }
  void pull(int t) {
    Node& n = m_nodes[size_t(t)];
    n.size = 1 + sizeOf(n.left) + sizeOf(n.right);
    if (n.left >= 0) m_nodes[size_t(n.left)].parent = t;
    if (n.right >= 0) m_nodes[size_t(n.right)].parent = t;
  }
  int merge(int a, int b) {
    if (a < 0) return b;
    if (b < 0) return a;
    if (node(a).priority > node(b).priority) {
      m_nodes[size_t(a)].right = merge(node(a).right, b);
      pull(a);
      return a;
    }
    m_nodes[size_t(b)].left = merge(a, node(b).left);
    pull(b);
    return b;
  }
  // The first k of t into a, the rest into b.
  void split(int t, int k, int& a, int& b) {
    if (t < 0) {
      a = b = -1;
      return;
    }
    if (sizeOf(node(t).left) >= k) {
      int l;
      split(node(t).left, k, a, l);
      m_nodes[size_t(t)].left = l;
      pull(t);
      b = t;
    } else {
      int r;
      split(node(t).right, k - sizeOf(node(t).left) - 1, r, b);
      m_nodes[size_t(t)].right = r;
      pull(t);
      a = t;
    }
    if (a >= 0) m_nodes[size_t(a)].parent = -1;
    if (b >= 0) m_nodes[size_t(b)].parent = -1;
  }

  std::vector<Node> m_nodes;
  int m_root = -1;
};

// Counts per group segment, with prefix sums (a Fenwick tree).
class SegmentCounts {
 public:
  explicit SegmentCounts(size_t n) : m_tree(n + 1, 0), m_count(n, 0) {}
  void add(int segment, int delta) {
    m_count[size_t(segment)] += delta;
    for (size_t i = size_t(segment) + 1; i < m_tree.size(); i += i & (~i + 1)) m_tree[i] += delta;
  }
  int count(int segment) const { return m_count[size_t(segment)]; }
  // Channels in the segments before segment.
  int before(int segment) const {
    int sum = 0;
    for (size_t i = size_t(segment); i > 0; i -= i & (~i + 1)) sum += m_tree[i];
    return sum;
  }

 private:
  std::vector<int> m_tree;
  std::vector<int> m_count;
};

// Indices (into values) of a longest strictly increasing subsequence.
std::vector<size_t> longestIncreasing(const std::vector<int>& values) {
  std::vector<size_t> tails;  // index of the smallest tail of each length
  std::vector<size_t> prev(values.size(), SIZE_MAX);
  for (size_t i = 0; i < values.size(); ++i) {
    auto it = std::lower_bound(tails.begin(), tails.end(), values[i],
                               [&](size_t j, int v) { return values[j] < v; });
    if (it != tails.begin()) prev[i] = *(it - 1);
    if (it == tails.end())
      tails.push_back(i);
    else
      *it = i;
  }
  std::vector<size_t> out;
  for (size_t i = tails.empty() ? SIZE_MAX : tails.back(); i != SIZE_MAX; i = prev[i]) out.push_back(i);
  std::reverse(out.begin(), out.end());
  return out;
}

std::string timerNames(const std::vector<std::string>& titles) {
  std::string out;
  for (size_t i = 0; i < titles.size() && i < 3; ++i) out += (i ? ", '" : "'") + titles[i] + "'";
  if (titles.size() > 3) out += " and " + std::to_string(titles.size() - 3) + " more";
  return out;
}

}  // namespace

bool parseChannelListing(const std::vector<std::string>& lines, std::vector<VdrListEntry>& out, std::string& why) {
  std::vector<VdrListEntry> list;
  list.reserve(lines.size());
  for (const std::string& text : lines) {
    const size_t space = text.find(' ');
    const std::string_view number = std::string_view(text).substr(0, space);
    if (space == std::string::npos || !allDigits(number) || number.size() > 9) {
      why = "VDR listed a line that is no channel: '" + text.substr(0, 80) + "'";
      return false;
    }
    VdrListEntry e;
    e.number = std::atoi(std::string(number).c_str());
    std::string_view rest = std::string_view(text).substr(space + 1);
    if (e.number == 0 && !rest.empty() && rest.front() == ':') {
      e.group = true;
      e.line = std::string(rest);
    } else {
      const size_t idEnd = rest.find(' ');
      if (e.number == 0 || idEnd == std::string_view::npos) {
        why = "VDR listed a line that is no channel: '" + text.substr(0, 80) + "'";
        return false;
      }
      e.line = std::string(rest.substr(idEnd + 1));
      const VdrLineReading r = readLineAsVdr(e.line);
      if (r.what != VdrLineReading::What::Channel) {
        why = "VDR listed a channel line it would not read back: '" + text.substr(0, 80) + "'";
        return false;
      }
      e.id = r.id;
    }
    list.push_back(std::move(e));
  }
  out = std::move(list);
  return true;
}

std::string channelsConfText(const std::vector<VdrListEntry>& list) {
  std::string out;
  for (const VdrListEntry& e : list) out += e.line + "\n";
  return out;
}

VdrTimersFile parseTimerListing(const std::vector<std::string>& lines) {
  VdrTimersFile out;
  for (size_t i = 0; i < lines.size(); ++i) {
    const size_t space = lines[i].find(' ');
    std::optional<VdrTimer> t =
        readTimerLine(space == std::string::npos ? std::string_view() : std::string_view(lines[i]).substr(space + 1),
                      i + 1);
    if (t)
      out.timers.push_back(std::move(*t));
    else
      out.unreadable.push_back(i + 1);
  }
  return out;
}

Status readVdrChannels(SvdrpClient& client, std::vector<VdrListEntry>& out) {
  SvdrpReply reply;
  if (Status st = client.command("LSTC :ids :groups", reply); !st) return st;
  if (reply.code == 550) {  // "No channels defined"
    out.clear();
    return Status::success();
  }
  if (reply.code != 250) return Status::fail("VDR does not list its channels: " + std::to_string(reply.code) + " " + reply.text());
  std::string why;
  if (!parseChannelListing(reply.lines, out, why)) return Status::fail(why);
  return Status::success();
}

Status readVdrTimers(SvdrpClient& client, VdrTimersFile& out) {
  SvdrpReply reply;
  if (Status st = client.command("LSTT id", reply); !st) return st;
  if (reply.code == 550) {  // "No timers defined"
    out = {};
    return Status::success();
  }
  if (reply.code != 250) return Status::fail("VDR does not list its timers: " + std::to_string(reply.code) + " " + reply.text());
  out = parseTimerListing(reply.lines);
  return Status::success();
}

std::vector<std::string> documentLines(const Document& doc) {
  std::vector<std::string> out;
  out.reserve(doc.nodeCount());
  doc.forEach([&](const Node& node) {
    std::string line;
    appendWrittenLine(line, node);
    out.push_back(std::move(line));
  });
  return out;
}

std::vector<std::string> vdrFileLines(std::string_view bytes) {
  std::vector<std::string> out;
  size_t start = 0;
  while (start < bytes.size()) {
    const size_t lf = bytes.find('\n', start);
    std::string_view piece = bytes.substr(start, lf == std::string_view::npos ? std::string_view::npos : lf - start);
    if (lf != std::string_view::npos && !piece.empty() && piece.back() == '\r') piece.remove_suffix(1);
    out.emplace_back(piece);
    if (lf == std::string_view::npos) break;
    start = lf + 1;
  }
  return out;
}

namespace {

// Plans the commands one phase after the other. A phase that refuses the
// change adds its reasons (and drops the commands planned so far); no
// later phase runs then.
class Planner {
 public:
  Planner(const std::vector<VdrListEntry>& current, const std::vector<std::string>& wanted, const VdrTimersFile& timers)
      : m_current(current), m_wanted(wanted), m_timers(timers) {}

  bool readWanted();
  bool vdrListsChannels();
  bool checkGroups();
  void findTimers();
  void matchChannels();
  bool findLeaving();
  bool checkSentLines();
  void changeLines();
  void deleteChannels();
  void addChannels();
  bool moveChannels();
  void addGroups();
  SvdrpPlan result() { return std::move(m_plan); }

 private:
  class Moves;
  // One of VDR's channels, matched by channel ID.
  struct VdrChannel {
    size_t entry;  // in current
    int segment;
    size_t wanted = SIZE_MAX;  // into m_want
  };

  bool ok() const { return m_plan.reasons.empty(); }
  bool fail(std::string why) {
    m_plan.reasons.push_back(std::move(why));
    m_plan.commands.clear();
    return false;
  }
  // The wanted line of an entry of m_want.
  const std::string& lineOf(size_t w) const { return m_wanted[m_want[w].index]; }
  bool refuseTimer(const VdrChannel& c, const std::string& why);
  void checkSent(size_t index);

  const std::vector<VdrListEntry>& m_current;
  const std::vector<std::string>& m_wanted;
  const VdrTimersFile& m_timers;
  SvdrpPlan m_plan;
  std::vector<WantedEntry> m_want;  // the wanted list as VDR reads it
  std::vector<GroupKey> m_groups;   // VDR's
  int m_lastSegment = 0;            // the channels after VDR's last group
  // Timers by the channel ID VDR lists them with (the ID of their channel).
  std::unordered_map<VdrChannelID, std::vector<std::string>, VdrChannelIDHash> m_timersOn;
  std::vector<VdrChannel> m_channels;
  bool m_marks = false;           // channel number marks, or numbers VDR skipped
  std::vector<size_t> m_matchOf;  // per m_want: into m_channels
  // Channels that go, and those that must go and come again (wanted in a
  // new group at the end, where no MOVC can put them); into m_channels.
  std::vector<size_t> m_leaving;
  std::vector<char> m_isLeaving;
  // The order wanted for the groups VDR has (T): into m_want; and back.
  std::vector<size_t> m_target;
  std::vector<int> m_tIndex;
  std::vector<size_t> m_added;  // into m_want: NEWC before the moves, in this order
};

bool Planner::readWanted() {
  m_want.reserve(m_wanted.size());
  std::unordered_map<VdrChannelID, size_t, VdrChannelIDHash> firstLine;
  int segment = 0;
  for (size_t i = 0; i < m_wanted.size(); ++i) {
    const std::string& line = m_wanted[i];
    const std::string where = "line " + std::to_string(i + 1);
    if (line.find_first_of(std::string_view("\r\n\0", 3)) != std::string::npos) {
      m_plan.reasons.push_back(where + " has a line end or NUL inside; it cannot be sent");
      continue;
    }
    const VdrLineReading r = readLineAsVdr(line);
    if (r.what == VdrLineReading::What::Empty) continue;
    if (r.what == VdrLineReading::What::Refused) {
      m_plan.reasons.push_back(where +
                               ": VDR refuses this line: " + (r.notes.empty() ? "" : r.notes[0].reason.english()));
      continue;
    }
    WantedEntry w;
    w.index = i;
    if (r.what == VdrLineReading::What::Group) {
      w.group = true;
      w.key = groupKeyOf(line);
      ++segment;
    } else {
      w.id = r.id;
      auto [it, fresh] = firstLine.emplace(r.id, i);
      if (!fresh) {
        m_plan.reasons.push_back(where + " has the channel ID " + vdrChannelIdText(r.id) + " of line " +
                                 std::to_string(it->second + 1) + "; VDR would delete it");
        continue;
      }
    }
    w.segment = segment;
    m_want.push_back(std::move(w));
  }
  return ok();
}

// VDR answers "No channels defined" as well while it holds group lines
// only, or channels it never numbered (a line it refused at start): none
// of them is listed, all would be kept before what is added.
bool Planner::vdrListsChannels() {
  if (m_current.empty() && !m_want.empty()) {
    m_plan.reasons.push_back(
        "VDR lists no channel, and a VDR that lists none may still hold group lines or "
        "channels it did not number, which SVDRP does not show");
    return false;
  }
  return true;
}

// VDR's groups must stay as they are, new ones only at the end.
bool Planner::checkGroups() {
  std::vector<GroupKey> wantGroups;
  for (const VdrListEntry& e : m_current)
    if (e.group) m_groups.push_back(groupKeyOf(e.line));
  for (const WantedEntry& w : m_want)
    if (w.group) wantGroups.push_back(w.key);
  size_t common = 0;
  while (common < m_groups.size() && common < wantGroups.size() && m_groups[common] == wantGroups[common]) ++common;
  if (common == m_groups.size()) {
    m_lastSegment = int(m_groups.size());
    return true;
  }
  std::unordered_map<std::string, int> balance;  // VDR's count minus the wanted count
  for (const GroupKey& g : m_groups) ++balance[g.key()];
  for (const GroupKey& g : wantGroups) --balance[g.key()];
  bool named = false;
  for (const GroupKey& g : m_groups) {
    int& b = balance[g.key()];
    if (b > 0) {
      m_plan.reasons.push_back("group " + g.shown() +
                               " is renamed or deleted: SVDRP can neither change nor delete a group separator");
      b = 0;
      named = true;
    }
  }
  for (const GroupKey& g : wantGroups) {
    int& b = balance[g.key()];
    if (b < 0) {
      m_plan.reasons.push_back("group " + g.shown() +
                               " is new but not at the end: SVDRP appends groups only at the end");
      b = 0;
      named = true;
    }
  }
  if (!named)
    m_plan.reasons.push_back("the groups are in another order (from group " + m_groups[common].shown() +
                             " on): SVDRP cannot move a group separator");
  return false;
}

void Planner::findTimers() {
  std::unordered_map<int, VdrChannelID> byNumber;
  for (const VdrListEntry& e : m_current)
    if (!e.group) byNumber.emplace(e.number, e.id);
  for (const VdrTimer& t : m_timers.timers) {
    if (t.channelId) {
      m_timersOn[*t.channelId].push_back(t.title);
    } else if (t.byNumber) {
      auto it = byNumber.find(t.number);
      if (it != byNumber.end()) m_timersOn[it->second].push_back(t.title);
    }
  }
}

void Planner::matchChannels() {
  std::unordered_map<VdrChannelID, size_t, VdrChannelIDHash> byId;
  int segment = 0, number = 0;
  for (size_t i = 0; i < m_current.size(); ++i) {
    if (m_current[i].group) {
      ++segment;
      m_marks = m_marks || groupKeyOf(m_current[i].line).mark > 0;
      continue;
    }
    m_marks = m_marks || m_current[i].number != ++number;
    byId.emplace(m_current[i].id, m_channels.size());
    m_channels.push_back({i, segment});
  }
  m_matchOf.assign(m_want.size(), SIZE_MAX);
  for (size_t w = 0; w < m_want.size(); ++w) {
    if (m_want[w].group) continue;
    auto it = byId.find(m_want[w].id);
    if (it == byId.end()) continue;
    m_matchOf[w] = it->second;
    m_channels[it->second].wanted = w;
  }
}

bool Planner::refuseTimer(const VdrChannel& c, const std::string& why) {
  auto it = m_timersOn.find(m_current[c.entry].id);
  if (it == m_timersOn.end()) return false;
  const VdrListEntry& e = m_current[c.entry];
  m_plan.reasons.push_back("channel " + std::to_string(e.number) + " " + channelName(e.line) + " (" +
                           vdrChannelIdText(e.id) + ") " + why + ", but " +
                           (it->second.size() == 1 ? "the timer " : "the timers ") + timerNames(it->second) +
                           (it->second.size() == 1 ? " uses it" : " use it"));
  return true;
}

// The channels that leave (m_leaving), none that a timer uses, and the
// order VDR will have after the changes, deletions and additions.
bool Planner::findLeaving() {
  for (size_t c = 0; c < m_channels.size(); ++c) {
    const VdrChannel& h = m_channels[c];
    if (h.wanted == SIZE_MAX) {
      refuseTimer(h, "would be deleted");
      m_leaving.push_back(c);
    } else if (m_want[h.wanted].segment > m_lastSegment) {
      refuseTimer(h, "would have to be deleted and added again to go into a new group at the end");
      m_leaving.push_back(c);
    }
  }
  if (!ok()) return false;
  for (size_t w = 0; w < m_want.size(); ++w)
    if (!m_want[w].group && m_want[w].segment <= m_lastSegment) m_target.push_back(w);
  m_tIndex.assign(m_want.size(), -1);
  for (size_t t = 0; t < m_target.size(); ++t) m_tIndex[m_target[t]] = int(t);
  m_isLeaving.assign(m_channels.size(), 0);
  for (size_t c : m_leaving) m_isLeaving[c] = 1;
  for (size_t w : m_target)
    if (m_matchOf[w] == SIZE_MAX) m_added.push_back(w);
  return true;
}

// VDR drops the blanks a line sent over SVDRP starts with (a file keeps
// them): such a name cannot be sent.
void Planner::checkSent(size_t index) {
  if (!m_wanted[index].empty() && isBlank(m_wanted[index].front()))
    m_plan.reasons.push_back("line " + std::to_string(index + 1) +
                             ": the name starts with a blank, which VDR drops from a line it gets over SVDRP");
}

bool Planner::checkSentLines() {
  for (size_t w : m_added) checkSent(m_want[w].index);
  for (const WantedEntry& w : m_want)
    if (!w.group && w.segment > m_lastSegment) checkSent(w.index);
  for (size_t c = 0; c < m_channels.size(); ++c)
    if (m_channels[c].wanted != SIZE_MAX && !m_isLeaving[c] &&
        lineOf(m_channels[c].wanted) != m_current[m_channels[c].entry].line)
      checkSent(m_want[m_channels[c].wanted].index);
  return ok();
}

// 1. MODC by the numbers as read.
void Planner::changeLines() {
  for (size_t c = 0; c < m_channels.size(); ++c) {
    const VdrChannel& h = m_channels[c];
    if (h.wanted == SIZE_MAX || m_isLeaving[c]) continue;
    const std::string& line = lineOf(h.wanted);
    if (line == m_current[h.entry].line) continue;
    m_plan.commands.push_back(
        {"MODC " + std::to_string(m_current[h.entry].number) + " " + line, m_want[h.wanted].index});
    ++m_plan.changed;
  }
}

// 2. DELC from the highest number down.
void Planner::deleteChannels() {
  std::sort(m_leaving.begin(), m_leaving.end(), [&](size_t a, size_t b) { return a > b; });
  for (size_t c : m_leaving) {
    m_plan.commands.push_back({"DELC " + std::to_string(m_current[m_channels[c].entry].number), std::string::npos});
    ++m_plan.deleted;
  }
}

// 3. NEWC at the end.
void Planner::addChannels() {
  for (size_t w : m_added) {
    m_plan.commands.push_back({"NEWC " + lineOf(w), m_want[w].index});
    ++m_plan.added;
  }
}

// 4. The MOVC, found by running them on a copy of VDR's order (S) as VDR
// would. The tree holds S by T index; m_seg is each channel's group now.
class Planner::Moves {
 public:
  explicit Moves(Planner& planner);
  size_t size() const { return m_n; }
  size_t keepLongestRun();
  void findHeads();
  bool placeHeads();
  void placeOthers();
  bool reachedWanted() const;

 private:
  int segmentOf(int t) const { return m_p.m_want[m_p.m_target[size_t(t)]].segment; }
  size_t wantedIndex(int t) const { return m_p.m_want[m_p.m_target[size_t(t)]].index; }
  bool pending(int t) const { return t >= 0 && m_isHead[size_t(t)] && !m_placed[size_t(t)]; }
  std::string groupName(int segment) const {
    return segment > 0 ? m_p.m_groups[size_t(segment - 1)].shown() : std::string("before the first group");
  }
  void touched(int segment);
  void move(int x, int to);
  int pickHead();
  bool anchorLastGroup();
  void placeHead(int pick);

  Planner& m_p;
  const size_t m_n;
  OrderTree m_order;
  std::vector<int> m_seg, m_initial;
  SegmentCounts m_counts;
  std::vector<char> m_stays;
  // The first channel wanted in each group, unless it stays put: each goes
  // right before the group's first channel, which needs a channel there.
  std::vector<int> m_headOf;
  std::vector<char> m_isHead, m_placed;
  size_t m_pendingHeads = 0;
  // Heads to look at; heads whose move empties the last group, or another
  // group, while it waits for its head.
  std::vector<int> m_candidates, m_breaksLast, m_fallback;
  bool m_anchored = false;
};

Planner::Moves::Moves(Planner& planner)
    : m_p(planner),
      m_n(planner.m_target.size()),
      m_order(m_n),
      m_seg(m_n, 0),
      m_initial(m_n, 0),
      m_counts(size_t(planner.m_lastSegment) + 1) {
  int place = 0;
  for (size_t c = 0; c < m_p.m_channels.size(); ++c) {
    if (m_p.m_isLeaving[c] || m_p.m_channels[c].wanted == SIZE_MAX) continue;
    const int t = m_p.m_tIndex[m_p.m_channels[c].wanted];
    m_seg[size_t(t)] = m_p.m_channels[c].segment;
    m_initial[size_t(t)] = place++;
    m_order.append(t);
  }
  for (size_t w : m_p.m_added) {
    const int t = m_p.m_tIndex[w];
    m_seg[size_t(t)] = m_p.m_lastSegment;
    m_initial[size_t(t)] = place++;
    m_order.append(t);
  }
  for (size_t t = 0; t < m_n; ++t) m_counts.add(m_seg[t], 1);
}

// The channels that stay put: a longest run in wanted order among those
// already in their group. How many they are.
size_t Planner::Moves::keepLongestRun() {
  m_stays.assign(m_n, 0);
  std::vector<int> values;
  std::vector<size_t> which;
  for (size_t t = 0; t < m_n; ++t) {
    if (m_seg[t] != segmentOf(int(t))) continue;
    values.push_back(m_initial[t]);
    which.push_back(t);
  }
  for (size_t i : longestIncreasing(values)) m_stays[which[i]] = 1;
  size_t staying = 0;
  for (char s : m_stays) staying += size_t(s);
  return staying;
}

void Planner::Moves::findHeads() {
  m_headOf.assign(size_t(m_p.m_lastSegment) + 1, -1);
  m_isHead.assign(m_n, 0);
  m_placed.assign(m_n, 0);
  for (size_t t = 0; t < m_n; ++t) {
    if (m_stays[t] || (t > 0 && segmentOf(int(t) - 1) == segmentOf(int(t)))) continue;
    m_headOf[size_t(segmentOf(int(t)))] = int(t);
    m_isHead[t] = 1;
    ++m_pendingHeads;
  }
}

// After a group gained or lost a channel: its head may now go there, and
// its last channel may be a head that must not leave it yet.
void Planner::Moves::touched(int segment) {
  if (pending(m_headOf[size_t(segment)])) m_candidates.push_back(m_headOf[size_t(segment)]);
  if (m_counts.count(segment) == 1) {
    const int lone = m_order.at(m_counts.before(segment));
    if (pending(lone)) m_candidates.push_back(lone);
  }
}

void Planner::Moves::move(int x, int to) {
  const int from = m_order.indexOf(x), onto = m_order.indexOf(to);
  m_p.m_plan.commands.push_back(
      {"MOVC " + std::to_string(from + 1) + " " + std::to_string(onto + 1), std::string::npos});
  ++m_p.m_plan.moves;
  m_order.erase(x);
  const int at = m_order.indexOf(to);
  m_order.insertAt(x, from < onto ? at + 1 : at);  // down: after it; up: before it
  const int old = m_seg[size_t(x)];
  m_counts.add(old, -1);
  m_seg[size_t(x)] = m_seg[size_t(to)];
  m_counts.add(m_seg[size_t(x)], 1);
  if (old != m_seg[size_t(x)]) touched(old), touched(m_seg[size_t(x)]);
}

// 4a. The heads, in an order that keeps a channel in every group until
// its own head has come: first those whose leaving empties no group that
// still waits for its head.
bool Planner::Moves::placeHeads() {
  for (size_t t = 0; t < m_n; ++t)
    if (m_isHead[t]) m_candidates.push_back(int(t));
  while (m_pendingHeads > 0) {
    const int pick = pickHead();
    if (pick < 0) {
      if (!anchorLastGroup()) return false;
      continue;
    }
    placeHead(pick);
  }
  return true;
}

// The next head to place; -1 when every group still waiting has no channel.
int Planner::Moves::pickHead() {
  int pick = -1;
  while (pick < 0 && !m_candidates.empty()) {
    const int x = m_candidates.back();
    m_candidates.pop_back();
    if (!pending(x) || m_counts.count(segmentOf(x)) == 0) continue;
    const int from = m_seg[size_t(x)];
    const bool emptiesWaiting = from != segmentOf(x) && m_counts.count(from) == 1 && pending(m_headOf[size_t(from)]);
    if (!emptiesWaiting)
      pick = x;
    else if (from == m_p.m_lastSegment)
      m_breaksLast.push_back(x);
    else
      m_fallback.push_back(x);
  }
  // In a cycle (each head's leaving empties a group still waiting), the
  // last group is the one to empty: it can get a channel anew at the end.
  for (std::vector<int>* stack : {&m_breaksLast, &m_fallback}) {
    while (pick < 0 && !stack->empty()) {
      const int x = stack->back();
      stack->pop_back();
      if (pending(x) && m_counts.count(segmentOf(x)) > 0) pick = x;
    }
  }
  return pick;
}

// Every group still waiting has no channel. The last one can get one: the
// first channel wanted there that no timer holds goes by DELC and comes
// back by NEWC at the end. Once only; false when that cannot be done.
bool Planner::Moves::anchorLastGroup() {
  const int last = m_p.m_lastSegment;
  if (m_anchored || !pending(m_headOf[size_t(last)]) || m_counts.count(last) != 0) {
    int t = 0;
    while (!pending(t)) ++t;
    return m_p.fail("channel " + channelName(m_p.m_wanted[wantedIndex(t)]) + " cannot go into group " +
                    groupName(segmentOf(t)) +
                    ": no channel is left there, and SVDRP puts no channel into a group without channels");
  }
  int anchor = -1;
  for (int u = m_headOf[size_t(last)]; u < int(m_n) && anchor < 0; ++u)
    if (!m_p.m_timersOn.count(m_p.m_want[m_p.m_target[size_t(u)]].id)) anchor = u;
  if (anchor < 0)
    return m_p.fail("no channel can be moved into the last group " +
                    (m_p.m_groups.empty() ? std::string("(the list's only part)") : m_p.m_groups.back().shown()) +
                    ": it has none left, and every channel wanted there is used by a timer, so none can be "
                    "deleted and added at the end");
  const size_t index = wantedIndex(anchor);
  m_p.checkSent(index);
  if (!m_p.ok()) {
    m_p.m_plan.commands.clear();
    return false;
  }
  m_p.m_plan.commands.push_back({"DELC " + std::to_string(m_order.indexOf(anchor) + 1), std::string::npos});
  m_p.m_plan.commands.push_back({"NEWC " + m_p.m_wanted[index], index});
  ++m_p.m_plan.deleted;
  ++m_p.m_plan.added;
  m_anchored = true;
  const int old = m_seg[size_t(anchor)];
  m_order.erase(anchor);
  m_order.insertAt(anchor, m_order.size());
  m_counts.add(old, -1);
  m_seg[size_t(anchor)] = last;
  m_counts.add(last, 1);
  touched(old);
  touched(last);
  return true;
}

// Right before the group's first channel.
void Planner::Moves::placeHead(int pick) {
  const int f = m_order.at(m_counts.before(segmentOf(pick)));
  if (f != pick) {
    if (m_order.indexOf(pick) > m_order.indexOf(f)) {
      move(pick, f);
    } else {
      move(pick, f);  // down: after it
      move(f, pick);  // and it after this one
    }
  }
  m_placed[size_t(pick)] = 1;
  --m_pendingHeads;
}

// 4b. Every other channel, in wanted order: right after the one before it.
void Planner::Moves::placeOthers() {
  for (size_t t = 0; t < m_n; ++t) {
    if (m_stays[t] || m_isHead[t]) continue;
    const int x = int(t), p = x - 1;
    const int s = segmentOf(x);
    const int xi = m_order.indexOf(x), pi = m_order.indexOf(p);
    if (xi < pi) {
      move(x, p);
    } else {
      const int next = m_order.at(pi + 1);
      if (next == x && m_seg[size_t(x)] == s) continue;
      if (next != x && m_seg[size_t(next)] == s) {
        move(x, next);
      } else {
        move(x, p);  // up: before it
        move(x, p);  // down: after it
      }
    }
  }
}

bool Planner::Moves::reachedWanted() const {
  for (size_t t = 0; t < m_n; ++t)
    if (m_order.at(int(t)) != int(t) || m_seg[t] != segmentOf(int(t))) return false;
  return true;
}

bool Planner::moveChannels() {
  Moves moves(*this);
  if (moves.keepLongestRun() < moves.size() && m_marks)
    return fail(
        "channels would have to move, and VDR's list has channel number marks (':@n' groups), "
        "which change where MOVC puts a channel");
  moves.findHeads();
  if (!moves.placeHeads()) return false;
  moves.placeOthers();
  // The simulation must end in the wanted order; anything else is a fault
  // here, and nothing of it may reach VDR.
  if (!moves.reachedWanted()) return fail("no order of commands found for this change (a fault of this program)");
  return true;
}

// 5. New groups at the end, each with its channels.
void Planner::addGroups() {
  for (const WantedEntry& w : m_want) {
    if (w.segment <= m_lastSegment) continue;
    if (w.group) {
      m_plan.commands.push_back({"NEWC " + w.key.line(), w.index});
      ++m_plan.groupsAdded;
    } else {
      m_plan.commands.push_back({"NEWC " + m_wanted[w.index], w.index});
      ++m_plan.added;
    }
  }
}

}  // namespace

SvdrpPlan planSvdrpCommands(const std::vector<VdrListEntry>& current, const std::vector<std::string>& wanted,
                            const VdrTimersFile& timers) {
  Planner p(current, wanted, timers);
  if (!p.readWanted() || !p.vdrListsChannels() || !p.checkGroups()) return p.result();
  p.findTimers();
  p.matchChannels();
  if (!p.findLeaving() || !p.checkSentLines()) return p.result();
  p.changeLines();
  p.deleteChannels();
  p.addChannels();
  if (p.moveChannels()) p.addGroups();
  return p.result();
}

Status applySvdrpPlan(SvdrpClient& client, const SvdrpPlan& plan, size_t wantedCount, SvdrpApplied& applied,
                      const SvdrpProgress& progress) {
  applied = {};
  applied.vdrText.assign(wantedCount, std::string());
  for (const SvdrpCommand& c : plan.commands) {
    if (progress && !progress(applied.sent, plan.commands.size())) {
      applied.cancelled = true;
      return Status::success();
    }
    SvdrpReply reply;
    if (Status st = client.command(c.text, reply); !st) return st;
    if (!reply.ok()) {
      applied.refused = "'" + c.text.substr(0, 200) + "': " + std::to_string(reply.code) + " " + reply.text();
      return Status::success();
    }
    ++applied.sent;
    // MODC and NEWC answer "<number> <line as VDR now has it>".
    if (c.wanted < wantedCount && !reply.lines.empty()) {
      const std::string& text = reply.lines.front();
      const size_t space = text.find(' ');
      if (space != std::string::npos) applied.vdrText[c.wanted] = text.substr(space + 1);
    }
  }
  return Status::success();
}

std::vector<std::string> compareVdrList(const std::vector<VdrListEntry>& now, const std::vector<std::string>& wanted,
                                        const std::vector<std::string>& vdrText) {
  std::vector<std::string> out;
  struct Item {
    bool group;
    GroupKey key;
    VdrChannelID id;
    std::string line;    // as VDR lists it, or as wanted
    std::string other;   // wanted: VDR's text of it, when it was sent
    int number = 0;      // VDR's
    size_t lineNo = 0;   // wanted: 1-based
    int segment = 0;
  };
  std::vector<Item> mine, theirs;
  int segment = 0;
  for (size_t i = 0; i < wanted.size(); ++i) {
    const VdrLineReading r = readLineAsVdr(wanted[i]);
    if (r.what == VdrLineReading::What::Empty || r.what == VdrLineReading::What::Refused) continue;
    Item it{r.what == VdrLineReading::What::Group, {}, r.id, wanted[i], i < vdrText.size() ? vdrText[i] : "", 0, i + 1, 0};
    if (it.group) it.key = groupKeyOf(wanted[i]), ++segment;
    it.segment = segment;
    mine.push_back(std::move(it));
  }
  segment = 0;
  for (const VdrListEntry& e : now) {
    Item it{e.group, {}, e.id, e.line, "", e.number, 0, 0};
    if (it.group) it.key = groupKeyOf(e.line), ++segment;
    it.segment = segment;
    theirs.push_back(std::move(it));
  }
  // Groups, in order.
  std::vector<const Item*> gm, gt;
  for (const Item& i : mine)
    if (i.group) gm.push_back(&i);
  for (const Item& i : theirs)
    if (i.group) gt.push_back(&i);
  for (size_t g = 0; g < std::max(gm.size(), gt.size()); ++g) {
    if (g < gm.size() && g < gt.size() && gm[g]->key == gt[g]->key) continue;
    if (g >= gt.size())
      out.push_back("VDR lacks the group " + gm[g]->key.shown() + " (line " + std::to_string(gm[g]->lineNo) + ")");
    else if (g >= gm.size())
      out.push_back("VDR has the group " + gt[g]->key.shown() + " that the list has not");
    else
      out.push_back("group " + std::to_string(g + 1) + " is " + gt[g]->key.shown() + " in VDR, " +
                    gm[g]->key.shown() + " in the list");
  }
  // Channels by ID.
  std::unordered_map<VdrChannelID, const Item*, VdrChannelIDHash> inVdr, inList;
  for (const Item& i : theirs)
    if (!i.group) inVdr.emplace(i.id, &i);
  for (const Item& i : mine)
    if (!i.group) inList.emplace(i.id, &i);
  for (const Item& i : mine) {
    if (i.group) continue;
    auto it = inVdr.find(i.id);
    if (it == inVdr.end()) {
      out.push_back("VDR lacks channel " + channelName(i.line) + " (" + vdrChannelIdText(i.id) + ", line " +
                    std::to_string(i.lineNo) + ")");
      continue;
    }
    const Item& v = *it->second;
    if (v.line != i.line && v.line != i.other)
      out.push_back("channel " + std::to_string(v.number) + " (" + vdrChannelIdText(i.id) + ") is '" + v.line +
                    "' in VDR, '" + i.line + "' in the list (line " + std::to_string(i.lineNo) + ")");
  }
  for (const Item& v : theirs)
    if (!v.group && !inList.count(v.id))
      out.push_back("VDR has channel " + std::to_string(v.number) + " " + channelName(v.line) + " (" +
                    vdrChannelIdText(v.id) + ") that the list has not");
  // The order of the channels both have, and their groups.
  std::vector<const Item*> om, ot;
  for (const Item& i : mine)
    if (!i.group && inVdr.count(i.id)) om.push_back(&i);
  for (const Item& v : theirs)
    if (!v.group && inList.count(v.id)) ot.push_back(&v);
  size_t misplaced = 0;
  std::string first;
  for (size_t k = 0; k < om.size() && k < ot.size(); ++k) {
    if (om[k]->id == ot[k]->id && om[k]->segment == ot[k]->segment) continue;
    if (misplaced++ == 0)
      first = "VDR's channel " + std::to_string(ot[k]->number) + " is " + channelName(ot[k]->line) +
              (om[k]->id == ot[k]->id ? " in another group than" : " where the list has " + channelName(om[k]->line)) +
              " (line " + std::to_string(om[k]->lineNo) + ")";
  }
  if (misplaced > 0)
    out.push_back(first + (misplaced > 1 ? "; " + std::to_string(misplaced) + " channels are not in the list's place" : ""));
  return out;
}

}  // namespace sendora
