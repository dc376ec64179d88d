// The end specification of extrusions: defaults, what set stores and
// refuses, end entities replaced by a later set, end indices out of range,
// and the listed faces left alive when the object goes.
#include <memory>

#include "brep/boolean_test_support.h"
#include "brep/gcBody_w.h"
#include "brep/gcFace_w.h"
#include "features/gcEndSpec_c.h"
#include "session/gcEntityList_c.h"

using namespace booltest;

namespace {

class EndSpecTest : public enginetest::EngineTest {};

// Arguments for one set call, one array slot per end. The draft values (check 1, direction 0,
// angles 0.1 and 0.2) all differ from what a fresh gcEndSpec_c reads (0, 1 and 0.0), so a test can
// tell stored drafts from untouched ones. Keep them different when changing either side.
struct Args {
  gcEndSpecType_e types[2] = {gcEndSpecBlind, gcEndSpecBlind};
  double distances[2] = {0.0, 0.0};
  gcEntityList_c entities[2];
  int draftChecks[2] = {1, 1};
  int draftDirs[2] = {0, 0};
  double angles[2] = {0.1, 0.2};
};

utStatus_c setWith(gcEndSpec_c& ends, int single, Args& a) {
  return ends.set(single, a.types, a.distances, a.entities, a.draftChecks, a.draftDirs, a.angles,
                  nullptr);
}

}  // namespace

// These defaults are also the baseline for the refusal cases below, which expect the draft values
// to read as they do here.
TEST_F(EndSpecTest, Default_OneBlindEndOfDepthZero) {
  gcEndSpec_c ends;
  EXPECT_EQ(ends.getSingleEnd(), 1);
  for (int end : {0, 1}) {
    EXPECT_EQ(ends.getType(end), gcEndSpecBlind);
    EXPECT_EQ(ends.getDistance(end), 0.0);
    EXPECT_EQ(ends.getDraftCheck(end), 0);
    EXPECT_EQ(ends.getDraftDir(end), 1);
    EXPECT_EQ(ends.getAngle(end), 0.0);
    EXPECT_EQ(ends.getUseAdjacentFaces(end), 0);
    EXPECT_EQ(ends.getFace(end), nullptr);
  }
}

TEST_F(EndSpecTest, Set_EndEntityNeededByTypesFourAndFiveOnEndsInUse) {
  gcBody_w* block = box(1, 1, 1);
  gcFace_w* face = block->getFirstFace();
  struct Case {
    int single;
    gcEndSpecType_e t0, t1;
    bool entity0, entity1;
    unsigned msg;  // 0: success
  } cases[] = {
      {1, gcEndSpecBlind, gcEndSpecUpToFace, false, false, 0},  // end 1 not in use
      {0, gcEndSpecBlind, gcEndSpecUpToFace, false, false, 10177},
      {0, gcEndSpecBlind, gcEndSpecUpToFace, false, true, 0},
      {1, gcEndSpecOffsetFromFace, gcEndSpecBlind, false, false, 10177},
      {1, gcEndSpecUpToFace, gcEndSpecBlind, true, false, 0},
      {0, gcEndSpecThroughAll, gcEndSpecMidPlane, false, false, 0},
  };
  // Each case gets a fresh spec, since an end face or draft left by an earlier case would change
  // the result.
  for (const Case& k : cases) {
    gcEndSpec_c ends;
    Args a;
    a.types[0] = k.t0;
    a.types[1] = k.t1;
    // Both distances are nonzero, so the check on end 1 shows that its distance is stored even
    // when single is 1 and that end is not in use.
    a.distances[0] = 3.0;
    a.distances[1] = 4.0;
    if (k.entity0) a.entities[0].add(face);
    if (k.entity1) a.entities[1].add(face);
    const utStatus_c st = setWith(ends, k.single, a);
    EXPECT_EQ(st.getMsgId(), k.msg) << k.single << k.t0 << k.t1;
    EXPECT_EQ(ends.getSingleEnd(), k.single);
    // Types, distances and entities are stored either way; the drafts only
    // on success.
    EXPECT_EQ(ends.getType(0), k.t0);
    EXPECT_EQ(ends.getType(1), k.t1);
    EXPECT_EQ(ends.getDistance(1), 4.0);
    // Only end 0 is read back. In the third case the face is listed for end 1 alone, so null is
    // expected here although set succeeds.
    EXPECT_EQ(ends.getFace(0), k.entity0 ? face : nullptr);
    if (k.msg == 0) {
      EXPECT_TRUE(st.isEmpty());
      EXPECT_EQ(ends.getDraftCheck(1), 1);
      EXPECT_EQ(ends.getDraftDir(0), 0);
      EXPECT_EQ(ends.getAngle(1), 0.2);
    } else {
      EXPECT_EQ(st.getSeverity(), utSeverityFailure);
      // A refused set leaves the defaults 0, 1 and 0.0 in place, although Args passed 1, 0 and
      // 0.2.
      EXPECT_EQ(ends.getDraftCheck(1), 0);
      EXPECT_EQ(ends.getDraftDir(0), 1);
      EXPECT_EQ(ends.getAngle(1), 0.0);
    }
  }
}

