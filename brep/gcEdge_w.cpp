/*
 * Answers questions about an edge's topology, geometry and tolerance by asking the kernel anew on
 * each call, so the wrapper holds no state that could go stale. Local helpers turn tag queries
 * into vectors and plain values, and the methods wrap the resulting tags as typed pointers. Tag 0
 * stands for no entity throughout. The end parameters, curve type and curve-based end points come
 * through getCurveData, which reports in the curve's order with a sense. The members destroy,
 * setTol and setAccurate change the body; the others read it.
 */
#include "brep/gcEdge_w.h"

#include <vector>

#include "brep/detail/gcOrientedEdges.h"
#include "brep/detail/gcWrapperArrays.h"
#include "brep/gcBody_w.h"
#include "brep/gcCoEdge_w.h"
#include "brep/gcLoop_w.h"
#include "brep/gcVertex_w.h"
#include "geometry/gcCurve_w.h"
#include "platform/mgBBox_c.h"
#include "platform/mgPoint_c.h"
#include "session/detail/gcListCalls.h"
#include "session/gcEntityArray_c.h"

using gc_detail::askTags;
using gc_detail::freeKernelArray;

namespace {

// Tolerances above this make an entity tolerant to callers.
constexpr double kTolerantAbove = 1e-8;

// Zero means no vertex: a ring edge has neither, and an edge with a single vertex has only the
// start.
struct VertexPair {
  int start = 0, end = 0;
};

// A failed query also gives two zeros, so callers cannot tell it from a ring edge.
VertexPair verticesOf(int edge) {
  VertexPair v;
  if (edge == 0) return v;
  int pair[2] = {0, 0};
  if (gc_kernelCall([&] { return PK_EDGE_ask_vertices(edge, pair); }) == KERR_ok) {
    v.start = pair[0];
    v.end = pair[1];
  }
  return v;
}

// The entity's tolerance, or `none` when it is exact or the kernel fails.
double toleranceOf(int entity, double none) {
  // Seeded with the fallback, so a call that writes no tolerance returns it; ifail is not
  // consulted.
  double tol = none;
  int ifail = 0;
  gc_kernelCall([&] { OUTLEN(&entity, &tol, &ifail); });
  return tol;
}

// The edge's fins as tags; empty on failure.
std::vector<int> finsOf(int edge) {
  std::vector<int> out;
  if (edge == 0) return out;
  int* tags = nullptr;
  const int n =
      askTags([&](int* count, int** a) { return PK_EDGE_ask_fins(edge, count, a); }, &tags);
  // Copied out before the kernel's array is released, so callers hold plain tags and have nothing
  // to free.
  if (n > 0) out.assign(tags, tags + n);
  freeKernelArray(tags);
  return out;
}

// The kernel's order is kept, and it matters: several callers look at the first two faces only.
std::vector<int> facesOf(int edge) {
  std::vector<int> out;
  if (edge == 0) return out;
  int* tags = nullptr;
  const int n =
      askTags([&](int* count, int** a) { return PK_EDGE_ask_faces(edge, count, a); }, &tags);
  if (n > 0) out.assign(tags, tags + n);
  freeKernelArray(tags);
  return out;
}

// Goes from the fin to its loop and from the loop to its face. 0 stands for a fin without a loop
// as well as for a failed call.
int faceOfFin(int fin) {
  int loop = 0, face = 0;
  if (gc_kernelCall([&] { return PK_FIN_ask_loop(fin, &loop); }) != KERR_ok || loop == 0) return 0;
  if (gc_kernelCall([&] { return PK_LOOP_ask_face(loop, &face); }) != KERR_ok) return 0;
  return face;
}

int finIsPositive(int fin) {
  PK_LOGICAL_t positive = 0;
  gc_kernelCall([&] { return PK_FIN_is_positive(fin, &positive); });
  return positive ? 1 : 0;
}

// The edges at a vertex; empty on failure.
std::vector<int> edgesAtVertex(int vertex) { return gc_detail::orientedEdgesAt(vertex).edges; }

}  // namespace

gcVertex_w* gcEdge_w::startVertex() const { return gc_wrap<gcVertex_w>(verticesOf(tag()).start); }

gcVertex_w* gcEdge_w::endVertex() const { return gc_wrap<gcVertex_w>(verticesOf(tag()).end); }

