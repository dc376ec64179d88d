// Copying, comparing, deleting, typing, reversing and moving curves.
#include "geom_test_support.h"
#include "kernel/api/nox_test_hooks.h"

#include "geometry/gcCircle_w.h"
#include "geometry/gcEllipse_w.h"
#include "geometry/gcLine_w.h"
#include "geometry/gcPoint_w.h"
#include "geometry/gcSpline_w.h"
#include "geometry/gcTrimmedCurve_w.h"
#include "platform/mgXformMakers.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

using namespace geomtest;

namespace {

// Checks the curve wrapper's editing operations against geometry with known results: copying,
// comparing, destroying, reversing, transforming and refitting to new end points. The tests build
// curves, edit them, then read positions back through `at` and parameter ranges through `range`.
// Ownership is checked by comparing `liveEntities()` before and after a step. Kernel call counters
// are reset just before the step they measure, so calls made while building the curves don't
// count.
mgPoint_c at(const gcCurve_w* c, double t) {
  mgPoint_c p;
  // EXPECT, because an ASSERT can't be used in a function that returns a value. A failed
  // evaluation is reported and the test carries on with a default point.
  EXPECT_EQ(c->getParamPnt(t, &p, nullptr, nullptr, nullptr), 1);
  return p;
}

void range(const gcCurve_w* c, double* lo, double* hi) {
  // The zeros give both ends a defined value even if getEndParams writes nothing.
  double r[2] = {0, 0};
  c->getEndParams(r, nullptr);
  *lo = r[0];
  *hi = r[1];
}

// `rev` runs through the points of `c` the other way: its start is c's end,
// its end c's start, and each point at a fraction f along rev is the point
// at 1 - f along c.
void expectReversedPointSet(const gcCurve_w* c, const gcCurve_w* rev, const std::string& name) {
  double a0, a1, b0, b1;
  range(c, &a0, &a1);
  range(rev, &b0, &b1);
  // Only the length of the two ranges must agree; b0 and b1 may differ from a0 and a1.
  EXPECT_NEAR(b1 - b0, a1 - a0, 1e-9) << name;
  // For c on [0, pi/2] and f = 0.2, the point 0.1 pi past the start of rev must equal c at pi/2 -
  // 0.1 pi = 0.4 pi.
  for (double f : {0.0, 0.2, 0.5, 0.9, 1.0})
    EXPECT_NEAR3(at(rev, b0 + f * (b1 - b0)), at(c, a1 - f * (a1 - a0)), 1e-9)
        << name << " f=" << f;
}

}  // namespace

TEST_F(GeomTest, NullCurve_CopiesToNullComparesFalseAndDestroysNothing) {
  gcCurve_w* none_ = none<gcCurve_w>();
  gcCurve_w* line = gcLine_w::make(mgPoint_c(), mgUnitVector_c::xAxis);
  ASSERT_NE(line, nullptr);
  // Reset after the line is built, so the zero count below covers just copy, both isSame calls and
  // destroy. The calls after that check are not counted.
  NOXK_reset_call_counts();
  EXPECT_EQ(none_->copy(), nullptr);
  EXPECT_EQ(none_->isSame(line), 0);
  EXPECT_EQ(line->isSame(none_), 0);
  none_->destroy();
  EXPECT_EQ(NOXK_total_call_count(), 0);
  EXPECT_EQ(none_->makeReverseCopy(), nullptr);
  EXPECT_EQ(none_->identity(), gcCurve_w::unknownType());
  EXPECT_EQ(none_->curveType(0), 0);
}

TEST_F(GeomTest, CopyIsSameAndDestroy_WorkOnTheKernelCurve) {
  gcCurve_w* ellipse =
      gcEllipse_w::make(mgPoint_c(1, 2, 3), 2.0, 1.0, mgUnitVector_c::xAxis, mgUnitVector_c::zAxis);
  ASSERT_NE(ellipse, nullptr);
  gcCurve_w* copy = ellipse->copy();
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, ellipse);
  EXPECT_EQ(copy->isSame(ellipse), 1);
  // The reversed copy still covers the same points, so the 0 below shows that isSame depends on
  // direction as well as shape.
  copy->reverse();
  EXPECT_EQ(copy->isSame(ellipse), 0);

  // A copied trimmed curve brings its own base; destroying it takes that
  // along and leaves the original whole.
  gcCurve_w* arc = gcTrimmedCurve_w::make(ellipse, 0.5, 2.0);
  ASSERT_NE(arc, nullptr);
  // Counted once the arc exists, so the copy must add exactly two entities: the new trimmed curve
  // and its own base.
  const int before = liveEntities();
  gcCurve_w* arcCopy = arc->copy();
  ASSERT_NE(arcCopy, nullptr);
  EXPECT_EQ(arcCopy->isSame(arc), 1);
  EXPECT_EQ(liveEntities(), before + 2);
  NOXK_reset_call_counts();
  arcCopy->destroy();
  // One delete call has to remove both entities; the base needs no call of its own.
  EXPECT_EQ(NOXK_call_count("DELENT"), 1);
  EXPECT_EQ(liveEntities(), before);
  EXPECT_TRUE(alive(arc));
  EXPECT_FALSE(alive(arcCopy));
}

