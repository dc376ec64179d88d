// The topology callers see over an OCCT shape. OCCT needs seam edges to close
// periodic faces and degenerate edges at poles; the callers' model has
// neither: those edges are no edges, fins or loop members, a closed edge whose
// vertex no other visible edge uses is a ring edge without vertices, and a
// face's loops are made of visible fins (a full cylindrical face has two loops
// of one fin each, a sphere's face none). A seam a caller made on purpose is a
// real edge and stays visible.
//
// Every list is in TopExp::MapShapes order of the shape. The view is worked
// out in two passes, each the first time something needs it: the entities
// and which of them callers see (all that finding an entity by its shape
// needs, and all the history routine asks of most results), then the loops,
// the fins and the adjacency callers walk (an edge's faces and fins, a
// vertex's edges, a fin's place in its loop) as plain index lists. Ordering
// the loops of many faces is the costly part, and an operation that only
// carries tags across pays nothing for it; one that carries a few fins or
// loops orders the loops of the faces they lie in alone (finRank). A view
// belongs to one shape and is dropped when the body's shape changes.
#pragma once

#include <TopTools_IndexedMapOfShape.hxx>
#include <TopoDS_Edge.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_Shape.hxx>
#include <TopoDS_Wire.hxx>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "kernel/src/topology/ShapeIndex.h"
#include "kernel/src/topology/ShapeKey.h"

namespace noxk {

struct FinView {
  SubKey key;
  TopoDS_Shape edge;  // oriented as it runs in its loop as the body has it
  int face = -1;      // index into faces()
  int loop = -1;      // index into loops()
  int edgeIndex = -1;  // index into edges()
  int pos = 0;         // position among its loop's fins
};

struct LoopView {
  SubKey key;
  int face = 0;           // index into faces()
  TopoDS_Shape wire;      // the OCCT wire the loop lies in
  std::vector<int> fins;  // indices into fins(), in loop order
  // Made of edges lying inside the face (OCCT's INTERNAL edges): each is run
  // once each way, so the loop encloses nothing.
  bool inside = false;
};

// A visible edge at a vertex: 0 when the edge starts there, 1 when it ends.
struct EdgeAtVertex {
  int edge = 0;  // index into edges()
  int orient = 0;
};

// What a shape holds outside what would own it: solids anywhere, faces
// outside solids, edges outside faces, uses of vertices outside edges (what
// its kind as a body is read from).
struct ShapeContent {
  bool solids = false, freeFaces = false, freeEdges = false;
  int freeVertices = 0;
};

class TopologyView {
 public:
  // realSeams: the seam edges a caller made on purpose (usually none).
  TopologyView(const TopoDS_Shape& shape, const std::vector<TopoDS_Shape>& realSeams);
  ~TopologyView();
  TopologyView(const TopologyView&) = delete;
  TopologyView& operator=(const TopologyView&) = delete;

  const TopoDS_Shape& shape() const { return shape_; }
  // Room, before the first pass, for about this many faces, edges and
  // vertices (every one, hidden ones too), where the caller can tell from
  // what made the shape: the pass then numbers them without growing its
  // lists on the way. Only a hint; ignored once the pass is made.
  void expect(std::size_t faces, std::size_t edges, std::size_t vertices);
  // Turns the view into the view of the shape reversed, with a serial of
  // its own. The entities, their order and which of them callers see do not
  // depend on orientation, so what the first pass found stays, each entity
  // turned; loops and fins run the other way and are made again when asked.
  void reverse();
  // Distinct for every view a session makes: what was worked out against
  // one view is known to hold while the serial is the same.
  std::uint64_t serial() const { return serial_; }

  // Sub-shapes oriented as the body has them.
  const std::vector<TopoDS_Shape>& faces() { return mapped().faces_; }
  const std::vector<TopoDS_Shape>& edges() { return mapped().edges_; }        // visible only
  const std::vector<TopoDS_Shape>& vertices() { return mapped().vertices_; }  // visible only
  const std::vector<TopoDS_Shape>& shells() { return mapped().shells_; }
  const std::vector<TopoDS_Shape>& solids() { return mapped().solids_; }
  // Every edge and vertex, hidden ones too (seams, degenerate edges and the
  // vertices only they or rings use).
  const std::vector<TopoDS_Shape>& allEdges() { return mapped().allEdges_; }
  const std::vector<TopoDS_Shape>& allVertices() { return mapped().allVertices_; }
  const std::vector<LoopView>& loops() { return built().loops_; }
  const std::vector<FinView>& fins() { return built().fins_; }
  // Regions: the void region first (a null shape), then one per solid.
  int regionCount() { return 1 + static_cast<int>(solids().size()); }

