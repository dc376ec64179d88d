// Edge evaluation and classification on a box and a cylinder: tangents at
// ends and middles, lengths, points at a length, polylines, convexity,
// points on edges and the edge across a face.
#include <cmath>
#include <vector>

#include "brep/gcBody_w.h"
#include "brep/gcEdge_w.h"
#include "brep/gcFace_w.h"
#include "brep/gcVertex_w.h"
#include "geometry/gcCurve_w.h"
#include "platform/mgPoint_c.h"
#include "platform/mgUnitVector_c.h"
#include "platform/mgVector_c.h"
#include "platform/suDynamicArray.h"
#include "session/gcSession.h"
#include "topology_test_support.h"

using namespace wrtest;
using namespace toptest;

namespace {

class EdgeEvaluationTest : public WrapperTest {};

std::vector<gcEdge_w*> edges(int body) { return wrapped<gcEdge_w>(edgesOf(body)); }

// The cylinder's circle edges (radius 1.5); the straight seam, if any, left out.
std::vector<gcEdge_w*> circles(int body) {
  std::vector<gcEdge_w*> out;
  for (gcEdge_w* e : edges(body))
    if (e->curveType() == gcCurve_w::circleType()) out.push_back(e);
  return out;
}

mgUnitVector_c along(const mgPoint_c& a, const mgPoint_c& b) { return mgUnitVector_c(b - a); }

// Compares by the length of the difference, so a wrong length fails as well as a wrong direction;
// raw derivatives must be made unit vectors first.
void expectSameDir(const mgVector_c& a, const mgVector_c& b) {
  EXPECT_NEAR((a - b).length(), 0.0, 1e-9) << a.x() << " " << a.y() << " " << a.z();
}

}  // namespace

TEST_F(EdgeEvaluationTest, BoxEdge_EndTangentsAndEndDirectionsFollowTheEdge) {
  for (gcEdge_w* e : edges(makeBox(1.0, 2.0, 3.0))) {
    mgPoint_c s, f;
    mgVector_c ds, df;
    ASSERT_EQ(e->getEndTangents(&s, &f, &ds, &df), 1);
    EXPECT_EQ(s, e->startVertex()->point());
    EXPECT_EQ(f, e->endVertex()->point());
    const mgUnitVector_c dir = along(s, f);
    expectSameDir(mgUnitVector_c(ds), dir);
    expectSameDir(mgUnitVector_c(df), dir);
    struct Case {
      mgPoint_c at;
      int outward;
      mgUnitVector_c want;
    };
    // Turning outward changes the answer at the start alone: the forward direction already points
    // away from the edge at its end, whereas at the start it points into the edge and has to be
    // reversed.
    const Case cases[] = {{f, 0, dir}, {f, 1, dir}, {s, 0, dir}, {s, 1, -dir}};
    for (const Case& c : cases) {
      mgUnitVector_c t(0.0, 0.0, 0.0);
      ASSERT_EQ(e->dirAtEndPt(c.at, &t, c.outward), 1);
      expectSameDir(t, c.want);
    }
    mgUnitVector_c t(0.0, 0.0, 0.0);
    ASSERT_EQ(e->dirAtEndPt(e->startVertex(), &t, 1), 1);
    expectSameDir(t, -dir);
    ASSERT_EQ(e->dirAtEndPt(e->endVertex(), &t, 1), 1);
    expectSameDir(t, dir);
  }
}

TEST_F(EdgeEvaluationTest, DirAtEndPt_MatchesWithinOneNanometreOnly) {
  gcEdge_w* e = edges(makeBox())[0];
  mgPoint_c s, f;
  ASSERT_EQ(e->getEndPts(&s, &f), 2);
  // The offset goes on all three axes, so the distance is off times the square root of 3: 5e-10
  // gives about 0.87 nanometres and matches, 2e-9 gives about 3.5 and does not.
  const struct {
    double off;
    int want;
  } cases[] = {{5e-10, 1}, {2e-9, 0}, {0.5, 0}};
  for (const auto& c : cases) {
    const mgUnitVector_c untouched(0.0, 1.0, 1.0);
    mgUnitVector_c t = untouched;
    EXPECT_EQ(e->dirAtEndPt(f + mgVector_c(c.off, c.off, c.off), &t, 0), c.want) << c.off;
    if (!c.want) {
      EXPECT_EQ(t, untouched);
    }
  }
  mgUnitVector_c t;
  EXPECT_EQ(e->dirAtEndPt(static_cast<gcVertex_w*>(nullptr), &t, 0), 0);
}

