// The Booleans that go to the kernel directly, each with its own options and
// its own rule for which pieces live on: the unite of face sets with a
// marker, trims by a surface and by a sheet, the generic Boolean with
// merging and the section by a sheet.
#include <vector>

#include "brep/gcBody_w.h"
#include "brep/gcFace_w.h"
#include "brep/gcSheet_w.h"
#include "geometry/gcSurface_w.h"
#include "geometry/gcTransf.h"
#include "kernel/api/nox_kernel.h"
#include "session/detail/gcListCalls.h"
#include "session/gcEntityList_c.h"
#include "session/gcKernelLock.h"
#include "session/gcTag.h"

namespace {

constexpr int kNoFaces = 10354;

// The body that owns a face or an edge; null for anything else.
gcBody_w* bodyOfKeep(gcTopEnt_w* keep) {
  const int tag = gc_tagOf(keep);
  int cls = 0, body = 0;
  if (tag == 0 || gc_kernelCall([&] { return PK_ENTITY_ask_class(tag, &cls); }) != KERR_ok)
    return nullptr;
  int code = KERR_bad_argument;
  if (cls == PK_CLASS_face) code = gc_kernelCall([&] { return PK_FACE_ask_body(tag, &body); });
  if (cls == PK_CLASS_edge) code = gc_kernelCall([&] { return PK_EDGE_ask_body(tag, &body); });
  return code == KERR_ok ? gc_wrap<gcBody_w>(body) : nullptr;
}

bool isFaceOrEdge(gcTopEnt_w* keep) {
  const int tag = gc_tagOf(keep);
  int cls = 0;
  if (tag == 0 || gc_kernelCall([&] { return PK_ENTITY_ask_class(tag, &cls); }) != KERR_ok)
    return false;
  return cls == PK_CLASS_face || cls == PK_CLASS_edge;
}

// BOPBYS of the target with the tool: the pieces into the caller's list, the
// kernel's failure code returned.
int boolean(int target, int tool, std::vector<int> options, const int data[3],
            gcEntityList_c* pieces, int* count) {
  const int nopts = static_cast<int>(options.size());
  int n = 0, ifail = 0;
  gc_kernelCall([&] { BOPBYS(&target, &tool, &nopts, options.data(), data, *pieces, &n, &ifail); });
  if (count) *count = ifail == 0 ? n : 0;
  return ifail;
}

// Every body of the list but keep is destroyed; the list is left empty.
void deleteAllBut(gcEntityList_c& list, gcBody_w* keep) {
  for (int i = 0; i < list.count(); ++i) {
    auto* body = static_cast<gcBody_w*>(list.getAt(i));
    if (body != keep && body != nullptr && body->isValid()) body->destroy(0);
  }
  list.destroy();
}

}  // namespace

utStatus_c gcBody_w::uniteWithMarker(gcBody_w* tool, gcTopEnt_w* marker, int /*ignored*/) {
  gcEntityList_c mine, theirs;
  if (getFaces(&mine) <= 0 || tool == nullptr || tool->getFaces(&theirs) <= 0)
    return utStatus_c(kNoFaces, utSeverityFailure);
  const int data[3] = {gc_tagOf(marker), 0, 0};
  gcEntityList_c results;
  int count = 0;
  const int ifail =
      boolean(gc_tagOf(mine.list()), gc_tagOf(theirs.list()),
              {BOOL_local, BOOL_unite, BOOL_merge}, data, &results, &count);
  if (ifail != 0 || count != 1) {
    // The target is one of the results when the kernel made several: it is
    // the caller's and lives on.
    deleteAllBut(results, this);
    return utStatus_c(kNoFaces, utSeverityFailure);
  }
  if (marker != nullptr && marker->isValid()) {
    const int m = gc_tagOf(marker);
    int ignoredFail = 0;
    gc_kernelCall([&] { MERGEN(&m, &ignoredFail); });
  }
  return utStatus_c();
}

