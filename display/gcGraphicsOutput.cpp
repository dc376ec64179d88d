/*
 * Receives what the kernel renders, segment by segment, and turns it into lines in the current
 * sink or facets in the containers being built. An open segment resets the shared receiver state
 * and picks the instance's sink, geometry segments follow, and a close segment draws what is still
 * held. In line mode 1 geometry goes straight to the sink's lists; otherwise it is held as scratch
 * lines until a visibility segment sorts or splits it. Full circles and ellipses wait longer,
 * because their first visibility point decides where their polyline starts. While a silhouette
 * capture is active, segments go there instead.
 */
#include "display/gcGraphicsOutput.h"

#include "brep/gcEdge_w.h"
#include "display/gcDisplayState.h"
#include "display/gcHatch.h"
#include "display/gcSilhCapture.h"
#include "display/gcTessellationStore_c.h"
#include "kernel/api/nox_kernel.h"
#include "platform/gcBucket_c.h"
#include "platform/gcFacetContainer_c.h"
#include "platform/mgTessConic.h"
#include "session/gcKernelLock.h"
#include "session/gcTag.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

// The receiver's state between the segments of one rendering call: a
// segment often needs the ones after it (geometry waits for its visibility).
struct Receiver {
  int kind = 0;            // 0 edge lines, 1 silhouettes, 2 hatch lines
  int entity = -1;         // entity of the segment, passed to every sink call
  int lineTypeValue = -1;  // word 0 of the last geometry segment
  int style = 0;           // 0 plain, 1 tangent edge, 2 the second edge style
  int polyType = 0;        // 1 after a circular arc
  bool haveArc = false;    // arc: {centre, start, end, axis} of the last arc
  double arc[12] = {};
  // The last full circle or ellipse received. It is kept here because its geometry arrives in one
  // segment and its visibility in a later one.
  gcGoConic_s conic;
  int conicPending = 0;

  // Null unless an arc is current, so a sink call does not get the numbers of an earlier arc.
  const double* arcData() const { return haveArc ? arc : nullptr; }
  // Called when the entity changes, so that a new curve is not passed on with the previous curve's
  // arc. The numbers stay in arc but are out of reach through arcData.
  void dropArc() {
    polyType = 0;
    haveArc = false;
  }
};

// One instance for all callbacks, since they get no context of their own. This holds only while
// rendering calls do not overlap.
Receiver g_rx;

// The code a kernel hatch line's dashes are held with.
constexpr int kHatchDash = 1;

// Points a sink call takes, as the tessellators hand them out.
using PointArray = std::unique_ptr<mgPoint_c[]>;

void setCode(int* ifail, int code) {
  if (ifail) *ifail = code;
}

int value(const int* p, int fallback) { return p ? *p : fallback; }

// A word that was not sent reads as 0, so callers can test optional words without checking the
// count first.
int word(int nlntp, const int* lntp, int i) { return lntp && i < nlntp ? lntp[i] : 0; }

// Reads three doubles unchecked; the caller must have compared the count it was given.
mgPoint_c pointAt(const double* g) { return mgPoint_c(g[0], g[1], g[2]); }

bool opensSegment(int type) {
  switch (type) {
    case GO_SEGMENT_body:
    case GO_SEGMENT_edge:
    case GO_SEGMENT_silhouette:
    case GO_SEGMENT_planar_hatch:
    case GO_SEGMENT_parametric_hatch:
    case GO_SEGMENT_face:
      return true;
    default:
      return false;
  }
}

// Doubles a geometry segment of each fixed line type carries.
int doublesOf(int lineType) {
  // An arc has centre, axis, radius, start and end: 3 + 3 + 1 + 3 + 3 = 13. An ellipse arc is the
  // 11 doubles of an ellipse plus two end points. The result is 0 for a polyline, whose count is
  // in points and is checked separately.
  switch (lineType) {
    case GO_LINE_line: return 6;
    case GO_LINE_arc: return 13;
    case GO_LINE_circle: return 7;
    case GO_LINE_ellipse_arc: return 17;
    case GO_LINE_ellipse: return 11;
    default: return 0;
  }
}

