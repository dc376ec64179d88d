// What surfaces give rise to through their wrappers: curve hits, iso-curves
// trimmed to the box, mesh lines, closure of curve chains, B-surfaces of
// regions, offsets, the refused blend and sheet bodies with the switches
// they set back.
#include "geom_test_support.h"

#include "brep/gcBody_w.h"
#include "brep/gcEdge_w.h"
#include "brep/gcFace_w.h"
#include "geometry/gcBsurface_w.h"
#include "geometry/gcCylinder_w.h"
#include "geometry/gcLine_w.h"
#include "geometry/gcPlane_w.h"
#include "geometry/gcSphere_w.h"
#include "geometry/gcTrimmedCurve_w.h"
#include "platform/mgBBox_c.h"
#include "platform/suPtrArray.h"
#include "platform/utStatus_c.h"
#include "session/gcEntList_w.h"
#include "session/gcEntityList_c.h"
#include "session/gcPointList_c.h"
#include "session/gcRealList_c.h"
#include "session/gcSession.h"

#include <cmath>
#include <vector>

using namespace geomtest;

namespace {

const mgUnitVector_c kZ = mgUnitVector_c::zAxis;

gcSurface_w* sphere(double r) {
  const double c[3] = {0, 0, 0};
  return gc_makeSphereSurface(c, r);
}

// A bicubic patch over [0, 1]^2 whose rows rise and bend.
gcBsurface_w* patch() {
  // Poles go in with i running fastest, three coordinates apiece, and z = 0.3 * i * j, so the pole
  // at i = j = 3 is (3, 3, 2.7).
  std::vector<double> coords;
  for (int j = 0; j < 4; ++j)
    for (int i = 0; i < 4; ++i) coords.insert(coords.end(), {double(i), double(j), 0.3 * i * j});
  // Order 4 with four poles needs 4 + 4 = 8 knots. Four equal knots at either end clamp the patch
  // to its corner poles and leave one span, [0, 1].
  double knots[8] = {0, 0, 0, 0, 1, 1, 1, 1};
  return gcBsurface_w::make(3, 4, 4, 4, 4, coords.data(), knots, knots, 0, 0);
}

// The u (dir 0) or v parameter of every line's middle on the surface.
std::vector<double> lineParams(gcSurface_w* s, const suPtrArray& lines, int dir) {
  std::vector<double> out;
  for (int i = 0; i < lines.GetSize(); ++i) {
    auto* body = static_cast<gcBody_w*>(lines.GetAt(i));
    int n = 0;
    gcEdge_w** edges = nullptr;
    body->getEdges(&n, &edges);
    EXPECT_EQ(n, 1);
    // EXPECT_EQ does not end the test, so this guard keeps edges[0] from being read when a body
    // has no edge. The result is then shorter than the list of lines.
    if (n < 1) continue;
    mgPoint_c a, b;
    // The start point is enough: along an iso-curve the parameter of its fixed direction is the
    // same at whichever point it is read.
    edges[0]->getEndPts(&a, &b);
    // The array from getEdges is the caller's to free, while the edges themselves stay with the
    // body.
    gc_MemoryFree(edges);
    gcSurfaceParam_c uv(0.0, 0.0);
    EXPECT_EQ(s->reverseEvaluate(a, &uv), 1);
    mgPoint_c on;
    s->evaluatePoint(uv.u(), uv.v(), &on);
    EXPECT_NEAR3(on, a, 1e-9);  // the line lies on the surface
    out.push_back(dir == 0 ? uv.u() : uv.v());
  }
  return out;
}

// The array holds untyped pointers, so its bodies have to be destroyed one by one before it is
// emptied. Emptying it also keeps dangling pointers out of the next makeMeshLines call that uses
// the same array.
void destroyAll(suPtrArray& lines) {
  for (int i = 0; i < lines.GetSize(); ++i) static_cast<gcBody_w*>(lines.GetAt(i))->destroy(0);
  lines.RemoveAll();
}

}  // namespace

