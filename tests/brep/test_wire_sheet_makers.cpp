// Wires grown from loose edges, a face's boundary as a wire, the point
// marker, segments scribed onto faces, splines made into edges, surfaces
// turned to run with their faces, and sheets that extend a face: checked on
// real bodies for what callers rely on (kinds, lengths, areas, sides, which
// inputs survive).
#include <cmath>
#include <vector>

#include "boolean_test_support.h"
#include "brep/gcBody_w.h"
#include "brep/gcEdge_w.h"
#include "brep/gcFace_w.h"
#include "display/gcPointMarker.h"
#include "geometry/gcCircle_w.h"
#include "geometry/gcCurve_w.h"
#include "geometry/gcLine_w.h"
#include "geometry/gcSpline_w.h"
#include "platform/mgBBox_c.h"
#include "platform/mgXformMakers.h"
#include "session/gcIntList_c.h"
#include "session/gcRealList_c.h"
#include "session/gcTolerAttrib_w.h"

using namespace booltest;

namespace {

// Runs the wire, sheet and scribing operations on real kernel bodies and judges the results by
// measurement: edge lengths, face areas, boxes, volumes and fault codes. The helpers below build
// single edges and take these measurements, and the tests compare them with figures worked out by
// hand from small boxes, circles and segments. Many tests also look at the inputs afterwards,
// because whether an operation consumes, keeps or replaces them decides who has to destroy them.
// The fixture itself adds nothing to the engine test base.
class WireSheetMakersTest : public enginetest::EngineTest {};

// An edge of a wire body of its own on the segment from a to b.
gcEdge_w* segmentEdge(const mgPoint_c& a, const mgPoint_c& b) {
  // Failures are recorded with EXPECT because ASSERT needs a function that returns void; the
  // caller then gets null and has to cope with it.
  gcCurve_w* line = gc_makeLineSegment(a, b);
  EXPECT_NE(line, nullptr);
  gcEdge_w* e = line ? line->makeEdge() : nullptr;
  EXPECT_NE(e, nullptr);
  return e;
}

// The circle lies in a plane of constant z and is complete, so its single edge closes on itself.
gcEdge_w* circleEdge(const mgPoint_c& centre, double r) {
  gcCircle_w* c = gcCircle_w::make(centre, mgUnitVector_c(0, 0, 1), r, nullptr);
  EXPECT_NE(c, nullptr);
  gcEdge_w* e = c ? c->makeEdge() : nullptr;
  EXPECT_NE(e, nullptr);
  return e;
}

// Asks the kernel for the body's type and returns its token, to be compared with TOKEN_BODY_wire
// or TOKEN_BODY_sheet.
int kind(gcBody_w* b) {
  const int t = gc_tagOf(b);
  int k = 0, ifail = -1;
  ENBYTY(&t, &k, &ifail);
  return k;
}

double totalLength(gcBody_w* b) {
  double sum = 0.0;
  for (int e : edgesOf(b)) {
    double l = 0.0;
    EXPECT_EQ(gc_wrap<gcEdge_w>(e)->getLength(&l, -1.0, nullptr), 1);
    sum += l;
  }
  return sum;
}

// The area starts at -1, so a query that writes nothing cannot pass for a real area.
double areaOf(int face) {
  double a = -1.0;
  EXPECT_EQ(gc_wrap<gcFace_w>(face)->getArea(&a, -1.0), 1);
  return a;
}

// The face of the body whose box centre lies highest in z.
gcFace_w* topFace(gcBody_w* b) {
  gcFace_w* best = nullptr;
  double z = -1e300;
  for (int f : facesOf(b)) {
    const std::vector<double> bx = boxOf(f);
    // A box holds the three minima first, then the three maxima, so bx[5] - bx[2] is the height in
    // z and just flat horizontal faces qualify. On a box of height 1 the sides span 0 to 1 and
    // drop out, and the top at 1 beats the bottom at 0. The strict last test decides ties: of two
    // coplanar pieces the first one listed wins.
    if (bx[2] > z - 1e-9 && bx[5] - bx[2] < 1e-9 && bx[2] > z) {
      z = bx[2];
      best = gc_wrap<gcFace_w>(f);
    }
  }
  EXPECT_NE(best, nullptr);
  return best;
}

}  // namespace

