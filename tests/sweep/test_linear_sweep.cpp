// Linear sweeps of profiles and wires: volumes, soundness, the side and end
// face lists in their order with the identities the profile edges pass on,
// the source surface a side face can take, and profiles that must fail.
#include "sweep_test_support.h"

#include <algorithm>
#include <cstdint>

#include "kernel/api/nox_test_hooks.h"

#include "platform/mgPoint_c.h"
#include "platform/mgUnitVector_c.h"
#include "platform/mgVector_c.h"
#include "platform/suObArray.h"
#include "session/gcEntityList_c.h"
#include "session/gcEnvironment_c.h"
#include "session/gcTolerAttrib_w.h"
#include "sweep/gcSweep.h"

using namespace sweeptest;

namespace {

class LinearSweepTest : public enginetest::EngineTest {};

int kindOf(gcBody_w* body) {
  const int b = gc_tagOf(body);
  int kind = 0, ifail = -1;
  ENBYTY(&b, &kind, &ifail);
  return kind;
}

std::vector<gcEdge_w*> edgesOf(gcBody_w* body) {
  std::vector<gcEdge_w*> out;
  for (int e : tags(PK_BODY_ask_edges, gc_tagOf(body))) out.push_back(gc_wrap<gcEdge_w>(e));
  return out;
}

// True when the face's box holds the edge's box (within 1e-6).
bool faceHolds(gcFace_w* face, gcEdge_w* edge, double dx, double dy) {
  const std::vector<double> f = boxOf(gc_tagOf(face)), e = boxOf(gc_tagOf(edge));
  for (int i = 0; i < 3; ++i) {
    if (f[i] > e[i] + 1e-6 + (i == 0 ? std::min(dx, 0.0) : i == 1 ? std::min(dy, 0.0) : 0))
      return false;
    if (f[i + 3] < e[i + 3] - 1e-6) return false;
  }
  return true;
}

struct Profile {
  const char* name;
  gcBody_w* (*make)();
  double area;
  int edges;
};

const Profile kProfiles[] = {
    {"rectangle", [] { return rectangle(10, 20); }, 200.0, 4},
    {"two semicircles", [] { return twoSemicircles(3); }, kPi * 9, 2},
    {"circle", [] { return circle(3); }, kPi * 9, 1},
    {"L", [] { return lProfile(); }, 300.0, 6},
    {"drilled square", [] { return drilledSquare(); }, 400 - kPi * 9, 5},
};

// The values of every attribute of def on the owner, in order: the first of
// each, or with whole set all of them.
std::vector<std::vector<long>> valuesOf(gcTopEnt_w* owner, gcAttribDef_w* def, bool whole) {
  gcAttrib_w** attribs = nullptr;
  const int n = gcAttrib_w::getAllFromEntity(owner, def, &attribs);
  std::vector<std::vector<long>> out;
  for (int i = 0; i < n; ++i) {
    auto* a = static_cast<gcPointerAttrib_w*>(attribs[i]);
    if (!whole) {
      out.push_back({static_cast<long>(reinterpret_cast<std::intptr_t>(a->getPointer()))});
      continue;
    }
    int* v = nullptr;
    const int nv = a->getIntValues(&v);
    out.emplace_back(v, v + nv);
    PK_MEMORY_free(v);
  }
  gcAttrib_w::freeAttribList(attribs);
  return out;
}

}  // namespace

