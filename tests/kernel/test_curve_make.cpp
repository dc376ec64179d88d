// Lines, circles, ellipses and trimmed curves: what the makers build, how
// they evaluate against closed forms, what the readers report, and how every
// maker refuses bad input.
#include "curve_helpers.h"
#include "support/kernel_fixture.h"

#include <cmath>

using namespace curvetest;
using noxtest::KernelTest;

namespace {

const double kPi = 3.14159265358979323846;

// This is |r' x r''| / |r'|^3, which does not depend on how fast the parameter runs, so
// closed-form curvatures can be compared directly. It needs both derivatives in e and a first
// derivative that is not zero. On a circle of radius r both derivatives have length r, giving r *
// r / r^3 = 1 / r.
double curvature(const Eval& e) { return norm(cross(e.d[1], e.d[2])) / std::pow(norm(e.d[1]), 3); }

}  // namespace

TEST_F(KernelTest, LineEvaluatesByDistanceFromItsRoot) {
  V root{1, 2, 3}, dir{3, 0, 4};  // not unit: the line makes it o
  int l = line(root, dir);
  EXPECT_EQ(classOf(l), PK_CLASS_line);
  // dir has length 5, so the unit direction is (3, 0, 4) / 5. With a unit direction the parameter
  // is the signed distance from the root, and the first derivative is u at every t.
  V u{0.6, 0, 0.8};
  for (double t : {-7.5, 0.0, 2.0, 1234.5}) {
    Eval e = eval(l, t);
    EXPECT_NEAR_V(e.d[0], add(root, mul(u, t)), 1e-12);
    EXPECT_NEAR_V(e.d[1], u, 1e-15);
    EXPECT_NEAR_V(e.d[2], (V{0, 0, 0}), 1e-15);
    EXPECT_NEAR(param(l, e.d[0]), t, 1e-9);
  }
  // A point off the line projects perpendicularly.
  EXPECT_NEAR(param(l, add(add(root, mul(u, 5.0)), V{0, 3, 0})), 5.0, 1e-12);

  int type = 0, ifail = -1;
  double data[KCURVE_OUTCUR_SIZE];
  OUTCUR(&l, &type, data, &ifail);
  ASSERT_EQ(ifail, KERR_ok);
  EXPECT_EQ(type, PK_CLASS_line);
  // The root must come back exactly as given, hence the zero tolerance. The direction was
  // normalised on the way in and is allowed rounding.
  EXPECT_NEAR_V((V{data[0], data[1], data[2]}), root, 0);
  EXPECT_NEAR_V((V{data[3], data[4], data[5]}), u, 1e-15);

  Range r = range(l);
  // A line is unbounded, yet it reports finite limits, symmetric about its root. Code that walks a
  // range has to expect this very long interval.
  EXPECT_EQ(r.lo, -KCURVE_line_half_range);
  EXPECT_EQ(r.hi, KCURVE_line_half_range);
  EXPECT_EQ(r.forms[0], TOKEN_FORM_not_periodic);
  EXPECT_EQ(r.forms[1], TOKEN_FORM_open);
}

