// Guided, conditioned and segment lofts through the kernel's lofted-surface
// call (CRLFPS) and the deformation onto guides.
#include "geometry/gcLoftSurfaces.h"

#include <cmath>
#include <vector>

#include "geometry/detail/gcKernelTemp.h"
#include "geometry/gcBcurveMatch.h"
#include "geometry/gcBcurveToolkit.h"
#include "geometry/gcBsurface_w.h"
#include "geometry/gcLoftLists.h"
#include "kernel/api/nox_kernel.h"
#include "platform/suObList.h"
#include "session/detail/gcListCalls.h"
#include "session/gcKernelLock.h"
#include "session/gcTag.h"

namespace {

// An end direction counts when longer than this.
constexpr double kNoDirection = 1e-6;
// Knots per unit of parameter inserted into sections next to tangent faces,
// so that the derivative list (one vector per knot point) follows them.
constexpr double kKnotsPerUnit = 10.0;

// Gathers the options of one loft call and owns the lists made for it. The object must outlive
// run, since its destructor deletes those lists.
struct LoftCall {
  std::vector<int> tokens, values;
  std::vector<int> owned;  // lists made here, deleted after the call
  // Token and value are pushed together to keep the two arrays in step. With own set, a nonzero
  // value is a list that goes with this object; a caller's list is added without it.
  void add(int token, int value = 0, bool own = false) {
    tokens.push_back(token);
    values.push_back(value);
    if (own && value) owned.push_back(value);
  }
  ~LoftCall() {
    for (int t : owned) gc_detail::deleteEntity(t);
  }
  // Sections are passed in loft order. A kernel error gives null, and the options are left
  // untouched.
  gcSurface_w* run(const std::vector<int>& sections) const {
    const int n = static_cast<int>(sections.size()), nopts = static_cast<int>(tokens.size());
    int surface = 0, ifail = KERR_ok;
    gc_kernelCall([&] {
      CRLFPS(&n, sections.data(), &nopts, tokens.data(), values.data(), &surface, &ifail);
    });
    return ifail == KERR_ok ? gc_wrap<gcSurface_w>(surface) : nullptr;
  }
};

// The caller owns the returned list, and hands it to LoftCall to be deleted.
int realList(const std::vector<double>& v) {
  return gc_detail::listOfReals(static_cast<int>(v.size()), v.data());
}

bool counts(const mgVector_c* dirs, int end) {
  return dirs && dirs[end].length() > kNoDirection;
}

bool hasFaces(const suObList* faces) { return faces && faces->GetCount() > 0; }

bool conicOrBcurve(gcCurve_w* c) {
  const int k = c->curveType(0);
  return k == gcEnt_w::circleType() || k == gcEnt_w::ellipseType() || k == 3005;
}

// The deformed surface in place of the loft; the loft goes when another
// surface (or none) comes back.
gcSurface_w* deformed(gcSurface_w* loft, gcCurve_w* guide1, gcCurve_w* guide2, int collapsed,
                      int* sides) {
  // Without a guide, or when the loft is not a B-surface, the loft comes back as it is. A null
  // loft passes through as null.
  if (!loft || !guide1 || loft->identity() != gcEnt_w::splineSurfType()) return loft;
  gcSurface_w* d =
      static_cast<gcBsurface_w*>(loft)->deformToBoundaryCurves(guide1, guide2, collapsed, sides);
  // The deformation may return null; the loft is destroyed then too, and the caller gets null.
  if (d != loft) loft->destroy();
  return d;
}

}  // namespace