TEST_F(LinearSweepTest, ProfilesSweepIntoSoundPrismsWithASideFacePerEdgeCarryingItsId) {
  for (const Profile& p : kProfiles) {
    for (const mgVector_c& v : {mgVector_c(0, 0, 7), mgVector_c(0, 0, -7), mgVector_c(2, 1, 7)}) {
      SCOPED_TRACE(std::string(p.name) + " along " + std::to_string(v.x()) + "," +
                   std::to_string(v.z()));
      gcBody_w* profile = p.make();
      const std::vector<gcEdge_w*> edges = edgesOf(profile);
      ASSERT_EQ(static_cast<int>(edges.size()), p.edges);
      for (std::size_t i = 0; i < edges.size(); ++i) edges[i]->assignId(1000 + i);
      gcEntityList_c sides, ends;
      mgVector_c vector = v;
      gcBody_w* solid = gc_GenericSweep(profile, &vector, &sides, &ends, nullptr);
      ASSERT_NE(solid, nullptr);
      EXPECT_EQ(kindOf(solid), TOKEN_BODY_solid);
      EXPECT_NEAR(volumeOf(solid), p.area * 7, 1e-9 * p.area * 7);
      EXPECT_EQ(solid->genericCheck(0xFFF, nullptr), 0);

      ASSERT_EQ(sides.count(), p.edges);
      for (int i = 0; i < p.edges; ++i) {
        auto* face = static_cast<gcFace_w*>(sides.getAt(i));
        ASSERT_NE(face, nullptr);
        EXPECT_EQ(firstValue(face, gcFaceIdAttrib_w::fromEdgeId_ad), 1000u + i);
        EXPECT_TRUE(faceHolds(face, edges[static_cast<std::size_t>(i)], v.x(), v.y()));
      }
      // The far end first, then the start.
      ASSERT_EQ(ends.count(), 2);
      const std::vector<double> far = boxOf(gc_tagOf(ends.getAt(0)));
      const std::vector<double> start = boxOf(gc_tagOf(ends.getAt(1)));
      EXPECT_NEAR(far[2], 1 + v.z(), 1e-7);
      EXPECT_NEAR(far[5], 1 + v.z(), 1e-7);
      EXPECT_NEAR(start[2], 1, 1e-7);
      EXPECT_NEAR(start[5], 1, 1e-7);
      for (gcEdge_w* e : edgesOf(solid)) {
        if (!faceHolds(static_cast<gcFace_w*>(ends.getAt(0)), e, 0, 0)) continue;
        EXPECT_TRUE(sourceIds(e).empty());
      }
      // The profile is as it was.
      EXPECT_EQ(kindOf(profile), TOKEN_BODY_sheet);
      EXPECT_EQ(edgesOf(profile).size(), edges.size());
      EXPECT_EQ(edges[0]->getId(), 1000u);
      solid->destroy(0);
      profile->destroy(0);
    }
  }
}

TEST_F(LinearSweepTest, WithoutASideListNoIdentityReachesTheSideFaces) {
  gcBody_w* profile = rectangle(4, 5);
  for (gcEdge_w* e : edgesOf(profile)) e->assignId(77);
  mgVector_c v(0, 0, 3);
  gcBody_w* solid = gc_GenericSweep(profile, &v, nullptr, nullptr, nullptr);
  ASSERT_NE(solid, nullptr);
  EXPECT_NEAR(volumeOf(solid), 60.0, 1e-9 * 60);
  for (int f : tags(PK_BODY_ask_faces, gc_tagOf(solid)))
    EXPECT_EQ(firstValue(gc_wrap<gcFace_w>(f), gcFaceIdAttrib_w::fromEdgeId_ad), 0u);
}

