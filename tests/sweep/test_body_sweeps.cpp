// The body's sweep members: revolutions of a profile by part of a turn and
// a whole one, sweeps along a frame, and several profiles swept at once with
// their end ids and the record of which lies inside which.
#include "sweep_test_support.h"

#include "brep/gcLoop_w.h"
#include "platform/mgPoint_c.h"
#include "platform/mgUnitVector_c.h"
#include "platform/mgVector_c.h"
#include "platform/mgXformMakers.h"
#include "platform/suObArray.h"
#include "session/gcEntityList_c.h"
#include "session/gcSurfaceIdRep_c.h"
#include "sweep/gcSweep.h"

using namespace sweeptest;

namespace {

class BodySweepTest : public enginetest::EngineTest {};

// A 2 x 4 rectangle in the plane y = 0, x from 3 to 5, z from 0 to 4.
gcBody_w* ringProfile() {
  const int solid = boxSolid(2, 1, 4, 4, 0.5);
  int face = 0;
  for (int f : tags(PK_BODY_ask_faces, solid)) {
    const std::vector<double> b = boxOf(f);
    if (std::abs(b[1]) < 1e-9 && std::abs(b[4]) < 1e-9) face = f;
  }
  const int sheet = sheetOfFace(face);
  int ifail = -1;
  DELENT(&solid, &ifail);
  return gc_wrap<gcBody_w>(sheet);
}

// A disc of radius r about (x, 0) at z = 1.
gcBody_w* disc(double r, double x) {
  gcBody_w* d = circle(r);
  if (x != 0) {
    EXPECT_EQ(d->applyXform(mg_TranslateXform(mgVector_c(x, 0, 0))), 1);
  }
  return d;
}

}  // namespace

TEST_F(BodySweepTest, RevolvingARectangleGivesATubeOrAPartOfOneOfPappusVolume) {
  const mgPoint_c origin(0, 0, 0);
  const mgUnitVector_c z(0, 0, 1);
  const double tube = kPi * (25 - 9) * 4;
  struct Case {
    double angle;
    double volume;
    int ends;
  } cases[] = {{6.2831853071796, tube, 0}, {kPi / 2, tube / 4, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.angle);
    gcBody_w* profile = ringProfile();
    gcEdge_w** edges = nullptr;
    const int n = profile->getFirstFace()->getFirstLoop()->getEdges(&edges);
    ASSERT_EQ(n, 4);
    for (int i = 0; i < n; ++i) edges[i]->assignId(300 + i);
    gcEntityList_c sides, ends;
    gcBody_w* solid = gcBody_w::makeRevolution(profile, c.angle, &origin, &z, &sides, &ends);
    ASSERT_NE(solid, nullptr);
    EXPECT_NEAR(volumeOf(solid), c.volume, 1e-9 * c.volume);
    EXPECT_EQ(solid->genericCheck(0xFFF, nullptr), 0);
    // One side face per edge of the profile sheet's loop, in its order (the
    // sheet faces the other way from the profile, so the loop runs back).
    ASSERT_EQ(sides.count(), 4);
    std::vector<unsigned long> got;
    for (int i = 0; i < 4; ++i) {
      ASSERT_NE(sides.getAt(i), nullptr);
      got.push_back(firstValue(sides.getAt(i), gcFaceIdAttrib_w::fromEdgeId_ad));
    }
    EXPECT_EQ(got, (std::vector<unsigned long>{303, 302, 301, 300}));
    EXPECT_EQ(ends.count(), c.ends);
    if (c.ends == 2) {
      // The far end lies in the plane x = 0 (a quarter turn from y = 0).
      const std::vector<double> far = boxOf(gc_tagOf(ends.getAt(0)));
      EXPECT_NEAR(far[0], 0, 1e-7);
      EXPECT_NEAR(far[3], 0, 1e-7);
      const std::vector<double> start = boxOf(gc_tagOf(ends.getAt(1)));
      EXPECT_NEAR(start[1], 0, 1e-7);
      EXPECT_NEAR(start[4], 0, 1e-7);
    }
    // The profile is as it was.
    EXPECT_EQ(tags(PK_BODY_ask_faces, gc_tagOf(profile)).size(), 1u);
    EXPECT_EQ(edges[0]->getId(), 300u);
    PK_MEMORY_free(edges);
  }
}

TEST_F(BodySweepTest, RevolvingAWireGivesAnUncappedSheet) {
  gcBody_w* wire = ringProfile();
  int face = tags(PK_BODY_ask_faces, gc_tagOf(wire))[0], ifail = -1;
  PIERCE(&face, &ifail);
  ASSERT_EQ(ifail, KERR_ok);
  const mgPoint_c origin(0, 0, 0);
  const mgUnitVector_c z(0, 0, 1);
  gcBody_w* sheet = gcBody_w::makeRevolutionSheet(wire, kPi, &origin, &z);
  ASSERT_NE(sheet, nullptr);
  double area = 0;
  for (int f : tags(PK_BODY_ask_faces, gc_tagOf(sheet))) {
    double a = 0;
    ASSERT_EQ(gc_wrap<gcFace_w>(f)->getArea(&a, 0.999999), 1);
    area += a;
  }
  // Two half cylinders and two half annuli.
  EXPECT_NEAR(area, kPi * 4 * (3 + 5) + kPi * (25 - 9), 1e-6);
  EXPECT_EQ(tags(PK_BODY_ask_edges, gc_tagOf(wire)).size(), 4u);
}

