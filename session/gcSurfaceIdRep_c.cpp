/*
 * Records the address of each representation on construction and drops it on destruction, so that
 * isLive can judge a raw pointer by looking up its value without dereferencing it. One mutex
 * guards the set.
 */
#include "session/gcSurfaceIdRep_c.h"

#include <mutex>
#include <unordered_set>

namespace {

struct LiveReps {
  std::mutex mutex;
  std::unordered_set<const void*> reps;
};

// Never destroyed: host representations in static storage may outlive any
// static of the library.
LiveReps& liveReps() {
  // Made on first use, so representations constructed during static initialisation find it ready.
  static LiveReps* live = new LiveReps;
  return *live;
}

}  // namespace

gcSurfaceIdRep_c::gcSurfaceIdRep_c() {
  LiveReps& live = liveReps();
  std::lock_guard<std::mutex> lock(live.mutex);
  live.reps.insert(this);
}

gcSurfaceIdRep_c::~gcSurfaceIdRep_c() {
  LiveReps& live = liveReps();
  std::lock_guard<std::mutex> lock(live.mutex);
  live.reps.erase(this);
}

int gcSurfaceIdRep_c::isSameAs(const gcSurfaceIdRep_c* other) const {
  return other == this ? 1 : 0;
}

int gcSurfaceIdRep_c::isLive(const void* p) {
  if (!p) return 0;
  LiveReps& live = liveReps();
  std::lock_guard<std::mutex> lock(live.mutex);
  return live.reps.count(p) ? 1 : 0;
}
