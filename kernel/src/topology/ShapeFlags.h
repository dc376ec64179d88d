// A shape's own flags packed into one word, and set back from it: the part
// file writes them (bits 1 to 64), and a Boolean that fails puts its inputs'
// flags back as they were (all eight).
#pragma once

#include <TopoDS_Shape.hxx>

namespace noxk {

constexpr int kShapeFlagLocked = 128;

inline int shapeFlags(const TopoDS_Shape& s) {
  return (s.Free() ? 1 : 0) | (s.Modified() ? 2 : 0) | (s.Checked() ? 4 : 0) |
         (s.Orientable() ? 8 : 0) | (s.Closed() ? 16 : 0) | (s.Infinite() ? 32 : 0) |
         (s.Convex() ? 64 : 0) | (s.Locked() ? kShapeFlagLocked : 0);
}

inline void setShapeFlags(TopoDS_Shape& s, int f) {
  // Modified first: setting it clears Checked.
  s.Free((f & 1) != 0);
  s.Modified((f & 2) != 0);
  s.Checked((f & 4) != 0);
  s.Orientable((f & 8) != 0);
  s.Closed((f & 16) != 0);
  s.Infinite((f & 32) != 0);
  s.Convex((f & 64) != 0);
  s.Locked((f & kShapeFlagLocked) != 0);
}

}  // namespace noxk
