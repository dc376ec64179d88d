// SPLTEN: a body that falls apart split into one body per connected lump.
#include "kernel/src/body/BodyPayload.h"
#include "kernel/src/body/BodyShape.h"
#include "kernel/src/body/History.h"
#include "kernel/src/core/Entry.h"
#include "kernel/src/lists/ListPayload.h"

extern "C" {

void SPLTEN(const PK_ENTITY_t* body, int* n_bodies, PK_ENTITY_t* others, int* ifail) {
  NOXK_KI_ENTRY("SPLTEN", ifail, true, [&]() -> int {
    if (!body || !n_bodies || !others) return KERR_null_argument;
    *n_bodies = 0;
    *others = 0;
    noxk::Session& s = noxk::Session::get();
    int code = KERR_ok;
    noxk::BodyPayload* b = noxk::findBody(s, *body, &code);
    if (!b) return code;
    std::vector<TopoDS_Shape> lumps = noxk::connectedLumps(b->shape);
    // The list is made first, with a place for each new body, so that no
    // body can be made and then go unreported.
    const int list = noxk::newIntList(s, LIST_TYPE_tag, std::vector<int>(lumps.size() > 1 ? lumps.size() - 1 : 0, 0));
    if (lumps.size() > 1) {
      noxk::Remodel plan;
      plan.inputs = {*body};
      plan.pieces = std::move(lumps);
      plan.keep = 0;
      std::vector<int> results;
      try {
        noxk::remodel(s, plan, &results);
      } catch (...) {
        s.entities().destroy(s, list);
        throw;
      }
      noxk::ListPayload* l = noxk::findList(s, list, LIST_TYPE_tag, &code);
      for (std::size_t i = 1; i < results.size(); ++i) l->ints[i - 1] = results[i];
    }
    *others = list;
    *n_bodies = static_cast<int>(noxk::findList(s, list, LIST_TYPE_tag, &code)->ints.size()) + 1;
    return KERR_ok;
  });
}

}  // extern "C"
