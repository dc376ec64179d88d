// INFAFA: the curves where two faces meet, bounded by both faces, as free
// trimmed curves, and the points where they only touch.
#include <BRepAlgoAPI_Section.hxx>
#include <BRep_Tool.hxx>
#include <Geom_Curve.hxx>
#include <Geom_TrimmedCurve.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_IndexedDataMapOfShapeListOfShape.hxx>
#include <TopoDS.hxx>
#include <vector>

#include "kernel/api/pk_face_intersect.h"
#include "kernel/src/body/FaceAccess.h"
#include "kernel/src/core/Entry.h"
#include "kernel/src/curve/CurvePayload.h"
#include "kernel/src/curve/IntersectionCurve.h"
#include "kernel/src/curve/PointPayload.h"
#include "kernel/src/lists/ListPayload.h"
#include "kernel/src/lists/MadeLists.h"

using noxk::Session;

namespace {

// A piece shorter than this in parameter is no curve: the section leaves
// such slivers where it meets a face's boundary at a vertex.
constexpr double kMinPiece = 1e-9;

// The free trimmed curve of a section edge where the edge stands into
// *piece; 0 there when the edge has no 3D curve or no length. The code of
// the trimmed curve's making.
int curveOfEdge(Session& s, const TopoDS_Edge& edge, std::vector<int>* made, int* piece) {
  *piece = 0;
  TopLoc_Location loc;
  double t0 = 0, t1 = 0;
  Handle(Geom_Curve) c = BRep_Tool::Curve(edge, loc, t0, t1);
  if (c.IsNull() || t1 - t0 < kMinPiece) return KERR_ok;
  while (auto t = Handle(Geom_TrimmedCurve)::DownCast(c)) c = t->BasisCurve();
  // The edge's curve is the section's own; the caller's curve is a copy,
  // placed where the edge stands. Where the section is no exact line or
  // conic it is an intersection curve.
  c = noxk::asIntersectionCurve(Handle(Geom_Curve)::DownCast(c->Copy()));
  if (!loc.IsIdentity()) c->Transform(loc.Transformation());
  const int base = noxk::newCurveEntity(s, c);
  made->push_back(base);
  if (int e = noxk::newTrimmedCurve(s, base, t0, t1, piece)) return e;
  int code = 0;
  // The base goes with the piece, so that deleting what is handed out
  // leaves nothing behind.
  if (noxk::CurvePayload* pc = noxk::findCurve(s, *piece, &code)) pc->ownsBase = true;
  made->back() = *piece;
  return KERR_ok;
}

}  // namespace

extern "C" {

void INFAFA(const PK_ENTITY_t* face1, const PK_ENTITY_t* face2, PK_ENTITY_t* curves,
            int* ncurves, PK_ENTITY_t* points, int* npoints, int* ifail) {
  NOXK_KI_ENTRY("INFAFA", ifail, true, [&]() -> int {
    if (!face1 || !face2 || !curves || !ncurves || !points || !npoints) return KERR_null_argument;
    *curves = *points = 0;
    *ncurves = *npoints = 0;
    Session& s = Session::get();
    noxk::FaceRef a, b;
    if (int code = noxk::findFace(*face1, &a)) return code;
    if (int code = noxk::findFace(*face2, &b)) return code;
    const TopoDS_Face fa = a.shape(), fb = b.shape();
    if (BRep_Tool::Surface(fa).IsNull() || BRep_Tool::Surface(fb).IsNull())
      return KERR_geometry_failure;

    BRepAlgoAPI_Section section(fa, fb, Standard_False);
    section.SetRunParallel(Standard_False);  // results must not depend on thread timing
    section.ComputePCurveOn1(Standard_False);
    section.ComputePCurveOn2(Standard_False);
    section.Approximation(Standard_True);
    section.Build();
    if (!section.IsDone() || section.HasErrors()) return KERR_geometry_failure;
    const TopoDS_Shape& result = section.Shape();

    noxk::MadeLists made(s, {curves, points});
    std::vector<int> curveTags, pointTags;
    for (TopExp_Explorer x(result, TopAbs_EDGE); x.More(); x.Next()) {
      int piece = 0;
      if (int e = curveOfEdge(s, TopoDS::Edge(x.Current()), made.tags(), &piece)) return e;
      if (piece) curveTags.push_back(piece);
    }
    // A vertex on no edge of the section is a point where the faces touch.
    TopTools_IndexedDataMapOfShapeListOfShape edgesAt;
    TopExp::MapShapesAndAncestors(result, TopAbs_VERTEX, TopAbs_EDGE, edgesAt);
    for (TopExp_Explorer x(result, TopAbs_VERTEX); x.More(); x.Next()) {
      const int i = edgesAt.FindIndex(x.Current());
      if (i > 0 && !edgesAt(i).IsEmpty()) continue;
      const int p = noxk::newPointEntity(s, BRep_Tool::Pnt(TopoDS::Vertex(x.Current())));
      made.tags()->push_back(p);
      pointTags.push_back(p);
    }
    if (!curveTags.empty()) *curves = noxk::newIntList(s, LIST_TYPE_tag, curveTags, made.tags());
    if (!pointTags.empty()) *points = noxk::newIntList(s, LIST_TYPE_tag, pointTags, made.tags());
    made.keep();
    *ncurves = static_cast<int>(curveTags.size());
    *npoints = static_cast<int>(pointTags.size());
    return KERR_ok;
  });
}

}  // extern "C"
