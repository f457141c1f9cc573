// SPDX-License-Identifier: GPL-2.0-or-later
// A VDR plugin for sendora's tests: gives VDR a device without hardware (so
// it keeps running on a machine without DVB cards) and answers the SVDRP
// commands through which the tests ask VDR how it reads a channel file.
//
//   PLUG sndcheck READ <file>  one reply line per line of the file, read and
//                              parsed by VDR's own line reader and channel
//                              parser: "<line> empty", "<line> group",
//                              "<line> refused" or "<line> channel <ID>",
//                              the last on a DVB source with " unknownletter"
//                              when VDR's parameter reader fails, or
//                              " badvalue" when it meets a value outside
//                              VDR's tables
//   PLUG sndcheck LOAD <file>  makes <file> VDR's channel list exactly as at
//                              start (VDR's loader, duplicate removal and
//                              numbering); replies "loaded" or "failed"
//   PLUG sndcheck TUNE <file>  "<line> <ID> <polarisation>" for every line
//                              VDR reads as a channel: its channel ID and the
//                              polarisation VDR's DVB devices tune ("-": none)
//   PLUG sndcheck PARAMS <file> "<line> <values>" for every line VDR reads
//                              as a channel: what VDR's DVB parameter reader
//                              holds after reading its parameter field, as
//                              user values ("B8 C999 ... Y999 pol H", -1
//                              for a value VDR has none for, pol - for no
//                              polarisation)
//   PLUG sndcheck TABLES       the values of VDR's parameter tables, a line
//                              per letter ("B 5 6 7 8 10 1712")
//   PLUG sndcheck TIMERS <file> makes <file> VDR's timers.conf as at start:
//                              each timer is looked up in the channel list
//                              loaded last; LSTT lists those VDR kept.
//                              Replies "loaded" or "failed". Load an empty
//                              file before the next LOAD: timers point to
//                              the channels they were given.
#include <vdr/channels.h>
#include <vdr/device.h>
#include <vdr/dvbdevice.h>
#include <vdr/plugin.h>
#include <vdr/timers.h>
#include <vdr/tools.h>

#include <cerrno>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

const char* kVersion = "1.0";

