// B-surface records through the kernel: made, read back, evaluated against a
// tensor de Boor, refined by knot insertion in u and in v, refused.
#include "support/bsurf_cases.h"
#include "support/kernel_fixture.h"
#include "support/kernel_lists.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

using noxtest::KernelTest;
using noxtest::liveEntities;
using noxtest::SurfRecord;

namespace {

// Stores at most two property tokens, and np stays 0 for a record periodic in neither direction.
// The returned tag means something only once the caller has looked at ifail. It starts at -1, so a
// test that expects 0 after a refusal proves that CRBSPS itself wrote the output.
int make(const SurfRecord& r, int* ifail) {
  int props[2], np = 0, surface = -1;
  if (r.periodicU) props[np++] = TOKEN_BSURF_periodic_u;
  if (r.periodicV) props[np++] = TOKEN_BSURF_periodic_v;
  CRBSPS(&r.dim, &r.orderU, &r.orderV, &r.nU, &r.nV, r.coords.data(), r.knotsU.data(),
         r.knotsV.data(), &np, props, &surface, ifail);
  return surface;
}

std::vector<double> reals(int list) { return noxtest::takeReals(list); }

// Rebuilds a record from what OUBSPS hands back: sizes directly, coordinates, knots and properties
// as lists. Failures are reported through EXPECT, so reading goes on after one.
SurfRecord read(int surface) {
  SurfRecord r;
  int coords = 0, ku = 0, kv = 0, props = 0, np = -1, ifail = -1;
  OUBSPS(&surface, &coords, &r.dim, &r.orderU, &r.orderV, &r.nU, &r.nV, &ku, &kv, &props, &np,
         &ifail);
  EXPECT_EQ(ifail, KERR_ok);
  // List positions count from 1, and the loop does not run when np is 0. Each flag is or-ed with
  // its old value so that a later token cannot clear what an earlier one set.
  for (int i = 1; i <= np; ++i) {
    int tok = 0, one = 1;
    GTINLI(&props, &i, &one, &tok, &ifail);
    r.periodicU = r.periodicU || tok == TOKEN_BSURF_periodic_u;
    r.periodicV = r.periodicV || tok == TOKEN_BSURF_periodic_v;
  }
  if (props) DELENT(&props, &ifail);
  r.coords = reals(coords);
  r.knotsU = reals(ku);
  r.knotsV = reals(kv);
  return r;
}

// p has room for a single point, so the three zero arguments must stay zero unless the array grows
// with them.
std::array<double, 3> at(int surface, double u, double v) {
  double p[3] = {0, 0, 0};
  int zero = 0, ifail = -1;
  ENPOPS(&surface, &u, &v, &zero, &zero, &zero, p, nullptr, &ifail);
  EXPECT_EQ(ifail, KERR_ok);
  return {p[0], p[1], p[2]};
}

// The surface agrees with the record's de Boor on a grid over its box.
void expectShape(int surface, const SurfRecord& r) {
  // The range comes from r, which need not be the record the surface was made from: the knot
  // insertion tests pass the record from before the insertion, so a changed shape shows up here.
  const double u0 = noxtest::rangeStartU(r), u1 = noxtest::rangeEndU(r);
  const double v0 = noxtest::rangeStartV(r), v1 = noxtest::rangeEndV(r);
  for (int a = 0; a <= 6; ++a)
    for (int b = 0; b <= 6; ++b) {
      // Seven steps each way give 49 points, both ends included: for a range from 0 to 3, a = 2
      // gives u = 1. In a periodic direction the two ends check the seam from either side.
      double u = u0 + (u1 - u0) * a / 6.0, v = v0 + (v1 - v0) * b / 6.0;
      auto got = at(surface, u, v);
      auto want = noxtest::deBoor(r, u, v);
      for (int d = 0; d < 3; ++d) EXPECT_NEAR(got[d], want[d], 1e-9) << u << ", " << v;
    }
}

}  // namespace

class BsurfaceTest : public KernelTest {};

TEST_F(BsurfaceTest, RecordRoundTripsAndEvaluatesAsTensorDeBoor) {
  for (const noxtest::BsurfCase& c : noxtest::kBsurfCases) {
    SCOPED_TRACE(c.name);
    SurfRecord r = noxtest::sampleOf(c);
    int ifail = -1;
    int s = make(r, &ifail);
    ASSERT_EQ(ifail, KERR_ok);
    int cls = 0, sense = 0;
    double pt[3], dir[3], r1 = 0, r2 = 0;
    OUTSUR(&s, &cls, pt, dir, &r1, &r2, &sense, &ifail);
    EXPECT_EQ(cls, PK_CLASS_bsurf);
    SurfRecord back = read(s);
    EXPECT_EQ(back.dim, r.dim);
    EXPECT_EQ(back.orderU, r.orderU);
    EXPECT_EQ(back.orderV, r.orderV);
    EXPECT_EQ(back.nU, r.nU);
    EXPECT_EQ(back.nV, r.nV);
    EXPECT_EQ(back.periodicU, r.periodicU);
    EXPECT_EQ(back.periodicV, r.periodicV);
    // Knots and coordinates are compared exactly, so the kernel has to give back the very doubles
    // it was given; only evaluated points get a tolerance.
    EXPECT_EQ(back.knotsU, r.knotsU);
    EXPECT_EQ(back.knotsV, r.knotsV);
    EXPECT_EQ(back.coords, r.coords);
    expectShape(s, r);
  }
}

