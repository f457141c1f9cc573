/*
 * Keeps a message as a source text plus arguments that are messages themselves; english() renders
 * the arguments first, depth first, and FillArguments puts the results into the source text.
 */
#include "model/message.h"

#include <ostream>
#include <utility>

namespace snd {

Message Message::verbatim(std::string text, ArgKind kind) {
  Message m;
  m.text_ = std::move(text);
  m.kind_ = kind;
  return m;
}

Message& Message::arg(std::string_view text, ArgKind kind) & {
  args_.push_back(verbatim(std::string(text), kind));
  return *this;
}
// *this is an lvalue in here, so the call picks the & overload and does not recurse.
Message&& Message::arg(std::string_view text, ArgKind kind) && { return std::move(arg(text, kind)); }
Message& Message::arg(Message text) & {
  args_.push_back(std::move(text));
  return *this;
}
Message&& Message::arg(Message text) && { return std::move(arg(std::move(text))); }
Message& Message::arg(int64_t number) & { return arg(std::to_string(number)); }
Message&& Message::arg(int64_t number) && { return std::move(arg(number)); }

std::string Message::english() const {
  // Without a source text, arguments are ignored and a "%1" in text_ stays as it is.
  if (!source_) return text_;
  std::vector<std::string> filled;
  filled.reserve(args_.size());
  for (const Message& a : args_) filled.push_back(a.english());
  return FillArguments(source_, filled);
}

std::ostream& operator<<(std::ostream& out, const Message& message) { return out << message.english(); }

std::string FillArguments(std::string_view text, const std::vector<std::string>& args) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    // Only one digit counts: "%12" with one argument gives that argument, then "2". A placeholder
    // without an argument stays, and inserted text is not scanned again.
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

}  // namespace snd