TEST_F(WireSheetMakersTest, Ewire_ChainsOpenAndClosed) {
  const mgPoint_c p[4] = {mgPoint_c(0, 0, 0), mgPoint_c(4, 0, 0), mgPoint_c(4, 3, 0),
                          mgPoint_c(0, 3, 0)};
  struct Case {
    const char* name;
    int sides;
    int kind;
    // The open chain measures 4 + 3 + 4 = 11; the fourth side adds 3 for 14 and closes the loop,
    // which turns the expected body from a wire into a sheet.
    double length;
  } cases[] = {{"open chain", 3, TOKEN_BODY_wire, 11.0}, {"closed loop", 4, TOKEN_BODY_sheet, 14.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<gcEdge_w*> edges, made(static_cast<std::size_t>(c.sides), nullptr);
    // The modulo brings the fourth segment back to p[0]; with three sides it never takes effect.
    for (int i = 0; i < c.sides; ++i) edges.push_back(segmentEdge(p[i], p[(i + 1) % 4]));
    // Both start at 7, a value success does not report, so the checks below prove that the call
    // wrote them: -2 for no failing index and 0 for no cause.
    int failIndex = 7, cause = 7;
    gcBody_w* wire =
        gcBody_w::makeEwire(c.sides, edges.data(), made.data(), 0, &failIndex, &cause, 1);
    ASSERT_NE(wire, nullptr);
    EXPECT_EQ(failIndex, -2);
    EXPECT_EQ(cause, 0);
    EXPECT_EQ(kind(wire), c.kind);
    EXPECT_NEAR(totalLength(wire), c.length, 1e-6);
    EXPECT_EQ(static_cast<int>(edgesOf(wire).size()), c.sides);
    if (c.kind == TOKEN_BODY_sheet) {
      // The closed loop is filled: its face covers the 4 by 3 rectangle, 12.
      EXPECT_NEAR(areaOf(facesOf(wire)[0]), 12.0, 1e-6);
    }
    for (int i = 0; i < c.sides; ++i) {
      ASSERT_NE(made[static_cast<std::size_t>(i)], nullptr);
      // Entry i of made answers to entry i of edges, but it is a different edge that belongs to
      // the new body.
      EXPECT_EQ(made[static_cast<std::size_t>(i)]->getBody(), wire);
      mgPoint_c s, e, s0, e0;
      made[static_cast<std::size_t>(i)]->getEndPts(&s, &e);
      edges[static_cast<std::size_t>(i)]->getEndPts(&s0, &e0);
      // The new edge may run against its input, so the end points are accepted in either order.
      EXPECT_TRUE((s == s0 && e == e0) || (s == e0 && e == s0));
      EXPECT_TRUE(alive(edges[static_cast<std::size_t>(i)]));  // not consumed
      // With the consume argument at 0 the inputs still belong to the test, which has to destroy
      // them apart from the wire.
      edges[static_cast<std::size_t>(i)]->destroy();
    }
    wire->destroy(0);
  }
}

TEST_F(WireSheetMakersTest, Ewire_NullEntrySkippedAndEmptyInput) {
  gcEdge_w* edges[3] = {segmentEdge(mgPoint_c(0, 0, 0), mgPoint_c(1, 0, 0)), nullptr,
                        segmentEdge(mgPoint_c(1, 0, 0), mgPoint_c(1, 2, 0))};
  // The middle slot starts as a non-null dummy that is never dereferenced, so finding null there
  // later shows that the call cleared the slot of the skipped entry.
  gcEdge_w* made[3] = {nullptr, reinterpret_cast<gcEdge_w*>(1), nullptr};
  gcBody_w* wire = gcBody_w::makeEwire(3, edges, made, 1, nullptr, nullptr, 0);
  ASSERT_NE(wire, nullptr);
  EXPECT_EQ(made[1], nullptr);
  EXPECT_NE(made[0], nullptr);
  EXPECT_NE(made[2], nullptr);
  EXPECT_NEAR(totalLength(wire), 3.0, 1e-6);
  // Consumed once the wire stands.
  EXPECT_FALSE(alive(edges[0]));
  EXPECT_FALSE(alive(edges[2]));
  wire->destroy(0);

  // A count of zero with null arrays is valid input and gives a body without edges, not a null
  // result.
  gcBody_w* empty = gcBody_w::makeEwire(0, nullptr, nullptr, 0, nullptr, nullptr, 0);
  ASSERT_NE(empty, nullptr);
  EXPECT_TRUE(edgesOf(empty).empty());
  empty->destroy(0);
}

// A full circle closes the loop at once: the body is a sheet then, onto
// which the next edge cannot be scribed as a wire edge.
TEST_F(WireSheetMakersTest, Ewire_FailureReportsIndexAndKeepsEarlierEdges) {
  for (int consume : {0, 1}) {
    SCOPED_TRACE(consume);
    gcEdge_w* edges[3] = {circleEdge(mgPoint_c(0, 0, 0), 1.0),
                          segmentEdge(mgPoint_c(5, 0, 0), mgPoint_c(6, 0, 0)),
                          segmentEdge(mgPoint_c(6, 0, 0), mgPoint_c(6, 1, 0))};
    gcEdge_w* made[3] = {nullptr, nullptr, nullptr};
    int failIndex = 0, cause = 0;
    EXPECT_EQ(gcBody_w::makeEwire(3, edges, made, consume, &failIndex, &cause, 0), nullptr);
    // The index counts from zero: the circle at 0 went in, and the segment at 1 is the one
    // refused.
    EXPECT_EQ(failIndex, 1);
    EXPECT_EQ(cause, 3);
    EXPECT_EQ(made[0], nullptr);  // it went with the wire
    // The edge already used survives under both settings, whereas the refused edge and the one
    // never reached are gone when consume is 1.
    EXPECT_TRUE(alive(edges[0]));
    EXPECT_EQ(alive(edges[1]), consume == 0);
    EXPECT_EQ(alive(edges[2]), consume == 0);
    // What survives depends on consume, so each edge is checked before it is destroyed.
    for (gcEdge_w* e : edges)
      if (alive(e)) e->destroy();
  }
}

TEST_F(WireSheetMakersTest, BoundingEwire_OfBoxFace) {
  gcBody_w* b = box(4, 2, 1);
  gcFace_w* top = topFace(b);
  ASSERT_NE(top, nullptr);
  gcBody_w* wire = top->getBoundingEwire();
  ASSERT_NE(wire, nullptr);
  EXPECT_NE(wire, b);
  EXPECT_EQ(edgesOf(wire).size(), 4u);
  // The perimeter of the 4 by 2 top is 2 * (4 + 2) = 12.
  EXPECT_NEAR(totalLength(wire), 12.0, 1e-6);
  const std::vector<double> bx = boxOf(gc_tagOf(wire));
  // Lowest and highest z are both 1, so the wire lies flat at the height of the top face.
  EXPECT_NEAR(bx[2], 1.0, 1e-9);
  EXPECT_NEAR(bx[5], 1.0, 1e-9);
  EXPECT_NEAR(volumeOf(b), 8.0, 1e-6);  // the box is left alone
  EXPECT_EQ(faultOf(b), 0);
  wire->destroy(0);
  b->destroy(0);
}

TEST_F(WireSheetMakersTest, PointMarker_ThreeArmsAboutThePoint) {
  const mgPoint_c p(1, -2, 3);
  // The size is the reach to either side of the point: with 0.5 an arm is 1 long and the three
  // together 3. In x the box runs from 1 - 0.5 to 1 + 0.5.
  gcBody_w* cross = gc_makePoint(p, 0.5);
  ASSERT_NE(cross, nullptr);
  EXPECT_EQ(kind(cross), TOKEN_BODY_wire);
  EXPECT_EQ(edgesOf(cross).size(), 3u);
  EXPECT_NEAR(totalLength(cross), 3.0, 1e-9);
  const std::vector<double> bx = boxOf(gc_tagOf(cross));
  const double want[6] = {0.5, -2.5, 2.5, 1.5, -1.5, 3.5};
  for (int i = 0; i < 6; ++i) EXPECT_NEAR(bx[static_cast<std::size_t>(i)], want[i], 1e-9);
  for (int e : edgesOf(cross)) {
    mgPoint_c a, c;
    gc_wrap<gcEdge_w>(e)->getEndPts(&a, &c);
    // The midpoint of an arm's ends has to be the marked point itself, which the total length
    // alone would not show.
    EXPECT_TRUE(mgPoint_c((a.x() + c.x()) / 2, (a.y() + c.y()) / 2, (a.z() + c.z()) / 2) == p);
  }
  cross->destroy(0);
  // NaN is tried as well because it compares false with everything, so a plain test for size <= 0
  // would let it through.
  for (double bad : {0.0, -1.0, std::nan("")}) EXPECT_EQ(gc_makePoint(p, bad), nullptr);
}

TEST_F(WireSheetMakersTest, ScribeLine_SplitsFaceOrRefuses) {
  gcBody_w* b = box(4, 2, 1);
  gcFace_w* top = topFace(b);
  const std::size_t faces = facesOf(b).size();
  // Off the face, and of no length: nothing happens.
  EXPECT_EQ(top->scribeLine(mgPoint_c(0, 0, 5), mgPoint_c(1, 0, 5)), nullptr);
  EXPECT_EQ(top->scribeLine(mgPoint_c(0, 0, 1), mgPoint_c(0, 0, 1)), nullptr);
  EXPECT_EQ(facesOf(b).size(), faces);
  // The box is centred on the z axis, so y from -1 to 1 crosses the whole top from boundary to
  // boundary and cuts it in two.
  gcEdge_w* e = top->scribeLine(mgPoint_c(0, -1, 1), mgPoint_c(0, 1, 1));
  ASSERT_NE(e, nullptr);
  double l = 0.0;
  e->getLength(&l, -1.0, nullptr);
  EXPECT_NEAR(l, 2.0, 1e-9);
  EXPECT_EQ(facesOf(b).size(), faces + 1);
  // Scribing divides the face but leaves the shape alone, so the volume stays 4 * 2 * 1 = 8.
  EXPECT_NEAR(volumeOf(b), 8.0, 1e-6);
  EXPECT_EQ(faultOf(b), 0);
  b->destroy(0);
}

TEST_F(WireSheetMakersTest, EraseSeams_MergesAScribedLineAwayAgain) {
  gcBody_w* b = box(4, 2, 1);
  gcFace_w* top = topFace(b);
  const std::size_t faces = facesOf(b).size();
  ASSERT_NE(top->scribeLine(mgPoint_c(0.5, -1, 1), mgPoint_c(0.5, 1, 1)), nullptr);
  ASSERT_EQ(facesOf(b).size(), faces + 1);
  // The top is looked up again after the split; both pieces lie at z = 1, and starting from either
  // one must merge the pair.
  gcFace_w* piece = topFace(b);
  EXPECT_EQ(piece->eraseSeams(), 1);
  EXPECT_EQ(facesOf(b).size(), faces);
  // Looked up afresh, since the piece asked to merge need not be the face that remains.
  gcFace_w* whole = topFace(b);
  double area = 0.0;
  ASSERT_EQ(whole->getArea(&area, -1.0), 1);
  // The line at x = 0.5 left pieces of 2.5 * 2 = 5 and 1.5 * 2 = 3, which have to add up to 8
  // again.
  EXPECT_NEAR(area, 8.0, 1e-9);
  EXPECT_NEAR(volumeOf(b), 8.0, 1e-6);
  EXPECT_EQ(faultOf(b), 0);
  b->destroy(0);
  // A dead face merges nothing.
  EXPECT_EQ(whole->eraseSeams(), 0);
}

TEST_F(WireSheetMakersTest, SplineEdge_MovedCopyWithTolerance) {
  mgPoint_c pts[3] = {mgPoint_c(0, 0, 0), mgPoint_c(1, 1, 0), mgPoint_c(2, 0, 0)};
  gcSpline_w* s = gcSpline_w::make(3, pts, nullptr, nullptr, 0);
  ASSERT_NE(s, nullptr);
  const mgXform_c shift = mg_TranslateXform(mgVector_c(0, 0, 5));
  double tol = 1e-4;
  // The shift goes into the edge's own copy of the curve: the ends at z = 0 turn up at z = 5,
  // while the spline is checked below to be unmoved.
  gcEdge_w* e = s->makeEdge(&shift, &tol);
  ASSERT_NE(e, nullptr);
  mgPoint_c a, c;
  e->getEndPts(&a, &c);
  EXPECT_TRUE(a == mgPoint_c(0, 0, 5));
  EXPECT_TRUE(c == mgPoint_c(2, 0, 5));
  double got = 0.0;
  EXPECT_EQ(gcTolerAttrib_w::getTolerance(e, &got), 1);
  EXPECT_NEAR(got, 1e-4, 1e-12);
  // The spline itself stays where it was, free.
  mgPoint_c s0;
  s->endPoint(&s0, 0);
  EXPECT_TRUE(s0 == mgPoint_c(0, 0, 0));
  gcEdge_w* plain = s->makeEdge(nullptr, nullptr);
  ASSERT_NE(plain, nullptr);
  // Without a tolerance argument the edge carries no tolerance and the query answers 0; it takes a
  // null output pointer here.
  EXPECT_EQ(gcTolerAttrib_w::getTolerance(plain, nullptr), 0);
  plain->getEndPts(&a, &c);
  EXPECT_TRUE(a == mgPoint_c(0, 0, 0));
  plain->destroy();
  e->destroy();
  // The spline outlives both edges made from it, so it needs a destroy of its own.
  s->destroy();
}

TEST_F(WireSheetMakersTest, ConvertToSpline_OtherCurvesUntouched) {
  gcEdge_w* e = segmentEdge(mgPoint_c(0, 0, 0), mgPoint_c(1, 0, 0));
  const int type = e->curveType();
  gcCurve_w* before = e->getCurve();
  // A straight edge is not converted: the answer is -1, and the edge must keep the very same curve
  // object, not an equal replacement.
  EXPECT_EQ(e->convert2Spl(), -1);
  EXPECT_EQ(e->curveType(), type);
  EXPECT_EQ(e->getCurve(), before);
  e->destroy();
}

TEST_F(WireSheetMakersTest, AlignSurfaceNormal_FacesKeepTheirSide) {
  gcBody_w* b = cylinder(1.0, 2.0);
  const double volume = volumeOf(b);
  int flipped = 0;
  for (int f : facesOf(b)) {
    gcFace_w* face = gc_wrap<gcFace_w>(f);
    const std::vector<double> bx = boxOf(f);
    // The x terms add up to bx[3], the largest x of the face's box. For the curved side this puts
    // the probe on the surface; the plain box centre would fall on the axis, where the normal is
    // undefined.
    const mgPoint_c probe((bx[0] + bx[3]) / 2 + (bx[3] - bx[0]) / 2, (bx[1] + bx[4]) / 2,
                          (bx[2] + bx[5]) / 2);
    mgUnitVector_c before, after;
    ASSERT_EQ(face->getSurfNormal(probe, &before, nullptr), 1);
    // Read before the call, because afterwards the sense is 0 in either case and the flip could no
    // longer be counted.
    const int opposite = face->oppositeSense();
    int code = -1;
    EXPECT_EQ(face->alignSurfaceNormal(&code, 0), 1);
    EXPECT_EQ(code, KERR_ok);
    EXPECT_EQ(face->oppositeSense(), 0);
    ASSERT_EQ(face->getSurfNormal(probe, &after, nullptr), 1);
    // The normal at the probe must not change even where the surface was turned, or the face would
    // swap the body's inside and outside.
    EXPECT_TRUE(before == after);
    flipped += opposite;
  }
  EXPECT_NEAR(volumeOf(b), volume, 1e-6);
  EXPECT_EQ(faultOf(b), 0);
  b->destroy(0);
  // The skip comes last because it leaves the test at once; by then the checks have run and the
  // body is destroyed.
  if (flipped == 0) GTEST_SKIP() << "no face of the cylinder ran against its surface";
}

TEST_F(WireSheetMakersTest, ExtendedSheet_DiscAndFullTurns) {
  gcBody_w* b = box(4, 2, 1);
  gcFace_w* top = topFace(b);
  // The distance is sqrt(36 + 64) = 10. On the planar face it acts as a diameter, giving radius 5
  // and area 25 pi.
  double pts[6] = {0, 0, 0, 6, 8, 0};  // 10 apart
  gcBody_w* disc = top->createSheetByExtending(pts);
  ASSERT_NE(disc, nullptr);
  EXPECT_EQ(kind(disc), TOKEN_BODY_sheet);
  ASSERT_EQ(facesOf(disc).size(), 1u);
  gcFace_w* df = gc_wrap<gcFace_w>(facesOf(disc)[0]);
  EXPECT_NEAR(areaOf(gc_tagOf(df)), kPi * 25.0, 1e-6);
  const std::vector<double> bx = boxOf(gc_tagOf(disc));
  EXPECT_NEAR(bx[2], 1.0, 1e-9);
  // A smallest x of -5 puts the centre at x = 0, not at 3, the midpoint of the two points.
  EXPECT_NEAR(bx[0], -5.0, 1e-6);
  EXPECT_TRUE(df->normal() == top->normal());  // facing the face's way
  disc->destroy(0);
  EXPECT_NEAR(volumeOf(b), 8.0, 1e-6);
  b->destroy(0);

  gcBody_w* c = cylinder(1.5, 2.0);
  gcFace_w* side = nullptr;
  for (int f : facesOf(c))
    if (gc_wrap<gcFace_w>(f)->isCylindrical()) side = gc_wrap<gcFace_w>(f);
  ASSERT_NE(side, nullptr);
  gcBody_w* tube = side->createSheetByExtending(pts);
  ASSERT_NE(tube, nullptr);
  ASSERT_EQ(facesOf(tube).size(), 1u);
  // On the cylinder the same distance of 10 gives a tube 20 long, twice as much, with the radius
  // kept at 1.5; unrolled, that is 2 * pi * 1.5 * 20.
  EXPECT_NEAR(areaOf(facesOf(tube)[0]), 2.0 * kPi * 1.5 * 20.0, 1e-4);
  const std::vector<double> tb = boxOf(gc_tagOf(tube));
  EXPECT_NEAR(tb[5] - tb[2], 20.0, 1e-6);
  EXPECT_NEAR(tb[3] - tb[0], 3.0, 1e-6);
  tube->destroy(0);
  // Two equal points are 0 apart and leave no size for a sheet, so the result is null, as it is
  // for a missing array.
  double none[6] = {0, 0, 0, 0, 0, 0};
  EXPECT_EQ(side->createSheetByExtending(none), nullptr);
  EXPECT_EQ(side->createSheetByExtending(nullptr), nullptr);
  c->destroy(0);
}

// The surface is met beyond the face's boundary too; bounds that lie in a
// planar face's plane count in front of the kernel's hits.
TEST_F(WireSheetMakersTest, SurfaceHitsInFace_WholeSurfaceAndBounds) {
  gcBody_w* b = box(4, 2, 1);
  gcFace_w* top = topFace(b);
  // The top ends at x = 2, so the segment at x = 10 crosses the face's plane at z = 1 well outside
  // its boundary.
  gcCurve_w* outside = gc_makeLineSegment(mgPoint_c(10, 0, 0), mgPoint_c(10, 0, 2));
  ASSERT_NE(outside, nullptr);
  gcRealList_c points, params;
  points.add(42.0);  // the caller's contents stay in front
  EXPECT_EQ(outside->surfaceHitsInFace(top, nullptr, nullptr, &points, &params, nullptr, nullptr,
                                       nullptr),
            1);
  // The 42 already present plus x, y and z of one hit make four entries, so the hit's z sits at
  // index 3.
  ASSERT_EQ(points.count(), 4);
  EXPECT_EQ(points.getAt(0), 42.0);
  EXPECT_NEAR(points.getAt(1), 10.0, 1e-9);
  EXPECT_NEAR(points.getAt(3), 1.0, 1e-9);
  mgPoint_c at;
  ASSERT_EQ(params.count(), 1);
  // Evaluating the curve at the returned parameter must lead back to the hit, which ties the two
  // lists together.
  outside->getParamPnt(params.getAt(0), &at, nullptr, nullptr, nullptr);
  EXPECT_TRUE(at == mgPoint_c(10, 0, 1));

  mgPoint_c hit;
  double t = -1.0;
  const mgPoint_c near(10, 0, 5);
  EXPECT_EQ(outside->nearestFaceHit(top, &near, &hit, &t), 1);
  EXPECT_TRUE(hit == mgPoint_c(10, 0, 1));

  // A bound in the plane, which the kernel also meets: counted once, the
  // lists parallel, the parameters those of the bound.
  gcCurve_w* rising = gc_makeLineSegment(mgPoint_c(0, 0, 1), mgPoint_c(0, 0, 3));
  gcRealList_c p2, t2, uv2;
  gcIntList_c k2;
  const int n2 = rising->surfaceHitsInFace(top, nullptr, nullptr, &p2, &t2, &uv2, &k2, nullptr);
  EXPECT_EQ(n2, 1);
  // A hit takes three coordinates, one parameter, two surface parameters and one integer, so one
  // hit gives 3, 1, 2 and 1 entries.
  EXPECT_EQ(p2.count(), 3 * n2);
  EXPECT_EQ(t2.count(), n2);
  EXPECT_EQ(uv2.count(), 2 * n2);
  EXPECT_EQ(k2.count(), n2);
  EXPECT_NEAR(p2.getAt(2), 1.0, 1e-9);
  double range[2];
  rising->getEndParams(range, nullptr);
  // The hit is the start of the segment, so its parameter is the lower end of the range.
  EXPECT_NEAR(t2.getAt(0), range[0], 1e-9);
  // From a bound given part way along: its own parameter.
  mgPoint_c from(0, 0, 2), onPlane(0, 0, 1);
  gcCurve_w* falling = gc_makeLineSegment(mgPoint_c(0, 0, 3), mgPoint_c(0, 0, 1));
  gcRealList_c p3, t3;
  EXPECT_EQ(falling->surfaceHitsInFace(top, &from, &onPlane, &p3, &t3, nullptr, nullptr, nullptr),
            1);
  mgPoint_c at3;
  falling->getParamPnt(t3.getAt(0), &at3, nullptr, nullptr, nullptr);
  // The second bound is the one in the plane, so the parameter has to give z = 1 and not the z = 2
  // of the first.
  EXPECT_TRUE(at3 == onPlane);
  falling->destroy();

  // Missing the plane altogether.
  gcCurve_w* above = gc_makeLineSegment(mgPoint_c(0, 0, 2), mgPoint_c(1, 0, 2));
  // The segment runs parallel to the plane, one unit above it, so neither call finds a hit.
  EXPECT_EQ(above->surfaceHitsInFace(top, nullptr, nullptr, &p2, nullptr, nullptr, nullptr,
                                     nullptr),
            0);
  EXPECT_EQ(above->nearestFaceHit(top, nullptr, &hit, nullptr), 0);
  for (gcCurve_w* c : {outside, rising, above}) c->destroy();
  b->destroy(0);
}

// The offset of an open wire lies in the profile's plane, each piece
// parallel to its input at the distance.
TEST_F(WireSheetMakersTest, OffsetPlanarWire_OpenChainAndCircle) {
  gcEdge_w* legs[2] = {segmentEdge(mgPoint_c(0, 0, 0), mgPoint_c(4, 0, 0)),
                       segmentEdge(mgPoint_c(4, 0, 0), mgPoint_c(4, 3, 0))};
  // The legs are consumed here, which leaves the chain as the one thing to destroy for the input.
  gcBody_w* chain = gcBody_w::makeEwire(2, legs, nullptr, 1, nullptr, nullptr, 0);
  ASSERT_NE(chain, nullptr);
  // The 9s are values the call must overwrite with 0; reserved is passed without an address and is
  // still changed, so it needs to be a variable.
  int reserved = 9, count = 0, wasSheet = 9, mapped = 0;
  gcBody_w* offset =
      gcBody_w::offsetPlanarWire(chain, 0.5, reserved, &count, nullptr, &wasSheet, &mapped);
  ASSERT_NE(offset, nullptr);
  EXPECT_EQ(reserved, 0);
  EXPECT_EQ(count, 2);
  EXPECT_EQ(wasSheet, 0);
  EXPECT_EQ(mapped, 2);
  EXPECT_EQ(kind(offset), TOKEN_BODY_wire);
  const std::vector<int> pieces = edgesOf(offset);
  ASSERT_EQ(pieces.size(), 2u);
  const std::vector<double> ob = boxOf(gc_tagOf(offset));
  EXPECT_NEAR(ob[2], 0.0, 1e-9);
  EXPECT_NEAR(ob[5], 0.0, 1e-9);
  // One piece on y = +-0.5, the other on x = 4 +- 0.5.
  int horizontal = 0, vertical = 0;
  for (int e : pieces) {
    mgPoint_c a, b;
    gc_wrap<gcEdge_w>(e)->getEndPts(&a, &b);
    // The absolute values leave the side of the offset open: y may be 0.5 or -0.5, and the upright
    // piece may stand at x = 3.5 or 4.5.
    if (std::fabs(a.y() - b.y()) < 1e-9 && std::fabs(std::fabs(a.y()) - 0.5) < 1e-6) ++horizontal;
    if (std::fabs(a.x() - b.x()) < 1e-9 && std::fabs(std::fabs(a.x() - 4.0) - 0.5) < 1e-6) ++vertical;
  }
  EXPECT_EQ(horizontal, 1);
  EXPECT_EQ(vertical, 1);
  EXPECT_EQ(edgesOf(chain).size(), 2u);  // the profile is left alone
  offset->destroy(0);
  chain->destroy(0);

  gcCircle_w* circle = gcCircle_w::make(mgPoint_c(0, 0, 0), mgUnitVector_c(0, 0, 1), 2.0, nullptr);
  gcBody_w* ring = circle->makeEwire();
  ASSERT_NE(ring, nullptr);
  // A mapped pair takes two slots, first the new edge and then the profile edge it came from, so
  // one pair fills the array.
  gcEdge_w* map[2] = {nullptr, nullptr};
  gcBody_w* tube = gcBody_w::offsetPlanarWire(ring, 0.5, reserved, &count, map, nullptr, &mapped);
  ASSERT_NE(tube, nullptr);
  EXPECT_NE(tube, ring);
  EXPECT_EQ(mapped, 1);
  ASSERT_NE(map[0], nullptr);
  EXPECT_EQ(map[0]->getBody(), tube);
  EXPECT_EQ(map[1], gc_wrap<gcEdge_w>(edgesOf(ring)[0]));
  double len = 0.0;
  map[0]->getLength(&len, -1.0, nullptr);
  // The radius is recovered from the circumference: 5 pi gives 2.5 and 3 pi gives 1.5, and either
  // is 0.5 away from the original 2.
  const double r = len / (2.0 * kPi);
  EXPECT_NEAR(std::fabs(r - 2.0), 0.5, 1e-6);
  const std::vector<double> mb = boxOf(gc_tagOf(map[0]));
  EXPECT_NEAR(mb[5], 0.0, 1e-9);
  tube->destroy(0);
  ring->destroy(0);
}
