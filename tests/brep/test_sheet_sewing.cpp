// Sheets from the makers and sewing them into solids: a cube cut into six
// sheets sews back into a solid of its volume whose faces keep their
// identities; sheets farther apart than the last width stay apart and say
// so; the growing width of the iterated sewing reaches a gap the first
// width misses.
#include <cmath>

#include "boolean_test_support.h"
#include "brep/gcFace_w.h"
#include "brep/gcSheet_w.h"
#include "geometry/gcPlane_w.h"
#include "session/gcEntityList_c.h"
#include "session/gcEnvironment_c.h"

using namespace booltest;

namespace {

class SheetSewingTest : public enginetest::EngineTest {
 protected:
  void TearDown() override {
    gcEnvironment_c::get()->getUserTolerancesToUpdate()->setInitGapBoundWidth(0.0);
    enginetest::EngineTest::TearDown();
  }
};

// The six faces of the cube [-5, 5]^3 as sheets, each shrunk by `shrink` on
// every side (gaps of shrink * sqrt(2) between neighbours), face i tracked
// with the value 100 + i.
void cubeSheets(gcEntityList_c* sheets, double shrink = 0) {
  for (int axis = 0; axis < 3; ++axis)
    for (double sign : {-1.0, 1.0}) {
      double c[3] = {0, 0, 0}, n[3] = {0, 0, 0};
      c[axis] = 5 * sign;
      n[axis] = sign;
      const mgUnitVector_c ref = axis == 0 ? mgUnitVector_c(0, 1, 0) : mgUnitVector_c(1, 0, 0);
      gcSheet_w* s = gcSheet_w::makeRectangle(10 - 2 * shrink, 10 - 2 * shrink,
                                              mgPoint_c(c[0], c[1], c[2]),
                                              mgUnitVector_c(n[0], n[1], n[2]), ref);
      ASSERT_NE(s, nullptr);
      s->getFirstFace()->setTrackingId(static_cast<unsigned>(100 + sheets->count()));
      sheets->add(s);
    }
}

}  // namespace

TEST_F(SheetSewingTest, SheetMakersGiveTheirShapes) {
  gcSheet_w* rect = gcSheet_w::makeRectangle(4, 2, mgPoint_c(1, 2, 3), mgUnitVector_c(0, 0, 1),
                                             mgUnitVector_c(1, 0, 0));
  ASSERT_NE(rect, nullptr);
  EXPECT_TRUE(rect->isSheet());
  EXPECT_NEAR(volumeOf(rect), 8, 1e-9);
  std::vector<double> b = boxOf(gc_tagOf(rect));
  EXPECT_NEAR(b[0], -1, 1e-9);
  EXPECT_NEAR(b[4], 3, 1e-9);
  mgPoint_c centre(0, 0, 0);
  mgUnitVector_c normal(1, 0, 0);
  gcSheet_w* disc = gcSheet_w::makeCircle(2, centre, normal);
  ASSERT_NE(disc, nullptr);
  EXPECT_NEAR(volumeOf(disc), 4 * kPi, 1e-9);
  EXPECT_EQ(gcSheet_w::makeRectangle(0, 2, centre, normal, normal), nullptr);
  EXPECT_EQ(gcSheet_w::makeCircle(-1, centre, normal), nullptr);

  // The reversed copy faces the other way: a section by it keeps the other
  // side of a cube.
  gcSheet_w* cut = gcSheet_w::makeRectangle(40, 40, mgPoint_c(0, 0, 3), mgUnitVector_c(0, 0, 1),
                                            mgUnitVector_c(1, 0, 0));
  gcSheet_w* back = cut->makeReversedCopy();
  ASSERT_NE(back, nullptr);
  gcBody_w* body = box(10, 10, 10);
  gcEntityList_c pieces;
  EXPECT_EQ(body->sectionBodyBySheet(back, 1, &pieces, 1, nullptr), 1);
  EXPECT_NEAR(volumeOf(body), 300, 1e-6);
  EXPECT_TRUE(alive(cut));

  // A sheet of a plane over ranges, and of its natural box.
  gcPlane_w* plane = gcPlane_w::make(mgPoint_c(0, 0, 0), mgUnitVector_c(0, 0, 1));
  double bounds[4] = {0, 2, 0, 3};
  gcSheet_w* ranged = nullptr;
  EXPECT_TRUE(gcSheet_w::make(plane, 1, 1, bounds, &ranged).isEmpty());
  ASSERT_NE(ranged, nullptr);
  EXPECT_NEAR(volumeOf(ranged), 6, 1e-9);
  EXPECT_TRUE(alive(plane));
  gcSheet_w* none = nullptr;
  double empty[4] = {1, 1, 0, 3};
  utStatus_c st = gcSheet_w::make(plane, 1, 0, empty, &none);
  EXPECT_EQ(st.getMsgId(), 10493u);
  EXPECT_EQ(none, nullptr);
  EXPECT_EQ(gcBody_w::getIgesErrorCount(), 1);
  EXPECT_NE(gcBody_w::getIgesErrorCode(0), 0);

  double xyz[3] = {0, 0, 0};
  const double uv[2] = {1, 2};
  EXPECT_EQ(gcSheet_w::paramPoint(plane, uv, xyz), 0);
  EXPECT_NEAR(std::hypot(xyz[0], xyz[1]), std::sqrt(5.0), 1e-12);
  EXPECT_EQ(gcSheet_w::paramPointOnly(nullptr, uv, xyz), 1);
  EXPECT_EQ(rect->draftExtrudedSheet(normal, centre, 0.1), 0);
}

