// Face topology on real bodies: the faces of a body in order, the faces
// across a face's edges, its edges, vertices, loops and coedges, shared
// edges, and the host walks over coedges and edges.
#include "brep/gcBody_w.h"
#include "brep/gcFace_w.h"
#include "brep/gcEdge_w.h"
#include "brep/gcLoop_w.h"
#include "platform/mgPoint_c.h"
#include "platform/mgUnitVector_c.h"
#include "platform/suPtrArray.h"
#include "session/gcEntityList_c.h"
#include "session/gcSession.h"
#include "session/wrapper_test_support.h"
#include "topology_test_support.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

using namespace wrtest;

namespace {

using FaceTopologyTest = WrapperTest;

std::vector<gcFace_w*> facesOfBody(int body) {
  std::vector<gcFace_w*> out;
  for (int f : facesOf(body)) out.push_back(gc_wrap<gcFace_w>(f));
  return out;
}

using toptest::makeCylinder;

// Returns tags instead of wrapper pointers, so the array from getEdges can be freed before
// returning. The order of getEdges is kept, and other tests compare against it. Should getEdges
// leave n at -1, the loop adds nothing and the caller sees an empty vector.
std::vector<int> edgeTags(const gcFace_w* face) {
  int n = -1;
  gcEdge_w** edges = nullptr;
  EXPECT_EQ(face->getEdges(&n, &edges), 1);
  std::vector<int> out;
  for (int i = 0; i < n; ++i) out.push_back(gc_tagOf(edges[i]));
  gc_MemoryFree(edges);
  return out;
}

// The three vectors run in parallel: index i in edges, partners and senses describes one edge of
// the face. The -1 presets make a result or count that was not written fail the tests'
// comparisons.
struct Partners {
  int result = -1, count = -1;
  std::vector<int> edges, partners, senses;
};

// Copies the three arrays of getEdgesWithDirPartner into tags and senses, so callers have nothing
// to free. It asserts nothing itself; callers check result and count before they index the
// vectors.
Partners partnersOf(const gcFace_w* face) {
  Partners p;
  gcEdge_w** edges = nullptr;
  gcFace_w** partners = nullptr;
  int* senses = nullptr;
  p.result = face->getEdgesWithDirPartner(&p.count, &edges, &partners, &senses);
  for (int i = 0; i < p.count; ++i) {
    p.edges.push_back(gc_tagOf(edges[i]));
    p.partners.push_back(gc_tagOf(partners[i]));
    p.senses.push_back(senses[i]);
  }
  // These arrays are released with delete[], unlike the ones from getEdges, getVerts and getLoops,
  // which go to gc_MemoryFree. The two ways must not be mixed.
  delete[] edges;
  delete[] partners;
  delete[] senses;
  return p;
}

}  // namespace

TEST_F(FaceTopologyTest, BoxFaces_WalkInTheKernelsOrderAndKnowTheirBody) {
  const int body = makeBox();
  const std::vector<int> expected = facesOf(body);
  ASSERT_EQ(expected.size(), 6u);
  std::vector<int> walked;
  // The walk starts from the body and then follows the face's own link until it gives null, so the
  // chain itself is under test and not a ready-made list.
  for (gcFace_w* f = gc_wrap<gcBody_w>(body)->getFirstFace(); f != nullptr;
       f = f->getNextInBody()) {
    walked.push_back(gc_tagOf(f));
    EXPECT_EQ(gc_tagOf(f->getBody()), body);
    // Bounds the walk: if the links ran in a ring and never gave null, the seventh face would end
    // the test here instead of looping for ever.
    ASSERT_LE(walked.size(), 6u);
  }
  EXPECT_EQ(walked, expected);
}

