// Extrusion to end conditions on real bodies: where the caps land and what
// volume results for every end type, the refusals, an end on a cylinder,
// the profiles left in place by a mid-plane extrusion, the surface ids of
// the new faces through a later hole, and the edge-loop splitter.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "brep/boolean_test_support.h"
#include "brep/gcBody_w.h"
#include "brep/gcFace_w.h"
#include "brep/gcEdge_w.h"
#include "brep/gcLoop_w.h"
#include "brep/gcSheet_w.h"
#include "session/gcAttrib_w.h"
#include "session/gcPointerAttrib_w.h"
#include "features/gcEndSpec_c.h"
#include "features/kyrExtrude.h"
#include "geometry/gcPlane_w.h"
#include "platform/mgBBox_c.h"
#include "platform/mgXformMakers.h"
#include "platform/suObArray.h"
#include "session/gcEntityList_c.h"
#include "session/gcFaceIdAttrib_w.h"
#include "session/gcSurfaceIdRep_c.h"

using namespace booltest;

namespace {

const mgUnitVector_c kUp(0, 0, 1);
const double kW = 4, kH = 2;  // the profile: kW along x, kH along y, in z = 0

// A host's end ids for n profiles: rep 2i labels end 1, rep 2i + 1 end 0.
struct Ids {
  explicit Ids(int n) : reps(static_cast<std::size_t>(2 * n)) {
    for (auto& r : reps) r.refCount = 1;
    for (int i = 0; i < n; ++i)
      pairs.push_back({gcSurfaceId_c(&reps[2 * i]), gcSurfaceId_c(&reps[2 * i + 1])});
    for (auto& p : pairs) array.Add(p.data());
  }
  std::vector<gcSurfaceIdRep_c> reps;
  std::vector<std::array<gcSurfaceId_c, 2>> pairs;
  suObArray array;
};

class ExtrudeTest : public enginetest::EngineTest {
 protected:
  gcBody_w* rectangle(double cx = 0, double cy = 0) {
    gcSheet_w* s = gcSheet_w::makeRectangle(kW, kH, mgPoint_c(cx, cy, 0), kUp,
                                            mgUnitVector_c(1, 0, 0));
    EXPECT_NE(s, nullptr);
    return s;
  }

  // One end, or two, described by their types and distances.
  void describe(gcEndSpec_c& spec, int single, gcEndSpecType_e t0, double d0,
                gcEndSpecType_e t1 = gcEndSpecBlind, double d1 = 0, gcTopEnt_w* e0 = nullptr,
                gcTopEnt_w* e1 = nullptr, int draft = 0, double angle = 0) {
    gcEndSpecType_e types[2] = {t0, t1};
    double distances[2] = {d0, d1};
    gcEntityList_c entities[2];
    if (e0 != nullptr) entities[0].add(e0);
    if (e1 != nullptr) entities[1].add(e1);
    int checks[2] = {draft, draft}, dirs[2] = {1, 1};
    double angles[2] = {angle, angle};
    EXPECT_TRUE(spec.set(single, types, distances, entities, checks, dirs, angles, nullptr)
                    .isEmpty());
  }

  utStatus_c extrude(gcBody_w* target, gcBody_w* profile, gcEndSpec_c& spec, gcEntityList_c& out,
                     Ids& ids, const mgUnitVector_c& dir = kUp, int cut = 0) {
    gcEntityList_c profiles;
    profiles.add(profile);
    int nesting[1] = {7};
    mgUnitVector_c d = dir;
    return kyr_MakeExtrudedBody(target, &profiles, &d, &spec, cut, nullptr, &out, nesting,
                                ids.array, gcSolidBody);
  }
};

double rel(double a, double b) { return std::abs(a - b) / std::abs(b); }

mgBBox_c boxOfBody(gcBody_w* b) {
  mgBBox_c box;
  EXPECT_EQ(b->getBBox(&box), 1);
  return box;
}

}  // namespace

