// Closest points, closest approach, containment and clash on real bodies
// and curves, against closed forms.
#include <algorithm>
#include <cmath>
#include <vector>

#include "body_helpers.h"
#include "curve_helpers.h"

using bodytest::box;
using curvetest::V;

namespace {

// Asks the kernel about positions, distances, containment and clashes on shapes simple enough to
// solve by hand, and compares the answers within small tolerances. Most cases sit in tables that
// give the input next to the expected result, and bodies are built afresh in each test. Two
// helpers carry the closest-point tests: one makes the call and gathers its outputs, the other
// turns the kernel lists it returns into vectors. Where several answers would be equally right,
// only the part that geometry fixes is checked.
class QueryTest : public noxtest::KernelTest {};

// Reads integer lists and tag lists alike: it asks for the length, tries the integer call and
// falls back to the tag call if that fails. The list itself is left alive for the caller to
// delete.
std::vector<int> listInts(int list) {
  int n = 0, ifail = -1;
  COLIST(&list, &n, &ifail);
  EXPECT_EQ(ifail, KERR_ok);
  std::vector<int> out(static_cast<std::size_t>(n));
  // List positions count from 1.
  const int start = 1;
  if (n > 0) GTINLI(&list, &start, &n, out.data(), &ifail);
  // The second call overwrites the first one's failure, so the check below fails only if neither
  // call could read the list. An empty list skips both.
  if (n > 0 && ifail != KERR_ok) GTTGLI(&list, &start, &n, out.data(), &ifail);
  EXPECT_EQ(ifail, KERR_ok);
  return out;
}

// entities holds the entity asked about and then the sub-entity the point lies on; for free
// geometry both are the same tag. A failed call leaves both vectors empty.
struct Closest {
  int ifail = -1;
  double dist = -1, point[3] = {0, 0, 0}, params[2] = {0, 0};
  std::vector<int> entities, tokens;
};

// Makes the query with its optional inputs zero and copies the returned lists, which it then
// deletes.
Closest closest(int entity, const V& p) {
  Closest c;
  const int zero = 0;
  int ents = 0, toks = 0, ntok = 0;
  CLPTEN(p.data(), &entity, &zero, &zero, &zero, &c.dist, &ents, c.point, c.params, &toks,
         &ntok, &c.ifail);
  if (c.ifail == KERR_ok) {
    c.entities = listInts(ents);
    c.tokens = listInts(toks);
    EXPECT_EQ(ntok, static_cast<int>(c.tokens.size()));
    // The deletions write to the same ifail, so after a successful query the caller sees the code
    // of the last deletion.
    DELENT(&ents, &c.ifail);
    DELENT(&toks, &c.ifail);
  }
  return c;
}

// The shift sits in entries 3, 7 and 11, the last column of a matrix stored row by row.
int translation(double dx, double dy, double dz) {
  const double m[16] = {1, 0, 0, dx, 0, 1, 0, dy, 0, 0, 1, dz, 0, 0, 0, 1};
  return curvetest::transf(m);
}

}  // namespace

// The box spans x -5..5, y -10..10, z 0..30.
TEST_F(QueryTest, ClosestPointOnABoxNamesTheFaceEdgeOrVertexAndFlagsInsidePoints) {
  const int b = box(10, 20, 30);
  // The offsets are chosen for whole distances: (3, 0, 4) gives 5 at an edge and (3, 4, 12) gives
  // 13 at a corner. The inside point is 2 above the base and at least 4 from the other faces; its
  // distance is still positive, and only the token tells it from an outside point.
  struct Case {
    V p, expect;
    double dist;
    int subClass, token;
  } cases[] = {
      {{1, 2, 40}, {1, 2, 30}, 10, PK_CLASS_face, QUERY_off_entity},
      {{8, 2, 34}, {5, 2, 30}, 5, PK_CLASS_edge, QUERY_off_entity},
      {{8, 14, 42}, {5, 10, 30}, 13, PK_CLASS_vertex, QUERY_off_entity},
      {{1, 2, 2}, {1, 2, 0}, 2, PK_CLASS_face, QUERY_inside},
      {{5, 0, 10}, {5, 0, 10}, 0, PK_CLASS_face, QUERY_on_entity},
  };
  for (const Case& c : cases) {
    Closest r = closest(b, c.p);
    ASSERT_EQ(r.ifail, KERR_ok);
    EXPECT_NEAR(r.dist, c.dist, 1e-7) << c.p[0] << "," << c.p[1] << "," << c.p[2];
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(r.point[i], c.expect[i], 1e-7);
    // Must hold before entities[1] is read in the next lines.
    ASSERT_EQ(r.entities.size(), 2u);
    EXPECT_EQ(r.entities[0], b);
    EXPECT_EQ(bodytest::classOf(r.entities[1]), c.subClass);
    EXPECT_EQ(r.tokens, std::vector<int>{c.token});
  }
}

