// A face bounded by curves alone gets a surface fitted to its boundary.
#include "brep/gcFace_w.h"
#include "kernel/api/nox_kernel.h"
#include "kernel/api/pk_face_fit.h"
#include "session/gcKernelLock.h"

int gcFace_w::fitSurface() {
  const int face = tag();
  if (face == 0) return 0;
  int check = FIT_check_off_boundary;
  // The fit alone is wanted here: the face check of the result is the
  // caller's business, so the local check stays off.
  const int code =
      gc_kernelCall([&] { return PK_FACE_attach_surf_fitting(face, 0, &check); });
  return code == 0 && check != FIT_check_off_boundary ? 1 : 0;
}
