// One surface in place of a strip of adjacent B-surfaces: lofted through
// their joined iso-curves at the knots of the loft direction, then fitted
// onto the strip's outer boundaries.
#include <cmath>
#include <vector>

#include "brep/gcFace_w.h"
#include "geometry/detail/gcKernelTemp.h"
#include "geometry/gcBcurveMatch.h"
#include "geometry/gcBcurveSmooth.h"
#include "geometry/gcBcurveToolkit.h"
#include "geometry/gcBsurface_w.h"
#include "geometry/gcCurveChain.h"
#include "geometry/gcLoftLists.h"
#include "geometry/gcLoftSurfaces.h"
#include "kernel/api/nox_kernel.h"
#include "platform/suObList.h"
#include "session/detail/gcListCalls.h"
#include "session/gcKernelLock.h"
#include "session/gcTag.h"

namespace {

// An end direction no longer than this is treated as not given.
constexpr double kNoDirection = 1e-6;
// Iso-curve ends this close to a corner start there.
constexpr double kAtCorner = 1e-6;
// Pieces of a section meet within this.
constexpr double kJoin = 1e-6;
// The face-tangent lengths of a re-loft run to the neighbouring section
// with a wider face tolerance than a loft's own.
constexpr double kFaceScale = 50.0;

// A null dirs means no direction at either end; otherwise it must hold two vectors, the start's
// and then the end's.
bool counts(const mgVector_c* dirs, int end) {
  return dirs && dirs[end].length() > kNoDirection;
}
bool hasFaces(const suObList* f) { return f && f->GetCount() > 0; }

int realList(const std::vector<double>& v) {
  return gc_detail::listOfReals(static_cast<int>(v.size()), v.data());
}

// The curves this scope holds, deleted with it.
struct Curves {
  // A slot is nulled, or the list emptied, when a curve passes out of this scope's ownership, so
  // entries may be null.
  std::vector<gcCurve_w*> all;
  ~Curves() {
    for (gcCurve_w* c : all)
      if (c) c->destroy();
  }
};

// The section of the strip at loft parameter t: the iso-curves of every
// surface there as B-curves, joined into one when there are several. Null
// when one is missing or the join fails.
gcCurve_w* sectionAt(int m, gcSurface_w** surfaces, int loftDir, double t, bool smoothJoints) {
  Curves pieces;
  for (int i = 0; i < m; ++i) {
    gcCurve_w* iso = surfaces[i]->getConstantParamCurve(loftDir, t);
    if (!iso) return nullptr;
    gcCurve_w* b = iso->makeBsplineCurve(1.0, 0, 0, 0, 0, 1);
    // The conversion may hand back iso itself. It is destroyed only when b is a different curve,
    // or the list would hold a deleted one.
    if (b && b != iso) iso->destroy();
    else if (!b) {
      iso->destroy();
      return nullptr;
    }
    pieces.all.push_back(b);
  }
  // One piece needs no join. The list is emptied before the return so that its destructor does not
  // delete the curve handed out.
  if (m == 1) {
    gcCurve_w* only = pieces.all[0];
    pieces.all.clear();
    return only;
  }
  gcCurve_w* joined = gc_joinCurvesToBcurve(m, pieces.all.data(), kJoin, 1, 0, nullptr, nullptr);
  if (!joined) return nullptr;
  // The join may return one of its inputs. Nulling that slot leaves the result alive while the
  // other pieces are deleted with the scope.
  for (gcCurve_w*& p : pieces.all)
    if (p == joined) p = nullptr;
  // When smoothing gives null or the same curve, the joined curve itself becomes the section.
  gcCurve_w* smooth = gc_smoothBcurveC0Knots(joined, 0, 4, 0.05, smoothJoints ? 1 : 0);
  if (smooth && smooth != joined) {
    joined->destroy();
    return smooth;
  }
  return joined;
}

}  // namespace

// Returns this surface when a side curve cannot be had, else whatever the deformation returns,
// which may be another surface or null. This surface is not destroyed here, so the caller compares
// pointers and disposes of the one it drops.
gcSurface_w* gcBsurface_w::matchOuterBoundaries(int inV, gcSurface_w* first, gcSurface_w* last) {
  gcSurface_w* self = this;
  if (!first || !last) return self;
  mgPoint_c c[4];
  getCornerPoints(&c[0], &c[1], &c[2], &c[3]);
  // The sides run in the loft direction, the other parameter held at an end.
  const int dir = inV ? 0 : 1;
  // Finds the edge of s that lies on the strip's outside. With a range of 0 to 1 the first surface
  // is tried at 0 and then at 1, the last one at 1 and then at 0. The first try is kept only if
  // its start point is at a corner of this surface; the second is returned untested.
  auto side = [&](gcSurface_w* s, bool low) -> gcCurve_w* {
    double ur[2], vr[2];
    if (!s->parameterization(ur, vr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr))
      return nullptr;
    // With inV the side runs along v and holds u fixed, so the ends come from the u range, and the
    // other way round.
    const double* r = inV ? ur : vr;
    for (int attempt = 0; attempt < 2; ++attempt) {
      const bool atLow = attempt == 0 ? low : !low;
      gcCurve_w* iso = s->getConstantParamCurve(dir, atLow ? r[0] : r[1]);
      if (!iso) return nullptr;
      mgPoint_c a, b;
      iso->getEndPts(&a, &b);
      bool atCorner = false;
      for (const mgPoint_c& q : c) atCorner = atCorner || a.distance(q) <= kAtCorner;
      if (atCorner || attempt == 1) return iso;
      iso->destroy();
    }
    return nullptr;
  };
  gcCurve_w* a = side(first, true);
  if (!a) return self;
  gcCurve_w* b = side(last, false);
  if (!b) {
    a->destroy();
    return self;
  }
  gcSurface_w* result = deformToBoundaryCurves(a, b, 1, nullptr);
  a->destroy();
  b->destroy();
  return result;
}

