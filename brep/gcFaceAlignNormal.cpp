// Making a face's surface run the face's way: the surface is detached,
// negated and attached again, so that later readers of the bare surface
// see the face's own normal.
#include "brep/gcFace_w.h"
#include "geometry/gcSurface_w.h"
#include "kernel/api/nox_kernel.h"
#include "session/gcKernelLock.h"
#include "session/gcTag.h"

int gcFace_w::alignSurfaceNormal() { return alignSurfaceNormal(nullptr, 0); }

int gcFace_w::alignSurfaceNormal(int* error, int /*unused*/) {
  int face = tag();
  int code = KERR_ok;
  const int opposite = oppositeSense(&code, 0);
  if (code == KERR_ok && opposite) {
    int surface = gc_tagOf(getSurface());
    gc_kernelCall([&] { DETGEO(&face, &code); });
    if (code == KERR_ok) {
      gc_kernelCall([&] { NEGENT(&surface, &code); });
      // The negated surface runs with the face: attached with the face's
      // normal along it, so the face keeps its side. When the negation was
      // refused the surface goes back as it was, against the face.
      const int sense = code == KERR_ok ? 0 : 1;
      int attach = KERR_ok;
      gc_kernelCall([&] { ATTGEO(&face, &surface, &sense, &attach); });
      if (code == KERR_ok) code = attach;
    }
  }
  if (error) *error = code;
  return code == KERR_ok ? 1 : 0;
}
