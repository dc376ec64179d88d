// PK_FACE_make_blend: a constant-radius blend of two faces that are swept
// along one direction. Along that direction nothing changes, so the rolling
// ball's centre line is found in one section: the centre lies on the offset
// of each face's profile by the radius on the blend's side, and the blend is
// the cylinder about the line where the two offsets cross.
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <GeomAPI.hxx>
#include <GeomAPI_ProjectPointOnSurf.hxx>
#include <GeomLProp_SLProps.hxx>
#include <Geom2dAPI_InterCurveCurve.hxx>
#include <Geom2d_OffsetCurve.hxx>
#include <Geom_CylindricalSurface.hxx>
#include <Geom_Plane.hxx>
#include <Geom_RectangularTrimmedSurface.hxx>
#include <Geom_SurfaceOfLinearExtrusion.hxx>
#include <Geom_TrimmedCurve.hxx>
#include <IntRes2d_IntersectionPoint.hxx>
#include <Precision.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Edge.hxx>
#include <TopoDS_Shell.hxx>
#include <TopoDS_Vertex.hxx>
#include <gp_Ax3.hxx>
#include <gp_Pln.hxx>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "kernel/api/pk_blend.h"
#include "kernel/src/body/BodyPayload.h"
#include "kernel/src/body/FaceAccess.h"
#include "kernel/src/core/Entry.h"
#include "kernel/src/core/InputChecks.h"
#include "kernel/src/core/Memory.h"

using noxk::Session;

