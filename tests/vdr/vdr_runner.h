// SPDX-License-Identifier: GPL-2.0-or-later
// Debian's VDR 2.6, started headless for a test: throw-away folders, the
// project's test plugin (a device without hardware, and the sndcheck
// commands), SVDRP on a free loopback port, and the hosts it lets in. VDR
// runs in the C.UTF-8 locale whatever the test's own, so that it speaks
// UTF-8 over SVDRP and the lines it lists come back byte for byte.
#pragma once

#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <arpa/inet.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "model/vdr/svdrp.h"

// The tests get VDR's place and the test plugin's from the build; the
// benchmarks from the environment (SENDORA_VDR_PLUGIN_DIR).
#ifndef SENDORA_VDR_EXECUTABLE
#define SENDORA_VDR_EXECUTABLE "/usr/bin/vdr"
#endif
#ifndef SENDORA_VDR_PLUGIN_DIR
#define SENDORA_VDR_PLUGIN_DIR (std::getenv("SENDORA_VDR_PLUGIN_DIR") ? std::getenv("SENDORA_VDR_PLUGIN_DIR") : "")
#endif

namespace sendora::testing_vdr {

namespace fs = std::filesystem;

inline std::string fileText(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}
inline void putFileText(const fs::path& p, std::string_view bytes) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), std::streamsize(bytes.size()));
}

// A loopback port nobody listens on just now.
inline int unusedPort() {
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof a;
  int port = 0;
  if (::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len) == 0)
    port = ntohs(a.sin_port);
  ::close(fd);
  return port;
}

class VdrRunner {
 public:
  VdrRunner() = default;
  VdrRunner(const VdrRunner&) = delete;
  VdrRunner& operator=(const VdrRunner&) = delete;
  ~VdrRunner() {
    stop();
    remove();
  }

  // Empty when VDR runs; otherwise why it cannot. svdrpHosts is the text of
  // its svdrphosts.conf (hosts of 127.0.0.0/8 only: it listens on loopback).
  std::string start(const std::string& svdrpHosts = "127.0.0.1\n", const std::string& channels = "") {
    const std::string exe = SENDORA_VDR_EXECUTABLE;
    const std::string plugins = SENDORA_VDR_PLUGIN_DIR;
    if (exe.empty() || ::access(exe.c_str(), X_OK) != 0) return "VDR is not installed (Debian's package vdr)";
    if (plugins.empty())
      return "VDR's plugin headers are not installed (Debian's package vdr-dev), so the test plugin was not built";
    char tmpl[] = "/tmp/sendora-vdr-XXXXXX";
    if (!::mkdtemp(tmpl)) return "cannot make a temporary folder";
    m_dir = tmpl;
    for (const char* sub : {"config", "video", "cache", "res"}) fs::create_directory(m_dir / sub);
    putFileText(m_dir / "config" / "svdrphosts.conf", svdrpHosts);
    putFileText(m_dir / "config" / "channels.conf", channels);
    putFileText(m_dir / "config" / "sources.conf", "S19.2E  Astra 1\nC       Cable\nT       Terrestrial\n");
    std::string why;
    for (int attempt = 0; attempt < 3; ++attempt) {
      why = launch(exe, plugins);
      if (why.empty()) return "";
      stop();
    }
    return why;
  }

  int port() const { return m_port; }
  std::string address() const { return "127.0.0.1:" + std::to_string(m_port); }
  const fs::path& dir() const { return m_dir; }

