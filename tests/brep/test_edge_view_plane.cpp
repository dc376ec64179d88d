// View-plane tests on real edges against closed forms: a circle seen along
// its axis is an arc, edge-on a segment, obliquely an ellipse with the
// foreshortened semi-axis; lines, points and flat curves seen edge-on.
#include <cmath>
#include <vector>

#include "brep/gcCoEdge_w.h"
#include "brep/gcEdge_w.h"
#include "brep/gcBody_w.h"
#include "geometry/gcBcurve_w.h"
#include "geometry/gcSpline_w.h"
#include "kernel/api/nox_kernel.h"
#include "platform/mgPoint_c.h"
#include "platform/mgUnitVector_c.h"
#include "platform/mgXform_c.h"
#include "session/engine_test_support.h"
#include "topology_test_support.h"

using namespace wrtest;
using namespace toptest;

namespace {

class EdgeViewTest : public enginetest::EngineTest {};

// A view whose columns are K (view x), J (view y) and w (viewing direction).
mgXform_c view(const mgVector_c& K, const mgVector_c& J, const mgVector_c& w) {
  const double m[9] = {K.x(), J.x(), w.x(), K.y(), J.y(), w.y(), K.z(), J.z(), w.z()};
  return mgXform_c(m, mgVector_c(0, 0, 0), 1.0);
}

// Tilted about x by the angle: the plane z = 0 is seen foreshortened in y.
mgXform_c tilted(double angle) {
  return view({1, 0, 0}, {0, std::cos(angle), std::sin(angle)},
              {0, -std::sin(angle), std::cos(angle)});
}

void expectNear(const mgPoint_c& a, const mgPoint_c& b, double tol = 1e-9) {
  EXPECT_NEAR(a.distance(b), 0.0, tol) << "(" << a.x() << "," << a.y() << "," << a.z()
                                       << ") vs (" << b.x() << "," << b.y() << "," << b.z()
                                       << ")";
}

}  // namespace

TEST_F(EdgeViewTest, CircleAlongItsAxisIsAnArc) {
  gcEdge_w* circle = gcEdge_w::makeCircle({0, 0, 0}, mgUnitVector_c(0, 0, 1), 2.0);
  ASSERT_NE(circle, nullptr);
  struct Case {
    mgXform_c v;
    double axisZ;
  };
  const Case cases[] = {{tilted(0.0), 1.0}, {view({1, 0, 0}, {0, -1, 0}, {0, 0, -1}), -1.0}};
  for (const Case& c : cases) {
    mgXform_c v = c.v;
    mgPoint_c centre(9, 9, 9), a, b;
    mgUnitVector_c axis;
    ASSERT_EQ(circle->isEdgeAnArcIn2D(&v, &centre, &a, &b, &axis), 1);
    expectNear(centre, {0, 0, 0});
    EXPECT_NEAR(a.distance(centre), 2.0, 1e-9);
    expectNear(a, b);  // a full circle: both ends at its seam
    EXPECT_NEAR(axis.z(), c.axisZ, 1e-12);
  }
  // Obliquely it is no circle.
  mgXform_c oblique = tilted(1.0);
  mgPoint_c centre, a, b;
  EXPECT_EQ(circle->isEdgeAnArcIn2D(&oblique, &centre, &a, &b, nullptr), 0);
  circle->destroy();
}

