// Edge ids and tracking values on real edges, and their propagation to
// edges, faces and the faces of a swept body.
#include "session/attrib_test_support.h"

#include "brep/gcBody_w.h"
#include "brep/gcCoEdge_w.h"
#include "brep/gcEdge_w.h"
#include "brep/gcFace_w.h"
#include "brep/gcLoop_w.h"
#include "kernel/api/nox_kernel.h"
#include "session/gcEnvironment_c.h"
#include "session/gcFaceIdAttrib_w.h"
#include "session/gcPointerAttrib_w.h"
#include "session/gcTolerAttrib_w.h"

#include <cstdint>

namespace {

class EdgeIdTest : public enginetest::EngineTest {};

// The box takes all three sizes, 1 x 2 x 3, while the cylinder takes only a and c. A failed kernel
// call is recorded but does not stop the test, and the body then stays at its initial 0.
int solid(bool cylinder) {
  const double base[3] = {0, 0, 0}, axis[3] = {0, 0, 1};
  double a = 1, b = 2, c = 3;
  int body = 0, ifail = -1;
  if (cylinder)
    CRCYSO(base, axis, &a, &c, &body, &ifail);
  else
    CRBXSO(base, axis, &a, &b, &c, &body, &ifail);
  EXPECT_EQ(ifail, KERR_ok);
  return body;
}

// Copies the kernel's array into a vector and frees the array at once, so callers own nothing and
// may index freely. The order is the kernel's own, which the face-by-face checks below rely on.
std::vector<int> ask(int body, bool faces) {
  int n = 0;
  int* a = nullptr;
  EXPECT_EQ(faces ? PK_BODY_ask_faces(body, &n, &a) : PK_BODY_ask_edges(body, &n, &a), KERR_ok);
  std::vector<int> out(a, a + n);
  PK_MEMORY_free(a);
  return out;
}

// Every call builds a new box, so two calls give edges of different bodies even for the same
// index. The index is not checked and must stay below the box's 12 edges.
gcEdge_w* anEdge(int i = 0) { return gc_wrap<gcEdge_w>(ask(solid(false), false)[i]); }

// The single values of def on the owner, in order.
std::vector<unsigned> values(gcTopEnt_w* owner, gcAttribDef_w* def) {
  // An id is kept as a number in the attribute's pointer slot, so it is read back through
  // uintptr_t and narrowed to unsigned. This suits only kinds that hold one value; array kinds
  // such as edgeSource_ad are read with getIntValues instead.
  std::vector<unsigned> out;
  for (gcAttrib_w* a : attribtest::onEntity(owner, def))
    out.push_back(static_cast<unsigned>(reinterpret_cast<std::uintptr_t>(
        static_cast<gcPointerAttrib_w*>(a)->getPointer())));
  return out;
}

using U = std::vector<unsigned>;

}  // namespace

TEST_F(EdgeIdTest, IdsAreAddedReadAndRemovedOnlyWhenTheFirstMatches) {
  gcEdge_w* e = anEdge();
  EXPECT_EQ(e->getId(), 0u);
  e->assignId(4);
  // A composite id is the first number times 1000 plus the second: 12 * 1000 + 3 = 12003. It goes
  // in as a second attribute behind 4 and does not replace it.
  e->assignCompId(12, 3);
  EXPECT_EQ(values(e, gcFaceIdAttrib_w::edgeId_ad), (U{4, 12003}));
  e->removeId(12003);  // not the first: nothing
  EXPECT_EQ(values(e, gcFaceIdAttrib_w::edgeId_ad), (U{4, 12003}));
  e->removeId(4);
  // Only the first id went, so the one behind it moves up and is now what getId returns.
  EXPECT_EQ(e->getId(), 12003u);
}

TEST_F(EdgeIdTest, TrackingValuesAskedAndRemovedByTheFirst) {
  gcEdge_w* e = anEdge();
  // With no value on the edge, even the question for 0 is answered with 0.
  EXPECT_EQ(e->hasTrackingId(0), 0);
  e->setTrackingId(8);
  e->setTrackingId(9);
  const struct {
    unsigned v;
    int has;
  } asks[] = {{0, 1}, {8, 1}, {9, 0}};
  // Asking for 0 means "is there any value at all". Other numbers are compared with the first
  // value only, so 9 is not found although the edge carries it.
  for (const auto& a : asks) EXPECT_EQ(e->hasTrackingId(a.v), a.has) << a.v;
  EXPECT_EQ(e->getTrackingId(), 8u);
  e->removeTrackingId(9);
  EXPECT_EQ(values(e, gcPointerAttrib_w::trackEdge_ad), (U{8, 9}));
  // Unlike removeId, a match on the first value clears the whole kind: the 9 behind the 8 goes
  // too.
  e->removeTrackingId(8);
  EXPECT_EQ(values(e, gcPointerAttrib_w::trackEdge_ad), U{});
}

