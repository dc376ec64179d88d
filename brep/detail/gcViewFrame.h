// The directions of a view: the columns of its rotation are the model
// directions of view x (K), view y (J) and the viewing direction (w). A
// view point is a model point transformed with its depth set to 0.
#pragma once

#include "platform/mgPoint_c.h"
#include "platform/mgUnitVector_c.h"
#include "platform/mgXform_c.h"

namespace gc_detail {

struct ViewFrame {
  explicit ViewFrame(const mgXform_c& x)
      : view(x),
        K(column(x, 0)),
        J(column(x, 1)),
        w(column(x, 2)) {}

  static mgUnitVector_c column(const mgXform_c& x, int c) {
    const double* m = x.getMatrixData();
    return mgUnitVector_c(m[c], m[3 + c], m[6 + c]);
  }
  mgPoint_c toView(const mgPoint_c& p) const {
    mgPoint_c q = p * view;
    q.setZ(0.0);
    return q;
  }

  const mgXform_c& view;
  mgUnitVector_c K, J, w;
};

}  // namespace gc_detail
