// sendora-cli table IN: every node of a list with its fields and what the
// program derives from them, one tab-separated row per node.
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "cli/commands.h"
#include "model/channel_file.h"
#include "model/channel_line.h"
#include "model/classify.h"
#include "model/document.h"
#include "model/params.h"

namespace snd::cli {

namespace {

// The parameter letters' columns come from the letter table, in its order.
std::string Header() {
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
void AppendEscaped(std::string& row, std::string_view text) {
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
  Row& Cell(std::string_view text) {
    Sep();
    AppendEscaped(row_, text);
    return *this;
  }
  // A list of audio entries joined with ","; \N (unescaped) when there is none.
  Row& List(const std::optional<PidList>& list) {
    Sep();
    if (!list) {
      row_ += "\\N";
      return *this;
    }
    for (size_t i = 0; i < list->size(); ++i) {
      if (i) row_ += ',';
      AppendEscaped(row_, (*list)[i]);
    }
    return *this;
  }
  std::string& End() {
    row_ += '\n';
    return row_;
  }

 private:
  void Sep() {
    if (!first_) row_ += '\t';
    first_ = false;
  }
  std::string row_;
  bool first_ = true;
};

std::string RowOf(const Node& node) {
  const sndChannels& r = node.Rec;
  Row row;
  row.Cell(node.Parent ? "1" : "0")
      .Cell(r.IsGroup ? "1" : "0")
      .Cell(std::to_string(r.Number))
      .Cell(r.Name)
      .Cell(r.ShortName)
      .Cell(r.Provider)
      .Cell(r.Source)
      .Cell(r.Frequency)
      .Cell(r.Polarisation)
      .Cell(r.SymbolRate)
      .Cell(r.VPID)
      .Cell(r.PCR)
      .List(r.APIDs)
      .List(r.DPIDs)
      .Cell(r.TPID)
      .Cell(r.CAID)
      .Cell(r.SID)
      .Cell(r.NID)
      .Cell(r.TID)
      .Cell(r.RID);
  for (const ParamLetter& l : paramLetters()) row.Cell(r.*l.field);
  row.Cell(r.otherParams)
      .Cell(r.IPTVParams)
      .Cell(r.moreFields)
      .Cell(node.Text)
      .Cell(std::to_string(node.Image))
      .Cell(ChannelTypeName(r))
      .Cell(ChannelID(r))
      .Cell(CASystemNames(r))
      .Cell(DeliverySystemName(r).value_or(""))
      .Cell(AudioLanguages(r));
  return std::move(row.End());
}

}  // namespace

int RunTable(const Args& args, std::ostream& out, std::ostream& err) {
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

  Document doc;
  doc.ResetCurrentGroup();
  if (Status st = LoadChannelFile(doc, args[0]); !st) {
    err << st.message << "\n";
    return 1;
  }
  out << Header();
  doc.ForEach([&out](const Node& node) { out << RowOf(node); });
  out.flush();
  if (!out) {
    err << "sendora-cli table: could not write the table\n";
    return 1;
  }
  return 0;
}

}  // namespace snd::cli
