// Hidden lines with OCCT's exact hidden-line algorithm: for every edge (and
// every outline of a curved face, the silhouette) the ranges of its curve
// that are seen and those that are hidden.
#pragma once

#include <TopoDS_Edge.hxx>
#include <vector>

#include "kernel/src/render/RenderTargets.h"
#include "kernel/src/render/ViewFrame.h"

namespace noxk {

struct Section {
  double t0 = 0.0, t1 = 0.0;  // curve parameters, t0 < t1
  bool visible = true;
};

struct SeenEdge {
  int tag = 0;          // the edge, or for a silhouette its face
  TopoDS_Edge edge;     // the model edge, or the outline made for the view
  bool smooth = false;  // a model edge between tangent faces
  std::vector<Section> sections;  // in the edge's direction
};

struct SeenBody {
  int tag = 0;
  int instance = -1;
  std::vector<SeenEdge> edges;
  std::vector<SeenEdge> silhouettes;
};

// Throws Aborted on an abort; false when OCCT's algorithm fails. Without
// hide only the outlines are worked out (their sections stay empty), which
// is all a silhouette drawing needs.
bool seeBodies(const std::vector<RenderBody>& bodies, const ViewFrame& view, bool hide,
               std::vector<SeenBody>* out);

}  // namespace noxk
