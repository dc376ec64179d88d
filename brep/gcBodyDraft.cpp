// Drafting faces of a body: drafted surfaces about reference edges, or a
// taper about a plane.
#include <cmath>
#include <vector>

#include "brep/gcBody_w.h"
#include "brep/gcDraft.h"
#include "brep/gcEdge_w.h"
#include "brep/gcFace_w.h"
#include "kernel/api/nox_kernel.h"
#include "platform/mgBBox_c.h"
#include "platform/mgPlane_c.h"
#include "platform/mgPoint_c.h"
#include "platform/mgUnitVector_c.h"
#include "platform/mgVector_c.h"
#include "session/gcAttrib_w.h"
#include "session/gcEnvironment_c.h"
#include "session/gcFaceIdAttrib_w.h"
#include "session/gcKernelLock.h"
#include "session/gcSession.h"
#include "session/gcTag.h"

namespace {

// Below this a draft angle turns nothing.
const double kNoAngle = 1e-11;
// Stands beside the kernel's codes as a nonzero result, so callers that test for 0 take a
// self-intersecting face as failure.
const int kSelfIntersectingFace = 141;

// Keeps the order of the entities, so that entry i of the face tags still pairs with entry i of
// the edge tags.
template <class W>
std::vector<int> tagsOf(int n, W* const* ents) {
  std::vector<int> out(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) out[static_cast<std::size_t>(i)] = gc_tagOf(ents[i]);
  return out;
}

}  // namespace

// Drafts faces[i] about referenceEdges[i], so both arrays need count entries in matching order.
// Returns 0 on success, otherwise a nonzero code, unlike the members below, which return 1 for
// success.
int gc_installDraftIsoclines(int count, gcFace_w** faces, gcEdge_w** referenceEdges,
                             const mgUnitVector_c& direction, double angle, int check) {
  if (count <= 0 || faces == nullptr || referenceEdges == nullptr) return KERR_bad_argument;
  // The accuracy asked of the drafted surfaces: a ten-thousandth of the
  // reference edges' mean size, at least the matching tolerance.
  double sum = 0.0;
  for (int i = 0; i < count; ++i) {
    mgBBox_c box;
    if (referenceEdges[i] != nullptr && referenceEdges[i]->getBBox(&box)) sum += box.diagonalLength() / 2;
  }
  // Half diagonals of 10 and 20 give a sum of 30 and a tolerance of 0.0001 * 30 / 2 = 0.0015. A
  // null edge or one without a box adds nothing but still counts in the divisor; a mean below 0.01
  // falls to the 1e-6 floor.
  const double tol = std::max(0.0001 * sum / count, 1e-6);
  const std::vector<int> f = tagsOf(count, faces);
  const std::vector<int> e = tagsOf(count, referenceEdges);
  const double dir[3] = {direction.x(), direction.y(), direction.z()};
  const int code = gc_kernelCall(
      [&] { return PK_FACE_install_surfs_isocline(count, f.data(), e.data(), dir, angle, tol, check); });
  // The faces are examined only after the kernel call succeeded, and only when checking is on.
  if (code != 0 || check == 0) return code;
  for (int i = 0; i < count; ++i)
    if (faces[i]->isValid() && faces[i]->isSelfIntersecting()) return kSelfIntersectingFace;
  return 0;
}

// Tries three ways in turn: the caller's reference edges, edges found in the neutral plane, then a
// taper about that plane. A negligible angle counts as success before the other arguments are
// looked at.
int gcBody_w::draftBody(int count, const mgPoint_c& point, const mgUnitVector_c& direction,
                        gcFace_w** faces, gcEdge_w** referenceEdges, double angle) {
  if (std::abs(angle) < kNoAngle) return 1;
  if (count <= 0 || faces == nullptr) return 0;
  mgUnitVector_c draftDir = direction;
  // The sign moves into the direction, so the calls below get a positive angle: -5 along +z
  // becomes 5 along -z.
  if (angle < 0) {
    angle = -angle;
    draftDir = -direction;
  }
  const int check = gcEnvironment_c::get()->getBodyCheckingOn();
  if (referenceEdges != nullptr)
    return gc_installDraftIsoclines(count, faces, referenceEdges, draftDir, angle, check) == 0;

  // Each face turns about an edge of its own in the neutral plane, when
  // every face has one.
  const mgPlane_c neutral(point, direction);
  std::vector<gcEdge_w*> refs(static_cast<std::size_t>(count), nullptr);
  bool all = true;
  // Stops at the first face without an edge in the plane, since one such face sends the whole set
  // to the taper.
  for (int i = 0; i < count && all; ++i) {
    int n = 0;
    gcEdge_w** edges = nullptr;
    faces[i]->getEdges(&n, &edges);
    for (int k = 0; k < n && refs[static_cast<std::size_t>(i)] == nullptr; ++k)
      if (edges[k]->isOnPlane(neutral)) refs[static_cast<std::size_t>(i)] = edges[k];
    // Only the array goes; the edge kept in refs is still needed for the install.
    gc_MemoryFree(edges);
    all = refs[static_cast<std::size_t>(i)] != nullptr;
  }
  if (all) return gc_installDraftIsoclines(count, faces, refs.data(), draftDir, angle, check) == 0;

  const std::vector<int> f = tagsOf(count, faces);
  const double p[3] = {point.x(), point.y(), point.z()};
  const double d[3] = {draftDir.x(), draftDir.y(), draftDir.z()};
  int state = 0, ifail = 0;
  gc_kernelCall([&] { TAPFAS(&count, f.data(), p, d, &angle, &check, &state, &ifail); });
  return ifail == 0 ? 1 : 0;
}

// Drafts the neighbours across the face's edges, not the face itself, along the normal at a point
// inside it. Fails when no edge has a partner face.
int gcBody_w::draftExtrudedBody(gcFace_w* face, double angle) {
  if (std::abs(angle) < kNoAngle) return 1;
  if (face == nullptr) return 0;
  mgPoint_c at;
  mgVector_c normal;
  if (face->getAPointInside(&at, &normal) == 0) return 0;
  mgUnitVector_c draftDir(normal);
  if (angle < 0) {
    angle = -angle;
    draftDir = -draftDir;
  }
  int n = 0;
  gcEdge_w** edges = nullptr;
  face->getEdges(&n, &edges);
  std::vector<gcFace_w*> partners;
  std::vector<gcEdge_w*> refs;
  for (int i = 0; i < n; ++i) {
    gcFace_w* partner = face->getPartner(edges[i]);
    if (partner == nullptr) continue;
    // The side faces are no longer what a later Boolean could match.
    if (gcFaceIdAttrib_w::edgeSource_ad != nullptr)
      gcAttrib_w::destroyAllOnEntity(partner, gcFaceIdAttrib_w::edgeSource_ad);
    // Both lists grow together, so each partner stays paired with the edge it shares with the
    // face.
    partners.push_back(partner);
    refs.push_back(edges[i]);
  }
  gc_MemoryFree(edges);
  if (partners.empty()) return 0;
  const int check = gcEnvironment_c::get()->getBodyCheckingOn();
  return gc_installDraftIsoclines(static_cast<int>(partners.size()), partners.data(), refs.data(),
                                  draftDir, angle, check) == 0;
}
