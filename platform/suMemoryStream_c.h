// A byte stream held in memory: writes append, reads run from a cursor that
// starts at the first byte.
#pragma once

#include "platform/platformExport.h"
#include "platform/suByteStream_c.h"

#include <utility>
#include <vector>

class PLATFORM_API suMemoryStream_c : public suByteStream_c {
 public:
  suMemoryStream_c() = default;
  explicit suMemoryStream_c(std::vector<unsigned char> bytes) : bytes_(std::move(bytes)) {}

  std::size_t read(void* buf, std::size_t n) override;
  std::size_t write(const void* buf, std::size_t n) override;

  const std::vector<unsigned char>& bytes() const { return bytes_; }
  std::size_t remaining() const { return bytes_.size() - readPos_; }
  // Reading starts again at the first byte.
  void rewind() { readPos_ = 0; }

 private:
  std::vector<unsigned char> bytes_;
  std::size_t readPos_ = 0;
};
