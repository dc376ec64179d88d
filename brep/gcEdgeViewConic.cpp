// Whether an edge looks like a circular arc or an ellipse in a view, with
// the view circle or ellipse and its ends counterclockwise about the
// viewing direction.
#include <cmath>
#include <utility>

#include "brep/gcCoEdge_w.h"
#include "brep/gcEdge_w.h"
#include "brep/gcFace_w.h"
#include "brep/detail/gcSurfacePairEllipse.h"
#include "brep/detail/gcViewFrame.h"
#include "brep/detail/gcViewProfile.h"
#include "brep/gcLoop_w.h"
#include "geometry/gcCone_w.h"
#include "geometry/gcCurve_w.h"
#include "geometry/gcCylinder_w.h"
#include "geometry/gcPlane_w.h"
#include "geometry/gcSurface_w.h"
#include "geometry/gcTrimmedCurve_w.h"
#include "kernel/api/nox_kernel.h"
#include "platform/mgPoint_c.h"
#include "platform/mgUnitVector_c.h"
#include "platform/mgXform_c.h"

using gc_detail::ViewFrame;

namespace {

// The edge's curve with a trimmed curve replaced by its base, whose trim
// points are then the ends.
struct ConicCurve {
  // Unwrapping lets the callers' tests on identity() see the circle or ellipse beneath the trim.
  // One level is removed. If the trim data or the base cannot be had, the trimmed curve stays and
  // trimmed remains false.
  explicit ConicCurve(const gcEdge_w* e) : curve(e->getCurve()) {
    if (curve && curve->identity() == gcCurve_w::trimmedType()) {
      gcCurve_w* base = nullptr;
      double t0 = 0.0, t1 = 0.0;
      if (curve->getTrimmedCurveData(&base, &start, &end, &t0, &t1) && base) {
        curve = base;
        trimmed = true;
      }
    }
  }
  // Null when the edge has no curve, which callers test before using anything else here. The
  // points start and end hold trim points only while trimmed is true.
  gcCurve_w* curve;
  bool trimmed = false;
  mgPoint_c start, end;
};

mgVector_c transformed(const mgVector_c& v, const mgXform_c& x) {
  mgVector_c out = v;
  out *= x;
  return out;
}

// The ellipse of the plane and the cylinder or cone that meet at the edge
// (its first two faces), with the edge's ends D and E; the frame (b, c)
// turned the way the edge runs. 0 when the faces are no such pair.
int surfacePairEllipse(const gcEdge_w* edge, mgPoint_c* centre, mgUnitVector_c* b,
                       mgUnitVector_c* c, double* r1, double* r2, mgPoint_c* d, mgPoint_c* e) {
  gcFace_w* faces[2] = {nullptr, nullptr};
  int n = 0;
  edge->getTwoAdjacentFaces(faces, &n);
  // Both sides are needed. With just two faces, a plane on one leaves room for either a cylinder
  // or a cone on the other, so the order of the tests further down does not matter.
  if (n < 2) return 0;
  gcSurface_w *plane = nullptr, *cylinder = nullptr, *cone = nullptr;
  for (gcFace_w* f : faces) {
    gcSurface_w* s = f ? f->getSurface() : nullptr;
    const int kind = s ? s->identity() : 0;
    if (kind == PK_CLASS_plane) plane = s;
    if (kind == PK_CLASS_cyl) cylinder = s;
    if (kind == PK_CLASS_cone) cone = s;
  }
  if (!plane) return 0;
  const auto* p = static_cast<gcPlane_w*>(plane);
  int ok = 0;
  if (cylinder)
    ok = gc_planeCylinderEllipse(p, static_cast<gcCylinder_w*>(cylinder), centre, b, c, r1, r2);
  else if (cone)
    ok = gc_planeConeEllipse(p, static_cast<gcCone_w*>(cone), centre, b, c, r1, r2);
  if (!ok) return 0;
  gcCurve_w* curve = nullptr;
  double td = 0.0, te = 0.0;
  if (!edge->getCurveData(&curve, nullptr, d, e, &td, &te, nullptr, nullptr) || !curve) return 0;
  // The turn from D through the middle point to E is compared with the normal b x c. For D =
  // (1,0), M = (0,1) and E = (-1,0) the cross product has z = 2, so c = (0,1) is kept with b =
  // (1,0), while c = (0,-1) would be reversed. Coincident ends show no turn and leave the frame as
  // it came.
  if (*d != *e) {
    mgPoint_c m;
    if (curve->getParamPnt(0.5 * (td + te), &m, nullptr, nullptr, nullptr) &&
        (((m - *d) * (*e - m)) % (*b * *c)) < 0.0)
      *c = -*c;
  }
  return 1;
}

// A fin of the edge bounds a hole or the periphery of a face on the
// surface: the one in the edge's direction, or its partner when that one's
// face lies elsewhere.
bool boundsHoleOn(const gcEdge_w* edge, const gcSurface_w* surface) {
  gcCoEdge_w* fin = edge->coEdge();
  if (!fin) return false;
  auto onSurface = [&](gcCoEdge_w* x) {
    gcLoop_w* l = x ? x->loop() : nullptr;
    gcFace_w* f = l ? l->face() : nullptr;
    return f && f->getSurface() == surface;
  };
  // An edge with a single fin falls back to that fin. The partner's face is not tested again after
  // the switch.
  if (!onSurface(fin)) fin = fin->partner() ? fin->partner() : fin;
  gcLoop_w* loop = fin->loop();
  return loop && (loop->isHole() || loop->isPeripheral());
}

// An edge on a general curve seen along the cylinder it lies on: the view
// centre and ends of the arc, 1 when both ends lie at one distance from it.
int cylinderArc(const gcEdge_w* edge, const ViewFrame& f, mgPoint_c* centre, mgPoint_c* first,
                mgPoint_c* second) {
  gcSurface_w* cylinder = nullptr;
  double radius = 0.0;
  const mgVector_c w = f.w;
  // The centre comes back in model space and has to stay there until gc_arcEndsInView has used it;
  // it is taken to the view only after the ends.
  if (!edge->findCylinderAlongDir(&w, &cylinder, centre, &radius)) return 0;
  gcCurve_w* curve = nullptr;
  mgPoint_c s, e;
  double ts = 0.0, te = 0.0;
  if (!edge->getCurveData(&curve, nullptr, &s, &e, &ts, &te, nullptr, nullptr) || !curve)
    return 0;
  mgPoint_c a = s, b = s;
  // A closed edge keeps its one point for both ends, and is refused when it bounds a hole or the
  // periphery on this cylinder.
  if (s == e) {
    if (boundsHoleOn(edge, cylinder)) return 0;
  } else if (!gc_arcEndsInView(curve, edge, &f.view, centre, radius, ts, te, s, e, &a, &b)) {
    return 0;
  }
  *first = f.toView(a);
  *second = f.toView(b);
  *centre = f.toView(*centre);
  // The outputs are already written when this test fails, so they mean something only when 1 is
  // returned. Coincident ends pass it by themselves.
  const double r1 = first->distance(*centre), r2 = second->distance(*centre);
  return std::fabs(r1 - r2) <= 2e-8 ? 1 : 0;
}

// An edge on a general curve lying on a surface extruded along the view
// from an elliptical profile: the profile ellipse in the view, with the
// ends ordered so that the arc turns with the profile's frame.
int extrudedEllipse(const gcEdge_w* edge, const ViewFrame& f, mgPoint_c* centre,
                    mgUnitVector_c* firstAxis, mgUnitVector_c* secondAxis, double* firstRadius,
                    double* secondRadius, mgPoint_c* first, mgPoint_c* second) {
  gcSurface_w* extruded = nullptr;
  const mgVector_c w = f.w;
  // The results are three-way: -1 says that there is no such surface and lets the caller try
  // another source for the ellipse, while 0 is a final refusal and 1 a success.
  if (!edge->getExtrudedEllipse(&w, &extruded, centre, firstAxis, secondAxis, firstRadius,
                                secondRadius))
    return -1;
  // Makes the axes turn counterclockwise about the viewing direction, which the ordering of the
  // ends below relies on.
  if (((*firstAxis * *secondAxis) % w) < 0) *secondAxis = -*secondAxis;
  edge->getEndPts(first, second);
  if (*first == *second) {
    if (!gc_closedEdgeFollowsSurface(edge, extruded)) return 0;
  } else {
    const mgUnitVector_c v = (*firstAxis * *secondAxis).unit();
    // Crossing the profile's normal with the chord gives the direction square to the chord in the
    // profile's plane. It vanishes when the ends differ only along the normal, and then there is
    // no chord to order by.
    const mgVector_c s = v * (*second - *first);
    if (s.length() < 1e-8) return 0;
    double t1 = 0.0, t2 = 0.0;
    mgPoint_c m;
    if (!edge->getEndParams(&t1, &t2, nullptr) ||
        !edge->getParamPt(0.5 * (t1 + t2), &m, nullptr))
      return 0;
    mgUnitVector_c n = s.unit();
    // For a counterclockwise arc the middle lies on the negative side of n. With the normal along
    // z, ends (1,0) and (0,1) give n = (-0.707,-0.707) and the middle (0.707,0.707) gives g of
    // about -0.29, so the order stays. The same arc with its ends exchanged gives +0.29; the swap
    // then restores the order, and n is reversed to suit the new chord.
    const double g = (m - *first) % n;
    if (std::fabs(g) < 1e-8) return 0;
    if (g >= 0) {
      n = -n;
      std::swap(*first, *second);
    }
    // The furthest point along n must not pass the chord, so an edge that crosses over to the
    // other side of it is refused.
    const mgPoint_c h = edge->getExtremePoint(&n, nullptr, nullptr);
    if ((h - *first) % n >= 1e-8) return 0;
  }
  *firstAxis = mgUnitVector_c(transformed(*firstAxis, f.view));
  *secondAxis = mgUnitVector_c(transformed(*secondAxis, f.view));
  *first = f.toView(*first);
  *second = f.toView(*second);
  *centre = f.toView(*centre);
  return 1;
}

}  // namespace