// The edge goes with its body, so this pointer and any others into that body are dead afterwards.
void gcEdge_w::destroy() {
  gcBody_w* body = getBody();
  if (body != nullptr) gc_detail::deleteEntity(gc_tagOf(body));
}

gcBody_w* gcEdge_w::getBody() const {
  const int edge = tag();
  if (edge == 0) return nullptr;
  int body = 0;
  if (gc_kernelCall([&] { return PK_EDGE_ask_body(edge, &body); }) != KERR_ok) return nullptr;
  return gc_wrap<gcBody_w>(body);
}

// Null also comes back when the kernel call fails, so a walk over the body that stops at null can
// end early without notice.
gcEdge_w* gcEdge_w::getNextInBody() const {
  const int edge = tag();
  if (edge == 0) return nullptr;
  int next = 0;
  if (gc_kernelCall([&] { return PK_EDGE_ask_next_in_body(edge, &next); }) != KERR_ok)
    return nullptr;
  return gc_wrap<gcEdge_w>(next);
}

gcEdge_w* gcEdge_w::getNextToVertex(gcVertex_w* vertex, gcVertex_w** far) const {
  const std::vector<int> edges = edgesAtVertex(gc_tagOf(vertex));
  if (edges.size() < 2) return nullptr;
  // With edges 7 and 9 listed, edge 7 gets 9 and edge 9 gets 7; an edge that is not listed first
  // gets the first.
  const int answer = edges[0] == tag() ? edges[1] : edges[0];
  if (far != nullptr) {
    const VertexPair v = verticesOf(answer);
    *far = gc_wrap<gcVertex_w>(v.start == gc_tagOf(vertex) ? v.end : v.start);
  }
  return gc_wrap<gcEdge_w>(answer);
}

int gcEdge_w::getCoEdges(int* count, gcCoEdge_w*** fins) const {
  const std::vector<int> tags = finsOf(tag());
  const int found = static_cast<int>(tags.size());
  gcCoEdge_w** out = fins ? gc_detail::wrapperArray<gcCoEdge_w>(found, tags.data()) : nullptr;
  // When the array was wanted but could not be made the count drops to 0, so count and array
  // agree. A caller passing no array still gets the true number.
  const int n = (fins == nullptr || out != nullptr) ? static_cast<int>(tags.size()) : 0;
  if (count) *count = n;
  if (fins) *fins = out;
  return 1;
}

// Where an edge has two fins in the same face, the one the kernel lists first is returned.
gcCoEdge_w* gcEdge_w::getCoEdgeOnFace(const gcFace_w* face) const {
  if (face == nullptr) return nullptr;
  for (int fin : finsOf(tag()))
    if (faceOfFin(fin) == gc_tagOf(face)) return gc_wrap<gcCoEdge_w>(fin);
  return nullptr;
}

gcCoEdge_w* gcEdge_w::coEdge() const {
  const int edge = tag();
  if (edge == 0) return nullptr;
  int first = 0;
  if (gc_kernelCall([&] { return PK_EDGE_ask_first_fin(edge, &first); }) != KERR_ok || first == 0)
    return nullptr;
  PK_EDGE_type_t type{};
  // An edge with one face has no second fin to switch to, so its first fin is returned whichever
  // way it runs. Otherwise a first fin running against the edge is exchanged for its partner.
  const bool laminar =
      gc_kernelCall([&] { return PK_EDGE_ask_type(edge, &type); }) == KERR_ok &&
      type.kind == TOKEN_EDGE_laminar;
  gcCoEdge_w* fin = gc_wrap<gcCoEdge_w>(first);
  if (laminar || fin->sameDirectionAsEdge()) return fin;
  return fin->partner();
}

// Uses the same first-match search as getCoEdgeOnFace. The default of 1 means that the answer does
// not prove the edge has a fin in the face.
int gcEdge_w::dirInFace(gcFace_w* face) const {
  for (int fin : finsOf(tag()))
    if (faceOfFin(fin) == gc_tagOf(face)) return finIsPositive(fin);
  return 1;
}

int gcEdge_w::getFaces(gcEntityArray_c* faces) const {
  const int edge = tag();
  if (edge == 0 || faces == nullptr) return 0;
  // The guard owns what it holds; a second query must not lose it.
  freeKernelArray(faces->array);
  // Nulled before the query, so that if the query fails the guard does not free the released array
  // a second time.
  faces->array = nullptr;
  int n = 0;
  if (gc_kernelCall([&] { return PK_EDGE_ask_faces(edge, &n, faces->address()); }) != KERR_ok)
    return 0;
  return n;
}

