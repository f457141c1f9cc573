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

// The file's bytes after a load, and the kind of every node ('g' group,
// 'c' channel) in absolute order.
std::string loadAndFormat(std::string_view bytes, bool older, std::string* kinds = nullptr) {
  sendora::Document doc;
  sendora::loadChannelText(doc, bytes);
  if (kinds) doc.forEach([kinds](const sendora::Node& n) { *kinds += n.isGroup() ? 'g' : 'c'; });
  return sendora::formatDocument(doc, older);
}

void checkSettles(std::string_view input, bool older) {
  std::string kindsRead, kindsSaved;
  const std::string first = loadAndFormat(input, older, &kindsRead);
  const std::string second = loadAndFormat(first, older, &kindsSaved);
  // Saving loses no node and turns no channel into a group or back.
  if (kindsRead != kindsSaved) {
    std::fprintf(stderr, "%s form changes the nodes:\n%s\n%s\n--- first save\n%s\n", older ? "older" : "current",
                 kindsRead.c_str(), kindsSaved.c_str(), first.c_str());
    std::abort();
  }
  const std::string third = loadAndFormat(second, older);
  if (third != second) {
    std::fprintf(stderr, "%s form does not settle:\n--- second save\n%s\n--- third save\n%s\n",
                 older ? "older" : "current", second.c_str(), third.c_str());
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  checkSettles(input, false);
  checkSettles(input, true);
  return 0;
}
