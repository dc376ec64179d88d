// A view-plane spline matched to the extruded face whose edge it is the view
// of, looking along the extrusion.
#include "session/attrib_test_support.h"

#include "brep/gcCoEdge_w.h"
#include "brep/gcEdge_w.h"
#include "brep/gcFace_w.h"
#include "geometry/gcBcurve_w.h"
#include "geometry/gcSpline_w.h"
#include "kernel/api/nox_kernel.h"
#include "platform/mgXform_c.h"

#include <cmath>
#include <vector>

namespace {

class SplineMatchTest : public enginetest::EngineTest {};

int realList(double a, double b) {
  const double v[2] = {a, b};
  int list = 0, ifail = -1, type = LIST_TYPE_real, start = 1, two = 2;
  CRLIST(&type, &list, &ifail);
  PTRLLI(&list, &start, &two, v, &ifail);
  EXPECT_EQ(ifail, KERR_ok);
  return list;
}

gcBcurve_w* arch(double height) {
  std::vector<double> knots{0, 0, 0, 0, 1, 1, 1, 1};
  std::vector<double> coords{0, 0, 0, 1, height, 0, 3, height, 0, 4, 0, 0};
  return gcBcurve_w::make(3, 4, 4, 0, knots.data(), coords.data());
}

// A sheet on the arch extruded 2 along +z.
int extrudedSheet() {
  gcBcurve_w* profile = arch(2.0);
  EXPECT_NE(profile, nullptr);
  const int p = gc_tagOf(profile), flag = 0;
  const double dir[3] = {0, 0, 1};
  int surface = 0, ifail = -1;
  CREXSU(&p, dir, &flag, &surface, &ifail);
  EXPECT_EQ(ifail, KERR_ok);
  const int opts[2] = {BYGE_range, BYGE_second_range};
  const int values[2] = {realList(0, 1), realList(0, 2)}, n = 2;
  int sheet = 0;
  CRBYGE(&surface, &n, opts, values, &sheet, &ifail);
  EXPECT_EQ(ifail, KERR_ok);
  return sheet;
}

// The curved edge of the sheet at z = 0.
gcEdge_w* bottomEdge(int sheet) {
  for (gcTopEnt_w* e : attribtest::edgesOf(gc_wrap<gcBody_w>(sheet))) {
    gcEdge_w* edge = reinterpret_cast<gcEdge_w*>(e);
    mgPoint_c a, b;
    edge->getEndPts(&a, &b);
    if (!edge->isLinear() && std::fabs(a.z()) < 1e-9) return edge;
  }
  return nullptr;
}

}  // namespace

TEST_F(SplineMatchTest, TheViewOfAnExtrudedEdgeFindsItsFace) {
  const int sheet = extrudedSheet();
  gcEdge_w* edge = bottomEdge(sheet);
  ASSERT_NE(edge, nullptr);
  gcCoEdge_w* fin = edge->coEdge();
  ASSERT_NE(fin, nullptr);
  const mgXform_c view;  // looking down z, the extrusion's direction
  mgXform_c frame = view;
  gcSpline_w* seen = nullptr;
  ASSERT_EQ(fin->isEdgeASplineIn2D(&frame, &seen, nullptr, nullptr, nullptr, nullptr), 1);
  ASSERT_NE(seen, nullptr);
  int face = 0;
  ASSERT_EQ(PK_BODY_ask_first_face(sheet, &face), KERR_ok);
  EXPECT_EQ(seen->matchWithOffsetSurface(view, fin), gc_wrap<gcFace_w>(face));

  // Another arch is not that edge's view; nor is any spline seen along x,
  // where the face is not swept along the view.
  gcSpline_w* other = static_cast<gcSpline_w*>(static_cast<gcCurve_w*>(arch(3.0)));
  EXPECT_EQ(other->matchWithOffsetSurface(view, fin), nullptr);
  mgXform_c side;
  const double alongX[9] = {0, 0, 1, 1, 0, 0, 0, 1, 0};  // columns y, z, x
  side.setMatrix(alongX);
  EXPECT_EQ(seen->matchWithOffsetSurface(side, fin), nullptr);
  EXPECT_EQ(seen->matchWithOffsetSurface(view, nullptr), nullptr);
  seen->destroy();
}

TEST_F(SplineMatchTest, ACylinderSeenAlongItsAxisIsNoMatch) {
  // Its circle's face is swept along the view, but on a cylinder, not an
  // extruded or offset surface.
  const double base[3] = {0, 0, 0}, axis[3] = {0, 0, 1};
  double r = 1, h = 2;
  int body = 0, ifail = -1;
  CRCYSO(base, axis, &r, &h, &body, &ifail);
  ASSERT_EQ(ifail, KERR_ok);
  const mgXform_c view;
  int checked = 0;
  for (gcTopEnt_w* e : attribtest::edgesOf(gc_wrap<gcBody_w>(body))) {
    gcCoEdge_w* fin = reinterpret_cast<gcEdge_w*>(e)->coEdge();
    mgXform_c frame = view;
    gcSpline_w* seen = nullptr;
    if (!fin->isEdgeASplineIn2D(&frame, &seen, nullptr, nullptr, nullptr, nullptr) || !seen)
      continue;
    EXPECT_EQ(seen->matchWithOffsetSurface(view, fin), nullptr);
    seen->destroy();
    ++checked;
  }
  EXPECT_GT(checked, 0);
}
