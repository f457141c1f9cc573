// SPDX-License-Identifier: GPL-2.0-or-later
// The VDR check on any bytes: as a file's bytes, as a loaded list about to
// be written, and as a timers.conf for that list. No crash, no sanitizer
// report, problems in line order, every line number inside the file, a
// reason for each. Each line of the timers.conf is also read by glibc's
// sscanf with VDR's timer format, as VDR reads it: a line sscanf refuses is
// no timer, and a timer has the fields sscanf gives.
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "model/io/channel_file.h"
#include "model/vdr/vdr_check.h"
#include "model/vdr/vdr_timers.h"

namespace {

size_t countLines(std::string_view bytes) {
  size_t lines = 0;
  size_t start = 0;
  while (start < bytes.size()) {
    ++lines;
    size_t lf = bytes.find('\n', start);
    if (lf == std::string_view::npos) break;
    start = lf + 1;
  }
  return lines;
}

void checkOrder(const std::vector<sendora::VdrProblem>& problems, size_t lines) {
  size_t last = 0;
  for (const sendora::VdrProblem& p : problems) {
    if (p.line < last || p.line == 0 || p.line > lines || p.reason.empty()) std::abort();
    last = p.line;
  }
}

void fail(const char* what, std::string_view line) {
  std::fprintf(stderr, "%s: '%.*s'\n", what, int(line.size()), line.data());
  std::abort();
}

// One line as cTimer::Parse gets it (a C string without the trailing
// blanks), read with its sscanf; the timer reader must agree.
void checkTimerLine(std::string_view piece, size_t lineNo, const sendora::VdrTimer* read) {
  std::string line(piece.substr(0, piece.find('\0')));
  while (!line.empty() && std::isspace(static_cast<unsigned char>(line.back()))) line.pop_back();
  if (line.empty()) return;
  if (line.back() == ':') line += " \n";
  unsigned flags = 0;
  int start = 0, stop = 0, priority = 0, lifetime = 0;
  char *channel = nullptr, *day = nullptr, *file = nullptr, *aux = nullptr;
  const int n = std::sscanf(line.c_str(), "%u :%m[^:]:%m[^:]:%d :%d :%d :%d :%m[^:\n]:%m[^\n]", &flags, &channel,
                            &day, &start, &stop, &priority, &lifetime, &file, &aux);
  const std::optional<sendora::VdrTimer> one = sendora::readTimerLine(piece, lineNo);
  if (bool(one) != bool(read)) fail("the file's reading and the line's differ", piece);
  if (n < 8 && read) fail("a timer from a line sscanf refuses", piece);
  if (n >= 8 && read) {
    std::string title = file;
    for (char& c : title)
      if (c == '|') c = ':';
    if (read->channel != channel || read->day != day || read->start != start || read->stop != stop ||
        read->title != title)
      fail("a timer's fields are not those sscanf reads", piece);
  }
  std::free(channel);
  std::free(day);
  std::free(file);
  std::free(aux);
}

// Every line of the timers.conf against the timers read from it.
void checkTimers(std::string_view bytes, const sendora::VdrTimersFile& timers) {
  size_t next = 0;
  size_t lineNo = 0;
  for (size_t start = 0; start < bytes.size();) {
    const size_t lf = bytes.find('\n', start);
    const std::string_view piece = bytes.substr(start, lf == std::string_view::npos ? lf : lf - start);
    ++lineNo;
    const sendora::VdrTimer* read = nullptr;
    if (next < timers.timers.size() && timers.timers[next].line == lineNo) read = &timers.timers[next++];
    checkTimerLine(piece, lineNo, read);
    if (lf == std::string_view::npos) break;
    start = lf + 1;
  }
  if (next != timers.timers.size()) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  checkOrder(sendora::checkTextForVdr(bytes), countLines(bytes));
  sendora::Document doc;
  sendora::loadChannelText(doc, bytes);
  std::string written = sendora::formatDocument(doc);
  std::vector<sendora::VdrProblem> byNode = sendora::checkForVdr(doc);
  checkOrder(byNode, countLines(written));
  if (byNode.size() != sendora::checkTextForVdr(written).size()) std::abort();
  // The same bytes as a timers.conf, checked against that list.
  const sendora::VdrTimersFile timers = sendora::readTimersText(bytes);
  checkTimers(bytes, timers);
  checkOrder(sendora::checkTimersForVdr(doc, timers), countLines(bytes));
  return 0;
}
