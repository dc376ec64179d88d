// Local edits of a body in place: deleting and piercing faces, combining
// bodies, stretching, and imprinting planes and bodies.
#include "brep/gcBody_w.h"
#include "geometry/gcPlane_w.h"
#include "geometry/gcTransf.h"
#include "kernel/api/nox_kernel.h"
#include "platform/mgUnitVector_c.h"
#include "platform/mgXform_c.h"
#include "platform/suPtrArray.h"
#include "session/detail/gcKernelArrays.h"
#include "session/detail/gcKernelTemp.h"
#include "session/gcArrayKeeper_c.h"
#include "session/gcEntityArray_c.h"
#include "session/gcEntityList_c.h"
#include "session/gcKernelLock.h"
#include "session/gcSession.h"

#include <vector>

namespace {

// The failure a piece the kernel marks failed is reported with.
constexpr int kFailedPiece = 141;

// The kernel options of a face deletion.
std::vector<int> deletionOptions(int option) {
  // The two options that can split the body also pass DELFAS_pieces, so the caller must take the
  // option count from the vector: 2 here, 1 for plain healing.
  if (option == gcBody_w::gcBodyMendGrow) return {DELFAS_heal_grow, DELFAS_pieces};
  if (option == gcBody_w::gcBodyMendOrOpen) return {DELFAS_heal_or_open, DELFAS_pieces};
  return {DELFAS_heal};
}

int listTag(gcEntityList_c* list) { return list != nullptr ? gc_tagOf(list->list()) : 0; }

}  // namespace

// Returns 1 only when the kernel call succeeds and no piece after the first is marked failed. A
// kernel error goes to *failure, or is reported when failure is null; *failure is left untouched
// on success, so the caller should set it beforehand.
int gcBody_w::deleteFaces(gcEntityList_c* faces, gcBodyMendOption option, int* failure,
                          gcEntityList_c* pieces) {
  const std::vector<int> opts = deletionOptions(option);
  const int nopts = static_cast<int>(opts.size());
  const int faceList = listTag(faces);
  gcEntityList_c bodies, states;
  int nbodies = 0, ifail = 0;
  gc_kernelCall([&] { DELFAS(&faceList, &nopts, opts.data(), bodies, &nbodies, states, &ifail); });
  if (ifail != 0) {
    if (failure != nullptr) {
      *failure = ifail;
    } else {
      gc_reportKernelError(ifail);
    }
    return 0;
  }
  const int n = bodies.count();
  if (pieces != nullptr) {
    pieces->append(&bodies);
  } else {
    // Entry 0 is skipped here and in the state check below; only the further pieces are surplus
    // when the caller gave no list for them.
    for (int i = 1; i < n; ++i)
      if (auto* extra = static_cast<gcBody_w*>(bodies.getAt(i))) extra->destroy(0);
  }
  // The pieces are handed over or destroyed before their states are read, which works because
  // states are looked up by position and not through the bodies. A caller that passed pieces
  // therefore holds them even when 0 is returned for a failed one.
  const int stateList = gc_tagOf(states.list());
  for (int i = 1; i < n; ++i) {
    int state = 0, pos = i + 1, one = 1, f = 0;
    gc_kernelCall([&] { GTINLI(&stateList, &pos, &one, &state, &f); });
    if (f == 0 && state == BODY_state_failed) {
      if (failure != nullptr) *failure = kFailedPiece;
      return 0;
    }
  }
  return 1;
}

// Options other than the two tested here are refused with 0 before the kernel is called. The
// kernel's arrays of bodies and grown faces are not passed on, so the caller learns only whether
// the deletion succeeded.
int gcBody_w::deleteFaces2(gcEntityList_c* faces, gcBodyMendOption option) {
  if (option != gcBodyMendHeal && option != gcBodyMendGrow) return 0;
  PK_FACE_delete_o_t opts;
  opts.heal = option == gcBodyMendHeal ? FACE_heal_grow : FACE_heal_loops;
  opts.allow_pieces = option == gcBodyMendGrow ? 1 : 0;
  const int n = faces != nullptr ? faces->count() : 0;
  std::vector<int> tags;
  for (int i = 0; i < n; ++i) tags.push_back(gc_tagOf(faces->getAt(i)));
  int nbodies = 0, ngrown = 0;
  int* bodies = nullptr;
  int* grown = nullptr;
  const PK_ERROR_code_t code = gc_kernelCall([&] {
    return PK_FACE_delete(n, tags.data(), &opts, &nbodies, &bodies, &ngrown, &grown);
  });
  gcArrayKeeper_c keepBodies(bodies), keepGrown(grown);
  return code == KERR_ok ? 1 : 0;
}

