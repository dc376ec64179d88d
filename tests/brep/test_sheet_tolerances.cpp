// gcSheet_w: slivers at the gap width, raising and restoring tolerances,
// and the tolerant check of made sheets, on real sheets.
#include "brep/gcEdge_w.h"
#include "brep/gcFace_w.h"
#include "brep/gcSheet_w.h"
#include "kernel/api/nox_test_hooks.h"
#include "session/gcArrayKeeper_c.h"
#include "session/gcEntityList_c.h"
#include "session/gcEnvironment_c.h"
#include "session/gcSession.h"
#include "session/wrapper_test_support.h"

#include <cmath>
#include <vector>

using namespace wrtest;

namespace {

// The gap width belongs to the environment-wide user tolerances, not to a sheet, so a value set in
// one test would still hold in the next. The fixture notes the width at set-up and puts it back at
// tear-down, which lets the tests change it freely.
class SheetTest : public WrapperTest {
 protected:
  void SetUp() override {
    WrapperTest::SetUp();
    gap_ = tolerances()->getInitGapBoundWidth();
  }
  void TearDown() override {
    // Runs before the base tear-down, while the environment is still there to take the value.
    tolerances()->setInitGapBoundWidth(gap_);
    WrapperTest::TearDown();
  }
  static gcTolerances_c* tolerances() {
    return gcEnvironment_c::get()->getUserTolerancesToUpdate();
  }

 private:
  double gap_ = 0;
};

// The outline is a flat list x0, y0, x1, y1 and so on, so the corner count is half its size. Two
// corners are allowed and give the half disc of the sliver table, a sheet of two edges.
gcSheet_w* sheet(std::vector<double> xy) {
  int body = 0;
  EXPECT_EQ(NOXK_test_make_planar_sheet(static_cast<int>(xy.size() / 2), xy.data(), &body),
            KERR_ok);
  return gc_wrap<gcSheet_w>(body);
}

gcSheet_w* rectangle(double w, double h) { return sheet({0, 0, w, 0, w, h, 0, h}); }

gcSheet_w* faulty(int fault) {
  int body = 0;
  EXPECT_EQ(NOXK_test_make_faulty_body(fault, &body), KERR_ok);
  return gc_wrap<gcSheet_w>(body);
}

// The kernel's tolerance of an entity; 0 for an exact one.
double tolerance(const void* entity) {
  int tag = gc_tagOf(entity), ifail = 0;
  double t = 0;
  OUTLEN(&tag, &t, &ifail);
  // An exact entity answers with its own error code, not with a zero value. Mapping that code to 0
  // lets the tests compare exact and tolerant edges alike, while other errors still fail.
  if (ifail == KERR_no_tolerance) return 0;
  EXPECT_EQ(ifail, KERR_ok);
  return t;
}

// The caller owns the array that getEdges hands out, so it is copied and freed here. The edges in
// it stay part of the sheet.
std::vector<gcEdge_w*> edgesOf(gcSheet_w* s) {
  int n = 0;
  gcEdge_w** edges = nullptr;
  s->getEdges(&n, &edges);
  std::vector<gcEdge_w*> v(edges, edges + n);
  gc_MemoryFree(edges);
  return v;
}

double lengthOf(gcEdge_w* e) {
  double l = 0;
  e->getLength(&l, -1.0, nullptr);
  return l;
}

}  // namespace