// In line mode 1 a silhouette goes to the silhouette list whatever its style. In the other mode
// the line is only held, and its list is chosen when the visibility is known.
void emitSingle(gcBucket_c* sink, const mgPoint_c& s, const mgPoint_c& e) {
  if (gc_GetGoLineMode() == 1) {
    if (g_rx.kind == 1)
      sink->addSilhLine(s, e, g_rx.entity, g_rx.lineTypeValue, 0, 10);
    else if (g_rx.style == 1)
      sink->addTanVLine(s, e, g_rx.entity, g_rx.lineTypeValue, 0, 10);
    else
      sink->addWireLine(s, e, g_rx.entity, g_rx.lineTypeValue, 0, 10);
  } else {
    sink->addScratchLine(s, e, g_rx.entity, g_rx.lineTypeValue, 1);
  }
}

// Takes n points, not n lines: 5 points are held as 4 scratch lines. Fewer than 2 points draw
// nothing.
void emitPolyline(gcBucket_c* sink, int n, const mgPoint_c* pts) {
  if (n < 2 || !pts) return;
  if (gc_GetGoLineMode() == 1) {
    if (g_rx.kind == 1)
      sink->addSilhLines(n, pts, g_rx.entity, g_rx.lineTypeValue, g_rx.polyType, g_rx.arcData(),
                         g_rx.style);
    else if (g_rx.style == 1)
      sink->addTanVLines(n, pts, g_rx.entity, g_rx.lineTypeValue, g_rx.polyType, g_rx.arcData(),
                         g_rx.style);
    else
      sink->addWireLines(n, pts, g_rx.entity, g_rx.lineTypeValue, g_rx.polyType, g_rx.arcData(),
                         g_rx.style);
  } else {
    for (int i = 0; i + 1 < n; ++i)
      sink->addScratchLine(pts[i], pts[i + 1], g_rx.entity, g_rx.lineTypeValue, 1);
  }
}

// The held lines as one polyline of the list the code names.
void emitHeld(gcBucket_c* sink, int code, int silhouette) {
  // The list is emptied on each path. Lines whose code is neither visible nor hidden are dropped
  // undrawn, as are hidden_persp lines when the sink is not in perspective.
  std::vector<gcBucketLine_c>& held = sink->heldLines();
  const int n = static_cast<int>(held.size());
  if (n == 0) return;
  const gcBucketLine_c* lines = held.data();
  if (code == GO_CODE_visible) {
    if (silhouette)
      sink->addSilhLines(n, lines, g_rx.entity, g_rx.lineTypeValue, g_rx.polyType,
                         g_rx.arcData(), g_rx.style);
    else if (g_rx.style == 1)
      sink->addTanVLines(n, lines, g_rx.entity, g_rx.lineTypeValue, g_rx.polyType,
                         g_rx.arcData(), 1);
    else
      sink->addWireLines(n, lines, g_rx.entity, g_rx.lineTypeValue, g_rx.polyType,
                         g_rx.arcData(), g_rx.style);
  } else if (code == GO_CODE_hidden || (code == GO_CODE_hidden_persp && sink->perspective)) {
    // Hidden lines have no silhouette list, so here only the tangent style separates them.
    if (g_rx.style == 1)
      sink->addTanHLines(n, lines, g_rx.entity, g_rx.lineTypeValue, g_rx.polyType,
                         g_rx.arcData(), 1);
    else
      sink->addHiddenLines(n, lines, g_rx.entity, g_rx.lineTypeValue, g_rx.polyType,
                           g_rx.arcData(), g_rx.style);
  }
  held.clear();
}

// The start of the current entity's curve when it is an edge.
bool edgeStart(mgPoint_c* start) {
  // The class is asked before the tag is wrapped as an edge, because the current entity may be of
  // another kind. On false, start is left untouched and the caller picks its own point.
  if (g_rx.entity <= 0) return false;
  PK_CLASS_t cls = 0;
  if (gc_kernelCall([&] { return PK_ENTITY_ask_class(g_rx.entity, &cls); }) != KERR_ok ||
      cls != PK_CLASS_edge)
    return false;
  const gcEdge_w* edge = gc_wrap<gcEdge_w>(g_rx.entity);
  mgPoint_c p1, p2;
  if (edge->getCurveData(nullptr, nullptr, &p1, &p2, nullptr, nullptr, nullptr, nullptr) == 0)
    return false;
  *start = p1;
  return true;
}

mgVector_c cross(const mgVector_c& a, const mgVector_c& b) {
  return mgVector_c(a.y() * b.z() - a.z() * b.y(), a.z() * b.x() - a.x() * b.z(),
                    a.x() * b.y() - a.y() * b.x());
}