TEST_F(BsurfaceTest, PeriodicRecordWithRepeatedFirstKnotKeepsItsShape) {
  // The first knot repeated: the reader puts the seam multiplicity at the end
  // and starts the net later, the surface is the same.
  SurfRecord r = noxtest::sampleNet(3, 4, 3, 6, 4, true, false);
  r.knotsU = {0.0, 0.0, 1.0, 2.0, 3.0, 4.0, 5.0};
  int ifail = -1;
  int s = make(r, &ifail);
  ASSERT_EQ(ifail, KERR_ok);
  expectShape(s, r);
  SurfRecord back = read(s);
  // The double knot at 0 has become a double knot at 5, with seven values as before. Since the net
  // may start elsewhere, the coordinates are not compared one by one; the shape is checked against
  // both the given and the returned record instead.
  EXPECT_EQ(back.knotsU, (std::vector<double>{0.0, 1.0, 2.0, 3.0, 4.0, 5.0, 5.0}));
  expectShape(s, back);
}

TEST_F(BsurfaceTest, KnotInsertionInUAndVKeepsShapeAndTag) {
  struct Ins {
    const char* name;
    int token;
    double fraction;  // of the range
  };
  const Ins kIns[] = {{"u", TOKEN_KNOT_surf_u, 0.3}, {"v", TOKEN_KNOT_surf_v, 0.7}};
  for (const noxtest::BsurfCase& c : noxtest::kBsurfCases) {
    for (const Ins& in : kIns) {
      SCOPED_TRACE(std::string(c.name) + " in " + in.name);
      SurfRecord r = noxtest::sampleOf(c);
      int ifail = -1;
      int s = make(r, &ifail);
      ASSERT_EQ(ifail, KERR_ok);
      const bool inU = in.token == TOKEN_KNOT_surf_u;
      const double lo = inU ? noxtest::rangeStartU(r) : noxtest::rangeStartV(r);
      const double hi = inU ? noxtest::rangeEndU(r) : noxtest::rangeEndV(r);
      // With a range from 0 to 1 this is 0.3 in u and 0.7 in v. The count of exactly one below
      // relies on no sample having a knot there already, and on the value being stored unrounded.
      const double value = lo + in.fraction * (hi - lo);
      ADPAPE(&s, &value, &in.token, &ifail);
      ASSERT_EQ(ifail, KERR_ok);
      SurfRecord back = read(s);
      // One insertion adds one row of points in its own direction and none in the other.
      EXPECT_EQ(back.nU, r.nU + (inU ? 1 : 0));
      EXPECT_EQ(back.nV, r.nV + (inU ? 0 : 1));
      const std::vector<double>& knots = inU ? back.knotsU : back.knotsV;
      EXPECT_EQ(std::count(knots.begin(), knots.end(), value), 1);
      expectShape(s, r);
    }
  }
}

TEST_F(BsurfaceTest, KnotInsertionStopsAtFullMultiplicity) {
  SurfRecord r = noxtest::sampleNet(3, 4, 3, 5, 4, false, false);
  int ifail = -1;
  int s = make(r, &ifail);
  ASSERT_EQ(ifail, KERR_ok);
  const double value = 0.5;  // a simple knot of the u vector
  const int token = TOKEN_KNOT_surf_u;
  int accepted = 0;
  // Order 4 means degree 3, so the knot at 0.5 may go from multiplicity 1 to 3: two insertions
  // pass and the third is refused. The bound of 10 only ends the loop if no refusal comes.
  for (int i = 0; i < 10; ++i) {
    ADPAPE(&s, &value, &token, &ifail);
    if (ifail != KERR_ok) break;
    ++accepted;
  }
  EXPECT_EQ(ifail, KERR_bcurve_knot_refused);
  EXPECT_EQ(accepted, 2);  // to the degree, 3
  // Five points have become seven, which also shows that the refused third call added nothing.
  EXPECT_EQ(read(s).nU, r.nU + 2);
  expectShape(s, r);
}

