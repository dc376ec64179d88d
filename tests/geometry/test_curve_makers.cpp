// Makers and readers of lines, circles, ellipses, trimmed curves and points,
// with their refusals.
#include "geom_test_support.h"
#include "kernel/api/nox_test_hooks.h"

#include "geometry/gcCircle_w.h"
#include "geometry/gcEllipse_w.h"
#include "geometry/gcLine_w.h"
#include "geometry/gcPoint_w.h"
#include "geometry/gcTrimmedCurve_w.h"

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

using namespace geomtest;
using noxtest::TestFrustrum;

namespace {

// Checks the makers of circles, ellipses, lines, points and trimmed curves by creating real
// entities, reading them back and comparing with values worked out by hand. Circle makers return a
// whole circle or a trimmed arc over one, so the tests tell the two apart by identity() and look
// through the trim with curveType(1). Ownership is checked by counting: liveEntities() is read
// before an action and compared after it, so anything made between the two readings must be
// destroyed or allowed for. The last test repeats several makers with memory refused at successive
// allocations and expects the same count after each refusal.
mgPoint_c at(const gcCurve_w* c, double t) {
  mgPoint_c p;
  EXPECT_EQ(c->getParamPnt(t, &p, nullptr, nullptr, nullptr), 1);
  return p;
}

// Works out the expected point without the kernel, in the parametrization a unit circle about the
// z axis has here: t = 0 gives (1, 0, 0) and t = kPi / 2 gives (0, 1, 0).
mgPoint_c onUnitCircle(double t) { return mgPoint_c(std::cos(t), std::sin(t), 0.0); }

// A null range asks for the whole turn, so the result is a plain circle and not a trimmed arc. It
// is returned as the base class because the trimming makers take any curve.
gcCurve_w* unitCircle() {
  return gcCircle_w::make(mgPoint_c(), mgUnitVector_c::zAxis, 1.0, nullptr);
}

// Stands for a coordinate that is not a number; the makers must answer it with null and create
// nothing.
const double kNaN = std::numeric_limits<double>::quiet_NaN();

}  // namespace

// The cases bracket the tolerance on a full turn: a range 5e-9 longer or shorter still gives a
// plain circle, while one 2e-8 short gives a trimmed arc. A backward range of a whole turn counts
// as full too, but {2, 1} is an arc that runs on through the seam.
TEST_F(GeomTest, CircleByRange_IsFullWithinAFullTurnElseATrimmedArc) {
  // When hasRange is false the two numbers in range are placeholders, since the loop then passes a
  // null pointer to the maker.
  struct Case {
    std::string name;
    bool hasRange;
    double range[2];
    int kind;
  };
  const double turn = gcCircle_w::fullTurn;
  const std::vector<Case> cases = {
      {"no range", false, {0, 0}, gcCurve_w::circleType()},
      {"exactly a turn", true, {0, turn}, gcCurve_w::circleType()},
      {"a turn and 5e-9", true, {1, 1 + turn + 5e-9}, gcCurve_w::circleType()},
      {"a turn less 5e-9", true, {0, turn - 5e-9}, gcCurve_w::circleType()},
      {"a turn backwards", true, {turn, 0}, gcCurve_w::circleType()},
      {"a turn less 2e-8", true, {0, turn - 2e-8}, gcCurve_w::trimmedType()},
      {"half a turn", true, {0, kPi}, gcCurve_w::trimmedType()},
      {"across the seam", true, {2, 1}, gcCurve_w::trimmedType()},
  };
  for (const Case& c : cases) {
    gcCircle_w* made =
        gcCircle_w::make(mgPoint_c(1, 2, 3), mgUnitVector_c::zAxis, 2.0, c.hasRange ? c.range : nullptr);
    ASSERT_NE(made, nullptr) << c.name;
    EXPECT_EQ(made->identity(), c.kind) << c.name;
    // Asked with 1, curveType sees through the trimming, so an arc reports a circle here although
    // identity() calls it trimmed.
    EXPECT_EQ(made->curveType(1), gcCurve_w::circleType()) << c.name;
    if (c.kind == gcCurve_w::trimmedType()) {
      double r[2];
      made->getEndParams(r, nullptr);
      EXPECT_NEAR(r[0], c.range[0], 1e-12) << c.name;
      // The end is compared as a point because its parameter may have moved by a period: {2, 1}
      // can be stored as 2 to 1 + 2 pi, where r[1] differs from range[1] but the position is the
      // same.
      EXPECT_NEAR3(at(made, r[1]), at(made, c.range[1]), 1e-12) << c.name;
    }
    // Counted while the curve is still alive, so the drop measures exactly what destroy() removes.
    const int before = liveEntities();
    made->destroy();
    EXPECT_EQ(liveEntities(), before - (c.kind == gcCurve_w::trimmedType() ? 2 : 1))
        << c.name << ": an arc takes its circle with it";
  }
}

