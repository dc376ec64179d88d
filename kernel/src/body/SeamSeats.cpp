#include "kernel/src/body/SeamSeats.h"

#include <BRepAdaptor_Curve.hxx>
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeVertex.hxx>
#include <BRepCheck_Analyzer.hxx>
#include <BRepGProp.hxx>
#include <BRepLib.hxx>
#include <BRepTools_ReShape.hxx>
#include <BRepTools_WireExplorer.hxx>
#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <GProp_GProps.hxx>
#include <Geom2dAdaptor_Curve.hxx>
#include <Geom2dConvert.hxx>
#include <Geom2d_BSplineCurve.hxx>
#include <Geom2d_Curve.hxx>
#include <Geom2d_Line.hxx>
#include <Geom2d_TrimmedCurve.hxx>
#include <GeomAPI_ProjectPointOnCurve.hxx>
#include <GeomAPI_ProjectPointOnSurf.hxx>
#include <GeomConvert.hxx>
#include <GeomConvert_CompCurveToBSplineCurve.hxx>
#include <GeomProjLib.hxx>
#include <Geom_BSplineCurve.hxx>
#include <Geom_ConicalSurface.hxx>
#include <Geom_CylindricalSurface.hxx>
#include <Geom_RectangularTrimmedSurface.hxx>
#include <Geom_TrimmedCurve.hxx>
#include <Precision.hxx>
#include <Standard_Failure.hxx>
#include <TColStd_Array1OfInteger.hxx>
#include <TColStd_Array1OfReal.hxx>
#include <TColgp_Array1OfPnt2d.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_DataMapOfShapeInteger.hxx>
#include <TopTools_DataMapOfShapeShape.hxx>
#include <TopTools_IndexedDataMapOfShapeListOfShape.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Edge.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_Iterator.hxx>
#include <TopoDS_Vertex.hxx>
#include <TopoDS_Wire.hxx>
#include <cmath>
#include <vector>

#include "kernel/src/curve/IntersectionCurve.h"

namespace noxk {

namespace {

const double kPeriod = 2 * M_PI;
const double kAngleTol = 1e-2;  // edges this close to tangent continue each other
const double kUTol = 1e-6;      // parameters this close are one place on the face

// A run of visible edges joined at vertices where nothing but a hidden seam
// meets them: one edge to a caller.
struct Chain {
  std::vector<TopoDS_Edge> edges;  // in the order of the run
  std::vector<bool> reversed;      // each against the run's direction
  TopoDS_Vertex start, end;        // the same for a ring
  bool closed = false;
  TopoDS_Vertex anchor;  // a ring's one vertex once chosen
  gp_Pnt anchorPoint;
  bool anchorNew = false;  // the anchor is a new vertex inside the ring's edge
  TopoDS_Edge made;        // the joined edge (or the ring moved to its anchor)
};

// One piece of a face's visible boundary: an edge, or a chain, oriented in
// the face taken forward.
struct Item {
  TopoDS_Edge edge;  // null for a chain
  int chain = -1;
  bool forward = true;  // along the edge (chain) or against it
};

struct Loop {
  std::vector<Item> items;
  int winding = 0;  // turns round the surface's axis, in the face taken forward
};

// What one face whose seam moves becomes.
struct Seat {
  TopoDS_Face face;  // forward
  double u = 0;      // the new seam line
  int lower = -1, upper = -1;
  std::vector<Loop> loops;
  TopoDS_Vertex bottom, top;        // where the new seam ends
  int bottomItem = 0, topItem = 0;  // the items of those loops that start there
};

TopoDS_Vertex firstVertex(const TopoDS_Edge& e, bool forward) {
  TopoDS_Vertex a, b;
  TopExp::Vertices(e, a, b);
  return forward ? a : b;
}
TopoDS_Vertex lastVertex(const TopoDS_Edge& e, bool forward) {
  TopoDS_Vertex a, b;
  TopExp::Vertices(e, a, b);
  return forward ? b : a;
}

// The one curve every piece of a run lies on, the pieces following each
// other along it all the same way, or null.
Handle(Geom_Curve) sameCurve(const Chain& c) {
  Handle(Geom_Curve) basis;
  double prevEnd = 0;
  for (std::size_t k = 0; k < c.edges.size(); ++k) {
    TopLoc_Location loc;
    double a, b;
    Handle(Geom_Curve) curve = BRep_Tool::Curve(c.edges[k], loc, a, b);
    if (curve.IsNull() || !loc.IsIdentity() || c.reversed[k] != c.reversed[0]) return nullptr;
    if (auto t = Handle(Geom_TrimmedCurve)::DownCast(curve)) curve = t->BasisCurve();
    if (k == 0) basis = curve;
    if (curve != basis) return nullptr;
    // Each piece starts where the last ended (on a periodic curve, a whole
    // period on is the same place).
    if (k > 0) {
      double start = c.reversed[0] ? b : a;
      double gap = start - prevEnd;
      if (basis->IsPeriodic()) gap = std::remainder(gap, basis->Period());
      if (std::abs(gap) > 1e-9) return nullptr;
    }
    prevEnd = c.reversed[0] ? a : b;
  }
  return basis;
}

// A closed edge on the curve from t0 to t1 with its one vertex.
TopoDS_Edge closedEdge(const Handle(Geom_Curve) & curve, const TopoDS_Vertex& v, double t0,
                       double t1, double tol) {
  BRep_Builder bb;
  TopoDS_Edge e;
  bb.MakeEdge(e, curve, tol);
  TopoDS_Vertex first = TopoDS::Vertex(v.Oriented(TopAbs_FORWARD));
  TopoDS_Vertex last = TopoDS::Vertex(v.Oriented(TopAbs_REVERSED));
  double gap = std::max(curve->Value(t0).Distance(BRep_Tool::Pnt(v)),
                        curve->Value(t1).Distance(BRep_Tool::Pnt(v)));
  bb.UpdateVertex(v, std::max(BRep_Tool::Tolerance(v), 1.5 * gap));
  bb.Add(e, first);
  bb.Add(e, last);
  bb.Range(e, t0, t1);
  bb.UpdateVertex(first, t0, e, BRep_Tool::Tolerance(v));
  bb.UpdateVertex(last, t1, e, BRep_Tool::Tolerance(v));
  return e;
}

class Reseater {
 public:
  Reseater(const TopoDS_Shape& shape, const TopTools_MapOfShape& realSeams,
           const TopTools_MapOfShape& keepVertices)
      : shape_(shape), realSeams_(realSeams), keepVertices_(keepVertices) {}
  Reseater(const Reseater&) = delete;
  Reseater& operator=(const Reseater&) = delete;
  // False: nothing to do, or not a case this handles soundly.
  bool run(TopoDS_Shape* out, Handle(BRepTools_History) * step);

