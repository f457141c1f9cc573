// SPDX-License-Identifier: GPL-2.0-or-later
#include "model/format/channel_line.h"

#include <algorithm>
#include <cstring>

#include "model/format/params.h"
#include "model/format/vdr_line.h"

namespace sendora {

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
  if (text.size() < n) return std::string(text);
  return std::string(text.substr(0, text.size() - n));
}

namespace {

std::string_view beforeFirst(std::string_view text, char c) {
  size_t p = text.find(c);
  return p == std::string_view::npos ? text : text.substr(0, p);
}


}  // namespace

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
  return replaced(s.substr(comma + 1), '.', ',');
}

std::string providerOf(std::string_view nameField) {
  size_t p = nameField.find(';');
  return p == std::string_view::npos ? std::string() : std::string(nameField.substr(p + 1));
}

namespace {

// The first 13 fields of a line split at ':' the way splitFields splits it
// (an empty inner field reads as one blank), as views into the line.
struct LineFields {
  static constexpr size_t kKept = 13;
  std::string_view field[kKept];
  size_t count = 0;              // all fields of the line
  size_t afterThirteen = 0;      // where the ":" after the 13th field is
};

// Calls colon(i) for the place of every ":" of the line, in order.
template <class Colon>
void forEachColon(std::string_view line, Colon&& colon) {
  for (size_t i = line.find(':'); i != std::string_view::npos; i = line.find(':', i + 1)) colon(i);
}

void splitLine(std::string_view line, LineFields& f) {
  size_t start = 0;
  size_t n = 0;
  forEachColon(line, [&](size_t i) {
    if (n < LineFields::kKept) f.field[n] = i == start ? std::string_view(" ") : line.substr(start, i - start);
    if (n == LineFields::kKept - 1) f.afterThirteen = i;
    ++n;
    start = i + 1;
  });
  if (n < LineFields::kKept) f.field[n] = line.substr(start);
  f.count = n + 1;
}

// Where c is in a text of a few bytes (a plain loop costs less than a call).
size_t findShort(std::string_view text, char c) {
  for (size_t i = 0; i < text.size(); ++i)
    if (text[i] == c) return i;
  return std::string_view::npos;
}

// The entries of a PID list as VDR splits them: an empty entry before a
// comma reads as one blank (written to buffer, else the text is the view).
PidEntries pidEntriesOf(std::string_view text, std::string& buffer) {
  size_t pieces = 1;
  bool emptyInner = false;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != ',') continue;
    ++pieces;
    if (i == 0 || text[i - 1] == ',') emptyInner = true;
  }
  if (emptyInner) {
    size_t start = 0;
    for (size_t i = text.find(','); i != std::string_view::npos; i = text.find(',', start)) {
      buffer.append(i == start ? std::string_view(" ") : text.substr(start, i - start));
      buffer += ',';
      start = i + 1;
    }
    buffer.append(text.substr(start));
    text = buffer;
  }
  return PidEntries(text, pieces);
}

// The text with every from as to: the view itself when there is none,
// else a copy in buffer.
std::string_view replacedInto(std::string_view text, char from, char to, std::string& buffer) {
  if (findShort(text, from) == std::string_view::npos) return text;
  buffer.assign(text);
  replaceAll(buffer, from, to);
  return buffer;
}

// The texts of a line the reader changes on the way in, each in a buffer of
// its own; the other texts are views into the line.
struct ReadBuffers {
  std::string name, shortName, provider, source, other, apids, dpids;
};

