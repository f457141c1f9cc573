/*
 * Reads whole files, splits text into lines and replaces files so that a reader sees either the
 * old content or the new. WriteFileAtomic writes a temporary file beside the target, flushes it
 * and renames it over the target, and a failure before the rename completes removes the temporary
 * file. System errors become translatable messages through ErrnoText.
 */
#include "model/textio.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace snd {

namespace fs = std::filesystem;

namespace {


// Owns the descriptor and closes it on each way out. Code that closes it by hand must set fd to
// -1, or a number reused in the meantime could be closed.
struct Fd {
  int fd = -1;
  ~Fd() {
    if (fd >= 0) ::close(fd);
  }
};

// The file a path finally names, through any chain of symlinks.
fs::path ResolveLinks(fs::path p) {
  // The limit ends a cycle of links. A path that does not exist is no symlink, so a dangling link
  // resolves to the file it would name.
  for (int hops = 0; hops < 40; ++hops) {
    std::error_code ec;
    if (!fs::is_symlink(fs::symlink_status(p, ec))) break;
    fs::path target = fs::read_symlink(p, ec);
    if (ec) break;
    // A relative target counts from the link's own directory: "a/list" pointing to "../b/list"
    // becomes "a/../b/list".
    p = target.is_absolute() ? target : p.parent_path() / target;
  }
  return p;
}

// A write may take only part of the bytes, so it goes on with the rest. On false, errno still
// holds the reason for the caller.
bool WriteAll(int fd, std::string_view bytes) {
  const char* p = bytes.data();
  size_t left = bytes.size();
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += n;
    left -= size_t(n);
  }
  return true;
}

}  // namespace

Message ErrnoText(int err) {
  // The texts of glibc's strerror in the C locale, which the command line
  // prints (a test holds them to strerror).
  switch (err) {
    case ENOENT: return Message(SENDORA_TRANSLATE_NOOP("Core", "No such file or directory"));
    case EACCES: return Message(SENDORA_TRANSLATE_NOOP("Core", "Permission denied"));
    case EPERM: return Message(SENDORA_TRANSLATE_NOOP("Core", "Operation not permitted"));
    case EISDIR: return Message(SENDORA_TRANSLATE_NOOP("Core", "Is a directory"));
    case ENOTDIR: return Message(SENDORA_TRANSLATE_NOOP("Core", "Not a directory"));
    case ENOSPC: return Message(SENDORA_TRANSLATE_NOOP("Core", "No space left on device"));
    case EDQUOT: return Message(SENDORA_TRANSLATE_NOOP("Core", "Disk quota exceeded"));
    case EROFS: return Message(SENDORA_TRANSLATE_NOOP("Core", "Read-only file system"));
    case EINVAL: return Message(SENDORA_TRANSLATE_NOOP("Core", "Invalid argument"));
    case EIO: return Message(SENDORA_TRANSLATE_NOOP("Core", "Input/output error"));
    case ENAMETOOLONG: return Message(SENDORA_TRANSLATE_NOOP("Core", "File name too long"));
    case ELOOP: return Message(SENDORA_TRANSLATE_NOOP("Core", "Too many levels of symbolic links"));
    default: return Message::verbatim(std::strerror(err), Message::ArgKind::Path);
  }
}

// out changes only on success, so a failed read leaves the caller's text alone.
Status ReadWholeFile(const std::string& path, std::string& out) {
  const Status fail =
      Status::Fail(Message(SENDORA_TRANSLATE_NOOP("Core", "Could not open %1")).arg(path, Message::ArgKind::Path));
  Fd f;
  f.fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (f.fd < 0) return fail;
  struct stat st {};
  // Opening a directory for reading succeeds, so it has to be turned away here.
  if (::fstat(f.fd, &st) != 0 || S_ISDIR(st.st_mode)) return fail;
  std::string data;
  // The size is just a hint to save reallocations; the loop reads to the end whatever it says.
  if (S_ISREG(st.st_mode) && st.st_size > 0) data.reserve(size_t(st.st_size));
  char buf[1 << 16];
  for (;;) {
    ssize_t n = ::read(f.fd, buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      return fail;
    }
    if (n == 0) break;
    data.append(buf, size_t(n));
  }
  out = std::move(data);
  return Status::Ok();
}

