// The edge, fin, loop and vertex queries: loop kinds on a plate with a hole,
// geometry entities that stand for edges and vertices, tolerances, and the
// failures every query gives for bad arguments.
#include <cmath>
#include <vector>

#include "body_helpers.h"

using namespace bodytest;
using noxtest::KernelTest;

namespace {

// A failed ENLOTY is recorded against the running test but does not stop it; the caller still gets
// whatever kind holds, which is 0 if the call wrote nothing.
int loopKind(int loop) {
  int kind = 0, ifail = -1;
  ENLOTY(&loop, &kind, &ifail);
  EXPECT_EQ(ifail, KERR_ok);
  return kind;
}

// A 10 x 10 x 10 cube with a through hole of radius 2 along z.
int drilledCube() {
  // The tool is 12 high and starts at z = -1, so it runs from -1 to 11 and passes both the bottom
  // (z = 0) and the top (z = 10) by 1. No tool face lies in a face of the cube.
  int target = box(10, 10, 10), tool = cylinder(2, 12, 0, 0, -1);
  int nopts = 1, list = 0, n = 0, ifail = -1;
  const int opts[1] = {BOOL_subtract}, data[3] = {0, 0, 0};
  // The subtraction changes the target in place, so the target's tag is returned as the drilled
  // body. The list of results is not needed and is dropped at once.
  BOPBYS(&target, &tool, &nopts, opts, data, &list, &n, &ifail);
  EXPECT_EQ(ifail, KERR_ok);
  drop(list);
  return target;
}

}  // namespace

TEST_F(KernelTest, DrilledFace_HasOnePeripheralLoopAndOneHoleAndTheBoreTwoWindingHoles) {
  int body = drilledCube();
  int peripheral = 0, holes = 0, boreFaces = 0;
  for (int face : ask(PK_BODY_ask_faces, body)) {
    std::vector<int> loops = ask(PK_FACE_ask_loops, face);
    std::vector<int> kinds;
    for (int l : loops) kinds.push_back(loopKind(l));
    // The size is tested first, so kinds[1] is read only when there are two loops. The bore has no
    // peripheral loop at all, which tells it from the drilled top and bottom, whose two loops are
    // one of each kind.
    if (loops.size() == 2 && kinds[0] == TOKEN_LOOP_hole && kinds[1] == TOKEN_LOOP_hole) {
      ++boreFaces;  // the bore: both circles wind round the cylinder
      // Without this the bore's two loops would be added to the count as well, and holes would
      // come to 4 instead of 2.
      continue;
    }
    for (int k : kinds) {
      peripheral += k == TOKEN_LOOP_peripheral;
      holes += k == TOKEN_LOOP_hole;
    }
  }
  EXPECT_EQ(boreFaces, 1);
  // Four sides, top and bottom give 6; the bore adds none.
  EXPECT_EQ(peripheral, 6);  // every plane face has its outer boundary
  EXPECT_EQ(holes, 2);       // top and bottom have the hole
}

TEST_F(KernelTest, ReversedBody_KeepsLoopKindsAndTurnsItsFins) {
  int body = box(1, 1, 1);
  int face = ask(PK_BODY_ask_faces, body)[0];
  int loop = ask(PK_FACE_ask_loops, face)[0];
  // The loop and fin tags are taken before the reversal and used after it, so the test also needs
  // both to stay valid through NEGENT.
  int fin = ask(PK_LOOP_ask_fins, loop)[0];
  PK_LOGICAL_t before = -1, after = -1;
  ASSERT_EQ(PK_FIN_is_positive(fin, &before), KERR_ok);
  int ifail = -1;
  NEGENT(&body, &ifail);
  ASSERT_EQ(ifail, KERR_ok);
  ASSERT_EQ(PK_FIN_is_positive(fin, &after), KERR_ok);
  EXPECT_NE(before, after);
  EXPECT_EQ(loopKind(loop), TOKEN_LOOP_peripheral);
}

