// Polylines along an edge's curve, with the fixed chord of curve polylines.
#include "brep/gcEdge_w.h"
#include "geometry/gcCurve_w.h"
#include "platform/mgPoint_c.h"
#include "platform/suDynamicArray.h"

int gcEdge_w::tesselate(double ta, double tb, suDynamicArray<mgPoint_c>* points,
                        double chord) const {
  gcCurve_w* curve = getCurve();
  return curve && points ? curve->tesselate(ta, tb, points, chord) : 0;
}

int gcEdge_w::tessSpline(mgPoint_c** points, mgPoint_c* start, mgPoint_c* end) const {
  if (!points) return 0;
  gcCurve_w* curve = nullptr;
  mgPoint_c p1, p2;
  double t1 = 0.0, t2 = 0.0;
  if (!getCurveData(&curve, nullptr, &p1, &p2, &t1, &t2, nullptr, nullptr) || !curve) return 0;
  if (start) *start = p1;
  if (end) *end = p2;
  // By parameters, so that a closed edge gives its whole loop.
  suDynamicArray<mgPoint_c> poly;
  const int n = curve->tesselate(t1, t2, &poly, 1e-4);
  if (n <= 0) return 0;
  mgPoint_c* array = new mgPoint_c[static_cast<std::size_t>(n)];
  for (int i = 0; i < n; ++i) array[i] = poly[i];
  *points = array;
  return n;
}
