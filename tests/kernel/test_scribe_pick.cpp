// Scribing curves onto minimum and wire bodies, and picking with rays: what
// the wire and pick members rely on, on real geometry.
#include <cmath>

#include "body_helpers.h"
#include "curve_helpers.h"

using namespace bodytest;
using namespace curvetest;
using noxtest::KernelTest;

namespace {

// The defaults stand for "nothing": a refused call leaves edge and face at 0, and a successful one
// leaves face at 0 when no new face came of it.
struct Scribed {
  int code = -1;
  int edge = 0;
  int face = 0;
};

// Scribes one curve between a and b and unpacks the returned lists. A refusal returns before the
// lists are read, so callers can test code alone. Success must bring exactly one new edge.
Scribed scribe(int body, int curve, const V& a, const V& b) {
  Scribed out;
  int edges = 0, faces = 0, nfaces = -1;
  SCRIBE(&body, &curve, a.data(), b.data(), &edges, &faces, &nfaces, &out.code);
  if (out.code != KERR_ok) return out;
  const std::vector<int> e = tagList(edges);
  EXPECT_EQ(e.size(), 1u);
  out.edge = e.empty() ? 0 : e[0];
  // The face list is read only when the count is positive; otherwise its tag must still be 0.
  if (nfaces > 0) out.face = tagList(faces)[0];
  else EXPECT_EQ(faces, 0);
  drop(edges);
  drop(faces);
  return out;
}

int minimum() {
  int body = 0, ifail = -1;
  CRMINO(&body, &ifail);
  EXPECT_EQ(ifail, KERR_ok);
  return body;
}

int kindOf(int body) {
  int kind = 0, ifail = -1;
  ENBYTY(&body, &kind, &ifail);
  EXPECT_EQ(ifail, KERR_ok);
  return kind;
}

// A line curve from a to b, scribed between them.
Scribed scribeLine(int body, const V& a, const V& b) {
  // The direction comes from b - a, so the two points must differ. Cases with equal ends build
  // their own curve and call scribe directly.
  return scribe(body, line(a, unit(sub(b, a))), a, b);
}

V faceNormal(int face, const V& at) {
  V foot{}, n{};
  EXPECT_EQ(PK_FACE_eval_normal(face, at.data(), foot.data(), n.data()), KERR_ok);
  return n;
}

// The vectors run in parallel, one entry per picked entity, except points, which is flat with x,
// y, z for each. The y of the second hit is therefore points[4].
struct Picked {
  int code = -1;
  std::vector<int> entities;
  std::vector<double> along, miss, points;
};

// The forward option is always passed, but it counts only when nopts is 1; with forward false the
// pick works on the whole line, behind p as well as ahead. A refused pick returns just the code,
// with empty vectors.
Picked pick(int body, const V& p, const V& d, double aperture, int cls, bool forward = true) {
  Picked out;
  const int nopts = forward ? 1 : 0, opt = PICK_forward;
  int ents = 0, ts = 0, ms = 0, ps = 0, n = -1;
  PICKEN(&body, p.data(), d.data(), &aperture, &nopts, &opt, &cls, &ents, &ts, &ms, &ps, &n,
         &out.code);
  if (out.code != KERR_ok) return out;
  out.entities = tagList(ents);
  out.along = realList(ts);
  out.miss = realList(ms);
  out.points = realList(ps);
  EXPECT_EQ(static_cast<int>(out.entities.size()), n);
  // The contents have been copied into vectors by now, so the kernel lists can go.
  for (int l : {ents, ts, ms, ps}) drop(l);
  return out;
}

}  // namespace

class ScribeTest : public KernelTest {};

