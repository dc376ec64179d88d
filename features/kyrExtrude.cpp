// Extrusion to end conditions: each end decides its depth, sweeps, ends the
// swept bodies at their faces or surfaces and drafts them; the second end
// runs against the direction and is united with the first.
#include "features/kyrExtrude.h"

#include <cmath>

#include "brep/gcBody_w.h"
#include "brep/gcEdge_w.h"
#include "brep/gcFace_w.h"
#include "brep/gcSheet_w.h"
#include "features/detail/kyrExtrudeSteps.h"
#include "features/gcEndSpec_c.h"
#include "geometry/gcSurface_w.h"
#include "platform/mgBBox_c.h"
#include "platform/mgXformMakers.h"
#include "platform/suObArray.h"
#include "session/gcEntityList_c.h"
#include "session/gcFaceIdentity.h"
#include "session/gcSurfaceIdRep_c.h"

using namespace extrude;

namespace {

// Up to next on a sheet trims the swept sheet along the target's imprint,
// which this library does not do yet: such an end is refused before
// anything is swept.
const char* const kUpToNextSheetMissing = "Up to next is not available for sheets";

utStatus_c failed(unsigned msg) { return utStatus_c(msg, utSeverityFailure); }

// Mid-plane without draft: the profiles stand half the depth back while
// they are swept once through their own place, and go back where they
// were afterwards (on failure too), so that a repeated extrusion of the
// same profiles makes the same body.
utStatus_c sweepAcrossProfiles(gcBody_w* target, gcEntityList_c* profiles,
                               mgUnitVector_c& direction, double depth, int* nesting,
                               gcEntityList_c* out, suObArray& ids, int end, gcEndSpec_c* spec,
                               gcBodyType bodyType) {
  const mgVector_c back = direction * (-0.5 * depth);
  const mgXform_c there = mg_TranslateXform(back);
  const mgXform_c home = mg_TranslateXform(-back);
  const int n = profiles->count();
  int moved = 0;
  for (; moved < n; ++moved)
    if (!static_cast<gcBody_w*>(profiles->getAt(moved))->applyXform(there)) break;
  utStatus_c status = failed(kMsgBodyLost);
  if (moved == n)
    status = target->makeMultiSweep(profiles, &direction, depth, nesting, out, ids, end, spec,
                                    bodyType);
  for (int i = 0; i < moved; ++i) static_cast<gcBody_w*>(profiles->getAt(i))->applyXform(home);
  return status;
}

// The end entity of types 4 and 5: a face's surface and body, or a bare
// surface; plane-like when its surface is a plane and the face stands for
// the whole of it (a solid's face, or the one face of a sheet).
struct EndEntity {
  gcFace_w* face = nullptr;
  gcSurface_w* surface = nullptr;
  gcBody_w* body = nullptr;
  bool planeLike = false;
};

EndEntity readEndEntity(gcEndSpec_c* spec, int end) {
  EndEntity e;
  gcTopEnt_w* ent = spec->getFace(end);
  if (ent == nullptr) return e;
  if (ent->isFace()) {
    e.face = static_cast<gcFace_w*>(ent);
    e.surface = e.face->getSurface();
    e.body = e.face->getBody();
    e.planeLike = e.surface != nullptr && e.surface->identity() == gcEnt_w::planeType() &&
                  e.body != nullptr && (e.body->isSolid() || e.body->getNumberFaces() == 1);
  } else if (ent->isType(gcEnt_w::surfaceType())) {
    e.surface = static_cast<gcSurface_w*>(ent);
    e.planeLike = e.surface->identity() == gcEnt_w::planeType();
  }
  return e;
}

bool behind(const mgPoint_c& p, const mgPoint_c& p0, const mgUnitVector_c& d) {
  const mgVector_c v = p - p0;
  return v.lengthSquared() > kLeastOffsetSq && v % d < 0;
}

// A single-ended up-to-face whose surface lies behind the profiles sweeps
// toward it.
void turnTowardSurface(const EndEntity& e, const mgPoint_c& p0, mgUnitVector_c& d) {
  if (e.surface == nullptr) return;
  if (e.body != nullptr && e.body->isSheet() && e.body->getNumberFaces() > 1) return;
  mgPoint_c start = p0, hit;
  if (!e.surface->getPointOnSurf(start, d, &hit) || !behind(hit, p0, d)) return;
  d = -d;
  mgPoint_c extreme;
  if (e.face != nullptr && e.face->findExtremePoint(d, &extreme, nullptr, nullptr) != nullptr &&
      behind(extreme, p0, d))
    d = -d;
}

// The depth of types 1, 2, 4 and 5; 0 when the direction leaves no depth.
utStatus_c computeDepth(gcBody_w* target, gcEntityList_c* profiles, const mgPoint_c& p0,
                        const mgUnitVector_c& d, gcEndSpec_c* spec, int cut, int end,
                        const EndEntity& e, double* depth) {
  const gcEndSpecType_e type = spec->getType(end);
  const double t = spec->getDistance(end);
  const bool toEntity = type == gcEndSpecUpToFace || type == gcEndSpecOffsetFromFace;
  *depth = 0.0;
  if (toEntity && e.planeLike) {
    if (!kyr_depthToPlane(e.surface, profiles, depth, d)) return failed(kMsgPlaneAlongDirection);
  } else {
    mgBBox_c box;
    if (toEntity && e.face != nullptr) kyr_getEndFaceBox(spec, end, cut, e.face, &box);
    if (toEntity && e.face == nullptr && e.surface != nullptr) {
      // A bare surface has no bounds of its own: its natural sheet's.
      gcSheet_w* sheet = nullptr;
      if (gcSheet_w::make(e.surface, 0, 0, nullptr, &sheet).isEmpty() && sheet != nullptr) {
        mgBBox_c own;
        if (sheet->getBBox(&own)) box.unite(own);
        sheet->destroy(0);
      }
    }
    if (target != nullptr) {
      mgBBox_c own;
      if (target->getBBox(&own)) {
        if (type != gcEndSpecThroughAll) own.grow(kBoxGrowth);
        if (type == gcEndSpecOffsetFromFace && t < 0) own.grow(-t);
        box.unite(own);
      }
    } else if (type == gcEndSpecThroughAll) {
      box.unite(spec->getModelBBox());
    }
    double t0 = 0.0, t1 = 0.0;
    if (box.limitRay(p0, d, t0, t1)) *depth = t1;
  }
  if (type == gcEndSpecOffsetFromFace && t < 0) *depth -= t;
  return utStatus_c();
}

// The start cap of a swept body: a solid's planar face at p0, a sheet's
// cap edge.
utStatus_c findCap(gcBody_w* body, const mgPoint_c& p0, const mgUnitVector_c& d,
                   gcBodyType bodyType, gcTopEnt_w** cap) {
  *cap = nullptr;
  if (bodyType == gcSolidBody) {
    mgPoint_c at = p0;
    mgUnitVector_c normal = d;
    *cap = body->getPlanarFace(&at, &normal);
    return *cap != nullptr ? utStatus_c() : failed(kMsgNoStartCap);
  }
  if (bodyType == gcSheetBody) {
    if (body->isSheet()) *cap = sheetCapEdge(body, p0, d);
    return *cap != nullptr ? utStatus_c() : failed(kMsgNoCapEdge);
  }
  return failed(kMsgNoStartCap);
}

gcSurfaceId_c* endIds(suObArray& ids, int k, int end) {
  auto* pair = static_cast<gcSurfaceId_c*>(ids.GetAt(k));
  return pair != nullptr ? &pair[end == 0 ? 1 : 0] : nullptr;
}

}  // namespace

