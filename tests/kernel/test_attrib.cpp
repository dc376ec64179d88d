// Attributes on owners: owner classes enforced, fields of each type read and
// written, order of attachment, deletion with the owner, queries by part,
// and refused memory.
#include "test_attrib_support.h"

#include <cstdint>
#include <functional>
#include <string>

using noxtest::KernelTest;
using noxtest::TestFrustrum;
using namespace attribtest;

namespace {

// Exercises the attribute calls on list owners, which need no geometry, so ownership, values and
// memory can be checked alone. A test defines an attribute type, attaches attributes to a list and
// reads them back through the helpers here, which copy the kernel's returned array or text into a
// standard container and then free it. Many outputs start at odd values such as -5 or -9, so that
// a later check shows whether the call wrote them. The memory tests refuse one allocation at a
// time and compare block counts and values with a snapshot taken beforehand.
std::vector<long long> ints(int a, int field) {
  int n = -1;
  PK_INT64_t* v = nullptr;
  EXPECT_EQ(PK_ATTRIB_ask_ints(a, field, &n, &v), KERR_ok);
  std::vector<long long> out(v, v + (n > 0 ? n : 0));
  PK_MEMORY_free(v);
  return out;
}

// A null pointer turns into the text "<null>", so a test that expects "" also proves that the
// kernel returned a real, empty string. The copy is made before the kernel's memory is freed.
std::string text(int a, int field) {
  char* t = nullptr;
  EXPECT_EQ(PK_ATTRIB_ask_string(a, field, &t), KERR_ok);
  std::string out = t ? t : "<null>";
  PK_MEMORY_free(t);
  return out;
}

}  // namespace

// Checks the owner class on both sides: a list is taken by the definition that names lists and
// refused by the one that names faces and edges. The later refusals separate a tag that is not
// alive (bad tag) from a live entity of the wrong kind (wrong class).
TEST_F(KernelTest, AttributeSitsOnlyOnOwnerClassesItsDefinitionAdmits) {
  int onLists = define("ON_LISTS", {PK_CLASS_face, PK_CLASS_list}, {ATTDEF_FIELD_int});
  int onFaces = define("ON_FACES", {PK_CLASS_face, PK_CLASS_edge}, {ATTDEF_FIELD_int});
  // An abstract class admits every class under it (1003: lists, attributes,
  // definitions).
  int onAssoc = define("ON_ASSOC", {PK_CLASS_assoc}, {ATTDEF_FIELD_int});
  int list = newList();

  // The attribute is read back from its own side, giving its owner, its definition and its class,
  // and the same tag later serves as an owner itself.
  int a = attach(list, onLists);
  PK_ENTITY_t owner = 0;
  PK_ATTDEF_t def = 0;
  ASSERT_EQ(PK_ATTRIB_ask_owner(a, &owner), KERR_ok);
  EXPECT_EQ(owner, list);
  ASSERT_EQ(PK_ATTRIB_ask_attdef(a, &def), KERR_ok);
  EXPECT_EQ(def, onLists);
  PK_CLASS_t cls = 0;
  PK_ENTITY_ask_class(a, &cls);
  EXPECT_EQ(cls, PK_CLASS_attrib);

  // Starts at -5 so that the zero expected below can only come from the refused call writing its
  // output.
  int refused = -5;
  EXPECT_EQ(PK_ATTRIB_create_empty(list, onFaces, &refused), KERR_bad_owner_class);
  EXPECT_EQ(refused, 0);  // a failure leaves the null tag
  EXPECT_EQ(attribsOn(list, onFaces), std::vector<int>{});

  int onDef = 0;
  // A definition and then an attribute act as owners here, the two kinds besides lists that the
  // abstract class is said to admit.
  EXPECT_EQ(PK_ATTRIB_create_empty(onFaces, onAssoc, &onDef), KERR_ok);
  EXPECT_EQ(PK_ATTRIB_create_empty(a, onAssoc, &onDef), KERR_ok);

  // Dead owner, dead or wrong definition, null out.
  int deadList = newList(), ifail = 0;
  DELENT(&deadList, &ifail);
  EXPECT_EQ(PK_ATTRIB_create_empty(deadList, onLists, &refused), KERR_bad_tag);
  EXPECT_EQ(PK_ATTRIB_create_empty(list, 0, &refused), KERR_bad_tag);
  // The list is alive but is no definition, so the answer is wrong class, whereas the tag 0 just
  // above gives bad tag.
  EXPECT_EQ(PK_ATTRIB_create_empty(list, list, &refused), KERR_wrong_class);
  EXPECT_EQ(PK_ATTRIB_create_empty(list, onLists, nullptr), KERR_null_argument);
  EXPECT_EQ(PK_ATTRIB_ask_owner(list, &owner), KERR_wrong_class);
  EXPECT_EQ(PK_ATTRIB_ask_attdef(deadList, &def), KERR_bad_tag);
}

