// Foreign-geometry callbacks: key lookup, values, derivatives, output slots
// and parameter ranges.
#include "session/fgForeignGeometry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

constexpr double kPi = 3.14159265358979323846;
// Output arrays are filled with NaN before a call, so a slot the callback left alone still answers
// true to std::isnan. Comparing with == would not find it, because NaN is unequal even to itself.
const double kUnset = std::numeric_limits<double>::quiet_NaN();

// Holds what a creation callback hands back. Both members start at values the tests can tell from
// success, so a non-null evaluator or FG_ok must have come from the callback.
struct Created {
  FG_eval_any_f evaluator = nullptr;
  int code = -1;
};

// The two creation callbacks take the same arguments, so one call picks between them. The key goes
// in with its length and not as a terminated string. The reals are a local copy that is gone after
// the return, which is why the evaluation helpers are handed the reals again.
Created create(bool surface, const std::string& key, std::vector<double> reals) {
  Created c;
  const int keylen = static_cast<int>(key.size());
  const int nreals = static_cast<int>(reals.size());
  const int zero = 0;
  (surface ? fgcrsu : fgcrcu)(key.data(), &keylen, &zero, &zero, &nreals, reals.data(), &zero,
                              &c.evaluator, &c.code);
  return c;
}

Created curve(const std::string& key, std::vector<double> reals = {}) {
  return create(false, key, std::move(reals));
}
Created surface(const std::string& key, std::vector<double> reals = {}) {
  return create(true, key, std::move(reals));
}

using Vec = std::array<double, 3>;

// Serves surfaces as well as curves. Slot k covers values 3k to 3k+2, so slot 2 reads elements 6,
// 7 and 8. There is no range check: the slot must stay below 10 for evalCurve results and below 20
// for evalSurface results.
struct CurveEval {
  std::vector<double> values;
  int code = -1;
  Vec at(int slot) const { return {values[3 * slot], values[3 * slot + 1], values[3 * slot + 2]}; }
};

// Slot 0 receives the point and slot k the k-th derivative. The 30 values make ten slots, more
// than the tests ask for, so that writing past the requested order lands in the array and can be
// seen. The arguments t and n are taken by value because the callback wants their addresses.
CurveEval evalCurve(FG_eval_any_f e, const std::vector<double>& reals, double t, int n) {
  CurveEval r;
  r.values.assign(30, kUnset);
  const int zero = 0;
  fgevcu(&zero, reals.data(), &e, &t, &n, r.values.data(), &r.code);
  return r;
}

// Surface counterpart of evalCurve, with 20 slots. The highest orders in u and v are nu and nv.
// Layout 1 arranges the triples by total order and layout 2 as a full rectangle, so the slot of a
// given derivative depends on nu and on the layout.
CurveEval evalSurface(FG_eval_any_f e, const std::vector<double>& reals, double u, double v,
                      int nu, int nv, int layout) {
  CurveEval r;
  r.values.assign(60, kUnset);
  const int zero = 0;
  fgevsu(&zero, reals.data(), &e, &u, &v, &nu, &nv, &layout, r.values.data(), &r.code);
  return r;
}

// The tolerance is absolute for expected values up to 1 in size and relative above that. With tol
// 1e-14 and an expected -78.96, a deviation of about 7.9e-13 passes. A tol of 0 demands equality,
// and a NaN in the result fails at any tolerance.
void expectNear(const Vec& a, const Vec& b, double tol, const std::string& what) {
  for (int i = 0; i < 3; ++i) {
    const double scale = std::max(1.0, std::fabs(b[i]));
    EXPECT_NEAR(a[i], b[i], tol * scale) << what << " component " << i;
  }
}

// Central difference: the values were taken h on either side, so the distance between them is 2h
// and the error shrinks with the square of h.
Vec difference(const Vec& plus, const Vec& minus, double h) {
  return {(plus[0] - minus[0]) / (2 * h), (plus[1] - minus[1]) / (2 * h),
          (plus[2] - minus[2]) / (2 * h)};
}

}  // namespace

