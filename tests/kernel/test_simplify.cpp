// SIMPEN: free-form faces and edges that are analytic shapes take that
// geometry in place, with their tags, attributes and material side.
#include <cmath>
#include <vector>

#include "body_helpers.h"
#include "support/kernel_lists.h"
#include "surface_helpers.h"

namespace {

using namespace bodytest;
using noxtest::KernelTest;

constexpr double kPi = 3.14159265358979323846;

// The surface over the box as a B-surface (exact for the analytic forms).
int bsurfaceOf(int surface, const double ur[2], const double vr[2], bool keepPeriodicU = false) {
  const double tol = 1e-7;
  // The token is passed in either case; the count nt decides whether it is read. With nt 0 the
  // surface goes out with no option at all.
  const int nt = keepPeriodicU ? 1 : 0, token = TOKEN_BSSU_keep_periodic_u;
  int coords = 0, dim = 0, ou = 0, ov = 0, nu = 0, nv = 0, ku = 0, kv = 0, props = 0, np = 0;
  int ifail = -1;
  OUBSSU(&surface, ur, vr, &tol, &nt, &token, &coords, &dim, &ou, &ov, &nu, &nv, &ku, &kv, &props,
         &np, &ifail);
  EXPECT_EQ(ifail, KERR_ok);
  // EXPECT does not stop the function, so a failed output leaves here with 0 before the list tags
  // are read. Callers must treat 0 as no surface.
  if (ifail != KERR_ok) return 0;
  std::vector<double> c = noxtest::takeReals(coords), knu = noxtest::takeReals(ku),
                      knv = noxtest::takeReals(kv);
  std::vector<int> pr = intList(props);
  drop(props);
  int bs = 0;
  // Dimension, orders, counts and properties go back in just as OUBSSU gave them, since the flat
  // arrays can only be split up correctly with those same numbers.
  CRBSPS(&dim, &ou, &ov, &nu, &nv, c.data(), knu.data(), knv.data(), &np, pr.data(), &bs, &ifail);
  EXPECT_EQ(ifail, KERR_ok);
  return bs;
}

int surfClass(int face) {
  PK_CLASS_t c = 0;
  EXPECT_EQ(PK_FACE_ask_surf_class(face, &c), KERR_ok);
  return c;
}

// Gives 0 for an edge with no curve, so a comparison with a real class fails instead of asking the
// class of tag 0.
int curveClassOf(int edge) {
  PK_ENTITY_t curve = 0;
  EXPECT_EQ(PK_EDGE_ask_curve(edge, &curve), KERR_ok);
  return curve == 0 ? 0 : classOf(curve);
}

// SIMPEN with its one option; the tags it reports as changed.
std::vector<int> simplify(int body, int* ifail) {
  const int nopts = 1, opts[1] = {SIMPLIFY_geometry};
  int changed = 0;
  SIMPEN(&body, &nopts, opts, &changed, ifail);
  // A zero list tag is read as nothing changed, so callers get an empty vector and need not tell
  // the two apart.
  std::vector<int> out = changed ? tagList(changed) : std::vector<int>{};
  drop(changed);
  return out;
}

bool contains(const std::vector<int>& v, int t) {
  for (int x : v)
    if (x == t) return true;
  return false;
}

struct SheetCase {
  const char* name;
  // A function, not a tag: the table below is filled before any test runs, when no kernel session
  // exists yet, so each surface has to be made later, inside the test.
  int (*surface)();
  // Each range is {low, high} in the surface's own parameters.
  double ur[2], vr[2];
  int expected;
};

const SheetCase kSheets[] = {
    {"plane", [] { return surftest::plane({1, 2, 3}, {0, 1, 1}); }, {-2, 3}, {0, 4}, PK_CLASS_plane},
    {"half cylinder", [] { return surftest::cylinder({0, 0, 0}, {0, 0, 1}, 2.0); }, {0, kPi},
     {-1, 3}, PK_CLASS_cyl},
    {"cone", [] { return surftest::cone({0, 0, 0}, {1, 0, 0}, 3.0, 0.4); }, {0.5, 2.5}, {0, 4},
     PK_CLASS_cone},
    {"sphere band", [] { return surftest::sphere({1, 1, 1}, 4.0); }, {0, 2}, {-0.8, 0.6},
     PK_CLASS_sphere},
    {"torus patch", [] { return surftest::torus({0, 0, 0}, {0, 1, 0}, 6.0, 1.5); }, {0, 2},
     {-1, 2}, PK_CLASS_torus},
};

TEST_F(KernelTest, FreeFormSheetsOfAnalyticShapesBecomeThatShapeWithTheirAreaAndTags) {
  const int def = markDefinition("TEST_SIMPLIFY");
  for (const SheetCase& c : kSheets) {
    SCOPED_TRACE(c.name);
    const int bs = bsurfaceOf(c.surface(), c.ur, c.vr);
    ASSERT_NE(bs, 0);
    // The box wants both lows first, then both highs, so the ranges are interleaved: the plane's
    // {-2, 3} and {0, 4} become {-2, 0, 3, 4}.
    const double box[4] = {c.ur[0], c.vr[0], c.ur[1], c.vr[1]};
    int sheet = 0;
    ASSERT_EQ(PK_SURF_make_sheet_body(bs, box, &sheet), KERR_ok);
    const std::vector<int> faces = ask(PK_BODY_ask_faces, sheet);
    ASSERT_EQ(faces.size(), 1u);
    const int face = faces[0];
    // Without this the class check after simplifying could pass on a sheet that was analytic from
    // the start.
    ASSERT_EQ(surfClass(face), PK_CLASS_bsurf);
    mark(face, def, 7);
    const std::vector<int> edges = ask(PK_BODY_ask_edges, sheet);
    const double area = massOf(face).amount;
    const Mass before = massOf(face);
    int ifail = -1;
    const std::vector<int> changed = simplify(sheet, &ifail);
    ASSERT_EQ(ifail, KERR_ok);
    // Whole vectors are compared, so the tags must be the same and in the same order: geometry is
    // swapped under the face and edges, which are not remade.
    EXPECT_EQ(ask(PK_BODY_ask_faces, sheet), faces);
    EXPECT_EQ(ask(PK_BODY_ask_edges, sheet), edges);
    EXPECT_EQ(surfClass(face), c.expected);
    EXPECT_TRUE(contains(changed, face));
    EXPECT_EQ(marks(face, def), std::vector<long long>{7});
    EXPECT_NEAR(massOf(face).amount, area, 1e-6 * area);
    const Mass after = massOf(face);
    // Equal area alone would also fit a shape put in the wrong place; the centre pins its
    // position.
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(after.centre[i], before.centre[i], 1e-6);
    // The boundary's B-curves were lines and circles too.
    for (int e : edges) {
      const int k = curveClassOf(e);
      EXPECT_TRUE(k == PK_CLASS_line || k == PK_CLASS_circle) << k;
    }
    drop(sheet);
    drop(bs);
  }
}

// The face of the body lying on z = height.
int faceAt(int body, double z) {
  for (int f : ask(PK_BODY_ask_faces, body)) {
    const std::vector<double> b = boxOf(f);
    // Both z bounds must match. For a box 30 high, a side face reaches 30 but starts at 0, so only
    // the top passes.
    if (std::abs(b[2] - z) < 1e-6 && std::abs(b[5] - z) < 1e-6) return f;
  }
  return 0;
}

TEST_F(KernelTest, SolidsWithFreeFormFacesKeepVolumeAndMaterialSideWhenSimplified) {
  // A box whose top lies on a B-surface of its plane, once with the plane's
  // normal and once against it.
  for (int against : {0, 1}) {
    SCOPED_TRACE(against);
    const int solid = box(10, 20, 30);
    const int top = faceAt(solid, 30);
    ASSERT_NE(top, 0);
    int ifail = -1;
    // The top must lose its own plane first so that the B-surface can be attached in its place.
    DETGEO(&top, &ifail);
    ASSERT_EQ(ifail, KERR_ok);
    const double ur[2] = {-20, 20}, vr[2] = {-20, 20};
    const int bs = bsurfaceOf(surftest::plane({0, 0, 30}, {0, 0, against ? -1.0 : 1.0}), ur, vr);
    // The loop value doubles as the sense: 0 with normal +z, 1 with normal -z. The two reversals
    // cancel, so the face looks out of the box both times.
    ATTGEO(&top, &bs, &against, &ifail);
    ASSERT_EQ(ifail, KERR_ok);
    ASSERT_EQ(surfClass(top), PK_CLASS_bsurf);
    const std::vector<int> faces = ask(PK_BODY_ask_faces, solid);
    simplify(solid, &ifail);
    ASSERT_EQ(ifail, KERR_ok);
    EXPECT_EQ(ask(PK_BODY_ask_faces, solid), faces);
    EXPECT_EQ(surfClass(top), PK_CLASS_plane);
    EXPECT_NEAR(volume(solid), 6000.0, 1e-6 * 6000);
    drop(solid);
  }
  // A cylinder whose side is a closed periodic B-surface.
  const int cyl = cylinder(2.0, 5.0);
  int side = 0;
  for (int f : ask(PK_BODY_ask_faces, cyl))
    if (surfClass(f) == PK_CLASS_cyl) side = f;
  ASSERT_NE(side, 0);
  int surface = 0, sense = 0, ifail = -1;
  // Surface and sense are read while the side still has them; the B-surface is built from the one
  // and attached with the other.
  IDSOFF(&side, &surface, &sense, &ifail);
  ASSERT_EQ(ifail, KERR_ok);
  // A full turn in u, and 7 along v for a height of 5, so the patch reaches beyond the face.
  const double ur[2] = {0, 2 * kPi}, vr[2] = {-1, 6};
  const int bs = bsurfaceOf(surface, ur, vr, true);
  DETGEO(&side, &ifail);
  ATTGEO(&side, &bs, &sense, &ifail);
  ASSERT_EQ(ifail, KERR_ok);
  ASSERT_EQ(surfClass(side), PK_CLASS_bsurf);
  const double vol = kPi * 4.0 * 5.0;
  simplify(cyl, &ifail);
  ASSERT_EQ(ifail, KERR_ok);
  EXPECT_EQ(surfClass(side), PK_CLASS_cyl);
  EXPECT_NEAR(volume(cyl), vol, 1e-6 * vol);
  // The side and two caps, with one rim each: the closed surface must not leave a seam edge
  // behind.
  EXPECT_EQ(count(PK_BODY_ask_faces, cyl), 3);
  EXPECT_EQ(count(PK_BODY_ask_edges, cyl), 2);
}

TEST_F(KernelTest, SimplifyLeavesTrueFreeFormsAndRefusesBadArguments) {
  // A bump: no analytic shape.
  const int dim = 3, order = 3, n = 3, np = 0;
  std::vector<double> coords;
  for (int j = 0; j < n; ++j)
    for (int i = 0; i < n; ++i) {
      coords.push_back(i * 5.0);
      coords.push_back(j * 5.0);
      // Only the middle control point is raised. Its weight at the centre is 0.5 * 0.5, so the
      // sheet rises to 0.75 there while its border stays flat.
      coords.push_back(i == 1 && j == 1 ? 3.0 : 0.0);
    }
  // Count plus order, 3 + 3, gives six knots: a single span, used for both directions.
  const double knots[6] = {0, 0, 0, 1, 1, 1};
  int bs = 0, ifail = -1;
  CRBSPS(&dim, &order, &order, &n, &n, coords.data(), knots, knots, &np, nullptr, &bs, &ifail);
  ASSERT_EQ(ifail, KERR_ok);
  const double box[4] = {0, 0, 1, 1};
  int sheet = 0;
  ASSERT_EQ(PK_SURF_make_sheet_body(bs, box, &sheet), KERR_ok);
  const int face = ask(PK_BODY_ask_faces, sheet)[0];
  const double area = massOf(face).amount;
  const std::vector<int> changed = simplify(sheet, &ifail);
  EXPECT_EQ(ifail, KERR_ok);
  // Only the face is looked for, not an empty list: the border edges are straight and may be
  // simplified.
  EXPECT_FALSE(contains(changed, face));
  EXPECT_EQ(surfClass(face), PK_CLASS_bsurf);
  EXPECT_NEAR(massOf(face).amount, area, 1e-9 * area);

  const int other = 13682, nopts = 1;
  // Starts at -1 so that the 0 expected below shows the refused call wrote to it.
  int list = -1;
  SIMPEN(&sheet, &nopts, &other, &list, &ifail);
  EXPECT_EQ(ifail, KERR_bad_argument);
  EXPECT_EQ(list, 0);
  const int none = 0;
  SIMPEN(&face, &none, nullptr, &list, &ifail);
  EXPECT_EQ(ifail, KERR_wrong_class);
  // The last call passes with null options and a null list, so it is the null body that is refused
  // here.
  SIMPEN(nullptr, &none, nullptr, nullptr, &ifail);
  EXPECT_EQ(ifail, KERR_null_argument);
  // No option and no list asked for: the same simplification.
  SIMPEN(&sheet, &none, nullptr, nullptr, &ifail);
  EXPECT_EQ(ifail, KERR_ok);
}

}  // namespace
