// The B-surface record (see kernel/api/pk_bsurface.h) and OCCT's
// Geom_BSplineSurface, both ways.
#pragma once

#include <Geom_BSplineSurface.hxx>
#include <Geom_Surface.hxx>

#include <vector>

namespace noxk {

struct BsurfaceRecord {
  int dim = 3, orderU = 0, orderV = 0, nU = 0, nV = 0;
  bool periodicU = false, periodicV = false;
  std::vector<double> coords;          // nV rows of nU points, dim reals each
  std::vector<double> knotsU, knotsV;  // n + order, or n + 1 when periodic
};

// The OCCT surface of a record; null with *code = KERR_bad_argument when the
// record is not a valid surface.
Handle(Geom_BSplineSurface) surfaceFromRecord(const BsurfaceRecord& r, int* code);

// The record of a B-spline or Bezier surface (the Bezier as one patch);
// false for other geometry.
bool recordFromSurface(const Handle(Geom_Surface)& g, BsurfaceRecord* r);

// A B-spline view of a B-spline or Bezier surface, null for other kinds.
Handle(Geom_BSplineSurface) asBsplineSurface(const Handle(Geom_Surface)& g);

}  // namespace noxk

namespace noxk {

class Session;

// ADPAPE on a surface entity: one knot at value into its u (TOKEN_KNOT_surf_u)
// or v (TOKEN_KNOT_surf_v) knots, in place. A failure code as ADPAPE's.
int insertSurfaceKnot(Session& s, int tag, double value, int token);

}  // namespace noxk
