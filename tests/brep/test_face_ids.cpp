// The ids of the edges a face was made from, their reversed twins, host
// face ids copied to another entity, edge tracking values found from a face,
// and the curvature display flag kept in step with a stored tessellation.
#include "session/attrib_test_support.h"

#include "brep/gcEdge_w.h"
#include "brep/gcFace_w.h"
#include "platform/gcFacetContainer_c.h"
#include "platform/mgPoint_c.h"
#include "platform/mgVector_c.h"
#include "session/gcFaceIdAttrib_w.h"
#include "session/gcPointerAttrib_w.h"
#include "session/gcSession.h"

#include <cstdint>

namespace {

// Adds nothing to the engine fixture; a class of its own gives these tests their own suite name.
class FaceIdTest : public enginetest::EngineTest {};

using U = std::vector<unsigned long>;

// These attributes carry a number in their pointer slot, so it is read back by casting and never
// dereferenced. The order is that of the attributes on the entity, which the tests compare too.
U values(gcTopEnt_w* owner, gcAttribDef_w* def) {
  U out;
  for (gcAttrib_w* a : attribtest::onEntity(owner, def))
    out.push_back(static_cast<unsigned long>(reinterpret_cast<std::uintptr_t>(
        static_cast<gcPointerAttrib_w*>(a)->getPointer())));
  return out;
}

// One inner list per attribute, so the grouping of the values can be compared and not just the
// values.
std::vector<std::vector<int>> intValues(gcTopEnt_w* owner, gcAttribDef_w* def) {
  std::vector<std::vector<int>> out;
  for (gcAttrib_w* a : attribtest::onEntity(owner, def)) {
    int* v = nullptr;
    const int n = static_cast<gcPointerAttrib_w*>(a)->getIntValues(&v);
    out.emplace_back(v, v + n);
    // The array belongs to the caller and is freed once copied. An attribute without values gives
    // a null pointer, which is not freed.
    if (v) gc_MemoryFree(v);
  }
  return out;
}

// The index is not checked: for a box it must be from 0 to 5.
gcFace_w* faceOf(gcBody_w* body, int i) {
  return reinterpret_cast<gcFace_w*>(attribtest::facesOf(body)[static_cast<std::size_t>(i)]);
}

}  // namespace

TEST_F(FaceIdTest, FromEdgeIdsAreAddedReadAndRemovedOnlyWhenTheFirstMatches) {
  gcFace_w* f = faceOf(attribtest::makeBox(), 0);
  // A face that was never given an id answers 0.
  EXPECT_EQ(f->getId(), 0ul);
  f->assignId(11);
  f->assignId(12);
  EXPECT_EQ(f->getId(), 11ul);
  f->removeId(12);  // not the first: nothing goes
  EXPECT_EQ(values(f, gcFaceIdAttrib_w::fromEdgeId_ad), (U{11, 12}));
  // Now 11 is the first and goes, which moves 12 up to be the one getId returns.
  f->removeId(11);
  EXPECT_EQ(values(f, gcFaceIdAttrib_w::fromEdgeId_ad), (U{12}));
  EXPECT_EQ(f->getId(), 12ul);
}

TEST_F(FaceIdTest, PropagationAddsEachIdOnceAndReversedTwinsEveryTime) {
  gcBody_w* box = attribtest::makeBox();
  gcFace_w* from = faceOf(box, 0);
  gcFace_w* to = faceOf(box, 1);
  gcFace_w* bare = faceOf(box, 2);
  // With no ids on the source there is nothing to copy or reverse, and both calls return 0.
  EXPECT_EQ(bare->propagateFromEdgeIds(to), 0);
  EXPECT_EQ(bare->addReversedFromEdgeId(), 0);
  EXPECT_TRUE(values(bare, gcFaceIdAttrib_w::reversedFromEdgeId_ad).empty());

  from->assignId(5);
  from->assignId(6);
  to->assignId(6);
  EXPECT_EQ(from->propagateFromEdgeIds(to), 1);
  EXPECT_EQ(from->propagateFromEdgeIds(to), 1);
  // The target already holds 6, so only 5 is appended, giving 6, 5. The second call adds nothing
  // and yet returns 1: the result does not say whether the target changed.
  EXPECT_EQ(values(to, gcFaceIdAttrib_w::fromEdgeId_ad), (U{6, 5}));
  EXPECT_EQ(values(from, gcFaceIdAttrib_w::fromEdgeId_ad), (U{5, 6}));

  EXPECT_EQ(from->addReversedFromEdgeId(), 1);
  EXPECT_EQ(from->addReversedFromEdgeId(), 1);
  // Here nothing is looked up first, so calling twice stores the pair 5, 6 twice.
  EXPECT_EQ(values(from, gcFaceIdAttrib_w::reversedFromEdgeId_ad), (U{5, 6, 5, 6}));
  // The ids themselves stay as they were.
  EXPECT_EQ(values(from, gcFaceIdAttrib_w::fromEdgeId_ad), (U{5, 6}));
}

TEST_F(FaceIdTest, FaceIdsAreCopiedWithAllTheirValues) {
  gcBody_w* box = attribtest::makeBox();
  gcFace_w* from = faceOf(box, 0);
  gcBody_w* other = attribtest::makeBox(50.0);
  gcFace_w* target = faceOf(other, 3);
  int first[3] = {101, 102, 103}, second[1] = {7};
  // Two attributes of different length, so a copy that took only the first attribute, or only the
  // first value of each, would fail.
  ASSERT_NE(gcPointerAttrib_w::makeAttribute(from, gcFaceIdAttrib_w::faceId_ad, 3, first),
            nullptr);
  ASSERT_NE(gcPointerAttrib_w::makeAttribute(from, gcFaceIdAttrib_w::faceId_ad, 1, second),
            nullptr);
  from->copyFaceIds(target);
  const std::vector<std::vector<int>> want{{101, 102, 103}, {7}};
  EXPECT_EQ(intValues(target, gcFaceIdAttrib_w::faceId_ad), want);
  EXPECT_EQ(intValues(from, gcFaceIdAttrib_w::faceId_ad), want);
  // A null target is refused quietly.
  from->copyFaceIds(nullptr);
}

