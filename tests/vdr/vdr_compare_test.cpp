// SPDX-License-Identifier: GPL-2.0-or-later
// The VDR check against the real thing: Debian's VDR runs headless on
// loopback with throw-away folders and the project's test plugin; for every
// list (fixtures, generated lists with every kind of bad line, the real lists
// of the corpus, lists libdvbv5 writes, each as read and as the editor writes
// it in the current and the older form) VDR says over
// SVDRP how it reads each line, and its own loader shows what it keeps.
// The lines VDR refuses or deletes must be exactly those the checker reports.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <unordered_set>
#include <vector>

#include "bench/generate.h"
#include "model/io/channel_file.h"
#include "model/format/channel_line.h"
#include "model/document/document.h"
#include "model/document/field_edit.h"
#include "model/format/params.h"
#include "model/io/textio.h"
#include "model/vdr/svdrp_plan.h"
#include "model/vdr/vdr_check.h"
#include "model/vdr/vdr_timers.h"
#include "tests/vdr/shared_vdr.h"

namespace sendora {
namespace {

namespace fs = std::filesystem;

using testing_vdr::fileText;
using testing_vdr::putFileText;
using testing_vdr::SharedVdr;

// Splits at each colon and keeps empty fields: "a::b" gives three. The result has at least one
// element, even for an empty line.
std::vector<std::string> fields(std::string_view line) {
  std::vector<std::string> out;
  size_t start = 0;
  for (;;) {
    size_t p = line.find(':', start);
    out.emplace_back(line.substr(start, p == std::string_view::npos ? std::string_view::npos : p - start));
    if (p == std::string_view::npos) return out;
    start = p + 1;
  }
}

// What a clean-looking number field means (blank or missing: 0).
long long numberOf(const std::vector<std::string>& f, size_t i) {
  if (i >= f.size()) return 0;
  const std::string& t = f[i];
  // Checked apart from the parsing so that a blank field counts the same as a missing one. A list
  // line that leaves a number out then equals VDR's text, which writes 0.
  if (t.find_first_not_of(" \t") == std::string::npos) return 0;
  return std::strtoll(t.c_str(), nullptr, 10);
}
// Gives degrees, with west negative, so that "S5W" and "S5.0W" both become -5. In "19.2E" strtod
// stops before the E, because no digits follow that could make it an exponent. Sources other than
// satellites give 0, which is why lossBetween() checks for the S first.
double positionOf(const std::string& s) {
  if (s.size() < 2 || s[0] != 'S') return 0;
  double v = std::strtod(s.c_str() + 1, nullptr);
  return s.back() == 'W' ? -v : v;
}
// Reads the IDs as hexadecimal and writes them in decimal, so that letter case and leading zeros
// make no difference: "1702,17FF" and "1702,17ff" both give "5890,6143,".
std::string caList(const std::string& field) {
  std::string out;
  std::stringstream ss(field);
  std::string id;
  while (std::getline(ss, id, ',')) {
    unsigned long v = std::strtoul(id.c_str(), nullptr, 16);
    out += std::to_string(v) + ",";
  }
  return out;
}

// What an audio list means: PID, language, type (the default when none).
std::string audioMeaning(const std::string& list, int defaultType) {
  std::string out;
  std::stringstream ss(list);
  std::string entry;
  while (std::getline(ss, entry, ',')) {
    long pid = std::strtol(entry.c_str(), nullptr, 10);
    // Entries without a usable PID, such as the empty one in "abc,,0", are left out on both sides,
    // so dropping them does not count as a loss.
    if (pid == 0) continue;
    size_t eq = entry.find('='), at = entry.find('@');
    // The language runs from "=" to "@" or to the end. In "102=deu@3" the signs stand at 3 and 7,
    // so three characters are taken; with default type 4, "102=deu@3,103" becomes
    // "102=deu@3,103=@4,".
    std::string lang = eq == std::string::npos ? "" : entry.substr(eq + 1, at == std::string::npos ? at : at - eq - 1);
    long type = at == std::string::npos ? defaultType : std::strtol(entry.c_str() + at + 1, nullptr, 10);
    out += std::to_string(pid) + "=" + lang + "@" + std::to_string(type) + ",";
  }
  return out;
}
std::string videoMeaning(const std::string& field) {
  long vpid = std::strtol(field.c_str(), nullptr, 10);
  size_t plus = field.find('+'), eq = field.find('=');
  // A plus sign counts only before the equals sign; after it, it belongs to the type and names no
  // PCR PID.
  long ppid = plus == std::string::npos || (eq != std::string::npos && eq < plus)
                  ? 0
                  : std::strtol(field.c_str() + plus + 1, nullptr, 10);
  long type = eq == std::string::npos ? 0 : std::strtol(field.c_str() + eq + 1, nullptr, 10);
  // Fills in what a line may leave out: no PCR PID means the video PID, and a video PID without a
  // type means type 2. So "101" and "101+101=2" are equal, while "0" stays "0+0=0".
  if (!ppid) ppid = vpid;
  if (vpid && !type) type = 2;
  return std::to_string(vpid) + "+" + std::to_string(ppid) + "=" + std::to_string(type);
}
// Name, short name and provider as VDR splits the name field.
std::string nameMeaning(std::string field) {
  std::string provider;
  size_t semi = field.find(';');
  // The provider is cut off first, at the first semicolon, so that a comma in it is not taken for
  // the one before the short name. That one is the last comma left: "A,B,C;D;E" gives "A,B|C|D;E".
  if (semi != std::string::npos) provider = field.substr(semi + 1), field.erase(semi);
  std::string shortName;
  size_t comma = field.rfind(',');
  if (comma != std::string::npos) shortName = field.substr(comma + 1), field.erase(comma);
  return field + "|" + shortName + "|" + provider;
}

// Where VDR's text of a channel has lost what the line says. Empty when
// nothing was lost; the spelling of what is kept may differ.
std::string lossBetween(const std::string& ours, const std::string& vdrs) {
  std::vector<std::string> a = fields(ours), b = fields(vdrs);
  // The nine fields up to the CA are read by index below, and VDR's text must have the full
  // thirteen. Our line may end after the CA, since numberOf() takes missing fields as 0.
  if (a.size() < 9 || b.size() < 13) return "field count";
  if (nameMeaning(a[0]) != nameMeaning(b[0])) return "name";
  if (numberOf(a, 1) != numberOf(b, 1)) return "frequency";
  // Parameters are compared as text, so even another order or letter case counts as a loss and has
  // to be reported by the checker as a change.
  if (a[2] != b[2]) return "parameters";
  // Different text is accepted only when both are satellites at the same position, as "S5W" and
  // "S5.0W" are. An empty field is no problem here: index 0 of an empty string yields the NUL
  // character.
  if (a[3] != b[3] && !(a[3][0] == 'S' && b[3][0] == 'S' && positionOf(a[3]) == positionOf(b[3]))) return "source";
  if (numberOf(a, 4) != numberOf(b, 4)) return "symbol rate";
  if (videoMeaning(a[5]) != videoMeaning(b[5])) return "video PIDs";
  // Ordinary audio stands before the first semicolon and Dolby audio after it. Each half gets its
  // own default type, 4 or 106, so "102" equals "102@4" and "0;106" equals "0;106@106".
  size_t sa = a[6].find(';'), sb = b[6].find(';');
  std::string apa = a[6].substr(0, sa), apb = b[6].substr(0, sb);
  std::string dpa = sa == std::string::npos ? "" : a[6].substr(sa + 1);
  std::string dpb = sb == std::string::npos ? "" : b[6].substr(sb + 1);
  if (audioMeaning(apa, 4) != audioMeaning(apb, 4)) return "audio PIDs";
  if (audioMeaning(dpa, 106) != audioMeaning(dpb, 106)) return "Dolby audio PIDs";
  if (numberOf(a, 7) != numberOf(b, 7)) return "teletext PID";
  if (caList(a[8]) != caList(b[8])) return "CA";
  // The last four fields are counted from 0 here and from 1 in the message: index 9 is reported as
  // field 10.
  for (size_t i = 9; i < 13; ++i)
    if (numberOf(a, i) != numberOf(b, i)) return "field " + std::to_string(i + 1);
  return "";
}

class VdrCompareTest : public SharedVdr<> {
 protected:
  // The texts of the reply lines of one command; code gets the reply's code.
  static std::vector<std::string> ask(const std::string& command, int& code) {
    SvdrpReply reply = m_vdr->command(command);
    code = reply.code;
    return std::move(reply.lines);
  }

