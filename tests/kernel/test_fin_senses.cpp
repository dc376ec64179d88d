// Fins as callers walk them: every loop, in the kernel's order, is a closed
// chain (each fin ends where the next begins) with the face's material on
// its left, and the senses the face reports for its fins say which way each
// one runs along its edge. Checked against the geometry: the point a little
// to the left of each fin, in the face's tangent plane, lies in the face.
#include <array>
#include <cmath>
#include <functional>
#include <string>

#include "body_helpers.h"

using namespace bodytest;
using noxtest::KernelTest;

namespace {

using Vec = std::array<double, 3>;

Vec sub(const Vec& a, const Vec& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
Vec cross(const Vec& a, const Vec& b) {
  return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}
double norm(const Vec& a) { return std::sqrt(a[0] * a[0] + a[1] * a[1] + a[2] * a[2]); }

void boolean(int target, int tool, int op) {
  int nopts = 1, list = 0, n = 0, ifail = -1;
  BOPBYS(&target, &tool, &nopts, &op, nullptr, &list, &n, &ifail);
  ASSERT_EQ(ifail, KERR_ok);
  drop(list);
}

// The way a fin runs: its ends and the point and direction at its middle.
struct FinPath {
  Vec start, end, mid, along;
};

FinPath pathOf(int fin, bool positive) {
  int edge = 0;
  EXPECT_EQ(PK_FIN_ask_edge(fin, &edge), KERR_ok);
  int curve = 0, type = 0, sense = -1, want = 1, ifail = -1;
  double p1[3], p2[3], t1 = 0, t2 = 0;
  OUGEEF(&edge, &want, &curve, &type, p1, p2, &t1, &t2, &sense, &ifail);
  EXPECT_EQ(ifail, KERR_ok);
  EXPECT_EQ(sense, 1);  // an edge runs with its curve
  double d[6];
  EXPECT_EQ(PK_CURVE_eval(curve, 0.5 * (t1 + t2), 1, d), KERR_ok);
  FinPath p;
  p.mid = {d[0], d[1], d[2]};
  p.along = {d[3], d[4], d[5]};
  p.start = {p1[0], p1[1], p1[2]};
  p.end = {p2[0], p2[1], p2[2]};
  if (!positive) {
    std::swap(p.start, p.end);
    p.along = {-d[3], -d[4], -d[5]};
  }
  return p;
}

int pointInFace(int face, const Vec& at) {
  int form = FACE_POINT_xyz, answer = 0, ifail = -1;
  ENPIFA(&face, &form, at.data(), &answer, &ifail);
  EXPECT_EQ(ifail, KERR_ok);
  return answer;
}

struct FinSenseCase {
  const char* name;
  std::function<int()> make;
  int fins;  // fins in the whole body, to show every face was walked
};

// Walks every loop of every face of the body, checking the chain, the side
// the material is on and the senses of the face's fin partners.
void checkFins(int body, int expectedFins) {
  const double step = 1e-3;  // well inside every face of the fixtures
  int walked = 0;
  for (int face : ask(PK_BODY_ask_faces, body)) {
    int n = 0;
    PK_ENTITY_t *fins = nullptr, *edges = nullptr, *partners = nullptr;
    int* senses = nullptr;
    ASSERT_EQ(PK_FACE_ask_fin_partners(face, &n, &fins, &edges, &senses, &partners), KERR_ok);
    std::vector<int> partnerFins(fins, fins + n), partnerSenses(senses, senses + n);
    for (void* a : {static_cast<void*>(fins), static_cast<void*>(edges),
                    static_cast<void*>(senses), static_cast<void*>(partners)})
      PK_MEMORY_free(a);

    std::vector<int> inLoops;
    for (int loop : ask(PK_FACE_ask_loops, face)) {
      std::vector<int> chain = ask(PK_LOOP_ask_fins, loop);
      ASSERT_FALSE(chain.empty());
      for (std::size_t i = 0; i < chain.size(); ++i) {
        const int fin = chain[i], next = chain[(i + 1) % chain.size()];
        inLoops.push_back(fin);
        PK_LOGICAL_t positive = -1, nextPositive = -1;
        ASSERT_EQ(PK_FIN_is_positive(fin, &positive), KERR_ok);
        ASSERT_EQ(PK_FIN_is_positive(next, &nextPositive), KERR_ok);
        const FinPath here = pathOf(fin, positive != 0), there = pathOf(next, nextPositive != 0);
        SCOPED_TRACE("face " + std::to_string(face) + " fin " + std::to_string(fin));
        EXPECT_LT(norm(sub(here.end, there.start)), 1e-7) << "fin does not end where the next begins";
        int stepped = 0;
        ASSERT_EQ(PK_FIN_ask_next_in_loop(fin, &stepped), KERR_ok);
        EXPECT_EQ(stepped, next);

        double foot[3], normal[3];
        ASSERT_EQ(PK_FACE_eval_normal(face, here.mid.data(), foot, normal), KERR_ok);
        Vec left = cross({normal[0], normal[1], normal[2]}, here.along);
        const double len = norm(left);
        ASSERT_GT(len, 0.0);
        const Vec inside = {here.mid[0] + step * left[0] / len, here.mid[1] + step * left[1] / len,
                            here.mid[2] + step * left[2] / len};
        const Vec outside = {here.mid[0] - step * left[0] / len,
                             here.mid[1] - step * left[1] / len,
                             here.mid[2] - step * left[2] / len};
        EXPECT_EQ(pointInFace(face, inside), QUERY_in) << "material is not on the fin's left";
        // Across a fin the face goes on only where it meets itself (a seam).
        EXPECT_EQ(pointInFace(face, outside), QUERY_out);

        auto at = std::find(partnerFins.begin(), partnerFins.end(), fin);
        ASSERT_NE(at, partnerFins.end());
        EXPECT_EQ(partnerSenses[static_cast<std::size_t>(at - partnerFins.begin())],
                  positive != 0 ? 1 : 0);
      }
    }
    // The partner query lists the same fins, loop by loop.
    EXPECT_EQ(partnerFins, inLoops);
    walked += static_cast<int>(inLoops.size());
  }
  EXPECT_EQ(walked, expectedFins);
}

int drilledBox() {
  int b = box(10, 10, 10);
  boolean(b, cylinder(2, 12, 0, 0, -1), BOOL_subtract);
  return b;
}

int plateWithHoles() {
  int plate = box(40, 20, 4);
  for (int i = 0; i < 4; ++i) boolean(plate, cylinder(1.5, 6, -15 + 10 * i, 0, -1), BOOL_subtract);
  return plate;
}

int twoBoxes() {
  int a = box(10, 10, 10);
  boolean(a, box(10, 10, 10, 5, 5, 5), BOOL_unite);
  return a;
}

int negated(int body) {
  int ifail = -1;
  NEGENT(&body, &ifail);
  EXPECT_EQ(ifail, KERR_ok);
  return body;
}

}  // namespace

TEST_F(KernelTest, EveryLoopIsAClosedChainWithMaterialOnTheLeft) {
  const FinSenseCase cases[] = {
      {"box", [] { return box(); }, 24},
      {"cylinder", [] { return cylinder(2, 5); }, 4},
      {"drilled box", drilledBox, 28},
      {"plate with holes", plateWithHoles, 24 + 4 * 4},
      {"two boxes united", twoBoxes, 0},
      {"box turned inside out", [] { return negated(box()); }, 24},
      {"cylinder turned inside out", [] { return negated(cylinder(3, 1)); }, 4},
      // Turned after its loops were walked, and after only its faces were
      // listed: what was worked out before must turn with the body.
      {"drilled box walked, then turned inside out",
       [] {
         const int b = drilledBox();
         checkFins(b, 28);
         return negated(b);
       },
       28},
      {"plate with holes listed, then turned inside out",
       [] {
         const int b = plateWithHoles();
         count(PK_BODY_ask_faces, b);
         return negated(b);
       },
       24 + 4 * 4},
  };
  for (const FinSenseCase& c : cases) {
    SCOPED_TRACE(c.name);
    int body = c.make();
    int expected = c.fins != 0 ? c.fins : count(PK_BODY_ask_fins, body);
    checkFins(body, expected);
  }
}