double length(const mgVector_c& v) { return std::sqrt(v.x() * v.x() + v.y() * v.y() + v.z() * v.z()); }

// Splits n vertex items of group size 3 into floats; values too small for a
// float are stored as 0 rather than as denormals.
void appendFloats(const double* g, int n, std::vector<float>* out) {
  // A null output means the caller does not want this group of values.
  if (!out) return;
  for (int i = 0; i < 3 * n; ++i) {
    const double v = g[i];
    out->push_back(std::fabs(v) <= 1.1754944e-38 ? 0.0f : static_cast<float>(v));
  }
}

// One facet (three vertices) or strip (word 2 vertices) into the face's
// container. The counts change only when the data agrees with them, so a
// container never describes vertices it does not hold.
int receiveFacets(int type, int ntags, const int* tags, int ngeom, const double* geom,
                  int nlntp, const int* lntp) {
  // Both code tables run in the same order as groupsOf, so the index of a matching code gives the
  // number of 3-double groups per vertex. Entries must stay aligned across the three tables.
  static const int facetCodes[4] = {GO_FACET_positions, GO_FACET_normals, GO_FACET_params,
                                    GO_FACET_extra};
  static const int stripCodes[4] = {GO_STRIP_positions, GO_STRIP_normals, GO_STRIP_params,
                                    GO_STRIP_extra};
  static const int groupsOf[4] = {1, 2, 3, 5};
  // The first tag is the face, and it finds the container. A facet without a tag is refused, while
  // a face without a container is skipped with success so that rendering goes on.
  if (ntags < 1 || !tags) return GO_FAIL_bad_segment;
  gcFacetContainer_c* c = gc_findFacetContainer(gc_wrap<void>(tags[0]));
  if (!c) return 0;  // a face the tessellation does not hold
  const bool strip = type == GO_SEGMENT_strip;
  const int* codes = strip ? stripCodes : facetCodes;
  const int code = word(nlntp, lntp, 1);
  int groups = 0;
  for (int i = 0; i < 4; ++i)
    if (codes[i] == code) groups = groupsOf[i];
  // ngeom counts groups of three doubles. A strip of 6 vertices with positions and normals must
  // send 6 * 2 = 12.
  const int vertices = strip ? word(nlntp, lntp, 2) : 3;
  if (groups == 0 || vertices < 3 || !geom || ngeom != vertices * groups)
    return GO_FAIL_bad_segment;
  gc_GoUnpackFacets(geom, ngeom, code, codes, &c->positions, &c->normals, &c->params);
  // A strip of v vertices has v - 2 triangles, so 6 vertices add 4. A single facet is recorded as
  // a strip of 3 and adds 1.
  c->IncreaseNumFacetsBy(vertices - 2);
  c->IncreaseNumStripsBy(1);
  c->stripSizes.push_back(vertices);
  c->cached[0] = c->cached[1] = 0;
  return 0;
}

