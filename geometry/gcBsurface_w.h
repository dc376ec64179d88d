// The wrapper of a kernel B-spline surface (class 4006): no data, its
// pointer is the tag. B-surface data: dimension 3 (x, y, z per control
// point) or 4 (the weight as the fourth value; the first three are the
// point itself), orders and control counts in u and v, nV rows of nU control
// points with u running fastest, knot vectors of n + order values (n + 1 in
// a periodic direction) and the periodic flags.
//
// Every array handed out is new and the caller's: knots and weights are
// released with delete[], a row array and each of its rows with delete[].
#pragma once

#include "geometry/gcSurface_w.h"
#include "platform/mgPoint_c.h"
#include "session/gcExport.h"

// What getControlNet is to do and where it writes. Every output pointer may
// be null (not produced) except periodic.
struct gcControlNetQuery_c {
  double fraction = 0.0;  // where the inserted knot goes within the end span
  int inU = 1;            // insert into the u knots (else the v knots)
  int atStart = 1;        // within the first span (else the last)
  int insertInCopy = 0;   // read a refined copy instead of the surface
  int* dim = nullptr;
  int* orderU = nullptr;
  int* orderV = nullptr;
  int* nU = nullptr;
  int* nV = nullptr;
  int* periodic = nullptr;  // [2]: u, v; required
  double** knotsU = nullptr;
  double** knotsV = nullptr;
  mgPoint_c*** rows = nullptr;       // nV rows of nU points
  double*** weightRows = nullptr;    // rational only: nV rows of nU weights
};

// A control net to make a B-surface from.
struct gcBsurfaceNet_c {
  int dim = 3, orderU = 0, orderV = 0, nU = 0, nV = 0;
  mgPoint_c** rows = nullptr;
  double** weightRows = nullptr;  // needed for dim 4
  double* knotsU = nullptr;
  double* knotsV = nullptr;
  int periodic[2] = {0, 0};
  int freeInputs = 0;  // release the knots, rows and row arrays when done
};

class gcBcurve_w;
class gcCurve_w;
class gcWire_w;

class GC_API gcBsurface_w : public gcSurface_w {
 public:
  gcBsurface_w() = delete;

  // A new B-surface (CRBSPS) from the kernel layout; null for a degenerate
  // net or when the kernel refuses the data.
  static gcBsurface_w* make(int dim, int orderU, int orderV, int nU, int nV, double* ctrl,
                            double* knotsU, double* knotsV, int periodicU, int periodicV);
  // 1 when for every u index the points of all rows coincide (a net that
  // spans no area in v, a single row among them), else 0.
  static int isPolyhedronDegenerate(int dim, int nU, int nV, const double* ctrl);
  void dump(int, int) const {}

  // The data of an equivalent non-periodic B-surface from periodic B-surface
  // data (dimension, orders, pole counts, periodic flags, knots: count + 1
  // in a periodic direction, count + order in another; poles u fastest): a
  // periodic direction gets one more pole per row (or one more row) and a
  // clamped knot vector, a non-periodic one is copied. Every output array
  // is new and the caller's (delete[]). Data the kernel refuses gives counts
  // 0 and null arrays. The object plays no part.
  void convertSurfToNonPeriodic(int dimension, int orderU, int orderV, int poleCountU,
                                int poleCountV, int periodicU, int periodicV, double* knotsU,
                                double* knotsV, double* poles, int* knotCountUOut,
                                int* knotCountVOut, int* poleCountUOut, int* poleCountVOut,
                                double** knotsUOut, double** knotsVOut, double** polesOut) const;