TEST_F(LinearSweepTest, BadProfilesGiveNullAndLeaveTheInputAsItWas) {
  mgVector_c v(0, 0, 3);
  // A solid, a wire, a face that is not planar, a bow tie (its loop crosses
  // itself, so its lobes bound no volume) and a sheet whose loop stops short
  // of closing are no profiles.
  const int solid = boxSolid(2, 3, 4);
  gcBody_w* wire = rectangle(2, 3);
  int face = tags(PK_BODY_ask_faces, gc_tagOf(wire))[0], ifail = -1;
  PIERCE(&face, &ifail);
  ASSERT_EQ(ifail, KERR_ok);
  const int cyl = cylinderSolid(2, 3);
  int curved = 0;
  for (int f : tags(PK_BODY_ask_faces, cyl)) {
    PK_CLASS_t c = 0;
    PK_FACE_ask_surf_class(f, &c);
    if (c == PK_CLASS_cyl) curved = f;
  }
  ASSERT_NE(curved, 0);
  gcBody_w* bent = gc_wrap<gcBody_w>(sheetOfFace(curved));
  const double bowTieXY[8] = {0, 0, 10, 10, 10, 0, 0, 10};
  int bowTie = 0;
  ASSERT_EQ(NOXK_test_make_planar_sheet(4, bowTieXY, &bowTie), KERR_ok);
  int gap = 0;
  ASSERT_EQ(NOXK_test_make_faulty_body(FAULT_bad_loop, &gap), KERR_ok);
  struct Case {
    const char* name;
    gcBody_w* profile;
    int kind;
    int faces;
  } cases[] = {{"solid", gc_wrap<gcBody_w>(solid), TOKEN_BODY_solid, 6},
               {"open wire", wire, TOKEN_BODY_wire, 0},
               {"not planar", bent, TOKEN_BODY_sheet, 1},
               {"self-intersecting", gc_wrap<gcBody_w>(bowTie), TOKEN_BODY_sheet, 1},
               {"a loop with a gap", gc_wrap<gcBody_w>(gap), TOKEN_BODY_sheet, 1}};
  const gcBody_w* source = gc_wrap<gcBody_w>(boxSolid(1, 1, 1, 100));
  mgUnitVector_c up(0, 0, 1);
  suObArray endIds;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int edgesBefore = static_cast<int>(edgesOf(c.profile).size());
    const std::vector<double> boxBefore = boxOf(gc_tagOf(c.profile));
    gcEntityList_c sides, ends;
    EXPECT_EQ(gc_GenericSweep(c.profile, &v, &sides, &ends, nullptr), nullptr);
    EXPECT_EQ(sides.count(), 0);
    EXPECT_EQ(ends.count(), 0);
    // The body members that sweep profiles report the failure by message.
    gcEntityList_c profiles, results;
    profiles.add(c.profile);
    const utStatus_c st = source->makeMultiSweep(&profiles, &up, 3.0, nullptr, &results, endIds,
                                                 1, nullptr, gcSolidBody);
    EXPECT_EQ(st.getMsgId(), 10052u);
    EXPECT_EQ(st.getSeverity(), utSeverityFailure);
    EXPECT_EQ(results.count(), 0);
    EXPECT_EQ(kindOf(c.profile), c.kind);
    EXPECT_EQ(static_cast<int>(tags(PK_BODY_ask_faces, gc_tagOf(c.profile)).size()), c.faces);
    EXPECT_EQ(static_cast<int>(edgesOf(c.profile).size()), edgesBefore);
    EXPECT_EQ(boxOf(gc_tagOf(c.profile)), boxBefore);
  }
  // A sweep within the profile's plane encloses nothing: null, the sheet
  // made for it is gone again and the lists are as they were.
  gcBody_w* flat = rectangle(2, 3);
  mgVector_c along(1, 0, 0);
  const int before = boxSolid(1, 1, 1);
  gcEntityList_c sides, ends;
  EXPECT_EQ(gc_GenericSweep(flat, &along, &sides, &ends, nullptr), nullptr);
  EXPECT_EQ(ends.count(), 0);
  EXPECT_EQ(sides.count(), 0);
  EXPECT_EQ(kindOf(flat), TOKEN_BODY_sheet);
  const int after = boxSolid(1, 1, 1);
  for (int t = before + 1; t < after; ++t) {
    PK_LOGICAL_t is = 0;
    PK_CLASS_t c = 0;
    if (PK_ENTITY_is(t, &is) == KERR_ok && is && PK_ENTITY_ask_class(t, &c) == KERR_ok) {
      EXPECT_NE(c, PK_CLASS_body) << t;
    }
  }
}

