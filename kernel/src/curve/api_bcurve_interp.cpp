// CRSPPC: cubic B-curves through points.
#include "kernel/src/core/Entry.h"
#include "kernel/src/core/InputChecks.h"
#include "kernel/src/curve/CurvePayload.h"
#include "kernel/src/lists/ListPayload.h"

#include <GeomAPI_Interpolate.hxx>
#include <Precision.hxx>
#include <TColStd_HArray1OfReal.hxx>
#include <TColgp_HArray1OfPnt.hxx>

#include <TColStd_HArray1OfBoolean.hxx>
#include <TColgp_Array1OfVec.hxx>

#include <cmath>
#include <memory>

using noxk::Session;

namespace {

// Consecutive points closer than this are one point.
const double kCoincident = Precision::Confusion();

// The reals of a real list option, or null with *code.
const std::vector<double, noxk::FrustrumAllocator<double>>* realsOf(Session& s, int list,
                                                                     int* code) {
  // Returns a pointer into the list's own storage, not a copy, so it may be used only while that
  // list exists. On failure it is null and the code is set by findList.
  noxk::ListPayload* l = noxk::findList(s, list, LIST_TYPE_real, code);
  return l ? &l->reals : nullptr;
}

}  // namespace

extern "C" {

void CRSPPC(const int* npoints, const double* points, const int* nopts, const int* tokens,
            const int* values, PK_ENTITY_t* curve, int* ifail) {
  NOXK_KI_ENTRY("CRSPPC", ifail, true, [&]() -> int {
    if (!curve) return KERR_null_argument;
    *curve = 0;
    if (!npoints || !points || !nopts) return KERR_null_argument;
    // The token and value arrays may be null when there are no options.
    if (*nopts < 0 || (*nopts > 0 && (!tokens || !values))) return KERR_null_argument;
    Session& s = Session::get();
    const int n = *npoints;
    bool periodic = false;
    const std::vector<double, noxk::FrustrumAllocator<double>>* params = nullptr;
    // Index 0 holds the start derivative and index 1 the end derivative; null means that end was
    // left free.
    const std::vector<double, noxk::FrustrumAllocator<double>>* deriv[2] = {nullptr, nullptr};
    int code = KERR_ok;
    // Each token is paired with the value at the same index, and for list options that value is a
    // list tag. When a token is repeated, the last one wins.
    for (int i = 0; i < *nopts; ++i) {
      switch (tokens[i]) {
        case TOKEN_SPLINE_cubic:
          break;
        case TOKEN_BCURVE_periodic:
          periodic = true;
          break;
        case TOKEN_SPLINE_params:
          if (!(params = realsOf(s, values[i], &code))) return code;
          break;
        case TOKEN_SPLINE_start_deriv:
        case TOKEN_SPLINE_end_deriv: {
          auto* d = realsOf(s, values[i], &code);
          if (!d) return code;
          if (d->size() != 3) return KERR_bad_argument;
          deriv[tokens[i] == TOKEN_SPLINE_end_deriv ? 1 : 0] = d;
          break;
        }
        default:
          return KERR_bad_argument;
      }
    }
    // The least number of points depends on the periodic option, which may stand anywhere among
    // the tokens, so the test waits until all are read.
    if (n < (periodic ? 3 : 2)) return KERR_bad_argument;
    Handle(TColgp_HArray1OfPnt) pts = new TColgp_HArray1OfPnt(1, n);
    for (int i = 0; i < n; ++i) {
      const double* p = points + 3 * i;
      if (int bad = noxk::pointCode(p)) return bad;
      pts->SetValue(i + 1, gp_Pnt(p[0], p[1], p[2]));
    }
    // Only neighbours are compared. A curve may pass through the same place twice as long as
    // another point lies between.
    for (int i = 1; i < n; ++i)
      if (pts->Value(i).Distance(pts->Value(i + 1)) <= kCoincident)
        return KERR_spline_coincident;
    // A periodic curve closes from the last point to the first by itself, so the caller must not
    // repeat the first point at the end.
    if (periodic && pts->Value(n).Distance(pts->Value(1)) <= kCoincident)
      return KERR_spline_coincident;

    std::unique_ptr<GeomAPI_Interpolate> interp;
    if (params) {
      // A periodic curve has one more span, the closing one, and its last parameter is where it
      // returns to the first point: 4 points take 5 parameters.
      const std::size_t want = static_cast<std::size_t>(periodic ? n + 1 : n);
      if (params->size() != want) return KERR_bad_argument;
      Handle(TColStd_HArray1OfReal) u = new TColStd_HArray1OfReal(1, static_cast<int>(want));
      for (std::size_t i = 0; i < want; ++i) {
        double v = (*params)[i];
        // Parameters must rise strictly. Comparing with the previous value in negated form refuses
        // equal values as well as falling ones.
        if (!std::isfinite(v) || (i > 0 && !(v > (*params)[i - 1]))) return KERR_bad_argument;
        u->SetValue(static_cast<int>(i) + 1, v);
      }
      interp = std::make_unique<GeomAPI_Interpolate>(pts, u, periodic, kCoincident);
    } else {
      interp = std::make_unique<GeomAPI_Interpolate>(pts, periodic, kCoincident);
    }
    // End derivatives given with the periodic option are read and checked above but have no
    // effect, as a periodic curve has no ends.
    if (!periodic && (deriv[0] || deriv[1])) {
      // Unscaled: the derivatives are the caller's, in its parameters.
      auto vec = [](const auto* d) { return gp_Vec((*d)[0], (*d)[1], (*d)[2]); };
      if (deriv[0] && deriv[1]) {
        interp->Load(vec(deriv[0]), vec(deriv[1]), Standard_False);
      } else {
        // The two-vector form of Load would fix both ends. For a single derivative, the form with
        // one tangent for each point is used, and only the flagged point, 1 or n, is constrained.
        TColgp_Array1OfVec tangents(1, n);
        Handle(TColStd_HArray1OfBoolean) flags = new TColStd_HArray1OfBoolean(1, n);
        flags->Init(Standard_False);
        int at = deriv[0] ? 1 : n;
        tangents(at) = vec(deriv[0] ? deriv[0] : deriv[1]);
        flags->SetValue(at, Standard_True);
        interp->Load(tangents, flags, Standard_False);
      }
    }
    // Perform solves with what has been loaded, so the derivatives must be in place before it.
    interp->Perform();
    if (!interp->IsDone()) return KERR_geometry_failure;
    // Points inside the box can still swing a curve far out of it (wild
    // end derivatives, points crowded at one place).
    if (int bad = noxk::polesCode(interp->Curve()->Poles())) return bad;
    *curve = noxk::newCurveEntity(s, interp->Curve());
    // The new entity is looked up again by its tag to reach its payload, where the 3 * n input
    // coordinates are stored as given.
    auto* made = noxk::findCurve(s, *curve, &code);
    made->through.assign(points, points + 3 * n);
    return KERR_ok;
  });
}

}  // extern "C"
