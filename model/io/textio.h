// SPDX-License-Identifier: GPL-2.0-or-later
// Reading files as lines and writing whole files atomically.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <cstring>
#include <ctime>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "model/format/message.h"

namespace sendora {

struct Status {
  bool ok = true;
  std::string message;  // what went wrong, naming the file and the reason, in English (the command line's)
  Message text;         // the same for the window to translate
  // After a success: something the user should still hear about (a saved
  // file that now belongs to someone else).
  Message notice;
  explicit operator bool() const { return ok; }
  static Status success() { return {}; }
  static Status fail(Message text) {
    std::string english = text.english();
    return {false, std::move(english), std::move(text), {}};
  }
  // A message nobody translates.
  static Status fail(std::string message) { return fail(Message::verbatim(std::move(message))); }
};

// The system's reason for an errno value, as strerror gives it in English;
// the common ones translatable.
Message errnoText(int err);

// No channel list comes near this; a larger file is refused unread.
inline constexpr uint64_t kMaxFileSize = uint64_t(1) << 30;
inline constexpr const char* kMaxFileSizeText = "1 GiB";

// What a file held when it was read or written: enough to tell whether
// another program changed it since.
struct FileStamp {
  bool known = false;
  dev_t device = 0;
  ino_t inode = 0;
  uint64_t size = 0;
  timespec modified{};
  size_t hash = 0;  // of the bytes, within one run of the program

  // Size, modification time and bytes are those of other.
  bool sameContent(const FileStamp& other) const;
};

// A hash of bytes that come a piece at a time: the same value however the
// bytes are cut into pieces. The bytes are hashed in blocks of kBlock
// (std::hash of each), and the blocks' hashes are folded in order.
class ContentHash {
 public:
  void add(std::string_view bytes);
  size_t value() const;
  void reset();  // as new: no bytes added

 private:
  static constexpr size_t kBlock = 64 << 10;
  void fold(std::string_view block);

  size_t m_value = 0;     // of the whole blocks so far
  std::string m_pending;  // the bytes after them, fewer than kBlock
};

// The ContentHash of bytes given at once.
size_t hashBytes(std::string_view bytes);

// The bytes of a file read whole, in memory of their own: unlike a
// std::string, room is not filled with zeros before the file's bytes are
// read into it.
class FileBytes {
 public:
  FileBytes() = default;
  FileBytes(FileBytes&& other) noexcept;
  FileBytes& operator=(FileBytes&& other) noexcept;
  FileBytes(const FileBytes&) = delete;
  FileBytes& operator=(const FileBytes&) = delete;
  ~FileBytes() { release(); }

  std::string_view view() const { return {m_data, m_size}; }
  operator std::string_view() const { return view(); }  // NOLINT(google-explicit-constructor): read as a text
  char* data() { return m_data; }
  size_t size() const { return m_size; }
  // n bytes: those held are kept, any after them are not set. Throws
  // std::bad_alloc.
  void resize(size_t n);

