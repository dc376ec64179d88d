// An unbounded line: a root point and a unit direction.
#pragma once

#include "platform/mgPoint_c.h"
#include "platform/mgUnitVector_c.h"
#include "platform/platformExport.h"

class PLATFORM_API mgLine_c {
 public:
  // The x axis.
  mgLine_c() = default;
  mgLine_c(const mgPoint_c& root, const mgUnitVector_c& direction) : root_(root), dir_(direction) {}

  const mgPoint_c& getRoot() const { return root_; }
  const mgUnitVector_c& getDirection() const { return dir_; }
  void setRoot(const mgPoint_c& p) { root_ = p; }
  void setDirection(const mgUnitVector_c& d) { dir_ = d; }

  // Distance of p from the line (from the root when the direction is null).
  double distance(const mgPoint_c& p) const;
  // Within tol of the line (default mg::linearTolerance).
  bool isPointOn(const mgPoint_c& p, double tol = -1.0) const;
  // The foot of the perpendicular from p (the root for a null direction).
  mgPoint_c pointPerp(const mgPoint_c& p) const;

 private:
  mgPoint_c root_;
  mgUnitVector_c dir_;
};
