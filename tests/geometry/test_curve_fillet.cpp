// Fillets of two sketch curves: the arc the answers describe has the radius,
// touches both curves at its ends and joins the trimmed curves smoothly,
// against closed forms; and every refusal leaves the curves and the session
// as they were.
#include "geom_test_support.h"

#include "geometry/gcCircle_w.h"
#include "geometry/gcLine_w.h"
#include "geometry/gcTrimmedCurve_w.h"
#include "platform/utStatus_c.h"

#include <cmath>
#include <string>
#include <vector>

using namespace geomtest;

namespace {

const mgUnitVector_c kUp(0, 0, 1);

gcCurve_w* line(double x, double y, double dx, double dy) {
  return gcLine_w::make(mgPoint_c(x, y, 0), mgUnitVector_c(dx, dy, 0));
}
gcCurve_w* circle(double x, double y, double r) {
  return gcCircle_w::make(mgPoint_c(x, y, 0), kUp, r, nullptr);
}
mgPoint_c at(double x, double y) { return mgPoint_c(x, y, 0); }

struct Case {
  std::string name;
  gcCurve_w* (*c1)();
  gcCurve_w* (*c2)();
  mgPoint_c corner, pick1, pick2;
  double r;
  mgPoint_c centre, tangent1, tangent2;
  int side;
  bool cutBack = false;  // the pieces meet again and are cut there first
};

// The unit tangent of c at its point nearest p.
mgVector_c tangentNear(const gcCurve_w* c, const mgPoint_c& p, mgPoint_c* foot) {
  double t = 0.0, dist = 0.0;
  EXPECT_EQ(c->getNearestPt(p, &t, foot, &dist), 1);
  mgUnitVector_c tangent;
  EXPECT_EQ(c->getParamPnt(t, nullptr, nullptr, nullptr, &tangent), 1);
  return mgVector_c(tangent.x(), tangent.y(), tangent.z());
}

double angleBetween(const mgVector_c& a, const mgVector_c& b) {
  const mgVector_c ua = a * (1.0 / a.length()), ub = b * (1.0 / b.length());
  return std::atan2((ua * ub).length(), ua % ub);
}

// The arc from the answers: radius, tangency at both ends to 1e-9 rad, and
// the curves trimmed at the tangent points (towards the picks) start where
// the arc ends, running on in the arc's direction.
void expectFillet(const gcCurve_w* c1, const gcCurve_w* c2, const Case& k, const mgPoint_c& centre,
                  const mgPoint_c* tp) {
  EXPECT_NEAR3(centre, k.centre, 1e-9) << k.name;
  EXPECT_NEAR3(tp[0], k.tangent1, 1e-9) << k.name;
  EXPECT_NEAR3(tp[1], k.tangent2, 1e-9) << k.name;
  const gcCurve_w* curves[2] = {c1, c2};
  const mgPoint_c picks[2] = {k.pick1, k.pick2};

  // The arc the host builds: the shorter one about the centre between the
  // tangent points. Its ends are the tangent points and its tangents there
  // those of the curves.
  double a0 = std::atan2(tp[0].y() - centre.y(), tp[0].x() - centre.x());
  double a1 = std::atan2(tp[1].y() - centre.y(), tp[1].x() - centre.x());
  if (a1 < a0) std::swap(a0, a1);
  if (a1 - a0 > kPi) {
    std::swap(a0, a1);
    a1 += 2 * kPi;
  }
  const double arcRange[2] = {a0, a1};
  gcCircle_w* arc = gcCircle_w::make(centre, kUp, k.r, arcRange);
  ASSERT_NE(arc, nullptr) << k.name;
  mgPoint_c ends[2];
  arc->getEndPts(&ends[0], &ends[1]);
  for (const mgPoint_c& e : ends) {
    const int slot = e.distance(tp[0]) < e.distance(tp[1]) ? 0 : 1;
    EXPECT_NEAR3(e, tp[slot], 1e-9) << k.name;
    mgPoint_c foot;
    const mgVector_c curveDir = tangentNear(curves[slot], e, &foot);
    mgPoint_c onArc;
    const mgVector_c arcDir = tangentNear(arc, e, &onArc);
    EXPECT_NEAR((curveDir * arcDir).length(), 0.0, 1e-9) << k.name << ": arc not tangent";
  }
  arc->destroy();
  for (int i = 0; i < 2; ++i) {
    EXPECT_NEAR(tp[i].distance(centre), k.r, 1e-9) << k.name << " slot " << i;
    mgPoint_c foot;
    const mgVector_c t = tangentNear(curves[i], tp[i], &foot);
    EXPECT_NEAR(foot.distance(tp[i]), 0.0, 1e-9) << k.name << " slot " << i << " off its curve";
    EXPECT_NEAR(angleBetween(t, tp[i] - centre), kPi / 2, 1e-9) << k.name << " slot " << i;

    // The host's trim: the curve from the tangent point on towards the pick.
    gcTrimmedCurve_w* trimmed =
        gcTrimmedCurve_w::make(const_cast<gcCurve_w*>(curves[i]), tp[i], picks[i]);
    ASSERT_NE(trimmed, nullptr) << k.name;
    mgPoint_c start, end;
    trimmed->getEndPts(&start, &end);
    EXPECT_NEAR3(start, tp[i], 1e-9) << k.name << " slot " << i;
    EXPECT_NEAR3(end, picks[i], 1e-9) << k.name << " slot " << i;
    // The arc is the shorter one between the tangent points; at each of its
    // ends it leaves the curve's trimmed piece backwards, so the piece's
    // start tangent points away from the other tangent point's side.
    const mgPoint_c other = tp[1 - i];
    mgUnitVector_c startDir;
    double range[2] = {0, 0};
    trimmed->getEndParams(range, nullptr);
    ASSERT_EQ(trimmed->getParamPnt(range[0], nullptr, nullptr, nullptr, &startDir), 1);
    const mgVector_c chord = tp[i] - other;
    EXPECT_GT(chord % mgVector_c(startDir.x(), startDir.y(), startDir.z()), 0.0)
        << k.name << ": the piece runs back into the arc";
    trimmed->destroy();
  }
}

gcCurve_w* xAxis() { return line(0, 0, 1, 0); }
gcCurve_w* yAxis() { return line(0, 0, 0, 1); }
gcCurve_w* at60() { return line(0, 0, std::cos(kPi / 3), std::sin(kPi / 3)); }
gcCurve_w* lineY1() { return line(0, 1, 1, 0); }
gcCurve_w* lineYm1() { return line(0, -1, 1, 0); }
gcCurve_w* circleR2() { return circle(0, 0, 2); }
gcCurve_w* circleAbove() { return circle(0, 2, 2); }

const double s3 = std::sqrt(3.0);

std::vector<Case> cases() {
  return {
      // 90 degrees, r = 1: centre at distance 1 from both lines on the
      // picks' side, the arc turning counter-clockwise from c1 to c2.
      {"right angle", xAxis, yAxis, at(0, 0), at(3, 0), at(0, 3), 1.0, at(1, 1), at(1, 0),
       at(0, 1), -1},
      // The curves the other way round: the arc turns clockwise from c1.
      {"right angle, clockwise", yAxis, xAxis, at(0, 0), at(0, 3), at(3, 0), 1.0, at(1, 1),
       at(0, 1), at(1, 0), 1},
      // 60 degrees: the tangent points r / tan 30 from the corner, the
      // centre 2 r along the bisector.
      {"sixty degrees", xAxis, at60, at(0, 0), at(4, 0), at(2, 2 * s3), 0.5, at(s3 / 2, 0.5),
       at(s3 / 2, 0), at(s3 / 4, 0.75), -1},
      // A line crossing a circle at 30 degrees on it: the arc outside the
      // circle, touching it at centre * 2 / 2.5.
      {"line and circle", lineY1, circleR2, at(s3, 1), at(3, 1), at(1, s3), 0.5, at(2, 1.5),
       at(2, 1), at(1.6, 1.2), -1},
      // The same below the circle's seam: the piece of the circle runs from
      // 330 degrees on across its seam to the pick at 30 degrees.
      {"line and circle across its seam", lineYm1, circleR2, at(s3, -1), at(3, -1), at(s3, 1),
       0.5, at(std::sqrt(6.0), -0.5), at(std::sqrt(6.0), -1), at(0.8 * std::sqrt(6.0), -0.4),
       -1},
      // A line tangent to a circle at the corner: the arc in the cusp
      // between them, where the line bends less to the right.
      {"line tangent to circle", xAxis, circleAbove, at(0, 0), at(3, 0), at(s3, 1), 0.5,
       at(2, 0.5), at(2, 0), at(1.6, 0.8), -1},
      // The curves cross again at (sqrt 3, 1): the arc inside the circle by
      // the first corner, not by the second.
      {"crossing again", lineY1, circleR2, at(-s3, 1), at(3, 1), at(1, s3), 0.5,
       at(-std::sqrt(2.0), 0.5), at(-std::sqrt(2.0), 1), at(-std::sqrt(2.0) * 4 / 3, 2.0 / 3),
       1, true},
  };
}

class CurveFillet : public GeomTest {};

TEST_F(CurveFillet, ArcHasRadiusAndTouchesBothCurves) {
  for (const Case& k : cases()) {
    gcCurve_w* c1 = k.c1();
    gcCurve_w* c2 = k.c2();
    ASSERT_NE(c1, nullptr);
    ASSERT_NE(c2, nullptr);
    const int before = liveEntities();
    mgPoint_c centre, tp[2];
    int side = 0;
    NOXK_reset_call_counts();
    const utStatus_c st = gcCurve_w::filletCurves(c1, c2, k.r, k.corner, k.pick1, k.pick2, 0, 0,
                                                  &centre, &side, tp);
    ASSERT_TRUE(st.isEmpty()) << k.name << ": message " << st.getMsgId();
    // Both pieces are cut back (two parameters each) exactly when they meet
    // beyond the corner.
    EXPECT_EQ(NOXK_call_count("PK_CURVE_convert_parm_to_ki"), k.cutBack ? 4 : 0) << k.name;
    EXPECT_EQ(side, k.side) << k.name;
    EXPECT_EQ(liveEntities(), before) << k.name << ": temporaries left behind";
    expectFillet(c1, c2, k, centre, tp);
    c1->destroy();
    c2->destroy();
  }
}

// A pick behind the corner of an open curve leaves no piece; on the reversed
// curve the same pick lies ahead, and the fillet is the one of the picks.
TEST_F(CurveFillet, ReverseFlagTakesThePieceBehindTheCorner) {
  gcCurve_w* c1 = xAxis();
  gcCurve_w* c2 = yAxis();
  mgPoint_c centre, tp[2];
  int side = 0;
  utStatus_c st = gcCurve_w::filletCurves(c1, c2, 1.0, at(0, 0), at(-3, 0), at(0, 3), 0, 0,
                                          &centre, &side, tp);
  EXPECT_EQ(st.getMsgId(), 10397u);
  st = gcCurve_w::filletCurves(c1, c2, 1.0, at(0, 0), at(-3, 0), at(0, 3), 1, 0, &centre, &side,
                               tp);
  ASSERT_TRUE(st.isEmpty()) << st.getMsgId();
  EXPECT_NEAR3(centre, at(-1, 1), 1e-9);
  EXPECT_NEAR3(tp[0], at(-1, 0), 1e-9);
  EXPECT_NEAR3(tp[1], at(0, 1), 1e-9);
  EXPECT_EQ(side, 1);  // clockwise from the reversed x axis to the y axis
  c1->destroy();
  c2->destroy();

  // A quarter arc ending at the corner: only its reversed base reaches the
  // pick from there, running clockwise. The arc sits outside the circle and
  // right of the line: centre (0.5, sqrt 6) for radius 0.5.
  const double quarter[2] = {0.0, kPi / 2};
  gcCurve_w* arc = gcCircle_w::make(at(0, 0), kUp, 2.0, quarter);
  gcCurve_w* up = line(0, 2, 0, 1);
  const mgPoint_c pick(std::sqrt(2.0), std::sqrt(2.0), 0);
  EXPECT_EQ(gcCurve_w::filletCurves(arc, up, 0.5, at(0, 2), pick, at(0, 4), 0, 0, &centre, &side,
                                    tp)
                .getMsgId(),
            10397u);
  st = gcCurve_w::filletCurves(arc, up, 0.5, at(0, 2), pick, at(0, 4), 1, 0, &centre, &side, tp);
  ASSERT_TRUE(st.isEmpty()) << st.getMsgId();
  const double s6 = std::sqrt(6.0);
  EXPECT_NEAR3(centre, at(0.5, s6), 1e-9);
  EXPECT_NEAR3(tp[0], at(0.4, 0.8 * s6), 1e-9);
  EXPECT_NEAR3(tp[1], at(0, s6), 1e-9);
  EXPECT_EQ(side, -1);
  arc->destroy();
  up->destroy();
}

// Every refusal is message 10397 with severity 2; nothing is written, the
// curves keep their geometry and the session holds what it held.
TEST_F(CurveFillet, RefusalsLeaveCurvesAndOutputsAlone) {
  struct Refusal {
    std::string name;
    gcCurve_w* (*c1)();
    gcCurve_w* (*c2)();
    mgPoint_c corner, pick1, pick2;
    double r;
  };
  const std::vector<Refusal> refusals = {
      {"radius too big for the pieces", xAxis, yAxis, at(0, 0), at(2, 0), at(0, 2), 5.0},
      {"radius too big, sixty degrees", xAxis, at60, at(0, 0), at(1, 0), at(0.5, s3 / 2), 1.0},
      {"one line continues the other", xAxis, xAxis, at(0, 0), at(3, 0), at(-3, 0), 1.0},
      {"tangent lines, equal curvature", xAxis, xAxis, at(0, 0), at(3, 0), at(2, 0), 1.0},
      {"pick at the corner", xAxis, yAxis, at(0, 0), at(0, 0), at(0, 3), 1.0},
      {"pick behind the corner", xAxis, yAxis, at(0, 0), at(-3, 0), at(0, 3), 1.0},
      {"negative radius", xAxis, yAxis, at(0, 0), at(3, 0), at(0, 3), -1.0},
      {"radius not finite", xAxis, yAxis, at(0, 0), at(3, 0), at(0, 3), std::nan("")},
  };
  for (const Refusal& k : refusals) {
    gcCurve_w* c1 = k.c1();
    gcCurve_w* c2 = k.c2();
    gcCurve_w* copy1 = c1->copy();
    gcCurve_w* copy2 = c2->copy();
    const int before = liveEntities();
    const mgPoint_c mark(7, 7, 7);
    mgPoint_c centre = mark, tp[2] = {mark, mark};
    int side = 42;
    const utStatus_c st = gcCurve_w::filletCurves(c1, c2, k.r, k.corner, k.pick1, k.pick2, 0, 0,
                                                  &centre, &side, tp);
    EXPECT_EQ(st.getMsgId(), 10397u) << k.name;
    EXPECT_EQ(st.getSeverity(), utSeverityFailure) << k.name;
    EXPECT_EQ(side, 42) << k.name;
    EXPECT_NEAR3(centre, mark, 0.0) << k.name;
    EXPECT_NEAR3(tp[0], mark, 0.0) << k.name;
    EXPECT_NEAR3(tp[1], mark, 0.0) << k.name;
    EXPECT_EQ(liveEntities(), before) << k.name << ": temporaries left behind";
    EXPECT_EQ(c1->isSame(copy1), 1) << k.name;
    EXPECT_EQ(c2->isSame(copy2), 1) << k.name;
    for (gcCurve_w* c : {c1, c2, copy1, copy2}) c->destroy();
  }
  // Missing curves.
  mgPoint_c centre, tp[2];
  int side = 0;
  EXPECT_EQ(gcCurve_w::filletCurves(nullptr, nullptr, 1.0, at(0, 0), at(1, 0), at(0, 1), 0, 0,
                                    &centre, &side, tp)
                .getMsgId(),
            10397u);
}

}  // namespace
