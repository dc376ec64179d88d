// Joining B-curves end to start into one (PK_BCURVE_join).
#include "kernel/src/core/Entry.h"
#include "kernel/src/curve/BcurveRecord.h"
#include "kernel/src/curve/CurvePayload.h"

#include <TColStd_Array1OfInteger.hxx>
#include <TColStd_Array1OfReal.hxx>
#include <TColgp_Array1OfPnt.hxx>

#include <algorithm>
#include <cmath>
#include <vector>

using noxk::CurvePayload;
using noxk::Session;

namespace {

// Poles and weights run in parallel, as do knots and mults. Knots are distinct values with their
// multiplicity beside them, not a flat repeated list.
struct Piece {
  std::vector<gp_Pnt> poles;
  std::vector<double> weights;  // empty when polynomial
  std::vector<double> knots;
  std::vector<int> mults;
};

// The rational flag belongs to the whole join, not to this curve. A polynomial curve in a rational
// join still gets a weight of 1 for each pole, so that the weight arrays can be joined.
Piece pieceOf(const Handle(Geom_BSplineCurve)& b, bool rational) {
  Piece p;
  for (int i = 1; i <= b->NbPoles(); ++i) {
    p.poles.push_back(b->Pole(i));
    if (rational) p.weights.push_back(b->Weight(i));
  }
  for (int i = 1; i <= b->NbKnots(); ++i) {
    p.knots.push_back(b->Knot(i));
    p.mults.push_back(b->Multiplicity(i));
  }
  return p;
}

}  // namespace

