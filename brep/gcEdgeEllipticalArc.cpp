// The edge of a new wire body along an elliptical arc.
#include "geometry/detail/gcKernelTemp.h"
#include "brep/gcEdge_w.h"
#include "kernel/api/nox_kernel.h"
#include "platform/mgPoint_c.h"
#include "platform/mgUnitVector_c.h"
#include "session/gcKernelLock.h"
#include "session/gcRealList_c.h"

namespace {

// Arc ends closer than this in parameter are one: the whole ellipse.
constexpr double kWholeTurn = 1e-8;

// Gives the ellipse's parameter at a point; t counts only when the result is true.
bool paramOf(int curve, const mgPoint_c& p, double* t) {
  int ifail = KERR_ok;
  gc_kernelCall([&] { ENPAPC(&curve, p.data(), t, &ifail); });
  return ifail == KERR_ok;
}

}  // namespace

gcEdge_w* gcEdge_w::makeEllipticalArc(const mgPoint_c& centre, const mgPoint_c& start,
                                      const mgPoint_c& end, const mgUnitVector_c& dir1,
                                      const mgUnitVector_c& dir2, const mgUnitVector_c& normal,
                                      double r1, double r2) {
  // The larger radius goes along its own direction as the major axis.
  const bool firstMajor = r1 > r2;
  // With r1 = 2 and r2 = 5 the major radius is 5 along dir2. Equal radii also take dir2.
  const double major = firstMajor ? r1 : r2, minor = firstMajor ? r2 : r1;
  const mgUnitVector_c& majorDir = firstMajor ? dir1 : dir2;
  int ellipse = 0, ifail = KERR_ok;
  gc_kernelCall([&] {
    CRELCU(centre.data(), normal.data(), &major, majorDir.data(), &minor, &ellipse, &ifail);
  });
  if (ifail != KERR_ok || ellipse == 0) return nullptr;
  // The deletion has its own failure code, so the one from the step that failed is not
  // overwritten.
  auto dropEllipse = [&] {
    int dead = ellipse, f = 0;
    gc_kernelCall([&] { DELENT(&dead, &f); });
  };
  double t0 = 0.0, t1 = 0.0, range[2] = {0.0, 0.0};
  if (!gc_detail::curveRange(ellipse, range) || !paramOf(ellipse, start, &t0) ||
      !paramOf(ellipse, end, &t1)) {
    dropEllipse();
    return nullptr;
  }
  const double period = range[1] - range[0];
  // The arc runs with rising parameter, so an end before the start is moved one period on: with a
  // period of 6.28, t0 = 5 and t1 = 1 give 5 to 7.28, across the seam.
  if (t0 > t1) t1 += period;
  // Equal ends would leave an empty interval; t0 = t1 = 2 becomes 2 to 8.28, the whole ellipse.
  if (t1 < t0 + kWholeTurn) t1 += period;
  gcRealList_c interval;
  const double bounds[2] = {t0, t1};
  interval.add(2, bounds);
  // The option's value is the tag of the list holding both bounds, so interval has to live until
  // the call is done.
  int list = *static_cast<int*>(interval), body = 0;
  const int nopts = 1, option = BYGE_range;
  gc_kernelCall([&] { CRBYGE(&ellipse, &nopts, &option, &list, &body, &ifail); });
  // Without a body nothing uses the ellipse, so it is deleted; after success it is left alone.
  if (ifail != KERR_ok || body == 0) {
    dropEllipse();
    return nullptr;
  }
  int edge = 0;
  // The caller gets only the edge and must reach the new body through it.
  gc_kernelCall([&] { return PK_BODY_ask_first_edge(body, &edge); });
  return gc_wrap<gcEdge_w>(edge);
}
