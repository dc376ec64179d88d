// CLPTEN and CLENEN: the closest point of an entity to a point, and the
// closest approach of two entities.
#include <BRepBuilderAPI_MakeVertex.hxx>
#include <BRepExtrema_DistShapeShape.hxx>

#include "kernel/src/body/QueryShapes.h"
#include "kernel/src/core/Entry.h"
#include "kernel/src/lists/MadeLists.h"

using noxk::QueryShape;
using noxk::Session;

namespace {

constexpr double kOnTolerance = 1e-6;

// Reduces the support type to the code solutionParams() expects: 0 for a vertex, 1 for an edge, 2
// for the inside of a face.
int supportKind(BRepExtrema_SupportType t) {
  return t == BRepExtrema_IsOnEdge ? 1 : t == BRepExtrema_IsInFace ? 2 : 0;
}

// Parameters of solution i on the first or the second shape of d.
void paramsOf(const BRepExtrema_DistShapeShape& d, int i, bool first, const QueryShape& q,
              double params[2]) {
  // The kind decides which parameter query may follow: OCCT raises if ParOnEdge is asked of a
  // solution not on an edge, or ParOnFace of one not in a face. At a vertex t, u and v stay 0 and
  // solutionParams() works from the point and the support.
  int kind = supportKind(first ? d.SupportTypeShape1(i) : d.SupportTypeShape2(i));
  TopoDS_Shape support = first ? d.SupportOnShape1(i) : d.SupportOnShape2(i);
  double t = 0, u = 0, v = 0;
  if (kind == 1) {
    if (first)
      d.ParOnEdgeS1(i, t);
    else
      d.ParOnEdgeS2(i, t);
  } else if (kind == 2) {
    if (first)
      d.ParOnFaceS1(i, u, v);
    else
      d.ParOnFaceS2(i, u, v);
  }
  gp_Pnt p = first ? d.PointOnShape1(i) : d.PointOnShape2(i);
  noxk::solutionParams(q, support, kind, t, u, v, p, params);
}

// [entity, sub-entity on which the point lies]; free geometry is its own
// sub-entity.
int entityList(Session& s, const QueryShape& q, const TopoDS_Shape& support) {
  // The list always has two entries. For a body whose nearest point lies on a visible face they
  // are the body's tag and the face's; for a free curve its own tag stands twice.
  int values[2] = {q.tag, q.body ? noxk::subEntityOf(s, q, support) : q.tag};
  return noxk::newIntList(s, LIST_TYPE_tag, values, 2);
}

}  // namespace

