// SPDX-License-Identifier: GPL-2.0-or-later
// The one main() of sendora_bench; every other bench/*.cpp only registers
// cases. `sendora_bench --write-list N FILE` writes a generated list of N
// channels instead, for measuring the programs themselves on it.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "bench/generate.h"
#include "model/io/textio.h"

int main(int argc, char** argv) {
  if (argc >= 2 && std::strcmp(argv[1], "--write-list") == 0) {
    if (argc != 4) {
      std::fprintf(stderr, "Usage: sendora_bench --write-list CHANNELS FILE\n");
      return 2;
    }
    const sendora::Status st = sendora::writeFileAtomic(argv[3], sendora::bench::generateList(std::stoul(argv[2]), 42));
    if (!st) std::fprintf(stderr, "%s\n", st.message.c_str());
    return st ? 0 : 1;
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