int gcEdge_w::isEdgeAnArcIn2D(mgXform_c* view, mgPoint_c* centre, mgPoint_c* first,
                              mgPoint_c* second, mgUnitVector_c* axis) const {
  if (!view || !centre || !first || !second) return 0;
  const ConicCurve c(this);
  if (!c.curve) return 0;
  const ViewFrame f(*view);
  // Set to 1 when the curve turns counterclockwise about the viewing direction. It decides the
  // order of the ends and the sign of the axis at the end.
  int e = 0;
  const int kind = c.curve->identity();
  if (kind == PK_CLASS_icurve || kind == PK_CLASS_spcurve)
    return cylinderArc(this, f, centre, first, second);
  if (kind == gcCurve_w::circleType()) {
    double r = 0.0;
    mgUnitVector_c a;
    if (!c.curve->getCircleData(&r, centre, &a)) return 0;
    // Only a circle seen face-on is an arc here, from either side; a tilted one is left to
    // isEdgeAnEllipseIn2D.
    if (a == f.w)
      e = 1;
    else if (-a != f.w)
      return 0;
  } else if (kind == gcCurve_w::ellipseType()) {
    mgUnitVector_c d1, d2;
    double r1 = 0.0, r2 = 0.0;
    if (!c.curve->getEllipseData(centre, &d1, &d2, &r1, &r2)) return 0;
    const mgVector_c t2 = transformed(d2, *view);
    // An ellipse looks circular when its second axis lies flat in the view and its first is
    // foreshortened to the same length. With radii 5 and 3 the unit first axis must project to a
    // length of 0.6, as 0.6 * 5 = 3.
    if (std::fabs(t2.z()) > 1e-8) return 0;
    mgVector_c q = transformed(d1, *view);
    q.set(q.x(), q.y(), 0.0);
    if (std::fabs(q.length() * r1 - r2) > 1e-8) return 0;
    // The z of the cross product of the projected axes, which tells on which side the ellipse is
    // seen.
    e = q.x() * t2.y() - q.y() * t2.x() > 0 ? 1 : 0;
  } else {
    return 0;
  }
  mgPoint_c a, b;
  if (c.trimmed)
    a = c.start, b = c.end;
  else
    getEndPts(&a, &b);
  *first = f.toView(e ? a : b);
  *second = f.toView(e ? b : a);
  *centre = f.toView(*centre);
  // The ends are always handed over counterclockwise, so the sign of z keeps which way the curve
  // itself turned.
  if (axis) *axis = mgUnitVector_c(0.0, 0.0, e ? 1.0 : -1.0);
  return 1;
}

