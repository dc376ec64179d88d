// ENPIFA and PK_FACE_is_uvbox: a point against a face's bounds in the
// face's parameter space.
#include <BRepBuilderAPI_MakeVertex.hxx>
#include <BRepClass_FaceClassifier.hxx>
#include <BRepExtrema_DistShapeShape.hxx>
#include <BRepTools.hxx>
#include <BRepTools_WireExplorer.hxx>
#include <BRep_Tool.hxx>
#include <GeomAPI_ProjectPointOnSurf.hxx>
#include <Geom2d_Curve.hxx>
#include <Geom_RectangularTrimmedSurface.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Edge.hxx>

#include <cmath>

#include "kernel/src/body/FaceAccess.h"
#include "kernel/src/core/Entry.h"

namespace {

// Off the surface beyond this a point is not on the face at all.
constexpr double kOffSurface = 1e-6;
// Parameter-space tolerance of the classification and the box-side test.
constexpr double kUvTolerance = 1e-7;

Handle(Geom_Surface) surfaceOf(const TopoDS_Face& face) {
  Handle(Geom_Surface) g = BRep_Tool::Surface(face);
  while (!g.IsNull() && g->IsKind(STANDARD_TYPE(Geom_RectangularTrimmedSurface)))
    g = Handle(Geom_RectangularTrimmedSurface)::DownCast(g)->BasisSurface();
  return g;
}

// Brings a periodic parameter into the period that starts at low, so that
// the face's own pcurves see it.
double intoPeriod(double t, double low, bool periodic, double period) {
  if (!periodic || !(period > 0.0)) return t;
  const double k = std::floor((t - low + kUvTolerance) / period);
  return t - k * period;
}

// Whether the point lies within kOffSurface of one of the face's loops.
bool nearBoundary(const TopoDS_Face& face, const gp_Pnt& p) {
  const TopoDS_Vertex vertex = BRepBuilderAPI_MakeVertex(p).Vertex();
  for (TopExp_Explorer w(face, TopAbs_WIRE); w.More(); w.Next()) {
    BRepExtrema_DistShapeShape d(vertex, w.Current(), Extrema_ExtFlag_MIN);
    if (d.IsDone() && d.NbSolution() > 0 && d.Value() <= kOffSurface) return true;
  }
  return false;
}

int classify(const TopoDS_Face& face, const Handle(Geom_Surface)& g, double u, double v) {
  double u0 = 0.0, u1 = 0.0, v0 = 0.0, v1 = 0.0;
  BRepTools::UVBounds(face, u0, u1, v0, v1);
  u = intoPeriod(u, u0, g->IsUPeriodic(), g->IsUPeriodic() ? g->UPeriod() : 0.0);
  v = intoPeriod(v, v0, g->IsVPeriodic(), g->IsVPeriodic() ? g->VPeriod() : 0.0);
  BRepClass_FaceClassifier c;
  c.Perform(face, gp_Pnt2d(u, v), kUvTolerance);
  switch (c.State()) {
    case TopAbs_IN:
      // The parameter-space classifier can call a boundary point inside
      // where the face touches its parameter box; the model-space distance
      // to the loops settles it.
      return nearBoundary(face, g->Value(u, v)) ? QUERY_on : QUERY_in;
    case TopAbs_OUT: return QUERY_out;
    default: return QUERY_on;
  }
}

// Whether the ends and the middle of the pcurve lie on one side of the box.
bool onOneSide(const Handle(Geom2d_Curve)& pc, double first, double last, const double box[4]) {
  const double ts[3] = {first, 0.5 * (first + last), last};
  bool side[4] = {true, true, true, true};  // u low, u high, v low, v high
  for (double t : ts) {
    const gp_Pnt2d p = pc->Value(t);
    side[0] = side[0] && std::fabs(p.X() - box[0]) <= kUvTolerance;
    side[1] = side[1] && std::fabs(p.X() - box[1]) <= kUvTolerance;
    side[2] = side[2] && std::fabs(p.Y() - box[2]) <= kUvTolerance;
    side[3] = side[3] && std::fabs(p.Y() - box[3]) <= kUvTolerance;
  }
  return side[0] || side[1] || side[2] || side[3];
}

}  // namespace

extern "C" {

void ENPIFA(const PK_ENTITY_t* face, const int* form, const double* values, int* answer,
            int* ifail) {
  NOXK_KI_ENTRY("ENPIFA", ifail, true, [&]() -> int {
    if (!face || !form || !values || !answer) return KERR_null_argument;
    if (*form != FACE_POINT_uv && *form != FACE_POINT_xyz) return KERR_bad_argument;
    noxk::FaceRef f;
    if (int code = noxk::findFace(*face, &f)) return code;
    const TopoDS_Face shape = f.shape();
    Handle(Geom_Surface) g = surfaceOf(shape);
    if (g.IsNull()) return KERR_geometry_failure;
    for (int i = 0; i < *form; ++i)
      if (!std::isfinite(values[i])) return KERR_bad_argument;
    double u = values[0], v = values[1];
    if (*form == FACE_POINT_xyz) {
      const gp_Pnt p(values[0], values[1], values[2]);
      GeomAPI_ProjectPointOnSurf proj(p, g);
      if (!proj.IsDone() || proj.NbPoints() == 0) {
        // No single foot (a point on a cylinder's axis, a sphere's centre):
        // off the face unless the face itself comes that close.
        BRepExtrema_DistShapeShape d(BRepBuilderAPI_MakeVertex(p).Vertex(), shape,
                                     Extrema_ExtFlag_MIN);
        if (!d.IsDone() || d.NbSolution() < 1) return KERR_geometry_failure;
        if (d.Value() > kOffSurface) return KERR_point_off_face;
        return KERR_geometry_failure;
      }
      if (proj.LowerDistance() > kOffSurface) return KERR_point_off_face;
      proj.LowerDistanceParameters(u, v);
    }
    *answer = classify(shape, g, u, v);
    return KERR_ok;
  });
}

PK_ERROR_code_t PK_FACE_is_uvbox(PK_ENTITY_t face, PK_LOGICAL_t* is_uvbox) {
  NOXK_PK_ENTRY("PK_FACE_is_uvbox", true, [&]() -> int {
    if (!is_uvbox) return KERR_null_argument;
    noxk::FaceRef f;
    if (int code = noxk::findFace(face, &f)) return code;
    const TopoDS_Face shape = f.shape();
    if (surfaceOf(shape).IsNull()) return KERR_geometry_failure;
    *is_uvbox = 0;
    int wires = 0;
    for (TopExp_Explorer w(shape, TopAbs_WIRE); w.More(); w.Next()) ++wires;
    if (wires != 1) return KERR_ok;
    double box[4] = {0.0, 0.0, 0.0, 0.0};
    BRepTools::UVBounds(shape, box[0], box[1], box[2], box[3]);
    if (!(box[0] < box[1]) || !(box[2] < box[3])) return KERR_ok;
    for (TopExp_Explorer e(shape, TopAbs_EDGE); e.More(); e.Next()) {
      const TopoDS_Edge& edge = TopoDS::Edge(e.Current());
      double first = 0.0, last = 0.0;
      Handle(Geom2d_Curve) pc = BRep_Tool::CurveOnSurface(edge, shape, first, last);
      if (pc.IsNull() || !onOneSide(pc, first, last, box)) return KERR_ok;
    }
    *is_uvbox = 1;
    return KERR_ok;
  });
}

}  // extern "C"
