// SPDX-License-Identifier: GPL-2.0-or-later
// A push of 1,000 changes to a running VDR holding 10,000 channels, over
// loopback, against the time VDR itself needs for the same commands sent by
// a plain client (one line out, the reply in, nothing else). Needs Debian's
// vdr and the test plugin: SENDORA_VDR_PLUGIN_DIR=build/tests/vdr/plugins.
#include <benchmark/benchmark.h>
#include <netinet/tcp.h>

#include <mutex>
#include <random>
#include <string>
#include <vector>

#include "bench/generate.h"
#include "model/vdr/svdrp.h"
#include "model/vdr/svdrp_plan.h"
#include "tests/vdr/vdr_runner.h"

namespace sendora {
namespace {

using testing_vdr::VdrRunner;

struct PushSetup {
  VdrRunner vdr;
  std::string why;      // empty when ready
  std::string base;     // VDR's list as it lists it
  std::vector<std::string> wanted;
  std::vector<std::string> commands;  // the plan from base to wanted
  SvdrpAddress address;
};

// The generated list without its number marks (they keep MOVC out), as
// VDR lists it; then 250 renames, 250 deletions, 250 new channels in the
// groups and 250 moves at random places.
void prepare(PushSetup& p) {
  {
    p.why = p.vdr.start();
    if (!p.why.empty()) return;
    std::string list;
    for (const std::string& line : vdrFileLines(bench::generateList(10000, 26))) {
      if (line.rfind(":@", 0) == 0) {
        const size_t space = line.find(' ');
        list += ":" + (space == std::string::npos ? std::string() : line.substr(space + 1)) + "\n";
      } else {
        list += line + "\n";
      }
    }
    if (!p.vdr.load(list)) {
      p.why = "VDR did not load the generated list";
      return;
    }
    std::vector<VdrListEntry> current;
    std::string why;
    if (!parseChannelListing(p.vdr.listing(), current, why)) {
      p.why = why;
      return;
    }
    p.base = channelsConfText(current);
    std::vector<std::string> w;
    for (const VdrListEntry& e : current) w.push_back(e.line);
    std::mt19937 random(11);
    auto channelAt = [&] {
      for (;;) {
        const size_t i = 1 + random() % (w.size() - 1);
        if (w[i][0] != ':') return i;
      }
    };
    for (int k = 0; k < 250; ++k) w[channelAt()].insert(0, "R");
    for (int k = 0; k < 250; ++k) w.erase(w.begin() + long(channelAt()));
    for (int k = 0; k < 250; ++k)
      w.insert(w.begin() + long(channelAt()),
               "New " + std::to_string(k) + ";Bench:11954:HC34M2S0:S19.2E:27500:101=2:102=@4:0:0:" +
                   std::to_string(k + 1) + ":9999:1:0");
    for (int k = 0; k < 250; ++k) {
      const size_t from = channelAt();
      std::string c = w[from];
      w.erase(w.begin() + long(from));
      w.insert(w.begin() + long(channelAt()), c);
    }
    const SvdrpPlan plan = planSvdrpCommands(current, w, {});
    if (!plan.possible()) {
      p.why = "the generated edit cannot be planned: " + plan.reasons[0];
      return;
    }
    for (const SvdrpCommand& c : plan.commands) p.commands.push_back(c.text);
    p.wanted = std::move(w);
    p.address = {"127.0.0.1", uint16_t(p.vdr.port())};
  }
}

PushSetup& pushSetup() {
  static PushSetup s;
  static std::once_flag once;
  std::call_once(once, [] { prepare(s); });
  return s;
}

// The whole push: connect, read list and timers, plan, send, read back, compare.
void BM_SvdrpPush1000ChangesTo10k(benchmark::State& state) {
  PushSetup& s = pushSetup();
  if (!s.why.empty()) return state.SkipWithError(s.why.c_str());
  size_t sent = 0;
  for (auto _ : state) {
    state.PauseTiming();
    s.vdr.load(s.base);
    state.ResumeTiming();
    SvdrpClient client;
    std::vector<VdrListEntry> before, after;
    VdrTimersFile timers;
    if (!client.connect(s.address) || !readVdrChannels(client, before) || !readVdrTimers(client, timers))
      return state.SkipWithError("VDR could not be read");
    const SvdrpPlan plan = planSvdrpCommands(before, s.wanted, timers);
    SvdrpApplied applied;
    if (!applySvdrpPlan(client, plan, s.wanted.size(), applied) || !applied.refused.empty())
      return state.SkipWithError("the push failed");
    if (!readVdrChannels(client, after) || !compareVdrList(after, s.wanted, applied.vdrText).empty())
      return state.SkipWithError("VDR's list differs after the push");
    sent = applied.sent;
  }
  state.counters["commands"] = double(sent);
}
BENCHMARK(BM_SvdrpPush1000ChangesTo10k)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same commands on a bare socket: VDR's own time for them.
void BM_SvdrpPlainClientSameCommands(benchmark::State& state) {
  PushSetup& s = pushSetup();
  if (!s.why.empty()) return state.SkipWithError(s.why.c_str());
  for (auto _ : state) {
    state.PauseTiming();
    s.vdr.load(s.base);
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(uint16_t(s.vdr.port()));
    if (::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) return state.SkipWithError("no connection");
    int one = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    std::string buffer;
    char chunk[65536];
    auto replyLine = [&]() -> std::string {
      for (;;) {
        const size_t lf = buffer.find('\n');
        if (lf != std::string::npos) {
          std::string line = buffer.substr(0, lf);
          buffer.erase(0, lf + 1);
          return line;
        }
        ::setsockopt(fd, IPPROTO_TCP, TCP_QUICKACK, &one, sizeof one);
        const ssize_t n = ::recv(fd, chunk, sizeof chunk, 0);
        if (n <= 0) return "";
        buffer.append(chunk, size_t(n));
      }
    };
    replyLine();  // the greeting
    state.ResumeTiming();
    for (const std::string& c : s.commands) {
      const std::string line = c + "\r\n";
      ::send(fd, line.data(), line.size(), MSG_NOSIGNAL);
      std::string reply;
      do reply = replyLine();
      while (reply.size() > 3 && reply[3] == '-');
      if (reply.rfind("250", 0) != 0) return state.SkipWithError(("VDR refused " + c + ": " + reply).c_str());
    }
    state.PauseTiming();
    ::close(fd);
    state.ResumeTiming();
  }
  state.counters["commands"] = double(s.commands.size());
}
BENCHMARK(BM_SvdrpPlainClientSameCommands)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace sendora
