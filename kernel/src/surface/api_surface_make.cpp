// Makers of planes, cylinders, cones, spheres, tori, extruded, offset and
// revolved surfaces.
#include "kernel/src/core/InputChecks.h"
#include "kernel/src/core/Entry.h"
#include "kernel/src/curve/CurvePayload.h"
#include "kernel/src/lists/ListPayload.h"
#include "kernel/src/surface/SurfacePayload.h"
#include "kernel/src/transform/EntityBox.h"

#include <Geom_ConicalSurface.hxx>
#include <Geom_CylindricalSurface.hxx>
#include <Geom_OffsetSurface.hxx>
#include <Geom_Plane.hxx>
#include <Geom_SphericalSurface.hxx>
#include <Geom_SurfaceOfLinearExtrusion.hxx>
#include <Geom_SurfaceOfRevolution.hxx>
#include <Geom_ToroidalSurface.hxx>
#include <Precision.hxx>
#include <gp_Ax3.hxx>

#include <cmath>

using noxk::Session;

using noxk::direction;
using noxk::finite3;
using noxk::validRadius;

namespace {

// In radians. The same margin keeps a cone's half angle off 0 and off a right angle, and decides
// when a revolved range is too thin or as good as a whole turn.
constexpr double kAngleMargin = 1e-9;
constexpr double kTurn = 2.0 * M_PI;


// Reads three doubles unchecked, so callers first test the pointer for null and the values with
// finite3.
gp_Pnt point(const double* v) { return gp_Pnt(v[0], v[1], v[2]); }

// The geometry of a curve entity, copied so that the new surface does not
// follow later changes of the curve.
int profileCopy(Session& s, int tag, Handle(Geom_Curve)* out) {
  int code = KERR_ok;
  noxk::CurvePayload* c = noxk::findCurve(s, tag, &code);
  // The code findCurve left goes back unchanged, and out stays as the caller had it.
  if (!c) return code;
  *out = Handle(Geom_Curve)::DownCast(c->geom->Copy());
  return KERR_ok;
}

}  // namespace

