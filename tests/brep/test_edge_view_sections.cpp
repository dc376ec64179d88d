// View-plane tests of section edges (where a Boolean made two surfaces meet
// in a general curve) against closed forms: the rim of a hole drilled into a
// rod, seen along the hole, is an arc of the hole's radius; a cut across a
// tube extruded from an ellipse, seen along the extrusion, is the profile
// ellipse; a cut across a prism extruded from a B-curve, seen along it,
// gives the B-curve's own piece.
#include <cmath>
#include <vector>

#include "boolean_test_support.h"
#include "brep/gcBody_w.h"
#include "brep/gcCoEdge_w.h"
#include "brep/gcEdge_w.h"
#include "geometry/gcCurve_w.h"
#include "geometry/gcEllipse_w.h"
#include "geometry/gcSpline_w.h"
#include "kernel/api/nox_kernel.h"
#include "platform/mgPoint_c.h"
#include "platform/mgUnitVector_c.h"
#include "platform/mgXformMakers.h"
#include "platform/mgXform_c.h"
#include "session/engine_test_support.h"
#include "session/gcTag.h"

using namespace booltest;

namespace {

class SectionViewTest : public enginetest::EngineTest {};

// A view whose columns are K (view x), J (view y) and w (viewing direction).
mgXform_c view(const mgVector_c& K, const mgVector_c& J, const mgVector_c& w) {
  const double m[9] = {K.x(), J.x(), w.x(), K.y(), J.y(), w.y(), K.z(), J.z(), w.z()};
  return mgXform_c(m, mgVector_c(0, 0, 0), 1.0);
}

// The view that sees a body moved by the rotation as the plain view along
// z sees it unmoved: its columns are the rotated axes.
mgXform_c viewAlongRotated(const mgXform_c& rotation) {
  return view(mgVector_c(1, 0, 0) * rotation, mgVector_c(0, 1, 0) * rotation,
              mgVector_c(0, 0, 1) * rotation);
}

void expectNear(const mgPoint_c& a, const mgPoint_c& b, double tol) {
  EXPECT_NEAR(a.distance(b), 0.0, tol) << "(" << a.x() << "," << a.y() << "," << a.z()
                                       << ") vs (" << b.x() << "," << b.y() << "," << b.z()
                                       << ")";
}

// The body's edges on intersection curves.
std::vector<gcEdge_w*> sectionEdges(gcBody_w* b) {
  std::vector<gcEdge_w*> out;
  for (int e : edgesOf(b)) {
    gcEdge_w* edge = gc_wrap<gcEdge_w>(e);
    gcCurve_w* c = edge->getCurve();
    if (c && c->identity() == gcCurve_w::intersectionType()) out.push_back(edge);
  }
  return out;
}

// The section edges that run across the body in x: the cuts of a tilted
// plane across an extruded face, not the straight sections along it.
std::vector<gcEdge_w*> crossingCuts(gcBody_w* b) {
  std::vector<gcEdge_w*> out;
  for (gcEdge_w* e : sectionEdges(b)) {
    mgPoint_c s, t;
    e->getEndPts(&s, &t);
    if (std::fabs(s.x() - t.x()) > 1) out.push_back(e);
  }
  return out;
}

gcBody_w* cylinderAlong(const mgPoint_c& base, const mgUnitVector_c& axis, double r, double h) {
  gcBody_w* c = gcBody_w::createCylindricalSolid(base, axis, r, h);
  EXPECT_NE(c, nullptr);
  return c;
}

void subtract(gcBody_w* target, gcBody_w* tool) {
  int count = 0;
  ASSERT_TRUE(target->subtract(tool, &count, nullptr).isEmpty());
}

// A slab 100 x 100 x 20 above the plane through (0, 0, z) whose normal is
// tilted from z towards x by the angle.
gcBody_w* slabAbove(double z, double angle) {
  double v[9] = {0, 0, z, std::sin(angle), 0, std::cos(angle), 100, 100, 20};
  gcBody_w* b = gcBody_w::createBodyFromBox(v);
  EXPECT_NE(b, nullptr);
  return b;
}

// A rod of radius 5 along x, cut flat at y = -1, with a hole of radius 2
// drilled through it along z: the hole's rims on the rod run from
// (sqrt 3, -1) to (-sqrt 3, -1) seen along z, round through (0, 2).
gcBody_w* drilledHalfRod() {
  gcBody_w* rod = cylinderAlong({-10, 0, 0}, mgUnitVector_c(1, 0, 0), 5, 20);
  subtract(rod, box(30, 20, 30, 0, -11, -15));
  subtract(rod, cylinderAlong({0, 0, -10}, mgUnitVector_c(0, 0, 1), 2, 20));
  return rod;
}

// The planar loop of the edges (which go with it) swept 10 along z.
gcBody_w* prismOf(std::vector<gcEdge_w*> loop) {
  gcBody_w* face = gcBody_w::makeEwire(static_cast<int>(loop.size()), loop.data(), nullptr, 1,
                                       nullptr, nullptr, 0);
  EXPECT_NE(face, nullptr);
  if (!face) return nullptr;
  gcBody_w* prism = gcBody_w::makeSweep(face, 10, nullptr, nullptr, nullptr);
  face->destroy(0);
  return prism;
}

}  // namespace