void readFields(std::string_view line, const LineFields& f, ChannelRecord::Fields& p, ReadBuffers& b,
                const ParamTable& table = paramTable()) {
  if (f.count > 13) p[Field::MoreFields] = line.substr(f.afterThirteen);
  // The name field: name, short name after its last comma, provider after
  // the first semicolon; "|" stands for ":" in all three.
  const std::string_view nameField = f.field[0];
  const size_t semi = findShort(nameField, ';');
  std::string_view names = nameField.substr(0, semi);
  const size_t comma = names.rfind(',');
  if (comma != std::string_view::npos) {
    const std::string_view shortName = names.substr(comma + 1);
    names = names.substr(0, comma);
    if (findShort(shortName, '|') == std::string_view::npos && findShort(shortName, '.') == std::string_view::npos) {
      p[Field::ShortName] = shortName;
    } else {
      b.shortName.assign(shortName);
      for (char& c : b.shortName) {
        if (c == '|') c = ':';
        else if (c == '.') c = ',';
      }
      p[Field::ShortName] = b.shortName;
    }
  }
  p[Field::Name] = replacedInto(names, '|', ':', b.name);
  if (semi != std::string_view::npos) p[Field::Provider] = replacedInto(nameField.substr(semi + 1), '|', ':', b.provider);
  p[Field::Frequency] = f.field[1];
  const std::string_view source = f.field[3];
  if (std::none_of(source.begin(), source.end(), [](char c) { return c >= 'a' && c <= 'z'; })) {
    p[Field::Source] = source;
  } else {
    b.source = upperAscii(source);
    p[Field::Source] = b.source;
  }
  parseParameters(f.field[2], p, b.other, table);
  p[Field::SymbolRate] = f.field[4];

  const std::string_view video = f.field[5];
  const size_t plus = findShort(video, '+');
  if (plus == std::string_view::npos) {
    p[Field::Vpid] = video;
    p[Field::Pcr] = "0";
  } else {
    p[Field::Vpid] = video.substr(0, plus);
    p[Field::Pcr] = video.substr(plus + 1);
  }

  const std::string_view audio = f.field[6];
  const size_t audioSemi = findShort(audio, ';');
  if (audioSemi == std::string_view::npos) {
    p.apids = pidEntriesOf(audio, b.apids);
    p.dpids = PidEntries({}, 0);
  } else {
    p.apids = pidEntriesOf(audio.substr(0, audioSemi), b.apids);
    p.dpids = pidEntriesOf(audio.substr(audioSemi + 1), b.dpids);
  }

  p[Field::Tpid] = f.field[7];
  p[Field::Caid] = f.field[8];
  p[Field::Sid] = f.field[9];
  p[Field::Nid] = f.field[10];
  // A line of 11 fields has neither TID nor RID: both read as VDR reads them.
  p[Field::Tid] = f.count >= 12 ? f.field[11] : std::string_view("0");
  p[Field::Rid] = f.count >= 13 ? f.field[12] : std::string_view("0");
}

}  // namespace

namespace {

// The ID fields as VDR takes them where the line does not have them: a
// line of 10 to 12 fields gets 0 for the NID, TID and RID it lacks; VDR's
// oldest format (9 fields, or a 10th that is no number) takes the CA field
// as the SID and the teletext field, in decimal, as the CA id, and NID, TID
// and RID as 0. Written out, the record is a line of 13 fields VDR reads
// the same. Fields the line has stay as spelled (blanks, a sign), as the
// update's channel IDs of the other list's lines spell them.
struct IdBuffers {
  std::string sid;
  std::string caid;
};
void takeIdsAsVdr(const VdrLineScan& vdr, size_t fieldCount, ChannelRecord::Fields& p, IdBuffers& b) {
  if (vdr.oldFormat) {
    b.sid = std::to_string(vdr.sid);
    p[Field::Sid] = b.sid;
    b.caid = vdrscan::hexText(vdr.oldFormatCaid);
    p[Field::Caid] = b.caid;
    p[Field::Nid] = p[Field::Tid] = p[Field::Rid] = "0";
    p[Field::MoreFields] = {};  // VDR reads nothing after the 9th field
    return;
  }
  if (fieldCount < 11) p[Field::Nid] = "0";
  if (fieldCount < 12) p[Field::Tid] = "0";
  if (fieldCount < 13) p[Field::Rid] = "0";
}

}  // namespace

