// PK_ENTITY_copy_attribs_array: the attributes of many owners repeated, under
// other definitions, on as many other owners in one call.
#include <cstddef>
#include <vector>

#include "kernel/src/attrib/AttribAccess.h"
#include "kernel/src/core/Entry.h"

using noxk::AttDefPayload;
using noxk::AttribPayload;
using noxk::Entity;
using noxk::Session;

namespace {

// The field-0 integers of a source attribute, as they go to its copy.
struct SourceInts {
  const noxk::AttribInts* all = nullptr;  // null: no integer field 0
  long long first() const { return all != nullptr && !all->empty() ? all->front() : 0; }
};

SourceInts sourceInts(const AttribPayload& a) {
  SourceInts v;
  if (!a.fields.empty() && a.fields[0].type() == noxk::FIELD_int) v.all = &a.fields[0].ints();
  return v;
}

}  // namespace

extern "C" {

PK_ERROR_code_t PK_ENTITY_copy_attribs_array(int n, const PK_ENTITY_t* from,
                                             const PK_ENTITY_t* to, int n_defs,
                                             const PK_ATTDEF_t* from_defs,
                                             const PK_ATTDEF_t* to_defs, const int* whole,
                                             int* n_made) {
  NOXK_PK_ENTRY("PK_ENTITY_copy_attribs_array", true, [&]() -> int {
    if (n_made) *n_made = 0;
    if (n < 0 || n_defs < 0) return KERR_bad_argument;
    if (n > 0 && (!from || !to)) return KERR_null_argument;
    if (n_defs > 0 && (!from_defs || !to_defs || !whole)) return KERR_null_argument;
    Session& s = Session::get();
    int code = KERR_ok;
    for (int d = 0; d < n_defs; ++d)
      for (int def : {from_defs[d], to_defs[d]})
        if (def != 0 && !noxk::findDefinitionEntity(s, def, &code)) return code;
    for (int i = 0; i < n; ++i)
      if (!s.entities().alive(from[i]) || !s.entities().alive(to[i])) return KERR_bad_tag;

    // Each target definition looked up once for all owners.
    std::vector<const AttDefPayload*> targets(static_cast<std::size_t>(n_defs), nullptr);
    for (int d = 0; d < n_defs; ++d)
      if (from_defs[d] != 0 && to_defs[d] != 0)
        targets[static_cast<std::size_t>(d)] = noxk::definitionOf(s, to_defs[d]);

    std::vector<int> made;
    std::vector<const AttribPayload*> own;
    try {
      for (int i = 0; i < n; ++i) {
        // Entity records never move, so both stay valid while attributes
        // are made. The source's attributes are read once, before any is
        // made: an owner copied onto itself gains some as it goes.
        Entity* src = s.entities().find(from[i]);
        Entity* dst = s.entities().find(to[i]);
        if (src->attribs.empty()) continue;
        own.clear();
        for (int a : src->attribs)
          if (const AttribPayload* p = noxk::attribPayloadOf(s.entities().find(a))) own.push_back(p);
        for (int d = 0; d < n_defs; ++d) {
          const AttDefPayload* target = targets[static_cast<std::size_t>(d)];
          if (!target || !noxk::ownerAllowed(*target, dst->cls)) continue;
          for (const AttribPayload* p : own) {
            if (p->definition != from_defs[d]) continue;
            // Room first: a tag made must be in the list to be undone.
            if (made.size() == made.capacity()) made.reserve(2 * made.size() + 16);
            const int tag = noxk::createAttribute(s, to[i], to_defs[d], &code);
            if (tag == 0) continue;
            made.push_back(tag);
            AttribPayload* q = noxk::attribPayloadOf(s.entities().find(tag));
            if (q->fields.empty() || q->fields[0].type() != noxk::FIELD_int) continue;
            const SourceInts v = sourceInts(*p);
            if (whole[d] == 0)
              q->fields[0].values = noxk::AttribInts(1, v.first());
            else if (v.all != nullptr)
              q->fields[0].values = noxk::AttribInts(*v.all);
          }
        }
      }
    } catch (...) {
      for (auto it = made.rbegin(); it != made.rend(); ++it) s.entities().destroy(s, *it);
      throw;
    }
    if (n_made) *n_made = static_cast<int>(made.size());
    return KERR_ok;
  });
}

}  // extern "C"
