// Attributes on the topology of a real box: text and tolerance attributes on
// single owners, and the walks over a whole body.
#include "attrib_test_support.h"
#include "session/gcFaceIdAttrib_w.h"
#include "session/gcPointerAttrib_w.h"
#include "session/gcStringAttrib_w.h"
#include "session/gcTolerAttrib_w.h"

#include <limits>

using namespace attribtest;

namespace {

// Gives each test a fresh box and checks text and tolerance attributes on its faces, edges and
// vertices, then the walks that find or delete attributes over a whole body. SetUp fills the body
// pointer and the three entity lists, which the tests then index directly. The two free helpers
// read a value back and record a failed read without ending the test. The last test destroys the
// box itself, so it checks how the calls answer for an owner that is gone.
class BoxAttribTest : public enginetest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    box = makeBox();
    ASSERT_NE(box, nullptr);
    faces = facesOf(box);
    edges = edgesOf(box);
    vertices = verticesOf(box);
    // The tests index as far as edges[5], and the walk test expects totals of 6, 12 and 8, so a
    // box with other counts ends the test here.
    ASSERT_EQ(faces.size(), 6u);
    ASSERT_EQ(edges.size(), 12u);
    ASSERT_EQ(vertices.size(), 8u);
  }
  gcBody_w* box = nullptr;
  std::vector<gcTopEnt_w*> faces, edges, vertices;
};

CString textOf(const gcStringAttrib_w* a) {
  // The starting text is a marker: a read that returned 1 without writing anything would show up
  // as a mismatch in the caller.
  CString out("unchanged");
  EXPECT_EQ(a->getString(&out), 1);
  return out;
}

double toleranceOf(gcTopEnt_w* owner) {
  // No test expects -1.0, so a read that returns 1 but leaves tol alone is caught by the caller's
  // comparison.
  double tol = -1.0;
  EXPECT_EQ(gcTolerAttrib_w::getTolerance(owner, &tol), 1);
  return tol;
}

}  // namespace

TEST_F(BoxAttribTest, StringIsReadBackExactlyHoweverLongAndReplaced) {
  gcAttribDef_w* def = gcStringAttrib_w::defineAttribute("HOST_LABEL");
  ASSERT_NE(def, nullptr);
  // The text has 10003 characters, and its different last three make a cut at the end visible.
  const CString longText(std::string(10000, 'x') + "end");
  gcStringAttrib_w* a = gcStringAttrib_w::makeAttribute(faces[2], def, longText);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(textOf(a), longText);
  // Shorter texts after a long one come back without its tail.
  EXPECT_EQ(a->resetString("short"), 1);
  EXPECT_EQ(textOf(a), CString("short"));
  // A second attribute of the same definition joins the first on this face instead of replacing
  // it: a keeps its own text, and the list gives a before b.
  gcStringAttrib_w* b = gcStringAttrib_w::makeAttribute(faces[2], def, "second");
  EXPECT_EQ(textOf(b), CString("second"));
  EXPECT_EQ(textOf(a), CString("short"));
  EXPECT_EQ(onEntity(faces[2], def), (std::vector<gcAttrib_w*>{a, b}));
  // Bodies and edges take text too; vertices do not.
  EXPECT_NE(gcStringAttrib_w::makeAttribute(box, def, "body"), nullptr);
  EXPECT_NE(gcStringAttrib_w::makeAttribute(edges[0], def, "edge"), nullptr);
  EXPECT_EQ(gcStringAttrib_w::makeAttribute(vertices[0], def, "vertex"), nullptr);
  // Only the two on faces[2] go. Those made on the body and on edges[0] remain, which is why the
  // body walk below finds 2.
  EXPECT_EQ(gcAttrib_w::destroyAllOnEntity(faces[2], def), 2);
  EXPECT_EQ(inBody(box, def).size(), 2u);
  // The attribute was deleted with the others on its face, and there is no place for the text
  // either, so the read has to answer 0.
  EXPECT_EQ(a->getString(nullptr), 0);
}

