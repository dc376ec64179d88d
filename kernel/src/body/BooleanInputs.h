// What OCCT's Booleans change in their inputs when they may work on them in
// place, recorded beforehand and put back when the operation does not go
// through.
//
// In place (not SetNonDestructive) OCCT keeps the inputs' vertices and edges
// where the result can use them as they are: it raises their tolerances,
// stores the curves of edges on planes and on the other bodies' faces, moves
// vertex parameters on edges, and clears the flags of the shapes it puts in
// its own compounds. Nothing else of an input changes: no face, wire or
// shell gets other children (splits are new shapes). That is much cheaper
// than copying every vertex and edge it touches, but the changes land in
// whatever holds those vertices and edges, so it is only allowed when no
// body outside the operation shares one of them (the pieces of a split
// solid share their cut faces; copies share nothing).
#pragma once

#include <BRep_CurveRepresentation.hxx>
#include <BRep_PointRepresentation.hxx>
#include <Geom2d_Curve.hxx>
#include <Geom_Curve.hxx>
#include <TopoDS_Shape.hxx>
#include <TopoDS_TShape.hxx>
#include <gp_Pnt2d.hxx>
#include <vector>

#include "kernel/src/core/Session.h"

namespace noxk {

class BooleanInputs {
 public:
  BooleanInputs() = default;
  BooleanInputs(const BooleanInputs&) = delete;
  BooleanInputs& operator=(const BooleanInputs&) = delete;
  // Puts back what is still recorded.
  ~BooleanInputs() { restore(); }

  // Records the state of every shape of the bodies when no other body
  // shares any of them; false (nothing recorded) when one may, and then the
  // operation must leave its inputs alone.
  bool record(Session& s, const std::vector<int>& bodies);
  // Puts every recorded shape back as it was recorded, then forgets the
  // record.
  void restore();
  // The operation went through and its inputs are gone or rebuilt: the
  // changes stay.
  void keep();
  bool recorded() const { return !items_.empty(); }

  // The vertices' and edges' tolerances as they are now, to be put back by
  // putBackTolerances() (OCCT's last step widens them to fit its result).
  void holdTolerances();
  void putBackTolerances();

 private:
  struct Item {
    Handle(TopoDS_TShape) shape;
    TopAbs_ShapeEnum type = TopAbs_SHAPE;
    double tolerance = 0, held = 0;
    int flags = 0;
    std::size_t first = 0, count = 0;  // its representations in curves_ or points_
  };
  struct Curve {
    Handle(BRep_CurveRepresentation) rep;
    Handle(Geom_Curve) curve3d;
    Handle(Geom2d_Curve) pcurve, pcurve2;
    double first = 0, last = 0;
    gp_Pnt2d uv[4];
  };
  struct Point {
    Handle(BRep_PointRepresentation) rep;
    double parameter = 0, parameter2 = 0;
  };
  void add(const TopoDS_Shape& s);
  void clear();

  std::vector<Item> items_;
  std::vector<Curve> curves_;
  std::vector<Point> points_;
};

}  // namespace noxk