namespace {

// Sines of angles below this make two directions one (and a profile normal
// to the sweep).
constexpr double kParallel = 1e-9;
// Heights along the sweep this close are one: a profile lies at one height
// to OCCT's confusion, and the blend needs more than this to stand on.
constexpr double kHeight = 1e-7;  // Precision::Confusion()
// Parameters of a contact this far outside a profile's range are still on it
// (the intersector's own slack); beyond, the ball misses the face.
constexpr double kParamSlack = 1e-9;

Handle(Geom_Surface) surfaceOf(const TopoDS_Face& face) {
  Handle(Geom_Surface) g = BRep_Tool::Surface(face);
  while (!g.IsNull() && g->IsKind(STANDARD_TYPE(Geom_RectangularTrimmedSurface)))
    g = Handle(Geom_RectangularTrimmedSurface)::DownCast(g)->BasisSurface();
  return g;
}

// The direction a surface is swept along (false for a plane, which holds
// every direction normal to *normal).
enum class Sweep { along, plane, none };
Sweep sweepOf(const Handle(Geom_Surface)& g, gp_Dir* dir) {
  if (auto ex = Handle(Geom_SurfaceOfLinearExtrusion)::DownCast(g)) {
    *dir = ex->Direction();
    return Sweep::along;
  }
  if (auto cy = Handle(Geom_CylindricalSurface)::DownCast(g)) {
    *dir = cy->Axis().Direction();
    return Sweep::along;
  }
  if (auto pl = Handle(Geom_Plane)::DownCast(g)) {
    *dir = pl->Axis().Direction();
    return Sweep::plane;
  }
  return Sweep::none;
}

// The common sweep direction of the two surfaces; false when there is none.
bool commonDirection(const Handle(Geom_Surface)& a, const Handle(Geom_Surface)& b, gp_Dir* d) {
  gp_Dir da, db;
  const Sweep sa = sweepOf(a, &da), sb = sweepOf(b, &db);
  if (sa == Sweep::none || sb == Sweep::none) return false;
  if (sa == Sweep::plane && sb == Sweep::plane) {
    const gp_Vec c = gp_Vec(da).Crossed(gp_Vec(db));
    if (c.Magnitude() < kParallel) return false;
    *d = gp_Dir(c);
    return true;
  }
  if (sa == Sweep::along && sb == Sweep::along) {
    if (gp_Vec(da).Crossed(gp_Vec(db)).Magnitude() >= kParallel) return false;
    *d = da;
    return true;
  }
  const gp_Dir along = sa == Sweep::along ? da : db;
  const gp_Dir normal = sa == Sweep::plane ? da : db;
  if (std::fabs(along.Dot(normal)) >= kParallel) return false;
  *d = along;
  return true;
}

// One face seen in the section normal to the sweep.
struct Wall {
  Handle(Geom_Curve) profile;  // an edge's curve at one height, as the face places it
  double t0 = 0.0, t1 = 0.0;   // the edge's range on it
  double height = 0.0;         // of the profile along the sweep
  double low = 0.0, high = 0.0;  // heights the face spans
  bool normalLeft = false;     // the face's normal points to d x tangent
};

double heightOf(const gp_Pnt& p, const gp_Dir& d) { return gp_Vec(p.XYZ()).Dot(gp_Vec(d)); }

// The lowest edge of the face lying in a plane normal to d, the face's
// height span and the side its normal points to; false when it has none.
bool wallOf(const TopoDS_Face& face, const gp_Dir& d, Wall* w) {
  w->low = std::numeric_limits<double>::max();
  w->high = -w->low;
  for (TopExp_Explorer ex(face, TopAbs_VERTEX); ex.More(); ex.Next()) {
    const double h = heightOf(BRep_Tool::Pnt(TopoDS::Vertex(ex.Current())), d);
    w->low = std::min(w->low, h);
    w->high = std::max(w->high, h);
  }
  bool found = false;
  for (TopExp_Explorer ex(face, TopAbs_EDGE); ex.More(); ex.Next()) {
    const TopoDS_Edge& e = TopoDS::Edge(ex.Current());
    if (BRep_Tool::Degenerated(e)) continue;
    double f = 0.0, l = 0.0;
    Handle(Geom_Curve) c = BRep_Tool::Curve(e, f, l);  // located
    if (c.IsNull() || l - f <= Precision::PConfusion()) continue;
    const double h = heightOf(c->Value(f), d);
    bool flat = true;
    for (int k = 0; k <= 4 && flat; ++k) {
      gp_Pnt p;
      gp_Vec t;
      c->D1(f + (l - f) * k / 4.0, p, t);
      flat = std::fabs(heightOf(p, d) - h) <= kHeight &&
             (t.Magnitude() < gp::Resolution() ||
              std::fabs(t.Normalized().Dot(gp_Vec(d))) < kParallel);
    }
    if (!flat || (found && h >= w->height)) continue;
    found = true;
    w->profile = c;
    w->t0 = f;
    w->t1 = l;
    w->height = h;
  }
  if (!found) return false;
  // The face's normal at the middle of the profile, against the section's
  // left. A face swept along d keeps its normal on one side of its profile.
  const double tm = 0.5 * (w->t0 + w->t1);
  gp_Pnt p;
  gp_Vec t;
  w->profile->D1(tm, p, t);
  const Handle(Geom_Surface) s = surfaceOf(face);
  GeomAPI_ProjectPointOnSurf proj(p, s);
  if (!proj.IsDone() || proj.NbPoints() == 0) return false;
  double u = 0.0, v = 0.0;
  proj.LowerDistanceParameters(u, v);
  GeomLProp_SLProps props(s, u, v, 1, Precision::Confusion());
  if (!props.IsNormalDefined() || t.Magnitude() < gp::Resolution()) return false;
  gp_Vec n(props.Normal());
  if (face.Orientation() == TopAbs_REVERSED) n.Reverse();
  const double side = n.Dot(gp_Vec(d).Crossed(t.Normalized()));
  if (std::fabs(side) < kParallel) return false;
  w->normalLeft = side > 0.0;
  return true;
}

// The wall's profile as a curve of the section plane, over its range.
Handle(Geom2d_Curve) sectionOf(const Wall& w, const gp_Pln& section, const gp_Dir& d) {
  const double shift = heightOf(section.Location(), d) - w.height;
  Handle(Geom_Curve) moved = Handle(Geom_Curve)::DownCast(w.profile->Translated(
      gp_Pnt(0.0, 0.0, 0.0), gp_Pnt(gp_Vec(d).Multiplied(shift).XYZ())));
  Handle(Geom_TrimmedCurve) piece = new Geom_TrimmedCurve(moved, w.t0, w.t1);
  return GeomAPI::To2d(piece, section);
}

struct Contact {
  double u1 = 0.0, u2 = 0.0;
  gp_Pnt2d centre;
};

// Newton steps on offset1(u1) = offset2(u2), from the intersector's answer,
// so that the contacts are as exact as the curves.
void polish(const Handle(Geom2d_Curve)& a, const Handle(Geom2d_Curve)& b, Contact* c) {
  for (int it = 0; it < 8; ++it) {
    gp_Pnt2d pa, pb;
    gp_Vec2d va, vb;
    a->D1(c->u1, pa, va);
    b->D1(c->u2, pb, vb);
    const gp_Vec2d f(pb, pa);
    if (f.Magnitude() < 1e-15) break;
    // Solve va du1 - vb du2 = -f.
    const double det = -va.X() * vb.Y() + vb.X() * va.Y();
    if (std::fabs(det) < 1e-14) break;
    const double du1 = (-f.X() * -vb.Y() + vb.X() * -f.Y()) / det;
    const double du2 = (va.X() * -f.Y() - va.Y() * -f.X()) / det;
    c->u1 += du1;
    c->u2 += du2;
  }
  c->centre = a->Value(c->u1);
}

}  // namespace

