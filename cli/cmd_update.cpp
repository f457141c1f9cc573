// sendora-cli update: an open list refreshed from another list, then saved.
#include <ostream>

#include "cli/commands.h"
#include "model/channel_file.h"
#include "model/textio.h"
#include "model/update_merge.h"

namespace snd::cli {

namespace {

const char kUpdateUsage[] =
    "usage: sendora-cli update IN OTHER OUT [--tv] [--radio] [--other] [--pay] [--keep-old] [--log FILE]\n";

}  // namespace

int RunUpdate(const Args& args, std::ostream& out, std::ostream& err) {
  std::vector<std::string> files;
  UpdateOptions opts;
  opts.TV = opts.Radio = opts.Other = false;
  bool anyType = false;
  UpdateLogOptions log;
  log.Write = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--tv") {
      opts.TV = anyType = true;
    } else if (a == "--radio") {
      opts.Radio = anyType = true;
    } else if (a == "--other") {
      opts.Other = anyType = true;
    } else if (a == "--pay") {
      opts.FreeAndPay = true;
    } else if (a == "--keep-old") {
      opts.Delete = false;
    } else if (a == "--log") {
      if (i + 1 >= args.size() || args[i + 1].empty()) {
        err << "sendora-cli update: --log needs a file name\n" << kUpdateUsage;
        return 2;
      }
      log.Write = true;
      log.Path = args[++i];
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
  if (!anyType) opts.TV = opts.Radio = true;  // the dialog starts with "TV" and "Radio"

  Document doc;
  if (Status st = LoadChannelFile(doc, files[0]); !st) {
    err << "sendora-cli update: " << st.message << "\n";
    return 1;
  }
  UpdateLogOptions noLog;
  noLog.Write = false;
  MergeResult r = MergeList(doc, files[1], opts, noLog);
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
    const size_t slash = log.Path.rfind('/');
    err << "sendora-cli update: Failed to write log to "
        << (slash == std::string::npos ? std::string("./") : log.Path.substr(0, slash + 1)) << "\n";
    return fail(st);
  };
  if (log.Write) {
    if (Status st = logFile.open(log.Path, isDefaultLogPath(log.Path) ? Links::Replace : Links::Follow); !st)
      return failLog(st);
  }
  if (Status st = outFile.write(FormatDocument(doc, false)); !st) return fail(st);
  if (log.Write) {
    std::string text;
    for (const std::string& line : r.log) text += line + "\n";
    if (Status st = logFile.write(text); !st) return failLog(st);
  }
  Status saved = outFile.commit();
  if (!saved) return fail(saved);
  if (!saved.notice.empty()) err << "sendora-cli update: " << saved.notice << "\n";
  if (log.Write) {
    Status logged = logFile.commit();
    if (!logged) return failLog(logged);
    if (!logged.notice.empty()) err << "sendora-cli update: " << logged.notice << "\n";
  }
  out << updateCountsText(r).english() << "\n";
  return 0;
}

}  // namespace snd::cli