extern "C" {

// The makers below share this order of checks: the output pointer, clearing the output to 0, the
// input pointers, then what they point at. A call refused after the clearing leaves the null tag
// rather than a stale one. The plane is returned without the keepInSizeBox step that ends the
// other makers.
void CRPLSU(const double* root, const double* normal, PK_SURF_t* plane, int* ifail) {
  NOXK_KI_ENTRY("CRPLSU", ifail, true, [&]() -> int {
    if (!plane) return KERR_null_argument;
    *plane = 0;
    if (!root || !normal) return KERR_null_argument;
    gp_Dir n;
    // direction fills n as it checks the vector, so n may be used only once this line has passed.
    if (!finite3(root) || !direction(normal, &n)) return KERR_bad_argument;
    if (int code = noxk::pointCode(root)) return code;
    *plane = noxk::newSurfaceEntity(Session::get(), new Geom_Plane(gp_Ax3(point(root), n)));
    return KERR_ok;
  });
}

void CRCYSU(const double* p, const double* axis, const double* radius, PK_SURF_t* cylinder,
            int* ifail) {
  NOXK_KI_ENTRY("CRCYSU", ifail, true, [&]() -> int {
    if (!cylinder) return KERR_null_argument;
    *cylinder = 0;
    if (!p || !axis || !radius) return KERR_null_argument;
    gp_Dir a;
    if (!finite3(p) || !direction(axis, &a) || !validRadius(*radius)) return KERR_bad_argument;
    if (int code = noxk::firstFailure({noxk::pointCode(p), noxk::radiusCode(*radius)}))
      return code;
    *cylinder = noxk::newSurfaceEntity(
        Session::get(), new Geom_CylindricalSurface(gp_Ax3(point(p), a), *radius));
    // The entity already exists here, so the check gets the address of its tag, and its code
    // becomes the result of the call.
    return noxk::keepInSizeBox(Session::get(), cylinder);
  });
}

// The radius is the one at p, and the section widens along the axis by the tangent of the half
// angle: radius 2 with a half angle of pi/4 gives radius 3 one unit further on. The half angle
// must lie strictly between a cylinder (0) and a plane (pi/2), where OCCT has no cone to build.
void CRCOSU(const double* p, const double* axis, const double* radius, const double* halfAngle,
            PK_SURF_t* cone, int* ifail) {
  NOXK_KI_ENTRY("CRCOSU", ifail, true, [&]() -> int {
    if (!cone) return KERR_null_argument;
    *cone = 0;
    if (!p || !axis || !radius || !halfAngle) return KERR_null_argument;
    gp_Dir a;
    // A cone of radius 0 at its origin has its apex there: allowed.
    if (!finite3(p) || !direction(axis, &a) || !std::isfinite(*radius) || *radius < 0.0 ||
        !std::isfinite(*halfAngle) || *halfAngle < kAngleMargin ||
        *halfAngle > M_PI / 2 - kAngleMargin)
      return KERR_bad_argument;
    if (int code = noxk::firstFailure({noxk::pointCode(p), noxk::valueCode(*radius)}))
      return code;
    *cone = noxk::newSurfaceEntity(
        Session::get(), new Geom_ConicalSurface(gp_Ax3(point(p), a), *halfAngle, *radius));
    return noxk::keepInSizeBox(Session::get(), cone);
  });
}

// There is no axis argument: the poles always lie along the global Z direction from the centre.
void CRSPSU(const double* centre, const double* radius, PK_SURF_t* sphere, int* ifail) {
  NOXK_KI_ENTRY("CRSPSU", ifail, true, [&]() -> int {
    if (!sphere) return KERR_null_argument;
    *sphere = 0;
    if (!centre || !radius) return KERR_null_argument;
    if (!finite3(centre) || !validRadius(*radius)) return KERR_bad_argument;
    if (int code = noxk::firstFailure({noxk::pointCode(centre), noxk::radiusCode(*radius)}))
      return code;
    *sphere = noxk::newSurfaceEntity(
        Session::get(), new Geom_SphericalSurface(gp_Ax3(point(centre), gp::DZ()), *radius));
    return noxk::keepInSizeBox(Session::get(), sphere);
  });
}

void CRTOSU(const double* centre, const double* axis, const double* major, const double* minor,
            PK_SURF_t* torus, int* ifail) {
  NOXK_KI_ENTRY("CRTOSU", ifail, true, [&]() -> int {
    if (!torus) return KERR_null_argument;
    *torus = 0;
    if (!centre || !axis || !major || !minor) return KERR_null_argument;
    gp_Dir a;
    // Equal radii pass, so 3 and 3 make a torus that touches itself at the centre, while major 3
    // with minor 4 would cross itself and is refused.
    if (!finite3(centre) || !direction(axis, &a) || !validRadius(*major) ||
        !validRadius(*minor) || *minor > *major)
      return KERR_bad_argument;
    // Only the major radius is tested here, as the minor one is already known not to exceed it.
    if (int code = noxk::firstFailure({noxk::pointCode(centre), noxk::radiusCode(*major)}))
      return code;
    *torus = noxk::newSurfaceEntity(
        Session::get(), new Geom_ToroidalSurface(gp_Ax3(point(centre), a), *major, *minor));
    return noxk::keepInSizeBox(Session::get(), torus);
  });
}

// Sweeps a copy of the profile along dir without end in both senses. Only the direction counts,
// not the length of dir, since gp_Dir holds a unit vector.
void CREXSU(const PK_ENTITY_t* profile, const double* dir, const int* flag, PK_SURF_t* surface,
            int* ifail) {
  NOXK_KI_ENTRY("CREXSU", ifail, true, [&]() -> int {
    if (!surface) return KERR_null_argument;
    *surface = 0;
    if (!profile || !dir || !flag) return KERR_null_argument;
    Session& s = Session::get();
    Handle(Geom_Curve) c;
    int code = profileCopy(s, *profile, &c);
    if (code != KERR_ok) return code;
    gp_Dir d;
    // The profile has been looked up by now, so a bad profile tag is reported ahead of a bad
    // direction or a flag other than 0.
    if (!direction(dir, &d) || *flag != 0) return KERR_bad_argument;
    *surface = noxk::newSurfaceEntity(s, new Geom_SurfaceOfLinearExtrusion(c, d));
    return noxk::keepInSizeBox(s, surface);
  });
}

void CROFSU(const PK_SURF_t* base, const double* distance, PK_SURF_t* offset, int* ifail) {
  NOXK_KI_ENTRY("CROFSU", ifail, true, [&]() -> int {
    if (!offset) return KERR_null_argument;
    *offset = 0;
    if (!base || !distance) return KERR_null_argument;
    Session& s = Session::get();
    int code = KERR_ok;
    noxk::SurfacePayload* b = noxk::findSurface(s, *base, &code);
    if (!b) return code;
    if (int bad = noxk::valueCode(*distance)) return bad;
    // A part-turn revolved base would lose its range: not offered.
    if (b->uTrimmed) return KERR_geometry_failure;
    // The offset follows the surface normal, which needs continuous first derivatives. In OCCT's
    // ordering both C0 and G1 come before C1, so both are refused.
    if (b->geom->Continuity() < GeomAbs_C1) return KERR_geometry_failure;
    // The constructor copies the base.
    *offset = noxk::newSurfaceEntity(s, new Geom_OffsetSurface(b->geom, *distance));
    return noxk::keepInSizeBox(s, offset);
  });
}

void CRRVSU(const PK_ENTITY_t* profile, const double* p, const double* dir, const int* nopts,
            const int* tokens, const PK_ENTITY_t* list, PK_SURF_t* surface, int* ifail) {
  NOXK_KI_ENTRY("CRRVSU", ifail, true, [&]() -> int {
    if (!surface) return KERR_null_argument;
    *surface = 0;
    if (!profile || !p || !dir || !nopts || !list) return KERR_null_argument;
    // The count is checked before tokens, which may be null only when there are no options to
    // read.
    if (*nopts < 0) return KERR_bad_argument;
    if (*nopts > 0 && !tokens) return KERR_null_argument;
    Session& s = Session::get();
    Handle(Geom_Curve) c;
    int code = profileCopy(s, *profile, &c);
    if (code != KERR_ok) return code;
    // The null tag stands for an empty list.
    noxk::ListPayload* l = nullptr;
    if (*list != 0) {
      l = noxk::findList(s, *list, LIST_TYPE_real, &code);
      if (!l) return code;
    }
    // No list and an empty list both count as zero values from here on.
    const int values = l ? l->size() : 0;
    gp_Dir d;
    if (!finite3(p) || !direction(dir, &d)) return KERR_bad_argument;
    if (int bad = noxk::pointCode(p)) return bad;
    bool full = false, ranged = false;
    // Order and repeats of tokens make no difference, but one unknown token refuses the call.
    for (int i = 0; i < *nopts; ++i) {
      if (tokens[i] == KSURF_REV_full) full = true;
      else if (tokens[i] == KSURF_REV_range) ranged = true;
      else return KERR_bad_argument;
    }
    double r0 = 0.0, r1 = kTurn;
    // A full turn takes no values, and wins if both tokens are given. A range needs exactly two
    // values. With neither token the list must be empty, and the default 0 to kTurn stands.
    if (full) {
      if (values != 0) return KERR_bad_argument;
    } else if (ranged && values == 2) {
      r0 = l->reals[0];
      r1 = l->reals[1];
      // The difference test also refuses reversed ends: 2 to 1 gives -1, below the margin. The
      // ends themselves may lie anywhere, so 6 to 7 is a valid range across the seam.
      if (!std::isfinite(r0) || !std::isfinite(r1) || r1 - r0 < kAngleMargin ||
          r1 - r0 > kTurn + kAngleMargin)
        return KERR_bad_argument;
    } else if (ranged || values != 0) {
      return KERR_bad_argument;
    }
    *surface = noxk::newSurfaceEntity(s, new Geom_SurfaceOfRevolution(c, gp_Ax1(point(p), d)));
    // Geom_SurfaceOfRevolution covers the whole turn, so a part turn is kept beside it in the
    // payload. A range 0 to pi/2 is stored; 1 to 1 + 2 pi counts as the whole turn and its ends
    // are dropped.
    if (!full && ranged && r1 - r0 < kTurn - kAngleMargin) {
      auto* sp = s.entities().find(*surface)->as<noxk::SurfacePayload>();
      sp->uTrimmed = true;
      sp->u0 = r0;
      sp->u1 = r1;
    }
    // Comes after the range is stored, so the payload behind the tag is complete when it is
    // checked.
    return noxk::keepInSizeBox(s, surface);
  });
}

}  // extern "C"
