/*
 * Copies bytes into and out of a vector that grows with each write.
 */
#include "platform/suMemoryStream_c.h"

#include <cstring>

std::size_t suMemoryStream_c::read(void* buf, std::size_t n) {
  if (!buf) return 0;
  // Clamped to what is left, so readPos_ never passes the end and remaining() cannot wrap.
  std::size_t k = n < remaining() ? n : remaining();
  if (k) std::memcpy(buf, bytes_.data() + readPos_, k);
  readPos_ += k;
  return k;
}

std::size_t suMemoryStream_c::write(const void* buf, std::size_t n) {
  if (!buf || n == 0) return 0;
  const unsigned char* b = static_cast<const unsigned char*>(buf);
  bytes_.insert(bytes_.end(), b, b + n);
  return n;
}
