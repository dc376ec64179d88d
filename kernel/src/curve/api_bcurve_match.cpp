// PK_BCURVE_make_matched: B-curves made compatible (one degree, range, knot
// vector and periodicity).
#include <algorithm>
#include <cmath>
#include <vector>

#include "kernel/api/nox_kernel.h"
#include "kernel/src/core/Entry.h"
#include "kernel/src/curve/BcurveMatch.h"
#include "kernel/src/curve/BcurveRecord.h"
#include "kernel/src/curve/CurvePayload.h"
#include "kernel/src/lists/MadeLists.h"

using noxk::Session;

namespace {

// Whether the matched curve is the input as it was: same degree, same knots
// (to 1e-12), so the same parametrisation and poles.
bool unchanged(const Handle(Geom_BSplineCurve)& a, const Handle(Geom_BSplineCurve)& b) {
  // Counts are compared first so that the loop can use one index for both curves. The knot
  // tolerance is absolute, not scaled to the length of the range.
  if (a->Degree() != b->Degree() || a->NbKnots() != b->NbKnots() ||
      a->NbPoles() != b->NbPoles() || a->IsPeriodic() != b->IsPeriodic())
    return false;
  for (int i = 1; i <= a->NbKnots(); ++i)
    if (std::abs(a->Knot(i) - b->Knot(i)) > 1e-12 || a->Multiplicity(i) != b->Multiplicity(i))
      return false;
  return true;
}

}  // namespace

extern "C" {

PK_ERROR_code_t PK_BCURVE_make_matched(int n_bcurves, const PK_BCURVE_t* bcurves,
                                       const PK_BCURVE_make_matched_o_t* options,
                                       PK_BCURVE_t* results) {
  NOXK_PK_ENTRY("PK_BCURVE_make_matched", true, [&]() -> int {
    if (!bcurves || !results) return KERR_null_argument;
    // Options may be left out altogether; the version is tested only when they are given.
    if (n_bcurves < 1 || (options && options->o_t_version != 1)) return KERR_bad_argument;
    Session& s = Session::get();
    std::vector<Handle(Geom_BSplineCurve)> in;
    for (int i = 0; i < n_bcurves; ++i) {
      int code = KERR_ok;
      noxk::CurvePayload* c = noxk::findCurve(s, bcurves[i], &code);
      if (!c) return code;
      Handle(Geom_BSplineCurve) b = noxk::asBspline(c->geom);
      if (b.IsNull()) return KERR_wrong_class;
      in.push_back(b);
    }
    // The two flags differ only for a mixture of periodic and open curves, which is refused. All
    // periodic or all open goes on to the matching.
    bool anyPeriodic = false, allPeriodic = true;
    for (const auto& b : in) {
      anyPeriodic = anyPeriodic || b->IsPeriodic();
      allPeriodic = allPeriodic && b->IsPeriodic();
    }
    if (anyPeriodic && !allPeriodic) return KERR_bad_argument;
    std::vector<Handle(Geom_BSplineCurve)> out;
    // The inputs are kept beside the matched curves, index for index, so that each pair can be
    // compared below.
    if (!noxk::matchBsplines(in, false, &out)) return KERR_geometry_failure;
    // Holds the tags of the curves made in this call. The keep call is reached only after the
    // whole loop has run, so an exception part way leaves it uncalled.
    noxk::MadeLists made(s);
    for (int i = 0; i < n_bcurves; ++i) {
      // An input that already fits is returned under its own tag. The results can therefore mix
      // old and new entities: for a line and a cubic over the same single span, the cubic can come
      // back as itself while the line is replaced. A caller that deletes results must first
      // compare them with its inputs.
      if (unchanged(in[i], out[i])) {
        results[i] = bcurves[i];
        continue;
      }
      results[i] = noxk::newCurveEntity(s, out[i]);
      // Only new curves are recorded, which keeps the caller's own entities out of the list.
      made.tags()->push_back(results[i]);
    }
    made.keep();
    return KERR_ok;
  });
}

}  // extern "C"
