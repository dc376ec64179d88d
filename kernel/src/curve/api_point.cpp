// Point entities through both interfaces.
#include "kernel/src/core/Entry.h"
#include "kernel/src/core/InputChecks.h"
#include "kernel/src/curve/PointPayload.h"

#include <cmath>

using noxk::Session;

namespace {

// The output is zeroed before the coordinates are checked, so a refused position leaves 0 rather
// than a stale tag. Whatever nonzero code pointCode gives is passed on unchanged, and no entity is
// made. The pointer itself is not tested here, so both callers must do that first.
int makePoint(const double* xyz, int* point) {
  *point = 0;
  if (int code = noxk::pointCode(xyz)) return code;
  *point = noxk::newPointEntity(Session::get(), gp_Pnt(xyz[0], xyz[1], xyz[2]));
  return KERR_ok;
}

// The coordinates are written only once the tag is known to be a point, so after a failure the
// caller's three numbers are as they were.
int readPoint(int tag, double* xyz) {
  int code = KERR_ok;
  noxk::PointPayload* p = noxk::findPoint(Session::get(), tag, &code);
  if (!p) return code;
  xyz[0] = p->point->X();
  xyz[1] = p->point->Y();
  xyz[2] = p->point->Z();
  return KERR_ok;
}

}  // namespace

extern "C" {

PK_ERROR_code_t PK_POINT_create(const PK_POINT_sf_t* sf, PK_POINT_t* point) {
  NOXK_PK_ENTRY("PK_POINT_create", true, [&]() -> int {
    if (!point) return KERR_null_argument;
    *point = 0;
    // Checked after the output is zeroed, so even a null sf leaves 0 in the caller's tag.
    if (!sf) return KERR_null_argument;
    return makePoint(sf->position, point);
  });
}

PK_ERROR_code_t PK_POINT_ask(PK_POINT_t point, PK_POINT_sf_t* sf) {
  NOXK_PK_ENTRY("PK_POINT_ask", true, [&]() -> int {
    if (!sf) return KERR_null_argument;
    return readPoint(point, sf->position);
  });
}

void CRCAPO(const double* xyz, PK_ENTITY_t* point, int* ifail) {
  NOXK_KI_ENTRY("CRCAPO", ifail, true, [&]() -> int {
    if (!point) return KERR_null_argument;
    *point = 0;
    if (!xyz) return KERR_null_argument;
    return makePoint(xyz, point);
  });
}

void OUTPOI(const PK_ENTITY_t* point, double* xyz, int* ifail) {
  NOXK_KI_ENTRY("OUTPOI", ifail, true, [&]() -> int {
    if (!point || !xyz) return KERR_null_argument;
    return readPoint(*point, xyz);
  });
}

}  // extern "C"
