// A sheet body: a body whose faces do not close a volume. A wrapper (the
// pointer is the tag) with static makers for sheets and for sewing sheets
// into solids; every kernel call is made in its own lock bracket. The
// bodies made here belong to the caller.
#pragma once

#include "brep/gcBody_w.h"
#include "platform/utStatus_c.h"

class gcSurface_w;
class gcEntityList_c;
class mgPoint_c;
class mgUnitVector_c;

class GC_API gcSheet_w : public gcBody_w {
 public:
  gcSheet_w() = delete;
  gcSheet_w(const gcSheet_w&) = delete;

  // ------------------------------------------------------------- makers
  // A sheet of the surface over parameter ranges: {u0, u1} = bounds[0..1]
  // when uBounded, {v0, v1} = bounds[2..3] when vBounded; with neither the
  // surface's natural sheet (its whole box, unbounded directions clamped by
  // the kernel). The surface stays the caller's: the sheet is made on a copy.
  // Empty status and *sheet on success; 10493 (severity 2) with *sheet null
  // and the kernel's code in the fault log (entry 0, count 1) on failure.
  static utStatus_c make(gcSurface_w* surface, int uBounded, int vBounded, double* bounds,
                         gcSheet_w** sheet);
  // A rectangle width x height centred on centre, normal the normal, width
  // along xDirection; null when the kernel refuses the values.
  static gcSheet_w* makeRectangle(double width, double height, const mgPoint_c& centre,
                                  const mgUnitVector_c& normal, const mgUnitVector_c& xDirection);
  // A disc of the radius round centre with that normal; null on refusal.
  static gcSheet_w* makeCircle(double radius, mgPoint_c& centre, mgUnitVector_c& normal);
  // A copy of the sheet facing the other way (face identities not shared);
  // null when the copy or the reversal fails (no copy is left behind).
  gcSheet_w* makeReversedCopy();
  // Drafting an extruded sheet is not available: nothing changes and 0 is
  // returned, so that no caller takes the sheet for a drafted one.
  int draftExtrudedSheet(const mgUnitVector_c& direction, const mgPoint_c& point, double angle);

  // The point of the surface at uv into xyz: 0, or 1 when the kernel fails
  // (xyz untouched). paramPoint asks for the first derivatives as well.
  static int paramPoint(gcSurface_w* surface, const double uv[2], double xyz[3]);
  static int paramPointOnly(gcSurface_w* surface, const double uv[2], double xyz[3]);
};
