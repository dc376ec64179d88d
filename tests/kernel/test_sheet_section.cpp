// Cutting bodies by surfaces and sheets: SECTBY's two sides and new faces,
// the section form of BOPBYS (front side kept, a reversed sheet keeps the
// other), a sheet tool's split, and the unite of face lists.
#include <cmath>

#include "body_helpers.h"
#include "kernel/api/nox_test_hooks.h"
#include "surface_helpers.h"

using namespace bodytest;
using noxtest::KernelTest;

namespace {

int realList2(double a, double b) {
  int type = LIST_TYPE_real, list = 0, ifail = -1, start = 0, n = 2;
  CRLIST(&type, &list, &ifail);
  const double v[2] = {a, b};
  PTRLLI(&list, &start, &n, v, &ifail);
  EXPECT_EQ(ifail, KERR_ok);
  return list;
}

// A square sheet of side 2 h on the plane, centred on its root.
int planeSheet(const curvetest::V& root, const curvetest::V& normal, double h = 20) {
  int surface = surftest::plane(root, normal);
  int opts[2] = {BYGE_range, BYGE_second_range};
  int lists[2] = {realList2(-h, h), realList2(-h, h)};
  int n = 2, body = 0, ifail = -1;
  CRBYGE(&surface, &n, opts, lists, &body, &ifail);
  EXPECT_EQ(ifail, KERR_ok);
  drop(lists[0]);
  drop(lists[1]);
  return body;
}

int tagListOf(const std::vector<int>& tags) {
  int type = LIST_TYPE_tag, list = 0, ifail = -1, start = 0;
  CRLIST(&type, &list, &ifail);
  int n = static_cast<int>(tags.size());
  PTTGLI(&list, &start, &n, tags.data(), &ifail);
  EXPECT_EQ(ifail, KERR_ok);
  return list;
}

struct Cut {
  int code = -1, sides = -1;
  std::vector<int> front, back, faces;
};

Cut sectionBySurface(int body, int surface) {
  Cut c;
  int front = 0, back = 0, faces = 0;
  SECTBY(&body, &surface, &front, &back, &faces, &c.sides, &c.code);
  if (c.code != KERR_ok) return c;
  c.front = tagList(front);
  c.back = tagList(back);
  c.faces = tagList(faces);
  drop(front);
  drop(back);
  drop(faces);
  return c;
}

std::vector<int> booleanBodies(int target, int tool, std::vector<int> opts, int* code) {
  int nopts = static_cast<int>(opts.size()), list = 0, n = -1;
  const int data[3] = {0, 0, 0};
  BOPBYS(&target, &tool, &nopts, opts.data(), data, &list, &n, code);
  if (*code != KERR_ok) return {};
  std::vector<int> bodies = tagList(list);
  EXPECT_EQ(static_cast<int>(bodies.size()), n);
  drop(list);
  return bodies;
}

int bodyOfFace(int face) {
  int body = 0;
  EXPECT_EQ(PK_FACE_ask_body(face, &body), KERR_ok);
  return body;
}

}  // namespace

// A 10-cube (x, y in [-5, 5], z in [0, 10]) cut by the plane x + z = 7:
// the part in front (x + z > 7) holds 320 of its 1000.
TEST_F(KernelTest, SectionBySurfaceSplitsIntoFrontAndBackWithCutFaces) {
  int body = box(10, 10, 10);
  const double r = 1 / std::sqrt(2.0);
  int surface = surftest::plane({2, 0, 5}, {r, 0, r});
  Cut c = sectionBySurface(body, surface);
  ASSERT_EQ(c.code, KERR_ok);
  EXPECT_EQ(c.sides, 2);
  ASSERT_EQ(c.front.size(), 1u);
  ASSERT_EQ(c.back.size(), 1u);
  EXPECT_NEAR(volume(c.front[0]), 320.0, 1e-6);
  EXPECT_NEAR(volume(c.back[0]), 680.0, 1e-6);
  EXPECT_TRUE(c.front[0] == body || c.back[0] == body);
  // One cut face on each piece, on the plane; the surface is still the
  // caller's.
  ASSERT_EQ(c.faces.size(), 2u);
  std::vector<int> owners{bodyOfFace(c.faces[0]), bodyOfFace(c.faces[1])};
  EXPECT_TRUE((owners[0] == c.front[0] && owners[1] == c.back[0]) ||
              (owners[1] == c.front[0] && owners[0] == c.back[0]));
  for (int f : c.faces) EXPECT_NEAR(massOf(f).amount, 10.0 * std::sqrt(2.0) * 8.0, 1e-6);
  EXPECT_TRUE(alive(surface));
  EXPECT_EQ(classOf(surface), PK_CLASS_plane);
}

