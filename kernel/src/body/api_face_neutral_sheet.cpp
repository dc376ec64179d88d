// PK_FACE_create_neutral_sheet: the sheet halfway between the two sides of a
// wall. Only pairs whose mid surface is exact are taken: parallel planes,
// coaxial cylinders and coaxial cones of one half angle. A general pair has
// no faithful counterpart in OCCT (a fitted mid surface would only be
// approximate), so it is refused.
#include <BRepBndLib.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepTools.hxx>
#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <Bnd_Box.hxx>
#include <Geom_ConicalSurface.hxx>
#include <Geom_CylindricalSurface.hxx>
#include <Geom_Plane.hxx>
#include <Geom_RectangularTrimmedSurface.hxx>
#include <TopoDS.hxx>
#include <gp_Cone.hxx>
#include <gp_Cylinder.hxx>
#include <gp_Lin.hxx>
#include <gp_Pln.hxx>
#include <TopoDS_Shell.hxx>
#include <algorithm>
#include <cmath>

#include "kernel/api/pk_body_local.h"
#include "kernel/src/body/LocalEdit.h"
#include "kernel/src/core/Entry.h"

using noxk::Session;

namespace {

// Directions closer than this (sine of the angle) are parallel; axes closer
// than kAxisTol apart are one axis.
constexpr double kAngleTol = 1e-9;
constexpr double kAxisTol = 1e-7;

Handle(Geom_Surface) surfaceOf(const TopoDS_Face& f) {
  Handle(Geom_Surface) s = BRep_Tool::Surface(f);
  if (auto t = Handle(Geom_RectangularTrimmedSurface)::DownCast(s)) s = t->BasisSurface();
  return s;
}

// The corners of the face's box.
std::vector<gp_Pnt> corners(const TopoDS_Shape& face) {
  Bnd_Box box;
  BRepBndLib::Add(face, box);
  double x[2], y[2], z[2];
  box.Get(x[0], y[0], z[0], x[1], y[1], z[1]);
  std::vector<gp_Pnt> out;
  for (int i = 0; i < 8; ++i) out.emplace_back(x[i & 1], y[(i >> 1) & 1], z[(i >> 2) & 1]);
  return out;
}

// The range of the points along the direction from the origin.
void rangeAlong(const std::vector<gp_Pnt>& points, const gp_Pnt& origin, const gp_Dir& d,
                double* lo, double* hi) {
  *lo = 1e300, *hi = -1e300;
  for (const gp_Pnt& p : points) {
    const double t = gp_Vec(origin, p).Dot(gp_Vec(d));
    *lo = std::min(*lo, t), *hi = std::max(*hi, t);
  }
}

// The sine of the angle between two directions.
double sineBetween(const gp_Dir& a, const gp_Dir& b) { return gp_Vec(a).Crossed(gp_Vec(b)).Magnitude(); }

// Where the two faces' ranges along the direction overlap; false when not.
bool commonRange(const TopoDS_Face& a, const TopoDS_Face& b, const gp_Pnt& origin,
                 const gp_Dir& d, double* lo, double* hi) {
  double a0, a1, b0, b1;
  rangeAlong(corners(a), origin, d, &a0, &a1);
  rangeAlong(corners(b), origin, d, &b0, &b1);
  *lo = std::max(a0, b0), *hi = std::min(a1, b1);
  return *hi - *lo > kAxisTol;
}

bool onAxis(const gp_Ax1& axis, const gp_Pnt& p) {
  return gp_Lin(axis).Distance(p) <= kAxisTol;
}

TopoDS_Face midPlane(const TopoDS_Face& a, const TopoDS_Face& b, const gp_Pln& pa,
                     const gp_Pln& pb) {
  const gp_Dir n = pa.Axis().Direction();
  if (sineBetween(n, pb.Axis().Direction()) > kAngleTol) return TopoDS_Face();
  const double gap = gp_Vec(pa.Location(), pb.Location()).Dot(gp_Vec(n));
  if (std::abs(gap) <= kAxisTol) return TopoDS_Face();
  gp_Ax3 frame = pa.Position();
  frame.SetLocation(pa.Location().Translated(gp_Vec(n) * (gap / 2)));
  double u0, u1, v0, v1;
  if (!commonRange(a, b, frame.Location(), frame.XDirection(), &u0, &u1) ||
      !commonRange(a, b, frame.Location(), frame.YDirection(), &v0, &v1))
    return TopoDS_Face();
  return BRepBuilderAPI_MakeFace(gp_Pln(frame), u0, u1, v0, v1).Face();
}

// The u range of the face on its own surface, at most one turn.
void turnOf(const TopoDS_Face& f, double* u0, double* u1) {
  double v0, v1;
  BRepTools::UVBounds(f, *u0, *u1, v0, v1);
  if (*u1 - *u0 > 2 * M_PI) *u1 = *u0 + 2 * M_PI;
}

TopoDS_Face midCylinder(const TopoDS_Face& a, const TopoDS_Face& b, const gp_Cylinder& ca,
                        const gp_Cylinder& cb) {
  const gp_Ax1 axis = ca.Axis();
  if (sineBetween(axis.Direction(), cb.Axis().Direction()) > kAngleTol ||
      !onAxis(axis, cb.Location()))
    return TopoDS_Face();
  if (std::abs(ca.Radius() - cb.Radius()) <= kAxisTol) return TopoDS_Face();
  double v0, v1, u0, u1;
  if (!commonRange(a, b, ca.Location(), axis.Direction(), &v0, &v1)) return TopoDS_Face();
  turnOf(a, &u0, &u1);
  gp_Cylinder mid(ca.Position(), (ca.Radius() + cb.Radius()) / 2);
  return BRepBuilderAPI_MakeFace(mid, u0, u1, v0, v1).Face();
}

TopoDS_Face midCone(const TopoDS_Face& a, const TopoDS_Face& b, const gp_Cone& ka,
                    const gp_Cone& kb) {
  const gp_Ax1 axis = ka.Axis();
  const gp_Dir da = axis.Direction(), db = kb.Axis().Direction();
  if (sineBetween(da, db) > kAngleTol || !onAxis(axis, kb.Location()))
    return TopoDS_Face();
  // Radii along a's axis: ra(z) = Ra + z tan(a), rb(z) = rb(0) + z sb.
  const double ta = std::tan(ka.SemiAngle());
  const double sb = da.Dot(db) * std::tan(kb.SemiAngle());
  if (std::abs(ta - sb) > kAngleTol) return TopoDS_Face();
  const double rb0 =
      kb.RefRadius() + gp_Vec(kb.Location(), ka.Location()).Dot(gp_Vec(db)) * std::tan(kb.SemiAngle());
  const double r = (ka.RefRadius() + rb0) / 2;
  if (std::abs(ka.RefRadius() - rb0) <= kAxisTol || r <= kAxisTol) return TopoDS_Face();
  double z0, z1, u0, u1;
  if (!commonRange(a, b, ka.Location(), da, &z0, &z1)) return TopoDS_Face();
  turnOf(a, &u0, &u1);
  // The cone's v runs along its generator: z = v cos(a).
  const double c = std::cos(ka.SemiAngle());
  gp_Cone mid(ka.Position(), ka.SemiAngle(), r);
  return BRepBuilderAPI_MakeFace(mid, u0, u1, z0 / c, z1 / c).Face();
}

}  // namespace

