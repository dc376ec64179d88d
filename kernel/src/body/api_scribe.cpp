// SCRIBE onto minimum and wire bodies: the curve's piece becomes an edge
// that shares the body's vertices where its ends meet them, and a chain that
// closes one planar loop bounds a face. The body's shape is replaced through
// the remodel routine, so the edges it had keep their tags.
#include <BRepAlgoAPI_Splitter.hxx>
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <Geom_Plane.hxx>
#include <Precision.hxx>
#include <Geom_TrimmedCurve.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Compound.hxx>
#include <TopoDS_Shell.hxx>
#include <TopoDS_Wire.hxx>
#include <cmath>
#include <map>
#include <vector>

#include "kernel/api/pk_scribe.h"
#include "kernel/src/body/BodyPayload.h"
#include "kernel/src/body/History.h"
#include "kernel/src/body/LoopNormal.h"
#include "kernel/src/body/TopolQuery.h"
#include "kernel/src/core/Entry.h"
#include "kernel/src/curve/CurveGeometry.h"
#include "kernel/src/curve/CurvePayload.h"
#include "kernel/src/curve/SpcurvePayload.h"
#include "kernel/src/lists/ListPayload.h"

using noxk::Session;

namespace {

// Ends this close share a vertex, and a given end may lie this far from the
// curve: chains are scribed from the ends of edges, which agree to the
// modelling tolerance, and from fitted B-curves, whose ends are interpolated.
constexpr double kJoin = 1e-6;
// A piece needs more parameter length than this.
constexpr double kParamTol = 1e-9;
// Samples per edge for the sense of a loop (Newell's normal of the polygon).
constexpr int kLoopSamples = 16;

struct Piece {
  Handle(Geom_Curve) basis;
  double t0 = 0.0, t1 = 0.0;
};

int parameterOn(const Handle(Geom_Curve)& basis, double lo, double hi, const gp_Pnt& p,
                double* t) {
  if (int code = noxk::nearestParameterOnPiece(basis, p, lo, hi, t)) return code;
  if (basis->Value(*t).Distance(p) > kJoin) return KERR_scribe_off_target;
  return KERR_ok;
}

// The piece of the curve from p0 to p1, run the curve's way.
int pieceOf(const noxk::CurvePayload& c, const gp_Pnt& p0, const gp_Pnt& p1, Piece* out) {
  Handle(Geom_Curve) basis = c.geom;
  while (auto tc = Handle(Geom_TrimmedCurve)::DownCast(basis)) basis = tc->BasisCurve();
  double lo = 0.0, hi = 0.0;
  noxk::curveRange(c, &lo, &hi);
  if (!std::isfinite(lo) || !std::isfinite(hi)) {
    // An unbounded curve (a line) is scribed only between the points.
    lo = -KMODEL_size_box * 4.0;
    hi = KMODEL_size_box * 4.0;
  }
  double t0 = 0.0, t1 = 0.0;
  if (int code = parameterOn(basis, lo, hi, p0, &t0)) return code;
  const bool periodic = noxk::isPeriodicCurve(c);
  if (p0.Distance(p1) <= kJoin && noxk::isClosedCurve(c)) {
    // All of a closed curve, from the point round.
    if (periodic) {
      t1 = t0 + (hi - lo);
    } else {
      t0 = lo;
      t1 = hi;
    }
  } else {
    if (int code = parameterOn(basis, lo, hi, p1, &t1)) return code;
    if (t1 < t0) {
      if (periodic)
        t1 += hi - lo;
      else
        std::swap(t0, t1);
    }
  }
  if (t1 - t0 <= kParamTol) return KERR_scribe_no_length;
  out->basis = basis;
  out->t0 = t0;
  out->t1 = t1;
  return KERR_ok;
}

// The body's vertex within kJoin of p (the nearest), else a new one there.
TopoDS_Vertex vertexAt(const TopTools_IndexedMapOfShape& vertices, const gp_Pnt& p) {
  TopoDS_Vertex best;
  double bestDistance = kJoin;
  for (int i = 1; i <= vertices.Extent(); ++i) {
    const TopoDS_Vertex& v = TopoDS::Vertex(vertices(i));
    const double d = BRep_Tool::Pnt(v).Distance(p);
    if (d <= bestDistance) best = v, bestDistance = d;
  }
  BRep_Builder b;
  if (best.IsNull()) {
    b.MakeVertex(best, p, Precision::Confusion());
  } else if (bestDistance > BRep_Tool::Tolerance(best)) {
    // The shared vertex must reach the new edge's end too.
    b.UpdateVertex(best, bestDistance * 1.001);
  }
  return best;
}

// The edges as one chain, each oriented to run on from the one before: from
// the first edge forward when they close a loop, else from an open end.
// False when they do not form a single chain.
bool chain(const std::vector<TopoDS_Edge>& edges, std::vector<TopoDS_Edge>* out, bool* closed) {
  std::map<const void*, int> degree;
  for (const TopoDS_Edge& e : edges) {
    ++degree[TopExp::FirstVertex(e).TShape().get()];
    ++degree[TopExp::LastVertex(e).TShape().get()];
  }
  int ends = 0;
  for (const auto& kv : degree) {
    if (kv.second > 2) return false;
    if (kv.second == 1) ++ends;
  }
  if (ends != 0 && ends != 2) return false;
  *closed = ends == 0;
  std::size_t start = 0;
  bool startForward = true;
  if (!*closed) {
    for (std::size_t i = 0; i < edges.size(); ++i) {
      if (degree[TopExp::FirstVertex(edges[i]).TShape().get()] == 1) {
        start = i;
        break;
      }
      if (degree[TopExp::LastVertex(edges[i]).TShape().get()] == 1) {
        start = i;
        startForward = false;
        break;
      }
    }
  }
  std::vector<bool> used(edges.size(), false);
  out->clear();
  TopoDS_Edge e = startForward ? edges[start] : TopoDS::Edge(edges[start].Reversed());
  used[start] = true;
  out->push_back(e);
  while (out->size() < edges.size()) {
    const TopoDS_Vertex at = TopExp::LastVertex(out->back(), true);
    bool found = false;
    for (std::size_t i = 0; i < edges.size() && !found; ++i) {
      if (used[i]) continue;
      if (TopExp::FirstVertex(edges[i]).IsSame(at)) {
        out->push_back(edges[i]);
      } else if (TopExp::LastVertex(edges[i]).IsSame(at)) {
        out->push_back(TopoDS::Edge(edges[i].Reversed()));
      } else {
        continue;
      }
      used[i] = true;
      found = true;
    }
    if (!found) return false;  // two pieces: not one chain
  }
  return true;
}

// Newell's normal of the loop as the chain runs.
gp_Vec loopNormal(const std::vector<TopoDS_Edge>& loop) {
  std::vector<gp_Pnt> pts;
  for (const TopoDS_Edge& e : loop) noxk::sampleOrientedEdge(e, kLoopSamples, &pts);
  return noxk::newellNormal(pts);
}

// A face bounded by the closed planar chain, its normal by the right-hand
// rule about the chain; null when the chain is not planar.
TopoDS_Face faceOn(const std::vector<TopoDS_Edge>& loop) {
  BRep_Builder b;
  TopoDS_Wire w;
  b.MakeWire(w);
  for (const TopoDS_Edge& e : loop) b.Add(w, e);
  w.Closed(true);
  BRepBuilderAPI_MakeFace mf(w, Standard_True);
  if (!mf.IsDone()) return TopoDS_Face();
  TopoDS_Face f = mf.Face();
  // The face must be bounded by these very edges, or their tags would go.
  TopTools_IndexedMapOfShape faceEdges;
  TopExp::MapShapes(f, TopAbs_EDGE, faceEdges);
  if (faceEdges.Extent() != static_cast<int>(loop.size())) return TopoDS_Face();
  for (const TopoDS_Edge& e : loop)
    if (!faceEdges.Contains(e)) return TopoDS_Face();
  Handle(Geom_Plane) plane = Handle(Geom_Plane)::DownCast(BRep_Tool::Surface(f));
  if (plane.IsNull()) return TopoDS_Face();
  gp_Vec n(plane->Axis().Direction());
  if (f.Orientation() == TopAbs_REVERSED) n.Reverse();
  if (n.Dot(loopNormal(loop)) < 0.0) f.Reverse();
  return f;
}

// The body's new shape: a sheet of one face when the edges close one planar
// loop, a wire when they form one chain, else a compound of the edges.
TopoDS_Shape shapeOf(const std::vector<TopoDS_Edge>& edges, TopoDS_Face* face) {
  BRep_Builder b;
  std::vector<TopoDS_Edge> run;
  bool closed = false;
  if (chain(edges, &run, &closed)) {
    if (closed) {
      *face = faceOn(run);
      if (!face->IsNull()) {
        TopoDS_Shell shell;
        b.MakeShell(shell);
        b.Add(shell, *face);
        return shell;
      }
    }
    TopoDS_Wire w;
    b.MakeWire(w);
    for (const TopoDS_Edge& e : run) b.Add(w, e);
    w.Closed(closed);
    return w;
  }
  TopoDS_Compound c;
  b.MakeCompound(c);
  for (const TopoDS_Edge& e : edges) b.Add(c, e);
  return c;
}

int scribeOntoFace(Session& s, int faceTag, noxk::Entity* ce, const Piece& piece, int* edgesOut,
                   int* facesOut, int* nfaces);

int scribe(Session& s, int targetTag, int curveTag, const gp_Pnt& p0, const gp_Pnt& p1,
           int* edgesOut, int* facesOut, int* nfaces) {
  int code = KERR_ok;
  noxk::Entity* target = s.entities().find(targetTag);
  if (!target) return KERR_bad_tag;
  noxk::Entity* ce = nullptr;
  noxk::CurvePayload* c = noxk::findCurve(s, curveTag, &code, &ce);
  if (!c) return code;
  if (target->cls == PK_CLASS_face) {
    if (ce->owner != 0) return KERR_bad_argument;
    Piece piece;
    if (int pc = pieceOf(*c, p0, p1, &piece)) return pc;
    return scribeOntoFace(s, targetTag, ce, piece, edgesOut, facesOut, nfaces);
  }
  const int bodyTag = targetTag;
  noxk::BodyPayload* body = noxk::findBody(s, bodyTag, &code);
  if (!body) return code;
  if (ce->owner != 0) return KERR_bad_argument;
  if (body->kind != TOKEN_BODY_minimum && body->kind != TOKEN_BODY_wire) return KERR_bad_argument;
  Piece piece;
  if (int pc = pieceOf(*c, p0, p1, &piece)) return pc;

  TopTools_IndexedMapOfShape vertices, oldEdges;
  TopExp::MapShapes(body->shape, TopAbs_VERTEX, vertices);
  TopExp::MapShapes(body->shape, TopAbs_EDGE, oldEdges);
  const gp_Pnt q0 = piece.basis->Value(piece.t0), q1 = piece.basis->Value(piece.t1);
  const TopoDS_Vertex v0 = vertexAt(vertices, q0);
  // A closed piece starts and ends at one vertex.
  const TopoDS_Vertex v1 = q0.Distance(q1) > kJoin ? vertexAt(vertices, q1) : v0;
  BRepBuilderAPI_MakeEdge me(piece.basis, v0, v1, piece.t0, piece.t1);
  if (!me.IsDone()) return KERR_geometry_failure;
  const TopoDS_Edge added = me.Edge();

  std::vector<TopoDS_Edge> edges;
  for (int i = 1; i <= oldEdges.Extent(); ++i) edges.push_back(TopoDS::Edge(oldEdges(i)));
  edges.push_back(added);
  TopoDS_Face face;
  const TopoDS_Shape shape = shapeOf(edges, &face);

  noxk::Remodel r;
  r.inputs.push_back(bodyTag);
  r.pieces.push_back(shape);
  noxk::remodel(s, r, nullptr);
  // The remodel makes entities: look the curve and body up afresh.
  ce = s.entities().find(curveTag);
  body = noxk::findBody(s, bodyTag, &code);
  if (!body || !ce) return code != KERR_ok ? code : KERR_internal;
  body->attached.push_back(curveTag);
  body->geometryTags[noxk::GeometryKey{piece.basis.get(), 0}] =
      noxk::GeometryTag{piece.basis, curveTag};
  ce->owner = bodyTag;

  std::vector<int> made;
  const int edgeTag = noxk::subEntityTag(s, bodyTag, *body, noxk::shapeKey(PK_CLASS_edge, added));
  *edgesOut = noxk::newIntList(s, LIST_TYPE_tag, &edgeTag, 1, &made);
  if (!face.IsNull()) {
    const int faceTag =
        noxk::subEntityTag(s, bodyTag, *body, noxk::shapeKey(PK_CLASS_face, face));
    *facesOut = noxk::newIntList(s, LIST_TYPE_tag, &faceTag, 1, &made);
    *nfaces = 1;
  }
  return KERR_ok;
}

// The images of s in the result (s itself when the operation left it).
std::vector<TopoDS_Shape> imagesOf(const Handle(BRepTools_History) & h, const TopoDS_Shape& s,
                                   const TopTools_IndexedMapOfShape& inResult) {
  std::vector<TopoDS_Shape> out;
  if (h->IsRemoved(s)) return out;
  const TopTools_ListOfShape& mods = h->Modified(s);
  if (mods.IsEmpty()) {
    if (inResult.Contains(s)) out.push_back(s);
    return out;
  }
  for (TopTools_ListIteratorOfListOfShape it(mods); it.More(); it.Next())
    if (inResult.Contains(it.Value())) out.push_back(it.Value());
  return out;
}

// The SP-curve a curve entity is, or is a trimmed piece of; null otherwise.
const noxk::SpcurvePayload* spcurveOf(Session& s, noxk::Entity* ce) {
  auto* c = dynamic_cast<noxk::CurvePayload*>(ce->data.get());
  if (!c) return nullptr;
  if (!c->trimmed) return dynamic_cast<noxk::SpcurvePayload*>(c);
  noxk::Entity* base = s.entities().find(c->base);
  return base ? dynamic_cast<noxk::SpcurvePayload*>(base->data.get()) : nullptr;
}

// An SP-curve scribed onto a face of its own surface gives the edge its
// parameter-space curve there, so that the face is cut along the curve the
// caller gave rather than along a projection of its 3D view. The surfaces
// count as one when they agree at points along the curve.
void giveParameterCurve(const noxk::SpcurvePayload& sp, const TopoDS_Face& face,
                        const Piece& piece, TopoDS_Edge* edge) {
  TopLoc_Location loc;
  const Handle(Geom_Surface) fs = BRep_Tool::Surface(face, loc);
  if (fs.IsNull()) return;
  constexpr int kSamples = 8;
  for (int i = 0; i <= kSamples; ++i) {
    const gp_Pnt2d q = sp.uv->Value(piece.t0 + (piece.t1 - piece.t0) * i / kSamples);
    gp_Pnt onFace = fs->Value(q.X(), q.Y());
    if (!loc.IsIdentity()) onFace.Transform(loc.Transformation());
    if (onFace.Distance(sp.surface->Value(q.X(), q.Y())) > Precision::Confusion()) return;
  }
  BRep_Builder().UpdateEdge(*edge, sp.uv, fs, loc, Precision::Confusion());
}

// Onto a face of a sheet or solid: the face is split along the edge where
// it runs across the face, and keeps the edge inside where it does not.
int scribeOntoFace(Session& s, int faceTag, noxk::Entity* ce, const Piece& piece, int* edgesOut,
                   int* facesOut, int* nfaces) {
  noxk::topol::Sub f;
  if (int code = noxk::topol::find(faceTag, PK_CLASS_face, &f)) return code;
  const int bodyTag = f.ref.bodyTag;
  const TopoDS_Shape face = f.view().shapeOf(*f.ref.key);
  BRepBuilderAPI_MakeEdge me(piece.basis, piece.t0, piece.t1);
  if (!me.IsDone()) return KERR_geometry_failure;
  TopoDS_Edge edge = me.Edge();
  if (const noxk::SpcurvePayload* sp = spcurveOf(s, ce))
    giveParameterCurve(*sp, TopoDS::Face(face), piece, &edge);
  BRepAlgoAPI_Splitter algo;
  TopTools_ListOfShape args, tools;
  args.Append(f.ref.body->shape);
  tools.Append(edge);
  algo.SetArguments(args);
  algo.SetTools(tools);
  algo.SetNonDestructive(Standard_True);
  algo.SetToFillHistory(Standard_True);
  algo.SetRunParallel(Standard_False);
  algo.Build();
  if (algo.HasErrors() || !algo.IsDone()) return KERR_geometry_failure;
  const TopoDS_Shape result = algo.Shape();
  Handle(BRepTools_History) history = algo.History();
  if (history.IsNull()) return KERR_geometry_failure;
  TopTools_IndexedMapOfShape resultEdges, resultFaces;
  TopExp::MapShapes(result, TopAbs_EDGE, resultEdges);
  TopExp::MapShapes(result, TopAbs_FACE, resultFaces);
  const std::vector<TopoDS_Shape> newEdges = imagesOf(history, edge, resultEdges);
  // A curve that does not lie on the face leaves nothing in it.
  bool onFace = false;
  const std::vector<TopoDS_Shape> pieces = imagesOf(history, face, resultFaces);
  for (const TopoDS_Shape& p : pieces) {
    TopTools_IndexedMapOfShape inPiece;
    TopExp::MapShapes(p, TopAbs_EDGE, inPiece);
    for (const TopoDS_Shape& e : newEdges) onFace = onFace || inPiece.Contains(e);
  }
  if (!onFace) return KERR_scribe_off_target;

  noxk::Remodel r;
  r.inputs.push_back(bodyTag);
  r.pieces.push_back(result);
  r.history = history;
  const int curveTag = ce->tag;
  noxk::remodel(s, r, nullptr);
  // The remodel makes entities: look the curve and body up afresh.
  ce = s.entities().find(curveTag);
  int code = KERR_ok;
  noxk::BodyPayload* body = noxk::findBody(s, bodyTag, &code);
  if (!body || !ce) return code != KERR_ok ? code : KERR_internal;
  body->attached.push_back(curveTag);
  ce->owner = bodyTag;
  std::vector<int> edgeTags, faceTags;
  noxk::TopologyView& view = body->view();
  for (const TopoDS_Shape& e : newEdges) {
    const noxk::SubKey k = noxk::shapeKey(PK_CLASS_edge, e);
    if (view.indexOf(k) >= 0) edgeTags.push_back(noxk::subEntityTag(s, bodyTag, *body, k));
    TopLoc_Location loc;
    double a = 0.0, b = 0.0;
    if (BRep_Tool::Curve(TopoDS::Edge(e), loc, a, b) == piece.basis && loc.IsIdentity())
      body->geometryTags[noxk::GeometryKey{piece.basis.get(), 0}] =
          noxk::GeometryTag{Handle(Standard_Transient)(piece.basis), curveTag};
  }
  for (const TopoDS_Shape& p : pieces) {
    const noxk::SubKey k = noxk::shapeKey(PK_CLASS_face, p);
    if (view.indexOf(k) < 0) continue;
    const int t = noxk::subEntityTag(s, bodyTag, *body, k);
    if (t != faceTag) faceTags.push_back(t);
  }
  std::vector<int> made;
  *edgesOut = noxk::newIntList(s, LIST_TYPE_tag, edgeTags, &made);
  if (!faceTags.empty()) {
    *facesOut = noxk::newIntList(s, LIST_TYPE_tag, faceTags, &made);
    *nfaces = static_cast<int>(faceTags.size());
  }
  return KERR_ok;
}

}  // namespace

extern "C" {

void SCRIBE(const PK_ENTITY_t* target, const PK_ENTITY_t* curve, const double* start,
            const double* end, PK_ENTITY_t* edges, PK_ENTITY_t* faces, int* nfaces,
            int* ifail) {
  NOXK_KI_ENTRY("SCRIBE", ifail, true, [&]() -> int {
    if (!target || !curve || !start || !end || !edges || !faces || !nfaces)
      return KERR_null_argument;
    *edges = *faces = 0;
    *nfaces = 0;
    for (int i = 0; i < 3; ++i)
      if (!std::isfinite(start[i]) || !std::isfinite(end[i])) return KERR_bad_argument;
    Session& s = Session::get();
    return scribe(s, *target, *curve, gp_Pnt(start[0], start[1], start[2]),
                  gp_Pnt(end[0], end[1], end[2]), edges, faces, nfaces);
  });
}

}  // extern "C"
