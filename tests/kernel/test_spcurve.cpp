// SP-curves through the kernel: made from parameter-space data or fitted to
// 3D curves, read as curves like any other, and sheets bounded by loops of
// them.
#include "curve_helpers.h"
#include "surface_helpers.h"
#include "support/kernel_fixture.h"
#include "support/kernel_lists.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using noxtest::KernelTest;
using curvetest::V;

namespace {

const double kPi = std::acos(-1.0);

struct UvData {
  int dim = 2, order = 2, count = 0, periodic = 0;
  std::vector<double> coords, knots;
};

// The SP-curves CRSPCU makes from the data (the list they come in deleted).
std::vector<int> make(int surface, const UvData& d, int split, int* ifail) {
  int list = -1, n = -1;
  CRSPCU(&surface, &d.dim, &d.order, &d.count, d.coords.data(), d.knots.data(), &d.periodic,
         &split, &list, &n, ifail);
  std::vector<int> tags(static_cast<std::size_t>(n > 0 ? n : 0));
  int one = 1, unused = 0;
  if (n > 0) GTTGLI(&list, &one, &n, tags.data(), &unused);
  if (list) DELENT(&list, &unused);
  return tags;
}

int makeOne(int surface, const UvData& d) {
  int ifail = -1;
  std::vector<int> tags = make(surface, d, 0, &ifail);
  EXPECT_EQ(ifail, KERR_ok);
  EXPECT_EQ(tags.size(), 1u);
  return tags.empty() ? 0 : tags[0];
}

UvData uvLine(double u0, double v0, double u1, double v1) {
  UvData d;
  d.count = 2;
  d.coords = {u0, v0, u1, v1};
  d.knots = {0, 0, 1, 1};
  return d;
}

// A whole circle of parameter space as nine rational quadratic poles: at
// the knots 0, 1/4, 1/2 and 3/4 it passes (cu + r, cv), (cu, cv + r),
// (cu - r, cv) and (cu, cv - r).
UvData uvCircle(double cu, double cv, double r) {
  UvData d;
  d.dim = 3;
  d.order = 3;
  d.count = 9;
  const double w = std::sqrt(0.5);
  const double p[9][3] = {{1, 0, 1}, {1, 1, w},   {0, 1, 1},   {-1, 1, w}, {-1, 0, 1},
                          {-1, -1, w}, {0, -1, 1}, {1, -1, w}, {1, 0, 1}};
  for (const auto& q : p) {
    d.coords.push_back(cu + r * q[0]);
    d.coords.push_back(cv + r * q[1]);
    d.coords.push_back(q[2]);
  }
  d.knots = {0, 0, 0, 0.25, 0.25, 0.5, 0.5, 0.75, 0.75, 1, 1, 1};
  return d;
}

V at(int curve, double t) {
  V p{0, 0, 0};
  int zero = 0, ifail = -1;
  ENPOPC(&curve, &t, &zero, p.data(), &ifail);
  EXPECT_EQ(ifail, KERR_ok);
  return p;
}

std::array<double, 2> range(int curve) {
  double r[2] = {0, 0};
  int forms[2] = {0, 0}, further = -1, ifail = -1;
  ENCUPA(&curve, r, forms, &further, &ifail);
  EXPECT_EQ(ifail, KERR_ok);
  return {r[0], r[1]};
}

int classOf(int tag) {
  PK_CLASS_t c = 0;
  PK_ENTITY_ask_class(tag, &c);
  return c;
}

double area(int body) {
  int amount = 0, nopts = 0, ifail = -1;
  double acc = 0.999999;
  MASSPR(&body, &nopts, nullptr, &acc, nullptr, &amount, nullptr, nullptr, nullptr, &ifail);
  EXPECT_EQ(ifail, KERR_ok);
  std::vector<double> v = noxtest::takeReals(amount);
  return v.empty() ? -1.0 : v[0];
}

}  // namespace

