// Hidden lines and wireframe of real bodies: what reaches the sink through
// the kernel's rendering and the receiver.
#include "brep/gcEdge_w.h"
#include "kernel/api/nox_test_hooks.h"
#include "display/gcWireframe.h"
#include "display_test_support.h"
#include "platform/gcBucket_c.h"
#include "platform/mgModelPerspInfo_c.h"
#include "platform/mgXform_c.h"
#include "session/gcPointerAttrib_w.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

using namespace disptest;

namespace {

// The view whose viewer sits along `toViewer`, with `right` across the
// picture: rows of the rotation hold the view axes' components.
mgXform_c viewToward(const mgVector_c& toViewer, const mgVector_c& right) {
  const double lz = std::sqrt(toViewer.x() * toViewer.x() + toViewer.y() * toViewer.y() +
                              toViewer.z() * toViewer.z());
  const double lx = std::sqrt(right.x() * right.x() + right.y() * right.y() + right.z() * right.z());
  const double c3[3] = {toViewer.x() / lz, toViewer.y() / lz, toViewer.z() / lz};
  const double c1[3] = {right.x() / lx, right.y() / lx, right.z() / lx};
  const double c2[3] = {c3[1] * c1[2] - c3[2] * c1[1], c3[2] * c1[0] - c3[0] * c1[2],
                        c3[0] * c1[1] - c3[1] * c1[0]};
  double m[9];
  for (int i = 0; i < 3; ++i) {
    m[3 * i] = c1[i];
    m[3 * i + 1] = c2[i];
    m[3 * i + 2] = c3[i];
  }
  return mgXform_c(m, mgVector_c(0, 0, 0), 1.0);
}

std::set<int> entitiesOf(const gcBucket_c& sink, int kind) {
  std::set<int> out;
  for (const gcBucketPoly_c& r : sink.records())
    if (r.kind == kind) out.insert(r.entity);
  return out;
}

class HiddenLinesTest : public DisplayTest {};

}  // namespace

TEST_F(HiddenLinesTest, BoxAlongItsDiagonal_ShowsNineVisibleAndThreeHiddenEdges) {
  gcBody_w* body = box(10, 10, 10);
  mgXform_c view = viewToward(mgVector_c(1, 1, 1), mgVector_c(1, -1, 0));
  gcBucket_c sink;
  body->generateHiddenLines(&sink, &view, nullptr, nullptr, nullptr);
  const std::set<int> visible = entitiesOf(sink, BUCKET_wire);
  const std::set<int> hidden = entitiesOf(sink, BUCKET_hidden);
  EXPECT_EQ(visible.size(), 9u);
  EXPECT_EQ(hidden.size(), 3u);
  for (int e : hidden) EXPECT_EQ(visible.count(e), 0u);
  // The hidden edges are the three that meet at the corner furthest from
  // the viewer, the origin.
  for (const gcBucketPoly_c& r : sink.records()) {
    if (r.kind != BUCKET_hidden) continue;
    EXPECT_LT(std::min(r.points.front().distance(mgPoint_c(0, 0, 0)),
                       r.points.back().distance(mgPoint_c(0, 0, 0))),
              1e-9);
  }
  EXPECT_EQ(gc_getCurrentBucket(), nullptr);
  EXPECT_EQ(gc_getHiddenLineTolerance(), 0.0001);
}

TEST_F(HiddenLinesTest, ThroughHoleSeenObliquely_HidesTheFarCircleBehindThePlate) {
  gcBody_w* plate = drilledPlate(1, 3.0);  // hole about (10, 15), z from 0 to 5
  ASSERT_NE(plate, nullptr);
  // Seen from above and to the side: the line of sight shifts the far
  // (bottom) circle by (2.5, 0) when carried up to the top face.
  mgXform_c view = viewToward(mgVector_c(0.5, 0, 1), mgVector_c(0, 1, 0));
  gcBucket_c sink;
  gc_SetGoLineMode(0);
  plate->generateHiddenLines(&sink, &view, nullptr, nullptr, nullptr);
  const double r = 3.0;
  // A point at angle t on the bottom circle is seen through the hole when
  // its carried point stays inside the top circle: cos t < -6.25 / (5 r).
  const double limit = -6.25 / (5.0 * r);
  int visibleArcs = 0, hiddenArcs = 0;
  std::vector<double> ends;
  for (const gcBucketPoly_c& rec : sink.records()) {
    bool onBottomCircle = true;
    for (const mgPoint_c& p : rec.points)
      onBottomCircle = onBottomCircle && std::fabs(p.z()) < 1e-9 &&
                       std::fabs(p.distance(mgPoint_c(10, 15, 0)) - r) < 1e-6;
    if (!onBottomCircle) continue;
    ASSERT_TRUE(rec.kind == BUCKET_wire || rec.kind == BUCKET_hidden) << rec.kind;
    const bool seen = rec.kind == BUCKET_wire;
    (seen ? visibleArcs : hiddenArcs)++;
    EXPECT_EQ(rec.polyType, 1) << "the circle arrives as arcs";
    for (const mgPoint_c& p : rec.points) {
      const double c = (p.x() - 10) / r;
      if (seen)
        EXPECT_LE(c, limit + 1e-6);
      else
        EXPECT_GE(c, limit - 1e-6);
    }
    ends.push_back((rec.points.front().x() - 10) / r);
    ends.push_back((rec.points.back().x() - 10) / r);
  }
  EXPECT_GE(visibleArcs, 1);
  EXPECT_GE(hiddenArcs, 1);
  // The pieces meet exactly where the sight line grazes the top circle.
  int atLimit = 0;
  for (double c : ends) atLimit += std::fabs(c - limit) < 1e-6 ? 1 : 0;
  EXPECT_GE(atLimit, 2);
}

