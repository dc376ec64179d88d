// Kernel lists through the six-letter list calls: 1-based positions, range
// checks that change nothing, type checks, and tag lists that never own
// their members.
#include "support/kernel_fixture.h"

#include <ostream>
#include <vector>

using noxtest::KernelTest;
using noxtest::TestFrustrum;

namespace {

// Drives the six-letter list calls for integer, real and tag lists and checks the values, counts
// and failure codes that come back. The parameterised tests carry values as doubles and let
// ListKind pick the put or get call from the list type, so one test body serves the three types.
// The tests after them cover class and tag errors, searching, member lifetime, memory use, refused
// allocations and copying. A result comes back through ifail, which has to be read before the next
// call overwrites it. Positions count from 1, and a put at 0 appends.
int makeList(int type) {
  int list = 0, ifail = -1;
  CRLIST(&type, &list, &ifail);
  EXPECT_EQ(ifail, KERR_ok);
  return list;
}

// n starts at -1, so a call that writes nothing cannot pass for an empty list.
int count(int list) {
  int n = -1, ifail = -1;
  COLIST(&list, &n, &ifail);
  EXPECT_EQ(ifail, KERR_ok);
  return n;
}

// The return code is ignored on purpose of the answer: is starts at 0, so a tag the call gives no
// answer for counts as dead.
bool alive(int tag) {
  PK_LOGICAL_t is = 0;
  PK_ENTITY_is(tag, &is);
  return is != 0;
}

// The put and get calls of one list type, with values given as doubles so
// that one table covers all three types.
struct ListKind {
  const char* name;
  int type;
  // Hands back ifail instead of checking it, so the same call serves the tests that expect a
  // refusal.
  int put(int list, int start, const std::vector<double>& v) const {
    int n = static_cast<int>(v.size()), ifail = -1;
    if (type == LIST_TYPE_real) {
      PTRLLI(&list, &start, &n, v.data(), &ifail);
    } else {
      // The conversion drops fractions. Tags survive the trip through double unchanged, because a
      // double holds a 32-bit int exactly.
      std::vector<int> iv(v.begin(), v.end());
      if (type == LIST_TYPE_int)
        PTINLI(&list, &start, &n, iv.data(), &ifail);
      else
        PTTGLI(&list, &start, &n, iv.data(), &ifail);
    }
    return ifail;
  }
  // Reads into a buffer filled with -7 so that untouched slots show.
  int get(int list, int start, int n, std::vector<double>* out) const {
    int ifail = -1;
    // At least one slot is kept even for a zero or negative n: callers look at out[0] after a
    // refused read, and a negative n must not turn into a huge size.
    out->assign(static_cast<std::size_t>(n > 0 ? n : 1), -7.0);
    if (type == LIST_TYPE_real) {
      GTRLLI(&list, &start, &n, out->data(), &ifail);
    } else {
      // The integer buffer gets the same -7, since it is copied back over out whether or not the
      // read succeeded.
      std::vector<int> iv(out->size(), -7);
      if (type == LIST_TYPE_int)
        GTINLI(&list, &start, &n, iv.data(), &ifail);
      else
        GTTGLI(&list, &start, &n, iv.data(), &ifail);
      out->assign(iv.begin(), iv.end());
    }
    return ifail;
  }
  // Lets the test framework print a parameter by its name instead of as raw bytes.
  friend std::ostream& operator<<(std::ostream& os, const ListKind& k) { return os << k.name; }
  // An empty list returns an empty vector without a read, because get would hand back its one
  // filler slot.
  std::vector<double> all(int list) const {
    std::vector<double> out;
    int n = count(list);
    if (n > 0) {
      EXPECT_EQ(get(list, 1, n, &out), KERR_ok);
    }
    return out;
  }
};

// Tag lists hold tags of real entities: the values used are tags of lists
// made for the purpose (or 0).
class ListKindTest : public KernelTest, public ::testing::WithParamInterface<ListKind> {
 protected:
  // Values 1..n as they suit the type: for tag lists, n live tags.
  std::vector<double> values(int n) {
    // The values differ from each other, so a wrong order shows. For reals they run 2.5, 4, 5.5, 7
    // and so on; for integers the fractions are cut, giving 2, 4, 5, 7.
    std::vector<double> v;
    for (int i = 1; i <= n; ++i)
      v.push_back(GetParam().type == LIST_TYPE_tag ? makeList(LIST_TYPE_int) : i * 1.5 + 1);
    if (GetParam().type == LIST_TYPE_int)
      for (double& x : v) x = static_cast<int>(x);
    return v;
  }
};

}  // namespace

