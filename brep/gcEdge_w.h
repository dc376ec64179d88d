// An edge of a body: its vertices, faces, fins, curve and end points. A
// wrapper (the pointer is the tag); edges come from kernel queries, never
// from construction. Every kernel call is made in its own lock bracket.
// The edge runs the way the kernel's geometry answer says: P1 and P2 come in
// the curve's order with a sense, 1 when the edge runs with its curve.
#pragma once

#include "session/gcTopEnt_w.h"

class gcBody_w;
class gcBucket_c;
class gcCoEdge_w;
class gcCurve_w;
class gcEntityArray_c;
class gcFace_w;
class gcMassProp_c;
class gcVertex_w;
class gcSurface_w;
class gcSpline_w;
class gcWire_w;
class gcEntityList_c;
class gcIntList_c;
class gcRealList_c;
class mgPlane_c;
class mgLine_c;
class mgXform_c;
class suPtrArray;
class mgVector_c;
template <class T>
class suDynamicArray;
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
  // The faces the kernel's blend enquiry names either side of the edge:
  // *left the face its positive fin bounds, *right that of its negative fin
  // (null for a side without one). 1; 0 with both untouched on failure.
  int getRightAndLeftFace(gcFace_w** right, gcFace_w** left) const;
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

  // ------------------------------------------- evaluation along the edge
  // Parameters are the curve's; derivatives follow the curve unless a
  // member says it turns them into the edge's direction.
  //
  // The curve parameter of the point (nearest point with `nearest` set),
  // moved into the edge's range on a periodic curve; the end of a closed
  // edge reports its start. An edge without a curve uses the nearest fin
  // curve, which must pass within 1e-8. 0 on failure.
  int getPtParam(const mgPoint_c& point, double* t, int nearest) const;
  // Point and first derivative (may be null) of getCurve at t.
  int getParamPt(double t, mgPoint_c* point, mgVector_c* d1) const;
  // End points and first derivatives (may be null) in the edge's direction.
  int getEndTangents(mgPoint_c* start, mgPoint_c* end, mgVector_c* startD1,
                     mgVector_c* endD1) const;
  // The unit tangent in the edge's direction at the end that matches the
  // point (each coordinate within 1e-9; the end is tried first), turned
  // outward at the start when `outward` is set. 0, untouched, when the point
  // is neither end.
  int dirAtEndPt(const mgPoint_c& point, mgUnitVector_c* tangent, int outward) const;
  // The same at the end that lies at the vertex.
  int dirAtEndPt(gcVertex_w* vertex, mgUnitVector_c* tangent, int outward) const;
  // Unit first derivative of getCurve at t, negated when atStart and outward
  // are both set; untouched when the curve cannot be evaluated.
  void tangentAtParam(int atStart, double t, mgUnitVector_c* tangent, int outward) const;
  // At the middle parameter: the point, the unit tangent (the curve's
  // direction) and the unit second derivative, written only where it is
  // longer than 1e-8. Each output may be null. 0 for an edge without curve.
  int getMidData(mgPoint_c* point, mgUnitVector_c* tangent, mgUnitVector_c* second) const;
  // getMidData without the second direction.
  int getMidTangent(mgPoint_c* point, mgUnitVector_c* tangent) const;
  // Length of the edge's curve over the edge's range (fixed tolerances).
  double curveLength() const;
  // Length from the kernel's mass properties at the accuracy (<= 0: 0.995).
  // 1 on success; 0 on a kernel error with its code in *kernelCode (may be
  // null).
  int getLength(double* length, double accuracy, int* kernelCode) const;
  // props.amount := the length (0 on failure), props.periphery := the chord
  // between the ends. 1 when the length could be had.
  int getLengthMP(gcMassProp_c* props) const;
  // The point `length` along the edge from the end at `from` (within 1e-8);
  // the far end when the length is the edge's within 1e-8. 0 for a closed
  // edge, a point that is no end, or a length beyond the edge.
  int getPtFromLength(const mgPoint_c& from, double length, mgPoint_c* result) const;
  // Polyline of the edge's curve from ta to tb appended to *points (chord
  // < 0: 1e-4); the edge's own range is not used. The number of points.
  int tesselate(double ta, double tb, suDynamicArray<mgPoint_c>* points, double chord) const;
  // Polyline over the edge's range in the curve's order with chord 1e-4:
  // *points a new array the caller releases with delete[]; start and end
  // (may be null) get P1 and P2. The number of points, 0 on failure.
  int tessSpline(mgPoint_c** points, mgPoint_c* start, mgPoint_c* end) const;
  // The point of the edge furthest along first, ties broken along second
  // and third (may be null); the origin when the kernel cannot say.
  mgPoint_c getExtremePoint(const mgUnitVector_c* first, const mgUnitVector_c* second,
                            const mgUnitVector_c* third) const;

  // ----------------------------------------------------- classification
  // The curve type of the geometry answer is the line.
  int isLinear() const;
  // A closed edge on a circle (a trimmed circle counts); an arc answers 0.
  int isCircle() const;
  // The face is one of the edge's first two faces.
  int isNextToFace(gcFace_w* face) const;
  // The surface carries one of the edge's first two faces.
  int isNextToSurface(gcSurface_w* surface) const;
  // The kernel's smoothness test of the faces across the edge at
  // tolerance x 1e-11 radians.
  int isSmooth(double tolerance) const;
  // The edge of a new wire body along the ellipse about centre (the larger
  // of r1 along dir1 and r2 along dir2 its major axis, normal its plane's)
  // from start to end, forward; start equal to end gives the whole ellipse.
  // The caller owns the body through the edge; null when the kernel refuses.
  static gcEdge_w* makeEllipticalArc(const mgPoint_c& centre, const mgPoint_c& start,
                                     const mgPoint_c& end, const mgUnitVector_c& dir1,
                                     const mgUnitVector_c& dir2, const mgUnitVector_c& normal,
                                     double r1, double r2);
  // 1 for a line edge, or one whose curve lies on the straight line through
  // its ends (the three-dimensional line test); else 0.
  int isEdgeEffectivelyLinear() const;
  // For an edge with exactly two faces, 1 when they meet tangentially
  // across it (gcFace_w::isTangentlyIncident), *flag (may be null) 1 when
  // their normals agree; 0 for other edges. The direction is not used.
  int isTangentEdge(mgUnitVector_c* direction, int* flag) const;
  // The smallest radius of curvature over the edge: the number of places
  // found (0 for a line or a failure), with the radius, the point and its
  // parameter (t may be null) written when there is one; *code (may be
  // null) the last kernel call's code.
  int findMinRadius(double* radius, mgPoint_c* point, double* t, int* code) const;
  // 1 when the faces meet convexly at the middle of the edge (and for an
  // edge with fewer than two faces); 0 concave or a degenerate normal.
  int isConvexEdge() const;
  // The point lies on the edge: one of its ends, or within the larger of
  // the tolerance and the edge's own tolerance of the edge.
  int isPointOn(const mgPoint_c& point, double tolerance) const;
  // The edge across the face: two places along a face's only loop, or the
  // first edge of the other loop of a face with two; null otherwise.
  static gcEdge_w* getOppositeEdgeInFace(gcEdge_w* edge, gcFace_w* face);
  // The edge lies in a plane parallel to the given one (its extreme points
  // along the normal within 1e-8); only then *distance (may be null) gets
  // its signed distance from the plane along the normal.
  int isParallelToPlane(const mgPlane_c& plane, double* distance) const;
  // isParallelToPlane with the distance below 1e-8.
  int isOnPlane(const mgPlane_c& plane) const;
  // One of the first two faces is planar with its normal across the
  // direction; *normal (required) holds the last planar face's normal.
  int isEdgePlanar(const mgUnitVector_c& direction, mgUnitVector_c* normal) const;
  // One of the first two faces lies on a surface cylindrical along the
  // view direction (the third column of the view's rotation); the face and
  // surface of the first such (outputs may be null).
  int isEdgeFaceBoundIn2D(const mgXform_c* view, gcFace_w** face, gcSurface_w** surface,
                          int* flag) const;
  // 1 when the edge's curve is a general one (not a line, conic or trimmed
  // curve) although its first two faces' surfaces (an offset by its base)
  // meet in analytic curves: planes with planes or cylinders, planes with
  // cones cut across the nappe, planes with tori along or across the axis,
  // equal cylinders whose axes cross, coaxial surfaces. The two surface
  // kinds into kinds[0..1] when given and the surfaces are such kinds.
  int hasGoodGeomBadType(int* kinds) const;
  // For a line edge, the other edge of the face parallel to it; else null.
  gcEdge_w* findParallelEdgeAcrossFace(gcFace_w* face) const;
  // The edges that continue this one tangentially at its vertices, the
  // given vertices and those of the previous edge skipped, appended to
  // *result; their number.
  int getTangentlyIncidentEdges(gcEntityList_c* result, const gcEdge_w* previous,
                                const gcVertex_w* skipA, const gcVertex_w* skipB) const;
  // The tangent chain through the edge appended to *chain (the first edge
  // and the edge itself not included); the number of edges added.
  int getAllEdgesAlongTangency(gcEntityList_c* chain, const gcEdge_w* first,
                               const gcVertex_w* skipA, const gcVertex_w* skipB) const;
  // How the other edge overlaps this one: 0 no match, 1 the same two ends,
  // 2 one contains the other, 3 partial overlap (points within 1e-6).
  int isMatched(gcEdge_w* other) const;
  // For every edge of the body with a non-zero isMatched code, this edge,
  // that edge and the code appended to the three arrays in body order.
  void getMatchedEdges(gcBody_w* body, suPtrArray& these, suPtrArray& others,
                       suPtrArray& codes) const;

  // ------------------------------------------------ identities and tracking
  // Ids live in "EDGE_ID" attributes (an edge may carry several), tracking
  // values in "TRACK_EDGE"; both unsigned 32-bit. A composite id is
  // first x 1000 + second, wrapping.
  // Adds an "EDGE_ID" {id} (a further one when the edge has one already).
  void assignId(unsigned long id);
  void assignCompId(const unsigned long& first, const unsigned long& second);
  // The first "EDGE_ID"'s value; 0 when none.
  unsigned long getId();
  // Deletes the first "EDGE_ID" when it holds id; otherwise nothing.
  void removeId(unsigned long id);
  void setTrackingId(unsigned v);
  // The first "TRACK_EDGE"'s value; 0 when none.
  unsigned getTrackingId();
  // v 0: 1 when the edge has any "TRACK_EDGE"; else 1 when the first holds v.
  int hasTrackingId(unsigned v);
  // v 0, or hasTrackingId(v): deletes every "TRACK_EDGE"; otherwise nothing.
  void removeTrackingId(unsigned v);
  // The first "PARENT_SKETCH_ENT" value, when there is one, as a
  // "FROM_SKETCH_ENT_PTR" on the face.
  void propagateParentEntAttribute(gcFace_w* face);
  // Edge, derived, closing and source ids onto other; other keeps the
  // larger of the two sketch tolerances. Sources are never removed.
  void propagateEdgeIds(gcEdge_w* other);
  // "FROM_EDGE_ID", "FROM_DERIVEDEDGE_ID" and "FROM_CLOSINGEDGE_ID" on the
  // face; with applyTol and the environment's propagate-sketch-tolerance
  // switch on, the edge's sketch tolerance moves onto the kernel tolerance
  // of the edge and its partner across the face (axis: a revolved face's).
  // The last argument is not used.
  void propagateEdgeIds(gcFace_w* face, int applyTol, mgLine_c* axis, int);
  // Over the faces of a body swept from the edge, in the kernel's order:
  // the first face as above, each further face (and the first again until
  // `total` faces are labelled) the composite id id x 1000 + s, s = 1, 2,
  // ..., which the edge is given in turn (an edge without an id gives 1, 2,
  // ...). The fourth argument is not used.
  void propagateEdgeIds(gcBody_w* body, int applyTol, mgLine_c* axis, int, int total);
  // One "FROM_EDGE2_ID" per "EDGE_ID", same values and order.
  void propagateEdge2Ids(gcFace_w* face);

  // ------------------------------------ intersections, splitting, merging
  // Adds a vertex on the edge at the point (or at its projection when that
  // lies within 1e-6 and the kernel refused the point); the new vertex and
  // edge into the outputs (may be null). 1 also for an end of an open edge,
  // which changes nothing; 0 when the edge could not be split.
  int splitAtPoint(const mgPoint_c& point, gcVertex_w** newVertex, gcEdge_w** newEdge);
  // Merges the vertex away, or redundant vertices along the edge without
  // one; 1 when the kernel reports no error, 0 for a null edge.
  int merge(gcVertex_w* vertex);
  // Merges the edge's vertices away, then splits it at the point; 0 for a
  // null edge.
  int resplitAtPoint(const mgPoint_c& point);
  // The points where the two edges' curves meet within the given ends
  // (three reals each, start then end), in the box of (-1, -1, -1) to
  // (1, 1, 1), or that of a with useBox. 1 and the array replaced when there
  // is a point; 0 and the array as it was otherwise. kinds (may be null)
  // gets 0 crossing, 1 start and -1 end of a shared stretch.
  static int edgeXedge(const gcEdge_w* a, double (*endsA)[3], const gcEdge_w* b,
                       double (*endsB)[3], suDynamicArray<mgPoint_c>& points, int useBox,
                       gcIntList_c* kinds);
  // Where the edge's curve, between the edge's ends, meets the surface of
  // the body's first face (within ten times that face's box about the body
  // centre): the hit nearest the body centre into *point. With split a
  // vertex is added there (an open edge's new edge into *newEdge, may be
  // null); 0 for a ring edge that the split cut in two. 0 without a hit.
  int getClosestIntPt(gcWire_w* body, int split, mgPoint_c* point, gcEdge_w** newEdge);
  // The pick ray's hits on the edge within radius (gcBody_w::getRayHits of
  // a wire of a copy of its curve between its ends): their number, this edge
  // appended to hits (may be null) once per hit, distances along the ray
  // from point (a new array, delete[]; null for none) and the first hit
  // point into firstHit (may be null).
  int getRayHits(const mgPoint_c* point, const mgUnitVector_c* direction, double radius,
                 gcEntityList_c* hits, double*& distances, mgPoint_c* firstHit) const;
  // For a line edge lying in the plane of a planar face (its ends within
  // 1e-8 of the plane): the hits of the edge's curve between the edge's ends
  // on the face, appended as gcCurve_w::curveXface does; their number. 0
  // for any other edge or face, or on a kernel error.
  int edgeXface(gcFace_w* face, gcRealList_c* points, gcRealList_c* curveParams,
                gcRealList_c* faceParams, gcIntList_c* kinds, gcEntityList_c* entities);

  // ------------------------------------------------- view-plane tests
  // The view's rotation columns are the model directions of view x, view y
  // and the viewing direction; view points are transformed with depth 0.
  // 1 when the edge has the shape (outputs written), 0 otherwise.
  //
  // The edge looks like a straight segment (or a point: *pointFlag 1).
  // inPlane (may be null) 1 for a line edge lying in the view plane;
  // ownEnds (may be null) 1 when the ends are the edge's own, in curve
  // order, on a curve that is not periodic; order (may be null) 1 or 17 for
  // an edge of a solid in a plane seen edge-on, 16 telling that the first
  // end comes after the second along the curve.
  int isEdgeALineOrPointIn2D(mgXform_c* view, mgPoint_c* first, mgPoint_c* second,
                             int* pointFlag, int* inPlane, int* ownEnds,
                             unsigned long* order) const;
  // The same with ends always in increasing curve parameter.
  int isEdgeALineOrPointIn2DbyQJ97(mgXform_c* view, mgPoint_c* first, mgPoint_c* second,
                                   int* pointFlag) const;
  // Mode 0 the test above in curve order; otherwise the edge is straight in
  // space (a line, or a curve the same as the segment between its ends):
  // its transformed ends, depth kept.
  int isEdgeALineOrPoint(mgXform_c* view, int mode, mgPoint_c* first, mgPoint_c* second,
                         int* pointFlag) const;
  // The edge looks like an arc: its centre and ends as view points, ends
  // counterclockwise about the viewing direction; axis (may be null)
  // (0, 0, 1) when the curve's normal agrees with it, (0, 0, -1) opposed.
  int isEdgeAnArcIn2D(mgXform_c* view, mgPoint_c* centre, mgPoint_c* first, mgPoint_c* second,
                      mgUnitVector_c* axis) const;
  // Mode 0 the test above; otherwise the circle data in view space (depth
  // kept), for an ellipse on a cylindrical face with cylinderEllipses set
  // the full circle of the cylinder through the edge's start.
  int isEdgeAnArc(mgXform_c* view, int mode, int cylinderEllipses, mgPoint_c* centre,
                  mgPoint_c* first, mgPoint_c* second, mgUnitVector_c* axis) const;
  // The edge looks like an ellipse: the view ellipse's centre, unit axes and
  // semi-axes, and its ends counterclockwise about the viewing direction.
  int isEdgeAnEllipseIn2D(mgXform_c* view, mgPoint_c* centre, mgUnitVector_c* firstAxis,
                          mgUnitVector_c* secondAxis, double* firstRadius,
                          double* secondRadius, mgPoint_c* first, mgPoint_c* second) const;
  // For the library's own use. The first of the edge's first two faces on a
  // cylinder whose axis runs along the direction either way: the surface,
  // its axis point and radius, 1. *surface null and 0 when there is none.
  int findCylinderAlongDir(const mgVector_c* direction, gcSurface_w** surface,
                           mgPoint_c* axisPoint, double* radius) const;
  // For the library's own use. The first of the edge's first two faces on
  // an extruded surface along the direction (|cos| at least 0.99999999)
  // whose profile (a trimmed one's base) is an ellipse: the surface and the
  // profile's centre, axes and radii; 0 when there is none.
  int getExtrudedEllipse(const mgVector_c* direction, gcSurface_w** surface, mgPoint_c* centre,
                         mgUnitVector_c* firstAxis, mgUnitVector_c* secondAxis,
                         double* firstRadius, double* secondRadius) const;
  // The edge's curve as a B-curve flattened into the view plane, running
  // with the edge; its ends fitted onto the vertices when tolerances ask for
  // it. tolerance (may be null) gets what the curve honours: 0 for an exact
  // conversion, else the approximation's or the edge's tolerance. The
  // spline is the caller's (deleted when spline is null). The face plays no
  // part.
  int isEdgeASplineIn2D(mgXform_c* view, gcSpline_w** spline, mgPoint_c* first,
                        mgPoint_c* second, double* tolerance, gcFace_w* face) const;

  // ------------------------------------------- making edges and edge curves
  // New edges live in a wire body of their own, which the caller releases
  // with destroy(); new curves and bodies are the caller's. Null when the
  // kernel refuses.
  //
  // The straight edge from start to end; coincident points give a line
  // along +y (whose empty range the kernel then refuses).
  static gcEdge_w* make(const mgPoint_c& start, const mgPoint_c& end);
  // The full circle.
  static gcEdge_w* makeCircle(const mgPoint_c& centre, const mgUnitVector_c& axis, double radius);
  // The arc about centre from start to end in the positive sense about the
  // axis, on the circle of the mean distance (1e-8 to 9999.99999999), on
  // which start must lie; equal start and end give a full turn.
  static gcEdge_w* makeCirArc(const mgPoint_c& centre, const mgPoint_c& start,
                              const mgPoint_c& end, const mgUnitVector_c& axis);
  // A wire body over [ta, tb] of the curve, which becomes the body's; the
  // whole curve when ta is -1 and tb -2.
  static gcBody_w* makeGeneralWire(gcCurve_w* curve, double ta, double tb);
  // The edge on a B-curve through the points (repeated points dropped when
  // the kernel refuses them); null when the curve crosses itself.
  static gcEdge_w* makeFromPolyline(int count, mgPoint_c* points);
  // A new edge on the same geometry, running with the curve (a B-curve edge
  // copies the whole curve); null for other curve kinds.
  gcEdge_w* makeCopy() const;
  // A trimmed copy of the curve over the edge's range in the edge's
  // direction; a range overshooting a non-periodic curve by no more than
  // the user B-curve output tolerance is held to the curve's ends.
  gcCurve_w* makeTrimmedCurve() const;
  // The range of the given curve with ends at zero moved to +-1e-8, into ta
  // and tb, and the curve points there (three reals each).
  void getTrimmedCurveParams(int curve, int*, double* start, double* end, double* ta,
                             double* tb) const;
  // A wire body of the edge's curve in the direction of the edge's
  // positive fin, against it with reverse set; null for an edge without fins.
  gcBody_w* createEwire(int reverse) const;
  // Gives an intersection or SP-curve edge the B-curve of its shape in the
  // plane z = 0 (isEdgeASplineIn2D without a view) in place of its curve.
  // 1 done; -1 for any other kind of curve (nothing changes); 0 when no
  // spline could be made or attached, the edge keeping its old curve.
  int convert2Spl();
  // The edge as a wire body in a part file under name; 0 on failure.
  int save(char* name) const;
  // The B-curve of the edge at kernel tolerance tol x 1e-5 (null below
  // 2e-8), running in the edge's direction on a closed basis curve.
  gcCurve_w* makeApproxCurve(double tol, int option1, int option2) const;
  // The edge's B-curve for joining into chains, reversed unless sameSense;
  // circles and ellipses in the layout the chaining expects (a closed one
  // only with rebuildClosedConic). A ring edge is split and merged again on
  // the way, so the body is as it was.
  gcCurve_w* makeOrientedCurve(int sameSense, int rebuildClosedConic, double tol) const;

  void dump(int) const {}

  // ------------------------------------------------ display (display/)
  // The edge into the sink as wireframe (line mode 1 for the call).
  void generateModelForWireframe(gcBucket_c* sink, mgXform_c* view, const mgXform_c* preView);
};

// Coedge filter: 1 when the fin is the first fin of its edge, so that an
// action over a face set visits each edge once. The other arguments are
// ignored.
GC_API int ek_edgeOnlyOnce(gcCoEdge_w* fin, void*, void*, int);

// Of the fins that start at the vertex, appends to *result the edges whose
// direction there is opposite to this edge's (each turned by its fin's
// sense), so that they continue the edge smoothly; their number.
GC_API int gc_tangentEdgesAtVertex(gcEntityList_c* fins, gcVertex_w* vertex, gcEdge_w* edge,
                                   gcEntityList_c* result);

// The edge where the surfaces of faces[0] and faces[1] meet, between where
// that curve meets the surfaces of faces[2] and faces[3] (the two points
// into first and second). With wire (may be null) a wire body of that
// stretch, a full loop when both points are one on a closed curve. 1 done;
// 0 when the surfaces do not meet so (nothing is left behind).
GC_API int gc_makeEdgeFromSurfaces(gcFace_w* faces[4], mgPoint_c* first, mgPoint_c* second,
                                   gcBody_w** wire);
