/*
 * Turns a line of channels.conf into a ChannelRecord and a record back into text, and derives
 * names, ids and language lists from its fields. Reading splits at ":" first and only then turns
 * "|" into ":" in the names; writing does the reverse, so a colon in a name cannot shift the
 * fields behind it. A line that does not look like a channel is kept whole in verbatim and comes
 * back unchanged until a field other than the number is filled. Group lines have their own
 * functions, and the caller must pick the right ones, since none of them checks.
 */
#include "model/channel_line.h"

#include "model/params.h"

namespace sendora {

// The text "a::b:" gives "a", " ", "b" and "". There is one piece more than there are separators,
// so even an empty text yields one piece.
std::vector<std::string> splitFields(std::string_view text, char sep) {
  std::vector<std::string> pieces;
  size_t start = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != sep) continue;
    if (i == start)
      pieces.emplace_back(" ");
    else
      pieces.emplace_back(text.substr(start, i - start));
    start = i + 1;
  }
  pieces.emplace_back(text.substr(start));
  return pieces;
}

std::string dropLast(std::string_view text, size_t n) {
  // Without this test the unsigned subtraction below would wrap around. A text shorter than n
  // comes back whole, which audioLanguages relies on when it found no language.
  if (text.size() < n) return std::string(text);
  return std::string(text.substr(0, text.size() - n));
}

namespace {

// The result is a view into text, so it must not outlive the characters it was cut from.
std::string_view beforeFirst(std::string_view text, char c) {
  size_t p = text.find(c);
  return p == std::string_view::npos ? text : text.substr(0, p);
}

void appendJoined(std::string& out, const PidList& list) {
  for (size_t i = 0; i < list.size(); ++i) {
    if (i) out += ',';
    out += list[i];
  }
}

}  // namespace

// The last comma separates the short name, so "A,B,C;P" has the name "A,B", the short name "C" and
// the provider "P".
std::string displayNameOf(std::string_view nameField) {
  std::string_view s = beforeFirst(nameField, ';');
  size_t comma = s.rfind(',');
  if (comma != std::string_view::npos) s = s.substr(0, comma);
  return std::string(s);
}

std::string shortNameOf(std::string_view nameField) {
  std::string_view s = beforeFirst(nameField, ';');
  size_t comma = s.rfind(',');
  if (comma == std::string_view::npos) return {};
  // A comma inside a short name would be taken for the separator, so the file holds it as ".";
  // here it is turned back.
  return replaced(s.substr(comma + 1), '.', ',');
}

std::string providerOf(std::string_view nameField) {
  size_t p = nameField.find(';');
  return p == std::string_view::npos ? std::string() : std::string(nameField.substr(p + 1));
}

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// A frequency as VDR reads one: blanks, a sign, digits, blanks. A blank
// field is an empty frequency, not a wrong one.
bool isFrequencyField(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && isBlank(text[i])) ++i;
  if (i == text.size()) return true;
  if (text[i] == '+' || text[i] == '-') ++i;
  const size_t digits = i;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
  // A sign without digits, such as "+", is no frequency, and neither is "11.8", where the digits
  // stop before the end.
  if (i == digits) return false;
  while (i < text.size() && isBlank(text[i])) ++i;
  return i == text.size();
}

// A source begins with a letter (the reader upper-cases it); a blank field
// is an empty source.
bool isSourceField(std::string_view text) {
  const char c = text.empty() ? ' ' : text[0];
  return isBlank(c) || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

}  // namespace

