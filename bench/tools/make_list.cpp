// SPDX-License-Identifier: GPL-2.0-or-later
// Writes a generated channel list (bench/generate.h) to a file, for timing
// whole commands on it:
//
//   make_list CHANNELS FILE [SEED]
#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/generate.h"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: make_list CHANNELS FILE [SEED]\n");
    return 2;
  }
  const std::string text = sendora::bench::generateList(std::strtoull(argv[1], nullptr, 10),
                                                        argc > 3 ? unsigned(std::strtoul(argv[3], nullptr, 10)) : 1);
  std::FILE* out = std::fopen(argv[2], "wb");
  if (!out || std::fwrite(text.data(), 1, text.size(), out) != text.size() || std::fclose(out) != 0) {
    std::perror(argv[2]);
    return 1;
  }
  return 0;
}
