#include "kernel/src/body/ShapeCrossing.h"

#include "kernel/src/core/Deadline.h"
#include "kernel/src/topology/ShapeIndex.h"

#include <BRepAdaptor_Surface.hxx>
#include <BRepBndLib.hxx>
#include <BRepLProp_SLProps.hxx>
#include <BRep_Tool.hxx>
#include <BndLib_Add3dCurve.hxx>
#include <Bnd_Box.hxx>
#include <GeomAPI_ProjectPointOnSurf.hxx>
#include <GeomAdaptor_Curve.hxx>
#include <Geom_Circle.hxx>
#include <Geom_ConicalSurface.hxx>
#include <Geom_Curve.hxx>
#include <Geom_CylindricalSurface.hxx>
#include <Geom_Line.hxx>
#include <Geom_Plane.hxx>
#include <Geom_RectangularTrimmedSurface.hxx>
#include <Geom_SurfaceOfLinearExtrusion.hxx>
#include <IntTools_CommonPrt.hxx>
#include <IntTools_Context.hxx>
#include <IntTools_Curve.hxx>
#include <IntTools_EdgeEdge.hxx>
#include <IntTools_FaceFace.hxx>
#include <Precision.hxx>
#include <Standard_Failure.hxx>
#include <gp_Pln.hxx>
#include <TopExp.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Edge.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_Iterator.hxx>
#include <TopoDS_Vertex.hxx>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <limits>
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
// Box comparisons between two looks at the clock: a look costs as much as
// hundreds of comparisons, and a few thousand take microseconds.
constexpr int kTestsPerLook = 4096;

using Clock = std::chrono::steady_clock;

// An axis-aligned box. The test runs on every receive, and most of its
// work on a sound part is boxes: plain numbers, no Bnd_Box state.
struct Box {
  double lo[3] = {kHuge, kHuge, kHuge};
  double hi[3] = {-kHuge, -kHuge, -kHuge};
  static constexpr double kHuge = std::numeric_limits<double>::infinity();

  bool empty() const { return lo[0] > hi[0]; }
  void add(const gp_Pnt& p) {
    for (int i = 0; i < 3; ++i) {
      lo[i] = std::min(lo[i], p.Coord(i + 1));
      hi[i] = std::max(hi[i], p.Coord(i + 1));
    }
  }
  void add(const Box& b) {
    for (int i = 0; i < 3; ++i) {
      lo[i] = std::min(lo[i], b.lo[i]);
      hi[i] = std::max(hi[i], b.hi[i]);
    }
  }
  void add(const Bnd_Box& b) {
    if (b.IsVoid()) return;
    double l[3], h[3];
    b.Get(l[0], l[1], l[2], h[0], h[1], h[2]);
    for (int i = 0; i < 3; ++i) {
      lo[i] = std::min(lo[i], l[i]);
      hi[i] = std::max(hi[i], h[i]);
    }
  }
  void enlarge(double d) {
    if (empty()) return;
    for (int i = 0; i < 3; ++i) {
      lo[i] -= d;
      hi[i] += d;
    }
  }
  bool overlaps(const Box& b) const {
    for (int i = 0; i < 3; ++i)
      if (lo[i] > b.hi[i] || b.lo[i] > hi[i]) return false;
    return true;
  }
};

// An arc of a circle, in closed form: its ends, and along each axis the
// circle's own extremes where they lie on the arc (a coordinate of the
// point at angle t is o + x cos t + y sin t, greatest at the direction
// (x, y) of the parameter plane).
void addArc(const gp_Circ& c, double first, double last, Box& box) {
  const double r = c.Radius();
  const gp_XYZ o = c.Location().XYZ();
  const gp_XYZ x = c.XAxis().Direction().XYZ() * r;
  const gp_XYZ y = c.YAxis().Direction().XYZ() * r;
  const double cf = std::cos(first), sf = std::sin(first);
  const double cl = std::cos(last), sl = std::sin(last);
  box.add(gp_Pnt(o + x * cf + y * sf));
  box.add(gp_Pnt(o + x * cl + y * sl));
  const double span = last - first;
  // Whether the direction (dc, ds) lies on the arc, turning from its start
  // to its end: by the signs of two cross products, no angles taken.
  const auto onArc = [&](double dc, double ds) {
    if (span >= 2 * M_PI) return true;
    const bool pastStart = cf * ds - sf * dc >= 0;
    const bool beforeEnd = dc * sl - ds * cl >= 0;
    return span <= M_PI ? pastStart && beforeEnd : pastStart || beforeEnd;
  };
  for (int i = 0; i < 3; ++i) {
    const double xi = x.Coord(i + 1), yi = y.Coord(i + 1);
    const double reach = std::sqrt(xi * xi + yi * yi);
    if (reach == 0) continue;  // the axis is normal to the circle's plane
    if (onArc(xi, yi)) box.hi[i] = std::max(box.hi[i], o.Coord(i + 1) + reach);
    if (onArc(-xi, -yi)) box.lo[i] = std::min(box.lo[i], o.Coord(i + 1) - reach);
  }
}

