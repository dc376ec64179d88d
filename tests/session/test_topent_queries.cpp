// The geometric queries of the entity base on real bodies and curves:
// closest points and approach, mass properties, containment, clash and the
// pointer-attribute lookup.
#include "attrib_test_support.h"
#include "kernel/api/nox_test_hooks.h"

#include "platform/mgPoint_c.h"
#include "platform/mgVector_c.h"
#include "platform/mgXform_c.h"
#include "session/gcPointerAttrib_w.h"

#include <cmath>

using attribtest::makeLine;

namespace {

// Adds nothing to the engine fixture. The helpers below create geometry by direct kernel calls and
// wrap the tags, so that the queries can be compared with results worked out by hand from the
// dimensions.
class TopEntQueryTest : public enginetest::EngineTest {};

// A box with its low corner at the corner given.
gcTopEnt_w* box(double w, double d, double h, double x = 0, double y = 0, double z = 0) {
  // The kernel call takes the centre of the base, not a corner, hence the half width and half
  // depth. box(10, 20, 30) has its base centre at (5, 10, 0) and reaches from the origin to (10,
  // 20, 30).
  const double base[3] = {x + w / 2, y + d / 2, z}, axis[3] = {0, 0, 1};
  // Starting at -1 makes a code that was never written count as a failure.
  int body = 0, ifail = -1;
  CRBXSO(base, axis, &w, &d, &h, &body, &ifail);
  EXPECT_EQ(ifail, KERR_ok);
  return gc_wrap<gcTopEnt_w>(body);
}

gcTopEnt_w* cylinder(double r, double h) {
  // The cylinder stands on the plane z = 0, so its centre of mass lies at half its height.
  const double base[3] = {0, 0, 0}, axis[3] = {0, 0, 1};
  int body = 0, ifail = -1;
  CRCYSO(base, axis, &r, &h, &body, &ifail);
  EXPECT_EQ(ifail, KERR_ok);
  return gc_wrap<gcTopEnt_w>(body);
}

gcTopEnt_w* circle(double radius) {
  const double c[3] = {0, 0, 0}, n[3] = {0, 0, 1};
  int tag = 0, ifail = -1;
  CRCICU(c, n, &radius, &tag, &ifail);
  EXPECT_EQ(ifail, KERR_ok);
  return gc_wrap<gcTopEnt_w>(tag);
}

gcTopEnt_w* topFace(gcTopEnt_w* body, double z) {
  int n = 0;
  int* faces = nullptr;
  EXPECT_EQ(PK_BODY_ask_faces(body->tag(), &n, &faces), KERR_ok);
  gcTopEnt_w* found = nullptr;
  for (int i = 0; i < n; ++i) {
    gcTopEnt_w* f = gc_wrap<gcTopEnt_w>(faces[i]);
    mgPoint_c c;
    if (f->closestPointOn(mgPoint_c(0, 0, z + 50), &c, nullptr, nullptr, nullptr) &&
        std::abs(c.z() - z) < 1e-9)
      found = f;
  }
  // Releases the array of tags alone; the wrapper found stays usable. It is null when no face
  // matched, which callers check first.
  PK_MEMORY_free(faces);
  return found;
}

mgXform_c shift(double dx, double dy = 0, double dz = 0) {
  // An identity rotation with scale 1 leaves a pure translation.
  const double r[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
  return mgXform_c(r, mgVector_c(dx, dy, dz), 1.0);
}

}  // namespace

TEST_F(TopEntQueryTest, ClosestPointOnABoxIsNegativeInsideAndNamesWhereItLies) {
  gcTopEnt_w* b = box(10, 20, 30);
  // The first point is 40 - 30 = 10 above the top. The second is off the far corner by (3, 4, 12),
  // and the root of 9 + 16 + 144 is 13. The third is inside, 2 above the bottom, so its distance
  // is negative. 5004 is the answer within a face, 5001 the one at a corner.
  struct Case {
    mgPoint_c p, expect;
    double dist;
    int subClass;
  } cases[] = {
      {{5, 10, 40}, {5, 10, 30}, 10, 5004},
      {{13, 24, 42}, {10, 20, 30}, 13, 5001},
      {{5, 10, 2}, {5, 10, 0}, -2, 5004},
  };
  for (const Case& c : cases) {
    mgPoint_c closest;
    // Values that no case yields, so an output left unwritten shows up.
    double dist = 99, params[2] = {-7, -7};
    gcTopEnt_w* sub = nullptr;
    ASSERT_EQ(b->closestPointOn(c.p, &closest, params, &dist, &sub), 1);
    EXPECT_NEAR(dist, c.dist, 1e-7);
    EXPECT_NEAR(closest.distance(c.expect), 0, 1e-7);
    EXPECT_EQ(sub->identity(-1), c.subClass);
    EXPECT_NE(params[1], -7);  // a body gets two parameters
  }
  // Outputs other than the point may be left out.
  mgPoint_c closest;
  EXPECT_EQ(b->closestPointOn(mgPoint_c(5, 10, 40), &closest, nullptr, nullptr, nullptr), 1);
  // The point is the one output that is required: without it the query reports failure.
  EXPECT_EQ(b->closestPointOn(mgPoint_c(5, 10, 40), nullptr, nullptr, nullptr, nullptr), 0);
}

TEST_F(TopEntQueryTest, ClosestPointParametersOneOnACurveTwoOnAFace) {
  gcTopEnt_w* c = circle(2);
  mgPoint_c closest;
  double params[2] = {-7, -7}, dist = 0;
  ASSERT_EQ(c->closestPointOn(mgPoint_c(3, 4, 5), &closest, params, &dist, nullptr), 1);
  // The parameter on a circle is the angle of the point seen in its plane.
  EXPECT_NEAR(params[0], std::atan2(4.0, 3.0), 1e-9);
  // A curve has one parameter, so the second slot must stay as it was.
  EXPECT_EQ(params[1], -7);
  // In the plane the point is 5 from the centre and so 3 from the circle; with the height of 5
  // that gives the root of 9 + 25. The closest point is (3, 4) scaled by 2/5.
  EXPECT_NEAR(dist, std::sqrt(34.0), 1e-9);
  EXPECT_NEAR(closest.distance(mgPoint_c(1.2, 1.6, 0)), 0, 1e-9);

  gcTopEnt_w* line = makeLine();  // through the origin along z
  ASSERT_EQ(line->closestPointOn(mgPoint_c(3, 4, 6), &closest, params, &dist, nullptr), 1);
  // Along this line the parameter equals z, and the distance is the root of 9 + 16.
  EXPECT_NEAR(params[0], 6, 1e-9);
  EXPECT_EQ(params[1], -7);
  EXPECT_NEAR(dist, 5, 1e-9);

  gcTopEnt_w* top = topFace(box(10, 20, 30), 30);
  ASSERT_NE(top, nullptr);
  // Refilled because the line query has written the first slot.
  params[0] = params[1] = -7;
  ASSERT_EQ(top->closestPointOn(mgPoint_c(5, 10, 31), &closest, params, &dist, nullptr), 1);
  EXPECT_NE(params[1], -7);
  EXPECT_NEAR(dist, 1, 1e-9);
}

TEST_F(TopEntQueryTest, ClosestPointOnADeadEntityFailsAndWritesNothing) {
  gcTopEnt_w* b = box(1, 1, 1);
  // The wrapper is still used after this, so the query has to notice the dead entity and return
  // before it writes an output.
  b->destroy();
  mgPoint_c closest(7, 7, 7);
  double dist = 9;
  EXPECT_EQ(b->closestPointOn(mgPoint_c(), &closest, nullptr, &dist, nullptr), 0);
  EXPECT_EQ(closest.x(), 7);
  EXPECT_EQ(dist, 9);
}

TEST_F(TopEntQueryTest, ClosestApproachOfTwoBoxesAndNegativeWhenOneHoldsTheOther) {
  gcTopEnt_w* a = box(10, 20, 30);
  // This box spans x = 12 to 22, which leaves a gap of 2 to the first one.
  gcTopEnt_w* b = box(10, 20, 30, 12, 0, 0);
  mgPoint_c p1, p2;
  double dist = 0, v1[2] = {0, 0}, v2[2] = {0, 0};
  ASSERT_EQ(a->closestApproach(b, &p1, &p2, &dist, v1, v2), 1);
  EXPECT_NEAR(dist, 2, 1e-7);
  // Only x is compared: the facing sides are parallel, so many pairs of points are equally close
  // and y and z are not determined.
  EXPECT_NEAR(p1.x(), 10, 1e-7);
  EXPECT_NEAR(p2.x(), 12, 1e-7);

  // Spans 4 to 6 in each direction and so lies wholly inside a.
  gcTopEnt_w* inner = box(2, 2, 2, 4, 4, 4);
  ASSERT_EQ(a->closestApproach(inner, nullptr, nullptr, &dist, nullptr, nullptr), 1);
  EXPECT_EQ(dist, 0.0);
  // The answer is negative zero, which compares equal to 0.0; the sign bit alone tells containment
  // from contact.
  EXPECT_TRUE(std::signbit(dist));
}

TEST_F(TopEntQueryTest, ClosestApproachFailureIsReportedAndLeavesOutputs) {
  gcTopEnt_w* a = box(1, 1, 1);
  gcTopEnt_w* gone = box(1, 1, 1, 5, 0, 0);
  gone->destroy();
  mgPoint_c p1(7, 7, 7);
  double dist = 9;
  EXPECT_EQ(a->closestApproach(gone, &p1, nullptr, &dist, nullptr, nullptr), 0);
  EXPECT_EQ(p1.x(), 7);
  EXPECT_EQ(dist, 9);
}

TEST_F(TopEntQueryTest, ClosestApproachInAnAssemblyMeasuresAMovedCopy) {
  gcTopEnt_w* a = box(10, 20, 30);
  gcTopEnt_w* b = box(10, 20, 30);
  // Both boxes start in the same place; a shift by 13 puts the copy at x = 13 to 23, a gap of 3.
  mgXform_c x = shift(13);
  mgPoint_c p1, p2;
  double dist = 0;
  // Reset here so that the COPYEN count covers the assembly query and not the set-up.
  NOXK_reset_call_counts();
  ASSERT_EQ(a->closestApproach_Asm(b, &p1, &p2, &dist, &x), 1);
  EXPECT_NEAR(dist, 3, 1e-7);
  EXPECT_NEAR(p2.x(), 13, 1e-7);
  EXPECT_EQ(NOXK_call_count("COPYEN"), 1);
  // The copy is gone: no body lives between b and one made now.
  const int later = box(1, 1, 1)->tag();
  for (int t = b->tag() + 1; t < later; ++t) {
    PK_CLASS_t cls = 0;
    if (attribtest::alive(gc_wrap<void>(t)) && PK_ENTITY_ask_class(t, &cls) == KERR_ok) {
      EXPECT_NE(cls, PK_CLASS_body) << t;
    }
  }
  // The body itself stays where it was.
  ASSERT_EQ(a->closestApproach(b, nullptr, nullptr, &dist, nullptr, nullptr), 1);
  // The boxes still coincide. Had b itself been moved, the distance would be 3.
  EXPECT_EQ(dist, 0.0);

  // An edge is found again in the copy by its identifier.
  int n = 0;
  int* edges = nullptr;
  ASSERT_EQ(PK_BODY_ask_edges(b->tag(), &n, &edges), KERR_ok);
  // Wrapped before the array that holds its tag is released.
  gcTopEnt_w* edge = gc_wrap<gcTopEnt_w>(edges[0]);
  PK_MEMORY_free(edges);
  double direct = 0;
  ASSERT_EQ(a->closestApproach(edge, nullptr, nullptr, &direct, nullptr, nullptr), 1);
  mgXform_c up = shift(0, 0, 100);
  ASSERT_EQ(a->closestApproach_Asm(edge, nullptr, nullptr, &dist, &up), 1);
  // The lowest edges of the raised copy are at height 100 and the top of a is at 30, so the gap is
  // at least 70; the limit leaves room for tolerance.
  EXPECT_GT(dist, 69.999);

  // A face too, found again by its identifier in the placed copy.
  int* faces = nullptr;
  ASSERT_EQ(PK_BODY_ask_faces(b->tag(), &n, &faces), KERR_ok);
  std::vector<gcTopEnt_w*> bFaces;
  for (int i = 0; i < n; ++i) bFaces.push_back(gc_wrap<gcTopEnt_w>(faces[i]));
  PK_MEMORY_free(faces);
  for (gcTopEnt_w* face : bFaces) {
    ASSERT_EQ(a->closestApproach(face, nullptr, nullptr, &direct, nullptr, nullptr), 1);
    ASSERT_EQ(a->closestApproach_Asm(face, nullptr, nullptr, &dist, &up), 1);
    // The unmoved faces lie on a, so direct is 0 and the limit comes to 70 less the tolerance.
    EXPECT_GE(dist, direct + 100 - 30 - 1e-6);  // moved up by 100, a box of height 30 at most
  }
}

TEST_F(TopEntQueryTest, MassPropertiesOfABoxAndACylinder) {
  const double pi = std::acos(-1.0);
  // Box: volume 10 * 20 * 30 = 6000, area 2 * (200 + 300 + 600) = 2200. Cylinder: volume pi * 4 *
  // 5, area 8 pi for the two ends plus 20 pi for the side. ixx is taken about the centre of mass,
  // m (d² + h²) / 12 for the box and m (3 r² + h²) / 12 for the cylinder.
  struct Case {
    gcTopEnt_w* body;
    double volume, area;
    mgPoint_c centre;
    double ixx;
  } cases[] = {
      {box(10, 20, 30), 6000, 2200, {5, 10, 15}, 6000 * (400 + 900) / 12.0},
      {cylinder(2, 5), 20 * pi, 28 * pi, {0, 0, 2.5}, 20 * pi * (3 * 4 + 25) / 12.0},
  };
  for (const Case& c : cases) {
    double amount = 0, periphery = 0, mass = 0, inertia[9] = {};
    mgPoint_c centre;
    int failure = 0;
    ASSERT_EQ(c.body->calcMprop(&amount, -1.0, &periphery, &centre, &mass, inertia, &failure),
              1);
    EXPECT_NEAR(amount, c.volume, 1e-6 * c.volume);
    EXPECT_NEAR(periphery, c.area, 1e-6 * c.area);
    // Mass is expected to equal volume, which means a density of 1.
    EXPECT_NEAR(mass, c.volume, 1e-6 * c.volume);
    EXPECT_NEAR(centre.distance(c.centre), 0, 1e-7);
    EXPECT_NEAR(inertia[0], c.ixx, 1e-5 * c.ixx);
    EXPECT_EQ(failure, 0);
  }
  // Only the amount asked for.
  double amount = 0;
  ASSERT_EQ(cases[0].body->calcMprop(&amount, 0.5, nullptr, nullptr, nullptr, nullptr, nullptr),
            1);
  EXPECT_NEAR(amount, 6000, 1e-6);
}

TEST_F(TopEntQueryTest, MassPropertiesFailures) {
  // Nothing to measure: the amounts are zeroed, failure is left alone.
  int minimum = 0, ifail = -1;
  CRMINO(&minimum, &ifail);
  // Nonzero starting values, so the zeros below must have been written by the call.
  double amount = 5, mass = 5, periphery = 5;
  int failure = 77;
  EXPECT_EQ(gc_wrap<gcTopEnt_w>(minimum)->calcMprop(&amount, -1.0, &periphery, nullptr, &mass,
                                                     nullptr, &failure),
            0);
  EXPECT_EQ(amount, 0);
  EXPECT_EQ(mass, 0);
  EXPECT_EQ(periphery, 0);
  EXPECT_EQ(failure, 77);
  // Another failure goes to the caller's code.
  gcTopEnt_w* b = box(1, 1, 1);
  b->destroy();
  EXPECT_EQ(b->calcMprop(&amount, -1.0, nullptr, nullptr, nullptr, nullptr, &failure), 0);
  // The 77 that survived the first failure is replaced here, so a caller can tell the two kinds of
  // failure apart.
  EXPECT_EQ(failure, KERR_bad_tag);
}

TEST_F(TopEntQueryTest, PointInsideOutsideAndOnABox) {
  gcTopEnt_w* b = box(10, 20, 30);
  // 1 is inside, 2 outside and 3 on the boundary. The points are the centre, one unit above the
  // top, the middle of a side and a corner.
  const struct {
    mgPoint_c p;
    int answer;
  } cases[] = {{{5, 10, 15}, 1}, {{5, 10, 31}, 2}, {{10, 10, 15}, 3}, {{10, 20, 30}, 3}};
  for (const auto& c : cases) EXPECT_EQ(b->isPointOn(c.p), c.answer) << c.p.x();
  // A failed query (free geometry has no inside) is 3, and the point made
  // for the query is gone again.
  NOXK_reset_call_counts();
  // A caller cannot tell this 3 from a point that really lies on the boundary.
  EXPECT_EQ(makeLine()->isPointOn(mgPoint_c()), 3);
  // Either call may do the deleting, so the two counts are added; exactly one deletion is
  // expected.
  EXPECT_EQ(NOXK_call_count("DELENT") + NOXK_call_count("PK_ENTITY_delete"), 1);
}

TEST_F(TopEntQueryTest, ClashOfTwoBoxesPlacedByTransforms) {
  gcTopEnt_w* a = box(10, 10, 10);
  gcTopEnt_w* b = box(10, 10, 10);
  mgXform_c none;
  // Both boxes are 10 wide. A shift of 20 leaves a gap, 10 makes the sides meet at x = 10, which
  // is a touch and not a clash, and 5 lets them overlap. Contact of either kind yields one record.
  const struct {
    double dx;
    int records, clash, touch;
  } cases[] = {{20, 0, 0, 0}, {10, 1, 0, 1}, {5, 1, 1, 0}};
  for (const auto& c : cases) {
    mgXform_c moved = shift(c.dx);
    // Both start at -1, so the zeros expected for separate boxes must really be written.
    int clash = -1, touch = -1;
    EXPECT_EQ(gcTopEnt_w::topolClash(a, b, &none, &moved, 0, clash, &touch), c.records) << c.dx;
    EXPECT_EQ(clash, c.clash) << c.dx;
    EXPECT_EQ(touch, c.touch) << c.dx;
  }
  // A missing transform leaves the body where it is; the transforms made
  // for the call are deleted again.
  NOXK_reset_call_counts();
  int clash = 0;
  // With no transforms the boxes coincide and so clash; the touch output may be null as well.
  EXPECT_EQ(gcTopEnt_w::topolClash(a, b, nullptr, nullptr, 1, clash, nullptr), 1);
  EXPECT_EQ(clash, 1);
  // No transform was passed, so none was made and there is nothing to delete.
  EXPECT_EQ(NOXK_call_count("PK_ENTITY_delete"), 0);
}

TEST_F(TopEntQueryTest, AttributePointerLookupByValueAndPosition) {
  gcTopEnt_w* curve = makeLine();
  gcAttribDef_w* def = gcPointerAttrib_w::silhData_ad;
  // The addresses serve as the values to look up. x is attached at positions 0 and 2, y at
  // position 1 and z not at all.
  int x = 0, y = 0, z = 0;
  gcPointerAttrib_w* first = gcPointerAttrib_w::makeAttribute(curve, def, &x);
  gcPointerAttrib_w* second = gcPointerAttrib_w::makeAttribute(curve, def, &y);
  gcPointerAttrib_w* third = gcPointerAttrib_w::makeAttribute(curve, def, &x);
  ASSERT_NE(third, nullptr);
  // -1 searches every position and gives the first match, although the third attribute holds the
  // same pointer.
  EXPECT_EQ(curve->getAttribPointer(def, &x, -1), first);
  EXPECT_EQ(curve->getAttribPointer(def, &x, 2), third);
  EXPECT_EQ(curve->getAttribPointer(def, &y, 1), second);
  // Position 2 exists but holds x: with a position given, the value there must match as well.
  EXPECT_EQ(curve->getAttribPointer(def, &y, 2), nullptr);
  EXPECT_EQ(curve->getAttribPointer(def, &z, -1), nullptr);
  EXPECT_EQ(makeLine(1)->getAttribPointer(def, &x, -1), nullptr);
}

TEST_F(TopEntQueryTest, TopologicalClassAndCurveKindFromTheTypeChain) {
  gcTopEnt_w* b = box(1, 1, 1);
  int n = 0;
  int* edges = nullptr;
  ASSERT_EQ(PK_BODY_ask_edges(b->tag(), &n, &edges), KERR_ok);
  gcTopEnt_w* edge = gc_wrap<gcTopEnt_w>(edges[0]);
  PK_MEMORY_free(edges);
  EXPECT_EQ(edge->curveIdentity(), 5002);
  EXPECT_EQ(circle(1)->curveIdentity(), 3002);
  EXPECT_EQ(b->curveIdentity(), 5006);  // a wrong type: the second of two codes
  const double xyz[3] = {0, 0, 0};
  int point = 0, ifail = -1;
  CRCAPO(xyz, &point, &ifail);
  EXPECT_EQ(gc_wrap<gcTopEnt_w>(point)->curveIdentity(), 2001);
  EXPECT_EQ(b->identity(), 5006);
  // A free curve has no topological class, so identity gives -1 where curveIdentity gives a code.
  EXPECT_EQ(makeLine()->identity(), -1);
  EXPECT_EQ(attribtest::makeLine()->curveIdentity(), 3001);
}

TEST_F(TopEntQueryTest, ExtremePointOnAFaceWithDefaultTieBreaksAndNoneOnABody) {
  gcTopEnt_w* b = box(10, 20, 30);
  gcTopEnt_w* top = topFace(b, 30);
  ASSERT_NE(top, nullptr);
  // The corners of the top tie along z, so the second direction chooses a side and the third a
  // corner. With x the side is x = 10 and then y leads to (10, 20, 30); with -x it is x = 0 and
  // then -y leads to (0, 0, 30).
  const mgVector_c up(0, 0, 1), x(1, 0, 0), minusX(-1, 0, 0);
  mgPoint_c out;
  // d3 defaults to d1 x d2: z x x = y.
  gcTopEnt_w* at = top->findExtremePoint(up, &out, &x, nullptr);
  ASSERT_NE(at, nullptr);
  EXPECT_EQ(at->identity(), 5001);
  EXPECT_NEAR(out.distance(mgPoint_c(10, 20, 30)), 0, 1e-7);
  at = top->findExtremePoint(up, &out, &minusX, nullptr);  // z x -x = -y
  EXPECT_NEAR(out.distance(mgPoint_c(0, 0, 30)), 0, 1e-7);
  // Without d2 some corner of the top face.
  ASSERT_NE(top->findExtremePoint(up, &out, nullptr, nullptr), nullptr);
  EXPECT_NEAR(out.z(), 30, 1e-7);

  mgPoint_c untouched(7, 7, 7);
  // A body is refused with a null result, and the output point is left alone.
  EXPECT_EQ(b->findExtremePoint(up, &untouched, nullptr, nullptr), nullptr);
  EXPECT_EQ(untouched.x(), 7);
}
