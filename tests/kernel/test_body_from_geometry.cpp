// Bodies made round a caller's curve or surface: the body takes the entity
// over as its edge's curve or its face's surface, and spans the range asked.
#include <cmath>

#include "body_helpers.h"
#include "curve_helpers.h"

using namespace bodytest;
using noxtest::KernelTest;

namespace {

constexpr double kPi = 3.14159265358979323846;

// Writes a and b in that order from index 0 of a new real list and returns its tag. The list
// belongs to the caller, who drops it once the body is made.
int realList2(double a, double b) {
  int type = LIST_TYPE_real, list = 0, ifail = -1, start = 0, n = 2;
  CRLIST(&type, &list, &ifail);
  const double v[2] = {a, b};
  PTRLLI(&list, &start, &n, v, &ifail);
  EXPECT_EQ(ifail, KERR_ok);
  return list;
}

// Runs CRBYGE and returns the body tag, which starts at 0 so a refused call can be told by it.
// opts and lists run in parallel: lists[i] holds the value for opts[i], and only the size of opts
// is passed on, so lists must be at least as long. Without a code pointer a failure fails the
// test; with one, the caller judges the result.
int byGeometry(int geometry, std::vector<int> opts = {}, std::vector<int> lists = {},
               int* code = nullptr) {
  int n = static_cast<int>(opts.size()), body = 0, ifail = -1;
  CRBYGE(&geometry, &n, opts.data(), lists.data(), &body, &ifail);
  if (code) *code = ifail;
  else EXPECT_EQ(ifail, KERR_ok);
  return body;
}

double length(int edge) {
  Mass m = massOf(edge);
  EXPECT_EQ(m.code, KERR_ok);
  return m.amount;
}

}  // namespace

TEST_F(KernelTest, WireBodyTakesTheCurveItselfOverTheRangeAsked) {
  const double r = 2.0;
  // Expected lengths are radius times angle swept. The arc from 0.5 to 2.0 gives 1.5 * 2 = 3.
  // Across the seam the range starts at 1.5 pi and ends at 0.5 pi, so it runs on through 2 pi and
  // sweeps pi, not minus pi.
  struct Case {
    const char* name;
    int curve;
    int range;  // 0: the whole curve
    double length;
    // A closed circle has an edge with no vertices; a piece with two ends has 2.
    int vertices;
  } cases[] = {
      {"whole circle", curvetest::circle({0, 0, 0}, {0, 0, 1}, r), 0, 2 * kPi * r, 0},
      {"arc", curvetest::circle({0, 0, 0}, {0, 0, 1}, r), realList2(0.5, 2.0), 1.5 * r, 2},
      {"arc across the seam", curvetest::circle({0, 0, 0}, {0, 0, 1}, r),
       realList2(1.5 * kPi, 0.5 * kPi), kPi * r, 2},
      {"line piece", curvetest::line({1, 2, 3}, {0, 1, 0}), realList2(-1.0, 4.0), 5.0, 2},
      {"whole range asked as (-1, -2)", curvetest::circle({0, 0, 0}, {0, 0, 1}, r),
       realList2(-1.0, -2.0), 2 * kPi * r, 0},
      {"trimmed curve", curvetest::trim(curvetest::circle({0, 0, 0}, {0, 0, 1}, r), 0.0, 1.0),
       0, r, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A range of 0 is no list tag, so the call then goes without options.
    const int body = c.range ? byGeometry(c.curve, {BYGE_range}, {c.range}) : byGeometry(c.curve);
    ASSERT_NE(body, 0);
    int kind = 0, ifail = -1;
    ENBYTY(&body, &kind, &ifail);
    EXPECT_EQ(kind, TOKEN_BODY_wire);
    std::vector<int> edges = ask(PK_BODY_ask_edges, body);
    ASSERT_EQ(edges.size(), 1u);
    EXPECT_EQ(count(PK_BODY_ask_vertices, body), c.vertices);
    int curve = 0;
    ASSERT_EQ(PK_EDGE_ask_curve(edges[0], &curve), KERR_ok);
    EXPECT_EQ(curve, c.curve);  // the caller's entity, not a copy
    EXPECT_NEAR(length(edges[0]), c.length, 1e-9);
    if (c.range) drop(c.range);
    // The body owns the curve now: it goes with the body.
    drop(body);
    EXPECT_FALSE(alive(c.curve));
  }
}

TEST_F(KernelTest, SheetBodyOverASurfacesBoxOrTheRangesAsked) {
  int plane = 0, ifail = -1;
  const double root[3] = {0, 0, 0}, z[3] = {0, 0, 1};
  CRPLSU(root, z, &plane, &ifail);
  ASSERT_EQ(ifail, KERR_ok);
  const int u = realList2(0.0, 3.0), v = realList2(-1.0, 1.0);
  // The first range is u and the second v, so the face measures 3 by 2, the area of 6 expected
  // below.
  const int body = byGeometry(plane, {BYGE_range, BYGE_second_range}, {u, v});
  int kind = 0;
  ENBYTY(&body, &kind, &ifail);
  EXPECT_EQ(kind, TOKEN_BODY_sheet);
  std::vector<int> faces = ask(PK_BODY_ask_faces, body);
  ASSERT_EQ(faces.size(), 1u);
  EXPECT_NEAR(massOf(faces[0]).amount, 6.0, 1e-9);
  int surface = 0, sense = -1;
  IDSOFF(&faces[0], &surface, &sense, &ifail);
  ASSERT_EQ(ifail, KERR_ok);
  EXPECT_EQ(surface, plane);
  drop(body);
  EXPECT_FALSE(alive(plane));
  drop(u);
  drop(v);
}

// Each refusal must return body 0 along with its own code.
TEST_F(KernelTest, BodyFromGeometryRefusesWhatItCannotTake) {
  int box = bodytest::box();
  int edge = ask(PK_BODY_ask_edges, box)[0], attached = 0, code = 0;
  ASSERT_EQ(PK_EDGE_ask_curve(edge, &attached), KERR_ok);
  EXPECT_EQ(byGeometry(attached, {}, {}, &code), 0);
  EXPECT_EQ(code, KERR_bad_argument);  // it belongs to the box
  EXPECT_EQ(byGeometry(box, {}, {}, &code), 0);
  EXPECT_EQ(code, KERR_wrong_class);
  const int c = curvetest::circle({0, 0, 0}, {0, 0, 1}, 1.0);
  // Both ends are equal, so the range has no length to make an edge from.
  const int empty = realList2(1.0, 1.0);
  EXPECT_EQ(byGeometry(c, {BYGE_range}, {empty}, &code), 0);
  EXPECT_EQ(code, KERR_bad_argument);
  // 12345 is no option the call knows, and it is refused for that, whatever list comes with it.
  EXPECT_EQ(byGeometry(c, {12345}, {empty}, &code), 0);
  EXPECT_EQ(code, KERR_bad_argument);
  EXPECT_TRUE(alive(c));  // refused: still the caller's
}
