// SPDX-License-Identifier: GPL-2.0-or-later
// sendora-cli update: an open list refreshed from another list, then saved.
// Like the window it does not silently delete a channel a timer uses:
// without --drop-timers it names those timers and writes nothing.
#include <optional>
#include <ostream>

#include "cli/command_document.h"
#include "cli/commands.h"
#include "model/io/channel_file.h"
#include "model/io/textio.h"
#include "model/merge/update_merge.h"

namespace sendora::cli {

namespace {

const char kUpdateUsage[] =
    "usage: sendora-cli update IN OTHER OUT [--tv] [--radio] [--other] [--pay] [--keep-old] [--log FILE] "
    "[--timers FILE] [--drop-timers]\n";

}  // namespace

int runUpdate(const Args& args, std::ostream& out, std::ostream& err) {
  std::vector<std::string> files;
  UpdateOptions opts;
  opts.tv = opts.radio = opts.other = false;
  bool anyType = false;
  UpdateLogOptions log;
  log.write = false;
  std::optional<std::string> timersPath;
  bool dropTimers = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--drop-timers") {
      dropTimers = true;
    } else if (a == "--timers") {
      if (i + 1 >= args.size() || args[i + 1].empty() || timersPath) {
        err << "sendora-cli update: --timers needs a file name, once\n" << kUpdateUsage;
        return 2;
      }
      timersPath = args[++i];
    } else if (a == "--tv") {
      opts.tv = anyType = true;
    } else if (a == "--radio") {
      opts.radio = anyType = true;
    } else if (a == "--other") {
      opts.other = anyType = true;
    } else if (a == "--pay") {
      opts.freeAndPay = true;
    } else if (a == "--keep-old") {
      opts.deleteOld = false;
    } else if (a == "--log") {
      if (i + 1 >= args.size() || args[i + 1].empty()) {
        err << "sendora-cli update: --log needs a file name\n" << kUpdateUsage;
        return 2;
      }
      log.write = true;
      log.path = args[++i];
    } else if (a.size() > 1 && a[0] == '-') {
      err << "sendora-cli update: unknown option '" << a << "'\n" << kUpdateUsage;
      return 2;
    } else {
      files.push_back(a);
    }
  }
  if (files.size() != 3) {
    err << kUpdateUsage;
    return 2;
  }
  if (!anyType) opts.tv = opts.radio = true;  // the dialog starts with "TV" and "Radio"
  if (log.write) {
    // Also through a symlink, one whose file is not there yet included.
    for (const std::string& list : files) {
      if (sameFile(log.path, list)) {
        err << "sendora-cli update: --log " << log.path << " is " << list
            << ", which the log would replace; name another file\n" << kUpdateUsage;
        return 2;
      }
    }
  }

  CommandDocument held;

  Document& doc = held.document();
  if (Status st = loadChannelFile(doc, files[0]); !st) {
    err << "sendora-cli update: " << st.message << "\n";
    return 1;
  }
  CommandTimers timers;
  if (!dropTimers) {
    if (Status st = loadCommandTimers(timersPath, files[0], timers); !st) {
      err << "sendora-cli update: " << st.message << "\n";
      return 1;
    }
  }
  UpdatePlan plan = planUpdateFromFile(doc, files[1], opts, log.write);
  if (!plan.status) {
    err << "sendora-cli update: " << plan.status.message << "\n";
    return 1;
  }
  if (!timers.timers.timers.empty() && !plan.deleting.empty() &&
      refuseTimerLoss("update", doc, timers, {plan.deleting.begin(), plan.deleting.end()}, err))
    return 3;
  // The log is written below, beside the list.
  MergeResult r = applyUpdate(doc, std::move(plan));
  if (!r.status) {
    err << "sendora-cli update: " << r.status.message << "\n";
    return 1;
  }
  // OUT and the log are both written in full beside their targets before
  // either replaces anything: a command that fails changes neither.
  auto fail = [&err](const Status& st) {
    err << "sendora-cli update: " << st.message << "\n";
    return 1;
  };
  AtomicFile outFile;
  AtomicFile logFile;
  if (Status st = outFile.open(files[2]); !st) return fail(st);
  auto failLog = [&](const Status& st) {
    const size_t slash = log.path.rfind('/');
    err << "sendora-cli update: Failed to write log to "
        << (slash == std::string::npos ? std::string("./") : log.path.substr(0, slash + 1)) << "\n";
    return fail(st);
  };
  // The log is a new file: whatever is under its name (a file someone
  // planted, a symlink) is replaced, never written into or through.
  if (log.write) {
    if (Status st = logFile.open(log.path, Links::Replace); !st) return failLog(st);
  }
  if (Status st = writeDocument(outFile, doc); !st) return fail(st);
  if (log.write) {
    std::string text;
    for (const std::string& line : r.log) text.append(line).append("\n");
    if (Status st = logFile.write(text); !st) return failLog(st);
  }
  Status saved = outFile.commit();
  if (!saved) return fail(saved);
  if (!saved.notice.empty()) err << "sendora-cli update: " << saved.notice << "\n";
  if (log.write) {
    Status logged = logFile.commit();
    if (!logged) return failLog(logged);
    if (!logged.notice.empty()) err << "sendora-cli update: " << logged.notice << "\n";
  }
  out << updateCountsText(r).english() << "\n";
  return 0;
}

}  // namespace sendora::cli
