// Reversing, transforming, copying and comparing curves, and how trimmed
// curves and their bases live and die together.
#include "curve_helpers.h"
#include "support/kernel_fixture.h"

#include <cmath>
#include <functional>
#include <vector>

using namespace curvetest;
using noxtest::KernelTest;

namespace {

const double kPi = 3.14159265358979323846;

struct Kind {
  const char* name;
  std::function<int()> make;
};

// One of each kind, placed off the origin and tilted, so that no axis
// happens to line up with a transform's.
std::vector<Kind> kinds() {
  return {
      {"line", [] { return line({1, -2, 0.5}, {1, 2, -0.5}); }},
      {"circle", [] { return circle({0.5, 1, -1}, {0.2, -0.3, 1}, 1.5); }},
      {"ellipse", [] { return ellipse({-1, 0, 2}, {1, 1, 1}, 2.5, {1, -1, 0}, 0.8); }},
      {"arc across seam", [] { return trim(circle({0, 0, 1}, {0, 1, 1}, 2.0), 5.0, 1.0); }},
      {"segment", [] { return trim(line({0, 1, 0}, {0, 0.6, 0.8}), -1.0, 4.0); }},
      {"elliptic arc", [] { return trim(ellipse({0, 0, 0}, {0, 0, 1}, 3, {1, 0, 0}, 1), 2.0, 4.0); }},
  };
}

// Sample parameters inside the curve's range (a line's range is vast: a
// stretch around its root does).
std::vector<double> samples(int c) {
  Range r = range(c);
  double lo = std::max(r.lo, -5.0), hi = std::min(r.hi, 5.0);
  std::vector<double> ts;
  for (int i = 0; i <= 8; ++i) ts.push_back(lo + (hi - lo) * (0.05 + 0.9 * i / 8.0));
  return ts;
}

int negate(int c) {
  int ifail = -1;
  NEGENT(&c, &ifail);
  return ifail;
}

int copyOf(int e) {
  int copy = 0, ifail = -1;
  COPYEN(&e, &copy, &ifail);
  EXPECT_EQ(ifail, KERR_ok);
  return copy;
}

int same(int a, int b) {
  int s = -1, ifail = -1;
  ENEQGE(&a, &b, &s, &ifail);
  EXPECT_EQ(ifail, KERR_ok);
  return s;
}

V tangent(int c, double t) { return unit(eval(c, t, 1).d[1]); }

}  // namespace

TEST_F(KernelTest, ReverseKeepsThePointSetSwapsTheEndsAndFlipsTangents) {
  for (const Kind& k : kinds()) {
    SCOPED_TRACE(k.name);
    int c = k.make();
    int cls = classOf(c);
    Range before = range(c);
    V start = at(c, before.lo), end = at(c, before.hi);
    std::vector<V> points, tangents;
    for (double t : samples(c)) {
      points.push_back(at(c, t));
      tangents.push_back(tangent(c, t));
    }
    ASSERT_EQ(negate(c), KERR_ok);
    EXPECT_EQ(classOf(c), cls);
    Range after = range(c);
    EXPECT_NEAR(after.hi - after.lo, before.hi - before.lo, 1e-9);
    EXPECT_NEAR_V(at(c, after.lo), end, 1e-9);
    EXPECT_NEAR_V(at(c, after.hi), start, 1e-9);
    for (std::size_t i = 0; i < points.size(); ++i) {
      double u = param(c, points[i]);
      EXPECT_NEAR_V(at(c, u), points[i], 1e-9);
      EXPECT_NEAR_V(tangent(c, u), mul(tangents[i], -1.0), 1e-9);
    }
  }
}

