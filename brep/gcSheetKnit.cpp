// Knitting sheets that share their edges: into one sheet (knit, knit0) or,
// over a series of calls that must converge, into a solid (makeSolid).
#include <vector>

#include "brep/gcSheet_w.h"
#include "kernel/api/nox_kernel.h"
#include "session/detail/gcListCalls.h"
#include "session/gcEntityList_c.h"
#include "session/gcKernelLock.h"
#include "session/gcTag.h"

namespace {

constexpr unsigned kPatternFailed = 10494, kKnitFailed = 10495, kKnitOpen = 10496,
                   kNotConverging = 10294;
constexpr int kSeriesStart = 32768;

// The knit series: the free edges left by the last knit and how many knits
// the series has made. Process-wide and unguarded, as the callers run one
// series at a time.
int gLastCount = kSeriesStart;
int gCalls = 0;

void resetSeries() {
  gLastCount = kSeriesStart;
  gCalls = 0;
}

// Holds the tag lists that CRKNPA fills, owned by whoever holds the struct. Releasing zeroes them,
// so a second release does nothing, but code survives it and can still be read.
struct Pattern {
  int first = 0, second = 0, reverse = 0, unpaired = 0, nUnpaired = 0, code = 0;
  void release() {
    for (int list : {first, second, reverse, unpaired})
      if (list != 0) gc_detail::listDelete(list);
    first = second = reverse = unpaired = 0;
  }
};

Pattern pattern(int list) {
  Pattern p;
  gc_kernelCall([&] {
    CRKNPA(&list, &p.first, &p.second, &p.reverse, &p.unpaired, &p.nUnpaired, &p.code);
  });
  return p;
}

// The validity test lets the same sheet be reached through several lists, or after a knit has
// consumed it, without being destroyed twice.
void destroyTag(int tag) {
  if (tag != 0 && gc_wrap<gcBody_w>(tag)->isValid()) gc_wrap<gcBody_w>(tag)->destroy(0);
}

void destroyMembers(int list) {
  const int n = gc_detail::listCount(list);
  for (int i = 1; i <= n; ++i) destroyTag(gc_detail::listTagAt(list, i));
}

void negateMembers(int list) {
  const int n = gc_detail::listCount(list);
  for (int i = 1; i <= n; ++i) gc_wrap<gcBody_w>(gc_detail::listTagAt(list, i))->negate();
}

// Every sheet of the list but keep destroyed (dead ones skipped).
void destroyAllBut(gcEntityList_c& sheets, gcBody_w* keep) {
  for (int i = 0; i < sheets.count(); ++i)
    if (sheets.getAt(i) != keep) destroyTag(gc_tagOf(sheets.getAt(i)));
}

// The receiver must delete the others list; count is what the series in makeSolid compares from
// call to call.
struct Knit {
  int state = 0, others = 0, count = 0, code = 0;
};

Knit knitPairs(int option, int target, const Pattern& p) {
  Knit k;
  const int one = 1;
  gc_kernelCall([&] {
    KNITEN(&option, &target, &p.first, &p.second, &one, &k.state, &k.others, &k.count, &k.code);
  });
  return k;
}

// The sheets the knit left apart are sheets of the caller's list too.
void destroyOthers(Knit& k) {
  if (k.others == 0) return;
  destroyMembers(k.others);
  gc_detail::listDelete(k.others);
  k.others = 0;
}

}  // namespace

// On success only the first sheet survives, holding the result. After a pattern or knit failure
// every sheet is destroyed, the first included, and null is returned.
gcBody_w* gcSheet_w::knit(gcEntityList_c& sheets, utStatus_c* status) {
  gcBody_w* first = static_cast<gcBody_w*>(sheets.getAt(0));
  if (first == nullptr) {
    if (status) *status = utStatus_c(kPatternFailed, utSeverityFailure);
    return nullptr;
  }
  Pattern p = pattern(gc_tagOf(sheets.list()));
  // A first sheet found among the unpaired ones has nothing to be knitted to, so it is returned as
  // it is, with status not written.
  const bool alone = p.code == 0 && gc_detail::listSearch(p.unpaired, gc_tagOf(first)) != 0;
  if (p.code == 1048 || alone) {
    p.release();
    destroyAllBut(sheets, first);
    return first;
  }
  if (p.code != 0) {
    p.release();
    if (status) *status = utStatus_c(kPatternFailed, utSeverityFailure);
    destroyAllBut(sheets, nullptr);
    return nullptr;
  }
  // Must come before the knit, which joins the sheets as they are then oriented, and before the
  // release, which drops the list.
  negateMembers(p.reverse);
  Knit k = knitPairs(KNIT_sheet, gc_tagOf(first), p);
  p.release();
  if (k.code != 0) {
    if (status) *status = utStatus_c(kKnitFailed, utSeverityFailure);
    destroyAllBut(sheets, nullptr);
    return nullptr;
  }
  destroyOthers(k);
  destroyAllBut(sheets, first);
  first->eraseSeams();
  return first;
}