TEST_F(ExtrudeTest, EveryEndTypePutsTheCapsWhereItSaysAndHasTheVolumeOfThePrism) {
  const double area = kW * kH;
  struct Row {
    const char* name;
    int single;
    gcEndSpecType_e t0;
    double d0;
    gcEndSpecType_e t1;
    double d1;
    int entity;  // 0 none, 1 the target's top face (z = 7), 2 a free plane at z = 6
    bool withTarget;
    double low, high;  // the caps along z
  } rows[] = {
      {"blind", 1, gcEndSpecBlind, 5, gcEndSpecBlind, 0, 0, false, 0, 5},
      {"blind with a reference", 1, gcEndSpecBlindWithRef, 3, gcEndSpecBlind, 0, 1, true, 0, 3},
      {"through all of the target", 1, gcEndSpecThroughAll, 0, gcEndSpecBlind, 0, 0, true, 0, 7},
      {"through all of the model", 1, gcEndSpecThroughAll, 0, gcEndSpecBlind, 0, 0, false, 0, 9},
      {"up to a planar face", 1, gcEndSpecUpToFace, 0, gcEndSpecBlind, 0, 1, true, 0, 7},
      {"up to a plane", 1, gcEndSpecUpToFace, 0, gcEndSpecBlind, 0, 2, false, 0, 6},
      {"offset 2 before the face", 1, gcEndSpecOffsetFromFace, 2, gcEndSpecBlind, 0, 1, true, 0,
       5},
      {"offset 2 beyond the face", 1, gcEndSpecOffsetFromFace, -2, gcEndSpecBlind, 0, 1, true, 0,
       9},
      {"mid-plane", 1, gcEndSpecMidPlane, 6, gcEndSpecBlind, 0, 0, false, -3, 3},
      {"two blind ends", 0, gcEndSpecBlind, 5, gcEndSpecBlind, 3, 0, false, -3, 5},
      {"blind and up to a face", 0, gcEndSpecBlind, 2, gcEndSpecUpToFace, 0, 3, true, -1, 2},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    // The target stands from z = -1 to z = 7 round the profile.
    gcBody_w* target = box(20, 20, 8, 0, 0, -1);
    gcFace_w* top = nullptr;
    gcFace_w* bottom = nullptr;
    for (int f : facesOf(target)) {
      mgBBox_c b;
      gc_wrap<gcFace_w>(f)->getBBox(&b);
      if (std::abs(b.getMin()[2] - 7) < 1e-9 && std::abs(b.getMax()[2] - 7) < 1e-9)
        top = gc_wrap<gcFace_w>(f);
      if (std::abs(b.getMax()[2] + 1) < 1e-9) bottom = gc_wrap<gcFace_w>(f);
    }
    ASSERT_NE(top, nullptr);
    gcPlane_w* plane = gcPlane_w::make(mgPoint_c(0, 0, 6), kUp);
    gcTopEnt_w* entity = r.entity == 1 ? static_cast<gcTopEnt_w*>(top)
                         : r.entity == 2 ? static_cast<gcTopEnt_w*>(plane)
                                         : nullptr;
    gcEndSpec_c spec;
    describe(spec, r.single, r.t0, r.d0, r.t1, r.d1, r.entity == 3 ? nullptr : entity,
             r.entity == 3 ? bottom : nullptr);
    mgBBox_c model;
    model.set(-30, -30, -30, 30, 30, 9);
    spec.setModelBBox(model);
    Ids ids(1);
    gcEntityList_c out;
    gcBody_w* profile = rectangle();
    const utStatus_c st = extrude(r.withTarget ? target : nullptr, profile, spec, out, ids);
    ASSERT_TRUE(st.isEmpty()) << st.getMsgId();
    ASSERT_EQ(out.count(), 1);
    auto* body = static_cast<gcBody_w*>(out.getAt(0));
    const mgBBox_c b = boxOfBody(body);
    EXPECT_NEAR(b.getMin()[2], r.low, 1e-7);
    EXPECT_NEAR(b.getMax()[2], r.high, 1e-7);
    EXPECT_LT(rel(volumeOf(body), area * (r.high - r.low)), 1e-9);
    EXPECT_EQ(faultOf(body), 0);
    EXPECT_EQ(body->getNumberFaces(), 6);
    // The profile is where it was.
    const mgBBox_c p = boxOfBody(profile);
    EXPECT_NEAR(p.getMin()[2], 0, 1e-12);
    EXPECT_NEAR(p.getMax()[2], 0, 1e-12);
    out.deleteAll();
    profile->destroy(0);
    plane->destroy();
    target->destroy(0);
  }
}

