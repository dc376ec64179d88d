#include "geometry/gcPointOnFace.h"

#include "kernel/api/nox_kernel.h"
#include "session/gcKernelLock.h"
#include "session/gcRealList_c.h"
#include "session/gcTag.h"

#include <cmath>

void gc_PointOnFace(gcFace_w* face, mgPoint_c* point, mgPoint_c* out, mgUnitVector_c* normal) {
  if (!face || !point || !out || !normal) return;
  int f = gc_tagOf(face), ifail = KERR_ok;
  gcRealList_c at;
  at.add(3, point->data());
  int list = *static_cast<int*>(at);
  const int option = CLOSEST_face_point;
  double closest[3] = {0, 0, 0}, uv[2] = {0, 0};
  gc_kernelCall([&] { CLPTFA(&list, &f, &option, closest, uv, &ifail); });
  if (ifail != KERR_ok) return;
  int surface = 0, faceSense = 0;
  gc_kernelCall([&] { IDSOFF(&f, &surface, &faceSense, &ifail); });
  if (ifail != KERR_ok || surface == 0) return;
  int type = 0, surfSense = 0;
  double p[3], d[3], r1 = 0.0, r2 = 0.0;
  gc_kernelCall([&] { OUTSUR(&surface, &type, p, d, &r1, &r2, &surfSense, &ifail); });
  if (ifail != KERR_ok) return;
  const int nu = 0, nv = 0, wantNormal = 1;
  double values[3], n[3];
  gc_kernelCall([&] { ENPOPS(&surface, &uv[0], &uv[1], &nu, &nv, &wantNormal, values, n, &ifail); });
  if (ifail != KERR_ok) return;
  // The surface's own normal is flipped when the face sense and the
  // surface's orientation flag agree (a face the body holds reversed on a
  // right-handed surface, or a face held forward on a turned one).
  const double sign = (surfSense != 0) == (faceSense != 0) ? -1.0 : 1.0;
  const double len = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
  if (!(len > 0.0)) return;
  *out = mgPoint_c(values);
  *normal = mgUnitVector_c(sign * n[0] / len, sign * n[1] / len, sign * n[2] / len);
}