TEST_F(KernelTest, IntegerFieldKeepsSixtyFourBitValuesOfAnyCount) {
  int def = define("POINTER", {PK_CLASS_list}, {ATTDEF_FIELD_int});
  // A fresh attribute has no values at all, so the first read gives an empty array and not a
  // single zero.
  int a = attach(newList(), def);
  EXPECT_EQ(ints(a, 0), std::vector<long long>{});

  // A host pointer above 4 GiB, and a negative value, survive whole.
  const PK_INT64_t big = 0x123456789ABCDEFLL;
  ASSERT_EQ(PK_ATTRIB_set_ints(a, 0, 1, &big), KERR_ok);
  PK_INT64_t got = 0;
  ASSERT_EQ(PK_ATTRIB_ask_nth_int(a, 0, 0, &got), KERR_ok);
  EXPECT_EQ(got, big);
  int local = 0;
  // The address goes through intptr_t into the 64-bit value, and the check further down takes the
  // same way back, so the pointer must compare equal to the original and not merely look similar.
  const PK_INT64_t ptr = static_cast<PK_INT64_t>(reinterpret_cast<std::intptr_t>(&local));
  // The last value is the largest signed 64-bit number. Cut to 32 bits it would read back as -1,
  // so any narrowing on the way shows up.
  const PK_INT64_t three[] = {ptr, -2, 0x7FFFFFFFFFFFFFFFLL};
  // One declared field still takes three values.
  ASSERT_EQ(PK_ATTRIB_set_ints(a, 0, 3, three), KERR_ok);
  EXPECT_EQ(ints(a, 0), (std::vector<long long>{ptr, -2, 0x7FFFFFFFFFFFFFFFLL}));
  ASSERT_EQ(PK_ATTRIB_ask_nth_int(a, 0, 0, &got), KERR_ok);
  EXPECT_EQ(reinterpret_cast<int*>(static_cast<std::intptr_t>(got)), &local);
  ASSERT_EQ(PK_ATTRIB_ask_nth_int(a, 0, 1, &got), KERR_ok);
  EXPECT_EQ(got, -2);

  // A set replaces; an empty set empties.
  const PK_INT64_t seven = 7;
  ASSERT_EQ(PK_ATTRIB_set_ints(a, 0, 1, &seven), KERR_ok);
  EXPECT_EQ(ints(a, 0), std::vector<long long>{7});
  // A null array is accepted here because the count is 0; with a count of 2 the same null is
  // refused in the next test.
  ASSERT_EQ(PK_ATTRIB_set_ints(a, 0, 0, nullptr), KERR_ok);
  EXPECT_EQ(ints(a, 0), std::vector<long long>{});
  int n = -1;
  // Points at a real variable before the call, so the null expected afterwards proves that an
  // empty field clears the caller's pointer.
  PK_INT64_t* none = reinterpret_cast<PK_INT64_t*>(&n);
  ASSERT_EQ(PK_ATTRIB_ask_ints(a, 0, &n, &none), KERR_ok);
  EXPECT_EQ(n, 0);
  EXPECT_EQ(none, nullptr);
}

// Field 0 is given the values 1 and 2 first, then a row of bad calls follows, and the last read of
// that field shows that none of them altered it. Fields are numbered from 0, so with three
// declared, 3 and -1 are the nearest indices outside the range.
TEST_F(KernelTest, FieldCallsRefuseBadIndicesAndTypesAndChangeNothing) {
  int def = define("MIXED", {PK_CLASS_list},
                   {ATTDEF_FIELD_int, ATTDEF_FIELD_real, ATTDEF_FIELD_string});
  int a = attach(newList(), def);
  const PK_INT64_t v[] = {1, 2};
  ASSERT_EQ(PK_ATTRIB_set_ints(a, 0, 2, v), KERR_ok);
  const double d = 1.5;
  PK_INT64_t got = -9;
  double dgot = -9;
  EXPECT_EQ(PK_ATTRIB_set_ints(a, 3, 1, v), KERR_bad_field);
  EXPECT_EQ(PK_ATTRIB_set_ints(a, -1, 1, v), KERR_bad_field);
  EXPECT_EQ(PK_ATTRIB_set_ints(a, 1, 1, v), KERR_wrong_field_type);
  EXPECT_EQ(PK_ATTRIB_set_doubles(a, 0, 1, &d), KERR_wrong_field_type);
  EXPECT_EQ(PK_ATTRIB_set_string(a, 0, "x"), KERR_wrong_field_type);
  EXPECT_EQ(PK_ATTRIB_set_ints(a, 0, -1, v), KERR_bad_argument);
  EXPECT_EQ(PK_ATTRIB_set_ints(a, 0, 2, nullptr), KERR_null_argument);
  EXPECT_EQ(PK_ATTRIB_set_string(a, 2, nullptr), KERR_null_argument);
  // Two values are held, at positions 0 and 1, so 2 is the first position past the end.
  EXPECT_EQ(PK_ATTRIB_ask_nth_int(a, 0, 2, &got), KERR_bad_argument);
  EXPECT_EQ(PK_ATTRIB_ask_nth_int(a, 0, -1, &got), KERR_bad_argument);
  EXPECT_EQ(got, -9);
  // Field 1 is a real field but holds nothing yet, so even position 0 is out of range. The next
  // call asks an integer field for a real and fails on the type instead.
  EXPECT_EQ(PK_ATTRIB_ask_nth_double(a, 1, 0, &dgot), KERR_bad_argument);
  EXPECT_EQ(PK_ATTRIB_ask_nth_double(a, 0, 0, &dgot), KERR_wrong_field_type);
  EXPECT_EQ(dgot, -9);
  int n = -1;
  // Starts at a valid address to show that, unlike the single-value reads above, which leave their
  // output alone, the array read resets both count and pointer when it fails.
  double* reals = &dgot;
  EXPECT_EQ(PK_ATTRIB_ask_doubles(a, 0, &n, &reals), KERR_wrong_field_type);
  EXPECT_EQ(n, 0);
  EXPECT_EQ(reals, nullptr);
  EXPECT_EQ(ints(a, 0), (std::vector<long long>{1, 2}));

  int list = newList();
  EXPECT_EQ(PK_ATTRIB_set_ints(list, 0, 1, v), KERR_wrong_class);
  int ifail = 0;
  DELENT(&a, &ifail);
  EXPECT_EQ(PK_ATTRIB_set_ints(a, 0, 1, v), KERR_bad_tag);
}