  // What VDR makes of one line. what is "empty", "group", "channel" or "refused", the same words
  // compare() uses for the checker's reading; id and params are filled for channels alone.
  struct VdrRead {
    std::string what;
    std::string id;
    std::string params;  // "", "unknownletter" or "badvalue"
  };

  std::map<size_t, VdrRead> read(const fs::path& file) {
    int code = 0;
    std::vector<std::string> reply = ask("PLUG sndcheck READ " + file.string(), code);
    EXPECT_EQ(code, 900) << (reply.empty() ? "" : reply[0]);
    std::map<size_t, VdrRead> out;
    for (const std::string& line : reply) {
      std::istringstream in(line);
      size_t n = 0;
      VdrRead r;
      std::string flag;
      in >> n >> r.what;
      if (r.what == "channel") in >> r.id >> flag;
      r.params = flag;
      if (n > 0) out[n] = r;
    }
    return out;
  }

  std::string load(const fs::path& file) {
    int code = 0;
    std::vector<std::string> reply = ask("PLUG sndcheck LOAD " + file.string(), code);
    return reply.empty() ? "" : reply[0];
  }

  // Checks one list as bytes; returns the number of lines compared.
  size_t compare(const std::string& name, const std::string& bytes) {
    SCOPED_TRACE(name);
    const fs::path file = m_vdr->dir() / "list.conf";
    putFileText(file, bytes);
    std::vector<std::string> lines = vdrFileLines(bytes);
    std::map<size_t, VdrRead> vdr = read(file);

    std::set<size_t> vdrRefused, vdrDeleted, vdrUnknownLetter, vdrBadValue;
    std::vector<std::pair<size_t, std::string>> expectKept;  // line, id ("" for a group)
    std::unordered_set<std::string> seen;
    int mismatches = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
      const size_t n = i + 1;
      VdrLineReading mine = readLineAsVdr(lines[i]);
      const char* whatMine = mine.what == VdrLineReading::What::Empty     ? "empty"
                             : mine.what == VdrLineReading::What::Group   ? "group"
                             : mine.what == VdrLineReading::What::Channel ? "channel"
                                                                          : "refused";
      auto it = vdr.find(n);
      if (it == vdr.end()) {
        ADD_FAILURE() << "VDR gave no answer for line " << n;
        return lines.size();
      }
      const VdrRead& v = it->second;
      std::string idMine = mine.what == VdrLineReading::What::Channel ? vdrChannelIdText(mine.id) : "";
      if ((v.what != whatMine || v.id != idMine) && ++mismatches <= 10)
        ADD_FAILURE() << "line " << n << ": VDR reads " << v.what << " " << v.id << ", the checker " << whatMine << " "
                      << idMine << "\n  " << lines[i];
      if (v.what == "refused") vdrRefused.insert(n);
      if (v.params == "unknownletter") vdrUnknownLetter.insert(n);
      if (v.params == "badvalue") vdrBadValue.insert(n);
      if (v.what == "group") expectKept.push_back({n, ""});
      if (v.what == "channel") {
        if (seen.insert(v.id).second)
          expectKept.push_back({n, v.id});
        else
          vdrDeleted.insert(n);
      }
    }
    EXPECT_EQ(vdr.size(), lines.size()) << "VDR read a different number of lines";

    std::set<size_t> refused, deleted, unknownLetter, badValue, changed;
    for (const VdrProblem& p : checkTextForVdr(bytes)) {
      if (p.kind == VdrProblemKind::Refused) refused.insert(p.line);
      if (p.kind == VdrProblemKind::Deleted) deleted.insert(p.line);
      if (p.kind == VdrProblemKind::Changed) changed.insert(p.line);
      if (p.kind == VdrProblemKind::Tuning)
        (p.reason.english().find("parameter letter") != std::string::npos ? unknownLetter : badValue).insert(p.line);
    }
    m_tally.refused += vdrRefused.size();
    m_tally.deleted += vdrDeleted.size();
    m_tally.changed += changed.size();
    m_tally.tuning += unknownLetter.size() + badValue.size();
    EXPECT_EQ(refused, vdrRefused) << "refused lines differ";
    EXPECT_EQ(deleted, vdrDeleted) << "deleted lines differ";
    EXPECT_EQ(unknownLetter, vdrUnknownLetter) << "lines with a parameter letter VDR does not know differ";
    EXPECT_EQ(badValue, vdrBadValue) << "lines with a parameter value VDR does not know differ";

    // VDR's own loader fails exactly when a line is refused; without the
    // refused lines (blanked, so that line numbers stay) it keeps the first
    // line of every channel ID, in order.
    EXPECT_EQ(load(file), vdrRefused.empty() ? "loaded" : "failed");
    if (!vdrRefused.empty()) {
      std::string cleaned;
      for (size_t i = 0; i < lines.size(); ++i) cleaned += (vdrRefused.count(i + 1) ? std::string() : lines[i]) + "\n";
      putFileText(file, cleaned);
      EXPECT_EQ(load(file), "loaded");
    }
    int code = 0;
    std::vector<std::string> listed = ask("LSTC :ids :groups", code);
    size_t channelsKept = 0;
    for (const auto& k : expectKept) channelsKept += !k.second.empty();
    if (channelsKept == 0) {
      EXPECT_EQ(code, 550);
    } else {
      EXPECT_EQ(code, 250);
      EXPECT_EQ(listed.size(), expectKept.size()) << "VDR keeps a different number of lines";
      int lost = 0;
      for (size_t j = 0; j < listed.size() && j < expectKept.size(); ++j) {
        std::istringstream in(listed[j]);
        long number = -1;
        in >> number;
        std::string id;
        if (number != 0) in >> id;
        std::string text;
        std::getline(in, text);
        if (!text.empty() && text[0] == ' ') text.erase(0, 1);
        const auto& [n, expectedId] = expectKept[j];
        if (id != expectedId && ++mismatches <= 10)
          ADD_FAILURE() << "VDR's channel " << j + 1 << " is " << listed[j] << ", expected line " << n << " ("
                        << expectedId << ")";
        if (expectedId.empty()) continue;
        // A line the checker passes keeps its source, CA ids and IDs in
        // VDR's hands; one it calls changed is written back differently.
        std::string ours = lines[n - 1];
        while (!ours.empty() && std::isspace(static_cast<unsigned char>(ours.back()))) ours.pop_back();
        if (changed.count(n)) {
          EXPECT_NE(text, ours) << "line " << n << " is reported as changed, but VDR writes it back as it is";
        } else {
          std::string loss = lossBetween(ours, text);
          if (!loss.empty() && ++lost <= 10)
            ADD_FAILURE() << "line " << n << ": VDR loses the " << loss << " without a report\n  ours " << ours
                          << "\n  VDR  " << text;
        }
      }
    }
    return lines.size();
  }

