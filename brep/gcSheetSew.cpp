// Sewing sheets into solids (or into larger sheets) with a growing gap
// width, and finishing what the sewing closed.
#include <algorithm>
#include <vector>

#include "brep/gcSheet_w.h"
#include "kernel/api/nox_kernel.h"
#include "session/detail/gcListCalls.h"
#include "session/gcEntityList_c.h"
#include "session/gcEnvironment_c.h"
#include "session/gcKernelLock.h"
#include "session/gcTag.h"

namespace {

constexpr unsigned kFaultsLeft = 10493, kSewFailed = 10495;
constexpr int kDefaultTries = 2, kIterateTries = 3;
constexpr double kIterateFactor = 5.0, kDefaultGap = 2.5e-5;
// Kernel failures after which no wider try can help.
constexpr int kSewRefused = 5055, kSewBadBodies = 1041;

// Faults a finished solid may keep.
bool tolerated(int fault) {
  switch (fault) {
    case 13803: case 13804: case 13805: case 13808: case 13827: case 13816: return true;
    default: return false;
  }
}

int kindOf(int body) {
  int kind = 0, ifail = 0;
  gc_kernelCall([&] { ENBYTY(&body, &kind, &ifail); });
  return ifail == 0 ? kind : 0;
}

void destroyTag(int tag) {
  if (tag != 0 && gc_wrap<gcBody_w>(tag)->isValid()) gc_wrap<gcBody_w>(tag)->destroy(0);
}

// One sewing's results as the kernel handed them out.
struct SewResults {
  std::vector<int> copies;
  PK_ENTITY_t* sewn = nullptr;
  int nSewn = 0;
  PK_ENTITY_t* unsewn = nullptr;
  int nUnsewn = 0;
  PK_ENTITY_t* third = nullptr;
  int nThird = 0;
  void free() {
    gc_freeSewResults(copies.empty() ? nullptr : copies.data(), static_cast<int>(copies.size()),
                      sewn, nSewn, unsewn, nUnsewn, third, nThird);
    *this = SewResults();
  }
  void releaseArrays() {
    PK_MEMORY_free(sewn);
    PK_MEMORY_free(unsewn);
    PK_MEMORY_free(third);
    sewn = unsewn = third = nullptr;
  }
};

// Sews the bodies (consumed when anything results) at the width.
int sewOnce(std::vector<int>& bodies, int wantSolid, double width, SewResults* r) {
  r->copies = bodies;
  const PK_BODY_sew_bodies_o_t o{3, SEW_method_standard, 0, 1, 1,
                                 wantSolid ? SEW_result_solids : SEW_result_sheets};
  return gc_kernelCall([&] {
    return PK_BODY_sew_bodies(static_cast<int>(bodies.size()), bodies.data(), width, &o,
                              &r->nSewn, &r->sewn, &r->nUnsewn, &r->unsewn, &r->nThird,
                              &r->third);
  });
}

// Copies of the bodies; false (with the copies made so far deleted) when
// one cannot be copied.
bool copyAll(const std::vector<int>& bodies, std::vector<int>* copies) {
  copies->clear();
  for (int b : bodies) {
    int c = 0, ifail = 0;
    gc_kernelCall([&] { COPYEN(&b, &c, &ifail); });
    if (ifail != 0 || c == 0) {
      for (int done : *copies) destroyTag(done);
      copies->clear();
      return false;
    }
    copies->push_back(c);
  }
  return true;
}

std::vector<int> tagsOfList(gcEntityList_c& sheets) {
  std::vector<int> tags;
  for (int i = 0; i < sheets.count(); ++i) tags.push_back(gc_tagOf(sheets.getAt(i)));
  return tags;
}

// The sewn bodies then the unsewn into out, as many as fit; those that do
// not fit are deleted, so that nothing is left without an owner.
void fillOut(const SewResults& r, gcBody_w** out, int capacity, int* sewnCount, int* unsewnCount,
             int* solids) {
  int placed = 0;
  *sewnCount = *unsewnCount = *solids = 0;
  auto place = [&](int tag, int* counter) {
    if (out != nullptr && placed < capacity) {
      out[placed++] = gc_wrap<gcBody_w>(tag);
      ++*counter;
    } else {
      destroyTag(tag);
    }
  };
  for (int i = 0; i < r.nSewn; ++i) {
    if (kindOf(r.sewn[i]) == TOKEN_BODY_solid) ++*solids;
    place(r.sewn[i], sewnCount);
  }
  for (int i = 0; i < r.nUnsewn; ++i) place(r.unsewn[i], unsewnCount);
}

// The finish of every body out holds of the kind (0: sheets) at [0, n).
utStatus_c finishAll(gcBody_w** out, int n, int solidsOnly, int restore) {
  utStatus_c last;
  for (int i = 0; i < n; ++i) {
    const int kind = kindOf(gc_tagOf(out[i]));
    if (solidsOnly ? kind != TOKEN_BODY_solid : kind != TOKEN_BODY_sheet) continue;
    last = gcSheet_w::finishSolid(&out[i], restore);
  }
  return last;
}

}  // namespace

