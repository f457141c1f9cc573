// SPDX-License-Identifier: GPL-2.0-or-later
// sendora-cli table IN: every node of a list with its fields and what the
// program derives from them, one tab-separated row per node.
#include <algorithm>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "cli/command_document.h"
#include "cli/commands.h"
#include "model/io/channel_file.h"
#include "model/format/channel_line.h"
#include "model/format/classify.h"
#include "model/document/document.h"
#include "model/format/params.h"

namespace sendora::cli {

namespace {

// The parameter letters' columns come from the letter table, in its order.
std::string header() {
  std::string h =
      "Depth\tIsGroup\tNumber\tName\tShortName\tProvider\tSource\tFrequency\tPolarisation\tSymbolRate\t"
      "VPID\tPCR\tAPIDs\tDPIDs\tTPID\tCAID\tSID\tNID\tTID\tRID\t";
  for (const ParamLetter& l : paramLetters()) {
    h += l.column;
    h += '\t';
  }
  h += "OtherParams\tIPTVParams\tMoreFields\tText\tImage\tType\tChannelID\tCASystems\tDelivery\tLanguages\n";
  return h;
}

// Bytes go out as they are; only the four that would break the table are escaped.
void appendEscaped(std::string& row, std::string_view text) {
  const auto plain = [](char c) { return c != '\\' && c != '\t' && c != '\n' && c != '\r'; };
  if (std::all_of(text.begin(), text.end(), plain)) {
    row += text;
    return;
  }
  for (char c : text) {
    switch (c) {
      case '\\': row += "\\\\"; break;
      case '\t': row += "\\t"; break;
      case '\n': row += "\\n"; break;
      case '\r': row += "\\r"; break;
      default: row += c;
    }
  }
}

class Row {
 public:
  Row& cell(std::string_view text) {
    sep();
    appendEscaped(m_row, text);
    return *this;
  }
  // A list of audio entries joined with ","; \N (unescaped) when there is none.
  Row& list(const PidEntries& list) {
    sep();
    if (!list) {
      m_row += "\\N";
      return *this;
    }
    for (auto it = list->begin(); it != list->end(); ++it) {
      if (it != list->begin()) m_row += ',';
      appendEscaped(m_row, *it);
    }
    return *this;
  }
  std::string& end() {
    m_row += '\n';
    return m_row;
  }

 private:
  void sep() {
    if (!m_first) m_row += '\t';
    m_first = false;
  }
  std::string m_row;
  bool m_first = true;
};

std::string rowOf(const Node& node) {
  const ChannelRecord& r = node.rec;
  Row row;
  row.cell(node.parent ? "1" : "0")
      .cell(r.isGroup ? "1" : "0")
      .cell(std::to_string(r.number))
      .cell(r.name())
      .cell(r.shortName())
      .cell(r.provider())
      .cell(r.source())
      .cell(r.frequency())
      .cell(r.polarisation())
      .cell(r.symbolRate())
      .cell(r.vpid())
      .cell(r.pcr())
      .list(r.apids())
      .list(r.dpids())
      .cell(r.tpid())
      .cell(r.caid())
      .cell(r.sid())
      .cell(r.nid())
      .cell(r.tid())
      .cell(r.rid());
  // A satellite field without S is DVB-S to VDR: its System reads 0.
  for (const ParamLetter& l : paramLetters())
    row.cell(l.field == Field::System ? systemAsVdr(r.source(), r.system()) : r.field(l.field));
  row.cell(r.otherParams())
      .cell(r.iptvParams())
      .cell(r.moreFields())
      .cell(node.text)
      .cell(std::to_string(node.image))
      .cell(channelTypeName(r))
      .cell(channelId(r))
      .cell(caSystemNames(r))
      .cell(deliverySystemName(r).value_or(""))
      .cell(audioLanguages(r));
  return std::move(row.end());
}

void writeRows(const Document& doc, std::ostream& out) {
  doc.forEach([&](const Node& node) {
    const std::string row = rowOf(node);
    out.write(row.data(), std::streamsize(row.size()));
  });
}

}  // namespace

int runTable(const Args& args, std::ostream& out, std::ostream& err) {
  for (const std::string& arg : args) {
    if (arg.size() > 1 && arg[0] == '-') {
      err << "sendora-cli table: unknown option '" << arg << "'\nUsage: sendora-cli table IN\n";
      return 2;
    }
  }
  if (args.size() != 1) {
    err << "Usage: sendora-cli table IN\n";
    return 2;
  }

  CommandDocument held;

  Document& doc = held.document();
  doc.resetCurrentGroup();
  if (Status st = loadChannelFile(doc, args[0]); !st) {
    err << st.message << "\n";
    return 1;
  }
  out << header();
  writeRows(doc, out);
  out.flush();
  if (!out) {
    err << "sendora-cli table: could not write the table\n";
    return 1;
  }
  return 0;
}

}  // namespace sendora::cli