// Where an edge lies, its tolerance included: a line by its ends, a circle
// in closed form, any other curve by OCCT's bound of the curve alone (no
// BRepAdaptor_Curve, which costs more than the bound). A degenerate edge
// is its vertices.
Box edgeBox(const TopoDS_Edge& e, double tolerance) {
  Box box;
  TopLoc_Location loc;
  double first = 0, last = 0;
  const Handle(Geom_Curve)& curve = BRep_Tool::Curve(e, loc, first, last);
  if (curve.IsNull() && !BRep_Tool::Degenerated(e)) {
    // Only curves on faces: OCCT bounds those.
    Bnd_Box b;
    BRepBndLib::Add(e, b, false);
    box.add(b);
    box.enlarge(tolerance);
    return box;
  }
  if (curve.IsNull()) {
    double reach = 0;
    for (TopoDS_Iterator v(e); v.More(); v.Next())
      if (v.Value().ShapeType() == TopAbs_VERTEX) {
        box.add(BRep_Tool::Pnt(TopoDS::Vertex(v.Value())));
        reach = std::max(reach, BRep_Tool::Tolerance(TopoDS::Vertex(v.Value())));
      }
    box.enlarge(reach);
    return box;
  }
  if (Precision::IsInfinite(first) || Precision::IsInfinite(last)) {
    // Meets everything: the intersectors decide.
    for (int i = 0; i < 3; ++i) box.lo[i] = -Box::kHuge, box.hi[i] = Box::kHuge;
    return box;
  }
  const bool placed = !loc.IsIdentity();
  const Handle(Standard_Type)& type = curve->DynamicType();
  if (type == STANDARD_TYPE(Geom_Line)) {
    gp_Pnt a = curve->Value(first), b = curve->Value(last);
    if (placed) {
      a.Transform(loc.Transformation());
      b.Transform(loc.Transformation());
    }
    box.add(a);
    box.add(b);
  } else if (type == STANDARD_TYPE(Geom_Circle)) {
    gp_Circ c = static_cast<const Geom_Circle*>(curve.get())->Circ();
    if (placed) c.Transform(loc.Transformation());
    addArc(c, first, last, box);
  } else {
    Bnd_Box b;
    BndLib_Add3dCurve::Add(GeomAdaptor_Curve(curve, first, last), 0, b);
    box.add(placed ? b.Transformed(loc.Transformation()) : b);
  }
  box.enlarge(tolerance);
  return box;
}

// What a face's surface allows: whether it is ruled (every coordinate is
// linear along lines of the surface, so over a bounded patch its extremes
// lie on the boundary and the box of the face's edges is the face's box),
// and, on a plane, the plane in place.
struct SurfaceKind {
  bool ruled = false;
  bool plane = false;
  gp_XYZ normal;
  double offset = 0;  // normal . p on the plane
};

SurfaceKind surfaceKind(const TopoDS_Face& f) {
  SurfaceKind k;
  TopLoc_Location loc;
  const Handle(Geom_Surface)& s = BRep_Tool::Surface(f, loc);
  if (s.IsNull()) return k;
  const Geom_Surface* g = s.get();
  if (g->DynamicType() == STANDARD_TYPE(Geom_RectangularTrimmedSurface))
    g = static_cast<const Geom_RectangularTrimmedSurface*>(g)->BasisSurface().get();
  const Handle(Standard_Type)& type = g->DynamicType();
  if (type == STANDARD_TYPE(Geom_Plane)) {
    gp_Pln pln = static_cast<const Geom_Plane*>(g)->Pln();
    if (!loc.IsIdentity()) pln.Transform(loc.Transformation());
    k.ruled = k.plane = true;
    k.normal = pln.Axis().Direction().XYZ();
    k.offset = k.normal.Dot(pln.Location().XYZ());
    return k;
  }
  k.ruled = type == STANDARD_TYPE(Geom_CylindricalSurface) ||
            type == STANDARD_TYPE(Geom_ConicalSurface) ||
            type == STANDARD_TYPE(Geom_SurfaceOfLinearExtrusion);
  return k;
}

