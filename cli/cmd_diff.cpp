// SPDX-License-Identifier: GPL-2.0-or-later
// sendora-cli diff OLD NEW: what changed from one list to the other, by
// channel ID, one tab-separated line per difference.
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "cli/command_document.h"
#include "cli/commands.h"
#include "model/io/channel_file.h"
#include "model/merge/compare.h"
#include "model/document/document.h"

namespace sendora::cli {

namespace {

// Checks the arguments before touching a file, loads the older list and then the newer, and hands
// both to compareLists. lineOf turns each difference into one row, passing the values after the
// change name through appendCell. The rows gather in one string that is written only at the end,
// so a failed load leaves the output empty; messages go to err.
constexpr const char* kUsage = "Usage: sendora-cli diff OLD NEW\n";

// Bytes go out as they are; only what would break a line of the output is escaped.
void appendCell(std::string& line, std::string_view text) {
  // The tab goes before the cell, so an empty text still holds its column.
  line += '\t';
  for (char c : text) {
    switch (c) {
      // The backslash is escaped too, or a literal "\t" in a name would look like an escaped tab.
      case '\\': line += "\\\\"; break;
      case '\t': line += "\\t"; break;
      case '\n': line += "\\n"; break;
      case '\r': line += "\\r"; break;
      default: line += c;
    }
  }
}

// A channel outside any group gives an empty text, and so an empty cell.
std::string_view groupTextOfChannel(const Node* node) {
  if (!node || !node->parent) return {};
  return node->parent->text;
}

// The columns depend on the change. An added entry is read only through d.after and a removed one
// only through d.before.
std::string lineOf(const ListDifference& d) {
  std::string line(listChangeName(d.change));
  const auto number = [&](size_t n) { appendCell(line, std::to_string(n)); };
  switch (d.change) {
    case ListChange::Added:
      number(d.afterLine);
      appendCell(line, d.id);
      appendCell(line, d.after->rec.name());
      break;
    case ListChange::Removed:
      number(d.beforeLine);
      appendCell(line, d.id);
      appendCell(line, d.before->rec.name());
      break;
    case ListChange::Changed: {
      number(d.beforeLine);
      number(d.afterLine);
      appendCell(line, d.id);
      std::string fields;
      for (std::string_view f : d.fields) {
        // Joins the field names into one cell, as in "a,b", so the number of columns stays fixed.
        if (!fields.empty()) fields += ',';
        fields += f;
      }
      appendCell(line, fields);
      break;
    }
    case ListChange::Moved:
      number(d.beforeLine);
      number(d.afterLine);
      appendCell(line, d.id);
      appendCell(line, groupTextOfChannel(d.before));
      appendCell(line, groupTextOfChannel(d.after));
      break;
    case ListChange::GroupAdded:
      number(d.afterLine);
      appendCell(line, d.after->text);
      break;
    case ListChange::GroupRemoved:
      number(d.beforeLine);
      appendCell(line, d.before->text);
      break;
  }
  line += '\n';
  return line;
}

}  // namespace

int runDiff(const Args& args, std::ostream& out, std::ostream& err) {
  std::vector<std::string> paths;
  for (const std::string& arg : args) {
    // A lone "-" passes as a path.
    if (arg.size() > 1 && arg[0] == '-') {
      err << "sendora-cli diff: unknown option '" << arg << "'\n" << kUsage;
      return 2;
    }
    paths.push_back(arg);
  }
  if (paths.size() != 2) {
    err << kUsage;
    return 2;
  }
  CommandDocument older;
  CommandDocument newer;
  for (auto [doc, path] : {std::pair{&older.document(), &paths[0]}, std::pair{&newer.document(), &paths[1]}}) {
    doc->resetCurrentGroup();
    if (Status st = loadChannelFile(*doc, *path); !st) {
      err << st.message << "\n";
      return 1;
    }
  }
  const std::vector<ListDifference> differences = compareLists(older.document(), newer.document());
  std::string text;
  for (const ListDifference& d : differences) text += lineOf(d);
  out << text;
  // Flushes before the test, so that a write error held back by buffering still shows in the exit
  // code.
  out.flush();
  if (!out) {
    err << "sendora-cli diff: could not write the differences\n";
    return 1;
  }
  // 3 tells a script that the lists differ, apart from 1 for a failed load or write and 2 for
  // wrong usage.
  return differences.empty() ? 0 : 3;
}

}  // namespace sendora::cli
