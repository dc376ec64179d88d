// A loop: one closed boundary of a face, made of fins. A wrapper (the
// pointer is the tag); loops come from faces and fins. Every kernel call is
// made in its own lock bracket. Arrays handed out are kernel arrays the
// caller frees (gc_MemoryFree or a gcArrayKeeper_c).
#pragma once

#include "session/gcTopEnt_w.h"

class gcBody_w;
class gcCoEdge_w;
class gcEdge_w;
class gcFace_w;
class gcVertex_w;

class GC_API gcLoop_w : public gcTopEnt_w {
 public:
  gcLoop_w() = delete;
  gcLoop_w(const gcLoop_w&) = delete;
  gcLoop_w& operator=(const gcLoop_w&) = default;

  gcFace_w* face() const;
  gcBody_w* getBody() const;
  gcCoEdge_w* getFirstCoEdge() const;
  // The next loop of the face; null after the last.
  gcLoop_w* getNextInFace() const;
  // The fins in loop order: their count (0 on failure, the output then
  // untouched).
  int getCoEdges(gcCoEdge_w*** fins) const;
  // The same with the count through the pointer; returns 1.
  int getCoEdges(int* count, gcCoEdge_w*** fins) const;
  // The edge of each fin, in fin order (an edge used twice comes twice):
  // the count. With a null output only the count is asked; with no fins the
  // output is untouched.
  int getEdges(gcEdge_w*** edges) const;
  // The same with the count through the pointer; returns 1.
  int getEdges(int* count, gcEdge_w*** edges) const;
  // The sum of the lengths of the fins' edges (an edge used twice counts
  // twice); an edge whose length cannot be had adds nothing.
  double getPerimeter() const;
  // 5401 hole, 5402 peripheral; a failed kind query counts as neither.
  int isHole() const;
  int isPeripheral() const;
  int isNotHole() const;
  // For the library's own use. The loop's vertices: their count, the array
  // through the pointer.
  int getVertices(gcVertex_w*** vertices) const;
  // The vertex of least tolerance (the first among equals); null and
  // *tolerance 1e100 when no vertex reports one.
  gcVertex_w* getMinTolVertex(double* tolerance) const;
};
