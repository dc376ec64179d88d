// Kernel points.
#pragma once

#include "platform/mgPoint_c.h"
#include "session/gcExport.h"
#include "session/gcTopEnt_w.h"

class GC_API gcPoint_w : public gcTopEnt_w {
 public:
  gcPoint_w() = delete;
  gcPoint_w(const gcPoint_w&) = delete;

  // A new kernel point (PK_POINT_create) the caller owns; null when the
  // kernel refuses (a coordinate that is not finite).
  static gcPoint_w* make(const mgPoint_c& p);
  // Its position; the origin when the kernel fails.
  mgPoint_c getPoint() const;
};