TEST_F(GeomTest, CircleMakers_RefuseBadRadiusNormalOrRangeAndLeaveNothing) {
  const int before = liveEntities();
  // Equal ends make an empty range, which must be refused and not be taken for a whole turn.
  const double empty[2] = {1.0, 1.0};
  const mgUnitVector_c noNormal(0, 0, 0);
  EXPECT_EQ(gcCircle_w::make(mgPoint_c(), mgUnitVector_c::zAxis, 0.0, nullptr), nullptr);
  EXPECT_EQ(gcCircle_w::make(mgPoint_c(), mgUnitVector_c::zAxis, -1.0, nullptr), nullptr);
  EXPECT_EQ(gcCircle_w::make(mgPoint_c(), noNormal, 1.0, nullptr), nullptr);
  EXPECT_EQ(gcCircle_w::make(mgPoint_c(), mgUnitVector_c::zAxis, 1.0, empty), nullptr);
  EXPECT_EQ(gcCircle_w::make(mgPoint_c(kNaN, 0, 0), mgUnitVector_c::zAxis, 1.0, nullptr), nullptr);
  // The maker that takes a start point applies its own lower limit on the radius; 1e-8 is positive
  // and still refused.
  EXPECT_EQ(gcCircle_w::make(mgPoint_c(), mgUnitVector_c::zAxis, 1e-8, mgPoint_c(1, 0, 0),
                             mgPoint_c()),
            nullptr);
  EXPECT_EQ(liveEntities(), before);
}

// The expected origin is found by projecting the start into the plane of the circle and scaling to
// the radius. For the start at centre - 7u + 2n the part along n drops out, -7u becomes -u, and
// parameter zero is expected at centre - 3u = (-2, 1, 1).
TEST_F(GeomTest, CircleByStartPoint_PutsParameterZeroAtTheStart) {
  const mgPoint_c centre(1, 1, 1);
  const mgUnitVector_c n(0, 1, 1);
  struct Case {
    std::string name;
    mgPoint_c start;
  };
  // A unit vector in the plane of the circle, for starts at any angle.
  const mgUnitVector_c u(1, 0, 0), v(n * u);
  const std::vector<Case> cases = {
      {"on the circle", centre + (u * std::cos(2.0) + v * std::sin(2.0)) * 3.0},
      {"off the circle and its plane", centre + u * -7.0 + n * 2.0},
      {"just before the natural origin's seam", centre + (u * std::cos(-0.01) + v * std::sin(-0.01)) * 3.0},
  };
  for (const Case& c : cases) {
    // The last point, (9, 9, 9), is nowhere near the circle, yet a whole circle is expected: only
    // the start decides where parameter zero lies.
    gcCircle_w* circle = gcCircle_w::make(centre, n, 3.0, c.start, mgPoint_c(9, 9, 9));
    ASSERT_NE(circle, nullptr) << c.name;
    EXPECT_EQ(circle->identity(), gcCurve_w::circleType()) << c.name;
    // The start projected onto the circle.
    const mgVector_c inPlane = (c.start - centre) - n * ((c.start - centre) % n);
    EXPECT_NEAR3(at(circle, 0.0), centre + inPlane.unit() * 3.0, 1e-9) << c.name;
    EXPECT_NEAR3(circle->getDirection(), n, 1e-12) << c.name;
  }

  // At the circle's own origin nothing is turned.
  gcCircle_w* plain = gcCircle_w::make(centre, n, 3.0, nullptr);
  ASSERT_NE(plain, nullptr);
  const mgPoint_c origin = at(plain, 0.0);
  // Reset after the plain circle is made and evaluated, so that the count below covers the second
  // maker alone. The zero count matters because isSame() could not tell an untouched circle from
  // one turned by a zero angle.
  NOXK_reset_call_counts();
  gcCircle_w* same = gcCircle_w::make(centre, n, 3.0, origin, origin);
  ASSERT_NE(same, nullptr);
  EXPECT_EQ(NOXK_call_count("CREROT"), 0);
  EXPECT_EQ(same->isSame(plain), 1);

  // A start on the axis has no angle: the circle keeps its own origin.
  gcCircle_w* onAxis = gcCircle_w::make(centre, n, 3.0, centre + n * 5.0, origin);
  ASSERT_NE(onAxis, nullptr);
  EXPECT_EQ(onAxis->isSame(plain), 1);
}

