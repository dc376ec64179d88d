// The fillet of two sketch curves meeting at a corner: the arc's centre, the
// side it turns to and its tangent points, found by the kernel's face blend
// of thin vertical sheets swept from the two pieces next to the corner.
#include "geometry/gcCurve_w.h"

#include <cmath>

#include "brep/gcBody_w.h"
#include "brep/gcFace_w.h"
#include "brep/gcVertex_w.h"
#include "geometry/gcCylinder_w.h"
#include "geometry/gcPlane_w.h"
#include "geometry/gcTrimmedCurve_w.h"
#include "kernel/api/nox_kernel.h"
#include "kernel/api/pk_blend.h"
#include "kernel/api/pk_body.h"
#include "kernel/api/pk_curve.h"
#include "kernel/api/pk_curve_query.h"
#include "kernel/api/pk_face.h"
#include "kernel/api/pk_surface.h"
#include "kernel/api/pk_sweep.h"
#include "platform/utStatus_c.h"
#include "session/detail/gcKernelTemp.h"
#include "session/gcArrayKeeper_c.h"
#include "session/gcKernelLock.h"
#include "session/gcTag.h"

namespace {

using gc_detail::KernelTemp;

// The operation's one message: the fillet cannot be made.
constexpr unsigned kFilletFailed = 10397;
// Unit tangents whose dot product lies below this leave the corner in
// opposite directions: one piece continues the other and no arc fits.
constexpr double kAntiParallel = -0.99999;
// |(T1 x T2).z| at or below this: the pieces leave the corner tangentially,
// and only their curvatures tell the side.
constexpr double kSideTest = 1e-8;
// Signed curvatures this close give no side (two lines, or equal arcs).
constexpr double kSameCurvature = 1e-4;
// Parameters this close are one: a cut there would leave nothing.
constexpr double kParamTol = 1e-8;
// The sheets' depth: thin, the blend's section is all that is read.
constexpr double kSheetDepth = 0.2;
// Blend vertices this near z = 0 are the tangent points in the sketch plane.
constexpr double kInPlane = 1e-8;
// A tangent point on the first piece is its own closest point there.
constexpr double kOnPiece = 1e-7;

struct Vec3 {
  double x = 0.0, y = 0.0, z = 0.0;
};
Vec3 cross(const Vec3& a, const Vec3& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
double dot(const Vec3& a, const Vec3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
double norm(const Vec3& a) { return std::sqrt(dot(a, a)); }

// The curve the piece is taken from: a reversed copy (of the base of a
// trimmed curve), or a plain copy. 0 when the kernel refuses.
int workingCurve(gcCurve_w* c, int reverse) {
  if (!reverse) return gc_tagOf(c->copy());
  gcCurve_w* source = c;
  if (c->identity() == gcEnt_w::trimmedType()) source = gc_wrap<gcTrimmedCurve_w>(gc_tagOf(c))->getBaseCurve();
  if (!source) return 0;
  const int tag = gc_tagOf(source);
  int reversed = 0;
  if (gc_kernelCall([&] { return PK_CURVE_make_curve_reversed(tag, &reversed); }) != KERR_ok)
    return 0;
  return reversed;
}

// The piece of w from the corner to the pick; 0 when there is none (the pick
// at the corner, or behind it on a curve that is not periodic).
int pieceTowards(int w, const mgPoint_c& corner, const mgPoint_c& pick) {
  gcCurve_w* curve = gc_wrap<gcCurve_w>(w);
  double tc = 0.0, tp = 0.0;
  if (!curve->getPtParam(corner, &tc) || !curve->getPtParam(pick, &tp)) return 0;
  if (tp < tc) {
    double range[2] = {0.0, 0.0};
    int periodic = 0;
    curve->getEndParams(range, &periodic);
    if (!periodic) return 0;
    tp += range[1] - range[0];
  }
  return gc_tagOf(gcTrimmedCurve_w::make(curve, tc, tp));
}

struct CornerData {
  double a = 0.0, b = 0.0;  // PK_ interval
  Vec3 q, d, s;             // position, first and second derivative at a
  Vec3 t;                   // unit tangent
};

bool cornerData(int piece, CornerData* out) {
  PK_INTERVAL_t iv;
  double p[9];
  const bool ok = gc_kernelCall([&] {
    return PK_CURVE_ask_interval(piece, &iv) == KERR_ok &&
           PK_CURVE_eval(piece, iv.value[0], 2, p) == KERR_ok;
  });
  if (!ok) return false;
  out->a = iv.value[0];
  out->b = iv.value[1];
  out->q = {p[0], p[1], p[2]};
  out->d = {p[3], p[4], p[5]};
  out->s = {p[6], p[7], p[8]};
  const double len = norm(out->d);
  if (!(len > 0.0)) return false;
  out->t = {out->d.x / len, out->d.y / len, out->d.z / len};
  return true;
}

// The piece cut back to end at PK_ parameter end, on a copy of its base;
// 0 when the kernel refuses or nothing would be left.
int cutBack(int piece, double start, double end) {
  double k0 = 0.0, k1 = 0.0;
  const bool ok = gc_kernelCall([&] {
    return PK_CURVE_convert_parm_to_ki(piece, start, &k0) == KERR_ok &&
           PK_CURVE_convert_parm_to_ki(piece, end, &k1) == KERR_ok;
  });
  if (!ok || std::fabs(k1 - k0) <= kParamTol) return 0;
  return gc_tagOf(gcTrimmedCurve_w::make(gc_wrap<gcCurve_w>(piece), k0, k1));
}

// A thin vertical sheet swept from the curve (the sheet owns it); its first
// face, its surface's normal at q and the face's orientation against it.
struct Sheet {
  KernelTemp body;
  int face = 0;
  Vec3 normal;
  int orientation = 0;
};

bool sweepSheet(int curve, const Vec3& q, Sheet* sheet) {
  KernelTemp owned(curve);
  gcBody_w* wire = gc_wrap<gcCurve_w>(curve)->makeEwire();
  if (!wire) return false;
  owned.release();  // the wire body has it now
  sheet->body.reset(gc_tagOf(wire));
  const int body = sheet->body.get();
  return gc_kernelCall([&] {
    const double vector[3] = {0.0, 0.0, kSheetDepth};
    int lateral = 0, from = 0, n = 0, state = 0, ifail = KERR_ok;
    SWEENT(&body, vector, &lateral, &from, &n, &state, &ifail);
    KernelTemp lists[2] = {KernelTemp(lateral), KernelTemp(from)};
    if (ifail != KERR_ok) return false;
    int surface = 0, orientation = 0;
    if (PK_BODY_ask_first_face(body, &sheet->face) != KERR_ok || sheet->face == 0 ||
        PK_FACE_ask_oriented_surf(sheet->face, &surface, &orientation) != KERR_ok)
      return false;
    const double point[3] = {q.x, q.y, q.z};
    double uv[2], p[3], normal[3];
    if (PK_SURF_parameterise_vector(surface, point, uv) != KERR_ok ||
        PK_SURF_eval_with_normal(surface, uv, 0, 0, 0, p, normal) != KERR_ok)
      return false;
    sheet->normal = {normal[0], normal[1], normal[2]};
    sheet->orientation = orientation;
    return true;
  });
}

}  // namespace

utStatus_c gcCurve_w::filletCurves(gcCurve_w* c1, gcCurve_w* c2, double r,
                                   const mgPoint_c& corner, const mgPoint_c& pick1,
                                   const mgPoint_c& pick2, int reverse1, int reverse2,
                                   mgPoint_c* centre, int* side, mgPoint_c* tangentPoints) {
  const utStatus_c failed(kFilletFailed, utSeverityFailure);
  if (!c1 || !c2 || c1->isNull() || c2->isNull() || !std::isfinite(r) || r <= 0.0) return failed;

  KernelTemp w1(workingCurve(c1, reverse1)), w2(workingCurve(c2, reverse2));
  if (!w1.get() || !w2.get()) return failed;
  KernelTemp p1(pieceTowards(w1.get(), corner, pick1));
  KernelTemp p2(pieceTowards(w2.get(), corner, pick2));
  if (!p1.get() || !p2.get()) return failed;

  CornerData k1, k2;
  if (!cornerData(p1.get(), &k1) || !cornerData(p2.get(), &k2)) return failed;
  if (dot(k1.t, k2.t) < kAntiParallel) return failed;

  // 1: the arc turns left of the first piece (counter-clockwise seen from +z).
  int turnsLeft = 0;
  const double z = cross(k1.t, k2.t).z;
  if (z > kSideTest) {
    turnsLeft = 1;
  } else if (z < -kSideTest) {
    turnsLeft = 0;
  } else {
    // Tangential pieces: the one that bends further right has the other on
    // its left, and the arc sits between them.
    const Vec3 n = cross(k1.t, Vec3{0.0, 0.0, 1.0});
    const double kc1 = dot(k1.s, n) / dot(k1.d, k1.d);
    const double kc2 = dot(k2.s, n) / dot(k2.d, k2.d);
    if (std::fabs(kc2 - kc1) < kSameCurvature) return failed;
    turnsLeft = kc1 > kc2 ? 1 : 0;
  }

  // Where the pieces meet again: each is cut back there, so that the blend
  // finds the arc at this corner and not at the next one.
  KernelTemp plane(gc_tagOf(gcPlane_w::make(mgPoint_c(0.0, 0.0, 0.0),
                                            mgUnitVector_c(0.0, 0.0, 1.0))));
  if (!plane.get()) return failed;
  int hits = 0;
  gcArrayKeeper_c u, v;
  {
    PK_CURVE_intersect_curve_o_t opts{1, 0, 0, plane.get()};
    const double b1[2] = {k1.a, k1.b}, b2[2] = {k2.a, k2.b};
    const int a = p1.get(), b = p2.get();
    double** uOut = reinterpret_cast<double**>(&u.array);
    double** vOut = reinterpret_cast<double**>(&v.array);
    if (gc_kernelCall([&] {
          return PK_CURVE_intersect_curve(a, b1, b, b2, &opts, &hits, nullptr, uOut, vOut,
                                          nullptr);
        }) != KERR_ok ||
        hits == 0)
      return failed;
  }
  const double* us = static_cast<const double*>(u.array);
  const double* vs = static_cast<const double*>(v.array);
  KernelTemp cut1, cut2;
  if (hits >= 2 && us[1] < k1.b - kParamTol) {
    cut1.reset(cutBack(p1.get(), k1.a, us[1]));
    if (!cut1.get()) return failed;
  }
  double m = k2.b;
  for (int i = 1; i < hits; ++i) m = std::fmin(m, vs[i]);
  if (m < k2.b - kParamTol) {
    cut2.reset(cutBack(p2.get(), k2.a, m));
    if (!cut2.get()) return failed;
  }
  const int blend1 = cut1.get() ? cut1.release() : gc_tagOf(gc_wrap<gcCurve_w>(p1.get())->copy());
  const int blend2 = cut2.get() ? cut2.release() : gc_tagOf(gc_wrap<gcCurve_w>(p2.get())->copy());
  // The first piece as blended, to tell the tangent points apart.
  KernelTemp onFirst(gc_tagOf(gc_wrap<gcCurve_w>(blend1)->copy()));
  Sheet s1, s2;
  const bool swept1 = blend1 && sweepSheet(blend1, k1.q, &s1);
  const bool swept2 = blend2 && sweepSheet(blend2, k2.q, &s2);
  if (!swept1 || !swept2 || !onFirst.get()) return failed;

  // Sense 1 puts the blend against the face's normal: the arc lies to the
  // left of a piece exactly when the face normal points right, and the
  // first piece has it on the side it turns to, the second on the other.
  const double q1 = cross(k1.d, s1.normal).z, q2 = cross(k2.d, s2.normal).z;
  const int sense1 = (((q1 >= 0.0) != (s1.orientation == 1)) == (turnsLeft == 1)) ? 1 : 0;
  const int sense2 = (((q2 >= 0.0) != (s2.orientation == 1)) != (turnsLeft == 1)) ? 1 : 0;

  PK_FACE_make_blend_o_t opts{};
  opts.o_t_version = 2;
  opts.shape = BLEND_shape_rolling_ball;
  opts.propagation = BLEND_propagation_default;
  opts.overflow = BLEND_overflow_default;
  opts.radius = r;
  for (PK_BLEND_wall_o_t& w : opts.walls) w = {BLEND_wall_default, 1};
  opts.cap = BLEND_cap_default;
  opts.trim = BLEND_trim_default;
  opts.tolerance = 1e-8;
  opts.have_tolerance = 1;
  opts.help_point[0] = k1.q.x;
  opts.help_point[1] = k1.q.y;
  opts.help_point[2] = k1.q.z;
  opts.help = BLEND_help_default;
  int nSheets = 0, nFaces = 0, status = 0;
  gcArrayKeeper_c sheets, faces;
  const int f1 = s1.face, f2 = s2.face;
  const int code = gc_kernelCall([&] {
    return PK_FACE_make_blend(1, &f1, 1, &f2, sense1, sense2, &opts, &nSheets,
                              reinterpret_cast<PK_ENTITY_t**>(&sheets.array), &nFaces,
                              reinterpret_cast<PK_ENTITY_t**>(&faces.array), &status);
  });
  if (code != KERR_ok || status != BLEND_status_made || nFaces < 1) return failed;
  const int blendFace = static_cast<const PK_ENTITY_t*>(faces.array)[0];
  int blendBody = 0;
  gc_kernelCall([&] { return PK_FACE_ask_body(blendFace, &blendBody); });
  struct BodyGone {
    int tag;
    ~BodyGone() {
      if (tag) gc_wrap<gcBody_w>(tag)->destroy(0);
    }
  } blendGone{blendBody};

  gcSurface_w* surface = gc_wrap<gcFace_w>(blendFace)->getSurface();
  if (!surface || surface->identity() != gcEnt_w::cylinderType()) return failed;
  mgPoint_c axisPoint = gc_wrap<gcCylinder_w>(gc_tagOf(surface))->origin();
  int nVertices = 0;
  gcArrayKeeper_c vertices;
  gc_kernelCall([&] {
    return PK_FACE_ask_vertices(blendFace, &nVertices,
                                reinterpret_cast<PK_ENTITY_t**>(&vertices.array));
  });
  mgPoint_c inPlane[2];
  int found = 0;
  for (int i = 0; i < nVertices && found < 2; ++i) {
    const mgPoint_c p =
        gc_wrap<gcVertex_w>(static_cast<const PK_ENTITY_t*>(vertices.array)[i])->point();
    if (std::fabs(p.z()) <= kInPlane) inPlane[found++] = p;
  }
  if (found < 2) return failed;
  mgPoint_c nearest;
  double distance = 0.0;
  if (!gc_wrap<gcCurve_w>(onFirst.get())
           ->closestPointOn(inPlane[0], &nearest, nullptr, &distance, nullptr))
    return failed;
  const int firstSlot = distance <= kOnPiece ? 0 : 1;

  if (side) *side = turnsLeft == 1 ? -1 : 1;
  if (centre) *centre = mgPoint_c(axisPoint.x(), axisPoint.y(), 0.0);
  if (tangentPoints) {
    tangentPoints[firstSlot] = inPlane[0];
    tangentPoints[1 - firstSlot] = inPlane[1];
  }
  return utStatus_c();
}