  // Number of entities of a class (5001 ... 5011, not 5006) and the key of the i-th.
  int count(int cls);
  SubKey key(int cls, int i);
  // Position of a key among the entities of its class, -1 when the body shows
  // no such entity (gone, or hidden like a seam).
  int indexOf(const SubKey& k);
  // The shape a key stands for, oriented as in the body (null when absent):
  // for a loop its wire, for a fin its edge, for a solid region its solid.
  TopoDS_Shape shapeOf(const SubKey& k);

  // Positions of sub-shapes (any orientation), -1 when the body shows none.
  int faceIndex(const TopoDS_Shape& face);
  int edgeIndex(const TopoDS_Shape& edge);
  int vertexIndex(const TopoDS_Shape& vertex);

  // A visible closed edge whose vertex no other visible edge uses.
  bool isRing(const TopoDS_Shape& edge);
  bool isVisibleEdge(const TopoDS_Shape& edge) { return edgeIndex(edge) >= 0; }
  // Loops of a face (by index into faces()).
  const std::vector<int>& loopsOfFace(int face);
  // Faces that use a visible edge, each once, in the body's order of use.
  std::vector<int> facesOfEdge(const TopoDS_Shape& edge);
  const std::vector<int>& facesOfEdge(int edge);
  // The same into the caller's room: how many faces use the edge, the first
  // `room` of them written to `out` (nothing drawn from the heap).
  std::size_t facesOfEdge(const TopoDS_Shape& edge, int* out, std::size_t room);
  // Fins of a visible edge (by index into edges()), in the body's fin order.
  const std::vector<int>& finsOfEdge(int edge);
  // Start and end vertex (indices into vertices()) of a visible edge in its
  // own direction; -1 where the view shows none (both for a ring edge).
  // The first pass answers these: asking them orders no loops.
  int edgeStart(int edge);
  int edgeEnd(int edge);
  // The visible edges at a vertex in body order, a closed edge twice.
  const std::vector<EdgeAtVertex>& edgesAtVertex(int vertex);

  // True when no vertex can be one that only a hidden seam needs: every
  // face a seam closes is bounded, apart from its seams, by closed edges
  // alone (rings), as sweeps and holes leave cylinders and cones. Such a
  // body gives the seam mend (src/body/SeamSeats.h) nothing to do, and this
  // tells so from the view's own lists, without the mend's adjacency maps.
  // False when there may be such a vertex, or the view has real seams.
  bool seamsEndOnlyOnRings();

  // Whether the first pass has been made; the shape's content as it found
  // it (making it now when it has not been), false when the walk
  // met a face, shell or solid a second time (it does not walk those again,
  // so cannot tell what they hold there).
  bool isMapped() const { return mapped_; }
  bool content(ShapeContent* out) {
    mapped();
    *out = content_;
    return contentKnown_;
  }

  // The tag last handed out for the i-th entity of a class (0 for none yet);
  // the caller checks it is still the entity it stands for.
  int& tagSlot(int cls, int i);

  // A fin found by its key with the loops of its face alone ordered, not
  // those of every face (what the history routine needs of a result when
  // a few fins or loops are carried across). -1 when the view shows no such
  // fin; else a rank that orders fins as their positions in fins() do (by
  // face, then place in the face), the same however much is worked out.
  long long finRank(const SubKey& k);
  // The same for the loop that holds the fin: its rank, ordered as
  // positions in loops() are, and its key.
  long long loopRankOfFin(const SubKey& finKey, SubKey* loopKey);