TEST_F(KernelTest, TransformMapsEverySampledPointAndKeepsTheDirection) {
  struct Map {
    const char* name;
    double m[16];
    bool similarity;
  };
  const double c = std::cos(0.7), s = std::sin(0.7);
  const Map maps[] = {
      {"rotation and shift", {c, -s, 0, 1, s, c, 0, -2, 0, 0, 1, 3, 0, 0, 0, 1}, true},
      // Scale 2 as the library encodes it: translation and M[3][3] divided by it.
      {"uniform scale", {1, 0, 0, 0.5, 0, 1, 0, 1, 0, 0, 1, 1.5, 0, 0, 0, 0.5}, true},
      {"non-uniform scale", {2, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0.5, 0, 0, 0, 0, 1}, false},
      {"shear and reflection", {1, 0.5, 0, 0, 0, -1, 0, 2, 0, 0, 1, 0, 0, 0, 0, 1}, false},
  };
  for (const Map& map : maps) {
    for (const Kind& k : kinds()) {
      SCOPED_TRACE(std::string(map.name) + " of " + k.name);
      int curve = k.make();
      int cls = classOf(curve);
      bool trimmed = cls == PK_CLASS_trcurve;
      Range r = range(curve);
      std::vector<double> ts = samples(curve);
      std::vector<V> images, directions;
      for (double t : ts) {
        V p = at(curve, t);
        images.push_back(image(map.m, p));
        directions.push_back(unit(sub(image(map.m, add(p, tangent(curve, t))), images.back())));
      }
      V start = image(map.m, at(curve, r.lo)), end = image(map.m, at(curve, r.hi));
      int tf = transf(map.m);
      apply(curve, tf);
      for (std::size_t i = 0; i < ts.size(); ++i) {
        double u = param(curve, images[i]);
        EXPECT_NEAR_V(at(curve, u), images[i], 1e-9);
        EXPECT_NEAR_V(tangent(curve, u), directions[i], 1e-9);
        // Similarities keep the parameters of circles and ellipses.
        if (map.similarity && (cls == PK_CLASS_circle || cls == PK_CLASS_ellipse)) {
          EXPECT_NEAR(u, ts[i], 1e-9);
        }
      }
      Range after = range(curve);
      if (trimmed) {
        EXPECT_NEAR_V(at(curve, after.lo), start, 1e-9);
        EXPECT_NEAR_V(at(curve, after.hi), end, 1e-9);
      }
      int expected = cls;
      if (cls == PK_CLASS_circle && !map.similarity) expected = PK_CLASS_ellipse;
      EXPECT_EQ(classOf(curve), expected);
      EXPECT_TRUE(alive(tf));  // the transform stays the caller's
    }
  }
}

TEST_F(KernelTest, StretchAlongItsNormalLeavesACircleACircleWithItsParameters) {
  int ci = circle({1, 1, 0}, {0, 0, 1}, 2.0);
  const double m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 5, 0, 0, 0, 0, 1};
  std::vector<V> images;
  for (double t : {0.0, 1.0, 2.0, 4.0}) images.push_back(image(m, at(ci, t)));
  apply(ci, transf(m));
  EXPECT_EQ(classOf(ci), PK_CLASS_circle);
  int i = 0;
  for (double t : {0.0, 1.0, 2.0, 4.0}) EXPECT_NEAR_V(at(ci, t), images[i++], 1e-12);

  // Stretching its plane makes an ellipse with the stretched radii.
  int round = circle({0, 0, 0}, {0, 0, 1}, 1.0);
  const double stretch[16] = {2, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  apply(round, transf(stretch));
  int type = 0, ifail = -1;
  double data[KCURVE_OUTCUR_SIZE];
  OUTCUR(&round, &type, data, &ifail);
  EXPECT_EQ(type, PK_CLASS_ellipse);
  EXPECT_NEAR(data[12], 2.0, 1e-12);
  EXPECT_NEAR(data[13], 1.0, 1e-12);
  EXPECT_NEAR(std::fabs(data[6]), 1.0, 1e-12);
}

TEST_F(KernelTest, TransformOfABaseCarriesItsTrimmedCurvesAlong) {
  int ci = circle({0, 0, 0}, {0, 0, 1}, 1.0);
  int arc = trim(ci, 1.5 * kPi, 0.5 * kPi);
  Trimmed before = trimmedData(arc);
  const double m[16] = {3, 1, 0, 0, 0, 1, 0, 2, 0, 0, 1, 0, 0, 0, 0, 1};
  apply(ci, transf(m));
  EXPECT_EQ(classOf(ci), PK_CLASS_ellipse);
  Trimmed after = trimmedData(arc);
  EXPECT_EQ(after.base, ci);
  EXPECT_NEAR_V(after.start, image(m, before.start), 1e-9);
  EXPECT_NEAR_V(after.end, image(m, before.end), 1e-9);
  // The piece still runs through the image of the old seam point.
  V seam = image(m, V{1, 0, 0});
  double u = param(arc, seam);
  EXPECT_GT(u, after.t0);
  EXPECT_LT(u, after.t1);
  EXPECT_NEAR_V(at(arc, u), seam, 1e-9);
}