// Whether the box lies on one side of the plane, within the margin: a face
// in it cannot pass through a face on the plane, only touch it (where an
// inner point of a face reaches the plane with the face on one side, the
// two are tangent). Most pairs of faces whose boxes overlap are neighbours
// at an edge, one of them planar, each on one side of the other.
bool oneSide(const SurfaceKind& plane, const Box& b, double margin) {
  double centre = -plane.offset, reach = 0;
  for (int i = 0; i < 3; ++i) {
    const double n = plane.normal.Coord(i + 1);
    centre += n * 0.5 * (b.lo[i] + b.hi[i]);
    reach += std::abs(n) * 0.5 * (b.hi[i] - b.lo[i]);
  }
  return centre - reach >= -margin || centre + reach <= margin;
}

// A face or edge of the shape: its box, its edges (a run of edge numbers;
// an edge of a wire is its own) and, found when a pair first needs them,
// its vertices (a sorted run in the pool): most items pair with none, or
// only with their neighbours.
struct Item {
  TopoDS_Shape shape;
  Box box;
  SurfaceKind surface;  // a face's
  double tolerance = 0;
  double slack = 0;  // how far the box reaches beyond the geometry, at least
  int firstEdge = 0, edgeCount = 0;
  int firstVertex = -1, vertexCount = 0;
};

// The distinct edges (same TShape, same placement) met while walking the
// faces, each numbered once with its box and vertices: an edge between two
// faces is bounded once for both. Open addressing on the TShape's address.
class Edges {
 public:
  struct Edge {
    TopoDS_Edge shape;
    Box box;
    double tolerance = 0;
    // Found when a pair first needs them.
    const TopoDS_TShape* vertices[2] = {nullptr, nullptr};
    bool mapped = false;

    void mapVertices() {
      if (mapped) return;
      int n = 0;
      for (TopoDS_Iterator v(shape, false, false); v.More() && n < 2; v.Next())
        if (v.Value().ShapeType() == TopAbs_VERTEX) vertices[n++] = v.Value().TShape().get();
      mapped = true;
    }
  };

  explicit Edges(std::size_t expected) {
    index_.reserve(expected);
    edges_.reserve(expected);
  }

  // The edge's number, and whether it was met before.
  int number(const TopoDS_Edge& e, bool* met = nullptr) {
    bool added = false;
    const int k = index_.add(e, static_cast<int>(edges_.size()), &added);
    if (met) *met = !added;
    if (!added) return k;
    edges_.emplace_back();
    Edge& ed = edges_.back();
    ed.shape = e;
    ed.tolerance = BRep_Tool::Tolerance(e);
    ed.box = edgeBox(e, ed.tolerance);
    return k;
  }

  const Edge& operator[](int k) const { return edges_[static_cast<std::size_t>(k)]; }
  Edge& operator[](int k) { return edges_[static_cast<std::size_t>(k)]; }

 private:
  ShapeIndex index_;  // each edge's place in edges_
  std::vector<Edge> edges_;
};

// Faces or edges with the edges they hold, and their vertex sets as pairs
// ask for them.
struct Items {
  std::vector<Item> items;
  std::vector<int> edgeNumbers;  // the items' runs
  Edges edges;
  std::vector<const TopoDS_TShape*> pool;

  explicit Items(std::size_t expectedEdges) : edges(expectedEdges) {}

  // Finds the item's vertex run in the pool once.
  void mapVertices(Item& it) {
    if (it.firstVertex >= 0) return;
    it.firstVertex = static_cast<int>(pool.size());
    for (int k = 0; k < it.edgeCount; ++k) {
      Edges::Edge& e = edges[edgeNumbers[static_cast<std::size_t>(it.firstEdge + k)]];
      e.mapVertices();
      for (const TopoDS_TShape* v : e.vertices)
        if (v) pool.push_back(v);
    }
    const auto from = pool.begin() + it.firstVertex;
    std::sort(from, pool.end(), std::less<const TopoDS_TShape*>());
    pool.erase(std::unique(from, pool.end()), pool.end());
    it.vertexCount = static_cast<int>(pool.size()) - it.firstVertex;
  }