// A profile parallel to the end plane is swept onto it; one that is not is
// swept past it and cut back there. Either way the end lies in the plane:
// for a plane tilted about x through (0, 0, 6) the prism's volume is the
// profile's area times the height over its centre, and its top corners lie
// in the plane.
TEST_F(ExtrudeTest, UpToAPlaneEndsInThePlaneWhetherOrNotTheProfileIsParallelToIt) {
  for (double degrees : {0.0, 20.0}) {
    SCOPED_TRACE(degrees);
    const double a = degrees * std::acos(-1.0) / 180;
    const mgUnitVector_c n(0, -std::sin(a), std::cos(a));
    gcPlane_w* plane = gcPlane_w::make(mgPoint_c(0, 0, 6), n);
    gcEndSpec_c spec;
    describe(spec, 1, gcEndSpecUpToFace, 0, gcEndSpecBlind, 0, plane);
    Ids ids(1);
    gcEntityList_c out;
    gcBody_w* profile = rectangle();
    const utStatus_c st = extrude(nullptr, profile, spec, out, ids);
    ASSERT_TRUE(st.isEmpty()) << st.getMsgId();
    ASSERT_EQ(out.count(), 1);
    auto* body = static_cast<gcBody_w*>(out.getAt(0));
    EXPECT_LT(rel(volumeOf(body), kW * kH * 6), 1e-9);
    EXPECT_EQ(faultOf(body), 0);
    EXPECT_EQ(body->getNumberFaces(), 6);
    const mgBBox_c b = boxOfBody(body);
    // Over y = +-kH/2 the plane stands at 6 +- tan(a) kH/2.
    EXPECT_NEAR(b.getMax()[2], 6 + std::tan(a) * kH / 2, 1e-7);
    EXPECT_NEAR(b.getMin()[2], 0, 1e-7);
    out.deleteAll();
    profile->destroy(0);
    plane->destroy();
  }
}

TEST_F(ExtrudeTest, RefusalsNameTheirCauseAndLeaveNothingBehind) {
  gcPlane_w* alongDir = gcPlane_w::make(mgPoint_c(10, 0, 0), mgUnitVector_c(1, 0, 0));
  struct Row {
    const char* name;
    gcEndSpecType_e type;
    double distance;
    gcTopEnt_w* entity;
    bool modelBox;
    unsigned msg;
  } rows[] = {
      {"blind 1e-9", gcEndSpecBlind, 1e-9, nullptr, false, 10243},
      {"blind 0", gcEndSpecBlind, 0.0, nullptr, false, 10243},
      {"blind negative", gcEndSpecBlindWithRef, -1.0, nullptr, false, 10243},
      {"through all with an empty model box", gcEndSpecThroughAll, 0, nullptr, false, 10051},
      {"through all of a model box behind", gcEndSpecThroughAll, 0, nullptr, true, 10051},
      {"up to a plane along the direction", gcEndSpecUpToFace, 0, alongDir, false, 10305},
      {"up to next without a target", gcEndSpecUpToNext, 0, nullptr, false, 12004},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    gcEndSpec_c spec;
    describe(spec, 1, r.type, r.distance, gcEndSpecBlind, 0, r.entity);
    if (r.modelBox) {
      mgBBox_c behind;
      behind.set(-5, -5, -9, 5, 5, -2);
      spec.setModelBBox(behind);
    }
    Ids ids(1);
    gcEntityList_c out;
    gcBody_w* profile = rectangle();
    const int before = static_cast<int>(facesOf(profile).size());
    const utStatus_c st = extrude(nullptr, profile, spec, out, ids);
    EXPECT_EQ(st.getMsgId(), r.msg);
    EXPECT_EQ(st.getSeverity(), utSeverityFailure);
    EXPECT_EQ(out.count(), 0);
    EXPECT_EQ(static_cast<int>(facesOf(profile).size()), before);
    profile->destroy(0);
  }
  alongDir->destroy();
}