TEST_F(EdgeViewTest, CircleSeenObliquelyIsAnEllipseWithTheForeshortenedAxis) {
  gcEdge_w* circle = gcEdge_w::makeCircle({1, 2, 0}, mgUnitVector_c(0, 0, 1), 2.0);
  ASSERT_NE(circle, nullptr);
  for (double angle : {0.3, 1.0, 1.3}) {
    mgXform_c v = tilted(angle);
    mgPoint_c centre, a, b;
    mgUnitVector_c ax1, ax2;
    double r1 = 0, r2 = 0;
    ASSERT_EQ(circle->isEdgeAnEllipseIn2D(&v, &centre, &ax1, &ax2, &r1, &r2, &a, &b), 1);
    const double big = std::max(std::fabs(r1), std::fabs(r2));
    const double small = std::min(std::fabs(r1), std::fabs(r2));
    EXPECT_NEAR(big, 2.0, 1e-9);
    EXPECT_NEAR(small, 2.0 * std::cos(angle), 1e-9);
    expectNear(centre, {1, 2 * std::cos(angle), 0}, 1e-9);
    EXPECT_NEAR(std::fabs(ax1 % ax2), 0.0, 1e-9);
    // The major axis lies along view x, where nothing foreshortens.
    const mgUnitVector_c major = std::fabs(r1) > std::fabs(r2) ? ax1 : ax2;
    EXPECT_NEAR(std::fabs(major.x()), 1.0, 1e-9);
    // Neither a segment nor a circle.
    int point = -1;
    EXPECT_EQ(circle->isEdgeALineOrPointIn2D(&v, &a, &b, &point, nullptr, nullptr, nullptr), 0);
  }
  // Face-on and edge-on it is no ellipse.
  for (double angle : {0.0, std::acos(0.0)}) {
    mgXform_c v = tilted(angle);
    mgPoint_c centre, a, b;
    mgUnitVector_c ax1, ax2;
    double r1 = 0, r2 = 0;
    EXPECT_EQ(circle->isEdgeAnEllipseIn2D(&v, &centre, &ax1, &ax2, &r1, &r2, &a, &b), 0);
  }
  circle->destroy();
}

TEST_F(EdgeViewTest, CircleSeenEdgeOnIsASegmentAcrossItsDiameter) {
  // Viewed along -y: view x is model x, view y model z.
  mgXform_c side = view({1, 0, 0}, {0, 0, 1}, {0, -1, 0});
  gcEdge_w* circle = gcEdge_w::makeCircle({0, 0, 0}, mgUnitVector_c(0, 0, 1), 2.0);
  mgPoint_c a, b;
  int point = -1, inPlane = -1, own = -1;
  unsigned long order = 99;
  ASSERT_EQ(circle->isEdgeALineOrPointIn2D(&side, &a, &b, &point, &inPlane, &own, &order), 1);
  EXPECT_EQ(point, 0);
  EXPECT_EQ(inPlane, 0);
  EXPECT_EQ(own, 0);  // a closed edge
  EXPECT_EQ(order, 0u);  // not a solid's edge
  EXPECT_NEAR(a.distance(b), 4.0, 1e-7);
  EXPECT_NEAR(std::fabs(a.x()), 2.0, 1e-7);
  EXPECT_NEAR(a.z(), 0.0, 0.0);
  circle->destroy();

  // On a solid the face decides the order, and the code says how it runs.
  const int cyl = makeCylinder(1.0, 2.0);
  for (int tag : edgesOf(cyl)) {
    gcEdge_w* e = gc_wrap<gcEdge_w>(tag);
    ASSERT_EQ(e->isEdgeALineOrPointIn2D(&side, &a, &b, &point, nullptr, nullptr, &order), 1);
    EXPECT_TRUE(order == 1u || order == 17u) << order;
    EXPECT_NEAR(a.distance(b), 2.0, 1e-7);
    EXPECT_NEAR(a.y(), b.y(), 1e-9);  // across the view, at the cap's height
    // Each fin of the edge: a negative one turns the code round.
    int n = 0;
    gcCoEdge_w** fins = nullptr;
    e->getCoEdges(&n, &fins);
    int turned = 0;
    for (int i = 0; i < n; ++i) {
      unsigned long finOrder = 0;
      mgPoint_c c, d;
      ASSERT_EQ(fins[i]->isEdgeALineOrPointIn2D(&side, &c, &d, &point, nullptr, nullptr,
                                                &finOrder),
                1);
      if (finOrder != order) {
        EXPECT_EQ(finOrder, order ^ 16u);
        ++turned;
      }
    }
    EXPECT_EQ(turned, 1);  // one fin each way
    gc_MemoryFree(fins);
  }
}

