// SPDX-License-Identifier: GPL-2.0-or-later
// sendora-cli sort: a list imported regrouped and sorted, then saved.
#include <ostream>

#include "cli/command_document.h"
#include "cli/commands.h"
#include "model/io/channel_file.h"
#include "model/merge/sorted_import.h"
#include "model/io/textio.h"

namespace sendora::cli {

namespace {

// Filters, regroups and sorts a channel list on its way into the document, then writes the result
// to a second file. The options fill one SortOptions; a plan is made with it from the raw lines of
// the input, and the loader gets that plan as a hook. The plan's summary is kept to tell at the
// end which lines were left out. Wrong arguments end with exit status 2, a failed read, load or
// save with 1; leaving channels out is still 0.
const char kSortUsage[] =
    "usage: sendora-cli sort IN OUT [--tv] [--radio] [--data] [--fta-only] [--by-sat] [--by-type]\n"
    "                        [--by-provider | --by-frequency] [--separators] [--sort]\n";

}  // namespace

int runSort(const Args& args, std::ostream& out, std::ostream& err) {
  std::vector<std::string> files;
  SortOptions opts;
  opts.accepted = true;
  // TV starts switched off so that --radio alone does not bring TV along; it comes back after the
  // loop when no kind was named.
  opts.importTv = false;
  bool anyKind = false;
  for (const std::string& a : args) {
    if (a == "--tv") {
      opts.importTv = anyKind = true;
    } else if (a == "--radio") {
      opts.importRadio = anyKind = true;
    } else if (a == "--data") {
      opts.importData = anyKind = true;
    } else if (a == "--fta-only") {
      opts.ftaOnly = true;
    } else if (a == "--by-sat") {
      opts.bySat = true;
    } else if (a == "--by-type") {
      opts.byType = true;
    } else if (a == "--by-provider") {
      opts.byProvider = true;
    } else if (a == "--by-frequency") {
      opts.byFrequency = true;
    } else if (a == "--separators") {
      opts.groupSeparators = true;
    } else if (a == "--sort") {
      opts.doSort = true;
    } else if (a.size() > 1 && a[0] == '-') {
      err << "sendora-cli sort: unknown option '" << a << "'\n" << kSortUsage;
      return 2;
    } else {
      files.push_back(a);
    }
  }
  if (files.size() != 2) {
    err << kSortUsage;
    return 2;
  }
  // Tested after the loop, so it does not matter which of the two options came first.
  if (opts.byProvider && opts.byFrequency) {
    err << "sendora-cli sort: --by-provider and --by-frequency exclude each other\n" << kSortUsage;
    return 2;
  }
  if (!anyKind) opts.importTv = true;  // the dialog starts with "TV" alone

  CommandDocument held;

  Document& doc = held.document();
  FileBytes bytes;
  if (Status st = readWholeFile(files[0], bytes); !st) {
    err << "sendora-cli sort: " << st.message << "\n";
    return 1;
  }
  // The plan and the load below work on the same bytes, read once, so both see the same lines even
  // if the file changes meanwhile.
  const SortedImportPlan plan = planSortedImport(splitLines(bytes), opts);
  // A reference into plan, read again after the save: plan has to live until the end.
  const SortedImportSummary& summary = plan.summary;
  const SortedImport hook = applyingSortedImport(plan);
  if (!loadChannelText(doc, bytes, &hook)) {
    err << "sendora-cli sort: Could not open " << files[0] << ": not enough memory for the list\n";
    return 1;
  }
  const Status saved = saveChannelFile(doc, files[1]);
  if (!saved) {
    err << "sendora-cli sort: " << saved.message << "\n";
    return 1;
  }
  if (!saved.notice.empty()) err << "sendora-cli sort: " << saved.notice << "\n";
  // What the options left out, as the window says after a sorted open.
  if (summary.leftOut() != 0) {
    out << summary.leftOut() << " of the " << summary.channelLines << " channel lines were left out:";
    const char* sep = " ";
    // Skips zero counts and puts the comma only between entries, by changing sep after the first
    // one. Counts of 3, 0, 0 and 2 give "3 TV channels (no --tv), 2 encrypted channels
    // (--fta-only)".
    auto add = [&](size_t count, const char* why) {
      if (count == 0) return;
      out << sep << count << ' ' << why;
      sep = ", ";
    };
    add(summary.leftOutByKind[LineKind::Tv], "TV channels (no --tv)");
    add(summary.leftOutByKind[LineKind::Radio], "radio channels (no --radio)");
    add(summary.leftOutByKind[LineKind::Data], "data channels (no --data)");
    add(summary.encrypted, "encrypted channels (--fta-only)");
    out << "\n";
  }
  return 0;
}

}  // namespace sendora::cli
