/*
 * Tests the edge's ends first, then its curve with trims peeled off, then its range, evaluating no
 * point or derivative.
 */
#include "kernel/src/sweep/SweepContinuity.h"

#include <BRep_Tool.hxx>
#include <Geom_Circle.hxx>
#include <Geom_Curve.hxx>
#include <Geom_TrimmedCurve.hxx>
#include <Precision.hxx>
#include <TopLoc_Location.hxx>
#include <cmath>

namespace noxk {

bool isWholeCircleRing(const TopoDS_Shape& edge) {
  const TopoDS_Edge& e = TopoDS::Edge(edge);
  TopoDS_Vertex start, end;
  TopExp::Vertices(e, start, end);
  // IsSame ignores orientation, in which a ring's two uses of its vertex differ.
  if (start.IsNull() || !start.IsSame(end)) return false;
  TopLoc_Location at;
  double t0 = 0, t1 = 0;
  Handle(Geom_Curve) curve = BRep_Tool::Curve(e, at, t0, t1);
  while (!curve.IsNull() && curve->DynamicType() == STANDARD_TYPE(Geom_TrimmedCurve))
    curve = Handle(Geom_TrimmedCurve)::DownCast(curve)->BasisCurve();
  if (curve.IsNull() || curve->DynamicType() != STANDARD_TYPE(Geom_Circle)) return false;
  // The parameter is the angle: 1 to 1 + 2 pi passes, 0 to pi fails.
  return std::abs(t1 - t0 - 2 * M_PI) <= Precision::PConfusion();
}

}  // namespace noxk
