// The two encodings of a part file. Both carry the same sequence of values:
// words (section names), integers, reals and byte strings. Text puts them
// on lines separated by spaces (reals to 17 digits, strings escaped); binary
// writes reals as 8 little-endian bytes and integers (and string lengths) as
// zigzag varints (version 1: 4 bytes, 8 for wide ones). The reader trusts nothing: every
// value is checked against the bytes that are left and the range the caller
// gives, and any mismatch throws CorruptData.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

namespace noxk {
namespace xmt {

// Thrown by Reader (and the decoders above it) on truncated or inconsistent
// data; the receive turns it into KERR_file_corrupt.
struct CorruptData {};

class Writer {
 public:
  explicit Writer(bool text) : text_(text) { out_.resize(1 << 16); }
  bool text() const { return text_; }

  void word(const char* w);
  void integer(long long v) {  // a 32-bit value
    if (text_) textInteger(v);
    else varint(static_cast<std::int32_t>(v));
  }
  void wide(long long v) {  // a 64-bit value
    if (text_) textInteger(v);
    else varint(v);
  }
  void real(double v);
  void bytes(const char* p, std::size_t n);
  void bytes(const std::string& s) { bytes(s.data(), s.size()); }
  // Ends a line of text; nothing in binary.
  void endLine();

  // Bytes as they stand (no separator, no length).
  void raw(const char* p, std::size_t n) {
    std::memcpy(room(n), p, n);
    used_ += n;
  }
  std::size_t size() const { return used_; }
  const char* at(std::size_t i) const { return out_.data() + i; }
  // The bytes written; the writer is spent.
  std::string take() {
    out_.resize(used_);
    return std::move(out_);
  }

 private:
  // At least n bytes of room after what is written (values are put straight
  // into the buffer: appending to a string cost more than the encoding).
  char* room(std::size_t n) {
    if (out_.size() - used_ < n) out_.resize(std::max(2 * out_.size(), used_ + n));
    return &out_[used_];
  }
  // Binary integers from version 2 on: zigzag (small negatives stay
  // small), then seven bits a byte, low first, the top bit saying more
  // follow. Most integers of a part file are kinds, orientations, flags
  // and indices, so this halves the file.
  void varint(long long v) {
    std::uint64_t u = (static_cast<std::uint64_t>(v) << 1) ^ static_cast<std::uint64_t>(v >> 63);
    char* b = room(10);
    std::size_t n = 0;
    while (u >= 0x80) {
      b[n++] = static_cast<char>((u & 0x7f) | 0x80);
      u >>= 7;
    }
    b[n++] = static_cast<char>(u);
    used_ += n;
  }
  void textInteger(long long v);
  void separate();
  bool text_;
  bool lineStart_ = true;
  std::string out_;   // its size is the room; the first used_ bytes are written
  std::size_t used_ = 0;
};

class Reader {
 public:
  Reader(const char* data, std::size_t size, bool text) : p_(data), end_(data + size), text_(text) {}
  bool text() const { return text_; }
  // The format version of the file (from its magic line): older versions
  // lay some records out differently.
  int version() const { return version_; }
  void setVersion(int v) { version_ = v; }

  // The next value must be this word.
  void word(const char* w);
  // An integer in [lo, hi].
  int integer(int lo, int hi) {
    // Most integers of a binary file take one byte: read in line.
    if (!text_ && version_ >= 2 && p_ != end_ && !(static_cast<unsigned char>(*p_) & 0x80)) {
      const int u = static_cast<unsigned char>(*p_);
      const int v = (u >> 1) ^ -(u & 1);
      if (v < lo || v > hi) throw CorruptData();
      ++p_;
      return v;
    }
    return integerInFull(lo, hi);
  }
  long long wide();
  double real() {
    if (text_ || left() < 8) return realInFull();
    std::uint64_t bits = 0;
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    std::memcpy(&bits, p_, 8);
#else
    for (int i = 0; i < 8; ++i)
      bits |= static_cast<std::uint64_t>(static_cast<unsigned char>(p_[i])) << (8 * i);
#endif
    p_ += 8;
    double v = 0;
    std::memcpy(&v, &bits, sizeof v);
    return v;
  }
  // A real that is neither infinite nor NaN.
  double finite() {
    double v = real();
    if (!std::isfinite(v)) throw CorruptData();
    return v;
  }
  double finite(double lo, double hi) {
    double v = finite();
    if (v < lo || v > hi) throw CorruptData();
    return v;
  }
  std::string bytes(std::size_t maxLength);

  // A count of items each taking at least `itemValues` values: bounded by
  // what is left to read (and by `cap`), so that no count from the file can
  // make the reader reserve more than the file could fill.
  int count(std::size_t itemValues, int cap = 1 << 28);
  // At least this many further values must be left.
  void need(std::size_t values) const;
  std::size_t left() const { return static_cast<std::size_t>(end_ - p_); }
  bool atEnd();

 private:
  int integerInFull(int lo, int hi);
  double realInFull();
  void skipSpace();
  // The next text token (at most 64 characters) into buf; its length.
  std::size_t token(char* buf);
  std::uint64_t fixed(int width);
  long long varint();
  // Fewest bytes one value can take in this encoding.
  std::size_t minValueBytes() const { return text_ ? 2 : version_ >= 2 ? 1 : 4; }

  const char* p_;
  const char* end_;
  bool text_;
  int version_ = 0;
};

// The check sum at the end of a part file of that format version: FNV-1a
// over the bytes up to version 2; from version 3 on, the content as 8-byte
// little-endian words dealt in turn to four lanes, each word mixed into its
// lane by xor, a multiply and a fold of the high half, then the lanes and
// the size mixed into one (kernel/README.md). FNV-1a takes a multiply per
// byte, one after another, and cost a tenth of a save and restore; the
// lanes run side by side, eight bytes a step. Any change to one word
// changes the sum (each mixing step is one to one).
std::uint64_t checksum(const char* data, std::size_t size, int version);

}  // namespace xmt
}  // namespace noxk
