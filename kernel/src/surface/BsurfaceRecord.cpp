/*
 * Converts B-surface records to OCCT B-spline surfaces and back. Going in, each parameter
 * direction is checked and its flat knots folded into distinct values with multiplicities, which
 * then decide how the poles are laid out; going out, the knots are unfolded again. Record arrays
 * count from 0 with u running fastest, OCCT arrays from 1. A periodic record whose first knot
 * repeats does not come back word for word: its first knot is then written once and its poles
 * start shift places later.
 */
#include "kernel/src/surface/BsurfaceRecord.h"

#include "kernel/api/nox_tokens.h"
#include "kernel/src/core/InputChecks.h"

#include <GeomConvert.hxx>
#include <Geom_BezierSurface.hxx>
#include <Standard_Failure.hxx>
#include <TColStd_Array1OfInteger.hxx>
#include <TColStd_Array1OfReal.hxx>
#include <TColStd_Array2OfReal.hxx>
#include <TColgp_Array2OfPnt.hxx>

#include <cmath>

namespace noxk {

namespace {

// Neighbouring knot values this close are one knot.
constexpr double kKnotMerge = 1e-16;

// One direction of the record in OCCT's terms: distinct knots with their
// multiplicities, and the shift of the first pole (a periodic vector whose
// first knot repeats starts its first span that many poles later).
struct Direction {
  std::vector<double> values;
  std::vector<int> mults;
  int shift = 0;
};

// Appends to d, which must be fresh, and returns false at the first broken rule. With order 4 and
// n = 5, the knots 0 0 0 0 0.5 1 1 1 1 become values 0, 0.5, 1 with multiplicities 4, 1, 4.
bool direction(const std::vector<double>& flat, int order, int n, bool periodic, Direction* d) {
  const int degree = order - 1;
  if (order < 2 || order > KBCURVE_max_order || n < 2 || (!periodic && n < order)) return false;
  // The exact count also keeps the indices order - 1 and n, used further down, inside the vector.
  if (flat.size() != static_cast<std::size_t>(periodic ? n + 1 : n + order)) return false;
  for (std::size_t i = 0; i < flat.size(); ++i) {
    double v = flat[i];
    // Must come before the order test, since comparisons with NaN are false and would let it
    // through.
    if (!std::isfinite(v)) return false;
    if (i > 0 && v < flat[i - 1]) return false;
    // Each knot is compared with its neighbour, and the first of a run gives the value. From 0.5
    // upwards doubles lie further apart than this tolerance, so only equal knots merge there.
    if (i > 0 && v - flat[i - 1] <= kKnotMerge) {
      ++d->mults.back();
    } else {
      d->values.push_back(v);
      d->mults.push_back(1);
    }
  }
  const int m = static_cast<int>(d->values.size());
  if (m < 2) return false;
  for (int i = 1; i < m - 1; ++i)
    if (d->mults[i] > degree) return false;
  if (periodic) {
    // Both ends are the same knot on the period, and the flat vector counts it once too often.
    // With n = 5, the knots 0 0 1 2 3 4 have end multiplicities 2 and 1, so the seam gets 2 and
    // the shift is 1.
    int seam = d->mults.front() + d->mults.back() - 1;
    if (seam > degree) return false;
    // Read before the next line overwrites the first multiplicity.
    d->shift = d->mults.front() - 1;
    d->mults.front() = d->mults.back() = seam;
  } else {
    if (d->mults.front() > order || d->mults.back() > order) return false;
    // The surface's range runs from flat[order - 1] to flat[n] and must not be empty.
    if (!(flat[static_cast<std::size_t>(order - 1)] < flat[static_cast<std::size_t>(n)]))
      return false;
  }
  return true;
}

void toArrays(const Direction& d, TColStd_Array1OfReal& k, TColStd_Array1OfInteger& m) {
  for (std::size_t i = 0; i < d.values.size(); ++i) {
    k(static_cast<int>(i) + 1) = d.values[i];
    m(static_cast<int>(i) + 1) = d.mults[i];
  }
}

// Flat knots of one OCCT direction; periodic: the first knot once and the
// whole seam multiplicity at the end.
std::vector<double> flatKnots(const TColStd_Array1OfReal& k, const TColStd_Array1OfInteger& m,
                              bool periodic) {
  std::vector<double> out;
  for (int i = k.Lower(); i <= k.Upper(); ++i) {
    // The multiplicities 2, 1, 1, 1, 2 on knots 0 to 4 give 0 1 2 3 4 4, the n + 1 entries a
    // periodic record with n = 5 holds.
    int times = (periodic && i == k.Lower()) ? 1 : m(i);
    for (int j = 0; j < times; ++j) out.push_back(k(i));
  }
  return out;
}

}  // namespace

Handle(Geom_BSplineSurface) surfaceFromRecord(const BsurfaceRecord& r, int* code) {
  *code = KERR_bad_argument;
  if (r.dim != 3 && r.dim != 4) return nullptr;
  Direction du, dv;
  if (!direction(r.knotsU, r.orderU, r.nU, r.periodicU, &du) ||
      !direction(r.knotsV, r.orderV, r.nV, r.periodicV, &dv))
    return nullptr;
  if (r.coords.size() != static_cast<std::size_t>(r.nU) * r.nV * r.dim) return nullptr;
  for (double v : r.coords)
    if (!std::isfinite(v)) return nullptr;
  // Control points, not their weights, must lie in the size box.
  if (int c = valuesCode(r.coords.data(), r.coords.size(), static_cast<std::size_t>(r.dim), 3)) {
    *code = c;
    return nullptr;
  }
  TColgp_Array2OfPnt poles(1, r.nU, 1, r.nV);
  TColStd_Array2OfReal weights(1, r.nU, 1, r.nV);
  for (int j = 0; j < r.nV; ++j)
    for (int i = 0; i < r.nU; ++i) {
      // With n = 5 and a shift of 1 the poles are taken in the order 1, 2, 3, 4, 0. A direction
      // that is not periodic has shift 0 and keeps its order.
      const int si = (i + du.shift) % r.nU, sj = (j + dv.shift) % r.nV;
      const double* c = &r.coords[(static_cast<std::size_t>(sj) * r.nU + si) * r.dim];
      // The coordinates are the pole itself, not multiplied by its weight; recordFromSurface
      // writes them the same way.
      poles(i + 1, j + 1) = gp_Pnt(c[0], c[1], c[2]);
      weights(i + 1, j + 1) = r.dim == 4 ? c[3] : 1.0;
      if (!(weights(i + 1, j + 1) > 0.0)) return nullptr;
    }
  const int mu = static_cast<int>(du.values.size()), mv = static_cast<int>(dv.values.size());
  TColStd_Array1OfReal ku(1, mu), kv(1, mv);
  TColStd_Array1OfInteger mlu(1, mu), mlv(1, mv);
  toArrays(du, ku, mlu);
  toArrays(dv, kv, mlv);
  try {
    Handle(Geom_BSplineSurface) g =
        r.dim == 4 ? new Geom_BSplineSurface(poles, weights, ku, kv, mlu, mlv, r.orderU - 1,
                                             r.orderV - 1, r.periodicU, r.periodicV)
                   : new Geom_BSplineSurface(poles, ku, kv, mlu, mlv, r.orderU - 1, r.orderV - 1,
                                             r.periodicU, r.periodicV);
    *code = KERR_ok;
    return g;
  } catch (const Standard_Failure&) {
    return nullptr;  // OCCT's own consistency checks
  }
}

Handle(Geom_BSplineSurface) asBsplineSurface(const Handle(Geom_Surface)& g) {
  // This is the same object, not a copy, so a change made through the result changes g. A Bezier
  // surface gives a new object instead.
  if (auto b = Handle(Geom_BSplineSurface)::DownCast(g)) return b;
  auto z = Handle(Geom_BezierSurface)::DownCast(g);
  if (z.IsNull()) return nullptr;
  return GeomConvert::SurfaceToBSplineSurface(z);
}

// Returns false before touching r when g has no B-spline form; otherwise every field is replaced.
bool recordFromSurface(const Handle(Geom_Surface)& g, BsurfaceRecord* r) {
  Handle(Geom_BSplineSurface) b = asBsplineSurface(g);
  if (b.IsNull()) return false;
  r->nU = b->NbUPoles();
  r->nV = b->NbVPoles();
  r->orderU = b->UDegree() + 1;
  r->orderV = b->VDegree() + 1;
  r->periodicU = b->IsUPeriodic();
  r->periodicV = b->IsVPeriodic();
  // One rational direction is enough to store a weight with every point.
  r->dim = b->IsURational() || b->IsVRational() ? 4 : 3;
  r->coords.assign(static_cast<std::size_t>(r->nU) * r->nV * r->dim, 0.0);
  for (int j = 0; j < r->nV; ++j)
    for (int i = 0; i < r->nU; ++i) {
      double* c = &r->coords[(static_cast<std::size_t>(j) * r->nU + i) * r->dim];
      const gp_Pnt& p = b->Pole(i + 1, j + 1);
      c[0] = p.X();
      c[1] = p.Y();
      c[2] = p.Z();
      if (r->dim == 4) c[3] = b->Weight(i + 1, j + 1);
    }
  TColStd_Array1OfReal ku(1, b->NbUKnots()), kv(1, b->NbVKnots());
  TColStd_Array1OfInteger mu(1, b->NbUKnots()), mv(1, b->NbVKnots());
  b->UKnots(ku);
  b->VKnots(kv);
  b->UMultiplicities(mu);
  b->VMultiplicities(mv);
  r->knotsU = flatKnots(ku, mu, r->periodicU);
  r->knotsV = flatKnots(kv, mv, r->periodicV);
  return true;
}

}  // namespace noxk