TEST_F(FaceTopologyTest, BoxFace_HasFourEdgesVerticesCoedgesAndOneLoop) {
  const int body = makeBox();
  for (gcFace_w* face : facesOfBody(body)) {
    const std::vector<int> edges = edgeTags(face);
    EXPECT_EQ(edges.size(), 4u);
    // The set drops duplicates, so a size of 4 shows that no edge is listed twice.
    EXPECT_EQ(std::set<int>(edges.begin(), edges.end()).size(), 4u);

    int nv = -1;
    gcVertex_w** verts = nullptr;
    EXPECT_EQ(face->getVerts(&nv, &verts), 1);
    EXPECT_EQ(nv, 4);
    gc_MemoryFree(verts);

    int nl = -1;
    gcLoop_w** loops = nullptr;
    EXPECT_EQ(face->getLoops(&nl, &loops), 1);
    ASSERT_EQ(nl, 1);
    EXPECT_EQ(face->getFirstLoop(), loops[0]);
    // The one-argument form returns the number of loops, while the two-argument form above returns
    // 1 and writes the number through its pointer. Both give 1 on a box face, but for different
    // reasons; the cylinder's side tells them apart with 2.
    EXPECT_EQ(face->getLoops(nullptr), 1);
    // The loops array is still read here, so it is freed only after this line.
    for (int e : edges) EXPECT_EQ(face->getLoopOnEdge(gc_wrap<gcEdge_w>(e)), loops[0]);
    gc_MemoryFree(loops);

    int nc = -1;
    gcCoEdge_w** coedges = nullptr;
    EXPECT_EQ(face->getCoEdges(&nc, &coedges), 1);
    EXPECT_EQ(nc, 4);
    // The face's coedge array is released with delete[], whereas the edges, vertices and loops of
    // the same face go to gc_MemoryFree.
    delete[] coedges;

    int one = -1;
    // The edge returned is the first in the order of getEdges, and the argument receives the
    // number of edges on the face, so 4 and not 1.
    EXPECT_EQ(gc_tagOf(face->getOneEdge(&one)), edges.front());
    EXPECT_EQ(one, 4);
  }
}

TEST_F(FaceTopologyTest, BoxFace_HasFourDistinctPartnersEachSharingItsEdge) {
  const int body = makeBox();
  for (gcFace_w* face : facesOfBody(body)) {
    const Partners p = partnersOf(face);
    ASSERT_EQ(p.result, 1);
    ASSERT_EQ(p.count, 4);
    // Vectors are compared as they stand, so the edges must also come in the same order as from
    // getEdges.
    EXPECT_EQ(p.edges, edgeTags(face));
    EXPECT_EQ(std::set<int>(p.partners.begin(), p.partners.end()).size(), 4u);
    for (int i = 0; i < 4; ++i) {
      gcFace_w* other = gc_wrap<gcFace_w>(p.partners[i]);
      EXPECT_NE(other, face);
      // Three routes must agree: the partner array, getPartner for a single edge, and commonEdge
      // from the two faces back to the edge.
      EXPECT_EQ(face->getPartner(gc_wrap<gcEdge_w>(p.edges[i])), other);
      EXPECT_EQ(gc_tagOf(gcFace_w::commonEdge(face, other, nullptr)), p.edges[i]);
      // The two faces of an edge of a closed solid use it in opposite directions.
      const Partners q = partnersOf(other);
      // The shared edge may stand at another index in the neighbour's list, so it is looked up
      // there first and its position then picks the neighbour's sense.
      const auto at = std::find(q.edges.begin(), q.edges.end(), p.edges[i]);
      ASSERT_NE(at, q.edges.end());
      EXPECT_NE(q.senses[static_cast<std::size_t>(at - q.edges.begin())], p.senses[i]);
    }
  }
}

