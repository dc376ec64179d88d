// Curve queries: chord polylines (OUCOCU), curve-curve intersections
// (INCUCU) and nearest points (CLPTEN), against closed-form answers.
#include "curve_helpers.h"
#include "support/kernel_fixture.h"
#include "support/kernel_lists.h"

#include <cmath>
#include <vector>

using namespace curvetest;
using noxtest::KernelTest;

namespace {

// Builds small curves whose answers can be worked out by hand, asks the kernel, and compares
// points, parameters and kinds. The kernel hands back lists as tags, so polyline and intersect
// wrap OUCOCU and INCUCU and unpack those lists into vectors through reals and ints, while CLPTEN
// is called directly in its test. A list is read once, straight after the call that made it. The
// refusal tests look at the error code instead, and for INCUCU also at the outputs left behind.
constexpr double kPi = 3.14159265358979323846;

std::vector<double> reals(int list) { return noxtest::takeReals(list); }

// Reads the whole list and then deletes it, so a list tag can be passed here only once. The caller
// must say whether it holds tags or integers, since each kind has its own read call; an empty list
// skips both reads.
std::vector<int> ints(int list, bool tags = false) {
  int n = 0, ifail = -1;
  COLIST(&list, &n, &ifail);
  std::vector<int> v(n);
  int one = 1;
  if (n > 0 && tags) GTTGLI(&list, &one, &n, v.data(), &ifail);
  if (n > 0 && !tags) GTINLI(&list, &one, &n, v.data(), &ifail);
  EXPECT_EQ(ifail, KERR_ok);
  remove(list);
  return v;
}

// With code null a kernel error fails the test. With code given, the error is handed back for the
// caller to check, and the result is empty.
std::vector<V> polyline(int curve, const V& p0, const V& p1, double chord, double angle,
                        int* code = nullptr) {
  int list = 0, len = -1, ifail = -1;
  double third = 0.0;
  OUCOCU(&curve, p0.data(), p1.data(), &chord, &angle, &third, &list, &len, &ifail);
  if (code) *code = ifail;
  else EXPECT_EQ(ifail, KERR_ok);
  std::vector<V> pts;
  if (ifail != KERR_ok) return pts;
  std::vector<double> v = reals(list);
  // The reported length counts reals, not points: three points give 9.
  EXPECT_EQ(static_cast<int>(v.size()), len);
  for (std::size_t i = 0; i + 2 < v.size(); i += 3) pts.push_back({v[i], v[i + 1], v[i + 2]});
  return pts;
}

// The vectors run in parallel: entry i of each describes hit i, with ta on the first curve and tb
// on the second. A count still at -1 means that the kernel wrote none.
struct Hits {
  std::vector<V> points;
  std::vector<double> ta, tb;
  std::vector<int> kinds;
  int count = -1;
};

// Null ends stand for the whole curve; otherwise they point to six reals, start point then end
// point. The box is also six reals, low corner then high corner, or null for no limit.
Hits intersect(int a, const double* endsA, int b, const double* endsB,
               const double* box = nullptr) {
  Hits h;
  int pts = 0, pa = 0, pb = 0, kinds = 0, option = 0, ifail = -1;
  INCUCU(&a, endsA, &b, endsB, &option, box, &pts, &pa, &pb, &kinds, &h.count, &ifail);
  EXPECT_EQ(ifail, KERR_ok);
  if (ifail != KERR_ok) return h;
  std::vector<double> xyz = reals(pts);
  for (std::size_t i = 0; i + 2 < xyz.size(); i += 3) h.points.push_back({xyz[i], xyz[i + 1], xyz[i + 2]});
  h.ta = reals(pa);
  h.tb = reals(pb);
  h.kinds = ints(kinds);
  // Callers index the vectors up to count, so all four lists must have that length.
  EXPECT_EQ(static_cast<int>(h.points.size()), h.count);
  EXPECT_EQ(static_cast<int>(h.ta.size()), h.count);
  EXPECT_EQ(static_cast<int>(h.tb.size()), h.count);
  EXPECT_EQ(static_cast<int>(h.kinds.size()), h.count);
  return h;
}

// A piece of a curve given by two points: six reals.
struct Ends {
  double v[6];
  Ends(const V& a, const V& b) : v{a[0], a[1], a[2], b[0], b[1], b[2]} {}
};

}  // namespace

