// SP-curve makers: parameter-space data made into trimmed SP-curves as they
// are or over a subrange, and model-space B-curves cut at their tangent
// breaks and put on a surface by the fitting schedule.
#include "geom_test_support.h"

#include "brep/gcBody_w.h"
#include "geometry/gcPlane_w.h"
#include "geometry/gcSpcurve_w.h"
#include "geometry/gcTrimmedCurve_w.h"
#include "platform/mgUnitVector_c.h"
#include "session/gcEntityList_c.h"

#include <vector>

using namespace geomtest;

namespace {

gcPlane_w* xyPlane() { return gcPlane_w::make(mgPoint_c(0, 0, 0), mgUnitVector_c(0, 0, 1)); }

gcCurve_w* curveAt(const gcEntityList_c& list, int i) {
  return reinterpret_cast<gcCurve_w*>(list.getAt(i));
}

mgPoint_c pointAt(int curve, double t) {
  double v[3] = {0, 0, 0};
  int zero = 0, ifail = -1;
  ENPOPC(&curve, &t, &zero, v, &ifail);
  EXPECT_EQ(ifail, KERR_ok);
  return mgPoint_c(v[0], v[1], v[2]);
}

// The end points of a curve over its range.
std::pair<mgPoint_c, mgPoint_c> ends(gcCurve_w* c) {
  // The range is asked of the kernel, so this works for a trimmed curve as well as for its base.
  // The first point belongs to the lower parameter.
  const int tag = gc_tagOf(c);
  double r[2] = {0, 0};
  int forms[2], further = 0, ifail = -1;
  ENCUPA(&tag, r, forms, &further, &ifail);
  EXPECT_EQ(ifail, KERR_ok);
  return {pointAt(tag, r[0]), pointAt(tag, r[1])};
}

double dist(const mgPoint_c& a, const mgPoint_c& b) {
  return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) +
                   (a[2] - b[2]) * (a[2] - b[2]));
}

}  // namespace

TEST_F(GeomTest, DirectSpcurvesAreTrimmedToTheirRangeOrTheSubrange) {
  gcPlane_w* plane = xyPlane();
  // A cubic of parameter space on (u, v) = (x, y).
  std::vector<double> coords = {0, 0, 1, 2, 3, 2, 4, 0};
  std::vector<double> knots = {0, 0, 0, 0, 1, 1, 1, 1};
  gcEntityList_c whole;
  // The 1 after the plane marks the data as parameter space, and dimension, order and pole count
  // follow. The 0 before the two doubles means that no subrange is wanted, so the pair 0.0, 0.0 is
  // not taken as an empty range.
  ASSERT_EQ(gcSpcurve_w::makeTrimmedSpcurve(plane, 1, 2, 4, 4, coords.data(), knots.data(), 0, 0,
                                            0, 0.0, 0.0, &whole),
            1);
  ASSERT_EQ(whole.count(), 1);
  gcCurve_w* c = curveAt(whole, 0);
  // The result has two layers, a trimmed curve over an SP-curve, and the entity counts at the end
  // of the test rest on that.
  EXPECT_EQ(classOf(c), PK_CLASS_trcurve);
  EXPECT_EQ(classOf(static_cast<gcTrimmedCurve_w*>(c)->getBaseCurve()), PK_CLASS_spcurve);
  EXPECT_LT(dist(ends(c).first, mgPoint_c(0, 0, 0)), 1e-12);
  EXPECT_LT(dist(ends(c).second, mgPoint_c(4, 0, 0)), 1e-12);

  gcEntityList_c piece;
  const std::vector<double> coordsGiven = coords, knotsGiven = knots;
  ASSERT_EQ(gcSpcurve_w::makeTrimmedSpcurve(plane, 1, 2, 4, 4, coords.data(), knots.data(), 0, 0,
                                            1, 0.25, 0.75, &piece),
            1);
  ASSERT_EQ(piece.count(), 1);
  // The piece is the whole curve's between the parameters of the range.
  const int w = gc_tagOf(c);
  // At 0.25 the cubic gives x = 0.421875 + 0.421875 + 0.0625 = 0.90625 and y = 1.125, and the
  // piece has to start there.
  EXPECT_LT(dist(ends(curveAt(piece, 0)).first, pointAt(w, 0.25)), 1e-9);
  EXPECT_LT(dist(ends(curveAt(piece, 0)).second, pointAt(w, 0.75)), 1e-9);
  // The caller's arrays are read, never written.
  EXPECT_EQ(coords, coordsGiven);
  EXPECT_EQ(knots, knotsGiven);

  // A degenerate subrange makes nothing and is no failure.
  gcEntityList_c none;
  int dim = 2, order = 4, count = 4, made = -1;
  EXPECT_EQ(gcSpcurve_w::makeSubrangedSpcurve(plane, &dim, &order, &count, coords.data(),
                                              knots.data(), 0, 0, 0.5, 0.5, &made, &none),
            0);
  // The count started at -1, so the 0 was written by the call and is not left over.
  EXPECT_EQ(made, 0);
  EXPECT_EQ(none.count(), 0);

  // Deleting a trimmed SP-curve takes its SP-curve along.
  const int before = liveEntities();
  c->destroy();
  // The two entities are the trimmed curve and its SP-curve. The plane and the separately made
  // piece stay.
  EXPECT_EQ(liveEntities(), before - 2);
}

