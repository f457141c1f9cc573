// The record behind every node of a channel list, and the small text helpers
// every part of the core shares. All texts hold the file's bytes unchanged.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sendora {

using PidList = std::vector<std::string>;

struct ChannelRecord {
  int32_t number = 0;  // assigned by Renumber; 0 for groups
  bool isGroup = false;
  std::string name;  // for a group: the group text
  std::string shortName;
  std::string provider;
  std::string source;  // upper-cased on reading: "S19.2E", "C", "T", "P", ...
  std::string frequency;
  std::string polarisation;  // satellite: the first H, V, L or R of the parameter field; else its first character
  std::string symbolRate;
  std::string vpid;
  std::string pcr;
  std::optional<PidList> apids;  // none for group records
  std::optional<PidList> dpids;
  std::string tpid;
  std::string caid;
  std::string sid;
  std::string nid;
  std::string tid;
  std::string rid;
  // Parameter letters A C D G M P Y B I O T S (model/params.h describes each).
  std::string alpha;
  std::string codeRateHp;
  std::string codeRateLp;
  std::string guard;
  std::string modulation;
  std::string priority;  // letter P: priority on DVB-T, stream id on DVB-S2/T2
  std::string hierarchy;
  std::string bandwidth;
  std::string inversion;
  std::string rollOff;
  std::string transmission;
  std::string system;
  // Letters VDR 2 added: N (pilot), Q (T2 system id), X (SISO/MISO).
  std::string pilot;
  std::string t2SystemId;
  std::string siso;
  // Pieces of the parameter field no letter of the table reads (an unknown
  // letter and its digits, as read): written back after the known ones.
  std::string otherParams;
  // The whole parameter field of a source that is not DVB (IPTV "P", plugin
  // sources such as "I" or "V"): written back as read.
  std::string iptvParams;
  // The fields after the 13th, as read, with the ":" before them: written back
  // as they were.
  std::string moreFields;
  // A line that is no channel line (too few fields, a "#" line, a frequency
  // or source that is none) keeps its text here and is written back exactly
  // as read for as long as every other field is still empty (see IsPristineShortLine).
  std::string verbatim;

  bool operator==(const ChannelRecord&) const = default;
};

// "Converts to an integer": an optional sign and decimal digits that fit a
// signed 32-bit integer, or "$", "0x", "0X" and 1 to 8 hex digits (a 32-bit
// pattern). No blanks, nothing else.
bool toInt32(std::string_view text, int32_t& out);

// Characters with codes 0 to 32 removed from both ends.
std::string_view trimLine(std::string_view text);

void replaceAll(std::string& text, char from, char to);
std::string replaced(std::string_view text, char from, char to);
std::string upperAscii(std::string_view text);

}  // namespace sendora