TEST_F(KernelTest, CircleEvaluatesAsAngleFromItsReferenceDirection) {
  struct Case {
    V centre, normal;
    double radius;
  };
  for (const Case& c : {Case{{0, 0, 0}, {0, 0, 1}, 2.0}, Case{{1, -2, 5}, {1, 1, 1}, 0.75},
                        Case{{3, 3, 3}, {0, -1, 0}, 10.0}}) {
    int ci = circle(c.centre, c.normal, c.radius);
    EXPECT_EQ(classOf(ci), PK_CLASS_circle);
    int type = 0, ifail = -1;
    double data[KCURVE_OUTCUR_SIZE];
    OUTCUR(&ci, &type, data, &ifail);
    ASSERT_EQ(ifail, KERR_ok);
    EXPECT_EQ(type, PK_CLASS_circle);
    // The reference direction x is read back from the curve because the maker chooses it: the
    // caller gives only a normal. For a general normal the test asks only that x is a unit vector
    // in the circle's plane.
    V n{data[3], data[4], data[5]}, x{data[6], data[7], data[8]};
    EXPECT_NEAR_V((V{data[0], data[1], data[2]}), c.centre, 0);
    EXPECT_NEAR_V(n, unit(c.normal), 1e-15);
    EXPECT_NEAR(dot(n, x), 0.0, 1e-15);
    EXPECT_NEAR(norm(x), 1.0, 1e-15);
    EXPECT_EQ(data[9], c.radius);
    // n, x and y form a right-handed frame, so a growing t turns counter-clockwise about the
    // normal. Swapping the factors would reverse the expected direction of every sample.
    V y = cross(n, x);
    // The samples stay below 2 pi (about 6.283), so the parameter read back from a point must be t
    // itself and not t less a period.
    for (double t : {0.0, 0.3, kPi / 2, 2.5, 5.9}) {
      Eval e = eval(ci, t);
      V radial = add(mul(x, std::cos(t)), mul(y, std::sin(t)));
      V tangent = add(mul(x, -std::sin(t)), mul(y, std::cos(t)));
      EXPECT_NEAR_V(e.d[0], add(c.centre, mul(radial, c.radius)), 1e-12);
      EXPECT_NEAR_V(e.d[1], mul(tangent, c.radius), 1e-12);
      EXPECT_NEAR_V(e.d[2], mul(radial, -c.radius), 1e-12);
      EXPECT_NEAR(curvature(e), 1.0 / c.radius, 1e-12);
      EXPECT_NEAR(param(ci, e.d[0]), t, 1e-12);
    }
  }
  // Normal +z: parameter 0 lies along +x, counter-clockwise seen from +z.
  int ci = circle({0, 0, 0}, {0, 0, 1}, 1.0);
  // Here the choice of x is pinned down too. Other tests rely on it when they write points of a +z
  // circle as (cos t, sin t, 0).
  EXPECT_NEAR_V(at(ci, 0.0), (V{1, 0, 0}), 1e-15);
  EXPECT_NEAR_V(at(ci, kPi / 2), (V{0, 1, 0}), 1e-15);
}

TEST_F(KernelTest, FullCircleAndEllipseArePeriodicAndReportTheSeamAsStart) {
  int ci = circle({0, 0, 0}, {0, 0, 1}, 2.0);
  int el = ellipse({0, 0, 0}, {0, 0, 1}, 3.0, {1, 0, 0}, 1.0);
  for (int c : {ci, el}) {
    Range r = range(c);
    EXPECT_EQ(r.lo, 0.0);
    EXPECT_NEAR(r.hi, 2 * kPi, 1e-15);
    EXPECT_EQ(r.forms[0], TOKEN_FORM_periodic);
    EXPECT_EQ(r.forms[1], TOKEN_FORM_closed);
    EXPECT_NEAR(param(c, at(c, 0.0)), 0.0, 1e-12);
    // The points at 0 and 2 pi coincide, and the answer must be the low end. Rounding can put the
    // point at 2 pi slightly below the x axis, where a bare angle would come out close to 2 pi
    // instead of 0.
    EXPECT_NEAR(param(c, at(c, 2 * kPi)), 0.0, 1e-12);
    // The snap to 0 must stay narrow: a point 1e-3 before the seam keeps its parameter near the
    // top of the range.
    double t = param(c, at(c, 2 * kPi - 1e-3));
    EXPECT_NEAR(t, 2 * kPi - 1e-3, 1e-12);
  }
  // On the axis every point of the circle is as near as any other.
  int ifail = -1;
  double t = 0.0;
  V onAxis{0, 0, 5};
  // The reader is called directly here because the test needs its failure code. With radius 2 and
  // height 5, every point of the circle lies sqrt(29) away, so no parameter can be preferred.
  ENPAPC(&ci, onAxis.data(), &t, &ifail);
  EXPECT_EQ(ifail, KERR_geometry_failure);
}

