// A (u, v) pair of surface parameters, u the first and v the second, in the
// kernel's six-letter parametrisation. A plain value.
#pragma once

#include "session/gcExport.h"

class GC_API gcSurfaceParam_c {
 public:
  gcSurfaceParam_c() = default;
  gcSurfaceParam_c(double u, double v) : u_(u), v_(v) {}
  // From uv[0], uv[1]; a null array gives (0, 0).
  explicit gcSurfaceParam_c(const double* uv) : u_(uv ? uv[0] : 0.0), v_(uv ? uv[1] : 0.0) {}

  double u() const { return u_; }
  double v() const { return v_; }
  void copyFrom(const gcSurfaceParam_c& other) {
    u_ = other.u_;
    v_ = other.v_;
  }
  void set(double u, double v) {
    u_ = u;
    v_ = v;
  }

 private:
  double u_ = 0.0;
  double v_ = 0.0;
};
