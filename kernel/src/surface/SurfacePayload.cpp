#include "kernel/src/surface/SurfacePayload.h"

#include "kernel/api/nox_tokens.h"
#include "kernel/src/core/Attrib.h"
#include "kernel/src/core/Session.h"
#include "kernel/src/curve/CurvePayload.h"

#include <GeomAPI_ProjectPointOnSurf.hxx>
#include <Geom_BSplineSurface.hxx>
#include <Geom_BezierSurface.hxx>
#include <Geom_ConicalSurface.hxx>
#include <Geom_CylindricalSurface.hxx>
#include <Geom_OffsetSurface.hxx>
#include <Geom_Plane.hxx>
#include <Geom_SphericalSurface.hxx>
#include <Geom_SurfaceOfLinearExtrusion.hxx>
#include <Geom_SurfaceOfRevolution.hxx>
#include <Geom_ToroidalSurface.hxx>
#include <Geom_TrimmedCurve.hxx>
#include <Precision.hxx>
#include <gp_GTrsf.hxx>
#include <gp_Trsf.hxx>

#include <algorithm>
#include <cmath>
#include <memory>

namespace noxk {

namespace {

// A parameter this close to the end of a periodic range is the seam.
constexpr double kSeamTol = 1e-9;
// Relative tolerance of the similarity test of a transform's matrix.
constexpr double kSimilarTol = 1e-9;

double clampInfinite(double x) {
  if (Precision::IsInfinite(x) || std::fabs(x) > KSURF_half_range)
    return x < 0 ? -KSURF_half_range : KSURF_half_range;
  return x;
}

// x brought into [lo, lo + period), the seam at lo.
double intoPeriod(double x, double lo, double period) {
  double k = std::floor((x - lo) / period);
  x -= k * period;
  if (x - lo >= period - kSeamTol) x -= period;
  return std::max(x, lo);
}

// The similarity (rotation or reflection, uniform scale, translation) that
// g is, or false when its linear part is not one.
bool asSimilarity(const gp_GTrsf& g, gp_Trsf* out) {
  const gp_Mat& m = g.VectorialPart();
  gp_Mat mtm = m.Transposed() * m;
  double s2 = (mtm(1, 1) + mtm(2, 2) + mtm(3, 3)) / 3.0;
  if (!(s2 > 1e-24)) return false;
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 3; ++j)
      if (std::fabs(mtm(i, j) - (i == j ? s2 : 0.0)) > kSimilarTol * s2) return false;
  const gp_XYZ& t = g.TranslationPart();
  out->SetValues(m(1, 1), m(1, 2), m(1, 3), t.X(), m(2, 1), m(2, 2), m(2, 3), t.Y(),
                 m(3, 1), m(3, 2), m(3, 3), t.Z());
  return true;
}

}  // namespace

SurfacePayload* findSurface(Session& s, int tag, int* code, Entity** entity) {
  Entity* e = s.entities().find(tag);
  SurfacePayload* p = e ? e->as<SurfacePayload>() : nullptr;
  if (entity) *entity = e;
  *code = !e ? KERR_bad_tag : (p ? KERR_ok : KERR_wrong_class);
  return p;
}

int classOfSurface(const Handle(Geom_Surface)& g) {
  if (g->IsKind(STANDARD_TYPE(Geom_Plane))) return PK_CLASS_plane;
  if (g->IsKind(STANDARD_TYPE(Geom_CylindricalSurface))) return PK_CLASS_cyl;
  if (g->IsKind(STANDARD_TYPE(Geom_ConicalSurface))) return PK_CLASS_cone;
  if (g->IsKind(STANDARD_TYPE(Geom_SphericalSurface))) return PK_CLASS_sphere;
  if (g->IsKind(STANDARD_TYPE(Geom_ToroidalSurface))) return PK_CLASS_torus;
  if (g->IsKind(STANDARD_TYPE(Geom_OffsetSurface))) return PK_CLASS_offset;
  if (g->IsKind(STANDARD_TYPE(Geom_SurfaceOfLinearExtrusion))) return PK_CLASS_swept;
  if (g->IsKind(STANDARD_TYPE(Geom_SurfaceOfRevolution))) return PK_CLASS_spun;
  return PK_CLASS_bsurf;  // B-spline and Bezier surfaces
}

int newSurfaceEntity(Session& s, const Handle(Geom_Surface)& g, int owner) {
  auto p = std::make_unique<SurfacePayload>();
  p->geom = g;
  return s.entities().create(classOfSurface(g), std::move(p), owner).tag;
}

void surfaceBox(const SurfacePayload& p, double* u0, double* u1, double* v0, double* v1) {
  p.geom->Bounds(*u0, *u1, *v0, *v1);
  if (p.uTrimmed) {
    *u0 = p.u0;
    *u1 = p.u1;
  }
  // A cone is one nappe: its generator starts at the apex. (A transform
  // may have turned the half angle negative: the cone then opens towards
  // low v.)
  if (auto co = Handle(Geom_ConicalSurface)::DownCast(p.geom)) {
    const double apex = -co->RefRadius() / std::sin(co->SemiAngle());
    if (co->SemiAngle() > 0.0)
      *v0 = std::max(apex, -KSURF_half_range);
    else
      *v1 = std::min(apex, KSURF_half_range);
  }
  *u0 = clampInfinite(*u0);
  *u1 = clampInfinite(*u1);
  *v0 = clampInfinite(*v0);
  *v1 = clampInfinite(*v1);
}