extern "C" {

PK_ERROR_code_t PK_BCURVE_join(int n_bcurves, const PK_BCURVE_t* bcurves,
                               const PK_BCURVE_join_o_t* options, PK_BCURVE_t* bcurve,
                               int* n_params, double** params) {
  NOXK_PK_ENTRY("PK_BCURVE_join", true, [&]() -> int {
    if (!bcurve) return KERR_null_argument;
    *bcurve = 0;
    if (n_params) *n_params = 0;
    if (params) *params = nullptr;
    // The count and the array of parameters are asked for together or not at all.
    if (!bcurves || !options || (n_params == nullptr) != (params == nullptr))
      return KERR_null_argument;
    // The tests on the reals are written in the negative so that a NaN fails them too.
    if (n_bcurves < 1 || options->o_t_version != 1 || !(options->tolerance > 0.0) ||
        !(options->smoothing >= 0.0) || options->reparameterise != 0)
      return KERR_bad_argument;
    Session& s = Session::get();
    std::vector<Handle(Geom_BSplineCurve)> curves;
    int degree = 1;
    bool rational = false;
    for (int i = 0; i < n_bcurves; ++i) {
      int code = KERR_ok;
      CurvePayload* c = noxk::findCurve(s, bcurves[i], &code);
      if (!c) return code;
      Handle(Geom_BSplineCurve) b = c->trimmed ? nullptr : noxk::asBspline(c->geom);
      if (b.IsNull()) return KERR_wrong_class;
      // The work is done on a copy because SetNotPeriodic here and IncreaseDegree later change a
      // curve in place, and the input entities must keep their shape and form.
      b = Handle(Geom_BSplineCurve)::DownCast(b->Copy());
      if (b->IsPeriodic()) b->SetNotPeriodic();
      degree = std::max(degree, b->Degree());
      rational = rational || b->IsRational();
      curves.push_back(b);
    }
    // Each end is compared with the next start before anything is built. The last end is not
    // compared with the first start, so a ring of curves is joined as an open curve.
    for (int i = 0; i + 1 < n_bcurves; ++i)
      if (curves[i]->EndPoint().Distance(curves[i + 1]->StartPoint()) > options->tolerance)
        return KERR_bcurve_join_gap;

    // Lay the pieces end to end: each joint keeps multiplicity degree, its
    // pole the midpoint of the two ends, the next piece's weights scaled so
    // that the joint weight agrees (a uniform scale keeps a rational shape).
    Piece all;
    // Collects the parameter at which each piece starts, plus the end of the last one: n_bcurves +
    // 1 values.
    std::vector<double> starts;
    for (int i = 0; i < n_bcurves; ++i) {
      Handle(Geom_BSplineCurve) b = curves[i];
      // One knot vector can serve only one degree. Raising the degree keeps the shape and the
      // parameter range and raises the knot multiplicities to match.
      if (b->Degree() < degree) b->IncreaseDegree(degree);
      Piece p = pieceOf(b, rational);
      if (i == 0) {
        starts.push_back(p.knots.front());
        all = p;
        continue;
      }
      // Moves the piece to begin where the joined curve ends. If that is 2 and the piece runs from
      // 5 to 8, the shift is -3 and it comes to run from 2 to 5.
      const double shift = all.knots.back() - p.knots.front();
      starts.push_back(all.knots.back());
      if (rational) {
        // With a last weight of 2 and a first weight of 0.5, the scale is 4 and the two weights at
        // the joint both become 2.
        const double scale = all.weights.back() / p.weights.front();
        for (double& w : p.weights) w *= scale;
      }
      // This reference points into the vector that grows below, so the midpoint has to be written
      // before the insert, which may move the storage.
      gp_Pnt& joint = all.poles.back();
      joint.SetXYZ((joint.XYZ() + p.poles.front().XYZ()) * 0.5);
      // The end knot had multiplicity degree + 1. Lowering it by one balances the pole dropped
      // from the next piece: two single-span cubics give 4 + 4 - 1 = 7 poles and multiplicities 4,
      // 3, 4, which add up to 7 + 4.
      all.mults.back() = degree;
      all.poles.insert(all.poles.end(), p.poles.begin() + 1, p.poles.end());
      if (rational) all.weights.insert(all.weights.end(), p.weights.begin() + 1, p.weights.end());
      // The first knot is skipped because, once shifted, it is the joint knot already stored.
      for (std::size_t k = 1; k < p.knots.size(); ++k) {
        all.knots.push_back(p.knots[k] + shift);
        all.mults.push_back(p.mults[k]);
      }
    }
    starts.push_back(all.knots.back());

    const int np = static_cast<int>(all.poles.size()), nk = static_cast<int>(all.knots.size());
    TColgp_Array1OfPnt poles(1, np);
    TColStd_Array1OfReal weights(1, np), knots(1, nk);
    TColStd_Array1OfInteger mults(1, nk);
    for (int i = 0; i < np; ++i) {
      poles.SetValue(i + 1, all.poles[static_cast<std::size_t>(i)]);
      weights.SetValue(i + 1, rational ? all.weights[static_cast<std::size_t>(i)] : 1.0);
    }
    for (int i = 0; i < nk; ++i) {
      knots.SetValue(i + 1, all.knots[static_cast<std::size_t>(i)]);
      mults.SetValue(i + 1, all.mults[static_cast<std::size_t>(i)]);
    }
    Handle(Geom_BSplineCurve) joined =
        rational ? new Geom_BSplineCurve(poles, weights, knots, mults, degree)
                 : new Geom_BSplineCurve(poles, knots, mults, degree);
    double* out = nullptr;
    // The array is allocated before the entity is made, so a failed allocation leaves no new curve
    // behind. If making the entity throws, the array is released and the exception passed on.
    if (params) out = noxk::newCallerArray<double>(starts.size());
    try {
      *bcurve = noxk::newCurveEntity(s, joined);
    } catch (...) {
      if (out) noxk::releaseCallerArray(out);
      throw;
    }
    if (params) {
      std::copy(starts.begin(), starts.end(), out);
      *params = out;
      *n_params = static_cast<int>(starts.size());
    }
    return KERR_ok;
  });
}

}  // extern "C"
