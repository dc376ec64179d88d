// Parameter-space control points lifted into model space and back.
#include "geometry/gcSpcurve_w.h"

#include <cstddef>

void promoteSPDimension(int* dim, int count, double** coords) {
  if (!dim || !coords || !*coords || count < 0 || *dim < 2) return;
  const int d = *dim;
  double* raised = new double[static_cast<std::size_t>(count) * (d + 1)];
  for (int i = 0; i < count; ++i) {
    const double* from = *coords + static_cast<std::size_t>(i) * d;
    double* to = raised + static_cast<std::size_t>(i) * (d + 1);
    to[0] = from[0];
    to[1] = from[1];
    to[2] = 0.0;
    for (int k = 2; k < d; ++k) to[k + 1] = from[k];
  }
  *coords = raised;
  *dim = d + 1;
}

void demoteSPDimension(int* dim, int count, double** coords) {
  if (!dim || !coords || !*coords || count < 0 || *dim < 3) return;
  const int d = *dim;
  double* lowered = new double[static_cast<std::size_t>(count) * (d - 1)];
  for (int i = 0; i < count; ++i) {
    const double* from = *coords + static_cast<std::size_t>(i) * d;
    double* to = lowered + static_cast<std::size_t>(i) * (d - 1);
    to[0] = from[0];
    to[1] = from[1];
    // The third coordinate is the model-space z the lift added; a weight
    // after it belongs to the point.
    for (int k = 3; k < d; ++k) to[k - 1] = from[k];
  }
  *coords = lowered;
  *dim = d - 1;
}
