// Changing the topology along an edge: a vertex added on it, vertices that
// only join two pieces of one curve merged away; a lone face taken away
// from its edges.
#pragma once

#include "kernel/api/nox_kernel.h"

extern "C" {

// Adds a vertex on *edge at point[3], which must lie within the edge's
// tolerance (at least 1e-7) of it: the edge keeps the part before the point
// and *new_edge (a new tag) the part after, *new_vertex the vertex between
// them. On a ring edge the edge is made to start and end there instead, and
// both outputs are 0 (a ring edge has no vertex to show). Every face using
// the edge keeps its fins on both parts. KERR_bad_argument for a point off
// the edge or at one of its vertices.
NOXK_API void ADVXED(const PK_ENTITY_t* edge, const double* point, PK_ENTITY_t* new_vertex,
                     PK_ENTITY_t* new_edge, int* ifail);

// MERGEN (pk_body.h) also merges away redundant vertices of an edge.

// Removes *face from its body, leaving its edges: the sheet of that one face
// becomes the wire of its boundary (a face with several loops, a body of
// several wires). The edges and vertices keep their tags. KERR_bad_argument
// for a face of a body with other faces.
NOXK_API void PIERCE(const PK_ENTITY_t* face, int* ifail);

}  // extern "C"