TEST_F(GeomTest, CurveHitsOnASphereComeWithPointsAndParameters) {
  gcSurface_w* s = sphere(2.0);
  gcCurve_w* line = gcLine_w::make(mgPoint_c(-5, 0, 0), mgUnitVector_c(1, 0, 0));
  // The bounds lie at x = -5 and x = 5, well outside the radius of 2, so both crossings fall
  // between them.
  mgPoint_c bounds[2] = {mgPoint_c(-5, 0, 0), mgPoint_c(5, 0, 0)};
  gcPointList_c points;
  gcRealList_c curveParams, surfaceParams;
  utStatus_c st = s->intersectCurve(line, bounds, nullptr, &points, &curveParams, &surfaceParams);
  EXPECT_TRUE(st.isEmpty());
  ASSERT_EQ(points.count(), 2);
  ASSERT_EQ(curveParams.count(), 2);
  // Surface parameters come as a flat list of u, v pairs: two hits give four values, and hit i
  // sits at 2 * i and 2 * i + 1.
  ASSERT_EQ(surfaceParams.count(), 4);
  for (int i = 0; i < 2; ++i) {
    mgPoint_c p;
    points.getAt(i, &p);
    // The absolute value leaves the order of the two hits open; x may be -2 or 2 first.
    EXPECT_NEAR(std::abs(p.x()), 2.0, 1e-9);
    mgPoint_c onLine;
    line->getParamPnt(curveParams.getAt(i), &onLine, nullptr, nullptr, nullptr);
    EXPECT_NEAR3(onLine, p, 1e-9);
    mgPoint_c onSphere;
    s->evaluatePoint(surfaceParams.getAt(2 * i), surfaceParams.getAt(2 * i + 1), &onSphere);
    EXPECT_NEAR3(onSphere, p, 1e-9);
  }
  // A box that holds only the far side keeps one hit; no lists asked is fine.
  mgBBox_c box;
  // The corners are the three minima followed by the three maxima. With x from 0 to 3 the hit at x
  // = 2 is inside and the one at x = -2 is not.
  const double corners[6] = {0, -3, -3, 3, 3, 3};
  box.set(corners);
  gcPointList_c kept;
  EXPECT_TRUE(s->intersectCurve(line, bounds, &box, &kept, nullptr, nullptr).isEmpty());
  EXPECT_EQ(kept.count(), 1);
  EXPECT_TRUE(s->intersectCurve(line, nullptr, nullptr, nullptr, nullptr, nullptr).isEmpty());
  utStatus_c bad = s->intersectCurve(none<gcCurve_w>(), nullptr, nullptr, nullptr, nullptr, nullptr);
  EXPECT_EQ(bad.getMsgId(), 10294u);
  EXPECT_EQ(bad.getSeverity(), utSeverityFailure);
}

TEST_F(GeomTest, IsoCurvesOfAnalyticSurfacesAreTrimmedToTheBox) {
  gcSurface_w* cyl = gcCylinder_w::make(mgPoint_c(), kZ, 2.0);
  gcSurface_w* sph = sphere(3.0);
  double ur[2], vr[2];
  // The v range read here is the yardstick for the trimmed line below, so it has to be known
  // before the ends are compared.
  ASSERT_EQ(cyl->parameterization(ur, vr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr), 1);
  // Along the axis: a line held to the cylinder's length, not unbounded.
  gcCurve_w* line = cyl->getConstantParamCurve(0, 0.0);
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->identity(), 3009);
  mgPoint_c a, b;
  line->getEndPts(&a, &b);
  // On this cylinder u = 0 is the side at x = 2 and v is the height, so the ends of the line are
  // the ends of the v range.
  EXPECT_NEAR3(a, mgPoint_c(2, 0, vr[0]), 1e-9);
  EXPECT_NEAR3(b, mgPoint_c(2, 0, vr[1]), 1e-9);
  // A sphere's meridian runs from pole to pole only.
  gcCurve_w* meridian = sph->getConstantParamCurve(0, kPi / 2);
  ASSERT_NE(meridian, nullptr);
  meridian->getEndPts(&a, &b);
  EXPECT_NEAR3(a, mgPoint_c(0, 0, -3), 1e-9);
  EXPECT_NEAR3(b, mgPoint_c(0, 0, 3), 1e-9);
  // All meridians share the two poles, so the ends alone cannot show that u was honoured. The
  // middle of the range is on the equator, and at u = pi / 2 that is (0, 3, 0).
  mgPoint_c mid;
  double range[2];
  meridian->getEndParams(range, nullptr);
  meridian->getParamPnt(0.5 * (range[0] + range[1]), &mid, nullptr, nullptr, nullptr);
  EXPECT_NEAR3(mid, mgPoint_c(0, 3, 0), 1e-9);
  // No iso-curve at a pole.
  EXPECT_EQ(sph->getConstantParamCurve(1, kPi / 2), nullptr);
  meridian->destroy();
  line->destroy();
}

