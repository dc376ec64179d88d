// Section parameter, apex and end-derivative lists for the lofted-surface
// call.
#include "geometry/gcLoftLists.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "brep/gcEdge_w.h"
#include "brep/gcFace_w.h"
#include "geometry/gcBcurveToolkit.h"
#include "geometry/gcSurface_w.h"
#include "kernel/api/nox_kernel.h"
#include "platform/mgUnitVector_c.h"
#include "platform/suObList.h"
#include "session/detail/gcListCalls.h"
#include "session/gcKernelLock.h"
#include "session/gcSession.h"

namespace {

// Knot snapping tolerances of section points, tried in turn: sections are
// made through the guide's knot points, so a point near one is that knot.
constexpr double kSnapTolerances[] = {2e-6, 2e-5, 2e-4, 2e-3};
// A section point farther than this from the guide is not on it.
constexpr double kOnGuide = 1e-6;
// Section parameters this close to the guide's ends are its ends.
constexpr double kEndSnap = 1e-4;
// A section this close (in parameter) to a closed guide's seam is on it.
constexpr double kSeamSnap = 0.005;
// Knot points on faces and edges.
constexpr double kOnFace = 1e-6;

int newRealList(const std::vector<double>& values) {
  return gc_detail::listOfReals(static_cast<int>(values.size()), values.data());
}

void append(std::vector<double>* out, const mgVector_c& v) {
  out->insert(out->end(), {v.x(), v.y(), v.z()});
}

struct KnotPoints {
  std::vector<mgPoint_c> points;
  std::vector<double> values;
};

// The curve's points at its distinct knot values; `dropSeam` leaves out a
// periodic curve's last one (its seam again). False when unreadable.
bool knotPoints(gcCurve_w* curve, bool dropSeam, KnotPoints* out) {
  mgPoint_c* pts = nullptr;
  double* params = nullptr;
  int m = gc_getBcurveKnotPoints(curve, &pts, &params);
  if (m <= 0) {
    delete[] pts;
    delete[] params;
    return false;
  }
  gcBcurveRecord_c r;
  if (dropSeam && gc_readBcurve(curve, &r, false) && r.periodic && m > 1) --m;
  out->points.assign(pts, pts + m);
  out->values.assign(params, params + m);
  delete[] pts;
  delete[] params;
  return true;
}

// Distinct-knot multiplicities of the curve (the knot points' order).
std::vector<int> multiplicities(gcCurve_w* curve) {
  double* distinct = nullptr;
  int* mults = nullptr;
  const int d = gc_getBcurveDistinctKnots(curve, &distinct, &mults, nullptr);
  std::vector<int> out(mults, mults + std::max(d, 0));
  delete[] distinct;
  delete[] mults;
  return out;
}

// The multiplicity at which a knot of the section makes a corner.
int cornerMultiplicity(const std::vector<int>& m) {
  if (m.empty()) return 1;
  const int c = m.front() == m.back() ? m.front() - 1 : m.front() + m.back() - 1;
  return std::max(c, 1);
}

mgVector_c along(double length, const mgUnitVector_c& dir, const mgVector_c& s, int negate) {
  mgVector_c v = dir * length;
  if (s % dir < 0.0) v = -v;
  return negate ? -v : v;
}

gcFace_w* faceHolding(suObList* faces, const mgPoint_c& p, double tol) {
  if (!faces) return nullptr;
  POSITION pos = faces->GetHeadPosition();
  while (pos) {
    auto* f = static_cast<gcFace_w*>(faces->GetNext(pos));
    if (f && f->isPointOn(p, tol)) return f;
  }
  return nullptr;
}

// The direction along which the loft leaves the face at knot point i.
bool faceDirection(gcFace_w* face, gcCurve_w* section, const KnotPoints& k, std::size_t i,
                   bool corner, double tol, mgUnitVector_c* dir) {
  const std::size_t n = k.points.size();
  if (corner) {
    const mgPoint_c& prev = k.points[i == 0 ? n - 1 : i - 1];
    const mgPoint_c& next = k.points[i + 1 == n ? 0 : i + 1];
    int count = 0;
    gcEdge_w** edges = nullptr;
    face->getEdges(&count, &edges);
    bool found = false;
    for (int e = 0; e < count && !found; ++e) {
      gcEdge_w* edge = edges[e];
      if (!edge->isPointOn(k.points[i], tol) || edge->isPointOn(prev, tol) ||
          edge->isPointOn(next, tol))
        continue;
      found = edge->dirAtEndPt(k.points[i], dir, 1) != 0;
    }
    gc_MemoryFree(edges);
    if (found) return true;
  }
  gcSurface_w* surface = face->getSurface();
  if (!surface) return false;
  *dir = surface->getTransverseDirection(k.points[i], section);
  return dir->length() > 0.5;
}

// The face-tangent list with lengths measured from ref(i).
template <class Ref>
int faceTangentList(gcCurve_w* section, suObList* faces, int negate, double tol,
                    bool cornerAtLeast, const KnotPoints& k, Ref ref) {
  const std::vector<int> mults = multiplicities(section);
  const int corner = cornerMultiplicity(mults);
  std::vector<double> out;
  for (std::size_t i = 0; i < k.points.size(); ++i) {
    gcFace_w* face = faceHolding(faces, k.points[i], tol);
    if (!face) return 0;
    const int m = i < mults.size() ? mults[i] : 0;
    const bool isCorner = cornerAtLeast ? m >= corner : m == corner;
    mgUnitVector_c d;
    if (!faceDirection(face, section, k, i, isCorner, tol, &d)) return 0;
    const mgVector_c s = k.points[i] - ref(i);
    append(&out, along(s.length(), d, s, negate));
  }
  return newRealList(out);
}

}  // namespace

