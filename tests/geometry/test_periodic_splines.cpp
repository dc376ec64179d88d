// Periodic B-spline data made clamped: the same curve or surface, point for
// point, and the exchange data of curves built on it.
#include <cmath>
#include <vector>

#include "geom_test_support.h"
#include "geometry/gcBcurve_w.h"
#include "geometry/gcBsurface_w.h"
#include "geometry/gcCircle_w.h"
#include "geometry/gcPeriodicSplines.h"
#include "geometry/gcSpcurve_w.h"
#include "platform/mgPoint_c.h"
#include "platform/mgUnitVector_c.h"

namespace {

using geomtest::GeomTest;

int bcurve(int dim, int order, const std::vector<double>& poles, const std::vector<double>& knots,
           bool periodic) {
  // The number of poles comes from the array length, so poles must hold whole groups of dim
  // numbers. For an open curve nprops is 0 and the token in props does not count.
  const int n = static_cast<int>(poles.size()) / dim, nprops = periodic ? 1 : 0;
  const int props[1] = {TOKEN_BCURVE_periodic};
  int curve = 0, ifail = -1;
  CRBSPC(&dim, &order, &n, poles.data(), knots.data(), &nprops, props, &curve, &ifail);
  EXPECT_EQ(ifail, KERR_ok);
  return curve;
}

std::vector<double> pointAt(int curve, double t) {
  std::vector<double> p(3);
  // No derivatives are asked for, so three doubles are room enough for the result, also for a
  // rational curve.
  const int none = 0;
  int ifail = -1;
  ENPOPC(&curve, &t, &none, p.data(), &ifail);
  EXPECT_EQ(ifail, KERR_ok);
  return p;
}

// The knots are in periodic form, one more than the poles: the first case has 15 / 3 = 5 poles and
// 6 knots. In the rational case dim is 4 and the weight is the last number of each pole.
struct PeriodicCase {
  const char* name;
  int parameterSpace, dim, order;
  std::vector<double> poles, knots;
};

TEST_F(GeomTest, PeriodicCurveDataMadeClampedKeepsEveryPoint) {
  const std::vector<PeriodicCase> cases = {
      {"cubic in space", 0, 3, 4, {0, 0, 0, 4, 0, 1, 4, 3, 0, 0, 3, 2, -1, 1, 1}, {0, 1, 2, 3.5, 4, 5}},
      {"rational quadratic", 0, 4, 3, {1, 0, 0, 1, 0, 1, 0, 2, -1, 0, 0, 1, 0, -1, 1, 0.5},
       {0, 1, 2, 3, 4}},
      {"uv cubic", 1, 2, 4, {0, 0, 1, 0, 1, 1, 0, 1, 0.5, 0.5}, {0, 0.5, 1, 1.5, 2, 3}},
  };
  for (const PeriodicCase& c : cases) {
    SCOPED_TRACE(c.name);
    int dim = c.dim, knotCount = -1, poleCount = -1;
    double *knots = nullptr, *poles = nullptr;
    // The call takes non-const pointers, so it works on copies and c keeps the data for the
    // comparison.
    std::vector<double> k = c.knots, p = c.poles;
    const int n = static_cast<int>(p.size()) / c.dim;
    convertToNonPeriodic(c.parameterSpace, &dim, c.order, n, k.data(), p.data(), &knotCount,
                         &poleCount, &knots, &poles);
    ASSERT_NE(knots, nullptr);
    ASSERT_NE(poles, nullptr);
    EXPECT_EQ(dim, c.dim);
    // Clamped data needs poles plus order knots, unlike the periodic poles plus one. A cubic of
    // five spans with simple inner knots, as in the first case, takes 8 poles and 12 knots.
    EXPECT_EQ(knotCount, poleCount + c.order);
    // The clamped data makes a curve through the same points as the
    // periodic one; a curve in parameters is compared in z = 0.
    std::vector<double> lifted = c.poles, clamped(poles, poles + poleCount * dim);
    // The kernel curves made below need points in space, so uv poles are given z = 0 first. The
    // call replaces the pointer with a new array that belongs to the caller, so the result is
    // copied back into the vector before that array is deleted. In the uv case 5 poles grow from
    // 10 to 15 numbers.
    int liftedDim = c.dim;
    if (c.parameterSpace) {
      double* a = lifted.data();
      promoteSPDimension(&liftedDim, n, &a);
      lifted.assign(a, a + n * liftedDim);
      delete[] a;
      double* b = clamped.data();
      // The call raises whatever dimension it is given. A separate variable keeps dim at the value
      // that goes with the converter's own poles array.
      int d2 = dim;
      promoteSPDimension(&d2, poleCount, &b);
      clamped.assign(b, b + poleCount * d2);
      delete[] b;
    }
    const int periodic = bcurve(liftedDim, c.order, lifted, c.knots, true);
    const int open = bcurve(liftedDim, c.order, clamped, std::vector<double>(knots, knots + knotCount), false);
    // Both ends of the parameter range must survive the conversion, or the same t would mean
    // different points on the two curves.
    EXPECT_NEAR(knots[0], c.knots.front(), 1e-12);
    EXPECT_NEAR(knots[knotCount - 1], c.knots.back(), 1e-12);
    // The 21 samples include both ends, where the periodic curve has its seam. In the first case i
    // = 14 gives t = 3.5, which is the uneven knot.
    for (int i = 0; i <= 20; ++i) {
      const double t = c.knots.front() + (c.knots.back() - c.knots.front()) * i / 20.0;
      const std::vector<double> a = pointAt(periodic, t), b = pointAt(open, t);
      for (int d = 0; d < 3; ++d) EXPECT_NEAR(a[d], b[d], 1e-9) << "t " << t;
    }
    // The converter allocates both arrays and the caller releases them, once for each case.
    delete[] knots;
    delete[] poles;
  }
  // Data the kernel refuses: nothing out.
  int dim = 3, knotCount = -1, poleCount = -1;
  double *knots = nullptr, *poles = nullptr;
  // The sizes fit, with 9 / 3 = 3 poles and 4 knots, but the knots fall back from 1 to 0, so no
  // valid curve can come of them.
  std::vector<double> k = {0, 1, 1, 0}, p(9, 0.0);
  convertToNonPeriodic(0, &dim, 3, 3, k.data(), p.data(), &knotCount, &poleCount, &knots, &poles);
  EXPECT_EQ(knots, nullptr);
  // The count started at -1, so the 0 shows that it is written on refusal too.
  EXPECT_EQ(poleCount, 0);
}

TEST_F(GeomTest, ASaturatedSeamGivesClampedKnotsAndTheFirstPoleAgain) {
  // A cubic read back with its seam at full multiplicity: six poles, the
  // seam knot three times at the end.
  std::vector<double> poles = {0, 0, 1, 0, 2, 1, 1, 2, 0, 2, -1, 1};
  // Seven knots for six poles is still the periodic form. The last knot appears three times, the
  // degree of the cubic, so the curve passes through a pole at the seam.
  std::vector<double> knots = {0, 1, 2, 3, 4, 4, 4};
  double *p = nullptr, *k = nullptr;
  int count = 0;
  standardise_periodic_curve(&p, &count, &k, poles.data(), 2, 4, 6, knots.data());
  // The six poles are followed by the first one again, which closes the curve without periodicity.
  ASSERT_EQ(count, 7);
  // Seven poles of order 4 need 11 knots. Three more zeros in front and one more 4 at the back
  // bring the seven given knots to that number and both ends to multiplicity 4.
  EXPECT_EQ(std::vector<double>(k, k + 11),
            (std::vector<double>{0, 0, 0, 0, 1, 2, 3, 4, 4, 4, 4}));
  // The seventh pole starts at index 6 * 2 = 12.
  EXPECT_EQ(p[12], poles[0]);
  EXPECT_EQ(p[13], poles[1]);
  delete[] p;
  delete[] k;
}

TEST_F(GeomTest, ParameterSpacePolesGainAndLoseTheirThirdCoordinate) {
  for (int dim : {2, 3}) {
    std::vector<double> in = dim == 2 ? std::vector<double>{1, 2, 3, 4}
                                      : std::vector<double>{1, 2, 5, 3, 4, 6};
    // The pointer starts at the vector's storage and is then moved to a new array. The vector
    // keeps its contents, so it can serve as the expected value after the way back.
    double* a = in.data();
    int d = dim;
    promoteSPDimension(&d, 2, &a);
    EXPECT_EQ(d, dim + 1);
    const std::vector<double> want = dim == 2 ? std::vector<double>{1, 2, 0, 3, 4, 0}
                                              : std::vector<double>{1, 2, 0, 5, 3, 4, 0, 6};
    EXPECT_EQ(std::vector<double>(a, a + 2 * d), want);
    // The pointer b is moved to another new array while a still holds the raised one, which is why
    // both are deleted at the end.
    double* b = a;
    demoteSPDimension(&d, 2, &b);
    EXPECT_EQ(d, dim);
    // The added third coordinate goes again; a weight after it stays.
    EXPECT_EQ(std::vector<double>(b, b + 2 * d), in);
    delete[] a;
    delete[] b;
  }
}


// The vectors have fixed sizes, 64 knots and 256 coordinates, and the limits handed to dataOf must
// not go beyond them. The flag periodic starts at -1 so that a 0 can only have been written by the
// call.
struct Data {
  int ok = 0, dim = 0, order = 0, count = 0, periodic = -1;
  std::vector<double> knots = std::vector<double>(64), coords = std::vector<double>(256);
};

// The limits are separate from the real buffer sizes, so a test can claim less room than there is
// and see the refusal.
Data dataOf(const gcBcurve_w* c, int maxKnots = 64, int maxCoords = 256, int cubic = 0) {
  Data d;
  d.ok = c->getDataArrays(maxKnots, maxCoords, cubic, &d.dim, &d.order, &d.count, &d.periodic,
                          d.knots.data(), d.coords.data(), 0, 1e-6);
  return d;
}

// The distance only means something where both curves share a parameter range, as t is used
// unchanged on each.
double gap(const gcCurve_w* a, const gcCurve_w* b, double t) {
  mgPoint_c p, q;
  EXPECT_EQ(a->getParamPnt(t, &p, nullptr, nullptr, nullptr), 1);
  EXPECT_EQ(b->getParamPnt(t, &q, nullptr, nullptr, nullptr), 1);
  return std::hypot(p.x() - q.x(), p.y() - q.y(), p.z() - q.z());
}

TEST_F(GeomTest, DataArraysOfAPeriodicBcurveRoundTripThroughTheMaker) {
  std::vector<double> knots = {0, 1, 2, 3.5, 4, 5};
  std::vector<double> poles = {0, 0, 0, 4, 0, 1, 4, 3, 0, 0, 3, 2, -1, 1, 1};
  gcBcurve_w* periodic = gcBcurve_w::make(3, 4, 5, 1, knots.data(), poles.data());
  ASSERT_NE(periodic, nullptr);
  const Data d = dataOf(periodic);
  ASSERT_EQ(d.ok, 1);
  EXPECT_EQ(d.periodic, 0);
  EXPECT_EQ(d.dim, 3);
  EXPECT_EQ(d.order, 4);
  // The buffers are larger than the data, so only the used part is copied. Count plus order is the
  // right number of knots because the data came back as not periodic.
  std::vector<double> k(d.knots.begin(), d.knots.begin() + d.count + d.order);
  std::vector<double> c(d.coords.begin(), d.coords.begin() + d.count * d.dim);
  EXPECT_EQ(k[0], k[1]);
  EXPECT_EQ(k.back(), k[k.size() - 2]);
  gcBcurve_w* open = gcBcurve_w::make(d.dim, d.order, d.count, 0, k.data(), c.data());
  ASSERT_NE(open, nullptr);
  for (int i = 0; i <= 20; ++i) EXPECT_LT(gap(periodic, open, 5.0 * i / 20), 1e-9);
  // Arrays too small for the data: refused.
  EXPECT_EQ(dataOf(periodic, d.count + d.order - 1).ok, 0);
  // Each limit is one short of the exact need while the other has room to spare, so knots and
  // coordinates are each tested at their boundary.
  EXPECT_EQ(dataOf(periodic, 64, d.count * d.dim - 1).ok, 0);
  open->destroy();
  periodic->destroy();
}

TEST_F(GeomTest, DataArraysOfACircleAreAClampedBcurveOnIt) {
  // The start and the end are the same point, (3, 2, 3), which is the centre moved by the radius
  // along x, so the range is the full circle.
  gcCircle_w* circle =
      gcCircle_w::make(mgPoint_c(1, 2, 3), mgUnitVector_c(0, 0, 1), 2.0, mgPoint_c(3, 2, 3),
                       mgPoint_c(3, 2, 3));
  ASSERT_NE(circle, nullptr);
  const gcBcurve_w* asB = static_cast<const gcBcurve_w*>(static_cast<const gcCurve_w*>(circle));
  // A circle is converted only when asked.
  EXPECT_EQ(dataOf(asB).ok, 0);
  const Data d = dataOf(asB, 64, 256, 1);
  ASSERT_EQ(d.ok, 1);
  EXPECT_EQ(d.periodic, 0);
  std::vector<double> k(d.knots.begin(), d.knots.begin() + d.count + d.order);
  std::vector<double> c(d.coords.begin(), d.coords.begin() + d.count * d.dim);
  gcBcurve_w* b = gcBcurve_w::make(d.dim, d.order, d.count, 0, k.data(), c.data());
  ASSERT_NE(b, nullptr);
  // The samples are spread over the range of the returned knots, so nothing is assumed about how
  // its parameter relates to the angle.
  for (int i = 0; i <= 16; ++i) {
    mgPoint_c p;
    ASSERT_EQ(b->getParamPnt(k.front() + (k.back() - k.front()) * i / 16, &p, nullptr, nullptr,
                             nullptr),
              1);
    // The axis runs through (1, 2), so the distance in x and y must be the radius 2. The bound
    // 1e-6 equals the last argument dataOf passes.
    EXPECT_NEAR(std::hypot(p.x() - 1, p.y() - 2), 2.0, 1e-6);
    EXPECT_NEAR(p.z(), 3.0, 1e-9);
  }
  b->destroy();
  circle->destroy();
}



TEST_F(GeomTest, PeriodicBsurfaceDataMadeClampedIsTheSameSurface) {
  // A whole cylinder as a B-surface periodic round its axis.
  double p[3] = {0, 0, 0}, axis[3] = {0, 0, 1}, radius = 2.0;
  int cyl = 0, ifail = -1;
  CRCYSU(p, axis, &radius, &cyl, &ifail);
  ASSERT_EQ(ifail, KERR_ok);
  const double ur[2] = {0, 2 * std::acos(-1.0)}, vr[2] = {0, 3}, tol = 1e-7;
  const int nt = 1, token = TOKEN_BSSU_keep_periodic_u;
  int coords = 0, dim = 0, ou = 0, ov = 0, nu = 0, nv = 0, ku = 0, kv = 0, props = 0, np = 0;
  OUBSSU(&cyl, ur, vr, &tol, &nt, &token, &coords, &dim, &ou, &ov, &nu, &nv, &ku, &kv, &props,
         &np, &ifail);
  ASSERT_EQ(ifail, KERR_ok);
  ASSERT_EQ(np, 1);
  // The two knot arrays differ in size. The direction u is periodic and has nu + 1 knots, while v
  // is open and has nv + ov.
  std::vector<double> c(static_cast<std::size_t>(nu * nv * dim)), knu(nu + 1), knv(nv + ov);
  int one = 1;
  int count = static_cast<int>(c.size());
  GTRLLI(&coords, &one, &count, c.data(), &ifail);
  count = nu + 1;
  GTRLLI(&ku, &one, &count, knu.data(), &ifail);
  count = nv + ov;
  GTRLLI(&kv, &one, &count, knv.data(), &ifail);
  // The numbers have been copied out of the lists by now, so the list entities can go.
  for (int l : {coords, ku, kv, props}) DELENT(&l, &ifail);
  const int periodicProps[1] = {TOKEN_BSURF_periodic_u};
  int periodic = 0;
  // The property count np was checked to be 1 above and so fits the one token in periodicProps.
  CRBSPS(&dim, &ou, &ov, &nu, &nv, c.data(), knu.data(), knv.data(), &np, periodicProps,
         &periodic, &ifail);
  ASSERT_EQ(ifail, KERR_ok);

  int kcu = 0, kcv = 0, pcu = 0, pcv = 0;
  double *outU = nullptr, *outV = nullptr, *outP = nullptr;
  gc_wrap<gcBsurface_w>(periodic)->convertSurfToNonPeriodic(
      dim, ou, ov, nu, nv, 1, 0, knu.data(), knv.data(), c.data(), &kcu, &kcv, &pcu, &pcv, &outU,
      &outV, &outP);
  ASSERT_NE(outP, nullptr);
  // After the conversion u follows the rule for clamped data, poles plus order, just as v did from
  // the start. The pole count in v must not change, since only u was flagged periodic.
  EXPECT_EQ(kcu, pcu + ou);
  EXPECT_EQ(kcv, pcv + ov);
  EXPECT_EQ(pcv, nv);
  int clamped = 0, none = 0;
  CRBSPS(&dim, &ou, &ov, &pcu, &pcv, outP, outU, outV, &none, nullptr, &clamped, &ifail);
  ASSERT_EQ(ifail, KERR_ok);
  for (int i = 0; i <= 12; ++i)
    for (int j = 0; j <= 4; ++j) {
      // Parameters are taken from the original knots and used on both surfaces, so this also needs
      // the clamped surface to cover the same range. At i = 0 and i = 12 the samples lie on the
      // seam.
      const double u = knu.front() + (knu.back() - knu.front()) * i / 12;
      const double v = knv.front() + (knv.back() - knv.front()) * j / 4;
      const std::vector<double> a = geomtest::surfacePointAt(periodic, u, v),
                                  b = geomtest::surfacePointAt(clamped, u, v);
      for (int d = 0; d < 3; ++d) EXPECT_NEAR(a[d], b[d], 1e-9);
    }
  delete[] outU;
  delete[] outV;
  delete[] outP;
}

}  // namespace