  // The list as read, and as the editor writes it in the current and the older form.
  size_t compareBoth(const std::string& name, const std::string& bytes) {
    Document doc;
    loadChannelText(doc, bytes);
    const std::string written = formatDocument(doc);
    const std::string older = formatDocument(doc, LineForm::BeforeVdr17);
    const size_t lines = compare(name + " (as read)", bytes) + compare(name + " (as written)", written) +
                         compare(name + " (older form)", older);
    // The check of the list in the window names exactly the lines VDR
    // refuses of the list as it writes it.
    SCOPED_TRACE(name + " (the list's own check)");
    const fs::path file = m_vdr->dir() / "list.conf";
    putFileText(file, written);
    std::set<size_t> vdrRefused, refused;
    for (const auto& [n, v] : read(file))
      if (v.what == "refused") vdrRefused.insert(n);
    for (const VdrProblem& p : checkForVdr(doc))
      if (p.kind == VdrProblemKind::Refused) refused.insert(p.line);
    EXPECT_EQ(refused, vdrRefused) << "refused lines differ";
    return lines;
  }

  // Every line VDR reads as a channel: its channel ID and the polarisation
  // VDR's DVB devices tune, in line order.
  std::vector<std::string> tuned(const std::string& bytes) {
    const fs::path file = m_vdr->dir() / "tune.conf";
    putFileText(file, bytes);
    int code = 0;
    std::vector<std::string> reply = ask("PLUG sndcheck TUNE " + file.string(), code);
    EXPECT_EQ(code, 900) << (reply.empty() ? "" : reply[0]);
    std::vector<std::string> out;
    for (const std::string& line : reply) {
      std::istringstream in(line);
      size_t n = 0;
      std::string id, pol;
      in >> n >> id >> pol;
      if (n > 0) out.push_back(id + " " + pol);
    }
    return out;
  }

  // After Open and Save (either form) VDR reads the same channels, with the
  // same channel IDs and polarisations, as from the list itself.
  void expectSameChannels(const std::string& name, const std::string& bytes) {
    SCOPED_TRACE(name);
    Document doc;
    loadChannelText(doc, bytes);
    const std::vector<std::string> before = tuned(bytes);
    for (LineForm form : {LineForm::Current, LineForm::BeforeVdr17}) {
      const bool older = form == LineForm::BeforeVdr17;
      const std::vector<std::string> after = tuned(formatDocument(doc, form));
      EXPECT_EQ(after.size(), before.size()) << (older ? "older form" : "current form");
      int shown = 0;
      for (size_t i = 0; i < before.size() && i < after.size(); ++i)
        if (before[i] != after[i] && ++shown <= 10)
          ADD_FAILURE() << (older ? "older form" : "current form") << ": channel " << i + 1 << " was " << before[i]
                        << ", is " << after[i];
    }
  }

  // The timers check against VDR: VDR reads the list as the editor writes
  // it, then a timers.conf; the timers it keeps (LSTT) must be exactly those
  // the check does not name. Returns how many timers VDR dropped.
  size_t compareTimers(const std::string& name, const std::string& listBytes, const std::string& timersBytes) {
    SCOPED_TRACE(name);
    Document doc;
    loadChannelText(doc, listBytes);
    const fs::path list = m_vdr->dir() / "list.conf";
    const fs::path timersFile = m_vdr->dir() / "timers-test.conf";
    // VDR finds channels through a hash its numbering builds, and a load
    // that fails does not number: first an empty list empties the hash, as
    // at a start.
    putFileText(list, "");
    EXPECT_EQ(load(list), "loaded");
    putFileText(list, formatDocument(doc));
    load(list);
    putFileText(timersFile, timersBytes);
    int code = 0;
    ask("PLUG sndcheck TIMERS " + timersFile.string(), code);
    EXPECT_EQ(code, 900);
    std::vector<std::string> listed = ask("LSTT", code);
    std::set<std::string> kept;
    if (code == 250) {
      for (const std::string& line : listed) {
        std::vector<std::string> f = fields(line.substr(line.find(' ') + 1));
        if (f.size() > 7) kept.insert(f[7]);
      }
    } else {
      EXPECT_EQ(code, 550) << (listed.empty() ? "" : listed[0]);
    }
    // Timers point to the channels they were given: none may outlive them.
    putFileText(timersFile, "");
    ask("PLUG sndcheck TIMERS " + timersFile.string(), code);

    const VdrTimersFile timers = readTimersText(timersBytes);
    std::set<size_t> named;
    for (const VdrProblem& p : checkTimersForVdr(doc, timers)) named.insert(p.line);
    std::set<std::string> expected;
    for (const VdrTimer& t : timers.timers)
      if (!named.count(t.line)) expected.insert(t.title);
    EXPECT_EQ(kept, expected) << "the timers VDR keeps differ from those the check passes";
    return timers.timers.size() + timers.unreadable.size() - kept.size();
  }

  // compare() adds to these counts. Refused and deleted come from VDR's answers, changed and
  // tuning from the checker's reports.
  struct Tally {
    size_t refused = 0, deleted = 0, changed = 0, tuning = 0;
  };
  // Lines of each kind met in the lists of one test.
  static std::string tallyText() {
    std::string t = "refused " + std::to_string(m_tally.refused) + ", deleted " + std::to_string(m_tally.deleted) +
                    ", changed " + std::to_string(m_tally.changed) + ", tuning " + std::to_string(m_tally.tuning);
    // Reading the counts also clears them, so the next test starts from 0. They are static and
    // would otherwise carry over.
    m_tally = {};
    return t;
  }

