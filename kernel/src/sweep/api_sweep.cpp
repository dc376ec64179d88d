// SWEENT and SWIENT: a sheet or a wire swept along a vector or revolved
// about an axis, in place.
#include <BRepAdaptor_Surface.hxx>
#include <BRep_Tool.hxx>
#include <Bnd_Box.hxx>
#include <Geom_Circle.hxx>
#include <Geom_Line.hxx>
#include <Geom_TrimmedCurve.hxx>
#include <TopoDS_Edge.hxx>
#include <TopoDS_Iterator.hxx>
#include <gp_Circ.hxx>
#include <BRepBndLib.hxx>
#include <GeomLProp_SLProps.hxx>
#include <TopoDS.hxx>
#include <algorithm>
#include <cmath>
#include <gp_Ax1.hxx>
#include <gp_Lin.hxx>
#include <gp_Vec.hxx>

#include "kernel/src/core/Entry.h"
#include "kernel/src/core/InputChecks.h"
#include "kernel/src/sweep/Prism.h"
#include "kernel/src/sweep/Revolution.h"
#include "kernel/src/sweep/SweepBody.h"

namespace {

const double kTwoPi = 6.283185307179586;

// The normal of a planar face (null vector for any other generatrix): a
// prism or revolution of a plane face whose motion stays in its plane
// encloses nothing.
gp_Vec planeNormal(const TopoDS_Shape& gen) {
  if (gen.ShapeType() != TopAbs_FACE) return gp_Vec();
  BRepAdaptor_Surface surf(TopoDS::Face(gen), Standard_False);
  if (surf.GetType() != GeomAbs_Plane) return gp_Vec();
  return gp_Vec(surf.Plane().Axis().Direction());
}

// How far edges reach either way along a direction from a point: the least
// and greatest (p - origin) . dir over their points, each loose by the
// edge's tolerance. Lines and circles are measured exactly (a bounding box
// would reach further than a slanted edge does); any other curve by the
// corners of its box.
struct Reach {
  double lo = 1e300, hi = -1e300;

  void take(double d, double loose) {
    lo = std::min(lo, d - loose);
    hi = std::max(hi, d + loose);
  }

  void add(const TopoDS_Edge& edge, const gp_Pnt& origin, const gp_Dir& dir) {
    TopLoc_Location at;
    double t0 = 0, t1 = 0;
    Handle(Geom_Curve) curve = BRep_Tool::Curve(edge, at, t0, t1);
    const double tol = BRep_Tool::Tolerance(edge);
    // A trimmed curve has its basis's parameters.
    while (!curve.IsNull() && curve->DynamicType() == STANDARD_TYPE(Geom_TrimmedCurve))
      curve = Handle(Geom_TrimmedCurve)::DownCast(curve)->BasisCurve();
    if (!curve.IsNull() && curve->DynamicType() == STANDARD_TYPE(Geom_Line)) {
      for (double t : {t0, t1})
        take(gp_Vec(origin, curve->Value(t).Transformed(at.Transformation())).Dot(dir), tol);
      return;
    }
    if (!curve.IsNull() && curve->DynamicType() == STANDARD_TYPE(Geom_Circle)) {
      // Along dir the circle is base + a cos t + b sin t = base + r cos(t - phi).
      const gp_Circ c =
          Handle(Geom_Circle)::DownCast(curve)->Circ().Transformed(at.Transformation());
      const double base = gp_Vec(origin, c.Location()).Dot(dir);
      const double a = c.Radius() * c.XAxis().Direction().Dot(dir);
      const double b = c.Radius() * c.YAxis().Direction().Dot(dir);
      const double phi = std::atan2(b, a), r = std::hypot(a, b);
      for (double t : {t0, t1}) take(base + a * std::cos(t) + b * std::sin(t), tol);
      // Where the arc runs through the turn of its greatest or least reach.
      auto passes = [&](double turn) {
        return turn + std::ceil((t0 - turn) / kTwoPi) * kTwoPi <= t1;
      };
      if (passes(phi)) take(base + r, tol);
      if (passes(phi + kTwoPi / 2)) take(base - r, tol);
      return;
    }
    Bnd_Box box;
    BRepBndLib::Add(edge, box);
    if (box.IsVoid()) return;
    double x0, y0, z0, x1, y1, z1;
    box.Get(x0, y0, z0, x1, y1, z1);
    for (int k = 0; k < 8; ++k)
      take(gp_Vec(origin, gp_Pnt(k & 1 ? x1 : x0, k & 2 ? y1 : y0, k & 4 ? z1 : z0)).Dot(dir), 0);
  }
};

}  // namespace

