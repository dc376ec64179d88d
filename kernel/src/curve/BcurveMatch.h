// Making B-curves compatible: one degree, one parameter range [0, 1], one
// knot vector and one periodicity, each curve's shape unchanged. Shared by
// PK_BCURVE_make_matched and the lofted-surface call.
#pragma once

#include <Geom_BSplineCurve.hxx>
#include <Geom_Curve.hxx>

#include <vector>

namespace noxk {

// The B-spline form of a curve entity's geometry: B-splines and Beziers as
// they are, trimmed curves and conics by their exact conversion; null when
// there is none.
Handle(Geom_BSplineCurve) exactBspline(const Handle(Geom_Curve)& g);

// Copies of the curves made compatible. With mixedToOpen, periodic curves
// among open ones are opened at their seam; otherwise mixed periodicity
// fails. False (and out empty) when they cannot be matched.
bool matchBsplines(const std::vector<Handle(Geom_BSplineCurve)>& in, bool mixedToOpen,
                   std::vector<Handle(Geom_BSplineCurve)>* out);

}  // namespace noxk