  static Tally m_tally;
};
VdrCompareTest::Tally VdrCompareTest::m_tally;

TEST_F(VdrCompareTest, FixtureWithEveryKindOfBadLine) {
  compareBoth("vdr_bad_lines.conf", fileText(fs::path(SENDORA_FIXTURES_DIR) / "vdr_bad_lines.conf"));
  std::cout << "[ compared ] fixture; lines " << tallyText() << "\n";
}

TEST_F(VdrCompareTest, EveryRealList) {
  if (!fs::exists(SENDORA_CORPUS_DIR)) GTEST_SKIP() << "the real lists are not at hand";
  size_t lists = 0, lines = 0;
  for (const auto& entry : fs::recursive_directory_iterator(SENDORA_CORPUS_DIR)) {
    if (entry.path().extension() != ".conf") continue;
    lines += compareBoth(entry.path().filename().string(), fileText(entry.path()));
    expectSameChannels(entry.path().filename().string(), fileText(entry.path()));
    ++lists;
  }
  EXPECT_GT(lists, 10u);
  std::cout << "[ compared ] " << lists << " real lists, " << lines << " lines (as read, as written and in the older form); lines "
            << tallyText() << "\n";
}

// The values the letter table marks as tuned are exactly those of VDR's own
// parameter tables; letters VDR reads any number for have none.
TEST_F(VdrCompareTest, TheLetterTableTunesWhatVdrTunes) {
  int code = 0;
  const std::vector<std::string> reply = ask("PLUG sndcheck TABLES", code);
  ASSERT_EQ(code, 900);
  std::string letters;
  for (const std::string& line : reply) {
    std::istringstream in(line);
    char letter = 0;
    in >> letter;
    std::set<long> vdrs;
    for (long v; in >> v;) vdrs.insert(v);
    const ParamLetter* l = paramLetterOf(letter);
    ASSERT_NE(l, nullptr) << letter;
    EXPECT_EQ(l->vdrValues, VdrValues::Table) << letter;
    std::set<long> ours;
    for (const ParamChoiceSet& set : l->choiceSets)
      for (const ParamChoice& c : set.choices)
        if (c.tuned) ours.insert(std::stol(std::string(c.value)));
    EXPECT_EQ(ours, vdrs) << letter;
    letters += letter;
  }
  for (const ParamLetter& l : paramLetters()) {
    if (l.vdrValues == VdrValues::Table) {
      EXPECT_NE(letters.find(l.letter), std::string::npos) << l.letter;
    }
  }
}

// What VDR's parameter reader holds after reading a field, in the plugin's
// words ("B8 C999 ... Y999 pol H"): ours, with VDR's defaults (its reading
// of a field it reads nothing from) for the letters not read.
std::string heldAsVdrSays(const VdrParamReading& r, const std::map<char, std::string>& defaults) {
  std::string out;
  for (char l : std::string_view("BCDGIMNOPQSTXY")) {
    const std::optional<int32_t> v = r.held(l);
    out += std::string(1, l) + (v ? std::to_string(*v) : defaults.at(l)) + " ";
  }
  return out + "pol " + (r.polarisation ? r.polarisation : '-');
}

// Parameter fields of every shape VDR's reader meets: known letters of the
// source's kind in either case, repeated, with leading zeros, a sign or a
// blank before the number, and pieces where VDR stops (a letter it does not
// know, A0 first, a letter without a number, a value outside its set, a
// blank, digits), on satellite fields with a polarisation first or none.
std::vector<std::pair<std::string, std::string>> generateParamFields(unsigned seed, size_t count) {
  std::mt19937 rng(seed);
  auto pick = [&](size_t n) { return size_t(rng() % n); };
  const char* sources[] = {"S19.2E", "T", "C"};
  std::vector<std::pair<std::string, std::string>> out;
  for (size_t i = 0; i < count; ++i) {
    const std::string source = sources[pick(3)];
    std::vector<const ParamLetter*> known;
    for (const ParamLetter& l : paramLetters())
      if (l.vdrValues != VdrValues::Unknown && l.currentKinds.find(source[0]) != std::string_view::npos)
        known.push_back(&l);
    std::string field;
    if (source[0] == 'S' && pick(4)) field += "HVLRhvlr"[pick(8)];
    if (source[0] == 'T' && pick(6) == 0) field += "A0";
    const size_t pieces = 1 + pick(6);
    for (size_t k = 0; k < pieces; ++k) {
      const ParamLetter& l = *known[pick(known.size())];
      std::string letter(1, pick(4) ? l.letter : char(l.letter - 'A' + 'a'));
      std::string value;
      const std::span<const ParamChoice> choices = choicesFor(l, source);
      std::vector<std::string_view> tuned;
      for (const ParamChoice& c : choices)
        if (c.tuned) tuned.push_back(c.value);
      value = tuned.empty() ? std::to_string(pick(4)) : std::string(tuned[pick(tuned.size())]);
      switch (pick(24)) {
        case 0: field += "E35"; break;
        case 1: field += "Z9"; break;
        case 2: field += letter + "x4"; break;
        case 3: {
          const char* bad[] = {"M8", "C13", "P-1", "B9", "S2", "G5", "M"};
          field += bad[pick(7)];
          break;
        }
        case 4: field += pick(2) ? " 5" : "12"; break;
        case 5: field += letter + (pick(3) == 0 ? "0" : pick(2) ? "+" : " ") + value; break;
        default: field += letter + value; break;
      }
    }
    out.emplace_back(source, field);
  }
  return out;
}

// VDR's own parameter reader on generated fields: what it holds is what
// readParametersAsVdr says, and after an edit of one value through the
// core, VDR reads the edited value and everything else as before.
TEST_F(VdrCompareTest, ParameterFieldsAreReadAsVdrReadsThem) {
  std::vector<std::pair<std::string, std::string>> cases = generateParamFields(7, 3000);
  // Fields VDR reads otherwise than our writer can keep (two polarisations
  // before the stop, a polarisation only after it): compared unedited only.
  const std::vector<std::pair<std::string, std::string>> readOnly = {
      {"S19.2E", "HV"},         {"S19.2E", "E5V"},      {"S19.2E", "HC23v"},   {"T", "B+8"},
      {"T", "B 8"},             {"T", "B08"},           {"S19.2E", "P4294967297"}, {"S19.2E", "P99999999999999999999"},
      {"S19.2E", " HC23"},      {"C", "M"},             {"S19.2E", "pP0S1"},   {"C", "12C34"},
      {"S19.2E", "hC23E35M8"},  {"T", "A0B8C23D12G4M16S0T8Y0"}, {"S19.2E", "HC23 M2"}, {"C", "M2M8"},
      {"T", "Gx4"},             {"T", "P-1"},           {"S19.2E", "HS2"},     {"S19.2E", "hs1c23m5"},
      {"T", "I999M999"},        {"C", "M64M"},          {"T", "\tB8"},         {"S19.2E", "HM5O35S1X1Y0"}};
  auto lineOf = [](size_t n, const std::pair<std::string, std::string>& c) {
    return "P" + std::to_string(n) + ":11836:" + c.second + ":" + c.first + ":27500:101:102:0:0:" +
           std::to_string(n) + ":1:1:0";
  };
  std::string originals;
  for (size_t i = 0; i < cases.size(); ++i) originals += lineOf(i + 1, cases[i]) + "\n";

  // Each generated line with one value edited through the core.
  Document doc;
  ASSERT_TRUE(loadChannelText(doc, originals));
  ASSERT_EQ(doc.topLevel().size(), cases.size());
  std::mt19937 rng(11);
  std::vector<std::pair<char, std::string>> edits;  // letter, new value
  for (const NodePtr& node : doc.topLevel()) {
    std::vector<const ParamLetter*> editable;
    for (const ParamLetter& l : paramLetters())
      if (l.vdrValues != VdrValues::Unknown && l.currentKinds.find(node->rec.source()[0]) != std::string_view::npos &&
          !choicesFor(l, node->rec.source()).empty())
        editable.push_back(&l);
    const ParamLetter& l = *editable[rng() % editable.size()];
    const std::span<const ParamChoice> choices = choicesFor(l, node->rec.source());
    std::vector<int> tuned;
    for (size_t k = 0; k < choices.size(); ++k)
      if (choices[k].tuned) tuned.push_back(int(k));
    const int index = tuned[rng() % tuned.size()];
    ASSERT_TRUE(applyParameterChoice(doc, *node, l.letter, index));
    edits.emplace_back(l.letter, std::string(choices[size_t(index)].value));
  }
  const std::string editedText = formatDocument(doc);
  const std::vector<std::string_view> editedLines = splitLines(editedText);
  ASSERT_EQ(editedLines.size(), cases.size());

  // Line 1: a field VDR reads nothing from gives its defaults; then the
  // generated lines, the fixed ones, the edited ones.
  std::string bytes = "Defaults:11836:Z:S19.2E:27500:101:102:0:0:99999:1:1:0\n" + originals;
  const size_t fixedFrom = 2 + cases.size();
  for (size_t i = 0; i < readOnly.size(); ++i) bytes += lineOf(90000 + i, readOnly[i]) + "\n";
  const size_t editedFrom = fixedFrom + readOnly.size();
  for (std::string_view line : editedLines) bytes += std::string(line) + "\n";
  const fs::path file = m_vdr->dir() / "params.conf";
  putFileText(file, bytes);
  int code = 0;
  const std::vector<std::string> reply = ask("PLUG sndcheck PARAMS " + file.string(), code);
  ASSERT_EQ(code, 900);
  std::map<size_t, std::string> vdr;
  for (const std::string& line : reply) {
    const size_t blank = line.find(' ');
    vdr[std::stoul(line.substr(0, blank))] = line.substr(blank + 1);
  }
  const std::vector<std::string_view> sent = splitLines(bytes);
  for (size_t n = 1; n <= sent.size(); ++n) EXPECT_TRUE(vdr.count(n)) << "VDR reads no channel in " << sent[n - 1];
  ASSERT_EQ(vdr.size(), 1 + cases.size() + readOnly.size() + cases.size());
  std::map<char, std::string> defaults;
  {
    std::istringstream in(vdr[1]);
    for (std::string piece; in >> piece && piece != "pol";) defaults[piece[0]] = piece.substr(1);
  }

  size_t stops = 0, editsAtABadValue = 0;
  auto field = [](std::string_view line) {
    const size_t a = line.find(':') + 1;
    const size_t b = line.find(':', a);
    return line.substr(a, b - a);
  };
  for (size_t i = 0; i < cases.size() + readOnly.size(); ++i) {
    const auto& c = i < cases.size() ? cases[i] : readOnly[i - cases.size()];
    SCOPED_TRACE(c.first + " '" + c.second + "'");
    const VdrParamReading ours = readParametersAsVdr(c.second);
    if (ours.stop != VdrParamStop::None) ++stops;
    EXPECT_EQ(heldAsVdrSays(ours, defaults), vdr[2 + i]);
  }
  for (size_t i = 0; i < cases.size(); ++i) {
    const auto& [letter, value] = edits[i];
    SCOPED_TRACE(cases[i].first + " '" + cases[i].second + "' edited " + letter + value + ": '" +
                 std::string(field(editedLines[i])) + "'");
    // VDR's reading of the original with the edited value in place.
    const VdrParamReading original = readParametersAsVdr(cases[i].second);
    std::string want = vdr[2 + i];
    // Where VDR stopped at a value of the edited letter it refuses, the
    // edit replaces that value, and VDR still reads nothing after it.
    if (original.stop == VdrParamStop::BadValue && original.badLetter == letter) ++editsAtABadValue;
    const size_t at = want.find(std::string(1, letter)) + 1;
    want.replace(at, want.find(' ', at) - at, value);
    EXPECT_EQ(vdr[editedFrom + i], want);
  }
  std::cout << "[ compared ] " << cases.size() + readOnly.size() << " parameter fields (" << stops
            << " where VDR stops), " << cases.size() << " of them edited (" << editsAtABadValue
            << " at a value VDR refuses); VDR's defaults " << vdr[1] << "\n";
  EXPECT_GT(stops, cases.size() / 4);
  // The check says where VDR's DVB devices stop, on the lines as read and as edited.
  compare("generated parameter fields", originals);
  compare("generated parameter fields, edited", editedText);
}

// libdvbv5's channel files from Debian's dtv-scan-tables: every transponder of
// a delivery system's tables becomes a channel of its own (a name, a service
// id, PIDs, as a scan would give them), and dvb-format-convert writes them
// as a VDR list. Empty when the tables are missing; why in `why`.
std::string listOfLibdvbv5(const std::string& system, std::string& why) {
  const fs::path tables = fs::path(SENDORA_DTV_SCAN_TABLES) / system;
  const std::string convert = SENDORA_DVB_FORMAT_CONVERT;
  if (convert.empty() || ::access(convert.c_str(), X_OK) != 0) {
    why = "dvb-format-convert is not installed (Debian's package dvb-tools)";
    return "";
  }
  std::error_code ec;
  if (!fs::is_directory(tables, ec)) {
    why = "the scan tables are not installed (Debian's package dtv-scan-tables): no " + tables.string();
    return "";
  }
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(tables, ec))
    if (entry.is_regular_file()) files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  std::string input;
  std::string entry;
  size_t count = 0;
  auto finish = [&] {
    // libdvbv5 writes a DVB-S2 channel for VDR only with its pilot known, as a scan has it.
    if (entry.find("DVBS2") != std::string::npos && entry.find("PILOT") == std::string::npos)
      entry += "\tPILOT = AUTO\n";
    input += entry;
    entry.clear();
  };
  for (const fs::path& file : files) {
    std::istringstream in(fileText(file));
    std::string line;
    while (std::getline(in, line)) {
      const size_t text = line.find_first_not_of(" \t");
      if (text == std::string::npos || line[text] == '#') continue;
      if (line[0] == '[') {
        finish();
        ++count;
        entry = "[Channel " + std::to_string(count) + "]\n\tSERVICE_ID = " + std::to_string(count % 65535 + 1) +
                "\n\tVIDEO_PID = 101\n\tAUDIO_PID = 102 103\n";
      } else if (count > 0) {
        entry += line + "\n";
      }
    }
  }
  finish();
  char tmpl[] = "/tmp/sendora-dvbv5-XXXXXX";
  if (!::mkdtemp(tmpl)) {
    why = "cannot make a temporary folder";
    return "";
  }
  const fs::path dir = tmpl;
  putFileText(dir / "in.dvbv5", input);
  const std::string command = "'" + convert + "' -I DVBV5 -O VDR '" + (dir / "in.dvbv5").string() + "' '" +
                              (dir / "out.conf").string() + "' >/dev/null 2>&1";
  const int status = std::system(command.c_str());
  std::string out = fileText(dir / "out.conf");
  fs::remove_all(dir, ec);
  if (status != 0 || out.empty()) why = "dvb-format-convert failed on the " + system + " tables";
  return status == 0 ? out : "";
}

