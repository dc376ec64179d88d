/*
 * Sweeps a shape along a vector with the library's translation sweep, wrapped in SweepContinuity.
 * The constructor checks the vector and sets up the sweep; Build takes the shape from it once, and
 * the questions about ends and generated shapes go to that same sweep object.
 */
#include "kernel/src/sweep/Prism.h"

#include <BRepLib.hxx>
#include <BRepSweep_Translation.hxx>
#include <Precision.hxx>
#include <Standard_ConstructionError.hxx>
#include <Sweep_NumShape.hxx>
#include <TopLoc_Location.hxx>
#include <gp_Trsf.hxx>

#include "kernel/src/sweep/SweepContinuity.h"

namespace noxk {

class Prism::Translation : public SweepContinuity<BRepSweep_Translation> {
 public:
  using SweepContinuity<BRepSweep_Translation>::SweepContinuity;
};

Prism::Prism(const TopoDS_Shape& gen, const gp_Vec& v) {
  if (v.Magnitude() <= Precision::Confusion())
    throw Standard_ConstructionError("Prism: no length");
  // As the prism maker readies what it is given: every edge with a curve in
  // space.
  BRepLib::BuildCurves3d(gen);
  gp_Trsf move;
  move.SetTranslation(v);
  // The first flag leaves gen uncopied, so the prism starts on gen's own shapes; the second asks
  // for plain surfaces, such as a plane from a swept line.
  translation_ = std::make_unique<Translation>(gen, Sweep_NumShape(2, TopAbs_EDGE),
                                               TopLoc_Location(move), v, Standard_False,
                                               Standard_True);
}

// Defined here because unique_ptr can delete Translation only where that class is complete.
Prism::~Prism() = default;

void Prism::Build(const Message_ProgressRange&) {
  if (IsDone()) return;
  myShape = translation_->Shape();
  Done();
}

TopoDS_Shape Prism::FirstShape() { return translation_->FirstShape(); }

TopoDS_Shape Prism::LastShape() { return translation_->LastShape(); }

TopoDS_Shape Prism::LastShape(const TopoDS_Shape& sub) { return translation_->LastShape(sub); }

const TopTools_ListOfShape& Prism::Generated(const TopoDS_Shape& sub) {
  // The list is a member, so each call overwrites what an earlier returned reference shows.
  myGenerated.Clear();
  if (translation_->IsUsed(sub) && translation_->GenIsUsed(sub))
    myGenerated.Append(translation_->Shape(sub));
  return myGenerated;
}

Standard_Boolean Prism::IsDeleted(const TopoDS_Shape& sub) { return !translation_->IsUsed(sub); }

}  // namespace noxk