extern "C" {

void CLPTEN(const double* point, const PK_ENTITY_t* entity, const int* opt1, const int* opt2,
            const int* opt3, double* dist, int* entities, double* closest, double* params,
            int* tokens, int* ntokens, int* ifail) {
  NOXK_KI_ENTRY("CLPTEN", ifail, true, [&]() -> int {
    if (!point || !entity || !opt1 || !opt2 || !opt3 || !dist || !entities || !closest ||
        !params || !tokens || !ntokens)
      return KERR_null_argument;
    // No option values are supported, so anything but zero is refused rather than ignored.
    if (*opt1 != 0 || *opt2 != 0 || *opt3 != 0) return KERR_bad_argument;
    Session& s = Session::get();
    QueryShape q;
    if (int code = noxk::queryShapeOf(s, *entity, &q)) return code;
    const gp_Pnt p(point[0], point[1], point[2]);
    // Inside a solid the nearest boundary point is wanted, not the point itself.
    const TopoDS_Shape target = q.solid ? noxk::boundaryOf(q.shape) : q.shape;
    // The query point is shape 1 and the entity shape 2, so everything read back about the entity
    // below comes from the second side. Several places may be equally near; solution 1 is the one
    // reported.
    BRepExtrema_DistShapeShape d(BRepBuilderAPI_MakeVertex(p).Vertex(), target,
                                 Extrema_ExtFlag_MIN);
    if (!d.IsDone() || d.NbSolution() < 1) return KERR_geometry_failure;

    double values[2];
    paramsOf(d, 1, false, q, values);
    const double distance = d.Value();
    // The distance is to the boundary and carries no sign, so it cannot tell inside from outside.
    // The classifier settles that, and only for a solid with the point off its boundary: the
    // centre of a cube of side 2 gives distance 1 and QUERY_inside, a point 1 outside gives
    // QUERY_off_entity.
    int token = distance <= kOnTolerance ? QUERY_on_entity : QUERY_off_entity;
    if (q.solid && distance > kOnTolerance &&
        noxk::classifySolid(q.shape, p, kOnTolerance) == QUERY_in)
      token = QUERY_inside;

    int entList = entityList(s, q, d.SupportOnShape2(1));
    int tokList = 0;
    try {
      // The entity list already exists in the session here and its tag has not reached the caller,
      // so a failure to make the token list must destroy it before the exception goes on.
      tokList = noxk::newIntList(s, LIST_TYPE_int, &token, 1);
    } catch (...) {
      s.entities().destroy(s, entList);
      throw;
    }
    const gp_Pnt c = d.PointOnShape2(1);
    *dist = distance;
    *entities = entList;
    // The outputs are written only after the last list is made, so the failures above leave them
    // untouched.
    closest[0] = c.X();
    closest[1] = c.Y();
    closest[2] = c.Z();
    params[0] = values[0];
    params[1] = values[1];
    *tokens = tokList;
    *ntokens = 1;
    return KERR_ok;
  });
}

void CLENEN(const PK_ENTITY_t* first, const PK_ENTITY_t* second, int* entities1,
            int* entities2, double* p1, double* p2, double* params1, double* params2,
            double* dist, int* tokens1, int* tokens2, int* ifail) {
  NOXK_KI_ENTRY("CLENEN", ifail, true, [&]() -> int {
    if (!first || !second || !entities1 || !entities2 || !p1 || !p2 || !params1 || !params2 ||
        !dist || !tokens1 || !tokens2)
      return KERR_null_argument;
    Session& s = Session::get();
    QueryShape q1, q2;
    if (int code = noxk::queryShapeOf(s, *first, &q1)) return code;
    if (int code = noxk::queryShapeOf(s, *second, &q2)) return code;
    // Solids go in whole here, unlike in CLPTEN, so a shape lying inside a solid is at distance 0
    // from it, not at its distance from the boundary.
    BRepExtrema_DistShapeShape d(q1.shape, q2.shape, Extrema_ExtFlag_MIN);
    if (!d.IsDone() || d.NbSolution() < 1) return KERR_geometry_failure;

    double v1[2], v2[2];
    // Both sides are read from solution 1, so points, parameters and sub-entities describe the
    // same approach.
    paramsOf(d, 1, true, q1, v1);
    paramsOf(d, 1, false, q2, v2);
    const double distance = d.Value();
    const int meet = distance <= kOnTolerance ? QUERY_on_entity : QUERY_off_entity;
    const int firstToken = d.InnerSolution() ? QUERY_inside : meet;

    // Collects the four tags as they are made; keep() comes only once all of them exist, and the
    // caller's outputs are assigned after that.
    noxk::MadeLists made(s);
    std::vector<int>& lists = *made.tags();
    // The order of these pushes is what the indices 0 to 3 below rely on: two entity lists, then
    // two token lists.
    lists.push_back(entityList(s, q1, d.SupportOnShape1(1)));
    lists.push_back(entityList(s, q2, d.SupportOnShape2(1)));
    lists.push_back(noxk::newIntList(s, LIST_TYPE_int, &firstToken, 1));
    lists.push_back(noxk::newIntList(s, LIST_TYPE_int, &meet, 1));
    made.keep();
    const gp_Pnt a = d.PointOnShape1(1), b = d.PointOnShape2(1);
    *entities1 = lists[0];
    *entities2 = lists[1];
    *tokens1 = lists[2];
    *tokens2 = lists[3];
    p1[0] = a.X(), p1[1] = a.Y(), p1[2] = a.Z();
    p2[0] = b.X(), p2[1] = b.Y(), p2[2] = b.Z();
    params1[0] = v1[0], params1[1] = v1[1];
    params2[0] = v2[0], params2[1] = v2[1];
    *dist = distance;
    return KERR_ok;
  });
}

}  // extern "C"
