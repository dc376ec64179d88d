// Face identities on a real box: time stamps, the reference counts of the
// host representations through copies and deletions, the oldest identity,
// provisional identities and the owner queries.
#include "attrib_test_support.h"

#include "platform/suPtrArray.h"
#include "session/gcEntityList_c.h"
#include "session/gcFaceIdentity.h"
#include "session/gcTimeStamp.h"

#include <cstddef>
#include <limits>

using namespace attribtest;

namespace {

// A host representation that counts its deletions.
class CountingRep : public gcSurfaceIdRep_c {
 public:
  // Writes the starting count straight into the base class, so a test can choose how many
  // references already exist. The counter behind deleted belongs to the test and must outlive the
  // representation.
  explicit CountingRep(int* deleted, std::uint32_t count = 1) : deleted_(deleted) {
    refCount = count;
  }
  ~CountingRep() override { ++*deleted_; }

 private:
  int* deleted_;
};

// A representation that matches every other one with the same key.
class KeyedRep : public gcSurfaceIdRep_c {
 public:
  explicit KeyedRep(int key) : key_(key) {}
  // The cast gives null for a null pointer and for another kind of representation, so both count
  // as not the same.
  int isSameAs(const gcSurfaceIdRep_c* other) const override {
    const KeyedRep* keyed = dynamic_cast<const KeyedRep*>(other);
    return keyed && keyed->key_ == key_;
  }

 private:
  int key_;
};

// Changes the pointer type without any check. One test relies on this to pass a body where a face
// is expected.
gcFace_w* asFace(gcTopEnt_w* e) { return reinterpret_cast<gcFace_w*>(e); }

class FaceIdentityTest : public enginetest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    box = makeBox();
    faces = facesOf(box);
    // The tests index into faces directly, so a wrong number has to stop them here.
    ASSERT_EQ(faces.size(), 6u);
  }
  gcBody_w* box = nullptr;
  std::vector<gcTopEnt_w*> faces;
};

}  // namespace

TEST(SurfaceIdRepTest, CountFollowsTheVirtualTableAndLiveRepsAreKnown) {
  int deleted = 0;
  CountingRep* rep = new CountingRep(&deleted);
  const char* base = reinterpret_cast<const char*>(static_cast<gcSurfaceIdRep_c*>(rep));
  // The count must lie exactly one pointer after the start of the object, right behind the pointer
  // to the virtual table. A new member or another base class ahead of it would break this.
  EXPECT_EQ(reinterpret_cast<const char*>(&rep->refCount) - base,
            static_cast<std::ptrdiff_t>(sizeof(void*)));
  EXPECT_EQ(gcSurfaceIdRep_c::isLive(rep), 1);
  gcSurfaceId_c id(rep);
  EXPECT_EQ(id.getRep(), rep);
  delete rep;
  EXPECT_EQ(deleted, 1);
  // Only the address is handed over, since the object behind it is gone; the answer cannot come
  // from the object itself.
  EXPECT_EQ(gcSurfaceIdRep_c::isLive(rep), 0);
  EXPECT_EQ(gcSurfaceIdRep_c::isLive(nullptr), 0);
}

