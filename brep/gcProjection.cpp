// Projection workers: face-face intersection curves, the intersection of a
// swept sketch with a target sheet, and the chain test.
#include "brep/gcProjection.h"

#include "brep/gcBody_w.h"
#include "brep/gcFace_w.h"
#include "geometry/gcCurve_w.h"
#include "kernel/api/nox_kernel.h"
#include "platform/CDWordArray.h"
#include "platform/mgPoint_c.h"
#include "session/detail/gcKernelTemp.h"
#include "session/detail/gcListCalls.h"
#include "session/gcAttrib_w.h"
#include "session/gcEntityArray_c.h"
#include "session/gcFaceIdAttrib_w.h"
#include "session/gcKernelLock.h"
#include "session/gcPointerAttrib_w.h"
#include "session/gcTag.h"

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
