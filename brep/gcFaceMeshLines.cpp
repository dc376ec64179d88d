// Mesh lines of a face: its constant-u and constant-v lines, each the pieces
// that cross the face, as wire bodies.
#include "brep/gcBody_w.h"
#include "brep/gcEdge_w.h"
#include "brep/gcFace_w.h"
#include "brep/gcSheet_w.h"
#include "geometry/gcSurface_w.h"
#include "kernel/api/nox_kernel.h"
#include "platform/suPtrArray.h"
#include "session/gcEntityList_c.h"

namespace {

// The surface's form token of a periodic direction.
constexpr int kPeriodicForm = 13701;
// More lines than this across one face is no mesh a user can see; the
// request is refused rather than worked through.
constexpr int kMaxLines = 10000;

// The line at parameter t of one family goes onto the first piece whose own
// box holds t strictly inside; a piece the scribe splits off joins pieces.
void scribeFamily(bool constantU, int count, double low, double step, int vFromCurveEnds,
                  gcEntityList_c& pieces, gcEntityList_c& edges) {
  for (int k = 1; k <= count; ++k) {
    const double t = low + k * step;
    for (int i = 0; i < pieces.count(); ++i) {
      auto* piece = static_cast<gcFace_w*>(pieces.getAt(i));
      double u[2], v[2];
      if (piece == nullptr || !piece->getUVBounds(u, v)) continue;
      const double* range = constantU ? u : v;
      if (!(range[0] < t && t < range[1])) continue;
      if (constantU) {
        piece->scribeUIsoline(t, edges, &pieces);
      } else {
        piece->scribeVIsoline(t, edges, &pieces, vFromCurveEnds);
      }
      break;
    }
  }
}

}  // namespace

int gcFace_w::makeMeshLines(int nu, int nv, suPtrArray* /*unused*/, suPtrArray* wires) {
  if (nu < 0) nu = 0;
  if (nv < 0) nv = 0;
  if (nu > kMaxLines || nv > kMaxLines) return 0;
  gcFace_w* self = this;
  gcSheet_w* sheet = gcSheet_w::makeFromBodyFace(&self, 1);
  if (sheet == nullptr) return 0;
  // The lines are scribed on copies, the u and the v family each on its
  // own, so that neither family's lines cut the other's into pieces.
  gcBody_w* forU = sheet->copy(1, 0);
  gcBody_w* forV = sheet->copy(1, 0);
  auto cleanUp = [&] {
    if (forU != nullptr) forU->destroy(0);
    if (forV != nullptr) forV->destroy(0);
    sheet->destroy(0);
  };
  gcFace_w* uFace = forU != nullptr ? forU->getFirstFace() : nullptr;
  gcFace_w* vFace = forV != nullptr ? forV->getFirstFace() : nullptr;
  gcSurface_w* surface = uFace != nullptr ? uFace->getSurface() : nullptr;
  double urange[2], vrange[2], u[2], v[2];
  int uForm = 0, vForm = 0;
  if (surface == nullptr || vFace == nullptr ||
      !surface->parameterization(urange, vrange, &uForm, &vForm, nullptr, nullptr, nullptr,
                                 nullptr) ||
      !uFace->getUVBounds(u, v)) {
    cleanUp();
    return 0;
  }
  // Across a period the lines start at the seam: two more lines spread the
  // given ones evenly round it.
  double du = (u[1] - u[0]) / (nu + 1), dv = (v[1] - v[0]) / (nv + 1);
  if (uForm == kPeriodicForm) {
    du = (u[1] - u[0]) / (nu + 2);
    nu += 2;
  }
  if (vForm == kPeriodicForm) {
    dv = (v[1] - v[0]) / (nv + 2);
    nv += 2;
  }
  gcEntityList_c edges;
  gcEntityList_c uPieces, vPieces;
  uPieces.add(uFace);
  vPieces.add(vFace);
  scribeFamily(true, nu, u[0], du, 0, uPieces, edges);
  scribeFamily(false, nv, v[0], dv, 0, vPieces, edges);
  for (int i = 0; i < edges.count(); ++i) {
    auto* edge = static_cast<gcEdge_w*>(edges.getAt(i));
    gcBody_w* wire = edge != nullptr ? edge->createEwire(0) : nullptr;
    if (wire == nullptr) continue;
    if (wires != nullptr) {
      wires->Add(wire);
    } else {
      wire->destroy(0);
    }
  }
  cleanUp();
  return 1;
}
