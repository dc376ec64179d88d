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
// directly and avoid its location arithmetic where they can.

// OCCT makes the curve of an edge on a plane when it is asked for one.
bool isPlane(Handle(Geom_Surface) s) {
  while (auto t = Handle(Geom_RectangularTrimmedSurface)::DownCast(s)) s = t->BasisSurface();
  return s->IsKind(STANDARD_TYPE(Geom_Plane));
}

// An edge object with its two vertex uses (a closed edge uses one vertex
// twice) and, unless degenerate, a 3D curve. The uses as stored.
bool soundEdge(const TopoDS_Shape& edge, TopoDS_Shape* forward, TopoDS_Shape* reversed) {
  auto t = Handle(BRep_TEdge)::DownCast(edge.TShape());
  if (!t) return false;
  TopoDS_Shape self;
  self.TShape(edge.TShape());
  int nf = 0, nr = 0;
  for (TopoDS_Iterator it(self, false, false); it.More(); it.Next()) {
    if (it.Value().Orientation() == TopAbs_FORWARD) *forward = it.Value(), ++nf;
    else if (it.Value().Orientation() == TopAbs_REVERSED) *reversed = it.Value(), ++nr;
  }
  if (nf != 1 || nr != 1) return false;
  if (t->Degenerated()) return true;
  for (const Handle(BRep_CurveRepresentation)& c : t->Curves())
    if (c->IsCurve3D() && !c->Curve3D().IsNull()) return true;
  return false;
}

bool hasCurveOn(const TopoDS_Shape& edge, const Handle(Geom_Surface)& s) {
  auto t = Handle(BRep_TEdge)::DownCast(edge.TShape());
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

End endAt(const TopoDS_Shape& vertex, const TopLoc_Location& use, int sign) {
  TopLoc_Location l = use * vertex.Location();
  int hash = l.IsIdentity() ? 0 : l.HashCode(INT_MAX);
  return {vertex.TShape().get(), l, hash, sign};
}

bool soundLoop(const TopoDS_Shape& wire, const Handle(Geom_Surface)& surface, bool plane,
               std::vector<End>& ends) {
  ends.clear();
  bool any = false;
  for (TopoDS_Iterator it(wire); it.More(); it.Next()) {
    const TopoDS_Shape& use = it.Value();
    if (use.ShapeType() != TopAbs_EDGE) return false;
    any = true;
    TopoDS_Shape forward, reversed;
    if (!soundEdge(use, &forward, &reversed)) return false;
    bool degenerate = Handle(BRep_TEdge)::DownCast(use.TShape())->Degenerated();
    if ((!plane || degenerate) && !hasCurveOn(use, surface)) return false;
    TopAbs_Orientation o = use.Orientation();
    if (o != TopAbs_FORWARD && o != TopAbs_REVERSED) continue;  // inside the face
    const TopoDS_Shape& start = o == TopAbs_FORWARD ? forward : reversed;
    const TopoDS_Shape& end = o == TopAbs_FORWARD ? reversed : forward;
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
    auto t = Handle(BRep_TFace)::DownCast(f.Current().TShape());
    if (!t || t->Surface().IsNull()) return false;
    bool plane = isPlane(t->Surface());
    for (TopoDS_Iterator it(f.Current()); it.More(); it.Next()) {
      if (it.Value().ShapeType() != TopAbs_WIRE) continue;  // a vertex inside the face
      if (!soundLoop(it.Value(), t->Surface(), plane, ends)) return false;
    }
  }
  // Edges outside faces (wires, free edges).
  TopoDS_Shape forward, reversed;
  for (TopExp_Explorer e(shape, TopAbs_EDGE, TopAbs_FACE); e.More(); e.Next())
    if (!soundEdge(e.Current(), &forward, &reversed)) return false;
  return true;
}

}  // namespace noxk
