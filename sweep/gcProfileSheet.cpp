// The profile sheet every linear sweep starts from, and the sweeps' trace hook.
#include "brep/gcBody_w.h"
#include "brep/gcFace_w.h"
#include "kernel/api/nox_kernel.h"
#include "platform/mgVector_c.h"
#include "session/detail/gcKernelTemp.h"
#include "session/gcKernelLock.h"
#include "session/gcTag.h"
#include "sweep/gcSweep.h"

void gc_sweepTrace(const char*) {}

gcBody_w* gc_makeSheetFromPlanarWire(gcBody_w* profile, const mgVector_c* direction,
                                     mgVector_c* normal) {
  const int body = gc_tagOf(profile);
  if (body == 0 || direction == nullptr) return nullptr;
  int kind = 0, ifail = 0;
  gc_kernelCall([&] { ENBYTY(&body, &kind, &ifail); });
  if (ifail != 0 || kind != TOKEN_BODY_sheet) {
    gc_sweepTrace("Function:\tgc_GenericSweep. Wrong bodyIn.\n");
    return nullptr;
  }
  gcFace_w* face = profile->getFirstFace();
  if (face == nullptr) return nullptr;
  const int faceTag = gc_tagOf(face);
  // A face bounded by scribed curves may still lack its surface: it gets
  // the plane of its boundary, which stays on the profile.
  if (face->getSurface() == nullptr) {
    int state = 0, cls = 0;
    gc_detail::KernelTemp made;
    gc_kernelCall([&] { CRFASU(&faceTag, &state, &cls, made.out(), &ifail); });
    if (ifail != 0 || state != FASU_made) return nullptr;
  }

  int surface = 0, sense = 0, type = 0, surfSense = 0;
  double point[3] = {0, 0, 0}, dir[3] = {0, 0, 0}, r1 = 0, r2 = 0;
  int sheet = 0;
  {
    gcKernelBracket_c bracket;
    IDSOFF(&faceTag, &surface, &sense, &ifail);
    if (ifail == 0) OUTSUR(&surface, &type, point, dir, &r1, &r2, &surfSense, &ifail);
    if (ifail != 0) return nullptr;
    if (type != PK_CLASS_plane) {
      gc_sweepTrace("Function:\tgc_GenericSweep. Wrong surface fitted.\n");
      return nullptr;
    }
    const int one = 1;
    CRSHFA(&one, &faceTag, &sheet, &ifail);
    // A copy that failed is no sheet to sweep.
    if (ifail != 0 || sheet == 0) return nullptr;
  }
  mgVector_c n(dir[0], dir[1], dir[2]);
  if (normal != nullptr) *normal = n;
  // The face's normal is the plane's normal, turned by a reversed plane
  // frame (OUTSUR's sense 0) and by a face against its surface (IDSOFF's
  // sense 1). Each of those and a plane normal against the direction turns
  // the comparison once: with an even number of turns the face's normal
  // runs along the direction, and the sheet is negated so that it runs
  // against it.
  const double dot = n.x() * direction->x() + n.y() * direction->y() + n.z() * direction->z();
  const int turns = (sense == 1 ? 1 : 0) + (surfSense == 0 ? 1 : 0) + (dot < 0 ? 1 : 0);
  if (turns % 2 == 0) {
    gc_kernelCall([&] { NEGENT(&sheet, &ifail); });
    if (ifail != 0) {
      gc_kernelCall([&] { DELENT(&sheet, &ifail); });
      return nullptr;
    }
    if (normal != nullptr) *normal = mgVector_c(-n.x(), -n.y(), -n.z());
  }
  return gc_wrap<gcBody_w>(sheet);
}
