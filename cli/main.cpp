#include <iostream>

#include "cli/commands.h"

int main(int argc, char** argv) {
  sendora::cli::Args args(argv + 1, argv + argc);
  return sendora::cli::dispatch(args, std::cout, std::cerr);
}