int gcEdge_w::isEdgeAnArc(mgXform_c* view, int mode, int cylinderEllipses, mgPoint_c* centre,
                          mgPoint_c* first, mgPoint_c* second, mgUnitVector_c* axis) const {
  if (!view || !centre || !first || !second || !axis) return 0;
  const ConicCurve c(this);
  if (!c.curve) return 0;
  // Mode 0 asks for the flat answer. Any other mode transforms the three-dimensional arc without
  // requiring it to face the view.
  if (mode == 0) return isEdgeAnArcIn2D(view, centre, first, second, axis);
  const int kind = c.curve->identity();
  if (cylinderEllipses && kind == gcCurve_w::ellipseType()) {
    gcFace_w* faces[2] = {nullptr, nullptr};
    int count = 0;
    getTwoAdjacentFaces(faces, &count);
    // The ellipse is answered by a circle of the first cylindrical face beside the edge that
    // yields a positive radius. Without such a face the edge is refused.
    for (int i = 0; i < count && i < 2; ++i) {
      if (!faces[i] || !faces[i]->isCylindrical()) continue;
      gcCylinder_w* cyl = static_cast<gcCylinder_w*>(faces[i]->getSurface());
      mgPoint_c o;
      mgUnitVector_c a;
      double r = 0.0;
      if (!cyl || cyl->identity() != gcSurface_w::cylinderType()) continue;
      cyl->outputCylinder(&o, &a, r);
      if (r <= 0.0) continue;
      mgPoint_c s, t;
      getEndPts(&s, &t);
      // The circle's centre is the foot of the edge's first end on the cylinder's axis: for an
      // axis along z through the origin and an end (3,4,7) it is (0,0,7).
      const mgPoint_c mid = o + a * ((s - o) % a);
      // The helper direction must not be parallel to the axis, or the cross product below would
      // vanish. The double cross product keeps its part square to the axis: an axis along z takes
      // x, and with radius 5 and centre (0,0,7) the point is (5,0,7).
      const mgVector_c l = a.isParallelTo(mgVector_c(0, 0, 1)) ? mgVector_c(1, 0, 0)
                                                              : mgVector_c(0, 0, 1);
      const mgUnitVector_c dir = ((a * l).unit() * a).unit();
      const mgPoint_c end = mid + dir * r;
      *axis = mgUnitVector_c(transformed(a, *view));
      *centre = mid * *view;
      *first = end * *view;
      *second = *first;
      return 1;
    }
    return 0;
  }
  if (kind != gcCurve_w::circleType()) return 0;
  double r = 0.0;
  mgPoint_c o;
  mgUnitVector_c a;
  if (!c.curve->getCircleData(&r, &o, &a)) return 0;
  mgPoint_c s, t;
  if (c.trimmed)
    s = c.start, t = c.end;
  else
    getEndPts(&s, &t);
  *first = s * *view;
  *second = t * *view;
  *centre = o * *view;
  *axis = mgUnitVector_c(transformed(a, *view));
  return 1;
}

