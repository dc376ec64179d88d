// How smoothly a linear or rotational sweep's lateral faces meet along the
// edges its vertices sweep, as OCCT's sweep records it, without measuring
// the two cases whose answer is known beforehand.
//
// For each edge it sweeps, OCCT's sweep measures how its curve runs on
// through the vertex it starts and ends on (a ring: the circle of a hole),
// and for each wire how each pair of its edges meets at their vertex, each
// measurement reading the curves' derivatives through a new adaptor. A
// wire of one edge has no pair to measure, and a ring on a whole circle
// runs on infinitely smoothly: the lateral face meets itself with CN along
// the edge swept from its vertex. On a profile with a few hundred holes
// these are nearly all the measurements, and a tenth of a linear sweep.
#pragma once

#include <BRepSweep_Builder.hxx>
#include <BRep_Builder.hxx>
#include <GeomAbs_Shape.hxx>
#include <Sweep_NumShape.hxx>
#include <TopExp.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Edge.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_Shape.hxx>
#include <TopoDS_Vertex.hxx>

namespace noxk {

// Whether the edge is a ring on a whole circle: one vertex at both ends, a
// circle for its curve and a range of one period.
bool isWholeCircleRing(const TopoDS_Shape& edge);

template <class Sweep>
class SweepContinuity : public Sweep {
 public:
  using Sweep::Sweep;

  void SetContinuity(const TopoDS_Shape& gen, const Sweep_NumShape& dir) override {
    // A wire of one edge: every pair is that edge with itself, which the
    // measurement skips.
    if (gen.ShapeType() == TopAbs_WIRE && gen.NbChildren() == 1) return;
    // A whole turn also measures the curve where the two ends of the turn
    // meet; that is left to the sweep.
    if (gen.ShapeType() == TopAbs_EDGE && !dir.Closed() && isWholeCircleRing(gen)) {
      if (!this->HasShape(gen, dir)) return;
      TopoDS_Vertex start, end;
      TopExp::Vertices(TopoDS::Edge(gen), start, end);
      const TopoDS_Shape swept = this->Shape(start, dir);
      const TopoDS_Shape face = this->Shape(gen, dir);
      BRep_Builder b = this->myBuilder.Builder();
      b.Continuity(TopoDS::Edge(swept), TopoDS::Face(face), TopoDS::Face(face), GeomAbs_CN);
      return;
    }
    Sweep::SetContinuity(gen, dir);
  }
};

}  // namespace noxk
