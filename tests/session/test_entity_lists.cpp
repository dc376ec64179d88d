// Entity list holders and bare list wrappers over real kernel lists.
#include "session/gcEntList_w.h"
#include "kernel/api/nox_test_hooks.h"
#include "session/gcEntityList_c.h"
#include "wrapper_test_support.h"

#include <vector>

using namespace wrtest;

namespace {

// Runs a list holder and the bare list wrapper against real kernel lists and checks both sides:
// what the wrapper returns, and which tags are alive and how often a kernel call was made. A test
// makes entities, puts them into a holder, changes it, then compares pointers through members() or
// probes tags with alive(). A tag of 0 stands for a holder that has no list. Where making entities
// would disturb a count, the counters are reset after that setup. Tags needed after a holder lets
// go of its list are read beforehand.
int tagOfList(gcEntityList_c& l) { return gc_tagOf(l.list()); }

// Goes through count() and getAt() only, so one vector comparison covers length, order and
// repeated members together.
std::vector<gcTopEnt_w*> members(const gcEntityList_c& l) {
  std::vector<gcTopEnt_w*> out;
  for (int i = 0; i < l.count(); ++i) out.push_back(l.getAt(i));
  return out;
}

class EntityListTest : public WrapperTest {};

}  // namespace

TEST_F(EntityListTest, NewHolder_ReadsAsEmptyWithoutMakingAList) {
  gcTopEnt_w* a = makeLine();
  // Making the line costs kernel calls of its own, so the counters start again here.
  NOXK_reset_call_counts();
  {
    gcEntityList_c l;
    gcEntListPos_c pos;
    EXPECT_EQ(l.count(), 0);
    EXPECT_EQ(l.getAt(0), nullptr);
    EXPECT_EQ(l.find(a), -1);
    EXPECT_EQ(l.hasEntity(a), 0);
    EXPECT_EQ(l.initPos(pos), 0);
    EXPECT_EQ(pos.count, 0);
    // The position is one-based: with a count of 0, a next of 1 is already past the end, and
    // next() gives null at once.
    EXPECT_EQ(pos.next, 1);
    EXPECT_EQ(l.next(pos), nullptr);
    EXPECT_EQ(l.list(), nullptr);
  }
  // Read after the block has closed, so the zero covers the holder's destructor as well as the
  // queries.
  EXPECT_EQ(NOXK_total_call_count(), 0);
}

TEST_F(EntityListTest, FirstInsertion_CreatesOneKernelList) {
  gcTopEnt_w* a = makeLine();
  gcTopEnt_w* b = makeLine(1.0);
  NOXK_reset_call_counts();
  gcEntityList_c l;
  l.add(a);
  l.add(b);
  // The first add makes the list and the second must reuse it. A count of 2 would mean that a was
  // left behind in another list.
  EXPECT_EQ(calls("CRLIST"), 1);
  // Stops here if there is no list, as the class query below needs a real tag.
  ASSERT_NE(tagOfList(l), 0);
  int cls = 0;
  ASSERT_EQ(PK_ENTITY_ask_class(tagOfList(l), &cls), KERR_ok);
  EXPECT_EQ(cls, PK_CLASS_list);
}

TEST_F(EntityListTest, Positions_AreZeroBasedOverOneBasedKernelPositions) {
  gcTopEnt_w* a = makeLine();
  gcTopEnt_w* b = makeLine(1.0);
  gcTopEnt_w* c = makePoint();
  gcEntityList_c l;
  l.add(a);
  l.add(b);
  l.add(c);
  const int list = tagOfList(l);
  for (int i = 0; i < 3; ++i) {
    // Index 0 is compared with kernel position 1, and index 2 with position 3. ifail starts at -1
    // so that a call that leaves it alone does not pass for a success.
    int pos = i + 1, one = 1, tag = 0, ifail = -1;
    GTTGLI(&list, &pos, &one, &tag, &ifail);
    ASSERT_EQ(ifail, KERR_ok);
    EXPECT_EQ(gc_tagOf(l.getAt(i)), tag) << i;
  }
  EXPECT_EQ(l.getAt(0), a);
  // Three members make 0 to 2 the valid range; -1 and 3 lie just outside its two ends and must
  // give null rather than fail.
  EXPECT_EQ(l.getAt(-1), nullptr);
  EXPECT_EQ(l.getAt(3), nullptr);
  EXPECT_EQ(l.find(c), 2);
  EXPECT_EQ(l.find(makeLine(5.0)), -1);
  EXPECT_EQ(l.hasEntity(b), 1);
}

