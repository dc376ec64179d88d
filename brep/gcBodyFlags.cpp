// The small attribute-backed flags of a body: sectioned view, flip flag,
// time stamp, curvature display.
#include "brep/gcBody_w.h"
#include "brep/gcFace_w.h"
#include "session/gcAttrib_w.h"
#include "session/gcPointerAttrib_w.h"

namespace {

// A body that has never been stamped counts as stamped at this value.
constexpr unsigned long kFirstStamp = 100;

// Null means either that the definition is missing or that the body has no stamp; callers test the
// definition again before they make one.
gcPointerAttrib_w* stampOf(gcBody_w* body) {
  if (gcPointerAttrib_w::entTimeStamp_ad == nullptr) return nullptr;
  return static_cast<gcPointerAttrib_w*>(
      gcAttrib_w::getFromEntity(body, gcPointerAttrib_w::entTimeStamp_ad));
}

// Attaches the first stamp when there is none, so the result is null only if the definition is
// missing or the attribute can't be made.
gcPointerAttrib_w* stampOrFirst(gcBody_w* body) {
  gcPointerAttrib_w* a = stampOf(body);
  if (a == nullptr && gcPointerAttrib_w::entTimeStamp_ad != nullptr)
    a = gcPointerAttrib_w::makeAttribute(body, gcPointerAttrib_w::entTimeStamp_ad,
                                         reinterpret_cast<void*>(kFirstStamp));
  return a;
}

bool carries(gcTopEnt_w* owner, gcAttribDef_w* def) {
  return def != nullptr && gcAttrib_w::getFromEntity(owner, def) != nullptr;
}

}  // namespace

int gcBody_w::isSectionedViewBody() {
  return tag() != 0 && carries(this, gcPointerAttrib_w::trackBody_ad) ? 1 : 0;
}

// Only a wire can answer 1: setFlipAttribute doesn't ask for a wire, so a flag set on another body
// reads as 0 here.
int gcBody_w::hasFlipAttribute() {
  return isWire() && carries(this, gcPointerAttrib_w::flipSheetFromWire_ad) ? 1 : 0;
}

void gcBody_w::setFlipAttribute() {
  if (tag() == 0 || gcPointerAttrib_w::flipSheetFromWire_ad == nullptr) return;
  gcPointerAttrib_w::makeAttribute(this, gcPointerAttrib_w::flipSheetFromWire_ad,
                                   reinterpret_cast<void*>(1));
}

void gcBody_w::removeFlipAttribute() {
  if (tag() == 0 || gcPointerAttrib_w::flipSheetFromWire_ad == nullptr) return;
  gcAttrib_w::destroyAllOnEntity(this, gcPointerAttrib_w::flipSheetFromWire_ad);
}

// The number itself is stored as the pointer value, not an address to follow. An existing
// attribute is reset in place rather than joined by a second one.
void gcBody_w::updateTimeStamp(unsigned long stamp, int) {
  if (tag() == 0) return;
  gcPointerAttrib_w* a = stampOf(this);
  if (a != nullptr)
    a->resetPointer(reinterpret_cast<void*>(stamp));
  else if (gcPointerAttrib_w::entTimeStamp_ad != nullptr)
    gcPointerAttrib_w::makeAttribute(this, gcPointerAttrib_w::entTimeStamp_ad,
                                     reinterpret_cast<void*>(stamp));
}

// Not a pure read: a body without a stamp gets one of 100 attached. 0 comes back without a tag or
// a stamp attribute.
unsigned long gcBody_w::getTimeStamp(int) {
  if (tag() == 0) return 0;
  gcPointerAttrib_w* a = stampOrFirst(this);
  return a ? reinterpret_cast<unsigned long>(a->getPointer()) : 0;
}

// Goes through getTimeStamp, so a body never stamped gains its first stamp here and matches 100,
// while one without a tag matches 0.
int gcBody_w::isSameTimeStamp(unsigned long stamp) { return getTimeStamp(0) == stamp ? 1 : 0; }

// One face with the display on is enough, and the walk ends there.
int gcBody_w::getCurvatureDisplay() {
  if (tag() == 0 || gcPointerAttrib_w::CurvatureFlag_ad == nullptr) return 0;
  for (gcFace_w* f = getFirstFace(); f != nullptr; f = f->getNextInBody())
    if (f->getCurvatureDisplay()) return 1;
  return 0;
}

void gcBody_w::resetCurvatureDisplay() {
  if (tag() == 0) return;
  for (gcFace_w* f = getFirstFace(); f != nullptr; f = f->getNextInBody()) f->resetCurvatureDisplay();
}
