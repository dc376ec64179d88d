// Wireframe of bodies, faces, edges and entity lists, and the section-cut
// wireframe of a body's visible faces.
#include "display/gcWireframe.h"

#include "brep/gcBody_w.h"
#include "brep/gcEdge_w.h"
#include "brep/gcFace_w.h"
#include "display/detail/gcDisplayLists.h"
#include "display/gcDisplayState.h"
#include "kernel/api/nox_kernel.h"
#include "platform/mgBBox_c.h"
#include "platform/mgXform_c.h"
#include "session/gcAttrib_w.h"
#include "session/gcEntityArray_c.h"
#include "session/gcEntityList_c.h"
#include "session/gcKernelLock.h"
#include "session/gcPointerAttrib_w.h"
#include "session/gcTag.h"

#include <vector>

namespace {

// Consecutive chords of a drawn curve turn by at most 30 degrees.
constexpr double kCurveAngle = 0.5235987755983;
// The kernel's second curve value for wireframe and silhouettes.
constexpr double kWireSecond = 0.55;
// Without a box the display works at the hidden-line default.
constexpr double kNoBoxTolerance = 0.0001;

// The definition is tested first, so while it is null no lookup is made and the body counts as not
// cut.
bool isSectionCut(gcBody_w* body) {
  return gcPointerAttrib_w::surfaceCutBody_ad &&
         gcAttrib_w::getFromEntity(body, gcPointerAttrib_w::surfaceCutBody_ad) != nullptr;
}

// The display tolerance of a box at the current sink's quality; the
// hidden-line tolerance follows it.
double toleranceOfBox(int ok, const mgBBox_c& box) {
  // ok is the result of getBBox; on failure the box is not read and the hidden-line tolerance is
  // left as it was.
  if (!ok) return kNoBoxTolerance;
  gc_detail::setHiddenLineToleranceForSize(box.diagonalLength());
  return gc_displayToleranceForSize(box.diagonalLength());
}

}  // namespace

void gc_outputWireframe(gcEnt_w* entity, gcBucket_c* sink, mgXform_c* view,
                        const mgXform_c* preView, int silhouettes, double tolerance, int option9,
                        int, mgModelPerspInfo_c* eye) {
  const int tag = gc_tagOf(entity);
  // The request's sinks; cleared (with the hidden-line tolerance) however
  // the call ends.
  gcDisplayRequest_c request(sink);
  // The negated comparison also turns away a NaN tolerance. The request above already exists, so
  // these early returns clear the state as well.
  if (tag == 0 || !(tolerance > 0.0)) return;
  gc_detail::gcCallList_c list;
  // The three reals travel as one kernel list whose tag is the value of the curve tolerance
  // option. The list stays in scope for both rendering calls below.
  if (!list.makeReals({tolerance, kWireSecond, kCurveAngle})) return;
  {
    // opts and data are parallel: data[2] belongs to the curve tolerance, and options without a
    // value carry 0. The smooth option stands last so that a count of 3 leaves it out when option9
    // is 0.
    int opts[4] = {RROPT_model_edges, RROPT_all_edges, RROPT_curve_tolerance, RROPT_smooth_wire};
    int data[4] = {0, 0, list.tag(), 0};
    int nopts = option9 ? 4 : 3, ifail = 0;
    const int transforms = 0;
    gc_kernelCall([&] { RRVIND(&nopts, opts, data, &tag, &transforms, &ifail); });
  }
  if (silhouettes) {
    // preView counts only together with view; with a null view the silhouettes are seen through
    // the identity, even if preView is given.
    const mgXform_c seen = preView && view ? *preView * *view : view ? *view : mgXform_c();
    double matrix[16];
    gc_MakeViewMatrix(&seen, matrix, eye);
    int opts[3] = {RROPT_silhouettes, RROPT_curve_tolerance, RROPT_perspective};
    int data[3] = {0, list.tag(), 0};
    // The perspective option is last, so without an eye the count of 2 drops it.
    int nopts = eye ? 3 : 2, ifail = 0;
    const int transforms = 0;
    gc_kernelCall([&] { RRVDEP(&nopts, opts, data, &tag, &transforms, matrix, &ifail); });
  }
}

int gc_faceLacksAttrib(gcFace_w* face, gcAttribDef_w* def) {
  return gcAttrib_w::getFromEntity(face, def) == nullptr ? 1 : 0;
}

int gc_addFaceToList(gcFace_w* face, gcEntityList_c* list) {
  if (list) list->add(face);
  return 1;
}