// Reads the state words first and the geometry after, since the emit calls take entity, style and
// line type from the receiver. The sink must not be null.
void receiveGeometry(int type, int ntags, const int* tags, int ngeom, const double* geom,
                     int nlntp, const int* lntp, gcBucket_c* sink) {
  const int lineType = word(nlntp, lntp, 1);
  if (type == GO_SEGMENT_silhouette) {
    g_rx.kind = 1;
    // A silhouette may name a new entity without a new open segment. The arc belongs to the old
    // entity and is dropped with it.
    if (lineType >= GO_LINE_line && lineType <= GO_LINE_polyline && ntags > 0 && tags &&
        tags[0] != 0 && tags[0] != g_rx.entity) {
      g_rx.entity = tags[0];
      g_rx.dropArc();
    }
  }
  // Lines are written at once in this mode, so each segment's own tag has to be in place before
  // anything is emitted.
  if (gc_GetGoLineMode() == 1 && ntags > 0 && tags) {
    g_rx.entity = tags[0];
    g_rx.dropArc();
  }
  // The style stays in force for later segments until an open segment or a visibility with several
  // codes resets it. An entity of -1, as after a close, takes no style.
  if (g_rx.kind == 0 && g_rx.entity >= 0 && sink->tangentEdges && nlntp >= 5) {
    if (lntp[4] == GO_CODE_tangent) g_rx.style = 1;
    if (lntp[4] == GO_CODE_second_style) g_rx.style = 2;
  }
  if (g_rx.kind != 2 && g_rx.entity >= 0 && nlntp >= 1) g_rx.lineTypeValue = lntp[0];
  // A conic still waiting for visibility is given up when new geometry arrives, so a later
  // visibility cannot be applied to the wrong curve.
  g_rx.conicPending = 0;
  if (!geom) return;
  // A fixed layout needs all its doubles; a short segment draws nothing.
  const int need = doublesOf(lineType);
  if (need > 0 && ngeom < need) return;
  const double tol = gc_getHiddenLineTolerance();
  switch (lineType) {
    case GO_LINE_line:
      emitSingle(sink, pointAt(geom), pointAt(geom + 3));
      break;
    case GO_LINE_arc: {
      const mgPoint_c s = pointAt(geom + 7), e = pointAt(geom + 10);
      mgPoint_c* raw = nullptr;
      // The tessellator returns the number of segments and hands over an array of one point more.
      // The array is owned at once, so each way out frees it.
      const int segments = mg_TessArc(geom, s, e, tol, &raw);
      PointArray pts(raw);
      if (segments < 1) {
        emitSingle(sink, s, e);
        break;
      }
      g_rx.polyType = 1;
      g_rx.haveArc = true;
      // Reorders the kernel's centre, axis, radius, start, end into centre, start, end, axis. The
      // radius at geom[6] is not kept.
      const double* parts[4] = {geom, geom + 7, geom + 10, geom + 3};
      for (int k = 0; k < 4; ++k)
        for (int i = 0; i < 3; ++i) g_rx.arc[3 * k + i] = parts[k][i];
      emitPolyline(sink, segments + 1, pts.get());
      break;
    }
    case GO_LINE_ellipse_arc: {
      const mgPoint_c s = pointAt(geom + 11), e = pointAt(geom + 14);
      mgPoint_c* raw = nullptr;
      const int segments = mg_TessEllipse(geom, s, e, tol, &raw);
      PointArray pts(raw);
      if (segments < 1) {
        emitSingle(sink, s, e);
        break;
      }
      emitPolyline(sink, segments + 1, pts.get());
      break;
    }
    case GO_LINE_circle:
    case GO_LINE_ellipse:
      // Held back rather than drawn: a closed curve has no end points of its own, and the first
      // visibility point is to become its start.
      g_rx.conic = gcGoConic_s();
      for (int i = 0; i < need; ++i) g_rx.conic.data[i] = geom[i];
      g_rx.conic.kind = lineType == GO_LINE_circle ? 0 : 1;
      g_rx.conicPending = 1;
      break;
    case GO_LINE_polyline: {
      // For a polyline ngeom counts points, so 3 * ngeom doubles are read.
      if (ngeom < 2) break;
      std::vector<mgPoint_c> pts;
      pts.reserve(static_cast<std::size_t>(ngeom));
      for (int i = 0; i < ngeom; ++i) pts.push_back(pointAt(geom + 3 * i));
      emitPolyline(sink, ngeom, pts.data());
      break;
    }
    default:
      break;
  }
  // No visibility is awaited in line mode 1, so the conic is drawn now with a start point found
  // from the edge or the curve itself.
  if (g_rx.conicPending && gc_GetGoLineMode() == 1) {
    gc_GoTessFullConic(g_rx.conic, nullptr, sink);
    g_rx.conicPending = 0;
  }
}

}  // namespace

// Accepts trace calls and discards them.
void gc_GoTrace(const char*, ...) {}

// Appends to the outputs and returns the number of groups per vertex, or the code itself when it
// is not among the four. Null geometry or a count of 0 appends nothing but still returns the
// groups.
int gc_GoUnpackFacets(const double* geom, int count, int code, const int codes[4],
                      std::vector<float>* positions, std::vector<float>* normals,
                      std::vector<double>* params) {
  static const int groupsOf[4] = {1, 2, 3, 5};
  int groups = 0;
  for (int i = 0; i < 4; ++i)
    if (codes[i] == code) groups = groupsOf[i];
  if (groups == 0) return code;
  if (!geom || count <= 0) return groups;
  // The data lies in blocks, not vertex by vertex. A count of 6 with two groups means 3 vertices:
  // doubles 0 to 8 are positions and 9 to 17 normals.
  const int n = count / groups;
  appendFloats(geom, n, positions);
  if (groups >= 2) appendFloats(geom + 3 * n, n, normals);
  if (groups >= 3 && params) {
    const double* p = geom + 6 * n;
    // Of the three doubles per vertex only the first two are kept. Groups beyond the third are not
    // read.
    for (int i = 0; i < n; ++i) {
      params->push_back(p[3 * i]);
      params->push_back(p[3 * i + 1]);
    }
  }
  return groups;
}

