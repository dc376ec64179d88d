// INCUFA: where a piece of a curve meets a bounded face, in order along the
// piece, each hit with the kind of passage it is and the boundary entity it
// lies on.
//
// The kind says what the piece does at the hit, from the state it is in just
// before to the state just after (outside the face, inside it, or running
// along its boundary). A curve lying in the plane of a planar face is walked
// across the face's region: its meetings with the boundary edges (and the
// ends of stretches it shares with them) cut it into runs, each classified at
// its middle. Any other curve pierces the face's surface; it passes into the
// face's material side when it runs against the face's normal, out of it
// when it runs with it.
#include <BRepAdaptor_Surface.hxx>
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeVertex.hxx>
#include <BRepClass_FaceClassifier.hxx>
#include <BRepExtrema_DistShapeShape.hxx>
#include <BRepLProp_SLProps.hxx>
#include <BRep_Tool.hxx>
#include <GeomAPI_ProjectPointOnSurf.hxx>
#include <GeomAdaptor_Curve.hxx>
#include <Geom_Plane.hxx>
#include <Geom_RectangularTrimmedSurface.hxx>
#include <IntCurvesFace_Intersector.hxx>
#include <IntTools_CommonPrt.hxx>
#include <IntTools_EdgeEdge.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <algorithm>
#include <cmath>
#include <vector>

#include "kernel/src/body/FaceAccess.h"
#include "kernel/src/core/Entry.h"
#include "kernel/src/curve/CurvePayload.h"
#include "kernel/src/curve/CurveQuery.h"
#include "kernel/src/lists/ListPayload.h"
#include "kernel/src/lists/MadeLists.h"

using noxk::Session;

namespace {

// Points this close meet; the face's own tolerance counts when larger.
constexpr double kMeet = KCURVE_meet_tolerance;
// A tangent this close to the face's tangent plane touches it.
constexpr double kTangentSine = 1e-6;
// Samples that decide whether a curve lies in a plane.
constexpr int kPlaneSamples = 17;

enum State { kOut, kIn, kOn };

// The kind of a passage from one state to the next; 0 for none (a point in
// the middle of a stretch along the boundary).
int kindOf(State before, State after) {
  static const int table[3][3] = {
      // after: out, in, on
      {TOKEN_INCUFA_touch_out, TOKEN_INCUFA_enter, TOKEN_INCUFA_along_from_out},  // before out
      {TOKEN_INCUFA_leave, TOKEN_INCUFA_touch_in, TOKEN_INCUFA_along_from_in},    // before in
      {TOKEN_INCUFA_along_to_out, TOKEN_INCUFA_along_to_in, 0},                   // before on
  };
  return table[before][after];
}

// The same passage run the other way.
int reversedKind(int kind) {
  switch (kind) {
    case TOKEN_INCUFA_enter: return TOKEN_INCUFA_leave;
    case TOKEN_INCUFA_leave: return TOKEN_INCUFA_enter;
    case TOKEN_INCUFA_along_from_out: return TOKEN_INCUFA_along_to_out;
    case TOKEN_INCUFA_along_to_out: return TOKEN_INCUFA_along_from_out;
    case TOKEN_INCUFA_along_to_in: return TOKEN_INCUFA_along_from_in;
    case TOKEN_INCUFA_along_from_in: return TOKEN_INCUFA_along_to_in;
    default: return kind;
  }
}

struct Hit {
  double t = 0.0;
  gp_Pnt p;
  int kind = 0;
  int entity = 0;
};

class FaceHits {
 public:
  FaceHits(Session& s, noxk::FaceRef& f, const noxk::CurvePiece& piece)
      : s_(s), f_(f), piece_(piece), face_(f.shape()) {
    tol_ = std::max(kMeet, BRep_Tool::Tolerance(face_));
    surface_ = BRep_Tool::Surface(face_);
    while (auto tr = Handle(Geom_RectangularTrimmedSurface)::DownCast(surface_))
      surface_ = tr->BasisSurface();
  }