TEST_F(GeomTest, CircleReaders_GiveCentreNormalRadiusOfCirclesOnly) {
  // The normal is given with length 2 and comes back as the unit vector -z.
  gcCircle_w* circle = gcCircle_w::make(mgPoint_c(1, 2, 3), mgUnitVector_c(0, 0, -2), 2.5, nullptr);
  const double half[2] = {0, kPi};
  gcCircle_w* arc = gcCircle_w::make(mgPoint_c(1, 2, 3), mgUnitVector_c::zAxis, 2.5, half);
  ASSERT_TRUE(circle && arc);
  double r = 0;
  mgPoint_c c;
  mgUnitVector_c n;
  circle->getData(&r, &c, &n);
  EXPECT_EQ(r, 2.5);
  EXPECT_NEAR3(c, mgPoint_c(1, 2, 3), 0.0);
  EXPECT_NEAR3(n, -mgUnitVector_c::zAxis, 1e-15);
  circle->getData(&r, nullptr, nullptr);  // each output optional
  EXPECT_EQ(circle->getRadius(), 2.5);
  // The tolerance of 0.0 demands that the centre comes back exactly as given, with no rounding on
  // the way.
  EXPECT_NEAR3(circle->getCenter(), mgPoint_c(1, 2, 3), 0.0);
  EXPECT_NEAR3(circle->getDirection(), -mgUnitVector_c::zAxis, 1e-15);
  r = 0;
  EXPECT_EQ(circle->getCircleData(&r, &c, &n), 1);
  EXPECT_EQ(r, 2.5);
  // Unlike getData, this reader needs all its outputs: one null pointer makes it return 0.
  EXPECT_EQ(circle->getCircleData(&r, &c, nullptr), 0);

  // A trimmed arc is not a circle to these readers.
  r = 7;
  arc->getData(&r, nullptr, nullptr);
  EXPECT_EQ(r, 7.0);
  EXPECT_EQ(arc->getRadius(), 0.0);
  EXPECT_TRUE(arc->getDirection().isNull());
  EXPECT_EQ(arc->getCircleData(&r, &c, &n), 0);
  EXPECT_EQ(r, 7.0);
}

TEST_F(GeomTest, Ellipse_MadeFromTwoDirectionsAndReadBack) {
  // The second direction is not perpendicular to the major axis; it only fixes the plane and the
  // side of the minor axis, which is then rebuilt at a right angle.
  gcEllipse_w* e = gcEllipse_w::make(mgPoint_c(1, 0, 0), 3.0, 2.0, mgUnitVector_c::yAxis,
                                     mgUnitVector_c(1, 1, 0));
  ASSERT_NE(e, nullptr);
  mgPoint_c c;
  mgUnitVector_c major, minor;
  double R = 0, r = 0;
  ASSERT_EQ(e->getEllipseData(&c, &major, &minor, &R, &r), 1);
  EXPECT_NEAR3(c, mgPoint_c(1, 0, 0), 0.0);
  EXPECT_NEAR3(major, mgUnitVector_c::yAxis, 1e-15);
  // Normal y x (1,1,0) = -z; minor = normal x major = +x.
  EXPECT_NEAR3(minor, mgUnitVector_c::xAxis, 1e-15);
  EXPECT_EQ(R, 3.0);
  EXPECT_EQ(r, 2.0);
  // A quarter turn reaches the end of the minor axis: centre (1, 0, 0) plus 2 along +x gives (3,
  // 0, 0).
  EXPECT_NEAR3(at(e, kPi / 2), mgPoint_c(3, 0, 0), 1e-12);
  EXPECT_EQ(e->getEllipseData(&c, &major, &minor, &R, nullptr), 0);
  gcCurve_w* circle = unitCircle();
  EXPECT_EQ(circle->getEllipseData(&c, &major, &minor, &R, &r), 0);

  // Read after the ellipse and the circle exist, so only the refused makers below can change it.
  const int before = liveEntities();
  // Opposite directions span no plane, so there is no normal to build the ellipse on.
  EXPECT_EQ(gcEllipse_w::make(mgPoint_c(), 3, 2, mgUnitVector_c::xAxis, -mgUnitVector_c::xAxis),
            nullptr);
  // The major radius comes first and must not be the smaller one; 2 with 3 is refused, not
  // swapped.
  EXPECT_EQ(gcEllipse_w::make(mgPoint_c(), 2, 3, mgUnitVector_c::xAxis, mgUnitVector_c::yAxis),
            nullptr);
  EXPECT_EQ(gcEllipse_w::make(mgPoint_c(), 2, 0, mgUnitVector_c::xAxis, mgUnitVector_c::yAxis),
            nullptr);
  EXPECT_EQ(liveEntities(), before);
}

