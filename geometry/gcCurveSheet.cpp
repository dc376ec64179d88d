// A planar sheet bounded by a closed curve.
#include "brep/gcBody_w.h"
#include "geometry/gcCurve_w.h"
#include "kernel/api/nox_kernel.h"
#include "platform/mgPoint_c.h"
#include "session/detail/gcListCalls.h"
#include "session/gcKernelLock.h"
#include "session/gcTag.h"

gcBody_w* gcCurve_w::makeSheet() {
  const int curve = tag();
  if (curve == 0) return nullptr;
  mgPoint_c start, end;
  getEndPts(&start, &end);
  if (start != end) return nullptr;
  gcBody_w* body = gcBody_w::createMinBody();
  if (!body) return nullptr;
  int target = gc_tagOf(body), face = 0;
  gc_kernelCall([&] {
    // Interface parameter 18 off while scribing, so that the loop closes a
    // face of the minimum body; set back as it was.
    const int param = KPARAM_boolean_18, off = 0;
    int was = 0, ifail = 0;
    double r = 0.0;
    OUINTP(&param, &was, &r, &ifail);
    const bool restore = ifail == KERR_ok;
    if (restore) SEINTP(&param, &off, &r, &ifail);
    int copy = 0, edges = 0, faces = 0, nfaces = 0;
    COPYEN(&curve, &copy, &ifail);
    if (ifail == KERR_ok && copy != 0) {
      const double p[3] = {start.x(), start.y(), start.z()};
      SCRIBE(&target, &copy, p, p, &edges, &faces, &nfaces, &ifail);
      // A copy the scribe did not take is still free: it goes again.
      if (ifail != KERR_ok) DELENT(&copy, &ifail);
      if (nfaces > 0 && faces != 0) face = gc_detail::listTagAt(faces, 1);
    }
    if (restore) SEINTP(&param, &was, &r, &ifail);
    for (int list : {edges, faces})
      if (list != 0) gc_detail::listDelete(list);
    if (face != 0) {
      int state = 0, cls = 0, made = 0;
      CRFASU(&face, &state, &cls, &made, &ifail);
      if (made != 0) gc_detail::listDelete(made);
      if (ifail != KERR_ok || state != FASU_made) face = 0;
    }
  });
  if (face == 0) {
    // A body without a face, or with a face that lies on no plane, is not
    // the planar sheet asked for: it is not handed out.
    body->destroy(0);
    return nullptr;
  }
  return body;
}
