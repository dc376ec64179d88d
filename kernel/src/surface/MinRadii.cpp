#include "kernel/src/surface/MinRadii.h"

#include <GeomLProp_SLProps.hxx>
#include <algorithm>
#include <cmath>

namespace noxk {

namespace {

constexpr int kGrid = 16;        // grid spans per direction
constexpr int kRefinements = 60;  // pattern-search steps around the best sample
// A curvature at or below this is flat: a radius beyond 1e10 model units is
// no bend a caller can use.
constexpr double kFlat = 1e-10;

struct Bend {
  bool defined = false;
  double big = 0, small = 0;  // the principal curvatures, larger size first (OCCT's sign)
};

Bend bendAt(const Handle(Geom_Surface)& s, double u, double v) {
  Bend b;
  GeomLProp_SLProps props(s, u, v, 2, 1e-9);
  if (!props.IsCurvatureDefined()) return b;
  const double k1 = props.MaxCurvature(), k2 = props.MinCurvature();
  b.defined = true;
  b.big = std::abs(k1) >= std::abs(k2) ? k1 : k2;
  b.small = std::abs(k1) >= std::abs(k2) ? k2 : k1;
  return b;
}

double pick(const Bend& b, int family) { return family == 0 ? b.big : b.small; }

}  // namespace

int findMinRadii(const Handle(Geom_Surface)& s, double u0, double u1, double v0, double v1,
                 MinRadius out[2]) {
  int found = 0;
  for (int family = 0; family < 2; ++family) {
    double best = 0, bu = 0.5 * (u0 + u1), bv = 0.5 * (v0 + v1);
    bool any = false;
    for (int i = 0; i <= kGrid; ++i)
      for (int j = 0; j <= kGrid; ++j) {
        const double u = u0 + (u1 - u0) * i / kGrid, v = v0 + (v1 - v0) * j / kGrid;
        const Bend b = bendAt(s, u, v);
        if (!b.defined) continue;
        // Ties keep the first sample, so constant curvature answers at the
        // box's low corner consistently.
        if (!any || std::abs(pick(b, family)) > std::abs(best) * (1 + 1e-12)) {
          best = pick(b, family);
          bu = u;
          bv = v;
          any = true;
        }
      }
    if (!any) continue;
    // Pattern search from the best sample: the grid puts it within one span
    // of the true extreme of a smooth curvature.
    double hu = (u1 - u0) / kGrid, hv = (v1 - v0) / kGrid;
    for (int step = 0; step < kRefinements && (hu > 0 || hv > 0); ++step) {
      bool moved = false;
      for (int du = -1; du <= 1; ++du)
        for (int dv = -1; dv <= 1; ++dv) {
          if (du == 0 && dv == 0) continue;
          const double u = std::clamp(bu + du * hu, u0, u1), v = std::clamp(bv + dv * hv, v0, v1);
          const Bend b = bendAt(s, u, v);
          if (b.defined && std::abs(pick(b, family)) > std::abs(best) * (1 + 1e-12)) {
            best = pick(b, family);
            bu = u;
            bv = v;
            moved = true;
          }
        }
      if (!moved) {
        hu *= 0.5;
        hv *= 0.5;
      }
    }
    if (std::abs(best) <= kFlat) continue;
    // OCCT's curvature is negative where the surface bends away from its
    // normal.
    out[found].radius = -1.0 / best;
    out[found].u = bu;
    out[found].v = bv;
    ++found;
  }
  return found;
}

}  // namespace noxk