TEST_F(KernelTest, SectionBySurfaceThatMissesLeavesTheBodyOnOneSide) {
  int body = box(10, 10, 10);
  int faces = count(PK_BODY_ask_faces, body);
  // Above the box, normal up: the box lies behind.
  Cut c = sectionBySurface(body, surftest::plane({0, 0, 20}, {0, 0, 1}));
  ASSERT_EQ(c.code, KERR_ok);
  EXPECT_EQ(c.sides, 1);
  EXPECT_TRUE(c.front.empty());
  ASSERT_EQ(c.back, std::vector<int>{body});
  EXPECT_TRUE(c.faces.empty());
  EXPECT_EQ(count(PK_BODY_ask_faces, body), faces);
  EXPECT_NEAR(volume(body), 1000.0, 1e-6);
}

TEST_F(KernelTest, SectionBySurfaceRefusesBadArguments) {
  int body = box(10, 10, 10), surface = surftest::plane({0, 0, 5}, {0, 0, 1});
  int front = 0, back = 0, faces = 0, sides = 0, ifail = -1;
  SECTBY(&surface, &surface, &front, &back, &faces, &sides, &ifail);
  EXPECT_EQ(ifail, KERR_wrong_class);
  SECTBY(&body, &body, &front, &back, &faces, &sides, &ifail);
  EXPECT_EQ(ifail, KERR_wrong_class);
  SECTBY(&body, &surface, nullptr, &back, &faces, &sides, &ifail);
  EXPECT_EQ(ifail, KERR_null_argument);
  EXPECT_NEAR(volume(body), 1000.0, 1e-6);
}

// The section keeps the pieces in front of the sheet; the reversed sheet
// keeps those on the other side. The sheet is consumed either way.
TEST_F(KernelTest, SectionBySheetKeepsTheFrontSide) {
  struct Case {
    bool reversed;
    double volume;
  };
  for (Case k : {Case{false, 600.0}, Case{true, 400.0}}) {
    int body = box(10, 10, 10);
    int sheet = planeSheet({0, 0, 4}, {0, 0, 1});
    int ifail = -1;
    if (k.reversed) NEGENT(&sheet, &ifail);
    std::vector<int> bodies = booleanBodies(body, sheet, {BOOL_section, BOOL_merge}, &ifail);
    ASSERT_EQ(ifail, KERR_ok) << k.reversed;
    ASSERT_EQ(bodies, std::vector<int>{body}) << k.reversed;
    EXPECT_NEAR(volume(body), k.volume, 1e-6) << k.reversed;
    std::vector<double> b = boxOf(body);
    EXPECT_NEAR(k.reversed ? b[5] : b[2], 4.0, 1e-6) << k.reversed;
    EXPECT_FALSE(alive(sheet));
  }
}