// The start point is the visibility point if given, else the edge's start for a circle, else a
// point computed on the curve. It is passed as both ends to ask for the full turn. In line mode 1
// the result is drawn; otherwise it is held for splitting.
void gc_GoTessFullConic(const gcGoConic_s& conic, const mgPoint_c* visibilityPoint,
                        gcBucket_c* sink) {
  if (!sink) return;
  const double tol = gc_getHiddenLineTolerance();
  const double* d = conic.data;
  mgPoint_c* raw = nullptr;
  int segments = 0;
  if (conic.kind == 0) {
    const mgVector_c axis(d[3], d[4], d[5]);
    const double la = length(axis);
    // A zero axis gives no plane to draw the circle in and would make the cross product below zero
    // as well.
    if (la <= 0.0) return;
    mgPoint_c start;
    if (visibilityPoint) {
      start = *visibilityPoint;
    } else if (!edgeStart(&start)) {
      // A point on the circle: the axis crossed with the coordinate axis it
      // is least aligned with never degenerates.
      const double ax = std::fabs(d[3]), ay = std::fabs(d[4]), az = std::fabs(d[5]);
      // For the axis (0, 0, 1) neither test holds and e stays (1, 0, 0). The cross product is (0,
      // 1, 0), so a circle of radius 2 about the origin starts at (0, 2, 0).
      mgVector_c e(1.0, 0.0, 0.0);
      if (ay < ax && ay <= az) e = mgVector_c(0.0, 1.0, 0.0);
      if (az < ax && az < ay) e = mgVector_c(0.0, 0.0, 1.0);
      const mgVector_c r = cross(axis, e);
      const double lr = length(r);
      start = mgPoint_c(d[0] + d[6] * r.x() / lr, d[1] + d[6] * r.y() / lr,
                        d[2] + d[6] * r.z() / lr);
    }
    segments = mg_TessArc(d, start, start, tol, &raw);
    g_rx.polyType = 1;
    g_rx.haveArc = true;
    const double arc[12] = {d[0],      d[1],      d[2],      start.x(), start.y(), start.z(),
                            start.x(), start.y(), start.z(), d[3],      d[4],      d[5]};
    for (int i = 0; i < 12; ++i) g_rx.arc[i] = arc[i];
  } else {
    // The fallback start is the centre moved by d[9] along the direction in d[3] to d[5].
    const mgPoint_c start = visibilityPoint
                                ? *visibilityPoint
                                : mgPoint_c(d[0] + d[9] * d[3], d[1] + d[9] * d[4],
                                            d[2] + d[9] * d[5]);
    segments = mg_TessEllipse(d, start, start, tol, &raw);
  }
  PointArray pts(raw);
  if (segments < 1) return;
  const int n = segments + 1;
  if (gc_GetGoLineMode() == 1) {
    if (g_rx.style == 1)
      sink->addTanVLines(n, pts.get(), g_rx.entity, g_rx.lineTypeValue, g_rx.polyType,
                         g_rx.arcData(), 1);
    else if (g_rx.kind == 1)
      sink->addSilhLines(n, pts.get(), g_rx.entity, g_rx.lineTypeValue, g_rx.polyType,
                         g_rx.arcData(), g_rx.style);
    else
      sink->addWireLines(n, pts.get(), g_rx.entity, g_rx.lineTypeValue, g_rx.polyType,
                         g_rx.arcData(), g_rx.style);
  } else {
    for (int i = 0; i + 1 < n; ++i)
      sink->addScratchLine(pts[i], pts[i + 1], g_rx.entity, g_rx.lineTypeValue, 1);
  }
}

