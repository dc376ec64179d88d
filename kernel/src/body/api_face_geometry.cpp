// A face against its surface: its sense, the kind of its surface and its
// normals.
#include <BRepExtrema_DistShapeShape.hxx>
#include <BRepBuilderAPI_MakeVertex.hxx>
#include <BRepTools.hxx>
#include <BRep_Tool.hxx>
#include <GeomAPI_ProjectPointOnSurf.hxx>
#include <GeomLProp_SLProps.hxx>
#include <Geom_ConicalSurface.hxx>
#include <Geom_CylindricalSurface.hxx>
#include <Geom_OffsetSurface.hxx>
#include <Geom_Plane.hxx>
#include <Geom_RectangularTrimmedSurface.hxx>
#include <Geom_SphericalSurface.hxx>
#include <Geom_SurfaceOfLinearExtrusion.hxx>
#include <Geom_SurfaceOfRevolution.hxx>
#include <Geom_ToroidalSurface.hxx>

#include "kernel/src/body/FaceAccess.h"
#include "kernel/src/core/Entry.h"
#include "kernel/src/lists/ListPayload.h"
#include "kernel/src/surface/SurfacePayload.h"

namespace {

// The face's surface where the face sits (its location applied), trims taken
// off; null when the face has none.
Handle(Geom_Surface) surfaceOf(const TopoDS_Face& face) {
  // This overload builds the location into the surface it returns, so the result can be evaluated
  // directly in the body's space. For a placed face its address may be that of a fresh copy, which
  // is why surfaceEntity asks for surface and location separately instead.
  Handle(Geom_Surface) g = BRep_Tool::Surface(face);
  while (!g.IsNull() && g->IsKind(STANDARD_TYPE(Geom_RectangularTrimmedSurface)))
    g = Handle(Geom_RectangularTrimmedSurface)::DownCast(g)->BasisSurface();
  return g;
}


// The body's orientation of the face, composed through its shell and solid.
int senseOf(const TopoDS_Face& face) { return face.Orientation() == TopAbs_REVERSED ? 1 : 0; }

// The entity for the face's surface, made on first use and attached to the
// body; 0 when the face has no surface.
int surfaceEntity(noxk::Session& s, const noxk::FaceRef& f) {
  TopLoc_Location loc;
  // Gives the stored surface unmoved and the location apart, so that faces sharing one surface
  // also share the pointer used in the key below.
  Handle(Geom_Surface) g = BRep_Tool::Surface(f.shape(), loc);
  while (!g.IsNull() && g->IsKind(STANDARD_TYPE(Geom_RectangularTrimmedSurface)))
    g = Handle(Geom_RectangularTrimmedSurface)::DownCast(g)->BasisSurface();
  if (g.IsNull()) return 0;
  noxk::BodyPayload& body = *f.ref.body;
  // Two placements of one surface differ only in the second part of the key. An identity location
  // counts as 0 there.
  const noxk::GeometryKey key{
      g.get(), loc.IsIdentity() ? 0 : static_cast<std::size_t>(loc.HashCode(0x7fffffff))};
  // The key holds only a hash of the location, and two locations can share a hash, so the full
  // location is compared as well. A tag that is no longer alive is passed over and a new entity
  // made.
  auto it = body.geometryTags.find(key);
  if (it != body.geometryTags.end() && it->second.where.IsEqual(loc) &&
      s.entities().alive(it->second.tag))
    return it->second.tag;
  // A located face shares its surface with others placed elsewhere: the
  // entity holds the placed copy, whose parameters are the same.
  Handle(Geom_Surface) placed = g;
  // Transformed returns a new surface; moving g itself would shift every other face that shares
  // it.
  if (!loc.IsIdentity())
    placed = Handle(Geom_Surface)::DownCast(g->Transformed(loc.Transformation()));
  const int tag = noxk::newSurfaceEntity(s, placed, f.ref.bodyTag);
  try {
    body.attached.push_back(tag);
    // Replaces an entry whose tag is dead or whose location merely had the same hash, so the next
    // call with this placement finds the new tag.
    body.geometryTags[key] = noxk::GeometryTag{g, tag, loc};
  } catch (...) {
    s.entities().destroy(s, tag);
    throw;
  }
  return tag;
}

}  // namespace

