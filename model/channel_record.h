// The record behind every node of a channel list, and the small text helpers
// every part of the core shares. All texts hold the file's bytes unchanged.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/record_text.h"

namespace sendora {

using PidList = std::vector<std::string>;

struct ChannelRecord {
  int32_t number = 0;  // assigned by Renumber; 0 for groups
  bool isGroup = false;
  RecordText name;  // for a group: the group text
  RecordText shortName;
  RecordText provider;
  RecordText source;  // upper-cased on reading: "S19.2E", "C", "T", "P", ...
  RecordText frequency;
  RecordText polarisation;  // satellite: the first H, V, L or R of the parameter field; else its first character
  RecordText symbolRate;
  RecordText vpid;
  RecordText pcr;
  std::optional<PidList> apids;  // none for group records
  std::optional<PidList> dpids;
  RecordText tpid;
  RecordText caid;
  RecordText sid;
  RecordText nid;
  RecordText tid;
  RecordText rid;
  // Parameter letters A C D G M P Y B I O T S (model/params.h describes each).
  RecordText alpha;
  RecordText codeRateHp;
  RecordText codeRateLp;
  RecordText guard;
  RecordText modulation;
  RecordText priority;  // letter P: priority on DVB-T, stream id on DVB-S2/T2
  RecordText hierarchy;
  RecordText bandwidth;
  RecordText inversion;
  RecordText rollOff;
  RecordText transmission;
  RecordText system;
  // Letters VDR 2 added: N (pilot), Q (T2 system id), X (SISO/MISO).
  RecordText pilot;
  RecordText t2SystemId;
  RecordText siso;
  // Pieces of the parameter field no letter of the table reads (an unknown
  // letter and its digits, as read): written back after the known ones.
  RecordText otherParams;
  // The whole parameter field of a source that is not DVB (IPTV "P", plugin
  // sources such as "I" or "V"): written back as read.
  RecordText iptvParams;
  // The fields after the 13th, as read, with the ":" before them: written back
  // as they were.
  RecordText moreFields;
  // A line that is no channel line (too few fields, a "#" line, a frequency
  // or source that is none) keeps its text here and is written back exactly
  // as read for as long as every other field is still empty (see IsPristineShortLine).
  RecordText verbatim;

  bool operator==(const ChannelRecord&) const = default;
};

// "Converts to an integer": an optional sign and decimal digits that fit a
// signed 32-bit integer, or "$", "0x", "0X" and 1 to 8 hex digits (a 32-bit
// pattern). No blanks, nothing else.
bool toInt32(std::string_view text, int32_t& out);

// Characters with codes 0 to 32 removed from both ends.
std::string_view trimLine(std::string_view text);

void replaceAll(std::string& text, char from, char to);
void replaceAll(RecordText& text, char from, char to);
std::string replaced(std::string_view text, char from, char to);
std::string upperAscii(std::string_view text);

}  // namespace sendora
