// Regions: the void outside a body and one solid region per lump.
#include "kernel/src/body/BodyPayload.h"
#include "kernel/src/core/Entry.h"

using noxk::Session;

namespace {

int findRegion(Session& s, PK_ENTITY_t region, noxk::SubRef* ref) {
  noxk::Entity* e = s.entities().find(region);
  if (!e) return KERR_bad_tag;
  if (e->cls != PK_CLASS_region || !noxk::findSubEntity(s, region, ref)) return KERR_wrong_class;
  return KERR_ok;
}

}  // namespace

extern "C" {

PK_ERROR_code_t PK_REGION_ask_body(PK_ENTITY_t region, PK_ENTITY_t* body) {
  NOXK_PK_ENTRY("PK_REGION_ask_body", true, [&]() -> int {
    if (!body) return KERR_null_argument;
    *body = 0;
    noxk::SubRef ref;
    int code = findRegion(Session::get(), region, &ref);
    if (code != KERR_ok) return code;
    *body = ref.bodyTag;
    return KERR_ok;
  });
}

PK_ERROR_code_t PK_REGION_is_solid(PK_ENTITY_t region, PK_LOGICAL_t* is_solid) {
  NOXK_PK_ENTRY("PK_REGION_is_solid", true, [&]() -> int {
    if (!is_solid) return KERR_null_argument;
    *is_solid = 0;
    noxk::SubRef ref;
    int code = findRegion(Session::get(), region, &ref);
    if (code != KERR_ok) return code;
    // The void region has no shape of its own; a solid region is its solid.
    *is_solid = ref.key->shape.IsNull() ? 0 : 1;
    return KERR_ok;
  });
}

}  // extern "C"
