// SPDX-License-Identifier: GPL-2.0-or-later
// Committing what the user typed or chose in the detail pages to the record
// of a node: the checks and normalising of each kind of field, and the
// document calls that follow a stored edit. No GUI here; the pages map
// their widgets to these calls.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/format/params.h"
#include "model/format/channel_record.h"

namespace sendora {

class Document;
struct Node;

// The fields an edit box writes.
enum class EditField {
  Name,
  ShortName,
  Provider,
  Position,  // Source, typed as a position ("19.2E")
  Frequency,
  SymbolRate,
  VPID,
  PCR,
  TPID,
  TID,
  SID,
  NID,
  RID,
  CAID,
};

Field fieldOf(EditField field);

// Why an edit was refused; the window words it for the user. Every rule
// keeps out what the line format, or VDR reading it, cannot carry.
enum class EditRefusal {
  None,
  NameSeparator,  // "," or ";" in a name, short name or provider: they separate them in the line
  NamePipe,       // "|": VDR reads it back as ":"
  GroupMarkLost,  // a group carrying an "@n" number mark must keep one
  NotANumber,     // no decimal number of 32 bits
  OutOfRange,     // a number VDR cannot use in this field (numberRangeOf)
  NotCAList,      // CA ids: comma-separated hexadecimal ids of 32 bits
  LanguageTooLong,  // an audio language of more than 3 characters
  LanguageSeparator,  // ",", ";", "=", "@", "+", ":" or "|" in an audio language
};

// The values VDR can use in a number field. Frequencies and symbol rates are
// never negative; SID (1 to 65535: 0 makes VDR refuse the line), NID, TID
// and RID are 16-bit ids and PIDs 13-bit on DVB sources (S, C, T, A, or none
// yet). Sources of plugins (IPTV "P" and the like) number their channels
// with ids of their own, so there they only must not be negative.
struct NumberRange {
  int64_t min;
  int64_t max;
};
NumberRange numberRangeOf(EditField field, const ChannelRecord& rec);

// --- the rules, on text alone ---

// Number fields: decimal digits with an optional sign that fit a 32-bit
// signed integer; the text is then stored exactly as typed.
bool acceptsNumber(std::string_view text);
// The same within range: None, NotANumber or OutOfRange.
EditRefusal checkNumber(std::string_view text, NumberRange range);
// CA ids: comma-separated hexadecimal ids of at most 32 bits each, blanks
// around an id allowed. Gives the text to store (upper-cased, blanks kept),
// or none when any id is empty or not hexadecimal.
std::optional<std::string> checkCaText(std::string_view text);
// A typed position becomes a source key: "19.2E" -> "S19.2E". Upper-cased,
// as the loader does with every source: VDR drops a lower-case source key.
std::string positionSourceOf(std::string_view text);
// Names, short names and providers: trimmed, refused when they hold "," or
// ";" (the separators of a channel's name field; a group's name may hold
// them) or "|" (VDR's own way of writing
// ":", which the line keeps as typed), leading ":" (and on a channel "@")
// removed. A group whose text carries a number mark ("@100 Sport") must keep
// one when its text changes. Gives the text to store, or none (and why).
std::optional<std::string> checkNameText(std::string_view text, bool group, std::string_view nodeText,
                                         bool nodeTextFollows, EditRefusal* why = nullptr);

// --- commits to a node ---

// The rule of the field's box. True when stored (the record changed and the
// document heard of it); nothing changes when refused.
bool commitField(Document& doc, Node& node, EditField field, std::string_view text, EditRefusal* why = nullptr);

enum class EditResult {
  Stored,   // record changed, icon recomputed, document marked modified
  Refused,  // input broke the field's rule; nothing changed
  Dropped,  // a group has no field but its name; nothing changed
};
// Leaving an edit box whose text differs from what it held on entering.
// A refusal says why through why.
EditResult commitEdit(Document& doc, Node& node, EditField field, std::string_view text,
                      EditRefusal* why = nullptr);

// --- parameter boxes (one per letter of the table in model/format/params.h) ---

// Whether the line writes the letter: its source is one of the letter's
// kinds (ParamLetter::currentKinds). A box of a letter the line does not
// write is not offered, and nothing is stored through it.
bool carriesParameter(const ChannelRecord& rec, char letter);
// The same for the polarisation, which satellite lines alone write.
bool carriesPolarisation(const ChannelRecord& rec);
// The items of the letter's box for the record's source, in order.
std::span<const ParamChoice> choicesOf(const ChannelRecord& rec, char letter, const ParamTable& table = paramTable());
// The item that shows the record's value, or -1 (value not in the list).
int shownChoice(const ChannelRecord& rec, char letter, const ParamTable& table = paramTable());
// Stores the value of item index into the letter's field and marks the
// document modified. A group keeps its empty record: false, nothing stored.
// False as well for an index outside the list or a letter the line does
// not carry.
bool applyParameterChoice(Document& doc, Node& node, char letter, int index);
// A box that takes a typed number (ParamLetter::typedMax): decimal digits of
// a value from 0 to typedMax.
bool acceptsParameterText(char letter, std::string_view text);
// Why such a box refuses the text: None, NotANumber or OutOfRange (of 0 to
// typedMax), as the number fields say it.
EditRefusal checkParameterText(char letter, std::string_view text);
// Stores a typed value the box accepts on a line that carries the letter;
// false (nothing stored) otherwise.
bool applyParameterText(Document& doc, Node& node, char letter, std::string_view text);
// The polarisation box: the item shown, and storing an item.
int shownPolarisation(const ChannelRecord& rec);
bool applyPolarisationChoice(Document& doc, Node& node, int index);
// A source chosen or typed in a position list. False (nothing stored) on a group.
bool applySourceChoice(Document& doc, Node& node, std::string_view source);

// --- audio grids ---

struct PidRow {
  std::string pid;
  std::string language;
  bool operator==(const PidRow&) const = default;
};

// The rows a grid shows for an entry list: one per entry, those from an
// entry "0" on left empty. None when there is no list or it is empty (the
// grid then keeps its rows, emptied).
std::optional<std::vector<PidRow>> pidRowsOf(const PidEntries& list);
// Column 0 (PID) must convert to a 32-bit integer; column 1 (language) may
// hold at most 3 characters (counted as UTF-8 characters when utf8) and
// none of the separators of a PID list.
bool acceptsPidCell(int column, std::string_view text, bool utf8);
EditRefusal checkPidCell(int column, std::string_view text, bool utf8);
// Rebuilds APIDs (or DPIDs with dolby) from the grid's rows and marks the
// document modified. A row still showing an entry keeps its bytes; an empty
// row keeps the entry behind it when there is one (an entry not shown) and
// is dropped otherwise; an edited row becomes pid=language, or pid alone
// without a language. The icon follows (audio tells radio from data).
// False (nothing stored) for a record without lists.
bool rebuildPidList(Document& doc, Node& node, bool dolby, std::span<const PidRow> rows);

}  // namespace sendora
