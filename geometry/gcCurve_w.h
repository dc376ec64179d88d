// The wrapper of every kernel curve. Like every wrapper it has no data: the
// object pointer is the curve's kernel tag and null is the null tag. Curves
// come from kernel queries and the static makers of the curve kinds, never
// from a constructor; the kinds (lines, circles, ellipses, trimmed curves,
// ...) are the same tag seen through another class, and every member here
// works on any of them.
//
// Parameters that cross this interface are the kernel's six-letter
// parameters (ENCUPA ranges, ENPAPC parameters). A trimmed curve has the
// parameters of its base over its own range, which on a periodic base may
// run past the base's range end.
#pragma once

#include "platform/mgPoint_c.h"
#include "platform/mgUnitVector_c.h"
#include "platform/mgVector_c.h"
#include "platform/mgXform_c.h"
#include "session/gcExport.h"
#include "session/gcTopEnt_w.h"

class gcBody_w;
class gcEdge_w;
class gcEntityList_c;
class gcFace_w;
class gcIntList_c;
class gcRealList_c;
template <class T>
class suDynamicArray;
class gcMassProp_c;
class gcEntityList_c;
class utStatus_c;

class GC_API gcCurve_w : public gcTopEnt_w {
 public:
  gcCurve_w() = delete;
  gcCurve_w(const gcCurve_w&) = delete;
  gcCurve_w& operator=(const gcCurve_w&) = default;

  // ---------------------------------------------------- copy, compare, delete
  // A new kernel copy the caller owns (a trimmed curve with its own copy of
  // the base); null for a null curve or when the kernel refuses.
  gcCurve_w* copy() const;
  // 1 when the kernel finds the two the same geometry with the same
  // parametrisation (ENEQGE); 0 when they are not, either is null or the
  // kernel fails.
  int isSame(const gcCurve_w* other) const;
  // Deletes the curve (DELENT; a trimmed curve takes a free base nothing else
  // uses with it); nothing for a null curve.
  void destroy();
  // Reverses the curve's direction in place (NEGENT); returns this.
  gcCurve_w* reverse();
  // A new reversed copy the caller owns, running through the same points
  // from the old end to the old start; a trimmed curve gives a trimmed curve
  // on a reversed copy of its base. Null when the kernel refuses.
  gcCurve_w* makeReverseCopy() const;

  // ------------------------------------------------------------------ kind
  // The curve's class (lineType() ... trimmedType()) when the entity is a
  // curve, else unknownType().
  int identity() const;
  using gcTopEnt_w::identity;
  // The curve kind from OUTCUR; with baseOfTrimmed set, a trimmed curve
  // answers the kind of its base. 0 when the kernel reports an error.
  int curveType(int baseOfTrimmed) const;
  using gcEnt_w::curveType;

  // ------------------------------------------------------ parameter range
  // range[0..1] = start and end parameter; *periodic (may be null) = 1 for a
  // periodic curve. On a kernel error range is left as it was and *periodic
  // is 0.
  void getEndParams(double range[2], int* periodic) const;
  // For a periodic curve: brings the parameter range [*start, *end] into the
  // curve's period (mg_PutParamInRange) and returns 1; 0 and nothing changed
  // for a curve that is not periodic.
  int putParamInRange(double* start, double* end) const;

  // ------------------------------------------------------------ evaluation
  // Position, first and second derivative and unit tangent at the parameter
  // t; each output may be null. Derivatives follow the six-letter parameter.
  // 1 on success; 0 with every output unchanged when the kernel fails.
  int getParamPnt(double t, mgPoint_c* point, mgVector_c* d1, mgVector_c* d2,
                  mgUnitVector_c* tangent) const;
  // The parameter of the curve's point nearest to p (on the base for a
  // trimmed curve). On a periodic curve the seam reports the start of the
  // range, and on a trimmed piece across the seam parameters grow along the
  // piece. 1 on success; 0 with *t unchanged on a kernel error.
  int getPtParam(const mgPoint_c& p, double* t) const;
  // The points at the start and end parameter; either may be null.
  void getEndPts(mgPoint_c* start, mgPoint_c* end) const;
  // At the end of the curve that coincides with `end` (the start is tried
  // first): the unit tangent, and with `second` asked, the unit second
  // derivative. Returns 1; where the curve has no curvature there (a line)
  // `second` becomes a unit normal to the tangent and the result is 0. 0 with
  // the outputs untouched when `end` is neither end or the kernel fails.
  int dirAtEndPt(const mgPoint_c& end, mgUnitVector_c* tangent, mgUnitVector_c* second) const;
  // |d1 x d2| / |d1|^3 at t; 0 where the first derivative vanishes or the
  // kernel fails.
  double curvature(double t) const;

