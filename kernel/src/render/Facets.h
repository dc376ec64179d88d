// Facets of faces for RRFCET: OCCT's incremental mesher over the whole body
// (so that faces meeting at an edge share its nodes), then each face's
// triangles with outward normals and surface parameters.
#pragma once

#include <vector>

#include "kernel/src/render/RenderOptions.h"
#include "kernel/src/render/RenderTargets.h"
#include "kernel/src/render/SegmentStream.h"

namespace noxk {

// Meshes the bodies and sends their faces' facets. Throws Aborted on an
// abort; KERR_ok or KERR_geometry_failure.
int sendFacets(const std::vector<RenderBody>& bodies, const RenderOptions& o,
               SegmentStream& out);

}  // namespace noxk
