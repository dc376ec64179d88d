// Closed forms of the ellipse a plane cuts from a cylinder or a cone.
#include <cmath>

#include "brep/detail/gcSurfacePairEllipse.h"
#include "geometry/gcCone_w.h"
#include "geometry/gcCylinder_w.h"
#include "geometry/gcPlane_w.h"
#include "platform/mgPoint_c.h"
#include "platform/mgUnitVector_c.h"
#include "platform/mgVector_c.h"

namespace {

// Below this |n.a| the plane runs too nearly along the axis.
constexpr double kLeastTilt = 0.01;
// A direction across the normal when the axis lies along it (a circle).
mgUnitVector_c across(const mgUnitVector_c& n) {
  // The helper direction is y when n lies mostly along x, else x, so it is never near parallel to
  // n and the cross product cannot vanish.
  const mgVector_c e = std::fabs(n.x()) >= 0.75 ? mgVector_c(0, 1, 0) : mgVector_c(1, 0, 0);
  return mgUnitVector_c(n * e);
}

}  // namespace

int gc_planeCylinderEllipse(const gcPlane_w* plane, const gcCylinder_w* cylinder,
                            mgPoint_c* centre, mgUnitVector_c* firstAxis,
                            mgUnitVector_c* secondAxis, double* firstRadius,
                            double* secondRadius) {
  if (!plane || !cylinder || !secondAxis) return 0;
  mgPoint_c o;
  mgUnitVector_c a;
  double r = 0.0;
  cylinder->outputCylinder(&o, &a, r);
  const mgUnitVector_c n = plane->normal();
  const mgPoint_c root = plane->rootPoint();
  const double k = n % a;
  // Also keeps the divisions by k below away from zero.
  if (std::fabs(k) < kLeastTilt) return 0;
  if (secondRadius) *secondRadius = r;
  // Tilting the plane stretches the section along one axis only: with r = 2 and k = 0.5 the radii
  // are 4 and 2.
  if (firstRadius) *firstRadius = r / std::fabs(k);
  if (centre) *centre = o + a * ((n % (root - o)) / k);
  // The long axis is the cylinder axis projected into the plane. That projection shrinks to
  // nothing as |k| nears 1, where any direction across n serves.
  const mgUnitVector_c first =
      1.0 - std::fabs(k) > 1e-8 ? mgUnitVector_c(a - n * k) : across(n);
  if (firstAxis) *firstAxis = first;
  *secondAxis = mgUnitVector_c(n * first);
  return 1;
}

int gc_planeConeEllipse(const gcPlane_w* plane, const gcCone_w* cone, mgPoint_c* centre,
                        mgUnitVector_c* firstAxis, mgUnitVector_c* secondAxis,
                        double* firstRadius, double* secondRadius) {
  if (!plane || !cone || !secondAxis) return 0;
  const double alpha = cone->halfAngle();
  // Refuses half angles within 0.01 radian of a right angle, where the cone is almost flat.
  if (alpha > 1.5607963267949) return 0;
  const mgPoint_c o = cone->origin();
  const mgUnitVector_c a = cone->axis();
  const double rho = cone->radius();
  mgUnitVector_c n = plane->normal();
  const mgPoint_c root = plane->rootPoint();
  const double ca = std::cos(alpha), sa = std::sqrt(1.0 - ca * ca);
  double k = n % a;
  const bool flipped = k < 0.0;
  // Negating n keeps the same plane and lets the formulas below take k as positive. The flag swaps
  // the last cross product, so the second axis is still the plane's own normal crossed with the
  // first axis.
  if (flipped) {
    n = -n;
    k = -k;
  }
  // The section closes only when k exceeds sa, which also keeps D above zero. Written as a
  // negation, the test refuses NaN too.
  if (!(k >= ca + 0.001 && k >= sa + 0.001)) return 0;
  const double t0 = (n % (root - o)) / k;
  // From the apex to where the axis meets the plane.
  const double delta = ca * rho / sa + t0;
  // The plane must cut the axis beyond the apex, on the side where the cone widens.
  if (delta < 1e-6) return 0;
  double f = 1.0 - k * k;
  // Near k = 1 the subtraction loses its digits, so the squared sine is taken from the cross
  // product instead.
  if (f < 1e-8) {
    f = (n * a).lengthSquared();
    k = std::sqrt(1.0 - f);
  }
  const double g = std::sqrt(f);
  const double l = g * sa, q = k * ca;
  const double T = l + q, D = q - l;
  // Along p the section reaches sa * delta / D one way and sa * delta / T the other; half their
  // difference shifts the centre, half their sum is the first radius. With sa = ca = 0.7071, k =
  // 0.8 and delta = 1 the reaches are 5 and 0.714, giving u = 2.143 and a radius of 2.857.
  const double u = 0.5 * sa * delta * (1.0 / D - 1.0 / T);
  if (secondRadius) {
    // At the centre's height the cone has radius h and the centre lies off from the axis, so the
    // second radius is half the chord there: 1.512 in the same example.
    const double off = u * k, h = sa * (delta + u * g) / ca;
    *secondRadius = std::sqrt(h * h - off * off);
  }
  if (firstRadius) *firstRadius = 0.5 * delta * sa * (1.0 / T + 1.0 / D);
  mgVector_c p = a - n * k;
  if (1.0 - k > 1e-8)
    p = p * (1.0 / g);
  else
    p = across(n);
  if (centre) *centre = o + a * t0 + p * u;
  if (firstAxis) *firstAxis = mgUnitVector_c(p);
  *secondAxis = flipped ? mgUnitVector_c(p * a) : mgUnitVector_c(a * p);
  return 1;
}
