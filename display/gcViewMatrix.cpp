/*
 * Builds a 4 x 4 view matrix, row by row, from a view's rotation and an optional eye.
 */
#include "display/gcWireframe.h"

#include "platform/mgModelPerspInfo_c.h"
#include "platform/mgXform_c.h"

void gc_MakeViewMatrix(const mgXform_c* view, double out[16], const mgModelPerspInfo_c* eye) {
  const mgMatrix_c r = view ? view->getMatrix() : mgMatrix_c();
  for (int i = 0; i < 3; ++i) {
    const mgUnitVector_c& row = r.getRow(i);
    out[4 * i] = row.x();
    out[4 * i + 1] = row.y();
    out[4 * i + 2] = row.z();
    out[4 * i + 3] = 0.0;
  }
  out[12] = out[13] = out[14] = 0.0;
  out[15] = 1.0;
  // A perspective needs a distance to divide by; a host's zero gives none.
  if (!eye || !(eye->distance != 0.0)) return;
  const double d = eye->distance;
  const mgPoint_c e = eye->getEyePoint();
  // With d = 10, a row whose z is 0.5 gets -0.05 here.
  for (int i = 0; i < 3; ++i) out[4 * i + 3] = -out[4 * i + 2] / d;
  double ec[3];
  // Dots the eye point with the rotation's columns, giving its coordinates along the view's axes
  // for the bottom row.
  for (int j = 0; j < 3; ++j) ec[j] = e.x() * out[j] + e.y() * out[4 + j] + e.z() * out[8 + j];
  out[12] = -ec[0];
  out[13] = -ec[1];
  out[14] = -ec[2];
  out[15] = ec[2] / d + 1.0;
}
