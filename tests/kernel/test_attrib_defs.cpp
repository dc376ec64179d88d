// Attribute definitions: made from integer lists (CRATDF) and from a record,
// found by name, refused when malformed.
#include "test_attrib_support.h"

#include <cstring>

using noxtest::KernelTest;
using noxtest::TestFrustrum;
using namespace attribtest;

namespace {

// Makes attribute definitions through CRATDF and PK_ATTDEF_create, reads them back, looks them up
// by name and deletes them, and checks that refused calls leave no definition behind. Tags go
// through ask, which turns the kernel's record into a DefRecord that owns its data, while find
// turns a name into a tag, with 0 for no match. CRATDF reads its owner classes and field types
// from integer lists, so those lists have to exist before the call.
struct DefRecord {
  std::string name;
  int cls = 0;
  std::vector<int> owners, fields;
};

// A null name ends the read early with an empty record, because a std::string cannot be built from
// a null pointer.
DefRecord ask(int def) {
  PK_ATTDEF_sf_t sf{};
  DefRecord r;
  EXPECT_EQ(PK_ATTDEF_ask(def, &sf), KERR_ok);
  if (!sf.name) return r;
  r.name = sf.name;
  r.cls = sf.attdef_class;
  r.owners.assign(sf.owner_types, sf.owner_types + sf.n_owner_types);
  r.fields.assign(sf.field_types, sf.field_types + sf.n_field_types);
  // The name and both arrays are the caller's to release, and only once their contents are copied
  // into r. The record declares them const, hence the casts.
  PK_MEMORY_free(const_cast<char*>(sf.name));
  PK_MEMORY_free(const_cast<int*>(sf.owner_types));
  PK_MEMORY_free(const_cast<int*>(sf.field_types));
  return r;
}

// An unknown name is not an error: the call still gives KERR_ok and the tag is 0. Starting def at
// -1 shows that the 0 was written by the call.
int find(const char* name) {
  int def = -1;
  EXPECT_EQ(PK_ATTDEF_find(name, &def), KERR_ok);
  return def;
}

}  // namespace

TEST_F(KernelTest, DefinitionFromListsKeepsOwnerClassesInOrderAndTheClassGiven) {
  // The library expands owner -1 to face, loop, edge, vertex itself.
  int def = define("SOURCEEDGE_ID", {5004, 5003, 5002, 5001},
                   {ATTDEF_FIELD_int, ATTDEF_FIELD_int, ATTDEF_FIELD_int},
                   ATTDEF_CLASS_agreeing);
  ASSERT_NE(def, 0);
  PK_CLASS_t cls = 0;
  ASSERT_EQ(PK_ENTITY_ask_class(def, &cls), KERR_ok);
  EXPECT_EQ(cls, PK_CLASS_attdef);
  DefRecord r = ask(def);
  EXPECT_EQ(r.name, "SOURCEEDGE_ID");
  EXPECT_EQ(r.cls, ATTDEF_CLASS_agreeing);
  EXPECT_EQ(r.owners, (std::vector<int>{5004, 5003, 5002, 5001}));
  EXPECT_EQ(r.fields, (std::vector<int>(3, ATTDEF_FIELD_int)));
  EXPECT_EQ(find("SOURCEEDGE_ID"), def);

  // Keys in any order; class 5801 when its key is left out; no fields when
  // the field key is left out.
  int own = intList({5002, 5004, 5001});
  int keys[1] = {ATTDEF_KEY_owner_classes};
  // CRATDF takes the name by length, so namelen must match the literal: "QJTolerance" has 11
  // characters.
  int namelen = 11, npairs = 1, plain = 0, ifail = -1;
  CRATDF(&namelen, "QJTolerance", &npairs, keys, &own, &plain, &ifail);
  ASSERT_EQ(ifail, KERR_ok);
  r = ask(plain);
  EXPECT_EQ(r.cls, ATTDEF_CLASS_plain);
  EXPECT_TRUE(r.fields.empty());
  EXPECT_EQ(r.owners, (std::vector<int>{5002, 5004, 5001}));
}