TEST_F(ExtrudeTest, UpToNextStopsAtTheFirstFaceOfTheTargetAhead) {
  // A floor (z 0 to 2, x -10 to 10) under a shelf (z 8 to 10) over its half
  // x 0 to 10, held by a wall at x 8 to 10. The profiles stand at x = 5.
  gcBody_w* target = box(20, 20, 2, 0, 0, 0);
  gcEntityList_c parts;
  parts.add(box(2, 20, 8, 9, 0, 2));
  parts.add(box(10, 20, 2, 5, 0, 8));
  int count = 0;
  ASSERT_TRUE(target->uniteMany(&parts, &count, 1).isEmpty());
  struct Row {
    const char* name;
    double start;  // the profile's plane
    int cut;
    double low, high;
  } rows[] = {
      {"a boss on the floor ends under the shelf", 2, 0, 2, 8},
      {"a cut from the floor's underside ends through the floor", 0, 1, 0, 2},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    gcBody_w* profile = rectangle(5, 0);
    ASSERT_EQ(profile->applyXform(mg_TranslateXform(mgVector_c(0, 0, r.start))), 1);
    gcEndSpec_c spec;
    describe(spec, 1, gcEndSpecUpToNext, 0);
    Ids ids(1);
    gcEntityList_c out;
    const utStatus_c st = extrude(target, profile, spec, out, ids, kUp, r.cut);
    ASSERT_TRUE(st.isEmpty()) << st.getMsgId() << " " << st.getText().c_str();
    ASSERT_EQ(out.count(), 1);
    auto* body = static_cast<gcBody_w*>(out.getAt(0));
    const mgBBox_c b = boxOfBody(body);
    EXPECT_NEAR(b.getMin()[2], r.low, 1e-7);
    EXPECT_NEAR(b.getMax()[2], r.high, 1e-7);
    EXPECT_LT(rel(volumeOf(body), kW * kH * (r.high - r.low)), 1e-9);
    EXPECT_EQ(faultOf(body), 0);
    out.deleteAll();
    profile->destroy(0);
  }
  // Nothing ahead of a boss on the open half of the floor: it would run on
  // through the target's box.
  gcBody_w* beside = rectangle(-5, 0);
  ASSERT_EQ(beside->applyXform(mg_TranslateXform(mgVector_c(0, 0, 2))), 1);
  gcEndSpec_c spec;
  describe(spec, 1, gcEndSpecUpToNext, 0);
  Ids ids(1);
  gcEntityList_c out;
  const utStatus_c st = extrude(target, beside, spec, out, ids);
  EXPECT_EQ(st.getMsgId(), 11805u);
  EXPECT_EQ(st.getSeverity(), utSeverityFailure);
  EXPECT_EQ(out.count(), 0);
  // A cut there shares nothing with the target; the rays from the profile
  // meet only the floor it stands on.
  const utStatus_c cutSt = extrude(target, beside, spec, out, ids, kUp, 1);
  EXPECT_EQ(cutSt.getMsgId(), 10177u);
  EXPECT_EQ(out.count(), 0);
  EXPECT_EQ(faultOf(target), 0);
  beside->destroy(0);
  target->destroy(0);
}

TEST_F(ExtrudeTest, UpToACylinderFaceEndsOnTheCylinder) {
  // A cylinder of radius 5 about the line x = 8, y = 0; the profile, in the
  // plane x = 0, runs along +x to the cylinder's near side, x = 8 - sqrt(25 - y^2).
  const double r = 5, cx = 8, zLow = -1, zHigh = 1;
  gcBody_w* target = cylinder(r, 10, cx, 0, -5);
  gcFace_w* side = nullptr;
  for (int f : facesOf(target))
    if (!gc_wrap<gcFace_w>(f)->isPlanar()) side = gc_wrap<gcFace_w>(f);
  ASSERT_NE(side, nullptr);
  gcSheet_w* profile = gcSheet_w::makeRectangle(kH, zHigh - zLow, mgPoint_c(0, 0, 0),
                                                mgUnitVector_c(1, 0, 0), mgUnitVector_c(0, 1, 0));
  ASSERT_NE(profile, nullptr);
  gcEndSpec_c spec;
  describe(spec, 1, gcEndSpecUpToFace, 0, gcEndSpecBlind, 0, side);
  Ids ids(1);
  gcEntityList_c out;
  const utStatus_c st = extrude(target, profile, spec, out, ids, mgUnitVector_c(1, 0, 0));
  ASSERT_TRUE(st.isEmpty()) << st.getMsgId();
  ASSERT_EQ(out.count(), 1);
  auto* body = static_cast<gcBody_w*>(out.getAt(0));
  const double a = kH / 2;
  auto primitive = [&](double y) {
    return 0.5 * (y * std::sqrt(r * r - y * y) + r * r * std::asin(y / r));
  };
  const double volume = (zHigh - zLow) * (cx * kH - (primitive(a) - primitive(-a)));
  EXPECT_LT(rel(volumeOf(body), volume), 1e-9);
  const mgBBox_c b = boxOfBody(body);
  EXPECT_NEAR(b.getMin()[0], 0, 1e-7);
  EXPECT_NEAR(b.getMax()[0], cx - std::sqrt(r * r - a * a), 1e-6);
  EXPECT_EQ(faultOf(body), 0);
  // The new end face is labelled with end 0's id.
  int labelled = 0;
  for (int f : facesOf(body)) {
    gcFaceIdAttrib_w* id = gcFaceIdAttrib_w::getTempFromEntity(gc_wrap<gcFace_w>(f));
    if (id != nullptr && id->getGcSurfaceIdRep() == &ids.reps[1]) ++labelled;
  }
  EXPECT_GE(labelled, 1);
  out.deleteAll();
  profile->destroy(0);
  target->destroy(0);
}

