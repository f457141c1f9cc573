// SPDX-License-Identifier: GPL-2.0-or-later
// A client for SVDRP, the text protocol of a running VDR (TCP, port 6419 by
// default): one command at a time, each answered by reply lines
// "250-..." (more follow) and "250 ..." (the last). Blocking, with a
// timeout for the connection and for each wait on a reply; no threads.
//
// VDR's greeting is "220 <host> SVDRP VideoDiskRecorder 2.6.0; <date>;
// <charset>". A host that is not in VDR's svdrphosts.conf gets the bare line
// "Access denied!" and the connection is closed. Texts go to and come from
// the client as UTF-8; where VDR names another charset, they are converted.
//
// SVDRP has no encryption and no login: anyone on the path reads and can
// change what is sent.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/io/textio.h"

namespace sendora {

inline constexpr uint16_t kSvdrpDefaultPort = 6419;
// The longest reply line taken (a channel line is a few hundred bytes).
inline constexpr size_t kSvdrpMaxLine = 64 * 1024;

struct SvdrpAddress {
  std::string host;
  uint16_t port = kSvdrpDefaultPort;
  // "host:6419", "[::1]:6419".
  std::string text() const;
};
// "HOST", "HOST:PORT", "[IPv6]" or "[IPv6]:PORT"; false (why says why) for
// anything else.
bool parseSvdrpAddress(std::string_view text, SvdrpAddress& out, std::string& why);

enum class SvdrpError {
  None,
  Unresolved,  // the host name has no address
  Refused,     // nobody listens on the port
  NotAllowed,  // VDR's svdrphosts.conf does not let this host in
  NotVdr,      // something answered, but not with VDR's greeting
  Lost,        // the connection ended in the middle
  NotSvdrp,    // a reply line that is no SVDRP reply (or too long)
  Timeout,
  BadCommand,  // a command with a line end (or NUL) in it, or not in VDR's charset: nothing sent
  Other,       // the system refused (no socket, no route, ...)
};

struct SvdrpReply {
  int code = 0;                    // of the last line
  std::vector<std::string> lines;  // the texts after "250-" / "250 ", in UTF-8
  bool ok() const { return code >= 200 && code < 300; }
  // The first line, for messages.
  std::string text() const { return lines.empty() ? std::string() : lines.front(); }
};

struct SvdrpTimeouts {
  int connectMs = 10000;
  int replyMs = 30000;  // the longest wait for the next bytes of a reply
};

class SvdrpClient {
 public:
  using Timeouts = SvdrpTimeouts;

  SvdrpClient() = default;
  SvdrpClient(const SvdrpClient&) = delete;
  SvdrpClient& operator=(const SvdrpClient&) = delete;
  ~SvdrpClient();  // says QUIT if still connected

  // Connects to the named host only (each of its addresses in turn) and
  // reads the greeting.
  Status connect(const SvdrpAddress& address, Timeouts timeouts = {});
  // Takes over a connected socket (the client closes it) and reads the
  // greeting there.
  Status adopt(int fd, Timeouts timeouts = {});
  // Sends one command line (without its line end) and reads the whole reply.
  // A failure to talk (not a refusal by VDR, which is a reply) ends the
  // connection.
  Status command(std::string_view line, SvdrpReply& reply);
  // QUIT and close.
  void quit();

  bool connected() const { return m_fd >= 0; }
  SvdrpError error() const { return m_error; }  // of the last failure
  const std::string& greeting() const { return m_greeting; }
  const std::string& charset() const { return m_charset; }

 private:
  Status fail(SvdrpError error, std::string message);
  Status readGreeting();
  // One line without its line end; false on failure (status set).
  bool readLine(std::string& line, Status& status);
  void closeSocket();

  int m_fd = -1;
  Timeouts m_timeouts;
  std::string m_peer;  // for messages: "host:port"
  std::string m_buffer;
  size_t m_taken = 0;
  std::string m_greeting;
  std::string m_charset;
  bool m_utf8 = true;
  SvdrpError m_error = SvdrpError::None;
};

// Text converted between charsets (iconv names); false when a character has
// no place in the target.
bool convertCharset(std::string_view text, const std::string& from, const std::string& to, std::string& out);

}  // namespace sendora
