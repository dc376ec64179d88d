// The B-curve record (see kernel/api/pk_bcurve.h) and OCCT's
// Geom_BSplineCurve, both ways.
#pragma once

#include <Geom_BSplineCurve.hxx>
#include <Geom_Curve.hxx>

#include <vector>

namespace noxk {

struct BcurveRecord {
  int dim = 3, order = 0, count = 0;
  bool periodic = false;
  std::vector<double> coords;  // count x dim
  std::vector<double> knots;   // count + order, or count + 1 when periodic
};

// The OCCT curve of a record; null with *code = KERR_bad_argument when the
// record is not a valid curve.
Handle(Geom_BSplineCurve) curveFromRecord(const BcurveRecord& r, int* code);

// The record of a B-spline or Bezier curve (the Bezier as a single span);
// false for other geometry.
bool recordFromCurve(const Handle(Geom_Curve)& g, BcurveRecord* r);

// A B-spline view of a B-spline or Bezier geometry (a Bezier is converted),
// null for other kinds.
Handle(Geom_BSplineCurve) asBspline(const Handle(Geom_Curve)& g);

}  // namespace noxk
