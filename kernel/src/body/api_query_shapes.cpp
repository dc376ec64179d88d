// Entities as shapes for the geometric queries, and the way back to tags.
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <Precision.hxx>
#include <BRepBuilderAPI_MakeVertex.hxx>
#include <BRepClass3d_SolidClassifier.hxx>
#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <GeomAPI_ProjectPointOnSurf.hxx>
#include <Geom_Surface.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Compound.hxx>

#include "kernel/api/nox_kernel.h"
#include "kernel/src/body/QueryShapes.h"
#include "kernel/src/core/Session.h"
#include "kernel/src/curve/CurvePayload.h"
#include "kernel/src/curve/PointPayload.h"
#include "kernel/src/lists/ListPayload.h"
#include "kernel/src/surface/SurfacePayload.h"

namespace noxk {

namespace {

// Looks for a solid at any depth, so a compound with one solid among sheets counts as solid.
bool hasSolid(const TopoDS_Shape& s) {
  return !s.IsNull() && TopExp_Explorer(s, TopAbs_SOLID).More();
}

// Only vertices, edges and faces can carry a solution's tag; 0 for other shapes makes
// subEntityOf() fall back to the tag asked about.
int classOfShape(const TopoDS_Shape& s) {
  switch (s.ShapeType()) {
    case TopAbs_VERTEX:
      return PK_CLASS_vertex;
    case TopAbs_EDGE:
      return PK_CLASS_edge;
    case TopAbs_FACE:
      return PK_CLASS_face;
    default:
      return 0;
  }
}

}  // namespace

// Tries the kinds in turn: body, part of a body, then free curve, point and surface. A finder's
// miss only moves on to the next, so the code it leaves is not returned. For free geometry body is
// not set, which callers test to tell it from topology. out is written only on success.
int queryShapeOf(Session& s, int tag, QueryShape* out) {
  Entity* e = s.entities().find(tag);
  if (!e) return KERR_bad_tag;
  QueryShape q;
  q.tag = tag;
  q.cls = e->cls;
  int code = 0;
  if (BodyPayload* b = findBody(s, tag, &code)) {
    q.shape = b->shape;
    q.bodyTag = tag;
    q.body = b;
    q.solid = hasSolid(b->shape);
  } else if (e->cls >= PK_CLASS_vertex && e->cls <= PK_CLASS_region) {
    SubRef ref;
    if (!findSubEntity(s, tag, &ref)) return KERR_wrong_class;
    q.shape = ref.body->view().shapeOf(*ref.key);
    q.bodyTag = ref.bodyTag;
    q.body = ref.body;
    // Among the parts of a body only a region can be solid; a face or edge of a solid body is
    // measured as itself, without an inside.
    q.solid = e->cls == PK_CLASS_region && hasSolid(q.shape);
    q.curveLike = e->cls == PK_CLASS_edge || e->cls == PK_CLASS_loop || e->cls == PK_CLASS_fin;
  } else if (CurvePayload* c = findCurve(s, tag, &code)) {
    double lo = 0, hi = 0;
    curveRange(*c, &lo, &hi);
    BRepBuilderAPI_MakeEdge mk(c->geom, lo, hi);
    if (!mk.IsDone()) return KERR_geometry_failure;
    q.shape = mk.Edge();
    q.curveLike = true;
  } else if (PointPayload* p = findPoint(s, tag, &code)) {
    q.shape = BRepBuilderAPI_MakeVertex(p->point->Pnt()).Vertex();
  } else if (SurfacePayload* sp = findSurface(s, tag, &code)) {
    // A surface is measured over the parameter box it reports (unbounded
    // directions to +-KSURF_half_range); its face's (u, v) are the
    // surface's own.
    double u0 = 0, u1 = 0, v0 = 0, v1 = 0;
    surfaceBox(*sp, &u0, &u1, &v0, &v1);
    // The last argument is the tolerance for spotting degenerate edges, such as those at the poles
    // of a sphere.
    BRepBuilderAPI_MakeFace mk(sp->geom, u0, u1, v0, v1, Precision::Confusion());
    if (!mk.IsDone()) return KERR_geometry_failure;
    q.shape = mk.Face();
  } else {
    return KERR_wrong_class;
  }
  if (q.shape.IsNull()) return KERR_wrong_class;
  *out = q;
  return KERR_ok;
}

// Names the visible entity for a support shape of q's body: its own tag when the view knows it,
// else a holder's, else the tag asked about. It does not report failure, and the support must be a
// sub-shape of the body as it stands, so a caller that moved the shape has to undo that first.
int subEntityOf(Session& s, const QueryShape& q, const TopoDS_Shape& support) {
  if (!q.body || support.IsNull()) return q.tag;
  int cls = classOfShape(support);
  if (cls == 0) return q.tag;
  TopologyView& v = q.body->view();
  SubKey k = shapeKey(cls, support);
  if (v.indexOf(k) >= 0) return subEntityTag(s, q.bodyTag, *q.body, k);
  // A hidden vertex or seam: the entity asked about holds it; in a body the
  // first visible edge (for a vertex), else the first face, that holds it.
  if (q.cls != PK_CLASS_body) return q.tag;
  // Gives the tag of the first listed shape that contains the support, or 0 when none does.
  auto holder = [&](const std::vector<TopoDS_Shape>& list, int holderCls) {
    for (const TopoDS_Shape& h : list)
      for (TopExp_Explorer x(h, support.ShapeType()); x.More(); x.Next())
        if (x.Current().IsSame(support))
          return subEntityTag(s, q.bodyTag, *q.body, shapeKey(holderCls, h));
    return 0;
  };
  // Edges are searched only for a vertex; a hidden edge goes straight to the faces.
  int found = cls == PK_CLASS_vertex ? holder(v.edges(), PK_CLASS_edge) : 0;
  if (found == 0) found = holder(v.faces(), PK_CLASS_face);
  return found != 0 ? found : q.tag;
}

// Leaving out the solid itself matters: OCCT gives distance 0 for a point within a solid, but the
// true distance to a bare set of faces. The faces are added as they are, not copied, so supports
// found on them still match the body's sub-shapes.
TopoDS_Shape boundaryOf(const TopoDS_Shape& solid) {
  BRep_Builder b;
  TopoDS_Compound c;
  b.MakeCompound(c);
  for (TopExp_Explorer x(solid, TopAbs_FACE); x.More(); x.Next()) b.Add(c, x.Current());
  return c;
}

void solutionParams(const QueryShape& q, const TopoDS_Shape& support, int kind, double t,
                    double u, double v, const gp_Pnt& p, double params[2]) {
  // Slots not filled below stay 0, such as the second one for an edge or both for a vertex of a
  // body.
  params[0] = params[1] = 0;
  const TopAbs_ShapeEnum own = q.shape.ShapeType();
  if (own == TopAbs_FACE && kind != 2) {
    // On the face's boundary: (u, v) of the point on the face's surface.
    Handle(Geom_Surface) surf = BRep_Tool::Surface(TopoDS::Face(q.shape));
    if (surf.IsNull()) return;
    // The edge parameter t means nothing on the face, so the point is projected onto the untrimmed
    // surface and the nearest foot gives (u, v). Without a foot both stay 0.
    GeomAPI_ProjectPointOnSurf proj(p, surf);
    if (proj.NbPoints() > 0) proj.LowerDistanceParameters(params[0], params[1]);
    return;
  }
  // For a body these belong to the edge or face that supports the solution, so they have meaning
  // only together with that sub-entity.
  if (kind == 1) {
    params[0] = t;
  } else if (kind == 2) {
    params[0] = u;
    params[1] = v;
  } else if (own == TopAbs_EDGE && !support.IsNull() && support.ShapeType() == TopAbs_VERTEX) {
    // At the end of an edge OCCT gives a vertex and no parameter; it is looked up on the edge, so
    // an end at t = 5 reports 5 and not 0.
    params[0] = BRep_Tool::Parameter(TopoDS::Vertex(support), TopoDS::Edge(q.shape));
  }
}

// A point within tol of a face counts as on the boundary, whichever side it lies.
int classifySolid(const TopoDS_Shape& solid, const gp_Pnt& p, double tol) {
  BRepClass3d_SolidClassifier cls(solid, p, tol);
  switch (cls.State()) {
    case TopAbs_IN:
      return QUERY_in;
    case TopAbs_OUT:
      return QUERY_out;
    default:
      return QUERY_on;
  }
}

}  // namespace noxk
