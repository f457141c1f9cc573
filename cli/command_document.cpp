#include "cli/command_document.h"

#include <cstddef>
#include <filesystem>

namespace sendora::cli {

namespace {

bool gKeepUntilExit = false;
// The documents left to the exit, still reachable from here (so that a leak
// checker does not count them as lost).
Document* gKept[8] = {};
size_t gKeptCount = 0;

}  // namespace

void keepDocumentsUntilExit() { gKeepUntilExit = true; }

CommandDocument::CommandDocument() : m_document(new Document) {}

CommandDocument::~CommandDocument() {
  if (gKeepUntilExit && gKeptCount < std::size(gKept)) {
    gKept[gKeptCount++] = m_document;
    return;
  }
  delete m_document;
}

namespace {

namespace fs = std::filesystem;

// The file a path names once every symlink on the way is followed, also a
// link whose file is not there (yet): the file that a write through the
// path would make. A chain of links that never ends stays where it stops.
fs::path resolvedPath(const std::string& path) {
  std::error_code ec;
  fs::path p = fs::absolute(path, ec);
  if (ec) return fs::path(path).lexically_normal();
  for (int hops = 0; hops < 40; ++hops) {
    // The folders first, so that a relative link target is read from the
    // folder the link really is in.
    fs::path folder = fs::weakly_canonical(p.parent_path(), ec);
    if (ec) break;
    p = folder / p.filename();
    if (!fs::is_symlink(fs::symlink_status(p, ec))) break;
    const fs::path target = fs::read_symlink(p, ec);
    if (ec) break;
    p = target.is_absolute() ? target : p.parent_path() / target;
  }
  fs::path canonical = fs::weakly_canonical(p, ec);
  return (ec ? p : canonical).lexically_normal();
}

}  // namespace

bool sameFile(const std::string& a, const std::string& b) {
  std::error_code ec;
  if (fs::equivalent(a, b, ec) && !ec) return true;
  return resolvedPath(a) == resolvedPath(b);
}

}  // namespace sendora::cli