// What VDR's DVB parameter reader makes of a parameter field: its own
// verdict on letters, and its own value tables for the values.
const char* ParamsVerdict(const char* s) {
  cDvbTransponderParameters params;
  if (!params.Parse(s)) return " unknownletter";
  while (*s) {
    const tDvbParameterMap* map = nullptr;
    switch (toupper(*s)) {
      case 'H': case 'V': case 'L': case 'R': ++s; continue;
      case 'B': map = BandwidthValues; break;
      case 'C': case 'D': map = CoderateValues; break;
      case 'G': map = GuardValues; break;
      case 'I': map = InversionValues; break;
      case 'M': map = ModulationValues; break;
      case 'N': map = PilotValues; break;
      case 'O': map = RollOffValues; break;
      case 'S': map = SystemValuesSat; break;
      case 'T': map = TransmissionValues; break;
      case 'Y': map = HierarchyValues; break;
      default: break;  // P, Q, X: any value from 0
    }
    ++s;
    if (!*s) return " badvalue";
    char* end = nullptr;
    errno = 0;
    long n = strtol(s, &end, 10);
    if (errno || end == s) return " badvalue";
    if (map ? MapToDriver(int(n), map) < 0 : int(n) < 0) return " badvalue";
    s = end;
  }
  return "";
}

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
        "TIMERS <file>\n    Loads the timers file as VDR does at start.",
        "TUNE <file>\n    The channel ID and tuned polarisation of each channel line.",
        "PARAMS <file>\n    What VDR's parameter reader holds for each channel line.",
        "TABLES\n    The values of VDR's parameter tables.",
        nullptr};
    return pages;
  }
  cString SVDRPCommand(const char* command, const char* option, int& replyCode) override {
    if (strcasecmp(command, "READ") == 0) return Read(option, replyCode);
    if (strcasecmp(command, "LOAD") == 0) {
      bool ok = cChannels::Load(option, false, true);
      return ok ? "loaded" : "failed";
    }
    if (strcasecmp(command, "TUNE") == 0) return Tune(option, replyCode);
    if (strcasecmp(command, "TABLES") == 0) return Tables();
    if (strcasecmp(command, "PARAMS") == 0) return Params(option, replyCode);
    if (strcasecmp(command, "TIMERS") == 0) {
      bool ok = cTimers::Load(option);
      return ok ? "loaded" : "failed";
    }
    return nullptr;
  }

 private:
  // What line(lineNo, channel, params) makes of every line of the file VDR
  // reads as a channel, with the parameters VDR's DVB devices read from it;
  // "0 end" when there is none.
  template <class Line>
  static cString EachChannel(const char* fileName, int& replyCode, Line line) {
    FILE* f = fopen(fileName, "r");
    if (!f) {
      replyCode = 550;
      return cString::sprintf("cannot open %s", fileName);
    }
    cReadLine reader;
    char* s;
    int lineNo = 0;
    std::string out;
    while ((s = reader.Read(f)) != nullptr) {
      ++lineNo;
      stripspace(s);
      cChannel channel;
      if (isempty(s) || !channel.Parse(s) || channel.GroupSep()) continue;
      cDvbTransponderParameters params;
      params.Parse(channel.Parameters());
      out += *line(lineNo, channel, params);
    }
    fclose(f);
    if (!out.empty()) out.pop_back();
    if (out.empty()) out = "0 end";
    return out.c_str();
  }

  // "<line> <channel ID> <polarisation>" for every line VDR reads as a
  // channel: the ID VDR gives it and the polarisation its DVB devices tune
  // ("-" for none).
  static cString Tune(const char* fileName, int& replyCode) {
    return EachChannel(fileName, replyCode, [](int line, const cChannel& channel, const cDvbTransponderParameters& p) {
      const char pol = p.Polarization() ? p.Polarization() : '-';
      return cString::sprintf("%d %s %c\n", line, *channel.GetChannelID().ToString(), pol);
    });
  }

  // "<line> B8 C999 ... pol H" for every line VDR reads as a channel: the
  // values VDR's DVB parameter reader holds after reading the line's
  // parameter field, each letter's mapped back to the value of the file.
  static cString Params(const char* fileName, int& replyCode) {
    return EachChannel(fileName, replyCode, [](int line, const cChannel&, const cDvbTransponderParameters& p) {
      const char pol = p.Polarization() ? p.Polarization() : '-';
      return cString::sprintf(
          "%d B%d C%d D%d G%d I%d M%d N%d O%d P%d Q%d S%d T%d X%d Y%d pol %c\n", line,
          MapToUser(p.Bandwidth(), BandwidthValues), MapToUser(p.CoderateH(), CoderateValues),
          MapToUser(p.CoderateL(), CoderateValues), MapToUser(p.Guard(), GuardValues),
          MapToUser(p.Inversion(), InversionValues), MapToUser(p.Modulation(), ModulationValues),
          MapToUser(p.Pilot(), PilotValues), MapToUser(p.RollOff(), RollOffValues), p.StreamId(), p.T2SystemId(),
          MapToUser(p.System(), SystemValuesSat), MapToUser(p.Transmission(), TransmissionValues), p.SisoMiso(),
          MapToUser(p.Hierarchy(), HierarchyValues), pol);
    });
  }

  // The user values of VDR's parameter tables, one letter a line: "B 5 6 7 8 10 1712".
  static cString Tables() {
    struct Table {
      char letter;
      const tDvbParameterMap* map;
    };
    const Table tables[] = {{'B', BandwidthValues},    {'C', CoderateValues},   {'D', CoderateValues},
                            {'G', GuardValues},        {'I', InversionValues},  {'M', ModulationValues},
                            {'N', PilotValues},        {'O', RollOffValues},    {'S', SystemValuesSat},
                            {'T', TransmissionValues}, {'Y', HierarchyValues}};
    std::string out;
    for (const Table& t : tables) {
      out += t.letter;
      for (const tDvbParameterMap* m = t.map; m->userValue != -1; ++m) out += " " + std::to_string(m->userValue);
      out += "\n";
    }
    out.pop_back();
    return out.c_str();
  }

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
        out += *cString::sprintf("%d channel %s%s\n", line, *channel.GetChannelID().ToString(),
                                 dvb ? ParamsVerdict(channel.Parameters()) : "");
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