TEST_F(LinearSweepTest, AnOpenWireSweepsIntoASheetAndAFlipFlagTurnsIt) {
  for (bool flip : {false, true}) {
    SCOPED_TRACE(flip);
    gcBody_w* wire = rectangle(4, 6);
    int face = tags(PK_BODY_ask_faces, gc_tagOf(wire))[0], ifail = -1;
    PIERCE(&face, &ifail);
    ASSERT_EQ(ifail, KERR_ok);
    const std::vector<gcEdge_w*> edges = edgesOf(wire);
    for (std::size_t i = 0; i < edges.size(); ++i) edges[i]->assignId(50 + i);
    if (flip) wire->setFlipAttribute();
    gcEntityList_c sides;
    mgVector_c v(0, 0, 2);
    gcBody_w* sheet = gc_SweepOpenWire(wire, &v, &sides, 0);
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(kindOf(sheet), TOKEN_BODY_sheet);
    ASSERT_EQ(sides.count(), 4);
    double area = 0;
    for (int i = 0; i < 4; ++i) {
      auto* f = static_cast<gcFace_w*>(sides.getAt(i));
      EXPECT_EQ(firstValue(f, gcFaceIdAttrib_w::fromEdgeId_ad), 50u + i);
      double a = 0;
      EXPECT_EQ(f->getArea(&a, 0.999999), 1);
      area += a;
    }
    EXPECT_NEAR(area, 2 * (4 + 6) * 2, 1e-9);
    EXPECT_EQ(wire->hasFlipAttribute(), 0);
    EXPECT_EQ(kindOf(wire), TOKEN_BODY_wire);
    EXPECT_EQ(edgesOf(wire).size(), 4u);
    // The faces' sense flips with the flag.
    int sense = -1;
    PK_FACE_ask_sense(gc_tagOf(sides.getAt(0)), &sense);
    static int unflipped = -1;
    if (!flip)
      unflipped = sense;
    else
      EXPECT_NE(sense, unflipped);
  }
}

TEST_F(LinearSweepTest, AKindSevenSourceIdPutsTheSourceFaceSurfaceUnderTheSideFace) {
  gcEnvironment_c::get()->setMatchBodies(1);
  // The profile's edge at x = 5 faces the source box's face at x = 5.
  gcBody_w* profile = rectangle(10, 20);
  const int source = boxSolid(6, 30, 40, 8, 0, -10);
  int sourceFace = 0;
  for (int f : tags(PK_BODY_ask_faces, source)) {
    const std::vector<double> b = boxOf(f);
    if (std::abs(b[0] - 5) < 1e-9 && std::abs(b[3] - 5) < 1e-9) sourceFace = f;
  }
  ASSERT_NE(sourceFace, 0);
  int sourceId = 0;
  ASSERT_EQ(PK_ENTITY_ask_identifier(sourceFace, &sourceId), KERR_ok);
  gcEdge_w* facing = nullptr;
  for (gcEdge_w* e : edgesOf(profile)) {
    const std::vector<double> b = boxOf(gc_tagOf(e));
    if (std::abs(b[0] - 5) < 1e-9 && std::abs(b[3] - 5) < 1e-9) facing = e;
  }
  ASSERT_NE(facing, nullptr);
  int kindSeven[3] = {sourceId, 7, 99};
  ASSERT_NE(gcPointerAttrib_w::makeAttribute(facing, gcFaceIdAttrib_w::edgeSource_ad, 3, kindSeven),
            nullptr);
  gcTolerAttrib_w::setTolerance(facing, 1e-5);

  gcEntityList_c sides;
  mgVector_c v(0, 0, 4);
  gcBody_w* solid = gc_GenericSweep(profile, &v, &sides, nullptr, gc_wrap<gcBody_w>(source));
  ASSERT_NE(solid, nullptr);
  EXPECT_NEAR(volumeOf(solid), 800.0, 1e-9 * 800);
  EXPECT_EQ(solid->genericCheck(0xFFF, nullptr), 0);
  const int index = [&] {
    const std::vector<gcEdge_w*> edges = edgesOf(profile);
    for (std::size_t i = 0; i < edges.size(); ++i)
      if (edges[i] == facing) return static_cast<int>(i);
    return -1;
  }();
  auto* side = static_cast<gcFace_w*>(sides.getAt(index));
  ASSERT_NE(side, nullptr);
  // The side face now lies on a copy of the source face's plane: same root
  // point, and normals that agree where the face's material is.
  int s1 = 0, s2 = 0, sense = 0, type = 0, ifail = -1, rs = 0;
  double p1[3], d1[3], p2[3], d2[3], r1, r2;
  const int sideTag = gc_tagOf(side);
  IDSOFF(&sideTag, &s1, &sense, &ifail);
  OUTSUR(&s1, &type, p1, d1, &r1, &r2, &rs, &ifail);
  IDSOFF(&sourceFace, &s2, &sense, &ifail);
  OUTSUR(&s2, &type, p2, d2, &r1, &r2, &rs, &ifail);
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(p1[i], p2[i], 1e-12);
  EXPECT_NE(s1, s2);
  // The edge's data is rewritten to kind 8 first; the side face takes it
  // with its extra id cleared.
  EXPECT_EQ(sourceIds(side), (std::vector<int>{sourceId, 8, 0}));
  bool rewritten = false;
  for (gcEdge_w* e : edgesOf(solid))
    if (sourceIds(e) == std::vector<int>{sourceId, 8, 99}) rewritten = true;
  EXPECT_TRUE(rewritten);
  gcEnvironment_c::get()->setMatchBodies(0);
}

