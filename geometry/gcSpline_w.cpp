// Interpolated splines: making, end points and tangents, trimming, fitting.
#include "geometry/gcSpline_w.h"

#include "geometry/gcBcurveFit.h"
#include "geometry/gcTrimmedCurve_w.h"
#include "kernel/api/nox_kernel.h"
#include "session/gcKernelLock.h"
#include "session/gcRealList_c.h"
#include "session/gcSession.h"
#include "session/gcTag.h"

#include <cmath>
#include <vector>

namespace {

// Pieces shorter than this in parameter are points.
constexpr double kMinPiece = 1e-8;

// CRSPPC on the points with the options; the code through *ifail.
int interpolate(int n, const mgPoint_c* points, const std::vector<int>& tokens,
                const std::vector<int>& values, int* ifail) {
  // The kernel wants one flat run of reals, so point i lands at xyz[3i] to xyz[3i + 2]; two points
  // give six reals.
  std::vector<double> xyz;
  xyz.reserve(static_cast<std::size_t>(3 * n));
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < 3; ++j) xyz.push_back(points[i][j]);
  int count = static_cast<int>(tokens.size()), curve = 0;
  gc_kernelCall([&] {
    CRSPPC(&n, xyz.data(), &count, tokens.data(), values.data(), &curve, ifail);
  });
  // The caller gets a tag only with a good code; on failure the result is 0 and *ifail tells why.
  return *ifail == KERR_ok ? curve : 0;
}

// The tag of a holder's kernel list, made with the three components of v.
int vectorList(gcRealList_c& list, const mgVector_c& v) {
  // The tag returned still belongs to the holder, so the holder must outlive the kernel call that
  // reads the list.
  double c[3] = {v.x(), v.y(), v.z()};
  list.add(3, c);
  return *static_cast<int*>(list);
}

}  // namespace

// Each option adds one entry to tokens and one to values at the same position. CRSPPC gets a
// single count for both arrays, so a token pushed without its value would shift the later ones.
gcSpline_w* gcSpline_w::make(int n, mgPoint_c* points, mgVector_c* startTangent,
                             mgVector_c* endTangent, int closed) {
  if (n < 1 || !points) return nullptr;
  // Declared out here rather than inside the ifs, because values keeps only their tags and
  // interpolate reads the lists after those blocks have ended.
  gcRealList_c start, end;  // the option lists go with them
  std::vector<int> tokens, values;
  if (startTangent) {
    tokens.push_back(TOKEN_SPLINE_start_deriv);
    values.push_back(vectorList(start, *startTangent));
  }
  if (endTangent) {
    tokens.push_back(TOKEN_SPLINE_end_deriv);
    values.push_back(vectorList(end, *endTangent));
  }
  if (closed) {
    tokens.push_back(TOKEN_BCURVE_periodic);
    // The periodic option uses no list; the 0 only keeps values in step with tokens.
    values.push_back(0);
  }
  int ifail = KERR_ok;
  return gc_wrap<gcSpline_w>(interpolate(n, points, tokens, values, &ifail));
}

// Interpolates a trial curve without options just to see the code the kernel gives, then deletes
// it. With no points there is nothing to coincide, so the answer is 1.
int gcSpline_w::areSequentialPointsDistinct(int n, mgPoint_c* points) {
  if (n < 1 || !points) return 1;
  int ifail = KERR_ok;
  int curve = interpolate(n, points, {}, {}, &ifail);
  if (curve) {
    // A code of its own, so that the deletion cannot overwrite the interpolation's ifail, which is
    // tested below.
    int del = KERR_ok;
    gc_kernelCall([&] { DELENT(&curve, &del); });
  }
  if (ifail == KERR_spline_coincident) return 0;
  if (ifail != KERR_ok) gc_reportKernelError(ifail);
  return 1;
}

int gcSpline_w::endPoint(mgPoint_c* p, int index) {
  double range[2] = {0.0, 0.0};
  getEndParams(range, nullptr);
  // Index 0 means the start and every other value the end, though the index is returned as it
  // came.
  if (p) getParamPnt(range[index == 0 ? 0 : 1], p, nullptr, nullptr, nullptr);
  return index;
}

int gcSpline_w::endTanVector(mgVector_c* v, int index) {
  // With a null v, index 0 gives -2 and index 1 gives -1, so the caller can tell this from a
  // normal return.
  if (!v) return index - 2;
  double range[2] = {0.0, 0.0};
  getEndParams(range, nullptr);
  getParamPnt(range[index == 0 ? 0 : 1], nullptr, v, nullptr, nullptr);
  return index;
}

// Works in parameters: both points are turned into parameters of this curve first. The last
// argument is unnamed and has no effect.
gcSpline_w* gcSpline_w::trim(mgPoint_c& p0, mgPoint_c& p1, double) {
  double t0 = 0.0, t1 = 0.0;
  if (!getPtParam(p0, &t0) || !getPtParam(p1, &t1)) return nullptr;
  if (std::fabs(t1 - t0) < kMinPiece) return nullptr;
  // Say p0 lies at 0.8 and p1 at 0.2: the piece must run over the seam, which only a periodic
  // curve allows. A trimmed curve is judged by its base curve; when there is no base, periodic
  // stays 0 and the answer is null.
  if (t1 < t0) {
    const gcCurve_w* base = this;
    if (identity() == trimmedType()) base = gc_wrap<gcTrimmedCurve_w>(tag())->getBaseCurve();
    int periodic = 0;
    double range[2];
    if (base) base->getEndParams(range, &periodic);
    if (!periodic) return nullptr;
  }
  // t0 and t1 go on in the order given, so t0 above t1 is what asks for the piece across the seam.
  return gc_wrap<gcSpline_w>(gc_tagOf(gcTrimmedCurve_w::makeNoBaseCopy(this, t0, t1)));
}

gcSpline_w* gcSpline_w::makeByFitting(suDynamicArray<mgPoint_c>& points, double tolerance,
                                      mgVector_c* startTangent, mgVector_c* endTangent,
                                      double* params, int* keptCount, mgPoint_c** outPoints,
                                      suDynamicArray<int>* indices, double* deviation) {
  const int n = points.count();
  // The fit works on a copy, so the caller's array keeps its points whatever the fit does with its
  // input.
  std::vector<mgPoint_c> copy(points.data(), points.data() + n);
  gcCurve_w* c = gc_fitBcurveThroughPoints(n, copy.data(), tolerance, startTangent, endTangent,
                                          params, keptCount, outPoints, indices, deviation);
  return gc_wrap<gcSpline_w>(gc_tagOf(c));
}