// Lists written by libdvbv5 put the polarisation after the system letter
// ("S0HC34I999"): after Open and Save VDR still reads every channel with its
// polarisation and channel ID.
TEST_F(VdrCompareTest, ListsWrittenByLibdvbv5) {
  size_t lists = 0, lines = 0;
  std::string why;
  for (const char* system : {"dvb-s", "dvb-c", "dvb-t", "atsc"}) {
    // A system without tables is passed over, but its reason stays in why, because a later success
    // does not clear it.
    const std::string bytes = listOfLibdvbv5(system, why);
    if (bytes.empty()) continue;
    expectSameChannels(std::string("libdvbv5 ") + system, bytes);
    lines += compareBoth(std::string("libdvbv5 ") + system, bytes);
    ++lists;
  }
  if (lists == 0) GTEST_SKIP() << why;
  // Once at least one system delivered a list, a reason left by another is a failure and not a
  // skip, so a partly missing installation does not go unnoticed.
  EXPECT_TRUE(why.empty()) << why;
  std::cout << "[ compared ] " << lists << " lists of libdvbv5, " << lines << " lines; lines " << tallyText() << "\n";
}

// Channel lines with one fault each, of every kind the checker knows and a
// few it only meets by chance, among good ones and duplicates.
std::string generateBadList(unsigned seed, size_t count) {
  std::mt19937 rng(seed);
  auto pick = [&](size_t n) { return size_t(rng() % n); };
  const char* sources[] = {"S19.2E", "S13.0E", "S28.2E", "S5.0W", "C", "T", "S19E", "I"};
  const char* params[] = {"HC34M2S0", "VC56M2O35S1", "hC34", "v", "C0M64", "M256", "B8C23D12G4M16T8Y0",
                          "B8G16S1T32P0", "HC23M5O35P0S1N1"};
  const char* junk[] = {"",   " ",   "x",  "12x", "-5",     "99999999999", "0x10", "+7", "1 ", " 1",
                        "\t", "1.5", "0",  "00",  "65536", "4294967297",  "-0",   "a1", "1e3"};
  std::vector<std::string> lines;
  std::vector<std::string> earlier;
  for (size_t i = 0; i < count; ++i) {
    if (pick(200) == 0) {
      lines.push_back("#Name:Frequency:Parameters:Source:Symbolrate:VPID:APID:TPID:CAID:SID:NID:TID:RID");
      continue;
    }
    if (pick(40) == 0) {
      const char* groups[] = {":Group", ":@100 Sports", ":", ": spaced ", ":@3", "\xEF\xBB\xBF:BOM group", ":@x"};
      lines.push_back(groups[pick(7)]);
      continue;
    }
    if (!earlier.empty() && pick(15) == 0) {  // a duplicate, sometimes under another name
      std::string dup = earlier[pick(earlier.size())];
      if (pick(2) && dup.find(':') != std::string::npos) dup = "Copy" + dup.substr(dup.find(':'));
      lines.push_back(dup);
      continue;
    }
    std::string src = sources[pick(8)];
    std::string par = params[pick(9)];
    std::vector<std::string> f = {
        "Chan " + std::to_string(i) + (pick(3) ? ",C" + std::to_string(i) : "") + (pick(2) ? ";Prov" : ""),
        std::to_string(src[0] == 'T' ? 474000 + 8000 * pick(40) : 10700 + pick(2000)),
        par,
        src,
        std::to_string(pick(2) ? 27500 : 6900),
        std::to_string(100 + pick(8000)) + (pick(4) ? "=2" : ""),
        std::to_string(100 + pick(8000)) + "=deu" + (pick(3) ? ";" + std::to_string(100 + pick(8000)) + "=eng" : ""),
        std::to_string(pick(3000)),
        pick(3) ? "0" : "1702,17FF",
        std::to_string(1 + pick(30000)),
        std::to_string(pick(3) ? 1 + pick(100) : 0),
        std::to_string(pick(3) ? 1 + pick(2000) : 0),
        pick(10) ? "0" : std::to_string(pick(5))};
    if (pick(12) == 0) f[0] = "#" + f[0];  // a "#" line is read like any other
    switch (pick(29)) {
      case 0: f[pick(13)] = ""; break;
      case 26: f[2] = ""; break;  // an empty parameter field, on every source
      case 27: f[1] = pick(2) ? "x" : "1e3"; break;
      case 28: f.resize(9 + pick(4)), f[pick(f.size())] = pick(2) ? "" : "x"; break;
      case 1: f[1 + pick(12)] = junk[pick(19)]; break;
      case 2: f[9] = "0"; break;
      case 3: f.resize(9 + pick(4)); break;
      case 4: f.resize(1 + pick(8)); break;
      case 5: f.push_back("extra"); break;
      case 6: {
        const char* odd[] = {"s19.2E", "S19.25E", "19.2E", "S19.2X", "CX", "T2", "S", "S0.0E", "S400W", "Z"};
        f[3] = odd[pick(10)];
        break;
      }
      case 7: f[8] = "100,101,102,103,104,105,106,107,108,109,10A,10B,10C,10D"; break;
      case 8: f[8] = pick(2) ? "0,1702" : "FF,1702,zz"; break;
      case 9: {
        const char* odd[] = {"A1B8", "M3000", "Z9", "HC13M2", "HM", "p", "Hx", "B8Q5X1", "H C34"};
        f[2] = odd[pick(9)];
        break;
      }
      case 10: f[5] = pick(2) ? "101x" : (pick(2) ? "+5" : "101=x"); break;
      case 11: f[6] = "102=deuengfra,abc,,0," + std::string(pick(2) ? "103@4" : ";"); break;
      case 12: {
        std::string many;
        for (int k = 0; k < 34; ++k) many += std::to_string(200 + k) + ",";
        f[6] = many;
        break;
      }
      case 13: f[7] = pick(2) ? "x" : "2321;2330=deu,2331"; break;
      case 14: f[10] = "0", f[11] = "0"; break;  // the transponder becomes the TID
      case 15: f[1] = "0", f[10] = "0", f[11] = "0"; break;
      case 16: f[0] = " " + f[0]; break;
      case 17: {
        const char* odd[] = {"1203@3", "1203@4", "102=deu@3,103@106", "0;106@106", "0;106@3", "102;106=eng@5"};
        f[6] = odd[pick(6)];
        break;
      }
      case 18: {
        const char* odd[] = {",", ";", ",;", " ", ";Prov", "A,", "A,B,C;D;E", "x|y"};
        f[0] = odd[pick(8)];
        break;
      }
      case 19: f[7] = pick(2) ? "2321;0,2330" : "2321;2330=deuengfra"; break;
      default: break;
    }
    std::string line;
    for (size_t k = 0; k < f.size(); ++k) line += (k ? ":" : "") + f[k];
    if (pick(30) == 0) line += pick(2) ? "  \t" : std::string("\0rest", 5);
    lines.push_back(line);
    earlier.push_back(line);
  }
  std::string bytes;
  for (const auto& l : lines) bytes += l + (pick(2) ? "\r\n" : "\n");
  return bytes;
}

