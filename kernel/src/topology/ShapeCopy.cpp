#include "kernel/src/topology/ShapeCopy.h"

#include <BRep_Builder.hxx>
#include <BRep_Curve3D.hxx>
#include <BRep_CurveOn2Surfaces.hxx>
#include <BRep_CurveOnClosedSurface.hxx>
#include <BRep_CurveOnSurface.hxx>
#include <BRep_ListIteratorOfListOfCurveRepresentation.hxx>
#include <BRep_ListIteratorOfListOfPointRepresentation.hxx>
#include <BRep_PointOnCurve.hxx>
#include <BRep_PointOnCurveOnSurface.hxx>
#include <BRep_PointOnSurface.hxx>
#include <BRep_TEdge.hxx>
#include <BRep_TFace.hxx>
#include <BRep_TVertex.hxx>
#include <BRep_Tool.hxx>
#include <Geom2d_Curve.hxx>
#include <Geom_Curve.hxx>
#include <Geom_Plane.hxx>
#include <Geom_Surface.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Edge.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_Iterator.hxx>
#include <gp_Pnt2d.hxx>

#include <cstdint>

#include "kernel/src/topology/ShapeFlags.h"

namespace noxk {

namespace {

std::size_t hashOf(const void* p, std::size_t mask) {
  // Fibonacci hashing of the address; its low bits are alignment.
  return ((reinterpret_cast<std::uintptr_t>(p) >> 4) * 0x9E3779B97F4A7C15ull >> 20) & mask;
}

}  // namespace

Standard_Transient* ShapeCopy::AddressMap::find(const void* original) const {
  if (slots_.empty()) return nullptr;
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t i = hashOf(original, mask);; i = (i + 1) & mask) {
    if (slots_[i].original == original) return slots_[i].copy;
    if (!slots_[i].original) return nullptr;
  }
}

Standard_Transient* ShapeCopy::AddressMap::insert(const void* original,
                                                  Handle(Standard_Transient) copy) {
  if (2 * (held_.size() + 1) > slots_.size()) grow();
  const std::size_t mask = slots_.size() - 1;
  std::size_t i = hashOf(original, mask);
  while (slots_[i].original) i = (i + 1) & mask;
  slots_[i] = {original, copy.get()};
  held_.push_back(std::move(copy));
  return slots_[i].copy;
}

void ShapeCopy::AddressMap::grow() {
  std::vector<Slot> old(slots_.empty() ? 512 : 2 * slots_.size());
  old.swap(slots_);
  const std::size_t mask = slots_.size() - 1;
  for (const Slot& slot : old) {
    if (!slot.original) continue;
    std::size_t i = hashOf(slot.original, mask);
    while (slots_[i].original) i = (i + 1) & mask;
    slots_[i] = slot;
  }
}

template <class G>
Handle(G) ShapeCopy::copied(const Handle(G) & g) {
  if (g.IsNull()) return g;
  Standard_Transient* c = geometry_.find(g.get());
  if (!c) c = geometry_.insert(g.get(), g->Copy());
  // A copy is of its original's type.
  return Handle(G)(static_cast<G*>(c));
}

template <class G>
Handle(G) ShapeCopy::held(const Handle(G) & g) const {
  if (g.IsNull()) return Handle(G)();
  return Handle(G)(static_cast<G*>(geometry_.find(g.get())));
}

ShapeCopy::ShapeCopy(const TopoDS_Shape& shape) {
  if (shape.IsNull()) return;
  // Every face's surface first: an edge keeps its curves on the faces copied
  // with it, and is met under the first of them before the others.
  for (TopExp_Explorer ex(shape, TopAbs_FACE); ex.More(); ex.Next())
    copied(static_cast<const BRep_TFace*>(ex.Current().TShape().get())->Surface());
  copy_ = shape;
  copy_.TShape(copyOf(shape));
  copyVertexPoints();
}

TopoDS_Shape ShapeCopy::image(const TopoDS_Shape& sub) const {
  if (sub.IsNull()) return sub;
  Standard_Transient* c = shapes_.find(sub.TShape().get());
  if (!c) return TopoDS_Shape();
  TopoDS_Shape r = sub;
  r.TShape(static_cast<TopoDS_TShape*>(c));
  return r;
}

