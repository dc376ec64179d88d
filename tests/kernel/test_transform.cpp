// Transform entities from and to 4x4 matrices, rotations, composition, and
// point entities.
#include "curve_helpers.h"
#include "support/kernel_fixture.h"

#include <cmath>

using namespace curvetest;
using noxtest::KernelTest;

namespace {

// The library's encoding of (R, t, s), which maps a row vector p to
// s (p R) + t: K[i][j] = R[j][i], K[i][3] = t[i] / s, K[3][3] = 1 / s.
struct Xform {
  // Row i is the image of unit axis i, because points multiply from the left.
  double R[3][3];
  V t;
  // Must not be zero: encode divides by it.
  double s;
};

// Writes K row by row, ready to act on a column (p, 1). The product is (p R + t / s, 1 / s), and
// dividing by its last entry gives s (p R) + t. With t = (1, 2, 3) and s = 2 the last column is
// 0.5, 1, 1.5, 0.5, so the origin goes to 0.5 / 0.5 = 1 in x.
void encode(const Xform& x, double k[16]) {
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) k[4 * i + j] = x.R[j][i];
    k[4 * i + 3] = x.t[i] / x.s;
    k[12 + i] = 0.0;
  }
  k[15] = 1.0 / x.s;
}

// The expected image, worked out from R, t and s without going through K, so that a mistake in
// encode cannot cancel itself out in the comparison with moved.
V rowImage(const Xform& x, const V& p) {
  V q{};
  for (int j = 0; j < 3; ++j)
    q[j] = x.s * (p[0] * x.R[0][j] + p[1] * x.R[1][j] + p[2] * x.R[2][j]) + x.t[j];
  return q;
}

// Rotation matrix about a unit axis (Rodrigues), as rows for row vectors.
Xform rotation(const V& axis, double angle, const V& t, double s) {
  // The formula below holds for a unit axis; callers pass any length, such as (1, 2, 2), which
  // becomes (1/3, 2/3, 2/3).
  V a = unit(axis);
  double c = std::cos(angle), sn = std::sin(angle), C = 1 - c;
  // Column-vector form. A quarter turn about z has c = 0 and sn = 1, which gives rows (0, -1, 0),
  // (1, 0, 0), (0, 0, 1) and takes x to y.
  double m[3][3] = {{c + a[0] * a[0] * C, a[0] * a[1] * C - a[2] * sn, a[0] * a[2] * C + a[1] * sn},
                    {a[1] * a[0] * C + a[2] * sn, c + a[1] * a[1] * C, a[1] * a[2] * C - a[0] * sn},
                    {a[2] * a[0] * C - a[1] * sn, a[2] * a[1] * C + a[0] * sn, c + a[2] * a[2] * C}};
  Xform x{};
  // Row-vector form: the transpose of the column-vector matrix.
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) x.R[i][j] = m[j][i];
  x.t = t;
  x.s = s;
  return x;
}

int point(const V& p) {
  int tag = 0, ifail = -1;
  CRCAPO(p.data(), &tag, &ifail);
  EXPECT_EQ(ifail, KERR_ok);
  return tag;
}

V pointOf(int tag) {
  V p{};
  int ifail = -1;
  OUTPOI(&tag, p.data(), &ifail);
  EXPECT_EQ(ifail, KERR_ok);
  return p;
}

// Sends p through the kernel: a temporary point is made, transformed in place, read and deleted.
// The transform stays alive, so one tag serves several probes.
V moved(int transform, const V& p) {
  int pt = point(p);
  apply(pt, transform);
  V q = pointOf(pt);
  remove(pt);
  return q;
}

void readBack(int transform, double k[16]) {
  int ifail = -1;
  OUTRAN(&transform, k, &ifail);
  EXPECT_EQ(ifail, KERR_ok);
}

}  // namespace

