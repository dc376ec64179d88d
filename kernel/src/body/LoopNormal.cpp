/*
 * Samples edges into a polygon and sums its area vector. Edges must be added in loop order, since
 * each appends to the same points.
 */
#include "kernel/src/body/LoopNormal.h"

#include <BRep_Tool.hxx>
#include <Geom_Curve.hxx>

namespace noxk {

void sampleOrientedEdge(const TopoDS_Edge& edge, int samples, std::vector<gp_Pnt>* pts) {
  double f = 0.0, l = 0.0;
  Handle(Geom_Curve) g = BRep_Tool::Curve(edge, f, l);
  if (g.IsNull()) return;
  const bool rev = edge.Orientation() == TopAbs_REVERSED;
  for (int i = 0; i < samples; ++i) {
    const double u = static_cast<double>(i) / samples;
    pts->push_back(g->Value(rev ? l - u * (l - f) : f + u * (l - f)));
  }
}

// The square (0,0), (1,0), (1,1), (0,1) gives (0,0,2), facing the viewer who sees it
// anticlockwise.
gp_Vec newellNormal(const std::vector<gp_Pnt>& pts) {
  gp_Vec n(0, 0, 0);
  for (std::size_t i = 0; i < pts.size(); ++i) {
    const gp_Pnt& a = pts[i];
    const gp_Pnt& b = pts[(i + 1) % pts.size()];
    n += gp_Vec((a.Y() - b.Y()) * (a.Z() + b.Z()), (a.Z() - b.Z()) * (a.X() + b.X()),
                (a.X() - b.X()) * (a.Y() + b.Y()));
  }
  return n;
}

}  // namespace noxk
