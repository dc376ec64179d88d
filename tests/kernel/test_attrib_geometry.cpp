// Attributes on free geometry: a curve definition admits every curve kind, a
// transform can carry one, and transforming or copying a curve keeps or
// copies them.
#include "test_attrib_support.h"

using noxtest::KernelTest;
using namespace attribtest;

namespace {

// Checks which free geometry a definition admits as owner, and what becomes of attributes when
// their curve is transformed, copied or deleted. The three makers build a line, a circle and a
// rotation and return their tags, and the tests attach attributes straight to those tags without
// any body.
int line() {
  const double root[3] = {0, 0, 0}, dir[3] = {1, 0, 0};
  int tag = 0, ifail = -1;
  CRLICU(root, dir, &tag, &ifail);
  EXPECT_EQ(ifail, KERR_ok);
  return tag;
}

int circle() {
  const double centre[3] = {0, 0, 0}, normal[3] = {0, 0, 1}, r = 2;
  int tag = 0, ifail = -1;
  CRCICU(centre, normal, &r, &tag, &ifail);
  EXPECT_EQ(ifail, KERR_ok);
  return tag;
}

int rotation() {
  const double point[3] = {0, 0, 0}, axis[3] = {0, 0, 1}, angle = 0.5;
  int tag = 0, ifail = -1;
  CREROT(point, axis, &angle, &tag, &ifail);
  EXPECT_EQ(ifail, KERR_ok);
  return tag;
}

}  // namespace

TEST_F(KernelTest, CurveDefinitionAdmitsEveryCurveKindAndNothingElse) {
  // As the silhouette data definition: owner class 2002.
  int onCurves = define("SILHOUETTE_DATA", {PK_CLASS_curve}, {ATTDEF_FIELD_int});
  int onTransforms = define("ON_TRANSFORMS", {PK_CLASS_transf}, {ATTDEF_FIELD_real});
  int l = line(), c = circle(), t = rotation();
  int a = 0;
  EXPECT_EQ(PK_ATTRIB_create_empty(l, onCurves, &a), KERR_ok);
  EXPECT_EQ(PK_ATTRIB_create_empty(c, onCurves, &a), KERR_ok);
  EXPECT_EQ(PK_ATTRIB_create_empty(t, onCurves, &a), KERR_bad_owner_class);
  EXPECT_EQ(PK_ATTRIB_create_empty(newList(), onCurves, &a), KERR_bad_owner_class);
  EXPECT_EQ(PK_ATTRIB_create_empty(t, onTransforms, &a), KERR_ok);
  EXPECT_EQ(PK_ATTRIB_create_empty(l, onTransforms, &a), KERR_bad_owner_class);
  // A free curve is a part of its own.
  int n = -1;
  PK_ATTRIB_t* all = nullptr;
  ASSERT_EQ(PK_PART_ask_all_attribs(c, onCurves, &n, &all), KERR_ok);
  // The line carries an attribute of the same definition, yet the count is 1: the circle's part
  // does not reach other free curves.
  EXPECT_EQ(n, 1);
  PK_MEMORY_free(all);
}

TEST_F(KernelTest, TransformedCurveKeepsItsAttributesAndACopyGetsItsOwn) {
  int def = define("CURVE_MARK", {PK_CLASS_curve}, {ATTDEF_FIELD_int});
  int c = circle();
  int a = attach(c, def);
  // Wider than 32 bits on purpose: a value cut to its low half would come back as 0x34567890.
  const PK_INT64_t v = 0x1234567890LL;
  ASSERT_EQ(PK_ATTRIB_set_ints(a, 0, 1, &v), KERR_ok);
  int t = rotation(), ifail = -1;
  APPTRA(&c, &t, &ifail);
  ASSERT_EQ(ifail, KERR_ok);
  // The same tag is expected, so the transformation keeps the attribute itself and does not
  // replace it with an equal one.
  EXPECT_EQ(attribsOn(c, def), std::vector<int>{a});
  PK_INT64_t got = 0;
  ASSERT_EQ(PK_ATTRIB_ask_nth_int(a, 0, 0, &got), KERR_ok);
  EXPECT_EQ(got, v);

  int copy = 0;
  COPYEN(&c, &copy, &ifail);
  ASSERT_EQ(ifail, KERR_ok);
  std::vector<int> onCopy = attribsOn(copy, def);
  ASSERT_EQ(onCopy.size(), 1u);
  EXPECT_NE(onCopy[0], a);
  ASSERT_EQ(PK_ATTRIB_ask_nth_int(onCopy[0], 0, 0, &got), KERR_ok);
  EXPECT_EQ(got, v);
  // Deleting the original last shows that the copy's attribute does not depend on it.
  DELENT(&c, &ifail);
  EXPECT_FALSE(alive(a));
  EXPECT_TRUE(alive(onCopy[0]));
}
