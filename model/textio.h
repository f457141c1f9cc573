// Reading files as lines and writing whole files atomically.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "model/message.h"

namespace snd {

struct Status {
  bool ok = true;
  std::string message;  // what went wrong, naming the file, in English (as the command line prints it)
  Message text;         // the same for the window to translate
  explicit operator bool() const { return ok; }
  static Status Ok() { return {}; }
  static Status Fail(Message text) {
    std::string english = text.english();
    return {false, std::move(english), std::move(text)};
  }
  // A message nobody translates.
  static Status Fail(std::string message) { return Fail(Message::verbatim(std::move(message))); }
};

// The system's reason for an errno value, as strerror gives it in English;
// the common ones translatable.
Message ErrnoText(int err);

// Reads the whole file; on failure the message is "Could not open " + path.
Status ReadWholeFile(const std::string& path, std::string& out);

// Lines end at LF, CR or CR LF; a final line without an end counts.
// The views point into bytes and are not trimmed.
std::vector<std::string_view> SplitLines(std::string_view bytes);

enum class Links {
  Follow,   // a symlink at the path is followed to the file it names
  Replace,  // a symlink at the path is replaced by the new file (fixed names in shared folders)
};

// Writes bytes to a temporary file beside the target, syncs it and renames
// it over the target, keeping the permission bits of the file it replaces.
// On failure the target is untouched.
Status WriteFileAtomic(const std::string& path, std::string_view bytes, Links links = Links::Follow);

}  // namespace snd
