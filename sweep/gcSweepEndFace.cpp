// The face a sweep leaves at its start, and whether two surfaces face the
// same way along an edge.
#include "brep/gcBody_w.h"
#include "brep/gcEdge_w.h"
#include "brep/gcFace_w.h"
#include "geometry/gcSurface_w.h"
#include "platform/mgPoint_c.h"
#include "platform/mgUnitVector_c.h"
#include "session/gcAttrib_w.h"
#include "session/gcEntityArray_c.h"
#include "session/gcEntityList_c.h"
#include "session/gcFaceIdAttrib_w.h"
#include "sweep/gcSweep.h"

// These helpers look at swept geometry without changing it. One projects an edge's midpoint onto
// two surfaces and returns 1 only if the normals there have a positive product, so perpendicular
// or opposed normals, a null argument or an edge without a midpoint give 0. The other finds a
// sweep's end face by elimination, walking the body's faces from last to first.
int gc_surfacesSameSense(gcSurface_w* a, gcSurface_w* b, gcEdge_w* edge) {
  if (a == nullptr || b == nullptr || edge == nullptr) return 0;
  mgPoint_c mid, foot;
  if (edge->getMidData(&mid, nullptr, nullptr) == 0) return 0;
  mgUnitVector_c na, nb;
  a->pointPerp(mid, &foot, &na, nullptr, nullptr);
  b->pointPerp(mid, &foot, &nb, nullptr, nullptr);
  return na % nb > 0 ? 1 : 0;
}

gcFace_w* gc_findSweepEndFace(gcBody_w* body, const gcEntityList_c& lateral,
                              gcFace_w* profileFace) {
  if (body == nullptr) return nullptr;
  gcEntityArray_c faces;
  const int n = body->getFaces(&faces);
  for (int i = n - 1; i >= 0; --i) {
    auto* f = faces.at<gcFace_w>(i);
    // find gives -1 for a face outside the list, so this passes over the profile and the side
    // faces.
    if (f == profileFace || lateral.find(f) != -1) continue;
    if (f->isPlanar() == 0) continue;
    if (gcFaceIdAttrib_w::fromEdgeId_ad != nullptr &&
        gcAttrib_w::getFromEntity(f, gcFaceIdAttrib_w::fromEdgeId_ad) != nullptr)
      continue;
    return f;
  }
  // No planar face was left over.
  return nullptr;
}
