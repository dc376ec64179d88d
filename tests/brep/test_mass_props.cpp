// Mass and section properties of bodies, faces and edges on real geometry.
#include "boolean_test_support.h"
#include "brep/gcFace_w.h"
#include "brep/gcMassProp_c.h"
#include "platform/CPtrArray.h"

using namespace booltest;

namespace {

// Builds simple solids with the shared box and cylinder helpers, asks them for their mass
// properties and compares the results with values worked out by hand. The same gcMassProp_c fields
// carry different quantities depending on the call: volume and surface for a body, area and
// perimeter for a face, length and chord for an edge.
class MassPropTest : public enginetest::EngineTest {};

// Gives -1 when the body has no density attribute, so a stored density of 0 can be told apart from
// none.
double densityOf(gcBody_w* b) {
  int def = 0, attrib = 0;
  EXPECT_EQ(PK_ATTDEF_find("SDL/TYSA_DENSITY", &def), KERR_ok);
  if (PK_ENTITY_ask_first_attrib(gc_tagOf(b), def, &attrib) != KERR_ok || attrib == 0) return -1;
  double v = -1;
  PK_ATTRIB_ask_nth_double(attrib, 0, 0, &v);
  return v;
}

}  // namespace

// A unit cube standing on the origin: x, y in [-0.5, 0.5], z in [0, 1].
TEST_F(MassPropTest, UnitCubeMassFollowsTheDensity) {
  struct Row {
    double density, mass;
  };
  // Densities of 0 and -3 must both act as 1. The volume is 1, so the expected mass is also the
  // density left on the body.
  for (const Row& r : {Row{0, 1}, Row{-3, 1}, Row{2, 2}}) {
    SCOPED_TRACE(r.density);
    gcBody_w* cube = box(1, 1, 1);
    gcMassProp_c p;
    cube->getMassProps(&p, r.density);
    EXPECT_NEAR(p.amount, 1, 1e-9);
    EXPECT_NEAR(p.periphery, 6, 1e-9);
    EXPECT_NEAR(p.mass, r.mass, 1e-9);
    EXPECT_NEAR(p.centre.x(), 0, 1e-9);
    EXPECT_NEAR(p.centre.y(), 0, 1e-9);
    EXPECT_NEAR(p.centre.z(), 0.5, 1e-9);
    // A cube's moments about its centre: m (a^2 + a^2) / 12 = m / 6.
    EXPECT_NEAR(std::abs(p.ixx), r.mass / 6, 1e-9);
    EXPECT_NEAR(std::abs(p.iyy), r.mass / 6, 1e-9);
    EXPECT_NEAR(std::abs(p.izz), r.mass / 6, 1e-9);
    EXPECT_NEAR(p.ixy, 0, 1e-9);
    EXPECT_NEAR(p.iyz, 0, 1e-9);
    EXPECT_NEAR(p.ixz, 0, 1e-9);
    EXPECT_NEAR(densityOf(cube), r.mass, 1e-12);
    cube->destroy(0);
  }
}

TEST_F(MassPropTest, MultiMassPropsUseTheBodiesWithADensity) {
  gcBody_w* a = box(1, 1, 1);
  gcBody_w* b = box(2, 2, 2, 10, 0, 0);
  CPtrArray both;
  both.Add(a);
  both.Add(b);
  gcMassProp_c none;
  gcBody_w::getMultiMassProps(&none, both);
  // Volumes 1 at x = 0 and 8 at x = 10 give a centre of (0 + 80) / 9.
  EXPECT_NEAR(none.amount, 9, 1e-9);
  EXPECT_NEAR(none.centre.x(), 80.0 / 9, 1e-9);
  EXPECT_EQ(none.mass, 0);
  EXPECT_EQ(none.ixx, 0);
  EXPECT_EQ(densityOf(a), 0.0);
  EXPECT_EQ(densityOf(b), 0.0);
  // Once one body has a density, the other drops out entirely: volume 8, mass 8 * 3 = 24.
  b->setDensity(3);
  gcMassProp_c one;
  gcBody_w::getMultiMassProps(&one, both);
  EXPECT_NEAR(one.amount, 8, 1e-9);
  EXPECT_NEAR(one.mass, 24, 1e-9);
  EXPECT_NEAR(one.centre.x(), 10, 1e-9);
  a->destroy(0);
  b->destroy(0);
}

TEST_F(MassPropTest, FaceAreasCircumferencesAndSections) {
  gcBody_w* b = box(10, 10, 10);
  gcFace_w* top = nullptr;
  // Side faces start at z = 0, so only the top has its lowest z near 10.
  for (int f : facesOf(b))
    if (boxOf(f)[2] > 9.999) top = gc_wrap<gcFace_w>(f);
  ASSERT_NE(top, nullptr);
  double area = 0;
  EXPECT_EQ(top->getArea(&area, 0), 1);
  EXPECT_NEAR(area, 100, 1e-9);
  gcMassProp_c p;
  EXPECT_EQ(top->getAreaAndCircum(&p), 1);
  EXPECT_NEAR(p.amount, 100, 1e-9);
  EXPECT_NEAR(p.periphery, 40, 1e-9);
  gcMassProp_c s;
  // A marker value: the section call reports the area in periphery and must leave amount
  // untouched.
  s.amount = -7;
  EXPECT_EQ(top->calcSectionProps(&s), 1);
  EXPECT_NEAR(s.periphery, 100, 1e-9);
  EXPECT_EQ(s.amount, -7);
  EXPECT_NEAR(s.centre.z(), 10, 1e-9);
  b->destroy(0);
}

// Half a cylinder of radius 1: its arcs measure pi, their chords 2.
TEST_F(MassPropTest, EdgeLengthAndChordOfAHalfCircle) {
  gcBody_w* half = cylinder(1, 2);
  int count = 0;
  // The box spans y from -2 to 0 and overshoots both ends, leaving the half with y >= 0.
  ASSERT_TRUE(half->subtract(box(4, 2, 4, 0, -1, -1), &count, nullptr).isEmpty());
  int arcs = 0;
  const std::vector<int> edges = edgesOf(half);
  for (int e : edges) {
    gcMassProp_c p;
    ASSERT_EQ(gc_wrap<gcEdge_w>(e)->getLengthMP(&p), 1);
    // The straight edges all measure 2, so length pi picks out just the two arcs.
    if (std::abs(p.amount - kPi) < 1e-6) {
      ++arcs;
      EXPECT_NEAR(p.periphery, 2, 1e-9);
    }
  }
  EXPECT_EQ(arcs, 2);
  half->destroy(0);
}