TEST_P(ListKindTest, PutAppendsAtZeroAndWritesFromAOneBasedPositionExtendingTheEnd) {
  const ListKind& k = GetParam();
  std::vector<double> v = values(6);
  int list = makeList(k.type);
  EXPECT_EQ(count(list), 0);
  ASSERT_EQ(k.put(list, 0, {v[0], v[1], v[2]}), KERR_ok);
  ASSERT_EQ(k.put(list, 0, {v[3]}), KERR_ok);
  EXPECT_EQ(k.all(list), (std::vector<double>{v[0], v[1], v[2], v[3]}));
  // Position 2 overwrites the second value; position 4 overwrites the last
  // and runs on past the end; position count+1 appends.
  ASSERT_EQ(k.put(list, 2, {v[4]}), KERR_ok);
  // Before this put the list is v0 v4 v2 v3. Writing two values at position 4 replaces v3 with v5
  // and adds v0 as the fifth, so position 6 is then count + 1 and the next put appends.
  ASSERT_EQ(k.put(list, 4, {v[5], v[0]}), KERR_ok);
  ASSERT_EQ(k.put(list, 6, {v[1]}), KERR_ok);
  EXPECT_EQ(k.all(list), (std::vector<double>{v[0], v[4], v[2], v[5], v[0], v[1]}));
  std::vector<double> one;
  ASSERT_EQ(k.get(list, 3, 1, &one), KERR_ok);
  EXPECT_EQ(one[0], v[2]);
}

TEST_P(ListKindTest, OutOfRangePositionsFailAndChangeOrWriteNothing) {
  const ListKind& k = GetParam();
  std::vector<double> v = values(3);
  int list = makeList(k.type);
  ASSERT_EQ(k.put(list, 0, v), KERR_ok);
  struct Case { int start, n; };
  // The list has three values. {3, 2} starts inside but would need position 4, and {5, 0} reads
  // nothing yet is refused because it starts beyond count + 1.
  for (Case c : {Case{0, 1}, Case{-1, 1}, Case{4, 1}, Case{3, 2}, Case{1, 4}, Case{1, -1},
                 Case{5, 0}}) {
    std::vector<double> out;
    EXPECT_EQ(k.get(list, c.start, c.n, &out), KERR_bad_argument) << c.start << "," << c.n;
    EXPECT_EQ(out[0], -7.0) << "read wrote into the output";
  }
  // Reading nothing just past the end is fine.
  std::vector<double> out;
  EXPECT_EQ(k.get(list, 4, 0, &out), KERR_ok);
  // A put may start at 0 to append or at 1 to 4 here, so 5 is the first position that would leave
  // a gap.
  for (int start : {-1, 5, 100})
    EXPECT_EQ(k.put(list, start, {v[0]}), KERR_bad_argument) << start;
  // The start is valid, so the refusal comes from the negative count alone.
  int n = -1, start = 1, ifail = -1;
  DELIVL(&list, &start, &n, &ifail);
  EXPECT_EQ(ifail, KERR_bad_argument);
  // Removal gives 0 no append meaning, so it is out of range here, unlike in a put. {3, 2} must
  // not remove the one value that is there.
  for (Case c : {Case{0, 1}, Case{3, 2}, Case{4, 1}}) {
    DELIVL(&list, &c.start, &c.n, &ifail);
    EXPECT_EQ(ifail, KERR_bad_argument);
  }
  // One comparison at the end covers the refused puts and removals together.
  EXPECT_EQ(k.all(list), v);
}

TEST_P(ListKindTest, RemovingValuesMovesLaterOnesUp) {
  const ListKind& k = GetParam();
  std::vector<double> v = values(5);
  int list = makeList(k.type);
  ASSERT_EQ(k.put(list, 0, v), KERR_ok);
  // Takes out positions 2 and 3, that is v1 and v2, so v3 moves from position 4 to 2.
  int start = 2, n = 2, ifail = -1;
  DELIVL(&list, &start, &n, &ifail);
  ASSERT_EQ(ifail, KERR_ok);
  EXPECT_EQ(k.all(list), (std::vector<double>{v[0], v[3], v[4]}));
  start = 1;
  n = 3;
  DELIVL(&list, &start, &n, &ifail);
  ASSERT_EQ(ifail, KERR_ok);
  EXPECT_EQ(count(list), 0);
  // Removing nothing from an empty list is not a failure.
  n = 0;
  // start is still 1, which is count + 1 for an empty list, the same limit an empty read has.
  DELIVL(&list, &start, &n, &ifail);
  EXPECT_EQ(ifail, KERR_ok);
}

