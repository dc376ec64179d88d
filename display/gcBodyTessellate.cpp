// Tessellating a body into the store: tolerances from its size and the
// quality, the containers grouped by feature, the kernel's facets received
// into them while RRFCET runs.
#include "brep/gcBody_w.h"
#include "brep/gcFace_w.h"
#include "display/detail/gcDisplayLists.h"
#include "display/detail/gcTessTolerances.h"
#include "display/gcDisplayState.h"
#include "display/gcTessellationStore_c.h"
#include "kernel/api/nox_kernel.h"
#include "platform/CMapPtrToPtr.h"
#include "platform/CPtrArray.h"
#include "platform/gcFacetContainer_c.h"
#include "platform/mgBBox_c.h"
#include "platform/suPtrArray.h"
#include "session/gcEntityArray_c.h"
#include "session/gcEnvironment_c.h"
#include "session/gcKernelLock.h"
#include "session/gcTag.h"

#include <memory>

namespace {

// A failed enquiry counts as not general, so the callers go on with the body.
bool isGeneralBody(int body) {
  int kind = 0, ifail = 0;
  gc_kernelCall([&] { ENBYTY(&body, &kind, &ifail); });
  return ifail == 0 && kind == TOKEN_BODY_general;
}

// The default group: the first whose feature is null.
gcFeatureFacets_c* defaultRecord(gcFacetRecords_c& r) {
  for (int i = 0; i < r.recordCount(); ++i)
    if (r.record(i)->feature == nullptr) return r.record(i);
  return nullptr;
}

// Compares pointers and takes the first match: if a feature is listed twice, its faces go to the
// first record. A null feature finds the default record.
gcFeatureFacets_c* recordOf(gcFacetRecords_c& r, void* feature) {
  for (int i = 0; i < r.recordCount(); ++i)
    if (r.record(i)->feature == feature) return r.record(i);
  return nullptr;
}

// One record per host feature (one default record without features), and
// for each container the group its face feature names.
void buildRecords(gcFacetRecords_c& r, suPtrArray* features, CPtrArray* faceFeatures,
                  const std::vector<void*>& keys) {
  if (features && features->GetSize() > 0) {
    for (int i = 0; i < features->GetSize(); ++i) r.addRecord(features->GetAt(i));
  } else {
    r.addRecord(nullptr);
  }
  // Key i and container i stand for the same face, so faceFeatures must follow that order and have
  // an entry for each key. With faceFeatures null the faces go to the default group, which exists
  // only if features was empty or held a null.
  for (std::size_t i = 0; i < keys.size(); ++i) {
    gcFeatureFacets_c* group =
        faceFeatures ? recordOf(r, faceFeatures->GetAt(static_cast<int>(i))) : defaultRecord(r);
    // A face whose feature has no group stays out of the tessellation.
    if (group) group->faceMap->SetAt(keys[i], &r.containers()[i]);
  }
}

// While RRFCET runs the receiver finds the containers here.
class gcBuildingScope_c {
 public:
  // The records are borrowed. The scope must end before they are moved or freed, or the receiver
  // could still reach them through the store.
  explicit gcBuildingScope_c(gcFacetRecords_c* r) { gcTessellationStore_c::instance().setBuilding(r); }
  ~gcBuildingScope_c() { gcTessellationStore_c::instance().setBuilding(nullptr); }
  gcBuildingScope_c(const gcBuildingScope_c&) = delete;
  gcBuildingScope_c& operator=(const gcBuildingScope_c&) = delete;
};

}  // namespace

// Returns 1 once new records are stored under the body's tag, else 0. The put comes after RRFCET
// has succeeded, so a failure does not replace an earlier tessellation.
int gcBody_w::tessellate(int quality, suPtrArray* features, CPtrArray* faceFeatures,
                         double angle, int, int extra) {
  const int body = gc_tagOf(this);
  if (body == 0 || quality <= 0 || isGeneralBody(body)) return 0;
  mgBBox_c box;
  gc_detail::gcTessTolerances_s tol;
  // A diagonal of 10 at quality 25 gives a chord of 10 * 2 * 0.025 / 25 = 0.02, unless a user
  // setting overrides it.
  if (getBBox(&box) == 0 ||
      !gc_detail::tessTolerancesFor(box, quality, angle,
                                    gcEnvironment_c::get()->getUserTolerances(), &tol))
    return 0;

  // All three lists must live until RRFCET returns, since data carries their tags. If one cannot
  // be made, nothing is rendered.
  gc_detail::gcCallList_c strip, surface, curve;
  if (!strip.makeReals({256.0}) || !surface.makeReals({tol.surfaceChord, tol.surfaceAngle}) ||
      !curve.makeReals({tol.curveChord, 0.0, tol.curveAngle}))
    return 0;

  // Facets go to containers, not to a sink. With no sink set, the receiver ignores edge and
  // silhouette segments.
  gc_setCurrentBucket(nullptr);
  gcEntityArray_c faceArray;
  const int n = getFaces(&faceArray);
  auto records = std::make_unique<gcFacetRecords_c>(n);
  std::vector<void*> keys;
  // The receiver wraps the face tag of a facet segment and looks its container up by that pointer,
  // so the face pointers serve as keys.
  for (int i = 0; i < n; ++i) keys.push_back(faceArray.at<void>(i));
  buildRecords(*records, features, faceFeatures, keys);
  for (int i = 0; i < n; ++i) {
    gcFacetContainer_c& c = records->containers()[i];
    c.registered = 1;
    gcFace_w* face = faceArray.at<gcFace_w>(i);
    if (face->getBBox(&c.box)) c.diagonal = c.box.diagonalLength();
  }

  int opts[6] = {RROPT_facet_strip_max, RROPT_facet_strips, RROPT_facet_surface,
                 RROPT_curve_tolerance, RROPT_facet_normals, RROPT_facet_extra};
  int data[6] = {strip.tag(), 0, surface.tag(), curve.tag(), 0, 0};
  // The extra option stands last, so a count of 5 leaves it out.
  int nopts = extra ? 6 : 5, ifail = 0;
  const int transform = 0;
  {
    // The inner block ends the building scope before the records move into the store, also when
    // the kernel call fails.
    gcBuildingScope_c building(records.get());
    gc_kernelCall([&] { RRFCET(&nopts, opts, data, &body, &transform, &ifail); });
  }
  if (ifail != 0) return 0;
  gcTessellationStore_c::instance().put(body, std::move(records));
  return 1;
}

