// SPDX-License-Identifier: GPL-2.0-or-later
// A text for the user that the window can translate while the core stays
// plain C++: an English source text with %1, %2, ... where its arguments go,
// and the arguments themselves (numbers, file names, bytes of the list, or
// further translatable texts).
//
// Source texts are written as
//   Message(SENDORA_TRANSLATE_NOOP("Core", "Could not open %1")).arg(path, ArgKind::Path)
// The macro is the plain string here; Qt's lupdate is told to read it like
// QT_TRANSLATE_NOOP (tools/update-translations.sh), so every source text
// lands in the catalogue under the context "Core". english() fills in the
// arguments for the command line and the log; the window translates the
// source and each nested text with QCoreApplication::translate("Core", ...).
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#define SENDORA_TRANSLATE_NOOP(context, text) text

namespace sendora {

class Message {
 public:
  // The translation context of every source text of the core.
  static constexpr const char* kContext = "Core";

  // What the bytes of a verbatim text are, so the window can decode them.
  enum class ArgKind {
    Program,   // the program's own ASCII or UTF-8 (numbers, IDs)
    ListText,  // bytes of the channel list, in the list's encoding
    Path,      // a file name, in the encoding of the file system
  };

  Message() = default;
  // source: a text marked with SENDORA_TRANSLATE_NOOP("Core", ...); it must
  // live as long as the program (a string literal).
  explicit Message(const char* source) : m_source(source) {}
  // A text that is shown as it is and never translated.
  static Message verbatim(std::string text, ArgKind kind = ArgKind::Program);

  // The next argument: %1 for the first, %2 for the second, ...
  Message& arg(std::string_view text, ArgKind kind = ArgKind::Program) &;
  Message&& arg(std::string_view text, ArgKind kind = ArgKind::Program) &&;
  Message& arg(Message text) &;
  Message&& arg(Message text) &&;
  Message& arg(int64_t number) &;
  Message&& arg(int64_t number) &&;
  Message& arg(int number) & { return arg(int64_t(number)); }
  Message&& arg(int number) && { return std::move(arg(int64_t(number))); }
  Message& arg(size_t number) & { return arg(int64_t(number)); }
  Message&& arg(size_t number) && { return std::move(arg(int64_t(number))); }

  bool empty() const { return m_source == nullptr && m_text.empty(); }
  bool isVerbatim() const { return m_source == nullptr; }
  // The marked source text; null for a verbatim text.
  const char* source() const { return m_source; }
  // A verbatim text's bytes and what they are.
  const std::string& verbatimText() const { return m_text; }
  ArgKind kind() const { return m_kind; }
  const std::vector<Message>& args() const { return m_args; }

  // The English text with its arguments filled in.
  std::string english() const;

 private:
  const char* m_source = nullptr;
  std::string m_text;
  ArgKind m_kind = ArgKind::Program;
  std::vector<Message> m_args;
};

// Writes message.english().
std::ostream& operator<<(std::ostream& out, const Message& message);

// Puts args[n - 1] where %n (n from 1 to 9) stands in text, in one pass:
// an argument that holds "%1" itself stays as it is, and so does a %n
// without an argument.
std::string fillArguments(std::string_view text, const std::vector<std::string>& args);

}  // namespace sendora