TEST_F(FaceTopologyTest, SharedEdgesAndConnectingFaces_AdjacentAndOppositeFaces) {
  const int body = makeBox();
  std::vector<gcFace_w*> faces = facesOfBody(body);
  gcFace_w* face = faces[0];
  const Partners p = partnersOf(face);
  ASSERT_EQ(p.count, 4);
  gcFace_w* opposite = nullptr;
  // Finds the opposite face by elimination: a box face touches four of the other five, so the one
  // that is neither the face itself nor among its partners lies opposite.
  for (gcFace_w* f : faces)
    if (f != face && std::find(p.partners.begin(), p.partners.end(), gc_tagOf(f)) ==
                         p.partners.end())
      opposite = f;
  ASSERT_NE(opposite, nullptr);
  gcFace_w* adjacent = gc_wrap<gcFace_w>(p.partners[0]);

  EXPECT_EQ(gcFace_w::commonEdge(face, opposite, nullptr), nullptr);
  suPtrArray shared;
  // With an array given, commonEdge collects the shared edges there as well as returning one. Two
  // adjacent box faces share exactly one edge, hence the size of 1 below.
  EXPECT_EQ(gc_tagOf(gcFace_w::commonEdge(face, adjacent, &shared)), p.edges[0]);
  EXPECT_EQ(shared.GetSize(), 1);

  // Every face across from `face` shares an edge with `opposite` too.
  gcFace_w* between = gcFace_w::connectingFace(face, opposite);
  ASSERT_NE(between, nullptr);
  EXPECT_NE(gcFace_w::commonEdge(between, face, nullptr), nullptr);
  EXPECT_NE(gcFace_w::commonEdge(between, opposite, nullptr), nullptr);

  // The field all is passed on as the last argument of getCommonEdges. The result is 1 when each
  // face in others shares an edge with the face and 0 once a stranger is among them, though the
  // edges found are still delivered.
  struct Case {
    int all;
    std::vector<gcFace_w*> others;
    int result;
    std::vector<int> edges;
  };
  const std::vector<Case> cases = {
      {0, {adjacent}, 1, {p.edges[0]}},
      {0, {adjacent, opposite}, 0, {p.edges[0], 0}},  // a null entry for the stranger
      {1, {adjacent, opposite}, 0, {p.edges[0]}},
  };
  for (const Case& c : cases) {
    // Fresh arrays for each case, since leftovers from the case before would upset the comparison.
    suPtrArray in, out;
    for (gcFace_w* f : c.others) in.Add(f);
    EXPECT_EQ(face->getCommonEdges(&in, &out, c.all), c.result) << c.all;
    std::vector<int> got;
    // A null entry turns into tag 0, which is how the second case can expect {edge, 0}: with all
    // at 0 the output keeps a place for the stranger, with all at 1 it has none.
    for (int i = 0; i < out.GetSize(); ++i) got.push_back(gc_tagOf(out.GetAt(i)));
    EXPECT_EQ(got, c.edges) << c.all;
  }
}

TEST_F(FaceTopologyTest, CylinderSide_HasTwoRingEdgesTwoLoopsNoVerticesAndTheCapsAcross) {
  const int body = makeCylinder(2.0, 5.0);
  std::vector<gcFace_w*> faces = facesOfBody(body);
  ASSERT_EQ(faces.size(), 3u);
  gcFace_w* side = nullptr;
  // The side is known by its two ring edges; each cap has just one.
  for (gcFace_w* f : faces)
    if (edgeTags(f).size() == 2) side = f;
  ASSERT_NE(side, nullptr);
  EXPECT_EQ(side->getLoops(nullptr), 2);
  int nv = -1;
  // With no array asked for, only the count is written. It drops from -1 to 0 because the ring
  // edges are closed and have no vertices, and the call still returns 1.
  EXPECT_EQ(side->getVerts(&nv, nullptr), 1);
  EXPECT_EQ(nv, 0);
  const Partners p = partnersOf(side);
  ASSERT_EQ(p.result, 1);
  ASSERT_EQ(p.count, 2);
  for (int partner : p.partners) {
    EXPECT_NE(partner, gc_tagOf(side));
    EXPECT_EQ(edgeTags(gc_wrap<gcFace_w>(partner)).size(), 1u);
  }
  EXPECT_NE(p.partners[0], p.partners[1]);
}

namespace {

// Carries the settings and the record of one walk. The callbacks are plain functions without
// captures, so this travels through their void pointer. Both limits count from 1, so the preset -1
// never matches and means no stop and no rejection.
struct Visit {
  std::vector<int> seen;
  int stopAt = -1;     // the action returns 0 on this visit
  int rejectAt = -1;   // the filter turns this edge away
  int filterCalls = 0;
  void* lastFilterData = nullptr;
};

int countEdge(gcEdge_w* edge, void* data) {
  Visit* v = static_cast<Visit*>(data);
  // A host action may call the library again: no lock is held here.
  EXPECT_NE(gc_tagOf(edge), 0);
  v->seen.push_back(gc_tagOf(edge));
  // The visit is recorded before the test, so stopAt = 2 leaves two edges in seen: the edge that
  // stops the walk is included.
  return static_cast<int>(v->seen.size()) == v->stopAt ? 0 : 1;
}

// A filter receives its own data and the action's data. The call counter lives in the action's
// Visit and counts rejected edges too, while seen grows only when the action runs.
int filterEdge(gcEdge_w* edge, void* filterData, void* actionData) {
  Visit* v = static_cast<Visit*>(actionData);
  ++v->filterCalls;
  v->lastFilterData = filterData;
  return v->filterCalls == v->rejectAt ? 0 : gc_tagOf(edge) != 0;
}

// Records n for every coedge it is given (all of them real coedges).
void countCoEdge(gcCoEdge_w* coedge, void* data, int n) {
  EXPECT_NE(gc_tagOf(coedge), 0);
  static_cast<Visit*>(data)->seen.push_back(n);
}

// Passes each second coedge, starting with the first: the counter is raised before the remainder
// is taken, so calls 1 and 3 give 1 and calls 2 and 4 give 0.
int oddCoEdges(gcCoEdge_w*, void* filterData, void* actionData, int) {
  Visit* v = static_cast<Visit*>(actionData);
  v->lastFilterData = filterData;
  return ++v->filterCalls % 2;
}

}  // namespace

