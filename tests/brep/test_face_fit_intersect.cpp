// Faces bounded by curves alone get fitted surfaces, polygons become planar
// sheets, two faces meet in curves, sheets are made of copies of faces, and
// a face's mesh lines lie on it.
#include "brep/gcBody_w.h"
#include "brep/gcEdge_w.h"
#include "brep/gcFace_w.h"
#include "brep/gcSheet_w.h"
#include "geometry/gcCurve_w.h"
#include "geometry/gcSurfaceParam_c.h"
#include "geometry/gcSurface_w.h"
#include "kernel/api/nox_kernel.h"
#include "kernel/api/nox_test_hooks.h"
#include "platform/mgPoint_c.h"
#include "platform/mgUnitVector_c.h"
#include "platform/suPtrArray.h"
#include "session/attrib_test_support.h"
#include "session/gcEntityList_c.h"
#include "session/gcFaceIdentity.h"
#include "session/gcPointerAttrib_w.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

using namespace attribtest;

namespace {

using FaceFitTest = enginetest::EngineTest;

std::vector<double> boxOf(int entity) {
  std::vector<double> b(6, 0.0);
  int ifail = -1;
  ENBXEN(&entity, b.data(), &ifail);
  EXPECT_EQ(ifail, KERR_ok);
  return b;
}

// The first face of the body whose box passes the test.
gcFace_w* faceWhere(gcBody_w* body, const std::function<bool(const std::vector<double>&)>& test) {
  for (gcTopEnt_w* f : facesOf(body))
    if (test(boxOf(gc_tagOf(f)))) return reinterpret_cast<gcFace_w*>(f);
  return nullptr;
}

// A cube of the side standing with its base centred on (x, y, z).
gcBody_w* cube(double side, double x, double y, double z) {
  const double point[3] = {x, y, z}, axis[3] = {0.0, 0.0, 1.0};
  int body = 0, ifail = -1;
  CRBXSO(point, axis, &side, &side, &side, &body, &ifail);
  EXPECT_EQ(ifail, KERR_ok);
  return gc_wrap<gcBody_w>(body);
}

gcBody_w* cylinder(double radius, double height) {
  const double base[3] = {0.0, 0.0, 0.0}, axis[3] = {0.0, 0.0, 1.0};
  int body = 0, ifail = -1;
  CRCYSO(base, axis, &radius, &height, &body, &ifail);
  EXPECT_EQ(ifail, KERR_ok);
  return gc_wrap<gcBody_w>(body);
}

gcBody_w* bareFace(const std::vector<double>& corners) {
  int sheet = 0;
  EXPECT_EQ(NOXK_test_make_bare_face(static_cast<int>(corners.size() / 3), corners.data(), &sheet),
            KERR_ok);
  return gc_wrap<gcBody_w>(sheet);
}

double areaOf(const gcFace_w* face) {
  double a = 0.0;
  EXPECT_EQ(face->getArea(&a, 0.999999), 1);
  return a;
}

// The distance from p to the face's surface (its bounds ignored).
double offSurface(const gcFace_w* face, const mgPoint_c& p) {
  double foot[3], normal[3];
  if (PK_FACE_eval_normal(gc_tagOf(face), p.data(), foot, normal) != KERR_ok) return 1e300;
  return std::hypot(p.x() - foot[0], p.y() - foot[1], p.z() - foot[2]);
}

// Points along the curve, ends included.
std::vector<mgPoint_c> pointsOf(const gcCurve_w* curve, int n = 10) {
  double range[2] = {0.0, 0.0};
  curve->getEndParams(range, nullptr);
  std::vector<mgPoint_c> out;
  for (int i = 0; i <= n; ++i) {
    mgPoint_c p;
    EXPECT_EQ(curve->getParamPnt(range[0] + (range[1] - range[0]) * i / n, &p, nullptr, nullptr,
                                 nullptr),
              1);
    out.push_back(p);
  }
  return out;
}

int classOf(const void* wrapper) {
  PK_CLASS_t c = 0;
  EXPECT_EQ(PK_ENTITY_ask_class(gc_tagOf(wrapper), &c), KERR_ok);
  return c;
}

void destroyCurves(gcEntityList_c& curves) {
  for (int i = 0; i < curves.count(); ++i) static_cast<gcCurve_w*>(curves.getAt(i))->destroy();
}

}  // namespace

// ------------------------------------------------------------ fitting

