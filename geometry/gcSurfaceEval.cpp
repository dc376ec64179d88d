// Evaluating surfaces: points, derivatives, normals, curvature, corner
// points and the parameters of points.
#include "geometry/gcSurface_w.h"

#include "kernel/api/nox_kernel.h"
#include "session/gcKernelLock.h"

#include <algorithm>

namespace {

// The most vectors an evaluation hands out (position included); every
// caller asks for first order at most.
constexpr int kMaxVectors = 9;

}  // namespace

// The one evaluator behind evaluatePoint and evaluateNormal. It gives 1 on success, or 0 with all
// outputs untouched; each output may be null.
int gcSurface_w::evaluate(double u, double v, int nu, int nv, int wantNormal, mgPoint_c* point,
                          double* derivs, mgVector_c* normal) const {
  // Each order is bounded before the product is formed, so the product cannot overflow. Orders 2
  // and 2 need 9 vectors and just fit; 3 and 2 would need 12, more than values can hold, and are
  // refused.
  if (nu < 0 || nv < 0 || nu >= kMaxVectors || nv >= kMaxVectors ||
      (nu + 1) * (nv + 1) > kMaxVectors)
    return 0;
  const int surface = tag();
  const int want = wantNormal ? 1 : 0;
  double values[3 * kMaxVectors], n[3] = {0.0, 0.0, 0.0};
  int ifail = KERR_ok;
  gc_kernelCall([&] { ENPOPS(&surface, &u, &v, &nu, &nv, &want, values, n, &ifail); });
  // Outputs are written only from a good answer.
  if (ifail != KERR_ok) return 0;
  const int count = (nu + 1) * (nv + 1);
  // Written only when it was asked for, as n is otherwise just its initial zeros.
  if (normal && want) *normal = mgVector_c(n);
  if (point) *point = mgPoint_c(values);
  // Everything after the position goes to derivs, which must have room for 3 * (count - 1) reals:
  // with nu = nv = 1, count is 4 and 9 reals are copied.
  if (derivs && count >= 2) std::copy(values + 3, values + 3 * count, derivs);
  return 1;
}

int gcSurface_w::evaluateNormal(double u, double v, mgPoint_c* point, mgVector_c* normal) const {
  return evaluate(u, v, 0, 0, 1, point, nullptr, normal);
}

int gcSurface_w::evaluatePoint(double u, double v, mgPoint_c* point) const {
  return evaluate(u, v, 0, 0, 0, point, nullptr, nullptr);
}

// The first digit picks the end of the u range and the second that of v, so p01 is at lowest u and
// highest v. Nothing is returned: a corner that cannot be evaluated keeps its old value.
void gcSurface_w::getCornerPoints(mgPoint_c* p00, mgPoint_c* p01, mgPoint_c* p10,
                                  mgPoint_c* p11) const {
  double ur[2], vr[2];
  if (!parameterization(ur, vr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr)) return;
  if (p00) evaluatePoint(ur[0], vr[0], p00);
  if (p01) evaluatePoint(ur[0], vr[1], p01);
  if (p10) evaluatePoint(ur[1], vr[0], p10);
  if (p11) evaluatePoint(ur[1], vr[1], p11);
}

// With a null uv this still tells whether the kernel finds parameters for p.
int gcSurface_w::reverseEvaluate(const mgPoint_c& p, gcSurfaceParam_c* uv) const {
  const int surface = tag();
  double got[2] = {0.0, 0.0};
  int ifail = KERR_ok;
  gc_kernelCall([&] { ENPAPS(&surface, p.data(), got, &ifail); });
  if (ifail != KERR_ok) return 0;
  if (uv) uv->set(got[0], got[1]);
  return 1;
}

int gcSurface_w::evaluateAtPoint(double uv[2], double out[11]) const {
  if (!uv || !out) return 0;
  const int surface = tag();
  // Laid out as three vectors at 0, 3 and 6, then two single reals at 9 and 10. A local array, so
  // out changes only on success.
  double r[11];
  int ifail = KERR_ok;
  gc_kernelCall([&] { ENPOGS(&surface, uv, r, r + 3, r + 6, r + 9, r + 10, &ifail); });
  if (ifail != KERR_ok) return 0;
  std::copy(r, r + 11, out);
  return 1;
}

int gcSurface_w::evaluateCurvature(double uv[2], double k[2]) const {
  if (!uv || !k) return 0;
  const int surface = tag();
  // Only the two curvatures are requested; the null arguments are outputs not wanted here.
  double k1 = 0.0, k2 = 0.0;
  if (gc_kernelCall([&] {
        return PK_SURF_eval_curvature(surface, uv, nullptr, nullptr, nullptr, &k1, &k2);
      }) != KERR_ok)
    return 0;
  k[0] = k1;
  k[1] = k2;
  return 1;
}