TEST_F(KernelTest, RealAndStringFieldsRoundTrip) {
  int def = define("VALUES", {PK_CLASS_list}, {ATTDEF_FIELD_string, ATTDEF_FIELD_real,
                                               ATTDEF_FIELD_string});
  int a = attach(newList(), def);
  // Unset, a string reads empty.
  EXPECT_EQ(text(a, 2), "");

  // The numbers span small, negative and very large, and the comparison below is exact, so any
  // rounding in storage would fail the test.
  const double tol[] = {0.01, -3.25e-9, 1e300};
  ASSERT_EQ(PK_ATTRIB_set_doubles(a, 1, 3, tol), KERR_ok);
  int n = 0;
  double* back = nullptr;
  ASSERT_EQ(PK_ATTRIB_ask_doubles(a, 1, &n, &back), KERR_ok);
  ASSERT_EQ(n, 3);
  EXPECT_EQ(std::vector<double>(back, back + 3), std::vector<double>(tol, tol + 3));
  PK_MEMORY_free(back);
  // Despite its name this receives position 2, the third value, 1e300.
  double first = 0;
  ASSERT_EQ(PK_ATTRIB_ask_nth_double(a, 1, 2, &first), KERR_ok);
  EXPECT_EQ(first, 1e300);

  // A long text, then a short one: each reads back exactly.
  std::string longText(10000, 'x');
  // Every seventh character is replaced by a letter that depends on its position: 0 gives 'a', 7
  // gives 'h', and 28 gives 'c' because 28 % 26 is 2. A piece lost or moved in a long text would
  // therefore be likely to show.
  for (std::size_t i = 0; i < longText.size(); i += 7)
    longText[i] = static_cast<char>('a' + i % 26);
  ASSERT_EQ(PK_ATTRIB_set_string(a, 2, longText.c_str()), KERR_ok);
  EXPECT_EQ(text(a, 2), longText);
  ASSERT_EQ(PK_ATTRIB_set_string(a, 2, "short"), KERR_ok);
  EXPECT_EQ(text(a, 2), "short");
  // Field 0 is also a string field and was not set, so it must still be empty after the writes to
  // field 2.
  EXPECT_EQ(text(a, 0), "");
}

TEST_F(KernelTest, AttributesListInAttachOrderAndDeleteByOwnerOrDefinition) {
  int id = define("EDGE_ID", {PK_CLASS_list}, {ATTDEF_FIELD_int}, ATTDEF_CLASS_agreeing);
  int tol = define("TOL", {PK_CLASS_list}, {ATTDEF_FIELD_real});
  int list = newList();
  // The declarations run from left to right, so the tags are attached in the order a1, t1, a2, a3.
  // The second definition sits in between to tell attach order apart from grouping by definition.
  int a1 = attach(list, id), t1 = attach(list, tol), a2 = attach(list, id), a3 = attach(list, id);
  EXPECT_EQ(attribsOn(list, id), (std::vector<int>{a1, a2, a3}));
  // A definition of 0 means no filter, so attributes of both definitions come back, interleaved as
  // they were attached.
  EXPECT_EQ(attribsOn(list, 0), (std::vector<int>{a1, t1, a2, a3}));
  PK_ATTRIB_t first = 0;
  ASSERT_EQ(PK_ENTITY_ask_first_attrib(list, tol, &first), KERR_ok);
  EXPECT_EQ(first, t1);

  // Deleting one keeps the order of the rest.
  int ifail = -1;
  DELENT(&a2, &ifail);
  ASSERT_EQ(ifail, KERR_ok);
  EXPECT_EQ(attribsOn(list, id), (std::vector<int>{a1, a3}));
  int deleted = -1;
  // Two are left of this definition, a1 and a3, because a2 was deleted on its own before. The
  // attribute of the other definition must stay.
  ASSERT_EQ(PK_ENTITY_delete_attribs(list, id, &deleted), KERR_ok);
  EXPECT_EQ(deleted, 2);
  EXPECT_FALSE(alive(a1));
  EXPECT_EQ(attribsOn(list, 0), (std::vector<int>{t1}));
  // Deleting again when nothing matches is no error; it succeeds with a count of 0.
  ASSERT_EQ(PK_ENTITY_delete_attribs(list, id, &deleted), KERR_ok);
  EXPECT_EQ(deleted, 0);
  // The variable still holds t1 from the earlier query, so reading 0 shows that a search without a
  // match writes the null tag.
  ASSERT_EQ(PK_ENTITY_ask_first_attrib(list, id, &first), KERR_ok);
  EXPECT_EQ(first, 0);

  EXPECT_EQ(PK_ENTITY_ask_first_attrib(list, list, &first), KERR_wrong_class);
  EXPECT_EQ(PK_ENTITY_delete_attribs(list, -4, &deleted), KERR_bad_tag);
}

