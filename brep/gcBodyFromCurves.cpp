#include "brep/gcBodyFromCurves.h"

#include <vector>

#include "brep/gcBody_w.h"
#include "brep/gcEdge_w.h"
#include "brep/gcFace_w.h"
#include "brep/detail/gcParam18Scope.h"
#include "geometry/detail/gcKernelTemp.h"
#include "geometry/gcCurveChain.h"
#include "geometry/gcCurve_w.h"
#include "geometry/gcTransf.h"
#include "kernel/api/nox_kernel.h"
#include "platform/CDWordArray.h"
#include "platform/mgPoint_c.h"
#include "session/gcArrayKeeper_c.h"
#include "session/gcEntityArray_c.h"
#include "session/gcEntityList_c.h"
#include "session/gcEnt_w.h"
#include "session/gcKernelLock.h"
#include "session/gcTag.h"

namespace {

// The join of several curves into one B-curve keeps them within this.
constexpr double kJoinTol = 1e-6;
// Edges of other kinds become B-curves fitted within 1.0 x 1e-5.
constexpr double kFitTol = 1.0;

// Scribes a copy of the curve (of a trimmed curve's base) between the
// curve's ends onto the body; the new edge, or null on failure.
gcEdge_w* scribeCopy(int body, gcCurve_w* curve, bool param18) {
  mgPoint_c start, end;
  curve->getEndPts(&start, &end);
  int geometry = gc_tagOf(curve);
  if (curve->identity() == gcEnt_w::trimmedType()) geometry = gc_detail::trimmedBase(geometry);
  gc_detail::KernelTemp copy;
  int ifail = KERR_ok;
  gc_kernelCall([&] { COPYEN(&geometry, copy.out(), &ifail); });
  if (ifail != KERR_ok || copy.get() == 0) return nullptr;
  gc_detail::Param18Scope scope(param18);
  if (!scope.ok()) return nullptr;
  gc_detail::KernelTemp edges, faces;
  int nfaces = 0, curveTag = copy.get();
  gc_kernelCall([&] {
    SCRIBE(&body, &curveTag, start.data(), end.data(), edges.out(), faces.out(), &nfaces, &ifail);
  });
  if (ifail != KERR_ok) return nullptr;
  copy.release();  // the edge's geometry now
  int edge = 0, n = 0;
  const int first = 1, one = 1;
  gc_kernelCall([&] { COLIST(edges.out(), &n, &ifail); });
  if (ifail == KERR_ok && n > 0) gc_kernelCall([&] { GTTGLI(edges.out(), &first, &one, &edge, &ifail); });
  return ifail == KERR_ok ? gc_wrap<gcEdge_w>(edge) : nullptr;
}

bool sameEnds(const mgPoint_c& a0, const mgPoint_c& a1, const mgPoint_c& b0,
              const mgPoint_c& b1) {
  return (a0 == b0 && a1 == b1) || (a0 == b1 && a1 == b0);
}

// The body's edges in the order of the curves: for each curve the first
// edge not yet taken with the curve's ends (either way round) that holds
// the curve's middle point.
void orderEdges(gcBody_w* body, int n, gcCurve_w** curves, gcEntityList_c* out) {
  int count = 0;
  gcEdge_w** edges = nullptr;
  body->getEdges(&count, &edges);
  gcArrayKeeper_c keep;
  keep.keep(edges);
  if (count == 0) return;
  if (count == 1) {
    out->add(edges[0]);
    return;
  }
  struct Record {
    mgPoint_c start, end;
    gcEdge_w* edge;
  };
  std::vector<Record> records;
  for (int i = 0; i < count; ++i) {
    Record r{mgPoint_c(), mgPoint_c(), edges[i]};
    edges[i]->getEndPts(&r.start, &r.end);
    records.push_back(r);
  }
  for (int c = 0; c < n; ++c) {
    mgPoint_c s, e, mid;
    curves[c]->getEndPts(&s, &e);
    double range[2] = {0.0, 0.0};
    curves[c]->getEndParams(range, nullptr);
    if (!curves[c]->getParamPnt((range[0] + range[1]) / 2.0, &mid, nullptr, nullptr, nullptr))
      continue;
    for (Record& r : records) {
      if (!r.edge || !sameEnds(r.start, r.end, s, e) || !r.edge->isPointOn(mid, 0.0)) continue;
      out->add(r.edge);
      r.edge = nullptr;
      break;
    }
  }
}

// The curve an edge gives the wire, new and the caller's; null for an edge
// without a curve.
gcCurve_w* curveOfEdge(gcEdge_w* edge, int allBsplines, int keepEllipses) {
  gcCurve_w* own = edge->getCurve();
  if (!own) return nullptr;
  const int kind = own->identity();
  gcCurve_w* made = nullptr;
  if (kind == gcEnt_w::splineCurveType()) {
    mgPoint_c c0, c1, e0, e1;
    own->getEndPts(&c0, &c1);
    edge->getEndPts(&e0, &e1);
    made = sameEnds(c0, c1, e0, e1) ? own->copy() : edge->makeTrimmedCurve();
  } else if (!allBsplines &&
             (kind == gcEnt_w::lineType() || kind == gcEnt_w::circleType() ||
              (kind == gcEnt_w::ellipseType() && keepEllipses))) {
    made = edge->makeTrimmedCurve();
  } else {
    gcCurve_w* trimmed = edge->makeTrimmedCurve();
    if (!trimmed) return nullptr;
    made = trimmed->makeBsplineCurve(kFitTol, 0, 1, 1, 0, 0);
    if (made != trimmed) trimmed->destroy();
  }
  // The wire takes copies: the edge's own geometry stays the edge's.
  if (made && made == own) made = own->copy();
  return made;
}

}  // namespace

