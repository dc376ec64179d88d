// RRVIND, RRHIDL, RRVDEP: wireframe, hidden lines and silhouettes through the
// graphics output.
#include <TopoDS.hxx>

#include "kernel/api/pk_render.h"
#include "kernel/src/core/Entry.h"
#include "kernel/src/render/EdgeSegments.h"
#include "kernel/src/render/HatchLines.h"
#include "kernel/src/render/HatchVisibility.h"
#include "kernel/src/render/HiddenLines.h"
#include "kernel/src/render/QuickHiddenLines.h"
#include "kernel/src/render/RenderAbort.h"
#include "kernel/src/render/RenderOptions.h"
#include "kernel/src/render/RenderTargets.h"
#include "kernel/src/render/SegmentStream.h"
#include "kernel/src/render/ViewFrame.h"

using noxk::Session;

namespace {

// These values name the kind of segment in the open, segment and close calls. A close has to carry
// the same type and tag as the open it ends.
constexpr int kSegBody = 2003, kSegEdge = 2006, kSegSilhouette = 2007, kSegVisibility = 2023;
constexpr int kSegPlanarHatch = 2008, kSegParametricHatch = 2012;
// These codes go into a segment's words, not its type. kVisible also stands in word 3 of a hatch
// line, and kTangent in word 4 of an edge's geometry or word 1 of its visibility.
constexpr int kVisible = 1006, kHidden = 1009, kTangent = 1014;

// Without a caller's tolerance the defaults of CurveTolerance stand, since chord and angle are
// replaced only as a pair.
noxk::CurveTolerance curveTolerance(const noxk::RenderOptions& o) {
  noxk::CurveTolerance t;
  if (o.haveCurveTol) {
    t.chord = o.curveChord;
    t.angle = o.curveAngle;
  }
  return t;
}

// One geometry segment; word 0 carries the instance (0 without), word 4 the
// edge style.
bool sendGeometry(noxk::SegmentStream& out, int type, int tag, int instance,
                  const TopoDS_Edge& edge, double t0, double t1, bool whole, int style,
                  const noxk::CurveTolerance& tol, noxk::GeometrySegment* g) {
  // On failure nothing is sent and the caller learns it from the result. On success g stays
  // filled, which sendSeen relies on for the end points of its visibility segment.
  if (!noxk::edgeSegment(edge, t0, t1, whole, tol, g)) return false;
  out.segment(type, tag, g->geom, g->count,
              {instance >= 0 ? instance : 0, g->lineType, 0, 0, style});
  return true;
}

// The state of one call, filled by prepare. The session is a reference, so it has to come first in
// the braces that build a Request, and the other members start empty.
struct Request {
  Session& s;
  noxk::RenderOptions o;
  std::vector<noxk::RenderBody> bodies;
  noxk::ViewFrame view;
};

// Returns the first failure code, or the result of gatherTargets, which fills r.bodies last. A
// null view is accepted here and leaves r.view as it was, so entries that need a view must test
// for it themselves.
int prepare(Request& r, const int* nopts, const int* opts, const int* optdata,
            const PK_ENTITY_t* entity, const PK_ENTITY_t* transforms, const double* view) {
  if (!entity) return KERR_null_argument;
  if (int code = noxk::readRenderOptions(r.s, nopts, opts, optdata, &r.o)) return code;
  if (view && !noxk::readView(view, &r.view)) return KERR_bad_argument;
  // This stream only tests that output is possible before bodies are gathered. Each entry makes
  // its own stream for the drawing.
  noxk::SegmentStream probe(r.s.frustrum());
  if (!probe.usable()) return KERR_not_started;
  const bool lists = r.o.has(RROPT_instances);
  return noxk::gatherTargets(r.s, *entity, transforms ? *transforms : 0, lists, &r.bodies);
}

// Each edge (or outline) piece by piece: its geometry, then at once the
// visibility of that piece, so an arc stays an arc over each visible range.
void sendSeen(noxk::SegmentStream& out, int type, const noxk::SeenEdge& e, int instance,
              bool hidden, bool marks, const noxk::CurveTolerance& tol) {
  const bool smooth = marks && e.smooth;
  double r0 = 0.0, r1 = 0.0;
  noxk::edgeRange(e.edge, &r0, &r1);
  noxk::GeometrySegment g;
  // The open waits for the first section that is to be drawn. An edge whose sections are all
  // hidden, with hidden lines not asked for, thus leaves no empty open and close pair.
  bool opened = false;
  for (const noxk::Section& sec : e.sections) {
    if (!sec.visible && !hidden) continue;
    if (!opened) {
      out.open(type, e.tag, instance);
      opened = true;
    }
    // A section counts as whole when it reaches both ends of the edge's range within 1e-9. On a
    // range of 0 to 10, a section 0 to 10 is whole and a section 0 to 4 is not.
    const bool whole = sec.t0 <= r0 + 1e-9 && sec.t1 >= r1 - 1e-9;
    // A piece without geometry gets no visibility either, because g would not hold its end points.
    if (!sendGeometry(out, type, e.tag, instance, e.edge, sec.t0, sec.t1, whole,
                      smooth ? kTangent : 0, tol, &g))
      continue;
    const std::vector<double> points(
        {g.startPoint[0], g.startPoint[1], g.startPoint[2], g.endPoint[0], g.endPoint[1],
         g.endPoint[2]});
    // The words describe the piece just sent: a hidden piece of a marked smooth edge carries 1009
    // and 1014, a visible piece of an unmarked edge 1006 and 0.
    out.segment(kSegVisibility, e.tag, points, 2,
                {sec.visible ? kVisible : kHidden, smooth ? kTangent : 0});
  }
  if (opened) out.close(type, e.tag);
}

// The hatch lines of every face marked for hatching: planar (option 3) from
// the face's planar-hatch values, parametric (option 22) as iso lines. Each
// line is one segment with word 3 = 1006 (drawn); with occluders (hidden
// lines) each is followed by its visibility: n sections, their codes and n
// zero second codes, and the n + 1 points from p0 to p1.
int sendHatches(noxk::SegmentStream& out, Request& r, noxk::HatchOccluders* occluders) {
  // Planar hatching wins when both options are set, and one call sends only one kind. Parametric
  // hatching also needs its steps; without them the option counts as not given.
  const bool planar = r.o.has(RROPT_hatch_planar);
  const bool iso = r.o.has(RROPT_parametric_hatch) && r.o.haveIsoSteps;
  if (!planar && !iso) return KERR_ok;
  const noxk::CurveTolerance tol = curveTolerance(r.o);
  const int type = planar ? kSegPlanarHatch : kSegParametricHatch;
  for (const noxk::RenderBody& b : r.bodies) {
    for (const noxk::RenderFace& f : b.faces) {
      noxk::checkRenderAbort();
      const noxk::HatchMark mark = noxk::hatchMarkOf(r.s, f.tag);
      // Planar hatching takes its values from the mark, so the mark must hold planar ones.
      // Parametric hatching needs only the mark's presence, as its steps come from the options.
      if (!mark.present || (planar && !mark.planar)) continue;
      std::vector<noxk::HatchChord> chords;
      const TopoDS_Face& face = TopoDS::Face(f.face);
      const int code = planar ? noxk::planarHatchChords(face, mark.values, tol, &chords)
                              : noxk::isoHatchChords(face, r.o.isoStepU, r.o.isoStepV, tol, &chords);
      // A failing face ends the whole call with its code, but segments already sent for earlier
      // faces are not taken back.
      if (code != KERR_ok) return code;
      // Tested before the open, so a face that no hatch line crosses sends nothing at all.
      if (chords.empty()) continue;
      out.open(type, f.tag, b.instance);
      const int word0 = b.instance >= 0 ? b.instance : 0;
      for (const noxk::HatchChord& c : chords) {
        out.segment(type, f.tag,
                    {c.p0.X(), c.p0.Y(), c.p0.Z(), c.p1.X(), c.p1.Y(), c.p1.Z()}, 6,
                    {word0, 0, 0, kVisible});
        if (!occluders) continue;
        // Only the end t1 of each section is used, as a fraction of the chord, so the sections
        // must follow one another from p0 to p1. For a chord from x = 0 to x = 10 with a visible
        // section up to 0.4 and a hidden one up to 1, the points lie at x = 0, 4 and 10 and the
        // words are 1006, 1009, 0, 0.
        const std::vector<noxk::HatchSection> sections = occluders->sections(c);
        std::vector<double> points = {c.p0.X(), c.p0.Y(), c.p0.Z()};
        std::vector<int> words;
        for (const noxk::HatchSection& sec : sections) {
          const gp_Pnt p = c.p0.Translated(gp_Vec(c.p0, c.p1) * sec.t1);
          points.insert(points.end(), {p.X(), p.Y(), p.Z()});
          words.push_back(sec.visible ? kVisible : kHidden);
        }
        words.resize(2 * sections.size(), 0);
        out.segment(kSegVisibility, f.tag, points, static_cast<int>(sections.size()) + 1, words);
      }
      out.close(type, f.tag);
    }
  }
  return KERR_ok;
}

}  // namespace

