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
#include <Geom_Plane.hxx>
#include <TopAbs.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Edge.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_Iterator.hxx>
#include <TopoDS_TCompSolid.hxx>
#include <TopoDS_TCompound.hxx>
#include <TopoDS_TShell.hxx>
#include <TopoDS_TSolid.hxx>
#include <TopoDS_TWire.hxx>
#include <gp_Pnt2d.hxx>

#include <cstdint>

#include "kernel/src/topology/ShapeFlags.h"

namespace noxk {

namespace {

std::size_t hashOf(const void* p, std::size_t mask) {
  // Fibonacci hashing of the address; its low bits are alignment.
  return ((reinterpret_cast<std::uintptr_t>(p) >> 4) * 0x9E3779B97F4A7C15ull >> 20) & mask;
}

// A representation added to a list: the list's own entry takes the new
// object, so it is counted once rather than through a temporary handle as
// well. Should making it fail, the entry stays null, in a copy that is then
// dropped whole.
template <class R, class L, class... A>
R* appended(L& list, A&&... args) {
  typename L::value_type& entry = list.Append(typename L::value_type());
  R* made = new R(std::forward<A>(args)...);
  entry = made;
  return made;
}

// A curve on a surface takes its range from its curve when made; setting
// it again works out its end points on the surface, which the copy then
// takes from the original anyway. A closed curve's range is mostly its
// curve's own (a ring of a hole), and is not set a second time.
void setRange(BRep_GCurve& made, const BRep_GCurve& original) {
  if (made.First() != original.First() || made.Last() != original.Last())
    made.SetRange(original.First(), original.Last());
}

// Restores the plane whose wires are being copied when a face's children
// are done (or their copy fails).
template <class P>
struct Restore {
  P*& slot;
  P* outer;
  ~Restore() { slot = outer; }
};

}  // namespace

template <class T>
const Handle(T) * ShapeCopy::AddressMap<T>::find(const void* original) const {
  if (slots_.empty()) return nullptr;
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t i = hashOf(original, mask);; i = (i + 1) & mask) {
    if (slots_[i].original == original) return &slots_[i].copy;
    if (!slots_[i].original) return nullptr;
  }
}

template <class T>
const Handle(T) & ShapeCopy::AddressMap<T>::insert(const void* original, Handle(T) && copy) {
  if (2 * (size_ + 1) > slots_.size()) rehash(slots_.empty() ? 16 : 2 * slots_.size());
  const std::size_t mask = slots_.size() - 1;
  std::size_t i = hashOf(original, mask);
  while (slots_[i].original) i = (i + 1) & mask;
  slots_[i].original = original;
  slots_[i].copy = std::move(copy);
  ++size_;
  return slots_[i].copy;
}

template <class T>
void ShapeCopy::AddressMap<T>::reserve(std::size_t n) {
  std::size_t slots = 16;
  while (slots < 2 * n) slots *= 2;
  if (slots > slots_.size()) rehash(slots);
}

template <class T>
void ShapeCopy::AddressMap<T>::rehash(std::size_t slots) {
  std::vector<Slot> old(slots);
  old.swap(slots_);
  const std::size_t mask = slots_.size() - 1;
  for (Slot& slot : old) {
    if (!slot.original) continue;
    std::size_t i = hashOf(slot.original, mask);
    while (slots_[i].original) i = (i + 1) & mask;
    slots_[i].original = slot.original;
    // Moved, not copied: a copy of a handle is two atomic counts.
    slots_[i].copy = std::move(slot.copy);
  }
}

template <>
ShapeCopy::AddressMap<Geom_Surface>& ShapeCopy::mapOf<Geom_Surface>() { return surfaces_; }
template <>
ShapeCopy::AddressMap<Geom_Curve>& ShapeCopy::mapOf<Geom_Curve>() { return curves_; }
template <>
ShapeCopy::AddressMap<Geom2d_Curve>& ShapeCopy::mapOf<Geom2d_Curve>() { return pcurves_; }
template <>
const ShapeCopy::AddressMap<Geom_Surface>& ShapeCopy::mapOf<Geom_Surface>() const {
  return surfaces_;
}
template <>
const ShapeCopy::AddressMap<Geom_Curve>& ShapeCopy::mapOf<Geom_Curve>() const { return curves_; }
template <>
const ShapeCopy::AddressMap<Geom2d_Curve>& ShapeCopy::mapOf<Geom2d_Curve>() const {
  return pcurves_;
}