TEST_F(FaceTopologyTest, EdgeWalk_StopsOnAZeroActionButNotOnAFilteredEdge) {
  const int body = makeBox();
  gcFace_w* face = facesOfBody(body)[0];
  const std::vector<int> edges = edgeTags(face);
  int marker = 0;
  struct Case {
    int stopAt, rejectAt;
    std::vector<int> seen;
    bool filtered;
  };
  // In the last case the filter turns edges[0] away, the action sees edges[1] as visit 1 and
  // edges[2] as visit 2, then returns 0, so edges[3] is never reached. A rejection skips one edge;
  // a zero from the action ends the walk.
  const std::vector<Case> cases = {
      {-1, -1, edges, false},
      {2, -1, {edges[0], edges[1]}, false},
      {-1, 1, {edges[1], edges[2], edges[3]}, true},
      {2, 1, {edges[1], edges[2]}, true},
  };
  for (const Case& c : cases) {
    Visit v;
    v.stopAt = c.stopAt;
    v.rejectAt = c.rejectAt;
    // Only the address of marker matters: the filter stores the pointer it was given, and the
    // check below compares it.
    face->doForAllEdgesIf(countEdge, &v, c.filtered ? filterEdge : nullptr, &marker);
    EXPECT_EQ(v.seen, c.seen) << c.stopAt << " " << c.rejectAt;
    // The field is set by the filter alone, so without a filter it stays null and there is nothing
    // to compare.
    if (c.filtered) {
      EXPECT_EQ(v.lastFilterData, &marker);
    }
  }
  // The action may itself ask the library (no deadlock, the lock is free).
  struct Reentry {
    gcFace_w* face;
    std::vector<int> bodies;
  } r{face, {}};
  // The lambda captures nothing, so it converts to a function pointer; the face and the result
  // vector reach it through data.
  face->doForAllEdgesIf(
      [](gcEdge_w*, void* data) -> int {
        Reentry* re = static_cast<Reentry*>(data);
        re->bodies.push_back(gc_tagOf(re->face->getBody()));
        return 1;
      },
      &r, nullptr, nullptr);
  EXPECT_EQ(r.bodies, std::vector<int>(4, body));
}

TEST_F(FaceTopologyTest, CoEdgeWalk_VisitsEveryCoedgeTheFilterPassesWithN) {
  const int body = makeBox();
  gcFace_w* face = facesOfBody(body)[0];
  int marker = 0;
  Visit all;
  // The 7 is handed unchanged to the action at each coedge, so four sevens prove both the number
  // of visits and the argument. This action returns nothing and so cannot end the walk.
  face->doForAllCoEdgesIf(countCoEdge, &all, 7, nullptr, nullptr);
  EXPECT_EQ(all.seen, std::vector<int>(4, 7));
  Visit odd;
  face->doForAllCoEdgesIf(countCoEdge, &odd, 3, oddCoEdges, &marker);
  EXPECT_EQ(odd.filterCalls, 4);
  EXPECT_EQ(odd.seen, std::vector<int>(2, 3));
  EXPECT_EQ(odd.lastFilterData, &marker);
}

