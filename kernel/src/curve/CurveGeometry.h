// Geometry of curves apart from the entity table: kinds, ranges, evaluation,
// nearest points, reversal and affine images, on OCCT's Geom_ curves.
#pragma once

#include <Geom_Curve.hxx>
#include <gp_GTrsf.hxx>
#include <gp_Pnt.hxx>

namespace noxk {

// How the parameters of a curve change when the curve is reversed or
// transformed: the point that had parameter t has scale * t + shift.
struct ParamMap {
  double scale = 1.0, shift = 0.0;
  double operator()(double t) const { return scale * t + shift; }
};

// Class token of a geometry: 3001 line, 3002 circle, 3003 ellipse, 3005
// B-curve (B-spline or Bezier), 3009 trimmed, 3004 for any other kind.
int classOfGeometry(const Handle(Geom_Curve)& g);

// Natural range of an untrimmed geometry (a line's is +-KCURVE_line_half_range).
void naturalRange(const Handle(Geom_Curve)& g, double* lo, double* hi);

// Whether [t0, t1] is a finite, non-empty piece of the geometry: within the
// range of a bounded curve that is not periodic, anywhere on a periodic one.
bool isPieceOf(const Handle(Geom_Curve)& g, double t0, double t1);

// Position and n (0..3) derivatives at t into out[3 (n + 1)].
void evaluate(const Handle(Geom_Curve)& g, double t, int n, double* out);

// Parameter of the point of the untrimmed geometry nearest to p; periodic
// curves answer in [start, start + period). KERR_geometry_failure when every
// point is equally near (a circle's axis) or no nearest point is found.
int nearestParameter(const Handle(Geom_Curve)& g, const gp_Pnt& p, double* t);

// The same restricted to the piece [t0, t1] of the geometry (t0 < t1; on a
// periodic geometry t1 may lie beyond the range end).
int nearestParameterOnPiece(const Handle(Geom_Curve)& g, const gp_Pnt& p, double t0,
                            double t1, double* t);

// A reversed copy and its parameter map.
Handle(Geom_Curve) reversedGeometry(const Handle(Geom_Curve)& g, ParamMap* map);

// The image of the untrimmed geometry under an affine map, with its
// parameter map. Affine images of conics are conics: a circle stays a circle
// when the map keeps it round (its parametrisation is kept), else it becomes
// an ellipse whose parameters are shifted by a constant; an ellipse stays an
// ellipse. A line keeps its root's image, its parameters scaled by the
// stretch along it. B-curves transform their poles. Null with *code set when
// the map flattens the curve (KERR_geometry_failure) or the kind cannot be
// mapped (KERR_wrong_class).
Handle(Geom_Curve) transformedGeometry(const Handle(Geom_Curve)& g, const gp_GTrsf& t,
                                       ParamMap* map, int* code);

// Same kind, definition and parametrisation within 1e-9 (untrimmed).
bool sameGeometryValue(const Handle(Geom_Curve)& a, const Handle(Geom_Curve)& b);

}  // namespace noxk