TEST_F(EntityListTest, AddUnique_AppendsOnlyTheFirstTime) {
  gcTopEnt_w* e = makeLine();
  gcEntityList_c l;
  // The result tells whether the entity was appended: 1 the first time, 0 when it is already a
  // member.
  EXPECT_EQ(l.addUnique(e), 1);
  EXPECT_EQ(l.addUnique(e), 0);
  EXPECT_EQ(l.count(), 1);
}

TEST_F(EntityListTest, Append_CopiesInOrderAndEmptyOntoEmptyMakesNoList) {
  gcEntityList_c empty1, empty2;
  empty1.append(&empty2);
  // Appending nothing must not make a list on either side, so both holders still have tag 0.
  EXPECT_EQ(calls("CRLIST"), 0);
  EXPECT_EQ(tagOfList(empty1), 0);
  EXPECT_EQ(tagOfList(empty2), 0);

  gcTopEnt_w* a = makeLine();
  gcTopEnt_w* b = makeLine(1.0);
  gcEntityList_c src, dst;
  src.add(a);
  src.add(b);
  dst.add(b);
  dst.append(&src);
  // Unlike addUnique, append does not filter: {b} followed by {a, b} gives {b, a, b}, with b in it
  // twice.
  EXPECT_EQ(members(dst), (std::vector<gcTopEnt_w*>{b, a, b}));
  EXPECT_EQ(src.count(), 2);
  dst.append(&dst);  // counted once: doubles, then stops
  // The holder has three members when it is appended to itself, so 3 + 3 = 6.
  EXPECT_EQ(dst.count(), 6);
}

TEST_F(EntityListTest, AddArray_PutsAllTagsInOneCall) {
  gcTopEnt_w* ents[3] = {makeLine(), makePoint(), makeLine(2.0)};
  gcEntityList_c l;
  // A length of 0 makes no list, even though the array itself is valid.
  l.addArray(0, ents);
  EXPECT_EQ(tagOfList(l), 0);
  NOXK_reset_call_counts();
  l.addArray(3, ents);
  // Three tags go over in a single call, and the order of the array must survive it.
  EXPECT_EQ(calls("PTTGLI"), 1);
  EXPECT_EQ(members(l), (std::vector<gcTopEnt_w*>{ents[0], ents[1], ents[2]}));
}

TEST_F(EntityListTest, RemoveAndSet_ChangeOnlyInRangeSlots) {
  gcTopEnt_w* a = makeLine();
  gcTopEnt_w* b = makeLine(1.0);
  gcTopEnt_w* c = makeLine(2.0);
  gcTopEnt_w* d = makePoint();
  gcEntityList_c l;
  gcTopEnt_w* abc[3] = {a, b, c};

  l.addArray(3, abc);
  // Replaces b in its slot; the neighbours keep their indexes.
  l.setAt(1, d);
  EXPECT_EQ(members(l), (std::vector<gcTopEnt_w*>{a, d, c}));
  // With three members, 3 is the first index past the end. These four calls must all be ignored,
  // so the members are the same before and after them.
  l.setAt(3, d);
  l.setAt(-1, d);
  l.removeAt(3);
  l.removeAt(-1);
  EXPECT_EQ(members(l), (std::vector<gcTopEnt_w*>{a, d, c}));
  // Removal closes the gap: d moves from index 1 to 0 and c from 2 to 1. Code that removes while
  // counting upwards has to allow for this.
  l.removeAt(0);
  EXPECT_EQ(members(l), (std::vector<gcTopEnt_w*>{d, c}));
  l.removeAll();
  EXPECT_EQ(l.count(), 0);
  EXPECT_NE(tagOfList(l), 0);  // the list itself stays
  // Each of the four left the list another way or at another time: b by setAt, a by removeAt, c
  // and d by removeAll. None of these deletes the entity.
  EXPECT_TRUE(alive(a) && alive(b) && alive(c) && alive(d));
}

