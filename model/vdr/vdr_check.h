// SPDX-License-Identifier: GPL-2.0-or-later
// What VDR 2.6 will make of a list before it is written: the lines it
// refuses, the duplicates it deletes, the lines it reads but writes back
// with something lost, and the channels it keeps but cannot tune as given.
//
// The rules follow VDR's own reader line for line (its sscanf-based
// channel parser, its channel ID, its duplicate removal after loading and
// the parameter reader of its DVB devices); tests/vdr compares them with a
// running VDR.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/document/document.h"
#include "model/format/message.h"
#include "model/format/params.h"
#include "model/format/vdr_line.h"

namespace sendora {

enum class VdrProblemKind {
  Refused,  // VDR cannot read the line; while it is there VDR numbers no channel at all
  Deleted,  // a later line with a channel ID VDR already has: deleted after loading
  Changed,  // read, but VDR writes it back with something lost
  Tuning,   // kept and written back as it is, but VDR's DVB devices cannot tune it as given
  Timer,    // a line of timers.conf: VDR drops the timer, so its recording never happens
};

// "refused", "deleted", "changed", "tuning", "timer".
std::string_view vdrProblemKindName(VdrProblemKind kind);

struct VdrProblem {
  const Node* node = nullptr;  // none when bare text was checked, and for a timer
  size_t line = 0;             // 1-based line number in the written file (a timer: in timers.conf)
  VdrProblemKind kind = VdrProblemKind::Refused;
  Message reason;          // a sentence for the user (reason.english() on the command line)
  std::string timerTitle;  // a timer's title (its file name), as written
};

// VDR's channel ID: the source code, NID, TID (the transponder when NID and
// TID are 0), SID and RID, as the integers VDR reads them.
struct VdrChannelID {
  int32_t source = 0;
  int32_t nid = 0;
  int32_t tid = 0;
  int32_t sid = 0;
  int32_t rid = 0;
  bool operator==(const VdrChannelID&) const = default;
};
struct VdrChannelIDHash {
  size_t operator()(const VdrChannelID& id) const;
};
// As VDR writes it ("S19.2E-1-1101-28106", "-RID" only when RID is not 0).
std::string vdrChannelIdText(const VdrChannelID& id);
// VDR's source code of a text (cSource::FromString: 0 for what VDR does not know).
int32_t vdrSourceCode(std::string_view text);
// VDR's text of a source code ("S19.2E", "C", "" for none).
std::string vdrSourceText(int32_t code);

// How VDR reads one line of channels.conf (the line without its line end).
struct VdrLineReading {
  enum class What { Empty, Group, Channel, Refused } what = What::Empty;
  VdrChannelID id;  // for a channel
  // Refused: one reason; otherwise what gets lost or cannot be tuned.
  struct Note {
    VdrProblemKind kind;
    Message reason;
  };
  std::vector<Note> notes;
};
// The parameter field is read with table.
VdrLineReading readLineAsVdr(std::string_view line, const ParamTable& table = paramTable());
// The same for a line scanned already.
VdrLineReading readLineAsVdr(const VdrLineScan& scan, const ParamTable& table = paramTable());

// Whether VDR refuses the line a record or node is written as now (the
// current form), and why: a sentence for the user; none when VDR reads it.
// A line VDR refuses is one the reader keeps as read (the record holds
// nothing but the line), and while it is in the list VDR numbers no channel.
std::optional<Message> vdrRefusalOf(const ChannelRecord& rec);
std::optional<Message> vdrRefusalOf(const Node& node);

// What VDR has after reading the list as it would be written now: every
// line it reads as a channel (duplicates included), in line order, and the
// first line it refuses (0: none). One pass.
struct VdrListChannel {
  const Node* node = nullptr;
  size_t line = 0;  // 1-based line number in the written file
  VdrChannelID id;
  // The number VDR gives the channel once it has deleted the duplicates and
  // numbered the rest (group marks included); 0 for a duplicate.
  int number = 0;
};
struct VdrListReading {
  std::vector<VdrListChannel> channels;
  size_t firstRefusedLine = 0;
};
// Lines are read on several threads for a large list (model/io/pieces.h:
// threads 0 lets the machine choose); the reading is the same on any number.
VdrListReading readListAsVdr(const Document& doc, unsigned threads = 0);

// Every problem of the list as it would be written now (current form), in
// line order. One pass; duplicate IDs through a hash set. The lines are
// read on several threads for a large list (threads as for readListAsVdr);
// the problems are the same on any number.
std::vector<VdrProblem> checkForVdr(const Document& doc, unsigned threads = 0);
// The same for the bytes of a file (lines split at LF as VDR splits them).
std::vector<VdrProblem> checkTextForVdr(std::string_view bytes);

}  // namespace sendora
