// Saving bodies to part files and host archives, and restoring them.
#include "brep/gcBody_w.h"

#include "kernel/api/nox_kernel.h"
#include "platform/CArchive.h"
#include "platform/CString.h"
#include "platform/utStatus_c.h"
#include "session/frArchiveKeys.h"
#include "session/gcAttribDefTable.h"
#include "session/gcAttribDef_w.h"
#include "session/gcAttrib_w.h"
#include "session/gcFaceIdAttrib_w.h"
#include "session/gcPointerAttrib_w.h"
#include "session/gcKernelLock.h"
#include "session/gcSession.h"

#include <algorithm>
#include <vector>

namespace {

// Messages of a failed restore.
constexpr unsigned kMsgFileNotFound = 10696;
constexpr unsigned kMsgWrongFormat = 12317;
constexpr unsigned kMsgRestoreFailed = 10087;

// Interface parameter 6 before each transfer.
constexpr int kModeArchiveWrite = 6, kModeBinaryRead = 4, kModeTextRead = 1;

// Archive keys: a prefix per direction, a number that wraps after this.
const char kSavePrefix[] = "sv";
const char kRestorePrefix[] = "rs";
constexpr int kMaxArchiveNumber = 999999;

// Process-wide; they only grow (the archive ones wrap). Read and written
// only inside a transfer's bracket (below), which guards them.
int g_defaultKeyCounter = 0;
int g_archiveSaveCounter = 0;
int g_archiveRestoreCounter = 0;

void setArchiveMode(int mode) {
  const int param = KPARAM_archive_mode;
  const double real = 0.0;
  int ifail = 0;
  gc_kernelCall([&] { SEINTP(&param, &mode, &real, &ifail); });
}

int setStored(int body) {
  const int state = PART_STATE_stored;
  int ifail = 0;
  gc_kernelCall([&] { SESTPA(&body, &state, &ifail); });
  return ifail;
}

CString archiveKey(const char* prefix, int* counter) {
  if (*counter > kMaxArchiveNumber) *counter = 0;
  CString key;
  key.Format("%s%d.x_b", prefix, *counter);
  ++*counter;
  return key;
}

// True when the body or one of its entities carries an attribute the save
// strips (automation, face identities, silhouette data, any registered
// pointer definition's). Only then is the stripped copy worth making: a
// copy costs a third of a save. When in doubt (a kernel call failing), the
// copy is made.
bool carriesStrippedAttributes(const gcBody_w* body) {
  const int part = gc_tagOf(body);
  int n = 0;
  PK_ATTRIB_t* attribs = nullptr;
  if (gc_kernelCall([&] { return PK_PART_ask_all_attribs(part, 0, &n, &attribs); }) != KERR_ok)
    return true;
  if (n == 0) {
    PK_MEMORY_free(attribs);
    return false;
  }
  std::vector<int> stripped;
  for (gcAttribDef_w* def : gcPointerAttrib_w::automation_ad) stripped.push_back(gc_tagOf(def));
  stripped.push_back(gc_tagOf(gcFaceIdAttrib_w::faceId_ad));
  stripped.push_back(gc_tagOf(gcPointerAttrib_w::silhData_ad));
  POSITION pos = gc_attribDefMap.GetStartPosition();
  while (pos) {
    CString name;
    void* registered = nullptr;
    gc_attribDefMap.GetNextAssoc(pos, name, registered);
    stripped.push_back(gc_tagOf(registered));
  }
  bool any = false;
  for (int i = 0; i < n && !any; ++i) {
    PK_ATTDEF_t def = 0;
    if (gc_kernelCall([&] { return PK_ATTRIB_ask_attdef(attribs[i], &def); }) != KERR_ok)
      any = true;
    else
      any = def != 0 && std::find(stripped.begin(), stripped.end(), def) != stripped.end();
  }
  PK_MEMORY_free(attribs);
  return any;
}

// A copy of the body stripped of the library's attributes, for saving; it
// goes (with its identity references and tessellation) however the save ends.
class StrippedCopy {
 public:
  explicit StrippedCopy(const gcBody_w* body) {
    int original = gc_tagOf(body), copied = 0, ifail = 0;
    gc_kernelCall([&] { COPYEN(&original, &copied, &ifail); });
    if (ifail != 0 || copied == 0) return;
    copy_ = gc_wrap<gcBody_w>(copied);
    copy_->destroyAutomationAttribs();
    if (gcFaceIdAttrib_w::faceId_ad) gcAttrib_w::destroyAllOnBody(copy_, gcFaceIdAttrib_w::faceId_ad);
    copy_->destroyTempSilhouetteData();
    if (!copy_->isValid()) {
      copy_ = nullptr;
      return;
    }
    // Every registered pointer-attribute definition: no host pointer may
    // reach the file.
    gcAttrib_w::destroyAllOnBody(copy_, nullptr);
  }
  ~StrippedCopy() {
    if (copy_ && copy_->isValid()) copy_->destroy(0);
  }
  StrippedCopy(const StrippedCopy&) = delete;
  StrippedCopy& operator=(const StrippedCopy&) = delete;

