/*
 * Wraps one stdio file as a stream that is read, written and positioned through failure codes. It
 * remembers whether the last transfer was a read or a write and repositions when the direction
 * changes, which lets a rollback file mix both. Once closed, the stream has no file, and transfers
 * and positioning answer FR_other.
 */
#include "session/frFileStream_c.h"

#include "session/frCodes.h"

frFileStream_c::frFileStream_c(int kind_, int format_, int mode_, const CString& name_,
                               const CString& key_, std::FILE* file)
    : kind(kind_), format(format_), mode(mode_), name(name_), key(key_), file_(file) {}

frFileStream_c::~frFileStream_c() {
  // close() clears file_, so this acts only on a stream never closed; a failure here goes
  // unreported.
  if (file_) std::fclose(file_);
}

int frFileStream_c::close() {
  if (!file_) return FR_ok;
  const int r = std::fclose(file_);
  // fclose ends the FILE even when it fails, so the pointer is dropped either way and a second
  // close returns FR_ok.
  file_ = nullptr;
  return r == 0 ? FR_ok : FR_close_failed;
}

void frFileStream_c::switchTo(LastOp op) {
  // Seeking by 0 from the current place meets stdio's rule without moving the position.
  if (lastOp_ != LastOp::none && lastOp_ != op) std::fseek(file_, 0, SEEK_CUR);
  lastOp_ = op;
}

void frFileStream_c::read(char* buffer, int text, int nmax, int* nactual, int* ifail) {
  *nactual = 0;
  if (!file_ || !buffer || nmax < 0) {
    *ifail = FR_other;
    return;
  }
  *ifail = FR_ok;
  if (nmax == 0) return;
  switchTo(LastOp::read);
  int n = 0;
  if (text || format == FR_format_text) {
    // Character by character, so the count is exact even for a line that
    // holds a NUL.
    while (n < nmax) {
      // A line longer than nmax comes in pieces: with nmax 4, "abcdef" and its line end arrive as
      // "abcd", then "ef" with the line end.
      const int c = std::getc(file_);
      if (c == EOF) break;
      buffer[n++] = static_cast<char>(c);
      if (c == '\n') break;
    }
  } else {
    n = static_cast<int>(std::fread(buffer, 1, static_cast<std::size_t>(nmax), file_));
  }
  // Bytes already read count as success even if the end or an error cut the read short.
  if (n > 0) {
    *nactual = n;
    return;
  }
  *ifail = std::feof(file_) ? FR_end_of_file : FR_read_failed;
}

void frFileStream_c::write(const char* buffer, int text, int count, int* ifail) {
  if (!file_ || count < 0 || (count > 0 && !buffer)) {
    *ifail = FR_other;
    return;
  }
  *ifail = FR_ok;
  if (count == 0) return;
  switchTo(LastOp::write);
  const std::size_t n = std::fwrite(buffer, 1, static_cast<std::size_t>(count), file_);
  if (n != static_cast<std::size_t>(count)) *ifail = FR_write_failed;
}

int frFileStream_c::rewind() { return seek(0); }

int frFileStream_c::seek(long position) {
  if (!file_ || position < 0) return FR_other;
  if (std::fseek(file_, position, SEEK_SET) != 0) return FR_other;
  // The seek itself allows either direction next, so the next transfer needs no extra one.
  lastOp_ = LastOp::none;
  return FR_ok;
}

int frFileStream_c::tell(long* position) {
  if (!file_) return FR_other;
  const long p = std::ftell(file_);
  if (p < 0) return FR_other;
  *position = p;
  return FR_ok;
}
