// Surfaces of lofted bodies, made by the kernel's loft through sections and
// then fitted exactly onto their guides by deformation. Each returns a new
// surface the caller owns, or null. Sections, profiles and guides passed in
// stay the caller's (the deformation refines guides in place with knots).
#pragma once

#include "geometry/gcCurve_w.h"
#include "geometry/gcSurface_w.h"
#include "platform/mgPoint_c.h"
#include "platform/mgVector_c.h"
#include "session/gcExport.h"

class gcFace_w;
class suObList;

// One or two profiles placed at guide1's knot parameters (the first at its
// start; the second at the knot point nearest its start, or at the guide's
// end when there is none), lofted (against itself for one profile), then
// deformed onto guide1 and guide2 (may be null). A closed guide1 gives a
// periodic loft through profile1, profile2 (or profile1) and profile1.
GC_API gcSurface_w* gc_makeGuidedLoftSurface(gcCurve_w* profile1, gcCurve_w* profile2,
                                             gcCurve_w* guide1, gcCurve_w* guide2);

// A loft through a chain of sections with end conditions.
struct gcConditionedLoft_c {
  int n = 0;
  gcCurve_w** sections = nullptr;
  mgPoint_c apexPoints[2];           // where apex ends close (start, end)
  int paramList = 0;                 // a kernel real list of row parameters, or 0
  int apex[2] = {0, 0};              // an apex at the start / end
  int closed = 0;                    // periodic across the sections
  int orderFlag = 0;                 // ask for a cubic loft direction
  int unused = 0;
  mgVector_c* directions = nullptr;  // [2] start and end tangent directions, or null
  suObList* startFaces = nullptr;    // faces the loft is tangent to at its start (gcFace_w*)
  suObList* endFaces = nullptr;
};
// Apex ends, end directions (radial from the apex points, or towards the
// neighbouring section) and tangency to adjacent faces become the kernel's
// apex and derivative lists. Null for a null section or when the kernel
// makes no surface (it refuses what it cannot meet exactly).
GC_API gcSurface_w* gc_makeConditionedLoftSurface(const gcConditionedLoft_c& loft);

// The surface of one loft segment: the guided loft when there is nothing
// but one section (or two on a closed loft), else the conditioned loft
// (apex points at guide1's ends), deformed onto guide1 and guide2 with
// smooth sides where an end condition holds the cross tangent.
GC_API gcSurface_w* gc_makeLoftSegmentSurface(int n, gcCurve_w** sections, gcCurve_w* guide1,
                                              gcCurve_w* guide2, int paramList, int closed,
                                              int apex[2], mgVector_c* directions,
                                              suObList* startFaces, suObList* endFaces);

// One surface in place of a strip of m adjacent B-surfaces that share the
// knots of the loft direction (v when inV, else u): lofted through the
// joined iso-curves of all of them at every distinct knot (an end whose
// iso-curve is a point becomes an apex), the end sections snapped onto the
// planes of faces[0] / faces[1] (may be null), with the end directions and
// face tangency as derivative lists. When the loft direction is not linear
// and fitSides is set, or derivatives were imposed, the sides are then
// fitted onto the strip's outer boundaries. Null when a section cannot be
// made or the kernel makes no surface.
GC_API gcSurface_w* gc_reloftBsurfaces(int m, gcSurface_w** surfaces, int inV, int fitSides,
                                       gcFace_w* faces[2], mgVector_c* directions,
                                       suObList* startFaces, suObList* endFaces);
