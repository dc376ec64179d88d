// Attribute wrappers on a single owner: pointer, string and tolerance
// attributes made, read, changed, listed and deleted.
#include "attrib_test_support.h"

#include "session/gcPointerAttrib_w.h"
#include "session/gcStringAttrib_w.h"
#include "session/gcTolerAttrib_w.h"

#include <cstdint>

using namespace attribtest;

namespace {

// Free curves may carry "SILHOUETTE_DATA": a one-field pointer definition.
class PointerAttribTest : public enginetest::EngineTest {
 protected:
  // The base SetUp runs first because the line and the definition both need a started session. The
  // definition is asserted because makeAttribute answers a null one with null, which would make
  // the tests fail far from the cause.
  void SetUp() override {
    EngineTest::SetUp();
    curve = makeLine();
    def = gcPointerAttrib_w::silhData_ad;
    ASSERT_NE(def, nullptr);
  }
  gcTopEnt_w* curve = nullptr;
  gcAttribDef_w* def = nullptr;
};

// Copies the values out and frees the array, which getIntValues hands over to its caller. A count
// of zero or less gives an empty vector, so nothing is read through a null array.
std::vector<int> intValues(const gcPointerAttrib_w* a) {
  int* values = nullptr;
  const int n = a->getIntValues(&values);
  std::vector<int> out(values, values + (n > 0 ? n : 0));
  gc_MemoryFree(values);
  return out;
}

}  // namespace

TEST_F(PointerAttribTest, PointerIsSetReadChangedAndAHighAddressSurvives) {
  // Only the address of host matters, and its value is not read.
  int host = 0;
  gcPointerAttrib_w* a = gcPointerAttrib_w::makeAttribute(curve, def, &host);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->getPointer(), &host);
  EXPECT_EQ(a->getEntity(), curve);
  EXPECT_EQ(a->getAttribDef(), def);

  // A host object above 4 GiB keeps its upper bits.
  void* high = reinterpret_cast<void*>(static_cast<std::uintptr_t>(0x7f12345678abULL));
  // The reset changes the existing attribute, so the same wrapper is read again afterwards.
  a->resetPointer(high);
  EXPECT_EQ(a->getPointer(), high);
  // A null pointer is a valid value: it is stored and does not delete the attribute.
  a->resetPointer(nullptr);
  EXPECT_EQ(a->getPointer(), nullptr);
}

TEST_F(PointerAttribTest, SeveralValuesLiveInField0WhateverTheDefinitionDeclares) {
  int values[3] = {7, 8, 9};
  // The definition declares one field, yet all three values go into it: a declared field is a
  // list, not a single number.
  gcPointerAttrib_w* a = gcPointerAttrib_w::makeAttribute(curve, def, 3, values);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(intValues(a), (std::vector<int>{7, 8, 9}));
  // getPointer reads the first value of field 0, here 7, as an address.
  EXPECT_EQ(a->getPointer(), reinterpret_cast<void*>(7));

  int negative[2] = {-5, 2147483647};
  // Two values replace three, so a leftover 9 would show in the next comparison. A negative number
  // and the largest int check that sign and full range survive.
  a->setIntValues(negative, 2, 0);
  EXPECT_EQ(intValues(a), (std::vector<int>{-5, 2147483647}));

  // No values: an empty field reads as none.
  gcPointerAttrib_w* empty = gcPointerAttrib_w::makeAttribute(curve, def, 0, values);
  ASSERT_NE(empty, nullptr);
  // The output starts as a non-null address, so the test can tell that an empty field sets it to
  // null.
  int* none = reinterpret_cast<int*>(&values);
  EXPECT_EQ(empty->getIntValues(&none), 0);
  EXPECT_EQ(none, nullptr);
  EXPECT_EQ(empty->getPointer(), nullptr);
  // A field the definition lacks is refused and field 0 is kept.
  a->setIntValues(values, 1, 3);
  // Field index 3 does not exist in a one-field definition, so the values from the previous
  // successful call are still there.
  EXPECT_EQ(intValues(a), (std::vector<int>{-5, 2147483647}));
}

