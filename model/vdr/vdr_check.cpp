// SPDX-License-Identifier: GPL-2.0-or-later
#include "model/vdr/vdr_check.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "model/io/channel_file.h"
#include "model/format/channel_line.h"
#include "model/io/pieces.h"
#include "model/format/params.h"
#include "model/format/raw_line.h"
#include "model/format/vdr_line.h"

namespace sendora {

namespace {

// VDR's limits (channels.h).
constexpr int kMaxApids = 32;
constexpr int kMaxDpids = 16;
constexpr int kMaxSpids = 32;
constexpr int kMaxCaids = 12;
constexpr size_t kMaxLangChars = 7;  // MAXLANGCODE2 minus the terminating zero
// A first CA id up to this value ends the CA field; checkCaids stops there.
constexpr int kCaUserMax = 0xFF;
// The type an audio entry gets when none follows "=". An entry such as "1203@4" loses nothing by
// that, since 4 is the default anyway.
constexpr int kDefaultAudioType = 4;    // MPEG-2 audio
constexpr int kDefaultDolbyType = 106;  // the AC-3 descriptor tag

// The fields in the order of the line, 1-based as VDR counts them.
enum Field { kName = 1, kFreq, kParam, kSource, kSrate, kVpid, kApid, kTpid, kCaid, kSid, kNid, kTid, kRid };
// The field names go into the reasons below (translatable texts of their own).
constexpr std::array<const char*, 14> kFieldNames = {"",
                                                     SENDORA_TRANSLATE_NOOP("Core", "name"),
                                                     SENDORA_TRANSLATE_NOOP("Core", "frequency"),
                                                     SENDORA_TRANSLATE_NOOP("Core", "parameter"),
                                                     SENDORA_TRANSLATE_NOOP("Core", "source"),
                                                     SENDORA_TRANSLATE_NOOP("Core", "symbol rate"),
                                                     SENDORA_TRANSLATE_NOOP("Core", "video PID"),
                                                     SENDORA_TRANSLATE_NOOP("Core", "audio PID"),
                                                     SENDORA_TRANSLATE_NOOP("Core", "teletext PID"),
                                                     SENDORA_TRANSLATE_NOOP("Core", "CA"),
                                                     SENDORA_TRANSLATE_NOOP("Core", "SID"),
                                                     SENDORA_TRANSLATE_NOOP("Core", "NID"),
                                                     SENDORA_TRANSLATE_NOOP("Core", "TID"),
                                                     SENDORA_TRANSLATE_NOOP("Core", "RID")};

using Kind = Message::ArgKind;
using vdrscan::asInt;
using vdrscan::hexText;
using vdrscan::isDigit;
using vdrscan::isSpace;
using vdrscan::Scanned;
using vdrscan::sourceCode;
using vdrscan::strtol;
using vdrscan::StrtolResult;
// field is a Field value, counted from 1; entry 0 of the table is an empty filler so that no
// subtraction is needed here.
Message fieldName(int field) { return Message(kFieldNames[size_t(field)]); }


// A number field nothing is lost from: optional blanks, sign, decimal digits,
// blanks, and a value that fits an int.
bool cleanInt(std::string_view text, int32_t& value) {
  // value is written only on success, so a caller must test the result before using it. "12 "
  // gives 12, while "12x", an empty text and a number beyond 32 bits give false.
  StrtolResult r = strtol(text, 0, 10);
  if (!r.digits || r.range) return false;
  for (size_t i = r.end; i < text.size(); ++i)
    if (!isSpace(text[i])) return false;
  if (r.value < std::numeric_limits<int32_t>::min() || r.value > std::numeric_limits<int32_t>::max()) return false;
  value = int32_t(r.value);
  return true;
}
bool blank(std::string_view text) {
  // An empty text counts as blank too.
  for (char c : text)
    if (!isSpace(c)) return false;
  return true;
}


// cSource::Position: the 16 bits as a signed number of tenths of a degree.
int32_t sourcePosition(int32_t code) {
  // The low 16 bits are a two's complement number: 0x00C0 is 192 (19.2 east), and 0xFFCE is above
  // 0x7FFF, so the upper bits are filled with ones and it becomes -50 (5.0 west).
  int32_t n = code & 0xFFFF;
  if (n > 0x7FFF) n |= int32_t(0xFFFF0000);
  return n;
}

// The position the text means, in tenths of a degree (east positive), for
// the plain spellings "S19.2E", "S19E", "S5W", "S" (false otherwise).
bool meantPosition(std::string_view s, int64_t& tenths) {
  if (s == "S") {
    tenths = 0;
    return true;
  }
  // Reading starts behind the first letter, which is not looked at here: the caller has to make
  // sure that it is 'S'.
  size_t i = 1;
  int64_t whole = 0;
  // At most six digits are taken, which keeps whole small. A seventh digit stays unread and fails
  // the test for the closing E or W below.
  size_t digits = 0;
  while (i < s.size() && isDigit(s[i]) && digits < 6) whole = whole * 10 + (s[i++] - '0'), ++digits;
  if (digits == 0) return false;
  int64_t frac10 = 0;  // the fraction times 10; must be whole
  if (i < s.size() && s[i] == '.') {
    ++i;
    size_t fd = 0;
    while (i < s.size() && isDigit(s[i])) {
      // The first digit after the point is the tenth; digits after it may only be zeros, so
      // "19.20" means the same as "19.2".
      if (fd == 0) frac10 = s[i] - '0';
      else if (s[i] != '0') return false;  // 19.25: not a tenth of a degree
      ++fd, ++i;
    }
    // A point needs at least one digit behind it: "S19.E" is not a plain spelling.
    if (fd == 0) return false;
  }
  // Exactly one character must be left. The length is compared first, so s[i] is not read when the
  // text ends after the digits.
  if (i + 1 != s.size() || (s[i] != 'E' && s[i] != 'W')) return false;
  // "S19.2E" gives 19 * 10 + 2 = 192, and "S5W" gives -50.
  tenths = (whole * 10 + frac10) * (s[i] == 'W' ? -1 : 1);
  return true;
}


// cDvbTransponderParameters::Parse, which VDR's DVB devices run on every
// tune: an unknown letter or a value outside the letter's values ends the
// reading, and the rest of the field, its tail, is not used.
void checkDvbParameters(std::string_view params, std::vector<VdrLineReading::Note>& notes, const ParamTable& table) {
  // r.tail is the place of the letter at which the reading stopped, so the tail quoted in the
  // notes begins with that letter. The reading stops at the first such letter, hence at most one
  // note per line.
  const VdrParamReading r = readParametersAsVdr(params, table);
  if (r.stop == VdrParamStop::None) return;
  const std::string_view tail = params.substr(r.tail);
  if (r.stop == VdrParamStop::UnknownLetter) {
    notes.push_back({VdrProblemKind::Tuning,
                     Message(SENDORA_TRANSLATE_NOOP("Core", "VDR keeps this line, but its DVB devices do not know the "
                                                            "parameter letter '%1': they stop reading there and "
                                                            "ignore '%2', the rest of the parameters"))
                         .arg(params.substr(r.tail, 1), Kind::ListText)
                         .arg(tail, Kind::ListText)});
    return;
  }
  if (r.stop == VdrParamStop::NoValue) {
    notes.push_back({VdrProblemKind::Tuning,
                     Message(SENDORA_TRANSLATE_NOOP("Core", "VDR keeps this line, but its DVB devices find no number "
                                                            "they can read after the parameter '%1': they stop reading "
                                                            "there and ignore '%2', the rest of the parameters"))
                         .arg(params.substr(r.tail, 1), Kind::ListText)
                         .arg(tail, Kind::ListText)});
    return;
  }
  // The stop left over is a value the letter does not take. stopEnd is the end of that value, so
  // '%1' shows the letter with its value, '%2' the letter alone and '%3' everything from the
  // letter on.
  notes.push_back({VdrProblemKind::Tuning,
                   Message(SENDORA_TRANSLATE_NOOP("Core", "VDR keeps this line, but its DVB devices do not take '%1' "
                                                          "as a value of the parameter '%2': they stop reading there "
                                                          "and ignore '%3', the rest of the parameters"))
                       .arg(params.substr(r.tail, r.stopEnd - r.tail), Kind::ListText)
                       .arg(params.substr(r.tail, 1), Kind::ListText)
                       .arg(tail, Kind::ListText)});
}

// Puts the reason for a refusal into the sentence shown to the user. The reason is a Message of
// its own, passed as an argument, so callers give a bare clause without a full stop.
Message refusedReason(Message why) {
  return Message(SENDORA_TRANSLATE_NOOP("Core", "VDR refuses this line: %1; VDR will then use no channel of this list"))
      .arg(std::move(why));
}

Message notANumber(int field, std::string_view text) {
  return Message(SENDORA_TRANSLATE_NOOP("Core", "the %1 field '%2' is not a number"))
      .arg(fieldName(field))
      .arg(text, Kind::ListText);
}

Message onlyFields(size_t count) {
  // The singular is a text of its own, so that it can be translated without a number in it.
  if (count == 1) return Message(SENDORA_TRANSLATE_NOOP("Core", "the line has only 1 field"));
  return Message(SENDORA_TRANSLATE_NOOP("Core", "the line has only %1 fields")).arg(count);
}

// The line's fields between its colons, counted from 0: the first thirteen
// (the thirteenth ends at the next colon), and how many there are.
class RawFields {
 public:
  explicit RawFields(std::string_view s) : m_line(s) {}
  size_t size() const { return m_line.fieldCount(); }
  // The index here counts from 0 and Field counts from 1, so a Field value needs one subtracted
  // first: the SID is kSid = 10 and stands in raw[9].
  std::string_view operator[](size_t i) const { return m_line.field(LineField(int(i) + 1)); }

