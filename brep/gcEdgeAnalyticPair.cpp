// Whether the two surfaces meeting at an edge meet in analytic geometry
// (lines, circles, ellipses) although the edge's curve is a general one:
// such an edge could carry an exact curve.
#include <cmath>

#include "brep/gcEdge_w.h"
#include "brep/gcFace_w.h"
#include "geometry/gcCone_w.h"
#include "geometry/gcCurve_w.h"
#include "geometry/gcCylinder_w.h"
#include "geometry/gcOffsetSurface_w.h"
#include "geometry/gcSurface_w.h"
#include "kernel/api/nox_kernel.h"
#include "platform/mgGeomHelpers.h"
#include "platform/mgLine_c.h"
#include "platform/mgPlane_c.h"
#include "platform/mgPoint_c.h"
#include "platform/mgUnitVector_c.h"

namespace {

struct Side {
  gcSurface_w* surface = nullptr;
  int kind = 0;
  mgPoint_c point;
  mgUnitVector_c axis;
};

// The face's surface (an offset one by its base) when it is a plane,
// cylinder, cone or torus, with its axis (a plane's root and normal).
bool sideOf(gcFace_w* face, Side* out) {
  gcSurface_w* s = face ? face->getSurface() : nullptr;
  if (s && s->identity() == PK_CLASS_offset) {
    gcSurface_w* base = nullptr;
    static_cast<gcOffsetSurface_w*>(s)->getData(&base, nullptr, nullptr);
    s = base;
  }
  if (!s) return false;
  const int kind = s->identity();
  if (kind != PK_CLASS_plane && kind != PK_CLASS_cyl && kind != PK_CLASS_cone &&
      kind != PK_CLASS_torus)
    return false;
  out->surface = s;
  out->kind = kind;
  s->getAxis(&out->point, &out->axis);
  return true;
}

bool sameAxis(const Side& a, const Side& b) {
  const mgLine_c line(a.point, a.axis);
  return line.isPointOn(b.point) && line.isPointOn(b.point + b.axis);
}

}  // namespace

int gcEdge_w::hasGoodGeomBadType(int* kinds) const {
  gcCurve_w* curve = getCurve();
  if (!curve) return 0;
  // Lines, conics and the kernel's other exact kind (3007) are exact
  // already.
  switch (curve->curveType(1)) {
    case PK_CLASS_line:
    case PK_CLASS_circle:
    case PK_CLASS_ellipse:
    case 3007:
    case PK_CLASS_trcurve:
      return 0;
    default:
      break;
  }
  gcFace_w* faces[2] = {nullptr, nullptr};
  int n = 0;
  getTwoAdjacentFaces(faces, &n);
  if (n < 2) return 0;
  Side s[2];
  if (!sideOf(faces[0], &s[0]) || !sideOf(faces[1], &s[1])) return 0;
  if (s[0].surface == s[1].surface) return 0;
  if (kinds) {
    kinds[0] = s[0].kind;
    kinds[1] = s[1].kind;
  }
  const double d = std::fabs(s[0].axis % s[1].axis);
  const int code = 1000 * (s[0].kind - 4000) + (s[1].kind - 4000);
  switch (code) {
    case 1001:
    case 1002:
    case 2001:
      return 1;
    case 1003:
    case 3001: {
      const Side& cone = s[0].kind == PK_CLASS_cone ? s[0] : s[1];
      return d > std::cos(static_cast<gcCone_w*>(cone.surface)->halfAngle()) ? 1 : 0;
    }
    case 1005:
    case 5001: {
      if (d > 0.99999999999999) return 1;
      if (d > 1e-11) return 0;
      // The torus's axis lies in the plane: circles when its centre does.
      const Side& plane = s[0].kind == PK_CLASS_plane ? s[0] : s[1];
      const Side& torus = s[0].kind == PK_CLASS_plane ? s[1] : s[0];
      return mgPlane_c(plane.point, plane.axis).isPointOn(torus.point, -1.0) ? 1 : 0;
    }
    case 2002: {
      const double r0 = static_cast<gcCylinder_w*>(s[0].surface)->radius();
      const double r1 = static_cast<gcCylinder_w*>(s[1].surface)->radius();
      if (std::fabs(r0 - r1) > 1e-8) return 0;
      mgPoint_c crossing;
      return mg_LineIntLine(s[0].point, s[0].axis, s[1].point, s[1].axis, crossing) ==
                     mg_LinesMeet
                 ? 1
                 : 0;
    }
    default:
      return sameAxis(s[0], s[1]) ? 1 : 0;
  }
}
