// Sewing sheets: six sheets round a cube close into a solid of the cube's
// volume whose faces keep their tags and attributes; sheets that stay apart
// come back unsewn; bad arguments change nothing.
#include <array>
#include <cmath>

#include "body_helpers.h"

using namespace bodytest;
using noxtest::KernelTest;

namespace {

// A square sheet of side `side` centred on c with outward normal n.
int squareSheet(double side, const std::array<double, 3>& c, const std::array<double, 3>& n) {
  PK_AXIS2_sf_t basis{};
  for (int i = 0; i < 3; ++i) {
    basis.location[i] = c[i];
    basis.axis[i] = n[i];
  }
  // A reference direction square to the normal.
  basis.ref_direction[std::fabs(n[0]) > 0.5 ? 1 : 0] = 1;
  int body = 0;
  EXPECT_EQ(PK_BODY_create_sheet_rectangle(side, side, &basis, &body), KERR_ok);
  return body;
}

// The six faces of the cube [-5, 5]^3 as sheets, each shrunk by `shrink` on
// every side, which leaves gaps of shrink * sqrt(2) between their edges.
std::vector<int> cubeSheets(double shrink = 0) {
  std::vector<int> sheets;
  for (int axis = 0; axis < 3; ++axis)
    for (double sign : {-1.0, 1.0}) {
      std::array<double, 3> c{0, 0, 0}, n{0, 0, 0};
      c[static_cast<std::size_t>(axis)] = 5 * sign;
      n[static_cast<std::size_t>(axis)] = sign;
      sheets.push_back(squareSheet(10 - 2 * shrink, c, n));
    }
  return sheets;
}

struct Sewn {
  int code = -1;
  std::vector<int> sewn, unsewn;
};

Sewn sew(const std::vector<int>& bodies, double width, int result = SEW_result_solids) {
  PK_BODY_sew_bodies_o_t o{3, SEW_method_standard, 0, 1, 1, result};
  Sewn out;
  int ns = 0, nu = 0, np = 0;
  PK_ENTITY_t *s = nullptr, *u = nullptr, *p = nullptr;
  out.code = PK_BODY_sew_bodies(static_cast<int>(bodies.size()), bodies.data(), width, &o, &ns, &s,
                                &nu, &u, &np, &p);
  out.sewn.assign(s, s + ns);
  out.unsewn.assign(u, u + nu);
  EXPECT_EQ(np, 0);
  PK_MEMORY_free(s);
  PK_MEMORY_free(u);
  return out;
}

int kindOf(int body) {
  int kind = 0, ifail = -1;
  ENBYTY(&body, &kind, &ifail);
  return kind;
}

}  // namespace

TEST_F(KernelTest, SixSheetsOfACubeSewIntoItsSolidKeepingTheirFaces) {
  for (double shrink : {0.0, 5e-5}) {
    SCOPED_TRACE(shrink);
    std::vector<int> sheets = cubeSheets(shrink);
    int def = markDefinition(shrink == 0 ? "sew_mark_exact" : "sew_mark_gap");
    std::vector<int> faces;
    for (std::size_t i = 0; i < sheets.size(); ++i) {
      faces.push_back(ask(PK_BODY_ask_faces, sheets[i])[0]);
      mark(faces.back(), def, static_cast<long long>(i + 1));
    }
    Sewn r = sew(sheets, 1e-3);
    ASSERT_EQ(r.code, KERR_ok);
    ASSERT_EQ(r.sewn.size(), 1u);
    EXPECT_TRUE(r.unsewn.empty());
    const int solid = r.sewn[0];
    EXPECT_EQ(solid, sheets[0]);
    EXPECT_EQ(kindOf(solid), TOKEN_BODY_solid);
    EXPECT_NEAR(volume(solid), 1000.0, shrink == 0 ? 1e-6 : 0.1);
    // Every face carries its mark, once, on a face of the solid.
    for (std::size_t i = 0; i < sheets.size(); ++i)
      EXPECT_EQ(facesMarked(solid, def, static_cast<long long>(i + 1)).size(), 1u) << i;
    EXPECT_EQ(count(PK_BODY_ask_faces, solid), 6);
    EXPECT_EQ(count(PK_BODY_ask_edges, solid), 12);
    for (std::size_t i = 1; i < sheets.size(); ++i) EXPECT_FALSE(alive(sheets[i]));
  }
}

// Sheets a unit apart do not sew at 1e-3: both come back, unsewn.
TEST_F(KernelTest, SheetsBeyondTheWidthStayApart) {
  for (int result : {SEW_result_solids, SEW_result_sheets}) {
    int a = squareSheet(10, {0, 0, 0}, {0, 0, 1});
    int b = squareSheet(10, {11, 0, 0}, {0, 0, 1});
    Sewn r = sew({a, b}, 1e-3, result);
    ASSERT_EQ(r.code, KERR_ok);
    EXPECT_TRUE(r.sewn.empty());
    ASSERT_EQ(r.unsewn.size(), 2u);
    double area = 0;
    for (int body : r.unsewn) {
      EXPECT_EQ(kindOf(body), TOKEN_BODY_sheet);
      area += volume(body);
    }
    EXPECT_NEAR(area, 200, 1e-6);
  }
}

// Two sheets sharing an edge sew into one sheet when sheets are wanted.
TEST_F(KernelTest, SheetsSharingAnEdgeSewIntoOneSheet) {
  int a = squareSheet(10, {0, 0, 0}, {0, 0, 1});
  int b = squareSheet(10, {10, 0, 0}, {0, 0, 1});
  Sewn r = sew({a, b}, 1e-3, SEW_result_sheets);
  ASSERT_EQ(r.code, KERR_ok);
  ASSERT_EQ(r.sewn, std::vector<int>{a});
  EXPECT_TRUE(r.unsewn.empty());
  EXPECT_EQ(count(PK_BODY_ask_faces, a), 2);
  EXPECT_EQ(count(PK_BODY_ask_edges, a), 7);
  EXPECT_NEAR(volume(a), 200, 1e-6);
}