TEST_F(EdgeEvaluationTest, TangentAtParam_UnitDerivativeTurnedOnlyOutwardAtTheStart) {
  for (gcEdge_w* e : circles(makeCylinder(1.5, 2.0))) {
    double t1 = 0.0, t2 = 0.0;
    ASSERT_EQ(e->getEndParams(&t1, &t2, nullptr), 1);
    // An inner parameter: the tangent of a circle is across its radius.
    const double t = t1 + 0.3 * (t2 - t1);
    mgPoint_c p;
    mgVector_c d;
    ASSERT_EQ(e->getParamPt(t, &p, &d), 1);
    const mgUnitVector_c forward(d);
    // The sign depends on the two flags alone and not on t, which is the same inner parameter in
    // the four cases.
    const struct {
      int atStart, outward;
      double sign;
    } cases[] = {{0, 0, 1.0}, {0, 1, 1.0}, {1, 0, 1.0}, {1, 1, -1.0}};
    for (const auto& c : cases) {
      mgUnitVector_c u(0.0, 0.0, 0.0);
      e->tangentAtParam(c.atStart, t, &u, c.outward);
      EXPECT_NEAR(u.length(), 1.0, 1e-12);
      expectSameDir(u, forward * c.sign);
      // The axis passes through the origin, so (x, y) of the point is its radius and a zero scalar
      // product means that the tangent is at right angles to it.
      EXPECT_NEAR(u.x() * p.x() + u.y() * p.y(), 0.0, 1e-9);  // axis along z
    }
  }
}

TEST_F(EdgeEvaluationTest, MidData_LineKeepsSecondDirectionCircleTurnsToCentre) {
  gcEdge_w* line = edges(makeBox())[0];
  mgPoint_c s, f, m;
  line->getEndPts(&s, &f);
  // A straight edge has no centre to turn to, so second must come back with the value it went in
  // with. A circle overwrites it with the direction from the middle point to the centre.
  const mgUnitVector_c kept(0.0, 0.0, 1.0);
  mgUnitVector_c t(0.0, 0.0, 0.0), second = kept;
  ASSERT_EQ(line->getMidData(&m, &t, &second), 1);
  EXPECT_NEAR(m.distance(s + (f - s) * 0.5), 0.0, 1e-9);
  expectSameDir(t, along(s, f));
  EXPECT_EQ(second, kept);

  // The middle tangent answers too, instead of reporting success with nothing set.
  mgPoint_c m2;
  mgUnitVector_c t2(0.0, 0.0, 0.0);
  ASSERT_EQ(line->getMidTangent(&m2, &t2), 1);
  EXPECT_EQ(m2, m);
  expectSameDir(t2, t);

  for (gcEdge_w* c : circles(makeCylinder(1.5, 2.0))) {
    double r = 0.0;
    mgPoint_c centre;
    mgUnitVector_c axis;
    ASSERT_EQ(c->getCircleData(&r, &centre, &axis), 1);
    ASSERT_EQ(c->getMidData(&m, &t, &second), 1);
    EXPECT_NEAR(m.distance(centre), 1.5, 1e-9);
    expectSameDir(second, along(m, centre));
    EXPECT_NEAR(t % (m - centre), 0.0, 1e-9);
  }
}

TEST_F(EdgeEvaluationTest, Lengths_OfBoxEdgesAndCylinderCircles) {
  for (gcEdge_w* e : edges(makeBox(1.0, 2.0, 3.0))) {
    mgPoint_c s, f;
    e->getEndPts(&s, &f);
    double len = -1.0;
    int code = 12345;
    // The preset value shows that a successful call leaves the code unwritten.
    ASSERT_EQ(e->getLength(&len, -1.0, &code), 1);
    EXPECT_NEAR(len, s.distance(f), 1e-6);
    EXPECT_EQ(code, 12345);
    EXPECT_NEAR(e->curveLength(), s.distance(f), 1e-9);
  }
  const std::vector<gcEdge_w*> cs = circles(makeCylinder(1.5, 2.0));
  ASSERT_EQ(cs.size(), 2u);
  for (gcEdge_w* c : cs) {
    double len = -1.0;
    ASSERT_EQ(c->getLength(&len, 0.0, nullptr), 1);
    EXPECT_NEAR(len, 2.0 * M_PI * 1.5, 1e-4);
    EXPECT_NEAR(c->curveLength(), 2.0 * M_PI * 1.5, 1e-9);
  }
}