TEST_F(SectionViewTest, HoleRimInARodSeenAlongTheHoleIsAnArcEndsCounterclockwise) {
  const double r3 = std::sqrt(3.0);
  const mgXform_c turn = mg_RotateXform(mgPoint_c(0, 0, 0), mgVector_c(1, 2, 2).unit(), 0.7);
  struct Case {
    const char* name;
    bool turned;  // the body turned, the view turned with it
    mgXform_c v;
    mgPoint_c first, second;
  };
  const Case cases[] = {
      {"along +z", false, view({1, 0, 0}, {0, 1, 0}, {0, 0, 1}), {r3, -1, 0}, {-r3, -1, 0}},
      // Seen from below the arc turns the other way: view y is model -y.
      {"along -z", false, view({1, 0, 0}, {0, -1, 0}, {0, 0, -1}), {-r3, 1, 0}, {r3, 1, 0}},
      // A view whose rotation is not symmetric: its third column, not its
      // third row, is the viewing direction.
      {"turned", true, viewAlongRotated(turn), {r3, -1, 0}, {-r3, -1, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    gcBody_w* rod = drilledHalfRod();
    if (c.turned) {
      ASSERT_EQ(rod->applyXform(turn), 1);
    }
    const std::vector<gcEdge_w*> rims = sectionEdges(rod);
    ASSERT_EQ(rims.size(), 2u);  // the rims where the hole enters and leaves
    for (gcEdge_w* rim : rims) {
      mgXform_c v = c.v;
      mgPoint_c centre(9, 9, 9), a, b;
      mgUnitVector_c axis(0, 1, 0);
      ASSERT_EQ(rim->isEdgeAnArcIn2D(&v, &centre, &a, &b, &axis), 1);
      expectNear(centre, {0, 0, 0}, 1e-7);
      expectNear(a, c.first, 1e-6);
      expectNear(b, c.second, 1e-6);
      EXPECT_NEAR(a.distance(centre), 2.0, 1e-6);
      // The cylinder case leaves the axis output alone.
      EXPECT_EQ(axis, mgUnitVector_c(0, 1, 0));
      // The coedge form gives the same arc.
      mgPoint_c cc, ca, cb;
      ASSERT_EQ(rim->coEdge()->isEdgeAnArcIn2D(&v, &cc, &ca, &cb), 1);
      expectNear(ca, c.first, 1e-6);
    }
    rod->destroy(0);
  }
}

TEST_F(SectionViewTest, SectionEdgeIsNoArcAcrossItsCylinderOrAroundAHole) {
  gcBody_w* rod = drilledHalfRod();
  std::vector<gcEdge_w*> rims = sectionEdges(rod);
  ASSERT_FALSE(rims.empty());
  // Seen along the rod, on whose cylinder the rim lies too, both ends of
  // the rim fall on one point: its chord runs along the view.
  mgXform_c alongRod = view({0, 1, 0}, {0, 0, 1}, {1, 0, 0});
  mgPoint_c centre, a, b;
  EXPECT_EQ(rims[0]->isEdgeAnArcIn2D(&alongRod, &centre, &a, &b, nullptr), 0);
  // Seen along y no face of the edge is a cylinder along the view.
  mgXform_c alongY = view({0, 0, 1}, {1, 0, 0}, {0, 1, 0});
  EXPECT_EQ(rims[0]->isEdgeAnArcIn2D(&alongY, &centre, &a, &b, nullptr), 0);
  rod->destroy(0);

  // Drilled through the whole rod each rim closes round the hole, whose
  // face has it in a loop that winds round the cylinder: no arc.
  gcBody_w* whole = cylinderAlong({-10, 0, 0}, mgUnitVector_c(1, 0, 0), 5, 20);
  subtract(whole, cylinderAlong({0, 0, -10}, mgUnitVector_c(0, 0, 1), 2, 20));
  rims = sectionEdges(whole);
  ASSERT_EQ(rims.size(), 2u);
  mgXform_c alongZ = view({1, 0, 0}, {0, 1, 0}, {0, 0, 1});
  for (gcEdge_w* rim : rims) {
    mgPoint_c s, e;
    EXPECT_EQ(rim->getEndPts(&s, &e), 0);  // a ring edge
    EXPECT_EQ(rim->isEdgeAnArcIn2D(&alongZ, &centre, &a, &b, nullptr), 0);
  }
  whole->destroy(0);
}

TEST_F(SectionViewTest, HoleRimInASlantedFaceSeenAlongTheHoleIsACircleOfItsRadius) {
  // A block whose top is tilted by 30 degrees about y, drilled along z: the
  // rim on the top is the ellipse where the plane meets the hole.
  const double tilt = std::acos(-1.0) / 6;
  double v[9] = {0, 0, -5, std::sin(tilt), 0, std::cos(tilt), 20, 20, 10};
  gcBody_w* block = gcBody_w::createBodyFromBox(v);
  ASSERT_NE(block, nullptr);
  subtract(block, cylinderAlong({0, 0, -20}, mgUnitVector_c(0, 0, 1), 2, 40));
  mgXform_c alongZ = view({1, 0, 0}, {0, 1, 0}, {0, 0, 1});
  int rims = 0;
  for (int t : edgesOf(block)) {
    gcEdge_w* e = gc_wrap<gcEdge_w>(t);
    if (e->getCurve()->identity() != gcCurve_w::ellipseType()) continue;
    ++rims;
    mgPoint_c centre, a, b;
    mgUnitVector_c axis;
    ASSERT_EQ(e->isEdgeAnArcIn2D(&alongZ, &centre, &a, &b, &axis), 1);
    EXPECT_NEAR(centre.x(), 0.0, 1e-9);
    EXPECT_NEAR(centre.y(), 0.0, 1e-9);
    EXPECT_NEAR(a.distance(centre), 2.0, 1e-7);
    expectNear(a, b, 1e-9);  // a ring: both ends at its one point
    EXPECT_NEAR(std::fabs(axis.z()), 1.0, 1e-12);
    // In space with the flag set: the full circle of the hole through the
    // edge's start, at the depth of that start along the axis.
    mgPoint_c c3, a3, b3, s, end;
    mgUnitVector_c axis3;
    ASSERT_EQ(e->isEdgeAnArc(&alongZ, 1, 1, &c3, &a3, &b3, &axis3), 1);
    e->getEndPts(&s, &end);
    EXPECT_NEAR(c3.z(), s.z(), 1e-9);
    EXPECT_NEAR(a3.distance(c3), 2.0, 1e-9);
    expectNear(a3, b3, 1e-12);
  }
  EXPECT_EQ(rims, 2);
  block->destroy(0);
}

TEST_F(SectionViewTest, CutAcrossAnEllipticPrismSeenAlongItIsTheProfileEllipse) {
  // The ellipse of radii 4 (along x) and 2 (along y) swept 10 along z into
  // a prism, cut away below y = -1 and cut across by a plane tilted 20 degrees:
  // the cut runs over the profile from (2 sqrt 3, -1) round through (0, 2)
  // to (-2 sqrt 3, -1).
  gcEllipse_w* ellipse = gcEllipse_w::make({0, 0, 0}, 4, 2, mgUnitVector_c(1, 0, 0),
                                           mgUnitVector_c(0, 1, 0));
  ASSERT_NE(ellipse, nullptr);
  gcBody_w* tube = prismOf({ellipse->makeEdge()});
  ASSERT_NE(tube, nullptr);
  subtract(tube, box(30, 20, 30, 0, -11, -10));
  subtract(tube, slabAbove(6, 20 * std::acos(-1.0) / 180));
  const std::vector<gcEdge_w*> cuts = crossingCuts(tube);
  const double x = 2 * std::sqrt(3.0);
  struct Case {
    mgXform_c v;
    mgPoint_c first, second;
  };
  const Case cases[] = {
      {view({1, 0, 0}, {0, 1, 0}, {0, 0, 1}), {x, -1, 0}, {-x, -1, 0}},
      {view({1, 0, 0}, {0, -1, 0}, {0, 0, -1}), {-x, 1, 0}, {x, 1, 0}},
  };
  for (const Case& c : cases) {
    mgXform_c v = c.v;
    mgPoint_c centre(9, 9, 9), a, b;
    mgUnitVector_c ax1, ax2;
    double r1 = 0, r2 = 0;
    ASSERT_EQ(cuts[0]->isEdgeAnEllipseIn2D(&v, &centre, &ax1, &ax2, &r1, &r2, &a, &b), 1);
    expectNear(centre, {0, 0, 0}, 1e-9);
    EXPECT_NEAR(r1, 4.0, 1e-12);
    EXPECT_NEAR(r2, 2.0, 1e-12);
    EXPECT_NEAR(std::fabs(ax1.x()), 1.0, 1e-12);
    EXPECT_NEAR(std::fabs(ax2.y()), 1.0, 1e-12);
    // The view frame turns counterclockwise about the viewer.
    EXPECT_GT(ax1.x() * ax2.y() - ax1.y() * ax2.x(), 0.0);
    expectNear(a, c.first, 1e-6);
    expectNear(b, c.second, 1e-6);
  }
  tube->destroy(0);
}

TEST_F(SectionViewTest, CutAcrossAnExtrudedBcurveSeenAlongItIsThatBcurvesPiece) {
  // The face bounded by a B-curve in z = 0 and its chord swept 10 along z
  // into a prism, cut across by a tilted plane: the cut on the B-curve's
  // side the cut has no exact B-curve form, but seen along z it is
  // the profile's own piece between the cut's ends.
  // The B-curve stays above its chord y = x / 6, so the profile bounds one
  // face.
  mgPoint_c through[] = {{0, 0, 0}, {3, 2, 0}, {6, 1.8, 0}, {9, 3, 0}, {12, 2, 0}};
  gcEdge_w* profile = gcEdge_w::makeFromPolyline(5, through);
  ASSERT_NE(profile, nullptr);
  gcEdge_w* curve = gcEdge_w::makeFromPolyline(5, through);
  gcBody_w* prism = prismOf({curve, gcEdge_w::make({12, 2, 0}, {0, 0, 0})});
  ASSERT_NE(prism, nullptr);
  subtract(prism, slabAbove(5, 15 * std::acos(-1.0) / 180));
  // Of the two cuts across the prism, the one over the B-curve reaches
  // y = 3; the chord's no further than y = 2.
  gcEdge_w* cut = nullptr;
  const mgUnitVector_c up(0, 1, 0);
  for (gcEdge_w* e : crossingCuts(prism))
    if (e->getExtremePoint(&up, nullptr, nullptr).y() > 2.5) cut = e;
  ASSERT_NE(cut, nullptr);
  mgXform_c alongZ = view({1, 0, 0}, {0, 1, 0}, {0, 0, 1});
  gcSpline_w* spline = nullptr;
  mgPoint_c a, b;
  double tol = -1;
  ASSERT_EQ(cut->isEdgeASplineIn2D(&alongZ, &spline, &a, &b, &tol, nullptr), 1);
  ASSERT_NE(spline, nullptr);
  double tE = 0;
  cut->getTol(&tE);
  EXPECT_EQ(tol, tE);  // the piece is exact: the edge's tolerance is all
  // The cut's ends seen along z, in the edge's direction.
  mgPoint_c s, e;
  cut->getEndPts(&s, &e);
  expectNear(a, {s.x(), s.y(), 0}, 1e-6 + tE);
  expectNear(b, {e.x(), e.y(), 0}, 1e-6 + tE);
  // Every point of the spline lies on the profile itself, not merely
  // within an approximation's tolerance of it.
  gcCurve_w* sc = spline;
  double range[2];
  sc->getEndParams(range, nullptr);
  for (int i = 0; i <= 16; ++i) {
    mgPoint_c p, on;
    ASSERT_EQ(sc->getParamPnt(range[0] + (range[1] - range[0]) * i / 16, &p, nullptr, nullptr,
                              nullptr),
              1);
    EXPECT_NEAR(p.z(), 0.0, 1e-12);
    ASSERT_EQ(profile->closestPointOn(p, &on, nullptr, nullptr, nullptr), 1);
    EXPECT_LT(p.distance(on), 1e-9) << "at " << i;
  }
  sc->destroy();
  prism->destroy(0);
  profile->destroy();
}

TEST_F(SectionViewTest, ClosedCutRoundAnEllipticPrismBoundsAHoleThereSoFollowsNoProfile) {
  // Cut across whole, the prism's side keeps a ring that winds round it, a
  // hole loop of the side face: the ring is taken for no ellipse of the
  // profile, and its spline is not the (periodic) profile but the
  // approximation of the ring itself, a closed curve that is not periodic,
  // which no planar spline stands for.
  gcEllipse_w* ellipse = gcEllipse_w::make({0, 0, 0}, 4, 2, mgUnitVector_c(1, 0, 0),
                                           mgUnitVector_c(0, 1, 0));
  ASSERT_NE(ellipse, nullptr);
  gcBody_w* prism = prismOf({ellipse->makeEdge()});
  ASSERT_NE(prism, nullptr);
  subtract(prism, slabAbove(6, 20 * std::acos(-1.0) / 180));
  const std::vector<gcEdge_w*> rings = sectionEdges(prism);
  ASSERT_EQ(rings.size(), 1u);
  mgPoint_c s, e;
  ASSERT_EQ(rings[0]->getEndPts(&s, &e), 0);
  mgXform_c alongZ = view({1, 0, 0}, {0, 1, 0}, {0, 0, 1});
  mgPoint_c centre, a, b;
  mgUnitVector_c ax1, ax2;
  double r1 = 0, r2 = 0;
  EXPECT_EQ(rings[0]->isEdgeAnEllipseIn2D(&alongZ, &centre, &ax1, &ax2, &r1, &r2, &a, &b), 0);
  gcSpline_w* spline = nullptr;
  EXPECT_EQ(rings[0]->isEdgeASplineIn2D(&alongZ, &spline, &a, &b, nullptr, nullptr), 0);
  EXPECT_EQ(spline, nullptr);
  prism->destroy(0);
}
