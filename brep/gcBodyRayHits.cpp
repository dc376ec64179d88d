// Picking a body's faces, edges, silhouette curves and vertices with a ray
// (RAYFIR, PICKEN), measured along the ray from the caller's origin.
#include <vector>

#include "brep/gcBody_w.h"
#include "brep/gcEdge_w.h"
#include "brep/gcFace_w.h"
#include "brep/gcVertex_w.h"
#include "geometry/detail/gcKernelTemp.h"
#include "geometry/gcClipRay.h"
#include "geometry/gcSurfaceParam_c.h"
#include "geometry/gcSurface_w.h"
#include "kernel/api/nox_kernel.h"
#include "platform/mgBBox_c.h"
#include "platform/mgPoint_c.h"
#include "platform/mgUnitVector_c.h"
#include "session/gcAttrib_w.h"
#include "session/gcEntityArray_c.h"
#include "session/gcEntityList_c.h"
#include "session/gcKernelLock.h"
#include "session/gcPointerAttrib_w.h"
#include "session/gcRealList_c.h"
#include "session/gcTag.h"

namespace {

// The kernel's model extent: a ray is fired from where it enters this box.
constexpr double kPickBox = 499.9;

// The hits of one kind, in the kernel's order, with their parameters on the
// kernel line through the box entry.
struct KindHits {
  // Runs parallel to params: getRayHits reads both with the same index, so whatever adds an entity
  // must also add its parameter.
  std::vector<gcTopEnt_w*> entities;
  // Stays empty when no line was given, as in getFirstRayHit, which needs only the point.
  std::vector<double> params;
  // Meaningful only when entities is not empty.
  mgPoint_c first;
};

// A null definition counts as not carried, so nothing is treated as hidden while the
// invisible-face definition does not exist.
bool carries(gcTopEnt_w* e, gcAttribDef_w* def) {
  return def && gcAttrib_w::getFromEntity(e, def) != nullptr;
}

// The first point, and the parameter on the line (when given) of each point
// (three reals each).
void lineParams(int line, const gcRealList_c& points, int n, KindHits* out) {
  // One flat buffer holds all the points: point i starts at 3 * i, so the third point occupies
  // indices 6 to 8.
  std::vector<double> xyz(static_cast<std::size_t>(3 * n));
  if (n > 0) points.getAt(0, 3 * n, xyz.data());
  for (int i = 0; i < n; ++i) {
    const double* p = &xyz[3 * static_cast<std::size_t>(i)];
    if (i == 0) out->first = mgPoint_c(p);
    if (line == 0) continue;
    double t = 0.0;
    int ifail = KERR_ok;
    gc_kernelCall([&] { ENPAPC(&line, p, &t, &ifail); });
    // A point whose parameter cannot be computed still adds an entry, because a skipped one would
    // shift all later parameters against their entities.
    out->params.push_back(ifail == KERR_ok ? t : 0.0);
  }
}

// A minimum body drawn view-independently at half the aperture, then
// deleted: the kernel's preparation for picking edges and curves. What it
// draws is not used.
void renderPreparation(double aperture) {
  gc_detail::KernelTemp body, data;
  int ifail = KERR_ok;
  gc_kernelCall([&] { CRMINO(body.out(), &ifail); });
  // A failure at any step just ends the preparation. Nothing is reported, and the caller goes on
  // to pick without it.
  if (ifail != KERR_ok) return;
  const int type = LIST_TYPE_real, start = 1, n = 3;
  // The option's value is passed as a list of three reals, with the tolerance first: an aperture
  // of 0.01 gives 0.005, 0, 0.
  const double values[3] = {aperture / 2.0, 0.0, 0.0};
  gc_kernelCall([&] { CRLIST(&type, data.out(), &ifail); });
  if (ifail != KERR_ok) return;
  gc_kernelCall([&] { PTRLLI(data.out(), &start, &n, values, &ifail); });
  if (ifail != KERR_ok) return;
  const int nopts = 1, opt = RROPT_curve_tolerance, optData = data.get(), entity = body.get();
  const int transforms = 0;
  gc_kernelCall([&] { RRVIND(&nopts, &opt, &optData, &entity, &transforms, &ifail); });
}

// PICKEN of one class from the entry point; false when the kernel fails.
bool pick(int body, const mgPoint_c& entry, const mgUnitVector_c& dir, double aperture, int cls,
          int line, KindHits* out) {
  gcEntityList_c entities;
  // The params and misses filled by PICKEN are not used. Parameters are computed again from the
  // points on the caller's line, so picked entities and ray-fired faces are measured on the same
  // scale.
  gcRealList_c params, misses, points;
  const int nopts = 1, opt = PICK_forward;
  int n = 0, ifail = KERR_ok;
  gc_kernelCall([&] {
    PICKEN(&body, entry.data(), dir.data(), &aperture, &nopts, &opt, &cls, entities, params,
           misses, points, &n, &ifail);
  });
  if (ifail != KERR_ok) return false;
  for (int i = 0; i < entities.count(); ++i) out->entities.push_back(entities.getAt(i));
  // The entity count decides how many points are read, so the kernel's point list must hold three
  // reals for each entity.
  lineParams(line, points, static_cast<int>(out->entities.size()), out);
  return true;
}

// RAYFIR from the point: every face hit (nhits 0) or the first (nhits 1).
bool faces(int body, const mgPoint_c& from, const mgUnitVector_c& dir, int nhits, int line,
           KindHits* out) {
  gcEntityList_c hit;
  gcRealList_c points;
  int n = 0, ifail = KERR_ok;
  gc_kernelCall(
      [&] { RAYFIR(&body, from.data(), dir.data(), &nhits, hit, points, &n, &ifail); });
  if (ifail != KERR_ok) return false;
  for (int i = 0; i < n; ++i) out->entities.push_back(hit.getAt(i));
  lineParams(line, points, n, out);
  return true;
}

// Whether the entity has faces and every one is marked invisible.
bool allFacesHidden(gcTopEnt_w* e, gcAttribDef_w* invisible) {
  gcEntityList_c list;
  int n = 0;
  // Whatever is not an edge is cast to a vertex, so callers must pass only edges and vertices;
  // getRayHits checks the class first.
  if (e->identity(-1) == gcEnt_w::edgeType()) {
    gcEntityArray_c faces;
    n = static_cast<gcEdge_w*>(e)->getFaces(&faces);
    for (int i = 0; i < n; ++i) list.add(faces.at<gcFace_w>(i));
  } else {
    n = static_cast<gcVertex_w*>(e)->getFaces(&list);
  }
  // An entity without faces, such as an edge of a wire, has nothing that could hide it and counts
  // as visible.
  if (n <= 0) return false;
  for (int i = 0; i < list.count(); ++i)
    if (!carries(list.getAt(i), invisible)) return false;
  return true;
}

// One invisible face at the vertex is enough here, whereas allFacesHidden needs all of them. A
// null vertex gives false, so an edge with a single end can pass both ends unchecked.
bool anyFaceAtHidden(gcVertex_w* v, gcAttribDef_w* invisible) {
  if (!v) return false;
  gcEntityList_c faces;
  v->getFaces(&faces);
  for (int i = 0; i < faces.count(); ++i)
    if (carries(faces.getAt(i), invisible)) return true;
  return false;
}

}  // namespace