gcBody_w* gcBody_w::trimBySurf(gcSurface_w* surface, gcTopEnt_w* keep, mgXform_c* xform,
                               gcEntityList_c* newFaces) {
  // A keep entity that is neither a face nor an edge cannot name a piece:
  // nothing is cut, so that no piece is left without an owner.
  if (!isFaceOrEdge(keep) || surface == nullptr) return nullptr;
  int cutter = gc_tagOf(surface), copy = 0;
  if (xform != nullptr) {
    int transf = 0;
    if (!gc_makeTransf(xform, &transf)) return nullptr;
    int ifail = 0, moved = 0;
    gc_kernelCall([&] {
      COPYEN(&cutter, &copy, &ifail);
      if (ifail == 0) APPTRA(&copy, &transf, &moved);
      DELENT(&transf, &ifail);
    });
    if (copy == 0 || moved != 0) {
      if (copy != 0) gc_kernelCall([&] { DELENT(&copy, &ifail); });
      return nullptr;
    }
    cutter = copy;
  }
  const int body = gc_tagOf(this);
  gcEntityList_c front, back, cutFaces;
  int sides = 0, ifail = 0;
  gc_kernelCall([&] { SECTBY(&body, &cutter, front, back, cutFaces, &sides, &ifail); });
  if (copy != 0) {
    int unused = 0;
    gc_kernelCall([&] { DELENT(&copy, &unused); });
  }
  if (ifail != 0) {
    deleteAllBut(front, this);
    deleteAllBut(back, this);
    return nullptr;
  }
  if (front.count() == 0 || back.count() == 0) return nullptr;
  gcBody_w* kept = bodyOfKeep(keep);
  if (kept == nullptr || (!front.hasEntity(kept) && !back.hasEntity(kept))) kept = this;
  if (newFaces != nullptr)
    for (int i = 0; i < cutFaces.count(); ++i)
      if (bodyOfKeep(cutFaces.getAt(i)) == kept) newFaces->add(cutFaces.getAt(i));
  deleteAllBut(front, kept);
  deleteAllBut(back, kept);
  // A keep entity lost in the cut names no piece: the body lives on, cut.
  return bodyOfKeep(keep) == kept ? kept : nullptr;
}

gcBody_w* gcBody_w::trimBySurfs(gcEntityList_c* surfaces, gcTopEnt_w* keep, mgXform_c* xform) {
  if (!isFaceOrEdge(keep) || surfaces == nullptr || surfaces->count() == 0) return nullptr;
  // A sheet of each surface, knitted into one.
  gcEntityList_c sheets;
  for (int i = 0; i < surfaces->count(); ++i) {
    gcSheet_w* sheet = nullptr;
    utStatus_c st =
        gcSheet_w::make(static_cast<gcSurface_w*>(surfaces->getAt(i)), 0, 0, nullptr, &sheet);
    if (!st.isEmpty() || sheet == nullptr) {
      sheets.deleteAll();
      return nullptr;
    }
    sheets.add(sheet);
  }
  utStatus_c knitStatus;
  gcBody_w* sheet = gcSheet_w::knit(sheets, &knitStatus);
  if (sheet == nullptr || !knitStatus.isEmpty()) {
    if (sheet != nullptr) sheet->destroy(0);
    return nullptr;
  }
  if (xform != nullptr && !sheet->applyXform(*xform)) {
    sheet->destroy(0);
    return nullptr;
  }
  gcEntityList_c pieces;
  const int data[3] = {0, 0, 0};
  int count = 0;
  const int ifail =
      boolean(gc_tagOf(this), gc_tagOf(sheet), {BOOL_subtract, BOOL_merge}, data, &pieces, &count);
  if (ifail != 0 || count < 2) {
    if (sheet->isValid()) sheet->destroy(0);
    deleteAllBut(pieces, this);
    return nullptr;
  }
  gcBody_w* kept = bodyOfKeep(keep);
  if (kept == nullptr || !pieces.hasEntity(kept)) kept = this;
  deleteAllBut(pieces, kept);
  return bodyOfKeep(keep) == kept ? kept : nullptr;
}

