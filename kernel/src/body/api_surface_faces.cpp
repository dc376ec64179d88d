// The faces that lie on a surface entity of a body.
#include <BRep_Tool.hxx>
#include <Geom_RectangularTrimmedSurface.hxx>
#include <Geom_Surface.hxx>
#include <TopoDS.hxx>

#include "kernel/src/body/BodyPayload.h"
#include "kernel/src/body/TopolQuery.h"
#include "kernel/src/core/Entry.h"
#include "kernel/src/surface/SurfacePayload.h"

using noxk::Session;

extern "C" {

PK_ERROR_code_t PK_SURF_ask_faces(PK_ENTITY_t surface, int* n, PK_ENTITY_t** faces) {
  NOXK_PK_ENTRY("PK_SURF_ask_faces", true, [&]() -> int {
    if (!n) return KERR_null_argument;
    *n = 0;
    if (faces) *faces = nullptr;
    Session& s = Session::get();
    int code = KERR_ok;
    noxk::Entity* e = nullptr;
    if (!noxk::findSurface(s, surface, &code, &e)) return code;
    std::vector<int> tags;
    noxk::BodyPayload* body = e->owner ? noxk::findBody(s, e->owner, &code) : nullptr;
    if (body) {
      // A face lies on the entity when the body made the entity for the
      // face's own surface, placed as the face uses it.
      noxk::TopologyView& v = body->view();
      for (int i = 0; i < static_cast<int>(v.faces().size()); ++i) {
        TopLoc_Location loc;
        Handle(Geom_Surface) g =
            BRep_Tool::Surface(TopoDS::Face(v.faces()[static_cast<std::size_t>(i)]), loc);
        while (!g.IsNull() && g->IsKind(STANDARD_TYPE(Geom_RectangularTrimmedSurface)))
          g = Handle(Geom_RectangularTrimmedSurface)::DownCast(g)->BasisSurface();
        if (g.IsNull()) continue;
        const noxk::GeometryKey key{
            g.get(), loc.IsIdentity() ? 0 : static_cast<std::size_t>(loc.HashCode(0x7fffffff))};
        auto it = body->geometryTags.find(key);
        if (it != body->geometryTags.end() && it->second.tag == surface)
          tags.push_back(noxk::subEntityTag(s, e->owner, *body, v.key(PK_CLASS_face, i)));
      }
    }
    return noxk::topol::handOut(tags, n, faces);
  });
}

}  // extern "C"
