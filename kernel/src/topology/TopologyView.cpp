#include "kernel/src/topology/TopologyView.h"

#include <BRepTools_WireExplorer.hxx>
#include <BRep_CurveRepresentation.hxx>
#include <BRep_ListIteratorOfListOfCurveRepresentation.hxx>
#include <BRep_TEdge.hxx>
#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <Geom2d_Curve.hxx>
#include <Geom_OffsetSurface.hxx>
#include <Geom_Plane.hxx>
#include <Geom_RectangularTrimmedSurface.hxx>
#include <NCollection_DataMap.hxx>
#include <Precision.hxx>
#include <TopAbs.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_DataMapOfShapeInteger.hxx>
#include <TopTools_IndexedDataMapOfShapeListOfShape.hxx>
#include <TopTools_MapOfShape.hxx>
#include <TopTools_ShapeMapHasher.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Compound.hxx>
#include <TopoDS_Edge.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_Iterator.hxx>
#include <TopoDS_Vertex.hxx>
#include <TopoDS_Wire.hxx>
#include <algorithm>
#include <atomic>
#include <numeric>

#include "kernel/api/nox_tokens.h"
#include "kernel/src/topology/MovingAppend.h"

namespace noxk {

namespace {

// Room for `more` elements beyond those held, growing at least twofold so
// that calls for each of many faces in turn stay linear.
template <class V>
void growFor(V& v, std::size_t more) {
  const std::size_t want = v.size() + more;
  if (want > v.capacity()) v.reserve(std::max(want, 2 * v.capacity()));
}

// A few values, the first two in place: nearly every edge lies on one or two
// faces, and a heap block per edge cost more than the rest of its numbering.
class FewInts {
 public:
  void push_back(int v) {
    if (n_ < 2)
      in_[n_] = v;
    else
      more_.push_back(v);
    ++n_;
  }
  std::size_t size() const { return n_; }
  bool empty() const { return n_ == 0; }
  int operator[](std::size_t i) const { return i < 2 ? in_[i] : more_[i - 2]; }
  std::vector<int> toVector() const {
    std::vector<int> out;
    out.reserve(n_);
    for (std::size_t i = 0; i < n_; ++i) out.push_back((*this)[i]);
    return out;
  }

