// Edge ids and tracking values on real edges, and their propagation to
// edges, faces and the faces of a swept body.
#include "attrib_test_support.h"

#include "session/gcEdgeIds_c.h"
#include "session/gcFaceIdAttrib_w.h"
#include "session/gcPointerAttrib_w.h"
#include "session/gcTolerAttrib_w.h"

#include <cstdint>

namespace {

// Puts ids and tracking values on edges of real kernel solids and checks what gcEdgeIds_c passes
// on to another edge, to a face or to the faces of a whole body. Most checks go through values(),
// which lists the attributes of one definition on an owner, oldest first, because several ids can
// sit on one edge and the first has a special role. Composite ids are id * 1000 + index. A body
// uses them to give each further face a new id, and the edge ends up holding the last one used.
class EdgeIdTest : public enginetest::EngineTest {};

// Makes a box or a cylinder at the origin. The failure code starts at -1, so a call that never
// sets it does not pass for success.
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

// Returns the faces or edges in the kernel's order, which the face order test relies on. The array
// is copied before it is freed.
std::vector<int> ask(int body, bool faces) {
  int n = 0;
  int* a = nullptr;
  EXPECT_EQ(faces ? PK_BODY_ask_faces(body, &n, &a) : PK_BODY_ask_edges(body, &n, &a), KERR_ok);
  std::vector<int> out(a, a + n);
  PK_MEMORY_free(a);
  return out;
}

// Each call makes a new box, so two edges from two calls belong to different bodies and share no
// faces.
gcTopEnt_w* anEdge(int i = 0) { return gc_wrap<gcTopEnt_w>(ask(solid(false), false)[i]); }

// The single values of def on the owner, in order.
std::vector<unsigned> values(gcTopEnt_w* owner, gcAttribDef_w* def) {
  std::vector<unsigned> out;
  // Ids are stored in the pointer field, so the pointer is cast back to a number. The cast to
  // unsigned drops the upper bits, which is harmless for the small ids used here but would not
  // suit real addresses.
  for (gcAttrib_w* a : attribtest::onEntity(owner, def))
    out.push_back(static_cast<unsigned>(reinterpret_cast<std::uintptr_t>(
        static_cast<gcPointerAttrib_w*>(a)->getPointer())));
  return out;
}

using U = std::vector<unsigned>;

}  // namespace

TEST_F(EdgeIdTest, IdsAreAddedReadAndRemovedOnlyWhenTheFirstMatches) {
  gcTopEnt_w* e = anEdge();
  // 0 means that the edge has no id.
  EXPECT_EQ(gcEdgeIds_c::getId(e), 0u);
  gcEdgeIds_c::assignId(e, 4);
  // 12 and 3 combine to 12 * 1000 + 3 = 12003, added after the plain 4.
  gcEdgeIds_c::assignCompId(e, 12, 3);
  EXPECT_EQ(values(e, gcFaceIdAttrib_w::edgeId_ad), (U{4, 12003}));
  gcEdgeIds_c::removeId(e, 12003);  // not the first: nothing
  EXPECT_EQ(values(e, gcFaceIdAttrib_w::edgeId_ad), (U{4, 12003}));
  // 4 is the first id, so it alone goes and 12003 moves up to be the one getId reads.
  gcEdgeIds_c::removeId(e, 4);
  EXPECT_EQ(gcEdgeIds_c::getId(e), 12003u);
}

TEST_F(EdgeIdTest, TrackingValuesAskedAndRemovedByTheFirst) {
  gcTopEnt_w* e = anEdge();
  EXPECT_EQ(gcEdgeIds_c::hasTrackingId(e, 0), 0);
  gcEdgeIds_c::setTrackingId(e, 8);
  gcEdgeIds_c::setTrackingId(e, 9);
  const struct {
    unsigned v;
    int has;
  } asks[] = {{0, 1}, {8, 1}, {9, 0}};
  // Asking for 0 means "any value at all", which is why it gave 0 on the bare edge and gives 1
  // now. Otherwise only the first value counts: 8 is found, 9 is not, although it is there.
  for (const auto& a : asks) EXPECT_EQ(gcEdgeIds_c::hasTrackingId(e, a.v), a.has) << a.v;
  EXPECT_EQ(gcEdgeIds_c::getTrackingId(e), 8u);
  gcEdgeIds_c::removeTrackingId(e, 9);
  EXPECT_EQ(values(e, gcPointerAttrib_w::trackEdge_ad), (U{8, 9}));
  // A match with the first value clears the 9 as well. This differs from removeId, which takes
  // away only the first.
  gcEdgeIds_c::removeTrackingId(e, 8);
  EXPECT_EQ(values(e, gcPointerAttrib_w::trackEdge_ad), U{});
}

