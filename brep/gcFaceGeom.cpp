// The geometric members of gcFace_w: box, sense, normals, surface kind, area.
#include <cmath>

#include "brep/gcFace_w.h"
#include "geometry/gcSurface_w.h"
#include "kernel/api/nox_kernel.h"
#include "platform/mgBBox_c.h"
#include "platform/mgPoint_c.h"
#include "platform/mgUnitVector_c.h"
#include "platform/mgVector_c.h"
#include "platform/mgXformMakers.h"
#include "platform/mgXform_c.h"
#include "session/detail/gcListCalls.h"
#include "session/gcKernelLock.h"

// Answers geometric questions about a face by passing its tag to the kernel and turning the reply
// into the program's own types. The class query serves the surface kind tests and, through them,
// the planar normal. Curvature at a point goes through the closest point search to surface
// parameters and then to the surface, while the frame in getXform combines the parameter box, the
// sense and the surface. Apart from the error code of oppositeSense, output arguments are written
// only on success.
int gcFace_w::getBBox(mgBBox_c* box) const {
  int face = tag();
  if (face == 0 || box == nullptr) return 0;
  double corners[6] = {0, 0, 0, 0, 0, 0};
  int ifail = 0;
  gc_kernelCall([&] { ENBXEN(&face, corners, &ifail); });
  if (ifail != 0) return 0;
  box->set(corners);
  return 1;
}

int gcFace_w::oppositeSense() const { return oppositeSense(nullptr, 0); }

// A return of 0 means either that the face runs with its surface or that the query failed. Callers
// that must tell these apart pass error, as getXform does.
int gcFace_w::oppositeSense(int* error, int /*unused*/) const {
  const int face = tag();
  int sense = 0;
  const PK_ERROR_code_t code =
      face == 0 ? KERR_bad_tag : gc_kernelCall([&] { return PK_FACE_ask_sense(face, &sense); });
  if (error) *error = code;
  return code == KERR_ok && sense == 1 ? 1 : 0;
}

// A missing tag or a refused query gives 0, so the kind tests below cannot tell a failure from
// another kind of surface.
int gcFace_w::surfaceClass() const {
  const int face = tag();
  if (face == 0) return 0;
  PK_CLASS_t cls = 0;
  const PK_ERROR_code_t code =
      gc_kernelCall([&] { return PK_FACE_ask_surf_class(face, &cls); });
  return code == KERR_ok ? cls : 0;
}

int gcFace_w::isPlanar() const { return surfaceClass() == PK_CLASS_plane ? 1 : 0; }
int gcFace_w::isCylindrical() const { return surfaceClass() == PK_CLASS_cyl ? 1 : 0; }
int gcFace_w::isConical() const { return surfaceClass() == PK_CLASS_cone ? 1 : 0; }
int gcFace_w::isSpherical() const { return surfaceClass() == PK_CLASS_sphere ? 1 : 0; }
int gcFace_w::isToroidal() const { return surfaceClass() == PK_CLASS_torus ? 1 : 0; }

// A face that is not planar, or an evaluation the kernel refuses, gives a default vector, so
// callers must be ready for a result that is no direction.
mgVector_c gcFace_w::normal() const {
  if (!isPlanar()) return mgVector_c();
  // A plane's normal is the same everywhere; any point will do.
  const int face = tag();
  const double origin[3] = {0.0, 0.0, 0.0};
  double n[3] = {0.0, 0.0, 0.0};
  const PK_ERROR_code_t code =
      gc_kernelCall([&] { return PK_FACE_eval_normal(face, origin, nullptr, n); });
  return code == KERR_ok ? mgVector_c(n[0], n[1], n[2]) : mgVector_c();
}

int gcFace_w::getSurfNormal(const mgPoint_c& point, mgUnitVector_c* normal,
                            mgPoint_c* foot) const {
  const int face = tag();
  if (face == 0) return 0;
  double p[3], f[3], n[3];
  point.getData(p);
  const PK_ERROR_code_t code =
      gc_kernelCall([&] { return PK_FACE_eval_normal(face, p, f, n); });
  if (code != KERR_ok) return 0;
  if (normal) *normal = mgUnitVector_c(n[0], n[1], n[2]);
  if (foot) foot->set(f[0], f[1], f[2]);
  return 1;
}

// The kernel returns the amount as the tag of a list of reals, not as a number; the area is then
// read from the list's first entry.
int gcFace_w::getArea(double* area, double accuracy) const {
  int face = tag();
  if (face == 0 || area == nullptr) return 0;
  const int nopts = 1, opts[1] = {MASS_level_amount};
  // The kernel's own default where the caller leaves the choice to it.
  const double asked = accuracy > 0.0 ? accuracy : 0.995;
  int amount = 0, ifail = 0;
  gc_kernelCall([&] {
    MASSPR(&face, &nopts, opts, &asked, nullptr, &amount, nullptr, nullptr, nullptr, &ifail);
  });
  if (ifail != 0 || amount == 0) return 0;
  double value = 0.0;
  const int start = 1, count = 1;
  gc_kernelCall([&] { GTRLLI(&amount, &start, &count, &value, &ifail); });
  // The deletion below overwrites ifail, so the outcome of the read is saved first. The list is
  // deleted even when the read failed, or it would stay in the kernel.
  const int readFail = ifail;
  gc_kernelCall([&] { DELENT(&amount, &ifail); });
  if (readFail != 0) return 0;
  *area = value;
  return 1;
}

