// A sequence of bytes that an archive stores into or loads from.
#pragma once

#include "platform/platformExport.h"

#include <cstddef>

class PLATFORM_API suByteStream_c {
 public:
  virtual ~suByteStream_c();
  // Up to n bytes into buf; the number read (fewer at the end of the data).
  virtual std::size_t read(void* buf, std::size_t n) = 0;
  // The n bytes of buf; the number written (fewer on failure).
  virtual std::size_t write(const void* buf, std::size_t n) = 0;
  // Pushes buffered bytes on; false on failure.
  virtual bool flush() { return true; }
};
