// SPDX-License-Identifier: GPL-2.0-or-later
// sendora-cli remove IN OUT (--kind tv|radio|data|encrypted | --source SRC)
// [--timers FILE] [--drop-timers]: the editor's "Remove ..." on a list, for
// scripts. Like the window it does not silently take away a channel a timer
// uses: without --drop-timers it names those timers and writes nothing.
#include <optional>
#include <ostream>
#include <string>

#include "cli/command_document.h"
#include "cli/commands.h"
#include "model/io/channel_file.h"
#include "model/document/document.h"
#include "model/document/drag_drop.h"
#include "model/format/channel_record.h"

namespace sendora::cli {

namespace {

// Takes the channels of one kind or one source out of a list and saves the rest. All arguments are
// checked before the input is loaded; the removal is then planned on the loaded document, held
// against the timers, applied and saved, in that order, so a refusal returns while OUT is still
// untouched. Exit status 2 means wrong arguments, 1 a file that could not be loaded or saved, 3
// timers that would lose their channel.
int usage(std::ostream& err, const std::string& why) {
  err << "sendora-cli remove: " << why << "\n"
      << "Usage: sendora-cli remove IN OUT (--kind tv|radio|data|encrypted | --source SRC) [--timers FILE] "
         "[--drop-timers]\n";
  return 2;
}

}  // namespace

int runRemove(const Args& args, std::ostream& out, std::ostream& err) {
  std::vector<std::string> files;
  std::optional<ChannelKind> kind;
  std::optional<std::string> source;
  std::optional<std::string> timersPath;
  bool dropTimers = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--drop-timers") {
      dropTimers = true;
    } else if (a == "--timers") {
      if (i + 1 >= args.size() || args[i + 1].empty()) return usage(err, "--timers needs a file name");
      if (timersPath) return usage(err, "give --timers once");
      timersPath = args[++i];
    } else if (a == "--kind" || a == "--source") {
      if (i + 1 >= args.size()) return usage(err, a + " needs a value");
      // One test covers both options: a second --kind, a second --source or a mix of the two ends
      // here. Together with the check for neither after the loop, it leaves exactly one of kind
      // and source set, which the choices further down rely on when they dereference source.
      if (kind || source) return usage(err, "give either --kind or --source, once");
      const std::string& value = args[++i];
      if (a == "--kind") {
        kind = channelKindFromName(value);
        if (!kind) return usage(err, "unknown kind '" + value + "'");
      } else {
        if (value.empty()) return usage(err, "the source must not be empty");
        source = value;
      }
    } else if (a.size() > 1 && a[0] == '-' && a[1] == '-') {
      return usage(err, "unknown option '" + a + "'");
    } else {
      files.push_back(a);
    }
  }
  if (files.size() != 2) return usage(err, "needs an input and an output file");
  if (!kind && !source) return usage(err, "needs --kind or --source");

  CommandDocument held;

  Document& doc = held.document();
  if (Status st = loadChannelFile(doc, files[0]); !st) {
    err << st.message << "\n";
    return 1;
  }
  if (source) {
    // Sources are upper-cased on reading; take the list's own spelling.
    bool found = false;
    for (const std::string& s : collectSources(doc)) {
      // Both sides are upper-cased, so s19.2e on the command line finds S19.2E in the list.
      if (upperAscii(s) == upperAscii(*source)) {
        source = s;
        found = true;
        break;
      }
    }
    // No match is a message, not a failure: the run goes on with the source as typed.
    if (!found) err << "sendora-cli remove: no channel of " << files[0] << " has the source '" << *source << "'\n";
  }
  const RemovalPlan plan = kind ? planRemoveKind(doc, *kind) : planRemoveSource(doc, *source);
  // With --drop-timers the timers file is not even read, so one that fails to load cannot stop the
  // command.
  if (!dropTimers) {
    CommandTimers timers;
    if (Status st = loadCommandTimers(timersPath, files[0], timers); !st) {
      err << st.message << "\n";
      return 1;
    }
    if (!timers.timers.timers.empty() && !plan.channels.empty() &&
        refuseTimerLoss("remove", doc, timers, {plan.channels.begin(), plan.channels.end()}, err))
      return 3;
  }
  // Must stay behind the timer check, which looks at the planned nodes while they are still in the
  // document.
  const size_t removed = applyRemoval(doc, plan, kind ? removeKindLabel(*kind) : removeSourceLabel(*source));
  const Status saved = saveChannelFile(doc, files[1]);
  if (!saved) {
    err << saved.message << "\n";
    return 1;
  }
  if (!saved.notice.empty()) err << saved.notice << "\n";
  out << "Removed " << removed << (removed == 1 ? " channel" : " channels") << "; left: " << doc.countsText().english() << "\n";
  return 0;
}

}  // namespace sendora::cli
