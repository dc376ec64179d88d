// Hatch lines of a face, as the chords the rendering calls send: the planes
// of a planar hatch (the face's "SDL/TYSA_PLANAR_HATCH" attribute: normal,
// spacing, start point) cut with the face, or the iso lines of a
// parametric hatch trimmed to the face. Curved pieces go as chords within
// the curve tolerance, since a hatch line is drawn straight.
#pragma once

#include <TopoDS_Face.hxx>
#include <gp_Pnt.hxx>
#include <vector>

#include "kernel/src/render/EdgeSegments.h"

namespace noxk {

class Session;

struct HatchChord {
  gp_Pnt p0, p1;
};

// The face's planar-hatch attribute: present (the face is marked for
// hatching) and, when it holds its seven reals, their values.
struct HatchMark {
  bool present = false;
  bool planar = false;
  double values[7] = {};  // normal x, y, z, spacing, start x, y, z
};
HatchMark hatchMarkOf(Session& s, int faceTag);

// The face cut by the planes (x - S).N = k.spacing. KERR_ok, or
// KERR_bad_argument for a zero normal, a spacing that is not positive, or
// so many planes across the face that the drawing would not end.
int planarHatchChords(const TopoDS_Face& face, const double values[7],
                      const CurveTolerance& tol, std::vector<HatchChord>* out);

// The iso lines u = u0 + k.du and v = v0 + k.dv (k >= 1) inside the face's
// parameter box, trimmed to the face. KERR_ok or KERR_bad_argument (too many
// lines).
int isoHatchChords(const TopoDS_Face& face, double du, double dv, const CurveTolerance& tol,
                   std::vector<HatchChord>* out);

}  // namespace noxk