TEST_F(EntityListTest, DeletingTheHolder_KeepsItsMembersAlive) {
  gcTopEnt_w* a = makeLine();
  int list = 0;
  {
    gcEntityList_c l;
    l.add(a);
    // The tag has to be taken while the holder still has its list; after the block there is
    // nothing left to ask.
    list = tagOfList(l);
  }
  EXPECT_FALSE(alive(list));
  EXPECT_TRUE(alive(a));

  gcEntityList_c l2;
  l2.add(a);
  list = tagOfList(l2);
  // destroy() does what the destructor did above, but leaves a usable holder with tag 0.
  l2.destroy();
  EXPECT_EQ(tagOfList(l2), 0);
  EXPECT_FALSE(alive(list));
  EXPECT_TRUE(alive(a));
}

TEST_F(EntityListTest, DeleteAll_DestroysEveryMemberAndEmptiesTheHolder) {
  gcTopEnt_w* a = makeLine();
  gcTopEnt_w* b = makePoint();
  gcEntityList_c l;
  l.add(a);
  l.add(b);
  l.add(a);  // a second time: dead by then, skipped
  const int list = tagOfList(l);
  NOXK_reset_call_counts();
  l.deleteAll();
  EXPECT_FALSE(alive(a));
  EXPECT_FALSE(alive(b));
  EXPECT_FALSE(alive(list));
  EXPECT_EQ(tagOfList(l), 0);
  // Three slots hold two different entities, so two deletions are made. The list itself goes by
  // its own DELIST call and does not add to this count.
  EXPECT_EQ(calls("DELENT"), 2);
  EXPECT_EQ(calls("DELIST"), 1);
}

TEST_F(EntityListTest, DeleteIfNotEqual_KeepsOnlyThatMember) {
  gcTopEnt_w* e = makeLine();
  gcTopEnt_w* x = makeLine(1.0);
  gcTopEnt_w* y = makePoint();
  gcEntityList_c l;
  l.add(x);
  // The member to keep sits in the middle, so that one before it and one after it must both go.
  l.add(e);
  l.add(y);
  l.deleteIfNotEqual(e);
  EXPECT_TRUE(alive(e));
  EXPECT_FALSE(alive(x));
  EXPECT_FALSE(alive(y));
  // The holder gives up its list as well. The surviving entity is no longer a member of anything
  // here.
  EXPECT_EQ(tagOfList(l), 0);
}

TEST_F(EntityListTest, DeleteListsInEntityList_DeletesTheMemberLists) {
  gcTopEnt_w* a = makeLine();
  const int inner1 = makeTagList({gc_tagOf(a)});
  const int inner2 = makeTagList({});
  gcEntityList_c l;
  // The holder takes entity wrappers, so the tag of a list is wrapped as one to make a list of
  // lists. One inner list has a member and the other is empty.
  l.add(gc_wrap<gcTopEnt_w>(inner1));
  l.add(gc_wrap<gcTopEnt_w>(inner2));
  l.deleteListsInEntityList();
  EXPECT_FALSE(alive(inner1));
  EXPECT_FALSE(alive(inner2));
  EXPECT_TRUE(alive(a));  // a member list's members are not touched
}

TEST_F(EntityListTest, ExtractList_MovesTheMemberListAndLeavesANullSlot) {
  // Only l1 has a member, so a count of 1 tells it from its empty neighbours.
  const int l0 = makeTagList({}), l1 = makeTagList({gc_tagOf(makeLine())}),
            l2 = makeTagList({});
  gcEntityList_c outer;
  for (int t : {l0, l1, l2}) outer.add(gc_wrap<gcTopEnt_w>(t));

  gcEntityList_c out;
  outer.extractList(1, &out);
  // The same tag, not a copy: out now owns the member list itself.
  EXPECT_EQ(tagOfList(out), l1);
  EXPECT_EQ(out.count(), 1);
  // The slot is set to null instead of being removed, so l2 keeps index 2. Closing the gap would
  // shift the indexes that a caller is still using.
  EXPECT_EQ(outer.count(), 3);
  EXPECT_EQ(outer.getAt(1), nullptr);
  EXPECT_EQ(gc_tagOf(outer.getAt(2)), l2);

  // Out of range: nothing moves and out gives up the list it held.
  outer.extractList(3, &out);
  // out owned l1 since the first extraction, so giving it up also deletes l1.
  EXPECT_EQ(tagOfList(out), 0);
  EXPECT_FALSE(alive(l1));
  EXPECT_EQ(outer.count(), 3);
}