 private:
  RawLine m_line;
};

// Why the scan stopped before field `failed` (1-based), in words.
Message whyFieldFails(const RawFields& raw, int failed) {
  // The size is tested first because the line may end before the failed field; only then is raw
  // indexed. An empty field gets its own text, as quoting nothing as "not a number" would tell the
  // reader little.
  if (size_t(failed) > raw.size()) return onlyFields(raw.size());
  std::string_view text = raw[size_t(failed) - 1];
  if (text.empty()) return Message(SENDORA_TRANSLATE_NOOP("Core", "the %1 field is empty")).arg(fieldName(failed));
  return notANumber(failed, text);
}

// strtok: the non-empty pieces between the separators.
template <class Fn>
void forEachToken(std::string_view s, char sep, Fn&& fn) {
  // "a,,b" gives "a" and "b", and a text of separators gives no token at all. fn returns false to
  // end the walk early. After the last token p is the length of the text, so i passes the end and
  // the loop stops.
  size_t i = 0;
  while (i < s.size()) {
    size_t p = s.find(sep, i);
    if (p == std::string_view::npos) p = s.size();
    if (p > i) {
      if (!fn(s.substr(i, p - i))) return;
    }
    i = p + 1;
  }
}

// The audio list of one kind ("audio" or "Dolby audio").
void checkAudio(std::string_view list, int max, int defaultType, const char* what,
                std::vector<VdrLineReading::Note>& notes) {
  // count holds the PIDs VDR keeps and extra the entries that come after the limit.
  int count = 0;
  int extra = 0;
  forEachToken(list, ',', [&](std::string_view entry) {
    // Once the list is full, entries are only counted and not looked at any further. With 34
    // nonzero audio PIDs and a maximum of 32, extra ends at 2.
    if (count >= max) {
      ++extra;
      return true;
    }
    size_t eq = entry.find('=');
    // "1203=deu@3" is split into the PID "1203" and the language "deu"; what follows the '@' is
    // the type and does not count towards the length of the language.
    std::string_view pid = entry.substr(0, eq);
    if (eq != std::string_view::npos) {
      std::string_view lang = entry.substr(eq + 1);
      lang = lang.substr(0, lang.find('@'));
      // For example "deu+eng+fra" has 11 characters and is cut to the first seven, "deu+eng".
      if (lang.size() > kMaxLangChars)
        notes.push_back({VdrProblemKind::Changed,
                         Message(SENDORA_TRANSLATE_NOOP("Core", "VDR cuts the language '%1' of the %2 entry '%3' to '%4'"))
                             .arg(lang, Kind::ListText)
                             .arg(Message(what))
                             .arg(entry, Kind::ListText)
                             .arg(lang.substr(0, kMaxLangChars), Kind::ListText)});
    }
    // A type is read only after "=": "1203@3" is the PID 1203 with the
    // default type, which loses any other type.
    size_t at = eq == std::string_view::npos ? pid.find('@') : std::string_view::npos;
    if (at != std::string_view::npos) {
      int32_t type = 0;
      // A type that is no clean number is noted as well, since it is lost in the same way as a
      // number other than the default.
      if (!cleanInt(pid.substr(at + 1), type) || type != defaultType)
        notes.push_back({VdrProblemKind::Changed,
                         Message(SENDORA_TRANSLATE_NOOP("Core", "VDR reads an audio type only after '=': it takes the %1 "
                                                                "entry '%2' as the PID %3 of the default type %4"))
                             .arg(Message(what))
                             .arg(entry, Kind::ListText)
                             .arg(pid.substr(0, at), Kind::ListText)
                             .arg(defaultType)});
      // The rest of the check sees the number alone; otherwise the '@' would make a second note
      // about an unclean PID.
      pid = pid.substr(0, at);
    }
    // value is the number VDR ends up with, and clean is the number the text plainly says. Where
    // both agree there is nothing to note.
    StrtolResult r = strtol(pid, 0, 10);
    int32_t value = asInt(r.value);
    int32_t clean = 0;
    bool isClean = cleanInt(pid, clean);
    if (value == 0) {
      // An entry that is a plain 0 or only blanks is dropped without a note, because it named no
      // PID.
      if (!(isClean && clean == 0) && !blank(pid))
        notes.push_back({VdrProblemKind::Changed,
                         Message(SENDORA_TRANSLATE_NOOP("Core", "VDR drops the %1 entry '%2': its PID is not a number"))
                             .arg(Message(what))
                             .arg(entry, Kind::ListText)});
    } else {
      // Only an entry with a nonzero PID takes up one of the max places.
      ++count;
      if (!isClean || clean != value)
        notes.push_back({VdrProblemKind::Changed,
                         Message(SENDORA_TRANSLATE_NOOP("Core", "VDR reads the %1 entry '%2' as the PID %3"))
                             .arg(Message(what))
                             .arg(entry, Kind::ListText)
                             .arg(value)});
    }
    return true;
  });
  if (extra > 0)
    notes.push_back({VdrProblemKind::Changed,
                     Message(SENDORA_TRANSLATE_NOOP("Core", "VDR keeps only the first %1 %2 PIDs and drops the %3 after them"))
                         .arg(max)
                         .arg(Message(what))
                         .arg(extra)});
}

void checkCaids(std::string_view list, std::vector<VdrLineReading::Note>& notes) {
  int count = 0;
  int extra = 0;
  bool stopped = false;
  std::string_view first;
  size_t firstEnd = 0;
  // The ids are walked in order because the first one decides about the rest: returning false once
  // stopped is set ends the walk, so ids behind a small first id are neither checked nor counted.
  forEachToken(list, ',', [&](std::string_view id) {
    if (stopped) return false;
    if (count >= kMaxCaids) {
      ++extra;
      return true;
    }
    StrtolResult r = strtol(id, 0, 16);
    // CA ids are hexadecimal and only the low 16 bits are kept: "12345" becomes 2345, which the
    // second note below reports.
    int32_t value = asInt(r.value) & 0xFFFF;
    bool clean = r.digits && !r.range;
    // Blanks after the digits do no harm; any other character makes the id unclean.
    for (size_t i = r.end; clean && i < id.size(); ++i) clean = isSpace(id[i]);
    if (!clean)
      notes.push_back({VdrProblemKind::Changed, Message(SENDORA_TRANSLATE_NOOP("Core", "VDR reads the CA id '%1' as '%2'"))
                                                    .arg(id, Kind::ListText)
                                                    .arg(hexText(value))});
    else if (r.value < 0 || r.value > 0xFFFF)
      notes.push_back({VdrProblemKind::Changed,
                       Message(SENDORA_TRANSLATE_NOOP("Core", "the CA id '%1' does not fit 16 bits: VDR keeps '%2'"))
                           .arg(id, Kind::ListText)
                           .arg(hexText(value))});
    ++count;
    // The first id alone is tested, after it has been counted. "FF" is 255 and ends the list,
    // "100" is 256 and does not. A small id in a later place has no such effect.
    if (count == 1 && value <= kCaUserMax) {
      stopped = true;
      first = id;
      // The end of the first id as an offset in list. id is a piece of list, so the two pointers
      // may be subtracted; empty pieces before the id are covered that way.
      firstEnd = size_t(id.data() - list.data()) + id.size();
    }
    return true;
  });
  if (stopped) {
    std::string_view rest = list.substr(firstEnd);
    bool more = false;
    // Looks for one more non-empty entry and stops at it. "FF,," has none, so nothing is lost and
    // no note is made.
    forEachToken(rest, ',', [&](std::string_view) {
      more = true;
      return false;
    });
    if (more)
      notes.push_back({VdrProblemKind::Changed,
                       Message(SENDORA_TRANSLATE_NOOP("Core", "VDR takes a first CA id of FF or less ('%1') as the whole "
                                                              "CA field and drops the other CA ids"))
                           .arg(first, Kind::ListText)});
  }
  // extra grows only when kMaxCaids ids are already kept, so the sum below is the number of ids in
  // the line: with 14 ids the note says 14, 12 and 2.
  if (extra > 0)
    notes.push_back({VdrProblemKind::Changed,
                     Message(SENDORA_TRANSLATE_NOOP("Core", "the line has %1 CA ids: VDR keeps the first %2 and drops the other %3"))
                         .arg(kMaxCaids + extra)
                         .arg(kMaxCaids)
                         .arg(extra)});
}

// The video field "VPID+PCR=TYPE": any of the three that VDR reads only in
// part loses the rest.
void readVideo(std::string_view field, std::vector<VdrLineReading::Note>& notes) {
  // The type is cut off at the first '=' before the '+' is looked for. "101+102=27" gives main
  // "101", pcr "102" and type "27"; a '+' behind the '=' stays part of the type.
  std::string_view main = field;
  std::string_view type;
  bool hasType = false;
  size_t eq = field.find('=');
  if (eq != std::string_view::npos) {
    main = field.substr(0, eq);
    type = field.substr(eq + 1);
    hasType = true;
  }
  std::string_view pcr;
  bool hasPcr = false;
  size_t plus = main.find('+');
  if (plus != std::string_view::npos) {
    pcr = main.substr(plus + 1);
    main = main.substr(0, plus);
    hasPcr = true;
  }
  // Each part starts with a number: VDR refuses the line otherwise (vdr_line.h).
  const StrtolResult rt = hasType ? strtol(type, 0, 10) : StrtolResult();
  const StrtolResult rp = hasPcr ? strtol(pcr, 0, 10) : StrtolResult();
  const StrtolResult rv = strtol(main, 0, 10);
  int32_t v;
  // v only takes the results and is not used afterwards; what matters is whether each part that is
  // present is a clean number.
  bool clean = cleanInt(main, v) && (!hasPcr || cleanInt(pcr, v)) && (!hasType || cleanInt(type, v));
  if (!clean) {
    int32_t vpid = asInt(rv.value);
    int32_t ppid = hasPcr ? asInt(rp.value) : 0;
    int32_t vtype = hasType ? asInt(rt.value) : 0;
    // Fills in what was left out before the value is written as VDR would: a PCR PID of 0 becomes
    // the video PID, and a video PID without a type gets type 2.
    if (!ppid) ppid = vpid;
    if (vpid && !vtype) vtype = 2;
    std::string written = std::to_string(vpid);
    // The PCR PID is written only when it differs from the video PID. "101x" thus shows as
    // "101=2", and "101x+102" as "101+102=2".
    if (ppid && ppid != vpid) written += "+" + std::to_string(ppid);
    if (vpid && vtype) written += "=" + std::to_string(vtype);
    notes.push_back({VdrProblemKind::Changed, Message(SENDORA_TRANSLATE_NOOP("Core", "VDR reads the video PID field '%1' as '%2'"))
                                                  .arg(field, Kind::ListText)
                                                  .arg(written)});
  }
}

void readTeletext(std::string_view field, std::vector<VdrLineReading::Note>& notes) {
  std::string_view tpid = field;
  size_t semi = field.find(';');
  // Subtitle PIDs stand behind the first ';'. Without one, only the teletext PID is checked.
  if (semi != std::string_view::npos) {
    tpid = field.substr(0, semi);
    int count = 0;
    int extra = 0;
    bool firstZero = false;
    forEachToken(field.substr(semi + 1), ',', [&](std::string_view entry) {
      // Only the first non-empty entry is tested, since a 0 there costs all subtitle PIDs. A text
      // that is not a number also reads as 0.
      if (count == 0) firstZero = asInt(strtol(entry, 0, 10).value) == 0;
      // Unlike the audio PIDs, entries are counted here whatever their value: 34 entries give 32
      // kept and 2 extra.
      if (count < kMaxSpids) ++count;
      else ++extra;
      return true;
    });
    if (firstZero)
      notes.push_back({VdrProblemKind::Changed,
                       Message(SENDORA_TRANSLATE_NOOP("Core", "the first subtitle PID after ';' in the teletext field '%1' "
                                                              "is 0: VDR writes none of the subtitle PIDs"))
                           .arg(field, Kind::ListText)});
    if (extra > 0)
      notes.push_back({VdrProblemKind::Changed,
                       Message(SENDORA_TRANSLATE_NOOP("Core", "VDR keeps only the first %1 subtitle PIDs and drops the %2 after them"))
                           .arg(kMaxSpids)
                           .arg(extra)});
  }
  // A number: VDR refuses the line otherwise (vdr_line.h).
  StrtolResult r = strtol(tpid, 0, 10);
  int32_t v;
  // The note is made when the text is more than a clean number, and it shows the number VDR takes
  // from its start.
  if (!cleanInt(tpid, v))
    notes.push_back({VdrProblemKind::Changed, Message(SENDORA_TRANSLATE_NOOP("Core", "VDR reads the teletext PID '%1' as %2"))
                                                  .arg(tpid, Kind::ListText)
                                                  .arg(asInt(r.value))});
}

// A number field whose text VDR reads as another number.
Message readsAs(const RawFields& raw, int field, const Scanned& sc) {
  // Both lookups are for the same field, but sc.num is indexed by the Field value itself and raw
  // by one less.
  return Message(SENDORA_TRANSLATE_NOOP("Core", "VDR reads the %1 '%2' as %3"))
      .arg(fieldName(field))
      .arg(raw[size_t(field) - 1], Kind::ListText)
      .arg(sc.num[size_t(field)]);
}

// Why VDR refuses the line scanned, in words (without the sentence around).
Message whyRefused(const VdrLineScan& scan) {
  // Meant for a scan whose result is Refused. The answer is the bare clause that refusedReason
  // puts into its sentence.
  const RawFields raw(scan.line);
  const Scanned& sc = scan.scanned;
  switch (scan.refusal) {
    case VdrLineScan::Refusal::FieldUnread: return whyFieldFails(raw, scan.field);
    case VdrLineScan::Refusal::NotANumber: return notANumber(scan.field, sc.text[size_t(scan.field)]);
    // The oldest format is assumed either because the line ends after nine fields or because the
    // tenth is not a number. The reason names whichever applies; raw[9] is read only when the
    // tenth field exists.
    case VdrLineScan::Refusal::OldFormatSidZero: return raw.size() < 10 ? onlyFields(9) : notANumber(kSid, raw[9]);
    case VdrLineScan::Refusal::SidZero:
      return Message(SENDORA_TRANSLATE_NOOP("Core", "the SID is 0, which gives no valid channel ID"));
    case VdrLineScan::Refusal::NoId:
      return Message(SENDORA_TRANSLATE_NOOP("Core", "NID, TID and the frequency are all 0, which gives no valid channel ID"));
    case VdrLineScan::Refusal::None: break;
  }
  return {};
}

// What VDR loses or cannot tune of a line it reads as a channel.
VdrLineReading readChannel(const VdrLineScan& scan, const ParamTable& table) {
  VdrLineReading out;
  // A refused line gets exactly one note. refusalOfWritten takes the first note of such a reading
  // without testing for one, so this note must stay.
  if (scan.what == VdrLineScan::What::Refused) {
    out.what = VdrLineReading::What::Refused;
    out.notes.push_back({VdrProblemKind::Refused, refusedReason(whyRefused(scan))});
    return out;
  }
  const RawFields raw(scan.line);
  const Scanned& sc = scan.scanned;
  std::vector<VdrLineReading::Note>& notes = out.notes;
  const bool oldFormat = scan.oldFormat;
  const int32_t sid = scan.sid;
  const int32_t source = scan.source;

  std::string_view sourceText = sc.text[kSource];
  // Code 0 stands for a source that is not known. It is told apart first because there is no text
  // to compare it with.
  if (source == 0) {
    notes.push_back({VdrProblemKind::Changed,
                     Message(SENDORA_TRANSLATE_NOOP("Core", "VDR does not know the source '%1': it keeps the channel with "
                                                            "an empty source and writes the line so that it refuses it at "
                                                            "its next start, and then uses no channel of this list"))
                         .arg(sourceText, Kind::ListText)});
  } else {
    std::string vdrText = vdrSourceText(source);
    // Different spelling alone is no change. "S19E" means 190 tenths, and the text made from 190
    // is "S19.0E": the texts differ, but if the code holds position 190 no note is made. This
    // leniency is for sources starting with 'S'; any other source is noted when its text differs.
    if (vdrText != sourceText) {
      int64_t meant = 0;
      bool same = sourceText[0] == 'S' && meantPosition(sourceText, meant) && meant == sourcePosition(source);
      if (!same)
        notes.push_back({VdrProblemKind::Changed, Message(SENDORA_TRANSLATE_NOOP("Core", "VDR reads the source '%1' as '%2'"))
                                                      .arg(sourceText, Kind::ListText)
                                                      .arg(vdrText)});
    }
  }

  // The name field as VDR splits it: provider after the first ';', short
  // name after the last ','. With all three empty VDR writes a line that
  // starts with ':', a group line when it reads the file again.
  {
    std::string_view nameField = sc.text[kName];
    // The provider has to be cut off first, as a comma inside it must not be taken for the one
    // before the short name. "One HD,One;Prov" gives provider "Prov", short name "One" and name
    // "One HD".
    size_t semi = nameField.find(';');
    std::string_view provider = semi == std::string_view::npos ? std::string_view() : nameField.substr(semi + 1);
    std::string_view rest = nameField.substr(0, semi);
    size_t comma = rest.rfind(',');
    std::string_view shortName = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
    std::string_view name = rest.substr(0, comma);
    // This catches a field such as "," or ";", which is not empty itself but leaves all three
    // parts empty.
    if (name.empty() && shortName.empty() && provider.empty())
      notes.push_back({VdrProblemKind::Changed,
                       Message(SENDORA_TRANSLATE_NOOP("Core", "the name field '%1' holds no name: VDR writes the line so "
                                                              "that it reads a group separator there at its next start, "
                                                              "and the channel is lost"))
                           .arg(nameField, Kind::ListText)});
  }
  readVideo(sc.text[kVpid], notes);
  std::string_view audio = sc.text[kApid];
  // The Dolby list begins after the first ';'. Each list has its own maximum and default type, so
  // they are checked separately and their counts do not mix.
  size_t semi = audio.find(';');
  checkAudio(audio.substr(0, semi), kMaxApids, kDefaultAudioType, SENDORA_TRANSLATE_NOOP("Core", "audio"), notes);
  if (semi != std::string_view::npos)
    checkAudio(audio.substr(semi + 1), kMaxDpids, kDefaultDolbyType, SENDORA_TRANSLATE_NOOP("Core", "Dolby audio"), notes);
  readTeletext(sc.text[kTpid], notes);
  // In the oldest format the CA field holds the SID, so reading it as a list of CA ids would give
  // false notes.
  if (!oldFormat) checkCaids(sc.text[kCaid], notes);

  // Numbers VDR reads as something else than the text says.
  for (int f : {kFreq, kSrate}) {
    int32_t v;
    // Two things are noted: a text that is not a clean number, and a clean number that the scan
    // holds with another value. v is compared only after cleanInt has set it.
    if (!cleanInt(raw[size_t(f) - 1], v) || v != sc.num[f]) notes.push_back({VdrProblemKind::Changed, readsAs(raw, f, sc)});
  }
  if (oldFormat) {
    // The note begins with the reason for the oldest format, chosen in the same way as in
    // whyRefused.
    if (sid != 0)
      notes.push_back({VdrProblemKind::Changed,
                       Message(SENDORA_TRANSLATE_NOOP("Core", "%1: VDR reads the line in its oldest format, takes the CA "
                                                              "field as the SID (%2) and the teletext PID as the CA id"))
                           .arg(raw.size() < 10 ? onlyFields(9) : notANumber(kSid, raw[9]))
                           .arg(sid)});
  } else {
    // Where VDR's reading of SID, NID, TID and RID stopped: the rest reads as 0.
    const int stop = sc.fields == kRid ? kRid + 1 : (sc.junkAfterNumber ? sc.fields : sc.fields + 1);
    // Checks the fields that were read before the stop. If the SID was read and the NID could not
    // be, sc.fields is 10 and stop is 11, so only the SID is compared. If the NID was a number
    // with junk behind it, sc.fields is 11 and stop is also 11. With all 13 read, stop is 14 and
    // the RID is compared here too, junk included.
    for (int f = kSid; f < stop && size_t(f) <= raw.size(); ++f) {
      int32_t v = 0;
      if (cleanInt(raw[size_t(f) - 1], v) && v == sc.num[f]) continue;
      notes.push_back({VdrProblemKind::Changed, readsAs(raw, f, sc)});
    }
    // If the line simply ends before the stop, the missing fields are 0 without anything being
    // lost, and no note is needed.
    if (stop <= kRid && size_t(stop) <= raw.size()) {
      bool lost = false;
      for (int g = stop; g <= kRid && size_t(g) <= raw.size(); ++g) {
        int32_t v = 0;
        std::string_view text = raw[size_t(g) - 1];
        // Blank fields and plain zeros from the stop on lose nothing, as they read as 0 either
        // way. Any other text is lost, and junk behind the number in the stop field itself counts
        // as a loss too.
        if (!(blank(text) || (cleanInt(text, v) && v == 0)) || (g == stop && sc.junkAfterNumber)) lost = true;
      }
      if (lost) {
        // With junk the number of the stop field is still used and the zeros begin with the next
        // field; without a number the stop field itself is already 0.
        const int zeroFrom = sc.junkAfterNumber ? stop + 1 : stop;
        // "NID, TID and RID": the list always ends with RID.
        Message rest;
        // Grows the list from the left. For zeroFrom = 11 it is "NID", then "NID, TID", then "NID,
        // TID and RID"; for zeroFrom = 13 it is just "RID".
        for (int g = zeroFrom; g <= kRid; ++g) {
          if (rest.empty())
            rest = fieldName(g);
          else if (g == kRid)
            rest = Message(SENDORA_TRANSLATE_NOOP("Core", "%1 and %2")).arg(std::move(rest)).arg(fieldName(g));
          else
            rest = Message(SENDORA_TRANSLATE_NOOP("Core", "%1, %2")).arg(std::move(rest)).arg(fieldName(g));
        }
        std::string_view text = raw[size_t(stop) - 1];
        Message note;
        if (!sc.junkAfterNumber)
          note = Message(SENDORA_TRANSLATE_NOOP("Core", "VDR cannot read the %1 field '%2' as a number and takes %3 as 0"));
        else if (rest.empty())
          note = Message(SENDORA_TRANSLATE_NOOP("Core", "VDR reads the %1 field '%2' as %3"));
        else
          note = Message(SENDORA_TRANSLATE_NOOP("Core", "VDR reads the %1 field '%2' as %3 and takes %4 as 0"));
        // The arguments must go in the order of the placeholders. '%3' is the number that was read
        // when there is junk, and the list of fields when there is none, which is why the number
        // is added before the list.
        note.arg(fieldName(stop)).arg(text, Kind::ListText);
        if (sc.junkAfterNumber) note.arg(sc.num[stop]);
        if (!rest.empty()) note.arg(std::move(rest));
        notes.push_back({VdrProblemKind::Changed, std::move(note)});
      }
    }
  }

  // The oldest format is left out, as its line has been explained by the note above.
  if (!oldFormat && raw.size() > size_t(kRid)) {
    notes.push_back(
        {VdrProblemKind::Changed, Message(SENDORA_TRANSLATE_NOOP("Core", "VDR drops the fields after the 13th"))});
  }

  // The ID that finds duplicates in Checker::add and readListAsVdr. The TID in it is idTid of the
  // scan, not the text of the TID field.
  out.id = {source, scan.nid, scan.idTid, sid, scan.rid};
  char kind = sourceText[0];
  // The parameters are checked only for sources whose first letter is one of these four, since the
  // notes speak of DVB devices. A source VDR does not know is left out; it has its own note
  // already.
  if (source != 0 && (kind == 'S' || kind == 'C' || kind == 'T' || kind == 'A'))
    checkDvbParameters(sc.text[kParam], notes, table);
  out.what = VdrLineReading::What::Channel;
  return out;
}

// The number of a ":@N ..." group line as VDR reads it (strtol after the
// "@"); 0 when it has none.
int groupMarkAsVdr(std::string_view line) {
  // At least one character must follow ":@" for there to be a number.
  if (line.size() < 3 || line[0] != ':' || line[1] != '@') return 0;
  // strtol needs a terminated string, which a string_view does not promise, so up to 32 characters
  // are copied.
  const std::string digits(line.substr(2, 32));
  char* end = nullptr;
  // strtol sets errno on overflow but does not clear it on success, so a value left from an
  // earlier call would look like a failure.
  errno = 0;
  const long n = std::strtol(digits.c_str(), &end, 10);
  // No digits, zero, a negative number and an overflow all count as no mark. ":@100 News" gives
  // 100.
  if (errno != 0 || end == digits.c_str() || n <= 0 || n > std::numeric_limits<int>::max()) return 0;
  return int(n);
}

// The lines one node is written as: the file ends each node with CR LF, and
// a line feed inside a text starts a line of its own for VDR. text is the
// buffer the node's line is written to. fn(line, firstLineOfChannel).
template <class Fn>
void forEachWrittenLineOf(const Node& node, std::string& text, Fn&& fn) {
  // The buffer is emptied but handed in by the caller, so one string can serve many nodes. The
  // pieces given to fn point into it and are valid only until the next node is written.
  text.clear();
  appendWrittenLine(text, node);
  std::string_view rest = text;
  bool firstPiece = true;
  for (;;) {
    size_t lf = rest.find('\n');
    std::string_view piece = rest.substr(0, lf);
    // A CR is dropped only in front of a line feed; one at the end of the last piece stays part of
    // the text.
    if (lf != std::string_view::npos && !piece.empty() && piece.back() == '\r') piece.remove_suffix(1);
    // Only the first piece of a channel node was meant as a channel. Text behind a line feed
    // inside a name is passed with false, and so are the lines of a group.
    fn(piece, firstPiece && !node.rec.isGroup);
    firstPiece = false;
    // The last piece has no line feed and is passed on before this test, so fn runs at least once
    // for each node, even for an empty text.
    if (lf == std::string_view::npos) break;
    rest = rest.substr(lf + 1);
  }
}

// The lines the list is written as, read a piece of the list at a time, a
// large list's pieces on several threads: read(node, line, channelLine)
// gives what is kept of a line, and use(kept, lineNo) then takes each in
// line order.
template <class Read, class Use>
void readWrittenLinesInOrder(const Document& doc, unsigned threads, Read read, Use use) {
  using Kept = decltype(read(std::declval<const Node&>(), std::string_view(), false));
  // The cuts are the borders of the pieces, so there is one piece fewer than there are cuts.
  const std::vector<NodePlace> cuts = cutIntoPieces(doc);
  // Pieces may be read at the same time, so read must not change anything shared; state that
  // depends on the order belongs in use. What read returns must not point into line either,
  // because text is overwritten with the next node.
  const auto readPiece = [&](size_t k) {
    // Each line with the number of blank lines written before it.
    std::vector<std::pair<size_t, Kept>> piece;
    std::string text;
    forEachNodeOfPiece(doc, cuts, k, [&](const Node& node) {
      // The blank lines stand before the node's first line only, so the count is set to 0 after
      // that line; otherwise a node of several lines would count them again.
      size_t blanks = blankLinesBefore(node);
      forEachWrittenLineOf(node, text, [&](std::string_view line, bool channelLine) {
        piece.emplace_back(blanks, read(node, line, channelLine));
        blanks = 0;
      });
    });
    return piece;
  };
  size_t lineNo = 0;
  forEachPieceInOrder(
      doc.nodeCount(), cuts.size() - 1, readPiece,
      [&](size_t, std::vector<std::pair<size_t, Kept>>& piece) {
        for (auto& [blanks, kept] : piece) {
          lineNo += blanks;
          use(kept, ++lineNo);
        }
        return true;
      },
      threads);
}

Message markedGroupReason() {
  return refusedReason(Message(
      SENDORA_TRANSLATE_NOOP("Core", "a byte order mark stands before the group line, so VDR does not see a group line")));
}

// Collects the problems line by line; duplicates through one hash map.
class Checker {
 public:
  explicit Checker(size_t expected) { m_firstLine.reserve(expected); }

