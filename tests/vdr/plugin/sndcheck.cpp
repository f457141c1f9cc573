// A VDR plugin for sendora's tests: gives VDR a device without hardware (so
// it keeps running on a machine without DVB cards) and answers two SVDRP
// commands through which the tests ask VDR how it reads a channel file.
//
//   PLUG sndcheck READ <file>  one reply line per line of the file, read and
//                              parsed by VDR's own line reader and channel
//                              parser: "<line> empty", "<line> group",
//                              "<line> refused" or "<line> channel <ID>",
//                              the last with " badparams" when VDR's DVB
//                              parameter reader stops at an unknown letter
//   PLUG sndcheck LOAD <file>  makes <file> VDR's channel list exactly as at
//                              start (VDR's loader, duplicate removal and
//                              numbering); replies "loaded" or "failed"
#include <vdr/channels.h>
#include <vdr/device.h>
#include <vdr/dvbdevice.h>
#include <vdr/plugin.h>
#include <vdr/tools.h>

#include <cstdio>
#include <string>

namespace {

const char* kVersion = "1.0";

class cNoHardwareDevice : public cDevice {
 public:
  cString DeviceType() const override { return "none"; }
  cString DeviceName() const override { return "sendora test device"; }
  bool ProvidesSource(int) const override { return false; }
};

class cPluginSndcheck : public cPlugin {
 public:
  const char* Version() override { return kVersion; }
  const char* Description() override { return "device without hardware for sendora's tests"; }
  bool Initialize() override {
    new cNoHardwareDevice;  // VDR owns and deletes its devices
    return true;
  }
  const char** SVDRPHelpPages() override {
    static const char* pages[] = {
        "READ <file>\n    How VDR reads each line of the channel file.",
        "LOAD <file>\n    Loads the channel file as VDR does at start.",
        nullptr};
    return pages;
  }
  cString SVDRPCommand(const char* command, const char* option, int& replyCode) override {
    if (strcasecmp(command, "READ") == 0) return Read(option, replyCode);
    if (strcasecmp(command, "LOAD") == 0) {
      bool ok = cChannels::Load(option, false, true);
      return ok ? "loaded" : "failed";
    }
    return nullptr;
  }

 private:
  static cString Read(const char* fileName, int& replyCode) {
    FILE* f = fopen(fileName, "r");
    if (!f) {
      replyCode = 550;
      return cString::sprintf("cannot open %s", fileName);
    }
    // The loop of VDR's cConfig::Load, with its own reader and parser.
    cReadLine reader;
    char* s;
    int line = 0;
    std::string out;
    while ((s = reader.Read(f)) != nullptr) {
      ++line;
      stripspace(s);
      char buf[64];
      if (isempty(s)) {
        snprintf(buf, sizeof buf, "%d empty\n", line);
        out += buf;
        continue;
      }
      cChannel channel;
      if (!channel.Parse(s)) {
        snprintf(buf, sizeof buf, "%d refused\n", line);
        out += buf;
      } else if (channel.GroupSep()) {
        snprintf(buf, sizeof buf, "%d group\n", line);
        out += buf;
      } else {
        int source = channel.Source();
        bool dvb = cSource::IsSat(source) || cSource::IsCable(source) || cSource::IsTerr(source) ||
                   cSource::IsAtsc(source);
        cDvbTransponderParameters params;
        bool badParams = dvb && !params.Parse(channel.Parameters());
        out += *cString::sprintf("%d channel %s%s\n", line, *channel.GetChannelID().ToString(),
                                 badParams ? " badparams" : "");
      }
    }
    fclose(f);
    if (!out.empty()) out.pop_back();
    if (out.empty()) out = "0 end";
    return out.c_str();
  }
};

}  // namespace

VDRPLUGINCREATOR(cPluginSndcheck);
