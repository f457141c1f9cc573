// SPDX-License-Identifier: GPL-2.0-or-later
// A running VDR as the home of a list, over SVDRP (model/vdr/svdrp.h):
// "svdrp://host:port". Reading it is LSTC :ids :groups and LSTT id; the
// stamp is the hash of the listing, so VDR's own channel updates or another
// client's changes show as other bytes. Writing it sends the commands that
// take VDR's list now to the list of the document (model/vdr/svdrp_plan.h),
// nothing when the planner refuses, then reads the list back and compares.
//
// The pieces a window needs on their own are free of the object: fetch and
// send take the address and open their own connection, so they may run on
// a worker thread while the home stays with the list controller.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "model/list/list_home.h"
#include "model/vdr/svdrp.h"
#include "model/vdr/svdrp_plan.h"
#include "model/vdr/vdr_timers.h"

namespace sendora {

inline constexpr std::string_view kVdrHomeScheme = "svdrp://";

// What a read of a VDR gives.
struct VdrListing {
  std::vector<VdrListEntry> entries;
  VdrTimersFile timers;
  std::string text;  // the list as channels.conf, as VDR writes it
  ListStamp stamp;   // of text: known, its size and hash
};

// What sending a plan did.
struct VdrSendOutcome {
  Status talk;           // a failure to talk (timeout, lost connection): how far it got is in applied
  SvdrpApplied applied;  // refused names the command VDR refused; cancelled: stopped between two commands
  Status readBack;       // whether the list could be read afterwards (on a new connection when needed)
  VdrListing after;
  std::vector<std::string> differences;  // between after and the wanted lines; empty: equal
  bool complete() const {
    return talk && applied.refused.empty() && !applied.cancelled && readBack && differences.empty();
  }
};

// "svdrp://HOST:PORT" (HOST[:PORT] after the scheme as parseSvdrpAddress
// takes it); false for anything else, a plain path among them.
bool parseVdrWhere(std::string_view where, SvdrpAddress& out);
std::string vdrWhere(const SvdrpAddress& address);

// Connects, reads the channels with their groups and the timers.
Status fetchVdrListing(const SvdrpAddress& address, const SvdrpTimeouts& timeouts, VdrListing& out);
// Sends plan (made for wanted) and reads the list back. progress is asked
// before each command and stops the run there when it says no.
VdrSendOutcome sendVdrPlan(const SvdrpAddress& address, const SvdrpTimeouts& timeouts, const SvdrpPlan& plan,
                           const std::vector<std::string>& wanted, const SvdrpProgress& progress = {});

// The user's lines (mine, edited from base, the list as read) on top of
// what VDR lists now, by channel ID: a channel the user changed, added or
// moved keeps the user's line and place; one the user left as read takes
// VDR's line now, and goes when VDR no longer has it; one the user deleted
// stays deleted. Channels and groups VDR got since base (VDR appends them)
// come at the end, in VDR's order.
std::vector<std::string> linesOnTop(const std::vector<VdrListEntry>& base, const std::vector<std::string>& mine,
                                    const std::vector<VdrListEntry>& now);

class VdrHome : public ListHome {
 public:
  // asRead: the list the document was read from (the base of linesOnTop).
  VdrHome(SvdrpAddress address, VdrListing asRead, SvdrpTimeouts timeouts = {});

  const std::string& where() const override { return m_where; }
  const SvdrpAddress& address() const { return m_address; }
  const SvdrpTimeouts& timeouts() const { return m_timeouts; }
  // The list as last read for the document or written by it.
  const VdrListing& asRead() const { return m_asRead; }
  void setAsRead(VdrListing listing) { m_asRead = std::move(listing); }

  Status read(FileBytes& bytes, ListStamp& stamp) override;
  // Only a read tells whether VDR's list changed.
  Look look(const ListStamp& /*stamp*/) override { return Look::MayDiffer; }
  // Refuses, sending nothing, when VDR's list is not the one of asRead
  // (known stamps only) or the planner refuses; otherwise sends and
  // compares. Whatever was sent, asRead and written are VDR's list after.
  Status write(Document& doc, const ListStamp& asRead, ListStamp& written) override;
  bool holds(const ListStamp& written) override;

 private:
  SvdrpAddress m_address;
  std::string m_where;
  SvdrpTimeouts m_timeouts;
  VdrListing m_asRead;
};

}  // namespace sendora
