// A region of a body: the void outside it, or the material of one lump. A
// wrapper (the pointer is the tag); every kernel call is made in its own
// lock bracket.
#pragma once

#include "session/gcTopEnt_w.h"

class gcBody_w;

class GC_API gcRegion_w : public gcTopEnt_w {
 public:
  gcRegion_w() = delete;
  gcRegion_w(const gcRegion_w&) = delete;
  gcRegion_w& operator=(const gcRegion_w&) = default;

  // The body of the region (PK_REGION_ask_body); null on failure.
  gcBody_w* getBody() const;
  // 1 when the region is material (PK_REGION_is_solid), else 0 (also for
  // the void region, a null tag or a kernel error).
  int isSolid() const;
};
