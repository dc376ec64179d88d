// Whether a shape's geometry fits together: each vertex on the curves of its
// edges and on the faces round it, each edge's curve on its faces, each loop
// closed on its face's surface as well as in space, each edge reaching out
// of its vertices' tolerances, within the tolerances the shape states. A
// cheap sampled form of OCCT's edge, vertex, loop and small-edge checks (a
// few evaluations per edge use, no projections, no interference analysis),
// for a body received from a file, where numbers may have been moved, and
// for the body check's vertex-on-face test.
// The shape must pass isSoundShape first.
#pragma once

#include <TopoDS_Shape.hxx>
#include <vector>

namespace noxk {

// edgeOffFace: an edge off a face it bounds, or one whose curves do not
// say they share range and parametrisation; loopOpenOnFace: a loop that
// closes in space but not on its face's surface; edgeTooSmall: an edge
// within its vertices' tolerances.
enum class Misfit {
  none,
  vertexOffEdge,
  vertexOffFace,
  edgeOffFace,
  loopOpenOnFace,
  edgeTooSmall
};

// The first misfit found and the vertex, edge or loop at fault (into *at
// when given); Misfit::none when everything fits.
Misfit findMisfit(const TopoDS_Shape& shape, TopoDS_Shape* at = nullptr);

// The vertices of the shape that lie off a face they bound (off the face's
// surface at the end of the curve of one of their edges on that face), each
// once, in the order of the faces.
std::vector<TopoDS_Shape> verticesOffFaces(const TopoDS_Shape& shape);

// Whether receive holds parts to findMisfit: always, but for tests of the
// codec that swap geometry records (NOXK_test_receive_unfitted).
bool fitChecked();

}  // namespace noxk
