/*
 * Allocates, replaces and frees the heap block behind a longer text. Slow assignment and appending
 * finish the new text before the old block is freed, so the source may point into the text being
 * changed, and a failed allocation leaves the old text as it was.
 */
#include "model/record_text.h"

#include <cstddef>
#include <new>
#include <ostream>

namespace sendora {

void RecordText::initBlock(std::string_view text) {
  if (text.size() > UINT32_MAX) throw std::bad_alloc();
  void* raw = ::operator new(offsetof(Block, data) + text.size());
  Block* b = static_cast<Block*>(raw);
  b->size = uint32_t(text.size());
  std::memcpy(b->data, text.data(), text.size());
  std::memcpy(m_bytes, &b, sizeof b);
}

void RecordText::release() noexcept {
  if (!isInline()) ::operator delete(block());
}

RecordText& RecordText::assignSlow(std::string_view text) {
  // The text may be a part of this one: the new one is made first.
  RecordText fresh(text);
  release();
  std::memcpy(m_bytes, fresh.m_bytes, sizeof m_bytes);
  // Otherwise fresh's destructor would free the block just taken over.
  fresh.setEmpty();
  return *this;
}

RecordText& RecordText::operator+=(std::string_view text) {
  if (text.empty()) return *this;
  std::string joined;
  joined.reserve(size() + text.size());
  joined.append(view()).append(text);
  return assign(joined);
}

std::ostream& operator<<(std::ostream& out, const RecordText& text) { return out << text.view(); }

}  // namespace sendora