TEST_F(KernelTest, EllipseEvaluatesOnItsAxesWithTheExpectedCurvature) {
  V c{1, 2, 3}, n{0, 0, 1}, major = unit({1, 1, 0});
  // The minor direction is never passed to the maker. It follows from the normal and the major
  // direction, and this order of the factors fixes which way the ellipse runs.
  V minor = cross(n, major);
  const double R = 3.0, r = 1.0;
  int el = ellipse(c, n, R, {2, 2, 0.5}, r);  // the major direction's z part does not count
  EXPECT_EQ(classOf(el), PK_CLASS_ellipse);
  int type = 0, ifail = -1;
  double data[KCURVE_OUTCUR_SIZE];
  OUTCUR(&el, &type, data, &ifail);
  ASSERT_EQ(ifail, KERR_ok);
  EXPECT_EQ(type, PK_CLASS_ellipse);
  EXPECT_NEAR_V((V{data[6], data[7], data[8]}), major, 1e-15);
  EXPECT_NEAR_V((V{data[9], data[10], data[11]}), minor, 1e-15);
  EXPECT_EQ(data[12], R);
  EXPECT_EQ(data[13], r);
  for (double t : {0.0, 0.7, kPi / 2, 3.0, 4.4, 6.2}) {
    Eval e = eval(el, t);
    EXPECT_NEAR_V(e.d[0], add(c, add(mul(major, R * std::cos(t)), mul(minor, r * std::sin(t)))),
                  1e-12);
    EXPECT_NEAR_V(e.d[1], add(mul(major, -R * std::sin(t)), mul(minor, r * std::cos(t))), 1e-12);
    EXPECT_NEAR(param(el, e.d[0]), t, 1e-12);
  }
  // At the end of the major axis the speed is r and the second derivative has length R, so the
  // curvature is R * r / r^3 = 3. At the end of the minor axis the roles swap, which gives 1 / 9.
  EXPECT_NEAR(curvature(eval(el, 0.0)), R / (r * r), 1e-12);
  EXPECT_NEAR(curvature(eval(el, kPi / 2)), r / (R * R), 1e-12);
  // A point off the ellipse projects onto its nearest point: the chord to it
  // is normal to the curve there.
  V q = add(at(el, 1.1), V{0.2, -0.4, 0.7});
  double u = param(el, q);
  Eval e = eval(el, u, 1);
  // The right angle alone would also hold at the farthest point of the ellipse. The distance check
  // after it rules that out: the answer may not be farther from q than the point at 1.1 from which
  // q was offset.
  EXPECT_NEAR(dot(sub(e.d[0], q), e.d[1]), 0.0, 1e-10);
  EXPECT_LT(dist(e.d[0], q), dist(at(el, 1.1), q) + 1e-12);
}

TEST_F(KernelTest, TrimmedArcAcrossTheSeamRunsForwardFromItsStart) {
  const double r = 2.0;
  int ci = circle({0, 0, 0}, {0, 0, 1}, r);
  int arc = trim(ci, 1.5 * kPi, 0.5 * kPi);  // t0 > t1: across the seam
  EXPECT_EQ(classOf(arc), PK_CLASS_trcurve);
  Trimmed d = trimmedData(arc);
  EXPECT_EQ(d.base, ci);
  EXPECT_NEAR(d.t0, 1.5 * kPi, 1e-15);
  // The end is stored one period up, 0.5 pi + 2 pi, so t0 < t1 holds even across the seam and the
  // piece spans pi. The stored value is therefore not the t1 that was passed in.
  EXPECT_NEAR(d.t1, 2.5 * kPi, 1e-15);
  EXPECT_NEAR_V(d.start, (V{0, -r, 0}), 1e-12);
  EXPECT_NEAR_V(d.end, (V{0, r, 0}), 1e-12);
  Range rg = range(arc);
  EXPECT_EQ(rg.lo, d.t0);
  EXPECT_EQ(rg.hi, d.t1);
  EXPECT_EQ(rg.forms[0], TOKEN_FORM_not_periodic);
  EXPECT_EQ(rg.forms[1], TOKEN_FORM_open);
  // Its middle is the seam point of the circle, at base parameter 2 pi.
  Eval mid = eval(arc, 2 * kPi);
  EXPECT_NEAR_V(mid.d[0], (V{r, 0, 0}), 1e-12);
  EXPECT_NEAR_V(mid.d[1], (V{0, r, 0}), 1e-12);
  // Parameters of its points increase along it, past the seam too.
  EXPECT_NEAR(param(arc, at(ci, 0.25)), 2 * kPi + 0.25, 1e-12);
  // This point comes before the seam and already lies between 1.5 pi and 2.5 pi, so no period is
  // added, unlike the point at 0.25.
  EXPECT_NEAR(param(arc, at(ci, 1.6 * kPi)), 1.6 * kPi, 1e-12);
  // A point off the piece answers its nearest end.
  EXPECT_NEAR(param(arc, at(ci, kPi - 0.1)), 2.5 * kPi, 1e-12);
  // From pi + 0.1 the start is about 1.47 radians away and the end about 1.67, so the start wins.
  // For pi - 0.1 it is the other way round, and the end is reported as 2.5 pi, on the arc's own
  // range.
  EXPECT_NEAR(param(arc, at(ci, kPi + 0.1)), 1.5 * kPi, 1e-12);

  int type = 0, ifail = -1;
  double data[KCURVE_OUTCUR_SIZE];
  OUTCUR(&arc, &type, data, &ifail);
  EXPECT_EQ(type, PK_CLASS_trcurve);
}