TEST_F(HiddenLinesTest, Wireframe_DrawsEveryEdgeOnceAndSilhouettesOnRequest) {
  gcBody_w* body = cylinder(2, 10);
  mgXform_c side = viewToward(mgVector_c(1, 0, 0), mgVector_c(0, 1, 0));
  gcBucket_c sink;
  gc_SetGoLineMode(0);
  body->generateModelForWireframe(&sink, &side, nullptr, 0, 0, nullptr);
  EXPECT_EQ(gc_GetGoLineMode(), 0);  // restored
  EXPECT_EQ(entitiesOf(sink, BUCKET_wire).size(), 2u);  // the two circles
  for (const gcBucketPoly_c& r : sink.records()) {
    EXPECT_EQ(r.polyType, 1);
    EXPECT_LT(r.points.front().distance(r.points.back()), 1e-9);  // closed
  }
  sink.clear();
  body->generateModelForWireframe(&sink, &side, nullptr, 1, 0, nullptr);
  int silhouettes = 0;
  for (const gcBucketPoly_c& r : sink.records()) {
    if (r.kind != BUCKET_silhouette) continue;
    ++silhouettes;
    // Lines along the cylinder at y = +-2, seen from +x.
    ASSERT_EQ(r.points.size(), 2u);
    EXPECT_NEAR(std::fabs(r.points[0].y()), 2.0, 1e-6);
    EXPECT_NEAR(r.points[0].distance(r.points[1]), 10.0, 1e-6);
  }
  EXPECT_EQ(silhouettes, 2);
}

TEST_F(HiddenLinesTest, EdgeAndFaceWireframe_DrawOnlyTheirEdges) {
  gcBody_w* body = box(1, 2, 3);
  gcFace_w* face = facesOf(body)[0];
  gcBucket_c sink;
  NOXK_reset_call_counts();
  face->generateModelForWireframe(&sink, nullptr, nullptr, 0, 0);
  EXPECT_EQ(entitiesOf(sink, BUCKET_wire).size(), 4u);
  gcEdge_w* edge = body->getFirstEdge();
  sink.clear();
  edge->generateModelForWireframe(&sink, nullptr, nullptr);
  EXPECT_EQ(entitiesOf(sink, BUCKET_wire), (std::set<int>{gc_tagOf(edge)}));
  EXPECT_EQ(NOXK_call_count("RRVDEP"), 0);
  EXPECT_EQ(NOXK_call_count("RRVIND"), 2);
}

TEST_F(HiddenLinesTest, ViewMatrix_IsTheRotationWithPerspectiveRowsFromTheEye) {
  mgXform_c view = viewToward(mgVector_c(0, 0, 1), mgVector_c(1, 0, 0));
  double m[16];
  gc_MakeViewMatrix(&view, m, nullptr);
  const double identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  for (int i = 0; i < 16; ++i) EXPECT_NEAR(m[i], identity[i], 1e-12) << i;
  mgModelPerspInfo_c eye(mgPoint_c(1, 2, 3), 4.0);
  gc_MakeViewMatrix(&view, m, &eye);
  const double persp[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, -0.25, -1, -2, -3, 3.0 / 4 + 1};
  for (int i = 0; i < 16; ++i) EXPECT_NEAR(m[i], persp[i], 1e-12) << i;
}

