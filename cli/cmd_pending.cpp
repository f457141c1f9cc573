// Commands still being written answer with a usage error; the real ones
// (strong definitions in their own files) take their place at link time.
#include <ostream>

#include "cli/commands.h"

namespace snd::cli {

[[gnu::weak]] int RunConvert(const Args&, std::ostream&, std::ostream& err) {
  err << "sendora-cli: convert is not available yet\n";
  return 2;
}

[[gnu::weak]] int RunTable(const Args&, std::ostream&, std::ostream& err) {
  err << "sendora-cli: table is not available yet\n";
  return 2;
}

}  // namespace snd::cli
