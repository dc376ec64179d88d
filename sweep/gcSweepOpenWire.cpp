// The linear sweep of a wire into a sheet.
#include "brep/gcBody_w.h"
#include "brep/gcEdge_w.h"
#include "brep/gcFace_w.h"
#include "kernel/api/nox_kernel.h"
#include "platform/mgVector_c.h"
#include "session/gcEntityList_c.h"
#include "session/gcKernelLock.h"
#include "session/gcTag.h"
#include "sweep/gcSweep.h"

// Sweeps a copy of the wire along the vector, so the wire passed in keeps its own geometry, and
// hands the resulting sheet to the caller. Side faces then take their identities from the edges
// that made them, and a flip mark on the wire negates the sheet. A wire without a tag, a null
// vector, a failed copy or a failed sweep gives null.
gcBody_w* gc_SweepOpenWire(gcBody_w* wire, mgVector_c* vector, gcEntityList_c* sideFaces,
                           int parentEnt) {
  const int input = gc_tagOf(wire);
  if (input == 0 || vector == nullptr) return nullptr;
  int copy = 0, ifail = 0;
  gc_kernelCall([&] { COPYEN(&input, &copy, &ifail); });
  if (ifail != 0 || copy == 0) return nullptr;
  gcEntityList_c lateral, from;
  const double v[3] = {vector->x(), vector->y(), vector->z()};
  int n = 0, state = 0;
  gc_kernelCall([&] {
    SWEENT(&copy, v, static_cast<int*>(lateral), static_cast<int*>(from), &n, &state, &ifail);
  });
  gcBody_w* sheet = gc_wrap<gcBody_w>(copy);
  if (ifail != 0 || state == SWEEP_state_invalid) {
    // The copy was made for this sweep alone.
    sheet->destroy(0);
    return nullptr;
  }
  // Without a list from the caller, the identities are not propagated either.
  if (sideFaces != nullptr) {
    for (int i = 0; i < n; ++i) {
      // The two lists run in parallel: entry i of from is the edge swept into face i of lateral.
      auto* face = static_cast<gcFace_w*>(lateral.getAt(i));
      auto* edge = static_cast<gcEdge_w*>(from.getAt(i));
      if (parentEnt != 0)
        edge->propagateParentEntAttribute(face);
      else
        edge->propagateEdgeIds(face, 1, nullptr, 0);
    }
    for (int i = 0; i < n; ++i) sideFaces->add(lateral.getAt(i));
  }
  if (wire->hasFlipAttribute()) {
    gc_kernelCall([&] { NEGENT(&copy, &ifail); });
    wire->removeFlipAttribute();
  }
  return sheet;
}