TEST_F(EdgeIdTest, EdgeToEdgeCopiesEveryKindAndKeepsTheLargerTolerance) {
  gcTopEnt_w* from = anEdge(0);
  gcTopEnt_w* to = anEdge(1);
  gcEdgeIds_c::assignId(from, 5);
  gcEdgeIds_c::assignId(from, 6);
  gcPointerAttrib_w::makeAttribute(from, gcFaceIdAttrib_w::derivedEdgeId_ad,
                                   reinterpret_cast<void*>(std::uintptr_t{11}));
  int closing[2] = {21, 22}, source[3] = {31, 32, 33};
  gcPointerAttrib_w::makeAttribute(from, gcFaceIdAttrib_w::thinClosingEdgeId_ad, 2, closing);
  gcPointerAttrib_w::makeAttribute(from, gcFaceIdAttrib_w::edgeSource_ad, 3, source);
  gcTolerAttrib_w::setTolerance(from, 0.01);
  // The target starts with the larger tolerance, so a plain copy of 0.01 would show as a loss.
  gcTolerAttrib_w::setTolerance(to, 0.02);

  gcEdgeIds_c::propagateToEdge(from, to);
  // Both ids arrive in the order they had on the source.
  EXPECT_EQ(values(to, gcFaceIdAttrib_w::edgeId_ad), (U{5, 6}));
  EXPECT_EQ(values(to, gcFaceIdAttrib_w::derivedEdgeId_ad), U{11});
  auto arrays = attribtest::onEntity(to, gcFaceIdAttrib_w::edgeSource_ad);
  ASSERT_EQ(arrays.size(), 1u);
  int* got = nullptr;
  // The array belongs to the caller and is freed below. The last value is checked to show that all
  // three were copied, not just the first.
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
    // The number of labels is the larger of this total and the face count. With 3 faces, total 1
    // still gives 3 labels. Total 5 gives five: 7, 7001 and 7002 go one to each face, and the
    // extra 7003 and 7004 both go to the first face.
    int total;
    std::vector<U> perFace;
    // The one id left on the edge afterwards: the last label given, in place of the 7 it started
    // with.
    unsigned edgeEnds;
  } cases[] = {
      {true, 1, {{7}, {7001}, {7002}}, 7002},
      {true, 4, {{7, 7003}, {7001}, {7002}}, 7003},
      {true, 5, {{7, 7003, 7004}, {7001}, {7002}}, 7004},
      {false, 6, {{7}, {7001}, {7002}, {7003}, {7004}, {7005}}, 7005},
  };
  for (const Case& c : cases) {
    gcTopEnt_w* e = anEdge();
    gcEdgeIds_c::assignId(e, 7);
    gcPointerAttrib_w::makeAttribute(e, gcFaceIdAttrib_w::derivedEdgeId_ad,
                                     reinterpret_cast<void*>(std::uintptr_t{70}));
    const int body = solid(c.cylinder);
    gcEdgeIds_c::propagateToBody(e, gc_wrap<gcTopEnt_w>(body), c.total);
    const std::vector<int> faces = ask(body, true);
    ASSERT_EQ(faces.size(), c.perFace.size());
    for (std::size_t i = 0; i < faces.size(); ++i) {
      gcTopEnt_w* f = gc_wrap<gcTopEnt_w>(faces[i]);
      EXPECT_EQ(values(f, gcFaceIdAttrib_w::fromEdgeId_ad), c.perFace[i]) << c.total << " " << i;
      // Derived ids go along once per labelling.
      EXPECT_EQ(values(f, gcFaceIdAttrib_w::fromDerivedEdgeId_ad).size(), c.perFace[i].size());
    }
    EXPECT_EQ(values(e, gcFaceIdAttrib_w::edgeId_ad), U{c.edgeEnds});
  }
}

TEST_F(EdgeIdTest, AnEdgeWithoutAnIdLabelsNoFurtherFace) {
  gcTopEnt_w* e = anEdge();
  gcPointerAttrib_w::makeAttribute(e, gcFaceIdAttrib_w::derivedEdgeId_ad,
                                   reinterpret_cast<void*>(std::uintptr_t{70}));
  const int body = solid(true);
  gcEdgeIds_c::propagateToBody(e, gc_wrap<gcTopEnt_w>(body), 1);
  // Without an edge id there is nothing to build composite ids from, yet the derived id 70 still
  // reaches each face once.
  for (int f : ask(body, true)) {
    EXPECT_EQ(values(gc_wrap<gcTopEnt_w>(f), gcFaceIdAttrib_w::fromEdgeId_ad), U{});
    EXPECT_EQ(values(gc_wrap<gcTopEnt_w>(f), gcFaceIdAttrib_w::fromDerivedEdgeId_ad), U{70});
  }
  // The labelling must not invent an id for the edge either.
  EXPECT_EQ(gcEdgeIds_c::getId(e), 0u);
}

TEST_F(EdgeIdTest, FaceCopiesSecondIdsAndTheParentSketchEntity) {
  gcTopEnt_w* e = anEdge();
  gcTopEnt_w* face = gc_wrap<gcTopEnt_w>(ask(solid(false), true)[0]);
  // The edge has no sketch entity yet, so the call must leave the face without an attribute, not
  // with a null pointer.
  gcEdgeIds_c::propagateParentEntAttribute(e, face);
  EXPECT_EQ(values(face, gcFaceIdAttrib_w::fromSketchEntPtr_ad), U{});
  int host = 0;
  gcPointerAttrib_w::makeAttribute(e, gcPointerAttrib_w::parentSketEnt_ad, &host);
  gcEdgeIds_c::propagateParentEntAttribute(e, face);
  auto ptrs = attribtest::onEntity(face, gcFaceIdAttrib_w::fromSketchEntPtr_ad);
  ASSERT_EQ(ptrs.size(), 1u);
  EXPECT_EQ(static_cast<gcPointerAttrib_w*>(ptrs[0])->getPointer(), &host);

  gcEdgeIds_c::assignId(e, 3);
  gcEdgeIds_c::assignId(e, 4);
  // These ids go to a definition of their own, so the later propagateToFace fills fromEdgeId_ad
  // without mixing with them.
  gcEdgeIds_c::propagateEdge2Ids(e, face);
  EXPECT_EQ(values(face, gcFaceIdAttrib_w::fromEdgeId2_ad), (U{3, 4}));
  gcEdgeIds_c::propagateToFace(e, face);
  EXPECT_EQ(values(face, gcFaceIdAttrib_w::fromEdgeId_ad), (U{3, 4}));
}
