#include "kernel/src/sweep/SweepBody.h"

#include <BRepAdaptor_Surface.hxx>
#include <BRepCheck_Analyzer.hxx>
#include <BRepCheck_Wire.hxx>
#include <BRepClass_FaceClassifier.hxx>
#include <BRepTools.hxx>
#include <BRep_Tool.hxx>
#include <Geom_Circle.hxx>
#include <Geom_Ellipse.hxx>
#include <Geom_Line.hxx>
#include <Geom_TrimmedCurve.hxx>
#include <TopoDS_Vertex.hxx>
#include <GeomAPI_ProjectPointOnSurf.hxx>
#include <gp_Pnt2d.hxx>
#include <gp_Vec.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Iterator.hxx>
#include <algorithm>
#include <vector>

#include "kernel/api/nox_tokens.h"
#include "kernel/src/body/BodyPayload.h"
#include "kernel/src/body/History.h"
#include "kernel/src/lists/ListPayload.h"
#include "kernel/src/lists/MadeLists.h"

namespace noxk {

namespace {

// What is swept: a sheet's one face, oriented as the body has it, or a
// wire body's wire (its compound when it holds more than one piece).
int generatrixOf(const BodyPayload& body, TopoDS_Shape* out) {
  if (body.kind == TOKEN_BODY_sheet) {
    TopTools_IndexedMapOfShape faces;
    TopExp::MapShapes(body.shape, TopAbs_FACE, faces);
    if (faces.Extent() != 1) return KERR_bad_argument;
    TopExp_Explorer ex(body.shape, TopAbs_FACE);
    *out = ex.Current();
    return KERR_ok;
  }
  if (body.kind == TOKEN_BODY_wire) {
    TopoDS_Shape s = body.shape;
    if (s.ShapeType() == TopAbs_COMPOUND) {
      TopoDS_Iterator it(s);
      if (it.More()) {
        TopoDS_Shape first = it.Value();
        it.Next();
        if (!it.More()) s = first;
      }
    }
    *out = s;
    return KERR_ok;
  }
  return KERR_bad_argument;
}

// The face of the view through a point inside the face given, -1 when none:
// a face whose seam the history routine moved is another shape on the same
// surface (a full turn closes every lateral face on itself).
int faceThrough(TopologyView& view, const TopoDS_Shape& face) {
  const TopoDS_Face f = TopoDS::Face(face);
  double u0, u1, v0, v1;
  BRepTools::UVBounds(f, u0, u1, v0, v1);
  BRepAdaptor_Surface surf(f);
  // Off the middle of the parameter box: a seam moved to the middle of a
  // closed face must not be where the point lies.
  const gp_Pnt p = surf.Value(u0 + 0.382 * (u1 - u0), v0 + 0.382 * (v1 - v0));
  const std::vector<TopoDS_Shape>& faces = view.faces();
  for (std::size_t i = 0; i < faces.size(); ++i) {
    const TopoDS_Face g = TopoDS::Face(faces[i]);
    GeomAPI_ProjectPointOnSurf proj(p, BRep_Tool::Surface(g));
    // Within the matching tolerance of the point on the surface.
    if (proj.NbPoints() == 0 || proj.LowerDistance() > 1e-6) continue;
    double u, v;
    proj.LowerDistanceParameters(u, v);
    BRepClass_FaceClassifier in(g, gp_Pnt2d(u, v), 1e-7);
    if (in.State() == TopAbs_IN) return static_cast<int>(i);
  }
  return -1;
}

// The face swept from an edge of the generatrix, read from the result's
// view: the sweep keeps what it sweeps as its start, so the edge lies on the
// face swept from it and, when the generatrix is a face, on the generatrix.
// An edge a turn leaves where it is (on the axis) sweeps no face and lies on
// the far end too. Null where the view shows other than one face besides
// the ends (the maker answers).
TopoDS_Shape faceSweptFrom(TopologyView& view, const TopoDS_Shape& gen, const TopoDS_Shape& farEnd,
                           const TopoDS_Shape& edge) {
  int faces[3];
  const std::size_t count = view.facesOfEdge(edge, faces, 3);
  if (count > 3) return TopoDS_Shape();
  const bool ends = gen.ShapeType() == TopAbs_FACE;
  const TopoDS_Shape* found = nullptr;
  int n = 0;
  for (std::size_t k = 0; k < count; ++k) {
    const TopoDS_Shape& face = view.faces()[static_cast<std::size_t>(faces[k])];
    if (ends && (face.IsSame(gen) || face.IsSame(farEnd))) continue;
    found = &face;
    ++n;
  }
  return n == 1 ? *found : TopoDS_Shape();
}

// A loop of one edge that starts and ends on its one vertex and lies on a
// circle or an ellipse closes and cannot cross itself: such rings (every
// hole of a drilled plate's face) need no wire check.
bool isConicRing(const TopoDS_Wire& wire) {
  TopoDS_Iterator it(wire);
  if (!it.More() || it.Value().ShapeType() != TopAbs_EDGE) return false;
  const TopoDS_Edge edge = TopoDS::Edge(it.Value());
  it.Next();
  if (it.More() || BRep_Tool::Degenerated(edge)) return false;
  // Its start and its end, read as the edge holds them: both lie under the
  // edge's location, so comparing them needs none composed.
  const TopoDS_TShape* start = nullptr;
  const TopoDS_TShape* end = nullptr;
  TopLoc_Location startAt, endAt;
  for (TopoDS_Iterator v(edge, Standard_False, Standard_False); v.More(); v.Next()) {
    if (v.Value().Orientation() == TopAbs_FORWARD) {
      start = v.Value().TShape().get();
      startAt = v.Value().Location();
    }
    if (v.Value().Orientation() == TopAbs_REVERSED) {
      end = v.Value().TShape().get();
      endAt = v.Value().Location();
    }
  }
  if (!start || start != end || !startAt.IsEqual(endAt)) return false;
  // The curve as the edge holds it, not a counted copy of its handle.
  TopLoc_Location at;
  double t0, t1;
  const Handle(Geom_Curve)& held = BRep_Tool::Curve(edge, at, t0, t1);
  const Geom_Curve* curve = held.get();
  while (curve && curve->IsKind(STANDARD_TYPE(Geom_TrimmedCurve)))
    curve = static_cast<const Geom_TrimmedCurve*>(curve)->BasisCurve().get();
  return curve && (curve->IsKind(STANDARD_TYPE(Geom_Circle)) ||
                   curve->IsKind(STANDARD_TYPE(Geom_Ellipse)));
}

// The least distance between the segments [a0, a1] and [b0, b1].
double segmentGap(const gp_Pnt& a0, const gp_Pnt& a1, const gp_Pnt& b0, const gp_Pnt& b1) {
  const gp_Vec d1(a0, a1), d2(b0, b1), r(b0, a0);
  const double a = d1.SquareMagnitude(), e = d2.SquareMagnitude(), f = d2.Dot(r);
  const double c = d1.Dot(r), b = d1.Dot(d2), den = a * e - b * b;
  // The closest points' parameters s on the first, t on the second; the
  // second has length, the first may be a point (a == 0).
  double sa = den > 1e-14 * a * e ? std::clamp((b * f - c * e) / den, 0.0, 1.0) : 0.0;
  double t = (b * sa + f) / e;
  if (t < 0.0 || t > 1.0) {
    t = std::clamp(t, 0.0, 1.0);
    sa = a > 0.0 ? std::clamp((t * b - c) / a, 0.0, 1.0) : 0.0;
  }
  return (a0.XYZ() + d1.XYZ() * sa - b0.XYZ() - d2.XYZ() * t).Modulus();
}

// True when the loop is a polygon of straight edges, each met forward or
// reversed, running once round its corners, whose sides keep clear of each
// other but where neighbours meet at their corner: it closes and does not
// cross itself. The wire check finds the same at several times the cost (it
// maps the wire's vertices and intersects every pair of its edges' curves
// on the face), so it is left the rest: curved edges, sides that do not run
// once round, sides within a margin of touching, a corner folded nearly
// back on itself.
bool isClearPolygon(const TopoDS_Wire& wire) {
  std::vector<TopoDS_Vertex> starts, ends;
  std::vector<gp_Pnt> from, to;
  double tol = 0.0;
  for (TopoDS_Iterator it(wire); it.More(); it.Next()) {
    if (it.Value().ShapeType() != TopAbs_EDGE) return false;
    const TopoDS_Edge& edge = TopoDS::Edge(it.Value());
    const TopAbs_Orientation o = edge.Orientation();
    if ((o != TopAbs_FORWARD && o != TopAbs_REVERSED) || BRep_Tool::Degenerated(edge))
      return false;
    double t0, t1;
    Handle(Geom_Curve) curve = BRep_Tool::Curve(edge, t0, t1);
    if (curve.IsNull()) return false;
    while (curve->IsKind(STANDARD_TYPE(Geom_TrimmedCurve)))
      curve = Handle(Geom_TrimmedCurve)::DownCast(curve)->BasisCurve();
    if (!curve->IsKind(STANDARD_TYPE(Geom_Line))) return false;
    const TopoDS_Vertex a = TopExp::FirstVertex(edge, Standard_True);
    const TopoDS_Vertex b = TopExp::LastVertex(edge, Standard_True);
    if (a.IsNull() || b.IsNull() || a.IsSame(b)) return false;
    tol = std::max({tol, BRep_Tool::Tolerance(edge), BRep_Tool::Tolerance(a),
                    BRep_Tool::Tolerance(b)});
    starts.push_back(a);
    ends.push_back(b);
    from.push_back(BRep_Tool::Pnt(a));
    to.push_back(BRep_Tool::Pnt(b));
  }
  // Each side goes on to the one that starts where it ends, and following
  // them from the first visits every side once before it comes back. The
  // scan over pairs stays cheap for the few sides a plain polygon has.
  const std::size_t n = starts.size();
  if (n < 3 || n > 64) return false;
  std::vector<std::size_t> next(n, n);
  for (std::size_t i = 0; i < n; ++i)
    for (std::size_t j = 0; j < n; ++j) {
      if (j < i && starts[i].IsSame(starts[j])) return false;
      if (starts[j].IsSame(ends[i])) next[i] = j;
    }
  std::size_t at = 0;
  for (std::size_t steps = 1; steps <= n; ++steps) {
    at = next[at];
    if (at == n || (at == 0) != (steps == n)) return false;
  }
  // Far above every tolerance the wire check applies.
  const double margin = std::max(100.0 * tol, 1e-6);
  for (std::size_t i = 0; i < n; ++i) {
    // A neighbour meets this side only at their corner unless it turns
    // back along it: the far end of each stays clear of the other, and
    // the corner is not a sharp spike.
    const std::size_t k = next[i];
    const gp_Vec back(to[i], from[i]), on(from[k], to[k]);
    if (segmentGap(from[i], from[i], from[k], to[k]) <= margin ||
        segmentGap(to[k], to[k], from[i], to[i]) <= margin ||
        back.Crossed(on).Magnitude() <= 1e-2 * back.Magnitude() * on.Magnitude())
      return false;
    for (std::size_t j = i + 1; j < n; ++j) {
      if (j == k || next[j] == i) continue;  // neighbours
      if (segmentGap(from[i], to[i], from[j], to[j]) <= margin) return false;
    }
  }
  return true;
}

// True when a loop of the sheet's face does not close or crosses itself:
// swept, such a profile bounds no volume (a bow tie's two lobes cancel, a
// gap leaves the side open), yet the maker builds it without complaint.
// The wire checks compare edge pairs within each loop only, so their cost
// stays small beside the sweep itself.
bool loopIsUnsound(const TopoDS_Shape& gen) {
  if (gen.ShapeType() != TopAbs_FACE) return false;
  const TopoDS_Face face = TopoDS::Face(gen);
  // A face's loops are its children.
  for (TopoDS_Iterator w(face); w.More(); w.Next()) {
    if (w.Value().ShapeType() != TopAbs_WIRE) continue;
    const TopoDS_Wire& wire = TopoDS::Wire(w.Value());
    if (isConicRing(wire) || isClearPolygon(wire)) continue;
    BRepCheck_Wire check(wire);
    if (check.Closed() != BRepCheck_NoError) return true;
    TopoDS_Edge e1, e2;
    if (check.SelfIntersect(face, e1, e2) == BRepCheck_SelfIntersectingWire) return true;
  }
  return false;
}

}  // namespace

int sweepBody(Session& s, int bodyTag, const SweepPlan& plan, SweepOutcome* out) {
  int code = 0;
  BodyPayload* body = findBody(s, bodyTag, &code);
  if (!body) return code;
  TopoDS_Shape gen;
  if ((code = generatrixOf(*body, &gen)) != KERR_ok) return code;

  // The edges callers see, and the face, get their tags now so that the
  // history carries them (and their attributes) to the far end.
  const std::vector<int> edgeTags = tagsOf(s, bodyTag, *body, PK_CLASS_edge);
  tagsOf(s, bodyTag, *body, PK_CLASS_face);
  // The tags come in the view's order: its edges are theirs.
  const std::vector<TopoDS_Shape> edges = body->view().edges();

  // What is swept is judged before the sweep (the makers sweep as they are
  // made), while its shapes are fresh from the walk above rather than
  // pushed out of the cache by all the sweep makes.
  const bool invalid = (plan.flat && plan.flat(gen)) || loopIsUnsound(gen);
  // So are the records the history routine takes up: nothing below changes
  // them before it runs.
  const SourcesAhead ahead(s, {bodyTag});
  std::unique_ptr<BRepPrimAPI_MakeSweep> maker = plan.make(gen);
  if (!maker) return KERR_bad_argument;
  maker->Build();
  if (!maker->IsDone()) return KERR_geometry_failure;
  const TopoDS_Shape result = maker->Shape();
  if (result.IsNull()) return KERR_geometry_failure;

  // Every face, edge and vertex of what is swept (hidden ones too: the seam
  // mend needs the images of every vertex), from the body's view, goes to
  // its image at the far end.
  // The far images are worked out for those the history routine reads
  // (entities with records) and, where the seam mend runs, for all. A maker
  // that sweeps in place leaves what it moves whole at the far end as
  // itself under one location; when that holds the whole generatrix (no
  // part of it lies on a turn's axis, which stays put and makes what holds
  // it anew), each image is its sub-shape under that location, not a look-up
  // in the maker's tables.
  const TopoDS_Shape farEnd = plan.last(*maker, gen);
  const bool movedWhole = !farEnd.IsNull() && farEnd.TShape() == gen.TShape() &&
                          gen.Location().IsIdentity();
  const TopLoc_Location farMove = movedWhole ? farEnd.Location() : TopLoc_Location();
  ShapeMoves moves([&](const TopoDS_Shape& sub) {
    return movedWhole ? sub.Moved(farMove) : plan.last(*maker, sub);
  });
  {
    TopologyView& from = body->view();
    moves.reserve(from.faces().size() + from.allEdges().size() + from.allVertices().size());
    for (const std::vector<TopoDS_Shape>* subs :
         {&from.faces(), &from.allEdges(), &from.allVertices()})
      for (const TopoDS_Shape& sub : *subs) moves.offer(sub);
  }

  // The lateral faces as the sweep made them; the seam mend of the history
  // routine leaves faces swept from edges as they are (it moves seams only
  // where they end on a vertex of its own), which the keys below rely on.
  // The result's view, made here once, answers them for a sweep with a far
  // end (a full turn closes its faces on the edges, and has the maker
  // answer) and goes on to the history routine.
  std::unique_ptr<TopologyView> resultView(new TopologyView(result, {}));
  {
    // A sweep with ends holds what it sweeps at both; each vertex gives an
    // edge between them, each edge a face.
    TopologyView& from = body->view();
    const std::size_t f = from.faces().size(), e = from.allEdges().size(),
                      v = from.allVertices().size();
    resultView->expect(2 * f + e, 2 * e + v, 2 * v);
  }
  std::vector<TopoDS_Shape> lateral(edges.size());
  for (std::size_t i = 0; i < edges.size(); ++i) {
    if (edges[i].IsNull()) continue;
    if (!plan.generated || !farEnd.IsNull()) {
      lateral[i] = faceSweptFrom(*resultView, gen, farEnd, edges[i]);
      if (!lateral[i].IsNull()) continue;
    }
    if (plan.generated) {
      const TopoDS_Shape g = plan.generated(*maker, edges[i]);
      if (!g.IsNull() && g.ShapeType() == TopAbs_FACE) lateral[i] = g;
      continue;
    }
    for (TopTools_ListIteratorOfListOfShape it(maker->Generated(edges[i])); it.More(); it.Next())
      if (it.Value().ShapeType() == TopAbs_FACE) {
        lateral[i] = it.Value();
        break;
      }
  }

  out->state = invalid ? SWEEP_state_invalid : SWEEP_state_ok;
  if (out->state == SWEEP_state_ok && s.param(KPARAM_check_bodies) == 1 &&
      !BRepCheck_Analyzer(result).IsValid())
    out->state = SWEEP_state_invalid;

  Remodel r;
  r.inputs.push_back(bodyTag);
  r.pieces.push_back(result);
  r.moves = &moves;
  r.ahead = &ahead;
  r.views.push_back(std::move(resultView));
  remodel(s, r, nullptr);

  body = findBody(s, bodyTag, &code);
  if (!body) return KERR_internal;
  TopologyView& view = body->view();
  out->lateral.clear();
  out->from.clear();
  // Each lateral face gets its first record and tag here: room for them
  // in the body's map at once.
  body->records.reserve(body->records.size() + edges.size());
  for (std::size_t i = 0; i < edges.size(); ++i) {
    if (lateral[i].IsNull()) continue;
    int at = view.faceIndex(lateral[i]);
    if (at < 0 && (at = faceThrough(view, lateral[i])) < 0) continue;
    out->lateral.push_back(subEntityTagAt(s, bodyTag, *body, PK_CLASS_face, at));
    out->from.push_back(edgeTags[i]);
  }
  return KERR_ok;
}

void handOutSweep(Session& s, const SweepOutcome& o, int* lateral, int* from, int* n,
                  int* state) {
  noxk::MadeLists made(s);
  const int l = newIntList(s, LIST_TYPE_tag, o.lateral, made.tags());
  const int f = newIntList(s, LIST_TYPE_tag, o.from, made.tags());
  *lateral = l;
  *from = f;
  made.keep();
  *n = static_cast<int>(o.lateral.size());
  *state = o.state;
}

}  // namespace noxk