TEST_F(GeomTest, Line_MadeReadAndMovedOntoANewRootUnderItsTag) {
  // The direction (0, 3, 4) has length 5 and is stored as (0, 0.6, 0.8).
  gcLine_w* line = gcLine_w::make(mgPoint_c(1, 2, 3), mgUnitVector_c(0, 3, 4));
  ASSERT_NE(line, nullptr);
  EXPECT_NEAR3(line->rootPoint(), mgPoint_c(1, 2, 3), 0.0);
  EXPECT_NEAR3(line->direction(), mgUnitVector_c(0, 0.6, 0.8), 1e-15);
  // The tag is kept to show that setRootPoint changes the line in place: code that holds the tag
  // still reaches the same line afterwards.
  const int tag = line->tag();
  line->setRootPoint(mgPoint_c(-5, 0, 7));
  EXPECT_EQ(line->tag(), tag);
  EXPECT_NEAR3(line->rootPoint(), mgPoint_c(-5, 0, 7), 1e-12);
  EXPECT_NEAR3(line->direction(), mgUnitVector_c(0, 0.6, 0.8), 1e-15);

  EXPECT_EQ(gcLine_w::make(mgPoint_c(), mgUnitVector_c(0, 0, 0)), nullptr);
  EXPECT_EQ(gcLine_w::make(mgPoint_c(kNaN, 0, 0), mgUnitVector_c::xAxis), nullptr);
  // Readers on a null line must answer with a default point and a null direction.
  gcLine_w* none_ = none<gcLine_w>();
  EXPECT_NEAR3(none_->rootPoint(), mgPoint_c(), 0.0);
  EXPECT_TRUE(none_->direction().isNull());
}

TEST_F(GeomTest, LineSegment_RunsBetweenThePointsAndLeavesNothingBehind) {
  const int before = liveEntities();
  // The points differ by (0, 3, 4), so the piece is 5 long and slanted, which would show up a
  // swapped or unscaled direction in its end points.
  gcCurve_w* segment = gc_makeLineSegment(mgPoint_c(1, 1, 1), mgPoint_c(1, 4, 5));
  ASSERT_NE(segment, nullptr);
  EXPECT_EQ(segment->identity(), gcCurve_w::trimmedType());
  EXPECT_EQ(segment->curveType(1), gcCurve_w::lineType());
  mgPoint_c a, b;
  segment->getEndPts(&a, &b);
  EXPECT_NEAR3(a, mgPoint_c(1, 1, 1), 1e-12);
  EXPECT_NEAR3(b, mgPoint_c(1, 4, 5), 1e-12);
  EXPECT_EQ(liveEntities(), before + 2);  // the piece and its line, no spare line
  segment->destroy();
  EXPECT_EQ(liveEntities(), before);
  // Points 1e-9 apart are too close for a segment, and the refusal must not leave the supporting
  // line behind.
  EXPECT_EQ(gc_makeLineSegment(mgPoint_c(1, 1, 1), mgPoint_c(1, 1, 1 + 1e-9)), nullptr);
  EXPECT_EQ(liveEntities(), before);
}

