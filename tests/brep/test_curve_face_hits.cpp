// Curves and line edges against bounded faces: hit points, parameters and
// kinds against the closed forms of lines crossing a cylinder and lines and
// circles walking across a box's rectangular top face.
#include "session/attrib_test_support.h"

#include "brep/gcEdge_w.h"
#include "brep/gcFace_w.h"
#include "geometry/gcCircle_w.h"
#include "geometry/gcCurve_w.h"
#include "geometry/gcLine_w.h"
#include "kernel/api/nox_kernel.h"
#include "platform/mgBBox_c.h"
#include "session/gcEntityList_c.h"
#include "session/gcIntList_c.h"
#include "session/gcRealList_c.h"

#include <cmath>

namespace {

class CurveFaceHitTest : public enginetest::EngineTest {};

constexpr double kPi = 3.14159265358979323846;

// Holds the output lists of one call and its return count. The real lists are flat: points takes
// three entries a hit and uv two, while params, kinds and entities take one, so hit 1 is points 3
// to 5 and uv 2 and 3.
struct Hits {
  gcRealList_c points, params, uv;
  gcIntList_c kinds;
  gcEntityList_c entities;
  int n = 0;

  // Reads three reals from index 3 * i, which is right only while points holds nothing but hits. A
  // test that puts a value in front has to read at its own offset.
  mgPoint_c point(int i) const {
    double p[3];
    const_cast<gcRealList_c&>(points).getAt(3 * i, 3, p);
    return mgPoint_c(p);
  }
  std::vector<int> kindList() const {
    std::vector<int> out;
    for (int i = 0; i < kinds.count(); ++i) out.push_back(kinds.getAt(i));
    return out;
  }
};

int cylinder() {
  const double base[3] = {0, 0, 0}, axis[3] = {0, 0, 1};
  double r = 1, h = 2;
  int body = 0, ifail = -1;
  CRCYSO(base, axis, &r, &h, &body, &ifail);
  EXPECT_EQ(ifail, KERR_ok);
  return body;
}

// Stops at the first face that pick accepts and gives null if there is none, so callers must
// check. pick is a plain function pointer, which means that a lambda passed here cannot capture.
gcFace_w* facesWhere(int body, bool (*pick)(gcFace_w*)) {
  int n = 0;
  int* faces = nullptr;
  EXPECT_EQ(PK_BODY_ask_faces(body, &n, &faces), KERR_ok);
  gcFace_w* found = nullptr;
  for (int i = 0; i < n && !found; ++i)
    if (pick(gc_wrap<gcFace_w>(faces[i]))) found = gc_wrap<gcFace_w>(faces[i]);
  PK_MEMORY_free(faces);
  return found;
}

gcFace_w* sideOfCylinder() {
  return facesWhere(cylinder(), [](gcFace_w* f) { return f->isCylindrical() != 0; });
}

// The top face of a 10 x 20 x 30 box and its corners' box.
gcFace_w* topOfBox(mgBBox_c* box) {
  gcBody_w* b = attribtest::makeBox();
  // Both the lowest and the highest z must be 30. A side face also reaches 30 at its top, but its
  // lowest z is further down, so testing the maximum alone would let it through.
  gcFace_w* top = facesWhere(gc_tagOf(b), [](gcFace_w* f) {
    mgBBox_c fb;
    return f->getBBox(&fb) && std::fabs(fb.getMin().z() - 30.0) < 1e-9 &&
           std::fabs(fb.getMax().z() - 30.0) < 1e-9;
  });
  EXPECT_NE(top, nullptr);
  if (top) top->getBBox(box);
  return top;
}

// Gives 0 for a null entity, so a table of expected classes can hold 0 for a hit that lies on no
// edge or vertex.
int entityClass(gcTopEnt_w* e) {
  if (e == nullptr) return 0;
  int cls = 0;
  EXPECT_EQ(PK_ENTITY_ask_class(gc_tagOf(e), &cls), KERR_ok);
  return cls;
}

void expectNear(const mgPoint_c& a, const mgPoint_c& b) {
  EXPECT_NEAR(a.distance(b), 0.0, 1e-7) << a.x() << " " << a.y() << " " << a.z();
}

}  // namespace