int gc_makeBcurveParamList(gcCurve_w* guide, int n, mgPoint_c* points, int closed,
                           int* reversed) {
  KnotPoints k;
  if (!guide || n < 0 || (n > 0 && !points) || !knotPoints(guide, false, &k)) return 0;
  const std::vector<double>& u = k.values;
  const std::size_t m = u.size();
  if (!points || n == 0) return newRealList(u);
  std::vector<double> q(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    bool snapped = false;
    for (double e : kSnapTolerances) {
      for (std::size_t j = 0; j < m && !snapped; ++j)
        if (k.points[j].distance(points[i]) <= e) {
          q[i] = u[j];
          snapped = true;
        }
      if (snapped) break;
    }
    if (snapped) continue;
    mgPoint_c foot;
    double s = 0.0, dist = 0.0;
    if (!guide->closestPointOn(points[i], &foot, &s, &dist, nullptr) || dist > kOnGuide)
      return 0;
    // The first knot value is never taken: a section between knots belongs
    // to the span it lies in, counted from the second knot on.
    if (m < 2) return 0;
    std::size_t best = 1;
    for (std::size_t j = 2; j < m; ++j)
      if (std::abs(u[j] - s) < std::abs(u[best] - s)) best = j;
    q[i] = u[best];
  }
  if (std::abs(q.front() - u.front()) < kEndSnap) q.front() = u.front();
  if (std::abs(q.back() - u.back()) < kEndSnap) q.back() = u.back();
  if (closed) {
    if (reversed && n > 1 && q[0] > q[1] &&
        (std::abs(q[0] - u.front()) < kSeamSnap || std::abs(q[0] - u.back()) < kSeamSnap))
      q[0] = u.front();
    // A closed guide ends its list with its last knot, whoever asks.
    q.push_back(u.back());
    if (reversed) {
      bool wrong = false;
      for (int i = 0; i < n && !wrong; ++i) wrong = q[i] > q[i + 1];
      if (!wrong && n == 2) {
        mgPoint_c foot;
        double d = 0.0, dist = 0.0;
        const mgPoint_c mid(0.5 * (points[0].x() + points[1].x()),
                            0.5 * (points[0].y() + points[1].y()),
                            0.5 * (points[0].z() + points[1].z()));
        if (guide->closestPointOn(mid, &foot, &d, &dist, nullptr)) {
          const double period = u.back() - u.front();
          if (d < u.front()) d += period;
          if (d > u.back()) d -= period;
          wrong = q[1] < d;
        }
      }
      if (wrong) {
        *reversed = 1;
        return 0;
      }
    }
  }
  for (std::size_t i = 1; i < q.size(); ++i)
    if (q[i] < q[i - 1]) std::swap(q[i], q[i - 1]);
  return newRealList(q);
}

int gc_makeApexCtrlPointList(gcCurve_w* section, const mgPoint_c& apex) {
  gcBcurveRecord_c r;
  if (!section || !gc_readBcurve(section, &r, true)) return 0;
  for (int i = 0; i < r.count; ++i) {
    double* c = &r.coords[static_cast<std::size_t>(i * r.dim)];
    c[0] = apex.x();
    c[1] = apex.y();
    c[2] = apex.z();
  }
  return newRealList(r.coords);
}

int gc_makeRadialDerivList(gcCurve_w* section, const mgPoint_c& centre,
                           const mgVector_c& direction, int across, int negate) {
  KnotPoints k;
  if (!section || !knotPoints(section, true, &k)) return 0;
  const mgUnitVector_c dir(direction);
  std::vector<double> out;
  for (const mgPoint_c& p : k.points) {
    const mgVector_c s = p - centre;
    mgVector_c v = across ? s - dir * (s % dir) : along(s.length(), dir, s, 0);
    append(&out, negate ? -v : v);
  }
  return newRealList(out);
}

int gc_makeCurveOffsetDerivList(gcCurve_w* section, gcCurve_w* other,
                                const mgVector_c& direction, int negate) {
  KnotPoints k;
  if (!section || !other || !knotPoints(section, true, &k)) return 0;
  const mgUnitVector_c dir(direction);
  std::vector<double> out;
  for (std::size_t i = 0; i < k.points.size(); ++i) {
    mgPoint_c q;
    if (!other->getParamPnt(k.values[i], &q, nullptr, nullptr, nullptr)) return 0;
    const mgVector_c s = k.points[i] - q;
    append(&out, along(s.length(), dir, s, negate));
  }
  return newRealList(out);
}

int gc_makeFaceTangentDerivList(gcCurve_w* section, suObList* faces, const mgPoint_c& centre,
                                int negate) {
  KnotPoints k;
  if (!section || !faces || !knotPoints(section, true, &k)) return 0;
  return faceTangentList(section, faces, negate, kOnFace, false, k,
                         [&](std::size_t) { return centre; });
}

int gc_makeFaceTangentDerivListToCurve(gcCurve_w* section, suObList* faces, gcCurve_w* other,
                                       int negate, double scale) {
  KnotPoints k, r;
  if (!section || !faces || !other || !knotPoints(section, true, &k) ||
      !knotPoints(other, true, &r))
    return 0;
  // Lengths go to the other curve's knot point of the same index: without
  // one for every knot point there is no length to give.
  if (r.points.size() != k.points.size()) return 0;
  return faceTangentList(section, faces, negate, kOnFace * scale, true, k,
                         [&](std::size_t i) { return r.points[i]; });
}