void gcBody_w::generateModelForWireframe(gcBucket_c* sink, mgXform_c* view,
                                         const mgXform_c* preView, int silhouettes, int option9,
                                         mgModelPerspInfo_c* eye) {
  gcLineModeScope_c mode(1);
  // The tolerance depends on the current sink's quality, so the sink is set before toleranceOfBox
  // runs; gc_outputWireframe then makes a request of its own.
  gcDisplayRequest_c request(sink);
  mgBBox_c box;
  // The box is passed by reference, so toleranceOfBox sees it filled whichever argument is
  // evaluated first.
  const double tol = toleranceOfBox(getBBox(&box), box);
  // A section-cut body takes a path that ignores preView, silhouettes and option9: it draws its
  // visible faces with silhouettes and the smooth option on.
  if (isSectionCut(this))
    generateSurfaceCutWireframe(nullptr, sink, view, tol, eye);
  else
    gc_outputWireframe(this, sink, view, preView, silhouettes, tol, option9, 0, eye);
  generateXhatchForWireframe(sink, view);
}

void gcBody_w::generateModelForWireframe(gcEntityList_c* entities, gcBucket_c* sink,
                                         mgXform_c* view, const mgXform_c* preView,
                                         int silhouettes, int option9) {
  gcLineModeScope_c mode(1);
  // The tolerance is the body's at the usual quality: the sink is set only
  // inside the common call.
  mgBBox_c box;
  const double tol = toleranceOfBox(getBBox(&box), box);
  if (!entities || entities->count() <= 0) return;
  std::vector<int> tags;
  for (int i = 0; i < entities->count(); ++i) tags.push_back(gc_tagOf(entities->getAt(i)));
  gc_detail::gcCallList_c list;
  // The kernel takes one tag, so the entities are bundled into a kernel list, and its tag is
  // wrapped as the entity to draw. The list must outlive that call.
  if (!list.makeTags(tags)) return;
  gc_outputWireframe(gc_wrap<gcEnt_w>(list.tag()), sink, view, preView, silhouettes, tol,
                     option9, 0, nullptr);
}

// The attribute and the tolerance passed in are unused; the tolerance is worked out again from the
// body's box below, without changing the hidden-line tolerance.
void gcBody_w::generateSurfaceCutWireframe(gcAttrib_w*, gcBucket_c* sink, mgXform_c* view,
                                           double, mgModelPerspInfo_c* eye) {
  gcEntityArray_c faces;
  const int n = getFaces(&faces);
  gcEntityList_c visible;
  for (int i = 0; i < n; ++i) {
    gcFace_w* f = faces.at<gcFace_w>(i);
    // Faces carrying the invisible attribute are left out; if none remain, the kernel is not
    // called.
    if (gc_faceLacksAttrib(f, gcPointerAttrib_w::invisibleFace_ad)) gc_addFaceToList(f, &visible);
  }
  if (visible.count() == 0) return;
  std::vector<int> tags;
  for (int i = 0; i < visible.count(); ++i) tags.push_back(gc_tagOf(visible.getAt(i)));
  gc_detail::gcCallList_c list;
  if (!list.makeTags(tags)) return;
  gcLineModeScope_c mode(1);
  mgBBox_c box;
  const double tol =
      getBBox(&box) ? gc_displayToleranceForSize(box.diagonalLength()) : kNoBoxTolerance;
  gc_outputWireframe(gc_wrap<gcEnt_w>(list.tag()), sink, view, nullptr, 1, tol, 1, 0, eye);
}

void gcBody_w::dumpFacets(const CString&) {}

void gcFace_w::generateModelForWireframe(gcBucket_c* sink, mgXform_c* view,
                                         const mgXform_c* preView, int silhouettes,
                                         int option9) {
  gcLineModeScope_c mode(1);
  gcDisplayRequest_c request(sink);
  mgBBox_c box;
  const double tol = toleranceOfBox(getBBox(&box), box);
  // No eye is passed, so a face's silhouettes are computed without perspective.
  gc_outputWireframe(this, sink, view, preView, silhouettes, tol, option9, 0, nullptr);
}

void gcEdge_w::generateModelForWireframe(gcBucket_c* sink, mgXform_c* view,
                                         const mgXform_c* preView) {
  gcLineModeScope_c mode(1);
  gcDisplayRequest_c request(sink);
  mgBBox_c box;
  const double tol = toleranceOfBox(getBBox(&box), box);
  // With silhouettes 0 the common call does not use view or preView, so the edge is drawn the same
  // whatever they are.
  gc_outputWireframe(this, sink, view, preView, 0, tol, 0, 0, nullptr);
}
