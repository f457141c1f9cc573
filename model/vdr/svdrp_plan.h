// SPDX-License-Identifier: GPL-2.0-or-later
// A running VDR's channel list over SVDRP: reading it (LSTC :ids :groups,
// LSTT), and the commands that turn it into a wanted list.
//
// What SVDRP can do to VDR's list (VDR 2.6): MODC n LINE replaces channel
// n's line, DELC n deletes it (refused while a timer uses it), NEWC LINE
// appends a channel or a group separator at the very end, MOVC FROM TO
// moves channel FROM to TO's number: moving down it lands right after
// channel TO, moving up right before it. A group separator has no number:
// it cannot be changed, moved or deleted, and no channel can be moved into a
// group that has no channel, nor past the separators at the end of the list.
//
// The plan, in the order it is sent, keeping every number valid:
//   1. MODC for each channel that stays (matched by channel ID) whose line
//      differs, by its number as read;
//   2. DELC for each channel that goes, from the highest number down (the
//      lower numbers do not move);
//   3. NEWC for each new channel of the groups VDR has; they land at the end;
//   4. MOVC: the longest run of channels already in wanted order and group
//      stays. First the first channel wanted in each group goes right
//      before that group's first channel, in an order that leaves no group
//      without channels while its first channel has still to come (in a
//      cycle, the last group is emptied: it can get a channel anew, see
//      below); then every other channel, in wanted order, goes right after
//      the channel before it. One MOVC each, or two where VDR's landing
//      rule needs it (to a group's end from below, to its start from above);
//   5. NEWC :Group for each new group at the end, each followed by NEWC of
//      its channels. A channel VDR has that is wanted in such a group is
//      deleted in step 2 and added here (refused when a timer uses it).
// A last group left without channels is given one the same way, by
// deleting and adding the first channel wanted there, so that the others
// can be moved next to it.
// What cannot be done so is refused as a whole, with its reasons: groups
// renamed, deleted, moved or inserted other than at the end; a channel
// wanted in a group the moves leave without channels, other than the last
// (a group that has none, or a swap between groups of one channel); a channel a timer
// uses that would have to be deleted; moves in a list with channel number
// marks (":@n" groups); lines VDR refuses or would delete as a second
// channel of one channel ID; a line to be sent whose name starts with a
// blank (VDR drops leading blanks of a command, a file keeps them); any
// list onto a VDR that lists no channel (it says so as well when it holds
// group lines only, or channels it did not number, and keeps them).
// Everything is O(n log n) in the list size.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "model/document/document.h"
#include "model/vdr/svdrp.h"
#include "model/vdr/vdr_check.h"
#include "model/vdr/vdr_timers.h"

namespace sendora {

// One line of VDR's list as "LSTC :ids :groups" gives it.
struct VdrListEntry {
  bool group = false;
  int number = 0;    // VDR's channel number; 0 for a group separator
  VdrChannelID id;   // a channel's
  std::string line;  // in channels.conf syntax, as VDR writes it (":Group" for a group)
  bool operator==(const VdrListEntry&) const = default;
};

// The reply lines of "LSTC :ids :groups" ("5 S19.2E-1-1019-10301 Das
// Erste:...", "0 :Group"); false with why for a line of another shape.
bool parseChannelListing(const std::vector<std::string>& lines, std::vector<VdrListEntry>& out, std::string& why);
// The list as channels.conf (each line ended by LF), as VDR writes it.
std::string channelsConfText(const std::vector<VdrListEntry>& list);
// The reply lines of "LSTT id" ("1 1:S19.2E-1-1089-12003:2099-06-15:..."),
// each read as a line of timers.conf (its line number is its place in the
// reply). Plain "LSTT" names each timer's channel by its number; the
// planner takes both.
VdrTimersFile parseTimerListing(const std::vector<std::string>& lines);

// Reads the list and the timers (LSTT id) of a connected VDR ("No channels defined"
// and "No timers defined" are empty lists).
Status readVdrChannels(SvdrpClient& client, std::vector<VdrListEntry>& out);
Status readVdrTimers(SvdrpClient& client, VdrTimersFile& out);

// The lines of a list as it would be written (without line ends).
std::vector<std::string> documentLines(const Document& doc);
// A file's lines as VDR splits them (at LF, a CR before it dropped).
std::vector<std::string> vdrFileLines(std::string_view bytes);

struct SvdrpCommand {
  std::string text;                         // without line end
  size_t wanted = std::string::npos;        // MODC and NEWC: the wanted line it writes (index)
};

struct SvdrpPlan {
  std::vector<SvdrpCommand> commands;
  // Why the wanted list cannot be reached over SVDRP; when there are any,
  // commands is empty and nothing may be sent.
  std::vector<std::string> reasons;
  size_t changed = 0, deleted = 0, added = 0, moves = 0, groupsAdded = 0;
  bool possible() const { return reasons.empty(); }
};

// The commands that make VDR's list (as read) the wanted list (lines of a
// channels.conf; blank lines are skipped). Pure: no network.
SvdrpPlan planSvdrpCommands(const std::vector<VdrListEntry>& current, const std::vector<std::string>& wanted,
                            const VdrTimersFile& timers);

// The outcome of sending a plan.
struct SvdrpApplied {
  size_t sent = 0;  // commands VDR accepted
  // Set when VDR refused a command (the run stopped there): "MODC 3 ...: 501 ...".
  std::string refused;
  // VDR's text of each wanted line it was sent (MODC, NEWC), by wanted
  // index; empty where none was sent.
  std::vector<std::string> vdrText;
  bool cancelled = false;  // progress said stop
};
// Before each command: how many were sent of how many; false stops the run
// there (between two commands, never inside one).
using SvdrpProgress = std::function<bool(size_t sent, size_t total)>;
// Sends the commands in order and stops at the first one VDR refuses;
// a failure to talk is the status (applied tells how far it got).
Status applySvdrpPlan(SvdrpClient& client, const SvdrpPlan& plan, size_t wantedCount, SvdrpApplied& applied,
                      const SvdrpProgress& progress = {});

// What differs between VDR's list now and the wanted lines, one sentence
// each (empty: equal). A channel is equal when its line is the wanted line
// or VDR's own text of it (vdrText, from applySvdrpPlan; may be empty);
// groups compare as VDR reads them.
std::vector<std::string> compareVdrList(const std::vector<VdrListEntry>& now, const std::vector<std::string>& wanted,
                                        const std::vector<std::string>& vdrText);

}  // namespace sendora