TEST_F(GeomTest, IsoCurveOfABsurfaceMatchesTheSurfacePoints) {
  gcBsurface_w* s = patch();
  ASSERT_NE(s, nullptr);
  // The direction names the parameter that is held: dir 0 fixes u at 0.3 and the curve runs along
  // v, dir 1 the other way round. The curve keeps the surface's own parameter, so t can be used on
  // both.
  for (int dir : {0, 1}) {
    gcCurve_w* c = s->getConstantParamCurve(dir, 0.3);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->identity(), 3005);  // a B-curve, as it came
    for (double t : {0.0, 0.25, 0.7, 1.0}) {
      mgPoint_c onCurve, onSurface;
      c->getParamPnt(t, &onCurve, nullptr, nullptr, nullptr);
      s->evaluatePoint(dir == 0 ? 0.3 : t, dir == 0 ? t : 0.3, &onSurface);
      EXPECT_NEAR3(onCurve, onSurface, 1e-12);
    }
    c->destroy();
  }
}

TEST_F(GeomTest, MeshLinesSpreadEvenlyAndRunRoundPeriodicDirections) {
  gcSurface_w* pl = gcPlane_w::make(mgPoint_c(), kZ);
  gcSurface_w* cyl = gcCylinder_w::make(mgPoint_c(), kZ, 1.0);
  gcBsurface_w* bs = patch();
  suPtrArray u, v;
  // On a plane, asking for no lines succeeds and yields none; the cylinder below differs because
  // its u is periodic.
  EXPECT_EQ(pl->makeMeshLines(0, 0, &u, &v), 1);
  EXPECT_EQ(u.GetSize() + v.GetSize(), 0);
  // Periodic u: with no lines asked, two (halfway and on the seam).
  ASSERT_EQ(cyl->makeMeshLines(0, 0, &u, &v), 1);
  EXPECT_EQ(v.GetSize(), 0);
  std::vector<double> us = lineParams(cyl, u, 0);
  ASSERT_EQ(us.size(), 2u);
  EXPECT_NEAR(us[0], kPi, 1e-9);
  EXPECT_NEAR(us[1], 0.0, 1e-9);  // 2 pi is the seam, reported at its start
  destroyAll(u);
  // Three each on a periodic u: fifths round the turn, quarters along v.
  ASSERT_EQ(cyl->makeMeshLines(3, 3, &u, &v), 1);
  // A periodic direction gets two lines more than asked. For 3 they stand at (i + 1) * 2 pi / 5,
  // the fifth on the seam, where the parameter may come back as 0; the loop over us therefore
  // stops after four.
  EXPECT_EQ(u.GetSize(), 5);
  double ur[2], vr[2];
  cyl->parameterization(ur, vr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
  std::vector<double> vs = lineParams(cyl, v, 1);
  ASSERT_EQ(vs.size(), 3u);
  // A direction that is not periodic gets just the lines asked, at (j + 1) / 4 of the range for
  // three lines, which leaves out both borders.
  for (int j = 0; j < 3; ++j) EXPECT_NEAR(vs[j], vr[0] + (j + 1) * (vr[1] - vr[0]) / 4, 1e-6);
  us = lineParams(cyl, u, 0);
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(us[i], (i + 1) * 2 * kPi / 5, 1e-9);
  destroyAll(u);
  destroyAll(v);
  // A bounded B-surface: interior lines only.
  ASSERT_EQ(bs->makeMeshLines(1, 2, &u, &v), 1);
  EXPECT_EQ(lineParams(bs, u, 0), std::vector<double>({0.5}));
  vs = lineParams(bs, v, 1);
  ASSERT_EQ(vs.size(), 2u);
  EXPECT_NEAR(vs[0], 1.0 / 3, 1e-9);
  EXPECT_NEAR(vs[1], 2.0 / 3, 1e-9);
  destroyAll(u);
  destroyAll(v);
  EXPECT_EQ(none<gcSurface_w>()->makeMeshLines(1, 1, &u, &v), 0);
}

TEST_F(GeomTest, ClosureHoldsForChainsWhoseEndsMeetAndFailsAtAGap) {
  const mgPoint_c p[4] = {mgPoint_c(0, 0, 0), mgPoint_c(1, 0, 0), mgPoint_c(0, 1, 0),
                          mgPoint_c(0, 1.1, 0)};
  // Two sides are fixed and the third starts at the given point: p[2] closes the triangle, p[3]
  // leaves a gap of 0.1 to the end of the second side.
  auto chain = [&](const mgPoint_c& last) {
    gcEntList_w* list = gcEntList_w::make();
    list->add(gc_makeLineSegment(p[0], p[1]));
    list->add(gc_makeLineSegment(p[1], p[2]));
    list->add(gc_makeLineSegment(last, p[0]));
    return list;
  };
  gcSurface_w* pl = gcPlane_w::make(mgPoint_c(), kZ);
  gcEntityList_c closed, open;
  closed.add(chain(p[2]));
  open.add(chain(p[2]));
  // A single open chain is enough to fail the whole list, although the one before it is closed.
  open.add(chain(p[3]));
  EXPECT_EQ(pl->checkClosure(closed, 1e-6), 1);
  EXPECT_EQ(pl->checkClosure(open, 1e-6), 0);
  // The same gap of 0.1 counts as closed once the tolerance is 0.2.
  EXPECT_EQ(pl->checkClosure(open, 0.2), 1);
}

TEST_F(GeomTest, RegionOffsetAndBlendSurfaces) {
  gcSurface_w* cyl = gcCylinder_w::make(mgPoint_c(), kZ, 2.0);
  double ur[2] = {0.0, kPi / 2}, vr[2] = {0.0, 5.0};
  gcBsurface_w* region = cyl->getBsplineSurfaceInRegion(ur, vr, 0, 0, 1e-6);
  ASSERT_NE(region, nullptr);
  EXPECT_EQ(region->identity(), 4006);
  mgPoint_c c[4];
  region->getCornerPoints(&c[0], &c[1], &c[2], &c[3]);
  // Corners of the region must lie on the cylinder itself, at distance 2 from the z axis.
  for (const mgPoint_c& q : c) EXPECT_NEAR(std::hypot(q.x(), q.y()), 2.0, 1e-9);
  // The corners run from both range starts to both range ends: u = 0, v = 0 gives (2, 0, 0), and u
  // = pi / 2, v = 5 gives (0, 2, 5).
  EXPECT_NEAR3(c[0], mgPoint_c(2, 0, 0), 1e-9);
  EXPECT_NEAR3(c[3], mgPoint_c(0, 2, 5), 1e-9);
  // A range of no width is refused with null.
  double badRange[2] = {1.0, 1.0};
  EXPECT_EQ(cyl->getBsplineSurfaceInRegion(badRange, vr, 0, 0, 1e-6), nullptr);

  gcSurface_w* off = sphere(2.0)->createOffsetSurface(0.5);
  ASSERT_NE(off, nullptr);
  mgPoint_c q;
  off->evaluatePoint(0.4, 0.2, &q);
  // A positive distance moves the sphere outward, 2 + 0.5 = 2.5. The distance from the centre does
  // not depend on u and v, so an arbitrary parameter pair will do.
  EXPECT_NEAR(q.toVector().length(), 2.5, 1e-9);

  double a[3] = {0, 0, 0}, b[3] = {1, 0, 0};
  EXPECT_EQ(gcSurface_w::makeBlendSurface(cyl, 0.5, off, 0.5, a, b, 0, nullptr, 0, nullptr),
            nullptr);
}

TEST_F(GeomTest, SheetBodySetsTheSwitchesBackAndLogsWhatFailed) {
  const int param = KPARAM_scribe_sheet;
  for (int param10 : {0, 1}) {
    for (int keep : {0, 1}) {
      double r = 0.0;
      int ifail = 0;
      // The switch is set to both of its values in turn, since restoring a fixed default would
      // pass for one of them and fail for the other.
      SEINTP(&param, &param10, &r, &ifail);
      gcSurface_w* s = sphere(1.0);
      gcBody_w* sheet = s->makeSheetBody(1, 0, keep);
      ASSERT_NE(sheet, nullptr);
      EXPECT_EQ(sheet->isSheet(), 1);
      EXPECT_EQ(sheet->getFirstFace()->getSurface(), s);  // the surface itself
      // Starting from -1 makes sure that a query which writes nothing cannot match 0 or 1.
      int now = -1;
      OUINTP(&param, &now, &r, &ifail);
      EXPECT_EQ(now, param10);
      PK_LOGICAL_t on = 0;
      PK_SESSION_ask_check_continuity(&on);
      EXPECT_EQ(on, 1);
      // The surface belongs to the sheet now: a second sheet is refused,
      // logged, and leaves nothing behind.
      const int before = liveEntities();
      EXPECT_EQ(s->makeSheetBody(0, 0, keep), nullptr);
      EXPECT_EQ(liveEntities(), before);
      // The count is 1 in all four passes, so failures logged in an earlier pass must not add up.
      EXPECT_EQ(gcBody_w::getIgesErrorCount(), 1);
      EXPECT_EQ(gcBody_w::getIgesErrorCode(0), KERR_bad_argument);
      // The switch has to be back after the refused call too, not just after the successful one.
      OUINTP(&param, &now, &r, &ifail);
      EXPECT_EQ(now, param10);
      // The sheet owns the surface, so s gets no destroy call of its own.
      sheet->destroy(0);
    }
  }
}
