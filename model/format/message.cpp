// SPDX-License-Identifier: GPL-2.0-or-later
#include "model/format/message.h"

#include <ostream>
#include <utility>

namespace sendora {

// Builds messages piece by piece and renders them in English. A plain text or number given as an
// argument is wrapped as a verbatim message, so the arguments form a tree that english() renders
// from the innermost text outwards.
Message Message::verbatim(std::string text, ArgKind kind) {
  Message m;
  m.m_text = std::move(text);
  m.m_kind = kind;
  return m;
}

Message& Message::arg(std::string_view text, ArgKind kind) & {
  m_args.push_back(verbatim(std::string(text), kind));
  return *this;
}
// The named parameters are lvalues and so is the object here, so the inner call picks the &
// overload and does not call itself.
Message&& Message::arg(std::string_view text, ArgKind kind) && { return std::move(arg(text, kind)); }
Message& Message::arg(Message text) & {
  m_args.push_back(std::move(text));
  return *this;
}
Message&& Message::arg(Message text) && { return std::move(arg(std::move(text))); }
Message& Message::arg(int64_t number) & { return arg(std::to_string(number)); }
Message&& Message::arg(int64_t number) && { return std::move(arg(number)); }

std::string Message::english() const {
  // A verbatim text goes out unread, so a "%1" in a file name is never taken for a placeholder.
  if (!m_source) return m_text;
  std::vector<std::string> filled;
  filled.reserve(m_args.size());
  for (const Message& a : m_args) filled.push_back(a.english());
  return fillArguments(m_source, filled);
}

std::ostream& operator<<(std::ostream& out, const Message& message) { return out << message.english(); }

std::string fillArguments(std::string_view text, const std::vector<std::string>& args) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    // One digit only: "%10" is argument 1 followed by "0".
    if (text[i] == '%' && i + 1 < text.size() && text[i + 1] >= '1' && text[i + 1] <= '9') {
      size_t index = size_t(text[i + 1] - '1');
      if (index < args.size()) {
        out += args[index];
        ++i;
        continue;
      }
    }
    out += text[i];
  }
  return out;
}

}  // namespace sendora
