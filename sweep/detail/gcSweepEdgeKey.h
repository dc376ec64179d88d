// What gc_sameEdges compares of an edge, read once: pairing every sheet edge
// with every profile edge then asks the kernel once per edge, not once per
// pair.
#pragma once

#include <vector>

#include "platform/mgPoint_c.h"

class gcEdge_w;

namespace gc_detail {

struct SweepEdgeKey {
  int type = 0;
  mgPoint_c start, end, mid;
  bool hasMid = false;
};

// The edge's curve type and end points, and its mid point when asked.
SweepEdgeKey sweepEdgeKey(gcEdge_w* edge, bool midPoint);
// The keys of n edges, each as sweepEdgeKey gives it, with the curve types,
// ends and vertices of all of them read in one kernel call.
std::vector<SweepEdgeKey> sweepEdgeKeys(int n, gcEdge_w* const* edges, bool midPoint);
// gc_sameEdges on two keys read with the same midPoint switch.
bool sameSweepEdges(const SweepEdgeKey& a, const SweepEdgeKey& b, bool midPoint);

}  // namespace gc_detail
