// Projection workers: face-face intersection curves, the intersection of a
// swept sketch with a target sheet, and the chain test.
#include "brep/gcProjection.h"

#include "brep/gcBody_w.h"
#include "brep/gcEdge_w.h"
#include "brep/gcFace_w.h"
#include "brep/gcWire_w.h"
#include "geometry/gcCurve_w.h"
#include "kernel/api/nox_kernel.h"
#include "platform/CDWordArray.h"
#include "platform/mgBBox_c.h"
#include "platform/mgPoint_c.h"
#include "platform/mgUnitVector_c.h"
#include "platform/mgVector_c.h"
#include "platform/mgXformMakers.h"
#include "platform/mgXform_c.h"
#include "platform/utStatus_c.h"
#include "session/detail/gcKernelTemp.h"
#include "session/detail/gcListCalls.h"
#include "session/gcAttrib_w.h"
#include "session/gcEntityArray_c.h"
#include "session/gcEntityList_c.h"
#include "session/gcFaceIdAttrib_w.h"
#include "session/gcKernelLock.h"
#include "session/gcPointerAttrib_w.h"
#include "session/gcTag.h"
#include "sweep/gcSweep.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

// The result array has room for this many curves at least: callers were
// written for a projection of at most that many.
constexpr std::size_t kRoom = 40;

// The value of the owner's first attribute of the pointer definition, 0
// when it has none.
std::uint32_t pointerValue(gcTopEnt_w* owner, gcAttribDef_w* def) {
  if (def == nullptr) return 0;
  auto* attrib = static_cast<gcPointerAttrib_w*>(gcAttrib_w::getFromEntity(owner, def));
  if (attrib == nullptr) return 0;
  return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(attrib->getPointer()));
}

void append(CDWordArray* ids, std::uint32_t value) {
  if (ids) ids->SetAtGrow(ids->GetSize(), value);
}

std::vector<gcFace_w*> facesOf(gcBody_w* body) {
  std::vector<gcFace_w*> out;
  gcEntityArray_c faces;
  const int n = body->getFaces(&faces);
  for (int i = 0; i < n; ++i) out.push_back(faces.at<gcFace_w>(i));
  return out;
}

// Hands the curves out in a new[] array, or deletes them all when they do
// not pass the chain test.
int handOut(std::vector<gcCurve_w*>& found, gcCurve_w*** curves) {
  const int n = static_cast<int>(found.size());
  if (!gc_curvesFormChain(n, found.data())) {
    for (gcCurve_w* c : found) c->destroy();
    *curves = nullptr;
    return 0;
  }
  gcCurve_w** out = new gcCurve_w*[std::max(kRoom, found.size())]();
  std::copy(found.begin(), found.end(), out);
  *curves = out;
  return n;
}


// The host's message numbers of a failed projection.
constexpr unsigned kMsgNoSheet = 10975;
constexpr unsigned kMsgNoSweep = 10472;
// The sweep of a sketch reaches this much past the box of both bodies, so
// that faces lying on the box's sides are still crossed.
constexpr double kBoxGrowth = 1e-6;

// A temporary body of the projection, destroyed when the scope ends.
class TempBody {
 public:
  explicit TempBody(gcBody_w* body = nullptr) : body_(body) {}
  ~TempBody() {
    if (body_) body_->destroy(0);
  }
  TempBody(const TempBody&) = delete;
  TempBody& operator=(const TempBody&) = delete;
  gcBody_w* get() const { return body_; }

 private:
  gcBody_w* body_;
};

// The solid swept from a closed wire keeps only its side faces: the caps,
// which carry no edge's id, take no part in a projection.
void dropCaps(gcBody_w* swept) {
  if (!swept->isSolid()) return;
  gcEntityList_c caps;
  for (gcFace_w* f : facesOf(swept))
    if (gcAttrib_w::getFromEntity(f, gcFaceIdAttrib_w::fromEdgeId_ad) == nullptr) caps.add(f);
  if (caps.count() == 0) return;
  const int list = gc_tagOf(caps.list());
  const int nopts = 1, opts[1] = {DELFAS_leave_open};
  int bodies = 0, nbodies = 0, states = 0, ifail = 0;
  gc_kernelCall([&] { DELFAS(&list, &nopts, opts, &bodies, &nbodies, &states, &ifail); });
  gc_detail::deleteEntity(bodies);
  gc_detail::deleteEntity(states);
}

// The sweep of the body along the direction, from -v to +v about where it
// lies, v reaching the farther side of the box from the middle of the
// body's first edge. The body is moved and moved back. Null when it fails.
gcBody_w* sweepAcross(gcBody_w* body, const mgUnitVector_c& direction, const mgBBox_c& box) {
  gcEdge_w* first = body->getFirstEdge();
  mgPoint_c middle;
  if (first == nullptr || !first->getMidData(&middle, nullptr, nullptr)) return nullptr;
  const mgVector_c& d = direction;
  const double q = d % (box.getMin() - middle);
  const double r = d % (box.getMax() - middle);
  const double s = std::abs(r) >= std::abs(q) ? r : q;
  const mgVector_c v = (2.0 * s) * d;
  const mgXform_c back = mg_TranslateXform(-1.0 * v);
  if (!body->applyXform(back)) return nullptr;
  mgVector_c length = 2.0 * v;
  gcEntityList_c sides;
  gcBody_w* swept = gc_SweepOpenWire(body, &length, &sides, 0);
  body->applyXform(back.inverse());
  return swept;
}

}  // namespace

