// Body members the entity core relies on: making, removal, faces, edges, box,
// kind and identifier lookups, on real kernel bodies.
#include "brep/gcBody_w.h"
#include "kernel/api/nox_test_hooks.h"
#include "display/gcTessellationStore_c.h"
#include "platform/mgBBox_c.h"
#include "session/gcEntityArray_c.h"
#include "session/gcEntityList_c.h"
#include "session/gcSession.h"
#include "session/wrapper_test_support.h"

#include <memory>
#include <vector>

using namespace wrtest;

namespace {

// Stands in for a stored tessellation and counts its own live instances, so a test can tell
// whether the store really released an object or merely stopped reporting it. The count sits in a
// function-local static, which needs no definition outside the struct.
struct CountedTessellation : gcStoredTessellation_c {
  static int& live() {
    static int n = 0;
    return n;
  }
  CountedTessellation() { ++live(); }
  ~CountedTessellation() override { --live(); }
};

class BodyServicesTest : public WrapperTest {
 protected:
  void TearDown() override {
    gcTessellationStore_c::instance().clear();
    WrapperTest::TearDown();
  }
  // The entry is filed under the body's tag, and the unique_ptr hands ownership to the store, so
  // the live count falls when the store drops it.
  static void storeTessellation(gcBody_w* body) {
    gcTessellationStore_c::instance().put(gc_tagOf(body),
                                          std::make_unique<CountedTessellation>());
  }
};

gcBody_w* box() { return gc_wrap<gcBody_w>(makeBox()); }

// Deletes the body straight through the kernel, bypassing the wrapper's own destroy, so the caller
// gets a wrapper whose entity no longer exists.
gcBody_w* deadBox() {
  gcBody_w* b = box();
  const int t = gc_tagOf(b);
  int ifail = -1;
  DELENT(&t, &ifail);
  EXPECT_EQ(ifail, KERR_ok);
  return b;
}

// Asks the kernel itself for the kind, so the expectation does not lean on the isSolid and isWire
// answers under test.
int bodyKind(const gcBody_w* body) {
  const int t = gc_tagOf(body);
  int kind = 0, ifail = -1;
  ENBYTY(&t, &kind, &ifail);
  EXPECT_EQ(ifail, KERR_ok);
  return kind;
}

}  // namespace

TEST_F(BodyServicesTest, MinimumBody_HasNoFacesNoEdgesAndIsNeitherSolidNorWire) {
  gcBody_w* m = gcBody_w::createMinBody();
  ASSERT_EQ(m->isValid(), 1);
  EXPECT_EQ(bodyKind(m), TOKEN_BODY_minimum);
  EXPECT_EQ(m->isSolid(), 0);
  EXPECT_EQ(m->isWire(), 0);
  EXPECT_EQ(m->getFirstFace(), nullptr);
  EXPECT_EQ(m->getFirstEdge(), nullptr);
  // The count starts at -1 and the array pointer at a non-null address, so the 0 and null expected
  // below must have been written by getEdges.
  int n = -1;
  gcEdge_w* stale[1] = {nullptr};
  gcEdge_w** edges = stale;
  m->getEdges(&n, &edges);
  EXPECT_EQ(n, 0);
  EXPECT_EQ(edges, nullptr);
  gcEntityArray_c faces;
  EXPECT_EQ(m->getFaces(&faces), 0);
}

TEST_F(BodyServicesTest, MakeMinimumBody_WritesBothPlacesOnSuccess) {
  gcBody_w *a = nullptr, *b = nullptr;
  int ifail = -1;
  gc_makeMinimumBody(&a, &b, &ifail);
  EXPECT_EQ(ifail, KERR_ok);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a, b);
  EXPECT_EQ(bodyKind(a), TOKEN_BODY_minimum);
  EXPECT_EQ(calls("CRMINO"), 1);
}

