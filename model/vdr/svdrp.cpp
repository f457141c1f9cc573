// SPDX-License-Identifier: GPL-2.0-or-later
#include "model/vdr/svdrp.h"

#include <fcntl.h>
#include <iconv.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>

#include "model/format/channel_record.h"

namespace sendora {

namespace {

// Speaks the client side of SVDRP over one non-blocking TCP socket. connect and adopt both end in
// readGreeting, which settles the charset that command then uses to convert what it sends and
// receives. Incoming bytes pass through readLine, which keeps what it has not yet handed out in
// m_buffer from m_taken on. A failure to talk goes through fail, which closes the socket, so a new
// connect or adopt must come before the next command; a command refused before sending leaves the
// connection open.
std::string upper(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
  return s;
}

// Milliseconds left until deadline (0 when passed).
int msLeft(std::chrono::steady_clock::time_point deadline) {
  // The cast cuts off fractions, so 0.9 ms left counts as 0. A negative result must not get out:
  // poll would take it as no time limit.
  auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
  return left.count() > 0 ? int(left.count()) : 0;
}

}  // namespace

std::string SvdrpAddress::text() const {
  // parseSvdrpAddress lets a colon into the host only from inside brackets, so a colon here means
  // IPv6. The brackets go back on to keep the port apart: "::1" and 6419 give "[::1]:6419".
  const bool v6 = host.find(':') != std::string::npos;
  return (v6 ? "[" + host + "]" : host) + ":" + std::to_string(port);
}

// Fills a local address and moves it to out at the very end, so out is untouched on false. A port
// view still empty by then means none was given, and the default stays.
bool parseSvdrpAddress(std::string_view text, SvdrpAddress& out, std::string& why) {
  SvdrpAddress a;
  std::string_view port;
  if (!text.empty() && text.front() == '[') {
    size_t close = text.find(']');
    if (close == std::string_view::npos) {
      why = "'" + std::string(text) + "': a '[' without ']'";
      return false;
    }
    a.host = std::string(text.substr(1, close - 1));
    std::string_view rest = text.substr(close + 1);
    if (!rest.empty()) {
      if (rest.front() != ':') {
        why = "'" + std::string(text) + "': text after ']'";
        return false;
      }
      port = rest.substr(1);
      // A colon with nothing after it must not pass for "no port given": the "x" fails the digit
      // check below, so "[::1]:" is refused.
      if (port.empty()) port = "x";
    }
  } else {
    size_t colon = text.find(':');
    if (colon != std::string_view::npos && text.find(':', colon + 1) != std::string_view::npos) {
      why = "'" + std::string(text) + "': write an IPv6 address as [ADDRESS]:PORT";
      return false;
    }
    a.host = std::string(text.substr(0, colon));
    if (colon != std::string_view::npos) {
      port = text.substr(colon + 1);
      if (port.empty()) port = "x";
    }
  }
  if (a.host.empty()) {
    why = "'" + std::string(text) + "': no host";
    return false;
  }
  for (char c : a.host) {
    // Without the cast, bytes above 127 would be negative where char is signed and be refused as
    // control characters.
    if (static_cast<unsigned char>(c) <= ' ' || c == '/' || c == '@') {
      why = "'" + std::string(text) + "': not a host name";
      return false;
    }
  }
  if (!port.empty()) {
    // Digits and length are checked before stoi, which throws on text that is no number or too
    // large. Five digits are at most 99999, which fits an int; "00080" passes as 80.
    if (!allDigits(port) || port.size() > 5 || std::stoi(std::string(port)) < 1 ||
        std::stoi(std::string(port)) > 65535) {
      why = "'" + std::string(text) + "': the port is a number from 1 to 65535";
      return false;
    }
    a.port = uint16_t(std::stoi(std::string(port)));
  }
  out = std::move(a);
  return true;
}

bool convertCharset(std::string_view text, const std::string& from, const std::string& to, std::string& out) {
  iconv_t cd = ::iconv_open(to.c_str(), from.c_str());
  if (cd == reinterpret_cast<iconv_t>(-1)) return false;
  // iconv takes its input through a char** it never writes through.
  std::string input(text);
  std::string result;
  // Four output bytes for each input byte and 16 more: 10 bytes get 56. If that were too small,
  // iconv would report an error and the conversion would fail, not be cut short.
  result.resize(text.size() * 4 + 16);
  char* in = input.data();
  size_t inLeft = input.size();
  char* o = result.data();
  size_t outLeft = result.size();
  const size_t rc = ::iconv(cd, &in, &inLeft, &o, &outLeft);
  ::iconv_close(cd);
  if (rc == size_t(-1) || inLeft != 0) return false;
  // outLeft is what iconv did not use: of 56 bytes with 46 left, 10 are the text.
  result.resize(result.size() - outLeft);
  out = std::move(result);
  return true;
}

SvdrpClient::~SvdrpClient() { quit(); }

Status SvdrpClient::fail(SvdrpError error, std::string message) {
  m_error = error;
  closeSocket();
  return Status::fail(std::move(message));
}

// Harmless when already closed. Dropping the buffer keeps leftovers of this connection from being
// read as the greeting of the next.
void SvdrpClient::closeSocket() {
  if (m_fd >= 0) ::close(m_fd);
  m_fd = -1;
  m_buffer.clear();
  m_taken = 0;
}

Status SvdrpClient::connect(const SvdrpAddress& address, Timeouts timeouts) {
  quit();
  m_timeouts = timeouts;
  m_peer = address.text();
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  hints.ai_flags = AI_NUMERICSERV;
  addrinfo* found = nullptr;
  const std::string port = std::to_string(address.port);
  const int gai = ::getaddrinfo(address.host.c_str(), port.c_str(), &hints, &found);
  if (gai != 0 || !found)
    return fail(SvdrpError::Unresolved, m_peer + ": cannot find the host (" + ::gai_strerror(gai) + ")");
  // One deadline shared by the addresses tried, started after the name lookup: if the first
  // address fails after 9 of 10 seconds, the others have 1 second together.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeouts.connectMs);
  int lastErr = 0;
  bool timedOut = false;
  for (addrinfo* ai = found; ai && m_fd < 0; ai = ai->ai_next) {
    int fd = ::socket(ai->ai_family, ai->ai_socktype | SOCK_CLOEXEC | SOCK_NONBLOCK, ai->ai_protocol);
    if (fd < 0) {
      lastErr = errno;
      continue;
    }
    int rc = ::connect(fd, ai->ai_addr, ai->ai_addrlen);
    if (rc != 0 && errno == EINPROGRESS) {
      pollfd p{fd, POLLOUT, 0};
      int n;
      do n = ::poll(&p, 1, msLeft(deadline));
      while (n < 0 && errno == EINTR);
      if (n == 0) {
        timedOut = true;
        ::close(fd);
        // The shared time is used up, so further addresses are not tried.
        break;
      }
      // poll reports the socket writable when the attempt has ended, well or badly; SO_ERROR tells
      // which. It is copied to errno so that the check below treats it like an immediate failure.
      int soErr = 0;
      socklen_t len = sizeof soErr;
      ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &soErr, &len);
      rc = soErr == 0 ? 0 : -1;
      errno = soErr;
    }
    if (rc != 0) {
      // Saved before close, which may overwrite errno.
      lastErr = errno;
      ::close(fd);
      continue;
    }
    m_fd = fd;
  }
  ::freeaddrinfo(found);
  if (m_fd < 0) {
    if (timedOut)
      return fail(SvdrpError::Timeout, m_peer + ": no connection within " + std::to_string(timeouts.connectMs / 1000.0) +
                                           " s");
    if (lastErr == ECONNREFUSED)
      return fail(SvdrpError::Refused, m_peer + ": connection refused (is VDR running, with SVDRP on this port?)");
    return fail(SvdrpError::Other, m_peer + ": cannot connect: " + errnoText(lastErr).english());
  }
  // VDR writes a reply line by line; without this every line waits for
  // Nagle's algorithm on one side or a delayed acknowledgement on the other.
  int one = 1;
  ::setsockopt(m_fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
  return readGreeting();
}

// The socket belongs to the client from here on, even if the greeting fails. It must be
// non-blocking, or recv and send could wait past the deadlines.
Status SvdrpClient::adopt(int fd, Timeouts timeouts) {
  quit();
  m_timeouts = timeouts;
  m_peer = "SVDRP";
  m_fd = fd;
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
  return readGreeting();
}

Status SvdrpClient::readGreeting() {
  m_greeting.clear();
  m_charset.clear();
  m_utf8 = true;
  std::string line;
  Status st;
  if (!readLine(line, st)) {
    // readLine has already closed the socket and set m_error. A connection lost this early is
    // reported as NotVdr; a timeout keeps its own error.
    if (m_error == SvdrpError::Lost)
      return fail(SvdrpError::NotVdr, m_peer + ": the connection was closed without a greeting (not VDR?)");
    return st;
  }
  if (line.rfind("Access denied", 0) == 0)
    return fail(SvdrpError::NotAllowed, m_peer + ": VDR does not let this host in (add it to VDR's svdrphosts.conf)");
  // "220 <host> SVDRP VideoDiskRecorder <version>; <date>; <charset>"
  if (line.rfind("220 ", 0) != 0 || line.find(" SVDRP VideoDiskRecorder ") == std::string::npos)
    return fail(SvdrpError::NotVdr, m_peer + ": this is not VDR (it greets with '" + line.substr(0, 80) + "')");
  m_greeting = line;
  // The charset follows the last semicolon, since the date is set off by one too. Without a
  // charset the text is taken as UTF-8.
  size_t semi = line.rfind(';');
  if (semi != std::string::npos) {
    std::string cs = line.substr(semi + 1);
    while (!cs.empty() && cs.front() == ' ') cs.erase(0, 1);
    while (!cs.empty() && cs.back() == ' ') cs.pop_back();
    m_charset = cs;
  }
  const std::string up = upper(m_charset);
  m_utf8 = m_charset.empty() || up == "UTF-8" || up == "UTF8";
  if (!m_utf8) {
    std::string probe;
    // Converting one letter shows whether iconv knows the charset, so an unknown one fails here
    // and not at a later command.
    if (!convertCharset("x", "UTF-8", m_charset, probe))
      return fail(SvdrpError::NotVdr, m_peer + ": VDR uses the charset '" + m_charset + "', unknown here");
  }
  m_error = SvdrpError::None;
  return Status::success();
}

bool SvdrpClient::readLine(std::string& line, Status& status) {
  // The time limit is for one line, so a reply of many lines may take longer in all.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(m_timeouts.replyMs);
  for (;;) {
    // One recv may bring several lines. With "250-a\r\n250 b\r\n" buffered, the first call returns
    // "250-a" and sets m_taken to 7; the next finds "250 b" without reading the socket.
    const size_t lf = m_buffer.find('\n', m_taken);
    if (lf != std::string::npos) {
      if (lf - m_taken > kSvdrpMaxLine) break;
      line.assign(m_buffer, m_taken, lf - m_taken);
      m_taken = lf + 1;
      if (!line.empty() && line.back() == '\r') line.pop_back();
      return true;
    }
    // Also limits a line whose end has not come yet, so the buffer cannot grow without bound.
    if (m_buffer.size() - m_taken > kSvdrpMaxLine) break;
    if (m_taken > 0) {
      m_buffer.erase(0, m_taken);
      m_taken = 0;
    }
#ifdef TCP_QUICKACK
    // VDR writes a reply of many lines a line at a time: acknowledge at
    // once, or Nagle's algorithm on its side waits for a delayed ACK here.
    int one = 1;
    ::setsockopt(m_fd, IPPROTO_TCP, TCP_QUICKACK, &one, sizeof one);
#endif
    char chunk[65536];
    const ssize_t n = ::recv(m_fd, chunk, sizeof chunk, 0);
    if (n > 0) {
      m_buffer.append(chunk, size_t(n));
      continue;
    }
    if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) {
      status = fail(SvdrpError::Lost, m_peer + ": VDR closed the connection");
      return false;
    }
    if (errno == EINTR) continue;
    pollfd p{m_fd, POLLIN, 0};
    const int left = msLeft(deadline);
    // A poll interrupted by a signal returns -1 and goes round again, with the deadline unchanged.
    const int ready = left > 0 ? ::poll(&p, 1, left) : 0;
    if (ready == 0) {
      status = fail(SvdrpError::Timeout,
                    m_peer + ": no answer within " + std::to_string(m_timeouts.replyMs / 1000) + " s");
      return false;
    }
  }
  status = fail(SvdrpError::NotSvdrp, m_peer + ": a reply line longer than " + std::to_string(kSvdrpMaxLine) +
                                          " bytes (not SVDRP)");
  return false;
}