int gcFace_w::getUVBounds(double* u, double* v) const {
  int face = tag();
  if (face == 0 || u == nullptr || v == nullptr) return 0;
  double box[4] = {0.0, 0.0, 0.0, 0.0};
  int ifail = 0;
  gc_kernelCall([&] { ENPBEN(&face, box, &ifail); });
  // The box is ordered low u, high u, low v, high v. A reversed range is refused, but one of zero
  // width passes.
  if (ifail != 0 || box[0] > box[1] || box[2] > box[3]) return 0;
  u[0] = box[0];
  u[1] = box[1];
  v[0] = box[2];
  v[1] = box[3];
  return 1;
}

int gcFace_w::getPointOnFace(mgPoint_c* point, mgPoint_c* closest, double* uv) {
  int face = tag();
  if (face == 0 || point == nullptr || closest == nullptr || uv == nullptr) return 0;
  // The point travels to the kernel in a list, which must be deleted on every path; hence no
  // return stands between here and the deletion.
  const int list = gc_detail::listCreate(LIST_TYPE_real);
  if (list == 0) return 0;
  double xyz[3];
  point->getData(xyz);
  const int start = 0, three = 3, option = CLOSEST_face_point;
  int ifail = 0;
  gc_kernelCall([&] { PTRLLI(&list, &start, &three, xyz, &ifail); });
  double q[3] = {0.0, 0.0, 0.0}, st[2] = {0.0, 0.0};
  if (ifail == 0) gc_kernelCall([&] { CLPTFA(&list, &face, &option, q, st, &ifail); });
  // Kept before the deletion reuses ifail; it covers both filling the list and the search.
  const int found = ifail;
  gc_kernelCall([&] { DELENT(&list, &ifail); });
  if (found != 0) return 0;
  closest->set(q[0], q[1], q[2]);
  uv[0] = st[0];
  uv[1] = st[1];
  return 1;
}

gcSurface_w* gcFace_w::getSurface() const {
  int face = tag();
  if (face == 0) return nullptr;
  int surface = 0, sense = 0, ifail = 0;
  gc_kernelCall([&] { IDSOFF(&face, &surface, &sense, &ifail); });
  return gc_wrap<gcSurface_w>(ifail == 0 ? surface : 0);
}

// Gives the larger of the two curvatures by size, without its sign: -4 and 1.5 give 4. A result of
// 0.0 can mean a flat surface or a failure.
double gcFace_w::calculateCurvatureAtParams(double* uv) {
  gcSurface_w* surface = getSurface();
  if (surface == nullptr || uv == nullptr) return 0.0;
  if (surface->identity() == PK_CLASS_plane) return 0.0;
  double k[2] = {0.0, 0.0};
  if (!surface->evaluateCurvature(uv, k)) return 0.0;
  return std::fmax(std::fabs(k[0]), std::fabs(k[1]));
}

double gcFace_w::getCurvatureAtPointNearSurface(mgPoint_c& p) {
  gcSurface_w* surface = getSurface();
  if (surface == nullptr) return 0.0;
  double uv[2] = {0.0, 0.0};
  const int kind = surface->identity();
  // Planes, cylinders and spheres have the same principal curvatures everywhere, so parameters (0,
  // 0) serve and the point is not looked at: a cylinder of radius 2 gives 0.5 anywhere. Other
  // kinds need the parameters of the closest point on the face.
  if (kind != PK_CLASS_plane && kind != PK_CLASS_cyl && kind != PK_CLASS_sphere) {
    mgPoint_c closest;
    if (!getPointOnFace(&p, &closest, uv)) return 0.0;
  }
  return calculateCurvatureAtParams(uv);
}

// Builds a frame at the middle of the face's parameter box, so u from 0 to 2 and v from 1 to 5
// give the point at (1, 3). On any failure out keeps its old value, and the caller gets no other
// sign of it.
void gcFace_w::getXform(mgXform_c& out, const mgXform_c& applied) const {
  double u[2], v[2];
  if (!getUVBounds(u, v)) return;
  int error = 0;
  const int opposite = oppositeSense(&error, 0);
  if (error != KERR_ok) return;
  gcSurface_w* surface = getSurface();
  if (surface == nullptr) return;
  int surf = gc_tagOf(surface);
  const double mu = (u[0] + u[1]) / 2, mv = (v[0] + v[1]) / 2;
  const int nu = 1, nv = 0, wantNormal = 1;
  double values[6], n[3];
  int ifail = 0;
  // One u derivative and no v derivative are asked for, so values holds the point in its first
  // three places and Su in the next three.
  gc_kernelCall([&] { ENPOPS(&surf, &mu, &mv, &nu, &nv, &wantNormal, values, n, &ifail); });
  if (ifail != 0) return;
  // The surface normal is Su x Sv; the face's runs the other way when its
  // sense is opposite, and x turns with it so that the frame stays
  // right-handed.
  const double turn = opposite ? -1.0 : 1.0;
  mgPoint_c p(values[0], values[1], values[2]);
  mgVector_c x(turn * values[3], turn * values[4], turn * values[5]);
  mgVector_c z(turn * n[0], turn * n[1], turn * n[2]);
  // Where the surface is degenerate, the derivative or the normal can vanish and has no direction
  // to normalise.
  if (x.isNull() || z.isNull()) return;
  x = x.unit();
  z = z.unit();
  p = p * applied;
  x *= applied;
  z *= applied;
  // Taken after the transform, y is square to x and z as they now lie, and unit() removes any
  // scaling. Turning both x and z leaves y unchanged, since the two signs cancel in the product.
  const mgVector_c y = (z * x).unit();
  out = mg_CoordinateXform(p, x, y).inverse();
}