TEST_F(KernelTest, SpcurveOnCylinderIsTheCylindersPointsAlongIt) {
  const int cyl = surftest::cylinder({0, 0, 0}, {0, 0, 1}, 2.0);
  // A circle of the cylinder's (u, v): its points are the cylinder's at the
  // four known parameter points, and every point is at the radius.
  const int c = makeOne(cyl, uvCircle(1.0, 3.0, 0.5));
  EXPECT_EQ(classOf(c), PK_CLASS_spcurve);
  const double known[4][3] = {{0.0, 1.5, 3.0}, {0.25, 1.0, 3.5}, {0.5, 0.5, 3.0}, {0.75, 1.0, 2.5}};
  for (const auto& k : known) {
    const V p = at(c, k[0]);
    EXPECT_NEAR(curvetest::dist(p, {2 * std::cos(k[1]), 2 * std::sin(k[1]), k[2]}), 0.0, 1e-6);
  }
  for (int i = 0; i <= 20; ++i) {
    const V p = at(c, i / 20.0);
    EXPECT_NEAR(std::hypot(p[0], p[1]), 2.0, 1e-6);
  }
  // The generic readers: range, projection, trimming, copy, deletion.
  const auto r = range(c);
  EXPECT_NEAR(r[0], 0.0, 1e-12);
  EXPECT_NEAR(r[1], 1.0, 1e-12);
  const V q = at(c, 0.3);
  double t = -1;
  int ifail = -1;
  ENPAPC(&c, q.data(), &t, &ifail);
  EXPECT_EQ(ifail, KERR_ok);
  EXPECT_NEAR(t, 0.3, 1e-6);
  double t0 = 0.25, t1 = 0.5;
  int piece = 0;
  CRTRCU(&c, &t0, &t1, &piece, &ifail);
  ASSERT_EQ(ifail, KERR_ok);
  EXPECT_NEAR(curvetest::dist(at(piece, 0.4), at(c, 0.4)), 0.0, 1e-12);
  int copy = 0;
  COPYEN(&piece, &copy, &ifail);
  ASSERT_EQ(ifail, KERR_ok);
  int base = 0;
  double ends[6], params[2];
  OUTRCU(&copy, &base, ends, ends + 3, params, &ifail);
  ASSERT_EQ(ifail, KERR_ok);
  EXPECT_EQ(classOf(base), PK_CLASS_spcurve);  // the copy's base is an SP-curve too
  EXPECT_NE(base, c);
  // The SP-curve has the surface's geometry of its own: it lives on when
  // the surface entity goes.
  DELENT(&cyl, &ifail);
  EXPECT_NEAR(std::hypot(at(c, 0.6)[0], at(c, 0.6)[1]), 2.0, 1e-6);
  const int before = noxtest::liveEntities();
  DELENT(&copy, &ifail);
  EXPECT_EQ(ifail, KERR_ok);
  EXPECT_EQ(noxtest::liveEntities(), before - 2);  // the piece and its private base
}

TEST_F(KernelTest, SpcurveDataReadBackAsGiven) {
  const int pl = surftest::plane({0, 0, 0}, {0, 0, 1});
  const std::vector<UvData> cases = {uvLine(0.5, -1, 2, 3), uvCircle(1, 1, 2)};
  for (const UvData& d : cases) {
    const int c = makeOne(pl, d);
    int coords = 0, knots = 0, dim = 0, order = 0, count = 0, periodic = -1, ifail = -1;
    OUSPCU(&c, &coords, &dim, &order, &count, &knots, &periodic, &ifail);
    ASSERT_EQ(ifail, KERR_ok);
    EXPECT_EQ(dim, d.dim);
    EXPECT_EQ(order, d.order);
    EXPECT_EQ(count, d.count);
    EXPECT_EQ(periodic, 0);
    const std::vector<double> cs = noxtest::takeReals(coords), ks = noxtest::takeReals(knots);
    ASSERT_EQ(cs.size(), d.coords.size());
    ASSERT_EQ(ks.size(), d.knots.size());
    for (std::size_t i = 0; i < cs.size(); ++i) EXPECT_NEAR(cs[i], d.coords[i], 1e-12);
    for (std::size_t i = 0; i < ks.size(); ++i) EXPECT_NEAR(ks[i], d.knots[i], 1e-12);
  }
  // On a plane the points are the plane's exactly: (u, v) = (x, y) here.
  const int c = makeOne(pl, uvLine(0.5, -1, 2, 3));
  EXPECT_NEAR(curvetest::dist(at(c, 0.5), {1.25, 1.0, 0.0}), 0.0, 1e-12);
}

