// Any bytes load as a channel list; saving, loading the result and saving
// again must settle: the third save equals the second byte for byte (the
// first save may normalise a field once). Both file forms are checked.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "model/channel_file.h"
#include "model/document.h"

namespace {

std::string LoadAndFormat(std::string_view bytes, bool older) {
  snd::Document doc;
  snd::LoadChannelText(doc, bytes);
  return snd::FormatDocument(doc, older);
}

void CheckSettles(std::string_view input, bool older) {
  const std::string first = LoadAndFormat(input, older);
  const std::string second = LoadAndFormat(first, older);
  const std::string third = LoadAndFormat(second, older);
  if (third != second) {
    std::fprintf(stderr, "%s form does not settle:\n--- second save\n%s\n--- third save\n%s\n",
                 older ? "older" : "current", second.c_str(), third.c_str());
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  CheckSettles(input, false);
  CheckSettles(input, true);
  return 0;
}
