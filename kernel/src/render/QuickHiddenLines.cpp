#include "kernel/src/render/QuickHiddenLines.h"

#include <BRepAdaptor_Curve.hxx>
#include <BRepAdaptor_Surface.hxx>
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRep_Tool.hxx>
#include <ElSLib.hxx>
#include <GCPnts_AbscissaPoint.hxx>
#include <Standard_Failure.hxx>
#include <TopoDS.hxx>

#include <algorithm>
#include <cmath>

#include "kernel/src/render/RenderAbort.h"
#include "kernel/src/render/SightTest.h"

namespace noxk {

namespace {

constexpr double kTwoPi = 6.28318530717958647692;
// Samples: at least this many per whole turn of a circle, and one per this
// fraction of the part's size along any edge, or closer where the part has
// smaller features (half its shortest edge, its smallest cylinder radius):
// visibility changes where a line in front crosses, so a visible or hidden
// stretch is seldom shorter than those. One shorter than the spacing
// between two samples can be missed.
constexpr int kPerTurn = 32;
constexpr double kSpacing = 1.0 / 128;
constexpr int kMostSamples = 512;

double lengthOf(const BRepAdaptor_Curve& c, double t0, double t1, double tol) {
  if (c.GetType() == GeomAbs_Line) return c.Value(t0).Distance(c.Value(t1));
  return GCPnts_AbscissaPoint::Length(c, t0, t1, tol);
}
// A change of visibility is bisected to this fraction of the part's size.
constexpr double kPrecision = 1e-11;

// The visibility sections of the curve over [t0, t1].
std::vector<Section> sectionsAlong(const SightTest& sight, const BRepAdaptor_Curve& c, double t0,
                                   double t1, const std::vector<int>& own, double spacing) {
  std::vector<Section> out;
  if (!(t1 > t0)) return out;
  const double length = lengthOf(c, t0, t1, 1e-6 * sight.size());
  int samples = 2;
  if (c.GetType() != GeomAbs_Line)
    samples = std::max(samples, static_cast<int>(std::ceil(kPerTurn * (t1 - t0) / kTwoPi)));
  samples = std::max(samples, static_cast<int>(std::ceil(length / spacing)));
  samples = std::min(samples, kMostSamples);
  const double speed = length / (t1 - t0);
  const double close = kPrecision * sight.size() / std::max(speed, 1e-300);
  auto seenAt = [&](double t) { return sight.seen(c.Value(t), own); };
  bool state = seenAt(t0);
  double start = t0, prev = t0;
  for (int i = 1; i <= samples; ++i) {
    const double t = i == samples ? t1 : t0 + (t1 - t0) * i / samples;
    const bool s = seenAt(t);
    if (s != state) {
      double a = prev, b = t;
      for (int k = 0; k < 200 && b - a > close; ++k) {
        const double m = 0.5 * (a + b);
        (seenAt(m) == state ? a : b) = m;
      }
      const double at = 0.5 * (a + b);
      out.push_back(Section{start, at, state});
      start = at;
      state = s;
    }
    prev = t;
  }
  out.push_back(Section{start, t1, state});
  // A sliver, where the sight line leaves through a vertex, is part of its
  // neighbour.
  const double sliver = sight.gap() / std::max(speed, 1e-300);
  std::vector<Section> merged;
  for (const Section& sec : out) {
    if (!merged.empty() && (sec.t1 - sec.t0 < sliver || merged.back().visible == sec.visible)) {
      merged.back().t1 = sec.t1;
    } else if (!merged.empty() && merged.back().t1 - merged.back().t0 < sliver) {
      merged.back().t1 = sec.t1;
      merged.back().visible = sec.visible;
    } else {
      merged.push_back(sec);
    }
  }
  return merged;
}

// The generators of the cylindrical face along which the sight line grazes
// it, each trimmed to the face.
void outlinesOf(const SightTest& sight, const TopoDS_Face& face, const gp_Dir& toViewer,
                std::vector<TopoDS_Edge>* out) {
  BRepAdaptor_Surface s(face, Standard_False);
  if (s.GetType() != GeomAbs_Cylinder) return;
  const FaceDomain* dom = sight.domainOf(face);
  if (!dom) return;
  const gp_Cylinder cyl = s.Cylinder();
  const gp_Vec across = gp_Vec(cyl.Axis().Direction()).Crossed(gp_Vec(toViewer));
  if (across.Magnitude() < 1e-9) return;  // seen end on: its rim is its outline
  const gp_Dir n(across);
  std::vector<double> vs;
  for (double side : {1.0, -1.0}) {
    const gp_Pnt onIt = cyl.Location().Translated(gp_Vec(n) * (side * cyl.Radius()));
    double u = 0.0, v = 0.0;
    ElSLib::Parameters(cyl, onIt, u, v);
    u -= kTwoPi * std::floor((u - dom->umin) / kTwoPi);
    if (u > dom->umax) continue;
    // Along a seam or a straight rim the model edge is the outline.
    if (dom->boundaryAlongU(u) || dom->boundaryAlongU(u + kTwoPi)) continue;
    vs.assign({dom->vmin, dom->vmax});
    dom->crossingsAtU(u, &vs);
    std::sort(vs.begin(), vs.end());
    const double tiny = 1e-12 * sight.size();
    std::vector<std::pair<double, double>> runs;
    for (std::size_t i = 0; i + 1 < vs.size(); ++i) {
      const double lo = std::max(vs[i], dom->vmin), hi = std::min(vs[i + 1], dom->vmax);
      if (hi - lo <= tiny || !dom->inside(u, 0.5 * (lo + hi))) continue;
      if (!runs.empty() && lo - runs.back().second <= tiny)
        runs.back().second = hi;
      else
        runs.emplace_back(lo, hi);
    }
    const gp_Lin line(ElSLib::Value(u, 0.0, cyl), cyl.Axis().Direction());
    for (const auto& [lo, hi] : runs) out->push_back(BRepBuilderAPI_MakeEdge(line, lo, hi).Edge());
  }
}

bool seeQuickly(const std::vector<RenderBody>& bodies, const ViewFrame& view,
                std::vector<SeenBody>* out);

}  // namespace

bool seeBodiesQuickly(const std::vector<RenderBody>& bodies, const ViewFrame& view,
                      std::vector<SeenBody>* out) {
  // Where OCCT fails on some piece of geometry the general algorithm is
  // asked instead (an abort is no failure and goes through).
  try {
    return seeQuickly(bodies, view, out);
  } catch (const Standard_Failure&) {
    return false;
  }
}

namespace {

bool seeQuickly(const std::vector<RenderBody>& bodies, const ViewFrame& view,
                std::vector<SeenBody>* out) {
  SightTest sight;
  if (!sight.build(bodies, view)) return false;
  double spacing = kSpacing * sight.size();
  for (const RenderBody& b : bodies) {
    for (const RenderEdge& re : b.edges) {
      const TopoDS_Edge& e = TopoDS::Edge(re.edge);
      double f = 0.0, l = 0.0;
      if (BRep_Tool::Degenerated(e) || BRep_Tool::Curve(e, f, l).IsNull()) continue;
      const BRepAdaptor_Curve c(e);
      const double len = lengthOf(c, c.FirstParameter(), c.LastParameter(), 1e-6 * sight.size());
      if (len > 1e-6 * sight.size()) spacing = std::min(spacing, 0.5 * len);
    }
    for (const RenderFace& rf : b.faces) {
      BRepAdaptor_Surface s(TopoDS::Face(rf.face), Standard_False);
      if (s.GetType() == GeomAbs_Cylinder) spacing = std::min(spacing, s.Cylinder().Radius());
    }
  }
  std::vector<SeenBody> seen(bodies.size());
  for (std::size_t b = 0; b < bodies.size(); ++b) {
    seen[b].tag = bodies[b].tag;
    seen[b].instance = bodies[b].instance;
    for (const RenderEdge& re : bodies[b].edges) {
      checkRenderAbort();
      const TopoDS_Edge& e = TopoDS::Edge(re.edge);
      if (BRep_Tool::Degenerated(e)) continue;
      double f = 0.0, l = 0.0;
      if (BRep_Tool::Curve(e, f, l).IsNull()) continue;
      const BRepAdaptor_Curve c(e);
      SeenEdge se;
      se.tag = re.tag;
      se.edge = e;
      se.smooth = re.smooth;
      se.sections = sectionsAlong(sight, c, c.FirstParameter(), c.LastParameter(),
                                  sight.facesOfEdge(e), spacing);
      if (e.Orientation() == TopAbs_REVERSED) std::reverse(se.sections.begin(), se.sections.end());
      seen[b].edges.push_back(std::move(se));
    }
    std::vector<TopoDS_Edge> outlines;
    for (const RenderFace& rf : bodies[b].faces) {
      checkRenderAbort();
      outlines.clear();
      outlinesOf(sight, TopoDS::Face(rf.face), view.c3, &outlines);
      const std::vector<int> own{sight.faceIndex(rf.face)};
      for (const TopoDS_Edge& o : outlines) {
        const BRepAdaptor_Curve c(o);
        SeenEdge se;
        se.tag = rf.tag;
        se.edge = o;
        se.sections = sectionsAlong(sight, c, c.FirstParameter(), c.LastParameter(), own, spacing);
        seen[b].silhouettes.push_back(std::move(se));
      }
    }
  }
  *out = std::move(seen);
  return true;
}

}  // namespace

}  // namespace noxk