void parseChannelLineInto(std::string_view line, ChannelRecord& rec, const ParamTable& table) {
  ChannelRecord::Fields fields;
  // A line VDR refuses (or does not read as a channel at all) is kept as it
  // is, so saving loses nothing; every other line is the channel VDR reads.
  const VdrLineScan vdr = scanLineAsVdr(line);
  if (vdr.what != VdrLineScan::What::Channel) {
    fields[Field::Verbatim] = line;
    rec.assign(fields);
    return;
  }
  LineFields f;
  splitLine(line, f);
  ReadBuffers buffers;
  readFields(line, f, fields, buffers, table);
  IdBuffers ids;
  takeIdsAsVdr(vdr, f.count, fields, ids);
  rec.assign(fields);
}

ChannelRecord parseChannelFields(std::string_view line) {
  LineFields f;
  splitLine(line, f);
  ChannelRecord::Fields fields;
  ReadBuffers buffers;
  readFields(line, f, fields, buffers);
  return ChannelRecord(fields);
}

ChannelRecord parseChannelLine(std::string_view line, const ParamTable& table) {
  ChannelRecord rec;
  parseChannelLineInto(line, rec, table);
  return rec;
}

ChannelRecord newGroupRecord(std::string_view groupText) {
  ChannelRecord rec;
  rec.isGroup = true;
  rec.setName(std::string(groupText));
  return rec;
}

std::string groupTextOf(std::string_view groupLine) {
  if (groupLine.empty()) return {};
  return replaced(groupLine.substr(1), '|', ':');
}

std::string nodeTextOfChannelLine(std::string_view line) {
  size_t colon = line.find(':');
  if (colon == std::string_view::npos) return {};
  return displayNameOf(replaced(line.substr(0, colon), '|', ':'));
}

bool isPristineShortLine(const ChannelRecord& rec) { return rec.onlyVerbatim() && !rec.isGroup; }

namespace {

template <class Out>
void appendReplaced(Out& out, std::string_view text, char from, char to) {
  const size_t start = out.size();
  out += text;
  for (size_t i = start; i < out.size(); ++i)
    if (out[i] == from) out[i] = to;
}

}  // namespace

namespace {

template <class Out>
void writeChannelLine(Out& out, const ChannelRecord::Fields& p, LineForm form) {
  const std::string_view name = p[Field::Name];
  const std::string_view shortName = p[Field::ShortName];
  const std::string_view provider = p[Field::Provider];
  appendReplaced(out, name, ':', '|');
  if (!shortName.empty()) {
    out += ',';
    const size_t start = out.size();
    out += shortName;
    for (size_t i = start; i < out.size(); ++i) {
      if (out[i] == ':') out[i] = '|';
      else if (out[i] == ',') out[i] = '.';
    }
  } else if (findShort(name, ',') != std::string_view::npos) {
    // The short name starts after the last comma: an empty one keeps the name whole.
    out += ',';
  } else if (name.empty() && provider.empty()) {
    // An empty name field would make this a group line; "," reads back as
    // a channel without a name.
    out += ',';
  }
  if (!provider.empty()) {
    out += ';';
    appendReplaced(out, provider, ':', '|');
  }
  out += ':';
  out += p[Field::Frequency];
  out += ':';
  const size_t paramsStart = out.size();
  if (form == LineForm::BeforeVdr17)
    appendParametersOld(out, p);
  else
    appendParameters(out, p);
  // VDR refuses a line whose parameter field is empty; a DVB channel
  // without parameters gets a blank, which VDR reads as none (its DVB
  // devices tune their defaults, and the check says so).
  const std::string_view source = p[Field::Source];
  if (out.size() == paramsStart && !source.empty() && !keepsWholeParameterField(source)) out += ' ';
  out += ':';
  out += p[Field::Source];
  out += ':';
  out += p[Field::SymbolRate];
  out += ':';
  const std::string_view vpid = p[Field::Vpid];
  const std::string_view pcr = p[Field::Pcr];
  out += vpid;
  if (!pcr.empty() && pcr != "0" && pcr != vpid) {
    out += '+';
    out += pcr;
  }
  out += ':';
  if (p.apids && !p.apids.empty()) out += p.apids.joined();
  if (p.dpids && !p.dpids.empty()) {
    out += ';';
    out += p.dpids.joined();
  }
  for (Field f : {Field::Tpid, Field::Caid, Field::Sid, Field::Nid, Field::Tid}) {
    out += ':';
    out += p[f];
  }
  out += ':';
  out += p[Field::Rid];
  out += p[Field::MoreFields];
}

}  // namespace

