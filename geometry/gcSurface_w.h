// The wrapper of every kernel surface. Like every wrapper it has no data: the
// object pointer is the surface's kernel tag and null is the null tag.
// Surfaces come from kernel queries and the makers of the surface kinds,
// never from a constructor; the kinds (planes, cylinders, cones, spheres,
// tori, extruded, revolved and offset surfaces, ...) are the same tag seen
// through another class, and every member here works on any of them.
//
// Parameters are the kernel's six-letter parameters, u first and v second.
// Every member makes each kernel call in a lock bracket of its own.
#pragma once

#include "geometry/gcSurfaceParam_c.h"
#include "platform/mgPoint_c.h"
#include "platform/mgUnitVector_c.h"
#include "platform/mgVector_c.h"
#include "platform/mgXform_c.h"
#include "session/gcExport.h"
#include "session/gcTopEnt_w.h"

class gcBody_w;
class gcBsurface_w;
class gcCurve_w;
class gcEntityArray_c;
class gcEntityList_c;
class gcPointList_c;
class gcRealList_c;
class mgBBox_c;
class suPtrArray;
class utStatus_c;
class gcFace_w;
class gcSurfaceParam_c;
class gcIntList_c;

class GC_API gcSurface_w : public gcTopEnt_w {
 public:
  gcSurface_w() = delete;
  gcSurface_w(const gcSurface_w&) = delete;
  gcSurface_w& operator=(const gcSurface_w&) = default;

  // ------------------------------------------------------------------ kind
  // The surface class (planeType() ... foreignType()) when the entity is a
  // surface, else unknownType().
  int identity() const;
  using gcTopEnt_w::identity;
  static int unknownType() { return -1; }

  // ---------------------------------------------- delete, copy, transform
  // Deletes the surface (DELENT); nothing for a null surface.
  void destroy();
  void dump(int) const {}
  // A new kernel copy the caller owns; null for a null surface or when the
  // kernel refuses.
  gcSurface_w* copy() const;
  // Transforms the surface in place. The kernel takes rotations, reflections,
  // uniform scales and translations; any other map leaves the surface as it
  // was.
  gcSurface_w& operator*=(const mgXform_c& xform);

  // ------------------------------------------------------------ evaluation
  // Position, derivatives up to nu in u and nv in v, and the normal at
  // (u, v). derivs receives the (nu + 1)(nv + 1) - 1 vectors after the
  // position, three doubles each, the u order running fastest (a first-order
  // call gives Su, Sv, Suv); normal the unit surface normal (wantNormal set).
  // Each output may be null. 1 on success; 0 with every output untouched
  // when the kernel fails or (nu + 1)(nv + 1) > 9.
  int evaluate(double u, double v, int nu, int nv, int wantNormal, mgPoint_c* point,
               double* derivs, mgVector_c* normal) const;
  int evaluateNormal(double u, double v, mgPoint_c* point, mgVector_c* normal) const;
  int evaluatePoint(double u, double v, mgPoint_c* point) const;
  // The points at (u low, v low), (u low, v high), (u high, v low) and
  // (u high, v high) of the parameter box; each output may be null. Nothing
  // is written when the box cannot be read.
  void getCornerPoints(mgPoint_c* p00, mgPoint_c* p01, mgPoint_c* p10, mgPoint_c* p11) const;
  // The parameters of a point on the surface (of its nearest point); 1 and
  // *uv set on success, 0 with *uv untouched on a kernel error.
  int reverseEvaluate(const mgPoint_c& p, gcSurfaceParam_c* uv) const;
  // At uv: the point, the unit normal, the first u-derivative (out[0..8])
  // and the greatest and least principal curvature (out[9], out[10]).
  // 1 on success; 0 with out untouched.
  int evaluateAtPoint(double uv[2], double out[11]) const;
  // The two principal curvatures at uv into k[0] >= k[1]; 1 on success, 0
  // with k untouched.
  int evaluateCurvature(double uv[2], double k[2]) const;

  // ------------------------------------------------------------ parameters
  // The box (urange, vrange), one form token per parameter (13701 periodic)
  // and two lists of degenerate ends with their counts. A list the kernel
  // reports replaces what the given list held; the kernel here reports none.
  // Any output may be null. 1 on success, 0 on a kernel error.
  int parameterization(double urange[2], double vrange[2], int* uform, int* vform,
                       gcIntList_c* uDegens, int* nuDegens, gcIntList_c* vDegens,
                       int* nvDegens) const;
  // Periodicity per parameter (each output may be null); nonzero when
  // either parameter is periodic. 0 and both outputs 0 on a kernel error.
  int isPeriodic(int* uPeriodic, int* vPeriodic) const;
  // Clamps count / stride (u, v) pairs, pair i at pairs[i * stride], into
  // the box when clamp is set; periodic parameters are left as they are.
  // 0 when the box cannot be read (nothing changed), else 1.
  int forceSpcurveToSurface(double* pairs, int count, int stride, int clamp) const;

  // A unit direction in the surface at its point nearest to p (found by
  // the parameters of p): without a curve the u direction (the v direction
  // where the u derivative vanishes); with a curve through p, the direction
  // across the curve in the frame of the two derivatives, or the other
  // derivative direction when the curve runs along one of them. The zero
  // vector when the kernel cannot find p's parameters or evaluate there.
  mgUnitVector_c getTransverseDirection(const mgPoint_c& p, gcCurve_w* curve) const;