// Checks a matrix three ways for each case: read back through both interfaces, applied to points,
// and taken apart into R, t and s again.
TEST_F(KernelTest, MatrixRoundTripsVerbatimAndMapsPointsAsEncoded) {
  // In order: the identity, a rotation alone, a translation alone, then all parts together with a
  // scale above and below 1.
  const Xform cases[] = {
      rotation({0, 0, 1}, 0.0, {0, 0, 0}, 1.0),
      rotation({1, 2, 2}, 1.1, {0, 0, 0}, 1.0),
      rotation({0, 0, 1}, 0.0, {1, 2, 3}, 1.0),
      rotation({-1, 0.5, 3}, 2.5, {1, 2, 3}, 2.0),
      rotation({0, 1, 0}, -0.4, {-4, 0, 7}, 0.5),
  };
  // The origin shows the translation by itself, since rotation and scale leave it in place.
  const V probes[] = {{0, 0, 0}, {1, 0, 0}, {0.3, -2, 5}};
  for (const Xform& x : cases) {
    double k[16], back[16];
    encode(x, k);
    int tf = transf(k);
    EXPECT_EQ(classOf(tf), PK_CLASS_transf);
    readBack(tf, back);
    // Compared exactly: the kernel has to keep the numbers it was given. Dividing the matrix
    // through by its last entry would mean the same map but turn the 0.5 of the s = 2 case into 1.
    for (int i = 0; i < 16; ++i) EXPECT_EQ(back[i], k[i]) << i;
    PK_TRANSF_sf_t sf{};
    ASSERT_EQ(PK_TRANSF_ask(tf, &sf), KERR_ok);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(sf.matrix[i / 4][i % 4], k[i]);
    for (const V& p : probes) EXPECT_NEAR_V(moved(tf, p), rowImage(x, p), 1e-12);

    // Reading back as the library does: normalised columns are R's rows,
    // s = 1 / K33, t = K[i][3] s.
    double s = 1.0 / back[15];
    EXPECT_NEAR(s, x.s, 1e-15);
    for (int c = 0; c < 3; ++c) {
      // Column c of K is row c of R, because encode stores the transpose.
      V col{back[c], back[4 + c], back[8 + c]};
      V row = unit(col);
      for (int j = 0; j < 3; ++j) EXPECT_NEAR(row[j], x.R[c][j], 1e-12);
      EXPECT_NEAR(back[4 * c + 3] * s, x.t[c], 1e-12);
    }
  }
}

// A different factor on each axis cannot be written as one s, so it has to live in the 3x3 part
// and survive reading, applying and copying there.
TEST_F(KernelTest, NonUniformScaleIsKeptAndApplied) {
  PK_TRANSF_sf_t sf{};
  const double f[3] = {2.0, 1.0, 0.5};
  for (int i = 0; i < 3; ++i) sf.matrix[i][i] = f[i];
  // The rest of sf is zero from its initialiser; a zero left here would make the matrix one that
  // is refused.
  sf.matrix[3][3] = 1.0;
  PK_TRANSF_t tf = 0;
  ASSERT_EQ(PK_TRANSF_create(&sf, &tf), KERR_ok);
  PK_TRANSF_sf_t back{};
  ASSERT_EQ(PK_TRANSF_ask(tf, &back), KERR_ok);
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) EXPECT_EQ(back.matrix[r][c], sf.matrix[r][c]);
  EXPECT_NEAR_V(moved(tf, {1, 1, 1}), (V{2, 1, 0.5}), 1e-15);
  int copy = 0, ifail = -1;
  COPYEN(&tf, &copy, &ifail);
  ASSERT_EQ(ifail, KERR_ok);
  EXPECT_NE(copy, tf);
  double k[16];
  readBack(copy, k);
  // Entries 0 and 10 are the x and z factors; unequal values show that the copy has not been
  // evened out.
  EXPECT_EQ(k[0], 2.0);
  EXPECT_EQ(k[10], 0.5);
  // With the original gone, the copy must still stand by itself.
  remove(tf);
  EXPECT_TRUE(alive(copy));
}