TEST_F(FaceFitTest, FitSurfaceGivesBareFacesASurfaceThroughTheirEdges) {
  struct Case {
    std::vector<double> corners;
    bool planar;
  };
  const Case cases[] = {{{0, 0, 0, 5, 0, 0, 5, 2, 0, 0, 2, 0}, true},
                        {{0, 0, 0, 5, 0, 0, 5, 2, 1, 0, 2, -0.5}, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.planar ? "planar" : "twisted");
    gcBody_w* sheet = bareFace(c.corners);
    gcFace_w* face = sheet->getFirstFace();
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->getSurface(), nullptr);
    ASSERT_EQ(face->fitSurface(), 1);
    EXPECT_EQ(sheet->getFirstFace(), face);
    ASSERT_NE(face->getSurface(), nullptr);
    EXPECT_EQ(face->isPlanar(), c.planar ? 1 : 0);
    for (int i = 0; i < 4; ++i) {
      const double* a = &c.corners[3 * i];
      const double* b = &c.corners[3 * ((i + 1) % 4)];
      for (int k = 0; k <= 10; ++k) {
        const double t = k / 10.0;
        const mgPoint_c p(a[0] + t * (b[0] - a[0]), a[1] + t * (b[1] - a[1]),
                          a[2] + t * (b[2] - a[2]));
        EXPECT_LE(offSurface(face, p), 1e-5);
      }
    }
    if (c.planar) {
      EXPECT_NEAR(areaOf(face), 10.0, 1e-9);
    }
    sheet->destroy(0);
  }
  volatile int none = 0;
  EXPECT_EQ(gc_wrap<gcFace_w>(none)->fitSurface(), 0);
}

TEST_F(FaceFitTest, PlanarTrimSurfaceIsThePolygonsFace) {
  struct Case {
    std::vector<double> points;
    double area;
  };
  // A unit square, an L in a tilted plane, and a triangle with a corner
  // given twice (the side of no length is skipped).
  const double s = std::sqrt(0.5);
  const Case cases[] = {
      {{0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0}, 1.0},
      {{0, 0, 0, 2, 0, 0, 2, s, s, 1, s, s, 1, 2 * s, 2 * s, 0, 2 * s, 2 * s}, 3.0},
      {{0, 0, 3, 4, 0, 3, 4, 0, 3, 0, 3, 3}, 6.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.area);
    int ok = -1;
    std::vector<double> pts = c.points;
    gcBody_w* sheet = gcBody_w::createPlanarTrimSurface(static_cast<long>(pts.size() / 3),
                                                        pts.data(), nullptr, &ok);
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(ok, 1);
    ASSERT_EQ(facesOf(sheet).size(), 1u);
    gcFace_w* face = sheet->getFirstFace();
    EXPECT_EQ(face->isPlanar(), 1);
    EXPECT_NEAR(areaOf(face), c.area, 1e-9);
    for (std::size_t i = 0; i < pts.size(); i += 3)
      EXPECT_LE(offSurface(face, mgPoint_c(&pts[i])), 1e-9);
    sheet->destroy(0);
  }
  int ok = -1;
  double two[6] = {0, 0, 0, 1, 0, 0};
  EXPECT_EQ(gcBody_w::createPlanarTrimSurface(2, two, nullptr, &ok), nullptr);
  EXPECT_EQ(ok, 0);
}

// ------------------------------------------------------- intersections

