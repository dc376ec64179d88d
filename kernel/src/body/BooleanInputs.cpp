/*
 * Takes a snapshot of the topology of a Boolean's bodies so that OCCT may change it in place and
 * the changes can be undone. record() walks the shapes, has add() store each TShape once, and
 * gives up with nothing held when it cannot show that other bodies share none of the vertices.
 * Items point by start and count into the common lists points_ and curves_. Around the build,
 * holdTolerances() and putBackTolerances() work as a pair; at the end either restore() writes the
 * snapshot back or keep() drops it.
 */
#include "kernel/src/body/BooleanInputs.h"

#include <BRep_CurveOnClosedSurface.hxx>
#include <BRep_CurveOnSurface.hxx>
#include <BRep_GCurve.hxx>
#include <BRep_TEdge.hxx>
#include <BRep_TFace.hxx>
#include <BRep_TVertex.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS_Iterator.hxx>
#include <algorithm>
#include <unordered_set>

#include "kernel/api/nox_tokens.h"
#include "kernel/src/body/BodyPayload.h"
#include "kernel/src/topology/ShapeFlags.h"

namespace noxk {

namespace {

// Edge and face flags above the shape's own.
constexpr int kSameParameter = 256, kSameRange = 512, kDegenerated = 1024;

// Another body's walk over its vertices may take this many steps for each
// vertex use of the inputs (and this many at least) before the operation
// gives up proving that nothing is shared and leaves its inputs alone: the
// proof must not cost more than what it saves.
constexpr long kStepsPerInputUse = 16;
// The floor holds up to 256 uses: 24 uses would give only 384 steps, so 4096 are allowed, while
// 1000 uses allow 16000.
constexpr long kMinSteps = 4096;

}  // namespace

void BooleanInputs::add(const TopoDS_Shape& s) {
  Item item;
  item.shape = s.TShape();
  item.type = s.ShapeType();
  item.flags = shapeFlags(s);
  if (item.type == TopAbs_VERTEX) {
    const auto* tv = static_cast<const BRep_TVertex*>(s.TShape().get());
    item.tolerance = tv->Tolerance();
    item.first = points_.size();
    for (BRep_ListIteratorOfListOfPointRepresentation it(tv->Points()); it.More(); it.Next()) {
      Point p;
      // The handle keeps the representation object itself, which may be changed in place, so its
      // values are copied beside it.
      p.rep = it.Value();
      p.parameter = p.rep->Parameter();
      if (p.rep->IsPointOnSurface()) p.parameter2 = p.rep->Parameter2();
      points_.push_back(p);
    }
    item.count = points_.size() - item.first;
  } else if (item.type == TopAbs_EDGE) {
    const auto* te = static_cast<const BRep_TEdge*>(s.TShape().get());
    item.tolerance = te->Tolerance();
    item.flags |= (te->SameParameter() ? kSameParameter : 0) | (te->SameRange() ? kSameRange : 0) |
                  (te->Degenerated() ? kDegenerated : 0);
    item.first = curves_.size();
    for (BRep_ListIteratorOfListOfCurveRepresentation it(te->Curves()); it.More(); it.Next()) {
      Curve c;
      c.rep = it.Value();
      // Representations that are no BRep_GCurve, such as polygons, are held by handle alone.
      if (auto* g = dynamic_cast<BRep_GCurve*>(c.rep.get())) {
        g->Range(c.first, c.last);
        if (g->IsCurve3D()) c.curve3d = g->Curve3D();
        if (auto* on = dynamic_cast<BRep_CurveOnSurface*>(g)) {
          c.pcurve = on->PCurve();
          on->UVPoints(c.uv[0], c.uv[1]);
          if (auto* closed = dynamic_cast<BRep_CurveOnClosedSurface*>(on)) {
            c.pcurve2 = closed->PCurve2();
            closed->UVPoints2(c.uv[2], c.uv[3]);
          }
        }
      }
      curves_.push_back(c);
    }
    item.count = curves_.size() - item.first;
  } else if (item.type == TopAbs_FACE) {
    const auto* tf = static_cast<const BRep_TFace*>(s.TShape().get());
    item.tolerance = tf->Tolerance();
    // On a face the kDegenerated bit stands for natural restriction; the item's type tells the two
    // uses apart.
    item.flags |= tf->NaturalRestriction() ? kDegenerated : 0;
  }
  items_.push_back(item);
}

bool BooleanInputs::record(Session& s, const std::vector<int>& bodies) {
  // Puts back whatever an earlier snapshot still holds before a new one is taken.
  restore();
  std::vector<TopoDS_Shape> shapes;
  for (int tag : bodies) {
    int code = 0;
    BodyPayload* body = findBody(s, tag, &code);
    if (!body) return false;
    shapes.push_back(body->shape);
  }
  // Children first, each once: an explicit stack of (shape, children done).
  std::unordered_set<const TopoDS_TShape*> seen;
  std::vector<std::pair<TopoDS_Shape, bool>> stack;
  std::vector<const TopoDS_TShape*> vertices;
  long uses = 0;
  for (const TopoDS_Shape& root : shapes) {
    // Identity is the TShape without its location, so a shape placed twice is recorded once.
    if (!seen.insert(root.TShape().get()).second) continue;
    stack.emplace_back(root, false);
    while (!stack.empty()) {
      if (stack.back().second) {
        add(stack.back().first);
        stack.pop_back();
        continue;
      }
      stack.back().second = true;
      // A copy, since emplace_back below may move the stack's elements.
      const TopoDS_Shape sh = stack.back().first;
      TopoDS_Iterator it(sh, Standard_False, Standard_False);
      // Whatever shares an edge shares its vertices, which is what the
      // walk below looks for; an edge without any cannot be proved
      // unshared.
      if (sh.ShapeType() == TopAbs_EDGE && !it.More()) {
        clear();
        return false;
      }
      for (; it.More(); it.Next()) {
        const TopoDS_TShape* t = it.Value().TShape().get();
        // Counted before the duplicate test: a box's twelve edges with two vertices each give 24
        // uses of 8 vertices.
        if (it.Value().ShapeType() == TopAbs_VERTEX) ++uses;
        if (!seen.insert(t).second) continue;
        if (it.Value().ShapeType() == TopAbs_VERTEX) vertices.push_back(t);
        stack.emplace_back(it.Value(), false);
      }
    }
  }
  // The binary search below needs this order.
  std::sort(vertices.begin(), vertices.end());
  // Any other body holding one of these vertices (as such or through an
  // edge or face) would see the operation's changes.
  long budget = std::max(kMinSteps, kStepsPerInputUse * uses);
  for (int t : s.entities().bodies()) {
    EntityQuick* q = s.entities().quick(t);
    if (!q) continue;
    if (std::find(bodies.begin(), bodies.end(), t) != bodies.end()) continue;
    auto* other = dynamic_cast<BodyPayload*>(q->data);
    if (!other) continue;
    for (TopExp_Explorer ex(other->shape, TopAbs_VERTEX); ex.More(); ex.Next()) {
      // The budget is one total over all the other bodies. Running out is answered like a shared
      // vertex, so planBoolean goes on without in-place work.
      if (--budget < 0 ||
          std::binary_search(vertices.begin(), vertices.end(), ex.Current().TShape().get())) {
        clear();
        return false;
      }
    }
  }
  return !items_.empty();
}

void BooleanInputs::clear() {
  items_.clear();
  curves_.clear();
  points_.clear();
}

// With no items left, a later restore() changes nothing and the Boolean's changes stand.
void BooleanInputs::keep() { clear(); }

// Held values stand beside the recorded ones. A vertex recorded at 1e-7 and widened to 1e-5 by the
// intersections gets held = 1e-5; putBackTolerances() returns to that after the build, restore()
// to 1e-7.
void BooleanInputs::holdTolerances() {
  for (Item& item : items_) {
    if (item.type == TopAbs_VERTEX)
      item.held = static_cast<const BRep_TVertex*>(item.shape.get())->Tolerance();
    else if (item.type == TopAbs_EDGE)
      item.held = static_cast<const BRep_TEdge*>(item.shape.get())->Tolerance();
  }
}

// Needs holdTolerances() first. Tolerance() assigns the value, where UpdateTolerance() could only
// widen it.
void BooleanInputs::putBackTolerances() {
  for (Item& item : items_) {
    if (item.type == TopAbs_VERTEX)
      static_cast<BRep_TVertex*>(item.shape.get())->Tolerance(item.held);
    else if (item.type == TopAbs_EDGE)
      static_cast<BRep_TEdge*>(item.shape.get())->Tolerance(item.held);
  }
}

void BooleanInputs::restore() {
  for (Item& item : items_) {
    if (item.type == TopAbs_VERTEX) {
      auto* tv = static_cast<BRep_TVertex*>(item.shape.get());
      tv->Tolerance(item.tolerance);
      BRep_ListOfPointRepresentation& list = tv->ChangePoints();
      // Rebuilding the list from the recorded handles drops representations the operation added
      // and returns those it removed, in their old order.
      list.Clear();
      for (std::size_t i = item.first; i < item.first + item.count; ++i) {
        Point& p = points_[i];
        p.rep->Parameter(p.parameter);
        if (p.rep->IsPointOnSurface()) p.rep->Parameter2(p.parameter2);
        list.Append(p.rep);
      }
    } else if (item.type == TopAbs_EDGE) {
      auto* te = static_cast<BRep_TEdge*>(item.shape.get());
      te->Tolerance(item.tolerance);
      te->SameParameter((item.flags & kSameParameter) != 0);
      te->SameRange((item.flags & kSameRange) != 0);
      te->Degenerated((item.flags & kDegenerated) != 0);
      BRep_ListOfCurveRepresentation& list = te->ChangeCurves();
      list.Clear();
      for (std::size_t i = item.first; i < item.first + item.count; ++i) {
        Curve& c = curves_[i];
        if (auto* g = dynamic_cast<BRep_GCurve*>(c.rep.get())) {
          if (g->IsCurve3D()) g->Curve3D(c.curve3d);
          double f = 0, l = 0;
          g->Range(f, l);
          // SetRange() makes OCCT work out the UV ends of a curve on a surface again, so it comes
          // before SetUVPoints() writes the recorded ones.
          if (f != c.first || l != c.last) g->SetRange(c.first, c.last);
          if (auto* on = dynamic_cast<BRep_CurveOnSurface*>(g)) {
            on->PCurve(c.pcurve);
            on->SetUVPoints(c.uv[0], c.uv[1]);
            if (auto* closed = dynamic_cast<BRep_CurveOnClosedSurface*>(on)) {
              closed->PCurve2(c.pcurve2);
              closed->SetUVPoints2(c.uv[2], c.uv[3]);
            }
          }
        }
        list.Append(c.rep);
      }
    } else if (item.type == TopAbs_FACE) {
      auto* tf = static_cast<BRep_TFace*>(item.shape.get());
      tf->Tolerance(item.tolerance);
      tf->NaturalRestriction((item.flags & kDegenerated) != 0);
    }
    TopoDS_Shape s;
    s.TShape(item.shape);
    // The low 8 bits are the shape's own flags; the edge and face bits above them went back
    // through their setters.
    setShapeFlags(s, item.flags & 255);
  }
  // Emptied so that a second call does not write these values over later changes.
  clear();
}

}  // namespace noxk