 private:
  int in_[2] = {-1, -1};
  std::size_t n_ = 0;
  std::vector<int> more_;
};

}  // namespace

struct TopologyView::EdgeInfo {
  FewInts faces;  // distinct faces using the edge, in order of use
  int lastFace = -1;       // the face whose uses are being counted
  int usesInLastFace = 0;
  int doubled = 0;           // faces the edge runs round twice (a seam, or a slit)
  bool openWhereDoubled = false;  // one of those faces does not close on it (a slit)
  int start = -1, end = -1;  // vertices of the forward edge (allVertices_, 0-based)
  bool degenerate = false;
  bool closed() const { return start >= 0 && start == end; }
};

namespace {

// Where the walk is: inside a solid, a face, an edge.
constexpr int kInSolid = 1, kInFace = 2, kUnderEdge = 4;

std::uint64_t nextSerial() {
  static std::atomic<std::uint64_t> serial{0};
  return ++serial;
}

// BRep_Tool::IsClosed(edge, face) where the surface's own type says it is
// no plane: OCCT's plane test down-casts the surface three ways first, which
// on a drilled or turned body's seams cost most of finding its visible
// edges. A surface of the types that test looks into (a plane, trimmed or
// offset), and any edge this finds no pair of curves for (a face's
// triangulation may still close it), is left to OCCT.
bool closedOn(const TopoDS_Edge& edge, const TopoDS_Face& face) {
  TopLoc_Location at;
  const Handle(Geom_Surface)& surface = BRep_Tool::Surface(face, at);
  if (!surface.IsNull()) {
    const Handle(Standard_Type)& type = surface->DynamicType();
    if (type != STANDARD_TYPE(Geom_Plane) &&
        type != STANDARD_TYPE(Geom_RectangularTrimmedSurface) &&
        type != STANDARD_TYPE(Geom_OffsetSurface)) {
      const TopLoc_Location local = at.Predivided(edge.Location());
      const BRep_TEdge* te = static_cast<const BRep_TEdge*>(edge.TShape().get());
      for (BRep_ListIteratorOfListOfCurveRepresentation it(te->Curves()); it.More(); it.Next())
        if (it.Value()->IsCurveOnSurface(surface, local) && it.Value()->IsCurveOnClosedSurface())
          return true;
    }
  }
  return BRep_Tool::IsClosed(edge, face) == Standard_True;
}

TopoDS_Vertex startOf(const TopoDS_Edge& e) { return TopExp::FirstVertex(e, Standard_True); }
TopoDS_Vertex endOf(const TopoDS_Edge& e) { return TopExp::LastVertex(e, Standard_True); }

bool joins(const TopoDS_Vertex& a, const TopoDS_Vertex& b) {
  return !a.IsNull() && !b.IsNull() && a.IsSame(b);
}

// The edges of a wire in the order OCCT's wire explorer gives them, each
// oriented as it runs in the face; the explorer itself, which builds maps for
// every wire, is used only where the order is not plain.
std::vector<TopoDS_Edge> explorerOrder(const TopoDS_Wire& wire, const TopoDS_Face& face) {
  // A wire's edges are its children (what an explorer of its edges gives).
  int total = 0;
  for (TopoDS_Iterator it(wire); it.More(); it.Next())
    total += it.Value().ShapeType() == TopAbs_EDGE;
  std::vector<TopoDS_Edge> seq;
  seq.reserve(static_cast<std::size_t>(total));
  // The wire explorer can give a closed edge that is alone in its wire the
  // wrong orientation (a hole's circle comes out forward); an edge the wire
  // holds once keeps the orientation the wire stores for it.
  TopTools_IndexedDataMapOfShapeListOfShape stored;
  for (TopoDS_Iterator it(wire); it.More(); it.Next()) {
    if (!stored.Contains(it.Value())) stored.Add(it.Value(), TopTools_ListOfShape());
    stored.ChangeFromKey(it.Value()).Append(it.Value());
  }
  for (BRepTools_WireExplorer wx(wire, face); wx.More(); wx.Next()) {
    TopAbs_Orientation o = wx.Orientation();
    if (const TopTools_ListOfShape* uses = stored.Seek(wx.Current()))
      if (uses->Extent() == 1) o = uses->First().Orientation();
    seq.push_back(TopoDS::Edge(wx.Current().Oriented(o)));
  }
  if (static_cast<int>(seq.size()) != total) {
    seq.clear();
    for (TopoDS_Iterator it(wire); it.More(); it.Next())
      if (it.Value().ShapeType() == TopAbs_EDGE) seq.push_back(TopoDS::Edge(it.Value()));
  }
  return seq;
}

// Where the wire explorer, standing at the end of `prev`, refuses a closed
// edge as the next one: the edge's start in the face's parameters lies
// further from where prev ends than its end does.
bool explorerRefusesClosed(const TopoDS_Edge& prev, const TopoDS_Edge& next,
                           const TopoDS_Face& face) {
  double p11 = 0, p12 = 0, p21 = 0, p22 = 0;
  Handle(Geom2d_Curve) prevPC = BRep_Tool::CurveOnSurface(prev, face, p11, p12);
  Handle(Geom2d_Curve) nextPC = BRep_Tool::CurveOnSurface(next, face, p21, p22);
  if (prevPC.IsNull() || nextPC.IsNull()) return true;
  const double prevPar = prev.Orientation() == TopAbs_FORWARD ? p12 : p11;
  const bool fwd = next.Orientation() == TopAbs_FORWARD;
  const gp_Pnt2d at = prevPC->Value(prevPar);
  return at.SquareDistance(nextPC->Value(fwd ? p21 : p22)) >
         at.SquareDistance(nextPC->Value(fwd ? p22 : p21));
}

// The wire explorer's order for a wire whose every step is plain: all edges
// forward or reversed with both vertices, none held twice, the wire closed,
// one edge to go on with at every vertex. The explorer then takes the first
// edge and goes on from each edge's end to the one edge starting there (a
// closed edge only when its parameters join up). False where it would have
// to choose; *seq is then left to the explorer.
bool plainOrder(const std::vector<TopoDS_Edge>& edges, const TopoDS_Face& face,
                std::vector<TopoDS_Edge>* seq) {
  const std::size_t n = edges.size();
  std::vector<TopoDS_Vertex> first(n), last(n);
  double vertexTol = 0.0;
  for (std::size_t i = 0; i < n; ++i) {
    TopAbs_Orientation o = edges[i].Orientation();
    if (o != TopAbs_FORWARD && o != TopAbs_REVERSED) return false;
    first[i] = startOf(edges[i]);
    last[i] = endOf(edges[i]);
    if (first[i].IsNull() || last[i].IsNull()) return false;
    vertexTol =
        std::max({vertexTol, BRep_Tool::Tolerance(first[i]), BRep_Tool::Tolerance(last[i])});
  }
  if (vertexTol < Precision::Confusion()) return false;
  // Small wires (nearly all) are matched by a scan, long ones through a map.
  constexpr std::size_t kScan = 16;
  NCollection_DataMap<TopoDS_Shape, std::vector<int>, TopTools_ShapeMapHasher> starts;
  if (n > kScan) {
    TopTools_MapOfShape held;
    for (std::size_t i = 0; i < n; ++i) {
      if (!held.Add(edges[i])) return false;
      if (std::vector<int>* l = starts.ChangeSeek(first[i]))
        l->push_back(static_cast<int>(i));
      else
        starts.Bind(first[i], std::vector<int>{static_cast<int>(i)});
    }
  } else {
    for (std::size_t i = 0; i < n; ++i)
      for (std::size_t j = 0; j < i; ++j)
        if (edges[i].IsSame(edges[j])) return false;
  }
  // Closed: every vertex ends as many edges as it starts.
  for (std::size_t i = 0; i < n; ++i) {
    int balance = 0;
    if (n > kScan) {
      balance = static_cast<int>(starts.Find(first[i]).size());
    } else {
      for (std::size_t j = 0; j < n; ++j) balance += first[j].IsSame(first[i]) ? 1 : 0;
    }
    for (std::size_t j = 0; j < n; ++j) balance -= last[j].IsSame(first[i]) ? 1 : 0;
    if (balance != 0) return false;
  }
  std::vector<bool> used(n, false);
  std::size_t at = 0;
  used[0] = true;
  seq->clear();
  seq->push_back(edges[0]);
  for (;;) {
    const TopoDS_Vertex& v = last[at];
    int next = -1, candidates = 0;
    if (n > kScan) {
      for (int j : starts.Find(v))
        if (!used[static_cast<std::size_t>(j)]) ++candidates, next = next < 0 ? j : next;
    } else {
      for (std::size_t j = 0; j < n; ++j)
        if (!used[j] && first[j].IsSame(v))
          ++candidates, next = next < 0 ? static_cast<int>(j) : next;
    }
    if (candidates == 0) break;
    if (candidates > 1) return false;
    const std::size_t j = static_cast<std::size_t>(next);
    if (first[j].IsSame(last[j]) && explorerRefusesClosed(edges[at], edges[j], face)) break;
    used[j] = true;
    seq->push_back(edges[j]);
    at = j;
  }
  if (seq->size() != n) *seq = edges;  // the explorer stopped short: the stored order
  return true;
}

// A wire's edges split: those bounding the face in the explorer's order, and
// those lying inside it (INTERNAL) in the wire's order. A wire with an edge
// outside its face (EXTERNAL) is left whole to the explorer.
void orderWire(const TopoDS_Wire& wire, const TopoDS_Face& face, std::vector<TopoDS_Edge>* bounding,
               std::vector<TopoDS_Edge>* inside) {
  bounding->clear();
  inside->clear();
  for (TopoDS_Iterator it(wire); it.More(); it.Next()) {
    if (it.Value().ShapeType() != TopAbs_EDGE) continue;
    const TopoDS_Edge& e = TopoDS::Edge(it.Value());
    switch (e.Orientation()) {
      case TopAbs_INTERNAL:
        inside->push_back(e);
        break;
      case TopAbs_EXTERNAL:
        inside->clear();
        *bounding = explorerOrder(wire, face);
        return;
      default:
        bounding->push_back(e);
    }
  }
  if (bounding->empty()) return;
  std::vector<TopoDS_Edge> seq;
  if (!inside->empty()) {
    // The explorer passes INTERNAL edges by; the bounding ones alone are
    // ordered, in a wire of their own.
    TopoDS_Wire only;
    BRep_Builder b;
    b.MakeWire(only);
    for (const TopoDS_Edge& e : *bounding) b.Add(only, e);
    if (!plainOrder(*bounding, face, &seq)) seq = explorerOrder(only, face);
  } else if (!plainOrder(*bounding, face, &seq)) {
    seq = explorerOrder(wire, face);
  }
  bounding->swap(seq);
}

// Edges lying inside a face, as closed walks that run each edge once each
// way: one walk per connected group, depth first from the first edge's
// start, so every fin ends where the next begins.
std::vector<std::vector<TopoDS_Edge>> insideWalks(const std::vector<TopoDS_Edge>& edges) {
  const std::size_t n = edges.size();
  std::vector<TopoDS_Edge> fwd(n);
  std::vector<TopoDS_Vertex> a(n), b(n);
  for (std::size_t i = 0; i < n; ++i) {
    fwd[i] = TopoDS::Edge(edges[i].Oriented(TopAbs_FORWARD));
    TopExp::Vertices(fwd[i], a[i], b[i], Standard_True);
  }
  std::vector<bool> used(n, false);
  std::vector<std::vector<TopoDS_Edge>> walks;
  struct Walker {
    const std::vector<TopoDS_Edge>& fwd;
    const std::vector<TopoDS_Vertex>& a;
    const std::vector<TopoDS_Vertex>& b;
    std::vector<bool>& used;
    std::vector<TopoDS_Edge>& out;
    void from(const TopoDS_Vertex& v, int depth) {
      for (std::size_t i = 0; i < fwd.size(); ++i) {
        if (used[i]) continue;
        const bool out1 = joins(a[i], v), back1 = joins(b[i], v);
        if (!out1 && !back1) continue;
        used[i] = true;
        const TopoDS_Edge there = out1 ? fwd[i] : TopoDS::Edge(fwd[i].Reversed());
        out.push_back(there);
        // Deep chains are walked back at once rather than recursing without bound.
        if (depth < 1000) from(out1 ? b[i] : a[i], depth + 1);
        out.push_back(TopoDS::Edge(there.Reversed()));
      }
    }
  };
  for (std::size_t i = 0; i < n; ++i) {
    if (used[i]) continue;
    std::vector<TopoDS_Edge> walk;
    if (a[i].IsNull() || b[i].IsNull()) {
      used[i] = true;
      walk = {fwd[i], TopoDS::Edge(fwd[i].Reversed())};
    } else {
      Walker{fwd, a, b, used, walk}.from(a[i], 0);
    }
    walks.push_back(std::move(walk));
  }
  return walks;
}

// Splits the visible edges of a wire into loops. Hidden edges (seams,
// degenerate edges) cut the wire into runs of consecutive visible edges; a
// run that closes is a loop, open runs are joined end to start. Removing the
// seam of a full cylindrical face thus leaves its two circles as two loops,
// while a real seam keeps the face's boundary one loop with the seam twice.
std::vector<std::vector<TopoDS_Edge>> visibleCycles(const std::vector<TopoDS_Edge>& seq,
                                                    const std::vector<bool>& visible) {
  std::vector<std::vector<TopoDS_Edge>> runs;
  const std::size_t n = seq.size();
  std::size_t firstHidden = n;
  for (std::size_t i = 0; i < n; ++i)
    if (!visible[i]) {
      firstHidden = i;
      break;
    }
  if (firstHidden == n) {
    if (n > 0) runs.push_back(seq);
  } else {
    std::vector<TopoDS_Edge> run;
    for (std::size_t step = 1; step <= n; ++step) {
      std::size_t i = (firstHidden + step) % n;
      if (visible[i]) {
        run.push_back(seq[i]);
      } else if (!run.empty()) {
        runs.push_back(std::move(run));
        run.clear();
      }
    }
    if (!run.empty()) runs.push_back(std::move(run));
  }

  std::vector<std::vector<TopoDS_Edge>> cycles;
  std::vector<std::vector<TopoDS_Edge>> open;
  for (auto& r : runs) {
    if (joins(endOf(r.back()), startOf(r.front())))
      cycles.push_back(std::move(r));
    else
      open.push_back(std::move(r));
  }
  std::vector<bool> used(open.size(), false);
  for (std::size_t i = 0; i < open.size(); ++i) {
    if (used[i]) continue;
    used[i] = true;
    std::vector<TopoDS_Edge> cycle = open[i];
    bool grew = true;
    while (grew && !joins(endOf(cycle.back()), startOf(cycle.front()))) {
      grew = false;
      for (std::size_t j = i + 1; j < open.size(); ++j) {
        if (used[j] || !joins(endOf(cycle.back()), startOf(open[j].front()))) continue;
        cycle.insert(cycle.end(), open[j].begin(), open[j].end());
        used[j] = true;
        grew = true;
        break;
      }
    }
    cycles.push_back(std::move(cycle));
  }
  return cycles;
}

}  // namespace

int classSlot(int cls) {
  switch (cls) {
    case PK_CLASS_face:
      return 0;
    case PK_CLASS_loop:
      return 1;
    case PK_CLASS_fin:
      return 2;
    case PK_CLASS_edge:
      return 3;
    case PK_CLASS_vertex:
      return 4;
    case PK_CLASS_shell:
      return 5;
    case PK_CLASS_region:
      return 6;
    default:
      return -1;
  }
}

TopologyView::TopologyView(const TopoDS_Shape& shape, const std::vector<TopoDS_Shape>& realSeams)
    : shape_(shape), serial_(nextSerial()), realSeamList_(realSeams) {}

TopologyView::~TopologyView() = default;

void TopologyView::expect(std::size_t faces, std::size_t edges, std::size_t vertices) {
  if (mapped_) return;
  // Shells and solids are few; the index holds them too.
  index_.reserve(faces + edges + vertices + 8);
  faces_.reserve(faces);
  allEdges_.reserve(edges);
  edges_.reserve(edges);
  edgeInfo_.reserve(edges);
  allVertices_.reserve(vertices);
  vertexEdges_.reserve(2 * edges);
}

void TopologyView::reverse() {
  shape_.Reverse();
  serial_ = nextSerial();
  for (std::vector<TopoDS_Shape>* list :
       {&faces_, &edges_, &vertices_, &shells_, &solids_, &allEdges_, &allVertices_})
    for (TopoDS_Shape& sub : *list) sub.Reverse();
  if (built_) {
    built_ = false;
    adjacent_ = false;
    loops_.clear();
    fins_.clear();
    faceLoops_.clear();
    edgeFaces_.clear();
    edgeFins_.clear();
    edgeStart_.clear();
    edgeEnd_.clear();
    vertexUses_.clear();
    faceLoopBase_.clear();
    faceFinBase_.clear();
  }
  looseLoops_.clear();
  tags_[classSlot(PK_CLASS_loop)].clear();
  tags_[classSlot(PK_CLASS_fin)].clear();
}

// One walk numbers every sub-shape and records, as it passes, each edge's
// vertices and each face's use of its edges (those of its wires, and any it
// holds itself): `face` is the face whose boundary the walk is in, `depth`
// 1 for the face's own children, 2 for its wires' children.
int TopologyView::addShape(const TopoDS_Shape& s, std::vector<TopoDS_Shape>& list, bool* added) {
  const int index = index_.add(s, static_cast<int>(list.size()), added);
  if (*added) appendMoving(list, s);
  return index;
}

void TopologyView::collect(const TopoDS_Shape& s, int face, int depth, int within) {
  bool added = false;
  // The content counts what lies outside its owner wherever the walk meets
  // it; nothing below an edge counts.
  const bool counts = (within & kUnderEdge) == 0;
  switch (s.ShapeType()) {
    case TopAbs_VERTEX:
      if (counts) ++content_.freeVertices;
      addShape(s, allVertices_, &added);
      return;
    case TopAbs_EDGE: {
      if (counts && (within & kInFace) == 0) content_.freeEdges = true;
      const int index = addShape(s, allEdges_, &added);
      if (added) {
        // Every edge is taken as one callers see, here where the walk has
        // its shape at hand; those they do not see are dropped once all
        // its uses are known.
        appendMoving(edges_, s);
        addEdge(s, index);
      }
      if (face >= 0) useEdge(index, face);
      return;
    }
    case TopAbs_FACE: {
      if (counts && (within & kInSolid) == 0) content_.freeFaces = true;
      const int index = addShape(s, faces_, &added);
      if (!added) {
        contentKnown_ = false;
        return;
      }
      for (TopoDS_Iterator it(s); it.More(); it.Next())
        collect(it.Value(), index, 1, within | kInFace);
      return;
    }
    case TopAbs_WIRE:
      for (TopoDS_Iterator it(s); it.More(); it.Next())
        collect(it.Value(), depth == 1 ? face : -1, 2, within);
      return;
    case TopAbs_SHELL:
      addShape(s, shells_, &added);
      if (!added) {
        contentKnown_ = false;
        return;
      }
      break;
    case TopAbs_SOLID:
      if (counts) content_.solids = true;
      addShape(s, solids_, &added);
      if (!added) {
        contentKnown_ = false;
        return;
      }
      within |= kInSolid;
      break;
    default:
      break;
  }
  for (TopoDS_Iterator it(s); it.More(); it.Next()) collect(it.Value(), -1, 0, within);
}

// A new edge: its vertices, which edges meet at each, and where it starts
// and ends taken forward.
void TopologyView::addEdge(const TopoDS_Shape& s, int index) {
  edgeInfo_.emplace_back();
  // The orientation each vertex has in the forward edge, read from its
  // orientation as the walk meets it; an edge met INTERNAL or EXTERNAL
  // hides it, and is asked again.
  const TopAbs_Orientation o = s.Orientation();
  const bool plain = o == TopAbs_FORWARD || o == TopAbs_REVERSED;
  int start = -1, end = -1;
  const std::size_t firstUse = vertexEdges_.size();
  for (TopoDS_Iterator it(s); it.More(); it.Next()) {
    const TopoDS_Shape& v = it.Value();
    if (v.ShapeType() != TopAbs_VERTEX) {
      collect(v, -1, 0, kUnderEdge);
      continue;
    }
    bool added = false;
    const int vi = addShape(v, allVertices_, &added);
    bool listed = false;
    for (std::size_t u = firstUse; u < vertexEdges_.size() && !listed; ++u)
      listed = vertexEdges_[u].first == vi && vertexEdges_[u].second == index;
    if (!listed) vertexEdges_.emplace_back(vi, index);
    TopAbs_Orientation vo = v.Orientation();
    if (o == TopAbs_REVERSED) vo = TopAbs::Reverse(vo);
    if (vo == TopAbs_FORWARD) start = vi;
    if (vo == TopAbs_REVERSED) end = vi;
  }
  EdgeInfo& info = edgeInfo_.back();
  const TopoDS_Edge& e = TopoDS::Edge(s);
  info.degenerate = BRep_Tool::Degenerated(e);
  if (plain) {
    info.start = start;
    info.end = end;
    return;
  }
  TopoDS_Vertex a, b;
  TopExp::Vertices(TopoDS::Edge(s.Oriented(TopAbs_FORWARD)), a, b, Standard_True);
  info.start = a.IsNull() ? -1 : index_.find(a);
  info.end = b.IsNull() ? -1 : index_.find(b);
}

// The face uses the edge once more; an edge it uses twice runs both ways
// round it (a seam, or a slit).
void TopologyView::useEdge(int edge, int face) {
  EdgeInfo& info = edgeInfo_[static_cast<std::size_t>(edge)];
  if (info.lastFace != face) {
    info.lastFace = face;
    info.usesInLastFace = 1;
    info.faces.push_back(face);
  } else if (++info.usesInLastFace == 2) {
    ++info.doubled;
    // Told here, where the walk has just read the edge and the face: later
    // the work that follows the walk has pushed them out of the cache. A
    // degenerate edge is hidden whatever its curves say, so none is asked.
    if (!info.degenerate &&
        !closedOn(TopoDS::Edge(allEdges_[static_cast<std::size_t>(edge)]),
                  TopoDS::Face(faces_[static_cast<std::size_t>(face)])))
      info.openWhereDoubled = true;
  }
}

void TopologyView::map() {
  mapped_ = true;
  for (const TopoDS_Shape& e : realSeamList_) realSeams_.Add(e);
  if (!shape_.IsNull()) collect(shape_, -1, 0, 0);
  findVisibleEdges();
  findVisibleVertices();
}

void TopologyView::build() {
  mapped();
  built_ = true;
  buildLoops();
}

void TopologyView::findVisibleEdges() {
  const std::size_t n = allEdges_.size();
  visibleEdge_.assign(n, -1);
  // edges_ holds every edge as the walk met it: the visible ones move up
  // over the hidden, which go.
  std::size_t kept = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const EdgeInfo& info = edgeInfo_[i];
    const TopoDS_Edge& e = TopoDS::Edge(allEdges_[i]);
    bool visible = true;
    if (info.degenerate) {
      visible = false;
    } else if (!info.faces.empty() && info.doubled >= static_cast<int>(info.faces.size())) {
      // A seam OCCT needs only to close a periodic face runs both ways round
      // every face that uses it, and is closed on its surface there. An edge
      // between two faces cut apart along the seam line is a real edge.
      visible = info.openWhereDoubled || realSeams_.Contains(e);
    }
    if (!visible) continue;
    visibleEdge_[i] = static_cast<int>(kept);
    edgeOfAll_.push_back(static_cast<int>(i));
    if (kept != i) edges_[kept] = std::move(edges_[i]);
    ++kept;
  }
  edges_.resize(kept);
}