template <class G>
const Handle(G) & ShapeCopy::taken(const Handle(G) & g) {
  if (g.IsNull()) return g;
  AddressMap<G>& map = mapOf<G>();
  if (const Handle(G)* found = map.find(g.get())) return *found;
  return map.insert(g.get(), Handle(G)(g));
}

template <class G>
const Handle(G) * ShapeCopy::held(const Handle(G) & g) const {
  return g.IsNull() ? nullptr : mapOf<G>().find(g.get());
}

ShapeCopy::ShapeCopy(const TopoDS_Shape& shape) {
  if (shape.IsNull()) return;
  copyAll(&shape, 1);
  copy_ = image(shape);
}

ShapeCopy::ShapeCopy(const std::vector<TopoDS_Shape>& shapes) {
  copyAll(shapes.data(), shapes.size());
}

void ShapeCopy::copyAll(const TopoDS_Shape* shapes, std::size_t n) {
  // Every face's surface first: an edge keeps its curves on the faces copied
  // with it, and is met under the first of them before the others. The
  // faces and their wires, counted on the way, size the tables once: a
  // wire has a few edges and vertices, and most edges a curve and a curve
  // on their face; a table that grew instead would move all it holds each
  // time.
  std::size_t faces = 0, wires = 0;
  for (std::size_t i = 0; i < n; ++i)
    for (TopExp_Explorer ex(shapes[i], TopAbs_FACE); ex.More(); ex.Next()) {
      const TopoDS_TShape* face = ex.Current().TShape().get();
      ++faces;
      wires += static_cast<std::size_t>(face->NbChildren());
      taken(static_cast<const BRep_TFace*>(face)->Surface());
    }
  const std::size_t expected = 4 * (faces + wires) + 8;
  shapes_.reserve(expected);
  curves_.reserve(expected / 2);
  pcurves_.reserve(expected / 2);
  for (std::size_t i = 0; i < n; ++i)
    if (!shapes[i].IsNull()) copyOf(shapes[i]);
  copyVertexPoints();
}

TopoDS_Shape ShapeCopy::image(const TopoDS_Shape& sub) const {
  if (sub.IsNull()) return sub;
  const Handle(TopoDS_TShape)* c = shapes_.find(sub.TShape().get());
  if (!c) return TopoDS_Shape();
  TopoDS_Shape r;
  r.TShape(*c);
  r.Location(sub.Location(), Standard_False);
  r.Orientation(sub.Orientation());
  return r;
}

const Handle(TopoDS_TShape) & ShapeCopy::copyOf(const TopoDS_Shape& s) {
  const TopoDS_TShape* original = s.TShape().get();
  if (const Handle(TopoDS_TShape)* known = shapes_.find(original)) return *known;

  Handle(TopoDS_TShape) t;
  const TopAbs_ShapeEnum type = original->ShapeType();
  switch (type) {
    case TopAbs_VERTEX: {
      const auto* v = static_cast<const BRep_TVertex*>(original);
      auto* c = new BRep_TVertex;
      t = c;
      c->Pnt(v->Pnt());
      c->Tolerance(v->Tolerance());
      vertices_.emplace_back(v, c);
      break;
    }
    case TopAbs_EDGE:
      t = copyEdge(s);
      break;
    case TopAbs_FACE:
      t = copyFace(s);
      break;
    // The bare containers, made as their EmptyCopy makes them.
    case TopAbs_WIRE:
      t = new TopoDS_TWire;
      break;
    case TopAbs_SHELL:
      t = new TopoDS_TShell;
      break;
    case TopAbs_SOLID:
      t = new TopoDS_TSolid;
      break;
    case TopAbs_COMPSOLID:
      t = new TopoDS_TCompSolid;
      break;
    case TopAbs_COMPOUND:
      t = new TopoDS_TCompound;
      break;
    default:
      t = original->EmptyCopy();
  }

  TopoDS_Shape parent;
  parent.TShape(t);
  if (type == TopAbs_FACE) {
    OnPlane plane;
    const Handle(Geom_Surface)& surface = static_cast<const BRep_TFace*>(original)->Surface();
    if (!surface.IsNull() && surface->DynamicType() == STANDARD_TYPE(Geom_Plane))
      plane.plane = surface.get();
    {
      const Restore<OnPlane> restore{onPlane_, onPlane_};
      onPlane_ = plane.plane ? &plane : nullptr;
      copyChildren(s, parent);
    }
    setCopyFlags(parent, s);
    if (!plane.bare.empty()) storeCurvesOnPlane(s, t, plane);
  } else {
    if (original->NbChildren() > 0) {
      // A wire is walked for the plane of the face it is met under; nothing
      // else is.
      const Restore<OnPlane> restore{onPlane_, onPlane_};
      if (type != TopAbs_WIRE) onPlane_ = nullptr;
      copyChildren(s, parent);
    }
    setCopyFlags(parent, s);
  }
  return shapes_.insert(original, std::move(t));
}

