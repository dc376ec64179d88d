// Evaluation of lines, circles, ellipses and trimmed arcs against closed
// forms, the correction for a PK_ parametrisation that runs the other way,
// end directions and curvature.
#include "geom_test_support.h"

#include "geometry/gcCircle_w.h"
#include "geometry/gcEllipse_w.h"
#include "geometry/gcLine_w.h"
#include "geometry/gcPoint_w.h"
#include "geometry/gcTrimmedCurve_w.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

using namespace geomtest;

namespace {

struct Closed {
  mgPoint_c p;
  mgVector_c d1, d2;
};

// Every output of getParamPnt at t against the closed form, and curvature.
void expectEvaluation(const gcCurve_w* c, double t, const Closed& want, const std::string& what) {
  mgPoint_c p;
  mgVector_c d1, d2;
  mgUnitVector_c tangent;
  ASSERT_EQ(c->getParamPnt(t, &p, &d1, &d2, &tangent), 1) << what << " t=" << t;
  EXPECT_NEAR3(p, want.p, 1e-9) << what << " t=" << t;
  EXPECT_NEAR3(d1, want.d1, 1e-9) << what << " t=" << t;
  EXPECT_NEAR3(d2, want.d2, 1e-9) << what << " t=" << t;
  EXPECT_NEAR3(tangent, want.d1.unit(), 1e-9) << what << " t=" << t;
  const double speed = want.d1.length();
  EXPECT_NEAR(c->curvature(t), (want.d1 * want.d2).length() / (speed * speed * speed), 1e-9)
      << what << " t=" << t;
  // Position alone asks for no derivatives and gives the same point.
  mgPoint_c only;
  ASSERT_EQ(c->getParamPnt(t, &only, nullptr, nullptr, nullptr), 1);
  EXPECT_NEAR3(only, want.p, 1e-9) << what;
}

const mgPoint_c kCentre(1, -2, 0.5);

Closed onCircle(double r, double t) {
  const double c = std::cos(t), s = std::sin(t);
  return {kCentre + mgVector_c(r * c, r * s, 0), mgVector_c(-r * s, r * c, 0),
          mgVector_c(-r * c, -r * s, 0)};
}

// Major along +x, minor along +y (normal +z).
Closed onEllipse(double R, double r, double t) {
  const double c = std::cos(t), s = std::sin(t);
  return {kCentre + mgVector_c(R * c, r * s, 0), mgVector_c(-R * s, r * c, 0),
          mgVector_c(-R * c, -r * s, 0)};
}

struct Curves {
  gcLine_w* line;
  gcCurve_w* circle;
  gcCurve_w* ellipse;
  gcCurve_w* arc;
};

const mgUnitVector_c kLineDir(1, 1, 0);
const mgPoint_c kRoot(1, 2, 3);

Curves makeCurves() {
  Curves c{};
  c.line = gcLine_w::make(kRoot, kLineDir);
  c.circle = gcCircle_w::make(kCentre, mgUnitVector_c::zAxis, 2.0, nullptr);
  c.ellipse = gcEllipse_w::make(kCentre, 3.0, 1.0, mgUnitVector_c::xAxis, mgUnitVector_c::yAxis);
  const double range[2] = {kPi / 4, 3 * kPi / 4};
  c.arc = gcCircle_w::make(kCentre, mgUnitVector_c::zAxis, 2.0, range);
  EXPECT_TRUE(c.line && c.circle && c.ellipse && c.arc);
  return c;
}

void expectAllClosedForms(const Curves& c, const std::string& mode) {
  for (double t : {0.0, 2.5, -4.0})
    expectEvaluation(c.line, t, {kRoot + kLineDir * t, kLineDir, mgVector_c()}, mode + " line");
  for (double t : {0.0, 1.0, kPi, 5.0, 2 * kPi})
    expectEvaluation(c.circle, t, onCircle(2.0, t), mode + " circle");
  for (double t : {0.0, 0.4, kPi / 2, 4.0})
    expectEvaluation(c.ellipse, t, onEllipse(3.0, 1.0, t), mode + " ellipse");
  for (double t : {kPi / 4, kPi / 2, 3 * kPi / 4})
    expectEvaluation(c.arc, t, onCircle(2.0, t), mode + " trimmed arc");
}

}  // namespace