void TopologyView::findVisibleVertices() {
  const std::size_t n = allVertices_.size();
  // Per vertex: the edges at it, the visible ones, and the last of those.
  std::vector<int> at(n, 0), seen(n, 0), only(n, -1);
  for (const std::pair<int, int>& use : vertexEdges_) {
    const std::size_t v = static_cast<std::size_t>(use.first);
    ++at[v];
    if (visibleEdge_[static_cast<std::size_t>(use.second)] >= 0) ++seen[v], only[v] = use.second;
  }
  visibleVertex_.assign(n, -1);
  vertices_.reserve(n);
  for (std::size_t i = 0; i < n; ++i) {
    bool visible;
    if (at[i] == 0) {
      visible = true;  // an isolated vertex (a minimum body's) is a vertex
    } else if (seen[i] == 0) {
      visible = false;  // only seams and degenerate edges meet here
    } else if (seen[i] == 1) {
      // The vertex of a ring edge is no vertex to callers.
      visible = !edgeInfo_[static_cast<std::size_t>(only[i])].closed();
    } else {
      visible = true;
    }
    if (!visible) continue;
    visibleVertex_[i] = static_cast<int>(vertices_.size());
    vertices_.push_back(allVertices_[i]);
  }
}

void TopologyView::addLoop(int face, const TopoDS_Wire& wire, const TopoDS_Edge* cycle,
                           std::size_t n, bool flipped, bool inside, FaceLoops* out,
                           const int* edgeIndices) {
  LoopView loop;
  loop.face = face;
  loop.wire = wire;
  loop.inside = inside;
  const TopoDS_Face& forward = TopoDS::Face(faces_[static_cast<std::size_t>(face)]);
  // Loop and fin keys are taken in the forward face so that reversing the
  // body leaves them unchanged.
  loop.key = loopKey(wire, cycle[0], cycle[0].Orientation() == TopAbs_FORWARD);
  const int loopIndex = static_cast<int>(out->loops.size());
  // A face the body holds reversed has its normal turned round: its loops
  // run the other way, each fin against its use in the forward face, so that
  // material stays on the left and each fin still ends where the next begins.
  loop.fins.reserve(n);
  for (std::size_t k = 0; k < n; ++k) {
    const TopoDS_Edge& e = cycle[flipped ? n - 1 - k : k];
    FinView fin;
    fin.key = finKey(e, forward, e.Orientation() == TopAbs_FORWARD);
    fin.edge = flipped ? e.Reversed() : TopoDS_Shape(e);
    fin.face = face;
    fin.loop = loopIndex;
    fin.pos = static_cast<int>(k);
    fin.edgeIndex = edgeIndices ? edgeIndices[flipped ? n - 1 - k : k] : edgeIndex(e);
    loop.fins.push_back(static_cast<int>(out->fins.size()));
    out->fins.push_back(std::move(fin));
  }
  out->loops.push_back(std::move(loop));
}