TEST_F(QueryTest, ClosestPointOnAFaceOrEdgeOfTheBoxStaysOnIt) {
  const int b = box(10, 20, 30);
  // The top face: a point beyond its corner comes back to the corner.
  int top = 0;
  // Height alone wouldn't single out the top, since the side faces also reach z = 30. Their
  // nearest points are further off, though: for the side at x = 5 it is sqrt(25 + 4900), about
  // 70.18, against exactly 70 for the top.
  for (int f : bodytest::ask(PK_BODY_ask_faces, b)) {
    Closest c = closest(f, {0, 0, 100});
    if (c.ifail == KERR_ok && std::abs(c.point[2] - 30) < 1e-9 && std::abs(c.dist - 70) < 1e-9)
      top = f;
  }
  ASSERT_NE(top, 0);
  // The point lies beyond the corner (5, 10, 30) by 4, 2 and 3, hence sqrt(29).
  Closest corner = closest(top, {9, 12, 33});
  EXPECT_NEAR(corner.point[0], 5, 1e-7);
  EXPECT_NEAR(corner.point[1], 10, 1e-7);
  EXPECT_NEAR(corner.dist, std::sqrt(16 + 4 + 9.0), 1e-7);
  EXPECT_EQ(bodytest::classOf(corner.entities[1]), PK_CLASS_vertex);
  // A point inside the solid is no inside of a face.
  EXPECT_EQ(closest(top, {0, 0, 29}).tokens, std::vector<int>{QUERY_off_entity});

  // An edge: its parameter runs along its curve, the point lies on the line.
  const int edge = bodytest::ask(PK_BODY_ask_edges, b)[0];
  Closest e = closest(edge, {100, 100, 15});
  ASSERT_EQ(e.ifail, KERR_ok);
  EXPECT_EQ(e.entities[0], edge);
  // An edge needs just one parameter, so the second one is zero.
  EXPECT_EQ(e.params[1], 0.0);
}

TEST_F(QueryTest, ClosestPointOnALineAndACircleMatchesTheClosedForm) {
  // The direction has length 2 on purpose. The nearest point (4, 0, 0) is 3 from the root, and the
  // parameter must be 3, not the 1.5 that counting in whole direction vectors would give.
  const int line = curvetest::line({1, 0, 0}, {2, 0, 0});
  Closest l = closest(line, {4, 3, 4});
  ASSERT_EQ(l.ifail, KERR_ok);
  EXPECT_NEAR(l.dist, 5, 1e-9);
  EXPECT_NEAR(l.point[0], 4, 1e-9);
  EXPECT_NEAR(l.params[0], 3, 1e-9);  // distance from the root along the unit direction
  EXPECT_EQ(l.entities, (std::vector<int>{line, line}));  // its own sub-entity

  // Seen along the axis the point is 5 from the centre, so 3 outside the radius of 2, and it is 5
  // above the plane: sqrt(9 + 25). The nearest point is 2 * (3/5, 4/5) = (1.2, 1.6).
  const int circle = curvetest::circle({0, 0, 0}, {0, 0, 1}, 2);
  Closest c = closest(circle, {3, 4, 5});
  ASSERT_EQ(c.ifail, KERR_ok);
  EXPECT_NEAR(c.dist, std::sqrt(34.0), 1e-9);
  EXPECT_NEAR(c.point[0], 1.2, 1e-9);
  EXPECT_NEAR(c.point[1], 1.6, 1e-9);
  EXPECT_NEAR(c.params[0], std::atan2(4.0, 3.0), 1e-9);
}

