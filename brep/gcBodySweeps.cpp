// The body's sweep and revolution members: each hands over to the sweeps.
#include "brep/gcBody_w.h"
#include "platform/mgUnitVector_c.h"
#include "platform/mgVector_c.h"
#include "platform/mgXformMakers.h"
#include "platform/mgXform_c.h"
#include "sweep/gcRevolve.h"
#include "sweep/gcSweep.h"

namespace {

// (0, 0, distance) turned by the frame (its translation does not move a
// direction).
mgVector_c alongFrameZ(double distance, const mgXform_c* frame) {
  // With no frame the direction stays along z: a distance of 5 gives (0, 0, 5), and a frame that
  // turns z onto x makes it (5, 0, 0). A negative distance points the other way.
  mgVector_c v(0.0, 0.0, distance);
  if (frame != nullptr) v *= *frame;
  return v;
}

}  // namespace

gcBody_w* gcBody_w::makeSweep(gcBody_w* profile, double distance, const mgXform_c* frame,
                              gcEntityList_c* sideFaces, gcEntityList_c* endFaces) {
  mgVector_c v = alongFrameZ(distance, frame);
  return gc_GenericSweep(profile, &v, sideFaces, endFaces, nullptr);
}

gcBody_w* gcBody_w::makeSheetSweep(gcBody_w* wire, double distance, const mgXform_c* frame,
                                   gcEntityList_c* sideFaces, int midPlane) {
  // A null wire has to stop here, because the mid-plane step calls a member on it before the sweep
  // receives it.
  if (wire == nullptr) return nullptr;
  mgVector_c v = alongFrameZ(distance, frame);
  // For a distance of 10 along z the wire moves by (0, 0, -5) and the full 10 is then swept, so
  // the sheet runs from -5 to 5 about the old place. A move that fails ends the call before the
  // sweep.
  if (midPlane != 0 && wire->applyXform(mg_TranslateXform(v * -0.5)) == 0) return nullptr;
  return gc_SweepOpenWire(wire, &v, sideFaces, 0);
}

// The vector carries both direction and length, so no frame takes part.
gcBody_w* gcBody_w::makeVecSweep(gcBody_w* wire, mgVector_c* vector, gcEntityList_c* sideFaces) {
  return gc_SweepOpenWire(wire, vector, sideFaces, 0);
}

gcBody_w* gcBody_w::makeRevolution(gcBody_w* profile, double angle, const mgPoint_c* point,
                                   const mgUnitVector_c* axis, gcEntityList_c* sideFaces,
                                   gcEntityList_c* endFaces) {
  return gc_revolveWire(profile, angle, point, axis, nullptr, sideFaces, endFaces);
}

gcBody_w* gcBody_w::makeRevolutionSheet(gcBody_w* wire, double angle, const mgPoint_c* point,
                                        const mgUnitVector_c* axis) {
  return gc_revolveToSheet(wire, angle, point, axis);
}