// Evaluators are compared as pointers: two spellings match the same name exactly when they yield
// the same function. An abbreviated key selects a name that begins with it, whatever the case of
// its letters.
TEST(ForeignGeometryTest, KeysMatchByCaseInsensitivePrefix) {
  const std::vector<double> sine = {2.0, 1.0};
  const Created sineFull = curve("SDL/sine", sine);
  ASSERT_EQ(sineFull.code, FG_ok);
  ASSERT_NE(sineFull.evaluator, nullptr);
  EXPECT_EQ(curve("sdl/SINE", sine).evaluator, sineFull.evaluator);
  EXPECT_EQ(curve("SDL/s", sine).evaluator, sineFull.evaluator);
  EXPECT_EQ(curve("", sine).evaluator, sineFull.evaluator);  // the first name
  // No reals are passed here, and three are passed below; the helix accepts both.
  const Created helix = curve("sdl/h");
  EXPECT_EQ(helix.code, FG_ok);
  EXPECT_NE(helix.evaluator, sineFull.evaluator);
  EXPECT_EQ(curve("SDL/HELIX", {1, 2, 3}).code, FG_ok);  // takes any numbers

  struct Case {
    bool surface;
    std::string key;
    std::vector<double> reals;
    int code;
  };
  // Two kinds of refusal are covered: keys that fit no name of the requested sort, and known names
  // with a wrong count or value of reals. The sine wants two reals and a second one that is not
  // zero; the corrugated surface wants three and refuses a zero or negative period.
  const std::vector<Case> failures = {
      {false, "SDL/sines", sine, FG_unknown_key},  // one character longer than the name
      {false, "SDL/x", sine, FG_unknown_key},
      {false, "SDL/franke", {}, FG_unknown_key},   // a surface name is no curve
      {false, "SDL/sine", {2.0, 0.0}, FG_bad_numbers},
      {false, "SDL/sine", {2.0}, FG_bad_numbers},
      {false, "SDL/sine", {2.0, 1.0, 3.0}, FG_bad_numbers},
      {false, "SDL/sine", {2.0, std::nan("")}, FG_bad_numbers},
      {true, "SDL/corrugated", {1.0, 1.0}, FG_bad_numbers},
      {true, "SDL/corrugated", {1.0, 1.0, 0.0}, FG_bad_numbers},
      {true, "SDL/corrugated", {1.0, -1.0, 1.0}, FG_bad_numbers},
      {true, "SDL/franke2", {}, FG_unknown_key},
      {true, "SDL/helix", {}, FG_unknown_key},
  };
  for (const Case& c : failures) {
    const Created r = create(c.surface, c.key, c.reals);
    EXPECT_EQ(r.code, c.code) << c.key;
    // A refusal must not hand out an evaluator along with its error code.
    EXPECT_EQ(r.evaluator, nullptr) << c.key;
  }

  const Created franke = surface("sdl/FRANKE");
  EXPECT_EQ(franke.code, FG_ok);
  EXPECT_EQ(surface("").evaluator, franke.evaluator);
  EXPECT_EQ(surface("SDL/i").code, FG_ok);
  EXPECT_EQ(surface("SDL/C", {1, 2, 3}).code, FG_ok);
  // Guards against both prefixes ending up at the same surface, which the two FG_ok checks above
  // would not notice.
  EXPECT_NE(surface("SDL/i").evaluator, surface("SDL/c", {1, 2, 3}).evaluator);

  // A length of -1 must not be treated like length 0, which matches the first name. It is refused
  // as an unknown key, even though the text itself is a valid name.
  int code = -1, keylen = -1, zero = 0;
  FG_eval_any_f e = nullptr;
  fgcrcu("SDL/sine", &keylen, &zero, &zero, &zero, nullptr, &zero, &e, &code);
  EXPECT_EQ(code, FG_unknown_key);
}

