// Trimming a body back to the part that scribed edges fence off round the
// faces to keep: what stays, which tags survive, and refusals that leave
// the body whole.
#include <algorithm>
#include <cmath>

#include "body_helpers.h"
#include "curve_helpers.h"

using namespace bodytest;
using noxtest::KernelTest;

namespace {

double areaOf(int entity) { return massOf(entity).amount; }

// Adds up the faces one by one, so the total means the same for a sheet and for a solid.
double areaOfFaces(int body) {
  double a = 0;
  for (int f : ask(PK_BODY_ask_faces, body)) a += areaOf(f);
  return a;
}

// The edges of the rectangle [x0, x1] x [y0, y1] at height z scribed onto
// the face, each from a line curve of its own.
std::vector<int> scribeRectangle(int face, double x0, double y0, double x1, double y1,
                                 double z) {
  // The corners go round in order and (i + 1) % 4 joins the last back to the first, so the four
  // edges close into a fence.
  const curvetest::V c[4] = {{x0, y0, z}, {x1, y0, z}, {x1, y1, z}, {x0, y1, z}};
  std::vector<int> edges;
  for (int i = 0; i < 4; ++i) {
    const curvetest::V& a = c[i];
    const curvetest::V& b = c[(i + 1) % 4];
    int curve = curvetest::line(a, curvetest::unit(curvetest::sub(b, a)));
    // Every side is scribed onto the same face tag, so that face has to stay alive until the
    // fourth side closes the rectangle.
    int target = face, made = 0, faces = 0, nfaces = 0, ifail = -1;
    SCRIBE(&target, &curve, a.data(), b.data(), &made, &faces, &nfaces, &ifail);
    EXPECT_EQ(ifail, KERR_ok);
    for (int e : tagList(made)) edges.push_back(e);
    drop(made);
    // The list of faces may not be given, and its tag is then still 0, so it is dropped only when
    // there is one.
    if (faces) drop(faces);
  }
  return edges;
}

// The face of the body the point lies on inside its boundary.
int faceAt(int body, const curvetest::V& p) {
  // Makes a point for the query, asks each face in turn whether it holds it, and drops the point
  // again. Returns 0 when no face answers QUERY_in, which the tests use to show that a region is
  // gone.
  int pt = 0, ifail = -1;
  CRCAPO(p.data(), &pt, &ifail);
  int found = 0;
  for (int f : ask(PK_BODY_ask_faces, body)) {
    int answer = 0;
    ENCONT(&pt, &f, &answer, &ifail);
    if (ifail == KERR_ok && answer == QUERY_in) found = f;
  }
  drop(pt);
  return found;
}

int kindOf(int body) {
  int kind = 0, ifail = -1;
  ENBYTY(&body, &kind, &ifail);
  return kind;
}

// A 40 x 30 plate on z = 0 with the rectangle [-10, 10] x [-5, 5] scribed
// onto it, which cuts an inner face (200) out of an outer ring (1000).
struct Plate {
  int body = 0;
  std::vector<int> rim;    // the plate's own edges
  std::vector<int> cut;    // the scribed rectangle
  // The tags of the two faces, found by position after the scribing: the origin lies in the
  // rectangle, (15, 0, 0) beyond its edge at x = 10.
  int inner = 0, outer = 0;
};

Plate scribedPlate() {
  Plate p;
  PK_AXIS2_sf_t basis{};
  basis.axis[2] = 1;
  basis.ref_direction[0] = 1;
  EXPECT_EQ(PK_BODY_create_sheet_rectangle(40, 30, &basis, &p.body), KERR_ok);
  // Read before the scribing, so that rim holds none of the scribed edges.
  p.rim = ask(PK_BODY_ask_edges, p.body);
  p.cut = scribeRectangle(ask(PK_BODY_ask_faces, p.body)[0], -10, -5, 10, 5, 0);
  p.inner = faceAt(p.body, {0, 0, 0});
  p.outer = faceAt(p.body, {15, 0, 0});
  return p;
}

bool has(const std::vector<int>& v, int x) { return std::find(v.begin(), v.end(), x) != v.end(); }

}  // namespace

class BodyTrimTest : public KernelTest {};

// The same fence is used twice and only the face named to keep differs, so the result must follow
// that face and not the direction of the edges.
TEST_F(BodyTrimTest, PlateKeepsThePartHoldingTheFaceAndItsTags) {
  struct Row {
    bool keepInner;
    double area;
  } rows[] = {{true, 200.0}, {false, 1000.0}};
  for (const Row& row : rows) {
    const Plate p = scribedPlate();
    ASSERT_EQ(p.cut.size(), 4u);
    ASSERT_NE(p.inner, 0);
    ASSERT_NE(p.outer, 0);
    ASSERT_NE(p.inner, p.outer);
    const int keep = row.keepInner ? p.inner : p.outer;
    const int gone = row.keepInner ? p.outer : p.inner;
    ASSERT_EQ(PK_BODY_trim(p.body, 4, p.cut.data(), 1, &keep, BODY_trim_keep), KERR_ok);
    EXPECT_EQ(ask(PK_BODY_ask_faces, p.body), std::vector<int>{keep});
    EXPECT_FALSE(alive(gone));
    EXPECT_NEAR(areaOfFaces(p.body), row.area, 1e-9 * row.area);
    EXPECT_EQ(kindOf(p.body), TOKEN_BODY_sheet);
    const std::vector<int> edges = ask(PK_BODY_ask_edges, p.body);
    // The fence bounds the kept part whichever side stays, so its edges survive in both rows.
    for (int e : p.cut) EXPECT_TRUE(has(edges, e));
    // The plate's rim goes with the ring, and stays with it.
    for (int e : p.rim) EXPECT_EQ(alive(e), !row.keepInner);
    // The origin is in the inner face only; when the ring is kept it falls in the hole.
    EXPECT_EQ(faceAt(p.body, {0, 0, 0}) != 0, row.keepInner);
    drop(p.body);
  }
}

