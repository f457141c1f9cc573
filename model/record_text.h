// The text of one field of a channel record, in eight bytes.
//
// A list holds some forty fields per channel, nearly all of them a few
// characters long ("0", "27500", "S19.2E"): up to seven characters are kept
// in the object itself, a longer text in one exact-size block of its own.
// It reads like a const std::string (and converts to one, and to a
// std::string_view), and is assigned from any text.
#pragma once

#include <compare>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iosfwd>
#include <string>
#include <string_view>

namespace sendora {

// A text of up to seven characters is inline and a longer one has a block, so the form follows
// from the length alone. Each object owns its block by itself: copies allocate their own, moves
// hand the pointer over and leave the source empty.
class RecordText {
 public:
  static constexpr size_t kInline = 7;

  RecordText() noexcept { setEmpty(); }
  // Implicit both ways, as between std::string and std::string_view.
  RecordText(std::string_view text) { init(text); }
  RecordText(const std::string& text) { init(text); }
  // Literals need their own overload: going through std::string_view would take two user-defined
  // conversions, which C++ does not chain implicitly.
  RecordText(const char* text) { init(std::string_view(text)); }
  RecordText(const RecordText& other) { init(other.view()); }
  // Copying the eight bytes moves either form, characters or pointer. The source must then become
  // empty, or both destructors would free the same block.
  RecordText(RecordText&& other) noexcept {
    std::memcpy(m_bytes, other.m_bytes, sizeof m_bytes);
    other.setEmpty();
  }
  ~RecordText() { release(); }

  RecordText& operator=(const RecordText& other) {
    if (this != &other) assign(other.view());
    return *this;
  }
  RecordText& operator=(RecordText&& other) noexcept {
    // Moving onto itself must do nothing: release would free the block whose pointer is copied
    // next.
    if (this != &other) {
      release();
      std::memcpy(m_bytes, other.m_bytes, sizeof m_bytes);
      other.setEmpty();
    }
    return *this;
  }
  RecordText& operator=(std::string_view text) { return assign(text); }
  RecordText& operator=(const std::string& text) { return assign(text); }
  RecordText& operator=(const char* text) { return assign(std::string_view(text)); }

  RecordText& assign(std::string_view text) {
    // Only an inline text can be overwritten in place. One with a block goes through assignSlow
    // even for a short new text, so that the block is freed.
    if (isInline() && text.size() <= kInline) {
      setInline(text);
      return *this;
    }
    return assignSlow(text);
  }
  void clear() noexcept {
    release();
    setEmpty();
  }
  RecordText& operator+=(std::string_view text);
  RecordText& operator+=(char c) { return *this += std::string_view(&c, 1); }

  std::string_view view() const noexcept {
    if (isInline()) return {m_bytes + 1, size_t(uint8_t(m_bytes[0]) >> 1)};
    const Block* b = block();
    return {b->data, b->size};
  }
  operator std::string_view() const noexcept { return view(); }
  operator std::string() const { return std::string(view()); } 
  std::string str() const { return std::string(view()); }

  bool empty() const noexcept { return size() == 0; }
  size_t size() const noexcept { return isInline() ? size_t(uint8_t(m_bytes[0]) >> 1) : block()->size; }
  size_t length() const noexcept { return size(); }
  // Not null-terminated: seven characters fill the object to its last byte, and a block ends with
  // its last character. Pass it on together with size().
  const char* data() const noexcept { return isInline() ? m_bytes + 1 : block()->data; }
  char* data() noexcept { return isInline() ? m_bytes + 1 : block()->data; }
  const char* begin() const noexcept { return data(); }
  const char* end() const noexcept { return data() + size(); }
  char* begin() noexcept { return data(); }
  char* end() noexcept { return data() + size(); }
  char operator[](size_t i) const noexcept { return data()[i]; }
  char& operator[](size_t i) noexcept { return data()[i]; }
  char front() const noexcept { return data()[0]; }
  // Needs a non-empty text, as size() - 1 wraps around at zero.
  char back() const noexcept { return data()[size() - 1]; }

  size_t find(char c, size_t pos = 0) const noexcept { return view().find(c, pos); }
  size_t find(std::string_view s, size_t pos = 0) const noexcept { return view().find(s, pos); }
  size_t rfind(char c, size_t pos = std::string_view::npos) const noexcept { return view().rfind(c, pos); }
  std::string substr(size_t pos, size_t n = std::string_view::npos) const { return std::string(view().substr(pos, n)); }
  int compare(std::string_view s) const noexcept { return view().compare(s); }

