// SPDX-License-Identifier: GPL-2.0-or-later
// Any bytes load as a channel list; saving, loading the result and saving
// again must settle: the third save equals the second byte for byte (the
// first save may normalise a field once). Both file forms are checked. In
// the current form the first save already reads back as the list it was
// written from: every node's text and record, and the list's line end. The
// UTF-8 test that picks the encoding a line is shown in agrees with glibc.
// What may change is what the writer writes in one way only: a letter the
// channel's kind of source does not carry is not written (as VDR writes its
// lists); off a satellite the polarisation is the first character of the
// parameter field, and the writer puts the letters in its own order; an
// empty field written between two ":" reads as a blank (the last field of a
// line of 11 or 12 fields, a VPID "" from "+101"); a PCR that is empty or
// the VPID is not written and reads as "0".
// A few inputs also make a large list (many times the input): read in
// pieces of its bytes on several threads it must be the list its lines
// give one at a time on one thread, and written in pieces the text of
// those lines.
#include <iconv.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "model/io/channel_file.h"
#include "model/format/channel_line.h"
#include "model/document/document.h"
#include "model/format/params.h"
#include "model/io/textio.h"
#include "model/document/utf8.h"

namespace {

// A record as the comparison sees it: its fields less what the writer may
// change once (above), as views into the record (and into constant texts).
sendora::ChannelRecord::Fields comparable(const sendora::ChannelRecord& from) {
  using sendora::Field;
  sendora::ChannelRecord::Fields p = from.fields();
  const char kind = p[Field::Source].empty() ? '\0' : p[Field::Source][0];
  if (kind != 'S') p[Field::Polarisation] = {};
  for (const sendora::ParamLetter& l : sendora::paramLetters())
    if (!kind || l.currentKinds.find(kind) == std::string_view::npos) p[l.field] = {};
  for (Field f : {Field::Source, Field::Frequency, Field::SymbolRate, Field::Vpid, Field::Tpid, Field::Caid, Field::Sid,
                  Field::Nid, Field::Tid})
    if (p[f].empty()) p[f] = " ";
  if (p[Field::Pcr].empty() || p[Field::Pcr] == p[Field::Vpid]) p[Field::Pcr] = "0";
  return p;
}

// Whether two records compare equal less what the writer may change once.
// Equal records are equal after the changes too, so only records that
// differ are looked at field by field.
bool sameComparable(const sendora::ChannelRecord& a, const sendora::ChannelRecord& b) {
  if (a == b) return true;
  if (a.number != b.number || a.isGroup != b.isGroup) return false;
  const sendora::ChannelRecord::Fields x = comparable(a);
  const sendora::ChannelRecord::Fields y = comparable(b);
  return x.apids == y.apids && x.dpids == y.dpids && std::equal(std::begin(x.text), std::end(x.text), std::begin(y.text));
}

// The record the comparison sees, as a record of its own (for the message
// when it fails).
sendora::ChannelRecord comparableRecord(const sendora::ChannelRecord& from) {
  sendora::ChannelRecord rec(comparable(from));
  rec.number = from.number;
  rec.isGroup = from.isGroup;
  return rec;
}

// A load of bytes, saved: the bytes, the kind of every node ('g' group, 'c'
// channel) in absolute order, and with nodes the nodes themselves (valid as
// long as the document loaded is).
struct Saved {
  std::string bytes;
  std::string kinds;
  std::string_view lineEnd;
  std::vector<const sendora::Node*> nodes;
};

// What a load of the document gives: the kinds, the line end, with nodes the
// nodes; and the document saved in the given form.
Saved describe(sendora::Document& doc, sendora::LineForm form, bool nodes) {
  Saved out;
  out.kinds.reserve(doc.nodeCount());
  if (nodes) out.nodes.reserve(doc.nodeCount());
  doc.forEach([&](const sendora::Node& n) {
    out.kinds += n.isGroup() ? 'g' : 'c';
    if (nodes) out.nodes.push_back(&n);
  });
  out.lineEnd = doc.lineEnd();
  out.bytes = sendora::formatDocument(doc, form);
  return out;
}

Saved loadAndFormat(std::string_view bytes, sendora::LineForm form) {
  sendora::Document doc;
  sendora::loadChannelText(doc, bytes);
  return describe(doc, form, false);
}

// The names of the record's fields that differ.
std::string differingFields(const sendora::ChannelRecord& a, const sendora::ChannelRecord& b) {
  static const char* const kNames[sendora::kFieldCount] = {
      "name",       "shortName",  "provider",     "source",      "frequency",  "polarisation", "symbolRate",
      "vpid",       "pcr",        "tpid",         "caid",        "sid",        "nid",          "tid",
      "rid",        "alpha",      "codeRateHp",   "codeRateLp",  "guard",      "modulation",   "priority",
      "hierarchy",  "bandwidth",  "inversion",    "rollOff",     "transmission", "system",     "pilot",
      "t2SystemId", "siso",       "otherParams",  "iptvParams",  "moreFields", "verbatim"};
  std::string out;
  if (a.number != b.number) out += " number";
  if (a.isGroup != b.isGroup) out += " isGroup";
  if (a.apids() != b.apids()) out += " apids";
  if (a.dpids() != b.dpids()) out += " dpids";
  for (size_t i = 0; i < sendora::kFieldCount; ++i) {
    const auto field = sendora::Field(i);
    if (a.field(field) != b.field(field))
      out.append(" ").append(kNames[i]).append(" '").append(a.field(field)).append("' '").append(b.field(field)).append("'");
  }
  return out;
}

// first: the input loaded and saved in the form (its document still there).
void checkSettles(const Saved& first, sendora::LineForm form) {
  const bool older = form == sendora::LineForm::BeforeVdr17;
  sendora::Document doc;
  sendora::loadChannelText(doc, first.bytes);
  const Saved second = describe(doc, form, !older);
  // Saving loses no node and turns no channel into a group or back.
  if (first.kinds != second.kinds) {
    std::fprintf(stderr, "%s form changes the nodes:\n%s\n%s\n--- first save\n%s\n", older ? "older" : "current",
                 first.kinds.c_str(), second.kinds.c_str(), first.bytes.c_str());
    std::abort();
  }
  if (!first.kinds.empty() && first.lineEnd != second.lineEnd) {
    std::fprintf(stderr, "the saved list reads back with another line end\n");
    std::abort();
  }
  for (size_t i = 0; i < first.nodes.size(); ++i) {
    const sendora::Node& a = *first.nodes[i];
    const sendora::Node& b = *second.nodes[i];
    if (a.text != b.text || !sameComparable(a.rec, b.rec)) {
      const sendora::ChannelRecord x = comparableRecord(a.rec);
      const sendora::ChannelRecord y = comparableRecord(b.rec);
      std::fprintf(stderr, "node %zu does not read back as it was written:\n'%s'\n'%s'\n%s\n%s\n%s\n", i,
                   std::string(a.text).c_str(), std::string(b.text).c_str(), sendora::formatChannelLine(x).c_str(),
                   sendora::formatChannelLine(y).c_str(), differingFields(x, y).c_str());
      std::abort();
    }
  }
  // A save is a function of the bytes loaded alone: when the second save
  // equals the first, the third equals the second.
  if (second.bytes == first.bytes) return;
  const Saved third = loadAndFormat(second.bytes, form);
  if (third.bytes != second.bytes) {
    std::fprintf(stderr, "%s form does not settle:\n--- second save\n%s\n--- third save\n%s\n",
                 older ? "older" : "current", second.bytes.c_str(), third.bytes.c_str());
    std::abort();
  }
}

// The test that decides which encoding a line is shown in, against glibc's
// UTF-8 decoder.
void checkUtf8(std::string_view bytes) {
  static iconv_t decoder = iconv_open("UTF-32LE", "UTF-8");
  iconv_t cd = decoder;
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  std::string in(bytes);
  std::vector<char> out(in.size() * 4 + 4);
  char* inp = in.data();
  size_t inLeft = in.size();
  char* outp = out.data();
  size_t outLeft = out.size();
  const bool valid = iconv(cd, &inp, &inLeft, &outp, &outLeft) != size_t(-1) && inLeft == 0;
  if (valid != sendora::isValidUtf8(bytes)) {
    std::fprintf(stderr, "isValidUtf8 says %d, glibc %d\n", int(!valid), int(valid));
    std::abort();
  }
}

// FNV-1a of the bytes.
uint64_t digestOf(std::string_view bytes) {
  uint64_t h = 14695981039346656037ULL;
  for (const char c : bytes) h = (h ^ uint8_t(c)) * 1099511628211ULL;
  return h;
}

// A large list made of the input, for the reader's pieces and threads: the
// input again and again, a byte of kMarks put into each copy at a place
// the copy's index picks (so that no two pieces are alike and the places
// where pieces are cut fall at every offset of the input), each copy
// followed by the line end bits 0 and 1 of `control` pick, until the text
// passes kLargeBytes. With bit 2 each copy starts a group. With manyLines,
// short lines follow each copy when the input has few, until the text also
// passes kLargeLines; among them a group now and then, or with bit 5 none
// at all, and a group line first: a group far larger than the pieces a
// list is read and written in, unless the input has group lines.
constexpr size_t kLargeBytes = 72 << 10;  // two pieces of bytes
constexpr size_t kLargeLines = 17000;     // two threads by lines and by nodes
constexpr std::string_view kMarks = "\n\r:;,=+@|# 0123456789";

std::string largeText(std::string_view input, uint8_t control, bool manyLines) {
  static constexpr std::string_view kEnds[] = {"", "\n", "\r\n", "\r"};
  const std::string_view end = kEnds[control & 3];
  const std::string_view padEnd = end.empty() ? "\n" : end;
  const bool groups = control & 4;
  const bool oneGroup = control & 32;
  size_t lines = 0;
  for (std::string_view raw : sendora::splitLines(input)) lines += !sendora::trimLine(raw).empty();
  const size_t copies = kLargeBytes / (input.size() + 1) + 1;
  const size_t fromInput = copies * lines;
  const size_t pad = !manyLines || fromInput >= kLargeLines ? 0 : (kLargeLines - fromInput + copies - 1) / copies;
  std::string text;
  text.reserve(copies * (input.size() + 1 + end.size() + pad * 8) + 16);
  if (oneGroup && pad) text.append(":One").append(padEnd);
  for (size_t i = 0; i < copies; ++i) {
    if (groups) text.append(":G").append(std::to_string(i)).append(padEnd);
    // Kept lines of one or two bytes.
    for (size_t j = 0; j < pad; ++j) {
      const size_t n = i + j;
      text += n % 97 == 0 && !oneGroup ? ':' : 'x';
      if (n % 3) text += char('0' + n % 10);
      text.append(padEnd);
    }
    const size_t at = size_t((uint64_t(i) * 2654435761U) % (input.size() + 1));
    text.append(input.substr(0, at)).append(1, kMarks[i % kMarks.size()]).append(input.substr(at)).append(end);
  }
  // The last line ends: the lines are compared with lists made of them
  // alone, which know nothing of the file's last byte.
  if (text.back() != '\n' && text.back() != '\r') text.append(padEnd);
  return text;
}

// Whether two documents hold the same nodes: each one's place (top level or
// in the group before), text and record.
bool sameNodes(const sendora::Document& a, const sendora::Document& b, std::string& why) {
  std::vector<const sendora::Node*> x, y;
  x.reserve(a.nodeCount());
  y.reserve(b.nodeCount());
  a.forEach([&](const sendora::Node& n) { x.push_back(&n); });
  b.forEach([&](const sendora::Node& n) { y.push_back(&n); });
  if (x.size() != y.size()) {
    why = std::to_string(x.size()) + " nodes against " + std::to_string(y.size());
    return false;
  }
  for (size_t i = 0; i < x.size(); ++i) {
    const sendora::Node& p = *x[i];
    const sendora::Node& q = *y[i];
    if ((p.parent == nullptr) != (q.parent == nullptr) || p.row != q.row || p.text != q.text || !(p.rec == q.rec)) {
      why = "node " + std::to_string(i) + ": '" + p.text + "' (top level " + std::to_string(p.parent == nullptr) +
            ", row " + std::to_string(p.row) + ") against '" + q.text + "' (top level " +
            std::to_string(q.parent == nullptr) + ", row " + std::to_string(q.row) + ")" +
            differingFields(p.rec, q.rec);
      return false;
    }
  }
  return true;
}

[[noreturn]] void failLarge(const char* what, const std::string& detail, std::string_view text) {
  std::fprintf(stderr, "large list of %zu bytes: %s\n%s\n--- its first 2000 bytes\n%s\n", text.size(), what,
               detail.c_str(), std::string(text.substr(0, 2000)).c_str());
  std::abort();
}

// The large list read in pieces of its bytes on a few threads is the list
// its lines give when added on one thread, kOneThread at a time, and (with
// control bit 3) the list they give when added at once, in pieces of lines
// on a few threads once there are enough. Its text written in pieces (on a
// few threads once there are enough nodes; in the older form too with
// control bit 4) is that of the same lines written kOneThread at a time,
// each part on one thread. Saved, it reads back as it was written and
// settles, as a small list does.
void checkLarge(std::string_view input, uint8_t control, bool manyLines) {
  const std::string text = largeText(input, control, manyLines);
  sendora::Document doc;
  if (!sendora::loadChannelText(doc, text)) failLarge("does not load", "", text);

  // The lines as the file has them: each node keeps its line as read, and
  // a blank line is kept before the line after it.
  const std::vector<std::string_view> lines = sendora::splitLines(text);
  // Fewer lines than take a second thread (model/io/pieces.h), and no multiple
  // of the pieces lines and nodes are taken in: the parts are cut
  // elsewhere than the whole.
  constexpr size_t kOneThread = 3000;
  const bool parts = lines.size() > kOneThread;
  sendora::Document oneByOne;
  std::string current, older;
  for (size_t first = 0; first < lines.size(); first += kOneThread) {
    const std::vector<std::string_view> part(lines.begin() + ptrdiff_t(first),
                                             lines.begin() + ptrdiff_t(std::min(lines.size(), first + kOneThread)));
    sendora::addListLines(oneByOne, part);
    if (!parts) continue;
    sendora::Document alone;
    alone.setLineEnd(doc.lineEnd());
    sendora::addListLines(alone, part);
    current += sendora::formatDocument(alone);
    if (control & 16) older += sendora::formatDocument(alone, sendora::LineForm::BeforeVdr17);
  }
  oneByOne.renumber();
  std::string why;
  if (!sameNodes(doc, oneByOne, why)) failLarge("read in pieces, it differs from its lines one by one", why, text);
  if ((control & 8) && parts) {
    sendora::Document atOnce;
    sendora::addListLines(atOnce, lines);
    atOnce.renumber();
    if (!sameNodes(atOnce, oneByOne, why)) failLarge("its lines added at once differ from one by one", why, text);
  }
  const Saved saved = describe(doc, sendora::LineForm::Current, true);
  if (parts && saved.bytes != current)
    failLarge("written in pieces, it differs from its parts written one by one", "", text);
  if (parts && (control & 16) && sendora::formatDocument(doc, sendora::LineForm::BeforeVdr17) != older)
    failLarge("written in pieces in the older form, it differs from its parts written one by one", "", text);
  checkSettles(saved, sendora::LineForm::Current);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  // The input is loaded once and saved in both forms.
  sendora::Document doc;
  sendora::loadChannelText(doc, input);
  checkSettles(describe(doc, sendora::LineForm::Current, true), sendora::LineForm::Current);
  checkSettles(describe(doc, sendora::LineForm::BeforeVdr17, false), sendora::LineForm::BeforeVdr17);
  checkUtf8(input);
  // One input in 64 goes into a large list as well, one in 256 into one of
  // many lines, picked by a digest of all of it: whatever a mutation
  // changes, the large lists stay as rare as they are costly (the size or
  // a byte of the input became ever more common, as the fuzzer keeps what
  // reaches new code). Its first byte picks how the list is made.
  const uint64_t digest = digestOf(input);
  if (digest % 64 == 0) checkLarge(input, data[0], digest % 256 == 0);
  return 0;
}