  // One written line (of a node, or of the file) as VDR reads it.
  void add(const Node* node, std::string_view line, size_t lineNo, bool nodeIsChannel) {
    // The mark is tested here because the other add() gets the finished reading and no longer has
    // the text.
    add(node, readLineAsVdr(line), startsWithMarkedGroup(line), lineNo, nodeIsChannel);
  }
  // The same with the line read already; markedGroup: the line is a group
  // line behind a byte order mark.
  void add(const Node* node, VdrLineReading r, bool markedGroup, size_t lineNo, bool nodeIsChannel) {
    using W = VdrLineReading::What;
    // A channel whose name field is empty is written with ':' in front, which is the form of a
    // group line. This can be told only from the node, so lines without one pass false.
    if (nodeIsChannel && r.what == W::Group)
      push(node, lineNo, VdrProblemKind::Changed,
           Message(SENDORA_TRANSLATE_NOOP(
               "Core", "the name field is empty: VDR reads the line as a group separator, and the channel is lost")));
    // The notes of the reading are left out in this case: they would explain the line as a broken
    // channel line, while it was meant as a group.
    if (r.what == W::Refused && markedGroup) {
      push(node, lineNo, VdrProblemKind::Refused, markedGroupReason());
      return;
    }
    if (r.what == W::Channel) {
      // try_emplace leaves an existing entry alone, so a third line with the same ID also refers
      // to the first one. The lines must therefore arrive in line order.
      auto [it, inserted] = m_firstLine.try_emplace(r.id, lineNo);
      if (!inserted)
        push(node, lineNo, VdrProblemKind::Deleted,
             Message(SENDORA_TRANSLATE_NOOP("Core", "VDR deletes this line after loading: it has the channel ID %1 of line %2"))
                 .arg(vdrChannelIdText(r.id))
                 .arg(it->second));
    }
    // The notes of a deleted duplicate are added as well, after the problem about its ID.
    for (auto& note : r.notes) push(node, lineNo, note.kind, std::move(note.reason));
  }