TEST_F(GeomTest, IdentityAndCurveType_NameTheKindAndTheBaseOfTrimmed) {
  gcCurve_w* line = gcLine_w::make(mgPoint_c(), mgUnitVector_c::xAxis);
  // Passing a range makes gcCircle_w::make return a trimmed curve over a circle, which gives the
  // base lookups below something to find.
  const double half[2] = {0.0, kPi};
  gcCurve_w* arc = gcCircle_w::make(mgPoint_c(), mgUnitVector_c::zAxis, 1.0, half);
  gcCurve_w* ellipse =
      gcEllipse_w::make(mgPoint_c(), 2.0, 1.0, mgUnitVector_c::xAxis, mgUnitVector_c::yAxis);
  gcPoint_w* point = gcPoint_w::make(mgPoint_c());
  ASSERT_TRUE(line && arc && ellipse && point);
  EXPECT_EQ(line->identity(), gcCurve_w::lineType());
  EXPECT_EQ(arc->identity(), gcCurve_w::trimmedType());
  EXPECT_EQ(ellipse->identity(), gcCurve_w::ellipseType());
  // The cast puts a curve wrapper on an entity that isn't a curve. Both queries must notice this
  // from the entity itself, as the pointer type says otherwise.
  EXPECT_EQ(reinterpret_cast<gcCurve_w*>(point)->identity(), gcCurve_w::unknownType());
  // Argument 0 asks for the kind of the curve itself and 1 looks through a trimmed curve to its
  // base. On an untrimmed line, 1 still gives the line.
  EXPECT_EQ(arc->curveType(0), gcCurve_w::trimmedType());
  EXPECT_EQ(arc->curveType(1), gcCurve_w::circleType());
  EXPECT_EQ(line->curveType(1), gcCurve_w::lineType());
  EXPECT_EQ(reinterpret_cast<gcCurve_w*>(point)->curveType(1), 0);
  EXPECT_EQ(gcCurve_w::curveType(), 2002);  // the class token stays reachable
}

TEST_F(GeomTest, Reverse_TurnsTheCurveInPlace) {
  gcCurve_w* line = gcLine_w::make(mgPoint_c(1, 0, 0), mgUnitVector_c::yAxis);
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->reverse(), line);
  mgUnitVector_c tangent;
  // A line has the same tangent everywhere, so parameter 0 is enough to show the turn.
  ASSERT_EQ(line->getParamPnt(0.0, nullptr, nullptr, nullptr, &tangent), 1);
  EXPECT_NEAR3(tangent, -mgUnitVector_c::yAxis, 1e-12);
}

TEST_F(GeomTest, ReverseCopy_RunsTheSamePointsBackwardAcrossSeamsToo) {
  gcCurve_w* circle = gcCircle_w::make(mgPoint_c(1, 1, 0), mgUnitVector_c::zAxis, 2.0, nullptr);
  gcCurve_w* line = gcLine_w::make(mgPoint_c(1, 2, 3), mgUnitVector_c(1, 0, 1));
  ASSERT_TRUE(circle && line);
  struct Case {
    std::string name;
    gcCurve_w* curve;
    int kind;
  };
  // In the seam-crossing case the end pi/4 is below the start 3pi/2, so the piece runs on through
  // 2pi and spans 3pi/4.
  const std::vector<Case> cases = {
      {"full circle", circle, gcCurve_w::circleType()},
      {"arc [0, pi/2]: its reversal ends on the seam",
       gcTrimmedCurve_w::make(circle, 0.0, kPi / 2), gcCurve_w::trimmedType()},
      {"arc [pi/2, pi]", gcTrimmedCurve_w::make(circle, kPi / 2, kPi), gcCurve_w::trimmedType()},
      {"arc across the seam [3pi/2, 2pi + pi/4]",
       gcTrimmedCurve_w::make(circle, 3 * kPi / 2, kPi / 4), gcCurve_w::trimmedType()},
      {"arc [pi/3, 2pi]: ends on the seam", gcTrimmedCurve_w::make(circle, kPi / 3, 2 * kPi),
       gcCurve_w::trimmedType()},
      {"line piece", gcTrimmedCurve_w::make(line, -1.0, 3.0), gcCurve_w::trimmedType()},
  };
  for (const Case& c : cases) {
    ASSERT_NE(c.curve, nullptr) << c.name;
    // Taken inside the loop, after all the cases are built, so just the entities of this reversed
    // copy can change the count.
    const int before = liveEntities();
    gcCurve_w* rev = c.curve->makeReverseCopy();
    ASSERT_NE(rev, nullptr) << c.name;
    EXPECT_EQ(rev->identity(), c.kind) << c.name;
    expectReversedPointSet(c.curve, rev, c.name);
    if (c.kind == gcCurve_w::trimmedType()) {
      // The case holds a plain curve pointer, so the tag is wrapped again as a trimmed curve to
      // reach getBaseCurve.
      gcCurve_w* oldBase = gc_wrap<gcTrimmedCurve_w>(c.curve->tag())->getBaseCurve();
      gcCurve_w* newBase = gc_wrap<gcTrimmedCurve_w>(rev->tag())->getBaseCurve();
      EXPECT_NE(newBase, oldBase) << c.name;
      // The new base is the old one reversed: same point at parameter 0 for
      // a circle, negated direction.
      mgUnitVector_c t0, t1;
      ASSERT_EQ(oldBase->getParamPnt(0.0, nullptr, nullptr, nullptr, &t0), 1);
      ASSERT_EQ(newBase->getParamPnt(0.0, nullptr, nullptr, nullptr, &t1), 1);
      EXPECT_NEAR3(t1, -t0, 1e-12) << c.name;
    }
    rev->destroy();
    EXPECT_EQ(liveEntities(), before) << c.name << ": the reversed base goes with the piece";
  }
}

