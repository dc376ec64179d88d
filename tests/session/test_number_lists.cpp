// Integer, real, point and vector list holders over real kernel lists.
#include "session/gcIntList_c.h"
#include "kernel/api/nox_test_hooks.h"
#include "session/gcPointList_c.h"
#include "session/gcRealList_c.h"
#include "session/gcVectorList_c.h"
#include "wrapper_test_support.h"

#include <vector>

using namespace wrtest;

namespace {

// Adds nothing to the shared base beyond a suite name of its own. The tests compare absolute call
// counts, so they rely on starting with the counters at zero.
class NumberListTest : public WrapperTest {};

}  // namespace

TEST_F(NumberListTest, NewRealList_ReadsAsEmptyAndLeavesRangeOutputAlone) {
  {
    gcRealList_c l;
    // 42 is a value the list cannot supply, so finding it again proves that the range read wrote
    // nothing, not even the zero that a single read gives.
    double out[1] = {42.0};
    EXPECT_EQ(l.count(), 0);
    EXPECT_EQ(l.getAt(0), 0.0);
    l.getAt(0, 1, out);
    EXPECT_EQ(out[0], 42.0);
  }
  // Counted after the holder has gone, so neither the reads nor the destructor of a holder that
  // was never filled may reach the kernel.
  EXPECT_EQ(NOXK_total_call_count(), 0);
}

TEST_F(NumberListTest, RealRanges_ReadAndWriteOnlyInside) {
  gcRealList_c l;
  const double v[3] = {1.0, 2.0, 3.0};
  l.add(3, v);
  EXPECT_EQ(calls("CRLIST"), 1);
  // One put carries the three values; adding them one by one would count 3.
  EXPECT_EQ(calls("PTRLLI"), 1);

  double out[2] = {-1.0, -1.0};
  l.getAt(1, 2, out);
  EXPECT_EQ(out[0], 2.0);
  EXPECT_EQ(out[1], 3.0);

  double untouched[2] = {-1.0, -1.0};
  // Positions 2 and 3 are asked for and only 2 exists. The range is refused as a whole, so even
  // the value at 2 is not copied.
  l.getAt(2, 2, untouched);
  l.getAt(-1, 1, untouched);
  EXPECT_EQ(untouched[0], -1.0);
  EXPECT_EQ(untouched[1], -1.0);

  const double w[3] = {4.0, 5.0, 6.0};
  l.replaceAt(0, 3, w);
  EXPECT_EQ(l.getAt(2), 6.0);
  l.replaceAt(1, 3, v);  // would run past the end: nothing written
  // Writing just the part that fits would have put v[0], 1.0, here.
  EXPECT_EQ(l.getAt(1), 5.0);
  EXPECT_EQ(l.count(), 3);
  EXPECT_EQ(l.getAt(3), 0.0);
  EXPECT_EQ(l.getAt(-1), 0.0);
}

TEST_F(NumberListTest, RealRemoval_ShiftsAndRemoveAllKeepsTheList) {
  gcRealList_c l;
  l.add(1.0);
  l.add(2.0);
  l.add(3.0);
  l.removeAt(0);
  EXPECT_EQ(l.count(), 2);
  EXPECT_EQ(l.getAt(0), 2.0);
  l.removeAt(5);
  EXPECT_EQ(l.count(), 2);
  l.removeAll();
  EXPECT_EQ(l.count(), 0);
  // Emptying and removing must not replace the kernel list by a new one.
  EXPECT_EQ(calls("CRLIST"), 1);
}

TEST_F(NumberListTest, PointList_CountsWholePointsAndGivesOriginOutOfRange) {
  gcPointList_c l;
  l.add(mgPoint_c(1.0, 2.0, 3.0));
  l.add(mgPoint_c(4.0, 5.0, 6.0));
  l.add(7.0);  // seven reals: two whole points
  EXPECT_EQ(l.count(), 2);
  // Starting from nines shows that an out-of-range read writes the origin, unlike the range read
  // of reals, which leaves its output alone.
  mgPoint_c p(9.0, 9.0, 9.0);
  l.getAt(1, &p);
  EXPECT_EQ(p.x(), 4.0);
  EXPECT_EQ(p.y(), 5.0);
  EXPECT_EQ(p.z(), 6.0);
  // Point 2 would start at real 6, which exists, but reals 7 and 8 do not.
  l.getAt(2, &p);
  EXPECT_EQ(p.x(), 0.0);
  EXPECT_EQ(p.y(), 0.0);
  EXPECT_EQ(p.z(), 0.0);
  p.set(9.0, 9.0, 9.0);
  l.getAt(-1, &p);
  EXPECT_EQ(p.x(), 0.0);
  EXPECT_EQ(l.getAt(6), 7.0);  // the real view is still there
}