 private:
  bool isHiddenSeam(const TopoDS_Shape& e) const;
  bool isExtra(const TopoDS_Vertex& v) const;
  bool onSeamedFace(const TopoDS_Vertex& v) const;
  std::vector<TopoDS_Edge> visibleEdgesAt(const TopoDS_Vertex& v) const;
  void findChains();
  bool seatFace(const TopoDS_Face& face);
  bool faceLoops(const TopoDS_Face& f, std::vector<Loop>* loops) const;
  bool deltaU(const TopoDS_Face& f, const Item& it, double* du, bool* monotone) const;
  bool pointAt(const TopoDS_Face& f, const Loop& loop, double u, TopoDS_Vertex* v, int* startItem,
               int* ringChain, gp_Pnt* ringPoint) const;
  TopoDS_Vertex itemStart(const Item& it) const;
  TopoDS_Vertex itemEnd(const Item& it) const;
  bool makeChainEdges();
  bool makeSeatFace(Seat& seat, TopoDS_Face* made);
  bool rebuildFace(const TopoDS_Face& face, TopoDS_Face* made);
  void orientedEdges(const Item& it, std::vector<TopoDS_Edge>& out) const;
  bool fitWire(const TopoDS_Face& oldFace, const Handle(Geom_Surface) & surf,
               const TopLoc_Location& loc, const std::vector<TopoDS_Edge>& edges, double* u,
               bool anchored);
  TopoDS_Edge substitute(const TopoDS_Edge& e);
  Handle(Geom2d_Curve) joinedCurveOnFace(const Chain& c, const TopoDS_Face& f) const;
  const Chain* madeChain(const TopoDS_Edge& e) const {
    for (const Chain& c : chains_)
      if (!c.made.IsNull() && c.made.IsSame(e)) return &c;
    return nullptr;
  }