extern "C" {

PK_ERROR_code_t PK_FACE_make_blend(int n_faces1, const PK_ENTITY_t* faces1, int n_faces2,
                                   const PK_ENTITY_t* faces2, PK_LOGICAL_t sense1,
                                   PK_LOGICAL_t sense2, const PK_FACE_make_blend_o_t* options,
                                   int* n_sheets, PK_ENTITY_t** sheets, int* n_faces,
                                   PK_ENTITY_t** blend_faces, int* status) {
  NOXK_PK_ENTRY("PK_FACE_make_blend", true, [&]() -> int {
    if (!n_sheets || !sheets || !n_faces || !blend_faces || !status) return KERR_null_argument;
    *n_sheets = *n_faces = 0;
    *sheets = *blend_faces = nullptr;
    *status = BLEND_status_no_solution;
    if (!faces1 || !faces2 || !options) return KERR_null_argument;
    if (options->o_t_version != 2 || options->shape != BLEND_shape_rolling_ball ||
        n_faces1 != 1 || n_faces2 != 1)
      return KERR_bad_argument;
    const double r = options->radius;
    if (!noxk::validRadius(r)) return KERR_bad_argument;
    if (r > KMODEL_size_box) return KERR_beyond_size_box;
    if (int code = noxk::pointCode(options->help_point)) return code;
    noxk::FaceRef fa, fb;
    if (int code = noxk::findFace(faces1[0], &fa)) return code;
    if (int code = noxk::findFace(faces2[0], &fb)) return code;
    const TopoDS_Face faceA = fa.shape(), faceB = fb.shape();
    const Handle(Geom_Surface) sa = surfaceOf(faceA), sb = surfaceOf(faceB);
    if (sa.IsNull() || sb.IsNull()) return KERR_geometry_failure;
    gp_Dir d;
    if (!commonDirection(sa, sb, &d)) return KERR_geometry_failure;
    Wall wa, wb;
    if (!wallOf(faceA, d, &wa) || !wallOf(faceB, d, &wb)) return KERR_geometry_failure;

    // The section through the help point; its frame is right-handed about d,
    // so the section's left of a tangent t is d x t.
    const gp_Pnt help(options->help_point[0], options->help_point[1], options->help_point[2]);
    const gp_Pln section(gp_Ax3(help, d));
    const Handle(Geom2d_Curve) ca = sectionOf(wa, section, d), cb = sectionOf(wb, section, d);
    if (ca.IsNull() || cb.IsNull()) return KERR_geometry_failure;
    // Sense 1 puts the ball against the face's normal. OCCT offsets a 2-D
    // curve to its right for a positive distance.
    const bool leftA = wa.normalLeft != (sense1 != 0);
    const bool leftB = wb.normalLeft != (sense2 != 0);
    Handle(Geom2d_Curve) oa = new Geom2d_OffsetCurve(ca, leftA ? -r : r);
    Handle(Geom2d_Curve) ob = new Geom2d_OffsetCurve(cb, leftB ? -r : r);
    const double tol = options->have_tolerance && options->tolerance > 0.0
                           ? std::max(options->tolerance, 1e-12)
                           : Precision::Confusion();
    Geom2dAPI_InterCurveCurve inter(oa, ob, tol);
    std::vector<Contact> found;
    for (int i = 1; i <= inter.NbPoints(); ++i) {
      const IntRes2d_IntersectionPoint& ip = inter.Intersector().Point(i);
      Contact c;
      c.u1 = ip.ParamOnFirst();
      c.u2 = ip.ParamOnSecond();
      polish(oa, ob, &c);
      if (c.u1 < oa->FirstParameter() - kParamSlack || c.u1 > oa->LastParameter() + kParamSlack ||
          c.u2 < ob->FirstParameter() - kParamSlack || c.u2 > ob->LastParameter() + kParamSlack)
        continue;
      found.push_back(c);
    }
    const double low = std::max(wa.low, wb.low), high = std::min(wa.high, wb.high);
    if (found.empty() || high - low <= kHeight) return KERR_ok;
    const gp_Pnt2d origin(0.0, 0.0);  // the help point
    const Contact best = *std::min_element(
        found.begin(), found.end(), [&](const Contact& x, const Contact& y) {
          return x.centre.Distance(origin) < y.centre.Distance(origin);
        });

    // The shortest arc between the contacts, run counter-clockwise about d.
    const gp_Vec2d toA(best.centre, ca->Value(best.u1)), toB(best.centre, cb->Value(best.u2));
    const double turn = std::atan2(toA.Crossed(toB), toA.Dot(toB));
    if (std::fabs(turn) < Precision::Angular()) return KERR_ok;
    const gp_Ax3& frame = section.Position();
    auto in3d = [&](const gp_Vec2d& v) {
      return gp_Vec(frame.XDirection()).Multiplied(v.X()) +
             gp_Vec(frame.YDirection()).Multiplied(v.Y());
    };
    const gp_Pnt centre =
        help.Translated(in3d(gp_Vec2d(best.centre.X(), best.centre.Y())));
    const gp_Dir start(in3d(turn > 0.0 ? toA : toB));
    Handle(Geom_CylindricalSurface) cyl =
        new Geom_CylindricalSurface(gp_Ax3(centre, d, start), r);
    const double h0 = heightOf(help, d);
    BRepBuilderAPI_MakeFace mf(cyl, 0.0, std::fabs(turn), low - h0, high - h0,
                               Precision::Confusion());
    if (!mf.IsDone()) return KERR_geometry_failure;
    TopoDS_Shell shell;
    BRep_Builder builder;
    builder.MakeShell(shell);
    builder.Add(shell, mf.Face());

    Session& s = Session::get();
    const int body = noxk::makeBody(s, shell, TOKEN_BODY_sheet);
    PK_ENTITY_t* outSheets = nullptr;
    try {
      int code = KERR_ok;
      noxk::BodyPayload* bp = noxk::findBody(s, body, &code);
      const int face = noxk::subEntityTagAt(s, body, *bp, PK_CLASS_face, 0);
      outSheets = noxk::newCallerArray<PK_ENTITY_t>(1);
      outSheets[0] = body;
      PK_ENTITY_t* outFaces = noxk::newCallerArray<PK_ENTITY_t>(1);
      outFaces[0] = face;
      *sheets = outSheets;
      *blend_faces = outFaces;
    } catch (...) {
      if (outSheets) noxk::releaseCallerArray(outSheets);
      s.entities().destroy(s, body);
      throw;
    }
    *n_sheets = *n_faces = 1;
    *status = BLEND_status_made;
    return KERR_ok;
  });
}

}  // extern "C"
