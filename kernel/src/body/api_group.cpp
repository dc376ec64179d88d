// PK_GROUP_create_from_entities, PK_GROUP_ask_part; general topology.
#include <algorithm>

#include "kernel/src/body/BodyPayload.h"
#include "kernel/src/body/Group.h"
#include "kernel/src/core/Entry.h"

using noxk::Session;

extern "C" {

PK_ERROR_code_t PK_GROUP_create_from_entities(PK_ENTITY_t body, PK_CLASS_t cls, int n,
                                              const PK_ENTITY_t* entities, PK_ENTITY_t* group) {
  NOXK_PK_ENTRY("PK_GROUP_create_from_entities", true, [&]() -> int {
    if (!group) return KERR_null_argument;
    *group = 0;
    if (n < 0) return KERR_bad_argument;
    if (n > 0 && !entities) return KERR_null_argument;
    Session& s = Session::get();
    int code = 0;
    if (!noxk::findBody(s, body, &code)) return code;
    if (cls < PK_CLASS_vertex || cls > PK_CLASS_region || cls == PK_CLASS_body)
      return KERR_bad_argument;
    // n may be 0, which gives an empty group; the two pointers are then equal and nothing is read.
    std::vector<int> members(entities, entities + n);
    for (int m : members) {
      noxk::Entity* e = s.entities().find(m);
      if (!e) return KERR_bad_tag;
      if (e->cls != cls) return KERR_wrong_class;
      // A group cannot mix bodies: each member's owner has to be the body given.
      if (e->owner != body) return KERR_bad_argument;
    }
    // The duplicate check works on a sorted copy, so that the group keeps the caller's order: 12,
    // 10, 12 sorts to 10, 12, 12, and the equal neighbours refuse the call.
    std::vector<int> sorted = members;
    std::sort(sorted.begin(), sorted.end());
    if (std::adjacent_find(sorted.begin(), sorted.end()) != sorted.end()) return KERR_bad_argument;
    std::unique_ptr<noxk::GroupPayload> g(new noxk::GroupPayload);
    g->cls = cls;
    g->members.assign(members.begin(), members.end());
    // The raw pointer is taken before the move, since g is null afterwards; the move hands over
    // ownership and leaves the payload at the same address for moveGroup.
    noxk::GroupPayload* raw = g.get();
    noxk::Entity& e = s.entities().create(PK_CLASS_group, std::move(g));
    noxk::moveGroup(s, e.tag, *raw, body);
    *group = e.tag;
    return KERR_ok;
  });
}

PK_ERROR_code_t PK_GROUP_ask_part(PK_ENTITY_t group, PK_ENTITY_t* part) {
  NOXK_PK_ENTRY("PK_GROUP_ask_part", true, [&]() -> int {
    if (!part) return KERR_null_argument;
    *part = 0;
    Session& s = Session::get();
    noxk::Entity* e = s.entities().find(group);
    if (!e) return KERR_bad_tag;
    auto* g = e->as<noxk::GroupPayload>();
    if (!g) return KERR_wrong_class;
    // A group can be alive while its body is gone, so the stored tag is checked against the live
    // entities before it is handed back; otherwise *part stays 0.
    if (g->body == 0 || !s.entities().alive(g->body)) return KERR_not_found;
    *part = g->body;
    return KERR_ok;
  });
}

PK_ERROR_code_t PK_SESSION_set_general_topology(PK_LOGICAL_t on) {
  NOXK_PK_ENTRY("PK_SESSION_set_general_topology", true, [&]() -> int {
    // Values other than 0 and 1 are refused before the setting is touched.
    if (on != 0 && on != 1) return KERR_bad_argument;
    Session::get().setGeneralTopology(on == 1);
    return KERR_ok;
  });
}

PK_ERROR_code_t PK_SESSION_ask_general_topology(PK_LOGICAL_t* on) {
  NOXK_PK_ENTRY("PK_SESSION_ask_general_topology", true, [&]() -> int {
    if (!on) return KERR_null_argument;
    *on = Session::get().generalTopology() ? 1 : 0;
    return KERR_ok;
  });
}

}  // extern "C"