TEST_F(QueryTest, ClosestPointRefusesBadArguments) {
  const int b = box();
  const double p[3] = {0, 0, 0};
  // dead is no recorded tag but one far enough past the box to be unused.
  const int one = 1, zero = 0, dead = b + 1000;
  double d, pt[3], par[2];
  // The other outputs are uninitialised, so nothing but ifail may be read after these refusals.
  int e, t, n, ifail = 0;
  CLPTEN(p, &b, &one, &zero, &zero, &d, &e, pt, par, &t, &n, &ifail);
  EXPECT_EQ(ifail, KERR_bad_argument);
  CLPTEN(p, &dead, &zero, &zero, &zero, &d, &e, pt, par, &t, &n, &ifail);
  EXPECT_EQ(ifail, KERR_bad_tag);
  CLPTEN(p, &b, &zero, &zero, &zero, nullptr, &e, pt, par, &t, &n, &ifail);
  EXPECT_EQ(ifail, KERR_null_argument);
}

TEST_F(QueryTest, ClosestApproachOfTwoBoxesApartTouchingAndOneWithinTheOther) {
  // The first box spans x -5..5. The second starts at 12 - 5 = 7, leaving a gap of 2, then at 10 -
  // 5 = 5, touching, and last spans -2..2 within the first.
  struct Case {
    double x, size;  // centre of the second box's base, its side
    double dist;
    bool inside;
  } cases[] = {{12, 10, 2, false}, {10, 10, 0, false}, {0, 4, 0, true}};
  for (const Case& c : cases) {
    const int a = box(10, 20, 30), b = box(c.size, c.size, c.size, c.x, 0, 1);
    int e1 = 0, e2 = 0, t1 = 0, t2 = 0, ifail = -1;
    double p1[3], p2[3], v1[2], v2[2], dist = -1;
    CLENEN(&a, &b, &e1, &e2, p1, p2, v1, v2, &dist, &t1, &t2, &ifail);
    ASSERT_EQ(ifail, KERR_ok);
    EXPECT_NEAR(dist, c.dist, 1e-7);
    // Only x is compared, because parallel faces have many equally close pairs that differ in y
    // and z. With one box inside the other even x isn't settled.
    if (!c.inside) {
      EXPECT_NEAR(p1[0], 5, 1e-7);
      EXPECT_NEAR(p2[0], c.x - c.size / 2, 1e-7);
    }
    // Touching and containment both give distance 0, and the token is what separates them.
    EXPECT_EQ(listInts(t1)[0] == QUERY_inside, c.inside) << c.x;
    EXPECT_EQ(listInts(e1)[0], a);
    EXPECT_EQ(listInts(e2)[0], b);
  }
}

TEST_F(QueryTest, ContainmentOfAPointInABoxItsFaceAndItsEdge) {
  const int b = box(10, 20, 30);
  struct Case {
    V p;
    int answer;
  } cases[] = {{{0, 0, 15}, QUERY_in}, {{0, 0, 40}, QUERY_out}, {{5, 0, 15}, QUERY_on}};
  for (const Case& c : cases) {
    int pt = 0, answer = 0, ifail = -1;
    // ENCONT takes tags for both arguments, so the coordinates first have to become a point
    // entity.
    CRCAPO(c.p.data(), &pt, &ifail);
    ENCONT(&pt, &b, &answer, &ifail);
    EXPECT_EQ(ifail, KERR_ok);
    EXPECT_EQ(answer, c.answer) << c.p[0] << "," << c.p[1] << "," << c.p[2];
  }
  // On a face: inside it, on its boundary, off it.
  int top = 0;
  for (int f : bodytest::ask(PK_BODY_ask_faces, b)) {
    Closest c = closest(f, {0, 0, 100});
    // Distance is enough to find the top: it is the one face exactly 70 from this point.
    if (std::abs(c.dist - 70) < 1e-9) top = f;
  }
  ASSERT_NE(top, 0);
  // The answers are relative to the face, so a point inside its outline counts as in, although for
  // the solid box it would lie on the surface.
  struct FaceCase {
    V p;
    int answer;
  } onFace[] = {{{0, 0, 30}, QUERY_in}, {{5, 0, 30}, QUERY_on}, {{0, 0, 31}, QUERY_out}};
  for (const FaceCase& c : onFace) {
    int pt = 0, answer = 0, ifail = -1;
    CRCAPO(c.p.data(), &pt, &ifail);
    ENCONT(&pt, &top, &answer, &ifail);
    EXPECT_EQ(answer, c.answer);
  }
  // Free geometry has no inside.
  int pt = 0, answer = 0, ifail = -1;
  const double o[3] = {0, 0, 0};
  CRCAPO(o, &pt, &ifail);
  // The point lies on this line, so the refusal comes from the line's class and not from the
  // position.
  const int line = curvetest::line({0, 0, 0}, {1, 0, 0});
  ENCONT(&pt, &line, &answer, &ifail);
  EXPECT_EQ(ifail, KERR_wrong_class);
}