// With amplitude 2 and period 1 the curve is (t, 2 sin(2 pi t), 0). At t = 0.25 the sine is 1 and
// its slope 0, and the second derivative is -(2 pi)^2 * 2, about -78.96.
TEST(ForeignGeometryTest, SineAtQuarterPeriodIsTheCrest) {
  const std::vector<double> reals = {2.0, 1.0};
  const CurveEval r = evalCurve(curve("SDL/sine", reals).evaluator, reals, 0.25, 2);
  EXPECT_EQ(r.code, FG_ok);
  expectNear(r.at(0), {0.25, 2.0, 0.0}, 1e-14, "point");
  expectNear(r.at(1), {1.0, 0.0, 0.0}, 1e-14, "first derivative");
  expectNear(r.at(2), {0.0, -4 * kPi * kPi * 2.0, 0.0}, 1e-14, "second derivative");
}

// The checks build on each other: the first derivative is compared with differences of points, and
// the second with differences of first derivatives. The second check therefore means little if the
// first one fails.
TEST(ForeignGeometryTest, CurveDerivativesAgreeWithFiniteDifferences) {
  const std::vector<double> reals = {1.7, 3.0};
  for (const char* key : {"SDL/sine", "SDL/helix"}) {
    const FG_eval_any_f e = curve(key, reals).evaluator;
    ASSERT_NE(e, nullptr);
    // The value -0.3 lies below the start of the sine's range, so evaluation outside the range is
    // covered too.
    for (double t : {-0.3, 0.0, 0.13, 0.5, 0.91}) {
      // The step balances two errors: the formula's own error is around h squared, 1e-12, and
      // rounding adds around 1e-16 / h, 1e-10. Both stay well under the tolerance of 1e-6, whereas
      // a much smaller h would let the rounding grow.
      const double h = 1e-6;
      const CurveEval at = evalCurve(e, reals, t, 2);
      const CurveEval plus = evalCurve(e, reals, t + h, 2);
      const CurveEval minus = evalCurve(e, reals, t - h, 2);
      ASSERT_EQ(at.code, FG_ok);
      const std::string where = std::string(key) + " t=" + std::to_string(t);
      expectNear(at.at(1), difference(plus.at(0), minus.at(0), h), 1e-6, where + " d1");
      expectNear(at.at(2), difference(plus.at(1), minus.at(1), h), 1e-6, where + " d2");
    }
  }
}

TEST(ForeignGeometryTest, HelixWithThreeDerivativesWritesTwoAndReturns2) {
  const CurveEval r = evalCurve(curve("SDL/helix").evaluator, {}, 0.1, 3);
  EXPECT_EQ(r.code, FG_derivative_too_high);
  // Point, first and second derivative fill elements 0 to 8. They must be there despite the error
  // code.
  for (int i = 0; i < 9; ++i) EXPECT_FALSE(std::isnan(r.values[i])) << i;
  // Element 9 starts slot 3, where a third derivative would go.
  EXPECT_TRUE(std::isnan(r.values[9]));
  const CurveEval pointOnly = evalCurve(curve("SDL/helix").evaluator, {}, 0.1, 0);
  EXPECT_EQ(pointOnly.code, FG_ok);
  // Element 3 starts slot 1, so order 0 must write the point and stop.
  EXPECT_TRUE(std::isnan(pointOnly.values[3]));
}

