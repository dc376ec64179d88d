#include "features/gcEndSpec_c.h"

namespace {

// An end of type 4 or 5 stops at its end entity and cannot go without one.
constexpr unsigned kMsgEndEntityMissing = 10177;

bool needsEntity(gcEndSpecType_e t) {
  return t == gcEndSpecUpToFace || t == gcEndSpecOffsetFromFace;
}

}  // namespace

gcEndSpec_c::gcEndSpec_c() = default;

// The lists go with their members: gcEntityList_c deletes its kernel list
// and never what it names.
gcEndSpec_c::~gcEndSpec_c() = default;

gcEndSpec_c& gcEndSpec_c::operator=(const gcEndSpec_c&) { return *this; }

utStatus_c gcEndSpec_c::set(int single, gcEndSpecType_e types[2], double distances[2],
                            gcEntityList_c entities[2], int draftChecks[2], int draftDirs[2],
                            double angles[2], int* /*ignored*/) {
  singleEnd_ = single;
  for (int end = 0; end < 2; ++end) {
    type_[end] = types[end];
    distance_[end] = distances[end];
    // A new end entity replaces the old one: only the first member is ever
    // read, so appending would keep the extrusion running to the old face.
    if (entities[end].count() > 0) {
      endEntity_[end].removeAll();
      endEntity_[end].append(&entities[end]);
    }
  }
  if ((needsEntity(type_[0]) && endEntity_[0].count() == 0) ||
      (single == 0 && needsEntity(type_[1]) && endEntity_[1].count() == 0))
    return utStatus_c(kMsgEndEntityMissing, utSeverityFailure);
  for (int end = 0; end < 2; ++end) {
    draftCheck_[end] = draftChecks[end];
    draftDir_[end] = draftDirs[end];
    angle_[end] = angles[end];
  }
  return utStatus_c();
}

int gcEndSpec_c::getSingleEnd() const { return singleEnd_; }

gcEndSpecType_e gcEndSpec_c::getType(int end) const {
  return isEnd(end) ? type_[end] : gcEndSpecBlind;
}

double gcEndSpec_c::getDistance(int end) const { return isEnd(end) ? distance_[end] : 0.0; }

void gcEndSpec_c::setDistance(double distance, int end) {
  if (isEnd(end)) distance_[end] = distance;
}

double gcEndSpec_c::getAngle(int end) const { return isEnd(end) ? angle_[end] : 0.0; }

void gcEndSpec_c::setAngle(double angle, int end) {
  if (isEnd(end)) angle_[end] = angle;
}

int gcEndSpec_c::getDraftCheck(int end) const { return isEnd(end) ? draftCheck_[end] : 0; }

int gcEndSpec_c::getDraftDir(int end) const { return isEnd(end) ? draftDir_[end] : 0; }

void gcEndSpec_c::setDraftDir(int dir, int end) {
  if (isEnd(end)) draftDir_[end] = dir;
}

int gcEndSpec_c::getUseAdjacentFaces(int end) const {
  return isEnd(end) ? useAdjacentFaces_[end] : 0;
}

void gcEndSpec_c::setUseAdjacentFaces(int use, int end) {
  if (isEnd(end)) useAdjacentFaces_[end] = use;
}

void gcEndSpec_c::setModelBBox(mgBBox_c& box) { modelBox_ = box; }

mgBBox_c& gcEndSpec_c::getModelBBox() { return modelBox_; }

gcTopEnt_w* gcEndSpec_c::getFace(int end) const {
  return isEnd(end) ? endEntity_[end].getAt(0) : nullptr;
}
