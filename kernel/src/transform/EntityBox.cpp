/*
 * Computes bounding boxes for points, curves, surfaces and bodies, and tests them against the size
 * limit KMODEL_size_box. A newly made entity's tag goes through keepInSizeBox, which measures it,
 * tests the box and destroys the entity if it reaches too far. The test can also be run on a box
 * under a transform, before anything is moved.
 */
#include "kernel/src/transform/EntityBox.h"

#include "kernel/api/nox_tokens.h"
#include "kernel/src/core/Session.h"
#include "kernel/src/body/BodyPayload.h"
#include "kernel/src/curve/CurvePayload.h"
#include "kernel/src/curve/PointPayload.h"
#include "kernel/src/surface/SurfacePayload.h"

#include <BRepBndLib.hxx>
#include <BndLib_Add3dCurve.hxx>
#include <BndLib_AddSurface.hxx>
#include <GeomAdaptor_Curve.hxx>
#include <GeomAdaptor_Surface.hxx>
#include <Precision.hxx>
#include <Standard_Failure.hxx>

#include <cmath>

namespace noxk {

namespace {

// An unbounded end is taken at parameter 0 (the root of a line, the
// reference circle of a cylinder or cone).
void boundRange(double* lo, double* hi) {
  // Clamping to the other end keeps lo <= hi: minus infinity to -5 becomes -5 to -5, not 0 to -5.
  if (Precision::IsInfinite(*lo)) *lo = std::min(0.0, *hi);
  if (Precision::IsInfinite(*hi)) *hi = std::max(0.0, *lo);
}

}  // namespace

bool entityBox(Entity& e, Bnd_Box* box) {
  try {
    if (auto* p = e.as<PointPayload>()) {
      box->Add(p->point->Pnt());
      return true;
    }
    if (auto* c = e.as<CurvePayload>()) {
      double lo = c->geom->FirstParameter(), hi = c->geom->LastParameter();
      boundRange(&lo, &hi);
      BndLib_Add3dCurve::Add(GeomAdaptor_Curve(c->geom), lo, hi, 0.0, *box);
      return true;
    }
    if (auto* s = e.as<SurfacePayload>()) {
      double u0, u1, v0, v1;
      s->geom->Bounds(u0, u1, v0, v1);
      boundRange(&u0, &u1);
      boundRange(&v0, &v1);
      BndLib_AddSurface::Add(GeomAdaptor_Surface(s->geom), u0, u1, v0, v1, 0.0, *box);
      return true;
    }
    if (auto* b = e.as<BodyPayload>()) {
      if (b->shape.IsNull()) return false;
      // False makes OCCT measure the geometry even where the shape carries a mesh.
      BRepBndLib::Add(b->shape, *box, false);
      return true;
    }
  } catch (const Standard_Failure&) {
  }
  return false;
}

int keepInSizeBox(Session& s, int* tag) {
  Entity* e = s.entities().find(*tag);
  Bnd_Box box;
  // An unknown tag or an entity without a box counts as ok and leaves the tag as it was.
  if (!e || !entityBox(*e, &box) || boxInSizeBox(box)) return KERR_ok;
  s.entities().destroy(s, *tag);
  *tag = 0;
  return KERR_beyond_size_box;
}

bool boxInSizeBox(const Bnd_Box& box, const gp_GTrsf* t) {
  if (box.IsVoid()) return true;
  if (box.IsOpen()) return false;
  double lo[3], hi[3];
  box.Get(lo[0], lo[1], lo[2], hi[0], hi[1], hi[2]);
  for (int k = 0; k < 8; ++k) {
    // The bits of k pick the corner: k = 5 takes high x, low y, high z.
    gp_XYZ p(k & 1 ? hi[0] : lo[0], k & 2 ? hi[1] : lo[1], k & 4 ? hi[2] : lo[2]);
    if (t) t->Transforms(p);
    for (int i = 1; i <= 3; ++i)
      if (!(std::fabs(p.Coord(i)) <= KMODEL_size_box)) return false;
  }
  return true;
}

}  // namespace noxk
