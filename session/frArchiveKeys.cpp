/*
 * Keeps a process-wide table from keys to host archives and turns a bound transmit key into a
 * registered stream. Binding, unbinding and lookup each lock the table for that one operation.
 * Opening copies the archive pointer out under the lock and then works on the archive unlocked, so
 * the host must keep the archive alive until the stream is finished with, even if the key is
 * unbound sooner.
 */
#include "session/frArchiveKeys.h"

#include "platform/CArchive.h"
#include "platform/CMapStringToPtr.h"
#include "session/frArchiveStream_c.h"
#include "session/frCodes.h"
#include "session/frStreamTable.h"

#include <cstdint>
#include <mutex>

namespace {

// Built when the library is loaded, gone when it is unloaded. The mutex is
// held only for one map operation: never while the kernel or an archive runs.
struct ArchiveKeys {
  std::mutex mutex;
  CMapStringToPtr map{10};
};

ArchiveKeys& archiveKeys() {
  static ArchiveKeys keys;
  return keys;
}

bool lookUp(const CString& key, void*& archive) {
  ArchiveKeys& keys = archiveKeys();
  std::lock_guard<std::mutex> lock(keys.mutex);
  return keys.map.Lookup(key, archive) != 0;
}

}  // namespace

void fr_registerArchiveKey(const CString& key, CArchive* archive) {
  ArchiveKeys& keys = archiveKeys();
  std::lock_guard<std::mutex> lock(keys.mutex);
  keys.map.SetAt(key, archive);
}

void fr_unregisterArchiveKey(const CString& key) {
  ArchiveKeys& keys = archiveKeys();
  std::lock_guard<std::mutex> lock(keys.mutex);
  keys.map.RemoveKey(key);
}

int fr_isArchiveKey(const CString& key) {
  void* archive = nullptr;
  return lookUp(key, archive) ? 1 : 0;
}

int fr_openArchiveStream(const CString& key, int mode, frFileStream_c** stream) {
  if (stream) *stream = nullptr;
  void* bound = nullptr;
  if (!stream || !lookUp(key, bound) || (mode != FR_mode_read && mode != FR_mode_write))
    return FR_other;
  CArchive* archive = static_cast<CArchive*>(bound);
  std::uint32_t count = 0;
  // With a storing archive the budget stays 0, so a stream opened on it for reading is at its end
  // from the first read.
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