TEST_F(KernelTest, EdgeCurveAndVertexPoint_AreOneEntityEachOwnedByTheBody) {
  int body = box(1, 2, 3);
  int edge = ask(PK_BODY_ask_edges, body)[0];
  int vertex = ask(PK_BODY_ask_vertices, body)[0];
  int c1 = 0, c2 = 0, p1 = 0, p2 = 0, ifail = -1;
  ASSERT_EQ(PK_EDGE_ask_curve(edge, &c1), KERR_ok);
  ASSERT_EQ(PK_EDGE_ask_curve(edge, &c2), KERR_ok);
  EXPECT_EQ(c1, c2);
  EXPECT_EQ(classOf(c1), PK_CLASS_line);
  IDPOFV(&vertex, &p1, &ifail);
  IDPOFV(&vertex, &p2, &ifail);
  EXPECT_EQ(p1, p2);
  // The class check also rules out the case where both queries left a zero tag and compared equal
  // for that reason.
  EXPECT_EQ(classOf(p1), PK_CLASS_point);
  // The curve and the point are never dropped on their own; they must go with the body.
  drop(body);
  EXPECT_FALSE(alive(c1));
  EXPECT_FALSE(alive(p1));
}

TEST_F(KernelTest, VertexPoint_FollowsTheBodyWhenItMoves) {
  int body = box(1, 1, 1);
  int vertex = ask(PK_BODY_ask_vertices, body)[0];
  int point = 0, ifail = -1;
  double before[3], after[3];
  IDPOFV(&vertex, &point, &ifail);
  OUTPOI(&point, before, &ifail);
  // The matrix is stored by rows with the shift in the fourth column, so this moves the body by 5
  // along x and turns nothing.
  const double m[16] = {1, 0, 0, 5, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  int t = 0;
  CRETFM(m, &t, &ifail);
  APPTRA(&body, &t, &ifail);
  ASSERT_EQ(ifail, KERR_ok);
  // The point is asked for again after the move, so the test does not depend on the earlier point
  // tag still being the right one.
  IDPOFV(&vertex, &point, &ifail);
  ASSERT_EQ(ifail, KERR_ok);
  OUTPOI(&point, after, &ifail);
  EXPECT_NEAR(after[0] - before[0], 5.0, 1e-9);
}

TEST_F(KernelTest, ExactEntities_ReportNoToleranceAndLeaveTheOutput) {
  int body = box(1, 1, 1);
  for (int e : {ask(PK_BODY_ask_edges, body)[0], ask(PK_BODY_ask_faces, body)[0],
                ask(PK_BODY_ask_vertices, body)[0]}) {
    // The start value -1 is reset for each entity, so a query that wrote even a zero tolerance
    // would be noticed.
    double tol = -1.0;
    int ifail = -1;
    OUTLEN(&e, &tol, &ifail);
    EXPECT_EQ(ifail, KERR_no_tolerance);
    EXPECT_EQ(tol, -1.0);
  }
  double tol = 0.0;
  int ifail = -1;
  // A body is refused by class, a different failure from that of an edge, face or vertex which
  // merely has no tolerance of its own.
  OUTLEN(&body, &tol, &ifail);
  EXPECT_EQ(ifail, KERR_wrong_class);
}

TEST_F(KernelTest, OrientedEdgesAtACorner_EndAtTheVertexWhenFlaggedOne) {
  int body = box(1, 1, 1);
  for (int v : ask(PK_BODY_ask_vertices, body)) {
    int n = 0;
    int* edges = nullptr;
    int* orients = nullptr;
    ASSERT_EQ(PK_VERTEX_ask_oriented_edges(v, &n, &edges, &orients), KERR_ok);
    ASSERT_EQ(n, 3);
    for (int i = 0; i < n; ++i) {
      int ends[2] = {0, 0};
      ASSERT_EQ(PK_EDGE_ask_vertices(edges[i], ends), KERR_ok);
      // The orientation is used directly as an index: 0 picks the edge's start and 1 its end. If
      // an edge has ends {7, 9}, it must be flagged 1 at vertex 9 and 0 at vertex 7.
      EXPECT_EQ(ends[orients[i]], v);
    }
    // Both arrays are handed to the caller, who must free each of them for every vertex asked.
    PK_MEMORY_free(edges);
    PK_MEMORY_free(orients);
    EXPECT_EQ(count(PK_VERTEX_ask_faces, v), 3);
  }
}

TEST_F(KernelTest, TopologyQueries_RefuseBadArgumentsAndWriteNullTags) {
  int body = box(1, 1, 1);
  int edge = ask(PK_BODY_ask_edges, body)[0];
  int face = ask(PK_BODY_ask_faces, body)[0];
  // The value 99 shows that a refused query overwrites its output with 0 rather than leaving it
  // alone.
  int out = 99;
  EXPECT_EQ(PK_FIN_ask_edge(edge, &out), KERR_wrong_class);
  EXPECT_EQ(out, 0);
  out = 99;
  EXPECT_EQ(PK_LOOP_ask_face(face, &out), KERR_wrong_class);
  EXPECT_EQ(out, 0);
  EXPECT_EQ(PK_EDGE_ask_first_fin(123456, &out), KERR_bad_tag);
  EXPECT_EQ(PK_VERTEX_ask_body(0, &out), KERR_bad_tag);
  EXPECT_EQ(PK_EDGE_ask_vertices(edge, nullptr), KERR_null_argument);
  int n = 0;
  EXPECT_EQ(PK_EDGE_ask_fins(edge, nullptr, nullptr), KERR_null_argument);
  EXPECT_EQ(PK_EDGE_ask_fins(edge, &n, nullptr), KERR_ok);  // the count alone
  // Two faces of the box meet at the edge, and each gives it one fin.
  EXPECT_EQ(n, 2);
  int want = 0, curve = 0, type = 0, sense = 0, ifail = -1;
  double p1[3], p2[3];
  // With want at 0 the null parameter pointers are allowed, so the failure here comes from the
  // face's class alone.
  OUGEEF(&face, &want, &curve, &type, p1, p2, nullptr, nullptr, &sense, &ifail);
  EXPECT_EQ(ifail, KERR_wrong_class);
  // Now the edge is valid but its parameters are asked for, so the same null pointers become the
  // error.
  want = 1;
  OUGEEF(&edge, &want, &curve, &type, p1, p2, nullptr, nullptr, &sense, &ifail);
  EXPECT_EQ(ifail, KERR_null_argument);
  int kind = 0;
  ENLOTY(&edge, &kind, &ifail);
  EXPECT_EQ(ifail, KERR_wrong_class);
}

TEST_F(KernelTest, EdgeTypes_CountFinsAndFaces) {
  int cyl = cylinder(1, 2);
  for (int e : ask(PK_BODY_ask_edges, cyl)) {
    PK_EDGE_type_t t{};
    ASSERT_EQ(PK_EDGE_ask_type(e, &t), KERR_ok);
    EXPECT_EQ(t.n_fins, 2);
    EXPECT_EQ(t.n_faces, 2);
    EXPECT_EQ(t.kind, TOKEN_EDGE_manifold);
    // A ring edge has no vertices, and the query must say so by writing 0 twice; starting from -1
    // shows that it wrote them.
    int ends[2] = {-1, -1};
    ASSERT_EQ(PK_EDGE_ask_vertices(e, ends), KERR_ok);
    EXPECT_EQ(ends[0], 0);
    EXPECT_EQ(ends[1], 0);
  }
}

// The edges of a box moved by a location and of a drilled cube's bore.
std::vector<int> movedAndRingEdges() {
  int moved = box(1, 2, 3);
  // A quarter turn about z followed by a shift of (5, -2, 7): the point (1, 0, 0) goes to (5, -1,
  // 7).
  const double m[16] = {0, -1, 0, 5, 1, 0, 0, -2, 0, 0, 1, 7, 0, 0, 0, 1};
  int t = 0, ifail = -1;
  CRETFM(m, &t, &ifail);
  APPTRA(&moved, &t, &ifail);
  EXPECT_EQ(ifail, KERR_ok);
  std::vector<int> edges = ask(PK_BODY_ask_edges, moved);
  // All 14 edges of the drilled cube are added, the 12 straight ones as well as the two rings.
  // Neither body is dropped, because the returned tags must stay alive for the caller.
  for (int e : ask(PK_BODY_ask_edges, drilledCube())) edges.push_back(e);
  return edges;
}

// Asked without a place for the curve, the geometry answer is the one the
// curve entity gives: on a moved body (its edges placed by a location) and on
// the bore's ring edges, before and after the entity exists.
TEST_F(KernelTest, EdgeGeometryWithoutCurve_AnswersAsWithItsCurve) {
  const std::vector<int> edges = movedAndRingEdges();
  int ifail = -1;
  // In the first pass each edge is asked without a curve before the second call asks for one, so
  // the order of the two calls matters. The second pass repeats the comparison once the curves
  // have been asked for.
  for (int pass = 0; pass < 2; ++pass) {
    for (int edge : edges) {
      const int want = 1;
      int curve = 0, type[2] = {0, 0}, sense[2] = {-1, -1};
      double p[2][6], ts[2][2];
      // Each row of p holds the start point in its first three places and the end point in the
      // last three.
      OUGEEF(&edge, &want, nullptr, &type[0], p[0], p[0] + 3, &ts[0][0], &ts[0][1], &sense[0],
             &ifail);
      ASSERT_EQ(ifail, KERR_ok);
      OUGEEF(&edge, &want, &curve, &type[1], p[1], p[1] + 3, &ts[1][0], &ts[1][1], &sense[1],
             &ifail);
      ASSERT_EQ(ifail, KERR_ok);
      EXPECT_NE(curve, 0);
      EXPECT_EQ(type[0], type[1]);
      EXPECT_EQ(sense[0], sense[1]);
      for (int i = 0; i < 6; ++i) EXPECT_NEAR(p[0][i], p[1][i], 1e-12);
      EXPECT_DOUBLE_EQ(ts[0][0], ts[1][0]);
      EXPECT_DOUBLE_EQ(ts[0][1], ts[1][1]);
    }
  }
}

TEST_F(KernelTest, EdgeGeometryOfManyEdges_AnswersAsEachEdgeAskedAlone) {
  const std::vector<int> edges = movedAndRingEdges();
  int ifail = -1;
  const int n = static_cast<int>(edges.size());
  // Results are packed by edge, two vertices and three coordinates each: edge 2 has its vertices
  // at 4 and 5 and its points at 6 to 8.
  std::vector<int> classes(edges.size(), -1), vertices(2 * edges.size(), -1);
  std::vector<double> p1(3 * edges.size()), p2(3 * edges.size());
  ASSERT_EQ(PK_EDGE_ask_geometry_array(n, edges.data(), classes.data(), p1.data(), p2.data(),
                                       vertices.data()),
            KERR_ok);
  int circles = 0;
  for (std::size_t i = 0; i < edges.size(); ++i) {
    const int want = 0;
    int type = 0, sense = -1;
    double a[3], b[3];
    OUGEEF(&edges[i], &want, nullptr, &type, a, b, nullptr, nullptr, &sense, &ifail);
    ASSERT_EQ(ifail, KERR_ok);
    // The array query returns no sense, so the single answer is held to 1 for every edge, rings
    // included.
    EXPECT_EQ(sense, 1);
    EXPECT_EQ(classes[i], type) << i;
    if (type == PK_CLASS_circle) ++circles;
    for (int k = 0; k < 3; ++k) {
      EXPECT_DOUBLE_EQ(p1[3 * i + k], a[k]) << i;
      EXPECT_DOUBLE_EQ(p2[3 * i + k], b[k]) << i;
    }
    int v[2] = {-1, -1};
    ASSERT_EQ(PK_EDGE_ask_vertices(edges[i], v), KERR_ok);
    EXPECT_EQ(vertices[2 * i], v[0]) << i;
    EXPECT_EQ(vertices[2 * i + 1], v[1]) << i;
  }
  // Makes sure the comparison really covered ring edges and not only straight ones.
  EXPECT_GT(circles, 0);

  // Anything but live edges fails the call.
  const int face = ask(PK_EDGE_ask_faces, edges[0])[0];
  // The valid edge comes first, so the refusal shows that later entries are checked too.
  const int mixed[2] = {edges[0], face};
  EXPECT_EQ(PK_EDGE_ask_geometry_array(2, mixed, classes.data(), p1.data(), p2.data(),
                                       vertices.data()),
            KERR_wrong_class);
  const int dead[1] = {-3};
  EXPECT_EQ(PK_EDGE_ask_geometry_array(1, dead, classes.data(), p1.data(), p2.data(),
                                       vertices.data()),
            KERR_bad_tag);
  EXPECT_EQ(PK_EDGE_ask_geometry_array(-1, edges.data(), classes.data(), p1.data(), p2.data(),
                                       vertices.data()),
            KERR_bad_argument);
  EXPECT_EQ(PK_EDGE_ask_geometry_array(1, edges.data(), nullptr, p1.data(), p2.data(),
                                       vertices.data()),
            KERR_null_argument);
  // With a count of zero nothing is read or written, so null arrays are accepted here, though a
  // null classes array fails for a count of one.
  EXPECT_EQ(PK_EDGE_ask_geometry_array(0, nullptr, nullptr, nullptr, nullptr, nullptr), KERR_ok);
}
