/*
 * Each reader fetches the surface record anew from the tag and picks one field, so nothing is
 * cached.
 */
#include "geometry/gcCone_w.h"

#include "geometry/detail/gcSurfaceData.h"

using gc_detail::surfaceDataOrNone;

mgPoint_c gcCone_w::origin() const { return surfaceDataOrNone(tag()).point; }
mgUnitVector_c gcCone_w::axis() const { return mgUnitVector_c(surfaceDataOrNone(tag()).direction); }
double gcCone_w::radius() const { return surfaceDataOrNone(tag()).r1; }
// For a cone r2 holds an angle, whereas r1 is a length.
double gcCone_w::halfAngle() const { return surfaceDataOrNone(tag()).r2; }