TEST_F(BodyServicesTest, Faces_ComeInTheKernelOrderIntoArrayAndList) {
  gcBody_w* b = box();
  const std::vector<int> expected = facesOf(gc_tagOf(b));
  ASSERT_EQ(expected.size(), 6u);

  gcEntityArray_c array;
  ASSERT_EQ(b->getFaces(&array), 6);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(array.array[i], expected[static_cast<std::size_t>(i)]);
  EXPECT_EQ(b->getFaces(&array), 6);  // asked again: the first array is not lost

  gcEntityList_c list;
  // The list already holds a line, which shows that getFaces appends: 1 + 6 gives 7 entries, and
  // face i lands at index i + 1.
  gcTopEnt_w* first = makeLine();
  list.add(first);
  EXPECT_EQ(b->getFaces(&list), 6);
  ASSERT_EQ(list.count(), 7);
  EXPECT_EQ(list.getAt(0), first);
  for (int i = 0; i < 6; ++i)
    EXPECT_EQ(gc_tagOf(list.getAt(i + 1)), expected[static_cast<std::size_t>(i)]);

  EXPECT_EQ(gc_tagOf(b->getFirstFace()), expected[0]);
}

TEST_F(BodyServicesTest, Edges_ComeAsAnArrayOfWrappersTheCallerFrees) {
  gcBody_w* b = box();
  const std::vector<int> expected = edgesOf(gc_tagOf(b));
  ASSERT_EQ(expected.size(), 12u);
  int n = 0;
  gcEdge_w** edges = nullptr;
  b->getEdges(&n, &edges);
  ASSERT_EQ(n, 12);
  ASSERT_NE(edges, nullptr);
  for (int i = 0; i < n; ++i) EXPECT_EQ(gc_tagOf(edges[i]), expected[static_cast<std::size_t>(i)]);
  // The array is kernel memory and goes back with a single free; the edges it pointed to stay part
  // of the body.
  EXPECT_EQ(PK_MEMORY_free(edges), KERR_ok);

  int countOnly = 0;
  // With a null array argument the edges are counted but no array is handed out, so there is
  // nothing to free.
  b->getEdges(&countOnly, nullptr);
  EXPECT_EQ(countOnly, 12);
  EXPECT_EQ(gc_tagOf(b->getFirstEdge()), expected[0]);
}

TEST_F(BodyServicesTest, BoxAndKind_OfASolid) {
  gcBody_w* b = box();
  EXPECT_EQ(b->isSolid(), 1);
  EXPECT_EQ(b->isWire(), 0);
  mgBBox_c bb;
  ASSERT_EQ(b->getBBox(&bb), 1);
  double corners[6];
  const int t = gc_tagOf(b);
  int ifail = -1;
  ENBXEN(&t, corners, &ifail);
  ASSERT_EQ(ifail, KERR_ok);
  // Both boxes come from the kernel's numbers for the same body, so the corners are compared
  // exactly; the height is a difference of two coordinates and gets a tolerance.
  mgBBox_c direct;
  direct.set(corners);
  EXPECT_EQ(bb.getMin().x(), direct.getMin().x());
  EXPECT_EQ(bb.getMax().z(), direct.getMax().z());
  EXPECT_NEAR(bb.getMax().z() - bb.getMin().z(), 3.0, 1e-9);
}

TEST_F(BodyServicesTest, DeadOrNullBody_GivesNeutralAnswersAndLeavesOutputs) {
  for (gcBody_w* b : {deadBox(), nullWrapper<gcBody_w>()}) {
    // A recognisable box from 1 to 2, so a failed getBBox that still wrote to its output would
    // show up in the maximum.
    mgBBox_c bb(mgPoint_c(1, 1, 1), mgPoint_c(2, 2, 2));
    EXPECT_EQ(b->getBBox(&bb), 0);
    EXPECT_EQ(bb.getMax().x(), 2.0);
    EXPECT_EQ(b->isSolid(), 0);
    gcEntityList_c list;
    list.add(makeLine());
    // The list form may report failure as zero or a negative number, so the test accepts both but
    // insists that the list still holds just the line.
    EXPECT_LE(b->getFaces(&list), 0);
    EXPECT_EQ(list.count(), 1);
    gcEntityArray_c array;
    EXPECT_EQ(b->getFaces(&array), 0);
    EXPECT_EQ(array.array, nullptr);
    int n = -1;
    gcEdge_w* stale[1] = {nullptr};
    gcEdge_w** edges = stale;
    b->getEdges(&n, &edges);
    EXPECT_EQ(n, 0);
    EXPECT_EQ(edges, nullptr);
    EXPECT_EQ(b->getFirstFace(), nullptr);
    EXPECT_EQ(b->getEntFromId(1, PK_CLASS_face), nullptr);
  }
}

