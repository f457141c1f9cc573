// SPDX-License-Identifier: GPL-2.0-or-later
#include "model/document/field_edit.h"

#include <algorithm>
#include <array>
#include <climits>

#include "model/format/channel_line.h"
#include "model/document/document.h"
#include "model/document/undo.h"

namespace sendora {
namespace {

// The step of an edit of a node's fields.
Message editLabel(const Node& node) {
  // The text is read when the label is made; callers make it before they store anything, so a
  // changed name appears in the label in its old form.
  return Message(SENDORA_TRANSLATE_NOOP("Core", "Edit '%1'")).arg(node.text, Message::ArgKind::ListText);
}

bool isHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'); }

// A CA id: hexadecimal digits only, its value within 32 bits (leading zeros allowed).
bool isHex32(std::string_view piece) {
  if (piece.empty()) return false;
  uint64_t value = 0;
  for (char c : piece) {
    if (!isHexDigit(c)) return false;
    // Setting bit 0x20 turns an upper-case letter into its lower-case form, so 'F' and 'f' both
    // give 15. The digits come before the letters in ASCII, which is why the one comparison tells
    // them apart.
    int digit = c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10;
    value = value * 16 + uint64_t(digit);
    // Testing after each digit keeps the 64-bit value from overflowing however long the text is:
    // "100000000" fails at its ninth digit, while "0000000001" passes.
    if (value > 0xFFFFFFFFull) return false;
  }
  return true;
}

size_t characterCount(std::string_view text, bool utf8) {
  // In UTF-8, bytes of the form 10xxxxxx continue a character and are not counted, so the two
  // bytes of "é" count as one. In other encodings each byte counts as a character.
  if (!utf8) return text.size();
  size_t count = 0;
  for (unsigned char c : text)
    if ((c & 0xC0) != 0x80) ++count;
  return count;
}

}  // namespace

Field fieldOf(EditField field) {
  switch (field) {
    case EditField::Name:
      return Field::Name;
    case EditField::ShortName:
      return Field::ShortName;
    case EditField::Provider:
      return Field::Provider;
    case EditField::Position:
      return Field::Source;
    case EditField::Frequency:
      return Field::Frequency;
    case EditField::SymbolRate:
      return Field::SymbolRate;
    case EditField::VPID:
      return Field::Vpid;
    case EditField::PCR:
      return Field::Pcr;
    case EditField::TPID:
      return Field::Tpid;
    case EditField::TID:
      return Field::Tid;
    case EditField::SID:
      return Field::Sid;
    case EditField::NID:
      return Field::Nid;
    case EditField::RID:
      return Field::Rid;
    case EditField::CAID:
      return Field::Caid;
  }
  // The switch names each enumerator; this is only for a value outside the enum.
  return Field::Name;
}

NumberRange numberRangeOf(EditField field, const ChannelRecord& rec) {
  constexpr int64_t kMax = INT32_MAX;
  // The empty test comes first because source[0] is read after it. A record without a source gets
  // the same narrow limits as one that starts with S, C, T or A.
  const bool dvb = rec.source().empty() || std::string_view("SCTA").find(rec.source()[0]) != std::string_view::npos;
  switch (field) {
    case EditField::SID:
      // A service ID starts at 1, unlike the other IDs below, which may be 0.
      return {1, dvb ? 65535 : kMax};
    case EditField::NID:
    case EditField::TID:
    case EditField::RID:
      return {0, dvb ? 65535 : kMax};
    case EditField::VPID:
    case EditField::PCR:
    case EditField::TPID:
      // A PID has 13 bits in a transport stream, hence 8191.
      return {0, dvb ? 8191 : kMax};
    case EditField::Frequency:
    case EditField::SymbolRate:
      return {0, kMax};
    default:
      // The remaining fields hold text; commitField deals with them before it would ask for a
      // range.
      return {INT32_MIN, kMax};
  }
}

EditRefusal checkNumber(std::string_view text, NumberRange range) {
  // Once this has passed, toInt32 is known to succeed, so its result is not looked at below. A
  // number that toInt32 does not take is reported as NotANumber, while "70000" as the SID of a
  // satellite channel is OutOfRange.
  if (!acceptsNumber(text)) return EditRefusal::NotANumber;
  int32_t value = 0;
  toInt32(text, value);
  return value < range.min || value > range.max ? EditRefusal::OutOfRange : EditRefusal::None;
}

bool acceptsNumber(std::string_view text) {
  // Decimal only: VDR reads these fields as decimal numbers, so a "$1F" or
  // "0x1F" stored as typed would reach the recorder as 0.
  std::string_view digits = text;
  // Only one sign is taken off, so "+-5" fails on the second one, and a sign alone leaves no
  // digits.
  if (!digits.empty() && (digits.front() == '-' || digits.front() == '+')) digits.remove_prefix(1);
  if (digits.empty() || digits.find_first_not_of("0123456789") != std::string_view::npos) return false;
  int32_t value = 0;
  // The digits are known to be good by now; this last test turns away values that do not convert
  // to 32 bits.
  return toInt32(text, value);
}

std::optional<std::string> checkCaText(std::string_view text) {
  for (const std::string& piece : splitFields(text, ','))
    if (!isHex32(trimLine(piece))) return std::nullopt;
  // Blanks are trimmed just for the test of each piece. The text goes back whole, in upper case
  // and with its blanks: "1800, 0d05" becomes "1800, 0D05".
  return upperAscii(text);
}

std::string positionSourceOf(std::string_view text) {
  std::string source = upperAscii(text);
  // "19.2e" becomes "S19.2E" and "s19.2e" gives the same. Empty text becomes "S"; nothing is
  // refused here.
  if (source.empty() || source[0] != 'S') source.insert(source.begin(), 'S');
  return source;
}

std::optional<std::string> checkNameText(std::string_view text, bool group, std::string_view nodeText,
                                         bool nodeTextFollows, EditRefusal* why) {
  auto refuse = [why](EditRefusal reason) -> std::optional<std::string> {
    if (why) *why = reason;
    return std::nullopt;
  };
  std::string_view name = trimLine(text);
  // VDR takes the whole rest of a group line as the group's name.
  if (!group && name.find_first_of(",;") != std::string_view::npos) return refuse(EditRefusal::NameSeparator);
  if (name.find('|') != std::string_view::npos) return refuse(EditRefusal::NamePipe);
  // Leading marks are stripped one by one with the blanks after them, so a channel name ": @ News"
  // ends as "News". A group keeps a leading '@' because it can begin its number mark. A name made
  // of marks alone ends up empty and is accepted.
  auto isMark = [group](char c) { return c == ':' || (!group && c == '@'); };
  while (!name.empty() && isMark(name.front())) name = trimLine(name.substr(1));
  // A group's number mark may be changed but not lost by accident: a
  // group text without one is refused while the group carries a mark.
  if (group && nodeTextFollows && !nodeText.empty() && nodeText.front() == '@' && groupNumberMark(name) == -1)
    return refuse(EditRefusal::GroupMarkLost);
  if (why) *why = EditRefusal::None;
  return std::string(name);
}

namespace {

bool storeName(Document& doc, Node& node, std::string_view text, Field field,
               bool nodeTextFollows, EditRefusal* why) {
  std::optional<std::string> name = checkNameText(text, node.isGroup(), node.text, nodeTextFollows, why);
  if (!name) return false;
  // This has to be worked out before the new name is stored, while node.text still holds the old
  // one. Both texts are tested, so that adding a mark renumbers as well as changing one.
  bool marks = node.isGroup() && nodeTextFollows && (groupNumberMark(node.text) != -1 || groupNumberMark(*name) != -1);
  // The one place a node's text follows its name: a rename in place and the
  // name box both come here.
  doc.setField(&node, field, *name);
  if (nodeTextFollows) doc.setText(&node, *name);
  if (marks) doc.renumber();
  return true;
}

}  // namespace

bool commitField(Document& doc, Node& node, EditField field, std::string_view text, EditRefusal* why) {
  // Storing is all this method does: marking the list modified, and refreshing the node's image
  // where wanted, is left to callers such as commitEdit and renameNode.
  UndoStep step(doc, editLabel(node));
  if (why) *why = EditRefusal::None;
  std::string stored;
  switch (field) {
    case EditField::Name:
      // The name-like fields return from here with their own store; the other cases fill stored
      // and meet at the setField call at the end.
      return storeName(doc, node, text, Field::Name, true, why);
    case EditField::ShortName:
      return storeName(doc, node, text, Field::ShortName, false, why);
    case EditField::Provider:
      return storeName(doc, node, text, Field::Provider, false, why);
    case EditField::Position:
      stored = positionSourceOf(text);
      break;
    // The braces limit the scope of ca; without them the jump to default would cross its
    // initialisation, which C++ does not allow.
    case EditField::CAID: {
      std::optional<std::string> ca = checkCaText(text);
      if (!ca) {
        if (why) *why = EditRefusal::NotCAList;
        return false;
      }
      stored = std::move(*ca);
      break;
    }
    default:
      if (EditRefusal refusal = checkNumber(text, numberRangeOf(field, node.rec)); refusal != EditRefusal::None) {
        if (why) *why = refusal;
        return false;
      }
      // Stored as VDR reads and writes it ("+7" and "007" are 7): the
      // channel ID an update or a timer compares is then the same.
      int32_t value = 0;
      toInt32(text, value);
      stored = std::to_string(value);
      break;
  }
  doc.setField(&node, fieldOf(field), std::move(stored));
  return true;
}

EditResult commitEdit(Document& doc, Node& node, EditField field, std::string_view text, EditRefusal* why) {
  UndoStep step(doc, editLabel(node));
  if (why) *why = EditRefusal::None;
  // A group has no field but its name. Dropped leaves why at None, which lets the caller tell this
  // from a refused text.
  if (node.isGroup() && field != EditField::Name) return EditResult::Dropped;
  if (!commitField(doc, node, field, text, why)) return EditResult::Refused;
  // The image is set after the store so that it is chosen from the new values.
  doc.setNodeImage(&node);
  doc.setModified(true);
  return EditResult::Stored;
}

bool carriesParameter(const ChannelRecord& rec, char letter) {
  const ParamLetter* l = paramLetterOf(letter);
  const std::string_view source = rec.source();
  if (!l || rec.isGroup || source.empty() || keepsWholeParameterField(source)) return false;
  // currentKinds lists the source letters the parameter applies to. Reading source[0] is possible
  // because empty sources returned above.
  return l->currentKinds.find(source[0]) != std::string_view::npos;
}

bool carriesPolarisation(const ChannelRecord& rec) { return !rec.isGroup && rec.source().starts_with('S'); }

std::span<const ParamChoice> choicesOf(const ChannelRecord& rec, char letter, const ParamTable& table) {
  const ParamLetter* l = table.of(letter);
  return l ? choicesFor(*l, rec.source()) : std::span<const ParamChoice>{};
}

int shownChoice(const ChannelRecord& rec, char letter, const ParamTable& table) {
  const ParamLetter* l = table.of(letter);
  if (!l) return -1;
  std::string_view value = rec.field(l->field);
  // No S on a satellite is DVB-S to VDR, and the box shows it so.
  if (l->field == Field::System) value = systemAsVdr(rec.source(), value);
  // This test comes after systemAsVdr, which can supply a value for an empty system field. An
  // empty value in another field shows as no choice.
  if (value.empty()) return -1;
  return choiceIndex(choicesFor(*l, rec.source()), value);
}

namespace {

bool storeParameter(Document& doc, Node& node, Field field, std::string value) {
  if (node.isGroup()) return false;
  doc.setField(&node, field, std::move(value));
  doc.setModified(true);
  return true;
}

// A tail that starts with a value of the letter VDR refuses ("M8" of
// "C23M8B8") would still be read after the new value and undo it: that
// piece goes, and VDR is kept from reading the rest of the tail by a blank
// before it, where its reader stops.
void dropRefusedValueOf(Document& doc, Node& node, char letter) {
  // tail is a view of the record's own text, so rest is made as a separate string before setField
  // replaces that text.
  const std::string_view tail = node.rec.otherParams();
  const VdrParamReading r = readParametersAsVdr(tail);
  // Only a refused value at the very start of the tail, and of the letter being set, is dealt
  // with; otherwise the tail is left as it is.
  if (r.stop != VdrParamStop::BadValue || r.tail != 0 || r.badLetter != letter) return;
  std::string rest(tail.substr(r.stopEnd));
  const VdrParamReading next = readParametersAsVdr(rest);
  // For "M8B8" with M refused, rest is "B8", which VDR would read, so it is stored as " B8". If
  // reading rest already stops at its start, no blank is needed, and an empty rest gets none.
  if (!rest.empty() && !(next.stop != VdrParamStop::None && next.tail == 0)) rest.insert(0, " ");
  doc.setField(&node, Field::OtherParams, std::move(rest));
}

bool storeLetter(Document& doc, Node& node, const ParamLetter& l, std::string value) {
  // storeParameter makes the same test, but by then dropRefusedValueOf would already have altered
  // the group's record.
  if (node.isGroup()) return false;
  dropRefusedValueOf(doc, node, l.letter);
  return storeParameter(doc, node, l.field, std::move(value));
}

}  // namespace

bool applyParameterChoice(Document& doc, Node& node, char letter, int index) {
  UndoStep step(doc, editLabel(node));
  const ParamLetter* l = paramLetterOf(letter);
  if (!l || !carriesParameter(node.rec, letter)) return false;
  std::span<const ParamChoice> choices = choicesFor(*l, node.rec.source());
  // The sign is tested before the cast, since -1, which shownChoice returns for no choice, would
  // turn into a huge size_t.
  if (index < 0 || size_t(index) >= choices.size()) return false;
  return storeLetter(doc, node, *l, std::string(choices[size_t(index)].value));
}

bool acceptsParameterText(char letter, std::string_view text) {
  const ParamLetter* l = paramLetterOf(letter);
  // A typedMax of 0 or less marks a letter that takes no typed value. Ten digits give at most
  // 9999999999, so the 64-bit sum below cannot overflow.
  if (!l || l->typedMax <= 0 || text.empty() || text.size() > 10) return false;
  int64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  return value <= l->typedMax;
}

EditRefusal checkParameterText(char letter, std::string_view text) {
  if (acceptsParameterText(letter, text)) return EditRefusal::None;
  const ParamLetter* l = paramLetterOf(letter);
  // A signed number says it is out of range ("-1"), anything else that it is none.
  const EditRefusal why = checkNumber(text, {0, l ? l->typedMax : 0});
  // checkNumber is more lenient than acceptsParameterText: "+5" may be in range there but was
  // refused above for its sign. Returning None for it would report a refused text as good.
  return why == EditRefusal::None ? EditRefusal::NotANumber : why;
}

bool applyParameterText(Document& doc, Node& node, char letter, std::string_view text) {
  UndoStep step(doc, editLabel(node));
  // A letter that passes acceptsParameterText is known to the table, which is what allows the
  // dereference below. The text is stored as typed, so "007" keeps its zeros.
  if (!acceptsParameterText(letter, text) || !carriesParameter(node.rec, letter)) return false;
  return storeLetter(doc, node, *paramLetterOf(letter), std::string(text));
}

int shownPolarisation(const ChannelRecord& rec) { return polarisationIndex(rec.polarisation()); }

bool applyPolarisationChoice(Document& doc, Node& node, int index) {
  UndoStep step(doc, editLabel(node));
  if (!carriesPolarisation(node.rec)) return false;
  std::span<const ParamChoice> choices = polarisationChoices();
  if (index < 0 || size_t(index) >= choices.size()) return false;
  return storeParameter(doc, node, Field::Polarisation, std::string(choices[size_t(index)].value));
}

bool applySourceChoice(Document& doc, Node& node, std::string_view source) {
  UndoStep step(doc, editLabel(node));
  // Unlike a typed position, the source gets no 'S' put in front, so cable or terrestrial sources
  // can be chosen here too.
  if (node.isGroup()) return false;
  // A satellite line without a system letter is DVB-S to VDR: nothing is
  // added for it.
  doc.setField(&node, Field::Source, upperAscii(source));
  doc.setModified(true);
  return true;
}

std::optional<std::vector<PidRow>> pidRowsOf(const PidEntries& list) {
  if (!list || list->empty()) return std::nullopt;
  // There is one row for each entry, even past the "0" that ends the filling: "101=deu", "0",
  // "102" give one filled row and two blank ones. rebuildPidList relies on rows and entries
  // sharing their indexes.
  std::vector<PidRow> rows(list->size());
  size_t i = 0;
  for (std::string_view entry : *list) {
    if (entry == "0") break;
    rows[i++] = {pidPart(entry), languagePart(entry)};
  }
  return rows;
}

EditRefusal checkPidCell(int column, std::string_view text, bool utf8) {
  if (column == 0) return acceptsNumber(text) ? EditRefusal::None : EditRefusal::NotANumber;
  if (characterCount(text, utf8) > 3) return EditRefusal::LanguageTooLong;
  // These characters have a meaning in the channel line; '=' for one joins the PID and its
  // language in rebuildPidList.
  if (text.find_first_of(",;=@+:|") != std::string_view::npos) return EditRefusal::LanguageSeparator;
  return EditRefusal::None;
}

bool acceptsPidCell(int column, std::string_view text, bool utf8) {
  return checkPidCell(column, text, utf8) == EditRefusal::None;
}

bool rebuildPidList(Document& doc, Node& node, bool dolby, std::span<const PidRow> rows) {
  UndoStep step(doc, editLabel(node));
  const PidEntries entries = node.rec.pids(dolby ? PidKind::Dolby : PidKind::Audio);
  if (node.isGroup() || !entries) return false;
  // A copy of the entries, so that untouched ones can be carried over as they were.
  const PidList old = entries->toList();
  std::optional<std::vector<PidRow>> shown = pidRowsOf(entries);
  PidList rebuilt;
  rebuilt.reserve(std::max(rows.size(), old.size()));
  for (size_t i = 0; i < rows.size(); ++i) {
    const PidRow& row = rows[i];
    bool hasOld = i < old.size();
    if (hasOld && shown && (*shown)[i] == row) {
      rebuilt.push_back(old[i]);  // untouched: its bytes stay as read
    } else if (row.pid.empty() && row.language.empty()) {
      // A row blanked by the user keeps its old entry, so clearing the cells does not delete a
      // PID. A blank row beyond the old list adds nothing.
      if (hasOld) rebuilt.push_back(old[i]);
    } else {
      rebuilt.push_back(row.language.empty() ? row.pid : row.pid + "=" + row.language);
    }
  }
  // Entries beyond the rows passed in are carried over, so a shorter table does not cut the list.
  for (size_t i = rows.size(); i < old.size(); ++i) rebuilt.push_back(old[i]);
  doc.setPids(&node, dolby ? PidKind::Dolby : PidKind::Audio, PidList(std::move(rebuilt)));
  doc.setNodeImage(&node);  // audio decides between radio and data
  doc.setModified(true);
  return true;
}

}  // namespace sendora
