// The body's kernel-level edits, measures, walkers and searches.
#include <cmath>
#include <unordered_set>
#include <vector>

#include "brep/detail/gcWrapperArrays.h"
#include "brep/gcBody_w.h"
#include "brep/gcCoEdge_w.h"
#include "brep/gcEdge_w.h"
#include "brep/gcFace_w.h"
#include "brep/gcLoop_w.h"
#include "kernel/api/nox_kernel.h"
#include "platform/mgBBox_c.h"
#include "platform/mgPoint_c.h"
#include "platform/mgUnitVector_c.h"
#include "platform/mgVector_c.h"
#include "session/detail/gcListCalls.h"
#include "session/gcAttrib_w.h"
#include "session/gcEntityArray_c.h"
#include "session/gcEntityList_c.h"
#include "session/gcKernelLock.h"
#include "session/gcPointerAttrib_w.h"
#include "session/gcTag.h"

namespace {

// The check options of isSelfIntersecting: edges, face crossings and small
// edges (bits 0x2, 0x40 and 0x200 of genericCheck).
constexpr int kSelfIntersectFlags = 578;
// A planar face's normal matches a direction when their cosine is this
// close to 1.
constexpr double kSameNormal = 1e-7;

// Copies the kernel's array into a vector before freeing it, so callers own no kernel memory. A
// zero body or a failed query gives an empty vector, and the callers' loops then simply do
// nothing.
std::vector<int> faceTags(int body) {
  std::vector<int> out;
  if (body == 0) return out;
  int n = 0;
  int* tags = nullptr;
  if (gc_kernelCall([&] { return PK_BODY_ask_faces(body, &n, &tags); }) == KERR_ok)
    out.assign(tags, tags + n);
  gc_detail::freeKernelArray(tags);
  return out;
}

// Compares the pointer stored in each attribute, taken as an integer, with the value. The cast
// requires def to be a pointer-attribute definition. An owner may carry several such attributes,
// and one match is enough.
bool holdsValue(gcTopEnt_w* owner, gcAttribDef_w* def, unsigned long value) {
  gcAttrib_w** attribs = nullptr;
  const int n = gcAttrib_w::getAllFromEntity(owner, def, &attribs);
  bool found = false;
  for (int i = 0; i < n && !found; ++i)
    found = reinterpret_cast<unsigned long>(static_cast<gcPointerAttrib_w*>(attribs[i])->getPointer()) ==
            value;
  gcAttrib_w::freeAttribList(attribs);
  return found;
}

// The walk's callbacks, held for the faces' own walks (not re-entrant).
gcBodyCoEdgeAction_f walkAction = nullptr;
// Null when the caller gave no predicate. forwardFilter calls it unchecked, so it is handed to a
// face's walk only when this is set.
gcBodyCoEdgeFilter_f walkFilter = nullptr;

void forwardAction(gcCoEdge_w* c, void* data, int n) { walkAction(c, data, n); }
int forwardFilter(gcCoEdge_w* c, void* filterData, void* data, int n) {
  return walkFilter(c, filterData, data, n);
}

}  // namespace

// Returns 1 as soon as one of the first count entries is a valid face of this body; it does not
// require that of them all. Ownership is tested by comparing wrapper pointers, and count must not
// exceed the entries in the array.
int gcBody_w::isFaceInBody(int count, gcEntityArray_c& faces) {
  const int body = tag();
  if (body == 0 || faces.array == nullptr) return 0;
  for (int i = 0; i < count; ++i) {
    gcFace_w* f = faces.at<gcFace_w>(i);
    if (f->isValid() && f->getBody() == this) return 1;
  }
  return 0;
}

int gcBody_w::negate() {
  const int body = tag();
  if (body == 0) return 0;
  int ifail = 0;
  gc_kernelCall([&] { NEGENT(&body, &ifail); });
  return ifail == 0 ? 1 : 0;
}

void gcBody_w::eraseSeams() {
  const int body = tag();
  if (body == 0) return;
  int ifail = 0;
  gc_kernelCall([&] { MERGEN(&body, &ifail); });
}

void gcBody_w::simplify() {
  const int body = tag();
  if (body == 0) return;
  const int nopts = 1, opts[1] = {SIMPLIFY_geometry};
  int changed = 0, ifail = 0;
  gc_kernelCall([&] { SIMPEN(&body, &nopts, opts, &changed, &ifail); });
  // The list's contents are not used here, but the list itself lives in the kernel and has to be
  // deleted. Tag 0 means that none was made.
  if (changed != 0) gc_detail::listDelete(changed);
}

int gcBody_w::isSelfIntersecting() { return genericCheck(kSelfIntersectFlags, nullptr); }

