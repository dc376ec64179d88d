// The sub-shapes of a shape numbered as TopExp::MapShapes numbers them (the
// part file's entity records name sub-shapes by these numbers): from 1, the
// shape itself, then depth first, each where it is first met, with the
// orientation and location of that use. Two uses are one sub-shape when
// they share object and location (orientation aside).
//
// MapShapes goes down again below every sub-shape it meets again (each
// vertex once per edge use round it) and keeps its map in list nodes; a
// sub-shape met again here is not entered, which gives the same numbers
// (everything below it was numbered when it was first met), and the
// numbers live in one open-addressed index (ShapeIndex).
#pragma once

#include "kernel/src/topology/ShapeIndex.h"

#include <TopoDS_Shape.hxx>

#include <vector>

namespace noxk {
namespace xmt {

class SubShapes {
 public:
  // `expected`: about how many there are (the shape's objects, each at
  // least once), so that the tables are made at their size once: a shape
  // copied into a bigger table is two counted handles.
  explicit SubShapes(const TopoDS_Shape& shape, int expected = 0);

  int size() const { return static_cast<int>(shapes_.size()); }
  // The sub-shape numbered i, 1 <= i <= size().
  const TopoDS_Shape& operator()(int i) const { return shapes_[static_cast<std::size_t>(i - 1)]; }
  // The number of the sub-shape, 0 when it is not one of this shape's.
  int find(const TopoDS_Shape& s) const;

 private:
  void visit(const TopoDS_Shape& s);
  // Numbers the shape unless it has a number; whether it was new.
  bool add(const TopoDS_Shape& s);

  std::vector<TopoDS_Shape> shapes_;
  ShapeIndex index_;  // each shape's place in shapes_
};

}  // namespace xmt
}  // namespace noxk