// Slots without a face are not written, so callers set both to null beforehand, and they must
// bound their loops by two as well as by the count.
void gcEdge_w::getTwoAdjacentFaces(gcFace_w* faces[2], int* count) const {
  const std::vector<int> tags = facesOf(tag());
  if (count) *count = static_cast<int>(tags.size());
  for (std::size_t i = 0; i < tags.size() && i < 2; ++i)
    if (faces) faces[i] = gc_wrap<gcFace_w>(tags[i]);
}

// With one face or more than two there is no single other face, so only a pair is accepted, and
// the given face must belong to it.
gcFace_w* gcEdge_w::getOtherFace(const gcFace_w* face) const {
  const std::vector<int> tags = facesOf(tag());
  if (tags.size() != 2) return nullptr;
  const int given = gc_tagOf(face);
  if (tags[0] == given) return gc_wrap<gcFace_w>(tags[1]);
  if (tags[1] == given) return gc_wrap<gcFace_w>(tags[0]);
  return nullptr;
}

int gcEdge_w::getOneCommonFace(gcEdge_w* a, gcEdge_w* b, gcFace_w** common) {
  const std::vector<int> fa = facesOf(gc_tagOf(a)), fb = facesOf(gc_tagOf(b));
  // The order of a's faces decides when two are shared: with a on 3, 5 and b on 5, 3 the answer is
  // 3, and with the arguments exchanged it is 5.
  for (std::size_t i = 0; i < fa.size() && i < 2; ++i)
    for (int f : fb)
      if (f == fa[i]) {
        if (common) *common = gc_wrap<gcFace_w>(f);
        return 1;
      }
  return 0;
}

gcCurve_w* gcEdge_w::getCurve() const {
  const int edge = tag();
  if (edge == 0) return nullptr;
  int curve = 0;
  // A failed call ends here; the fins are tried only when the kernel succeeds and reports no
  // curve.
  if (gc_kernelCall([&] { return PK_EDGE_ask_curve(edge, &curve); }) != KERR_ok) return nullptr;
  if (curve != 0) return gc_wrap<gcCurve_w>(curve);
  // A tolerant edge lies on its fins' curves.
  for (int fin : finsOf(edge)) {
    int c = 0;
    if (gc_kernelCall([&] { return PK_FIN_ask_curve(fin, &c); }) == KERR_ok && c != 0)
      return gc_wrap<gcCurve_w>(c);
  }
  return nullptr;
}

// An edge for which this is null while getCurve is not has its geometry on its fins.
gcCurve_w* gcEdge_w::getEdgeCurve() const {
  const int edge = tag();
  if (edge == 0) return nullptr;
  int curve = 0;
  if (gc_kernelCall([&] { return PK_EDGE_ask_curve(edge, &curve); }) != KERR_ok) return nullptr;
  return gc_wrap<gcCurve_w>(curve);
}

void gcEdge_w::param(int* curve, int* type, double* p1, double* p2, double* t1, double* t2) const {
  int entity = tag();
  if (entity == 0) return;
  const int want = 1;
  int c = 0, ty = 0, sense = 1, ifail = 0;
  // The kernel writes into locals that are copied out only after success, which keeps the caller's
  // values intact on failure.
  double a[3], b[3], ta = 0.0, tb = 0.0;
  gc_kernelCall([&] { OUGEEF(&entity, &want, &c, &ty, a, b, &ta, &tb, &sense, &ifail); });
  if (ifail != 0) return;
  if (curve) *curve = c;
  if (type) *type = ty;
  for (int i = 0; i < 3; ++i) {
    if (p1) p1[i] = a[i];
    if (p2) p2[i] = b[i];
  }
  if (t1) *t1 = ta;
  if (t2) *t2 = tb;
}