TEST_F(EdgeViewTest, LinesAndPoints) {
  mgXform_c front = tilted(0.0);
  // Along the viewing direction a line is a point.
  gcEdge_w* deep = gcEdge_w::make({1, 1, 0}, {1, 1, 5});
  mgPoint_c a, b;
  int point = -1, inPlane = -1, own = -1;
  unsigned long order = 99;
  ASSERT_EQ(deep->isEdgeALineOrPointIn2D(&front, &a, &b, &point, &inPlane, &own, &order), 1);
  EXPECT_EQ(point, 1);
  EXPECT_EQ(inPlane, 0);
  expectNear(a, {1, 1, 0});
  expectNear(b, {1, 1, 0});
  deep->destroy();
  // In the view plane: flagged so, its own ends, no order code.
  gcEdge_w* flat = gcEdge_w::make({0, 0, 0}, {3, 4, 0});
  ASSERT_EQ(flat->isEdgeALineOrPointIn2D(&front, &a, &b, &point, &inPlane, &own, &order), 1);
  EXPECT_EQ(point, 0);
  EXPECT_EQ(inPlane, 1);
  EXPECT_EQ(own, 1);
  EXPECT_EQ(order, 0u);
  expectNear(a, {0, 0, 0});
  expectNear(b, {3, 4, 0});
  // In three dimensions the ends keep their depth.
  mgXform_c shifted(front.getMatrixData(), mgVector_c(0, 0, 2), 1.0);
  ASSERT_EQ(flat->isEdgeALineOrPoint(&shifted, 1, &a, &b, &point), 1);
  EXPECT_NEAR(a.z(), 2.0, 1e-12);
  flat->destroy();
}

TEST_F(EdgeViewTest, FlatCurvesSeenEdgeOnAndBentOnesNot) {
  mgXform_c side = view({1, 0, 0}, {0, 0, 1}, {0, -1, 0});
  // In the plane z = 0, seen along y: a segment along x.
  mgPoint_c flat[] = {{0, 0, 0}, {1, 1, 0}, {2, -0.5, 0}, {3, 0.5, 0}};
  gcEdge_w* e = gcEdge_w::makeFromPolyline(4, flat);
  ASSERT_NE(e, nullptr);
  mgPoint_c a, b;
  int point = -1, own = -1;
  ASSERT_EQ(e->isEdgeALineOrPointIn2D(&side, &a, &b, &point, nullptr, &own, nullptr), 1);
  EXPECT_EQ(point, 0);
  expectNear(a, {0, 0, 0}, 1e-7);  // smaller curve parameter first
  expectNear(b, {3, 0, 0}, 1e-7);
  EXPECT_EQ(own, 1);
  e->destroy();
  // Out of that plane the curve shows its bends.
  mgPoint_c bent[] = {{0, 0, 0}, {1, 1, 0.5}, {2, -0.5, -0.5}, {3, 0.5, 0}};
  gcEdge_w* f = gcEdge_w::makeFromPolyline(4, bent);
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->isEdgeALineOrPointIn2D(&side, &a, &b, &point, nullptr, nullptr, nullptr), 0);
  f->destroy();
}

