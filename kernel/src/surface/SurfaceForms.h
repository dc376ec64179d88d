// What each parameter of a surface is like, as ENSUPA reports it: periodic
// or not, closed or open, what happens at each end of the parameter box
// (an ordinary boundary, or a singular end where the whole iso-curve is one
// point: a sphere's poles, a cone's apex, a B-surface row of poles collapsed
// to one point), and whether the parameter is an angle.
#pragma once

#include <vector>

namespace noxk {

struct SurfacePayload;

struct ParameterForms {
  bool periodic = false;
  bool closed = false;        // the iso-curves across this parameter close up
  bool singularLow = false;   // every point at the low end is one point
  bool singularHigh = false;  // likewise at the high end
  bool angle = false;         // an angle: the period is 2 pi

  // The tokens of the parameter's list, in the order pk_surface.h gives.
  std::vector<int> tokens() const;
};

// The forms of u (dir 0) and v (dir 1) over the box surfaceBox reports.
void surfaceForms(const SurfacePayload& p, ParameterForms* u, ParameterForms* v);

}  // namespace noxk
