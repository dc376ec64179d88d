// Face checks: the options each member passes to the kernel's check, sound
// faces of real solids, and how the fault tokens are read.
#include <cmath>
#include <vector>
#include "kernel/api/nox_test_hooks.h"

#include "brep/gcFace_w.h"
#include "kernel/api/nox_kernel.h"
#include "platform/mgPoint_c.h"
#include "platform/mgVector_c.h"
#include "session/gcEntityList_c.h"
#include "session/gcEnvironment_c.h"
#include "session/gcIntList_c.h"
#include "session/engine_test_support.h"
#include "topology_test_support.h"

using namespace wrtest;
using namespace toptest;

namespace {

class FaceCheckTest : public enginetest::EngineTest {};

std::vector<int> lastOptions() {
  int opts[16] = {0};
  const int n = NOXK_last_check_options(opts, 16);
  return std::vector<int>(opts, opts + n);
}

}  // namespace

TEST_F(FaceCheckTest, ShortenedChecksTakeTheLeadingOptions) {
  const int box = makeBox();
  gcFace_w* f = gc_wrap<gcFace_w>(facesOf(box)[0]);
  const std::vector<int> all = {16602, 16610, 16611, 16603, 16604, 16605, 16606, 16607};
  struct Case {
    int options;
    std::vector<int> passed;
  };
  const Case cases[] = {{3, {16602, 16610, 16611}}, {1, {16602}}, {8, all}, {9, all}, {-1, all},
                        {0, all}};
  for (const Case& c : cases) {
    gcIntList_c faults;
    gcEntityList_c entities;
    EXPECT_EQ(f->check(&faults, &entities, c.options), 0);
    EXPECT_EQ(lastOptions(), c.passed) << c.options;
    EXPECT_EQ(faults.count(), 0);
  }
  EXPECT_EQ(f->check(), 0);
}

TEST_F(FaceCheckTest, SoundFacesPassEveryCheck) {
  for (int body : {makeBox(), makeCylinder()}) {
    for (int tag : facesOf(body)) {
      gcFace_w* f = gc_wrap<gcFace_w>(tag);
      EXPECT_EQ(f->isBadLoopOrSelfIntersect(), 0);
      EXPECT_EQ(f->isSelfIntersecting(), 0);
      EXPECT_EQ(lastOptions(), (std::vector<int>{16602, 16605}));
      EXPECT_EQ(f->isVtxOnFace(), 1);
      EXPECT_EQ(lastOptions(), std::vector<int>{16604});
    }
  }
}

TEST_F(FaceCheckTest, BodyCheckingAddsTheCrossingTest) {
  gcFace_w* f = gc_wrap<gcFace_w>(facesOf(makeBox())[0]);
  gcEnvironment_c* env = gcEnvironment_c::get();
  const int was = env->getBodyCheckingOn();
  for (int on : {0, 1}) {
    env->setBodyCheckingOn(on);
    EXPECT_EQ(f->isBadLoopOrSelfIntersect(), 0);
    EXPECT_EQ(lastOptions(), on ? (std::vector<int>{16602, 16606, 16605})
                                : (std::vector<int>{16602, 16606}));
  }
  env->setBodyCheckingOn(was);
}

TEST_F(FaceCheckTest, FaultsAreReadByTheirTokens) {
  const int face = facesOf(makeBox())[0];
  gcFace_w* f = gc_wrap<gcFace_w>(face);
  // A loop fault is a fault for the loop test, not for the vertex test.
  const int loopFault = FAULT_loops_crossing, vertexFault = FAULT_vertex_off_face;
  NOXK_inject_check_faults(1, &loopFault, &face);
  EXPECT_EQ(f->isBadLoopOrSelfIntersect(), 1);
  NOXK_inject_check_faults(1, &loopFault, &face);
  EXPECT_EQ(f->isVtxOnFace(), 1);
  NOXK_inject_check_faults(1, &vertexFault, &face);
  EXPECT_EQ(f->isVtxOnFace(), 0);
  NOXK_inject_check_faults(1, &loopFault, &face);
  gcIntList_c faults;
  gcEntityList_c entities;
  EXPECT_EQ(f->check(&faults, &entities, 0), 1);
  ASSERT_EQ(faults.count(), 1);
  EXPECT_EQ(faults.getAt(0), loopFault);
  ASSERT_EQ(entities.count(), 1);
  EXPECT_EQ(gc_tagOf(entities.getAt(0)), face);
}

