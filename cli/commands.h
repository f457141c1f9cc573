// The commands of sendora-cli. Each gets its arguments after the command
// name and returns the exit status: 0 success, 1 file or input problem
// (message on stderr), 2 usage error. A failing command writes no output file.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace snd::cli {

using Args = std::vector<std::string>;

struct Command {
  const char* name;
  const char* usage;  // one line for --help
  int (*run)(const Args& args, std::ostream& out, std::ostream& err);
};

int RunConvert(const Args& args, std::ostream& out, std::ostream& err);
int RunTable(const Args& args, std::ostream& out, std::ostream& err);
// Exit 3 when VDR would not read every line as written or would drop a
// timer (problems on stdout).
int RunCheck(const Args& args, std::ostream& out, std::ostream& err);
int RunExport(const Args& args, std::ostream& out, std::ostream& err);
int RunSort(const Args& args, std::ostream& out, std::ostream& err);
int RunUpdate(const Args& args, std::ostream& out, std::ostream& err);

int RunRemove(const Args& args, std::ostream& out, std::ostream& err);

// Dispatches argv[1..]; used by main() and by the tests.
int Main(const Args& argv, std::ostream& out, std::ostream& err);

}  // namespace snd::cli
