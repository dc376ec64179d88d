// Rectangle and circle sheets: one planar face each, its normal the basis
// axis, in a shell of its own.
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <BRep_Builder.hxx>
#include <TopoDS_Shell.hxx>
#include <gp_Ax3.hxx>
#include <gp_Circ.hxx>
#include <gp_Pln.hxx>
#include <cmath>

#include "kernel/src/body/BodyPayload.h"
#include "kernel/src/core/Entry.h"

using noxk::Session;

namespace {

// Sizes below this make no face.
constexpr double kLeast = 1e-7;

// Builds flat sheet bodies from a size and a basis. Both creators turn the basis into a frame with
// frameOf, check the size, make one planar face centred on the frame's origin and pass it to
// sheetOf, which wraps it in a shell and registers the body.
bool finite3(const double* v) {
  return std::isfinite(v[0]) && std::isfinite(v[1]) && std::isfinite(v[2]);
}

// The basis as an OCCT frame: the axis the normal, the reference direction
// made square to it. KERR_bad_argument for a null axis or a reference along it.
int frameOf(const PK_AXIS2_sf_t* basis, bool needReference, gp_Ax3* frame) {
  if (!basis) return KERR_null_argument;
  if (!finite3(basis->location) || !finite3(basis->axis) || !finite3(basis->ref_direction))
    return KERR_bad_argument;
  gp_Vec axis(basis->axis[0], basis->axis[1], basis->axis[2]);
  // An axis this short has no usable direction, and gp_Dir raises an exception on a null vector.
  if (axis.Magnitude() < 1e-9) return KERR_bad_argument;
  gp_Pnt origin(basis->location[0], basis->location[1], basis->location[2]);
  gp_Vec ref(basis->ref_direction[0], basis->ref_direction[1], basis->ref_direction[2]);
  // Takes away the part of the reference that runs along the axis. For axis (0,0,2) and reference
  // (1,0,1) the dot product with the unit axis is 1, which leaves (1,0,0).
  gp_Vec square = ref - axis.Normalized() * ref.Dot(axis.Normalized());
  if (square.Magnitude() < 1e-9) {
    // A null reference, or one along the axis, leaves nothing to fix the rotation about the
    // normal. A rectangle needs that rotation to place its sides, but a circle looks the same at
    // any angle, so OCCT may choose the X direction.
    if (needReference) return KERR_bad_argument;
    *frame = gp_Ax3(origin, gp_Dir(axis));
    return KERR_ok;
  }
  *frame = gp_Ax3(origin, gp_Dir(axis), gp_Dir(square));
  return KERR_ok;
}

int sheetOf(Session& s, const TopoDS_Face& face, PK_ENTITY_t* body) {
  TopoDS_Shell shell;
  BRep_Builder b;
  b.MakeShell(shell);
  b.Add(shell, face);
  // A lone face encloses no volume, so its shell is marked open.
  shell.Closed(Standard_False);
  *body = noxk::makeBody(s, shell, TOKEN_BODY_sheet);
  return KERR_ok;
}

}  // namespace

extern "C" {

PK_ERROR_code_t PK_BODY_create_sheet_rectangle(double x, double y, const PK_AXIS2_sf_t* basis,
                                               PK_ENTITY_t* body) {
  NOXK_PK_ENTRY("PK_BODY_create_sheet_rectangle", true, [&]() -> int {
    if (!body) return KERR_null_argument;
    *body = 0;
    gp_Ax3 frame;
    if (int code = frameOf(basis, true, &frame)) return code;
    if (!std::isfinite(x) || !std::isfinite(y) || x < kLeast || y < kLeast)
      return KERR_bad_argument;
    // The ranges are centred on the origin: x = 4 and y = 2 give -2 to 2 along the reference
    // direction and -1 to 1 across it.
    BRepBuilderAPI_MakeFace mk(gp_Pln(frame), -x / 2, x / 2, -y / 2, y / 2);
    if (!mk.IsDone()) return KERR_geometry_failure;
    return sheetOf(Session::get(), mk.Face(), body);
  });
}

PK_ERROR_code_t PK_BODY_create_sheet_circle(double radius, const PK_AXIS2_sf_t* basis,
                                            PK_ENTITY_t* body) {
  NOXK_PK_ENTRY("PK_BODY_create_sheet_circle", true, [&]() -> int {
    if (!body) return KERR_null_argument;
    *body = 0;
    gp_Ax3 frame;
    if (int code = frameOf(basis, false, &frame)) return code;
    if (!std::isfinite(radius) || radius < kLeast) return KERR_bad_argument;
    gp_Circ circle(frame.Ax2(), radius);
    BRepBuilderAPI_MakeEdge edge(circle);
    BRepBuilderAPI_MakeWire wire(edge.Edge());
    // The last argument asks OCCT to make the wire bound the finite side of the plane, so the face
    // is the disc and not the plane around it.
    BRepBuilderAPI_MakeFace mk(gp_Pln(frame), wire.Wire(), Standard_True);
    if (!mk.IsDone()) return KERR_geometry_failure;
    return sheetOf(Session::get(), mk.Face(), body);
  });
}

}  // extern "C"