void TopologyView::addLoops(int face, const TopoDS_Face& forward, const TopoDS_Wire& wire,
                            FaceLoops* out) {
  const bool flipped = faces_[static_cast<std::size_t>(face)].Orientation() == TopAbs_REVERSED;
  // A ring (one closed edge, running forward or reversed, alone in its
  // wire: every hole of a drilled face) is its own loop, as the ordering
  // below would find it, or no loop when callers do not see the edge. The
  // first pass knows whether the edge closes on its vertex: a face of many
  // holes walks none of their vertices again, nor copies their edges.
  if (wire.TShape()->NbChildren() == 1) {
    TopoDS_Iterator first(wire);
    const TopoDS_Shape& ring = first.Value();
    const TopAbs_Orientation o = ring.Orientation();
    const int all = ring.ShapeType() == TopAbs_EDGE ? index_.find(ring) : -1;
    if (all >= 0 && (o == TopAbs_FORWARD || o == TopAbs_REVERSED) &&
        edgeInfo_[static_cast<std::size_t>(all)].closed()) {
      const int visible = visibleEdge_[static_cast<std::size_t>(all)];
      if (visible >= 0) addLoop(face, wire, &TopoDS::Edge(ring), 1, flipped, false, out, &visible);
      return;
    }
  }
  std::vector<TopoDS_Edge> seq, inside;
  orderWire(wire, forward, &seq, &inside);
  std::vector<bool> visible(seq.size());
  for (std::size_t i = 0; i < seq.size(); ++i) visible[i] = edgeIndex(seq[i]) >= 0;
  for (const auto& cycle : visibleCycles(seq, visible))
    addLoop(face, wire, cycle.data(), cycle.size(), flipped, false, out);
  if (inside.empty()) return;
  std::vector<TopoDS_Edge> shown;
  for (const TopoDS_Edge& e : inside)
    if (edgeIndex(e) >= 0) shown.push_back(e);
  for (const auto& walk : insideWalks(shown))
    addLoop(face, wire, walk.data(), walk.size(), flipped, true, out);
}

