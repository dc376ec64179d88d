// A B-surface's control net as getControlNet hands it out (arrays of its
// own), freed with the scope, and a knot inserted into a surface in place.
#pragma once

#include "geometry/gcBsurface_w.h"
#include "kernel/api/nox_kernel.h"
#include "platform/mgPoint_c.h"
#include "session/gcKernelLock.h"
#include "session/gcTag.h"

namespace gc_detail {

struct ControlNet {
  int dim = 3, orderU = 0, orderV = 0, nU = 0, nV = 0;
  int periodic[2] = {0, 0};
  double* knotsU = nullptr;
  double* knotsV = nullptr;
  mgPoint_c** rows = nullptr;
  double** weightRows = nullptr;

  ControlNet() = default;
  ControlNet(const ControlNet&) = delete;
  ControlNet& operator=(const ControlNet&) = delete;
  ~ControlNet() {
    delete[] knotsU;
    delete[] knotsV;
    for (int j = 0; rows && j < nV; ++j) delete[] rows[j];
    for (int j = 0; weightRows && j < nV; ++j) delete[] weightRows[j];
    delete[] rows;
    delete[] weightRows;
  }

  // A query of the whole net that fills this one.
  gcControlNetQuery_c query() {
    gcControlNetQuery_c q;
    q.dim = &dim;
    q.orderU = &orderU;
    q.orderV = &orderV;
    q.nU = &nU;
    q.nV = &nV;
    q.periodic = periodic;
    q.knotsU = &knotsU;
    q.knotsV = &knotsV;
    q.rows = &rows;
    q.weightRows = &weightRows;
    return q;
  }

  int knotCountU() const { return periodic[0] ? nU + 1 : nU + orderU; }
  int knotCountV() const { return periodic[1] ? nV + 1 : nV + orderV; }

  // The net to make a surface from; the arrays stay this net's.
  gcBsurfaceNet_c view() const {
    gcBsurfaceNet_c n;
    n.dim = dim;
    n.orderU = orderU;
    n.orderV = orderV;
    n.nU = nU;
    n.nV = nV;
    n.rows = rows;
    n.weightRows = weightRows;
    n.knotsU = knotsU;
    n.knotsV = knotsV;
    n.periodic[0] = periodic[0];
    n.periodic[1] = periodic[1];
    n.freeInputs = 0;
    return n;
  }

  // The surface of the net; the arrays stay this net's.
  gcSurface_w* make() const { return gc_makeBsurfaceFromNet(view()); }
};

// A knot at value in the surface's u or v knots (token TOKEN_KNOT_surf_u or
// _v), the surface changed in place (ADPAPE); false when the kernel refuses.
inline bool insertSurfaceKnot(int surfaceTag, double value, int token) {
  int ifail = KERR_ok;
  gc_kernelCall([&] { ADPAPE(&surfaceTag, &value, &token, &ifail); });
  return ifail == KERR_ok;
}

}  // namespace gc_detail