extern "C" {

// The sense is 0 when the face runs with its surface and 1 when it is reversed. The surface tag is
// zeroed before the face is looked up, so a failed lookup leaves 0 there.
void IDSOFF(const PK_ENTITY_t* face, PK_ENTITY_t* surface, int* sense, int* ifail) {
  NOXK_KI_ENTRY("IDSOFF", ifail, true, [&]() -> int {
    if (!face || !surface || !sense) return KERR_null_argument;
    *surface = 0;
    noxk::FaceRef f;
    if (int code = noxk::findFace(*face, &f)) return code;
    const int tag = surfaceEntity(noxk::Session::get(), f);
    if (tag == 0) return KERR_geometry_failure;
    *surface = tag;
    *sense = senseOf(f.shape());
    return KERR_ok;
  });
}

// Goes through surfaceOf and not surfaceEntity, so asking for the sense makes no entity. A face
// without a surface has nothing to be measured against and fails.
PK_ERROR_code_t PK_FACE_ask_sense(PK_ENTITY_t face, int* sense) {
  NOXK_PK_ENTRY("PK_FACE_ask_sense", true, [&]() -> int {
    if (!sense) return KERR_null_argument;
    noxk::FaceRef f;
    if (int code = noxk::findFace(face, &f)) return code;
    TopoDS_Face shape = f.shape();
    if (surfaceOf(shape).IsNull()) return KERR_geometry_failure;
    *sense = senseOf(shape);
    return KERR_ok;
  });
}

// The flag is the opposite of the sense from IDSOFF: 1 for a face that runs with its surface, 0
// for a reversed one.
PK_ERROR_code_t PK_FACE_ask_oriented_surf(PK_ENTITY_t face, PK_ENTITY_t* surface,
                                          PK_LOGICAL_t* orientation) {
  NOXK_PK_ENTRY("PK_FACE_ask_oriented_surf", true, [&]() -> int {
    if (!surface || !orientation) return KERR_null_argument;
    *surface = 0;
    noxk::FaceRef f;
    if (int code = noxk::findFace(face, &f)) return code;
    const int tag = surfaceEntity(noxk::Session::get(), f);
    if (tag == 0) return KERR_geometry_failure;
    *surface = tag;
    *orientation = senseOf(f.shape()) == 0 ? 1 : 0;
    return KERR_ok;
  });
}

PK_ERROR_code_t PK_FACE_ask_surf_class(PK_ENTITY_t face, PK_CLASS_t* cls) {
  NOXK_PK_ENTRY("PK_FACE_ask_surf_class", true, [&]() -> int {
    if (!cls) return KERR_null_argument;
    *cls = 0;
    noxk::FaceRef f;
    if (int code = noxk::findFace(face, &f)) return code;
    Handle(Geom_Surface) g = surfaceOf(f.shape());
    // A face without a surface is no error here: the class stays 0 and the call succeeds.
    if (!g.IsNull()) *cls = noxk::classOfSurface(g);
    return KERR_ok;
  });
}

PK_ERROR_code_t PK_FACE_eval_normal(PK_ENTITY_t face, const double* point, double* foot,
                                    double* normal) {
  NOXK_PK_ENTRY("PK_FACE_eval_normal", true, [&]() -> int {
    if (!point || !normal) return KERR_null_argument;
    noxk::FaceRef f;
    if (int code = noxk::findFace(face, &f)) return code;
    TopoDS_Face shape = f.shape();
    Handle(Geom_Surface) g = surfaceOf(shape);
    if (g.IsNull()) return KERR_geometry_failure;
    // The projection is onto the untrimmed surface, so the foot can lie outside the face's edges.
    GeomAPI_ProjectPointOnSurf proj(gp_Pnt(point[0], point[1], point[2]), g);
    if (!proj.IsDone() || proj.NbPoints() == 0) return KERR_geometry_failure;
    double u = 0.0, v = 0.0;
    // A point can have several feet. For a sphere of radius 5 about the origin and the point (8,
    // 0, 0) they are (5, 0, 0) at distance 3 and (-5, 0, 0) at distance 13; the first is taken.
    proj.LowerDistanceParameters(u, v);
    GeomLProp_SLProps props(g, u, v, 1, 1e-9);
    // Where a first derivative vanishes, as at the apex of a cone, there is no normal to give.
    if (!props.IsNormalDefined()) return KERR_geometry_failure;
    gp_Dir n = props.Normal();
    // surfaceOf has applied the location but not the orientation, so a reversed face's normal is
    // turned here.
    if (senseOf(shape)) n.Reverse();
    const gp_Pnt p = props.Value();
    if (foot) {
      foot[0] = p.X();
      foot[1] = p.Y();
      foot[2] = p.Z();
    }
    normal[0] = n.X();
    normal[1] = n.Y();
    normal[2] = n.Z();
    return KERR_ok;
  });
}

void ENPBEN(const PK_ENTITY_t* face, double* box, int* ifail) {
  NOXK_KI_ENTRY("ENPBEN", ifail, true, [&]() -> int {
    if (!face || !box) return KERR_null_argument;
    noxk::FaceRef f;
    if (int code = noxk::findFace(*face, &f)) return code;
    TopoDS_Face shape = f.shape();
    if (surfaceOf(shape).IsNull()) return KERR_geometry_failure;
    double u0 = 0.0, u1 = 0.0, v0 = 0.0, v1 = 0.0;
    BRepTools::UVBounds(shape, u0, u1, v0, v1);
    // Written as negated comparisons so that a NaN bound fails too; equal bounds pass.
    if (!(u0 <= u1) || !(v0 <= v1)) return KERR_geometry_failure;  // no edges to bound it
    box[0] = u0;
    box[1] = u1;
    box[2] = v0;
    box[3] = v1;
    return KERR_ok;
  });
}

void CLPTFA(const int* point, const PK_ENTITY_t* face, const int* option, double* closest,
            double* uv, int* ifail) {
  NOXK_KI_ENTRY("CLPTFA", ifail, true, [&]() -> int {
    if (!point || !face || !option || !closest || !uv) return KERR_null_argument;
    if (*option != CLOSEST_face_point) return KERR_bad_argument;
    int code = 0;
    // The point comes as the tag of a list of reals, which must hold exactly x, y and z.
    noxk::ListPayload* list = noxk::findList(noxk::Session::get(), *point, LIST_TYPE_real, &code);
    if (!list) return code;
    if (list->reals.size() != 3) return KERR_bad_argument;
    noxk::FaceRef f;
    if ((code = noxk::findFace(*face, &f))) return code;
    TopoDS_Face shape = f.shape();
    if (surfaceOf(shape).IsNull()) return KERR_geometry_failure;
    const gp_Pnt p(list->reals[0], list->reals[1], list->reals[2]);
    // Measured to the trimmed face, unlike PK_FACE_eval_normal. For a square face from 0 to 10 in
    // x and y at z = 0, the point (12, 5, 3) gives (10, 5, 0) on the edge, not (12, 5, 0).
    BRepExtrema_DistShapeShape dist(BRepBuilderAPI_MakeVertex(p).Vertex(), shape);
    if (!dist.IsDone() || dist.NbSolution() < 1) return KERR_geometry_failure;
    // When several points are equally near, the first solution is used, and its support type below
    // must be read with the same index.
    const gp_Pnt q = dist.PointOnShape2(1);
    double u = 0.0, v = 0.0;
    // ParOnFaceS2 is valid only for a solution inside the face; for one on an edge or vertex it
    // raises an exception.
    if (dist.SupportTypeShape2(1) == BRepExtrema_IsInFace) {
      dist.ParOnFaceS2(1, u, v);
    } else {
      // On the boundary: the parameters of the point on the surface.
      GeomAPI_ProjectPointOnSurf proj(q, surfaceOf(shape));
      if (!proj.IsDone() || proj.NbPoints() == 0) return KERR_geometry_failure;
      proj.LowerDistanceParameters(u, v);
    }
    closest[0] = q.X();
    closest[1] = q.Y();
    closest[2] = q.Z();
    uv[0] = u;
    uv[1] = v;
    return KERR_ok;
  });
}

}  // extern "C"
