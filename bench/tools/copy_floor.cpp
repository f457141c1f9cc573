// SPDX-License-Identifier: GPL-2.0-or-later
// The machine's floor for a command that rewrites a file: reads IN whole,
// writes the same bytes to a temporary file beside OUT, syncs it and
// renames it over OUT. Nothing a convert does can take less than this.
//
//   copy_floor IN OUT
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>

namespace {

int fail(const std::string& what) {
  std::perror(what.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: copy_floor IN OUT\n");
    return 2;
  }
  const int in = ::open(argv[1], O_RDONLY | O_CLOEXEC);
  struct stat st {};
  if (in < 0 || ::fstat(in, &st) != 0) return fail(argv[1]);
  std::string bytes(size_t(st.st_size), '\0');
  for (size_t used = 0; used < bytes.size();) {
    const ssize_t n = ::read(in, bytes.data() + used, bytes.size() - used);
    if (n <= 0) return fail(argv[1]);
    used += size_t(n);
  }
  ::close(in);
  std::string temp = std::string(argv[2]) + ".XXXXXX";
  const int out = ::mkstemp(temp.data());
  if (out < 0) return fail(temp);
  for (size_t done = 0; done < bytes.size();) {
    const ssize_t n = ::write(out, bytes.data() + done, bytes.size() - done);
    if (n <= 0) return fail(temp);
    done += size_t(n);
  }
  if (::fsync(out) != 0 || ::close(out) != 0 || ::rename(temp.c_str(), argv[2]) != 0) return fail(argv[2]);
  return 0;
}