TEST_F(LinearSweepTest, AKindSevenIdNamingAMissingFaceKeepsTheSweptSurface) {
  gcEnvironment_c::get()->setMatchBodies(0);
  gcBody_w* profile = rectangle(10, 20);
  const int source = boxSolid(1, 1, 1, 50);
  int missing[3] = {9999, 7, 0};
  gcEdge_w* e0 = edgesOf(profile)[0];
  gcPointerAttrib_w::makeAttribute(e0, gcFaceIdAttrib_w::edgeSource_ad, 3, missing);
  gcEntityList_c sides;
  mgVector_c v(0, 0, 4);
  gcBody_w* solid = gc_GenericSweep(profile, &v, &sides, nullptr, gc_wrap<gcBody_w>(source));
  ASSERT_NE(solid, nullptr);
  EXPECT_NEAR(volumeOf(solid), 800.0, 1e-9 * 800);
  // With the match-bodies switch off the side faces carry no match data.
  for (int i = 0; i < sides.count(); ++i) EXPECT_TRUE(sourceIds(sides.getAt(i)).empty());
}

TEST_F(LinearSweepTest, TheProfileSheetFacesAgainstTheDirectionAndReportsItsNormal) {
  for (double dz : {1.0, -1.0}) {
    SCOPED_TRACE(dz);
    gcBody_w* profile = rectangle(3, 4);
    const mgVector_c dir(0.5, 0, dz);
    mgVector_c normal;
    gcBody_w* sheet = gc_makeSheetFromPlanarWire(profile, &dir, &normal);
    ASSERT_NE(sheet, nullptr);
    EXPECT_NE(sheet, profile);
    mgPoint_c at;
    mgVector_c faceNormal;
    ASSERT_EQ(sheet->getFirstFace()->getAPointInside(&at, &faceNormal), 1);
    EXPECT_LT(faceNormal % dir, 0);
    // The plane's normal, turned with the sheet: it runs as the sheet faces.
    EXPECT_NEAR(normal.z(), faceNormal.z(), 1e-12);
    EXPECT_NEAR(std::abs(normal.z()), 1, 1e-12);
    // The profile keeps its face as it faced.
    ASSERT_EQ(profile->getFirstFace()->getAPointInside(&at, &faceNormal), 1);
    EXPECT_NEAR(faceNormal.z(), 1, 1e-12);
    sheet->destroy(0);
  }
  EXPECT_EQ(gc_makeSheetFromPlanarWire(gc_wrap<gcBody_w>(boxSolid(1, 1, 1)), nullptr, nullptr),
            nullptr);
}

