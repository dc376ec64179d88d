// The Boolean driver on real bodies: messages, survivors, volumes, and the
// identities the host relies on after unite, subtract and intersect.
#include <functional>
#include "kernel/api/nox_test_hooks.h"
#include <string>

#include "boolean_test_support.h"
#include "brep/brepUtil/gcBodyBoolean.h"
#include "brep/brepUtil/gcBoolHelper_c.h"
#include "brep/gcEdge_w.h"
#include "brep/gcFace_w.h"
#include "session/gcAttrib_w.h"
#include "session/gcEntityList_c.h"
#include "session/gcEnvironment_c.h"
#include "session/gcFaceIdAttrib_w.h"
#include "session/gcPointerAttrib_w.h"
#include "session/gcFaceIdentity.h"
#include "session/gcSurfaceIdRep_c.h"

using namespace booltest;

namespace {

class BooleanDriverTest : public enginetest::EngineTest {};

enum class Op { unite, uniteMany, uniteNonManifold, subtract, subtractMany, intersect };

struct Case {
  const char* name;
  Op op;
  std::function<gcBody_w*()> target;
  std::function<std::vector<gcBody_w*>()> tools;
  bool largest;
  int deleteTarget;
  unsigned msg;
  utSeverity_e severity;
  int count;          // -1: the member gives none
  double volume;      // of the kept body; < 0 when nothing is kept
  bool targetAlive;
  int survivors;      // live bodies among target, tools and the kept one afterwards
};

const double kHole = kPi * 1.0 * 1.0 * 10.0;  // a cylinder of radius 1 through a 10 box

std::vector<gcBody_w*> one(gcBody_w* b) { return {b}; }

}  // namespace