TEST_F(ScribeTest, ChainGrowsOneWireAndKeepsEarlierEdges) {
  const int body = minimum();
  const Scribed a = scribeLine(body, {0, 0, 0}, {1, 0, 0});
  ASSERT_EQ(a.code, KERR_ok);
  EXPECT_EQ(kindOf(body), TOKEN_BODY_wire);
  const Scribed b = scribeLine(body, {1, 0, 0}, {1, 1, 0});
  const Scribed c = scribeLine(body, {1, 1, 0}, {2, 1, 0});
  ASSERT_EQ(b.code, KERR_ok);
  ASSERT_EQ(c.code, KERR_ok);
  EXPECT_EQ(kindOf(body), TOKEN_BODY_wire);
  const std::vector<int> edges = ask(PK_BODY_ask_edges, body);
  EXPECT_EQ(edges.size(), 3u);
  for (int e : {a.edge, b.edge, c.edge}) EXPECT_TRUE(bodytest::alive(e));
  // Shared ends: four vertices, and the middle edge meets both others.
  EXPECT_EQ(count(PK_BODY_ask_vertices, body), 4);
  PK_ENTITY_t va[2] = {0, 0}, vb[2] = {0, 0};
  ASSERT_EQ(PK_EDGE_ask_vertices(a.edge, va), KERR_ok);
  ASSERT_EQ(PK_EDGE_ask_vertices(b.edge, vb), KERR_ok);
  // The end vertex of the first edge is the very same entity as the start vertex of the second,
  // not merely one at the same position.
  EXPECT_EQ(va[1], vb[0]);
  // For a wire the amount is its length: three edges of length 1.
  EXPECT_NEAR(massOf(body).amount, 3.0, 1e-9);
  EXPECT_EQ(PK_PART_transmit(1, &body, "scribed_wire", nullptr), KERR_ok);
}

TEST_F(ScribeTest, TheCurveBecomesTheEdgesGeometryAndCannotBeScribedTwice) {
  const int body = minimum();
  const int c = line({0, 0, 0}, {0, 1, 0});
  const Scribed s = scribe(body, c, {0, 0, 0}, {0, 2, 0});
  ASSERT_EQ(s.code, KERR_ok);
  PK_ENTITY_t curve = 0;
  ASSERT_EQ(PK_EDGE_ask_curve(s.edge, &curve), KERR_ok);
  EXPECT_EQ(curve, c);
  // The stretch from y = 3 to 4 does not overlap the first one from 0 to 2, so the refusal comes
  // from the curve already being in use, not from clashing edges.
  const Scribed again = scribe(body, c, {0, 3, 0}, {0, 4, 0});
  EXPECT_EQ(again.code, KERR_bad_argument);
  drop(body);
  EXPECT_FALSE(bodytest::alive(c));  // deleted with the body that owns it
}

TEST_F(ScribeTest, ClosedCircleGivesSheetWithRightHandNormal) {
  for (double sense : {1.0, -1.0}) {
    const int body = minimum();
    const int c = circle({0, 0, 0}, {0, 0, sense}, 2.0);
    // Equal start and end on a closed curve mean the whole circle. On a line the same input is
    // refused as having no length.
    const Scribed s = scribe(body, c, {2, 0, 0}, {2, 0, 0});
    ASSERT_EQ(s.code, KERR_ok);
    ASSERT_NE(s.face, 0);
    EXPECT_EQ(kindOf(body), TOKEN_BODY_sheet);
    EXPECT_EQ(count(PK_BODY_ask_faces, body), 1);
    const V n = faceNormal(s.face, {0.5, 0.5, 0});
    // The face normal follows the circle's axis by the right-hand rule, so turning the axis over
    // turns the normal over.
    EXPECT_NEAR(n[2], sense, 1e-12);
    EXPECT_NEAR(massOf(body).amount, 4.0 * 3.14159265358979323846, 1e-6);
  }
}

TEST_F(ScribeTest, SquareClosedInAnyOrderBoundsOneFace) {
  const int body = minimum();
  const std::vector<V> p = {{0, 0, 0}, {3, 0, 0}, {3, 3, 0}, {0, 3, 0}};
  // Clockwise seen from +z, scribed out of order: first, third, second, fourth.
  const Scribed a = scribeLine(body, p[0], p[3]);
  // This edge shares no vertex with the first, so for the moment the wire is in two separate
  // pieces.
  const Scribed b = scribeLine(body, p[2], p[1]);
  EXPECT_EQ(kindOf(body), TOKEN_BODY_wire);
  const Scribed c = scribeLine(body, p[3], p[2]);
  const Scribed d = scribeLine(body, p[1], p[0]);
  // Only the edge that closes the loop reports a face; the three before it report none.
  for (const Scribed& s : {a, b, c}) EXPECT_EQ(s.face, 0);
  ASSERT_NE(d.face, 0);
  EXPECT_EQ(kindOf(body), TOKEN_BODY_sheet);
  // The edges scribed before the loop closed are the face's boundary now.
  for (int e : {a.edge, b.edge, c.edge, d.edge}) {
    ASSERT_TRUE(bodytest::alive(e));
    EXPECT_EQ(ask(PK_EDGE_ask_faces, e), std::vector<int>{d.face});
  }
  EXPECT_NEAR(massOf(body).amount, 9.0, 1e-9);
  // The edges run (0,0), (0,3), (3,3), (3,0) and back, clockwise from above, so the right-hand
  // rule points the normal down.
  EXPECT_NEAR(faceNormal(d.face, {1, 1, 0})[2], -1.0, 1e-12);
}