  // One command on the runner's own connection (opened on first use);
  // code 0 when VDR could not be asked.
  SvdrpReply command(const std::string& line) {
    SvdrpReply reply;
    if (!m_client.connected()) {
      SvdrpAddress a{"127.0.0.1", uint16_t(m_port)};
      if (!m_client.connect(a, {5000, 120000})) return reply;
    }
    if (!m_client.command(line, reply)) reply.code = 0;
    return reply;
  }
  // The plugin's LOAD: the file becomes VDR's list as at a start. An empty
  // list first, so that VDR's channel hash holds no channel of before.
  bool load(const std::string& channels) {
    const fs::path file = m_dir / "load.conf";
    putFileText(file, "");
    command("PLUG sndcheck LOAD " + file.string());
    putFileText(file, channels);
    const SvdrpReply r = command("PLUG sndcheck LOAD " + file.string());
    if (r.code != 900 || r.text() != "loaded") return false;
    // VDR numbers the channels it loaded in its own time: until it has,
    // LSTC answers "No channels defined" for a list that has channels.
    bool anyChannel = false;
    for (size_t start = 0; start < channels.size() && !anyChannel;) {
      const size_t end = std::min(channels.find('\n', start), channels.size());
      const size_t first = channels.find_first_not_of(" \t\r", start);
      anyChannel = first < end && channels[first] != ':';
      start = end + 1;
    }
    for (int i = 0; anyChannel && i < 60 && command("LSTC 1").code == 550; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    return true;
  }
  bool loadTimers(const std::string& timers) {
    const fs::path file = m_dir / "timers-test.conf";
    putFileText(file, timers);
    const SvdrpReply r = command("PLUG sndcheck TIMERS " + file.string());
    return r.code == 900 && r.text() == "loaded";
  }
  // "LSTC :ids :groups" as VDR answers it, a line per entry.
  std::vector<std::string> listing() {
    SvdrpReply r = command("LSTC :ids :groups");
    if (r.code != 250) return {std::to_string(r.code) + " " + r.text()};
    return r.lines;
  }

  void stop() {
    m_client.quit();
    if (m_pid > 0) {
      ::kill(-m_pid, SIGTERM);
      int status = 0;
      bool gone = false;
      for (int i = 0; i < 100 && !gone; ++i) {
        gone = ::waitpid(m_pid, &status, WNOHANG) == m_pid;
        if (!gone) std::this_thread::sleep_for(std::chrono::milliseconds(50));
      }
      if (!gone) {
        ::kill(-m_pid, SIGKILL);
        ::waitpid(m_pid, &status, 0);
      }
      m_pid = -1;
    }
  }
  void remove() {
    if (!m_dir.empty()) {
      std::error_code ec;
      fs::remove_all(m_dir, ec);
      m_dir.clear();
    }
  }

 private:
  std::string launch(const std::string& exe, const std::string& plugins) {
    m_port = unusedPort();
    if (m_port <= 0) return "no free port on loopback";
    const std::string log = (m_dir / "vdr.log").string();
    std::vector<std::string> args = {
        exe, "-u", "root", "-c", (m_dir / "config").string(), "-v", (m_dir / "video").string(), "-E-",
        "--cachedir=" + (m_dir / "cache").string(), "--resdir=" + (m_dir / "res").string(), "-D-", "--no-kbd",
        "-L", plugins, "-P", "sndcheck", "-p", std::to_string(m_port), "-l", "0"};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    // The environment as it is, but for the locale.
    std::string locale = "LC_ALL=C.UTF-8";
    std::vector<char*> env = {locale.data()};
    for (char** e = environ; *e; ++e)
      if (std::string_view(*e).substr(0, 7) != "LC_ALL=") env.push_back(*e);
    env.push_back(nullptr);
    const pid_t pid = ::fork();
    if (pid < 0) return "cannot start VDR";
    if (pid == 0) {
      ::setpgid(0, 0);
      ::prctl(PR_SET_PDEATHSIG, SIGKILL);  // never outlive the test
      const int in = ::open("/dev/null", O_RDONLY);
      const int out = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      if (in >= 0) ::dup2(in, 0);
      if (out >= 0) ::dup2(out, 1), ::dup2(out, 2);
      ::execve(argv[0], argv.data(), env.data());
      ::_exit(127);
    }
    m_pid = pid;
    ::setpgid(pid, pid);
    // Ready once the port takes connections (a host VDR does not let in is
    // told so at once, which counts as well).
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::chrono::steady_clock::now() < deadline) {
      int status = 0;
      if (::waitpid(m_pid, &status, WNOHANG) == m_pid) {
        m_pid = -1;
        return "VDR ended at start: " + fileText(log);
      }
      const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
      sockaddr_in a{};
      a.sin_family = AF_INET;
      a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
      a.sin_port = htons(uint16_t(m_port));
      const bool up = ::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
      if (up) {
        char c;
        timeval tv{10, 0};
        ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
        const ssize_t n = ::recv(fd, &c, 1, 0);  // the greeting, or "Access denied!"
        ::close(fd);
        if (n == 1) return "";
        return "VDR's SVDRP port says nothing";
      }
      ::close(fd);
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return "VDR's SVDRP port did not open within 30 s: " + fileText(log);
  }

  fs::path m_dir;
  pid_t m_pid = -1;
  int m_port = 0;
  SvdrpClient m_client;
};

}  // namespace sendora::testing_vdr
