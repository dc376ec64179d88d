// Faces bounded by curves alone: edges imprinted one by one into a minimum
// body close a face, and a surface fitted to a face's boundary holds every
// edge, faces the way the boundary turns and keeps the face's identity.
#include <algorithm>
#include <cmath>
#include <vector>

#include "body_helpers.h"
#include "kernel/api/nox_test_hooks.h"
#include "kernel/api/pk_face_fit.h"
#include "kernel/api/pk_region_imprint.h"
#include "support/kernel_fixture.h"

using namespace bodytest;
using noxtest::KernelTest;

namespace {

int onlyFace(int body) {
  std::vector<int> faces = ask(PK_BODY_ask_faces, body);
  EXPECT_EQ(faces.size(), 1u);
  return faces.empty() ? 0 : faces[0];
}

PK_CLASS_t surfClass(int face) {
  PK_CLASS_t cls = -1;
  EXPECT_EQ(PK_FACE_ask_surf_class(face, &cls), KERR_ok);
  return cls;
}

// The largest distance from the straight sides of the polygon to the
// face's surface.
double sideDeviation(int face, const std::vector<double>& corners) {
  const std::size_t n = corners.size() / 3;
  double worst = 0.0;
  for (std::size_t i = 0; i < n; ++i) {
    const double* a = &corners[3 * i];
    const double* b = &corners[3 * ((i + 1) % n)];
    for (int k = 0; k <= 20; ++k) {
      const double t = k / 20.0;
      const double p[3] = {a[0] + t * (b[0] - a[0]), a[1] + t * (b[1] - a[1]),
                           a[2] + t * (b[2] - a[2])};
      double foot[3], normal[3];
      EXPECT_EQ(PK_FACE_eval_normal(face, p, foot, normal), KERR_ok);
      worst = std::max(worst, std::hypot(p[0] - foot[0], p[1] - foot[1], p[2] - foot[2]));
    }
  }
  return worst;
}

std::vector<double> normalAt(int face, const double* p) {
  double foot[3], normal[3] = {0, 0, 0};
  EXPECT_EQ(PK_FACE_eval_normal(face, p, foot, normal), KERR_ok);
  return {normal[0], normal[1], normal[2]};
}

// The faults the full body check finds, harmless findings left out.
std::vector<int> faultsOf(int body) {
  int max = 10, nopts = 0, faults = 0, faulty = 0, extra = 0, n = 0, code = -1;
  CHCKEN(&body, &max, &nopts, nullptr, &faults, &faulty, &extra, &n, &code);
  EXPECT_EQ(code, KERR_ok);
  std::vector<int> out;
  for (int t : intList(faults))
    if (t != 13812 && t != 13829) out.push_back(t);
  for (int l : {faults, faulty, extra}) drop(l);
  return out;
}

int fit(int face, int localCheck, int* check) {
  *check = 0;
  return PK_FACE_attach_surf_fitting(face, localCheck, check);
}

}  // namespace

// A planar boundary gets its plane, facing by the right-hand rule about the
// loop either way round, with the face's tag, edges and attributes kept.
TEST_F(KernelTest, FitGivesAPlanarBoundaryItsPlaneFacingByTheLoop) {
  struct Case {
    std::vector<double> corners;
    double nz;
  };
  const Case cases[] = {{{0, 0, 2, 4, 0, 2, 4, 3, 2, 0, 3, 2}, 1.0},
                        {{0, 0, 2, 0, 3, 2, 4, 3, 2, 4, 0, 2}, -1.0}};
  const int def = markDefinition("fitted_face_mark");
  for (const Case& c : cases) {
    int sheet = 0;
    ASSERT_EQ(NOXK_test_make_bare_face(4, c.corners.data(), &sheet), KERR_ok);
    const int face = onlyFace(sheet);
    mark(face, def, 3);
    const std::vector<int> edges = ask(PK_FACE_ask_edges, face);
    EXPECT_EQ(surfClass(face), 0);
    int check = 0;
    ASSERT_EQ(fit(face, 1, &check), KERR_ok);
    EXPECT_EQ(check, FIT_check_ok);
    EXPECT_EQ(surfClass(face), PK_CLASS_plane);
    EXPECT_EQ(onlyFace(sheet), face);
    EXPECT_EQ(ask(PK_FACE_ask_edges, face), edges);
    EXPECT_EQ(marks(face, def), std::vector<long long>{3});
    EXPECT_NEAR(massOf(face).amount, 12.0, 1e-9);
    EXPECT_TRUE(faultsOf(sheet).empty());
    const double mid[3] = {2, 1.5, 2};
    EXPECT_NEAR(normalAt(face, mid)[2], c.nz, 1e-12);
    // Fitting again changes nothing.
    ASSERT_EQ(fit(face, 0, &check), KERR_ok);
    EXPECT_EQ(check, FIT_check_ok);
    EXPECT_NEAR(massOf(face).amount, 12.0, 1e-9);
    drop(sheet);
  }
}