TEST_F(ScribeTest, RefusesWhatItCannotTake) {
  const int solid = box();
  const int body = minimum();
  struct Case {
    const char* name;
    int target;
    V a, b;
    int code;
  } cases[] = {
      {"solid target", solid, {0, 0, 0}, {1, 0, 0}, KERR_bad_argument},
      {"end off the curve", body, {0, 0, 0}, {1, 1e-3, 0}, KERR_scribe_off_target},
      {"no length", body, {1, 0, 0}, {1, 0, 0}, KERR_scribe_no_length},
  };
  for (const Case& k : cases) {
    // Each case gets a fresh curve, so no refusal can stem from an earlier use of it.
    const int c = line({0, 0, 0}, {1, 0, 0});
    EXPECT_EQ(scribe(k.target, c, k.a, k.b).code, k.code) << k.name;
    EXPECT_TRUE(bodytest::alive(c)) << k.name;  // still the caller's
  }
  // The last two cases share this body, and neither failure may leave an edge behind.
  EXPECT_EQ(kindOf(body), TOKEN_BODY_minimum);
  EXPECT_EQ(count(PK_BODY_ask_faces, solid), 6);
}

class PickTest : public KernelTest {};

TEST_F(PickTest, RayThroughBoxMeetsFacesInOrder) {
  const int body = box(10, 10, 10);  // x, y in [-5, 5], z in [0, 10]
  int faces = 0, points = 0, n = -1, ifail = -1;
  // With y = 1 and z = 5 the ray crosses the interiors of the two x faces, well away from any
  // edge.
  const V p{-20, 1, 5}, d{1, 0, 0};
  const int all = 0;
  RAYFIR(&body, p.data(), d.data(), &all, &faces, &points, &n, &ifail);
  ASSERT_EQ(ifail, KERR_ok);
  ASSERT_EQ(n, 2);
  const std::vector<double> xyz = realList(points);
  // Points come as flat triples, so entries 0 and 3 are the x values of the first and second hit.
  EXPECT_NEAR(xyz[0], -5.0, 1e-9);
  EXPECT_NEAR(xyz[3], 5.0, 1e-9);
  const std::vector<int> hit = tagList(faces);
  EXPECT_NEAR(faceNormal(hit[0], {-5, 1, 5})[0], -1.0, 1e-12);
  // Only what lies ahead: from inside, one face; pointing away, none.
  for (auto [from, expect] : {std::pair<V, int>{{0, 1, 5}, 1}, {{20, 1, 5}, 0}}) {
    RAYFIR(&body, from.data(), d.data(), &all, &faces, &points, &n, &ifail);
    EXPECT_EQ(ifail, KERR_ok);
    EXPECT_EQ(n, expect);
  }
}

