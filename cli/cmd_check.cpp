// SPDX-License-Identifier: GPL-2.0-or-later
// sendora-cli check IN [--timers FILE]: what VDR will make of IN once it is
// written as the editor writes it, and which timers of its timers.conf (the
// one beside IN unless FILE names another) it will then drop. One line per
// problem; exit 3 when there is any.
#include <iterator>
#include <optional>
#include <ostream>
#include <string>

#include "cli/command_document.h"
#include "cli/commands.h"
#include "model/io/channel_file.h"
#include "model/format/channel_line.h"
#include "model/vdr/vdr_check.h"
#include "model/vdr/vdr_timers.h"

namespace sendora::cli {

namespace {

// Tabs and line ends inside a cell would break the columns.
std::string cell(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '\\': out += "\\\\"; break;
      case '\t': out += "\\t"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      default: out += c;
    }
  }
  return out;
}

}  // namespace

int runCheck(const Args& args, std::ostream& out, std::ostream& err) {
  std::string in;
  std::optional<std::string> timersPath;
  bool usage = false;
  for (size_t i = 0; i < args.size() && !usage; ++i) {
    if (args[i] == "--timers" && i + 1 < args.size() && !args[i + 1].empty() && !timersPath)
      timersPath = args[++i];
    else if (in.empty() && !args[i].empty() && (args[i].size() == 1 || args[i][0] != '-'))
      in = args[i];
    else
      usage = true;
  }
  if (usage || in.empty()) {
    err << "Usage: sendora-cli check IN [--timers FILE]\n";
    return 2;
  }
  CommandDocument held;
  Document& doc = held.document();
  if (Status s = loadChannelFile(doc, in); !s) {
    err << s.message << "\n";
    return 1;
  }
  std::vector<VdrProblem> problems = checkForVdr(doc);
  // The timers.conf VDR keeps beside channels.conf, unless one is named.
  const std::string timersFile = timersPath ? *timersPath : timersFileBeside(in);
  if (!timersFile.empty()) {
    VdrTimersFile timers;
    if (Status s = loadTimersFile(timersFile, timers); !s) {
      err << s.message << "\n";
      return 1;
    }
    std::vector<VdrProblem> timerProblems = checkTimersForVdr(doc, timers);
    problems.insert(problems.end(), std::make_move_iterator(timerProblems.begin()),
                    std::make_move_iterator(timerProblems.end()));
  }
  std::string text;
  for (const VdrProblem& p : problems) {
    text += std::to_string(p.line);
    text += '\t';
    text += vdrProblemKindName(p.kind);
    text += '\t';
    // A line VDR refuses is named by the name field it would have.
    const std::string name = p.kind == VdrProblemKind::Timer ? p.timerTitle
                             : !p.node                       ? std::string()
                             : p.node->rec.onlyVerbatim()    ? nodeTextOfChannelLine(p.node->text)
                                                             : p.node->text;
    text += cell(name);
    text += '\t';
    text += cell(p.reason.english());
    text += '\n';
  }
  out << text;
  out.flush();
  if (!out) {
    err << "sendora-cli: could not write the output\n";
    return 1;
  }
  return problems.empty() ? 0 : 3;
}

}  // namespace sendora::cli
