// SPDX-License-Identifier: GPL-2.0-or-later
#include <iostream>

#include "cli/command_document.h"
#include "cli/commands.h"

int main(int argc, char** argv) {
  // Leaves out argv[0], the program name, so that the command name comes first.
  sendora::cli::Args args(argv + 1, argv + argc);
  sendora::cli::keepDocumentsUntilExit();
  return sendora::cli::dispatch(args, std::cout, std::cerr);
}
