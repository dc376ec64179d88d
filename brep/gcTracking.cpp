// Tracking values and flags on faces: marks that find a face again after a
// kernel operation (the kernel copies them onto every piece of a split).
#include "brep/gcFace_w.h"
#include "platform/gcFacetContainer_c.h"
#include "session/gcAttrib_w.h"
#include "session/gcPointerAttrib_w.h"

namespace {

// The number is kept in the attribute's pointer field and never dereferenced. A result of 0 can
// mean no attribute or a stored 0; hasAny tells them apart.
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

// Value 0 asks for any mark at all. On a face marked 7, asking for 7 or 0 gives 1 and asking for 8
// gives 0.
int has(const gcTopEnt_w* owner, gcAttribDef_w* def, unsigned long value) {
  if (value == 0) return hasAny(owner, def) ? 1 : 0;
  return hasAny(owner, def) && firstValue(owner, def) == value ? 1 : 0;
}

// Value 0 removes whatever is there; another value removes only on a match with the first
// attribute's value, but then all attributes of this definition go.
void removeValue(gcTopEnt_w* owner, gcAttribDef_w* def, unsigned long value) {
  if (def == nullptr || owner == nullptr) return;
  if (value == 0 || (hasAny(owner, def) && firstValue(owner, def) == value))
    gcAttrib_w::destroyAllOnEntity(owner, def);
}

}  // namespace

int gcFace_w::getCurvatureDisplay() const {
  return hasAny(this, gcPointerAttrib_w::CurvatureFlag_ad) ? 1 : 0;
}

// The value the flag's attribute holds; readers only test that it is there.
constexpr unsigned long kCurvatureFlagValue = 5;

// The flag lives in two places, the attribute and the facet container when the face has one. Both
// must change together here and in resetCurvatureDisplay, or the facets disagree with
// getCurvatureDisplay.
void gcFace_w::setCurvatureDisplay() {
  setValue(this, gcPointerAttrib_w::CurvatureFlag_ad, kCurvatureFlagValue);
  if (gcFacetContainer_c* facets = getFacetContainer(nullptr)) facets->curvatureDisplay = 1;
}

void gcFace_w::resetCurvatureDisplay() {
  removeValue(this, gcPointerAttrib_w::CurvatureFlag_ad, 0);
  if (gcFacetContainer_c* facets = getFacetContainer(nullptr)) facets->curvatureDisplay = 0;
}

// Avoid 0 as an id: getTrackingId could not tell it from an unmarked face, and hasTrackingId and
// removeTrackingId read 0 as any id.
void gcFace_w::setTrackingId(unsigned value) {
  setValue(this, gcPointerAttrib_w::trackFace_ad, value);
}
unsigned gcFace_w::getTrackingId() const {
  return static_cast<unsigned>(firstValue(this, gcPointerAttrib_w::trackFace_ad));
}
int gcFace_w::hasTrackingId(unsigned value) const {
  return has(this, gcPointerAttrib_w::trackFace_ad, value);
}
void gcFace_w::removeTrackingId(unsigned value) {
  removeValue(this, gcPointerAttrib_w::trackFace_ad, value);
}
