// What the two picking calls share: reading the ray, and how far along it
// a body reaches.
#pragma once

#include <gp_Dir.hxx>
#include <gp_Pnt.hxx>

#include <TopoDS_Shape.hxx>

#include "kernel/src/core/Session.h"

namespace noxk {

struct Ray {
  gp_Pnt start;
  gp_Dir dir;
  // Distance along the ray of p from the start.
  double along(const gp_Pnt& p) const;
  gp_Pnt at(double t) const;
};

// The ray from point along direction; KERR_bad_argument for a non-finite
// value or a direction too short to give one.
int readRay(const double* point, const double* direction, Ray* ray);

// The parameters [*lo, *hi] of the ray between which everything of the shape
// lies, widened by margin on both sides; false for a shape without geometry.
bool rayReach(const TopoDS_Shape& shape, const Ray& ray, double margin, double* lo, double* hi);

}  // namespace noxk
