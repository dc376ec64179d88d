#include "display/gcGraphicsOutput.h"

#include "session/gcKernelLock.h"

namespace {

bool opensSegment(int type) {
  switch (type) {
    case GO_SEGMENT_body:
    case GO_SEGMENT_edge:
    case GO_SEGMENT_silhouette:
    case GO_SEGMENT_planar_hatch:
    case GO_SEGMENT_parametric_hatch:
    case GO_SEGMENT_face:
      return true;
    default:
      return false;
  }
}

void setCode(int* ifail, int code) {
  if (ifail) *ifail = code;
}

}  // namespace

void gc_GoSegment(const int* segtyp, const int*, const int*, const int*, const double*,
                  const int*, const int*, int* ifail) {
  gcKernelOwnerGuard_c owner;
  setCode(ifail, 0);
  if (segtyp && *segtyp == GO_SEGMENT_mangled_facet) setCode(ifail, GO_FAIL_bad_segment);
}

void gc_GoOpenSegment(const int* segtyp, const int*, const int*, const int*, const double*,
                      const int*, const int*, int* ifail) {
  gcKernelOwnerGuard_c owner;
  setCode(ifail, 0);
  if (!segtyp || !opensSegment(*segtyp)) setCode(ifail, GO_FAIL_bad_segment);
}

void gc_GoCloseSegment(const int*, const int*, const int*, const int*, const double*,
                       const int*, const int*, int* ifail) {
  gcKernelOwnerGuard_c owner;
  setCode(ifail, 0);
}

void gc_GoPixels(const int*, const int*, const int*, const double*, int* ifail) {
  gcKernelOwnerGuard_c owner;
  setCode(ifail, 0);
}

void gc_GoOpenPixels(const int*, const int*, const int*, const double*, int* ifail) {
  gcKernelOwnerGuard_c owner;
  setCode(ifail, 0);
}

void gc_GoClosePixels(const int*, const int*, const int*, const double*, int* ifail) {
  gcKernelOwnerGuard_c owner;
  setCode(ifail, 0);
}