namespace {

// A trimmed curve answers its basis's periodicity; a piece of it is not
// periodic, nor is a surface swept from that piece.
bool periodicCurve(const Handle(Geom_Curve)& c) {
  return !c->IsKind(STANDARD_TYPE(Geom_TrimmedCurve)) && c->IsPeriodic();
}

bool periodicIn(const Handle(Geom_Surface)& g, bool u) {
  if (auto ex = Handle(Geom_SurfaceOfLinearExtrusion)::DownCast(g))
    return u && periodicCurve(ex->BasisCurve());
  if (auto rv = Handle(Geom_SurfaceOfRevolution)::DownCast(g))
    return u || periodicCurve(rv->BasisCurve());
  if (auto off = Handle(Geom_OffsetSurface)::DownCast(g)) return periodicIn(off->BasisSurface(), u);
  return u ? g->IsUPeriodic() : g->IsVPeriodic();
}

}  // namespace

bool isUPeriodicSurface(const SurfacePayload& p) { return !p.uTrimmed && periodicIn(p.geom, true); }
bool isVPeriodicSurface(const SurfacePayload& p) { return periodicIn(p.geom, false); }

int surfaceParameters(const SurfacePayload& sp, const gp_Pnt& p, double* u, double* v) {
  double a0, a1, b0, b1;
  surfaceBox(sp, &a0, &a1, &b0, &b1);
  GeomAPI_ProjectPointOnSurf proj(p, sp.geom, a0, a1, b0, b1);
  if (!proj.IsDone() || proj.NbPoints() == 0) return KERR_geometry_failure;
  double uu, vv;
  proj.LowerDistanceParameters(uu, vv);
  if (isUPeriodicSurface(sp)) uu = intoPeriod(uu, a0, a1 - a0);
  if (isVPeriodicSurface(sp)) vv = intoPeriod(vv, b0, b1 - b0);
  *u = uu;
  *v = vv;
  return KERR_ok;
}

int childEntity(Session& s, Entity& self, SurfacePayload& p, int* code) {
  *code = KERR_ok;
  if (p.child && s.entities().alive(p.child)) return p.child;
  p.child = 0;
  // A trimmed profile deleted on its own left its base behind.
  if (p.childBase) s.entities().destroy(s, p.childBase);
  p.childBase = 0;
  int selfTag = self.tag;
  Handle(Geom_Curve) profile;
  if (auto ex = Handle(Geom_SurfaceOfLinearExtrusion)::DownCast(p.geom))
    profile = ex->BasisCurve();
  else if (auto rv = Handle(Geom_SurfaceOfRevolution)::DownCast(p.geom))
    profile = rv->BasisCurve();
  if (!profile.IsNull()) {
    p.child = newCurveEntity(s, profile, selfTag);
    Entity* ce = s.entities().find(p.child);
    auto* cp = ce ? ce->as<CurvePayload>() : nullptr;
    if (cp && cp->trimmed) p.childBase = cp->base;
  } else if (auto off = Handle(Geom_OffsetSurface)::DownCast(p.geom))
    p.child = newSurfaceEntity(s, off->BasisSurface(), selfTag);
  else
    *code = KERR_wrong_class;
  if (!p.child && *code == KERR_ok) *code = KERR_geometry_failure;
  return p.child;
}

// ------------------------------------------------------------------ entity

// The profile or base handed out describes the geometry as it was: it goes
// when the surface changes and is made again on the next request.
void SurfacePayload::dropChildren(Session& s) {
  if (child) s.entities().destroy(s, child);
  if (childBase) s.entities().destroy(s, childBase);
  child = 0;
  childBase = 0;
}

void SurfacePayload::ownedTags(std::vector<int>& out) const {
  // The trimmed profile before its base, so that the base does not hand it
  // a private copy on the way out.
  if (child) out.push_back(child);
  if (childBase) out.push_back(childBase);
}

int SurfacePayload::copyEntity(Session& s, const Entity& self, int* newTag) const {
  auto g = Handle(Geom_Surface)::DownCast(geom->Copy());
  int tag = newSurfaceEntity(s, g);
  copyAttributesOrUndo(s, self.tag, tag);
  Entity* e = s.entities().find(tag);
  auto* p = e->as<SurfacePayload>();
  p->uTrimmed = uTrimmed;
  p->u0 = u0;
  p->u1 = u1;
  e->identifier = self.identifier;
  *newTag = tag;
  return KERR_ok;
}

// Reversal turns u round; the normal changes side. A plane keeps its normal
// direction and reports the reversal through its sense.
int SurfacePayload::negate(Session& s, Entity& self) {
  if (self.owner != 0) return KERR_bad_argument;
  dropChildren(s);
  if (uTrimmed) {
    double a = geom->UReversedParameter(u1), b = geom->UReversedParameter(u0);
    u0 = a;
    u1 = b;
  }
  geom->UReverse();
  return KERR_ok;
}

// Similarities only: a surface keeps its kind under them. A non-uniform
// scale would turn an analytic surface into a B-surface of another class,
// so it is refused and the surface stays as it was.
int SurfacePayload::transform(Session& s, Entity& self, const gp_GTrsf& t) {
  if (self.owner != 0) return KERR_bad_argument;
  gp_Trsf sim;
  if (!asSimilarity(t, &sim)) return KERR_geometry_failure;
  // A reflection would turn the angle range of a part turn round.
  if (uTrimmed && sim.IsNegative()) return KERR_geometry_failure;
  dropChildren(s);
  geom->Transform(sim);
  return KERR_ok;
}

}  // namespace noxk