TEST_P(ListKindTest, CatenateAppendsTheOtherInOrderAndWorksOntoItself) {
  const ListKind& k = GetParam();
  std::vector<double> v = values(4);
  int a = makeList(k.type), b = makeList(k.type);
  ASSERT_EQ(k.put(a, 0, {v[0], v[1]}), KERR_ok);
  ASSERT_EQ(k.put(b, 0, {v[2], v[3]}), KERR_ok);
  int ifail = -1;
  CCLIST(&a, &b, &ifail);
  ASSERT_EQ(ifail, KERR_ok);
  EXPECT_EQ(k.all(a), (std::vector<double>{v[0], v[1], v[2], v[3]}));
  EXPECT_EQ(k.all(b), (std::vector<double>{v[2], v[3]}));
  // Source and target are one list, so the length must be fixed before appending: two values
  // become four, and a copy that ran to the moving end would not stop.
  CCLIST(&b, &b, &ifail);
  ASSERT_EQ(ifail, KERR_ok);
  EXPECT_EQ(k.all(b), (std::vector<double>{v[2], v[3], v[2], v[3]}));
}

TEST_P(ListKindTest, CallsOfAnotherListTypeFailWithoutChange) {
  const ListKind& k = GetParam();
  int list = makeList(k.type);
  // 0 suits the three types alike, because a tag list takes it as the null tag.
  ASSERT_EQ(k.put(list, 0, {0}), KERR_ok);
  for (const ListKind& other : {ListKind{"int", LIST_TYPE_int}, ListKind{"real", LIST_TYPE_real},
                                ListKind{"tag", LIST_TYPE_tag}}) {
    if (other.type == k.type) continue;
    EXPECT_EQ(other.put(list, 0, {0}), KERR_wrong_list_type) << other.name;
    std::vector<double> out;
    EXPECT_EQ(other.get(list, 1, 1, &out), KERR_wrong_list_type) << other.name;
    int otherList = makeList(other.type), ifail = -1;
    // The other list is empty, so the types are compared even when there is nothing to append.
    CCLIST(&list, &otherList, &ifail);
    EXPECT_EQ(ifail, KERR_wrong_list_type) << other.name;
  }
  EXPECT_EQ(count(list), 1);
}