 private:
  struct EdgeInfo;
  // The loops and fins of one face, indices counted within the face.
  struct FaceLoops {
    std::vector<LoopView> loops;
    std::vector<FinView> fins;
  };
  // Where the loops and fins of one face stand: in the face's own store
  // before the second pass, in loops_ and fins_ after it (the bases are
  // then their first positions there).
  struct FaceSpan {
    const LoopView* loops = nullptr;
    const FinView* fins = nullptr;
    int loopCount = 0, finCount = 0;
    int loopBase = 0, finBase = 0;
  };
  FaceSpan faceSpan(int face);
  int findFin(const SubKey& k, FaceSpan* span);
  // The entities and their visibility.
  TopologyView& mapped() {
    if (!mapped_) map();
    return *this;
  }
  // Loops and fins as well.
  TopologyView& built() {
    if (!built_) build();
    return *this;
  }
  // And what meets at each edge and vertex, made when first asked for: a
  // query of a face's loops (its first, a sweep's profile) needs none of it.
  TopologyView& adjacent() {
    built();
    if (!adjacent_) {
      buildAdjacency();
      adjacent_ = true;
    }
    return *this;
  }
  void map();
  void build();
  void collect(const TopoDS_Shape& s, int face, int depth, int within);
  int addShape(const TopoDS_Shape& s, std::vector<TopoDS_Shape>& list, bool* added);
  void addEdge(const TopoDS_Shape& s, int index);
  void useEdge(int edge, int face);
  void findVisibleEdges();
  void findVisibleVertices();
  void buildLoops();
  void orderFaceLoops(int face, FaceLoops* out);
  void addLoops(int face, const TopoDS_Face& forward, const TopoDS_Wire& wire, FaceLoops* out);
  // edgeIndices: each edge's index among the visible ones, where the caller
  // has looked them up (else each is looked up here).
  void addLoop(int face, const TopoDS_Wire& wire, const TopoDS_Edge* cycle, std::size_t n,
               bool flipped, bool inside, FaceLoops* out, const int* edgeIndices = nullptr);
  void buildAdjacency();

  TopoDS_Shape shape_;
  std::uint64_t serial_ = 0;
  std::vector<TopoDS_Shape> realSeamList_;
  bool mapped_ = false;
  bool built_ = false;
  bool adjacent_ = false;
  ShapeContent content_;
  bool contentKnown_ = true;

  // Every sub-shape in TopExp::MapShapes order of its type (the body's
  // orientation): faces_, shells_ and solids_ hold all there are, allEdges_
  // and allVertices_ every edge and vertex, edges_ and vertices_ those
  // callers see. index_ finds each by shape.
  ShapeIndex index_;
  std::vector<TopoDS_Shape> allEdges_, allVertices_;
  TopTools_IndexedMapOfShape realSeams_;
  std::vector<EdgeInfo> edgeInfo_;  // per edge of allEdges_
  std::vector<int> visibleEdge_;    // per edge of allEdges_: index into edges_, or -1
  std::vector<int> edgeOfAll_;      // per edge of edges_: its index in allEdges_
  std::vector<int> visibleVertex_;  // per vertex of allVertices_: index into vertices_, or -1
  // Each edge at each of its vertices, once: (vertex, edge) of allVertices_
  // and allEdges_, in the order of the walk.
  std::vector<std::pair<int, int>> vertexEdges_;

  std::vector<TopoDS_Shape> faces_, edges_, vertices_, shells_, solids_;
  std::vector<LoopView> loops_;
  std::vector<FinView> fins_;
  std::vector<std::vector<int>> faceLoops_;
  // Before the second pass: the faces whose loops finRank ordered (null
  // for the others). After it: per face and one more, where its loops and
  // fins begin in loops_ and fins_.
  std::vector<std::unique_ptr<FaceLoops>> looseLoops_;
  std::vector<int> faceLoopBase_, faceFinBase_;
  std::vector<std::vector<int>> edgeFaces_;            // per visible edge
  std::vector<std::vector<int>> edgeFins_;             // per visible edge
  std::vector<int> edgeStart_, edgeEnd_;               // per visible edge
  std::vector<std::vector<EdgeAtVertex>> vertexUses_;  // per visible vertex
  std::vector<int> tags_[7];
};

// The place of a sub-entity class among a view's classes, in the order a
// body lists what it owns: face 0, loop 1, fin 2, edge 3, vertex 4, shell
// 5, region 6; -1 for any other class.
int classSlot(int cls);

// The tolerance callers see: none (0) for an entity whose OCCT tolerance is
// at or below Precision::Confusion(), the least OCCT gives anything.
double reportedTolerance(double occtTolerance);

}  // namespace noxk
