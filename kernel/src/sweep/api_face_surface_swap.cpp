// DETGEO and ATTGEO: the surface a face lies on (or the curve of an edge,
// EdgeCurveSwap.h) detached as a free entity and another attached in its
// place; RETLEN.
#include <BRepLib.hxx>
#include <BRepTools_ReShape.hxx>
#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <Geom_RectangularTrimmedSurface.hxx>
#include <Precision.hxx>
#include <ShapeFix_Edge.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Iterator.hxx>
#include <TopoDS_Wire.hxx>
#include <algorithm>

#include "kernel/src/body/FaceAccess.h"
#include "kernel/src/body/History.h"
#include "kernel/src/core/Entry.h"
#include "kernel/src/surface/SurfacePayload.h"
#include "kernel/src/sweep/EdgeCurveSwap.h"

namespace {

// The key under which the body holds the entity of the face's surface (as
// IDSOFF made it).
noxk::GeometryKey surfaceKey(const TopoDS_Face& face) {
  TopLoc_Location loc;
  Handle(Geom_Surface) g = BRep_Tool::Surface(face, loc);
  while (!g.IsNull() && g->IsKind(STANDARD_TYPE(Geom_RectangularTrimmedSurface)))
    g = Handle(Geom_RectangularTrimmedSurface)::DownCast(g)->BasisSurface();
  return {g.get(), loc.IsIdentity() ? 0 : static_cast<std::size_t>(loc.HashCode(0x7fffffff))};
}

int detachFaceSurface(noxk::Session& s, const noxk::FaceRef& f) {
  noxk::BodyPayload& body = *f.ref.body;
  auto it = body.geometryTags.find(surfaceKey(f.shape()));
  // No entity stands for the surface: nobody holds it, so nothing is freed.
  if (it == body.geometryTags.end() || !s.entities().alive(it->second.tag)) return KERR_ok;
  const int tag = it->second.tag;
  body.geometryTags.erase(it);
  body.attached.erase(std::remove(body.attached.begin(), body.attached.end(), tag),
                      body.attached.end());
  noxk::Entity* e = s.entities().find(tag);
  e->owner = 0;
  // The free surface must not change the face's geometry when the caller
  // changes it: it holds a copy from now on.
  auto* p = e->as<noxk::SurfacePayload>();
  p->geom = Handle(Geom_Surface)::DownCast(p->geom->Copy());
  return KERR_ok;
}

int attachFaceSurface(noxk::Session& s, const noxk::FaceRef& f, int surfaceTag, int sense) {
  int code = 0;
  noxk::Entity* se = nullptr;
  noxk::SurfacePayload* sp = noxk::findSurface(s, surfaceTag, &code, &se);
  if (!sp) return code;
  if (se->owner != 0) return KERR_bad_argument;
  const Handle(Geom_Surface) surface = sp->geom;

  const TopoDS_Face old = f.shape();
  const int oldSense = old.Orientation() == TopAbs_REVERSED ? 1 : 0;
  // The loops keep their way round the face's material: against a surface
  // whose normal runs the other way they run the other way in its
  // parameters.
  const bool flip = oldSense != sense;
  BRep_Builder builder;
  TopoDS_Face fresh = TopoDS::Face(old.Oriented(TopAbs_FORWARD).EmptyCopied());
  builder.UpdateFace(fresh, surface, TopLoc_Location(), BRep_Tool::Tolerance(old));
  for (TopoDS_Iterator it(old.Oriented(TopAbs_FORWARD), Standard_False); it.More(); it.Next())
    builder.Add(fresh, flip ? it.Value().Reversed() : it.Value());
  ShapeFix_Edge fix;
  const double tol = std::max(BRep_Tool::Tolerance(old), Precision::Confusion());
  for (TopExp_Explorer ex(fresh, TopAbs_EDGE); ex.More(); ex.Next()) {
    const TopoDS_Edge& e = TopoDS::Edge(ex.Current());
    // FixAddPCurve answers false both when the curve was there already and
    // when it could not make one: the curve on the new surface decides.
    fix.FixAddPCurve(e, fresh, Standard_False, tol);
    double t0 = 0.0, t1 = 0.0;
    if (BRep_Tool::CurveOnSurface(e, fresh, t0, t1).IsNull()) return KERR_geometry_failure;
    BRepLib::SameParameter(e, tol);
  }
  fresh.Orientation(sense ? TopAbs_REVERSED : TopAbs_FORWARD);

  Handle(BRepTools_ReShape) reshape = new BRepTools_ReShape;
  reshape->Replace(old, fresh);
  noxk::Remodel r;
  r.inputs.push_back(f.ref.bodyTag);
  r.pieces.push_back(reshape->Apply(f.ref.body->shape));
  r.history = reshape->History();
  noxk::remodel(s, r, nullptr);

  noxk::BodyPayload* body = noxk::findBody(s, f.ref.bodyTag, &code);
  if (!body) return KERR_internal;
  se->owner = f.ref.bodyTag;
  body->attached.push_back(surfaceTag);
  body->geometryTags[noxk::GeometryKey{surface.get(), 0}] = noxk::GeometryTag{Handle(Standard_Transient)(surface), surfaceTag};
  return KERR_ok;
}

}  // namespace

extern "C" {

void DETGEO(const PK_ENTITY_t* entity, int* ifail) {
  NOXK_KI_ENTRY("DETGEO", ifail, true, [&]() -> int {
    if (!entity) return KERR_null_argument;
    noxk::FaceRef f;
    const int code = noxk::findFace(*entity, &f);
    if (code == KERR_wrong_class) return noxk::detachEdgeCurve(noxk::Session::get(), *entity);
    if (code) return code;
    return detachFaceSurface(noxk::Session::get(), f);
  });
}

void ATTGEO(const PK_ENTITY_t* entity, const PK_ENTITY_t* geometry, const int* sense,
            int* ifail) {
  NOXK_KI_ENTRY("ATTGEO", ifail, true, [&]() -> int {
    if (!entity || !geometry || !sense) return KERR_null_argument;
    noxk::FaceRef f;
    const int code = noxk::findFace(*entity, &f);
    if (code == KERR_wrong_class)
      return noxk::attachEdgeCurve(noxk::Session::get(), *entity, *geometry, *sense != 0 ? 1 : 0);
    if (code) return code;
    return attachFaceSurface(noxk::Session::get(), f, *geometry, *sense != 0 ? 1 : 0);
  });
}

}  // extern "C"