// The guide decides where the sections sit in the loft direction: its knot parameters become the
// loft's, so that the later deformation works on a surface already running along the guide.
gcSurface_w* gc_makeGuidedLoftSurface(gcCurve_w* profile1, gcCurve_w* profile2,
                                      gcCurve_w* guide1, gcCurve_w* guide2) {
  if (!profile1 || !guide1) return nullptr;
  mgPoint_c g0, g1;
  guide1->getEndPts(&g0, &g1);
  // Closed means that the guide's end points compare equal.
  const bool closed = g0 == g1;
  mgPoint_c* kp = nullptr;
  double* kv = nullptr;
  // Both arrays are allocated by the call, so they are copied and deleted before the first return
  // that follows.
  const int c = gc_getBcurveKnotPoints(guide1, &kp, &kv);
  std::vector<mgPoint_c> points(kp, kp + std::max(c, 0));
  std::vector<double> p(kv, kv + std::max(c, 0));
  delete[] kp;
  delete[] kv;
  if (c < 2 || (closed && c < 3)) return nullptr;
  // Without a second profile the second section goes to the guide's end, or on a closed guide to
  // its second knot point.
  double q = closed ? p[1] : p[c - 1];
  if (profile2) {
    mgPoint_c s, e;
    profile2->getEndPts(&s, &e);
    std::size_t best = 0;
    // Only the start of profile2 is compared. Of several equally near knot points the first is
    // kept.
    for (std::size_t i = 1; i < points.size(); ++i)
      if (points[i].distance(s) < points[best].distance(s)) best = i;
    q = p[best];
  }
  gcCurve_w* second = profile2 ? profile2 : profile1;
  std::vector<int> sections = {gc_tagOf(profile1), gc_tagOf(second)};
  std::vector<double> params = {p[0], q};
  // The first profile comes again as the third section, and the list gets one parameter more than
  // there are sections, to close the period. A closed guide with knot points at 0, 1, 2, 3, 4 and
  // no second profile gives sections at 0, 1 and 3 and the period's end at 4.
  if (closed) {
    sections.push_back(gc_tagOf(profile1));
    params.push_back(p[c - 2]);
    params.push_back(p[c - 1]);
  }
  LoftCall call;
  call.add(TOKEN_LOFT_sections_as_given);
  call.add(TOKEN_LOFT_parameters, realList(params), true);
  call.add(TOKEN_LOFT_cubic);
  if (closed) call.add(TOKEN_LOFT_periodic);
  gcSurface_w* loft = call.run(sections);
  return deformed(loft, guide1, guide2, profile2 ? 1 : 0, nullptr);
}

