#include "kernel/src/transmit/Limits.h"

#include <cmath>

namespace noxk {
namespace xmt {

namespace {

bool isIdentityMatrix(const gp_Mat& m) {
  for (int r = 1; r <= 3; ++r)
    for (int c = 1; c <= 3; ++c)
      if (m(r, c) != (r == c ? 1.0 : 0.0)) return false;
  return true;
}

}  // namespace

bool isPlacement(const gp_Trsf& t) {
  const gp_Mat& m = t.HVectorialPart();
  const gp_XYZ& v = t.TranslationPart();
  const double s = t.ScaleFactor();
  if (!std::isfinite(s) || !(std::abs(s - 1.0) <= kRigidTolerance)) return false;
  for (int i = 1; i <= 3; ++i)
    if (!std::isfinite(v.Coord(i)) || std::abs(v.Coord(i)) > kBig) return false;
  for (int a = 1; a <= 3; ++a) {
    for (int c = 1; c <= 3; ++c)
      if (!std::isfinite(m(a, c))) return false;
    for (int b = 1; b <= 3; ++b) {
      double dot = m(a, 1) * m(b, 1) + m(a, 2) * m(b, 2) + m(a, 3) * m(b, 3);
      if (!(std::abs(dot - (a == b ? 1.0 : 0.0)) <= kRigidTolerance)) return false;
    }
  }
  if (!(m.Determinant() > 0)) return false;
  // OCCT moves points by form first: an identity moves nothing, a
  // translation only adds, so their values must say the same.
  switch (t.Form()) {
    case gp_Identity:
      return isIdentityMatrix(m) && s == 1.0 && v.X() == 0.0 && v.Y() == 0.0 && v.Z() == 0.0;
    case gp_Translation: return isIdentityMatrix(m) && s == 1.0;
    case gp_Rotation: return s == 1.0;
    case gp_Scale: return isIdentityMatrix(m);
    case gp_CompoundTrsf: return true;
    default: return false;  // mirrors and general maps
  }
}

}  // namespace xmt
}  // namespace noxk
