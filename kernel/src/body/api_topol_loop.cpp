// Loop queries: face, body, fins, the next loop of the face, vertices, kind.
#include <BRep_Tool.hxx>
#include <Geom2d_Curve.hxx>
#include <Geom_Surface.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Face.hxx>
#include <algorithm>
#include <cmath>

#include "kernel/src/body/TopolQuery.h"
#include "kernel/src/core/Entry.h"

namespace topol = noxk::topol;

namespace {

const noxk::LoopView& loopOf(const topol::Sub& l) {
  return l.view().loops()[static_cast<std::size_t>(l.index)];
}

template <class F>
int askLoop(PK_ENTITY_t loop, PK_ENTITY_t* out, F&& answer) {
  if (!out) return KERR_null_argument;
  *out = 0;
  topol::Sub l;
  if (int code = topol::find(loop, PK_CLASS_loop, &l)) return code;
  *out = answer(l);
  return KERR_ok;
}

// The kind of a loop from its fins' curves in the face's parameter space,
// in the unreversed face: a loop that does not close there winds round a
// periodic direction (a hidden seam left the jump); otherwise the signed
// area it encloses says outer boundary (counter-clockwise) or hole.
int loopKind(topol::Sub& l) {
  const noxk::LoopView& loop = loopOf(l);
  TopoDS_Face face = TopoDS::Face(
      l.view().faces()[static_cast<std::size_t>(loop.face)].Oriented(TopAbs_FORWARD));
  Handle(Geom_Surface) surface = BRep_Tool::Surface(face);
  if (surface.IsNull() || loop.fins.empty()) return TOKEN_LOOP_other;
  // Edges inside the face, run both ways, bound nothing: neither boundary nor hole.
  if (loop.inside) return TOKEN_LOOP_other;
  // Enough samples per fin that a circle's polygon keeps its area's sign.
  constexpr int kSamples = 16;
  double du = 0.0, dv = 0.0, area = 0.0;
  for (int fi : loop.fins) {
    const noxk::SubKey& key = l.view().fins()[static_cast<std::size_t>(fi)].key;
    TopoDS_Edge e = TopoDS::Edge(key.shape.Oriented(key.sense ? TopAbs_FORWARD : TopAbs_REVERSED));
    double f = 0.0, t = 0.0;
    Handle(Geom2d_Curve) pc = BRep_Tool::CurveOnSurface(e, face, f, t);
    if (pc.IsNull()) return TOKEN_LOOP_other;
    if (e.Orientation() == TopAbs_REVERSED) std::swap(f, t);
    gp_Pnt2d prev = pc->Value(f);
    const gp_Pnt2d start = prev;
    for (int i = 1; i <= kSamples; ++i) {
      const gp_Pnt2d p = pc->Value(f + (t - f) * i / kSamples);
      area += prev.X() * p.Y() - p.X() * prev.Y();
      prev = p;
    }
    du += prev.X() - start.X();
    dv += prev.Y() - start.Y();
  }
  // A closed loop comes back to where it began; one that winds moves on by a
  // whole period, so half a period tells the two apart.
  if (surface->IsUPeriodic() && std::abs(du) > surface->UPeriod() / 2) return TOKEN_LOOP_hole;
  if (surface->IsVPeriodic() && std::abs(dv) > surface->VPeriod() / 2) return TOKEN_LOOP_hole;
  if (area == 0.0) return TOKEN_LOOP_other;
  return area > 0.0 ? TOKEN_LOOP_peripheral : TOKEN_LOOP_hole;
}

}  // namespace

extern "C" {

PK_ERROR_code_t PK_LOOP_ask_face(PK_ENTITY_t loop, PK_ENTITY_t* face) {
  NOXK_PK_ENTRY("PK_LOOP_ask_face", true, [&]() -> int {
    return askLoop(loop, face,
                   [](const topol::Sub& l) { return l.tagAt(PK_CLASS_face, loopOf(l).face); });
  });
}

PK_ERROR_code_t PK_LOOP_ask_body(PK_ENTITY_t loop, PK_ENTITY_t* body) {
  NOXK_PK_ENTRY("PK_LOOP_ask_body", true, [&]() -> int {
    return askLoop(loop, body, [](const topol::Sub& l) { return l.ref.bodyTag; });
  });
}

PK_ERROR_code_t PK_LOOP_ask_first_fin(PK_ENTITY_t loop, PK_ENTITY_t* fin) {
  NOXK_PK_ENTRY("PK_LOOP_ask_first_fin", true, [&]() -> int {
    return askLoop(loop, fin, [](const topol::Sub& l) {
      const noxk::LoopView& lv = loopOf(l);
      if (lv.fins.empty()) return 0;
      return l.tagAt(PK_CLASS_fin, lv.fins[0]);
    });
  });
}

PK_ERROR_code_t PK_LOOP_ask_next_in_face(PK_ENTITY_t loop, PK_ENTITY_t* next) {
  NOXK_PK_ENTRY("PK_LOOP_ask_next_in_face", true, [&]() -> int {
    return askLoop(loop, next, [](const topol::Sub& l) {
      const std::vector<int>& loops = l.view().loopsOfFace(loopOf(l).face);
      for (std::size_t i = 0; i + 1 < loops.size(); ++i)
        if (loops[i] == l.index) return l.tagAt(PK_CLASS_loop, loops[i + 1]);
      return 0;
    });
  });
}

PK_ERROR_code_t PK_LOOP_ask_vertices(PK_ENTITY_t loop, int* n, PK_ENTITY_t** vertices) {
  NOXK_PK_ENTRY("PK_LOOP_ask_vertices", true, [&]() -> int {
    if (!n) return KERR_null_argument;
    *n = 0;
    if (vertices) *vertices = nullptr;
    topol::Sub l;
    if (int code = topol::find(loop, PK_CLASS_loop, &l)) return code;
    std::vector<int> starts;
    for (int fi : loopOf(l).fins) {
      const noxk::FinView& fin = l.view().fins()[static_cast<std::size_t>(fi)];
      const int start = fin.edge.Orientation() == TopAbs_FORWARD ? l.view().edgeStart(fin.edgeIndex)
                                                                 : l.view().edgeEnd(fin.edgeIndex);
      if (start >= 0) starts.push_back(start);
    }
    std::vector<int> tags;
    for (int v : topol::firstOfEach(starts)) tags.push_back(l.tagAt(PK_CLASS_vertex, v));
    return topol::handOut(tags, n, vertices);
  });
}

void ENLOTY(const PK_ENTITY_t* loop, int* kind, int* ifail) {
  NOXK_KI_ENTRY("ENLOTY", ifail, true, [&]() -> int {
    if (!loop || !kind) return KERR_null_argument;
    topol::Sub l;
    if (int code = topol::find(*loop, PK_CLASS_loop, &l)) return code;
    *kind = loopKind(l);
    return KERR_ok;
  });
}

}  // extern "C"
