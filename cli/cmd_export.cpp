// SPDX-License-Identifier: GPL-2.0-or-later
// sendora-cli export dvb2000 IN OUT
// sendora-cli export kaffeine IN OUT [--satellite POS=NAME]...
#include <optional>
#include <ostream>
#include <string>

#include "cli/command_document.h"
#include "cli/commands.h"
#include "export/dvb2000.h"
#include "export/kaffeine.h"
#include "model/io/channel_file.h"
#include "model/document/document.h"

namespace sendora::cli {

namespace {

constexpr const char* kUsage = "usage: sendora-cli export dvb2000 IN OUT\n"
                               "       sendora-cli export kaffeine IN OUT [--satellite POS=NAME]...\n";

int usage(std::ostream& err, const std::string& problem) {
  err << "sendora-cli: export: " << problem << "\n" << kUsage;
  return 2;
}

// "19.2E=Astra" or "S19.2E=Astra"; the position is what comes before the
// first "=", the name may be empty.
bool parseSatellite(const std::string& text, SatelliteNames& names) {
  size_t eq = text.find('=');
  if (eq == std::string::npos || eq == 0) return false;
  std::string position = text.substr(0, eq);
  if (position.size() > 1 && (position[0] == 'S' || position[0] == 's') && position[1] >= '0' && position[1] <= '9')
    position.erase(0, 1);
  std::string name = text.substr(eq + 1);
  // An entry added now stands behind the built-in one for the same position,
  // which is what "missing from the built-in table" asks for.
  names.add(std::move(position), name.empty() ? "?" : std::move(name));
  return true;
}

}  // namespace

int runExport(const Args& args, std::ostream& /*out*/, std::ostream& err) {
  if (args.size() < 3) return usage(err, "expected a format, IN and OUT");
  const std::string& format = args[0];
  const bool kaffeine = format == "kaffeine";
  if (!kaffeine && format != "dvb2000") return usage(err, "unknown format '" + format + "'");

  SatelliteNames names;
  for (size_t i = 3; i < args.size(); ++i) {
    if (!kaffeine) return usage(err, "unexpected argument '" + args[i] + "'");
    const std::string& a = args[i];
    std::string value;
    if (a == "--satellite") {
      if (i + 1 == args.size()) return usage(err, "--satellite needs POS=NAME");
      value = args[++i];
    } else if (a.rfind("--satellite=", 0) == 0) {
      value = a.substr(12);
    } else {
      return usage(err, "unexpected argument '" + a + "'");
    }
    if (!parseSatellite(value, names)) return usage(err, "--satellite needs POS=NAME, not '" + value + "'");
  }

  // An export is no channel list: written over IN it would take the list.
  if (sameFile(args[1], args[2])) return usage(err, "OUT " + args[2] + " is IN; name another file");

  CommandDocument held;

  Document& doc = held.document();
  if (Status s = loadChannelFile(doc, args[1]); !s) {
    err << "sendora-cli: " << s.message << "\n";
    return 1;
  }
  // A script is never asked: a position with no name is written without one.
  const TextQuestion noAnswer = [](const Message&, const Message&, const std::string&) {
    return std::optional<std::string>();
  };
  Status s = kaffeine ? exportKaffeine(doc, args[2], names, noAnswer) : exportDvb2000(doc, args[2]);
  if (!s) {
    err << "sendora-cli: " << s.message << "\n";
    return 1;
  }
  if (!s.notice.empty()) err << "sendora-cli: " << s.notice << "\n";
  return 0;
}

}  // namespace sendora::cli