TEST_F(EdgeIdTest, EdgeToEdgeCopiesEveryKindAndKeepsTheLargerTolerance) {
  gcEdge_w* from = anEdge(0);
  // The two edges lie on separate boxes, so nothing can reach the second one through shared
  // topology.
  gcEdge_w* to = anEdge(1);
  from->assignId(5);
  from->assignId(6);
  gcPointerAttrib_w::makeAttribute(from, gcFaceIdAttrib_w::derivedEdgeId_ad,
                                   reinterpret_cast<void*>(std::uintptr_t{11}));
  int closing[2] = {21, 22}, source[3] = {31, 32, 33};
  gcPointerAttrib_w::makeAttribute(from, gcFaceIdAttrib_w::thinClosingEdgeId_ad, 2, closing);
  gcPointerAttrib_w::makeAttribute(from, gcFaceIdAttrib_w::edgeSource_ad, 3, source);
  gcTolerAttrib_w::setTolerance(from, 0.01);
  // The target starts with the larger tolerance, so a plain copy of 0.01 over it would show up in
  // the check for 0.02 below.
  gcTolerAttrib_w::setTolerance(to, 0.02);

  from->propagateEdgeIds(to);
  EXPECT_EQ(values(to, gcFaceIdAttrib_w::edgeId_ad), (U{5, 6}));
  EXPECT_EQ(values(to, gcFaceIdAttrib_w::derivedEdgeId_ad), U{11});
  auto arrays = attribtest::onEntity(to, gcFaceIdAttrib_w::edgeSource_ad);
  ASSERT_EQ(arrays.size(), 1u);
  int* got = nullptr;
  // The return value is the number of integers, and the array handed out is the caller's to
  // release with gc_MemoryFree.
  ASSERT_EQ(static_cast<gcPointerAttrib_w*>(arrays[0])->getIntValues(&got), 3);
  EXPECT_EQ(got[2], 33);
  gc_MemoryFree(got);
  EXPECT_EQ(attribtest::onEntity(to, gcFaceIdAttrib_w::thinClosingEdgeId_ad).size(), 1u);
  double tol = 0;
  ASSERT_EQ(gcTolerAttrib_w::getTolerance(to, &tol), 1);
  EXPECT_DOUBLE_EQ(tol, 0.02);
  EXPECT_EQ(values(from, gcFaceIdAttrib_w::edgeId_ad), (U{5, 6}));  // sources stay
}

TEST_F(EdgeIdTest, SweptBodyFacesGetCompositeIdsInFaceOrder) {
  struct Case {
    bool cylinder;  // 3 faces, else a box's 6
    int total;
    std::vector<U> perFace;
    unsigned edgeEnds;
  } cases[] = {
      {true, 1, {{7}, {7001}, {7002}}, 7002},
      {true, 4, {{7, 7003}, {7001}, {7002}}, 7003},
      {true, 5, {{7, 7003, 7004}, {7001}, {7002}}, 7004},
      {false, 6, {{7}, {7001}, {7002}, {7003}, {7004}, {7005}}, 7005},
  };
  for (const Case& c : cases) {
    gcEdge_w* e = anEdge();
    e->assignId(7);
    // The value 70 serves as a counter: each labelling of a face brings another copy of it.
    gcPointerAttrib_w::makeAttribute(e, gcFaceIdAttrib_w::derivedEdgeId_ad,
                                     reinterpret_cast<void*>(std::uintptr_t{70}));
    const int body = solid(c.cylinder);
    e->propagateEdgeIds(gc_wrap<gcBody_w>(body), 0, nullptr, 0, c.total);
    const std::vector<int> faces = ask(body, true);
    // This has to stop the test on a mismatch, because perFace is indexed by face number in the
    // loop below.
    ASSERT_EQ(faces.size(), c.perFace.size());
    for (std::size_t i = 0; i < faces.size(); ++i) {
      gcTopEnt_w* f = gc_wrap<gcTopEnt_w>(faces[i]);
      EXPECT_EQ(values(f, gcFaceIdAttrib_w::fromEdgeId_ad), c.perFace[i]) << c.total << " " << i;
      // Derived ids go along once per labelling.
      EXPECT_EQ(values(f, gcFaceIdAttrib_w::fromDerivedEdgeId_ad).size(), c.perFace[i].size());
    }
    // The single value shows that the composite replaced the edge's id 7 and was not added behind
    // it.
    EXPECT_EQ(values(e, gcFaceIdAttrib_w::edgeId_ad), U{c.edgeEnds});
  }
}