  gcBody_w* get() const { return copy_; }

 private:
  gcBody_w* copy_ = nullptr;
};

// A restored body keeps no attribute whose values are addresses of objects
// of the process that saved it; its ids, tracking values and stamps stay.
gcBody_w* adoptRestored(int body) {
  if (body == 0) return nullptr;
  gcBody_w* b = gc_wrap<gcBody_w>(body);
  // One look at the body's attributes instead of one per definition.
  if (carriesStrippedAttributes(b)) {
    POSITION pos = gc_attribDefMap.GetStartPosition();
    while (pos) {
      CString name;
      void* registered = nullptr;
      gc_attribDefMap.GetNextAssoc(pos, name, registered);
      auto* def = static_cast<gcAttribDef_w*>(registered);
      if (def && !gc_meansTheSameAfterRestore(def)) gcAttrib_w::destroyAllOnBody(b, def);
    }
  }
  setStored(body);
  return b;
}

// Held from the key's number to the end of the transfer. Any host thread
// may save or restore: the counters, the archive mode (interface parameter
// 6, which the kernel reads inside the transfer) and the key binding are
// process-wide, so another thread must not set the mode or take a key
// between this thread's setting and its transfer. The lock is re-entrant:
// the single kernel calls inside nest in it.
using TransferBracket = gcKernelBracket_c;

}  // namespace

int gcBody_w::save(char* key, int direct, int text, int version) const {
  TransferBracket transfer;
  CString name;
  if (key) name = key;
  else name.Format("body%d", g_defaultKeyCounter);
  ++g_defaultKeyCounter;
  if (tag() == 0) return 0;

  const PK_PART_transmit_o_t options{1, text ? TRANSMIT_format_text : TRANSMIT_format_binary, 0,
                                     version};
  if (direct) {
    int body = tag();
    setStored(body);
    const PK_ERROR_code_t code =
        gc_kernelCall([&] { return PK_PART_transmit(1, &body, name, &options); });
    setStored(body);
    // The transfer decides: a failed transmit is no save whatever the state.
    return code == KERR_ok ? 1 : 0;
  }
  if (!carriesStrippedAttributes(this)) {
    const int part = tag();
    return gc_kernelCall([&] { return PK_PART_transmit(1, &part, name, &options); }) == KERR_ok
               ? 1
               : 0;
  }
  StrippedCopy copy(this);
  if (!copy.get()) return 0;
  const int part = gc_tagOf(copy.get());
  const PK_ERROR_code_t code =
      gc_kernelCall([&] { return PK_PART_transmit(1, &part, name, &options); });
  return code == KERR_ok ? 1 : 0;
}

int gcBody_w::saveInt(CArchive* archive, int direct) const {
  TransferBracket transfer;
  const CString key = archiveKey(kSavePrefix, &g_archiveSaveCounter);
  if (archive == nullptr || tag() == 0) return 0;
  setArchiveMode(kModeArchiveWrite);
  frArchiveKeyBinding_c binding(key, archive);
  const int keylen = key.GetLength();
  int ifail = 0;
  if (direct) {
    int body = tag();
    setStored(body);
    gc_kernelCall([&] { SAVMOD(&body, &keylen, key, &ifail); });
    setStored(body);
    return ifail == 0 ? 1 : 0;
  }
  if (!carriesStrippedAttributes(this)) {
    const int part = tag();
    gc_kernelCall([&] { SAVMOD(&part, &keylen, key, &ifail); });
    return ifail == 0 ? 1 : 0;
  }
  StrippedCopy copy(this);
  if (!copy.get()) return 0;
  const int part = gc_tagOf(copy.get());
  gc_kernelCall([&] { SAVMOD(&part, &keylen, key, &ifail); });
  return ifail == 0 ? 1 : 0;
}

gcBody_w* gcBody_w::restore(const CString& key, int text, utStatus_c* status) {
  TransferBracket transfer;
  setArchiveMode(text ? kModeTextRead : kModeBinaryRead);
  const int keylen = key.GetLength();
  int body = 0, ifail = 0;
  gc_kernelCall([&] { GETMOD(&keylen, key, &body, &ifail); });
  if (ifail != 0) {
    unsigned msg = kMsgRestoreFailed;
    if (ifail == KERR_file_not_found) msg = kMsgFileNotFound;
    else if (ifail == KERR_file_wrong_format) msg = kMsgWrongFormat;
    else gc_reportKernelError(ifail);
    if (status) status->resetError(msg);
    return nullptr;
  }
  return adoptRestored(body);
}

gcBody_w* gcBody_w::restoreInt(CArchive* archive) {
  TransferBracket transfer;
  const CString key = archiveKey(kRestorePrefix, &g_archiveRestoreCounter);
  if (archive == nullptr) return nullptr;
  setArchiveMode(kModeBinaryRead);
  int body = 0, ifail = 0;
  {
    frArchiveKeyBinding_c binding(key, archive);
    const int keylen = key.GetLength();
    gc_kernelCall([&] { GETMOD(&keylen, key, &body, &ifail); });
  }
  return ifail == 0 ? adoptRestored(body) : nullptr;
}
