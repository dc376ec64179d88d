// The B-surface wrapper: making from arrays and nets, reading the data back,
// control nets of refined copies, and the small net edits.
#include "geom_test_support.h"
#include "kernel/api/nox_test_hooks.h"

#include "geometry/gcBsurface_w.h"
#include "geometry/gcPlane_w.h"
#include "support/bsurf_cases.h"

#include <gtest/gtest.h>

#include "platform/mgUnitVector_c.h"

#include <algorithm>
#include <string>
#include <vector>

using geomtest::GeomTest;
using noxtest::SurfRecord;

namespace {

// Each test starts from a plain record of orders, knots and poles, which make() hands to the
// wrapper, and that same record supplies the expected values afterwards. expectShape() compares
// sampled points with a separate de Boor evaluation of the record, so it catches geometry that is
// wrong even where the arrays read back right. Refining, degree raising and rebuilding must not
// move the surface, so their results are sampled against the record from before the edit. The
// readers write through output pointers, and a null pointer means that value is not wanted. Edits
// differ in what they return: a status, a new surface or the same pointer.
gcBsurface_w* make(SurfRecord& r) {
  return gcBsurface_w::make(r.dim, r.orderU, r.orderV, r.nU, r.nV, r.coords.data(),
                            r.knotsU.data(), r.knotsV.data(), r.periodicU, r.periodicV);
}

// The surface agrees with the record's de Boor on a grid over its box.
void expectShape(const gcSurface_w* s, const SurfRecord& r, double tol = 1e-9) {
  const double u0 = noxtest::rangeStartU(r), u1 = noxtest::rangeEndU(r);
  const double v0 = noxtest::rangeStartV(r), v1 = noxtest::rangeEndV(r);
  // Six values in each direction give 36 samples, and a = 0 and a = 5 land on the two ends of the
  // range, so the boundaries are checked too.
  for (int a = 0; a <= 5; ++a)
    for (int b = 0; b <= 5; ++b) {
      double u = u0 + (u1 - u0) * a / 5.0, v = v0 + (v1 - v0) * b / 5.0;
      mgPoint_c p;
      // A fatal failure here leaves only this helper; the calling test carries on with its next
      // statement.
      ASSERT_EQ(s->evaluatePoint(u, v, &p), 1);
      auto want = noxtest::deBoor(r, u, v);
      EXPECT_NEAR(p.x(), want[0], tol);
      EXPECT_NEAR(p.y(), want[1], tol);
      EXPECT_NEAR(p.z(), want[2], tol);
    }
}

}  // namespace