// The flags OCCT's copier carries over; Free stays as building the copy
// left it, and nothing of the copy is locked.
void ShapeCopy::setCopyFlags(TopoDS_Shape& copy, const TopoDS_Shape& original) {
  setShapeFlags(copy, (shapeFlags(original) & ~(1 | kShapeFlagLocked)) | (copy.Free() ? 1 : 0));
}

// The children as they stand under the original: each keeps its own
// location and orientation, so adding it to the bare copy keeps both. The
// original's children are read where the iterator holds them, and one shape
// carries each copy into the parent.
void ShapeCopy::copyChildren(const TopoDS_Shape& s, TopoDS_Shape& parent) {
  const bool faceOnPlane = onPlane_ && s.ShapeType() == TopAbs_FACE;
  const bool wireOnPlane = onPlane_ && s.ShapeType() == TopAbs_WIRE;
  BRep_Builder builder;
  TopoDS_Shape child;
  for (TopoDS_Iterator it(s, Standard_False, Standard_False); it.More(); it.Next()) {
    const TopoDS_Shape& c = it.Value();
    // A wire copied before, under another face, is not walked again: its
    // edges are looked at here.
    bool walked = true;
    if (faceOnPlane) {
      onPlane_->wireLocation = c.Location();
      onPlane_->wireOrientation = c.Orientation();
      walked = c.ShapeType() != TopAbs_WIRE || !shapes_.find(c.TShape().get());
    }
    child.TShape(copyOf(c));
    child.Location(c.Location(), Standard_False);
    child.Orientation(c.Orientation());
    builder.Add(parent, child);
    if (wireOnPlane) noteBare(c, child.TShape());
    if (!walked)
      for (TopoDS_Iterator w(c, Standard_False, Standard_False); w.More(); w.Next())
        noteBare(w.Value(), *shapes_.find(w.Value().TShape().get()));
  }
}

// OCCT works out an edge's curve on a plane each time it is asked when the
// edge does not hold one; its copier stores what it works out, and so does
// this copy. Edges of the plane's wires that hold none are noted as the
// wires are copied, placed as the face holds them.
void ShapeCopy::noteBare(const TopoDS_Shape& edgeInWire, const Handle(TopoDS_TShape) & edgeCopy) {
  if (edgeInWire.ShapeType() != TopAbs_EDGE) return;
  const auto* e = static_cast<const BRep_TEdge*>(edgeInWire.TShape().get());
  for (BRep_ListIteratorOfListOfCurveRepresentation it(e->Curves()); it.More(); it.Next())
    if (it.Value()->IsCurveOnSurface() && it.Value()->Surface().get() == onPlane_->plane) return;
  TopoDS_Shape inFace = edgeInWire;
  inFace.Location(onPlane_->wireLocation * edgeInWire.Location(), Standard_False);
  inFace.Orientation(TopAbs::Compose(onPlane_->wireOrientation, edgeInWire.Orientation()));
  onPlane_->bare.emplace_back(inFace, edgeCopy);
}

void ShapeCopy::storeCurvesOnPlane(const TopoDS_Shape& face, const Handle(TopoDS_TShape) & faceCopy,
                                   const OnPlane& found) {
  const TopoDS_Face original = TopoDS::Face(face.Located(TopLoc_Location()).Oriented(TopAbs_FORWARD));
  TopoDS_Face copy = original;
  copy.TShape(faceCopy);
  BRep_Builder builder;
  for (const auto& [edge, edgeCopy] : found.bare) {
    double t0, t1;
    const Handle(Geom2d_Curve) curve = BRep_Tool::CurveOnSurface(TopoDS::Edge(edge), original, t0, t1);
    if (curve.IsNull()) continue;
    TopoDS_Edge image = TopoDS::Edge(edge);
    image.TShape(edgeCopy);
    builder.UpdateEdge(image, curve, copy, 0.0);
  }
}