TEST(ForeignGeometryTest, SurfaceDerivativesAgreeWithFiniteDifferences) {
  struct Shape {
    const char* key;
    std::vector<double> reals;
  };
  const std::vector<Shape> shapes = {
      {"SDL/franke", {}}, {"SDL/incline", {}}, {"SDL/corrugated", {3.0, 2.0, 1.5}}};
  const double h = 1e-6;
  for (const Shape& s : shapes) {
    const FG_eval_any_f e = surface(s.key, s.reals).evaluator;
    ASSERT_NE(e, nullptr) << s.key;
    // The element type of the list is taken from the first entry, which is why only that one
    // spells out std::pair.
    for (auto [u, v] : {std::pair{0.1, 0.2}, {0.25, 0.7}, {0.45, 0.45}, {0.8, 0.05}, {0.6, 0.9}}) {
      // Total-order layout with nu = nv = 2: S, S_u, S_uu, S_v, S_uv, S_vv.
      const CurveEval at = evalSurface(e, s.reals, u, v, 2, 2, 1);
      ASSERT_EQ(at.code, FG_ok);
      // The neighbours are evaluated with their derivatives as well, because the second-order
      // checks difference S_u and S_v and not the points.
      const CurveEval up = evalSurface(e, s.reals, u + h, v, 2, 2, 1);
      const CurveEval um = evalSurface(e, s.reals, u - h, v, 2, 2, 1);
      const CurveEval vp = evalSurface(e, s.reals, u, v + h, 2, 2, 1);
      const CurveEval vm = evalSurface(e, s.reals, u, v - h, 2, 2, 1);
      const std::string where =
          std::string(s.key) + " at " + std::to_string(u) + "," + std::to_string(v);
      // With tolerance 0, x and y must equal u and v exactly. The height is given as its own
      // expected value, so this line does not test it against a formula.
      expectNear(at.at(0), {u, v, at.at(0)[2]}, 0, where + " point");
      expectNear(at.at(1), difference(up.at(0), um.at(0), h), 1e-6, where + " S_u");
      expectNear(at.at(3), difference(vp.at(0), vm.at(0), h), 1e-6, where + " S_v");
      expectNear(at.at(2), difference(up.at(1), um.at(1), h), 1e-6, where + " S_uu");
      // The mixed derivative is reached in two ways, S_u differenced in v and S_v differenced in
      // u. Both must give the single triple in slot 4.
      expectNear(at.at(4), difference(vp.at(1), vm.at(1), h), 1e-6, where + " S_uv");
      expectNear(at.at(4), difference(up.at(3), um.at(3), h), 1e-6, where + " S_vu");
      expectNear(at.at(5), difference(vp.at(3), vm.at(3), h), 1e-6, where + " S_vv");
    }
  }
}

TEST(ForeignGeometryTest, FrankeHeightMatchesItsFormula) {
  const FG_eval_any_f e = surface("SDL/franke").evaluator;
  // The formula is written in x = 9u and y = 9v, so this point is x = 2.7, y = 5.4.
  const double u = 0.3, v = 0.6, x = 9 * u, y = 9 * v;
  // In the second and fourth terms the minus sign binds to the first factor only, so -(x + 1) * (x
  // + 1) is the negative of the square, as intended by the formula.
  const double f = 0.75 * std::exp(-((x - 2) * (x - 2) + (y - 2) * (y - 2)) / 4) +
                   0.75 * std::exp(-(x + 1) * (x + 1) / 49 - (y + 1) / 10) +
                   0.5 * std::exp(-((x - 7) * (x - 7) + (y - 3) * (y - 3)) / 4) -
                   0.2 * std::exp(-(x - 4) * (x - 4) - (y - 7) * (y - 7));
  const CurveEval r = evalSurface(e, {}, u, v, 0, 0, 2);
  EXPECT_EQ(r.code, FG_ok);
  EXPECT_NEAR(r.at(0)[2], f, 1e-15);
}

// With amplitude 3 and period 1 in u, differentiating 3 sin(2 pi u) twice gives -(2 pi)^2 * 3
// sin(2 pi u), which is the -12 pi^2 of the expectation. In the rectangular layout with nu = 2 and
// nv = 0, S_uu sits in slot 2.
TEST(ForeignGeometryTest, CorrugatedSecondDerivativeIsMinus12PiSquaredSine) {
  const std::vector<double> reals = {3.0, 1.0, 1.0};
  const FG_eval_any_f e = surface("SDL/corrugated", reals).evaluator;
  for (double u : {0.1, 0.3, 0.77}) {
    const CurveEval r = evalSurface(e, reals, u, 0.4, 2, 0, 2);
    EXPECT_EQ(r.code, FG_ok);
    EXPECT_NEAR(r.at(2)[2], -12 * kPi * kPi * std::sin(2 * kPi * u), 1e-12);
    expectNear(r.at(0), {u, 0.4, 3 * std::sin(2 * kPi * u)}, 1e-15, "point");
  }
}

