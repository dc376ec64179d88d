// Minimum bodies and primitive solids.
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <BRep_Builder.hxx>
#include <TopoDS_Compound.hxx>
#include <TopoDS_Solid.hxx>
#include <cmath>
#include <gp_Ax2.hxx>

#include "kernel/src/body/BodyPayload.h"
#include "kernel/src/core/Entry.h"
#include "kernel/src/core/InputChecks.h"
#include "kernel/src/transform/EntityBox.h"

using noxk::Session;

namespace {

// Sizes at or below OCCT's confusion distance make no valid solid.
constexpr double kMinSize = 1e-7;

bool finite(const double* v, int n) {
  for (int i = 0; i < n; ++i)
    if (!std::isfinite(v[i])) return false;
  return true;
}

// An axis frame at the point; false for a zero or non-finite direction.
bool frameAt(const double* point, const double* axis, gp_Ax2* frame) {
  // Tested first because a NaN length would slip past the comparison with 1e-12 below.
  if (!finite(point, 3) || !finite(axis, 3)) return false;
  double len = std::sqrt(axis[0] * axis[0] + axis[1] * axis[1] + axis[2] * axis[2]);
  // An axis this short has no usable direction, and dividing by its length could not give one.
  if (len < 1e-12) return false;
  *frame = gp_Ax2(gp_Pnt(point[0], point[1], point[2]),
                  gp_Dir(axis[0] / len, axis[1] / len, axis[2] / len));
  return true;
}

// NaN, infinity, negative values and kMinSize itself are refused.
bool size(const double* v) { return std::isfinite(*v) && *v > kMinSize; }

}  // namespace

extern "C" {

// Makes a body of a single vertex at the origin. Its tag is written once the compound is complete.
void CRMINO(PK_ENTITY_t* body, int* ifail) {
  NOXK_KI_ENTRY("CRMINO", ifail, true, [&]() -> int {
    if (!body) return KERR_null_argument;
    *body = 0;
    // A compound holding the vertex, so that what is later scribed onto the
    // body can join it.
    TopoDS_Compound c;
    BRep_Builder b;
    // Must come before Add, because a default compound is null and cannot hold anything.
    b.MakeCompound(c);
    TopoDS_Vertex v;
    b.MakeVertex(v, gp_Pnt(0, 0, 0), Precision::Confusion());
    b.Add(c, v);
    *body = noxk::makeBody(Session::get(), c, TOKEN_BODY_minimum);
    return KERR_ok;
  });
}

// The point is the centre of the box's base, and the box rises from it along the axis by height.
// Width runs along the X direction that gp_Ax2 picks from the axis alone, so the caller does not
// choose how the box is turned about it.
void CRBXSO(const double* point, const double* axis, const double* width, const double* depth,
            const double* height, PK_ENTITY_t* body, int* ifail) {
  NOXK_KI_ENTRY("CRBXSO", ifail, true, [&]() -> int {
    if (!point || !axis || !width || !depth || !height || !body) return KERR_null_argument;
    *body = 0;
    gp_Ax2 frame;
    if (!frameAt(point, axis, &frame) || !size(width) || !size(depth) || !size(height))
      return KERR_bad_argument;
    // Runs after the tests for finite values, so these checks see real numbers; the code found is
    // handed back before a solid is built.
    if (int code = noxk::firstFailure({noxk::pointCode(point), noxk::valueCode(*width),
                                       noxk::valueCode(*depth), noxk::valueCode(*height)}))
      return code;
    // MakeBox grows from a corner, so the base centre is moved back by half the width and half the
    // depth. Width 4 and depth 2 put the corner at (-2, -1) in the frame, and the base spans -2 to
    // 2 by -1 to 1.
    gp_Pnt corner = frame.Location()
                        .Translated(gp_Vec(frame.XDirection()) * (-*width / 2))
                        .Translated(gp_Vec(frame.YDirection()) * (-*depth / 2));
    // Passes on the X direction used for the shift, so that the box's width runs along it.
    gp_Ax2 at(corner, frame.Direction(), frame.XDirection());
    TopoDS_Solid solid = BRepPrimAPI_MakeBox(at, *width, *depth, *height).Solid();
    *body = noxk::makeBody(Session::get(), solid, TOKEN_BODY_solid);
    // The body has its tag by now, so this last step's code decides the result of the call.
    return noxk::keepInSizeBox(Session::get(), body);
  });
}

// The base point is the centre of the bottom disc, which is where MakeCylinder starts, so unlike
// the box no shift is needed. The axis may have any length above the frameAt limit, as it is
// normalised there.
void CRCYSO(const double* base, const double* axis, const double* radius, const double* height,
            PK_ENTITY_t* body, int* ifail) {
  NOXK_KI_ENTRY("CRCYSO", ifail, true, [&]() -> int {
    if (!base || !axis || !radius || !height || !body) return KERR_null_argument;
    *body = 0;
    gp_Ax2 frame;
    if (!frameAt(base, axis, &frame) || !size(radius) || !size(height)) return KERR_bad_argument;
    if (int code = noxk::firstFailure(
            {noxk::pointCode(base), noxk::valueCode(*radius), noxk::valueCode(*height)}))
      return code;
    TopoDS_Solid solid = BRepPrimAPI_MakeCylinder(frame, *radius, *height).Solid();
    *body = noxk::makeBody(Session::get(), solid, TOKEN_BODY_solid);
    return noxk::keepInSizeBox(Session::get(), body);
  });
}

}  // extern "C"
