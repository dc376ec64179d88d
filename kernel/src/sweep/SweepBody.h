// Sweeping a sheet or a wire body in place (a prism or a revolution): the
// shared road of SWEENT and SWIENT.
//
// The body keeps its tag. What the sweep carries to its far end (the sheet's
// face, its edges and vertices) keeps its tags and attributes there; the
// start of the sweep and the lateral faces are new. The lateral face of each
// edge the caller sees is listed with the edge it was swept from.
#pragma once

#include <BRepPrimAPI_MakeSweep.hxx>
#include <TopoDS_Shape.hxx>
#include <functional>
#include <memory>
#include <vector>

#include "kernel/src/core/Session.h"

namespace noxk {

struct SweepPlan {
  // Makes the sweep of the generatrix (the sheet's face, or the wire).
  std::function<std::unique_ptr<BRepPrimAPI_MakeSweep>(const TopoDS_Shape&)> make;
  // The image of a sub-shape of the generatrix at the far end (null when
  // the sweep has none, as a full turn).
  std::function<TopoDS_Shape(BRepPrimAPI_MakeSweep&, const TopoDS_Shape&)> last;
  // The shape swept from a sub-shape of the generatrix, when the maker's
  // Generated does not answer it (a full turn's planar faces); may be empty.
  std::function<TopoDS_Shape(BRepPrimAPI_MakeSweep&, const TopoDS_Shape&)> generated;
  // Tells whether the sweep of this generatrix is flat (SWEEP_state_invalid).
  std::function<bool(const TopoDS_Shape&)> flat;
};

struct SweepOutcome {
  std::vector<int> lateral;  // one per swept edge, in the body's edge order
  std::vector<int> from;     // the edge each was swept from
  int state = 0;             // SWEEP_state_*
};

// KERR_ok, or a failure with the body as it was.
int sweepBody(Session& s, int bodyTag, const SweepPlan& plan, SweepOutcome* out);

// The three lists and the count of SWEENT and SWIENT, from the outcome.
void handOutSweep(Session& s, const SweepOutcome& o, int* lateral, int* from, int* n,
                  int* state);

}  // namespace noxk