TEST_F(FaceIdentityTest, ProvisionalStampsRiseAndTheHostCanOnlyRaiseThem) {
  int deleted = 0;
  CountingRep rep(&deleted, 5);
  // The counter is process-wide and other tests move it, so every stamp here is compared relative
  // to its present value.
  const unsigned long start = gc_maxTimeStamp;
  EXPECT_GE(start, 1ul);
  gcFaceIdAttrib_w* a = gc_AssignTempId(asFace(faces[0]), &rep, 0);
  gcFaceIdAttrib_w* b = gc_AssignTempId(asFace(faces[1]), &rep, 1);
  // A stamp is the counter's value before it moves on: the first call gets start, the second start
  // + 1.
  EXPECT_EQ(a->getTimeStamp(), start);
  EXPECT_EQ(b->getTimeStamp(), start + 1);
  // Starts at 5. The first call passes 0 and adds nothing, the second passes 1 and adds one.
  EXPECT_EQ(rep.refCount, 6u);
  EXPECT_EQ(gcFaceIdAttrib_w::getTempFromEntity(faces[1]), b);
  EXPECT_EQ(b->getGcSurfaceIdRep(), &rep);

  gc_ResetMaxTimeStamp(start + 100);
  EXPECT_EQ(gc_AssignTempId(asFace(faces[2]), &rep, 0)->getTimeStamp(), start + 100);
  EXPECT_EQ(gc_AssignTempId(asFace(faces[2]), &rep, 0)->getTimeStamp(), start + 101);
  gc_ResetMaxTimeStamp(start + 50);
  // The two calls above used up start + 100 and start + 101, leaving the counter at start + 102.
  // Lowering it to start + 50 must have no effect, or stamps already given out would come again.
  EXPECT_EQ(gc_maxTimeStamp, start + 102);

  // Host stamps leave the counter alone; only addRef changes the count.
  gc_AssignSurfId(asFace(faces[3]), &rep, 0, 7);
  EXPECT_EQ(rep.refCount, 6u);
  gcFaceIdAttrib_w* c = gc_AssignSurfId(asFace(faces[3]), &rep, 1, 0xFFFFFFFFul);
  EXPECT_EQ(rep.refCount, 7u);
  EXPECT_EQ(c->getTimeStamp(), 0xFFFFFFFFul);
  EXPECT_EQ(gc_maxTimeStamp, start + 102);
  // A refused attribute takes neither a stamp nor a reference.
  EXPECT_EQ(gc_AssignTempId(asFace(box), &rep, 1), nullptr);
  // Both values are as they were before the refused call, so the attribute has to be made before
  // the stamp and the reference are taken.
  EXPECT_EQ(gc_maxTimeStamp, start + 102);
  EXPECT_EQ(rep.refCount, 7u);
  EXPECT_EQ(deleted, 0);
}

TEST_F(FaceIdentityTest, SharedRepIsCountedOncePerBodyThroughCopyAndDeletion) {
  int deleted = 0;
  CountingRep* rep = new CountingRep(&deleted, 0);
  // The flag is set for the first face only, so six attributes share the representation but the
  // count goes from 0 to 1.
  for (gcTopEnt_w* f : faces) gc_AssignSurfId(asFace(f), rep, f == faces[0], 10);
  ASSERT_EQ(rep->refCount, 1u);

  gc_addRefFaceIdObjects(box);  // six faces, one rep: one reference
  EXPECT_EQ(rep->refCount, 2u);
  suPtrArray seen;
  // The first face counts the representation down and enters it in seen; the other five find it
  // there and skip it. The count goes from 2 to 1, not down by six.
  gc_releaseFaceIdObjects(box, &seen);
  EXPECT_EQ(rep->refCount, 1u);
  EXPECT_EQ(seen.GetSize(), 1);

  gcBody_w* copy = copyOf(box);
  ASSERT_NE(copy, nullptr);
  gcFaceIdAttrib_w** ids = nullptr;
  EXPECT_EQ(gcFaceIdAttrib_w::getAllFromBody(copy, &ids), 6);
  gcAttrib_w::freeAttribList(reinterpret_cast<gcAttrib_w**>(ids));
  // Copying the body brings its six attributes along but takes no reference. This call adds the
  // one that the copy needs, so that either body can be destroyed first.
  gc_addRefFaceIdObjects(copy);
  EXPECT_EQ(rep->refCount, 2u);

  // Gives back the copy's single reference, 2 to 1. Destroying the box then takes the last one,
  // and that deletes the representation.
  copy->destroy(0);
  EXPECT_EQ(rep->refCount, 1u);
  EXPECT_EQ(deleted, 0);
  box->destroy(0);
  EXPECT_EQ(deleted, 1);  // deleted at zero, exactly once
  EXPECT_EQ(gcSurfaceIdRep_c::isLive(rep), 0);
}

