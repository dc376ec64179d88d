// Booleans of bodies whose hidden seams the operation crosses: what a caller
// sees (counts, volume, the edges it held) must not depend on where OCCT put
// a seam, so the same union is made with each cylinder turned about its own
// axis first.
#include <algorithm>
#include <cmath>

#include "body_helpers.h"

using namespace bodytest;
using noxtest::KernelTest;

namespace {

const double kPi = std::acos(-1.0);

void turn(int body, const double axis[3], double degrees) {
  if (degrees == 0) return;
  const double origin[3] = {0, 0, 0};
  double angle = degrees * kPi / 180;
  int t = 0, ifail = -1;
  CREROT(origin, axis, &angle, &t, &ifail);
  ASSERT_EQ(ifail, KERR_ok);
  APPTRA(&body, &t, &ifail);
  ASSERT_EQ(ifail, KERR_ok);
  drop(t);
}

int faultsOf(int body) {
  int max = 10, nopts = 0, faults = 0, faulty = 0, extra = 0, n = -1, ifail = -1;
  CHCKEN(&body, &max, &nopts, nullptr, &faults, &faulty, &extra, &n, &ifail);
  EXPECT_EQ(ifail, KERR_ok);
  for (int l : {faults, faulty, extra}) drop(l);
  return n;
}

struct Union {
  int body = 0;
  std::vector<int> capEdges;  // the four end circles, as tagged before the unite
};

// A vertical cylinder of radius r through a horizontal one of radius 3, both
// 20 long and crossing at the origin; `which` (0 vertical, 1 horizontal) is
// turned first. Every end circle carries its own mark.
Union crossing(double r, int which, double degrees, int def) {
  const double z[3] = {0, 0, 1}, x[3] = {1, 0, 0};
  Union u;
  int vertical = cylinder(r, 20, 0, 0, -10);
  int horizontal = cylinder(3, 20, -10, 0, 0, 1, 0, 0);
  if (which == 0) turn(vertical, z, degrees);
  if (which == 1) turn(horizontal, x, degrees);
  for (int b : {vertical, horizontal})
    for (int e : ask(PK_BODY_ask_edges, b)) {
      mark(e, def, static_cast<long long>(u.capEdges.size()) + 1);
      u.capEdges.push_back(e);
    }
  int tools = horizontal, nopts = 1, op = BOOL_unite, list = 0, n = 0, code = -1;
  const int data[3] = {0, 0, 0};
  BOPBYS(&vertical, &tools, &nopts, &op, data, &list, &n, &code);
  EXPECT_EQ(code, KERR_ok);
  EXPECT_EQ(n, 1);
  drop(list);
  u.body = vertical;
  return u;
}

}  // namespace

TEST_F(KernelTest, CrossingCylindersUniteToTheSameTopologyHoweverTheirSeamsLie) {
  int def = markDefinition("TEST_CAP_EDGE");
  struct {
    double radius;
    int faces, edges, vertices;
    double volume;  // 0: no closed form, compared with the unturned union only
  } shapes[] = {
      // Radius 2 pierces the other: four end circles and two rings round the
      // holes, no vertex.
      {2, 7, 6, 0, 0},
      // Equal radii: two ellipses crossing at two points, four arcs.
      {3, 8, 8, 2, 2 * kPi * 9 * 20 - 16.0 * 27 / 3},
  };
  for (const auto& s : shapes) {
    Union plain = crossing(s.radius, 0, 0, def);
    double reference = volume(plain.body);
    if (s.volume > 0) {
      EXPECT_NEAR(reference, s.volume, 1e-6 * s.volume);
    }
    for (int which : {0, 1})
      for (double degrees : {0.0, 45.0, 90.0}) {
        SCOPED_TRACE(::testing::Message()
                     << "radius " << s.radius << ", cylinder " << which << " turned " << degrees);
        Union u = crossing(s.radius, which, degrees, def);
        EXPECT_EQ(count(PK_BODY_ask_faces, u.body), s.faces);
        EXPECT_EQ(count(PK_BODY_ask_edges, u.body), s.edges);
        EXPECT_EQ(count(PK_BODY_ask_vertices, u.body), s.vertices);
        EXPECT_NEAR(volume(u.body), reference, 1e-5 * reference);
        EXPECT_EQ(faultsOf(u.body), 0);
        // The end circles are the same edges as before, with their marks,
        // wherever their vertex had to go.
        std::vector<int> edges = ask(PK_BODY_ask_edges, u.body);
        int caps = 0;
        for (std::size_t i = 0; i < u.capEdges.size(); ++i) {
          int e = u.capEdges[i];
          if (!alive(e)) continue;
          ++caps;
          EXPECT_NE(std::find(edges.begin(), edges.end(), e), edges.end());
          EXPECT_EQ(marks(e, def), std::vector<long long>{static_cast<long long>(i) + 1});
        }
        EXPECT_EQ(caps, 4);
        drop(u.body);
      }
    drop(plain.body);
  }
}

TEST_F(KernelTest, ANotchAcrossACylindersSeamLeavesWhatANotchBesideItLeaves) {
  // A box x in [2, 4], y in [-1, 1], z in [-2, 2] bites into the side of a
  // cylinder of radius 3 round z; turning the cylinder moves its seam into
  // the bite or away from it.
  const double z[3] = {0, 0, 1};
  const double bite = 4 * (std::sqrt(8.0) + 9 * std::asin(1.0 / 3) - 4);
  const double expected = kPi * 9 * 20 - bite;
  int faces = -1, edges = -1, vertices = -1;
  for (double degrees : {0.0, 45.0, 90.0, 180.0}) {
    SCOPED_TRACE(::testing::Message() << "turned " << degrees);
    int target = cylinder(3, 20, 0, 0, -10);
    turn(target, z, degrees);
    int tool = box(2, 2, 4, 3, 0, -2);
    int nopts = 1, op = BOOL_subtract, list = 0, n = 0, code = -1;
    const int data[3] = {0, 0, 0};
    BOPBYS(&target, &tool, &nopts, &op, data, &list, &n, &code);
    ASSERT_EQ(code, KERR_ok);
    ASSERT_EQ(n, 1);
    drop(list);
    // Asked finely: the adaptive volume integral converges slowly on a side
    // face with a hole inside it (0.999999 gives 1e-5 off here).
    EXPECT_NEAR(massOf(target, 1 - 1e-9).amount, expected, 1e-6 * expected);
    EXPECT_EQ(faultsOf(target), 0);
    int f = count(PK_BODY_ask_faces, target), e = count(PK_BODY_ask_edges, target),
        v = count(PK_BODY_ask_vertices, target);
    if (faces < 0) {
      faces = f;
      edges = e;
      vertices = v;
    }
    // Two end discs, the side, and the bite's four flat faces: the box's
    // ends (y = +-1), top, bottom and the face at x = 2.
    EXPECT_EQ(f, 8);
    EXPECT_EQ(f, faces);
    EXPECT_EQ(e, edges);
    EXPECT_EQ(v, vertices);
    drop(target);
  }
  EXPECT_EQ(vertices, 8);
}
