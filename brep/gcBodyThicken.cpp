// Thickening sheets and offsetting bodies in place, and the body wrapper's
// members that do either to a copy.
#include "brep/gcThicken.h"

#include <cmath>

#include "brep/gcBody_w.h"
#include "brep/gcEdge_w.h"
#include "brep/gcFace_w.h"
#include "kernel/api/nox_kernel.h"
#include "platform/utStatus_c.h"
#include "session/gcEntityList_c.h"
#include "session/gcKernelLock.h"

namespace {

// Both operations fail with this message.
constexpr unsigned kThickenFailed = 10929;

void fail(utStatus_c* status) {
  if (status) *status = utStatus_c(kThickenFailed, utSeverityFailure);
}

}  // namespace

// Works on the sheet in place, so success returns the pointer that was passed in. A refusal
// returns null but does not delete the sheet, which stays the caller's to dispose of. A null sheet
// returns null without writing to status, so callers must test the pointer too.
gcBody_w* gc_thickenSheet(gcBody_w* sheet, double* thicknesses, int mode, int option,
                          int identities, int unused, utStatus_c* status) {
  (void)unused;
  if (sheet == nullptr) return nullptr;
  const int body = sheet->tag();
  double front = 0.0, back = 0.0;
  if (thicknesses != nullptr) {
    // With {3, 1}, mode 0 gives front 3, mode 1 gives back 3, and mode 2 gives front 3 and back 1.
    // Only mode 2 needs a second entry; another mode leaves both at 0.
    if (mode == 0) front = thicknesses[0];
    if (mode == 1) back = thicknesses[0];
    if (mode == 2) front = thicknesses[0], back = thicknesses[1];
  }
  const double tolerance = 1e-6;
  const int limit = 10;
  gcEntityList_c sources, made, caps;
  int state = 0, ifail = 0;
  gc_kernelCall([&] {
    int kind = 0, kindFail = 0;
    ENBYTY(&body, &kind, &kindFail);
    THIKEN(&body, &front, &back, &option, &tolerance, &limit, sources, made, caps, &state,
           &ifail);
  });
  if (ifail != 0 || state != LOCAL_state_ok) {
    fail(status);
    return nullptr;
  }
  if (identities) {
    const int n = sources.count();
    for (int i = 0; i < n; ++i) {
      gcTopEnt_w* from = sources.getAt(i);
      // The lists are read in parallel: the face at position i of made is paired with the entity
      // at position i of sources. Pairs that do not start from an edge pass no ids on.
      if (from == nullptr || from->identity() != gcTopEnt_w::edgeType()) continue;
      auto* face = static_cast<gcFace_w*>(made.getAt(i));
      if (face == nullptr) continue;
      static_cast<gcEdge_w*>(from)->propagateEdgeIds(face, 1, nullptr, 0);
    }
  }
  return sheet;
}

gcBody_w* gc_offsetBody(gcBody_w* body, double distance, int side, int unused,
                        utStatus_c* status) {
  (void)unused;
  if (body == nullptr) return nullptr;
  const int tag = body->tag();
  // A hundredth of the distance, but at least 1e-6: 5 gives 0.05, while 0.00001 would give 1e-7
  // and is raised.
  double tolerance = std::abs(distance) * 0.01;
  if (tolerance < 1e-6) tolerance = 1e-6;
  // Side 1 turns a distance of 2 into -2; any other side keeps the sign given.
  const double offset = side == 1 ? -distance : distance;
  const int nfaces = 0;
  int state = 0, ifail = 0;
  gc_kernelCall(
      [&] { OFFABY(&tag, &offset, &nfaces, nullptr, nullptr, &tolerance, &state, &ifail); });
  if (ifail != 0 || state != LOCAL_state_ok) {
    fail(status);
    return nullptr;
  }
  return body;
}

gcBody_w* gcBody_w::makeThicken(gcBody_w* sheet, double* thicknesses, int mode, int option,
                                int identities, int unused, utStatus_c* status) {
  // copy(1, 0) adds references to the identity objects of the faces, which is why a refused copy
  // goes through destroy(0), the form that releases them.
  gcBody_w* copied = sheet != nullptr ? sheet->copy(1, 0) : nullptr;
  gcBody_w* solid = gc_thickenSheet(copied, thicknesses, mode, option, identities, unused, status);
  // A copy the thickening refused would be lost to the caller.
  if (solid == nullptr && copied != nullptr) copied->destroy(0);
  return solid;
}

gcBody_w* gcBody_w::makeOffset(gcBody_w* body, double distance, int side, int unused,
                               utStatus_c* status) {
  gcBody_w* copied = body != nullptr ? body->copy(1, 0) : nullptr;
  gcBody_w* offset = gc_offsetBody(copied, distance, side, unused, status);
  // gc_offsetBody leaves its input alive when it fails, so the copy still has to be deleted here.
  if (offset == nullptr && copied != nullptr) copied->destroy(0);
  return offset;
}