TEST_F(FaceIdentityTest, BodyRemovedKeepingIdentitiesLeavesTheCounts) {
  int deleted = 0;
  CountingRep* rep = new CountingRep(&deleted, 1);
  gc_AssignSurfId(asFace(faces[0]), rep, 0, 1);
  // An argument of 1 removes the body without counting down. With 0 the count would have reached
  // zero and deleted the representation.
  box->destroy(1);
  EXPECT_FALSE(alive(box));
  EXPECT_EQ(deleted, 0);
  EXPECT_EQ(rep->refCount, 1u);
  // The reference was kept, so the test still has to delete the object itself.
  delete rep;
}

TEST_F(FaceIdentityTest, OneSeenSetCountsARepDownOnceForSeveralBodies) {
  int deleted = 0;
  CountingRep* rep = new CountingRep(&deleted, 3);
  gcBody_w* other = makeBox(50.0);
  gc_AssignSurfId(asFace(faces[0]), rep, 0, 1);
  gc_AssignSurfId(asFace(facesOf(other)[0]), rep, 0, 1);
  suPtrArray seen;
  gc_releaseFaceIdObjects(box, &seen);
  gc_releaseFaceIdObjects(other, &seen);
  // Both bodies carry the representation, but they share one seen set: 3 goes to 2, not to 1.
  EXPECT_EQ(rep->refCount, 2u);
  // Without a set there is no memory of earlier calls, so the same body counts down again, 2 to 1.
  // Destroying it then takes the last reference.
  gc_releaseFaceIdObjects(other, nullptr);
  EXPECT_EQ(rep->refCount, 1u);
  other->destroy(0);
  EXPECT_EQ(deleted, 1);
}

TEST_F(FaceIdentityTest, ProvisionalNullAndStaleRepsAreNeverCounted) {
  int deleted = 0;
  CountingRep* temp = new CountingRep(&deleted, 1);
  CountingRep* stale = new CountingRep(&deleted, 1);
  gc_AssignTempId(asFace(faces[0]), temp, 0);
  gc_AssignSurfId(asFace(faces[1]), nullptr, 1, 1);
  gc_AssignSurfId(asFace(faces[2]), stale, 0, 1);
  delete stale;  // the host let it go; its address stays in the attribute
  EXPECT_EQ(deleted, 1);
  gc_addRefFaceIdObjects(box);
  gc_releaseFaceIdObjects(box, nullptr);
  box->destroy(0);  // must not touch the stale address
  EXPECT_EQ(deleted, 1);
  // An add and a release would cancel out, but the destroy after them would not. Had the
  // provisional identity been counted, the sum would be 1 + 1 - 1 - 1 = 0 and the representation
  // deleted.
  EXPECT_EQ(temp->refCount, 1u);
  delete temp;
}

TEST_F(FaceIdentityTest, OldestIsTheSmallestStampFirstMadeAmongEqualOnes) {
  int deleted = 0;
  CountingRep rep(&deleted, 9);
  gcFace_w* face = asFace(faces[0]);
  EXPECT_EQ(gcFaceIdAttrib_w::getOldestFromEntity(face), nullptr);
  gcFaceIdAttrib_w* only = gc_AssignSurfId(face, &rep, 0, 7);
  EXPECT_EQ(gcFaceIdAttrib_w::getOldestFromEntity(face), only);
  gcFaceIdAttrib_w* firstThree = gc_AssignSurfId(face, &rep, 0, 3);
  gc_AssignSurfId(face, &rep, 0, 3);
  gc_AssignSurfId(face, &rep, 0, 9);
  // A stamp the host raised past 2^31 is young, not old.
  gc_AssignSurfId(face, &rep, 0, 0x80000001ul);
  // The stamps are 7, 3, 3, 9 and 0x80000001. The smallest is 3, and of the two the one made first
  // wins. Compared as signed 32-bit numbers, the last stamp would be negative and win wrongly.
  EXPECT_EQ(gcFaceIdAttrib_w::getOldestFromEntity(face), firstThree);
  gcFaceIdAttrib_w** ids = nullptr;
  EXPECT_EQ(gcFaceIdAttrib_w::getAllFromEntity(faces[0], &ids), 5);
  EXPECT_EQ(ids[0], only);
  gcAttrib_w::freeAttribList(reinterpret_cast<gcAttrib_w**>(ids));
  // The plain query goes by order of creation and not by stamp, so it gives the attribute with
  // stamp 7, not the oldest one.
  EXPECT_EQ(gcFaceIdAttrib_w::getFromEntity(faces[0]), only);
  EXPECT_EQ(only->getFace(), face);
}

