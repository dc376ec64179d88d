#include "kernel/src/transmit/Encoding.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace noxk {
namespace xmt {

namespace {

constexpr std::size_t kMaxToken = 64;

bool plainTextByte(unsigned char c) { return c > 0x20 && c < 0x7f && c != '%'; }

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Little-endian whatever the machine, in one append per value.
void putFixed(std::string& out, std::uint64_t v, int width) {
  char b[8];
  for (int i = 0; i < width; ++i) b[i] = static_cast<char>((v >> (8 * i)) & 0xff);
  out.append(b, static_cast<std::size_t>(width));
}

// Binary integers from version 2 on: zigzag (small negatives stay small),
// then seven bits a byte, low first, the top bit saying more follow. Most
// integers of a part file are kinds, orientations, flags and indices, so
// this halves the file.
void putVarint(std::string& out, long long v) {
  std::uint64_t u = (static_cast<std::uint64_t>(v) << 1) ^ static_cast<std::uint64_t>(v >> 63);
  char b[10];
  int n = 0;
  do {
    b[n] = static_cast<char>(u & 0x7f);
    u >>= 7;
    if (u) b[n] = static_cast<char>(b[n] | 0x80);
    ++n;
  } while (u);
  out.append(b, static_cast<std::size_t>(n));
}

}  // namespace

// ------------------------------------------------------------------ writer

void Writer::separate() {
  if (text_ && !lineStart_) out_.push_back(' ');
  lineStart_ = false;
}

void Writer::word(const char* w) {
  separate();
  std::size_t n = std::strlen(w);
  if (!text_) out_.push_back(static_cast<char>(n));
  out_.append(w, n);
}

void Writer::integer(long long v) {
  separate();
  if (text_) {
    out_ += std::to_string(v);
  } else {
    putVarint(out_, static_cast<std::int32_t>(v));
  }
}

void Writer::wide(long long v) {
  separate();
  if (text_) {
    out_ += std::to_string(v);
  } else {
    putVarint(out_, v);
  }
}

void Writer::real(double v) {
  separate();
  if (text_) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.17g", v);
    out_ += buf;
  } else {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    putFixed(out_, bits, 8);
  }
}

void Writer::bytes(const char* p, std::size_t n) {
  separate();
  if (!text_) {
    putVarint(out_, static_cast<long long>(n));
    out_.append(p, n);
    return;
  }
  // The length counts the bytes themselves; anything that is not plain
  // printable text goes as %XX so that a line stays one line.
  out_ += std::to_string(n);
  out_.push_back(':');
  static const char kHex[] = "0123456789abcdef";
  for (std::size_t i = 0; i < n; ++i) {
    unsigned char c = static_cast<unsigned char>(p[i]);
    if (plainTextByte(c)) {
      out_.push_back(static_cast<char>(c));
    } else {
      out_.push_back('%');
      out_.push_back(kHex[c >> 4]);
      out_.push_back(kHex[c & 15]);
    }
  }
}

void Writer::endLine() {
  if (text_) out_.push_back('\n');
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
  if (left() < n + 1 || static_cast<unsigned char>(*p_) != n || std::memcmp(p_ + 1, w, n) != 0)
    throw CorruptData();
  p_ += n + 1;
}

long long Reader::varint() {
  std::uint64_t u = 0;
  for (int shift = 0;; shift += 7) {
    if (p_ == end_ || shift > 63) throw CorruptData();
    auto b = static_cast<unsigned char>(*p_++);
    u |= static_cast<std::uint64_t>(b & 0x7f) << shift;
    if (!(b & 0x80)) break;
  }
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
  const unsigned long long limit = negative ? 9223372036854775808ull : 9223372036854775807ull;
  for (; *c; ++c) {
    if (*c < '0' || *c > '9') throw CorruptData();
    unsigned digit = static_cast<unsigned>(*c - '0');
    if (v > (limit - digit) / 10) throw CorruptData();
    v = v * 10 + digit;
  }
  if (!negative) return static_cast<long long>(v);
  return v == 9223372036854775808ull ? static_cast<long long>(-9223372036854775807ll - 1)
                                     : -static_cast<long long>(v);
}

int Reader::integer(int lo, int hi) {
  long long v = text_ || version_ >= 2
                    ? wide()
                    : static_cast<std::int32_t>(static_cast<std::uint32_t>(fixed(4)));
  if (v < lo || v > hi) throw CorruptData();
  return static_cast<int>(v);
}

double Reader::real() {
  if (!text_) {
    std::uint64_t bits = fixed(8);
    double v = 0;
    std::memcpy(&v, &bits, sizeof v);
    return v;
  }
  char buf[kMaxToken + 1];
  token(buf);
  char* stop = nullptr;
  double v = std::strtod(buf, &stop);
  if (stop == buf || *stop != '\0') throw CorruptData();
  return v;
}

double Reader::finite() {
  double v = real();
  if (!std::isfinite(v)) throw CorruptData();
  return v;
}

double Reader::finite(double lo, double hi) {
  double v = finite();
  if (v < lo || v > hi) throw CorruptData();
  return v;
}

std::string Reader::bytes(std::size_t maxLength) {
  if (!text_) {
    long long length = version_ >= 2 ? varint() : static_cast<long long>(fixed(4));
    if (length < 0) throw CorruptData();
    auto n = static_cast<std::uint64_t>(length);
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
      throw CorruptData();
    }
  }
  return s;
}

int Reader::count(std::size_t itemValues, int cap) {
  int n = integer(0, cap);
  std::size_t per = (itemValues == 0 ? 1 : itemValues) * minValueBytes();
  if (static_cast<std::size_t>(n) > left() / per + 1) throw CorruptData();
  return n;
}

void Reader::need(std::size_t values) const {
  if (values > left() / minValueBytes() + 1) throw CorruptData();
}

bool Reader::atEnd() {
  if (text_) skipSpace();
  return p_ == end_;
}

// --------------------------------------------------------------- checksum

std::uint64_t checksum(const char* data, std::size_t size) {
  std::uint64_t h = 14695981039346656037ull;
  for (std::size_t i = 0; i < size; ++i) {
    h ^= static_cast<unsigned char>(data[i]);
    h *= 1099511628211ull;
  }
  return h;
}

}  // namespace xmt
}  // namespace noxk
