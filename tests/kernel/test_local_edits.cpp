// Local edits of bodies on real geometry: cones, thickening, offsets, plane
// and body imprints, face deletion, re-edging, combining and neutral sheets,
// checked against analytic volumes, areas and positions.
#include <algorithm>
#include <cmath>

#include "body_helpers.h"

using namespace bodytest;
using noxtest::KernelTest;

namespace {

// Runs local edits on small bodies and compares what is left with volumes, areas and boxes worked
// out by hand. Helpers build the sheets and joined blocks, the edit works on the body in place,
// and the measurements are then taken through the same tag. For thickening and offsetting, ifail
// says whether the call was accepted and a separate state says whether the geometry worked out, so
// both are checked. Refused calls are tested beside the working ones, often with a check that the
// body is as it was. Many expected numbers rest on box() being 10 x 20 x 30 and standing on z = 0.
const double kPi = std::acos(-1.0);

// Start 1 is count + 1 for a new list, so the put appends. The caller drops the list.
int realListOf(std::vector<double> values) {
  int type = LIST_TYPE_real, list = 0, ifail = -1, start = 1;
  CRLIST(&type, &list, &ifail);
  int n = static_cast<int>(values.size());
  PTRLLI(&list, &start, &n, values.data(), &ifail);
  EXPECT_EQ(ifail, KERR_ok);
  return list;
}

// No tags gives a valid empty list, as the put is then skipped. The caller drops the list.
int tagListOf(const std::vector<int>& tags) {
  int type = LIST_TYPE_tag, list = 0, ifail = -1, start = 1;
  CRLIST(&type, &list, &ifail);
  int n = static_cast<int>(tags.size());
  if (n > 0) PTTGLI(&list, &start, &n, tags.data(), &ifail);
  return list;
}

// Copies the values out and leaves the list itself for the caller to drop.
std::vector<int> intList(int list) {
  int n = 0, ifail = -1, start = 1;
  COLIST(&list, &n, &ifail);
  std::vector<int> out(static_cast<std::size_t>(n));
  if (n > 0) GTINLI(&list, &start, &n, out.data(), &ifail);
  return out;
}

// A sheet of one face on a surface over the parameter box.
int sheetOn(int surface, double u0, double u1, double v0, double v1) {
  // Options and values are matched by index: the first range bounds u and the second v. On a
  // cylinder u is the angle and v the height, so 0 to pi by 0 to 4 gives half a tube 4 long.
  const int opts[2] = {BYGE_range, BYGE_second_range};
  const int values[2] = {realListOf({u0, u1}), realListOf({v0, v1})};
  int nopts = 2, body = 0, ifail = -1;
  CRBYGE(&surface, &nopts, opts, values, &body, &ifail);
  EXPECT_EQ(ifail, KERR_ok);
  // The ranges are needed only while the sheet is made, so the lists go before returning.
  drop(values[0]);
  drop(values[1]);
  return body;
}

// The root is on the z axis, which centres a sheet with symmetric ranges on that axis. A negative
// nz turns the normal downwards.
int plane(double z, double nz = 1.0) {
  const double root[3] = {0, 0, z}, normal[3] = {0, 0, nz};
  int p = 0, ifail = -1;
  CRPLSU(root, normal, &p, &ifail);
  EXPECT_EQ(ifail, KERR_ok);
  return p;
}

// A 4 x 6 planar sheet in z = 0 with its normal along +z.
int plate() { return sheetOn(plane(0.0), -2, 2, -3, 3); }

int kindOf(int body) {
  int kind = 0, ifail = -1;
  ENBYTY(&body, &kind, &ifail);
  EXPECT_EQ(ifail, KERR_ok);
  return kind;
}

// The amount follows the kind of entity: area for a face or a sheet, volume for a solid.
double areaOf(int face) { return massOf(face).amount; }

// The face whose box is flat at the height (z extent below 1e-9).
int faceAtHeight(int body, double z) {
  // A box holds the low x, y, z and then the high x, y, z, so 2 and 5 are the z limits. Both must
  // be within 1e-7 of the height; a side face from 0 to 30 touches z = 0 but does not match.
  for (int f : ask(PK_BODY_ask_faces, body)) {
    std::vector<double> b = boxOf(f);
    if (std::abs(b[2] - z) < 1e-7 && std::abs(b[5] - z) < 1e-7) return f;
  }
  // The null tag means no face lies there; callers that depend on the face being found should
  // check for it.
  return 0;
}

// The joined body is read under the target's tag, so the list of result bodies is dropped unread.
int unite(int target, int tool) {
  int nopts = 1, opt = BOOL_unite, list = 0, n = 0, ifail = -1;
  const int data[3] = {0, 0, 0};
  BOPBYS(&target, &tool, &nopts, &opt, data, &list, &n, &ifail);
  EXPECT_EQ(ifail, KERR_ok);
  drop(list);
  return target;
}

class LocalEditTest : public KernelTest {};

// ------------------------------------------------------------------ cones

TEST_F(LocalEditTest, ConeSolidsHaveTheirAnalyticVolumes) {
  // The volume is pi h / 3 (r r + r top + top top). For radii 3 and 1 and height 6 that is 2 pi
  // times 13, about 81.68.
  struct Row {
    double r, top, h, volume;
  } rows[] = {
      {2, 0, 3, kPi * 4 * 3 / 3},                  // to the apex
      {3, 1, 6, kPi * 6 / 3 * (9 + 3 + 1)},        // a frustum
      {1, 4, 2, kPi * 2 / 3 * (1 + 4 + 16)},       // widening upwards
  };
  for (const Row& row : rows) {
    // The axis is not of unit length: the height must come from h alone, so the top is expected at
    // 3 + h and not at 3 + 2h.
    const double base[3] = {1, 2, 3}, axis[3] = {0, 0, 2};
    int body = 0, ifail = -1;
    CRCOSO(base, axis, &row.r, &row.top, &row.h, &body, &ifail);
    ASSERT_EQ(ifail, KERR_ok);
    EXPECT_NEAR(volume(body), row.volume, 1e-6 * row.volume);
    std::vector<double> b = boxOf(body);
    EXPECT_NEAR(b[2], 3.0, 1e-7);
    EXPECT_NEAR(b[5], 3.0 + row.h, 1e-7);
    EXPECT_EQ(kindOf(body), TOKEN_BODY_solid);
  }
}

TEST_F(LocalEditTest, ConeRefusesRadiiAndHeightsThatMakeNoCone) {
  // In order: equal radii, which make a cylinder; no radius at either end; a negative radius; no
  // height; a negative height; and NaN, which fails every ordered comparison and so slips past a
  // plain test for below zero.
  struct Row {
    double r, top, h;
  } rows[] = {{2, 2, 3}, {0, 0, 3}, {-1, 1, 3}, {2, 1, 0}, {2, 1, -4}, {NAN, 1, 1}};
  const double base[3] = {0, 0, 0}, axis[3] = {0, 0, 1}, zero[3] = {0, 0, 0};
  for (const Row& row : rows) {
    // body starts at -1 so that the 0 expected after a refusal must have been written.
    int body = -1, ifail = -1;
    CRCOSO(base, axis, &row.r, &row.top, &row.h, &body, &ifail);
    EXPECT_EQ(ifail, KERR_bad_argument);
    EXPECT_EQ(body, 0);
  }
  int body = -1, ifail = -1;
  const double r = 2, top = 1, h = 1;
  // The sizes are good here; the zero axis gives no direction to build along.
  CRCOSO(base, zero, &r, &top, &h, &body, &ifail);
  EXPECT_EQ(ifail, KERR_bad_argument);
}

// ------------------------------------------------------------- thickening

TEST_F(LocalEditTest, ThickenedPlateIsAreaTimesThicknessOnTheRightSide) {
  // Front is measured along the sheet's normal, +z, and back against it, so 2 in front and 5
  // behind reach from z = -5 to 2.
  struct Row {
    double front, back, zLow, zHigh;
  } rows[] = {{2, 0, 0, 2}, {0, 3, -3, 0}, {2, 5, -5, 2}};
  for (const Row& row : rows) {
    const int sheet = plate();
    const int face = ask(PK_BODY_ask_faces, sheet).at(0);
    const int opt = 0, limit = 10;
    const double tol = 1e-6;
    int edges = 0, sides = 0, caps = 0, state = 0, ifail = -1;
    THIKEN(&sheet, &row.front, &row.back, &opt, &tol, &limit, &edges, &sides, &caps, &state,
           &ifail);
    ASSERT_EQ(ifail, KERR_ok);
    // An accepted call can still report failed geometry, so ifail alone does not show that the
    // sheet was thickened.
    ASSERT_EQ(state, LOCAL_state_ok);
    // The tag that named the sheet now names the solid.
    EXPECT_EQ(kindOf(sheet), TOKEN_BODY_solid);
    const double t = row.front + row.back;
    // The plate's area is 4 x 6 = 24, so a total thickness of 7 gives 168.
    EXPECT_NEAR(volume(sheet), 24.0 * t, 1e-9 * 24.0 * t);
    std::vector<double> b = boxOf(sheet);
    EXPECT_NEAR(b[2], row.zLow, 1e-7);
    EXPECT_NEAR(b[5], row.zHigh, 1e-7);
    // Front, back and one side for each of the plate's four edges.
    EXPECT_EQ(count(PK_BODY_ask_faces, sheet), 6);

    // The sheet's face lives on: where it was, or as the front cap.
    ASSERT_TRUE(alive(face));
    std::vector<double> fb = boxOf(face);
    // Thickened on one side only, the face stays at z = 0 as one end of the solid. With 2 in front
    // and 5 behind, z = 0 is inside the solid, and the face is found at z = 2.
    const double at = row.back > 0 && row.front > 0 ? row.front : 0.0;
    EXPECT_NEAR(fb[2], at, 1e-7);
    EXPECT_NEAR(fb[5], at, 1e-7);

    // Each boundary edge is paired with the side face thickened from it,
    // which holds the edge's line across the whole thickness.
    std::vector<int> from = tagList(edges), to = tagList(sides);
    // The two lists are read in step: the entry at one index of sides came from the entry at the
    // same index of edges.
    ASSERT_EQ(from.size(), to.size());
    ASSERT_EQ(from.size(), 5u);  // four edges, then the face
    for (std::size_t i = 0; i < 4; ++i) {
      EXPECT_EQ(classOf(from[i]), PK_CLASS_edge);
      ASSERT_EQ(classOf(to[i]), PK_CLASS_face);
      std::vector<double> eb = boxOf(from[i]), sb = boxOf(to[i]);
      // Only x and y are compared, low and high. In z the edge is flat while the side face spans
      // the whole thickness.
      for (int k = 0; k < 2; ++k) {
        EXPECT_NEAR(sb[k], eb[k], 1e-7);
        EXPECT_NEAR(sb[k + 3], eb[k + 3], 1e-7);
      }
      EXPECT_NEAR(sb[5] - sb[2], t, 1e-7);
    }
    EXPECT_EQ(from[4], face);
    EXPECT_EQ(tagList(caps).size(), 2u);
    for (int l : {edges, sides, caps}) drop(l);
    drop(sheet);
  }
}

TEST_F(LocalEditTest, ThickenedHalfTubeIsHalfAnAnnulusLong) {
  // Half a cylinder of radius 5, 4 long, its normal outwards: thickened 1
  // in front it reaches radius 6, 1 behind it reaches radius 4.
  struct Row {
    // inner and outer are the radii expected afterwards, 5 - back and 5 + front.
    double front, back, inner, outer;
  } rows[] = {{1, 0, 5, 6}, {0, 1, 4, 5}, {0.5, 0.5, 4.5, 5.5}};
  for (const Row& row : rows) {
    const double point[3] = {0, 0, 0}, axis[3] = {0, 0, 1}, r = 5;
    int cyl = 0, ifail = -1;
    CRCYSU(point, axis, &r, &cyl, &ifail);
    const int sheet = sheetOn(cyl, 0, kPi, 0, 4);
    const int opt = 0, limit = 10;
    const double tol = 1e-6;
    int edges = 0, sides = 0, caps = 0, state = 0;
    THIKEN(&sheet, &row.front, &row.back, &opt, &tol, &limit, &edges, &sides, &caps, &state,
           &ifail);
    ASSERT_EQ(ifail, KERR_ok);
    ASSERT_EQ(state, LOCAL_state_ok);
    // Half the ring between the radii, times the length 4. For 5 and 6 this is pi / 2 x 11 x 4 =
    // 22 pi, about 69.1.
    const double v = kPi / 2 * (row.outer * row.outer - row.inner * row.inner) * 4;
    EXPECT_NEAR(volume(sheet), v, 1e-6 * v);
    // The half tube covers angles 0 to pi, the side of positive y, so its highest y is the outer
    // radius.
    EXPECT_NEAR(boxOf(sheet)[4], row.outer, 1e-6);
    for (int l : {edges, sides, caps}) drop(l);
  }
}

TEST_F(LocalEditTest, ThickenRefusesWhatIsNotASheetAndThicknessesOfNothing) {
  const int solid = box();
  const int sheet = plate();
  const int opt = 0, limit = 10;
  const double tol = 1e-6, two = 2, zero = 0, minus = -1;
  int e = 0, s = 0, c = 0, state = 0, ifail = -1;
  // The thicknesses are good here, so the refusal is about the body being a solid.
  THIKEN(&solid, &two, &zero, &opt, &tol, &limit, &e, &s, &c, &state, &ifail);
  EXPECT_EQ(ifail, KERR_wrong_class);
  THIKEN(&sheet, &zero, &zero, &opt, &tol, &limit, &e, &s, &c, &state, &ifail);
  EXPECT_EQ(ifail, KERR_bad_argument);
  // The two add up to a positive thickness of 1, yet the call is refused: each one is checked by
  // itself.
  THIKEN(&sheet, &minus, &two, &opt, &tol, &limit, &e, &s, &c, &state, &ifail);
  EXPECT_EQ(ifail, KERR_bad_argument);
  // The refusals above must have left the sheet a sheet.
  EXPECT_EQ(kindOf(sheet), TOKEN_BODY_sheet);
  EXPECT_EQ(e, 0);
}

// ---------------------------------------------------------------- offsets

TEST_F(LocalEditTest, OffsetBoxGrowsOrShrinksEveryFaceAndKeepsTheirTags) {
  // Opposite faces both move, so each length changes by twice the offset: 1 makes 10 x 20 x 30
  // into 12 x 22 x 32, and -1 makes it 8 x 18 x 28.
  struct Row {
    double offset, volume;
  } rows[] = {{1.0, 12.0 * 22 * 32}, {-1.0, 8.0 * 18 * 28}, {0.5, 11.0 * 21 * 31}};
  for (const Row& row : rows) {
    const int body = box();
    std::vector<int> faces = ask(PK_BODY_ask_faces, body);
    const int none = 0;
    const double tol = 0.01;
    int state = 0, ifail = -1;
    OFFABY(&body, &row.offset, &none, nullptr, nullptr, &tol, &state, &ifail);
    ASSERT_EQ(ifail, KERR_ok);
    ASSERT_EQ(state, LOCAL_state_ok);
    EXPECT_NEAR(volume(body), row.volume, 1e-9 * row.volume);
    std::vector<int> after = ask(PK_BODY_ask_faces, body);
    EXPECT_EQ(after.size(), 6u);
    // The tags are looked up one by one, because the order of the faces may change.
    for (int f : faces) EXPECT_TRUE(std::find(after.begin(), after.end(), f) != after.end());
    std::vector<double> b = boxOf(body);
    // The bottom started at z = 0 and moves outwards, that is down, for a positive offset.
    EXPECT_NEAR(b[2], -row.offset, 1e-7);
    EXPECT_NEAR(b[5], 30 + row.offset, 1e-7);
    drop(body);
  }
}

TEST_F(LocalEditTest, OffsetThatSwallowsTheBodyFailsAndLeavesIt) {
  const int body = box(2, 2, 2);
  const int none = 0, one = 1;
  // Moving both faces of a pair in by 1.5 would leave a width of 2 - 3 = -1, so no body remains.
  const double offset = -1.5, tol = 0.015;
  int state = 0, ifail = -1;
  OFFABY(&body, &offset, &none, nullptr, nullptr, &tol, &state, &ifail);
  // The arguments are valid, so the call itself succeeds and the failure is found only in state.
  EXPECT_EQ(ifail, KERR_ok);
  EXPECT_EQ(state, LOCAL_state_failed);
  EXPECT_NEAR(volume(body), 8.0, 1e-9);
  // One held face is announced but no array is given, which is a bad argument and not a geometric
  // failure.
  OFFABY(&body, &offset, &one, nullptr, nullptr, &tol, &state, &ifail);
  EXPECT_EQ(ifail, KERR_bad_argument);
}

TEST_F(LocalEditTest, OffsetHoldsTheListedFacesWhereTheyLieAndZeroMovesNothing) {
  // The bottom of the 10 x 20 x 30 box held: the sides and the top move out
  // by 1 and the bottom grows to meet them, with its tag.
  const int body = box();
  const int bottom = faceAtHeight(body, 0.0);
  ASSERT_NE(bottom, 0);
  // Sorted, so that comparing two calls asks whether the same tags are there and not whether their
  // order held.
  auto facesNow = [&] {
    std::vector<int> f = ask(PK_BODY_ask_faces, body);
    std::sort(f.begin(), f.end());
    return f;
  };
  const std::vector<int> faces = facesNow();
  const int one = 1;
  const double offset = 1.0, tol = 0.01;
  int state = 0, ifail = -1;
  // The count and array name the faces to hold; the others take the offset.
  OFFABY(&body, &offset, &one, &bottom, nullptr, &tol, &state, &ifail);
  ASSERT_EQ(ifail, KERR_ok);
  ASSERT_EQ(state, LOCAL_state_ok);
  // Width and depth grow on both sides to 12 and 22, but the height only at the top, to 31: 8184
  // in all.
  EXPECT_NEAR(volume(body), 12.0 * 22 * 31, 1e-9 * 12 * 22 * 31);
  EXPECT_EQ(faceAtHeight(body, 0.0), bottom);
  // The bottom keeps its plane but not its size: it grows from 10 x 20 to 12 x 22.
  EXPECT_NEAR(areaOf(bottom), 12.0 * 22, 1e-9 * 264);
  EXPECT_EQ(facesNow(), faces);

  // No offset at all: the body is its own offset.
  const double zero = 0.0;
  const int none = 0;
  OFFABY(&body, &zero, &none, nullptr, nullptr, &tol, &state, &ifail);
  EXPECT_EQ(ifail, KERR_ok);
  EXPECT_EQ(state, LOCAL_state_ok);
  EXPECT_NEAR(volume(body), 12.0 * 22 * 31, 1e-9 * 12 * 22 * 31);
  EXPECT_EQ(facesNow(), faces);

  // A face of another body, or one named twice, is refused.
  const int other = box();
  const int foreign = ask(PK_BODY_ask_faces, other)[0];
  const int twice[2] = {bottom, bottom}, two = 2;
  OFFABY(&body, &offset, &one, &foreign, nullptr, &tol, &state, &ifail);
  EXPECT_EQ(ifail, KERR_bad_argument);
  OFFABY(&body, &offset, &two, twice, nullptr, &tol, &state, &ifail);
  EXPECT_EQ(ifail, KERR_bad_argument);
  // The volume is still that of the earlier offset, so neither refused call moved a face.
  EXPECT_NEAR(volume(body), 12.0 * 22 * 31, 1e-9 * 12 * 22 * 31);
  drop(body);
  drop(other);
}

// --------------------------------------------------------------- imprints

TEST_F(LocalEditTest, PlaneImprintSplitsTheSideFacesIntoPiecesThatAddUp) {
  const int body = box();  // 10 x 20 x 30 standing on z = 0
  std::vector<int> faces = ask(PK_BODY_ask_faces, body);
  std::vector<double> areas;
  // Taken before the cut, since the pieces that keep these tags will be smaller afterwards.
  for (int f : faces) areas.push_back(areaOf(f));
  const int cut = plane(12.0);
  int n = 0;
  PK_ENTITY_t* edges = nullptr;
  ASSERT_EQ(PK_BODY_imprint_plane(body, cut, 1e-6, &n, &edges), KERR_ok);
  // The plane z = 12 crosses the four upright faces, leaving one edge on each.
  ASSERT_EQ(n, 4);
  for (int i = 0; i < n; ++i) {
    std::vector<double> b = boxOf(edges[i]);
    EXPECT_NEAR(b[2], 12.0, 1e-7);
    EXPECT_NEAR(b[5], 12.0, 1e-7);
  }
  // The array comes from the kernel, so it is given back through the kernel's own free call.
  PK_MEMORY_free(edges);
  EXPECT_EQ(kindOf(body), TOKEN_BODY_solid);
  // The two regions are the space outside and the solid. Parting the material at the plane would
  // have given more.
  EXPECT_EQ(count(PK_BODY_ask_regions, body), 2);  // still one solid
  // Four sides split in two make 8, and the uncut top and bottom make 10.
  EXPECT_EQ(count(PK_BODY_ask_faces, body), 10);
  EXPECT_NEAR(volume(body), 6000.0, 1e-6);
  // Each side face kept its tag on one piece; it and the new piece make up
  // the face it was.
  double total = 0;
  for (int f : ask(PK_BODY_ask_faces, body)) total += areaOf(f);
  double before = 0;
  for (double a : areas) before += a;
  // The surface of the box is 2 x (200 + 300 + 600) = 2200; an imprint divides it and adds none.
  EXPECT_NEAR(total, before, 1e-6 * before);
  for (int f : faces) EXPECT_TRUE(alive(f));
}

TEST_F(LocalEditTest, PlaneThatMissesImprintsNothing) {
  const int body = box();
  int n = -1;
  // The box ends at z = 30, below the plane. Missing is reported by a code of its own, and the
  // edge array may be left out.
  EXPECT_EQ(PK_BODY_imprint_plane(body, plane(40.0), 1e-6, &n, nullptr), KERR_nothing_imprinted);
  EXPECT_EQ(n, 0);
  EXPECT_EQ(count(PK_BODY_ask_faces, body), 6);
  EXPECT_EQ(PK_BODY_imprint_plane(body, box(), 1e-6, &n, nullptr), KERR_wrong_class);
  // This plane would cross the box, so the refusal comes from the zero tolerance.
  EXPECT_EQ(PK_BODY_imprint_plane(body, plane(5.0), 0.0, &n, nullptr), KERR_bad_argument);
}

TEST_F(LocalEditTest, BodyImprintPutsTheMeetingCircleOnBothBodies) {
  const int target = box(10, 10, 10);         // z from 0 to 10
  const int tool = cylinder(2, 10, 0, 0, 5);  // z from 5 to 15: pierces the top face
  const double v0 = volume(target), v1 = volume(tool);
  const int nopts = 1, opt = IMPRINT_tool;
  int first = 0, second = 0, n = 0, vertices = 0, ifail = -1;
  // The tool is passed first, so first receives the edges on the tool and second those on the
  // target.
  IMPRNT(&tool, &target, &nopts, &opt, &first, &second, &n, &vertices, &ifail);
  ASSERT_EQ(ifail, KERR_ok);
  std::vector<int> onTool = tagList(first), onTarget = tagList(second);
  // The meeting circle may be made of more than one edge, so only a minimum is asked for.
  ASSERT_GE(n, 1);
  ASSERT_EQ(onTool.size(), onTarget.size());
  for (int i = 0; i < n; ++i) {
    std::vector<double> a = boxOf(onTool[static_cast<std::size_t>(i)]);
    std::vector<double> b = boxOf(onTarget[static_cast<std::size_t>(i)]);
    // Edges at the same index must lie in the same place, which is checked by comparing their
    // boxes.
    for (int k = 0; k < 6; ++k) EXPECT_NEAR(a[k], b[k], 1e-6);
    EXPECT_NEAR(a[2], 10.0, 1e-7);
    EXPECT_NEAR(a[5], 10.0, 1e-7);
  }
  // The top face is split into a disc and the rest; the cylinder's side
  // into the parts below and above.
  EXPECT_EQ(count(PK_BODY_ask_faces, target), 7);
  // The cylinder had two ends and a side; the circle at z = 10 splits the side, making four.
  EXPECT_EQ(count(PK_BODY_ask_faces, tool), 4);
  // Imprinting draws edges on the faces and moves no material between the bodies, so both volumes
  // stay.
  EXPECT_NEAR(volume(target), v0, 1e-6 * v0);
  EXPECT_NEAR(volume(tool), v1, 1e-6 * v1);
  for (int l : {first, second, vertices}) drop(l);
}

TEST_F(LocalEditTest, BodyImprintOfBodiesApartMakesEmptyLists) {
  const int a = box(1, 1, 1), b = box(1, 1, 1, 5, 5, 5);
  int first = 0, second = 0, n = -1, vertices = 0, ifail = -1;
  // No options at all is allowed, and bodies that do not meet give empty lists and not a failure.
  IMPRNT(&a, &b, nullptr, nullptr, &first, &second, &n, &vertices, &ifail);
  ASSERT_EQ(ifail, KERR_ok);
  EXPECT_EQ(n, 0);
  EXPECT_TRUE(tagList(first).empty());
  EXPECT_EQ(count(PK_BODY_ask_faces, a), 6);
  // A number that is not accepted as an option here.
  const int bad = 14904, one = 1;
  IMPRNT(&a, &b, &one, &bad, &first, &second, &n, &vertices, &ifail);
  EXPECT_EQ(ifail, KERR_bad_argument);
  // A body cannot be imprinted with itself, whatever its shape.
  IMPRNT(&a, &a, nullptr, nullptr, &first, &second, &n, &vertices, &ifail);
  EXPECT_EQ(ifail, KERR_bad_argument);
}

// --------------------------------------------------------- face deletion

// A 10 x 10 x 10 block with a round boss of radius 2 and height 5 on top;
// the boss's side and top faces.
std::vector<int> bossFaces(int block) {
  std::vector<int> out;
  for (int f : ask(PK_BODY_ask_faces, block)) {
    // The block reaches no higher than z = 10, while the boss's side and top reach 15, so the
    // upper limit alone tells them apart. The small margin keeps the block's own faces out.
    std::vector<double> b = boxOf(f);
    if (b[5] > 10 + 1e-6) out.push_back(f);
  }
  return out;
}

// The cylinder stands on the block's top face at z = 10, so the two share no volume and the union
// holds 1000 + 20 pi, about 1062.83.
int blockWithBoss() { return unite(box(10, 10, 10), cylinder(2, 5, 0, 0, 10)); }

TEST_F(LocalEditTest, DeletingABossHealsToThePlainBlock) {
  // With a boss that can be healed away, the three options must come to the same result.
  for (int option : {DELFAS_heal, DELFAS_heal_grow, DELFAS_heal_or_open}) {
    const int block = blockWithBoss();
    ASSERT_NEAR(volume(block), 1000 + kPi * 4 * 5, 1e-6);
    std::vector<int> boss = bossFaces(block);
    ASSERT_EQ(boss.size(), 2u);
    const int faces = tagListOf(boss), nopts = 1;
    int bodies = 0, n = 0, states = 0, ifail = -1;
    // No body is passed: it follows from the faces. bodies and states are read in step, one state
    // for each body.
    DELFAS(&faces, &nopts, &option, &bodies, &n, &states, &ifail);
    ASSERT_EQ(ifail, KERR_ok);
    ASSERT_EQ(n, 1);
    EXPECT_EQ(tagList(bodies).at(0), block);
    EXPECT_EQ(intList(states).at(0), BODY_state_ok);
    EXPECT_NEAR(volume(block), 1000.0, 1e-9 * 1000);
    EXPECT_EQ(count(PK_BODY_ask_faces, block), 6);
    EXPECT_EQ(kindOf(block), TOKEN_BODY_solid);
    // The boss's faces must be gone as entities, not merely detached from the block.
    for (int f : boss) EXPECT_FALSE(alive(f));
    for (int l : {faces, bodies, states}) drop(l);
    drop(block);
  }
}

TEST_F(LocalEditTest, DeletingWithoutHealingLeavesAnOpenSheet) {
  const int block = box(10, 10, 10);
  const int top = faceAtHeight(block, 10.0);
  const int faces = tagListOf({top}), nopts = 1, opt = DELFAS_leave_open;
  int bodies = 0, n = 0, states = 0, ifail = -1;
  DELFAS(&faces, &nopts, &opt, &bodies, &n, &states, &ifail);
  ASSERT_EQ(ifail, KERR_ok);
  // Without its top the box no longer encloses a volume, so the body changes kind under the same
  // tag.
  EXPECT_EQ(kindOf(block), TOKEN_BODY_sheet);
  EXPECT_EQ(count(PK_BODY_ask_faces, block), 5);
  // The amount is now an area, because the body is a sheet: five faces of 100 each.
  EXPECT_NEAR(massOf(block).amount, 500.0, 1e-6);  // area of the five faces left
  const int bothWays[2] = {DELFAS_leave_open, DELFAS_heal}, two = 2;
  DELFAS(&faces, &two, bothWays, &bodies, &n, &states, &ifail);
  EXPECT_NE(ifail, KERR_ok);
}

TEST_F(LocalEditTest, FaceDeleteHealsAndNamesTheGrownFaces) {
  const int block = blockWithBoss();
  std::vector<int> boss = bossFaces(block);
  PK_FACE_delete_o_t opts{FACE_heal_grow, 0};
  int nb = -1, ng = 0;
  PK_ENTITY_t *bodies = nullptr, *grown = nullptr;
  ASSERT_EQ(PK_FACE_delete(static_cast<int>(boss.size()), boss.data(), &opts, &nb, &bodies, &ng,
                           &grown),
            KERR_ok);
  // The block was healed in place, so no bodies are handed back and only grown has to be freed.
  EXPECT_EQ(nb, 0);
  EXPECT_NEAR(volume(block), 1000.0, 1e-9 * 1000);
  ASSERT_GE(ng, 1);
  // The top face grew over the boss's foot.
  bool top = false;
  // The top had 100 - 4 pi, about 87.4, around the boss's foot and must now have the full 100. It
  // is looked for by area, since its place in the array is not fixed.
  for (int i = 0; i < ng; ++i) top = top || std::abs(areaOf(grown[i]) - 100.0) < 1e-6;
  EXPECT_TRUE(top);
  PK_MEMORY_free(grown);
  opts.heal = 18085;
  EXPECT_EQ(PK_FACE_delete(1, boss.data(), &opts, &nb, &bodies, &ng, &grown), KERR_bad_argument);
}

// ------------------------------------------------------------ re-edging

TEST_F(LocalEditTest, ReedgedSheetCoversTheBoxOrTheModelCube) {
  const int sheet = plate();
  const int face = ask(PK_BODY_ask_faces, sheet).at(0);
  // The order is low u, high u, low v, high v. The sheet was 4 x 6 and becomes 10 x 8, so new
  // edges may lie outside the old ones.
  const double uv[4] = {-5, 5, -4, 4};
  int ifail = -1;
  REEDSH(&sheet, uv, &ifail);
  ASSERT_EQ(ifail, KERR_ok);
  EXPECT_TRUE(alive(face));
  EXPECT_NEAR(areaOf(face), 80.0, 1e-9 * 80);

  // A cylinder unbounded along its axis is cut back to the model's reach.
  double axisPoint[3] = {0, 0, 0}, axis[3] = {0, 0, 1}, r = 2;
  int cyl = 0;
  CRCYSU(axisPoint, axis, &r, &cyl, &ifail);
  const int tube = sheetOn(cyl, 0, kPi, 0, 1);
  // Both ranges are too large on purpose: two full turns around, and far more length than a model
  // can hold.
  const double wide[4] = {0, 4 * kPi, -1e9, 1e9};
  REEDSH(&tube, wide, &ifail);
  ASSERT_EQ(ifail, KERR_ok);
  std::vector<double> b = boxOf(tube);
  // Half the diagonal of a cube 1000 wide, about 866.03, the furthest a point of that cube can be
  // from its centre.
  const double reach = 500 * std::sqrt(3.0);
  EXPECT_NEAR(b[2], -reach, 1e-6);
  EXPECT_NEAR(b[5], reach, 1e-6);
  // The area is that of one turn, 2 pi r, times the length, although two turns were asked for: the
  // surface must not cover itself.
  EXPECT_NEAR(massOf(tube).amount, 2 * kPi * r * 2 * reach, 1e-6 * 2 * kPi * r * 2 * reach);

  // u runs from 1 to 1, a range without width, so there would be no area.
  const double empty[4] = {1, 1, 0, 1};
  REEDSH(&sheet, empty, &ifail);
  EXPECT_EQ(ifail, KERR_bad_argument);
  const int solid = box();
  REEDSH(&solid, uv, &ifail);
  EXPECT_EQ(ifail, KERR_wrong_class);
}

// ------------------------------------------------------------ combining

TEST_F(LocalEditTest, CombiningKeepsBothBodiesFaces) {
  // The second box starts at x = 10, well clear of the first, so the two can lie in one body
  // without touching.
  const int a = box(1, 1, 1), b = box(2, 2, 2, 10, 0, 0);
  std::vector<int> fa = ask(PK_BODY_ask_faces, a), fb = ask(PK_BODY_ask_faces, b);
  std::vector<int> regions = ask(PK_BODY_ask_regions, a);
  // Region 0 is the empty space around the first box, which is where the other body is placed.
  ASSERT_EQ(PK_REGION_combine_bodies(regions.at(0), 1, &b), KERR_ok);
  // Its faces move into a under their old tags, while the body that held them ends.
  EXPECT_FALSE(alive(b));
  std::vector<int> faces = ask(PK_BODY_ask_faces, a);
  EXPECT_EQ(faces.size(), 12u);
  for (int f : fa) EXPECT_TRUE(std::find(faces.begin(), faces.end(), f) != faces.end());
  for (int f : fb) EXPECT_TRUE(std::find(faces.begin(), faces.end(), f) != faces.end());
  // The volumes add up, 1 + 8 = 9, since the boxes do not overlap.
  EXPECT_NEAR(volume(a), 9.0, 1e-9);
  EXPECT_EQ(kindOf(a), TOKEN_BODY_solid);
  const int c = box();
  // Region 1 holds material, so nothing can be placed in it, and the refused body must survive.
  EXPECT_EQ(PK_REGION_combine_bodies(ask(PK_BODY_ask_regions, a).at(1), 1, &c),
            KERR_region_solid);
  EXPECT_TRUE(alive(c));
}

// ------------------------------------------------------- neutral sheets

TEST_F(LocalEditTest, NeutralSheetOfParallelPlanesIsTheMidPlane) {
  const int body = box();  // 10 x 20 x 30
  const int bottom = faceAtHeight(body, 0.0), top = faceAtHeight(body, 30.0);
  int sheet = 0;
  ASSERT_EQ(PK_FACE_create_neutral_sheet(bottom, top, 0.0, &sheet), KERR_ok);
  std::vector<double> b = boxOf(sheet);
  // Halfway between z = 0 and z = 30.
  EXPECT_NEAR(b[2], 15.0, 1e-9);
  EXPECT_NEAR(b[5], 15.0, 1e-9);
  // The sheet has the size of the faces it lies between, 10 x 20.
  EXPECT_NEAR(massOf(sheet).amount, 200.0, 1e-6 * 200);
  EXPECT_EQ(kindOf(sheet), TOKEN_BODY_sheet);
}

TEST_F(LocalEditTest, NeutralSheetOfATubeIsTheMeanCylinder) {
  int tube = cylinder(5, 8);
  int bore = cylinder(3, 8);
  int nopts = 1, opt = BOOL_subtract, list = 0, n = 0, ifail = -1;
  const int data[3] = {0, 0, 0};
  BOPBYS(&tube, &bore, &nopts, &opt, data, &list, &n, &ifail);
  ASSERT_EQ(ifail, KERR_ok);
  // The tube also has two flat ring-shaped ends, so the inner and outer walls are picked out by
  // their surface class.
  std::vector<int> sides;
  for (int f : ask(PK_BODY_ask_faces, tube)) {
    int cls = 0;
    PK_FACE_ask_surf_class(f, &cls);
    if (cls == PK_CLASS_cyl) sides.push_back(f);
  }
  ASSERT_EQ(sides.size(), 2u);
  int sheet = 0;
  ASSERT_EQ(PK_FACE_create_neutral_sheet(sides[0], sides[1], 0.0, &sheet), KERR_ok);
  // The mean of the radii 5 and 3 is 4, so the area is 2 pi x 4 x 8 = 64 pi, about 201.06.
  EXPECT_NEAR(massOf(sheet).amount, 2 * kPi * 4 * 8, 1e-6 * 2 * kPi * 4 * 8);
}

TEST_F(LocalEditTest, NeutralSheetRefusesPairsWithoutAnExactMidSurface) {
  const int body = box();
  std::vector<int> faces = ask(PK_BODY_ask_faces, body);
  const int bottom = faceAtHeight(body, 0.0);
  int side = 0;
  // Keeps the last face that has height, which is one of the four sides. It stands at a right
  // angle to the bottom, so the pair has no middle plane between them.
  for (int f : faces) {
    std::vector<double> b = boxOf(f);
    if (b[5] - b[2] > 1) side = f;
  }
  int sheet = -1;
  EXPECT_EQ(PK_FACE_create_neutral_sheet(bottom, side, 0.0, &sheet), KERR_no_neutral_sheet);
  // sheet began at -1, so the null tag shows that the refusal wrote it.
  EXPECT_EQ(sheet, 0);
  const int ball = cylinder(1, 1);
  const int round = ask(PK_BODY_ask_faces, ball).at(0);
  // This face belongs to another body than bottom; only failure is asked for, not a particular
  // code.
  EXPECT_NE(PK_FACE_create_neutral_sheet(bottom, round, 0.0, &sheet), KERR_ok);
}

}  // namespace
