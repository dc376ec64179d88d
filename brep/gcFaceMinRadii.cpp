// The smallest radii of curvature of a face.
#include <algorithm>

#include "brep/gcFace_w.h"
#include "geometry/gcSurfaceParam_c.h"
#include "kernel/api/nox_kernel.h"
#include "platform/mgPoint_c.h"
#include "session/gcKernelLock.h"

int gcFace_w::findMinRadii(double* radii, mgPoint_c* points, gcSurfaceParam_c* params,
                           int* error) {
  const int face = tag();
  if (error) *error = 0;
  if (face == 0 || !radii || !points) {
    if (error) *error = KERR_bad_tag;
    return 0;
  }
  double faceBox[4] = {0, 0, 0, 0}, surfBox[4] = {0, 0, 0, 0}, found[2] = {0, 0};
  double at[6] = {0, 0, 0, 0, 0, 0}, uv[4] = {0, 0, 0, 0};
  int n = 0, sense = 0;
  const PK_ERROR_code_t code = gc_kernelCall([&]() -> PK_ERROR_code_t {
    PK_ERROR_code_t c = PK_FACE_find_uvbox(face, faceBox);
    if (c != KERR_ok) return c;
    int surface = 0, ifail = 0;
    IDSOFF(&face, &surface, &sense, &ifail);
    if (ifail != KERR_ok) return ifail;
    if ((c = PK_SURF_ask_uvbox(surface, surfBox)) != KERR_ok) return c;
    // The face's box within the surface's: a face on a periodic surface may
    // run past the surface's own range.
    double box[4];
    for (int i = 0; i < 2; ++i) box[i] = std::max(faceBox[i], surfBox[i]);
    for (int i = 2; i < 4; ++i) box[i] = std::min(faceBox[i], surfBox[i]);
    return PK_SURF_find_min_radii(surface, box, &n, found, at, uv);
  });
  if (error) *error = code;
  if (code != KERR_ok) return 0;
  for (int i = 0; i < 2; ++i) {
    points[i] = mgPoint_c(at[3 * i], at[3 * i + 1], at[3 * i + 2]);
    if (params) params[i].set(uv[2 * i], uv[2 * i + 1]);
  }
  // The kernel's sign is the surface's: a face against its surface turns it.
  for (int i = 0; i < n; ++i) radii[i] = sense == 1 ? -found[i] : found[i];
  return n;
}
