#include "model/channel_line.h"

#include "model/params.h"

namespace snd {

std::vector<std::string> SplitFields(std::string_view text, char sep) {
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

std::string DropLast(std::string_view text, size_t n) {
  if (text.size() < n) return std::string(text);
  return std::string(text.substr(0, text.size() - n));
}

namespace {

std::string_view BeforeFirst(std::string_view text, char c) {
  size_t p = text.find(c);
  return p == std::string_view::npos ? text : text.substr(0, p);
}

void AppendJoined(std::string& out, const PidList& list) {
  for (size_t i = 0; i < list.size(); ++i) {
    if (i) out += ',';
    out += list[i];
  }
}

}  // namespace

std::string DisplayNameOf(std::string_view nameField) {
  std::string_view s = BeforeFirst(nameField, ';');
  size_t comma = s.rfind(',');
  if (comma != std::string_view::npos) s = s.substr(0, comma);
  return std::string(s);
}

std::string ShortNameOf(std::string_view nameField) {
  std::string_view s = BeforeFirst(nameField, ';');
  size_t comma = s.rfind(',');
  if (comma == std::string_view::npos) return {};
  return Replaced(s.substr(comma + 1), '.', ',');
}

std::string ProviderOf(std::string_view nameField) {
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

sndChannels ParseChannelLine(std::string_view line) {
  sndChannels rec;
  std::vector<std::string> f = SplitFields(line, ':');
  // Too few fields to be a channel, a comment, or fields that are not where
  // a channel has them (a ":" in a name): neither this reader nor VDR reads
  // a channel there, so the line is kept as it is and saving loses nothing.
  if (f.size() <= 10 || line.front() == '#' || !isFrequencyField(f[1]) || !isSourceField(f[3])) {
    rec.Verbatim = std::string(line);
    return rec;
  }
  if (f.size() > 13) {
    size_t colon = 0;
    for (int n = 0; n < 13; ++n) colon = line.find(':', n ? colon + 1 : 0);
    rec.moreFields = std::string(line.substr(colon));
  }
  std::string nameField = Replaced(f[0], '|', ':');
  rec.Name = DisplayNameOf(nameField);
  rec.ShortName = ShortNameOf(nameField);
  rec.Provider = ProviderOf(nameField);
  rec.Frequency = f[1];
  rec.Source = UpperAscii(f[3]);
  ParseParameters(f[2], rec);
  rec.SymbolRate = f[4];

  const std::string& video = f[5];
  size_t plus = video.find('+');
  if (plus == std::string::npos) {
    rec.VPID = video;
    rec.PCR = "0";
  } else {
    rec.VPID = video.substr(0, plus);
    rec.PCR = video.substr(plus + 1);
  }

  std::string_view audio = f[6];
  size_t semi = audio.find(';');
  if (semi == std::string_view::npos) {
    rec.APIDs = SplitFields(audio, ',');
    rec.DPIDs = PidList{};
  } else {
    rec.APIDs = SplitFields(audio.substr(0, semi), ',');
    rec.DPIDs = SplitFields(audio.substr(semi + 1), ',');
  }

  rec.TPID = f[7];
  rec.CAID = f[8];
  rec.SID = f[9];
  rec.NID = f[10];
  // A line of 11 fields has neither TID nor RID: both read as VDR reads them.
  rec.TID = f.size() >= 12 ? f[11] : "0";
  rec.RID = f.size() >= 13 ? f[12] : "0";
  return rec;
}

sndChannels NewGroupRecord(std::string_view groupText) {
  sndChannels rec;
  rec.IsGroup = true;
  rec.Name = std::string(groupText);
  return rec;
}

std::string GroupTextOf(std::string_view groupLine) {
  if (groupLine.empty()) return {};
  return Replaced(groupLine.substr(1), '|', ':');
}

std::string NodeTextOfChannelLine(std::string_view line) {
  size_t colon = line.find(':');
  if (colon == std::string_view::npos) return {};
  return DisplayNameOf(Replaced(line.substr(0, colon), '|', ':'));
}

bool IsPristineShortLine(const sndChannels& rec) {
  if (rec.Verbatim.empty()) return false;
  sndChannels probe = rec;
  probe.Number = 0;
  probe.Verbatim.clear();
  return probe == sndChannels{};
}

std::string FormatChannelLine(sndChannels& rec, bool older) {
  if (IsPristineShortLine(rec)) return rec.Verbatim;
  std::string s = Replaced(rec.Name, ':', '|');
  if (!rec.ShortName.empty()) {
    std::string shortName = Replaced(rec.ShortName, ':', '|');
    ReplaceAll(shortName, ',', '.');
    rec.ShortName = shortName;
    s += ',';
    s += shortName;
  } else if (rec.Name.find(',') != std::string::npos) {
    // The short name starts after the last comma: an empty one keeps the name whole.
    s += ',';
  } else if (rec.Name.empty() && rec.Provider.empty()) {
    // An empty name field would make this a group line; "," reads back as
    // a channel without a name.
    s += ',';
  }
  if (!rec.Provider.empty()) {
    s += ';';
    s += Replaced(rec.Provider, ':', '|');
  }
  s += ':';
  s += rec.Frequency;
  s += ':';
  s += older ? FormatParametersOld(rec) : FormatParameters(rec);
  s += ':';
  s += rec.Source;
  s += ':';
  s += rec.SymbolRate;
  s += ':';
  s += rec.VPID;
  if (!rec.PCR.empty() && rec.PCR != "0" && rec.PCR != rec.VPID) {
    s += '+';
    s += rec.PCR;
  }
  s += ':';
  if (rec.APIDs && !rec.APIDs->empty()) AppendJoined(s, *rec.APIDs);
  if (rec.DPIDs && !rec.DPIDs->empty()) {
    s += ';';
    AppendJoined(s, *rec.DPIDs);
  }
  for (const std::string* f : {&rec.TPID, &rec.CAID, &rec.SID, &rec.NID, &rec.TID}) {
    s += ':';
    s += *f;
  }
  s += ':';
  s += rec.RID;
  s += rec.moreFields;
  return s;
}

std::string FormatChannelLine(const sndChannels& rec, bool older) {
  sndChannels copy = rec;
  return FormatChannelLine(copy, older);
}

std::string FormatGroupLine(std::string_view groupText) {
  return ":" + Replaced(groupText, ':', '|');
}

int32_t GroupNumberMark(std::string_view groupText) {
  if (groupText.size() <= 1 || groupText[0] != '@') return -1;
  std::string_view rest = TrimLine(groupText.substr(1));
  rest = BeforeFirst(rest, ' ');
  int32_t v;
  return ToInt32(rest, v) ? v : -1;
}

std::string TransponderNumber(std::string_view polarisation, std::string_view frequency) {
  int32_t f;
  if (polarisation.empty() || !ToInt32(frequency, f)) return std::string(frequency);
  int64_t offset;
  switch (polarisation[0]) {
    case 'H': case 'h': offset = 100000; break;
    case 'V': case 'v': offset = 200000; break;
    case 'L': case 'l': offset = 300000; break;
    case 'R': case 'r': offset = 400000; break;
    default: return std::string(frequency);
  }
  return std::to_string(int64_t(f) + offset);
}

std::string ChannelID(const sndChannels& rec) {
  std::string x = (rec.TID != "0" || rec.NID != "0") ? rec.TID
                                                     : TransponderNumber(rec.Polarisation, rec.Frequency);
  std::string id = rec.Source;
  for (const std::string* part : {&rec.NID, static_cast<const std::string*>(&x), &rec.SID, &rec.RID}) {
    id += '-';
    id += *part;
  }
  return id;
}

std::string PidPart(std::string_view entry) { return std::string(BeforeFirst(entry, '=')); }

std::string LanguagePart(std::string_view entry) {
  size_t p = entry.find('=');
  return p == std::string_view::npos ? std::string() : std::string(entry.substr(p + 1));
}

std::string AudioLanguages(const sndChannels& rec) {
  if (!rec.APIDs) return {};
  std::string s;
  for (const std::string& e : *rec.APIDs) {
    if (e == "0") continue;
    std::string lang = LanguagePart(e);
    if (!lang.empty()) {
      s += lang;
      s += ", ";
    }
  }
  return DropLast(s, 2);
}

}  // namespace snd
