// SPDX-License-Identifier: GPL-2.0-or-later
// The list a command works on.
#pragma once

#include <string>

#include "model/document.h"

namespace sendora::cli {

// Holds a command's document. When the program runs one command and ends
// (main() calls keepDocumentsUntilExit()), the document is left to the exit,
// which hands all of its memory back at once: taking a list of 100k channels
// apart node by node costs more than saving it. Inside a longer process (the
// tests call the commands directly) it is freed when the command returns.
class CommandDocument {
 public:
  CommandDocument();
  ~CommandDocument();
  CommandDocument(const CommandDocument&) = delete;
  CommandDocument& operator=(const CommandDocument&) = delete;

  Document& document() { return *m_document; }

 private:
  Document* m_document;
};

void keepDocumentsUntilExit();

// One file under two names: the same file on disk (links followed), or,
// for a file not there yet, the same path once "." and ".." are resolved.
bool sameFile(const std::string& a, const std::string& b);

}  // namespace sendora::cli