// Works out a start and an end derivative list first and adds them to the options last. Face
// tangency is tried before the directions, so a direction list replaces a face list at the same
// end.
gcSurface_w* gc_makeConditionedLoftSurface(const gcConditionedLoft_c& l) {
  const int n = l.n;
  if (n < 1 || !l.sections) return nullptr;
  for (int i = 0; i < n; ++i)
    if (!l.sections[i]) return nullptr;
  LoftCall call;
  if (l.orderFlag) call.add(TOKEN_LOFT_cubic);
  if (l.closed) call.add(TOKEN_LOFT_periodic);
  // This list belongs to the caller, so it is added without ownership.
  if (l.paramList) call.add(TOKEN_LOFT_parameters, l.paramList, false);

  // Sections as lofted: the caller's, or matched and refined copies where
  // the loft is held tangent to faces (the copies go with this scope).
  std::vector<gcCurve_w*> sec(l.sections, l.sections + n);
  struct Copies {
    std::vector<gcCurve_w*> made;
    ~Copies() {
      for (gcCurve_w* c : made) c->destroy();
    }
  } copies;
  // Owned by hand until added to the call, so a return before that has to delete them.
  int startDerivs = 0, endDerivs = 0;
  const bool faces = hasFaces(l.startFaces) || hasFaces(l.endFaces);
  // Without tangent faces the caller's own curves go to the kernel. A periodic loft has no ends to
  // hold tangent and takes this way too.
  if (l.closed || !faces) {
    call.add(TOKEN_LOFT_sections_as_given);
  } else {
    // Circles and ellipses are matched in their B-curve form.
    for (gcCurve_w*& c : sec) {
      gcCurve_w* b = c->curveType(0) == 3005 ? c->copy() : c->makeBsplineCurve(1.0, 0, 0, 0, 0, 1);
      // When the conversion returns the input itself, a copy is taken; otherwise the caller's
      // curve would be changed and deleted with the copies.
      if (b == c) b = c->copy();
      c = b;
      if (!c) return nullptr;
      copies.made.push_back(c);
    }
    std::vector<gcCurve_w*> matched = sec;
    const int ok = gc_makeMatchedBcurves(n, matched.data(), 0);
    // Matching replaced (and deleted) copies: track what is alive now.
    copies.made = matched;
    sec = matched;
    // A single section has nothing to be matched with, so a zero result counts as failure only for
    // two or more.
    if (!ok && n > 1) return nullptr;
    const bool refine = (hasFaces(l.startFaces) && !l.apex[0] && conicOrBcurve(sec[0])) ||
                        (hasFaces(l.endFaces) && !l.apex[1] && conicOrBcurve(sec[n - 1]));
    if (refine) {
      // The spans are read once from the first section, and the same parameters are then inserted
      // into all sections, so that they gain the same knots.
      double* d = nullptr;
      const int m = gc_getBcurveDistinctKnots(sec[0], &d, nullptr, nullptr);
      const std::vector<double> k(d, d + std::max(m, 0));
      delete[] d;
      for (std::size_t s = 0; s + 1 < k.size(); ++s) {
        const double a = k[s], b = k[s + 1];
        // The count is cut to a whole number. A span from 0 to 1 gives 10 parts and new knots at
        // 0.1 to 0.9, one of length 0.25 gives 2 parts and one knot in its middle, and one shorter
        // than 0.2 gets none.
        const int parts = static_cast<int>(kKnotsPerUnit * (b - a));
        for (int i = 1; i < parts; ++i)
          for (gcCurve_w* c : sec) gc_insertBcurveKnot(c, a + (b - a) * i / parts, nullptr);
      }
    }
    // With one section there is no neighbour to run to, so the apex point of the opposite end
    // takes its place. The end below mirrors this.
    if (hasFaces(l.startFaces) && !l.apex[0])
      startDerivs = n == 1 ? gc_makeFaceTangentDerivList(sec[0], l.startFaces, l.apexPoints[1], 0)
                           : gc_makeFaceTangentDerivListToCurve(sec[0], l.startFaces, sec[1], 0, 1.0);
    if (hasFaces(l.endFaces) && !l.apex[1])
      endDerivs = n == 1 ? gc_makeFaceTangentDerivList(sec[n - 1], l.endFaces, l.apexPoints[0], 0)
                         : gc_makeFaceTangentDerivListToCurve(sec[n - 1], l.endFaces, sec[n - 2],
                                                              0, 1.0);
    // A list the faces could not give: the tangency cannot be held.
    if ((hasFaces(l.startFaces) && !l.apex[0] && !startDerivs) ||
        (hasFaces(l.endFaces) && !l.apex[1] && !endDerivs)) {
      // Neither list has been added to the call yet, so both are deleted here.
      gc_detail::deleteEntity(startDerivs);
      gc_detail::deleteEntity(endDerivs);
      return nullptr;
    }
  }
  // Keeps the old list when the new one could not be made, so a failed direction list leaves the
  // face tangency in force.
  auto replaceList = [](int* slot, int list) {
    if (!list) return;
    gc_detail::deleteEntity(*slot);
    *slot = list;
  };
  if (l.apex[0]) {
    call.add(TOKEN_LOFT_start_apex, gc_makeApexCtrlPointList(sec[0], l.apexPoints[0]), true);
    if (!l.closed && counts(l.directions, 0))
      replaceList(&startDerivs,
                  gc_makeRadialDerivList(sec[0], l.apexPoints[0], l.directions[0], 1, 0));
  } else if (counts(l.directions, 0)) {
    // A lone section takes its radial derivatives from the far end's apex point; otherwise they
    // are made from the next section.
    replaceList(&startDerivs,
                n == 1 ? gc_makeRadialDerivList(sec[0], l.apexPoints[1], l.directions[0], 0, 1)
                       : gc_makeCurveOffsetDerivList(sec[0], sec[1], l.directions[0], 1));
  }
  if (l.apex[1]) {
    call.add(TOKEN_LOFT_end_apex, gc_makeApexCtrlPointList(sec[n - 1], l.apexPoints[1]), true);
    if (!l.closed && counts(l.directions, 1))
      replaceList(&endDerivs,
                  gc_makeRadialDerivList(sec[n - 1], l.apexPoints[1], l.directions[1], 1, 1));
  } else if (!l.closed && counts(l.directions, 1)) {
    replaceList(&endDerivs,
                n == 1 ? gc_makeRadialDerivList(sec[0], l.apexPoints[0], l.directions[1], 0, 0)
                       : gc_makeCurveOffsetDerivList(sec[n - 1], sec[n - 2], l.directions[1], 0));
  }
  if (!l.closed) {
    // Ownership passes to the call here, so the lists are deleted after the kernel has used them.
    if (startDerivs) call.add(TOKEN_LOFT_start_derivs, startDerivs, true);
    if (endDerivs) call.add(TOKEN_LOFT_end_derivs, endDerivs, true);
  } else {
    // A start list can exist on a closed loft, as the start direction is handled without regard to
    // closed. It is not passed on, so it has to be deleted.
    gc_detail::deleteEntity(startDerivs);
    gc_detail::deleteEntity(endDerivs);
  }
  std::vector<int> tags;
  for (gcCurve_w* c : sec) tags.push_back(gc_tagOf(c));
  return call.run(tags);
}