TEST_F(GeomTest, Evaluation_MatchesClosedFormsOfLineCircleEllipseAndArc) {
  const Curves c = makeCurves();
  ASSERT_TRUE(c.line && c.circle && c.ellipse && c.arc);
  expectAllClosedForms(c, "same parametrisation:");
  // An ellipse bends most at the ends of its major axis: R / r^2.
  EXPECT_NEAR(c.ellipse->curvature(0.0), 3.0, 1e-12);
  EXPECT_NEAR(c.ellipse->curvature(kPi / 2), 1.0 / 9.0, 1e-12);
}

TEST_F(GeomTest, Evaluation_WithReversedPkParametrisation_FollowsTheSixLetterParameter) {
  const Curves c = makeCurves();
  ASSERT_TRUE(c.line && c.circle && c.ellipse && c.arc);
  ReversedPkParms reversed;
  // The kernel's own PK_ derivative now runs the other way.
  double pk = 0.0, raw[6];
  ASSERT_EQ(PK_CURVE_convert_parm_to_pk(c.circle->tag(), 1.0, &pk), KERR_ok);
  ASSERT_EQ(PK_CURVE_eval(c.circle->tag(), pk, 1, raw), KERR_ok);
  EXPECT_NEAR3(mgVector_c(raw + 3), -onCircle(2.0, 1.0).d1, 1e-9);
  // Through the wrapper every first-order result is turned back, second
  // derivatives are left alone, and trimmed curves (evaluated in their
  // base's six-letter terms) are not turned at all.
  expectAllClosedForms(c, "reversed PK_ parametrisation:");
}

TEST_F(GeomTest, Evaluation_OfObliqueCircle_LiesOnItWithRadiusSpeedAndCurvature) {
  const mgUnitVector_c n(1, -2, 2);
  gcCurve_w* circle = gcCircle_w::make(kCentre, n, 0.75, nullptr);
  ASSERT_NE(circle, nullptr);
  for (double t : {0.0, 0.9, 3.3, 6.0}) {
    mgPoint_c p;
    mgVector_c d1, d2;
    ASSERT_EQ(circle->getParamPnt(t, &p, &d1, &d2, nullptr), 1);
    const mgVector_c radial = p - kCentre;
    EXPECT_NEAR(radial.length(), 0.75, 1e-12);
    EXPECT_NEAR(radial % n, 0.0, 1e-12);
    EXPECT_NEAR(d1.length(), 0.75, 1e-12);
    EXPECT_NEAR(d1 % radial, 0.0, 1e-12);
    // Counter-clockwise about the normal.
    EXPECT_GT((radial * d1) % n, 0.0);
    EXPECT_NEAR3(d2, -radial, 1e-12);
    EXPECT_NEAR(circle->curvature(t), 1.0 / 0.75, 1e-9);
  }
}

TEST_F(GeomTest, Evaluation_OfNullOrNonCurve_FailsAndLeavesOutputsUntouched) {
  gcPoint_w* point = gcPoint_w::make(mgPoint_c(1, 2, 3));
  ASSERT_NE(point, nullptr);
  for (const gcCurve_w* c : {static_cast<const gcCurve_w*>(nullptr),
                             reinterpret_cast<const gcCurve_w*>(point)}) {
    mgPoint_c p(7, 7, 7);
    mgVector_c d1(8, 8, 8), d2(9, 9, 9);
    mgUnitVector_c tangent = mgUnitVector_c::yAxis;
    EXPECT_EQ(c->getParamPnt(0.0, &p, &d1, &d2, &tangent), 0);
    EXPECT_NEAR3(p, mgPoint_c(7, 7, 7), 0.0);
    EXPECT_NEAR3(d1, mgVector_c(8, 8, 8), 0.0);
    EXPECT_NEAR3(d2, mgVector_c(9, 9, 9), 0.0);
    EXPECT_NEAR3(tangent, mgUnitVector_c::yAxis, 0.0);
    EXPECT_EQ(c->curvature(0.0), 0.0);
  }
}