  TopoDS_Shape shape_;
  const TopTools_MapOfShape& realSeams_;
  const TopTools_MapOfShape& keepVertices_;
  TopTools_IndexedDataMapOfShapeListOfShape edgeFaces_, vertexEdges_;
  TopTools_IndexedMapOfShape extra_;
  std::vector<Chain> chains_;
  TopTools_DataMapOfShapeInteger chainOf_;  // edge -> chain
  std::vector<Seat> seats_;
  TopTools_DataMapOfShapeShape copies_;  // old edge -> the copy new faces use
  std::vector<TopoDS_Edge> seams_;       // the new seams
};

bool Reseater::isHiddenSeam(const TopoDS_Shape& e) const {
  const TopoDS_Edge& edge = TopoDS::Edge(e);
  if (BRep_Tool::Degenerated(edge) || realSeams_.Contains(e)) return false;
  const TopTools_ListOfShape* faces = edgeFaces_.Seek(e);
  if (!faces || faces->Extent() != 1) return false;
  return BRep_Tool::IsClosed(edge, TopoDS::Face(faces->First()));
}

std::vector<TopoDS_Edge> Reseater::visibleEdgesAt(const TopoDS_Vertex& v) const {
  std::vector<TopoDS_Edge> out;
  const TopTools_ListOfShape* edges = vertexEdges_.Seek(v);
  if (!edges) return out;
  for (TopTools_ListIteratorOfListOfShape it(*edges); it.More(); it.Next()) {
    const TopoDS_Edge& e = TopoDS::Edge(it.Value());
    if (!BRep_Tool::Degenerated(e) && !isHiddenSeam(e)) out.push_back(e);
  }
  return out;
}

// The direction in which the edge leaves the vertex.
bool leaving(const TopoDS_Edge& e, const TopoDS_Vertex& v, gp_Vec* dir) {
  BRepAdaptor_Curve c(e);
  double t = BRep_Tool::Parameter(v, e);
  gp_Pnt p;
  c.D1(t, p, *dir);
  if (dir->Magnitude() < Precision::Confusion()) return false;
  if (std::abs(t - c.LastParameter()) < std::abs(t - c.FirstParameter())) dir->Reverse();
  return true;
}

bool sameFaces(const TopTools_ListOfShape& a, const TopTools_ListOfShape& b) {
  if (a.Extent() != b.Extent()) return false;
  for (TopTools_ListIteratorOfListOfShape i(a); i.More(); i.Next()) {
    bool found = false;
    for (TopTools_ListIteratorOfListOfShape j(b); j.More() && !found; j.Next())
      found = i.Value().IsSame(j.Value());
    if (!found) return false;
  }
  return true;
}

// Whether the vertex lies on a face that a hidden seam closes.
bool Reseater::onSeamedFace(const TopoDS_Vertex& v) const {
  for (TopTools_ListIteratorOfListOfShape it(vertexEdges_.FindFromKey(v)); it.More(); it.Next()) {
    const TopTools_ListOfShape* faces = edgeFaces_.Seek(it.Value());
    if (!faces) continue;
    for (TopTools_ListIteratorOfListOfShape f(*faces); f.More(); f.Next())
      for (TopExp_Explorer ex(f.Value(), TopAbs_EDGE); ex.More(); ex.Next())
        if (isHiddenSeam(ex.Current())) return true;
  }
  return false;
}

// Two visible edges, smooth through it, between the same faces, and either
// a hidden seam ending there or nothing else while the operation made it:
// the vertex is only there for OCCT (a seam, or where it cut a curve).
bool Reseater::isExtra(const TopoDS_Vertex& v) const {
  const TopTools_ListOfShape* edges = vertexEdges_.Seek(v);
  if (!edges) return false;
  bool seam = false;
  for (TopTools_ListIteratorOfListOfShape it(*edges); it.More(); it.Next())
    seam = seam || isHiddenSeam(it.Value());
  if (!seam && (keepVertices_.Contains(v) || !onSeamedFace(v))) return false;
  std::vector<TopoDS_Edge> vis = visibleEdgesAt(v);
  if (vis.size() != 2 || vis[0].IsSame(vis[1])) return false;
  for (const TopoDS_Edge& e : vis)
    if (BRep_Tool::IsClosed(e)) return false;
  if (!sameFaces(edgeFaces_.FindFromKey(vis[0]), edgeFaces_.FindFromKey(vis[1]))) return false;
  gp_Vec a, b;
  if (!leaving(vis[0], v, &a) || !leaving(vis[1], v, &b)) return false;
  return a.Angle(b.Reversed()) < kAngleTol;
}

void Reseater::findChains() {
  TopTools_IndexedMapOfShape edges;
  TopExp::MapShapes(shape_, TopAbs_EDGE, edges);
  for (int i = 1; i <= edges.Extent(); ++i) {
    const TopoDS_Edge& e0 = TopoDS::Edge(edges(i));
    if (chainOf_.IsBound(e0) || BRep_Tool::Degenerated(e0) || isHiddenSeam(e0)) continue;
    TopoDS_Vertex a, b;
    TopExp::Vertices(e0, a, b);
    bool throughA = extra_.Contains(a), throughB = extra_.Contains(b);
    bool ring = BRep_Tool::IsClosed(e0);
    if (!ring && !throughA && !throughB) continue;
    Chain c;
    // Walk back to where the run starts (or all the way round a ring).
    TopoDS_Edge first = e0;
    bool firstForward = true;
    if (!ring) {
      TopoDS_Edge cur = e0;
      bool fwd = true;
      for (int guard = 0; guard < edges.Extent(); ++guard) {
        TopoDS_Vertex s = firstVertex(cur, fwd);
        if (!extra_.Contains(s)) break;
        std::vector<TopoDS_Edge> vis = visibleEdgesAt(s);
        TopoDS_Edge prev = vis[0].IsSame(cur) ? vis[1] : vis[0];
        if (prev.IsSame(e0)) break;  // all the way round: a ring of pieces
        fwd = lastVertex(prev, true).IsSame(s);
        cur = prev;
      }
      first = cur;
      firstForward = fwd;
    }
    TopoDS_Edge cur = first;
    bool fwd = firstForward;
    c.start = firstVertex(cur, fwd);
    for (int guard = 0; guard <= edges.Extent(); ++guard) {
      c.edges.push_back(cur);
      c.reversed.push_back(!fwd);
      TopoDS_Vertex e = lastVertex(cur, fwd);
      if (e.IsSame(c.start)) {
        c.closed = true;
        c.end = e;
        break;
      }
      if (!extra_.Contains(e)) {
        c.end = e;
        break;
      }
      std::vector<TopoDS_Edge> vis = visibleEdgesAt(e);
      TopoDS_Edge next = vis[0].IsSame(cur) ? vis[1] : vis[0];
      fwd = firstVertex(next, true).IsSame(e);
      cur = next;
    }
    int id = static_cast<int>(chains_.size());
    for (const TopoDS_Edge& e : c.edges) chainOf_.Bind(e, id);
    chains_.push_back(c);
  }
}

TopoDS_Vertex Reseater::itemStart(const Item& it) const {
  if (it.chain < 0) return firstVertex(it.edge, it.forward);
  const Chain& c = chains_[static_cast<std::size_t>(it.chain)];
  return it.forward ? c.start : c.end;
}
TopoDS_Vertex Reseater::itemEnd(const Item& it) const {
  if (it.chain < 0) return lastVertex(it.edge, it.forward);
  const Chain& c = chains_[static_cast<std::size_t>(it.chain)];
  return it.forward ? c.end : c.start;
}

// The change of u along an item in the face, and whether u only grows or
// only falls along it.
bool Reseater::deltaU(const TopoDS_Face& f, const Item& it, double* du, bool* monotone) const {
  std::vector<std::pair<TopoDS_Edge, bool>> pieces;
  if (it.chain < 0) {
    pieces.push_back({it.edge, it.forward});
  } else {
    const Chain& c = chains_[static_cast<std::size_t>(it.chain)];
    for (std::size_t i = 0; i < c.edges.size(); ++i)
      pieces.push_back({c.edges[i], c.reversed[i] != it.forward});
    if (!it.forward) std::reverse(pieces.begin(), pieces.end());
  }
  *du = 0;
  int sign = 0;
  *monotone = true;
  for (const auto& p : pieces) {
    double a, b;
    Handle(Geom2d_Curve) pc = BRep_Tool::CurveOnSurface(p.first, f, a, b);
    if (pc.IsNull()) return false;
    const int n = 16;
    double prev = pc->Value(p.second ? a : b).X();
    for (int k = 1; k <= n; ++k) {
      double t = a + (b - a) * k / n;
      double u = pc->Value(p.second ? t : a + b - t).X();
      double d = u - prev;
      if (std::abs(d) > kUTol) {
        int s = d > 0 ? 1 : -1;
        if (sign != 0 && s != sign) *monotone = false;
        sign = s;
      }
      *du += d;
      prev = u;
    }
  }
  return true;
}

// The visible boundary of a face, taken forward, as closed loops of items.
bool Reseater::faceLoops(const TopoDS_Face& f, std::vector<Loop>* loops) const {
  std::vector<Item> items;
  std::vector<bool> chainSeen(chains_.size(), false);
  for (TopExp_Explorer ex(f, TopAbs_EDGE); ex.More(); ex.Next()) {
    const TopoDS_Edge& e = TopoDS::Edge(ex.Current());
    if (BRep_Tool::Degenerated(e) || isHiddenSeam(e)) continue;
    if (BRep_Tool::IsClosed(e, f)) return false;  // a real seam: left as it is
    bool fwd = e.Orientation() == TopAbs_FORWARD;
    if (e.Orientation() != TopAbs_FORWARD && e.Orientation() != TopAbs_REVERSED) return false;
    if (chainOf_.IsBound(e)) {
      int id = chainOf_.Find(e);
      const Chain& c = chains_[static_cast<std::size_t>(id)];
      std::size_t k = 0;
      while (!c.edges[k].IsSame(e)) ++k;
      bool chainFwd = fwd != c.reversed[k];
      if (chainSeen[static_cast<std::size_t>(id)]) {
        for (const Item& it : items)
          if (it.chain == id && it.forward != chainFwd) return false;
        continue;
      }
      chainSeen[static_cast<std::size_t>(id)] = true;
      items.push_back({TopoDS_Edge(), id, chainFwd});
    } else {
      items.push_back({e, -1, fwd});
    }
  }
  std::vector<bool> used(items.size(), false);
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (used[i]) continue;
    Loop loop;
    std::size_t cur = i;
    for (std::size_t guard = 0; guard <= items.size(); ++guard) {
      used[cur] = true;
      loop.items.push_back(items[cur]);
      TopoDS_Vertex end = itemEnd(items[cur]);
      if (end.IsSame(itemStart(loop.items.front()))) break;
      std::size_t next = items.size();
      for (std::size_t j = 0; j < items.size(); ++j) {
        if (used[j] || !itemStart(items[j]).IsSame(end)) continue;
        if (next != items.size()) return false;  // two ways on: not a simple loop
        next = j;
      }
      if (next == items.size()) return false;
      cur = next;
    }
    if (!itemEnd(loop.items.back()).IsSame(itemStart(loop.items.front()))) return false;
    double total = 0;
    for (const Item& it : loop.items) {
      double du = 0;
      bool mono = true;
      if (!deltaU(f, it, &du, &mono)) return false;
      total += du;
    }
    loop.winding = static_cast<int>(std::lround(total / kPeriod));
    if (std::abs(total - loop.winding * kPeriod) > 1e-3) return false;
    loops->push_back(loop);
  }
  return true;
}

// Where the line u (mod the period) meets a loop that goes once round: at
// the start of an item, or inside a ring that is the loop alone.
bool Reseater::pointAt(const TopoDS_Face& f, const Loop& loop, double u, TopoDS_Vertex* v,
                       int* startItem, int* ringChain, gp_Pnt* ringPoint) const {
  *ringChain = -1;
  double a, b;
  // u at the start of each item, unwrapped along the loop.
  std::vector<double> starts;
  double run = 0;
  for (std::size_t i = 0; i < loop.items.size(); ++i) {
    const Item& it = loop.items[i];
    std::vector<TopoDS_Edge> es;
    orientedEdges(it, es);
    Handle(Geom2d_Curve) pc =
        BRep_Tool::CurveOnSurface(TopoDS::Edge(es[0].Oriented(TopAbs_FORWARD)), f, a, b);
    if (pc.IsNull()) return false;
    double u0 = pc->Value(es[0].Orientation() == TopAbs_FORWARD ? a : b).X();
    if (i == 0) run = u0;
    starts.push_back(run);
    double du = 0;
    bool mono = true;
    if (!deltaU(f, it, &du, &mono) || !mono) return false;
    run += du;
  }
  for (std::size_t i = 0; i < starts.size(); ++i) {
    double d = std::remainder(starts[i] - u, kPeriod);
    if (std::abs(d) < 1e-7) {
      *v = itemStart(loop.items[i]);
      *startItem = static_cast<int>(i);
      const Item& only = loop.items[0];
      if (loop.items.size() == 1 && only.chain >= 0 &&
          chains_[static_cast<std::size_t>(only.chain)].closed) {
        *ringChain = only.chain;
        *ringPoint = BRep_Tool::Pnt(*v);
      }
      return true;
    }
  }
  // Inside a ring standing alone: its edge (or run) is cut there.
  if (loop.items.size() != 1 || loop.items[0].chain < 0) return false;
  const Chain& c = chains_[static_cast<std::size_t>(loop.items[0].chain)];
  if (!c.closed) return false;
  if (c.edges.size() > 1) {
    // A run of pieces: only one of its own vertices can be its one vertex.
    for (std::size_t k = 0; k < c.edges.size(); ++k) {
      TopoDS_Vertex s = firstVertex(c.edges[k], !c.reversed[k]);
      gp_Pnt2d uv = BRep_Tool::Parameters(s, f);
      if (std::abs(std::remainder(uv.X() - u, kPeriod)) < 1e-7) {
        *v = s;
        *startItem = 0;
        *ringChain = loop.items[0].chain;
        *ringPoint = BRep_Tool::Pnt(s);
        return true;
      }
    }
    return false;
  }
  Handle(Geom2d_Curve) pc = BRep_Tool::CurveOnSurface(c.edges[0], f, a, b);
  if (pc.IsNull()) return false;
  // Bisection on the edge: u runs monotonously along it.
  double lo = a, hi = b;
  double ulo = pc->Value(lo).X();
  double target = ulo + std::remainder(u - ulo, kPeriod);
  double uhi = pc->Value(hi).X();
  if ((target - ulo) * (uhi - ulo) < 0) target += (uhi > ulo ? kPeriod : -kPeriod);
  for (int k = 0; k < 100; ++k) {
    double mid = 0.5 * (lo + hi);
    double um = pc->Value(mid).X();
    if ((um - target) * (uhi - ulo) < 0)
      lo = mid;
    else
      hi = mid;
  }
  BRepAdaptor_Curve curve(c.edges[0]);
  *ringPoint = curve.Value(0.5 * (lo + hi));
  *ringChain = loop.items[0].chain;
  *startItem = 0;
  *v = TopoDS_Vertex();
  return true;
}

bool Reseater::seatFace(const TopoDS_Face& face) {
  TopoDS_Face f = TopoDS::Face(face.Oriented(TopAbs_FORWARD));
  TopLoc_Location loc;
  Handle(Geom_Surface) s = BRep_Tool::Surface(f, loc);
  if (auto t = Handle(Geom_RectangularTrimmedSurface)::DownCast(s)) s = t->BasisSurface();
  if (!s->IsKind(STANDARD_TYPE(Geom_CylindricalSurface)) &&
      !s->IsKind(STANDARD_TYPE(Geom_ConicalSurface)))
    return false;
  Seat seat;
  seat.face = f;
  if (!faceLoops(f, &seat.loops)) return false;
  std::vector<std::pair<double, double>> holes;
  for (std::size_t i = 0; i < seat.loops.size(); ++i) {
    const Loop& l = seat.loops[i];
    if (l.winding == 1 && seat.lower < 0) {
      seat.lower = static_cast<int>(i);
    } else if (l.winding == -1 && seat.upper < 0) {
      seat.upper = static_cast<int>(i);
    } else if (l.winding == 0) {
      // The span of u the hole covers.
      double lo = 1e300, hi = -1e300, run = 0;
      bool firstPoint = true;
      for (const Item& it : l.items) {
        std::vector<TopoDS_Edge> es;
        orientedEdges(it, es);
        for (const TopoDS_Edge& e : es) {
          double a, b;
          Handle(Geom2d_Curve) pc = BRep_Tool::CurveOnSurface(e, f, a, b);
          if (pc.IsNull()) return false;
          bool fwd = e.Orientation() == TopAbs_FORWARD;
          double prev = pc->Value(fwd ? a : b).X();
          if (firstPoint) {
            run = prev;
            firstPoint = false;
          }
          for (int k = 0; k <= 16; ++k) {
            double t = a + (b - a) * k / 16;
            double u = pc->Value(fwd ? t : a + b - t).X();
            run += u - prev;
            prev = u;
            lo = std::min(lo, run);
            hi = std::max(hi, run);
          }
        }
      }
      if (hi - lo > kPeriod - 1e-3) return false;
      holes.push_back({lo, hi});
    } else {
      return false;
    }
  }
  if (seat.lower < 0 || seat.upper < 0) return false;
  // Candidate lines: through the vertices the body keeps, then clear of the
  // holes.
  std::vector<double> candidates;
  for (int which : {seat.lower, seat.upper})
    for (const Item& it : seat.loops[static_cast<std::size_t>(which)].items) {
      TopoDS_Vertex v = itemStart(it);
      if (!extra_.Contains(v)) candidates.push_back(BRep_Tool::Parameters(v, f).X());
    }
  for (TopExp_Explorer ex(f, TopAbs_EDGE); ex.More(); ex.Next())
    if (isHiddenSeam(ex.Current())) {
      double a, b;
      Handle(Geom2d_Curve) pc = BRep_Tool::CurveOnSurface(TopoDS::Edge(ex.Current()), f, a, b);
      if (!pc.IsNull()) candidates.push_back(pc->Value(0.5 * (a + b)).X());
      break;
    }
  std::vector<std::pair<double, double>> spans = holes;
  std::sort(spans.begin(), spans.end());
  for (std::size_t i = 0; i < spans.size(); ++i) {
    double gapStart = spans[i].second;
    double gapEnd = i + 1 < spans.size() ? spans[i + 1].first : spans[0].first + kPeriod;
    // Spans may overlap once taken round; the middle of any gap will do.
    if (gapEnd > gapStart) candidates.push_back(0.5 * (gapStart + gapEnd));
  }
  for (double u : candidates) {
    bool clear = true;
    for (const auto& h : holes) {
      double d = std::remainder(u - 0.5 * (h.first + h.second), kPeriod);
      if (std::abs(d) < 0.5 * (h.second - h.first) + 1e-3) clear = false;
    }
    if (!clear) continue;
    TopoDS_Vertex vb, vt;
    int ib = 0, it = 0, rb = -1, rt = -1;
    gp_Pnt pb, pt;
    if (!pointAt(f, seat.loops[static_cast<std::size_t>(seat.lower)], u, &vb, &ib, &rb, &pb) ||
        !pointAt(f, seat.loops[static_cast<std::size_t>(seat.upper)], u, &vt, &it, &rt, &pt))
      continue;
    // A ring gets one vertex: where every seam that still ends on it ends.
    auto fits = [this](int ring, const gp_Pnt& p) {
      if (ring < 0) return true;
      const Chain& c = chains_[static_cast<std::size_t>(ring)];
      return c.anchor.IsNull() && !c.anchorNew ? true
                                               : c.anchorPoint.Distance(p) < Precision::Confusion();
    };
    if (!fits(rb, pb) || !fits(rt, pt) || (rb >= 0 && rb == rt)) continue;
    auto settle = [this](int ring, TopoDS_Vertex* v, const gp_Pnt& p) {
      if (ring < 0) return;
      Chain& c = chains_[static_cast<std::size_t>(ring)];
      if (c.anchor.IsNull()) {
        c.anchorPoint = p;
        if (v->IsNull()) {
          c.anchor = BRepBuilderAPI_MakeVertex(p).Vertex();
          c.anchorNew = true;
        } else {
          c.anchor = *v;
        }
      }
      *v = c.anchor;
    };
    settle(rb, &vb, pb);
    settle(rt, &vt, pt);
    seat.u = u;
    seat.bottom = vb;
    seat.top = vt;
    seat.bottomItem = ib;
    seat.topItem = it;
    seats_.push_back(seat);
    return true;
  }
  return false;
}

void Reseater::orientedEdges(const Item& it, std::vector<TopoDS_Edge>& out) const {
  if (it.chain < 0) {
    out.push_back(TopoDS::Edge(it.edge.Oriented(it.forward ? TopAbs_FORWARD : TopAbs_REVERSED)));
    return;
  }
  const Chain& c = chains_[static_cast<std::size_t>(it.chain)];
  std::vector<TopoDS_Edge> es;
  for (std::size_t k = 0; k < c.edges.size(); ++k)
    es.push_back(TopoDS::Edge(
        c.edges[k].Oriented(c.reversed[k] != it.forward ? TopAbs_FORWARD : TopAbs_REVERSED)));
  if (!it.forward) std::reverse(es.begin(), es.end());
  for (TopoDS_Edge& e : es) {
    // A chain's pieces keep their own orientation against the chain.
    out.push_back(e);
  }
}

// The joined edge of every run of pieces, and every ring moved to its
// anchor.
bool Reseater::makeChainEdges() {
  for (Chain& c : chains_) {
    if (c.edges.size() == 1) {
      if (!c.anchorNew) continue;
      // A ring moved: the same curve, its one vertex at the anchor.
      double a, b;
      TopLoc_Location loc;
      Handle(Geom_Curve) curve = BRep_Tool::Curve(c.edges[0], loc, a, b);
      if (curve.IsNull()) return false;
      curve = Handle(Geom_Curve)::DownCast(curve->Transformed(loc.Transformation()));
      if (auto t = Handle(Geom_TrimmedCurve)::DownCast(curve)) curve = t->BasisCurve();
      if (!curve->IsPeriodic()) return false;
      GeomAPI_ProjectPointOnCurve proj(c.anchorPoint, curve);
      if (proj.NbPoints() == 0 || proj.LowerDistance() > Precision::Confusion()) return false;
      double t = proj.LowerDistanceParameter();
      double period = curve->Period();
      // Keep the ring's direction: the same parameter sense as before.
      c.made = closedEdge(curve, c.anchor, t, t + period, BRep_Tool::Tolerance(c.edges[0]));
      continue;
    }
    // A run of pieces: one curve through them.
    if (c.closed && !c.anchor.IsNull()) {
      std::size_t k = 0;
      while (k < c.edges.size() && !firstVertex(c.edges[k], !c.reversed[k]).IsSame(c.anchor)) ++k;
      if (k == c.edges.size()) return false;
      std::rotate(c.edges.begin(), c.edges.begin() + static_cast<long>(k), c.edges.end());
      std::rotate(c.reversed.begin(), c.reversed.begin() + static_cast<long>(k), c.reversed.end());
      c.start = c.end = c.anchor;
    }
    double tol = Precision::Confusion();
    for (const TopoDS_Edge& e : c.edges) tol = std::max(tol, BRep_Tool::Tolerance(e));
    // Pieces of one curve (a circle, an ellipse, a line cut at seams) join
    // into an edge on that curve, so the edge keeps its kind.
    if (Handle(Geom_Curve) basis = sameCurve(c)) {
      bool back = c.reversed[0];
      Handle(Geom_Curve) curve = back ? basis->Reversed() : basis;
      double a, b;
      BRep_Tool::Range(c.edges[0], a, b);
      double t0 = back ? basis->ReversedParameter(b) : a, span = 0;
      for (const TopoDS_Edge& e : c.edges) {
        BRep_Tool::Range(e, a, b);
        span += b - a;
      }
      if (curve->IsPeriodic() || t0 + span <= curve->LastParameter() + 1e-9) {
        if (c.closed) {
          c.made = closedEdge(curve, c.start, t0, t0 + span, tol);
        } else {
          BRepBuilderAPI_MakeEdge me(curve, c.start, c.end, t0, t0 + span);
          if (me.IsDone()) {
            c.made = me.Edge();
            BRep_Builder().UpdateEdge(c.made, tol);
          }
        }
        if (!c.made.IsNull()) continue;
      }
    }
    GeomConvert_CompCurveToBSplineCurve join;
    for (std::size_t k = 0; k < c.edges.size(); ++k) {
      double a, b;
      TopLoc_Location loc;
      Handle(Geom_Curve) curve = BRep_Tool::Curve(c.edges[k], loc, a, b);
      if (curve.IsNull()) return false;
      curve = Handle(Geom_Curve)::DownCast(curve->Transformed(loc.Transformation()));
      Handle(Geom_BSplineCurve) piece =
          GeomConvert::CurveToBSplineCurve(new Geom_TrimmedCurve(curve, a, b));
      if (piece.IsNull()) return false;
      if (c.reversed[k]) piece->Reverse();
      // Without reparametrising: each piece keeps its span, so that the
      // curves on the faces joined the same way match it.
      if (!join.Add(piece, 10 * tol, Standard_True, Standard_False)) return false;
    }
    Handle(Geom_BSplineCurve) curve = join.BSplineCurve();
    if (curve.IsNull()) return false;
    if (c.closed) {
      c.made = closedEdge(curve, c.start, curve->FirstParameter(), curve->LastParameter(), tol);
    } else {
      BRepBuilderAPI_MakeEdge me(curve, c.start, c.end);
      if (!me.IsDone()) return false;
      c.made = me.Edge();
      BRep_Builder().UpdateEdge(c.made, tol);
    }
  }
  // A run of pieces of section edges is a section edge itself.
  auto basis = [](const TopoDS_Edge& e) {
    TopLoc_Location loc;
    double a, b;
    Handle(Geom_Curve) g = BRep_Tool::Curve(e, loc, a, b);
    while (auto t = Handle(Geom_TrimmedCurve)::DownCast(g)) g = t->BasisCurve();
    return g;
  };
  for (const Chain& c : chains_) {
    if (c.made.IsNull()) continue;
    bool section = false;
    for (const TopoDS_Edge& e : c.edges) section = section || isSectionCurve(basis(e));
    if (section) registerSectionCurve(basis(c.made));
  }
  return true;
}

// Two B-curves end to end, the second's parameters moved on by whole
// translation (never scaled), as the 3D pieces are joined.
Handle(Geom2d_BSplineCurve) append(Handle(Geom2d_BSplineCurve) a, Handle(Geom2d_BSplineCurve) b) {
  int deg = std::max(a->Degree(), b->Degree());
  if (a->Degree() < deg) a->IncreaseDegree(deg);
  if (b->Degree() < deg) b->IncreaseDegree(deg);
  int na = a->NbPoles(), nb = b->NbPoles(), ka = a->NbKnots(), kb = b->NbKnots();
  TColgp_Array1OfPnt2d poles(1, na + nb - 1);
  TColStd_Array1OfReal weights(1, na + nb - 1);
  TColStd_Array1OfReal knots(1, ka + kb - 1);
  TColStd_Array1OfInteger mults(1, ka + kb - 1);
  double delta = a->Knot(ka) - b->Knot(1);
  for (int i = 1; i < ka; ++i) {
    knots(i) = a->Knot(i);
    mults(i) = a->Multiplicity(i);
  }
  knots(ka) = a->Knot(ka);
  mults(ka) = deg;
  for (int i = 2, j = ka + 1; i <= kb; ++i, ++j) {
    knots(j) = b->Knot(i) + delta;
    mults(j) = b->Multiplicity(i);
  }
  double ratio = a->Weight(na) / b->Weight(1);
  for (int i = 1; i < na; ++i) {
    poles(i) = a->Pole(i);
    weights(i) = a->Weight(i);
  }
  for (int i = 1, j = na; i <= nb; ++i, ++j) {
    poles(j) = b->Pole(i);
    weights(j) = ratio * b->Weight(i);
  }
  return new Geom2d_BSplineCurve(poles, weights, knots, mults, deg);
}

// How far the curve on the surface strays from the 3D curve.
double deviation(const Handle(Geom2d_Curve) & pc, const Handle(Geom_Surface) & surf,
                 const Handle(Geom_Curve) & c3, double a, double b) {
  if (!pc->IsPeriodic()) {
    if (std::abs(pc->FirstParameter() - a) > 1e-9 && pc->FirstParameter() > a) return 1e300;
    if (std::abs(pc->LastParameter() - b) > 1e-9 && pc->LastParameter() < b) return 1e300;
  }
  double worst = 0;
  for (int k = 0; k <= 32; ++k) {
    double t = a + (b - a) * k / 32;
    gp_Pnt2d uv = pc->Value(t);
    worst = std::max(worst, surf->Value(uv.X(), uv.Y()).Distance(c3->Value(t)));
  }
  return worst;
}

// Whether turning the pieces' curves (3D, and on the face) into B-curves
// keeps their parameters: then the joined curves match each other exactly.
// Conics change parameters on the way (their runs get projected curves).
bool keepsParameters(const Chain& c, const TopoDS_Face& f) {
  for (const TopoDS_Edge& e : c.edges) {
    GeomAbs_CurveType t = BRepAdaptor_Curve(e).GetType();
    if (t != GeomAbs_BSplineCurve && t != GeomAbs_BezierCurve && t != GeomAbs_Line) return false;
    double a, b;
    Handle(Geom2d_Curve) pc = BRep_Tool::CurveOnSurface(e, f, a, b);
    if (pc.IsNull()) return false;
    Geom2dAdaptor_Curve ad(pc);
    GeomAbs_CurveType t2 = ad.GetType();
    if (t2 != GeomAbs_BSplineCurve && t2 != GeomAbs_BezierCurve && t2 != GeomAbs_Line) return false;
  }
  return true;
}

// A run's curve on one of its faces: the pieces' own, joined as the 3D
// curve was, each shifted by whole periods to go on where the last ended.
Handle(Geom2d_Curve) Reseater::joinedCurveOnFace(const Chain& c, const TopoDS_Face& f) const {
  Handle(Geom2d_BSplineCurve) join;
  bool periodic = BRep_Tool::Surface(f)->IsUPeriodic();
  gp_Pnt2d last;
  for (std::size_t k = 0; k < c.edges.size(); ++k) {
    double a, b;
    Handle(Geom2d_Curve) pc = BRep_Tool::CurveOnSurface(c.edges[k], f, a, b);
    if (pc.IsNull()) return nullptr;
    Handle(Geom2d_BSplineCurve) piece =
        Geom2dConvert::CurveToBSplineCurve(new Geom2d_TrimmedCurve(pc, a, b));
    if (piece.IsNull()) return nullptr;
    if (c.reversed[k]) piece->Reverse();
    if (k > 0 && periodic) {
      double shift = kPeriod * std::round((last.X() - piece->StartPoint().X()) / kPeriod);
      if (shift != 0) piece->Translate(gp_Vec2d(shift, 0));
    }
    if (k > 0 && piece->StartPoint().Distance(last) > 1e-5) return nullptr;
    join = join.IsNull() ? piece : append(join, piece);
    last = piece->EndPoint();
  }
  return join;
}

TopoDS_Edge Reseater::substitute(const TopoDS_Edge& e) {
  if (chainOf_.IsBound(e)) {
    const Chain& c = chains_[static_cast<std::size_t>(chainOf_.Find(e))];
    if (!c.made.IsNull()) return c.made;
  }
  if (const TopoDS_Shape* copy = copies_.Seek(e)) return TopoDS::Edge(*copy);
  return e;
}

// Gives each edge of a new wire its curve on the new face's surface, shifted
// by whole periods so that the wire runs on without a jump. *u is where the
// wire starts in u (anchored) or is free to choose (the first edge's own).
bool Reseater::fitWire(const TopoDS_Face& oldFace, const Handle(Geom_Surface) & surf,
                       const TopLoc_Location& loc, const std::vector<TopoDS_Edge>& edges, double* u,
                       bool anchored) {
  BRep_Builder bb;
  bool periodic = surf->IsUPeriodic();
  for (std::size_t i = 0; i < edges.size(); ++i) {
    const TopoDS_Edge& e = edges[i];
    double a, b;
    Handle(Geom2d_Curve) pc;
    // The old face's curve when the edge had one there; else projected.
    TopoDS_Edge original = e;
    for (TopTools_DataMapIteratorOfDataMapOfShapeShape it(copies_); it.More(); it.Next())
      if (it.Value().IsSame(e)) original = TopoDS::Edge(it.Key());
    bool fromOld = false;
    if (!oldFace.IsNull()) {
      for (TopExp_Explorer ex(oldFace, TopAbs_EDGE); ex.More() && !fromOld; ex.Next())
        fromOld = ex.Current().IsSame(original);
    }
    if (fromOld) {
      pc =
          BRep_Tool::CurveOnSurface(TopoDS::Edge(original.Oriented(TopAbs_FORWARD)), oldFace, a, b);
      if (pc.IsNull()) return false;
      pc = Handle(Geom2d_Curve)::DownCast(pc->Copy());
    } else {
      TopLoc_Location el;
      Handle(Geom_Curve) c3 = BRep_Tool::Curve(e, el, a, b);
      if (c3.IsNull()) return false;
      gp_Trsf toFace = loc.Transformation().Inverted() * el.Transformation();
      c3 = Handle(Geom_Curve)::DownCast(c3->Transformed(toFace));
      // A run of B-curves: its pieces' own curves joined, when they match;
      // else the curve projected.
      const Chain* joined = madeChain(e);
      if (joined && joined->edges.size() > 1 && keepsParameters(*joined, oldFace)) {
        pc = joinedCurveOnFace(*joined, oldFace);
        if (!pc.IsNull() && deviation(pc, surf, c3, a, b) > BRep_Tool::Tolerance(e)) pc.Nullify();
      }
      if (pc.IsNull()) pc = GeomProjLib::Curve2d(c3, a, b, surf);
      if (pc.IsNull()) return false;
      // A projected curve is near enough; the edge's tolerance covers it.
      double off = deviation(pc, surf, c3, a, b);
      if (off > 1e-4) return false;
      if (off > BRep_Tool::Tolerance(e)) bb.UpdateEdge(TopoDS::Edge(e), 1.5 * off);
    }
    bool fwd = e.Orientation() == TopAbs_FORWARD;
    gp_Pnt2d s = pc->Value(fwd ? a : b), t = pc->Value(fwd ? b : a);
    if (periodic) {
      double shift = 0;
      if (anchored || i > 0) {
        shift = *u - s.X();
        shift = kPeriod * std::round(shift / kPeriod);
        if (std::abs(s.X() + shift - *u) > 1e-4) return false;
      }
      if (std::abs(shift) > 0) pc->Translate(gp_Vec2d(shift, 0));
      *u = t.X() + shift;
    }
    bb.UpdateEdge(TopoDS::Edge(e.Oriented(TopAbs_FORWARD)), pc, surf, loc, BRep_Tool::Tolerance(e));
    bb.Range(TopoDS::Edge(e.Oriented(TopAbs_FORWARD)), surf, loc, a, b);
  }
  return true;
}

bool Reseater::makeSeatFace(Seat& seat, TopoDS_Face* made) {
  TopLoc_Location loc;
  Handle(Geom_Surface) old = BRep_Tool::Surface(seat.face, loc);
  Handle(Geom_Surface) surf = Handle(Geom_Surface)::DownCast(old->Copy());
  BRep_Builder bb;
  TopoDS_Face f;
  bb.MakeFace(f, surf, loc, BRep_Tool::Tolerance(seat.face));
  // The new seam: the line of u from where it meets the lower loop to where
  // it meets the upper one.
  Handle(Geom_Surface) basis = surf;
  if (auto t = Handle(Geom_RectangularTrimmedSurface)::DownCast(basis)) basis = t->BasisSurface();
  gp_Pnt pb = BRep_Tool::Pnt(seat.bottom).Transformed(loc.Transformation().Inverted());
  gp_Pnt pt = BRep_Tool::Pnt(seat.top).Transformed(loc.Transformation().Inverted());
  GeomAPI_ProjectPointOnSurf projB(pb, basis), projT(pt, basis);
  if (projB.NbPoints() == 0 || projT.NbPoints() == 0) return false;
  double ub, vb, ut, vt;
  projB.LowerDistanceParameters(ub, vb);
  projT.LowerDistanceParameters(ut, vt);
  if (!(vt > vb + Precision::Confusion())) return false;
  Handle(Geom_Curve) line = basis->UIso(seat.u);
  TopoDS_Edge seam;
  bb.MakeEdge(seam, line, loc, Precision::Confusion());
  TopoDS_Vertex v1 = TopoDS::Vertex(seat.bottom.Oriented(TopAbs_FORWARD));
  TopoDS_Vertex v2 = TopoDS::Vertex(seat.top.Oriented(TopAbs_REVERSED));
  bb.Add(seam, v1);
  bb.Add(seam, v2);
  bb.Range(seam, vb, vt);
  bb.UpdateVertex(v1, vb, seam, BRep_Tool::Tolerance(seat.bottom));
  bb.UpdateVertex(v2, vt, seam, BRep_Tool::Tolerance(seat.top));
  Handle(Geom2d_Line) right = new Geom2d_Line(gp_Pnt2d(seat.u + kPeriod, 0), gp_Dir2d(0, 1));
  Handle(Geom2d_Line) left = new Geom2d_Line(gp_Pnt2d(seat.u, 0), gp_Dir2d(0, 1));
  bb.UpdateEdge(seam, right, left, surf, loc, Precision::Confusion());
  bb.Range(seam, surf, loc, vb, vt);
  seams_.push_back(seam);

  auto loopEdges = [this](const Loop& l, int startItem) {
    std::vector<TopoDS_Edge> out;
    for (std::size_t k = 0; k < l.items.size(); ++k) {
      const Item& it = l.items[(static_cast<std::size_t>(startItem) + k) % l.items.size()];
      if (it.chain >= 0) {
        const Chain& c = chains_[static_cast<std::size_t>(it.chain)];
        if (!c.made.IsNull()) {
          out.push_back(
              TopoDS::Edge(c.made.Oriented(it.forward ? TopAbs_FORWARD : TopAbs_REVERSED)));
          continue;
        }
      }
      std::vector<TopoDS_Edge> es;
      orientedEdges(it, es);
      for (const TopoDS_Edge& e : es) {
        TopoDS_Edge s = substitute(e);
        out.push_back(TopoDS::Edge(s.Oriented(e.Orientation())));
      }
    }
    return out;
  };
  std::vector<TopoDS_Edge> lower =
      loopEdges(seat.loops[static_cast<std::size_t>(seat.lower)], seat.bottomItem);
  std::vector<TopoDS_Edge> upper =
      loopEdges(seat.loops[static_cast<std::size_t>(seat.upper)], seat.topItem);
  double u = seat.u;
  if (!fitWire(seat.face, surf, loc, lower, &u, true)) return false;
  if (std::abs(u - (seat.u + kPeriod)) > 1e-4) return false;
  if (!fitWire(seat.face, surf, loc, upper, &u, true)) return false;
  if (std::abs(u - seat.u) > 1e-4) return false;
  TopoDS_Wire outer;
  bb.MakeWire(outer);
  for (const TopoDS_Edge& e : lower) bb.Add(outer, e);
  bb.Add(outer, TopoDS::Edge(seam.Oriented(TopAbs_FORWARD)));
  for (const TopoDS_Edge& e : upper) bb.Add(outer, e);
  bb.Add(outer, TopoDS::Edge(seam.Oriented(TopAbs_REVERSED)));
  bb.Add(f, outer);
  for (std::size_t i = 0; i < seat.loops.size(); ++i) {
    if (static_cast<int>(i) == seat.lower || static_cast<int>(i) == seat.upper) continue;
    std::vector<TopoDS_Edge> es = loopEdges(seat.loops[i], 0);
    // A hole lies wholly to the right of the new seam.
    double hu = 0;
    if (!fitWire(seat.face, surf, loc, es, &hu, false)) return false;
    double a, b;
    Handle(Geom2d_Curve) pc =
        BRep_Tool::CurveOnSurface(TopoDS::Edge(es[0].Oriented(TopAbs_FORWARD)), surf, loc, a, b);
    if (pc.IsNull()) return false;
    double start = pc->Value(es[0].Orientation() == TopAbs_FORWARD ? a : b).X();
    double shift = kPeriod * std::floor((start - seat.u) / kPeriod);
    if (shift != 0) {
      hu = start - shift;
      if (!fitWire(seat.face, surf, loc, es, &hu, true)) return false;
    }
    TopoDS_Wire w;
    bb.MakeWire(w);
    for (const TopoDS_Edge& e : es) bb.Add(w, e);
    bb.Add(f, w);
  }
  *made = f;
  return true;
}

// A face whose seam stays, with its pieces replaced by the joined edges.
bool Reseater::rebuildFace(const TopoDS_Face& face, TopoDS_Face* made) {
  TopoDS_Face f = TopoDS::Face(face.Oriented(TopAbs_FORWARD));
  TopLoc_Location loc;
  Handle(Geom_Surface) surf = BRep_Tool::Surface(f, loc);
  BRep_Builder bb;
  TopoDS_Face nf;
  bb.MakeFace(nf, surf, loc, BRep_Tool::Tolerance(f));
  for (TopoDS_Iterator wi(f); wi.More(); wi.Next()) {
    if (wi.Value().ShapeType() != TopAbs_WIRE) return false;
    std::vector<TopoDS_Edge> es;
    std::vector<bool> fresh;
    std::vector<int> done;
    for (BRepTools_WireExplorer ei(TopoDS::Wire(wi.Value()), f); ei.More(); ei.Next()) {
      TopoDS_Edge e = ei.Current();
      if (chainOf_.IsBound(e)) {
        int id = chainOf_.Find(e);
        const Chain& c = chains_[static_cast<std::size_t>(id)];
        if (!c.made.IsNull()) {
          if (std::find(done.begin(), done.end(), id) != done.end()) continue;
          done.push_back(id);
          std::size_t k = 0;
          while (!c.edges[k].IsSame(e)) ++k;
          bool chainFwd = (e.Orientation() == TopAbs_FORWARD) != c.reversed[k];
          es.push_back(TopoDS::Edge(c.made.Oriented(chainFwd ? TopAbs_FORWARD : TopAbs_REVERSED)));
          fresh.push_back(true);
          continue;
        }
      }
      TopoDS_Edge s = substitute(e);
      es.push_back(TopoDS::Edge(s.Oriented(e.Orientation())));
      // A copy has the old edge's curves already; a moved ring needs new ones.
      fresh.push_back(madeChain(s) != nullptr);
    }
    // New edges get their curves on this face, continuing their neighbours.
    for (std::size_t i = 0; i < es.size(); ++i) {
      if (!fresh[i]) continue;
      double u = 0;
      bool anchored = false;
      if (i > 0 && surf->IsUPeriodic()) {
        double a, b;
        Handle(Geom2d_Curve) prev = BRep_Tool::CurveOnSurface(es[i - 1], nf, a, b);
        if (!prev.IsNull()) {
          u = prev->Value(es[i - 1].Orientation() == TopAbs_FORWARD ? b : a).X();
          anchored = true;
        }
      }
      std::vector<TopoDS_Edge> one{es[i]};
      if (!fitWire(f, surf, loc, one, &u, anchored)) return false;
    }
    TopoDS_Wire w;
    bb.MakeWire(w);
    for (const TopoDS_Edge& e : es) bb.Add(w, e);
    bb.Add(nf, w);
  }
  *made = nf;
  return true;
}

bool Reseater::run(TopoDS_Shape* out, Handle(BRepTools_History) * step) {
  TopExp::MapShapesAndUniqueAncestors(shape_, TopAbs_EDGE, TopAbs_FACE, edgeFaces_);
  TopExp::MapShapesAndUniqueAncestors(shape_, TopAbs_VERTEX, TopAbs_EDGE, vertexEdges_);
  for (int i = 1; i <= vertexEdges_.Extent(); ++i) {
    const TopoDS_Vertex& v = TopoDS::Vertex(vertexEdges_.FindKey(i));
    if (isExtra(v)) extra_.Add(v);
  }
  if (extra_.IsEmpty()) return false;
  findChains();
  // Faces whose seam ends at such a vertex get a new seam; seams that stay
  // fix where the rings they end on have their vertex.
  std::vector<TopoDS_Face> toSeat;
  TopTools_IndexedMapOfShape faces;
  TopExp::MapShapes(shape_, TopAbs_FACE, faces);
  for (int i = 1; i <= faces.Extent(); ++i) {
    const TopoDS_Face& f = TopoDS::Face(faces(i));
    bool moves = false;
    std::vector<TopoDS_Vertex> ends;
    for (TopExp_Explorer ex(f, TopAbs_EDGE); ex.More(); ex.Next()) {
      if (!isHiddenSeam(ex.Current())) continue;
      TopoDS_Vertex a, b;
      TopExp::Vertices(TopoDS::Edge(ex.Current()), a, b);
      moves = moves || extra_.Contains(a) || extra_.Contains(b);
      ends.push_back(a);
      ends.push_back(b);
    }
    if (moves) {
      toSeat.push_back(f);
      continue;
    }
    for (const TopoDS_Vertex& v : ends)
      for (Chain& c : chains_) {
        if (!c.closed || !c.start.IsSame(v)) continue;
        if (!c.anchor.IsNull() && !c.anchor.IsSame(v)) return false;
        c.anchor = v;
        c.anchorPoint = BRep_Tool::Pnt(v);
      }
  }
  for (const TopoDS_Face& f : toSeat)
    if (!seatFace(f)) return false;
  if (!makeChainEdges()) return false;
  // Edges of moved faces get new curves there: copies, so that the shape we
  // were given (which may share them with the inputs) stays as it was.
  for (const Seat& seat : seats_)
    for (TopExp_Explorer ex(seat.face, TopAbs_EDGE); ex.More(); ex.Next()) {
      const TopoDS_Edge& e = TopoDS::Edge(ex.Current());
      if (isHiddenSeam(e) || copies_.IsBound(e)) continue;
      if (chainOf_.IsBound(e) && !chains_[static_cast<std::size_t>(chainOf_.Find(e))].made.IsNull())
        continue;
      TopoDS_Edge copy = TopoDS::Edge(e.Oriented(TopAbs_FORWARD).EmptyCopied());
      for (TopoDS_Iterator vi(e.Oriented(TopAbs_FORWARD), Standard_False); vi.More(); vi.Next())
        BRep_Builder().Add(copy, vi.Value());
      copies_.Bind(e, copy);
    }
  Handle(BRepTools_ReShape) reshape = new BRepTools_ReShape;
  Handle(BRepTools_History) h = new BRepTools_History;
  TopTools_MapOfShape rebuilt;
  for (Seat& seat : seats_) {
    TopoDS_Face nf;
    if (!makeSeatFace(seat, &nf)) return false;
    reshape->Replace(seat.face, nf);
    h->AddModified(seat.face, nf);
    rebuilt.Add(seat.face);
  }
  for (int i = 1; i <= faces.Extent(); ++i) {
    const TopoDS_Face& f = TopoDS::Face(faces(i));
    if (rebuilt.Contains(f)) continue;
    bool touched = false;
    for (TopExp_Explorer ex(f, TopAbs_EDGE); ex.More() && !touched; ex.Next())
      touched = !substitute(TopoDS::Edge(ex.Current())).IsSame(ex.Current());
    if (!touched) continue;
    TopoDS_Face nf;
    if (!rebuildFace(f, &nf)) return false;
    TopoDS_Face fwd = TopoDS::Face(f.Oriented(TopAbs_FORWARD));
    reshape->Replace(fwd, nf);
    h->AddModified(fwd, nf);
  }
  TopoDS_Shape result = reshape->Apply(shape_);
  // New edges: curves checked against each other, vertices wide enough for
  // them. Nothing else of the shape changes its tolerance.
  std::vector<TopoDS_Edge> fresh = seams_;
  for (const Chain& c : chains_)
    if (!c.made.IsNull()) fresh.push_back(c.made);
  for (TopoDS_Edge& e : fresh) {
    BRepLib::SameParameter(e, Precision::Confusion());
    TopoDS_Vertex a, b;
    TopExp::Vertices(e, a, b);
    for (const TopoDS_Vertex& v : {a, b})
      if (BRep_Tool::Tolerance(v) < BRep_Tool::Tolerance(e))
        BRep_Builder().UpdateVertex(v, BRep_Tool::Tolerance(e));
  }

  // Only a sound body of the same volume with fewer such vertices will do.
  if (!BRepCheck_Analyzer(result).IsValid()) return false;
  GProp_GProps before, after;
  BRepGProp::VolumeProperties(shape_, before, 1e-9);
  BRepGProp::VolumeProperties(result, after, 1e-9);
  if (std::abs(before.Mass() - after.Mass()) > 1e-6 * std::max(1.0, std::abs(before.Mass())))
    return false;

  for (const Chain& c : chains_) {
    if (c.made.IsNull()) continue;
    for (const TopoDS_Edge& e : c.edges) h->AddModified(e, c.made);
  }
  for (TopTools_DataMapIteratorOfDataMapOfShapeShape it(copies_); it.More(); it.Next())
    h->AddModified(it.Key(), it.Value());
  TopTools_IndexedMapOfShape kept;
  TopExp::MapShapes(result, kept);
  for (TopAbs_ShapeEnum type : {TopAbs_VERTEX, TopAbs_EDGE, TopAbs_FACE})
    for (TopExp_Explorer ex(shape_, type); ex.More(); ex.Next())
      if (!kept.Contains(ex.Current()) && h->Modified(ex.Current()).IsEmpty() &&
          !h->IsRemoved(ex.Current()))
        h->Remove(ex.Current());
  *out = result;
  *step = h;
  return true;
}

}  // namespace

TopoDS_Shape reseatSeams(const TopoDS_Shape& result, const TopTools_MapOfShape& realSeams,
                         const TopTools_MapOfShape& keepVertices,
                         const Handle(BRepTools_History) & history) {
  // Only faces on periodic surfaces have hidden seams: most results have
  // none and are done with at once.
  bool periodic = false;
  for (TopExp_Explorer ex(result, TopAbs_FACE); ex.More() && !periodic; ex.Next()) {
    Handle(Geom_Surface) surf = BRep_Tool::Surface(TopoDS::Face(ex.Current()));
    periodic = !surf.IsNull() && (surf->IsUPeriodic() || surf->IsVPeriodic());
  }
  if (!periodic) return result;
  // A seam moved can show the next one: a few rounds settle every case met.
  TopoDS_Shape shape = result;
  for (int round = 0; round < 3; ++round) {
    TopoDS_Shape out;
    Handle(BRepTools_History) step;
    try {
      Reseater r(shape, realSeams, keepVertices);
      if (!r.run(&out, &step)) break;
    } catch (const Standard_Failure&) {
      // Geometry that will not take the mend keeps the seams where they were.
      break;
    }
    history->Merge(step);
    shape = out;
  }
  return shape;
}

}  // namespace noxk