TEST_F(HiddenLinesTest, PerspectiveRequest_SetsTheSinksFlag) {
  gcBody_w* body = box(10, 10, 10);
  mgXform_c view = viewToward(mgVector_c(1, 1, 1), mgVector_c(1, -1, 0));
  mgModelPerspInfo_c eye(mgPoint_c(60, 60, 60), 100.0);
  gcBucket_c sink;
  body->generateHiddenLines(&sink, &view, &eye, nullptr, nullptr);
  EXPECT_EQ(sink.perspective, 1);
  // The centre of projection lies far out along the diagonal: the same three
  // faces face it.
  EXPECT_EQ(entitiesOf(sink, BUCKET_wire).size(), 9u);
  EXPECT_EQ(entitiesOf(sink, BUCKET_hidden).size(), 3u);
}

TEST_F(HiddenLinesTest, SectionCutBody_IsDrawnAsTheWireframeOfItsVisibleFaces) {
  gcBody_w* body = box(10, 10, 10);
  int marker = 0;
  ASSERT_NE(gcPointerAttrib_w::makeAttribute(body, gcPointerAttrib_w::surfaceCutBody_ad, &marker),
            nullptr);
  std::vector<gcFace_w*> faces = facesOf(body);
  for (std::size_t i = 1; i < faces.size(); ++i)
    ASSERT_NE(gcPointerAttrib_w::makeAttribute(faces[i], gcPointerAttrib_w::invisibleFace_ad,
                                               &marker),
              nullptr);
  mgXform_c view = viewToward(mgVector_c(1, 1, 1), mgVector_c(1, -1, 0));
  gcBucket_c sink;
  gc_SetGoLineMode(0);
  body->generateHiddenLines(&sink, &view, nullptr, nullptr, nullptr);
  EXPECT_EQ(sink.countOf(BUCKET_hidden), 0);
  EXPECT_EQ(entitiesOf(sink, BUCKET_wire).size(), 4u);  // the one visible face's edges
  EXPECT_EQ(gc_GetGoLineMode(), 0);
}

TEST_F(HiddenLinesTest, NearEye_SeesTheSideFacingItWhereAParallelViewDoesNot) {
  gcBody_w* body = box(10, 10, 10);
  // Looking down, tilted so that a parallel view sees the x = 0 side; the
  // centre of projection (30, 5, 20) lies beyond the x = 10 side instead.
  const mgVector_c toViewer(-0.1, 0, 1);
  mgXform_c view = viewToward(toViewer, mgVector_c(0, 1, 0));
  const double l = std::sqrt(1.01), d = 20.0;
  const mgPoint_c centre(30, 5, 20);
  mgModelPerspInfo_c eye(mgPoint_c(centre.x() + 0.1 / l * d, centre.y(), centre.z() - d / l), d);
  auto bottomEdgeAtX10 = [](const gcBucket_c& sink, int kind) {
    int n = 0;
    for (const gcBucketPoly_c& r : sink.records())
      if (r.kind == kind && std::fabs(r.points.front().x() - 10) < 1e-9 &&
          std::fabs(r.points.back().x() - 10) < 1e-9 && std::fabs(r.points.front().z()) < 1e-9 &&
          std::fabs(r.points.back().z()) < 1e-9)
        ++n;
    return n;
  };
  gcBucket_c parallel, perspective;
  body->generateHiddenLines(&parallel, &view, nullptr, nullptr, nullptr);
  body->generateHiddenLines(&perspective, &view, &eye, nullptr, nullptr);
  EXPECT_EQ(bottomEdgeAtX10(parallel, BUCKET_hidden), 1);
  EXPECT_EQ(bottomEdgeAtX10(perspective, BUCKET_wire), 1);
}

TEST_F(HiddenLinesTest, TangentEdges_GetTheirOwnListsOnlyWhenTheSinkAsks) {
  // Two cylinders of one radius stacked: the circle where they meet joins
  // two faces smoothly.
  gcBody_w* body = boolean(cylinder(3, 5), cylinder(3, 5, mgPoint_c(0, 0, 5)), BOOL_unite);
  ASSERT_NE(body, nullptr);
  mgXform_c view = viewToward(mgVector_c(1, 0.3, 0.4), mgVector_c(-0.3, 1, 0));
  gcBucket_c plain, marked;
  marked.tangentEdges = 1;
  body->generateHiddenLines(&plain, &view, nullptr, nullptr, nullptr);
  body->generateHiddenLines(&marked, &view, nullptr, nullptr, nullptr);
  EXPECT_EQ(plain.countOf(BUCKET_tanVisible) + plain.countOf(BUCKET_tanHidden), 0);
  EXPECT_GT(marked.countOf(BUCKET_tanVisible), 0);
  EXPECT_GT(marked.countOf(BUCKET_tanHidden), 0);
  // The smooth circle is the one at z = 5.
  for (const gcBucketPoly_c& r : marked.records()) {
    if (r.kind != BUCKET_tanVisible && r.kind != BUCKET_tanHidden) continue;
    for (const mgPoint_c& p : r.points) EXPECT_NEAR(p.z(), 5.0, 1e-9);
  }
}