TEST_F(SheetSewingTest, CubeOfSixSheetsSewsIntoItsSolidWithFaceIdentities) {
  gcEntityList_c sheets;
  cubeSheets(&sheets);
  gcBody_w* out[4] = {nullptr, nullptr, nullptr, nullptr};
  int sewn = 4, unsewn = -1;
  utStatus_c st = gcSheet_w::makeSolidBySewing(sheets, 1, out, unsewn, sewn, 1e-5, 5.0, 0);
  EXPECT_TRUE(st.isEmpty());
  ASSERT_EQ(sewn, 1);
  EXPECT_EQ(unsewn, 0);
  gcBody_w* solid = out[0];
  EXPECT_TRUE(solid->isSolid());
  EXPECT_NEAR(volumeOf(solid), 1000, 1e-6);
  EXPECT_EQ(faultOf(solid), 0);
  for (unsigned id = 100; id < 106; ++id) {
    int n = 0;
    EXPECT_NE(solid->getFaceFromTrackingId(id, 0, &n, nullptr), nullptr) << id;
    EXPECT_EQ(n, 1) << id;
  }
  // The caller's sheets were copied, not consumed.
  for (int i = 0; i < sheets.count(); ++i) EXPECT_TRUE(alive(sheets.getAt(i)));
}

// Two sheets a unit apart never sew: with a solid wanted the sewing fails
// and leaves nothing behind; with sheets wanted both come back unsewn.
TEST_F(SheetSewingTest, SheetsThatMissStayTwoSheetsAndSaySo) {
  gcEntityList_c sheets;
  sheets.add(gcSheet_w::makeRectangle(10, 10, mgPoint_c(0, 0, 0), mgUnitVector_c(0, 0, 1),
                                      mgUnitVector_c(1, 0, 0)));
  sheets.add(gcSheet_w::makeRectangle(10, 10, mgPoint_c(11, 0, 0), mgUnitVector_c(0, 0, 1),
                                      mgUnitVector_c(1, 0, 0)));
  gcBody_w* out[4] = {nullptr, nullptr, nullptr, nullptr};
  int sewn = 4, unsewn = -1;
  utStatus_c st = gcSheet_w::makeSolidBySewing(sheets, 1, out, unsewn, sewn, 1e-3, 5.0, 3);
  EXPECT_EQ(st.getMsgId(), 10495u);
  EXPECT_EQ(st.getSeverity(), utSeverityFailure);
  EXPECT_EQ(sewn, 0);
  EXPECT_EQ(out[0], nullptr);

  gcBody_w* first[4] = {nullptr, nullptr, nullptr, nullptr};
  int fs = -1, fu = -1;
  st = gcSheet_w::iterateSolidBySewing(sheets, 0, 4, out, sewn, unsewn, first, fs, fu);
  EXPECT_TRUE(st.isEmpty());
  EXPECT_EQ(sewn, 0);
  ASSERT_EQ(unsewn, 2);
  EXPECT_NEAR(volumeOf(out[0]) + volumeOf(out[1]), 200, 1e-6);
  EXPECT_EQ(fs, 0);
  EXPECT_EQ(fu, 2);
  EXPECT_TRUE(alive(sheets.getAt(0)) && alive(sheets.getAt(1)));
}

