// One open stream of the frustrum. A file stream owns a stdio file; an
// archive stream derives from this class and serves the host's archive
// through the same three operations.
#pragma once

#include "platform/CString.h"
#include "session/gcExport.h"

#include <cstdio>

class GC_API frFileStream_c {
 public:
  // Takes ownership of `file` (may be null for a stream that has none).
  frFileStream_c(int kind, int format, int mode, const CString& name, const CString& key,
                 std::FILE* file);
  virtual ~frFileStream_c();
  frFileStream_c(const frFileStream_c&) = delete;
  frFileStream_c& operator=(const frFileStream_c&) = delete;

  // Releases what the stream holds: 0, or FR_close_failed when the file
  // does not close cleanly (buffered data may be lost). The open-stream table
  // unlinks the stream whatever this returns.
  virtual int close();
  // Binary (format other than text and `text` 0): up to `nmax` bytes. Text
  // (text format, or `text` set): one line of at most `nmax` characters,
  // its line end included when it fits; never a terminator. At least one
  // byte read is success; nothing read gives FR_end_of_file at the end and
  // FR_read_failed otherwise.
  virtual void read(char* buffer, int text, int nmax, int* nactual, int* ifail);
  // Writes exactly `count` bytes (text and binary alike, so that a NUL in
  // the data cannot shorten it); FR_write_failed when fewer were written.
  virtual void write(const char* buffer, int text, int count, int* ifail);

  // Positioning of the underlying file: 0, or FR_other.
  int rewind();
  int seek(long position);
  int tell(long* position);

  // Links of the open-stream list and the id (-1 until registered, then
  // 1..FR_max_streams); kept by the open-stream table.
  frFileStream_c* next = nullptr;
  frFileStream_c* prev = nullptr;
  int id = -1;

  const int kind;
  const int format;
  const int mode;
  const CString name;  // empty for archive streams
  const CString key;   // empty for archive streams

 private:
  // A file open for update needs a positioning call between a read and a
  // following write (and the reverse); the stream makes it itself.
  enum class LastOp { none, read, write };
  void switchTo(LastOp op);

  std::FILE* file_;
  LastOp lastOp_ = LastOp::none;
};