TEST_F(EdgeEvaluationTest, PtFromLength_WalksFromEitherEndAndRefusesBeyondTheEdge) {
  gcEdge_w* e = nullptr;
  for (gcEdge_w* x : edges(makeBox(1.0, 2.0, 3.0)))
    if (std::fabs(x->curveLength() - 3.0) < 1e-9) e = x;
  ASSERT_NE(e, nullptr);
  mgPoint_c s, f;
  e->getEndPts(&s, &f);
  const mgVector_c d = f - s;
  // Lengths are walked from the end that is passed in, so 1 from f lies 2 from s. An overrun of
  // 1e-9 is taken as the end itself, while 1e-7 is refused; the last value of a refused row is not
  // read.
  const struct {
    bool fromStart;
    double length;
    int ok;
    double wantFromStart;  // where the answer lies, as a length from s
  } cases[] = {
      {true, 0.0, 1, 0.0},  {true, 1.0, 1, 1.0},      {true, 3.0, 1, 3.0},
      {true, 3.0 + 1e-9, 1, 3.0}, {true, 3.0 + 1e-7, 0, 0.0}, {false, 1.0, 1, 2.0},
      {false, 0.0, 1, 3.0}, {false, 3.0, 1, 0.0},
  };
  for (const auto& c : cases) {
    mgPoint_c out(9.0, 9.0, 9.0);
    EXPECT_EQ(e->getPtFromLength(c.fromStart ? s : f, c.length, &out), c.ok) << c.length;
    if (c.ok) {
      EXPECT_NEAR(out.distance(s + d * (c.wantFromStart / 3.0)), 0.0, 1e-9) << c.length;
    }
  }
  mgPoint_c out;
  EXPECT_EQ(e->getPtFromLength(s + d * 0.5, 0.5, &out), 0);  // not an end
  gcEdge_w* c = circles(makeCylinder(1.5, 2.0))[0];          // closed
  mgPoint_c cs, cf;
  c->getEndPts(&cs, &cf);
  // The start and end of a ring are one point, so the point passed in cannot say which way to
  // walk, and the call gives 0.
  EXPECT_EQ(c->getPtFromLength(cs, 1.0, &out), 0);
}

TEST_F(EdgeEvaluationTest, CircleEdge_PolylineStaysWithinChordWithExactEnds) {
  for (gcEdge_w* c : circles(makeCylinder(1.5, 2.0))) {
    double r = 0.0;
    mgPoint_c centre;
    mgUnitVector_c axis;
    ASSERT_EQ(c->getCircleData(&r, &centre, &axis), 1);
    mgPoint_c* pts = nullptr;
    mgPoint_c p1, p2;
    // tessSpline allocates the array and hands it over; it is freed with delete[] below once the
    // checks are done.
    const int n = c->tessSpline(&pts, &p1, &p2);
    ASSERT_GT(n, 8);
    ASSERT_NE(pts, nullptr);
    EXPECT_EQ(pts[0], p1);
    EXPECT_EQ(pts[n - 1], p2);
    EXPECT_EQ(p1, p2);  // a full circle
    for (int i = 0; i < n; ++i) EXPECT_NEAR(pts[i].distance(centre), r, 1e-9);
    for (int i = 1; i < n; ++i) {
      // The gap between the circle and a chord is widest at the middle of the chord. With radius
      // 1.5 and a limit of 1e-4 a chord may span about 0.023 radians, so a full circle needs some
      // 272 of them.
      const mgPoint_c mid = pts[i - 1] + (pts[i] - pts[i - 1]) * 0.5;
      EXPECT_LE(r - mid.distance(centre), 1e-4 + 1e-12);
    }
    delete[] pts;

    double t1 = 0.0, t2 = 0.0;
    ASSERT_EQ(c->getEndParams(&t1, &t2, nullptr), 1);
    suDynamicArray<mgPoint_c> half;
    // Half the parameter range of a circle ends opposite the start, one diameter away. The list
    // starts empty, so its count must equal the returned number.
    const int m = c->tesselate(t1, 0.5 * (t1 + t2), &half, -1.0);
    ASSERT_GT(m, 2);
    EXPECT_EQ(half.count(), m);
    EXPECT_NEAR(half[m - 1].distance(p1), 2.0 * r, 1e-9);  // half way round

    // The seam reports the start of the edge, never the end of the period.
    double t = -1.0;
    ASSERT_EQ(c->getPtParam(p1, &t, 1), 1);
    EXPECT_NEAR(t, t1, 1e-12);
    ASSERT_EQ(c->getPtParam(p1, &t, 0), 1);
    EXPECT_NEAR(t, t1, 1e-12);
    mgPoint_c q;
    mgVector_c d1;
    ASSERT_EQ(c->getParamPt(t1 + 1.0, &q, &d1), 1);
    ASSERT_EQ(c->getPtParam(q, &t, 1), 1);
    EXPECT_NEAR(t, t1 + 1.0, 1e-9);
    // The derivative is as long as the radius, which means that the parameter is an angle in
    // radians.
    EXPECT_NEAR(d1.length(), r, 1e-9);
  }
}

