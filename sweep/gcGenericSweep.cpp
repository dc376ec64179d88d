// The linear sweep of a closed profile into a solid, with the side faces
// and end faces listed and the profile edges' identities passed on.
#include <memory>
#include <vector>

#include "brep/detail/gcEdgeIdCopies.h"
#include "brep/gcBody_w.h"
#include "brep/gcEdge_w.h"
#include "brep/gcFace_w.h"
#include "geometry/gcSurface_w.h"
#include "kernel/api/nox_kernel.h"
#include "platform/mgVector_c.h"
#include "session/gcAttrib_w.h"
#include "session/gcEntityList_c.h"
#include "session/gcEnvironment_c.h"
#include "session/gcFaceIdAttrib_w.h"
#include "session/gcKernelLock.h"
#include "session/gcPointerAttrib_w.h"
#include "session/gcSession.h"
#include "session/gcTag.h"
#include "session/gcTolerAttrib_w.h"
#include "sweep/detail/gcSweepEdgeKey.h"
#include "sweep/gcSweep.h"

namespace {

// A body's edges or faces as the kernel lists them, freed on the way out.
struct KernelTags {
  int n = 0;
  int* tags = nullptr;
  KernelTags() = default;
  KernelTags(const KernelTags&) = delete;
  KernelTags& operator=(const KernelTags&) = delete;
  ~KernelTags() { gc_MemoryFree(tags); }
};

void bodyEdges(gcBody_w* body, KernelTags* out) {
  const int b = gc_tagOf(body);
  if (gc_kernelCall([&] { return PK_BODY_ask_edges(b, &out->n, &out->tags); }) != KERR_ok)
    out->n = 0;
}

// The sheet edge (its tag) that copies each profile edge, 0 where none does.
// The sheet copies the profile's first face, keeping its structure, and so
// lists its edges in the face's order: with that face the profile's only
// one, sheet edge i copies profile edge i. A profile of more faces pairs by
// geometry: each sheet edge goes to the first profile edge not yet paired
// with the same curve type and ends (two circular edges share their end
// points, so only their mid points tell them apart).
std::vector<int> pairWithSheetEdges(gcBody_w* profile, const KernelTags& sheetEdges) {
  // Counted without tags: the profile's edges need none for this.
  int profileEdgeCount = 0;
  profile->getEdges(&profileEdgeCount, nullptr);
  if (profileEdgeCount == sheetEdges.n && profile->getNumberFaces() == 1)
    return std::vector<int>(sheetEdges.tags, sheetEdges.tags + sheetEdges.n);
  KernelTags profileEdges;
  bodyEdges(profile, &profileEdges);
  std::vector<int> paired(static_cast<std::size_t>(profileEdges.n), 0);
  std::vector<gcEdge_w*> mine(paired.size()), theirs(static_cast<std::size_t>(sheetEdges.n));
  for (std::size_t i = 0; i < mine.size(); ++i) mine[i] = gc_wrap<gcEdge_w>(profileEdges.tags[i]);
  for (std::size_t j = 0; j < theirs.size(); ++j) theirs[j] = gc_wrap<gcEdge_w>(sheetEdges.tags[j]);
  const bool mid = theirs.size() == 2 && mine.size() >= 2 &&
                   mine[0]->curveType() == PK_CLASS_circle &&
                   mine[1]->curveType() == PK_CLASS_circle;
  const std::vector<gc_detail::SweepEdgeKey> keys =
      gc_detail::sweepEdgeKeys(static_cast<int>(mine.size()), mine.data(), mid);
  const std::vector<gc_detail::SweepEdgeKey> sheetKeys =
      gc_detail::sweepEdgeKeys(static_cast<int>(theirs.size()), theirs.data(), mid);
  for (std::size_t j = 0; j < theirs.size(); ++j)
    for (std::size_t i = 0; i < mine.size(); ++i) {
      if (paired[i] != 0) continue;
      if (gc_detail::sameSweepEdges(sheetKeys[j], keys[i], mid)) {
        paired[i] = sheetEdges.tags[j];
        break;
      }
    }
  return paired;
}

// Whether any side face takes more than its edge's ids: a source surface or
// match data from a "SOURCEEDGE_ID", or a sketch tolerance to move. A body
// whose edges carry none of those (the usual case) gives all its side faces
// their ids in one step.
bool sidesTakeMoreThanIds(gcBody_w* body) {
  if (gcAttrib_w::getAllFromBody(body, gcFaceIdAttrib_w::edgeSource_ad, nullptr) != 0)
    return true;
  return gcEnvironment_c::get()->getPropergateSketchTol() &&
         gcAttrib_w::getAllFromBody(body, gcTolerAttrib_w::entToleranced_ad, nullptr) != 0;
}

// The surface of the source face that a "SOURCEEDGE_ID" of kind 7 on the
// edge names (the last one found), each such attribute rewritten as kind 8;
// null when there is none or one names a face the source lacks.
gcSurface_w* sourceSurface(gcEdge_w* edge, const gcBody_w* source) {
  if (source == nullptr || gcFaceIdAttrib_w::edgeSource_ad == nullptr) return nullptr;
  gcAttrib_w** attribs = nullptr;
  const int n = gcAttrib_w::getAllFromEntity(edge, gcFaceIdAttrib_w::edgeSource_ad, &attribs);
  gcSurface_w* found = nullptr;
  for (int i = 0; i < n; ++i) {
    auto* a = static_cast<gcPointerAttrib_w*>(attribs[i]);
    int* values = nullptr;
    const int nv = a->getIntValues(&values);
    if (nv >= 2 && values[1] == 7) {
      gcEnt_w* face =
          const_cast<gcBody_w*>(source)->getEntFromId(values[0], gcTopEnt_w::faceType());
      if (face == nullptr) {
        gc_MemoryFree(values);
        found = nullptr;
        break;
      }
      found = static_cast<gcFace_w*>(face)->getSurface();
      values[1] = 8;
      a->setIntValues(values, nv, 0);
    }
    gc_MemoryFree(values);
  }
  gcAttrib_w::freeAttribList(attribs);
  return found;
}

void setEdgeTolerance(gcEdge_w* edge, double tol) {
  const int e = gc_tagOf(edge);
  if (e == 0 || !(tol > 0)) return;
  int changed = 0, flag = -1, ifail = 0;
  gc_kernelCall([&] { SETLEN(&e, &tol, &changed, &flag, &ifail); });
  if (changed != 0) gc_kernelCall([&] { DELENT(&changed, &ifail); });
}

int resetEdgeTolerance(gcEdge_w* edge) {
  const int e = gc_tagOf(edge);
  int state = 0, ifail = 0;
  if (e != 0) gc_kernelCall([&] { RETLEN(&e, &state, &ifail); });
  return ifail == 0 ? state : 0;
}

// Puts a copy of the source surface under the side face swept from the edge,
// keeping the face's normal where it was. The edge and the one across the
// face take the sketch's tolerance first, so that the surface is accepted,
// and are made exact again afterwards where they can be.
void replaceSideSurface(gcFace_w* face, gcEdge_w* edge, gcSurface_w* source) {
  double tol = 0.0;
  gcTolerAttrib_w::getTolerance(edge, &tol);
  gcEdge_w* opposite = gcEdge_w::getOppositeEdgeInFace(edge, face);
  setEdgeTolerance(edge, tol);
  setEdgeTolerance(opposite, tol);
  gcSurface_w* copy = source->copy();
  gcSurface_w* current = face->getSurface();
  if (copy == nullptr || current == nullptr) {
    if (copy != nullptr) copy->destroy();
    return;
  }
  // Whether the face's normal runs with the new surface's: with the current
  // one (no opposite sense), turned when the two surfaces face apart.
  int agrees = face->oppositeSense() == 0 ? 1 : 0;
  if (gc_surfacesSameSense(current, copy, edge) == 0) agrees = 1 - agrees;
  // The kernel's sense counts the other way: 1 is a face against its surface.
  const int sense = agrees ? 0 : 1;
  const int f = gc_tagOf(face), old = gc_tagOf(current), fresh = gc_tagOf(copy);
  int ifail = 0;
  gc_kernelCall([&] { DETGEO(&f, &ifail); });
  if (ifail == 0) gc_kernelCall([&] { ATTGEO(&f, &fresh, &sense, &ifail); });
  if (ifail != 0) {
    copy->destroy();
    return;
  }
  if (resetEdgeTolerance(edge) == TOKEN_PRECISION_reset &&
      (opposite == nullptr || resetEdgeTolerance(opposite) == TOKEN_PRECISION_reset))
    gcTolerAttrib_w::clearTolerance(edge);
  // The detached surface belongs to nothing any more, whatever the resets
  // gave.
  gc_kernelCall([&] { DELENT(&old, &ifail); });
}

}  // namespace