void gc_freeSewResults(int* copies, int nCopies, int* sewn, int nSewn, int* unsewn, int nUnsewn,
                       int* third, int nThird) {
  if (nSewn > 0 || nUnsewn > 0) {
    // The copies went into the results.
    for (int i = 0; i < nSewn; ++i) destroyTag(sewn[i]);
    for (int i = 0; i < nUnsewn; ++i) destroyTag(unsewn[i]);
    for (int i = 0; i < nThird; ++i) {
      int tag = third[i], ifail = 0;
      if (tag != 0) gc_kernelCall([&] { DELENT(&tag, &ifail); });
    }
  } else {
    for (int i = 0; i < nCopies; ++i) destroyTag(copies[i]);
  }
  PK_MEMORY_free(sewn);
  PK_MEMORY_free(unsewn);
  PK_MEMORY_free(third);
}

utStatus_c gcSheet_w::finishSolid(gcBody_w** body, int restoreTolerances) {
  if (body == nullptr || *body == nullptr) return utStatus_c(kFaultsLeft, utSeverityFailure);
  gcBody_w* processed = *body;
  gcBody_w* backup = processed->copy(1, 0);
  gcBody_w* result = processed;
  // The widened tolerances that let the edges meet are taken back; a body
  // whose edges cannot go back is worse than the one before, which wins.
  // Wrappers hold no data, so any body answers the sheet's member.
  if (restoreTolerances && static_cast<gcSheet_w*>(processed)->restoreTolerances() != 0 &&
      backup != nullptr)
    result = backup;
  bool untolerated = false, apart = false;
  if (result == processed) {
    processed->simplify();
    processed->eraseSeams();
    if (processed->isSolid()) {
      // The full check: lumps (13827) and open shells (13816) are found only
      // by its structure and shell parts.
      const int tag = gc_tagOf(processed), most = 1000, nopts = 0;
      int faults = 0, faulty = 0, extra = 0, n = 0, ifail = 0;
      gc_kernelCall(
          [&] { CHCKEN(&tag, &most, &nopts, nullptr, &faults, &faulty, &extra, &n, &ifail); });
      std::vector<int> tokens(static_cast<std::size_t>(std::max(n, 0)));
      if (ifail == 0 && n > 0) gc_detail::listGetInts(faults, 1, n, tokens.data());
      for (int list : {faults, faulty, extra})
        if (list != 0) gc_detail::listDelete(list);
      for (int fault : tokens) {
        if (fault == 13812 || fault == 13829) continue;  // harmless findings
        if (fault == 13816 && backup != nullptr) result = backup;
        apart = apart || fault == 13827;
        if (!tolerated(fault)) {
          untolerated = true;
          setIgesErrorCount(1);
          setIgesErrorCode(0, fault);
        }
      }
    }
  }
  if (apart && result == processed) {
    // A solid of several lumps becomes its first lump. The others have no
    // owner once split off (the caller gets one body), so they go rather
    // than stay in the part unreachable.
    int tag = gc_tagOf(processed), n = 0, others = 0, ifail = 0;
    gc_kernelCall([&] { SPLTEN(&tag, &n, &others, &ifail); });
    if (others != 0) {
      const int count = gc_detail::listCount(others);
      for (int i = 1; i <= count; ++i) destroyTag(gc_detail::listTagAt(others, i));
      gc_detail::listDelete(others);
    }
  }
  if (result == backup) {
    processed->destroy(0);
  } else if (backup != nullptr) {
    backup->destroy(0);
  }
  *body = result;
  return untolerated ? utStatus_c(kFaultsLeft, utSeverityFailure) : utStatus_c();
}

int gcSheet_w::CopySheetList(gcEntityList_c& sheets, gcEntityList_c& copies, int check) {
  int faulty = 0;
  for (int i = 0; i < sheets.count(); ++i) {
    int b = gc_tagOf(sheets.getAt(i)), c = 0, ifail = 0;
    gc_kernelCall([&] { COPYEN(&b, &c, &ifail); });
    // A sheet that cannot be copied leaves the copies short: the caller is
    // told as for a faulty copy, never given an incomplete set as sound.
    if (ifail != 0 || c == 0) return 1;
    gcBody_w* copied = gc_wrap<gcBody_w>(c);
    copies.add(copied);
    if (check && copied->check() > 0) faulty = 1;
  }
  return faulty;
}

int gcSheet_w::CopySheetListToArray(gcEntityList_c& sheets, gcBody_w** array) {
  for (int i = 0; i < sheets.count(); ++i) {
    int b = gc_tagOf(sheets.getAt(i)), c = 0, ifail = 0;
    gc_kernelCall([&] { COPYEN(&b, &c, &ifail); });
    if (ifail != 0) return ifail;
    array[i] = gc_wrap<gcBody_w>(c);
  }
  return 0;
}

int gcSheet_w::DeleteSheetArray(gcBody_w** array, int n) {
  for (int i = 0; array != nullptr && i < n; ++i)
    if (array[i] != nullptr && array[i]->isValid()) array[i]->destroy(0);
  return 0;
}