TEST_F(EdgeEvaluationTest, Classification_OfBoxAndCylinderEdges) {
  for (gcEdge_w* e : edges(makeBox())) {
    EXPECT_EQ(e->isLinear(), 1);
    EXPECT_EQ(e->isCircle(), 0);
    EXPECT_EQ(e->isConvexEdge(), 1);
  }
  for (gcEdge_w* c : circles(makeCylinder(1.5, 2.0))) {
    EXPECT_EQ(c->isLinear(), 0);
    EXPECT_EQ(c->isCircle(), 1);
    EXPECT_EQ(c->isConvexEdge(), 1);
  }
  // Turned inside out, the box's edges become concave.
  int inside = makeBox(), ifail = -1;
  NEGENT(&inside, &ifail);
  ASSERT_EQ(ifail, KERR_ok);
  // Negating the body turns its outward normals inward, so the same right-angled edges now bend
  // the other way.
  for (gcEdge_w* e : edges(inside)) EXPECT_EQ(e->isConvexEdge(), 0);
}

TEST_F(EdgeEvaluationTest, Convexity_OfAnLShapeFindsItsOneReentrantEdge) {
  // A bar with a block on one half of its top: the block's inner side meets
  // the bar's top in the one concave edge, whichever way each face's fins
  // run round it. Its edges between coplanar faces are flat, which counts
  // as convex.
  int bar = 0, block = 0, ifail = -1;
  // The bar spans x from -10 to 10 and z from 0 to 10. The block is 10 wide about x = 5, so it
  // covers x from 0 to 10 above z = 10, and the concave edge must lie at x = 0, z = 10.
  const double barAt[3] = {0, 0, 0}, blockAt[3] = {5, 0, 10}, up[3] = {0, 0, 1};
  double w = 20, d = 10, h = 10, bw = 10;
  CRBXSO(barAt, up, &w, &d, &h, &bar, &ifail);
  ASSERT_EQ(ifail, KERR_ok);
  CRBXSO(blockAt, up, &bw, &d, &h, &block, &ifail);
  ASSERT_EQ(ifail, KERR_ok);
  int nopts = 1, op = BOOL_unite, list = 0, n = 0;
  // The union is left in bar, whose edges are read below. The list of results is an entity of its
  // own, deleted when one was made.
  BOPBYS(&bar, &block, &nopts, &op, nullptr, &list, &n, &ifail);
  ASSERT_EQ(ifail, KERR_ok);
  if (list != 0) DELENT(&list, &ifail);
  std::vector<gcEdge_w*> concave;
  for (gcEdge_w* e : edges(bar))
    if (e->isConvexEdge() == 0) concave.push_back(e);
  ASSERT_EQ(concave.size(), 1u);
  mgPoint_c a, b;
  ASSERT_EQ(concave[0]->getEndPts(&a, &b), 2);
  for (const mgPoint_c& p : {a, b}) {
    EXPECT_NEAR(p.x(), 0.0, 1e-9);
    EXPECT_NEAR(p.z(), 10.0, 1e-9);
  }
}