TEST_F(GeomTest, Point_MadeAndReadBack) {
  gcPoint_w* p = gcPoint_w::make(mgPoint_c(1.5, -2, 1e3));
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(classOf(p), PK_CLASS_point);
  // Read back exactly, with coordinates of quite different size and sign.
  EXPECT_NEAR3(p->getPoint(), mgPoint_c(1.5, -2, 1e3), 0.0);
  EXPECT_EQ(gcPoint_w::make(mgPoint_c(0, kNaN, 0)), nullptr);
  EXPECT_NEAR3(none<gcPoint_w>()->getPoint(), mgPoint_c(), 0.0);
}

// On the circle an end that lies before the start is moved on by one period: 3 pi / 2 to pi / 4
// becomes 3 pi / 2 to 9 pi / 4, with its middle at 15 pi / 8. A line has no period to add, so
// there the same order is refused.
TEST_F(GeomTest, TrimmedByPoints_RunsForwardAcrossTheSeamOnlyOnPeriodicCurves) {
  gcCurve_w* circle = unitCircle();
  gcCurve_w* line = gcLine_w::make(mgPoint_c(), mgUnitVector_c::xAxis);
  ASSERT_TRUE(circle && line);
  const int before = liveEntities();

  gcTrimmedCurve_w* across = gcTrimmedCurve_w::make(circle, onUnitCircle(3 * kPi / 2),
                                                    onUnitCircle(kPi / 4));
  ASSERT_NE(across, nullptr);
  double r[2];
  across->getEndParams(r, nullptr);
  EXPECT_NEAR(r[0], 3 * kPi / 2, 1e-9);
  EXPECT_NEAR(r[1], 2 * kPi + kPi / 4, 1e-9);
  EXPECT_NEAR3(at(across, 0.5 * (r[0] + r[1])), onUnitCircle(15 * kPi / 8), 1e-9);
  EXPECT_NE(across->getBaseCurve(), circle);  // built on a copy
  across->destroy();

  // Neither point lies on the x axis; each is replaced by its foot, so the piece runs from x = -1
  // to x = 2.
  gcTrimmedCurve_w* piece = gcTrimmedCurve_w::make(line, mgPoint_c(-1, 5, 0), mgPoint_c(2, -1, 3));
  ASSERT_NE(piece, nullptr);
  piece->getEndParams(r, nullptr);
  EXPECT_NEAR(r[0], -1.0, 1e-12);
  EXPECT_NEAR(r[1], 2.0, 1e-12);
  piece->destroy();
  EXPECT_EQ(liveEntities(), before);

  // Refusals leave nothing behind, the copy of the base included.
  EXPECT_EQ(gcTrimmedCurve_w::make(line, mgPoint_c(2, 0, 0), mgPoint_c(-1, 0, 0)), nullptr);
  EXPECT_EQ(gcTrimmedCurve_w::make(line, mgPoint_c(2, 0, 0), mgPoint_c(2, 0, 0)), nullptr);
  // Two different points with the same foot, x = 2, leave a piece of no length.
  EXPECT_EQ(gcTrimmedCurve_w::make(line, mgPoint_c(2, 0, 0), mgPoint_c(2, 1, 0)), nullptr);
  // The centre is equally far from the whole circle and so gives no start parameter.
  EXPECT_EQ(gcTrimmedCurve_w::make(circle, mgPoint_c(0, 0, 0), mgPoint_c(1, 0, 0)), nullptr);
  EXPECT_EQ(gcTrimmedCurve_w::make(none<gcCurve_w>(), mgPoint_c(), mgPoint_c(1, 0, 0)), nullptr);
  EXPECT_EQ(liveEntities(), before);
}