TEST_F(KernelTest, MalformedDefinitionsAreRefusedAndMakeNothing) {
  int cls = intList({ATTDEF_CLASS_plain}), own = intList({PK_CLASS_face});
  int fld = intList({ATTDEF_FIELD_int}), reals = 0, deadList = intList({1});
  int realType = LIST_TYPE_real, ifail = -1;
  CRLIST(&realType, &reals, &ifail);
  // The tag number stays in deadList after the list is gone, which gives the "dead list" case a
  // tag that was once valid.
  deleteList(deadList);
  struct Case {
    const char* what;
    std::string name;
    std::vector<int> keys, values;
    int code;
  };
  const int C = ATTDEF_KEY_class, O = ATTDEF_KEY_owner_classes, F = ATTDEF_KEY_field_types;
  std::vector<Case> cases = {
      {"unknown key", "A1", {C, O, 14204}, {cls, own, fld}, KERR_bad_argument},
      {"repeated key", "A2", {O, O}, {own, own}, KERR_bad_argument},
      {"no owner classes", "A3", {C, F}, {cls, fld}, KERR_bad_argument},
      {"class list of two", "A4", {C, O}, {intList({5801, 5806}), own}, KERR_bad_argument},
      {"class 5802", "A5", {C, O}, {intList({5802}), own}, KERR_bad_argument},
      {"field type 5904", "A6", {O, F}, {own, intList({5901, 5904})}, KERR_bad_argument},
      {"owner class 7777", "A7", {O}, {intList({5004, 7777})}, KERR_bad_argument},
      {"empty owner list", "A8", {O}, {intList({})}, KERR_bad_argument},
      {"real list", "A9", {O}, {reals}, KERR_wrong_list_type},
      {"dead list", "A10", {O}, {deadList}, KERR_bad_tag},
      {"not a list", "A11", {O}, {0}, KERR_bad_tag},
      {"empty name", "", {O}, {own}, KERR_bad_argument},
      {"NUL in name", std::string("A\0B", 3), {O}, {own}, KERR_bad_argument},
  };
  for (const Case& c : cases) {
    // The length comes from the std::string, so the name with a NUL inside is passed as 3
    // characters and not cut to 1.
    int namelen = static_cast<int>(c.name.size()), npairs = static_cast<int>(c.keys.size());
    // Neither a tag nor 0, so the check for 0 below proves that the failing call wrote the result.
    int def = -5;
    CRATDF(&namelen, c.name.data(), &npairs, c.keys.data(), c.values.data(), &def, &ifail);
    EXPECT_EQ(ifail, c.code) << c.what;
    EXPECT_EQ(def, 0) << c.what;  // a failure leaves the null tag
    // c_str() ends at the first NUL, so for the name "A\0B" this looks up "A" and shows that no
    // shortened name was registered either.
    EXPECT_EQ(find(c.name.c_str()), 0) << c.what;
  }

  // The arrays hold four entries so that a count of 4 stays within them; its fourth key repeats
  // the owner classes. Counts of 0 and -1 name no pairs at all.
  for (int npairs : {0, 4, -1}) {
    int keys[4] = {C, O, F, O}, values[4] = {cls, own, fld, own}, namelen = 3, def = -5;
    CRATDF(&namelen, "A12", &npairs, keys, values, &def, &ifail);
    EXPECT_EQ(ifail, KERR_bad_argument) << npairs;
    EXPECT_EQ(def, 0);
  }

  int owner = PK_CLASS_face, field = 5904, def = -5;
  // Each record breaks one rule: no owners, a refused field type, a refused class, an empty name,
  // a null owner array, a negative field count.
  PK_ATTDEF_sf_t bad[] = {
      {"B1", 5801, 0, &owner, 0, nullptr},
      {"B2", 5801, 1, &owner, 1, &field},
      {"B3", 5807, 1, &owner, 0, nullptr},
      {"", 5801, 1, &owner, 0, nullptr},
      {"B4", 5801, 1, nullptr, 0, nullptr},
      {"B5", 5801, 1, &owner, -1, nullptr},
  };
  for (const PK_ATTDEF_sf_t& sf : bad) {
    def = -5;
    // Only failure is required here, not a particular code.
    EXPECT_NE(PK_ATTDEF_create(&sf, &def), KERR_ok) << sf.name;
    EXPECT_EQ(def, 0);
    EXPECT_EQ(find(sf.name), 0);
  }
  EXPECT_EQ(PK_ATTDEF_create(nullptr, &def), KERR_null_argument);
}