// Accepts LF, CR LF and lone CR. "a\r\n\nb\n" gives "a", "" and "b": blank lines count, but a
// final line end adds no empty line. The views point into bytes, which must outlive them.
std::vector<std::string_view> SplitLines(std::string_view bytes) {
  std::vector<std::string_view> lines;
  size_t start = 0;
  const size_t n = bytes.size();
  for (size_t i = 0; i < n; ++i) {
    char c = bytes[i];
    if (c != '\n' && c != '\r') continue;
    lines.push_back(bytes.substr(start, i - start));
    if (c == '\r' && i + 1 < n && bytes[i + 1] == '\n') ++i;
    start = i + 1;
  }
  if (start < n) lines.push_back(bytes.substr(start));
  return lines;
}

Status WriteFileAtomic(const std::string& path, std::string_view bytes, Links links) {
  auto fail = [&](int err) {
    return Status::Fail(
        Message(SENDORA_TRANSLATE_NOOP("Core", "Could not write %1: %2")).arg(path, Message::ArgKind::Path).arg(ErrnoText(err)));
  };
  if (path.empty()) return fail(ENOENT);
  const fs::path target = links == Links::Follow ? ResolveLinks(fs::path(path)) : fs::path(path);
  fs::path dir = target.parent_path();
  if (dir.empty()) dir = ".";

  struct stat old {};
  bool exists = ::lstat(target.c_str(), &old) == 0;
  if (exists && S_ISLNK(old.st_mode)) {
    exists = false;  // Links::Replace: nothing of the link or what it names is kept
  } else if (exists && !S_ISREG(old.st_mode)) {
    return fail(S_ISDIR(old.st_mode) ? EISDIR : EINVAL);
  }
  mode_t mode;
  if (exists) {
    mode = old.st_mode & 07777;
  } else {
    // umask returns the old mask only by setting a new one, so it is put back at once. A mask of
    // 022 gives mode 0644.
    mode_t mask = ::umask(0);
    ::umask(mask);
    mode = 0666 & ~mask;
  }

  // It lies in the target's directory because rename cannot cross file systems. mkstemp replaces
  // the X characters in place, so tmp then holds the real name.
  std::string tmp = (dir / ("." + target.filename().string() + ".XXXXXX")).string();
  Fd f;
  f.fd = ::mkstemp(tmp.data());
  if (f.fd < 0) return fail(errno);
  auto abandon = [&](int err) {
    ::close(f.fd);
    f.fd = -1;
    ::unlink(tmp.c_str());
    return fail(err);
  };
  if (exists && ::fchown(f.fd, old.st_uid, old.st_gid) != 0) {
    // Only root can give the file away; keeping our own ownership is fine.
  }
  // mkstemp creates the file for its owner alone, so the mode is set explicitly. This follows
  // fchown, which can clear the set-id bits.
  if (::fchmod(f.fd, mode) != 0) return abandon(errno);
  if (!WriteAll(f.fd, bytes)) return abandon(errno);
  // The data must reach the disk before the rename, or a crash could leave the target's name on an
  // incomplete file.
  if (::fsync(f.fd) != 0) return abandon(errno);
  if (::close(f.fd) != 0) {
    f.fd = -1;
    // Saved before unlink, which may change errno.
    int err = errno;
    ::unlink(tmp.c_str());
    return fail(err);
  }
  f.fd = -1;
  if (::rename(tmp.c_str(), target.c_str()) != 0) {
    int err = errno;
    ::unlink(tmp.c_str());
    return fail(err);
  }
  Fd d;
  d.fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // Makes the rename itself durable. The new file is already in place, so a failure here is not
  // reported.
  if (d.fd >= 0) ::fsync(d.fd);
  return Status::Ok();
}

}  // namespace snd