TEST_F(PickTest, EdgesAndVerticesWithinTheAperture) {
  const int body = box(10, 10, 10);
  // Down the plane x = 5 across the two vertical edges there.
  const Picked e = pick(body, {5.02, 15, 5}, {0, -1, 0}, 0.05, PK_CLASS_edge);
  ASSERT_EQ(e.code, KERR_ok);
  ASSERT_EQ(e.entities.size(), 2u);
  EXPECT_NEAR(e.along[0], 10.0, 1e-7);
  EXPECT_NEAR(e.along[1], 20.0, 1e-7);
  EXPECT_NEAR(e.miss[0], 0.02, 1e-7);
  EXPECT_NEAR(e.points[1], 5.0, 1e-7);
  EXPECT_NEAR(e.points[4], -5.0, 1e-7);
  // A narrower aperture misses them; the whole line also finds what is behind.
  EXPECT_TRUE(pick(body, {5.02, 15, 5}, {0, -1, 0}, 0.01, PK_CLASS_edge).entities.empty());
  // Starting at y = 0 puts one edge ahead, at y = -5, and the other behind, at y = 5; the forward
  // pick finds one and the whole line both.
  EXPECT_EQ(pick(body, {5.02, 0, 5}, {0, -1, 0}, 0.05, PK_CLASS_edge).entities.size(), 1u);
  EXPECT_EQ(pick(body, {5.02, 0, 5}, {0, -1, 0}, 0.05, PK_CLASS_edge, false).entities.size(),
            2u);
  // The diagonal through two opposite corners picks just those vertices.
  const V dir = unit({-1, -1, -1});
  // From (15, 15, 20) the ray reaches corner (5, 5, 10) after 10 steps along each axis, a distance
  // of 10 times root 3, and corner (-5, -5, 0) after twice that.
  const Picked v = pick(body, {15, 15, 20}, dir, 1e-3, PK_CLASS_vertex);
  ASSERT_EQ(v.entities.size(), 2u);
  EXPECT_NEAR(v.along[0], 10.0 * std::sqrt(3.0), 1e-9);
  EXPECT_NEAR(v.along[1], 20.0 * std::sqrt(3.0), 1e-9);
}

TEST_F(PickTest, CurvesOfThePartArePickedNotTheEdgesCurves) {
  const int body = cylinder(1.0, 2.0);
  const int silhouette = trim(line({0, 1, 0}, {0, 0, 1}), 0.0, 2.0);
  // The trimmed line becomes a pick candidate by being added to the part; it bounds no face and
  // belongs to no edge.
  ASSERT_EQ(PK_PART_add_geoms(body, 1, &silhouette), KERR_ok);
  // The ray passes x = 0 at y = 1.05, which is 10 along and 0.05 from the line at y = 1. At y =
  // 1.5 the gap is 0.5, beyond the aperture.
  const Picked c = pick(body, {-10, 1.05, 1}, {1, 0, 0}, 0.1, PK_CLASS_curve);
  ASSERT_EQ(c.code, KERR_ok);
  ASSERT_EQ(c.entities.size(), 1u);
  EXPECT_EQ(c.entities[0], silhouette);
  EXPECT_NEAR(c.along[0], 10.0, 1e-9);
  EXPECT_NEAR(c.miss[0], 0.05, 1e-9);
  EXPECT_TRUE(pick(body, {-10, 1.5, 1}, {1, 0, 0}, 0.1, PK_CLASS_curve).entities.empty());
}

TEST_F(PickTest, BadArgumentsAreRefused) {
  const int body = box();
  // In turn: a direction of zero length, a negative aperture, a class that cannot be picked, and a
  // tag that is a curve rather than a body, which has its own error code.
  EXPECT_EQ(pick(body, {0, 0, 0}, {0, 0, 0}, 0.1, PK_CLASS_edge).code, KERR_bad_argument);
  EXPECT_EQ(pick(body, {0, 0, 0}, {1, 0, 0}, -1.0, PK_CLASS_edge).code, KERR_bad_argument);
  EXPECT_EQ(pick(body, {0, 0, 0}, {1, 0, 0}, 0.1, PK_CLASS_face).code, KERR_bad_argument);
  EXPECT_EQ(pick(line({0, 0, 0}, {1, 0, 0}), {0, 0, 0}, {1, 0, 0}, 0.1, PK_CLASS_edge).code,
            KERR_wrong_class);
}

class ScribeFaceTest : public KernelTest {
 protected:
  // The top face (z = 10) of a 10 x 10 x 10 block on the origin, marked.
  void SetUp() override {
    // The base fixture must be set up before the first kernel call made here.
    KernelTest::SetUp();
    block = box(10, 10, 10);
    def = markDefinition("SCRIBE_TOP");
    for (int f : ask(PK_BODY_ask_faces, block))
      if (faceNormal(f, {0, 0, 10})[2] > 0.5 && std::fabs(boxOf(f)[2] - 10) < 1e-9) top = f;
    ASSERT_NE(top, 0);
    // The mark lets a test see whether both pieces of a split face carry the attribute on.
    mark(top, def, 7);
  }
  int block = 0, def = 0, top = 0;
};

