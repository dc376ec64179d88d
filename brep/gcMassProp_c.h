// The mass-property record filled by bodies, faces, edges and curves:
// periphery (a body's surface area, a face's circumference, an edge's chord,
// a section's area), amount (volume, area or length), mass (amount times
// density), centre of gravity and the inertia about it.
#pragma once

#include "platform/mgPoint_c.h"
#include "session/gcExport.h"

class gcEntityList_c;

class GC_API gcMassProp_c {
 public:
  gcMassProp_c() = default;

  // Section properties of the sheet bodies of a sketch (one face each):
  // regions lying inside others become their holes. periphery := the total
  // area; with an area, centre and inertia of the section too. The regions
  // are worked on as copies: the caller's bodies stay as they were.
  void calcSketchSectionProps(gcEntityList_c& regions);

  // The six inertia fields from the kernel's tensor (row-major 3 x 3).
  void setInertia(const double* tensor);

  double periphery = 0;
  double amount = 0;
  double mass = 0;
  mgPoint_c centre;
  double ixx = 0, iyy = 0, izz = 0, ixy = 0, iyz = 0, ixz = 0;
};
