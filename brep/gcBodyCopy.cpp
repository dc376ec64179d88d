// Body copies and the library attributes they shed.
#include "brep/gcBody_w.h"

#include "kernel/api/nox_kernel.h"
#include "session/detail/gcListCalls.h"
#include "session/gcAttrib_w.h"
#include "session/gcFaceIdAttrib_w.h"
#include "session/gcFaceIdentity.h"
#include "session/gcKernelLock.h"
#include "session/gcPointerAttrib_w.h"
#include "session/gcSession.h"

namespace {

bool isCurve(int tag) {
  PK_CLASS_t cls = 0;
  if (gc_kernelCall([&] { return PK_ENTITY_ask_class(tag, &cls); }) != KERR_ok) return false;
  return cls >= PK_CLASS_line && cls <= PK_CLASS_trcurve;
}

}  // namespace

gcBody_w* gcBody_w::copy(int keepFaceIds, int shareFaceIds) const {
  const int body = tag();
  if (body == 0) return nullptr;
  int copied = 0, ifail = 0;
  gc_kernelCall([&] { COPYEN(&body, &copied, &ifail); });
  if (ifail != 0 || copied == 0) return nullptr;
  gcBody_w* c = gc_wrap<gcBody_w>(copied);
  c->destroyAutomationAttribs();
  if (keepFaceIds == 0) {
    if (gcFaceIdAttrib_w::faceId_ad) gcAttrib_w::destroyAllOnBody(c, gcFaceIdAttrib_w::faceId_ad);
  } else if (shareFaceIds == 0) {
    // The copy's faces hold the same host objects as the original's now.
    gc_addRefFaceIdObjects(c);
  }
  c->destroyTempSilhouetteData();
  return c;
}

void gcBody_w::destroyAutomationAttribs() {
  for (gcAttribDef_w* def : gcPointerAttrib_w::automation_ad)
    // A null definition would mean every pointer definition to destroyAllOnBody.
    if (def) gcAttrib_w::destroyAllOnBody(this, def);
}

int gcBody_w::destroyTempSilhouetteData() {
  if (!gcPointerAttrib_w::silhData_ad) return 0;
  gcAttrib_w** attribs = nullptr;
  const int n = gcAttrib_w::getAllFromBody(this, gcPointerAttrib_w::silhData_ad, &attribs);
  int deleted = 0;
  for (int i = 0; i < n; ++i) {
    auto* a = static_cast<gcPointerAttrib_w*>(attribs[i]);
    // An owner deleted with an earlier attribute takes this one along: its
    // value then reads as null.
    if (!a->isValid() || a->getPointer() == nullptr) continue;
    const int owner = gc_tagOf(a->getEntity());
    if (owner == 0 || !isCurve(owner)) continue;
    gc_detail::deleteEntity(owner);
    ++deleted;
  }
  gcAttrib_w::freeAttribList(attribs);
  return deleted;
}
