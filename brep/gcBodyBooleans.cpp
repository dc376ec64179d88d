// The Boolean members of the body: each fills the core's arguments.
#include "brep/brepUtil/gcBodyBoolean.h"
#include "brep/gcBody_w.h"
#include "session/gcEntityList_c.h"

namespace {
// Each Boolean member becomes one gc_bodyBoolean call, which writes its status into the local that
// the member returns; the members differ in the operation token, the tools, and the outputs and
// switches they pass on.
constexpr int kIntersect = 15901, kSubtract = 15902, kUnite = 15903;
}  // namespace

utStatus_c gcBody_w::unite(gcBody_w* tool, int* count, int merge) {
  utStatus_c st;
  gc_bodyBoolean(&st, this, &tool, kUnite, count, 0, nullptr, merge, 0, 1);
  return st;
}

utStatus_c gcBody_w::uniteMany(gcEntityList_c* tools, int* count, int merge) {
  utStatus_c st;
  gc_bodyBoolean(&st, this, tools, kUnite, count, 0, nullptr, merge, 0, 1);
  return st;
}

// Differs from unite with merge 1 only in the 1 after count, where the other members pass 0.
utStatus_c gcBody_w::uniteNonManifold(gcBody_w* tool, int* count) {
  utStatus_c st;
  gc_bodyBoolean(&st, this, &tool, kUnite, count, 1, nullptr, 1, 0, 1);
  return st;
}

utStatus_c gcBody_w::subtract(gcBody_w* tool, int* count, gcBody_w** largest) {
  utStatus_c st;
  gc_bodyBoolean(&st, this, &tool, kSubtract, count, 0, largest, 1, 0, 1);
  return st;
}

// Here alone the caller sets the last two arguments, which the other members fix at 0 and 1.
utStatus_c gcBody_w::subtractMany(gcEntityList_c* tools, gcBody_w** largest, int ignored,
                                  int deleteTarget) {
  utStatus_c st;
  gc_bodyBoolean(&st, this, tools, kSubtract, nullptr, 0, largest, 1, ignored, deleteTarget);
  return st;
}

utStatus_c gcBody_w::intersect(gcBody_w* tool, int merge) {
  utStatus_c st;
  gc_bodyBoolean(&st, this, &tool, kIntersect, nullptr, 0, nullptr, merge, 0, 1);
  return st;
}
