// The options of a rendering call: tokens with a parallel array of list tags.
#pragma once

#include <vector>

namespace noxk {

class Session;

struct RenderOptions {
  std::vector<int> tokens;
  // Curve tolerance (option 24): chord, second value, angle between chords.
  bool haveCurveTol = false;
  double curveChord = 0.0, curveSecond = 0.0, curveAngle = 0.0;
  // Surface tolerance of facets (option 30): chord and angle.
  bool haveSurfaceTol = false;
  double surfaceChord = 0.0, surfaceAngle = 0.0;
  // Longest triangle strip in vertices (option 42), at least 3.
  int stripMax = 256;
  // Steps between the iso lines of a parametric hatch (option 22): u, v.
  bool haveIsoSteps = false;
  double isoStepU = 0.0, isoStepV = 0.0;

  bool has(int token) const;
};

// Reads *nopts tokens and their data; KERR_ok, or KERR_bad_argument for a
// negative count, a list of another type or values out of range,
// KERR_null_argument for a missing array.
int readRenderOptions(Session& s, const int* nopts, const int* opts, const int* optdata,
                      RenderOptions* out);

}  // namespace noxk
