// The host's perspective of a view: where the eye is and how far the
// picture plane lies from it.
#pragma once

#include "platform/mgPoint_c.h"
#include "platform/platformExport.h"

class PLATFORM_API mgModelPerspInfo_c {
 public:
  mgModelPerspInfo_c() = default;
  mgModelPerspInfo_c(const mgPoint_c& eyePoint, double d) : eye(eyePoint), distance(d) {}
  // The eye point (the first virtual operation; a host may compute it).
  virtual mgPoint_c getEyePoint() const { return eye; }
  virtual ~mgModelPerspInfo_c() = default;

  mgPoint_c eye;
  double distance = 1.0;
};