TEST_F(ExtrudeTest, MidPlaneLeavesTheProfilesInPlaceSoARetryMakesTheSameBody) {
  for (int draft : {0, 1}) {
    SCOPED_TRACE(draft);
    gcBody_w* profile = rectangle();
    for (int attempt = 0; attempt < 2; ++attempt) {
      gcEndSpec_c spec;
      describe(spec, 1, gcEndSpecMidPlane, 6, gcEndSpecBlind, 0, nullptr, nullptr, draft,
               draft ? 0.1 : 0.0);
      Ids ids(1);
      gcEntityList_c out;
      ASSERT_TRUE(extrude(nullptr, profile, spec, out, ids).isEmpty());
      ASSERT_EQ(out.count(), 1);
      auto* body = static_cast<gcBody_w*>(out.getAt(0));
      const mgBBox_c b = boxOfBody(body);
      EXPECT_NEAR(b.getMin()[2], -3, 1e-7);
      EXPECT_NEAR(b.getMax()[2], 3, 1e-7);
      EXPECT_EQ(faultOf(body), 0);
      // Each half leans by tan(0.1) per unit from the profile plane, inward
      // or outward: both halves alike.
      const double k = draft ? 2 * std::tan(0.1) : 0.0;
      auto half = [&](double s) {  // integral over z in [0, 3] of (w + s k z)(h + s k z)
        const double z = 3;
        return kW * kH * z + s * k * (kW + kH) * z * z / 2 + k * k * z * z * z / 3;
      };
      const double v = volumeOf(body);
      const double best = std::min(rel(v, 2 * half(1)), rel(v, 2 * half(-1)));
      EXPECT_LT(best, 1e-9) << v;
      const mgBBox_c p = boxOfBody(profile);
      EXPECT_NEAR(p.getMin()[2], 0, 1e-12);
      EXPECT_NEAR(p.getMax()[2], 0, 1e-12);
      out.deleteAll();
    }
    profile->destroy(0);
  }
}

TEST_F(ExtrudeTest, SurfaceIdsOfTheNewFacesSurviveAHoleCutThroughThem) {
  // Up to a face, so that the end step labels the trimmed body.
  gcBody_w* target = box(20, 20, 8, 0, 0, -1);
  gcFace_w* top = nullptr;
  for (int f : facesOf(target)) {
    mgBBox_c b;
    gc_wrap<gcFace_w>(f)->getBBox(&b);
    if (std::abs(b.getMin()[2] - 7) < 1e-9 && std::abs(b.getMax()[2] - 7) < 1e-9)
      top = gc_wrap<gcFace_w>(f);
  }
  gcEndSpec_c spec;
  describe(spec, 1, gcEndSpecUpToFace, 0, gcEndSpecBlind, 0, top);
  Ids ids(1);
  gcEntityList_c out;
  gcBody_w* profile = rectangle();
  ASSERT_TRUE(extrude(target, profile, spec, out, ids).isEmpty());
  auto* body = static_cast<gcBody_w*>(out.getAt(0));
  auto labelsAt = [&](double z) {
    std::vector<gcSurfaceIdRep_c*> reps;
    for (int f : facesOf(body)) {
      mgBBox_c b;
      gc_wrap<gcFace_w>(f)->getBBox(&b);
      if (std::abs(b.getMin()[2] - z) > 1e-7 || std::abs(b.getMax()[2] - z) > 1e-7) continue;
      gcFaceIdAttrib_w* id = gcFaceIdAttrib_w::getTempFromEntity(gc_wrap<gcFace_w>(f));
      reps.push_back(id != nullptr ? id->getGcSurfaceIdRep() : nullptr);
    }
    return reps;
  };
  ASSERT_EQ(labelsAt(7), std::vector<gcSurfaceIdRep_c*>{&ids.reps[1]});
  ASSERT_EQ(labelsAt(0), std::vector<gcSurfaceIdRep_c*>{&ids.reps[0]});
  // A hole through both caps.
  int count = 0;
  ASSERT_TRUE(body->subtract(cylinder(0.5, 20, 0, 0, -5), &count, nullptr).isEmpty());
  EXPECT_LT(rel(volumeOf(body), kW * kH * 7 - kPi * 0.25 * 7), 1e-9);
  EXPECT_EQ(labelsAt(7), std::vector<gcSurfaceIdRep_c*>{&ids.reps[1]});
  EXPECT_EQ(labelsAt(0), std::vector<gcSurfaceIdRep_c*>{&ids.reps[0]});
  out.deleteAll();
  profile->destroy(0);
  target->destroy(0);
}