TEST_F(KernelTest, OneReadGivesEveryAttributeWithItsDefinitionInTheCallersRoom) {
  int id = define("EDGE_ID", {PK_CLASS_list}, {ATTDEF_FIELD_int});
  int tol = define("TOL", {PK_CLASS_list}, {ATTDEF_FIELD_real});
  int list = newList();
  int a1 = attach(list, id), t1 = attach(list, tol), a2 = attach(list, id);
  int ifail = -1;
  // The first attribute goes before the last is attached, so the expected order t1, a2, a3 covers
  // a removal at the front followed by an append.
  DELENT(&a1, &ifail);
  int a3 = attach(list, id);
  // Room for all, for fewer (the count still says how many there are), and
  // none at all.
  int n = -1, attribs[4] = {}, defs[4] = {};
  ASSERT_EQ(PK_ENTITY_ask_attribs_and_attdefs(list, 4, &n, attribs, defs), KERR_ok);
  ASSERT_EQ(n, 3);
  EXPECT_EQ(std::vector<int>(attribs, attribs + 3), (std::vector<int>{t1, a2, a3}));
  EXPECT_EQ(std::vector<int>(defs, defs + 3), (std::vector<int>{tol, id, id}));
  // With room for one, slot 0 is filled and slot 1 must keep its -7, which shows that the call
  // does not write past the room it was told of.
  int few[2] = {-7, -7}, fewDefs[2] = {-7, -7}, untouched[2] = {-7, -7};
  ASSERT_EQ(PK_ENTITY_ask_attribs_and_attdefs(list, 1, &n, few, fewDefs), KERR_ok);
  EXPECT_EQ(n, 3);
  EXPECT_EQ(std::vector<int>(few, few + 2), (std::vector<int>{t1, -7}));
  EXPECT_EQ(std::vector<int>(fewDefs, fewDefs + 2), (std::vector<int>{tol, -7}));
  // Null arrays are fine when the room is 0, which lets a caller ask for the count first. With a
  // room of 2, one null array is refused below.
  ASSERT_EQ(PK_ENTITY_ask_attribs_and_attdefs(list, 0, &n, nullptr, nullptr), KERR_ok);
  EXPECT_EQ(n, 3);
  ASSERT_EQ(PK_ENTITY_ask_attribs_and_attdefs(newList(), 2, &n, untouched, untouched), KERR_ok);
  EXPECT_EQ(n, 0);
  EXPECT_EQ(untouched[0], -7);

  // The count still held 0 from the call before, so the zero after this failure shows that no
  // stale or partial count is reported.
  EXPECT_EQ(PK_ENTITY_ask_attribs_and_attdefs(list, -1, &n, attribs, defs), KERR_bad_argument);
  EXPECT_EQ(n, 0);
  EXPECT_EQ(PK_ENTITY_ask_attribs_and_attdefs(list, 2, &n, nullptr, defs), KERR_null_argument);
  EXPECT_EQ(PK_ENTITY_ask_attribs_and_attdefs(list, 2, nullptr, attribs, defs),
            KERR_null_argument);
  EXPECT_EQ(PK_ENTITY_ask_attribs_and_attdefs(-4, 2, &n, attribs, defs), KERR_bad_tag);
  int dead = newList();
  DELIST(&dead, &ifail);
  EXPECT_EQ(PK_ENTITY_ask_attribs_and_attdefs(dead, 2, &n, attribs, defs), KERR_bad_tag);
}