TEST_F(FaceIdentityTest, ResetAllReplacesTheRepAndKeepsTheStamp) {
  int deleted = 0;
  CountingRep a(&deleted, 1), b(&deleted, 1);
  gcFaceIdAttrib_w* id = gc_AssignSurfId(asFace(faces[0]), &a, 0, 42);
  id->resetAll(&b);
  EXPECT_EQ(id->getSurfaceIdRep(), &b);
  EXPECT_EQ(id->getTimeStamp(), 42ul);
  // resetAll() swaps the pointer and leaves both counts alone; a caller that counts references has
  // to adjust them itself.
  EXPECT_EQ(a.refCount, 1u);
  EXPECT_EQ(b.refCount, 1u);
}

TEST_F(FaceIdentityTest, UnlabelledFacesAloneGetProvisionalIdentities) {
  int deleted = 0;
  CountingRep rep(&deleted, 1);
  gcSurfaceId_c id(&rep);
  int ids[2] = {4, 5};
  // This attribute is enough to make a face labelled, even though the face has no identity of its
  // own.
  gcPointerAttrib_w::makeAttribute(faces[0], gcFaceIdAttrib_w::fromThinClosingEdgeId_ad, 2, ids);
  EXPECT_EQ(gc_assignTempIdIfUnlabelled(asFace(faces[0]), &id), 0);
  EXPECT_EQ(gcFaceIdAttrib_w::getTempFromEntity(faces[0]), nullptr);
  gc_AssignSurfId(asFace(faces[1]), &rep, 0, 3);

  const unsigned long before = gc_maxTimeStamp;
  EXPECT_EQ(gc_assignTempIdIfUnlabelled(asFace(faces[2]), &id), 1);
  gcFaceIdAttrib_w* temp = gcFaceIdAttrib_w::getTempFromEntity(faces[2]);
  ASSERT_NE(temp, nullptr);
  EXPECT_EQ(temp->getSurfaceIdRep(), &rep);
  EXPECT_EQ(temp->getTimeStamp(), before);
  // Provisional identities hold no reference, so the count stays at 1.
  EXPECT_EQ(rep.refCount, 1u);

  // The rest of the body: faces 3 to 5.
  EXPECT_EQ(gc_assignTempIdsToBody(box, &id), 1);
  gcFaceIdAttrib_w** temps = nullptr;
  // The one on faces[2] from before and three new ones on faces 3 to 5; the labelled faces 0 and 1
  // are passed over.
  EXPECT_EQ(gcFaceIdAttrib_w::getAllTempFromBody(box, &temps), 4);
  gcAttrib_w::freeAttribList(reinterpret_cast<gcAttrib_w**>(temps));
  // One stamp was used for the single face and three for the rest, 1 + 3 = 4.
  EXPECT_EQ(gc_maxTimeStamp, before + 4);
  // By now every face is labelled in some way, so nothing is assigned and the result is 0.
  EXPECT_EQ(gc_assignTempIdsToBody(box, &id), 0);
  EXPECT_EQ(gc_assignTempIdIfUnlabelled(asFace(faces[3]), nullptr), 0);
}

