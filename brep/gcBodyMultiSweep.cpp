// Several profiles swept at once, with temporary ids on their end faces and
// the record of which profile lies inside which.
#include <vector>

#include "brep/gcBody_w.h"
#include "brep/gcFace_w.h"
#include "platform/mgPoint_c.h"
#include "platform/mgUnitVector_c.h"
#include "platform/mgVector_c.h"
#include "platform/suObArray.h"
#include "session/gcEntityArray_c.h"
#include "session/gcEntityList_c.h"
#include "session/gcFaceIdentity.h"
#include "session/gcSurfaceIdRep_c.h"
#include "sweep/gcSweep.h"

namespace {

// Sweeps each profile by the same vector and adds the bodies to results in profile order. For
// solids it also finds the face each sweep started from and puts temporary ids on the end faces.
// Those start faces, with one point per profile, then serve to work out which profile lies inside
// which. A failure stops the run with this status, and bodies already added stay in results.
const unsigned kSweepFailed = 10052;

// The face of the swept body that the profile started from: the first
// planar face through the profile's point with the sweep's direction as
// normal.
gcFace_w* startFace(gcBody_w* body, mgPoint_c point, mgUnitVector_c direction) {
  gcEntityArray_c faces;
  const int n = body->getFaces(&faces);
  for (int i = 0; i < n; ++i) {
    gcFace_w* f = faces.at<gcFace_w>(i);
    if (f->checkPointOnPlanarFace(&point, &direction)) return f;
  }
  return nullptr;
}

// Entry i of the host's end ids: two surface ids, one after the other.
gcSurfaceIdRep_c* endIdRep(suObArray& endIds, int profile, int which) {
  auto* ids = static_cast<gcSurfaceId_c*>(endIds.GetAt(profile));
  return ids != nullptr ? ids[which].getRep() : nullptr;
}

}  // namespace

utStatus_c gcBody_w::makeMultiSweep(gcEntityList_c* profiles, mgUnitVector_c* direction,
                                    double distance, int* containment, gcEntityList_c* results,
                                    suObArray& endIds, int forward, gcEndSpec_c*,
                                    gcBodyType type) const {
  const int count = profiles != nullptr ? profiles->count() : 0;
  if (count == 0 || direction == nullptr || results == nullptr) return utStatus_c(kSweepFailed);
  mgVector_c vector = *direction * distance;
  std::vector<mgPoint_c> points(static_cast<std::size_t>(count));
  std::vector<gcFace_w*> starts(static_cast<std::size_t>(count), nullptr);
  for (int i = 0; i < count; ++i) {
    auto* profile = static_cast<gcBody_w*>(profiles->getAt(i));
    gcBody_w* swept = nullptr;
    gcEntityList_c sides, ends;
    if (type == gcSolidBody)
      swept = gc_GenericSweep(profile, &vector, &sides, &ends, this);
    else
      swept = gc_SweepOpenWire(profile, &vector, nullptr, 0);
    if (swept == nullptr) return utStatus_c(kSweepFailed);
    results->add(swept);
    points[static_cast<std::size_t>(i)] = profile->getAPoint();
    if (type == gcSolidBody) {
      starts[static_cast<std::size_t>(i)] =
          startFace(swept, points[static_cast<std::size_t>(i)], *direction);
      if (starts[static_cast<std::size_t>(i)] == nullptr) return utStatus_c(kSweepFailed);
      for (int k = 0; k < 2 && k < ends.count(); ++k) {
        auto* face = static_cast<gcFace_w*>(ends.getAt(k));
        // A backward sweep swaps the two ids: end 0 takes id 1 and end 1 takes id 0.
        if (face != nullptr) gc_AssignTempId(face, endIdRep(endIds, i, forward ? k : 1 - k), 0);
      }
    }
    swept->eraseSeams();
  }

  // Containment is worked out only for backward solid sweeps; otherwise the caller's array is left
  // as it was.
  if (forward != 0 || type != gcSolidBody || containment == nullptr) return utStatus_c();
  // The array holds count * count entries, row by row: with three profiles, at(2, 1) is entry 7.
  // -1 means a lies inside b, 1 that a holds b, and 0 that neither was found. Each result is
  // stored twice with opposite signs.
  auto at = [&](int a, int b) -> int& { return containment[a * count + b]; };
  for (int a = 0; a < count * count; ++a) containment[a] = 0;
  for (int i = 1; i < count; ++i)
    for (int j = 0; j < i; ++j) {
      // Already settled through a third profile by one of the loops below, so the point tests can
      // be skipped.
      if (at(i, j) != 0) continue;
      if (starts[static_cast<std::size_t>(j)]->isPointOn(points[static_cast<std::size_t>(i)]) == 1) {
        at(i, j) = -1;
        at(j, i) = 1;
        // Inside j is inside whatever holds j.
        for (int k = j + 1; k < i; ++k)
          if (at(j, k) == -1) {
            at(i, k) = -1;
            at(k, i) = 1;
          }
      } else if (starts[static_cast<std::size_t>(i)]->isPointOn(
                     points[static_cast<std::size_t>(j)]) == 1) {
        at(i, j) = 1;
        at(j, i) = -1;
        // What j holds, i holds too. If profile 2 holds 0 and 0 holds 1, at(2, 1) becomes 1 here
        // and that pair is skipped later. Only k between j and i matters, as smaller k have had
        // their turn in this row.
        for (int k = j + 1; k < i; ++k)
          if (at(j, k) == 1) {
            at(i, k) = 1;
            at(k, i) = -1;
          }
      }
    }
  return utStatus_c();
}
