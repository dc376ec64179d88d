/*
 * Revolves a body about an axis by turning a private copy of it in place, so the copy becomes the
 * result and the caller's body stays as it was. The profile version first makes an oriented sheet,
 * notes its edges before the sweep, and afterwards matches them with the lateral faces to fill the
 * caller's lists. Both entry points share one kernel call and destroy their copy when it fails.
 */
#include "sweep/gcRevolve.h"

#include <cmath>

#include "brep/gcBody_w.h"
#include "brep/gcEdge_w.h"
#include "brep/gcFace_w.h"
#include "brep/gcLoop_w.h"
#include "kernel/api/nox_kernel.h"
#include "platform/mgLine_c.h"
#include "platform/mgPoint_c.h"
#include "platform/mgUnitVector_c.h"
#include "platform/mgXform_c.h"
#include "session/gcEntityList_c.h"
#include "session/gcKernelLock.h"
#include "session/gcSession.h"
#include "session/gcTag.h"
#include "sweep/gcSweep.h"

namespace {

// 6.2831853 is about 7.2e-9 short and counts as full; 6.283185 is about 3.1e-7 short and does not.
bool isFullTurn(double angle) { return std::abs(angle - 6.2831853071796) < 1e-8; }

struct Revolved {
  gcEntityList_c lateral, from;
  int n = 0;
};

// Returns 1 only when the call succeeds and the state is valid too. Entry k of lateral is the face
// swept from entry k of from.
int revolve(int body, const mgPoint_c& point, const mgUnitVector_c& axis, double angle,
            Revolved* out) {
  const double p[3] = {point.x(), point.y(), point.z()}, a[3] = {axis.x(), axis.y(), axis.z()};
  int state = 0, ifail = 0;
  gc_kernelCall([&] {
    SWIENT(&body, p, a, &angle, static_cast<int*>(out->lateral), static_cast<int*>(out->from),
           &out->n, &state, &ifail);
  });
  return ifail == 0 && state != SWEEP_state_invalid ? 1 : 0;
}

// The edges of the face's first loop in loop order into the caller's array
// (gc_MemoryFree); their number.
int loopEdges(gcFace_w* face, gcEdge_w*** edges) {
  gcLoop_w* loop = face != nullptr ? face->getFirstLoop() : nullptr;
  return loop != nullptr ? loop->getEdges(edges) : 0;
}

}  // namespace

gcBody_w* gc_revolveWire(gcBody_w* profile, double angle, const mgPoint_c* point,
                         const mgUnitVector_c* axis, const mgXform_c* xform,
                         gcEntityList_c* sideFaces, gcEntityList_c* endFaces) {
  if (profile == nullptr || point == nullptr || axis == nullptr) return nullptr;
  const mgVector_c direction(axis->x(), axis->y(), axis->z());
  gcBody_w* sheet = gc_makeSheetFromPlanarWire(profile, &direction, nullptr);
  if (sheet == nullptr) return nullptr;
  const bool full = isFullTurn(angle);
  // Dropping the list here turns off every later end-face step.
  if (full) endFaces = nullptr;
  gcFace_w* profileFace = sheet->getFirstFace();
  const int endMark = endFaces != nullptr ? endFaces->count() : 0;
  // Added before the sweep so that it precedes the start face; endMark remembers its position for
  // removal on failure.
  if (endFaces != nullptr) endFaces->add(profileFace);

  gcEdge_w** edges = nullptr;
  gcEdge_w** twins = nullptr;
  int n = 0;
  gcBody_w* twin = nullptr;
  if (sideFaces != nullptr) {
    n = loopEdges(profileFace, &edges);
    // A full turn closes the revolved faces on the profile's edges, which
    // go with their identities: a copy of the sheet keeps them to be read.
    if (full) {
      twin = sheet->copy(0, 0);
      // Twin edges are matched to sheet edges by index alone, so a differing count discards them
      // and the identities are read from the sheet's own edges.
      if (twin != nullptr && loopEdges(twin->getFirstFace(), &twins) != n) {
        gc_MemoryFree(twins);
        twins = nullptr;
      }
    }
  }

  // Moved as local copies, leaving the caller's point and axis unchanged.
  mgPoint_c p = *point;
  mgUnitVector_c u = *axis;
  if (xform != nullptr) {
    p *= *xform;
    u *= *xform;
  }
  const mgLine_c line(p, u);
  Revolved r;
  gcBody_w* result = sheet;
  if (revolve(gc_tagOf(sheet), p, u, angle, &r) == 0) {
    sheet->destroy(0);
    if (endFaces != nullptr && endFaces->count() > endMark) endFaces->removeAt(endMark);
    result = nullptr;
  } else {
    if (sideFaces != nullptr)
      for (int i = 0; i < n; ++i) {
        // Searched by edge, since the kernel's order need not be the loop's.
        const int k = r.from.find(edges[i]);
        auto* face = k >= 0 ? static_cast<gcFace_w*>(r.lateral.getAt(k)) : nullptr;
        gcEdge_w* carrier = twins != nullptr ? twins[i] : edges[i];
        if (face != nullptr) carrier->propagateEdgeIds(face, 1, const_cast<mgLine_c*>(&line), 0);
        // A null face is added as well, keeping entry i in step with loop edge i.
        sideFaces->add(face);
      }
    if (endFaces != nullptr) endFaces->add(gc_findSweepEndFace(sheet, r.lateral, profileFace));
  }
  // Reached after success and failure alike; the twin had to outlive the identity copying above.
  gc_MemoryFree(edges);
  gc_MemoryFree(twins);
  if (twin != nullptr) twin->destroy(0);
  return result;
}

gcBody_w* gc_revolveToSheet(gcBody_w* body, double angle, const mgPoint_c* point,
                            const mgUnitVector_c* axis) {
  if (body == nullptr || point == nullptr || axis == nullptr) return nullptr;
  gcBody_w* copy = body->copy(1, 0);
  if (copy == nullptr) return nullptr;
  Revolved r;
  if (revolve(gc_tagOf(copy), *point, *axis, angle, &r) == 0) {
    copy->destroy(0);
    return nullptr;
  }
  return copy;
}
