// A vertex of a body: position, tolerance, and what meets at it. A wrapper
// (the pointer is the tag). Every kernel call is made in its own lock
// bracket. Results are appended to the caller's list.
#pragma once

#include "platform/mgPoint_c.h"
#include "session/gcTopEnt_w.h"

class gcBody_w;
class gcEntityList_c;

class GC_API gcVertex_w : public gcTopEnt_w {
 public:
  gcVertex_w() = delete;
  gcVertex_w(const gcVertex_w&) = delete;
  gcVertex_w& operator=(const gcVertex_w&) = default;

  // The position (the origin when the kernel gives none).
  mgPoint_c point() const;
  gcBody_w* getBody() const;
  // Writes the tolerance when the vertex has one (an exact vertex leaves
  // *tolerance as the caller preset it); always 1.
  int getTol(double* tolerance) const;
  // Sets the vertex precision: 1 when the kernel took it, else 0.
  int setTol(double tolerance);
  // The edges in the kernel's order (a closed edge twice); their count.
  int getEdges(gcEntityList_c* edges) const;
  // The faces at the vertex in the kernel's order; their count.
  int getFaces(gcEntityList_c* faces) const;
  // One fin per edge at the vertex, the one that starts there (none for an
  // edge without such a fin); the count.
  int getCoEdges(gcEntityList_c* fins) const;
  // The fins that start at the vertex in the order of a walk round it, each
  // the partner of the previous fin of the one before; the count. Entries
  // the list held before stay. Where a sheet's boundary leaves no partner
  // the walk stops and the fins it did not reach follow in getCoEdges order.
  int getOrientedCoEdges(gcEntityList_c* fins) const;
};
