#include "kernel/src/body/TopolQuery.h"

#include <BRep_Tool.hxx>
#include <Geom_TrimmedCurve.hxx>
#include <TopExp.hxx>
#include <TopoDS.hxx>
#include <algorithm>

#include "kernel/src/core/Session.h"
#include "kernel/src/curve/CurvePayload.h"
#include "kernel/src/curve/IntersectionCurve.h"
#include "kernel/src/curve/PointPayload.h"

namespace noxk {
namespace topol {

int Sub::tagOf(const SubKey& k) const {
  return subEntityTag(Session::get(), ref.bodyTag, *ref.body, k);
}

int Sub::tagAt(int cls, int i) const {
  return subEntityTagAt(Session::get(), ref.bodyTag, *ref.body, cls, i);
}

int find(PK_ENTITY_t tag, int cls, Sub* sub) {
  Session& s = Session::get();
  if (findInView(s, tag, cls, &sub->ref, &sub->index))
    return sub->index < 0 ? KERR_bad_tag : KERR_ok;
  Entity* e = s.entities().find(tag);
  if (!e) return KERR_bad_tag;
  if (e->cls != cls || !findSubEntity(s, tag, &sub->ref)) return KERR_wrong_class;
  sub->index = viewIndexOf(sub->ref);
  // A tag whose entity the current shape no longer shows stands for nothing.
  if (sub->index < 0) return KERR_bad_tag;
  return KERR_ok;
}

int handOut(const std::vector<int>& tags, int* n, PK_ENTITY_t** array) {
  if (array && !tags.empty()) {
    PK_ENTITY_t* a = newCallerArray<PK_ENTITY_t>(tags.size());
    std::copy(tags.begin(), tags.end(), a);
    *array = a;
  }
  *n = static_cast<int>(tags.size());
  return KERR_ok;
}

// Each value once, in the order of its first appearance (a face of
// thousands of loops must not cost the square of them).
std::vector<int> firstOfEach(const std::vector<int>& values) {
  std::vector<int> order(values.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
  std::stable_sort(order.begin(), order.end(), [&values](int a, int b) {
    return values[static_cast<std::size_t>(a)] < values[static_cast<std::size_t>(b)];
  });
  std::vector<int> firsts;
  for (std::size_t i = 0; i < order.size(); ++i)
    if (i == 0 || values[static_cast<std::size_t>(order[i])] !=
                      values[static_cast<std::size_t>(order[i - 1])])
      firsts.push_back(order[i]);
  std::sort(firsts.begin(), firsts.end());
  std::vector<int> out;
  out.reserve(firsts.size());
  for (int i : firsts) out.push_back(values[static_cast<std::size_t>(i)]);
  return out;
}

void edgeVertices(TopologyView& view, const TopoDS_Shape& edge, TopoDS_Vertex* start,
                  TopoDS_Vertex* end) {
  *start = TopoDS_Vertex();
  *end = TopoDS_Vertex();
  const int e = view.edgeIndex(edge);
  const int a = view.edgeStart(e), b = view.edgeEnd(e);
  if (a >= 0) *start = TopoDS::Vertex(view.vertices()[static_cast<std::size_t>(a)]);
  if (b >= 0) *end = TopoDS::Vertex(view.vertices()[static_cast<std::size_t>(b)]);
}

namespace {

// An entity already made for the source at the location, when it is alive.
int knownTag(Session& s, BodyPayload& body, const GeometryKey& key,
             const TopLoc_Location& where = TopLoc_Location()) {
  auto it = body.geometryTags.find(key);
  if (it == body.geometryTags.end() || !it->second.where.IsEqual(where)) return 0;
  return s.entities().alive(it->second.tag) ? it->second.tag : 0;
}

void remember(BodyPayload& body, const GeometryKey& key, const Handle(Standard_Transient)& source,
              int tag, const TopLoc_Location& where = TopLoc_Location()) {
  body.attached.push_back(tag);
  body.geometryTags[key] = GeometryTag{source, tag, where};
}

}  // namespace

bool edgeCurve(Session& s, const Sub& edge, const TopoDS_Shape& shape, int* curveTag,
               Handle(Geom_Curve)* geom, double* first, double* last) {
  TopoDS_Edge e = forwardEdge(shape);
  TopLoc_Location loc;
  double f = 0.0, l = 0.0;
  Handle(Geom_Curve) c = BRep_Tool::Curve(e, loc, f, l);
  if (c.IsNull()) return false;
  // An exact type test: the cast would walk the class tree of every line and
  // circle only to find they are not trimmed (OCCT derives nothing from
  // Geom_TrimmedCurve).
  while (c->DynamicType() == STANDARD_TYPE(Geom_TrimmedCurve)) {
    // Held before the trimmed curve may go with c.
    const Handle(Geom_Curve) basis = static_cast<const Geom_TrimmedCurve*>(c.get())->BasisCurve();
    c = basis;
  }
  const GeometryKey key{
      c.get(), loc.IsIdentity() ? 0 : static_cast<std::size_t>(loc.HashCode(0x7fffffff))};
  int tag = knownTag(s, *edge.ref.body, key, loc);
  Handle(Geom_Curve) placed = c;
  int code = 0;
  CurvePayload* known = tag != 0 ? findCurve(s, tag, &code) : nullptr;
  if (known) {
    placed = known->geom;
  } else if (!curveTag) {
    // Asked for the geometry alone: the curve as the entity would hold it,
    // and no entity made for it.
    if (!loc.IsIdentity())
      placed = Handle(Geom_Curve)::DownCast(c->Transformed(loc.Transformation()));
    if (isSectionCurve(c)) placed = asIntersectionCurve(placed);
  } else {
    // A located edge shares its curve with others placed elsewhere: the
    // entity holds the placed copy, whose parameters are the same.
    if (!loc.IsIdentity())
      placed = Handle(Geom_Curve)::DownCast(c->Transformed(loc.Transformation()));
    // A section edge's B-spline stands as the intersection curve it is.
    if (isSectionCurve(c)) placed = asIntersectionCurve(placed);
    tag = newCurveEntity(s, placed, edge.ref.bodyTag);
    try {
      remember(*edge.ref.body, key, c, tag, loc);
    } catch (...) {
      s.entities().destroy(s, tag);
      throw;
    }
  }
  if (curveTag) *curveTag = tag;
  *geom = placed;
  *first = f;
  *last = l;
  return true;
}

int vertexPoint(Session& s, const Sub& vertex) {
  TopoDS_Vertex v = TopoDS::Vertex(vertex.view().shapeOf(*vertex.ref.key));
  const gp_Pnt at = BRep_Tool::Pnt(v);
  const GeometryKey key{v.TShape().get(), hashShape(v)};
  int tag = knownTag(s, *vertex.ref.body, key);
  if (tag != 0) {
    int code = 0;
    if (PointPayload* p = findPoint(s, tag, &code)) {
      // The body may have moved since: the point follows its vertex.
      p->point->SetPnt(at);
      return tag;
    }
  }
  tag = newPointEntity(s, at);
  s.entities().find(tag)->owner = vertex.ref.bodyTag;
  try {
    remember(*vertex.ref.body, key, v.TShape(), tag);
  } catch (...) {
    s.entities().destroy(s, tag);
    throw;
  }
  return tag;
}

}  // namespace topol
}  // namespace noxk
