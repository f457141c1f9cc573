// SPDX-License-Identifier: GPL-2.0-or-later
// The list a command works on.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <unordered_set>

#include "model/document/document.h"
#include "model/io/textio.h"
#include "model/vdr/vdr_timers.h"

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
// for a file not there yet, the same path once "." and "..", and every
// symlink on the way, are resolved: a dangling link names the file it
// points to.
bool sameFile(const std::string& a, const std::string& b);

// The timers a command that takes channels out of a list must not leave
// without their channel.
struct CommandTimers {
  std::string file;  // empty: none
  VdrTimersFile timers;
};

// Those of `named` (--timers FILE), else those of the timers.conf beside IN
// (none when there is none). Only read, never written.
Status loadCommandTimers(const std::optional<std::string>& named, const std::string& in, CommandTimers& out);

// When taking the nodes of `leaving` out of doc leaves timers without a
// channel, names them on err (after "sendora-cli COMMAND: "), one line per
// timer with its channel, and returns true: the command then writes nothing
// and ends with exit status 3.
bool refuseTimerLoss(const char* command, const Document& doc, const CommandTimers& timers,
                     const std::unordered_set<const Node*>& leaving, std::ostream& err);

}  // namespace sendora::cli
