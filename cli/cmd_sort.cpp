// sendora-cli sort: a list imported regrouped and sorted, then saved.
#include <ostream>

#include "cli/commands.h"
#include "model/channel_file.h"
#include "model/sorted_import.h"

namespace snd::cli {

namespace {

const char kSortUsage[] =
    "usage: sendora-cli sort IN OUT [--tv] [--radio] [--data] [--fta-only] [--by-sat] [--by-type]\n"
    "                        [--by-provider | --by-frequency] [--separators] [--sort]\n";

}  // namespace

int RunSort(const Args& args, std::ostream& /*out*/, std::ostream& err) {
  std::vector<std::string> files;
  SortOptions opts;
  opts.Accepted = true;
  opts.ImportTV = false;
  bool anyKind = false;
  for (const std::string& a : args) {
    if (a == "--tv") {
      opts.ImportTV = anyKind = true;
    } else if (a == "--radio") {
      opts.ImportRadio = anyKind = true;
    } else if (a == "--data") {
      opts.ImportData = anyKind = true;
    } else if (a == "--fta-only") {
      opts.FTAOnly = true;
    } else if (a == "--by-sat") {
      opts.BySat = true;
    } else if (a == "--by-type") {
      opts.ByType = true;
    } else if (a == "--by-provider") {
      opts.ByProvider = true;
    } else if (a == "--by-frequency") {
      opts.ByFrequency = true;
    } else if (a == "--separators") {
      opts.GroupSeparators = true;
    } else if (a == "--sort") {
      opts.DoSort = true;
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
  if (opts.ByProvider && opts.ByFrequency) {
    err << "sendora-cli sort: --by-provider and --by-frequency exclude each other\n" << kSortUsage;
    return 2;
  }
  if (!anyKind) opts.ImportTV = true;  // the dialog starts with "TV" alone

  Document doc;
  const SortedImport hook = MakeSortedImport(opts);
  if (Status st = LoadChannelFile(doc, files[0], &hook); !st) {
    err << "sendora-cli sort: " << st.message << "\n";
    return 1;
  }
  const Status saved = SaveChannelFile(doc, files[1], false);
  if (!saved) {
    err << "sendora-cli sort: " << saved.message << "\n";
    return 1;
  }
  if (!saved.notice.empty()) err << "sendora-cli sort: " << saved.notice << "\n";
  return 0;
}

}  // namespace snd::cli