TEST_F(GeomTest, TrimmedOfTrimmed_BuildsOnACopyOfTheBaseAndLeavesTheInputAlone) {
  gcCurve_w* circle = unitCircle();
  ASSERT_NE(circle, nullptr);
  gcTrimmedCurve_w* first = gcTrimmedCurve_w::makeNoBaseCopy(circle, 1.0, 3.0);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->getBaseCurve(), circle);  // shared, not copied

  // Both curves are made before the loop body first runs, one by parameters and one by points, so
  // destroying the first must not disturb the second.
  for (gcTrimmedCurve_w* second :
       {gcTrimmedCurve_w::make(first, 1.5, 2.5),
        gcTrimmedCurve_w::make(first, onUnitCircle(1.5), onUnitCircle(2.5))}) {
    ASSERT_NE(second, nullptr);
    gcCurve_w* base = second->getBaseCurve();
    EXPECT_NE(base, circle);
    EXPECT_NE(base, static_cast<gcCurve_w*>(first));
    EXPECT_EQ(base->identity(), gcCurve_w::circleType());
    EXPECT_EQ(base->isSame(circle), 1);
    double r[2];
    second->getEndParams(r, nullptr);
    EXPECT_NEAR(r[0], 1.5, 1e-9);
    EXPECT_NEAR(r[1], 2.5, 1e-9);
    second->destroy();
    // The copied base belongs to the trimmed curve and goes with it, while the circle handed in
    // stays.
    EXPECT_FALSE(alive(base));
  }
  double r[2];
  first->getEndParams(r, nullptr);
  // Compared exactly, because making and destroying curves from this one must not touch its range
  // at all.
  EXPECT_EQ(r[0], 1.0);
  EXPECT_EQ(r[1], 3.0);

  // makeNoBaseCopy of a trimmed curve shares the base underneath it.
  gcTrimmedCurve_w* sibling = gcTrimmedCurve_w::makeNoBaseCopy(first, 4.0, 5.0);
  ASSERT_NE(sibling, nullptr);
  EXPECT_EQ(sibling->getBaseCurve(), circle);
}

// On the circle 5 to 1 is kept in that order by ending at 1 + 2 pi, about 7.283. On the line the
// limit on length lies between the two sizes tried: a piece of 1e-7 is made, one of 1e-8 is
// refused.
TEST_F(GeomTest, TrimmedByParameters_KeepsTheOrderAndRefusesShortOrBackwardPieces) {
  gcCurve_w* circle = unitCircle();
  gcCurve_w* line = gcLine_w::make(mgPoint_c(), mgUnitVector_c::xAxis);
  ASSERT_TRUE(circle && line);
  gcTrimmedCurve_w* across = gcTrimmedCurve_w::make(circle, 5.0, 1.0);
  ASSERT_NE(across, nullptr);
  double r[2];
  across->getEndParams(r, nullptr);
  EXPECT_NEAR(r[0], 5.0, 1e-12);
  EXPECT_NEAR(r[1], 1.0 + 2 * kPi, 1e-12);
  gcTrimmedCurve_w* shortest = gcTrimmedCurve_w::make(line, 1.0, 1.0 + 1e-7);
  EXPECT_NE(shortest, nullptr);

  const int before = liveEntities();
  // The count is checked after the two short pieces only, so it says nothing about how the later
  // refusals are reached.
  NOXK_reset_call_counts();
  EXPECT_EQ(gcTrimmedCurve_w::make(line, 1.0, 1.0 + 1e-8), nullptr);
  EXPECT_EQ(gcTrimmedCurve_w::make(line, 1.0 + 1e-8, 1.0), nullptr);
  EXPECT_EQ(NOXK_call_count("COPYEN"), 0);  // refused before any copy is made
  EXPECT_EQ(gcTrimmedCurve_w::make(line, 3.0, 1.0), nullptr);
  EXPECT_EQ(gcTrimmedCurve_w::make(none<gcCurve_w>(), 0.0, 1.0), nullptr);
  EXPECT_EQ(gcTrimmedCurve_w::makeNoBaseCopy(line, 3.0, 1.0), nullptr);
  EXPECT_EQ(gcTrimmedCurve_w::makeNoBaseCopy(none<gcCurve_w>(), 0.0, 1.0), nullptr);
  EXPECT_EQ(liveEntities(), before);
}