  // Whether the two share a vertex: each of the fewer looked up among the
  // more (a plate's face holds a vertex of every hole, a hole's face few).
  bool shareVertex(int i, int j) {
    Item* a = &items[static_cast<std::size_t>(i)];
    Item* b = &items[static_cast<std::size_t>(j)];
    mapVertices(*a);
    mapVertices(*b);  // may move the pool: its runs are read after
    if (a->vertexCount > b->vertexCount) std::swap(a, b);
    const TopoDS_TShape* const* in = pool.data() + b->firstVertex;
    const TopoDS_TShape* const* inEnd = in + b->vertexCount;
    for (int k = 0; k < a->vertexCount; ++k)
      if (std::binary_search(in, inEnd, pool[static_cast<std::size_t>(a->firstVertex + k)],
                             std::less<const TopoDS_TShape*>()))
        return true;
    return false;
  }
};

// The faces of the shape, and its edges outside every face, as placed in
// it: the walk stops at faces and edges (TopExp_Explorer would take one
// walk for each, and look into every face for edges).
void facesAndWireEdges(const TopoDS_Shape& shape, std::vector<TopoDS_Shape>& faces,
                       std::vector<TopoDS_Shape>& edges) {
  const auto take = [&](const TopoDS_Shape& s) {
    switch (s.ShapeType()) {
      case TopAbs_FACE: faces.push_back(s); return false;
      case TopAbs_EDGE: edges.push_back(s); return false;
      case TopAbs_VERTEX: return false;
      default: return true;  // holds faces or edges
    }
  };
  if (!take(shape)) return;
  std::vector<TopoDS_Iterator> stack;
  stack.emplace_back(shape);
  while (!stack.empty()) {
    TopoDS_Iterator& it = stack.back();
    if (!it.More()) {
      stack.pop_back();
      continue;
    }
    const TopoDS_Shape s = it.Value();
    it.Next();
    if (take(s)) stack.emplace_back(s);
  }
}