TEST_F(CurveFaceHitTest, ALineThroughACylinderEntersAndLeavesAtTheCircle) {
  gcFace_w* side = sideOfCylinder();
  ASSERT_NE(side, nullptr);
  // Along y at height 1: through (0, -1, 1) into the material, out at (0, 1, 1).
  gcLine_w* line = gcLine_w::make(mgPoint_c(0, -5, 1), mgUnitVector_c(0, 1, 0));
  ASSERT_NE(line, nullptr);
  mgPoint_c from(0, -5, 1), to(0, 5, 1);
  Hits h;
  // The line starts at y = -5 with a unit direction, so a parameter is the distance travelled: y =
  // -1 gives 4 and y = 1 gives 6.
  h.n = line->curveXface(side, &from, &to, &h.points, &h.params, &h.uv, &h.kinds, &h.entities);
  ASSERT_EQ(h.n, 2);
  EXPECT_EQ(h.kindList(), (std::vector<int>{TOKEN_INCUFA_enter, TOKEN_INCUFA_leave}));
  expectNear(h.point(0), mgPoint_c(0, -1, 1));
  expectNear(h.point(1), mgPoint_c(0, 1, 1));
  EXPECT_NEAR(h.params.getAt(0), 4.0, 1e-7);
  EXPECT_NEAR(h.params.getAt(1), 6.0, 1e-7);
  // The face parameters are the angle round the axis and the height.
  EXPECT_NEAR(h.uv.getAt(0), 1.5 * kPi, 1e-7);
  EXPECT_NEAR(h.uv.getAt(1), 1.0, 1e-7);
  // Index 2 is the angle of the second hit. The point (0, 1) lies a quarter turn from +x and (0,
  // -1) three quarters.
  EXPECT_NEAR(h.uv.getAt(2), 0.5 * kPi, 1e-7);
  ASSERT_EQ(h.entities.count(), 2);
  EXPECT_EQ(h.entities.getAt(0), nullptr);
  EXPECT_EQ(h.entities.getAt(1), nullptr);

  // Run the other way, the same crossings change their kinds.
  Hits back;
  // Hits come in the order of travel between the bounds, but the parameters stay those of the line
  // itself. The crossing at y = 1 keeps its 6 and comes first, now as the way in. Lists that are
  // not wanted may be null.
  back.n = line->curveXface(side, &to, &from, nullptr, &back.params, nullptr, &back.kinds,
                            nullptr);
  ASSERT_EQ(back.n, 2);
  EXPECT_EQ(back.kindList(), (std::vector<int>{TOKEN_INCUFA_enter, TOKEN_INCUFA_leave}));
  EXPECT_NEAR(back.params.getAt(0), 6.0, 1e-7);

  // Bounds short of the face: only the hit between them.
  mgPoint_c mid(0, 0, 1);
  Hits half;
  half.n = line->curveXface(side, &from, &mid, nullptr, nullptr, nullptr, &half.kinds, nullptr);
  EXPECT_EQ(half.n, 1);
  EXPECT_EQ(half.kindList(), (std::vector<int>{TOKEN_INCUFA_enter}));
  // No bounds: the whole line.
  Hits whole;
  whole.n = line->curveXface(side, nullptr, nullptr, nullptr, nullptr, nullptr, &whole.kinds,
                             nullptr);
  EXPECT_EQ(whole.n, 2);
  // Across the seam at (1, 0, 1): one hit there, on no edge a caller sees.
  gcLine_w* seam = gcLine_w::make(mgPoint_c(-5, 0, 1), mgUnitVector_c(1, 0, 0));
  Hits s;
  s.n = seam->curveXface(side, nullptr, nullptr, &s.points, nullptr, nullptr, &s.kinds,
                         &s.entities);
  ASSERT_EQ(s.n, 2);
  EXPECT_EQ(s.kindList(), (std::vector<int>{TOKEN_INCUFA_enter, TOKEN_INCUFA_leave}));
  expectNear(s.point(1), mgPoint_c(1, 0, 1));
  EXPECT_EQ(s.entities.getAt(1), nullptr);
  // Above the cylinder: nothing.
  gcLine_w* above = gcLine_w::make(mgPoint_c(0, -5, 3), mgUnitVector_c(0, 1, 0));
  Hits none;
  EXPECT_EQ(above->curveXface(side, nullptr, nullptr, &none.points, nullptr, nullptr,
                              &none.kinds, nullptr),
            0);
  EXPECT_EQ(none.points.count(), 0);
}

