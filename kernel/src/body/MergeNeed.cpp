/*
 * Compares a result shape with its target and reports whether two neighbours could be joined. It
 * maps the target's faces and edges, then walks the result twice: face pairs across each shared
 * edge, then edge pairs at each vertex. The first pair that sameSurface or sameCurve accepts ends
 * the search with true, so a full walk happens only when nothing matches.
 */
#include "kernel/src/body/MergeNeed.h"

#include <BRep_Tool.hxx>
#include <GeomAdaptor_Curve.hxx>
#include <GeomAdaptor_Surface.hxx>
#include <Geom_Curve.hxx>
#include <Geom_Surface.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_IndexedDataMapOfShapeListOfShape.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopTools_ListOfShape.hxx>
#include <TopoDS.hxx>
#include <gp_Circ.hxx>
#include <gp_Cylinder.hxx>
#include <gp_Lin.hxx>
#include <gp_Pln.hxx>

namespace noxk {

namespace {

// Looser than the merge's own tolerances (Precision::Confusion, Angular), so
// that every pair the merge could join is let through.
constexpr double kLinear = 1e-6;
constexpr double kAngular = 1e-6;

// IsParallel also accepts opposite directions, so axes along +Z and -Z match. The second location
// may lie anywhere along the first axis, since its distance is taken to the endless line.
bool sameAxis(const gp_Ax1& a, const gp_Ax1& b) {
  return a.Direction().IsParallel(b.Direction(), kAngular) &&
         gp_Lin(a).Distance(b.Location()) < kLinear;
}

bool sameSurface(const TopoDS_Face& f, const TopoDS_Face& g) {
  Handle(Geom_Surface) sf = BRep_Tool::Surface(f), sg = BRep_Tool::Surface(g);
  if (sf.IsNull() || sg.IsNull()) return false;
  // A shared handle settles the match without comparing any geometry.
  if (sf == sg) return true;
  GeomAdaptor_Surface a(sf), b(sg);
  if (a.GetType() != b.GetType()) return false;
  switch (a.GetType()) {
    case GeomAbs_Plane: {
      const gp_Pln p = a.Plane(), q = b.Plane();
      return p.Axis().Direction().IsParallel(q.Axis().Direction(), kAngular) &&
             p.Distance(q.Location()) < kLinear;
    }
    case GeomAbs_Cylinder: {
      const gp_Cylinder p = a.Cylinder(), q = b.Cylinder();
      return std::abs(p.Radius() - q.Radius()) < kLinear && sameAxis(p.Axis(), q.Axis());
    }
    default:
      return true;  // any other like pair may merge
  }
}

bool sameCurve(const TopoDS_Edge& e, const TopoDS_Edge& d) {
  // Degenerated edges have no 3D curve to compare, so they never match.
  if (BRep_Tool::Degenerated(e) || BRep_Tool::Degenerated(d)) return false;
  double a0, a1, b0, b1;
  Handle(Geom_Curve) ce = BRep_Tool::Curve(e, a0, a1), cd = BRep_Tool::Curve(d, b0, b1);
  if (ce.IsNull() || cd.IsNull()) return false;
  if (ce == cd) return true;
  GeomAdaptor_Curve a(ce), b(cd);
  if (a.GetType() != b.GetType()) return false;
  switch (a.GetType()) {
    case GeomAbs_Line: {
      const gp_Lin p = a.Line(), q = b.Line();
      return p.Direction().IsParallel(q.Direction(), kAngular) && p.Distance(q.Location()) < kLinear;
    }
    // Unlike cylinders, coaxial circles must also share a centre: two of radius 5 at heights 0 and
    // 10 pass sameAxis but fail the centre distance.
    case GeomAbs_Circle: {
      const gp_Circ p = a.Circle(), q = b.Circle();
      return std::abs(p.Radius() - q.Radius()) < kLinear && sameAxis(p.Axis(), q.Axis()) &&
             p.Location().Distance(q.Location()) < kLinear;
    }
    default:
      return true;
  }
}

}  // namespace

bool mergeMayChange(const TopoDS_Shape& target, const TopoDS_Shape& result) {
  TopTools_IndexedMapOfShape oldFaces, oldEdges;
  TopExp::MapShapes(target, TopAbs_FACE, oldFaces);
  TopExp::MapShapes(target, TopAbs_EDGE, oldEdges);
  TopTools_IndexedDataMapOfShapeListOfShape facesOfEdge, edgesOfVertex;
  TopExp::MapShapesAndUniqueAncestors(result, TopAbs_EDGE, TopAbs_FACE, facesOfEdge);
  TopExp::MapShapesAndUniqueAncestors(result, TopAbs_VERTEX, TopAbs_EDGE, edgesOfVertex);

  for (int i = 1; i <= facesOfEdge.Extent(); ++i) {
    const TopTools_ListOfShape& faces = facesOfEdge(i);
    for (TopTools_ListIteratorOfListOfShape a(faces); a.More(); a.Next()) {
      // Pairs of two old faces are skipped. The inner loop still runs over all faces at the edge,
      // so a new face is tested against old neighbours as well as new ones.
      if (oldFaces.Contains(a.Value())) continue;
      for (TopTools_ListIteratorOfListOfShape b(faces); b.More(); b.Next())
        if (!b.Value().IsSame(a.Value()) &&
            sameSurface(TopoDS::Face(a.Value()), TopoDS::Face(b.Value())))
          return true;
    }
  }
  for (int i = 1; i <= edgesOfVertex.Extent(); ++i) {
    const TopTools_ListOfShape& edges = edgesOfVertex(i);
    // A vertex where three or more edges meet is still needed by the others, and a closed edge
    // alone at its vertex has no partner.
    if (edges.Extent() != 2) continue;
    const TopoDS_Shape& e = edges.First();
    const TopoDS_Shape& d = edges.Last();
    // One new edge is enough for the pair to be tested.
    if (oldEdges.Contains(e) && oldEdges.Contains(d)) continue;
    if (sameCurve(TopoDS::Edge(e), TopoDS::Edge(d))) return true;
  }
  return false;
}

}  // namespace noxk