// The name becomes part of the test's name, so it must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(AllTypes, ListKindTest,
                         ::testing::Values(ListKind{"int", LIST_TYPE_int},
                                           ListKind{"real", LIST_TYPE_real},
                                           ListKind{"tag", LIST_TYPE_tag}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(KernelTest, ListsAreClass6002AndBadTypesDeadTagsAndOtherEntitiesFail) {
  int list = makeList(LIST_TYPE_real);
  PK_CLASS_t cls = 0;
  ASSERT_EQ(PK_ENTITY_ask_class(list, &cls), KERR_ok);
  EXPECT_EQ(cls, PK_CLASS_list);

  int ifail = -1, out = 0;
  for (int badType : {0, 10000, 10004, -1}) {
    // Set to a value that is not a result, so the 0 expected below must have been written by the
    // call.
    out = 77;
    CRLIST(&badType, &out, &ifail);
    EXPECT_EQ(ifail, KERR_bad_argument) << badType;
    EXPECT_EQ(out, 0) << "a failure leaves the null tag";
  }
  // list only supplies an int to point at; the expected code is the one for the missing output.
  CRLIST(&list, nullptr, &ifail);
  EXPECT_EQ(ifail, KERR_null_argument);

  // Another entity than a list: an attribute definition.
  int owner = PK_CLASS_list;
  PK_ATTDEF_sf_t sf{"not a list", ATTDEF_CLASS_plain, 1, &owner, 0, nullptr};
  int def = 0;
  ASSERT_EQ(PK_ATTDEF_create(&sf, &def), KERR_ok);
  int n = 0;
  COLIST(&def, &n, &ifail);
  EXPECT_EQ(ifail, KERR_wrong_class);
  DELIST(&def, &ifail);
  EXPECT_EQ(ifail, KERR_wrong_class);
  // The refused DELIST must not have deleted the definition.
  EXPECT_TRUE(alive(def));

  DELIST(&list, &ifail);
  ASSERT_EQ(ifail, KERR_ok);
  EXPECT_FALSE(alive(list));
  // A tag just deleted, the null tag, a negative number and a tag not in use give the same code,
  // distinct from the wrong class reported for def.
  for (int dead : {list, 0, -3, 999999}) {
    COLIST(&dead, &n, &ifail);
    EXPECT_EQ(ifail, KERR_bad_tag) << dead;
  }
  // def is no list and gave wrong class above, so the missing output is checked before the
  // entity's class.
  COLIST(&def, nullptr, &ifail);
  EXPECT_EQ(ifail, KERR_null_argument);
}

TEST_F(KernelTest, SearchFindsTheFirstOccurrenceFromTheStartAndZeroWhenAbsent) {
  int a = makeList(LIST_TYPE_int), b = makeList(LIST_TYPE_int), c = makeList(LIST_TYPE_int);
  int list = makeList(LIST_TYPE_tag);
  std::vector<int> tags{a, b, 0, b, c};
  int start = 0, n = 5, ifail = -1;
  PTTGLI(&list, &start, &n, tags.data(), &ifail);
  ASSERT_EQ(ifail, KERR_ok);
  struct Case { int tag, start, position; };
  // Positions are a=1, b=2, null=3, b=4, c=5. Searching for b from 3 finds 4 and from 5 finds
  // nothing. The null tag is found like another value, and a start past the end answers 0 without
  // failing.
  for (Case k : {Case{b, 1, 2}, Case{b, 3, 4}, Case{b, 5, 0}, Case{c, 1, 5}, Case{0, 1, 3},
                 Case{list, 1, 0}, Case{a, 6, 0}, Case{a, 50, 0}}) {
    int pos = -1;
    SRCHTG(&list, &k.tag, &k.start, &pos, &ifail);
    EXPECT_EQ(ifail, KERR_ok);
    EXPECT_EQ(pos, k.position) << "tag " << k.tag << " from " << k.start;
  }
  int pos = -1, zero = 0;
  // A start of 0 is refused, in contrast to one past the end, and the position is still set to 0.
  SRCHTG(&list, &a, &zero, &pos, &ifail);
  EXPECT_EQ(ifail, KERR_bad_argument);
  EXPECT_EQ(pos, 0);
  int ints = makeList(LIST_TYPE_int), one = 1;
  SRCHTG(&ints, &a, &one, &pos, &ifail);
  EXPECT_EQ(ifail, KERR_wrong_list_type);
}

TEST_F(KernelTest, TagListRefusesTagsNeverIssuedButKeepsNullAndDeadMembers) {
  int member = makeList(LIST_TYPE_int);
  int list = makeList(LIST_TYPE_tag);
  int start = 0, one = 1, ifail = -1;
  // These are refused as tags never issued; a tag that was issued and has since died is accepted
  // further down.
  for (int bad : {-1, list + 1000}) {
    PTTGLI(&list, &start, &one, &bad, &ifail);
    EXPECT_EQ(ifail, KERR_bad_tag) << bad;
  }
  EXPECT_EQ(count(list), 0);
  std::vector<int> tags{member, 0};
  int two = 2;
  PTTGLI(&list, &start, &two, tags.data(), &ifail);
  ASSERT_EQ(ifail, KERR_ok);

  // A deleted member stays in the list as its (dead) tag, and a dead tag can
  // be put again: copying a list member by member keeps every slot.
  DELENT(&member, &ifail);
  ASSERT_EQ(ifail, KERR_ok);
  EXPECT_EQ(count(list), 2);
  int got = 0;
  // one serves as both the position and the number of values.
  GTTGLI(&list, &one, &one, &got, &ifail);
  EXPECT_EQ(got, member);
  PTTGLI(&list, &start, &one, &member, &ifail);
  EXPECT_EQ(ifail, KERR_ok);
  EXPECT_EQ(count(list), 3);
}

TEST_F(KernelTest, DeletingATagListLeavesItsMembersAlive) {
  int inner1 = makeList(LIST_TYPE_real), inner2 = makeList(LIST_TYPE_tag);
  // Both ways of deleting are tried. inner1 sits in the list twice, so a deletion that followed
  // members would meet it twice.
  for (bool byDelent : {false, true}) {
    int outer = makeList(LIST_TYPE_tag);
    std::vector<int> tags{inner1, inner2, inner1};
    int start = 0, n = 3, ifail = -1;
    PTTGLI(&outer, &start, &n, tags.data(), &ifail);
    ASSERT_EQ(ifail, KERR_ok);
    // The inner tag list holds the outer one: no cycle is followed either.
    int one = 1;
    PTTGLI(&inner2, &start, &one, &outer, &ifail);
    ASSERT_EQ(ifail, KERR_ok);
    if (byDelent)
      DELENT(&outer, &ifail);
    else
      DELIST(&outer, &ifail);
    ASSERT_EQ(ifail, KERR_ok);
    EXPECT_FALSE(alive(outer));
    EXPECT_TRUE(alive(inner1));
    EXPECT_TRUE(alive(inner2));
  }
  // Each pass added its outer list to inner2, and both stay as dead tags.
  EXPECT_EQ(count(inner2), 2);
}

TEST_F(KernelTest, ListValuesAreDrawnFromTheFrustrum) {
  const long before = TestFrustrum::liveBlocks();
  int stat = KSTAT_bytes_obtained, stats[2] = {0, 0}, ifail = -1;
  OUSTAT(&stat, stats, &ifail);
  const int bytesBefore = stats[0];
  int list = makeList(LIST_TYPE_real);
  std::vector<double> v(1000, 2.5);
  int start = 0, n = 1000;
  PTRLLI(&list, &start, &n, v.data(), &ifail);
  ASSERT_EQ(ifail, KERR_ok);
  OUSTAT(&stat, stats, &ifail);
  // The bound is a minimum, 8000 bytes for 1000 doubles of 8 bytes, because the list may take more
  // than its values need.
  EXPECT_GE(stats[0] - bytesBefore, 1000 * static_cast<int>(sizeof(double)));
  DELIST(&list, &ifail);
  // before was read ahead of makeList, so the list's own blocks must be returned as well as those
  // of its values.
  EXPECT_EQ(TestFrustrum::liveBlocks(), before);
}

TEST_F(KernelTest, RefusedMemoryAbortsListCallsAndLeavesNothingHalfMade) {
  const long before = TestFrustrum::liveBlocks();
  TestFrustrum::failAllocationAfter(1);
  int type = LIST_TYPE_int, list = 0, ifail = -1;
  CRLIST(&type, &list, &ifail);
  EXPECT_EQ(ifail, KERR_aborted);
  EXPECT_EQ(list, 0);
  EXPECT_EQ(TestFrustrum::liveBlocks(), before);

  // Every allocation of a fill in turn refused: either the step succeeds or
  // it fails with the list as it was.
  int aborted = 0;
  // A fill may make fewer than k allocations; then nothing is refused and the count is 3 + 500 =
  // 503.
  for (int k = 1; k <= 4; ++k) {
    int real = makeList(LIST_TYPE_real);
    std::vector<double> first{1, 2, 3};
    int start = 0, n = 3;
    PTRLLI(&real, &start, &n, first.data(), &ifail);
    ASSERT_EQ(ifail, KERR_ok);
    std::vector<double> more(500, 9.0);
    n = 500;
    TestFrustrum::failAllocationAfter(k);
    PTRLLI(&real, &start, &n, more.data(), &ifail);
    // Turned off before the checks, since a refusal still pending would hit the calls that inspect
    // the list.
    TestFrustrum::failAllocationAfter(0);
    if (ifail == KERR_aborted) {
      ++aborted;
      EXPECT_EQ(count(real), 3) << k;
      std::vector<double> back(3);
      int one = 1, three = 3;
      GTRLLI(&real, &one, &three, back.data(), &ifail);
      EXPECT_EQ(back, first);
    } else {
      EXPECT_EQ(ifail, KERR_ok);
      EXPECT_EQ(count(real), 503);
    }
    DELIST(&real, &ifail);
  }
  // If no fill was refused, the loop above would have shown nothing about failure.
  EXPECT_GE(aborted, 1);
  EXPECT_EQ(TestFrustrum::liveBlocks(), before);
}

TEST_F(KernelTest, CopyOfAListHasItsValuesAndIsIndependent) {
  int list = makeList(LIST_TYPE_int);
  std::vector<int> v{4, 5, 6};
  int start = 0, n = 3, ifail = -1;
  PTINLI(&list, &start, &n, v.data(), &ifail);
  int copy = 0;
  COPYEN(&list, &copy, &ifail);
  ASSERT_EQ(ifail, KERR_ok);
  ASSERT_NE(copy, list);
  int one = 1, x = 40;
  // Changes the original after the copy was made; the copy must still read 4, 5, 6 and not 40.
  PTINLI(&list, &one, &one, &x, &ifail);
  std::vector<int> back(3);
  GTINLI(&copy, &one, &n, back.data(), &ifail);
  EXPECT_EQ(back, v);
}