TEST_F(FaceFitTest, CrossingBoxFacesMeetInASegmentOfTheirOverlap) {
  gcBody_w* a = cube(10, 0, 0, 0);   // x, y in [-5, 5], z in [0, 10]
  gcBody_w* b = cube(10, 5, 2, 5);   // x in [0, 10], y in [-3, 7], z in [5, 15]
  gcFace_w* top = faceWhere(a, [](const std::vector<double>& x) {
    return std::abs(x[2] - 10) < 1e-9 && std::abs(x[5] - 10) < 1e-9;
  });
  gcFace_w* side = faceWhere(b, [](const std::vector<double>& x) {
    return std::abs(x[0]) < 1e-9 && std::abs(x[3]) < 1e-9;
  });
  ASSERT_NE(top, nullptr);
  ASSERT_NE(side, nullptr);
  for (int bcurves : {0, 1}) {
    SCOPED_TRACE(bcurves);
    gcEntityList_c curves;
    ASSERT_EQ(top->faceXface(side, curves, bcurves), 1);
    ASSERT_EQ(curves.count(), 1);
    auto* c = static_cast<gcCurve_w*>(curves.getAt(0));
    mgPoint_c p0, p1;
    c->getEndPts(&p0, &p1);
    EXPECT_NEAR(p0.distance(p1), 8.0, 1e-9);
    for (const mgPoint_c& p : pointsOf(c)) {
      EXPECT_NEAR(p.x(), 0.0, 1e-9);
      EXPECT_NEAR(p.z(), 10.0, 1e-9);
      EXPECT_GE(p.y(), -3.0 - 1e-9);
      EXPECT_LE(p.y(), 5.0 + 1e-9);
    }
    // A line stays a line even when B-curves are asked for.
    EXPECT_NE(classOf(c), PK_CLASS_bcurve);
    destroyCurves(curves);
  }
  // Faces that do not meet give nothing and leave the list alone.
  gcFace_w* bottom = faceWhere(a, [](const std::vector<double>& x) {
    return std::abs(x[2]) < 1e-9 && std::abs(x[5]) < 1e-9;
  });
  gcEntityList_c none;
  EXPECT_EQ(bottom->faceXface(side, none, 0), 0);
  EXPECT_EQ(none.count(), 0);
  a->destroy(0);
  b->destroy(0);
}

TEST_F(FaceFitTest, CylinderAndPlaneFacesMeetInLinesAndEllipses) {
  gcBody_w* cyl = cylinder(1.0, 2.0);
  gcFace_w* wall = faceWhere(cyl, [](const std::vector<double>& x) {
    return x[5] - x[2] > 1.5;  // the side spans the height
  });
  ASSERT_NE(wall, nullptr);
  // A plane x = 0.5 across the whole height: two lines of the height.
  gcBody_w* block = cube(6, 3.5, 0, -1);  // x in [0.5, 6.5]
  gcFace_w* cut = faceWhere(block, [](const std::vector<double>& x) {
    return std::abs(x[0] - 0.5) < 1e-9 && std::abs(x[3] - 0.5) < 1e-9;
  });
  ASSERT_NE(cut, nullptr);
  gcEntityList_c lines;
  ASSERT_EQ(wall->faceXface(cut, lines, 1), 1);
  ASSERT_EQ(lines.count(), 2);
  double ys = 0.0;
  for (int i = 0; i < lines.count(); ++i) {
    auto* c = static_cast<gcCurve_w*>(lines.getAt(i));
    EXPECT_NE(classOf(c), PK_CLASS_bcurve);
    mgPoint_c p0, p1;
    c->getEndPts(&p0, &p1);
    EXPECT_NEAR(p0.distance(p1), 2.0, 1e-9);
    for (const mgPoint_c& p : pointsOf(c)) {
      EXPECT_NEAR(p.x(), 0.5, 1e-9);
      EXPECT_NEAR(std::abs(p.y()), std::sqrt(0.75), 1e-9);
    }
    ys += p0.y();
  }
  EXPECT_NEAR(ys, 0.0, 1e-9);  // one on each side
  destroyCurves(lines);

  // A tilted plane z = 1 + y / 2 cuts an ellipse, which comes as B-curves
  // when asked for.
  const double base[3] = {0, 0, 1}, axis[3] = {0, -0.5, 1}, side = 6.0;
  int tilted = 0, ifail = -1;
  CRBXSO(base, axis, &side, &side, &side, &tilted, &ifail);
  ASSERT_EQ(ifail, KERR_ok);
  gcBody_w* slab = gc_wrap<gcBody_w>(tilted);
  gcFace_w* slope = nullptr;
  for (gcTopEnt_w* f : facesOf(slab)) {
    const double on[3] = {0, 0, 1};
    double foot[3], normal[3];
    if (PK_FACE_eval_normal(gc_tagOf(f), on, foot, normal) == KERR_ok &&
        std::hypot(foot[0], foot[1], foot[2] - 1) < 1e-9)
      slope = reinterpret_cast<gcFace_w*>(f);
  }
  ASSERT_NE(slope, nullptr);
  for (int bcurves : {0, 1}) {
    SCOPED_TRACE(bcurves);
    gcEntityList_c curves;
    ASSERT_EQ(wall->faceXface(slope, curves, bcurves), 1);
    for (int i = 0; i < curves.count(); ++i) {
      auto* c = static_cast<gcCurve_w*>(curves.getAt(i));
      if (bcurves) {
        EXPECT_EQ(classOf(c), PK_CLASS_bcurve);
      }
      for (const mgPoint_c& p : pointsOf(c)) {
        EXPECT_NEAR(std::hypot(p.x(), p.y()), 1.0, 1e-6);
        EXPECT_NEAR(p.z(), 1.0 + 0.5 * p.y(), 1e-6);
      }
    }
    destroyCurves(curves);
  }
  cyl->destroy(0);
  block->destroy(0);
  slab->destroy(0);
}