TEST_F(GeomTest, TransformInPlace_MovesTheCurveAndRefusesZeroScale) {
  gcCurve_w* circle = gcCircle_w::make(mgPoint_c(1, 0, 0), mgUnitVector_c::zAxis, 1.0, nullptr);
  ASSERT_NE(circle, nullptr);
  // The left factor acts first. The centre (1,0,0) lies on the rotation axis and stays put, then
  // moves to (1,0,5); the other order would give (1,-5,0). The quarter turn takes the normal from
  // +z to -y.
  const mgXform_c turn = mg_RotateXform(mgPoint_c(), mgUnitVector_c::xAxis, kPi / 2) *
                         mg_TranslateXform(mgVector_c(0, 0, 5));
  const mgPoint_c p0 = at(circle, 1.0);
  const int before = liveEntities();
  EXPECT_EQ(&(*circle *= turn), circle);
  EXPECT_EQ(liveEntities(), before);  // the kernel transform is gone again
  EXPECT_NEAR3(at(circle, 1.0), p0 * turn, 1e-12);
  double r = 0;
  mgPoint_c c;
  mgUnitVector_c n;
  ASSERT_EQ(circle->getCircleData(&r, &c, &n), 1);
  EXPECT_NEAR3(c, mgPoint_c(1, 0, 5), 1e-12);
  EXPECT_NEAR3(n, -mgUnitVector_c::yAxis, 1e-12);

  mgXform_c flat;
  flat.setScale(0.0);
  NOXK_reset_call_counts();
  *circle *= flat;
  // The refusal must come before the kernel is asked to transform anything, and the curve must
  // stay where the first transform left it.
  EXPECT_EQ(NOXK_call_count("APPTRA"), 0);
  EXPECT_NEAR3(at(circle, 1.0), p0 * turn, 1e-12);
}

