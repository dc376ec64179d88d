// Tracking values and flags on faces and edges: marks that find an entity
// again after a kernel operation (the kernel copies them onto every piece of
// a split).
#include "brep/gcEdge_w.h"
#include "brep/gcFace_w.h"
#include "session/gcAttrib_w.h"
#include "session/gcPointerAttrib_w.h"

namespace {

unsigned long firstValue(const gcTopEnt_w* owner, gcAttribDef_w* def) {
  if (def == nullptr) return 0;
  auto* a = static_cast<gcPointerAttrib_w*>(
      gcAttrib_w::getFromEntity(const_cast<gcTopEnt_w*>(owner), def));
  return a ? reinterpret_cast<unsigned long>(a->getPointer()) : 0;
}

bool hasAny(const gcTopEnt_w* owner, gcAttribDef_w* def) {
  return def != nullptr &&
         gcAttrib_w::getFromEntity(const_cast<gcTopEnt_w*>(owner), def) != nullptr;
}

void setValue(gcTopEnt_w* owner, gcAttribDef_w* def, unsigned long value) {
  if (def != nullptr && owner != nullptr)
    gcPointerAttrib_w::makeAttribute(owner, def, reinterpret_cast<void*>(value));
}

int has(const gcTopEnt_w* owner, gcAttribDef_w* def, unsigned long value) {
  if (value == 0) return hasAny(owner, def) ? 1 : 0;
  return hasAny(owner, def) && firstValue(owner, def) == value ? 1 : 0;
}

void removeValue(gcTopEnt_w* owner, gcAttribDef_w* def, unsigned long value) {
  if (def == nullptr || owner == nullptr) return;
  if (value == 0 || (hasAny(owner, def) && firstValue(owner, def) == value))
    gcAttrib_w::destroyAllOnEntity(owner, def);
}

}  // namespace

int gcFace_w::getCurvatureDisplay() const {
  return hasAny(this, gcPointerAttrib_w::CurvatureFlag_ad) ? 1 : 0;
}

void gcFace_w::resetCurvatureDisplay() {
  removeValue(this, gcPointerAttrib_w::CurvatureFlag_ad, 0);
}

void gcFace_w::setTrackingId(unsigned long value) {
  setValue(this, gcPointerAttrib_w::trackFace_ad, value);
}
unsigned long gcFace_w::getTrackingId() const {
  return firstValue(this, gcPointerAttrib_w::trackFace_ad);
}
int gcFace_w::hasTrackingId(unsigned long value) const {
  return has(this, gcPointerAttrib_w::trackFace_ad, value);
}
void gcFace_w::removeTrackingId(unsigned long value) {
  removeValue(this, gcPointerAttrib_w::trackFace_ad, value);
}

void gcEdge_w::setTrackingId(unsigned long value) {
  setValue(this, gcPointerAttrib_w::trackEdge_ad, value);
}
unsigned long gcEdge_w::getTrackingId() const {
  return firstValue(this, gcPointerAttrib_w::trackEdge_ad);
}
int gcEdge_w::hasTrackingId(unsigned long value) const {
  return has(this, gcPointerAttrib_w::trackEdge_ad, value);
}
void gcEdge_w::removeTrackingId(unsigned long value) {
  removeValue(this, gcPointerAttrib_w::trackEdge_ad, value);
}
