// Readers and evaluators of curves in six-letter form; geometric equality and
// single-entity deletion.
#include "kernel/src/core/Entry.h"
#include "kernel/src/curve/CurvePayload.h"

#include <Geom_Circle.hxx>
#include <Geom_Ellipse.hxx>
#include <Geom_Line.hxx>
#include <Geom_TrimmedCurve.hxx>

#include <algorithm>
#include <cmath>

using noxk::CurvePayload;
using noxk::Session;

namespace {

void put3(double* out, const gp_XYZ& v) {
  out[0] = v.X();
  out[1] = v.Y();
  out[2] = v.Z();
}

// Fills nine doubles: location, main direction, X direction. The Y direction is left out because
// it is the cross product of the other two.
void putFrame(double* out, const gp_Ax2& frame) {
  put3(out, frame.Location().XYZ());
  put3(out + 3, frame.Direction().XYZ());
  put3(out + 6, frame.XDirection().XYZ());
}

}  // namespace

extern "C" {

void ENCUPA(const PK_ENTITY_t* curve, double* range, int* forms, int* further, int* ifail) {
  NOXK_KI_ENTRY("ENCUPA", ifail, true, [&]() -> int {
    if (!further) return KERR_null_argument;
    *further = 0;
    if (!curve || !range || !forms) return KERR_null_argument;
    int code = KERR_ok;
    CurvePayload* c = noxk::findCurve(Session::get(), *curve, &code);
    if (!c) return code;
    // Periodicity and closure are reported apart, since a curve can end where it starts without
    // being periodic.
    noxk::curveRange(*c, &range[0], &range[1]);
    forms[0] = noxk::isPeriodicCurve(*c) ? TOKEN_FORM_periodic : TOKEN_FORM_not_periodic;
    forms[1] = noxk::isClosedCurve(*c) ? TOKEN_FORM_closed : TOKEN_FORM_open;
    return KERR_ok;
  });
}

void OUTCUR(const PK_ENTITY_t* curve, int* type, double* data, int* ifail) {
  NOXK_KI_ENTRY("OUTCUR", ifail, true, [&]() -> int {
    if (!curve || !type || !data) return KERR_null_argument;
    int code = KERR_ok;
    noxk::Entity* e = nullptr;
    CurvePayload* c = noxk::findCurve(Session::get(), *curve, &code, &e);
    if (!c) return code;
    *type = e->cls;
    // The caller's array must hold KCURVE_OUTCUR_SIZE doubles whatever the kind of curve. Clearing
    // it first means that slots a kind does not use read as zero, and a curve that matches none of
    // the casts below yields its class and zeros only.
    std::fill(data, data + KCURVE_OUTCUR_SIZE, 0.0);
    if (auto line = Handle(Geom_Line)::DownCast(c->geom)) {
      put3(data, line->Position().Location().XYZ());
      put3(data + 3, line->Position().Direction().XYZ());
    } else if (auto circle = Handle(Geom_Circle)::DownCast(c->geom)) {
      // A circle uses slots 0 to 8 for the frame and 9 for the radius.
      putFrame(data, circle->Position());
      data[9] = circle->Radius();
    } else if (auto ellipse = Handle(Geom_Ellipse)::DownCast(c->geom)) {
      // An ellipse has its Y direction in slots 9 to 11, so the radii move to 12 and 13 and slot 9
      // does not mean what it does for a circle.
      putFrame(data, ellipse->Position());
      put3(data + 9, ellipse->Position().YDirection().XYZ());
      data[12] = ellipse->MajorRadius();
      data[13] = ellipse->MinorRadius();
    }
    return KERR_ok;
  });
}

void OUTRCU(const PK_ENTITY_t* trimmed, PK_ENTITY_t* base, double* start, double* end,
            double* params, int* ifail) {
  NOXK_KI_ENTRY("OUTRCU", ifail, true, [&]() -> int {
    if (!base) return KERR_null_argument;
    *base = 0;
    if (!trimmed || !start || !end || !params) return KERR_null_argument;
    int code = KERR_ok;
    CurvePayload* c = noxk::findCurve(Session::get(), *trimmed, &code);
    if (!c) return code;
    // The flag is tested before the cast, because the lines below use the trimmed geometry without
    // a null test.
    if (!c->trimmed) return KERR_wrong_class;
    auto tc = Handle(Geom_TrimmedCurve)::DownCast(c->geom);
    *base = c->base;
    put3(start, tc->StartPoint().XYZ());
    put3(end, tc->EndPoint().XYZ());
    // The parameters are those stored in the payload, while the end points are worked out from the
    // geometry.
    params[0] = c->t0;
    params[1] = c->t1;
    return KERR_ok;
  });
}

void ENPOPC(const PK_ENTITY_t* curve, const double* t, const int* nderiv, double* values,
            int* ifail) {
  NOXK_KI_ENTRY("ENPOPC", ifail, true, [&]() -> int {
    if (!curve || !t || !nderiv || !values) return KERR_null_argument;
    int code = KERR_ok;
    CurvePayload* c = noxk::findCurve(Session::get(), *curve, &code);
    if (!c) return code;
    // Derivatives up to the third are served. The curve is looked up first, so a bad tag is
    // reported ahead of a bad count or parameter.
    if (*nderiv < 0 || *nderiv > 3 || !std::isfinite(*t)) return KERR_bad_argument;
    noxk::evaluate(c->geom, *t, *nderiv, values);
    return KERR_ok;
  });
}

void ENPAPC(const PK_ENTITY_t* curve, const double* point, double* t, int* ifail) {
  NOXK_KI_ENTRY("ENPAPC", ifail, true, [&]() -> int {
    if (!curve || !point || !t) return KERR_null_argument;
    int code = KERR_ok;
    CurvePayload* c = noxk::findCurve(Session::get(), *curve, &code);
    if (!c) return code;
    if (!std::isfinite(point[0]) || !std::isfinite(point[1]) || !std::isfinite(point[2]))
      return KERR_bad_argument;
    // The result goes through a local, so the caller's parameter is left untouched when no
    // parameter is found.
    double u = 0.0;
    code = noxk::curveParameter(*c, gp_Pnt(point[0], point[1], point[2]), &u);
    if (code == KERR_ok) *t = u;
    return code;
  });
}

void ENEQGE(const PK_ENTITY_t* first, const PK_ENTITY_t* second, int* same, int* ifail) {
  NOXK_KI_ENTRY("ENEQGE", ifail, true, [&]() -> int {
    if (!first || !second || !same) return KERR_null_argument;
    Session& s = Session::get();
    // Entities of any class are looked up here, so that an unknown tag and a tag of the wrong
    // class give different codes.
    noxk::Entity* a = s.entities().find(*first);
    noxk::Entity* b = s.entities().find(*second);
    if (!a || !b) return KERR_bad_tag;
    // The comparison is a call on the first entity's payload, so that one has to exist. The second
    // is handed over whole and may be another class of geometry.
    if (!a->data || !noxk::isKindOf(a->cls, PK_CLASS_geometry) ||
        !noxk::isKindOf(b->cls, PK_CLASS_geometry))
      return KERR_wrong_class;
    bool equal = false;
    int code = a->data->sameGeometry(s, *a, *b, &equal);
    // The answer is written only on success; after an error the caller's value is what it was
    // before.
    if (code == KERR_ok) *same = equal ? 1 : 0;
    return code;
  });
}

void DELSEN(const PK_ENTITY_t* entity, int* ifail) {
  NOXK_KI_ENTRY("DELSEN", ifail, true, [&]() -> int {
    if (!entity) return KERR_null_argument;
    Session& s = Session::get();
    noxk::Entity* e = s.entities().find(*entity);
    if (!e) return KERR_bad_tag;
    if (!noxk::isKindOf(e->cls, PK_CLASS_geometry)) return KERR_wrong_class;
    // The flag has to be set before destroy, after which the payload can no longer be reached. For
    // geometry that is not a curve the cast gives null and nothing is set.
    if (auto* c = e->as<CurvePayload>()) c->keepBase = true;
    s.entities().destroy(s, *entity);
    return KERR_ok;
  });
}

}  // extern "C"
