// Free geometry added to a body's part.
#include <algorithm>
#include <vector>

#include "kernel/src/body/BodyPayload.h"
#include "kernel/src/core/Entry.h"

using noxk::Session;

namespace {

bool isFreeGeometryClass(int cls) {
  return noxk::isKindOf(cls, PK_CLASS_point) || noxk::isKindOf(cls, PK_CLASS_curve) ||
         noxk::isKindOf(cls, PK_CLASS_surf);
}

}  // namespace

extern "C" {

PK_ERROR_code_t PK_PART_add_geoms(PK_ENTITY_t part, int n, const PK_ENTITY_t* geoms) {
  NOXK_PK_ENTRY("PK_PART_add_geoms", true, [&]() -> int {
    if (n < 0) return KERR_bad_argument;
    if (n > 0 && !geoms) return KERR_null_argument;
    Session& s = Session::get();
    int code = 0;
    noxk::BodyPayload* body = noxk::findBody(s, part, &code);
    if (!body) return code;
    // Every entity is checked before any is taken, so that a bad one leaves
    // the part as it was.
    std::vector<int> seen;
    for (int i = 0; i < n; ++i) {
      noxk::Entity* e = s.entities().find(geoms[i]);
      if (!e) return KERR_bad_tag;
      if (!isFreeGeometryClass(e->cls)) return KERR_wrong_class;
      if (e->owner != 0) return KERR_bad_argument;
      if (std::find(seen.begin(), seen.end(), geoms[i]) != seen.end()) return KERR_bad_argument;
      seen.push_back(geoms[i]);
    }
    body->attached.reserve(body->attached.size() + seen.size());
    for (int g : seen) {
      body->attached.push_back(g);
      s.entities().find(g)->owner = part;
    }
    return KERR_ok;
  });
}

}  // extern "C"
