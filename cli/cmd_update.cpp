// sendora-cli update: an open list refreshed from another list, then saved.
#include <ostream>

#include "cli/commands.h"
#include "model/channel_file.h"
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
  // The log is written before OUT, so that a log that cannot be written
  // fails the command before anything is saved.
  MergeResult r = MergeList(doc, files[1], opts, log);
  if (!r.status) {
    err << "sendora-cli update: " << r.status.message << "\n";
    return 1;
  }
  if (log.Write && !r.logWritten) {
    err << "sendora-cli update: " << r.message.english() << "\n";
    if (!r.logStatus.message.empty()) err << "sendora-cli update: " << r.logStatus.message << "\n";
    return 1;
  }
  if (Status st = SaveChannelFile(doc, files[2], false); !st) {
    err << "sendora-cli update: " << st.message << "\n";
    return 1;
  }
  out << UpdateCountsText(r).english() << "\n";
  return 0;
}

}  // namespace snd::cli
