// Face edits: the neutral sheet of a wall and the imprint tolerance scaled
// to a face.
#include <algorithm>

#include "brep/gcBody_w.h"
#include "brep/gcFace_w.h"
#include "kernel/api/nox_kernel.h"
#include "platform/mgBBox_c.h"
#include "platform/mgPoint_c.h"
#include "platform/utStatus_c.h"
#include "session/gcKernelLock.h"

namespace {

constexpr unsigned kNoNeutralSheet = 11243;
constexpr unsigned kFacesOfTwoBodies = 11239;

// Box sides at or below this are no extent.
constexpr double kMinExtent = 1e-8;
// The tolerance used when none is given, and the range of the floor.
constexpr double kDefaultTolerance = 3e-6;
constexpr double kFloorTolerance = 1e-4;
constexpr double kFloorLow = 2e-7, kFloorHigh = 1e-6;

}  // namespace

gcBody_w* gcFace_w::getNeutralSheet(gcFace_w* other, double value, utStatus_c* status) {
  const int face = tag(), partner = gc_tagOf(other);
  gcBody_w* mine = getBody();
  gcBody_w* theirs = other != nullptr ? other->getBody() : nullptr;
  if (mine != theirs && status != nullptr)
    *status = utStatus_c(kFacesOfTwoBodies, utSeverityFailure);
  int sheet = 0;
  gc_kernelCall([&] { return PK_FACE_create_neutral_sheet(face, partner, value, &sheet); });
  if (sheet == 0 && status != nullptr) *status = utStatus_c(kNoNeutralSheet, utSeverityFailure);
  return gc_wrap<gcBody_w>(sheet);
}

int gcFace_w::getMinBoxExtent(double* extent) {
  double least = 0.0;
  mgBBox_c box;
  if (getBBox(&box)) {
    const mgPoint_c lo = box.getMin(), hi = box.getMax();
    const double sides[3] = {hi.x() - lo.x(), hi.y() - lo.y(), hi.z() - lo.z()};
    for (double side : sides)
      if (side > kMinExtent && (least == 0.0 || side < least)) least = side;
  }
  if (extent != nullptr) *extent = least;
  return least >= kMinExtent ? 1 : 0;
}

double gcFace_w::getScaledTolerance(double tolerance) {
  const double t = tolerance > 0 ? tolerance : kDefaultTolerance;
  double floor = kFloorLow + (t - kDefaultTolerance) / (kFloorTolerance - kDefaultTolerance) *
                                 (kFloorHigh - kFloorLow);
  floor = std::min(std::max(floor, kFloorLow), kFloorHigh);
  double extent = 0.0;
  if (!getMinBoxExtent(&extent)) return t;
  return std::max(t * extent, floor);
}
