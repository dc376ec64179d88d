#include "kernel/src/topology/TopologyView.h"

#include <BRepTools_WireExplorer.hxx>
#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <Precision.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_DataMapOfShapeInteger.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Compound.hxx>
#include <TopoDS_Edge.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_Iterator.hxx>
#include <TopoDS_Vertex.hxx>
#include <TopoDS_Wire.hxx>
#include <algorithm>
#include <numeric>

#include "kernel/api/nox_tokens.h"

namespace noxk {

namespace {

std::vector<TopoDS_Shape> mapped(const TopoDS_Shape& shape, TopAbs_ShapeEnum type) {
  TopTools_IndexedMapOfShape map;
  TopExp::MapShapes(shape, type, map);
  std::vector<TopoDS_Shape> out;
  out.reserve(static_cast<std::size_t>(map.Extent()));
  // MapShapes keeps the first orientation met, which is the body's.
  for (int i = 1; i <= map.Extent(); ++i) out.push_back(map(i));
  return out;
}

bool isClosedEdge(const TopoDS_Shape& edge) {
  TopoDS_Vertex v1, v2;
  TopExp::Vertices(TopoDS::Edge(edge), v1, v2);
  return !v1.IsNull() && v1.IsSame(v2);
}

TopoDS_Vertex startOf(const TopoDS_Edge& e) { return TopExp::FirstVertex(e, Standard_True); }
TopoDS_Vertex endOf(const TopoDS_Edge& e) { return TopExp::LastVertex(e, Standard_True); }

bool joins(const TopoDS_Vertex& a, const TopoDS_Vertex& b) {
  return !a.IsNull() && !b.IsNull() && a.IsSame(b);
}

// The edges of a wire in the order they run round it, each oriented as it runs
// in the face. The wire explorer gives the connected order; where it cannot
// follow the wire (non-manifold joins) the stored order is used.
std::vector<TopoDS_Edge> edgesInOrder(const TopoDS_Wire& wire, const TopoDS_Face& face) {
  int total = 0;
  for (TopExp_Explorer ex(wire, TopAbs_EDGE); ex.More(); ex.Next()) ++total;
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
    for (TopExp_Explorer ex(wire, TopAbs_EDGE); ex.More(); ex.Next())
      seq.push_back(TopoDS::Edge(ex.Current()));
  }
  return seq;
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

TopologyView::TopologyView(const TopoDS_Shape& shape, const std::vector<TopoDS_Shape>& realSeams)
    : shape_(shape) {
  for (const TopoDS_Shape& e : realSeams) realSeams_.insert(shapeKey(PK_CLASS_edge, e));
}

void TopologyView::indexList(const std::vector<TopoDS_Shape>& list, int cls, Index& index) {
  index.clear();
  index.reserve(list.size());
  for (std::size_t i = 0; i < list.size(); ++i)
    index.emplace(shapeKey(cls, list[i]), static_cast<int>(i));
}

const std::vector<TopoDS_Shape>& TopologyView::faces() {
  if (!haveFaces_) {
    faces_ = mapped(shape_, TopAbs_FACE);
    indexList(faces_, PK_CLASS_face, faceIndex_);
    haveFaces_ = true;
  }
  return faces_;
}

const std::vector<TopoDS_Shape>& TopologyView::shells() {
  if (!haveShells_) {
    shells_ = mapped(shape_, TopAbs_SHELL);
    indexList(shells_, PK_CLASS_shell, shellIndex_);
    haveShells_ = true;
  }
  return shells_;
}

const std::vector<TopoDS_Shape>& TopologyView::solids() {
  if (!haveSolids_) {
    solids_ = mapped(shape_, TopAbs_SOLID);
    indexList(solids_, PK_CLASS_region, solidIndex_);
    haveSolids_ = true;
  }
  return solids_;
}

void TopologyView::buildEdgeFaces() {
  if (haveEdgeFaces_) return;
  haveEdgeFaces_ = true;
  if (shape_.IsNull()) return;
  TopExp::MapShapesAndAncestors(shape_, TopAbs_EDGE, TopAbs_FACE, edgeFaces_);
  // Where an edge runs both ways round one face (a seam, or a slit).
  for (const TopoDS_Shape& face : faces()) {
    std::unordered_map<SubKey, int, SubKeyHash> uses;
    for (TopExp_Explorer ex(face, TopAbs_EDGE); ex.More(); ex.Next())
      ++uses[shapeKey(PK_CLASS_edge, ex.Current())];
    for (const auto& u : uses)
      if (u.second >= 2) ++doubledIn_[u.first];
  }
}

bool TopologyView::isVisibleEdge(const TopoDS_Shape& edge) {
  if (haveEdges_) return edgeIndex_.count(shapeKey(PK_CLASS_edge, edge)) != 0;
  if (edge.IsNull() || edge.ShapeType() != TopAbs_EDGE) return false;
  const TopoDS_Edge& e = TopoDS::Edge(edge);
  if (BRep_Tool::Degenerated(e)) return false;
  buildEdgeFaces();
  int i = edgeFaces_.FindIndex(edge);
  if (i == 0) return true;
  const TopTools_ListOfShape& faces = edgeFaces_.FindFromIndex(i);
  if (faces.IsEmpty()) return true;
  // A seam OCCT needs only to close a periodic face runs both ways round
  // every face that uses it, and is closed on its surface there. An edge
  // between two faces cut apart along the seam line is a real edge.
  std::vector<TopoDS_Shape> distinct;
  for (TopTools_ListIteratorOfListOfShape it(faces); it.More(); it.Next()) {
    bool repeat = false;
    for (const TopoDS_Shape& f : distinct) repeat = repeat || f.IsSame(it.Value());
    if (repeat) continue;
    distinct.push_back(it.Value());
    if (!BRep_Tool::IsClosed(e, TopoDS::Face(it.Value()))) return true;
  }
  auto doubled = doubledIn_.find(shapeKey(PK_CLASS_edge, edge));
  if (doubled == doubledIn_.end() || doubled->second < static_cast<int>(distinct.size()))
    return true;
  return realSeams_.count(shapeKey(PK_CLASS_edge, edge)) != 0;
}

const std::vector<TopoDS_Shape>& TopologyView::edges() {
  if (!haveEdges_) {
    std::vector<TopoDS_Shape> all = mapped(shape_, TopAbs_EDGE);
    edges_.clear();
    for (const TopoDS_Shape& e : all)
      if (isVisibleEdge(e)) edges_.push_back(e);
    indexList(edges_, PK_CLASS_edge, edgeIndex_);
    haveEdges_ = true;
  }
  return edges_;
}

int TopologyView::visibleEdgesAt(const TopoDS_Shape& vertex) {
  int i = vertexEdges_.FindIndex(vertex);
  if (i == 0 || vertexEdges_.FindFromIndex(i).IsEmpty()) return -1;  // used by no edge at all
  std::vector<TopoDS_Shape> seen;
  for (TopTools_ListIteratorOfListOfShape it(vertexEdges_.FindFromIndex(i)); it.More(); it.Next()) {
    const TopoDS_Shape& e = it.Value();
    if (!isVisibleEdge(e)) continue;
    bool repeat = false;
    for (const TopoDS_Shape& s : seen) repeat = repeat || s.IsSame(e);
    if (!repeat) seen.push_back(e);
  }
  return static_cast<int>(seen.size());
}

void TopologyView::buildVertices() {
  edges();
  if (!shape_.IsNull())
    TopExp::MapShapesAndAncestors(shape_, TopAbs_VERTEX, TopAbs_EDGE, vertexEdges_);
  vertices_.clear();
  for (const TopoDS_Shape& v : mapped(shape_, TopAbs_VERTEX)) {
    int n = visibleEdgesAt(v);
    bool visible;
    if (n < 0) {
      visible = true;  // an isolated vertex (a minimum body's) is a vertex
    } else if (n == 0) {
      visible = false;  // only seams and degenerate edges meet here
    } else if (n == 1) {
      // The vertex of a ring edge is no vertex to callers.
      TopoDS_Shape only;
      for (TopTools_ListIteratorOfListOfShape it(vertexEdges_.FindFromKey(v)); it.More(); it.Next())
        if (isVisibleEdge(it.Value())) only = it.Value();
      visible = !isClosedEdge(only);
    } else {
      visible = true;
    }
    if (visible) vertices_.push_back(v);
  }
  indexList(vertices_, PK_CLASS_vertex, vertexIndex_);
  haveVertices_ = true;
}

const std::vector<TopoDS_Shape>& TopologyView::vertices() {
  if (!haveVertices_) buildVertices();
  return vertices_;
}

bool TopologyView::isRing(const TopoDS_Shape& edge) {
  if (!isVisibleEdge(edge) || !isClosedEdge(edge)) return false;
  vertices();
  TopoDS_Vertex v = TopExp::FirstVertex(TopoDS::Edge(edge));
  return vertexIndex_.count(shapeKey(PK_CLASS_vertex, v)) == 0;
}

void TopologyView::buildLoops() {
  faces();
  edges();
  loops_.clear();
  fins_.clear();
  faceLoops_.assign(faces_.size(), {});
  for (std::size_t fi = 0; fi < faces_.size(); ++fi) {
    const TopoDS_Shape& face = faces_[fi];
    TopoDS_Face forward = TopoDS::Face(face.Oriented(TopAbs_FORWARD));
    bool flipped = face.Orientation() == TopAbs_REVERSED;
    for (TopoDS_Iterator it(forward); it.More(); it.Next()) {
      if (it.Value().ShapeType() != TopAbs_WIRE) continue;
      TopoDS_Wire wire = TopoDS::Wire(it.Value());
      std::vector<TopoDS_Edge> seq = edgesInOrder(wire, forward);
      std::vector<bool> visible(seq.size());
      for (std::size_t i = 0; i < seq.size(); ++i) visible[i] = isVisibleEdge(seq[i]);
      for (const auto& cycle : visibleCycles(seq, visible)) {
        LoopView loop;
        loop.face = static_cast<int>(fi);
        loop.wire = wire;
        // Loop and fin keys are taken in the forward face so that reversing
        // the body leaves them unchanged.
        loop.key = loopKey(wire, cycle.front(), cycle.front().Orientation() == TopAbs_FORWARD);
        int loopIndex = static_cast<int>(loops_.size());
        // A face the body holds reversed has its normal turned round: its
        // loops run the other way, each fin against its use in the forward
        // face, so that material stays on the left and each fin still ends
        // where the next begins.
        const std::size_t n = cycle.size();
        for (std::size_t k = 0; k < n; ++k) {
          const TopoDS_Edge& e = cycle[flipped ? n - 1 - k : k];
          FinView fin;
          fin.key = finKey(e, forward, e.Orientation() == TopAbs_FORWARD);
          fin.edge = flipped ? e.Reversed() : TopoDS_Shape(e);
          fin.face = static_cast<int>(fi);
          fin.loop = loopIndex;
          loop.fins.push_back(static_cast<int>(fins_.size()));
          fins_.push_back(fin);
        }
        faceLoops_[fi].push_back(loopIndex);
        loops_.push_back(std::move(loop));
      }
    }
  }
  // An edge no face uses (a wire body's) has one fin of its own.
  buildEdgeFaces();
  for (const TopoDS_Shape& e : edges_) {
    int i = edgeFaces_.FindIndex(e);
    if (i != 0 && !edgeFaces_.FindFromIndex(i).IsEmpty()) continue;
    FinView fin;
    fin.key = finKey(e, TopoDS_Shape(), true);
    fin.edge = e.Oriented(TopAbs_FORWARD);
    fins_.push_back(fin);
  }
  loopIndex_.clear();
  finIndex_.clear();
  for (std::size_t i = 0; i < loops_.size(); ++i)
    loopIndex_.emplace(loops_[i].key, static_cast<int>(i));
  for (std::size_t i = 0; i < fins_.size(); ++i)
    finIndex_.emplace(fins_[i].key, static_cast<int>(i));
  haveLoops_ = true;
}

const std::vector<LoopView>& TopologyView::loops() {
  if (!haveLoops_) buildLoops();
  return loops_;
}

const std::vector<FinView>& TopologyView::fins() {
  if (!haveLoops_) buildLoops();
  return fins_;
}

const std::vector<int>& TopologyView::loopsOfFace(int face) {
  static const std::vector<int> none;
  loops();
  if (face < 0 || face >= static_cast<int>(faceLoops_.size())) return none;
  return faceLoops_[static_cast<std::size_t>(face)];
}

std::vector<int> TopologyView::facesOfEdge(const TopoDS_Shape& edge) {
  std::vector<int> out;
  faces();
  buildEdgeFaces();
  int i = edgeFaces_.FindIndex(edge);
  if (i == 0) return out;
  for (TopTools_ListIteratorOfListOfShape it(edgeFaces_.FindFromIndex(i)); it.More(); it.Next()) {
    auto f = faceIndex_.find(shapeKey(PK_CLASS_face, it.Value()));
    if (f == faceIndex_.end()) continue;
    bool repeat = false;
    for (int o : out) repeat = repeat || o == f->second;
    if (!repeat) out.push_back(f->second);
  }
  return out;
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
  auto look = [&k](const Index& index) {
    auto it = index.find(k);
    return it == index.end() ? -1 : it->second;
  };
  switch (k.cls) {
    case PK_CLASS_face:
      faces();
      return look(faceIndex_);
    case PK_CLASS_edge:
      edges();
      return look(edgeIndex_);
    case PK_CLASS_vertex:
      vertices();
      return look(vertexIndex_);
    case PK_CLASS_shell:
      shells();
      return look(shellIndex_);
    case PK_CLASS_region: {
      if (k.shape.IsNull()) return 0;
      solids();
      int i = look(solidIndex_);
      return i < 0 ? -1 : i + 1;
    }
    case PK_CLASS_loop:
      loops();
      return look(loopIndex_);
    case PK_CLASS_fin:
      fins();
      return look(finIndex_);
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

int classifyBody(const TopoDS_Shape& shape) {
  if (shape.IsNull()) return TOKEN_BODY_general;
  auto any = [&shape](TopAbs_ShapeEnum type, TopAbs_ShapeEnum avoid) {
    return TopExp_Explorer(shape, type, avoid).More();
  };
  bool solids = TopExp_Explorer(shape, TopAbs_SOLID).More();
  bool freeFaces = any(TopAbs_FACE, TopAbs_SOLID);
  bool freeEdges = any(TopAbs_EDGE, TopAbs_FACE);
  int freeVertices = 0;
  for (TopExp_Explorer ex(shape, TopAbs_VERTEX, TopAbs_EDGE); ex.More(); ex.Next()) ++freeVertices;
  if (solids)
    return (freeFaces || freeEdges || freeVertices) ? TOKEN_BODY_general : TOKEN_BODY_solid;
  if (freeFaces) return (freeEdges || freeVertices) ? TOKEN_BODY_general : TOKEN_BODY_sheet;
  if (freeEdges) return freeVertices ? TOKEN_BODY_general : TOKEN_BODY_wire;
  return freeVertices == 1 ? TOKEN_BODY_minimum : TOKEN_BODY_general;
}

namespace {

// The top-level pieces of a result: solids, then shells, faces, edges and
// vertices that nothing bigger holds.
std::vector<TopoDS_Shape> itemsOf(const TopoDS_Shape& result) {
  std::vector<TopoDS_Shape> items;
  const std::pair<TopAbs_ShapeEnum, TopAbs_ShapeEnum> levels[] = {{TopAbs_SOLID, TopAbs_SHAPE},
                                                                  {TopAbs_SHELL, TopAbs_SOLID},
                                                                  {TopAbs_FACE, TopAbs_SHELL},
                                                                  {TopAbs_EDGE, TopAbs_FACE},
                                                                  {TopAbs_VERTEX, TopAbs_EDGE}};
  for (const auto& level : levels)
    for (TopExp_Explorer ex(result, level.first, level.second); ex.More(); ex.Next())
      items.push_back(ex.Current());
  return items;
}

int root(std::vector<int>& parent, int i) {
  while (parent[static_cast<std::size_t>(i)] != i) i = parent[static_cast<std::size_t>(i)];
  return i;
}

}  // namespace

std::vector<TopoDS_Shape> connectedLumps(const TopoDS_Shape& result) {
  std::vector<TopoDS_Shape> items = itemsOf(result);
  std::vector<int> parent(items.size());
  std::iota(parent.begin(), parent.end(), 0);
  TopTools_DataMapOfShapeInteger seen;
  for (std::size_t i = 0; i < items.size(); ++i)
    for (TopAbs_ShapeEnum type : {TopAbs_EDGE, TopAbs_VERTEX})
      for (TopExp_Explorer ex(items[i], type); ex.More(); ex.Next()) {
        if (const int* other = seen.Seek(ex.Current())) {
          int a = root(parent, static_cast<int>(i)), b = root(parent, *other);
          if (a != b) parent[static_cast<std::size_t>(std::max(a, b))] = std::min(a, b);
        } else {
          seen.Bind(ex.Current(), static_cast<int>(i));
        }
      }
  std::vector<std::vector<TopoDS_Shape>> groups;
  std::vector<int> groupOf(items.size(), -1);
  for (std::size_t i = 0; i < items.size(); ++i) {
    int r = root(parent, static_cast<int>(i));
    if (groupOf[static_cast<std::size_t>(r)] < 0) {
      groupOf[static_cast<std::size_t>(r)] = static_cast<int>(groups.size());
      groups.emplace_back();
    }
    groups[static_cast<std::size_t>(groupOf[static_cast<std::size_t>(r)])].push_back(items[i]);
  }
  std::vector<TopoDS_Shape> lumps;
  BRep_Builder b;
  for (auto& g : groups) {
    if (g.size() == 1) {
      lumps.push_back(g[0]);
      continue;
    }
    TopoDS_Compound c;
    b.MakeCompound(c);
    for (const TopoDS_Shape& s : g) b.Add(c, s);
    lumps.push_back(c);
  }
  return lumps;
}

double reportedTolerance(double occtTolerance) {
  // OCCT gives every entity at least Precision::Confusion(); callers expect
  // an exact entity to have no tolerance at all.
  return occtTolerance <= Precision::Confusion() ? 0.0 : occtTolerance;
}

}  // namespace noxk