TEST_F(QueryTest, ClashOfTwoBoxesPlacedByTransforms) {
  // Both boxes made at the origin; the tool is moved along x.
  struct Case {
    // The target spans x -5..5. A tool of size 10 moved by 20 starts at 15, by 10 it starts at 5
    // and touches, and by 5 it covers 0..10.
    double dx;
    double size;  // of the tool
    int n, kind;
  } cases[] = {
      {20, 10, 0, 0},                      // apart
      {10, 10, 1, CLASH_touch},            // faces meet
      {5, 10, 1, CLASH_interfere},         // half overlapping
      {0, 4, 1, CLASH_tool_inside},        // a small box within
  };
  for (const Case& c : cases) {
    // The tool's base is at z = 1, so the small one is clear of the target's base and strictly
    // inside it.
    const int a = box(10, 10, 10), b = box(c.size, c.size, c.size, 0, 0, 1);
    // The bodies stay where they were made; only the transforms handed to the clash call place
    // them. The target's is the identity.
    const int ta = translation(0, 0, 0), tb = translation(c.dx, 0, 0);
    PK_TOPOL_clash_o_t opts{1, {0, 0, 0}, 0, 0, {0, 0}};
    int n = -1;
    PK_TOPOL_clash_t* records = nullptr;
    ASSERT_EQ(PK_TOPOL_clash(1, &a, &ta, 1, &b, &tb, &opts, &n, &records), KERR_ok);
    EXPECT_EQ(n, c.n) << c.dx;
    if (n > 0) {
      EXPECT_EQ(records[0].kind, c.kind) << c.dx;
      EXPECT_EQ(records[0].target, a);
      EXPECT_EQ(records[0].tool, b);
    }
    // With no clash there is no array, and the free below has to accept the null.
    if (n == 0) {
      EXPECT_EQ(records, nullptr);
    }
    PK_MEMORY_free(records);
  }
  static_assert(sizeof(PK_TOPOL_clash_t) == 5 * 4, "five 32-bit words a record");
}

TEST_F(QueryTest, ClashWithFacesNamedAndTheTargetInsideTheTool) {
  // The mirror of the last case above: now the target is the small box. It also shows that null
  // transforms and null options are accepted.
  const int a = box(4, 4, 4, 0, 0, 1), b = box(10, 10, 10);
  int n = 0;
  PK_TOPOL_clash_t* r = nullptr;
  ASSERT_EQ(PK_TOPOL_clash(1, &a, nullptr, 1, &b, nullptr, nullptr, &n, &r), KERR_ok);
  ASSERT_EQ(n, 1);
  EXPECT_EQ(r[0].kind, CLASH_target_inside);
  PK_MEMORY_free(r);

  const int c = box(10, 10, 10, 10, 0, 0);
  // With these two flags set to 1, the records name the touching faces in place of the bodies.
  PK_TOPOL_clash_o_t opts{1, {0, 0, 0}, 1, 1, {0, 0}};
  ASSERT_EQ(PK_TOPOL_clash(1, &b, nullptr, 1, &c, nullptr, &opts, &n, &r), KERR_ok);
  // One record is expected, for the pair of faces in x = 5, even though neighbouring sides also
  // meet along the edges of that plane.
  ASSERT_EQ(n, 1);
  EXPECT_EQ(r[0].kind, CLASH_touch);
  EXPECT_EQ(bodytest::classOf(r[0].target), PK_CLASS_face);
  EXPECT_EQ(bodytest::classOf(r[0].tool), PK_CLASS_face);
  PK_MEMORY_free(r);
}