  // Arrays for data exchange of a B-surface: counts, knots and control reals
  // into the caller's arrays when each fits its capacity (knots: per vector;
  // ctrl: reals). With approximate set, any surface is given as the
  // kernel's B-surface of it over urange x vrange within 0.01, keeping a
  // periodic u (and, with vOption, a periodic v) periodic; blend and offset
  // surfaces are given that way too (nothing kept periodic). The arrays
  // always describe a non-periodic surface: a periodic direction is given
  // as its poles continued by order - 1 of them again with an unclamped
  // knot vector over the same range, while *periodicU / *periodicV still
  // report the periodicity. 1 when all were copied; 0 for other kinds,
  // when the kernel gives no B-surface, or when an array does not fit.
  int getDataArrays(int knotCapacity, int ctrlCapacity, int approximate, double urange[2],
                    double vrange[2], int* dim, int* orderU, int* orderV, int* nU, int* nV,
                    int* periodicU, int* periodicV, double* knotsU, double* knotsV,
                    double* ctrl, int vOption) const;
  // Orders (u, v), counts (nU, nV), rational flag, periodic and closed flags
  // (both the periodic ones). 1 when read, 0 on a kernel error.
  int getBSurfaceInfo(int orders[2], int counts[2], int* rational, int periodic[2],
                      int closed[2]) const;
  // Points, the first knots and the weights. 1 only when count is nU nV and
  // nWeights is count (rational) or 0 (polynomial); then the first nKnotsU u
  // and nKnotsV v knots are copied when the surface has that many, coords
  // gets 3 reals per point and weights one per point.
  int getBSurfaceData(int count, double* coords, int nKnotsU, double* knotsU, int nKnotsV,
                      double* knotsV, int nWeights, double* weights) const;
  // Knot counts, new knot arrays and orders (each output may be null) and the
  // periodic flags (required). Nothing is written on a kernel error.
  void getKnotData(int* nKnotsU, int* nKnotsV, double** knotsU, double** knotsV,
                   int periodic[2], int* orderU, int* orderV) const;
  // The control net, of this surface or (insertInCopy) of a copy raised to
  // cubic in a one-span linear u direction and refined by one knot in the
  // first or last distinct span. The surface read (the copy is the
  // caller's), null on a kernel error with the outputs untouched.
  gcSurface_w* getControlNet(const gcControlNetQuery_c& q) const;
  // 1 when an interior distinct knot of the v (inV) or u vector has a
  // multiplicity above 1; the end knots count in a periodic direction.
  int hasMultipleKnots(int inV) const;
  // Inserts v knots around rows whose weight is below 1e-5 until none is.
  // 1 when done (or polynomial); 0 when a knot is refused, the row cannot be
  // refined (an end row of a clamped direction) or the rounds run out; the
  // knots inserted before stay.
  int fixSmallWeights();
  // A copy with u order 4 and four control points per row when the surface
  // is polynomial with one linear u span; else this surface.
  gcSurface_w* makeBicubicFromBilinear(int) const;
  // The control net for display, appended to bodies (the caller's): row by
  // row, a line wire per control-polygon segment followed by a point marker
  // at its start (and at its end after a row's last segment), the markers
  // sized from the first segment. A segment between coincident points gives
  // no wire, its markers stay. 0 when this is no B-surface (nothing added).
  int makePolygonNet(suPtrArray* bodies);

  // ---------------------------------------------------------- deformation
  // The surface moved so that its u-start and u-end columns of poles become
  // the control polygons of startCurve and endCurve (endCurve null or the
  // same: one curve, every row moved rigidly onto it). The curves and this
  // surface first gain the v knots each lacks (in place, whatever the
  // outcome); the curves must have the surface's v order. With two curves
  // the displacements fall off across the net by weights from the u knots
  // (on [0, 1] whatever the range): linear, or with smoothSides[k] set and
  // a cubic u direction, smooth (3x^2 - 2x^3), which keeps the surface's
  // cross-boundary tangent directions there. A start curve that touches
  // the net only at its far corner is fitted to the u end. With
  // checkCollapsed, a boundary whose rows all start at one point (an apex)
  // takes no displacement. A new surface the caller owns; this surface
  // when nothing moves, the curves are linear or of another order, or a
  // curve's polygon does not have one point per row; null when a knot
  // cannot be inserted into a curve or the kernel refuses the new net.
  gcSurface_w* deformToBoundaryCurves(gcCurve_w* startCurve, gcCurve_w* endCurve,
                                      int checkCollapsed, int smoothSides[2]);