int gcEdge_w::isEdgeAnEllipseIn2D(mgXform_c* view, mgPoint_c* centre, mgUnitVector_c* firstAxis,
                                  mgUnitVector_c* secondAxis, double* firstRadius,
                                  double* secondRadius, mgPoint_c* first,
                                  mgPoint_c* second) const {
  if (!view || !centre || !firstAxis || !secondAxis || !firstRadius || !secondRadius || !first ||
      !second)
    return 0;
  const ConicCurve c(this);
  if (!c.curve) return 0;
  const ViewFrame f(*view);
  mgUnitVector_c b, cc;
  double r1 = 0.0, r2 = 0.0;
  // The ends come from the edge's geometry answer for a curve between a
  // plane and a cylinder or cone.
  bool fromEnds = false;
  mgPoint_c d, e;
  const int kind = c.curve->identity();
  if (kind == gcCurve_w::ellipseType()) {
    if (!c.curve->getEllipseData(centre, &b, &cc, &r1, &r2)) return 0;
  } else if (kind == gcCurve_w::circleType()) {
    double r = 0.0;
    mgUnitVector_c a;
    if (!c.curve->getCircleData(&r, centre, &a)) return 0;
    const double aw = std::fabs(a % f.w);
    // Edge-on it is a line, face-on a circle.
    if (aw < 1e-8 || aw > 0.99999999) return 0;
    // A circle enters as an ellipse with equal radii. The axis b is square to the viewing
    // direction and so is not foreshortened, and b x cc gives back the circle's axis, so the frame
    // turns as the circle does.
    r1 = r2 = r;
    b = (a * f.w).unit();
    cc = (a * b).unit();
  } else if (kind == PK_CLASS_icurve || kind == PK_CLASS_spcurve) {
    const int along = extrudedEllipse(this, f, centre, firstAxis, secondAxis, firstRadius,
                                      secondRadius, first, second);
    // Only -1 goes on to the pair of faces; the other answers have already filled the outputs or
    // refused the edge.
    if (along >= 0) return along;
    if (!surfacePairEllipse(this, centre, &b, &cc, &r1, &r2, &d, &e)) return 0;
    fromEnds = true;
  } else {
    return 0;
  }
  const mgVector_c m = transformed(b * cc, *view);
  // Refuses a plane within about 0.6 degrees of edge-on, where the view ellipse is nearly flat.
  if (std::fabs(m.z()) < 0.01) return 0;
  const bool ccw = m.z() > 0;
  // Reversing the second semi-axis makes R to Q turn counterclockwise in the view; the ends are
  // exchanged further down under the same condition, and the two must stay together.
  if (!ccw) r2 = -r2;
  // Projected into the view, the semi-axes are in general no longer square to each other, but R
  // cos t + Q sin t still traces the ellipse.
  mgVector_c R = transformed(b * r1, *view), Q = transformed(cc * r2, *view);
  R.set(R.x(), R.y(), 0.0);
  Q.set(Q.x(), Q.y(), 0.0);
  // The principal semi-axes of the view ellipse from two conjugate ones.
  const double theta = 0.5 * std::atan2(R % Q, 0.5 * (R.lengthSquared() - Q.lengthSquared()));
  const mgVector_c A = R * std::cos(theta) + Q * std::sin(theta);
  const mgVector_c B = R * -std::sin(theta) + Q * std::cos(theta);
  *firstAxis = A.unit();
  *secondAxis = B.unit();
  *firstRadius = A.length();
  *secondRadius = B.length();
  mgPoint_c s, t;
  if (fromEnds)
    s = d, t = e;
  else if (c.trimmed)
    s = c.start, t = c.end;
  else
    getEndPts(&s, &t);
  *first = f.toView(ccw ? s : t);
  *second = f.toView(ccw ? t : s);
  *centre = f.toView(*centre);
  return 1;
}

// Answers for the edge as a whole: the fin's own direction does not alter the order of the ends.
int gcCoEdge_w::isEdgeAnArcIn2D(mgXform_c* view, mgPoint_c* centre, mgPoint_c* first,
                                mgPoint_c* second) const {
  gcEdge_w* e = edge();
  return e ? e->isEdgeAnArcIn2D(view, centre, first, second, nullptr) : 0;
}

// The fin's direction plays no part here either, and a fin without an edge gives 0.
int gcCoEdge_w::isEdgeAnEllipseIn2D(mgXform_c* view, mgPoint_c* centre,
                                    mgUnitVector_c* firstAxis, mgUnitVector_c* secondAxis,
                                    double* firstRadius, double* secondRadius, mgPoint_c* first,
                                    mgPoint_c* second) const {
  gcEdge_w* e = edge();
  return e ? e->isEdgeAnEllipseIn2D(view, centre, firstAxis, secondAxis, firstRadius,
                                    secondRadius, first, second)
           : 0;
}
