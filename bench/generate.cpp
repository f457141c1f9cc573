// SPDX-License-Identifier: GPL-2.0-or-later
#include "bench/generate.h"

#include <cstdint>
#include <string_view>

namespace sendora::bench {

namespace {

// A small generator of our own so that a seed gives the same list with
// every standard library.
class Rng {
 public:
  // Seed 0 still gives a nonzero state. That matters because the shifts and xors in next() would
  // leave a zero state at zero for good.
  explicit Rng(unsigned seed) : m_state(seed * 0x9E3779B97F4A7C15ull + 0x2545F4914F6CDD1Dull) {}
  // Returns the high half of the product, as the low bits of a xorshift state are the weaker ones.
  uint32_t next() {
    m_state ^= m_state >> 12;
    m_state ^= m_state << 25;
    m_state ^= m_state >> 27;
    return static_cast<uint32_t>((m_state * 0x2545F4914F6CDD1Dull) >> 32);
  }
  // n must not be 0. Each call uses up one draw, so adding, dropping or reordering a call changes
  // everything generated after it for the same seed.
  size_t below(size_t n) { return next() % n; }
  bool chance(unsigned percent) { return below(100) < percent; }
  template <size_t N>
  std::string_view pick(const std::string_view (&items)[N]) {
    return items[below(N)];
  }

