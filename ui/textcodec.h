// SPDX-License-Identifier: GPL-2.0-or-later
// Bytes of the list shown as text and edited text turned back into bytes.
// Every line is shown in its own encoding (model/document/utf8.h): valid UTF-8 as
// UTF-8, anything else as Latin-1. An edit is written in the encoding of its
// line; a line of ASCII only takes the one most lines of the list use.
#pragma once

#include <QString>
#include <optional>
#include <string>
#include <string_view>

#include "model/document/document.h"
#include "model/document/utf8.h"

namespace sendora::ui {

class TextCodec {
 public:
  // The encoding of lines of ASCII only, set from the list when it is read.
  bool asciiLinesUtf8() const { return m_asciiUtf8; }
  void setAsciiLinesUtf8(bool utf8) { m_asciiUtf8 = utf8; }

  // Whether the node's line is (to be) written as UTF-8.
  bool utf8(const sendora::Node& node) const {
    switch (sendora::charsetOf(node)) {
      case sendora::Charset::Utf8: return true;
      case sendora::Charset::Latin1: return false;
      case sendora::Charset::Ascii: break;
    }
    return m_asciiUtf8;
  }

  static QString decode(std::string_view bytes, bool utf8) {
    return utf8 ? QString::fromUtf8(bytes.data(), qsizetype(bytes.size()))
                : QString::fromLatin1(bytes.data(), qsizetype(bytes.size()));
  }
  // A text of the node's line.
  QString decode(const sendora::Node& node, std::string_view bytes) const { return decode(bytes, utf8(node)); }
  // A text of no particular line (a message, a source name): by its own bytes.
  static QString decode(std::string_view bytes) { return decode(bytes, sendora::isValidUtf8(bytes)); }

  // None when the encoding cannot hold a character of text.
  static std::optional<std::string> encode(const QString& text, bool utf8) {
    if (!utf8) {
      for (QChar c : text)
        if (c.unicode() > 0xFF) return std::nullopt;
    }
    QByteArray b = utf8 ? text.toUtf8() : text.toLatin1();
    return std::string(b.constData(), size_t(b.size()));
  }
  // For the node's line; none when its encoding cannot hold the text.
  std::optional<std::string> encode(const sendora::Node& node, const QString& text) const {
    return encode(text, utf8(node));
  }
  // A text of no line yet (an answer the core keeps): in the encoding of the
  // list's ASCII lines where it can hold the text, else UTF-8.
  std::string encode(const QString& text) const {
    if (std::optional<std::string> bytes = encode(text, m_asciiUtf8)) return *bytes;
    return *encode(text, true);
  }
 private:
  bool m_asciiUtf8 = true;
};

}  // namespace sendora::ui
