// Hatched faces of real bodies: the kernel's hatch lines of a face marked
// with a hatch, cut into dashes by the pattern and, in hidden-line views,
// hidden where another body lies in front.
#include "display/gcHatch.h"
#include "display_test_support.h"
#include "platform/gcBucket_c.h"
#include "platform/gcXhatchTable_c.h"
#include "platform/gcXhatch_c.h"
#include "platform/mgXform_c.h"
#include "platform/suPtrArray.h"
#include "session/gcPointerAttrib_w.h"

#include <cmath>

using namespace disptest;

namespace {

class HatchTest : public DisplayTest {
 protected:
  // "LINES": one family along x through (0, 0.05, 0), 0.1 apart, solid or
  // cut by the lengths.
  void install(std::vector<double> lengths = {}) {
    gcXhatchEntry_c entry("LINES");
    entry.addHatchDef(gcXhatchDef_c(0.0, mgVector_c(0, 0.05, 0), 0.1, 0.0, lengths.data(),
                                    static_cast<int>(lengths.size())));
    table_ = gcXhatchTable_c();
    table_.addHatch(gcXhatchEntry_c("OTHER"));
    table_.addHatch(entry);
    gc_setXhtable(&table_);
  }

  // The face of the body whose centre lies at the point.
  static gcFace_w* faceAt(gcBody_w* body, const mgPoint_c& centre) {
    for (gcFace_w* f : facesOf(body)) {
      mgBBox_c b;
      if (f->getBBox(&b) && b.getCentre().distance(centre) < 1e-6) return f;
    }
    return nullptr;
  }

  // The top face of the body, hatched with "LINES" at the angle.
  static gcFace_w* hatchTop(gcBody_w* body, double top, double angle = 0.0) {
    gcFace_w* f = faceAt(body, mgPoint_c(0.5, 0.5, top));
    if (f) f->setFaceXhatch(gcXhatch_c("LINES", angle, 1.0));
    return f;
  }

  gcXhatchTable_c table_;
};

// The y of a hatch line along x, and its extent.
struct HatchRun {
  double y, x0, x1, z;
};

std::vector<HatchRun> hatchRuns(const gcBucket_c& sink) {
  std::vector<HatchRun> out;
  for (const gcBucketPoly_c& r : sink.records()) {
    EXPECT_EQ(r.kind, BUCKET_hatch);
    if (r.points.size() != 2) continue;
    const mgPoint_c& a = r.points[0];
    const mgPoint_c& b = r.points[1];
    EXPECT_NEAR(a.y(), b.y(), 1e-9);
    out.push_back({a.y(), std::min(a.x(), b.x()), std::max(a.x(), b.x()), a.z()});
  }
  return out;
}

}  // namespace

TEST_F(HatchTest, Wireframe_DrawsTheFamilyAcrossTheHatchedFaceOnly) {
  install();
  gcBody_w* body = box(1, 1, 1);
  gcFace_w* top = hatchTop(body, 1.0);
  ASSERT_NE(top, nullptr);
  ASSERT_NE(top->getHatchEntry(), nullptr);
  EXPECT_EQ(top->getHatchEntry()->getName(), CString("LINES"));

  gcBucket_c sink;
  body->generateXhatchForWireframe(&sink, nullptr);
  const std::vector<HatchRun> runs = hatchRuns(sink);
  ASSERT_EQ(runs.size(), 10u);
  for (std::size_t i = 0; i < runs.size(); ++i) {
    EXPECT_NEAR(runs[i].z, 1.0, 1e-9);
    EXPECT_NEAR(runs[i].x0, 0.0, 1e-7);
    EXPECT_NEAR(runs[i].x1, 1.0, 1e-7);
    // y = 0.05 + 0.1 k: halfway between two tenths.
    const double k = (runs[i].y - 0.05) / 0.1;
    EXPECT_NEAR(k, std::round(k), 1e-7);
  }
  // The hatch is drawn with the body's wireframe; edges stay edges.
  gcBucket_c wire;
  body->generateModelForWireframe(&wire, nullptr, nullptr, 0, 0, nullptr);
  EXPECT_EQ(wire.countOf(BUCKET_hatch), 10);
  EXPECT_EQ(wire.countOf(BUCKET_wire), 12);
  // Nothing is left on the face for the kernel.
  int def = 0, n = -1, *attribs = nullptr;
  ASSERT_EQ(PK_ATTDEF_find("SDL/TYSA_PLANAR_HATCH", &def), KERR_ok);
  ASSERT_EQ(PK_ENTITY_ask_attribs(gc_tagOf(top), def, &n, &attribs), KERR_ok);
  EXPECT_EQ(n, 0);
}