// ------------------------------------------------------------------ OUCOCU

TEST_F(KernelTest, PolylineOfFullCircleStaysWithinChordAndClosesExactly) {
  const double r = 2.0, chord = 1e-4;
  int c = circle({1, 2, 3}, {0, 0, 1}, r);
  V p0 = at(c, 0.0);
  // Giving the same point as start and end asks for the whole loop, not for an empty piece.
  std::vector<V> pts = polyline(c, p0, p0, chord, 0.0);
  // A chord over angle w strays by about r * w * w / 8. With r = 2 and 1e-4 allowed, w is about
  // 0.02, which makes some 314 chords, far above this floor.
  ASSERT_GT(pts.size(), 50u);
  EXPECT_EQ(pts.front(), p0);
  EXPECT_EQ(pts.back(), at(c, 2 * kPi));
  double turned = 0.0;
  for (std::size_t i = 0; i + 1 < pts.size(); ++i) {
    V mid = mul(add(pts[i], pts[i + 1]), 0.5);
    EXPECT_NEAR(dist(pts[i], {1, 2, 3}), r, 1e-12);
    // Both chord ends lie on the circle, so the midpoint is the chord's farthest point from it,
    // and the radius less its distance from the centre is the error. The factor leaves room for
    // rounding.
    EXPECT_LE(r - dist(mid, {1, 2, 3}), chord * 1.0001) << "chord " << i;
    // A chord of length L spans the angle 2 * asin(L / 2r). Doubling back or going round twice
    // would make the sum exceed 2 pi.
    turned += 2 * std::asin(0.5 * dist(pts[i], pts[i + 1]) / r);
  }
  EXPECT_NEAR(turned, 2 * kPi, 1e-9);  // the whole loop, once
}

TEST_F(KernelTest, PolylineTolerancesRefineAndTerminate) {
  int c = circle({0, 0, 0}, {0, 0, 1}, 1.0);
  V a = at(c, 0.5), b = at(c, 2.5);
  std::size_t coarse = polyline(c, a, b, 1e-2, 0.0).size();
  std::size_t fine = polyline(c, a, b, 1e-4, 0.0).size();
  std::size_t zero = polyline(c, a, b, 0.0, 0.0).size();  // the finest chord, still finite
  std::size_t angled = polyline(c, a, b, 1e-2, 0.05).size();
  EXPECT_LT(coarse, fine);
  EXPECT_LT(fine, zero);
  // The arc spans 2.0 radians, so turns of at most 0.05 need 40 chords. The chord tolerance of
  // 1e-2 alone would allow turns of about 0.28, so here the angle decides.
  EXPECT_GE(angled, static_cast<std::size_t>(2.0 / 0.05));
  EXPECT_LT(zero, static_cast<std::size_t>(KCURVE_max_polyline_points));
}

