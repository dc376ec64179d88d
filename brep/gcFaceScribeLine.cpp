// A straight segment scribed onto a face, as the features mark material
// sides and parting lines with.
#include "brep/gcEdge_w.h"
#include "brep/gcFace_w.h"
#include "geometry/gcLine_w.h"
#include "kernel/api/nox_kernel.h"
#include "platform/mgPoint_c.h"
#include "platform/mgUnitVector_c.h"
#include "session/detail/gcKernelTemp.h"
#include "session/gcKernelLock.h"
#include "session/gcTag.h"

gcEdge_w* gcFace_w::scribeLine(const mgPoint_c& a, const mgPoint_c& b) {
  int face = tag();
  const mgVector_c along = b - a;
  // The comparison is negated so that a NaN length is turned away as well as a zero one; neither
  // would give the unit vector below a direction.
  if (face == 0 || !(along.length() > 0.0)) return nullptr;
  gcLine_w* made = gcLine_w::make(a, mgUnitVector_c(along));
  if (!made) return nullptr;
  // Held as a temporary until the scribe has succeeded, since the new edge lies on this line from
  // then on; release() must stay behind the ifail test.
  gc_detail::KernelTemp line(gc_tagOf(made));
  gc_detail::KernelTemp edges, faces;
  int curve = line.get(), nfaces = 0, ifail = KERR_ok;
  gc_kernelCall([&] {
    SCRIBE(&face, &curve, a.data(), b.data(), edges.out(), faces.out(), &nfaces, &ifail);
  });
  if (ifail != KERR_ok) return nullptr;
  line.release();  // the new edge's geometry now
  int n = 0, edge = 0;
  const int first = 1, one = 1;
  gc_kernelCall([&] { COLIST(edges.out(), &n, &ifail); });
  // The scribe is already done here, so null does not mean an unchanged face: a segment that left
  // two edges gives n = 2 and returns null with both in place.
  if (ifail != KERR_ok || n != 1) return nullptr;
  gc_kernelCall([&] { GTTGLI(edges.out(), &first, &one, &edge, &ifail); });
  return ifail == KERR_ok ? gc_wrap<gcEdge_w>(edge) : nullptr;
}
