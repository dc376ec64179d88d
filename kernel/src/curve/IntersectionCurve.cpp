/*
 * Wraps a B-spline in a subclass whose run-time type alone marks it as an intersection curve, and
 * keeps a process-wide registry of plain B-splines that are section curves. The wrapper is rebuilt
 * from the source's poles, weights and knots, so changing one leaves the other alone. The registry
 * goes by object address under one mutex: a copy of a registered curve is not found.
 */
#include "kernel/src/curve/IntersectionCurve.h"

#include <TColStd_Array1OfInteger.hxx>
#include <TColStd_Array1OfReal.hxx>
#include <TColgp_Array1OfPnt.hxx>

#include <algorithm>
#include <iterator>
#include <mutex>
#include <unordered_map>

IMPLEMENT_STANDARD_RTTIEXT(noxk::IntersectionCurve, Geom_BSplineCurve)

namespace noxk {

namespace {

// Geom_BSplineCurve has no copy constructor: the base is built from the
// approximation's poles, weights and knots.
TColgp_Array1OfPnt polesOf(const Geom_BSplineCurve& b) {
  TColgp_Array1OfPnt p(1, b.NbPoles());
  b.Poles(p);
  return p;
}
TColStd_Array1OfReal weightsOf(const Geom_BSplineCurve& b) {
  // Weights fills in ones for a non-rational curve, so one constructor call serves both kinds.
  TColStd_Array1OfReal w(1, b.NbPoles());
  b.Weights(w);
  return w;
}
TColStd_Array1OfReal knotsOf(const Geom_BSplineCurve& b) {
  TColStd_Array1OfReal k(1, b.NbKnots());
  b.Knots(k);
  return k;
}
TColStd_Array1OfInteger multsOf(const Geom_BSplineCurve& b) {
  TColStd_Array1OfInteger m(1, b.NbKnots());
  b.Multiplicities(m);
  return m;
}

}  // namespace

IntersectionCurve::IntersectionCurve(const Geom_BSplineCurve& a)
    : Geom_BSplineCurve(polesOf(a), weightsOf(a), knotsOf(a), multsOf(a), a.Degree(),
                        a.IsPeriodic()) {}

Handle(Geom_Geometry) IntersectionCurve::Copy() const { return new IntersectionCurve(*this); }

bool isIntersectionCurve(const Handle(Geom_Curve)& g) {
  return !g.IsNull() && g->IsKind(STANDARD_TYPE(IntersectionCurve));
}

namespace {

struct Registry {
  std::mutex lock;
  // The handle keeps the curve alive, so its address, the key, cannot pass to another object while
  // the entry stands.
  std::unordered_map<const Standard_Transient*, Handle(Geom_Curve)> curves;
  std::size_t pruneAt = 64;
};

Registry& registry() {
  static Registry* r = new Registry;  // lives to the end of the process
  return *r;
}

}  // namespace

void registerSectionCurve(const Handle(Geom_Curve)& g) {
  if (g.IsNull()) return;
  Registry& r = registry();
  std::lock_guard<std::mutex> hold(r.lock);
  // Sweep before adding. If 40 of 64 entries survive, the next sweep waits for 80, so its cost
  // stays small per curve added.
  if (r.curves.size() >= r.pruneAt) {
    for (auto it = r.curves.begin(); it != r.curves.end();)
      it = it->second->GetRefCount() <= 1 ? r.curves.erase(it) : std::next(it);
    r.pruneAt = std::max<std::size_t>(64, 2 * r.curves.size());
  }
  r.curves.emplace(g.get(), g);
}

bool isSectionCurve(const Handle(Geom_Curve)& g) {
  if (g.IsNull()) return false;
  Registry& r = registry();
  std::lock_guard<std::mutex> hold(r.lock);
  return r.curves.count(g.get()) != 0;
}

void clearSectionCurves() {
  Registry& r = registry();
  std::lock_guard<std::mutex> hold(r.lock);
  r.curves.clear();
  r.pruneAt = 64;
}

Handle(Geom_Curve) asIntersectionCurve(const Handle(Geom_Curve)& g) {
  // A trimmed curve over a B-spline fails this cast and comes back as it is.
  auto b = Handle(Geom_BSplineCurve)::DownCast(g);
  if (b.IsNull() || isIntersectionCurve(g)) return g;
  return new IntersectionCurve(*b);
}

}  // namespace noxk
