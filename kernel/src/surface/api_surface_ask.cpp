// Readers and evaluators of surfaces.
#include "kernel/src/core/Entry.h"
#include "kernel/src/lists/ListPayload.h"
#include "kernel/src/lists/MadeLists.h"
#include "kernel/src/surface/SurfaceForms.h"
#include "kernel/src/surface/SurfacePayload.h"

#include <GeomLProp_SLProps.hxx>
#include <Geom_ConicalSurface.hxx>
#include <Geom_CylindricalSurface.hxx>
#include <Geom_OffsetSurface.hxx>
#include <Geom_Plane.hxx>
#include <Geom_SphericalSurface.hxx>
#include <Geom_SurfaceOfLinearExtrusion.hxx>
#include <Geom_SurfaceOfRevolution.hxx>
#include <Geom_ToroidalSurface.hxx>
#include <Precision.hxx>

#include <cmath>
#include <memory>

using noxk::Session;
using noxk::SurfacePayload;

namespace {

void put3(double* out, const gp_XYZ& v) {
  out[0] = v.X();
  out[1] = v.Y();
  out[2] = v.Z();
}

bool finite2(const double* v) { return std::isfinite(v[0]) && std::isfinite(v[1]); }

// Curvature properties at (u, v); false where the normal is undefined.
bool curvatureAt(const SurfacePayload& p, double u, double v, GeomLProp_SLProps* props) {
  // props must have been built for derivatives up to order 2, as both callers do, since curvature
  // needs the second derivatives. It stays set to this point, so the callers read the values from
  // it afterwards.
  props->SetSurface(p.geom);
  props->SetParameters(u, v);
  return props->IsNormalDefined() && props->IsCurvatureDefined();
}

// Derivatives up to the third order from the D0..D3 evaluators: the
// general DN of an elementary surface is not used for the low orders (a
// cone's DN(0, 1) drops the axial part of the generator).
struct Derivs {
  gp_Pnt p;
  // Entries that the chosen evaluator does not fill stay zero vectors. d[0][0] is never filled,
  // which is why at(0, 0) answers from p instead.
  gp_Vec d[4][4];  // d[i][j]: i times by u, j times by v
  gp_Vec at(int i, int j) const { return i + j == 0 ? gp_Vec(p.XYZ()) : d[i][j]; }
};

// Calls the lowest evaluator that covers the total order asked for. Orders above 3 are treated as
// 3, so the caller has to fetch higher derivatives itself.
Derivs derivatives(const Handle(Geom_Surface)& g, double u, double v, int order) {
  Derivs r;
  if (order <= 0) {
    g->D0(u, v, r.p);
  } else if (order == 1) {
    g->D1(u, v, r.p, r.d[1][0], r.d[0][1]);
  } else if (order == 2) {
    g->D2(u, v, r.p, r.d[1][0], r.d[0][1], r.d[2][0], r.d[0][2], r.d[1][1]);
  } else {
    // OCCT returns the u-u-v derivative before the u-v-v one, hence d[2][1] ahead of d[1][2].
    g->D3(u, v, r.p, r.d[1][0], r.d[0][1], r.d[2][0], r.d[0][2], r.d[1][1], r.d[3][0],
          r.d[0][3], r.d[2][1], r.d[1][2]);
  }
  return r;
}

}  // namespace

