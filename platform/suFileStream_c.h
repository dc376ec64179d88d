// A byte stream on a C file. The stream either borrows a file the host
// opened (and closes) or opens one itself and closes it when destroyed.
#pragma once

#include "platform/platformExport.h"
#include "platform/suByteStream_c.h"

#include <cstdio>

class PLATFORM_API suFileStream_c : public suByteStream_c {
 public:
  // Borrows file (may be null: every read and write then gives 0).
  explicit suFileStream_c(std::FILE* file) : file_(file) {}
  // Opens path with an fopen mode ("rb", "wb", ...); isOpen tells whether
  // that worked.
  suFileStream_c(const char* path, const char* mode);
  ~suFileStream_c() override;
  suFileStream_c(const suFileStream_c&) = delete;
  suFileStream_c& operator=(const suFileStream_c&) = delete;

  bool isOpen() const { return file_ != nullptr; }
  std::size_t read(void* buf, std::size_t n) override;
  std::size_t write(const void* buf, std::size_t n) override;
  bool flush() override;

 private:
  std::FILE* file_ = nullptr;
  bool owned_ = false;
};
