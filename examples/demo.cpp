// A small host: drives the library the way an application would and says
// what it did.
#include "session/gcEnvironment_c.h"
#include "session/gcSession.h"

#include <cstdio>

int main() {
  gc_StartEngine(0, 0, 0);
  gcEnvironment_c* env = gcEnvironment_c::get();
  env->setAppName("noxgc demo");
  env->setDateCode(1);
  std::printf("engine version:   %s\n", gc_GetEngineVersion().c_str());
  std::printf("combined version: %s\n", env->getCombinedVersion().c_str());
  gc_StopEngine();
  return 0;
}