TEST_F(KernelTest, CopyIsIndependentAndEqualInGeometry) {
  for (const Kind& k : kinds()) {
    SCOPED_TRACE(k.name);
    int c = k.make();
    int copy = copyOf(c);
    ASSERT_NE(copy, 0);
    EXPECT_NE(copy, c);
    EXPECT_EQ(classOf(copy), classOf(c));
    EXPECT_EQ(same(c, copy), 1);
    V p = at(c, samples(c)[3]);
    ASSERT_EQ(negate(copy), KERR_ok);
    EXPECT_EQ(same(c, copy), 0);
    EXPECT_NEAR_V(at(c, samples(c)[3]), p, 0);
  }
  // A copied trimmed curve has a base of its own that outlives the original.
  int ci = circle({0, 0, 0}, {0, 0, 1}, 1.0);
  int arc = trim(ci, 1.0, 2.0);
  int copy = copyOf(arc);
  int copyBase = trimmedData(copy).base;
  EXPECT_NE(copyBase, ci);
  remove(arc);
  EXPECT_TRUE(alive(ci));  // the caller's curve
  EXPECT_TRUE(alive(copyBase));
  EXPECT_NEAR_V(trimmedData(copy).start, (V{std::cos(1.0), std::sin(1.0), 0}), 1e-12);
  remove(copy);
  EXPECT_FALSE(alive(copyBase));  // the copy's own base goes with it
  remove(ci);

  int dead = 0, ifail = -1;
  COPYEN(&ci, &dead, &ifail);
  EXPECT_EQ(ifail, KERR_bad_tag);
  EXPECT_EQ(dead, 0);
}

TEST_F(KernelTest, GeometricEqualityComparesKindDefinitionAndParametrisation) {
  int a = circle({1, 2, 3}, {0, 0, 1}, 2.0);
  int b = circle({1, 2, 3}, {0, 0, 1}, 2.0);
  int bigger = circle({1, 2, 3}, {0, 0, 1}, 2.5);
  int flipped = circle({1, 2, 3}, {0, 0, -1}, 2.0);
  int l = line({1, 2, 3}, {0, 0, 1});
  EXPECT_EQ(same(a, b), 1);
  EXPECT_EQ(same(a, bigger), 0);
  EXPECT_EQ(same(a, flipped), 0);
  EXPECT_EQ(same(a, l), 0);
  EXPECT_EQ(same(trim(a, 0.5, 1.0), trim(b, 0.5, 1.0)), 1);
  EXPECT_EQ(same(trim(a, 0.5, 1.0), trim(b, 0.5, 1.5)), 0);
  int p = 0, q = 0, ifail = -1;
  double xyz[3] = {1, 2, 3};
  CRCAPO(xyz, &p, &ifail);
  CRCAPO(xyz, &q, &ifail);
  EXPECT_EQ(same(p, q), 1);
  EXPECT_EQ(same(a, p), 0);
}

TEST_F(KernelTest, CallersBaseOutlivesItsPiecesAndAnOwnBaseGoesWithTheLast) {
  int ci = circle({0, 0, 0}, {0, 0, 1}, 1.0);
  int a = trim(ci, 0.0, 1.0), b = trim(ci, 2.0, 3.0);
  remove(a);
  remove(b);
  EXPECT_TRUE(alive(ci));  // the caller made it and still holds it

  // A base handed over to its pieces goes with the last of them.
  int own = circle({0, 0, 0}, {0, 0, 1}, 1.0);
  int c = trim(own, 0.0, 1.0), d = trim(own, 2.0, 3.0);
  EXPECT_EQ(NOXK_trimmed_curve_take_base(c), KERR_ok);
  remove(d);
  EXPECT_TRUE(alive(own));
  remove(c);
  EXPECT_FALSE(alive(own));
  EXPECT_EQ(NOXK_trimmed_curve_take_base(ci), KERR_wrong_class);
  EXPECT_EQ(NOXK_trimmed_curve_take_base(c), KERR_bad_tag);

  int l = line({0, 0, 0}, {1, 0, 0});
  int seg = trim(l, 0.0, 1.0);
  int ifail = -1;
  DELSEN(&seg, &ifail);
  EXPECT_EQ(ifail, KERR_ok);
  EXPECT_FALSE(alive(seg));
  EXPECT_TRUE(alive(l));
  remove(l);
}