namespace extrude {

utStatus_c kyr_extrudeOneWay(gcBody_w* target, gcEntityList_c* profiles, mgUnitVector_c d,
                             gcEndSpec_c* spec, int cut, int turnToward, int end, double* reach,
                             gcEntityList_c* out, int* nesting, suObArray& ids,
                             gcBodyType bodyType) {
  const gcEndSpecType_e type = spec->getType(end);
  const double t = spec->getDistance(end);
  if (spec->getType(0) == gcEndSpecMidPlane) {
    const double whole = spec->getDistance(0);
    if (spec->getDraftCheck(0))
      return kyr_sweepAndDraft(target, profiles, d, whole * 0.5, nesting, out, ids, end, spec,
                               bodyType);
    return sweepAcrossProfiles(target, profiles, d, whole, nesting, out, ids, end, spec,
                               bodyType);
  }
  if (type == gcEndSpecBlind || type == gcEndSpecBlindWithRef) {
    if (!(t >= kLeast)) return failed(kMsgBlindTooShort);
    return kyr_sweepAndDraft(target, profiles, d, t, nesting, out, ids, end, spec, bodyType);
  }
  if (type == gcEndSpecUpToNext) {
    if (target == nullptr) return failed(kMsgNoTargetForNext);
    if (bodyType == gcSheetBody) return utStatus_c(CString(kUpToNextSheetMissing), utSeverityFailure);
  }
  if (type != gcEndSpecThroughAll && type != gcEndSpecUpToNext && type != gcEndSpecUpToFace &&
      type != gcEndSpecOffsetFromFace)
    return failed(kMsgDepthTooSmall);

  const mgPoint_c p0 = referencePoint(profiles);
  EndEntity e;
  if (type != gcEndSpecThroughAll && type != gcEndSpecUpToNext) e = readEndEntity(spec, end);
  if (type == gcEndSpecUpToFace && turnToward) turnTowardSurface(e, p0, d);
  // Profiles parallel to an end plane are swept onto it: nothing to cut
  // off. A sheet's face ends the sweep by its bounds, not its plane, and
  // drafts and adjacent faces end otherwise.
  if (type == gcEndSpecUpToFace && e.planeLike && (e.face == nullptr || e.body->isSolid()) &&
      !spec->getDraftCheck(end) && !spec->getUseAdjacentFaces(end)) {
    const double onto = kyr_depthOntoParallelPlane(e.surface, profiles, d);
    if (onto > kLeast) {
      utStatus_c swept =
          kyr_sweepAndDraft(target, profiles, d, onto, nesting, out, ids, end, spec, bodyType);
      if (!swept.isEmpty()) return swept;
      for (int k = 0; k < out->count(); ++k) {
        auto* body = static_cast<gcBody_w*>(out->getAt(k));
        if (reach != nullptr) kyr_farthestEdgeHit(body, p0, d, reach);
        if (bodyType == gcSolidBody)
          if (gcSurfaceId_c* id = endIds(ids, k, end)) gc_assignTempIdsToBody(body, id);
      }
      return swept;
    }
  }
  double depth = 0.0;
  utStatus_c status = computeDepth(target, profiles, p0, d, spec, cut, end, e, &depth);
  if (!status.isEmpty()) return status;
  if (!(depth > kLeast)) return failed(kMsgDepthTooSmall);
  status = kyr_sweepAndDraft(target, profiles, d, depth, nesting, out, ids, end, spec, bodyType);
  if (!status.isEmpty() || type == gcEndSpecThroughAll) return status;

  for (int k = 0; k < out->count(); ++k) {
    auto* body = static_cast<gcBody_w*>(out->getAt(k));
    gcTopEnt_w* cap = nullptr;
    status = findCap(body, p0, d, bodyType, &cap);
    if (!status.isEmpty()) return status;
    gcBody_w* ended = nullptr;
    if (type == gcEndSpecUpToNext) {
      const int n = out->count();
      bool rowIsFree = true;
      for (int j = 0; nesting != nullptr && j < n; ++j)
        rowIsFree = rowIsFree && nesting[k * n + j] == 0;
      gcBody_w* swept = body;
      status = upToNextSolid(target, &swept, cap, p0, d, cut, rowIsFree ? 1 : 0);
      ended = swept;
      if (status.getSeverity() == utSeverityFailure) {
        if (!body->isValid()) out->setAt(k, nullptr);
        return status;
      }
      if (ended == nullptr) {
        if (!body->isValid()) out->setAt(k, nullptr);
        return failed(kMsgBodyLost);
      }
    } else {
      ended = trimAtEndEntity(body, spec, end, cap, p0, d, depth, bodyType);
      if (ended == nullptr) return failed(kMsgTrimFailed);
      if (reach != nullptr) kyr_farthestEdgeHit(ended, p0, d, reach);
    }
    // An attempt that ended a copy leaves the swept body behind.
    if (ended != body && body->isValid()) body->destroy(0);
    out->setAt(k, ended);
    if (bodyType == gcSolidBody) {
      if (gcSurfaceId_c* id = endIds(ids, k, end)) gc_assignTempIdsToBody(ended, id);
    }
  }
  return utStatus_c();
}

}  // namespace extrude