gcSurface_w* gc_makeLoftSegmentSurface(int n, gcCurve_w** sections, gcCurve_w* guide1,
                                       gcCurve_w* guide2, int paramList, int closed,
                                       int apex[2], mgVector_c* directions,
                                       suObList* startFaces, suObList* endFaces) {
  if (n < 1 || !sections) return nullptr;
  // Stands in for a null apex array, so that the code below can index ap freely.
  const int noApex[2] = {0, 0};
  const int* ap = apex ? apex : noApex;
  // Any end condition rules out the guided loft, which takes no derivative or apex lists.
  const bool conditions = counts(directions, 0) || counts(directions, 1) ||
                          hasFaces(startFaces) || hasFaces(endFaces);
  if ((n == 1 || (n == 2 && closed)) && !ap[0] && !ap[1] && !conditions)
    return gc_makeGuidedLoftSurface(sections[0], n == 1 ? nullptr : sections[1], guide1, guide2);
  gcConditionedLoft_c l;
  l.n = n;
  l.sections = sections;
  // Both points are filled even for one apex end, each index matching its end of the guide: start
  // in 0, end in 1.
  if ((ap[0] || ap[1]) && guide1) guide1->getEndPts(&l.apexPoints[0], &l.apexPoints[1]);
  l.paramList = paramList;
  l.apex[0] = ap[0];
  l.apex[1] = ap[1];
  l.closed = closed;
  // A cubic loft direction is asked for only when there is a guide to follow.
  l.orderFlag = guide1 ? 1 : 0;
  l.directions = directions;
  l.startFaces = startFaces;
  l.endFaces = endFaces;
  gcSurface_w* loft = gc_makeConditionedLoftSurface(l);
  if (!loft || !guide1) return loft;
  // A side is marked when a direction or faces hold the tangent there and the end is no apex. A
  // start direction with an apex at the end gives {1, 0}.
  int sides[2] = {!ap[0] && (counts(directions, 0) || hasFaces(startFaces)) ? 1 : 0,
                  !ap[1] && (counts(directions, 1) || hasFaces(endFaces)) ? 1 : 0};
  return deformed(loft, guide1, guide2, 1, sides);
}