TEST_F(QueryTest, ExtremePointOfAFaceAndAnEdgeWithTiesBrokenInOrder) {
  const int b = box(10, 20, 30);  // x -5..5, y -10..10, z 0..30
  int top = 0;
  for (int f : bodytest::ask(PK_BODY_ask_faces, b))
    if (std::abs(closest(f, {0, 0, 100}).dist - 70) < 1e-9) top = f;
  ASSERT_NE(top, 0);
  // d1 decides first, and d2 and d3 only choose among points still level. On the top face +z
  // leaves every point tied, +x narrows them to the edge x = 5, and +y picks (5, 10, 30). In the
  // last row (1, 1, 0) settles the corner by itself, so d3 has nothing left to decide.
  struct Case {
    V d1, d2, d3, expect;
    int cls;
  } cases[] = {
      {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}, {5, 10, 30}, PK_CLASS_vertex},
      {{0, 0, 1}, {-1, 0, 0}, {0, -1, 0}, {-5, -10, 30}, PK_CLASS_vertex},
      {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {5, 10, 30}, PK_CLASS_vertex},
      {{0, 0, -1}, {1, 1, 0}, {0, 0, 1}, {5, 10, 30}, PK_CLASS_vertex},
  };
  for (const Case& c : cases) {
    double p[3] = {0, 0, 0};
    int topol = 0;
    ASSERT_EQ(PK_FACE_find_extreme(top, c.d1.data(), c.d2.data(), c.d3.data(), p, &topol),
              KERR_ok);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(p[i], c.expect[i], 1e-7) << c.d1[0] << c.d2[0];
    EXPECT_EQ(bodytest::classOf(topol), c.cls);
  }

  // A full circle of a cylinder: the extreme along x lies inside the edge.
  const int cyl = bodytest::cylinder(2, 5);
  const int edge = bodytest::ask(PK_BODY_ask_edges, cyl)[0];
  const V x{1, 0, 0}, y{0, 1, 0}, z{0, 0, 1};
  double p[3];
  int topol = 0;
  ASSERT_EQ(PK_EDGE_find_extreme(edge, x.data(), y.data(), z.data(), p, &topol), KERR_ok);
  EXPECT_NEAR(p[0], 2, 1e-7);
  // Looser than the bound on x because x is flat at its maximum: an error of 1e-6 in y moves x by
  // only about 2.5e-13.
  EXPECT_NEAR(p[1], 0, 1e-6);
  // No corner is involved, so the answer is the edge itself.
  EXPECT_EQ(topol, edge);
  // Wrong class and a zero direction.
  const V zero{0, 0, 0};
  EXPECT_EQ(PK_EDGE_find_extreme(top, x.data(), y.data(), z.data(), p, &topol),
            KERR_wrong_class);
  EXPECT_EQ(PK_FACE_find_extreme(top, zero.data(), y.data(), z.data(), p, &topol),
            KERR_bad_argument);
}

TEST_F(QueryTest, ClosestPointOnACylindersSeamNamesItsSideFace) {
  const int cyl = bodytest::cylinder(2, 5);
  const std::vector<int> edges = bodytest::ask(PK_BODY_ask_edges, cyl);
  // Points on opposite sides at mid height, each 5 - 2 = 3 from the surface. Trying both +x and -x
  // covers the seam whichever of the two it lies on, and neither may report an edge.
  for (const V& p : {V{5, 0, 2.5}, V{-5, 0, 2.5}}) {
    Closest c = closest(cyl, p);
    ASSERT_EQ(c.ifail, KERR_ok);
    EXPECT_NEAR(c.dist, 3, 1e-7);
    EXPECT_NEAR(std::abs(c.point[0]), 2, 1e-7);
    ASSERT_EQ(c.entities.size(), 2u);
    EXPECT_EQ(bodytest::classOf(c.entities[1]), PK_CLASS_face) << p[0];
  }
  // A point beyond the rim names the circular edge, one of the two visible ones.
  Closest rim = closest(cyl, {5, 0, 8});
  ASSERT_EQ(rim.entities.size(), 2u);
  // Either circle would satisfy this check, so it doesn't depend on the order in which the edges
  // are listed.
  EXPECT_NE(std::find(edges.begin(), edges.end(), rim.entities[1]), edges.end());
}