TEST_F(KernelTest, TrimmingKeepsGivenParametersAndNeverNestsTrimmedCurves) {
  int ci = circle({0, 0, 0}, {0, 0, 1}, 1.0);
  struct Case {
    double t0, t1, lo, hi;
  };
  // t1 is moved up by whole periods until it passes t0; t0 stays.
  for (const Case& c : {Case{0.5, 2.0, 0.5, 2.0}, Case{6.0, 0.5, 6.0, 0.5 + 2 * kPi},
                        Case{0.0, -0.5, 0.0, 2 * kPi - 0.5}, Case{0.0, 2 * kPi, 0.0, 2 * kPi},
                        Case{1.0, 1.0 - 4 * kPi - 0.25, 1.0, 1.0 + 2 * kPi - 0.25}}) {
    // In the last case t1 is about -11.82. Two periods bring it to 0.75, still below t0 = 1, so a
    // third is needed and hi is about 7.03. A t1 of exactly one period above t0 is left alone.
    int arc = trim(ci, c.t0, c.t1);
    Trimmed d = trimmedData(arc);
    EXPECT_NEAR(d.t0, c.lo, 1e-14);
    EXPECT_NEAR(d.t1, c.hi, 1e-12);
    EXPECT_NEAR_V(d.start, at(ci, c.t0), 1e-12);
    // The end is compared at the t1 that was passed in, not the shifted one: whole periods change
    // the parameter but not the point.
    EXPECT_NEAR_V(d.end, at(ci, c.t1), 1e-12);
  }
  // A whole turn as a trimmed curve is closed but not periodic.
  Range whole = range(trim(ci, 0.0, 2 * kPi));
  EXPECT_EQ(whole.forms[0], TOKEN_FORM_not_periodic);
  EXPECT_EQ(whole.forms[1], TOKEN_FORM_closed);

  // Trimming a trimmed curve trims its base.
  int arc = trim(ci, 1.0, 3.0);
  // The limits 1.5 and 2.0 are parameters of the circle, since a trimmed curve keeps the
  // parameters of its base.
  int inner = trim(arc, 1.5, 2.0);
  EXPECT_EQ(trimmedData(inner).base, ci);

  // A line trims in either sign of parameter.
  int l = line({0, 0, 0}, {1, 0, 0});
  // A line has no period to add, so t1 must already be above t0. The same call with the limits in
  // falling order is refused in the next test.
  Trimmed seg = trimmedData(trim(l, -2.0, 3.0));
  EXPECT_NEAR_V(seg.start, (V{-2, 0, 0}), 0);
  EXPECT_NEAR_V(seg.end, (V{3, 0, 0}), 0);
}

