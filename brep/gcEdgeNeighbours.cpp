// Edges related to an edge: planes and faces it lies across, the edges that
// continue it tangentially, and how another edge overlaps it.
#include <cmath>
#include <cstdint>

#include "brep/gcBody_w.h"
#include "brep/gcCoEdge_w.h"
#include "brep/gcEdge_w.h"
#include "brep/gcFace_w.h"
#include "brep/gcVertex_w.h"
#include "geometry/gcSurface_w.h"
#include "platform/mgPlane_c.h"
#include "platform/mgPoint_c.h"
#include "platform/mgUnitVector_c.h"
#include "platform/mgXform_c.h"
#include "platform/suPtrArray.h"
#include "session/gcEntityList_c.h"
#include "session/gcSession.h"

namespace {

// Bounds both distances along a unit normal and dot products of unit vectors, so it stands for a
// length in some tests and for an angle in others.
constexpr double kFlat = 1e-8;
constexpr double kMatchTol = 1e-6;

// The edge's unit tangent at the vertex in the edge's direction; false when
// the vertex is neither end.
bool dirAtVertex(const gcEdge_w* e, gcVertex_w* v, mgVector_c* d) {
  mgUnitVector_c t(0.0, 0.0, 0.0);
  if (!e->dirAtEndPt(v, &t, 0)) return false;
  *d = t;
  return true;
}

}  // namespace

// Takes the edge's furthest points along the normal and against it; if their heights differ by
// less than kFlat, the whole edge lies at one height, curved or not. Heights of 3 and 3 give a
// distance of 3, heights of 3 and 5 give 0. The distance is signed, positive on the normal's side,
// and is not written on failure.
int gcEdge_w::isParallelToPlane(const mgPlane_c& plane, double* distance) const {
  const mgUnitVector_c n = plane.getNormal();
  const mgUnitVector_c minus = -n;
  const mgPoint_c a = getExtremePoint(&n, nullptr, nullptr);
  const mgPoint_c b = getExtremePoint(&minus, nullptr, nullptr);
  if (std::fabs((a - b) % n) >= kFlat) return 0;
  if (distance) *distance = (a - plane.getRoot()) % n;
  return 1;
}

int gcEdge_w::isOnPlane(const mgPlane_c& plane) const {
  double d = 1.0;
  return isParallelToPlane(plane, &d) && std::fabs(d) < kFlat ? 1 : 0;
}

int gcEdge_w::isEdgePlanar(const mgUnitVector_c& direction, mgUnitVector_c* normal) const {
  gcFace_w* faces[2] = {nullptr, nullptr};
  int n = 0;
  getTwoAdjacentFaces(faces, &n);
  for (int i = 0; i < n && i < 2; ++i) {
    if (!faces[i]->isPlanar()) continue;
    const mgUnitVector_c nf(faces[i]->normal());
    // Written before the test, so after a return of 0 it may hold the normal of a planar face that
    // did not qualify. A match means the direction lies in the face's plane.
    if (normal) *normal = nf;
    if (std::fabs(direction % nf) < kFlat) return 1;
  }
  return 0;
}

int gcEdge_w::isEdgeFaceBoundIn2D(const mgXform_c* view, gcFace_w** face, gcSurface_w** surface,
                                  int* flag) const {
  if (!view) return 0;
  // The viewing direction is the third column of the matrix. The first adjacent face whose surface
  // passes the test decides the outputs.
  const mgUnitVector_c dir(view->getMatrixElement(0, 2), view->getMatrixElement(1, 2),
                           view->getMatrixElement(2, 2));
  gcFace_w* faces[2] = {nullptr, nullptr};
  int n = 0;
  getTwoAdjacentFaces(faces, &n);
  for (int i = 0; i < n && i < 2; ++i) {
    gcSurface_w* s = faces[i]->getSurface();
    if (s && s->isCylindricalInDir(dir, flag != nullptr ? 1 : 0, flag)) {
      if (surface) *surface = s;
      if (face) *face = faces[i];
      return 1;
    }
  }
  return 0;
}