TEST_F(FaceIdTest, EdgeTrackingValuesAreFoundInFaceOrder) {
  gcBody_w* box = attribtest::makeBox();
  gcFace_w* f = faceOf(box, 0);
  int n = 0;
  gcEdge_w** edges = nullptr;
  ASSERT_EQ(f->getEdges(&n, &edges), 1);
  ASSERT_EQ(n, 4);
  gcEdge_w* second = edges[1];
  gcEdge_w* third = edges[2];
  // Only the array is freed; the edges copied out of it belong to the body and remain usable.
  gc_MemoryFree(edges);
  // The later edge is marked first. If the search went by the order of marking it would return
  // third, so getting second shows that it goes by the face's edge order.
  third->setTrackingId(44);
  second->setTrackingId(44);
  EXPECT_EQ(f->getEdgeWithTrackingId(44), second);
  EXPECT_EQ(f->getEdgeWithTrackingId(45), nullptr);
  // An edge of another face is not this face's.
  gcFace_w* across = nullptr;
  // Of the five other faces of a box only the opposite one shares no edge with f, so neither
  // marked edge can be on it.
  for (int i = 1; i < 6 && !across; ++i)
    if (gcFace_w::commonEdge(f, faceOf(box, i), nullptr) == nullptr) across = faceOf(box, i);
  ASSERT_NE(across, nullptr);
  EXPECT_EQ(across->getEdgeWithTrackingId(44), nullptr);
}

TEST_F(FaceIdTest, CurvatureFlagFollowsTheAttributeWithAndWithoutTessellation) {
  gcBody_w* box = attribtest::makeBox();
  gcFace_w* f = faceOf(box, 2);
  // No tessellation: the attribute alone.
  f->setCurvatureDisplay();
  EXPECT_EQ(f->getCurvatureDisplay(), 1);
  // The stored value is 5, although getCurvatureDisplay answers just 1 or 0.
  EXPECT_EQ(values(f, gcPointerAttrib_w::CurvatureFlag_ad), (U{5}));
  EXPECT_EQ(f->getFacetContainer(nullptr), nullptr);
  f->resetCurvatureDisplay();
  EXPECT_EQ(f->getCurvatureDisplay(), 0);

  ASSERT_EQ(box->tessellate(50, nullptr, nullptr, 0, 0, 0), 1);
  gcFacetContainer_c* facets = f->getFacetContainer(nullptr);
  ASSERT_NE(facets, nullptr);
  // Cleared by hand so that the 1 found below can only have come from setCurvatureDisplay.
  facets->curvatureDisplay = 0;
  f->setCurvatureDisplay();
  EXPECT_EQ(facets->curvatureDisplay, 1);
  EXPECT_EQ(f->getCurvatureDisplay(), 1);
  // Resetting must clear both places: the flag in the tessellation and the attribute on the face.
  f->resetCurvatureDisplay();
  EXPECT_EQ(facets->curvatureDisplay, 0);
  EXPECT_TRUE(values(f, gcPointerAttrib_w::CurvatureFlag_ad).empty());
}

TEST_F(FaceIdTest, IdsFollowTheFaceIntoBothPiecesOfACut) {
  gcBody_w* box = attribtest::makeBox();
  gcFace_w* top = nullptr;
  for (gcTopEnt_w* t : attribtest::facesOf(box)) {
    auto* f = reinterpret_cast<gcFace_w*>(t);
    if (f->isPlanar() && f->normal().z() > 0.5) top = f;
  }
  ASSERT_NE(top, nullptr);
  // Both ids are set before the cut, since the test is about what the cut does with them.
  top->setTrackingId(21);
  top->assignId(8);
  // A slot across the whole top cuts it in two.
  const double base[3] = {0, 0, 25}, axis[3] = {0, 0, 1};
  double w = 2, d = 60, h = 10;
  int slot = 0, ifail = -1;
  // The tool is 2 wide, 60 long and 10 high and stands on z = 25, so it reaches up to z = 35.
  CRBXSO(base, axis, &w, &d, &h, &slot, &ifail);
  ASSERT_EQ(ifail, KERR_ok);
  int count = 0;
  box->subtract(gc_wrap<gcBody_w>(slot), &count, nullptr);
  int pieces = 0;
  for (gcTopEnt_w* t : attribtest::facesOf(box)) {
    auto* f = reinterpret_cast<gcFace_w*>(t);
    // The floor of the slot also faces up, but lies at z = 25. The limit of 29 leaves it out, so
    // only the pieces of the old top are counted.
    if (!f->isPlanar() || f->normal().z() < 0.5 || f->anyPointOn().z() < 29.0) continue;
    ++pieces;
    EXPECT_EQ(f->getTrackingId(), 21u);
    EXPECT_EQ(f->getId(), 8ul);
    // Removing the id from the first piece must not affect the second, which is still expected to
    // have 21 when its turn comes. Each piece thus holds its own copy.
    f->removeTrackingId(21);
    EXPECT_EQ(f->hasTrackingId(0), 0);
  }
  EXPECT_EQ(pieces, 2);
}