// Gaps of 7.1e-5: missed at 2.5e-5, closed at 1.25e-4 on the second try.
TEST_F(SheetSewingTest, IteratedSewingWidensTheGapUntilTheSolidCloses) {
  gcEntityList_c sheets;
  cubeSheets(&sheets, 5e-5);
  gcBody_w* out[8] = {};
  gcBody_w* first[8] = {};
  int sewn = 0, unsewn = 0, fs = 0, fu = 0;
  utStatus_c st = gcSheet_w::iterateSolidBySewing(sheets, 1, 8, out, sewn, unsewn, first, fs, fu);
  EXPECT_TRUE(st.isOk());
  ASSERT_EQ(sewn, 1);
  EXPECT_TRUE(out[0]->isSolid());
  EXPECT_NEAR(volumeOf(out[0]), 1000, 0.1);
  // The first try sewed no solid: its copies are the six sheets.
  EXPECT_EQ(fs, 0);
  EXPECT_EQ(fu, 6);
  for (int i = 0; i < fs + fu; ++i) EXPECT_TRUE(first[i]->isSheet());
  // With the width at 1e-5 kept by the user, three tries (1e-5, 5e-5,
  // 2.5e-4) still close it on the third.
  gcEnvironment_c::get()->getUserTolerancesToUpdate()->setInitGapBoundWidth(1e-5);
  gcBody_w* again[8] = {};
  gcBody_w* againFirst[8] = {};
  st = gcSheet_w::iterateSolidBySewing(sheets, 1, 8, again, sewn, unsewn, againFirst, fs, fu);
  EXPECT_TRUE(st.isOk());
  EXPECT_EQ(sewn, 1);
}

// Knitting the six sheets of a cube: the pattern pairs its twelve edges and
// the knit closes the first sheet into the solid, faces tracked as before.
TEST_F(SheetSewingTest, MakeSolidKnitsTheCubeSheetsIntoItsSolid) {
  gcEntityList_c sheets;
  cubeSheets(&sheets);
  gcBody_w* first = static_cast<gcBody_w*>(sheets.getAt(0));
  gcBody_w* solid = nullptr;
  int count = -1;
  gcEntityList_c out;
  utStatus_c st = gcSheet_w::makeSolid(0, 0, sheets, &solid, count, &out, 1);
  EXPECT_TRUE(st.isEmpty());
  ASSERT_NE(solid, nullptr);
  EXPECT_EQ(count, 0);
  EXPECT_TRUE(solid->isSolid());
  EXPECT_NEAR(volumeOf(solid), 1000, 1e-6);
  EXPECT_EQ(out.count(), 0);
  for (unsigned id = 100; id < 106; ++id) {
    int n = 0;
    EXPECT_NE(solid->getFaceFromTrackingId(id, 0, &n, nullptr), nullptr) << id;
  }
  EXPECT_TRUE(solid == first || !alive(first));
}

// Five sheets of the cube knit into an open box: 10496 with the sheet, the
// four edges of the missing side left free.
TEST_F(SheetSewingTest, MakeSolidOfAnOpenSetGivesTheOpenSheet) {
  gcEntityList_c sheets;
  cubeSheets(&sheets);
  static_cast<gcBody_w*>(sheets.getAt(5))->destroy(0);
  sheets.removeAt(5);
  gcBody_w* body = nullptr;
  int count = -1;
  utStatus_c st = gcSheet_w::makeSolid(0, 0, sheets, &body, count, nullptr, 1);
  EXPECT_EQ(st.getMsgId(), 10496u);
  ASSERT_NE(body, nullptr);
  EXPECT_TRUE(body->isSheet());
  EXPECT_EQ(count, 4);
  EXPECT_NEAR(volumeOf(body), 500, 1e-6);
}

TEST_F(SheetSewingTest, KnitJoinsSheetsAndKeepsALoneOne) {
  gcEntityList_c pair;
  gcSheet_w* a = gcSheet_w::makeRectangle(10, 10, mgPoint_c(0, 0, 0), mgUnitVector_c(0, 0, 1),
                                          mgUnitVector_c(1, 0, 0));
  gcSheet_w* b = gcSheet_w::makeRectangle(10, 10, mgPoint_c(10, 0, 0), mgUnitVector_c(0, 0, -1),
                                          mgUnitVector_c(1, 0, 0));
  pair.add(a);
  pair.add(b);
  utStatus_c st;
  gcBody_w* knitted = gcSheet_w::knit(pair, &st);
  EXPECT_TRUE(st.isEmpty());
  ASSERT_EQ(knitted, a);
  EXPECT_FALSE(alive(b));
  EXPECT_NEAR(volumeOf(a), 200, 1e-6);
  // The facing sheet was turned to agree, so the seams' merge makes the two
  // coplanar faces one.
  EXPECT_EQ(a->getNumberFaces(), 1);

  // A sheet without partner comes back unchanged; the far one is deleted.
  gcEntityList_c apart;
  gcSheet_w* c = gcSheet_w::makeRectangle(10, 10, mgPoint_c(0, 0, 0), mgUnitVector_c(0, 0, 1),
                                          mgUnitVector_c(1, 0, 0));
  gcSheet_w* d = gcSheet_w::makeRectangle(10, 10, mgPoint_c(50, 0, 0), mgUnitVector_c(0, 0, 1),
                                          mgUnitVector_c(1, 0, 0));
  apart.add(c);
  apart.add(d);
  EXPECT_EQ(gcSheet_w::knit(apart, &st), c);
  EXPECT_FALSE(alive(d));
  EXPECT_NEAR(volumeOf(c), 100, 1e-6);
}