gcEdge_w* gcEdge_w::findParallelEdgeAcrossFace(gcFace_w* face) const {
  if (!face || !isLinear()) return nullptr;
  mgUnitVector_c t(0.0, 0.0, 0.0);
  if (!getMidData(nullptr, &t, nullptr)) return nullptr;
  gcEntityList_c found;
  face->findAllParallelEdges(t, &found);
  // Only the first two edges found are looked at, and this edge must be one of them; the other is
  // then the answer.
  if (found.count() < 2) return nullptr;
  gcTopEnt_w* a = found.getAt(0);
  gcTopEnt_w* b = found.getAt(1);
  if (a == this) return static_cast<gcEdge_w*>(b);
  if (b == this) return static_cast<gcEdge_w*>(a);
  return nullptr;
}

// Directions are the edges' own (not their curves'), so an edge that runs
// against its curve is judged at the right end with the right sign.
int gc_tangentEdgesAtVertex(gcEntityList_c* fins, gcVertex_w* vertex, gcEdge_w* edge,
                            gcEntityList_c* result) {
  if (!fins || !vertex || !edge || !result) return 0;
  gcCoEdge_w* own = nullptr;
  for (int i = 0; i < fins->count() && !own; ++i) {
    gcCoEdge_w* f = static_cast<gcCoEdge_w*>(fins->getAt(i));
    if (f && f->edge() == edge) own = f;
  }
  if (!own) return 0;
  mgVector_c d1;
  if (!dirAtVertex(edge, vertex, &d1)) return 0;
  // After this step d1 points against the fin, whichever way the fin runs along its edge; d2 is
  // treated alike below.
  if (own->sameDirectionAsEdge()) d1 = -d1;
  int added = 0;
  for (int i = 0; i < fins->count(); ++i) {
    gcCoEdge_w* f = static_cast<gcCoEdge_w*>(fins->getAt(i));
    if (!f || f == own) continue;
    gcEdge_w* e = f->edge();
    mgVector_c d2;
    if (!e || !dirAtVertex(e, vertex, &d2)) continue;
    if (f->sameDirectionAsEdge()) d2 = -d2;
    // For fins that all leave, or all arrive at, the vertex, a smooth continuation means opposite
    // directions. Two edges in line give (-1, 0, 0) and (1, 0, 0), a product of -1 and a sum of 0;
    // a right angle gives 1. The bound allows a deviation of about 1.4e-4 radians.
    if (std::fabs(d1 % d2 + 1.0) < kFlat) {
      result->add(e);
      ++added;
    }
  }
  return added;
}

int gcEdge_w::getTangentlyIncidentEdges(gcEntityList_c* result, const gcEdge_w* previous,
                                        const gcVertex_w* skipA, const gcVertex_w* skipB) const {
  if (!result) return 0;
  gcVertex_w* first = startVertex();
  if (!first) return 0;
  gcVertex_w* second = endVertex();
  const gcVertex_w* prevA = previous ? previous->startVertex() : nullptr;
  const gcVertex_w* prevB = previous ? previous->endVertex() : nullptr;
  int sum = 0;
  for (gcVertex_w* v : {first, second}) {
    // A closed edge has the same vertex at both ends; visiting it twice would list its neighbours
    // twice.
    if (!v || (v == second && second == first)) continue;
    // Vertices of the previous edge and the two skipped ones are passed over, which keeps a walk
    // from turning back the way it came.
    if (v == skipA || v == skipB || v == prevA || v == prevB) continue;
    gcEntityList_c fins;
    v->getCoEdges(&fins);
    sum += gc_tangentEdgesAtVertex(&fins, v, const_cast<gcEdge_w*>(this), result);
  }
  return sum;
}

