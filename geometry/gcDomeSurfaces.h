// The four-sided dome: a surface spanned between two pairs of opposite
// sides. The ellipsoid family and the other dome surfaces are members of
// gcBsurface_w.
#pragma once

#include "geometry/gcSurface_w.h"
#include "session/gcExport.h"

class gcWire_w;

struct gcDomeWires_c {
  gcWire_w* side1 = nullptr;
  gcWire_w* side2 = nullptr;  // opposite side 1
  gcWire_w* side3 = nullptr;
  gcWire_w* side4 = nullptr;  // opposite side 3
};

// Each side joined into one B-curve and smoothed at its joints, the four
// turned into a loop, opposite sides matched, then the guided loft of sides
// 1 and 2 onto sides 3 and 4. A new surface the caller owns; null when a
// side cannot be joined or the loft fails. The wires stay as they were.
GC_API gcSurface_w* gc_makeDomeSurfaceFromWires(const gcDomeWires_c& wires);