// Measures the diagonal of the bounding box, not its longest side: a box of 3 by 4 by 12 gives 13.
double gcBody_w::maxExtent() {
  mgBBox_c box;
  getBBox(&box);
  const mgPoint_c& a = box.getMin();
  const mgPoint_c& b = box.getMax();
  return std::sqrt((b.x() - a.x()) * (b.x() - a.x()) + (b.y() - a.y()) * (b.y() - a.y()) +
                   (b.z() - a.z()) * (b.z() - a.z()));
}

// A result of 0 stands both for a missing body and for a failed query.
int gcBody_w::getSize() {
  const int body = tag();
  if (body == 0) return 0;
  int bytes = 0;
  return gc_kernelCall([&] { return PK_BODY_ask_memory_usage(body, &bytes); }) == KERR_ok ? bytes
                                                                                         : 0;
}

int gcBody_w::getState() {
  const int body = tag();
  if (body == 0) return 0;
  // OUPART writes the part's key as well as its state, so it needs a buffer and its size even
  // though the key is dropped.
  char key[128];
  const int maxkey = static_cast<int>(sizeof key);
  int keylen = 0, state = 0, ifail = 0;
  gc_kernelCall([&] { OUPART(&body, &maxkey, key, &keylen, &state, &ifail); });
  return ifail == 0 ? state : 0;
}

void gcBody_w::doForAllFacesIf(gcFaceAction_f action, void* userData,
                               gcFacePredicate_f predicate, void* predicateData) {
  if (action == nullptr) return;
  // The tags are collected before the first action runs, so the loop does not follow topology that
  // an action changes. An action must not delete faces that are still to be visited.
  for (int f : faceTags(tag())) {
    gcFace_w* face = gc_wrap<gcFace_w>(f);
    if (predicate == nullptr || predicate(face, predicateData, userData)) action(face, userData);
  }
}

// The faces' own walk has its own callback types, so action and predicate are parked in the two
// file-level pointers and reached through the forwarders. An action must not start another such
// walk: the inner one would set both pointers to null while the outer one still needs them.
void gcBody_w::doForAllCoEdgesIf(gcBodyCoEdgeAction_f action, void* userData,
                                 gcBodyCoEdgeFilter_f predicate, void* predicateData) {
  const int body = tag();
  if (body == 0 || action == nullptr) return;
  walkAction = action;
  walkFilter = predicate;
  for (int f : faceTags(body))
    gc_wrap<gcFace_w>(f)->doForAllCoEdgesIf(forwardAction, userData, 0,
                                            predicate ? forwardFilter : nullptr, predicateData);
  // The loop above reaches only coedges that belong to faces, so for a wire body the kernel is
  // asked for the fins directly. The callbacks are called without the forwarders here and get -1
  // as their number.
  if (isWire()) {
    int n = 0;
    int* fins = nullptr;
    if (gc_kernelCall([&] { return PK_BODY_ask_fins(body, &n, &fins); }) == KERR_ok)
      for (int i = 0; i < n; ++i) {
        gcCoEdge_w* fin = gc_wrap<gcCoEdge_w>(fins[i]);
        if (predicate == nullptr || predicate(fin, predicateData, userData, -1))
          action(fin, userData, -1);
      }
    gc_detail::freeKernelArray(fins);
  }
  walkAction = nullptr;
  walkFilter = nullptr;
}

// When several faces match, the first in the kernel's order is returned.
gcFace_w* gcBody_w::getFaceWithAxis(mgPoint_c& point, mgUnitVector_c& axis) {
  for (int f : faceTags(tag()))
    if (gc_wrap<gcFace_w>(f)->faceWithAxis(point, axis)) return gc_wrap<gcFace_w>(f);
  return nullptr;
}

gcFace_w* gcBody_w::getPlanarFace(mgPoint_c* point, mgUnitVector_c* normal) {
  if (tag() == 0) return nullptr;
  for (gcFace_w* f = getFirstFace(); f != nullptr; f = f->getNextInBody())
    if (f->checkPointOnPlanarFace(point, normal)) return f;
  return nullptr;
}

// Appends to the list without clearing it, so earlier entries stay and the result counts only the
// faces added by this call. The test and the walk are those of getPlanarFace, which stops at the
// first match.
int gcBody_w::getPlanarFaceList(mgPoint_c* point, gcEntityList_c* list, mgUnitVector_c* normal) {
  if (tag() == 0 || list == nullptr) return 0;
  int n = 0;
  for (gcFace_w* f = getFirstFace(); f != nullptr; f = f->getNextInBody())
    if (f->checkPointOnPlanarFace(point, normal)) {
      list->add(f);
      ++n;
    }
  return n;
}