utStatus_c kyr_MakeExtrudedBody(gcBody_w* target, gcEntityList_c* profiles, mgUnitVector_c* dir,
                                gcEndSpec_c* spec, int cut, double* reach, gcEntityList_c* out,
                                int* nesting, suObArray& ids, gcBodyType bodyType) {
  if (out == nullptr) return failed(kMsgBodyLost);
  if (profiles == nullptr || profiles->count() == 0 || dir == nullptr || spec == nullptr ||
      ids.GetSize() < profiles->count())
    return failed(kMsgBodyLost);
  const mgUnitVector_c d = *dir;
  if (d.lengthSquared() < 0.5) return failed(kMsgBodyLost);

  utStatus_c status = kyr_extrudeOneWay(target, profiles, d, spec, cut, spec->getSingleEnd(), 0,
                                        reach, out, nesting, ids, bodyType);
  if (!status.isEmpty()) {
    out->deleteAll();
    return status;
  }
  const bool midPlane = spec->getType(0) == gcEndSpecMidPlane;
  if (spec->getSingleEnd() && !midPlane) return status;
  if (midPlane && !spec->getDraftCheck(0)) return status;

  gcEntityList_c second;
  double secondReach = 0.0;
  status = kyr_extrudeOneWay(target, profiles, -d, spec, cut, 0, 1, &secondReach, &second, nesting,
                             ids, bodyType);
  for (int i = 0; status.isEmpty() && i < out->count(); ++i) {
    auto* half = static_cast<gcBody_w*>(second.getAt(i));
    if (half == nullptr) {
      status = failed(kMsgBodyLost);
      break;
    }
    gcBody_w* tool = half;
    if (bodyType == gcSheetBody && half->isSheet()) {
      tool = static_cast<gcSheet_w*>(half)->makeReversedCopy();
      if (tool == nullptr) {
        status = failed(kMsgBodyLost);
        break;
      }
    }
    // The unite takes the tool whether or not it succeeds.
    if (tool == half) second.setAt(i, nullptr);
    int count = 0;
    if (!static_cast<gcBody_w*>(out->getAt(i))->unite(tool, &count, 1).isEmpty())
      status = failed(kMsgBodyLost);
  }
  second.deleteAll();
  if (!status.isEmpty()) out->deleteAll();
  return status;
}