TEST_F(KernelTest, RecordDefinitionIsFoundByNameAndANewOneTakesTheNameOver) {
  int owners[] = {5006, 5004, 5003, 5002, 2003};
  int fields[] = {ATTDEF_FIELD_string, ATTDEF_FIELD_string};
  // A writable array of nine characters and the terminator. The text copied over it later has the
  // same length, so it fits.
  char name[] = "HOST_TEXT";
  PK_ATTDEF_sf_t sf{name, ATTDEF_CLASS_agreeing, 5, owners, 2, fields};
  int def = 0;
  ASSERT_EQ(PK_ATTDEF_create(&sf, &def), KERR_ok);
  // The name was copied: the caller's buffer can go.
  std::strcpy(name, "XXXX_XXXX");
  EXPECT_EQ(find("HOST_TEXT"), def);
  EXPECT_EQ(find("XXXX_XXXX"), 0);
  DefRecord r = ask(def);
  EXPECT_EQ(r.owners, (std::vector<int>{5006, 5004, 5003, 5002, 2003}));
  // Comparing with the literal also pins the number behind ATTDEF_FIELD_string.
  EXPECT_EQ(r.fields, (std::vector<int>{5903, 5903}));

  // sf.name still points at the overwritten buffer, so it is set again before the same record is
  // used a second time.
  sf.name = "HOST_TEXT";
  int second = 0;
  ASSERT_EQ(PK_ATTDEF_create(&sf, &second), KERR_ok);
  EXPECT_NE(second, def);
  EXPECT_EQ(find("HOST_TEXT"), second);
  // Losing the name does not delete the older definition; it can still be reached by its tag.
  EXPECT_TRUE(alive(def));
}

TEST_F(KernelTest, UnknownNamesFindNothingAndSystemDefinitionsAlwaysExist) {
  EXPECT_EQ(find("NO_SUCH_DEFINITION"), 0);
  int density = find("SDL/TYSA_DENSITY");
  ASSERT_NE(density, 0);
  // A second lookup gives the same tag, so looking up a system definition does not make a new one
  // each time.
  EXPECT_EQ(find("SDL/TYSA_DENSITY"), density);
  DefRecord r = ask(density);
  EXPECT_EQ(r.fields, (std::vector<int>{ATTDEF_FIELD_real}));
  EXPECT_EQ(r.owners.front(), PK_CLASS_body);
  int hatch = find("SDL/TYSA_PLANAR_HATCH");
  ASSERT_NE(hatch, 0);
  EXPECT_NE(hatch, density);
  EXPECT_EQ(ask(hatch).fields, (std::vector<int>{ATTDEF_FIELD_real}));
  int def = 0;
  EXPECT_EQ(PK_ATTDEF_find(nullptr, &def), KERR_null_argument);
}

TEST_F(KernelTest, DeletingADefinitionDeletesItsAttributesAndFreesTheName) {
  int def = define("DOOMED", {PK_CLASS_list}, {ATTDEF_FIELD_int});
  int other = define("KEPT", {PK_CLASS_list}, {ATTDEF_FIELD_int});
  int list = newList();
  // The doomed attributes sit on both sides of a2, so the deletion has to take the first and last
  // from the owner and leave the middle one.
  int a1 = attach(list, def), a2 = attach(list, other), a3 = attach(list, def);
  int ifail = -1;
  DELENT(&def, &ifail);
  ASSERT_EQ(ifail, KERR_ok);
  EXPECT_FALSE(alive(a1));
  EXPECT_FALSE(alive(a3));
  EXPECT_EQ(attribsOn(list, 0), (std::vector<int>{a2}));
  EXPECT_EQ(find("DOOMED"), 0);
  EXPECT_EQ(find("KEPT"), other);
}

TEST_F(KernelTest, RefusedMemoryWhileDefiningLeavesNoDefinition) {
  int own = intList({PK_CLASS_face}), fld = intList({ATTDEF_FIELD_int, ATTDEF_FIELD_real});
  int keys[2] = {ATTDEF_KEY_owner_classes, ATTDEF_KEY_field_types};
  int values[2] = {own, fld};
  // Counted after the two lists are made, so a difference later can only come from the CRATDF
  // call.
  const long before = TestFrustrum::liveBlocks();
  int made = 0;
  // Each round refuses a later allocation until the call succeeds. The check after the loop
  // requires that to happen by k = 4, so an added allocation in CRATDF may need a higher limit.
  for (int k = 1; k <= 4 && made == 0; ++k) {
    int namelen = 4, npairs = 2, def = 0, ifail = -1;
    TestFrustrum::failAllocationAfter(k);
    CRATDF(&namelen, "TEST", &npairs, keys, values, &def, &ifail);
    // Set back to 0 before the checks, so that find and the block count run without refusals.
    TestFrustrum::failAllocationAfter(0);
    if (ifail == KERR_ok) {
      made = def;
      break;
    }
    EXPECT_EQ(ifail, KERR_aborted) << k;
    EXPECT_EQ(find("TEST"), 0) << k;
    EXPECT_EQ(TestFrustrum::liveBlocks(), before) << k;
  }
  EXPECT_NE(made, 0);
  EXPECT_EQ(find("TEST"), made);
}
