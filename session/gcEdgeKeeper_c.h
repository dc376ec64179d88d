// Removes, when the scope ends, the whole body that owns an edge: meant for
// edges made in a temporary body of their own. Whoever makes one sets the
// edge.
#pragma once

#include "session/gcExport.h"

class gcEdge_w;

class GC_API gcEdgeKeeper_c {
 public:
  gcEdgeKeeper_c() = default;
  explicit gcEdgeKeeper_c(gcEdge_w* e) : edge(e) {}
  // The edge's body (PK_EDGE_ask_body) goes with gcBody_w::destroy(0);
  // nothing when the kernel names no body.
  ~gcEdgeKeeper_c();
  gcEdgeKeeper_c(const gcEdgeKeeper_c&) = delete;
  gcEdgeKeeper_c& operator=(const gcEdgeKeeper_c&) = delete;

  gcEdge_w* edge = nullptr;
};