TEST_F(HatchTest, Pattern_CutsEachLineIntoDashes_AndScaleAndTableRulesApply) {
  install({0.3, -0.2});
  gcBody_w* body = box(1, 1, 1);
  gcFace_w* top = faceAt(body, mgPoint_c(0.5, 0.5, 1));
  ASSERT_NE(top, nullptr);
  // A name the table lacks draws the first entry, which has no families.
  top->setFaceXhatch(gcXhatch_c("MISSING", 0.0, 1.0));
  gcBucket_c none;
  body->generateXhatchForWireframe(&none, nullptr);
  EXPECT_EQ(none.countOf(BUCKET_hatch), 0);

  top->setFaceXhatch(gcXhatch_c("LINES", 0.0, 1.0));
  gcBucket_c sink;
  body->generateXhatchForWireframe(&sink, nullptr);
  // Dashes [0, 0.3] and [0.5, 0.8] on each of the ten lines.
  const std::vector<HatchRun> runs = hatchRuns(sink);
  ASSERT_EQ(runs.size(), 20u);
  for (const HatchRun& r : runs) {
    const bool first = r.x0 < 0.25;
    EXPECT_NEAR(r.x0, first ? 0.0 : 0.5, 1e-7);
    EXPECT_NEAR(r.x1, first ? 0.3 : 0.8, 1e-7);
  }
  // Turned by 90 degrees the lines run along y.
  top->setFaceXhatch(gcXhatch_c("LINES", M_PI / 2, 1.0));
  gcBucket_c turned;
  body->generateXhatchForWireframe(&turned, nullptr);
  ASSERT_EQ(turned.countOf(BUCKET_hatch), 20);
  for (const gcBucketPoly_c& r : turned.records())
    EXPECT_NEAR(r.points[0].x(), r.points[1].x(), 1e-9);

  // A hatch pointer the library did not make (a part saved by another run)
  // is no hatch: nothing is read through it.
  gcAttrib_w::destroyAllOnEntity(top, gcPointerAttrib_w::faceHatchPtr_ad);
  ASSERT_NE(gcPointerAttrib_w::makeAttribute(top, gcPointerAttrib_w::faceHatchPtr_ad,
                                             reinterpret_cast<void*>(0x1234)),
            nullptr);
  EXPECT_EQ(top->getHatchEntry(), nullptr);
  gcBucket_c foreign;
  body->generateXhatchForWireframe(&foreign, nullptr);
  EXPECT_EQ(foreign.countOf(BUCKET_hatch), 0);

  // Without a table nothing is drawn.
  top->setFaceXhatch(gcXhatch_c("LINES", 0.0, 1.0));
  gc_setXhtable(nullptr);
  gcBucket_c off;
  body->generateXhatchForWireframe(&off, nullptr);
  EXPECT_EQ(off.countOf(BUCKET_hatch), 0);
}

TEST_F(HatchTest, HiddenLines_HideTheHatchBehindAnOccluder) {
  install();
  gcBody_w* body = box(1, 1, 1);
  gcFace_w* top = hatchTop(body, 1.0);
  ASSERT_NE(top, nullptr);
  // Seen from above, a slab over x < 0.5 hides that half of the top face.
  gcBody_w* slab = box(0.5, 2, 1, 0, -0.5, 2);
  const mgXform_c view;
  mgXform_c place;
  suPtrArray occluders, placements;
  occluders.Add(slab);
  placements.Add(&place);
  gcBucket_c sink;
  mgXform_c v = view;
  body->generateXhatchForHidLines(&sink, &v, 0, 0, -1, &occluders, &placements);
  // The body sits after the occluders in the kernel's lists: its lines go to
  // the sink of that instance.
  const std::vector<HatchRun> runs = hatchRuns(*sink.getInstanceBucket(2));
  ASSERT_EQ(runs.size(), 10u);
  for (const HatchRun& r : runs) {
    EXPECT_NEAR(r.x0, 0.5, 1e-6);
    EXPECT_NEAR(r.x1, 1.0, 1e-6);
  }
  EXPECT_EQ(gc_GoHatchOnly(), 0);
  EXPECT_EQ(gc_getCurrentBucket(), nullptr);

  // Alone, the whole top is seen, and the hidden-line entry draws it first.
  gcBucket_c alone;
  body->generateHiddenLines(&alone, &v, nullptr, nullptr, nullptr);
  EXPECT_EQ(alone.countOf(BUCKET_hatch), 10);
  for (const gcBucketPoly_c& r : alone.records()) {
    if (r.kind != BUCKET_hatch) continue;
    EXPECT_NEAR(std::fabs(r.points[1].x() - r.points[0].x()), 1.0, 1e-6);
  }
  EXPECT_GT(alone.countOf(BUCKET_wire), 0);
}