TEST_F(VdrCompareTest, GeneratedListsWithEveryKindOfBadLine) {
  size_t lines = 0;
  // Four lists of 1500 lines each. The total printed is about three times that, because
  // compareBoth() counts each list in three versions.
  for (unsigned seed : {1u, 2u, 3u, 4u}) lines += compareBoth("generated seed " + std::to_string(seed), generateBadList(seed, 1500));
  std::cout << "[ compared ] " << lines << " generated lines (as read, as written and in the older form); lines " << tallyText()
            << "\n";
}

// A large realistic list (the benchmarks' generator) and the same list with
// every 100th channel line repeated further down: VDR deletes exactly those.
TEST_F(VdrCompareTest, LargeRealisticList) {
  const std::string bytes = bench::generateList(10000, 7);
  std::vector<std::string> lines = vdrFileLines(bytes);
  std::string withCopies;
  std::vector<std::string> copies;
  for (size_t i = 0; i < lines.size(); ++i) {
    withCopies += lines[i] + "\n";
    if (i % 100 == 50 && !lines[i].empty() && lines[i][0] != ':') copies.push_back(lines[i]);
    if (i % 1000 == 999)
      for (auto& c : copies) withCopies += c + "\n";
    if (i % 1000 == 999) copies.clear();
  }
  compare("generated 10000 channels", bytes);
  compare("generated 10000 channels with copies", withCopies);
  std::cout << "[ compared ] 2 lists of 10000 channels; lines " << tallyText() << "\n";
}

