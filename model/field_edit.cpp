/*
 * Checks what is typed or picked for one channel or group and writes the accepted form into the
 * node through the document. Typed fields go from CommitEdit to CommitField, which chooses the
 * check by field and stores only what passes; CommitEdit then sets the node's image and the
 * modified flag. Parameters, polarisation and source have their own entry points, which set the
 * modified flag themselves. PID lists are turned into rows for editing and merged back against the
 * old list, so untouched entries keep their bytes.
 */
#include "model/field_edit.h"

#include <algorithm>
#include <array>
#include <climits>

#include "model/channel_line.h"
#include "model/document.h"

namespace snd {
namespace {

bool IsHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'); }

// A CA id: hexadecimal digits only, its value within 32 bits (leading zeros allowed).
bool IsHex32(std::string_view piece) {
  if (piece.empty()) return false;
  uint64_t value = 0;
  for (char c : piece) {
    if (!IsHexDigit(c)) return false;
    // Setting bit 0x20 turns A-F into a-f, so 'B' and 'b' both give 11.
    int digit = c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10;
    value = value * 16 + uint64_t(digit);
    // Checked after each digit, so value stays small enough that the next multiplication by 16
    // cannot overflow 64 bits, however long the piece is.
    if (value > 0xFFFFFFFFull) return false;
  }
  return true;
}

// In UTF-8 every byte except a continuation byte starts a character, so C3 A4 counts as one;
// otherwise each byte is a character.
size_t CharacterCount(std::string_view text, bool utf8) {
  if (!utf8) return text.size();
  size_t count = 0;
  for (unsigned char c : text)
    if ((c & 0xC0) != 0x80) ++count;
  return count;
}

}  // namespace

std::string sndChannels::*FieldOf(EditField field) {
  switch (field) {
    case EditField::Name:
      return &sndChannels::Name;
    case EditField::ShortName:
      return &sndChannels::ShortName;
    case EditField::Provider:
      return &sndChannels::Provider;
    case EditField::Position:
      return &sndChannels::Source;
    case EditField::Frequency:
      return &sndChannels::Frequency;
    case EditField::SymbolRate:
      return &sndChannels::SymbolRate;
    case EditField::VPID:
      return &sndChannels::VPID;
    case EditField::PCR:
      return &sndChannels::PCR;
    case EditField::TPID:
      return &sndChannels::TPID;
    case EditField::TID:
      return &sndChannels::TID;
    case EditField::SID:
      return &sndChannels::SID;
    case EditField::NID:
      return &sndChannels::NID;
    case EditField::RID:
      return &sndChannels::RID;
    case EditField::CAID:
      return &sndChannels::CAID;
  }
  return &sndChannels::Name;
}

// The first letter of the source picks the limits, matched in upper case only; an empty source
// counts as DVB. SID 70000 is out of range with source "S19.2E" but accepted with one starting
// with "I". SID alone starts at 1, so "0" is refused there.
NumberRange numberRangeOf(EditField field, const sndChannels& rec) {
  constexpr int64_t kMax = INT32_MAX;
  const bool dvb = rec.Source.empty() || std::string_view("SCTA").find(rec.Source[0]) != std::string_view::npos;
  switch (field) {
    case EditField::SID:
      return {1, dvb ? 65535 : kMax};
    case EditField::NID:
    case EditField::TID:
    case EditField::RID:
      return {0, dvb ? 65535 : kMax};
    case EditField::VPID:
    case EditField::PCR:
    case EditField::TPID:
      return {0, dvb ? 8191 : kMax};
    case EditField::Frequency:
    case EditField::SymbolRate:
      return {0, kMax};
    default:
      return {INT32_MIN, kMax};
  }
}

EditRefusal checkNumber(std::string_view text, NumberRange range) {
  if (!AcceptsNumber(text)) return EditRefusal::NotANumber;
  int32_t value = 0;
  // The result can be ignored: AcceptsNumber has already made the same conversion succeed.
  ToInt32(text, value);
  return value < range.min || value > range.max ? EditRefusal::OutOfRange : EditRefusal::None;
}

bool AcceptsNumber(std::string_view text) {
  // Decimal only: VDR reads these fields as decimal numbers, so a "$1F" or
  // "0x1F" stored as typed would reach the recorder as 0.
  std::string_view digits = text;
  if (!digits.empty() && (digits.front() == '-' || digits.front() == '+')) digits.remove_prefix(1);
  // One sign is allowed, but a sign alone, blanks or an empty text are refused.
  if (digits.empty() || digits.find_first_not_of("0123456789") != std::string_view::npos) return false;
  int32_t value = 0;
  return ToInt32(text, value);
}

// One piece that is not a CA id refuses the whole list; an accepted list comes back as a single
// upper-cased text.
std::optional<std::string> CheckCAText(std::string_view text) {
  for (const std::string& piece : SplitFields(text, ','))
    if (!IsHex32(TrimLine(piece))) return std::nullopt;
  return UpperAscii(text);
}

// Both "19.2e" and "s19.2e" become "S19.2E". Nothing is refused here.
std::string PositionSourceOf(std::string_view text) {
  std::string source = UpperAscii(text);
  if (source.empty() || source[0] != 'S') source.insert(source.begin(), 'S');
  return source;
}

// Gives the name as it may be stored, or nullopt with the reason in why, which may be null.
// Separators are looked for before leading marks are stripped, so they refuse the name wherever
// they stand. A name made only of marks can come back empty, which is not a refusal in itself.
std::optional<std::string> CheckNameText(std::string_view text, bool group, std::string_view nodeText,
                                         bool nodeTextFollows, EditRefusal* why) {
  auto refuse = [why](EditRefusal reason) -> std::optional<std::string> {
    if (why) *why = reason;
    return std::nullopt;
  };
  std::string_view name = TrimLine(text);
  if (name.find_first_of(",;") != std::string_view::npos) return refuse(EditRefusal::NameSeparator);
  if (name.find('|') != std::string_view::npos) return refuse(EditRefusal::NamePipe);
  // Leading marks are taken off one by one with a trim after each, so a channel typed as "::
  // @News" becomes "News". A group keeps its '@', since that may start its number mark.
  auto isMark = [group](char c) { return c == ':' || (!group && c == '@'); };
  while (!name.empty() && isMark(name.front())) name = TrimLine(name.substr(1));
  // A group's number mark may be changed but not lost by accident: a
  // group text without one is refused while the group carries a mark.
  if (group && nodeTextFollows && !nodeText.empty() && nodeText.front() == '@' && GroupNumberMark(name) == -1)
    return refuse(EditRefusal::GroupMarkLost);
  if (why) *why = EditRefusal::None;
  return std::string(name);
}

namespace {

bool storeName(Document& doc, Node& node, std::string_view text, std::string sndChannels::*field,
               bool nodeTextFollows, EditRefusal* why) {
  std::optional<std::string> name = CheckNameText(text, node.IsGroup(), node.Text, nodeTextFollows, why);
  if (!name) return false;
  // Worked out before SetText replaces node.Text: the old mark counts as well as the new one,
  // because changing either shifts the numbers that follow.
  bool marks = node.IsGroup() && nodeTextFollows && (GroupNumberMark(node.Text) != -1 || GroupNumberMark(*name) != -1);
  doc.setField(&node, field, *name);
  if (nodeTextFollows) doc.SetText(&node, *name);
  if (marks) doc.Renumber();
  return true;
}

}  // namespace

// The same store as for a name typed into a field, but without a reason for a refusal. It leaves
// SetNodeImage and SetModified to the caller.
bool CommitName(Document& doc, Node& node, std::string_view text, std::string sndChannels::*field,
                bool nodeTextFollows) {
  return storeName(doc, node, text, field, nodeTextFollows, nullptr);
}

// On a refusal it returns false before anything is written. The three name fields are written by
// storeName, and only Name carries the node's text along; the other fields share the setField call
// at the end.
bool CommitField(Document& doc, Node& node, EditField field, std::string_view text, EditRefusal* why) {
  if (why) *why = EditRefusal::None;
  std::string stored;
  switch (field) {
    case EditField::Name:
      return storeName(doc, node, text, &sndChannels::Name, true, why);
    case EditField::ShortName:
      return storeName(doc, node, text, &sndChannels::ShortName, false, why);
    case EditField::Provider:
      return storeName(doc, node, text, &sndChannels::Provider, false, why);
    case EditField::Position:
      stored = PositionSourceOf(text);
      break;
    case EditField::CAID: {
      std::optional<std::string> ca = CheckCAText(text);
      if (!ca) {
        if (why) *why = EditRefusal::NotCAList;
        return false;
      }
      stored = std::move(*ca);
      break;
    }
    default:
      // The range comes from the source the record has now, so the same number can pass on one
      // channel and fail on another. An accepted number is stored as typed, leading zeros
      // included.
      if (EditRefusal refusal = checkNumber(text, numberRangeOf(field, node.Rec)); refusal != EditRefusal::None) {
        if (why) *why = refusal;
        return false;
      }
      stored = std::string(text);
      break;
  }
  doc.setField(&node, FieldOf(field), std::move(stored));
  return true;
}

EditResult CommitEdit(Document& doc, Node& node, EditField field, std::string_view text, EditRefusal* why) {
  if (why) *why = EditRefusal::None;
  // A group has only its name to edit; other fields are dropped without setting a reason.
  if (node.IsGroup() && field != EditField::Name) return EditResult::Dropped;
  if (!CommitField(doc, node, field, text, why)) return EditResult::Refused;
  doc.SetNodeImage(&node);
  doc.SetModified(true);
  return EditResult::Stored;
}

std::span<const ParamChoice> ChoicesOf(const sndChannels& rec, char letter) {
  const ParamLetter* l = paramLetterOf(letter);
  return l ? choicesFor(*l, rec.Source) : std::span<const ParamChoice>{};
}

// Gives -1 for an unknown letter and for an empty value, so neither is looked up among the
// choices.
int ShownChoice(const sndChannels& rec, char letter) {
  const ParamLetter* l = paramLetterOf(letter);
  if (!l) return -1;
  // The arrow binds first: l->field is a pointer to a member, which is then applied to rec.
  const std::string& value = rec.*l->field;
  if (value.empty()) return -1;
  return ChoiceIndex(choicesFor(*l, rec.Source), value);
}

namespace {

bool storeParameter(Document& doc, Node& node, std::string sndChannels::*field, std::string value) {
  if (node.IsGroup()) return false;
  doc.setField(&node, field, std::move(value));
  doc.SetModified(true);
  return true;
}

}  // namespace

// The index counts within the choices for the node's current source. It has to come from ChoicesOf
// on the same record, with the source unchanged since, or it may pick another value.
bool ApplyParameterChoice(Document& doc, Node& node, char letter, int index) {
  const ParamLetter* l = paramLetterOf(letter);
  if (!l) return false;
  std::span<const ParamChoice> choices = choicesFor(*l, node.Rec.Source);
  if (index < 0 || size_t(index) >= choices.size()) return false;
  return storeParameter(doc, node, l->field, std::string(choices[size_t(index)].value));
}

bool acceptsParameterText(char letter, std::string_view text) {
  const ParamLetter* l = paramLetterOf(letter);
  // A typedMax of zero or less means the letter takes no typed text. Ten digits at most keep the
  // sum below far from overflowing; leading zeros count towards the ten.
  if (!l || l->typedMax <= 0 || text.empty() || text.size() > 10) return false;
  int64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  return value <= l->typedMax;
}

bool applyParameterText(Document& doc, Node& node, char letter, std::string_view text) {
  if (!acceptsParameterText(letter, text)) return false;
  // The lookup cannot give null here, as acceptsParameterText has already found the letter.
  return storeParameter(doc, node, paramLetterOf(letter)->field, std::string(text));
}

int shownPolarisation(const sndChannels& rec) { return PolarisationIndex(rec.Polarisation); }

bool applyPolarisationChoice(Document& doc, Node& node, int index) {
  std::span<const ParamChoice> choices = PolarisationChoices();
  if (index < 0 || size_t(index) >= choices.size()) return false;
  return storeParameter(doc, node, &sndChannels::Polarisation, std::string(choices[size_t(index)].value));
}

// Takes a complete source and only upper-cases it; unlike PositionSourceOf it adds no leading 'S'.
bool ApplySourceChoice(Document& doc, Node& node, std::string_view source) {
  if (node.IsGroup()) return false;
  doc.setField(&node, &sndChannels::Source, UpperAscii(source));
  doc.SetModified(true);
  return true;
}

// One row for each entry, so row i always stands for entry i. An entry "0" ends the filling:
// "100=deu", "0", "101" gives one filled row and two blank ones. An absent or empty list gives no
// rows at all.
std::optional<std::vector<PidRow>> PidRowsOf(const std::optional<PidList>& list) {
  if (!list || list->empty()) return std::nullopt;
  std::vector<PidRow> rows(list->size());
  for (size_t i = 0; i < list->size(); ++i) {
    const std::string& entry = (*list)[i];
    if (entry == "0") break;
    rows[i] = {PidPart(entry), LanguagePart(entry)};
  }
  return rows;
}

// Column 0 is the PID, any other the language. An empty language passes, an empty PID does not.
EditRefusal checkPidCell(int column, std::string_view text, bool utf8) {
  if (column == 0) return AcceptsNumber(text) ? EditRefusal::None : EditRefusal::NotANumber;
  if (CharacterCount(text, utf8) > 3) return EditRefusal::LanguageTooLong;
  if (text.find_first_of(",;=@+:|") != std::string_view::npos) return EditRefusal::LanguageSeparator;
  return EditRefusal::None;
}

bool AcceptsPidCell(int column, std::string_view text, bool utf8) {
  return checkPidCell(column, text, utf8) == EditRefusal::None;
}

// Merges the edited rows into the old list by position. With "100=deu", "101" as the old list, the
// rows 100/deu and 102/eng give "100=deu", "102=eng". A group, or a record without this list, is
// refused.
bool RebuildPidList(Document& doc, Node& node, bool dolby, std::span<const PidRow> rows) {
  std::optional<PidList>& list = dolby ? node.Rec.DPIDs : node.Rec.APIDs;
  if (node.IsGroup() || !list) return false;
  const PidList& old = *list;
  std::optional<std::vector<PidRow>> shown = PidRowsOf(list);
  PidList rebuilt;
  rebuilt.reserve(std::max(rows.size(), old.size()));
  for (size_t i = 0; i < rows.size(); ++i) {
    const PidRow& row = rows[i];
    bool hasOld = i < old.size();
    if (hasOld && shown && (*shown)[i] == row) {
      rebuilt.push_back(old[i]);  // untouched: its bytes stay as read
    } else if (row.pid.empty() && row.language.empty()) {
      // Blanking a row does not delete its entry: the old one is kept. A blank row past the old
      // list adds nothing.
      if (hasOld) rebuilt.push_back(old[i]);
    } else {
      rebuilt.push_back(row.language.empty() ? row.pid : row.pid + "=" + row.language);
    }
  }
  // Entries beyond the rows passed in are carried over, so a shorter set of rows does not shorten
  // the list.
  for (size_t i = rows.size(); i < old.size(); ++i) rebuilt.push_back(old[i]);
  // The old list is read through references into the node's record, so it is replaced only once
  // rebuilt is complete.
  doc.setPids(&node, dolby ? &sndChannels::DPIDs : &sndChannels::APIDs, PidList(std::move(rebuilt)));
  doc.SetNodeImage(&node);  // audio decides between radio and data
  doc.SetModified(true);
  return true;
}

}  // namespace snd
