// A stream of the frustrum on a host archive: a transmit key that the host
// has bound to one of its archives is served from or into that archive
// instead of a file. Kind 4, format 1, no name, no key, no header.
//
// Reading is limited to a byte budget: the 32-bit count that the host placed
// in front of the kernel's data. What has been read is counted against it,
// and once it is used up the stream is at its end, so that the kernel never
// reads into whatever the host keeps after the block. A failure the archive
// raises is reported as a read or write failure; it never leaves the stream.
#pragma once

#include "session/frFileStream_c.h"

#include <cstdint>

class CArchive;

class GC_API frArchiveStream_c : public frFileStream_c {
 public:
  // The archive is the host's: borrowed, never closed here. mode 1 read,
  // 2 write; the budget counts for reading only.
  frArchiveStream_c(CArchive* archive, int mode, std::uint32_t budget);

  // Nothing to release: the archive stays the host's. 0.
  int close() override;
  // Up to min(nmax, bytes left of the budget) bytes through the archive.
  // FR_end_of_file when the budget is used up or the archive has no more;
  // FR_read_failed when the archive raises a failure.
  void read(char* buffer, int text, int nmax, int* nactual, int* ifail) override;
  // All count bytes through the archive; FR_write_failed when it raises.
  void write(const char* buffer, int text, int count, int* ifail) override;

  std::uint32_t budget() const { return budget_; }
  std::uint32_t remaining() const { return remaining_; }

 private:
  CArchive* archive_;
  const std::uint32_t budget_;
  std::uint32_t remaining_;
};
