// The record behind every node of a channel list, and the small text helpers
// every part of the core shares. All texts hold the file's bytes unchanged.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace snd {

using PidList = std::vector<std::string>;

struct sndChannels {
  int32_t Number = 0;  // assigned by Renumber; 0 for groups
  bool IsGroup = false;
  std::string Name;  // for a group: the group text
  std::string ShortName;
  std::string Provider;
  std::string Source;  // upper-cased on reading: "S19.2E", "C", "T", "P", ...
  std::string Frequency;
  std::string Polarisation;  // satellite: the first H, V, L or R of the parameter field; else its first character
  std::string SymbolRate;
  std::string VPID;
  std::string PCR;
  std::optional<PidList> APIDs;  // none for group records
  std::optional<PidList> DPIDs;
  std::string TPID;
  std::string CAID;
  std::string SID;
  std::string NID;
  std::string TID;
  std::string RID;
  // Parameter letters A C D G M P Y B I O T S (model/params.h describes each).
  std::string Alpha;
  std::string CodeRateHP;
  std::string CodeRateLP;
  std::string Guard;
  std::string Modulation;
  std::string Priority;  // letter P: priority on DVB-T, stream id on DVB-S2/T2
  std::string Hierarchy;
  std::string Bandwidth;
  std::string Inversion;
  std::string RollOff;
  std::string Transmission;
  std::string System;
  // Letters VDR 2 added: N (pilot), Q (T2 system id), X (SISO/MISO).
  std::string Pilot;
  std::string T2SystemID;
  std::string SISO;
  // Pieces of the parameter field no letter of the table reads (an unknown
  // letter and its digits, as read): written back after the known ones.
  std::string otherParams;
  // The whole parameter field of a source that is not DVB (IPTV "P", plugin
  // sources such as "I" or "V"): written back as read.
  std::string IPTVParams;
  // The fields after the 13th, as read, with the ":" before them: written back
  // as they were.
  std::string moreFields;
  // A line that is no channel line (too few fields, a "#" line, a frequency
  // or source that is none) keeps its text here and is written back exactly
  // as read for as long as every other field is still empty (see IsPristineShortLine).
  std::string Verbatim;

  bool operator==(const sndChannels&) const = default;
};

// "Converts to an integer": an optional sign and decimal digits that fit a
// signed 32-bit integer, or "$", "0x", "0X" and 1 to 8 hex digits (a 32-bit
// pattern). No blanks, nothing else.
bool ToInt32(std::string_view text, int32_t& out);

// Characters with codes 0 to 32 removed from both ends.
std::string_view TrimLine(std::string_view text);

void ReplaceAll(std::string& text, char from, char to);
std::string Replaced(std::string_view text, char from, char to);
std::string UpperAscii(std::string_view text);

}  // namespace snd
