// A plane: a root point and a unit normal.
#pragma once

#include "platform/mgPoint_c.h"
#include "platform/mgUnitVector_c.h"
#include "platform/platformExport.h"

class PLATFORM_API mgPlane_c {
 public:
  // The xy plane, normal +z.
  mgPlane_c() : normal_(mgUnitVector_c::zAxis) {}
  mgPlane_c(const mgPoint_c& root, const mgUnitVector_c& normal) : root_(root), normal_(normal) {}

  const mgPoint_c& getRoot() const { return root_; }
  const mgUnitVector_c& getNormal() const { return normal_; }
  void setRoot(const mgPoint_c& p) { root_ = p; }
  void setNormal(const mgUnitVector_c& n) { normal_ = n; }

  // Signed distance, positive on the side the normal points to.
  double distance(const mgPoint_c& p) const;
  // Within tol of the plane (default mg::linearTolerance); never for a plane
  // without a normal.
  bool isPointOn(const mgPoint_c& p, double tol = -1.0) const;
  // The foot of the perpendicular from p.
  mgPoint_c pointPerp(const mgPoint_c& p) const;
  // The same plane, either orientation: parallel normals and the other root
  // within tol (default mg::linearTolerance) of this plane.
  bool isCoincidentWith(const mgPlane_c& other, double tol = -1.0) const;

 private:
  mgPoint_c root_;
  mgUnitVector_c normal_;
};
