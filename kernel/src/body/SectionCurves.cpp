#include "kernel/src/body/SectionCurves.h"

#include <BRep_Tool.hxx>
#include <Geom_BSplineCurve.hxx>
#include <Geom_TrimmedCurve.hxx>
#include <TopExp.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopoDS.hxx>

#include "kernel/src/curve/IntersectionCurve.h"

namespace noxk {

void markSectionCurves(const TopTools_ListOfShape& sectionEdges,
                       const std::vector<TopoDS_Shape>& inputs) {
  TopTools_IndexedMapOfShape theirs;
  for (const TopoDS_Shape& in : inputs) TopExp::MapShapes(in, TopAbs_EDGE, theirs);
  for (TopTools_ListIteratorOfListOfShape it(sectionEdges); it.More(); it.Next()) {
    if (it.Value().ShapeType() != TopAbs_EDGE || theirs.Contains(it.Value())) continue;
    TopLoc_Location loc;
    double t0 = 0.0, t1 = 0.0;
    Handle(Geom_Curve) c = BRep_Tool::Curve(TopoDS::Edge(it.Value()), loc, t0, t1);
    while (auto t = Handle(Geom_TrimmedCurve)::DownCast(c)) c = t->BasisCurve();
    if (!Handle(Geom_BSplineCurve)::DownCast(c).IsNull()) registerSectionCurve(c);
  }
}

}  // namespace noxk