namespace {

// Whether p lies within tol of a line the sink drew as one of the kinds.
bool nearDrawn(const gcBucket_c& sink, std::initializer_list<int> kinds, const mgPoint_c& p,
               double tol) {
  for (const gcBucketPoly_c& r : sink.records()) {
    if (std::find(kinds.begin(), kinds.end(), r.kind) == kinds.end()) continue;
    for (std::size_t i = 0; i < r.points.size(); ++i) {
      const mgPoint_c& a = r.points[i];
      const mgPoint_c& b = r.points[i + 1 < r.points.size() ? i + 1 : i];
      const double ab[3] = {b.x() - a.x(), b.y() - a.y(), b.z() - a.z()};
      const double len2 = ab[0] * ab[0] + ab[1] * ab[1] + ab[2] * ab[2];
      double s = len2 > 0 ? ((p.x() - a.x()) * ab[0] + (p.y() - a.y()) * ab[1] +
                             (p.z() - a.z()) * ab[2]) / len2
                          : 0.0;
      s = std::min(1.0, std::max(0.0, s));
      const mgPoint_c q(a.x() + s * ab[0], a.y() + s * ab[1], a.z() + s * ab[2]);
      if (q.distance(p) <= tol) return true;
    }
  }
  return false;
}

// The points of `from` (of the kinds) that no line of `to` of the other
// kinds covers within tol.
int uncovered(const gcBucket_c& from, std::initializer_list<int> kinds, const gcBucket_c& to,
              std::initializer_list<int> toKinds, double tol) {
  int n = 0;
  for (const gcBucketPoly_c& r : from.records()) {
    if (std::find(kinds.begin(), kinds.end(), r.kind) == kinds.end()) continue;
    for (const mgPoint_c& p : r.points) n += nearDrawn(to, toKinds, p, tol) ? 0 : 1;
  }
  return n;
}

}  // namespace

// A parallel view of a body of planes and cylinders is worked out on the
// exact faces without the general hidden-line algorithm; an eye a thousand
// kilometres off (which takes the general one) must see the same lines, seen
// and hidden, split at the same points: its sight lines differ from the
// parallel ones by under 1e-4 mm over these parts.
TEST_F(HiddenLinesTest, ParallelView_DrawsWhatAFarEyeSees) {
  struct Case {
    const char* name;
    gcBody_w* body;
    mgVector_c toViewer, right;
    bool outlinesSeen;
  };
  const Case cases[] = {
      // Steep enough to see into the holes: the far circles and the
      // outlines of the holes split.
      {"drilled plate", drilledPlate(3, 2.0), mgVector_c(0.3, 0.2, 1), mgVector_c(1, 0, -0.3), false},
      // A boss: its outlines are seen, and it hides part of the plate's far
      // edges.
      {"boss", boolean(box(20, 20, 5), cylinder(3, 8, mgPoint_c(10, 10, 0)), BOOL_unite),
       mgVector_c(-1, -0.6, 0.5), mgVector_c(0.6, -1, 0), true},
      // Seen from below, through the holes.
      {"from below", drilledPlate(2, 3.0), mgVector_c(0.4, -0.1, -1), mgVector_c(1, 0, 0.4), false},
  };
  gc_SetGoLineMode(0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NE(c.body, nullptr);
    mgXform_c view = viewToward(c.toViewer, c.right);
    // The centre of projection lies d along the view from the eye point,
    // which sits in the part.
    mgModelPerspInfo_c eye(mgPoint_c(10, 10, 0), 1e9);
    gcBucket_c parallel, far;
    c.body->generateHiddenLines(&parallel, &view, nullptr, nullptr, nullptr);
    c.body->generateHiddenLines(&far, &view, &eye, nullptr, nullptr);
    ASSERT_GT(parallel.countOf(BUCKET_wire), 0);
    ASSERT_GT(parallel.countOf(BUCKET_hidden), 0);
    EXPECT_EQ(parallel.countOf(BUCKET_silhouette) > 0, c.outlinesSeen);
    const std::initializer_list<int> seen = {BUCKET_wire, BUCKET_silhouette, BUCKET_tanVisible};
    const std::initializer_list<int> hidden = {BUCKET_hidden, BUCKET_tanHidden};
    const double tol = 1e-3;
    EXPECT_EQ(uncovered(parallel, seen, far, seen, tol), 0);
    EXPECT_EQ(uncovered(far, seen, parallel, seen, tol), 0);
    EXPECT_EQ(uncovered(parallel, hidden, far, hidden, tol), 0);
    EXPECT_EQ(uncovered(far, hidden, parallel, hidden, tol), 0);
  }
}