// In the rectangle each v order takes a row of nu+1 slots, so with nu = 2 and nv = 1 S_uv is at 1
// + 3 = 4, and slot 5, a third-order derivative, stays empty. By total order the rows shrink by
// one each: with nu = 3 they start at 0, 4, 7 and 9, which puts S_vv in slot 7.
TEST(ForeignGeometryTest, SurfaceTriplesLandInTheirSlotsPerLayout) {
  struct Case {
    int nu, nv, layout;
    std::vector<int> written;  // slots holding values; every other stays untouched
    int code;
  };
  // Slots: S=0, S_u=1, S_uu=2; S_v=nu+1; S_uv=nu+2; S_vv=2nu+2 (rectangle) or 2nu+1.
  const std::vector<Case> cases = {
      {1, 1, 2, {0, 1, 2, 3}, FG_ok},
      {2, 0, 2, {0, 1, 2}, FG_ok},
      {0, 2, 2, {0, 1, 2}, FG_ok},
      {2, 1, 2, {0, 1, 2, 3, 4}, FG_derivative_too_high},
      {1, 2, 2, {0, 1, 2, 3, 4}, FG_derivative_too_high},
      {2, 2, 2, {0, 1, 2, 3, 4, 6}, FG_derivative_too_high},
      {1, 1, 1, {0, 1, 2}, FG_ok},
      {2, 0, 1, {0, 1, 2, 4}, FG_ok},  // by total order S_uv comes with nu = 2
      {2, 2, 1, {0, 1, 2, 3, 4, 5}, FG_ok},
      {3, 3, 1, {0, 1, 2, 4, 5, 7}, FG_derivative_too_high},
      {0, 0, 1, {0}, FG_ok},
  };
  const FG_eval_any_f e = surface("SDL/franke").evaluator;
  // Slot 3 of this result is S_v, by total order with nu = 2.
  const CurveEval full = evalSurface(e, {}, 0.3, 0.4, 2, 2, 1);  // reference triples
  for (const Case& c : cases) {
    const CurveEval r = evalSurface(e, {}, 0.3, 0.4, c.nu, c.nv, c.layout);
    const std::string what = std::to_string(c.nu) + "," + std::to_string(c.nv) + " layout " +
                             std::to_string(c.layout);
    EXPECT_EQ(r.code, c.code) << what;
    // All 20 slots are examined, including those beyond the requested layout, so stray writes fail
    // as well as missing ones. The first component stands for its triple.
    for (int slot = 0; slot < 20; ++slot) {
      const bool expected =
          std::find(c.written.begin(), c.written.end(), slot) != c.written.end();
      EXPECT_EQ(!std::isnan(r.values[3 * slot]), expected) << what << " slot " << slot;
    }
    // With nv = 0 there is no S_v to compare, and the slot would hold NaN, which equals nothing.
    // The comparison is exact because the parameters are the same and only the placement differs.
    if (c.nv >= 1) {  // S_v is S_v wherever it lands
      const int sv = c.nu + 1;
      EXPECT_EQ(r.at(sv), full.at(3)) << what;
    }
  }
}

