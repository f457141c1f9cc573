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

#include "model/channel_file.h"
#include "model/channel_line.h"
#include "model/document.h"
#include "model/params.h"
#include "model/utf8.h"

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
Saved describe(sendora::Document& doc, bool older, bool nodes) {
  Saved out;
  out.kinds.reserve(doc.nodeCount());
  if (nodes) out.nodes.reserve(doc.nodeCount());
  doc.forEach([&](const sendora::Node& n) {
    out.kinds += n.isGroup() ? 'g' : 'c';
    if (nodes) out.nodes.push_back(&n);
  });
  out.lineEnd = doc.lineEnd();
  out.bytes = sendora::formatDocument(doc, older);
  return out;
}

Saved loadAndFormat(std::string_view bytes, bool older) {
  sendora::Document doc;
  sendora::loadChannelText(doc, bytes);
  return describe(doc, older, false);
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
void checkSettles(const Saved& first, bool older) {
  sendora::Document doc;
  sendora::loadChannelText(doc, first.bytes);
  const Saved second = describe(doc, older, !older);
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
                   std::string(a.text).c_str(), std::string(b.text).c_str(), sendora::formatChannelLine(x, false).c_str(),
                   sendora::formatChannelLine(y, false).c_str(), differingFields(x, y).c_str());
      std::abort();
    }
  }
  // A save is a function of the bytes loaded alone: when the second save
  // equals the first, the third equals the second.
  if (second.bytes == first.bytes) return;
  const Saved third = loadAndFormat(second.bytes, older);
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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  // The input is loaded once and saved in both forms.
  sendora::Document doc;
  sendora::loadChannelText(doc, input);
  checkSettles(describe(doc, false, true), false);
  checkSettles(describe(doc, true, false), true);
  checkUtf8(input);
  return 0;
}
