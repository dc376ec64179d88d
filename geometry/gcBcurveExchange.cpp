// B-curve data for neutral exchange files: the piecewise power form both
// ways, with the import's scale, joint snapping and placement.
#include "brep/gcBody_w.h"
#include "geometry/gcBcurve_w.h"
#include "kernel/api/nox_kernel.h"
#include "session/gcKernelLock.h"
#include "session/gcRealList_c.h"
#include "session/gcTag.h"

#include <algorithm>
#include <vector>

namespace {

// Segment starts this close to the previous segment's end are moved onto it.
constexpr double kJointSnap = 2e-6;

bool scaling(double scale) { return scale != 0.0 && scale != 1.0; }

// Moves each segment's start onto the previous segment's end (the sum of
// its power rows) when they lie within kJointSnap.
void snapJoints(int dim, int order, int segments, double* coeffs) {
  const std::size_t seg = static_cast<std::size_t>(order) * dim;
  for (int j = 1; j < segments; ++j) {
    const double* prev = coeffs + (j - 1) * seg;
    double* start = coeffs + j * seg;
    double end[3] = {0, 0, 0};
    for (int i = 0; i < order; ++i)
      for (int m = 0; m < 3; ++m) end[m] += prev[i * dim + m];
    double d2 = 0.0;
    for (int m = 0; m < 3; ++m) d2 += (end[m] - start[m]) * (end[m] - start[m]);
    if (d2 < kJointSnap * kJointSnap)
      for (int m = 0; m < 3; ++m) start[m] = end[m];
  }
}

void logFault(int code) {
  gcBody_w::setIgesErrorCode(0, code);
  gcBody_w::setIgesErrorCount(1);
}

}  // namespace

int gcBcurve_w::convertBspl2Pspl(int maxBreaks, int maxCoeffs, int* dim, int* order,
                                 int* periodic, int* count, double* const knots,
                                 double* const coords, int* segments, int* breakCount) const {
  if (!dim || !order || !periodic || !count || !knots || !coords || !segments || !breakCount)
    return 0;
  gcBcurve_w* temp = gcBcurve_w::make(*dim, *order, *count, *periodic == 1 ? 1 : 0, knots, coords);
  if (!temp) return 0;
  int tag = gc_tagOf(temp), form = TOKEN_PW_power, d = 0, k = 0, s = 0, ifail = KERR_ok;
  gcRealList_c list;
  gc_kernelCall([&] { OUPWPC(&tag, &form, &d, &k, &s, list, &ifail); });
  temp->destroy();
  if (ifail != KERR_ok) return 0;
  *breakCount = s + 1;
  const long long need = static_cast<long long>(d) * k * s;
  if (s + 1 > maxBreaks || need > maxCoeffs) return 0;
  list.getAt(0, static_cast<int>(need), coords);
  *dim = d;
  *order = k;
  *segments = s;
  for (int i = 0; i <= s; ++i) knots[i] = i;
  return 1;
}

gcBcurve_w* gcBcurve_w::convertPcurveToBcurve(int dim, int order, int segments, double* coeffs,
                                              int form, double* placement, double scale) {
  int ifail = KERR_ok;
  if (!coeffs || dim < 3 || dim > 4 || order < 1 || segments < 1) {
    logFault(KERR_bad_argument);
    return nullptr;
  }
  const std::size_t total = static_cast<std::size_t>(dim) * order * segments;
  if (scaling(scale))
    for (std::size_t i = 0; i < total; ++i) coeffs[i] *= scale;
  if (form != TOKEN_PW_bezier && form != TOKEN_PW_hermite && form != TOKEN_PW_power &&
      form != TOKEN_PW_taylor)
    form = TOKEN_PW_power;
  if (form == TOKEN_PW_power) snapJoints(dim, order, segments, coeffs);
  int curve = 0;
  gc_kernelCall([&] { CRPWPC(&dim, &order, &segments, coeffs, &form, &curve, &ifail); });
  if (ifail != KERR_ok) {
    logFault(ifail);
    return nullptr;
  }
  if (placement) {
    double m[16];
    for (int row = 0; row < 3; ++row)
      for (int col = 0; col < 4; ++col) m[row * 4 + col] = placement[row * 4 + col];
    if (scaling(scale))
      for (int row = 0; row < 3; ++row) m[row * 4 + 3] *= scale;
    m[12] = m[13] = m[14] = 0.0;
    m[15] = 1.0;
    int transf = 0;
    gc_kernelCall([&] { CRETFM(m, &transf, &ifail); });
    if (ifail == KERR_ok) {
      gc_kernelCall([&] { APPTRA(&curve, &transf, &ifail); });
      gc_kernelCall([&] { return PK_ENTITY_delete(1, &transf); });
    }
    if (ifail != KERR_ok) {
      // A placement the kernel cannot apply: the curve would sit in the
      // wrong place, so it is not handed out.
      gc_kernelCall([&] { return PK_ENTITY_delete(1, &curve); });
      logFault(ifail);
      return nullptr;
    }
  }
  return gc_wrap<gcBcurve_w>(curve);
}

namespace {

// The spline points of the curve (OUSPPC) into out; false when the kernel
// has none.
bool splinePoints(int curve, std::vector<double>* out) {
  int n = 0, ifail = 0;
  gcRealList_c points;
  gc_kernelCall([&] { OUSPPC(&curve, &n, points, &ifail); });
  if (ifail != KERR_ok || n <= 0) return false;
  out->assign(static_cast<std::size_t>(3 * n), 0.0);
  points.getAt(0, 3 * n, out->data());
  return true;
}

}  // namespace

long gcBcurve_w::getBcurveAsSplinePtsSize() {
  std::vector<double> pts;
  return splinePoints(tag(), &pts) ? static_cast<long>(pts.size()) : 0;
}

int gcBcurve_w::getBcurveAsSplinePts(double* coords) const {
  if (coords == nullptr) return 0;
  std::vector<double> pts;
  if (!splinePoints(tag(), &pts)) return 0;
  std::copy(pts.begin(), pts.end(), coords);
  return 1;
}
