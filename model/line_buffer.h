// SPDX-License-Identifier: GPL-2.0-or-later
// The writer's way of building one line: a buffer on the stack that takes
// each piece without a call, appended to the output in one step. A line
// that could be longer than the buffer is written straight to the output.
#pragma once

#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

namespace sendora {

// Copies a text of a few bytes without a call: fixed-size copies of
// overlapping halves, as the compiler inlines them.
inline void copyText(char* out, const char* in, size_t n) {
  if (n >= 16) {
    std::memcpy(out, in, n);
  } else if (n >= 8) {
    std::memcpy(out, in, 8);
    std::memcpy(out + n - 8, in + n - 8, 8);
  } else if (n >= 4) {
    std::memcpy(out, in, 4);
    std::memcpy(out + n - 4, in + n - 4, 4);
  } else if (n > 0) {
    out[0] = in[0];
    out[n - 1] = in[n - 1];
    if (n == 3) out[1] = in[1];
  }
}

// The std::string operations the line writers use, over a fixed buffer. The
// caller makes sure the line fits (kCapacity).
class LineBuffer {
 public:
  static constexpr size_t kCapacity = 1024;

  LineBuffer& operator+=(std::string_view text) {
    copyText(m_bytes + m_size, text.data(), text.size());
    m_size += text.size();
    return *this;
  }
  LineBuffer& operator+=(char c) {
    m_bytes[m_size++] = c;
    return *this;
  }
  void insert(size_t at, std::string_view text) {
    std::memmove(m_bytes + at + text.size(), m_bytes + at, m_size - at);
    std::memcpy(m_bytes + at, text.data(), text.size());
    m_size += text.size();
  }
  size_t size() const { return m_size; }
  char& operator[](size_t i) { return m_bytes[i]; }
  std::string_view view() const { return {m_bytes, m_size}; }

 private:
  char m_bytes[kCapacity];
  size_t m_size = 0;
};

}  // namespace sendora
