// DETGEO and ATTGEO on edges: the curve an edge lies on detached as a free
// entity, and another curve attached in its place.
#pragma once

#include "kernel/src/core/Session.h"

namespace noxk {

// Frees the entity that stands for the edge's curve (it then holds a copy);
// the edge keeps its shape. KERR_ok, or the failure of finding the edge.
int detachEdgeCurve(Session& s, int edgeTag);

// Lays the edge onto the free curve, which runs with the edge (sense 1; an
// edge against its curve, sense 0, is refused): the edge keeps its tag,
// vertices and attributes, its range is where its vertices lie on the
// curve, and the curve entity then belongs to the body.
int attachEdgeCurve(Session& s, int edgeTag, int curveTag, int sense);

}  // namespace noxk