// The loops of one face in order, appended to out's lists, each index
// counted in those lists. A face's loops depend on nothing but the face and
// the first pass, so the faces can be worked out one by one, in any order.
void TopologyView::orderFaceLoops(int face, FaceLoops* out) {
  const TopoDS_Face forward =
      TopoDS::Face(faces_[static_cast<std::size_t>(face)].Oriented(TopAbs_FORWARD));
  // Room for a loop per wire and a fin per edge use, as most wires give: a
  // face of many holes would otherwise move its loops and fins again at
  // each growth.
  std::size_t wires = 0, uses = 0;
  for (TopoDS_Iterator it(forward, Standard_False, Standard_False); it.More(); it.Next())
    if (it.Value().ShapeType() == TopAbs_WIRE) {
      ++wires;
      uses += static_cast<std::size_t>(it.Value().NbChildren());
    }
  growFor(out->loops, wires);
  growFor(out->fins, uses);
  for (TopoDS_Iterator it(forward); it.More(); it.Next())
    if (it.Value().ShapeType() == TopAbs_WIRE)
      addLoops(face, forward, TopoDS::Wire(it.Value()), out);
}

// Every face's loops after one another, in face order, straight into the
// body's lists; faces finRank has ordered already are taken as they are.
void TopologyView::buildLoops() {
  const std::size_t nf = faces_.size();
  faceLoops_.assign(nf, {});
  faceLoopBase_.assign(nf + 1, 0);
  faceFinBase_.assign(nf + 1, 0);
  looseLoops_.resize(nf);
  FaceLoops all;
  for (std::size_t fi = 0; fi < nf; ++fi) {
    const int loopBase = static_cast<int>(all.loops.size());
    const int finBase = static_cast<int>(all.fins.size());
    faceLoopBase_[fi] = loopBase;
    faceFinBase_[fi] = finBase;
    if (FaceLoops* here = looseLoops_[fi].get()) {
      for (LoopView& loop : here->loops) {
        for (int& f : loop.fins) f += finBase;
        all.loops.push_back(std::move(loop));
      }
      for (FinView& fin : here->fins) {
        fin.loop += loopBase;
        all.fins.push_back(std::move(fin));
      }
    } else {
      orderFaceLoops(static_cast<int>(fi), &all);
    }
    std::vector<int>& mine = faceLoops_[fi];
    const int end = static_cast<int>(all.loops.size());
    mine.reserve(static_cast<std::size_t>(end - loopBase));
    for (int l = loopBase; l < end; ++l) mine.push_back(l);
  }
  loops_.swap(all.loops);
  fins_.swap(all.fins);
  faceLoopBase_[nf] = static_cast<int>(loops_.size());
  faceFinBase_[nf] = static_cast<int>(fins_.size());
  looseLoops_.clear();
  looseLoops_.shrink_to_fit();
}