int gcEdge_w::getCurveData(gcCurve_w** curve, int* type, mgPoint_c* p1, mgPoint_c* p2, double* t1,
                           double* t2, int* sense, int* closed) const {
  if (curve) *curve = nullptr;
  int entity = tag();
  if (entity == 0) return 0;
  // One wanted parameter is enough to ask for both.
  const int want = (t1 != nullptr || t2 != nullptr) ? 1 : 0;
  int c = 0, ty = 0, s = 1, ifail = 0;
  double a[3], b[3], ta = 0.0, tb = 0.0;
  // Without a place for the curve the kernel makes no entity for it (the
  // type and ends are what most callers want).
  gc_kernelCall(
      [&] { OUGEEF(&entity, &want, curve ? &c : nullptr, &ty, a, b, &ta, &tb, &s, &ifail); });
  if (ifail != 0) return 0;
  if (curve) *curve = gc_wrap<gcCurve_w>(c);
  if (type) *type = ty;
  const mgPoint_c pa(a), pb(b);
  if (p1) *p1 = pa;
  if (p2) *p2 = pb;
  if (t1) *t1 = ta;
  if (t2) *t2 = tb;
  // The ends above stay in the curve's order whatever the sense is; a caller that needs the edge's
  // direction swaps them when it is 0, as getEndPts does.
  if (sense) *sense = s;
  // Compares positions and not vertices, so a ring edge and an edge with one vertex both count as
  // closed.
  if (closed) *closed = pa == pb ? 1 : 0;
  return 1;
}

int gcEdge_w::getEndParams(double* t1, double* t2, int* closed) const {
  double a = 0.0, b = 0.0;
  // Passing both locals makes getCurveData ask for the parameters even if the caller wants only
  // the closed flag. They come in the curve's order.
  const int ok = getCurveData(nullptr, nullptr, nullptr, nullptr, &a, &b, nullptr, closed);
  if (ok) {
    if (t1) *t1 = a;
    if (t2) *t2 = b;
  }
  return ok;
}