extern "C" {

void SWEENT(const PK_ENTITY_t* body, const double* vector, PK_ENTITY_t* lateral,
            PK_ENTITY_t* from, int* n, int* state, int* ifail) {
  NOXK_KI_ENTRY("SWEENT", ifail, true, [&]() -> int {
    if (!body || !vector || !lateral || !from || !n || !state) return KERR_null_argument;
    *lateral = *from = 0;
    *n = 0;
    *state = 0;
    if (int code = noxk::valuesCode(vector, 3)) return code;
    const gp_Vec v(vector[0], vector[1], vector[2]);
    // Shorter than the equality tolerance the prism would have no height.
    if (v.Magnitude() < 1e-8) return KERR_bad_argument;
    noxk::SweepPlan plan;
    plan.make = [&](const TopoDS_Shape& gen) -> std::unique_ptr<BRepPrimAPI_MakeSweep> {
      return std::make_unique<noxk::Prism>(gen, v);
    };
    plan.last = [](BRepPrimAPI_MakeSweep& m, const TopoDS_Shape& sub) {
      return static_cast<noxk::Prism&>(m).LastShape(sub);
    };
    plan.flat = [&](const TopoDS_Shape& gen) {
      const gp_Vec normal = planeNormal(gen);
      // Parallel to the plane within 1e-8 of the sweep's length: no volume.
      return normal.Magnitude() > 0 && std::abs(normal.Dot(v)) < 1e-8 * v.Magnitude();
    };
    noxk::Session& s = noxk::Session::get();
    noxk::SweepOutcome o;
    if (int code = noxk::sweepBody(s, *body, plan, &o)) return code;
    noxk::handOutSweep(s, o, lateral, from, n, state);
    return KERR_ok;
  });
}

void SWIENT(const PK_ENTITY_t* body, const double* point, const double* axis,
            const double* angle, PK_ENTITY_t* lateral, PK_ENTITY_t* from, int* n, int* state,
            int* ifail) {
  NOXK_KI_ENTRY("SWIENT", ifail, true, [&]() -> int {
    if (!body || !point || !axis || !angle || !lateral || !from || !n || !state)
      return KERR_null_argument;
    *lateral = *from = 0;
    *n = 0;
    *state = 0;
    if (int code = noxk::valuesCode(point, 3)) return code;
    if (int code = noxk::valuesCode(axis, 3)) return code;
    if (int code = noxk::valueCode(*angle)) return code;
    const gp_Vec a(axis[0], axis[1], axis[2]);
    if (a.Magnitude() < 1e-8) return KERR_bad_argument;
    // A full turn within the equality tolerance closes on itself.
    const bool full = std::abs(std::abs(*angle) - kTwoPi) < 1e-8;
    if (std::abs(*angle) < 1e-8 || (!full && std::abs(*angle) > kTwoPi)) return KERR_bad_argument;
    const gp_Ax1 ax(gp_Pnt(point[0], point[1], point[2]), gp_Dir(a));
    const double turn = full ? kTwoPi : std::abs(*angle);
    // A negative angle turns the other way about the same axis.
    const gp_Ax1 way = *angle < 0 ? ax.Reversed() : ax;

    noxk::SweepPlan plan;
    plan.make = [&](const TopoDS_Shape& gen) -> std::unique_ptr<BRepPrimAPI_MakeSweep> {
      // Whether the profile keeps clear of the axis: beyond its vertices'
      // tolerances and 1e-6 on one side of it.
      bool clear = false;
      const gp_Vec normal = planeNormal(gen);
      if (normal.Magnitude() > 0) {
        const gp_Vec side = normal.Crossed(gp_Vec(ax.Direction()));
        if (side.Magnitude() > 1e-8) {
          // A plane face lies within its edges (its holes within its outer
          // loop); beyond 1e-6 each way of the axis is a crossing, which
          // would sweep through itself.
          const gp_Dir across(side);
          Reach reach;
          double vertexTol = 0;
          for (TopoDS_Iterator w(gen); w.More(); w.Next())
            for (TopoDS_Iterator e(w.Value()); e.More(); e.Next()) {
              if (e.Value().ShapeType() != TopAbs_EDGE) continue;
              reach.add(TopoDS::Edge(e.Value()), ax.Location(), across);
              for (TopoDS_Iterator v(e.Value()); v.More(); v.Next())
                if (v.Value().ShapeType() == TopAbs_VERTEX)
                  vertexTol = std::max(vertexTol, BRep_Tool::Tolerance(TopoDS::Vertex(v.Value())));
            }
          if (reach.lo < -1e-6 && reach.hi > 1e-6) return nullptr;
          const double margin = vertexTol + 1e-6;
          clear = reach.lo > margin || reach.hi < -margin;
        }
      }
      return std::make_unique<noxk::Revolution>(gen, way, turn, clear);
    };
    plan.last = [full](BRepPrimAPI_MakeSweep& m, const TopoDS_Shape& sub) {
      if (full) return TopoDS_Shape();
      return static_cast<noxk::Revolution&>(m).LastShape(sub);
    };
    plan.generated = [](BRepPrimAPI_MakeSweep& m, const TopoDS_Shape& sub) {
      // Generated leaves out faces a full turn closes without a seam of
      // their own (the annulus swept from an edge normal to the axis).
      return static_cast<noxk::Revolution&>(m).sweptFrom(sub);
    };
    plan.flat = [&](const TopoDS_Shape& gen) {
      const gp_Vec normal = planeNormal(gen);
      // An axis normal to the plane turns the face within its plane.
      return normal.Magnitude() > 0 &&
             normal.Crossed(gp_Vec(ax.Direction())).Magnitude() < 1e-8;
    };
    noxk::Session& s = noxk::Session::get();
    noxk::SweepOutcome o;
    if (int code = noxk::sweepBody(s, *body, plan, &o)) return code;
    noxk::handOutSweep(s, o, lateral, from, n, state);
    return KERR_ok;
  });
}

}  // extern "C"