gcBody_w* gc_GenericSweep(gcBody_w* profile, mgVector_c* vector, gcEntityList_c* sideFaces,
                          gcEntityList_c* endFaces, const gcBody_w* source) {
  if (profile == nullptr || vector == nullptr) return nullptr;
  gcBody_w* sheet = gc_makeSheetFromPlanarWire(profile, vector, nullptr);
  if (sheet == nullptr) return nullptr;

  // The sheet edge that copies each profile edge, for the side-face list
  // alone.
  KernelTags sheetEdges;
  std::vector<int> paired;
  if (sideFaces != nullptr) {
    bodyEdges(sheet, &sheetEdges);
    paired = pairWithSheetEdges(profile, sheetEdges);
  }

  gcFace_w* profileFace = sheet->getFirstFace();
  const int endMark = endFaces != nullptr ? endFaces->count() : 0;
  if (endFaces != nullptr) endFaces->add(profileFace);

  gcEntityList_c lateral, from;
  const int body = gc_tagOf(sheet);
  const double v[3] = {vector->x(), vector->y(), vector->z()};
  int n = 0, state = 0, ifail = 0;
  gc_kernelCall([&] {
    SWEENT(&body, v, static_cast<int*>(lateral), static_cast<int*>(from), &n, &state, &ifail);
  });
  if (ifail != 0 || state == SWEEP_state_invalid) {
    // The sheet was made for this sweep alone, and the profile face went
    // with it.
    sheet->destroy(0);
    if (endFaces != nullptr && endFaces->count() > endMark) endFaces->removeAt(endMark);
    return nullptr;
  }

  if (sideFaces != nullptr) {
    // Each list read once, in one kernel call: every read of a member would
    // be one.
    std::vector<int> faceTags(static_cast<std::size_t>(n > 0 ? n : 0));
    std::vector<int> edgeTags(faceTags.size());
    const int got = n > 0 ? lateral.getTags(n, faceTags.data()) : 0;
    const int gotFrom = n > 0 ? from.getTags(n, edgeTags.data()) : 0;
    const int swept = got < gotFrom ? got : gotFrom;
    if (!sidesTakeMoreThanIds(sheet)) {
      gc_propagateEdgeIdsToFaces(swept, edgeTags.data(), faceTags.data());
    } else {
      for (int k = 0; k < swept; ++k) {
        auto* face = gc_wrap<gcFace_w>(faceTags[static_cast<std::size_t>(k)]);
        auto* edge = gc_wrap<gcEdge_w>(edgeTags[static_cast<std::size_t>(k)]);
        if (gcSurface_w* surface = sourceSurface(edge, source))
          replaceSideSurface(face, edge, surface);
        edge->propagateEdgeIds(face, 1, nullptr, 0);
        gc_copySourceEdgeId(edge, face);
      }
    }
    // One entry per profile edge, put in one call. The sweep lists its
    // faces in the sheet's edge order, so the face of edge i is mostly the
    // i-th; where an edge had no face the rest are searched.
    std::vector<int> side(paired.size(), 0);
    for (std::size_t i = 0; i < paired.size(); ++i) {
      const int e = paired[i];
      if (e == 0) continue;
      if (i < static_cast<std::size_t>(swept) && edgeTags[i] == e) {
        side[i] = faceTags[i];
        continue;
      }
      for (int k = 0; k < swept; ++k)
        if (edgeTags[static_cast<std::size_t>(k)] == e) {
          side[i] = faceTags[static_cast<std::size_t>(k)];
          break;
        }
    }
    sideFaces->addTags(static_cast<int>(side.size()), side.data());
  }
  if (endFaces != nullptr) {
    endFaces->add(gc_findSweepEndFace(sheet, lateral, profileFace));
    gc_clearFaceEdgeAttribute(profileFace);
  }
  return sheet;
}