TEST_F(BodyServicesTest, GetEntFromId_FindsTheFaceOfThatIdentifier) {
  gcBody_w* b = box();
  // Takes the fourth face, because a lookup that ignored the identifier and returned the first
  // face would otherwise pass.
  const int face = facesOf(gc_tagOf(b))[3];
  const int id = gc_wrap<gcEnt_w>(face)->getNodeId();
  EXPECT_EQ(gc_tagOf(b->getEntFromId(id, PK_CLASS_face)), face);
  EXPECT_EQ(b->getEntFromId(id + 100000, PK_CLASS_face), nullptr);
}

TEST_F(BodyServicesTest, Destroy_DropsTheTessellationAndDeletesOnce) {
  gcBody_w* b = box();
  const std::vector<int> faces = facesOf(gc_tagOf(b));
  storeTessellation(b);
  ASSERT_EQ(b->tessellated(), 1);
  // Counters are reset after the setup, so the single DELENT counted below belongs to destroy.
  NOXK_reset_call_counts();
  b->destroy(0);
  EXPECT_EQ(calls("DELENT"), 1);
  EXPECT_FALSE(alive(b));
  for (int f : faces) EXPECT_FALSE(alive(f));
  EXPECT_EQ(b->tessellated(), 0);
  EXPECT_EQ(CountedTessellation::live(), 0);

  NOXK_reset_call_counts();
  b->destroy(0);  // dead by now
  nullWrapper<gcBody_w>()->destroy(0);
  EXPECT_EQ(calls("DELENT"), 0);
}

TEST_F(BodyServicesTest, DeleteTessellation_LeavesOtherBodiesAlone) {
  gcBody_w* a = box();
  gcBody_w* b = box();
  storeTessellation(a);
  storeTessellation(b);
  a->deleteTessellation();
  EXPECT_EQ(a->tessellated(), 0);
  EXPECT_EQ(b->tessellated(), 1);
  a->deleteTessellation();
  EXPECT_EQ(CountedTessellation::live(), 1);
  EXPECT_TRUE(alive(a));
}

TEST_F(BodyServicesTest, RootDestroyOfABody_GoesThroughTheBodysRemoval) {
  gcBody_w* b = box();
  storeTessellation(b);
  NOXK_reset_call_counts();
  // The call goes through the base type. If it deleted the entity without the body's own removal,
  // the stored tessellation would survive and the live count would stay at 1.
  static_cast<gcEnt_w*>(b)->destroy();
  EXPECT_FALSE(alive(b));
  EXPECT_EQ(calls("DELENT"), 1);
  EXPECT_EQ(CountedTessellation::live(), 0);
}

TEST_F(BodyServicesTest, DeleteAll_OfABodyAndItsFace_DeletesTheBodyOnce) {
  gcBody_w* b = box();
  const int face = facesOf(gc_tagOf(b))[0];
  gcEntityList_c l;
  l.add(b);
  // The face dies with its body, so by the time the list reaches this entry it is already gone and
  // must not cause a second DELENT.
  l.add(gc_wrap<gcTopEnt_w>(face));
  NOXK_reset_call_counts();
  l.deleteAll();
  EXPECT_EQ(calls("DELENT"), 1);
  EXPECT_FALSE(alive(b));
  EXPECT_FALSE(alive(face));
}
