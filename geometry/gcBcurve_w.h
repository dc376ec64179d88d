// The wrapper of a kernel B-curve (class 3005): no data, its pointer is the
// tag. A B-curve is described by its record: dimension 3 (x, y, z per
// control point) or 4 (the weight as the fourth value), order, control
// count, periodicity, control coordinates and knots (count + order, or
// count + 1 for a periodic curve).
#pragma once

#include "geometry/gcCurve_w.h"
#include "session/gcExport.h"

class GC_API gcBcurve_w : public gcCurve_w {
 public:
  gcBcurve_w() = delete;

  // A new B-curve from a record (CRBSPC); periodic when `periodic` is exactly
  // 1. Null when the kernel refuses the data.
  static gcBcurve_w* make(int dim, int order, int count, int periodic, double* const knots,
                          double* const coords);

  // The record's dimension, order, control count and periodicity (1 or 0).
  // With useBase set, a trimmed curve answers for its base. When data is
  // not null, *data becomes a new array (the caller's, delete[]) of the
  // count x dim coordinates followed by the knots. 1 when read; 0 with
  // nothing written when the curve is not a B-curve or the kernel fails.
  int getCtrlPtsData(int& dim, int& order, int& count, int& periodic, double** data,
                     int useBase) const;

  // 3 x the number of points the curve passes through as a spline (those it
  // was interpolated through, else its knot points); 0 when the kernel has
  // none for it.
  long getBcurveAsSplinePtsSize();
  // Those points' coordinates into coords (getBcurveAsSplinePtsSize reals):
  // 1; 0 for a null coords or when the kernel has none.
  int getBcurveAsSplinePts(double* coords) const;

  // The curve's B-spline data for exchange, always non-periodic: *dim,
  // *order, *count control points into coords and count + order knots into
  // knots, the first knot equal to the second and the last to the one
  // before. A B-curve is read as it is unless an option is set; ellipses,
  // intersection curves, SP-curves and trimmed curves are always converted
  // within tol (BSCU_cubic with option13901, BSCU_polynomial with
  // option13902), other kinds only when an option is set. A periodic curve
  // is made non-periodic (convertToNonPeriodic); *periodic then reads 0.
  // 1 on success; 0 for a kind not converted, a trimmed piece shorter than
  // 2.3e-8, a kernel refusal, or more knots than maxKnots or reals than
  // maxCoords (the counts may then hold the kernel's values).
  int getDataArrays(int maxKnots, int maxCoords, int option13901, int* dim, int* order,
                    int* count, int* periodic, double* const knots, double* const coords,
                    int option13902, double tol) const;

  // The B-spline data in the arrays (as getDataArrays gives it: dim, order,
  // count, periodic, knots, coords) turned into piecewise power data in the
  // same arrays: *dim and *order of the power form, *segments segments of
  // order x dim coefficients in coords, breakpoints 0 .. segments in knots
  // (*breakCount of them). 1 on success; 0 when the kernel refuses the data
  // or the arrays (maxBreaks, maxCoeffs) are too small. The object plays no
  // part.
  int convertBspl2Pspl(int maxBreaks, int maxCoeffs, int* dim, int* order, int* periodic,
                       int* count, double* const knots, double* const coords, int* segments,
                       int* breakCount) const;

  // A new B-curve from piecewise power data (segments x order x dim
  // coefficients), scaled by `scale` unless it is 0 or 1 and placed by the
  // 12 values of `placement` (three rows of a 4 x 4 matrix; may be null).
  // A form the kernel does not know is taken as the power form. Null on
  // failure, with the kernel's failure code as the only entry of the fault
  // log. The object plays no part; coeffs may be scaled and snapped in place.
  gcBcurve_w* convertPcurveToBcurve(int dim, int order, int segments, double* coeffs, int form,
                                    double* placement, double scale);

  void dump(int) const {}

 protected:
  ~gcBcurve_w() = default;
};
