/*
 * Turns the tags that callers pass into attribute and definition records, checking as it goes. An
 * unknown tag gives KERR_bad_tag, and a live entity of another class gives KERR_wrong_class. The
 * field lookup builds on the attribute lookup and then checks index and type. The pointers refer
 * to the entity's own record, so callers must not free them.
 */
#include "kernel/src/attrib/AttribAccess.h"

#include "kernel/api/nox_tokens.h"
#include "kernel/src/core/Session.h"

namespace noxk {

AttDefPayload* findDefinitionEntity(Session& s, int tag, int* code) {
  Entity* e = s.entities().find(tag);
  if (!e) {
    *code = KERR_bad_tag;
    return nullptr;
  }
  auto* def = e->cls == PK_CLASS_attdef ? e->as<AttDefPayload>() : nullptr;
  *code = def ? KERR_ok : KERR_wrong_class;
  return def;
}

bool definitionOrAny(Session& s, int tag, int* code) {
  *code = KERR_ok;
  return tag == 0 || findDefinitionEntity(s, tag, code) != nullptr;
}

AttribPayload* findAttribute(Session& s, int tag, int* code) {
  Entity* e = s.entities().find(tag);
  if (!e) {
    *code = KERR_bad_tag;
    return nullptr;
  }
  auto* a = e->cls == PK_CLASS_attrib ? e->as<AttribPayload>() : nullptr;
  *code = a ? KERR_ok : KERR_wrong_class;
  return a;
}

AttribField* findField(Session& s, int attrib, int field, int type, int* code) {
  AttribPayload* a = findAttribute(s, attrib, code);
  if (!a) return nullptr;
  // Fields count from 0, so an attribute with 2 fields takes 0 and 1. The negative test comes
  // first because the cast would lose the sign.
  if (field < 0 || static_cast<std::size_t>(field) >= a->fields.size()) {
    *code = KERR_bad_field;
    return nullptr;
  }
  AttribField& f = a->fields[static_cast<std::size_t>(field)];
  if (f.type() != type) {
    *code = KERR_wrong_field_type;
    return nullptr;
  }
  return &f;
}

}  // namespace noxk