TEST_F(KernelTest, PolylineRunsFromStartPointToEndPoint) {
  int c = circle({0, 0, 0}, {0, 0, 1}, 1.0);
  int ln = line({1, 1, 0}, {1, 0, 0});
  int arc = trim(circle({0, 0, 0}, {0, 0, 1}, 3.0), 0.5, 2.0);
  int el = ellipse({0, 0, 0}, {0, 0, 1}, 3.0, {1, 0, 0}, 1.0);
  // The direction is what these cases pin down. From 5.0 to 1.0 on the full circle the polyline
  // must go up through the seam and pass parameter 0, while from 1.8 to 0.7 on the trimmed arc it
  // must run against the parameter, because the other way round leaves the trim.
  struct Case {
    const char* name;
    int curve;
    double t0, t1;    // parameters of the given points
    double through;   // a parameter the polyline must pass near
  } cases[] = {
      {"arc", c, 1.0, 2.0, 1.5},
      {"across the seam", c, 5.0, 1.0, 0.0},
      {"line", ln, -2.0, 3.0, -2.0},
      {"trimmed arc backwards", arc, 1.8, 0.7, 1.2},
      {"ellipse quarter", el, 0.0, kPi / 2, 0.8},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    std::vector<V> pts = polyline(k.curve, at(k.curve, k.t0), at(k.curve, k.t1), 1e-4, 0.0);
    ASSERT_GE(pts.size(), 2u);
    EXPECT_NEAR_V(pts.front(), at(k.curve, k.t0), 1e-12);
    EXPECT_NEAR_V(pts.back(), at(k.curve, k.t1), 1e-12);
    V target = at(k.curve, k.through);
    double nearest = 1e9;
    for (const V& p : pts) nearest = std::min(nearest, dist(p, target));
    // At radius 3 a chord error of 1e-4 puts points at most about 0.049 apart, so the right path
    // passes well within this limit. Going the wrong way from 5.0 to 1.0 on the unit circle would
    // stay almost 1 away from parameter 0.
    EXPECT_LT(nearest, 0.05);
  }
  // A straight line has no chord error, so its two ends are enough at any tolerance.
  EXPECT_EQ(polyline(ln, {0, 1, 0}, {5, 1, 0}, 1e-4, 0.0).size(), 2u);
}

TEST_F(KernelTest, PolylineOfEllipseStaysWithinChord) {
  int el = ellipse({0, 0, 0}, {0, 0, 1}, 3.0, {1, 0, 0}, 1.0);
  std::vector<V> pts = polyline(el, at(el, 0.0), at(el, 0.0), 1e-4, 0.0);
  ASSERT_GT(pts.size(), 20u);
  for (std::size_t i = 0; i + 1 < pts.size(); ++i) {
    V mid = mul(add(pts[i], pts[i + 1]), 0.5);
    // The foot lies on the ellipse whatever parameter comes back, so its distance from the
    // midpoint can overstate the chord error there but not hide it.
    V foot = at(el, param(el, mid));
    EXPECT_LE(dist(mid, foot), 1.0001e-4) << "chord " << i;
  }
}

TEST_F(KernelTest, PolylineRefusesBadArguments) {
  int c = circle({0, 0, 0}, {0, 0, 1}, 1.0);
  int pt = 0, ifail = -1;
  double xyz[3] = {0, 0, 0};
  CRCAPO(xyz, &pt, &ifail);
  int dead = line({0, 0, 0}, {1, 0, 0});
  remove(dead);
  V a = at(c, 0.0), b = at(c, 1.0);
  int code = 0;
  polyline(pt, a, b, 1e-4, 0.0, &code);
  EXPECT_EQ(code, KERR_wrong_class);
  polyline(dead, a, b, 1e-4, 0.0, &code);
  EXPECT_EQ(code, KERR_bad_tag);
  polyline(c, a, {NAN, 0, 0}, 1e-4, 0.0, &code);
  EXPECT_EQ(code, KERR_bad_argument);
  double chord = 1e-4, angle = 0.0, third = 0.0;
  int length = 0;
  // Called directly because the helper always passes a list to write to.
  OUCOCU(&c, a.data(), b.data(), &chord, &angle, &third, nullptr, &length, &ifail);
  EXPECT_EQ(ifail, KERR_null_argument);
}

// ------------------------------------------------------------------ INCUCU