TEST_F(BodySweepTest, SweepsAlongTheFramesZAxis) {
  const mgXform_c frame = mg_RotateXform(mgPoint_c(0, 0, 0), mgUnitVector_c(1, 0, 0), kPi / 2);
  gcBody_w* profile = rectangle(10, 20);
  gcEntityList_c sides, ends;
  // Turned a quarter about x, the frame's z is -y: a sweep within the
  // profile's plane gives nothing; along z itself a prism.
  EXPECT_EQ(gcBody_w::makeSweep(profile, 5, &frame, &sides, &ends), nullptr);
  gcBody_w* solid = gcBody_w::makeSweep(profile, 5, nullptr, &sides, &ends);
  ASSERT_NE(solid, nullptr);
  EXPECT_NEAR(volumeOf(solid), 1000, 1e-9 * 1000);
  EXPECT_EQ(sides.count(), 4);
  EXPECT_EQ(ends.count(), 2);

  gcBody_w* wire = rectangle(4, 6);
  int face = tags(PK_BODY_ask_faces, gc_tagOf(wire))[0], ifail = -1;
  PIERCE(&face, &ifail);
  gcBody_w* sheet = gcBody_w::makeSheetSweep(wire, 2, &frame, nullptr, 1);
  ASSERT_NE(sheet, nullptr);
  // Mid-plane: the sweep runs 2 along -y, so the wire (y from -3 to 3)
  // moved back by 1 along +y first, and the sheet reaches from -4 to 4.
  const std::vector<double> b = boxOf(gc_tagOf(sheet));
  EXPECT_NEAR(b[1], -4, 1e-7);
  EXPECT_NEAR(b[4], 4, 1e-7);
  EXPECT_NEAR(boxOf(gc_tagOf(wire))[1], -2, 1e-7);
}

TEST_F(BodySweepTest, MultiSweepRecordsWhichProfileLiesInsideWhich) {
  gcSurfaceIdRep_c reps[6];
  gcSurfaceId_c ids[3][2] = {{gcSurfaceId_c(&reps[0]), gcSurfaceId_c(&reps[1])},
                             {gcSurfaceId_c(&reps[2]), gcSurfaceId_c(&reps[3])},
                             {gcSurfaceId_c(&reps[4]), gcSurfaceId_c(&reps[5])}};
  for (auto& r : reps) r.refCount = 1;
  suObArray endIds;
  for (auto& pair : ids) endIds.Add(pair);
  const gcBody_w* source = gc_wrap<gcBody_w>(boxSolid(1, 1, 1, 100));
  mgUnitVector_c up(0, 0, 1);

  struct Case {
    const char* name;
    std::vector<std::pair<double, double>> discs;  // radius, centre x
    int forward;
    std::vector<int> expected;
  } cases[] = {
      {"nested", {{5, 0}, {2, 0}}, 0, {0, 1, -1, 0}},
      {"inner first", {{2, 0}, {5, 0}}, 0, {0, -1, 1, 0}},
      {"disjoint", {{1, 0}, {1, 10}}, 0, {0, 0, 0, 0}},
      {"two inside one", {{8, 0}, {1, -3}, {1, 3}}, 0, {0, 1, 1, -1, 0, 0, -1, 0, 0}},
      {"forward", {{5, 0}, {2, 0}}, 1, {7, 7, 7, 7}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    gcEntityList_c profiles, results;
    for (const auto& d : c.discs) profiles.add(disc(d.first, d.second));
    const int n = static_cast<int>(c.discs.size());
    std::vector<int> containment(static_cast<std::size_t>(n * n), 7);
    const utStatus_c st = source->makeMultiSweep(&profiles, &up, 3.0, containment.data(),
                                                 &results, endIds, c.forward, nullptr,
                                                 gcSolidBody);
    ASSERT_TRUE(st.isEmpty());
    ASSERT_EQ(results.count(), n);
    EXPECT_EQ(containment, c.expected);
    for (int i = 0; i < n; ++i) {
      auto* body = static_cast<gcBody_w*>(results.getAt(i));
      EXPECT_NEAR(volumeOf(body), kPi * c.discs[i].first * c.discs[i].first * 3, 1e-6);
      // The far end (z = 4) takes id 0 when forward, id 1 otherwise.
      const int far = faceAtZ(gc_tagOf(body), 4), start = faceAtZ(gc_tagOf(body), 1);
      auto* farId = gcFaceIdAttrib_w::getTempFromEntity(gc_wrap<gcFace_w>(far));
      auto* startId = gcFaceIdAttrib_w::getTempFromEntity(gc_wrap<gcFace_w>(start));
      ASSERT_NE(farId, nullptr);
      ASSERT_NE(startId, nullptr);
      EXPECT_EQ(farId->getGcSurfaceIdRep(), &reps[2 * i + (c.forward ? 0 : 1)]);
      EXPECT_EQ(startId->getGcSurfaceIdRep(), &reps[2 * i + (c.forward ? 1 : 0)]);
      body->destroy(1);
    }
  }
  // No profile, and a profile that does not sweep.
  gcEntityList_c none, results;
  EXPECT_EQ(source->makeMultiSweep(&none, &up, 3.0, nullptr, &results, endIds, 0, nullptr,
                                   gcSolidBody).getMsgId(),
            10052u);
  gcEntityList_c bad;
  bad.add(disc(1, 0));
  bad.add(gc_wrap<gcBody_w>(boxSolid(1, 1, 1)));
  const utStatus_c st =
      source->makeMultiSweep(&bad, &up, 3.0, nullptr, &results, endIds, 1, nullptr, gcSolidBody);
  EXPECT_EQ(st.getMsgId(), 10052u);
  EXPECT_EQ(st.getSeverity(), utSeverityFailure);
  // What was made before stays the caller's.
  EXPECT_EQ(results.count(), 1);
}