extern "C" {

PK_ERROR_code_t PK_FACE_create_neutral_sheet(PK_ENTITY_t face, PK_ENTITY_t other, double value,
                                             PK_ENTITY_t* sheet) {
  (void)value;
  NOXK_PK_ENTRY("PK_FACE_create_neutral_sheet", true, [&]() -> int {
    if (!sheet) return KERR_null_argument;
    *sheet = 0;
    Session& s = Session::get();
    noxk::FaceSet fa, fb;
    if (int code = noxk::readFaces(s, {face}, &fa)) return code;
    if (int code = noxk::readFaces(s, {other}, &fb)) return code;
    const TopoDS_Face a = TopoDS::Face(fa.faces[0]), b = TopoDS::Face(fb.faces[0]);
    Handle(Geom_Surface) sa = surfaceOf(a), sb = surfaceOf(b);
    if (sa.IsNull() || sb.IsNull()) return KERR_no_geometry;
    TopoDS_Face mid;
    auto pa = Handle(Geom_Plane)::DownCast(sa), pb = Handle(Geom_Plane)::DownCast(sb);
    auto ca = Handle(Geom_CylindricalSurface)::DownCast(sa);
    auto cb = Handle(Geom_CylindricalSurface)::DownCast(sb);
    auto ka = Handle(Geom_ConicalSurface)::DownCast(sa);
    auto kb = Handle(Geom_ConicalSurface)::DownCast(sb);
    if (!pa.IsNull() && !pb.IsNull()) mid = midPlane(a, b, pa->Pln(), pb->Pln());
    if (!ca.IsNull() && !cb.IsNull()) mid = midCylinder(a, b, ca->Cylinder(), cb->Cylinder());
    if (!ka.IsNull() && !kb.IsNull()) mid = midCone(a, b, ka->Cone(), kb->Cone());
    if (mid.IsNull()) return KERR_no_neutral_sheet;
    TopoDS_Shell shell;
    BRep_Builder builder;
    builder.MakeShell(shell);
    builder.Add(shell, mid);
    *sheet = noxk::makeBody(s, shell, TOKEN_BODY_sheet);
    return KERR_ok;
  });
}

}  // extern "C"