  // The overloads for each text type keep mixed comparisons unambiguous: a std::string converts
  // equally well to RecordText and to std::string_view.
  friend bool operator==(const RecordText& a, const RecordText& b) noexcept { return a.view() == b.view(); }
  friend bool operator==(const RecordText& a, std::string_view b) noexcept { return a.view() == b; }
  friend bool operator==(const RecordText& a, const std::string& b) noexcept { return a.view() == b; }
  friend bool operator==(const RecordText& a, const char* b) noexcept { return a.view() == b; }
  // Orders by bytes as text, not by number: "11900" comes before "2200".
  friend std::strong_ordering operator<=>(const RecordText& a, const RecordText& b) noexcept {
    return a.view() <=> b.view();
  }
  friend std::strong_ordering operator<=>(const RecordText& a, std::string_view b) noexcept {
    return a.view() <=> b;
  }
  friend std::strong_ordering operator<=>(const RecordText& a, const std::string& b) noexcept {
    return a.view() <=> std::string_view(b);
  }
  friend std::strong_ordering operator<=>(const RecordText& a, const char* b) noexcept {
    return a.view() <=> std::string_view(b);
  }

  friend std::string operator+(const RecordText& a, std::string_view b) { return concat(a.view(), b); }
  friend std::string operator+(std::string_view a, const RecordText& b) { return concat(a, b.view()); }
  friend std::string operator+(const RecordText& a, const std::string& b) { return concat(a.view(), b); }
  friend std::string operator+(const std::string& a, const RecordText& b) { return concat(a, b.view()); }
  friend std::string operator+(const RecordText& a, const char* b) { return concat(a.view(), b); }
  friend std::string operator+(const char* a, const RecordText& b) { return concat(a, b.view()); }
  friend std::string operator+(const RecordText& a, char b) { return concat(a.view(), std::string_view(&b, 1)); }
  friend std::string operator+(char a, const RecordText& b) { return concat(std::string_view(&a, 1), b.view()); }
  friend std::string operator+(const RecordText& a, const RecordText& b) { return concat(a.view(), b.view()); }
  friend std::string operator+(std::string&& a, const RecordText& b) { return std::move(a.append(b.view())); }

  friend std::ostream& operator<<(std::ostream& out, const RecordText& text);

 private:
  // Size and characters share one allocation: ten characters take 4 + 10 = 14 bytes. The 32-bit
  // size is why initBlock throws for a text longer than UINT32_MAX.
  struct Block {
    uint32_t size;
    char data[4];  // size bytes, allocated past the end of the struct
  };

  static std::string concat(std::string_view a, std::string_view b) {
    std::string s;
    s.reserve(a.size() + b.size());
    s.append(a).append(b);
    return s;
  }
  // Inline: the first byte is odd and holds the length; a heap block's
  // address is even.
  bool isInline() const noexcept { return (uint8_t(m_bytes[0]) & 1) != 0; }
  // Valid only when isInline() is false. memcpy reads the pointer out of the char array without
  // breaking the aliasing rules.
  Block* block() const noexcept {
    Block* b;
    std::memcpy(&b, m_bytes, sizeof b);
    return b;
  }
  // Frees nothing, so a block must have been released or handed over before. The 1 is the inline
  // mark with length zero.
  void setEmpty() noexcept {
    std::memset(m_bytes, 0, sizeof m_bytes);
    m_bytes[0] = 1;
  }
  void setInline(std::string_view text) noexcept {
    std::memset(m_bytes, 0, sizeof m_bytes);
    // The length sits above the mark bit: five characters give 5 * 2 + 1 = 11, and 11 >> 1 is 5
    // again.
    m_bytes[0] = char((text.size() << 1) | 1);
    // An empty view may have a null data pointer, which memcpy must not be given.
    if (!text.empty()) std::memcpy(m_bytes + 1, text.data(), text.size());
  }
  void init(std::string_view text) {
    if (text.size() <= kInline)
      setInline(text);
    else
      initBlock(text);
  }
  void initBlock(std::string_view text);
  RecordText& assignSlow(std::string_view text);
  // Leaves m_bytes as it is, so the caller must overwrite it at once; otherwise the destructor
  // would free the block again.
  void release() noexcept;

  // Holds the mark byte and the characters, or the pointer to a Block. The mark is tested in the
  // first byte, so the pointer's low-order byte must come first, as on little-endian machines.
  alignas(8) char m_bytes[8];
};

static_assert(sizeof(RecordText) == 8);

}  // namespace sendora

// Hashes the characters, not the eight bytes, because equal long texts sit in blocks at different
// addresses.
template <>
struct std::hash<sendora::RecordText> {
  size_t operator()(const sendora::RecordText& text) const noexcept { return std::hash<std::string_view>()(text.view()); }
};
