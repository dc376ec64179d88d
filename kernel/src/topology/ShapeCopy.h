// A copy of a shape's topology that shares its geometry.
//
// It gives what BRepBuilderAPI_Copy(shape, no geometry copy, no mesh) gives,
// at a fraction of the cost: that copier runs OCCT's general modifier, which
// asks a modification object for every curve, surface, point and parameter
// and keeps several maps of the whole shape, where a copy can take each
// entity's representations as they stand. Shared sub-shapes stay shared,
// and every sub-shape keeps its own location and orientation under its
// parent.
//
// Geometry is shared, as OCCT's sweeps share it with what they copy: the
// kernel never changes a curve or surface in place while a body holds it
// (an edit or a transform makes new geometry, and geometry a body lets go
// of is copied first), so neither body can see the other's work; copying
// the curves and surfaces as well cost a sixth of the copy's time.
//
// Only what lies on the copied shape travels: an edge keeps its curves on
// the faces copied with it and drops those on faces left behind, and a
// vertex its parameters on copied curves and surfaces. An edge on a copied
// plane that holds no curve on it gets one stored, as OCCT's copier stores
// it, so later work does not project it again on every use.
//
// The copy walks the original once. Every handle or shape copy there is an
// atomic count on an object, most of them the original's (cold in cache), so
// the walk reads the original's children in place and makes each copied
// child once, straight from the copy it holds.
#pragma once

#include <Geom2d_Curve.hxx>
#include <Geom_Curve.hxx>
#include <Geom_Surface.hxx>
#include <TopLoc_Location.hxx>
#include <TopoDS_Shape.hxx>
#include <TopoDS_TShape.hxx>
#include <cstddef>
#include <utility>
#include <vector>

class BRep_TVertex;

namespace noxk {

class ShapeCopy {
 public:
  explicit ShapeCopy(const TopoDS_Shape& shape);
  // Several shapes copied together (faces of one body, say): what they
  // share stays shared between their copies. None of them is put into a
  // container to be copied: adding a shape to one marks it as used, a flag
  // its body's file keeps. shape() is then null; image() gives each copy.
  explicit ShapeCopy(const std::vector<TopoDS_Shape>& shapes);
  ShapeCopy(const ShapeCopy&) = delete;
  ShapeCopy& operator=(const ShapeCopy&) = delete;

  // The copy of the whole, located and oriented as the original (null for
  // a copy of several shapes).
  const TopoDS_Shape& shape() const { return copy_; }

  // The copy of a sub-shape of the original, with the sub-shape's own
  // location and orientation; null for a shape the original does not hold.
  TopoDS_Shape image(const TopoDS_Shape& sub) const;

 private:
  // Originals to their copies by address, open-addressed: a copy makes an
  // entry for every entity and piece of geometry, and a node for each would
  // cost as much as the copy itself. The table holds the copies (for
  // geometry, the geometry itself: what travels with the copy); a
  // reference it hands out stays good until the next insert.
  template <class T>
  class AddressMap {
   public:
    const Handle(T) * find(const void* original) const;  // null when absent
    const Handle(T) & insert(const void* original, Handle(T) && copy);
    // Room for about n entries before the table grows.
    void reserve(std::size_t n);

   private:
    struct Slot {
      const void* original = nullptr;
      Handle(T) copy;
    };
    void rehash(std::size_t slots);
    std::vector<Slot> slots_;
    std::size_t size_ = 0;
  };

  // While the wires of a face on a plane are copied: the plane, where the
  // wire being copied lies in the face, and the edges met that hold no curve
  // on the plane (as the face holds them, and their copies).
  struct OnPlane {
    const Geom_Surface* plane = nullptr;
    TopLoc_Location wireLocation;
    TopAbs_Orientation wireOrientation = TopAbs_FORWARD;
    std::vector<std::pair<TopoDS_Shape, Handle(TopoDS_TShape)>> bare;
  };

  void copyAll(const TopoDS_Shape* shapes, std::size_t n);
  const Handle(TopoDS_TShape) & copyOf(const TopoDS_Shape& s);
  Handle(TopoDS_TShape) copyEdge(const TopoDS_Shape& s);
  Handle(TopoDS_TShape) copyFace(const TopoDS_Shape& s);
  void copyChildren(const TopoDS_Shape& s, TopoDS_Shape& parent);
  static void setCopyFlags(TopoDS_Shape& copy, const TopoDS_Shape& original);
  void noteBare(const TopoDS_Shape& edgeInWire, const Handle(TopoDS_TShape) & edgeCopy);
  void storeCurvesOnPlane(const TopoDS_Shape& face, const Handle(TopoDS_TShape) & faceCopy,
                          const OnPlane& found);
  void copyVertexPoints();
  // Geometry the copy takes along (entered in its table), as the copy holds it.
  template <class G>
  const Handle(G) & taken(const Handle(G) & g);
  // Geometry already taken along, null for any other.
  template <class G>
  const Handle(G) * held(const Handle(G) & g) const;
  template <class G>
  AddressMap<G>& mapOf();
  template <class G>
  const AddressMap<G>& mapOf() const;

  AddressMap<TopoDS_TShape> shapes_;
  AddressMap<Geom_Surface> surfaces_;
  AddressMap<Geom_Curve> curves_;
  AddressMap<Geom2d_Curve> pcurves_;
  OnPlane* onPlane_ = nullptr;
  // Vertices get their points on curves and surfaces once every edge and
  // face is copied: (original, copy).
  std::vector<std::pair<const BRep_TVertex*, BRep_TVertex*>> vertices_;
  TopoDS_Shape copy_;
};

}  // namespace noxk
