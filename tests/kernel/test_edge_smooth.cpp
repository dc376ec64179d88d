// Whether the faces of an edge meet smoothly: recorded continuity first
// (a blend received with its record), sampled normals where none is
// recorded (a box, a cylinder, a cylinder joined tangent to a box with its
// seam turned onto the tangent line).
#include "support/kernel_fixture.h"
#include "transmit_helpers.h"

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>

using namespace bodytest;
using namespace xmttest;
using noxtest::KernelTest;

namespace {

// A plate with a tilted peg whose foot is blended by OCCT's fillet maker
// (radius 1), saved as a text part file. OCCT records the blend's
// tangency; the blend meets the peg tangent only to about 1e-5.
std::string filletedPeg() {
  std::string here = __FILE__;
  std::ifstream in(here.substr(0, here.find_last_of('/')) + "/data/filleted_peg.txt",
                   std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

bool smooth(int edge, double tolerance) {
  PK_LOGICAL_t s = -1;
  EXPECT_EQ(PK_EDGE_is_smooth(edge, tolerance, &s), KERR_ok);
  return s == 1;
}

struct Ends {
  double p1[3], p2[3];
};
Ends endsOf(int edge) {
  Ends e{};
  int curve = 0, type = 0, sense = 0, want = 0, ifail = -1;
  double t1 = 0, t2 = 0;
  OUGEEF(&edge, &want, &curve, &type, e.p1, e.p2, &t1, &t2, &sense, &ifail);
  EXPECT_EQ(ifail, KERR_ok);
  return e;
}

// The largest |n1 x n2| of the faces' normals at points along the edge:
// how far from parallel they come.
double crease(int edge) {
  const std::vector<int> faces = ask(PK_EDGE_ask_faces, edge);
  if (faces.size() != 2) return -1;
  int curve = 0, type = 0, sense = 0, want = 1, ifail = -1;
  double p1[3], p2[3], t1 = 0, t2 = 0;
  OUGEEF(&edge, &want, &curve, &type, p1, p2, &t1, &t2, &sense, &ifail);
  if (ifail != KERR_ok) return -1;
  double worst = 0;
  for (int k = 0; k <= 16; ++k) {
    double t = t1 + (t2 - t1) * k / 16.0, at[3], n[2][3], foot[3];
    const int zero = 0;
    ENPOPC(&curve, &t, &zero, at, &ifail);
    if (ifail != KERR_ok) return -1;
    for (int i = 0; i < 2; ++i)
      if (PK_FACE_eval_normal(faces[i], at, foot, n[i]) != KERR_ok) return -1;
    const double c[3] = {n[0][1] * n[1][2] - n[0][2] * n[1][1],
                         n[0][2] * n[1][0] - n[0][0] * n[1][2],
                         n[0][0] * n[1][1] - n[0][1] * n[1][0]};
    worst = std::max(worst, std::sqrt(c[0] * c[0] + c[1] * c[1] + c[2] * c[2]));
  }
  return worst;
}

bool betweenPlanes(int edge) {
  for (int f : ask(PK_EDGE_ask_faces, edge)) {
    PK_CLASS_t cls = 0;
    EXPECT_EQ(PK_FACE_ask_surf_class(f, &cls), KERR_ok);
    if (cls != PK_CLASS_plane) return false;
  }
  return true;
}

bool onBlend(int edge) {
  for (int f : ask(PK_EDGE_ask_faces, edge)) {
    PK_CLASS_t cls = 0;
    EXPECT_EQ(PK_FACE_ask_surf_class(f, &cls), KERR_ok);
    if (cls != PK_CLASS_plane && cls != PK_CLASS_cyl) return true;
  }
  return false;
}

}  // namespace

TEST_F(KernelTest, BlendEdgesAreSmoothByTheirRecordedContinuity) {
  const std::string image = filletedPeg();
  ASSERT_FALSE(image.empty());
  file("peg", true) = image;
  int body = 0;
  ASSERT_EQ(getmod("peg", true, &body), KERR_ok);
  int blendEdges = 0, looselyTangent = 0;
  for (int edge : ask(PK_BODY_ask_edges, body)) {
    const bool blend = onBlend(edge);
    SCOPED_TRACE(blend ? "blend edge" : "plate or peg edge");
    // The library asks with a tolerance of about 1e-11 radians.
    EXPECT_EQ(smooth(edge, 1e-11), blend);
    EXPECT_EQ(smooth(edge, 0.0), blend);
    if (!blend) continue;
    ++blendEdges;
    // Sampled normals alone would call this edge creased.
    if (crease(edge) > 1e-8) ++looselyTangent;
  }
  EXPECT_EQ(blendEdges, 2);
  EXPECT_GE(looselyTangent, 1);
  DELENT(&body, nullptr);
}

TEST_F(KernelTest, BoxAndCylinderEdgesAreCreased) {
  for (int body : {box(10, 20, 30), cylinder(2, 5)}) {
    const std::vector<int> edges = ask(PK_BODY_ask_edges, body);
    EXPECT_FALSE(edges.empty());
    for (int edge : edges) {
      EXPECT_FALSE(smooth(edge, 0.0));
      EXPECT_FALSE(smooth(edge, 0.1));
      // A tolerance beyond the right angle lets it pass.
      EXPECT_TRUE(smooth(edge, 1.6));
    }
    DELENT(&body, nullptr);
  }
}

// A half cylinder joined tangent to a box ("D" section): the two lines
// where the box's sides leave the cylinder are smooth, wherever the
// cylinder's seam lies (turned a quarter at a time, it falls on one of
// them or inside a face); so is any edge left between two pieces of one
// end plane; the rim edges are creased.
TEST_F(KernelTest, TangentJoinIsSmoothWhereverTheSeamLies) {
  for (int quarter = 0; quarter < 4; ++quarter) {
    SCOPED_TRACE(quarter);
    int target = box(3, 2, 2, 1.5, 0, 0);
    int tool = cylinder(1, 2);
    double p[3] = {0, 0, 0}, axis[3] = {0, 0, 1}, angle = quarter * M_PI / 2;
    int turn = 0, ifail = -1;
    CREROT(p, axis, &angle, &turn, &ifail);
    ASSERT_EQ(ifail, KERR_ok);
    APPTRA(&tool, &turn, &ifail);
    ASSERT_EQ(ifail, KERR_ok);
    DELENT(&turn, nullptr);
    int nopts = 1, opts[1] = {BOOL_unite}, list = 0, n = 0;
    const int data[3] = {0, 0, 0};
    BOPBYS(&target, &tool, &nopts, opts, data, &list, &n, &ifail);
    ASSERT_EQ(ifail, KERR_ok);
    drop(list);
    int tangent = 0;
    for (int edge : ask(PK_BODY_ask_edges, target)) {
      const Ends e = endsOf(edge);
      const bool line = std::fabs(e.p1[0]) < 1e-7 && std::fabs(e.p2[0]) < 1e-7 &&
                        std::fabs(std::fabs(e.p1[1]) - 1) < 1e-7 &&
                        std::fabs(e.p2[1] - e.p1[1]) < 1e-7;
      tangent += line;
      const bool flat = betweenPlanes(edge) && crease(edge) < 1e-12;
      EXPECT_EQ(smooth(edge, 0.0), line || flat)
          << "(" << e.p1[0] << ", " << e.p1[1] << ", " << e.p1[2] << ") - (" << e.p2[0] << ", "
          << e.p2[1] << ", " << e.p2[2] << ")";
    }
    EXPECT_EQ(tangent, 2);
    DELENT(&target, nullptr);
  }
}
