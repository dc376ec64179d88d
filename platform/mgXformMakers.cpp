#include "platform/mgXformMakers.h"

#include <cmath>

namespace {

constexpr double kPi = 3.14159265358979323846;

// Row-form matrix (p' = p.R) of the right-handed rotation by angle about the
// unit axis a: the transpose of the column-form Rodrigues matrix.
void rotationRows(const mgVector_c& a, double angle, double r[9]) {
  double c = std::cos(angle), s = std::sin(angle), k = 1.0 - c;
  double x = a.x(), y = a.y(), z = a.z();
  double q[9] = {c + k * x * x,     k * x * y - s * z, k * x * z + s * y,
                 k * y * x + s * z, c + k * y * y,     k * y * z - s * x,
                 k * z * x - s * y, k * z * y + s * x, c + k * z * z};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) r[3 * i + j] = q[3 * j + i];
}

mgXform_c rotationAboutOrigin(const mgVector_c& unitAxis, double angle) {
  double r[9];
  rotationRows(unitAxis, angle, r);
  return mgXform_c(r, mgVector_c(), 1.0);
}

// The shortest turn of v0 onto v1 about the origin; the identity for a null
// vector.
mgXform_c turn(const mgVector_c& v0, const mgVector_c& v1) {
  if (v0.isNull() || v1.isNull()) return mgXform_c();
  mgUnitVector_c u0(v0), u1(v1);
  mgVector_c axis = u0 * u1;
  double sine = axis.length(), cosine = u0 % u1;
  // Below this the turn axis is lost in rounding; the angle is then below
  // 1e-14 (nothing to do) or within 1e-14 of a half turn.
  if (sine < 1e-14) {
    if (cosine > 0.0) return mgXform_c();
    return rotationAboutOrigin(u0.anyUnitNormal(), kPi);
  }
  return rotationAboutOrigin(axis / sine, std::atan2(sine, cosine));
}

}  // namespace

mgXform_c mg_TranslateXform(const mgVector_c& v) {
  mgXform_c x;
  x.setTranslation(v);
  return x;
}

mgXform_c mg_RotateXform(const mgPoint_c& centre, const mgUnitVector_c& axis, double angle) {
  if (axis.isNull()) return mgXform_c();
  mgXform_c x = rotationAboutOrigin(axis, angle);
  // centre stays: t = c - c.R
  x.setTranslation(centre.toVector() - centre.toVector() * x);
  return x;
}

mgXform_c mg_PointVectorXform(const mgPoint_c& p0, const mgPoint_c& p1, const mgVector_c& v0,
                              const mgVector_c& v1, double twist) {
  mgXform_c x = turn(v0, v1);
  if (twist != 0.0 && !v1.isNull()) x *= rotationAboutOrigin(mgUnitVector_c(v1), twist);
  x.setTranslation(p1.toVector() - p0.toVector() * x);
  return x;
}

mgXform_c mg_PointVecScaleXform(const mgPoint_c& p0, const mgPoint_c& p1, const mgVector_c& v0,
                                const mgVector_c& v1, double scale) {
  mgXform_c x = turn(v0, v1);
  x.setScale(scale);
  x.setTranslation(p1.toVector() - p0.toVector() * x);
  return x;
}

mgXform_c mg_CoordinateXform(const mgPoint_c& origin, const mgVector_c& xDir, const mgVector_c& yDir) {
  mgXform_c x;
  x.setTranslation(origin.toVector());
  mgUnitVector_c ux(xDir);
  if (ux.isNull()) return x;
  mgUnitVector_c uz(ux * yDir);
  mgUnitVector_c uy;
  if (uz.isNull()) {
    uy = ux.anyUnitNormal();
    uz = mgUnitVector_c(ux * uy);
  } else {
    uy = mgUnitVector_c(uz * ux);
  }
  x.setMatrix(mgMatrix_c(ux, uy, uz));
  return x;
}

mgXform_c mg_RestoreXform(const mgMatrix_c& matrix, const mgVector_c& translation, double scale) {
  mgXform_c x;
  x.setMatrix(matrix);
  x.setTranslation(translation);
  x.setScale(scale);
  return x;
}