TEST_F(KernelTest, SpcurveWithACornerSplitsThereOnlyWhenAsked) {
  const int pl = surftest::plane({0, 0, 0}, {0, 0, 1});
  UvData corner;
  corner.count = 3;
  corner.coords = {0, 0, 1, 0, 1, 1};
  corner.knots = {0, 0, 1, 2, 2};
  int ifail = -1;
  const std::vector<int> pieces = make(pl, corner, 1, &ifail);
  ASSERT_EQ(ifail, KERR_ok);
  ASSERT_EQ(pieces.size(), 2u);
  EXPECT_NEAR(curvetest::dist(at(pieces[0], range(pieces[0])[1]), {1, 0, 0}), 0.0, 1e-12);
  EXPECT_NEAR(curvetest::dist(at(pieces[1], range(pieces[1])[0]), {1, 0, 0}), 0.0, 1e-12);
  EXPECT_EQ(make(pl, corner, 0, &ifail).size(), 1u);
}

TEST_F(KernelTest, SpcurveMakersRefuseWhatIsNoCurve) {
  const int pl = surftest::plane({0, 0, 0}, {0, 0, 1});
  const int line = curvetest::line({0, 0, 0}, {1, 0, 0});
  UvData flat = uvLine(0, 0, 1, 1);
  flat.dim = 4;
  UvData backwards = uvLine(0, 0, 1, 1);
  backwards.knots = {1, 1, 0, 0};
  UvData notFinite = uvLine(0, 0, NAN, 1);
  struct Case {
    const char* name;
    int surface;
    UvData data;
    int code;
  } cases[] = {{"dimension 4", pl, flat, KERR_bad_argument},
               {"decreasing knots", pl, backwards, KERR_bad_argument},
               {"value not finite", pl, notFinite, KERR_bad_argument},
               {"a line for a surface", line, uvLine(0, 0, 1, 1), KERR_wrong_class}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int before = noxtest::liveEntities();
    int ifail = -1;
    EXPECT_TRUE(make(c.surface, c.data, 0, &ifail).empty());
    EXPECT_EQ(ifail, c.code);
    EXPECT_EQ(noxtest::liveEntities(), before);
  }
  int coords = -1, knots = -1, dim = 0, order = 0, count = 0, periodic = 0, ifail = -1;
  OUSPCU(&line, &coords, &dim, &order, &count, &knots, &periodic, &ifail);
  EXPECT_EQ(ifail, KERR_wrong_class);
  EXPECT_EQ(coords, 0);
  EXPECT_EQ(knots, 0);
}

namespace {

// CRSPTC of the curve on the surface, the SP-curves it makes.
std::vector<int> fit(int surface, int curve, double tol, int check, int* ifail) {
  int list = -1, n = -1, split = 1;
  CRSPTC(&surface, &curve, &tol, &split, &check, &list, &n, ifail);
  std::vector<int> tags(static_cast<std::size_t>(n > 0 ? n : 0));
  int one = 1, unused = 0;
  if (n > 0) GTTGLI(&list, &one, &n, tags.data(), &unused);
  if (list) DELENT(&list, &unused);
  return tags;
}

int segment(const V& a, const V& b) {
  const int line = curvetest::line(a, curvetest::sub(b, a));
  double t0 = 0.0, t1 = curvetest::dist(a, b);
  int piece = 0, ifail = -1;
  CRTRCU(&line, &t0, &t1, &piece, &ifail);
  EXPECT_EQ(ifail, KERR_ok);
  return piece;
}

}  // namespace

TEST_F(KernelTest, SpcurveFittedToCurvesOnAPlaneRoundTrips) {
  const int pl = surftest::plane({0, 0, 1}, {0, 0, 1});
  const int seg = segment({1, 1, 1}, {3, 2, 1});
  const int circ = curvetest::circle({1, -2, 1}, {0, 0, 1}, 0.75);
  for (int curve : {seg, circ}) {
    int ifail = -1;
    const std::vector<int> made = fit(pl, curve, 1e-8, 1, &ifail);
    ASSERT_EQ(ifail, KERR_ok);
    ASSERT_EQ(made.size(), 1u);
    const auto r = range(made[0]);
    const auto rc = range(curve);
    EXPECT_NEAR(curvetest::dist(at(made[0], r[0]), at(curve, rc[0])), 0.0, 1e-9);
    EXPECT_NEAR(curvetest::dist(at(made[0], r[1]), at(curve, rc[1])), 0.0, 1e-9);
    for (int i = 1; i < 10; ++i) {
      const V p = at(made[0], r[0] + (r[1] - r[0]) * i / 10);
      double t = 0;
      ENPAPC(&curve, p.data(), &t, &ifail);
      EXPECT_NEAR(curvetest::dist(p, at(curve, t)), 0.0, 1e-8);
    }
  }
}

