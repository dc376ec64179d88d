// The archive-key map: transmit keys that the host has bound to one of its
// archives for the length of one save or restore. The frustrum asks it when
// it opens a transmit stream (kind 4): a bound key opens an archive stream
// (frArchiveStream_c.h) instead of a file. The map is process-wide; any host
// thread may save or restore, so every access takes the map's own mutex (a
// lookup from a frustrum callback runs inside the kernel lock, a binding
// need not).
#pragma once

#include "platform/CString.h"
#include "session/frFileStream_c.h"
#include "session/gcExport.h"

class CArchive;

// Binds the key to the archive; a key already bound now names this one.
GC_API void fr_registerArchiveKey(const CString& key, CArchive* archive);
// Removes the key's binding, if any.
GC_API void fr_unregisterArchiveKey(const CString& key);
// 1 when the key is bound to an archive, else 0.
GC_API int fr_isArchiveKey(const CString& key);

// Opens a stream on the archive bound to the key, mode 1 (read) or 2
// (write), registers it in the open-stream table and hands it back in
// *stream. Reading a loading archive first takes the 32-bit byte count that
// must precede the kernel's data; that count is the stream's budget.
// Returns 0; 1 when the count cannot be read (no stream then); 99 when the
// key is not bound or the mode is neither; the stream table's code
// (FR_cannot_open) when every stream id is taken (the stream is handed back
// unregistered, for the caller to delete).
GC_API int fr_openArchiveStream(const CString& key, int mode, frFileStream_c** stream);

// Binds a key for the life of the scope: unbound however the scope ends.
class GC_API frArchiveKeyBinding_c {
 public:
  frArchiveKeyBinding_c(const CString& key, CArchive* archive) : key_(key) {
    fr_registerArchiveKey(key_, archive);
  }
  ~frArchiveKeyBinding_c() { fr_unregisterArchiveKey(key_); }
  frArchiveKeyBinding_c(const frArchiveKeyBinding_c&) = delete;
  frArchiveKeyBinding_c& operator=(const frArchiveKeyBinding_c&) = delete;

 private:
  CString key_;
};
