// Body copies: what they keep and what they shed of the library's
// attributes, and the references of the host identity objects they share.
#include "brep/gcBody_w.h"
#include "session/attrib_test_support.h"
#include "session/gcFaceIdentity.h"
#include "session/gcPointerAttrib_w.h"
#include "session/gcTolerAttrib_w.h"

using namespace attribtest;

namespace {

class BodyCopyTest : public enginetest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    rep = new gcSurfaceIdRep_c();
    rep->refCount = 1;
    body = makeBox();
    faces = facesOf(body);
    for (gcTopEnt_w* f : faces) gc_AssignSurfId(reinterpret_cast<gcFace_w*>(f), rep, 0, 3);
    for (gcAttribDef_w* def : gcPointerAttrib_w::automation_ad) {
      if (def == gcPointerAttrib_w::surfaceAutomation_ad) continue;  // no surface entities yet
      ASSERT_NE(gcPointerAttrib_w::makeAttribute(ownerFor(def), def, rep), nullptr);
    }
    gcPointerAttrib_w::makeAttribute(faces[0], gcPointerAttrib_w::trackFace_ad, rep);
    gcTolerAttrib_w::setTolerance(faces[1], 0.5);
  }
  void TearDown() override {
    body->destroy(0);
    EngineTest::TearDown();
  }
  gcTopEnt_w* ownerFor(gcAttribDef_w* def) {
    if (def == gcPointerAttrib_w::bodyAutomation_ad) return body;
    if (def == gcPointerAttrib_w::faceAutomation_ad) return faces[0];
    if (def == gcPointerAttrib_w::edgeAutomation_ad) return edgesOf(body)[0];
    int n = 0, *tags = nullptr;
    if (def == gcPointerAttrib_w::vertexAutomation_ad) PK_BODY_ask_vertices(gc_tagOf(body), &n, &tags);
    else if (def == gcPointerAttrib_w::loopAutomation_ad) PK_FACE_ask_loops(gc_tagOf(faces[0]), &n, &tags);
    else PK_BODY_ask_shells(gc_tagOf(body), &n, &tags);
    return wrapAll(n, tags).at(0);
  }
  std::size_t automationIn(gcBody_w* b) {
    std::size_t n = 0;
    for (gcAttribDef_w* def : gcPointerAttrib_w::automation_ad) n += inBody(b, def).size();
    return n;
  }

  gcSurfaceIdRep_c* rep = nullptr;
  gcBody_w* body = nullptr;
  std::vector<gcTopEnt_w*> faces;
};

}  // namespace

TEST_F(BodyCopyTest, CopyShedsAutomationAndByRequestFaceIdentities) {
  ASSERT_EQ(automationIn(body), 6u);
  struct Case {
    int keep, share;
    std::size_t faceIds;
    std::uint32_t countWithCopy;
  };
  const Case cases[] = {{0, 0, 0, 1}, {0, 1, 0, 1}, {1, 0, 6, 2}, {1, 1, 6, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "keep " << c.keep << " share " << c.share);
    gcBody_w* copy = body->copy(c.keep, c.share);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, body);
    EXPECT_EQ(facesOf(copy).size(), 6u);
    EXPECT_EQ(automationIn(copy), 0u);
    EXPECT_EQ(inBody(copy, gcFaceIdAttrib_w::faceId_ad).size(), c.faceIds);
    EXPECT_EQ(inBody(copy, gcPointerAttrib_w::trackFace_ad).size(), 1u);  // not the copy's to drop
    double tol = 0;
    EXPECT_EQ(gcTolerAttrib_w::getTolerance(facesOf(copy)[1], &tol), 1);
    EXPECT_EQ(tol, 0.5);
    EXPECT_EQ(rep->refCount, c.countWithCopy);
    // Deleting a copy that shares without a reference of its own must keep
    // its identities (keepFaceIds), or it takes the original's reference.
    copy->destroy(c.keep && c.share ? 1 : 0);
    EXPECT_EQ(rep->refCount, 1u);
    EXPECT_EQ(automationIn(body), 6u);  // the original keeps all
  }
  volatile int none = 0;
  EXPECT_EQ(gc_wrap<gcBody_w>(none)->copy(0, 0), nullptr);
}

TEST_F(BodyCopyTest, AutomationAttributesGoAndNothingElse) {
  body->destroyAutomationAttribs();
  EXPECT_EQ(automationIn(body), 0u);
  EXPECT_EQ(inBody(body, gcFaceIdAttrib_w::faceId_ad).size(), 6u);
  EXPECT_EQ(inBody(body, gcPointerAttrib_w::trackFace_ad).size(), 1u);
}

// A free curve is a part of its own: the curves of that part that carry a
// non-null silhouette pointer go, the others stay.
TEST_F(BodyCopyTest, SilhouetteCurvesWithAPointerAreDeleted) {
  EXPECT_EQ(body->destroyTempSilhouetteData(), 0);
  gcTopEnt_w* marked = makeLine(1.0);
  gcTopEnt_w* cleared = makeLine(2.0);
  int value = 7;
  gcPointerAttrib_w::makeAttribute(marked, gcPointerAttrib_w::silhData_ad, &value);
  gcPointerAttrib_w::makeAttribute(cleared, gcPointerAttrib_w::silhData_ad, nullptr);
  EXPECT_EQ(reinterpret_cast<gcBody_w*>(marked)->destroyTempSilhouetteData(), 1);
  EXPECT_FALSE(alive(marked));
  EXPECT_EQ(reinterpret_cast<gcBody_w*>(cleared)->destroyTempSilhouetteData(), 0);
  EXPECT_TRUE(alive(cleared));
}