gcBody_w* gc_makeBodyFromCurves(int n, gcCurve_w** curves, int joinAsOne, CDWordArray* ids,
                                gcEdge_w** firstEdge, int setParam18,
                                gcEntityList_c* orderedEdges) {
  if (firstEdge) *firstEdge = nullptr;
  if (n <= 0 || !curves) return nullptr;
  for (int i = 0; i < n; ++i)
    if (!curves[i]) return nullptr;
  gcBody_w* body = nullptr;
  int ifail = KERR_ok;
  gc_makeMinimumBody(&body, nullptr, &ifail);
  if (ifail != KERR_ok || !body) return nullptr;

  // The join replaces the entries of its array by their B-curve forms and
  // deletes what it replaces: it works on copies, which go again afterwards.
  std::vector<gcCurve_w*> scribed(curves, curves + n);
  gcCurve_w* joined = nullptr;
  std::vector<gcCurve_w*> forms;
  if (joinAsOne && n > 1) {
    for (int i = 0; i < n; ++i) forms.push_back(curves[i]->copy());
    bool copied = true;
    for (gcCurve_w* f : forms) copied = copied && f != nullptr;
    if (copied) joined = gc_joinCurvesToBcurve(n, forms.data(), kJoinTol, 0, 0, nullptr, nullptr);
    if (joined) scribed.assign(1, joined);
  }
  gcEdge_w* first = nullptr;
  bool failed = false;
  for (std::size_t i = 0; i < scribed.size() && !failed; ++i) {
    gcEdge_w* edge = scribeCopy(gc_tagOf(body), scribed[i], setParam18 != 0);
    if (!edge) {
      failed = true;
      break;
    }
    const int at = static_cast<int>(i);
    if (ids && at < ids->GetSize()) edge->assignId(ids->GetAt(at));
    if (i == 0) first = edge;
  }
  for (gcCurve_w* f : forms)
    if (f && f != joined) f->destroy();
  if (joined) joined->destroy();
  if (failed) {
    body->destroy(0);
    return nullptr;
  }
  if (firstEdge) *firstEdge = first;
  if (orderedEdges) orderEdges(body, n, curves, orderedEdges);
  return body;
}

gcBody_w* gc_makeBodyFromEdges(int n, gcEdge_w** edges, int allBsplines, int joinAsOne,
                               CDWordArray* ids, int keepEllipses) {
  if (n <= 0 || !edges) return nullptr;
  std::vector<gcCurve_w*> curves;
  for (int i = 0; i < n; ++i) {
    if (!edges[i]) continue;
    if (gcCurve_w* c = curveOfEdge(edges[i], allBsplines, keepEllipses)) curves.push_back(c);
  }
  gcBody_w* body = curves.empty()
                       ? nullptr
                       : gc_makeBodyFromCurves(static_cast<int>(curves.size()), curves.data(),
                                               joinAsOne, ids, nullptr, 0, nullptr);
  for (gcCurve_w* c : curves) c->destroy();
  // A closed planar chain's face already has its plane from the scribe.
  return body;
}

int gc_getOrderedEdges(gcFace_w* face, gcEdge_w*** edges) {
  const int f = gc_tagOf(face);
  if (f == 0 || !edges) return 0;
  gcEntityArray_c loops, fins;
  int nloops = 0, nfins = 0;
  if (gc_kernelCall([&] { return PK_FACE_ask_loops(f, &nloops, loops.address()); }) != KERR_ok ||
      nloops == 0)
    return 0;
  const int loop = loops.array[0];
  if (gc_kernelCall([&] { return PK_LOOP_ask_fins(loop, &nfins, fins.address()); }) != KERR_ok)
    return 0;
  gcEdge_w** out = new gcEdge_w*[static_cast<std::size_t>(nfins > 0 ? nfins : 1)];
  for (int i = 0; i < nfins; ++i) {
    int edge = 0;
    const int fin = fins.array[i];
    gc_kernelCall([&] { return PK_FIN_ask_edge(fin, &edge); });
    out[i] = gc_wrap<gcEdge_w>(edge);
  }
  *edges = out;
  return nfins;
}

mgXform_c gc_getXform(int transform) {
  mgXform_c x;
  gc_readTransf(transform, &x);
  return x;
}
