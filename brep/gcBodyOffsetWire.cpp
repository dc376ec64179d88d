// The offset of a planar profile in its plane (z = 0): the profile is swept
// a little way up, the sweep offset by the distance, and the edges left in
// the plane are the offset profile. Going through a sweep lets the
// kernel's body offset grow and trim the neighbouring pieces as a wire
// offset must.
#include <algorithm>
#include <cmath>
#include <vector>

#include "brep/gcBody_w.h"
#include "brep/gcEdge_w.h"
#include "brep/gcFace_w.h"
#include "kernel/api/nox_kernel.h"
#include "kernel/api/tokens_local.h"
#include "platform/mgPlane_c.h"
#include "platform/mgVector_c.h"
#include "session/gcArrayKeeper_c.h"
#include "session/gcEntityArray_c.h"
#include "session/gcKernelLock.h"
#include "session/gcSession.h"
#include "session/gcTag.h"
#include "sweep/gcSweep.h"

namespace {

// The sweep must stand clear of the plane even for a zero distance.
constexpr double kMinSweep = 4e-6;
constexpr double kMinTolerance = 1e-6;
// The kernel's second success state of an offset.
constexpr int kOffsetStateAlso = 17013;
// Failure codes the offset may give without it being worth a report.
constexpr int kQuietFailure = 1037;
// The checks an offset sheet must pass: no self-intersection.
constexpr int kSheetCheck = 578;
constexpr int kCircle = 3002;

int bodyKind(int body) {
  int kind = 0, ifail = KERR_ok;
  gc_kernelCall([&] { ENBYTY(&body, &kind, &ifail); });
  return ifail == KERR_ok ? kind : 0;
}

std::vector<gcEdge_w*> edgesOf(gcBody_w* body) {
  int n = 0;
  gcEdge_w** edges = nullptr;
  body->getEdges(&n, &edges);
  gcArrayKeeper_c keep;
  keep.keep(edges);
  return edges ? std::vector<gcEdge_w*>(edges, edges + n) : std::vector<gcEdge_w*>();
}

// The first planar face of the edge's faces (at most two looked at).
gcFace_w* planarFaceOf(gcEdge_w* edge) {
  gcEntityArray_c faces;
  const int n = edge->getFaces(&faces);
  for (int i = 0; i < n && i < 2; ++i) {
    gcFace_w* f = gc_wrap<gcFace_w>(faces.array[i]);
    if (f->isPlanar()) return f;
  }
  return nullptr;
}

}  // namespace

gcBody_w* gcBody_w::offsetPlanarWire(gcBody_w* profile, double distance, int& reserved,
                                     int* edgeCount, gcEdge_w* edgeMap[], int* wasSheet,
                                     int* mappedCount) {
  reserved = 0;
  if (edgeCount) *edgeCount = 0;
  if (mappedCount) *mappedCount = 0;
  if (!profile || !std::isfinite(distance)) return nullptr;
  const std::vector<gcEdge_w*> inputs = edgesOf(profile);
  const int n = static_cast<int>(inputs.size());
  if (edgeCount) *edgeCount = n;
  if (edgeMap)
    for (int i = 0; i < n; ++i) {
      edgeMap[i] = nullptr;
      edgeMap[n + i] = inputs[static_cast<std::size_t>(i)];
    }
  const int kind = bodyKind(gc_tagOf(profile));
  if (wasSheet) *wasSheet = kind == TOKEN_BODY_wire ? 0 : 1;
  if (n == 0) return nullptr;

  mgVector_c up(0.0, 0.0, std::max(4.0 * std::fabs(distance), kMinSweep));
  gcBody_w* swept = nullptr;
  if (kind == TOKEN_BODY_wire)
    swept = gc_SweepOpenWire(profile, &up, nullptr, 0);
  else if (kind == TOKEN_BODY_sheet)
    swept = gc_GenericSweep(profile, &up, nullptr, nullptr, nullptr);
  if (!swept) return nullptr;

  // Each input edge's image at the foot of the sweep.
  const bool circles = n == 2 && inputs[0]->curveType() == kCircle &&
                       inputs[1]->curveType() == kCircle;
  std::vector<gcEdge_w*> matched(static_cast<std::size_t>(n), nullptr);
  const mgPlane_c base;  // z = 0
  for (gcEdge_w* e : edgesOf(swept)) {
    if (!e->isOnPlane(base)) continue;
    for (int i = 0; i < n; ++i) {
      std::size_t k = static_cast<std::size_t>(i);
      if (matched[k] || !gc_sameEdges(e, inputs[k], circles ? 1 : 0)) continue;
      matched[k] = e;
      break;
    }
  }

  int faceTag = 0, nfaces = 0;
  if (kind == TOKEN_BODY_sheet) {
    gcFace_w* face = nullptr;
    if (n == 1) {
      if (matched[0]) face = planarFaceOf(matched[0]);
    } else if (matched[0] && matched[1]) {
      gcEdge_w::getOneCommonFace(matched[0], matched[1], &face);
    }
    faceTag = gc_tagOf(face);
    nfaces = 1;
  }
  int body = gc_tagOf(swept), state = 0, ifail = KERR_ok;
  const double tolerance = std::max(0.01 * std::fabs(distance), kMinTolerance);
  // The face in the profile's plane is held there while the sides move, so
  // its edges become the offset profile.
  gc_kernelCall(
      [&] { OFFABY(&body, &distance, &nfaces, &faceTag, nullptr, &tolerance, &state, &ifail); });
  if (state == kOffsetStateAlso) state = LOCAL_state_ok;
  if (ifail != KERR_ok && ifail != kQuietFailure) gc_reportKernelError(ifail);
  bool ok = ifail == KERR_ok && state == LOCAL_state_ok;
  if (ok && kind == TOKEN_BODY_wire) ok = swept->genericCheck(kSheetCheck, nullptr) == 0;
  if (!ok) {
    swept->destroy(0);
    return nullptr;
  }

  // Edges the offset swallowed are no longer the images of their inputs.
  std::vector<gcEdge_w*> remaining = edgesOf(swept);
  for (gcEdge_w*& m : matched)
    if (m && std::find(remaining.begin(), remaining.end(), m) == remaining.end()) m = nullptr;
  if (edgeMap) {
    int mapped = 0;
    for (int i = 0; i < n; ++i) {
      edgeMap[i] = matched[static_cast<std::size_t>(i)];
      mapped += edgeMap[i] ? 1 : 0;
    }
    if (mappedCount) *mappedCount = mapped;
    return swept;
  }
  std::vector<gcEdge_w*> kept;
  for (gcEdge_w* m : matched)
    if (m) kept.push_back(m);
  gcBody_w* wire = kept.empty() ? nullptr
                                : makeEwire(static_cast<int>(kept.size()), kept.data(), nullptr,
                                            0, nullptr, nullptr, 0);
  if (mappedCount) *mappedCount = static_cast<int>(kept.size());
  swept->destroy(0);
  return wire;
}