TEST_F(KernelTest, DeletingTheOwnerDeletesItsAttributesButNotTheListsMembers) {
  int def = define("MARK", {PK_CLASS_list, PK_CLASS_attrib}, {ATTDEF_FIELD_int});
  int member = newList();
  int owner = intList({});
  int tagType = LIST_TYPE_tag, tags = 0, ifail = -1;
  // Makes a list of tags and puts another list into it, so that deleting the container can be
  // shown to spare the entity it refers to.
  CRLIST(&tagType, &tags, &ifail);
  int start = 0, one = 1;
  PTTGLI(&tags, &start, &one, &member, &ifail);
  int onTags = attach(tags, def), onMember = attach(member, def);
  // An attribute on an attribute goes with it.
  int onAttrib = attach(onTags, def);
  // This owner is removed through the general entity delete and the tag list through the list
  // delete, so both routes must take the attributes along.
  int onOwner = attach(owner, def);
  DELIST(&tags, &ifail);
  ASSERT_EQ(ifail, KERR_ok);
  EXPECT_FALSE(alive(onTags));
  EXPECT_FALSE(alive(onAttrib));
  EXPECT_TRUE(alive(member));
  EXPECT_TRUE(alive(onMember));
  DELENT(&owner, &ifail);
  EXPECT_FALSE(alive(onOwner));
  // The member was in the deleted list, yet its own attribute must still be attached to it and not
  // just be alive.
  EXPECT_EQ(attribsOn(member, def), std::vector<int>{onMember});
}

TEST_F(KernelTest, CopyOfAnOwnerCarriesCopiesOfItsAttributes) {
  int def = define("COPIED", {PK_CLASS_list}, {ATTDEF_FIELD_int, ATTDEF_FIELD_string});
  int list = newList();
  int a = attach(list, def);
  // 0x100000000 is 2 to the power 32, whose low 32 bits are all zero, so a copy that narrowed the
  // value would turn it into 0.
  const PK_INT64_t v[] = {0x100000000LL, 5};
  PK_ATTRIB_set_ints(a, 0, 2, v);
  PK_ATTRIB_set_string(a, 1, "kept");
  int copy = 0, ifail = -1;
  COPYEN(&list, &copy, &ifail);
  ASSERT_EQ(ifail, KERR_ok);
  std::vector<int> onCopy = attribsOn(copy, def);
  ASSERT_EQ(onCopy.size(), 1u);
  // The copy must own a new attribute with the same values; the owner query below confirms that it
  // points at the copied list and not at the original.
  EXPECT_NE(onCopy[0], a);
  EXPECT_EQ(ints(onCopy[0], 0), (std::vector<long long>{0x100000000LL, 5}));
  EXPECT_EQ(text(onCopy[0], 1), "kept");
  PK_ENTITY_t owner = 0;
  PK_ATTRIB_ask_owner(onCopy[0], &owner);
  EXPECT_EQ(owner, copy);
}

TEST_F(KernelTest, PartQueriesFindAttributesOnTheFreeEntityAndFilterOwners) {
  int def = define("FACE_ID", {PK_CLASS_list}, {ATTDEF_FIELD_int, ATTDEF_FIELD_int},
                   ATTDEF_CLASS_agreeing);
  int other = define("OTHER", {PK_CLASS_list}, {ATTDEF_FIELD_int});
  int part = newList();
  int rep1 = 0, rep2 = 0;
  // Turns an address into the integer that a field stores. The addresses of two locals serve as
  // distinct keys for the filter to look for.
  auto repOf = [](int* p) { return static_cast<PK_INT64_t>(reinterpret_cast<std::intptr_t>(p)); };
  // The attribute of the other definition is attached second, so the query for one definition has
  // to step over it while keeping the order of the rest.
  int a1 = attach(part, def), b = attach(part, other), a2 = attach(part, def),
      a3 = attach(part, def), a4 = attach(part, def);
  const PK_INT64_t v1[] = {repOf(&rep1), 3}, v2[] = {repOf(&rep2), 4}, v3[] = {repOf(&rep1), 9};
  PK_ATTRIB_set_ints(a1, 0, 2, v1);
  PK_ATTRIB_set_ints(a2, 0, 2, v2);
  PK_ATTRIB_set_ints(a3, 0, 2, v3);  // a4 stays empty
  (void)b;

  int n = -1;
  PK_ATTRIB_t* all = nullptr;
  ASSERT_EQ(PK_PART_ask_all_attribs(part, def, &n, &all), KERR_ok);
  EXPECT_EQ(std::vector<int>(all, all + n), (std::vector<int>{a1, a2, a3, a4}));
  PK_MEMORY_free(all);
  ASSERT_EQ(PK_PART_ask_all_attribs(part, 0, &n, &all), KERR_ok);
  EXPECT_EQ(n, 5);
  PK_MEMORY_free(all);

  // Carries the filter's state through the context pointer: the key to match, and a record of the
  // values shown at each call. The lambda has to stay without captures to convert to the plain
  // function pointer that the query takes.
  struct Seen {
    PK_INT64_t want;
    std::vector<std::pair<PK_INT64_t, PK_INT64_t>> calls;
  } seen{repOf(&rep1), {}};
  auto filter = [](PK_INT64_t* field0, void* ctx) -> unsigned char {
    auto* s = static_cast<Seen*>(ctx);
    // Two values are read because the definition declares two integer fields, though both values
    // are stored in field 0.
    s->calls.emplace_back(field0[0], field0[1]);
    return field0[0] == s->want;
  };
  int zero = 0;
  PK_ENTITY_t* owners = nullptr;
  ASSERT_EQ(PK_PART_ask_attrib_owners(part, def, 1, &zero, &zero, 0, filter, &seen, &n, &owners),
            KERR_ok);
  // a1 and a3 pass: the owner is listed once per passing attribute.
  EXPECT_EQ(std::vector<int>(owners, owners + n), (std::vector<int>{part, part}));
  PK_MEMORY_free(owners);
  // One call for each of the four attributes of this definition; the one of the other definition
  // is not offered to the filter.
  ASSERT_EQ(seen.calls.size(), 4u);
  EXPECT_EQ(seen.calls[1], std::make_pair(repOf(&rep2), PK_INT64_t{4}));
  // The empty attribute shows zeros, never what lies past its values.
  EXPECT_EQ(seen.calls[3], std::make_pair(PK_INT64_t{0}, PK_INT64_t{0}));

  // Without a filter every attribute counts as passing, so the same list is returned four times.
  ASSERT_EQ(PK_PART_ask_attrib_owners(part, def, 0, nullptr, nullptr, 0, nullptr, nullptr, &n,
                                      &owners),
            KERR_ok);
  EXPECT_EQ(n, 4);
  PK_MEMORY_free(owners);
  // The only attribute of this definition has no values, so it cannot match the address the filter
  // wants. An empty result is a success with a null array.
  ASSERT_EQ(PK_PART_ask_attrib_owners(part, other, 1, &zero, &zero, 0, filter, &seen, &n, &owners),
            KERR_ok);
  EXPECT_EQ(n, 0);
  EXPECT_EQ(owners, nullptr);
  // An attribute is alive but is not a part, hence wrong class, while -1 names no entity and gives
  // bad tag.
  EXPECT_EQ(PK_PART_ask_all_attribs(a1, def, &n, &all), KERR_wrong_class);
  EXPECT_EQ(PK_PART_ask_all_attribs(-1, def, &n, &all), KERR_bad_tag);
}

