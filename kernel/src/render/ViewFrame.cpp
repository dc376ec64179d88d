#include "kernel/src/render/ViewFrame.h"

#include <gp_Ax2.hxx>
#include <gp_Trsf.hxx>

#include <cmath>

namespace noxk {

namespace {
// View axes are built from doubles by the caller; anything further from
// orthonormal than this is not a view.
constexpr double kAxisTol = 1e-6;
}  // namespace

bool readView(const double m[16], ViewFrame* out) {
  for (int i = 0; i < 16; ++i)
    if (!std::isfinite(m[i])) return false;
  const gp_XYZ c1(m[0], m[4], m[8]), c2(m[1], m[5], m[9]), c3(m[2], m[6], m[10]);
  for (const gp_XYZ* c : {&c1, &c2, &c3})
    if (std::fabs(c->Modulus() - 1.0) > kAxisTol) return false;
  if (std::fabs(c1.Dot(c2)) > kAxisTol || std::fabs(c1.Dot(c3)) > kAxisTol ||
      std::fabs(c2.Dot(c3)) > kAxisTol)
    return false;
  out->c1 = gp_Dir(c1);
  out->c2 = gp_Dir(c2);
  out->c3 = gp_Dir(c3);
  const gp_XYZ col4(m[3], m[7], m[11]);
  out->perspective = col4.Modulus() > 0.0;
  if (out->perspective) {
    out->distance = 1.0 / col4.Modulus();
    out->eye = gp_Pnt((c1 * m[12] + c2 * m[13] + c3 * m[14]).Reversed());
  }
  return true;
}

HLRAlgo_Projector projectorOf(const ViewFrame& v) {
  // OCCT looks along -Z of the viewing system, as the matrix does along -c3.
  if (!v.perspective) return HLRAlgo_Projector(gp_Ax2(gp_Pnt(0, 0, 0), v.c3, v.c1));
  // The centre of projection lies at e + d c3.
  return HLRAlgo_Projector(gp_Ax2(v.eye, v.c3, v.c1), v.distance);
}

}  // namespace noxk
