/*
 * Passes reads, writes and flushes on to C stdio, with a null file giving 0 or false.
 */
#include "platform/suFileStream_c.h"

suFileStream_c::suFileStream_c(const char* path, const char* mode) {
  if (path && mode) file_ = std::fopen(path, mode);
  // Owned only when fopen succeeded, so the destructor never closes a null file.
  owned_ = file_ != nullptr;
}

suFileStream_c::~suFileStream_c() {
  if (owned_) std::fclose(file_);
}

std::size_t suFileStream_c::read(void* buf, std::size_t n) {
  if (!file_ || !buf) return 0;
  return std::fread(buf, 1, n, file_);
}

std::size_t suFileStream_c::write(const void* buf, std::size_t n) {
  if (!file_ || !buf) return 0;
  return std::fwrite(buf, 1, n, file_);
}

bool suFileStream_c::flush() { return file_ && std::fflush(file_) == 0; }