void gcBody_w::deleteAllTessellations() { gcTessellationStore_c::instance().clear(); }

void gcBody_w::saveAndRemoveTessellation() { gcTessellationStore_c::instance().park(gc_tagOf(this)); }

void gcBody_w::restoreTessellation() { gcTessellationStore_c::instance().unpark(gc_tagOf(this)); }

// Stores records made from containers the caller already has, without asking the kernel for
// facets. The containers are copied, and a null one ends the call before anything is stored.
int gcBody_w::reconnectTessData(const suPtrArray& containers, int indexKeys,
                                suPtrArray* features, CPtrArray* faceFeatures) {
  const int body = gc_tagOf(this);
  if (body == 0) return 0;
  const int n = containers.GetSize();
  for (int i = 0; i < n; ++i)
    if (!containers.GetAt(i)) return 0;
  gcEntityArray_c faceArray;
  std::vector<void*> keys;
  // With indexKeys 0, container i belongs to face i and the counts must agree. Otherwise the keys
  // are the numbers 1 to n as pointers, and the body's kind and faces are not checked.
  if (indexKeys == 0) {
    if (isGeneralBody(body) || getFaces(&faceArray) != n) return 0;
    for (int i = 0; i < n; ++i) keys.push_back(faceArray.at<void>(i));
  } else {
    for (int i = 0; i < n; ++i) keys.push_back(gc_wrap<void>(i + 1));
  }
  gc_setCurrentBucket(nullptr);
  auto records = std::make_unique<gcFacetRecords_c>(n);
  for (int i = 0; i < n; ++i)
    records->containers()[i] = *static_cast<const gcFacetContainer_c*>(containers.GetAt(i));
  buildRecords(*records, features, faceFeatures, keys);
  gcTessellationStore_c::instance().put(body, std::move(records));
  return 1;
}

// Null when the store has no records for the body; nothing is tessellated on demand here.
CPtrArray* gcBody_w::getFeatureFaceFacetsMap() {
  gcFacetRecords_c* r = gcTessellationStore_c::instance().findRecords(gc_tagOf(this));
  return r ? r->records() : nullptr;
}

// The quality counts only when there is no tessellation yet; an existing one is counted as it
// stands. Faces without a container add nothing.
int gcBody_w::GetNumTessTriangles(int quality) {
  if (!tessellated() && tessellate(quality, nullptr, nullptr, 0.0, 0, 0) == 0) return 0;
  gcEntityArray_c faceArray;
  const int n = getFaces(&faceArray);
  int total = 0;
  for (int i = 0; i < n; ++i)
    if (gcFacetContainer_c* c = faceArray.at<gcFace_w>(i)->getFacetContainer(this))
      total += c->numFacets;
  return total;
}

void gcBody_w::AbortTessellation() {
  // Not through the kernel lock: the tessellating thread holds it for the
  // whole rendering call, so a bracketed abort would arrive after the work
  // it should stop and then stop the next call instead.
  const int code = KABORT_rendering;
  int ifail = 0;
  KABORT(&code, &ifail);
}

// Without a body given, the face's own body is used. Null means no tag, no body, no records for
// the body, or a face its records do not hold.
gcFacetContainer_c* gcFace_w::getFacetContainer(gcBody_w* body) {
  if (gc_tagOf(this) == 0) return nullptr;
  gcBody_w* owner = body ? body : getBody();
  if (!owner) return nullptr;
  gcFacetRecords_c* r = gcTessellationStore_c::instance().findRecords(gc_tagOf(owner));
  return r ? r->find(this) : nullptr;
}