int gcBody_w::trimBySheet(gcBody_w* sheet, gcEntityList_c* pieces, int* failure) {
  gcEntityList_c scratch;
  gcEntityList_c* out = pieces != nullptr ? pieces : &scratch;
  const int data[3] = {0, 0, 0};
  int count = 0;
  const int ifail =
      boolean(gc_tagOf(this), gc_tagOf(sheet), {BOOL_subtract, BOOL_merge}, data, out, &count);
  if (failure) *failure = ifail;
  return ifail == 0 && count >= 2 ? 1 : 0;
}

int gcBody_w::performBoolean(int token, gcBody_w* tool, gcEntityList_c* pieces, int* failure) {
  gcEntityList_c scratch;
  gcEntityList_c* out = pieces != nullptr ? pieces : &scratch;
  const int data[3] = {0, 0, 0};
  int count = 0;
  const int ifail = boolean(gc_tagOf(this), gc_tagOf(tool), {token, BOOL_merge}, data, out, &count);
  if (failure) *failure = ifail;
  return ifail == 0 && count >= 1 ? 1 : 0;
}

int gcBody_w::sectionBodyBySheet(gcBody_w* sheet, int side, gcEntityList_c* pieces, int merge,
                                 gcEntityList_c* targets) {
  if (sheet == nullptr) return 0;
  if (side == 0 && !sheet->negate()) return 0;
  std::vector<int> options{BOOL_section};
  if (merge != 0) options.push_back(BOOL_merge);
  const int target =
      targets != nullptr && targets->count() > 0 ? gc_tagOf(targets->list()) : gc_tagOf(this);
  gcEntityList_c scratch;
  gcEntityList_c* out = pieces != nullptr ? pieces : &scratch;
  const int data[3] = {0, 0, 0};
  int count = 0;
  const int ifail = boolean(target, gc_tagOf(sheet), options, data, out, &count);
  return ifail == 0 && count >= 1 ? 1 : 0;
}

int gcBody_w::separateFaceSets(gcFace_w* seed, gcEntityList_c* edges, gcEntityList_c* firstSet,
                               gcEntityList_c* extra, gcEntityList_c* secondSet) {
  if (seed == nullptr || firstSet == nullptr) return 0;
  const int body = gc_tagOf(this), one = 1, seedTag = gc_tagOf(seed), nopts = 1,
            option = FSET_bounded;
  gcEntityList_c bounding;
  const int edgeList = edges != nullptr && edges->count() > 0 ? gc_tagOf(edges->list())
                                                               : gc_tagOf(bounding.list());
  int emptyList = 0;
  if (edgeList == 0) emptyList = gc_detail::listCreate(LIST_TYPE_tag);
  const int boundary = edgeList != 0 ? edgeList : emptyList;
  gcEntityList_c around, scratch, others;
  gcEntityList_c* second = extra != nullptr ? extra : &scratch;
  int ifail = 0;
  gc_kernelCall([&] {
    IDFSEN(&body, &one, &seedTag, &boundary, &nopts, &option, around, *second, others, &ifail);
  });
  if (emptyList != 0) gc_detail::listDelete(emptyList);
  if (ifail != 0 || around.count() == 0) {
    around.deleteListsInEntityList();
    others.deleteListsInEntityList();
    return 0;
  }
  around.extractList(0, firstSet);
  if (secondSet != nullptr && others.count() == 1) others.extractList(0, secondSet);
  // What remains of the outputs are lists of face lists: the inner lists go
  // with them, never the faces.
  around.deleteListsInEntityList();
  others.deleteListsInEntityList();
  return 1;
}