TEST_F(EdgeEvaluationTest, NextToFaceAndSurface_OnlyForTheEdgesOwnFaces) {
  const int box = makeBox();
  gcEdge_w* e = edges(box)[0];
  gcFace_w* own[2] = {nullptr, nullptr};
  int n = 0;
  e->getTwoAdjacentFaces(own, &n);
  ASSERT_EQ(n, 2);
  int next = 0;
  for (gcFace_w* f : wrapped<gcFace_w>(facesOf(box))) {
    const int want = (f == own[0] || f == own[1]) ? 1 : 0;
    EXPECT_EQ(e->isNextToFace(f), want);
    // No two faces of a box share a surface, so asking by surface must give the same answer as
    // asking by face.
    EXPECT_EQ(e->isNextToSurface(f->getSurface()), want);
    next += want;
  }
  // The sum guards against a pass in which neither of the edge's own faces turned up in the body's
  // face list.
  EXPECT_EQ(next, 2);
  EXPECT_EQ(e->isNextToFace(nullptr), 0);
}

TEST_F(EdgeEvaluationTest, PointOn_UsesTheGivenToleranceAndTheEnds) {
  gcEdge_w* e = edges(makeBox())[0];
  mgPoint_c s, f;
  e->getEndPts(&s, &f);
  // The edge runs along one axis, so its cross product with (1, 1, 1) cannot vanish: for (1, 0, 0)
  // it is (0, -1, 1).
  const mgVector_c across = (f - s) * mgVector_c(1.0, 1.0, 1.0);  // normal to the edge
  const mgPoint_c mid = s + (f - s) * 0.5;
  const mgPoint_c off = mid + mgUnitVector_c(across) * 5e-7;
  // The point off lies 5e-7 from the edge, inside a tolerance of 1e-6 and outside 1e-7. The two
  // ends count as on the edge even with a tolerance of 0.
  const struct {
    mgPoint_c p;
    double tol;
    int want;
  } cases[] = {{s, 0.0, 1},   {f, 0.0, 1},    {mid, 1e-9, 1},
               {off, 1e-6, 1}, {off, 1e-7, 0}, {mgPoint_c(50.0, 50.0, 50.0), 1e-6, 0}};
  for (const auto& c : cases) EXPECT_EQ(e->isPointOn(c.p, c.tol), c.want) << c.tol;
}

TEST_F(EdgeEvaluationTest, OppositeEdgeInFace_IsTwoAlongTheLoop) {
  const int box = makeBox(1.0, 2.0, 3.0);
  for (gcFace_w* f : wrapped<gcFace_w>(facesOf(box))) {
    for (gcEdge_w* e : edges(box)) {
      gcEdge_w* o = gcEdge_w::getOppositeEdgeInFace(e, f);
      if (!e->isNextToFace(f)) {
        EXPECT_EQ(o, nullptr);
        continue;
      }
      ASSERT_NE(o, nullptr);
      EXPECT_NE(o, e);
      EXPECT_EQ(o->isNextToFace(f), 1);
      // Across a rectangle: parallel, same length, no shared vertex.
      mgPoint_c a, b, c, d;
      e->getEndPts(&a, &b);
      o->getEndPts(&c, &d);
      // Edges on facing sides may run in opposite directions, so the sign of the scalar product is
      // dropped.
      EXPECT_NEAR(std::fabs(along(a, b) % along(c, d)), 1.0, 1e-12);
      EXPECT_NEAR(a.distance(b), c.distance(d), 1e-12);
      EXPECT_NE(o->startVertex(), e->startVertex());
      EXPECT_NE(o->startVertex(), e->endVertex());
    }
  }
  EXPECT_EQ(gcEdge_w::getOppositeEdgeInFace(nullptr, nullptr), nullptr);
}

