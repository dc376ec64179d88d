// Areas, lengths and section properties of faces, edges, curves and sketch
// regions, from the kernel's mass properties.
#include <vector>

#include "brep/gcBody_w.h"
#include "brep/gcEdge_w.h"
#include "brep/gcFace_w.h"
#include "brep/gcMassProp_c.h"
#include "geometry/gcCurve_w.h"
#include "kernel/api/nox_kernel.h"
#include "platform/mgPoint_c.h"
#include "session/detail/gcListCalls.h"
#include "session/gcEntityList_c.h"
#include "session/gcKernelLock.h"
#include "session/gcPointList_c.h"
#include "session/gcRealList_c.h"
#include "session/gcTag.h"

namespace {

constexpr double kAccuracy = 0.995;

struct Measured {
  double periphery = 0, amount = 0;
  mgPoint_c centre;
  double inertia[9] = {0};
};

// MASSPR of an entity or a tag list with the options; false on failure.
bool measure(int entity, std::vector<int> opts, Measured* out) {
  const int nopts = static_cast<int>(opts.size());
  const double accuracy = kAccuracy;
  int ifail = 0;
  gcRealList_c peri, amt, ms, inert;
  gcPointList_c cog;
  gc_kernelCall([&] {
    MASSPR(&entity, &nopts, opts.empty() ? nullptr : opts.data(), &accuracy, peri, amt, ms, cog,
           inert, &ifail);
  });
  if (ifail != 0) return false;
  out->periphery = peri.getAt(0);
  out->amount = amt.getAt(0);
  cog.getAt(0, &out->centre);
  inert.getAt(0, 9, out->inertia);
  return true;
}

}  // namespace

int gcFace_w::getAreaAndCircum(gcMassProp_c* props) {
  if (props == nullptr || getSurface() == nullptr) return 0;
  // The periphery is asked for by name: the amount level alone need not
  // give it.
  Measured m;
  if (measure(tag(), {MASS_level_amount, MASS_periphery}, &m)) {
    props->periphery = m.periphery;
    props->amount = m.amount;
  }
  return 1;
}

int gcFace_w::calcSectionProps(gcMassProp_c* props) {
  if (props == nullptr || tag() == 0) return 0;
  Measured m;
  if (!measure(tag(), {}, &m) || m.amount == 0) return 0;
  props->periphery = m.amount;
  props->centre = m.centre;
  props->setInertia(m.inertia);
  return 1;
}

int gcEdge_w::getLengthMP(gcMassProp_c* props) const {
  if (props == nullptr) return 0;
  double length = 0;
  const int ok = getLength(&length, 0, nullptr);
  props->amount = ok ? length : 0;
  mgPoint_c a, b;
  props->periphery = getEndPts(&a, &b) >= 0 ? a.distance(b) : 0;
  return ok;
}

int gcCurve_w::getLengthMP(gcMassProp_c* props) const {
  // A null curve has no length to report; that is a failure, not a 0.
  if (props == nullptr || tag() == 0) return 0;
  double range[2] = {0, 0};
  int periodic = 0;
  getEndParams(range, &periodic);
  props->amount = getLength(range);
  return 1;
}

void gcMassProp_c::calcSketchSectionProps(gcEntityList_c& regions) {
  // The subtractions consume and cut the bodies they work on, so they work
  // on copies: a property query must leave the caller's regions alone.
  std::vector<gcBody_w*> work;
  for (int i = 0; i < regions.count(); ++i) {
    auto* region = static_cast<gcBody_w*>(regions.getAt(i));
    gcBody_w* copy = region ? region->copy(0, 0) : nullptr;
    if (copy) work.push_back(copy);
  }
  std::vector<gcBody_w*> done;
  std::vector<int> faces;
  while (!work.empty()) {
    gcBody_w* target = work.back();
    work.pop_back();
    bool firstClash = true;
    for (int i = static_cast<int>(work.size()) - 1; i >= 0; --i) {
      gcBody_w* other = work[static_cast<std::size_t>(i)];
      int clash = 0, touch = 0;
      if (gcTopEnt_w::topolClash(target, other, nullptr, nullptr, 0, clash, &touch) == 0) continue;
      work.erase(work.begin() + i);
      gcBody_w* tool = other;
      if (firstClash) {
        firstClash = false;
        double mine = 0, theirs = 0;
        target->getFirstFace()->calcMprop(&mine, 0, nullptr, nullptr, nullptr, nullptr, nullptr);
        other->getFirstFace()->calcMprop(&theirs, 0, nullptr, nullptr, nullptr, nullptr, nullptr);
        // The larger region is the outline, the smaller its hole.
        if (mine < theirs) std::swap(target, tool);
      }
      const int t = gc_tagOf(target), k = gc_tagOf(tool), nopts = 1, opt = BOOL_subtract;
      const int data[3] = {0, 0, 0};
      int list = 0, n = 0, ifail = 0;
      gc_kernelCall([&] { BOPBYS(&t, &k, &nopts, &opt, data, &list, &n, &ifail); });
      if (list != 0) gc_detail::listDelete(list);
    }
    if (gcFace_w* f = target->getFirstFace()) faces.push_back(gc_tagOf(f));
    done.push_back(target);
  }
  *this = gcMassProp_c();
  if (!faces.empty()) {
    const int list = gc_detail::listCreate(LIST_TYPE_tag);
    gc_detail::listPutTags(list, 0, static_cast<int>(faces.size()), faces.data());
    Measured m;
    if (measure(list, {}, &m)) {
      periphery = m.amount;
      if (periphery != 0) {
        centre = m.centre;
        setInertia(m.inertia);
      }
    }
    gc_detail::listDelete(list);
  }
  for (gcBody_w* b : done) b->destroy(1);
}
