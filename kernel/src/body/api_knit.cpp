// CRKNPA and KNITEN: sheets that share their edges joined into one sheet or
// a solid. CRKNPA pairs the free edges of different sheets that coincide
// (both ends and the middle within the edges' tolerances); KNITEN sews the
// sheets of the pairs at the width the pairs need, through the one sewing
// routine, so tags and attributes follow.
#include <BRepAdaptor_Curve.hxx>
#include <BRep_Tool.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_IndexedDataMapOfShapeListOfShape.hxx>
#include <TopoDS.hxx>
#include <algorithm>
#include <cmath>
#include <deque>

#include "kernel/src/body/BodyPayload.h"
#include "kernel/src/body/Sewing.h"
#include "kernel/src/core/Entry.h"
#include "kernel/src/lists/ListPayload.h"
#include "kernel/src/lists/MadeLists.h"

using noxk::Session;

namespace {

// Coincidence beyond the edges' own tolerances.
constexpr double kPairGap = 1e-6;

// A boundary edge of one sheet with the points that coincide compares. paired is set once the edge
// has a partner, so that it goes into at most one pair.
struct FreeEdge {
  TopoDS_Edge edge;
  gp_Pnt start, end, middle;  // start and end as the face runs the edge
  double tolerance = 0;
  bool paired = false;
};

std::vector<FreeEdge> freeEdgesOf(const TopoDS_Shape& shape) {
  TopTools_IndexedDataMapOfShapeListOfShape faces;
  // The map tells how many faces use each edge. Its keys ignore orientation, so an edge met
  // forward in one face and reversed in the next is one key with two faces.
  TopExp::MapShapesAndAncestors(shape, TopAbs_EDGE, TopAbs_FACE, faces);
  std::vector<FreeEdge> out;
  for (TopExp_Explorer f(shape, TopAbs_FACE); f.More(); f.Next())
    for (TopExp_Explorer e(f.Current(), TopAbs_EDGE); e.More(); e.Next()) {
      const TopoDS_Edge& edge = TopoDS::Edge(e.Current());
      // An edge is free when just one face uses it. A degenerated edge has no 3D curve to compare,
      // and a seam has the same face on both sides, so both are passed over.
      if (BRep_Tool::Degenerated(edge) || faces.FindFromKey(edge).Extent() != 1 ||
          BRep_Tool::IsClosed(edge, TopoDS::Face(f.Current())))
        continue;
      BRepAdaptor_Curve c(edge);
      FreeEdge fe;
      fe.edge = edge;
      fe.start = c.Value(c.FirstParameter());
      fe.end = c.Value(c.LastParameter());
      fe.middle = c.Value((c.FirstParameter() + c.LastParameter()) / 2);
      // BRepAdaptor_Curve follows the curve whatever the edge's orientation, so a reversed edge
      // needs its ends swapped. coincide relies on this to tell whether two sheets agree.
      if (edge.Orientation() == TopAbs_REVERSED) std::swap(fe.start, fe.end);
      fe.tolerance = BRep_Tool::Tolerance(edge);
      out.push_back(fe);
    }
  return out;
}

// 0 when the edges do not coincide; 1 when they run opposite ways (the
// sheets agree), -1 when they run the same way (one must be reversed).
int coincide(const FreeEdge& a, const FreeEdge& b) {
  // With both tolerances at 1e-7 the limit is 1.2e-6. The middle is tested as well because two
  // arcs can share both ends and still bulge apart.
  const double tol = a.tolerance + b.tolerance + kPairGap;
  if (a.middle.Distance(b.middle) > tol) return 0;
  if (a.start.Distance(b.end) <= tol && a.end.Distance(b.start) <= tol) return 1;
  if (a.start.Distance(b.start) <= tol && a.end.Distance(b.end) <= tol) return -1;
  return 0;
}

// Fills tags and bodies in step, so that one index serves both. They are complete only when the
// code is KERR_ok: an empty list, a repeated sheet or a body that is no sheet is refused.
int readSheets(Session& s, int listTag, std::vector<int>* tags,
               std::vector<noxk::BodyPayload*>* bodies) {
  int code = 0;
  noxk::ListPayload* list = noxk::findList(s, listTag, LIST_TYPE_tag, &code);
  if (!list) return code;
  for (int t : list->ints) {
    noxk::BodyPayload* b = noxk::findBody(s, t, &code);
    if (!b) return code;
    if (b->kind != TOKEN_BODY_sheet) return KERR_knit_not_sheets;
    if (std::find(tags->begin(), tags->end(), t) != tags->end()) return KERR_bad_argument;
    tags->push_back(t);
    bodies->push_back(b);
  }
  return tags->empty() ? KERR_bad_argument : KERR_ok;
}

}  // namespace

