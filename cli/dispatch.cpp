// SPDX-License-Identifier: GPL-2.0-or-later
#include <iostream>
#include <new>

#include "cli/commands.h"
#include "model/version.h"

namespace sendora::cli {

namespace {

// Add a command here and declare its function in commands.h.
const Command kCommands[] = {
    {"convert", "convert IN OUT [--old]", runConvert},
    {"table", "table IN", runTable},
    {"check", "check IN [--timers FILE]", runCheck},
    {"export", "export dvb2000|kaffeine IN OUT [--satellite POS=NAME]...", runExport},
    {"sort",
     "sort IN OUT [--tv] [--radio] [--data] [--fta-only] [--by-sat] [--by-type] [--by-provider | --by-frequency] "
     "[--separators] [--sort]",
     runSort},
    {"update",
     "update IN OTHER OUT [--tv] [--radio] [--other] [--pay] [--keep-old] [--log FILE] [--timers FILE] "
     "[--drop-timers]",
     runUpdate},
    {"remove", "remove IN OUT (--kind tv|radio|data|encrypted | --source SRC) [--timers FILE] [--drop-timers]",
     runRemove},
    {"diff", "diff OLD NEW", runDiff},
    {"pull", "pull HOST[:PORT] OUT", runPull},
    {"push", "push IN HOST[:PORT]... [--dry-run]", runPush},
};

// The command lines come from kCommands, so a new entry there shows up here by itself. The caller
// picks the stream: out when help was asked for, err after a usage error.
void printHelp(std::ostream& out) {
  out << "Usage: sendora-cli COMMAND ARGS...\n\nCommands:\n";
  for (const Command& c : kCommands) out << "  sendora-cli " << c.usage << "\n";
  out << "  sendora-cli --help | --version\n"
      << "\nremove and update do not take out a channel that a timer uses (the timers.conf beside IN,\n"
         "or --timers FILE): they name those timers on stderr, write nothing and exit with 3,\n"
         "unless --drop-timers is given.\n";
}

}  // namespace

// Looks the first argument up in kCommands and hands on the rest: {"diff", "a", "b"} runs runDiff
// with {"a", "b"}, and its status is returned unchanged. The help and version words count only in
// first place; further on they reach the command as plain arguments.
int dispatch(const Args& argv, std::ostream& out, std::ostream& err) {
  // Has to come first, since the tests below read argv[0].
  if (argv.empty()) {
    printHelp(err);
    return 2;
  }
  if (argv[0] == "--help" || argv[0] == "-h" || argv[0] == "help") {
    printHelp(out);
    return 0;
  }
  if (argv[0] == "--version" || argv[0] == "-v") {
    out << "sendora-cli " << kVersion << "\n";
    return 0;
  }
  for (const Command& c : kCommands) {
    if (argv[0] != c.name) continue;
    try {
      // The copy is made inside the try, so running out of memory for it is reported too. A
      // command name alone gives an empty Args.
      return c.run(Args(argv.begin() + 1, argv.end()), out, err);
    } catch (const std::bad_alloc&) {
      // The readers refuse what no channel list reaches; this is the rest.
      err << "sendora-cli " << c.name << ": not enough memory\n";
      return 1;
    }
  }
  // Reached only when no name matched: a command that ran has already returned.
  err << "sendora-cli: unknown command '" << argv[0] << "'\n";
  printHelp(err);
  return 2;
}

}  // namespace sendora::cli