TEST_F(KernelTest, RotationTurnsRightHandedAboutItsAxisThroughItsPoint) {
  // The axis has length 2 on purpose: its direction counts, not its length.
  const double pivot[3] = {1, 1, 0}, axis[3] = {0, 0, 2}, angle = M_PI / 2;
  int tf = 0, ifail = -1;
  CREROT(pivot, axis, &angle, &tf, &ifail);
  ASSERT_EQ(ifail, KERR_ok);
  // Relative to the pivot the point is (1, 0, 0); a quarter turn makes it (0, 1, 0), and adding
  // the pivot back gives (1, 2, 0).
  EXPECT_NEAR_V(moved(tf, {2, 1, 0}), (V{1, 2, 0}), 1e-15);
  // A point on the axis stays where it is, whatever its height.
  EXPECT_NEAR_V(moved(tf, {1, 1, 7}), (V{1, 1, 7}), 1e-15);
  double k[16];
  readBack(tf, k);
  EXPECT_EQ(k[15], 1.0);
  EXPECT_EQ(k[12], 0.0);

  // A circle turned by the parameter of a point has that point at parameter 0.
  int ci = circle({1, 1, 0}, {0, 0, 1}, 2.0);
  double t = 1.3;
  // Read before the turn, because apply changes the circle in place.
  V target = at(ci, t);
  int rot = 0;
  CREROT(pivot, axis, &t, &rot, &ifail);
  apply(ci, rot);
  EXPECT_NEAR_V(at(ci, 0.0), target, 1e-12);

  // An axis of no length has no direction. The refusal must also overwrite tf, which still holds
  // the tag of the first rotation, with 0.
  const double none[3] = {0, 0, 0};
  CREROT(pivot, none, &angle, &tf, &ifail);
  EXPECT_EQ(ifail, KERR_bad_argument);
  EXPECT_EQ(tf, 0);
}