TEST_F(CurveFaceHitTest, LineEdgesWalkAcrossARectangularFace) {
  mgBBox_c box;
  gcFace_w* top = topOfBox(&box);
  ASSERT_NE(top, nullptr);
  // The limits come from the face itself, so the cases hold wherever the box stands in x and y.
  // Only the height is fixed, by the search in topOfBox.
  const double x0 = box.getMin().x(), x1 = box.getMax().x();
  const double y0 = box.getMin().y(), y1 = box.getMax().y();
  const double ym = 0.5 * (y0 + y1), xm = 0.5 * (x0 + x1), z = 30.0;
  struct Case {
    const char* what;
    mgPoint_c a, b;
    std::vector<int> kinds;
    std::vector<mgPoint_c> points;
    std::vector<int> classes;  // of the boundary entity of each hit
  };
  // The corner case carries on past each corner by half the diagonal: for x from 0 to 10, xm is 5
  // and the edge runs from -5 to 15. An edge that starts on the face gives a bound hit there, and
  // if it then heads straight out there is no leave hit as well.
  const Case cases[] = {
      {"across", mgPoint_c(x0 - 5, ym, z), mgPoint_c(x1 + 5, ym, z),
       {TOKEN_INCUFA_enter, TOKEN_INCUFA_leave},
       {mgPoint_c(x0, ym, z), mgPoint_c(x1, ym, z)},
       {PK_CLASS_edge, PK_CLASS_edge}},
      {"along an edge", mgPoint_c(x0 - 5, y0, z), mgPoint_c(x1 + 5, y0, z),
       {TOKEN_INCUFA_along_from_out, TOKEN_INCUFA_along_to_out},
       {mgPoint_c(x0, y0, z), mgPoint_c(x1, y0, z)},
       {PK_CLASS_vertex, PK_CLASS_vertex}},
      {"corner to corner", mgPoint_c(2 * x0 - xm, 2 * y0 - ym, z),
       mgPoint_c(2 * x1 - xm, 2 * y1 - ym, z),
       {TOKEN_INCUFA_enter, TOKEN_INCUFA_leave},
       {mgPoint_c(x0, y0, z), mgPoint_c(x1, y1, z)},
       {PK_CLASS_vertex, PK_CLASS_vertex}},
      {"from inside", mgPoint_c(xm, ym, z), mgPoint_c(x1 + 5, ym, z),
       {TOKEN_INCUFA_bound, TOKEN_INCUFA_leave},
       {mgPoint_c(xm, ym, z), mgPoint_c(x1, ym, z)},
       {0, PK_CLASS_edge}},
      {"from the boundary, out", mgPoint_c(x1, ym, z), mgPoint_c(x1 + 5, ym, z),
       {TOKEN_INCUFA_bound}, {mgPoint_c(x1, ym, z)}, {PK_CLASS_edge}},
      {"outside", mgPoint_c(x1 + 1, y0, z), mgPoint_c(x1 + 1, y1, z), {}, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    gcEdge_w* edge = gcEdge_w::make(c.a, c.b);
    ASSERT_NE(edge, nullptr);
    Hits h;
    h.points.add(99.0);  // what the caller had stays in front
    // The results are appended, so after the 99.0 hit i begins at 1 + 3 * i: hit 1 takes entries 4
    // to 6.
    h.n = edge->edgeXface(top, &h.points, &h.params, &h.uv, &h.kinds, &h.entities);
    // Must stop here on a mismatch, since h.n is used below to index the expected lists.
    ASSERT_EQ(h.n, static_cast<int>(c.kinds.size()));
    EXPECT_EQ(h.kindList(), c.kinds);
    EXPECT_EQ(h.points.getAt(0), 99.0);
    ASSERT_EQ(h.points.count(), 1 + 3 * h.n);
    for (int i = 0; i < h.n; ++i) {
      double p[3];
      h.points.getAt(1 + 3 * i, 3, p);
      expectNear(mgPoint_c(p), c.points[static_cast<std::size_t>(i)]);
      EXPECT_EQ(entityClass(h.entities.getAt(i)), c.classes[static_cast<std::size_t>(i)]);
      // The parameter is the distance along the edge from its start.
      EXPECT_NEAR(h.params.getAt(i), mgPoint_c(p).distance(c.a), 1e-7);
    }
  }
}

TEST_F(CurveFaceHitTest, ACircleInThePlaneLeavesAndEntersOnce) {
  mgBBox_c box;
  gcFace_w* top = topOfBox(&box);
  ASSERT_NE(top, nullptr);
  const double x0 = box.getMin().x();
  const double ym = 0.5 * (box.getMin().y() + box.getMax().y()), z = 30.0;
  // Centred on the face's x0 edge, starting inside at (x0 + 2, ym): counter-
  // clockwise about +z it leaves at (x0, ym + 2) and comes back at (x0, ym - 2).
  gcCircle_w* circle = gcCircle_w::make(mgPoint_c(x0, ym, z), mgUnitVector_c(0, 0, 1), 2.0,
                                        mgPoint_c(x0 + 2, ym, z), mgPoint_c(x0 + 2, ym, z));
  ASSERT_NE(circle, nullptr);
  Hits h;
  // With no bounds the walk starts at the circle's own start point, which is parameter 0. That
  // point is inside the face, so the first crossing is a leave at a quarter turn and no bound hit
  // is reported.
  h.n = circle->curveXface(top, nullptr, nullptr, &h.points, &h.params, nullptr, &h.kinds,
                           &h.entities);
  ASSERT_EQ(h.n, 2);
  EXPECT_EQ(h.kindList(), (std::vector<int>{TOKEN_INCUFA_leave, TOKEN_INCUFA_enter}));
  expectNear(h.point(0), mgPoint_c(x0, ym + 2, z));
  expectNear(h.point(1), mgPoint_c(x0, ym - 2, z));
  EXPECT_NEAR(h.params.getAt(0), 0.5 * kPi, 1e-7);
  EXPECT_NEAR(h.params.getAt(1), 1.5 * kPi, 1e-7);
  EXPECT_EQ(entityClass(h.entities.getAt(0)), PK_CLASS_edge);
}

TEST_F(CurveFaceHitTest, RefusalsLeaveTheListsAsTheyWere) {
  mgBBox_c box;
  gcFace_w* top = topOfBox(&box);
  ASSERT_NE(top, nullptr);
  const double z = 30.0;
  Hits h;
  // A marker shared by the three refused calls: an append or a clear by one of them would change
  // the list compared at the end.
  h.kinds.add(5);
  // A line edge off the face's plane, and an arc edge in it.
  gcEdge_w* off = gcEdge_w::make(mgPoint_c(-50, 0, z + 1), mgPoint_c(50, 0, z + 1));
  EXPECT_EQ(off->edgeXface(top, nullptr, nullptr, nullptr, &h.kinds, nullptr), 0);
  gcEdge_w* arc = gcEdge_w::makeCircle(mgPoint_c(0, 0, z), mgUnitVector_c(0, 0, 1), 2.0);
  ASSERT_NE(arc, nullptr);
  EXPECT_EQ(arc->edgeXface(top, nullptr, nullptr, nullptr, &h.kinds, nullptr), 0);
  // A face that is gone.
  gcLine_w* line = gcLine_w::make(mgPoint_c(-50, 0, z), mgUnitVector_c(1, 0, 0));
  int body = 0;
  // The body has to be asked for while the face still exists. Deleting the body takes the face
  // with it and leaves top as a wrapper of a dead tag.
  ASSERT_EQ(PK_FACE_ask_body(gc_tagOf(top), &body), KERR_ok);
  int ifail = -1;
  DELENT(&body, &ifail);
  ASSERT_EQ(ifail, KERR_ok);
  EXPECT_EQ(line->curveXface(top, nullptr, nullptr, &h.points, nullptr, nullptr, &h.kinds,
                             nullptr),
            0);
  EXPECT_EQ(h.kindList(), (std::vector<int>{5}));
  EXPECT_EQ(h.points.count(), 0);
}
