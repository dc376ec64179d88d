// Iso-parameter curves of a face's surface scribed onto the face, which
// splits it along them (seams made explicit for exchange, mesh lines).
#include "brep/gcFace_w.h"
#include "geometry/gcCurve_w.h"
#include "kernel/api/nox_kernel.h"
#include "platform/mgPoint_c.h"
#include "session/detail/gcKernelTemp.h"
#include "session/gcEntList_w.h"
#include "session/gcEntityList_c.h"
#include "session/gcKernelLock.h"
#include "session/gcTag.h"

namespace {

// The new lists of one scribe, emptied into the caller's lists.
void handOut(int edges, int faces, gcEntityList_c& newEdges, gcEntityList_c* newFaces) {
  if (edges != 0) newEdges.catenate(gc_wrap<gcEntList_w>(edges));
  if (newFaces && faces != 0) newFaces->catenate(gc_wrap<gcEntList_w>(faces));
}

int listCount(int list) {
  if (list == 0) return 0;
  int n = 0, ifail = KERR_ok;
  gc_kernelCall([&] { COLIST(&list, &n, &ifail); });
  return ifail == KERR_ok ? n : 0;
}

bool surfacePoint(int surface, double u, double v, mgPoint_c* p) {
  double values[3];
  const int zero = 0;
  int ifail = KERR_ok;
  gc_kernelCall([&] { ENPOPS(&surface, &u, &v, &zero, &zero, &zero, values, nullptr, &ifail); });
  if (ifail != KERR_ok) return false;
  *p = mgPoint_c(values[0], values[1], values[2]);
  return true;
}

// The face's parameter box (u low, u high, v low, v high) and its surface.
bool faceBox(int face, double box[4], int* surface) {
  if (face == 0) return false;
  gcSurface_w* s = gc_wrap<gcFace_w>(face)->getSurface();
  if (!s) return false;
  int ifail = KERR_ok;
  gc_kernelCall([&] { ENPBEN(&face, box, &ifail); });
  *surface = gc_tagOf(s);
  return ifail == KERR_ok;
}

bool isoline(int surface, int token, double value, gc_detail::KernelTemp* curve) {
  int ifail = KERR_ok;
  gc_kernelCall([&] { CRCPCU(&surface, &token, &value, curve->out(), &ifail); });
  return ifail == KERR_ok && curve->get() != 0;
}

// One scribe of the curve from a to b; on success the curve is the face's
// body's and the new entities are handed out.
bool scribe(int face, gc_detail::KernelTemp& curve, const mgPoint_c& a, const mgPoint_c& b,
            gcEntityList_c& newEdges, gcEntityList_c* newFaces, int* edgeCount) {
  gc_detail::KernelTemp edges, faces;
  int c = curve.get(), nfaces = 0, ifail = KERR_ok;
  gc_kernelCall(
      [&] { SCRIBE(&face, &c, a.data(), b.data(), edges.out(), faces.out(), &nfaces, &ifail); });
  if (ifail != KERR_ok) return false;
  curve.release();
  *edgeCount = listCount(edges.get());
  handOut(edges.get(), faces.get(), newEdges, newFaces);
  return true;
}

}  // namespace

int gcFace_w::scribeUIsoline(double u, gcEntityList_c& newEdges, gcEntityList_c* newFaces) {
  double box[4];
  int surface = 0;
  const int face = tag();
  if (!faceBox(face, box, &surface)) return 0;
  gc_detail::KernelTemp curve;
  if (!isoline(surface, TOKEN_ISO_const_u, u, &curve)) return 0;
  // Ends a little beyond the face's v range, so that the piece runs right
  // across the face and cuts it through.
  mgPoint_c a, b;
  if (!surfacePoint(surface, u, box[2] - 1.1e-8, &a) ||
      !surfacePoint(surface, u, box[3] + 1.1e-8, &b))
    return 0;
  int made = 0;
  if (!scribe(face, curve, a, b, newEdges, newFaces, &made)) {
    // The overshoot lay off the face: all of the iso-curve instead.
    gc_wrap<gcCurve_w>(curve.get())->getEndPts(&a, &b);
    if (!scribe(face, curve, a, b, newEdges, newFaces, &made)) return 0;
  }
  return made > 0 ? 1 : 0;
}

int gcFace_w::scribeVIsoline(double v, gcEntityList_c& newEdges, gcEntityList_c* newFaces,
                             int useCurveEnds) {
  double box[4];
  int surface = 0;
  const int face = tag();
  if (!faceBox(face, box, &surface)) return 1;
  gc_detail::KernelTemp curve;
  if (!isoline(surface, TOKEN_ISO_const_v, v, &curve)) return 1;
  mgPoint_c a, b;
  if (useCurveEnds) {
    gc_wrap<gcCurve_w>(curve.get())->getEndPts(&a, &b);
  } else if (!surfacePoint(surface, box[0], v, &a) || !surfacePoint(surface, box[1], v, &b)) {
    return 1;
  }
  int made = 0;
  scribe(face, curve, a, b, newEdges, newFaces, &made);
  return 1;
}

namespace {

// The iso-curve at parameter 0 across the face's box (dir 0: constant u),
// scribed between the surface points at the box's ends.
void scribeSeam(int face, int dir) {
  double box[4];
  int surface = 0;
  if (!faceBox(face, box, &surface)) return;
  gc_detail::KernelTemp curve;
  if (!isoline(surface, dir == 0 ? TOKEN_ISO_const_u : TOKEN_ISO_const_v, 0.0, &curve)) return;
  mgPoint_c a, b;
  const bool ends = dir == 0 ? surfacePoint(surface, 0.0, box[2], &a) &&
                                   surfacePoint(surface, 0.0, box[3], &b)
                             : surfacePoint(surface, box[0], 0.0, &a) &&
                                   surfacePoint(surface, box[1], 0.0, &b);
  if (!ends) return;
  gcEntityList_c edges;
  int made = 0;
  scribe(face, curve, a, b, edges, nullptr, &made);
}

}  // namespace

int gcFace_w::scribeUSeam() {
  scribeSeam(tag(), 0);
  return 1;
}

int gcFace_w::scribeVSeam() {
  scribeSeam(tag(), 1);
  return 1;
}
