/*
 * Each reader asks the kernel for the whole surface description again and returns one field of it,
 * with nothing kept between calls.
 */
#include "geometry/gcTorus_w.h"

#include "geometry/detail/gcSurfaceData.h"

using gc_detail::surfaceDataOrNone;

mgPoint_c gcTorus_w::center() const { return surfaceDataOrNone(tag()).point; }
mgUnitVector_c gcTorus_w::axis() const { return mgUnitVector_c(surfaceDataOrNone(tag()).direction); }
double gcTorus_w::majorRadius() const { return surfaceDataOrNone(tag()).r1; }
double gcTorus_w::minorRadius() const { return surfaceDataOrNone(tag()).r2; }