TEST_F(GeomTest, DestroyCurveOnly_DeletesThatCurveAloneLeavingBaseAndSurface) {
  gcPlane_w* plane = xyPlane();
  std::vector<double> coords = {0, 0, 1, 2, 3, 2, 4, 0};
  std::vector<double> knots = {0, 0, 0, 0, 1, 1, 1, 1};
  gcEntityList_c made;
  ASSERT_EQ(gcSpcurve_w::makeTrimmedSpcurve(plane, 1, 2, 4, 4, coords.data(), knots.data(), 0, 0,
                                            0, 0.0, 0.0, &made),
            1);
  ASSERT_EQ(made.count(), 1);
  gcCurve_w* trimmed = curveAt(made, 0);
  // The base has to be fetched while the trimmed curve still exists, because afterwards there is
  // nothing left to ask for it.
  gcCurve_w* base = static_cast<gcTrimmedCurve_w*>(trimmed)->getBaseCurve();
  ASSERT_EQ(classOf(base), PK_CLASS_spcurve);
  const int before = liveEntities();
  // The piece goes on its own: its SP-curve stays, still on the plane.
  gc_wrap<gcSpcurve_w>(gc_tagOf(trimmed))->destroyCurveOnly();
  EXPECT_EQ(liveEntities(), before - 1);
  EXPECT_EQ(classOf(base), PK_CLASS_spcurve);
  // Evaluating the end point shows that the base can still be used, which needs the plane to be
  // there too.
  EXPECT_LT(dist(ends(base).second, mgPoint_c(4, 0, 0)), 1e-12);
  static_cast<gcSpcurve_w*>(base)->destroyCurveOnly();
  EXPECT_EQ(liveEntities(), before - 2);
  EXPECT_EQ(classOf(plane), PK_CLASS_plane);
  volatile int none = 0;  // a null curve, hidden from the compiler: nothing happens
  gc_wrap<gcSpcurve_w>(none)->destroyCurveOnly();
  EXPECT_EQ(liveEntities(), before - 2);
}

TEST_F(GeomTest, ModelSpaceCurveWithACornerGivesTwoSpcurvesMeetingThere) {
  gcPlane_w* plane = xyPlane();
  // With order 2 the curve runs straight from pole to pole, along x for parameters 0 to 1 and
  // along y for 1 to 2. The corner (1, 0, 0) is at the knot 1.
  std::vector<double> coords = {0, 0, 0, 1, 0, 0, 1, 1, 0};
  std::vector<double> knots = {0, 0, 1, 2, 2};
  gcEntityList_c out;
  // The flag before the range is 0, yet for model-space data the range 0.5 to 1.5 still applies:
  // the results run from halfway along the first leg to halfway along the second.
  ASSERT_EQ(gcSpcurve_w::makeTrimmedSpcurve(plane, 0, 3, 2, 3, coords.data(), knots.data(), 0, 0,
                                            0, 0.5, 1.5, &out),
            1);
  // The pieces come in the order of the curve, and the end of the first is the start of the
  // second.
  ASSERT_EQ(out.count(), 2);
  EXPECT_LT(dist(ends(curveAt(out, 0)).first, mgPoint_c(0.5, 0, 0)), 1e-9);
  EXPECT_LT(dist(ends(curveAt(out, 0)).second, mgPoint_c(1, 0, 0)), 1e-9);
  EXPECT_LT(dist(ends(curveAt(out, 1)).first, mgPoint_c(1, 0, 0)), 1e-9);
  EXPECT_LT(dist(ends(curveAt(out, 1)).second, mgPoint_c(1, 0.5, 0)), 1e-9);
}

