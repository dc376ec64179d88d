#include "session/gcFaceIdentity.h"

#include "brep/gcBody_w.h"
#include "kernel/api/nox_kernel.h"
#include "platform/suPtrArray.h"
#include "session/gcEntityArray_c.h"

namespace {

void addRef(gcSurfaceIdRep_c* rep) {
  if (gcSurfaceIdRep_c::isLive(rep)) ++rep->refCount;
}

// A count already at 0 is not the library's to take further: it neither
// wraps nor deletes.
void release(gcSurfaceIdRep_c* rep) {
  if (!gcSurfaceIdRep_c::isLive(rep) || rep->refCount == 0) return;
  if (--rep->refCount == 0) delete rep;
}

// Calls f once for each distinct representation held by a "FACE_ID" in the
// body's part, in the kernel's order, passing over those already in *seen
// and appending each one met.
template <class F>
void forEachDistinctRep(gcBody_w* body, suPtrArray* seen, F&& f) {
  gcFaceIdAttrib_w** ids = nullptr;
  const int n = gcFaceIdAttrib_w::getAllFromBody(body, &ids);
  for (int i = 0; i < n; ++i) {
    gcSurfaceIdRep_c* rep = ids[i]->getGcSurfaceIdRep();
    if (!rep || seen->isIn(rep)) continue;
    f(rep);
    seen->Add(rep);  // also after a deletion: the address is a marker only
  }
  gcAttrib_w::freeAttribList(reinterpret_cast<gcAttrib_w**>(ids));
}

bool carries(gcFace_w* face, gcAttribDef_w* def) {
  return def && gcAttrib_w::getFromEntity(gc_wrap<gcTopEnt_w>(gc_tagOf(face)), def);
}

}  // namespace

gcFaceIdAttrib_w* gc_AssignSurfId(gcFace_w* face, gcSurfaceIdRep_c* rep, int addRefNow,
                                  unsigned long stamp) {
  gcFaceIdAttrib_w* id = gcFaceIdAttrib_w::makeFaceIdAttribute(face, rep, stamp);
  // Counted only when an attribute holds it, so a refused attribute does not
  // keep the host object alive.
  if (id && addRefNow) addRef(rep);
  return id;
}

gcFaceIdAttrib_w* gc_AssignTempId(gcFace_w* face, gcSurfaceIdRep_c* rep, int addRefNow) {
  gcFaceIdAttrib_w* id = gcFaceIdAttrib_w::makeTempIdAttribute(face, rep);
  if (id && addRefNow) addRef(rep);
  return id;
}

void gc_addRefFaceIdObjects(gcBody_w* body) {
  suPtrArray seen;
  forEachDistinctRep(body, &seen, addRef);
}

void gc_releaseFaceIdObjects(gcBody_w* body, suPtrArray* seen) {
  suPtrArray local;
  forEachDistinctRep(body, seen ? seen : &local, release);
}

int gc_assignTempIdIfUnlabelled(gcFace_w* face, gcSurfaceId_c* id) {
  if (!face || !id) return 0;
  if (carries(face, gcFaceIdAttrib_w::faceId_ad) ||
      carries(face, gcFaceIdAttrib_w::tempSurfId_ad) ||
      carries(face, gcFaceIdAttrib_w::fromEdgeId_ad) ||
      carries(face, gcFaceIdAttrib_w::fromDerivedEdgeId_ad) ||
      carries(face, gcFaceIdAttrib_w::fromThinClosingEdgeId_ad))
    return 0;
  return gcFaceIdAttrib_w::makeTempIdAttribute(face, id->getRep()) ? 1 : 0;
}

int gc_assignTempIdsToBody(gcBody_w* body, gcSurfaceId_c* id) {
  if (!body || !id) return 0;
  gcEntityArray_c faces;
  const int n = body->getFaces(&faces);
  int assigned = 0;
  for (int i = 0; i < n; ++i)
    if (gc_assignTempIdIfUnlabelled(faces.at<gcFace_w>(i), id)) assigned = 1;
  return assigned;
}
