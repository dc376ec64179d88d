// A line or polyline in a display sink, with the kind it was drawn as and
// the curve it came from.
#pragma once

#include "platform/mgPoint_c.h"
#include "platform/platformExport.h"

#include <vector>

// The sink's line lists.
enum gcBucketKind_e {
  BUCKET_wire = 0,        // visible edge
  BUCKET_silhouette = 1,  // visible silhouette
  BUCKET_tanVisible = 2,  // visible tangent (smooth) edge
  BUCKET_hidden = 3,      // hidden edge or silhouette
  BUCKET_tanHidden = 4,   // hidden tangent edge
  BUCKET_hatch = 5        // hatch line
};

class PLATFORM_API gcBucketPoly_c {
 public:
  enum polyTypes_e { poly_lines = 0, poly_arc = 1 };

  int kind = BUCKET_wire;
  int entity = -1;    // the kernel entity drawn, -1 for none
  int lineType = -1;  // the line-type value the kernel passed
  int polyType = poly_lines;
  int style = 0;      // 0 plain, 1 tangent edge, 2 the second edge style
  int count = 0;      // the last word of a single-line call
  bool single = false;  // from a single-line call (two points)
  bool hasArc = false;  // arcData holds {centre, start, end, axis}
  double arcData[12] = {};
  std::vector<mgPoint_c> points;

  const std::vector<mgPoint_c>& getPointList() const { return points; }
};