TEST_F(KernelTest, DeletedBaseLeavesEachTrimmedCurveALiveBaseOfItsOwn) {
  int ci = circle({0, 0, 0}, {0, 0, 1}, 1.0);
  int a = trim(ci, 1.5 * kPi, 0.5 * kPi), b = trim(ci, 1.0, 2.0);
  Trimmed before = trimmedData(a);
  remove(ci);
  EXPECT_FALSE(alive(ci));
  Trimmed da = trimmedData(a), db = trimmedData(b);
  EXPECT_TRUE(alive(da.base));
  EXPECT_TRUE(alive(db.base));
  EXPECT_NE(da.base, db.base);
  EXPECT_EQ(classOf(da.base), PK_CLASS_circle);
  EXPECT_NEAR_V(da.start, before.start, 0);
  EXPECT_NEAR_V(da.end, before.end, 0);
  EXPECT_EQ(da.t1, before.t1);
  remove(a);
  EXPECT_FALSE(alive(da.base));
}

TEST_F(KernelTest, ReversingATrimmedCurveLeavesItsSiblingsAlone) {
  int ci = circle({0, 0, 0}, {0, 0, 1}, 1.0);
  int a = trim(ci, 1.5 * kPi, 0.5 * kPi), b = trim(ci, 1.0, 2.0);
  Trimmed ta = trimmedData(a), tb = trimmedData(b);
  ASSERT_EQ(negate(a), KERR_ok);
  Trimmed na = trimmedData(a), nb = trimmedData(b);
  EXPECT_NE(na.base, ci);
  EXPECT_NEAR_V(na.start, ta.end, 1e-12);
  EXPECT_NEAR_V(na.end, ta.start, 1e-12);
  EXPECT_EQ(nb.base, ci);
  EXPECT_NEAR_V(nb.start, tb.start, 0);
  EXPECT_NEAR_V(at(ci, 0.3), (V{std::cos(0.3), std::sin(0.3), 0}), 1e-15);
  // Its new range starts within the base's range, so parameters of points
  // on it keep increasing along it.
  EXPECT_GE(na.t0, 0.0);
  EXPECT_LT(na.t0, 2 * kPi);
  EXPECT_NEAR(na.t1 - na.t0, kPi, 1e-12);

  // Alone on the caller's base, it still leaves the base as it was.
  int c2 = circle({0, 0, 0}, {0, 0, 1}, 1.0);
  int only = trim(c2, 0.0, 1.0);
  ASSERT_EQ(negate(only), KERR_ok);
  Trimmed t = trimmedData(only);
  EXPECT_NE(t.base, c2);
  EXPECT_NEAR_V(t.start, (V{std::cos(1.0), std::sin(1.0), 0}), 1e-12);
  EXPECT_NEAR_V(t.end, (V{1, 0, 0}), 1e-12);
  EXPECT_NEAR_V(at(c2, 0.3), (V{std::cos(0.3), std::sin(0.3), 0}), 1e-15);
  remove(only);
  EXPECT_FALSE(alive(t.base));  // the private copy goes with it
  EXPECT_TRUE(alive(c2));

  // Alone on a base of its own, a trimmed curve reverses the base itself.
  int c3 = circle({0, 0, 0}, {0, 0, 1}, 1.0);
  int mine = trim(c3, 0.0, 1.0);
  ASSERT_EQ(NOXK_trimmed_curve_take_base(mine), KERR_ok);
  ASSERT_EQ(negate(mine), KERR_ok);
  Trimmed m = trimmedData(mine);
  EXPECT_EQ(m.base, c3);
  EXPECT_NEAR_V(m.start, (V{std::cos(1.0), std::sin(1.0), 0}), 1e-12);
  EXPECT_NEAR_V(m.end, (V{1, 0, 0}), 1e-12);
}

