// The containers: membership helpers, out-of-range safety, iteration while
// removing, sorted insertion, selection flags and the dynamic array.
#include "platform/CMapStringToPtr.h"
#include "platform/CUIntArray.h"
#include "platform/mgPoint_c.h"
#include "platform/mgXform_c.h"
#include "platform/suDWordArray.h"
#include "platform/suDynamicArray.h"
#include "platform/suObList.h"
#include "platform/suPtrArray.h"
#include "platform/suPtrMap.h"
#include "platform/uoSelectType_e.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Exercises the containers through the counts, indices and positions they return, mostly on edits
// that could upset their storage. The pointer containers hold only the addresses of these three
// variables, whose values play no part. Every test builds its own containers, so none depends on
// another having run.
int a, b, c;

TEST(PtrArray, AddUniqueAndFindAndRemove_TouchFirstMatchOnly) {
  suPtrArray arr;
  EXPECT_EQ(arr.addUnique(&a), 1);
  EXPECT_EQ(arr.addUnique(&b), 1);
  EXPECT_EQ(arr.addUnique(&a), 0);
  EXPECT_EQ(arr.GetSize(), 2);
  EXPECT_EQ(arr.isAt(&b), 1);
  EXPECT_EQ(arr.isAt(&c), -1);
  EXPECT_EQ(arr.isIn(&c), 0);
  // The array is now a, b, a; removing the first a must close the gap and leave b, a.
  arr.Add(&a);
  EXPECT_EQ(arr.findAndRemove(&a), 1);  // the first one only
  EXPECT_EQ(arr.GetSize(), 2);
  EXPECT_EQ(arr.GetAt(0), &b);
  EXPECT_EQ(arr.GetAt(1), &a);
  EXPECT_EQ(arr.findAndRemove(&c), 0);
}

TEST(ClassLibArray, OutOfRangeIndices_NeverTouchMemory) {
  CUIntArray arr;
  arr.Add(5);
  EXPECT_EQ(arr.GetAt(-1), 0u);
  EXPECT_EQ(arr.GetAt(1), 0u);
  arr.SetAt(7, 9);      // dropped
  arr[3] = 11;          // dropped
  arr.RemoveAt(4, 2);   // nothing
  arr.RemoveAt(0, 99);  // clamped
  EXPECT_EQ(arr.GetSize(), 0);
  // Growing from empty to index 2 fills the skipped slots with zero: 0, 0, 4.
  arr.SetAtGrow(2, 4);
  ASSERT_EQ(arr.GetSize(), 3);
  EXPECT_EQ(arr[0], 0u);
  EXPECT_EQ(arr[2], 4u);
  // Size 3 is padded to 5, then two copies of 1 go in at index 5, giving 7.
  arr.InsertAt(5, 1, 2);  // grows to 5 first
  EXPECT_EQ(arr.GetSize(), 7);
  // The source grows as it is read, so its length must be fixed at 7 beforehand for the result to
  // be 14.
  EXPECT_EQ(arr.Append(arr), 7);  // appending itself
  EXPECT_EQ(arr.GetSize(), 14);
}

TEST(PtrMap, SetOnceAndIterateWhileRemoving) {
  suPtrMap map;
  EXPECT_EQ(map.setIfNotSet(&a, &b), 1);
  EXPECT_EQ(map.setIfNotSet(&a, &c), 0);
  EXPECT_EQ(map.isSet(&a), 1);
  EXPECT_EQ(map.isSet(nullptr), 0);
  map.SetAt(nullptr, &c);  // the null key is a key like any other
  map.SetAt(&c, &a);
  void* v = nullptr;
  ASSERT_EQ(map.Lookup(&a, v), 1);
  EXPECT_EQ(v, &b);
  int seen = 0;
  for (POSITION pos = map.GetStartPosition(); pos;) {
    void* key = nullptr;
    void* value = nullptr;
    // This moves pos on before the key is removed, so the walk survives losing the entry just
    // returned. All three keys, null included, must turn up once.
    map.GetNextAssoc(pos, key, value);
    EXPECT_EQ(map.RemoveKey(key), 1);
    ++seen;
  }
  EXPECT_EQ(seen, 3);
  EXPECT_TRUE(map.IsEmpty());
}

TEST(StringMap, KeysDifferingInCase_AreDistinct) {
  CMapStringToPtr map;
  map.SetAt("key1", &a);
  map.SetAt("KEY1", &b);
  map.SetAt("key1", &c);  // replaces
  EXPECT_EQ(map.GetCount(), 2);
  void* v = nullptr;
  ASSERT_EQ(map.Lookup("key1", v), 1);
  EXPECT_EQ(v, &c);
  EXPECT_EQ(map.Lookup("key2", v), 0);
}

