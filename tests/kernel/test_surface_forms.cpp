// The forms ENSUPA reports for each parameter of a surface (periodic,
// closed, singular ends, angle), checked against the surface's own points:
// a singular end is one point, an ordinary end is not, a closed parameter
// meets itself.
#include "curve_helpers.h"
#include "surface_helpers.h"
#include "support/kernel_fixture.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

using namespace curvetest;
using namespace surftest;
using noxtest::KernelTest;

namespace {

const double kPi = 3.14159265358979323846;

struct Params {
  double range[2][2];
  int forms[2];
  std::vector<int> tokens[2];
};

std::vector<int> ints(int list, int n) {
  std::vector<int> v(static_cast<std::size_t>(n));
  int one = 1, ifail = -1;
  if (n > 0) GTINLI(&list, &one, &n, v.data(), &ifail);
  return v;
}

Params params(int s) {
  Params p{};
  int lists[2] = {-1, -1}, counts[2] = {-1, -1}, ifail = -1;
  ENSUPA(&s, p.range[0], p.range[1], p.forms, &lists[0], &counts[0], &lists[1], &counts[1],
         &ifail);
  EXPECT_EQ(ifail, KERR_ok);
  for (int d = 0; d < 2; ++d) {
    int n = 0;
    COLIST(&lists[d], &n, &ifail);
    EXPECT_EQ(n, counts[d]);
    p.tokens[d] = ints(lists[d], counts[d]);
    DELENT(&lists[d], &ifail);
    EXPECT_EQ(ifail, KERR_ok);
  }
  return p;
}

V pointAt(int s, double u, double v) {
  double p[3] = {0, 0, 0};
  int zero = 0, ifail = -1;
  ENPOPS(&s, &u, &v, &zero, &zero, &zero, p, nullptr, &ifail);
  EXPECT_EQ(ifail, KERR_ok);
  return {p[0], p[1], p[2]};
}

// Points of the iso-curve of parameter dir at t across the other range.
std::vector<V> iso(int s, const Params& p, int dir, double t) {
  std::vector<V> pts;
  const double w0 = p.range[1 - dir][0], w1 = p.range[1 - dir][1];
  for (int k = 0; k <= 16; ++k) {
    const double w = w0 + (w1 - w0) * k / 16.0;
    pts.push_back(dir == 0 ? pointAt(s, t, w) : pointAt(s, w, t));
  }
  return pts;
}

int revolved(int profile, const V& p, const V& axis) {
  int list = 0, ifail = -1, type = LIST_TYPE_real, tag = 0;
  CRLIST(&type, &list, &ifail);
  int tokens[1] = {KSURF_REV_full}, n = 1;
  CRRVSU(&profile, p.data(), axis.data(), &n, tokens, &list, &tag, &ifail);
  EXPECT_EQ(ifail, KERR_ok);
  DELENT(&list, &ifail);
  return tag;
}

// A biquadratic B-surface over [0, 1]^2 from 3 x 3 poles (u fastest).
int bsurface(const std::vector<V>& poles) {
  std::vector<double> coords;
  for (const V& p : poles) coords.insert(coords.end(), p.begin(), p.end());
  const std::vector<double> knots = {0, 0, 0, 1, 1, 1};
  int dim = 3, order = 3, n = 3, np = 0, props[1] = {0}, tag = 0, ifail = -1;
  CRBSPS(&dim, &order, &order, &n, &n, coords.data(), knots.data(), knots.data(), &np, props,
         &tag, &ifail);
  EXPECT_EQ(ifail, KERR_ok);
  return tag;
}

const int P = TOKEN_FORM_periodic, N = TOKEN_FORM_not_periodic, C = TOKEN_FORM_closed,
          O = TOKEN_FORM_open, S = TOKEN_END_singular, B = TOKEN_END_boundary,
          A = TOKEN_FORM_angle;

struct Case {
  std::string name;
  std::function<int()> make;
  std::vector<int> u, v;
  // Where the singular ends are, in the order (u low, u high, v low, v high).
  std::vector<V> singularPoints;
};

std::vector<Case> cases() {
  const V z{0, 0, 1};
  const double apex = 1 / std::tan(0.5);
  return {
      {"plane", [] {
         int t = 0, f = -1;
         double r[3] = {0, 0, 0}, n[3] = {0, 0, 1};
         CRPLSU(r, n, &t, &f);
         return t;
       },
       {N, O, B, B}, {N, O, B, B}, {}},
      {"cylinder", [] {
         int t = 0, f = -1;
         double p[3] = {0, 0, 0}, a[3] = {0, 0, 1}, r = 2;
         CRCYSU(p, a, &r, &t, &f);
         return t;
       },
       {P, C, B, B, A}, {N, O, B, B}, {}},
      {"sphere", [] { return sphere({1, 2, 3}, 2); }, {P, C, B, B, A}, {N, O, S, S},
       {{1, 2, 1}, {1, 2, 5}}},
      {"offset sphere", [] {
         int base = sphere({0, 0, 0}, 1), t = 0, f = -1;
         double d = 0.5;
         CROFSU(&base, &d, &t, &f);
         return t;
       },
       {P, C, B, B, A}, {N, O, S, S}, {{0, 0, -1.5}, {0, 0, 1.5}}},
      {"cone", [=] { return cone({0, 0, 0}, z, 1, 0.5); }, {P, C, B, B, A}, {N, O, S, B},
       {{0, 0, -apex}}},
      {"reflected cone", [=] {
         int s = cone({0, 0, 0}, z, 1, 0.5);
         const double m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, -1, 0, 0, 0, 0, 1};
         int t = transf(m);
         apply(s, t);
         remove(t);
         return s;
       },
       {P, C, B, B, A}, {N, O, S, B}, {{0, 0, apex}}},
      {"torus", [=] { return torus({0, 0, 0}, z, 3, 1); }, {P, C, B, B, A}, {P, C, B, B, A}, {}},
      // Touching its axis at one point inside the v range, not at an end.
      {"horn torus", [=] { return torus({0, 0, 0}, z, 2, 2); }, {P, C, B, B, A},
       {P, C, B, B, A}, {}},
      {"extruded circle", [=] {
         int c = circle({0, 0, 0}, z, 1), t = 0, f = -1, flag = 0;
         double d[3] = {0, 0, 1};
         CREXSU(&c, d, &flag, &t, &f);
         remove(c);
         return t;
       },
       {P, C, B, B, A}, {N, O, B, B}, {}},
      // A segment from a point of the axis, turned: a cone of its own.
      {"revolved segment from the axis", [=] {
         int l = line({0, 0, 0}, unit({1, 0, 1}));
         int seg = trim(l, 0, 2);
         int s = revolved(seg, {0, 0, 0}, z);
         remove(seg);
         return s;
       },
       {P, C, B, B, A}, {N, O, S, B}, {{0, 0, 0}}},
      {"revolved circle", [=] {
         int c = circle({3, 0, 0}, {0, 1, 0}, 1);
         int s = revolved(c, {0, 0, 0}, z);
         remove(c);
         return s;
       },
       {P, C, B, B, A}, {P, C, B, B, A}, {}},
      // The first row across u (the poles at u low) drawn into one point.
      {"B-surface with u low collapsed", [] {
         return bsurface({{0, 0, 0}, {1, 0, 0}, {2, 0, 0},
                          {0, 0, 0}, {1, 1, 0.5}, {2, 1, 0},
                          {0, 0, 0}, {1, 2, 0}, {2, 2, 0}});
       },
       {N, O, S, B}, {N, O, B, B}, {{0, 0, 0}}},
      {"B-surface with both v ends collapsed", [] {
         return bsurface({{1, 1, -1}, {1, 1, -1}, {1, 1, -1},
                          {0, 0, 0}, {1, 2, 0}, {2, 0, 0},
                          {1, 1, 1}, {1, 1, 1}, {1, 1, 1}});
       },
       {N, O, B, B}, {N, O, S, S}, {{1, 1, -1}, {1, 1, 1}}},
      // The last column of poles repeats the first: closed, not periodic.
      {"B-surface closed in u", [] {
         return bsurface({{1, 0, 0}, {-1, 2, 0}, {1, 0, 0},
                          {1, 0, 1}, {-1, -2, 1}, {1, 0, 1},
                          {1, 0, 2}, {-1, 2, 2}, {1, 0, 2}});
       },
       {N, C, B, B}, {N, O, B, B}, {}},
  };
}

}  // namespace

