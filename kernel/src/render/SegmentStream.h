// What a rendering call sends: open, segment and close calls of the
// frustrum's graphics output, every argument by address. A callback may call
// the kernel again (the session is re-entrant for that); a failure code it
// returns is not ours to act on, so the stream goes on.
#pragma once

#include "kernel/api/nox_kernel.h"

#include <vector>

namespace noxk {

class SegmentStream {
 public:
  explicit SegmentStream(const PK_SESSION_frustrum_t& f) : f_(f) {}
  // False when the frustrum has no segment callbacks.
  bool usable() const { return f_.goopsg && f_.gosgmt && f_.goclsg; }

  // An open segment of the type for the entity; instance >= 0 goes into
  // line-type word 0 (assembly renders), otherwise no words are sent.
  void open(int type, int tag, int instance = -1);
  void close(int type, int tag);
  void segment(int type, int tag, const std::vector<double>& geom, int ngeom,
               const std::vector<int>& words);

 private:
  const PK_SESSION_frustrum_t f_;  // a copy: a callback cannot change it under us
};

}  // namespace noxk