ChannelRecord parseChannelLine(std::string_view line) {
  ChannelRecord rec;
  // An empty line gives one field, so the size test ends the condition below before line.front()
  // is reached.
  std::vector<std::string> f = splitFields(line, ':');
  // Too few fields to be a channel, a comment, or fields that are not where
  // a channel has them (a ":" in a name): neither this reader nor VDR reads
  // a channel there, so the line is kept as it is and saving loses nothing.
  if (f.size() <= 10 || line.front() == '#' || !isFrequencyField(f[1]) || !isSourceField(f[3])) {
    rec.verbatim = std::string(line);
    return rec;
  }
  if (f.size() > 13) {
    // Finds the 13th colon: the first pass starts at 0, the others just behind the colon found
    // before. More than 13 fields mean at least 13 colons, so no search fails. The colon stays in
    // moreFields, so the writer can append that text right after the RID.
    size_t colon = 0;
    for (int n = 0; n < 13; ++n) colon = line.find(':', n ? colon + 1 : 0);
    rec.moreFields = std::string(line.substr(colon));
  }
  std::string nameField = replaced(f[0], '|', ':');
  rec.name = displayNameOf(nameField);
  rec.shortName = shortNameOf(nameField);
  rec.provider = providerOf(nameField);
  rec.frequency = f[1];
  rec.source = upperAscii(f[3]);
  parseParameters(f[2], rec);
  rec.symbolRate = f[4];

  const std::string& video = f[5];
  size_t plus = video.find('+');
  // "163+104" gives the video PID 163 and the PCR 104. Without a "+" the PCR becomes "0", which
  // the writer leaves out again.
  if (plus == std::string::npos) {
    rec.vpid = video;
    rec.pcr = "0";
  } else {
    rec.vpid = video.substr(0, plus);
    rec.pcr = video.substr(plus + 1);
  }

  std::string_view audio = f[6];
  size_t semi = audio.find(';');
  // "101" gives an empty dpids list and is written without ";", while "101;" gives a list with one
  // empty entry, which makes the writer put the ";" back.
  if (semi == std::string_view::npos) {
    rec.apids = splitFields(audio, ',');
    rec.dpids = PidList{};
  } else {
    rec.apids = splitFields(audio.substr(0, semi), ',');
    rec.dpids = splitFields(audio.substr(semi + 1), ',');
  }

  rec.tpid = f[7];
  rec.caid = f[8];
  rec.sid = f[9];
  rec.nid = f[10];
  // A line of 11 fields has neither TID nor RID: both read as VDR reads them.
  rec.tid = f.size() >= 12 ? f[11] : "0";
  rec.rid = f.size() >= 13 ? f[12] : "0";
  return rec;
}

ChannelRecord newGroupRecord(std::string_view groupText) {
  ChannelRecord rec;
  rec.isGroup = true;
  rec.name = std::string(groupText);
  return rec;
}

// Drops the first character without looking at it, so the caller must pass a line already known to
// start with ":".
std::string groupTextOf(std::string_view groupLine) {
  if (groupLine.empty()) return {};
  return replaced(groupLine.substr(1), '|', ':');
}

std::string nodeTextOfChannelLine(std::string_view line) {
  size_t colon = line.find(':');
  if (colon == std::string_view::npos) return {};
  return displayNameOf(replaced(line.substr(0, colon), '|', ':'));
}

bool isPristineShortLine(const ChannelRecord& rec) {
  if (rec.verbatim.empty()) return false;
  // Compares a copy with a default record after clearing the two fields that may differ: the
  // number, which renumbering assigns, and the kept text itself. Comparing the whole record means
  // a field added later is covered too.
  ChannelRecord probe = rec;
  probe.number = 0;
  probe.verbatim.clear();
  return probe == ChannelRecord{};
}