TEST_F(GeomTest, BsurfaceDataRoundTripsThroughEveryReader) {
  for (const noxtest::BsurfCase& c : noxtest::kBsurfCases) {
    SCOPED_TRACE(c.name);
    SurfRecord r = noxtest::sampleOf(c);
    gcBsurface_w* s = make(r);
    ASSERT_NE(s, nullptr);
    expectShape(s, r);

    // The -1 makes an unwritten flag fail, since the expected value is 0 or 1.
    int orders[2], counts[2], rational = -1, periodic[2], closed[2];
    ASSERT_EQ(s->getBSurfaceInfo(orders, counts, &rational, periodic, closed), 1);
    EXPECT_EQ(orders[0], c.orderU);
    EXPECT_EQ(orders[1], c.orderV);
    EXPECT_EQ(counts[0], c.nU);
    EXPECT_EQ(counts[1], c.nV);
    EXPECT_EQ(rational, c.dim == 4);
    EXPECT_EQ(periodic[0], c.periodicU);
    // A direction that is periodic is also closed, so the periodic flag of the case serves as the
    // expected closed flag in v.
    EXPECT_EQ(closed[1], c.periodicV);

    const int n = c.nU * c.nV;
    // The reader returns three coordinates per pole and keeps weights in an array of their own,
    // unlike the record, which stores dim numbers per pole.
    std::vector<double> coords(3 * n), ku(r.knotsU.size()), kv(r.knotsV.size()), w(n);
    // The weight count must be n for a rational surface and 0 for a polynomial one.
    ASSERT_EQ(s->getBSurfaceData(n, coords.data(), static_cast<int>(ku.size()), ku.data(),
                                 static_cast<int>(kv.size()), kv.data(), c.dim == 4 ? n : 0,
                                 w.data()),
              1);
    // Exact comparison is intended: knots are handed through, not recomputed.
    EXPECT_EQ(ku, r.knotsU);
    EXPECT_EQ(kv, r.knotsV);
    for (int k = 0; k < n; ++k) {
      // The strides differ for rational data: pole 2 starts at 6 in coords but at 8 in the record,
      // where every fourth number is a weight.
      for (int d = 0; d < 3; ++d) EXPECT_EQ(coords[3 * k + d], r.coords[k * c.dim + d]);
      if (c.dim == 4) {
        EXPECT_EQ(w[k], r.coords[k * 4 + 3]);
      }
    }

    int nKu = 0, nKv = 0, oU = 0, oV = 0, per[2] = {-1, -1};
    double *knU = nullptr, *knV = nullptr;
    // The knot arrays are allocated for the caller, who releases them with delete[] below.
    s->getKnotData(&nKu, &nKv, &knU, &knV, per, &oU, &oV);
    EXPECT_EQ(std::vector<double>(knU, knU + nKu), r.knotsU);
    EXPECT_EQ(std::vector<double>(knV, knV + nKv), r.knotsV);
    EXPECT_EQ(per[0], c.periodicU);
    EXPECT_EQ(per[1], c.periodicV);
    delete[] knU;
    delete[] knV;

    // The net, handed straight back, makes the same surface.
    gcBsurfaceNet_c net;
    // The query holds only addresses, so the call fills the fields of net directly and net must
    // outlive it.
    gcControlNetQuery_c q;
    q.dim = &net.dim;
    q.orderU = &net.orderU;
    q.orderV = &net.orderV;
    q.nU = &net.nU;
    q.nV = &net.nV;
    q.periodic = net.periodic;
    q.knotsU = &net.knotsU;
    q.knotsV = &net.knotsV;
    q.rows = &net.rows;
    q.weightRows = &net.weightRows;
    // Without a knot insertion there is no copy to make, and the surface itself comes back.
    ASSERT_EQ(s->getControlNet(q), s);
    // Row j holds the points of v index j, in u order.
    for (int j = 0; j < c.nV; ++j)
      for (int i = 0; i < c.nU; ++i)
        EXPECT_EQ(net.rows[j][i].x(), r.coords[static_cast<std::size_t>(j * c.nU + i) * c.dim]);
    // A null weightRows is how a polynomial net is told from a rational one.
    EXPECT_EQ(net.weightRows != nullptr, c.dim == 4);
    // Leaves the release of the net's arrays to the maker, which is why no delete[] follows as it
    // did for the knot arrays above.
    net.freeInputs = 1;
    gcSurface_w* again = gc_makeBsurfaceFromNet(net);
    ASSERT_NE(again, nullptr);
    expectShape(again, r);
  }
}

TEST_F(GeomTest, DegenerateNetIsRefusedAndOneDifferentPointIsEnough) {
  SurfRecord r = noxtest::sampleNet(3, 2, 2, 3, 2, false, false);
  // Poles 3 to 5, the second row, become copies of poles 0 to 2, so the net has no extent in v.
  for (int i = 0; i < 3; ++i)
    for (int d = 0; d < 3; ++d) r.coords[(3 + i) * 3 + d] = r.coords[i * 3 + d];
  EXPECT_EQ(gcBsurface_w::isPolyhedronDegenerate(3, 3, 2, r.coords.data()), 1);
  EXPECT_EQ(make(r), nullptr);
  // A single row counts as degenerate as well, because it spans nothing in v.
  EXPECT_EQ(gcBsurface_w::isPolyhedronDegenerate(3, 3, 1, r.coords.data()), 1);
  // Index 11 is the z of pole 3; the other two poles of that row still coincide with the first
  // row.
  r.coords[3 * 3 + 2] += 0.5;  // one point of the second row moved
  EXPECT_EQ(gcBsurface_w::isPolyhedronDegenerate(3, 3, 2, r.coords.data()), 0);
  EXPECT_NE(make(r), nullptr);
}

TEST_F(GeomTest, BsurfaceDataRefusesMismatchedCountsAndCopiesNothing) {
  SurfRecord r = noxtest::sampleNet(4, 3, 3, 3, 3, false, false);
  gcBsurface_w* s = make(r);
  ASSERT_NE(s, nullptr);
  // The sizes fit a 3 x 3 rational net: 9 poles of 3 coordinates, 3 + 3 knots and 9 weights. The
  // -7 shows whether anything was written.
  std::vector<double> coords(27, -7.0), ku(6, -7.0), w(9, -7.0);
  struct Bad {
    const char* name;
    int count, nWeights;
  };
  // The second case passes equal but wrong counts, so comparing the two with each other is not
  // enough; they must match the surface's 9 poles.
  for (const Bad& b : {Bad{"no weights", 9, 0}, Bad{"count", 8, 8}, Bad{"weights", 9, 8}}) {
    SCOPED_TRACE(b.name);
    // The u knot count is correct here, yet ku must stay untouched too: all counts have to be
    // checked before the first copy.
    EXPECT_EQ(s->getBSurfaceData(b.count, coords.data(), 6, ku.data(), 0, nullptr, b.nWeights,
                                 w.data()),
              0);
    EXPECT_EQ(coords, std::vector<double>(27, -7.0));
    EXPECT_EQ(ku, std::vector<double>(6, -7.0));
  }
}