extern "C" {

// Only the five elementary kinds fill the geometric outputs. For other classes just type and sense
// are written, and a radius that a kind does not have is left untouched, such as r2 for a
// cylinder.
void OUTSUR(const PK_SURF_t* surface, int* type, double* pt, double* dir, double* r1, double* r2,
            int* sense, int* ifail) {
  NOXK_KI_ENTRY("OUTSUR", ifail, true, [&]() -> int {
    if (!surface || !type || !pt || !dir || !r1 || !r2 || !sense) return KERR_null_argument;
    noxk::Entity* e = nullptr;
    int code = KERR_ok;
    SurfacePayload* p = noxk::findSurface(Session::get(), *surface, &code, &e);
    if (!p) return code;
    *type = e->cls;
    *sense = 1;
    // sense tells whether the local frame is right-handed (1) or left-handed (0), which the
    // location and main direction alone cannot show.
    auto frame = [&](const gp_Ax3& a) {
      put3(pt, a.Location().XYZ());
      put3(dir, a.Direction().XYZ());
      *sense = a.Direct() ? 1 : 0;
    };
    if (auto pl = Handle(Geom_Plane)::DownCast(p->geom)) {
      frame(pl->Position());
    } else if (auto cy = Handle(Geom_CylindricalSurface)::DownCast(p->geom)) {
      frame(cy->Position());
      *r1 = cy->Radius();
    } else if (auto co = Handle(Geom_ConicalSurface)::DownCast(p->geom)) {
      frame(co->Position());
      *r1 = co->RefRadius();
      *r2 = co->SemiAngle();
      // A cone with direction (0, 0, 1) and half angle -0.5 is reported with (0, 0, -1) and 0.5.
      // The point and r1 need no change, because the reference circle lies in the plane through
      // that point.
      if (*r2 < 0.0) {
        // Reported with the radius growing along the axis.
        put3(dir, co->Position().Direction().XYZ().Reversed());
        *r2 = -*r2;
      }
    } else if (auto sp = Handle(Geom_SphericalSurface)::DownCast(p->geom)) {
      frame(sp->Position());
      *r1 = sp->Radius();
    } else if (auto to = Handle(Geom_ToroidalSurface)::DownCast(p->geom)) {
      frame(to->Position());
      *r1 = to->MajorRadius();
      *r2 = to->MinorRadius();
    }
    return KERR_ok;
  });
}

// The profile tag comes from childEntity and remains the surface's own, so a transform or reversal
// of the surface makes it stale.
void OUEXSU(const PK_SURF_t* surface, PK_ENTITY_t* profile, double* direction, int* flag,
            int* ifail) {
  NOXK_KI_ENTRY("OUEXSU", ifail, true, [&]() -> int {
    // The tag output is tested and cleared by itself first, so that every later refusal, a null
    // among the other arguments included, leaves it 0.
    if (!profile) return KERR_null_argument;
    *profile = 0;
    if (!surface || !direction || !flag) return KERR_null_argument;
    Session& s = Session::get();
    noxk::Entity* e = nullptr;
    int code = KERR_ok;
    SurfacePayload* p = noxk::findSurface(s, *surface, &code, &e);
    if (!p) return code;
    // The kind is checked here because childEntity also serves revolved and offset surfaces and
    // would not refuse them.
    auto ex = Handle(Geom_SurfaceOfLinearExtrusion)::DownCast(p->geom);
    if (ex.IsNull()) return KERR_wrong_class;
    int c = noxk::childEntity(s, *e, *p, &code);
    if (!c) return code;
    *profile = c;
    // Written only after the profile has been obtained, so a failed call leaves direction and flag
    // as the caller had them.
    put3(direction, ex->Direction().XYZ());
    *flag = 0;
    return KERR_ok;
  });
}

// distance is signed and measured along the normal of the base surface, so it means nothing
// without the base returned beside it.
void OUOFSU(const PK_SURF_t* surface, PK_SURF_t* base, double* distance, int* flag, int* ifail) {
  NOXK_KI_ENTRY("OUOFSU", ifail, true, [&]() -> int {
    if (!base) return KERR_null_argument;
    *base = 0;
    if (!surface || !distance || !flag) return KERR_null_argument;
    Session& s = Session::get();
    noxk::Entity* e = nullptr;
    int code = KERR_ok;
    SurfacePayload* p = noxk::findSurface(s, *surface, &code, &e);
    if (!p) return code;
    auto off = Handle(Geom_OffsetSurface)::DownCast(p->geom);
    if (off.IsNull()) return KERR_wrong_class;
    int b = noxk::childEntity(s, *e, *p, &code);
    if (!b) return code;
    *base = b;
    *distance = off->Offset();
    *flag = 0;
    return KERR_ok;
  });
}

// A surface over the full turn gives range 0 and nrange 0. One over part of a turn gives a list of
// two reals, the start and end angle.
void OURVSU(const PK_SURF_t* surface, PK_ENTITY_t* profile, double* pt, double* dir, int* flag,
            int* nrange, PK_ENTITY_t* range, int* ifail) {
  NOXK_KI_ENTRY("OURVSU", ifail, true, [&]() -> int {
    if (!profile || !range) return KERR_null_argument;
    *profile = 0;
    *range = 0;
    if (!surface || !pt || !dir || !flag || !nrange) return KERR_null_argument;
    Session& s = Session::get();
    noxk::Entity* e = nullptr;
    int code = KERR_ok;
    SurfacePayload* p = noxk::findSurface(s, *surface, &code, &e);
    if (!p) return code;
    auto rv = Handle(Geom_SurfaceOfRevolution)::DownCast(p->geom);
    if (rv.IsNull()) return KERR_wrong_class;
    // The profile is made before the range list, so a failure here leaves no list behind.
    int c = noxk::childEntity(s, *e, *p, &code);
    if (!c) return code;
    int list = 0;
    // The angles have to come from the payload: geom is held untrimmed and does not know of the
    // restriction.
    if (p->uTrimmed) {
      auto lp = std::make_unique<noxk::ListPayload>(LIST_TYPE_real);
      lp->reals.push_back(p->u0);
      lp->reals.push_back(p->u1);
      list = s.entities().create(PK_CLASS_list, std::move(lp)).tag;
    }
    *profile = c;
    put3(pt, rv->Axis().Location().XYZ());
    put3(dir, rv->Axis().Direction().XYZ());
    *flag = 0;
    *nrange = list ? 2 : 0;
    *range = list;
    return KERR_ok;
  });
}

// Reports the parameter box together with the form tokens of each direction, which go out as two
// integer lists.
void ENSUPA(const PK_SURF_t* surface, double* urange, double* vrange, int* forms,
            PK_ENTITY_t* ulist, int* nulist, PK_ENTITY_t* vlist, int* nvlist, int* ifail) {
  NOXK_KI_ENTRY("ENSUPA", ifail, true, [&]() -> int {
    if (!ulist || !vlist) return KERR_null_argument;
    *ulist = 0;
    *vlist = 0;
    if (!surface || !urange || !vrange || !forms || !nulist || !nvlist) return KERR_null_argument;
    int code = KERR_ok;
    SurfacePayload* p = noxk::findSurface(Session::get(), *surface, &code);
    if (!p) return code;
    noxk::ParameterForms fu, fv;
    noxk::surfaceForms(*p, &fu, &fv);
    const std::vector<int> tu = fu.tokens(), tv = fv.tokens();
    Session& s = Session::get();
    // Unlike in OUBSPS, made is also given the addresses of the two outputs, and these are written
    // before keep().
    noxk::MadeLists made(s, {ulist, vlist});
    const int a = noxk::newIntList(s, LIST_TYPE_int, tu, made.tags());
    const int b = noxk::newIntList(s, LIST_TYPE_int, tv, made.tags());
    *ulist = a;
    *vlist = b;
    made.keep();
    noxk::surfaceBox(*p, &urange[0], &urange[1], &vrange[0], &vrange[1]);
    // The first token of each direction is also reported on its own, so the order in which
    // tokens() lists them matters and each list needs at least one.
    forms[0] = tu[0];
    forms[1] = tv[0];
    *nulist = static_cast<int>(tu.size());
    *nvlist = static_cast<int>(tv.size());
    return KERR_ok;
  });
}

// Writes (nu + 1) * (nv + 1) vectors of three doubles each, with the u order running fastest. The
// first vector is the point itself, and values must have room for them all.
void ENPOPS(const PK_SURF_t* surface, const double* u, const double* v, const int* nu,
            const int* nv, const int* wantNormal, double* values, double* normal, int* ifail) {
  NOXK_KI_ENTRY("ENPOPS", ifail, true, [&]() -> int {
    if (!surface || !u || !v || !nu || !nv || !wantNormal || !values) return KERR_null_argument;
    if (*wantNormal && !normal) return KERR_null_argument;
    int code = KERR_ok;
    SurfacePayload* p = noxk::findSurface(Session::get(), *surface, &code);
    if (!p) return code;
    // Limiting nu and nv singly before multiplying keeps the product small. The product test then
    // guarantees that the fixed array d holds every vector: nu = 2 and nv = 1 need 6 places.
    if (*nu < 0 || *nv < 0 || *nu >= KSURF_max_eval_vectors || *nv >= KSURF_max_eval_vectors ||
        (*nu + 1) * (*nv + 1) > KSURF_max_eval_vectors || !std::isfinite(*u) ||
        !std::isfinite(*v))
      return KERR_bad_argument;
    gp_Vec d[KSURF_max_eval_vectors];
    double n[3] = {0.0, 0.0, 0.0};
    // The normal is worked out before anything is written, so a point without one is refused with
    // values untouched. First derivatives are enough for it.
    if (*wantNormal) {
      GeomLProp_SLProps props(p->geom, *u, *v, 1, Precision::Confusion());
      if (!props.IsNormalDefined()) return KERR_geometry_failure;
      put3(n, props.Normal().XYZ());
    }
    const int stride = *nu + 1;
    Derivs all = derivatives(p->geom, *u, *v, *nu + *nv);
    // With nu = nv = 2 the stride is 3 and the mixed first derivative lands in d[4]. Only (2, 2),
    // in d[8], has a total order above 3 and goes to DN; the other eight come from the single
    // evaluation above.
    for (int j = 0; j <= *nv; ++j)
      for (int i = 0; i <= *nu; ++i)
        d[i + j * stride] = i + j <= 3 ? all.at(i, j) : p->geom->DN(*u, *v, i, j);
    for (int k = 0; k < stride * (*nv + 1); ++k) put3(values + 3 * k, d[k].XYZ());
    if (*wantNormal) put3(normal, gp_XYZ(n[0], n[1], n[2]));
    return KERR_ok;
  });
}

// The point need not lie on the surface, as the parameters are those of the nearest surface point.
// The distance is not reported, so a caller who cares must evaluate at uv and measure it.
void ENPAPS(const PK_SURF_t* surface, const double* pt, double* uv, int* ifail) {
  NOXK_KI_ENTRY("ENPAPS", ifail, true, [&]() -> int {
    if (!surface || !pt || !uv) return KERR_null_argument;
    int code = KERR_ok;
    SurfacePayload* p = noxk::findSurface(Session::get(), *surface, &code);
    if (!p) return code;
    if (!std::isfinite(pt[0]) || !std::isfinite(pt[1]) || !std::isfinite(pt[2]))
      return KERR_bad_argument;
    double u = 0.0, v = 0.0;
    // The results go through locals, so uv changes only on success.
    code = noxk::surfaceParameters(*p, gp_Pnt(pt[0], pt[1], pt[2]), &u, &v);
    if (code != KERR_ok) return code;
    uv[0] = u;
    uv[1] = v;
    return KERR_ok;
  });
}

// All outputs are required and depend on the curvature being defined: where it is not, even the
// point is withheld.
void ENPOGS(const PK_SURF_t* surface, const double* uv, double* pt, double* normal, double* du,
            double* k1, double* k2, int* ifail) {
  NOXK_KI_ENTRY("ENPOGS", ifail, true, [&]() -> int {
    if (!surface || !uv || !pt || !normal || !du || !k1 || !k2) return KERR_null_argument;
    int code = KERR_ok;
    SurfacePayload* p = noxk::findSurface(Session::get(), *surface, &code);
    if (!p) return code;
    if (!finite2(uv)) return KERR_bad_argument;
    // The 2 is the highest derivative order to be computed, and the tolerance is the length below
    // which a tangent counts as zero.
    GeomLProp_SLProps props(2, Precision::Confusion());
    if (!curvatureAt(*p, uv[0], uv[1], &props)) return KERR_geometry_failure;
    put3(pt, props.Value().XYZ());
    put3(normal, props.Normal().XYZ());
    // This is the raw u derivative, not a unit vector: on a cylinder of radius 5 its length is 5.
    put3(du, props.D1U().XYZ());
    *k1 = props.MaxCurvature();
    *k2 = props.MinCurvature();
    return KERR_ok;
  });
}

PK_ERROR_code_t PK_SURF_ask_params(PK_SURF_t surface, PK_SURF_params_t* params) {
  NOXK_PK_ENTRY("PK_SURF_ask_params", true, [&]() -> int {
    if (!params) return KERR_null_argument;
    int code = KERR_ok;
    SurfacePayload* p = noxk::findSurface(Session::get(), surface, &code);
    if (!p) return code;
    // Index 0 is u and index 1 is v, in range as well as in periodic.
    noxk::surfaceBox(*p, &params->range[0][0], &params->range[0][1], &params->range[1][0],
                     &params->range[1][1]);
    // Periodicity is asked of the payload and not of geom, since only the payload records that a
    // revolved surface covers part of a turn.
    params->periodic[0] =
        noxk::isUPeriodicSurface(*p) ? PK_PARAM_periodic_yes_c : PK_PARAM_periodic_no_c;
    params->periodic[1] =
        noxk::isVPeriodicSurface(*p) ? PK_PARAM_periodic_yes_c : PK_PARAM_periodic_no_c;
    return KERR_ok;
  });
}

// normal, dir1 and dir2 may each be null and are then skipped; uv and both curvatures are
// required.
PK_ERROR_code_t PK_SURF_eval_curvature(PK_SURF_t surface, const double* uv, double* normal,
                                       double* dir1, double* dir2, double* k1, double* k2) {
  NOXK_PK_ENTRY("PK_SURF_eval_curvature", true, [&]() -> int {
    if (!uv || !k1 || !k2) return KERR_null_argument;
    int code = KERR_ok;
    SurfacePayload* p = noxk::findSurface(Session::get(), surface, &code);
    if (!p) return code;
    if (!finite2(uv)) return KERR_bad_argument;
    GeomLProp_SLProps props(2, Precision::Confusion());
    if (!curvatureAt(*p, uv[0], uv[1], &props)) return KERR_geometry_failure;
    if (normal) put3(normal, props.Normal().XYZ());
    if (dir1 || dir2) {
      gp_Dir a, b;
      // At an umbilic point the two curvatures agree, as everywhere on a plane or sphere, so no
      // direction stands out and a frame has to be chosen.
      if (props.IsUmbilic()) {
        // Every direction is principal: the unit u and v tangents' frame.
        a = gp_Dir(props.D1U());
        // The normal and a are perpendicular unit vectors, so their cross product is a unit
        // tangent: normal z and a along x give b along y.
        b = gp_Dir(props.Normal().XYZ() ^ a.XYZ());
      } else {
        // a belongs to the maximum curvature and b to the minimum, which pairs dir1 with k1 and
        // dir2 with k2.
        props.CurvatureDirections(a, b);
      }
      if (dir1) put3(dir1, a.XYZ());
      if (dir2) put3(dir2, b.XYZ());
    }
    *k1 = props.MaxCurvature();
    *k2 = props.MinCurvature();
    return KERR_ok;
  });
}

}  // extern "C"