gcSurface_w* gc_reloftBsurfaces(int m, gcSurface_w** surfaces, int inV, int fitSides,
                                gcFace_w* faces[2], mgVector_c* directions, suObList* startFaces,
                                suObList* endFaces) {
  if (m < 1 || !surfaces) return nullptr;
  // Checked for the whole strip before any work, because the first surface is cast to a B-surface
  // and its knots are read below.
  for (int i = 0; i < m; ++i)
    if (!surfaces[i] || surfaces[i]->identity() != gcEnt_w::splineSurfType()) return nullptr;
  auto* s0 = static_cast<gcBsurface_w*>(surfaces[0]);
  int nu = 0, nv = 0, orderU = 0, orderV = 0, periodic[2] = {0, 0};
  double* ku = nullptr;
  double* kv = nullptr;
  // Only the first surface's knots are read, which relies on the strip sharing them in the loft
  // direction. The two arrays are copied and then deleted here.
  s0->getKnotData(&nu, &nv, &ku, &kv, periodic, &orderU, &orderV);
  const std::vector<double> loftKnots = inV ? std::vector<double>(kv, kv + nv)
                                            : std::vector<double>(ku, ku + nu);
  const std::vector<double> otherKnots = inV ? std::vector<double>(ku, ku + nu)
                                             : std::vector<double>(kv, kv + nv);
  delete[] ku;
  delete[] kv;
  const int order = inV ? orderV : orderU;
  const bool closed = (inV ? periodic[1] : periodic[0]) != 0;
  double* dk = nullptr;
  // Repeated knots fall together: 0, 0, 0, 1, 2, 2, 2 gives k = 0, 1, 2, and so three candidate
  // sections.
  const int d = gc_getDistinctKnots(static_cast<int>(loftKnots.size()), loftKnots.data(), &dk,
                                    nullptr);
  const std::vector<double> k(dk, dk + std::max(d, 0));
  delete[] dk;
  if (d < 2 || otherKnots.empty()) return nullptr;
  const int loftDir = inV ? 1 : 0;

  // Ends where the strip closes to a point.
  mgPoint_c apexAt[2];
  bool apex[2] = {false, false};
  for (int end = 0; end < 2; ++end) {
    const double t = end == 0 ? k.front() : k.back();
    // A missing iso-curve at an end is taken to mean that the surface has shrunk to a point there.
    // Only the first surface is asked.
    gcCurve_w* iso = s0->getConstantParamCurve(loftDir, t);
    if (iso) {
      iso->destroy();
      continue;
    }
    apex[end] = true;
    // At a degenerate end the other parameter does not change the point, so its last knot serves
    // as well as any.
    const double other = otherKnots.back();
    s0->evaluatePoint(inV ? other : t, inV ? t : other, &apexAt[end]);
  }

  Curves sections;
  // An apex end has no section of its own. With d = 5 and both ends apexes, sections are made at
  // k[1] to k[3], while the parameter list still holds all five knots.
  const int from = apex[0] ? 1 : 0, to = apex[1] ? d - 2 : d - 1;
  for (int i = from; i <= to; ++i) {
    // On a periodic loft the last knot is the first section again, so d knots give d - 1 sections.
    if (closed && i == d - 1) continue;
    gcCurve_w* s = sectionAt(m, surfaces, loftDir, k[i], i == 0 || i == d - 1);
    if (!s) return nullptr;
    sections.all.push_back(s);
  }
  const int n = static_cast<int>(sections.all.size());
  // Two distinct knots with an apex at each end leave no section to loft through.
  if (n < 1) return nullptr;
  for (int end = 0; end < 2; ++end) {
    gcFace_w* f = faces ? faces[end] : nullptr;
    if (!f || apex[end]) continue;
    // A reference to the slot, so that the snapped curve takes the old one's place and is deleted
    // with the other sections. An apex end was skipped above, since its slot belongs to an inner
    // section.
    gcCurve_w*& sec = sections.all[end == 0 ? 0 : n - 1];
    gcCurve_w* snapped = gc_snapBcurveToPlane(sec, f);
    if (snapped != sec) {
      sec->destroy();
      sec = snapped;
    }
  }

  // Deletes the kernel lists on every way out, including a failed loft. They must live until the
  // kernel call is done.
  struct Lists {
    std::vector<int> tags;
    ~Lists() {
      for (int t : tags) gc_detail::deleteEntity(t);
    }
  } lists;
  // Entry i of tokens goes with entry i of values, so both grow only through add. A value of 0
  // means the option carries no list.
  std::vector<int> tokens, values;
  auto add = [&](int token, int value) {
    tokens.push_back(token);
    values.push_back(value);
    if (value) lists.tags.push_back(value);
  };
  add(TOKEN_LOFT_sections_as_given, 0);
  add(TOKEN_LOFT_parameters, realList(k));
  if (closed) add(TOKEN_LOFT_periodic, 0);
  gcCurve_w* firstSec = sections.all.front();
  gcCurve_w* lastSec = sections.all.back();
  // These two lists belong to nobody until they are passed to add near the end.
  int startD = 0, endD = 0;
  if (apex[0]) {
    add(TOKEN_LOFT_start_apex, gc_makeApexCtrlPointList(firstSec, apexAt[0]));
    if (!closed && counts(directions, 0))
      startD = gc_makeRadialDerivList(firstSec, apexAt[0], directions[0], 1, 0);
  } else if (!closed && counts(directions, 0)) {
    // One section on an open loft without a start apex means d = 2 and an apex at the far end, so
    // apexAt[1] has been set. With more sections the derivatives are made from the next section
    // instead.
    startD = n == 1 ? gc_makeRadialDerivList(firstSec, apexAt[1], directions[0], 0, 1)
                    : gc_makeCurveOffsetDerivList(firstSec, sections.all[1], directions[0], 1);
  }
  if (apex[1]) {
    add(TOKEN_LOFT_end_apex, gc_makeApexCtrlPointList(lastSec, apexAt[1]));
    if (!closed && counts(directions, 1))
      endD = gc_makeRadialDerivList(lastSec, apexAt[1], directions[1], 1, 1);
  } else if (!closed && counts(directions, 1)) {
    endD = n == 1 ? gc_makeRadialDerivList(firstSec, apexAt[0], directions[1], 0, 0)
                  : gc_makeCurveOffsetDerivList(lastSec, sections.all[n - 2], directions[1], 0);
  }
  // A face list replaces the direction list made before it, so faces win over directions. When no
  // face list could be made, the direction list stays.
  auto take = [&](int* slot, int list) {
    if (!list) return;
    gc_detail::deleteEntity(*slot);
    *slot = list;
  };
  if (!closed && hasFaces(startFaces) && !apex[0])
    take(&startD, n == 1 ? gc_makeFaceTangentDerivList(firstSec, startFaces, apexAt[1], 0)
                         : gc_makeFaceTangentDerivListToCurve(firstSec, startFaces,
                                                              sections.all[1], 0, kFaceScale));
  if (!closed && hasFaces(endFaces) && !apex[1])
    take(&endD, n == 1 ? gc_makeFaceTangentDerivList(lastSec, endFaces, apexAt[0], 0)
                       : gc_makeFaceTangentDerivListToCurve(lastSec, endFaces,
                                                            sections.all[n - 2], 0, kFaceScale));
  if (!closed) {
    // From here the lists are deleted together with the other options.
    if (startD) add(TOKEN_LOFT_start_derivs, startD);
    if (endD) add(TOKEN_LOFT_end_derivs, endD);
  } else {
    gc_detail::deleteEntity(startD);
    gc_detail::deleteEntity(endD);
  }
  // Imposed end derivatives can move the sides off the strip's edges, so they ask for the fit
  // below even when fitSides is not set.
  const bool derivatives = !closed && (startD || endD);
  // Order 2 is a linear loft direction and is left so; any higher order asks for a cubic loft.
  if (order != 2) add(TOKEN_LOFT_cubic, 0);
  std::vector<int> tags;
  for (gcCurve_w* c : sections.all) tags.push_back(gc_tagOf(c));
  const int ns = static_cast<int>(tags.size()), nopts = static_cast<int>(tokens.size());
  int surface = 0, ifail = KERR_ok;
  gc_kernelCall([&] {
    CRLFPS(&ns, tags.data(), &nopts, tokens.data(), values.data(), &surface, &ifail);
  });
  if (ifail != KERR_ok || surface == 0) return nullptr;
  gcSurface_w* loft = gc_wrap<gcSurface_w>(surface);
  mgPoint_c a, b;
  firstSec->getEndPts(&a, &b);
  // A section that closes on itself has no side edges to fit. For an open one the fit needs a
  // nonlinear loft with fitSides, or end derivatives.
  if (a.distance(b) > kAtCorner && ((order != 2 && fitSides) || derivatives)) {
    gcSurface_w* fitted =
        static_cast<gcBsurface_w*>(loft)->matchOuterBoundaries(inV, surfaces[0], surfaces[m - 1]);
    // The match returns the loft itself when it had no side curves to work with; only a different
    // result makes the loft superfluous.
    if (fitted != loft) loft->destroy();
    return fitted;
  }
  return loft;
}