TEST_F(GeomTest, ControlNetOfRefinedCopyInsertsKnotInEndSpan) {
  struct Ins {
    const char* name;
    double fraction;
    int inU, atStart;
    double expected;
  };
  // The fraction is measured inwards from the chosen end of the end span. On [0, 1], 0.2 from the
  // end gives 1 - 0.2 = 0.8; in v, 0.25 of a first span of length 0.5 gives 0.125.
  const Ins kIns[] = {{"u start", 0.5, 1, 1, 0.5},
                      {"u end", 0.2, 1, 0, 0.8},
                      {"v start", 0.25, 0, 1, 0.125}};
  for (const Ins& in : kIns) {
    SCOPED_TRACE(in.name);
    SurfRecord r = noxtest::sampleNet(3, 4, 3, 4, 4, false, false);
    // One span over [0, 1] makes the fraction in u directly readable as a parameter.
    r.knotsU = {0, 0, 0, 0, 1, 1, 1, 1};
    gcBsurface_w* s = make(r);
    ASSERT_NE(s, nullptr);
    int periodic[2], nU = 0, nV = 0;
    double *ku = nullptr, *kv = nullptr;
    gcControlNetQuery_c q;
    q.fraction = in.fraction;
    q.inU = in.inU;
    q.atStart = in.atStart;
    // The insertion goes into a copy, which the test then owns and destroys.
    q.insertInCopy = 1;
    q.periodic = periodic;
    q.nU = &nU;
    q.nV = &nV;
    q.knotsU = &ku;
    q.knotsV = &kv;
    gcSurface_w* copy = s->getControlNet(q);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, s);
    // The lengths use the refined counts plus the order, 4 in u and 3 in v: an insertion in u
    // gives 5 + 4 = 9 knots.
    const std::vector<double> knots = in.inU ? std::vector<double>(ku, ku + nU + 4)
                                             : std::vector<double>(kv, kv + nV + 3);
    EXPECT_EQ(std::count(knots.begin(), knots.end(), in.expected), 1);
    // Exactly one direction gains one pole: with inU = 1 the counts are 5 and 4, with inU = 0 they
    // are 4 and 5.
    EXPECT_EQ(nU, r.nU + in.inU);
    EXPECT_EQ(nV, r.nV + 1 - in.inU);
    expectShape(copy, r);
    int counts[2];
    s->getBSurfaceInfo(nullptr, counts, nullptr, nullptr, nullptr);
    EXPECT_EQ(counts[0], r.nU);  // the original is untouched
    EXPECT_EQ(counts[1], r.nV);
    delete[] ku;
    delete[] kv;
    copy->destroy();
  }
}

TEST_F(GeomTest, MultipleKnotsAreInteriorRepeatsOrPeriodicEnds) {
  struct K {
    const char* name;
    SurfRecord r;
    int inV, expected;
  };
  SurfRecord clamped = noxtest::sampleNet(3, 4, 4, 6, 4, false, false);
  SurfRecord doubled = clamped;
  doubled.knotsU = {0, 0, 0, 0, 0.5, 0.5, 1, 1, 1, 1};
  SurfRecord seam = noxtest::sampleNet(3, 3, 4, 5, 4, false, true);
  // A periodic direction lists one knot more than it has poles, here 4 + 1 = 5, covering a single
  // period from 0 to 3.
  seam.knotsV = {0, 0, 1, 2, 3};  // the seam twice
  // The fourfold end knots of a clamped direction do not count as multiple, so plain clamped data
  // expects 0.
  const K kCases2[] = {{"clamped cubic u", clamped, 0, 0},
                       {"clamped cubic v", clamped, 1, 0},
                       {"double interior u", doubled, 0, 1},
                       {"double interior, asked v", doubled, 1, 0},
                       {"periodic seam v", seam, 1, 1}};
  for (K k : kCases2) {
    SCOPED_TRACE(k.name);
    gcBsurface_w* s = make(k.r);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->hasMultipleKnots(k.inV), k.expected);
  }
}

