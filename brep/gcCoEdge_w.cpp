/*
 * Answers topology and geometry queries on a fin by asking the kernel afresh through its tag, with
 * no state kept here. The tag lookups go through finTag, whose 0 for a null fin or a kernel error
 * is passed to gc_wrap. Ends come from the edge and are then put in fin order using
 * sameDirectionAsEdge, while trimmed parameters and derivatives are turned round by the sense that
 * OUGEEF returns.
 */
#include "brep/gcCoEdge_w.h"

#include <utility>

#include "brep/gcEdge_w.h"
#include "brep/gcLoop_w.h"
#include "brep/gcVertex_w.h"
#include "geometry/gcCurve_w.h"
#include "kernel/api/nox_kernel.h"
#include "platform/mgPoint_c.h"
#include "session/gcKernelLock.h"

namespace {

// One fin query that answers a tag; 0 for a null fin or a kernel error.
template <class Call>
int finTag(int fin, Call&& call) {
  if (fin == 0) return 0;
  int out = 0;
  if (gc_kernelCall([&] { return call(fin, &out); }) != KERR_ok) return 0;
  return out;
}

}  // namespace

gcEdge_w* gcCoEdge_w::edge() const { return gc_wrap<gcEdge_w>(finTag(tag(), PK_FIN_ask_edge)); }

gcLoop_w* gcCoEdge_w::loop() const { return gc_wrap<gcLoop_w>(finTag(tag(), PK_FIN_ask_loop)); }

gcCoEdge_w* gcCoEdge_w::partner() const {
  // A fin alone on its edge is its own successor, which is reported as no partner. With three or
  // more fins this is just the next one round the edge, so the partner's partner need not be this
  // fin.
  const int next = finTag(tag(), PK_FIN_ask_next_of_edge);
  return gc_wrap<gcCoEdge_w>(next == tag() ? 0 : next);
}

gcCoEdge_w* gcCoEdge_w::next() const {
  return gc_wrap<gcCoEdge_w>(finTag(tag(), PK_FIN_ask_next_in_loop));
}

gcCoEdge_w* gcCoEdge_w::previous() const {
  return gc_wrap<gcCoEdge_w>(finTag(tag(), PK_FIN_ask_previous_in_loop));
}

// A 0 means reversed, but also a null fin or a failed query.
int gcCoEdge_w::sameDirectionAsEdge() const {
  const int fin = tag();
  if (fin == 0) return 0;
  PK_LOGICAL_t positive = 0;
  if (gc_kernelCall([&] { return PK_FIN_is_positive(fin, &positive); }) != KERR_ok) return 0;
  return positive ? 1 : 0;
}

gcVertex_w* gcCoEdge_w::startVertex() const {
  gcEdge_w* e = edge();
  gcVertex_w* first = e ? e->startVertex() : nullptr;
  if (first == nullptr) return nullptr;  // a ring edge
  return sameDirectionAsEdge() ? first : e->endVertex();
}

gcVertex_w* gcCoEdge_w::endVertex() const {
  gcEdge_w* e = edge();
  gcVertex_w* first = e ? e->startVertex() : nullptr;
  if (first == nullptr) return nullptr;
  return sameDirectionAsEdge() ? e->endVertex() : first;
}

int gcCoEdge_w::getEndPts(mgPoint_c* start, mgPoint_c* end) const {
  gcEdge_w* e = edge();
  if (e == nullptr) return -1;
  mgPoint_c a, b;
  const int n = e->getEndPts(&a, &b);
  // Only a full pair is swapped; a negative count leaves the caller's points untouched.
  if (n == 2 && !sameDirectionAsEdge()) std::swap(a, b);
  if (n >= 0) {
    if (start) *start = a;
    if (end) *end = b;
  }
  return n;
}

gcCurve_w* gcCoEdge_w::getCurve() const {
  return gc_wrap<gcCurve_w>(finTag(tag(), PK_FIN_ask_curve));
}

int gcCoEdge_w::getTrimmedCurveParams(int* type, double* start, double* end, double* startParam,
                                      double* endParam, int* sense) const {
  int fin = tag();
  if (fin == 0) return 0;
  const int want = 1;
  int curve = 0, ty = 0, s = 1, ifail = 0;
  double p1[3], p2[3], t1 = 0.0, t2 = 0.0;
  gc_kernelCall([&] { OUGEEF(&fin, &want, &curve, &ty, p1, p2, &t1, &t2, &s, &ifail); });
  if (ifail != 0) return 0;
  if (type) *type = ty;
  if (sense) *sense = s;
  // Points and parameters must swap together to stay matched. With s = 0, t1 = 0 and t2 = 5,
  // startParam is 5 and endParam is 0, so the start can exceed the end.
  const bool with = s == 1;
  for (int i = 0; i < 3; ++i) {
    if (start) start[i] = with ? p1[i] : p2[i];
    if (end) end[i] = with ? p2[i] : p1[i];
  }
  if (startParam) *startParam = with ? t1 : t2;
  if (endParam) *endParam = with ? t2 : t1;
  return 1;
}

// The caller's array must hold 3 * (nderiv + 1) doubles, the point first and derivative d at 3 *
// d. For nderiv = 2 on a reversed fin, only entries 3 to 5 change sign.
int gcCoEdge_w::evaluate(double t, double* values, int nderiv) const {
  int fin = tag();
  if (fin == 0 || values == nullptr) return 0;
  const int want = 0;
  // A failed answer leaves the curve null, so the evaluation fails too.
  int curve = 0, type = 0, sense = 1, ifail = 0;
  double p1[3], p2[3];
  gc_kernelCall(
      [&] { OUGEEF(&fin, &want, &curve, &type, p1, p2, nullptr, nullptr, &sense, &ifail); });
  int evalFail = 0;
  gc_kernelCall([&] { ENPOPC(&curve, &t, &nderiv, values, &evalFail); });
  if (evalFail != 0) return 0;
  // Reversing the parameter changes the sign of every odd derivative.
  if (sense == 0)
    for (int d = 1; d <= nderiv; d += 2)
      for (int i = 0; i < 3; ++i) values[3 * d + i] = -values[3 * d + i];
  return 1;
}