// The range of each parameter runs from 0 to the period given in the reals: 4.5 for the sine, 2
// and 3 for the corrugated surface.
TEST(ForeignGeometryTest, RangesOnlyForSineAndCorrugated) {
  const std::vector<double> sineReals = {2.0, 4.5};
  double range[2] = {kUnset, kUnset};
  int flag = 0, code = -1, zero = 0;
  FG_eval_any_f sine = curve("SDL/sine", sineReals).evaluator;
  fgprcu(&zero, sineReals.data(), &sine, range, &flag, &code);
  EXPECT_EQ(code, FG_ok);
  EXPECT_EQ(range[0], 0.0);
  EXPECT_EQ(range[1], 4.5);
  EXPECT_EQ(flag, 1);

  FG_eval_any_f helix = curve("SDL/helix").evaluator;
  // The arrays still hold the sine's answer here, so the code alone tells that no range is
  // offered.
  fgprcu(&zero, nullptr, &helix, range, &flag, &code);
  EXPECT_EQ(code, FG_no_parameterisation);

  const std::vector<double> corrReals = {1.0, 2.0, 3.0};
  // The order is low and high in u, then low and high in v, with one flag per parameter.
  double ranges[4] = {};
  int flags[2] = {};
  FG_eval_any_f corr = surface("SDL/corrugated", corrReals).evaluator;
  fgprsu(&zero, corrReals.data(), &corr, ranges, flags, &code);
  EXPECT_EQ(code, FG_ok);
  EXPECT_EQ(ranges[0], 0.0);
  EXPECT_EQ(ranges[1], 2.0);
  EXPECT_EQ(ranges[2], 0.0);
  EXPECT_EQ(ranges[3], 3.0);
  EXPECT_EQ(flags[0], 1);
  EXPECT_EQ(flags[1], 1);

  for (const char* key : {"SDL/franke", "SDL/incline"}) {
    FG_eval_any_f e = surface(key).evaluator;
    fgprsu(&zero, nullptr, &e, ranges, flags, &code);
    EXPECT_EQ(code, FG_no_parameterisation) << key;
  }
  // A curve evaluator asked for surface ranges offers none.
  fgprsu(&zero, sineReals.data(), &sine, ranges, flags, &code);
  EXPECT_EQ(code, FG_no_parameterisation);
}

namespace {
// The counter sits at namespace scope because an evaluator is a plain function pointer, so the
// function behind it cannot carry state of its own.
int g_foreignCalls = 0;
void notOurs() { ++g_foreignCalls; }
}  // namespace

TEST(ForeignGeometryTest, EvaluatorsNotHandedOutAreNeverCalled) {
  // Left without values, since every call below is expected to fail and nothing reads the array.
  double values[30];
  const double t = 0.1;
  const int n = 1, zero = 0;
  int code = -1;
  FG_eval_any_f stranger = notOurs;
  fgevcu(&zero, nullptr, &stranger, &t, &n, values, &code);
  EXPECT_EQ(code, FG_no_evaluator);
  fgevsu(&zero, nullptr, &stranger, &t, &t, &n, &n, &n, values, &code);
  EXPECT_EQ(code, FG_no_evaluator);
  // Two different nulls are tried: first a valid address that holds a null evaluator, then a null
  // address in place of it.
  FG_eval_any_f none = nullptr;
  fgevcu(&zero, nullptr, &none, &t, &n, values, &code);
  EXPECT_EQ(code, FG_no_evaluator);
  fgevcu(&zero, nullptr, nullptr, &t, &n, values, &code);
  EXPECT_EQ(code, FG_no_evaluator);
  // The codes alone would not show whether the stranger had been run before it was refused; the
  // counter does.
  EXPECT_EQ(g_foreignCalls, 0);

  // A surface evaluator is not taken for a curve.
  FG_eval_any_f incline = surface("SDL/incline").evaluator;
  fgevcu(&zero, nullptr, &incline, &t, &n, values, &code);
  EXPECT_EQ(code, FG_no_evaluator);
  // The sine needs its reals to evaluate.
  FG_eval_any_f sine = curve("SDL/sine", {1.0, 1.0}).evaluator;
  fgevcu(&zero, nullptr, &sine, &t, &n, values, &code);
  EXPECT_EQ(code, FG_bad_numbers);
}
