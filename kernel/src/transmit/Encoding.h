// The two encodings of a part file. Both carry the same sequence of values:
// words (section names), integers, reals and byte strings. Text puts them
// on lines separated by spaces (reals to 17 digits, strings escaped); binary
// writes reals as 8 little-endian bytes and integers (and string lengths) as
// zigzag varints (version 1: 4 bytes, 8 for wide ones). The reader trusts nothing: every
// value is checked against the bytes that are left and the range the caller
// gives, and any mismatch throws CorruptData.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace noxk {
namespace xmt {

// Thrown by Reader (and the decoders above it) on truncated or inconsistent
// data; the receive turns it into KERR_file_corrupt.
struct CorruptData {};

class Writer {
 public:
  explicit Writer(bool text) : text_(text) { out_.reserve(1 << 16); }
  bool text() const { return text_; }

  void word(const char* w);
  void integer(long long v);  // a 32-bit value
  void wide(long long v);     // a 64-bit value
  void real(double v);
  void bytes(const char* p, std::size_t n);
  void bytes(const std::string& s) { bytes(s.data(), s.size()); }
  // Ends a line of text; nothing in binary.
  void endLine();

  std::string& data() { return out_; }

 private:
  void separate();
  bool text_;
  bool lineStart_ = true;
  std::string out_;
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
  int integer(int lo, int hi);
  long long wide();
  double real();
  double finite();             // a real that is neither infinite nor NaN
  double finite(double lo, double hi);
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

// FNV-1a, 64 bits: the check sum at the end of every part file.
std::uint64_t checksum(const char* data, std::size_t size);

}  // namespace xmt
}  // namespace noxk
