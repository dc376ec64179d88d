// The facets and strips of one face's tessellation, as the host draws them:
// strip sizes, and per vertex a position and a normal (three floats each)
// and the surface parameters (two doubles).
#pragma once

#include "platform/mgBBox_c.h"
#include "platform/platformExport.h"

#include <vector>

class PLATFORM_API gcFacetContainer_c {
 public:
  // Number of triangles (the first int member; the host reads it).
  int numFacets = 0;
  int numStrips = 0;
  // 1 once the face is registered with a tessellation.
  int registered = 0;
  // 1 when the face is drawn with its curvature shown.
  int curvatureDisplay = 0;
  mgBBox_c box;
  double diagonal = 0.0;
  // Words the host caches its drawing in; 0 after every change.
  int cached[2] = {0, 0};

  std::vector<int> stripSizes;
  std::vector<float> positions;
  std::vector<float> normals;
  std::vector<double> params;

  void IncreaseNumFacetsBy(int n) { numFacets += n; }
  void IncreaseNumStripsBy(int n) { numStrips += n; }
  // Number of vertices held.
  int numVertices() const { return static_cast<int>(positions.size() / 3); }
};
