// Makers of lines, circles, ellipses and trimmed curves.
#include "kernel/src/core/InputChecks.h"
#include "kernel/src/core/Entry.h"
#include "kernel/src/curve/CurvePayload.h"

#include <Geom_Circle.hxx>
#include <Geom_Ellipse.hxx>
#include <Geom_Line.hxx>
#include <Precision.hxx>
#include <gp_Ax2.hxx>

#include <cmath>

using noxk::direction;
using noxk::finite3;
using noxk::Session;
using noxk::validRadius;

extern "C" {

// The gp_Dir keeps only the direction of dir, not its length, so the line's parameter is the
// distance from root.
void CRLICU(const double* root, const double* dir, PK_ENTITY_t* line, int* ifail) {
  NOXK_KI_ENTRY("CRLICU", ifail, true, [&]() -> int {
    // The output is tested ahead of the inputs so that it can be zeroed first: every later failure
    // then leaves the caller with 0 rather than a stale tag.
    if (!line) return KERR_null_argument;
    *line = 0;
    if (!root || !dir) return KERR_null_argument;
    gp_Dir d;
    if (!finite3(root) || !direction(dir, &d)) return KERR_bad_argument;
    *line = noxk::newCurveEntity(Session::get(),
                                 new Geom_Line(gp_Pnt(root[0], root[1], root[2]), d));
    return KERR_ok;
  });
}

void CRCICU(const double* centre, const double* normal, const double* radius,
            PK_ENTITY_t* circle, int* ifail) {
  NOXK_KI_ENTRY("CRCICU", ifail, true, [&]() -> int {
    if (!circle) return KERR_null_argument;
    *circle = 0;
    if (!centre || !normal || !radius) return KERR_null_argument;
    gp_Dir n;
    // The order matters: the null tests above must come first, as these checks read through the
    // pointers.
    if (!finite3(centre) || !direction(normal, &n) || !validRadius(*radius))
      return KERR_bad_argument;
    // gp_Ax2 picks the reference direction from the normal alone.
    gp_Ax2 frame(gp_Pnt(centre[0], centre[1], centre[2]), n);
    *circle = noxk::newCurveEntity(Session::get(), new Geom_Circle(frame, *radius));
    return KERR_ok;
  });
}

void CRELCU(const double* centre, const double* normal, const double* majorRadius,
            const double* majorDir, const double* minorRadius, PK_ENTITY_t* ellipse,
            int* ifail) {
  NOXK_KI_ENTRY("CRELCU", ifail, true, [&]() -> int {
    if (!ellipse) return KERR_null_argument;
    *ellipse = 0;
    if (!centre || !normal || !majorRadius || !majorDir || !minorRadius)
      return KERR_null_argument;
    gp_Dir n, x;
    // The minor radius is checked by itself and the major against it, so equal radii pass and a
    // major radius below the minor is refused, as Geom_Ellipse requires.
    if (!finite3(centre) || !direction(normal, &n) || !direction(majorDir, &x) ||
        !validRadius(*minorRadius) || !std::isfinite(*majorRadius) ||
        *majorRadius < *minorRadius)
      return KERR_bad_argument;
    // The major direction counts by its part normal to the axis.
    gp_XYZ inPlane = x.XYZ() - n.XYZ() * x.XYZ().Dot(n.XYZ());
    // Both vectors are of unit length, so this modulus is the sine of the angle between them. Near
    // zero the major direction runs along the axis and leaves nothing to normalize. For axis
    // (0,0,1) and direction (0.6,0,0.8) the rest is (0.6,0,0), which gp_Dir turns into (1,0,0).
    if (inPlane.Modulus() < 1e-9) return KERR_bad_argument;
    gp_Ax2 frame(gp_Pnt(centre[0], centre[1], centre[2]), n, gp_Dir(inPlane));
    *ellipse = noxk::newCurveEntity(Session::get(),
                                    new Geom_Ellipse(frame, *majorRadius, *minorRadius));
    return KERR_ok;
  });
}

void CRTRCU(const PK_ENTITY_t* curve, const double* t0, const double* t1,
            PK_ENTITY_t* trimmed, int* ifail) {
  NOXK_KI_ENTRY("CRTRCU", ifail, true, [&]() -> int {
    if (!trimmed) return KERR_null_argument;
    *trimmed = 0;
    if (!curve || !t0 || !t1) return KERR_null_argument;
    // The range values are not examined here; whatever code newTrimmedCurve returns goes to the
    // caller unchanged.
    return noxk::newTrimmedCurve(Session::get(), *curve, *t0, *t1, trimmed);
  });
}

// Only marks the trimmed curve as owner of its base; no geometry changes, and a repeated call has
// no further effect. A curve that is not trimmed is refused.
PK_ERROR_code_t NOXK_trimmed_curve_take_base(PK_ENTITY_t trimmed) {
  NOXK_PK_ENTRY("NOXK_trimmed_curve_take_base", true, [&]() -> int {
    int code = KERR_ok;
    noxk::CurvePayload* c = noxk::findCurve(Session::get(), trimmed, &code);
    if (!c) return code;
    if (!c->trimmed) return KERR_wrong_class;
    c->ownsBase = true;
    return KERR_ok;
  });
}

}  // extern "C"
