// SP-curves (class 3006): a B-spline curve in the (u, v) parameter space of a
// surface. The payload keeps the parameter-space curve and the surface it
// lies on, and carries as its curve geometry a 3D view of the two (exact on
// a plane, an approximation within kSpcurveViewTol elsewhere) with the same
// parametrisation, so that every reader, evaluator, projection, trimming and
// edge maker that works on curves works on an SP-curve unchanged.
//
// The surface is a private copy of the surface entity's geometry taken when
// the SP-curve is made: the SP-curve outlives the surface entity and does
// not move when that entity is later reversed or transformed.
#pragma once

#include "kernel/src/curve/BcurveRecord.h"
#include "kernel/src/curve/CurvePayload.h"

#include <Geom2d_BSplineCurve.hxx>
#include <Geom_Surface.hxx>

namespace noxk {

// The 3D view of an SP-curve off a plane keeps within this of the surface
// points it stands for; OCCT's own point tolerance, below which callers see
// no difference.
constexpr double kSpcurveViewTol = 1e-7;

struct SpcurvePayload : CurvePayload {
  Handle(Geom2d_BSplineCurve) uv;
  Handle(Geom_Surface) surface;

  int freeCopy(Session& s) const override;
  int negate(Session& s, Entity& self) override;
  int transform(Session& s, Entity& self, const gp_GTrsf& t) override;
};

// The SP-curve payload of a live SP-curve entity, or null with *code set.
SpcurvePayload* findSpcurve(Session& s, int tag, int* code);

// A new SP-curve entity over uv on surface (both taken as they are, not
// copied); 0 with *code set when no 3D view can be made.
int newSpcurveEntity(Session& s, const Handle(Geom2d_BSplineCurve)& uv,
                     const Handle(Geom_Surface)& surface, int* code);

// The parameter-space record: dim 2 (u, v) or 3 (u, v and the weight, u and
// v not multiplied by it), knots as a B-curve record's. Null with *code =
// KERR_bad_argument for data that are no curve.
Handle(Geom2d_BSplineCurve) uvFromRecord(const BcurveRecord& r, int* code);
BcurveRecord recordFromUv(const Handle(Geom2d_BSplineCurve)& uv);

// Interior knots of uv where its tangent direction turns by more than
// kTangentBreak (radians): where a parameter-space curve is not G1.
std::vector<double> uvTangentBreaks(const Handle(Geom2d_BSplineCurve)& uv);

// The pieces of uv between its tangent breaks (uv itself when it has none or
// is periodic).
std::vector<Handle(Geom2d_BSplineCurve)> uvPieces(const Handle(Geom2d_BSplineCurve)& uv);

}  // namespace noxk
