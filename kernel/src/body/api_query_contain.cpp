// ENCONT: where a point lies against a body, face, edge or vertex.
#include <BRepBuilderAPI_MakeVertex.hxx>
#include <BRepExtrema_DistShapeShape.hxx>

#include "kernel/src/body/QueryShapes.h"
#include "kernel/src/core/Entry.h"
#include "kernel/src/curve/PointPayload.h"

using noxk::QueryShape;
using noxk::Session;

namespace {

constexpr double kTolerance = 1e-6;

int classify(const QueryShape& q, const gp_Pnt& p) {
  if (q.solid) return noxk::classifySolid(q.shape, p, kTolerance);
  BRepExtrema_DistShapeShape d(BRepBuilderAPI_MakeVertex(p).Vertex(), q.shape,
                               Extrema_ExtFlag_MIN);
  if (!d.IsDone() || d.NbSolution() < 1) return 0;
  if (d.Value() > kTolerance) return QUERY_out;
  // On it: within a face or between an edge's ends is inside; the rest is
  // the boundary (and everything on an entity without an inside).
  const BRepExtrema_SupportType at = d.SupportTypeShape2(1);
  const TopAbs_ShapeEnum own = q.shape.ShapeType();
  if (own == TopAbs_FACE && at == BRepExtrema_IsInFace) return QUERY_in;
  if (own == TopAbs_EDGE && at == BRepExtrema_IsOnEdge) return QUERY_in;
  return QUERY_on;
}

}  // namespace

extern "C" {

void ENCONT(const PK_ENTITY_t* point, const PK_ENTITY_t* entity, int* answer, int* ifail) {
  NOXK_KI_ENTRY("ENCONT", ifail, true, [&]() -> int {
    if (!point || !entity || !answer) return KERR_null_argument;
    Session& s = Session::get();
    int code = 0;
    noxk::PointPayload* pt = noxk::findPoint(s, *point, &code);
    if (!pt) return code;
    QueryShape q;
    if ((code = noxk::queryShapeOf(s, *entity, &q))) return code;
    if (!q.body) return KERR_wrong_class;  // free geometry has no inside
    int result = classify(q, pt->point->Pnt());
    if (result == 0) return KERR_geometry_failure;
    *answer = result;
    return KERR_ok;
  });
}

}  // extern "C"