TEST(ObList, PositionsSurviveOtherRemovals) {
  suObList list;
  POSITION pa = list.AddTail(&a);
  POSITION pb = list.AddTail(&b);
  list.AddHead(&c);
  EXPECT_EQ(list.GetCount(), 3);
  EXPECT_EQ(list.GetHead(), &c);
  // pb must stay usable although its neighbour goes; the list is then c, b, and inserting before
  // pb gives c, a, b.
  list.RemoveAt(pa);
  EXPECT_EQ(list.GetAt(pb), &b);
  list.InsertBefore(pb, &a);
  std::vector<void*> order;
  for (POSITION p = list.GetHeadPosition(); p;) order.push_back(list.GetNext(p));
  EXPECT_EQ(order, (std::vector<void*>{&c, &a, &b}));
  EXPECT_EQ(list.Find(&b), pb);
  EXPECT_EQ(list.FindIndex(1), list.Find(&a));
  EXPECT_EQ(list.FindIndex(3), nullptr);
  // The copy is taken before the list is emptied and must keep its own three entries.
  suObList copy(list);
  list.RemoveAll();
  EXPECT_EQ(copy.GetCount(), 3);
  EXPECT_EQ(list.RemoveHead(), nullptr);
}

TEST(DWordArray, AddSortedKeepsAscendingOrder) {
  suDWordArray arr;
  // The second 5 is kept, giving 0, 1, 5, 5, 9, which is why neighbours are compared with
  // less-or-equal.
  for (std::uint32_t v : {5u, 1u, 9u, 5u, 0u}) arr.addSorted(v);
  ASSERT_EQ(arr.GetSize(), 5);
  for (int i = 1; i < arr.GetSize(); ++i) EXPECT_LE(arr[i - 1], arr[i]);
  EXPECT_EQ(arr.isIn(9), 1);
  EXPECT_EQ(arr.isIn(4), 0);
}

TEST(SelectType, JoinedFlags_TestIndividually) {
  uoSelectType_e sel = uo_GenSelFACES | uo_GenSelVERTICES;
  EXPECT_TRUE(sel & uo_GenSelFACES);
  EXPECT_TRUE(sel & uo_GenSelVERTICES);
  EXPECT_FALSE(sel & uo_GenSelEDGES);
  EXPECT_FALSE(sel & uo_GenSelREFSURFACES);
  sel |= uo_GenSelSILHOUETTES;
  EXPECT_TRUE(sel & uo_GenSelSILHOUETTES);
}

TEST(DynamicArray, EditsIncludingSelfAliasing_KeepValues) {
  suDynamicArray<mgPoint_c> pts;
  EXPECT_EQ(pts.data(), nullptr);  // no storage before the first add
  for (int i = 0; i < 100; ++i) ASSERT_EQ(pts.add(mgPoint_c(i, 0, 0)), i);
  // Adding an element of the array itself while it grows.
  for (int i = 0; i < 100; ++i) pts.add(pts[i]);
  ASSERT_EQ(pts.count(), 200);
  // The second hundred repeats the first, so index 150 holds the copy of element 50.
  EXPECT_EQ(pts[150].x(), 50.0);
  EXPECT_EQ(pts.insert(0, mgPoint_c(-1, 0, 0)), 1);
  // Index 500 lies beyond the 201 elements, so nothing is inserted and the counts below still
  // hold.
  EXPECT_EQ(pts.insert(500, mgPoint_c()), 0);
  EXPECT_EQ(pts[0].x(), -1.0);
  // Indices 1 to 150 go: the whole first hundred and 0 to 49 of the second. That leaves -1
  // followed by 50 to 99, 51 points in all.
  EXPECT_EQ(pts.remove(1, 150), 150);
  EXPECT_EQ(pts.count(), 51);
  EXPECT_EQ(pts[1].x(), 50.0);
  // Only 11 elements remain from index 40 on, so the count is clamped and 40 are left.
  EXPECT_EQ(pts.remove(40, 99), 11);
  suDynamicArray<mgPoint_c> copy(pts);
  EXPECT_EQ(pts.append(pts), 1);
  EXPECT_EQ(pts.count(), 80);
  EXPECT_EQ(copy.count(), 40);
  // Growth may move the storage this pointer refers to, so the items must be read correctly even
  // then. They land at indices 80 to 82.
  EXPECT_EQ(pts.append(pts.data() + 1, 3), 1);  // items from its own storage
  EXPECT_EQ(pts[80].x(), pts[1].x());
  EXPECT_EQ(pts.getAt(-1).x(), 0.0);
  pts[1000] = mgPoint_c(1, 1, 1);  // dropped
  // Releases the storage as well as the elements, so data() is null again as before the first add.
  pts.free();
  EXPECT_EQ(pts.count(), 0);
  EXPECT_EQ(pts.data(), nullptr);

  // New slots are the value type's default, not raw zero bytes.
  suDynamicArray<mgXform_c> xs;
  ASSERT_EQ(xs.resize(3), 1);
  EXPECT_TRUE(xs[2].isIdentity());
}

}  // namespace