// Counts the edges it adds, so callers can rely on the result as well as
// on the chain.
int gcEdge_w::getAllEdgesAlongTangency(gcEntityList_c* chain, const gcEdge_w* first,
                                       const gcVertex_w* skipA, const gcVertex_w* skipB) const {
  if (!chain) return 0;
  gcEntityList_c next;
  getTangentlyIncidentEdges(&next, first, skipA, skipB);
  const gcEdge_w* root = first ? first : this;
  int added = 0;
  for (int i = 0; i < next.count(); ++i) {
    gcEdge_w* e = static_cast<gcEdge_w*>(next.getAt(i));
    if (e == root || e == this || chain->hasEntity(e)) continue;
    // Added before the recursion, so that the hasEntity test stops the walk on a closed loop. The
    // starting edge itself is not added. For smooth edges A, B, C in a row, a call on A adds B,
    // then C from B's far end, and returns 2.
    chain->add(e);
    ++added;
    added += e->getAllEdgesAlongTangency(chain, root, startVertex(), endVertex());
  }
  return added;
}

// Returns 1 for the same ends in either order, 2 when one edge lies within the other, 3 for a
// partial overlap and 0 otherwise. For this edge from 0 to 4 on a line, 0 to 4 gives 1, 1 to 3
// gives 2, 3 to 6 gives 3, and 4 to 6, which only touches, gives 0.
int gcEdge_w::isMatched(gcEdge_w* other) const {
  if (!other || !tag()) return 0;
  mgPoint_c es, ee, os, oe;
  if (getEndPts(&es, &ee) < 0 || other->getEndPts(&os, &oe) < 0) return 0;
  const bool g = isPointOn(os, kMatchTol) != 0;
  const bool h = isPointOn(oe, kMatchTol) != 0;
  if (g && h) {
    mgPoint_c om;
    // Shared ends are not enough: an arc and its chord have both in common, and only the midpoint
    // tells them apart.
    if (!other->getMidData(&om, nullptr, nullptr) || !isPointOn(om, kMatchTol)) return 0;
    return ((es == os && ee == oe) || (es == oe && ee == os)) ? 1 : 2;
  }
  const bool m = other->isPointOn(es, kMatchTol) != 0;
  const bool l = other->isPointOn(ee, kMatchTol) != 0;
  if (m && l) {
    mgPoint_c em;
    return getMidData(&em, nullptr, nullptr) && other->isPointOn(em, kMatchTol) ? 2 : 0;
  }
  if (!m && !l) return 0;
  if (!g && !h) return 0;
  // One end of each edge lies on the other here, and p and q bound the supposed overlap. Equal
  // points mean the edges merely meet.
  const mgPoint_c p = m ? es : ee;
  const mgPoint_c q = g ? os : oe;
  if (p == q) return 0;
  mgPoint_c c;
  // The middle of the chord from p to q need not lie on a curved edge, so it is first brought onto
  // the other edge and then tested against this one.
  if (!other->closestPointOn(p + (q - p) * 0.5, &c, nullptr, nullptr, nullptr)) return 0;
  return isPointOn(c, kMatchTol) ? 3 : 0;
}

void gcEdge_w::getMatchedEdges(gcBody_w* body, suPtrArray& these, suPtrArray& others,
                               suPtrArray& codes) const {
  if (!body) return;
  int n = 0;
  gcEdge_w** edges = nullptr;
  body->getEdges(&n, &edges);
  for (int i = 0; i < n; ++i) {
    const int code = isMatched(edges[i]);
    if (code == 0) continue;
    // The three arrays grow together, so one index gives an edge pair and its code. The code is an
    // integer stored in a pointer slot and must be cast back, not dereferenced.
    these.SetAtGrow(these.GetSize(), const_cast<gcEdge_w*>(this));
    others.SetAtGrow(others.GetSize(), edges[i]);
    codes.SetAtGrow(codes.GetSize(), reinterpret_cast<void*>(static_cast<std::intptr_t>(code)));
  }
  gc_MemoryFree(edges);
}