utStatus_c gcSheet_w::makeSolidBySewing(gcEntityList_c& sheets, int wantSolid, gcBody_w** out,
                                        int& unsewnCount, int& sewnCount, double width,
                                        double factor, int tries) {
  const int capacity = sewnCount;
  sewnCount = unsewnCount = 0;
  if (tries <= 0) tries = kDefaultTries;
  const std::vector<int> originals = tagsOfList(sheets);
  SewResults r;
  int solids = 0;
  bool any = false;
  for (int attempt = 0; attempt < tries; ++attempt, width *= factor) {
    r.free();
    sewnCount = unsewnCount = 0;
    std::vector<int> copies;
    if (!copyAll(originals, &copies)) return utStatus_c(kSewFailed, utSeverityFailure);
    const int code = sewOnce(copies, wantSolid, width, &r);
    if (code == kSewRefused || code == kSewBadBodies || (code != 0 && wantSolid)) {
      r.free();
      return utStatus_c(kSewFailed, utSeverityFailure);
    }
    solids = 0;
    for (int i = 0; i < r.nSewn; ++i)
      if (kindOf(r.sewn[i]) == TOKEN_BODY_solid) ++solids;
    any = r.nSewn + r.nUnsewn > 0;
    if (solids > 0 || (!wantSolid && any)) break;
  }
  if (wantSolid && solids == 0) {
    r.free();
    return utStatus_c(kSewFailed, utSeverityFailure);
  }
  if (!wantSolid && !any) {
    r.free();
    return utStatus_c(kSewFailed, utSeverityFailure);
  }
  fillOut(r, out, capacity, &sewnCount, &unsewnCount, &solids);
  r.releaseArrays();
  return wantSolid ? finishAll(out, sewnCount, 1, 0) : finishAll(out, sewnCount + unsewnCount, 0, 0);
}

utStatus_c gcSheet_w::iterateSolidBySewing(gcEntityList_c& sheets, int wantSolid, int capacity,
                                           gcBody_w** out, int& sewnCount, int& unsewnCount,
                                           gcBody_w** firstOut, int& firstSewnCount,
                                           int& firstUnsewnCount) {
  sewnCount = unsewnCount = firstSewnCount = firstUnsewnCount = 0;
  double width = gcEnvironment_c::get()->getUserTolerances().getInitGapBoundWidth();
  if (!(width >= 1e-8 && width <= 0.1)) width = kDefaultGap;
  std::vector<int> bodies;
  if (!copyAll(tagsOfList(sheets), &bodies)) return utStatus_c(kSewFailed, utSeverityFailure);
  SewResults r;
  int solids = 0;
  bool any = false;
  for (int attempt = 0; attempt < kIterateTries; ++attempt, width *= kIterateFactor) {
    const int code = sewOnce(bodies, wantSolid, width, &r);
    if (code == kSewRefused || code == kSewBadBodies || (code != 0 && wantSolid)) {
      // Bodies not consumed by a refused sewing are still ours to delete.
      for (int b : bodies) destroyTag(b);
      r.releaseArrays();
      return utStatus_c(kSewFailed, utSeverityFailure);
    }
    solids = 0;
    for (int i = 0; i < r.nSewn; ++i)
      if (kindOf(r.sewn[i]) == TOKEN_BODY_solid) ++solids;
    any = r.nSewn + r.nUnsewn > 0;
    if (attempt == 0) {
      // The first try's results, as copies, for the caller to compare.
      std::vector<int> first(r.sewn, r.sewn + r.nSewn);
      first.insert(first.end(), r.unsewn, r.unsewn + r.nUnsewn);
      std::vector<int> copies;
      if (!copyAll(first, &copies)) {
        r.free();
        return utStatus_c(kSewFailed, utSeverityFailure);
      }
      for (std::size_t i = 0; i < copies.size(); ++i) {
        if (firstOut != nullptr && static_cast<int>(i) < capacity) {
          firstOut[i] = gc_wrap<gcBody_w>(copies[i]);
          ++(static_cast<int>(i) < r.nSewn ? firstSewnCount : firstUnsewnCount);
        } else {
          destroyTag(copies[i]);
        }
      }
    }
    if (solids > 0 || (!wantSolid && any)) break;
    if (attempt + 1 < kIterateTries) {
      // The next try sews what this one made.
      bodies.assign(r.sewn, r.sewn + r.nSewn);
      bodies.insert(bodies.end(), r.unsewn, r.unsewn + r.nUnsewn);
      r.releaseArrays();
      r = SewResults();
    }
  }
  if ((wantSolid && solids == 0) || (!wantSolid && !any)) {
    r.free();
    return utStatus_c(kSewFailed, utSeverityFailure);
  }
  fillOut(r, out, capacity, &sewnCount, &unsewnCount, &solids);
  r.releaseArrays();
  // The finish's verdict is the caller's: a solid left with faults is no
  // success.
  return wantSolid ? finishAll(out, sewnCount, 1, 1) : finishAll(out, sewnCount + unsewnCount, 0, 1);
}