// With several codes, codes must hold 2 * ncodes words, as the split reads the second codes from
// the upper half. One code applies to the held lines as a whole.
void gc_GoApplyVisibility(int ncodes, const int* codes, int ngeom, const double* points,
                          int conicPending, gcBucket_c* sink, int kind) {
  if (!sink || ncodes < 1 || !codes) return;
  // The conic has to become held chords before the test below, which would otherwise return with
  // nothing drawn. Starting at the first visibility point puts that point at a chord's end.
  if (sink->heldLines().empty() && conicPending && points && ngeom >= 1) {
    const mgPoint_c v = pointAt(points);
    gc_GoTessFullConic(g_rx.conic, &v, sink);
    g_rx.conicPending = 0;
  }
  if (sink->heldLines().empty()) return;
  if (ncodes == 1) {
    emitHeld(sink, codes[0], kind == 1);
    return;
  }
  // From here each piece gets its tangent mark from its own second code, so the style of the whole
  // curve no longer applies.
  g_rx.style = 0;
  // Every section needs its two bounding points; without them nothing can
  // be split, and the lines are drawn as the first code says.
  if (!points || ngeom < ncodes + 1) {
    emitHeld(sink, codes[0], kind == 1);
    return;
  }
  std::vector<mgPoint_c> pts;
  pts.reserve(static_cast<std::size_t>(ncodes) + 1);
  // Sections share their boundaries: 3 codes need 4 points.
  for (int i = 0; i <= ncodes; ++i) pts.push_back(pointAt(points + 3 * i));
  gc_GoSplitAtVisibility(ncodes, codes, pts.data(), 1e-6, sink, 0, kind == 1);
}

void gc_GoSplitAtVisibility(int ncodes, const int* codes, const mgPoint_c* points, double tol,
                            gcBucket_c* sink, int, int silhouette) {
  if (!sink || ncodes < 1 || !codes || !points) return;
  std::vector<gcBucketLine_c>& held = sink->heldLines();
  if (held.empty()) return;
  const int* second = codes + ncodes;
  int pair = 0;
  // Stops at the last pair, so surplus boundary points cannot index past the codes.
  auto next = [&](int p) { return p + 1 < ncodes ? p + 1 : p; };
  std::size_t cur = 0;
  for (int k = 0; k <= ncodes; ++k) {
    const mgPoint_c& p = points[k];
    // The outer ends of the chain bound no new section, so the pair does not advance. On a closed
    // curve the first and last point both match here.
    if (p.distance(held.front().getStartPoint()) <= tol ||
        p.distance(held.back().getEndPoint()) <= tol) {
      if (cur < held.size()) held[cur].setCodes(codes[pair], second[pair]);
      continue;
    }
    // The first line from the current one that holds the point.
    std::size_t at = cur;
    while (at < held.size() && !held[at].brackets(p, tol)) {
      held[at].setCodes(codes[pair], second[pair]);
      ++at;
    }
    if (at == held.size()) continue;  // off the lines: the walk stays where it was
    gcBucketLine_c& line = held[at];
    line.setCodes(codes[pair], second[pair]);
    // The point falls on a joint, so nothing is cut. At a line's end the next section begins with
    // the following line, at its start with this line itself.
    if (p.distance(line.getEndPoint()) <= tol || p.distance(line.getStartPoint()) <= tol) {
      const bool atEnd = p.distance(line.getEndPoint()) <= tol;
      pair = next(pair);
      cur = atEnd ? at + 1 : at;
      continue;
    }
    // Inside a line: of the lines holding the point, the one whose start is
    // nearest is cut (a chord may pass the point more than once).
    std::size_t cut = at;
    for (std::size_t j = at; j < held.size(); ++j) {
      held[j].setCodes(codes[pair], second[pair]);
      if (held[j].brackets(p, tol) &&
          held[j].getStartPoint().distance(p) < held[cut].getStartPoint().distance(p))
        cut = j;
    }
    // Built before the end point is moved, since it needs the old end. The insert may reallocate
    // held, so references to its lines must not be used afterwards.
    const gcBucketLine_c piece(p, held[cut].getEndPoint(), codes[next(pair)], second[pair]);
    held[cut].setEndPoint(p);
    held.insert(held.begin() + static_cast<std::ptrdiff_t>(cut) + 1, piece);
    pair = next(pair);
    cur = cut + 1;
  }
  // Lines beyond the last matched point keep the section reached so far, so no piece goes on
  // without codes.
  for (std::size_t j = cur; j < held.size(); ++j) held[j].setCodes(codes[pair], second[pair]);

  // Two points per piece, so 3 pieces give 6. The count is taken before the codes are looked at
  // and includes pieces that are not drawn.
  const int count = 2 * static_cast<int>(held.size());
  // The lines are taken out before the sink is called, and held is left empty so that the close
  // segment does not draw them again.
  const std::vector<gcBucketLine_c> lines = std::move(held);
  held.clear();
  for (const gcBucketLine_c& l : lines) {
    const mgPoint_c& s = l.getStartPoint();
    const mgPoint_c& e = l.getEndPoint();
    const int code = l.getCode();
    const bool tangent = l.getSecondCode() == GO_CODE_tangent;
    if (code == GO_CODE_visible) {
      if (silhouette)
        sink->addSilhLine(s, e, g_rx.entity, g_rx.lineTypeValue, g_rx.style, count);
      else if (tangent)
        sink->addTanVLine(s, e, g_rx.entity, g_rx.lineTypeValue, g_rx.style, count);
      else
        sink->addWireLine(s, e, g_rx.entity, g_rx.lineTypeValue, g_rx.style, count);
    } else if (code == GO_CODE_hidden || (code == GO_CODE_hidden_persp && sink->perspective)) {
      if (tangent)
        sink->addTanHLine(s, e, g_rx.entity, g_rx.lineTypeValue, g_rx.style, count);
      else
        sink->addHiddenLine(s, e, g_rx.entity, g_rx.lineTypeValue, g_rx.style, count);
    }
  }
}

