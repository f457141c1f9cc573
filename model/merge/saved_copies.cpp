// SPDX-License-Identifier: GPL-2.0-or-later
#include "model/merge/saved_copies.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "model/merge/update_merge.h"

namespace sendora {

// Keeps a private copy of each saved list file under a name derived from its path. keepSavedCopy
// and readSavedCopy both go through savedCopyPath, so a file named once by a relative path and
// once through a link leads to the same copy.
std::string savedCopiesDir() { return logDir() + "saved/"; }

namespace {

// FNV-1a of the bytes, 64 bits: the same in every run and every build.
uint64_t stableHash(std::string_view bytes) {
  uint64_t h = 14695981039346656037ULL;
  // Without the cast, bytes from 0x80 up would be sign-extended where char is signed, giving other
  // names there.
  for (const char c : bytes) h = (h ^ uint8_t(c)) * 1099511628211ULL;
  return h;
}

}  // namespace

std::string savedCopyPath(const std::string& file) {
  std::error_code ec;
  std::filesystem::path absolute = std::filesystem::absolute(file, ec);
  if (ec) absolute = file;
  std::filesystem::path resolved = std::filesystem::weakly_canonical(absolute, ec);
  // Links stay unresolved in this case; only "." and ".." are tidied away.
  if (ec) resolved = absolute.lexically_normal();
  const std::string key = resolved.string();
  char name[17];
  std::snprintf(name, sizeof name, "%016llx", static_cast<unsigned long long>(stableHash(key)));
  return savedCopiesDir() + name;
}

Status keepSavedCopy(const std::string& file, std::string_view bytes) {
  if (Status made = makeLogDir(); !made) return made;
  const std::string dir = savedCopiesDir();
  // An existing folder is the normal case after the first save.
  if (::mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) {
    return Status::fail(Message(SENDORA_TRANSLATE_NOOP("Core", "Could not write %1: %2"))
                            .arg(dir, Message::ArgKind::Path)
                            .arg(errnoText(errno)));
  }
  AtomicFile out;
  Status status = out.open(savedCopyPath(file), Links::Replace);
  // The mode is set before any content is written.
  if (status) status = out.setMode(0600);
  if (status) status = out.write(bytes);
  if (status) status = out.commit();
  return status;
}

bool readSavedCopy(const std::string& file, std::string& out) {
  const std::string path = savedCopyPath(file);
  struct stat st {};
  // lstat does not follow links, so a link under this name counts as no copy.
  if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  return bool(readWholeFile(path, out));
}

}  // namespace sendora