  // This re-lofted surface deformed onto the outer sides of the strip it
  // replaces: the iso-curves of `first` at the low end and of `last` at the
  // high end of the parameter across the loft direction (v when inV), each
  // taken at the other end instead when it starts at none of this
  // surface's corners. This surface when either side cannot be made; else
  // as deformToBoundaryCurves (collapsed ends checked).
  gcSurface_w* matchOuterBoundaries(int inV, gcSurface_w* first, gcSurface_w* last);

  // ---------------------------------------------------------------- domes
  // The dome over a sheet bounded by one closed circle or ellipse edge,
  // rising to apex (h its distance from the sheet, along a): a circle of
  // radius h gives the sphere on it; with `spherical` the sphere (circle) or
  // the spheroid about the major axis (ellipse; *polesOut (may be null) 1
  // with its poles when its centre lies on the apex's side) through the
  // boundary and the apex; otherwise the spheroid of the circle and h, or
  // for an ellipse the exact rational patch (the ellipse, the ellipse
  // lifted by h, the apex above its centre). The sheet is deleted when a
  // surface comes back and left as it was otherwise. Null for another
  // boundary, an apex on the sheet, or a kernel failure.
  static gcSurface_w* createEllipsolidSurface(gcWire_w* sheet, const mgPoint_c& apex,
                                              int spherical, int* polesOut, mgPoint_c poles[2]);
  // Rows of the boundary's control polygon scaled about refPoints[0] and
  // moved to refPoints[i] (row 0 the polygon itself; a scale below 1e-12
  // collapses the row onto its reference point), weights times rowWeights,
  // v order orderV on knotsV (rows + 1 values when periodicV, else orderV +
  // rows). Always rational. Null for bad arrays or a kernel refusal.
  static gcBsurface_w* createScaledCntrlPtsSurf(gcBcurve_w* boundary, mgPoint_c* refPoints,
                                                double* scales, int, int orderV, int rows,
                                                double* knotsV, double* rowWeights,
                                                int periodicV);
  // A new surface that passes through the apex: the interior poles pulled
  // towards it by a factor that vanishes on the boundary of the parameter
  // box, so the boundary stays. A copy when the surface already passes
  // within 1e-8; null when the factor at the apex's parameters is below
  // 1e-8 or the kernel fails.
  gcBsurface_w* forceBsurfaceThroughApex(const mgPoint_c& apex);

  // ------------------------------------------------------ boundary edits
  // Both return a new surface the caller owns, this surface when there is
  // nothing to do, or null when the kernel refuses a step; this surface is
  // never changed.
  //
  // The first control legs at the u start (align[0]) and the u end
  // (align[1]) of every row turned into one direction (that of row 0, else
  // the last or the middle row), each keeping its length, after knots at
  // 1/64, 1/8 and 27/64 of the end span (refine[k] asks for them alone;
  // skipped beyond 50 distinct u knots) and one at 0.2 of it, so that only
  // a strip along the boundary changes.
  gcSurface_w* alignBoundaryTangents(int align[2], int refine[2]);
  // The legs at the u (inU) or v boundary at the start or the end, after a
  // knot at 0.05 of the end span, lose their part along the normal of the
  // adjacent plane, cylinder or cone at each boundary point; the first and
  // last rows keep theirs. A periodic surface comes back with the knot
  // only; next to any other kind of surface, this surface.
  gcSurface_w* makeTangentToSurfaceAtBoundary(gcSurface_w* adjacent, int inU, int atStart);

 protected:
  ~gcBsurface_w() = default;
};

// A B-surface from a control net (CRBSPS); null on a kernel failure. With
// freeInputs set the net's arrays are released either way.
GC_API gcSurface_w* gc_makeBsurfaceFromNet(const gcBsurfaceNet_c& net);