// The argument pointers may be null and then read as 0. An active capture takes the segment before
// the hatch filter or the receiver state is touched.
void gc_GoSegment(const int* segtyp, const int* ntags, const int* tags, const int* ngeom,
                  const double* geom, const int* nlntp, const int* lntp, int* ifail) {
  gcKernelOwnerGuard_c owner;
  setCode(ifail, 0);
  if (gc_isSilhCaptureActive()) {
    gc_silhCaptureSegment(segtyp, ntags, tags, ngeom, geom, nlntp, lntp, ifail);
    return;
  }
  const int type = value(segtyp, 0);
  const int nt = value(ntags, 0), ng = value(ngeom, 0), nw = value(nlntp, 0);
  // While hatch alone is wanted, other geometry is skipped with success. Visibility passes because
  // it decides which of the held hatch dashes are drawn.
  if (gc_GoHatchOnly() && type != GO_SEGMENT_planar_hatch &&
      type != GO_SEGMENT_parametric_hatch && type != GO_SEGMENT_visibility)
    return;
  gcBucket_c* sink = gc_getCurrentBucket();
  switch (type) {
    case GO_SEGMENT_edge:
    case GO_SEGMENT_silhouette:
      if (sink) receiveGeometry(type, nt, tags, ng, geom, nw, lntp, sink);
      break;
    case GO_SEGMENT_planar_hatch:
    case GO_SEGMENT_parametric_hatch:
      g_rx.kind = 2;
      if (nt > 0 && tags) {
        g_rx.entity = tags[0];
        g_rx.dropArc();
      }
      // Word 3 must say that the line is to be drawn, and two full points must be there. The
      // dashes are not final yet: visibility or the close segment releases them.
      if (sink && geom && ng >= 6 &&
          (word(nw, lntp, 3) == GO_CODE_visible || word(nw, lntp, 3) == GO_CODE_hatch_drawn)) {
        const mgPoint_c line[2] = {pointAt(geom), pointAt(geom + 3)};
        gc_dashHatchLine(line, kHatchDash, sink);
      }
      break;
    case GO_SEGMENT_facet:
    case GO_SEGMENT_strip:
      // Facets need no sink; they go to the container found by the face tag.
      setCode(ifail, receiveFacets(type, nt, tags, ng, geom, nw, lntp));
      break;
    case GO_SEGMENT_mangled_facet:
      setCode(ifail, GO_FAIL_bad_segment);
      std::fputs("Mangled facet\n", stdout);
      break;
    case GO_SEGMENT_visibility: {
      if (!sink) break;
      // n codes and their n second codes; a lone code has no second.
      const int n = nw >= 2 ? nw / 2 : nw;
      if (g_rx.kind == 2) {
        std::vector<mgPoint_c> pts;
        if (geom && ng >= n + 1)
          for (int i = 0; i <= n; ++i) pts.push_back(pointAt(geom + 3 * i));
        // Without the n + 1 boundary points the hatch cannot be split, so only the first code is
        // passed.
        gc_addHatchLines(pts.empty() ? std::min(n, 1) : n, lntp, pts.empty() ? nullptr : pts.data(),
                         sink, g_rx.entity);
        break;
      }
      gc_GoApplyVisibility(n, lntp, ng, geom, g_rx.conicPending, sink, g_rx.kind);
      break;
    }
    default:
      break;
  }
}