// Unlike knit, a successful call destroys none of the sheets left apart. A pattern failure
// destroys every sheet, while a knit failure leaves them to the caller.
gcBody_w* gcSheet_w::knit0(gcEntityList_c& sheets, gcEntityList_c& unpaired, int& firstIndex,
                           utStatus_c* status, int& code) {
  code = 0;
  firstIndex = sheets.count();
  Pattern p = pattern(gc_tagOf(sheets.list()));
  if (p.unpaired != 0) {
    for (int i = 1; i <= gc_detail::listCount(p.unpaired); ++i)
      unpaired.add(gc_wrap<gcTopEnt_w>(gc_detail::listTagAt(p.unpaired, i)));
  }
  for (int i = 0; i < sheets.count(); ++i)
    if (!unpaired.hasEntity(sheets.getAt(i))) {
      // The target is the first sheet not in unpaired: with A, B, C and only A unpaired,
      // firstIndex is 1. If all are unpaired it stays at sheets.count().
      firstIndex = i;
      break;
    }
  if (p.code != 0) {
    // Code 1048 also gives null here, but is passed on as it is and leaves status alone, whereas
    // knit answers it with the first sheet.
    code = p.code == 1048 ? 1048 : static_cast<int>(kPatternFailed);
    if (p.code != 1048 && status) *status = utStatus_c(kPatternFailed, utSeverityFailure);
    p.release();
    destroyAllBut(sheets, nullptr);
    return nullptr;
  }
  negateMembers(p.reverse);
  gcBody_w* target = static_cast<gcBody_w*>(sheets.getAt(firstIndex));
  Knit k = knitPairs(KNIT_sheet, gc_tagOf(target), p);
  p.release();
  if (k.code != 0) {
    code = static_cast<int>(kKnitFailed);
    if (status) *status = utStatus_c(kKnitFailed, utSeverityFailure);
    return nullptr;
  }
  if (k.others != 0) gc_detail::listDelete(k.others);
  return target;
}

utStatus_c gcSheet_w::makeSolid(int /*unused*/, int firstOnly, gcEntityList_c& sheets,
                                gcBody_w** body, int& count, gcEntityList_c* outList,
                                int callIndex) {
  // An index of 1 or less starts a new series; higher ones continue with the count and number of
  // knits kept from the call before.
  if (callIndex <= 1) resetSeries();
  if (body) *body = nullptr;
  count = 0;
  gcEntityList_c firstAlone;
  if (firstOnly && sheets.count() > 0) firstAlone.add(sheets.getAt(0));
  Pattern p = pattern(gc_tagOf((firstOnly ? firstAlone : sheets).list()));
  // What a failed or stopped series leaves behind goes: the pattern's
  // lists, the caller's out list, and every sheet (destroy skips the dead).
  auto cleanup = [&] {
    for (int list : {p.first, p.second})
      if (list != 0) gc_detail::listDelete(list);
    // Zeroed so that the release below does not delete these two lists again.
    p.first = p.second = 0;
    if (outList) outList->destroy();
    destroyMembers(p.reverse);
    destroyMembers(p.unpaired);
    p.release();
    destroyAllBut(sheets, nullptr);
  };
  if (p.code != 0) {
    const int code = p.code;
    cleanup();
    if (code == KERR_knit_not_sheets) return utStatus_c(kKnitOpen, utSeverityFailure);
    setIgesErrorCount(1);
    setIgesErrorCode(0, code);
    resetSeries();
    return utStatus_c(kPatternFailed, utSeverityFailure);
  }
  negateMembers(p.reverse);
  // The knit's target is the body owning the first paired edge, which need not be the first sheet
  // of the list.
  int target = 0;
  const int firstEdge = gc_detail::listTagAt(p.first, 1);
  gc_kernelCall([&] { return PK_EDGE_ask_body(firstEdge, &target); });
  Knit k = knitPairs(KNIT_solid, target, p);
  if (k.code != 0) {
    setIgesErrorCount(1);
    setIgesErrorCode(0, k.code);
    resetSeries();
    cleanup();
    return utStatus_c(kKnitFailed, utSeverityFailure);
  }
  if (outList && k.others != 0) {
    outList->destroy();
    for (int i = 1; i <= gc_detail::listCount(k.others); ++i)
      outList->add(gc_wrap<gcTopEnt_w>(gc_detail::listTagAt(k.others, i)));
  }
  if (k.others != 0) gc_detail::listDelete(k.others);
  count = k.count;
  // The first three knits may raise the count; from the fourth on a rise ends the series. After
  // counts of 12, 8 and 10, an 11 stops it, while another 10 goes on.
  if (k.count > gLastCount && gCalls > 2) {
    resetSeries();
    cleanup();
    return utStatus_c(kNotConverging, utSeverityFailure);
  }
  gLastCount = k.count;
  ++gCalls;
  p.release();
  if (k.state == KNIT_closed) {
    gcBody_w* knitted = gc_wrap<gcBody_w>(target);
    // finishSolid gets the pointer's address and may change it, so body is set only afterwards,
    // whatever the status.
    utStatus_c st = finishSolid(&knitted, 0);
    if (body) *body = knitted;
    resetSeries();
    return st;
  }
  if (k.state == KNIT_open) {
    // An open result is reported as a failure yet hands out the body. The series state is kept, so
    // a call with a higher callIndex can carry on; the other kKnitOpen returns leave body null.
    if (body) *body = gc_wrap<gcBody_w>(target);
    return utStatus_c(kKnitOpen, utSeverityFailure);
  }
  cleanup();
  return utStatus_c(kKnitOpen, utSeverityFailure);
}
