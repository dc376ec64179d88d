// Hidden lines of a body for one view.
#include "brep/gcBody_w.h"
#include "display/detail/gcDisplayLists.h"
#include "display/gcDisplayState.h"
#include "display/gcWireframe.h"
#include "kernel/api/nox_kernel.h"
#include "platform/gcBucket_c.h"
#include "session/gcAttrib_w.h"
#include "session/gcKernelLock.h"
#include "session/gcPointerAttrib_w.h"
#include "session/gcTag.h"

namespace {
// Consecutive chords of a drawn curve turn by at most 30 degrees.
constexpr double kCurveAngle = 0.5235987755983;
}  // namespace

// The lines reach the sink through the graphics-output callbacks while RRHIDL runs, so the sink
// must outlive this call.
void gcBody_w::generateHiddenLines(gcBucket_c* sink, mgXform_c* view, mgModelPerspInfo_c* eye,
                                   suPtrArray* occluders, suPtrArray* occluderXforms) {
  gcDisplayRequest_c request(sink);
  // Needs the request above: the result depends on the current sink's quality, and the call also
  // sets the tolerance received arcs are drawn with, 0.00005 for a diagonal of 0.05.
  const double tol = gcFindToleranceForBody(this);
  // Hatched faces first, seen among the occluders when there are any.
  generateXhatchForHidLines(sink, view, 0, 0, -1, occluders, occluderXforms);
  if (gcPointerAttrib_w::surfaceCutBody_ad &&
      gcAttrib_w::getFromEntity(this, gcPointerAttrib_w::surfaceCutBody_ad)) {
    generateSurfaceCutWireframe(nullptr, sink, view, tol, eye);
    return;
  }
  const int body = gc_tagOf(this);
  if (body == 0) return;
  // Lives until return, because data passes RRHIDL its tag.
  gc_detail::gcCallList_c list;
  if (!list.makeReals({tol, 0.0, kCurveAngle})) return;
  int opts[6] = {RROPT_hidden, RROPT_model_edges, RROPT_curve_tolerance, RROPT_parallel,
                 RROPT_smooth_hidden, RROPT_smooth_marks};
  int data[6] = {0, 0, list.tag(), 0, 0, 0};
  // The two smooth options stand last, so a count of 4 leaves them out.
  int nopts = sink && sink->tangentEdges ? 6 : 4;
  if (eye) {
    // Slot 3 holds either parallel or perspective. The sink's flag lets lines coded hidden_persp
    // be drawn when their visibility arrives.
    opts[3] = RROPT_perspective;
    if (sink) sink->perspective = 1;
  }
  double matrix[16];
  gc_MakeViewMatrix(view, matrix, eye);
  int ifail = 0;
  const int transforms = 0;
  gc_kernelCall([&] { RRHIDL(&nopts, opts, data, &body, &transforms, matrix, &ifail); });
}