TEST_F(ExtrudeTest, CollectEdgeLoopTakesTheChainOnTheFaceAndLeavesTheRest) {
  gcBody_w* a = box(2, 2, 2, 0, 0, 0);
  gcBody_w* b = box(2, 2, 2, 10, 0, 0);
  gcFace_w* top = nullptr;
  for (int f : facesOf(a)) {
    mgBBox_c bb;
    gc_wrap<gcFace_w>(f)->getBBox(&bb);
    if (std::abs(bb.getMin()[2] - 2) < 1e-9 && std::abs(bb.getMax()[2] - 2) < 1e-9)
      top = gc_wrap<gcFace_w>(f);
  }
  ASSERT_NE(top, nullptr);
  gcEntityList_c edges, collected, rest;
  std::vector<int> order;
  for (int e : edgesOf(b)) order.push_back(e);
  for (int e : edgesOf(a)) order.push_back(e);
  for (int e : order) edges.add(gc_wrap<gcTopEnt_w>(e));
  EXPECT_EQ(gc_collectEdgeLoop(top, &edges, &collected, &rest), 1);
  ASSERT_EQ(collected.count(), 12);
  ASSERT_EQ(rest.count(), 12);
  for (int i = 0; i < 12; ++i) {
    EXPECT_EQ(gc_tagOf(rest.getAt(i)), order[static_cast<std::size_t>(i)]);
    EXPECT_EQ(gc_tagOf(collected.getAt(i)), order[static_cast<std::size_t>(12 + i)]);
  }
  // No edge of b lies next to a's top: nothing is collected.
  gcEntityList_c onlyB, none, others;
  for (int i = 0; i < 12; ++i) onlyB.add(edges.getAt(i));
  EXPECT_EQ(gc_collectEdgeLoop(top, &onlyB, &none, &others), 0);
  EXPECT_EQ(none.count(), 0);
  EXPECT_EQ(others.count(), 0);
  a->destroy(0);
  b->destroy(0);
}

TEST_F(ExtrudeTest, UpToAPlaneBehindTurnsTowardItOnlyWhenSingleEnded) {
  gcPlane_w* behind = gcPlane_w::make(mgPoint_c(0, 0, -3), kUp);
  {
    gcEndSpec_c spec;
    describe(spec, 1, gcEndSpecUpToFace, 0, gcEndSpecBlind, 0, behind);
    Ids ids(1);
    gcEntityList_c out;
    gcBody_w* profile = rectangle();
    gcEntityList_c profiles;
    profiles.add(profile);
    int nesting[1] = {0};
    mgUnitVector_c d = kUp;
    double reach = 0;
    ASSERT_TRUE(kyr_MakeExtrudedBody(nullptr, &profiles, &d, &spec, 0, &reach, &out, nesting,
                                     ids.array, gcSolidBody)
                    .isEmpty());
    auto* body = static_cast<gcBody_w*>(out.getAt(0));
    const mgBBox_c b = boxOfBody(body);
    EXPECT_NEAR(b.getMin()[2], -3, 1e-7);
    EXPECT_NEAR(b.getMax()[2], 0, 1e-7);
    EXPECT_LT(rel(volumeOf(body), kW * kH * 3), 1e-9);
    // The reach is measured along the turned direction: the far cap's edges.
    EXPECT_NEAR(reach, 3, 1e-6);
    out.deleteAll();
    profile->destroy(0);
  }
  {
    gcEndSpec_c spec;
    describe(spec, 0, gcEndSpecUpToFace, 0, gcEndSpecBlind, 1, behind);
    Ids ids(1);
    gcEntityList_c out;
    gcBody_w* profile = rectangle();
    const utStatus_c st = extrude(nullptr, profile, spec, out, ids);
    EXPECT_EQ(st.getMsgId(), 10725u);
    EXPECT_EQ(out.count(), 0);
    profile->destroy(0);
  }
  behind->destroy();
}

