// RRFCET: facets of a body's faces through the graphics output.
#include "kernel/api/pk_render.h"
#include "kernel/src/core/Entry.h"
#include "kernel/src/render/Facets.h"
#include "kernel/src/render/RenderAbort.h"

using noxk::Session;

extern "C" {

void RRFCET(const int* nopts, const int* opts, const int* optdata, const PK_ENTITY_t* entity,
            const PK_ENTITY_t* transform, int* ifail) {
  // An abort meant for an earlier call must not stop this one.
  noxk::clearRenderAbort();
  NOXK_KI_ENTRY("RRFCET", ifail, true, [&]() -> int {
    Session& s = Session::get();
    if (!entity) return KERR_null_argument;
    if (transform && *transform != 0) return KERR_bad_argument;
    noxk::RenderOptions o;
    if (int code = noxk::readRenderOptions(s, nopts, opts, optdata, &o)) return code;
    noxk::SegmentStream out(s.frustrum());
    if (!out.usable()) return KERR_not_started;
    std::vector<noxk::RenderBody> bodies;
    if (int code = noxk::gatherTargets(s, *entity, 0, false, &bodies)) return code;
    return noxk::sendFacets(bodies, o, out);
  });
}

}  // extern "C"