extern "C" {

void CRKNPA(const PK_ENTITY_t* sheets, PK_ENTITY_t* firstEdges, PK_ENTITY_t* secondEdges,
            PK_ENTITY_t* reverse, PK_ENTITY_t* unpaired, int* nunpaired, int* ifail) {
  NOXK_KI_ENTRY("CRKNPA", ifail, true, [&]() -> int {
    if (!sheets || !firstEdges || !secondEdges || !reverse || !unpaired || !nunpaired)
      return KERR_null_argument;
    *firstEdges = *secondEdges = *reverse = *unpaired = 0;
    *nunpaired = 0;
    Session& s = Session::get();
    std::vector<int> tags;
    std::vector<noxk::BodyPayload*> bodies;
    if (int code = readSheets(s, *sheets, &tags, &bodies)) return code;
    std::vector<std::vector<FreeEdge>> edges;
    for (noxk::BodyPayload* b : bodies) edges.push_back(freeEdgesOf(b->shape));

    // a and b index tags and bodies, with a < b because j starts after i.
    struct Pair {
      std::size_t a, b;
      TopoDS_Edge ea, eb;
      int sense;
    };
    std::vector<Pair> pairs;
    // Each edge takes the first match in a later sheet, not the nearest one. The break leaves that
    // sheet and !a.paired ends the walk through the rest. Edges of the same sheet are not
    // compared.
    for (std::size_t i = 0; i < edges.size(); ++i)
      for (FreeEdge& a : edges[i])
        for (std::size_t j = i + 1; j < edges.size() && !a.paired; ++j)
          for (FreeEdge& b : edges[j]) {
            if (b.paired) continue;
            if (int sense = coincide(a, b)) {
              a.paired = b.paired = true;
              pairs.push_back(Pair{i, j, a.edge, b.edge, sense});
              break;
            }
          }
    if (pairs.empty()) return KERR_knit_no_pairs;

    // Which sheets turn round: each sheet agrees with the first one reached
    // through a pair, starting from the first sheet of every group.
    std::vector<int> turn(tags.size(), -1);
    // A sheet not yet reached opens a group with turn 0, and the queue spreads from it, flipping
    // the value at each sense of -1. With pairs 0-1 at -1 and 1-2 at 1 the turns are 0, 1, 1, so
    // sheets 1 and 2 go into the reverse list.
    for (std::size_t start = 0; start < tags.size(); ++start) {
      if (turn[start] >= 0) continue;
      turn[start] = 0;
      std::deque<std::size_t> todo{start};
      while (!todo.empty()) {
        std::size_t k = todo.front();
        todo.pop_front();
        for (const Pair& p : pairs) {
          std::size_t other = p.a == k ? p.b : p.b == k ? p.a : k;
          // A sheet keeps the turn it got first, which also ends the walk when the pairs form a
          // ring.
          if (other == k || turn[other] >= 0) continue;
          turn[other] = turn[k] ^ (p.sense < 0 ? 1 : 0);
          todo.push_back(other);
        }
      }
    }
    std::vector<int> first, second, turned, alone;
    for (const Pair& p : pairs) {
      // Entry i of first and of second is pair i, the order in which KNITEN reads the two lists.
      first.push_back(noxk::subEntityTag(s, tags[p.a], *bodies[p.a],
                                         noxk::shapeKey(PK_CLASS_edge, p.ea)));
      second.push_back(noxk::subEntityTag(s, tags[p.b], *bodies[p.b],
                                          noxk::shapeKey(PK_CLASS_edge, p.eb)));
    }
    for (std::size_t k = 0; k < tags.size(); ++k) {
      if (turn[k] == 1) turned.push_back(tags[k]);
      bool any = false;
      for (const Pair& p : pairs) any = any || p.a == k || p.b == k;
      if (!any) alone.push_back(tags[k]);
    }
    noxk::MadeLists made(s, {firstEdges, secondEdges, reverse, unpaired});
    *firstEdges = noxk::newIntList(s, LIST_TYPE_tag, first, made.tags());
    *secondEdges = noxk::newIntList(s, LIST_TYPE_tag, second, made.tags());
    *reverse = noxk::newIntList(s, LIST_TYPE_tag, turned, made.tags());
    *unpaired = noxk::newIntList(s, LIST_TYPE_tag, alone, made.tags());
    made.keep();
    *nunpaired = static_cast<int>(alone.size());
    return KERR_ok;
  });
}

void KNITEN(const int* option, const PK_ENTITY_t* target, const PK_ENTITY_t* firstEdges,
            const PK_ENTITY_t* secondEdges, const int* flag, int* state, PK_ENTITY_t* others,
            int* count, int* ifail) {
  NOXK_KI_ENTRY("KNITEN", ifail, true, [&]() -> int {
    if (!option || !target || !firstEdges || !secondEdges || !state || !others || !count)
      return KERR_null_argument;
    (void)flag;
    *state = 0;
    *others = 0;
    *count = 0;
    if (*option != KNIT_solid && *option != KNIT_sheet) return KERR_bad_argument;
    Session& s = Session::get();
    int code = 0;
    noxk::BodyPayload* body = noxk::findBody(s, *target, &code);
    if (!body) return code;
    noxk::ListPayload* a = noxk::findList(s, *firstEdges, LIST_TYPE_tag, &code);
    if (!a) return code;
    noxk::ListPayload* b = noxk::findList(s, *secondEdges, LIST_TYPE_tag, &code);
    if (!b) return code;
    // The lists are read pair by pair, so they must be equally long.
    if (a->ints.size() != b->ints.size() || a->ints.empty()) return KERR_bad_argument;
    // The bodies of the pairs, the target first, and the width the pairs
    // need: the farthest their ends lie apart.
    std::vector<int> tags{*target};
    std::vector<noxk::BodyPayload*> bodies{body};
    double width = kPairGap;
    for (std::size_t i = 0; i < a->ints.size(); ++i) {
      TopoDS_Shape ends[2];
      for (int side = 0; side < 2; ++side) {
        const int edge = (side == 0 ? a : b)->ints[i];
        noxk::SubRef ref;
        if (!noxk::findSubEntity(s, edge, &ref) || ref.key->cls != PK_CLASS_edge)
          return KERR_bad_argument;
        // A body joins the sewing once, however many of its edges are in the pairs.
        if (std::find(tags.begin(), tags.end(), ref.bodyTag) == tags.end()) {
          if (ref.body->kind != TOKEN_BODY_sheet) return KERR_knit_not_sheets;
          tags.push_back(ref.bodyTag);
          bodies.push_back(ref.body);
        }
        ends[side] = ref.key->shape;
      }
      BRepAdaptor_Curve ca(TopoDS::Edge(ends[0])), cb(TopoDS::Edge(ends[1]));
      const gp_Pnt a0 = ca.Value(ca.FirstParameter()), a1 = ca.Value(ca.LastParameter());
      const gp_Pnt b0 = cb.Value(cb.FirstParameter()), b1 = cb.Value(cb.LastParameter());
      // The edges may run either way, so both matchings of their ends are tried and the smaller
      // worst distance counts. If start to start leaves 1 and start to end leaves 0.001, gap is
      // 0.001 and the width is at least 2 * 0.001 + 1e-6 = 0.002001. The widest pair sets the
      // width for the whole sewing.
      const double gap = std::min(std::max(a0.Distance(b0), a1.Distance(b1)),
                                  std::max(a0.Distance(b1), a1.Distance(b0)));
      width = std::max(width, 2 * gap + kPairGap);
    }
    noxk::SewPlan sewing;
    if ((code = noxk::planSewing(tags, bodies, width, *option == KNIT_solid, &sewing)) != KERR_ok)
      return code;
    const std::size_t keep = static_cast<std::size_t>(sewing.plan.keep);
    // Without pieces open is -1, which ends as a count of 0 with the state KNIT_open, since only
    // exactly 0 means closed.
    const int open = sewing.plan.pieces.empty() ? -1 : sewing.open[keep];
    std::vector<int> made;
    // The list is made before remodel runs, so a failure to make it comes before that step has
    // touched the bodies.
    int list = noxk::newIntList(s, LIST_TYPE_tag, nullptr, 0, &made);
    std::vector<int> results;
    try {
      noxk::remodel(s, sewing.plan, &results);
    } catch (...) {
      // The caller has not been given this list's tag yet, so it is destroyed here, whatever the
      // exception, before that goes on upwards.
      s.entities().destroy(s, list);
      throw;
    }
    // The list is found again by its tag, so no pointer to its payload is held across remodel.
    auto& ints = s.entities().find(list)->as<noxk::ListPayload>()->ints;
    // The kept result is left out and the others stay in order: results 21, 22, 23 with keep 1
    // give 21, 23.
    for (std::size_t i = 0; i < results.size(); ++i)
      if (i != keep) ints.push_back(results[i]);
    *others = list;
    *count = std::max(open, 0);
    *state = open == 0 ? KNIT_closed : KNIT_open;
    return KERR_ok;
  });
}

}  // extern "C"
