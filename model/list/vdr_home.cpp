// SPDX-License-Identifier: GPL-2.0-or-later
#include "model/list/vdr_home.h"

#include <cstring>
#include <unordered_map>
#include <unordered_set>

#include "model/vdr/vdr_check.h"

namespace sendora {

namespace {

// Reads a running VDR's channel list over SVDRP, sends the commands that change it and checks the
// result. fetchVdrListing and sendVdrPlan each open their own connection, and both rely on
// readListing, which fills the entries and timers and stamps the text made from the entries.
// VdrHome::write joins the steps: fetch the list as it is now, compare stamps, plan, send, then
// judge what was read back. The state that changes between calls is m_asRead, which write replaces
// whenever the read-back works, even after a send that stopped early.
constexpr size_t kToldDifferences = 10;

// The stamp covers the channel text alone, so a change to nothing but the timers leaves it equal.
void stampText(VdrListing& listing) {
  listing.text = channelsConfText(listing.entries);
  listing.stamp = ListStamp();
  listing.stamp.known = true;
  listing.stamp.size = listing.text.size();
  listing.stamp.hash = hashBytes(listing.text);
}

// Fills a local listing first, so a failure in either read leaves out untouched.
Status readListing(SvdrpClient& client, VdrListing& out) {
  VdrListing listing;
  if (Status st = readVdrChannels(client, listing.entries); !st) return st;
  if (Status st = readVdrTimers(client, listing.timers); !st) return st;
  stampText(listing);
  out = std::move(listing);
  return Status::success();
}

// Twelve lines with most at 10 give ten lines and then "and 2 more"; exactly ten lines get no such
// ending.
std::string joined(const std::vector<std::string>& lines, size_t most) {
  std::string out;
  for (size_t i = 0; i < lines.size() && i < most; ++i) out += (i ? "\n" : "") + lines[i];
  if (lines.size() > most) out += "\nand " + std::to_string(lines.size() - most) + " more";
  return out;
}

}  // namespace

// substr cuts its length to what is there, so a text shorter than the scheme simply compares
// unequal.
bool parseVdrWhere(std::string_view where, SvdrpAddress& out) {
  if (where.substr(0, kVdrHomeScheme.size()) != kVdrHomeScheme) return false;
  std::string why;
  return parseSvdrpAddress(where.substr(kVdrHomeScheme.size()), out, why);
}

std::string vdrWhere(const SvdrpAddress& address) { return std::string(kVdrHomeScheme) + address.text(); }

Status fetchVdrListing(const SvdrpAddress& address, const SvdrpTimeouts& timeouts, VdrListing& out) {
  SvdrpClient client;
  if (Status st = client.connect(address, timeouts); !st) return st;
  Status st = readListing(client, out);
  if (!st) return Status::fail(address.text() + ": " + st.message);
  client.quit();
  return st;
}

VdrSendOutcome sendVdrPlan(const SvdrpAddress& address, const SvdrpTimeouts& timeouts, const SvdrpPlan& plan,
                           const std::vector<std::string>& wanted, const SvdrpProgress& progress) {
  VdrSendOutcome outcome;
  SvdrpClient client;
  outcome.talk = client.connect(address, timeouts);
  if (outcome.talk) outcome.talk = applySvdrpPlan(client, plan, wanted.size(), outcome.applied, progress);
  // Whatever went through is read back, on a new connection when the old one is gone.
  if (!client.connected()) outcome.readBack = client.connect(address, timeouts);
  // With the first connection still up, readBack has not been assigned yet: this test counts on a
  // default Status being a success.
  if (outcome.readBack) outcome.readBack = readListing(client, outcome.after);
  // differences is empty here because nothing was compared, not because the lists are equal, so
  // readBack has to be looked at first.
  if (!outcome.readBack) return outcome;
  client.quit();
  outcome.differences = compareVdrList(outcome.after.entries, wanted, outcome.applied.vdrText);
  return outcome;
}

// Example: base has A, B, C; mine has A and an edited B; VDR now has a newer A, B, C and D. The
// result is VDR's A, the user's B, then D; C stays out because base knew it.
std::vector<std::string> linesOnTop(const std::vector<VdrListEntry>& base, const std::vector<std::string>& mine,
                                    const std::vector<VdrListEntry>& now) {
  std::unordered_map<VdrChannelID, const std::string*, VdrChannelIDHash> asRead, vdrNow;
  std::unordered_map<std::string, size_t> baseGroups;
  for (const VdrListEntry& e : base) {
    if (e.group)
      ++baseGroups[e.line];
    else
      asRead.emplace(e.id, &e.line);
  }
  for (const VdrListEntry& e : now)
    if (!e.group) vdrNow.emplace(e.id, &e.line);
  std::vector<std::string> out;
  out.reserve(mine.size());
  std::unordered_set<VdrChannelID, VdrChannelIDHash> kept;
  for (const std::string& line : mine) {
    const VdrLineReading r = readLineAsVdr(line);
    if (r.what != VdrLineReading::What::Channel) {
      out.push_back(line);
      continue;
    }
    // Needed for a channel both the user and VDR added since base: asRead lacks it, so without
    // this VDR's line would follow as a second one.
    kept.insert(r.id);
    const auto read = asRead.find(r.id);
    if (read == asRead.end() || *read->second != line) {
      out.push_back(line);  // the user's own: added or edited
      continue;
    }
    const auto there = vdrNow.find(r.id);
    if (there != vdrNow.end()) out.push_back(*there->second);  // as VDR has it now
  }
  for (const VdrListEntry& e : now) {
    if (e.group) {
      // Each group in base accounts for one of the same text in now: a text there once in base and
      // twice in now adds one group line.
      size_t& left = baseGroups[e.line];
      if (left > 0)
        --left;
      else
        out.push_back(e.line);
    } else if (!asRead.count(e.id) && !kept.count(e.id)) {
      out.push_back(e.line);
    }
  }
  return out;
}

// m_where is built from the member, as the parameter has been moved from by then; m_address must
// stay declared before m_where.
VdrHome::VdrHome(SvdrpAddress address, VdrListing asRead, SvdrpTimeouts timeouts)
    : m_address(std::move(address)), m_where(vdrWhere(m_address)), m_timeouts(timeouts), m_asRead(std::move(asRead)) {}

// Leaves m_asRead alone; a caller that takes this list as the new base has to use setAsRead.
Status VdrHome::read(FileBytes& bytes, ListStamp& stamp) {
  VdrListing listing;
  if (Status st = fetchVdrListing(m_address, m_timeouts, listing); !st) return st;
  try {
    bytes.resize(listing.text.size());
  } catch (const std::bad_alloc&) {
    return Status::fail(m_address.text() + ": not enough memory for the list");
  }
  if (!listing.text.empty()) std::memcpy(bytes.data(), listing.text.data(), listing.text.size());
  stamp = listing.stamp;
  return Status::success();
}

Status VdrHome::write(Document& doc, const ListStamp& asRead, ListStamp& written) {
  const std::string host = m_address.text();
  VdrListing now;
  if (Status st = fetchVdrListing(m_address, m_timeouts, now); !st) return st;
  if (asRead.known && !sameBytes(now.stamp, asRead))
    return Status::fail(host + ": VDR's list was changed since it was read (by VDR itself or another client); "
                               "nothing sent");
  const std::vector<std::string> wanted = documentLines(doc);
  // Planned from the list just fetched, not from m_asRead: when asRead is unknown the check above
  // is skipped and the two may differ.
  const SvdrpPlan plan = planSvdrpCommands(now.entries, wanted, now.timers);
  if (!plan.possible())
    return Status::fail(host + ": nothing sent; SVDRP cannot make these changes:\n" + joined(plan.reasons, kToldDifferences));
  VdrSendOutcome outcome = sendVdrPlan(m_address, m_timeouts, plan, wanted);
  // Comes before the failure returns because a run that stopped halfway has still changed VDR's
  // list. The stamp is copied before outcome.after is moved away.
  if (outcome.readBack) {
    written = outcome.after.stamp;
    m_asRead = std::move(outcome.after);
  }
  const std::string count = std::to_string(outcome.applied.sent) + " of " + std::to_string(plan.commands.size());
  // The causes are told before their effects: a broken or refused run usually leaves differences
  // too, and those would hide why.
  if (!outcome.talk) return Status::fail(outcome.talk.message + " after " + count + " commands");
  if (!outcome.applied.refused.empty())
    return Status::fail(host + ": VDR refused " + outcome.applied.refused + "; stopped after " + count + " commands");
  if (outcome.applied.cancelled) return Status::fail(host + ": stopped after " + count + " commands");
  if (!outcome.readBack) return Status::fail(host + ": cannot read the list back: " + outcome.readBack.message);
  if (!outcome.differences.empty())
    return Status::fail(host + ": VDR's list differs from the list:\n" + joined(outcome.differences, kToldDifferences));
  doc.setModified(false);
  return Status::success();
}

// False also when VDR cannot be reached, so it means "not confirmed" rather than "changed".
bool VdrHome::holds(const ListStamp& written) {
  VdrListing now;
  return fetchVdrListing(m_address, m_timeouts, now) && sameBytes(now.stamp, written);
}

}  // namespace sendora