TEST_F(GeomTest, BilinearIsRaisedToBicubicInUOnly) {
  SurfRecord r = noxtest::sampleNet(3, 2, 3, 2, 4, false, false);
  // Order 2 with two poles is one linear span, the form that can be raised.
  r.knotsU = {0, 0, 1, 1};  // the raised surface runs over [0, 1] in u
  gcBsurface_w* s = make(r);
  ASSERT_NE(s, nullptr);
  gcSurface_w* raised = s->makeBicubicFromBilinear(0);
  // A new pointer means a new surface was made; when the input does not qualify, the same pointer
  // comes back.
  ASSERT_NE(raised, s);
  int orders[2], counts[2];
  static_cast<gcBsurface_w*>(raised)->getBSurfaceInfo(orders, counts, nullptr, nullptr, nullptr);
  // Order 2 becomes 4, and a single cubic span needs four poles. The v direction keeps order 3 and
  // four poles.
  EXPECT_EQ(orders[0], 4);
  EXPECT_EQ(counts[0], 4);
  EXPECT_EQ(orders[1], 3);
  EXPECT_EQ(counts[1], 4);
  expectShape(raised, r);

  struct Kept {
    const char* name;
    SurfRecord r;
  };
  // Neither qualifies: one carries weights, and the other has three poles of order 2 in u, hence
  // two spans instead of one.
  for (Kept k : {Kept{"rational", noxtest::sampleNet(4, 2, 3, 2, 4, false, false)},
                 Kept{"two linear spans", noxtest::sampleNet(3, 2, 3, 3, 4, false, false)}}) {
    SCOPED_TRACE(k.name);
    gcBsurface_w* t = make(k.r);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->makeBicubicFromBilinear(0), t);
  }
}

TEST_F(GeomTest, SmallWeightsAreRefinedAwayUnlessOnAnEndRow) {
  SurfRecord r = noxtest::sampleNet(4, 3, 4, 4, 6, false, false);
  // Index 39 is the weight of the pole at u index 1 in row 2, an interior row.
  r.coords[(2 * 4 + 1) * 4 + 3] = 1e-6;  // row 2
  gcBsurface_w* s = make(r);
  ASSERT_NE(s, nullptr);
  // The surface is edited in place, so counts read earlier no longer hold and the arrays below are
  // sized from a fresh query.
  EXPECT_EQ(s->fixSmallWeights(), 1);
  int orders[2], counts[2];
  s->getBSurfaceInfo(orders, counts, nullptr, nullptr, nullptr);
  EXPECT_GT(counts[1], r.nV);
  std::vector<double> coords(3 * counts[0] * counts[1]), w(counts[0] * counts[1]);
  // Zero knot counts with null arrays skip the knots; only poles and weights are wanted.
  ASSERT_EQ(s->getBSurfaceData(counts[0] * counts[1], coords.data(), 0, nullptr, 0, nullptr,
                               counts[0] * counts[1], w.data()),
            1);
  for (double x : w) EXPECT_GE(x, 1e-5);
  // Poles and weights have been recomputed, so the tolerance is wider than the default 1e-9.
  expectShape(s, r, 1e-7);

  SurfRecord end = r;
  // The interior weight goes back to 1 first, leaving the one in row 0 as the only small weight.
  end.coords[(2 * 4 + 1) * 4 + 3] = 1.0;
  end.coords[3] = 1e-6;  // row 0: no knot insertion changes it
  gcBsurface_w* e = make(end);
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->fixSmallWeights(), 0);

  SurfRecord poly = noxtest::sampleNet(3, 3, 4, 4, 6, false, false);
  // A polynomial surface has no weights to mend, which counts as success.
  EXPECT_EQ(make(poly)->fixSmallWeights(), 1);
}

