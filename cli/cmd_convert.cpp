// SPDX-License-Identifier: GPL-2.0-or-later
// sendora-cli convert IN OUT [--old]: open a list as "Open" does and write it
// as "Save" does, or in the older form of the "VDR < 1.7" export.
#include <ostream>
#include <string>
#include <vector>

#include "cli/command_document.h"
#include "cli/commands.h"
#include "model/io/channel_file.h"
#include "model/document/document.h"

namespace sendora::cli {

int runConvert(const Args& args, std::ostream& /*out*/, std::ostream& err) {
  LineForm form = LineForm::Current;
  std::vector<std::string> paths;
  for (const std::string& arg : args) {
    if (arg == "--old") {
      form = LineForm::BeforeVdr17;
    } else if (arg.size() > 1 && arg[0] == '-') {
      err << "sendora-cli convert: unknown option '" << arg << "'\nUsage: sendora-cli convert IN OUT [--old]\n";
      return 2;
    } else {
      paths.push_back(arg);
    }
  }
  if (paths.size() != 2) {
    err << "Usage: sendora-cli convert IN OUT [--old]\n";
    return 2;
  }

  CommandDocument held;

  Document& doc = held.document();
  doc.resetCurrentGroup();
  if (Status st = loadChannelFile(doc, paths[0]); !st) {
    err << st.message << "\n";
    return 1;
  }
  // The writer replaces OUT only once the new content is complete.
  const Status saved = saveChannelFile(doc, paths[1], form);
  if (!saved) {
    err << saved.message << "\n";
    return 1;
  }
  if (!saved.notice.empty()) err << saved.notice << "\n";
  return 0;
}

}  // namespace sendora::cli
