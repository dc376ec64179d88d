#include "kernel/src/body/ShapeCrossing.h"

#include "kernel/src/core/Deadline.h"

#include <BOPTools_BoxTree.hxx>
#include <BRepAdaptor_Surface.hxx>
#include <BRepBndLib.hxx>
#include <BRepLProp_SLProps.hxx>
#include <BRep_Tool.hxx>
#include <Bnd_Box.hxx>
#include <Bnd_Tools.hxx>
#include <GeomAPI_ProjectPointOnSurf.hxx>
#include <Geom_Curve.hxx>
#include <IntTools_CommonPrt.hxx>
#include <IntTools_Context.hxx>
#include <IntTools_Curve.hxx>
#include <IntTools_EdgeEdge.hxx>
#include <IntTools_FaceFace.hxx>
#include <Precision.hxx>
#include <Standard_Failure.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Edge.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_Vertex.hxx>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

namespace noxk {

namespace {

// Points tried along each intersection curve of two faces; a crossing is
// a curve of the two surfaces that runs inside both faces, so any stretch
// of it inside both shows.
constexpr int kSamples = 17;
// Surfaces meeting at less than this angle (its sine) touch rather than cross.
constexpr double kTangentSine = 1e-4;
// Work of one check on a wild file is bounded by time; sound parts take a
// small fraction of it.
constexpr auto kLimit = std::chrono::seconds(2);

using Clock = std::chrono::steady_clock;

// A face or edge, with its vertices (sorted) found when a pair first needs
// them: most items pair with none.
struct Item {
  TopoDS_Shape shape;
  std::vector<const TopoDS_TShape*> vertices;
  bool mapped = false;
};

const std::vector<const TopoDS_TShape*>& verticesOf(Item& it) {
  if (!it.mapped) {
    for (TopExp_Explorer v(it.shape, TopAbs_VERTEX); v.More(); v.Next())
      it.vertices.push_back(v.Current().TShape().get());
    std::sort(it.vertices.begin(), it.vertices.end(), std::less<const TopoDS_TShape*>());
    it.mapped = true;
  }
  return it.vertices;
}

bool shareVertex(Item& a, Item& b) {
  const std::vector<const TopoDS_TShape*>& va = verticesOf(a);
  const std::vector<const TopoDS_TShape*>& vb = verticesOf(b);
  std::size_t i = 0, j = 0;
  while (i < va.size() && j < vb.size()) {
    if (va[i] == vb[j]) return true;
    if (std::less<const TopoDS_TShape*>()(va[i], vb[j]))
      ++i;
    else
      ++j;
  }
  return false;
}

// Pairs of items whose boxes overlap (each pair once), through a box tree.
std::vector<std::pair<int, int>> overlappingPairs(const std::vector<Item>& items) {
  BOPTools_BoxTree tree;
  tree.SetSize(static_cast<int>(items.size()));
  for (std::size_t i = 0; i < items.size(); ++i) {
    Bnd_Box box;
    BRepBndLib::Add(items[i].shape, box, false);
    if (box.IsVoid()) continue;
    box.Enlarge(Precision::Confusion());
    tree.Add(static_cast<int>(i), Bnd_Tools::Bnd2BVH(box));
  }
  tree.Build();
  BOPTools_BoxPairSelector selector;
  selector.SetBVHSets(&tree, &tree);
  selector.SetSame(Standard_True);
  selector.Select();
  selector.Sort();
  std::vector<std::pair<int, int>> pairs;
  for (const auto& p : selector.Pairs()) pairs.emplace_back(p.ID1, p.ID2);
  return pairs;
}

// The surface normal of the face at the point when the point lies inside
// the face (not within tolerance of its boundary) and on its surface.
bool insideFace(IntTools_Context& context, const TopoDS_Face& face, const gp_Pnt& p,
                gp_Dir* normal) {
  GeomAPI_ProjectPointOnSurf& proj = context.ProjPS(face);
  proj.Perform(p);
  if (!proj.IsDone() || proj.NbPoints() == 0) return false;
  const double tol = std::max(BRep_Tool::Tolerance(face), Precision::Confusion());
  if (proj.LowerDistance() > 10 * tol) return false;
  double u = 0, v = 0;
  proj.LowerDistanceParameters(u, v);
  if (context.StatePointFace(face, gp_Pnt2d(u, v)) != TopAbs_IN) return false;
  BRepAdaptor_Surface surface(face, false);
  BRepLProp_SLProps props(surface, u, v, 1, Precision::Confusion());
  if (!props.IsNormalDefined()) return false;
  *normal = props.Normal();
  return true;
}

bool facesCross(const Handle(IntTools_Context)& context, const TopoDS_Face& f1,
                const TopoDS_Face& f2) {
  IntTools_FaceFace ff;
  ff.SetContext(context);
  ff.SetParameters(Standard_True, Standard_False, Standard_False, 1e-7);
  ff.Perform(f1, f2);
  if (!ff.IsDone() || ff.TangentFaces()) return false;
  const IntTools_SequenceOfCurves& curves = ff.Lines();
  for (int c = 1; c <= curves.Length(); ++c) {
    const IntTools_Curve& ic = curves(c);
    const Handle(Geom_Curve)& curve = ic.Curve();
    if (curve.IsNull()) continue;
    double t1 = curve->FirstParameter(), t2 = curve->LastParameter();
    if (ic.HasBounds()) {
      gp_Pnt p1, p2;
      ic.Bounds(t1, t2, p1, p2);
    }
    if (Precision::IsInfinite(t1) || Precision::IsInfinite(t2) || !(t2 > t1)) continue;
    for (int k = 0; k < kSamples; ++k) {
      const double t = t1 + (t2 - t1) * (k + 0.5) / kSamples;
      const gp_Pnt p = curve->Value(t);
      gp_Dir n1, n2;
      if (!insideFace(*context, f1, p, &n1) || !insideFace(*context, f2, p, &n2)) continue;
      if (gp_Vec(n1).Crossed(gp_Vec(n2)).Magnitude() > kTangentSine) return true;
    }
  }
  return false;
}

// Whether the parameter lies inside the edge, clear of its vertices.
bool insideEdge(const TopoDS_Edge& e, double t) {
  double first = 0, last = 0;
  Handle(Geom_Curve) c = BRep_Tool::Curve(e, first, last);
  if (c.IsNull()) return false;
  const gp_Pnt p = c->Value(t);
  TopoDS_Vertex v1, v2;
  TopExp::Vertices(e, v1, v2);
  for (const TopoDS_Vertex& v : {v1, v2})
    if (!v.IsNull() &&
        p.Distance(BRep_Tool::Pnt(v)) <= 2 * (BRep_Tool::Tolerance(v) + BRep_Tool::Tolerance(e)))
      return false;
  return true;
}

bool edgesCross(const TopoDS_Edge& e1, const TopoDS_Edge& e2) {
  IntTools_EdgeEdge ee(e1, e2);
  ee.Perform();
  if (!ee.IsDone()) return false;
  const IntTools_SequenceOfCommonPrts& parts = ee.CommonParts();
  for (int i = 1; i <= parts.Length(); ++i) {
    const IntTools_CommonPrt& part = parts(i);
    if (part.Type() != TopAbs_VERTEX) continue;
    const double t1 = part.VertexParameter1(), t2 = part.VertexParameter2();
    if (insideEdge(e1, t1) && insideEdge(e2, t2)) return true;
  }
  return false;
}

}  // namespace

bool facesOrEdgesCross(const TopoDS_Shape& shape, TopoDS_Shape* at) {
  const Clock::time_point end = Clock::now() + kLimit * kDeadlineStretch;
  try {
    // Made when a pair first needs intersecting: most parts have no such pair.
    Handle(IntTools_Context) context;
    std::vector<Item> faces;
    TopTools_IndexedMapOfShape fs;
    TopExp::MapShapes(shape, TopAbs_FACE, fs);
    faces.reserve(static_cast<std::size_t>(fs.Extent()));
    for (int i = 1; i <= fs.Extent(); ++i) faces.push_back(Item{fs(i), {}, false});
    for (const auto& p : overlappingPairs(faces)) {
      if (Clock::now() > end) return false;
      Item& a = faces[static_cast<std::size_t>(p.first)];
      Item& b = faces[static_cast<std::size_t>(p.second)];
      if (shareVertex(a, b)) continue;
      if (context.IsNull()) context = new IntTools_Context();
      if (facesCross(context, TopoDS::Face(a.shape), TopoDS::Face(b.shape))) {
        if (at) *at = a.shape;
        return true;
      }
    }
    // Edges of faces that cross show in their faces; those of wires (edges
    // outside every face) are tested among themselves.
    TopTools_IndexedMapOfShape free;
    for (TopExp_Explorer e(shape, TopAbs_EDGE, TopAbs_FACE); e.More(); e.Next())
      if (!BRep_Tool::Degenerated(TopoDS::Edge(e.Current()))) free.Add(e.Current());
    if (free.Extent() < 2) return false;
    std::vector<Item> edges;
    for (int i = 1; i <= free.Extent(); ++i) edges.push_back(Item{free(i), {}, false});
    for (const auto& p : overlappingPairs(edges)) {
      if (Clock::now() > end) return false;
      Item& a = edges[static_cast<std::size_t>(p.first)];
      Item& b = edges[static_cast<std::size_t>(p.second)];
      if (shareVertex(a, b)) continue;
      if (edgesCross(TopoDS::Edge(a.shape), TopoDS::Edge(b.shape))) {
        if (at) *at = a.shape;
        return true;
      }
    }
  } catch (const Standard_Failure&) {
    // OCCT's intersectors throw on geometry they cannot handle; what they
    // cannot intersect is left to the body check.
  }
  return false;
}

}  // namespace noxk
