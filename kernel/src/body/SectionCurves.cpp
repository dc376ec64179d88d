/*
 * Marks the B-splines under section edges, so that isSectionCurve can recognise them later.
 * markSectionCurves works in two passes: it registers the section edges' own curves and keeps each
 * one placed in space, then samples the result's remaining B-spline edges against those.
 * carrySectionCurve hands the mark on from an edge to its copy. The mark goes to the basis curve,
 * not to the edge or a trimmed wrapper.
 */
#include "kernel/src/body/SectionCurves.h"

#include <BRepBndLib.hxx>
#include <BRep_Tool.hxx>
#include <Bnd_Box.hxx>
#include <GeomAPI_ProjectPointOnCurve.hxx>
#include <Geom_BSplineCurve.hxx>
#include <Geom_TrimmedCurve.hxx>
#include <TopExp.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Edge.hxx>

#include <algorithm>

#include "kernel/src/curve/IntersectionCurve.h"

namespace noxk {

namespace {

// The B-spline an edge lies on (a trimmed curve's basis, in the edge's own
// placement), or null.
Handle(Geom_BSplineCurve) bsplineOf(const TopoDS_Edge& e, TopLoc_Location* loc, double* t0,
                                    double* t1) {
  // This overload returns the stored curve and its location apart, so the handle is the edge's own
  // and not a transformed copy. Trimming keeps the parametrisation, so t0 and t1 stay valid on the
  // basis curve.
  Handle(Geom_Curve) c = BRep_Tool::Curve(e, *loc, *t0, *t1);
  while (auto t = Handle(Geom_TrimmedCurve)::DownCast(c)) c = t->BasisCurve();
  return Handle(Geom_BSplineCurve)::DownCast(c);
}

// A section edge made ready for point tests. The curve is the whole B-spline, while the box bounds
// only the edge's stretch of it, which keeps points far along the same curve from matching.
struct Section {
  Handle(Geom_Curve) placed;  // where the edge stands
  Bnd_Box box;
  double tol;
};

// Whether the point lies on one of the section edges.
bool onSections(const std::vector<Section>& sections, const gp_Pnt& p, double tol) {
  for (const Section& s : sections) {
    if (s.box.IsOut(p)) continue;
    GeomAPI_ProjectPointOnCurve proj(p, s.placed);
    // A point beyond the curve's ends may have no perpendicular foot, and LowerDistance throws
    // then, so the count is asked first. The looser tolerance wins: with 1e-5 and 1e-4, distances
    // up to 1.001e-4 pass.
    if (proj.NbPoints() > 0 && proj.LowerDistance() <= std::max(tol, s.tol) + 1e-7) return true;
  }
  return false;
}

}  // namespace

void markSectionCurves(const TopoDS_Shape& result, const TopTools_ListOfShape& sectionEdges,
                       const std::vector<TopoDS_Shape>& inputs) {
  TopTools_IndexedMapOfShape theirs;
  for (const TopoDS_Shape& in : inputs) TopExp::MapShapes(in, TopAbs_EDGE, theirs);
  std::vector<Section> sections;
  for (TopTools_ListIteratorOfListOfShape it(sectionEdges); it.More(); it.Next()) {
    if (it.Value().ShapeType() != TopAbs_EDGE || theirs.Contains(it.Value())) continue;
    const TopoDS_Edge& e = TopoDS::Edge(it.Value());
    TopLoc_Location loc;
    double t0 = 0.0, t1 = 0.0;
    Handle(Geom_BSplineCurve) c = bsplineOf(e, &loc, &t0, &t1);
    if (c.IsNull()) continue;
    // The unplaced handle is registered, since that is what bsplineOf yields for an edge; the
    // transformed copy below serves only for measuring.
    registerSectionCurve(c);
    Section s;
    s.placed = loc.IsIdentity() ? Handle(Geom_Curve)(c)
                                : Handle(Geom_Curve)::DownCast(c->Transformed(loc.Transformation()));
    s.tol = BRep_Tool::Tolerance(e);
    BRepBndLib::Add(e, s.box);
    s.box.Enlarge(s.tol + 1e-7);
    sections.push_back(s);
  }
  if (sections.empty()) return;
  // The curves of the inputs' edges are theirs, whatever became of them.
  TopTools_IndexedMapOfShape ours;
  TopExp::MapShapes(result, TopAbs_EDGE, ours);
  for (int i = 1; i <= ours.Extent(); ++i) {
    if (theirs.Contains(ours(i))) continue;
    const TopoDS_Edge& e = TopoDS::Edge(ours(i));
    TopLoc_Location loc;
    double t0 = 0.0, t1 = 0.0;
    Handle(Geom_BSplineCurve) c = bsplineOf(e, &loc, &t0, &t1);
    if (c.IsNull() || isSectionCurve(c)) continue;
    const double tol = BRep_Tool::Tolerance(e);
    bool on = true;
    // With t0 = 2 and t1 = 6 the samples lie at 3, 4 and 5. The ends are left out because an edge
    // that merely touches a section there would match. Each sample may lie on a different section,
    // as a joined edge can run over several.
    for (double f : {0.25, 0.5, 0.75}) {
      const gp_Pnt p = c->Value(t0 + f * (t1 - t0)).Transformed(loc.Transformation());
      on = on && onSections(sections, p, tol);
    }
    if (on) registerSectionCurve(c);
  }
}

void carrySectionCurve(const TopoDS_Shape& original, const TopoDS_Shape& copy) {
  // The copy may be null, but the original must not be: its type is read first.
  if (original.ShapeType() != TopAbs_EDGE || copy.IsNull() || copy.ShapeType() != TopAbs_EDGE)
    return;
  TopLoc_Location loc;
  double t0 = 0.0, t1 = 0.0;
  Handle(Geom_BSplineCurve) from = bsplineOf(TopoDS::Edge(original), &loc, &t0, &t1);
  if (from.IsNull() || !isSectionCurve(from)) return;
  Handle(Geom_BSplineCurve) to = bsplineOf(TopoDS::Edge(copy), &loc, &t0, &t1);
  if (!to.IsNull()) registerSectionCurve(to);
}

}  // namespace noxk