TEST_F(NumberListTest, VectorList_StoresThreeRealsPerVectorInOnePut) {
  gcVectorList_c l;
  l.add(mgVector_c(1.0, -2.0, 0.5));
  EXPECT_EQ(calls("PTRLLI"), 1);
  l.add(mgVector_c(0.0, 0.0, 1.0));
  EXPECT_EQ(l.count(), 2);
  double reals[6] = {};
  // Vector i lies in reals 3i to 3i+2, so the second one starts at real 3.
  l.getAt(0, 6, reals);
  const double expected[6] = {1.0, -2.0, 0.5, 0.0, 0.0, 1.0};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(reals[i], expected[i]) << i;
  mgVector_c v(5.0, 5.0, 5.0);
  l.getAt(2, &v);
  EXPECT_EQ(v.lengthSquared(), 0.0);
}

TEST_F(NumberListTest, AppendOfPointList_CopiesEveryReal) {
  gcPointList_c points;
  points.add(mgPoint_c(1.0, 2.0, 3.0));
  points.add(mgPoint_c(4.0, 5.0, 6.0));
  gcRealList_c reals;
  EXPECT_EQ(reals.append(&points), 2);  // the items of the other list
  EXPECT_EQ(reals.count(), 6);
  EXPECT_EQ(reals.getAt(5), 6.0);

  gcPointList_c copy;
  copy.append(&points);
  mgPoint_c p;
  copy.getAt(1, &p);
  EXPECT_EQ(p.z(), 6.0);

  gcRealList_c empty, target;
  EXPECT_EQ(target.append(&empty), 0);
  EXPECT_EQ(calls("CRLIST"), 3);  // points, reals, copy; none for the empty append
}

TEST_F(NumberListTest, IntList_ReadsZeroOutOfRangeAndRemovesByPosition) {
  gcIntList_c l;
  EXPECT_EQ(l.getAt(0), 0);
  EXPECT_EQ(calls("CRLIST"), 0);
  l.add(1);
  l.add(2);
  EXPECT_EQ(l.getAt(5), 0);
  EXPECT_EQ(l.getAt(-1), 0);
  EXPECT_EQ(l.getAt(1), 2);
  l.removeAt(0);
  EXPECT_EQ(l.count(), 1);
  EXPECT_EQ(l.getAt(0), 2);
  l.removeAll();
  EXPECT_EQ(l.count(), 0);
}

TEST_F(NumberListTest, Holders_DeleteTheirListsWhenTheyGo) {
  // Tags are never given twice in a session, so the holders' lists are the
  // lists among the tags given between two marker points, wherever earlier
  // tests have left the count.
  const int first = gc_tagOf(makePoint());
  std::vector<int> lists;
  {
    gcIntList_c i;
    i.add(3);
    gcPointList_c p;
    p.add(mgPoint_c(1.0, 1.0, 1.0));
    // The second marker closes the tag range while both holders still own their lists.
    const int last = gc_tagOf(makePoint());
    for (int t = first + 1; t < last; ++t) {
      int cls = 0;
      if (alive(t) && PK_ENTITY_ask_class(t, &cls) == KERR_ok && cls == PK_CLASS_list)
        lists.push_back(t);
    }
    int ifail = -1;
    for (int marker : {first, last}) DELENT(&marker, &ifail);
    // Without this stop, an empty vector would let the loop after the scope pass with nothing
    // checked.
    ASSERT_EQ(lists.size(), 2u);
  }
  for (int t : lists) EXPECT_FALSE(alive(t)) << t;
}
