// SPDX-License-Identifier: GPL-2.0-or-later
#include "model/io/textio.h"

#include <dirent.h>
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <new>
#include <system_error>
#include <utility>

namespace sendora {

namespace fs = std::filesystem;

namespace {

using Kind = Message::ArgKind;

Message notRegular() { return Message(SENDORA_TRANSLATE_NOOP("Core", "not a regular file")); }

Status cannotWrite(const std::string& path, Message reason) {
  return Status::fail(Message(SENDORA_TRANSLATE_NOOP("Core", "Could not write %1: %2")).arg(path, Kind::Path).arg(std::move(reason)));
}

struct Fd {
  int fd = -1;
  ~Fd() {
    if (fd >= 0) ::close(fd);
  }
};

// The file a path finally names, through any chain of symlinks; ELOOP when
// the chain does not end.
int resolveLinks(fs::path& p) {
  for (int hops = 0; hops < 40; ++hops) {
    std::error_code ec;
    if (!fs::is_symlink(fs::symlink_status(p, ec))) return 0;
    fs::path target = fs::read_symlink(p, ec);
    if (ec) return ec.value();
    p = target.is_absolute() ? target : p.parent_path() / target;
  }
  return ELOOP;
}

int writeAll(int fd, std::string_view bytes) {
  const char* p = bytes.data();
  size_t left = bytes.size();
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    p += n;
    left -= size_t(n);
  }
  return 0;
}

std::string userName(uid_t uid) {
  struct passwd pw {};
  struct passwd* found = nullptr;
  char buf[4096];
  if (::getpwuid_r(uid, &pw, buf, sizeof buf, &found) == 0 && found) return found->pw_name;
  return std::to_string(uid);
}

std::string groupName(gid_t gid) {
  struct group gr {};
  struct group* found = nullptr;
  char buf[4096];
  if (::getgrgid_r(gid, &gr, buf, sizeof buf, &found) == 0 && found) return found->gr_name;
  return std::to_string(gid);
}

// What mkstemp() makes of the end of a temporary file's name: six letters
// or digits in place of the Xs.
constexpr const char* kTempSuffix = ".XXXXXX";
constexpr size_t kTempRandom = 6;

// A save killed before its rename (SIGKILL, a crash, the power) leaves its
// temporary file behind, and nothing else ever removes it. The next save
// beside the same target removes those of its own name pattern
// (".NAME.XXXXXX") that are regular files of this user, untouched for an
// hour: no save of a channel list takes that long, so none of them is the
// file of a save still running. Errors are ignored: a leftover kept is no
// reason to refuse the save.
void removeOwnLeftovers(const std::string& dir, const std::string& base) {
  constexpr time_t kLeftoverAge = 60 * 60;
  DIR* d = ::opendir(dir.c_str());
  if (!d) return;
  const std::string prefix = "." + base + ".";
  const uid_t me = ::geteuid();
  const time_t now = ::time(nullptr);
  while (const struct dirent* e = ::readdir(d)) {
    const std::string_view name(e->d_name);
    if (name.size() != prefix.size() + kTempRandom || name.substr(0, prefix.size()) != prefix) continue;
    const std::string_view random = name.substr(prefix.size());
    if (!std::all_of(random.begin(), random.end(),
                     [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }))
      continue;
    struct stat st {};
    if (::fstatat(::dirfd(d), e->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
    if (!S_ISREG(st.st_mode) || st.st_uid != me || st.st_mtim.tv_sec > now - kLeftoverAge) continue;
    ::unlinkat(::dirfd(d), e->d_name, 0);
  }
  ::closedir(d);
}

void fillStamp(FileStamp& stamp, const struct stat& st, uint64_t size, size_t hash) {
  stamp.known = true;
  stamp.device = st.st_dev;
  stamp.inode = st.st_ino;
  stamp.size = size;
  stamp.modified = st.st_mtim;
  stamp.hash = hash;
}

}  // namespace

void ContentHash::reset() {
  m_value = 0;
  m_pending.clear();
}

void ContentHash::fold(std::string_view block) {
  // FNV-1a's step over the blocks' hashes.
  m_value = (m_value ^ std::hash<std::string_view>()(block)) * size_t(1099511628211ULL);
}

void ContentHash::add(std::string_view bytes) {
  if (!m_pending.empty()) {
    const size_t taken = std::min(bytes.size(), kBlock - m_pending.size());
    m_pending.append(bytes.substr(0, taken));
    bytes.remove_prefix(taken);
    if (m_pending.size() < kBlock) return;
    fold(m_pending);
    m_pending.clear();
  }
  for (; bytes.size() >= kBlock; bytes.remove_prefix(kBlock)) fold(bytes.substr(0, kBlock));
  m_pending.assign(bytes);
}

size_t ContentHash::value() const {
  // The last bytes, and how many there are: a list that ends in a whole
  // block differs from one with an empty block more.
  return (m_value ^ std::hash<std::string_view>()(m_pending)) * size_t(1099511628211ULL) + m_pending.size();
}

size_t hashBytes(std::string_view bytes) {
  ContentHash hash;
  hash.add(bytes);
  return hash.value();
}

bool FileStamp::sameContent(const FileStamp& other) const {
  return known == other.known && size == other.size && modified.tv_sec == other.modified.tv_sec &&
         modified.tv_nsec == other.modified.tv_nsec && hash == other.hash;
}

Message errnoText(int err) {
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
    default: return Message::verbatim(std::strerror(err), Kind::Path);
  }
}

namespace {

// Reads the file into out (a std::string or FileBytes: resize keeps the
// bytes held, data and size).
template <class Bytes>
Status readWhole(const std::string& path, Bytes& out, FileStamp* stamp) {
  auto cannotOpen = [&](Message reason) {
    return Status::fail(Message(SENDORA_TRANSLATE_NOOP("Core", "Could not open %1: %2")).arg(path, Kind::Path).arg(std::move(reason)));
  };
  auto cannotRead = [&](Message reason) {
    return Status::fail(Message(SENDORA_TRANSLATE_NOOP("Core", "Could not read %1: %2")).arg(path, Kind::Path).arg(std::move(reason)));
  };
  Fd f;
  // Non-blocking, so that a FIFO without a writer is refused instead of waited for.
  f.fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (f.fd < 0) return cannotOpen(errnoText(errno));
  struct stat st {};
  if (::fstat(f.fd, &st) != 0) return cannotOpen(errnoText(errno));
  if (S_ISDIR(st.st_mode)) return cannotOpen(errnoText(EISDIR));
  if (!S_ISREG(st.st_mode)) return cannotOpen(notRegular());
  const Message tooLarge =
      Message(SENDORA_TRANSLATE_NOOP("Core", "larger than %1, which no channel list reaches")).arg(kMaxFileSizeText);
  if (uint64_t(st.st_size) > kMaxFileSize) return cannotOpen(tooLarge);
  Bytes data;
  try {
    // Read straight into the buffer: the size the file had, then more room
    // for as long as it grows while it is read.
    size_t used = 0;
    data.resize(std::max<size_t>(size_t(st.st_size) + 1, 4096));
    for (;;) {
      if (used == data.size()) data.resize(std::min<size_t>(data.size() * 2, kMaxFileSize + 1));
      ssize_t n = ::read(f.fd, data.data() + used, data.size() - used);
      if (n < 0) {
        if (errno == EINTR) continue;
        return cannotRead(errnoText(errno));
      }
      if (n == 0) break;
      used += size_t(n);
      // A file that grows while it is read is held to the same limit.
      if (used > kMaxFileSize) return cannotOpen(tooLarge);
    }
    data.resize(used);
  } catch (const std::bad_alloc&) {
    return cannotRead(Message(SENDORA_TRANSLATE_NOOP("Core", "not enough memory")));
  }
  // Bytes read while another program rewrote the file in place can be
  // neither its old nor its new content, and a file renamed over the name
  // is not the one read: either is refused rather than taken as the list.
  // The modification time moves in the file system's steps (a few
  // milliseconds on some), so a change within one step at the same size goes
  // unseen.
  struct stat after {};
  struct stat named {};
  const bool changed = ::fstat(f.fd, &after) != 0 || after.st_size != st.st_size ||
                       after.st_mtim.tv_sec != st.st_mtim.tv_sec || after.st_mtim.tv_nsec != st.st_mtim.tv_nsec ||
                       ::stat(path.c_str(), &named) != 0 || named.st_dev != st.st_dev || named.st_ino != st.st_ino;
  if (changed) return cannotRead(Message(SENDORA_TRANSLATE_NOOP("Core", "changed while reading")));
  if (stamp) fillStamp(*stamp, st, data.size(), hashBytes(data));
  out = std::move(data);
  return Status::success();
}

}  // namespace

Status readWholeFile(const std::string& path, std::string& out, FileStamp* stamp) { return readWhole(path, out, stamp); }

Status readWholeFile(const std::string& path, FileBytes& out, FileStamp* stamp) { return readWhole(path, out, stamp); }

FileBytes::FileBytes(FileBytes&& other) noexcept { *this = std::move(other); }

FileBytes& FileBytes::operator=(FileBytes&& other) noexcept {
  if (this != &other) {
    release();
    m_data = std::exchange(other.m_data, nullptr);
    m_size = std::exchange(other.m_size, 0);
    m_capacity = std::exchange(other.m_capacity, 0);
  }
  return *this;
}

void FileBytes::resize(size_t n) {
  if (n <= m_capacity) {
    m_size = n;
    return;
  }
  char* fresh = static_cast<char*>(std::realloc(m_data, n));
  if (!fresh) throw std::bad_alloc();
  m_data = fresh;
  m_capacity = m_size = n;
}

void FileBytes::release() {
  std::free(m_data);
  m_data = nullptr;
  m_size = m_capacity = 0;
}

std::vector<std::string_view> splitLines(std::string_view bytes) {
  std::vector<std::string_view> lines;
  // Room for about as many lines as a channel list of that size has, so
  // that the list is not moved as it grows (room not used takes no memory).
  lines.reserve(bytes.size() / 64 + 1);
  forEachLine(bytes, [&](std::string_view line) { lines.push_back(line); });
  return lines;
}

size_t lineStartFrom(std::string_view bytes, size_t from) {
  // A line begins after LF, and after a CR that no LF follows.
  if (from == 0) return 0;
  const size_t end = bytes.find_first_of("\r\n", from - 1);
  if (end == std::string_view::npos) return bytes.size();
  if (bytes[end] == '\r' && end + 1 < bytes.size() && bytes[end + 1] == '\n') return end + 2;
  return end + 1;
}

Status AtomicFile::fail(int err) const { return cannotWrite(m_path, errnoText(err)); }

void AtomicFile::abandon() {
  if (m_fd >= 0) ::close(m_fd);
  m_fd = -1;
  if (!m_temp.empty()) ::unlink(m_temp.c_str());
  m_temp.clear();
}

Status AtomicFile::open(const std::string& path, Links links) {
  abandon();
  m_path = path;
  m_written = false;
  m_notice = Message();
  m_stamp = FileStamp();
  m_hash.reset();
  m_size = 0;
  if (path.empty()) return fail(ENOENT);

  // No file to replace: the bytes go straight into the device.
  auto openDevice = [&] {
    m_fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (m_fd < 0) return fail(errno);
    const int flags = ::fcntl(m_fd, F_GETFL);
    if (flags >= 0) ::fcntl(m_fd, F_SETFL, flags & ~O_NONBLOCK);
    return Status::success();
  };
  fs::path target(path);
  struct stat old {};
  bool exists = false;
  if (links == Links::Follow) {
    if (::stat(path.c_str(), &old) == 0) {
      if (S_ISDIR(old.st_mode)) return fail(EISDIR);
      if (S_ISCHR(old.st_mode) || S_ISFIFO(old.st_mode)) return openDevice();
      if (!S_ISREG(old.st_mode)) return cannotWrite(path, notRegular());
      exists = true;
    } else if (errno != ENOENT) {
      return fail(errno);  // a symlink loop, a file where a folder should be, no permission
    }
    if (int err = resolveLinks(target)) return fail(err);
  } else {
    if (::lstat(path.c_str(), &old) == 0) {
      if (S_ISDIR(old.st_mode)) return fail(EISDIR);
      // The system's or the user's own way to a device (/dev/stdout,
      // /dev/null, a link of the user's to it) is written into, as a device
      // cannot be replaced. Anything else there, and whatever another user
      // put there, is replaced by a new file of ours: nothing of it (owner,
      // permission bits, where a link leads) is taken over.
      struct stat dev {};
      if ((old.st_uid == ::geteuid() || old.st_uid == 0) && !S_ISREG(old.st_mode) &&
          ::stat(path.c_str(), &dev) == 0 && (S_ISCHR(dev.st_mode) || S_ISFIFO(dev.st_mode)))
        return openDevice();
    } else if (errno != ENOENT) {
      return fail(errno);
    }
  }
  m_target = target.string();
  if (exists && ::faccessat(AT_FDCWD, m_target.c_str(), W_OK, AT_EACCESS) != 0) return fail(errno);

  fs::path dir = target.parent_path();
  if (dir.empty()) dir = ".";
  const std::string base = target.filename().string();
  removeOwnLeftovers(dir.string(), base);
  mode_t mode;
  if (exists) {
    mode = old.st_mode & 07777;
  } else {
    mode_t mask = ::umask(0);
    ::umask(mask);
    mode = 0666 & ~mask;
  }
  std::string temp = (dir / ("." + base + kTempSuffix)).string();
  m_fd = ::mkstemp(temp.data());
  if (m_fd < 0) return fail(errno);
  m_temp = temp;
  if (exists) {
    // Only root may give a file away; whoever may not keeps at least the
    // group, if they belong to it.
    if (::fchown(m_fd, old.st_uid, old.st_gid) != 0 && ::fchown(m_fd, uid_t(-1), old.st_gid) != 0) {
      const int err = errno;
      struct stat now {};
      if (::fstat(m_fd, &now) == 0 && now.st_uid != old.st_uid && now.st_gid != old.st_gid) {
        m_notice = Message(SENDORA_TRANSLATE_NOOP("Core", "The owner (%1) and the group (%2) of %3 could not be kept: "
                                                          "%4. It now belongs to %5:%6."))
                       .arg(userName(old.st_uid), Kind::Path)
                       .arg(groupName(old.st_gid), Kind::Path)
                       .arg(path, Kind::Path)
                       .arg(errnoText(err))
                       .arg(userName(now.st_uid), Kind::Path)
                       .arg(groupName(now.st_gid), Kind::Path);
      }
    }
  }
  if (::fchmod(m_fd, mode) != 0) {
    const int err = errno;
    abandon();
    return fail(err);
  }
  return Status::success();
}

Status AtomicFile::setMode(mode_t mode) {
  if (m_fd < 0) return fail(EBADF);
  if (m_temp.empty()) return Status::success();  // a device keeps its own
  if (::fchmod(m_fd, mode) != 0) {
    const int err = errno;
    abandon();
    return fail(err);
  }
  return Status::success();
}

Status AtomicFile::write(std::string_view bytes) {
  if (Status s = append(bytes); !s) return s;
  return finish();
}

Status AtomicFile::append(std::string_view bytes) {
  if (m_fd < 0 || m_written) return fail(EBADF);
  if (const int err = writeAll(m_fd, bytes); err != 0) {
    abandon();
    return fail(err);
  }
  m_hash.add(bytes);
  m_size += bytes.size();
  return Status::success();
}

Status AtomicFile::finish() {
  if (m_fd < 0 || m_written) return fail(EBADF);
  // A device cannot always be synced (/dev/null, a terminal); a file must be.
  if (::fsync(m_fd) != 0 && !m_temp.empty()) {
    const int err = errno;
    abandon();
    return fail(err);
  }
  struct stat st {};
  if (::fstat(m_fd, &st) == 0) fillStamp(m_stamp, st, m_size, m_hash.value());
  m_written = true;
  return Status::success();
}

Status AtomicFile::commit(FileStamp* written) {
  if (m_fd < 0 || !m_written) return fail(EBADF);
  const int fd = m_fd;
  m_fd = -1;
  if (::close(fd) != 0) {
    const int err = errno;
    abandon();
    return fail(err);
  }
  if (!m_temp.empty()) {
    if (::rename(m_temp.c_str(), m_target.c_str()) != 0) {
      const int err = errno;
      abandon();
      return fail(err);
    }
    m_temp.clear();
    fs::path dir = fs::path(m_target).parent_path();
    if (dir.empty()) dir = ".";
    Fd d;
    d.fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (d.fd >= 0) ::fsync(d.fd);
  }
  if (written) *written = m_stamp;
  Status ok;
  ok.notice = m_notice;
  return ok;
}

Status writeFileAtomic(const std::string& path, std::string_view bytes, Links links, FileStamp* written) {
  AtomicFile file;
  if (Status s = file.open(path, links); !s) return s;
  if (Status s = file.write(bytes); !s) return s;
  return file.commit(written);
}

}  // namespace sendora