// The filter runs in the middle of the query and changes what the query is walking over. Its first
// call, made for a1, deletes a2, so the walk must notice that the next attribute is dead before
// using it.
TEST_F(KernelTest, FilterThatDeletesALaterAttributeSkipsIt) {
  int def = define("SELF_EDIT", {PK_CLASS_list}, {ATTDEF_FIELD_int});
  int part = newList();
  int a1 = attach(part, def), a2 = attach(part, def);
  (void)a1;
  // Static, because a lambda without captures cannot reach an ordinary local. It is assigned
  // separately so that a repeated run starts with the new tag.
  static int victim;
  victim = a2;
  auto filter = [](PK_INT64_t*, void*) -> unsigned char {
    int ifail = 0;
    if (victim) DELENT(&victim, &ifail);
    // Cleared so that a further call would not delete the same tag twice.
    victim = 0;
    return 1;
  };
  int n = -1;
  PK_ENTITY_t* owners = nullptr;
  ASSERT_EQ(PK_PART_ask_attrib_owners(part, def, 1, nullptr, nullptr, 0, filter, nullptr, &n,
                                      &owners),
            KERR_ok);
  // The filter accepts whatever it is shown, so a count of 1 means that a2 was left out.
  EXPECT_EQ(n, 1);
  PK_MEMORY_free(owners);
  EXPECT_FALSE(alive(a2));
}

namespace {

// A new attribute of the definition on the owner, its allocations refused
// one after another until it is made: each refused try fails as aborted and
// leaves the owner's attributes and the live blocks as they were. Its tag
// (0 when twelve tries were not enough) and the number refused.
int createRefusedInTurn(int owner, int def, int* aborted) {
  // Taken before any refusal and compared after each one, so that leftovers from an early try
  // cannot hide in a later snapshot.
  const std::vector<int> on = attribsOn(owner, 0);
  const long kept = TestFrustrum::liveBlocks();
  for (int k = 1; k <= 12; ++k) {
    int tried = -5;
    // Moves the refusal one allocation further on each round: k = 1 hits the first request, k = 2
    // the second, until k lies beyond what the creation needs and the call succeeds.
    TestFrustrum::failAllocationAfter(k);
    const int code = PK_ATTRIB_create_empty(owner, def, &tried);
    // Switched off before the checks, since these also ask the kernel for memory when they list
    // the attributes.
    TestFrustrum::failAllocationAfter(0);
    if (code == KERR_ok) return tried;
    // Adds to the caller's counter and does not reset it, so the caller has to start it at zero.
    ++*aborted;
    EXPECT_EQ(code, KERR_aborted) << k;
    EXPECT_EQ(tried, 0) << k;
    EXPECT_EQ(attribsOn(owner, 0), on) << k;
    EXPECT_EQ(TestFrustrum::liveBlocks(), kept) << k;
  }
  return 0;
}

}  // namespace