int gcEdge_w::curveType() const {
  int type = 0;
  getCurveData(nullptr, &type, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
  return type;
}

int gcEdge_w::getEndPts(mgPoint_c* start, mgPoint_c* end) const {
  const VertexPair v = verticesOf(tag());
  int count = 0;
  // Stays true for a ring edge, which has no vertex to read. With two vertices of tolerance 0 it
  // becomes false and the vertex points are used; a tolerance of 1e-5 on either one selects the
  // curve's ends.
  bool fromCurve = true;
  if (v.start != 0) {
    count = v.end != 0 ? 2 : 1;
    // An exact vertex reports no tolerance: 0 leaves it accurate.
    fromCurve = toleranceOf(v.start, 0.0) > kTolerantAbove ||
                (count == 2 && toleranceOf(v.end, 0.0) > kTolerantAbove);
  }
  if (fromCurve) {
    gcCurve_w* curve = nullptr;
    mgPoint_c a, b;
    int sense = 1;
    getCurveData(&curve, nullptr, &a, &b, nullptr, nullptr, &sense, nullptr);
    // The status of getCurveData is not needed, because it nulls the curve first. Without a curve,
    // an edge with vertices falls through to their points.
    if (curve != nullptr) {
      if (start) *start = sense == 0 ? b : a;
      if (end) *end = sense == 0 ? a : b;
      return count;
    }
    if (count == 0) return -1;
  }
  // The start vertex exists here, since a count of 0 has already returned.
  const mgPoint_c s = gc_wrap<gcVertex_w>(v.start)->point();
  if (start) *start = s;
  if (end) *end = count == 2 ? gc_wrap<gcVertex_w>(v.end)->point() : s;
  return count;
}

// Going through getCurve lets an edge without its own curve answer from a fin's curve.
int gcEdge_w::getCircleData(double* radius, mgPoint_c* centre, mgUnitVector_c* axis) const {
  gcCurve_w* curve = getCurve();
  return curve ? curve->getCircleData(radius, centre, axis) : 0;
}

int gcEdge_w::getEllipseData(mgPoint_c* centre, mgUnitVector_c* majorAxis,
                             mgUnitVector_c* minorAxis, double* majorRadius,
                             double* minorRadius) const {
  gcCurve_w* curve = getCurve();
  return curve ? curve->getEllipseData(centre, majorAxis, minorAxis, majorRadius, minorRadius) : 0;
}

int gcEdge_w::getTol(double* tolerance) const {
  const int edge = tag();
  double most = edge != 0 ? toleranceOf(edge, 0.0) : 0.0;
  const std::vector<int> faces = facesOf(edge);
  // An exact edge between faces of 1e-6 and 1e-5 reports 1e-5 and returns 1. Faces after the
  // second are not considered.
  for (std::size_t i = 0; i < faces.size() && i < 2; ++i) {
    const double t = toleranceOf(faces[i], 0.0);
    if (t > most) most = t;
  }
  if (tolerance) *tolerance = most;
  return most > kTolerantAbove ? 1 : 0;
}

int gcEdge_w::setTol(double tolerance, int* count, gcEdge_w*** newEdges) {
  const int edge = tag();
  if (count) *count = 0;
  if (newEdges) *newEdges = nullptr;
  if (edge == 0) return 0;
  int n = 0;
  int* made = nullptr;
  const PK_ERROR_code_t code = gc_kernelCall([&] {
    return PK_EDGE_set_precision(edge, tolerance, &n, newEdges ? &made : nullptr);
  });
  // The new edges are handed out only together with a count, since the array carries no length of
  // its own.
  if (code == KERR_ok && count != nullptr) {
    *count = n;
    if (newEdges && n > 0) *newEdges = gc_detail::wrapperArray<gcEdge_w>(n, made);
  }
  // The wrapper array is a separate one, so the kernel's array is released whether or not it was
  // passed on.
  freeKernelArray(made);
  // A refused precision is a failure, not the success it would look like.
  return code == KERR_ok ? 1 : 0;
}

int gcEdge_w::setAccurate() {
  const int edge = tag();
  if (edge == 0) return 0;
  int status = 0;
  const PK_ERROR_code_t code =
      gc_kernelCall([&] { return PK_EDGE_reset_precision(edge, &status); });
  // The call can succeed without resetting anything, so the status is tested too.
  return code == KERR_ok && status == TOKEN_PRECISION_reset ? 1 : 0;
}

int gcEdge_w::getBBox(mgBBox_c* box) const {
  int edge = tag();
  if (edge == 0 || box == nullptr) return 0;
  double corners[6] = {0, 0, 0, 0, 0, 0};
  int ifail = 0;
  gc_kernelCall([&] { ENBXEN(&edge, corners, &ifail); });
  // A failed query leaves the caller's box as it was rather than unset values.
  if (ifail != 0) return 0;
  box->set(corners);
  return 1;
}

gcVertex_w* gcEdge_w::getFreeVertex() const {
  const VertexPair v = verticesOf(tag());
  for (int vertex : {v.start, v.end}) {
    if (vertex == 0) continue;
    const std::vector<int> edges = edgesAtVertex(vertex);
    // A closed edge is listed twice at its one vertex, once for each end, and that still means no
    // other edge is there. An empty list from a failed query does not count as free.
    if (edges.size() == 1 || (edges.size() == 2 && edges[0] == edges[1]))
      return gc_wrap<gcVertex_w>(vertex);
  }
  return nullptr;
}

int gcEdge_w::check() const {
  const int edge = tag();
  // A null edge counts as one fault, so 0 is returned only after a check that ran.
  if (edge == 0) return 1;
  // The edge's geometry, its fit to its faces, its length against its
  // tolerance and crossings, at most five faults.
  const PK_EDGE_check_o_t options{
      1, 5, {EDGE_CHECK_geometry, EDGE_CHECK_on_faces, EDGE_CHECK_small, EDGE_CHECK_crossing}};
  int n = 0;
  const PK_ERROR_code_t code =
      gc_kernelCall([&] { return PK_EDGE_check(edge, &options, &n, nullptr); });
  // A check that could not be made does not show the edge sound.
  return code == KERR_ok ? n : 1;
}

// For an edge with fins 11 and 12, of which 11 is first, fin 11 answers 1 and fin 12 answers 0. A
// null fin or a failed query answers 0, so the action skips that fin.
int ek_edgeOnlyOnce(gcCoEdge_w* fin, void*, void*, int) {
  const int f = gc_tagOf(fin);
  if (f == 0) return 0;
  int edge = 0, first = 0;
  if (gc_kernelCall([&] { return PK_FIN_ask_edge(f, &edge); }) != KERR_ok || edge == 0) return 0;
  if (gc_kernelCall([&] { return PK_EDGE_ask_first_fin(edge, &first); }) != KERR_ok) return 0;
  return first == f ? 1 : 0;
}
