// A deep copy of a shape: new topology and new geometry, meshes left behind.
//
// It gives what BRepBuilderAPI_Copy(shape, copy geometry, no mesh) gives, at
// a fraction of the cost: that copier runs OCCT's general modifier, which
// asks a modification object for every curve, surface, point and parameter
// and keeps several maps of the whole shape, where a copy can take each
// entity's representations as they stand. Shared sub-shapes stay shared,
// geometry shared between entities stays shared within the copy, and every
// sub-shape keeps its own location and orientation under its parent.
//
// Only what lies on the copied shape travels: an edge keeps its curves on
// the faces copied with it and drops those on faces left behind, and a
// vertex its parameters on copied curves and surfaces. An edge on a copied
// plane that holds no curve on it gets one stored, as OCCT's copier stores
// it, so later work does not project it again on every use.
#pragma once

#include <Standard_Transient.hxx>
#include <TopoDS_Shape.hxx>
#include <cstddef>
#include <utility>
#include <vector>

class BRep_TVertex;

namespace noxk {

class ShapeCopy {
 public:
  explicit ShapeCopy(const TopoDS_Shape& shape);

  // The copy of the whole, located and oriented as the original.
  const TopoDS_Shape& shape() const { return copy_; }

  // The copy of a sub-shape of the original, with the sub-shape's own
  // location and orientation; null for a shape the original does not hold.
  TopoDS_Shape image(const TopoDS_Shape& sub) const;

 private:
  Handle(TopoDS_TShape) copyOf(const TopoDS_Shape& s);
  Handle(TopoDS_TShape) copyEdge(const TopoDS_Shape& s);
  Handle(TopoDS_TShape) copyFace(const TopoDS_Shape& s);
  void copyVertexPoints();
  void storeCurvesOnPlane(const TopoDS_Shape& face, const Handle(TopoDS_TShape) & faceCopy);
  template <class G>
  Handle(G) copied(const Handle(G) & g);
  template <class G>
  Handle(G) held(const Handle(G) & g) const;

  // Originals to their copies by address, open-addressed: a copy makes an
  // entry for every entity and piece of geometry, and a node for each would
  // cost as much as the copy itself.
  class AddressMap {
   public:
    Standard_Transient* find(const void* original) const;  // null when absent
    Standard_Transient* insert(const void* original, Handle(Standard_Transient) copy);

   private:
    struct Slot {
      const void* original = nullptr;
      Standard_Transient* copy = nullptr;
    };
    void grow();
    std::vector<Slot> slots_;
    std::vector<Handle(Standard_Transient)> held_;  // keeps the copies alive
  };
  AddressMap shapes_, geometry_;
  // Vertices get their points on curves and surfaces once every edge and
  // face is copied: (original, copy).
  std::vector<std::pair<const BRep_TVertex*, BRep_TVertex*>> vertices_;
  TopoDS_Shape copy_;
};

}  // namespace noxk