// Collects hits for each selected kind, turns their line parameters into distances, then filters
// them by visibility. Entities are appended to hits, and distances lists their values in the same
// order. The caller owns that array and must release it with delete[]; it is null whenever the
// result is 0.
int gcBody_w::getRayHits(const mgPoint_c* origin, const mgUnitVector_c* direction,
                         double aperture, const uoSelectType_e& select, gcEntityList_c* hits,
                         double*& distances, mgPoint_c* firstHit) const {
  distances = nullptr;
  const int body = tag();
  if (body == 0 || !origin || !direction || !hits) return 0;
  const mgBBox_c box(mgPoint_c(-kPickBox, -kPickBox, -kPickBox),
                     mgPoint_c(kPickBox, kPickBox, kPickBox));
  mgPoint_c entry;
  if (!gc_ClipRay(*origin, *direction, box, entry)) return 0;
  gc_detail::KernelTemp line;
  int ifail = KERR_ok;
  gc_kernelCall([&] { CRLICU(entry.data(), direction->data(), line.out(), &ifail); });
  if (ifail != KERR_ok) return 0;
  // The line's parameters count from the entry point; distances count from
  // the caller's origin.
  const double offset = (*origin - entry) % *direction;

  KindHits faceHits, edgeHits, silhouetteHits, vertexHits;
  // Called after each kind, so the last kind with hits decides firstHit: a vertex hit replaces a
  // face hit even when the face is nearer. The point is noted before the visibility filter runs,
  // so it may belong to an entity that is later dropped.
  auto noteFirst = [&](const KindHits& k) {
    if (firstHit && !k.entities.empty()) *firstHit = k.first;
  };
  if (select & (uo_GenSelFACES | uo_GenSelREFSURFACES)) {
    // A kind whose call fails is reset to empty, and the remaining kinds are still collected.
    if (!faces(body, entry, *direction, 0, line.get(), &faceHits)) faceHits = KindHits();
    noteFirst(faceHits);
  }
  if (select & uo_GenSelEDGES) {
    renderPreparation(aperture);
    if (!pick(body, entry, *direction, aperture, gcEnt_w::edgeType(), line.get(), &edgeHits))
      edgeHits = KindHits();
    noteFirst(edgeHits);
  }
  if (select & uo_GenSelSILHOUETTES) {
    renderPreparation(aperture);
    if (!pick(body, entry, *direction, aperture, gcEnt_w::curveType(), line.get(),
              &silhouetteHits))
      silhouetteHits = KindHits();
    noteFirst(silhouetteHits);
  }
  if (select & uo_GenSelVERTICES) {
    if (!pick(body, entry, *direction, aperture, gcEnt_w::vertexType(), line.get(),
              &vertexHits))
      vertexHits = KindHits();
    noteFirst(vertexHits);
  }

  std::vector<gcTopEnt_w*> all;
  std::vector<double> dist;
  // This order fixes the order of the result: grouped by kind with vertices first and faces last,
  // not sorted by distance.
  for (const KindHits* k : {&vertexHits, &edgeHits, &silhouetteHits, &faceHits}) {
    for (std::size_t i = 0; i < k->entities.size(); ++i) {
      all.push_back(k->entities[i]);
      // If the origin lies 10 before the entry point, offset is -10, and a hit at parameter 3 gets
      // the distance 3 - (-10) = 13.
      dist.push_back(k->params[i] - offset);
    }
  }
  if (all.empty()) return 0;

  gcBody_w* self = gc_wrap<gcBody_w>(body);
  gcAttribDef_w* invisible = gcPointerAttrib_w::invisibleFace_ad;
  int kept = 0;
  // The body's marker attribute chooses the filter. Here an edge or vertex goes only when all its
  // faces are invisible; under trackBody_ad the stricter processVisibleEntities applies; without
  // either marker all hits are kept.
  if (carries(self, gcPointerAttrib_w::surfaceCutBody_ad)) {
    for (std::size_t i = 0; i < all.size(); ++i) {
      gcTopEnt_w* e = all[i];
      const int cls = e->identity(-1);
      const bool hidden = cls == gcEnt_w::faceType()
                              ? carries(e, invisible)
                              : (cls == gcEnt_w::edgeType() || cls == gcEnt_w::vertexType()) &&
                                    allFacesHidden(e, invisible);
      if (hidden) continue;
      hits->add(e);
      // Compacts in place, which works because kept never runs ahead of i. With four hits of which
      // the second is hidden, the distances at 2 and 3 move to 1 and 2.
      dist[static_cast<std::size_t>(kept++)] = dist[i];
    }
  } else if (carries(self, gcPointerAttrib_w::trackBody_ad)) {
    kept = processVisibleEntities(hits, static_cast<int>(all.size()), all.data(), dist.data());
  } else {
    for (gcTopEnt_w* e : all) hits->add(e);
    kept = static_cast<int>(all.size());
  }
  if (kept == 0) return 0;
  distances = new double[static_cast<std::size_t>(kept)];
  for (int i = 0; i < kept; ++i) distances[i] = dist[static_cast<std::size_t>(i)];
  return kept;
}

