// What kind of channel a record is, its icon and the readable descriptions.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "model/channel_line.h"
#include "model/classify.h"
#include "model/document.h"
#include "tests/model/helpers.h"

namespace snd {
namespace {

sndChannels Channel(std::string vpid, std::optional<PidList> apids, std::string caid = "0",
                    std::optional<PidList> dpids = PidList{}) {
  sndChannels r;
  r.VPID = std::move(vpid);
  r.APIDs = std::move(apids);
  r.DPIDs = std::move(dpids);
  r.CAID = std::move(caid);
  return r;
}

TEST(Classify, KindsIconsAndTypeNames) {
  struct Case {
    const char* what;
    sndChannels rec;
    bool tv, radio, data;
    int image;
    const char* type;
  };
  const Case cases[] = {
      {"empty VPID", Channel("", PidList{"102"}), true, true, false, kImageTVFree, "Television"},
      {"video", Channel("101", PidList{"102"}), true, false, false, kImageTVFree, "Television"},
      {"encrypted video", Channel("101", PidList{"102"}, "1702"), true, false, false, kImageTVEncrypted,
       "Television"},
      {"radio", Channel("0", PidList{"101=deu"}), false, true, false, kImageRadioFree, "Radio"},
      {"encrypted radio", Channel("0", PidList{"101"}, "0500"), false, true, false, kImageRadioEncrypted, "Radio"},
      {"data", Channel("0", PidList{"0"}), false, false, true, kImageData, "Data"},
      {"no audio list", Channel("0", std::nullopt), false, false, true, kImageData, "Data"},
      {"VPID 1 with audio", Channel("1", PidList{"101"}), true, true, false, kImageTVFree, "Television"},
      {"VPID 1 silent", Channel("1", PidList{"0"}), true, false, false, kImageTVFree, "Television"},
      {"VPID 10", Channel("10", PidList{"101"}), true, false, false, kImageTVFree, "Television"},
      {"VPID 01", Channel("01", PidList{"101"}), true, true, false, kImageTVFree, "Television"},
      {"VPID above ASCII", Channel("\xb0", PidList{"101"}), true, false, false, kImageTVFree, "Television"},
      {"group", NewGroupRecord("G"), false, false, false, kImageGroup, "Group"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(IsTV(c.rec), c.tv);
    EXPECT_EQ(IsRadio(c.rec), c.radio);
    EXPECT_EQ(IsData(c.rec), c.data);
    EXPECT_EQ(NodeImageOf(c.rec), c.image);
    EXPECT_EQ(ChannelTypeName(c.rec), c.type);
  }
  EXPECT_TRUE(IsGroupNode(NewGroupRecord("G")));
  EXPECT_FALSE(IsEncrypted(NewGroupRecord("G")));

  // A node gets its icon from its record.
  NodePtr node = MakeNode("R", Channel("0", PidList{"101"}, "1801"));
  EXPECT_EQ(node->Image, kImageRadioEncrypted);
}

TEST(Classify, EncryptionAndAudio) {
  for (const char* caid : {"", "0", "A0"}) EXPECT_FALSE(IsEncrypted(Channel("1", PidList{"2"}, caid))) << caid;
  for (const char* caid : {"1702", "a0", "0,0"}) EXPECT_TRUE(IsEncrypted(Channel("1", PidList{"2"}, caid))) << caid;

  EXPECT_FALSE(HasAudio(Channel("1", std::nullopt)));
  EXPECT_FALSE(HasAudio(Channel("1", PidList{})));
  EXPECT_FALSE(HasAudio(Channel("1", PidList{"0", "102"})));
  EXPECT_TRUE(HasAudio(Channel("1", PidList{"102"})));
  EXPECT_FALSE(HasDolby(Channel("1", PidList{"102"})));
  EXPECT_FALSE(HasDolby(Channel("1", PidList{"102"}, "0", std::nullopt)));
  EXPECT_TRUE(HasDolby(Channel("1", PidList{"102"}, "0", PidList{"106"})));
  EXPECT_FALSE(HasMultiAudio(Channel("1", PidList{"102"})));
  EXPECT_TRUE(HasMultiAudio(Channel("1", PidList{"102", "103"})));
}

TEST(Descriptions, CASystemNames) {
  struct Case {
    const char* caid;
    const char* want;
  };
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
    sndChannels r;
    r.CAID = c.caid;
    EXPECT_EQ(CASystemNames(r), c.want) << "'" << c.caid << "'";
  }
}

TEST(Descriptions, DeliverySystemAndPolarisation) {
  struct Case {
    const char* source;
    const char* system;
    std::optional<std::string> want;
  };
  const Case cases[] = {
      {"S19.2E", "1", "DVB-S2"}, {"S19.2E", "0", "DVB-S"}, {"S19.2E", "", "DVB-S"}, {"C", "", "DVB-C"},
      {"T", "1", "DVB-T"},       {"P", "", "IPTV"},        {"A", "", "ATSC"},       {"X", "", "unknown"},
      {"s19.2E", "", "unknown"}, {"", "", std::nullopt},
  };
  for (const Case& c : cases) {
    sndChannels r;
    r.Source = c.source;
    r.System = c.system;
    EXPECT_EQ(DeliverySystemName(r), c.want) << c.source;
  }

  EXPECT_EQ(PolarisationName("v"), "Vertical");
  EXPECT_EQ(PolarisationName("H"), "Horizontal");
  EXPECT_EQ(PolarisationName("hC34"), "Horizontal");
  EXPECT_EQ(PolarisationName("l"), "Left Circular");
  EXPECT_EQ(PolarisationName("R"), "Right Circular");
  EXPECT_EQ(PolarisationName("p"), "");
  EXPECT_EQ(PolarisationName(""), "");
}

}  // namespace
}  // namespace snd