TEST_F(EdgeIdTest, AnEdgeWithoutAnIdLabelsFurtherFacesOneTwoAndSoOn) {
  gcEdge_w* e = anEdge();
  gcPointerAttrib_w::makeAttribute(e, gcFaceIdAttrib_w::derivedEdgeId_ad,
                                   reinterpret_cast<void*>(std::uintptr_t{70}));
  const int body = solid(true);  // three faces
  e->propagateEdgeIds(gc_wrap<gcBody_w>(body), 0, nullptr, 0, 1);
  const std::vector<int> faces = ask(body, true);
  ASSERT_EQ(faces.size(), 3u);
  // A missing id counts as 0, so the composites are 0 * 1000 + 1 = 1 and 0 * 1000 + 2 = 2. The
  // first face would get 0 itself, which is no id, so nothing is put on it.
  const std::vector<U> want = {U{}, U{1}, U{2}};
  for (std::size_t i = 0; i < faces.size(); ++i) {
    gcTopEnt_w* f = gc_wrap<gcTopEnt_w>(faces[i]);
    EXPECT_EQ(values(f, gcFaceIdAttrib_w::fromEdgeId_ad), want[i]) << i;
    // The derived id does not depend on the edge having an id, so even the first face receives it.
    EXPECT_EQ(values(f, gcFaceIdAttrib_w::fromDerivedEdgeId_ad), U{70});
  }
  // The edge started without an id and ends with the last composite, 2.
  EXPECT_EQ(e->getId(), 2u);
}

TEST_F(EdgeIdTest, FaceCopiesSecondIdsAndTheParentSketchEntity) {
  gcEdge_w* e = anEdge();
  gcFace_w* face = gc_wrap<gcFace_w>(ask(solid(false), true)[0]);
  // The edge has no parent entity yet, so the face must come away without an attribute, not with a
  // null one.
  e->propagateParentEntAttribute(face);
  EXPECT_EQ(values(face, gcFaceIdAttrib_w::fromSketchEntPtr_ad), U{});
  // Only the address of host matters: the face must hand back the very same pointer.
  int host = 0;
  gcPointerAttrib_w::makeAttribute(e, gcPointerAttrib_w::parentSketEnt_ad, &host);
  e->propagateParentEntAttribute(face);
  auto ptrs = attribtest::onEntity(face, gcFaceIdAttrib_w::fromSketchEntPtr_ad);
  ASSERT_EQ(ptrs.size(), 1u);
  EXPECT_EQ(static_cast<gcPointerAttrib_w*>(ptrs[0])->getPointer(), &host);

  e->assignId(3);
  e->assignId(4);
  // The same two ids go to the face under fromEdgeId2_ad here and under fromEdgeId_ad by
  // propagateEdgeIds below. The kinds are separate, so neither call disturbs the other's values.
  e->propagateEdge2Ids(face);
  EXPECT_EQ(values(face, gcFaceIdAttrib_w::fromEdgeId2_ad), (U{3, 4}));
  e->propagateEdgeIds(face, 0, nullptr, 0);
  EXPECT_EQ(values(face, gcFaceIdAttrib_w::fromEdgeId_ad), (U{3, 4}));
}

TEST_F(EdgeIdTest, FaceGetsEachKindOfIdInTheEdgesOrderAmongManyOtherAttributes) {
  // More attributes than an edge usually has, their kinds interleaved, and
  // some of kinds no face takes.
  gcEdge_w* e = anEdge();
  gcFace_w* face = gc_wrap<gcFace_w>(ask(solid(false), true)[0]);
  auto value = [](std::uintptr_t v) { return reinterpret_cast<void*>(v); };
  int closing1[2] = {5, 6}, closing2[3] = {7, 8, 9};
  for (unsigned i = 0; i < 4; ++i) {
    e->assignId(10 + i);
    gcPointerAttrib_w::makeAttribute(e, gcFaceIdAttrib_w::derivedEdgeId_ad, value(20 + i));
    e->setTrackingId(30 + i);
  }
  gcPointerAttrib_w::makeAttribute(e, gcFaceIdAttrib_w::thinClosingEdgeId_ad, 2, closing1);
  // This id lands between the two closing arrays, so the order of each kind has to survive other
  // kinds standing in between.
  e->assignId(14);
  gcPointerAttrib_w::makeAttribute(e, gcFaceIdAttrib_w::thinClosingEdgeId_ad, 3, closing2);
  e->propagateEdgeIds(face, 1, nullptr, 0);
  EXPECT_EQ(values(face, gcFaceIdAttrib_w::fromEdgeId_ad), (U{10, 11, 12, 13, 14}));
  EXPECT_EQ(values(face, gcFaceIdAttrib_w::fromDerivedEdgeId_ad), (U{20, 21, 22, 23}));
  std::vector<std::vector<int>> closings;
  for (gcAttrib_w* a : attribtest::onEntity(face, gcFaceIdAttrib_w::fromThinClosingEdgeId_ad)) {
    int* v = nullptr;
    const int n = static_cast<gcPointerAttrib_w*>(a)->getIntValues(&v);
    // The values are copied out before the array is freed. The lengths 2 and 3 differ, so a
    // mixed-up count would be noticed as well as a wrong order.
    closings.emplace_back(v, v + n);
    gc_MemoryFree(v);
  }
  EXPECT_EQ(closings, (std::vector<std::vector<int>>{{5, 6}, {7, 8, 9}}));
  // Tracking values stay behind on the edge, and its ids reach the face only under the "from"
  // kinds, never as edgeId_ad.
  EXPECT_EQ(values(face, gcPointerAttrib_w::trackEdge_ad), U{});
  EXPECT_EQ(values(face, gcFaceIdAttrib_w::edgeId_ad), U{});
  // The edge keeps all of its own.
  EXPECT_EQ(values(e, gcFaceIdAttrib_w::edgeId_ad), (U{10, 11, 12, 13, 14}));
  EXPECT_EQ(values(e, gcPointerAttrib_w::trackEdge_ad), (U{30, 31, 32, 33}));
}

