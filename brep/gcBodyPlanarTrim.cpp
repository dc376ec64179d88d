// A planar sheet bounded by a closed polygon: the sides are imprinted one by
// one into a minimum body, and the face the last side closes gets its plane.
#include <cmath>

#include "brep/gcBody_w.h"
#include "geometry/gcLine_w.h"
#include "kernel/api/nox_kernel.h"
#include "kernel/api/pk_face_fit.h"
#include "kernel/api/pk_region_imprint.h"
#include "platform/mgPoint_c.h"
#include "platform/mgUnitVector_c.h"
#include "session/gcKernelLock.h"
#include "session/gcTag.h"

namespace {

// The body's first region (its void), 0 when the kernel gives none.
int firstRegion(int body) {
  return gc_kernelCall([&] {
    int n = 0, region = 0;
    PK_ENTITY_t* regions = nullptr;
    if (PK_BODY_ask_regions(body, &n, &regions) == 0 && n > 0) region = regions[0];
    if (regions != nullptr) PK_MEMORY_free(regions);
    return region;
  });
}

// Imprints side i (point i to the next, the last back to the first) as the
// piece [0, length] of a line through its start; the face it closed, if
// any, into *face. false when the side cannot be imprinted.
bool imprintSide(int region, long n, const double* points, long i, int* face) {
  const double* a = points + 3 * i;
  const double* b = points + 3 * ((i + 1) % n);
  const double d[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
  const double length = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
  // A side without length has no direction for its line.
  if (!(length > 0.0) || !std::isfinite(length)) return false;
  gcLine_w* line = gcLine_w::make(mgPoint_c(a), mgUnitVector_c(d[0] / length, d[1] / length,
                                                               d[2] / length));
  if (line == nullptr) return false;
  const int curve = gc_tagOf(line);
  return gc_kernelCall([&] {
    PK_INTERVAL_t interval = {{0.0, length}};
    int nfaces = 0;
    PK_ENTITY_t* faces = nullptr;
    const int code = PK_REGION_imprint_curve(region, curve, interval, nullptr, nullptr, &nfaces,
                                             &faces);
    if (code == 0 && nfaces > 0) *face = faces[0];
    if (faces != nullptr) PK_MEMORY_free(faces);
    // The body holds a copy of the line: the line itself is no longer wanted.
    PK_ENTITY_delete(1, &curve);
    return code == 0;
  });
}

}  // namespace

gcBody_w* gcBody_w::createPlanarTrimSurface(long n, double* points, double* /*unused*/,
                                            int* ok) {
  int okay = 0;
  gcBody_w* result = nullptr;
  if (points != nullptr && n >= 3) {
    okay = 1;
    result = createMinBody();
    const int region = result != nullptr ? firstRegion(gc_tagOf(result)) : 0;
    if (region == 0) {
      if (result != nullptr) result->destroy(0);
      result = nullptr;
      okay = 0;
    } else {
      int face = 0;
      bool last = false;
      for (long i = 0; i < n; ++i) last = imprintSide(region, n, points, i, &face);
      // Only the last side decides, as the sides before it may fail on a
      // repeated corner without spoiling the loop; but a loop that closed
      // no face, or a face no plane fits, is no sheet either.
      if (!last || face == 0) {
        okay = 0;
      } else {
        int check = FIT_check_off_boundary;
        const int code = gc_kernelCall([&] { return PK_FACE_attach_surf_fitting(face, 0, &check); });
        if (code != 0 || check == FIT_check_off_boundary) okay = 0;
      }
    }
  }
  if (ok != nullptr) *ok = okay;
  return result;
}
