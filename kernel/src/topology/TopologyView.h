// The topology callers see over an OCCT shape. OCCT needs seam edges to close
// periodic faces and degenerate edges at poles; the callers' model has
// neither: those edges are no edges, fins or loop members, a closed edge whose
// vertex no other visible edge uses is a ring edge without vertices, and a
// face's loops are made of visible fins (a full cylindrical face has two loops
// of one fin each, a sphere's face none). A seam a caller made on purpose is a
// real edge and stays visible.
//
// Every list is in TopExp::MapShapes order of the shape and is worked out the
// first time it is asked for; a view belongs to one shape and is dropped when
// the body's shape changes.
#pragma once

#include <TopTools_IndexedDataMapOfShapeListOfShape.hxx>
#include <TopoDS_Shape.hxx>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "kernel/src/topology/ShapeKey.h"

namespace noxk {

struct FinView {
  SubKey key;
  TopoDS_Shape edge;  // oriented as it runs in its loop as the body has it
  int face = -1;      // index into faces(); -1 for an edge no face uses
  int loop = -1;      // index into loops(); -1 for an edge no face uses
};

struct LoopView {
  SubKey key;
  int face = 0;           // index into faces()
  TopoDS_Shape wire;      // the OCCT wire the loop lies in
  std::vector<int> fins;  // indices into fins(), in loop order
};

class TopologyView {
 public:
  // realSeams: the seam edges a caller made on purpose (usually none).
  TopologyView(const TopoDS_Shape& shape, const std::vector<TopoDS_Shape>& realSeams);
  TopologyView(const TopologyView&) = delete;
  TopologyView& operator=(const TopologyView&) = delete;

  const TopoDS_Shape& shape() const { return shape_; }

  // Sub-shapes oriented as the body has them.
  const std::vector<TopoDS_Shape>& faces();
  const std::vector<TopoDS_Shape>& edges();     // visible edges only
  const std::vector<TopoDS_Shape>& vertices();  // visible vertices only
  const std::vector<TopoDS_Shape>& shells();
  const std::vector<TopoDS_Shape>& solids();
  const std::vector<LoopView>& loops();
  const std::vector<FinView>& fins();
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

  // A visible closed edge whose vertex no other visible edge uses.
  bool isRing(const TopoDS_Shape& edge);
  bool isVisibleEdge(const TopoDS_Shape& edge);
  // Loops of a face (by index into faces()).
  const std::vector<int>& loopsOfFace(int face);
  // Faces that use a visible edge.
  std::vector<int> facesOfEdge(const TopoDS_Shape& edge);

 private:
  using Index = std::unordered_map<SubKey, int, SubKeyHash>;
  void buildEdgeFaces();
  void buildVertices();
  void buildLoops();
  static void indexList(const std::vector<TopoDS_Shape>& list, int cls, Index& index);
  int visibleEdgesAt(const TopoDS_Shape& vertex);

  TopoDS_Shape shape_;
  std::unordered_set<SubKey, SubKeyHash> realSeams_;

  bool haveFaces_ = false, haveEdges_ = false, haveVertices_ = false;
  bool haveShells_ = false, haveSolids_ = false, haveLoops_ = false;
  std::vector<TopoDS_Shape> faces_, edges_, vertices_, shells_, solids_;
  std::vector<LoopView> loops_;
  std::vector<FinView> fins_;
  std::vector<std::vector<int>> faceLoops_;
  bool haveEdgeFaces_ = false;
  TopTools_IndexedDataMapOfShapeListOfShape edgeFaces_, vertexEdges_;
  std::unordered_map<SubKey, int, SubKeyHash> doubledIn_;  // edge -> faces it runs round twice
  Index faceIndex_, edgeIndex_, vertexIndex_, shellIndex_, solidIndex_, loopIndex_, finIndex_;
};

// The body kind the content of a shape makes: 5601 solid, 5602 sheet, 5604
// wire, 5606 minimum (a lone vertex), 5605 anything mixed.
int classifyBody(const TopoDS_Shape& shape);

// One shape per connected lump of a shape (pieces sharing an edge or a
// vertex belong together), in the order the shape lists them: a lone piece
// as it is, several in a compound.
std::vector<TopoDS_Shape> connectedLumps(const TopoDS_Shape& shape);

// The tolerance callers see: none (0) for an entity whose OCCT tolerance is
// at or below Precision::Confusion(), the least OCCT gives anything.
double reportedTolerance(double occtTolerance);

}  // namespace noxk
