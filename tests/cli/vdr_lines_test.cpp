// SPDX-License-Identifier: GPL-2.0-or-later
// The commands treat every line VDR reads as a channel as one: a line
// starting with "#" whose fields VDR reads, and lines of 9 to 12 fields.
// Lines VDR refuses are no channel of any source or kind and stay as read.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "tests/cli/cli_fixture.h"
#include "cli/commands.h"
#include "model/io/textio.h"

namespace sendora::cli {
namespace {

namespace fs = std::filesystem;

const std::string kHash = "#Old;Prov:11685:VC56M2S0:S19.2E:22000:165=2:100=esl@4:0:0:30220:1:1032:0";
const std::string kTen = "Ten:11836:H:S19.2E:27500:101:102:0:0:28106";
const std::string kOther = "Other:11836:HC34M2S0:S13.0E:27500:101:102:104:0:28108:1:1101:0";
const std::string kHeader = "#Name:Frequency:Parameters:Source:Symbolrate:VPID:APID:TPID:CAID:SID:NID:TID:RID";

class VdrLinesCli : public CliFixture {
 protected:
  void write(const std::string& name, const std::string& bytes) { ASSERT_TRUE(writeFileAtomic(path(name), bytes)); }
};

TEST_F(VdrLinesCli, RemoveBySourceTakesHashChannelsAndShortLines) {
  write("in.conf", ":Sat\n" + kHeader + "\n" + kHash + "\n" + kTen + "\n" + kOther + "\n");
  ASSERT_EQ(run({"remove", path("in.conf"), path("out.conf"), "--source", "S19.2E"}), 0) << m_err.str();
  EXPECT_EQ(m_out.str(), "Removed 2 channels; left: 1 Channels / 1 Groups / 1 lines VDR refuses\n");
  // The header is a line VDR refuses: of no source, kept as read.
  EXPECT_EQ(read("out.conf"), ":Sat\n" + kHeader + "\n" + kOther + "\n");

  // A line VDR refuses is no channel of any kind.
  ASSERT_EQ(run({"remove", path("in.conf"), path("tv.conf"), "--kind", "tv"}), 0) << m_err.str();
  EXPECT_EQ(read("tv.conf"), ":Sat\n" + kHeader + "\n");
  ASSERT_EQ(run({"remove", path("in.conf"), path("data.conf"), "--kind", "data"}), 0) << m_err.str();
  EXPECT_EQ(m_out.str(), "Removed 0 channels; left: 3 Channels / 1 Groups / 1 lines VDR refuses\n");
}

// The update's channel IDs of the other list's lines and of the open list's
// channels agree for "#" channels: an update from the list itself adds nothing.
TEST_F(VdrLinesCli, UpdateFromItselfAddsNoHashChannelTwice) {
  const std::string list = ":Sat\n" + kHash + "\n" + kOther + "\n";
  write("in.conf", list);
  ASSERT_EQ(run({"update", path("in.conf"), path("in.conf"), path("out.conf"), "--tv", "--radio", "--other", "--pay",
                 "--log", path("log.txt")}),
            0)
      << m_err.str();
  EXPECT_EQ(m_out.str(), "0 channels added, 0 deleted, 2 kept\n");
  EXPECT_EQ(read("out.conf"), list);
}

TEST_F(VdrLinesCli, BothExportsTakeHashChannelsAndShortLines) {
  write("in.conf", ":Sat\n" + kHeader + "\n" + kHash + "\n" + kTen + "\n");
  ASSERT_EQ(run({"export", "dvb2000", path("in.conf"), path("out.dvb")}), 0) << m_err.str();
  const std::string dvb = read("out.dvb");
  ASSERT_EQ(dvb.size(), 3u * 64);  // the group and both channels; no record for the header
  EXPECT_EQ(dvb.substr(64 + 32, 4), "#Old");
  EXPECT_EQ(dvb.substr(128 + 32, 3), "Ten");

  ASSERT_EQ(run({"export", "kaffeine", path("in.conf"), path("out.txt"), "--satellite", "19.2E=Astra"}), 0)
      << m_err.str();
  const std::string kaffeine = read("out.txt");
  EXPECT_NE(kaffeine.find("TV|#Old|"), std::string::npos) << kaffeine;
  EXPECT_NE(kaffeine.find("TV|Ten|"), std::string::npos) << kaffeine;
  EXPECT_EQ(kaffeine.find("#Name"), std::string::npos) << kaffeine;
}

// VDR 2.6 refuses a line with an empty parameter field whatever its source
// (and then numbers no channel at all): check reports each.
TEST_F(VdrLinesCli, CheckReportsAnEmptyParameterFieldOnEverySource) {
  write("in.conf",
        "A:11836::S19.2E:27500:255:102:0:0:139:1:2:0\n"
        "B:11836::P:27500:255:102:0:0:140:1:2:0\n"
        "C:11836::I:27500:255:102:0:0:141:1:2:0\n"
        "D:330000::C:6900:255:102:0:0:142:1:2:0\n" +
            kHash + "\n");
  EXPECT_EQ(run({"check", path("in.conf")}), 3);
  std::string expected;
  for (const char* line : {"1\trefused\tA", "2\trefused\tB", "3\trefused\tC", "4\trefused\tD"})
    expected += std::string(line) +
                "\tVDR refuses this line: the parameter field is empty; VDR will then use no channel of this list\n";
  EXPECT_EQ(m_out.str(), expected);
}

}  // namespace
}  // namespace sendora::cli