TEST_F(VdrCompareTest, AListWithoutRefusedLinesLosesOnlyItsDuplicates) {
  std::string bytes = ":Sat\r\n"
                      "A;P:11836:HC34M2S0:S19.2E:27500:101:102:104:0:28106:1:1101:0\r\n"
                      "B:11836:h:S19.2E:27500:101:102:104:0:300:0:0:0\r\n"
                      "A again;P:11836:HC34M2S0:S19.2E:27500:101:102:104:0:28106:1:1101:0\r\n"
                      "B again:11836:H:S19.2E:27500:101:102:104:0:300:0:0:0\r\n";
  compare("duplicates", bytes);
  std::vector<VdrProblem> p = checkTextForVdr(bytes);
  // Has to be an ASSERT, because the two elements are read by index next.
  ASSERT_EQ(p.size(), 2u);
  EXPECT_EQ(p[0].line, 4u);
  EXPECT_EQ(p[1].line, 5u);
}

// Timers on every form of channel ID VDR looks up, on channels that are
// not there, by number, and lines VDR cannot read; then the same with a
// line in the list that VDR refuses.
TEST_F(VdrCompareTest, TimersTheCheckNamesAreThoseVdrDrops) {
  const std::string list =
      ":Group\n"
      "One:11836:HC34M2S0:S19.2E:27500:101:102:104:0:12003:1:1089:0\n"
      "Rid:11836:HC34M2S0:S19.2E:27500:101:102:104:0:12020:1:1089:5\n"
      "Trans:12188:HC34M2S0:S19.2E:27500:101:102:104:0:5000:0:0:0\n"
      "West:11000:VC56M5O35S1:S5W:27500:101:102:104:0:7:2:3:0\n"
      "Cable:410000:M256:C:6900:101:102:104:0:8:9:10:0\n"
      // NID and TID 0: the ID holds the transponder number, a RID besides.
      "RidTrans:12190:HC34M2S0:S19.2E:27500:101:102:104:0:5006:0:0:3\n"
      "Left:12188:LC34M2S0:S19.2E:27500:101:102:104:0:5001:0:0:0\n"
      "Right kHz:12188000:rC34M2S0:S19.2E:27500:101:102:104:0:5002:0:0:0\n"
      "Vertical kHz:11954000:VC34M2S0:S19.2E:27500:101:102:104:0:5003:0:0:0\n"
      "Terr Hz:474000000:B8M16S0:T:27500:101:102:104:0:5020:0:0:0\n"
      "Cable kHz:410000:M256:C:6900:101:102:104:0:5030:0:0:0\n"
      ":Other\n"
      "One again:11836:HC34M2S0:S19.2E:27500:101:102:104:0:12003:1:1089:0\n";
  const char* channels[] = {"S19.2E-1-1089-12003",  "S19.2E-1-1089-12003-7", "S19.2E-1-1089-12020",
                            "S19.2E-1-1089-12020-5", "S19.2E-1-1089-12020-6", "S19.2E-0-112188-5000",
                            "S19.2E-0-12188-5000",   "S19.2E-0-212188-5000",  "S19.2E-0-12188-5000-1",
                            "S5.0W-2-3-7",           "S5W-2-3-7",             "C-9-10-8",
                            "T-9-10-8",              "S19.2E-1-9999-777",     "S19.2E-1-1089",
                            "nochannel",             "1",                     "S19.2E-01-1089-12003",
                            "S19.2E-0-112190-5006-3", "S19.2E-0-12190-5006-3",  "S19.2E-0-112190-5006",
                            "S19.2E-0-112190-5006-9", "S19.2E-0-12190-5006",    "S19.2E-0-212190-5006-3",
                            "S19.2E-0-312188-5001",   "S19.2E-0-12188-5001",    "S19.2E-0-112188-5001-0",
                            "S19.2E-0-412188-5002",   "S19.2E-0-12188000-5002", "S19.2E-0-211954-5003",
                            "S19.2E-0-11954-5003-0",  "T-0-474-5020",           "T-0-474000-5020",
                            "T-0-474000000-5020",     "C-0-410-5030",           "C-0-410000-5030",
                            "s19.2E-0-112190-5006-3", "s19.2E-1-1089-12003",    "S1.92E-1-1089-12003",
                            "S19.20E-1-1089-12003",   "S19.2E-1-101089-12003"};
  std::string timers;
  int n = 0;
  for (const char* c : channels)
    timers += "1:" + std::string(c) + ":2099-06-15:2015:2145:50:99:T" + std::to_string(++n) + ":\n";
  timers += "1:S19.2E-1-1089-12003:2099-6-15:2015:2145:50:99:Bad day:\n";
  timers += "1:S19.2E-1-1089-12003:2099-06-15:2015:2145:50:99::\n";
  timers += "1:S19.2E-1-1089-12003:2099-06-15:2015:2145:50:Short\n";
  timers += "1:S19.2E-1-1089-12003:2099-06-15:2015:2145:50:99:\n";  // titled " "
  timers += "1:S19.2E-1-1089-12003:MTWTFSS@2099-06-15:2015:2145:50:99:Weekly:\n";
  const size_t dropped = compareTimers("timers", list, timers);
  // By channel number: VDR numbers what is left after deleting duplicates,
  // from each group mark above the number reached.
  const std::string marked =
      ":@3 Marked\n"
      "A:11836:HC34M2S0:S19.2E:27500:101:102:104:0:1:1:1089:0\n"
      "A again:11836:HC34M2S0:S19.2E:27500:101:102:104:0:1:1:1089:0\n"
      ":@2 Low\n"
      "B:11836:HC34M2S0:S19.2E:27500:101:102:104:0:2:1:1089:0\n"
      ":@20 High\n"
      "C:11836:HC34M2S0:S19.2E:27500:101:102:104:0:3:1:1089:0\n";
  std::string numbered;
  for (const char* number : {"0", "1", "2", "3", "4", "5", "19", "20", "21", "4x", "x"})
    numbered += std::string("1:") + number + ":2099-06-15:2015:2145:50:99:N" + number + ":\n";
  EXPECT_EQ(compareTimers("timers by number", marked, numbered), 8u);
  EXPECT_GE(dropped, 7u);
  EXPECT_EQ(compareTimers("timers with a refused line", list + "Bad:1:2\n", timers), size_t(n) + 5);

  // Timers on channels of the real lists, and on IDs one number off.
  if (!fs::exists(SENDORA_CORPUS_DIR)) GTEST_SKIP() << "the real lists are not at hand";
  size_t lists = 0, compared = 0;
  for (const auto& entry : fs::recursive_directory_iterator(SENDORA_CORPUS_DIR)) {
    if (entry.path().extension() != ".conf" || lists == 6) continue;
    const std::string bytes = fileText(entry.path());
    Document doc;
    loadChannelText(doc, bytes);
    const VdrListReading reading = readListAsVdr(doc);
    if (reading.firstRefusedLine != 0 || reading.channels.empty()) continue;
    std::string real;
    for (size_t i = 0; i < reading.channels.size(); i += 37) {
      VdrChannelID id = reading.channels[i].id;
      std::vector<VdrChannelID> forms = {id};
      forms.push_back({id.source, id.nid, id.tid, id.sid, id.rid + 1});
      forms.push_back({id.source, id.nid, id.tid, id.sid + 1, id.rid});
      forms.push_back({id.source, id.nid, id.tid % 100000, id.sid, 0});
      for (const VdrChannelID& f : forms)
        real += "1:" + vdrChannelIdText(f) + ":2099-06-15:2015:2145:50:99:T" + std::to_string(compared++) + ":\n";
    }
    compareTimers(entry.path().filename().string(), bytes, real);
    ++lists;
  }
  std::cout << "[ compared ] " << n + 4 << " fixture timers, " << compared << " timers on " << lists
            << " real lists\n";
}