TEST_F(EntityListTest, ExtractList_OfAMemberThatIsNoList_MovesNothing) {
  gcTopEnt_w* line = makeLine();
  gcEntityList_c outer;
  outer.add(line);
  {
    // out lives in its own block so that its destructor has run before the line is probed. Had it
    // taken the line for a list, the line could be gone by then.
    gcEntityList_c out;
    outer.extractList(0, &out);
    EXPECT_EQ(tagOfList(out), 0);
  }
  EXPECT_TRUE(alive(line));
  EXPECT_EQ(outer.getAt(0), line);
}

TEST_F(EntityListTest, Iteration_VisitsOnlyWhatWasThereAtTheStart) {
  gcTopEnt_w* a = makeLine();
  gcTopEnt_w* b = makeLine(1.0);
  gcEntityList_c l;
  l.add(a);
  l.add(b);
  gcEntListPos_c pos;
  // Fixes the walk at two members. The point added after the first step becomes the third and is
  // not visited.
  EXPECT_EQ(l.initPos(pos), 2);
  EXPECT_EQ(l.next(pos), a);
  l.add(makePoint());
  EXPECT_EQ(l.next(pos), b);
  EXPECT_EQ(l.next(pos), nullptr);

  // Removals make the walk run off the end: null, no failure.
  l.initPos(pos);
  // The position still expects two members while the list now has none, so next() has to cope with
  // a position that the list no longer has.
  l.removeAll();
  EXPECT_EQ(l.next(pos), nullptr);
}

TEST_F(EntityListTest, IsIntersect_FindsASharedMember) {
  gcTopEnt_w* a = makeLine();
  gcTopEnt_w* b = makeLine(1.0);
  gcTopEnt_w* c = makeLine(2.0);
  gcEntityList_c l1, l2, empty;
  l1.add(a);
  l1.add(b);
  l2.add(c);
  // {a, b} and {c} share nothing. Adding b to the second list gives the one common member that the
  // next check needs.
  EXPECT_EQ(l1.isIntersect(&l2), 0);
  l2.add(b);
  EXPECT_EQ(l1.isIntersect(&l2), 1);
  // An empty holder is tried on each side, since either one may have no list at all.
  EXPECT_EQ(l1.isIntersect(&empty), 0);
  EXPECT_EQ(empty.isIntersect(&l1), 0);
}

TEST_F(EntityListTest, SetInternalList_TakesTheListAndLeavesTheOldOneAlive) {
  gcTopEnt_w* a = makeLine();
  gcEntityList_c l;
  l.add(a);
  const int old = tagOfList(l);
  // Holds the same line twice, so a count of 2 tells this list from the old one with its single
  // member.
  const int fresh = makeTagList({gc_tagOf(a), gc_tagOf(a)});
  l.setInternalList(gc_wrap<gcEntList_w>(fresh));
  // Whoever handed the old list over may still hold it.
  EXPECT_TRUE(alive(old));
  EXPECT_EQ(l.count(), 2);
  int ifail = 0;
  // The holder no longer looks after the old list, so the test deletes it itself.
  DELENT(&old, &ifail);
  l.setInternalList(gc_wrap<gcEntList_w>(fresh));  // the same list again stays
  EXPECT_TRUE(alive(fresh));
  EXPECT_TRUE(alive(a));
}

