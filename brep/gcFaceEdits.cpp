// Face edits: the neutral sheet of a wall, the imprint tolerance scaled to
// a face, and the merge of a face's redundant topology.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "brep/gcBody_w.h"
#include "brep/gcFace_w.h"
#include "kernel/api/nox_kernel.h"
#include "platform/mgBBox_c.h"
#include "platform/mgPoint_c.h"
#include "platform/mgUnitVector_c.h"
#include "platform/suPtrArray.h"
#include "platform/utStatus_c.h"
#include "session/gcArrayKeeper_c.h"
#include "session/gcEntityList_c.h"
#include "session/gcKernelLock.h"

namespace {

constexpr unsigned kNoNeutralSheet = 11243;
constexpr unsigned kNoPartingLine = 11083;
constexpr unsigned kFacesOfTwoBodies = 11239;

// Box sides at or below this are no extent.
constexpr double kMinExtent = 1e-8;
// The tolerance used when none is given, and the range of the floor.
constexpr double kDefaultTolerance = 3e-6;
constexpr double kFloorTolerance = 1e-4;
constexpr double kFloorLow = 2e-7, kFloorHigh = 1e-6;

}  // namespace

// Faces of two different bodies only mark the status; the kernel is still asked. A sheet can
// therefore come back with a failure status, and when no sheet is made the second code replaces
// the first.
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

// Finds the shortest box side that is a real extent. A least of 0.0 means none found yet, so a
// flat face with sides 4, 0 and 2 gives 2, not 0. With no box, or no side above kMinExtent, the
// extent is 0 and the return is 0.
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

// Multiplies the tolerance by the face's smallest extent, but never goes under a floor that rises
// linearly from 2e-7 at a tolerance of 3e-6 to 1e-6 at 1e-4. With the default 3e-6, an extent of 2
// gives 6e-6, while 0.05 would give 1.5e-7 and is lifted to 2e-7. A face without a usable extent
// gets the tolerance unscaled.
double gcFace_w::getScaledTolerance(double tolerance) {
  const double t = tolerance > 0 ? tolerance : kDefaultTolerance;
  double floor = kFloorLow + (t - kDefaultTolerance) / (kFloorTolerance - kDefaultTolerance) *
                                 (kFloorHigh - kFloorLow);
  // Tolerances outside 3e-6 to 1e-4 would run off the ends of the line: 1e-3 would give a floor of
  // about 8.4e-6 and is held at 1e-6.
  floor = std::min(std::max(floor, kFloorLow), kFloorHigh);
  double extent = 0.0;
  if (!getMinBoxExtent(&extent)) return t;
  return std::max(t * extent, floor);
}

// The status is written only on failure, so the caller must initialise it. Each of the output
// arrays may be null when its content is not wanted.
void gcFace_w::imprintPartingLine(int n, gcFace_w** faces, mgUnitVector_c& direction,
                                  double angle, double tolerance, suPtrArray* newFaces,
                                  suPtrArray* faceValues, suPtrArray* newEdges,
                                  utStatus_c* status) {
  auto fail = [status] {
    if (status != nullptr) *status = utStatus_c(kNoPartingLine, utSeverityFailure);
  };
  if (n <= 0 || faces == nullptr || faces[0] == nullptr) return fail();
  double tol = tolerance;
  // Only the first face sets the default tolerance for the whole set. An extent of 0.1 scales to
  // 3e-7, which is then raised to 1e-6.
  if (tol <= 0) tol = std::max(faces[0]->getScaledTolerance(0), 1e-6);
  std::vector<int> tags;
  for (int i = 0; i < n; ++i) tags.push_back(gc_tagOf(faces[i]));
  const double d[3] = {direction.x(), direction.y(), direction.z()};
  int nf = 0, ne = 0;
  int* made = nullptr;
  int* values = nullptr;
  int* edges = nullptr;
  const PK_ERROR_code_t code = gc_kernelCall([&] {
    return PK_FACE_imprint_curves_isocline(n, tags.data(), d, angle, tol, &nf, &made, &values,
                                           &ne, &edges);
  });
  gcArrayKeeper_c keepFaces(made), keepValues(values), keepEdges(edges);
  // A call that succeeds but makes no edge counts as a failure too, since there is then no parting
  // line.
  if (code != KERR_ok || ne == 0) return fail();
  for (int i = 0; i < nf; ++i) {
    auto* face = gc_wrap<gcFace_w>(made[i]);
    if (face->identity() != faceType()) return fail();
    if (newFaces != nullptr) newFaces->Add(face);
    // The slot holds the integer itself, not an address, and must never be dereferenced. It is
    // added in step with newFaces, so equal positions belong together when both arrays start at
    // the same length.
    if (faceValues != nullptr)
      faceValues->Add(reinterpret_cast<void*>(static_cast<std::intptr_t>(values[i])));
  }
  if (newEdges == nullptr) return;
  for (int i = 0; i < ne; ++i) {
    auto* edge = gc_wrap<gcTopEnt_w>(edges[i]);
    if (edge->identity() != edgeType()) return fail();
    newEdges->Add(edge);
  }
}

int gcFace_w::eraseSeams() {
  const int face = tag();
  if (face == 0) return 0;
  // Starting at -1 makes a call that never sets the code count as a failure.
  int ifail = -1;
  gc_kernelCall([&] { MERGEN(&face, &ifail); });
  return ifail == 0 ? 1 : 0;
}

// No copy is made: the kernel works on the owning body itself with the given loops, and the result
// is that body's first face, which need not be this one.
gcFace_w* gcFace_w::creatAcopy_without_loops(gcEntityList_c& loops) {
  gcBody_w* owner = getBody();
  const int body = gc_tagOf(owner), list = gc_tagOf(loops.list());
  if (body == 0) return nullptr;
  int ifail = 0;
  gc_kernelCall([&] { DEHOSH(&body, &list, &ifail); });
  return ifail == 0 ? owner->getFirstFace() : nullptr;
}
