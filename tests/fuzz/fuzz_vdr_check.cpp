// The VDR check on any bytes: as a file's bytes, as a loaded list about to
// be written, and as a timers.conf for that list. No crash, no sanitizer report, problems in line order, every
// line number inside the file, a reason for each.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "model/channel_file.h"
#include "model/vdr_check.h"
#include "model/vdr_timers.h"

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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  checkOrder(sendora::checkTextForVdr(bytes), countLines(bytes));
  sendora::Document doc;
  sendora::loadChannelText(doc, bytes);
  std::string written = sendora::formatDocument(doc, false);
  std::vector<sendora::VdrProblem> byNode = sendora::checkForVdr(doc);
  checkOrder(byNode, countLines(written));
  if (byNode.size() != sendora::checkTextForVdr(written).size()) std::abort();
  // The same bytes as a timers.conf, checked against that list.
  const sendora::VdrTimersFile timers = sendora::readTimersText(bytes);
  checkOrder(sendora::checkTimersForVdr(doc, timers), countLines(bytes));
  return 0;
}