gcFace_w* gcBody_w::getAPlanarFaceWithNormal(mgUnitVector_c* direction) {
  if (direction == nullptr) return nullptr;
  for (int f : faceTags(tag())) {
    const mgVector_c n = gc_wrap<gcFace_w>(f)->normal();
    const double len = std::sqrt(n.x() * n.x() + n.y() * n.y() + n.z() * n.z());
    if (len == 0) continue;  // not planar
    // Only the face's normal is divided by its length; the direction is taken to be a unit vector
    // already.
    const double cosine = (n.x() * direction->x() + n.y() * direction->y() + n.z() * direction->z()) / len;
    // Since the cosine of a small angle is about 1 - angle² / 2, a tolerance of 1e-7 accepts
    // roughly 0.00045 radians, or 0.026 degrees. A face looking the opposite way has cosine -1 and
    // does not match. The absolute value also covers rounding that lifts the cosine slightly above
    // 1.
    if (std::abs(cosine - 1.0) <= kSameNormal) return gc_wrap<gcFace_w>(f);
  }
  return nullptr;
}

// If several edges carry the value, the first in the body's order is returned. Unlike the face
// search, this one has no exclusion value and reports no count.
gcEdge_w* gcBody_w::getEdgeFromTrackingId(unsigned long value) {
  if (tag() == 0 || gcPointerAttrib_w::trackEdge_ad == nullptr) return nullptr;
  for (gcEdge_w* e = getFirstEdge(); e != nullptr; e = e->getNextInBody())
    if (holdsValue(e, gcPointerAttrib_w::trackEdge_ad, value)) return e;
  return nullptr;
}

gcFace_w* gcBody_w::getFaceFromTrackingId(unsigned long value, unsigned long excludeValue,
                                          int* count, gcEntityList_c* list) {
  return gc_findFaceByTrackingAttrib(this, gcPointerAttrib_w::trackFace_ad, value, excludeValue,
                                     count, list);
}

// Differs from getFaceFromTrackingId only in the definition it searches, so values stored under
// one definition are not found through the other.
gcFace_w* gcBody_w::getFaceFromTrackingId2(unsigned long value, unsigned long excludeValue,
                                           int* count, gcEntityList_c* list) {
  return gc_findFaceByTrackingAttrib(this, gcPointerAttrib_w::trackFace2_ad, value, excludeValue,
                                     count, list);
}

// Works in two passes: collect the faces that carry the value, then drop those bordering a face
// that carries excludeValue. Say A and B carry 7 and only B touches a face carrying 9: searching
// for 7 while excluding 9 gives A and a count of 1. With a null body or definition, count and list
// are left untouched.
gcFace_w* gc_findFaceByTrackingAttrib(gcBody_w* body, gcAttribDef_w* def, unsigned long value,
                                      unsigned long excludeValue, int* count,
                                      gcEntityList_c* list) {
  if (body == nullptr || def == nullptr) return nullptr;
  std::vector<gcFace_w*> set;
  std::unordered_set<gcFace_w*> seen;
  for (gcFace_w* f = body->getFirstFace(); f != nullptr; f = f->getNextInBody())
    if (holdsValue(f, def, value) && seen.insert(f).second) set.push_back(f);
  std::vector<gcFace_w*> result = set;
  // Exclusion only serves to choose between several candidates. A single match is kept even if its
  // neighbour carries excludeValue, and an excludeValue of 0 turns the second pass off.
  if (set.size() > 1 && excludeValue != 0) {
    result.clear();
    for (gcFace_w* f : set) {
      gcLoop_w* loop = f->getPeripheralLoop();
      if (loop == nullptr) return nullptr;
      bool excluded = false;
      int n = 0;
      gcCoEdge_w** fins = nullptr;
      loop->getCoEdges(&n, &fins);
      for (int i = 0; i < n && !excluded; ++i) {
        // The neighbour is the face owning the partner coedge. Any link on the way may be null, as
        // at an open boundary, and then nothing is excluded through this coedge.
        gcCoEdge_w* across = fins[i]->partner();
        gcLoop_w* l = across ? across->loop() : nullptr;
        gcFace_w* neighbour = l ? l->face() : nullptr;
        excluded = neighbour != nullptr && holdsValue(neighbour, def, excludeValue);
      }
      gc_detail::freeKernelArray(fins);
      if (!excluded) result.push_back(f);
    }
  }
  // Exclusion can remove every candidate; the count is then 0 and the result null.
  if (count) *count = static_cast<int>(result.size());
  if (list)
    for (gcFace_w* f : result) list->add(f);
  return result.empty() ? nullptr : result.front();
}

int gcBody_w::closestPointOnWire(const mgPoint_c& point, mgPoint_c* closest, double* distance,
                                 gcTopEnt_w** hit) {
  mgPoint_c at;
  double params[2] = {0, 0};
  double d = 0;
  // The results go into locals first, so closest and distance may be null, and both keep their old
  // values when closestPointOn reports nothing.
  if (closestPointOn(point, &at, params, &d, hit)) {
    if (closest) *closest = at;
    if (distance) *distance = d;
  }
  return 1;
}
