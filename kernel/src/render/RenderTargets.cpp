/*
 * Resolves the entity of a rendering call to bodies, each entry holding copies of the faces and
 * edges to draw. Every member goes through one gatherer, which finds its body, finds or makes the
 * entry for that body and instance, and adds the sub-shapes not yet taken, classing edges as
 * smooth on the way. Placement follows once a member's shapes are in, so that all of them move
 * together. A failure returns at once and leaves in the output what was gathered before it.
 */
#include "kernel/src/render/RenderTargets.h"

#include <BRep_Tool.hxx>
#include <Geom2d_Curve.hxx>
#include <GeomLProp_SLProps.hxx>
#include <Geom_Surface.hxx>
#include <gp_Pnt2d.hxx>
#include <GeomAbs_Shape.hxx>
#include <TopLoc_Location.hxx>
#include <gp_GTrsf.hxx>
#include <gp_Mat.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Edge.hxx>
#include <TopoDS_Face.hxx>

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>

#include "kernel/src/body/BodyPayload.h"
#include "kernel/src/core/Session.h"
#include "kernel/src/core/Transform.h"
#include "kernel/src/transform/TransformEntity.h"
#include "kernel/src/lists/ListPayload.h"

namespace noxk {

namespace {

// The face's outward unit normal where the edge runs at t; false where the
// face has no curve for the edge or no normal there.
bool normalAt(const TopoDS_Edge& e, const TopoDS_Face& f, double t, gp_Dir* n) {
  double a = 0.0, b = 0.0;
  Handle(Geom2d_Curve) pc = BRep_Tool::CurveOnSurface(e, f, a, b);
  Handle(Geom_Surface) srf = BRep_Tool::Surface(f);
  if (pc.IsNull() || srf.IsNull()) return false;
  const gp_Pnt2d uv = pc->Value(t);
  // First derivatives are enough for a normal; where they vanish or run parallel, as at a cone's
  // apex, none is defined.
  GeomLProp_SLProps props(srf, uv.X(), uv.Y(), 1, 1e-12);
  if (!props.IsNormalDefined()) return false;
  *n = props.Normal();
  // The surface's normal ignores the face's orientation. Unflipped, a forward and a reversed face
  // that meet smoothly could measure half a turn apart.
  if (f.Orientation() == TopAbs_REVERSED) n->Reverse();
  return true;
}

// Smooth: the two faces meet with at least tangent continuity, as OCCT
// recorded it for the pair (BRepLib::EncodeRegularity), or, where nothing
// is recorded, as their normals agree along the edge. The angle allows for
// OCCT's blends, tangent only to about 1e-6.
bool isSmooth(TopologyView& v, const TopoDS_Shape& edge) {
  const std::vector<int> faces = v.facesOfEdge(edge);
  // A border edge with one face, or an edge shared by three, is never smooth.
  if (faces.size() != 2) return false;
  const TopoDS_Face& f1 = TopoDS::Face(v.faces()[static_cast<std::size_t>(faces[0])]);
  const TopoDS_Face& f2 = TopoDS::Face(v.faces()[static_cast<std::size_t>(faces[1])]);
  const TopoDS_Edge& e = TopoDS::Edge(edge);
  // The continuity values are ordered, so C1 and above pass as well as G1.
  if (BRep_Tool::HasContinuity(e, f1, f2)) return BRep_Tool::Continuity(e, f1, f2) >= GeomAbs_G1;
  double t0 = 0.0, t1 = 0.0;
  BRep_Tool::Range(e, t0, t1);
  constexpr int kSamples = 3;
  constexpr double kSmoothAngle = 1e-5;
  for (int k = 1; k <= kSamples; ++k) {
    // Samples lie strictly inside the range: for 0 to 8 they are 2, 4 and 6. The ends, where a
    // normal may be undefined, are left out.
    const double t = t0 + (t1 - t0) * k / (kSamples + 1);
    gp_Dir n1, n2;
    if (!normalAt(e, f1, t, &n1) || !normalAt(e, f2, t, &n2)) return false;
    if (n1.Angle(n2) > kSmoothAngle) return false;
  }
  return true;
}

// Instances are placed rigidly: a scaled or sheared placement has no
// location OCCT's hidden-line algorithm could take. A rotation made from a
// matrix is taken when it is one within 1e-9.
bool rigidOf(const gp_GTrsf& t, gp_Trsf* out) {
  const gp_Mat m = t.VectorialPart();
  // Columns must be of unit length and square to each other. A scale of 1.001 gives 1.002001 on
  // the diagonal and is refused.
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 3; ++j) {
      double dot = 0.0;
      for (int k = 1; k <= 3; ++k) dot += m(k, i) * m(k, j);
      if (std::fabs(dot - (i == j ? 1.0 : 0.0)) > 1e-9) return false;
    }
  // A mirror passes the test above, but its determinant is -1.
  if (m.Determinant() <= 0.0) return false;
  const gp_XYZ v = t.TranslationPart();
  out->SetValues(m(1, 1), m(1, 2), m(1, 3), v.X(), m(2, 1), m(2, 2), m(2, 3), v.Y(), m(3, 1),
                 m(3, 2), m(3, 3), v.Z());
  return true;
}

struct Gatherer {
  Session& s;
  std::vector<RenderBody>* out;
  // Faces and edges already taken, per instance: one body placed twice is
  // drawn twice.
  std::set<std::pair<int, int>> seen;