 private:
  void release();
  char* m_data = nullptr;
  size_t m_size = 0;
  size_t m_capacity = 0;
};

// Reads the whole file. Only a regular file of at most kMaxFileSize bytes is
// read: a device, a FIFO or a folder is refused without blocking. Failures
// name the file and the reason ("Could not open X: No such file or
// directory", "... not a regular file", "... larger than 1 GiB ...", "Could
// not read X: not enough memory", "Could not read X: changed while
// reading": its size, modification time or, under its name, identity were
// not the same after the read as before). With stamp, it describes the bytes
// read.
Status readWholeFile(const std::string& path, std::string& out, FileStamp* stamp = nullptr);
Status readWholeFile(const std::string& path, FileBytes& out, FileStamp* stamp = nullptr);

// Lines end at LF, CR or CR LF; a final line without an end counts.
// The views point into bytes and are not trimmed.
std::vector<std::string_view> splitLines(std::string_view bytes);

// fn(line) for every line of bytes in order, as splitLines gives them.
template <class Fn>
void forEachLine(std::string_view bytes, Fn&& fn) {
  const char* const data = bytes.data();
  const size_t n = bytes.size();
  // The line ends are found with memchr, a run of bytes at a time: the next
  // LF, and the next CR (looked for again only once the lines pass it).
  auto next = [&](char c, size_t from) {
    const void* hit = from < n ? std::memchr(data + from, c, n - from) : nullptr;
    return hit ? size_t(static_cast<const char*>(hit) - data) : n;
  };
  size_t start = 0;
  size_t cr = next('\r', 0);
  while (start < n) {
    if (cr < start) cr = next('\r', start);
    const size_t lf = next('\n', start);
    if (cr < lf) {
      // CR ends a line, and CR LF is one line end.
      fn(bytes.substr(start, cr - start));
      start = cr + 1;
      if (start < n && data[start] == '\n') ++start;
    } else {
      fn(bytes.substr(start, lf - start));
      start = lf + 1;
    }
  }
}

// Where the first line that begins at or after `from` begins, bytes.size()
// when none does. The lines of the bytes between two such places are the
// lines splitLines gives there.
size_t lineStartFrom(std::string_view bytes, size_t from);

enum class Links {
  Follow,  // a symlink at the path is followed to the file it names
  // Whatever is at the path, a symlink or a file someone planted there, is
  // replaced by a new file of this user with the usual permission bits
  // (setMode() sets others); nothing of it is taken over or followed. For
  // files that are the program's own: the update log, a NAME.bak. Only a
  // character device or a FIFO that the path, owned by this user or root,
  // leads to (/dev/stdout, /dev/null) is written into, as Follow does.
  Replace,
};

// A file being replaced: open() checks the target and creates a temporary
// file beside it, write() fills and syncs it (or append() a piece at a
// time, then finish()), commit() renames it over the target. Until commit()
// the target is untouched; an AtomicFile destroyed or abandoned before that
// removes its temporary file. Several files can be
// prepared first and committed together, so that a command that fails
// changes none of them.
//
// With Links::Follow the new file keeps the permission bits, the owner and
// the group of the one it replaces. Whoever may not change the owner keeps
// the group at least; when neither can be kept the commit says so in
// Status::notice. A file the program may not write is not replaced
// ("Permission denied").
// A character device or a FIFO (/dev/null, /dev/stdout) is written directly,
// as there is no file to replace; any other kind of file is refused, and so
// is a chain of symlinks that never ends.
//
// open() first removes what earlier saves of the same target left behind
// when they were killed before their rename: their temporary files
// (".NAME.XXXXXX" beside the target) that are regular files of this user,
// unchanged for an hour.
class AtomicFile {
 public:
  AtomicFile() = default;
  AtomicFile(const AtomicFile&) = delete;
  AtomicFile& operator=(const AtomicFile&) = delete;
  ~AtomicFile() { abandon(); }

  Status open(const std::string& path, Links links = Links::Follow);
  // The permission bits of the new file, instead of those of the file it
  // replaces (or the usual ones for a new file); between open() and commit().
  Status setMode(mode_t mode);
  Status write(std::string_view bytes);
  // write() in pieces: append() each piece in order, then finish() once.
  Status append(std::string_view bytes);
  Status finish();
  // With written, it describes the new file (for Save's later check).
  Status commit(FileStamp* written = nullptr);
  void abandon();

 private:
  Status fail(int err) const;

  std::string m_path;  // as the caller named it, for messages
  std::string m_target;
  std::string m_temp;  // empty when writing directly into a device
  int m_fd = -1;
  bool m_written = false;
  Message m_notice;
  FileStamp m_stamp;
  ContentHash m_hash;  // of what append() wrote
  uint64_t m_size = 0;
};

// What give(put) hands put, a piece at a time, appended to file, which is
// then finished; put stops give by returning false once a piece could not
// be written.
template <class Give>
Status appendPieces(AtomicFile& file, Give give) {
  Status wrote;
  give([&](std::string_view piece) {
    wrote = file.append(piece);
    return bool(wrote);
  });
  if (!wrote) return wrote;
  return file.finish();
}

// Items 0 to count - 1 as text, given to put(text) in order a piece of
// some 64 KiB at a time: append(i, text) appends item i. False when put
// was (it stops the rest).
template <class Append, class Put>
bool putItemsInPieces(size_t count, Append append, Put put) {
  constexpr size_t kPieceBytes = 64 << 10;
  std::string text;
  text.reserve(kPieceBytes + 4096);
  for (size_t i = 0; i < count; ++i) {
    append(i, text);
    if (text.size() >= kPieceBytes || i + 1 == count) {
      if (!put(std::string_view(text))) return false;
      text.clear();
    }
  }
  return true;
}

// open(), write() and commit() in one go.
Status writeFileAtomic(const std::string& path, std::string_view bytes, Links links = Links::Follow,
                       FileStamp* written = nullptr);

}  // namespace sendora