int gc_curvesFromFaceIntersection(gcFace_w* first, gcFace_w* second, gcCurve_w*** curves) {
  const int a = gc_tagOf(first), b = gc_tagOf(second);
  if (a == 0 || b == 0 || curves == nullptr) return 0;
  int list = 0, count = 0, points = 0, npoints = 0, ifail = 0;
  gc_kernelCall([&] { INFAFA(&a, &b, &list, &count, &points, &npoints, &ifail); });
  if (points != 0) gc_detail::deleteEntity(points);
  if (ifail != 0 || list == 0 || count <= 0) {
    gc_detail::deleteEntity(list);
    return 0;
  }
  gcCurve_w** out = new gcCurve_w*[static_cast<std::size_t>(count)];
  for (int i = 0; i < count; ++i) {
    gcCurve_w* curve = gc_wrap<gcCurve_w>(gc_detail::listTagAt(list, i + 1));
    gcCurve_w* form = curve->makeBsplineCurve(1.0, 0, 1, 1, 0, 0);
    if (form == nullptr) {
      form = curve;  // no B-curve form: the kernel's curve serves as it is
    } else if (form != curve) {
      curve->destroy();
    }
    out[i] = form;
  }
  gc_detail::deleteEntity(list);
  *curves = out;
  return count;
}

int gc_intersectProjection(gcBody_w* swept, gcBody_w* target, gcCurve_w*** curves,
                           CDWordArray* sourceIds, CDWordArray* targetIds) {
  if (curves == nullptr) return 0;
  std::vector<gcCurve_w*> found;
  if (swept != nullptr && target != nullptr) {
    const std::vector<gcFace_w*> sweptFaces = facesOf(swept);
    const std::vector<gcFace_w*> targetFaces = facesOf(target);
    for (gcFace_w* s : sweptFaces) {
      if (s->getSurface() == nullptr) continue;
      for (gcFace_w* t : targetFaces) {
        if (t->getSurface() == nullptr) continue;
        gcCurve_w** pair = nullptr;
        const int n = gc_curvesFromFaceIntersection(t, s, &pair);
        for (int i = 0; i < n; ++i) {
          append(sourceIds, pointerValue(s, gcFaceIdAttrib_w::fromEdgeId_ad));
          append(targetIds, pointerValue(t, gcPointerAttrib_w::trackFace_ad));
          found.push_back(pair[i]);
        }
        delete[] pair;
      }
    }
  }
  return handOut(found, curves);
}

int gc_curvesFormChain(int count, gcCurve_w** curves) {
  if (count <= 2) return 1;
  if (curves == nullptr || curves[0] == nullptr) return 0;
  mgPoint_c a0, a1;
  curves[0]->getEndPts(&a0, &a1);
  int atStart = 0, atEnd = 0;
  for (int i = 1; i < count; ++i) {
    if (curves[i] == nullptr) continue;
    mgPoint_c b0, b1;
    curves[i]->getEndPts(&b0, &b1);
    if (a0 == b0 || a0 == b1) ++atStart;
    if (a1 == b0 || a1 == b1) ++atEnd;
    if (atStart > 1 || atEnd > 1) return 0;
  }
  return 1;
}

int gc_doProjectFaces(gcWire_w* wire, gcEntityList_c& targetFaces, mgVector_c& direction,
                      gcCurve_w*** curves, CDWordArray& sourceIds, CDWordArray& targetIds,
                      utStatus_c* status) {
  if (status == nullptr || curves == nullptr) return 0;
  const int n = targetFaces.count();
  std::vector<int> faces;
  for (int i = 0; i < n; ++i) faces.push_back(gc_tagOf(targetFaces.getAt(i)));
  int sheetTag = 0, ifail = 0;
  if (n > 0) gc_kernelCall([&] { CRSHFA(&n, faces.data(), &sheetTag, &ifail); });
  if (n == 0 || ifail != 0 || sheetTag == 0) {
    *status = utStatus_c(kMsgNoSheet, utSeverityFailure);
    return 0;
  }
  TempBody sheet(gc_wrap<gcBody_w>(sheetTag));
  gcEntityList_c sides;
  TempBody swept(wire ? gc_SweepOpenWire(wire, &direction, &sides, 0) : nullptr);
  if (swept.get() == nullptr) {
    *status = utStatus_c(kMsgNoSweep, utSeverityFailure);
    return 0;
  }
  dropCaps(swept.get());
  return gc_intersectProjection(swept.get(), sheet.get(), curves, &sourceIds, &targetIds);
}

int gc_doProjectSketch(gcWire_w* wire, gcBody_w* sketch, mgUnitVector_c& sketchDirection,
                       mgUnitVector_c& wireDirection, gcCurve_w*** curves,
                       CDWordArray& sketchIds, CDWordArray& wireIds) {
  if (wire == nullptr || sketch == nullptr || curves == nullptr) return 0;
  mgBBox_c box, other;
  if (!wire->getBBox(&box) || !sketch->getBBox(&other)) return 0;
  box.unite(other);
  box.grow(kBoxGrowth);
  TempBody sketchSweep(sweepAcross(sketch, sketchDirection, box));
  if (sketchSweep.get() == nullptr) return 0;
  TempBody wireSweep(sweepAcross(wire, wireDirection, box));
  if (wireSweep.get() == nullptr) return 0;

  std::vector<gcCurve_w*> found;
  for (gcFace_w* s : facesOf(sketchSweep.get())) {
    for (gcFace_w* w : facesOf(wireSweep.get())) {
      gcCurve_w** pair = nullptr;
      const int n = gc_curvesFromFaceIntersection(w, s, &pair);
      for (int i = 0; i < n; ++i) {
        append(&sketchIds, pointerValue(s, gcFaceIdAttrib_w::fromEdgeId_ad));
        append(&wireIds, pointerValue(w, gcFaceIdAttrib_w::fromEdgeId_ad));
        found.push_back(pair[i]);
      }
      delete[] pair;
    }
  }
  return handOut(found, curves);
}
