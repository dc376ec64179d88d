// Helpers the edge, fin, loop and vertex queries share: finding the
// sub-entity behind a tag, handing tags out, the fins of an edge and the
// geometry entities that stand for an edge's curve and a vertex's point.
#pragma once

#include <Geom_Curve.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Edge.hxx>
#include <TopoDS_Vertex.hxx>
#include <vector>

#include "kernel/api/nox_kernel.h"
#include "kernel/src/body/BodyPayload.h"

namespace noxk {
namespace topol {

// The sub-entity behind a tag when it is of the class, with its index in
// the body's view (KERR_bad_tag, KERR_wrong_class otherwise).
struct Sub {
  SubRef ref;
  int index = -1;
  TopologyView& view() const { return ref.body->view(); }
  int tagOf(const SubKey& k) const;
  // The tag of the i-th entity of a class in the body's view.
  int tagAt(int cls, int i) const;
};
int find(PK_ENTITY_t tag, int cls, Sub* sub);

// Tags out as a new kernel array (none when array is null or tags is empty).
int handOut(const std::vector<int>& tags, int* n, PK_ENTITY_t** array);

// An edge runs the way its OCCT edge runs forward, that is with its curve.
inline TopoDS_Edge forwardEdge(const TopoDS_Shape& edge) {
  return TopoDS::Edge(edge.Oriented(TopAbs_FORWARD));
}

// Each value once, in the order of its first appearance, in O(n log n).
std::vector<int> firstOfEach(const std::vector<int>& values);

// Start and end vertex of a visible edge in its direction; both null for a
// ring edge, and a vertex the view hides is null.
void edgeVertices(TopologyView& view, const TopoDS_Shape& edge, TopoDS_Vertex* start,
                  TopoDS_Vertex* end);

// The curve an edge of owner's body lies on as the body places it, its range, and the
// entity that stands for it (made on first use, attached to the body). A
// trimmed OCCT curve stands as its basis, whose parameters are the same.
// False when the edge has no 3D curve. With curveTag null no entity is
// made: the geometry is the one the entity would hold.
bool edgeCurve(Session& s, const Sub& owner, const TopoDS_Shape& edge, int* curveTag,
               Handle(Geom_Curve)* geom, double* first, double* last);

// The point entity of a vertex, moved to where the vertex is now.
int vertexPoint(Session& s, const Sub& vertex);

}  // namespace topol
}  // namespace noxk
