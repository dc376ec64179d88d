// Faces of a made sheet on extrusions of circles or revolutions of straight
// profiles rebuilt as B-surfaces, which simplification then turns into the
// analytic surfaces they are (cylinders, cones, planes).
#include "geometry/detail/gcKernelTemp.h"
#include "brep/gcFace_w.h"
#include "brep/gcSheetLoops.h"
#include "brep/gcSheet_w.h"

#include "geometry/gcSurface_w.h"
#include "kernel/api/nox_kernel.h"
#include "session/detail/gcKernelTemp.h"
#include "session/gcEntityList_c.h"
#include "session/gcKernelLock.h"
#include "session/gcTag.h"

#include <vector>

namespace {

// B-surfaces of the candidates are exact; the tolerance serves the kinds
// that would need an approximation.
constexpr double kBsurfTolerance = 1e-6;
const int kSimplifyOption = SIMPLIFY_geometry;

int classOf(int tag) {
  PK_CLASS_t cls = 0;
  gc_kernelCall([&] { return PK_ENTITY_ask_class(tag, &cls); });
  return cls;
}

// The curve a profile stands for: a trimmed curve's base.
int profileKind(int profile, int* base) {
  *base = profile;
  int cls = classOf(profile);
  if (cls == PK_CLASS_trcurve) {
    double ends[6], params[2];
    int ifail = KERR_ok;
    gc_kernelCall([&] { OUTRCU(&profile, base, ends, ends + 3, params, &ifail); });
    if (ifail != KERR_ok) return 0;
    cls = classOf(*base);
  }
  return cls;
}

// A revolution's straight profile: a line, or an open B-curve of degree 1.
bool straightProfile(int profile) {
  int base = 0;
  const int kind = profileKind(profile, &base);
  if (kind == PK_CLASS_line) return true;
  if (kind != PK_CLASS_bcurve) return false;
  double range[2];
  int forms[2] = {0, 0}, ifail = KERR_ok;
  if (!gc_detail::curveRange(base, range, forms) || forms[0] == TOKEN_FORM_periodic ||
      forms[1] == TOKEN_FORM_closed)
    return false;
  int coords = 0, dim = 0, order = 0, count = 0, knots = 0, props = 0, nprops = 0;
  gc_kernelCall(
      [&] { OUBSPC(&base, &coords, &dim, &order, &count, &knots, &props, &nprops, &ifail); });
  gc_detail::deleteEntity(coords);
  gc_detail::deleteEntity(knots);
  gc_detail::deleteEntity(props);
  return ifail == KERR_ok && order == 2;
}

bool candidate(int surface) {
  const int cls = classOf(surface);
  int profile = 0, ifail = KERR_ok;
  if (cls == PK_CLASS_swept) {
    double dir[3];
    int flag = 0;
    gc_kernelCall([&] { OUEXSU(&surface, &profile, dir, &flag, &ifail); });
    int base = 0;
    return ifail == KERR_ok && profileKind(profile, &base) == PK_CLASS_circle;
  }
  if (cls == PK_CLASS_spun) {
    double point[3], dir[3];
    int flag = 0, nrange = 0, range = 0;
    gc_kernelCall(
        [&] { OURVSU(&surface, &profile, point, dir, &flag, &nrange, &range, &ifail); });
    gc_detail::deleteEntity(range);
    return ifail == KERR_ok && straightProfile(profile);
  }
  return false;
}

// The box of the B-surface: the surface's own range in a periodic
// parameter, the face's elsewhere.
bool boxOf(gcFace_w* face, int surface, double box[4]) {
  double u[2], v[2];
  if (!face->getUVBounds(u, v)) return false;
  double ur[2], vr[2];
  int forms[2] = {0, 0}, ul = 0, nul = 0, vl = 0, nvl = 0, ifail = KERR_ok;
  gc_kernelCall([&] { ENSUPA(&surface, ur, vr, forms, &ul, &nul, &vl, &nvl, &ifail); });
  gc_detail::deleteEntity(ul);
  gc_detail::deleteEntity(vl);
  if (ifail != KERR_ok) return false;
  const bool uPeriodic = forms[0] == TOKEN_FORM_periodic;
  const bool vPeriodic = forms[1] == TOKEN_FORM_periodic;
  box[0] = uPeriodic ? ur[0] : u[0];
  box[2] = uPeriodic ? ur[1] : u[1];
  box[1] = vPeriodic ? vr[0] : v[0];
  box[3] = vPeriodic ? vr[1] : v[1];
  return true;
}

}  // namespace

int gc_rebuildSheetAsBsurf(gcSheet_w** sheet) {
  if (sheet == nullptr || *sheet == nullptr) return 0;
  gcBody_w* backup = (*sheet)->copy(1, 0);
  if (backup == nullptr) return 0;
  gcEntityList_c faces;
  (*sheet)->getFaces(&faces);
  bool failed = false, converted = false, restored = false;
  int code = KERR_ok;
  for (int i = 0; i < faces.count() && !failed; ++i) {
    gcFace_w* face = reinterpret_cast<gcFace_w*>(faces.getAt(i));
    gcSurface_w* surface = face->getSurface();
    const int s = gc_tagOf(surface);
    if (s == 0 || !candidate(s)) continue;
    if (!restored) {
      restored = true;
      if ((*sheet)->restoreTolerances() != 0) {
        failed = true;
        break;
      }
    }
    double box[4];
    if (!boxOf(face, s, box)) continue;
    gc_detail::KernelTemp bsurf;
    // A face whose surface has no B-surface form within the tolerance
    // stays as it is.
    if (gc_kernelCall([&] { return PK_SURF_make_bsurf(s, kBsurfTolerance, box, bsurf.out()); }) !=
        KERR_ok)
      continue;
    const int sense = face->oppositeSense();
    const int f = gc_tagOf(face);
    int ifail = KERR_ok;
    gc_kernelCall([&] { DETGEO(&f, &ifail); });
    if (ifail == KERR_ok) {
      // The detached surface is free now and nobody's: it goes.
      gc_detail::deleteEntity(s);
      gc_kernelCall([&] { ATTGEO(&f, bsurf.out(), &sense, &ifail); });
      if (ifail == KERR_ok) bsurf.release();
    }
    code = ifail;
    if (ifail != KERR_ok) failed = true;
    else converted = true;
  }
  if (!failed && converted) {
    int body = gc_tagOf(*sheet), nopts = 1, simplified = 0, ifail = KERR_ok;
    gc_kernelCall([&] { SIMPEN(&body, &nopts, &kSimplifyOption, &simplified, &ifail); });
    gc_detail::deleteEntity(simplified);
    code = ifail;
    int tolerated = 0;
    if (ifail != KERR_ok || (*sheet)->igesCheck(0, tolerated) > 0) failed = true;
  }
  if (failed) {
    (*sheet)->destroy(1);
    *sheet = static_cast<gcSheet_w*>(backup);
  } else {
    backup->destroy(1);
  }
  return code;
}