Status SvdrpClient::command(std::string_view line, SvdrpReply& reply) {
  reply = {};
  if (m_fd < 0) {
    m_error = SvdrpError::Lost;
    return Status::fail(m_peer + ": not connected");
  }
  // A line end inside would make VDR see two commands, and the second answer would be taken for
  // that of the next command. The length 3 is needed because the set contains a NUL.
  if (line.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos) {
    m_error = SvdrpError::BadCommand;
    return Status::fail(m_peer + ": a command with a line end in it is not sent");
  }
  std::string wire;
  if (m_utf8) {
    wire = std::string(line);
  } else if (!convertCharset(line, "UTF-8", m_charset, wire)) {
    m_error = SvdrpError::BadCommand;
    return Status::fail(m_peer + ": the command has a character VDR's charset " + m_charset + " lacks: not sent");
  }
  wire += "\r\n";
  size_t sent = 0;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(m_timeouts.replyMs);
  while (sent < wire.size()) {
    // send may take just part of the line, hence the loop. MSG_NOSIGNAL turns a closed connection
    // into an error instead of a SIGPIPE that could end the program.
    const ssize_t n = ::send(m_fd, wire.data() + sent, wire.size() - sent, MSG_NOSIGNAL);
    if (n > 0) {
      sent += size_t(n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      pollfd p{m_fd, POLLOUT, 0};
      const int left = msLeft(deadline);
      if (left == 0 || ::poll(&p, 1, left) == 0)
        return fail(SvdrpError::Timeout, m_peer + ": VDR takes no command within " +
                                             std::to_string(m_timeouts.replyMs / 1000) + " s");
      continue;
    }
    return fail(SvdrpError::Lost, m_peer + ": VDR closed the connection");
  }
  for (;;) {
    std::string text;
    Status st;
    if (!readLine(text, st)) return st;
    // "250-text" or "250 text" (or a bare "250").
    const bool shape = text.size() >= 3 && text[0] >= '1' && text[0] <= '9' && allDigits(text.substr(0, 3)) &&
                       (text.size() == 3 || text[3] == '-' || text[3] == ' ');
    if (!shape) return fail(SvdrpError::NotSvdrp, m_peer + ": a reply that is not SVDRP: '" + text.substr(0, 80) + "'");
    const int code = std::stoi(text.substr(0, 3));
    // Lines of one reply must share their code: "250-a" followed by "550 b" ends the connection.
    if (!reply.lines.empty() && code != reply.code)
      return fail(SvdrpError::NotSvdrp, m_peer + ": a reply whose lines change their code (not SVDRP)");
    reply.code = code;
    // A bare "250" or "250 " still adds an empty line, so a successful reply has at least one.
    std::string body = text.size() > 4 ? text.substr(4) : std::string();
    if (!m_utf8) {
      std::string converted;
      if (!convertCharset(body, m_charset, "UTF-8", converted))
        return fail(SvdrpError::NotSvdrp, m_peer + ": a reply that is not in VDR's charset " + m_charset);
      body = std::move(converted);
    }
    reply.lines.push_back(std::move(body));
    if (text.size() == 3 || text[3] == ' ') break;
  }
  m_error = SvdrpError::None;
  return Status::success();
}

void SvdrpClient::quit() {
  if (m_fd < 0) return;
  // Best effort: VDR answers "221 ... closing connection"; nothing waits long for it.
  const std::string bye = "QUIT\r\n";
  if (::send(m_fd, bye.data(), bye.size(), MSG_NOSIGNAL) == ssize_t(bye.size())) {
    const Timeouts saved = m_timeouts;
    // Waits a second at most for the goodbye, and not at all if QUIT could not be sent whole. A
    // failed wait is ignored here but leaves its error in m_error.
    m_timeouts.replyMs = std::min(saved.replyMs, 1000);
    std::string line;
    Status st;
    if (readLine(line, st)) {
    }
    m_timeouts = saved;
  }
  closeSocket();
}

}  // namespace sendora
