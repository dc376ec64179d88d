#include "geometry/gcTransf.h"

#include "kernel/api/nox_kernel.h"
#include "platform/mgGeomHelpers.h"
#include "platform/mgTolerance.h"
#include "session/gcKernelLock.h"

#include <cmath>

namespace {

// Below this the scale has no inverse worth sending (K[3][3] = 1/s).
constexpr double kMinScale = 1e-8;

}  // namespace

int gc_makeTransf(const mgXform_c* xform, int* transf) {
  if (!transf) return 0;
  *transf = 0;
  if (!xform) return 0;
  const double s = xform->getScale();
  if (!(std::fabs(s) >= kMinScale)) return 0;  // also refuses NaN
  const double* r = xform->getMatrixData();
  const mgVector_c& t = xform->getTranslation();
  double k[16];
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) k[4 * i + j] = r[3 * j + i];
    k[4 * i + 3] = t[i] / s;
    k[12 + i] = 0.0;
  }
  k[15] = 1.0 / s;
  int tag = 0, ifail = KERR_ok;
  gc_kernelCall([&] { CRETFM(k, &tag, &ifail); });
  if (ifail != KERR_ok || tag == 0) return 0;
  *transf = tag;
  return 1;
}

int gc_readTransf(int transf, mgXform_c* xform) {
  if (transf == 0 || !xform) return 0;
  double k[16];
  int ifail = KERR_ok;
  gc_kernelCall([&] { OUTRAN(&transf, k, &ifail); });
  if (ifail != KERR_ok || !std::isfinite(k[15]) || k[15] == 0.0) return 0;
  const double s = 1.0 / k[15];
  // Row j of R is column j of K.
  double m[9];
  bool rigid = true;
  for (int j = 0; j < 3; ++j) {
    double* row = m + 3 * j;
    for (int i = 0; i < 3; ++i) row[i] = k[4 * i + j];
    const double len = std::sqrt(row[0] * row[0] + row[1] * row[1] + row[2] * row[2]);
    if (std::fabs(len - 1.0) > mg::identityTolerance) rigid = false;
  }
  // Rows that are unit up to rounding are made exactly unit, which takes the
  // drift out of composed rotations; rows of any other length are a stretch
  // the transform really has, and normalising them would change the map.
  if (rigid)
    for (int j = 0; j < 3; ++j) mg_Normalise(m + 3 * j);
  const mgVector_c t(k[3] * s, k[7] * s, k[11] * s);
  *xform = mgXform_c(m, t, s);
  return 1;
}