// Only one side face is named, yet all that connects to it without crossing the fence must stay.
// The lid of 4 x 6 = 24 goes from the block's 600, leaving 576 and an opening, so the solid turns
// into a sheet.
TEST_F(BodyTrimTest, SolidCutBackAlongAScribedRectangleBecomesAnOpenSheet) {
  const int block = box(10, 10, 10);  // [-5, 5] x [-5, 5] x [0, 10]
  int top = faceAt(block, {0, 0, 10});
  ASSERT_NE(top, 0);
  const std::vector<int> cut = scribeRectangle(top, -2, -3, 2, 3, 10);
  ASSERT_EQ(cut.size(), 4u);
  // Looked up again by position, since after the scribing the old top tag may stand for either
  // piece.
  const int lid = faceAt(block, {0, 0, 10});
  const int side = faceAt(block, {0, -5, 5});
  ASSERT_NE(lid, 0);
  ASSERT_NE(side, 0);
  ASSERT_EQ(PK_BODY_trim(block, 4, cut.data(), 1, &side, BODY_trim_keep), KERR_ok);
  EXPECT_EQ(kindOf(block), TOKEN_BODY_sheet);
  EXPECT_FALSE(alive(lid));
  EXPECT_TRUE(alive(side));
  EXPECT_NEAR(areaOfFaces(block), 600.0 - 24.0, 1e-9 * 600);
  // The centre of the top is now open, while (4, 4) lies outside the rectangle, on the ring of the
  // top that stays.
  EXPECT_EQ(faceAt(block, {0, 0, 10}), 0);
  EXPECT_NE(faceAt(block, {4, 4, 10}), 0);
}

TEST_F(BodyTrimTest, RefusedTrimsLeaveTheBodyWhole) {
  Plate p = scribedPlate();
  ASSERT_EQ(p.cut.size(), 4u);
  const int other = box();
  const int otherFace = ask(PK_BODY_ask_faces, other)[0];
  // A minimum body from CRMINO, used below as a body of a kind that cannot be trimmed.
  const int wire = [] {
    int body = 0, ifail = -1;
    CRMINO(&body, &ifail);
    return body;
  }();
  // Three of the four sides leave a gap, so inner and outer stay connected and there is nothing to
  // cut away.
  const std::vector<int> three(p.cut.begin(), p.cut.begin() + 3);
  // The tag of a box already dropped, so it names nothing alive.
  const int dead = [] {
    int b = box();
    drop(b);
    return b;
  }();
  // Each row spoils one argument of a call that would otherwise trim the plate, so the code
  // returned can be put down to that argument.
  struct Row {
    const char* what;
    int body, nEdges;
    const int* edges;
    int nFaces;
    const int* faces;
    int option, code;
  } rows[] = {
      {"no edges", p.body, 0, p.cut.data(), 1, &p.inner, BODY_trim_keep, KERR_bad_argument},
      {"no faces", p.body, 4, p.cut.data(), 0, &p.inner, BODY_trim_keep, KERR_bad_argument},
      {"edges missing", p.body, 4, nullptr, 1, &p.inner, BODY_trim_keep, KERR_null_argument},
      {"faces missing", p.body, 4, p.cut.data(), 1, nullptr, BODY_trim_keep, KERR_null_argument},
      {"other option", p.body, 4, p.cut.data(), 1, &p.inner, 0, KERR_bad_argument},
      {"face of another body", p.body, 4, p.cut.data(), 1, &otherFace, BODY_trim_keep,
       KERR_bad_argument},
      {"face as an edge", p.body, 1, &p.inner, 1, &p.inner, BODY_trim_keep, KERR_wrong_class},
      {"dead body", dead, 4, p.cut.data(), 1, &p.inner, BODY_trim_keep, KERR_bad_tag},
      {"minimum body", wire, 4, p.cut.data(), 1, &p.inner, BODY_trim_keep, KERR_wrong_class},
      {"open fence", p.body, 3, three.data(), 1, &p.inner, BODY_trim_keep,
       KERR_nothing_trimmed},
  };
  // All rows share one plate, so it is checked after each call: a refusal that changed it would
  // also upset the rows that follow. The area to find is 200 + 1000 = 1200.
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    EXPECT_EQ(PK_BODY_trim(row.body, row.nEdges, row.edges, row.nFaces, row.faces, row.option),
              row.code);
    EXPECT_EQ(count(PK_BODY_ask_faces, p.body), 2);
    EXPECT_TRUE(alive(p.inner));
    EXPECT_TRUE(alive(p.outer));
    EXPECT_NEAR(areaOfFaces(p.body), 1200.0, 1e-9 * 1200);
    for (int e : p.rim) EXPECT_TRUE(alive(e));
  }
}
