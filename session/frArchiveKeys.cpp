#include "session/frArchiveKeys.h"

#include "platform/CArchive.h"
#include "platform/CMapStringToPtr.h"
#include "session/frArchiveStream_c.h"
#include "session/frCodes.h"
#include "session/frStreamTable.h"

#include <cstdint>

namespace {

// Built when the library is loaded, gone when it is unloaded.
CMapStringToPtr& archiveKeys() {
  static CMapStringToPtr map(10);
  return map;
}

}  // namespace

void fr_registerArchiveKey(const CString& key, CArchive* archive) {
  archiveKeys().SetAt(key, archive);
}

void fr_unregisterArchiveKey(const CString& key) { archiveKeys().RemoveKey(key); }

int fr_isArchiveKey(const CString& key) {
  void* archive = nullptr;
  return archiveKeys().Lookup(key, archive) ? 1 : 0;
}

int fr_openArchiveStream(const CString& key, int mode, frFileStream_c** stream) {
  if (stream) *stream = nullptr;
  void* bound = nullptr;
  if (!stream || !archiveKeys().Lookup(key, bound) ||
      (mode != FR_mode_read && mode != FR_mode_write))
    return FR_other;
  CArchive* archive = static_cast<CArchive*>(bound);
  std::uint32_t count = 0;
  if (archive && archive->IsLoading()) {
    try {
      *archive >> count;
    } catch (...) {
      return 1;
    }
  }
  auto* s = new frArchiveStream_c(archive, mode, count);
  *stream = s;
  return fr_registerStream(s);
}
