// SPDX-License-Identifier: GPL-2.0-or-later
// sendora-cli pull HOST[:PORT] OUT and push IN HOST[:PORT]... [--dry-run]:
// a running VDR's channel list over SVDRP, read into a file and made equal
// to one.
#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "model/vdr/svdrp.h"
#include "model/vdr/svdrp_plan.h"
#include "model/io/textio.h"

namespace sendora::cli {

namespace {

// Copies a running VDR's channel list into a file, or changes the lists of one or more VDRs until
// they equal a file. Pull reads the whole list before it writes anything. Push reads the file once
// and then, host by host, reads channels and timers, plans the commands, sends them and reads the
// list back, because only that comparison decides whether the host counts as equal. The order of
// the status values matters: push returns the highest one that any host gave.
constexpr int kOk = 0, kTrouble = 1, kUsage = 2, kRefused = 3;
// The differences told in full; the rest are counted.
constexpr size_t kShownDifferences = 20;

// Returns the exit status, so that callers can report and leave in one statement; pull and push
// share it and pass their own usage line.
int usage(std::ostream& err, const char* command, const std::string& why, const char* line) {
  err << "sendora-cli " << command << ": " << why << "\nUsage: sendora-cli " << line << "\n";
  return kUsage;
}

void tellDifferences(std::ostream& err, const std::string& host, const std::vector<std::string>& differences) {
  for (size_t i = 0; i < differences.size() && i < kShownDifferences; ++i)
    err << host << ": " << differences[i] << "\n";
  // The test also keeps the unsigned subtraction from wrapping. 25 differences give 20 lines and
  // "and 5 more differences"; exactly 20 give no closing line.
  if (differences.size() > kShownDifferences)
    err << host << ": and " << differences.size() - kShownDifferences << " more differences\n";
}

size_t channelCount(const std::vector<VdrListEntry>& list) {
  size_t n = 0;
  // The negated flag adds 1 for a channel and 0 for a group line, so one group followed by two
  // channels counts 2.
  for (const VdrListEntry& e : list) n += !e.group;
  return n;
}

// One VDR made equal to the wanted lines; its exit status.
int pushTo(const SvdrpAddress& address, const std::vector<std::string>& wanted, bool dryRun, std::ostream& out,
           std::ostream& err) {
  const std::string host = address.text();
  SvdrpClient client;
  if (Status st = client.connect(address); !st) {
    err << st.message << "\n";
    return kTrouble;
  }
  std::vector<VdrListEntry> before;
  VdrTimersFile timers;
  if (Status st = readVdrChannels(client, before); !st) {
    err << host << ": " << st.message << "\n";
    return kTrouble;
  }
  // The plan needs the timers as well as the channels, so failing to read them ends the host
  // before any command is sent.
  if (Status st = readVdrTimers(client, timers); !st) {
    err << host << ": " << st.message << "\n";
    return kTrouble;
  }
  const SvdrpPlan plan = planSvdrpCommands(before, wanted, timers);
  // A plan that cannot be carried out is refused as a whole, before the first command, so no host
  // is left half changed by it.
  if (!plan.possible()) {
    for (const std::string& r : plan.reasons) err << host << ": " << r << "\n";
    err << host << ": nothing sent; VDR's list is as it was. Stop VDR and write its channels.conf to make such changes\n";
    return kRefused;
  }
  const std::string summary = std::to_string(plan.changed) + " changed, " + std::to_string(plan.deleted) +
                              " deleted, " + std::to_string(plan.added) + " added, " + std::to_string(plan.moves) +
                              " moves, " + std::to_string(plan.groupsAdded) + " groups added";
  // A dry run still connects and reads, since the commands depend on what VDR holds now; it
  // returns before the only call that sends the plan.
  if (dryRun) {
    for (const SvdrpCommand& c : plan.commands) out << host << ": " << c.text << "\n";
    out << host << ": would send " << plan.commands.size() << " commands (" << summary << ")\n";
    return kOk;
  }
  SvdrpApplied applied;
  // Two ways to stop early: a failed status, or a good status with the refused command named in
  // applied.refused. Neither returns here, because some commands may already have taken effect and
  // the read-back below shows what VDR holds now.
  const Status sent = applySvdrpPlan(client, plan, wanted.size(), applied);
  if (!sent) {
    err << host << ": " << sent.message << " after " << applied.sent << " of " << plan.commands.size()
        << " commands\n";
  } else if (!applied.refused.empty()) {
    err << host << ": VDR refused " << applied.refused << "; stopped after " << applied.sent << " of "
        << plan.commands.size() << " commands\n";
  }
  // Read the list back (on a new connection when the old one is gone).
  if (!client.connected()) {
    if (Status st = client.connect(address); !st) {
      err << host << ": cannot read the list back: " << st.message << "\n";
      return kTrouble;
    }
  }
  std::vector<VdrListEntry> after;
  if (Status st = readVdrChannels(client, after); !st) {
    err << host << ": cannot read the list back: " << st.message << "\n";
    return kTrouble;
  }
  const std::vector<std::string> differences = compareVdrList(after, wanted, applied.vdrText);
  if (!differences.empty()) {
    err << host << ": VDR's list differs from the file:\n";
    tellDifferences(err, host, differences);
    // With every command sent or one refused, a differing list counts as refused; after a failed
    // send it counts as trouble.
    return sent ? kRefused : kTrouble;
  }
  // Even when the list turns out equal, an interrupted or refused run does not report success.
  if (!sent) return kTrouble;
  if (!applied.refused.empty()) return kRefused;
  out << host << ": "
      << (plan.commands.empty() ? "already equal"
                                : "sent " + std::to_string(applied.sent) +
                                      (applied.sent == 1 ? " command (" : " commands (") + summary + ")")
      << "; VDR lists " << channelCount(after) << " channels, equal to the file\n";
  return kOk;
}

}  // namespace

int runPull(const Args& args, std::ostream& out, std::ostream& err) {
  const char* line = "pull HOST[:PORT] OUT";
  std::vector<std::string> plain;
  for (const std::string& a : args) {
    if (a.size() > 1 && a[0] == '-' && a[1] == '-') return usage(err, "pull", "unknown option '" + a + "'", line);
    plain.push_back(a);
  }
  if (plain.size() != 2) return usage(err, "pull", "needs a host and an output file", line);
  SvdrpAddress address;
  std::string why;
  if (!parseSvdrpAddress(plain[0], address, why)) return usage(err, "pull", why, line);
  SvdrpClient client;
  if (Status st = client.connect(address); !st) {
    err << st.message << "\n";
    return kTrouble;
  }
  std::vector<VdrListEntry> list;
  if (Status st = readVdrChannels(client, list); !st) {
    err << address.text() << ": " << st.message << "\n";
    return kTrouble;
  }
  // The list is complete in memory by now, so the connection need not stay open while the file is
  // written.
  client.quit();
  // An empty list is only a warning: the file is still written and the status stays kOk.
  if (list.empty())
    err << address.text() << ": VDR lists no channel (it says so as well while it holds group lines only, or "
        << "channels it did not number); " << plain[1] << " is written empty\n";
  const Status saved = writeFileAtomic(plain[1], channelsConfText(list));
  if (!saved) {
    err << saved.message << "\n";
    return kTrouble;
  }
  if (!saved.notice.empty()) err << saved.notice.english() << "\n";
  // Each entry is either a channel or a group line, so the groups are the remainder: 120 entries
  // with 115 channels leave 5.
  out << "Wrote " << channelCount(list) << " channels and " << list.size() - channelCount(list) << " group lines of "
      << address.text() << " to " << plain[1] << "\n";
  return kOk;
}

int runPush(const Args& args, std::ostream& out, std::ostream& err) {
  const char* line = "push IN HOST[:PORT]... [--dry-run]";
  bool dryRun = false;
  std::vector<std::string> plain;
  for (const std::string& a : args) {
    if (a == "--dry-run") {
      dryRun = true;
    } else if (a.size() > 1 && a[0] == '-' && a[1] == '-') {
      return usage(err, "push", "unknown option '" + a + "'", line);
    } else {
      plain.push_back(a);
    }
  }
  if (plain.size() < 2) return usage(err, "push", "needs an input file and at least one host", line);
  std::vector<SvdrpAddress> hosts;
  // Every address is parsed before the first connection, so a mistyped last host cannot leave the
  // earlier ones already changed.
  for (size_t i = 1; i < plain.size(); ++i) {
    SvdrpAddress a;
    std::string why;
    if (!parseSvdrpAddress(plain[i], a, why)) return usage(err, "push", why, line);
    hosts.push_back(std::move(a));
  }
  std::string bytes;
  if (Status st = readWholeFile(plain[0], bytes); !st) {
    err << st.message << "\n";
    return kTrouble;
  }
  const std::vector<std::string> wanted = vdrFileLines(bytes);
  int worst = kOk;
  // pushTo runs for each host whatever the earlier ones returned, so one that is unreachable does
  // not hold up the rest. Results of 0, 3 and 1 end in 3.
  for (const SvdrpAddress& a : hosts) worst = std::max(worst, pushTo(a, wanted, dryRun, out, err));
  return worst;
}

}  // namespace sendora::cli