  int run(std::vector<Hit>* out) {
    const bool inPlane = lieInPlane();
    std::vector<Hit> hits;
    if (int code = inPlane ? walkPlane(&hits) : pierce(&hits)) return code;
    std::sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) { return a.t < b.t; });
    if (piece_.reversed) {
      std::reverse(hits.begin(), hits.end());
      for (Hit& h : hits) h.kind = reversedKind(h.kind);
    }
    *out = std::move(hits);
    return KERR_ok;
  }

  // (u, v) of a point of the face on its surface.
  void uvOf(const gp_Pnt& p, double* u, double* v) const {
    GeomAPI_ProjectPointOnSurf proj(p, surface_);
    if (proj.IsDone() && proj.NbPoints() > 0)
      proj.LowerDistanceParameters(*u, *v);
    else
      *u = *v = 0.0;
  }

 private:
  gp_Pnt at(double t) const { return piece_.basis->Value(t); }

  bool lieInPlane() const {
    auto plane = Handle(Geom_Plane)::DownCast(surface_);
    if (plane.IsNull()) return false;
    const gp_Pln pln = plane->Pln();
    for (int i = 0; i < kPlaneSamples; ++i) {
      const double t = piece_.t0 + (piece_.t1 - piece_.t0) * i / (kPlaneSamples - 1);
      if (pln.Distance(at(t)) > tol_) return false;
    }
    return true;
  }

  State classify(const gp_Pnt& p) const {
    double u = 0.0, v = 0.0;
    uvOf(p, &u, &v);
    BRepClass_FaceClassifier c(face_, gp_Pnt2d(u, v), tol_);
    switch (c.State()) {
      case TopAbs_IN: return kIn;
      case TopAbs_ON: return kOn;
      default: return kOut;
    }
  }

  // The visible vertex, else edge, of the face that the point lies on; 0
  // when none (the middle of the face, or a seam).
  int boundaryEntity(const gp_Pnt& p) {
    noxk::TopologyView& view = f_.view();
    const TopoDS_Vertex probe = BRepBuilderAPI_MakeVertex(p);
    for (TopExp_Explorer x(face_, TopAbs_VERTEX); x.More(); x.Next()) {
      const TopoDS_Vertex& vx = TopoDS::Vertex(x.Current());
      const int i = view.vertexIndex(vx);
      if (i >= 0 && BRep_Tool::Pnt(vx).Distance(p) <= std::max(tol_, BRep_Tool::Tolerance(vx)))
        return noxk::subEntityTagAt(s_, f_.ref.bodyTag, *f_.ref.body, PK_CLASS_vertex, i);
    }
    for (TopExp_Explorer x(face_, TopAbs_EDGE); x.More(); x.Next()) {
      const TopoDS_Edge& e = TopoDS::Edge(x.Current());
      const int i = view.edgeIndex(e);
      if (i < 0 || BRep_Tool::Degenerated(e)) continue;
      BRepExtrema_DistShapeShape d(probe, e);
      if (d.IsDone() && d.Value() <= std::max(tol_, BRep_Tool::Tolerance(e)))
        return noxk::subEntityTagAt(s_, f_.ref.bodyTag, *f_.ref.body, PK_CLASS_edge, i);
    }
    return 0;
  }

  // A bound of the piece that lies on the face is a hit of its own kind.
  void boundHit(double t, std::vector<Hit>* hits) {
    const gp_Pnt p = at(t);
    const State st = classify(p);
    if (st == kOut) return;
    Hit h;
    h.t = t;
    h.p = p;
    h.kind = TOKEN_INCUFA_bound;
    h.entity = st == kOn ? boundaryEntity(p) : 0;
    hits->push_back(h);
  }

  int walkPlane(std::vector<Hit>* hits) {
    const TopoDS_Edge path = BRepBuilderAPI_MakeEdge(piece_.basis, piece_.t0, piece_.t1);
    std::vector<double> cuts;
    for (TopExp_Explorer x(face_, TopAbs_EDGE); x.More(); x.Next()) {
      const TopoDS_Edge& e = TopoDS::Edge(x.Current());
      if (BRep_Tool::Degenerated(e)) continue;
      IntTools_EdgeEdge ee(path, e);
      ee.Perform();
      if (!ee.IsDone()) return KERR_geometry_failure;
      const IntTools_SequenceOfCommonPrts& parts = ee.CommonParts();
      for (int i = 1; i <= parts.Length(); ++i) {
        const IntTools_CommonPrt& cp = parts(i);
        if (cp.Type() == TopAbs_VERTEX) {
          cuts.push_back(cp.VertexParameter1());
        } else if (cp.Type() == TopAbs_EDGE) {
          double a = 0.0, b = 0.0;
          cp.Range1(a, b);
          cuts.push_back(a);
          cuts.push_back(b);
        }
      }
    }
    // Cuts at one point are one; the bounds are kept apart from the cuts.
    std::sort(cuts.begin(), cuts.end());
    std::vector<double> inner;
    for (double t : cuts) {
      const gp_Pnt p = at(t);
      if (!piece_.closed && (p.Distance(at(piece_.t0)) <= tol_ || p.Distance(at(piece_.t1)) <= tol_))
        continue;
      if (!inner.empty() && at(inner.back()).Distance(p) <= tol_) continue;
      inner.push_back(t);
    }
    if (piece_.closed && inner.size() > 1 && at(inner.front()).Distance(at(inner.back())) <= tol_)
      inner.pop_back();
    // The state of each run: before the first cut, between cuts, after the
    // last. A closed piece's last run goes on into its first.
    std::vector<double> ends{piece_.t0};
    ends.insert(ends.end(), inner.begin(), inner.end());
    ends.push_back(piece_.t1);
    std::vector<State> runs;
    for (std::size_t i = 0; i + 1 < ends.size(); ++i)
      runs.push_back(classify(at(0.5 * (ends[i] + ends[i + 1]))));
    if (piece_.closed && !inner.empty()) {
      // The runs either side of the seam are one.
      runs.front() = runs.back();
    }
    for (std::size_t i = 0; i < inner.size(); ++i) {
      const int kind = kindOf(runs[i], runs[i + 1]);
      if (kind == 0) continue;
      Hit h;
      h.t = inner[i];
      h.p = at(h.t);
      h.kind = kind;
      h.entity = boundaryEntity(h.p);
      hits->push_back(h);
    }
    if (!piece_.closed) {
      boundHit(piece_.t0, hits);
      boundHit(piece_.t1, hits);
    }
    return KERR_ok;
  }

  int pierce(std::vector<Hit>* hits) {
    IntCurvesFace_Intersector inter(face_, tol_);
    Handle(GeomAdaptor_Curve) curve = new GeomAdaptor_Curve(piece_.basis, piece_.t0, piece_.t1);
    inter.Perform(curve, piece_.t0, piece_.t1);
    if (!inter.IsDone()) return KERR_geometry_failure;
    BRepAdaptor_Surface surf(face_);
    const bool reversedFace = face_.Orientation() == TopAbs_REVERSED;
    for (int i = 1; i <= inter.NbPnt(); ++i) {
      Hit h;
      h.t = inter.WParameter(i);
      h.p = inter.Pnt(i);
      if (std::any_of(hits->begin(), hits->end(), [&](const Hit& o) {
            return o.p.Distance(h.p) <= tol_;
          }))
        continue;
      const bool atStart = h.p.Distance(at(piece_.t0)) <= tol_;
      const bool atEnd = h.p.Distance(at(piece_.t1)) <= tol_;
      if (!piece_.closed && (atStart || atEnd)) {
        h.kind = TOKEN_INCUFA_bound;
      } else {
        gp_Pnt on;
        gp_Vec d;
        piece_.basis->D1(h.t, on, d);
        BRepLProp_SLProps props(surf, inter.UParameter(i), inter.VParameter(i), 1, tol_);
        double dot = 0.0;
        if (props.IsNormalDefined() && d.Magnitude() > gp::Resolution()) {
          dot = d.Normalized().Dot(gp_Vec(props.Normal()));
          if (reversedFace) dot = -dot;
        }
        h.kind = std::fabs(dot) < kTangentSine ? TOKEN_INCUFA_touch_out
                 : dot < 0.0                   ? TOKEN_INCUFA_enter
                                               : TOKEN_INCUFA_leave;
      }
      h.entity = inter.State(i) == TopAbs_ON ? boundaryEntity(h.p) : 0;
      hits->push_back(h);
    }
    return KERR_ok;
  }

  Session& s_;
  noxk::FaceRef& f_;
  const noxk::CurvePiece& piece_;
  TopoDS_Face face_;
  Handle(Geom_Surface) surface_;
  double tol_ = kMeet;
};

}  // namespace