namespace {

std::vector<gcFace_w*> facesOfBody(int body) {
  int n = 0;
  int* tags = nullptr;
  EXPECT_EQ(PK_BODY_ask_faces(body, &n, &tags), KERR_ok);
  std::vector<gcFace_w*> out;
  for (int i = 0; i < n; ++i) out.push_back(gc_wrap<gcFace_w>(tags[i]));
  PK_MEMORY_free(tags);
  return out;
}

int boxSolid(double z0, double height) {
  const double base[3] = {0, 0, z0}, axis[3] = {0, 0, 1};
  double w = 10, d = 20;
  int body = 0, ifail = -1;
  CRBXSO(base, axis, &w, &d, &height, &body, &ifail);
  EXPECT_EQ(ifail, KERR_ok);
  return body;
}

gcFace_w* planarFaceAtZ(int body, double z) {
  for (gcFace_w* f : facesOfBody(body)) {
    if (!f->isPlanar()) continue;
    mgVector_c n = f->normal();
    mgPoint_c p = f->anyPointOn();
    if (std::fabs(std::fabs(n.z()) - 1.0) < 1e-9 && std::fabs(p.z() - z) < 1e-9) return f;
  }
  return nullptr;
}

}  // namespace

TEST_F(FaceCheckTest, PairsAreInconsistentWhenTheyMeetInsideAFace) {
  const int box = boxSolid(0, 30);
  gcFace_w* top = planarFaceAtZ(box, 30);
  gcFace_w* bottom = planarFaceAtZ(box, 0);
  ASSERT_NE(top, nullptr);
  ASSERT_NE(bottom, nullptr);
  // Neighbours share an edge; opposite faces do not meet at all.
  for (gcFace_w* f : facesOfBody(gc_tagOf(top->getBody())))
    if (f != top) {
      EXPECT_EQ(top->isInconsistent(f), 0);
    }
  EXPECT_EQ(top->isInconsistent(bottom), 0);
  // A cylinder standing through the top face crosses it in a circle.
  const double base[3] = {0, 0, -5}, axis[3] = {0, 0, 1};
  double r = 1, h = 50;
  int cyl = 0, ifail = -1;
  CRCYSO(base, axis, &r, &h, &cyl, &ifail);
  ASSERT_EQ(ifail, KERR_ok);
  gcFace_w* side = nullptr;
  for (gcFace_w* f : facesOfBody(cyl))
    if (f->isCylindrical()) side = f;
  ASSERT_NE(side, nullptr);
  EXPECT_EQ(top->isInconsistent(side), 1);
  EXPECT_EQ(side->isInconsistent(top), 1);
  // The bottom face of a box standing on the top one touches it inside its
  // area: the faces overlap.
  const int above = boxSolid(30, 5);
  gcFace_w* foot = planarFaceAtZ(above, 30);
  ASSERT_NE(foot, nullptr);
  EXPECT_EQ(top->isInconsistent(foot), 1);
  // One face against itself is no pair.
  EXPECT_EQ(top->isInconsistent(top), 0);
  EXPECT_EQ(top->isInconsistent(nullptr), 0);
}

// Faces that really have the faults, not faults handed to the check: the
// face check reports each on the face at fault, and the member that looks
// for it finds it.
TEST_F(FaceCheckTest, FacesBuiltWithBadLoopsAreReportedByTheFaceCheck) {
  struct Case {
    const char* name;
    int fault;
  } cases[] = {{"a bow-tie face", FAULT_loop_self_crossing},
               {"a hole reaching out of its face", FAULT_loops_crossing}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int sheet = 0;
    ASSERT_EQ(NOXK_test_make_faulty_body(c.fault, &sheet), KERR_ok);
    gcFace_w* f = gc_wrap<gcFace_w>(facesOf(sheet)[0]);
    gcIntList_c faults;
    gcEntityList_c entities;
    EXPECT_GE(f->check(&faults, &entities, 0), 1);
    ASSERT_EQ(faults.count(), entities.count());
    bool found = false;
    for (int i = 0; i < faults.count(); ++i)
      if (faults.getAt(i) == c.fault && gc_tagOf(entities.getAt(i)) == gc_tagOf(f)) found = true;
    EXPECT_TRUE(found);
    EXPECT_EQ(f->check(), 1);
  }
  int holeOut = 0;
  ASSERT_EQ(NOXK_test_make_faulty_body(FAULT_loops_crossing, &holeOut), KERR_ok);
  EXPECT_EQ(gc_wrap<gcFace_w>(facesOf(holeOut)[0])->isBadLoopOrSelfIntersect(), 1);
  // The narrow self-intersection test sees a bow tie too.
  int bowTie = 0;
  ASSERT_EQ(NOXK_test_make_faulty_body(FAULT_loop_self_crossing, &bowTie), KERR_ok);
  EXPECT_EQ(gc_wrap<gcFace_w>(facesOf(bowTie)[0])->isSelfIntersecting(), 1);
  // A corner moved off its faces: the three faces round it fail the vertex
  // test, the three away from it pass.
  int moved = 0;
  ASSERT_EQ(NOXK_test_make_faulty_body(FAULT_vertex_off_face, &moved), KERR_ok);
  int off = 0, on = 0;
  const std::vector<int> movedFaces = facesOf(moved);
  for (int tag : movedFaces) (gc_wrap<gcFace_w>(tag)->isVtxOnFace() ? on : off)++;
  EXPECT_EQ(off, 3);
  EXPECT_EQ(on, 3);
}
