// CRBYGE: a body made round a caller's geometry, which it takes over: a
// wire body of one edge on a curve, or a sheet body of one face on a
// surface. The body owns the geometry from then on (its deletion takes it),
// and the edge's curve or the face's surface is that very entity.
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <BRep_Builder.hxx>
#include <Geom_TrimmedCurve.hxx>
#include <Precision.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Shell.hxx>
#include <cmath>

#include "kernel/src/body/BodyPayload.h"
#include "kernel/src/core/Entry.h"
#include "kernel/src/curve/CurvePayload.h"
#include "kernel/src/lists/ListPayload.h"
#include "kernel/src/surface/SurfacePayload.h"

using noxk::Session;

namespace {

// Parameters this close are one: a range needs more than this.
constexpr double kParamTol = 1e-9;

struct Range {
  bool given = false;
  double a = 0.0, b = 0.0;
};

// The range a real list of two values gives; (-1, -2) means the whole
// geometry. KERR_bad_argument for a list that is not two finite reals.
int rangeOption(Session& s, int list, Range* r) {
  int code = KERR_ok;
  noxk::ListPayload* l = noxk::findList(s, list, LIST_TYPE_real, &code);
  if (!l) return code;
  if (l->reals.size() != 2 || !std::isfinite(l->reals[0]) || !std::isfinite(l->reals[1]))
    return KERR_bad_argument;
  if (l->reals[0] == -1.0 && l->reals[1] == -2.0) return KERR_ok;
  r->given = true;
  r->a = l->reals[0];
  r->b = l->reals[1];
  return KERR_ok;
}

// The options: 15801 the first (or only) parameter range, 15802 the second.
int readOptions(Session& s, int nopts, const int* opts, const PK_ENTITY_t* values, Range* first,
                Range* second) {
  if (nopts < 0 || (nopts > 0 && (!opts || !values))) return KERR_bad_argument;
  for (int i = 0; i < nopts; ++i) {
    Range* r = opts[i] == BYGE_range ? first : opts[i] == BYGE_second_range ? second : nullptr;
    if (!r) return KERR_bad_argument;
    if (int code = rangeOption(s, values[i], r)) return code;
  }
  return KERR_ok;
}

// The body takes the geometry entity over as the geometry of its topology:
// queries for the edge's curve or the face's surface answer this entity.
void adopt(Session& s, int bodyTag, int geometryTag, const Handle(Standard_Transient)& source) {
  int code = KERR_ok;
  noxk::BodyPayload* body = noxk::findBody(s, bodyTag, &code);
  body->attached.push_back(geometryTag);
  body->geometryTags[noxk::GeometryKey{source.get(), 0}] = noxk::GeometryTag{source, geometryTag};
  s.entities().find(geometryTag)->owner = bodyTag;
}

int wireBody(Session& s, int curveTag, noxk::CurvePayload& c, const Range& range, int* body) {
  Handle(Geom_Curve) basis = c.geom;
  while (auto tc = Handle(Geom_TrimmedCurve)::DownCast(basis)) basis = tc->BasisCurve();
  double t0 = 0.0, t1 = 0.0;
  noxk::curveRange(c, &t0, &t1);
  if (range.given) {
    t0 = range.a;
    t1 = range.b;
    // On a periodic curve the range may run past the end of a period.
    if (basis->IsPeriodic() && t1 < t0) t1 += basis->Period();
  }
  if (t1 - t0 <= kParamTol) return KERR_bad_argument;
  BRepBuilderAPI_MakeEdge edge(basis, t0, t1);
  if (!edge.IsDone()) return KERR_geometry_failure;
  BRepBuilderAPI_MakeWire wire(edge.Edge());
  if (!wire.IsDone()) return KERR_geometry_failure;
  *body = noxk::makeBody(s, wire.Wire(), TOKEN_BODY_wire);
  try {
    adopt(s, *body, curveTag, basis);
  } catch (...) {
    s.entities().destroy(s, *body);
    *body = 0;
    throw;
  }
  return KERR_ok;
}

int sheetBody(Session& s, int surfaceTag, noxk::SurfacePayload& p, const Range& u, const Range& v,
              int* body) {
  double u0 = 0.0, u1 = 0.0, v0 = 0.0, v1 = 0.0;
  noxk::surfaceBox(p, &u0, &u1, &v0, &v1);
  if (u.given) u0 = u.a, u1 = u.b;
  if (v.given) v0 = v.a, v1 = v.b;
  if (u1 - u0 <= kParamTol || v1 - v0 <= kParamTol) return KERR_bad_argument;
  BRepBuilderAPI_MakeFace face(p.geom, u0, u1, v0, v1, Precision::Confusion());
  if (!face.IsDone()) return KERR_geometry_failure;
  TopoDS_Shell shell;
  BRep_Builder builder;
  builder.MakeShell(shell);
  builder.Add(shell, face.Face());
  *body = noxk::makeBody(s, shell, TOKEN_BODY_sheet);
  try {
    adopt(s, *body, surfaceTag, p.geom);
  } catch (...) {
    s.entities().destroy(s, *body);
    *body = 0;
    throw;
  }
  return KERR_ok;
}

}  // namespace

extern "C" {

void CRBYGE(const PK_ENTITY_t* geometry, const int* nopts, const int* opts,
            const PK_ENTITY_t* values, PK_ENTITY_t* body, int* ifail) {
  NOXK_KI_ENTRY("CRBYGE", ifail, true, [&]() -> int {
    if (!geometry || !nopts || !body) return KERR_null_argument;
    *body = 0;
    Session& s = Session::get();
    noxk::Entity* e = s.entities().find(*geometry);
    if (!e) return KERR_bad_tag;
    // Geometry already part of something cannot be taken over.
    if (e->owner != 0) return KERR_bad_argument;
    Range first, second;
    if (int code = readOptions(s, *nopts, opts, values, &first, &second)) return code;
    int code = KERR_ok;
    if (noxk::CurvePayload* c = noxk::findCurve(s, *geometry, &code)) {
      if (second.given) return KERR_bad_argument;
      return wireBody(s, *geometry, *c, first, body);
    }
    if (noxk::SurfacePayload* p = noxk::findSurface(s, *geometry, &code))
      return sheetBody(s, *geometry, *p, first, second, body);
    return KERR_wrong_class;
  });
}

}  // extern "C"