TEST_F(KernelTest, ReverseAndTransformRefuseWhatTheyCannotChange) {
  int ci = circle({0, 0, 0}, {0, 0, 1}, 1.0);
  int dead = line({0, 0, 0}, {1, 0, 0});
  remove(dead);
  const double identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  int tf = transf(identity);
  int pt = 0, ifail = -1;
  double xyz[3] = {0, 0, 0};
  CRCAPO(xyz, &pt, &ifail);
  EXPECT_EQ(negate(dead), KERR_bad_tag);
  EXPECT_EQ(negate(tf), KERR_wrong_class);
  EXPECT_EQ(negate(pt), KERR_wrong_class);
  APPTRA(&ci, &ci, &ifail);
  EXPECT_EQ(ifail, KERR_wrong_class);
  APPTRA(&dead, &tf, &ifail);
  EXPECT_EQ(ifail, KERR_bad_tag);
  EXPECT_EQ(classOf(ci), PK_CLASS_circle);
}

TEST_F(KernelTest, RefusedMemoryAtAnyStepLeavesEveryTrimmedCurveWithALiveBase) {
  const double m[16] = {2, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  int tf = transf(m);
  int refused = 0, completed = 0;
  for (int n = 1; n <= 60; ++n) {
    SCOPED_TRACE(n);
    noxtest::TestFrustrum::failAllocationAfter(n);
    int ci = 0, a = 0, b = 0, c = 0, ifail = KERR_ok;
    double r = 1.0, t0 = 5.0, t1 = 1.0, u0 = 1.0, u1 = 2.0;
    const double o[3] = {0, 0, 0}, z[3] = {0, 0, 1};
    // The steps run until the refused allocation stops one of them.
    const std::function<void()> steps[] = {
        [&] { CRCICU(o, z, &r, &ci, &ifail); },  [&] { CRTRCU(&ci, &t0, &t1, &a, &ifail); },
        [&] { CRTRCU(&ci, &u0, &u1, &b, &ifail); }, [&] { COPYEN(&a, &c, &ifail); },
        [&] { NEGENT(&a, &ifail); },             [&] { DELENT(&ci, &ifail); },
        [&] { APPTRA(&b, &tf, &ifail); },
    };
    for (const auto& step : steps) {
      step();
      if (ifail != KERR_ok) break;
    }
    EXPECT_TRUE(ifail == KERR_ok || ifail == KERR_aborted) << ifail;
    ++(ifail == KERR_ok ? completed : refused);
    noxtest::TestFrustrum::failAllocationAfter(0);
    for (int tc : {a, b, c}) {
      if (!tc || !alive(tc)) continue;
      Trimmed d = trimmedData(tc);
      EXPECT_TRUE(alive(d.base));
      EXPECT_NE(classOf(d.base), PK_CLASS_trcurve);
    }
    for (int e : {a, b, c, ci})
      if (e && alive(e)) remove(e);
  }
  // Every step met a refusal somewhere, and the last runs went through.
  EXPECT_GE(refused, 7);
  EXPECT_GE(completed, 1);
}

TEST_F(KernelTest, ArcRebuiltOnAReversedBaseRunsFromOldEndToOldStart) {
  // What a reversed copy of a trimmed arc does: reverse a copy of the base,
  // take the parameters of the old end and start on it, trim from one to the
  // other. An arc from the seam makes that piece cross the seam.
  struct Case {
    double t0, t1;
  };
  for (const Case& k : {Case{0.0, kPi / 2}, Case{kPi / 2, kPi}, Case{1.5 * kPi, 2.25 * kPi}}) {
    SCOPED_TRACE(k.t0);
    int ci = circle({0, 0, 0}, {0, 0, 1}, 1.0);
    int arc = trim(ci, k.t0, k.t1);
    Trimmed old = trimmedData(arc);
    int reversedBase = copyOf(old.base);
    ASSERT_EQ(negate(reversedBase), KERR_ok);
    double a = param(reversedBase, old.end), b = param(reversedBase, old.start);
    int back = trim(reversedBase, a, b);
    Trimmed d = trimmedData(back);
    EXPECT_NEAR_V(d.start, old.end, 1e-12);
    EXPECT_NEAR_V(d.end, old.start, 1e-12);
    EXPECT_NEAR(d.t1 - d.t0, k.t1 - k.t0, 1e-12);
    // Same point set: the old midpoint lies on the new piece.
    V mid = at(arc, 0.5 * (old.t0 + old.t1));
    EXPECT_NEAR_V(at(back, param(back, mid)), mid, 1e-12);
  }
}
