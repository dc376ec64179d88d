// BOPBYS: Booleans of a target body with one tool body or a list of them.
#include <algorithm>
#include <memory>

#include "kernel/src/body/BodyPayload.h"
#include "kernel/src/body/Boolean.h"
#include "kernel/src/body/BooleanInputs.h"
#include "kernel/src/body/BooleanArguments.h"
#include "kernel/src/body/SheetSides.h"
#include "kernel/src/core/Entry.h"
#include "kernel/src/lists/ListPayload.h"

using noxk::Session;

namespace {

struct Options {
  bool local = false;    // 15906: the target and tools are face lists
  bool section = false;  // 15909: keep what lies in front of a sheet
};

int readOptions(int nopts, const int* opts, noxk::BooleanRequest* r, Options* o) {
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
      case BOOL_local:
        o->local = true;
        break;
      case BOOL_section:
        o->section = true;
        break;
      default:
        // 15904 and 15908 among them: an option whose effect this kernel
        // cannot give is refused rather than ignored, so that no caller takes
        // a result made without it for one made with it.
        return KERR_bad_argument;
    }
  }
  if (o->section) return operations == 0 && !o->local ? KERR_ok : KERR_bad_argument;
  if (o->local && r->operation != BOOL_unite) return KERR_bad_argument;
  return operations == 1 ? KERR_ok : KERR_bad_argument;
}

// The bodies an argument names: a body, or a tag list of bodies, or (with
// faces allowed) of faces, which stand for the bodies they belong to, each
// once in the order of their first face.
int readBodies(Session& s, int tag, bool faces, std::vector<int>* out) {
  noxk::Entity* e = s.entities().find(tag);
  if (!e) return KERR_bad_tag;
  std::vector<int> members;
  if (e->cls == PK_CLASS_body) {
    members.push_back(tag);
  } else if (e->cls == PK_CLASS_list) {
    int code = 0;
    noxk::ListPayload* list = noxk::findList(s, tag, LIST_TYPE_tag, &code);
    if (!list) return code;
    members.assign(list->ints.begin(), list->ints.end());
  } else {
    return KERR_wrong_class;
  }
  if (members.empty()) return KERR_bad_argument;
  for (int m : members) {
    noxk::Entity* me = s.entities().find(m);
    if (!me) return KERR_bad_tag;
    int body = m;
    if (me->cls == PK_CLASS_face && faces) {
      noxk::SubRef ref;
      if (!noxk::findSubEntity(s, m, &ref)) return KERR_bad_tag;
      body = ref.bodyTag;
      if (std::find(out->begin(), out->end(), body) != out->end()) continue;
    } else if (me->cls != PK_CLASS_body) {
      return KERR_wrong_class;
    }
    out->push_back(body);
  }
  return KERR_ok;
}

int readTools(Session& s, int tools, bool faces, noxk::BooleanRequest* r) {
  int code = readBodies(s, tools, faces, &r->tools);
  if (code != KERR_ok) return code;
  std::vector<int> sorted = r->tools;
  std::sort(sorted.begin(), sorted.end());
  if (std::adjacent_find(sorted.begin(), sorted.end()) != sorted.end()) return KERR_bad_argument;
  for (int t : r->tools) {
    if (t == r->target) return KERR_bad_argument;
    if (!noxk::findBody(s, t, &code)) return code;
  }
  return KERR_ok;
}

// Every target keeps what lies in front of the one sheet tool; what lies
// behind dies. Each target keeps its tag on its first front piece.
int section(Session& s, const std::vector<int>& targets, const noxk::BooleanRequest& r,
            std::vector<int>* bodies) {
  int code = 0;
  noxk::BodyPayload* sheet = r.tools.size() == 1 ? noxk::findBody(s, r.tools[0], &code) : nullptr;
  if (!sheet || sheet->kind != TOKEN_BODY_sheet) return KERR_bad_argument;
  for (int t : targets)
    if (t == r.tools[0]) return KERR_bad_argument;
  std::vector<noxk::SheetSplit> splits(targets.size());
  for (std::size_t i = 0; i < targets.size(); ++i) {
    noxk::BooleanRequest one = r;
    one.target = targets[i];
    code = noxk::checkBooleanArguments(s, one);
    if (code == KERR_ok)
      code = noxk::planSheetSplit(s, targets[i], sheet->shape, r.merge, noxk::kSideFront,
                                  &splits[i]);
    if (code != KERR_ok) return code;
  }
  for (const noxk::SheetSplit& split : splits) {
    std::vector<int> made;
    noxk::remodel(s, split.plan, &made);
    bodies->insert(bodies->end(), made.begin(), made.end());
  }
  return KERR_ok;
}

}  // namespace

extern "C" {

void BOPBYS(const PK_ENTITY_t* target, const PK_ENTITY_t* tools, const int* nopts, const int* opts,
            const int* optdata, PK_ENTITY_t* results, int* nresults, int* ifail) {
  NOXK_KI_ENTRY("BOPBYS", ifail, true, [&]() -> int {
    // The marker word of a local unite (optdata[0]) names an entity the
    // caller merges afterwards; the unite itself does not read it.
    (void)optdata;
    if (!target || !tools || !nopts || !results || !nresults) return KERR_null_argument;
    if (*nopts < 0 || (*nopts > 0 && !opts))
      return *nopts < 0 ? KERR_bad_argument : KERR_null_argument;
    *results = 0;
    *nresults = 0;
    Session& s = Session::get();
    noxk::BooleanRequest request;
    Options o;
    int code = readOptions(*nopts, opts, &request, &o);
    if (code != KERR_ok) return code;
    // The target: a body; a list of faces of one body for a local unite; a
    // list of bodies for a section.
    std::vector<int> targets;
    if ((code = readBodies(s, *target, o.local, &targets)) != KERR_ok) return code;
    if (targets.size() != 1 && !o.section) return KERR_bad_argument;
    for (int t : targets)
      if (!noxk::findBody(s, t, &code)) return code;
    request.target = targets[0];
    if ((code = readTools(s, *tools, o.local, &request)) != KERR_ok) return code;

    if (o.section) {
      std::vector<int> bodies;
      std::unique_ptr<noxk::ListPayload> list(new noxk::ListPayload(LIST_TYPE_tag));
      int listTag = s.entities().create(PK_CLASS_list, std::move(list)).tag;
      try {
        code = section(s, targets, request, &bodies);
      } catch (...) {
        s.entities().destroy(s, listTag);
        throw;
      }
      if (code == KERR_bad_argument) {
        s.entities().destroy(s, listTag);
        return code;
      }
      // The sheet is the kernel's once handed over.
      for (int t : request.tools) s.entities().destroy(s, t);
      if (code != KERR_ok) {
        s.entities().destroy(s, listTag);
        return code;
      }
      s.entities().find(listTag)->as<noxk::ListPayload>()->ints.assign(bodies.begin(),
                                                                       bodies.end());
      *results = listTag;
      *nresults = static_cast<int>(bodies.size());
      return KERR_ok;
    }

    noxk::Remodel plan;
    // Puts back what OCCT changed in the inputs unless the result is carried
    // out (on a throw too).
    noxk::BooleanInputs inputs;
    code = noxk::checkBooleanArguments(s, request);
    if (code == KERR_ok) code = noxk::planBoolean(s, request, &plan, &inputs);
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
    inputs.keep();
    s.entities().find(listTag)->as<noxk::ListPayload>()->ints.assign(bodies.begin(), bodies.end());
    *results = listTag;
    *nresults = static_cast<int>(bodies.size());
    return KERR_ok;
  });
}

}  // extern "C"
