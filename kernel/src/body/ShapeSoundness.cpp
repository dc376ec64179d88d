#include "kernel/src/body/ShapeSoundness.h"

#include <BRep_CurveRepresentation.hxx>
#include <BRep_TEdge.hxx>
#include <BRep_TFace.hxx>
#include <Geom_Plane.hxx>
#include <Geom_RectangularTrimmedSurface.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS_Iterator.hxx>

#include <algorithm>
#include <climits>
#include <functional>
#include <vector>

namespace noxk {

namespace {

// The checks run on every receive and Boolean, so they read OCCT's objects
// directly and avoid its location arithmetic where they can. Types are told
// by their exact type where nothing derives from them (a cast that searches
// the class tree cost as much as the rest of an edge's check).

// OCCT makes the curve of an edge on a plane when it is asked for one.
bool isPlane(const Geom_Surface* s) {
  while (s->DynamicType() == STANDARD_TYPE(Geom_RectangularTrimmedSurface))
    s = static_cast<const Geom_RectangularTrimmedSurface*>(s)->BasisSurface().get();
  return s->IsKind(STANDARD_TYPE(Geom_Plane));
}

// A vertex use as an edge stores it: its vertex object and placement. Only
// the parts a check reads, so that walking a shape copies no shapes (the
// reference counting of copies cost more than the checks).
struct VertexUse {
  const TopoDS_TShape* vertex = nullptr;
  TopLoc_Location location;
};

// An edge object with its two vertex uses (a closed edge uses one vertex
// twice) and, unless degenerate, a 3D curve. The uses as stored; the edge's
// data, or null when it is not sound.
const BRep_TEdge* soundEdge(const TopoDS_Shape& edge, VertexUse* forward, VertexUse* reversed) {
  const TopoDS_TShape* ts = edge.TShape().get();
  if (!ts || ts->DynamicType() != STANDARD_TYPE(BRep_TEdge)) return nullptr;
  const auto* t = static_cast<const BRep_TEdge*>(ts);
  int nf = 0, nr = 0;
  // Neither orientation nor placement composed: the uses as stored.
  for (TopoDS_Iterator it(edge, false, false); it.More(); it.Next()) {
    const TopoDS_Shape& v = it.Value();
    VertexUse* use = v.Orientation() == TopAbs_FORWARD    ? (++nf, forward)
                     : v.Orientation() == TopAbs_REVERSED ? (++nr, reversed)
                                                          : nullptr;
    if (use) {
      use->vertex = v.TShape().get();
      use->location = v.Location();
    }
  }
  if (nf != 1 || nr != 1) return nullptr;
  if (t->Degenerated()) return t;
  for (const Handle(BRep_CurveRepresentation)& c : t->Curves())
    if (c->IsCurve3D() && !c->Curve3D().IsNull()) return t;
  return nullptr;
}

bool hasCurveOn(const BRep_TEdge* t, const Handle(Geom_Surface)& s) {
  for (const Handle(BRep_CurveRepresentation)& c : t->Curves())
    if (c->IsCurveOnSurface() && c->Surface() == s && !c->PCurve().IsNull()) return true;
  return false;
}

// A vertex at one end of an edge use in a loop: +1 where it starts, -1
// where it ends.
struct End {
  const TopoDS_TShape* vertex;
  TopLoc_Location location;
  int hash;  // of the location, so that equal placements sort together
  int sign;
};

End endAt(const VertexUse& vertex, const TopLoc_Location& use, int sign) {
  if (use.IsIdentity() && vertex.location.IsIdentity())
    return {vertex.vertex, TopLoc_Location(), 0, sign};
  TopLoc_Location l = use * vertex.location;
  int hash = l.IsIdentity() ? 0 : l.HashCode(INT_MAX);
  return {vertex.vertex, l, hash, sign};
}

bool soundLoop(const TopoDS_Shape& wire, const Handle(Geom_Surface)& surface, bool plane,
               std::vector<End>& ends) {
  ends.clear();
  bool any = false;
  for (TopoDS_Iterator it(wire); it.More(); it.Next()) {
    const TopoDS_Shape& use = it.Value();
    if (use.ShapeType() != TopAbs_EDGE) return false;
    any = true;
    VertexUse forward, reversed;
    const BRep_TEdge* t = soundEdge(use, &forward, &reversed);
    if (!t) return false;
    if ((!plane || t->Degenerated()) && !hasCurveOn(t, surface)) return false;
    TopAbs_Orientation o = use.Orientation();
    if (o != TopAbs_FORWARD && o != TopAbs_REVERSED) continue;  // inside the face
    const VertexUse& start = o == TopAbs_FORWARD ? forward : reversed;
    const VertexUse& end = o == TopAbs_FORWARD ? reversed : forward;
    ends.push_back(endAt(start, use.Location(), +1));
    ends.push_back(endAt(end, use.Location(), -1));
  }
  if (!any) return false;
  // By vertex object and placement, then summed per placement (placements
  // of equal hash compared in full; a run of them is short unless hashes
  // collide).
  std::sort(ends.begin(), ends.end(), [](const End& x, const End& y) {
    if (x.vertex != y.vertex) return std::less<const void*>()(x.vertex, y.vertex);
    return x.hash < y.hash;
  });
  for (std::size_t i = 0; i < ends.size();) {
    std::size_t j = i;
    while (j < ends.size() && ends[j].vertex == ends[i].vertex && ends[j].hash == ends[i].hash)
      ++j;
    for (std::size_t k = i; k < j; ++k) {
      if (ends[k].sign == 0) continue;
      int sum = 0;
      for (std::size_t m = j; m-- > k;)
        if (ends[m].sign != 0 && ends[m].location == ends[k].location) {
          sum += ends[m].sign;
          ends[m].sign = 0;
        }
      if (sum != 0) return false;
    }
    i = j;
  }
  return true;
}

}  // namespace

bool isSoundShape(const TopoDS_Shape& shape) {
  if (shape.IsNull()) return false;
  std::vector<End> ends;
  for (TopExp_Explorer f(shape, TopAbs_FACE); f.More(); f.Next()) {
    const TopoDS_TShape* ts = f.Current().TShape().get();
    if (!ts || ts->DynamicType() != STANDARD_TYPE(BRep_TFace)) return false;
    const auto* t = static_cast<const BRep_TFace*>(ts);
    if (t->Surface().IsNull()) return false;
    bool plane = isPlane(t->Surface().get());
    for (TopoDS_Iterator it(f.Current()); it.More(); it.Next()) {
      if (it.Value().ShapeType() != TopAbs_WIRE) continue;  // a vertex inside the face
      if (!soundLoop(it.Value(), t->Surface(), plane, ends)) return false;
    }
  }
  // Edges outside faces (wires, free edges).
  VertexUse forward, reversed;
  for (TopExp_Explorer e(shape, TopAbs_EDGE, TopAbs_FACE); e.More(); e.Next())
    if (!soundEdge(e.Current(), &forward, &reversed)) return false;
  return true;
}

}  // namespace noxk