TEST_F(KernelTest, SectionBySheetOfSeveralTargetsAndWrongTools) {
  int a = box(10, 10, 10), b = box(10, 10, 10, 20, 0, 0), c = box(10, 10, 10, 0, 0, 20);
  int sheet = planeSheet({0, 0, 4}, {0, 0, 1}, 50);
  int targets = tagListOf({a, b, c});
  int ifail = -1;
  std::vector<int> bodies = booleanBodies(targets, sheet, {BOOL_section}, &ifail);
  ASSERT_EQ(ifail, KERR_ok);
  // c lies wholly in front and stays whole.
  EXPECT_EQ(bodies, (std::vector<int>{a, b, c}));
  EXPECT_NEAR(volume(a), 600.0, 1e-6);
  EXPECT_NEAR(volume(b), 600.0, 1e-6);
  EXPECT_NEAR(volume(c), 1000.0, 1e-6);
  drop(targets);

  // A solid tool is refused and nothing changes.
  int tool = box(2, 2, 2);
  booleanBodies(a, tool, {BOOL_section}, &ifail);
  EXPECT_EQ(ifail, KERR_bad_argument);
  EXPECT_TRUE(alive(tool));
  EXPECT_NEAR(volume(a), 600.0, 1e-6);
  // 15909 takes no Boolean function besides.
  int sheet2 = planeSheet({0, 0, 6}, {0, 0, 1});
  booleanBodies(a, sheet2, {BOOL_section, BOOL_subtract}, &ifail);
  EXPECT_EQ(ifail, KERR_bad_argument);
  EXPECT_TRUE(alive(sheet2));
}

// A target wholly behind the sheet has nothing left.
TEST_F(KernelTest, SectionBySheetBehindWhichTheBodyLiesKillsIt) {
  int body = box(10, 10, 10);
  int sheet = planeSheet({0, 0, 20}, {0, 0, 1});
  int ifail = -1;
  std::vector<int> bodies = booleanBodies(body, sheet, {BOOL_section}, &ifail);
  ASSERT_EQ(ifail, KERR_ok);
  EXPECT_TRUE(bodies.empty());
  EXPECT_FALSE(alive(body));
}

TEST_F(KernelTest, SubtractingASheetSplitsOnlyWhenItCutsThrough) {
  int body = box(10, 10, 10);
  int ifail = -1;
  std::vector<int> pieces =
      booleanBodies(body, planeSheet({0, 0, 3}, {0, 0, 1}), {BOOL_subtract, BOOL_merge}, &ifail);
  ASSERT_EQ(ifail, KERR_ok);
  ASSERT_EQ(pieces.size(), 2u);
  EXPECT_EQ(pieces[0], body);
  EXPECT_NEAR(volume(pieces[0]) + volume(pieces[1]), 1000.0, 1e-6);
  EXPECT_NEAR(std::min(volume(pieces[0]), volume(pieces[1])), 300.0, 1e-6);
  // A sheet on the box's top face only touches it: one piece.
  int other = box(10, 10, 10, 40, 0, 0);
  pieces = booleanBodies(other, planeSheet({40, 0, 10}, {0, 0, 1}), {BOOL_subtract, BOOL_merge},
                         &ifail);
  ASSERT_EQ(ifail, KERR_ok);
  EXPECT_EQ(pieces, std::vector<int>{other});
  EXPECT_NEAR(volume(other), 1000.0, 1e-6);
}

// The unite of face lists unites the bodies they stand for.
TEST_F(KernelTest, LocalUniteOfFaceListsUnitesTheirBodies) {
  int a = box(10, 10, 10), b = box(10, 10, 10, 5, 0, 0);
  int targetFaces = tagListOf(ask(PK_BODY_ask_faces, a));
  int toolFaces = tagListOf(ask(PK_BODY_ask_faces, b));
  int ifail = -1;
  std::vector<int> bodies =
      booleanBodies(targetFaces, toolFaces, {BOOL_local, BOOL_unite, BOOL_merge}, &ifail);
  ASSERT_EQ(ifail, KERR_ok);
  EXPECT_EQ(bodies, std::vector<int>{a});
  EXPECT_NEAR(volume(a), 1500.0, 1e-6);
  EXPECT_FALSE(alive(b));
  drop(targetFaces);
  drop(toolFaces);
  // 15906 goes with a unite only.
  int c = box(2, 2, 2, 40, 0, 0), d = box(2, 2, 2, 41, 0, 0);
  booleanBodies(c, d, {BOOL_local, BOOL_subtract}, &ifail);
  EXPECT_EQ(ifail, KERR_bad_argument);
  EXPECT_TRUE(alive(d));
}

