// SPDX-License-Identifier: GPL-2.0-or-later
// What kind of channel a record is, its icon and the readable descriptions.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "model/format/channel_line.h"
#include "model/format/classify.h"
#include "model/document/document.h"
#include "tests/model/helpers.h"

namespace sendora {
namespace {

// Builds small records from a VPID, an APID list, a CAID and a DPID list, and checks the kind,
// icon, type name and readable descriptions the model derives from them. The tables pair an input
// with its expected answer, and the trace or streamed text names the row that failed. Unless told
// otherwise a record has CAID 0 and a DPID list that is present but empty, which is not the same
// as no list, passed as nullopt. Each row builds its own record, so rows share no state.
ChannelRecord channel(std::string vpid, std::optional<PidList> apids, std::string caid = "0",
                    std::optional<PidList> dpids = PidList{}) {
  ChannelRecord r;
  r.setVpid(std::move(vpid));
  r.setApids(std::move(apids));
  r.setDpids(std::move(dpids));
  r.setCaid(std::move(caid));
  return r;
}

TEST(Classify, KindsIconsAndTypeNames) {
  struct Case {
    const char* what;
    ChannelRecord rec;
    bool tv, radio, data;
    int image;
    const char* type;
  };
  // The kinds may overlap: VPID 1 with APID 101 is both TV and radio, and then the TV icon and the
  // name Television win. VPID 01 behaves like 1 but 10 does not, so testing for a leading 1 would
  // fail here. With VPID 0, an APID list that starts with 0, or no list, makes the record data.
  const Case cases[] = {
      {"empty VPID", channel("", PidList{"102"}), true, true, false, kImageTVFree, "Television"},
      {"video", channel("101", PidList{"102"}), true, false, false, kImageTVFree, "Television"},
      {"encrypted video", channel("101", PidList{"102"}, "1702"), true, false, false, kImageTVEncrypted,
       "Television"},
      {"radio", channel("0", PidList{"101=deu"}), false, true, false, kImageRadioFree, "Radio"},
      {"encrypted radio", channel("0", PidList{"101"}, "0500"), false, true, false, kImageRadioEncrypted, "Radio"},
      {"data", channel("0", PidList{"0"}), false, false, true, kImageData, "Data"},
      {"no audio list", channel("0", std::nullopt), false, false, true, kImageData, "Data"},
      {"VPID 1 with audio", channel("1", PidList{"101"}), true, true, false, kImageTVFree, "Television"},
      {"VPID 1 silent", channel("1", PidList{"0"}), true, false, false, kImageTVFree, "Television"},
      {"VPID 10", channel("10", PidList{"101"}), true, false, false, kImageTVFree, "Television"},
      {"VPID 01", channel("01", PidList{"101"}), true, true, false, kImageTVFree, "Television"},
      {"VPID above ASCII", channel("\xb0", PidList{"101"}), true, false, false, kImageTVFree, "Television"},
      {"group", newGroupRecord("G"), false, false, false, kImageGroup, "Group"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(isTv(c.rec), c.tv);
    EXPECT_EQ(isRadio(c.rec), c.radio);
    EXPECT_EQ(isData(c.rec), c.data);
    EXPECT_EQ(nodeImageOf(c.rec), c.image);
    EXPECT_EQ(channelTypeName(c.rec), c.type);
  }
  EXPECT_TRUE(isGroupNode(newGroupRecord("G")));
  EXPECT_FALSE(isEncrypted(newGroupRecord("G")));

  // A node gets its icon from its record.
  NodePtr node = makeNode("R", channel("0", PidList{"101"}, "1801"));
  EXPECT_EQ(node->image, kImageRadioEncrypted);
}

TEST(Classify, EncryptionAndAudio) {
  // The CAID is judged as text: upper-case A0 is not encrypted but a0 is, and 0,0 counts as
  // encrypted although both entries are 0.
  for (const char* caid : {"", "0", "A0"}) EXPECT_FALSE(isEncrypted(channel("1", PidList{"2"}, caid))) << caid;
  for (const char* caid : {"1702", "a0", "0,0"}) EXPECT_TRUE(isEncrypted(channel("1", PidList{"2"}, caid))) << caid;

  EXPECT_FALSE(hasAudio(channel("1", std::nullopt)));
  EXPECT_FALSE(hasAudio(channel("1", PidList{})));
  // The first entry decides: a leading 0 means no audio, whatever follows it.
  EXPECT_FALSE(hasAudio(channel("1", PidList{"0", "102"})));
  EXPECT_TRUE(hasAudio(channel("1", PidList{"102"})));
  EXPECT_FALSE(hasDolby(channel("1", PidList{"102"})));
  // A missing DPID list must answer like the empty one in the line above.
  EXPECT_FALSE(hasDolby(channel("1", PidList{"102"}, "0", std::nullopt)));
  EXPECT_TRUE(hasDolby(channel("1", PidList{"102"}, "0", PidList{"106"})));
  EXPECT_FALSE(hasMultiAudio(channel("1", PidList{"102"})));
  EXPECT_TRUE(hasMultiAudio(channel("1", PidList{"102", "103"})));
}

TEST(Descriptions, CASystemNames) {
  struct Case {
    const char* caid;
    const char* want;
  };
  // Names come out once each and sorted, not in the order of the IDs: 1702 and 1722 share
  // BetaCrypt, which stands before the Viaccess of 0500. IDs without a name, such as 2600, leave
  // no gap. The DVB fallback keeps the digits as written, so 5 gives DVB5 but 0005 gives DVB0005.
  const Case cases[] = {
      {"0", ""},
      {"", ""},
      {"A0", "TV-analog"},
      {"1702,1722,0500", "BetaCrypt, Viaccess"},
      {"1801,1234", "NagraVision"},
      {"5,FF", "DVB5, User defined"},
      {"0005", "DVB0005"},
      {"2600", ""},
      {"xyz", ""},
      {"b00,0B01", "Conax"},
      {"D95,648,650", "CryptoWorks, Irdeto"},
      {"5,0B00", "Conax, DVB5"},  // ordered without regard to case
      {"0100,0900,0E00,4A00,1234", "NagraVision, NDS/Videoguard, PowerVu, Seca/Mediagard, SkyCrypt"},
      {"80000000,FFFFFFFF,100000000", ""},  // negative when read, or too long
      {"0x100,+5, 5,5 ", ""},               // only bare hex digits
      {"5,,6", "DVB5, DVB6"},
  };
  for (const Case& c : cases) {
    ChannelRecord r;
    r.setCaid(c.caid);
    EXPECT_EQ(caSystemNames(r), c.want) << "'" << c.caid << "'";
  }
}

TEST(Descriptions, DeliverySystemAndPolarisation) {
  struct Case {
    const char* source;
    const char* system;
    std::optional<std::string> want;
  };
  // System 1 turns S into DVB-S2 but leaves T as DVB-T. An empty source gives no value at all,
  // while an unexpected letter gives the text "unknown".
  const Case cases[] = {
      {"S19.2E", "1", "DVB-S2"}, {"S19.2E", "0", "DVB-S"}, {"S19.2E", "", "DVB-S"}, {"C", "", "DVB-C"},
      {"T", "1", "DVB-T"},       {"P", "", "IPTV"},        {"A", "", "ATSC"},       {"X", "", "unknown"},
      {"s19.2E", "", "unknown"}, {"", "", std::nullopt},
  };
  for (const Case& c : cases) {
    ChannelRecord r;
    r.setSource(c.source);
    r.setSystem(c.system);
    EXPECT_EQ(deliverySystemName(r), c.want) << c.source;
  }

  EXPECT_EQ(polarisationName("v"), "Vertical");
  EXPECT_EQ(polarisationName("H"), "Horizontal");
  // Only the first letter counts and its case does not, so a whole parameter text works too.
  EXPECT_EQ(polarisationName("hC34"), "Horizontal");
  EXPECT_EQ(polarisationName("l"), "Left Circular");
  EXPECT_EQ(polarisationName("R"), "Right Circular");
  EXPECT_EQ(polarisationName("p"), "");
  EXPECT_EQ(polarisationName(""), "");
}

}  // namespace
}  // namespace sendora