  // -------------------------------------------------------------- placing
  // Transforms the curve in place; a transform the kernel cannot take (zero
  // scale, singular matrix) or a curve it may not change leaves it as it was.
  gcCurve_w& operator*=(const mgXform_c& xform);
  // Moves the curve so that its ends become newStart and newEnd: a closed
  // curve is translated, an open one moved, turned and scaled so that its
  // chord becomes the new chord. 1 done (or nothing to do); 0 and unchanged
  // when an open curve would have to shrink onto one point or the kernel
  // refuses the move.
  int update2d(const mgPoint_c& newStart, const mgPoint_c& newEnd);

  // ----------------------------------------------------- readers by kind
  // Of a circle (identity() == circleType(); a trimmed arc is not one): radius,
  // centre and unit normal, all required. 1 when read; else 0.
  int getCircleData(double* radius, mgPoint_c* centre, mgUnitVector_c* normal) const;
  // Of an ellipse: centre, unit major and minor directions and the two radii,
  // all required. 1 when read; else 0.
  int getEllipseData(mgPoint_c* centre, mgUnitVector_c* majorDir, mgUnitVector_c* minorDir,
                     double* majorRadius, double* minorRadius) const;
  // gcTrimmedCurve_w::getData.
  int getTrimmedCurveData(gcCurve_w** base, mgPoint_c* p0, mgPoint_c* p1, double* t0,
                          double* t1) const;

  // ------------------------------------- polylines, lengths, nearest points
  // Polylines and lengths use fixed tolerances: chord 1e-4, and no angular
  // limit for polylines, pi/10 for lengths and points at length. Lines and
  // circles, also as bases of trimmed curves, are measured exactly.
  //
  // Polyline from the point at t0 to the point at t1 appended to *out
  // (chord < 0: 1e-4); the number of points appended, 0 on a kernel failure.
  int tesselate(double t0, double t1, suDynamicArray<mgPoint_c>* out, double chord) const;
  // The same between two points on the curve; on a periodic curve the
  // polyline runs forward from p0, and p0 equal to p1 gives the whole loop.
  int tesselate(const mgPoint_c& p0, const mgPoint_c& p1, suDynamicArray<mgPoint_c>* out,
                double chord) const;
  // Polyline of the whole curve, start to end, as a new array in *out (the
  // caller's, released with delete[]); its length, or 0 with *out untouched.
  int tesselate(mgPoint_c** out) const;
  // Length over interval[0..1] (null: the curve's range; on a trimmed
  // curve its own range). A failed polyline measures 0.
  double getLength(double* interval) const;
  // props.amount := the length between the curve's end parameters. 1, or 0
  // for a null curve or when no length can be had.
  int getLengthMP(gcMassProp_c* props) const;
  // The length of [t0, t1] measured as an edge of a wire body made over a
  // piece of a copy of the curve (nothing of it is left); -2.0 on failure,
  // an interval shorter than 1e-8 included.
  double getLengthByParams(double t0, double t1) const;
  // The point at `fraction` of the interval's length measured from its
  // start (fromStart non-zero) or its end, with the directions of the first
  // and second derivative there (each may be null).
  mgPoint_c getPointAtLength(int fromStart, double* interval, double fraction,
                             mgUnitVector_c* dir1, mgUnitVector_c* dir2) const;
  // The point of the curve nearest to p over its whole range, ends
  // included: *t its parameter, *nearest and *distance (each may be null).
  // 1 found; 0 with the outputs untouched on a kernel error.
  int getNearestPt(const mgPoint_c& p, double* t, mgPoint_c* nearest, double* distance) const;
  // Where the pick ray from start along dir, clipped to the picking box
  // (+-499.9), passes within tolerance of the curve: the number of hits
  // (0 or 1: the curve's point nearest the ray ahead of the box entry), the
  // curve appended once to hitCurves (may be null) when hit, and distances a
  // new array (delete[]) of the hits' distances along the ray from start;
  // null when nothing is hit or the ray misses the box.
  int getRayHits(const mgPoint_c* start, const mgUnitVector_c* dir, double tolerance,
                 gcEntityList_c* hitCurves, double*& distances) const;
  // 1 when the curve meets itself anywhere over its range (a closed curve's
  // seam does not count); 0 otherwise or when the kernel cannot tell.
  int isSelfIntersecting() const;
  // 1 when the closed planar curve turns counter-clockwise seen from +z (the
  // normal of the region it bounds, by the right-hand rule, points to +z);
  // 0 for an open curve, a curve that is not planar or one seen edge-on.
  int isCounterClockWise() const;
  // Where the curve between from and to (a missing bound: the curve's own
  // end) meets the bounded face, in order along the curve: the hits' points
  // (three reals each), curve parameters, face parameters (u, v), kinds
  // (14803-14811, INCUFA) and the boundary entities they lie on (the null
  // entity inside the face) appended to the lists given (each may be null).
  // The number of hits; 0 with every list as it was on a kernel error.
  int curveXface(const gcFace_w* face, mgPoint_c* from, mgPoint_c* to, gcRealList_c* points,
                 gcRealList_c* curveParams, gcRealList_c* faceParams, gcIntList_c* kinds,
                 gcEntityList_c* entities) const;
  // Where the curve between from and to (a missing bound: the curve's own
  // end) meets the whole surface of the face, its boundary aside: points,
  // curve parameters, surface parameters and kinds appended to the lists
  // given. On a planar face a bound lying in its plane counts as a hit too
  // (simple kind, its own curve and surface parameters), in front of the
  // kernel's, unless the kernel reports it already or it equals the other
  // bound. The entity list receives nothing. The number of hits; 0 with every list as it was on a kernel
  // error.
  int surfaceHitsInFace(const gcFace_w* face, mgPoint_c* from, mgPoint_c* to,
                        gcRealList_c* points, gcRealList_c* curveParams,
                        gcRealList_c* faceParams, gcIntList_c* kinds,
                        gcEntityList_c* entities) const;
  // A point where the curve reaches the face: its start or end when they
  // lie on the face's boundary, else a hit of surfaceHitsInFace; with near
  // the candidate nearest it (the first of equals), else the first. The
  // point into *hit and its curve parameter into *t (may be null): 1; 0
  // when there is none.
  int nearestFaceHit(gcFace_w* face, const mgPoint_c* near, mgPoint_c* hit, double* t) const;

