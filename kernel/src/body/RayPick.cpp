/*
 * Builds a ray from raw arrays and finds the stretch of it that a shape's bounding box covers. The
 * direction is kept at unit length, so ray parameters are distances and rayReach can add its
 * margin to them directly.
 */
#include "kernel/src/body/RayPick.h"

#include <BRepBndLib.hxx>
#include <Bnd_Box.hxx>
#include <algorithm>
#include <cmath>

namespace noxk {

double Ray::along(const gp_Pnt& p) const { return gp_Vec(start, p).Dot(gp_Vec(dir)); }

gp_Pnt Ray::at(double t) const { return start.Translated(gp_Vec(dir) * t); }

int readRay(const double* point, const double* direction, Ray* ray) {
  for (int i = 0; i < 3; ++i)
    if (!std::isfinite(point[i]) || !std::isfinite(direction[i])) return KERR_bad_argument;
  const double len = std::sqrt(direction[0] * direction[0] + direction[1] * direction[1] +
                               direction[2] * direction[2]);
  // Stops before the division and leaves the ray unwritten.
  if (len < 1e-12) return KERR_bad_argument;
  ray->start = gp_Pnt(point[0], point[1], point[2]);
  ray->dir = gp_Dir(direction[0] / len, direction[1] / len, direction[2] / len);
  return KERR_ok;
}

bool rayReach(const TopoDS_Shape& shape, const Ray& ray, double margin, double* lo, double* hi) {
  Bnd_Box box;
  BRepBndLib::Add(shape, box, false);
  if (box.IsVoid()) return false;
  double x0, y0, z0, x1, y1, z1;
  box.Get(x0, y0, z0, x1, y1, z1);
  *lo = 0.0;
  *hi = 0.0;
  bool first = true;
  for (int i = 0; i < 8; ++i) {
    // The bits of i pick the corner: 5 gives x1, y0, z1. Projection is linear, so its extremes
    // over the box lie at corners; values behind the start are negative.
    const double t = ray.along(gp_Pnt(i & 1 ? x1 : x0, i & 2 ? y1 : y0, i & 4 ? z1 : z0));
    *lo = first ? t : std::min(*lo, t);
    *hi = first ? t : std::max(*hi, t);
    first = false;
  }
  *lo -= margin;
  *hi += margin;
  return true;
}

}  // namespace noxk
