// Entity and array guards release on every way out of their scope.
#include "session/gcArrayKeeper_c.h"
#include "kernel/api/nox_test_hooks.h"
#include "session/gcEntKeeper_c.h"
#include "session/gcEdgeKeeper_c.h"
#include "session/gcEntityArray_c.h"
#include "wrapper_test_support.h"

#include <stdexcept>
#include <vector>

using namespace wrtest;

namespace {

// Adds nothing to the base. The tests put a guard in an inner block and ask the kernel after the
// block what is left, because the release happens in the guard's destructor.
class ScopeGuardTest : public WrapperTest {};

// A kernel array, as a query hands one out.
void* kernelArray(int bytes = 16) {
  void* p = nullptr;
  EXPECT_EQ(PK_MEMORY_alloc(bytes, &p), KERR_ok);
  return p;
}

// The kernel refuses to free what is not (or no longer) its array.
bool stillHandedOut(void* p) { return PK_MEMORY_free(p) == KERR_ok; }

}  // namespace

TEST_F(ScopeGuardTest, EntKeeper_DestroysOnNormalExitAndOnException) {
  gcTopEnt_w* a = makeLine();
  { gcEntKeeper_c k(a); }
  EXPECT_FALSE(alive(a));

  gcTopEnt_w* b = makeLine(1.0);
  try {
    // The guard lives inside the try block, so unwinding destroys it before the handler runs.
    gcEntKeeper_c k(b);
    throw std::runtime_error("way out");
  } catch (const std::runtime_error&) {
  }
  EXPECT_FALSE(alive(b));
}

TEST_F(ScopeGuardTest, EntKeeper_DontKeepHandsOverAndKeepTakesANewEntity) {
  gcTopEnt_w* e = makeLine();
  gcTopEnt_w* e2 = makePoint();
  {
    gcEntKeeper_c k(e);
    // Handing over empties the guard, which is then free to take e2; at the end of the block e2
    // alone is deleted.
    EXPECT_EQ(k.dontKeep(), e);
    k.keep(e2);
  }
  EXPECT_TRUE(alive(e));
  EXPECT_FALSE(alive(e2));

  {
    gcEntKeeper_c k(e);
    k.dontKeep();
  }
  EXPECT_TRUE(alive(e));
}

TEST_F(ScopeGuardTest, EntKeeper_OfNullOrDeadEntityMakesNoDeletion) {
  gcTopEnt_w* dead = makeLine();
  int ifail = -1;
  const int t = gc_tagOf(dead);
  // The entity is deleted directly by tag, so the guard below receives a wrapper whose entity has
  // already gone.
  DELENT(&t, &ifail);
  // Drops the test's own DELENT from the count.
  NOXK_reset_call_counts();
  {
    gcEntKeeper_c none;
    gcEntKeeper_c k(dead);
  }
  EXPECT_EQ(calls("DELENT"), 0);
}

TEST_F(ScopeGuardTest, ArrayKeeper_FreesAnArrayWrittenThroughItsAddress) {
  void* p = nullptr;
  {
    gcArrayKeeper_c k;
    // Where a query expects the address of an array pointer.
    *reinterpret_cast<void**>(&k) = kernelArray();
    // The member shows the pointer written through the object's address only while the array is
    // the first data in the keeper. It is copied out because the keeper is gone when the check
    // runs.
    p = k.array;
  }
  EXPECT_FALSE(stillHandedOut(p));

  void* q = kernelArray();
  try {
    gcArrayKeeper_c k(q);
    throw std::runtime_error("way out");
  } catch (const std::runtime_error&) {
  }
  EXPECT_FALSE(stillHandedOut(q));
}

TEST_F(ScopeGuardTest, ArrayKeeper_AfterDontKeepTheCallerFrees) {
  void* p = kernelArray();
  void* q = kernelArray();
  {
    gcArrayKeeper_c k(p);
    EXPECT_EQ(k.dontKeep(), p);
  }
  // This check itself frees p, so the caller's duty is done here.
  EXPECT_TRUE(stillHandedOut(p));
  {
    // p has already been freed, and only its address is used. If dontKeep did not drop it, the
    // keeper would release it again.
    gcArrayKeeper_c k(p);
    k.dontKeep();
    k.keep(q);  // p was handed over before, q is kept now
  }
  EXPECT_FALSE(stillHandedOut(q));
}

TEST_F(ScopeGuardTest, EntityArray_FreesItsArrayAndNullMakesNoCall) {
  { gcEntityArray_c none; }
  EXPECT_EQ(calls("PK_MEMORY_free"), 0);

  void* p = kernelArray(3 * sizeof(int));
  {
    gcEntityArray_c a;
    *a.address() = static_cast<int*>(p);
    // Slots 1 and 2 are not set here, so only position 0 may be read back.
    a.array[0] = gc_tagOf(makeLine());
    EXPECT_TRUE(alive(a.at<gcTopEnt_w>(0)));
  }
  EXPECT_FALSE(stillHandedOut(p));
}

TEST_F(ScopeGuardTest, EdgeKeeper_RemovesTheEdgesWholeBodyOnEveryWayOut) {
  for (bool throwing : {false, true}) {
    const int body = makeBox();
    // Faces and edge are collected first, since a deleted body can no longer be asked for them.
    const std::vector<int> faces = facesOf(body);
    const int edge = edgesOf(body)[4];
    try {
      gcEdgeKeeper_c k(gc_wrap<gcEdge_w>(edge));
      if (throwing) throw std::runtime_error("way out");
    } catch (const std::runtime_error&) {
    }
    EXPECT_FALSE(alive(body)) << throwing;
    EXPECT_FALSE(alive(edge));
    for (int f : faces) EXPECT_FALSE(alive(f));
  }
}

TEST_F(ScopeGuardTest, EdgeKeeper_OfNullOrDeadEdgeDeletesNothing) {
  const int body = makeBox();
  const int edge = edgesOf(body)[0];
  const int other = makeBox();
  int ifail = -1;
  // Deleting the body takes its edges with it, which makes the edge tag a dead one.
  DELENT(&body, &ifail);
  NOXK_reset_call_counts();
  {
    gcEdgeKeeper_c none;
    gcEdgeKeeper_c dead(gc_wrap<gcEdge_w>(edge));
  }
  EXPECT_EQ(calls("DELENT"), 0);
  // A second body shows that a dead edge does not lead the guard to something unrelated.
  EXPECT_TRUE(alive(other));
}
