// SPDX-License-Identifier: GPL-2.0-or-later
// A proxy for SVDRP tests: it sits between a client and VDR and refuses,
// or drops the connection at, the n-th command that changes the list (0:
// none), and may hold each of those commands a while.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

namespace sendora::testing_vdr {

// Sits between the client and VDR, passing lines on; the n-th command that
// changes the list (MODC, DELC, MOVC, NEWC; counted from 1) is refused with
// a 550 of its own or ends both connections. Later connections pass.
class Proxy {
 public:
  enum class Action { Refuse, Drop };
  // delayMs: how long each command that changes the list is held (a slow VDR).
  Proxy(int vdrPort, int nth, Action action, int delayMs = 0)
      : m_vdrPort(vdrPort), m_nth(nth), m_action(action), m_delayMs(delayMs) {
    m_listen = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    ::bind(m_listen, reinterpret_cast<sockaddr*>(&a), sizeof a);
    ::listen(m_listen, 4);
    ::getsockname(m_listen, reinterpret_cast<sockaddr*>(&a), &len);
    m_port = ntohs(a.sin_port);
    m_thread = std::thread([this] { serve(); });
  }
  ~Proxy() {
    m_stop = true;
    m_thread.join();
    ::close(m_listen);
  }
  std::string address() const { return "127.0.0.1:" + std::to_string(m_port); }

 private:
  static bool readLine(int fd, std::string& buffer, std::string& line) {
    for (;;) {
      size_t lf = buffer.find('\n');
      if (lf != std::string::npos) {
        line = buffer.substr(0, lf + 1);
        buffer.erase(0, lf + 1);
        return true;
      }
      char chunk[65536];
      ssize_t n = ::recv(fd, chunk, sizeof chunk, 0);
      if (n <= 0) return false;
      buffer.append(chunk, size_t(n));
    }
  }
  static void sendAll(int fd, const std::string& s) { ::send(fd, s.data(), s.size(), MSG_NOSIGNAL); }
  // One client: its commands to VDR, VDR's reply lines back.
  void session(int client) {
    int vdr = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(uint16_t(m_vdrPort));
    if (::connect(vdr, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) return ::close(vdr), void();
    std::string fromVdr, fromClient, line;
    if (readLine(vdr, fromVdr, line)) sendAll(client, line);
    while (readLine(client, fromClient, line)) {
      const std::string verb = line.substr(0, 4);
      const bool changes = verb == "MODC" || verb == "DELC" || verb == "MOVC" || verb == "NEWC";
      if (changes && m_delayMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(m_delayMs));
      if (changes && ++m_seen == m_nth) {
        if (m_action == Action::Drop) break;
        sendAll(client, "550 Refused by the test\r\n");
        continue;
      }
      sendAll(vdr, line);
      std::string reply;
      while (readLine(vdr, fromVdr, reply)) {
        sendAll(client, reply);
        if (reply.size() < 4 || reply[3] != '-') break;
      }
      if (verb == "QUIT") break;
    }
    ::close(vdr);
  }
  void serve() {
    while (!m_stop) {
      pollfd p{m_listen, POLLIN, 0};
      if (::poll(&p, 1, 100) <= 0) continue;
      int client = ::accept(m_listen, nullptr, nullptr);
      if (client < 0) continue;
      session(client);
      ::close(client);
    }
  }

  int m_vdrPort;
  int m_nth;
  Action m_action;
  int m_delayMs;
  int m_listen = -1;
  int m_port = 0;
  int m_seen = 0;
  std::atomic<bool> m_stop{false};
  std::thread m_thread;
};

}  // namespace sendora::testing_vdr