TEST_F(EdgeEvaluationTest, NullOrDeadEdge_FailsEveryEvaluationWithoutCrashing) {
  gcEdge_w* none = nullWrapper<gcEdge_w>();
  const int box = makeBox();
  // The wrapper has to be fetched before the body is deleted; afterwards it refers to an edge that
  // no longer exists.
  gcEdge_w* dead = edges(box)[0];
  int ifail = -1;
  DELENT(&box, &ifail);
  // Both kinds must fail in the same way: 0 from each call, a length of 0.0 and an array pointer
  // that stays null, which leaves nothing to free.
  for (gcEdge_w* e : {none, dead}) {
    double len = -1.0, t = -1.0;
    int code = 0;
    mgPoint_c p, q;
    mgUnitVector_c u;
    mgVector_c v;
    mgPoint_c* pts = nullptr;
    suDynamicArray<mgPoint_c> poly;
    EXPECT_EQ(e->getLength(&len, -1.0, &code), 0);
    EXPECT_EQ(e->curveLength(), 0.0);
    EXPECT_EQ(e->getPtParam(p, &t, 1), 0);
    EXPECT_EQ(e->getParamPt(0.0, &p, &v), 0);
    EXPECT_EQ(e->getEndTangents(&p, &q, &v, &v), 0);
    EXPECT_EQ(e->dirAtEndPt(p, &u, 0), 0);
    EXPECT_EQ(e->getMidData(&p, &u, &u), 0);
    EXPECT_EQ(e->getPtFromLength(p, 0.0, &q), 0);
    EXPECT_EQ(e->tesselate(0.0, 1.0, &poly, -1.0), 0);
    EXPECT_EQ(e->tessSpline(&pts, &p, &q), 0);
    EXPECT_EQ(pts, nullptr);
    EXPECT_EQ(e->isLinear(), 0);
    EXPECT_EQ(e->isCircle(), 0);
    EXPECT_EQ(e->isPointOn(p, 1e-6), 0);
  }
}