TEST_F(KernelTest, SpcurveFitRefusesToleranceItCannotMeet) {
  // A segment 3e-6 above the plane: refused at 1e-6 and 2e-6, taken at 4e-6,
  // and taken at any tolerance without the check.
  const int pl = surftest::plane({0, 0, 0}, {0, 0, 1});
  const int seg = segment({0, 0, 3e-6}, {2, 1, 3e-6});
  for (double tol : {1e-6, 2e-6}) {
    int ifail = -1;
    EXPECT_TRUE(fit(pl, seg, tol, 1, &ifail).empty());
    EXPECT_EQ(ifail, KERR_spcurve_tolerance);
  }
  int ifail = -1;
  EXPECT_EQ(fit(pl, seg, 4e-6, 1, &ifail).size(), 1u);
  EXPECT_EQ(ifail, KERR_ok);
  EXPECT_EQ(fit(pl, seg, 1e-6, 0, &ifail).size(), 1u);
  EXPECT_EQ(ifail, KERR_ok);
}

namespace {

struct Sheet {
  int body = 0, state = 0, ifail = -1;
};

// CRTSFA on the loops (each a list of SP-curves), every option on.
Sheet sheetOf(int surface, const std::vector<std::vector<int>>& loops, double tol) {
  std::vector<int> lists;
  for (const auto& l : loops) lists.push_back(noxtest::tagListOf(l));
  const int outer = noxtest::tagListOf(lists);
  const int flag = 1, n = 3, opts[3] = {TSFA_close_gaps, TSFA_check_sheet, TSFA_search};
  const double minTol = 1e-8;
  Sheet s;
  CRTSFA(&surface, &flag, &outer, &tol, &minTol, &n, opts, &s.body, &s.state, &s.ifail);
  int unused = 0;
  for (int l : lists) DELENT(&l, &unused);
  DELENT(&outer, &unused);
  return s;
}

std::vector<int> square(int surface, double u0, double v0, double u1, double v1, double gap = 0) {
  return {makeOne(surface, uvLine(u0, v0, u1, v0)), makeOne(surface, uvLine(u1, v0, u1, v1)),
          makeOne(surface, uvLine(u1, v1, u0, v1)), makeOne(surface, uvLine(u0, v1, u0, v0 + gap))};
}

}  // namespace

TEST_F(KernelTest, SheetFromSquareAndCircleLoopsHasTheAreaBetweenThem) {
  const int pl = surftest::plane({0, 0, 0}, {0, 0, 1});
  // The hole runs the same way as the outer loop: the kernel orients it.
  const Sheet s = sheetOf(pl, {square(pl, 0, 0, 4, 4), {makeOne(pl, uvCircle(2, 2, 1))}}, 3e-8);
  ASSERT_EQ(s.ifail, KERR_ok);
  EXPECT_EQ(s.state, TSFA_made);
  EXPECT_NEAR(area(s.body), 16.0 - kPi, 1e-5);
}

TEST_F(KernelTest, SheetFromLoopOnCylinderLiesOnTheCylinder) {
  const int cyl = surftest::cylinder({0, 0, 0}, {0, 0, 1}, 2.0);
  const Sheet s = sheetOf(cyl, {square(cyl, 0.5, 0, 1.5, 2)}, 3e-8);
  ASSERT_EQ(s.ifail, KERR_ok);
  EXPECT_EQ(s.state, TSFA_made);
  // r du dv: a flat patch through the same corners would be smaller.
  EXPECT_NEAR(area(s.body), 2.0 * 1.0 * 2.0, 1e-5);
  int n = 0;
  PK_ENTITY_t* faces = nullptr;
  ASSERT_EQ(PK_BODY_ask_faces(s.body, &n, &faces), KERR_ok);
  ASSERT_EQ(n, 1);
  PK_CLASS_t cls = 0;
  EXPECT_EQ(PK_FACE_ask_surf_class(faces[0], &cls), KERR_ok);
  EXPECT_EQ(cls, PK_CLASS_cyl);
  PK_MEMORY_free(faces);
  // Its edges stand for the straight SP-curves they were made from.
  PK_ENTITY_t* edges = nullptr;
  ASSERT_EQ(PK_BODY_ask_edges(s.body, &n, &edges), KERR_ok);
  EXPECT_EQ(n, 4);
  for (int i = 0; i < n; ++i) {
    int curve = 0;
    ASSERT_EQ(PK_EDGE_ask_curve(edges[i], &curve), KERR_ok);
    EXPECT_EQ(classOf(curve), PK_CLASS_spcurve);
    int coords = 0, knots = 0, dim = 0, order = 0, count = 0, periodic = 0, ifail = -1;
    OUSPCU(&curve, &coords, &dim, &order, &count, &knots, &periodic, &ifail);
    EXPECT_EQ(ifail, KERR_ok);
    EXPECT_EQ(order, 2);
    EXPECT_EQ(count, 2);
    DELENT(&coords, &ifail);
    DELENT(&knots, &ifail);
    const auto r = range(curve);
    const V mid = at(curve, (r[0] + r[1]) / 2);
    EXPECT_NEAR(std::hypot(mid[0], mid[1]), 2.0, 1e-7);
  }
  PK_MEMORY_free(edges);
}

