// SPDX-License-Identifier: GPL-2.0-or-later
// VDR's timers.conf, read only (never written), and what its timers need
// of a channel list.
//
// A timer names its channel by channel ID, or by number. At start VDR looks
// an ID up in the channels it has just read, the first in line order that
// has: the same ID; else the same ID with both RIDs taken as 0; else the
// same ID with the polarisation taken off both TIDs (the 100000s of a TID
// above 100000) and the timer's RID taken as 0, but not the channel's: a
// channel with a RID is never found this way. A number is the channel VDR
// numbers so. A timer whose channel VDR does not find is refused: the recording
// never happens. While a line of channels.conf is refused, VDR looks up no
// channel at all. tests/vdr compares these rules with a running VDR.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "model/document/document.h"
#include "model/io/textio.h"
#include "model/vdr/vdr_check.h"

namespace sendora {

struct VdrTimer {
  size_t line = 0;      // 1-based line number in timers.conf
  std::string channel;  // the channel field as written ("S19.2E-1-1089-12003")
  // The channel ID VDR looks up; none for a channel number, or for a text
  // VDR cannot read as an ID (it then finds no channel).
  std::optional<VdrChannelID> channelId;
  bool byNumber = false;  // the channel field is a channel number
  int number = 0;  // with byNumber: the channel VDR looks up (0 finds none)
  std::string day;        // as written: "2026-12-30", "MTWTF--", "MTWTF--@2026-12-30", "15"
  int start = 0;          // hhmm
  int stop = 0;           // hhmm
  std::string title;      // the file field, "|" read as ":" as VDR does

  bool operator==(const VdrTimer&) const = default;
};

struct VdrTimersFile {
  std::vector<VdrTimer> timers;     // the lines VDR reads as timers, in order
  std::vector<size_t> unreadable;   // lines VDR cannot read as a timer at all
  bool empty() const { return timers.empty() && unreadable.empty(); }
};

// How VDR reads one line of timers.conf (its sscanf format and day rules);
// none for a line it refuses. Blank lines are none as well.
std::optional<VdrTimer> readTimerLine(std::string_view line, size_t lineNo);
// The whole file (lines split at LF as VDR splits them; blank lines skipped).
VdrTimersFile readTimersText(std::string_view bytes);
// Reads the file; it is never written. On failure out is unchanged.
Status loadTimersFile(const std::string& path, VdrTimersFile& out);
// The timers.conf in the folder of a channel list's file (VDR keeps both in
// one folder); empty when there is no such file.
std::string timersFileBeside(const std::string& listPath);
// "20:15".
std::string timerTimeText(int hhmm);

// Which channel of the list VDR gives each timer.
struct TimerBinding {
  std::vector<const Node*> channelOf;  // per timer (same order); none: VDR drops it
  // The timers (indices) each channel of the list gets.
  std::unordered_map<const Node*, std::vector<size_t>> timersOf;

  size_t timersOn(const Node* node) const {
    auto it = timersOf.find(node);
    return it == timersOf.end() ? 0 : it->second.size();
  }
};

// The binding for the list as it would be written, without the nodes of
// `leaving` (a group there takes its channels with it). Lines VDR refuses
// are left aside here: the question is which channel a timer uses.
// Linear in list and timers: hash maps by channel ID.
TimerBinding bindTimers(const VdrListReading& list, const VdrTimersFile& timers,
                        const std::unordered_set<const Node*>& leaving = {});
TimerBinding bindTimers(const Document& doc, const VdrTimersFile& timers);

// Keeps a binding up to date while nodes of the list change in place (each
// its own line). A timer finds its channel by its ID, so only the channels
// whose ID is a timer's in the widest form VDR tries (without the RID and
// the polarisation) can be its channel, and an edit of any other channel
// changes nothing; a channel that gets or loses such an ID moves the timers
// of that ID alone. A timer that names its channel by number makes every
// change a matter of the whole list, as the lines around a channel number
// it; so does a change of a group, or of a node written as several lines.
// Nodes that come, go or move are followed the same way.
class TimerChannelWatch {
 public:
  TimerChannelWatch() = default;
  // For the binding made from list (the list read as VDR reads it) and timers.
  TimerChannelWatch(const VdrListReading& list, const VdrTimersFile& timers);
  // After node changed in place, with no other change since the binding
  // was made or last updated here: updates binding. False when it cannot
  // (the binding is then to be made anew from the whole list).
  bool update(TimerBinding& binding, const Node& node);
  // Before nodes (groups with their channels) leave the tree, while they are
  // still in it; and after nodes came into it or moved within it. The same
  // promise and answer as update().
  bool leaving(TimerBinding& binding, const std::vector<const Node*>& nodes);
  bool placed(TimerBinding& binding, const std::vector<const Node*>& nodes);
  // What timersLosingChannel gives for the list the binding is up to date
  // with: the timers (in order) whose channel leaves with no other channel
  // to catch them. None when a timer names its channel by number.
  std::optional<std::vector<size_t>> losing(const TimerBinding& binding,
                                            const std::unordered_set<const Node*>& leaving) const;

 private:
  struct Channel {
    const Node* node;
    VdrChannelID id;
  };
  struct Wanted {
    size_t timer;
    VdrChannelID id;
  };
  // The first of channels (one widest ID, in line order) VDR gives a timer
  // that wants the ID, leaving out those skip names; none when it finds none.
  template <class Skip>
  static const Node* lookUp(const VdrChannelID& wanted, const std::vector<Channel>& channels, Skip&& skip);
  template <class Fn>
  static void forEachWithChannels(const std::vector<const Node*>& nodes, Fn&& fn);
  // The ID a timer can see in the node's line (none: none a timer has);
  // false for a node written as several lines.
  bool seenId(const Node& node, std::optional<VdrChannelID>& id) const;
  // Out of, and into, the channels of its ID; keys collects the IDs touched.
  void takeOut(const Node& node, std::vector<VdrChannelID>& keys);
  void putIn(const Node& node, const VdrChannelID& id, std::vector<VdrChannelID>& keys);
  // The timers of keys given their channels again.
  void rebind(TimerBinding& binding, std::vector<VdrChannelID>& keys);

  // By the widest form of the ID: the timers, and the channels in line order.
  std::unordered_map<VdrChannelID, std::vector<Wanted>, VdrChannelIDHash> m_timersByKey;
  std::unordered_map<VdrChannelID, std::vector<Channel>, VdrChannelIDHash> m_channelsByKey;
  // Each of those channels with its ID (none for a node written as several lines).
  std::unordered_map<const Node*, std::optional<VdrChannelID>> m_candidates;
  bool m_byNumber = false;
};

// The timers (indices, in order) that have a channel in the list now and
// none once the nodes of `leaving` are gone.
std::vector<size_t> timersLosingChannel(const Document& doc, const VdrTimersFile& timers,
                                        const std::unordered_set<const Node*>& leaving);

// The timers VDR drops when it starts with the list as it would be written,
// as problems of kind Timer in timers.conf's line order: lines it cannot
// read, timers whose channel is not in the list, and every timer while a
// line of the list is refused.
std::vector<VdrProblem> checkTimersForVdr(const Document& doc, const VdrTimersFile& timers);

}  // namespace sendora
