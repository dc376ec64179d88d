// A prism of a face or a wire in place, as BRepPrimAPI_MakePrism makes it
// (the surfaces made plain where they can be), but for the measurements of
// how its lateral faces meet whose answer is known beforehand
// (SweepContinuity.h).
#pragma once

#include <BRepPrimAPI_MakeSweep.hxx>
#include <TopTools_ListOfShape.hxx>
#include <TopoDS_Shape.hxx>
#include <gp_Vec.hxx>
#include <memory>

namespace noxk {

class Prism : public BRepPrimAPI_MakeSweep {
 public:
  // Sweeps gen along v; a vector within the confusion tolerance is refused
  // as the prism maker refuses it (Standard_ConstructionError).
  Prism(const TopoDS_Shape& gen, const gp_Vec& v);
  ~Prism() override;

  void Build(const Message_ProgressRange& range = Message_ProgressRange()) override;
  TopoDS_Shape FirstShape() override;
  TopoDS_Shape LastShape() override;
  const TopTools_ListOfShape& Generated(const TopoDS_Shape& sub) override;
  Standard_Boolean IsDeleted(const TopoDS_Shape& sub) override;

  // The image of a sub-shape of gen at the far end.
  TopoDS_Shape LastShape(const TopoDS_Shape& sub);

 private:
  class Translation;
  std::unique_ptr<Translation> translation_;
};

}  // namespace noxk
