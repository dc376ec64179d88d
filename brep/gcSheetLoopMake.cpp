// Sheets from a surface and loops of SP-curves, with the tolerance search
// over the kernel's sheet maker, the precision reset of straight
// parameter-space edges and the B-surface rebuild.
#include "brep/gcSheetLoops.h"
#include "brep/gcSheet_w.h"

#include "geometry/gcSpcurve_w.h"
#include "geometry/gcSurface_w.h"
#include "kernel/api/nox_kernel.h"
#include "session/detail/gcKernelTemp.h"
#include "session/detail/gcListCalls.h"
#include "session/gcEntityList_c.h"
#include "session/gcKernelLock.h"
#include "session/gcTag.h"

#include <algorithm>
#include <vector>

namespace {

constexpr unsigned kSheetFailed = 10493;

// The search: the default tolerance, the bounds it starts between (the
// lower one also the kernel's minimum), the growth while no upper bound is
// known, the bisection weight, and the tries.
constexpr double kDefaultTolerance = 3e-8;
constexpr double kLowerStart = 1e-8;
constexpr double kUpperStart = 1e32;
constexpr double kGrowth = 2.0;
constexpr double kBisect = 0.5;
constexpr int kTries = 20;
// The precision reset: sheets of at most this many edges, edges whose
// precision exceeds this.
constexpr int kResetMaxEdges = 100;
constexpr double kResetAbove = 5e-9;
constexpr bool kRebuildBsurf = true;
// The sheet-making switch of the kernel, on for the maker's duration.
constexpr int kSheetSwitch = 12;

constexpr int kLoopsRebuildFailed = -60;
constexpr int kTriesUsedUp = -70;

const int kOptions[3] = {TSFA_close_gaps, TSFA_check_sheet, TSFA_search};

void setSwitch(int value) {
  const double unused = 0.0;
  int ifail = KERR_ok;
  gc_kernelCall([&] { SEINTP(&kSheetSwitch, &value, &unused, &ifail); });
}

// Holds the sheet-making switch on for a scope.
class SheetSwitch {
 public:
  SheetSwitch() { setSwitch(1); }
  ~SheetSwitch() { setSwitch(0); }
  SheetSwitch(const SheetSwitch&) = delete;
  SheetSwitch& operator=(const SheetSwitch&) = delete;
};

// Loops rebuilt on a surface copy, deleted with the scope.
struct RebuiltLoops {
  gcSurface_w* surface = nullptr;
  gcEntityList_c loops;
  RebuiltLoops() = default;
  RebuiltLoops(const RebuiltLoops&) = delete;
  RebuiltLoops& operator=(const RebuiltLoops&) = delete;
  ~RebuiltLoops() { clear(); }
  void clear() {
    gc_deleteSheetSpcurveLoops(loops);
    gc_detail::deleteEntity(gc_tagOf(surface));
    surface = nullptr;
  }
};

// An edge whose curve is a straight line of parameter space: an SP-curve
// of order 2 with two control points.
bool straightInParameterSpace(int edge) {
  int curve = 0;
  if (gc_kernelCall([&] { return PK_EDGE_ask_curve(edge, &curve); }) != KERR_ok || curve == 0)
    return false;
  PK_CLASS_t cls = 0;
  gc_kernelCall([&] { return PK_ENTITY_ask_class(curve, &cls); });
  if (cls != PK_CLASS_spcurve) return false;
  int coords = 0, knots = 0, dim = 0, order = 0, count = 0, periodic = 0, ifail = KERR_ok;
  gc_kernelCall([&] { OUSPCU(&curve, &coords, &dim, &order, &count, &knots, &periodic, &ifail); });
  gc_detail::deleteEntity(coords);
  gc_detail::deleteEntity(knots);
  return ifail == KERR_ok && order == 2 && count == 2;
}

// Resets the precision of the sheet's laminar straight parameter-space
// edges; the sheet is kept only when it still checks clean, else the
// backup taken before replaces it. 0, or 1 when no backup could be made.
int resetPrecisions(gcSheet_w** sheet) {
  int n = 0;
  PK_ENTITY_t* edges = nullptr;
  const int body = gc_tagOf(*sheet);
  if (gc_kernelCall([&] { return PK_BODY_ask_edges(body, &n, &edges); }) != KERR_ok) return 0;
  std::vector<int> all(edges, edges + n);
  if (edges) gc_kernelCall([&] { return PK_MEMORY_free(edges); });
  if (n > kResetMaxEdges) return 0;
  gcBody_w* backup = (*sheet)->copy(1, 0);
  if (backup == nullptr) return 1;
  for (int e : all) {
    PK_EDGE_type_t type{};
    if (gc_kernelCall([&] { return PK_EDGE_ask_type(e, &type); }) != KERR_ok ||
        type.kind != TOKEN_EDGE_laminar)
      continue;
    double precision = 0.0;
    int ifail = KERR_ok;
    gc_kernelCall([&] { OUTLEN(&e, &precision, &ifail); });
    if (ifail != KERR_ok || precision <= kResetAbove || !straightInParameterSpace(e)) continue;
    int status = 0;
    gc_kernelCall([&] { return PK_EDGE_reset_precision(e, &status); });
  }
  int tolerated = 0;
  if ((*sheet)->igesCheck(0, tolerated) > 0) {
    (*sheet)->destroy(1);
    *sheet = static_cast<gcSheet_w*>(backup);
  } else {
    backup->destroy(1);
  }
  return 0;
}

}  // namespace

