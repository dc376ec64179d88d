// Rendering: the kernel draws an entity and sends the drawing, segment by
// segment, through the frustrum's graphics-output callbacks (goopsg, gosgmt,
// goclsg) on the calling thread, inside the call. The stream and its codes
// are described in kernel/README.md ("Rendering"). Every call takes options
// (*nopts tokens in opts) with a parallel array optdata of list tags (0 for
// an option without data).
#pragma once

#include "kernel/api/nox_kernel.h"

extern "C" {

// Rendering option tokens.
enum {
  RROPT_all_edges = 1,        // RRVIND: every edge of the entity
  RROPT_hatch_planar = 3,     // planar hatch of attributed faces
  RROPT_silhouettes = 5,      // RRVDEP: silhouettes of curved faces
  RROPT_hidden = 6,           // RRHIDL: hidden parts too (code 1009)
  RROPT_instances = 7,        // entities and transforms are lists; segments carry the instance
  RROPT_perspective = 8,      // the view matrix is a perspective one
  RROPT_smooth_wire = 9,      // RRVIND: smooth edges marked (word 4 = 1014)
  RROPT_smooth_marks = 21,    // RRHIDL: smooth edges marked (word 4 and second code 1014)
  RROPT_parametric_hatch = 22,
  RROPT_curve_tolerance = 24, // real list {chord, 0 or 0.55, angle}
  RROPT_facet_strips = 31,    // RRFCET: triangle strips (2024) instead of single facets
  RROPT_facet_surface = 30,   // RRFCET: real list {surface chord, surface angle}
  RROPT_facet_normals = 36,   // RRFCET: vertices carry normals and surface parameters
  RROPT_parallel = 37,        // the view matrix is a parallel one
  RROPT_model_edges = 38,     // draw the model's edges (and silhouettes in RRHIDL)
  RROPT_facet_strip_max = 42, // RRFCET: real list {most vertices in a strip}
  RROPT_facet_extra = 45,     // RRFCET: with 36, the unit u and v tangents as two more groups
  RROPT_smooth_hidden = 46    // RRHIDL: with 21, smooth edges are marked
};

// The argument of KABORT that stops a running rendering call. It is the one
// kernel call another thread may make while a call runs: it only raises a
// flag, which the rendering call reads and which the next rendering call
// clears when it starts.
enum { KABORT_rendering = 1 };

// Facets of every face of a body (or of one face): per face an open face
// segment (2017), one facet segment (2016) per triangle or, with option 31,
// one strip segment (2024, word 2 its vertices, at most option 42's number)
// per strip, a close. Vertices with positions (code 3007 / strip 3011) or,
// with option 36, positions, normals pointing out of the material and
// surface parameters (3016 / 3018), with 45 also the unit u and v tangents
// (3019 / 3021); triangles run counter-clockwise seen from outside (strip
// triangle k is v_k, v_k+1, v_k+2 for even k, v_k+1, v_k, v_k+2 for odd). Nodes along an edge are the same
// points in both faces. *transform: 0 (no transform).
// Failures: KERR_bad_tag, KERR_wrong_class, KERR_bad_argument (bad options
// or lists), KERR_not_started (no session or no segment callbacks),
// KERR_aborted (KABORT 1 while it ran), KERR_geometry_failure.
NOXK_API void RRFCET(const int* nopts, const int* opts, const int* optdata,
                     const PK_ENTITY_t* entity, const PK_ENTITY_t* transform, int* ifail);

// Hidden lines of a body (or, with option 7, of the bodies of a tag list
// placed by the transforms of a second tag list) seen through the 16-double
// view matrix: per edge (and per silhouette with option 38) a geometry
// segment followed by its visibility segment. With option 3, first the
// planar hatch lines of the faces carrying "SDL/TYSA_PLANAR_HATCH" (2008),
// each followed by its visibility among all the bodies drawn.
NOXK_API void RRHIDL(const int* nopts, const int* opts, const int* optdata,
                     const PK_ENTITY_t* entity, const PK_ENTITY_t* transforms,
                     const double* view, int* ifail);

// View-independent wireframe: every edge of a body, face, edge or tag list
// of them, once each, as exact geometry (lines, arcs, circles, ellipse arcs)
// or polylines within the curve tolerance. Option 3 sends the planar hatch
// lines (2008) of the faces carrying "SDL/TYSA_PLANAR_HATCH", option 22 the
// iso lines (2012) of such faces at the steps of its real list {du, dv};
// a hatch line is straight (curved pieces go as chords), and more than
// 20000 lines on one face fail with KERR_bad_argument.
NOXK_API void RRVIND(const int* nopts, const int* opts, const int* optdata,
                     const PK_ENTITY_t* entity, const PK_ENTITY_t* transforms, int* ifail);

// View-dependent silhouettes of the curved faces of a body, face or tag
// list seen through the view matrix, as silhouette segments (2007).
NOXK_API void RRVDEP(const int* nopts, const int* opts, const int* optdata,
                     const PK_ENTITY_t* entity, const PK_ENTITY_t* transforms,
                     const double* view, int* ifail);

}  // extern "C"
