// Weak defaults of the archive seam: no key is bound. The archive layer's
// own definitions replace them at link time.
#include "session/frArchiveSeam.h"

#include "session/frCodes.h"

__attribute__((weak)) int fr_isArchiveKey(const CString&) { return 0; }

__attribute__((weak)) int fr_openArchiveStream(const CString&, int, frFileStream_c** stream) {
  if (stream) *stream = nullptr;
  return FR_other;
}