// Does not look at isGroup; a group record has to go through formatGroupLine instead.
std::string formatChannelLine(const ChannelRecord& rec, bool older) {
  if (isPristineShortLine(rec)) return rec.verbatim;
  std::string s = replaced(rec.name, ':', '|');
  if (!rec.shortName.empty()) {
    std::string shortName = replaced(rec.shortName, ':', '|');
    replaceAll(shortName, ',', '.');
    s += ',';
    s += shortName;
  } else if (rec.name.find(',') != std::string::npos) {
    // The short name starts after the last comma: an empty one keeps the name whole.
    s += ',';
  } else if (rec.name.empty() && rec.provider.empty()) {
    // An empty name field would make this a group line; "," reads back as
    // a channel without a name.
    s += ',';
  }
  if (!rec.provider.empty()) {
    s += ';';
    s += replaced(rec.provider, ':', '|');
  }
  s += ':';
  s += rec.frequency;
  s += ':';
  s += older ? formatParametersOld(rec) : formatParameters(rec);
  s += ':';
  s += rec.source;
  s += ':';
  s += rec.symbolRate;
  s += ':';
  s += rec.vpid;
  // A PCR equal to the video PID is left out like "0", so "512+512" is written as "512".
  if (!rec.pcr.empty() && rec.pcr != "0" && rec.pcr != rec.vpid) {
    s += '+';
    s += rec.pcr;
  }
  s += ':';
  if (rec.apids && !rec.apids->empty()) appendJoined(s, *rec.apids);
  if (rec.dpids && !rec.dpids->empty()) {
    s += ';';
    appendJoined(s, *rec.dpids);
  }
  for (const std::string* f : {&rec.tpid, &rec.caid, &rec.sid, &rec.nid, &rec.tid}) {
    s += ':';
    s += *f;
  }
  s += ':';
  s += rec.rid;
  s += rec.moreFields;
  return s;
}

std::string formatGroupLine(std::string_view groupText) {
  return ":" + replaced(groupText, ':', '|');
}

// "@100 News" gives 100, and so does "@ 100", because blanks after the "@" are trimmed. The result
// is -1 when there is no mark or no number that toInt32 accepts.
int32_t groupNumberMark(std::string_view groupText) {
  if (groupText.size() <= 1 || groupText[0] != '@') return -1;
  std::string_view rest = trimLine(groupText.substr(1));
  rest = beforeFirst(rest, ' ');
  int32_t v;
  return toInt32(rest, v) ? v : -1;
}

// Adds an offset for the polarisation: "H" and "11837" give "111837". An unknown polarisation or a
// frequency that is no integer returns the frequency text as it is.
std::string transponderNumber(std::string_view polarisation, std::string_view frequency) {
  int32_t f;
  if (polarisation.empty() || !toInt32(frequency, f)) return std::string(frequency);
  int64_t offset;
  switch (polarisation[0]) {
    case 'H': case 'h': offset = 100000; break;
    case 'V': case 'v': offset = 200000; break;
    case 'L': case 'l': offset = 300000; break;
    case 'R': case 'r': offset = 400000; break;
    default: return std::string(frequency);
  }
  // The sum is made in 64 bits because a frequency near the 32-bit limit would overflow with the
  // offset.
  return std::to_string(int64_t(f) + offset);
}

// The order is source, NID, TID, SID, RID, as in "S19.2E-1-1101-28106-0". When TID and NID are
// both "0", the transponder number stands in for the TID.
std::string channelId(const ChannelRecord& rec) {
  std::string x = (rec.tid != "0" || rec.nid != "0") ? rec.tid
                                                     : transponderNumber(rec.polarisation, rec.frequency);
  std::string id = rec.source;
  for (const std::string* part : {&rec.nid, static_cast<const std::string*>(&x), &rec.sid, &rec.rid}) {
    id += '-';
    id += *part;
  }
  return id;
}

std::string pidPart(std::string_view entry) { return std::string(beforeFirst(entry, '=')); }

std::string languagePart(std::string_view entry) {
  size_t p = entry.find('=');
  return p == std::string_view::npos ? std::string() : std::string(entry.substr(p + 1));
}

// "101=deu,102=eng" gives "deu, eng". Entries without "=" add nothing, and the separator after the
// last language is cut off at the end.
std::string audioLanguages(const ChannelRecord& rec) {
  if (!rec.apids) return {};
  std::string s;
  for (const std::string& e : *rec.apids) {
    if (e == "0") continue;
    std::string lang = languagePart(e);
    if (!lang.empty()) {
      s += lang;
      s += ", ";
    }
  }
  return dropLast(s, 2);
}

}  // namespace sendora
