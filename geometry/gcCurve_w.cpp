// Copying, comparing, deleting, reversing and typing curves; ranges and
// periodicity.
#include "geometry/gcCurve_w.h"

#include "geometry/gcKernelTemp.h"
#include "kernel/api/nox_kernel.h"
#include "platform/mgGeomHelpers.h"
#include "session/gcKernelLock.h"

#include <vector>

namespace {

bool periodicForm(int token) {
  return token == TOKEN_FORM_periodic || token == TOKEN_FORM_periodic_alt;
}

// The further form tokens of a list ENCUPA made; the list is deleted.
std::vector<int> takeFurtherForms(int list) {
  std::vector<int> forms;
  if (list == 0) return forms;
  int count = 0, ifail = KERR_ok;
  gc_kernelCall([&] { COLIST(&list, &count, &ifail); });
  if (ifail == KERR_ok && count > 0) {
    forms.resize(static_cast<std::size_t>(count));
    const int first = 1;
    gc_kernelCall([&] { GTINLI(&list, &first, &count, forms.data(), &ifail); });
    if (ifail != KERR_ok) forms.clear();
  }
  gc_kernelCall([&] { DELIST(&list, &ifail); });
  return forms;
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
  return this;
}

int gcCurve_w::identity() const {
  // The type chain in one query: a curve's chain runs geometry, curve, kind.
  const int curve = tag();
  if (curve == 0) return unknownType();
  const int maxcodes = 4;
  int codes[4] = {0, 0, 0, 0}, n = 0, ifail = KERR_ok;
  gc_kernelCall([&] { ENENTY(&curve, &maxcodes, codes, &n, &ifail); });
  if (ifail != KERR_ok || n < 3 || codes[1] != gcEnt_w::curveType()) return unknownType();
  return codes[n - 1];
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
  gc_kernelCall([&] { OUTCUR(&curve, &type, data, &ifail); });
  return ifail == KERR_ok ? type : 0;
}

void gcCurve_w::getEndParams(double range[2], int* periodic) const {
  if (periodic) *periodic = 0;
  const int curve = tag();
  double values[2];
  int forms[2] = {0, 0}, further = 0, ifail = KERR_ok;
  gc_kernelCall([&] { ENCUPA(&curve, values, forms, &further, &ifail); });
  if (ifail != KERR_ok) return;
  // The further tokens are read only when the two main ones leave it open,
  // but the list is the caller's to delete in every case.
  const std::vector<int> more = takeFurtherForms(further);
  if (range) {
    range[0] = values[0];
    range[1] = values[1];
  }
  if (!periodic) return;
  if (periodicForm(forms[0]) || periodicForm(forms[1])) {
    *periodic = 1;
  } else if (forms[0] != TOKEN_FORM_not_periodic && forms[1] != TOKEN_FORM_not_periodic) {
    for (int f : more)
      if (periodicForm(f) || f == TOKEN_FORM_closed) {
        *periodic = 1;
        break;
      }
  }
}

int gcCurve_w::putParamInRange(double* start, double* end) const {
  double range[2] = {0.0, 0.0};
  int periodic = 0;
  getEndParams(range, &periodic);
  if (!periodic) return 0;
  // The period runs from the curve's own start, which need not be 0.
  return mg_PutParamInRange(start, range[1], end, range[0]);
}
