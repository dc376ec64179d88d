// gcFace_w predicates: where a point or parameter pair lies against the
// face, points on its plane or axis, and its box against another.
#include <cmath>

#include "brep/gcFace_w.h"
#include "geometry/gcSurface_w.h"
#include "kernel/api/nox_kernel.h"
#include "platform/mgBBox_c.h"
#include "platform/mgPoint_c.h"
#include "platform/mgUnitVector_c.h"
#include "platform/mgVector_c.h"
#include "platform/utStatus_c.h"
#include "session/gcKernelLock.h"

namespace {

constexpr double kTol = 1e-8;
// Applied to how far |cos| falls short of 1, not to an angle: 1e-7 there lets through directions
// up to about 4.5e-4 radians apart.
constexpr double kDirectionTol = 1e-7;
constexpr unsigned kNoFaceBox = 11884;

int mapAnswer(int answer) {
  if (answer == QUERY_in) return 1;
  if (answer == QUERY_out) return 2;
  return 3;
}

int classify(int face, int form, const double* values) {
  // A null face gets the same 3 as a query without an answer, so callers cannot tell it from a
  // boundary hit.
  if (face == 0) return 3;
  int answer = 0, ifail = 0;
  gc_kernelCall([&] { ENPIFA(&face, &form, values, &answer, &ifail); });
  // Off the surface is outside; a query the kernel cannot answer counts as
  // neither inside nor outside.
  if (ifail == KERR_point_off_face) return 2;
  // Must come after the off-face test, because that code also differs from KERR_ok and would
  // otherwise turn "outside" into 3.
  if (ifail != KERR_ok) return 3;
  return mapAnswer(answer);
}

}  // namespace

int gcFace_w::isParmgPointOn(double u, double v) const {
  const double uv[2] = {u, v};
  return classify(tag(), FACE_POINT_uv, uv);
}

int gcFace_w::isPointOn(const mgPoint_c& point) const {
  double xyz[3];
  point.getData(xyz);
  return classify(tag(), FACE_POINT_xyz, xyz);
}

int gcFace_w::isPointOn(const mgPoint_c& point, double tol) const {
  const double t = tol < kTol ? kTol : tol;
  mgBBox_c box;
  if (!getBBox(&box)) return 0;
  // Grown by the tolerance first, or a point just off a face that lies flat against its box would
  // be refused before its distance is measured.
  box.grow(t);
  if (!box.containsPoint(point)) return 0;
  double dist = 0.0;
  mgPoint_c closest;
  if (!const_cast<gcFace_w*>(this)->closestPointOn(point, &closest, nullptr, &dist, nullptr))
    return 0;
  // The limit itself is excluded: with tol 0 the distance has to be below 1e-8.
  return std::fabs(dist) < t ? 1 : 0;
}

int gcFace_w::isPointOnPlane(const mgPoint_c& point, double tol) const {
  // Only a plane has one normal; any other face would hold every point.
  const mgVector_c n = normal().unit();
  if (n.length() == 0.0) return 0;
  const double e = tol > kTol ? tol : kTol;
  const mgVector_c v = point - anyPointOn();
  if (v.length() < e) return 1;
  // Only the part of v along the normal counts: a point 5 across the plane and 1e-9 above it gives
  // 1e-9 and passes at 1e-8.
  return std::fabs(v % n) < e ? 1 : 0;
}

int gcFace_w::isOverlap(const mgPoint_c& point, const mgUnitVector_c& dir) {
  const mgVector_c n = normal();
  if (!n.isParallelTo(dir)) return 0;
  // The 0.0 is raised to 1e-8 there, and a face that is not planar gets 0 there whatever the
  // parallel test made of its zero normal.
  return isPointOnPlane(point, 0.0);
}

int gcFace_w::checkPointOnPlanarFace(mgPoint_c* point, mgUnitVector_c* dir) {
  gcSurface_w* surf = getSurface();
  if (surf == nullptr || point == nullptr) return 0;
  int s = gc_tagOf(surf), type = 0, sense = 0, ifail = 0;
  double root[3], d[3], r1 = 0.0, r2 = 0.0;
  gc_kernelCall([&] { OUTSUR(&s, &type, root, d, &r1, &r2, &sense, &ifail); });
  if (ifail != KERR_ok || type != PK_CLASS_plane) return 0;
  // The face's sense can be left out, since both tests below take absolute values and a reversed
  // normal gives the same answer.
  const mgVector_c n = mgVector_c(d[0], d[1], d[2]).unit();
  if (dir != nullptr && std::fabs(std::fabs(n % *dir) - 1.0) >= kDirectionTol) return 0;
  const mgVector_c v = *point - mgPoint_c(root[0], root[1], root[2]);
  return std::fabs(v % n) < kTol ? 1 : 0;
}

int gcFace_w::faceWithAxis(mgPoint_c& point, mgUnitVector_c& dir) {
  mgPoint_c origin;
  mgUnitVector_c axis;
  if (!axisOfConicalFace(origin, axis)) return 0;
  // The product is the cross product, so its length is the sine of the angle, and a dir opposite
  // to the axis passes too.
  if ((mgVector_c(dir) * axis).length() > kTol) return 0;
  const mgVector_c v = origin - point;
  if (v.length() < kTol) return 1;
  // With a unit axis this is the point's distance from the axis line; for an axis along z through
  // the origin, the point (0, 0, 7) gives 0 and passes.
  return (v * axis).length() < kTol ? 1 : 0;
}

int gcFace_w::faceBoxClashWithBox(const mgBBox_c& box, utStatus_c& status) {
  mgBBox_c own;
  if (!getBBox(&own)) {
    // Status is written on this path alone, so a 0 with status untouched means that the boxes do
    // not clash.
    status = utStatus_c(kNoFaceBox, utSeverityFailure);
    return 0;
  }
  return own.clash(box) ? 1 : 0;
}