TEST_F(BsurfaceTest, BadRecordsAndInsertionsAreRefused) {
  struct Bad {
    const char* name;
    void (*spoil)(SurfRecord&);
  };
  // Each entry spoils a fresh copy of one sound record of order 4 by 4 with 5 by 4 points.
  const Bad kBad[] = {
      {"dimension 2", [](SurfRecord& r) { r.dim = 2; }},
      {"order 1", [](SurfRecord& r) { r.orderU = 1; }},
      {"one row", [](SurfRecord& r) { r.nV = 1; }},
      {"fewer points than the order", [](SurfRecord& r) {
         r.orderV = 5;
         // Nine knots are 4 points plus order 5. make passes bare pointers without lengths, so the
         // array has to be as long as the raised order implies.
         r.knotsV.assign(9, 0.0);
       }},
      {"decreasing knots", [](SurfRecord& r) { std::swap(r.knotsU[4], r.knotsU[5]); }},
      {"interior knot beyond the degree", [](SurfRecord& r) {
         // Four knots at 0.5 exceed degree 3, while the total stays at nine, 5 points plus order
         // 4.
         r.knotsU = {0, 0, 0, 0, 0.5, 0.5, 0.5, 0.5, 1};
       }},
      {"not finite", [](SurfRecord& r) { r.coords[7] = NAN; }},
      {"weight zero", [](SurfRecord& r) {
         // With dimension 4 the fourth number of each point is its weight, so coords[3] is the
         // weight of the first point.
         r.dim = 4;
         r.coords.assign(static_cast<std::size_t>(r.nU * r.nV * 4), 1.0);
         r.coords[3] = 0.0;
       }},
  };
  for (const Bad& b : kBad) {
    SCOPED_TRACE(b.name);
    SurfRecord r = noxtest::sampleNet(3, 4, 4, 5, 4, false, false);
    b.spoil(r);
    int ifail = -1;
    EXPECT_EQ(make(r, &ifail), 0);
    EXPECT_EQ(ifail, KERR_bad_argument);
  }
  SurfRecord r = noxtest::sampleNet(3, 4, 4, 5, 4, false, false);
  // The record itself is sound here, so the refusal has to come from the property token.
  int ifail = -1, bogus = 13701, np = 1, s = 0;
  CRBSPS(&r.dim, &r.orderU, &r.orderV, &r.nU, &r.nV, r.coords.data(), r.knotsU.data(),
         r.knotsV.data(), &np, &bogus, &s, &ifail);
  EXPECT_EQ(ifail, KERR_bad_argument);
  EXPECT_EQ(s, 0);

  s = make(r, &ifail);
  ASSERT_EQ(ifail, KERR_ok);
  const double outside = 5.0, inside = 0.5;
  const int u = TOKEN_KNOT_surf_u, curveToken = 13701;
  ADPAPE(&s, &outside, &u, &ifail);
  EXPECT_EQ(ifail, KERR_bad_argument);
  ADPAPE(&s, &inside, &curveToken, &ifail);
  EXPECT_EQ(ifail, KERR_bad_argument);
  EXPECT_EQ(read(s).nU, r.nU);

  // A plane is no B-surface for either call.
  double origin[3] = {0, 0, 0}, z[3] = {0, 0, 1};
  int plane = 0;
  CRPLSU(origin, z, &plane, &ifail);
  ASSERT_EQ(ifail, KERR_ok);
  ADPAPE(&plane, &inside, &u, &ifail);
  EXPECT_EQ(ifail, KERR_wrong_class);
  int c = 0, ku = 0, kv = 0, p = 0, d, o1, o2, n1, n2, n;
  OUBSPS(&plane, &c, &d, &o1, &o2, &n1, &n2, &ku, &kv, &p, &n, &ifail);
  EXPECT_EQ(ifail, KERR_wrong_class);
  // All four list tags began at 0, so this shows that the refused call handed out no list.
  EXPECT_EQ(c + ku + kv + p, 0);
}

TEST_F(BsurfaceTest, RefusedMemoryWhileReadingARecordLeavesNoListsBehind) {
  SurfRecord r = noxtest::sampleNet(4, 3, 4, 4, 6, true, false);
  int ifail = -1;
  int s = make(r, &ifail);
  ASSERT_EQ(ifail, KERR_ok);
  // Counted once the surface exists, so any surplus later is a list left over from a failed read.
  int before = liveEntities();
  int refused = 0;
  for (int n = 1; n <= 16; ++n) {
    SCOPED_TRACE(n);
    int lists[4] = {-1, -1, -1, -1}, d, o1, o2, n1, n2, np;
    // Raising n moves the refusal to a later allocation on each pass. The hook is switched off
    // straight after the call so that the deletions and checks below run normally.
    noxtest::TestFrustrum::failAllocationAfter(n);
    OUBSPS(&s, &lists[0], &d, &o1, &o2, &n1, &n2, &lists[1], &lists[2], &lists[3], &np, &ifail);
    noxtest::TestFrustrum::failAllocationAfter(0);
    if (ifail == KERR_ok) {
      // Lists from a successful read are deleted, or they would upset the entity count in later
      // passes.
      for (int l : lists) DELENT(&l, &ifail);
      continue;
    }
    ++refused;
    EXPECT_EQ(ifail, KERR_aborted);
    // The tags started at -1, so a zero here means the failing call cleared all four.
    EXPECT_EQ(lists[0] | lists[1] | lists[2] | lists[3], 0);
    EXPECT_EQ(liveEntities(), before);
  }
  // Without this the test would pass even if no allocation had ever been refused.
  EXPECT_GT(refused, 0);
}