// Fires from the caller's origin itself, without clipping to the model box, and asks for one hit.
// The result is 1 once a face is hit, even if its parameters or normal cannot be evaluated; uv and
// normal then keep their old values.
int gcBody_w::getFirstRayHit(const mgPoint_c& origin, const mgUnitVector_c& direction,
                             gcFace_w** face, mgPoint_c* point, gcSurfaceParam_c* uv,
                             mgUnitVector_c* normal) const {
  if (!face) return 0;
  *face = nullptr;
  const int body = tag();
  if (body == 0) return 0;
  KindHits hit;
  if (!faces(body, origin, direction, 1, 0, &hit) || hit.entities.empty()) return 0;
  const mgPoint_c p = hit.first;
  gcFace_w* f = static_cast<gcFace_w*>(hit.entities[0]);
  *face = f;
  if (point) *point = p;
  if (uv || normal) {
    gcSurface_w* surface = f->getSurface();
    gcSurfaceParam_c at;
    if (surface && surface->reverseEvaluate(p, &at)) {
      if (uv) *uv = at;
      mgVector_c n;
      mgPoint_c on;
      if (normal && surface->evaluateNormal(at.u(), at.v(), &on, &n)) {
        // The surface's normal ignores how the face uses the surface, so it is flipped when the
        // two senses differ.
        if (f->oppositeSense()) n = -n;
        *normal = mgUnitVector_c(n);
      }
    }
  }
  return 1;
}

