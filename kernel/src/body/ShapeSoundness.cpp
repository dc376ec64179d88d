#include "kernel/src/body/ShapeSoundness.h"

#include <BRep_TEdge.hxx>
#include <BRep_TFace.hxx>
#include <BRep_TVertex.hxx>
#include <BRep_Tool.hxx>
#include <Geom_Plane.hxx>
#include <Geom_RectangularTrimmedSurface.hxx>
#include <TopExp.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Edge.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_Vertex.hxx>
#include <TopoDS_Iterator.hxx>

#include <algorithm>
#include <utility>
#include <vector>

namespace noxk {

namespace {

// OCCT makes the curve of an edge on a plane when it is asked for one.
bool isPlane(Handle(Geom_Surface) s) {
  while (auto t = Handle(Geom_RectangularTrimmedSurface)::DownCast(s)) s = t->BasisSurface();
  return s->IsKind(STANDARD_TYPE(Geom_Plane));
}

bool soundEdge(const TopoDS_Shape& e) {
  auto t = Handle(BRep_TEdge)::DownCast(e.TShape());
  if (!t) return false;
  TopoDS_Vertex first, last;
  TopExp::Vertices(TopoDS::Edge(e), first, last);
  if (first.IsNull() || last.IsNull()) return false;
  if (t->Degenerated()) return true;
  double a = 0, b = 0;
  return !BRep_Tool::Curve(TopoDS::Edge(e), a, b).IsNull();
}

// A vertex use at one end of an edge use in a loop: +1 where it starts, -1
// where it ends.
struct End {
  const TopoDS_TShape* vertex;
  TopoDS_Shape shape;
  int sign;
};

bool soundLoop(const TopoDS_Face& face, const TopoDS_Shape& wire, bool plane,
               std::vector<End>& ends) {
  ends.clear();
  bool any = false;
  for (TopoDS_Iterator it(wire); it.More(); it.Next()) {
    const TopoDS_Shape& use = it.Value();
    if (use.ShapeType() != TopAbs_EDGE) return false;
    any = true;
    const TopoDS_Edge& e = TopoDS::Edge(use);
    if (!plane || BRep_Tool::Degenerated(e)) {
      double a = 0, b = 0;
      if (BRep_Tool::CurveOnSurface(e, face, a, b).IsNull()) return false;
    }
    if (use.Orientation() != TopAbs_FORWARD && use.Orientation() != TopAbs_REVERSED) continue;
    TopoDS_Vertex start, end;
    TopExp::Vertices(e, start, end, Standard_True);
    if (start.IsNull() || end.IsNull()) return false;
    ends.push_back({start.TShape().get(), start, +1});
    ends.push_back({end.TShape().get(), end, -1});
  }
  if (!any) return false;
  // Sorted by vertex object, then summed per vertex (the same object placed
  // at two locations is two vertices).
  std::sort(ends.begin(), ends.end(),
            [](const End& x, const End& y) { return std::less<const void*>()(x.vertex, y.vertex); });
  for (std::size_t i = 0; i < ends.size();) {
    std::size_t j = i;
    while (j < ends.size() && ends[j].vertex == ends[i].vertex) ++j;
    for (std::size_t k = i; k < j; ++k) {
      if (ends[k].sign == 0) continue;
      int sum = 0;
      for (std::size_t m = k; m < j; ++m)
        if (ends[m].sign != 0 && ends[m].shape.IsSame(ends[k].shape)) {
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
  TopTools_IndexedMapOfShape vertices, edges, faces;
  TopExp::MapShapes(shape, TopAbs_VERTEX, vertices);
  for (int i = 1; i <= vertices.Extent(); ++i)
    if (!Handle(BRep_TVertex)::DownCast(vertices(i).TShape())) return false;
  TopExp::MapShapes(shape, TopAbs_EDGE, edges);
  for (int i = 1; i <= edges.Extent(); ++i)
    if (!soundEdge(edges(i))) return false;
  TopExp::MapShapes(shape, TopAbs_FACE, faces);
  std::vector<End> ends;
  for (int i = 1; i <= faces.Extent(); ++i) {
    const TopoDS_Face& f = TopoDS::Face(faces(i));
    auto t = Handle(BRep_TFace)::DownCast(f.TShape());
    if (!t || t->Surface().IsNull()) return false;
    bool plane = isPlane(t->Surface());
    for (TopoDS_Iterator it(f); it.More(); it.Next()) {
      if (it.Value().ShapeType() != TopAbs_WIRE) continue;  // a vertex inside the face
      if (!soundLoop(f, it.Value(), plane, ends)) return false;
    }
  }
  return true;
}

}  // namespace noxk