TEST_F(GeomTest, TrimmedData_ReadsBaseEndsAndParametersOfTrimmedCurvesOnly) {
  gcCurve_w* circle = unitCircle();
  ASSERT_NE(circle, nullptr);
  // Made without copying the base, so the reader can be checked against the very pointer of the
  // circle.
  gcTrimmedCurve_w* arc = gcTrimmedCurve_w::makeNoBaseCopy(circle, 1.0, 2.0);
  ASSERT_NE(arc, nullptr);
  gcCurve_w* base = nullptr;
  mgPoint_c p0, p1;
  double t0 = 0, t1 = 0;
  ASSERT_EQ(arc->getData(&base, &p0, &p1, &t0, &t1), 1);
  EXPECT_EQ(base, circle);
  EXPECT_NEAR3(p0, onUnitCircle(1.0), 1e-12);
  EXPECT_NEAR3(p1, onUnitCircle(2.0), 1e-12);
  EXPECT_EQ(t0, 1.0);
  EXPECT_EQ(t1, 2.0);
  gcCurve_w* viaCurve = nullptr;
  EXPECT_EQ(static_cast<gcCurve_w*>(arc)->getTrimmedCurveData(&viaCurve, &p0, &p1, &t0, &t1), 1);
  EXPECT_EQ(viaCurve, circle);

  // Every output is required here; a single null makes the reader return 0.
  EXPECT_EQ(arc->getData(&base, &p0, nullptr, &t0, &t1), 0);
  // Markers set before the failing call, to prove that a refused read leaves its outputs as they
  // were.
  base = nullptr;
  t0 = -1;
  EXPECT_EQ(circle->getTrimmedCurveData(&base, &p0, &p1, &t0, &t1), 0);
  EXPECT_EQ(base, nullptr);
  EXPECT_EQ(t0, -1.0);
  // The wrapper is typed as a trimmed curve but the tag is that of a circle, so getBaseCurve must
  // check the entity itself and answer null.
  EXPECT_EQ(gc_wrap<gcTrimmedCurve_w>(circle->tag())->getBaseCurve(), nullptr);
}

// Each maker is tried with k = 1, 2, 3 and so on until it succeeds, so memory runs out at one step
// after another of its work. After each failure the live count must equal the count before the
// maker ran.
TEST_F(GeomTest, RefusedMemory_LeavesNoHalfMadeCurveBehind) {
  gcCurve_w* circle = unitCircle();
  gcCurve_w* arc = gcTrimmedCurve_w::make(circle, 3 * kPi / 2, kPi / 4);
  ASSERT_TRUE(circle && arc);
  const double range[2] = {0.0, 2.0};
  const std::vector<std::pair<std::string, std::function<gcCurve_w*()>>> makers = {
      {"arc by range",
       [&] { return gcCircle_w::make(mgPoint_c(), mgUnitVector_c::zAxis, 1.0, range); }},
      {"circle by start point",
       [&] {
         // The start (0, 1, 0) is a quarter turn from the circle's own origin, so this maker has
         // to turn the circle and not only create it.
         return gcCircle_w::make(mgPoint_c(), mgUnitVector_c::zAxis, 1.0, mgPoint_c(0, 1, 0),
                                 mgPoint_c());
       }},
      {"trimmed by points",
       [&] { return gcTrimmedCurve_w::make(circle, onUnitCircle(1.0), onUnitCircle(2.0)); }},
      {"line segment", [&] { return gc_makeLineSegment(mgPoint_c(), mgPoint_c(1, 2, 3)); }},
      {"reversed copy of an arc", [&] { return arc->makeReverseCopy(); }},
      {"copy", [&] { return arc->copy(); }},
  };
  for (const auto& [name, make] : makers) {
    // Read anew for each maker, after the shared circle and arc exist, so those two never count as
    // left behind.
    const int before = liveEntities();
    int refused = 0;
    gcCurve_w* made = nullptr;
    for (int k = 1; k <= 40 && !made; ++k) {
      TestFrustrum::failAllocationAfter(k);
      made = make();
      // Called before any check, so that the refusal applies to the maker alone and not to the
      // counting or to the test's own messages.
      TestFrustrum::failAllocationAfter(0);
      if (!made) {
        ++refused;
        EXPECT_EQ(liveEntities(), before) << name << " refused at allocation " << k;
      }
    }
    // Without at least one refusal the loop would have proved nothing, for the first try would
    // already have succeeded. A maker that still fails at k = 40 is caught by the next check.
    EXPECT_GE(refused, 1) << name;
    ASSERT_NE(made, nullptr) << name;
    made->destroy();
    EXPECT_EQ(liveEntities(), before) << name;
  }
}