Handle(TopoDS_TShape) ShapeCopy::copyOf(const TopoDS_Shape& s) {
  const TopoDS_TShape* original = s.TShape().get();
  if (Standard_Transient* found = shapes_.find(original))
    return static_cast<TopoDS_TShape*>(found);

  Handle(TopoDS_TShape) t;
  switch (s.ShapeType()) {
    case TopAbs_VERTEX: {
      const auto* v = static_cast<const BRep_TVertex*>(original);
      Handle(BRep_TVertex) c = new BRep_TVertex;
      c->Pnt(v->Pnt());
      c->Tolerance(v->Tolerance());
      vertices_.emplace_back(v, c.get());
      t = c;
      break;
    }
    case TopAbs_EDGE:
      t = copyEdge(s);
      break;
    case TopAbs_FACE:
      t = copyFace(s);
      break;
    default:
      t = original->EmptyCopy();
  }

  // The children as they stand under the original: each keeps its own
  // location and orientation, so adding it to the bare copy keeps both.
  TopoDS_Shape parent;
  parent.TShape(t);
  BRep_Builder builder;
  for (TopoDS_Iterator it(s, Standard_False, Standard_False); it.More(); it.Next()) {
    TopoDS_Shape child = it.Value();
    child.TShape(copyOf(it.Value()));
    builder.Add(parent, child);
  }
  // The flags OCCT's copier carries over; Free stays as building the copy
  // left it, and nothing of the copy is locked.
  setShapeFlags(parent, (shapeFlags(s) & ~(1 | kShapeFlagLocked)) | (parent.Free() ? 1 : 0));
  if (s.ShapeType() == TopAbs_FACE) storeCurvesOnPlane(s, t);
  shapes_.insert(original, t);
  return t;
}

Handle(TopoDS_TShape) ShapeCopy::copyEdge(const TopoDS_Shape& s) {
  const auto* e = static_cast<const BRep_TEdge*>(s.TShape().get());
  Handle(BRep_TEdge) c = new BRep_TEdge;
  c->Tolerance(e->Tolerance());
  c->Degenerated(e->Degenerated());
  c->SameParameter(e->SameParameter());
  c->SameRange(e->SameRange());
  BRep_ListOfCurveRepresentation& reps = c->ChangeCurves();
  for (BRep_ListIteratorOfListOfCurveRepresentation it(e->Curves()); it.More(); it.Next()) {
    const Handle(BRep_CurveRepresentation)& r = it.Value();
    if (r->IsCurve3D()) {
      const auto* g = static_cast<const BRep_Curve3D*>(r.get());
      Handle(BRep_Curve3D) n = new BRep_Curve3D(copied(g->Curve3D()), g->Location());
      n->SetRange(g->First(), g->Last());
      reps.Append(n);
    } else if (r->IsCurveOnClosedSurface()) {
      const auto* g = static_cast<const BRep_CurveOnClosedSurface*>(r.get());
      const Handle(Geom_Surface) surface = held(g->Surface());
      if (surface.IsNull() || g->PCurve().IsNull() || g->PCurve2().IsNull()) continue;
      Handle(BRep_CurveOnClosedSurface) n = new BRep_CurveOnClosedSurface(
          copied(g->PCurve()), copied(g->PCurve2()), surface, g->Location(), g->Continuity());
      n->SetRange(g->First(), g->Last());
      gp_Pnt2d a, b;
      g->UVPoints(a, b);
      n->SetUVPoints(a, b);
      g->UVPoints2(a, b);
      n->SetUVPoints2(a, b);
      reps.Append(n);
    } else if (r->IsCurveOnSurface()) {
      const auto* g = static_cast<const BRep_CurveOnSurface*>(r.get());
      const Handle(Geom_Surface) surface = held(g->Surface());
      if (surface.IsNull() || g->PCurve().IsNull()) continue;
      Handle(BRep_CurveOnSurface) n =
          new BRep_CurveOnSurface(copied(g->PCurve()), surface, g->Location());
      n->SetRange(g->First(), g->Last());
      gp_Pnt2d a, b;
      g->UVPoints(a, b);
      n->SetUVPoints(a, b);
      reps.Append(n);
    } else if (r->IsRegularity()) {
      const Handle(Geom_Surface) s1 = held(r->Surface()), s2 = held(r->Surface2());
      if (s1.IsNull() || s2.IsNull()) continue;
      reps.Append(new BRep_CurveOn2Surfaces(s1, s2, r->Location(), r->Location2(),
                                            r->Continuity()));
    }
    // Polygons stay behind, as meshes do.
  }
  return c;
}