TEST_F(EntityListTest, OperatorIntPointer_LetsAKernelCallCreateTheList) {
  gcEntityList_c l;
  const int type = LIST_TYPE_tag;
  int ifail = -1;
  // The holder converts to a pointer to its tag, the kernel writes the new tag through it, and the
  // holder then owns that list.
  CRLIST(&type, l, &ifail);
  ASSERT_EQ(ifail, KERR_ok);
  l.add(makeLine());
  EXPECT_EQ(l.count(), 1);
  // add() found the list made by the direct call and did not make a second one.
  EXPECT_EQ(calls("CRLIST"), 1);
  // Made again into a holder that has a list: the old one is not orphaned.
  const int held = tagOfList(l);
  // Converting a holder that already has a list must drop that list first, as the kernel is about
  // to overwrite its tag. The new list starts empty, hence the count of 0.
  CRLIST(&type, l, &ifail);
  ASSERT_EQ(ifail, KERR_ok);
  EXPECT_FALSE(alive(held));
  EXPECT_EQ(l.count(), 0);
}

TEST_F(EntityListTest, Catenate_JoinsABareListOn) {
  gcTopEnt_w* a = makeLine();
  gcTopEnt_w* b = makeLine(1.0);
  const int other = makeTagList({gc_tagOf(b)});
  gcEntityList_c l;
  l.add(a);
  l.catenate(gc_wrap<gcEntList_w>(other));
  EXPECT_EQ(members(l), (std::vector<gcTopEnt_w*>{a, b}));
}

TEST_F(EntityListTest, ConstructorFromBareList_CopiesMembersIntoItsOwnList) {
  gcTopEnt_w* a = makeLine();
  gcTopEnt_w* b = makePoint();
  const int src = makeTagList({gc_tagOf(a), gc_tagOf(b)});
  gcEntityList_c copy(gc_wrap<gcEntList_w>(src));
  // The copy needs a list of its own: a holder deletes its list when it goes, which would take the
  // source list away from its owner.
  EXPECT_NE(tagOfList(copy), src);
  EXPECT_EQ(members(copy), (std::vector<gcTopEnt_w*>{a, b}));

  gcEntityList_c fromEmpty(gc_wrap<gcEntList_w>(makeTagList({})));
  // An empty source still gives a real list, unlike a default-built holder, whose tag is 0.
  EXPECT_NE(tagOfList(fromEmpty), 0);
  EXPECT_EQ(fromEmpty.count(), 0);
}

TEST_F(EntityListTest, BareListWrapper_MembersAndDeletion) {
  gcEntList_w* l = gcEntList_w::make();
  ASSERT_NE(l, nullptr);
  gcTopEnt_w* a = makeLine();
  gcTopEnt_w* more[2] = {makeLine(1.0), makePoint()};
  l->add(a);
  l->addArray(2, more);
  EXPECT_EQ(l->count(), 3);
  EXPECT_EQ(l->getAt(0), a);
  EXPECT_EQ(l->getAt(2), more[1]);
  EXPECT_EQ(l->getAt(3), nullptr);
  // The single add comes first and the array after it, so more[0] has index 1 and more[1] index 2.
  EXPECT_EQ(l->search(more[0]), 1);
  EXPECT_EQ(l->search(makeLine(3.0)), -1);

  // Deletes the list alone. This half has to come first, because the second half puts the same
  // three entities into a new list and deletes them with it.
  l->destroy();
  EXPECT_FALSE(alive(l));
  EXPECT_TRUE(alive(a) && alive(more[0]) && alive(more[1]));

  gcEntList_w* l2 = gcEntList_w::make();
  l2->add(a);
  l2->addArray(2, more);
  l2->deleteAll();
  EXPECT_FALSE(alive(l2));
  EXPECT_FALSE(alive(a) || alive(more[0]) || alive(more[1]));
}

TEST_F(EntityListTest, NullBareList_ReadsAsEmptyWithoutKernelCalls) {
  gcEntList_w* l = nullWrapper<gcEntList_w>();
  l->add(makeLine());
  // Reset after add(), because making the line for it calls the kernel. The zero below therefore
  // speaks for the reads and the two deletions.
  NOXK_reset_call_counts();
  EXPECT_EQ(l->count(), 0);
  EXPECT_EQ(l->getAt(0), nullptr);
  EXPECT_EQ(l->search(nullptr), -1);
  l->destroy();
  l->deleteAll();
  EXPECT_EQ(NOXK_total_call_count(), 0);
}