Handle(TopoDS_TShape) ShapeCopy::copyEdge(const TopoDS_Shape& s) {
  const auto* e = static_cast<const BRep_TEdge*>(s.TShape().get());
  auto* c = new BRep_TEdge;
  Handle(TopoDS_TShape) t = c;
  c->Tolerance(e->Tolerance());
  c->Degenerated(e->Degenerated());
  c->SameParameter(e->SameParameter());
  c->SameRange(e->SameRange());
  BRep_ListOfCurveRepresentation& reps = c->ChangeCurves();
  for (BRep_ListIteratorOfListOfCurveRepresentation it(e->Curves()); it.More(); it.Next()) {
    const BRep_CurveRepresentation* r = it.Value().get();
    if (r->IsCurve3D()) {
      const auto* g = static_cast<const BRep_Curve3D*>(r);
      appended<BRep_Curve3D>(reps, taken(g->Curve3D()), g->Location())
          ->SetRange(g->First(), g->Last());
    } else if (r->IsCurveOnClosedSurface()) {
      const auto* g = static_cast<const BRep_CurveOnClosedSurface*>(r);
      const Handle(Geom_Surface)* surface = held(g->Surface());
      if (!surface || g->PCurve().IsNull() || g->PCurve2().IsNull()) continue;
      // Both curves come from one table: the first is held here while the
      // second may grow it.
      const Handle(Geom2d_Curve) first = taken(g->PCurve());
      auto* n = appended<BRep_CurveOnClosedSurface>(reps, first, taken(g->PCurve2()), *surface,
                                                    g->Location(), g->Continuity());
      setRange(*n, *g);
      gp_Pnt2d a, b;
      g->UVPoints(a, b);
      n->SetUVPoints(a, b);
      g->UVPoints2(a, b);
      n->SetUVPoints2(a, b);
    } else if (r->IsCurveOnSurface()) {
      const auto* g = static_cast<const BRep_CurveOnSurface*>(r);
      const Handle(Geom_Surface)* surface = held(g->Surface());
      if (!surface || g->PCurve().IsNull()) continue;
      auto* n = appended<BRep_CurveOnSurface>(reps, taken(g->PCurve()), *surface, g->Location());
      setRange(*n, *g);
      gp_Pnt2d a, b;
      g->UVPoints(a, b);
      n->SetUVPoints(a, b);
    } else if (r->IsRegularity()) {
      const Handle(Geom_Surface)* s1 = held(r->Surface());
      const Handle(Geom_Surface)* s2 = held(r->Surface2());
      if (!s1 || !s2) continue;
      appended<BRep_CurveOn2Surfaces>(reps, *s1, *s2, r->Location(), r->Location2(),
                                      r->Continuity());
    }
    // Polygons stay behind, as meshes do.
  }
  return t;
}

Handle(TopoDS_TShape) ShapeCopy::copyFace(const TopoDS_Shape& s) {
  const auto* f = static_cast<const BRep_TFace*>(s.TShape().get());
  auto* c = new BRep_TFace;
  Handle(TopoDS_TShape) t = c;
  c->Surface(taken(f->Surface()));
  c->Location(f->Location());
  c->Tolerance(f->Tolerance());
  c->NaturalRestriction(f->NaturalRestriction());
  return t;
}

void ShapeCopy::copyVertexPoints() {
  for (const auto& [from, to] : vertices_) {
    BRep_ListOfPointRepresentation& points = to->ChangePoints();
    for (BRep_ListIteratorOfListOfPointRepresentation it(from->Points()); it.More(); it.Next()) {
      const BRep_PointRepresentation* p = it.Value().get();
      if (p->IsPointOnCurve()) {
        if (const Handle(Geom_Curve)* curve = held(p->Curve()))
          appended<BRep_PointOnCurve>(points, p->Parameter(), *curve, p->Location());
      } else if (p->IsPointOnCurveOnSurface()) {
        const Handle(Geom2d_Curve)* curve = held(p->PCurve());
        const Handle(Geom_Surface)* surface = held(p->Surface());
        if (curve && surface)
          appended<BRep_PointOnCurveOnSurface>(points, p->Parameter(), *curve, *surface,
                                               p->Location());
      } else if (p->IsPointOnSurface()) {
        if (const Handle(Geom_Surface)* surface = held(p->Surface()))
          appended<BRep_PointOnSurface>(points, p->Parameter(), p->Parameter2(), *surface,
                                        p->Location());
      }
    }
  }
}

}  // namespace noxk