namespace {

// Reads the tolerance held by the kernel, as opposed to the attribute read by gcTolerAttrib_w. A
// call that does not end in KERR_ok gives 0.0, which the test below takes as "no tolerance set".
double kernelTolerance(gcEdge_w* e) {
  int tag = gc_tagOf(e), ifail = -1;
  double tol = 0.0;
  OUTLEN(&tag, &tol, &ifail);
  return ifail == KERR_ok ? tol : 0.0;
}

}  // namespace

TEST_F(EdgeIdTest, SketchToleranceMovesOntoTheEdgeAndItsPartnerAcrossTheFace) {
  // The side of a cylinder: two loops of one circle each, so the partner of
  // one circle is the other.
  const int body = solid(true);
  gcFace_w* side = nullptr;
  for (int f : ask(body, true)) {
    gcLoop_w** loops = nullptr;
    const int n = gc_wrap<gcFace_w>(f)->getLoops(&loops);
    // Only the count is needed to recognise the side, so the array is released before the count is
    // looked at.
    if (loops) gc_MemoryFree(loops);
    if (n == 2) side = gc_wrap<gcFace_w>(f);
  }
  ASSERT_NE(side, nullptr);
  gcLoop_w* first = side->getFirstLoop();
  gcEdge_w* e1 = first->getFirstCoEdge()->edge();
  gcEdge_w* e2 = first->getNextInFace()->getFirstCoEdge()->edge();
  double tol = 0;

  // Switched off, nothing moves.
  gcTolerAttrib_w::setTolerance(e1, 0.01);
  // The switch lives in the shared environment and outlasts the call, so it is set back to 1
  // below. Only EXPECT checks stand in between, so a failure there cannot skip the reset.
  gcEnvironment_c::get()->setPropergateSketchTol(0);
  e1->propagateEdgeIds(side, 1, nullptr, 0);
  EXPECT_EQ(gcTolerAttrib_w::getTolerance(e1, &tol), 1);
  EXPECT_EQ(kernelTolerance(e1), 0.0);
  gcEnvironment_c::get()->setPropergateSketchTol(1);

  // Without asking, nothing moves either.
  e1->propagateEdgeIds(side, 0, nullptr, 0);
  EXPECT_EQ(kernelTolerance(e1), 0.0);

  // Now both conditions hold: the switch is on and the second argument is 1. The tolerance then
  // moves from the attribute into the kernel, on this edge and its partner.
  e1->propagateEdgeIds(side, 1, nullptr, 0);
  EXPECT_EQ(gcTolerAttrib_w::getTolerance(e1, &tol), 0);  // the attribute is gone
  EXPECT_NEAR(kernelTolerance(e1), 0.01, 1e-15);
  EXPECT_NEAR(kernelTolerance(e2), 0.01, 1e-15);

  // An edge that is the first of neither loop has no partner: nothing changes.
  gcEdge_w* other = anEdge();
  gcTolerAttrib_w::setTolerance(other, 0.05);
  other->propagateEdgeIds(side, 1, nullptr, 0);
  EXPECT_EQ(gcTolerAttrib_w::getTolerance(other, &tol), 1);
  EXPECT_DOUBLE_EQ(tol, 0.05);
  EXPECT_EQ(kernelTolerance(other), 0.0);
}
