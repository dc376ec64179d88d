// CRTSFA: a sheet of one face on a surface bounded by loops of SP-curves,
// with a state that tells a tolerance search which way to go.
//
// Each curve becomes an edge whose curve in the face is the SP-curve's
// parameter-space curve over its range. Consecutive curves are joined at one
// vertex placed midway between the end of one and the start of the next,
// with a tolerance that covers both, so every loop closes whatever its gaps;
// the state reports how large they were against the caller's tolerance.
#include "kernel/src/body/BodyPayload.h"
#include "kernel/src/core/Entry.h"
#include "kernel/src/curve/SpcurvePayload.h"
#include "kernel/src/lists/ListPayload.h"
#include "kernel/src/surface/SurfacePayload.h"

#include <Adaptor3d_CurveOnSurface.hxx>
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepCheck_Analyzer.hxx>
#include <BRepLib.hxx>
#include <BRep_Tool.hxx>
#include <Geom2dConvert.hxx>
#include <Geom_TrimmedCurve.hxx>
#include <TopExp.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <BRep_Builder.hxx>
#include <GCPnts_AbscissaPoint.hxx>
#include <Geom2dAdaptor_Curve.hxx>
#include <GeomAdaptor_Surface.hxx>
#include <Precision.hxx>
#include <ShapeFix_Face.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_Shell.hxx>
#include <TopoDS_Vertex.hxx>
#include <TopoDS_Wire.hxx>

#include <algorithm>
#include <memory>
#include <cmath>
#include <vector>

using noxk::Session;