TEST_F(KernelTest, SurfaceParameterFormsMatchTheSurfacesPoints) {
  for (const Case& c : cases()) {
    SCOPED_TRACE(c.name);
    const int s = c.make();
    ASSERT_NE(s, 0);
    const Params p = params(s);
    EXPECT_EQ(p.tokens[0], c.u);
    EXPECT_EQ(p.tokens[1], c.v);
    EXPECT_EQ(p.forms[0], c.u[0]);
    EXPECT_EQ(p.forms[1], c.v[0]);
    std::size_t nextSingular = 0;
    for (int dir = 0; dir < 2; ++dir) {
      const std::vector<int>& t = p.tokens[dir];
      if (t.size() < 4) continue;
      const std::vector<V> low = iso(s, p, dir, p.range[dir][0]);
      const std::vector<V> high = iso(s, p, dir, p.range[dir][1]);
      // Closed: the two end iso-curves are the same curve.
      double gap = 0.0;
      for (std::size_t k = 0; k < low.size(); ++k) gap = std::max(gap, dist(low[k], high[k]));
      if (t[1] == C) {
        EXPECT_LT(gap, 1e-9) << "dir " << dir;
      } else {
        EXPECT_GT(gap, 1e-3) << "dir " << dir;
      }
      for (int end = 0; end < 2; ++end) {
        const std::vector<V>& pts = end == 0 ? low : high;
        double spread = 0.0;
        for (const V& q : pts) spread = std::max(spread, dist(q, pts[0]));
        if (t[2 + end] == S) {
          EXPECT_LT(spread, 1e-9) << "dir " << dir << " end " << end;
          ASSERT_LT(nextSingular, c.singularPoints.size());
          EXPECT_LT(dist(pts[0], c.singularPoints[nextSingular++]), 1e-9)
              << "dir " << dir << " end " << end;
        } else {
          EXPECT_GT(spread, 1e-3) << "dir " << dir << " end " << end;
        }
      }
    }
    EXPECT_EQ(nextSingular, c.singularPoints.size());
  }
}

