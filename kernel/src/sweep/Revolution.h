// A revolution of a face or a wire in place, as BRepPrimAPI_MakeRevol makes
// it, but for how a face's swept shell is checked for pieces (and the
// measurements of how lateral faces meet that SweepContinuity.h knows the
// answer to).
//
// The rotational sweep gathers a face's lateral faces and its two ends into
// one shell, then asks a quilt whether that shell falls apart into several
// (a full turn of a face with holes leaves one closed shell per loop). The
// quilt fuses the shells it has found one at a time, walking every edge of
// the growing shell at each fusion: a face with a few hundred loops spends
// half the revolution there. Here the faces are joined through their edges
// in one pass; only a shell that does fall apart, or one with an edge used
// more than twice, goes to the quilt.
#pragma once

#include <BRepPrimAPI_MakeRevol.hxx>
#include <BRepPrimAPI_MakeSweep.hxx>
#include <TopTools_ListOfShape.hxx>
#include <TopoDS_Shape.hxx>
#include <gp_Ax1.hxx>
#include <memory>

namespace noxk {

class Revolution : public BRepPrimAPI_MakeSweep {
 public:
  // Turns gen about axis by angle (in (0, 2 pi], 2 pi for a whole turn).
  // clear: the caller has made sure that no point of gen lies within its
  // tolerance of the axis, so that nothing stays put and no edge meets the
  // axis; then the sweep is made here. Otherwise BRepPrimAPI_MakeRevol
  // makes it, with its checks of what meets the axis and its copies of
  // degenerate edges shared by faces.
  Revolution(const TopoDS_Shape& gen, const gp_Ax1& axis, double angle, bool clear);
  ~Revolution() override;

  void Build(const Message_ProgressRange& range = Message_ProgressRange()) override;
  TopoDS_Shape FirstShape() override;
  TopoDS_Shape LastShape() override;
  const TopTools_ListOfShape& Generated(const TopoDS_Shape& sub) override;
  Standard_Boolean IsDeleted(const TopoDS_Shape& sub) override;

  // The image of a sub-shape of gen at the far end.
  TopoDS_Shape LastShape(const TopoDS_Shape& sub);
  // The shape swept from a sub-shape of gen, as the sweep made it (Generated
  // leaves out a whole turn's faces that close without a seam of their own).
  TopoDS_Shape sweptFrom(const TopoDS_Shape& sub);

 private:
  class Rotation;
  std::unique_ptr<Rotation> rotation_;           // when clear
  std::unique_ptr<BRepPrimAPI_MakeRevol> revol_;  // otherwise
};

}  // namespace noxk
