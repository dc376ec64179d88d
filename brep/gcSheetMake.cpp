// Sheets from surfaces, rectangles and circles, and reversed copies.
#include <vector>

#include "brep/gcSheet_w.h"
#include "geometry/gcSurface_w.h"
#include "kernel/api/nox_kernel.h"
#include "platform/mgPoint_c.h"
#include "platform/mgUnitVector_c.h"
#include "session/detail/gcListCalls.h"
#include "session/gcKernelLock.h"
#include "session/gcTag.h"

namespace {

// Builds sheet bodies through kernel calls and hands each one back as a gcSheet_w wrapped round
// the new body's tag. The maker from a surface reports failure through a status and the IGES error
// entries, while the rectangle, circle and reversed-copy makers signal it with a null pointer
// alone. Point evaluation on a surface stands apart: its two public forms share one helper and
// return 0 for success and 1 for failure.
constexpr unsigned kSheetFailed = 10493;

// The reference direction is passed on as given; nothing here makes it square to the normal.
PK_AXIS2_sf_t basisOf(const mgPoint_c& centre, const mgUnitVector_c& normal,
                      const mgVector_c& reference) {
  PK_AXIS2_sf_t b{};
  for (int i = 0; i < 3; ++i) {
    b.location[i] = centre[i];
    b.axis[i] = normal[i];
    b.ref_direction[i] = reference[i];
  }
  return b;
}

// The kernel list belongs to the caller, which must delete it.
int realList(double a, double b) {
  const double v[2] = {a, b};
  return gc_detail::listOfReals(2, v);
}

}  // namespace

// The bounds are laid out as first-range low and high, then second-range low and high. The second
// pair stays at indices 2 and 3 even when only vBounded is set.
utStatus_c gcSheet_w::make(gcSurface_w* surface, int uBounded, int vBounded, double* bounds,
                           gcSheet_w** sheet) {
  if (sheet) *sheet = nullptr;
  const int source = gc_tagOf(surface);
  if (source == 0 || sheet == nullptr || ((uBounded || vBounded) && bounds == nullptr)) {
    setIgesErrorCount(1);
    setIgesErrorCode(0, KERR_null_argument);
    return utStatus_c(kSheetFailed, utSeverityFailure);
  }
  // CRBYGE takes its surface over, so the sheet is made round a copy.
  int copy = 0, ifail = 0;
  gc_kernelCall([&] { COPYEN(&source, &copy, &ifail); });
  // Both vectors grow in step, since the kernel pairs opts[i] with lists[i]. With only vBounded
  // set, n is 1 and the single pair is BYGE_second_range with bounds[2] and bounds[3].
  std::vector<int> opts, lists;
  if (ifail == 0 && uBounded) {
    opts.push_back(BYGE_range);
    lists.push_back(realList(bounds[0], bounds[1]));
  }
  if (ifail == 0 && vBounded) {
    opts.push_back(BYGE_second_range);
    lists.push_back(realList(bounds[2], bounds[3]));
  }
  int body = 0;
  if (ifail == 0) {
    const int n = static_cast<int>(opts.size());
    gc_kernelCall([&] { CRBYGE(&copy, &n, opts.data(), lists.data(), &body, &ifail); });
  }
  // Done before the failure test so that both outcomes release the lists.
  for (int list : lists) gc_detail::listDelete(list);
  if (ifail != 0 || body == 0) {
    // A separate code for the deletion keeps ifail intact for the error entry below.
    int unused = 0;
    if (copy != 0) gc_kernelCall([&] { DELENT(&copy, &unused); });
    setIgesErrorCount(1);
    setIgesErrorCode(0, ifail != 0 ? ifail : KERR_geometry_failure);
    return utStatus_c(kSheetFailed, utSeverityFailure);
  }
  *sheet = gc_wrap<gcSheet_w>(body);
  return utStatus_c();
}

gcSheet_w* gcSheet_w::makeRectangle(double width, double height, const mgPoint_c& centre,
                                    const mgUnitVector_c& normal,
                                    const mgUnitVector_c& xDirection) {
  const PK_AXIS2_sf_t basis = basisOf(centre, normal, xDirection);
  int body = 0;
  if (gc_kernelCall([&] { return PK_BODY_create_sheet_rectangle(width, height, &basis, &body); }) !=
      KERR_ok)
    return nullptr;
  return gc_wrap<gcSheet_w>(body);
}

gcSheet_w* gcSheet_w::makeCircle(double radius, mgPoint_c& centre, mgUnitVector_c& normal) {
  // Any direction square to the normal serves as the reference: the kernel
  // makes the one given square to the axis, and x or y cannot both lie
  // along it.
  const bool alongX = normal[0] * normal[0] > 0.5;
  // For the unit normal (0.8, 0.6, 0), 0.64 exceeds 0.5 and y is taken; for (0, 0, 1) it is x.
  const mgVector_c reference(alongX ? 0.0 : 1.0, alongX ? 1.0 : 0.0, 0.0);
  const PK_AXIS2_sf_t basis = basisOf(centre, normal, reference);
  int body = 0;
  if (gc_kernelCall([&] { return PK_BODY_create_sheet_circle(radius, &basis, &body); }) != KERR_ok)
    return nullptr;
  return gc_wrap<gcSheet_w>(body);
}

gcSheet_w* gcSheet_w::makeReversedCopy() {
  gcBody_w* copied = copy(0, 0);
  if (copied == nullptr) return nullptr;
  // A copy that cannot be reversed is destroyed here, as nobody else holds it.
  if (!copied->negate()) {
    copied->destroy(0);
    return nullptr;
  }
  return static_cast<gcSheet_w*>(copied);
}

int gcSheet_w::draftExtrudedSheet(const mgUnitVector_c& /*direction*/, const mgPoint_c& /*point*/,
                                  double /*angle*/) {
  return 0;
}

namespace {

int evaluate(gcSurface_w* surface, const double uv[2], double xyz[3], int order) {
  const int tag = gc_tagOf(surface);
  if (tag == 0 || uv == nullptr || xyz == nullptr) return 1;
  double values[12] = {0};
  double normal[3] = {0};
  const int want = 0;
  int ifail = 0;
  gc_kernelCall([&] { ENPOPS(&tag, &uv[0], &uv[1], &order, &order, &want, values, normal, &ifail); });
  if (ifail != 0) return 1;
  // Only the leading three values, the point, are handed out; on failure xyz keeps its old
  // contents.
  for (int i = 0; i < 3; ++i) xyz[i] = values[i];
  return 0;
}

}  // namespace

int gcSheet_w::paramPoint(gcSurface_w* surface, const double uv[2], double xyz[3]) {
  return evaluate(surface, uv, xyz, 1);
}

// Differs from paramPoint only in asking for order 0 instead of 1.
int gcSheet_w::paramPointOnly(gcSurface_w* surface, const double uv[2], double xyz[3]) {
  return evaluate(surface, uv, xyz, 0);
}