TEST_F(KernelTest, RefusedMemoryLeavesNoHalfMadeAttributeAndKeepsOldValues) {
  // Two fields are held inside the attribute; a third takes a block of its
  // own, so making that attribute can be refused at either block.
  struct Case {
    const char* name;
    std::vector<int> fields;
    // Blocks that the finished attribute keeps: one with two fields, two with three.
    int blocks;
  } cases[] = {
      {"two fields", {ATTDEF_FIELD_int, ATTDEF_FIELD_string}, 1},
      {"three fields", {ATTDEF_FIELD_int, ATTDEF_FIELD_string, ATTDEF_FIELD_real}, 2},
  };
  int made = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int def = define(c.name, {PK_CLASS_list}, c.fields);
    int owner = newList();
    // Measured after the definition and the owner exist, so the difference below counts the
    // attribute alone.
    const long before = TestFrustrum::liveBlocks();
    int aborted = 0;
    const int a = createRefusedInTurn(owner, def, &aborted);
    // Every block the attribute holds was refused once in turn.
    EXPECT_EQ(TestFrustrum::liveBlocks() - before, c.blocks);
    // A lower bound, because a refusal may also fall on memory that is not kept afterwards.
    EXPECT_GE(aborted, c.blocks);
    ASSERT_NE(a, 0);
    EXPECT_EQ(attribsOn(owner, def), std::vector<int>{a});
    // Keeps the attribute of the first case, the one with two fields, for the value checks below.
    if (made == 0) made = a;
  }

  const PK_INT64_t old[] = {1, 2};
  ASSERT_EQ(PK_ATTRIB_set_ints(made, 0, 2, old), KERR_ok);
  // A hundred numbers in place of two force the set to ask for memory, which is then refused.
  std::vector<PK_INT64_t> many(100, 3);
  TestFrustrum::failAllocationAfter(1);
  EXPECT_EQ(PK_ATTRIB_set_ints(made, 0, 100, many.data()), KERR_aborted);
  // Armed again for the read, which needs memory of its own for the array it hands back.
  TestFrustrum::failAllocationAfter(1);
  PK_INT64_t* out = nullptr;
  int n = -1;
  EXPECT_EQ(PK_ATTRIB_ask_ints(made, 0, &n, &out), KERR_aborted);
  TestFrustrum::failAllocationAfter(0);
  EXPECT_EQ(out, nullptr);
  // Neither the refused set nor the refused read may disturb the two values stored before.
  EXPECT_EQ(ints(made, 0), (std::vector<long long>{1, 2}));
}

TEST_F(KernelTest, AttributeListsGrowPastTheirFirstFewUnderRefusedMemoryWithoutLosingAny) {
  int def = define("MANY", {PK_CLASS_list}, {ATTDEF_FIELD_int});
  // Taken after the definition is made and before the owner, so the count at the end must come
  // back to exactly this once the owner and its attributes are gone.
  const long empty = TestFrustrum::liveBlocks();
  int owner = newList();
  std::vector<int> on{attach(owner, def), attach(owner, def)};
  // The third needs room the first two did not: refused, nothing changes.
  const long kept = TestFrustrum::liveBlocks();
  int aborted = 0;
  const int third = createRefusedInTurn(owner, def, &aborted);
  // Refused at its payload and at the list's block.
  EXPECT_EQ(TestFrustrum::liveBlocks() - kept, 2);
  EXPECT_GE(aborted, 2);
  ASSERT_NE(third, 0);
  on.push_back(third);
  // Three more make six in all, so the order is checked well after the list has moved to its own
  // block.
  for (int i = 0; i < 3; ++i) on.push_back(attach(owner, def));
  EXPECT_EQ(attribsOn(owner, def), on);

  int ifail = -1;
  // The tag is passed from the vector and erased from it only after the delete, because the call
  // reads it there.
  DELENT(&on.front(), &ifail);
  ASSERT_EQ(ifail, KERR_ok);
  on.erase(on.begin());
  EXPECT_EQ(attribsOn(owner, 0), on);
  DELENT(&owner, &ifail);
  ASSERT_EQ(ifail, KERR_ok);
  for (int a : on) EXPECT_FALSE(alive(a));
  EXPECT_EQ(TestFrustrum::liveBlocks(), empty);
}

namespace {

// Snapshot of all three fields of one attribute, compared exactly, so a single check can tell
// whether anything changed.
struct Values {
  std::vector<long long> ints;
  std::vector<double> reals;
  std::string text;
  bool operator==(const Values& o) const {
    return ints == o.ints && reals == o.reals && text == o.text;
  }
};

// Expects an integer field at 0, a real field at 1 and a string field at 2; with another layout
// the reads would fail on the field type.
Values valuesOf(int a) {
  Values v{ints(a, 0), {}, text(a, 2)};
  int n = 0;
  double* reals = nullptr;
  EXPECT_EQ(PK_ATTRIB_ask_doubles(a, 1, &n, &reals), KERR_ok);
  v.reals.assign(reals, reals + n);
  PK_MEMORY_free(reals);
  return v;
}

}  // namespace

