#include "session/gcTolerAttrib_w.h"

#include "kernel/api/nox_kernel.h"
#include "session/gcAttribDefine.h"
#include "session/gcKernelLock.h"

#include <cmath>

gcAttribDef_w* gcTolerAttrib_w::entToleranced_ad = nullptr;

namespace {

// The owner's first tolerance attribute; 0 when none (or before the
// definition exists: a null definition must not stand for every one).
int firstTolerance(gcTopEnt_w* owner) {
  const int def = gc_tagOf(gcTolerAttrib_w::entToleranced_ad);
  if (!owner || def == 0) return 0;
  int attrib = 0;
  if (gc_kernelCall([&] {
        return PK_ENTITY_ask_first_attrib(gc_tagOf(owner), def, &attrib);
      }) != KERR_ok)
    return 0;
  return attrib;
}

bool readValue(int attrib, double* value) {
  return gc_kernelCall([&] { return PK_ATTRIB_ask_nth_double(attrib, 0, 0, value); }) ==
         KERR_ok;
}

void writeValue(int attrib, double value) {
  gc_kernelCall([&] { return PK_ATTRIB_set_doubles(attrib, 0, 1, &value); });
}

}  // namespace

gcAttribDef_w* gcTolerAttrib_w::defineAttribute() {
  static const int kOwners[3] = {PK_CLASS_edge, PK_CLASS_face, PK_CLASS_vertex};
  return gc_defineFromLists("QJTolerance", ATTDEF_CLASS_plain, kOwners, 3, ATTDEF_FIELD_real,
                            1);
}

int gcTolerAttrib_w::setTolerance(gcTopEnt_w* owner, double tol) {
  // No distance is infinite or NaN: such a value would be saved with the
  // body and trusted by every later check.
  if (!std::isfinite(tol)) return 0;
  int attrib = firstTolerance(owner);
  double current = 0.0;
  if (attrib != 0 && !readValue(attrib, &current)) current = 0.0;
  if (!(current < tol)) return 1;
  // A new attribute is made only together with its value, so no owner is
  // left with a tolerance that has nothing to read.
  if (attrib == 0) {
    const int def = gc_tagOf(entToleranced_ad);
    if (!owner || def == 0) return 1;
    if (gc_kernelCall([&] {
          return PK_ATTRIB_create_empty(gc_tagOf(owner), def, &attrib);
        }) != KERR_ok)
      return 1;
  }
  writeValue(attrib, tol);
  return 1;
}

int gcTolerAttrib_w::resetTolerance(gcTopEnt_w* owner, double tol) {
  if (!std::isfinite(tol)) return 0;
  const int attrib = firstTolerance(owner);
  if (attrib != 0) writeValue(attrib, tol);
  return 1;
}

int gcTolerAttrib_w::getTolerance(gcTopEnt_w* owner, double* out) {
  const int attrib = firstTolerance(owner);
  double value = 0.0;
  if (attrib == 0 || !readValue(attrib, &value)) return 0;
  if (out) *out = value;
  return 1;
}

int gcTolerAttrib_w::clearTolerance(gcTopEnt_w* owner) {
  const int def = gc_tagOf(entToleranced_ad);
  if (!owner || def == 0) return 0;
  int n = 0;
  if (gc_kernelCall([&] {
        return PK_ENTITY_delete_attribs(gc_tagOf(owner), def, &n);
      }) != KERR_ok)
    return 0;
  return n;
}