TEST_F(FaceTopologyTest, NullAndDeadFaces_GiveNullsAndEmptyArrays) {
  const int body = makeBox();
  // The wrapper is fetched while the body still exists and used after DELENT, to show that a
  // wrapper that outlives its entity can still be asked.
  gcFace_w* dead = facesOfBody(body)[0];
  int ifail = -1;
  DELENT(&body, &ifail);
  ASSERT_EQ(ifail, KERR_ok);
  for (gcFace_w* face : {nullWrapper<gcFace_w>(), dead}) {
    EXPECT_EQ(face->getBody(), nullptr);
    EXPECT_EQ(face->getNextInBody(), nullptr);
    EXPECT_EQ(face->getFirstLoop(), nullptr);
    int n = -1;
    // Preset to a pointer that is not null, so that the null check below proves getEdges wrote to
    // it. It is never dereferenced.
    gcEdge_w** edges = reinterpret_cast<gcEdge_w**>(&n);
    // getEdges returns 1 even here, with an empty result, while getEdgesWithDirPartner returns 0.
    // Its return value therefore does not tell whether the face exists; the count does not either,
    // beyond saying there are no edges.
    EXPECT_EQ(face->getEdges(&n, &edges), 1);
    EXPECT_EQ(n, 0);
    EXPECT_EQ(edges, nullptr);
    EXPECT_EQ(face->getOneEdge(&n), nullptr);
    EXPECT_EQ(n, 0);
    gcEdge_w** es = nullptr;
    gcFace_w** ps = nullptr;
    EXPECT_EQ(face->getEdgesWithDirPartner(&n, &es, &ps, nullptr), 0);
    EXPECT_EQ(es, nullptr);
    EXPECT_EQ(ps, nullptr);
    EXPECT_EQ(gcFace_w::commonEdge(face, face, nullptr), nullptr);
    EXPECT_EQ(gcFace_w::connectingFace(face, face), nullptr);
    // One record serves both walks, so a single visit from either would show.
    Visit v;
    face->doForAllEdgesIf(countEdge, &v, nullptr, nullptr);
    face->doForAllCoEdgesIf(countCoEdge, &v, 1, nullptr, nullptr);
    EXPECT_TRUE(v.seen.empty());
  }
}

TEST_F(FaceTopologyTest, LoopKinds_PeripheralNonHoleLoopsAndFullCylinders) {
  gcFace_w* boxFace = facesOfBody(makeBox())[0];
  gcFace_w *side = nullptr, *cap = nullptr;
  // The conditional yields the variable itself, so each face is assigned to side or cap by its
  // kind. Of the two caps the later one stays, which does as well as the other.
  for (gcFace_w* f : facesOfBody(makeCylinder(2.0, 5.0))) (f->isCylindrical() ? side : cap) = f;
  ASSERT_NE(side, nullptr);
  ASSERT_NE(cap, nullptr);
  struct Case {
    gcFace_w* face;
    bool peripheral;
    int nonHole, full;
  };
  // The side of a full cylinder has two hole loops of one coedge each: too
  // few coedges outside holes, so the holes count.
  for (const Case& c : std::vector<Case>{{boxFace, true, 1, 0}, {side, false, 2, 1},
                                         {cap, true, 1, 0}}) {
    gcLoop_w* peripheral = c.face->getPeripheralLoop();
    EXPECT_EQ(peripheral != nullptr, c.peripheral);
    if (c.peripheral) {
      EXPECT_EQ(peripheral, c.face->getFirstLoop());
    }
    suPtrArray loops;
    // The return value equals the number of loops put into the array, also when the hole loops are
    // taken as a fallback.
    EXPECT_EQ(c.face->getNonHoleLoops(&loops), c.nonHole);
    EXPECT_EQ(loops.GetSize(), c.nonHole);
    EXPECT_EQ(c.face->isFullCylinder(), c.full);
  }
}

