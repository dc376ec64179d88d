// The wrapper of an SP-curve (class 3006): a curve in the parameter space of
// a surface. No data; its pointer is the tag.
#pragma once

#include "geometry/gcCurve_w.h"
#include "session/gcExport.h"

class GC_API gcSpcurve_w : public gcCurve_w {
 public:
  gcSpcurve_w() = delete;

  // Deletes the SP-curve alone (DELSEN): its surface stays. Nothing for a
  // null curve.
  void destroyCurveOnly();

 protected:
  ~gcSpcurve_w() = default;
};