  // Hands the list over and leaves the checker without it, so it is called once, after the last
  // line.
  std::vector<VdrProblem> take() { return std::move(m_problems); }

  // The three bytes are the UTF-8 byte order mark, followed by the ':' of a group line. A shorter
  // line gives a shorter piece and compares unequal.
  static bool startsWithMarkedGroup(std::string_view line) { return line.substr(0, 4) == "\xEF\xBB\xBF:"; }

 private:
  void push(const Node* node, size_t line, VdrProblemKind kind, Message reason) {
    m_problems.push_back({node, line, kind, std::move(reason), {}});
  }

  std::unordered_map<VdrChannelID, size_t, VdrChannelIDHash> m_firstLine;
  std::vector<VdrProblem> m_problems;
};

}  // namespace

std::string_view vdrProblemKindName(VdrProblemKind kind) {
  switch (kind) {
    case VdrProblemKind::Refused: return "refused";
    case VdrProblemKind::Deleted: return "deleted";
    case VdrProblemKind::Changed: return "changed";
    case VdrProblemKind::Tuning: return "tuning";
    case VdrProblemKind::Timer: return "timer";
  }
  return "";
}

size_t VdrChannelIDHash::operator()(const VdrChannelID& id) const {
  // The fields go in one after another with a multiplication between, so swapping two values
  // changes the result. The casts keep a negative value from filling the upper 32 bits.
  uint64_t h = uint32_t(id.source);
  h = h * 0x9E3779B97F4A7C15ull ^ uint32_t(id.nid);
  h = h * 0x9E3779B97F4A7C15ull ^ uint32_t(id.tid);
  h = h * 0x9E3779B97F4A7C15ull ^ uint32_t(id.sid);
  h = h * 0x9E3779B97F4A7C15ull ^ uint32_t(id.rid);
  // Brings high bits down into the low ones, which matter when a hash table uses only the low part
  // of the hash.
  return size_t(h ^ (h >> 29));
}

int32_t vdrSourceCode(std::string_view text) { return sourceCode(text); }

std::string vdrSourceText(int32_t code) {
  std::string out;
  // The top byte is the letter and the low 16 bits are the position. 0x530000C0 is 'S' with 192
  // and gives "S19.2E"; 0x5300FFCE is 'S' with -50 and gives "S5.0W".
  char c = char((uint32_t(code) & 0xFF000000u) >> 24);
  if (c) out += c;
  // A position of 0 is not written, so a source of only a letter stays that letter, and code 0
  // gives an empty text.
  if (int32_t n = sourcePosition(code)) {
    int32_t a = n < 0 ? -n : n;
    out += std::to_string(a / 10) + "." + std::to_string(a % 10);
    out += n < 0 ? 'W' : 'E';
  }
  return out;
}

std::string vdrChannelIdText(const VdrChannelID& id) {
  std::string out = vdrSourceText(id.source) + "-" + std::to_string(id.nid) + "-" + std::to_string(id.tid) + "-" +
                    std::to_string(id.sid);
  // An RID of 0 is left out: "S19.2E-1-2-3" has none, and "S19.2E-1-2-3-4" has RID 4.
  if (id.rid) out += "-" + std::to_string(id.rid);
  return out;
}

VdrLineReading readLineAsVdr(std::string_view line, const ParamTable& table) {
  return readLineAsVdr(scanLineAsVdr(line), table);
}

VdrLineReading readLineAsVdr(const VdrLineScan& scan, const ParamTable& table) {
  VdrLineReading out;
  switch (scan.what) {
    // An empty line and a group line have nothing to check, so they return without notes. A
    // refused line goes on to readChannel, which puts the reason into words.
    case VdrLineScan::What::Empty: return out;
    case VdrLineScan::What::Group: out.what = VdrLineReading::What::Group; return out;
    case VdrLineScan::What::Channel:
    case VdrLineScan::What::Refused: break;
  }
  return readChannel(scan, table);
}

std::vector<VdrProblem> checkForVdr(const Document& doc, unsigned threads) {
  // The node count is a good first size for the table of IDs, though a node can be written as more
  // than one line.
  Checker checker(doc.nodeCount());
  // The lines are read as VDR reads them on the threads; the duplicates and
  // the problems then follow in line order.
  struct Read {
    const Node* node;
    bool channelLine;
    bool markedGroup;
    VdrLineReading reading;
  };
  readWrittenLinesInOrder(
      doc, threads,
      [](const Node& node, std::string_view line, bool channelLine) {
        // Whether the line is a marked group has to be found out here, because the text is gone by
        // the time the checker sees the reading. The pointer to the node needs the document to
        // stay unchanged until the check is done.
        return Read{&node, channelLine, Checker::startsWithMarkedGroup(line), readLineAsVdr(line)};
      },
      [&](Read& r, size_t lineNo) { checker.add(r.node, std::move(r.reading), r.markedGroup, lineNo, r.channelLine); });
  return checker.take();
}

VdrListReading readListAsVdr(const Document& doc, unsigned threads) {
  // Each line is read on its own on the threads; the duplicates and the
  // numbering then follow in line order.
  struct Line {
    const Node* node;
    VdrLineReading::What what;
    int mark;  // of a group line
    VdrChannelID id;
  };
  VdrListReading out;
  out.channels.reserve(doc.nodeCount());
  std::unordered_set<VdrChannelID, VdrChannelIDHash> seen;
  seen.reserve(doc.nodeCount());
  // The number the next kept channel gets.
  int number = 1;
  readWrittenLinesInOrder(
      doc, threads,
      [](const Node& node, std::string_view line, bool) {
        const VdrLineReading r = readLineAsVdr(line);
        return Line{&node, r.what, r.what == VdrLineReading::What::Group ? groupMarkAsVdr(line) : 0, r.id};
      },
      [&](const Line& line, size_t lineNo) {
        if (line.what == VdrLineReading::What::Channel) {
          // insert tells whether the ID is new. Only the first channel with an ID is kept.
          const bool kept = seen.insert(line.id).second;
          // A duplicate stays in the list with number 0 and uses up no number: the IDs A, B, A, C
          // get 1, 2, 0 and 3.
          out.channels.push_back({line.node, lineNo, line.id, kept ? number++ : 0});
        } else if (line.what == VdrLineReading::What::Group) {
          // ":@N" moves the numbering up to N, never down.
          if (line.mark > number) number = line.mark;
        } else if (line.what == VdrLineReading::What::Refused && out.firstRefusedLine == 0) {
          // Only the first refused line is kept. 0 can stand for "none" because line numbers start
          // at 1.
          out.firstRefusedLine = lineNo;
        }
      });
  return out;
}

std::vector<VdrProblem> checkTextForVdr(std::string_view bytes) {
  // A rough guess of 64 bytes a line, used only to size the table of IDs.
  Checker checker(bytes.size() / 64);
  size_t lineNo = 0;
  size_t start = 0;
  // A line feed at the very end of the bytes starts no further line, so it adds no empty line to
  // the check.
  while (start < bytes.size()) {
    size_t lf = bytes.find('\n', start);
    std::string_view piece = bytes.substr(start, lf == std::string_view::npos ? std::string_view::npos : lf - start);
    if (lf != std::string_view::npos && !piece.empty() && piece.back() == '\r') piece.remove_suffix(1);
    // A file has no nodes, so the problems carry only the line number. Nothing tells either what a
    // line was meant to be, hence false: a line starting with ':' is simply a group.
    checker.add(nullptr, piece, ++lineNo, false);
    if (lf == std::string_view::npos) break;
    start = lf + 1;
  }
  return checker.take();
}

namespace {

// Why VDR refuses one of the lines text is (split at LF, as VDR splits).
std::optional<Message> refusalOfWritten(std::string_view text) {
  // Goes through the lines until one is refused; nullopt means that none of them is.
  for (;;) {
    const size_t lf = text.find('\n');
    std::string_view line = text.substr(0, lf);
    if (lf != std::string_view::npos && !line.empty() && line.back() == '\r') line.remove_suffix(1);
    // Tested before the line is read, so that the user gets the reason about the byte order mark,
    // as Checker::add gives it too.
    if (Checker::startsWithMarkedGroup(line)) return markedGroupReason();
    VdrLineReading r = readLineAsVdr(line);
    // A refused reading has its reason as its first note (see readChannel).
    if (r.what == VdrLineReading::What::Refused) return std::move(r.notes.front().reason);
    if (lf == std::string_view::npos) return std::nullopt;
    text = text.substr(lf + 1);
  }
}

}  // namespace

std::optional<Message> vdrRefusalOf(const ChannelRecord& rec) {
  std::string text;
  // The record is written in the same form as in the list, as a group or a channel line, and that
  // text is then read back. What counts is thus the written line and not the fields of the record.
  if (rec.isGroup)
    appendGroupLine(text, rec.name());
  else
    appendChannelLine(text, rec);
  return refusalOfWritten(text);
}

std::optional<Message> vdrRefusalOf(const Node& node) {
  // The lines as the check reads them.
  std::optional<Message> why;
  std::string text;
  forEachWrittenLineOf(node, text, [&](std::string_view line, bool) {
    // Each line given here has no line feed left, so refusalOfWritten looks at just that one. The
    // first reason found stays; later lines are still visited but not read.
    if (!why) why = refusalOfWritten(line);
  });
  return why;
}

}  // namespace sendora