TEST_F(GeomTest, DataArraysFitTheirCapacitiesAndRefuseOtherSurfaces) {
  SurfRecord r = noxtest::sampleNet(3, 4, 3, 5, 4, false, false);
  gcBsurface_w* s = make(r);
  ASSERT_NE(s, nullptr);
  double ur[2] = {0, 1}, vr[2] = {0, 1};
  int dim, oU, oV, nU, nV, pU = -1, pV = -1;
  std::vector<double> ku(20), kv(20), ctrl(100);
  ASSERT_EQ(s->getDataArrays(20, 100, 0, ur, vr, &dim, &oU, &oV, &nU, &nV, &pU, &pV, ku.data(),
                             kv.data(), ctrl.data(), 0),
            1);
  // Only the front of each array is filled: 5 + 4 = 9 knots of the 20 and 5 x 4 x 3 = 60
  // coordinates of the 100.
  EXPECT_EQ(std::vector<double>(ku.begin(), ku.begin() + 9), r.knotsU);
  EXPECT_EQ(std::vector<double>(ctrl.begin(), ctrl.begin() + 60), r.coords);
  EXPECT_EQ(pU, 0);
  // One knot short of the 9 needed in u; the next call is one short of the 60 coordinates.
  EXPECT_EQ(s->getDataArrays(8, 100, 0, ur, vr, &dim, &oU, &oV, &nU, &nV, &pU, &pV, ku.data(),
                             kv.data(), ctrl.data(), 0),
            0);
  EXPECT_EQ(s->getDataArrays(20, 59, 0, ur, vr, &dim, &oU, &oV, &nU, &nV, &pU, &pV, ku.data(),
                             kv.data(), ctrl.data(), 0),
            0);

  mgPoint_c origin(0, 0, 0);
  mgUnitVector_c z(0, 0, 1);
  // The pointer type claims a B-surface, so the method has to find out the actual kind of surface
  // and refuse it.
  gcBsurface_w* plane = reinterpret_cast<gcBsurface_w*>(gcPlane_w::make(origin, z));
  ASSERT_NE(plane, nullptr);
  EXPECT_EQ(plane->getDataArrays(20, 100, 0, ur, vr, &dim, &oU, &oV, &nU, &nV, &pU, &pV,
                                 ku.data(), kv.data(), ctrl.data(), 0),
            0);
}

TEST_F(GeomTest, DataArraysOfPeriodicSurfaceDescribeSameNonPeriodicSurface) {
  for (const noxtest::BsurfCase& c : noxtest::kBsurfCases) {
    if (!c.periodicU && !c.periodicV) continue;
    SCOPED_TRACE(c.name);
    SurfRecord r = noxtest::sampleOf(c);
    gcBsurface_w* s = make(r);
    ASSERT_NE(s, nullptr);
    double ur[2] = {0, 1}, vr[2] = {0, 1};
    SurfRecord flat;
    int pU = -1, pV = -1;
    std::vector<double> ku(40), kv(40), ctrl(1000);
    ASSERT_EQ(s->getDataArrays(40, 1000, 0, ur, vr, &flat.dim, &flat.orderU, &flat.orderV,
                               &flat.nU, &flat.nV, &pU, &pV, ku.data(), kv.data(), ctrl.data(),
                               0),
              1);
    // The flags still report the source surface as periodic although the arrays describe an
    // unwrapped one.
    EXPECT_EQ(pU, c.periodicU);
    EXPECT_EQ(pV, c.periodicV);
    // Unwrapping adds order - 1 poles in a periodic direction: 5 poles of order 3 would become 7.
    EXPECT_EQ(flat.nU, c.nU + (c.periodicU ? c.orderU - 1 : 0));
    // The unwrapped form has count + order knots, not the count + 1 of a periodic direction.
    flat.knotsU.assign(ku.begin(), ku.begin() + flat.nU + flat.orderU);
    flat.knotsV.assign(kv.begin(), kv.begin() + flat.nV + flat.orderV);
    flat.coords.assign(ctrl.begin(), ctrl.begin() + flat.nU * flat.nV * flat.dim);
    gcBsurface_w* rebuilt = make(flat);
    ASSERT_NE(rebuilt, nullptr);
    int periodic[2] = {-1, -1};
    rebuilt->getBSurfaceInfo(nullptr, nullptr, nullptr, periodic, nullptr);
    EXPECT_EQ(periodic[0] + periodic[1], 0);
    // Compared with the periodic record, which shows that unwrapping kept the shape.
    expectShape(rebuilt, r);
  }
}

TEST_F(GeomTest, ReadersMakeOneKernelCallAndNoneForANullSurface) {
  SurfRecord r = noxtest::sampleNet(3, 3, 3, 3, 3, false, false);
  gcBsurface_w* s = make(r);
  ASSERT_NE(s, nullptr);
  int orders[2];
  // Reset after make(), so that kernel calls spent on building the surface are not counted.
  NOXK_reset_call_counts();
  EXPECT_EQ(s->getBSurfaceInfo(orders, nullptr, nullptr, nullptr, nullptr), 1);
  EXPECT_EQ(NOXK_call_count("OUBSPS"), 1);
  gcBsurface_w* none = geomtest::none<gcBsurface_w>();
  NOXK_reset_call_counts();
  EXPECT_EQ(none->getBSurfaceInfo(orders, nullptr, nullptr, nullptr, nullptr), 0);
  EXPECT_EQ(none->hasMultipleKnots(0), 0);
  EXPECT_EQ(none->fixSmallWeights(), 0);
  // A null surface is answered before the kernel is reached.
  EXPECT_EQ(NOXK_call_count("OUBSPS"), 0);
}