TEST_F(LinearSweepTest, SideFacesTakeEdgeMatchDataAsFacesAndTheFarEndKeepsNone) {
  gcEnvironment_c::get()->setMatchBodies(1);
  gcBody_w* profile = rectangle(10, 20);
  const std::vector<gcEdge_w*> edges = edgesOf(profile);
  // Kinds 1 to 4 become 3 on the face, others stay; value 3 is cleared; an
  // edge naming nothing (value 1 of 0) passes nothing.
  const int data[4][3] = {{11, 1, 5}, {12, 4, 5}, {13, 6, 5}, {0, 2, 5}};
  for (int i = 0; i < 4; ++i) {
    int v[3] = {data[i][0], data[i][1], data[i][2]};
    gcPointerAttrib_w::makeAttribute(edges[static_cast<std::size_t>(i)],
                                     gcFaceIdAttrib_w::edgeSource_ad, 3, v);
  }
  gcEntityList_c sides, ends;
  mgVector_c v(0, 0, 2);
  gcBody_w* solid = gc_GenericSweep(profile, &v, &sides, &ends, nullptr);
  ASSERT_NE(solid, nullptr);
  ASSERT_EQ(sides.count(), 4);
  EXPECT_EQ(sourceIds(sides.getAt(0)), (std::vector<int>{11, 3, 0}));
  EXPECT_EQ(sourceIds(sides.getAt(1)), (std::vector<int>{12, 3, 0}));
  EXPECT_EQ(sourceIds(sides.getAt(2)), (std::vector<int>{13, 6, 0}));
  EXPECT_TRUE(sourceIds(sides.getAt(3)).empty());
  // The profile's edges went to the far end with the face; there they drop it.
  int n = 0;
  gcEdge_w** farEdges = nullptr;
  static_cast<gcFace_w*>(ends.getAt(0))->getEdges(&n, &farEdges);
  ASSERT_EQ(n, 4);
  for (int i = 0; i < n; ++i) EXPECT_TRUE(sourceIds(farEdges[i]).empty());
  PK_MEMORY_free(farEdges);
  // The profile itself keeps its data.
  EXPECT_EQ(sourceIds(edges[0]), (std::vector<int>{11, 1, 5}));
  gcEnvironment_c::get()->setMatchBodies(0);
}

TEST_F(LinearSweepTest, AProfileFaceWithoutSurfaceGetsItsPlaneFitted) {
  // A planar square in z = 1 and a skew quadrilateral, both faces without
  // a surface.
  const double square[12] = {0, 0, 1, 2, 0, 1, 2, 2, 1, 0, 2, 1};
  const double skew[12] = {0, 0, 0, 2, 0, 0, 2, 2, 1, 0, 2, 0};
  int bare = 0;
  ASSERT_EQ(NOXK_test_make_bare_face(4, square, &bare), KERR_ok);
  gcBody_w* profile = gc_wrap<gcBody_w>(bare);
  ASSERT_EQ(profile->getFirstFace()->getSurface(), nullptr);
  const mgVector_c dir(0, 0, 1);
  gcBody_w* sheet = gc_makeSheetFromPlanarWire(profile, &dir, nullptr);
  ASSERT_NE(sheet, nullptr);
  EXPECT_NE(profile->getFirstFace()->getSurface(), nullptr);  // the fit stays
  mgPoint_c at;
  mgVector_c faceNormal;
  ASSERT_EQ(sheet->getFirstFace()->getAPointInside(&at, &faceNormal), 1);
  EXPECT_NEAR(at.z(), 1.0, 1e-9);
  EXPECT_LT(faceNormal % dir, 0);
  sheet->destroy(0);

  ASSERT_EQ(NOXK_test_make_bare_face(4, skew, &bare), KERR_ok);
  profile = gc_wrap<gcBody_w>(bare);
  EXPECT_EQ(gc_makeSheetFromPlanarWire(profile, &dir, nullptr), nullptr);
  EXPECT_EQ(profile->getFirstFace()->getSurface(), nullptr);
}

