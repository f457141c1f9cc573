// Bytes of the list shown as text and edited text turned back into bytes,
// in the character set the open list uses (see model/utf8.h).
#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace snd::ui {

class TextCodec {
 public:
  bool utf8() const { return utf8_; }
  void setUtf8(bool utf8) { utf8_ = utf8; }

  QString decode(std::string_view bytes) const {
    return utf8_ ? QString::fromUtf8(bytes.data(), qsizetype(bytes.size()))
                 : QString::fromLatin1(bytes.data(), qsizetype(bytes.size()));
  }
  // Characters Latin-1 cannot hold become "?" in a Latin-1 list.
  std::string encode(const QString& text) const {
    QByteArray b = utf8_ ? text.toUtf8() : text.toLatin1();
    return std::string(b.constData(), size_t(b.size()));
  }

 private:
  bool utf8_ = true;
};

}  // namespace snd::ui
