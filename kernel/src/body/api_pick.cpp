// PICKEN: the edges, vertices and free curves of a body within an aperture
// of a ray. Each candidate is measured against a segment of the ray long
// enough to cover the body (BRepExtrema_DistShapeShape), and keeps its
// solution nearest the start along the ray.
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepExtrema_DistShapeShape.hxx>
#include <BRep_Tool.hxx>
#include <Geom_TrimmedCurve.hxx>
#include <TopoDS.hxx>
#include <algorithm>
#include <cmath>
#include <gp_Lin.hxx>
#include <vector>

#include "kernel/api/pk_pick.h"
#include "kernel/src/body/BodyPayload.h"
#include "kernel/src/body/RayPick.h"
#include "kernel/src/core/Entry.h"
#include "kernel/src/curve/CurvePayload.h"
#include "kernel/src/lists/ListPayload.h"
#include "kernel/src/lists/MadeLists.h"

using noxk::Session;

namespace {

// An unbounded free curve (a construction line) is measured over this much
// of itself either side of its root; models lie well inside it.
constexpr double kUnboundedReach = 1.0e4;

struct Pick {
  int tag = 0;
  double t = 0.0;     // along the ray
  double miss = 0.0;  // from the ray
  gp_Pnt p;           // on the entity
};

// Where the shape comes nearest the ray segment, when within aperture.
bool measure(const TopoDS_Shape& raySegment, const noxk::Ray& ray, const TopoDS_Shape& shape,
             double aperture, Pick* out) {
  BRepExtrema_DistShapeShape d(raySegment, shape);
  if (!d.IsDone() || d.NbSolution() == 0 || d.Value() > aperture) return false;
  bool found = false;
  for (int i = 1; i <= d.NbSolution(); ++i) {
    const double t = ray.along(d.PointOnShape1(i));
    if (found && t >= out->t) continue;
    found = true;
    out->t = t;
    out->miss = d.Value();
    out->p = d.PointOnShape2(i);
  }
  return found;
}

bool pickVertex(const noxk::Ray& ray, const gp_Pnt& p, bool forward, double aperture,
                Pick* out) {
  const double t = ray.along(p);
  if (forward && t < 0.0) return false;
  const double miss = p.Distance(ray.at(t));
  if (miss > aperture) return false;
  out->t = t;
  out->miss = miss;
  out->p = p;
  return true;
}

// A free curve of the part as an edge over its range (a bounded stretch of
// an unbounded one); null when OCCT cannot make one.
TopoDS_Shape curveShape(const noxk::CurvePayload& c) {
  double lo = 0.0, hi = 0.0;
  noxk::curveRange(c, &lo, &hi);
  lo = std::max(lo, -kUnboundedReach);
  hi = std::min(hi, kUnboundedReach);
  if (!(hi > lo)) return TopoDS_Shape();
  BRepBuilderAPI_MakeEdge e(c.geom, lo, hi);
  return e.IsDone() ? TopoDS_Shape(e.Edge()) : TopoDS_Shape();
}

}  // namespace