void appendChannelLine(std::string& out, const ChannelRecord& rec, LineForm form) {
  if (isPristineShortLine(rec)) {
    out += rec.verbatim();
    return;
  }
  writeChannelLine(out, rec.fields(), form);
}

std::string formatChannelLine(const ChannelRecord& rec, LineForm form) {
  std::string s;
  appendChannelLine(s, rec, form);
  return s;
}

void appendGroupLine(std::string& out, std::string_view groupText) {
  out += ':';
  appendReplaced(out, groupText, ':', '|');
}

std::string formatGroupLine(std::string_view groupText) {
  std::string s;
  appendGroupLine(s, groupText);
  return s;
}

int32_t groupNumberMark(std::string_view groupText) {
  if (groupText.size() <= 1 || groupText[0] != '@') return -1;
  std::string_view rest = trimLine(groupText.substr(1));
  rest = beforeFirst(rest, ' ');
  int32_t v;
  return toInt32(rest, v) ? v : -1;
}

std::string transponderNumber(std::string_view polarisation, std::string_view frequency) {
  // The frequency as VDR reads it (blanks and a sign allowed).
  const vdrscan::StrtolResult f = vdrscan::strtol(frequency, 0, 10);
  bool number = f.digits;
  for (size_t i = f.end; number && i < frequency.size(); ++i) number = vdrscan::isSpace(frequency[i]);
  if (!number) return std::string(frequency);
  int64_t offset = 0;
  switch (polarisation.empty() ? ' ' : polarisation[0]) {
    case 'H': case 'h': offset = 100000; break;
    case 'V': case 'v': offset = 200000; break;
    case 'L': case 'l': offset = 300000; break;
    case 'R': case 'r': offset = 400000; break;
    default: break;
  }
  int32_t mhz = vdrscan::asInt(f.value);
  while (mhz > 20000) mhz /= 1000;  // kHz and Hz as MHz, as VDR counts a transponder
  return std::to_string(int64_t(mhz) + offset);
}

void appendChannelId(std::string& out, const ChannelRecord& rec) {
  const std::string_view source = rec.source();
  out += source;
  out += '-';
  out += rec.nid();
  out += '-';
  if (rec.tid() != "0" || rec.nid() != "0") {
    out += rec.tid();
  } else {
    // VDR tells transponders apart by polarisation on satellites only.
    const bool satellite = !source.empty() && (source[0] == 'S' || source[0] == 's');
    out += transponderNumber(satellite ? rec.polarisation() : std::string_view(), rec.frequency());
  }
  out += '-';
  out += rec.sid();
  out += '-';
  out += rec.rid();
}

std::string channelId(const ChannelRecord& rec) {
  std::string id;
  appendChannelId(id, rec);
  return id;
}

std::string pidPart(std::string_view entry) { return std::string(beforeFirst(entry, '=')); }

std::string languagePart(std::string_view entry) {
  size_t p = entry.find('=');
  return p == std::string_view::npos ? std::string() : std::string(entry.substr(p + 1));
}

std::string audioLanguages(const ChannelRecord& rec) {
  if (!rec.apids()) return {};
  std::string s;
  for (std::string_view e : *rec.apids()) {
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
