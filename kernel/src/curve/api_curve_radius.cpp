// The smallest radius of curvature of a curve over an interval.
#include <GeomLProp_CLProps.hxx>
#include <Geom_BSplineCurve.hxx>
#include <Geom_Circle.hxx>
#include <Geom_Line.hxx>
#include <Geom_TrimmedCurve.hxx>
#include <Precision.hxx>
#include <algorithm>
#include <cmath>

#include "kernel/src/core/Entry.h"
#include "kernel/src/curve/CurvePayload.h"

namespace {

// Samples per polynomial span (or over the whole interval of other kinds):
// enough that the largest curvature lies between two samples' neighbours.
constexpr int kSamplesPerSpan = 16;
constexpr int kMaxSamples = 4096;  // bounds the work on long B-curves
// Golden-section steps refining the best sample: the bracket shrinks by
// 0.618 each, far below parameter noise after this many.
constexpr int kRefineSteps = 80;
// Curvature below this is straight: no radius to report.
constexpr double kStraight = 1e-12;

double curvatureAt(const Handle(Geom_Curve)& c, double t) {
  GeomLProp_CLProps props(c, t, 2, Precision::Confusion());
  return props.IsTangentDefined() ? props.Curvature() : 0.0;
}

Handle(Geom_Curve) basisOf(Handle(Geom_Curve) c) {
  while (auto tc = Handle(Geom_TrimmedCurve)::DownCast(c)) c = tc->BasisCurve();
  return c;
}

}  // namespace

extern "C" {

PK_ERROR_code_t PK_CURVE_find_min_radius(PK_CURVE_t curve, const PK_INTERVAL_t* interval,
                                         int* n, double* radius, double* point, double* param) {
  NOXK_PK_ENTRY("PK_CURVE_find_min_radius", true, [&]() -> int {
    if (!n || !interval || !radius || !point || !param) return KERR_null_argument;
    *n = 0;
    noxk::Session& s = noxk::Session::get();
    int code = KERR_ok;
    noxk::CurvePayload* c = noxk::findCurve(s, curve, &code);
    if (!c) return code;
    const double t0 = interval->value[0], t1 = interval->value[1];
    if (!std::isfinite(t0) || !std::isfinite(t1) || t1 < t0) return KERR_bad_argument;
    const Handle(Geom_Curve) geom = basisOf(c->geom);
    if (geom->IsKind(STANDARD_TYPE(Geom_Line))) return KERR_ok;  // straight: none
    double best = t0, bestK = 0.0;
    if (auto circle = Handle(Geom_Circle)::DownCast(geom)) {
      // The same radius everywhere: the start stands for all of it.
      bestK = 1.0 / circle->Radius();
    } else {
      int spans = 1;
      if (auto bs = Handle(Geom_BSplineCurve)::DownCast(geom)) spans = std::max(1, bs->NbKnots() - 1);
      const int samples = std::min(kMaxSamples, kSamplesPerSpan * spans);
      const double dt = (t1 - t0) / samples;
      int at = 0;
      for (int i = 0; i <= samples; ++i) {
        const double k = curvatureAt(geom, t0 + dt * i);
        if (k > bestK) {
          bestK = k;
          at = i;
        }
      }
      best = t0 + dt * at;
      if (bestK > kStraight && dt > 0.0) {
        // The largest curvature lies within a sample of the best one.
        double a = std::max(t0, best - dt), b = std::min(t1, best + dt);
        const double g = (std::sqrt(5.0) - 1.0) / 2.0;
        for (int i = 0; i < kRefineSteps; ++i) {
          const double x1 = b - g * (b - a), x2 = a + g * (b - a);
          if (curvatureAt(geom, x1) > curvatureAt(geom, x2)) b = x2;
          else a = x1;
        }
        const double t = 0.5 * (a + b), k = curvatureAt(geom, t);
        if (k > bestK) {
          bestK = k;
          best = t;
        }
      }
    }
    if (bestK <= kStraight) return KERR_ok;
    const gp_Pnt p = geom->Value(best);
    *n = 1;
    *radius = 1.0 / bestK;
    point[0] = p.X();
    point[1] = p.Y();
    point[2] = p.Z();
    *param = best;
    return KERR_ok;
  });
}

}  // extern "C"
