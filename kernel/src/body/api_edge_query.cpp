// Whether the two faces of an edge meet smoothly: from the continuity OCCT
// recorded for the edge between them when it recorded one (blends, sweeps,
// primitives' seams, received bodies), else from their normals sampled
// along the edge through the edge's curves on the faces.
#include <BRep_Tool.hxx>
#include <Geom2d_Curve.hxx>
#include <GeomLProp_SLProps.hxx>
#include <Geom_Surface.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Edge.hxx>
#include <TopoDS_Face.hxx>

#include <cmath>
#include <vector>

#include "kernel/src/body/TopolQuery.h"
#include "kernel/src/core/Entry.h"

namespace topol = noxk::topol;

namespace {

constexpr int kSamples = 9;
constexpr double kAngleFloor = 1e-9;

// The face's oriented unit normal at the edge parameter t; false where the
// face has no curve for the edge or no normal there. On a face the edge
// closes (a seam), the edge's orientation picks which of its two curves.
bool normalAt(const TopoDS_Edge& edge, const TopoDS_Face& face, double t, gp_Dir* n) {
  double f = 0.0, l = 0.0;
  Handle(Geom2d_Curve) pc = BRep_Tool::CurveOnSurface(edge, face, f, l);
  Handle(Geom_Surface) s = BRep_Tool::Surface(face);
  if (pc.IsNull() || s.IsNull()) return false;
  const gp_Pnt2d uv = pc->Value(t);
  GeomLProp_SLProps props(s, uv.X(), uv.Y(), 1, 1e-12);
  if (!props.IsNormalDefined()) return false;
  *n = props.Normal();
  if (face.Orientation() == TopAbs_REVERSED) n->Reverse();
  return true;
}

}  // namespace

extern "C" {

PK_ERROR_code_t PK_EDGE_is_smooth(PK_ENTITY_t edge, double tolerance, PK_LOGICAL_t* smooth) {
  NOXK_PK_ENTRY("PK_EDGE_is_smooth", true, [&]() -> int {
    if (!smooth) return KERR_null_argument;
    *smooth = 0;
    topol::Sub e;
    if (int code = topol::find(edge, PK_CLASS_edge, &e)) return code;
    const TopoDS_Edge shape = TopoDS::Edge(e.view().edges()[static_cast<std::size_t>(e.index)]);
    const std::vector<int> faces = e.view().facesOfEdge(shape);
    if (faces.empty() || faces.size() > 2) return KERR_ok;
    const TopoDS_Face a = TopoDS::Face(e.view().faces()[static_cast<std::size_t>(faces[0])]);
    const TopoDS_Face b = TopoDS::Face(e.view().faces()[static_cast<std::size_t>(faces.back())]);
    // One face on both sides: a seam the caller keeps as an edge.
    if (faces.size() == 1 && !BRep_Tool::IsClosed(shape, a)) return KERR_ok;
    // What OCCT recorded decides: its blends meet their faces tangent only
    // to about 1e-6, far beyond what sampled normals would let pass.
    if (BRep_Tool::HasContinuity(shape, a, b)) {
      *smooth = BRep_Tool::Continuity(shape, a, b) >= GeomAbs_G1 ? 1 : 0;
      return KERR_ok;
    }
    const TopoDS_Edge sideA = shape;
    const TopoDS_Edge sideB = faces.size() == 1 ? TopoDS::Edge(shape.Reversed()) : shape;
    double f = 0.0, l = 0.0;
    if (BRep_Tool::Curve(shape, f, l).IsNull() &&
        BRep_Tool::CurveOnSurface(shape, a, f, l).IsNull())
      return KERR_ok;
    const double limit = (tolerance > 0.0 ? tolerance : 0.0) + kAngleFloor;
    for (int i = 0; i < kSamples; ++i) {
      const double t = f + (l - f) * i / (kSamples - 1);
      gp_Dir na, nb;
      if (!normalAt(sideA, a, t, &na) || !normalAt(sideB, b, t, &nb)) return KERR_ok;
      if (na.Angle(nb) > limit) return KERR_ok;
    }
    *smooth = 1;
    return KERR_ok;
  });
}

}  // extern "C"