utStatus_c gcSheet_w::make(gcSurface_w* surface, gcEntityList_c& loops, gcSheet_w** sheet,
                           int kernelFlag, double tolerance, int retry, int keepPrecision) {
  if (sheet) *sheet = nullptr;
  setIgesErrorCount(0);
  if (gc_tagOf(surface) == 0 || sheet == nullptr) {
    setIgesErrorCode(0, KERR_null_argument);
    setIgesErrorCount(1);
    return utStatus_c(kSheetFailed, utSeverityFailure);
  }
  double t = tolerance > 0.0 ? tolerance : kDefaultTolerance;
  const int nopts = retry ? 3 : 2;
  const int tries = retry ? kTries : 1;
  SheetSwitch sheetSwitch;

  RebuiltLoops first;
  int code = KERR_ok, state = 0, made = 0;
  if (retry && !gc_makeSheetSpcurveLoops(surface, loops, &first.surface, first.loops))
    code = kLoopsRebuildFailed;
  double lower = kLowerStart, upper = kUpperStart;
  for (int attempt = 1; code == KERR_ok && attempt <= tries; ++attempt) {
    RebuiltLoops again;
    gcSurface_w* on = surface;
    int loopList = gc_tagOf(loops.list());
    if (attempt > 1) {
      if (!gc_makeSheetSpcurveLoops(first.surface, first.loops, &again.surface, again.loops)) {
        code = kLoopsRebuildFailed;
        break;
      }
      on = again.surface;
      loopList = gc_tagOf(again.loops.list());
    }
    const int s = gc_tagOf(on);
    int body = 0, ifail = KERR_ok;
    gc_kernelCall([&] {
      CRTSFA(&s, &kernelFlag, &loopList, &t, &kLowerStart, &nopts, kOptions, &body, &state,
             &ifail);
    });
    if (state == TSFA_made_closed) state = TSFA_made;
    code = ifail;
    const bool searching = state >= TSFA_lower && state <= TSFA_raise_check;
    if (!retry || ifail != KERR_ok || !searching) {
      made = body;
      break;
    }
    gc_detail::deleteEntity(body);
    if (state == TSFA_lower) upper = std::min(upper, t);
    else lower = std::max(lower, t);
    t = upper == kUpperStart ? kGrowth * t : kBisect * (lower + upper);
    if (attempt == tries) state = kTriesUsedUp;
  }
  first.clear();

  long entries = 0;
  if (state != TSFA_made && state != 0) setIgesErrorCode(entries++, state);
  if (code != KERR_ok) setIgesErrorCode(entries++, code);
  setIgesErrorCount(entries);
  if (code != KERR_ok || made == 0) {
    gc_detail::deleteEntity(made);
    return utStatus_c(kSheetFailed, utSeverityFailure);
  }
  *sheet = gc_wrap<gcSheet_w>(made);
  if (state != TSFA_made) return utStatus_c(kSheetFailed, utSeverityFailure);
  if (!keepPrecision && resetPrecisions(sheet) != 0)
    return utStatus_c(kSheetFailed, utSeverityFailure);
  if (kRebuildBsurf && gc_rebuildSheetAsBsurf(sheet) != 0)
    return utStatus_c(kSheetFailed, utSeverityFailure);
  return utStatus_c();
}

gcEntityList_c* gcSheet_w::initMake() { return new gcEntityList_c(); }

void gcSheet_w::addMakeData(gcEntityList_c* makeData, int n, gcSpcurve_w** curves) {
  if (makeData == nullptr || n < 1 || curves == nullptr) return;
  const int list = gc_detail::listCreate(LIST_TYPE_tag);
  if (list == 0) return;
  std::vector<int> tags;
  for (int i = 0; i < n; ++i) tags.push_back(gc_tagOf(curves[i]));
  gc_detail::listPutTags(list, 0, n, tags.data());
  makeData->addTags(1, &list);
}

utStatus_c gcSheet_w::finishMake(gcEntityList_c* makeData, gcSurface_w* surface,
                                 gcSheet_w** sheet) {
  if (makeData == nullptr) {
    if (sheet) *sheet = nullptr;
    return utStatus_c(kSheetFailed, utSeverityFailure);
  }
  utStatus_c status = make(surface, *makeData, sheet, 1, 0.0, 0, 0);
  makeData->deleteListsInEntityList();
  makeData->destroy();
  delete makeData;
  return status;
}
