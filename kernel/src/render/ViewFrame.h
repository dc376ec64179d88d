// The view of a rendering call: the 16-double matrix, row by row, applied to
// row vectors [x y z 1]. Its upper 3 x 3 block holds the view axes c1, c2,
// c3 as columns; the viewer looks along -c3. A perspective matrix has the
// fourth column -c3 / d and the fourth row (-e.c1, -e.c2, -e.c3, e.c3/d + 1)
// for the eye e and distance d.
#pragma once

#include <HLRAlgo_Projector.hxx>
#include <gp_Dir.hxx>
#include <gp_Pnt.hxx>

namespace noxk {

struct ViewFrame {
  gp_Dir c1, c2, c3;
  bool perspective = false;
  gp_Pnt eye;
  double distance = 0.0;
};

// False for a matrix whose view axes are not orthonormal (within 1e-6) or
// whose values are not finite.
bool readView(const double m[16], ViewFrame* out);

// OCCT's projector for the view.
HLRAlgo_Projector projectorOf(const ViewFrame& v);

}  // namespace noxk