TEST_F(GeomTest, EndPoints_OfArcAndLineSegment_AreAtTheirRangeEnds) {
  const double range[2] = {kPi / 4, 3 * kPi / 4};
  gcCurve_w* arc = gcCircle_w::make(kCentre, mgUnitVector_c::zAxis, 2.0, range);
  gcCurve_w* segment = gc_makeLineSegment(mgPoint_c(0, 0, 0), mgPoint_c(3, 4, 0));
  ASSERT_TRUE(arc && segment);
  mgPoint_c a, b;
  arc->getEndPts(&a, &b);
  EXPECT_NEAR3(a, onCircle(2.0, kPi / 4).p, 1e-12);
  EXPECT_NEAR3(b, onCircle(2.0, 3 * kPi / 4).p, 1e-12);
  segment->getEndPts(&a, &b);
  EXPECT_NEAR3(a, mgPoint_c(0, 0, 0), 1e-12);
  EXPECT_NEAR3(b, mgPoint_c(3, 4, 0), 1e-12);
  segment->getEndPts(nullptr, &b);  // either output may be left out
  EXPECT_NEAR3(b, mgPoint_c(3, 4, 0), 1e-12);
}

TEST_F(GeomTest, DirAtEndPt_GivesTangentAndSecondDirectionAtTheMatchingEnd) {
  gcCurve_w* segment = gc_makeLineSegment(mgPoint_c(1, 1, 1), mgPoint_c(4, 1, 1));
  const double quarter[2] = {0.0, kPi / 2};
  gcCurve_w* arc = gcCircle_w::make(mgPoint_c(), mgUnitVector_c::zAxis, 1.0, quarter);
  ASSERT_TRUE(segment && arc);

  // A straight piece has no curvature: the second direction is the tangent
  // crossed with the axis it leans on least (+x crossed with +y).
  for (const mgPoint_c& end : {mgPoint_c(1, 1, 1), mgPoint_c(4, 1, 1)}) {
    mgUnitVector_c tangent, second;
    EXPECT_EQ(segment->dirAtEndPt(end, &tangent, &second), 0);
    EXPECT_NEAR3(tangent, mgUnitVector_c::xAxis, 1e-12);
    EXPECT_NEAR3(second, mgUnitVector_c::zAxis, 1e-12);
  }
  mgUnitVector_c tangent, second;
  EXPECT_EQ(segment->dirAtEndPt(mgPoint_c(4, 1, 1), &tangent, nullptr), 1);

  // On an arc the second direction points to the centre.
  EXPECT_EQ(arc->dirAtEndPt(mgPoint_c(1, 0, 0), &tangent, &second), 1);
  EXPECT_NEAR3(tangent, mgUnitVector_c::yAxis, 1e-12);
  EXPECT_NEAR3(second, -mgUnitVector_c::xAxis, 1e-12);
  EXPECT_EQ(arc->dirAtEndPt(mgPoint_c(0, 1, 0), &tangent, &second), 1);
  EXPECT_NEAR3(tangent, -mgUnitVector_c::xAxis, 1e-12);
  EXPECT_NEAR3(second, -mgUnitVector_c::yAxis, 1e-12);

  // A point that is neither end changes nothing.
  tangent = mgUnitVector_c(1, 2, 3);
  second = mgUnitVector_c(3, 2, 1);
  EXPECT_EQ(arc->dirAtEndPt(mgPoint_c(0.7071, 0.7071, 0), &tangent, &second), 0);
  EXPECT_NEAR3(tangent, mgUnitVector_c(1, 2, 3), 0.0);
  EXPECT_NEAR3(second, mgUnitVector_c(3, 2, 1), 0.0);
}