namespace {

// A gap at or below OCCT's point tolerance is no gap.
const double kNoGap = Precision::Confusion();
// The 3D curves of the edges keep within this of their surface points.
constexpr double kEdgeCurveTol = 1e-7;

struct LoopCurve {
  Handle(Geom2d_BSplineCurve) uv;
  double t0 = 0.0, t1 = 0.0;
};

// The parameter-space curve and range of an SP-curve or a trimmed curve on
// one; KERR_sheet_loops for any other entity.
int loopCurveOf(Session& s, int tag, LoopCurve* out) {
  int code = KERR_ok;
  noxk::CurvePayload* c = noxk::findCurve(s, tag, &code);
  if (!c) return code == KERR_wrong_class ? KERR_sheet_loops : code;
  const int base = c->trimmed ? c->base : tag;
  noxk::SpcurvePayload* sp = noxk::findSpcurve(s, base, &code);
  if (!sp) return KERR_sheet_loops;
  out->uv = sp->uv;
  noxk::curveRange(*c, &out->t0, &out->t1);
  return KERR_ok;
}

gp_Pnt pointAt(const Handle(Geom_Surface)& surface, const LoopCurve& c, double t) {
  const gp_Pnt2d q = c.uv->Value(t);
  return surface->Value(q.X(), q.Y());
}

double lengthOf(const Handle(Geom_Surface)& surface, const LoopCurve& c) {
  Handle(Geom2dAdaptor_Curve) a = new Geom2dAdaptor_Curve(c.uv, c.t0, c.t1);
  Handle(GeomAdaptor_Surface) as = new GeomAdaptor_Surface(surface);
  Adaptor3d_CurveOnSurface onSurface(a, as);
  return GCPnts_AbscissaPoint::Length(onSurface, c.t0, c.t1, kEdgeCurveTol);
}

// Twice the signed area the loop encloses in parameter space (positive
// counter-clockwise), from a polygon through points along its curves.
double signedUvArea(const std::vector<LoopCurve>& loop) {
  constexpr int kPerSpan = 16;
  std::vector<gp_Pnt2d> polygon;
  for (const LoopCurve& c : loop) {
    const int n = kPerSpan * std::max(1, c.uv->NbKnots() - 1);
    for (int i = 0; i < n; ++i) polygon.push_back(c.uv->Value(c.t0 + (c.t1 - c.t0) * i / n));
  }
  double twice = 0.0;
  for (std::size_t i = 0; i < polygon.size(); ++i) {
    const gp_Pnt2d& a = polygon[i];
    const gp_Pnt2d& b = polygon[(i + 1) % polygon.size()];
    twice += a.X() * b.Y() - b.X() * a.Y();
  }
  return twice;
}

struct LoopAnalysis {
  double widestGap = 0.0;
  double shortest = 1e300;
};

// The loop as a wire of edges on the surface, consecutive edges sharing the
// vertex between them.
int wireOf(const Handle(Geom_Surface)& surface, const std::vector<LoopCurve>& loop,
           TopoDS_Wire* wire, LoopAnalysis* a) {
  const std::size_t n = loop.size();
  BRep_Builder builder;
  std::vector<TopoDS_Vertex> joints(n);
  for (std::size_t i = 0; i < n; ++i) {
    const LoopCurve& prev = loop[(i + n - 1) % n];
    const gp_Pnt end = pointAt(surface, prev, prev.t1);
    const gp_Pnt start = pointAt(surface, loop[i], loop[i].t0);
    const double gap = end.Distance(start);
    a->widestGap = std::max(a->widestGap, gap);
    // The vertex covers both ends, with room for the rounding of OCCT's
    // own distance test.
    builder.MakeVertex(joints[i], gp_Pnt((end.XYZ() + start.XYZ()) / 2),
                       std::max(kNoGap, gap / 2 + kNoGap));
  }
  builder.MakeWire(*wire);
  for (std::size_t i = 0; i < n; ++i) {
    const LoopCurve& c = loop[i];
    a->shortest = std::min(a->shortest, lengthOf(surface, c));
    BRepBuilderAPI_MakeEdge edge(c.uv, surface, joints[i], joints[(i + 1) % n], c.t0, c.t1);
    if (!edge.IsDone()) return KERR_geometry_failure;
    builder.Add(*wire, edge.Edge());
  }
  wire->Closed(Standard_True);
  return KERR_ok;
}

// The edges of the sheet's face stand for SP-curves: each answers, as its
// curve, an SP-curve entity whose parameter-space curve is the edge's curve
// in the face and whose 3D view is the edge's own curve. Seam edges (two
// curves in the face) answer their 3D curve as any edge does.
void registerEdgeSpcurves(Session& s, int bodyTag) {
  int code = KERR_ok;
  noxk::BodyPayload* body = noxk::findBody(s, bodyTag, &code);
  if (!body) return;
  TopTools_IndexedMapOfShape faces;
  TopExp::MapShapes(body->shape, TopAbs_FACE, faces);
  if (faces.Extent() != 1) return;
  const TopoDS_Face face = TopoDS::Face(faces(1));
  TopLoc_Location faceLoc;
  const Handle(Geom_Surface) surface = BRep_Tool::Surface(face, faceLoc);
  if (surface.IsNull() || !faceLoc.IsIdentity()) return;
  TopTools_IndexedMapOfShape edges;
  TopExp::MapShapes(face, TopAbs_EDGE, edges);
  for (int i = 1; i <= edges.Extent(); ++i) {
    const TopoDS_Edge e = TopoDS::Edge(edges(i));
    if (BRep_Tool::IsClosed(e, face)) continue;
    TopLoc_Location loc;
    double a = 0.0, b = 0.0;
    Handle(Geom_Curve) c = BRep_Tool::Curve(e, loc, a, b);
    if (c.IsNull() || !loc.IsIdentity()) continue;
    while (auto tc = Handle(Geom_TrimmedCurve)::DownCast(c)) c = tc->BasisCurve();
    double pa = 0.0, pb = 0.0;
    Handle(Geom2d_Curve) pc = BRep_Tool::CurveOnSurface(e, face, pa, pb);
    auto uv = Handle(Geom2d_BSplineCurve)::DownCast(pc);
    // The edge keeps one range for both of its curves (same range).
    if (uv.IsNull() || std::fabs(pa - a) > 1e-9 || std::fabs(pb - b) > 1e-9) continue;
    // The SP-curve covers the edge's range, as its 3D view does.
    uv = Handle(Geom2d_BSplineCurve)::DownCast(uv->Copy());
    if (!uv->IsPeriodic() && (uv->FirstParameter() < a || uv->LastParameter() > b))
      uv->Segment(a, b);
    const noxk::GeometryKey key{c.get(), 0};
    if (body->geometryTags.count(key)) continue;
    auto p = std::make_unique<noxk::SpcurvePayload>();
    p->geom = c;
    p->uv = uv;
    p->surface = surface;
    const int tag = s.entities().create(PK_CLASS_spcurve, std::move(p), bodyTag).tag;
    body = noxk::findBody(s, bodyTag, &code);
    body->attached.push_back(tag);
    body->geometryTags[key] = noxk::GeometryTag{c, tag};
  }
}

}  // namespace