Handle(TopoDS_TShape) ShapeCopy::copyFace(const TopoDS_Shape& s) {
  const auto* f = static_cast<const BRep_TFace*>(s.TShape().get());
  Handle(BRep_TFace) c = new BRep_TFace;
  c->Surface(copied(f->Surface()));
  c->Location(f->Location());
  c->Tolerance(f->Tolerance());
  c->NaturalRestriction(f->NaturalRestriction());
  return c;
}

// OCCT works out an edge's curve on a plane each time it is asked when the
// edge does not hold one; its copier stores what it works out, and so does
// this copy.
void ShapeCopy::storeCurvesOnPlane(const TopoDS_Shape& face, const Handle(TopoDS_TShape) & faceCopy) {
  const Handle(Geom_Surface)& surface = static_cast<const BRep_TFace*>(face.TShape().get())->Surface();
  if (surface.IsNull() || surface->DynamicType() != STANDARD_TYPE(Geom_Plane)) return;
  const TopoDS_Face original = TopoDS::Face(face.Located(TopLoc_Location()).Oriented(TopAbs_FORWARD));
  TopoDS_Face copy = original;
  copy.TShape(faceCopy);
  BRep_Builder builder;
  for (TopExp_Explorer ex(original, TopAbs_EDGE); ex.More(); ex.Next()) {
    const TopoDS_Edge& edge = TopoDS::Edge(ex.Current());
    bool onPlane = false;
    const auto* e = static_cast<const BRep_TEdge*>(edge.TShape().get());
    for (BRep_ListIteratorOfListOfCurveRepresentation it(e->Curves()); it.More() && !onPlane;
         it.Next())
      onPlane = it.Value()->IsCurveOnSurface() && it.Value()->Surface() == surface;
    if (onPlane) continue;
    double t0, t1;
    const Handle(Geom2d_Curve) curve = BRep_Tool::CurveOnSurface(edge, original, t0, t1);
    if (curve.IsNull()) continue;
    TopoDS_Edge image = edge;
    image.TShape(static_cast<TopoDS_TShape*>(shapes_.find(edge.TShape().get())));
    builder.UpdateEdge(image, curve, copy, 0.0);
  }
}

void ShapeCopy::copyVertexPoints() {
  for (const auto& [from, to] : vertices_) {
    BRep_ListOfPointRepresentation& points = to->ChangePoints();
    for (BRep_ListIteratorOfListOfPointRepresentation it(from->Points()); it.More(); it.Next()) {
      const Handle(BRep_PointRepresentation)& p = it.Value();
      if (p->IsPointOnCurve()) {
        const Handle(Geom_Curve) curve = held(p->Curve());
        if (!curve.IsNull())
          points.Append(new BRep_PointOnCurve(p->Parameter(), curve, p->Location()));
      } else if (p->IsPointOnCurveOnSurface()) {
        const Handle(Geom2d_Curve) curve = held(p->PCurve());
        const Handle(Geom_Surface) surface = held(p->Surface());
        if (!curve.IsNull() && !surface.IsNull())
          points.Append(
              new BRep_PointOnCurveOnSurface(p->Parameter(), curve, surface, p->Location()));
      } else if (p->IsPointOnSurface()) {
        const Handle(Geom_Surface) surface = held(p->Surface());
        if (!surface.IsNull())
          points.Append(new BRep_PointOnSurface(p->Parameter(), p->Parameter2(), surface,
                                                p->Location()));
      }
    }
  }
}

}  // namespace noxk
