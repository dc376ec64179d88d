// An edge of a body: its vertices, faces, fins, curve and end points. A
// wrapper (the pointer is the tag); edges come from kernel queries, never
// from construction. Every kernel call is made in its own lock bracket.
// The edge runs the way the kernel's geometry answer says: P1 and P2 come in
// the curve's order with a sense, 1 when the edge runs with its curve.
#pragma once

#include "session/gcTopEnt_w.h"

class gcBody_w;
class gcCoEdge_w;
class gcCurve_w;
class gcEntityArray_c;
class gcFace_w;
class gcVertex_w;
class mgBBox_c;
class mgPoint_c;
class mgUnitVector_c;

class GC_API gcEdge_w : public gcTopEnt_w {
 public:
  gcEdge_w() = delete;
  gcEdge_w(const gcEdge_w&) = delete;
  gcEdge_w& operator=(const gcEdge_w&) = default;

  // Start and end vertex in the edge's direction; null for a ring edge (and
  // the end of an edge with only a start).
  gcVertex_w* startVertex() const;
  gcVertex_w* endVertex() const;
  // Deletes the whole body that owns the edge: meant for edges that live in
  // a body of their own. Nothing for a null edge.
  void destroy();
  gcBody_w* getBody() const;
  // The next edge of the body; null after the last.
  gcEdge_w* getNextInBody() const;
  // The other edge at the vertex (one of the first two the kernel lists);
  // null when only this edge meets there. *far (may be null) gets the
  // answer's vertex at its other end; untouched when the answer is null.
  gcEdge_w* getNextToVertex(gcVertex_w* vertex, gcVertex_w** far) const;
  // The fins as a kernel array of wrappers the caller frees (gc_MemoryFree);
  // *count 0 and a null array when there are none. Returns 1.
  int getCoEdges(int* count, gcCoEdge_w*** fins) const;
  // The first fin whose loop lies on the face; null when none.
  gcCoEdge_w* getCoEdgeOnFace(const gcFace_w* face) const;
  // The fin that runs in the edge's direction (the first fin unchanged for
  // an edge with one face); null for an edge without fins.
  gcCoEdge_w* coEdge() const;
  // 1 when the edge's fin in the face is positive, 0 when negative; 1 when
  // the edge has no fin in the face.
  int dirInFace(gcFace_w* face) const;
  // The faces into the guard, which frees them; their count (0 on failure).
  int getFaces(gcEntityArray_c* faces) const;
  // *count (may be null) the number of faces; faces[0..min(count,2)-1] set.
  void getTwoAdjacentFaces(gcFace_w* faces[2], int* count) const;
  // For an edge of exactly two faces, the one that is not face; else null.
  gcFace_w* getOtherFace(const gcFace_w* face) const;
  // 1 and *common when a's first, else a's second face is one of b's faces.
  static int getOneCommonFace(gcEdge_w* a, gcEdge_w* b, gcFace_w** common);

  // The edge's curve, or for an edge without one the first fin curve; null
  // when neither exists. The curve stays the body's.
  gcCurve_w* getCurve() const;
  // The edge's own curve only; null when it has none.
  gcCurve_w* getEdgeCurve() const;
  // The raw geometry answer with parameters; outputs untouched on failure.
  void param(int* curve, int* type, double* p1, double* p2, double* t1, double* t2) const;
  // The geometry answer: *curve null first, every other output may be null;
  // parameters are asked only when t1 or t2 is given; *closed 1 when P1
  // equals P2. 0 when the kernel fails (outputs but the curve untouched).
  int getCurveData(gcCurve_w** curve, int* type, mgPoint_c* p1, mgPoint_c* p2, double* t1,
                   double* t2, int* sense, int* closed) const;
  int getEndParams(double* t1, double* t2, int* closed) const;
  // The curve type of the geometry answer (3001 line ... 3006); 0 on failure.
  int curveType() const;
  // End points in the edge's direction: 2 for two vertices, 1 for one, 0 for
  // a ring edge (ends from the curve), -1 when a ring edge's curve cannot be
  // read. Tolerant vertices (above 1e-8) give the curve's ends.
  int getEndPts(mgPoint_c* start, mgPoint_c* end) const;
  // The conic data of getCurve (0 when it is not that kind).
  int getCircleData(double* radius, mgPoint_c* centre, mgUnitVector_c* axis) const;
  int getEllipseData(mgPoint_c* centre, mgUnitVector_c* majorAxis, mgUnitVector_c* minorAxis,
                     double* majorRadius, double* minorRadius) const;
  // The largest of the tolerances of the edge and its first two faces (0
  // when all are exact) into *tolerance (may be null); 1 when it exceeds 1e-8.
  int getTol(double* tolerance) const;
  // Sets the edge precision; with count given, *count and *newEdges get the
  // edges the kernel made (none here). 1 when the kernel took it, else 0.
  int setTol(double tolerance, int* count, gcEdge_w*** newEdges);
  // Makes the edge accurate again: 1 when the kernel reset its precision
  // (status 17201), else 0.
  int setAccurate();
  // The kernel box into *box: 1; 0 with the box as it was on failure.
  int getBBox(mgBBox_c* box) const;
  // The first vertex at which no other edge meets (a closed edge meeting
  // only itself counts as free); null when neither end is free.
  gcVertex_w* getFreeVertex() const;
  // The number of faults the kernel's check finds in the edge (at most 5);
  // 1 when the check itself fails, since an edge that cannot be checked is
  // not known to be sound.
  int check() const;
  void dump(int) const {}
};

// Coedge filter: 1 when the fin is the first fin of its edge, so that an
// action over a face set visits each edge once. The other arguments are
// ignored.
GC_API int ek_edgeOnlyOnce(gcCoEdge_w* fin, void*, void*, int);