// A boundary that lies in no plane gets a surface through all its edges.
TEST_F(KernelTest, FitPutsANonPlanarQuadrilateralOnASurfaceThroughItsEdges) {
  const std::vector<double> corners = {0, 0, 0, 4, 0, 0, 4, 3, 1, 0, 3, 0};
  int sheet = 0;
  ASSERT_EQ(NOXK_test_make_bare_face(4, corners.data(), &sheet), KERR_ok);
  const int face = onlyFace(sheet);
  const std::vector<int> edges = ask(PK_FACE_ask_edges, face);
  int check = 0;
  ASSERT_EQ(fit(face, 1, &check), KERR_ok);
  EXPECT_EQ(check, FIT_check_ok);
  const PK_CLASS_t cls = surfClass(face);
  EXPECT_NE(cls, 0);
  EXPECT_NE(cls, PK_CLASS_plane);
  EXPECT_EQ(ask(PK_FACE_ask_edges, face), edges);
  EXPECT_LE(sideDeviation(face, corners), 1e-5);
  EXPECT_TRUE(faultsOf(sheet).empty());
  // The surface spans the quadrilateral: more area than its shadow on z = 0
  // (12), and not much more for so slight a twist.
  const double area = massOf(face).amount;
  EXPECT_GT(area, 12.0);
  EXPECT_LT(area, 12.5);
  // It faces up, as the loop turns about +z.
  const double mid[3] = {2, 1.5, 0.25};
  EXPECT_GT(normalAt(face, mid)[2], 0.9);
  drop(sheet);
}

// Boundaries no surface holds within tolerance (a spike off a bent
// quadrilateral, a zigzag, a bow tie) are reported and leave the face as it
// was, its edges ready for another try.
TEST_F(KernelTest, FitReportsABoundaryNoSurfaceHoldsAndChangesNothing) {
  const std::vector<std::vector<double>> cases = {
      {0, 0, 0, 4, 0, 0, 4, 3, 3, 0, 3, 0, 0, 1.5, 5},
      {0, 0, 0, 1, 0, 10, 2, 0, 0, 3, 0, 10, 4, 0, 0, 4, 1, 0, 0, 1, 0},
      {0, 0, 0, 4, 0, 0, 0, 3, 1, 4, 3, -1}};
  for (const std::vector<double>& corners : cases) {
    int sheet = 0;
    ASSERT_EQ(NOXK_test_make_bare_face(static_cast<int>(corners.size() / 3), corners.data(),
                                       &sheet),
              KERR_ok);
    const int face = onlyFace(sheet);
    const std::vector<int> edges = ask(PK_FACE_ask_edges, face);
    int check = 0;
    ASSERT_EQ(fit(face, 1, &check), KERR_ok);
    EXPECT_EQ(check, FIT_check_off_boundary);
    EXPECT_EQ(surfClass(face), 0);
    EXPECT_EQ(onlyFace(sheet), face);
    EXPECT_EQ(ask(PK_FACE_ask_edges, face), edges);
    EXPECT_EQ(fit(face, 0, &check), KERR_ok);
    EXPECT_EQ(check, FIT_check_off_boundary);
    drop(sheet);
  }
}

TEST_F(KernelTest, FitRefusesWhatIsNoFace) {
  const int body = box();
  int check = 0;
  EXPECT_EQ(fit(body, 0, &check), KERR_wrong_class);
  EXPECT_EQ(PK_FACE_attach_surf_fitting(ask(PK_BODY_ask_faces, body)[0], 0, nullptr),
            KERR_null_argument);
  drop(body);
  EXPECT_EQ(fit(body, 0, &check), KERR_bad_tag);
}