TEST_F(EdgeViewTest, SplineInTheViewIsTheEdgeFlattened) {
  mgPoint_c pts[] = {{0, 0, 0}, {1, 2, 1}, {3, -1, 2}, {4, 1, 0.5}};
  gcEdge_w* bent = gcEdge_w::makeFromPolyline(4, pts);
  gcEdge_w* arc = gcEdge_w::makeCirArc({0, 0, 0}, {2, 0, 0}, {0, 2, 0}, mgUnitVector_c(0, 0, 1));
  ASSERT_NE(bent, nullptr);
  ASSERT_NE(arc, nullptr);
  for (gcEdge_w* e : {bent, arc}) {
    for (double angle : {0.0, 0.7}) {
      mgXform_c v = tilted(angle);
      gcSpline_w* spline = nullptr;
      mgPoint_c a, b;
      double tol = -1.0;
      ASSERT_EQ(e->isEdgeASplineIn2D(&v, &spline, &a, &b, &tol, nullptr), 1);
      ASSERT_NE(spline, nullptr);
      EXPECT_EQ(tol, 0.0);  // both convert exactly
      mgPoint_c s, t;
      e->getEndPts(&s, &t);
      mgPoint_c vs = s * v, vt = t * v;
      vs.setZ(0.0);
      vt.setZ(0.0);
      expectNear(a, vs, 1e-9);
      expectNear(b, vt, 1e-9);
      // Every point of the edge, seen in the view, lies on the spline.
      double t1 = 0, t2 = 0;
      e->getEndParams(&t1, &t2, nullptr);
      for (int i = 0; i <= 10; ++i) {
        mgPoint_c p;
        ASSERT_EQ(e->getParamPt(t1 + (t2 - t1) * i / 10.0, &p, nullptr), 1);
        p *= v;
        p.setZ(0.0);
        double at = 0.0, d = 1.0;
        mgPoint_c near;
        ASSERT_EQ(spline->getNearestPt(p, &at, &near, &d), 1);
        EXPECT_LT(d, 1e-8);
        EXPECT_EQ(near.z(), 0.0);
      }
      spline->destroy();
    }
  }
  bent->destroy();
  arc->destroy();
}

TEST_F(EdgeViewTest, SplineOfAFinRunsWithTheFin) {
  const int box = makeBox(1.0, 2.0, 3.0);
  mgXform_c v = tilted(0.4);
  gcEdge_w* e = gc_wrap<gcEdge_w>(edgesOf(box)[0]);
  mgPoint_c ea, eb;
  ASSERT_EQ(e->isEdgeASplineIn2D(&v, nullptr, &ea, &eb, nullptr, nullptr), 1);
  int n = 0;
  gcCoEdge_w** fins = nullptr;
  e->getCoEdges(&n, &fins);
  ASSERT_EQ(n, 2);
  for (int i = 0; i < n; ++i) {
    mgPoint_c a, b;
    ASSERT_EQ(fins[i]->isEdgeASplineIn2D(&v, nullptr, &a, &b, nullptr, nullptr), 1);
    const bool same = fins[i]->sameDirectionAsEdge() != 0;
    expectNear(a, same ? ea : eb, 1e-9);
    expectNear(b, same ? eb : ea, 1e-9);
  }
  gc_MemoryFree(fins);
}

TEST_F(EdgeViewTest, SplinesThatCrossThemselvesInTheViewAreRefused) {
  // Two open cubics from (0, 0, 0) to (4, 0, 0): an arch, and one whose
  // polygon folds back so that it loops over itself, seen from +z and,
  // tilted out of the view plane, still crossing in the view.
  std::vector<double> knots{0, 0, 0, 0, 1, 1, 1, 1};
  std::vector<double> arch{0, 0, 0, 1, 2, 0, 3, 2, 0, 4, 0, 0};
  std::vector<double> loop{0, 0, 0, 6, 4, 1, -2, 4, -1, 4, 0, 0};
  const mgXform_c view;
  for (int crossing = 0; crossing < 2; ++crossing) {
    SCOPED_TRACE(crossing ? "loop" : "arch");
    gcCurve_w* c =
        gcBcurve_w::make(3, 4, 4, 0, knots.data(), (crossing ? loop : arch).data());
    ASSERT_NE(c, nullptr);
    // In space the loop's two branches pass each other apart.
    EXPECT_EQ(c->isSelfIntersecting(), 0);
    gcBody_w* wire = gcEdge_w::makeGeneralWire(c, -1, -2);
    ASSERT_NE(wire, nullptr);
    mgXform_c frame = view;
    gcSpline_w* seen = nullptr;
    const int got =
        wire->getFirstEdge()->isEdgeASplineIn2D(&frame, &seen, nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(got, crossing ? 0 : 1);
    EXPECT_EQ(seen == nullptr, crossing == 1);
    if (seen) seen->destroy();
  }
}