TopologyView::FaceSpan TopologyView::faceSpan(int face) {
  FaceSpan span;
  const std::size_t f = static_cast<std::size_t>(face);
  if (built_) {
    span.loopBase = faceLoopBase_[f];
    span.finBase = faceFinBase_[f];
    span.loopCount = faceLoopBase_[f + 1] - span.loopBase;
    span.finCount = faceFinBase_[f + 1] - span.finBase;
    span.loops = loops_.data() + span.loopBase;
    span.fins = fins_.data() + span.finBase;
    return span;
  }
  if (looseLoops_.size() != faces_.size()) looseLoops_.resize(faces_.size());
  std::unique_ptr<FaceLoops>& store = looseLoops_[f];
  if (!store) {
    std::unique_ptr<FaceLoops> made(new FaceLoops);
    orderFaceLoops(face, made.get());
    store = std::move(made);
  }
  span.loops = store->loops.data();
  span.fins = store->fins.data();
  span.loopCount = static_cast<int>(store->loops.size());
  span.finCount = static_cast<int>(store->fins.size());
  return span;
}

// The fin's place within its face (as indexOf would find it: the first fin
// of the edge in the face with the key's sense), -1 when there is none.
int TopologyView::findFin(const SubKey& k, FaceSpan* span) {
  mapped();
  if (k.cls != PK_CLASS_fin) return -1;
  const int face = faceIndex(k.other);
  const int edge = edgeIndex(k.shape);
  if (face < 0 || edge < 0) return -1;
  *span = faceSpan(face);
  for (int i = 0; i < span->finCount; ++i) {
    const FinView& fin = span->fins[i];
    if (fin.edgeIndex == edge && fin.key.sense == k.sense) return i;
  }
  return -1;
}

namespace {
long long rankIn(int face, int place) {
  return (static_cast<long long>(face) << 32) | static_cast<long long>(place);
}
}  // namespace

long long TopologyView::finRank(const SubKey& k) {
  FaceSpan span;
  const int i = findFin(k, &span);
  return i < 0 ? -1 : rankIn(span.fins[i].face, i);
}

long long TopologyView::loopRankOfFin(const SubKey& finKey, SubKey* loopKey) {
  FaceSpan span;
  const int i = findFin(finKey, &span);
  if (i < 0) return -1;
  const int loop = span.fins[i].loop - span.loopBase;
  if (loop < 0 || loop >= span.loopCount) return -1;
  if (loopKey) *loopKey = span.loops[loop].key;
  return rankIn(span.fins[i].face, loop);
}