extern "C" {

void CRTSFA(const PK_ENTITY_t* surface, const int* flag, const PK_ENTITY_t* loops,
            const double* tolerance, const double* minTolerance, const int* noptions,
            const int* options, PK_ENTITY_t* sheet, int* state, int* ifail) {
  NOXK_KI_ENTRY("CRTSFA", ifail, true, [&]() -> int {
    if (!sheet || !state) return KERR_null_argument;
    *sheet = 0;
    *state = 0;
    if (!surface || !flag || !loops || !tolerance || !minTolerance || !noptions ||
        (*noptions > 0 && !options))
      return KERR_null_argument;
    Session& s = Session::get();
    int code = KERR_ok;
    noxk::SurfacePayload* sp = noxk::findSurface(s, *surface, &code);
    if (!sp) return code;
    if (!std::isfinite(*tolerance) || !std::isfinite(*minTolerance) || *minTolerance <= 0.0 ||
        *tolerance < *minTolerance || *noptions < 0)
      return KERR_bad_argument;
    bool closeGaps = false, findShort = false, checkSheet = false;
    for (int i = 0; i < *noptions; ++i) {
      if (options[i] == TSFA_close_gaps) closeGaps = true;
      else if (options[i] == TSFA_search) findShort = true;
      else if (options[i] == TSFA_check_sheet) checkSheet = true;
      else return KERR_bad_argument;
    }
    noxk::ListPayload* outer = noxk::findList(s, *loops, LIST_TYPE_tag, &code);
    if (!outer) return code;
    if (outer->ints.empty()) return KERR_sheet_loops;
    std::vector<std::vector<LoopCurve>> curveLoops;
    for (int loopTag : outer->ints) {
      noxk::ListPayload* l = noxk::findList(s, loopTag, LIST_TYPE_tag, &code);
      if (!l) return code == KERR_bad_tag ? static_cast<int>(KERR_bad_tag) : static_cast<int>(KERR_sheet_loops);
      if (l->ints.empty()) return KERR_sheet_loops;
      std::vector<LoopCurve> loop;
      for (int curveTag : l->ints) {
        LoopCurve c;
        if (int failed = loopCurveOf(s, curveTag, &c)) return failed;
        loop.push_back(c);
      }
      curveLoops.push_back(std::move(loop));
    }

    auto own = Handle(Geom_Surface)::DownCast(sp->geom->Copy());
    BRep_Builder builder;
    TopoDS_Face face;
    builder.MakeFace(face, own, Precision::Confusion());
    // Oriented by the kernel, the loop enclosing the most of parameter
    // space is the outer one and runs counter-clockwise there; the others
    // are holes and run clockwise.
    std::vector<double> areas;
    for (const auto& loop : curveLoops) areas.push_back(signedUvArea(loop));
    std::size_t outerLoop = 0;
    for (std::size_t i = 1; i < areas.size(); ++i)
      if (std::fabs(areas[i]) > std::fabs(areas[outerLoop])) outerLoop = i;
    LoopAnalysis analysis;
    for (std::size_t i = 0; i < curveLoops.size(); ++i) {
      TopoDS_Wire wire;
      if (int failed = wireOf(own, curveLoops[i], &wire, &analysis)) return failed;
      const bool wantPositive = i == outerLoop;
      if (*flag && (areas[i] > 0) != wantPositive) wire.Reverse();
      builder.Add(face, wire);
    }
    // A loop across a periodic surface's seam needs the seam edge OCCT
    // keeps for it.
    ShapeFix_Face fix(face);
    fix.FixMissingSeam();
    face = fix.Face();
    if (!BRepLib::BuildCurves3d(face, kEdgeCurveTol, GeomAbs_C1, 14, 256))
      return KERR_geometry_failure;
    BRepLib::SameParameter(face, kEdgeCurveTol, Standard_True);

    // Without the option to close gaps only gaps OCCT cannot see are
    // allowed; a curve no longer than the tolerance would vanish into the
    // vertices at its ends.
    const double allowed = closeGaps ? *tolerance : kNoGap;
    if (findShort && analysis.shortest <= *tolerance) *state = TSFA_lower;
    else if (analysis.widestGap > allowed) *state = TSFA_raise_gap;
    else if (checkSheet && !BRepCheck_Analyzer(face).IsValid()) *state = TSFA_raise_check;
    else if (analysis.widestGap > kNoGap) *state = TSFA_made_closed;
    else *state = TSFA_made;

    TopoDS_Shell shell;
    builder.MakeShell(shell);
    builder.Add(shell, face);
    *sheet = noxk::makeBody(s, shell, TOKEN_BODY_sheet);
    registerEdgeSpcurves(s, *sheet);
    return KERR_ok;
  });
}

}  // extern "C"
