/*
 * Swaps the curve under a body's edge by way of the body's geometryTags map, where curveKey leads
 * from a curve to the entity that stands for it. Detaching drops the map entry and the attached
 * tag and clears the entity's owner; attaching takes only an ownerless curve, lays the edge on it
 * in place and writes the same records back.
 */
#include "kernel/src/sweep/EdgeCurveSwap.h"

#include <BRepLib.hxx>
#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <GeomAPI_ProjectPointOnCurve.hxx>
#include <Geom_TrimmedCurve.hxx>
#include <Precision.hxx>
#include <TopExp.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Vertex.hxx>
#include <algorithm>

#include "kernel/api/nox_tokens.h"
#include "kernel/src/body/TopolQuery.h"
#include "kernel/src/curve/CurvePayload.h"

namespace noxk {

namespace {

// Trimmed wrappers are peeled off, so edges trimmed differently from one basis curve share a key.
// The location's hash tells apart placements of the same curve object.
GeometryKey curveKey(const TopoDS_Edge& edge) {
  TopLoc_Location loc;
  double f = 0, l = 0;
  Handle(Geom_Curve) c = BRep_Tool::Curve(edge, loc, f, l);
  while (!c.IsNull() && c->IsKind(STANDARD_TYPE(Geom_TrimmedCurve)))
    c = Handle(Geom_TrimmedCurve)::DownCast(c)->BasisCurve();
  return {c.get(), loc.IsIdentity() ? 0 : static_cast<std::size_t>(loc.HashCode(0x7fffffff))};
}

// The parameter of the point on the curve, when it lies within tol of it.
bool parameterOn(const Handle(Geom_Curve)& c, const gp_Pnt& p, double tol, double* t) {
  GeomAPI_ProjectPointOnCurve proj(p, c);
  if (proj.NbPoints() == 0 || proj.LowerDistance() > tol) return false;
  *t = proj.LowerDistanceParameter();
  return true;
}

}  // namespace

int detachEdgeCurve(Session& s, int edgeTag) {
  topol::Sub e;
  if (int code = topol::find(edgeTag, PK_CLASS_edge, &e)) return code;
  BodyPayload& body = *e.ref.body;
  const TopoDS_Edge edge = topol::forwardEdge(e.view().shapeOf(*e.ref.key));
  auto it = body.geometryTags.find(curveKey(edge));
  if (it == body.geometryTags.end() || !s.entities().alive(it->second.tag)) return KERR_ok;
  const int tag = it->second.tag;
  body.geometryTags.erase(it);
  body.attached.erase(std::remove(body.attached.begin(), body.attached.end(), tag),
                      body.attached.end());
  Entity* c = s.entities().find(tag);
  c->owner = 0;
  auto* p = c->as<CurvePayload>();
  // The edge goes on using the old curve object, so the freed entity needs one of its own.
  if (p && !p->trimmed) p->geom = Handle(Geom_Curve)::DownCast(p->geom->Copy());
  return KERR_ok;
}

int attachEdgeCurve(Session& s, int edgeTag, int curveTag, int sense) {
  topol::Sub e;
  if (int code = topol::find(edgeTag, PK_CLASS_edge, &e)) return code;
  int code = 0;
  Entity* ce = nullptr;
  CurvePayload* cp = findCurve(s, curveTag, &code, &ce);
  if (!cp) return code;
  if (ce->owner != 0 || cp->trimmed || sense == 0) return KERR_bad_argument;
  const Handle(Geom_Curve) curve = cp->geom;
  const TopoDS_Edge edge = topol::forwardEdge(e.view().shapeOf(*e.ref.key));
  TopoDS_Vertex v1, v2;
  TopExp::Vertices(edge, v1, v2);
  if (v1.IsNull() || v2.IsNull()) return KERR_geometry_failure;
  // The vertices must lie on the new curve, within their own tolerance or
  // the matching tolerance.
  const double tol = std::max({BRep_Tool::Tolerance(v1), BRep_Tool::Tolerance(v2), 1e-6});
  double t0 = 0, t1 = 0;
  if (!parameterOn(curve, BRep_Tool::Pnt(v1), tol, &t0) ||
      !parameterOn(curve, BRep_Tool::Pnt(v2), tol, &t1))
    return KERR_geometry_failure;
  if (v1.IsSame(v2)) {
    // A closed edge runs once round a closed curve.
    if (!curve->IsClosed()) return KERR_geometry_failure;
    // Both projections of the one vertex give the same parameter, an empty range, so the whole
    // curve is taken.
    t0 = curve->FirstParameter();
    t1 = curve->LastParameter();
  } else if (t1 <= t0) {
    // On a periodic curve the end may project before the start: on a circle, 5.0 and 1.0 become
    // 5.0 to about 7.28. Any other curve running backwards is refused.
    if (!curve->IsPeriodic()) return KERR_geometry_failure;
    t1 += curve->Period();
  }
  BRep_Builder builder;
  // Every failure return lies above, so a refused call leaves the edge as it was.
  builder.UpdateEdge(edge, curve, BRep_Tool::Tolerance(edge));
  builder.Range(edge, t0, t1, Standard_True);
  BRepLib::SameParameter(edge, BRep_Tool::Tolerance(edge));
  BodyPayload& body = *e.ref.body;
  ce->owner = e.ref.bodyTag;
  body.attached.push_back(curveTag);
  // Zero is the hash curveKey gives an unlocated curve, so a later detach finds this entry.
  body.geometryTags[GeometryKey{curve.get(), 0}] =
      GeometryTag{Handle(Standard_Transient)(curve), curveTag};
  body.partState = PART_STATE_new;
  return KERR_ok;
}

}  // namespace noxk
