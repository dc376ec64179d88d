#include "kernel/src/curve/BcurveRecord.h"

#include "kernel/api/nox_tokens.h"
#include "kernel/src/core/InputChecks.h"
#include "kernel/src/curve/IntersectionCurve.h"

#include <Geom_BezierCurve.hxx>
#include <Standard_Failure.hxx>
#include <TColStd_Array1OfInteger.hxx>
#include <TColStd_Array1OfReal.hxx>
#include <TColgp_Array1OfPnt.hxx>

#include <cmath>

namespace noxk {

namespace {

// Neighbouring knot values this close are one knot (compared with the value
// just before, as the library merges them).
constexpr double kKnotMerge = 1e-16;

struct Runs {
  std::vector<double> values;
  std::vector<int> mults;
};

// Runs of equal values of a non-decreasing flat knot vector; false when it
// decreases or holds a value that is not finite.
bool knotRuns(const std::vector<double>& flat, Runs* r) {
  for (std::size_t i = 0; i < flat.size(); ++i) {
    double v = flat[i];
    if (!std::isfinite(v)) return false;
    if (i > 0 && v < flat[i - 1]) return false;
    if (i > 0 && v - flat[i - 1] <= kKnotMerge) {
      ++r->mults.back();
    } else {
      r->values.push_back(v);
      r->mults.push_back(1);
    }
  }
  return true;
}

}  // namespace

Handle(Geom_BSplineCurve) curveFromRecord(const BcurveRecord& r, int* code) {
  *code = KERR_bad_argument;
  const int k = r.order, n = r.count, degree = k - 1;
  if ((r.dim != 3 && r.dim != 4) || k < 2 || k > KBCURVE_max_order) return nullptr;
  if (n < 2 || (!r.periodic && n < k)) return nullptr;
  std::size_t knotCount = static_cast<std::size_t>(r.periodic ? n + 1 : n + k);
  if (r.knots.size() != knotCount || r.coords.size() != static_cast<std::size_t>(n * r.dim))
    return nullptr;
  for (double v : r.coords)
    if (!std::isfinite(v)) return nullptr;
  // Control points, not their weights, must lie in the size box.
  if (int c = valuesCode(r.coords.data(), r.coords.size(), static_cast<std::size_t>(r.dim), 3)) {
    *code = c;
    return nullptr;
  }
  Runs runs;
  if (!knotRuns(r.knots, &runs) || runs.values.size() < 2) return nullptr;
  const int m = static_cast<int>(runs.values.size());
  for (int i = 1; i < m - 1; ++i)
    if (runs.mults[i] > degree) return nullptr;

  // Control point i of the OCCT curve is control point (i + shift) of the
  // record: a periodic record whose first knot repeats starts its first
  // span that many control points later.
  int shift = 0;
  if (r.periodic) {
    int seam = runs.mults.front() + runs.mults.back() - 1;
    if (seam > degree) return nullptr;
    shift = runs.mults.front() - 1;
    runs.mults.front() = runs.mults.back() = seam;
  } else {
    if (runs.mults.front() > k || runs.mults.back() > k) return nullptr;
    if (!(r.knots[k - 1] < r.knots[n])) return nullptr;  // empty range
  }

  TColgp_Array1OfPnt poles(1, n);
  TColStd_Array1OfReal weights(1, n);
  for (int i = 0; i < n; ++i) {
    const double* c = &r.coords[static_cast<std::size_t>(((i + shift) % n) * r.dim)];
    poles(i + 1) = gp_Pnt(c[0], c[1], c[2]);
    weights(i + 1) = r.dim == 4 ? c[3] : 1.0;
    if (!(weights(i + 1) > 0.0)) return nullptr;
  }
  TColStd_Array1OfReal knots(1, m);
  TColStd_Array1OfInteger mults(1, m);
  for (int i = 0; i < m; ++i) {
    knots(i + 1) = runs.values[i];
    mults(i + 1) = runs.mults[i];
  }
  try {
    Handle(Geom_BSplineCurve) g =
        r.dim == 4 ? new Geom_BSplineCurve(poles, weights, knots, mults, degree, r.periodic)
                   : new Geom_BSplineCurve(poles, knots, mults, degree, r.periodic);
    *code = KERR_ok;
    return g;
  } catch (const Standard_Failure&) {
    return nullptr;  // OCCT's own consistency checks
  }
}

Handle(Geom_BSplineCurve) asBspline(const Handle(Geom_Curve)& g) {
  // An intersection curve's B-spline is OCCT's approximation, not a B-curve.
  if (isIntersectionCurve(g)) return nullptr;
  if (auto b = Handle(Geom_BSplineCurve)::DownCast(g)) return b;
  auto z = Handle(Geom_BezierCurve)::DownCast(g);
  if (z.IsNull()) return nullptr;
  const int n = z->NbPoles();
  TColStd_Array1OfReal knots(1, 2);
  TColStd_Array1OfInteger mults(1, 2);
  knots(1) = 0.0;
  knots(2) = 1.0;
  mults(1) = mults(2) = n;
  if (z->IsRational())
    return new Geom_BSplineCurve(z->Poles(), *z->Weights(), knots, mults, n - 1);
  return new Geom_BSplineCurve(z->Poles(), knots, mults, n - 1);
}

bool recordFromCurve(const Handle(Geom_Curve)& g, BcurveRecord* r) {
  Handle(Geom_BSplineCurve) b = asBspline(g);
  if (b.IsNull()) return false;
  const int n = b->NbPoles();
  r->order = b->Degree() + 1;
  r->count = n;
  r->periodic = b->IsPeriodic();
  r->dim = b->IsRational() ? 4 : 3;
  r->coords.assign(static_cast<std::size_t>(n * r->dim), 0.0);
  for (int i = 0; i < n; ++i) {
    const gp_Pnt& p = b->Pole(i + 1);
    double* c = &r->coords[static_cast<std::size_t>(i * r->dim)];
    c[0] = p.X();
    c[1] = p.Y();
    c[2] = p.Z();
    if (r->dim == 4) c[3] = b->Weight(i + 1);
  }
  r->knots.clear();
  if (!r->periodic) {
    r->knots.reserve(static_cast<std::size_t>(n + r->order));
    for (int i = 1; i <= b->NbKnots(); ++i)
      for (int j = 0; j < b->Multiplicity(i); ++j) r->knots.push_back(b->Knot(i));
    return true;
  }
  // The first knot once, the whole seam multiplicity at the end.
  const int m = b->NbKnots();
  r->knots.reserve(static_cast<std::size_t>(n + 1));
  r->knots.push_back(b->Knot(1));
  for (int i = 2; i <= m; ++i)
    for (int j = 0; j < b->Multiplicity(i); ++j) r->knots.push_back(b->Knot(i));
  return true;
}

}  // namespace noxk