// -------------------------------------------------------------- sheets

TEST_F(FaceFitTest, SheetsOfFaceCopiesKeepOrShedAttributesAsAsked) {
  gcBody_w* body = makeBox();
  auto* rep = new gcSurfaceIdRep_c();
  rep->refCount = 1;
  std::vector<gcTopEnt_w*> faces = facesOf(body);
  for (gcTopEnt_w* f : faces) gc_AssignSurfId(reinterpret_cast<gcFace_w*>(f), rep, 0, 3);
  gcPointerAttrib_w::makeAttribute(faces[0], gcPointerAttrib_w::trackFace_ad, rep);
  const std::uint32_t refs = rep->refCount;
  gcFace_w* two[2] = {reinterpret_cast<gcFace_w*>(faces[0]),
                      reinterpret_cast<gcFace_w*>(faces[1])};
  const double area = areaOf(two[0]) + areaOf(two[1]);
  std::vector<int> both;
  for (gcFace_w* f : two) {
    int n = 0;
    PK_ENTITY_t* e = nullptr;
    ASSERT_EQ(PK_FACE_ask_edges(gc_tagOf(f), &n, &e), KERR_ok);
    for (int i = 0; i < n; ++i)
      if (std::find(both.begin(), both.end(), e[i]) == both.end()) both.push_back(e[i]);
    PK_MEMORY_free(e);
  }
  const std::size_t edgesOfBoth = both.size();
  struct Case {
    int kind;  // 0 makeFromFaces keeping ids, 1 dropping them, 2 makeFromBodyFace
    std::size_t faceIds, tracks;
  };
  const Case cases[] = {{0, 2, 1}, {1, 0, 1}, {2, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    gcSheet_w* sheet = c.kind == 2 ? gcSheet_w::makeFromBodyFace(two, 2)
                                   : gcSheet_w::makeFromFaces(two, 2, c.kind);
    ASSERT_NE(sheet, nullptr);
    std::vector<gcTopEnt_w*> copies = facesOf(sheet);
    ASSERT_EQ(copies.size(), 2u);
    double total = 0.0;
    for (gcTopEnt_w* f : copies) total += areaOf(reinterpret_cast<gcFace_w*>(f));
    EXPECT_NEAR(total, area, 1e-9);
    // Edges the two faces share stay shared in the sheet.
    EXPECT_EQ(edgesOf(sheet).size(), edgesOfBoth);
    EXPECT_EQ(inBody(sheet, gcFaceIdAttrib_w::faceId_ad).size(), c.faceIds);
    EXPECT_EQ(inBody(sheet, gcPointerAttrib_w::trackFace_ad).size(), c.tracks);
    sheet->destroy(0);
    // The host's identity objects count the same as before the sheet.
    EXPECT_EQ(rep->refCount, refs);
    EXPECT_EQ(facesOf(body).size(), 6u);
  }
  EXPECT_EQ(gcSheet_w::makeFromFaces(nullptr, 1, 0), nullptr);
  EXPECT_EQ(gcSheet_w::makeFromBodyFace(two, 0), nullptr);
  body->destroy(0);
}

TEST_F(FaceFitTest, ResetEdgesToUVBoxTurnsADiscIntoItsSquare) {
  mgPoint_c centre(1, 2, 3);
  mgUnitVector_c normal(0, 0, 1);
  gcSheet_w* disc = gcSheet_w::makeCircle(2.0, centre, normal);
  ASSERT_NE(disc, nullptr);
  gcFace_w* face = disc->getFirstFace();
  double u[2], v[2];
  ASSERT_EQ(face->getUVBounds(u, v), 1);
  ASSERT_EQ(disc->resetEdgesToUVBox(), 1);
  face = disc->getFirstFace();
  EXPECT_NEAR(areaOf(face), (u[1] - u[0]) * (v[1] - v[0]), 1e-9);
  EXPECT_NEAR(areaOf(face), 16.0, 1e-9);
  const std::vector<double> b = boxOf(gc_tagOf(face));
  EXPECT_NEAR(b[3] - b[0], 4.0, 1e-9);
  EXPECT_NEAR(b[2], 3.0, 1e-9);
  disc->destroy(0);
}

// ---------------------------------------------------------- mesh lines

TEST_F(FaceFitTest, MeshLinesLieOnTheFaceAtEvenSpacing) {
  gcBody_w* body = makeBox();
  gcFace_w* face = reinterpret_cast<gcFace_w*>(facesOf(body)[0]);
  double u[2], v[2];
  ASSERT_EQ(face->getUVBounds(u, v), 1);
  suPtrArray wires, untouched;
  ASSERT_EQ(face->makeMeshLines(2, 0, &untouched, &wires), 1);
  EXPECT_EQ(untouched.GetSize(), 0);
  ASSERT_EQ(wires.GetSize(), 2);
  gcSurface_w* surface = face->getSurface();
  std::vector<double> at;
  for (int i = 0; i < wires.GetSize(); ++i) {
    auto* wire = static_cast<gcBody_w*>(wires.GetAt(i));
    std::vector<gcTopEnt_w*> edges = edgesOf(wire);
    ASSERT_EQ(edges.size(), 1u);
    mgPoint_c p0, p1;
    reinterpret_cast<gcEdge_w*>(edges[0])->getEndPts(&p0, &p1);
    // A constant-u line runs right across the face: as long as its v range
    // (the scribe lets its ends run on a hair beyond the face to cut it).
    EXPECT_NEAR(p0.distance(p1), v[1] - v[0], 1e-7);
    EXPECT_LE(offSurface(face, p0), 1e-9);
    EXPECT_LE(offSurface(face, p1), 1e-9);
    gcSurfaceParam_c uv;
    ASSERT_EQ(surface->reverseEvaluate(p0, &uv), 1);
    at.push_back(uv.u());
    wire->destroy(0);
  }
  std::sort(at.begin(), at.end());
  EXPECT_NEAR(at[0], u[0] + (u[1] - u[0]) / 3, 1e-9);
  EXPECT_NEAR(at[1], u[0] + 2 * (u[1] - u[0]) / 3, 1e-9);
  // The face is not changed.
  EXPECT_EQ(facesOf(body).size(), 6u);
  EXPECT_EQ(edgesOf(body).size(), 12u);

  // Round a cylinder's side the lines spread over the period; each lies on
  // the side.
  gcBody_w* cyl = cylinder(1.0, 2.0);
  gcFace_w* wall = faceWhere(cyl, [](const std::vector<double>& x) { return x[5] - x[2] > 1.5; });
  ASSERT_NE(wall, nullptr);
  suPtrArray round;
  ASSERT_EQ(wall->makeMeshLines(2, 1, nullptr, &round), 1);
  // Round the period the two u lines asked for are spaced as if there were
  // four, the last on the seam, where the face has no inside: three lines
  // along the axis a quarter turn apart. The v line goes round at mid
  // height.
  std::vector<double> angles;
  bool midHeight = false;
  for (int i = 0; i < round.GetSize(); ++i) {
    auto* wire = static_cast<gcBody_w*>(round.GetAt(i));
    for (gcTopEnt_w* e : edgesOf(wire)) {
      mgPoint_c p0, p1;
      reinterpret_cast<gcEdge_w*>(e)->getEndPts(&p0, &p1);
      if (std::abs(p1.z() - p0.z()) > 1.5) {
        const double a = std::atan2(p0.y(), p0.x());
        angles.push_back(a < -1e-9 ? a + 2 * M_PI : a);
      } else if (std::abs(p0.z() - 1.0) < 1e-9 && std::abs(p1.z() - 1.0) < 1e-9) {
        midHeight = true;
      }
      for (const mgPoint_c& p : {p0, p1}) {
        EXPECT_NEAR(std::hypot(p.x(), p.y()), 1.0, 1e-9);
        EXPECT_GE(p.z(), -1e-7);
        EXPECT_LE(p.z(), 2.0 + 1e-7);
      }
    }
    wire->destroy(0);
  }
  EXPECT_TRUE(midHeight);
  ASSERT_EQ(angles.size(), 3u);
  std::sort(angles.begin(), angles.end());
  for (std::size_t i = 1; i < angles.size(); ++i)
    EXPECT_NEAR(angles[i] - angles[i - 1], M_PI / 2, 1e-9);
  EXPECT_EQ(facesOf(cyl).size(), 3u);
  cyl->destroy(0);
  body->destroy(0);
}
