// Compatible B-curves by degree elevation, reparametrisation onto [0, 1]
// and the union of their knots, all exact operations.
#include "kernel/src/curve/BcurveMatch.h"

#include <BSplCLib.hxx>
#include <GeomConvert.hxx>
#include <Geom_BezierCurve.hxx>
#include <Geom_TrimmedCurve.hxx>
#include <Standard_Failure.hxx>
#include <TColStd_Array1OfReal.hxx>
#include <algorithm>
#include <cmath>

namespace noxk {
namespace {

// Knot values this close (on [0, 1]) are one knot.
constexpr double kSameKnot = 1e-10;

}  // namespace

Handle(Geom_BSplineCurve) exactBspline(const Handle(Geom_Curve)& g) {
  if (g.IsNull()) return nullptr;
  if (auto b = Handle(Geom_BSplineCurve)::DownCast(g))
    return Handle(Geom_BSplineCurve)::DownCast(b->Copy());
  if (auto z = Handle(Geom_BezierCurve)::DownCast(g))
    return GeomConvert::CurveToBSplineCurve(z);
  try {
    Handle(Geom_Curve) c = g;
    // Lines and other unbounded curves have no B-spline form without ends.
    if (Precision::IsInfinite(c->FirstParameter()) || Precision::IsInfinite(c->LastParameter()))
      return nullptr;
    return GeomConvert::CurveToBSplineCurve(c);
  } catch (const Standard_Failure&) {
    return nullptr;
  }
}

bool matchBsplines(const std::vector<Handle(Geom_BSplineCurve)>& in, bool mixedToOpen,
                   std::vector<Handle(Geom_BSplineCurve)>* out) {
  out->clear();
  if (in.empty()) return false;
  std::vector<Handle(Geom_BSplineCurve)> c;
  bool anyPeriodic = false, allPeriodic = true;
  for (const auto& b : in) {
    if (b.IsNull()) return false;
    c.push_back(Handle(Geom_BSplineCurve)::DownCast(b->Copy()));
    anyPeriodic = anyPeriodic || b->IsPeriodic();
    allPeriodic = allPeriodic && b->IsPeriodic();
  }
  if (anyPeriodic && !allPeriodic) {
    if (!mixedToOpen) return false;
    // OCCT opens a periodic curve unclamped (its period's knots continued
    // past both ends); cutting it back to the period clamps it.
    for (auto& b : c)
      if (b->IsPeriodic()) {
        b->SetNotPeriodic();
        b->Segment(b->FirstParameter(), b->LastParameter());
      }
  }
  int degree = 1;
  for (auto& b : c) degree = std::max(degree, b->Degree());
  for (auto& b : c) {
    if (b->Degree() < degree) b->IncreaseDegree(degree);
    TColStd_Array1OfReal k = b->Knots();
    BSplCLib::Reparametrize(0.0, 1.0, k);
    b->SetKnots(k);
  }
  // Every knot value of any curve, at the largest multiplicity it has in
  // any of them.
  std::vector<std::pair<double, int>> all;
  for (auto& b : c)
    for (int i = 1; i <= b->NbKnots(); ++i) {
      const double u = b->Knot(i);
      const int m = b->Multiplicity(i);
      auto it = std::find_if(all.begin(), all.end(), [&](const std::pair<double, int>& e) {
        return std::abs(e.first - u) <= kSameKnot;
      });
      if (it == all.end()) all.push_back({u, m});
      else it->second = std::max(it->second, m);
    }
  for (auto& b : c)
    for (const auto& e : all) b->InsertKnot(e.first, e.second, kSameKnot, Standard_False);
  const Handle(Geom_BSplineCurve)& f = c.front();
  for (auto& b : c) {
    if (b->NbPoles() != f->NbPoles() || b->NbKnots() != f->NbKnots() ||
        b->IsPeriodic() != f->IsPeriodic())
      return false;
    for (int i = 1; i <= b->NbKnots(); ++i)
      if (std::abs(b->Knot(i) - f->Knot(i)) > kSameKnot ||
          b->Multiplicity(i) != f->Multiplicity(i))
        return false;
  }
  *out = c;
  return true;
}

}  // namespace noxk
