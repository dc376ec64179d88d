// OUSPPC: the points a spline was interpolated through. A spline made by
// CRSPPC keeps them; another B-curve, or a spline since reshaped off them,
// answers the points at its distinct knots, which it passes through in the
// same way.
#include <GeomAPI_ProjectPointOnCurve.hxx>
#include <Geom_BSplineCurve.hxx>
#include <vector>

#include "kernel/src/core/Entry.h"
#include "kernel/src/curve/CurvePayload.h"
#include "kernel/src/lists/ListPayload.h"

using noxk::Session;

namespace {

// A kept point farther than this from the curve is no longer on it.
constexpr double kOnCurve = KCURVE_meet_tolerance;

bool allOn(const Handle(Geom_Curve)& g, const std::vector<double, noxk::FrustrumAllocator<double>>& pts) {
  for (std::size_t i = 0; i + 3 <= pts.size(); i += 3) {
    GeomAPI_ProjectPointOnCurve proj(gp_Pnt(pts[i], pts[i + 1], pts[i + 2]), g);
    if (proj.NbPoints() == 0 || proj.LowerDistance() > kOnCurve) return false;
  }
  return true;
}

}  // namespace

extern "C" {

void OUSPPC(const PK_ENTITY_t* curve, int* npoints, PK_ENTITY_t* points, int* ifail) {
  NOXK_KI_ENTRY("OUSPPC", ifail, true, [&]() -> int {
    if (!curve || !npoints || !points) return KERR_null_argument;
    *npoints = 0;
    *points = 0;
    Session& s = Session::get();
    int code = KERR_ok;
    noxk::CurvePayload* c = noxk::findCurve(s, *curve, &code);
    if (!c) return code;
    auto bs = Handle(Geom_BSplineCurve)::DownCast(c->geom);
    if (c->trimmed || bs.IsNull()) return KERR_wrong_class;
    std::vector<double> out;
    if (!c->through.empty() && allOn(bs, c->through)) {
      out.assign(c->through.begin(), c->through.end());
    } else {
      // A periodic curve's last knot is its first again.
      const int last = bs->IsPeriodic() ? bs->NbKnots() - 1 : bs->NbKnots();
      for (int i = 1; i <= last; ++i) {
        const gp_Pnt p = bs->Value(bs->Knot(i));
        out.insert(out.end(), {p.X(), p.Y(), p.Z()});
      }
    }
    *points = noxk::newRealList(s, out);
    *npoints = static_cast<int>(out.size() / 3);
    return KERR_ok;
  });
}

}  // extern "C"