TEST_F(GeomTest, Update2d_MovesEndsOntoNewPointsOrRefusesToSqueezeOpenCurves) {
  const double quarter[2] = {0.0, kPi / 2};
  gcCurve_w* arc = gcCircle_w::make(mgPoint_c(), mgUnitVector_c::zAxis, 1.0, quarter);
  gcCurve_w* circle = gcCircle_w::make(mgPoint_c(), mgUnitVector_c::zAxis, 1.0, nullptr);
  ASSERT_TRUE(arc && circle);

  // Unchanged ends: nothing to do, nothing sent to the kernel.
  NOXK_reset_call_counts();
  // These are the quarter arc's present ends, so success is reported without a transform.
  EXPECT_EQ(arc->update2d(mgPoint_c(1, 0, 0), mgPoint_c(0, 1, 0)), 1);
  EXPECT_EQ(NOXK_call_count("APPTRA"), 0);

  // Chord (1,0)-(0,1) onto (2,2)-(2,4): turned, doubled, moved; the arc
  // keeps its shape, so its midpoint follows.
  EXPECT_EQ(arc->update2d(mgPoint_c(2, 2, 0), mgPoint_c(2, 4, 0)), 1);
  mgPoint_c a, b;
  arc->getEndPts(&a, &b);
  EXPECT_NEAR3(a, mgPoint_c(2, 2, 0), 1e-9);
  EXPECT_NEAR3(b, mgPoint_c(2, 4, 0), 1e-9);
  double r = 0, lo, hi;
  range(arc, &lo, &hi);
  const mgPoint_c mid = at(arc, 0.5 * (lo + hi));
  // The chord grows from sqrt 2 to 2, so the radius becomes sqrt 2. The arc's midpoint then lies
  // r(1 - cos 45°), about 0.414, from the chord's midpoint (2,3).
  EXPECT_NEAR((mid - mgPoint_c(2, 3, 0)).length(), std::sqrt(2.0) * (1 - std::sqrt(0.5)), 1e-9);
  // Turning, uniform scaling and moving keep a circle a circle, so the base must not have become
  // another kind of curve.
  EXPECT_EQ(gc_wrap<gcTrimmedCurve_w>(arc->tag())->getBaseCurve()->identity(),
            gcCurve_w::circleType());

  // An open curve onto one point: refused, unchanged.
  EXPECT_EQ(arc->update2d(mgPoint_c(5, 5, 0), mgPoint_c(5, 5, 0)), 0);
  arc->getEndPts(&a, nullptr);
  EXPECT_NEAR3(a, mgPoint_c(2, 2, 0), 1e-9);

  // A closed curve is translated so that its start lands on the new start.
  EXPECT_EQ(circle->update2d(mgPoint_c(4, 0, 1), mgPoint_c(-7, 0, 0)), 1);
  mgPoint_c centre;
  mgUnitVector_c n;
  ASSERT_EQ(circle->getCircleData(&r, &centre, &n), 1);
  // The circle's start (1,0,0) goes to (4,0,1), a shift of (3,0,1) that the centre shares. The
  // second point has no effect, and the radius stays 1.
  EXPECT_NEAR3(centre, mgPoint_c(3, 0, 1), 1e-12);
  EXPECT_NEAR(r, 1.0, 1e-12);
}

TEST_F(GeomTest, DestroyingAPiece_KeepsTheCallersCurveAndTakesTheLibrarysCopies) {
  std::vector<mgPoint_c> pts = {{0, 0, 0}, {1, 1, 0}, {2, 0, 0}, {3, 1, 0}, {4, 0, 0}};
  gcSpline_w* spline = gcSpline_w::make(5, pts.data(), nullptr, nullptr, 0);
  ASSERT_NE(spline, nullptr);
  gcLine_w* line = gcLine_w::make(mgPoint_c(0, 0, 0), mgUnitVector_c(1, 0, 0));
  ASSERT_NE(line, nullptr);
  // Counts the spline and the line but no piece, so every case must come back to this number.
  const int before = liveEntities();
  mgPoint_c a = at(spline, 0.25), b = at(spline, 0.75);
  struct Case {
    const char* name;
    // A factory rather than a finished curve: each piece is made inside the loop, so no other
    // case's entities are in the count.
    std::function<gcCurve_w*()> make;
  } cases[] = {
      // On the caller's own curve: the curve outlives the piece.
      {"spline trimmed", [&] { return spline->trim(a, b, 0.0); }},
      {"no base copy", [&] { return gcTrimmedCurve_w::makeNoBaseCopy(line, 1.0, 2.0); }},
      // On copies the library made: they go with the piece.
      {"trimmed on a copy", [&] { return gcTrimmedCurve_w::make(spline, 0.25, 0.75); }},
      {"line segment",
       [] { return gc_makeLineSegment(mgPoint_c(0, 0, 0), mgPoint_c(1, 2, 3)); }},
      {"arc",
       [] {
         const double range[2] = {0.5, 2.0};
         return gcCircle_w::make(mgPoint_c(0, 0, 0), mgUnitVector_c(0, 0, 1), 2.0, range);
       }},
      {"reversed piece",
       [&] {
         gcTrimmedCurve_w* piece = gcTrimmedCurve_w::make(spline, 0.25, 0.75);
         gcCurve_w* rev = piece ? piece->makeReverseCopy() : nullptr;
         // The piece goes before its reversal is returned, so the reversal must not depend on the
         // piece or its base, and the final count concerns the reversal alone.
         if (piece) piece->destroy();
         return rev;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    gcCurve_w* piece = c.make();
    ASSERT_NE(piece, nullptr);
    piece->destroy();
    EXPECT_TRUE(alive(spline));
    EXPECT_TRUE(alive(line));
    // Zero tolerance: the caller's spline must evaluate exactly as before, not just nearly.
    EXPECT_NEAR3(at(spline, 0.25), a, 0);
    // Works in both directions: a lower count would mean a caller's curve was taken, a higher one
    // that a library copy stayed behind.
    EXPECT_EQ(liveEntities(), before);
  }
}