// Gives one entity list per group of laminar edges; *count is the number of groups, not of edges,
// and stays 0 on failure.
void gcBody_w::findLaminaEdges(int* count, suPtrArray* groups) {
  if (count != nullptr) *count = 0;
  const int body = tag();
  int n = 0;
  int* counts = nullptr;
  int* edges = nullptr;
  const PK_ERROR_code_t code =
      gc_kernelCall([&] { return PK_BODY_find_laminar_edges(body, &n, &counts, &edges); });
  gcArrayKeeper_c keepCounts(counts), keepEdges(edges);
  if (code != KERR_ok || n <= 0) return;
  if (count != nullptr) *count = n;
  // The edges of all groups lie end to end in one array, with counts giving each length. For
  // counts {4, 3}, group 0 starts at 0 and group 1 at 4.
  int at = 0;
  for (int g = 0; g < n; ++g) {
    // Allocated as an array of one, so whoever takes the group from groups must release it with
    // delete[].
    auto* group = new gcEntityList_c[1];
    group->addTags(counts[g], edges + at);
    at += counts[g];
    if (groups != nullptr) {
      groups->Add(group);
    } else {
      delete[] group;
    }
  }
}

// Pierces the faces one by one and stops at the first refusal. Faces before it stay pierced, so 0
// does not mean that the body is unchanged.
int gcBody_w::removefaces(gcEntityList_c& faces) {
  const int n = faces.count();
  for (int i = 0; i < n; ++i) {
    const int face = gc_tagOf(faces.getAt(i));
    int ifail = 0;
    gc_kernelCall([&] { PIERCE(&face, &ifail); });
    if (ifail != 0) return 0;
  }
  return 1;
}

// Hands other to the first region of this body that is not solid, and looks no further once one is
// found. Gives 0 when either body has no tag or no such region exists.
int gcBody_w::combine(gcBody_w* other) {
  const int body = tag(), into = gc_tagOf(other);
  if (body == 0 || into == 0) return 0;
  gcEntityArray_c regions;
  int n = 0;
  return gc_kernelCall([&] {
    if (PK_BODY_ask_regions(body, &n, regions.address()) != KERR_ok) return 0;
    for (int i = 0; i < n; ++i) {
      PK_LOGICAL_t solid = 1;
      // A region that cannot be queried is passed over like a solid one.
      if (PK_REGION_is_solid(regions.array[i], &solid) != KERR_ok || solid) continue;
      return PK_REGION_combine_bodies(regions.array[i], 1, &into) == KERR_ok ? 1 : 0;
    }
    return 0;
  });
}

// Scales along the axes of frame instead of the world's, by chaining three transforms: into the
// frame, scale, and back. With scales {2, 1, 1, 1} the body doubles along the frame's first axis
// only. A missing body or null scales changes nothing and still gives 1.
int gcBody_w::applyNonUniformStretch(const mgXform_c& frame, double* scales, double tolerance) {
  const int body = tag();
  if (body == 0 || scales == nullptr) return 1;
  int toFrame = 0, fromFrame = 0;
  gc_makeTransf(&frame, &toFrame);
  const mgXform_c inverse = frame.inverse();
  gc_makeTransf(&inverse, &fromFrame);
  gc_detail::KernelTemp keepTo(toFrame), keepFrom(fromFrame);
  PK_TRANSF_sf_t sf{};
  // scales must hold four values, as the fourth fills the last diagonal entry of the 4x4 matrix;
  // the other entries stay zero from the initialisation.
  for (int i = 0; i < 4; ++i) sf.matrix[i][i] = scales[i];
  int scale = 0, scaled = 0, whole = 0;
  gc_kernelCall([&] {
    PK_TRANSF_create(&sf, &scale);
    PK_TRANSF_transform(fromFrame, scale, &scaled);
    PK_TRANSF_transform(scaled, toFrame, &whole);
    PK_BODY_transform(body, whole, tolerance);
  });
  gc_detail::KernelTemp keepScale(scale), keepScaled(scaled), keepWhole(whole);
  return 1;
}