TEST_F(SheetTest, SliversAreThinOrSmallAtTheGapWidth) {
  // The cases sit on either side of each limit. For d = 2 the perimeter is 2 * 2.57 = 5.1, below 4
  // * 2 = 8, hence a sliver; for d = 20 it is 51.4 and the area 157 exceeds 20 * 4 = 80, hence
  // sewable. The 10 x 3 and 10 x 1.5 sheets are both below 30 t^2 in area, so there the ratio of
  // the long edges decides: 3.3 passes, 6.7 does not.
  struct {
    const char* what;
    std::vector<double> outline;
    double gap;
    int sewable;
  } cases[] = {
      // Two edges: a half disc of diameter d has perimeter d (1 + pi / 2).
      {"half disc, no gap width", {0, 0, 0.01, 0}, 0.0, 1},
      {"half disc, perimeter below 4 t", {0, 0, 2, 0}, 2.0, 0},
      {"half disc, wide and large", {0, 0, 20, 0}, 2.0, 1},
      // d 20: mean width 157 / 25.7 = 6.1 > 5, but the area is below 20 t^2.
      {"half disc, area below 20 t^2", {0, 0, 20, 0}, 5.0, 0},
      {"half disc, mean width below t", {0, 0, 20, 0}, 6.5, 0},
      // Three and four edges.
      {"small triangle", {0, 0, 1, 0, 0, 1}, 2.0, 0},
      {"triangle of three long edges", {0, 0, 10, 0, 0, 10}, 2.0, 1},
      {"10 x 1, two long edges of ratio 10, area below 120", {0, 0, 10, 0, 10, 1, 0, 1}, 2.0, 0},
      {"10 x 1 at t 0.5: four long edges", {0, 0, 10, 0, 10, 1, 0, 1}, 0.5, 1},
      {"10 x 3, two long edges of ratio 3.3 and area 30", {0, 0, 10, 0, 10, 3, 0, 3}, 4.0, 1},
      {"10 x 1.5, two long edges of ratio 6.7 and area 15", {0, 0, 10, 0, 10, 1.5, 0, 1.5}, 2.0,
       0},
      {"2 x 1, two long edges of ratio 2", {0, 0, 2, 0, 2, 1, 0, 1}, 1.5, 1},
      {"square of four long edges", {0, 0, 10, 0, 10, 10, 0, 10}, 2.0, 1},
      {"five edges", {0, 0, 1, 0, 1, 1, 0.5, 1.5, 0, 1}, 2.0, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // canSheetBeSewn takes no width and reads it from the user tolerances, so it has to be set
    // before the call.
    tolerances()->setInitGapBoundWidth(c.gap);
    gcSheet_w* s = sheet(c.outline);
    EXPECT_EQ(s->canSheetBeSewn(), c.sewable);
    s->destroy(0);
  }
  // A width far above the size of the box would make any small outline a sliver, yet a body of
  // several faces is still reported as sewable.
  tolerances()->setInitGapBoundWidth(100.0);
  EXPECT_EQ(gc_wrap<gcSheet_w>(makeBox())->canSheetBeSewn(), 1);  // six faces
}

TEST_F(SheetTest, RaisedTolerancesFollowTheShortestEdgeAndNeverDrop) {
  gcSheet_w* s = rectangle(1e-3, 1);
  gcEntityList_c list;
  list.add(s);
  // A fifth of the shortest edge caps the request: 1e-3 / 5 = 2e-4 for all four edges, the long
  // ones included. The face gets half of the edge value, 1e-4.
  ASSERT_EQ(gcSheet_w::SetTol(list, 1e-3, 99.0), 1);
  for (gcEdge_w* e : edgesOf(s)) EXPECT_NEAR(tolerance(e), 2e-4, 1e-12);
  EXPECT_NEAR(tolerance(s->getFirstFace()), 1e-4, 1e-12);
  // A smaller request lowers nothing.
  ASSERT_EQ(gcSheet_w::SetTol(list, 1e-5, 0.0), 1);
  for (gcEdge_w* e : edgesOf(s)) EXPECT_NEAR(tolerance(e), 2e-4, 1e-12);
  EXPECT_NEAR(tolerance(s->getFirstFace()), 1e-4, 1e-12);
  // Every sheet of the list, each after its own shortest edge.
  gcSheet_w* big = rectangle(10, 10);
  gcEntityList_c two;
  two.add(big);
  two.add(rectangle(1e-2, 1));
  ASSERT_EQ(gcSheet_w::SetTol(two, 1e-3, 0.0), 1);
  // Here the caps are 10 / 5 = 2 and 1e-2 / 5 = 2e-3, both above the request, so the edges of both
  // sheets get the full 1e-3.
  for (gcEdge_w* e : edgesOf(big)) EXPECT_NEAR(tolerance(e), 1e-3, 1e-12);
  EXPECT_NEAR(tolerance(big->getFirstFace()), 5e-4, 1e-12);
  for (gcEdge_w* e : edgesOf(static_cast<gcSheet_w*>(two.getAt(1))))
    EXPECT_NEAR(tolerance(e), 1e-3, 1e-12);
}

// Unlike SetTol, the cap is taken edge by edge: the edges of 2e-3 get 2e-3 / 5 = 4e-4, while those
// of length 1 could take 0.2 and so get the requested 1e-3.
TEST_F(SheetTest, UnknitEdgesTakeAShareOfTheirOwnLength) {
  gcSheet_w* s = rectangle(2e-3, 1);
  gcEntityList_c edges;
  for (gcEdge_w* e : edgesOf(s)) edges.add(e);
  // A null entry must be passed over, and a null list, tried below, counts as success with nothing
  // to do.
  edges.add(nullptr);
  EXPECT_EQ(gcSheet_w::setUnknitEdgeTol(&edges, 1e-3), 1);
  for (gcEdge_w* e : edgesOf(s))
    EXPECT_NEAR(tolerance(e), lengthOf(e) < 0.1 ? 4e-4 : 1e-3, 1e-12);
  EXPECT_EQ(gcSheet_w::setUnknitEdgeTol(nullptr, 1e-3), 1);
}

TEST_F(SheetTest, RestoringMakesEdgesExactAgainAndFailsOnBadDegenerateEdges) {
  gcSheet_w* s = rectangle(5, 1);
  gcEntityList_c list;
  list.add(s);
  ASSERT_EQ(gcSheet_w::SetTol(list, 1e-3, 0.0), 1);
  // Without this check the test would pass even if no tolerance had been raised, since the edges
  // start out exact.
  ASSERT_GT(tolerance(edgesOf(s)[0]), 0.0);
  EXPECT_EQ(s->restoreTolerances(), 0);
  for (gcEdge_w* e : edgesOf(s)) EXPECT_EQ(tolerance(e), 0.0);
  EXPECT_EQ(s->check(), 0);
  EXPECT_EQ(faulty(FAULT_degenerate_edge)->restoreTolerances(), 1);
}

TEST_F(SheetTest, TheSheetCheckToleratesTheFaultsOfImportedSheets) {
  // The return value counts the faults that remain, while the second argument receives the number
  // that were tolerated. Starting at -1 shows that a result of 0 was really written.
  int tolerated = -1;
  EXPECT_EQ(rectangle(3, 4)->igesCheck(0, tolerated), 0);
  EXPECT_EQ(tolerated, 0);
  // A bow tie: its loop crosses itself (tolerated), its edges cross (not).
  gcSheet_w* bow = faulty(FAULT_loop_self_crossing);
  const int all = bow->check();
  ASSERT_GE(all, 2);
  // Of all the faults that check() finds, just the self-crossing loop is forgiven, so exactly one
  // fewer is left.
  EXPECT_EQ(bow->igesCheck(0, tolerated), all - 1);
  EXPECT_EQ(tolerated, 1);
  // A sheet with a gap: its open loop only when asked.
  gcSheet_w* gap = faulty(FAULT_bad_loop);
  EXPECT_EQ(gap->igesCheck(0, tolerated), 1);
  EXPECT_EQ(tolerated, 0);
  EXPECT_EQ(gap->igesCheck(1, tolerated), 0);
  EXPECT_EQ(tolerated, 1);
  // Two pieces: tolerated, and split into two sheets.
  gcSheet_w* apart = faulty(FAULT_disconnected);
  ASSERT_EQ(apart->getNumberFaces(), 2);
  // This check changes its sheet: the second piece is split off, so the wrapper afterwards holds
  // one face and passes the plain check as well.
  EXPECT_EQ(apart->igesCheck(0, tolerated), 0);
  EXPECT_EQ(tolerated, 1);
  EXPECT_EQ(apart->getNumberFaces(), 1);
  EXPECT_EQ(apart->check(), 0);
}
