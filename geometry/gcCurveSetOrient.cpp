// Orienting a set of curves alike.
#include "geometry/gcCurveSetOrient.h"

#include <vector>

#include "brep/gcBody_w.h"
#include "brep/gcBodyFromCurves.h"
#include "brep/gcFace_w.h"
#include "geometry/gcCurve_w.h"
#include "kernel/api/nox_kernel.h"
#include "platform/mgPoint_c.h"
#include "platform/mgVector_c.h"
#include "session/detail/gcKernelTemp.h"
#include "session/gcKernelLock.h"
#include "session/gcTag.h"

namespace {

// The plane normal of a closed planar curve, from a sheet bounded by it;
// false when the curve bounds no planar sheet.
bool planarNormal(gcCurve_w* curve, mgVector_c* normal) {
  gcCurve_w* one[1] = {curve};
  gcBody_w* sheet = gc_makeBodyFromCurves(1, one, 0, nullptr, nullptr, 0, nullptr);
  if (!sheet) return false;
  bool ok = false;
  if (gcFace_w* face = sheet->getFirstFace()) {
    int f = gc_tagOf(face), state = 0, cls = 0, ifail = KERR_ok;
    gc_detail::KernelTemp made;
    gc_kernelCall([&] { CRFASU(&f, &state, &cls, made.out(), &ifail); });
    if (ifail == KERR_ok && state == FASU_made && cls == 4001) {
      *normal = face->normal();
      ok = normal->length() > 0.0;
    }
  }
  // The normal is already copied out, so the temporary sheet goes on either outcome.
  sheet->destroy(0);
  return ok;
}

// The unit direction of the curve near its start.
mgVector_c startDirection(const gcCurve_w* curve) {
  double range[2] = {0.0, 0.0};
  curve->getEndParams(range, nullptr);
  mgPoint_c p, q;
  curve->getParamPnt(range[0], &p, nullptr, nullptr, nullptr);
  // The direction is a chord over the first hundredth of the range, not a derivative: on a range
  // of 0 to 10 it joins the points at 0 and 0.1.
  curve->getParamPnt(range[0] + 0.01 * (range[1] - range[0]), &q, nullptr, nullptr, nullptr);
  mgVector_c d = q - p;
  const double len = d.length();
  return len > 0.0 ? d * (1.0 / len) : d;
}

}  // namespace

int gc_orientCurveSet(int count, gcCurve_w** curves, const mgPoint_c* ends) {
  if (count <= 1 || !curves) return 1;
  for (int i = 0; i < count; ++i)
    if (!curves[i]) return 1;
  std::vector<mgVector_c> normals;
  for (int i = 0; i < count; ++i) {
    mgVector_c n;
    if (!planarNormal(curves[i], &n)) break;
    normals.push_back(n);
  }
  // The loop above stops at the first curve without a normal, so one such curve sends the whole
  // set to the direction comparison below.
  if (static_cast<int>(normals.size()) == count) {
    for (int i = 1; i < count; ++i)
      if (normals[i] % normals[0] <= 0.0) curves[i]->reverse();
    return 1;
  }
  mgVector_c prev = startDirection(curves[0]);
  for (int i = 1; i < count; ++i) {
    const mgVector_c d = startDirection(curves[i]);
    if (d % prev >= 1e-6) {
      prev = d;
    } else {
      curves[i]->reverse();
      // d was taken before the reversal, so its negative is passed on. With directions +x, -x, -x
      // the second curve is turned and prev becomes +x, so the third is turned too.
      prev = d * -1.0;
    }
  }
  if (ends) {
    double t0 = 0.0, t1 = 0.0;
    // The loop never turns the first curve, so its parameters still follow its original direction.
    // Values 7 and 2 reverse all curves, which keeps them alike.
    if (curves[0]->getPtParam(ends[0], &t0) && curves[0]->getPtParam(ends[1], &t1) && t0 > t1)
      for (int i = 0; i < count; ++i) curves[i]->reverse();
  }
  return 1;
}
