// PK_FACE_make_blend on thin vertical sheets swept from lines and arcs: the
// senses choose the side of each face, the ball touches both faces at the
// radius, a radius the faces cannot take makes nothing. With them the calls
// the fillet of sketch curves asks: PK_CURVE_intersect_curve,
// PK_CURVE_make_curve_reversed and PK_FACE_ask_oriented_surf.
#include <cmath>

#include "body_helpers.h"
#include "curve_helpers.h"
#include "kernel/api/nox_test_hooks.h"
#include "kernel/api/pk_blend.h"
#include "kernel/api/pk_curve_query.h"
#include "kernel/api/pk_face.h"
#include "kernel/api/pk_surface.h"
#include "kernel/api/pk_sweep.h"

using namespace bodytest;
using curvetest::V;
using noxtest::KernelTest;

namespace {

// A sheet swept 0.2 up from the curve over [t0, t1]; its face.
int sheetFace(int curve, double t0, double t1, int* body) {
  const int piece = curvetest::trim(curve, t0, t1);
  int nopts = 0, ifail = -1;
  CRBYGE(&piece, &nopts, nullptr, nullptr, body, &ifail);
  EXPECT_EQ(ifail, KERR_ok);
  const double v[3] = {0, 0, 0.2};
  int lateral = 0, from = 0, n = 0, state = 0;
  SWEENT(body, v, &lateral, &from, &n, &state, &ifail);
  EXPECT_EQ(ifail, KERR_ok);
  drop(lateral);
  drop(from);
  int face = 0;
  EXPECT_EQ(PK_BODY_ask_first_face(*body, &face), KERR_ok);
  return face;
}

PK_FACE_make_blend_o_t blendOptions(double r, const V& help) {
  PK_FACE_make_blend_o_t o{};
  o.o_t_version = 2;
  o.shape = BLEND_shape_rolling_ball;
  o.radius = r;
  for (int i = 0; i < 3; ++i) o.help_point[i] = help[i];
  return o;
}

struct Blend {
  int code = -1, status = 0, body = 0, face = 0;
};

Blend blend(int f1, int f2, int s1, int s2, const PK_FACE_make_blend_o_t& o) {
  Blend b;
  int ns = 0, nf = 0;
  PK_ENTITY_t *sheets = nullptr, *faces = nullptr;
  b.code = PK_FACE_make_blend(1, &f1, 1, &f2, s1, s2, &o, &ns, &sheets, &nf, &faces, &b.status);
  if (ns == 1) b.body = sheets[0];
  if (nf == 1) b.face = faces[0];
  PK_MEMORY_free(sheets);
  PK_MEMORY_free(faces);
  return b;
}

V vertexPoint(int v) {
  int point = 0, ifail = -1;
  IDPOFV(&v, &point, &ifail);
  EXPECT_EQ(ifail, KERR_ok);
  PK_POINT_sf_t sf;
  EXPECT_EQ(PK_POINT_ask(point, &sf), KERR_ok);
  return {sf.position[0], sf.position[1], sf.position[2]};
}

void cylinderOf(int surf, double* point, double* axis, double* radius) {
  int type = 0, sense = 0, ifail = -1;
  double r2 = 0;
  OUTSUR(&surf, &type, point, axis, radius, &r2, &sense, &ifail);
  EXPECT_EQ(ifail, KERR_ok);
  EXPECT_EQ(type, 4002);
}

V faceNormal(int face, const V& p) {
  double foot[3], n[3];
  EXPECT_EQ(PK_FACE_eval_normal(face, p.data(), foot, n), KERR_ok);
  return {n[0], n[1], n[2]};
}

class FaceBlend : public KernelTest {};

// Two crossing walls: each of the four sense pairs puts the ball in its own
// quadrant, against the normal of a face with sense 1 and with it for 0;
// the cylinder has the radius, and its bottom vertices lie on the walls.
TEST_F(FaceBlend, SensesPickTheQuadrantAndTheBallTouchesBothWalls) {
  const int lx = curvetest::line({0, 0, 0}, {1, 0, 0});
  const int ly = curvetest::line({0, 0, 0}, {0, 1, 0});
  int bx = 0, by = 0;
  const int fx = sheetFace(lx, -3, 3, &bx), fy = sheetFace(ly, -3, 3, &by);
  const V nx = faceNormal(fx, {1, 0, 0.1}), ny = faceNormal(fy, {0, 1, 0.1});
  for (int s1 = 0; s1 < 2; ++s1)
    for (int s2 = 0; s2 < 2; ++s2) {
      const int before = noxtest::liveEntities();
      const Blend b = blend(fx, fy, s1, s2, blendOptions(1.0, {0, 0, 0}));
      ASSERT_EQ(b.code, KERR_ok);
      ASSERT_EQ(b.status, BLEND_status_made) << s1 << s2;
      int surf = 0, sense = 0, ifail = -1;
      IDSOFF(&b.face, &surf, &sense, &ifail);
      double p[3], dir[3], radius = 0;
      cylinderOf(surf, p, dir, &radius);
      ASSERT_EQ(ifail, KERR_ok);
      EXPECT_NEAR(radius, 1.0, 1e-12);
      // The ball's side of each wall: the centre's offset from it against
      // the wall's normal.
      const V centre{p[0], p[1], p[2]};
      const double offX = curvetest::dot({0, centre[1], 0}, nx);
      const double offY = curvetest::dot({centre[0], 0, 0}, ny);
      EXPECT_NEAR(std::fabs(centre[0]), 1.0, 1e-12);
      EXPECT_NEAR(std::fabs(centre[1]), 1.0, 1e-12);
      EXPECT_EQ(offX < 0, s1 == 1) << s1 << s2;
      EXPECT_EQ(offY < 0, s2 == 1) << s1 << s2;
      std::vector<int> vs = ask(PK_FACE_ask_vertices, b.face);
      ASSERT_EQ(vs.size(), 4u);
      int bottom = 0;
      for (int v : vs) {
        const V q = vertexPoint(v);
        if (std::fabs(q[2]) > 1e-12) {
          EXPECT_NEAR(q[2], 0.2, 1e-12);
          continue;
        }
        ++bottom;
        // On one of the walls, one radius from the centre.
        EXPECT_NEAR(std::fmin(std::fabs(q[0]), std::fabs(q[1])), 0.0, 1e-12);
        EXPECT_NEAR(curvetest::dist(q, {centre[0], centre[1], 0}), 1.0, 1e-12);
      }
      EXPECT_EQ(bottom, 2);
      drop(b.body);
      EXPECT_EQ(noxtest::liveEntities(), before) << "the blend's sheet goes with its body";
    }
  drop(bx);
  drop(by);
}

// A wall that bends: a line against a circle it crosses, the ball outside
// the circle. The closed form: centre (2, 1.5) for radius 0.5 above y = 1,
// outside the circle of radius 2.
TEST_F(FaceBlend, LineAgainstArcMeetsTheClosedForm) {
  const int l = curvetest::line({0, 1, 0}, {1, 0, 0});
  const int c = curvetest::circle({0, 0, 0}, {0, 0, 1}, 2.0);
  int bl = 0, bc = 0;
  const int fl = sheetFace(l, std::sqrt(3.0), 3, &bl);
  const int fc = sheetFace(c, M_PI / 6, M_PI / 3, &bc);
  // The sides that put the ball above the line and outside the circle.
  const V nl = faceNormal(fl, {2, 1, 0.1}), nc = faceNormal(fc, {1.6, 1.2, 0.1});
  const int s1 = nl[1] > 0 ? 0 : 1, s2 = curvetest::dot(nc, {1.6, 1.2, 0}) > 0 ? 0 : 1;
  const Blend b = blend(fl, fc, s1, s2, blendOptions(0.5, {std::sqrt(3.0), 1, 0}));
  ASSERT_EQ(b.status, BLEND_status_made);
  int surf = 0, sense = 0, ifail = -1;
  IDSOFF(&b.face, &surf, &sense, &ifail);
  double p[3], dir[3], radius = 0;
  cylinderOf(surf, p, dir, &radius);
  EXPECT_NEAR(p[0], 2.0, 1e-12);
  EXPECT_NEAR(p[1], 1.5, 1e-12);
  drop(b.body);
  // Too big for the pieces: nothing is made.
  const int before = noxtest::liveEntities();
  const Blend big = blend(fl, fc, s1, s2, blendOptions(5.0, {std::sqrt(3.0), 1, 0}));
  EXPECT_EQ(big.code, KERR_ok);
  EXPECT_EQ(big.status, BLEND_status_no_solution);
  EXPECT_EQ(big.body, 0);
  EXPECT_EQ(noxtest::liveEntities(), before);
  drop(bl);
  drop(bc);
}

TEST_F(FaceBlend, BadRequestsAreRefused) {
  const int lx = curvetest::line({0, 0, 0}, {1, 0, 0});
  const int ly = curvetest::line({0, 0, 0}, {0, 1, 0});
  int bx = 0, by = 0;
  const int fx = sheetFace(lx, -3, 3, &bx), fy = sheetFace(ly, -3, 3, &by);
  PK_FACE_make_blend_o_t o = blendOptions(1.0, {0, 0, 0});
  o.o_t_version = 1;
  EXPECT_EQ(blend(fx, fy, 0, 0, o).code, KERR_bad_argument);
  o = blendOptions(0.0, {0, 0, 0});
  EXPECT_EQ(blend(fx, fy, 0, 0, o).code, KERR_bad_argument);
  o = blendOptions(1.0, {std::nan(""), 0, 0});
  EXPECT_EQ(blend(fx, fy, 0, 0, o).code, KERR_bad_argument);
  EXPECT_EQ(blend(fx, bx, 0, 0, blendOptions(1.0, {0, 0, 0})).code, KERR_wrong_class);
  // A face swept along another direction: a cylinder lying along x against
  // the wall normal to x.
  const int solid = cylinder(1, 2, 0, 0, 5, 1, 0, 0);
  int side = 0;
  for (int f : ask(PK_BODY_ask_faces, solid)) {
    PK_CLASS_t cls = 0;
    PK_FACE_ask_surf_class(f, &cls);
    if (cls == 4002) side = f;
  }
  ASSERT_NE(side, 0);
  EXPECT_EQ(blend(fy, side, 0, 0, blendOptions(1.0, {0, 0, 0})).code, KERR_geometry_failure);
  drop(solid);
  drop(bx);
  drop(by);
}

TEST_F(FaceBlend, OrientedSurfaceFlagIsTheOppositeOfTheSense) {
  const int solid = box(1, 2, 3);
  for (int f : ask(PK_BODY_ask_faces, solid)) {
    int surf = 0, orientation = -1, sense = -1, s2 = 0, ifail = -1;
    ASSERT_EQ(PK_FACE_ask_oriented_surf(f, &surf, &orientation), KERR_ok);
    IDSOFF(&f, &s2, &sense, &ifail);
    EXPECT_EQ(surf, s2);
    EXPECT_EQ(orientation, 1 - sense);
  }
  drop(solid);
}

// A line through a circle: two hits in order along the line, the bounds and
// the plane cutting them down, and PK_ parameters when they run the other
// way.
TEST_F(FaceBlend, CurveIntersectionsInPkOrder) {
  const int l = curvetest::line({0, 1, 0}, {1, 0, 0});
  const int c = curvetest::circle({0, 0, 0}, {0, 0, 1}, 2.0);
  const double s3 = std::sqrt(3.0);
  auto hits = [&](const double* b1, int plane) {
    PK_CURVE_intersect_curve_o_t o{1, 0, 0, plane};
    int n = -1;
    double *pts = nullptr, *u = nullptr, *v = nullptr;
    int* kinds = nullptr;
    EXPECT_EQ(PK_CURVE_intersect_curve(l, b1, c, nullptr, &o, &n, &pts, &u, &v, &kinds), KERR_ok);
    std::vector<double> out(u, u + n);
    for (int i = 0; i < n; ++i) {
      EXPECT_NEAR(std::hypot(pts[3 * i], pts[3 * i + 1]), 2.0, 1e-9);
      EXPECT_EQ(kinds[i], TOKEN_INCUCU_simple);
      // Both parameters are PK_ parameters of their curves.
      double on1[3], on2[3];
      PK_CURVE_eval(l, u[i], 0, on1);
      PK_CURVE_eval(c, v[i], 0, on2);
      const V hit{pts[3 * i], pts[3 * i + 1], pts[3 * i + 2]};
      EXPECT_NEAR(curvetest::dist({on1[0], on1[1], on1[2]}, hit), 0, 1e-9);
      EXPECT_NEAR(curvetest::dist({on2[0], on2[1], on2[2]}, hit), 0, 1e-9);
    }
    for (void* a : {static_cast<void*>(pts), static_cast<void*>(u), static_cast<void*>(v),
                    static_cast<void*>(kinds)})
      PK_MEMORY_free(a);
    return out;
  };
  std::vector<double> all = hits(nullptr, 0);
  ASSERT_EQ(all.size(), 2u);
  EXPECT_NEAR(all[0], -s3, 1e-9);
  EXPECT_NEAR(all[1], s3, 1e-9);
  const double left[2] = {-10, 0};
  EXPECT_EQ(hits(left, 0).size(), 1u);
  double root[3] = {0, 0, 0}, up[3] = {0, 0, 1}, high[3] = {0, 0, 5};
  int inPlane = 0, above = 0, ifail = -1;
  CRPLSU(root, up, &inPlane, &ifail);
  CRPLSU(high, up, &above, &ifail);
  EXPECT_EQ(hits(nullptr, inPlane).size(), 2u);
  EXPECT_EQ(hits(nullptr, above).size(), 0u);
  {
    NOXK_test_reverse_pk_parms(1);
    std::vector<double> pk = hits(nullptr, 0);
    NOXK_test_reverse_pk_parms(0);
    ASSERT_EQ(pk.size(), 2u);
    EXPECT_NEAR(pk[0], -s3, 1e-9);  // the line's PK_ parameters run -x
    EXPECT_NEAR(pk[1], s3, 1e-9);
  }
  const double backwards[2] = {1, -1};
  int n = 0;
  EXPECT_EQ(PK_CURVE_intersect_curve(l, backwards, c, nullptr, nullptr, &n, nullptr, nullptr,
                                     nullptr, nullptr),
            KERR_bad_argument);
  PK_CURVE_intersect_curve_o_t notPlane{1, 0, 0, c};
  EXPECT_EQ(PK_CURVE_intersect_curve(l, nullptr, c, nullptr, &notPlane, &n, nullptr, nullptr,
                                     nullptr, nullptr),
            KERR_wrong_class);
  drop(inPlane);
  drop(above);
  drop(l);
  drop(c);
}

// The reversed copy runs through the same points the other way; the curve
// itself is untouched; a trimmed piece keeps its ends, swapped.
TEST_F(FaceBlend, ReversedCopyRunsTheOtherWay) {
  const int c = curvetest::circle({1, 2, 0}, {0, 0, 1}, 2.0);
  const int piece = curvetest::trim(c, 0.5, 2.0);
  for (int curve : {c, piece}) {
    int rev = 0;
    ASSERT_EQ(PK_CURVE_make_curve_reversed(curve, &rev), KERR_ok);
    PK_INTERVAL_t a, b;
    PK_CURVE_ask_interval(curve, &a);
    PK_CURVE_ask_interval(rev, &b);
    for (int k = 0; k <= 4; ++k) {
      const double fa = a.value[0] + (a.value[1] - a.value[0]) * k / 4.0;
      const double fb = b.value[1] - (b.value[1] - b.value[0]) * k / 4.0;
      double pa[6], pb[6];
      PK_CURVE_eval(curve, fa, 1, pa);
      PK_CURVE_eval(rev, fb, 1, pb);
      for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(pa[i], pb[i], 1e-9);
        EXPECT_NEAR(pa[3 + i], -pb[3 + i], 1e-9);
      }
    }
    drop(rev);
  }
  V start = curvetest::at(c, 0.0);
  EXPECT_NEAR(curvetest::dist(start, {3, 2, 0}), 0, 1e-12);
  drop(piece);
  drop(c);
}

}  // namespace