TEST_F(FaceIdentityTest, MatchingFacesFollowTheRepsOwnTest) {
  KeyedRep a1(1), a2(1), b(2);
  gc_AssignSurfId(asFace(faces[0]), &a1, 0, 1);
  gc_AssignSurfId(asFace(faces[0]), &a2, 0, 2);
  gc_AssignSurfId(asFace(faces[3]), &a2, 0, 3);
  gc_AssignSurfId(asFace(faces[4]), &b, 0, 4);
  suPtrArray found;
  gcSurfaceId_c wanted(&a1);
  // The result counts matching identities, two on faces[0] and one on faces[3], while the array
  // takes each face once. a1 and a2 are different objects that match through their equal keys.
  EXPECT_EQ(gcFaceIdAttrib_w::getMatchingFaces(box, wanted, &found), 3);
  ASSERT_EQ(found.GetSize(), 2);  // faces[0] once
  EXPECT_EQ(found.GetAt(0), faces[0]);
  EXPECT_EQ(found.GetAt(1), faces[3]);
  // An identity without a representation matches nothing, not even faces that have none.
  gcSurfaceId_c nothing(nullptr);
  EXPECT_EQ(gcFaceIdAttrib_w::getMatchingFaces(box, nothing, &found), 0);
}

namespace {

struct FilterLog {
  const gcSurfaceIdRep_c* accept = nullptr;
  std::vector<unsigned long> stamps;
};

// The filter gets two pointer-sized words: the representation, and the time stamp stored in the
// place of a pointer. It logs the stamp before it decides, so refused identities are recorded as
// well.
unsigned char acceptRep(moSurfaceIdRep_c** words, void* context) {
  FilterLog* log = static_cast<FilterLog*>(context);
  log->stamps.push_back(static_cast<unsigned long>(reinterpret_cast<std::uintptr_t>(words[1])));
  return words[0] == log->accept ? 1 : 0;
}

}  // namespace

TEST_F(FaceIdentityTest, FilteredFacesAreAppendedOnceEach) {
  int deleted = 0;
  CountingRep keep(&deleted, 1), skip(&deleted, 1);
  gc_AssignSurfId(asFace(faces[1]), &keep, 0, 11);
  gc_AssignSurfId(asFace(faces[1]), &keep, 0, 12);
  gc_AssignSurfId(asFace(faces[2]), &skip, 0, 13);
  gcEntityList_c list;
  FilterLog log;
  log.accept = &keep;
  // Two identities of faces[1] pass the filter, but the result and the list count the face once.
  EXPECT_EQ(gcFaceIdAttrib_w::getAllFacesThat(box, &list, acceptRep, &log), 1);
  EXPECT_EQ(list.count(), 1);
  EXPECT_EQ(list.getAt(0), faces[1]);
  // The filter is asked about each identity, including stamp 12 on a face that stamp 11 has
  // already let through.
  EXPECT_EQ(log.stamps, (std::vector<unsigned long>{11, 12, 13}));
  log.accept = nullptr;
  // Nothing matches a null representation here, so the result is 0, and the face found earlier
  // stays in the list.
  EXPECT_EQ(gcFaceIdAttrib_w::getAllFacesThat(box, &list, acceptRep, &log), 0);
  EXPECT_EQ(gcFaceIdAttrib_w::getAllFacesThat(box, &list, nullptr, &log), 0);
  EXPECT_EQ(list.count(), 1);
}

// Last in the file: the counter is process-wide and stays at its maximum.
TEST_F(FaceIdentityTest, StampCounterStopsAtItsMaximumRatherThanWrap) {
  int deleted = 0;
  CountingRep rep(&deleted);
  const unsigned long top = std::numeric_limits<unsigned long>::max();
  gc_ResetMaxTimeStamp(top);
  EXPECT_EQ(gc_AssignTempId(asFace(faces[0]), &rep, 0)->getTimeStamp(), top);
  // The counter cannot rise any further, so the second face gets the same stamp as the first.
  // Wrapping to 0 would make the newest identity look like the oldest.
  EXPECT_EQ(gc_AssignTempId(asFace(faces[1]), &rep, 0)->getTimeStamp(), top);
  EXPECT_EQ(gc_maxTimeStamp, top);
}
