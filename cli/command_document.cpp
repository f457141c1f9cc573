// SPDX-License-Identifier: GPL-2.0-or-later
#include "cli/command_document.h"

#include <cstddef>
#include <filesystem>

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

bool sameFile(const std::string& a, const std::string& b) {
  namespace fs = std::filesystem;
  std::error_code ec;
  if (fs::equivalent(a, b, ec) && !ec) return true;
  std::error_code ecA, ecB;
  const fs::path pa = fs::weakly_canonical(fs::absolute(a, ecA), ecA);
  const fs::path pb = fs::weakly_canonical(fs::absolute(b, ecB), ecB);
  return !ecA && !ecB && pa == pb;
}

}  // namespace sendora::cli
