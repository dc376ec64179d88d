// SECTBY: a body cut by a surface into the pieces in front of it and those
// behind it. The surface stays the caller's: a face is made on a copy of it,
// large enough to pass right through the body, and the body is cut by that.
#include <BRepBndLib.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRep_Tool.hxx>
#include <Bnd_Box.hxx>
#include <GeomAPI_ProjectPointOnSurf.hxx>
#include <Precision.hxx>
#include <TopoDS.hxx>
#include <algorithm>
#include <cmath>

#include "kernel/src/body/BodyPayload.h"
#include "kernel/src/body/SheetSides.h"
#include "kernel/src/core/Entry.h"
#include "kernel/src/lists/ListPayload.h"
#include "kernel/src/lists/MadeLists.h"
#include "kernel/src/surface/SurfacePayload.h"

using noxk::Session;

namespace {

// A face on the surface that reaches past the box in every unbounded
// direction; bounded directions keep the surface's own range.
int toolFace(const Handle(Geom_Surface) & g, const Bnd_Box& box, TopoDS_Face* face) {
  double u0 = 0, u1 = 0, v0 = 0, v1 = 0;
  g->Bounds(u0, u1, v0, v1);
  const bool uOpen = Precision::IsInfinite(u0) || Precision::IsInfinite(u1);
  const bool vOpen = Precision::IsInfinite(v0) || Precision::IsInfinite(v1);
  if (uOpen || vOpen) {
    double x0 = 0, y0 = 0, z0 = 0, x1 = 0, y1 = 0, z1 = 0;
    box.Get(x0, y0, z0, x1, y1, z1);
    const double size = std::max(gp_Pnt(x0, y0, z0).Distance(gp_Pnt(x1, y1, z1)), 1e-3);
    // The feet of the box's corners bound the part of the surface the body
    // can reach; a margin of the box's size takes the face beyond it.
    double pu0 = 1e300, pu1 = -1e300, pv0 = 1e300, pv1 = -1e300;
    for (int c = 0; c < 8; ++c) {
      gp_Pnt p(c & 1 ? x1 : x0, c & 2 ? y1 : y0, c & 4 ? z1 : z0);
      GeomAPI_ProjectPointOnSurf proj(p, g);
      if (!proj.IsDone() || proj.NbPoints() == 0) return KERR_geometry_failure;
      double u = 0, v = 0;
      proj.LowerDistanceParameters(u, v);
      pu0 = std::min(pu0, u), pu1 = std::max(pu1, u);
      pv0 = std::min(pv0, v), pv1 = std::max(pv1, v);
    }
    if (uOpen) u0 = pu0 - size, u1 = pu1 + size;
    if (vOpen) v0 = pv0 - size, v1 = pv1 + size;
  }
  BRepBuilderAPI_MakeFace mk(g, u0, u1, v0, v1, Precision::Confusion());
  if (!mk.IsDone()) return KERR_geometry_failure;
  *face = mk.Face();
  return KERR_ok;
}

}  // namespace

extern "C" {

void SECTBY(const PK_ENTITY_t* body, const PK_ENTITY_t* surface, PK_ENTITY_t* front,
            PK_ENTITY_t* back, PK_ENTITY_t* newFaces, int* sides, int* ifail) {
  NOXK_KI_ENTRY("SECTBY", ifail, true, [&]() -> int {
    if (!body || !surface || !front || !back || !newFaces || !sides) return KERR_null_argument;
    *front = *back = *newFaces = 0;
    *sides = 0;
    Session& s = Session::get();
    int code = 0;
    noxk::BodyPayload* target = noxk::findBody(s, *body, &code);
    if (!target) return code;
    noxk::SurfacePayload* surf = noxk::findSurface(s, *surface, &code);
    if (!surf) return code;
    Bnd_Box box;
    BRepBndLib::Add(target->shape, box);
    if (box.IsVoid()) return KERR_boolean_arguments;
    // A copy, so that the new faces never share geometry with the caller's
    // surface entity.
    Handle(Geom_Surface) g = Handle(Geom_Surface)::DownCast(surf->geom->Copy());
    TopoDS_Face face;
    if ((code = toolFace(g, box, &face)) != KERR_ok) return code;

    noxk::SheetSplit split;
    code = noxk::planSheetSplit(s, *body, face, false, noxk::kSideFront | noxk::kSideBack, &split);
    if (code != KERR_ok) return code;
    // The lists are made before the body changes.
    noxk::MadeLists made(s);
    const int frontTag = noxk::newIntList(s, LIST_TYPE_tag, nullptr, 0, made.tags());
    const int backTag = noxk::newIntList(s, LIST_TYPE_tag, nullptr, 0, made.tags());
    const int facesTag = noxk::newIntList(s, LIST_TYPE_tag, nullptr, 0, made.tags());
    std::vector<int> bodies;
    noxk::remodel(s, split.plan, &bodies);
    made.keep();
    auto ints = [&s](int tag) -> auto& { return s.entities().find(tag)->as<noxk::ListPayload>()->ints; };
    bool inFront = false, behind = false;
    for (std::size_t i = 0; i < bodies.size(); ++i) {
      const bool isFront = split.side[i] == noxk::kSideFront;
      (isFront ? inFront : behind) = true;
      ints(isFront ? frontTag : backTag).push_back(bodies[i]);
      // The cut faces lie on the copied surface.
      noxk::BodyPayload* piece = noxk::findBody(s, bodies[i], &code);
      const std::vector<TopoDS_Shape>& faces = piece->view().faces();
      for (std::size_t f = 0; f < faces.size(); ++f)
        if (BRep_Tool::Surface(TopoDS::Face(faces[f])) == g)
          ints(facesTag).push_back(
              noxk::subEntityTagAt(s, bodies[i], *piece, PK_CLASS_face, static_cast<int>(f)));
    }
    *front = frontTag;
    *back = backTag;
    *newFaces = facesTag;
    *sides = (inFront ? 1 : 0) + (behind ? 1 : 0);
    return KERR_ok;
  });
}

}  // extern "C"