// Calls visit(i, j) for each pair of items whose boxes overlap, each pair
// once, by sweeping along the axis that spreads the boxes most (sorted by
// their low ends, each compared with those still open). No tree: a part's
// boxes are few or spread along some axis, and a tree costs more to build
// than this sweep on them. Stops, false, when visit does or the clock
// passes the end.
template <class Visit>
bool sweepPairs(const std::vector<Item>& items, Clock::time_point end, Visit visit) {
  std::vector<int> order;
  order.reserve(items.size());
  Box all;
  double size[3] = {0, 0, 0};
  for (std::size_t i = 0; i < items.size(); ++i) {
    const Box& b = items[i].box;
    if (b.empty()) continue;
    order.push_back(static_cast<int>(i));
    all.add(b);
    for (int k = 0; k < 3; ++k) size[k] += std::min(b.hi[k] - b.lo[k], 1e300);
  }
  if (order.size() < 2) return true;
  // The axis along which the boxes lie most apart: the span of them all
  // over the mean size of one.
  int axis = 0;
  double best = -1;
  for (int k = 0; k < 3; ++k) {
    const double span = std::min(all.hi[k] - all.lo[k], 1e300);
    const double spread = span / (size[k] / static_cast<double>(order.size()) + 1e-300);
    if (spread > best) best = spread, axis = k;
  }
  std::sort(order.begin(), order.end(), [&](int a, int b) {
    return items[static_cast<std::size_t>(a)].box.lo[axis] <
           items[static_cast<std::size_t>(b)].box.lo[axis];
  });
  std::vector<int> open;
  int tests = 0;
  for (int i : order) {
    const Box& bi = items[static_cast<std::size_t>(i)].box;
    std::size_t kept = 0;
    for (int j : open) {
      const Box& bj = items[static_cast<std::size_t>(j)].box;
      if (bj.hi[axis] < bi.lo[axis]) continue;  // closed before this one opens
      open[kept++] = j;
      if (++tests == kTestsPerLook) {
        tests = 0;
        if (Clock::now() > end) return false;
      }
      if (bi.overlaps(bj) && !visit(std::min(i, j), std::max(i, j))) return false;
    }
    open.resize(kept);
    open.push_back(i);
  }
  return true;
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
    // Faces, and edges outside every face (those of wires), in one walk.
    std::vector<TopoDS_Shape> faceShapes, wireEdges;
    facesAndWireEdges(shape, faceShapes, wireEdges);
    // Room for some three edges a face: most faces have four or more, and
    // each edge is in two.
    Items faces(3 * faceShapes.size());
    faces.items.resize(faceShapes.size());
    faces.edgeNumbers.reserve(4 * faceShapes.size());
    for (std::size_t i = 0; i < faceShapes.size(); ++i) {
      Item& face = faces.items[i];
      face.shape = std::move(faceShapes[i]);
      face.firstEdge = static_cast<int>(faces.edgeNumbers.size());
      // Only placement matters to boxes and vertex sets, and most faces and
      // wires are not placed: nothing is composed that need not be.
      for (TopoDS_Iterator w(face.shape, false, !face.shape.Location().IsIdentity()); w.More();
           w.Next()) {
        if (w.Value().ShapeType() != TopAbs_WIRE) continue;
        for (TopoDS_Iterator e(w.Value(), false, !w.Value().Location().IsIdentity()); e.More();
             e.Next())
          if (e.Value().ShapeType() == TopAbs_EDGE)
            faces.edgeNumbers.push_back(faces.edges.number(TopoDS::Edge(e.Value())));
      }
      face.edgeCount = static_cast<int>(faces.edgeNumbers.size()) - face.firstEdge;
      const TopoDS_Face& f = TopoDS::Face(face.shape);
      face.surface = surfaceKind(f);
      face.tolerance = BRep_Tool::Tolerance(f);
      face.slack = face.tolerance + Precision::Confusion();
      if (face.edgeCount > 0 && face.surface.ruled) {
        // The box reaches beyond the face by the least of its edges'
        // tolerances at least.
        double edgeTolerance = Box::kHuge;
        for (int k = 0; k < face.edgeCount; ++k) {
          const Edges::Edge& e =
              faces.edges[faces.edgeNumbers[static_cast<std::size_t>(face.firstEdge + k)]];
          face.box.add(e.box);
          edgeTolerance = std::min(edgeTolerance, e.tolerance);
        }
        face.box.enlarge(face.tolerance);
        face.slack += edgeTolerance;
      } else {
        Bnd_Box b;
        BRepBndLib::Add(f, b, false);
        face.box.add(b);
      }
      face.box.enlarge(Precision::Confusion());
    }
    TopoDS_Shape found;
    const auto visitFaces = [&](int i, int j) {
      const Item& a = faces.items[static_cast<std::size_t>(i)];
      const Item& b = faces.items[static_cast<std::size_t>(j)];
      // Within both faces' tolerances of the plane is touching.
      if (a.surface.plane && oneSide(a.surface, b.box, a.tolerance + b.slack)) return true;
      if (b.surface.plane && oneSide(b.surface, a.box, b.tolerance + a.slack)) return true;
      if (faces.shareVertex(i, j)) return true;
      if (Clock::now() > end) return false;
      if (context.IsNull()) context = new IntTools_Context();
      if (!facesCross(context, TopoDS::Face(a.shape), TopoDS::Face(b.shape))) return true;
      found = a.shape;
      return false;
    };
    if (!sweepPairs(faces.items, end, visitFaces)) {
      if (found.IsNull()) return false;
      if (at) *at = found;
      return true;
    }
    // Edges of faces that cross show in their faces; those of wires (edges
    // outside every face) are tested among themselves.
    Items wires(wireEdges.size());
    for (const TopoDS_Shape& e : wireEdges) {
      const TopoDS_Edge& edge = TopoDS::Edge(e);
      if (BRep_Tool::Degenerated(edge)) continue;
      bool met = false;
      const int k = wires.edges.number(edge, &met);
      if (met) continue;
      Item it;
      it.shape = edge;
      it.box = wires.edges[k].box;
      it.box.enlarge(Precision::Confusion());
      it.firstEdge = static_cast<int>(wires.edgeNumbers.size());
      it.edgeCount = 1;
      wires.edgeNumbers.push_back(k);
      wires.items.push_back(std::move(it));
    }
    if (wires.items.size() < 2) return false;
    const auto visitEdges = [&](int i, int j) {
      if (wires.shareVertex(i, j)) return true;
      if (Clock::now() > end) return false;
      const TopoDS_Shape& a = wires.items[static_cast<std::size_t>(i)].shape;
      const TopoDS_Shape& b = wires.items[static_cast<std::size_t>(j)].shape;
      if (!edgesCross(TopoDS::Edge(a), TopoDS::Edge(b))) return true;
      found = a;
      return false;
    };
    if (!sweepPairs(wires.items, end, visitEdges) && !found.IsNull()) {
      if (at) *at = found;
      return true;
    }
  } catch (const Standard_Failure&) {
    // OCCT's intersectors throw on geometry they cannot handle; what they
    // cannot intersect is left to the body check.
  }
  return false;
}

}  // namespace noxk
