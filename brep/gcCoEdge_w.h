// A fin: one face's use of an edge, running along the face's loop. A
// wrapper (the pointer is the tag); fins come from loops, edges and
// vertices. Every kernel call is made in its own lock bracket.
#pragma once

#include "session/gcTopEnt_w.h"

class gcCurve_w;
class gcEdge_w;
class gcLoop_w;
class gcVertex_w;
class mgPoint_c;
class mgUnitVector_c;
class mgXform_c;
class gcSpline_w;
class gcFace_w;

class GC_API gcCoEdge_w : public gcTopEnt_w {
 public:
  gcCoEdge_w() = delete;
  gcCoEdge_w(const gcCoEdge_w&) = delete;
  gcCoEdge_w& operator=(const gcCoEdge_w&) = default;

  gcEdge_w* edge() const;
  gcLoop_w* loop() const;
  // The next fin of the same edge; null when that is this fin.
  gcCoEdge_w* partner() const;
  // Next and previous fin in the loop.
  gcCoEdge_w* next() const;
  gcCoEdge_w* previous() const;
  // 1 when the fin runs in its edge's direction, else 0.
  int sameDirectionAsEdge() const;
  // The vertices in the fin's direction; null for a ring edge.
  gcVertex_w* startVertex() const;
  gcVertex_w* endVertex() const;
  // The edge's end points (gcEdge_w::getEndPts), exchanged for a negative
  // fin when the edge has two; the edge's result.
  int getEndPts(mgPoint_c* start, mgPoint_c* end) const;
  // The fin's own curve; null when it has none.
  gcCurve_w* getCurve() const;
  // gcEdge_w::isTangentEdge of the fin's edge, without the flag.
  int isTangentEdge(mgUnitVector_c* direction) const;
  // The geometry in the fin's direction: type, start[3], end[3], their curve
  // parameters and the sense (1 when the fin runs with the curve). 0 with
  // the outputs untouched when the kernel fails, else 1.
  int getTrimmedCurveParams(int* type, double* start, double* end, double* startParam,
                            double* endParam, int* sense) const;
  // Position and nderiv derivatives at the curve parameter t into
  // values[3 (nderiv + 1)]; for a fin against its curve the odd derivatives
  // are negated so that they follow the fin. 1 when evaluated, else 0.
  int evaluate(double t, double* values, int nderiv) const;

  // ------------------------------------------------- view-plane tests
  // The edge's tests; a negative fin turns the line test's order round
  // (the code's 16 bit toggled, or the ends exchanged when there is none).
  int isEdgeALineOrPointIn2D(mgXform_c* view, mgPoint_c* first, mgPoint_c* second,
                             int* pointFlag, int* inPlane, int* ownEnds,
                             unsigned long* order) const;
  // The edge's spline in the view, running with the fin.
  int isEdgeASplineIn2D(mgXform_c* view, gcSpline_w** spline, mgPoint_c* first,
                        mgPoint_c* second, double* tolerance, gcFace_w* face) const;
  // The edge's arc and ellipse tests unchanged, ends not turned round.
  int isEdgeAnArcIn2D(mgXform_c* view, mgPoint_c* centre, mgPoint_c* first,
                      mgPoint_c* second) const;
  int isEdgeAnEllipseIn2D(mgXform_c* view, mgPoint_c* centre, mgUnitVector_c* firstAxis,
                          mgUnitVector_c* secondAxis, double* firstRadius,
                          double* secondRadius, mgPoint_c* first, mgPoint_c* second) const;
};
