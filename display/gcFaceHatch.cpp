// Planar hatching of faces marked with a hatch: the face's hatch entry, one
// family at a time described in the kernel's planar-hatch attribute on the
// face and drawn by the kernel (wireframe, or hidden behind the bodies
// given), and the hatch of every marked face of a body.
#include "brep/gcBody_w.h"
#include "brep/gcFace_w.h"
#include "display/detail/gcDisplayLists.h"
#include "display/gcDisplayState.h"
#include "display/gcHatch.h"
#include "display/gcWireframe.h"
#include "geometry/gcTransf.h"
#include "kernel/api/nox_kernel.h"
#include "kernel/api/pk_attrib.h"
#include "platform/gcBucket_c.h"
#include "platform/gcXhatchEntry_c.h"
#include "platform/gcXhatch_c.h"
#include "platform/mgUnitVector_c.h"
#include "platform/mgXformMakers.h"
#include "platform/suPtrArray.h"
#include "session/gcAttrib_w.h"
#include "session/gcEntityArray_c.h"
#include "session/gcKernelLock.h"
#include "session/gcPointerAttrib_w.h"
#include "session/gcTag.h"

#include <cmath>
#include <memory>
#include <mutex>
#include <unordered_set>
#include <vector>

namespace {

// Below this a spacing or a scale draws nothing: the kernel would be asked
// for lines without end, or the pattern divided by zero.
constexpr double kNoLength = 1e-8;

// The hatches faces carry, one of each (name, angle, scale), kept until
// the library unloads. A face's attribute holds a pointer into this set:
// copies of a body share it, so no face owns it, and a pointer value that
// is not in the set (restored from a part saved by another run) is no
// hatch rather than memory to read.
class HatchSet {
 public:
  const gcXhatch_c* intern(const gcXhatch_c& h) {
    std::lock_guard<std::mutex> lock(m_);
    for (const std::unique_ptr<gcXhatch_c>& k : kept_)
      if (k->getName() == h.getName() && k->getAngle() == h.getAngle() &&
          k->getScale() == h.getScale())
        return k.get();
    kept_.push_back(std::make_unique<gcXhatch_c>(h.getName(), h.getAngle(), h.getScale()));
    known_.insert(kept_.back().get());
    return kept_.back().get();
  }
  const gcXhatch_c* find(const void* p) {
    std::lock_guard<std::mutex> lock(m_);
    return known_.count(p) ? static_cast<const gcXhatch_c*>(p) : nullptr;
  }

 private:
  std::mutex m_;
  std::vector<std::unique_ptr<gcXhatch_c>> kept_;
  std::unordered_set<const void*> known_;
};

HatchSet& hatches() {
  static HatchSet set;
  return set;
}

const gcXhatch_c* hatchOf(const gcFace_w* face) {
  if (!gcPointerAttrib_w::faceHatchPtr_ad) return nullptr;
  auto* a = static_cast<gcPointerAttrib_w*>(gcAttrib_w::getFromEntity(
      const_cast<gcFace_w*>(face), gcPointerAttrib_w::faceHatchPtr_ad));
  return a ? hatches().find(a->getPointer()) : nullptr;
}

int planarHatchDefinition() {
  int def = 0;
  if (gc_kernelCall([&] { return PK_ATTDEF_find("SDL/TYSA_PLANAR_HATCH", &def); }) != KERR_ok)
    return 0;
  return def;
}

// The faces of the body that carry a hatch.
std::vector<gcFace_w*> hatchedFaces(gcBody_w* body) {
  std::vector<gcFace_w*> out;
  gcEntityArray_c faces;
  const int n = body ? body->getFaces(&faces) : 0;
  for (int i = 0; i < n; ++i) {
    gcFace_w* f = faces.at<gcFace_w>(i);
    if (hatchOf(f)) out.push_back(f);
  }
  return out;
}

// Puts the tag at the 1-based position of the list, appending when the
// position is just past its end; false for a position further out.
bool putAt(int list, int position, int tag) {
  const int count = gc_detail::listCount(list);
  if (position < 1 || position > count + 1) return false;
  gc_detail::listPutTags(list, position == count + 1 ? 0 : position, 1, &tag);
  return gc_detail::listTagAt(list, position) == tag;
}

}  // namespace

const gcXhatchEntry_c* gcFace_w::getHatchEntry() const {
  const gcXhatch_c* hatch = hatchOf(this);
  if (!hatch || !gc_getXhtable()) return nullptr;
  return gc_findHatchEntry(hatch->getName());
}

void gcFace_w::setFaceXhatch(const gcXhatch_c& hatch) {
  if (!gcPointerAttrib_w::faceHatchPtr_ad) return;
  gcAttrib_w::destroyAllOnEntity(this, gcPointerAttrib_w::faceHatchPtr_ad);
  gcPointerAttrib_w::makeAttribute(this, gcPointerAttrib_w::faceHatchPtr_ad,
                                   const_cast<gcXhatch_c*>(hatches().intern(hatch)));
}

