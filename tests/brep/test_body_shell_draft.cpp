// Hollowing and drafting a block: analytic volumes, soundness, and the
// messages of what cannot be done.
#include <cmath>
#include <vector>

#include "brep/gcBody_w.h"
#include "brep/gcEdge_w.h"
#include "brep/gcFace_w.h"
#include "kernel/api/nox_kernel.h"
#include "platform/mgPoint_c.h"
#include "platform/mgUnitVector_c.h"
#include "session/engine_test_support.h"
#include "session/gcEntityList_c.h"
#include "session/gcTag.h"

namespace {

class ShellDraftTest : public enginetest::EngineTest {};

const double kPi = std::acos(-1.0);

// A 10 x 10 x 10 block standing on z = 0, x and y from -5 to 5.
gcBody_w* block() {
  const double p[3] = {0, 0, 0}, axis[3] = {0, 0, 1};
  double s = 10;
  int body = 0, ifail = -1;
  CRBXSO(p, axis, &s, &s, &s, &body, &ifail);
  EXPECT_EQ(ifail, KERR_ok);
  return gc_wrap<gcBody_w>(body);
}

std::vector<gcFace_w*> faces(gcBody_w* body) {
  int n = 0;
  PK_ENTITY_t* a = nullptr;
  EXPECT_EQ(PK_BODY_ask_faces(gc_tagOf(body), &n, &a), KERR_ok);
  std::vector<gcFace_w*> out;
  for (int i = 0; i < n; ++i) out.push_back(gc_wrap<gcFace_w>(a[i]));
  PK_MEMORY_free(a);
  return out;
}

std::vector<double> boxOf(gcTopEnt_w* e) {
  std::vector<double> b(6);
  const int t = gc_tagOf(e);
  int ifail = -1;
  ENBXEN(&t, b.data(), &ifail);
  return b;
}

gcFace_w* faceAtZ(gcBody_w* body, double z) {
  for (gcFace_w* f : faces(body)) {
    const std::vector<double> b = boxOf(f);
    if (std::abs(b[2] - z) < 1e-6 && std::abs(b[5] - z) < 1e-6) return f;
  }
  return nullptr;
}

std::vector<gcFace_w*> sides(gcBody_w* body) {
  std::vector<gcFace_w*> out;
  for (gcFace_w* f : faces(body)) {
    const std::vector<double> b = boxOf(f);
    if (b[5] - b[2] > 1) out.push_back(f);
  }
  return out;
}

double volumeOf(gcBody_w* b) {
  double v = 0;
  EXPECT_EQ(b->getVolume(&v, 0.999999), 1);
  return v;
}

}  // namespace

TEST_F(ShellDraftTest, ShellingABoxOpenAtTheTopLeavesWallsOfTheThickness) {
  struct Case {
    double thickness;
    double volume;
  } cases[] = {{1.0, 1000 - 8 * 8 * 9}, {-1.0, 12 * 12 * 11 - 1000}, {2.5, 1000 - 5 * 5 * 7.5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.thickness);
    gcBody_w* body = block();
    gcFace_w* top = faceAtZ(body, 10);
    gcEntityList_c open, made, kept;
    open.add(top);
    EXPECT_EQ(body->shellBody(&open, c.thickness, nullptr, nullptr, &made, &kept, 0, 0, nullptr, 0),
              0);
    EXPECT_NEAR(volumeOf(body), c.volume, 1e-9 * c.volume);
    EXPECT_EQ(body->genericCheck(0xFFF, nullptr), 0);
    // Five walls and a floor inside, the five old faces kept.
    EXPECT_EQ(made.count() + kept.count(), 11);
    body->destroy(0);
  }
}

TEST_F(ShellDraftTest, ShellingWithoutAnOpenFaceOrToNothingFailsAndKeepsTheBody) {
  gcBody_w* body = block();
  gcEntityList_c none;
  EXPECT_EQ(body->shellBody(&none, 1.0, nullptr, nullptr, nullptr, nullptr, 0, 0, nullptr, 0),
            10095);
  gcEntityList_c open;
  open.add(faceAtZ(body, 10));
  // A wall as thick as the block leaves no room inside.
  EXPECT_NE(body->shellBody(&open, 6.0, nullptr, nullptr, nullptr, nullptr, 0, 0, nullptr, 0), 0);
  EXPECT_NEAR(volumeOf(body), 1000, 1e-9 * 1000);
  EXPECT_EQ(faces(body).size(), 6u);
}

