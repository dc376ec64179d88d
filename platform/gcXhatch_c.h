// The hatch a face carries: the name of its pattern, the angle (radians) the
// pattern is turned by and the scale it is drawn at.
#pragma once

#include "platform/CString.h"
#include "platform/platformExport.h"

class PLATFORM_API gcXhatch_c {
 public:
  gcXhatch_c(const CString& name, double angle, double scale)
      : name_(name), angle_(angle), scale_(scale) {}

  const CString& getName() const { return name_; }
  double getAngle() const { return angle_; }
  double getScale() const { return scale_; }

 private:
  CString name_;
  double angle_ = 0.0;
  double scale_ = 1.0;
};