// The library's readers take a full turn of an angle from the span: the
// angle token goes with an angle range of 2 pi.
TEST_F(KernelTest, AngleParametersSpanAFullTurnWhenPeriodic) {
  for (const Case& c : cases()) {
    SCOPED_TRACE(c.name);
    const Params p = params(c.make());
    for (int dir = 0; dir < 2; ++dir) {
      const std::vector<int>& t = p.tokens[dir];
      if (t.size() == 5 && t[0] == P) {
        EXPECT_NEAR(p.range[dir][1] - p.range[dir][0], 2 * kPi, 1e-12);
      }
    }
  }
}

TEST_F(KernelTest, SurfaceFormsMakeListsTheCallerOwns) {
  int s = sphere({0, 0, 0}, 1);
  double u[2], v[2];
  int forms[2], ul = 0, vl = 0, nu = 0, nv = 0, ifail = -1;
  ENSUPA(&s, u, v, forms, &ul, &nu, &vl, &nv, &ifail);
  ASSERT_EQ(ifail, KERR_ok);
  EXPECT_EQ(classOf(ul), PK_CLASS_list);
  EXPECT_EQ(classOf(vl), PK_CLASS_list);
  DELENT(&ul, &ifail);
  DELENT(&vl, &ifail);
  // A bad tag makes no list.
  int bad = 999999;
  ul = vl = -1;
  ENSUPA(&bad, u, v, forms, &ul, &nu, &vl, &nv, &ifail);
  EXPECT_EQ(ifail, KERR_bad_tag);
  EXPECT_EQ(ul, 0);
  EXPECT_EQ(vl, 0);
}