TEST_F(KernelTest, SewingRefusesBadArguments) {
  int a = squareSheet(10, {0, 0, 0}, {0, 0, 1});
  PK_BODY_sew_bodies_o_t o{3, SEW_method_standard, 0, 1, 1, SEW_result_solids};
  int ns = 0, nu = 0, np = 0;
  PK_ENTITY_t *s = nullptr, *u = nullptr, *p = nullptr;
  const int twice[2] = {a, a};
  EXPECT_EQ(PK_BODY_sew_bodies(2, twice, 1e-3, &o, &ns, &s, &nu, &u, &np, &p), KERR_bad_argument);
  EXPECT_EQ(PK_BODY_sew_bodies(1, &a, 0.0, &o, &ns, &s, &nu, &u, &np, &p), KERR_bad_argument);
  EXPECT_EQ(PK_BODY_sew_bodies(0, &a, 1e-3, &o, &ns, &s, &nu, &u, &np, &p), KERR_null_argument);
  PK_BODY_sew_bodies_o_t bad = o;
  bad.result = 1;
  EXPECT_EQ(PK_BODY_sew_bodies(1, &a, 1e-3, &bad, &ns, &s, &nu, &u, &np, &p), KERR_bad_argument);
  const int dead = 999999;
  EXPECT_EQ(PK_BODY_sew_bodies(1, &dead, 1e-3, &o, &ns, &s, &nu, &u, &np, &p), KERR_bad_tag);
  EXPECT_TRUE(alive(a));
  EXPECT_EQ(ns + nu + np, 0);
}

namespace {

int tagListOf(const std::vector<int>& tags) {
  int type = LIST_TYPE_tag, list = 0, ifail = -1, start = 0;
  CRLIST(&type, &list, &ifail);
  int n = static_cast<int>(tags.size());
  PTTGLI(&list, &start, &n, tags.data(), &ifail);
  EXPECT_EQ(ifail, KERR_ok);
  return list;
}

struct Pattern {
  int code = -1, nUnpaired = -1;
  std::vector<int> first, second, reverse, unpaired;
};

Pattern patternOf(const std::vector<int>& sheets) {
  int list = tagListOf(sheets), a = 0, b = 0, r = 0, u = 0;
  Pattern p;
  CRKNPA(&list, &a, &b, &r, &u, &p.nUnpaired, &p.code);
  drop(list);
  if (p.code != KERR_ok) return p;
  p.first = tagList(a);
  p.second = tagList(b);
  p.reverse = tagList(r);
  p.unpaired = tagList(u);
  for (int l : {a, b, r, u}) drop(l);
  return p;
}

}  // namespace

// The cube's six sheets pair on its twelve edges; a sheet facing inwards
// is listed to turn round; a far sheet is unpaired.
TEST_F(KernelTest, KnitPatternPairsSharedEdgesAndTheSheetsToTurn) {
  std::vector<int> sheets = cubeSheets();
  int ifail = -1;
  NEGENT(&sheets[3], &ifail);
  int far = squareSheet(2, {100, 0, 0}, {0, 0, 1});
  std::vector<int> all = sheets;
  all.push_back(far);
  Pattern p = patternOf(all);
  ASSERT_EQ(p.code, KERR_ok);
  EXPECT_EQ(p.first.size(), 12u);
  EXPECT_EQ(p.second.size(), 12u);
  EXPECT_EQ(p.reverse, std::vector<int>{sheets[3]});
  EXPECT_EQ(p.unpaired, std::vector<int>{far});
  EXPECT_EQ(p.nUnpaired, 1);
  for (std::size_t i = 0; i < p.first.size(); ++i) {
    int ba = 0, bb = 0;
    EXPECT_EQ(PK_EDGE_ask_body(p.first[i], &ba), KERR_ok);
    EXPECT_EQ(PK_EDGE_ask_body(p.second[i], &bb), KERR_ok);
    EXPECT_NE(ba, bb);
  }
  // Sheets sharing nothing: no pattern; a solid among them is refused.
  EXPECT_EQ(patternOf({far, squareSheet(2, {200, 0, 0}, {0, 0, 1})}).code, KERR_knit_no_pairs);
  EXPECT_EQ(patternOf({far, box(1, 1, 1)}).code, KERR_knit_not_sheets);
}

TEST_F(KernelTest, KnittingThePairsClosesTheCubeIntoTheTarget) {
  std::vector<int> sheets = cubeSheets();
  Pattern p = patternOf(sheets);
  ASSERT_EQ(p.code, KERR_ok);
  int a = tagListOf(p.first), b = tagListOf(p.second);
  const int option = KNIT_solid, one = 1;
  int state = 0, others = 0, n = -1, ifail = -1;
  KNITEN(&option, &sheets[2], &a, &b, &one, &state, &others, &n, &ifail);
  ASSERT_EQ(ifail, KERR_ok);
  EXPECT_EQ(state, KNIT_closed);
  EXPECT_EQ(n, 0);
  EXPECT_TRUE(tagList(others).empty());
  EXPECT_EQ(kindOf(sheets[2]), TOKEN_BODY_solid);
  EXPECT_NEAR(volume(sheets[2]), 1000, 1e-6);
  // The paired edges that live on are the solid's.
  for (int e : p.first)
    if (alive(e)) {
      int body = 0;
      EXPECT_EQ(PK_EDGE_ask_body(e, &body), KERR_ok);
      EXPECT_EQ(body, sheets[2]);
    }
  for (int l : {a, b, others}) drop(l);
}