TEST_F(LinearSweepTest, PolygonProfilesSweepWhenTheirSidesKeepClearAndFailWhereTheyMeet) {
  // Straight-sided loops: sides that pass close without touching still bound
  // the area between them; sides that cross, rest on one another or turn
  // back along a neighbour bound no volume.
  struct Case {
    const char* name;
    std::vector<double> xy;
    double area;  // 0: refused
  };
  std::vector<double> star;
  for (int k = 0; k < 5; ++k) {
    const double a = kPi / 2 + k * 4 * kPi / 5;
    star.push_back(10 * std::cos(a));
    star.push_back(10 * std::sin(a));
  }
  const Case cases[] = {
      {"a triangle", {0, 0, 10, 0, 0, 5}, 25.0},
      {"a slot 1e-3 wide", {0, 0, 10, 0, 10, 10, 5.0005, 10, 5.0005, 1, 4.9995, 1, 4.9995, 10, 0, 10},
       100.0 - 1e-3 * 9},
      {"a sharp corner", {0, 0, 10, 0, 0, 0.2}, 1.0},
      {"a star whose sides cross", star, 0},
      {"a corner resting on a far side", {0, 0, 10, 0, 10, 10, 7, 10, 5, 0, 3, 10, 0, 10}, 0},
      {"a side turning back along its neighbour", {0, 0, 10, 0, 10, 10, 10, 5, 0, 10}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int sheet = 0;
    ASSERT_EQ(NOXK_test_make_planar_sheet(static_cast<int>(c.xy.size() / 2), c.xy.data(), &sheet),
              KERR_ok);
    gcBody_w* profile = gc_wrap<gcBody_w>(sheet);
    mgVector_c v(0, 0, 3);
    gcEntityList_c sides, ends;
    gcBody_w* solid = gc_GenericSweep(profile, &v, &sides, &ends, nullptr);
    if (c.area == 0) {
      EXPECT_EQ(solid, nullptr);
      EXPECT_EQ(kindOf(profile), TOKEN_BODY_sheet);
      continue;
    }
    ASSERT_NE(solid, nullptr);
    EXPECT_NEAR(volumeOf(solid), c.area * 3, 1e-9 * c.area * 3);
    EXPECT_EQ(solid->genericCheck(0xFFF, nullptr), 0);
    EXPECT_EQ(sides.count(), static_cast<int>(c.xy.size() / 2));
  }
}

TEST_F(LinearSweepTest, SideFacesTakeEveryIdentityOfTheirEdgeWithOrWithoutASketchTolerance) {
  // Ids, derived ids and closing ids reach the side faces alike whether or
  // not an edge has a sketch tolerance to move (which takes the edges one at
  // a time).
  using Values = std::vector<std::vector<long>>;
  for (bool tolerance : {false, true}) {
    SCOPED_TRACE(tolerance ? "with a sketch tolerance" : "ids alone");
    gcBody_w* profile = lProfile();
    const std::vector<gcEdge_w*> edges = edgesOf(profile);
    ASSERT_EQ(edges.size(), 6u);
    for (std::size_t i = 0; i < edges.size(); ++i) {
      edges[i]->assignId(1000 + i);
      if (i % 2 != 0) continue;
      for (long d : {2000L, 3000L})
        gcPointerAttrib_w::makeAttribute(edges[i], gcFaceIdAttrib_w::derivedEdgeId_ad,
                                         reinterpret_cast<void*>(d + static_cast<long>(i)));
    }
    int closing[3] = {7, 8, 9};
    gcPointerAttrib_w::makeAttribute(edges[1], gcFaceIdAttrib_w::thinClosingEdgeId_ad, 3, closing);
    if (tolerance) gcTolerAttrib_w::setTolerance(edges[2], 1e-5);

    gcEntityList_c sides;
    mgVector_c v(0, 0, 3);
    gcBody_w* solid = gc_GenericSweep(profile, &v, &sides, nullptr, nullptr);
    ASSERT_NE(solid, nullptr);
    EXPECT_NEAR(volumeOf(solid), 900.0, 1e-9 * 900);
    ASSERT_EQ(sides.count(), 6);
    for (int i = 0; i < 6; ++i) {
      SCOPED_TRACE(i);
      gcTopEnt_w* face = sides.getAt(i);
      ASSERT_NE(face, nullptr);
      EXPECT_EQ(valuesOf(face, gcFaceIdAttrib_w::fromEdgeId_ad, false), (Values{{1000 + i}}));
      EXPECT_EQ(valuesOf(face, gcFaceIdAttrib_w::fromDerivedEdgeId_ad, false),
                i % 2 == 0 ? (Values{{2000 + i}, {3000 + i}}) : Values{});
      EXPECT_EQ(valuesOf(face, gcFaceIdAttrib_w::fromThinClosingEdgeId_ad, true),
                i == 1 ? (Values{{7, 8, 9}}) : Values{});
    }
    // The tolerance went onto the kernel's edge and off the sketch's.
    double tol = 0;
    for (gcEdge_w* e : edgesOf(solid))
      EXPECT_EQ(gcTolerAttrib_w::getTolerance(e, &tol), 0);
    solid->destroy(0);
    profile->destroy(0);
  }
}

TEST_F(LinearSweepTest, AProfileOfTwoFacesListsTheSideFacesOfItsFirstFacesEdges) {
  // Two 10 x 10 squares side by side, sharing an edge: the sweep takes the
  // first face alone, so the edges of the other have no side face.
  int left = boxSolid(10, 10, 1), right = boxSolid(10, 10, 1, 10, 0, 0);
  int nopts = 1, list = 0, n = 0, ifail = -1;
  const int opts[1] = {BOOL_unite};
  BOPBYS(&left, &right, &nopts, opts, nullptr, &list, &n, &ifail);
  ASSERT_EQ(ifail, KERR_ok);
  DELENT(&list, &ifail);
  std::vector<int> tops;
  for (int f : tags(PK_BODY_ask_faces, left)) {
    const std::vector<double> b = boxOf(f);
    if (std::abs(b[2] - 1) < 1e-9 && std::abs(b[5] - 1) < 1e-9) tops.push_back(f);
  }
  ASSERT_EQ(tops.size(), 2u);
  int count = 2, sheet = 0;
  CRSHFA(&count, tops.data(), &sheet, &ifail);
  ASSERT_EQ(ifail, KERR_ok);
  DELENT(&left, &ifail);
  gcBody_w* profile = gc_wrap<gcBody_w>(sheet);
  const std::vector<gcEdge_w*> edges = edgesOf(profile);
  ASSERT_EQ(edges.size(), 7u);
  for (std::size_t i = 0; i < edges.size(); ++i) edges[i]->assignId(1000 + i);
  const std::vector<int> first = tags(PK_FACE_ask_edges, gc_tagOf(profile->getFirstFace()));
  ASSERT_EQ(first.size(), 4u);

  gcEntityList_c sides;
  mgVector_c v(0, 0, 2);
  gcBody_w* solid = gc_GenericSweep(profile, &v, &sides, nullptr, nullptr);
  ASSERT_NE(solid, nullptr);
  EXPECT_NEAR(volumeOf(solid), 200.0, 1e-9 * 200);
  ASSERT_EQ(sides.count(), 7);
  for (int i = 0; i < 7; ++i) {
    SCOPED_TRACE(i);
    gcEdge_w* edge = edges[static_cast<std::size_t>(i)];
    const bool ofFirst = std::find(first.begin(), first.end(), gc_tagOf(edge)) != first.end();
    auto* face = static_cast<gcFace_w*>(sides.getAt(i));
    ASSERT_EQ(face != nullptr, ofFirst);
    if (!ofFirst) continue;
    EXPECT_EQ(firstValue(face, gcFaceIdAttrib_w::fromEdgeId_ad), 1000u + i);
    EXPECT_TRUE(faceHolds(face, edge, 0, 0));
  }
  solid->destroy(0);
  profile->destroy(0);
}