TEST_F(EdgeEvaluationTest, MinRadius_OfCirclesAndEllipsesNoneForLines) {
  for (gcEdge_w* e : edges(makeBox())) {
    double r = -1.0;
    int code = -1;
    EXPECT_EQ(e->findMinRadius(&r, nullptr, nullptr, &code), 0);
    EXPECT_EQ(r, -1.0);  // untouched
  }
  for (gcEdge_w* c : circles(makeCylinder(1.5, 2.0))) {
    double r = 0.0, t = -1.0;
    mgPoint_c at;
    int code = -1;
    ASSERT_EQ(c->findMinRadius(&r, &at, &t, &code), 1);
    EXPECT_EQ(code, KERR_ok);
    EXPECT_NEAR(r, 1.5, 1e-12);
    // The bend is the same all round a circle, so the point may lie anywhere on it and only its
    // distance from the axis is checked.
    EXPECT_NEAR(std::hypot(at.x(), at.y()), 1.5, 1e-12);
  }
  // Stretched to twice its radius along y, a unit cylinder's circles become
  // ellipses of semi-axes 2 and 1: the tightest bend, b^2 / a, at (0, +-2).
  int body = makeCylinder(1.0, 2.0), transform = 0, ifail = -1;
  const double m[16] = {1, 0, 0, 0, 0, 2, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  CRETFM(m, &transform, &ifail);
  ASSERT_EQ(ifail, KERR_ok);
  APPTRA(&body, &transform, &ifail);
  ASSERT_EQ(ifail, KERR_ok);
  int stretched = 0;
  for (gcEdge_w* e : edges(body)) {
    double r = 0.0;
    mgPoint_c at;
    // Edges with no smallest radius, such as straight ones, are passed over; stretched counts the
    // rest so that the loop cannot pass by skipping everything.
    if (e->findMinRadius(&r, &at, nullptr, nullptr) != 1) continue;
    ++stretched;
    EXPECT_NEAR(r, 0.5, 1e-6);
    // The tightest bend is at both ends of the long axis, so either sign of y will do. The wider
    // bound on x fits the one on y, which hardly changes there: x = 1e-3 moves y by about 1e-6.
    EXPECT_NEAR(std::fabs(at.y()), 2.0, 1e-6);
    EXPECT_NEAR(at.x(), 0.0, 1e-3);
  }
  EXPECT_EQ(stretched, 2);
}

TEST_F(EdgeEvaluationTest, TangentEdgeAndMostFacingFace_OfABoxEdge) {
  const int box = makeBox(1.0, 2.0, 3.0);
  for (gcEdge_w* e : edges(box)) {
    EXPECT_EQ(e->isTangentEdge(nullptr, nullptr), 0);  // every box edge is sharp
    mgPoint_c a, b;
    ASSERT_EQ(e->getEndPts(&a, &b), 2);
    const mgPoint_c mid = a + (b - a) / 2.0;
    // Of its two faces, the one facing z is the one whose normal is z; left
    // out by a point on it, the other one.
    for (const mgUnitVector_c& dir : {mgUnitVector_c(1, 0, 0), mgUnitVector_c(0, 1, 0),
                                      mgUnitVector_c(0, 0, 1)}) {
      gcFace_w* f = e->getExtremeAngleFace(mid, dir, nullptr);
      ASSERT_NE(f, nullptr);
      // The sign of a normal does not count, so a face pointing along -dir scores 1 as well. For a
      // dir parallel to the edge both faces score 0, and the comparison below has to allow a tie.
      const double score = std::fabs(f->normal() % dir);
      gcFace_w* two[2] = {nullptr, nullptr};
      int n = 0;
      e->getTwoAdjacentFaces(two, &n);
      ASSERT_EQ(n, 2);
      for (gcFace_w* g : two) EXPECT_GE(score, std::fabs(g->normal() % dir));
      mgPoint_c onIt;
      ASSERT_EQ(f->getAPointInside(&onIt, nullptr), 1);
      gcFace_w* other = e->getExtremeAngleFace(mid, dir, &onIt);
      EXPECT_EQ(other, two[0] == f ? two[1] : two[0]);
    }
  }
}

TEST_F(EdgeEvaluationTest, EllipticalArc_RunsFromStartToEndOrRoundTheWhole) {
  const mgPoint_c c(0, 0, 0);
  const mgUnitVector_c x(1, 0, 0), y(0, 1, 0), z(0, 0, 1);
  // Semi-axes 3 along x and 1 along y: a quarter from (3, 0) to (0, 1).
  gcEdge_w* quarter = gcEdge_w::makeEllipticalArc(c, mgPoint_c(3, 0, 0), mgPoint_c(0, 1, 0), x, y,
                                                  z, 3.0, 1.0);
  ASSERT_NE(quarter, nullptr);
  mgPoint_c a, b;
  ASSERT_EQ(quarter->getEndPts(&a, &b), 2);
  EXPECT_LT(a.distance(mgPoint_c(3, 0, 0)), 1e-9);
  EXPECT_LT(b.distance(mgPoint_c(0, 1, 0)), 1e-9);
  // With the radii the other way round, the second direction is the major axis.
  gcEdge_w* whole = gcEdge_w::makeEllipticalArc(c, mgPoint_c(0, 3, 0), mgPoint_c(0, 3, 0), x, y,
                                                z, 1.0, 3.0);
  ASSERT_NE(whole, nullptr);
  // A full ellipse has no vertices, so there are no end points to give.
  EXPECT_EQ(whole->getEndPts(&a, &b), 0);  // a ring edge
  double quarterLength = 0.0, wholeLength = 0.0;
  ASSERT_EQ(quarter->getLength(&quarterLength, 0.999999, nullptr), 1);
  ASSERT_EQ(whole->getLength(&wholeLength, 0.999999, nullptr), 1);
  // Both ellipses have semi-axes 3 and 1 and differ only by a quarter turn, so the quarter is a
  // fourth of the whole by symmetry.
  EXPECT_NEAR(wholeLength, 4 * quarterLength, 1e-6);
  // Each arc was made as an edge with a body of its own, which is released here.
  quarter->getBody()->destroy(0);
  whole->getBody()->destroy(0);
}

TEST_F(EdgeEvaluationTest, EffectivelyLinear_LinesButNotArcs) {
  for (gcEdge_w* e : edges(makeBox())) EXPECT_EQ(e->isEdgeEffectivelyLinear(), 1);
  for (gcEdge_w* c : circles(makeCylinder(1.5, 2.0))) EXPECT_EQ(c->isEdgeEffectivelyLinear(), 0);
}