// Sides imprinted end to end into a minimum body grow into a wire, and the
// last one closes a face that has no surface until one is fitted: the plane
// of a planar polygon, a surface through the sides of a bent one.
TEST_F(KernelTest, RegionImprintsCloseAPolygonIntoAFaceAwaitingItsSurface) {
  struct Case {
    std::vector<double> corners;
    bool planar;
    double area;
  };
  const Case cases[] = {
      // An L of six corners in z = 1, area 3.
      {{0, 0, 1, 2, 0, 1, 2, 1, 1, 1, 1, 1, 1, 2, 1, 0, 2, 1}, true, 3.0},
      {{0, 0, 0, 4, 0, 0, 4, 3, 1, 0, 3, 0}, false, 0.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.planar ? "planar" : "bent");
    int body = 0, ifail = -1;
    CRMINO(&body, &ifail);
    ASSERT_EQ(ifail, KERR_ok);
    const std::vector<int> regions = ask(PK_BODY_ask_regions, body);
    ASSERT_FALSE(regions.empty());
    const int region = regions[0];
    const int n = static_cast<int>(c.corners.size() / 3);
    std::vector<int> edges;
    int face = 0;
    for (int i = 0; i < n; ++i) {
      const double* a = &c.corners[3 * i];
      const double* b = &c.corners[3 * ((i + 1) % n)];
      const double d[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
      const double len = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
      const double dir[3] = {d[0] / len, d[1] / len, d[2] / len};
      int line = 0;
      CRLICU(a, dir, &line, &ifail);
      ASSERT_EQ(ifail, KERR_ok);
      int ne = 0, nf = 0;
      PK_ENTITY_t *e = nullptr, *f = nullptr;
      ASSERT_EQ(
          PK_REGION_imprint_curve(region, line, PK_INTERVAL_t{{0.0, len}}, &ne, &e, &nf, &f),
          KERR_ok);
      ASSERT_EQ(ne, 1);
      edges.push_back(e[0]);
      if (nf > 0) face = f[0];
      PK_MEMORY_free(e);
      PK_MEMORY_free(f);
      // The line stays the caller's, free.
      EXPECT_TRUE(alive(line));
      drop(line);
      EXPECT_EQ(face != 0, i == n - 1);
      // The edges imprinted before keep their tags.
      std::vector<int> now = ask(PK_BODY_ask_edges, body);
      for (int t : edges) EXPECT_NE(std::find(now.begin(), now.end(), t), now.end());
    }
    ASSERT_NE(face, 0);
    int kind = 0;
    ENBYTY(&body, &kind, &ifail);
    EXPECT_EQ(kind, TOKEN_BODY_sheet);
    EXPECT_EQ(surfClass(face), 0);
    EXPECT_EQ(ask(PK_BODY_ask_vertices, body).size(), static_cast<std::size_t>(n));
    int check = 0;
    ASSERT_EQ(fit(face, 1, &check), KERR_ok);
    EXPECT_EQ(check, FIT_check_ok);
    EXPECT_EQ(surfClass(face) == PK_CLASS_plane, c.planar);
    EXPECT_EQ(ask(PK_FACE_ask_edges, face), edges);
    EXPECT_LE(sideDeviation(face, c.corners), 1e-5);
    EXPECT_TRUE(faultsOf(body).empty());
    if (c.planar) {
      EXPECT_NEAR(massOf(face).amount, c.area, 1e-9);
    }
    // The face turns as its first side runs: about +z for both.
    const double inside[3] = {0.5, 0.5, c.corners[2]};
    EXPECT_GT(normalAt(face, inside)[2], 0.9);
    drop(body);
  }
}

// A closed curve imprinted whole closes a face on its own: a disc once its
// plane is fitted, facing along the circle's normal.
TEST_F(KernelTest, RegionImprintOfAWholeCircleClosesADisc) {
  int body = 0, ifail = -1;
  CRMINO(&body, &ifail);
  const int region = ask(PK_BODY_ask_regions, body).at(0);
  const double centre[3] = {1, 2, 3}, normal[3] = {0, 0, -1}, radius = 2.0;
  int circle = 0;
  CRCICU(centre, normal, &radius, &circle, &ifail);
  ASSERT_EQ(ifail, KERR_ok);
  int nf = 0;
  PK_ENTITY_t* f = nullptr;
  ASSERT_EQ(PK_REGION_imprint_curve(region, circle, PK_INTERVAL_t{{0.0, 2 * M_PI}}, nullptr,
                                    nullptr, &nf, &f),
            KERR_ok);
  ASSERT_EQ(nf, 1);
  const int face = f[0];
  PK_MEMORY_free(f);
  int check = 0;
  ASSERT_EQ(fit(face, 1, &check), KERR_ok);
  EXPECT_EQ(check, FIT_check_ok);
  EXPECT_EQ(surfClass(face), PK_CLASS_plane);
  EXPECT_NEAR(massOf(face).amount, M_PI * radius * radius, 1e-6);
  EXPECT_NEAR(normalAt(face, centre)[2], -1.0, 1e-12);
  drop(circle);
  drop(body);
}

TEST_F(KernelTest, RegionImprintRefusesSolidsAndEmptyPieces) {
  const int solid = box();
  const double root[3] = {0, 0, 0}, dir[3] = {1, 0, 0};
  int line = 0, ifail = -1;
  CRLICU(root, dir, &line, &ifail);
  ASSERT_EQ(ifail, KERR_ok);
  for (int region : ask(PK_BODY_ask_regions, solid))
    EXPECT_EQ(PK_REGION_imprint_curve(region, line, PK_INTERVAL_t{{0.0, 1.0}}, nullptr, nullptr,
                                      nullptr, nullptr),
              KERR_wrong_class);
  int body = 0;
  CRMINO(&body, &ifail);
  const int region = ask(PK_BODY_ask_regions, body)[0];
  EXPECT_EQ(PK_REGION_imprint_curve(region, line, PK_INTERVAL_t{{1.0, 1.0}}, nullptr, nullptr,
                                    nullptr, nullptr),
            KERR_bad_argument);
  EXPECT_EQ(PK_REGION_imprint_curve(region, solid, PK_INTERVAL_t{{0.0, 1.0}}, nullptr, nullptr,
                                    nullptr, nullptr),
            KERR_wrong_class);
  int kind = 0;
  ENBYTY(&body, &kind, &ifail);
  EXPECT_EQ(kind, TOKEN_BODY_minimum);
  drop(line);
  drop(body);
  drop(solid);
}