TEST_F(BoxAttribTest, ToleranceKeepsTheLargerValueAndIsResetAndCleared) {
  gcTopEnt_w* edge = edges[3];
  const struct {
    double set, expected;
  } steps[] = {{0.01, 0.01}, {0.005, 0.01}, {0.02, 0.02}, {0.0, 0.02}, {-1.0, 0.02}};
  // 0.01 is stored, 0.005 is smaller and leaves it, 0.02 raises it, and 0.0 and -1.0 change
  // nothing. All five calls return 1, so the return value does not tell whether the tolerance
  // changed.
  for (const auto& s : steps) {
    EXPECT_EQ(gcTolerAttrib_w::setTolerance(edge, s.set), 1);
    EXPECT_EQ(toleranceOf(edge), s.expected) << s.set;
  }
  // Five calls leave one attribute, not one per call.
  EXPECT_EQ(onEntity(edge, gcTolerAttrib_w::entToleranced_ad).size(), 1u);
  // Unlike setTolerance, a reset also lowers the value, here from 0.02 to 0.001.
  EXPECT_EQ(gcTolerAttrib_w::resetTolerance(edge, 0.001), 1);
  EXPECT_EQ(toleranceOf(edge), 0.001);
  // With a null output the call only tells whether a tolerance is present.
  EXPECT_EQ(gcTolerAttrib_w::getTolerance(edge, nullptr), 1);
  EXPECT_EQ(gcTolerAttrib_w::clearTolerance(edge), 1);
  EXPECT_EQ(gcTolerAttrib_w::getTolerance(edge, nullptr), 0);
  EXPECT_EQ(gcTolerAttrib_w::clearTolerance(edge), 0);
}

TEST_F(BoxAttribTest, OwnerWithoutToleranceGetsOneOnlyWithAValue) {
  for (gcTopEnt_w* owner : {edges[0], faces[0], vertices[0]}) {
    double tol = 42.0;
    // A reset changes an existing tolerance but does not create one. It still returns 1, and the
    // failed read after it must leave tol at 42.0.
    EXPECT_EQ(gcTolerAttrib_w::resetTolerance(owner, 0.5), 1);
    EXPECT_EQ(gcTolerAttrib_w::getTolerance(owner, &tol), 0);
    EXPECT_EQ(tol, 42.0);
    // Nothing to keep: no attribute is left without a value.
    EXPECT_EQ(gcTolerAttrib_w::setTolerance(owner, 0.0), 1);
    EXPECT_EQ(gcTolerAttrib_w::setTolerance(owner, -0.5), 1);
    EXPECT_EQ(gcTolerAttrib_w::getTolerance(owner, &tol), 0);
    EXPECT_TRUE(onEntity(owner, gcTolerAttrib_w::entToleranced_ad).empty());
    EXPECT_EQ(gcTolerAttrib_w::setTolerance(owner, 1e-3), 1);
    EXPECT_EQ(toleranceOf(owner), 1e-3);
  }
  // Bodies take no tolerance.
  EXPECT_EQ(gcTolerAttrib_w::setTolerance(box, 0.1), 1);
  // The call above returned 1 although the body got nothing, so only a read shows whether a
  // tolerance was stored.
  EXPECT_EQ(gcTolerAttrib_w::getTolerance(box, nullptr), 0);
}

TEST_F(BoxAttribTest, NonFiniteToleranceIsRefusedAndTheOldOneKept) {
  gcTopEnt_w* edge = edges[5];
  gcTopEnt_w* bare = faces[1];
  ASSERT_EQ(gcTolerAttrib_w::setTolerance(edge, 0.01), 1);
  for (double bad : {std::numeric_limits<double>::infinity(),
                     -std::numeric_limits<double>::infinity(),
                     std::numeric_limits<double>::quiet_NaN()}) {
    SCOPED_TRACE(bad);
    // A non-finite value returns 0 from both calls, while a finite zero or negative value given to
    // setTolerance is ignored with 1.
    EXPECT_EQ(gcTolerAttrib_w::setTolerance(edge, bad), 0);
    EXPECT_EQ(gcTolerAttrib_w::resetTolerance(edge, bad), 0);
    EXPECT_EQ(toleranceOf(edge), 0.01);
    // The face has no tolerance yet, so this covers the path that would create an attribute: a
    // refused value must not leave an empty one behind.
    EXPECT_EQ(gcTolerAttrib_w::setTolerance(bare, bad), 0);
    EXPECT_EQ(gcTolerAttrib_w::getTolerance(bare, nullptr), 0);
    EXPECT_TRUE(onEntity(bare, gcTolerAttrib_w::entToleranced_ad).empty());
  }
}