TEST_F(KernelTest, CurveIntersectionsMatchClosedForms) {
  // The circle of radius 2 meets y = 1 at x = -sqrt(4 - 1) and sqrt(4 - 1). The same root gives
  // the heights where the two circles with centres 2 apart cross, at x = 1.
  const double s3 = std::sqrt(3.0);
  int xAxis = line({0, 0, 0}, {1, 0, 0});
  int diag = line({1, 1, 0}, {1, -1, 0});
  int parallel = line({0, 1, 0}, {1, 0, 0});
  int y1 = line({0, 1, 0}, {1, 0, 0});
  int y2 = line({0, 2, 0}, {1, 0, 0});
  int y3 = line({0, 3, 0}, {1, 0, 0});
  int vertical = line({2, 0, -1}, {0, 0, 1});
  int c2 = circle({0, 0, 0}, {0, 0, 1}, 2.0);
  int c2b = circle({2, 0, 0}, {0, 0, 1}, 2.0);
  int c1out = circle({3, 0, 0}, {0, 0, 1}, 1.0);
  int c1in = circle({1, 0, 0}, {0, 0, 1}, 1.0);
  int c1far = circle({5, 0, 0}, {0, 0, 1}, 1.0);
  int c1con = circle({0, 0, 0}, {0, 0, 1}, 1.0);
  const int S = TOKEN_INCUCU_simple, T = TOKEN_INCUCU_tangent;
  // Hits are expected in order of growing parameter on a. For the crossing circles, (1, s3, 0) at
  // angle pi / 3 comes before (1, -s3, 0) at 5 pi / 3.
  struct Case {
    const char* name;
    int a, b;
    std::vector<V> points;  // in order along a
    std::vector<int> kinds;
  } cases[] = {
      {"crossing lines", xAxis, diag, {{2, 0, 0}}, {S}},
      {"parallel lines", xAxis, parallel, {}, {}},
      {"line through circle", y1, c2, {{-s3, 1, 0}, {s3, 1, 0}}, {S, S}},
      {"line touching circle", y2, c2, {{0, 2, 0}}, {T}},
      {"line missing circle", y3, c2, {}, {}},
      {"line piercing circle's plane on it", vertical, c2, {{2, 0, 0}}, {S}},
      {"crossing circles", c2, c2b, {{1, s3, 0}, {1, -s3, 0}}, {S, S}},
      {"circles touching outside", c2, c1out, {{2, 0, 0}}, {T}},
      {"circles touching inside", c2, c1in, {{2, 0, 0}}, {T}},
      {"circles apart", c2, c1far, {}, {}},
      {"concentric circles", c2, c1con, {}, {}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Hits h = intersect(k.a, nullptr, k.b, nullptr);
    ASSERT_EQ(h.count, static_cast<int>(k.points.size()));
    for (int i = 0; i < h.count; ++i) {
      EXPECT_NEAR_V(h.points[i], k.points[i], 1e-7);
      // Each parameter is put back into its own curve, so swapped ta and tb lists or a parameter
      // paired with the wrong hit would show up.
      EXPECT_NEAR_V(at(k.a, h.ta[i]), k.points[i], 1e-7);
      EXPECT_NEAR_V(at(k.b, h.tb[i]), k.points[i], 1e-7);
      EXPECT_EQ(h.kinds[i], k.kinds[i]);
    }
  }
  // The parameters themselves: arc length on the lines, angles on the circle.
  Hits lines = intersect(xAxis, nullptr, diag, nullptr);
  ASSERT_EQ(lines.count, 1);
  EXPECT_NEAR(lines.ta[0], 2.0, 1e-9);
  // The direction (1, -1, 0) is scaled to unit length: from (1, 1, 0) to (2, 0, 0) is sqrt(2)
  // along the line, not 1.
  EXPECT_NEAR(lines.tb[0], std::sqrt(2.0), 1e-9);
  Hits secant = intersect(y1, nullptr, c2, nullptr);
  ASSERT_EQ(secant.count, 2);
  // The order follows the line, which reaches x = -s3 first, so the angles on the circle come out
  // falling.
  EXPECT_NEAR(secant.tb[0], 5 * kPi / 6, 1e-9);
  EXPECT_NEAR(secant.tb[1], kPi / 6, 1e-9);
}

TEST_F(KernelTest, CurveIntersectionsKeepToPiecesAndBox) {
  int xAxis = line({0, 0, 0}, {1, 0, 0});
  int c2 = circle({0, 0, 0}, {0, 0, 1}, 2.0);
  // A segment that stops short of the circle, and one that ends on it.
  Ends shortSeg({-1, 0, 0}, {1, 0, 0});
  EXPECT_EQ(intersect(xAxis, shortSeg.v, c2, nullptr).count, 0);
  Ends toRim({0, 0, 0}, {2, 0, 0});
  Hits end = intersect(xAxis, toRim.v, c2, nullptr);
  ASSERT_EQ(end.count, 1);
  EXPECT_NEAR_V(end.points[0], (V{2, 0, 0}), 1e-9);
  // The upper half of the circle meets the x axis at both its ends.
  Ends upper({2, 0, 0}, {-2, 0, 0});
  Hits half = intersect(xAxis, nullptr, c2, upper.v);
  ASSERT_EQ(half.count, 2);
  // The x axis reaches (-2, 0, 0) first, so the far end of the half circle, at pi, is listed
  // before its start at 0.
  EXPECT_NEAR(half.tb[0], kPi, 1e-9);
  EXPECT_NEAR(half.tb[1], 0.0, 1e-9);
  // An arc across the circle's seam, met by a line there.
  int vertical = line({2, -5, 0}, {0, 1, 0});
  Ends seamArc({std::sqrt(2.0), -std::sqrt(2.0), 0}, {std::sqrt(2.0), std::sqrt(2.0), 0});
  // The piece runs from angle 7 pi / 4 over the seam to 9 pi / 4. The line x = 2 touches the
  // circle at (2, 0, 0) alone, and within this piece that point has parameter 2 pi, not 0.
  Hits seam = intersect(c2, seamArc.v, vertical, nullptr);
  ASSERT_EQ(seam.count, 1);
  EXPECT_NEAR(seam.ta[0], 2 * kPi, 1e-9);  // parameters grow along the piece
  // A box round one of the two crossings keeps that one.
  double box[6] = {1, 0, -1, 3, 3, 1};
  // The crossings lie at x = -1.73 and x = 1.73, and the box spans x from 1 to 3.
  Hits boxed = intersect(line({0, 1, 0}, {1, 0, 0}), nullptr, c2, nullptr, box);
  ASSERT_EQ(boxed.count, 1);
  EXPECT_GT(boxed.points[0][0], 0.0);
}

TEST_F(KernelTest, CoincidentCurvesGiveTheSharedStretch) {
  int xAxis = line({0, 0, 0}, {1, 0, 0});
  int other = line({-7, 0, 0}, {-1, 0, 0});  // the same line, the other way
  Ends a({0, 0, 0}, {4, 0, 0}), b({2, 0, 0}, {6, 0, 0});
  // The pieces cover x from 0 to 4 and from 2 to 6, so they share 2 to 4. The hits are ordered
  // along the first line even though the second runs the other way.
  Hits h = intersect(xAxis, a.v, other, b.v);
  ASSERT_EQ(h.count, 2);
  EXPECT_NEAR_V(h.points[0], (V{2, 0, 0}), 1e-9);
  EXPECT_NEAR_V(h.points[1], (V{4, 0, 0}), 1e-9);
  // A shared stretch is given as two hits, one for each of its ends, told apart by their kinds.
  EXPECT_EQ(h.kinds[0], TOKEN_INCUCU_coincident_start);
  EXPECT_EQ(h.kinds[1], TOKEN_INCUCU_coincident_end);
  // Segments of one line that only meet end to end touch at one point.
  Ends c({4, 0, 0}, {6, 0, 0});
  Hits touch = intersect(xAxis, a.v, other, c.v);
  ASSERT_EQ(touch.count, 1);
  EXPECT_EQ(touch.kinds[0], TOKEN_INCUCU_tangent);
  // An arc lying on a full circle.
  int c2 = circle({0, 0, 0}, {0, 0, 1}, 2.0);
  int arc = trim(circle({0, 0, 0}, {0, 0, 1}, 2.0), 1.0, 2.0);
  Hits arcs = intersect(c2, nullptr, arc, nullptr);
  ASSERT_EQ(arcs.count, 2);
  EXPECT_NEAR(arcs.ta[0], 1.0, 1e-9);
  EXPECT_NEAR(arcs.ta[1], 2.0, 1e-9);
  EXPECT_EQ(arcs.kinds[0], TOKEN_INCUCU_coincident_start);
  EXPECT_EQ(arcs.kinds[1], TOKEN_INCUCU_coincident_end);
  // Two equal circles share all of their round.
  Hits whole = intersect(c2, nullptr, circle({0, 0, 0}, {0, 0, 1}, 2.0), nullptr);
  ASSERT_EQ(whole.count, 2);
  EXPECT_NEAR(whole.ta[0], 0.0, 1e-9);
  // Start and end are the same point in space, so only the parameters 0 and 2 pi show that the
  // stretch covers the full round.
  EXPECT_NEAR(whole.ta[1], 2 * kPi, 1e-9);
  EXPECT_EQ(whole.kinds[0], TOKEN_INCUCU_coincident_start);
}

TEST_F(KernelTest, CurveIntersectionRefusesBadArgumentsAndMakesNoLists) {
  int a = line({0, 0, 0}, {1, 0, 0});
  int b = line({0, 0, 0}, {0, 1, 0});
  int pts = 0, pa = 0, pb = 0, kinds = 0, count = -1, option = 0, ifail = -1;
  double badBox[6] = {1, 0, 0, 0, 1, 1};
  // The box is refused because its low x, 1, is above its high x, 0.
  INCUCU(&a, nullptr, &b, nullptr, &option, badBox, &pts, &pa, &pb, &kinds, &count, &ifail);
  EXPECT_EQ(ifail, KERR_bad_argument);
  EXPECT_EQ(pts, 0);
  // The count began at -1, so a refused call must still write zero to it.
  EXPECT_EQ(count, 0);
  int dead = line({0, 0, 0}, {1, 1, 0});
  remove(dead);
  INCUCU(&a, nullptr, &dead, nullptr, &option, nullptr, &pts, &pa, &pb, &kinds, &count, &ifail);
  EXPECT_EQ(ifail, KERR_bad_tag);
  EXPECT_EQ(kinds, 0);
  INCUCU(&a, nullptr, &b, nullptr, &option, nullptr, nullptr, &pa, &pb, &kinds, &count, &ifail);
  EXPECT_EQ(ifail, KERR_null_argument);
}

// ------------------------------------------------------------------ CLPTEN

TEST_F(KernelTest, NearestPointOnCurvesIsGlobalWithEnds) {
  int xAxis = line({0, 0, 0}, {1, 0, 0});
  int c2 = circle({0, 0, 0}, {0, 0, 1}, 2.0);
  int arc = trim(circle({0, 0, 0}, {0, 0, 1}, 2.0), 0.0, kPi / 2);
  // On the circle's axis every point of the circle is equally far, sqrt(4 + 9), and the expected
  // choice is parameter 0. For the arc, the nearest point of the full circle lies outside the
  // trim, so an end must win: (0, 2, 0) at sqrt(1 + 6.25) beats (2, 0, 0) at sqrt(9 + 0.25).
  struct Case {
    const char* name;
    int curve;
    V point, nearest;
    double t, distance;
  } cases[] = {
      {"line", xAxis, {3, 4, 0}, {3, 0, 0}, 3.0, 4.0},
      {"circle outside", c2, {0, 5, 0}, {0, 2, 0}, kPi / 2, 3.0},
      {"circle inside", c2, {-1, 0, 0}, {-2, 0, 0}, kPi, 1.0},
      {"circle axis", c2, {0, 0, 3}, {2, 0, 0}, 0.0, std::sqrt(13.0)},
      {"arc, foot beyond its end", arc, {-1, -0.5, 0}, {0, 2, 0}, kPi / 2, std::sqrt(7.25)},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    double d = -1, nearest[3] = {}, params[2] = {-1, -1};
    int entities = 0, tokens = 0, ntokens = -1, zero = 0, ifail = -1;
    CLPTEN(k.point.data(), &k.curve, &zero, &zero, &zero, &d, &entities, nearest, params,
           &tokens, &ntokens, &ifail);
    ASSERT_EQ(ifail, KERR_ok);
    EXPECT_NEAR(d, k.distance, 1e-9);
    EXPECT_NEAR_V((V{nearest[0], nearest[1], nearest[2]}), k.nearest, 1e-9);
    EXPECT_NEAR(params[0], k.t, 1e-9);
    std::vector<int> ents = ints(entities, true);
    ASSERT_EQ(ents.size(), 2u);
    // The nearest curve is the second of the two tags; the first is not compared.
    EXPECT_EQ(ents[1], k.curve);
    // Every case lies off its curve.
    EXPECT_EQ(ntokens, 1);
    EXPECT_EQ(ints(tokens), std::vector<int>{QUERY_off_entity});
  }
}

TEST_F(KernelTest, CurveIntersectionsFindEveryCrossingOfALineWithACurve) {
  // y = x^3 - x and y = x^2 - 1 over x in [-2, 2] as Bezier B-curves, against
  // the x axis as a line, a piece of it, and the same piece as a B-curve.
  const double cubic[] = {-2, -6, 0, -2.0 / 3, 26.0 / 3, 0, 2.0 / 3, -26.0 / 3, 0, 2, 6, 0};
  // Evenly spaced x poles make x = 4u - 2, so the roots -1, 0 and 1 fall at u = 1/4, 1/2 and 3/4.
  // At u = 1/4, y is (27 * -6 + 27 * 26/3 - 9 * 26/3 + 6) / 64 = 0.
  const double cubicKnots[] = {0, 0, 0, 0, 1, 1, 1, 1};
  // Here too x = 4u - 2. At u = 1/4, where x = -1, y is (9 * 3 + 6 * -5 + 3) / 16 = 0.
  const double parabola[] = {-2, 3, 0, 0, -5, 0, 2, 3, 0};
  const double parabolaKnots[] = {0, 0, 0, 1, 1, 1};
  const double axisPoles[] = {-3, 0, 0, 3, 0, 0};
  const double axisKnots[] = {0, 0, 1, 1};
  // The order is the degree plus one, and the knot array must hold order + n values: the cubic has
  // 4 + 4 = 8.
  auto bcurve = [](int order, int n, const double* poles, const double* knots) {
    int dim = 3, nprops = 0, curve = 0, ifail = -1;
    CRBSPC(&dim, &order, &n, poles, knots, &nprops, nullptr, &curve, &ifail);
    EXPECT_EQ(ifail, KERR_ok);
    return curve;
  };
  const int c = bcurve(4, 4, cubic, cubicKnots), p = bcurve(3, 3, parabola, parabolaKnots);
  const int axis = line({0, 0, 0}, {1, 0, 0});
  const int axisAsBcurve = bcurve(2, 2, axisPoles, axisKnots);
  // Reaches past both ends of the curves, which span x from -2 to 2, so cutting the axis to it
  // loses no crossing.
  const double piece[6] = {-3, 0, 0, 3, 0, 0};
  struct Case {
    const char* name;
    int a;
    const double* endsA;
    int b;
    std::vector<double> xs;  // crossings along a, as x
  } cases[] = {
      {"line, cubic", axis, nullptr, c, {-1, 0, 1}},
      {"line piece, cubic", axis, piece, c, {-1, 0, 1}},
      {"cubic, line", c, nullptr, axis, {-1, 0, 1}},
      {"line as B-curve, cubic", axisAsBcurve, nullptr, c, {-1, 0, 1}},
      {"line, parabola", axis, nullptr, p, {-1, 1}},
      {"parabola, line piece", p, nullptr, axis, {-1, 1}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    // The end points must go with the axis. When it comes first, the row's own endsA applies; when
    // a curve comes first, the axis is b and is cut to the piece.
    Hits h = k.a == axis || k.a == axisAsBcurve ? intersect(k.a, k.endsA, k.b, nullptr)
                                                : intersect(k.a, nullptr, k.b, piece);
    ASSERT_EQ(h.count, static_cast<int>(k.xs.size()));
    for (int i = 0; i < h.count; ++i) {
      EXPECT_NEAR_V(h.points[i], (V{k.xs[i], 0, 0}), 1e-7);
      EXPECT_NEAR_V(at(k.b, h.tb[i]), (V{k.xs[i], 0, 0}), 1e-7);
      // No crossing is a touch: the slopes at the roots are 2, -1 and 2 for the cubic and -2 and 2
      // for the parabola.
      EXPECT_EQ(h.kinds[i], TOKEN_INCUCU_simple);
    }
  }
}