TEST_F(ExtrudeTest, ADraftThatFailsPastItsEndIsCutBackToTheEndAndDraftedAgain) {
  // Leaning inward by 0.3 rad the 2 wide profile closes up after about 1.6:
  // the draft of a 10 deep sweep fails, the one cut back to just past the
  // end plane at z = 1 (1.1 x 1) holds.
  gcPlane_w* end = gcPlane_w::make(mgPoint_c(0, 0, 1), kUp);
  int repaired = 0;
  for (int dir : {0, 1}) {
    SCOPED_TRACE(dir);
    gcEndSpec_c spec;
    gcEndSpecType_e types[2] = {gcEndSpecBlindWithRef, gcEndSpecBlind};
    double distances[2] = {10, 0};
    gcEntityList_c entities[2];
    entities[0].add(end);
    int checks[2] = {1, 0}, dirs[2] = {dir, 1};
    double angles[2] = {0.3, 0};
    ASSERT_TRUE(
        spec.set(1, types, distances, entities, checks, dirs, angles, nullptr).isEmpty());
    Ids ids(1);
    gcEntityList_c out;
    gcBody_w* profile = rectangle();
    const utStatus_c st = extrude(nullptr, profile, spec, out, ids);
    ASSERT_TRUE(st.isEmpty()) << st.getMsgId();
    auto* body = static_cast<gcBody_w*>(out.getAt(0));
    const mgBBox_c b = boxOfBody(body);
    EXPECT_NEAR(b.getMin()[2], 0, 1e-7);
    EXPECT_EQ(faultOf(body), 0);
    if (std::abs(b.getMax()[2] - 1.1) < 1e-7) {
      ++repaired;
      const double k = -2 * std::tan(0.3), z = 1.1;
      const double v = kW * kH * z + k * (kW + kH) * z * z / 2 + k * k * z * z * z / 3;
      EXPECT_LT(rel(volumeOf(body), v), 1e-9);
    } else {
      EXPECT_NEAR(b.getMax()[2], 10, 1e-7);
    }
    out.deleteAll();
    profile->destroy(0);
  }
  EXPECT_EQ(repaired, 1);
  end->destroy();
}

TEST_F(ExtrudeTest, AProfileInsideAnotherIsDraftedTheOtherWay) {
  // An outer 10 x 6 profile round the 4 x 2 one: drafted alike, the inner
  // one (a hole of the sketch's region) leans the other way.
  gcSheet_w* outer = gcSheet_w::makeRectangle(10, 6, mgPoint_c(0, 0, 0), kUp,
                                              mgUnitVector_c(1, 0, 0));
  gcBody_w* inner = rectangle();
  gcEntityList_c profiles;
  profiles.add(outer);
  profiles.add(inner);
  gcEndSpec_c spec;
  describe(spec, 1, gcEndSpecBlind, 3, gcEndSpecBlind, 0, nullptr, nullptr, 1, 0.05);
  Ids ids(2);
  gcEntityList_c out;
  int nesting[4] = {7, 7, 7, 7};
  mgUnitVector_c d = kUp;
  ASSERT_TRUE(kyr_MakeExtrudedBody(nullptr, &profiles, &d, &spec, 0, nullptr, &out, nesting,
                                   ids.array, gcSolidBody)
                  .isEmpty());
  EXPECT_EQ(std::vector<int>(nesting, nesting + 4), (std::vector<int>{0, 1, -1, 0}));
  ASSERT_EQ(out.count(), 2);
  // (volume - prism) has the sign of the lean: outward grows the body.
  const double k = 2 * std::tan(0.05), z = 3;
  auto drafted = [&](double w, double h, double s) {
    return w * h * z + s * k * (w + h) * z * z / 2 + k * k * z * z * z / 3;
  };
  const double vo = volumeOf(static_cast<gcBody_w*>(out.getAt(0)));
  const double vi = volumeOf(static_cast<gcBody_w*>(out.getAt(1)));
  const double so = rel(vo, drafted(10, 6, 1)) < 1e-9 ? 1 : -1;
  EXPECT_LT(rel(vo, drafted(10, 6, so)), 1e-9);
  EXPECT_LT(rel(vi, drafted(kW, kH, -so)), 1e-9);
  out.deleteAll();
  outer->destroy(0);
  inner->destroy(0);
}

