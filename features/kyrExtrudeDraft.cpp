// Sweeping one end and drafting what was swept. A draft that fails on a
// body swept past its end face is repaired by cutting the body back just
// beyond where the end meets it and drafting the shorter body again.
#include <cmath>

#include "brep/gcBody_w.h"
#include "brep/gcEdge_w.h"
#include "brep/gcFace_w.h"
#include "brep/gcSheet_w.h"
#include "features/detail/kyrExtrudeSteps.h"
#include "features/gcEndSpec_c.h"
#include "geometry/gcPlane_w.h"
#include "geometry/gcSurface_w.h"
#include "kernel/api/nox_kernel.h"
#include "session/gcEntityList_c.h"
#include "session/gcKernelLock.h"
#include "session/gcTag.h"

namespace extrude {

namespace {

utStatus_c failed(unsigned msg) { return utStatus_c(msg, utSeverityFailure); }

// The draft angle of the end as the body's draft takes it: a single-ended
// extrusion drafts both halves by end 0's values.
double draftAngle(gcEndSpec_c* spec, int end) {
  const int from = spec->getSingleEnd() ? 0 : end;
  double angle = spec->getAngle(from);
  if (spec->getDraftDir(from) == 0) angle = -angle;
  return angle;
}

bool insideAnother(const int* nesting, int row, int n) {
  if (nesting == nullptr) return false;
  for (int j = 0; j < n; ++j)
    if (nesting[row * n + j] == -1) return true;
  return false;
}

void addReversedIds(gcEntityList_c* out) {
  for (int i = 0; i < out->count(); ++i)
    static_cast<gcBody_w*>(out->getAt(i))
        ->doForAllFacesIf(kyr_faceAddReversedFromEdgeId, nullptr, nullptr, nullptr);
}

// IMPRNT of the entity on the body (one option, an end entity on a body):
// the new edges on the body into edges. 0 on a kernel failure.
int imprintOnBody(gcTopEnt_w* entity, gcBody_w* body, gcEntityList_c* edges) {
  const int first = gc_tagOf(entity), second = gc_tagOf(body);
  const int nopts = 1, opt = IMPRINT_on_face;
  gcEntityList_c onEntity, onBody, vertices;
  int count = 0, ifail = 0;
  gc_kernelCall([&] {
    IMPRNT(&first, &second, &nopts, &opt, onEntity, onBody, &count, vertices, &ifail);
  });
  if (ifail != 0) return 0;
  edges->append(&onBody);
  return 1;
}

// Where the end meets the body: the new edges of an imprint of the end.
int endEdges(gcBody_w* target, gcBody_w* body, gcEndSpec_c* spec, int end,
             gcEntityList_c* edges) {
  const gcEndSpecType_e type = spec->getType(end);
  if (type == gcEndSpecUpToNext) return target != nullptr && imprintOnBody(target, body, edges);
  gcTopEnt_w* ent = spec->getFace(end);
  if (ent == nullptr) return 0;
  gcSurface_w* surface = ent->isFace() ? static_cast<gcFace_w*>(ent)->getSurface()
                                       : static_cast<gcSurface_w*>(ent);
  if (surface == nullptr) return 0;
  if (!ent->isFace() || static_cast<gcFace_w*>(ent)->isPlanar()) {
    if (surface->identity() != gcEnt_w::planeType()) return 0;
    return body->imprintPlane(static_cast<gcPlane_w*>(surface), kBoxGrowth, nullptr, edges);
  }
  auto* face = static_cast<gcFace_w*>(ent);
  if (!imprintOnBody(face, body, edges)) return 0;
  if (edges->count() == 0 && surface->identity() == gcEnt_w::cylinderType()) {
    // The face may end short of the body: its whole cylinder meets it.
    if (gcBody_w* sheet = sheetOfFaceOnUVBox(face)) {
      const int ok = imprintOnBody(sheet, body, edges);
      sheet->destroy(0);
      return ok;
    }
  }
  return 1;
}

}  // namespace

void kyr_faceAddReversedFromEdgeId(gcFace_w* face, void*) { face->addReversedFromEdgeId(); }

utStatus_c kyr_sweepAndDraft(gcBody_w* target, gcEntityList_c* profiles, mgUnitVector_c& direction,
                             double depth, int* nesting, gcEntityList_c* out, suObArray& ids,
                             int end, gcEndSpec_c* spec, gcBodyType bodyType) {
  utStatus_c status = target->makeMultiSweep(profiles, &direction, depth, nesting, out, ids, end,
                                             spec, bodyType);
  const bool drafted = spec->getDraftCheck(end) ||
                       (spec->getType(0) == gcEndSpecMidPlane && spec->getDraftCheck(0));
  if (status.isEmpty() && drafted) {
    mgPoint_c point = static_cast<gcBody_w*>(profiles->getAt(0))->getAPoint();
    status = bodyType == gcSolidBody
                 ? kyr_draftSolidExtrusions(target, out, point, direction, spec, nesting, end)
                 : kyr_draftSheetExtrusions(out, point, direction, spec, end);
    // The second half drafted otherwise than the first cannot merge with it
    // face by face: its faces answer to their edges reversed.
    const int c0 = spec->getDraftCheck(0), c1 = spec->getDraftCheck(1);
    if (status.isEmpty() && end == 1 && (c0 || c1) &&
        (c0 != c1 || spec->getDraftDir(0) == spec->getDraftDir(1) ||
         std::abs(spec->getAngle(1) - spec->getAngle(0)) > kLeast))
      addReversedIds(out);
  }
  if (!status.isEmpty()) out->deleteAll();
  return status;
}

utStatus_c kyr_draftSolidExtrusions(gcBody_w* target, gcEntityList_c* out, mgPoint_c& point,
                                    mgUnitVector_c& direction, gcEndSpec_c* spec, int* nesting,
                                    int end) {
  const int n = out->count();
  for (int i = 0; i < n; ++i) {
    auto* body = static_cast<gcBody_w*>(out->getAt(i));
    gcFace_w* cap = body->getPlanarFace(&point, &direction);
    double angle = draftAngle(spec, end);
    if (insideAnother(nesting, i, n)) angle = -angle;
    gcBody_w* copy = body->copy(1, 0);
    if (copy == nullptr) return failed(kMsgRedraftFailed);
    if (cap != nullptr && body->draftExtrudedBody(cap, angle) &&
        body->getPlanarFace(&point, &direction) != nullptr) {
      copy->destroy(0);
      continue;
    }
    body->destroy(0);
    out->setAt(i, copy);
    gcFace_w* copyCap = copy->getPlanarFace(&point, &direction);
    gcBody_w* redrafted = copy;
    const utStatus_c status =
        kyr_redraftByTrim(target, &redrafted, copyCap, direction, angle, spec, end);
    if (!status.isEmpty()) return status;
    out->setAt(i, redrafted);
  }
  return utStatus_c();
}

utStatus_c kyr_draftSheetExtrusions(gcEntityList_c* out, mgPoint_c& point,
                                    mgUnitVector_c& direction, gcEndSpec_c* spec, int end) {
  if (out->count() == 0) return utStatus_c();
  static_cast<gcSheet_w*>(out->getAt(0))->draftExtrudedSheet(direction, point,
                                                             draftAngle(spec, end));
  return failed(kMsgSheetDraft);
}

utStatus_c kyr_redraftByTrim(gcBody_w* target, gcBody_w** body, gcFace_w* cap,
                             mgUnitVector_c& direction, double angle, gcEndSpec_c* spec, int end) {
  const gcEndSpecType_e type = spec->getType(end);
  if (type == gcEndSpecBlind || type == gcEndSpecThroughAll ||
      spec->getType(0) == gcEndSpecMidPlane || cap == nullptr)
    return failed(kMsgRedraftFailed);
  gcEntityList_c edges;
  if (!endEdges(target, *body, spec, end, &edges) || edges.count() == 0)
    return failed(kMsgRedraftFailed);
  gcEntityList_c first, second;
  if (!(*body)->separateFaceSets(cap, &edges, &first, nullptr, &second))
    return failed(kMsgRedraftFailed);

  // How far the end reaches along the direction from the cap: the faces
  // round the cap run up to where the end meets the body (those beyond run
  // on to the far end of the sweep, where no cut shortens anything).
  const mgPoint_c base = cap->anyPointOn();
  gcEntityList_c& reach = first.count() > 0 ? first : edges;
  double far = -1e100;
  for (int i = 0; i < reach.count(); ++i) {
    mgPoint_c extreme;
    if (reach.getAt(i)->findExtremePoint(direction, &extreme, nullptr, nullptr) != nullptr)
      far = std::max(far, (extreme - base) % direction);
  }
  if (!(far > -1e100)) return failed(kMsgRedraftFailed);
  if (type == gcEndSpecOffsetFromFace) far -= spec->getDistance(end);

  gcPlane_w* plane = gcPlane_w::make(base + direction * (kRedraftMargin * far), direction);
  if (plane == nullptr) return failed(kMsgRedraftFailed);
  (*body)->eraseSeams();
  gcBody_w* cut = (*body)->trimBySurf(plane, cap, nullptr, nullptr);
  plane->destroy();
  if (cut == nullptr || !cut->draftExtrudedBody(cap, angle)) return failed(kMsgRedraftFailed);
  *body = cut;
  return utStatus_c();
}

}  // namespace extrude