// Imprints the curve over its whole interval and returns the number of new edges. 0 can mean a
// failure or an imprint that made no edge.
int gcBody_w::imprintCurve(gcCurve_w* curve, gcEntityList_c* newEdges, int* faceCount,
                           gcEntityList_c* newFaces) {
  const int body = tag(), c = gc_tagOf(curve);
  if (faceCount != nullptr) *faceCount = 0;
  int ne = 0, nf = 0;
  int* edges = nullptr;
  int* faces = nullptr;
  const PK_ERROR_code_t code = gc_kernelCall([&] {
    PK_INTERVAL_t interval{{0.0, 0.0}};
    // An unreadable interval becomes an error code, so the single check after the call covers both
    // steps.
    if (PK_CURVE_ask_interval(c, &interval) != KERR_ok) return static_cast<int>(KERR_bad_argument);
    return PK_BODY_imprint_curve(body, c, interval, &ne, &edges, &nf, &faces);
  });
  gcArrayKeeper_c keepEdges(edges), keepFaces(faces);
  if (code != KERR_ok) return 0;
  if (newEdges != nullptr) newEdges->addTags(ne, edges);
  if (newFaces != nullptr) newFaces->addTags(nf, faces);
  if (faceCount != nullptr) *faceCount = nf;
  return ne;
}

// Imprints all curves along one direction in a single kernel call and returns the number of edges.
// With a null newEdges only the count is asked for, and no edge array is requested.
int gcBody_w::imprintCurves(int n, gcCurve_w** curves, mgUnitVector_c& direction,
                            gcEdge_w*** newEdges) {
  if (newEdges != nullptr) *newEdges = nullptr;
  const int body = tag();
  if (n <= 0 || curves == nullptr) return 0;
  std::vector<int> tags;
  for (int i = 0; i < n; ++i) tags.push_back(gc_tagOf(curves[i]));
  const double d[3] = {direction.x(), direction.y(), direction.z()};
  int count = 0;
  int* edges = nullptr;
  const PK_ERROR_code_t code = gc_kernelCall([&] {
    return PK_BODY_imprint_curves_vector(body, n, tags.data(), d, 1e-7, &count,
                                         newEdges != nullptr ? &edges : nullptr);
  });
  if (code != KERR_ok) return 0;
  if (newEdges != nullptr && count > 0) {
    // The caller frees one kernel array of wrappers.
    *newEdges = gc_detail::wrapperArray<gcEdge_w>(count, edges);
    // The count must match the array the caller receives, so it drops to 0 when the wrappers
    // cannot be made, although the imprint itself has been done.
    if (*newEdges == nullptr) count = 0;
  }
  gc_detail::freeKernelArray(edges);
  return count;
}

// The result is a success flag and the number of edges goes to *edgeCount, unlike in imprintCurve.
// *edgeCount is not written on failure.
int gcBody_w::imprintPlane(gcPlane_w* plane, double value, int* edgeCount,
                           gcEntityList_c* newEdges) {
  const int body = tag(), surface = gc_tagOf(plane);
  int n = 0;
  int* edges = nullptr;
  const PK_ERROR_code_t code =
      gc_kernelCall([&] { return PK_BODY_imprint_plane(body, surface, value, &n, &edges); });
  gcArrayKeeper_c keeper(edges);
  if (code != KERR_ok) return 0;
  if (edgeCount != nullptr) *edgeCount = n;
  if (newEdges != nullptr && n > 0) newEdges->addTags(n, edges);
  return 1;
}

// The tool goes to the kernel first and this body second, as the target. The list cut only
// receives an output of the call and is dropped.
int gcBody_w::imprintAbody(gcBody_w* tool, int& count, gcEntityList_c& first,
                           gcEntityList_c& second) {
  const int target = tag(), from = gc_tagOf(tool);
  const int nopts = 1, opt = IMPRINT_tool;
  gcEntityList_c cut;
  int ifail = 0;
  gc_kernelCall(
      [&] { IMPRNT(&from, &target, &nopts, &opt, first, second, &count, cut, &ifail); });
  return ifail == 0 ? 1 : 0;
}