TEST_F(EndSpecTest, SecondSet_NewEndFaceReplacesOldEmptyListKeepsIt) {
  gcBody_w* block = box(1, 1, 1);
  gcFace_w* first = block->getFirstFace();
  gcFace_w* second = first->getNextInBody();
  gcEndSpec_c ends;
  Args a;
  a.types[0] = gcEndSpecUpToFace;
  a.entities[0].add(first);
  ASSERT_TRUE(setWith(ends, 1, a).isEmpty());
  Args b;
  b.types[0] = gcEndSpecUpToFace;
  b.entities[0].add(second);
  ASSERT_TRUE(setWith(ends, 1, b).isEmpty());
  EXPECT_EQ(ends.getFace(0), second);
  // This list is empty, yet the offset type needs an entity. The call succeeds on the face kept
  // from the second set; on a fresh spec the same input is refused with 10177, as the case table
  // above shows.
  Args c;
  c.types[0] = gcEndSpecOffsetFromFace;
  ASSERT_TRUE(setWith(ends, 1, c).isEmpty());
  EXPECT_EQ(ends.getFace(0), second);
  // The caller's lists are its own still.
  EXPECT_EQ(b.entities[0].count(), 1);
}

TEST_F(EndSpecTest, EndIndexOutOfRange_ReadsZeroWritesNothing) {
  gcEndSpec_c ends;
  // Inside this test the local name hides the box() helper that the other tests call to make a
  // block.
  mgBBox_c box(mgPoint_c(-1, -2, -3), mgPoint_c(1, 2, 3));
  ends.setModelBBox(box);
  // The indices just below and just above the valid range 0 to 1, and one far outside it.
  for (int end : {-1, 2, 1000}) {
    ends.setDistance(9.0, end);
    ends.setAngle(9.0, end);
    ends.setDraftDir(9, end);
    ends.setUseAdjacentFaces(9, end);
    EXPECT_EQ(ends.getDistance(end), 0.0);
    EXPECT_EQ(ends.getAngle(end), 0.0);
    // Zero here differs from the in-range default of 1, so an out-of-range read does not fall back
    // to the default direction.
    EXPECT_EQ(ends.getDraftDir(end), 0);
    EXPECT_EQ(ends.getDraftCheck(end), 0);
    EXPECT_EQ(ends.getUseAdjacentFaces(end), 0);
    EXPECT_EQ(ends.getType(end), gcEndSpecBlind);
    EXPECT_EQ(ends.getFace(end), nullptr);
  }
  // Reads the valid ends again to catch a stray write that landed in one of their slots.
  for (int end : {0, 1}) {
    EXPECT_EQ(ends.getDistance(end), 0.0);
    EXPECT_EQ(ends.getDraftDir(end), 1);
    EXPECT_EQ(ends.getUseAdjacentFaces(end), 0);
  }
  // The box was set before the stray writes, so a changed diagonal would show that one of them
  // reached it. Its extents are 2, 4 and 6, giving a diagonal of sqrt(56).
  EXPECT_EQ(ends.getModelBBox().diagonalLength(), box.diagonalLength());
  // Valid indices must still store, otherwise setters that did nothing would pass the checks
  // above.
  ends.setDistance(2.5, 1);
  ends.setUseAdjacentFaces(1, 0);
  EXPECT_EQ(ends.getDistance(1), 2.5);
  EXPECT_EQ(ends.getUseAdjacentFaces(0), 1);
}

TEST_F(EndSpecTest, Destroyed_ListedFacesAndBodiesLiveOn) {
  gcBody_w* block = box(1, 1, 1);
  gcFace_w* face = block->getFirstFace();
  // Held by pointer so that the spec can be destroyed in mid-test, before the checks on the face
  // and block.
  auto ends = std::make_unique<gcEndSpec_c>();
  Args a;
  a.types[0] = gcEndSpecUpToFace;
  a.types[1] = gcEndSpecUpToFace;
  a.entities[0].add(face);
  a.entities[1].add(face);
  // With single 0 both ends are in use, and both list the same face, so the destructor meets it
  // twice.
  ASSERT_TRUE(setWith(*ends, 0, a).isEmpty());
  ends.reset();
  EXPECT_TRUE(alive(face));
  EXPECT_TRUE(alive(block));
  EXPECT_EQ(block->getNumberFaces(), 6);
}
