// Spheres: a centre and a radius.
#pragma once

#include "geometry/gcSurface_w.h"

class GC_API gcSphere_w : public gcSurface_w {
 public:
  gcSphere_w() = delete;
  gcSphere_w(const gcSphere_w&) = delete;

  // Readers of the kernel's description; the origin or 0.0 when the kernel
  // cannot describe the surface.
  mgPoint_c center() const;
  double radius() const;
  void dump() const {}
};

// A new sphere about centre[3] (CRSPSU) the caller owns; null when the
// kernel makes none (radius not above 1e-7, a null centre).
GC_API gcSurface_w* gc_makeSphereSurface(const double* centre, double radius);
