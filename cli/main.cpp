#include <iostream>

#include "cli/commands.h"

int main(int argc, char** argv) {
  snd::cli::Args args(argv + 1, argv + argc);
  return snd::cli::Main(args, std::cout, std::cerr);
}