namespace {

// The identities of def the face carries, in the kernel's order.
std::vector<unsigned long> idsOn(gcFace_w* face, gcAttribDef_w* def) {
  std::vector<unsigned long> out;
  gcAttrib_w** a = nullptr;
  const int n = gcAttrib_w::getAllFromEntity(face, def, &a);
  for (int i = 0; i < n; ++i)
    out.push_back(static_cast<unsigned long>(
        reinterpret_cast<std::uintptr_t>(static_cast<gcPointerAttrib_w*>(a[i])->getPointer())));
  if (a) gcAttrib_w::freeAttribList(a);
  return out;
}

}  // namespace

TEST_F(ExtrudeTest, SecondDraftedEndAnswersToItsEdgesReversedWhenTheHalvesDiffer) {
  // 3 up and 2 down from the profile, whose edges carry 500 ... 503. The
  // halves are drafted alike (the second leaning back the way the first
  // does, so one surface runs on through both) only with both drafts on,
  // opposite draft directions and one angle; then each side face spans both
  // halves and answers to its edge as it is. Otherwise the side faces of
  // the lower half answer to their edges reversed as well.
  struct Row {
    int check0, check1, dir0, dir1;
    double angle0, angle1;
    bool reversed;
  } rows[] = {{1, 1, 1, 1, 0.05, 0.05, true},
              {1, 1, 1, 0, 0.05, 0.05, false},
              {0, 1, 1, 1, 0.0, 0.05, true},
              {1, 1, 1, 0, 0.05, 0.08, true}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.check0 * 1000 + row.check1 * 100 + row.dir0 * 10 + row.dir1);
    gcBody_w* profile = rectangle();
    gcEdge_w** edges = nullptr;
    const int n = profile->getFirstFace()->getFirstLoop()->getEdges(&edges);
    ASSERT_EQ(n, 4);
    for (int i = 0; i < n; ++i) edges[i]->assignId(500u + static_cast<unsigned long>(i));
    PK_MEMORY_free(edges);
    gcEndSpec_c spec;
    gcEndSpecType_e types[2] = {gcEndSpecBlind, gcEndSpecBlind};
    double distances[2] = {3, 2};
    gcEntityList_c entities[2];
    int checks[2] = {row.check0, row.check1}, dirs[2] = {row.dir0, row.dir1};
    double angles[2] = {row.angle0, row.angle1};
    ASSERT_TRUE(
        spec.set(0, types, distances, entities, checks, dirs, angles, nullptr).isEmpty());
    Ids ids(1);
    gcEntityList_c out;
    const utStatus_c st = extrude(nullptr, profile, spec, out, ids);
    ASSERT_TRUE(st.isEmpty()) << st.getMsgId();
    ASSERT_EQ(out.count(), 1);
    auto* body = static_cast<gcBody_w*>(out.getAt(0));
    gcEntityList_c faces;
    body->getFaces(&faces);
    // Per half (upper 0, lower 1): the edge ids its side faces answer to.
    std::vector<unsigned long> from[2], reversed[2];
    for (int k = 0; k < faces.count(); ++k) {
      auto* f = static_cast<gcFace_w*>(faces.getAt(k));
      const std::vector<double> b = boxOf(gc_tagOf(f));
      if (b[5] - b[2] < 1e-9) {  // a cap answers to no edge
        EXPECT_TRUE(idsOn(f, gcFaceIdAttrib_w::fromEdgeId_ad).empty());
        continue;
      }
      const int half = b[5] < 1e-7 ? 1 : 0;
      for (unsigned long v : idsOn(f, gcFaceIdAttrib_w::fromEdgeId_ad)) from[half].push_back(v);
      for (unsigned long v : idsOn(f, gcFaceIdAttrib_w::reversedFromEdgeId_ad))
        reversed[half].push_back(v);
      if (!row.reversed) {
        EXPECT_NEAR(b[2], -2, 1e-7);
        EXPECT_NEAR(b[5], 3, 1e-7);
      }
    }
    const std::vector<unsigned long> all = {500, 501, 502, 503};
    for (auto* v : {&from[0], &from[1], &reversed[0], &reversed[1]}) std::sort(v->begin(), v->end());
    EXPECT_EQ(from[0], all);
    EXPECT_TRUE(reversed[0].empty());
    EXPECT_EQ(from[1], row.reversed ? all : std::vector<unsigned long>{});
    EXPECT_EQ(reversed[1], row.reversed ? all : std::vector<unsigned long>{});
    out.deleteAll();
    profile->destroy(0);
  }
}
