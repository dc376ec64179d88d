// Sub-shapes that each became exactly one other shape, nothing else of the
// operation's history: what a sweep carries to its far end (the profile's
// face, edges and vertices). The history routine reads it where it would
// read a BRepTools_History that names each as modified into one image, at
// a fraction of the cost (one hashed block and two lists, no map node and
// no list per shape); it makes the full history only where the seam mend
// has to extend one.
#pragma once

#include <BRepTools_History.hxx>
#include <TopoDS_Shape.hxx>
#include <cstddef>
#include <functional>
#include <vector>

#include "kernel/src/topology/ShapeIndex.h"

namespace noxk {

class ShapeMoves {
 public:
  // The image of a shape, null or the shape itself where it did not move.
  using Image = std::function<TopoDS_Shape(const TopoDS_Shape&)>;

  // Images of the shapes offered are asked of `image` when first needed
  // (most operations read the images of the few shapes that carry tags).
  explicit ShapeMoves(Image image) : image_(std::move(image)) {}
  void reserve(std::size_t n);
  // A shape that may have moved; offered twice, it counts once. The table
  // reads the caller's shape where it stands (a sweep's come from its
  // body's view), so it must stay there, unchanged, while the table is used.
  void offer(const TopoDS_Shape& from);
  // What from became (any orientation of it), null when it did not move or
  // was never offered.
  const TopoDS_Shape* find(const TopoDS_Shape& from) const;
  // The same as a history: each shape that moved, modified into its image.
  Handle(BRepTools_History) history() const;

 private:
  const TopoDS_Shape* imageAt(std::size_t i) const;

  Image image_;
  ShapeIndex index_;
  std::vector<const TopoDS_Shape*> from_;
  // Per shape offered: its image once asked (null when it did not move).
  mutable std::vector<TopoDS_Shape> to_;
  mutable std::vector<char> asked_;
};

}  // namespace noxk
