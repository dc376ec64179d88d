// Whether a view-plane spline is the view of an edge bounding a face swept
// along the view direction (an extruded or offset surface seen end-on).
#include "brep/gcCoEdge_w.h"
#include "brep/gcEdge_w.h"
#include "brep/gcFace_w.h"
#include "geometry/gcSpline_w.h"
#include "geometry/gcSurface_w.h"
#include "kernel/api/nox_kernel.h"
#include "platform/mgXform_c.h"

gcFace_w* gcSpline_w::matchWithOffsetSurface(const mgXform_c& view,
                                             const gcCoEdge_w* coedge) const {
  if (coedge == nullptr) return nullptr;
  gcEdge_w* edge = coedge->edge();
  if (edge == nullptr) return nullptr;
  gcFace_w* face = nullptr;
  gcSurface_w* surface = nullptr;
  if (!edge->isEdgeFaceBoundIn2D(&view, &face, &surface, nullptr) || face == nullptr ||
      surface == nullptr)
    return nullptr;
  const int kind = surface->identity();
  if (kind != PK_CLASS_offset && kind != PK_CLASS_swept) return nullptr;
  mgXform_c frame = view;
  gcSpline_w* seen = nullptr;
  if (!coedge->isEdgeASplineIn2D(&frame, &seen, nullptr, nullptr, nullptr, nullptr) || !seen)
    return nullptr;
  const int same = isSame(seen);
  seen->destroy();
  return same ? face : nullptr;
}