TEST_F(ScribeFaceTest, LineAcrossTheFaceSplitsItPiecesKeepTheirAttributes) {
  const Scribed s = scribeLine(top, {-5, 0, 10}, {5, 0, 10});
  ASSERT_EQ(s.code, KERR_ok);
  ASSERT_NE(s.face, 0);
  EXPECT_EQ(count(PK_BODY_ask_faces, block), 7);
  // The original tag survives as one piece and s.face is the other, which is why their areas must
  // add up to 100.
  EXPECT_TRUE(bodytest::alive(top));
  EXPECT_EQ(ask(PK_EDGE_ask_faces, s.edge).size(), 2u);
  EXPECT_EQ(facesMarked(block, def, 7).size(), 2u);
  EXPECT_NEAR(volume(block), 1000.0, 1e-6);
  EXPECT_NEAR(massOf(top).amount + massOf(s.face).amount, 100.0, 1e-9);
}

TEST_F(ScribeFaceTest, LineInsideTheFaceStaysThereWithoutSplittingIt) {
  const Scribed s = scribeLine(top, {-1, 0, 10}, {1, 0, 10});
  ASSERT_EQ(s.code, KERR_ok);
  EXPECT_EQ(s.face, 0);
  EXPECT_EQ(count(PK_BODY_ask_faces, block), 6);
  // The same face lies on both sides of this edge, and it is listed once.
  EXPECT_EQ(ask(PK_EDGE_ask_faces, s.edge), std::vector<int>{top});
  EXPECT_NEAR(massOf(s.edge).amount, 2.0, 1e-9);
}

TEST_F(ScribeFaceTest, TheCurveGoesWithTheBodyWhichStillTransmits) {
  const int c = line({-5, 0, 10}, {1, 0, 0});
  const Scribed s = scribe(top, c, {-5, 0, 10}, {5, 0, 10});
  ASSERT_EQ(s.code, KERR_ok);
  PK_ENTITY_t curve = 0;
  ASSERT_EQ(PK_EDGE_ask_curve(s.edge, &curve), KERR_ok);
  EXPECT_EQ(curve, c);
  // No free geometry is left in the part, which a part file could not carry.
  EXPECT_EQ(PK_PART_transmit(1, &block, "scribed", nullptr), KERR_ok);
  // The block owns the scribed curve through its edge, so dropping the block is enough to delete
  // it.
  drop(block);
  EXPECT_FALSE(bodytest::alive(c));
}

TEST_F(ScribeFaceTest, CircleInsideTheFaceCutsOutADisc) {
  const int c = circle({0, 0, 10}, {0, 0, 1}, 2.0);
  const Scribed s = scribe(top, c, {2, 0, 10}, {2, 0, 10});
  ASSERT_EQ(s.code, KERR_ok);
  ASSERT_NE(s.face, 0);
  EXPECT_EQ(count(PK_BODY_ask_faces, block), 7);
  const double disc = 4.0 * 3.14159265358979323846;
  const double a = massOf(top).amount, b = massOf(s.face).amount;
  // Either tag may end up as the disc, so the smaller area is compared: about 12.57 against 87.43
  // for the rest.
  EXPECT_NEAR(std::min(a, b), disc, 1e-6);
  EXPECT_NEAR(a + b, 100.0, 1e-6);
}

TEST_F(ScribeFaceTest, CurveOffTheFaceIsRefusedAndChangesNothing) {
  // The line runs parallel to the top face but 10 above it, so no part of it touches the target.
  const int c = line({-5, 0, 20}, {1, 0, 0});
  const Scribed s = scribe(top, c, {-5, 0, 20}, {5, 0, 20});
  EXPECT_EQ(s.code, KERR_scribe_off_target);
  EXPECT_EQ(count(PK_BODY_ask_faces, block), 6);
  EXPECT_EQ(count(PK_BODY_ask_edges, block), 12);
  // After a refusal the curve still exists and stays separate from the block, whose face and edge
  // counts are unchanged.
  EXPECT_TRUE(bodytest::alive(c));
}
