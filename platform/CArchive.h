// The class library's archive: a byte stream that is either being stored
// into or loaded from. Bytes pass straight through to the stream (no
// buffering of its own). Integers are four bytes, least significant first.
// Failures of the stream are raised as CArchiveException; callers that must
// go on catch it.
#pragma once

#include "platform/platformExport.h"
#include "platform/suByteStream_c.h"

#include <cstdint>
#include <exception>

class PLATFORM_API CArchiveException : public std::exception {
 public:
  enum cause_e {
    none = 0,
    genericException = 1,  // the stream failed to take the bytes
    readOnly = 2,          // a write into a loading archive
    endOfFile = 3,         // fewer bytes than a value needs
    writeOnly = 4          // a read from a storing archive
  };
  explicit CArchiveException(int cause) : m_cause(cause) {}
  ~CArchiveException() override;
  const char* what() const noexcept override;

  int m_cause;
};

class PLATFORM_API CArchive {
 public:
  enum Mode { store = 0, load = 1 };

  // stream is borrowed and must outlive the archive; null makes an archive
  // from which nothing can be read and into which nothing can be written.
  CArchive(suByteStream_c* stream, unsigned mode);
  CArchive(const CArchive&) = delete;
  CArchive& operator=(const CArchive&) = delete;

  bool IsLoading() const { return loading_; }
  bool IsStoring() const { return !loading_; }
  suByteStream_c* GetFile() const { return stream_; }

  // Up to n bytes into buf; returns the number actually read (fewer at the
  // end of the data). Throws writeOnly on a storing archive.
  unsigned Read(void* buf, unsigned n);
  // All n bytes of buf. Throws readOnly on a loading archive and
  // genericException when the stream takes fewer.
  void Write(const void* buf, unsigned n);
  // Throws genericException when the stream fails to flush.
  void Flush();
  void Close() { if (IsStoring()) Flush(); }

  CArchive& operator<<(std::int32_t v);
  CArchive& operator<<(std::uint32_t v);
  // Throws endOfFile when fewer than four bytes remain.
  CArchive& operator>>(std::int32_t& v);
  CArchive& operator>>(std::uint32_t& v);

 private:
  suByteStream_c* stream_;
  bool loading_;
};
