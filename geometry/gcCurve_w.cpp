// Copying, comparing, deleting, reversing and typing curves; ranges and
// periodicity.
#include "geometry/gcCurve_w.h"

#include "geometry/detail/gcKernelTemp.h"
#include "kernel/api/nox_kernel.h"
#include "platform/mgGeomHelpers.h"
#include "session/gcIntList_c.h"
#include "session/gcKernelLock.h"

namespace {

bool periodicForm(int token) {
  return token == TOKEN_FORM_periodic || token == TOKEN_FORM_periodic_alt;
}

}  // namespace

gcCurve_w* gcCurve_w::copy() const {
  const int curve = tag();
  if (curve == 0) return nullptr;
  int result = 0, ifail = KERR_ok;
  gc_kernelCall([&] { COPYEN(&curve, &result, &ifail); });
  return ifail == KERR_ok ? gc_wrap<gcCurve_w>(result) : nullptr;
}

int gcCurve_w::isSame(const gcCurve_w* other) const {
  const int first = tag(), second = gc_tagOf(other);
  if (first == 0 || second == 0) return 0;
  int same = 0, ifail = KERR_ok;
  gc_kernelCall([&] { ENEQGE(&first, &second, &same, &ifail); });
  return ifail == KERR_ok && same ? 1 : 0;
}

void gcCurve_w::destroy() { gc_detail::deleteEntity(tag()); }

gcCurve_w* gcCurve_w::reverse() {
  const int curve = tag();
  if (curve != 0) {
    int ifail = KERR_ok;
    gc_kernelCall([&] { NEGENT(&curve, &ifail); });
  }
  // The kernel's error code is not passed on: the result is this even when the curve was not
  // reversed, and null for a null curve.
  return this;
}

int gcCurve_w::identity() const {
  return isType(gcEnt_w::curveType()) ? gcEnt_w::identity(-1) : unknownType();
}

int gcCurve_w::curveType(int baseOfTrimmed) const {
  int curve = tag();
  double data[KCURVE_OUTCUR_SIZE];
  int type = 0, ifail = KERR_ok;
  gc_kernelCall([&] { OUTCUR(&curve, &type, data, &ifail); });
  if (ifail != KERR_ok) return 0;
  if (!baseOfTrimmed || type != trimmedType()) return type;
  curve = gc_detail::trimmedBase(curve);
  if (curve == 0) return 0;
  // The same type and data are filled again, now from the base; a failure here answers 0, not the
  // trimmed type found first.
  gc_kernelCall([&] { OUTCUR(&curve, &type, data, &ifail); });
  return ifail == KERR_ok ? type : 0;
}

void gcCurve_w::getEndParams(double range[2], int* periodic) const {
  if (periodic) *periodic = 0;
  const int curve = tag();
  // The kernel writes into locals, so a failed call leaves the caller's range alone.
  double values[2];
  int forms[2] = {0, 0}, ifail = KERR_ok;
  // The kernel hands back a list of further form tokens (or none); the
  // holder deletes it whatever happens below.
  gcIntList_c further;
  gc_kernelCall([&] { ENCUPA(&curve, values, forms, further, &ifail); });
  if (ifail != KERR_ok) return;
  if (range) {
    range[0] = values[0];
    range[1] = values[1];
  }
  if (!periodic) return;
  // One periodic token is enough, even when the other says not periodic, so this test has to come
  // before the one for TOKEN_FORM_not_periodic.
  if (periodicForm(forms[0]) || periodicForm(forms[1])) {
    *periodic = 1;
    return;
  }
  // With no periodic token at either end, an explicit not periodic settles the answer as 0 and the
  // further tokens are not consulted.
  if (forms[0] == TOKEN_FORM_not_periodic || forms[1] == TOKEN_FORM_not_periodic) return;
  for (int i = 0, n = further.count(); i < n; ++i) {
    const int f = further.getAt(i);
    // A closed form counts as periodic only here, in the further list; in forms it leaves the
    // question open.
    if (periodicForm(f) || f == TOKEN_FORM_closed) {
      *periodic = 1;
      return;
    }
  }
}

int gcCurve_w::putParamInRange(double* start, double* end) const {
  double range[2] = {0.0, 0.0};
  int periodic = 0;
  getEndParams(range, &periodic);
  // A kernel error also leaves periodic at 0, so the zeroed range never reaches the mapping below.
  if (!periodic) return 0;
  // The period runs from the curve's own start, which need not be 0.
  return mg_PutParamInRange(start, range[1], end, range[0]);
}