void TopologyView::buildAdjacency() {
  const std::size_t ne = edges_.size();
  edgeFins_.assign(ne, {});
  edgeFaces_.assign(ne, {});
  edgeStart_.assign(ne, -1);
  edgeEnd_.assign(ne, -1);
  vertexUses_.assign(vertices_.size(), {});
  for (std::size_t f = 0; f < fins_.size(); ++f)
    if (fins_[f].edgeIndex >= 0)
      edgeFins_[static_cast<std::size_t>(fins_[f].edgeIndex)].push_back(static_cast<int>(f));
  for (std::size_t i = 0, n = visibleEdge_.size(); i < n; ++i) {
    const int v = visibleEdge_[i];
    if (v < 0) continue;
    const EdgeInfo& info = edgeInfo_[i];
    const std::size_t u = static_cast<std::size_t>(v);
    edgeFaces_[u] = info.faces.toVector();
    const int s = info.start < 0 ? -1 : visibleVertex_[static_cast<std::size_t>(info.start)];
    const int e = info.end < 0 ? -1 : visibleVertex_[static_cast<std::size_t>(info.end)];
    // A ring edge has no vertices; its vertex is hidden, so both are -1.
    edgeStart_[u] = s;
    edgeEnd_[u] = e;
  }
  for (std::size_t i = 0; i < ne; ++i) {
    if (edgeStart_[i] >= 0)
      vertexUses_[static_cast<std::size_t>(edgeStart_[i])].push_back({static_cast<int>(i), 0});
    if (edgeEnd_[i] >= 0)
      vertexUses_[static_cast<std::size_t>(edgeEnd_[i])].push_back({static_cast<int>(i), 1});
  }
}

int TopologyView::faceIndex(const TopoDS_Shape& face) {
  mapped();
  return face.IsNull() ? -1 : index_.find(face);
}

int TopologyView::edgeIndex(const TopoDS_Shape& edge) {
  mapped();
  if (edge.IsNull()) return -1;
  const int i = index_.find(edge);
  return i < 0 ? -1 : visibleEdge_[static_cast<std::size_t>(i)];
}

int TopologyView::vertexIndex(const TopoDS_Shape& vertex) {
  mapped();
  if (vertex.IsNull()) return -1;
  const int i = index_.find(vertex);
  return i < 0 ? -1 : visibleVertex_[static_cast<std::size_t>(i)];
}

bool TopologyView::isRing(const TopoDS_Shape& edge) {
  mapped();
  const int i = edge.IsNull() ? -1 : index_.find(edge);
  if (i < 0 || visibleEdge_[static_cast<std::size_t>(i)] < 0) return false;
  const EdgeInfo& info = edgeInfo_[static_cast<std::size_t>(i)];
  return info.closed() && visibleVertex_[static_cast<std::size_t>(info.start)] < 0;
}

bool TopologyView::seamsEndOnlyOnRings() {
  mapped();
  if (!realSeamList_.empty()) return false;
  // A vertex that only a seam needs has exactly two visible edges, neither
  // closed, and a seam ends there or it lies on a face a seam closes; its
  // visible edges are then edges of that face. So it is a vertex of an edge
  // of a seamed face that is neither a seam nor closed (or is degenerate).
  // A seam here is what the mend takes for one: the one face's edge closed
  // on it, whether the view hides it or not.
  const std::size_t n = edgeInfo_.size();
  std::vector<char> seam(n, 0);
  std::vector<char> seamed(faces_.size(), 0), bounded(faces_.size(), 0);
  bool any = false;
  for (std::size_t i = 0; i < n; ++i) {
    const EdgeInfo& info = edgeInfo_[i];
    if (info.degenerate) continue;
    const bool hidden = visibleEdge_[i] < 0;
    if (info.faces.size() != 1) {
      if (hidden) return false;  // hidden between several faces: not plain
      continue;
    }
    const std::size_t f = static_cast<std::size_t>(info.faces[0]);
    if (!hidden && !closedOn(TopoDS::Edge(allEdges_[i]), TopoDS::Face(faces_[f])))
      continue;
    if (info.closed()) return false;  // a seam round on itself (a torus's)
    seam[i] = 1;
    seamed[f] = 1;
    any = true;
  }
  if (!any) return true;
  for (std::size_t i = 0; i < n; ++i) {
    if (seam[i]) continue;
    const EdgeInfo& info = edgeInfo_[i];
    for (std::size_t k = 0; k < info.faces.size(); ++k) {
      const std::size_t u = static_cast<std::size_t>(info.faces[k]);
      if (!seamed[u]) continue;
      if (info.degenerate || !info.closed()) return false;
      bounded[u] = 1;
    }
  }
  // A seamed face with nothing but seams ends them nowhere on a boundary.
  for (std::size_t f = 0; f < faces_.size(); ++f)
    if (seamed[f] && !bounded[f]) return false;
  return true;
}

const std::vector<int>& TopologyView::loopsOfFace(int face) {
  static const std::vector<int> none;
  built();
  if (face < 0 || face >= static_cast<int>(faceLoops_.size())) return none;
  return faceLoops_[static_cast<std::size_t>(face)];
}

std::vector<int> TopologyView::facesOfEdge(const TopoDS_Shape& edge) {
  mapped();
  const int i = edge.IsNull() ? -1 : index_.find(edge);
  if (i < 0) return {};
  return edgeInfo_[static_cast<std::size_t>(i)].faces.toVector();
}

std::size_t TopologyView::facesOfEdge(const TopoDS_Shape& edge, int* out, std::size_t room) {
  mapped();
  const int i = edge.IsNull() ? -1 : index_.find(edge);
  if (i < 0) return 0;
  const FewInts& faces = edgeInfo_[static_cast<std::size_t>(i)].faces;
  for (std::size_t k = 0; k < faces.size() && k < room; ++k) out[k] = faces[k];
  return faces.size();
}

namespace {
const std::vector<int> kNoIndices;
const std::vector<EdgeAtVertex> kNoUses;
}  // namespace