// A face that has its surface keeps it: the call reports the surface's
// class and changes nothing, however often it is made.
TEST_F(KernelTest, FaceSurfaceOfAFaceThatHasOneIsKept) {
  int body = box(10, 10, 10);
  std::vector<int> faces = ask(PK_BODY_ask_faces, body);
  for (int round = 0; round < 2; ++round) {
    int state = 0, cls = 0, made = 0, ifail = -1;
    CRFASU(&faces[0], &state, &cls, &made, &ifail);
    ASSERT_EQ(ifail, KERR_ok);
    EXPECT_EQ(state, FASU_made);
    EXPECT_EQ(cls, PK_CLASS_plane);
    EXPECT_TRUE(tagList(made).empty());
    drop(made);
  }
  int cyl = cylinder(2, 5);
  int state = 0, cls = 0, made = 0, ifail = -1;
  for (int f : ask(PK_BODY_ask_faces, cyl)) {
    CRFASU(&f, &state, &cls, &made, &ifail);
    ASSERT_EQ(ifail, KERR_ok);
    EXPECT_TRUE(cls == PK_CLASS_plane || cls == PK_CLASS_cyl);
    drop(made);
  }
  EXPECT_EQ(ask(PK_BODY_ask_faces, body), faces);
  CRFASU(&body, &state, &cls, &made, &ifail);
  EXPECT_EQ(ifail, KERR_wrong_class);
  EXPECT_EQ(made, 0);
}

// A face without surface gets the plane of its boundary, facing by the
// boundary's turn, and keeps its tag and attributes; a boundary that lies in
// no plane leaves it as it was.
TEST_F(KernelTest, FaceSurfaceFitsThePlaneOfABareFace) {
  const double square[12] = {0, 0, 2, 4, 0, 2, 4, 3, 2, 0, 3, 2};
  int sheet = 0;
  ASSERT_EQ(NOXK_test_make_bare_face(4, square, &sheet), KERR_ok);
  int face = ask(PK_BODY_ask_faces, sheet)[0];
  int def = markDefinition("bare_face_mark");
  mark(face, def, 7);
  int state = 0, cls = 0, made = 0, ifail = -1;
  CRFASU(&face, &state, &cls, &made, &ifail);
  ASSERT_EQ(ifail, KERR_ok);
  EXPECT_EQ(state, FASU_made);
  EXPECT_EQ(cls, PK_CLASS_plane);
  drop(made);
  EXPECT_EQ(ask(PK_BODY_ask_faces, sheet), std::vector<int>{face});
  EXPECT_EQ(marks(face, def), std::vector<long long>{7});
  EXPECT_NEAR(massOf(face).amount, 12.0, 1e-9);
  std::vector<double> b = boxOf(face);
  EXPECT_NEAR(b[2], 2.0, 1e-9);
  EXPECT_NEAR(b[5], 2.0, 1e-9);

  const double bent[12] = {0, 0, 0, 4, 0, 0, 4, 3, 1, 0, 3, 0};
  int other = 0;
  ASSERT_EQ(NOXK_test_make_bare_face(4, bent, &other), KERR_ok);
  int bare = ask(PK_BODY_ask_faces, other)[0];
  CRFASU(&bare, &state, &cls, &made, &ifail);
  ASSERT_EQ(ifail, KERR_ok);
  EXPECT_EQ(state, FASU_failed);
  EXPECT_EQ(cls, 0);
  drop(made);
  EXPECT_TRUE(alive(bare));
}