extern "C" {

// Draws hatch lines first, then every gathered edge over its full range, with no visibility worked
// out. The null view given to prepare is fine because nothing here reads r.view.
void RRVIND(const int* nopts, const int* opts, const int* optdata, const PK_ENTITY_t* entity,
            const PK_ENTITY_t* transforms, int* ifail) {
  // Cleared before the work starts, since the checkRenderAbort polls in the loops would otherwise
  // answer a request left from before.
  noxk::clearRenderAbort();
  NOXK_KI_ENTRY("RRVIND", ifail, true, [&]() -> int {
    Request r{Session::get(), {}, {}, {}};
    if (int code = prepare(r, nopts, opts, optdata, entity, transforms, nullptr)) return code;
    noxk::SegmentStream out(r.s.frustrum());
    if (int code = sendHatches(out, r, nullptr)) return code;
    // Without model edges asked for (a hatch-only call) no edge is drawn.
    if (!r.o.has(RROPT_model_edges) && !r.o.has(RROPT_all_edges)) return KERR_ok;
    const noxk::CurveTolerance tol = curveTolerance(r.o);
    const bool marks = r.o.has(RROPT_smooth_wire);
    noxk::GeometrySegment g;
    for (const noxk::RenderBody& b : r.bodies) {
      out.open(kSegBody, b.tag, b.instance);
      for (const noxk::RenderEdge& e : b.edges) {
        noxk::checkRenderAbort();
        double t0 = 0.0, t1 = 0.0;
        const TopoDS_Edge& edge = TopoDS::Edge(e.edge);
        noxk::edgeRange(edge, &t0, &t1);
        out.open(kSegEdge, e.tag, b.instance);
        // The result is not looked at: an edge without geometry still sends its open and close,
        // with nothing between them.
        sendGeometry(out, kSegEdge, e.tag, b.instance, edge, t0, t1, true,
                     marks && e.smooth ? kTangent : 0, tol, &g);
        out.close(kSegEdge, e.tag);
      }
      out.close(kSegBody, b.tag);
    }
    return KERR_ok;
  });
}

// Sends planar hatches cut by the occluding bodies, then the model edges and silhouettes with the
// visibility of each piece.
void RRHIDL(const int* nopts, const int* opts, const int* optdata, const PK_ENTITY_t* entity,
            const PK_ENTITY_t* transforms, const double* view, int* ifail) {
  noxk::clearRenderAbort();
  NOXK_KI_ENTRY("RRHIDL", ifail, true, [&]() -> int {
    // prepare takes a null view as no view at all, so the test has to stand here.
    if (!view) return KERR_null_argument;
    Request r{Session::get(), {}, {}, {}};
    if (int code = prepare(r, nopts, opts, optdata, entity, transforms, view)) return code;
    noxk::SegmentStream out(r.s.frustrum());
    // Parametric hatching alone draws nothing in this call. The occluders are built only when
    // hatches need them and are gone before the edges are worked out.
    if (r.o.has(RROPT_hatch_planar)) {
      noxk::HatchOccluders occluders(r.bodies, r.view);
      if (int code = sendHatches(out, r, &occluders)) return code;
    }
    if (!r.o.has(RROPT_model_edges)) return KERR_ok;
    // Bodies of planes and cylinders in a parallel view are worked out on
    // their exact faces directly; the rest take OCCT's exact algorithm.
    std::vector<noxk::SeenBody> seen;
    // The second algorithm runs only when the quick one declines, and both fill the same list. The
    // call fails only when neither gives a result.
    if (!noxk::seeBodiesQuickly(r.bodies, r.view, &seen) &&
        !noxk::seeBodies(r.bodies, r.view, true, &seen))
      return KERR_geometry_failure;
    const noxk::CurveTolerance tol = curveTolerance(r.o);
    const bool hidden = r.o.has(RROPT_hidden);
    // Smooth edges are marked only when both options are set; RRVIND goes by RROPT_smooth_wire
    // instead.
    const bool marks = r.o.has(RROPT_smooth_marks) && r.o.has(RROPT_smooth_hidden);
    for (const noxk::SeenBody& b : seen) {
      out.open(kSegBody, b.tag, b.instance);
      for (const noxk::SeenEdge& e : b.edges) sendSeen(out, kSegEdge, e, b.instance, hidden, marks, tol);
      for (const noxk::SeenEdge& e : b.silhouettes)
        sendSeen(out, kSegSilhouette, e, b.instance, hidden, false, tol);
      out.close(kSegBody, b.tag);
    }
    return KERR_ok;
  });
}

// Sends silhouettes only, each in its own open and close with no body segment around it. Without
// the silhouette option the call succeeds and sends nothing.
void RRVDEP(const int* nopts, const int* opts, const int* optdata, const PK_ENTITY_t* entity,
            const PK_ENTITY_t* transforms, const double* view, int* ifail) {
  noxk::clearRenderAbort();
  NOXK_KI_ENTRY("RRVDEP", ifail, true, [&]() -> int {
    if (!view) return KERR_null_argument;
    Request r{Session::get(), {}, {}, {}};
    if (int code = prepare(r, nopts, opts, optdata, entity, transforms, view)) return code;
    if (!r.o.has(RROPT_silhouettes)) return KERR_ok;
    std::vector<noxk::SeenBody> seen;
    if (!noxk::seeBodies(r.bodies, r.view, false, &seen)) return KERR_geometry_failure;
    noxk::SegmentStream out(r.s.frustrum());
    const noxk::CurveTolerance tol = curveTolerance(r.o);
    noxk::GeometrySegment g;
    // The index pairs both lists, so seen must keep the order of r.bodies. The instance and the
    // named faces come from the request, the curves from seen.
    for (std::size_t i = 0; i < seen.size(); ++i) {
      // Only the faces the entity names have their silhouettes drawn.
      const noxk::RenderBody& b = r.bodies[i];
      for (const noxk::SeenEdge& e : seen[i].silhouettes) {
        // A silhouette carries the tag of its face, so it is looked up among the body's gathered
        // faces.
        bool named = false;
        for (const noxk::RenderFace& f : b.faces) named = named || f.tag == e.tag;
        if (!named) continue;
        // A silhouette is drawn whole, seen or not: it is view-dependent
        // wireframe, not hidden lines.
        double t0 = 0.0, t1 = 0.0;
        noxk::edgeRange(e.edge, &t0, &t1);
        out.open(kSegSilhouette, e.tag, b.instance);
        sendGeometry(out, kSegSilhouette, e.tag, b.instance, e.edge, t0, t1, true, 0, tol, &g);
        out.close(kSegSilhouette, e.tag);
      }
    }
    return KERR_ok;
  });
}

}  // extern "C"