TEST_F(ShellDraftTest, DraftingTheSidesOfABlockByFiveDegreesGivesTheFrustumVolume) {
  const double a = 5 * kPi / 180, t = std::tan(a);
  struct Case {
    const char* name;
    double neutralZ;
    double angle;
    double volume;
  } cases[] = {
      // About the base edges (drafted surfaces): the block narrows upwards.
      {"about the base", 0, a, 1000 - 2000 * t + 4000 * t * t / 3},
      // About its middle, where no edge lies (a taper): wider below, narrower above.
      {"about the middle", 5, a, 1000 + 1000 * t * t / 3},
      // A negative angle drafts along the reversed direction.
      {"negative", 0, -a, 1000 + 2000 * t + 4000 * t * t / 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    gcBody_w* body = block();
    std::vector<gcFace_w*> drafted = sides(body);
    ASSERT_EQ(drafted.size(), 4u);
    EXPECT_EQ(body->draftBody(4, mgPoint_c(0, 0, c.neutralZ), mgUnitVector_c(0, 0, 1),
                              drafted.data(), nullptr, c.angle),
              1);
    EXPECT_NEAR(volumeOf(body), c.volume, 1e-9 * c.volume);
    EXPECT_EQ(body->genericCheck(0xFFF, nullptr), 0);
    EXPECT_EQ(faces(body).size(), 6u);
    // Narrower at the top for a positive angle.
    const std::vector<double> top = boxOf(faceAtZ(body, 10));
    EXPECT_EQ(top[3] - top[0] < 10, c.angle > 0);
    body->destroy(0);
  }
  // An angle below 1e-11 changes nothing.
  gcBody_w* body = block();
  std::vector<gcFace_w*> drafted = sides(body);
  EXPECT_EQ(body->draftBody(4, mgPoint_c(0, 0, 0), mgUnitVector_c(0, 0, 1), drafted.data(),
                            nullptr, 1e-12),
            1);
  EXPECT_NEAR(volumeOf(body), 1000, 1e-12);
}

TEST_F(ShellDraftTest, DraftingAnExtrusionAboutItsEndFaceWidensItAwayFromTheEnd) {
  const double t = std::tan(5 * kPi / 180);
  gcBody_w* body = block();
  gcFace_w* top = faceAtZ(body, 10);
  EXPECT_EQ(body->draftExtrudedBody(top, 5 * kPi / 180), 1);
  EXPECT_NEAR(volumeOf(body), 1000 + 2000 * t + 4000 * t * t / 3, 1e-9 * 1200);
  EXPECT_EQ(body->genericCheck(0xFFF, nullptr), 0);
  // The end face keeps its tag and its place.
  const std::vector<double> b = boxOf(top);
  EXPECT_NEAR(b[0], -5, 1e-7);
  EXPECT_NEAR(b[3], 5, 1e-7);
  EXPECT_NEAR(b[2], 10, 1e-7);
}

TEST_F(ShellDraftTest, DraftedSideFacesKeepTheirTagsAndTheEdgesTheyCameFrom) {
  gcBody_w* body = block();
  gcFace_w* top = faceAtZ(body, 10);
  gcEntityList_c faces;
  body->getFaces(&faces);
  std::vector<gcFace_w*> sides;
  for (int i = 0; i < faces.count(); ++i) {
    auto* f = static_cast<gcFace_w*>(faces.getAt(i));
    if (f == top || f == faceAtZ(body, 0)) continue;
    f->assignId(static_cast<unsigned long>(700 + sides.size()));
    sides.push_back(f);
  }
  ASSERT_EQ(sides.size(), 4u);
  ASSERT_EQ(body->draftExtrudedBody(top, 5 * kPi / 180), 1);
  gcEntityList_c after;
  body->getFaces(&after);
  for (std::size_t i = 0; i < sides.size(); ++i) {
    EXPECT_TRUE(after.hasEntity(sides[i])) << i;
    EXPECT_EQ(sides[i]->getId(), 700 + i);
    // The face now leans: it spans more at the foot than at the top.
    const std::vector<double> b = boxOf(sides[i]);
    EXPECT_GT(std::max(b[3] - b[0], b[4] - b[1]), 10 + 1e-3);
  }
}