void gcFace_w::generatePlanarXhatch(mgXform_c* view, int hidden, int bodies, int transforms,
                                    int position) {
  const gcXhatchEntry_c* entry = getHatchEntry();
  const gcXhatch_c* hatch = hatchOf(this);
  const int face = gc_tagOf(this);
  gcBody_w* owner = getBody();
  const int body = gc_tagOf(owner);
  if (!entry || !hatch || face == 0 || body == 0) return;
  const int def = planarHatchDefinition();
  if (def == 0) return;
  if (!(std::fabs(hatch->getScale()) >= kNoLength)) return;
  int attrib = 0;
  if (gc_kernelCall([&] { return PK_ATTRIB_create_empty(face, def, &attrib); }) != KERR_ok)
    return;

  gcBucket_c* sink = gc_getCurrentBucket();
  const double scale = (sink ? sink->hatchScale : 1.0) / hatch->getScale();
  // The pattern turns with the hatch's angle and is laid out in the view.
  mgXform_c rotation;
  if (view) rotation = mgXform_c(view->getMatrixData(), mgVector_c(), 1.0);
  const mgXform_c xform =
      mg_RotateXform(mgPoint_c(), mgUnitVector_c::zAxis, hatch->getAngle()) * rotation.inverse();
  gc_setHatchScale(scale);
  gc_setHatchXform(xform);
  gc_setCurrentHatchEntry(entry);

  double matrix[16];
  gc_MakeViewMatrix(view, matrix, nullptr);
  for (int i = 0; i < entry->getNumHatchDefs(); ++i) {
    const gcXhatchDef_c* family = entry->getHatchDefAt(i);
    const double spacing = std::fabs(family->getIncrement()) * scale;
    if (!(spacing >= kNoLength)) continue;
    gc_setCurrentHatchDef(family);
    const double a = family->getDrawAngle();
    const mgVector_c n = mgVector_c(-std::sin(a), std::cos(a), 0.0) * xform;
    const mgVector_c loc = family->getStartLoc() * scale;
    const mgPoint_c start = mgPoint_c(loc.x(), loc.y(), loc.z()) * xform;
    const double len = n.length();
    const double values[7] = {n.x() / len, n.y() / len, n.z() / len, spacing,
                              start.x(),   start.y(),   start.z()};
    if (gc_kernelCall([&] { return PK_ATTRIB_set_doubles(attrib, 0, 7, values); }) != KERR_ok)
      break;
    int ifail = 0;
    if (hidden) {
      int opts[4] = {RROPT_hatch_planar, RROPT_hidden, RROPT_parallel, RROPT_instances};
      int data[4] = {0, 0, 0, 0};
      int nopts = 4;
      if (bodies == 0 || position <= 0) {
        const int none = 0;
        gc_kernelCall([&] { RRHIDL(&nopts, opts, data, &body, &none, matrix, &ifail); });
      } else if (putAt(bodies, position, body) && putAt(transforms, position, 0)) {
        gc_kernelCall([&] { RRHIDL(&nopts, opts, data, &bodies, &transforms, matrix, &ifail); });
      }
    } else {
      int opts[1] = {RROPT_hatch_planar};
      int data[1] = {0};
      int nopts = 1;
      const int none = 0;
      gc_kernelCall([&] { RRVIND(&nopts, opts, data, &face, &none, &ifail); });
    }
  }
  int deleted = 0;
  gc_kernelCall([&] { return PK_ENTITY_delete_attribs(face, def, &deleted); });
}

void gcBody_w::generateXhatchForWireframe(gcBucket_c* sink, mgXform_c* view) {
  gcDisplayRequest_c request(sink);
  for (gcFace_w* f : hatchedFaces(this)) f->generatePlanarXhatch(view, 0, 0, 0, 0);
}

void gcBody_w::generateXhatchForHidLines(gcBucket_c* sink, mgXform_c* view, int bodies,
                                         int transforms, int position, suPtrArray* occluders,
                                         suPtrArray* occluderXforms) {
  const std::vector<gcFace_w*> faces = hatchedFaces(this);
  if (faces.empty()) return;
  gcBucket_c* saved = gc_getCurrentBucket();
  gc_setCurrentBucket(sink);
  gc_GoHatchOnlyOn();
  gc_detail::gcCallList_c bodyList, xformList;
  std::vector<int> madeXforms;
  if (occluders) {
    const int n = occluders->GetSize();
    position = n + 1;
    bodies = transforms = 0;
    if (occluderXforms && n >= 1 && occluderXforms->GetSize() == n) {
      std::vector<int> tags, xforms;
      bool ok = true;
      for (int i = 0; i < n && ok; ++i) {
        tags.push_back(gc_tagOf(static_cast<gcBody_w*>(occluders->GetAt(i))));
        int t = 0;
        ok = gc_makeTransf(static_cast<const mgXform_c*>(occluderXforms->GetAt(i)), &t) == 1;
        if (ok) madeXforms.push_back(t);
        xforms.push_back(t);
      }
      if (ok && bodyList.makeTags(tags) && xformList.makeTags(xforms)) {
        bodies = bodyList.tag();
        transforms = xformList.tag();
      }
    }
  }
  for (gcFace_w* f : faces) f->generatePlanarXhatch(view, 1, bodies, transforms, position);
  if (!madeXforms.empty())
    gc_kernelCall([&] {
      return PK_ENTITY_delete(static_cast<int>(madeXforms.size()), madeXforms.data());
    });
  gc_GoHatchOnlyOff();
  gc_setCurrentBucket(saved);
}