TEST_F(KernelTest, ValuesOutgrowingTheirRoomKeepTheOldUnderRefusedMemoryAndReturnEveryBlock) {
  // Three fields (one past the two an attribute holds inside), each holding
  // as much as fits inside before it outgrows it: a third number, a
  // seventeenth character.
  int def = define("GROWING", {PK_CLASS_list},
                   {ATTDEF_FIELD_int, ATTDEF_FIELD_real, ATTDEF_FIELD_string});
  const long empty = TestFrustrum::liveBlocks();
  int owner = newList();
  int a = attach(owner, def);
  const PK_INT64_t two[] = {1, 2}, three[] = {7, 8, 9};
  const double half[] = {0.5, 1.5}, more[] = {2.5, 3.5, 4.5};
  const std::string fits(16, 'f'), outgrows = std::string(17, 'o');
  ASSERT_EQ(PK_ATTRIB_set_ints(a, 0, 2, two), KERR_ok);
  ASSERT_EQ(PK_ATTRIB_set_doubles(a, 1, 2, half), KERR_ok);
  ASSERT_EQ(PK_ATTRIB_set_string(a, 2, fits.c_str()), KERR_ok);
  const Values small = valuesOf(a);
  ASSERT_EQ(small, (Values{{1, 2}, {0.5, 1.5}, fits}));
  // Baseline with all values still inside the attribute. Later counts are measured against it,
  // both while the values are large and after they shrink.
  const long held = TestFrustrum::liveBlocks();

  struct Growth {
    const char* name;
    // Each change is stored as a callable so that it can run twice, first with its memory refused
    // and then for real.
    std::function<int()> set;
  } growths[] = {
      {"ints", [&] { return PK_ATTRIB_set_ints(a, 0, 3, three); }},
      {"reals", [&] { return PK_ATTRIB_set_doubles(a, 1, 3, more); }},
      {"text", [&] { return PK_ATTRIB_set_string(a, 2, outgrows.c_str()); }},
  };
  for (const Growth& g : growths) {
    SCOPED_TRACE(g.name);
    TestFrustrum::failAllocationAfter(1);
    EXPECT_EQ(g.set(), KERR_aborted);
    TestFrustrum::failAllocationAfter(0);
    // Since every refused change leaves the small values in place, each round starts from the same
    // state.
    EXPECT_EQ(valuesOf(a), small);
    EXPECT_EQ(TestFrustrum::liveBlocks(), held);
  }
  for (const Growth& g : growths) ASSERT_EQ(g.set(), KERR_ok) << g.name;
  const Values large = valuesOf(a);
  ASSERT_EQ(large, (Values{{7, 8, 9}, {2.5, 3.5, 4.5}, outgrows}));
  // One extra block for each of the three values that outgrew the attribute.
  EXPECT_EQ(TestFrustrum::liveBlocks(), held + 3);

  // A copy of the owner refused at any of its blocks leaves no copy of the
  // attribute and holds on to nothing.
  const long before = TestFrustrum::liveBlocks();
  int copy = 0, aborted = 0;
  // Moves the refusal along as in creation, but through the copy call. The limit of 20 stops the
  // loop if the copy never succeeds, and the check after it then fails.
  for (int k = 1; k <= 20 && copy == 0; ++k) {
    int made = 0, ifail = -1;
    TestFrustrum::failAllocationAfter(k);
    COPYEN(&owner, &made, &ifail);
    TestFrustrum::failAllocationAfter(0);
    if (ifail == KERR_ok) {
      copy = made;
      break;
    }
    ++aborted;
    EXPECT_EQ(ifail, KERR_aborted) << k;
    EXPECT_EQ(attribsOn(owner, 0), std::vector<int>{a}) << k;
    EXPECT_EQ(TestFrustrum::liveBlocks(), before) << k;
  }
  ASSERT_NE(copy, 0);
  // The attribute's payload, its fields' block and one per outgrown field.
  EXPECT_GE(aborted, 5);
  const std::vector<int> onCopy = attribsOn(copy, def);
  ASSERT_EQ(onCopy.size(), 1u);
  EXPECT_EQ(valuesOf(onCopy[0]), large);
  EXPECT_EQ(valuesOf(a), large);

  // Back inside: the blocks the values took are given back.
  ASSERT_EQ(PK_ATTRIB_set_ints(a, 0, 2, two), KERR_ok);
  ASSERT_EQ(PK_ATTRIB_set_doubles(a, 1, 2, half), KERR_ok);
  ASSERT_EQ(PK_ATTRIB_set_string(a, 2, fits.c_str()), KERR_ok);
  EXPECT_EQ(valuesOf(a), small);
  // The original has shrunk while the copy still reads large, so the two do not share the blocks
  // that hold their values.
  EXPECT_EQ(valuesOf(onCopy[0]), large);
  int ifail = -1;
  DELENT(&copy, &ifail);
  ASSERT_EQ(ifail, KERR_ok);
  // With the copy gone, the count equals the baseline from before the growth, so the three extra
  // blocks of the original have been returned as well.
  EXPECT_EQ(TestFrustrum::liveBlocks(), held);
  DELENT(&owner, &ifail);
  ASSERT_EQ(ifail, KERR_ok);
  EXPECT_EQ(TestFrustrum::liveBlocks(), empty);
}
