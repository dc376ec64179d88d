// The smallest radii of curvature of a surface over a parameter box
// (PK_SURF_find_min_radii).
#pragma once

#include <Geom_Surface.hxx>

namespace noxk {

struct MinRadius {
  double radius = 0;  // signed: positive where the surface bends away from its normal
  double u = 0, v = 0;
};

// Up to two radii into out[0..1] (the larger principal curvature's first);
// the count found.
int findMinRadii(const Handle(Geom_Surface)& s, double u0, double u1, double v0, double v1,
                 MinRadius out[2]);

}  // namespace noxk
