// IMPRNT: two entities imprinted on each other along the curves where they
// meet. The section of the two is worked out once; each body is then split
// along it, and the new edges of the two sides are paired by where they lie.
#include <BRepAlgoAPI_Section.hxx>
#include <BRepAdaptor_Curve.hxx>
#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Compound.hxx>
#include <algorithm>

#include "kernel/api/pk_body_local.h"
#include "kernel/src/body/LocalEdit.h"
#include "kernel/src/core/Entry.h"
#include "kernel/src/lists/ListPayload.h"
#include "kernel/src/lists/MadeLists.h"

using noxk::Session;

namespace {

// Edges further apart than this at their ends and middles are not partners.
constexpr double kPairTol = 1e-5;

// What one side of the imprint is: a body, or faces of one.
struct Side {
  int bodyTag = 0;
  noxk::BodyPayload* body = nullptr;
  TopoDS_Shape shape;  // the whole body, or a compound of the faces
};

int readSide(Session& s, int tag, Side* out) {
  int code = 0;
  if (noxk::BodyPayload* b = noxk::findBody(s, tag, &code)) {
    if (b->kind == TOKEN_BODY_minimum || b->kind == TOKEN_BODY_wire) return KERR_wrong_class;
    out->bodyTag = tag;
    out->body = b;
    out->shape = b->shape;
    return KERR_ok;
  }
  if (code == KERR_bad_tag) return code;
  noxk::FaceSet faces;
  if (int c = noxk::readFaceList(s, tag, &faces)) return c;
  TopoDS_Compound comp;
  BRep_Builder builder;
  builder.MakeCompound(comp);
  for (const TopoDS_Shape& f : faces.faces) builder.Add(comp, f);
  out->bodyTag = faces.bodyTag;
  out->body = faces.body;
  out->shape = comp;
  return KERR_ok;
}

int firstOf(const std::vector<int>& tags) { return tags.empty() ? 0 : tags[0]; }

struct Probe {
  gp_Pnt a, m, b;
};

Probe probeOf(const TopoDS_Shape& edge) {
  BRepAdaptor_Curve c(TopoDS::Edge(edge));
  const double t0 = c.FirstParameter(), t1 = c.LastParameter();
  return {c.Value(t0), c.Value((t0 + t1) / 2), c.Value(t1)};
}

bool alongEachOther(const Probe& p, const Probe& q) {
  if (p.m.Distance(q.m) > kPairTol) return false;
  return (p.a.Distance(q.a) <= kPairTol && p.b.Distance(q.b) <= kPairTol) ||
         (p.a.Distance(q.b) <= kPairTol && p.b.Distance(q.a) <= kPairTol);
}

// Vertices of the result that lie on edges that were there before and are
// not vertices of before: where the imprint cut old edges.
std::vector<TopoDS_Shape> madeVerticesOnOldEdges(const TopoDS_Shape& before,
                                                 const TopoDS_Shape& after,
                                                 const std::vector<TopoDS_Shape>& made) {
  TopTools_IndexedMapOfShape oldVertices, newEdges;
  TopExp::MapShapes(before, TopAbs_VERTEX, oldVertices);
  for (const TopoDS_Shape& e : made) newEdges.Add(e);
  std::vector<TopoDS_Shape> out;
  TopTools_IndexedMapOfShape seen;
  for (TopExp_Explorer ex(after, TopAbs_EDGE); ex.More(); ex.Next()) {
    if (newEdges.Contains(ex.Current())) continue;
    for (TopExp_Explorer v(ex.Current(), TopAbs_VERTEX); v.More(); v.Next())
      if (!oldVertices.Contains(v.Current()) && !seen.Contains(v.Current())) {
        seen.Add(v.Current());
        out.push_back(v.Current());
      }
  }
  return out;
}

struct Outcome {
  TopoDS_Shape result;
  Handle(BRepTools_History) history;
  std::vector<TopoDS_Shape> made;
  std::vector<TopoDS_Shape> cutVertices;
};

int plan(const Side& side, const TopoDS_Shape& section, Outcome* out) {
  if (!noxk::splitAlong(*side.body, section, 0.0, &out->result, &out->history))
    return KERR_geometry_failure;
  out->made = noxk::madeEdges(side.body->shape, out->result, out->history);
  out->cutVertices = madeVerticesOnOldEdges(side.body->shape, out->result, out->made);
  return KERR_ok;
}

}  // namespace

