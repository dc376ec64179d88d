#include "kernel/src/sweep/Revolution.h"

#include <BRepLib.hxx>
#include <BRepSweep_Rotation.hxx>
#include <BRepTools_History.hxx>
#include <BRep_Builder.hxx>
#include <Precision.hxx>
#include <Sweep_NumShape.hxx>
#include <TopExp_Explorer.hxx>
#include <TopLoc_Location.hxx>
#include <TopoDS_Compound.hxx>
#include <TopoDS_Iterator.hxx>
#include <cmath>
#include <vector>

#include "kernel/src/sweep/SweepContinuity.h"
#include "kernel/src/topology/ShapeIndex.h"

namespace noxk {

namespace {

int rootOf(std::vector<int>& parent, int i) {
  while (parent[static_cast<std::size_t>(i)] != i) {
    int& up = parent[static_cast<std::size_t>(i)];
    up = parent[static_cast<std::size_t>(up)];
    i = up;
  }
  return i;
}

// Whether the faces of a shell hang together through their edges, each edge
// used at most twice. Then the quilt, which binds an edge's first use and
// fuses shells at its second, would make one shell of them. An edge used a
// third time the quilt binds afresh, so that shell is left to it.
bool isOnePiece(const TopoDS_Shape& shell) {
  std::vector<int> parent;
  parent.reserve(static_cast<std::size_t>(shell.NbChildren()));
  ShapeIndex edges;
  edges.reserve(3 * static_cast<std::size_t>(shell.NbChildren()));
  std::vector<int> firstFace;  // per edge, the face that used it first
  std::vector<unsigned char> uses;
  for (TopoDS_Iterator it(shell); it.More(); it.Next()) {
    if (it.Value().ShapeType() != TopAbs_FACE) return false;
    const int face = static_cast<int>(parent.size());
    parent.push_back(face);
    for (TopExp_Explorer e(it.Value(), TopAbs_EDGE); e.More(); e.Next()) {
      bool added = false;
      const int at = edges.add(e.Current(), static_cast<int>(firstFace.size()), &added);
      if (added) {
        firstFace.push_back(face);
        uses.push_back(1);
        continue;
      }
      if (++uses[static_cast<std::size_t>(at)] > 2) return false;
      const int a = rootOf(parent, firstFace[static_cast<std::size_t>(at)]);
      const int b = rootOf(parent, face);
      parent[static_cast<std::size_t>(std::max(a, b))] = std::min(a, b);
    }
  }
  if (parent.empty()) return false;
  for (std::size_t i = 0; i < parent.size(); ++i)
    if (rootOf(parent, static_cast<int>(i)) != 0) return false;
  return true;
}

}  // namespace

class Revolution::Rotation : public SweepContinuity<BRepSweep_Rotation> {
 public:
  using SweepContinuity<BRepSweep_Rotation>::SweepContinuity;

  // The sweep adds the shell itself when the answer holds one shape.
  TopoDS_Shape SplitShell(const TopoDS_Shape& shell) const override {
    if (!isOnePiece(shell)) return BRepSweep_Rotation::SplitShell(shell);
    TopoDS_Compound one;
    BRep_Builder b;
    b.MakeCompound(one);
    b.Add(one, shell);
    return one;
  }
};

Revolution::Revolution(const TopoDS_Shape& gen, const gp_Ax1& axis, double angle, bool clear) {
  if (!clear) {
    revol_ = std::make_unique<BRepPrimAPI_MakeRevol>(gen, axis, angle, Standard_False);
    return;
  }
  // As the revolution maker readies what it is given: every edge with a
  // curve in space.
  BRepLib::BuildCurves3d(gen);
  Sweep_NumShape way;
  if (std::abs(angle - 2 * M_PI) <= Precision::Angular())
    way.Init(2, TopAbs_EDGE, Standard_True, Standard_False, Standard_False);
  else
    way.Init(2, TopAbs_EDGE);
  gp_Trsf turn;
  turn.SetRotation(axis, angle);
  rotation_ = std::make_unique<Rotation>(gen.Oriented(TopAbs_FORWARD), way, TopLoc_Location(turn),
                                         axis, angle, Standard_False);
}

Revolution::~Revolution() = default;

void Revolution::Build(const Message_ProgressRange&) {
  if (IsDone()) return;
  if (revol_) {
    // The maker has built as it was made; a profile it refuses has no shape.
    if (revol_->IsDone()) {
      myShape = revol_->Shape();
      Done();
    }
    return;
  }
  myShape = rotation_->Shape();
  BRepLib::UpdateInnerTolerances(myShape);
  Done();
}

TopoDS_Shape Revolution::FirstShape() {
  return revol_ ? revol_->FirstShape() : rotation_->FirstShape();
}

TopoDS_Shape Revolution::LastShape() { return revol_ ? revol_->LastShape() : rotation_->LastShape(); }

TopoDS_Shape Revolution::LastShape(const TopoDS_Shape& sub) {
  return revol_ ? revol_->LastShape(sub) : rotation_->LastShape(sub);
}

TopoDS_Shape Revolution::sweptFrom(const TopoDS_Shape& sub) {
  return revol_ ? const_cast<BRepSweep_Revol&>(revol_->Revol()).Shape(sub) : rotation_->Shape(sub);
}

const TopTools_ListOfShape& Revolution::Generated(const TopoDS_Shape& sub) {
  if (revol_) return revol_->Generated(sub);
  // Nothing stays put, so no edge is degenerate and none is replaced.
  myGenerated.Clear();
  if (!rotation_->IsUsed(sub)) return myGenerated;
  const TopoDS_Shape swept = rotation_->Shape(sub);
  if (!swept.IsNull() && BRepTools_History::IsSupportedType(swept)) myGenerated.Append(swept);
  return myGenerated;
}

Standard_Boolean Revolution::IsDeleted(const TopoDS_Shape& sub) {
  return revol_ ? revol_->IsDeleted(sub) : !rotation_->IsUsed(sub);
}

}  // namespace noxk