TEST_F(KernelTest, CompositionAppliesTheFirstThenTheSecond) {
  const double shift[16] = {1, 0, 0, 1, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  // Takes (x, y, z) to (-y, x, z), a quarter turn about z.
  const double turn[16] = {0, -1, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  // Scale 2 kept in the last entry composes too.
  const double grow[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0.5};
  int a = transf(shift), b = transf(turn), g = transf(grow);
  PK_TRANSF_t ab = 0, ba = 0, abg = 0;
  ASSERT_EQ(PK_TRANSF_transform(a, b, &ab), KERR_ok);
  ASSERT_EQ(PK_TRANSF_transform(b, a, &ba), KERR_ok);
  ASSERT_EQ(PK_TRANSF_transform(ab, g, &abg), KERR_ok);
  // Shift first: the origin goes to (1, 0, 0), which the turn takes to (0, 1, 0). In the other
  // order the turn leaves the origin alone and the shift ends at (1, 0, 0).
  EXPECT_NEAR_V(moved(ab, {0, 0, 0}), (V{0, 1, 0}), 1e-15);
  EXPECT_NEAR_V(moved(ba, {0, 0, 0}), (V{1, 0, 0}), 1e-15);
  // (0, 0, 1) is shifted to (1, 0, 1), turned to (0, 1, 1) and doubled to (0, 2, 2).
  EXPECT_NEAR_V(moved(abg, {0, 0, 1}), (V{0, 2, 2}), 1e-15);
  EXPECT_TRUE(alive(a));
  EXPECT_TRUE(alive(b));

  int dead = transf(shift);
  remove(dead);
  // Starts at -1 so that the 0 checked below is known to have been written by the refused call.
  PK_TRANSF_t none = -1;
  EXPECT_EQ(PK_TRANSF_transform(a, dead, &none), KERR_bad_tag);
  EXPECT_EQ(none, 0);
}

TEST_F(KernelTest, MatricesThatAreNotInvertibleAffineMapsAreRefused) {
  auto refused = [](const double m[16]) {
    int tag = -1, ifail = -1;
    CRETFM(m, &tag, &ifail);
    EXPECT_EQ(tag, 0);
    return ifail;
  };
  // The 0.1 in the bottom row makes the divisor 1 + 0.1 y, so it varies from point to point and
  // the map is not affine.
  const double perspective[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0.1, 0, 1};
  const double noScale[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0};
  const double flat[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1};
  // The second row is twice the first, so the determinant is 0 although no row or column is all
  // zeros.
  const double rankTwo[16] = {1, 2, 3, 0, 2, 4, 6, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  // NAN compares false with everything, so a plain test for a zero determinant would let it
  // through.
  const double nan[16] = {NAN, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  const double zero[16] = {};
  for (const double* m : {perspective, noScale, flat, rankTwo, nan, zero})
    EXPECT_EQ(refused(m), KERR_bad_argument);
  int tag = -1, ifail = -1;
  CRETFM(nullptr, &tag, &ifail);
  EXPECT_EQ(ifail, KERR_null_argument);

  double k[16];
  // A live entity of another class gives a different code from a tag that names nothing.
  int l = line({0, 0, 0}, {1, 0, 0});
  OUTRAN(&l, k, &ifail);
  EXPECT_EQ(ifail, KERR_wrong_class);
  int dead = 9999;
  OUTRAN(&dead, k, &ifail);
  EXPECT_EQ(ifail, KERR_bad_tag);
}

TEST_F(KernelTest, PointsAreMadeReadMovedAndCopiedThroughBothInterfaces) {
  PK_POINT_sf_t sf{{1.5, -2, 3}};
  PK_POINT_t p = 0;
  ASSERT_EQ(PK_POINT_create(&sf, &p), KERR_ok);
  EXPECT_EQ(classOf(p), PK_CLASS_point);
  int n = 0, chain[4] = {}, ifail = -1, maxcodes = 4;
  ENENTY(&p, &maxcodes, chain, &n, &ifail);
  ASSERT_EQ(n, 2);
  EXPECT_EQ(chain[0], PK_CLASS_geometry);
  EXPECT_EQ(chain[1], PK_CLASS_point);
  EXPECT_NEAR_V(pointOf(p), (V{1.5, -2, 3}), 0);

  // Maps to (2x + y + 1, y, 3z), so (1.5, -2, 3) becomes (3 - 2 + 1, -2, 9) = (2, -2, 9).
  const double m[16] = {2, 1, 0, 1, 0, 1, 0, 0, 0, 0, 3, 0, 0, 0, 0, 1};
  int copy = 0;
  // Copied before the move: the copy must keep the old position, which is checked at the end.
  COPYEN(&p, &copy, &ifail);
  ASSERT_EQ(ifail, KERR_ok);
  apply(p, transf(m));
  PK_POINT_sf_t back{};
  ASSERT_EQ(PK_POINT_ask(p, &back), KERR_ok);
  EXPECT_NEAR_V((V{back.position[0], back.position[1], back.position[2]}), (V{2, -2, 9}), 1e-15);
  EXPECT_NEAR_V(pointOf(copy), (V{1.5, -2, 3}), 0);

  PK_POINT_sf_t bad{{0, INFINITY, 0}};
  PK_POINT_t none = -1;
  EXPECT_EQ(PK_POINT_create(&bad, &none), KERR_bad_argument);
  EXPECT_EQ(none, 0);
  int l = line({0, 0, 0}, {1, 0, 0});
  EXPECT_EQ(PK_POINT_ask(l, &back), KERR_wrong_class);
  EXPECT_EQ(PK_POINT_ask(0, &back), KERR_bad_tag);
}

TEST_F(KernelTest, EntityDeletionByListTakesAllOrNothing) {
  const double identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  int a = transf(identity), b = transf(identity);
  int dead = transf(identity);
  remove(dead);
  // The dead tag sits in the middle, so a delete that worked through the list as it went would
  // already have taken a.
  const PK_ENTITY_t withDead[3] = {a, dead, b};
  EXPECT_EQ(PK_ENTITY_delete(3, withDead), KERR_bad_tag);
  EXPECT_TRUE(alive(a));
  EXPECT_TRUE(alive(b));
  // A base listed after its last trimmed curve has already gone with it.
  int ci = circle({0, 0, 0}, {0, 0, 1}, 1.0);
  int arc = trim(ci, 0.0, 1.0);
  // The circle goes with arc, so its tag is dead by the time its turn comes. That is no error: the
  // list is refused for tags dead at the start, not for ones that die on the way.
  const PK_ENTITY_t all[4] = {a, b, arc, ci};
  EXPECT_EQ(PK_ENTITY_delete(4, all), KERR_ok);
  for (int e : all) EXPECT_FALSE(alive(e));
  EXPECT_EQ(PK_ENTITY_delete(0, nullptr), KERR_ok);
}

namespace {

// The distance from p to the entity's nearest point.
double distanceTo(int entity, const V& p) {
  const int zero = 0;
  int ents = 0, toks = 0, ntok = 0, ifail = -1;
  double d = -1, at[3], params[2];
  CLPTEN(p.data(), &entity, &zero, &zero, &zero, &d, &ents, at, params, &toks, &ntok, &ifail);
  EXPECT_EQ(ifail, KERR_ok);
  if (ifail == KERR_ok) {
    // The entities handed back by a successful call are the caller's to delete.
    DELENT(&ents, &ifail);
    DELENT(&toks, &ifail);
  }
  return d;
}

// The middle of the entity's box.
V middleOf(int entity) {
  double b[6];
  int ifail = -1;
  ENBXEN(&entity, b, &ifail);
  EXPECT_EQ(ifail, KERR_ok);
  // The box is two opposite corners, x, y, z of one and then of the other, so entries three apart
  // are averaged.
  return {(b[0] + b[3]) / 2, (b[1] + b[4]) / 2, (b[2] + b[5]) / 2};
}

// Copies the kernel's array into a vector and frees it, so callers hold plain tags and no kernel
// memory.
std::vector<int> tagsOf(PK_ERROR_code_t (*ask)(PK_ENTITY_t, int*, PK_ENTITY_t**), int body) {
  int n = 0;
  PK_ENTITY_t* tags = nullptr;
  EXPECT_EQ(ask(body, &n, &tags), KERR_ok);
  std::vector<int> out(tags, tags + n);
  PK_MEMORY_free(tags);
  return out;
}

}  // namespace

TEST_F(KernelTest, AMovedBodysFaceSurfacesAndEdgeCurvesLieWhereTheBodyIsNow) {
  // Moved up and down again and again, the body's placements come and go;
  // the surface and curve entities its faces and edges answer with must
  // follow every one, never an earlier one. A box's faces and edges are
  // flat and straight, so the middle of each one's box lies on it.
  int body = 0, ifail = -1;
  const double corner[3] = {0, 0, 0}, axis[3] = {0, 0, 1}, w = 4, d = 4, h = 2;
  CRBXSO(corner, axis, &w, &d, &h, &body, &ifail);
  ASSERT_EQ(ifail, KERR_ok);
  // Asked once, before the first move: the face and edge tags must stay valid through all the
  // moves.
  const std::vector<int> faces = tagsOf(PK_BODY_ask_faces, body);
  const std::vector<int> edges = tagsOf(PK_BODY_ask_edges, body);
  for (int step = 0; step < 40; ++step) {
    // Two steps up, then one down: 0.25, 0.26, -0.27 and so on. Each move is at least 0.25 long,
    // far above the 1e-9 allowed, so the placement before it would show. The faces and edges
    // square to z reveal it; the sides slide within their own planes.
    const double dz = (step % 3 == 2 ? -1.0 : 1.0) * (0.25 + 0.01 * step);
    const double m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, dz, 0, 0, 0, 1};
    const int move = transf(m);
    apply(body, move);
    // The transform is deleted before anything is asked, so the body's placement may not depend on
    // it.
    remove(move);
    for (int f : faces) {
      int surface = 0, sense = 0;
      IDSOFF(&f, &surface, &sense, &ifail);
      ASSERT_EQ(ifail, KERR_ok);
      EXPECT_LT(distanceTo(surface, middleOf(f)), 1e-9) << "face at step " << step;
    }
    for (int e : edges) {
      int curve = 0;
      ASSERT_EQ(PK_EDGE_ask_curve(e, &curve), KERR_ok);
      EXPECT_LT(distanceTo(curve, middleOf(e)), 1e-9) << "edge at step " << step;
    }
  }
}