TEST_F(GeomTest, FittingScheduleRetriesUpToItsLastTolerance) {
  gcPlane_w* plane = xyPlane();
  // The field result serves twice, as the return value and as the number of curves put in the
  // list. The height is the error of any fit onto the plane: 3e-6 is too much for the first two
  // tolerances and passes at the third, while 1.0 uses up all ten.
  struct Case {
    const char* name;
    double height;  // of a straight model-space curve above the plane
    int result;
    long fits;      // CRSPTC calls
  } cases[] = {{"taken at the third tolerance", 3e-6, 1, 3},
               {"refused at every tolerance", 1.0, 0, 10}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    std::vector<double> coords = {0, 0, k.height, 2, 1, k.height};
    std::vector<double> knots = {0, 0, 1, 1};
    gcEntityList_c out;
    // The error count is static and would carry over from earlier work, so it is cleared for each
    // case.
    gcBody_w::setIgesErrorCount(0);
    const int before = liveEntities();
    NOXK_reset_call_counts();
    EXPECT_EQ(gcSpcurve_w::makeTrimmedSpcurve(plane, 0, 3, 2, 2, coords.data(), knots.data(), 0,
                                              0, 0, 0.0, 1.0, &out),
              k.result);
    EXPECT_EQ(NOXK_call_count("CRSPTC"), k.fits);
    EXPECT_EQ(out.count(), k.result);
    if (k.result == 0) {
      // Ten refused fits leave a single error entry, made for the curve as a whole and not for
      // each attempt.
      EXPECT_EQ(gcBody_w::getIgesErrorCount(), 1);
      EXPECT_EQ(gcBody_w::getIgesErrorCode(0), KERR_spcurve_tolerance);
      // A failed run must also remove the helper entities it made on the way.
      EXPECT_EQ(liveEntities(), before);
    }
  }
  // A degenerate range asks the kernel nothing.
  std::vector<double> coords = {0, 0, 0, 2, 1, 0}, knots = {0, 0, 1, 1};
  gcEntityList_c out;
  NOXK_reset_call_counts();
  EXPECT_EQ(gcSpcurve_w::makeTrimmedSpcurve(plane, 0, 3, 2, 2, coords.data(), knots.data(), 0, 0,
                                            0, 0.5, 0.5, &out),
            0);
  // The range is turned down before the model-space B-curve is even created.
  EXPECT_EQ(NOXK_call_count("CRBSPC"), 0);
}

TEST_F(GeomTest, SpDimensionRaisesAndLowersKeepingTheWeight) {
  double data[6] = {1, 2, 0.5, 3, 4, 0.25};
  double* p = data;
  int dim = 3;
  // The zero goes in before the last number, so (1, 2, 0.5) becomes (1, 2, 0, 0.5) and the weight
  // stays last. The pointer p leaves the local array for a new one.
  promoteSPDimension(&dim, 2, &p);
  ASSERT_EQ(dim, 4);
  EXPECT_EQ(std::vector<double>(p, p + 8), (std::vector<double>{1, 2, 0, 0.5, 3, 4, 0, 0.25}));
  double* q = p;
  demoteSPDimension(&dim, 2, &q);
  ASSERT_EQ(dim, 3);
  EXPECT_EQ(std::vector<double>(q, q + 6), std::vector<double>(data, data + 6));
  // Each call allocated its own array, and data, which is local, is not one of them.
  delete[] p;
  delete[] q;
}
