// sendora-cli check IN: what VDR will make of IN once it is written as the
// editor writes it. One line per problem; exit 3 when there is any.
#include <ostream>
#include <string>

#include "cli/commands.h"
#include "model/channel_file.h"
#include "model/vdr_check.h"

namespace snd::cli {

namespace {

// Tabs and line ends inside a cell would break the columns.
std::string Cell(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '\\': out += "\\\\"; break;
      case '\t': out += "\\t"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      default: out += c;
    }
  }
  return out;
}

}  // namespace

int RunCheck(const Args& args, std::ostream& out, std::ostream& err) {
  if (args.size() != 1 || args[0].empty() || (args[0].size() > 1 && args[0][0] == '-')) {
    err << "Usage: sendora-cli check IN\n";
    return 2;
  }
  Document doc;
  if (Status s = LoadChannelFile(doc, args[0]); !s) {
    err << s.message << "\n";
    return 1;
  }
  std::vector<VdrProblem> problems = CheckForVdr(doc);
  std::string text;
  for (const VdrProblem& p : problems) {
    text += std::to_string(p.line);
    text += '\t';
    text += VdrProblemKindName(p.kind);
    text += '\t';
    text += Cell(p.node ? std::string_view(p.node->Text) : std::string_view());
    text += '\t';
    text += Cell(p.reason.english());
    text += '\n';
  }
  out << text;
  out.flush();
  if (!out) {
    err << "sendora-cli: could not write the output\n";
    return 1;
  }
  return problems.empty() ? 0 : 3;
}

}  // namespace snd::cli
