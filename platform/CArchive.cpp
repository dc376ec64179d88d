/*
 * Moves raw bytes and 32-bit integers between a program and a byte stream, in one direction fixed
 * at construction. The integer operators go through Read and Write, which check the direction, so
 * using the wrong one throws. A short read is returned as a count by Read but becomes an exception
 * in the integer operators.
 */
#include "platform/CArchive.h"

CArchiveException::~CArchiveException() = default;

const char* CArchiveException::what() const noexcept {
  switch (m_cause) {
    case genericException: return "archive: the stream failed";
    case readOnly: return "archive: write into a loading archive";
    case endOfFile: return "archive: unexpected end of data";
    case writeOnly: return "archive: read from a storing archive";
    default: return "archive exception";
  }
}

CArchive::CArchive(suByteStream_c* stream, unsigned mode) : stream_(stream), loading_((mode & load) != 0) {}

unsigned CArchive::Read(void* buf, unsigned n) {
  if (!loading_) throw CArchiveException(CArchiveException::writeOnly);
  if (!stream_ || !buf || n == 0) return 0;
  return static_cast<unsigned>(stream_->read(buf, n));
}

void CArchive::Write(const void* buf, unsigned n) {
  if (loading_) throw CArchiveException(CArchiveException::readOnly);
  if (n == 0) return;
  // A partial write counts as a failure, though some bytes may already be in the stream.
  if (!stream_ || !buf || stream_->write(buf, n) != n) throw CArchiveException(CArchiveException::genericException);
}

void CArchive::Flush() {
  if (stream_ && !stream_->flush()) throw CArchiveException(CArchiveException::genericException);
}

CArchive& CArchive::operator<<(std::uint32_t v) {
  // Lowest byte first whatever the machine's own order: 0x01020304 is stored as 04 03 02 01.
  unsigned char b[4] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8),
                        static_cast<unsigned char>(v >> 16), static_cast<unsigned char>(v >> 24)};
  Write(b, 4);
  return *this;
}

CArchive& CArchive::operator<<(std::int32_t v) { return *this << static_cast<std::uint32_t>(v); }

CArchive& CArchive::operator>>(std::uint32_t& v) {
  unsigned char b[4];
  // Throws before v is assigned, so the caller's value survives a short read.
  if (Read(b, 4) != 4) throw CArchiveException(CArchiveException::endOfFile);
  // Each byte is widened before its shift; otherwise it would be promoted to a signed int, which a
  // top byte of 0x80 or more would overflow.
  v = static_cast<std::uint32_t>(b[0]) | static_cast<std::uint32_t>(b[1]) << 8 |
      static_cast<std::uint32_t>(b[2]) << 16 | static_cast<std::uint32_t>(b[3]) << 24;
  return *this;
}

CArchive& CArchive::operator>>(std::int32_t& v) {
  std::uint32_t u = 0;
  *this >> u;
  v = static_cast<std::int32_t>(u);
  return *this;
}
