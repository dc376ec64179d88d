// The faces at an edge whose surfaces a view test reads: a cylinder along
// the viewing direction, or a surface extruded along it from an ellipse.
#include <cmath>

#include "brep/gcEdge_w.h"
#include "brep/gcFace_w.h"
#include "geometry/gcCurve_w.h"
#include "geometry/gcExtruSurface_w.h"
#include "geometry/gcSurface_w.h"
#include "kernel/api/nox_kernel.h"
#include "platform/mgPoint_c.h"
#include "platform/mgUnitVector_c.h"
#include "session/gcKernelLock.h"
#include "session/gcTag.h"

int gcEdge_w::findCylinderAlongDir(const mgVector_c* direction, gcSurface_w** surface,
                                   mgPoint_c* axisPoint, double* radius) const {
  // Cleared ahead of the argument check, so a 0 return leaves null here even when another output
  // is missing; the axis point and radius are written only on a match.
  if (surface) *surface = nullptr;
  if (!direction || !surface || !axisPoint || !radius) return 0;
  gcFace_w* faces[2] = {nullptr, nullptr};
  int n = 0;
  getTwoAdjacentFaces(faces, &n);
  // The count is the edge's full number of faces and can exceed the two slots filled, hence the
  // second bound.
  for (int i = 0; i < n && i < 2; ++i) {
    gcSurface_w* s = faces[i] ? faces[i]->getSurface() : nullptr;
    if (!s) continue;
    int tag = gc_tagOf(s), type = 0, sense = 0, ifail = KERR_ok;
    double p[3] = {0, 0, 0}, d[3] = {0, 0, 0}, r1 = 0.0, r2 = 0.0;
    gc_kernelCall([&] { OUTSUR(&tag, &type, p, d, &r1, &r2, &sense, &ifail); });
    if (ifail != KERR_ok || type != cylinderType()) continue;
    const mgVector_c axis(d[0], d[1], d[2]);
    // A cylinder's axis has no preferred sense, so both signs are tried: an axis of (0, 0, 1)
    // serves a direction of (0, 0, -1) as well.
    if (!(axis == *direction) && !(-axis == *direction)) continue;
    *surface = s;
    *axisPoint = mgPoint_c(p[0], p[1], p[2]);
    *radius = r1;
    return 1;
  }
  return 0;
}

int gcEdge_w::getExtrudedEllipse(const mgVector_c* direction, gcSurface_w** surface,
                                 mgPoint_c* centre, mgUnitVector_c* firstAxis,
                                 mgUnitVector_c* secondAxis, double* firstRadius,
                                 double* secondRadius) const {
  if (!direction || !surface) return 0;
  gcFace_w* faces[2] = {nullptr, nullptr};
  int n = 0;
  getTwoAdjacentFaces(faces, &n);
  for (int i = 0; i < n && i < 2; ++i) {
    gcSurface_w* s = faces[i] ? faces[i]->getSurface() : nullptr;
    if (!s || s->identity() != extruType()) continue;
    gcCurve_w* profile = nullptr;
    mgUnitVector_c d;
    int flag = 0;
    static_cast<gcExtruSurface_w*>(s)->getData(&profile, &d, &flag);
    // The product is a cosine only while the direction has unit length. The limit lets the two
    // lines differ by about 1.4e-4 radians, and the absolute value accepts either sense.
    if (!profile || std::fabs(d % *direction) < 0.99999999) continue;
    // A trimmed curve reports its own type, so the ellipse test below has to see the curve
    // underneath; the trim's points and parameters are not used.
    if (profile->identity() == trimmedType()) {
      gcCurve_w* base = nullptr;
      mgPoint_c p0, p1;
      double t0 = 0.0, t1 = 0.0;
      if (!profile->getTrimmedCurveData(&base, &p0, &p1, &t0, &t1) || !base) continue;
      profile = base;
    }
    if (profile->identity() != ellipseType()) continue;
    *surface = s;
    // The first matching face decides: if its ellipse data cannot be read the answer is 0 with the
    // surface already set, and the second face is not tried.
    return profile->getEllipseData(centre, firstAxis, secondAxis, firstRadius, secondRadius);
  }
  return 0;
}
