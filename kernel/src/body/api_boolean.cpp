// BOPBYS: Booleans of a target body with one tool body or a list of them.
#include <algorithm>

#include "kernel/src/body/BodyPayload.h"
#include "kernel/src/body/Boolean.h"
#include "kernel/src/core/Entry.h"
#include "kernel/src/lists/ListPayload.h"

using noxk::Session;

namespace {

int readOptions(int nopts, const int* opts, noxk::BooleanRequest* r) {
  int operations = 0;
  for (int i = 0; i < nopts; ++i) {
    switch (opts[i]) {
      case BOOL_intersect:
      case BOOL_subtract:
      case BOOL_unite:
        r->operation = opts[i];
        ++operations;
        break;
      case BOOL_merge:
        r->merge = true;
        break;
      default:
        // 15904 and 15908 among them: an option whose effect this kernel
        // cannot give is refused rather than ignored, so that no caller takes
        // a result made without it for one made with it.
        return KERR_bad_argument;
    }
  }
  return operations == 1 ? KERR_ok : KERR_bad_argument;
}

int readTools(Session& s, int tools, noxk::BooleanRequest* r) {
  noxk::Entity* e = s.entities().find(tools);
  if (!e) return KERR_bad_tag;
  if (e->cls == PK_CLASS_body) {
    r->tools.push_back(tools);
  } else if (e->cls == PK_CLASS_list) {
    int code = 0;
    noxk::ListPayload* list = noxk::findList(s, tools, LIST_TYPE_tag, &code);
    if (!list) return code;
    r->tools.assign(list->ints.begin(), list->ints.end());
  } else {
    return KERR_wrong_class;
  }
  if (r->tools.empty()) return KERR_bad_argument;
  std::vector<int> sorted = r->tools;
  std::sort(sorted.begin(), sorted.end());
  if (std::adjacent_find(sorted.begin(), sorted.end()) != sorted.end()) return KERR_bad_argument;
  for (int t : r->tools) {
    if (t == r->target) return KERR_bad_argument;
    int code = 0;
    if (!noxk::findBody(s, t, &code)) return code;
  }
  return KERR_ok;
}

}  // namespace

extern "C" {

void BOPBYS(const PK_ENTITY_t* target, const PK_ENTITY_t* tools, const int* nopts, const int* opts,
            const int* optdata, PK_ENTITY_t* results, int* nresults, int* ifail) {
  NOXK_KI_ENTRY("BOPBYS", ifail, true, [&]() -> int {
    (void)optdata;  // no option here takes data
    if (!target || !tools || !nopts || !results || !nresults) return KERR_null_argument;
    if (*nopts < 0 || (*nopts > 0 && !opts))
      return *nopts < 0 ? KERR_bad_argument : KERR_null_argument;
    *results = 0;
    *nresults = 0;
    Session& s = Session::get();
    noxk::BooleanRequest request;
    request.target = *target;
    int code = 0;
    if (!noxk::findBody(s, *target, &code)) return code;
    if ((code = readOptions(*nopts, opts, &request)) != KERR_ok) return code;
    if ((code = readTools(s, *tools, &request)) != KERR_ok) return code;

    noxk::Remodel plan;
    code = noxk::planBoolean(s, request, &plan);
    if (code != KERR_ok) {
      // The tools are the kernel's once handed over, whether or not the
      // operation succeeds; the target is left as it was.
      for (int t : request.tools) s.entities().destroy(s, t);
      return code;
    }
    // The result list is made, with room for every result, before anything
    // changes: once the bodies are rebuilt nothing may fail.
    std::unique_ptr<noxk::ListPayload> list(new noxk::ListPayload(LIST_TYPE_tag));
    list->ints.reserve(plan.pieces.size());
    int listTag = s.entities().create(PK_CLASS_list, std::move(list)).tag;
    std::vector<int> bodies;
    try {
      noxk::remodel(s, plan, &bodies);
    } catch (...) {
      s.entities().destroy(s, listTag);
      throw;
    }
    s.entities().find(listTag)->as<noxk::ListPayload>()->ints.assign(bodies.begin(), bodies.end());
    *results = listTag;
    *nresults = static_cast<int>(bodies.size());
    return KERR_ok;
  });
}

}  // extern "C"