 private:
  uint64_t m_state;
};

constexpr std::string_view kNames[] = {
    "Das Erste", "ZDF", "Sport", "News", "Kino", "Musik", "Doku", "Kids", "Info", "Welt",
    "Cinema", "Action", "Comedy", "Regional", "Radio", "Klassik", "Jazz", "Wetter", "Shop", "Reise"};
constexpr std::string_view kProviders[] = {"ARD", "ZDFvision", "CBC", "ProSiebenSat.1", "BetaDigital",
                                          "Sky", "Canal+", "ORF", "Kabel Deutschland", "-"};
constexpr std::string_view kLanguages[] = {"deu", "eng", "fra", "ita", "mis", "spa", "pol", "tur"};
constexpr std::string_view kCaids[] = {"1702,1722,1833", "0500,0D05", "1830,1843", "D95,648,650",
                                       "0B00", "09C4", "1801"};
constexpr std::string_view kGroups[] = {"Öffentlich-rechtlich", "Private", "Sport", "Nachrichten",
                                        "Kinder", "Musik", "Radio", "Regional", "Pay-TV", "Shopping"};

// Shared by a run of consecutive channels. The strings are already in the form the channel line
// takes them.
struct Transponder {
  std::string frequency;
  std::string params;
  std::string source;
  std::string symbolRate;
  unsigned nid;
  unsigned tid;
};

// The generator comes by reference so that its state moves on for the caller; a copy would repeat
// the same draws.
Transponder newTransponder(Rng& rng, unsigned tid) {
  Transponder t;
  t.tid = tid;
  const size_t kind = rng.below(10);
  // 0 to 5 of 10 make satellite, 6 and 7 cable, 8 and 9 terrestrial: 60, 20 and 20 percent.
  if (kind < 6) {  // satellite
    constexpr std::string_view kPositions[] = {"S19.2E", "S13.0E", "S28.2E"};
    t.source = rng.pick(kPositions);
    t.frequency = std::to_string(10700 + rng.below(2050));
    const char pol = rng.chance(50) ? 'H' : 'V';
    const size_t form = rng.below(4);
    if (form == 0) {
      t.params = std::string(1, pol) + "C34M2S0";
    } else if (form == 1) {
      t.params = std::string(1, pol) + "C34M2O35S1";
    } else if (form == 2) {
      // Adds the distance between the cases, so 'H' becomes 'h' and this form has a lower-case
      // polarisation.
      t.params = std::string(1, static_cast<char>(pol + ('a' - 'A'))) + "C23M5O35P0S1";
    } else {
      t.params = std::string(1, pol) + "C56M2S0";
    }
    t.symbolRate = rng.chance(50) ? "27500" : "22000";
    // Derived from the source, not drawn, so that one position has the same network ID throughout
    // the list.
    t.nid = t.source == "S19.2E" ? 1 : t.source == "S13.0E" ? 318 : 2;
  } else if (kind < 8) {  // cable
    t.source = "C";
    t.frequency = std::to_string(114 + 8 * rng.below(100));
    t.params = rng.chance(50) ? "C0M64" : "C0M256";
    t.symbolRate = "6900";
    t.nid = 61441;
  } else {  // terrestrial, in kHz or in Hz as real lists have it
    t.source = "T";
    const unsigned khz = 474000 + 8000 * static_cast<unsigned>(rng.below(45));
    // Hz is made by appending three zeros to the text: 474000 becomes 474000000.
    t.frequency = rng.chance(70) ? std::to_string(khz) : std::to_string(khz) + "000";
    t.params = rng.chance(50) ? "B8C23D12G4M16T8Y0" : "B8G16P0S1T32";
    t.symbolRate = "27500";
    t.nid = 8468;
  }
  return t;
}

void appendChannel(std::string& out, Rng& rng, const Transponder& t, unsigned sid) {
  // Name field: name, sometimes ",short name", usually ";provider".
  const std::string_view base = rng.pick(kNames);
  out += base;
  out += ' ';
  out += std::to_string(sid % 1000);
  if (rng.chance(5)) out += " HD|UHD";  // "|" stands for ":" in a name
  if (rng.chance(20)) {
    out += ',';
    // Cuts bytes, not characters, which works while kNames is plain ASCII: "Cinema" gives "Cine",
    // and "ZDF" stays whole.
    out += base.substr(0, 4);
  } else if (rng.chance(3)) {
    out += ",5";  // a comma in the name itself, as in "NDR 90,3"
  }
  if (rng.chance(85)) {
    out += ';';
    out += rng.pick(kProviders);
  }
  out += ':';
  out += t.frequency;
  out += ':';
  out += t.params;
  out += ':';
  out += t.source;
  out += ':';
  out += t.symbolRate;
  out += ':';

  const size_t kind = rng.below(100);  // 75 TV, 20 radio, 5 data
  // Steps of 10 leave room for the PIDs derived below, up to pid + 6. Sid 10000 gives 100 + 200 *
  // 10 = 2100, with audio from 2101 and teletext at 2104. The largest base is 7090, so even the
  // second PID at + 100 stays within the 13 bits of a PID.
  const unsigned pid = 100 + (sid % 700) * 10;
  if (kind < 75) {
    out += std::to_string(pid);
    if (rng.chance(30)) out += '+' + std::to_string(pid + 100);
    out += rng.chance(50) ? "=2" : "=27";
  } else {
    out += '0';
  }
  out += ':';
  // Covers TV and radio, kinds 0 to 94; data channels get a plain 0.
  if (kind < 95) {
    const size_t tracks = 1 + rng.below(3);
    for (size_t i = 0; i < tracks; ++i) {
      if (i) out += ',';
      out += std::to_string(pid + 1 + i);
      if (rng.chance(90)) {
        out += '=';
        out += rng.pick(kLanguages);
        if (rng.chance(50)) out += "@3";
      }
    }
    if (rng.chance(30)) {
      out += ';';
      out += std::to_string(pid + 6);
      out += "=deu@106";
    }
  } else {
    out += '0';
  }
  out += ':';
  out += kind < 75 ? std::to_string(pid + 4) : "0";
  if (kind < 75 && rng.chance(30)) out += ";" + std::to_string(pid + 5) + "=deu";
  out += ':';
  out += rng.chance(25) ? rng.pick(kCaids) : "0";
  out += ':';
  out += std::to_string(sid);
  out += ':';
  out += std::to_string(t.nid);
  out += ':';
  out += std::to_string(t.tid);
  out += ":0\n";
}

}  // namespace

std::string generateList(size_t channels, unsigned seed) {
  Rng rng(seed);
  std::string out;
  // An estimate of the bytes per channel, to save reallocations; a longer list still grows as
  // needed.
  out.reserve(channels * 110);
  Transponder tp;
  // Both countdowns start at 0, so the first pass writes a group line and draws a transponder
  // before the first channel.
  size_t onTransponder = 0;
  size_t untilGroup = 0;
  size_t groups = 0;
  unsigned tid = 1000;
  for (size_t i = 0; i < channels; ++i) {
    if (untilGroup == 0) {
      // A group every 50 or so channels; every seventh starts a new
      // hundred with a number mark.
      ++groups;
      out += ':';
      // i counts the channels already written. A seventh group starting at i = 320 gets (3 + 2) *
      // 100, so "@500 ".
      if (groups % 7 == 0) out += '@' + std::to_string((i / 100 + 2) * 100) + ' ';
      out += rng.pick(kGroups);
      out += ' ';
      out += std::to_string(groups);
      out += '\n';
      // 35 to 65 channels, 50 on average.
      untilGroup = 35 + rng.below(31);
    }
    --untilGroup;
    // Runs independently of the group countdown, so the 4 to 15 channels of a transponder may span
    // two groups.
    if (onTransponder == 0) {
      tp = newTransponder(rng, ++tid);
      onTransponder = 4 + rng.below(12);
    }
    --onTransponder;
    // The sid follows the index, so channels on the same transponder differ in it.
    appendChannel(out, rng, tp, static_cast<unsigned>(10000 + i));
  }
  return out;
}

}  // namespace sendora::bench
