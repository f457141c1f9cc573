#include "cli/command_document.h"

#include <cstddef>

namespace sendora::cli {

namespace {

bool gKeepUntilExit = false;
// The documents left to the exit, still reachable from here (so that a leak
// checker does not count them as lost).
Document* gKept[8] = {};
size_t gKeptCount = 0;

}  // namespace

void keepDocumentsUntilExit() { gKeepUntilExit = true; }

CommandDocument::CommandDocument() : m_document(new Document) {}

CommandDocument::~CommandDocument() {
  if (gKeepUntilExit && gKeptCount < std::size(gKept)) {
    gKept[gKeptCount++] = m_document;
    return;
  }
  delete m_document;
}

}  // namespace sendora::cli
