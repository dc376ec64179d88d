// The ids a face carries of the edges it was made from ("FROM_EDGE_ID" and
// their "REVERSED_FROM_EDGE_ID" twins), its host face ids copied to another
// entity, and the search of its edges for a tracking value.
//
// An id is held as the attribute's single pointer-sized value, as the edge
// ids it is copied from are.
#include <cstdint>
#include <vector>

#include "brep/gcEdge_w.h"
#include "brep/gcFace_w.h"
#include "session/gcArrayKeeper_c.h"
#include "session/gcAttrib_w.h"
#include "session/gcFaceIdAttrib_w.h"
#include "session/gcPointerAttrib_w.h"
#include "session/gcSession.h"
#include "session/gcTag.h"

namespace {

void* asValue(unsigned long id) { return reinterpret_cast<void*>(static_cast<std::uintptr_t>(id)); }
unsigned long asId(void* value) {
  return static_cast<unsigned long>(reinterpret_cast<std::uintptr_t>(value));
}

// The attributes of def on the owner, in the kernel's order.
std::vector<gcPointerAttrib_w*> attribs(gcTopEnt_w* owner, gcAttribDef_w* def) {
  std::vector<gcPointerAttrib_w*> out;
  if (def == nullptr) return out;
  gcAttrib_w** a = nullptr;
  const int n = gcAttrib_w::getAllFromEntity(owner, def, &a);
  for (int i = 0; i < n; ++i) out.push_back(static_cast<gcPointerAttrib_w*>(a[i]));
  if (a) gcAttrib_w::freeAttribList(a);
  return out;
}

std::vector<unsigned long> ids(gcTopEnt_w* owner, gcAttribDef_w* def) {
  std::vector<unsigned long> out;
  for (gcPointerAttrib_w* a : attribs(owner, def)) out.push_back(asId(a->getPointer()));
  return out;
}

gcPointerAttrib_w* first(gcTopEnt_w* owner, gcAttribDef_w* def) {
  return def ? static_cast<gcPointerAttrib_w*>(gcAttrib_w::getFromEntity(owner, def)) : nullptr;
}

}  // namespace

gcEdge_w* gcFace_w::getEdgeWithTrackingId(unsigned value) {
  int n = 0;
  gcEdge_w** edges = nullptr;
  getEdges(&n, &edges);
  gcArrayKeeper_c keep(edges);
  for (int i = 0; i < n; ++i)
    if (edges[i]->hasTrackingId(value)) return edges[i];
  return nullptr;
}

void gcFace_w::assignId(unsigned long id) {
  if (gcFaceIdAttrib_w::fromEdgeId_ad)
    gcPointerAttrib_w::makeAttribute(this, gcFaceIdAttrib_w::fromEdgeId_ad, asValue(id));
}

void gcFace_w::removeId(unsigned long id) {
  gcPointerAttrib_w* a = first(this, gcFaceIdAttrib_w::fromEdgeId_ad);
  if (a && asId(a->getPointer()) == id) a->destroy();
}

unsigned long gcFace_w::getId() {
  gcPointerAttrib_w* a = first(this, gcFaceIdAttrib_w::fromEdgeId_ad);
  return a ? asId(a->getPointer()) : 0;
}

int gcFace_w::propagateFromEdgeIds(gcFace_w* other) {
  gcAttribDef_w* def = gcFaceIdAttrib_w::fromEdgeId_ad;
  const std::vector<unsigned long> mine = ids(this, def);
  if (other != nullptr && gc_tagOf(other) != 0)
    for (unsigned long id : mine)
      if (other->getAttribPointer(def, asValue(id), -1) == nullptr)
        gcPointerAttrib_w::makeAttribute(other, def, asValue(id));
  return mine.empty() ? 0 : 1;
}

int gcFace_w::addReversedFromEdgeId() {
  const std::vector<unsigned long> mine = ids(this, gcFaceIdAttrib_w::fromEdgeId_ad);
  if (gcFaceIdAttrib_w::reversedFromEdgeId_ad)
    for (unsigned long id : mine)
      gcPointerAttrib_w::makeAttribute(this, gcFaceIdAttrib_w::reversedFromEdgeId_ad,
                                       asValue(id));
  return mine.empty() ? 0 : 1;
}

void gcFace_w::copyFaceIds(gcTopEnt_w* target) {
  if (target == nullptr || gc_tagOf(target) == 0) return;
  gcAttribDef_w* def = gcFaceIdAttrib_w::faceId_ad;
  for (gcPointerAttrib_w* a : attribs(this, def)) {
    int* values = nullptr;
    const int n = a->getIntValues(&values);
    gcPointerAttrib_w::makeAttribute(target, def, n, values);
    if (values) gc_MemoryFree(values);
  }
}