void gc_GoOpenSegment(const int* segtyp, const int* ntags, const int* tags, const int* ngeom,
                      const double* geom, const int* nlntp, const int* lntp, int* ifail) {
  gcKernelOwnerGuard_c owner;
  setCode(ifail, 0);
  if (gc_isSilhCaptureActive()) {
    gc_silhCaptureOpenSegment(segtyp, ntags, tags, ngeom, geom, nlntp, lntp, ifail);
    return;
  }
  const int type = value(segtyp, 0);
  // Returns before any state changes, so a skipped segment leaves the receiver and the selected
  // instance as they were.
  if (gc_GoHatchOnly() && type != GO_SEGMENT_planar_hatch &&
      type != GO_SEGMENT_parametric_hatch)
    return;
  g_rx.kind = 0;
  g_rx.style = 0;
  switch (type) {
    case GO_SEGMENT_silhouette: g_rx.kind = 1; break;
    case GO_SEGMENT_planar_hatch:
    case GO_SEGMENT_parametric_hatch: g_rx.kind = 2; break;
    case GO_SEGMENT_body:
    case GO_SEGMENT_face:
      gc_GoTrace("open segment %d of %d\n", type, value(ntags, 0) > 0 && tags ? tags[0] : 0);
      break;
    default:
      // An edge segment also lands here and is accepted. An unknown type sets the failure code,
      // yet the entity and instance below are still set.
      if (!opensSegment(type)) setCode(ifail, GO_FAIL_bad_segment);
      break;
  }
  g_rx.entity = value(ntags, 0) > 0 && tags ? tags[0] : -1;
  g_rx.dropArc();
  // The first word names the assembly instance. Without it, -1 selects the request's own sink.
  gc_selectInstanceBucket(value(nlntp, 0) >= 1 && lntp ? lntp[0] : -1);
}

void gc_GoCloseSegment(const int* segtyp, const int* ntags, const int* tags, const int* ngeom,
                       const double* geom, const int* nlntp, const int* lntp, int* ifail) {
  gcKernelOwnerGuard_c owner;
  setCode(ifail, 0);
  if (gc_isSilhCaptureActive()) {
    gc_silhCaptureCloseSegment(segtyp, ntags, tags, ngeom, geom, nlntp, lntp, ifail);
    return;
  }
  gcBucket_c* sink = gc_getCurrentBucket();
  // Lines still held got no visibility, for instance in a plain wireframe, and are drawn as
  // visible. They must leave held now, before the next entity's lines join them.
  if (sink && !sink->heldLines().empty()) {
    std::vector<gcBucketLine_c>& held = sink->heldLines();
    const int n = static_cast<int>(held.size());
    if (g_rx.kind == 1)
      sink->addSilhLines(n, held.data(), g_rx.entity, g_rx.lineTypeValue, g_rx.polyType,
                         g_rx.arcData(), g_rx.style);
    else if (g_rx.kind != 2)
      sink->addWireLines(n, held.data(), g_rx.entity, g_rx.lineTypeValue, g_rx.polyType,
                         g_rx.arcData(), g_rx.style);
    // Hatch dashes that got no visibility are drawn.
    const int visible = GO_CODE_visible;
    if (g_rx.kind == 2) gc_addHatchLines(1, &visible, nullptr, sink, g_rx.entity);
    held.clear();
  }
  // With -1 in place, stray geometry after the close changes neither style nor line type until a
  // new entity is set.
  g_rx.entity = -1;
  g_rx.dropArc();
}

// Pixel output is accepted and ignored; success is reported so that the kernel carries on.
void gc_GoPixels(const int*, const int*, const int*, const double*, int* ifail) {
  gcKernelOwnerGuard_c owner;
  setCode(ifail, 0);
}

void gc_GoOpenPixels(const int*, const int*, const int*, const double*, int* ifail) {
  gcKernelOwnerGuard_c owner;
  setCode(ifail, 0);
}

void gc_GoClosePixels(const int*, const int*, const int*, const double*, int* ifail) {
  gcKernelOwnerGuard_c owner;
  setCode(ifail, 0);
}