TEST_F(BoxAttribTest, WholeBodyWalksFindAndDeleteByDefinition) {
  int host = 0;
  gcPointerAttrib_w::makeAttribute(box, gcPointerAttrib_w::bodyRecipe_ad, &host);
  for (gcTopEnt_w* f : faces)
    gcPointerAttrib_w::makeAttribute(f, gcPointerAttrib_w::trackFace_ad, &host);
  for (gcTopEnt_w* e : edges)
    gcPointerAttrib_w::makeAttribute(e, gcPointerAttrib_w::trackEdge_ad, &host);
  for (gcTopEnt_w* v : vertices)
    gcPointerAttrib_w::makeAttribute(v, gcPointerAttrib_w::vertexAutomation_ad, &host);
  for (gcTopEnt_w* l : loopsOf(faces[0]))
    gcPointerAttrib_w::makeAttribute(l, gcPointerAttrib_w::loopRefWraper_ad, &host);
  int ids[3] = {1, 2, 3};
  gcPointerAttrib_w::makeAttribute(edges[5], gcFaceIdAttrib_w::edgeSource_ad, 3, ids);
  gcTolerAttrib_w::setTolerance(edges[1], 0.01);
  gcAttribDef_w* labels = gcStringAttrib_w::defineAttribute("HOST_LABEL");
  gcStringAttrib_w::makeAttribute(faces[1], labels, "kept");

  EXPECT_EQ(inBody(box, gcPointerAttrib_w::trackFace_ad).size(), 6u);
  EXPECT_EQ(inBody(box, gcPointerAttrib_w::trackEdge_ad).size(), 12u);
  const std::vector<gcAttrib_w*> recipes = inBody(box, gcPointerAttrib_w::bodyRecipe_ad);
  ASSERT_EQ(recipes.size(), 1u);
  EXPECT_EQ(recipes[0]->getEntity(), box);
  // A null list asks for the count alone.
  EXPECT_EQ(gcAttrib_w::getAllFromBody(box, gcPointerAttrib_w::trackFace_ad, nullptr), 6);

  EXPECT_EQ(gcAttrib_w::destroyAllOnBody(box, gcPointerAttrib_w::trackFace_ad), 6);
  EXPECT_TRUE(inBody(box, gcPointerAttrib_w::trackFace_ad).empty());
  EXPECT_EQ(gcAttrib_w::destroyAllOnBodyByName(box, "TRACK_EDGE"), 12);
  // Every registered definition: the recipe, 8 vertex markers, the loop
  // marker and the source id; tolerance and host text stay.
  EXPECT_EQ(gcAttrib_w::destroyAllOnBody(box, nullptr), 1 + 8 + 1 + 1);
  // A null definition stands for the registered ones. The tolerance and text definitions are not
  // in the registry, so their attributes survive the walk.
  EXPECT_EQ(inBody(box, gcTolerAttrib_w::entToleranced_ad).size(), 1u);
  EXPECT_EQ(inBody(box, labels).size(), 1u);
  EXPECT_EQ(gcAttrib_w::destroyAllOnBody(box, nullptr), 0);
}

TEST_F(BoxAttribTest, AttributesDieWithTheirBody) {
  int host = 0;
  gcPointerAttrib_w* a =
      gcPointerAttrib_w::makeAttribute(faces[0], gcPointerAttrib_w::trackFace_ad, &host);
  ASSERT_TRUE(alive(a));
  box->destroy(0);
  EXPECT_FALSE(alive(a));
  // The box pointer is used on purpose after the body is destroyed: both walks must answer 0 for
  // it.
  EXPECT_EQ(gcAttrib_w::getAllFromBody(box, gcPointerAttrib_w::trackFace_ad, nullptr), 0);
  EXPECT_EQ(gcAttrib_w::destroyAllOnBody(box, nullptr), 0);
}