TEST_F(KernelTest, SheetStatesTellWhichWayTheToleranceMustGo) {
  const int pl = surftest::plane({0, 0, 0}, {0, 0, 1});
  const std::vector<int> gapped = square(pl, 0, 0, 1, 1, 1e-6);
  struct Case {
    const char* name;
    std::vector<int> loop;
    double tol;
    int state;
  } cases[] = {{"gap above the tolerance", gapped, 3e-8, TSFA_raise_gap},
               {"gap within it", gapped, 2e-6, TSFA_made_closed},
               {"a side missing", {gapped[0], gapped[1], gapped[2]}, 1e-2, TSFA_raise_gap},
               {"a side no longer than it", square(pl, 0, 0, 1, 1e-3), 2e-3, TSFA_lower}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Sheet s = sheetOf(pl, {c.loop}, c.tol);
    EXPECT_EQ(s.ifail, KERR_ok);
    EXPECT_EQ(s.state, c.state);
    EXPECT_NE(s.body, 0);  // a sheet for every state; the caller deletes it
  }
  // A loop with a curve that is no SP-curve.
  const int line = segment({0, 0, 0}, {1, 0, 0});
  const Sheet bad = sheetOf(pl, {{gapped[0], line}}, 1e-6);
  EXPECT_EQ(bad.ifail, KERR_sheet_loops);
  EXPECT_EQ(bad.body, 0);
}

TEST_F(KernelTest, SpcurveScribedOntoItsSurfacesFaceCutsItAlongTheCurve) {
  // A half cylinder of radius 2 and height 2; a circle of its (u, v)
  // scribed onto it cuts out a patch of area r pi rho^2.
  const int cyl = surftest::cylinder({0, 0, 0}, {0, 0, 1}, 2.0);
  const double box[4] = {0.0, 0.0, kPi, 2.0};
  int sheet = 0;
  ASSERT_EQ(PK_SURF_make_sheet_body(cyl, box, &sheet), KERR_ok);
  int n = 0;
  PK_ENTITY_t* faces = nullptr;
  ASSERT_EQ(PK_BODY_ask_faces(sheet, &n, &faces), KERR_ok);
  ASSERT_EQ(n, 1);
  int face = faces[0];
  PK_MEMORY_free(faces);
  const int c = makeOne(cyl, uvCircle(kPi / 2, 1.0, 0.5));
  const V start = at(c, 0.0);
  int edges = 0, made = 0, nmade = 0, ifail = -1;
  SCRIBE(&face, &c, start.data(), start.data(), &edges, &made, &nmade, &ifail);
  ASSERT_EQ(ifail, KERR_ok);
  EXPECT_EQ(nmade, 1);
  int edge = 0, one = 1, unused = 0;
  GTTGLI(&edges, &one, &one, &edge, &unused);
  int curve = 0;
  EXPECT_EQ(PK_EDGE_ask_curve(edge, &curve), KERR_ok);
  EXPECT_EQ(classOf(curve), PK_CLASS_spcurve);
  int patch = 0;
  GTTGLI(&made, &one, &one, &patch, &unused);
  const double a = area(face), b = area(patch);
  EXPECT_NEAR(std::min(a, b), 2.0 * kPi * 0.25, 1e-6);
  EXPECT_NEAR(a + b, 2.0 * kPi * 2.0, 1e-6);
  DELENT(&edges, &unused);
  DELENT(&made, &unused);
}