  // The reference holds only until the next entry is appended, so add() asks for one entry and
  // finishes with it. Even an entry made for a single edge carries the whole body's shape.
  RenderBody& bodyFor(int bodyTag, BodyPayload& body, int instance) {
    for (RenderBody& b : *out)
      if (b.tag == bodyTag && b.instance == instance) return b;
    out->push_back(RenderBody());
    out->back().tag = bodyTag;
    out->back().instance = instance;
    out->back().shape = body.shape;
    return out->back();
  }

  void addEdge(RenderBody& rb, BodyPayload& body, int index) {
    TopologyView& v = body.view();
    const int tag = subEntityTag(s, rb.tag, body, v.key(PK_CLASS_edge, index));
    // An edge shared by two faces arrives twice; the second arrival stops here, before the
    // smoothness test is repeated.
    if (!seen.insert({rb.instance, tag}).second) return;
    const TopoDS_Shape& e = v.edges()[static_cast<std::size_t>(index)];
    rb.edges.push_back(RenderEdge{tag, e, isSmooth(v, e)});
  }

  void addFace(RenderBody& rb, BodyPayload& body, int index, bool withEdges) {
    TopologyView& v = body.view();
    const int tag = subEntityTag(s, rb.tag, body, v.key(PK_CLASS_face, index));
    if (seen.insert({rb.instance, tag}).second)
      rb.faces.push_back(RenderFace{tag, v.faces()[static_cast<std::size_t>(index)]});
    // Reached even for a face already taken; the set drops edges that repeat.
    if (!withEdges) return;
    for (int loop : v.loopsOfFace(index))
      for (int fin : v.loops()[static_cast<std::size_t>(loop)].fins) {
        const int e =
            v.indexOf(shapeKey(PK_CLASS_edge, v.fins()[static_cast<std::size_t>(fin)].edge));
        if (e >= 0) addEdge(rb, body, e);
      }
  }

  int add(int tag, int instance) {
    Entity* e = s.entities().find(tag);
    if (!e) return KERR_bad_tag;
    int code = KERR_ok;
    if (e->cls == PK_CLASS_body) {
      BodyPayload* body = findBody(s, tag, &code);
      if (!body) return code;
      RenderBody& rb = bodyFor(tag, *body, instance);
      TopologyView& v = body->view();
      // Edges are left to the next loop, which also takes those that bound no face.
      for (int i = 0; i < v.count(PK_CLASS_face); ++i) addFace(rb, *body, i, false);
      for (int i = 0; i < v.count(PK_CLASS_edge); ++i) addEdge(rb, *body, i);
      return KERR_ok;
    }
    if (e->cls == PK_CLASS_face || e->cls == PK_CLASS_edge) {
      SubRef ref;
      if (!findSubEntity(s, tag, &ref)) return KERR_wrong_class;
      const int index = ref.body->view().indexOf(*ref.key);
      if (index < 0) return KERR_bad_tag;
      RenderBody& rb = bodyFor(ref.bodyTag, *ref.body, instance);
      if (e->cls == PK_CLASS_face)
        addFace(rb, *ref.body, index, true);
      else
        addEdge(rb, *ref.body, index);
      return KERR_ok;
    }
    return KERR_wrong_class;
  }
};

}  // namespace

int gatherTargets(Session& s, int entity, int transforms, bool lists,
                  std::vector<RenderBody>* out) {
  Gatherer g{s, out, {}};
  Entity* e = s.entities().find(entity);
  if (!e) return KERR_bad_tag;
  // A single entity is drawn in place: the transforms are not read.
  if (e->cls != PK_CLASS_list) return g.add(entity, -1);
  int code = KERR_ok;
  ListPayload* list = findList(s, entity, LIST_TYPE_tag, &code);
  if (!list) return code == KERR_wrong_list_type ? KERR_bad_argument : code;
  const std::vector<int> members(list->ints.begin(), list->ints.end());
  std::vector<int> placements;
  if (lists && transforms != 0) {
    ListPayload* t = findList(s, transforms, LIST_TYPE_tag, &code);
    if (!t) return code == KERR_wrong_list_type ? KERR_bad_argument : code;
    placements.assign(t->ints.begin(), t->ints.end());
  }
  for (std::size_t i = 0; i < members.size(); ++i) {
    // For a list naming body A twice, instances 1 and 2 keep two entries; without lists both are
    // -1 and merge into one.
    const int instance = lists ? static_cast<int>(i) + 1 : -1;
    if (int c = g.add(members[i], instance)) return c;
    // A transforms list shorter than the members leaves the rest in place; surplus transforms are
    // ignored.
    const int place = i < placements.size() ? placements[i] : 0;
    if (place == 0) continue;
    TransformPayload* tp = findTransform(s, place, &code);
    if (!tp) return code;
    gp_Trsf rigid;
    if (!rigidOf(tp->trsf, &rigid)) return KERR_bad_argument;
    const TopLoc_Location loc(rigid);
    for (RenderBody& rb : *out) {
      // Placements exist only with lists, where each member has its own instance, so no entry is
      // moved twice.
      if (rb.instance != instance) continue;
      rb.shape.Move(loc);
      for (RenderFace& f : rb.faces) f.face.Move(loc);
      for (RenderEdge& ed : rb.edges) ed.edge.Move(loc);
    }
  }
  return KERR_ok;
}

}  // namespace noxk