TEST_F(PointerAttribTest, AttributesAreListedOldestFirstAndDeletedOneOrAll) {
  int x = 0, y = 0, z = 0;
  gcPointerAttrib_w* first = gcPointerAttrib_w::makeAttribute(curve, def, &x);
  gcPointerAttrib_w* second = gcPointerAttrib_w::makeAttribute(curve, def, &y);
  gcPointerAttrib_w* third = gcPointerAttrib_w::makeAttribute(curve, def, &z);
  EXPECT_EQ(onEntity(curve, def), (std::vector<gcAttrib_w*>{first, second, third}));
  // Of several attributes, the single lookup gives the oldest, so once first is destroyed it gives
  // second.
  EXPECT_EQ(gcAttrib_w::getFromEntity(curve, def), first);
  EXPECT_EQ(gcAttrib_w::getAllFromEntity(curve, def, nullptr), 3);
  // Other definitions see none of them.
  EXPECT_EQ(gcAttrib_w::getFromEntity(curve, gcPointerAttrib_w::trackEdge_ad), nullptr);

  first->destroy();
  EXPECT_FALSE(alive(first));
  EXPECT_EQ(gcAttrib_w::getFromEntity(curve, def), second);
  EXPECT_EQ(gcAttrib_w::destroyAllOnEntity(curve, def), 2);
  EXPECT_FALSE(alive(third));
  EXPECT_TRUE(onEntity(curve, def).empty());
  EXPECT_EQ(gcAttrib_w::destroyAllOnEntity(curve, def), 0);
}

TEST_F(PointerAttribTest, MissingOwnerDefinitionOrAdmissionGivesNullAndZero) {
  int x = 0;
  gcTopEnt_w* none = nullptr;
  EXPECT_EQ(gcPointerAttrib_w::makeAttribute(none, def, &x), nullptr);
  EXPECT_EQ(gcPointerAttrib_w::makeAttribute(curve, nullptr, &x), nullptr);
  // "TRACK_FACE" admits faces only.
  EXPECT_EQ(gcPointerAttrib_w::makeAttribute(curve, gcPointerAttrib_w::trackFace_ad, &x),
            nullptr);
  gcPointerAttrib_w::makeAttribute(curve, def, &x);
  // A null definition is no definition: it neither finds nor deletes.
  EXPECT_EQ(gcAttrib_w::getFromEntity(curve, nullptr), nullptr);
  // The list pointer starts non-null, so a walk that returns 0 without clearing it would be
  // noticed.
  gcAttrib_w** out = reinterpret_cast<gcAttrib_w**>(&x);
  EXPECT_EQ(gcAttrib_w::getAllFromEntity(curve, nullptr, &out), 0);
  EXPECT_EQ(out, nullptr);
  EXPECT_EQ(gcAttrib_w::destroyAllOnEntity(curve, nullptr), 0);
  EXPECT_EQ(onEntity(curve, def).size(), 1u);
  // A dead attribute answers null.
  gcAttrib_w* a = gcAttrib_w::getFromEntity(curve, def);
  // The wrapper pointer is still used after destroy: each query on it must give null.
  a->destroy();
  EXPECT_EQ(a->getEntity(), nullptr);
  EXPECT_EQ(a->getAttribDef(), nullptr);
  EXPECT_EQ(reinterpret_cast<gcPointerAttrib_w*>(a)->getPointer(), nullptr);
}

TEST_F(PointerAttribTest, PartWalksCoverAFreeCurveAndSpareOtherDefinitions) {
  int x = 0;
  gcPointerAttrib_w::makeAttribute(curve, def, &x);
  gcPointerAttrib_w::makeAttribute(curve, def, &x);
  // The host definition has the same owner type as def, so both can sit on this curve and only the
  // definition tells their attributes apart.
  gcAttribDef_w* hostDef = gcPointerAttrib_w::defineAttribute("HOST_ON_CURVES", 2002, 0, 1);
  gcPointerAttrib_w* hosts = gcPointerAttrib_w::makeAttribute(curve, hostDef, &x);
  gc_attribDefMap.RemoveKey("HOST_ON_CURVES");  // the registry is process-wide
  // The body walks also accept a free curve, passed through a cast, and then cover what sits on
  // the curve itself.
  EXPECT_EQ(inBody(curve, def).size(), 2u);
  EXPECT_EQ(gcAttrib_w::destroyAllOnBodyByName(reinterpret_cast<gcBody_w*>(curve),
                                               "NO_SUCH_DEFINITION"),
            0);
  // A null definition covers the registered ones only. The host name was removed above, so the two
  // attributes of def go and the host's stays.
  EXPECT_EQ(gcAttrib_w::destroyAllOnBody(reinterpret_cast<gcBody_w*>(curve), nullptr), 2);
  EXPECT_TRUE(alive(hosts));
  // The same name still works here although it is no longer in the registry, so deletion by name
  // does not depend on that map.
  EXPECT_EQ(gcAttrib_w::destroyAllOnBodyByName(reinterpret_cast<gcBody_w*>(curve),
                                               "HOST_ON_CURVES"),
            1);
  EXPECT_FALSE(alive(hosts));
}
