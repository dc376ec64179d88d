// The outer boundary of a face as a wire body of its own.
#include "brep/gcBody_w.h"
#include "brep/gcEdge_w.h"
#include "brep/gcFace_w.h"
#include "brep/gcLoop_w.h"
#include "session/gcArrayKeeper_c.h"

gcBody_w* gcFace_w::getBoundingEwire() const {
  gcLoop_w* loop = getPeripheralLoop();
  if (!loop) return nullptr;
  gcEdge_w** edges = nullptr;
  const int n = loop->getEdges(&edges);
  gcArrayKeeper_c keep;
  keep.keep(edges);
  if (n <= 0 || !edges) return nullptr;
  return gcBody_w::makeEwire(n, edges, nullptr, 0, nullptr, nullptr, 0);
}