extern "C" {

void INCUFA(const PK_ENTITY_t* curve, const double* start, const double* end,
            const PK_ENTITY_t* face, PK_ENTITY_t* points, PK_ENTITY_t* curveParams,
            PK_ENTITY_t* faceParams, PK_ENTITY_t* kinds, PK_ENTITY_t* entities, int* count,
            int* ifail) {
  NOXK_KI_ENTRY("INCUFA", ifail, true, [&]() -> int {
    if (!points || !curveParams || !faceParams || !kinds || !entities || !count)
      return KERR_null_argument;
    *points = *curveParams = *faceParams = *kinds = *entities = 0;
    *count = 0;
    if (!curve || !face) return KERR_null_argument;
    Session& s = Session::get();
    int code = KERR_ok;
    noxk::CurvePayload* c = noxk::findCurve(s, *curve, &code);
    if (!c) return code;
    noxk::FaceRef f;
    if ((code = noxk::findFace(*face, &f)) != KERR_ok) return code;
    double ends[6];
    const bool bounded = start && end;
    if (bounded) std::copy(start, start + 3, ends), std::copy(end, end + 3, ends + 3);
    noxk::CurvePiece piece;
    if ((code = noxk::curvePiece(*c, bounded ? ends : nullptr, &piece)) != KERR_ok) return code;

    FaceHits work(s, f, piece);
    std::vector<Hit> hits;
    if ((code = work.run(&hits)) != KERR_ok) return code;
    std::vector<double> pts, ts, uvs;
    std::vector<int> ks, tags;
    for (const Hit& h : hits) {
      double u = 0.0, v = 0.0;
      work.uvOf(h.p, &u, &v);
      pts.insert(pts.end(), {h.p.X(), h.p.Y(), h.p.Z()});
      ts.push_back(h.t);
      uvs.insert(uvs.end(), {u, v});
      ks.push_back(h.kind);
      tags.push_back(h.entity);
    }
    noxk::MadeLists made(s, {points, curveParams, faceParams, kinds, entities});
    *points = noxk::newRealList(s, pts, made.tags());
    *curveParams = noxk::newRealList(s, ts, made.tags());
    *faceParams = noxk::newRealList(s, uvs, made.tags());
    *kinds = noxk::newIntList(s, LIST_TYPE_int, ks, made.tags());
    *entities = noxk::newIntList(s, LIST_TYPE_tag, tags, made.tags());
    made.keep();
    *count = static_cast<int>(hits.size());
    return KERR_ok;
  });
}

}  // extern "C"
