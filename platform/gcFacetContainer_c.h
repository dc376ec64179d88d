// The facets and strips of one face's tessellation, as the host draws them.
#pragma once

#include "platform/platformExport.h"

class PLATFORM_API gcFacetContainer_c {
 public:
  // 1 when the face is drawn with its curvature shown.
  int curvatureDisplay = 0;
};
