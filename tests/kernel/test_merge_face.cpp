// MERGEN on a face: a line scribed across it is merged away again, and
// nothing else in the body changes.
#include <cmath>

#include "body_helpers.h"
#include "curve_helpers.h"

using namespace bodytest;
using namespace curvetest;
using noxtest::KernelTest;

namespace {

// The face of the body lying in z = height.
int faceAt(int body, double z) {
  for (int f : ask(PK_BODY_ask_faces, body)) {
    const std::vector<double> b = boxOf(f);
    if (std::abs(b[2] - z) < 1e-6 && std::abs(b[5] - z) < 1e-6) return f;
  }
  return 0;
}

// Scribes the segment a-b onto the face; the faces it split off.
std::vector<int> scribeSegment(int face, const V& a, const V& b) {
  const int curve = line(a, {b[0] - a[0], b[1] - a[1], b[2] - a[2]});
  int edges = 0, faces = 0, nfaces = 0, ifail = -1;
  SCRIBE(&face, &curve, a.data(), b.data(), &edges, &faces, &nfaces, &ifail);
  EXPECT_EQ(ifail, KERR_ok);
  std::vector<int> out = faces ? tagList(faces) : std::vector<int>{};
  drop(edges);
  drop(faces);
  return out;
}

TEST_F(KernelTest, MergingAFaceSplitByAScribedLineGivesOneFaceOfTheSameArea) {
  const int def = markDefinition("TEST_MERGE_FACE");
  const int solid = box(10, 20, 30);  // x in [-5, 5], y in [-10, 10], z in [0, 30]
  const int top = faceAt(solid, 30);
  ASSERT_NE(top, 0);
  mark(top, def, 3);
  const std::vector<int> edgesBefore = ask(PK_BODY_ask_edges, solid);
  // Two lines: across the top, and across a side so that the side's split
  // is not this face's to merge.
  int xside = 0;
  for (int f : ask(PK_BODY_ask_faces, solid)) {
    const std::vector<double> b = boxOf(f);
    if (std::abs(b[0] - 5) < 1e-6 && std::abs(b[3] - 5) < 1e-6) xside = f;
  }
  scribeSegment(top, {1, -10, 30}, {1, 10, 30});
  scribeSegment(xside, {5, -10, 10}, {5, 10, 10});
  ASSERT_EQ(count(PK_BODY_ask_faces, solid), 8);
  int piece = 0;
  for (int f : ask(PK_BODY_ask_faces, solid)) {
    const std::vector<double> b = boxOf(f);
    if (f != top && std::abs(b[2] - 30) < 1e-6 && std::abs(b[5] - 30) < 1e-6) piece = f;
  }
  ASSERT_NE(piece, 0);
  int ifail = -1;
  MERGEN(&piece, &ifail);
  ASSERT_EQ(ifail, KERR_ok);
  EXPECT_EQ(count(PK_BODY_ask_faces, solid), 7);
  const int merged = faceAt(solid, 30);
  ASSERT_NE(merged, 0);
  EXPECT_TRUE(merged == top || merged == piece);
  EXPECT_NEAR(massOf(merged).amount, 200.0, 1e-9 * 200);
  EXPECT_EQ(marks(merged, def), std::vector<long long>{3});
  EXPECT_NEAR(volume(solid), 6000.0, 1e-9 * 6000);
  // The box's edges are all still there, the top's four whole again, while
  // the side keeps its scribed line.
  for (int e : edgesBefore) EXPECT_TRUE(bodytest::alive(e));
  EXPECT_EQ(count(PK_FACE_ask_edges, merged), 4);
  int side = 0;
  for (int f : ask(PK_BODY_ask_faces, solid)) {
    const std::vector<double> b = boxOf(f);
    if (std::abs(b[0] - 5) < 1e-6 && std::abs(b[3] - 5) < 1e-6) ++side;
  }
  EXPECT_EQ(side, 2);
}

}  // namespace