// Lines of every field shape on every source: each field empty in turn, 8
// to 14 fields, "#" names, SID 0, frequencies that are no number, an empty
// parameter field. VDR's per-line verdict is the checker's, as read and as
// the editor writes the lines.
TEST_F(VdrCompareTest, LinesOfEveryFieldShape) {
  const std::vector<std::string> base[] = {
      {"A;P", "11836", "HC34M2S0", "S19.2E", "27500", "101", "102=deu", "104", "0", "28106", "1", "1101", "0"},
      {"B", "330000", "M64", "C", "6900", "201", "202", "0", "1702", "28107", "1", "1102", "0"},
      {"C", "474000", "B8C23D12G4M16T8Y0", "T", "0", "301", "302", "0", "0", "28108", "0", "0", "0"},
      {"D", "1", "S=1|P=0|F=EXT|U=x", "P", "0", "401", "402", "0", "0", "28109", "0", "0", "0"},
      {"E", "1", "x", "I", "0", "501", "502", "0", "0", "28110", "2", "3", "0"},
  };
  std::string bytes;
  auto add = [&](std::vector<std::string> f) {
    for (size_t k = 0; k < f.size(); ++k) bytes += (k ? ":" : "") + f[k];
    bytes += "\n";
  };
  for (const auto& b : base) {
    add(b);
    for (size_t i = 0; i < b.size(); ++i) {
      std::vector<std::string> f = b;
      f[i] = "";
      add(f);
      f[i] = " ";
      add(f);
    }
    for (size_t n = 8; n <= 12; ++n) add(std::vector<std::string>(b.begin(), b.begin() + long(n)));
    std::vector<std::string> more = b;
    more.push_back("extra");
    add(more);
    for (const char* name : {"#", "#x", "##"}) {
      std::vector<std::string> f = b;
      f[0] = name + f[0];
      add(f);
      add(std::vector<std::string>(f.begin(), f.begin() + 10));
    }
    for (const char* sid : {"0", "00", "x", " "}) {
      std::vector<std::string> f = b;
      f[9] = sid;
      add(f);
      f[8] = "1702";  // the CA field becomes the SID of VDR's oldest format
      add(f);
    }
    for (const char* freq : {"x", "1e3", "1 2", "+11836 ", "0"}) {
      std::vector<std::string> f = b;
      f[1] = freq;
      add(f);
    }
    // The oldest format: the teletext field is the CA id, in decimal.
    std::vector<std::string> nine(b.begin(), b.begin() + 9);
    nine[7] = "100", nine[8] = "2345";
    add(nine);
  }
  bytes += "#Name:Frequency:Parameters:Source:Symbolrate:VPID:APID:TPID:CAID:SID:NID:TID:RID\n";
  // Lines of control characters only, which VDR skips as empty.
  bytes += "\x14\n \x01\t\x1f\n";
  const size_t lines = compareBoth("every field shape", bytes);
  std::cout << "[ compared ] " << lines << " lines of every field shape; lines " << tallyText() << "\n";
}

// VDR's own reading of a "#" channel, lines of 9 to 12 fields and an empty
// parameter field, as read and edited (renamed): the channel ID VDR gives
// each is the record's, the line VDR writes back is the same after the
// name, an edited line has 13 fields, and what VDR refuses the record flags.
TEST_F(VdrCompareTest, HashLinesShortLinesAndEmptyParametersAsVdrReadsThem) {
  const char* lines[] = {
      "#Old;Prov:11685:VC56M2S0:S19.2E:22000:165=2:100=esl@4:0:0:30220:1:1032:0",
      "Nine:11836:H:S19.2E:27500:101:102:100:28107",
      "Ten:11836:H:S19.2E:27500:101:102:0:0:28106",
      "Eleven:11836:H:S19.2E:27500:101:102:0:0:28109:1",
      "Twelve:11836:H:S19.2E:27500:101:102:0:0:28110:1:1089",
      "BadSid:11836:H:S19.2E:27500:101:102:104:1702:x:1:2:0",
      "TenT:474000:B8M16:T:0:101:102:0:0:5",
      "TenC:330000000:M64:C:6900:101:102:0:0:6",
      "NoParams:11836::S19.2E:27500:255:102:0:0:139:1:2:0",
      "NoParamsP:1::P:0:255:102:0:0:140:1:2:0",
      "NoParamsT:474000::T:0:255:102:0:0:141:0:0:0",
      "#Name:Frequency:Parameters:Source:Symbolrate:VPID:APID:TPID:CAID:SID:NID:TID:RID",
  };
  const fs::path file = m_vdr->dir() / "one.conf";
  // VDR's reply for a list of one line: its verdict, and for a channel its
  // ID and the line it lists (VDR's own writing of it).
  struct Reading {
    std::string what, id, text;
  };
  auto readOne = [&](const std::string& line) {
    putFileText(file, line + "\n");
    Reading r;
    const std::map<size_t, VdrRead> verdict = read(file);
    if (verdict.count(1)) r.what = verdict.at(1).what, r.id = verdict.at(1).id;
    if (r.what == "channel") {
      EXPECT_EQ(load(file), "loaded");
      int code = 0;
      const std::vector<std::string> listed = ask("LSTC :ids", code);
      EXPECT_EQ(code, 250);
      if (!listed.empty()) r.text = listed[0].substr(listed[0].find(' ', listed[0].find(' ') + 1) + 1);
    }
    return r;
  };
  // The channel ID as VDR writes it: without "-0" for RID 0.
  auto vdrForm = [](std::string id) { return id.ends_with("-0") ? id.substr(0, id.size() - 2) : id; };
  // The fields after the name, but for the parameters (written anew when a
  // line is edited; the channel ID has the polarisation VDR reads).
  auto afterName = [](const std::string& text) {
    std::vector<std::string> f = fields(text);
    std::string out;
    for (size_t i = 1; i < f.size(); ++i) out += ":" + (i == 2 ? std::string("*") : f[i]);
    return out;
  };
  size_t channels = 0;
  for (const char* line : lines) {
    SCOPED_TRACE(line);
    Document doc;
    loadChannelText(doc, std::string(line) + "\n");
    ASSERT_EQ(doc.nodeCount(), 1u);
    Node* node = doc.topLevel()[0].get();
    const Reading asRead = readOne(line);
    EXPECT_EQ(vdrRefusalOf(*node).has_value(), asRead.what == "refused");
    EXPECT_EQ(node->rec.onlyVerbatim(), asRead.what == "refused");
    if (asRead.what == "channel") {
      EXPECT_EQ(vdrForm(channelId(node->rec)), asRead.id);
      ++channels;
    }
    doc.setField(node, Field::Name, "R");
    const std::string edited = formatDocument(doc);
    const Reading asEdited = readOne(edited.substr(0, edited.find('\n')));
    EXPECT_EQ(vdrRefusalOf(*node).has_value(), asEdited.what == "refused") << edited;
    if (asRead.what == "channel") {
      EXPECT_EQ(asEdited.what, "channel") << edited;
      EXPECT_EQ(asEdited.id, asRead.id) << edited;
      EXPECT_EQ(afterName(asEdited.text), afterName(asRead.text)) << edited;
      EXPECT_EQ(edited[0], 'R');
      EXPECT_EQ(std::count(edited.begin(), edited.end(), ':'), 12) << edited;
    }
  }
  EXPECT_EQ(channels, 8u);
}

}  // namespace
}  // namespace sendora