TEST_F(FaceTopologyTest, Neighbours_ByLoopSelectorAndUniqueness) {
  gcFace_w* boxFace = facesOfBody(makeBox())[0];
  gcFace_w *side = nullptr, *cap = nullptr;
  for (gcFace_w* f : facesOfBody(makeCylinder(2.0, 5.0))) (f->isCylindrical() ? side : cap) = f;
  const Partners p = partnersOf(boxFace);
  // By the expected counts, selector 0 takes the loops that are not holes, 1 the hole loops and 2
  // both. The faces in before are put in the list first, and with unique set a neighbour already
  // there is not added again: 4 partners less 1 gives 3.
  struct Case {
    gcFace_w* face;
    int selector, unique;
    std::vector<void*> before;
    int appended;
  };
  const std::vector<Case> cases = {
      {boxFace, 0, 0, {}, 4},
      {boxFace, 1, 0, {}, 0},
      {boxFace, 2, 0, {}, 4},
      {boxFace, 2, 1, {gc_wrap<gcFace_w>(p.partners[0])}, 3},  // one already there
      {boxFace, 2, 0, {gc_wrap<gcFace_w>(p.partners[0])}, 4},
      {side, 0, 0, {}, 0},  // its loops are holes
      {side, 1, 0, {}, 2},
      {cap, 2, 1, {}, 1},
  };
  for (const Case& c : cases) {
    suPtrArray faces, edges;
    for (void* f : c.before) faces.Add(f);
    EXPECT_EQ(c.face->getNeighbors(c.selector, &faces, &edges, c.unique), c.appended)
        << c.selector << " " << c.unique;
    // Faces may start with entries, but edges starts empty, so its size is exactly the number
    // appended.
    ASSERT_EQ(edges.GetSize(), c.appended);
    // Each face appended lies across the edge appended with it.
    for (int i = 0; i < c.appended; ++i) {
      // Skips the entries that were there before: with one held and three appended the size is 4,
      // so i = 0 reads index 1 and is paired with edge 0.
      gcFace_w* f = static_cast<gcFace_w*>(faces.GetAt(faces.GetSize() - c.appended + i));
      EXPECT_EQ(c.face->getPartner(static_cast<gcEdge_w*>(edges.GetAt(i))), f);
    }
  }
}

TEST_F(FaceTopologyTest, EdgeSearch_ParallelChordsAndTheEdgeAtAPoint) {
  // The top face of the 1 x 2 x 3 box: edges along x of length 1, along y of 2.
  const int body = makeBox(1.0, 2.0, 3.0);
  gcFace_w* top = nullptr;
  for (gcFace_w* f : facesOfBody(body)) {
    mgPoint_c c;
    mgUnitVector_c n;
    // A normal with z above 0.5 leaves only the top face, as the sides have z = 0 and the bottom
    // has -1.
    if (f->getSurfNormal(mgPoint_c(0.5, 1.0, 10.0), &n, &c) == 1 && n.z() > 0.5) top = f;
  }
  ASSERT_NE(top, nullptr);
  const double r = 1.0 / std::sqrt(2.0);
  struct Case {
    mgUnitVector_c dir;
    bool found;
    int parallel;
  };
  // The sense of the direction does not count, so -y finds the two y edges. The diagonal is
  // equally far from both pairs: a closest edge exists but none is parallel. Along z each edge of
  // the top is perpendicular, so not even a closest one is given.
  for (const Case& c : std::vector<Case>{{{1, 0, 0}, true, 2},
                                         {{0, -1, 0}, true, 2},
                                         {{r, r, 0}, true, 0},
                                         {{0, 0, 1}, false, 0}}) {
    gcEntityList_c list;
    EXPECT_EQ(top->findAllParallelEdges(c.dir, &list), c.parallel);
    EXPECT_EQ(list.count(), c.parallel);
    gcEdge_w* best = top->findClosestToParallelEdge(c.dir);
    EXPECT_EQ(best != nullptr, c.found);
    for (int i = 0; i < list.count(); ++i) EXPECT_NE(list.getAt(i), nullptr);
    if (c.parallel > 0) {
      // Where two edges are equally parallel, the closest one must be the first in the list. The
      // cast brings both sides to the list's entry type.
      EXPECT_EQ(static_cast<gcTopEnt_w*>(best), list.getAt(0));
    }
  }

  const mgPoint_c corner(1.0, 2.0, 3.0);
  // Null asks for an edge ending at the corner; passing that edge back asks for the other one
  // there. The middle of the face, tried below, is no edge's end and gives null.
  gcEdge_w* first = top->getConnectingEdgeAt(nullptr, corner);
  ASSERT_NE(first, nullptr);
  gcEdge_w* second = top->getConnectingEdgeAt(first, corner);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second, first);
  EXPECT_EQ(top->getConnectingEdgeAt(nullptr, mgPoint_c(0.5, 1.0, 3.0)), nullptr);

  // A circle's chord is empty: closed edges are never parallel.
  for (gcFace_w* f : facesOfBody(makeCylinder(2.0, 5.0))) {
    EXPECT_EQ(f->findAllParallelEdges(mgUnitVector_c(1, 0, 0), nullptr), 0);
    EXPECT_EQ(f->findClosestToParallelEdge(mgUnitVector_c(1, 0, 0)), nullptr);
  }
}
