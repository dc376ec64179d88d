// A body seen as a wire: its edges in the kernel's order, which need not run
// end to end in that order nor in one direction. A wrapper like its base
// (the pointer is the kernel tag of a wire body).
#pragma once

#include "brep/gcBody_w.h"
#include "platform/mgPoint_c.h"

class CDWordArray;
class gcCurve_w;
class gcEdge_w;
class gcEntityList_c;
class mgBBox_c;
class mgUnitVector_c;
class mgVector_c;
class utStatus_c;
template <class T>
class suDynamicArray;

class GC_API gcWire_w : public gcBody_w {
 public:
  gcWire_w() = delete;
  gcWire_w(const gcWire_w&) = delete;

  // The edges form one closed chain through their vertices (a ring edge
  // counts as closed).
  int isClosed();
  // The first two free ends (vertices only one oriented edge reaches): the
  // edges and which end (0 start, 1 end). The number of distinct edges
  // holding them; 0 at once when an edge lacks a vertex.
  int getTwoEnds(gcEdge_w** firstEdge, int* firstEnd, gcEdge_w** secondEdge, int* secondEnd);
  // Points and curve derivatives (may be null) at the two free ends of an
  // open wire, free meaning equal to no end of another edge: 2, or 0 for a
  // closed or branched wire or one with a single-vertex edge.
  int getEndData(mgPoint_c* start, mgPoint_c* end, mgVector_c* startD1, mgVector_c* endD1);
  // The first edge's start vertex, or its start point; needs an edge.
  mgPoint_c getFirstPoint();
  // Null outside 0 .. count - 1.
  gcEdge_w* getEdgeByIndex(int index);
  // The last edge whose id is id, its position into *index (may be null).
  gcEdge_w* getEdgeById(unsigned long id, int* index);
  // The sum of the edge lengths; 0 when one could not be measured.
  int getLengthOfAllEdges(double* total);
  // The point and directions (may be null) at the fraction of the total
  // length, walking the edges in order; 0 past the end or without a curve.
  int getPointAtLength(double fraction, mgPoint_c* point, mgUnitVector_c* dir1,
                       mgUnitVector_c* dir2);
  // Without corners: 1 when every joint is tangent (|cos| >= 0.999999).
  // With corners: every corner joint appended, 1 when there is one.
  int isTangent(suDynamicArray<mgPoint_c>* corners);
  // The point lies within the tolerance of an edge end.
  int isPointOnVertex(const mgPoint_c& point, double tolerance);
  // The first fault token of the kernel's self-intersection check, 0 none.
  int isSelfIntersecting();
  // The same for a wire; a sheet whose first face has no surface counts as
  // intersecting itself before the check is asked.
  int isSelfIntersectingWS();
  // 1 for a wire; a sheet of one face becomes the wire of that face's
  // boundary (1 when the kernel took it); 0 for a solid or a sheet of
  // another face count.
  int changeToWireFromSheet();
  // Places the wire at the near side of the box along the direction (kept
  // in place with keepPlace) and gives the vector to the far side.
  int adjustWireForExtrude(const mgBBox_c& box, const mgUnitVector_c& direction, int keepPlace,
                           mgVector_c* extent);
  // A copy moved by the kernel transform, and the point moved with it.
  gcWire_w* getWireFromXform(int transform, const mgPoint_c& point, mgPoint_c* moved);
  // The joint of two consecutive edges, and whether it is a's or b's start.
  static int findEdgeJoint(gcEdge_w* a, gcEdge_w* b, mgPoint_c* joint, int* aStart, int* bStart);

  // ----------------------------------------------- joined into one B-curve
  // The edges' curves, each in its edge's direction, joined within the
  // tolerance into one B-curve on [0, 1] (the caller's); the joints'
  // parameters into *knotCount and *knots (both may be null; delete[]).
  // Null for a wire without edges or when the curves do not join.
  gcCurve_w* makeBsplineCurve(double tolerance, int option1, int option2, int option3,
                              int option4, int option5, int, double*, int* knotCount,
                              double** knots);
  // A closed wire joined into one B-curve that starts at start; an edge is
  // split there when no joint lies at it (the wire keeps the split). Null
  // for an open wire or one without edges.
  gcCurve_w* makeClosedBsplineCurve(const mgPoint_c& start, double tolerance, int option1,
                                    int option2, int option3, int option4, int option5);
  // ---------------------------------------------------------- projection
  // How far the faces lie from the wire along the direction: the ray from
  // the middle of the wire's first edge along direction enters the faces'
  // box (grown by 1e-6) at *near and leaves it at *far (0 and 0 when it
  // misses). 1 when the farther of the two lies against the direction (the
  // faces lie mainly behind), else 0. status is required: (10975, 2) and 0
  // when the faces give no box (an empty list, an entity that is no face),
  // (10472, 2) and 0 for a wire without an edge; near and far are then not
  // written.
  int findProjDistance(gcEntityList_c& faces, mgUnitVector_c& direction, double* near,
                       double* far, utStatus_c* status);
  // The curves where the wire swept along direction meets the target faces
  // (all of one body): *curves a new[] array (delete[]) with room for 40 at
  // least, the curves the caller's; per curve, the "FROM_EDGE_ID" of the
  // wire edge it comes from into sourceIds and the "TRACK_FACE" value of
  // the target face it lies on into targetIds (0 when none). A closed wire
  // sweeps into a solid whose caps take no part. Returns the count; 0 and
  // a null array when the curves branch at the first curve's ends. status
  // is required: (10975, 2) when the faces make no sheet, (10472, 2) when
  // the wire cannot be swept, *curves then not written. The wire and the
  // faces are not changed; nothing made on the way is left.
  int projectFaces(gcEntityList_c& targetFaces, mgVector_c& direction, gcCurve_w*** curves,
                   CDWordArray& sourceIds, CDWordArray& targetIds, utStatus_c* status);
  // The curves where the sketch swept along sketchDirection meets this
  // wire swept along wireDirection, each sweep reaching across the box of
  // both on either side: per curve the "FROM_EDGE_ID" of the sketch edge
  // into sketchIds and of the wire edge into wireIds; the result as for
  // projectFaces. 0 when a sweep fails. The sketch and the wire end where
  // they started.
  int projectSketch(gcBody_w* sketch, mgUnitVector_c& sketchDirection,
                    mgUnitVector_c& wireDirection, gcCurve_w*** curves, CDWordArray& sketchIds,
                    CDWordArray& wireIds);
};