  // Exact B-curve forms (CRCUPC), new curves the caller owns.
  // The B-curve of the piece from ends[0] to ends[1] (on the base of a
  // trimmed curve), in the curve's direction; equal ends on a closed curve
  // give the whole curve. Null when ends is null or the kernel refuses.
  gcCurve_w* getBcurveFromGeneralCurve(mgPoint_c* ends) const;

  // ------------------------------------------- B-curve forms and bodies
  // The curve's B-curve form: this curve itself when its kind may stay (a
  // line, circle or ellipse whose keep flag is set, also as the base of a
  // trimmed curve; a B-curve when neither option is set), else a new
  // normalised B-curve within tol (the kernel is asked tol x 1e-5, and not
  // below 2e-8: null for tol under 0.002).
  gcCurve_w* makeBsplineCurve(double tol, int keepEllipse, int keepCircle, int keepLine,
                              int option1, int option2);
  // For the library's own use: the kernel's B-curve of the interval (null:
  // the curve's whole interval) at the kernel tolerance, normalised to
  // [0, 1]; *exact (may be null) 1 when the kernel made it exactly. Null on
  // a kernel failure.
  gcCurve_w* approximateByBcurve(int option1, int option2, double kernelTol,
                                 const double* interval, int* exact) const;
  // The normalised B-curve of the piece between the points nearest p0 and
  // p1 (ends within a thousandth of the knot range snap to the knot), from
  // the smaller parameter to the larger; on a closed curve the piece across
  // the seam when p3 lies off the other one. Points off the curve become its
  // ends. This curve itself for a B-curve whose ends are asked; null when
  // the points meet one parameter.
  gcCurve_w* makeTrimmedBsplineCurve(const mgPoint_c& p0, const mgPoint_c& p1, mgPoint_c* p3);
  // A wire body carrying this very curve (the body owns it from now on);
  // null when the kernel refuses.
  gcBody_w* makeEwire();
  // The edge of such a body; null on failure (nothing is left then).
  gcEdge_w* makeEdge();
  // A new sheet body (the caller's) of one planar face bounded by a copy of
  // this closed curve, its normal by the right-hand rule about the curve;
  // the curve stays as it was. Null for an open curve, a curve that lies in
  // no plane, or when the kernel makes no face of it (nothing is left
  // then).
  gcBody_w* makeSheet();
  // The fillet of radius r between two curves of the plane z = 0 meeting at
  // corner, on the side the picks give (pick1 on c1, pick2 on c2, each away
  // from the corner along the piece to fillet; a reverse flag takes the
  // piece on the reversed curve, whole base of a trimmed one). The arc is not
  // made: *centre (z = 0), *side (-1 when the arc lies left of c1's piece
  // running away from the corner, seen from +z; else +1) and
  // tangentPoints[0] on c1, tangentPoints[1] on c2; each output may be null. The curves are never
  // changed. An empty status, or message 10397 (severity 2) with no output
  // written: pieces leaving the corner in opposite directions, tangential
  // pieces of equal curvature, a pick at the corner or behind it on an open
  // curve, pieces that do not meet, or a radius the pieces cannot take.
  static utStatus_c filletCurves(gcCurve_w* c1, gcCurve_w* c2, double r,
                                 const mgPoint_c& corner, const mgPoint_c& pick1,
                                 const mgPoint_c& pick2, int reverse1, int reverse2,
                                 mgPoint_c* centre, int* side, mgPoint_c* tangentPoints);
  // Writes the curve, as a B-curve within 1e-6, to a part file under name
  // (gcBody_w::save); its result. The curve itself stays as it is.
  int save(char* name);

 protected:
  ~gcCurve_w() = default;

 private:
  // The transform applied in place; false when it could not be.
  bool applyXform(const mgXform_c& xform);
};
