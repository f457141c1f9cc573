// SPDX-License-Identifier: GPL-2.0-or-later
// The user's edits put on top of a VDR list that changed since it was read,
// and the address a VDR home is known by.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/list/vdr_home.h"

namespace sendora {
namespace {

std::string channel(const std::string& name, int sid) {
  return name + ";P:11836:H:S19.2E:27500:101:102:0:0:" + std::to_string(sid) + ":1:1089:0";
}

std::vector<VdrListEntry> listing(const std::vector<std::string>& lines) {
  std::vector<std::string> reply;
  int number = 0;
  for (const std::string& l : lines) reply.push_back(l[0] == ':' ? "0 " + l : std::to_string(++number) + " X " + l);
  std::vector<VdrListEntry> out;
  std::string why;
  EXPECT_TRUE(parseChannelListing(reply, out, why)) << why;
  return out;
}

TEST(VdrHome, UserEditsGoOnTopOfWhatVdrChangedMeanwhile) {
  const std::vector<std::string> base = {":A", channel("One", 1), channel("Two", 2), channel("Three", 3),
                                         channel("Four", 4)};
  // VDR renamed Two and Four, deleted Three, and appended Five with a group.
  const std::vector<std::string> now = {":A", channel("One", 1), channel("Two (VDR)", 2), channel("Four (VDR)", 4),
                                        ":New", channel("Five", 5)};
  // The user renamed Four, deleted One, moved Two to the end, added Six.
  const std::vector<std::string> mine = {":A", channel("Three", 3), channel("Four (mine)", 4), channel("Two", 2),
                                         channel("Six", 6)};
  const std::vector<std::string> want = {":A",
                                         // Three: untouched by the user, gone in VDR
                                         channel("Four (mine)", 4),  // the user's edit wins
                                         channel("Two (VDR)", 2),    // VDR's text, the user's place
                                         channel("Six", 6), ":New", channel("Five", 5)};
  EXPECT_EQ(linesOnTop(listing(base), mine, listing(now)), want);
  // Nothing changed in VDR: the user's list as it is.
  EXPECT_EQ(linesOnTop(listing(base), mine, listing(base)), mine);
}

TEST(VdrHome, IsKnownBySvdrpAddress) {
  SvdrpAddress a;
  ASSERT_TRUE(parseVdrWhere("svdrp://recorder:6420", a));
  EXPECT_EQ(a.host, "recorder");
  EXPECT_EQ(a.port, 6420);
  EXPECT_EQ(vdrWhere(a), "svdrp://recorder:6420");
  ASSERT_TRUE(parseVdrWhere("svdrp://[::1]", a));
  EXPECT_EQ(vdrWhere(a), "svdrp://[::1]:6419");
  for (const char* bad : {"/video/channels.conf", "svdrp://", "svdrp://host:x", "http://host:6419"})
    EXPECT_FALSE(parseVdrWhere(bad, a)) << bad;
}

}  // namespace
}  // namespace sendora