// Cases that differ only in data. A bar of 20 x 2 x 2 (x in [-10, 10]) cut by
// a slab at x in [3.5, 4.5] leaves 13.5 x 4 = 54 on the left, 5.5 x 4 = 22 on
// the right.
TEST_F(BooleanDriverTest, TableOfOperationsGivesMessagesSurvivorsAndVolumes) {
  const std::vector<Case> cases = {
      {"unite overlapping boxes", Op::unite, [] { return box(10, 10, 10); },
       [] { return one(box(10, 10, 10, 5, 0, 0)); }, false, 1, 0, utSeverityNone, 1, 1500, true, 1},
      {"unite disjoint boxes keeps the target only", Op::unite, [] { return box(10, 10, 10); },
       [] { return one(box(2, 2, 2, 50, 0, 0)); }, false, 1, 0, utSeverityNone, 2, 1000, true, 1},
      {"unite many", Op::uniteMany, [] { return box(10, 10, 10); },
       [] { return std::vector<gcBody_w*>{box(10, 10, 10, 5, 0, 0), box(10, 10, 10, 0, 5, 0)}; },
       false, 1, 0, utSeverityNone, 1, 2000, true, 1},
      {"unite non-manifold", Op::uniteNonManifold, [] { return box(10, 10, 10); },
       [] { return one(box(10, 10, 10, 5, 0, 0)); }, false, 1, 0, utSeverityNone, 1, 1500, true, 1},
      {"subtract a through cylinder", Op::subtract, [] { return box(10, 10, 10); },
       [] { return one(cylinder(1, 10)); }, true, 1, 0, utSeverityNone, 1, 1000 - kHole, true, 1},
      {"subtract that misses", Op::subtract, [] { return box(10, 10, 10); },
       [] { return one(cylinder(1, 2, 40, 0, 0)); }, false, 1, 11836, utSeverityFailure, 1, 1000,
       true, 1},
      {"subtract two tools, one missing", Op::subtractMany, [] { return box(10, 10, 10); },
       [] { return std::vector<gcBody_w*>{cylinder(1, 10), cylinder(1, 2, 40, 0, 0)}; }, false, 1,
       11837, utSeverityWarning, -1, 1000 - kHole, true, 1},
      {"subtract many through cylinders", Op::subtractMany, [] { return box(10, 10, 10); },
       [] { return std::vector<gcBody_w*>{cylinder(1, 10, -3), cylinder(1, 10, 3)}; }, false, 1, 0,
       utSeverityNone, -1, 1000 - 2 * kHole, true, 1},
      {"largest keeps the bigger piece of a cut bar", Op::subtract, [] { return box(20, 2, 2); },
       [] { return one(box(1, 4, 4, 4, 0, -1)); }, true, 1, 0, utSeverityNone, 2, 54, true, 1},
      {"largest keeps the bigger piece when it is not the target's", Op::subtract,
       [] { return box(20, 2, 2); }, [] { return one(box(1, 4, 4, -4, 0, -1)); }, true, 1, 0,
       utSeverityNone, 2, 54, false, 1},
      {"subtract many sparing the target", Op::subtractMany, [] { return box(20, 2, 2); },
       [] { return one(box(1, 4, 4, -4, 0, -1)); }, true, 0, 0, utSeverityNone, -1, 54, true, 2},
      {"intersect overlapping boxes", Op::intersect, [] { return box(10, 10, 10); },
       [] { return one(box(10, 10, 10, 5, 5, 5)); }, false, 1, 0, utSeverityNone, -1, 125, true,
       1},
      {"intersect disjoint boxes leaves nothing", Op::intersect, [] { return box(10, 10, 10); },
       [] { return one(box(2, 2, 2, 50, 0, 0)); }, false, 1, 10332, utSeverityFailure, -1, -1,
       false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    gcBody_w* target = c.target();
    std::vector<gcBody_w*> tools = c.tools();
    gcEntityList_c list;
    for (gcBody_w* t : tools) list.add(t);
    int count = -1;
    gcBody_w* largest = nullptr;
    gcBody_w** largestOut = c.largest ? &largest : nullptr;
    utStatus_c st;
    switch (c.op) {
      case Op::unite: st = target->unite(tools[0], &count, 1); break;
      case Op::uniteMany: st = target->uniteMany(&list, &count, 1); break;
      case Op::uniteNonManifold: st = target->uniteNonManifold(tools[0], &count); break;
      case Op::subtract: st = target->subtract(tools[0], &count, largestOut); break;
      case Op::subtractMany: st = target->subtractMany(&list, largestOut, 0, c.deleteTarget); break;
      case Op::intersect: st = target->intersect(tools[0], 1); break;
    }
    EXPECT_EQ(st.getMsgId(), c.msg);
    EXPECT_EQ(st.getSeverity(), c.severity);
    if (c.count >= 0) {
      EXPECT_EQ(count, c.count);
    }
    EXPECT_EQ(alive(target), c.targetAlive);
    gcBody_w* kept = c.largest ? largest : target;
    int survivors = alive(target) ? 1 : 0;
    for (gcBody_w* t : tools) EXPECT_FALSE(alive(t));
    if (kept != target && alive(kept)) ++survivors;
    EXPECT_EQ(survivors, c.survivors);
    if (c.volume >= 0) {
      ASSERT_TRUE(alive(kept));
      EXPECT_NEAR(volumeOf(kept), c.volume, 1e-9 * c.volume);
      EXPECT_EQ(faultOf(kept), 0);
    }
    if (alive(target)) target->destroy(0);
    if (kept != target && alive(kept)) kept->destroy(0);
  }
}

// The target keeps its tag, and its untouched faces keep their tags and
// attributes; the faces a cut splits carry the attributes on every piece.
TEST_F(BooleanDriverTest, SubtractKeepsUntouchedIdentitiesAndCopiesThemOntoSplitPieces) {
  gcBody_w* target = box(10, 10, 10);
  auto faceWhere = [&](auto test) {
    for (int f : facesOf(target))
      if (test(boxOf(f))) return f;
    return 0;
  };
  const int top = faceWhere([](const std::vector<double>& b) { return b[2] > 9.999; });
  const int bottom = faceWhere([](const std::vector<double>& b) { return b[5] < 1e-9; });
  ASSERT_NE(top, 0);
  ASSERT_NE(bottom, 0);
  gcFace_w* topFace = gc_wrap<gcFace_w>(top);
  gcFace_w* bottomFace = gc_wrap<gcFace_w>(bottom);
  topFace->setTrackingId(7);
  bottomFace->setTrackingId(9);
  const int bottomEdge = [&] {
    for (int e : edgesOf(target))
      if (boxOf(e)[5] < 1e-9) return e;
    return 0;
  }();
  gc_wrap<gcEdge_w>(bottomEdge)->setTrackingId(11);
  int bottomId = 0, edgeId = 0;
  ASSERT_EQ(PK_ENTITY_ask_identifier(bottom, &bottomId), KERR_ok);
  ASSERT_EQ(PK_ENTITY_ask_identifier(bottomEdge, &edgeId), KERR_ok);
  // A slot across the top splits the top face in two and leaves the bottom.
  gcBody_w* slot = box(2, 20, 2, 0, 0, 9);
  int count = 0;
  const utStatus_c st = target->subtract(slot, &count, nullptr);
  ASSERT_TRUE(st.isEmpty());
  EXPECT_EQ(count, 1);
  EXPECT_TRUE(alive(target));
  EXPECT_NEAR(volumeOf(target), 1000 - 2 * 10 * 1, 1e-9 * 1000);
  EXPECT_TRUE(alive(bottomFace));
  EXPECT_EQ(bottomFace->getTrackingId(), 9u);
  EXPECT_TRUE(alive(gc_wrap<gcEdge_w>(bottomEdge)));
  EXPECT_EQ(gc_wrap<gcEdge_w>(bottomEdge)->getTrackingId(), 11u);
  int id = 0;
  EXPECT_EQ(PK_ENTITY_ask_identifier(bottom, &id), KERR_ok);
  EXPECT_EQ(id, bottomId);
  EXPECT_EQ(PK_ENTITY_ask_identifier(bottomEdge, &id), KERR_ok);
  EXPECT_EQ(id, edgeId);
  EXPECT_EQ(target->getEntFromId(bottomId, 5004), gc_wrap<gcEnt_w>(bottom));
  int pieces = 0;
  for (int f : facesOf(target))
    if (gc_wrap<gcFace_w>(f)->getTrackingId() == 7u) {
      ++pieces;
      EXPECT_GT(boxOf(f)[2], 9.999);
    }
  EXPECT_EQ(pieces, 2);
  EXPECT_TRUE(alive(topFace));
  target->destroy(0);
}

// With the match-bodies switch on, a tool edge's "SOURCEEDGE_ID" naming a
// target edge makes a match; the tools lose their source attributes, the
// target keeps its own, and the unite of the boxes built face to face is one
// clean block.
TEST_F(BooleanDriverTest, SourceEdgeMatchesUniteBoxesBuiltAgainstEachOther) {
  gcBody_w* target = box(10, 10, 10);
  gcBody_w* tool = box(10, 10, 10, 10, 0, 0);
  int kept = 0;
  for (int a : edgesOf(target)) {
    const std::vector<double> ba = boxOf(a);
    if (kept == 0 && std::abs(ba[3] + 5) < 1e-9) {
      // An edge of the target's far side, which the unite leaves alone.
      int values[3] = {1, 1, 0};
      gcPointerAttrib_w::makeAttribute(gc_wrap<gcTopEnt_w>(a), gcFaceIdAttrib_w::edgeSource_ad, 3,
                                       values);
      kept = a;
    }
    if (std::abs(ba[0] - 5) > 1e-9 || std::abs(ba[3] - 5) > 1e-9) continue;
    int id = 0;
    ASSERT_EQ(PK_ENTITY_ask_identifier(a, &id), KERR_ok);
    for (int b : edgesOf(tool))
      if (boxOf(b) == ba) {
        int values[3] = {id, 1, 0};
        ASSERT_NE(gcPointerAttrib_w::makeAttribute(gc_wrap<gcTopEnt_w>(b),
                                                   gcFaceIdAttrib_w::edgeSource_ad, 3, values),
                  nullptr);
      }
  }
  ASSERT_NE(kept, 0);
  gcDoMatchRegion_c on(1);
  int count = 0;
  NOXK_reset_call_counts();
  const utStatus_c st = target->unite(tool, &count, 1);
  ASSERT_TRUE(st.isEmpty());
  EXPECT_EQ(NOXK_call_count("PK_BODY_boolean"), 1);
  EXPECT_EQ(count, 1);
  EXPECT_NEAR(volumeOf(target), 2000, 2000 * 1e-9);
  EXPECT_EQ(faultOf(target), 0);
  EXPECT_EQ(static_cast<int>(facesOf(target).size()), 6);
  int sources = 0;
  for (int e : edgesOf(target))
    if (gcAttrib_w::getFromEntity(gc_wrap<gcTopEnt_w>(e), gcFaceIdAttrib_w::edgeSource_ad)) {
      ++sources;
      EXPECT_EQ(e, kept);
    }
  EXPECT_EQ(sources, 1);
  target->destroy(0);
}

// The helper's matches: kinds 1 to 3 become tokens 18250..18252 with a
// tolerance of at least 2e-6 and each edge's own; other kinds are dropped,
// for edges before the pair is made, for faces by addMatch.
TEST_F(BooleanDriverTest, MatchEdgeSourcesMakesRecordsOfKnownKindsOnly) {
  gcBody_w* target = box(10, 10, 10);
  gcBody_w* tool = box(10, 10, 10, 10, 0, 0);
  const std::vector<int> te = edgesOf(target), oe = edgesOf(tool), of = facesOf(tool);
  int ids[4];
  for (int i = 0; i < 4; ++i) ASSERT_EQ(PK_ENTITY_ask_identifier(te[i], &ids[i]), KERR_ok);
  auto source = [](int owner, int id, int kind) {
    int values[3] = {id, kind, 0};
    gcPointerAttrib_w::makeAttribute(gc_wrap<gcTopEnt_w>(owner), gcFaceIdAttrib_w::edgeSource_ad,
                                     3, values);
  };
  source(oe[0], ids[0], 1);
  source(oe[1], ids[1], 2);
  source(oe[2], ids[2], 8);
  source(of[0], ids[3], 3);
  source(of[1], ids[3], 8);
  source(oe[3], 999999, 1);  // names no target edge
  double loose = 0;
  gc_wrap<gcEdge_w>(oe[1])->setTol(1e-5, nullptr, nullptr);
  gc_wrap<gcEdge_w>(oe[1])->getTol(&loose);
  gcBoolHelper_c helper;
  gcTopEnt_w* tools[1] = {tool};
  ASSERT_EQ(helper.matchEdgeSources(target, tools, 1, 1), 3);
  const gcBoolMatch_s* m = helper.matchAt(0);
  EXPECT_EQ(m->version, 1);
  EXPECT_EQ(m->entityA, te[0]);
  EXPECT_EQ(m->entityB, oe[0]);
  EXPECT_EQ(m->token, 18250);
  EXPECT_GE(m->tolerance, 2e-6);
  m = helper.matchAt(1);
  EXPECT_EQ(m->token, 18251);
  EXPECT_GE(m->tolerance, loose);
  EXPECT_GE(loose, 1e-5);
  m = helper.matchAt(2);
  EXPECT_EQ(m->token, 18252);
  EXPECT_EQ(m->entityB, of[0]);
  gcBody_w* bodies[1] = {tool};
  gcBoolHelper_c::destroyMatchAttrib(bodies, 1);
  for (int e : edgesOf(tool))
    EXPECT_EQ(gcAttrib_w::getFromEntity(gc_wrap<gcTopEnt_w>(e), gcFaceIdAttrib_w::edgeSource_ad),
              nullptr);
  EXPECT_EQ(gcBoolHelper_c::hasMatchAttrib(tool), 0);
  target->destroy(0);
  tool->destroy(0);
}

TEST_F(BooleanDriverTest, FailureCodesMapToMessagesBySeverity) {
  struct Row {
    int code, results, function;
    unsigned msg;
    utSeverity_e severity;
  };
  const Row rows[] = {
      {0, 1, 15903, 0, utSeverityNone},          {0, 0, 15903, 10332, utSeverityFailure},
      {547, 0, 15903, 10330, utSeverityKernelFault}, {549, 0, 15903, 10472, utSeverityFailure},
      {900, 0, 15903, 10472, utSeverityFailure},  {1071, 0, 15903, 10472, utSeverityFailure},
      {5060, 0, 15903, 10472, utSeverityFailure}, {1040, 0, 15903, 10354, utSeverityKernelFault},
      {1058, 0, 15903, 10354, utSeverityKernelFault}, {1067, 0, 15902, 11836, utSeverityFailure},
      {5072, 0, 15902, 11836, utSeverityFailure}, {1067, 0, 15903, 10352, utSeverityFailure},
      {5072, 0, 15901, 10352, utSeverityFailure}, {904, 0, 15903, 10472, utSeverityFailure},
  };
  gcBody_w* target = box(1, 1, 1);
  for (const Row& r : rows) {
    SCOPED_TRACE(r.code);
    gcBoolHelper_c helper;
    // The function a Boolean stored decides the 1067/5072 row: set it by a
    // real call that the kernel refuses (no tools).
    int n = 0;
    gcBody_w** out = nullptr;
    helper.doBodyBoolean(r.function, target, 0, nullptr, &n, &out);
    EXPECT_EQ(helper.getFunction(), r.function);
    const utStatus_c st = helper.mapBooleanError(r.code, r.results);
    EXPECT_EQ(st.getMsgId(), r.msg);
    EXPECT_EQ(st.getSeverity(), r.severity);
  }
  EXPECT_TRUE(alive(target));
  target->destroy(0);
}

// Face Booleans through the helper: the two blocks sharing a face become
// one; faces that do not meet give 10352 (the bodies do not interact).
TEST_F(BooleanDriverTest, FaceBooleanGluesTwoBlocksAlongTheirCommonFace) {
  gcBody_w* target = box(10, 10, 10);
  gcBody_w* tool = box(10, 10, 10, 10, 0, 0);
  auto faceAtX = [](gcBody_w* b, double x) {
    for (int f : facesOf(b)) {
      const std::vector<double> bb = boxOf(f);
      if (std::abs(bb[0] - x) < 1e-9 && std::abs(bb[3] - x) < 1e-9) return f;
    }
    return 0;
  };
  suPtrArray a, b;
  a.Add(gc_wrap<void>(faceAtX(target, 5)));
  b.Add(gc_wrap<void>(faceAtX(tool, 15)));
  int n = -1;
  gcBody_w** results = nullptr;
  {
    gcBoolHelper_c helper;
    const utStatus_c st = helper.doFaceBoolean(15903, a, b, &n, &results);
    EXPECT_EQ(st.getMsgId(), 10352u);
    EXPECT_EQ(n, 0);
  }
  b.SetAt(0, gc_wrap<void>(faceAtX(tool, 5)));
  gcBoolHelper_c helper;
  const utStatus_c st = helper.doFaceBoolean(15903, a, b, &n, &results);
  ASSERT_TRUE(st.isEmpty());
  ASSERT_EQ(n, 1);
  EXPECT_EQ(results[0], target);
  gc_MemoryFree(results);
  EXPECT_NEAR(volumeOf(target), 2000, 2000 * 1e-9);
  EXPECT_EQ(static_cast<int>(facesOf(target).size()), 6);
  target->destroy(0);
}

TEST_F(BooleanDriverTest, NonManifoldUniteRestoresParameterEighteen) {
  int param = 18, value = 5, ifail = -1;
  const double real = 0;
  SEINTP(&param, &value, &real, &ifail);
  ASSERT_EQ(ifail, KERR_ok);
  gcBody_w* target = box(10, 10, 10);
  int count = 0;
  EXPECT_TRUE(target->uniteNonManifold(box(10, 10, 10, 5, 0, 0), &count).isEmpty());
  EXPECT_EQ(NOXK_call_count("BOPBYS"), 1);
  EXPECT_EQ(enginetest::kernelParameter(18), 5);
  target->destroy(0);
}

TEST_F(BooleanDriverTest, HelperSwitchesGeneralTopologyOffAndMatchRegionRestores) {
  {
    gcBoolHelper_c helper;
    helper.setBoolOptions(1, gcBoolHelper_c::gcFenceNone, 1, 0, 0);
    PK_LOGICAL_t on = 0;
    PK_SESSION_ask_general_topology(&on);
    EXPECT_EQ(on, 1);
  }
  PK_LOGICAL_t on = 1;
  PK_SESSION_ask_general_topology(&on);
  EXPECT_EQ(on, 0);
  gcEnvironment_c::get()->setMatchBodies(0);
  {
    gcDoMatchRegion_c scope(1);
    EXPECT_EQ(gcEnvironment_c::get()->getMatchBodies(), 1);
    gcDoMatchRegion_c inner(0);
    EXPECT_EQ(gcEnvironment_c::get()->getMatchBodies(), 1);
  }
  EXPECT_EQ(gcEnvironment_c::get()->getMatchBodies(), 0);
}

TEST_F(BooleanDriverTest, TokenNames) {
  const std::pair<int, const char*> names[] = {{15901, "BOOPIN"}, {15902, "BOOPSU"},
                                               {15903, "BOOPUN"}, {15907, "BOOPME"},
                                               {15909, "BOOPTS"}, {15904, "unknow token"}};
  for (const auto& n : names) EXPECT_EQ(std::string(gc_booleanTokenName(n.first)), n.second);
}

// Dead and null tools are refused with a message, never a crash, and the
// target stays as it was.
TEST_F(BooleanDriverTest, NullOrDeadToolFailsAndKeepsTheTarget) {
  gcBody_w* target = box(10, 10, 10);
  gcBody_w* dead = box(1, 1, 1);
  dead->destroy(0);
  int count = -1;
  EXPECT_EQ(target->unite(dead, &count, 1).getMsgId(), 10472u);
  EXPECT_EQ(target->subtract(nullptr, &count, nullptr).getMsgId(), 10472u);
  EXPECT_EQ(count, 0);
  EXPECT_NEAR(volumeOf(target), 1000, 1e-9 * 1000);
  target->destroy(0);
}

// The piece a subtraction discards goes without touching the host's
// identity objects: its identities are the kernel's copies of the kept
// piece's, which hold no references of their own.
TEST_F(BooleanDriverTest, DiscardedPieceReleasesNoHostIdentity) {
  gcBody_w* bar = box(20, 2, 2);
  gcSurfaceIdRep_c* rep = new gcSurfaceIdRep_c();
  rep->refCount = 1;
  for (int f : facesOf(bar)) gc_AssignSurfId(gc_wrap<gcFace_w>(f), rep, 0, 3);
  gcBody_w* largest = nullptr;
  int count = 0;
  ASSERT_TRUE(bar->subtract(box(1, 4, 4, 4, 0, -1), &count, &largest).isEmpty());
  ASSERT_EQ(count, 2);
  EXPECT_EQ(largest, bar);
  EXPECT_EQ(rep->refCount, 1);
  int labelled = 0;
  for (int f : facesOf(bar))
    if (gcFaceIdAttrib_w::getFromEntity(gc_wrap<gcTopEnt_w>(f))) ++labelled;
  EXPECT_EQ(labelled, 5);  // the four split sides and the end; the cut face has none
  bar->destroy(1);
  delete rep;
}

// Cylinders among themselves and with boxes, by inclusion-exclusion.
TEST_F(BooleanDriverTest, CylinderVolumesByInclusionExclusion) {
  struct Row {
    const char* name;
    int op;  // 0 unite, 1 subtract, 2 intersect
    std::function<gcBody_w*()> target, tool;
    double volume;
  };
  const double disc = kPi * 2 * 2;  // radius 2
  const std::vector<Row> rows = {
      {"stacked coaxial cylinders", 0, [] { return cylinder(2, 4); },
       [] { return cylinder(2, 4, 0, 0, 3); }, disc * 7},
      {"cylinder through a box, outside parts away", 2, [] { return box(10, 10, 2); },
       [] { return cylinder(2, 6, 0, 0, -2); }, disc * 2},
      {"box minus a cylinder standing on it", 1, [] { return cylinder(2, 6); },
       [] { return box(10, 10, 3); }, disc * 3},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    gcBody_w* t = r.target();
    gcBody_w* k = r.tool();
    int count = 0;
    utStatus_c st = r.op == 0   ? t->unite(k, &count, 1)
                    : r.op == 1 ? t->subtract(k, &count, nullptr)
                                : t->intersect(k, 1);
    ASSERT_TRUE(st.isEmpty());
    EXPECT_NEAR(volumeOf(t), r.volume, 1e-9 * r.volume);
    EXPECT_EQ(faultOf(t), 0);
    t->destroy(0);
  }
}

// A tool's faces that end up in the result bring their tags and
// attributes into the target.
TEST_F(BooleanDriverTest, ToolFacesKeepTheirIdentitiesInTheResult) {
  gcBody_w* target = box(10, 10, 10);
  gcBody_w* tool = box(10, 10, 10, 5, 0, 0);  // overlaps the target's half x in [0, 5]
  gcFace_w* far = nullptr;
  for (int f : facesOf(tool))
    if (boxOf(f)[0] > 9.999) far = gc_wrap<gcFace_w>(f);
  ASSERT_NE(far, nullptr);
  far->setTrackingId(21);
  int count = 0;
  ASSERT_TRUE(target->unite(tool, &count, 1).isEmpty());
  EXPECT_FALSE(alive(tool));
  EXPECT_TRUE(alive(far));
  EXPECT_EQ(far->getBody(), target);
  EXPECT_EQ(far->getTrackingId(), 21u);
  int n = 0;
  EXPECT_EQ(target->getFaceFromTrackingId(21, 0, &n, nullptr), far);
  EXPECT_EQ(n, 1);
  target->destroy(0);
}