TEST_F(KernelTest, MakersRefuseBadInputWithACodeAndMakeNothing) {
  const V o{0, 0, 0}, z{0, 0, 1}, x{1, 0, 0}, zero{0, 0, 0}, nan{NAN, 0, 0};
  int l = line(o, x);
  int ci = circle(o, z, 1.0);
  int pt = 0, tf = 0, ifail = -1;
  CRCAPO(o.data(), &pt, &ifail);
  const double identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  tf = transf(identity);
  int dead = line(o, z);
  remove(dead);

  // Tag and code start at -1, so a maker that returns without writing them is caught: a refusal
  // must set the tag to 0 as well as give a code. These helpers run while the table below is being
  // filled, before the codes are compared.
  auto lineOf = [](const V& r, const V& d) {
    int tag = -1, f = -1;
    CRLICU(r.data(), d.data(), &tag, &f);
    EXPECT_EQ(tag, 0);
    return f;
  };
  auto circleOf = [](const V& c, const V& n, double r) {
    int tag = -1, f = -1;
    CRCICU(c.data(), n.data(), &r, &tag, &f);
    EXPECT_EQ(tag, 0);
    return f;
  };
  auto ellipseOf = [&o](const V& n, double R, const V& d, double r) {
    int tag = -1, f = -1;
    CRELCU(o.data(), n.data(), &R, d.data(), &r, &tag, &f);
    EXPECT_EQ(tag, 0);
    return f;
  };
  auto trimOf = [](int c, double t0, double t1) {
    int tag = -1, f = -1;
    CRTRCU(&c, &t0, &t1, &tag, &f);
    EXPECT_EQ(tag, 0);
    return f;
  };
  struct Case {
    const char* what;
    int code, expected;
  };
  // Limits that are equal or whole turns apart meet at one point and are refused, although 0 to 2
  // pi is accepted as a full turn. The limit 7.0 fails because it exceeds the period of about
  // 6.283. A direction of length 1e-13 counts as zero.
  const Case cases[] = {
      {"line: zero direction", lineOf(o, zero), KERR_bad_argument},
      {"line: tiny direction", lineOf(o, V{1e-13, 0, 0}), KERR_bad_argument},
      {"line: root not finite", lineOf(nan, x), KERR_bad_argument},
      {"circle: negative radius", circleOf(o, z, -1.0), KERR_bad_argument},
      {"circle: zero radius", circleOf(o, z, 0.0), KERR_bad_argument},
      {"circle: radius not finite", circleOf(o, z, INFINITY), KERR_bad_argument},
      {"circle: zero normal", circleOf(o, zero, 1.0), KERR_bad_argument},
      {"ellipse: minor above major", ellipseOf(z, 1.0, x, 2.0), KERR_bad_argument},
      {"ellipse: zero minor", ellipseOf(z, 1.0, x, 0.0), KERR_bad_argument},
      {"ellipse: major along normal", ellipseOf(z, 2.0, V{0, 0, 3}, 1.0), KERR_bad_argument},
      {"ellipse: zero normal", ellipseOf(zero, 2.0, x, 1.0), KERR_bad_argument},
      {"trim: t0 == t1", trimOf(ci, 1.0, 1.0), KERR_bad_argument},
      {"trim: whole turns apart", trimOf(ci, 1.0, 1.0 - 2 * kPi), KERR_bad_argument},
      {"trim: beyond a period", trimOf(ci, 0.0, 7.0), KERR_bad_argument},
      {"trim: line backwards", trimOf(l, 2.0, 1.0), KERR_bad_argument},
      {"trim: not finite", trimOf(l, 0.0, NAN), KERR_bad_argument},
      {"trim: dead curve", trimOf(dead, 0.0, 1.0), KERR_bad_tag},
      {"trim: null tag", trimOf(0, 0.0, 1.0), KERR_bad_tag},
      {"trim: a point", trimOf(pt, 0.0, 1.0), KERR_wrong_class},
      {"trim: a transform", trimOf(tf, 0.0, 1.0), KERR_wrong_class},
  };
  for (const Case& c : cases) EXPECT_EQ(c.code, c.expected) << c.what;

  // Null arguments.
  int out = -1;
  double r = 1.0;
  CRCICU(o.data(), nullptr, &r, &out, &ifail);
  EXPECT_EQ(ifail, KERR_null_argument);
  // Even when an argument is null, the output tag is cleared as long as there is somewhere to
  // write it. In the last call the tag pointer itself is null, so only the code can report the
  // refusal.
  EXPECT_EQ(out, 0);
  CRTRCU(&ci, nullptr, &r, &out, &ifail);
  EXPECT_EQ(ifail, KERR_null_argument);
  CRLICU(o.data(), x.data(), nullptr, &ifail);
  EXPECT_EQ(ifail, KERR_null_argument);
  // The curves the refusals were given stay as they were.
  EXPECT_TRUE(alive(ci));
  EXPECT_TRUE(alive(l));
}

TEST_F(KernelTest, CurveReadersRefuseWhatIsNotTheirs) {
  int l = line({0, 0, 0}, {1, 0, 0});
  int dead = line({0, 0, 0}, {0, 1, 0});
  remove(dead);
  int pt = 0, ifail = -1;
  double xyz[3] = {1, 2, 3};
  CRCAPO(xyz, &pt, &ifail);

  int base = -1;
  double s[3], e[3], p[2];
  // The line is alive but not trimmed, so this is a wrong class and not a bad tag. The base starts
  // at -1 to show that the refusal resets it to 0.
  OUTRCU(&l, &base, s, e, p, &ifail);
  EXPECT_EQ(ifail, KERR_wrong_class);
  EXPECT_EQ(base, 0);
  double range[2], t = 0, values[12];
  int forms[2], further = -1, n = 4, type = 0;
  ENCUPA(&dead, range, forms, &further, &ifail);
  EXPECT_EQ(ifail, KERR_bad_tag);
  ENCUPA(&pt, range, forms, &further, &ifail);
  EXPECT_EQ(ifail, KERR_wrong_class);
  // The line and the parameter 0 are both valid here, so the refusal comes from n = 4 alone.
  ENPOPC(&l, &t, &n, values, &ifail);
  EXPECT_EQ(ifail, KERR_bad_argument);
  double data[KCURVE_OUTCUR_SIZE];
  OUTCUR(&pt, &type, data, &ifail);
  EXPECT_EQ(ifail, KERR_wrong_class);
  ENPAPC(&dead, xyz, &t, &ifail);
  EXPECT_EQ(ifail, KERR_bad_tag);
}