  // ----------------------------------------------------------- and faces
  // The foot of the perpendicular from p on the face (bounds respected) or,
  // without one, on the surface: into *foot (which holds p itself when no
  // foot is found), its parameters into *uv and the surface's unit normal
  // there into *normal; each output may be null.
  void pointPerp(const mgPoint_c& p, mgPoint_c* foot, mgUnitVector_c* normal, gcFace_w* face,
                 gcSurfaceParam_c* uv);
  // The faces lying on the surface into the guard, which frees them; their
  // count (none for a free surface).
  int getFaces(gcEntityArray_c* faces) const;
  // The first of them; null when none.
  gcFace_w* getOneFace() const;
  // The first hit ahead of start of the ray along dir with the whole
  // surface (the last hit when every one lies behind) into *hit: 1; 0 with
  // *hit untouched when the ray misses it.
  int getPointOnSurf(mgPoint_c& start, mgUnitVector_c& dir, mgPoint_c* hit);

  // ------------------------------------------------ curves on the surface
  // The hits of the curve's piece between bounds[0] and bounds[1] (null: its
  // end points) with the surface, inside the box (null: the largest box):
  // their points, curve parameters and (u, v) pairs into the lists given
  // (each may be null). An empty status; 10294 (failure) on a kernel error,
  // the lists then as the kernel left them.
  utStatus_c intersectCurve(gcCurve_w* curve, mgPoint_c* bounds, mgBBox_c* box,
                            gcPointList_c* points, gcRealList_c* params1,
                            gcRealList_c* params2);
  // The iso-curve u = t (dir 0, running in v) or v = t (dir 1, running in
  // u), a new curve the caller owns; lines, circles and ellipses come
  // trimmed to the surface's range across t. Null on a kernel error, a t
  // beyond the box, or where the iso-curve is one point (a pole, an apex).
  gcCurve_w* getConstantParamCurve(int dir, double t);
  // Wire bodies of nu iso-curves u = const into uLines and nv iso-curves
  // v = const into vLines, evenly spaced and inside the box (a periodic
  // direction gets nu + 2 lines, the last on the seam); lines, circles and
  // ellipses trimmed to the box. 1 when done; 0 at the first kernel
  // failure, with the lines made so far left in the arrays.
  int makeMeshLines(int nu, int nv, suPtrArray* uLines, suPtrArray* vLines);
  // 1 when, in every curve list of lists (each member a kernel list of
  // curves), each curve starts within tolerance of where the one before it
  // ends; 0 at the first gap or a curve that cannot be read.
  int checkClosure(gcEntityList_c& lists, double tolerance);

  // -------------------------------------------------- surfaces from this
  // A B-surface of the region urange x vrange within tolerance of the
  // surface (uFlag / vFlag: keep a whole periodic direction periodic); null
  // when the kernel finds none.
  gcBsurface_w* getBsplineSurfaceInRegion(double urange[2], double vrange[2], int uFlag,
                                          int vFlag, double tolerance);
  // The offset surface at distance along the normal; null on a kernel error.
  gcSurface_w* createOffsetSurface(double distance);
  // The rolling-ball blend surface between s1 (radius r1) and s2 (r2) near
  // the points a and b, with the optional hints c and d. The kernel makes
  // no such surface: always null.
  static gcSurface_w* makeBlendSurface(gcSurface_w* s1, double r1, gcSurface_w* s2, double r2,
                                       double a[3], double b[3], int hasC, double c[3],
                                       int hasD, double d[6]);

  // ------------------------------------------------------------ as bodies
  // A sheet body of one face bounded by the surface's own box, taking over
  // this surface; the caller owns it. Interface parameter 10 and, unless
  // keepContinuityCheck is set, the session's continuity checking are off
  // for the kernel call and set back after it. With rejectSelfIntersecting
  // set while parameter 10 was on, a self-intersecting sheet is refused. No
  // body: null, with the kernel's code (or -90 when it gave none) as the
  // one entry of the conversion fault log; a refused sheet is deleted.
  // With simplify, the sheet's free-form geometry becomes analytic where it
  // is (gcBody_w::simplify).
  gcBody_w* makeSheetBody(int rejectSelfIntersecting, int simplify, int keepContinuityCheck);
  // Saves a copy of the surface under key as a text part file: the sheet
  // of the copy, or with asGeometry the copy as free geometry of a minimum
  // body (which this kernel cannot transmit). 1 when saved, 0 otherwise;
  // nothing is left behind either way.
  int save(char* key, int asGeometry, int keepContinuityCheck);

  // --------------------------------------------------- axes and directions
  // 1 when the kernel reports a reversed surface (sense flag 0).
  int oppositeSense() const;
  // Cylinder, cone, torus: the axis point and direction, result 1. Plane:
  // root point and normal written, result 0. Other kinds: 0, untouched.
  int getAxis(mgPoint_c* point, mgUnitVector_c* dir) const;
  // The direction along which the surface is a cylinder in the wide sense:
  // a cylinder's axis, an extrusion's direction, or that of the extrusion an
  // offset surface is made on (result 1); with allowPlane set, a plane's
  // oriented normal with *isPlane = 1. *isPlane (may be null without
  // allowPlane) starts at 0. 0 for every other surface.
  int getLinearDirection(mgUnitVector_c* dir, int allowPlane, int* isPlane) const;
  // Whether the surface is made of lines along dir (a plane containing dir
  // when allowPlane is set).
  int isCylindricalInDir(const mgUnitVector_c& dir, int allowPlane, int* isPlane) const;

 protected:
  ~gcSurface_w() = default;
};
