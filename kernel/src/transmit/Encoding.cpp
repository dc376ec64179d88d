/*
 * Writes and reads the values of a part file as text or binary and computes its check sum. The
 * writer appends to one buffer; in text, separate() keeps the values of a line apart, while in
 * binary they stand back to back. The reader moves one pointer towards the end of the data, checks
 * what is left before it takes bytes and throws CorruptData at a mismatch. Nothing in the data
 * names a value, so values must be read in the order they were written, with the version set
 * before any value whose layout depends on it.
 */
#include "kernel/src/transmit/Encoding.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace noxk {
namespace xmt {

namespace {

// Token buffers hold one byte more, for the terminator. A real printed to 17 digits takes at most
// 24 characters, so it fits.
constexpr std::size_t kMaxToken = 64;

// The space is left out because it separates values, and '%' because it starts an escape.
bool plainTextByte(unsigned char c) { return c > 0x20 && c < 0x7f && c != '%'; }

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

// ------------------------------------------------------------------ writer

void Writer::separate() {
  // The first value of a line gets no space before it; endLine() sets the flag again.
  if (text_ && !lineStart_) raw(" ", 1);
  lineStart_ = false;
}

void Writer::word(const char* w) {
  separate();
  std::size_t n = std::strlen(w);
  if (!text_) {
    // The length goes into a single byte, so a word may have at most 255 characters.
    const char length = static_cast<char>(n);
    raw(&length, 1);
  }
  raw(w, n);
}

void Writer::textInteger(long long v) {
  separate();
  char buf[24];
  int n = std::snprintf(buf, sizeof buf, "%lld", v);
  raw(buf, static_cast<std::size_t>(n));
}

void Writer::real(double v) {
  separate();
  if (text_) {
    char buf[40];
    // 17 significant digits bring a finite double back to the same bits.
    int n = std::snprintf(buf, sizeof buf, "%.17g", v);
    raw(buf, static_cast<std::size_t>(n));
    return;
  }
  // Little-endian whatever the machine.
  std::uint64_t bits = 0;
  std::memcpy(&bits, &v, sizeof bits);
  char* b = room(8);
  for (int i = 0; i < 8; ++i) b[i] = static_cast<char>((bits >> (8 * i)) & 0xff);
  used_ += 8;
}

void Writer::bytes(const char* p, std::size_t n) {
  separate();
  if (!text_) {
    varint(static_cast<long long>(n));
    raw(p, n);
    return;
  }
  // The length counts the bytes themselves; anything that is not plain
  // printable text goes as %XX so that a line stays one line.
  char length[24];
  // The three bytes "a b" go out as 3:a%20b.
  int digits = std::snprintf(length, sizeof length, "%zu:", n);
  raw(length, static_cast<std::size_t>(digits));
  static const char kHex[] = "0123456789abcdef";
  for (std::size_t i = 0; i < n; ++i) {
    unsigned char c = static_cast<unsigned char>(p[i]);
    if (plainTextByte(c)) {
      raw(p + i, 1);
    } else {
      const char escaped[3] = {'%', kHex[c >> 4], kHex[c & 15]};
      raw(escaped, 3);
    }
  }
}

void Writer::endLine() {
  if (text_) raw("\n", 1);
  lineStart_ = true;
}

// ------------------------------------------------------------------ reader

void Reader::skipSpace() {
  while (p_ < end_ && (*p_ == ' ' || *p_ == '\n' || *p_ == '\r' || *p_ == '\t')) ++p_;
}

std::size_t Reader::token(char* buf) {
  skipSpace();
  std::size_t n = 0;
  while (p_ < end_ && *p_ != ' ' && *p_ != '\n' && *p_ != '\r' && *p_ != '\t') {
    // A 65th character throws before it is stored, which leaves buf[64] for the terminator.
    if (n == kMaxToken) throw CorruptData();
    buf[n++] = *p_++;
  }
  if (n == 0) throw CorruptData();
  buf[n] = '\0';
  return n;
}

std::uint64_t Reader::fixed(int width) {
  if (left() < static_cast<std::size_t>(width)) throw CorruptData();
  std::uint64_t v = 0;
  for (int i = 0; i < width; ++i)
    v |= static_cast<std::uint64_t>(static_cast<unsigned char>(p_[i])) << (8 * i);
  p_ += width;
  return v;
}

void Reader::word(const char* w) {
  std::size_t n = std::strlen(w);
  if (text_) {
    char buf[kMaxToken + 1];
    if (token(buf) != n || std::memcmp(buf, w, n) != 0) throw CorruptData();
    return;
  }
  // The length left is tested first, so that neither the length byte nor the comparison reads past
  // the end.
  if (left() < n + 1 || static_cast<unsigned char>(*p_) != n || std::memcmp(p_ + 1, w, n) != 0)
    throw CorruptData();
  p_ += n + 1;
}

long long Reader::varint() {
  std::uint64_t u = 0;
  for (int shift = 0;; shift += 7) {
    // The shift runs 0, 7, ... 63, so ten bytes are taken at most and an eleventh throws.
    if (p_ == end_ || shift > 63) throw CorruptData();
    auto b = static_cast<unsigned char>(*p_++);
    u |= static_cast<std::uint64_t>(b & 0x7f) << shift;
    if (!(b & 0x80)) break;
  }
  // Undoes the zigzag: 0, 1, 2, 3 become 0, -1, 1, -2.
  return static_cast<long long>((u >> 1) ^ (~(u & 1) + 1));
}

long long Reader::wide() {
  if (!text_) return version_ >= 2 ? varint() : static_cast<long long>(fixed(8));
  char buf[kMaxToken + 1];
  token(buf);
  const char* c = buf;
  bool negative = *c == '-';
  if (*c == '-' || *c == '+') ++c;
  if (*c == '\0') throw CorruptData();
  unsigned long long v = 0;
  // The negative range reaches one further than the positive.
  const unsigned long long limit = negative ? 9223372036854775808ull : 9223372036854775807ull;
  for (; *c; ++c) {
    if (*c < '0' || *c > '9') throw CorruptData();
    unsigned digit = static_cast<unsigned>(*c - '0');
    // Tested before the multiply so that v cannot overflow: after 922337203685477580 a positive
    // number may go on with 7, but 8 throws.
    if (v > (limit - digit) / 10) throw CorruptData();
    v = v * 10 + digit;
  }
  if (!negative) return static_cast<long long>(v);
  // The lowest value is built apart, since its magnitude does not fit a long long and could not be
  // negated.
  return v == 9223372036854775808ull ? static_cast<long long>(-9223372036854775807ll - 1)
                                     : -static_cast<long long>(v);
}

int Reader::integerInFull(int lo, int hi) {
  // Version 1 kept 4 bytes; the cast through int32_t restores the sign before the range test.
  long long v = text_ || version_ >= 2
                    ? wide()
                    : static_cast<std::int32_t>(static_cast<std::uint32_t>(fixed(4)));
  if (v < lo || v > hi) throw CorruptData();
  return static_cast<int>(v);
}

double Reader::realInFull() {
  if (!text_) {
    std::uint64_t bits = fixed(8);  // fewer than 8 bytes left: throws
    double v = 0;
    std::memcpy(&v, &bits, sizeof v);
    return v;
  }
  char buf[kMaxToken + 1];
  token(buf);
  char* stop = nullptr;
  double v = std::strtod(buf, &stop);
  // The whole token must be a number, so 1.5x throws. strtod also takes inf and nan, which
  // finite() refuses.
  if (stop == buf || *stop != '\0') throw CorruptData();
  return v;
}

std::string Reader::bytes(std::size_t maxLength) {
  if (!text_) {
    long long length = version_ >= 2 ? varint() : static_cast<long long>(fixed(4));
    if (length < 0) throw CorruptData();
    auto n = static_cast<std::uint64_t>(length);
    // Both bounds are tested before the string is made, so a false length cannot cause a large
    // allocation.
    if (n > maxLength || n > left()) throw CorruptData();
    std::string s(p_, static_cast<std::size_t>(n));
    p_ += n;
    return s;
  }
  skipSpace();
  std::size_t n = 0;
  int digits = 0;
  while (p_ < end_ && *p_ >= '0' && *p_ <= '9') {
    if (++digits > 10) throw CorruptData();
    n = n * 10 + static_cast<std::size_t>(*p_++ - '0');
  }
  // Each byte takes at least one character in the text, so a length beyond what is left cannot be
  // met.
  if (digits == 0 || p_ == end_ || *p_ != ':' || n > maxLength || n > left()) throw CorruptData();
  ++p_;
  std::string s;
  s.reserve(n);
  while (s.size() < n) {
    if (p_ == end_) throw CorruptData();
    unsigned char c = static_cast<unsigned char>(*p_);
    if (c == '%') {
      if (left() < 3) throw CorruptData();
      int hi = hexValue(p_[1]), lo = hexValue(p_[2]);
      if (hi < 0 || lo < 0) throw CorruptData();
      s.push_back(static_cast<char>(hi * 16 + lo));
      p_ += 3;
    } else if (plainTextByte(c)) {
      s.push_back(static_cast<char>(c));
      ++p_;
    } else {
      // A bare space or line end inside a string is never written, so it means damage or a wrong
      // length.
      throw CorruptData();
    }
  }
  return s;
}

int Reader::count(std::size_t itemValues, int cap) {
  int n = integer(0, cap);
  // The + 1 allows for a last value with no separator after it. In text, items of 4 values take at
  // least 8 bytes, so with 80 bytes left a count up to 11 passes.
  std::size_t per = (itemValues == 0 ? 1 : itemValues) * minValueBytes();
  if (static_cast<std::size_t>(n) > left() / per + 1) throw CorruptData();
  return n;
}

void Reader::need(std::size_t values) const {
  if (values > left() / minValueBytes() + 1) throw CorruptData();
}

bool Reader::atEnd() {
  // Text may end in blanks or line ends; binary must end exactly at the last value.
  if (text_) skipSpace();
  return p_ == end_;
}

// --------------------------------------------------------------- checksum

namespace {

constexpr std::uint64_t kFnvOffset = 14695981039346656037ull, kFnvPrime = 1099511628211ull;
// Must stay odd, or mix() could no longer be undone and different words could give the same lane.
constexpr std::uint64_t kLaneMultiplier = 0x9E3779B97F4A7C15ull;

std::uint64_t fnv1a(const char* data, std::size_t size) {
  std::uint64_t h = kFnvOffset;
  for (std::size_t i = 0; i < size; ++i) {
    h ^= static_cast<unsigned char>(data[i]);
    h *= kFnvPrime;
  }
  return h;
}

// The first n (at most 8) bytes as a little-endian word, zeros above.
std::uint64_t word(const char* p, std::size_t n = 8) {
  std::uint64_t v = 0;
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
  // On a little-endian machine the copy gives the same word as the loop below, and p need not be
  // aligned.
  if (n == 8) {
    std::memcpy(&v, p, 8);
    return v;
  }
#endif
  for (std::size_t i = 0; i < n; ++i)
    v |= static_cast<std::uint64_t>(static_cast<unsigned char>(p[i])) << (8 * i);
  return v;
}

// One to one in the lane for any word: xor, a multiply by an odd number and
// a fold of the high half onto the low can each be undone.
inline std::uint64_t mix(std::uint64_t lane, std::uint64_t w) {
  lane = (lane ^ w) * kLaneMultiplier;
  return lane ^ (lane >> 32);
}

std::uint64_t laneSum(const char* data, std::size_t size) {
  // Different starts make the same first word leave a different state in each lane.
  std::uint64_t lane[4] = {kFnvOffset, kFnvOffset + 1, kFnvOffset + 2, kFnvOffset + 3};
  std::size_t i = 0;
  for (; i + 32 <= size; i += 32) {
    lane[0] = mix(lane[0], word(data + i));
    lane[1] = mix(lane[1], word(data + i + 8));
    lane[2] = mix(lane[2], word(data + i + 16));
    lane[3] = mix(lane[3], word(data + i + 24));
  }
  // The words left, and the last bytes as a word of their own, go on
  // round the lanes.
  for (int k = 0; i < size; i += 8, ++k) {
    // Fewer than 32 bytes are left, so k stays below 4. Of 45 bytes, 32 go through the loop above,
    // the next 8 into lane 0 and the last 5 into lane 1.
    const std::size_t n = size - i < 8 ? size - i : 8;
    lane[k] = mix(lane[k], word(data + i, n));
  }
  std::uint64_t h = kFnvOffset;
  for (std::uint64_t l : lane) h = mix(h, l);
  // The size tells apart endings that zero filling makes equal, such as "ab" and "ab" followed by
  // a zero byte.
  return mix(h, static_cast<std::uint64_t>(size));
}

}  // namespace

std::uint64_t checksum(const char* data, std::size_t size, int version) {
  // Older files carry the older sum, so both functions must keep their results for such files to
  // be accepted.
  return version >= 3 ? laneSum(data, size) : fnv1a(data, size);
}

}  // namespace xmt
}  // namespace noxk