extern "C" {

void IMPRNT(const PK_ENTITY_t* first, const PK_ENTITY_t* second, const int* nopts,
            const int* opts, PK_ENTITY_t* firstEdges, PK_ENTITY_t* secondEdges, int* count,
            PK_ENTITY_t* vertices, int* ifail) {
  NOXK_KI_ENTRY("IMPRNT", ifail, true, [&]() -> int {
    if (!first || !second || !firstEdges || !secondEdges || !count || !vertices)
      return KERR_null_argument;
    *firstEdges = *secondEdges = *vertices = 0;
    *count = 0;
    const int n = nopts ? *nopts : 0;
    if (n < 0 || n > 1 || (n == 1 && !opts)) return KERR_bad_argument;
    if (n == 1 && opts[0] != IMPRINT_on_face && opts[0] != IMPRINT_tool &&
        opts[0] != IMPRINT_both)
      return KERR_bad_argument;
    Session& s = Session::get();
    Side a, b;
    if (int code = readSide(s, *first, &a)) return code;
    if (int code = readSide(s, *second, &b)) return code;
    if (a.bodyTag == b.bodyTag) return KERR_bad_argument;

    BRepAlgoAPI_Section section(a.shape, b.shape, Standard_False);
    section.SetRunParallel(Standard_False);
    section.Approximation(Standard_True);
    section.Build();
    if (section.HasErrors() || !section.IsDone()) return KERR_geometry_failure;

    Outcome oa, ob;
    const bool meet = TopExp_Explorer(section.Shape(), TopAbs_EDGE).More();
    if (meet) {
      if (int code = plan(a, section.Shape(), &oa)) return code;
      if (int code = plan(b, section.Shape(), &ob)) return code;
    }
    // Lists first, so that refused memory leaves both bodies as they were.
    noxk::MadeLists made(s, {firstEdges, secondEdges, vertices});
    *firstEdges = noxk::newIntList(s, LIST_TYPE_tag, std::vector<int>{}, made.tags());
    *secondEdges = noxk::newIntList(s, LIST_TYPE_tag, std::vector<int>{}, made.tags());
    *vertices = noxk::newIntList(s, LIST_TYPE_tag, std::vector<int>{}, made.tags());
    made.keep();
    if (!meet || (oa.made.empty() && ob.made.empty())) return KERR_ok;

    // Partners are found before the shapes move into the bodies; each edge
    // of the first side takes the first free edge of the second along it.
    std::vector<Probe> pb;
    for (const TopoDS_Shape& e : ob.made) pb.push_back(probeOf(e));
    std::vector<TopoDS_Shape> firstOrder, secondOrder, firstRest, secondRest;
    std::vector<bool> taken(ob.made.size(), false);
    for (const TopoDS_Shape& e : oa.made) {
      const Probe p = probeOf(e);
      bool paired = false;
      for (std::size_t j = 0; j < ob.made.size() && !paired; ++j) {
        if (taken[j] || !alongEachOther(p, pb[j])) continue;
        taken[j] = paired = true;
        firstOrder.push_back(e);
        secondOrder.push_back(ob.made[j]);
      }
      if (!paired) firstRest.push_back(e);
    }
    for (std::size_t j = 0; j < ob.made.size(); ++j)
      if (!taken[j]) secondRest.push_back(ob.made[j]);
    const std::size_t pairs = firstOrder.size();
    firstOrder.insert(firstOrder.end(), firstRest.begin(), firstRest.end());
    secondOrder.insert(secondOrder.end(), secondRest.begin(), secondRest.end());

    if (!oa.made.empty()) noxk::replaceShape(s, a.bodyTag, oa.result, oa.history);
    if (!ob.made.empty()) noxk::replaceShape(s, b.bodyTag, ob.result, ob.history);
    // An edge the body does not show (none should be) drops out with its
    // partner, so that the pairs stay aligned.
    std::vector<int> ta, tb;
    std::size_t pairs2 = 0;
    for (std::size_t i = 0; i < std::max(firstOrder.size(), secondOrder.size()); ++i) {
      const int x = i < firstOrder.size()
                        ? firstOf(noxk::tagsShown(s, a.bodyTag, PK_CLASS_edge, {firstOrder[i]}))
                        : 0;
      const int y = i < secondOrder.size()
                        ? firstOf(noxk::tagsShown(s, b.bodyTag, PK_CLASS_edge, {secondOrder[i]}))
                        : 0;
      if (i < pairs) {
        if (x == 0 || y == 0) continue;
        ++pairs2;
      }
      if (x != 0) ta.push_back(x);
      if (y != 0) tb.push_back(y);
    }
    std::vector<int> tv = noxk::tagsShown(s, a.bodyTag, PK_CLASS_vertex, oa.cutVertices);
    std::vector<int> tv2 = noxk::tagsShown(s, b.bodyTag, PK_CLASS_vertex, ob.cutVertices);
    tv.insert(tv.end(), tv2.begin(), tv2.end());
    int code = 0;
    noxk::findList(s, *firstEdges, LIST_TYPE_tag, &code)->ints.assign(ta.begin(), ta.end());
    noxk::findList(s, *secondEdges, LIST_TYPE_tag, &code)->ints.assign(tb.begin(), tb.end());
    noxk::findList(s, *vertices, LIST_TYPE_tag, &code)->ints.assign(tv.begin(), tv.end());
    *count = static_cast<int>(pairs2);
    return KERR_ok;
  });
}

}  // extern "C"
