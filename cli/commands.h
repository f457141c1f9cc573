// SPDX-License-Identifier: GPL-2.0-or-later
// The commands of sendora-cli. Each gets its arguments after the command
// name and returns the exit status: 0 success, 1 file or input problem
// (message on stderr), 2 usage error, 3 (remove, update) a channel a timer
// uses would go (the timers on stderr). A failing command writes no output
// file.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace sendora::cli {

using Args = std::vector<std::string>;

struct Command {
  const char* name;
  const char* usage;  // one line for --help
  int (*run)(const Args& args, std::ostream& out, std::ostream& err);
};

int runConvert(const Args& args, std::ostream& out, std::ostream& err);
int runTable(const Args& args, std::ostream& out, std::ostream& err);
// Exit 3 when VDR would not read every line as written or would drop a
// timer (problems on stdout).
int runCheck(const Args& args, std::ostream& out, std::ostream& err);
int runExport(const Args& args, std::ostream& out, std::ostream& err);
int runSort(const Args& args, std::ostream& out, std::ostream& err);
int runUpdate(const Args& args, std::ostream& out, std::ostream& err);

int runRemove(const Args& args, std::ostream& out, std::ostream& err);
// Exit 3 when the lists differ (the differences on stdout), 0 when not.
int runDiff(const Args& args, std::ostream& out, std::ostream& err);

// A running VDR over SVDRP. pull: exit 1 when VDR cannot be reached or
// read, or OUT not written. push: exit 1 as well when the connection fails
// or is lost; 3 when the change cannot be made over SVDRP or would drop a
// timer's channel (nothing sent), when VDR refused a command, or when VDR's
// list read back differs from IN. With several hosts, the highest status.
int runPull(const Args& args, std::ostream& out, std::ostream& err);
int runPush(const Args& args, std::ostream& out, std::ostream& err);

// Dispatches argv[1..]; used by main() and by the tests.
int dispatch(const Args& argv, std::ostream& out, std::ostream& err);

}  // namespace sendora::cli
