/*
 * Runs OCCT's hidden-line algorithm on all the bodies together, so that one body can hide another,
 * and translates its result back to the model. Tables keyed by curve and surface lead from the
 * algorithm's pieces to the model's edges and faces. A first pass gathers the sections of the
 * model edges and notes which of the algorithm's edges it used; a second walks the faces and takes
 * outlines from the remaining edges.
 */
#include "kernel/src/render/HiddenLines.h"

#include <HLRAlgo_EdgeIterator.hxx>
#include <HLRBRep_Algo.hxx>
#include <HLRBRep_Data.hxx>
#include <HLRBRep_EdgeData.hxx>
#include <HLRBRep_FaceData.hxx>
#include <HLRBRep_FaceIterator.hxx>
#include <BRep_Tool.hxx>
#include <Geom_Curve.hxx>
#include <Geom_Surface.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopoDS.hxx>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "kernel/src/render/RenderAbort.h"

namespace noxk {

namespace {

// Ranges shorter than this are the algorithm's noise at a change point.
constexpr double kShortRange = 1e-9;

// Visible and hidden ranges come from two separate iterations, so they are sorted by start to
// interleave them. Reversing changes only the order of the sections: [0, 2], [2, 5] becomes [2,
// 5], [0, 2], and each still has t0 < t1.
std::vector<Section> sectionsOf(HLRBRep_EdgeData& ed, bool reversed) {
  std::vector<Section> out;
  Standard_Real sta = 0.0, end = 0.0;
  Standard_ShortReal tsta = 0.0f, tend = 0.0f;
  HLRAlgo_EdgeIterator it;
  for (it.InitVisible(ed.Status()); it.MoreVisible(); it.NextVisible()) {
    it.Visible(sta, tsta, end, tend);
    if (end - sta > kShortRange) out.push_back(Section{sta, end, true});
  }
  for (it.InitHidden(ed.Status()); it.MoreHidden(); it.NextHidden()) {
    it.Hidden(sta, tsta, end, tend);
    if (end - sta > kShortRange) out.push_back(Section{sta, end, false});
  }
  std::sort(out.begin(), out.end(), [](const Section& a, const Section& b) { return a.t0 < b.t0; });
  if (reversed) std::reverse(out.begin(), out.end());
  return out;
}

}  // namespace

bool seeBodies(const std::vector<RenderBody>& bodies, const ViewFrame& view, bool hide,
               std::vector<SeenBody>* out) {
  Handle(HLRBRep_Algo) algo = new HLRBRep_Algo();
  for (const RenderBody& b : bodies) algo->Add(b.shape);
  // The projector must be set before Update, which prepares the data for that view, and Hide works
  // on what Update prepared.
  algo->Projector(projectorOf(view));
  algo->Update();
  checkRenderAbort();
  if (hide) {
    algo->Hide();
    checkRenderAbort();
  }
  Handle(HLRBRep_Data) ds = algo->DataStructure();
  // No data is a failure unless there was nothing to draw. The caller's list is left as it was in
  // either case.
  if (ds.IsNull()) return bodies.empty();

  // The algorithm splits edges where outlines meet them and rebuilds the
  // faces that have outlines, so its edges and faces are found again by
  // their geometry: an edge by its curve (and where on it it lies), a face
  // by its surface.
  struct EdgePlace {
    std::size_t body, index;
    TopLoc_Location loc;
    double t0, t1;
  };
  struct FacePlace {
    std::size_t body, index;
    TopLoc_Location loc;
  };
  // Several edges may lie on one curve, such as two arcs of a circle or the same edge in two
  // placed instances, hence multimaps; location and range then tell them apart.
  std::multimap<const Geom_Curve*, EdgePlace> curves;
  std::multimap<const Geom_Surface*, FacePlace> surfaces;
  out->assign(bodies.size(), SeenBody());
  for (std::size_t b = 0; b < bodies.size(); ++b) {
    (*out)[b].tag = bodies[b].tag;
    (*out)[b].instance = bodies[b].instance;
    for (std::size_t i = 0; i < bodies[b].edges.size(); ++i) {
      TopLoc_Location loc;
      double t0 = 0.0, t1 = 0.0;
      Handle(Geom_Curve) c = BRep_Tool::Curve(TopoDS::Edge(bodies[b].edges[i].edge), loc, t0, t1);
      if (!c.IsNull()) curves.emplace(c.get(), EdgePlace{b, i, loc, std::min(t0, t1), std::max(t0, t1)});
    }
    for (std::size_t i = 0; i < bodies[b].faces.size(); ++i) {
      TopLoc_Location loc;
      Handle(Geom_Surface) srf = BRep_Tool::Surface(TopoDS::Face(bodies[b].faces[i].face), loc);
      if (!srf.IsNull()) surfaces.emplace(srf.get(), FacePlace{b, i, loc});
    }
  }

  // Sections of each model edge, gathered from all its pieces.
  std::map<std::pair<std::size_t, std::size_t>, std::vector<Section>> pieces;
  std::set<int> modelEdges;
  TopTools_IndexedMapOfShape& edges = ds->EdgeMap();
  // OCCT's maps count from 1.
  for (int ie = 1; ie <= ds->NbEdges() && ie <= edges.Extent(); ++ie) {
    const TopoDS_Edge& e = TopoDS::Edge(edges(ie));
    TopLoc_Location loc;
    double f = 0.0, l = 0.0;
    Handle(Geom_Curve) c = BRep_Tool::Curve(e, loc, f, l);
    if (c.IsNull()) continue;
    // The middle is tested because a piece's ends may touch its neighbours. With model edges over
    // [0, 4] and [4, 9], a piece [4, 6] has its middle at 5 and matches only the second.
    const double mid = 0.5 * (f + l);
    auto range = curves.equal_range(c.get());
    const EdgePlace* found = nullptr;
    for (auto it = range.first; it != range.second; ++it)
      if (it->second.loc.IsEqual(loc) && mid >= it->second.t0 - 1e-9 && mid <= it->second.t1 + 1e-9)
        found = &it->second;
    if (!found) continue;
    modelEdges.insert(ie);
    // Not reversed yet: the pieces must first be merged in rising parameter order, and the edge's
    // direction is applied after that.
    std::vector<Section> s = sectionsOf(ds->EDataArray().ChangeValue(ie), false);
    // The entry is created even when the piece has no sections, so the edge is still reported.
    std::vector<Section>& all = pieces[{found->body, found->index}];
    all.insert(all.end(), s.begin(), s.end());
  }
  for (auto& [key, all] : pieces) {
    const RenderEdge& re = bodies[key.first].edges[key.second];
    std::sort(all.begin(), all.end(), [](const Section& a, const Section& b) { return a.t0 < b.t0; });
    // Pieces of one visibility that meet make one section.
    std::vector<Section> merged;
    // Visible [0, 2] and [2, 3] followed by hidden [3, 5] become visible [0, 3] and hidden [3, 5].
    // The allowed gap is 1e-6, wider than the ranges dropped as noise, so a dropped sliver does
    // not split a section.
    for (const Section& sec : all) {
      if (!merged.empty() && merged.back().visible == sec.visible &&
          std::fabs(merged.back().t1 - sec.t0) < kShortRange * 1e3)
        merged.back().t1 = std::max(merged.back().t1, sec.t1);
      else
        merged.push_back(sec);
    }
    if (re.edge.Orientation() == TopAbs_REVERSED) std::reverse(merged.begin(), merged.end());
    SeenEdge se;
    se.tag = re.tag;
    se.edge = TopoDS::Edge(re.edge);
    se.smooth = re.smooth;
    se.sections = std::move(merged);
    (*out)[key.first].edges.push_back(std::move(se));
  }

  // Outlines: the edges the algorithm made on curved faces for this view.
  std::set<int> taken;
  TopTools_IndexedMapOfShape& faces = ds->FaceMap();
  for (int iface = 1; iface <= ds->NbFaces() && iface <= faces.Extent(); ++iface) {
    TopLoc_Location loc;
    Handle(Geom_Surface) srf = BRep_Tool::Surface(TopoDS::Face(faces(iface)), loc);
    if (srf.IsNull()) continue;
    const FacePlace* p = nullptr;
    auto range = surfaces.equal_range(srf.get());
    for (auto it = range.first; it != range.second; ++it)
      if (it->second.loc.IsEqual(loc)) p = &it->second;
    if (!p) continue;
    HLRBRep_FaceIterator itf;
    for (itf.InitEdge(ds->FDataArray().ChangeValue(iface)); itf.MoreEdge(); itf.NextEdge()) {
      const int ie = itf.Edge();
      if (itf.IsoLine() || !(itf.OutLine() || itf.Internal())) continue;
      // The order of the two tests matters little to the result, but both are needed: the first
      // keeps model edges out of the silhouettes, the second removes repeats.
      if (modelEdges.count(ie) || !taken.insert(ie).second) continue;
      HLRBRep_EdgeData& ed = ds->EDataArray().ChangeValue(ie);
      const TopoDS_Edge& outline = ed.Geometry().GetCurve().Edge();
      if (outline.IsNull()) continue;
      SeenEdge se;
      se.tag = bodies[p->body].faces[p->index].tag;
      se.edge = outline;
      // An outline is not assembled from pieces, so its direction is applied at once.
      se.sections = sectionsOf(ed, outline.Orientation() == TopAbs_REVERSED);
      (*out)[p->body].silhouettes.push_back(std::move(se));
    }
  }
  return true;
}

}  // namespace noxk