const std::vector<int>& TopologyView::facesOfEdge(int edge) {
  adjacent();
  if (edge < 0 || edge >= static_cast<int>(edgeFaces_.size())) return kNoIndices;
  return edgeFaces_[static_cast<std::size_t>(edge)];
}

const std::vector<int>& TopologyView::finsOfEdge(int edge) {
  adjacent();
  if (edge < 0 || edge >= static_cast<int>(edgeFins_.size())) return kNoIndices;
  return edgeFins_[static_cast<std::size_t>(edge)];
}

int TopologyView::edgeStart(int edge) {
  mapped();
  if (edge < 0 || edge >= static_cast<int>(edges_.size())) return -1;
  const EdgeInfo& info = edgeInfo_[static_cast<std::size_t>(edgeOfAll_[static_cast<std::size_t>(edge)])];
  // A ring edge has no vertices; its vertex is hidden, so this is -1.
  return info.start < 0 ? -1 : visibleVertex_[static_cast<std::size_t>(info.start)];
}

int TopologyView::edgeEnd(int edge) {
  mapped();
  if (edge < 0 || edge >= static_cast<int>(edges_.size())) return -1;
  const EdgeInfo& info = edgeInfo_[static_cast<std::size_t>(edgeOfAll_[static_cast<std::size_t>(edge)])];
  return info.end < 0 ? -1 : visibleVertex_[static_cast<std::size_t>(info.end)];
}

const std::vector<EdgeAtVertex>& TopologyView::edgesAtVertex(int vertex) {
  adjacent();
  if (vertex < 0 || vertex >= static_cast<int>(vertexUses_.size())) return kNoUses;
  return vertexUses_[static_cast<std::size_t>(vertex)];
}

int& TopologyView::tagSlot(int cls, int i) {
  static int scratch = 0;
  const int slot = classSlot(cls);
  const int n = count(cls);
  if (slot < 0 || i < 0 || i >= n) return scratch = 0;
  std::vector<int>& tags = tags_[slot];
  if (tags.empty()) tags.assign(static_cast<std::size_t>(n), 0);
  return tags[static_cast<std::size_t>(i)];
}

int TopologyView::count(int cls) {
  switch (cls) {
    case PK_CLASS_face:
      return static_cast<int>(faces().size());
    case PK_CLASS_edge:
      return static_cast<int>(edges().size());
    case PK_CLASS_vertex:
      return static_cast<int>(vertices().size());
    case PK_CLASS_shell:
      return static_cast<int>(shells().size());
    case PK_CLASS_region:
      return regionCount();
    case PK_CLASS_loop:
      return static_cast<int>(loops().size());
    case PK_CLASS_fin:
      return static_cast<int>(fins().size());
    default:
      return 0;
  }
}

SubKey TopologyView::key(int cls, int i) {
  auto at = [i](const std::vector<TopoDS_Shape>& v) { return v[static_cast<std::size_t>(i)]; };
  switch (cls) {
    case PK_CLASS_face:
      return shapeKey(cls, at(faces()));
    case PK_CLASS_edge:
      return shapeKey(cls, at(edges()));
    case PK_CLASS_vertex:
      return shapeKey(cls, at(vertices()));
    case PK_CLASS_shell:
      return shapeKey(cls, at(shells()));
    case PK_CLASS_region:
      return i == 0 ? voidRegionKey() : shapeKey(cls, solids()[static_cast<std::size_t>(i - 1)]);
    case PK_CLASS_loop:
      return loops()[static_cast<std::size_t>(i)].key;
    case PK_CLASS_fin:
      return fins()[static_cast<std::size_t>(i)].key;
    default:
      return SubKey{};
  }
}

int TopologyView::indexOf(const SubKey& k) {
  mapped();
  switch (k.cls) {
    case PK_CLASS_face:
      return faceIndex(k.shape);
    case PK_CLASS_edge:
      return edgeIndex(k.shape);
    case PK_CLASS_vertex:
      return vertexIndex(k.shape);
    case PK_CLASS_shell:
      return k.shape.IsNull() ? -1 : index_.find(k.shape);
    case PK_CLASS_region: {
      if (k.shape.IsNull()) return 0;
      const int i = index_.find(k.shape);
      return i < 0 ? -1 : i + 1;
    }
    case PK_CLASS_loop: {
      // A loop is found through the fins of its first edge.
      for (int f : finsOfEdge(edgeIndex(k.other))) {
        const int l = fins_[static_cast<std::size_t>(f)].loop;
        if (l >= 0 && loops_[static_cast<std::size_t>(l)].key == k) return l;
      }
      return -1;
    }
    case PK_CLASS_fin: {
      // A fin is an edge's use by a face: an edge no face uses has none.
      const int face = faceIndex(k.other);
      if (face < 0) return -1;
      for (int f : finsOfEdge(edgeIndex(k.shape))) {
        const FinView& fin = fins_[static_cast<std::size_t>(f)];
        if (fin.face == face && fin.key.sense == k.sense) return f;
      }
      return -1;
    }
    default:
      return -1;
  }
}

TopoDS_Shape TopologyView::shapeOf(const SubKey& k) {
  int i = indexOf(k);
  if (i < 0) return TopoDS_Shape();
  std::size_t u = static_cast<std::size_t>(i);
  switch (k.cls) {
    case PK_CLASS_face:
      return faces_[u];
    case PK_CLASS_edge:
      return edges_[u];
    case PK_CLASS_vertex:
      return vertices_[u];
    case PK_CLASS_shell:
      return shells_[u];
    case PK_CLASS_region:
      return i == 0 ? TopoDS_Shape() : solids_[u - 1];
    case PK_CLASS_loop:
      return loops_[u].wire;
    case PK_CLASS_fin:
      return fins_[u].edge;
    default:
      return TopoDS_Shape();
  }
}

double reportedTolerance(double occtTolerance) {
  // OCCT gives every entity at least Precision::Confusion(); callers expect
  // an exact entity to have no tolerance at all.
  return occtTolerance <= Precision::Confusion() ? 0.0 : occtTolerance;
}

}  // namespace noxk