// Drops a face that is invisible itself or shares a vertex with an invisible face, so a visible
// face touching a hidden one at a single corner goes too. Edges are judged by the faces at their
// ends, and classes other than face, edge and vertex pass. Distances may be null; otherwise they
// are compacted in place to match the entities kept.
int gcBody_w::processVisibleEntities(gcEntityList_c* out, int count, gcTopEnt_w* entities[],
                                     double* distances) {
  if (!out || !entities || count <= 0) return 0;
  gcAttribDef_w* invisible = gcPointerAttrib_w::invisibleFace_ad;
  int kept = 0;
  for (int i = 0; i < count; ++i) {
    gcTopEnt_w* e = entities[i];
    bool hidden = false;
    const int cls = e ? e->identity(-1) : -1;
    if (cls == gcEnt_w::faceType()) {
      hidden = carries(e, invisible);
      if (!hidden) {
        gcEntityArray_c vertices;
        int n = 0;
        const int f = gc_tagOf(e);
        // When the vertices cannot be fetched, the face is judged by its own mark alone.
        if (gc_kernelCall([&] { return PK_FACE_ask_vertices(f, &n, vertices.address()); }) !=
            KERR_ok)
          n = 0;
        for (int k = 0; k < n && !hidden; ++k)
          hidden = anyFaceAtHidden(vertices.at<gcVertex_w>(k), invisible);
      }
    } else if (cls == gcEnt_w::edgeType()) {
      gcEdge_w* edge = static_cast<gcEdge_w*>(e);
      gcVertex_w* a = edge->startVertex();
      gcVertex_w* b = edge->endVertex();
      // A closed edge such as a full circle can have no vertices, so the faces of the edge itself
      // are tested instead.
      if (!a && !b) {
        gcEntityArray_c faces;
        const int n = edge->getFaces(&faces);
        for (int k = 0; k < n && !hidden; ++k) hidden = carries(faces.at<gcFace_w>(k), invisible);
      } else {
        hidden = anyFaceAtHidden(a, invisible) || anyFaceAtHidden(b, invisible);
      }
    } else if (cls == gcEnt_w::vertexType()) {
      hidden = anyFaceAtHidden(static_cast<gcVertex_w*>(e), invisible);
    }
    if (hidden) continue;
    out->add(e);
    if (distances) distances[kept] = distances[i];
    ++kept;
  }
  return kept;
}