extern "C" {

void PICKEN(const PK_ENTITY_t* body, const double* point, const double* direction,
            const double* aperture, const int* nopts, const int* opts, const int* cls,
            PK_ENTITY_t* entities, PK_ENTITY_t* rayParams, PK_ENTITY_t* distances,
            PK_ENTITY_t* points, int* count, int* ifail) {
  NOXK_KI_ENTRY("PICKEN", ifail, true, [&]() -> int {
    if (!body || !point || !direction || !aperture || !nopts || !cls || !entities ||
        !rayParams || !distances || !points || !count)
      return KERR_null_argument;
    if (*nopts > 0 && !opts) return KERR_null_argument;
    *entities = *rayParams = *distances = *points = 0;
    *count = 0;
    Session& s = Session::get();
    int code = KERR_ok;
    noxk::BodyPayload* b = noxk::findBody(s, *body, &code);
    if (!b) return code;
    noxk::Ray ray;
    if (int c = noxk::readRay(point, direction, &ray)) return c;
    if (!std::isfinite(*aperture) || *aperture < 0.0) return KERR_bad_argument;
    if (*nopts < 0) return KERR_bad_argument;
    bool forward = false;
    for (int i = 0; i < *nopts; ++i) {
      if (opts[i] != PICK_forward) return KERR_bad_argument;
      forward = true;
    }
    if (*cls != PK_CLASS_edge && *cls != PK_CLASS_vertex && *cls != PK_CLASS_curve)
      return KERR_bad_argument;

    const double a = *aperture;
    std::vector<Pick> picks;
    noxk::TopologyView& view = b->view();
    if (*cls == PK_CLASS_vertex) {
      for (int i = 0, n = view.count(PK_CLASS_vertex); i < n; ++i) {
        const TopoDS_Shape v = view.shapeOf(view.key(PK_CLASS_vertex, i));
        Pick p;
        if (!pickVertex(ray, BRep_Tool::Pnt(TopoDS::Vertex(v)), forward, a, &p)) continue;
        p.tag = noxk::subEntityTagAt(s, *body, *b, PK_CLASS_vertex, i);
        picks.push_back(p);
      }
    } else {
      // The part of the ray that can meet anything: from the start (or the
      // body's near side) to the body's far side, an aperture beyond.
      double lo = 0.0, hi = 0.0;
      bool reach = noxk::rayReach(b->shape, ray, a + 1.0, &lo, &hi);
      std::vector<std::pair<int, TopoDS_Shape>> candidates;  // (index or tag, shape)
      if (*cls == PK_CLASS_edge) {
        for (int i = 0, n = view.count(PK_CLASS_edge); i < n; ++i)
          candidates.emplace_back(i, view.shapeOf(view.key(PK_CLASS_edge, i)));
      } else {
        for (int tag : b->attached) {
          if (b->standsForShapeGeometry(tag)) continue;
          int c = KERR_ok;
          noxk::CurvePayload* cp = noxk::findCurve(s, tag, &c);
          if (!cp) continue;
          const TopoDS_Shape e = curveShape(*cp);
          if (e.IsNull()) continue;
          candidates.emplace_back(tag, e);
          // The body's box leaves its free geometry out.
          double clo = 0.0, chi = 0.0;
          if (noxk::rayReach(e, ray, a + 1.0, &clo, &chi)) {
            lo = reach ? std::min(lo, clo) : clo;
            hi = reach ? std::max(hi, chi) : chi;
            reach = true;
          }
        }
      }
      if (forward) lo = std::max(lo, 0.0);
      if (reach && hi > lo) {
        const TopoDS_Shape segment = BRepBuilderAPI_MakeEdge(gp_Lin(ray.start, ray.dir), lo, hi);
        for (const auto& c : candidates) {
          Pick p;
          if (!measure(segment, ray, c.second, a, &p)) continue;
          p.tag = *cls == PK_CLASS_edge ? noxk::subEntityTagAt(s, *body, *b, PK_CLASS_edge, c.first)
                                        : c.first;
          picks.push_back(p);
        }
      }
    }
    std::stable_sort(picks.begin(), picks.end(),
                     [](const Pick& x, const Pick& y) { return x.t < y.t; });
    std::vector<int> tags;
    std::vector<double> ts, misses, xyz;
    for (const Pick& p : picks) {
      tags.push_back(p.tag);
      ts.push_back(p.t);
      misses.push_back(p.miss);
      xyz.insert(xyz.end(), {p.p.X(), p.p.Y(), p.p.Z()});
    }
    noxk::MadeLists made(s, {entities, rayParams, distances, points});
    *entities = noxk::newIntList(s, LIST_TYPE_tag, tags, made.tags());
    *rayParams = noxk::newRealList(s, ts, made.tags());
    *distances = noxk::newRealList(s, misses, made.tags());
    *points = noxk::newRealList(s, xyz, made.tags());
    made.keep();
    *count = static_cast<int>(tags.size());
    return KERR_ok;
  });
}

}  // extern "C"
